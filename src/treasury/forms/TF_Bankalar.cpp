/*
 * Builds the bank card form, whose tabs work around the current record of one card, m_kart. The
 * card tab edits that record through bound fields, the movement tab lists and prints its account,
 * and the slip and paper buttons open other forms with its BANKAKODU. The listing tab goes the
 * other way: a double click there moves m_kart to the chosen account. The constructor's order
 * matters: pages are built and bound first, then the card is opened, and only then is the tab
 * change handler connected. Tab positions 1 and 2 are used as plain numbers, so the order of the
 * addTab calls must be kept.
 */
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/HesapFormParcalari.h"

#include "core/Pickers.h"
#include "report/Report.h"
#include "report/ReportSource.h"
#include "shell/ShellLookups.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/BankaDokumleri.h"
#include "ui/report/TF_Yazdir.h"
#include "treasury/Hesap.h"
#include "ui/BelgeAcici.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HareketSayfasi.h"
#include "treasury/forms/BankaListeSayfasi.h"
#include "treasury/forms/VisaDurumSayfasi.h"
#include "treasury/forms/BankaGenelHareketSayfasi.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace darvo {

using treasury::BankaKart;

// The card is made here and passed to the private constructor, because the base class takes
// ownership of it before the body of this class runs.
TF_Bankalar::TF_Bankalar(const QSqlDatabase& db, QWidget* parent)
    : TF_Bankalar(db, std::make_unique<BankaKart>(db, sessizPort()), parent)
{
}

