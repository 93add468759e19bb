/*
 * Shows the cards of one kind on two pages: the card with its fields, buttons and movements, and a
 * filtered list of cards. m_kart holds the card dataset, whose cursor ties the pages together:
 * opening a list row moves it, and its scrolled signal reads the movements again. The movements
 * and the list have datasets of their own, refilled by hareketleriListele() and listeyiOlustur()
 * and printed from there. State changes of the card dataset go to durumuGoster(), which keeps the
 * user on the card page while a card is being edited.
 */
#include "accounts/forms/GiderGelirKartFormu.h"

#include "accounts/AccountLookups.h"
#include "accounts/GiderGelirRaporlari.h"
#include "accounts/SlipLookups.h"
#include "ui/BelgeAcici.h"
#include "ui/report/TF_Onizleme.h"
#include "core/DateEntry.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "core/Pickers.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// A card's movements: the operation's name in place of its code.
class HareketModeli : public DatasetModel {
public:
    HareketModeli(Dataset* ds, GGTur tur, QObject* parent) : DatasetModel(ds, parent), m_tur(tur) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 1 is the place ISLEMKODU has in the setColumns() call of hareketKutusu(); if the
        // columns there are reordered, this number has to follow. Other roles and columns, and
        // rows past the last record, go to the base model.
        if (role == Qt::DisplayRole && index.column() == 1 && dataset() && dataset()->isActive()
            && index.row() < dataset()->recordCount()) {
            // A null code shows as an empty cell. Without the test toInt() would turn it into 0,
            // and the text of operation 0 would be asked for.
            const QVariant kod = dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("ISLEMKODU")));
            return kod.isNull() ? QString() : islemTuruMetni(m_tur, kod.toInt());
        }
        return DatasetModel::data(index, role);
    }

private:
    GGTur m_tur;
};

// Only the date of `when` is used, so the time of day a caller passes has no effect on the box.
QDateEdit* tarihKutusu(const QDateTime& when, QWidget* parent)
{
    auto* d = new QDateEdit(when.date(), parent);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// The card is made with an empty set of callbacks, because the real ones need the finished form
// and its port. The constructor below installs them before the card is opened.
GiderGelirKartFormu::GiderGelirKartFormu(GGTur tur, QWidget* parent)
    : GiderGelirKartFormu(std::make_unique<GiderGelirKart>(Connection::main(), tur, GGKartEtkilesim{}), parent)
{
}

// The base takes the dataset's address before `kart` is moved into m_kart; moving the pointer
// leaves the card where it is, so that address stays good. Members are initialised in the order
// the class declares them, so m_tur, which still reads `kart`, must stay declared ahead of m_kart.
GiderGelirKartFormu::GiderGelirKartFormu(std::unique_ptr<GiderGelirKart> kart, QWidget* parent)
    : KartForm(&kart->kart(), parent),
      m_tur(kart->tanim().tur),
      m_kart(std::move(kart)),
      m_port(this, &fields()),
      m_alanlar(&fields()),
      m_hareketler(Connection::main()),
      m_liste(Connection::main())
{
    const GGTanim& t = m_kart->tanim();
    setWindowTitle(t.metin.kartPencere);
    // Both printing methods end here: the report is laid out first and the finished pages are
    // handed to the preview.
    goster = [this](const report::Report& r) {
        report::onizle(std::make_shared<report::RenderedDocument>(report::layout(r)), this);
    };
    // The page has its own buttons; the bar's keys stay, and its delete
    // question names the card.
    nav()->hide();
    nav()->setDataSourceCaption(QStringLiteral("Gider Kartı"));

    // The card asks for rights, warns, prompts for a group and moves the focus through these
    // callbacks, so it needs no knowledge of the widgets. They capture `this` and are to be used
    // only while the form lives.
    GGKartEtkilesim e;
    e.hak = [this](const QString& kod, QChar harf) { return m_port.allowed(kod, harf); };
    e.uyari = [this](const QString& m) { m_port.warn(QStringLiteral("Uyarı"), m); };
    e.grupSor = [this](const QString& oneri) {
        const GGTanim& tanim = m_kart->tanim();
        return m_port.prompt(tanim.grupBasligi, tanim.grupSorusu, oneri);
    };
    e.odakla = [this](const QString& alan) { m_port.focus(alan); };
    m_kart->setEtkilesim(std::move(e));

    auto* kok = new QVBoxLayout(body());
    m_sayfalar = new QTabWidget(body());
    // The order of the two pages is fixed: index 0 is the card and index 1 the list. The page
    // handler, durumuGoster(), FormActivate(), listedenAc() and the F5 and F9 keys all rely on
    // these numbers.
    m_sayfalar->addTab(kartSayfasi(), t.metin.kartSayfasi);
    m_sayfalar->addTab(listeSayfasi(), t.metin.listeSayfasi);
    kok->addWidget(m_sayfalar);
    // The call made while the card page was being built came before the list page had its two
    // special code boxes; this one fills them.
    ozelKodlariDoldur();

    m_kart->open();
    m_alanlar->refresh();
    // These connections are made after open(), so the state change of opening does not reach them.
    // That is why durumuGoster() is called by hand further down.
    connect(&m_kart->kart(), &Dataset::stateChanged, this, [this] { durumuGoster(); });
    // Whatever moves the cursor, be it the previous and next buttons or a row opened from the
    // list, brings the movements of the new card through this one connection.
    connect(&m_kart->kart(), &Dataset::scrolled, this, [this] { runAction([this] { hareketleriListele(); }); });
    m_kart->kart().afterPost += [this](Dataset&) { ozelKodlariDoldur(); };
    connect(m_sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        runAction([this, i] {
            // A page reads its data again when it is entered, so a card saved on the first page is
            // looked up afresh when the user goes back to the list.
            if (i == 1)
                listeyiOlustur();
            else
                hareketleriListele();
        });
    });

    // The first page was current until now, so this switch fires the handler connected above.
    m_sayfalar->setCurrentIndex(1);
    durumuGoster();
    runAction([this] { listeyiOlustur(); });
    m_lKod->setFocus();
}

