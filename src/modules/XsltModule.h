#pragma once
// The stylesheet transform module (libxslt with EXSLT, on libxml2): applies
// a stylesheet that came from outside with file writes, new folders and
// network access forbidden (edocs/XsltDonusumu.h).

#include <QByteArray>
#include <QString>

namespace darvo::modules {

struct XsltResult {
    bool ok = false;
    QByteArray output; // as the stylesheet serialises it
    QString error;     // why it failed, for the user
};

struct XsltTable {
    static constexpr const char* ModuleName = "darvo_xslt";
    static constexpr int Version = 1;
    int version = Version;
    XsltResult (*apply)(const QByteArray& xml, const QByteArray& xslt);
};

} // namespace darvo::modules
