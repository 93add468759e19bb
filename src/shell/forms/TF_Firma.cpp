/*
 * Shows and edits the single FIRMA row in three columns of boxes tied to it through fields().
 * build() sets up the dataset and its rules, makes the boxes and buttons, attaches the password
 * handling and only then opens the row. Kaydet posts and İptal cancels; both then call
 * SirketYenile. The internet password takes a path of its own: its box is not bound, typing in it
 * merely puts the row into editing, and after a post the text goes to the secret store.
 */
#include "shell/forms/TF_Firma.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/FirmaTanim.h"
#include "core/SecretStore.h"
#include "core/Settings.h"
#include "shell/ShellLookups.h"
#include "ui/MessageBoxes.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The phone mask of the firm's numbers; the brackets and dashes are stored.
const QString kTelefonMaskesi = QStringLiteral("(999)999-99-99;_");

// A lookup list's rows as combo items: the stored value as data. A list the
// firm has not filled yet offers the fixed rows instead; a failing query is
// reported, not passed over.
void fillFromTable(QComboBox* combo, const Choices& rows, const QList<QPair<int, QString>>& fallback)
{
    fillLookup(combo, rows);
    // The count is read after the first fill, so a table with even one row keeps the fixed rows
    // out. With Evet and Hayır as the fallback, an empty table gives two items with the data 1 and
    // 0; an empty fallback leaves the box empty.
    if (combo->count() == 0) {
        QList<QPair<QVariant, QString>> items;
        for (const auto& [value, text] : fallback)
            items.append({value, text});
        fillLookup(combo, items);
    }
}

} // namespace

TF_Firma::TF_Firma(QWidget* parent) : TF_Firma(Connection::main(), parent) {}

TF_Firma::TF_Firma(const QSqlDatabase& db, QWidget* parent) : KartForm(parent)
{
    build(db);
}

// The order matters: the three group methods and dugmeler() make the widgets that the later lines
// lay out, connect, clear and enable, so none of those lines can move above them.
void TF_Firma::build(const QSqlDatabase& db)
{
    setObjectName(QStringLiteral("F_Firma"));
    setWindowTitle(QStringLiteral("Firma Tanımları"));
    ds().setDatabase(db);
    ds().setTable(QStringLiteral("FIRMA"));
    setRightsCode(rightsCodeOf());
    nav()->setDataSourceCaption(QStringLiteral("Firma"));
    // One row: nothing to move to, add, remove, find or print.
    for (auto b : {TDBLabel::Onceki, TDBLabel::Sonraki, TDBLabel::Ekle, TDBLabel::Sil, TDBLabel::Bul,
                   TDBLabel::Yazdir})
        nav()->setButtonVisible(b, false);

    FirmaKurallari kurallar;
    // The year is looked up when the rules ask for it, not here, so a CalismaYili set after the
    // window was made still counts.
    kurallar.calismaYili = [] { return CalismaYili ? CalismaYili() : Settings().activeYear(); };
    kurallar.bagla(ds());
    ds().afterPost += [](Dataset& d) { d.refresh(); };

    QGroupBox* firma = firmaBilgileri(db);
    QGroupBox* iletisim = iletisimBilgileri();
    QGroupBox* ayarlar = genelAyarlar(db);
    dugmeler();

    // Three columns side by side: the firm, how to reach it, its settings;
    // stacked, they would not fit the height of a 768-pixel screen.
    auto* columns = new QHBoxLayout;
    // The stretch under each box takes the spare height, so a short column stays at the top
    // instead of spreading its rows; the factor 1 shares the width equally.
    for (QGroupBox* box : {firma, iletisim, ayarlar}) {
        auto* column = new QVBoxLayout;
        column->addWidget(box);
        column->addStretch(1);
        columns->addLayout(column, 1);
    }
    auto* outer = new QVBoxLayout(body());
    outer->addLayout(columns, 1);
    // Below the fields, which scroll on a small screen; the buttons stay.
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        buttonRow()->addWidget(b);

    connect(&ds(), &Dataset::stateChanged, this, [this] { DsFirmaStateChange(); });
    // A password an earlier version kept in the row moves to the store.
    try {
        // This runs before ds().open(), so the form reads the row after the move has been tried. A
        // failure is only logged, and the window opens all the same.
        const WebSifresiTasimasi t = webSifresiniDepoyaTasi(db, SecretStore::current());
        if (!t.sifre.isEmpty() && !t.depoda)
            qWarning("The internet backup password left the firm row but was not stored: %s", qPrintable(t.hata));
    } catch (const std::exception& e) {
        qWarning("The internet backup password was not moved: %s", e.what());
    }
    ds().afterPost += [this](Dataset& d) { webSifresiniSakla(d); };
    // The box is not bound to the row, so cancelling the row would leave a half-typed password
    // standing, and the next save would store it.
    ds().afterCancel += [this](Dataset&) { WebSifre->clear(); };
    ds().open();
    DsFirmaStateChange();
}

