#pragma once
// A firm database for the portfolio tests: customers, items and slip lines
// made in one call each, and a second workstation when a test needs one.

#include "core/UserPort.h"
#include "db/Transaction.h"
#include "support/FirmTest.h"

#include <QDate>
#include <QStringList>

namespace darvo::test {

class PortfolioFirm : public FirmTest {
protected:
    // A customer card, at work in İstanbul and at home in İzmir; HANGIADRES 1
    // takes the work address.
    void addCustomer(const QString& kod, const QString& unvan, int hangiAdres = 1) const
    {
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (INDEXNO, CARIKOD, FIRMAUNVANI1, HANGIADRES, ISADRES1, ISADRES2, "
                            "ISIL, EVADRES1, EVADRES2, EVIL, VERGIDAIRESI, VERGINUMARASI) "
                            "VALUES (0, ?, ?, ?, 'İş Cad. 1', 'Kat 2', 34, 'Ev Sok. 3', 'Daire 4', 35, "
                            "'Göztepe', '1234567890')"),
             {kod, unvan, hangiAdres});
    }
    // A received cheque (or note) as a slip would leave it; returns its number.
    qint64 addItem(const char* table, int status, const char* amount, const QDate& due,
                   const QString& customer = QStringLiteral("C1"), const QVariant& number = QVariant()) const
    {
        const bool cheque = QByteArray(table) == "CEKLER_ALINAN";
        const QString sql = cheque ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, "
                                                    "ALINANKISI, ACIKLAMA) VALUES (?, ?, 'A-1', ?, ?, ?, 'çek') RETURNING PORTFOYNO")
                                   : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, "
                                                    "ALINANKISI, ACIKLAMA) VALUES (?, ?, ?, ?, ?, 'senet') RETURNING PORTFOYNO");
        QSqlQuery q = run(sql, {number.isValid() ? number : QVariant(0), status, QString::fromLatin1(amount), due, customer});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Sets an item's status as a document does: the document named in the
    // transaction, the change in the same statement.
    void changeStatus(const char* table, qint64 number, int status, const QString& dosyaNo, qint64 islemNo,
                      const QString& extra = QString()) const
    {
        const bool cheque = QByteArray(table) == "CEKLER_ALINAN";
        Transaction t(m_db);
        exec(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_DOSYANO', ?), "
                            "RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_EVRAK_ISLEMNO', ?) FROM RDB$DATABASE"),
             {dosyaNo, QString::number(islemNo)});
        exec(QStringLiteral("UPDATE %1 SET %2 = ? %3 WHERE PORTFOYNO = ?")
                 .arg(QLatin1String(table), cheque ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"),
                      extra.isEmpty() ? QString() : QStringLiteral(", ") + extra),
             {status, number});
        t.commit();
    }
    int count(const QString& sql, const QVariantList& values = {}) const { return scalar(sql, values).toInt(); }

    // Another workstation on the same firm.
    QSqlDatabase secondWorkstation(const QString& name) const
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        return Connection::open(name, p);
    }
};

// A user whose answers the test sets; what was asked is recorded.
class RecordingPort : public UserPort {
public:
    bool hak = true;
    bool evet = true;
    QStringList cevaplar;
    QStringList kayit;

    bool allowed(const QString& code, QChar letter) override
    {
        kayit << QStringLiteral("hak ") + code + letter;
        return hak;
    }
    void warn(const QString& title, const QString& text) override { kayit << QStringLiteral("uyarı %1|%2").arg(title, text); }
    bool ask(const QString& text) override
    {
        kayit << QStringLiteral("soru ") + text;
        return evet;
    }
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset, int) override
    {
        kayit << QStringLiteral("giriş %1|%2|%3").arg(title, question, preset);
        if (cevaplar.isEmpty())
            return std::nullopt;
        return cevaplar.takeFirst();
    }
    void focus(const QString& field) override { kayit << QStringLiteral("odak ") + field; }
};

} // namespace darvo::test
