/*
 * Gathers what the shared document print needs to print one saved invoice. faturaDokumu passes the
 * result of faturaDokumTuru to report::belgeDokumu; that result joins the messages, a function
 * that fetches the template's datasets, and the text renderer MsDosDok. The functions share no
 * state, and the invoice is known by its INDEXNO throughout.
 */
#include "invoices/FaturaDokumu.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "invoices/MsDosDok.h"
#include "report/ReportSource.h"

#include <QSqlQuery>

namespace darvo::invoices {

namespace {

std::shared_ptr<report::TableSource> kur(const QSqlDatabase& db, int kurNo, const QDate& gun)
{
    // The inner join needs a rate for exactly this day: a day without one gives a source with no
    // row, not the rate of an earlier day.
    return report::TableSource::fromSql(db,
                                        QStringLiteral("SELECT A.KURADI, B.KUR FROM KUR_BASLIK A "
                                                       "INNER JOIN KUR_HAREKET B ON A.KURNO = B.KURNO "
                                                       "WHERE B.TARIH = ? AND B.KURNO = ?"),
                                        {gun, kurNo});
}

} // namespace

QString faturaDosyasiYokMesaji()
{
    return QStringLiteral("Fatura Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Fatura Dizayn Dosyasını "
                          "Kontrol Ediniz.");
}

QString faturaDokumBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FATNOSOL, FATNOSAG FROM FATURA WHERE INDEXNO = ?"), {indexNo});
    // An unknown key throws instead of giving a title without a number. Series ABC with number 12
    // gives "Fatura No ABC-12".
    if (!q.next())
        throw std::runtime_error("Fatura bulunamadı.");
    return QStringLiteral("Fatura No ") + q.value(0).toString() + u'-' + q.value(1).toString();
}

report::Bindings faturaSablonVerileri(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun)
{
    using report::TableSource;
    // The names on the left are the ones a template uses, so renaming one breaks existing design
    // files. In the VAT set the discount share D comes off the goods base and the service base is
    // added: MATRAH 1000, D 100 and HIZMET_MATRAH 50 print as 950.
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"))},
        {QStringLiteral("frxFaturaBaslik"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_FATURA_BASLIK WHERE F_INDEXNO = ?"), {indexNo})},
        {QStringLiteral("frxFaturaDetay"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_FATURA_HAREKET WHERE LINEINDEX = ? "
                                                 "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
        // Per VAT rate, the base and the VAT after the invoice's own
        // discounts, as its totals were made of them.
        {QStringLiteral("frxFaturaKDV"),
         TableSource::fromSql(db, QStringLiteral("SELECT R.ORAN AS KDV, R.MATRAH - R.D + R.HIZMET_MATRAH AS MATRAH, "
                                                 "R.V + R.HIZMET_KDV AS KDVTUTARI FROM FATURA F, "
                                                 "FATURA_ORAN_TOPLAMLARI(F.INDEXNO, F.ISK1, F.ISK2, F.ISK3) R "
                                                 "WHERE F.INDEXNO = ? ORDER BY R.ORAN"),
                              {indexNo})},
        {QStringLiteral("frxDolar"), kur(db, 1, bugun)},
        {QStringLiteral("frxEuro"), kur(db, 2, bugun)},
    };
}

report::BelgeDokumTuru faturaDokumTuru(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun)
{
    // The function copies the connection, key and date, so it stays valid after this call returns;
    // its queries run only when it is called.
    return {faturaDosyasiYokMesaji(), QStringLiteral("Fatura Döküm Dosyası Okunamadı: "),
            [db, indexNo, bugun] { return faturaSablonVerileri(db, indexNo, bugun); },
            report::belgeMetni<MsDosDok>(db, indexNo)};
}

FaturaDokumSonucu faturaDokumu(const QSqlDatabase& db, qint64 indexNo, const FaturaDokumIstegi& istek, UserPort& port,
                               const FaturaDokumCikisi& cikis, const QDate& bugun)
{
    return report::belgeDokumu(faturaDokumTuru(db, indexNo, bugun), istek, port, cikis);
}

} // namespace darvo::invoices
