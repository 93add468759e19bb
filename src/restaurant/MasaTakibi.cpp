/*
 * Serves the table screen with plain values: the captions and items of the menu tabs, a bill
 * together with its lines, the change of its payment type, the names of the tables and the texts
 * of amounts and discounts. Bills and menu come from the database, while table names live in the
 * Settings, so they are not part of any bill. Tabs are counted from 1, and tab n has its caption
 * at index n - 1.
 */
#include "restaurant/MasaTakibi.h"

#include "core/Settings.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "report/ValueFormat.h"
#include "restaurant/Adisyon.h"
#include "restaurant/MenuUrunleri.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::restaurant {

namespace {

// The digit follows the "&" of the caption and so becomes the tab's shortcut key, which can be one
// character only. Tabs 1 to 9 keep their number and tab 10 gets 0, as 10 % 10 is 0.
QString sekmeRakami(int sekme)
{
    return QString::number(sekme % 10);
}

// toLongLong alone would turn NULL into 0, which the caller could not tell from a stored key.
std::optional<qint64> anahtar(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace

QStringList sekmeBasliklari(const QSqlDatabase& db)
{
    QStringList basliklar;
    // Every tab gets a general caption first, so that tabs beyond the last stored group still have
    // one: with three groups, tab 4 stays "&4  Grup".
    for (int i = 1; i <= SekmeSayisi; ++i)
        basliklar << QStringLiteral("&") + sekmeRakami(i) + QStringLiteral("  Grup") + (i == SekmeSayisi ? QStringLiteral(" ") : QString());
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 10 GRUP FROM ADISYON_STOK_GRUP ORDER BY INDEXNO"));
    // The index is tested before q.next(), so the list is not overrun even if the query returned
    // more groups than there are tabs.
    for (int i = 0; i < SekmeSayisi && q.next(); ++i)
        basliklar[i] = QStringLiteral("&") + sekmeRakami(i + 1) + QStringLiteral("   ") + q.value(0).toString().trimmed();
    return basliklar;
}

QList<MenuKalemi> sekmeKalemleri(const QSqlDatabase& db, int sekme)
{
    const SqlKosulu kosul = menuKosulu(QString(), QString(), sekme);
    Dataset ds(db);
    ds.setSql(menuSorgusu(kosul));
    kosul.bagla(ds);
    // The Dataset is never opened; it only carries the condition's named values into the
    // statement. The rows are read by position, so the first three columns of menuSorgusu must
    // keep their order.
    QSqlQuery q = ds.execWithParams(ds.sql());
    QList<MenuKalemi> kalemler;
    while (q.next())
        kalemler.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(2))});
    return kalemler;
}

void odemeTipiYaz(const QSqlDatabase& db, qint64 fisKey, int tip)
{
    // The type is looked up before the bill is touched, so an unknown one is refused with a
    // readable message and nothing is changed.
    QSqlQuery t = runQuery(db, QStringLiteral("SELECT 1 FROM ADISYON_ODEME_TIPLERI WHERE TIP = ?"), {tip});
    if (!t.next())
        throw AdisyonHatasi(QStringLiteral("Geçersiz ödeme tipi."));
    QSqlQuery q = runQuery(db, QStringLiteral("UPDATE ADISYON_FIS SET ODEME_TIPI = ? WHERE INDEXNO = ?"), {tip, fisKey});
    // The statement itself does not fail for a missing bill; zero affected rows is how it shows.
    if (q.numRowsAffected() == 0)
        throw AdisyonHatasi(QStringLiteral("Kayıt Bulunamadı"));
}

