/*
 * Builds the personnel card window and connects its five tabs: card, movements, sales, general
 * movements and employee list. The PersonelKart in m_kart is the shared state: its current record
 * feeds the bound fields, the side panel and the employee code passed to listings and slips.
 * Moving that record, by F8 or by a row of the list, is followed by a fresh listing of the
 * movements. Printing goes through yazdir, which fills an unlisted tab before it builds the
 * report. The pages have to exist before durumuGoster runs, since it reads their widgets without
 * checking them.
 */
#include "personnel/forms/TF_Personel.h"
#include "treasury/forms/HesapFormParcalari.h"

#include "accounts/AccountLookups.h"
#include "accounts/forms/CariSayfalari.h"
#include "core/Pickers.h"
#include "personnel/PersonelDokumleri.h"
#include "personnel/PersonelPrimleri.h"
#include "ui/ChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "db/Errors.h"
#include "treasury/Hesap.h"
#include "ui/BelgeAcici.h"
#include "treasury/forms/DevirDialogu.h"
#include "personnel/forms/PersonelSayfalari.h"
#include "treasury/forms/HareketSayfasi.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/report/TF_Yazdir.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo {

using personnel::PersonelKart;

namespace {

// Makes the date boxes of the card alike: day first, as in 05/03/2024 for 5 March, with a
// drop-down calendar.
QDateEdit* tarihKutusu(QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

// Creates the card rules on the given connection and delegates, so that the private constructor
// can pass their ownership on to the base.
TF_Personel::TF_Personel(const QSqlDatabase& db, QWidget* parent)
    : TF_Personel(db, std::make_unique<PersonelKart>(db, sessizPort()), parent)
{
}

// After the base call `kart` has been moved from and is empty; the body reaches the rules through
// m_kart.
TF_Personel::TF_Personel(const QSqlDatabase& db, std::unique_ptr<PersonelKart> kart, QWidget* parent)
    : HesapKartFormu(db, std::move(kart),
                     {"F_Personel", "Personel Tanim", "  Personel İşlemleri", "Personel ",
                      treasury::HesapTuru::Personel},
                     parent)
{
    // The order of the addTab calls is relied on elsewhere: index 1 must stay the movements tab
    // for the tab handler, the list's row selection and F8, and index 0 must stay the card, the
    // one tab durumuGoster leaves visible during entry.
    Sayfalar->addTab(kartSayfasi(), QStringLiteral("&1 Personel Kartı"));
    Hareketler = new HareketSayfasi(treasury::HesapTuru::Personel, db, this);
    auto* odeme = new QPushButton(QStringLiteral("Ödeme Fişi "), Hareketler);
    auto* tahakkuk = new QPushButton(QStringLiteral("Maaş Tahakuk"), Hareketler);
    auto* devir2 = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), Hareketler);
    // Personnel reports: the statement of the movements listed.
    BtnHYazdir = new QPushButton(QStringLiteral("&Yazdır - (F9)"), Hareketler);
    Hareketler->dugmeler()->addWidget(BtnHYazdir);
    Hareketler->dugmeler()->addWidget(devir2);
    Hareketler->dugmeler()->addWidget(tahakkuk);
    Hareketler->dugmeler()->addWidget(odeme);
    Hareketler->dugmeler()->addStretch(1);
    Sayfalar->addTab(Hareketler, QStringLiteral("&2 Personel Hareketleri"));
    Satislar = new PersonelSatisSayfasi(db, this);
    Sayfalar->addTab(Satislar, QStringLiteral("&3 Personel Satış Litesi "));
    GenelHareket = new PersonelGenelHareketSayfasi(db, this);
    Sayfalar->addTab(GenelHareket, QStringLiteral("&4 Personel Genel Hareket"));
    Liste = new PersonelListeSayfasi(db, this);
    Sayfalar->addTab(Liste, QStringLiteral("&5 Personel Listesi"));

