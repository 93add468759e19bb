#pragma once
// The data module: owns the firm connection and what was recorded when it
// was made. Created second at start-up, after the main window, because its
// connection writes into the main window's caption and status bar.

#include "data/Connection.h"

#include <QObject>
#include <QString>

namespace darvo {

class Settings;

class TF_Data : public QObject {
    Q_OBJECT
public:
    // The firm a first start lays out when the data folder holds none.
    static QString firstFirmFile() { return QStringLiteral("ORNEK.GDB"); }

    explicit TF_Data(QObject* parent = nullptr);
    ~TF_Data() override;

    // Connects to the workstation's default firm of its working year. On a
    // machine with no data folder yet, lays it out first: year folder,
    // template database and a first firm, and records them as the defaults.
    // Throws DatabaseError when the firm cannot be opened.
    void connectDefaultFirm(Settings& settings);
    void disconnect();
    bool isConnected() const;

    // Recorded after a successful connect (the backups use them).
    QString BagliFirmaDosyasi;  // firm database file name
    QString BagliCalismaYili;   // working year
    QString BagliYilKlasoru;    // year folder, with a trailing separator

    ConnectionParams connectionParams() const { return m_params; }

private:
    ConnectionParams m_params;
};

extern TF_Data* F_Data;

} // namespace darvo