QLineEdit* TF_Firma::satir(const QString& alan, int uzunluk)
{
    auto* e = new QLineEdit(body());
    e->setObjectName(alan);
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    fields().bind(e, alan);
    return e;
}

void TF_Firma::satirlar(QFormLayout* form, std::initializer_list<MetinAlani> alanlar)
{
    for (const MetinAlani& a : alanlar) {
        // A phone entry such as TEL comes with length 0, because its mask already fixes how many
        // characters fit. Column names are plain ASCII while captions hold Turkish letters, hence
        // the two conversions.
        QLineEdit* e = satir(QString::fromLatin1(a.alan), a.uzunluk);
        if (a.telefon)
            e->setInputMask(kTelefonMaskesi);
        form->addRow(QString::fromUtf8(a.baslik), e);
    }
}

QComboBox* TF_Firma::secim(const QString& alan, const Choices& satirlar, const QList<QPair<int, QString>>& yedek)
{
    auto* c = new QComboBox(body());
    c->setObjectName(alan);
    fillFromTable(c, satirlar, yedek);
    fields().bind(c, alan);
    return c;
}

QCheckBox* TF_Firma::isaret(const QString& alan, const QString& baslik)
{
    auto* c = new QCheckBox(baslik, body());
    c->setObjectName(alan);
    fields().bind(c, alan);
    return c;
}

QGroupBox* TF_Firma::firmaBilgileri(const QSqlDatabase& db)
{
    auto* kutu = new QGroupBox(QStringLiteral("Firma Bilgileri"), body());
    auto* f = new QFormLayout(kutu);
    satirlar(f, {{"Firma Adı :", "FIRMAADI", 99},
                 {"Kısa Adı :", "KISAADI", 50},
                 {"Adres :", "ADRESI1", 40},
                 {"", "ADRESI2", 40},
                 {"Şehir :", "SEHIR", 25},
                 {"Posta Kodu :", "POSTAKODU", 10},
                 {"Vergi Dairesi :", "VERGIDAIRESI", 15},
                 {"Vergi No :", "VERGINO", 13}});
    // satirlar() returns nothing, so the box is fetched back by its column; this works only after
    // the call above has bound FIRMAADI.
    FirmaAdi = qobject_cast<QLineEdit*>(fields().controlOf(QStringLiteral("FIRMAADI")));
    // No fixed rows stand behind this list: while the table is empty, there is nothing to choose.
    MukellefTipi = secim(QStringLiteral("MUKELLEF_TIPI"), lookup(db, Lookup::TaxpayerKinds), {});
    f->addRow(QStringLiteral("Mükellef Tipi :"), MukellefTipi);
    satirlar(f, {{"Mersis No :", "MERSIS_NO", 50},
                 {"Ticaret Sicil No :", "TICARET_SICIL_NO", 50},
                 {"Tanımlayıcı No :", "TANIMLAYICI_NO", 50},
                 {"SSK Kurum Kodu :", "SSK_KURUM_KODU", 20},
                 {"SSK Kurum Adı :", "SSK_KURUM_ADI", 120},
                 {"IBAN :", "IBAN", 50}});
    return kutu;
}