    // The rates open after the card they follow; an exception from open() skips ac() as well.
    runAction([this] {
        m_kart->open();
        m_primler->ac();
    });
    // The bindings were made in kartSayfasi, before any record was open, so the fields are brought
    // up to date here.
    fields().refresh();
    // Re-lists the sales only while their tab is on screen. On another tab nothing is queried, and
    // the currentChanged handler below lists them for the current employee on arrival.
    kartiIzle([this] {
        if (Sayfalar->currentWidget() == Satislar)
            Satislar->listele(m_kart->kart().text(QStringLiteral("PERSONELKODU")));
    });
    // Connected after the tabs were added, so the currentChanged that Qt sends for the first
    // addTab does not query anything. Selecting the employee list at the end of the constructor
    // does come through here and fills it. The general movements tab has no branch: yazdir lists
    // it if it is still inactive when printed.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        durumuGoster();
        if (i == 1)
            runAction([this] { hareketleriListele(); });
        else if (Sayfalar->widget(i) == Satislar)
            runAction([this] { Satislar->listele(m_kart->kart().text(QStringLiteral("PERSONELKODU"))); });
        else if (Sayfalar->widget(i) == Liste)
            runAction([this] { Liste->listele(); });
    });
    // A row of the list moves the card to the employee and shows the movements.
    connect(Liste, &PersonelListeSayfasi::personelSecildi, this, [this](const QString& kod) {
        // An empty code, or one that locate does not find, leaves the tab as it is, so the
        // movements of a different employee are not brought up by mistake.
        runAction([&] {
            if (!kod.isEmpty() && m_kart->kart().locate(QStringLiteral("PERSONELKODU"), kod)) {
                Sayfalar->setCurrentIndex(1);
                hareketleriListele();
            }
        });
    });
    connect(devir2, &QPushButton::clicked, this, [this] { devirDegistir(); });
    // Personnel reports: each tab prints what it lists.
    connect(BtnHYazdir, &QPushButton::clicked, this, [this] { yazdir([this] { return ekstre(); }); });
    connect(Satislar->BtnYazdir, &QPushButton::clicked, this, [this] { yazdir([this] { return satisListesi(); }); });
    connect(GenelHareket->BtnYazdir, &QPushButton::clicked, this,
            [this] { yazdir([this] { return genelHareketListesi(); }); });
    connect(Liste->BtnListeYazdir, &QPushButton::clicked, this, [this] { yazdir([this] { return personelListesi(); }); });
    connect(Liste->BtnDurumYazdir, &QPushButton::clicked, this, [this] { yazdir([this] { return durumListesi(); }); });
    // The sales tab analyses the sales and premiums of its employee.
    BtnPrimAnaliz = Satislar->BtnPrimAnaliz;
    connect(BtnPrimAnaliz, &QPushButton::clicked, this, [this] {
        // formOpenerOf can return an empty opener, in which case the click does nothing. The
        // employee code is read at the click, not when the connection is made, so it follows the
        // card.
        if (const FormOpener ac = formOpenerOf(QStringLiteral("TF_Personel_Kriter")))
            ac(MenuCall{.formClass = QStringLiteral("TF_Personel_Kriter"), .number = 2,
                        .key = m_kart->kart().text(QStringLiteral("PERSONELKODU")), .paramName = QStringLiteral("RaporTipi"),
                        .caption = QStringLiteral("Personel Satış Analiz"), .modal = true});
    });
    // The slips start for the employee on screen.
    connect(odeme, &QPushButton::clicked, this, [this] {
        kayitliFormuAc(QStringLiteral("TF_Personel_Giris_Fisi"), QStringLiteral("Personel Ödeme Fişi"), {}, true,
                       m_kart->kart().text(QStringLiteral("PERSONELKODU")));
    });
    connect(tahakkuk, &QPushButton::clicked, this, [this] {
        kayitliFormuAc(QStringLiteral("TF_Maas_Tahakkuk"), QStringLiteral("Maaş Tahakkuk Fişi"), {}, true,
                       m_kart->kart().text(QStringLiteral("PERSONELKODU")));
    });
    // From the list the slips start empty.
    connect(Liste->BtnTahakkuk, &QPushButton::clicked, this, [] {
        kayitliFormuAc(QStringLiteral("TF_Maas_Tahakkuk"), QStringLiteral("Maaş Tahakkuk Fişi"), {}, true);
    });
    connect(Liste->BtnOdeme, &QPushButton::clicked, this, [] {
        kayitliFormuAc(QStringLiteral("TF_Personel_Giris_Fisi"), QStringLiteral("Personel Ödeme Fişi"), {}, true);
    });
    connect(Hareketler, &HareketSayfasi::belgeIstendi, this, [this](int row) {
        // A row for which belgeFormu names no form opens nothing. Otherwise the form and the
        // document number both come from the same row.
        const QString form = Hareketler->belgeFormu(row);
        if (!form.isEmpty())
            kayitliFormuAc(form, form, Hareketler->belgeNo(row));
    });
    // The window opens on the employee list.
    Sayfalar->setCurrentWidget(Liste);
    durumuGoster();
}

