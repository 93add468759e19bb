#pragma once
// The web view module (Qt WebEngine): an HTML page shown in a view that runs
// no script and loads nothing from outside the page (embedded "data:"
// resources only), in a profile of its own kept in memory, and printed to a
// PDF file. Loaded the first time an e-document is shown.
//
// It also gives the browser window its view (WebBrowserView): web pages
// opened by address, in a profile of their own kept in memory (nothing of
// what was browsed stays on disk), where only web addresses load (http,
// https, and what pages make themselves: data, blob, about), never the
// machine's files.

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace darvo::modules {

class HtmlView {
public:
    virtual ~HtmlView() = default;
    // The view, a child of the parent it was made with.
    virtual QWidget* widget() = 0;
    // Shows `html` (UTF-8); `loaded` is called once it has loaded.
    virtual void setHtml(const QByteArray& html) = 0;
    // Writes the page as a PDF file; `printed` is called with the file and
    // whether it was written.
    virtual void printToPdf(const QString& path) = 0;

    std::function<void(bool ok)> loaded;
    std::function<void(const QString& path, bool ok)> printed;
};

// A view that browses the web by address.
class WebBrowserView {
public:
    virtual ~WebBrowserView() = default;
    virtual QWidget* widget() = 0;
    // Opens `address` (as the user would type it: "example.com" is a web address).
    virtual void navigate(const QString& address) = 0;
    virtual void stop() = 0;

    // Before the page shown changes to `address` (an address opened, a link
    // followed, a form sent, a page another page opened in a window of its
    // own); not for the frames inside a page nor for a server's redirection.
    std::function<void(const QString& address)> navigating;
    // A page starts and ends loading.
    std::function<void()> loadStarted;
    std::function<void(bool ok)> loadFinished;
};

struct HtmlViewTable {
    static constexpr const char* ModuleName = "darvo_htmlview";
    static constexpr int Version = 2;
    int version = Version;
    // A new view; the caller owns it and deletes it before `parent`.
    HtmlView* (*create)(QWidget* parent);
    // A new browser view; the caller owns it and deletes it before `parent`.
    WebBrowserView* (*createBrowser)(QWidget* parent);
};

// ---- the program's side (darvo_modules) ----

// Why the web view is not opened for `purpose`, for the user; empty when it
// may be. The engine's renderer cannot start its sandbox for the root user
// and would run without it, showing documents received from outside: as
// root the view is refused, unless whoever started the program switched the
// sandbox off themselves (QTWEBENGINE_DISABLE_SANDBOX, `sandboxOff`).
QString htmlViewRefusal(const QString& purpose, bool root, bool sandboxOff);
// The module's table for `purpose` (modules::load), or nullptr with `error`
// set to the refusal above for this process or to why it could not load.
const HtmlViewTable* loadHtmlView(const QString& purpose, QString* error);

} // namespace darvo::modules
