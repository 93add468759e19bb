#pragma once
// A firm database made from the program's template for each test, with
// helpers to write accounts and movements and read rows back as text.

#include "support/FirmTest.h"

#include "data/Connection.h"
#include "data/Decimal.h"
#include "data/Errors.h"
#include "data/FirmDatabase.h"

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

    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            throw DatabaseError(q.lastError());
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            throw DatabaseError(q.lastError());
        return q;
    }
    void exec(const QString& sql, const QVariantList& values = {}) const
    {
        try {
            run(sql, values);
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.message().toStdString();
        }
    }
    // The engine's message when the statement fails, empty when it succeeds.
    std::string failure(const QString& sql, const QVariantList& values = {}) const
    {
        try {
            run(sql, values);
        } catch (const DatabaseError& e) {
            return e.message().toStdString();
        }
        return {};
    }
    // Every row as "a|b|c" (trimmed text, <null> for NULL).
    std::vector<std::string> rows(const QString& sql, const QVariantList& values = {}) const
    {
        std::vector<std::string> out;
        QSqlQuery q = run(sql, values);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
            out.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    std::string one(const QString& sql, const QVariantList& values = {}) const
    {
        const auto r = rows(sql, values);
        return r.empty() ? std::string("<none>") : r.front();
    }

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
