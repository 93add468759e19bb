/*
 * Checks a firm database from two sides: gfix, run as a separate process, validates the file's
 * structure, and SQL statements compare stored totals with the rows they are built from. Each
 * statement selects only what disagrees, and rowsOfChecks turns those rows, and any statement that
 * fails, into lines of text. An empty result therefore means agreement everywhere, and a caller
 * can print a non-empty one as it stands.
 */
#include "support/LedgerChecks.h"

#include "db/Connection.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

namespace darvo::test {

QString gfixFullValidation(const QString& path, const QString& server, const QString& password)
{
    QProcess gfix;
    // Both output streams are read as one, so a finding counts whichever of them gfix writes it
    // to.
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA")};
    if (!password.isEmpty())
        args << QStringLiteral("-password") << password;
    // With a server the database is named as "server:path", which goes through that server; the
    // bare path leaves the connection to the local engine.
    args << (server.isEmpty() ? path : server + QLatin1Char(':') + path);
    gfix.start(QStringLiteral("gfix"), args);
    // The limit is 300000 ms, five minutes. A gfix that could not be started ends here too, with
    // the same text.
    if (!gfix.waitForFinished(300000))
        return QStringLiteral("gfix did not finish");
    const QString out = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    // The exit status is tested beside the code because the code means nothing after a crash. A
    // zero exit is not yet a pass: the lines printed are judged below.
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        return QStringLiteral("gfix exit %1: %2").arg(gfix.exitCode()).arg(out);
    // A process killed mid-write may leave the pointer pages' "full" and
    // "swept" bits behind their data pages. The engine only reads those bits
    // as hints and sets them right on the next write, so validation counts
    // them as warnings. Any other finding is an error.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the heading and the pointer page warnings are passed over, so an output of just
        // those two lines gives an empty result. The first other line returns the whole output, to
        // keep the finding in its context.
        const QString t = line.trimmed();
        if (t == QLatin1String("Summary of validation errors"))
            continue;
        if (t.startsWith(QLatin1String("Number of pointer page warnings")))
            continue;
        return QStringLiteral("gfix exit %1: %2").arg(gfix.exitCode()).arg(out);
    }
    return {};
}