TF_Personel::~TF_Personel() = default;

// Handles plain F8 and leaves other keys, and F8 with a modifier, to the base.
bool TF_Personel::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F8 || modifiers != Qt::NoModifier)
        return HesapKartFormu::formKey(key, modifiers);
    // The tab is switched before the picker opens, so currentChanged has already listed the old
    // employee. Once locate has moved the card no tab change follows, hence the explicit listing.
    // If the picker is cancelled, the movements tab stays in front with the employee it had.
    Sayfalar->setCurrentIndex(1);
    const auto secim = Pickers::pick<PersonnelPicker>();
    if (secim && !secim->personelKodu.isEmpty()
        && m_kart->kart().locate(QStringLiteral("PERSONELKODU"), secim->personelKodu))
        hareketleriListele();
    // The key counts as handled even when nobody was chosen.
    return true;
}

// Plain F9 clicks the print button of the tab shown, so key and mouse share one path and a
// disabled button also stops the key. On the employee list it takes the status list; the plain
// employee list is printed by its own button only. The card tab has no print-out here and falls
// through to the base.
bool TF_Personel::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F9 || modifiers != Qt::NoModifier)
        return HesapKartFormu::formKeyBeforeBar(key, modifiers);
    QWidget* sayfa = Sayfalar->currentWidget();
    if (sayfa == Hareketler)
        BtnHYazdir->click();
    else if (sayfa == Satislar)
        Satislar->BtnYazdir->click();
    else if (sayfa == GenelHareket)
        GenelHareket->BtnYazdir->click();
    else if (sayfa == Liste)
        Liste->BtnDurumYazdir->click();
    else
        return HesapKartFormu::formKeyBeforeBar(key, modifiers);
    return true;
}

// Takes a function instead of a finished report because the report must be built after the listing
// below: satisListesi, for instance, reads the dataset that listele fills.
void TF_Personel::yazdir(const std::function<report::Report()>& dokum)
{
    runAction([&] {
        // How a tab shows that it was never listed differs: the movements tab has an empty kod(),
        // the other three an inactive dataset. A tab already listed is not queried again here.
        QWidget* sayfa = Sayfalar->currentWidget();
        if (sayfa == Hareketler && Hareketler->kod().isEmpty())
            hareketleriListele();
        else if (sayfa == Satislar && !Satislar->satislar().isActive())
            Satislar->listele(m_kart->kart().text(QStringLiteral("PERSONELKODU")));
        else if (sayfa == GenelHareket && !GenelHareket->hareketler().isActive())
            GenelHareket->listele();
        else if (sayfa == Liste && !Liste->liste().isActive())
            Liste->listele();
        // The report is built inside runAction too, so a failure while building it is handled like
        // a failure while listing, and no preview opens.
        report::Yazdir(dokum(), this);
    });
}

