#pragma once
// A data folder with firms in it, for tests of the login and the firm
// window: a temporary folder with the program's template (built once per
// test program and copied) and firm databases made from it, plus a
// workstation configuration pointed at it.

#include "core/Settings.h"

#include <QString>
#include <QTemporaryDir>

namespace darvo::test {

class FirmFolder {
public:
    // Lays out `year` with the firm `firm` and points a fresh configuration
    // (no server, this folder, that year and firm) at it.
    explicit FirmFolder(const QString& year = QStringLiteral("2025"),
                        const QString& firm = QStringLiteral("ACME.GDB"));

    QString root() const { return m_data.path(); }
    Settings& settings() { return m_settings; }
    QString firmPath(const QString& file = QStringLiteral("ACME.GDB")) const;
    // Another firm of `year` made from the template; returns its path.
    QString addFirm(const QString& file, const QString& year = QStringLiteral("2025")) const;
    // An application user with a hashed password (a quick work factor).
    void addUser(const QString& firmFile, const QString& user, const QString& password) const;

    // Makes the folder and its databases usable by a Firebird server that
    // runs as another user.
    void openToServer() const;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
    Settings m_settings;
    QString m_year;
};

// The current account C1 and the expense card K001 that the slip worker
// (tests/tools/slip_worker.cpp) posts to, added to the firm at `firmPath`.
void addSlipWorkerCards(const QString& firmPath);

} // namespace darvo::test