// The statements with a LEFT JOIN group the movements by card or slip and let HAVING keep the
// groups that disagree. The outer join with COALESCE makes a card without movements compare with 0
// instead of dropping out. For example, a CARI_BASLIK row with debit 100, credit 40 and balance 60
// over movements of 100 and 30 is listed: 40 is not 30, and 60 is not 70. The cheque and note
// totals use one subquery each, because joining both tables would multiply the rows: two cheques
// and three notes would give six.
QStringList totalsAgainstMovements(const QSqlDatabase& db)
{
    // Each statement lists the rows whose kept total is not the sum below it.
    const std::initializer_list<const char*> checks = {
        "SELECT 'CARI_BASLIK', c.CARIKOD, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE, "
        "       COALESCE(SUM(h.BORC), 0), COALESCE(SUM(h.ALACAK), 0) "
        "  FROM CARI_BASLIK c LEFT JOIN CARI_HAREKET h ON h.CARIKOD = c.CARIKOD "
        " GROUP BY c.CARIKOD, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "HAVING c.TOPLAMBORC <> COALESCE(SUM(h.BORC), 0) OR c.TOPLAMALACAK <> COALESCE(SUM(h.ALACAK), 0) "
        "    OR c.BAKIYE <> COALESCE(SUM(h.BORC), 0) - COALESCE(SUM(h.ALACAK), 0)",
        "SELECT 'GIDER_BASLIK', g.GIDERKODU, g.TOPLAMTUTAR, COALESCE(SUM(h.TUTAR), 0) "
        "  FROM GIDER_BASLIK g LEFT JOIN GIDER_HAREKET h ON h.GIDERKODU = g.GIDERKODU "
        " GROUP BY g.GIDERKODU, g.TOPLAMTUTAR HAVING COALESCE(g.TOPLAMTUTAR, 0) <> COALESCE(SUM(h.TUTAR), 0)",
        "SELECT 'GELIR_BASLIK', g.GELIRKODU, g.TOPLAMTUTAR, COALESCE(SUM(h.TUTAR), 0) "
        "  FROM GELIR_BASLIK g LEFT JOIN GELIR_HAREKET h ON h.GELIRKODU = g.GELIRKODU "
        " GROUP BY g.GELIRKODU, g.TOPLAMTUTAR HAVING COALESCE(g.TOPLAMTUTAR, 0) <> COALESCE(SUM(h.TUTAR), 0)",
        "SELECT 'GIDER_BORDRO', b.INDEXNO, b.TOPLAMTUTAR, COALESCE(SUM(s.TUTARI), 0) "
        "  FROM GIDER_BORDRO b LEFT JOIN GIDER_BORDRO_HAREKET s ON s.LINEINDEX = b.INDEXNO "
        " GROUP BY b.INDEXNO, b.TOPLAMTUTAR HAVING b.TOPLAMTUTAR <> COALESCE(SUM(s.TUTARI), 0)",
        "SELECT 'KASA_FISI', b.INDEXNO, b.TOPLAMTUTAR, COALESCE(SUM(s.TUTARI), 0) "
        "  FROM KASA_FISI b LEFT JOIN KASA_FISI_HAREKET s ON s.LINEINDEX = b.INDEXNO "
        " GROUP BY b.INDEXNO, b.TOPLAMTUTAR HAVING b.TOPLAMTUTAR <> COALESCE(SUM(s.TUTARI), 0)",
        // A current-account slip's total is its lines in the firm's currency.
        "SELECT 'CARI_BORDRO', b.INDEXNO, b.TOPLAMTUTAR, "
        "       COALESCE(SUM(IIF(s.PARABIRIMI = 0, s.TUTARI, TUTAR_CARP_KUR(s.TUTARI, s.PARAKUR))), 0) "
        "  FROM CARI_BORDRO b LEFT JOIN CARI_BORDRO_HAREKET s ON s.LINEINDEX = b.INDEXNO "
        " GROUP BY b.INDEXNO, b.TOPLAMTUTAR "
        "HAVING b.TOPLAMTUTAR <> COALESCE(SUM(IIF(s.PARABIRIMI = 0, s.TUTARI, TUTAR_CARP_KUR(s.TUTARI, s.PARAKUR))), 0)",
        "SELECT 'BANKA_BORDRO', b.INDEXNO, b.TOPLAMTUTAR, COALESCE(SUM(s.TUTARI), 0) "
        "  FROM BANKA_BORDRO b LEFT JOIN BANKA_BORDRO_HAREKET s ON s.LINEINDEX = b.INDEXNO "
        " GROUP BY b.INDEXNO, b.TOPLAMTUTAR HAVING b.TOPLAMTUTAR <> COALESCE(SUM(s.TUTARI), 0)",
        // A bank's cheque and note totals are the items lodged there for collection.
        "SELECT 'BANKA CEK/SENET', c.BANKAKODU, COALESCE(c.CEK_TOPLAM, 0), COALESCE(c.SENET_TOPLAM, 0) "
        "  FROM BANKA c "
        " WHERE COALESCE(c.CEK_TOPLAM, 0) <> (SELECT COALESCE(SUM(x.TUTAR), 0) FROM CEKLER_ALINAN x "
        "                                      WHERE x.CEKDURUMU = 3 AND x.VERILENBANKAKODU = c.BANKAKODU) "
        "    OR COALESCE(c.SENET_TOPLAM, 0) <> (SELECT COALESCE(SUM(x.TUTAR), 0) FROM SENETLER_ALINAN x "
        "                                      WHERE x.SENETDURUMU = 3 AND x.VERILENBANKAKODU = c.BANKAKODU)",
        "SELECT 'KASA', c.KASAKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "  FROM KASA c LEFT JOIN KASA_HAREKET h ON h.KASAKODU = c.KASAKODU "
        " GROUP BY c.KASAKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "HAVING c.TOPLAMBORC <> COALESCE(SUM(h.BORC), 0) OR c.TOPLAMALACAK <> COALESCE(SUM(h.ALACAK), 0) "
        "    OR c.BAKIYE <> COALESCE(SUM(h.BORC), 0) - COALESCE(SUM(h.ALACAK), 0)",
        "SELECT 'BANKA', c.BANKAKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "  FROM BANKA c LEFT JOIN BANKA_HAREKET h ON h.BANKAKODU = c.BANKAKODU "
        " GROUP BY c.BANKAKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "HAVING c.TOPLAMBORC <> COALESCE(SUM(h.BORC), 0) OR c.TOPLAMALACAK <> COALESCE(SUM(h.ALACAK), 0) "
        "    OR c.BAKIYE <> COALESCE(SUM(h.BORC), 0) - COALESCE(SUM(h.ALACAK), 0)",
        "SELECT 'PERSONEL', c.PERSONELKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "  FROM PERSONEL c LEFT JOIN PERSONEL_HAREKET h ON h.PERSONELKODU = c.PERSONELKODU "
        " GROUP BY c.PERSONELKODU, c.TOPLAMBORC, c.TOPLAMALACAK, c.BAKIYE "
        "HAVING c.TOPLAMBORC <> COALESCE(SUM(h.BORC), 0) OR c.TOPLAMALACAK <> COALESCE(SUM(h.ALACAK), 0) "
        "    OR c.BAKIYE <> COALESCE(SUM(h.BORC), 0) - COALESCE(SUM(h.ALACAK), 0)",
    };
    // The comparisons are exact, with no tolerance for rounding. The literal in the first column
    // names the table or total in the reported line, so a new statement needs one as well.
    return rowsOfChecks(db, checks);
}

QStringList riskAgainstItems(const QSqlDatabase& db)
{
    // An account with no stored risk is taken as 0. CARI_CEKSENET_RISKI is evaluated by the
    // database, so one that lacks it gives an error line, not an empty list.
    return rowsOfChecks(db, {"SELECT 'RISK', c.CARIKOD, COALESCE(c.RISK, 0), CARI_CEKSENET_RISKI(c.CARIKOD) "
                             "  FROM CARI_BASLIK c WHERE COALESCE(c.RISK, 0) <> CARI_CEKSENET_RISKI(c.CARIKOD)"});
}

QStringList rowsOfChecks(const QSqlDatabase& db, std::initializer_list<const char*> checks)
{
    QStringList found;
    for (const char* sql : checks) {
        // The try block is inside the loop, so a statement that fails becomes a line and the
        // remaining ones still run. Rows it had already returned stay in the list.
        try {
            QSqlQuery q = runQuery(db, QString::fromLatin1(sql));
            while (q.next()) {
                QStringList cells;
                // The column count comes from the result, as the checks select different numbers
                // of columns. Trimming removes the blanks that pad fixed-length CHAR values; a
                // null becomes an empty cell.
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString().trimmed();
                found << cells.join(QLatin1Char(' '));
            }
        } catch (const std::exception& e) {
            // Forty characters are enough to tell which check failed: the first one is cut to
            // "SELECT 'CARI_BASLIK', c.CARIKOD, c.TOPLA".
            found << QString::fromLatin1(sql).left(40) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        }
    }
    return found;
}

} // namespace darvo::test
