#include "portfolio/forms/PortfoySecimFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "portfolio/Durumlar.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"
#include "accounts/AccountSlipPicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using portfolio::PortfoySecimi;
using portfolio::Uye;


PortfoySecimFormu::PortfoySecimFormu(const QSqlDatabase& db, const PortfolioItemPicker::Args& args, QWidget* parent)
    : MarkingPickerForm(parent), m_db(db), m_args(args), m_secim(db, args.uye)
{
    const Uye uye = args.uye;
    const bool cirolama = uye == Uye::CeklerCirolama || uye == Uye::SenetlerCirolama;
    const bool alinan = m_secim.alinan();
    const bool ciroluMod = args.cirolu && (uye == Uye::AlinanCekler || uye == Uye::AlinanSenetler);
    setWindowTitle(PortfoySecimi::baslik(uye));
    m_port = new WidgetUserPort(this);

    CariKod = addSearchField(QStringLiteral("Cari Kod :"), 17);
    CariKod->setPlaceholderText(QStringLiteral("<Hepsi>"));
    CariKod->setText(args.cariKod);
    CariAdi = addSearchField(QStringLiteral("Cari Adı :"), 40);
    CariAdi->setPlaceholderText(QStringLiteral("<Hepsi>"));

    addDateRange(QStringLiteral("Vade Tarih :"), VadeSiniri, VadeBas, VadeBit);
    addDateRange(QStringLiteral("Tarih :"), TarihSiniri, TarihBas, TarihBit);
    Siralama = new QComboBox(this);
    Siralama->addItems(PortfoySecimi::siralamalar(uye));
    addSearchWidget(QStringLiteral("Sıralama :"), Siralama);
    if (cirolama) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        TutarAlt = new QLineEdit(QStringLiteral("0.00"), w);
        TutarUst = new QLineEdit(QStringLiteral("0.00"), w);
        h->addWidget(TutarAlt);
        h->addWidget(new QLabel(QStringLiteral("dan Büyük "), w));
        h->addWidget(TutarUst);
        h->addWidget(new QLabel(QStringLiteral("dan Küçük"), w));
        addSearchWidget(QStringLiteral("Tutar :"), w);
        Kasa = new QComboBox(this);
        addSearchWidget(QStringLiteral("İlgili Kasa :"), Kasa);
        runAction([&] {
            fillFilterLookup(Kasa, portfolio::portfoyKasalari(db, uye == Uye::CeklerCirolama ? 1 : 2),
                             QStringLiteral("<Hepsi>"));
        });
    }
    if (uye == Uye::CekSecim) {
        IlgiliBanka = new QLabel(args.bankaAdi, this);
        addSearchWidget(QStringLiteral("İlgili Banka :"), IlgiliBanka);
    }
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

    m_model = new DatasetModel(&m_secim.liste(), this);
    const bool verilen = !alinan;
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
    if (uye != Uye::CekSecim)
        kolonlar.append({QStringLiteral("DURUM"), QStringLiteral("Durum")});
    m_model->setColumns(kolonlar);
    // The status column in the pickers' words.
    MarkingModel* gorunum = markingView(m_model);
    gorunum->setColumnText(8, [verilen](const QVariant& v) {
        return verilen ? portfolio::verilenDurumMetni(v.toInt(), true) : portfolio::secimDurumMetni(v.toInt());
    });
    setUpList(m_secim.liste(), gorunum);
    Liste->setColumnWidth(0, 90);
    Liste->setColumnWidth(1, 80);
    Liste->setColumnWidth(2, 80);
    Liste->setColumnWidth(3, 180);
    Liste->setColumnWidth(4, 200);

    for (QCheckBox* c : {Portfoy, Karsiliksiz})
        if (c)
            connect(c, &QCheckBox::toggled, this, [this] { Ara(); });
    connect(Siralama, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    if (Kasa)
        connect(Kasa, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    m_hazir = true;
    resize(1040, 560);
    Ara();
}

PortfoySecimFormu::~PortfoySecimFormu() = default;

void PortfoySecimFormu::search()
{
    if (!m_hazir)
        return;
    portfolio::SecimFiltresi f;
    f.cariKod = CariKod->text().trimmed();
    f.cariAdi = CariAdi->text();
    f.cirolu = m_args.cirolu;
    f.bankaKodu = m_args.bankaKodu;
    if (VadeSiniri->isChecked()) {
        f.vadeBas = VadeBas->date();
        f.vadeBit = VadeBit->date();
    }
    if (TarihSiniri->isChecked()) {
        f.tarihBas = TarihBas->date();
        f.tarihBit = TarihBit->date();
    }
    if (Portfoy) {
        f.portfoy = Portfoy->isChecked();
        f.karsiliksiz = Karsiliksiz->isChecked();
    }
    if (TutarAlt) {
        f.tutarAlt = Decimal::parseDisplay(TutarAlt->text().trimmed()).value_or(Decimal());
        f.tutarUst = Decimal::parseDisplay(TutarUst->text().trimmed()).value_or(Decimal());
        if (const auto k = Kasa->currentData(); k.isValid())
            f.kasa = k.toString();
    }
    f.siralama = Siralama->currentText();
    m_secim.listele(f);
    refreshCounts();
}

int PortfoySecimFormu::listedCount() const
{
    return const_cast<portfolio::PortfoySecimi&>(m_secim).liste().recordCount();
}

void PortfoySecimFormu::firmaEvraki()
{
    const auto evrak = firmaEvrakiOlustur(m_db, m_args, this);
    // A note whose date prompt was cancelled leaves the list open; a cheque
    // dialog closes the list either way.
    if (!evrak && m_args.uye == Uye::SenetlerCirolama)
        return;
    m_secim.isaretleriTemizle();
    m_secilenler.clear();
    if (evrak) {
        m_secilenler.append(*evrak);
        accept();
    } else {
        reject();
    }
}

bool PortfoySecimFormu::choose()
{
    m_secilenler = m_secim.secilenler();
    return true;
}

void PortfoySecimFormu::cancel()
{
    m_secim.isaretleriTemizle();
    m_secilenler.clear();
}

bool PortfoySecimFormu::pickerKey(int key)
{
    if (key == Qt::Key_F3) {
        if (!FirmaEvraki)
            return false;
        runAction([this] { firmaEvraki(); });
        return true;
    }
    return MarkingPickerForm::pickerKey(key);
}

} // namespace darvo
