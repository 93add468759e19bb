/*
 * Shows the integrator settings in a two-tab window whose edits, check boxes and radio buttons are
 * tied to one dataset through a shared FieldBinder. The constructor opens the settings, creates
 * the binder, builds both pages against it and connects the buttons last, because the connections
 * need the widgets the pages create. Menu choices and saving go through m_tanimlar, and the window
 * then refreshes what depends on them: the two description groups or the password hint. The
 * password edit stays unbound; its text is handed over on saving. The credit query and the number
 * finder share the window's database and port.
 */
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"

#include "core/DataFolder.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EdmIslemleri.h"
#include "edocs/forms/TF_EFatura_Cikis_Sekli.h"
#include "edocs/forms/TFrm_EDMFaturaNumarasiBulma.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The box is created without a parent; the layout that takes it in gives it one, and with that an
// owner that frees it.
QCheckBox* kutu(const QString& caption, FieldBinder& fields, const QString& field)
{
    auto* box = new QCheckBox(caption);
    fields.bind(box, field);
    return box;
}

QLineEdit* alan(FieldBinder& fields, const QString& field, int maxLength)
{
    auto* edit = new QLineEdit;
    // QLineEdit applies its maximum length to text set by code as well as to typing, so the limit
    // is in place before the binder can fill the edit.
    edit->setMaxLength(maxLength);
    fields.bind(edit, field);
    return edit;
}

// A value changed only through the "Değistir" button beside it.
QPushButton* degistirilenAlan(QFormLayout* form, const QString& etiket, QLineEdit* edit)
{
    // Read-only stops typing but not setText(), so the program can still show a new value here
    // after a menu choice.
    edit->setReadOnly(true);
    auto* button = new QPushButton(QStringLiteral("Değistir"));
    auto* satir = new QHBoxLayout;
    satir->addWidget(edit);
    satir->addWidget(button);
    form->addRow(etiket, satir);
    return button;
}

// A menu under a button: at its left edge, half-way down.
void menuGoster(QPushButton* button, QMenu* menu)
{
    // popup() expects screen coordinates, hence mapToGlobal(): for a button 30 pixels high the
    // menu's corner lands 15 pixels below the button's top edge. Unlike exec(), it returns at
    // once, and the chosen action runs later.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() / 2)));
}

} // namespace

