/*
 * Picks a document's series in steps, each one tried only when the one before gives nothing. The
 * entry for a chosen sending method sends paper to the paper rule and looks up the user's own row
 * for the rest. Where that row is missing, it combines the series at hand with a warning text
 * built from the method's name. The functions only read the database and keep no state, so a
 * caller may ask again at any time and must store the result himself.
 */
#include "invoices/GonderimSerisi.h"

#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo::invoices {

namespace {

// Also the dividing line between paper and electronic: method numbers up to this one follow the
// paper rule, higher ones count as electronic.
constexpr int kKagit = 1;

} // namespace

std::optional<QString> kullaniciGonderimSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici,
                                               int sekil)
{
    QSqlQuery q = runQuery(db,
                           belge == SeriBelgesi::Fatura
                               ? QStringLiteral("SELECT SERI_NO FROM FATURA_SERI WHERE USERNAME = ? "
                                                "AND FATURA_GONDERIM_SEKLI = ?")
                               : QStringLiteral("SELECT SERI_NO FROM IRSALIYE_SERI WHERE USERNAME = ? "
                                                "AND IRSALIYE_GONDERIM_SEKLI = ?"),
                           {kullanici, sekil});
    // A missing row, a NULL and a series of blanks all end as an empty string here, so callers
    // have a single "none" case to handle.
    const QString seri = q.next() ? q.value(0).toString().trimmed() : QString();
    if (seri.isEmpty())
        return std::nullopt;
    return seri;
}

QString kagitSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici)
{
    if (const auto seri = kullaniciGonderimSerisi(db, belge, kullanici, kKagit))
        return *seri;
    const bool fatura = belge == SeriBelgesi::Fatura;
    // The placeholders are bound in the order they stand in the text: first the paper method in
    // the inner count, then the user name. The count says how many of his electronic rows use the
    // very series he last saved.
    QSqlQuery q = runQuery(db,
                           fatura ? QStringLiteral("SELECT U.FATURASERINO, (SELECT COUNT(*) FROM FATURA_SERI S "
                                                   "WHERE S.USERNAME = U.USERNAME AND S.SERI_NO = U.FATURASERINO "
                                                   "AND S.FATURA_GONDERIM_SEKLI > ?) FROM USERS U WHERE U.USERNAME = ?")
                                  : QStringLiteral("SELECT U.IRSALIYESERINO, (SELECT COUNT(*) FROM IRSALIYE_SERI S "
                                                   "WHERE S.USERNAME = U.USERNAME AND S.SERI_NO = U.IRSALIYESERINO "
                                                   "AND S.IRSALIYE_GONDERIM_SEKLI > ?) FROM USERS U WHERE U.USERNAME = ?"),
                           {kKagit, kullanici});
    // With FATURASERINO "B" and a row giving "B" to method 2, the count is 1 and "B" is passed
    // over, so the paper invoice gets "A". With no such row the count is 0 and "B" is taken.
    if (q.next() && q.value(1).toInt() == 0) {
        const QString seri = q.value(0).toString().trimmed();
        if (!seri.isEmpty())
            return seri;
    }
    return QStringLiteral("A");
}

SeriSecimi gonderimSekliSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici, int sekil,
                               const QString& mevcut)
{
    // Zero and negative method numbers also land here, so a document without a chosen method is
    // treated as paper and gets no warning.
    if (sekil <= kKagit)
        return {kagitSerisi(db, belge, kullanici), {}};
    if (const auto seri = kullaniciGonderimSerisi(db, belge, kullanici, sekil))
        return {*seri, {}};
    const QString eldeki = mevcut.trimmed();
    // The warning goes out in both cases, even when an empty current series had to be filled by
    // the paper rule.
    return {eldeki.isEmpty() ? kagitSerisi(db, belge, kullanici) : eldeki, seriTanimsizMesaji(db, belge, sekil)};
}

QString seriTanimsizMesaji(const QSqlDatabase& db, SeriBelgesi belge, int sekil)
{
    const bool fatura = belge == SeriBelgesi::Fatura;
    QSqlQuery q = runQuery(db,
                           fatura ? QStringLiteral("SELECT GONDERIM_SEKLI FROM FATURA_GONDERIM_SEKLI WHERE INDEXNO = ?")
                                  : QStringLiteral("SELECT GONDERIM_SEKLI FROM IRSALIYE_GONDERIM_SEKLI WHERE INDEXNO = ?"),
                           {sekil});
    QString ad = q.next() ? q.value(0).toString().trimmed() : QString();
    // A method that its list doesn't know, or knows without a name, is still called something
    // readable in the message.
    if (ad.isEmpty())
        ad = fatura ? QStringLiteral("E-Fatura") : QStringLiteral("E-İrsaliye");
    const QString yer = fatura ? QStringLiteral("Fatura Serileri") : QStringLiteral("Irsaliye Serileri");
    return ad + QStringLiteral(" için kullanıcınıza tanımlı bir seri yok; seri değiştirilmedi. "
                               "Seriyi Kullanıcı Parametreleri › ")
        + yer + QStringLiteral(" bölümünden tanımlayınız ya da seri kutusuna elle giriniz.");
}

} // namespace darvo::invoices