GiderGelirKartFormu::~GiderGelirKartFormu() = default;

QWidget* GiderGelirKartFormu::kartSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* yatay = new QHBoxLayout(sayfa);
    // The spare width is shared 2 to 3: of 1000 pixels the card gets about 400 and the movements
    // about 600, as far as the minimum sizes allow.
    yatay->addWidget(kartKutusu(sayfa), 2);
    yatay->addWidget(hareketKutusu(sayfa), 3);
    return sayfa;
}

// Builds the card's widgets, lays them out, fills the choices, binds the fields and connects the
// buttons, in that order. Each special code has two widgets: an edit bound to the field, and a box
// that is not bound and only writes into it.
QGroupBox* GiderGelirKartFormu::kartKutusu(QWidget* sayfa)
{
    const GGTanim& t = ggTanim(m_tur);
    auto* kutu = new QGroupBox(t.metin.kartKutusu, sayfa);
    auto* g = new QGridLayout(kutu);
    m_kod = new QLineEdit(kutu);
    m_kod->setMaxLength(15);
    auto* kodUret = new QPushButton(QStringLiteral("&Kodu Üret"), kutu);
    auto* ad = new QLineEdit(kutu);
    ad->setMaxLength(30);
    m_kdv = new QComboBox(kutu);
    m_kdv->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    auto* aciklama = new QLineEdit(kutu);
    aciklama->setMaxLength(200);
    auto* oz1 = new QLineEdit(kutu);
    auto* oz2 = new QLineEdit(kutu);
    oz1->setMaxLength(10);
    oz2->setMaxLength(10);
    m_ozelKod1 = new QComboBox(kutu);
    m_ozelKod2 = new QComboBox(kutu);
    auto* oz1Dugme = new QPushButton(QStringLiteral("..."), kutu);
    auto* oz2Dugme = new QPushButton(QStringLiteral("..."), kutu);
    oz1Dugme->setFixedWidth(28);
    oz2Dugme->setFixedWidth(28);
    auto* toplam = new QLineEdit(kutu);
    // The total is bound like the other fields but is for display only; the user cannot type into
    // it.
    toplam->setReadOnly(true);
    toplam->setAlignment(Qt::AlignRight);

    // `r` goes up with the last widget of each row. The code is on row 0, the two special codes on
    // 4 and 5, the total on 6 and the buttons on 7; the empty row 8 then takes the stretch and
    // keeps the fields together at the top.
    int r = 0;
    g->addWidget(new QLabel(t.metin.kodEtiketi, kutu), r, 0);
    g->addWidget(m_kod, r, 1, 1, 2);
    g->addWidget(kodUret, r++, 3);
    g->addWidget(new QLabel(t.metin.adEtiketi, kutu), r, 0);
    g->addWidget(ad, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("KDV Oranı "), kutu), r, 0);
    g->addWidget(m_kdv, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Açıklama "), kutu), r, 0);
    g->addWidget(aciklama, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 1 :"), kutu), r, 0);
    g->addWidget(m_ozelKod1, r, 1);
    g->addWidget(oz1, r, 2);
    g->addWidget(oz1Dugme, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 2 :"), kutu), r, 0);
    g->addWidget(m_ozelKod2, r, 1);
    g->addWidget(oz2, r, 2);
    g->addWidget(oz2Dugme, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Toplam Tutar  :"), kutu), r, 0);
    g->addWidget(toplam, r++, 1, 1, 3);

    m_yeni = new QPushButton(QStringLiteral("Yeni  Kart Ekle "), kutu);
    m_kaydet = new QPushButton(QStringLiteral("Kaydet "), kutu);
    m_iptal = new QPushButton(QStringLiteral("İptal "), kutu);
    m_sil = new QPushButton(QStringLiteral("Kart Sil "), kutu);
    m_kapat = new QPushButton(QStringLiteral("&Kapat"), kutu);
    auto* onceki = new QPushButton(QStringLiteral("Önceki Kayıt"), kutu);
    auto* sonraki = new QPushButton(QStringLiteral("Sonraki Kayıt"), kutu);
    auto* dugmeler = new QGridLayout;
    dugmeler->addWidget(m_yeni, 0, 0);
    dugmeler->addWidget(m_kaydet, 0, 1);
    dugmeler->addWidget(m_iptal, 0, 2);
    dugmeler->addWidget(m_sil, 1, 0);
    dugmeler->addWidget(onceki, 1, 1);
    dugmeler->addWidget(sonraki, 1, 2);
    const bool gider = m_tur == GGTur::Gider;
    m_yazdir = new QPushButton(QStringLiteral("Yazdır - (F9)"), kutu);
    m_hareketDokum =
        new QPushButton(gider ? QStringLiteral("Gider Hareket Döküm") : QStringLiteral("SHG Hareket Döküm"), kutu);
    connect(m_yazdir, &QPushButton::clicked, this, [this] { runAction([this] { kartiYazdir(); }); });
    // `gider` is captured by value, since it is a local variable that is gone by the time the
    // button is clicked.
    connect(m_hareketDokum, &QPushButton::clicked, this, [this, gider] {
        kayitliFormuAc(gider ? QStringLiteral("TF_Genel_Gider_Kriter") : QStringLiteral("TF_Servis_Hizmet_Kriter"),
                       gider ? QStringLiteral("Genel Gider Kriter") : QStringLiteral("Servis / Hizmet / Gelir  Kriter"));
    });
    dugmeler->addWidget(m_yazdir, 2, 0);
    dugmeler->addWidget(m_hareketDokum, 2, 1);
    dugmeler->addWidget(m_kapat, 2, 2);
    g->addLayout(dugmeler, r++, 0, 1, 4);
    g->setRowStretch(r, 1);

    // The fields of the card.
    fillLookup(m_kdv, lookup(Connection::main(), Lookup::VatGroups));
    ozelKodlariDoldur();
    m_alanlar->bind(m_kod, t.kodAlani);
    m_alanlar->bind(ad, t.adAlani);
    m_alanlar->bind(m_kdv, QStringLiteral("KDVGRUP"));
    m_alanlar->bind(aciklama, QStringLiteral("ACIKLAMA"));
    m_alanlar->bind(oz1, QStringLiteral("OZELKOD1"));
    m_alanlar->bind(oz2, QStringLiteral("OZELKOD2"));
    m_alanlar->bind(toplam, QStringLiteral("TOPLAMTUTAR"));

    auto ozelSec = [this](QComboBox* combo, const QString& alan) {
        // activated comes from a choice by the user, not from a change made in code. Refilling the
        // boxes in ozelKodlariDoldur() therefore does not put the card into editing;
        // currentIndexChanged would.
        connect(combo, &QComboBox::activated, this, [this, combo, alan](int i) {
            runAction([&] {
                Dataset& k = m_kart->kart();
                k.edit();
                // The first entry carries null data and clears the field to null. For any other
                // entry the text shown is stored, not the data behind it: choosing an entry that
                // reads "A1" writes "A1".
                k.setValue(alan, combo->itemData(i).isNull() ? QVariant() : QVariant(combo->itemText(i)));
                // The value was set on the dataset directly, so the bound edit beside the box
                // shows it only after a refresh.
                m_alanlar->refresh();
            });
        });
    };
    ozelSec(m_ozelKod1, QStringLiteral("OZELKOD1"));
    ozelSec(m_ozelKod2, QStringLiteral("OZELKOD2"));
    // What the picker returns is not used here; a code gets onto the card through the box or the
    // edit. The choices are read again afterwards, so that codes changed in the meantime appear in
    // the boxes of both pages.
    connect(oz1Dugme, &QPushButton::clicked, this, [this, t] {
        runAction([&] { Pickers::pick<SpecialCodeList>({t.kod1Tablosu}); });
        ozelKodlariDoldur();
    });
    connect(oz2Dugme, &QPushButton::clicked, this, [this, t] {
        runAction([&] { Pickers::pick<SpecialCodeList>({t.kod2Tablosu}); });
        ozelKodlariDoldur();
    });
    wireCardButtons({.newCard = m_yeni, .generateCode = kodUret, .save = m_kaydet, .close = m_kapat, .cancel = m_iptal},
                    *m_kart);
    // Delete is connected on its own because it asks first. With no card there is nothing to ask
    // about, so the empty dataset is tested before the question.
    connect(m_sil, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (m_kart->kart().isEmpty())
                return;
            if (m_port.ask(ggTanim(m_tur).kartSilSorusu))
                m_kart->kart().remove();
        });
    });
    // Moving the cursor is enough here: the scrolled signal connected in the constructor lists the
    // movements of the card reached.
    connect(onceki, &QPushButton::clicked, this, [this] { runAction([this] { m_kart->kart().prior(); }); });
    connect(sonraki, &QPushButton::clicked, this, [this] { runAction([this] { m_kart->kart().next(); }); });
    return kutu;
}