std::optional<AdisyonBilgisi> adisyonBilgisi(const QSqlDatabase& db, qint64 fisKey)
{
    // PERSONEL is joined twice, as O for the employee bearing the bill and as P for the waiter.
    // The joins are LEFT because either may be unset; an inner join would drop such a bill and it
    // would be reported as not found. The values below are read by position, so a new column
    // belongs at the end of the list.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT F.INDEXNO, F.FIS_NO, F.TARIH, F.TUTAR, F.ACIKLAMA, F.ISKONTO, F.ODEME_TIPI, "
                                          "T.ADI, F.MASA, F.DURUM, F.ODENMEZ, O.ADISOYADI, F.PERSONEL, P.ADISOYADI "
                                          "FROM ADISYON_FIS F "
                                          "LEFT JOIN ADISYON_ODEME_TIPLERI T ON T.TIP = F.ODEME_TIPI "
                                          "LEFT JOIN PERSONEL O ON O.INDEXNO = F.ODENMEZ "
                                          "LEFT JOIN PERSONEL P ON P.INDEXNO = F.PERSONEL "
                                          "WHERE F.INDEXNO = ?"),
                           {fisKey});
    if (!q.next())
        return std::nullopt;
    AdisyonBilgisi b;
    b.key = q.value(0).toLongLong();
    b.fisNo = q.value(1).toString().trimmed();
    b.tarih = q.value(2).toDateTime();
    b.tutar = Decimal::fromVariant(q.value(3));
    b.aciklama = q.value(4).toString().trimmed();
    b.iskonto = q.value(5).toInt();
    b.odemeTipi = q.value(6).toInt();
    b.odemeTipiAdi = q.value(7).toString().trimmed();
    // masa stays unset for a bill without a table, which keeps NULL apart from a table number 0.
    if (!q.value(8).isNull())
        b.masa = q.value(8).toInt();
    // A NULL DURUM reads as 0, so such a bill counts as closed.
    b.acik = q.value(9).toInt() == 1;
    b.odenmez = anahtar(q.value(10));
    b.odenmezAdi = q.value(11).toString().trimmed();
    b.personel = anahtar(q.value(12));
    b.personelAdi = q.value(13).toString().trimmed();

    // The lines come in key order, the order in which they were entered. One whose menu item is
    // gone stays in the list with an empty name.
    QSqlQuery s = runQuery(db,
                           QStringLiteral("SELECT A.INDEXNO, A.STOK, S.STOK_ADI, A.MIKTAR, A.FIYAT, A.TOPLAMFIYAT, A.IKRAM "
                                          "FROM ADISYON_FIS_AYRINTI A LEFT JOIN ADISYON_STOK S ON S.STOKKODU = A.STOK "
                                          "WHERE A.LINEINDEX = ? ORDER BY A.INDEXNO"),
                           {fisKey});
    while (s.next()) {
        AdisyonSatiri r;
        r.key = s.value(0).toLongLong();
        r.stokKodu = s.value(1).toString().trimmed();
        r.stokAdi = s.value(2).toString().trimmed();
        r.miktar = Decimal::fromVariant(s.value(3));
        r.fiyat = Decimal::fromVariant(s.value(4));
        r.toplam = Decimal::fromVariant(s.value(5));
        r.ikram = s.value(6).toInt() == 1;
        b.satirlar.append(r);
    }
    return b;
}

QString varsayilanMasaAdi(int masa)
{
    return QString::number(masa) + QStringLiteral(". Masa ");
}

QString masaAdi(const Settings& ayarlar, int masa)
{
    const QString ad = ayarlar.regReadString(QString::fromLatin1(MasaAdlariAnahtari), QStringLiteral("Masa%1").arg(masa));
    // The fallback is made on each read and not stored: table 5 shows as "5. Masa " until it has a
    // name of its own.
    return ad.isEmpty() ? varsayilanMasaAdi(masa) : ad;
}

void masaAdiYaz(Settings& ayarlar, int masa, const QString& ad)
{
    const QString key = QString::fromLatin1(MasaAdlariAnahtari);
    const QString name = QStringLiteral("Masa%1").arg(masa);
    // A blank name removes the stored value, which brings the default name back. Written as it is,
    // a name of spaces would pass the isEmpty test in masaAdi and the table would show no name.
    if (ad.trimmed().isEmpty())
        ayarlar.regDeleteValue(key, name);
    else
        ayarlar.regWriteString(key, name, ad);
}

QString tutarMetni(const Decimal& tutar)
{
    // The 0 before the point keeps a digit for amounts below one; the # places after it are
    // optional, so a whole amount shows no decimals.
    return report::formatNumber(tutar, QStringLiteral("###,###,###,##0.##"));
}

QString iskontoOraniMetni(int oran)
{
    // The quotes make the percent sign plain text placed before the number, as Turkish writes it:
    // 10 gives "%10".
    return report::formatNumber(Decimal(oran), QStringLiteral("'%'#0.##"));
}

} // namespace darvo::restaurant
