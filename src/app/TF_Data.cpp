#include "app/TF_Data.h"

#include "app/TF_Main.h"
#include "data/DataFolder.h"
#include "data/FirmDatabase.h"
#include "data/Settings.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace darvo {

TF_Data* F_Data = nullptr;

TF_Data::TF_Data(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("F_Data"));
}

TF_Data::~TF_Data()
{
    disconnect();
}

void TF_Data::connectDefaultFirm(Settings& settings)
{
    const QString root = settings.serverDirectory().isEmpty() ? DataFolder::defaultRoot()
                                                              : settings.serverDirectory();
    const QString year = settings.activeYear().isEmpty() ? QString::number(QDate::currentDate().year())
                                                         : settings.activeYear();
    DataFolder folder(root);
    QString firm = settings.defaultFirm();
    const bool embedded = settings.serverName().trimmed().isEmpty();

    if (embedded && (firm.isEmpty() || !QFileInfo::exists(folder.firmPath(year, firm)))) {
        const QStringList firms = folder.firms(year);
        firm = firms.isEmpty() ? firstFirmFile() : firms.first();
    }
    if (embedded) {
        // Lays out what is missing and brings the firm up to the program's schema.
        prepareDataFolder(root, year, firm);
        if (settings.serverDirectory().isEmpty())
            settings.setServerDirectory(root);
        if (settings.gdbDirectory().isEmpty())
            settings.setGdbDirectory(root);
        settings.setActiveYear(year);
        settings.setDefaultFirm(firm);
    }

    ConnectionParams p;
    p.server = settings.serverName();
    const QString serverRoot = settings.gdbDirectory().isEmpty() ? root : settings.gdbDirectory();
    p.databasePath = embedded ? folder.firmPath(year, firm)
                              : QDir::cleanPath(serverRoot + QLatin1Char('/') + year + QLatin1Char('/') + firm);
    Connection::open(Connection::mainName(), p);
    m_params = p;

    BagliFirmaDosyasi = firm;
    BagliCalismaYili = year;
    BagliYilKlasoru = folder.yearFolder(year) + QLatin1Char('/');

    if (F_Main) {
        F_Main->setStatusText(0, DataFolder::firmDisplayName(firm));
        F_Main->setStatusText(1, year);
        F_Main->setStatusText(3, embedded ? QStringLiteral("Yerel") : settings.serverName());
    }
}

void TF_Data::disconnect()
{
    Connection::close(Connection::mainName());
}

bool TF_Data::isConnected() const
{
    return Connection::main().isOpen();
}

} // namespace darvo
