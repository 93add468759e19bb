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
    kurallar.calismaYili = [] { return CalismaYili ? CalismaYili() : Settings().activeYear(); };
    kurallar.bagla(ds());
    ds().afterPost += [](Dataset& d) { d.refresh(); };

    auto line = [this](const QString& field, int maxLength) {
        auto* e = new QLineEdit(body());
        e->setObjectName(field);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        fields().bind(e, field);
        return e;
    };
    auto phone = [&](const QString& field) {
        QLineEdit* e = line(field, 0);
        e->setInputMask(kTelefonMaskesi);
        return e;
    };
    auto check = [this](const QString& field, const QString& caption) {
        auto* c = new QCheckBox(caption, body());
        c->setObjectName(field);
        fields().bind(c, field);
        return c;
    };
    auto combo = [this](const QString& field) {
        auto* c = new QComboBox(body());
        c->setObjectName(field);
        return c;
    };
    const QList<QPair<int, QString>> evetHayir{{1, QStringLiteral("Evet")}, {0, QStringLiteral("Hayır")}};
    const QList<QPair<int, QString>> aramaTipleri{{0, QStringLiteral("İle Başlayan")},
                                                  {1, QStringLiteral("İçeren")}};

    // ---- the firm ----
    auto* firma = new QGroupBox(QStringLiteral("Firma Bilgileri"), body());
    auto* f1 = new QFormLayout(firma);
    FirmaAdi = line(QStringLiteral("FIRMAADI"), 99);
    f1->addRow(QStringLiteral("Firma Adı :"), FirmaAdi);
    f1->addRow(QStringLiteral("Kısa Adı :"), line(QStringLiteral("KISAADI"), 50));
    f1->addRow(QStringLiteral("Adres :"), line(QStringLiteral("ADRESI1"), 40));
    f1->addRow(QString(), line(QStringLiteral("ADRESI2"), 40));
    f1->addRow(QStringLiteral("Şehir :"), line(QStringLiteral("SEHIR"), 25));
    f1->addRow(QStringLiteral("Posta Kodu :"), line(QStringLiteral("POSTAKODU"), 10));
    f1->addRow(QStringLiteral("Vergi Dairesi :"), line(QStringLiteral("VERGIDAIRESI"), 15));
    f1->addRow(QStringLiteral("Vergi No :"), line(QStringLiteral("VERGINO"), 13));
    MukellefTipi = combo(QStringLiteral("MUKELLEF_TIPI"));
    fillFromTable(MukellefTipi, lookup(db, Lookup::TaxpayerKinds), {});
    fields().bind(MukellefTipi, QStringLiteral("MUKELLEF_TIPI"));
    f1->addRow(QStringLiteral("Mükellef Tipi :"), MukellefTipi);
    f1->addRow(QStringLiteral("Mersis No :"), line(QStringLiteral("MERSIS_NO"), 50));
    f1->addRow(QStringLiteral("Ticaret Sicil No :"), line(QStringLiteral("TICARET_SICIL_NO"), 50));
    f1->addRow(QStringLiteral("Tanımlayıcı No :"), line(QStringLiteral("TANIMLAYICI_NO"), 50));
    f1->addRow(QStringLiteral("SSK Kurum Kodu :"), line(QStringLiteral("SSK_KURUM_KODU"), 20));
    f1->addRow(QStringLiteral("SSK Kurum Adı :"), line(QStringLiteral("SSK_KURUM_ADI"), 120));
    f1->addRow(QStringLiteral("IBAN :"), line(QStringLiteral("IBAN"), 50));

    auto* iletisim = new QGroupBox(QStringLiteral("İletişim"), body());
    auto* f2 = new QFormLayout(iletisim);
    f2->addRow(QStringLiteral("Telefon 1 :"), phone(QStringLiteral("TEL")));
    f2->addRow(QStringLiteral("Telefon 2 :"), phone(QStringLiteral("TEL2")));
    f2->addRow(QStringLiteral("Telefon 3 :"), phone(QStringLiteral("TEL3")));
    f2->addRow(QStringLiteral("Fax 1 :"), phone(QStringLiteral("FAX")));
    f2->addRow(QStringLiteral("Fax 2 :"), phone(QStringLiteral("FAX2")));
    f2->addRow(QStringLiteral("E-Mail :"), line(QStringLiteral("E_MAIL"), 50));
    f2->addRow(QStringLiteral("Web Sitesi :"), line(QStringLiteral("WEB_SITE"), 50));
    f2->addRow(QStringLiteral("Yönetici Tel :"), line(QStringLiteral("YONETICI_TEL"), 250));
    KurumKodu = line(QStringLiteral("KURUMKODU"), 0);
    KurumKodu->setReadOnly(true);
    KurumKodu->setFocusPolicy(Qt::NoFocus);
    f2->addRow(QStringLiteral("Kurum Kodu :"), KurumKodu);
    // The internet backup's password is never shown, and never goes into
    // the row: saving puts what was typed into the system's secret store
    // under the institution code (an empty line keeps the one stored).
    WebSifre = new QLineEdit(body());
    WebSifre->setObjectName(QStringLiteral("WEB_SIFRE"));
    WebSifre->setMaxLength(10);
    WebSifre->setPlaceholderText(QStringLiteral("değiştirmek için yazın"));
    connect(WebSifre, &QLineEdit::textEdited, this, [this] {
        if (ds().isActive() && !ds().isEditing())
            runAction([this] { ds().edit(); });
    });
    WebSifre->setEchoMode(QLineEdit::Password);
    WebSifre->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    f2->addRow(QStringLiteral("Web Şifre :"), WebSifre);

    // ---- the firm-wide settings ----
    auto* ayarlar = new QGroupBox(QStringLiteral("Genel Ayarlar"), body());
    auto* f3 = new QFormLayout(ayarlar);
    f3->addRow(QStringLiteral("Çalışma Yılı :"), line(QStringLiteral("CARIYIL"), 4));
    f3->addRow(QStringLiteral("Para Birimi :"), line(QStringLiteral("PBIRIMI"), 5));
    f3->addRow(QStringLiteral("Cari Kod Uzunluğu :"), line(QStringLiteral("CARIKODUZUNLUK"), 2));
    f3->addRow(QStringLiteral("Stok Kod Uzunluğu :"), line(QStringLiteral("STOKKODUZUNLUK"), 2));
    f3->addRow(QStringLiteral("Cari Grup Kodu :"), line(QStringLiteral("CARIGRUPKODU"), 10));
    f3->addRow(QStringLiteral("Stok Listeleme Adedi :"), line(QStringLiteral("STOK_LISTE_ADET"), 6));
    f3->addRow(QStringLiteral("Cirolu Senet Düşüm Günü :"), line(QStringLiteral("CIROLU_SENET_DUSUM_GUN"), 4));
    f3->addRow(QStringLiteral("Cirolu Çek Düşüm Günü :"), line(QStringLiteral("CIROLU_CEK_DUSUM_GUN"), 4));
    EksiyeDusmesin = combo(QStringLiteral("EKSIYE_DUSMESIN"));
    fillFromTable(EksiyeDusmesin, lookup(db, Lookup::YesNoYesFirst), evetHayir);
    fields().bind(EksiyeDusmesin, QStringLiteral("EKSIYE_DUSMESIN"));
    f3->addRow(QStringLiteral("Stok Eksiye Düşebilsin :"), EksiyeDusmesin);
    f3->addRow(QStringLiteral("Satışta Zorunlu Miktar:"), line(QStringLiteral("ZORUNLUMIKTAR"), 15));
    KrediAsimi = combo(QStringLiteral("KREDI_ASIMINA_IZIN_VER"));
    fillFromTable(KrediAsimi, lookup(db, Lookup::YesNoYesFirst), evetHayir);
    fields().bind(KrediAsimi, QStringLiteral("KREDI_ASIMINA_IZIN_VER"));
    f3->addRow(QStringLiteral("Cari Risk Aşımına İzin Ver  :"), KrediAsimi);
    CariAramaTipi = combo(QStringLiteral("CARI_ARAMA_TIPI"));
    StokAramaTipi = combo(QStringLiteral("STOK_ARAMA_TIPI"));
    for (QComboBox* c : {CariAramaTipi, StokAramaTipi}) {
        for (const auto& [value, text] : aramaTipleri)
            c->addItem(text, value);
    }
    fields().bind(CariAramaTipi, QStringLiteral("CARI_ARAMA_TIPI"));
    fields().bind(StokAramaTipi, QStringLiteral("STOK_ARAMA_TIPI"));
    f3->addRow(QStringLiteral("Cari Arama Tipi :"), CariAramaTipi);
    f3->addRow(QStringLiteral("Stok Arama Tipi :"), StokAramaTipi);
    {
        auto* row = new QHBoxLayout;
        row->addWidget(line(QStringLiteral("VADEFARKI"), 10));
        row->addWidget(new QLabel(QStringLiteral("%"), body()));
        f3->addRow(QStringLiteral("Genel Vade Farkı (Aylık) :"), row);
    }
    f3->addRow(QStringLiteral("Devreden KDV Tutarı :"), line(QStringLiteral("DEVREDEN_KDV"), 20));
    DovizleIslem = check(QStringLiteral("DOVIZLEISLEM"), QStringLiteral("Dövizli İşlemler Uygula "));
    f3->addRow(DovizleIslem);
    f3->addRow(check(QStringLiteral("STOK_ACIKLAMA"), QStringLiteral("Stok Fişi ve Fatura da Hareket Açıklama Göster")));
    f3->addRow(check(QStringLiteral("FIFO_OTOMATIK_CALIS"), QStringLiteral("Fifo Otomatik Hesapla")));

    // ---- buttons ----
    SpeedButton1 = new QPushButton(QStringLiteral("Kaydet"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("İptal"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Kapat"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { runAction([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { runAction([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->setFocusPolicy(Qt::NoFocus);

    // Three columns side by side: the firm, how to reach it, its settings;
    // stacked, they would not fit the height of a 768-pixel screen.
    auto* columns = new QHBoxLayout;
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
        const WebSifresiTasimasi t = webSifresiniDepoyaTasi(db, SecretStore::current());
        if (!t.sifre.isEmpty() && !t.depoda)
            qWarning("The internet backup password left the firm row but was not stored: %s", qPrintable(t.hata));
    } catch (const std::exception& e) {
        qWarning("The internet backup password was not moved: %s", e.what());
    }
    ds().afterPost += [this](Dataset& d) { webSifresiniSakla(d); };
    ds().afterCancel += [this](Dataset&) { WebSifre->clear(); };
    ds().open();
    DsFirmaStateChange();
}

void TF_Firma::webSifresiniSakla(Dataset& d)
{
    const QString sifre = WebSifre->text();
    WebSifre->clear();
    // A password left in the row before the firm had its code goes now.
    webSifresiniDepoyaTasi(d.database(), SecretStore::current());
    if (sifre.isEmpty())
        return;
    const QString kod = kurumKoduMetni(d.value(QStringLiteral("KURUMKODU")));
    QString hata;
    if (kod.isEmpty() || !SecretStore::current().write(webYedekSifreServisi(), kod, sifre, &hata))
        uyariGoster(QStringLiteral("Web şifresi sistemin şifre deposuna kaydedilemedi; internet yedeğinde her "
                                   "seferinde sorulacak.\n") +
                    hata);
}

void TF_Firma::FormActivate()
{
    // A database without its settings row gets one to fill in.
    if (ds().isActive() && ds().isEmpty() && !ds().isEditing())
        ds().append();
}

void TF_Firma::DsFirmaStateChange()
{
    const bool editing = ds().isEditing();
    SpeedButton1->setEnabled(editing);
    SpeedButton2->setEnabled(editing);
}

void TF_Firma::SpeedButton1Click()
{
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
