/*
 * Drives an embedded web view from an address box, a history and a row of buttons. The ways to
 * open a page put the address into the box and end in Git(), which informs the history and asks
 * the view to navigate. The view answers through callbacks: gidiliyor records the reported address
 * and refreshes the list and the buttons, while the load callbacks flip m_yukleniyor. Without the
 * web module m_sayfa stays null, a label takes the view's place, and Git() and durdur() do
 * nothing.
 */
#include "admin/forms/TF_Webtarayici.h"

#include "modules/HtmlViewModule.h"
#include "modules/Modules.h"
#include "ui/StyleIcon.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace darvo {

TF_Webtarayici::TF_Webtarayici(QWidget* parent) : TF_Webtarayici(Settings(), parent) {}

TF_Webtarayici::TF_Webtarayici(const Settings& settings, QWidget* parent)
    : ToolPage(QStringLiteral("F_Webtarayici"), QStringLiteral("Web Browser"), parent), m_settings(settings)
{
    build();
}

TF_Webtarayici::~TF_Webtarayici()
{
    // The view (and its profile) go before the window's other children.
    m_sayfa.reset();
    // Gorunum came from m_sayfa->widget(), so it is not kept past the view. The label used in its
    // place is a child of the window and goes with it.
    Gorunum = nullptr;
}