// Builds the filter row, the grid over m_hareketler and the labels for count and total. The filter
// widgets hold the only copy of the filter; hareketleriListele() reads them each time it runs.
QGroupBox* GiderGelirKartFormu::hareketKutusu(QWidget* sayfa)
{
    // The movements of the current card.
    auto* hKutu = new QGroupBox(ggTanim(m_tur).metin.hareketKutusu, sayfa);
    auto* hv = new QVBoxLayout(hKutu);
    auto* filtre = new QHBoxLayout;
    m_hBas = tarihKutusu(QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0)), hKutu);
    m_hBit = tarihKutusu(QDateTime::currentDateTime(), hKutu);
    m_hTarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula "), hKutu);
    m_hMerkez = new QComboBox(hKutu);
    // The entry put in front has a null value, which hareketleriListele() takes as no limit on the
    // centre. It is made current at once, so the first listing covers all centres.
    fillLookup(m_hMerkez,
               Choices{{QVariant(), QStringLiteral("<Hepsi>")}} + lookup(Connection::main(), Lookup::ActiveCentres));
    m_hMerkez->setCurrentIndex(0);
    auto* hListele = new QPushButton(QStringLiteral("&Listele "), hKutu);
    filtre->addWidget(new QLabel(QStringLiteral("Tarih "), hKutu));
    filtre->addWidget(m_hBas);
    filtre->addWidget(m_hBit);
    filtre->addWidget(m_hTarihSiniri);
    filtre->addWidget(new QLabel(QStringLiteral("S Merkezi"), hKutu));
    filtre->addWidget(m_hMerkez, 1);
    filtre->addWidget(hListele);
    hv->addLayout(filtre);
    auto* hIzgara = new QTableView(hKutu);
    m_hareketModeli = new HareketModeli(&m_hareketler, m_tur, this);
    m_hareketModeli->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                                 {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü"), -1},
                                 {QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), -1},
                                 {QStringLiteral("ILGILI_CARI"), QStringLiteral("İlgili Cari"), -1},
                                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2}});
    hIzgara->setModel(m_hareketModeli);
    hIzgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hIzgara->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    hIzgara->verticalHeader()->setDefaultSectionSize(22);
    hv->addWidget(hIzgara, 1);
    auto* hAlt = new QHBoxLayout;
    m_hSayi = new QLabel(hKutu);
    m_hToplam = new QLabel(hKutu);
    hAlt->addWidget(m_hSayi);
    hAlt->addStretch(1);
    hAlt->addWidget(m_hToplam);
    hv->addLayout(hAlt);
    // Changing a date, the check box or the centre does not list anything by itself. The new
    // filter counts from the next listing, started by this button, by a move to another card or by
    // coming back to the page.
    connect(hListele, &QPushButton::clicked, this, [this] { runAction([this] { hareketleriListele(); }); });
    return hKutu;
}