// Reads the rows into a dataset of its own, which leaves the grid's rows and position alone. The
// code and filter come from the tab and not from the card, so the heading matches the rows listed.
// Where the tab has no Sayi label, the count is passed as an empty string.
report::Report TF_Personel::ekstre() const
{
    // Every row the tab lists, not only the window the grid holds.
    Dataset hepsi(m_db);
    Hareketler->hepsiniOku(hepsi);
    return personnel::personelHareketListesi(
        report::FirmaBasligi::oku(m_db),
        personnel::kartEkstresi(m_db, Hareketler->kod(), hepsi, Hareketler->filtre(),
                                Hareketler->Sayi ? Hareketler->Sayi->text() : QString()));
}

// Unlike the other print-outs this one uses the tab's own dataset, so the sales must have been
// listed first; yazdir sees to that when the call comes through it.
report::Report TF_Personel::satisListesi() const
{
    return personnel::personelSatisListesi(m_db, Satislar->kod(), Satislar->satislar());
}

// The filter is read once and used for both the rows and the total, so the two cover the same
// selection.
report::Report TF_Personel::genelHareketListesi() const
{
    const auto f = GenelHareket->filtre();
    Dataset hepsi(m_db);
    personnel::PersonelListeleri::genelHareketleriListele(hepsi, f, 0);
    return personnel::personelGenelHareketListesi(report::FirmaBasligi::oku(m_db), report::TableSource::fromDataset(hepsi),
                                                  personnel::PersonelListeleri::genelHareketToplami(m_db, f));
}

// Runs the tab's filter again into a separate dataset. durumListesi reads the same rows and
// differs only in the layout they are given to.
report::Report TF_Personel::personelListesi() const
{
    Dataset hepsi(m_db);
    personnel::PersonelListeleri::listele(hepsi, Liste->filtre(), 0);
    return personnel::personelListesi(report::FirmaBasligi::oku(m_db), report::TableSource::fromDataset(hepsi));
}

report::Report TF_Personel::durumListesi() const
{
    Dataset hepsi(m_db);
    personnel::PersonelListeleri::listele(hepsi, Liste->filtre(), 0);
    return personnel::personelDurumListesi(report::FirmaBasligi::oku(m_db), report::TableSource::fromDataset(hepsi));
}

// The order matters: kartAlanlari creates the total labels that kartYanPaneli places, and
// kartBagla needs the fields of the first and the buttons of the second. The stretch factors share
// the width 3 to 1.
QWidget* TF_Personel::kartSayfasi()
{
    auto* sayfa = new QWidget(this);
    auto* yatay = new QHBoxLayout(sayfa);
    yatay->addLayout(kartAlanlari(sayfa), 3);
    yatay->addLayout(kartYanPaneli(sayfa), 1);
    kartBagla();
    return sayfa;
}

