/*
 * Falls back to the process's current directory only while the session's year folder is empty, and
 * leaves the joining to report::dokumDosyasiYolu().
 */
#include "ui/LayoutFilePath.h"

#include "core/Session.h"
#include "report/PrintSetup.h"

#include <QDir>

namespace darvo {

QString chosenLayoutPath(const QString& file)
{
    const QString folder = Session::instance().BagliYilKlasoru.isEmpty() ? QDir::currentPath()
                                                                          : Session::instance().BagliYilKlasoru;
    return report::dokumDosyasiYolu(file, folder);
}

} // namespace darvo