// Members are initialised in the order of their declaration, so m_port already exists when
// m_tanimlar takes it. Keep m_port above m_tanimlar in the header.
TF_Efatura_Arsiv_Tanimlar::TF_Efatura_Arsiv_Tanimlar(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_tanimlar(db, m_port)
{
    setObjectName(QStringLiteral("F_Efatura_Arsiv_Tanımlar"));
    setWindowTitle(QStringLiteral("E-Fatura Arşiv Tanımlar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // This has to stay ahead of the binder and the pages: the binder is given the opened rows, and
    // building the first page already asks m_tanimlar whether a password is kept.
    m_tanimlar.open();
    m_fields = new FieldBinder(&m_tanimlar.rows(), this);

    PageControl = new QTabWidget(this);
    entegratorSayfasiKur();
    webServisSayfasiKur();
    auto* dis = new QVBoxLayout(this);
    dis->addWidget(PageControl);
    eylemleriBagla();

    // Sets the description groups for the row the window opens on. After this, the two integrator
    // menu handlers repeat it whenever they switch.
    gorunurlukAyarla();
    resize(1000, 560);
    setMinimumSize(900, 520);
}

void TF_Efatura_Arsiv_Tanimlar::entegratorSayfasiKur()
{
    auto* sayfa = new QWidget;
    PageControl->addTab(sayfa, QStringLiteral("Entegrator"));
    auto* ana = new QHBoxLayout(sayfa);

    // ---- the integrator and its service account ----
    auto* sol = new QVBoxLayout;
    auto* form = new QFormLayout;
    Edit_EntegratorAdi = alan(*m_fields, QStringLiteral("ENTEGRATOR_ADI"), 200);
    Btn_EntegratorDegistir = degistirilenAlan(form, QStringLiteral("Entegratör Adı :"), Edit_EntegratorAdi);
    Edit_FaalMi = alan(*m_fields, QStringLiteral("FAALMI"), 5);
    Btn_EntegratorFaalDegistir = degistirilenAlan(form, QStringLiteral("Faal mi? :"), Edit_FaalMi);
    form->addRow(QStringLiteral("Web Portal Fatura Adresi :"), alan(*m_fields, QStringLiteral("WEB_PORTAL_ADRESI"), 200));
    form->addRow(QStringLiteral("Web Portal Irsaliye Adresi :"),
                 alan(*m_fields, QStringLiteral("WEB_PORTAL_ADRESI_IRSALIYE"), 200));
    form->addRow(QStringLiteral("Kullanıcı Adı :"), alan(*m_fields, QStringLiteral("KULLANICI_ADI"), 200));
    // The password is never read back into the window: it shows that one is
    // kept, and what is typed here replaces it when saved.
    Edit_Sifre = new QLineEdit;
    Edit_Sifre->setMaxLength(200);
    Edit_Sifre->setEchoMode(QLineEdit::Password);
    // Gives the empty edit its hint from the start; Btn_KaydetClick() renews it after a save.
    showPasswordState();
    form->addRow(QStringLiteral("Kullanıcı Şifre :"), Edit_Sifre);
    form->addRow(QStringLiteral("Gönderici Birim Etiketi :"),
                 alan(*m_fields, QStringLiteral("GONDERICI_BIRIM_ETIKETI"), 200));
    form->addRow(QStringLiteral("Posta Kutusu Etiketi :"), alan(*m_fields, QStringLiteral("POSTA_KUTUSU_ETIKETI"), 200));
    form->addRow(QStringLiteral("VKN :"), alan(*m_fields, QStringLiteral("VKN"), 100));
    form->addRow(QStringLiteral("{Sabit} Fatura Notu -1 :"), alan(*m_fields, QStringLiteral("FATURA_NOTU"), 255));
    form->addRow(QStringLiteral("{Sabit} Fatura Notu -2 :"), alan(*m_fields, QStringLiteral("FATURA_NOTU2"), 255));
    sol->addLayout(form);
    auto* mukellef = kutu(QStringLiteral("Fatura Oluştururken Mükellef Sorgu Yap"), *m_fields,
                          QStringLiteral("OTOMATIKMUKELLEFSORGU"));
    mukellef->setStyleSheet(QStringLiteral("color: red"));
    sol->addWidget(mukellef);

    auto* otomatik = new QGroupBox(QStringLiteral("Otomatik Gönderim"));
    auto* otoForm = new QFormLayout(otomatik);
    Chk_OtomatikGonder = kutu(QStringLiteral("Otomaik Gönder "), *m_fields, QStringLiteral("OTOMATIK_GONDER"));
    otoForm->addRow(Chk_OtomatikGonder);
    Edit_GonderimAraligi = alan(*m_fields, QStringLiteral("GONDERIM_ARALIGI"), 9);
    // The length limit of nine characters would let larger numbers through, so the validator sets
    // the real bound: 2000000 seconds can be typed, 2000001 is refused.
    Edit_GonderimAraligi->setValidator(new QIntValidator(0, 2000000, Edit_GonderimAraligi));
    otoForm->addRow(QStringLiteral("Gönderim Aralığı (Saniye) :"), Edit_GonderimAraligi);
    sol->addWidget(otomatik);
    sol->addStretch();
    ana->addLayout(sol, 3);

    // ---- which texts a document carries ----
    auto* sag = new QVBoxLayout;
    auto* urun = new QGroupBox(QStringLiteral("Fatura Ürün Detay"));
    auto* urunLay = new QVBoxLayout(urun);
    urunLay->addWidget(kutu(QStringLiteral("Stok Kodu"), *m_fields, QStringLiteral("STOKKODU")));
    urunLay->addWidget(kutu(QStringLiteral("Ürün Adı"), *m_fields, QStringLiteral("STOKADI")));
    urunLay->addWidget(kutu(QStringLiteral("Stok Barkod Göster"), *m_fields, QStringLiteral("STOK_BARKOD")));
    urunLay->addWidget(kutu(QStringLiteral("Faturada Son Bakiye Göster"), *m_fields, QStringLiteral("FATURA_SON_BAKIYE")));
    urunLay->addWidget(kutu(QStringLiteral("Fatura Notunu Göster"), *m_fields, QStringLiteral("FATURANOTUNUGOSTER")));
    sag->addWidget(urun);
    // Two groups carry the same title. In this one both texts can be ticked independently, each
    // with its own field; the radio group below keeps one choice out of two in a single field.
    // gorunurlukAyarla() decides which of them is seen.
    GroupBox_EDM = new QGroupBox(QStringLiteral("Ürün Açıklama"));
    GroupBox_EDM->setObjectName(QStringLiteral("GroupBox_EDM"));
    auto* edmLay = new QVBoxLayout(GroupBox_EDM);
    edmLay->addWidget(kutu(QStringLiteral("Stok Hareket Açıklama"), *m_fields, QStringLiteral("STOKHAREKETACIKLAMA")));
    edmLay->addWidget(
        kutu(QStringLiteral("Stok Bilgi Kartı Açıklama"), *m_fields, QStringLiteral("STOKBILGIKARTIACIKLAMA")));
    sag->addWidget(GroupBox_EDM);
    DBRadioGroup_Tessal = new QGroupBox(QStringLiteral("Ürün Açıklama"));
    DBRadioGroup_Tessal->setObjectName(QStringLiteral("DBRadioGroup_Tessal"));
    auto* tessalLay = new QVBoxLayout(DBRadioGroup_Tessal);
    auto* grup = new QButtonGroup(this);
    auto* r1 = new QRadioButton(QStringLiteral("Stok Hareket Açıklama"));
    auto* r2 = new QRadioButton(QStringLiteral("Stok Bilgi Kartı Açıklama"));
    // The ids are given explicitly because the group as a whole is bound to STOKACIKLAMA, not the
    // single buttons. Left to itself, Qt would hand out negative ids starting at -2. Changing 1 or
    // 2 could break the match with rows already stored.
    grup->addButton(r1, 1);
    grup->addButton(r2, 2);
    tessalLay->addWidget(r1);
    tessalLay->addWidget(r2);
    m_fields->bind(grup, QStringLiteral("STOKACIKLAMA"));
    sag->addWidget(DBRadioGroup_Tessal);

    auto* kontor = new QFormLayout;
    // Bound to no field: the question marks stand until a credit query in this window brings a
    // number, and they are back when the window is opened anew.
    Edit_KontorSayisi = new QLineEdit(QStringLiteral("???"));
    Edit_KontorSayisi->setReadOnly(true);
    kontor->addRow(QStringLiteral("Kalan Kontör"), Edit_KontorSayisi);
    sag->addLayout(kontor);

    Btn_Kaydet = new QPushButton(QStringLiteral("Kaydet"));
    Btn_KontorSorgu = new QPushButton(QStringLiteral("Kontör Sorgu"));
    Btn_SenaryoTanimlari = new QPushButton(QStringLiteral("Senaryo Tanımı"));
    Btn_FaturaCiktiSekli = new QPushButton(QStringLiteral("Fatura Çıktı Şekli"));
    Btn_FaturaCiktiSekli->setVisible(false);
    Btn_MukellefTipleri = new QPushButton(QStringLiteral("Mükellef Tipleri"));
    Btn_MukellefTipleri->setVisible(false);
    Btn_SeriNumaraKontrolEDM = new QPushButton(QStringLiteral("Müsait Fatura Numarası Bul"));
    Btn_Kapat = new QPushButton(QStringLiteral("&Kapat"));
    // The order in this list is the order on the page from top to bottom. Buttons hidden above
    // take no room in the layout.
    for (QPushButton* b : {Btn_Kaydet, Btn_KontorSorgu, Btn_SenaryoTanimlari, Btn_SeriNumaraKontrolEDM,
                           Btn_FaturaCiktiSekli, Btn_MukellefTipleri, Btn_Kapat})
        sag->addWidget(b);
    sag->addStretch();
    ana->addLayout(sag, 2);
}

void TF_Efatura_Arsiv_Tanimlar::webServisSayfasiKur()
{
    // ---- the integrator's web service ----
    auto* servis = new QWidget;
    PageControl->addTab(servis, QStringLiteral("Web Servis"));
    auto* servisForm = new QFormLayout(servis);
    servisForm->addRow(QStringLiteral("Servis Ad Alanı :"), alan(*m_fields, QStringLiteral("SOAP_SERVIS_NS"), 200));
    servisForm->addRow(QStringLiteral("Ortak Ad Alanı :"), alan(*m_fields, QStringLiteral("SOAP_ORTAK_NS"), 200));
    servisForm->addRow(QStringLiteral("GİB Ad Alanı :"), alan(*m_fields, QStringLiteral("SOAP_GIB_NS"), 200));
    servisForm->addRow(QStringLiteral("Sunucu Adı :"), alan(*m_fields, QStringLiteral("SOAP_HOSTNAME"), 200));
    servisForm->addRow(QStringLiteral("Ürün İfadesi :"), alan(*m_fields, QStringLiteral("SOAP_URUN_IFADESI"), 100));
    // Both time-outs get the same limits, and the field name picks the label. The edit holds four
    // characters, but the validator allows 1 to 600: 600 can be typed, 601 is refused. It
    // restrains typing, not text that code puts into the edit.
    for (const char* sure : {"SOAP_BAGLANTI_SURESI", "SOAP_CEVAP_SURESI"}) {
        QLineEdit* e = alan(*m_fields, QString::fromLatin1(sure), 4);
        e->setValidator(new QIntValidator(1, 600, e));
        servisForm->addRow(qstrcmp(sure, "SOAP_BAGLANTI_SURESI") == 0 ? QStringLiteral("Bağlantı Süresi (Saniye) :")
                                                                     : QStringLiteral("Cevap Süresi (Saniye) :"),
                           e);
    }
}

void TF_Efatura_Arsiv_Tanimlar::eylemleriBagla()
{
    // The menus are built before the buttons that open them are connected, and belong to the
    // window, so they go when it goes. Their actions use the window as context object, which ends
    // the connections with it.
    Pm_EntegratorDegistir = new QMenu(this);
    Pm_EntegratorDegistir->addAction(QStringLiteral("EDM Bilişim Sistemleri ve Danışmanlık Hizmetleri  A.Ş."), this,
                                     [this] { runAction([this] { mn_EdmClick(); }); });
    Pm_EntegratorDegistir->addSeparator();
    Pm_EntegratorDegistir->addAction(QStringLiteral("E-Fatura Sitemimi Kapat "), this,
                                     [this] { runAction([this] { mn_TessalClick(); }); });
    Pm_FaalDegistir = new QMenu(this);
    Pm_FaalDegistir->addAction(edocs::kEvet, this, [this] { runAction([this] { mn_EvetClick(); }); });
    Pm_FaalDegistir->addSeparator();
    Pm_FaalDegistir->addAction(edocs::kHayir, this, [this] { runAction([this] { mn_HayirClick(); }); });

    // The button itself changes nothing; it opens the menu, and the chosen action does the work.
    // That is why runAction() wraps the actions and not this call.
    connect(Btn_EntegratorDegistir, &QPushButton::clicked, this,
            [this] { menuGoster(Btn_EntegratorDegistir, Pm_EntegratorDegistir); });
    connect(Btn_EntegratorFaalDegistir, &QPushButton::clicked, this,
            [this] { menuGoster(Btn_EntegratorFaalDegistir, Pm_FaalDegistir); });
    connect(Btn_Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { Btn_KaydetClick(); }); });
    connect(Btn_KontorSorgu, &QPushButton::clicked, this, [this] { runAction([this] { Btn_KontorSorguClick(); }); });
    connect(Btn_SenaryoTanimlari, &QPushButton::clicked, this,
            [this] { runAction([this] { Btn_SenaryoTanimlariClick(); }); });
    connect(Btn_FaturaCiktiSekli, &QPushButton::clicked, this,
            [this] { runAction([this] { Btn_FaturaCiktiSekliClick(); }); });
    connect(Btn_SeriNumaraKontrolEDM, &QPushButton::clicked, this,
            [this] { runAction([this] { Btn_SeriNumaraKontrolEDMClick(); }); });

    connect(Btn_Kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    // Esc (arriving as F12 through the key filter) closes the window.
    new KeyPreview(this, [this](QKeyEvent* e) {
        bool used = false;
        // The flag is assigned inside the action, so it is still false if the action breaks off
        // early. The return value therefore counts a key whose action did not complete as used,
        // the same as one that was handled.
        const bool completed = runAction([&] {
            used = applyFormKeys(this, e, [this](int key, Qt::KeyboardModifiers) {
                if (key != Qt::Key_F12)
                    return false;
                closeForm(this);
                return true;
            });
        });
        return used || !completed;
    });
}

void TF_Efatura_Arsiv_Tanimlar::gorunurlukAyarla()
{
    // The two answers are asked for separately, so the window relies on no rule that exactly one
    // group is visible; both could be shown or hidden.
    GroupBox_EDM->setVisible(m_tanimlar.edmGrubuGorunur());
    DBRadioGroup_Tessal->setVisible(m_tanimlar.tessalSecimiGorunur());
}

void TF_Efatura_Arsiv_Tanimlar::mn_EdmClick()
{
    // The switch comes first, because gorunurlukAyarla() asks m_tanimlar about its present state.
    // In the opposite order the window would keep showing the groups of the previous integrator.
    m_tanimlar.entegratorDegistir(edocs::kEdm);
    gorunurlukAyarla();
}

void TF_Efatura_Arsiv_Tanimlar::mn_TessalClick()
{
    m_tanimlar.entegratorDegistir(edocs::kTessal);
    gorunurlukAyarla();
}

void TF_Efatura_Arsiv_Tanimlar::mn_EvetClick()
{
    // Unlike the integrator handlers, this one and the next leave the visibility of the
    // description groups as it is.
    m_tanimlar.faalAyarla(edocs::kEvet);
}

void TF_Efatura_Arsiv_Tanimlar::mn_HayirClick()
{
    m_tanimlar.faalAyarla(edocs::kHayir);
}

void TF_Efatura_Arsiv_Tanimlar::showPasswordState()
{
    // The dots are a fixed text and tell nothing about the length of the password. Qt shows a
    // placeholder just while the edit is empty, so the hint gives way as soon as something is
    // typed.
    Edit_Sifre->setPlaceholderText(m_tanimlar.passwordKept() ? QStringLiteral("●●●●●●●● (kayıtlı)") : QString());
}

void TF_Efatura_Arsiv_Tanimlar::Btn_KaydetClick()
{
    // The text is taken and the box emptied before saving, so the typed password does not stay in
    // the window even if kaydet() breaks off; the user then has to type it again. With nothing
    // typed, kaydet() receives an empty string.
    QString sifre = Edit_Sifre->text();
    Edit_Sifre->clear();
    m_tanimlar.kaydet(sifre);
    sifre.fill(u'\0');
    // Asked again after saving, since the save can change the answer: the hint may go from nothing
    // to the dots when a first password is stored.
    showPasswordState();
}

void TF_Efatura_Arsiv_Tanimlar::Btn_KontorSorguClick()
{
    // The credits are the integrator's: on the "Tessal" row nothing is asked.
    // The session shows the count (or why there is none) itself.
    if (!m_tanimlar.edmSatiri())
        return;
    // The condition tests whether a count came back, not its value: a balance of 0 is shown as
    // "0", while an empty result leaves the earlier text standing.
    if (const std::optional<int> kalan = edocs::kontorSorgula(m_db, m_port, DataFolder::defaultRoot()))
        Edit_KontorSayisi->setText(QString::number(*kalan));
}

void TF_Efatura_Arsiv_Tanimlar::Btn_SenaryoTanimlariClick()
{
    // The editor frees itself when closed, or goes with this window as its child, so no pointer is
    // kept. show() does not block, and a second click opens a second editor.
    auto* editor = new TF_Efatura_Senaryo(m_db, this);
    editor->show();
}

void TF_Efatura_Arsiv_Tanimlar::Btn_FaturaCiktiSekliClick()
{
    auto* editor = new TF_EFatura_Cikis_Sekli(m_db, this);
    editor->show();
}

void TF_Efatura_Arsiv_Tanimlar::Btn_SeriNumaraKontrolEDMClick()
{
    auto* bulucu = new TFrm_EDMFaturaNumarasiBulma(this);
    // The finder does not set this attribute itself, as the list editors do; without it, each
    // closed finder would stay in memory until the settings window goes.
    bulucu->setAttribute(Qt::WA_DeleteOnClose);
    // The finder starts with its button disabled, and this call enables it when the function
    // handed over is not empty.
    bulucu->setSoru(edocs::edmNumaraSorusu(m_db, m_port, DataFolder::defaultRoot()));
    bulucu->show();
}

} // namespace darvo
