/*
 * Flags overdue endorsed items and deletes abandoned entries in four statements, the two updates
 * before the two deletes. Each goes through etkilenen, whose affected-row count lands in the
 * matching public counter. One delete text, filled in by temizlik, serves both the cheque and the
 * note table.
 */
#include "portfolio/GirisTemizligi.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

int etkilenen(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = runQuery(db, sql, values);
    return q.numRowsAffected();
}

// The cleanup of one received table; `kod` is the slip-line kind naming it
// (1 cheques, 2 notes).
QString temizlik(const char* tablo, const char* durum, const char* hareket)
{
    // The slip line holds the item's key as text, hence the cast, and the bound kind keeps a
    // note's line from protecting a cheque with the same number. A null amount does not equal 0,
    // so such a row stays.
    return QStringLiteral("DELETE FROM %1 C WHERE C.%2 = 0 AND C.TUTAR = 0 "
                          "AND NOT EXISTS (SELECT 1 FROM %3 H WHERE H.PORTFOYNO = C.PORTFOYNO) "
                          "AND NOT EXISTS (SELECT 1 FROM CARI_BORDRO_HAREKET L WHERE L.ISLEMKODU = ? "
                          "AND L.PORTFOYNO = CAST(C.PORTFOYNO AS VARCHAR(17))) "
                          "AND %4")
        .arg(QLatin1String(tablo), QLatin1String(durum), QLatin1String(hareket),
             attachmentGoneCondition(QStringLiteral("C.OLUSTURAN_BAGLANTI")));
}

} // namespace

void GirisTemizligi::calistir(int cekGunu, int senetGunu)
{
    if (cekGunu <= 0)
        cekGunu = VarsayilanCekGunu;
    if (senetGunu <= 0)
        senetGunu = VarsayilanSenetGunu;
    // With 15 days, a run on the 20th flags items due on the 5th or earlier. Rows already flagged
    // are left out, so the counter holds only new ones.
    riskdenDusenCek = etkilenen(m_db, QStringLiteral("UPDATE CEKLER_ALINAN SET RISKDENDUS = 1 WHERE CEKDURUMU = 1 "
                                                     "AND VADE <= CURRENT_DATE - CAST(? AS INTEGER) AND RISKDENDUS = 0"),
                                {cekGunu});
    riskdenDusenSenet = etkilenen(m_db, QStringLiteral("UPDATE SENETLER_ALINAN SET RISKDENDUS = 1 WHERE SENETDURUMU = 1 "
                                                       "AND VADE <= CURRENT_DATE - CAST(? AS INTEGER) AND RISKDENDUS = 0"),
                                  {senetGunu});
    silinenCek = etkilenen(m_db, temizlik("CEKLER_ALINAN", "CEKDURUMU", "CEKLER_ALINAN_HAREKET"), {1});
    silinenSenet = etkilenen(m_db, temizlik("SENETLER_ALINAN", "SENETDURUMU", "SENETLER_ALINAN_HAREKET"), {2});
}

} // namespace darvo::portfolio
