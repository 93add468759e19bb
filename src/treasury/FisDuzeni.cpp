/*
 * Lays out the head and foot of the text slips and reads their widths from one layout row. The
 * constructor steps the query onto that row and the query stays there, so the readers fetch
 * columns by name from it; a null column reads 0.
 */
#include "treasury/FisDuzeni.h"

#include "db/Connection.h"
#include "db/Formats.h"

#include <algorithm>

namespace darvo::treasury {

QString basSatiri(const QString& etiket, const QString& deger, int genislik, int solBosluk, const QString& etiket2,
                  const QString& deger2, int genislik2)
{
    // The outer sag() cuts as well as pads: with genislik 20 and solBosluk 12 the value keeps 12
    // characters, with 40 it gains 20 blanks.
    return etiket + sag(sag(deger, genislik), solBosluk) + etiket2 + sol(deger2, genislik2);
}

void fisSonu(textprint::TextDocument& doc, const Decimal& toplam, int toplamGenisligi, int solBosluk,
             int satirSayisi, int formUzunlugu)
{
    doc.emptyLine();
    if (toplamGenisligi > 0) {
        const QString satir = QStringLiteral("Toplam Tutar   :") + sol(formatAmount(toplam, 2), toplamGenisligi);
        doc.line(sol(satir, int(satir.size()) + solBosluk));
    }
    doc.fillPage(satirSayisi + 12, formUzunlugu);
}

FisDuzeniSatiri::FisDuzeniSatiri(const QSqlDatabase& db, const char* tablo)
    : m_q(runQuery(db, QStringLiteral("SELECT FIRST 1 * FROM %1 ORDER BY INDEXNO").arg(QLatin1String(tablo))))
{
    m_var = m_q.next();
}

int FisDuzeniSatiri::genislik(const char* sutun) const
{
    return std::clamp(deger(sutun), 0, 255);
}

int FisDuzeniSatiri::sayi(const char* sutun) const
{
    return std::max(0, deger(sutun));
}

int FisDuzeniSatiri::deger(const char* sutun) const
{
    return m_q.value(QString::fromLatin1(sutun)).toInt();
}

} // namespace darvo::treasury
