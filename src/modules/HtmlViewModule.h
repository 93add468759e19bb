#pragma once
// The web view module (Qt WebEngine): an HTML page shown in a view that runs
// no script and loads nothing from outside the page (embedded "data:"
// resources only), in a profile of its own kept in memory, and printed to a
// PDF file. Loaded the first time an e-document is shown.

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

struct HtmlViewTable {
    static constexpr const char* ModuleName = "darvo_htmlview";
    static constexpr int Version = 1;
    int version = Version;
    // A new view; the caller owns it and deletes it before `parent`.
    HtmlView* (*create)(QWidget* parent);
};

} // namespace darvo::modules