// Builds the list page: the filters on top, the grid over m_liste, and the count, total and
// buttons below. The grid cannot be edited; a row serves to open its card.
QWidget* GiderGelirKartFormu::listeSayfasi()
{
    const GGTanim::Metinler& metin = ggTanim(m_tur).metin;
    auto* sayfa = new QWidget(this);
    auto* v = new QVBoxLayout(sayfa);
    auto* g = new QGridLayout;
    m_lKod = new QLineEdit(sayfa);
    m_lAd = new QLineEdit(sayfa);
    m_lOzel1 = new QComboBox(sayfa);
    m_lOzel2 = new QComboBox(sayfa);
    g->addWidget(new QLabel(metin.kodEtiketi, sayfa), 0, 0);
    g->addWidget(m_lKod, 0, 1);
    g->addWidget(new QLabel(metin.adEtiketi, sayfa), 1, 0);
    g->addWidget(m_lAd, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 1 :"), sayfa), 0, 2);
    g->addWidget(m_lOzel1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod 2 :"), sayfa), 1, 2);
    g->addWidget(m_lOzel2, 1, 3);
    auto* listele = new QPushButton(metin.listeleDugmesi, sayfa);
    // The four date and movement widgets are made only for a kind whose texts ask for them. Later
    // code tests m_lTarihAraligi alone and then uses the other three as well, so they have to be
    // created together.
    if (metin.listeTarihAraligi) {
        m_lTarihAraligi = new QCheckBox(QStringLiteral("Tarih Araliği Sec"), sayfa);
        m_lBas = tarihKutusu(QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0)), sayfa);
        m_lBit = tarihKutusu(QDateTime::currentDateTime(), sayfa);
        m_lHareketGoren = new QCheckBox(QStringLiteral("Hareket Gören Kayıtlar"), sayfa);
        g->addWidget(m_lTarihAraligi, 0, 4);
        g->addWidget(m_lBas, 0, 5);
        g->addWidget(m_lBit, 0, 6);
        g->addWidget(m_lHareketGoren, 1, 4);
    }
    g->addWidget(listele, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    m_lIzgara = new QTableView(sayfa);
    m_listeModeli = new DatasetModel(&m_liste, this);
    m_listeModeli->setColumns({{QStringLiteral("KOD"), metin.listeKodSutunu, -1},
                               {QStringLiteral("AD"), metin.listeAdSutunu, -1},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                               {QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Toplam Tutar"), 2}});
    m_lIzgara->setModel(m_listeModeli);
    m_lIzgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lIzgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lIzgara->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_lIzgara->setColumnWidth(0, 130);
    m_lIzgara->setColumnWidth(1, 260);
    m_lIzgara->setColumnWidth(3, 130);
    m_lIzgara->verticalHeader()->setDefaultSectionSize(22);
    v->addWidget(m_lIzgara, 1);

    auto* alt = new QHBoxLayout;
    m_lSayi = new QLabel(sayfa);
    m_lToplam = new QLabel(sayfa);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), sayfa);
    alt->addWidget(m_lSayi);
    alt->addSpacing(40);
    alt->addWidget(m_lToplam);
    alt->addStretch(1);
    m_listeYazdir = new QPushButton(
        m_tur == GGTur::Gider ? QStringLiteral("Gider Liste - (F9)") : QStringLiteral("SHG Liste - (F9)"), sayfa);
    connect(m_listeYazdir, &QPushButton::clicked, this, [this] { runAction([this] { listeyiYazdir(); }); });
    alt->addWidget(m_listeYazdir);
    alt->addWidget(kapat);
    v->addLayout(alt);

    connect(listele, &QPushButton::clicked, this, [this] { runAction([this] { listeyiOlustur(); }); });
    connect(kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    connect(m_lIzgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { listedenAc(i); });
    if (m_lTarihAraligi) {
        connect(m_lTarihAraligi, &QCheckBox::toggled, this, [this](bool on) {
            // The range can be switched on only while both dates are valid. Taking the tick away
            // fires this handler again with `on` false, which fails the first test, so the warning
            // comes once.
            if (on && (!m_lBas->date().isValid() || !m_lBit->date().isValid())) {
                m_lTarihAraligi->setChecked(false);
                m_port.warn(QStringLiteral("Eksik Tarih"), eksikTarihMesaji(QStringLiteral("Gider Tarihi")));
            }
        });
    }
    return sayfa;
}

// Fills the special code boxes of both pages from the tables of the kind. It is run several times,
// among them after each save, and once before the list page is built; a box that does not exist
// yet is skipped.
void GiderGelirKartFormu::ozelKodlariDoldur()
{
    const GGTanim& t = ggTanim(m_tur);
    auto doldur = [](QComboBox* c, const QString& tablo) {
        if (!c)
            return;
        fillLookup(c, Choices{{QVariant(), QStringLiteral("<Seçimsiz>")}} + specialCodeChoices(Connection::main(), tablo));
        // A box left without a current entry falls back to the first one, "<Seçimsiz>", whose null
        // data means no code.
        if (c->currentIndex() < 0)
            c->setCurrentIndex(0);
    };
    doldur(m_ozelKod1, t.kod1Tablosu);
    doldur(m_ozelKod2, t.kod2Tablosu);
    doldur(m_lOzel1, t.kod1Tablosu);
    doldur(m_lOzel2, t.kod2Tablosu);
}

// Sets the window to one of two states. While a card is edited only save and cancel are offered of
// the buttons handled here; otherwise those two are off and the rest are on.
void GiderGelirKartFormu::durumuGoster()
{
    const bool duzenleniyor = m_kart->kart().isEditing();
    m_kaydet->setEnabled(duzenleniyor);
    m_iptal->setEnabled(duzenleniyor);
    m_yeni->setEnabled(!duzenleniyor);
    m_sil->setEnabled(!duzenleniyor);
    m_kapat->setEnabled(!duzenleniyor);
    m_yazdir->setEnabled(!duzenleniyor);
    m_hareketDokum->setEnabled(!duzenleniyor);
    m_listeYazdir->setEnabled(!duzenleniyor);
    // With the list out of reach during editing, no other card can be opened from it before the
    // changes are saved or cancelled.
    m_sayfalar->setTabVisible(1, !duzenleniyor);
}

void GiderGelirKartFormu::FormActivate()
{
    // Without a request for a new card the window stays on the list, as the constructor left it.
    // With one, the card page comes up before yeni(), since the list page is hidden once editing
    // begins.
    if (takeRequest().newRecord) {
        m_sayfalar->setCurrentIndex(0);
        runAction([this] { m_kart->yeni(); });
    }
}

void GiderGelirKartFormu::listeyiOlustur()
{
    KartListeFiltresi f;
    f.kod = m_lKod->text();
    f.ad = m_lAd->text();
    // An entry with null data gives an empty string. Otherwise the filter takes the text shown,
    // the same value the card page stores in the field.
    f.ozelKod1 = m_lOzel1->currentData().isNull() ? QString() : m_lOzel1->currentText();
    f.ozelKod2 = m_lOzel2->currentData().isNull() ? QString() : m_lOzel2->currentText();
    if (m_lTarihAraligi) {
        f.tarihAraligi = m_lTarihAraligi->isChecked();
        f.baslangic = m_lBas->date();
        f.bitis = m_lBit->date();
        f.hareketGorenler = m_lHareketGoren->isChecked();
    }
    KartListesi::listele(m_liste, m_tur, f);
    // The total and the count are taken from m_liste, so both must come after the listing.
    m_lToplam->setText(QStringLiteral("Listelenen Toplam Tutar :") + formatAmount(KartListesi::toplam(m_liste)));
    m_lSayi->setText(QStringLiteral("Listelenen Kayıt Sayısı :") + QString::number(m_liste.recordCount()));
}

void GiderGelirKartFormu::hareketleriListele()
{
    Dataset& k = m_kart->kart();
    // With the dataset closed or without a card, the code is passed on as an empty string in place
    // of reading a field from a record that is not there.
    const QString kod = k.isActive() && !k.isEmpty() ? k.text(ggTanim(m_tur).kodAlani) : QString();
    KartHareketFiltresi f;
    f.tarihSiniri = m_hTarihSiniri->isChecked();
    f.baslangic = m_hBas->date();
    f.bitis = m_hBit->date();
    // The centre of the filter is set only when one is chosen; for "<Hepsi>" it keeps the value it
    // was created with.
    if (!m_hMerkez->currentData().isNull())
        f.merkez = m_hMerkez->currentData().toInt();
    KartHareketleri::listele(m_hareketler, m_tur, kod, f);
    // Unlike the card list, this total is worked out through the connection and not from the rows
    // in m_hareketler. It has to get the same code and filter as the listing above, or the sum and
    // the grid would disagree.
    m_hToplam->setText(QStringLiteral("Listelenen Toplam Tutar : ")
                       + formatAmount(KartHareketleri::toplam(Connection::main(), m_tur, kod, f)));
    m_hSayi->setText(QStringLiteral("Listelenen Kayıt Sayısı :") + QString::number(m_hareketler.recordCount()));
}

void GiderGelirKartFormu::kartiYazdir()
{
    // F9 comes here without passing the print button, so disabling the button is not enough to
    // stop printing in the middle of an edit.
    if (m_kart->kart().isEditing())
        return;
    // The movements are read only if they never were. Otherwise the report shows the rows of the
    // last listing, even if the filter widgets were changed since.
    if (!m_hareketler.isActive())
        hareketleriListele();
    Dataset& k = m_kart->kart();
    const GGTanim& t = ggTanim(m_tur);
    const bool var = k.isActive() && !k.isEmpty();
    goster(ggKartHareketDokumu(report::FirmaBasligi::oku(Connection::main()), m_tur,
                               var ? k.text(t.kodAlani) : QString(), var ? k.text(t.adAlani) : QString(), m_hareketler));
}

void GiderGelirKartFormu::listeyiYazdir()
{
    if (m_kart->kart().isEditing())
        return;
    // As with the movements, an existing list is printed as it stands; filters changed after it
    // was built do not count until it is built again.
    if (!m_liste.isActive())
        listeyiOlustur();
    goster(ggKartListesiDokumu(m_tur, m_liste));
}

void GiderGelirKartFormu::listedenAc(const QModelIndex& index)
{
    runAction([&] {
        // An invalid index comes from an empty list or a grid without a current row; such a call
        // does nothing.
        if (!index.isValid() || index.row() >= m_liste.recordCount())
            return;
        const QString kod = m_liste.valueAt(index.row(), m_liste.fieldIndex(QStringLiteral("KOD"))).toString();
        // The list calls its code column KOD for both kinds, while the card dataset has the field
        // name of its own kind, so the value is read under one name and located under the other.
        m_kart->kart().locate(ggTanim(m_tur).kodAlani, kod);
        // Changing the page also lists the movements, which covers the case where the cursor
        // already stood on this card and did not move.
        m_sayfalar->setCurrentIndex(0);
    });
}

bool GiderGelirKartFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter on a row of the card list opens that card, before the key
    // filter would make it a Tab.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    // The key is taken only while the grid itself has the focus and the kind opens cards with
    // Enter; in the filter fields Enter keeps its usual course.
    if (!enter || !m_lIzgara->hasFocus() || !ggTanim(m_tur).metin.listedenEnterleAc)
        return false;
    listedenAc(m_lIzgara->currentIndex());
    return true;
}

bool GiderGelirKartFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers)
{
    // F5 on the list page builds the list; elsewhere it is the bar's refresh.
    if (key == Qt::Key_F5 && m_sayfalar->currentIndex() == 1) {
        listeyiOlustur();
        return true;
    }
    // F9 prints what the current page shows: the list on page 1, otherwise the card with its
    // movements. The key counts as handled even when the print method returns at once because a
    // card is being edited.
    if (key == Qt::Key_F9) {
        runAction([this] {
            if (m_sayfalar->currentIndex() == 1)
                listeyiYazdir();
            else
                kartiYazdir();
        });
        return true;
    }
    return false;
}

} // namespace darvo
