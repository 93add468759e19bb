// The web view module: Qt WebEngine, loaded on first use.

#include "modules/HtmlViewModule.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Only what the page carries itself may load: the sender's stylesheet must
// not make the program fetch anything.
class YalnizSayfa : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // Runs for each request of the profile. Blocking by scheme means an http image or stylesheet
    // in the page is refused, while an image embedded as data: still shows.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString sema = info.requestUrl().scheme();
        if (sema != QLatin1String("data") && sema != QLatin1String("about"))
            info.block(true);
    }
};

// Shows one HTML document and can print it to PDF. The view is handed to the caller's widget tree,
// while the profile belongs to this object, so the two can die in either order; the destructor
// copes with both.
class WebView : public darvo::modules::HtmlView {
public:
    explicit WebView(QWidget* parent)
    {
        // A profile of its own, kept in memory: nothing of the page stays on disk.
        m_profil = new QWebEngineProfile;
        // The profile does not take ownership of an interceptor, so it is made the interceptor's
        // parent and frees it.
        m_profil->setUrlRequestInterceptor(new YalnizSayfa(m_profil));
        // Settings made on the profile are the defaults for its pages, so they must stand before
        // the page below is created.
        QWebEngineSettings* ayar = m_profil->settings();
        ayar->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        ayar->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_view = new QWebEngineView(parent);
        auto* sayfa = new QWebEnginePage(m_profil, m_view);
        m_view->setPage(sayfa);
        // The view is the context object, so the connection ends with it. The callback is tested
        // when the signal fires, which lets the owner set it after construction.
        QObject::connect(sayfa, &QWebEnginePage::loadFinished, m_view, [this](bool ok) {
            if (loaded)
                loaded(ok);
        });
        QObject::connect(sayfa, &QWebEnginePage::pdfPrintingFinished, m_view, [this](const QString& yol, bool ok) {
            if (printed)
                printed(yol, ok);
        });
    }
    ~WebView() override
    {
        // The page goes before the profile it was made with.
        delete m_view.data();
        delete m_profil;
    }

    QWidget* widget() override { return m_view; }
    void setHtml(const QByteArray& html) override
    {
        // Qt turns the content into a data: URL, which is why YalnizSayfa has to let that scheme
        // through. The bytes must be UTF-8, as the type given here says so.
        m_view->setContent(html, QStringLiteral("text/html;charset=UTF-8"));
    }
    // Returns at once. The outcome comes later through the printed callback, fed by
    // pdfPrintingFinished.
    void printToPdf(const QString& path) override { m_view->page()->printToPdf(path); }

private:
    QWebEngineProfile* m_profil = nullptr;
    QPointer<QWebEngineView> m_view;
};

// The browser's pages load web addresses and what pages make themselves;
// a page may not reach the machine's files or the program's resources.
bool webAdresi(const QUrl& url)
{
    static const QStringList izinli{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("data"),
                                    QStringLiteral("blob"), QStringLiteral("about")};
    // QUrl keeps schemes in lower case, so a plain comparison is enough. For example, "https" is
    // in the list and gives true; "file" and "qrc" are not and give false.
    return izinli.contains(url.scheme());
}

// Applies webAdresi() to every request of the profile, such as images and scripts, where
// TarayiciSayfasi applies it to navigations.
class YalnizWeb : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!webAdresi(info.requestUrl()))
            info.block(true);
    }
};

class TarayiciSayfasi : public QWebEnginePage {
public:
    TarayiciSayfasi(QWebEngineProfile* profil, QObject* parent, std::function<void(const QUrl&)> gidilecek)
        : QWebEnginePage(profil, parent), m_gidilecek(std::move(gidilecek))
    {
    }

protected:
    // Decides on a navigation before it starts. Frames inside the page are held to the same
    // schemes but are not reported to the owner.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!webAdresi(url))
            return false;
        // A redirect is not reported: if an http address forwards to https, the callback hears of
        // the first address only.
        if (isMainFrame && type != NavigationTypeRedirect && m_gidilecek)
            m_gidilecek(url);
        return true;
    }
    // A link meant for a new window opens in this one: a page of the moment
    // hands its first address over and goes.
    QWebEnginePage* createWindow(WebWindowType) override
    {
        // Using the same profile keeps the temporary page under the same interceptor. Its parent
        // is this page, so it cannot outlive it.
        auto* gecici = new QWebEnginePage(profile(), this);
        connect(gecici, &QWebEnginePage::urlChanged, this, [this, gecici](const QUrl& url) {
            // An empty address is no destination yet, so the temporary page stays until a real one
            // comes.
            if (url.isEmpty())
                return;
            setUrl(url);
            // The temporary page is the sender of the signal being handled, so it may only be
            // deleted once control is back in the event loop.
            gecici->deleteLater();
        });
        return gecici;
    }

private:
    std::function<void(const QUrl&)> m_gidilecek;
};

class BrowserView : public darvo::modules::WebBrowserView {
public:
    explicit BrowserView(QWidget* parent)
    {
        m_profil = new QWebEngineProfile; // no name: kept in memory
        m_profil->setUrlRequestInterceptor(new YalnizWeb(m_profil));
        QWebEngineSettings* ayar = m_profil->settings();
        ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        ayar->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_view = new QWebEngineView(parent);
        // The page reports addresses through this function, which passes them on as text if the
        // owner has set navigating.
        auto* sayfa = new TarayiciSayfasi(m_profil, m_view, [this](const QUrl& url) {
            if (navigating)
                navigating(url.toString());
        });
        m_view->setPage(sayfa);
        QObject::connect(sayfa, &QWebEnginePage::loadStarted, m_view, [this] {
            if (loadStarted)
                loadStarted();
        });
        QObject::connect(sayfa, &QWebEnginePage::loadFinished, m_view, [this](bool ok) {
            if (loadFinished)
                loadFinished(ok);
        });
    }
    ~BrowserView() override
    {
        // The same order as in WebView: the view takes its page along, and only then may the
        // profile go.
        delete m_view.data();
        delete m_profil;
    }

    QWidget* widget() override { return m_view; }
    void navigate(const QString& address) override
    {
        m_view->setUrl(QUrl::fromUserInput(address.trimmed()));
    }
    void stop() override { m_view->stop(); }

private:
    QWebEngineProfile* m_profil = nullptr;
    QPointer<QWebEngineView> m_view;
};

// The parent owns only the widget inside. The returned object is no QObject child, so the caller
// has to delete it.
darvo::modules::HtmlView* create(QWidget* parent)
{
    return new WebView(parent);
}

darvo::modules::WebBrowserView* createBrowser(QWidget* parent)
{
    return new BrowserView(parent);
}

// Filled by position, so the order must match the fields of HtmlViewTable.
const darvo::modules::HtmlViewTable table{darvo::modules::HtmlViewTable::Version, &create, &createBrowser};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by name. The caller must
// cast the pointer back to HtmlViewTable, and may use it only while the module stays loaded.
extern "C" Q_DECL_EXPORT const void* darvo_htmlview_api()
{
    return &table;
}
