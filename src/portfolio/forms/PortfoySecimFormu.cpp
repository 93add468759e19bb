#include "portfolio/forms/PortfoySecimFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "portfolio/Durumlar.h"
#include "portfolio/forms/FirmaCekiFormu.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"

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

namespace {

// Marked rows on the picker's highlight, the others on its row colour; the
// status column in the pickers' words.
class IsaretModeli : public QIdentityProxyModel {
public:
    IsaretModeli(const PortfoySecimi& secim, int durumKolonu, bool verilen, QObject* parent)
        : QIdentityProxyModel(parent), m_secim(secim), m_durum(durumKolonu), m_verilen(verilen)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole)
            return m_secim.isaretli(index.row()) ? QColor(64, 159, 255) : QColor(216, 219, 252);
        if (role == Qt::DisplayRole && index.column() == m_durum) {
            const int kod = sourceModel()->data(mapToSource(index), Qt::EditRole).toInt();
            return m_verilen ? portfolio::verilenDurumMetni(kod, true) : portfolio::secimDurumMetni(kod);
        }
        return QIdentityProxyModel::data(index, role);
    }
    void yenile() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    const PortfoySecimi& m_secim;
    int m_durum;
    bool m_verilen;
};

QDateEdit* tarihKutusu(const QDate& d, QWidget* parent)
{
    auto* e = new QDateEdit(d, parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return e;
}

} // namespace

PortfoySecimFormu::PortfoySecimFormu(const QSqlDatabase& db, const PortfolioItemPicker::Args& args, QWidget* parent)
    : PickerForm(parent), m_db(db), m_args(args), m_secim(db, args.uye)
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

    const QDate bas(QDate::currentDate().year(), 1, 1);
    auto aralik = [&](const QString& caption, QCheckBox*& kutu, QDateEdit*& b, QDateEdit*& s) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        kutu = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), w);
        b = tarihKutusu(bas, w);
        s = tarihKutusu(QDate::currentDate(), w);
        h->addWidget(b);
        h->addWidget(s);
        h->addWidget(kutu);
        h->addStretch(1);
        addSearchWidget(caption, w);
    };
    aralik(QStringLiteral("Vade Tarih :"), VadeSiniri, VadeBas, VadeBit);
    aralik(QStringLiteral("Tarih :"), TarihSiniri, TarihBas, TarihBit);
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

    Listele = new QPushButton(QStringLiteral("&Listele"), this);
    SecimiAktar = new QPushButton(QStringLiteral("&Seçimi Aktar  (F2)"), this);
    TumunuSec = new QPushButton(QStringLiteral("&Tümünü Seç"), this);
    if (cirolama) {
        FirmaEvraki = new QPushButton(uye == Uye::CeklerCirolama ? QStringLiteral("Firma Çeki  (F3)")
                                                                  : QStringLiteral("Firma Senedi  (F3)"),
                                      this);
        addButton(FirmaEvraki);
        connect(FirmaEvraki, &QPushButton::clicked, this, [this] { runAction([this] { firmaEvraki(); }); });
    }
    addButton(TumunuSec);
    addButton(SecimiAktar);
    addButton(Listele);
    BtnTamam->hide();
    KayitSayisi = new QLabel(this);
    Toplam = new QLabel(this);
    SecilenSayisi = new QLabel(this);
    SecilenToplam = new QLabel(this);
    auto* etiketler = new QWidget(this);
    auto* g = new QGridLayout(etiketler);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(KayitSayisi, 0, 0);
    g->addWidget(Toplam, 1, 0);
    g->addWidget(SecilenSayisi, 0, 1);
    g->addWidget(SecilenToplam, 1, 1);
    for (QLabel* l : {KayitSayisi, Toplam, SecilenSayisi, SecilenToplam})
        l->setMinimumWidth(230);
    // TF_Cek_Secim counts no selection.
    SecilenSayisi->setVisible(uye != Uye::CekSecim);
    SecilenToplam->setVisible(uye != Uye::CekSecim);
    addBarWidget(etiketler);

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
    auto* gorunum = new IsaretModeli(m_secim, 8, verilen, this);
    gorunum->setSourceModel(m_model);
    setUpList(m_secim.liste(), gorunum);
    Liste->setColumnWidth(0, 90);
    Liste->setColumnWidth(1, 80);
    Liste->setColumnWidth(2, 80);
    Liste->setColumnWidth(3, 180);
    Liste->setColumnWidth(4, 200);

    connect(Listele, &QPushButton::clicked, this, [this] { Ara(); });
    connect(SecimiAktar, &QPushButton::clicked, this, [this] { Sec(); });
    connect(TumunuSec, &QPushButton::clicked, this, [this] { runAction([this] { tumunuSec(); }); });
    for (QCheckBox* c : {VadeSiniri, TarihSiniri, Portfoy, Karsiliksiz})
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
    etiketleriYenile();
}

void PortfoySecimFormu::etiketleriYenile()
{
    KayitSayisi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(m_secim.liste().recordCount()));
    Toplam->setText(QStringLiteral("Toplam Tutar : ") + formatAmount(m_secim.listeToplami()));
    SecilenSayisi->setText(QStringLiteral("Seçilen Kayıt Sayısı : %1").arg(m_secim.isaretliSayisi()));
    SecilenToplam->setText(QStringLiteral("Seçilen Toplam Tutar : ") + formatAmount(m_secim.isaretliToplam()));
    if (auto* m = dynamic_cast<IsaretModeli*>(Liste->model()))
        m->yenile();
}

void PortfoySecimFormu::isaretle()
{
    m_secim.isaretDegistir(chosenRow());
    etiketleriYenile();
}

void PortfoySecimFormu::tumunuSec()
{
    m_secim.tumunuIsaretle();
    etiketleriYenile();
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
    switch (key) {
    case Qt::Key_Space:
        if (focusWidget() != Liste)
            return false;
        isaretle();
        return true;
    case Qt::Key_F2:
        Sec();
        return true;
    case Qt::Key_F3:
        if (!FirmaEvraki)
            return false;
        runAction([this] { firmaEvraki(); });
        return true;
    default:
        return false;
    }
}

} // namespace darvo
