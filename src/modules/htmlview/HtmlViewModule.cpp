// The web view module: Qt WebEngine, loaded on first use.

#include "modules/HtmlViewModule.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Only what the page carries itself may load: the sender's stylesheet must
// not make the program fetch anything.
class YalnizSayfa : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString sema = info.requestUrl().scheme();
        if (sema != QLatin1String("data") && sema != QLatin1String("about"))
            info.block(true);
    }
};

class WebView : public darvo::modules::HtmlView {
public:
    explicit WebView(QWidget* parent)
    {
        // A profile of its own, kept in memory: nothing of the page stays on disk.
        m_profil = new QWebEngineProfile;
        m_profil->setUrlRequestInterceptor(new YalnizSayfa(m_profil));
        QWebEngineSettings* ayar = m_profil->settings();
        ayar->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        ayar->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_view = new QWebEngineView(parent);
        auto* sayfa = new QWebEnginePage(m_profil, m_view);
        m_view->setPage(sayfa);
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
        m_view->setContent(html, QStringLiteral("text/html;charset=UTF-8"));
    }
    void printToPdf(const QString& path) override { m_view->page()->printToPdf(path); }

private:
    QWebEngineProfile* m_profil = nullptr;
    QPointer<QWebEngineView> m_view;
};

darvo::modules::HtmlView* create(QWidget* parent)
{
    return new WebView(parent);
}

const darvo::modules::HtmlViewTable table{darvo::modules::HtmlViewTable::Version, &create};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_htmlview_api()
{
    return &table;
}