TF_Bankalar::TF_Bankalar(const QSqlDatabase& db, std::unique_ptr<BankaKart> kart, QWidget* parent)
    : HesapKartFormu(db, std::move(kart),
                     {"F_Bankalar", "Bankalar", "  Banka İşlemleri", "Bankalar", treasury::HesapTuru::Banka},
                     parent)
{
    // The card page comes first as tab 0. It also creates the buttons and labels that
    // durumuGoster() writes to, so it must exist before that is called.
    Sayfalar->addTab(kartSayfasi(), QStringLiteral("       &1 Banka Kartları       "));
    Hareketler = new HareketSayfasi(treasury::HesapTuru::Banka, db, this);
    // A second button for devirDegistir(), so the opening balance can also be changed from the
    // movement tab. It is a local because only the connection below needs it.
    auto* devir2 = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), Hareketler);
    Hareketler->dugmeler()->addWidget(devir2);
    BtnEkstre = new QPushButton(QStringLiteral("F9 - Yazdır"), Hareketler);
    Hareketler->dugmeler()->addWidget(BtnEkstre);
    connect(BtnEkstre, &QPushButton::clicked, this, [this] { ekstreYazdir(); });
    // New slips of the account on screen.
    BtnGirisFisi = new QPushButton(QStringLiteral("Bankaya GİRİŞ Fişi"), Hareketler);
    BtnCikisFisi = new QPushButton(QStringLiteral("Bankadan ÇIKIŞ Fişi"), Hareketler);
    BtnCekSenet = new QPushButton(QStringLiteral("Bankadaki Çek/Senet "), Hareketler);
    const std::tuple<QPushButton*, const char*, const char*> fisler[] = {
        {BtnGirisFisi, "TF_Banka_Giris_Fisi", "Banka Giriş Fişi"},
        {BtnCikisFisi, "TF_Banka_Cikis_Fisi", "Banka Çıkış Fişi"},
        {BtnCekSenet, "TF_Banka_Cek_senet", "Bankadaki Çek / Senet İşlemleri"},
    };
    // The handlers copy only the two pointers. These point to string literals, which outlive the
    // local array, so they are still valid at the click.
    for (const auto& [dugme, sinif, ad] : fisler) {
        Hareketler->dugmeler()->addWidget(dugme);
        connect(dugme, &QPushButton::clicked, this,
                [this, sinif, ad] { yeniFis(QString::fromLatin1(sinif), QString::fromUtf8(ad)); });
    }
    BtnTahsildekiCekler = new QPushButton(QStringLiteral("Tahsildeki Çekler"), Hareketler);
    BtnTahsildekiSenetler = new QPushButton(QStringLiteral("Tahsildeki Senetler"), Hareketler);
    BtnFirmaCekleri = new QPushButton(QStringLiteral("Firma Çekleri "), Hareketler);
    const std::tuple<QPushButton*, const char*, const char*> listeler[] = {
        {BtnTahsildekiCekler, "TF_Bankadaki_Cekler", "Bankadaki Çekler"},
        {BtnTahsildekiSenetler, "TF_Bankadaki_Senetler", "Bankadaki Senetler"},
        {BtnFirmaCekleri, "TF_Banka_Firma_Cekleri", "Firma Çekleri"},
    };
    // The lists of the account's papers and cards, each with its total,
    // take a row of their own under the slip buttons.
    QHBoxLayout* toplamlar = Hareketler->yeniDugmeSatiri();
    HareketCekToplam = tutarEtiketi(Hareketler, 90);
    HareketSenetToplam = tutarEtiketi(Hareketler, 90);
    VerilenCekToplam = tutarEtiketi(Hareketler, 90);
    // These boxes stand in the same order as the entries of listeler, since the loop pairs them by
    // position. The second button, "Tahsildeki Senetler", gets kutular[1], which is
    // HareketSenetToplam. A new list button needs its box at the same place.
    QLabel* kutular[] = {HareketCekToplam, HareketSenetToplam, VerilenCekToplam};
    int kutu = 0;
    for (const auto& [dugme, sinif, ad] : listeler) {
        toplamlar->addWidget(dugme);
        toplamlar->addWidget(kutular[kutu++]);
        connect(dugme, &QPushButton::clicked, this,
                [this, sinif, ad] { bankadakiEvrak(QString::fromLatin1(sinif), QString::fromUtf8(ad)); });
    }
    BtnVisaToplam = new QPushButton(QStringLiteral("Visa Toplam"), Hareketler);
    VisaToplam = tutarEtiketi(Hareketler, 90);
    toplamlar->addWidget(BtnVisaToplam);
    toplamlar->addWidget(VisaToplam);
    // Tab 2 is MusteriVisa, the third page added. Changing the tab also runs the handler connected
    // below, which calls ilkGiris() on that page.
    connect(BtnVisaToplam, &QPushButton::clicked, this, [this] { Sayfalar->setCurrentIndex(2); });
    toplamlar->addStretch(1);
    Hareketler->dugmeler()->addStretch(1);
    Sayfalar->addTab(Hareketler, QStringLiteral("&2 Banka Hareket   "));
    MusteriVisa = new VisaDurumSayfasi(treasury::VisaTuru::Tahsil, db, this);
    Sayfalar->addTab(MusteriVisa, QStringLiteral(" &3 Banka Visa Durum  "));
    FirmaVisa = new VisaDurumSayfasi(treasury::VisaTuru::FirmaOdeme, db, this);
    Sayfalar->addTab(FirmaVisa, QStringLiteral(" &4  Firma Kredi Kartı"));
    GenelHareket = new BankaGenelHareketSayfasi(db, this);
    Sayfalar->addTab(GenelHareket, QStringLiteral("&5 Banka Genel Hareket"));
    Liste = new BankaListeSayfasi(db, this);
    // The listing's position is kept from addTab, here 5, so later uses of it do not depend on a
    // fixed number.
    m_listeSayfasi = Sayfalar->addTab(Liste, QStringLiteral("         &6 Listeleme         "));
    // A double click makes the account current and shows its movements.
    connect(Liste, &BankaListeSayfasi::hesapSecildi, this, [this](const QString& kod) {
        runAction([this, kod] {
            // The tab changes only if the card finds the code. The change itself lists the
            // movements, through the currentChanged handler, so the account must be current before
            // it.
            if (m_kart->kart().locate(QStringLiteral("BANKAKODU"), kod))
                Sayfalar->setCurrentIndex(1);
        });
    });

    // The record is opened before the fields are refreshed, so that they have a record to show.
    runAction([this] { m_kart->open(); });
    fields().refresh();
    kartiIzle();
    // Connected only now because QTabWidget reports a change as soon as its first page is added,
    // when neither the card nor the other pages would be ready.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        durumuGoster();
        // Movements are listed again on each entry to the tab, so they follow the account that is
        // current then. The cast matches both card tabs and gives null for the other pages, which
        // need nothing here.
        if (i == 1)
            runAction([this] { hareketleriListele(); });
        else if (auto* v = qobject_cast<VisaDurumSayfasi*>(Sayfalar->widget(i)))
            runAction([v] { v->ilkGiris(); });
    });
    connect(devir2, &QPushButton::clicked, this, [this] { devirDegistir(); });
    connect(Hareketler, &HareketSayfasi::belgeIstendi, this, [this](int row) {
        // A row without a form of its own gives an empty name, and the double request is then
        // dropped. The class name also serves as the caption here.
        const QString form = Hareketler->belgeFormu(row);
        if (!form.isEmpty())
            kayitliFormuAc(form, form, Hareketler->belgeNo(row));
    });
    durumuGoster();
    // The card opens on the account listing, its list made.
    Sayfalar->setCurrentIndex(m_listeSayfasi);
    // The tab change handler does not fill this page, so the first listing is asked for
    // explicitly.
    runAction([this] { Liste->listele(); });
    resize(1000, 640);
}