void TF_Webtarayici::build()
{
    auto dugme = [this](const QString& ad, const QString& yazi, QStyle::StandardPixmap resim) {
        auto* b = new QPushButton(yazi, this);
        b->setObjectName(ad);
        // SP_CustomBase marks a button without an icon here; Durdur passes it because durdurResmi
        // sets its icon later.
        if (resim != QStyle::SP_CustomBase)
            b->setIcon(styleIcon(resim));
        // Focus by Tab only, so a mouse click on a button leaves the keyboard in the address box.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    Geri = dugme(QStringLiteral("Geri"), QStringLiteral("Geri"), QStyle::SP_ArrowBack);
    Ileri = dugme(QStringLiteral("Ileri"), QStringLiteral("İleri"), QStyle::SP_ArrowForward);
    Yenile = dugme(QStringLiteral("Yenile"), QStringLiteral("Yenile"), QStyle::SP_BrowserReload);
    Durdur = dugme(QStringLiteral("Durdur"), QStringLiteral("Durdur"), QStyle::SP_CustomBase);
    UreticiLinki = dugme(QStringLiteral("UreticiLinki"), QString::fromLatin1(Settings::MakerName), QStyle::SP_CustomBase);
    UreticiLinki->setToolTip(m_settings.makerSiteAddress());
    KurulumLinki = dugme(QStringLiteral("KurulumLinki"), QStringLiteral("Kurulum İndir"), QStyle::SP_CustomBase);
    KurulumLinki->setToolTip(m_settings.setupDownloadAddress());
    Kapat = dugme(QStringLiteral("Kapat"), QStringLiteral("Kapat"), QStyle::SP_DialogCloseButton);

    Adres = new QComboBox(this);
    Adres->setObjectName(QStringLiteral("Adres"));
    Adres->setEditable(true);
    // The list is the window's own: typing never adds to it.
    Adres->setInsertPolicy(QComboBox::NoInsert);
    Adres->setToolTip(QStringLiteral("URL"));
    Adres->lineEdit()->setPlaceholderText(QStringLiteral("URL"));
    Adres->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Adres->setMinimumContentsLength(30);

    auto* arac = new QHBoxLayout;
    for (QPushButton* b : {Geri, Ileri, Yenile, Durdur})
        arac->addWidget(b);
    arac->addWidget(Adres, 1);
    for (QPushButton* b : {UreticiLinki, KurulumLinki, Kapat})
        arac->addWidget(b);

    QString eksik;
    const auto* web = modules::loadHtmlView(QStringLiteral("Web tarayıcı"), &eksik);
    if (web) {
        // The callbacks are set before anything navigates, as the first Git() comes from
        // FormActivate, after build(). They capture this, and the destructor drops m_sayfa while
        // the window's members still exist.
        m_sayfa.reset(web->createBrowser(this));
        Gorunum = m_sayfa->widget();
        m_sayfa->navigating = [this](const QString& adres) { gidiliyor(adres); };
        m_sayfa->loadStarted = [this] {
            m_yukleniyor = true;
            durdurResmi();
        };
        m_sayfa->loadFinished = [this](bool ok) {
            m_yukleniyor = false;
            durdurResmi();
            emit sayfaYuklendi(ok);
        };
    } else {
        auto* neden = new QLabel(eksik, this);
        neden->setWordWrap(true);
        neden->setAlignment(Qt::AlignCenter);
        Gorunum = neden;
    }
    Gorunum->setObjectName(QStringLiteral("WebBrowser1"));

    Durum = new QStatusBar(this);
    Durum->setSizeGripEnabled(false);
    DurumAdres = new QLabel(this);
    DurumAdres->setObjectName(QStringLiteral("DurumAdres"));
    Durum->addWidget(DurumAdres, 1);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->addLayout(arac);
    v->addWidget(Gorunum, 1);
    v->addWidget(Durum);
    resize(1000, 640);

    connect(Geri, &QPushButton::clicked, this, [this] { geri(); });
    connect(Ileri, &QPushButton::clicked, this, [this] { ileri(); });
    connect(Yenile, &QPushButton::clicked, this, [this] { yenile(); });
    connect(Durdur, &QPushButton::clicked, this, [this] { durdur(); });
    connect(UreticiLinki, &QPushButton::clicked, this, [this] { linkeGit(UreticiLinki); });
    connect(KurulumLinki, &QPushButton::clicked, this, [this] { linkeGit(KurulumLinki); });
    connect(Kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    // Choosing an entry of the list opens it.
    connect(Adres, &QComboBox::activated, this, [this](int i) {
        // Git() reads the box's text and not the chosen index, so the text has to be set first.
        Adres->setEditText(Adres->itemText(i));
        Git();
    });

    durdurResmi();
    dugmeleriGuncelle();
    Adres->setFocus();
}

void TF_Webtarayici::FormActivate()
{
    // The opener's address, else, the first time, the home page.
    const OpenRequest istek = takeRequest();
    if (!istek.key.isEmpty()) {
        Adres->setEditText(istek.key);
        Git();
    } else if (!m_acildi) {
        AnaSayfaAc();
    }
    // Set on both paths: a window first opened with a request does not jump to the home page at
    // its next activation.
    m_acildi = true;
}

void TF_Webtarayici::Git()
{
    const QString adres = Adres->currentText().trimmed();
    if (adres.isEmpty() || !m_sayfa)
        return;
    // The history is told before navigate(), ahead of the view reporting the address through
    // gidiliyor. The address is recorded there, from what the view reports, and not here.
    m_gecmis.git();
    DurumAdres->setText(adres);
    m_sayfa->navigate(adres);
}

void TF_Webtarayici::AnaSayfaAc()
{
    Adres->setEditText(m_settings.webHomePage());
    Git();
}

void TF_Webtarayici::geri()
{
    if (!m_gecmis.geriVar())
        return;
    // The target comes from m_gecmis, not from a history of the view, and is opened through the
    // box like a typed address.
    Adres->setEditText(m_gecmis.geriAdresi());
    Git();
}

void TF_Webtarayici::ileri()
{
    if (!m_gecmis.ileriVar())
        return;
    Adres->setEditText(m_gecmis.ileriAdresi());
    Git();
}

void TF_Webtarayici::yenile()
{
    // Opens what the box holds, so an address typed but not yet opened is opened by this too.
    Git();
}

void TF_Webtarayici::durdur()
{
    // m_yukleniyor is left alone: it changes when the view calls loadFinished.
    if (m_sayfa)
        m_sayfa->stop();
}

void TF_Webtarayici::linkeGit(QPushButton* link)
{
    const QString adres = link->toolTip().trimmed();
    if (adres.isEmpty())
        return;
    Adres->setEditText(adres);
    Git();
}

void TF_Webtarayici::gidiliyor(const QString& adres)
{
    // Recorded first, because the list, the box and the buttons below are all refreshed from the
    // history.
    m_gecmis.kaydet(adres);
    {
        // The list as the history keeps it, the box showing the address.
        const QSignalBlocker sessiz(Adres);
        // Refilled only when the count or the first entry differs. A list going from A, B to B, A
        // still has 2 entries, but its first one has changed, so it is refilled.
        if (Adres->count() != m_gecmis.adresListesi().size() || Adres->itemText(0) != m_gecmis.adresListesi().value(0)) {
            Adres->clear();
            Adres->addItems(m_gecmis.adresListesi());
        }
        // Filling an empty box selects its first entry, and clearing the index empties the edit
        // text. The address is therefore written last.
        Adres->setCurrentIndex(-1);
        Adres->setEditText(adres);
    }
    DurumAdres->setText(adres);
    dugmeleriGuncelle();
}

void TF_Webtarayici::dugmeleriGuncelle()
{
    Geri->setEnabled(m_gecmis.geriVar());
    Ileri->setEnabled(m_gecmis.ileriVar());
}

void TF_Webtarayici::durdurResmi()
{
    // The stop sign while a page loads, greyed when there is nothing to stop.
    const QIcon dur = styleIcon(QStyle::SP_BrowserStop);
    // The button stays enabled when idle, so Qt would not grey the icon by itself; the disabled
    // pixmap is used as the normal one.
    Durdur->setIcon(m_yukleniyor ? dur : QIcon(dur.pixmap(QSize(16, 16), QIcon::Disabled)));
    Durdur->setProperty("mesgul", m_yukleniyor);
}

bool TF_Webtarayici::pageKeyPress(QKeyEvent* e)
{
    // The keypad flag is dropped so that Alt with an arrow key of the numeric pad matches as well.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (mods == Qt::AltModifier && key == Qt::Key_Left) {
        // The key counts as handled even when the button is disabled, so Alt+Left with nothing to
        // go back to has no other effect.
        if (Geri->isEnabled())
            geri();
        return true;
    }
    if (mods == Qt::AltModifier && key == Qt::Key_Right) {
        if (Ileri->isEnabled())
            ileri();
        return true;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_Escape || key == Qt::Key_F12)) {
        closeForm(this);
        return true;
    }
    QWidget* odak = QApplication::focusWidget();
    // Focus may be reported on the box or on its inner line edit, so both are accepted. Enter
    // anywhere else is left unhandled.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && odak && (odak == Adres || Adres->isAncestorOf(odak))) {
        Git();
        return true;
    }
    return false;
}

} // namespace darvo
