#pragma once
// A firm database made from the program's template for each test, with
// helpers to write accounts and movements and read rows back as text.

#include "support/FirmTest.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace darvo::test {

class AccountsFirm : public FirmTest {
protected:
    void addAccount(const QString& code, const QString& title = QStringLiteral("Deneme"),
                    const QVariant& currency = 0) const
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, PARABIRIMI) VALUES (?, ?, ?)"),
             {code, title, currency});
    }
    // A general movement; amounts as decimal text.
    void addMovement(const QString& code, const QString& when, const char* debit, const char* credit,
                     const QString& doc = {}, int islemKodu = 1) const
    {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, BORC, ALACAK, DOSYANO, TIPI) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {code, QDateTime::fromString(when, Qt::ISODate), islemKodu, QString::fromLatin1(debit),
              QString::fromLatin1(credit), doc.isEmpty() ? QVariant() : QVariant(doc),
              QString::fromLatin1(debit) == QLatin1String("0") ? 1 : 2});
    }
};

} // namespace darvo::test