// Creates the input widgets first and places them afterwards from one table, so that a field's
// position depends only on its row there. The three total labels are made here but laid out by
// kartYanPaneli.
QGridLayout* TF_Personel::kartAlanlari(QWidget* sayfa)
{
    auto* g = new QGridLayout;
    PERSONELKODU = new QLineEdit(sayfa);
    PERSONELKODU->setMaxLength(20);
    AD = new QLineEdit(sayfa);
    AD->setMaxLength(40);
    SOYAD = new QLineEdit(sayfa);
    SOYAD->setMaxLength(40);
    EVTEL = new QLineEdit(sayfa);
    // Each 9 takes one digit and the part after the semicolon is the blank shown: typing
    // 5321234567 gives (532)123-45-67. QLineEdit::text() returns the brackets and dashes along
    // with the digits.
    EVTEL->setInputMask(QStringLiteral("(999)999-99-99;_"));
    MOBIL = new QLineEdit(sayfa);
    MOBIL->setInputMask(QStringLiteral("(999)999-99-99;_"));
    GOREVI = new QLineEdit(sayfa);
    GOREVI->setMaxLength(15);
    DOGUMTARIHI = tarihKutusu(sayfa);
    CINSIYET = new QComboBox(sayfa);
    // The number is the key and the text is what the user sees, so 0 shows as "Bay" and 1 as
    // "Bayan".
    fillLookup(CINSIYET, {{0, QStringLiteral("Bay")}, {1, QStringLiteral("Bayan")}});
    EVADRES1 = new QLineEdit(sayfa);
    EVADRES2 = new QLineEdit(sayfa);
    E_POSTA = new QLineEdit(sayfa);
    SSKNO = new QLineEdit(sayfa);
    KIMLIKNO = new QLineEdit(sayfa);
    IS_BAS_TARIHI = tarihKutusu(sayfa);
    IS_AYRILMA_TARIHI = tarihKutusu(sayfa);
    EVIL = new QComboBox(sayfa);
    EVIL->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    runAction([this] { fillLookup(EVIL, lookup(m_db, Lookup::Provinces)); });
    EVILCE = new QComboBox(sayfa);
    EVILCE->setEditable(true);
    EVILCE->setInsertPolicy(QComboBox::NoInsert);
    EVILCE->lineEdit()->setMaxLength(20);
    // The districts follow the province shown or chosen; the name typed or
    // shown stays.
    connect(EVIL, &QComboBox::currentIndexChanged, this, [this] {
        // The provinces were loaded before this connection, so filling EVIL did not start a
        // district query for it.
        runAction([this] {
            const QVariant il = EVIL->currentData();
            // Clearing and refilling would otherwise make EVILCE signal changes the user did not
            // make.
            const QSignalBlocker sessiz(EVILCE);
            // Has to be read before clear(), which empties the edit line too.
            const QString ilce = EVILCE->currentText();
            EVILCE->clear();
            // With no province selected -1 is passed in place of an invalid value.
            for (const auto& k : lookup(m_db, Lookup::Districts, {il.isValid() ? il : QVariant(-1)}))
                EVILCE->addItem(k.second);
            // findText gives -1 for a name outside the new list, and selecting -1 blanks the edit
            // line; setEditText then puts the name back. A typed district therefore survives a
            // change of province.
            EVILCE->setCurrentIndex(EVILCE->findText(ilce));
            EVILCE->setEditText(ilce);
        });
    });
    EVPOSTAKODU = new QLineEdit(sayfa);
    EVPOSTAKODU->setMaxLength(5);
    // A special code is chosen from its list or typed.
    auto ozelKod = [&](const QString& tablo) {
        // The combo shows k.second and keeps k.first as the item's data; NoInsert stops a typed
        // code from being added to the list.
        auto* c = new QComboBox(sayfa);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(10);
        runAction([&] {
            for (const auto& k : specialCodeChoices(m_db, tablo))
                c->addItem(k.second, k.first);
        });
        // Qt makes the first item added to an empty combo current, so without this a card could
        // start with a code nobody chose.
        c->setCurrentIndex(-1);
        return c;
    };
    KOD1 = ozelKod(QStringLiteral("PERSONEL_KOD1"));
    KOD2 = ozelKod(QStringLiteral("PERSONEL_KOD2"));
    MAASGUNU = new QLineEdit(sayfa);
    MAAS = new QLineEdit(sayfa);
    SATIS_KOTASI = new QLineEdit(sayfa);
    for (QLineEdit* e : {MAASGUNU, MAAS, SATIS_KOTASI})
        e->setAlignment(Qt::AlignRight);
    AKTIF = new QComboBox(sayfa);
    fillLookup(AKTIF, {{1, QStringLiteral("Aktif")}, {0, QStringLiteral("Pasif")}});
    ISTIHBARAT = new QPlainTextEdit(sayfa);
    // Tab goes on to the next field: a note is one paragraph of remarks.
    ISTIHBARAT->setTabChangesFocus(true);
    ToplamBorc = tutarEtiketi(sayfa);
    ToplamAlacak = tutarEtiketi(sayfa);
    Bakiye = tutarEtiketi(sayfa);

    // The order here is the order on screen. The empty caption makes EVADRES2 read as the second
    // line of the address.
    const std::pair<const char*, QWidget*> satirlar[] = {
        {"Personel Kodu :", PERSONELKODU}, {"Ad :", AD}, {"Soyad :", SOYAD}, {"Ev Telefon :", EVTEL},
        {"Cep Telefon :", MOBIL}, {"Görevi :", GOREVI}, {"Doğum Tarih :", DOGUMTARIHI}, {"Cinsiyet", CINSIYET},
        {"Ev Adres :", EVADRES1}, {"", EVADRES2}, {"İl :", EVIL}, {"İlçe :", EVILCE},
        {"Posta Kodu :", EVPOSTAKODU}, {"E-Posta :", E_POSTA}, {"Özel Kod 1 :", KOD1}, {"Özel Kod 2 :", KOD2},
        {"SSK No :", SSKNO}, {"TC Kimlik No :", KIMLIKNO}, {"İşe Başlam Tarihi :", IS_BAS_TARIHI},
        {"İşe AyrılmaTarihi :", IS_AYRILMA_TARIHI}, {"Maaş Günü :", MAASGUNU},
        {"Maaş Tutarı :", MAAS}, {"Satış Kotası :", SATIS_KOTASI}, {" Personel Durum ", AKTIF},
    };
    // Two columns of fields, the person's beside the employment's, so that
    // the card fits a 768-pixel screen without scrolling.
    constexpr int kSolda = 13;
    // Rows 0 to 12 go to columns 0 and 1, the rest to columns 2 and 3 from the top again: "Posta
    // Kodu" with r = 12 is the last on the left, and "E-Posta" with r = 13 lands in row 0 on the
    // right.
    int r = 0;
    for (const auto& [baslik, w] : satirlar) {
        const int sutun = r < kSolda ? 0 : 2;
        const int satir = r < kSolda ? r : r - kSolda;
        g->addWidget(new QLabel(QString::fromUtf8(baslik), sayfa), satir, sutun);
        g->addWidget(w, satir, sutun + 1);
        ++r;
    }
    // The note takes what is left under the right column: 24 fields less 13 give row 11, and the
    // span is 13 - 11 = 2 rows. Added fields shrink it, and at 26 the span would reach zero, so
    // kSolda has to grow with the table.
    const int istihbarat = int(std::size(satirlar)) - kSolda;
    IstihbaratBasligi = new QLabel(QStringLiteral("İstihbarat :"), sayfa);
    g->addWidget(IstihbaratBasligi, istihbarat, 2, Qt::AlignTop);
    g->addWidget(ISTIHBARAT, istihbarat, 3, kSolda - istihbarat, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

// Requires kartAlanlari to have run, because the total labels placed here are created there.
QVBoxLayout* TF_Personel::kartYanPaneli(QWidget* sayfa)
{
    auto* sag = new QVBoxLayout;
    Resim = new QLabel(sayfa);
    Resim->setFixedSize(160, 180);
    Resim->setFrameShape(QFrame::StyledPanel);
    Resim->setAlignment(Qt::AlignCenter);
    sag->addWidget(Resim, 0, Qt::AlignHCenter);
    auto* toplamlar = new QGridLayout;
    toplamlar->addWidget(new QLabel(QStringLiteral("Toplam Borç"), sayfa), 0, 0);
    toplamlar->addWidget(ToplamBorc, 0, 1);
    toplamlar->addWidget(new QLabel(QStringLiteral("Toplam Alacak"), sayfa), 1, 0);
    toplamlar->addWidget(ToplamAlacak, 1, 1);
    toplamlar->addWidget(new QLabel(QStringLiteral("Bakiye "), sayfa), 2, 0);
    toplamlar->addWidget(Bakiye, 2, 1);
    sag->addLayout(toplamlar);
    BtnYeni = new QPushButton(QStringLiteral("Yeni Personel Kartı (F2)"), sayfa);
    f2YeniKart = BtnYeni;
    BtnKodUret = new QPushButton(QStringLiteral("&Personel Kod Üret"), sayfa);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), sayfa);
    BtnMaas = new QPushButton(QStringLiteral("Personel Maaş Hesapla "), sayfa);
    BtnResim = new QPushButton(QStringLiteral("Resim Ekle"), sayfa);
    BtnDevir = new QPushButton(QStringLiteral("Devir Bilgilerini Değiştir"), sayfa);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), sayfa);
    // The buttons two to a row, leaving the premium list its room.
    auto* dugmeler = new QGridLayout;
    int d = 0;
    // d / 2 is the row and d % 2 the column: the seven buttons fill four rows, with BtnKapat (d =
    // 6) alone in row 3, column 0.
    for (QPushButton* b : {BtnYeni, BtnKodUret, BtnKaydet, BtnMaas, BtnResim, BtnDevir, BtnKapat}) {
        dugmeler->addWidget(b, d / 2, d % 2);
        ++d;
    }
    sag->addLayout(dugmeler);
    // The premium rates per stock group follow the card.
    m_primler = std::make_unique<personnel::PersonelPrimleri>(m_kart->kart(), m_db, m_port);
    auto* prim = new QGroupBox(QStringLiteral("Stok Gruba Göre Prim Listsi"), sayfa);
    auto* pv = new QVBoxLayout(prim);
    pv->setContentsMargins(2, 2, 2, 2);
    // Built on the rates of m_primler, which must therefore be created first. They are opened
    // later, by ac() in the constructor.
    PrimListesi = new CariAltListeSayfasi(m_primler->oranlar(), {{QStringLiteral("STOKGRUBU"), QStringLiteral("Stok Grubu ")},
                                                                {QStringLiteral("PIRIM_ORANI"), QStringLiteral("Prim Oranı")}},
                                          {}, prim);
    PrimListesi->Model->setDecimalRange(QStringLiteral("PIRIM_ORANI"), 0, 2);
    // The stock groups are looked up before ChoiceCells is constructed, so if the query throws,
    // the column simply gets no choice list.
    runAction([this] {
        new ChoiceCells(PrimListesi->Izgara, PrimListesi->Model, QStringLiteral("STOKGRUBU"),
                        lookup(m_db, Lookup::StockGroups));
    });
    PrimListesi->Izgara->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pv->addWidget(PrimListesi);
    sag->addWidget(prim, 1);
    return sag;
}

