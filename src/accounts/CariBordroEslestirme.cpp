#include "accounts/CariBordroEslestirme.h"

#include "db/Connection.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace darvo {

namespace {

// The account's collection slips, oldest first, with their totals; read
// whole before any slip is matched, so no walk is open while the
// procedures write. By the account's index alone: the slip number's index
// leads with the kind, and all of the firm's collection slips would be
// read with it for each account.
QList<std::pair<QVariant, QVariant>> tahsilatFisleri(const QSqlDatabase& db, const QString& cariKod)
{
    QList<std::pair<QVariant, QVariant>> out;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT INDEXNO, TOPLAMTUTAR FROM CARI_BORDRO WHERE CARIKOD = ? "
                                          "AND BORDROTIPI + 0 = 1 ORDER BY TARIH, INDEXNO"),
                           {cariKod});
    while (q.next())
        out.append({q.value(0), q.value(1)});
    return out;
}

} // namespace

void CariBordroEslestirme::coz(const QSqlDatabase& db, const QString& cariKod)
{
    for (const auto& [fis, toplam] : tahsilatFisleri(db, cariKod)) {
        Q_UNUSED(toplam);
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE FATURA_STOKFISI_KAPAT_IPTAL (?)"), {fis});
    }
}

void CariBordroEslestirme::yenidenEslestir(const QSqlDatabase& db, const QString& cariKod)
{
    for (const auto& [fis, toplam] : tahsilatFisleri(db, cariKod))
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE FATURA_SOKFISI_KAPAT (?, ?, ?)"), {cariKod, toplam, fis});
}

CariDevirEslestirme CariBordroEslestirme::kurulum()
{
    return CariDevirEslestirme{&CariBordroEslestirme::coz, &CariBordroEslestirme::yenidenEslestir};
}

} // namespace darvo
