/*
 * Lets the user mark cheques or notes in a filtered list, or make a new firm item in place of a
 * listed one. The constructor adds the filters, buttons and columns that suit args.uye; controls a
 * kind does not have stay null, and the later code tests those pointers, not the kind. A search
 * gathers the controls into a SecimFiltresi, has m_secim list the rows and then drops marks that
 * no longer apply. The firm-item button and F3 both lead to firmaEvraki(), which hands its item
 * back like a picked one.
 */
#include "portfolio/forms/PortfoySecimFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "portfolio/Durumlar.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "accounts/AccountSlipPicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

using portfolio::PortfoySecimi;
using portfolio::Uye;


PortfoySecimFormu::PortfoySecimFormu(const QSqlDatabase& db, const PortfolioItemPicker::Args& args, QWidget* parent)
    : DueItemPicker(parent), m_db(db), m_args(args), m_secim(db, args.uye)
{
    const Uye uye = args.uye;
    const bool cirolama = uye == Uye::CeklerCirolama || uye == Uye::SenetlerCirolama;
    const bool alinan = m_secim.alinan();
    // The endorsed mode counts here just for the two received lists; with another kind the flag
    // does not hide the status box.
    const bool ciroluMod = args.cirolu && (uye == Uye::AlinanCekler || uye == Uye::AlinanSenetler);
    setWindowTitle(PortfoySecimi::baslik(uye));

    CariKod = addSearchField(QStringLiteral("Cari Kod :"), 17);
    CariKod->setPlaceholderText(QStringLiteral("<Hepsi>"));
    // Set before the first listing at the end of the constructor, so the list opens already
    // narrowed to this customer.
    CariKod->setText(args.cariKod);
    CariAdi = addSearchField(QStringLiteral("Cari Adı :"), 40);
    CariAdi->setPlaceholderText(QStringLiteral("<Hepsi>"));
    addRangesAndSort(PortfoySecimi::siralamalar(uye));
    // TutarAlt, TutarUst and Kasa are made together, and searchItems() tests TutarAlt alone before
    // using all three. Keep them in one block.
    if (cirolama) {
        QHBoxLayout* h = addSearchRow(QStringLiteral("Tutar :"));
        QWidget* w = h->parentWidget();
        TutarAlt = new QLineEdit(QStringLiteral("0.00"), w);
        TutarUst = new QLineEdit(QStringLiteral("0.00"), w);
        h->addWidget(TutarAlt);
        h->addWidget(new QLabel(QStringLiteral("dan Büyük "), w));
        h->addWidget(TutarUst);
        h->addWidget(new QLabel(QStringLiteral("dan Küçük"), w));
        Kasa = new QComboBox(this);
        addSearchWidget(QStringLiteral("İlgili Kasa :"), Kasa);
        runAction([&] {
            fillFilterLookup(Kasa, portfolio::portfoyKasalari(db, uye == Uye::CeklerCirolama ? 1 : 2),
                             QStringLiteral("<Hepsi>"));
        });
    }
    if (uye == Uye::CekSecim)
        addRelatedBank(args.bankaAdi);
    // The boxes are made even when the endorsed mode hides them, so the filter is still filled
    // from them: Portfoy ticked, Karsiliksiz not.
    if (alinan) {
        DurumKutusu = new QGroupBox(QStringLiteral("Durum"), this);
        auto* v = new QVBoxLayout(DurumKutusu);
        Portfoy = new QCheckBox(QStringLiteral("Portföy"), DurumKutusu);
        Karsiliksiz = new QCheckBox(QStringLiteral("Karşılıksız"), DurumKutusu);
        Portfoy->setChecked(true);
        v->addWidget(Portfoy);
        v->addWidget(Karsiliksiz);
        searchLayout()->addWidget(DurumKutusu, 0, 2, 3, 1, Qt::AlignTop);
        // In the endorsed-items mode the status is fixed: endorsed.
        DurumKutusu->setVisible(!ciroluMod);
    }

    if (cirolama) {
        FirmaEvraki = new QPushButton(uye == Uye::CeklerCirolama ? QStringLiteral("Firma Çeki  (F3)")
                                                                  : QStringLiteral("Firma Senedi  (F3)"),
                                      this);
        addButton(FirmaEvraki);
        connect(FirmaEvraki, &QPushButton::clicked, this, [this] { runAction([this] { firmaEvraki(); }); });
    }
    // TF_Cek_Secim counts no selection.
    addMarkingButtons(uye != Uye::CekSecim);

    auto* model = new DatasetModel(&m_secim.liste(), this);
    const bool verilen = !alinan;
    // The headings follow the kind: AlinanSenetler, when m_secim counts it as received, gets "
    // Tarihi" and "Portfoy No", while VerilenSenetler, when it does not, gets "Keşide Tarihi" and
    // "Sira No". The fields beneath are TARIH and ANAHTAR in each case.
    const QString tarihBasligi = alinan ? (uye == Uye::AlinanSenetler || uye == Uye::SenetlerCirolama
                                               ? QStringLiteral(" Tarihi")
                                               : QStringLiteral("Tarih"))
                                        : QStringLiteral("Keşide Tarihi");
    const QString anahtarBasligi = alinan ? QStringLiteral("Portfoy No")
                                          : uye == Uye::VerilenSenetler ? QStringLiteral("Sira No")
                                                                        : QStringLiteral("Çek No");
    QList<DatasetModel::Column> kolonlar{{QStringLiteral("TARIH"), tarihBasligi},
                                         {QStringLiteral("ANAHTAR"), anahtarBasligi},
                                         {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
                                         {QStringLiteral("ADISOYADI"), QStringLiteral("Cari")},
                                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                                         {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                                         {QStringLiteral("VADE"), QStringLiteral("Vade")},
                                         {QStringLiteral("KURADI"), QStringLiteral("Birim")}};
    // Appended last so that it gets index 8, after the eight columns 0 to 7; the status words
    // below are set for that index. A column put in before it would shift both this index and the
    // widths.
    if (uye != Uye::CekSecim)
        kolonlar.append({QStringLiteral("DURUM"), QStringLiteral("Durum")});
    model->setColumns(kolonlar);
    // The status column in the pickers' words.
    setUpItemList(m_secim.liste(), model, QStringLiteral("ANAHTAR"), {{0, 90}, {1, 80}, {2, 80}, {3, 180}, {4, 200}})
        ->setColumnText(8, [verilen](const QVariant& v) {
            return verilen ? portfolio::verilenDurumMetni(v.toInt(), true) : portfolio::secimDurumMetni(v.toInt());
        });

    // Both pointers are null for kinds without a status box, hence the test. Connecting after
    // setChecked(true) keeps that first tick from starting a search.
    for (QCheckBox* c : {Portfoy, Karsiliksiz})
        if (c)
            connect(c, &QCheckBox::toggled, this, [this] { Ara(); });
    // Connected after the combo was filled, so adding its entries does not start searches on a
    // half-built window.
    if (Kasa)
        connect(Kasa, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    // Comes last because searchItems() reads the controls made above.
    listFirst();
}

PortfoySecimFormu::~PortfoySecimFormu() = default;

// The endorsed flag and bank code come from the arguments, as the user has no control for them
// here; the rest is read afresh from the window for each search.
void PortfoySecimFormu::searchItems()
{
    portfolio::SecimFiltresi f;
    f.cariKod = CariKod->text().trimmed();
    f.cariAdi = CariAdi->text();
    f.cirolu = m_args.cirolu;
    f.bankaKodu = m_args.bankaKodu;
    const ItemRanges r = ranges();
    f.vadeBas = r.dueFrom;
    f.vadeBit = r.dueTo;
    f.tarihBas = r.from;
    f.tarihBit = r.to;
    // Without the boxes the filter keeps its own defaults for the two states.
    if (Portfoy) {
        f.portfoy = Portfoy->isChecked();
        f.karsiliksiz = Karsiliksiz->isChecked();
    }
    if (TutarAlt) {
        // Text that cannot be read as an amount counts as zero, the same as the initial "0.00", so
        // a typing slip does not stop the search.
        f.tutarAlt = Decimal::parseDisplay(TutarAlt->text().trimmed()).value_or(Decimal());
        f.tutarUst = Decimal::parseDisplay(TutarUst->text().trimmed()).value_or(Decimal());
        // An entry without data leaves f.kasa at its default, whereas an entry with an empty code
        // would still set it.
        if (const auto k = Kasa->currentData(); k.isValid())
            f.kasa = k.toString();
    }
    f.siralama = Siralama->currentText();
    // The marks are compared with the new rows, so listing has to come before dropping.
    m_secim.listele(f);
    // Marks of rows no longer listed go.
    dropUnlistedMarks();
}

void PortfoySecimFormu::firmaEvraki()
{
    const auto evrak = firmaEvrakiOlustur(m_db, m_args, this);
    // A note whose date prompt was cancelled leaves the list open; a cheque
    // dialog closes the list either way.
    if (!evrak && m_args.uye == Uye::SenetlerCirolama)
        return;
    // A finished item goes back as a list of one, and a cancelled cheque dialog as an empty list.
    handBack(evrak ? QList<SecilenEvrak>{*evrak} : QList<SecilenEvrak>{});
}

bool PortfoySecimFormu::pickerKey(int key)
{
    if (key == Qt::Key_F3) {
        // A null button means this kind offers no firm item. F3 is then reported as unused and is
        // not offered to the base class either.
        if (!FirmaEvraki)
            return false;
        runAction([this] { firmaEvraki(); });
        return true;
    }
    return DueItemPicker::pickerKey(key);
}

} // namespace darvo