QGroupBox* TF_Firma::iletisimBilgileri()
{
    auto* kutu = new QGroupBox(QStringLiteral("İletişim"), body());
    auto* f = new QFormLayout(kutu);
    satirlar(f, {{"Telefon 1 :", "TEL", 0, true},
                 {"Telefon 2 :", "TEL2", 0, true},
                 {"Telefon 3 :", "TEL3", 0, true},
                 {"Fax 1 :", "FAX", 0, true},
                 {"Fax 2 :", "FAX2", 0, true},
                 {"E-Mail :", "E_MAIL", 50},
                 {"Web Sitesi :", "WEB_SITE", 50},
                 {"Yönetici Tel :", "YONETICI_TEL", 250}});
    KurumKodu = satir(QStringLiteral("KURUMKODU"), 0);
    // Neither typing nor Tab reaches this box. webSifresiniSakla() reads the same column for the
    // name under which the password is stored.
    KurumKodu->setReadOnly(true);
    KurumKodu->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Kurum Kodu :"), KurumKodu);
    // The internet backup's password is never shown, and never goes into
    // the row: saving puts what was typed into the system's secret store
    // under the institution code (an empty line keeps the one stored).
    WebSifre = new QLineEdit(body());
    WebSifre->setObjectName(QStringLiteral("WEB_SIFRE"));
    WebSifre->setMaxLength(10);
    WebSifre->setPlaceholderText(QStringLiteral("değiştirmek için yazın"));
    // Typing here has to start the edit itself; otherwise Kaydet would stay disabled and a new
    // password alone could not be saved. textEdited fires for the user's typing only, so the
    // clear() calls elsewhere do not start an edit.
    connect(WebSifre, &QLineEdit::textEdited, this, [this] {
        if (ds().isActive() && !ds().isEditing())
            runAction([this] { ds().edit(); });
    });
    WebSifre->setEchoMode(QLineEdit::Password);
    WebSifre->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    f->addRow(QStringLiteral("Web Şifre :"), WebSifre);
    return kutu;
}

QGroupBox* TF_Firma::genelAyarlar(const QSqlDatabase& db)
{
    const QList<QPair<int, QString>> evetHayir{{1, QStringLiteral("Evet")}, {0, QStringLiteral("Hayır")}};
    const QList<QPair<int, QString>> aramaTipleri{{0, QStringLiteral("İle Başlayan")}, {1, QStringLiteral("İçeren")}};
    auto* kutu = new QGroupBox(QStringLiteral("Genel Ayarlar"), body());
    auto* f = new QFormLayout(kutu);
    satirlar(f, {{"Çalışma Yılı :", "CARIYIL", 4},
                 {"Para Birimi :", "PBIRIMI", 5},
                 {"Cari Kod Uzunluğu :", "CARIKODUZUNLUK", 2},
                 {"Stok Kod Uzunluğu :", "STOKKODUZUNLUK", 2},
                 {"Cari Grup Kodu :", "CARIGRUPKODU", 10},
                 {"Stok Listeleme Adedi :", "STOK_LISTE_ADET", 6},
                 {"Cirolu Senet Düşüm Günü :", "CIROLU_SENET_DUSUM_GUN", 4},
                 {"Cirolu Çek Düşüm Günü :", "CIROLU_CEK_DUSUM_GUN", 4}});
    EksiyeDusmesin = secim(QStringLiteral("EKSIYE_DUSMESIN"), lookup(db, Lookup::YesNoYesFirst), evetHayir);
    f->addRow(QStringLiteral("Stok Eksiye Düşebilsin :"), EksiyeDusmesin);
    satirlar(f, {{"Satışta Zorunlu Miktar:", "ZORUNLUMIKTAR", 15}});
    KrediAsimi = secim(QStringLiteral("KREDI_ASIMINA_IZIN_VER"), lookup(db, Lookup::YesNoYesFirst), evetHayir);
    f->addRow(QStringLiteral("Cari Risk Aşımına İzin Ver  :"), KrediAsimi);
    // The search kinds are the program's own, not a table's.
    const auto aramaTipi = [this, &aramaTipleri](const QString& alan) {
        // Filled straight from the fixed list, without a query: 0 is "İle Başlayan", 1 is
        // "İçeren". The list is captured by reference, which holds because the lambda is called
        // only inside this method.
        auto* c = new QComboBox(body());
        c->setObjectName(alan);
        for (const auto& [value, text] : aramaTipleri)
            c->addItem(text, value);
        fields().bind(c, alan);
        return c;
    };
    CariAramaTipi = aramaTipi(QStringLiteral("CARI_ARAMA_TIPI"));
    StokAramaTipi = aramaTipi(QStringLiteral("STOK_ARAMA_TIPI"));
    f->addRow(QStringLiteral("Cari Arama Tipi :"), CariAramaTipi);
    f->addRow(QStringLiteral("Stok Arama Tipi :"), StokAramaTipi);
    auto* vadeFarki = new QHBoxLayout;
    // satir() binds VADEFARKI to the box alone; the percent sign is a label beside it and does not
    // become part of the value.
    vadeFarki->addWidget(satir(QStringLiteral("VADEFARKI"), 10));
    vadeFarki->addWidget(new QLabel(QStringLiteral("%"), body()));
    f->addRow(QStringLiteral("Genel Vade Farkı (Aylık) :"), vadeFarki);
    satirlar(f, {{"Devreden KDV Tutarı :", "DEVREDEN_KDV", 20}});
    DovizleIslem = isaret(QStringLiteral("DOVIZLEISLEM"), QStringLiteral("Dövizli İşlemler Uygula "));
    f->addRow(DovizleIslem);
    f->addRow(isaret(QStringLiteral("STOK_ACIKLAMA"), QStringLiteral("Stok Fişi ve Fatura da Hareket Açıklama Göster")));
    f->addRow(isaret(QStringLiteral("FIFO_OTOMATIK_CALIS"), QStringLiteral("Fifo Otomatik Hesapla")));
    return kutu;
}