TF_Bankalar::~TF_Bankalar() = default;

void TF_Bankalar::yeniFis(const QString& formClass, const QString& caption)
{
    // A slip needs a saved account. With the dataset closed or empty, or a card still being
    // inserted, there is no such account and the click does nothing.
    const Dataset& k = m_kart->kart();
    if (!k.isActive() || k.isEmpty() || k.state() == Dataset::State::Insert)
        return;
    // The third argument carries a document number when a listed movement is opened. It stays
    // empty for a new slip, and the account's code goes last instead.
    kayitliFormuAc(formClass, caption, {}, true, k.text(QStringLiteral("BANKAKODU")));
}

void TF_Bankalar::bankadakiEvrak(const QString& formClass, const QString& caption)
{
    // The same guard as in yeniFis(): without a saved account there are no papers to show. Here
    // the code travels as the key of a MenuCall.
    const Dataset& k = m_kart->kart();
    if (!k.isActive() || k.isEmpty() || k.state() == Dataset::State::Insert)
        return;
    MenuCall call;
    call.formClass = formClass;
    call.key = k.text(QStringLiteral("BANKAKODU"));
    kayitliFormuAc(call, caption);
}

report::Report TF_Bankalar::ekstre() const
{
    // Exactly the rows the grid lists, with the filter they were read with.
    const auto baslik = treasury::BankaEkstreBasligi::oku(m_db, Hareketler->kod(), Hareketler->filtre());
    // The rows go into a dataset of their own, so reading them all does not move or change the one
    // behind the grid. The header is read before them because its devir is needed to build the
    // statement lines.
    Dataset satirlar(m_db);
    Hareketler->hepsiniOku(satirlar);
    return treasury::bankaHesapEkstresi(
        report::FirmaBasligi::oku(m_db), baslik,
        treasury::ekstreSatirlari(satirlar, baslik.devir, treasury::bankaHareketTipleri(m_db)));
}

void TF_Bankalar::ekstreYazdir()
{
    runAction([this] {
        // An empty code means that the page has not listed an account yet, so it is listed first.
        // If the code is still empty after that, there is no account to print and the second test
        // skips the report.
        if (Hareketler->kod().isEmpty())
            hareketleriListele();
        if (!Hareketler->kod().isEmpty())
            report::Yazdir(ekstre(), this);
    });
}

bool TF_Bankalar::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    // What F9 prints depends on the page in front. Returning true ends the handling of the key
    // here, and pages without a report of their own leave it to KartForm at the end.
    if (key == Qt::Key_F9 && Sayfalar->currentWidget() == Hareketler) {
        ekstreYazdir();
        return true;
    }
    // "GENEL BANKA HAREKET RAPORU": the general movements as listed.
    if (key == Qt::Key_F9 && Sayfalar->currentWidget() == GenelHareket) {
        runAction([this] {
            // listelenen() gives the filter of a listing, so one is made first if the page has
            // none. The rows and the totals are then both read with that same f, which keeps the
            // sums in line with the printed rows even if the filter boxes were changed since.
            if (!GenelHareket->rows().isActive())
                GenelHareket->listele();
            const auto f = GenelHareket->listelenen();
            Dataset ds(m_db);
            treasury::BankaGenelHareket::listele(ds, f);
            // This report's header separates the telephones with " * ".
            report::Yazdir(treasury::genelBankaHareketRaporu(report::FirmaBasligi::oku(m_db, QStringLiteral(" * ")),
                                                             report::TableSource::fromDataset(ds),
                                                             treasury::bankaHareketTipleri(m_db),
                                                             treasury::BankaGenelHareket::toplamlar(m_db, f)),
                           this);
        });
        return true;
    }
    // "BANKALAR DURUM LİSTESİ": the rows the listing shows.
    if (key == Qt::Key_F9 && Sayfalar->currentWidget() == Liste) {
        runAction([this] {
            // Unlike the general movements, these rows are taken from the page and not read again.
            report::Yazdir(treasury::bankalarDurumListesi(report::FirmaBasligi::oku(m_db), Liste->satirlar()), this);
        });
        return true;
    }
    return KartForm::formKeyBeforeBar(key, modifiers);
}

