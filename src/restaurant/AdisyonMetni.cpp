/*
 * Lays a stored bill out as plain text lines for the bill printer. The print parameters, the
 * bill's header and its lines are read in turn, the text is written from top to bottom, and empty
 * lines at the end bring it to the configured length. Only the document is built here; sending it
 * is left to the caller.
 */
#include "restaurant/AdisyonMetni.h"

#include "core/PrinterText.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Formats.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace darvo::restaurant {

AdisyonParametre AdisyonParametre::oku(const QSqlDatabase& db)
{
    AdisyonParametre p;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 FIRMAAD1, FIRMAAD2, SATIR_SAYISI, SOLBOSLUK "
                                              "FROM ADISYON_PARAMETRE ORDER BY ID"));
    // Without a row the defaults stay, and a satirSayisi of 0 brings the closing empty lines down
    // to their minimum of one.
    if (q.next()) {
        p.firmaAd1 = q.value(0).toString();
        p.firmaAd2 = q.value(1).toString();
        p.satirSayisi = q.value(2).toInt();
        p.solBosluk = q.value(3).toInt();
    }
    return p;
}

textprint::TextDocument adisyonMetni(const QSqlDatabase& db, qint64 fisKey, bool ytl)
{
    const AdisyonParametre p = AdisyonParametre::oku(db);
    QString fisNo;
    QDateTime tarih;
    Decimal tutar;
    {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIS_NO, TARIH, TUTAR FROM ADISYON_FIS WHERE INDEXNO = ?"),
                               {fisKey});
        // A key without a bill is no error here: the number and date stay empty and the text is
        // still built.
        if (q.next()) {
            fisNo = q.value(0).toString().trimmed();
            tarih = q.value(1).toDateTime();
            tutar = Decimal::fromVariant(q.value(2));
        }
    }
    const QString cizgi(70, QLatin1Char('='));
    textprint::TextDocument d;
    d.line(p.firmaAd1);
    d.line(p.firmaAd2);
    d.line(cizgi);
    // A time of exactly midnight is taken as a date without a time and printed as the day alone.
    const QString tarihMetni = !tarih.isValid()                 ? QString()
                               : tarih.time() == QTime(0, 0)     ? formatDate(tarih.date())
                                                                 : formatDateTime(tarih);
    d.line(QStringLiteral("Fis No :") + fisNo + QStringLiteral("   Tarih :") + tarihMetni);
    d.emptyLine();
    d.line(cizgi);

    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT S.STOK_ADI, L.MIKTAR, L.TOPLAMFIYAT FROM ADISYON_FIS_AYRINTI L "
                                          "LEFT JOIN ADISYON_STOK S ON S.STOKKODU = L.STOK "
                                          "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                           {fisKey});
    int m = 0;
    // Counts and writes in one step, so m is the number printed before the item and, after the
    // loop, the count of item lines that the closing empty lines depend on.
    const auto kalem = [&](const QString& ad, const QString& miktar, const Decimal& tutari) {
        ++m;
        d.line(QString::number(m) + QStringLiteral(")  ") + PadRightSpaces(ad, 30) + QLatin1Char(' ') + miktar
               + QLatin1Char(' ') + formatAmount(tutari));
    };
    while (q.next())
        kalem(q.value(0).toString(), withoutTrailingZeros(q.value(1).toString().trimmed()), Decimal::fromVariant(q.value(2)));
    // Going through kalem also raises m to 1, so the empty item line is counted in the slip's
    // length.
    if (m == 0)
        kalem(QString(), QString(), Decimal());
    d.emptyLine();
    d.line(QStringLiteral("Toplam Tutar :") + formatAmount(tutar) + (ytl ? QStringLiteral(" YTL") : QString()));
    d.emptyLines(3);
    // Each item takes one empty line away, which keeps the length constant: with satirSayisi 40, 5
    // items leave 23 lines here and 20 items leave 8. From 27 items on the result is held at 1, as
    // the subtraction would otherwise reach zero and go negative.
    d.emptyLines(std::max(1, p.satirSayisi - m - 12));
    return d;
}

} // namespace darvo::restaurant