void TF_Firma::dugmeler()
{
    const auto dugme = [this](const QString& baslik, const QString& ad) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(ad);
        // Without a focus policy a click leaves the keyboard focus in the field being edited, and
        // Tab passes the buttons by.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton1 = dugme(QStringLiteral("Kaydet"), QStringLiteral("SpeedButton1"));
    SpeedButton2 = dugme(QStringLiteral("İptal"), QStringLiteral("SpeedButton2"));
    SpeedButton3 = dugme(QStringLiteral("Kapat"), QStringLiteral("SpeedButton3"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { runAction([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { runAction([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TF_Firma::webSifresiniSakla(Dataset& d)
{
    // The text is taken and the box cleared first, so the password does not stay in the window
    // whichever way the method ends.
    const QString sifre = WebSifre->text();
    WebSifre->clear();
    // A password left in the row before the firm had its code goes now.
    webSifresiniDepoyaTasi(d.database(), SecretStore::current());
    if (sifre.isEmpty())
        return;
    // The code is the key the password is stored under. While the firm has none, write() is not
    // called, hata stays empty and the warning appears without a detail.
    const QString kod = kurumKoduMetni(d.value(QStringLiteral("KURUMKODU")));
    QString hata;
    if (kod.isEmpty() || !SecretStore::current().write(webYedekSifreServisi(), kod, sifre, &hata))
        uyariGoster(QStringLiteral("Web şifresi sistemin şifre deposuna kaydedilemedi; internet yedeğinde her "
                                   "seferinde sorulacak.\n") +
                    hata);
}

// The editing test keeps a second activation from appending again while the new row is still being
// filled in; a dataset that is not open is left alone.
void TF_Firma::FormActivate()
{
    // A database without its settings row gets one to fill in.
    if (ds().isActive() && ds().isEmpty() && !ds().isEditing())
        ds().append();
}

void TF_Firma::DsFirmaStateChange()
{
    // Saving and cancelling need an edit in progress; Kapat stays enabled in either state.
    const bool editing = ds().isEditing();
    SpeedButton1->setEnabled(editing);
    SpeedButton2->setEnabled(editing);
}

void TF_Firma::SpeedButton1Click()
{
    // If post() throws, SirketYenile is not called and the readers of the row keep what they had.
    // An unset hook is skipped.
    ds().post();
    if (SirketYenile)
        SirketYenile();
}

void TF_Firma::SpeedButton2Click()
{
    ds().cancel();
    if (SirketYenile)
        SirketYenile();
}

void TF_Firma::SpeedButton3Click()
{
    closeForm(this);
}

} // namespace darvo