// Ties the widgets to card fields by column name. It runs once, after both halves of the page
// exist; a field added to the card needs its binding here as well as its row in kartAlanlari.
void TF_Personel::kartBagla()
{
    FieldBinder& f = fields();
    const std::pair<QLineEdit*, const char*> baglar[] = {
        {PERSONELKODU, "PERSONELKODU"}, {AD, "AD"}, {SOYAD, "SOYAD"}, {EVTEL, "EVTEL"}, {MOBIL, "MOBIL"},
        {GOREVI, "GOREVI"}, {EVADRES1, "EVADRES1"}, {EVADRES2, "EVADRES2"}, {E_POSTA, "E_POSTA"},
        {SSKNO, "SSKNO"}, {KIMLIKNO, "KIMLIKNO"}, {MAASGUNU, "MAASGUNU"}, {MAAS, "MAAS"},
        {SATIS_KOTASI, "SATIS_KOTASI"}, {EVPOSTAKODU, "EVPOSTAKODU"}};
    for (const auto& [e, alan] : baglar)
        f.bind(e, QLatin1String(alan));
    f.bind(DOGUMTARIHI, QStringLiteral("DOGUMTARIHI"));
    f.bind(IS_BAS_TARIHI, QStringLiteral("IS_BAS_TARIHI"));
    f.bind(IS_AYRILMA_TARIHI, QStringLiteral("IS_AYRILMA_TARIHI"));
    f.bind(EVIL, QStringLiteral("EVIL"));
    f.bind(EVILCE, QStringLiteral("EVILCE"));
    f.bind(KOD1, QStringLiteral("KOD1"));
    f.bind(KOD2, QStringLiteral("KOD2"));
    f.bind(CINSIYET, QStringLiteral("CINSIYET"));
    f.bind(AKTIF, QStringLiteral("AKTIF"));
    f.bind(ISTIHBARAT, QStringLiteral("ISTIHBARAT"));

    // The common card buttons are wired by the base; the salary and picture buttons belong to this
    // form and are connected below.
    kartDugmeleri(BtnYeni, BtnKodUret, BtnKaydet, BtnKapat, BtnDevir, PERSONELKODU);
    connect(BtnMaas, &QPushButton::clicked, this, [this] { runAction([this] { m_kart->maasHesapla(); }); });
    connect(BtnResim, &QPushButton::clicked, this, [this] { resimEkle(); });
}