// Builds the card page with the fields on the left and the credit card group, totals and buttons
// on the right, in widths of 3 to 2. The fields are bound last, once every widget exists.
QWidget* TF_Bankalar::kartSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* yatay = new QHBoxLayout(sayfa);
    auto* g = new QGridLayout;
    auto satir = [&](int maxLen) {
        auto* e = new QLineEdit(sayfa);
        // A maxLen of 0 means that no limit is set here: satir(17) stops at 17 characters,
        // satir(0) leaves the box as Qt makes it.
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        return e;
    };
    BANKAKODU = satir(17);
    BANKAADI = satir(20);
    SUBEADI = satir(20);
    HESAPNO = satir(20);
    IBAN = satir(50);
    TELEFON1 = satir(0);
    TELEFON2 = satir(0);
    for (QLineEdit* e : {TELEFON1, TELEFON2})
        e->setInputMask(QStringLiteral("(999)999-99-99;_"));
    YETKILI = satir(30);
    FAIZORANI = satir(6);
    KOD1 = satir(15);
    KOD2 = satir(15);
    AKTIF = new QComboBox(sayfa);
    fillLookup(AKTIF, {{1, QStringLiteral("Aktif")}, {0, QStringLiteral("Pasif")}});
    ACIKLAMA = new QPlainTextEdit(sayfa);
    // The accounting code is shown only.
    auto* muhasebeKodu = satir(0);
    // The box is a local and not a member, so outside this method it can be found only by its
    // object name.
    muhasebeKodu->setObjectName(QStringLiteral("MUHASEBEKODU"));
    muhasebeKodu->setEnabled(false);
    const std::pair<const char*, QWidget*> satirlar[] = {
        {"Banka Kodu", BANKAKODU}, {"Banka Adı :", BANKAADI}, {"Şube Adı :", SUBEADI}, {"Hesap No :", HESAPNO},
        {"IBAN :", IBAN}, {"Telefon 1 :", TELEFON1}, {"Telefon 2 :", TELEFON2}, {"Yetkili :", YETKILI},
        {"Faiz Oranı ", FAIZORANI}, {"Özel Kod 1 :", KOD1}, {"Özel Kod 2 :", KOD2}, {"Durum :", AKTIF},
        {"Muhasebe Kodu :", muhasebeKodu},
    };
    // Label and box share row r, which moves on after the box is placed. The order of satirlar is
    // therefore the order on screen.
    int r = 0;
    for (const auto& [baslik, w] : satirlar) {
        g->addWidget(new QLabel(QString::fromUtf8(baslik), sayfa), r, 0);
        g->addWidget(w, r++, 1);
    }
    // "..." beside each special code opens its list's editor.
    const std::pair<QLineEdit*, const char*> kodlar[] = {{KOD1, "BANKA_OZELKOD1"}, {KOD2, "BANKA_OZELKOD2"}};
    for (const auto& [alan, tablo] : kodlar) {
        auto* b = new QPushButton(QStringLiteral("..."), sayfa);
        b->setFixedWidth(28);
        // Without this, Enter pressed in a dialog could click the button and open the editor.
        b->setAutoDefault(false);
        int kodSatiri = 0, sutun = 0, yukseklik = 0, genislik = 0;
        // The row is looked up from the layout instead of being written down, so the button stays
        // beside its box when satirlar changes. KOD1 is the tenth entry, so its button lands in
        // row 9, column 2.
        g->getItemPosition(g->indexOf(alan), &kodSatiri, &sutun, &yukseklik, &genislik);
        g->addWidget(b, kodSatiri, 2);
        // The handler keeps its own copy of the table name, since this variable is gone by the
        // time of the click.
        const QString t = QString::fromLatin1(tablo);
        connect(b, &QPushButton::clicked, this, [t] { runAction([&] { Pickers::pick<SpecialCodeList>({t}); }); });
    }
    // The thirteen entries fill rows 0 to 12, so the description goes into row 13.
    r = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("Açıklama :"), sayfa), r, 0, Qt::AlignTop);
    g->addWidget(ACIKLAMA, r++, 1);
    yatay->addLayout(g, 3);

    auto* sag = new QVBoxLayout;
    auto* visa = new QGroupBox(QStringLiteral("Kredi Kartı"), sayfa);
    auto* vg = new QGridLayout(visa);
    VISA = new QCheckBox(QStringLiteral("   Visa Hesabı"), visa);
    VISAKOMISYON = new QLineEdit(visa);
    VISA_GUN = new QLineEdit(visa);
    KOMISYON_GIDER_KODU = new QComboBox(visa);
    // Qt shows this text while the combo has no current entry, so an unset expense code does not
    // look like a chosen card.
    KOMISYON_GIDER_KODU->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    FIRMA_VIZA = new QCheckBox(QStringLiteral("Firma Kredi Kartı Var"), visa);
    VISA_KARTNO = new QLineEdit(visa);
    VISA_KARTNO->setMaxLength(30);
    vg->addWidget(VISA, 0, 0, 1, 2);
    vg->addWidget(new QLabel(QStringLiteral("Visa Komisyon Oranı"), visa), 1, 0);
    vg->addWidget(VISAKOMISYON, 1, 1);
    vg->addWidget(new QLabel(QStringLiteral("Visa Beklenecek Gün Sayısı "), visa), 2, 0);
    vg->addWidget(VISA_GUN, 2, 1);
    vg->addWidget(new QLabel(QStringLiteral("Visa Komisyon Gider Kodu"), visa), 3, 0);
    vg->addWidget(KOMISYON_GIDER_KODU, 3, 1);
    vg->addWidget(FIRMA_VIZA, 4, 0, 1, 2);
    vg->addWidget(new QLabel(QStringLiteral("Kredi Kart No "), visa), 5, 0);
    vg->addWidget(VISA_KARTNO, 5, 1);
    sag->addWidget(visa);
    auto* toplam = new QGridLayout;
    ToplamBorc = tutarEtiketi(sayfa);
    ToplamAlacak = tutarEtiketi(sayfa);
    Bakiye = tutarEtiketi(sayfa);
    CekToplam = tutarEtiketi(sayfa);
    SenetToplam = tutarEtiketi(sayfa);
    const std::pair<const char*, QLabel*> toplamlar[] = {{"Toplam Borç :", ToplamBorc},
                                                         {"Toplam Alacak :", ToplamAlacak},
                                                         {"Bakiye :", Bakiye},
                                                         {"Tahsildeki Çekler :", CekToplam},
                                                         {"Tahsildeki Sentler :", SenetToplam}};
    int t = 0;
    for (const auto& [baslik, l] : toplamlar) {
        toplam->addWidget(new QLabel(QString::fromUtf8(baslik), sayfa), t, 0);
        toplam->addWidget(l, t++, 1);
    }
    sag->addLayout(toplam);
    BtnYeni = new QPushButton(QStringLiteral("Yeni Banka Kartı (F2)"), sayfa);
    f2YeniKart = BtnYeni;
    BtnKodUret = new QPushButton(QStringLiteral("&Banka Kod Üret"), sayfa);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), sayfa);
    BtnDevir = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), sayfa);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), sayfa);
    for (QPushButton* b : {BtnYeni, BtnKodUret, BtnKaydet, BtnDevir, BtnKapat})
        sag->addWidget(b);
    sag->addStretch(1);
    yatay->addLayout(sag, 2);

    FieldBinder& f = fields();
    // Each box is tied to a column by name. A column name mistyped here is not noticed by the
    // compiler.
    const std::pair<QLineEdit*, const char*> baglar[] = {
        {BANKAKODU, "BANKAKODU"}, {BANKAADI, "BANKAADI"}, {SUBEADI, "SUBEADI"}, {HESAPNO, "HESAPNO"},
        {IBAN, "IBAN"}, {TELEFON1, "TELEFON1"}, {TELEFON2, "TELEFON2"}, {YETKILI, "YETKILI"},
        {FAIZORANI, "FAIZORANI"}, {KOD1, "KOD1"}, {KOD2, "KOD2"}, {VISAKOMISYON, "VISAKOMISYON"},
        {VISA_GUN, "VISA_GUN"}, {VISA_KARTNO, "VISA_KARTNO"}, {muhasebeKodu, "MUHASEBEKODU"}};
    for (const auto& [e, alan] : baglar)
        f.bind(e, QLatin1String(alan));
    f.bind(AKTIF, QStringLiteral("AKTIF"));
    // The combo gets its entries before it is bound, so that a stored code has an entry to match.
    giderKartlariniOku();
    f.bind(KOMISYON_GIDER_KODU, QStringLiteral("KOMISYON_GIDER_KODU"));
    f.bind(VISA, QStringLiteral("VISA"));
    f.bind(FIRMA_VIZA, QStringLiteral("FIRMA_VIZA"));
    f.bind(ACIKLAMA, QStringLiteral("ACIKLAMA"));

    kartDugmeleri(BtnYeni, BtnKodUret, BtnKaydet, BtnKapat, BtnDevir, BANKAKODU);
    // Qt runs the handlers of a signal in the order they were connected, so this one follows any
    // that kartDugmeleri() attaches to the same click.
    connect(BtnYeni, &QPushButton::clicked, this, [this] { giderKartlariniOku(); });
    return sayfa;
}