// Brings buttons, tabs, totals and photograph into line with the card's state. Saving is possible
// only during an edit and starting a new card only outside one, while a code can be generated only
// for a card being inserted.
void TF_Personel::durumuGoster()
{
    Dataset& k = m_kart->kart();
    const bool yeni = k.state() == Dataset::State::Insert;
    BtnKaydet->setEnabled(k.isEditing());
    BtnYeni->setEnabled(!k.isEditing());
    BtnKodUret->setEnabled(yeni);
    // While a card is entered only the card tab is shown, without its notes.
    for (int i = 1; i < Sayfalar->count(); ++i)
        Sayfalar->setTabVisible(i, !yeni);
    ISTIHBARAT->setVisible(!yeni);
    IstihbaratBasligi->setVisible(!yeni);
    // Without an open, non-empty dataset the totals and the picture are blanked, so nothing of the
    // previous employee stays on screen.
    const bool kayit = k.isActive() && !k.isEmpty();
    ToplamBorc->setText(kayit ? k.decimal(QStringLiteral("TOPLAMBORC")).format(2) : QString());
    ToplamAlacak->setText(kayit ? k.decimal(QStringLiteral("TOPLAMALACAK")).format(2) : QString());
    Bakiye->setText(kayit ? treasury::bakiyeGoster(k.decimal(QStringLiteral("BAKIYE"))) : QString());
    QPixmap foto;
    // Missing or undecodable image data leaves foto null, and the label is then cleared. Otherwise
    // the picture is fitted into the 160 x 180 label with its proportions kept: 800 x 600 becomes
    // 160 x 120.
    if (kayit)
        foto.loadFromData(k.value(QStringLiteral("RESIM")).toByteArray());
    Resim->setPixmap(foto.isNull() ? QPixmap() : foto.scaled(Resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Cancelling the file dialog gives an empty name, which is taken as an offer to remove the present
// picture, after a question. The closing durumuGoster redraws the label from the record; it is
// skipped if loading or removing throws.
void TF_Personel::resimEkle()
{
    runAction([this] {
        const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), QString(),
                                                           QStringLiteral("Resimler (*.bmp *.png *.jpg *.jpeg *.gif)"));
        if (dosya.isEmpty()) {
            if (evetHayir(QStringLiteral("Resimi Boşatmak İstermisiniz?")))
                m_kart->resimSil();
        } else {
            m_kart->resimYukle(dosya);
        }
        durumuGoster();
    });
}

} // namespace darvo