void TF_Bankalar::giderKartlariniOku()
{
    runAction([this] { fillLookup(KOMISYON_GIDER_KODU, BankaKart::giderKartlari(m_db)); });
}

// Brings buttons, tabs and totals into line with the state of the card. It runs at the end of
// construction and on each tab change.
void TF_Bankalar::durumuGoster()
{
    Dataset& k = m_kart->kart();
    const bool yeni = k.state() == Dataset::State::Insert;
    // Saving and making a code are offered only while the record is being edited, and a new card
    // only while it is not, so an unfinished edit is not left by starting another card.
    BtnKaydet->setEnabled(k.isEditing());
    BtnYeni->setEnabled(!k.isEditing());
    BtnKodUret->setEnabled(k.isEditing());
    // A card being inserted has no movements and is not listed yet.
    Sayfalar->setTabVisible(1, !yeni);
    // A hidden tab keeps its position, so the fixed numbers 1 and 2 stay right while these tabs
    // are out of sight.
    Sayfalar->setTabVisible(m_listeSayfasi, !yeni);
    // Without a record the labels are emptied instead of showing zeros. A card being inserted
    // counts as a record here, while hareketleriListele() leaves it out.
    const bool kayit = k.isActive() && !k.isEmpty();
    auto tutar = [&](const char* f) { return kayit ? k.decimal(QLatin1String(f)).format(2) : QString(); };
    ToplamBorc->setText(tutar("TOPLAMBORC"));
    ToplamAlacak->setText(tutar("TOPLAMALACAK"));
    Bakiye->setText(kayit ? treasury::bakiyeGoster(k.decimal(QStringLiteral("BAKIYE"))) : QString());
    CekToplam->setText(tutar("CEK_TOPLAM"));
    SenetToplam->setText(tutar("SENET_TOPLAM"));
}

void TF_Bankalar::hareketleriListele()
{
    // The page is brought to the current account first, then the boxes beside its buttons are
    // filled for the same one.
    hareketleriGoster(Hareketler);
    const Dataset& k = m_kart->kart();
    const bool kayit = k.isActive() && !k.isEmpty() && k.state() != Dataset::State::Insert;
    const QString kod = kayit ? k.text(QStringLiteral("BANKAKODU")) : QString();
    auto tutar = [&](const char* f) { return kayit ? k.decimal(QLatin1String(f)).format(2) : QString(); };
    HareketCekToplam->setText(tutar("CEK_TOPLAM"));
    HareketSenetToplam->setText(tutar("SENET_TOPLAM"));
    // The first two sums come from fields of the loaded card, but this one and the Visa total are
    // queried by account code at each listing. They are skipped without a saved account, as there
    // is no code to ask for.
    VerilenCekToplam->setText(kayit ? BankaKart::verilenCekToplami(m_db, kod).format(2) : QString());
    VisaToplam->setText(kayit ? BankaKart::bekleyenVisaToplami(m_db, kod).format(2) : QString());
}

Choices TF_Bankalar::devirParaBirimleri() const
{
    // Read from the database at each call, so the choices follow the currency list as it is then.
    return lookup(m_db, Lookup::Currencies);
}

} // namespace darvo
