/*
 * Builds and runs the SQL of the sales and purchase invoice lists from one filter. The filter
 * becomes a condition with named values, and both the row query and the count and total query take
 * that same condition, so the figures agree with the rows shown. The order comes from a sort
 * column kept per list kind in static strings, shared by every list object of that kind in the
 * process. Column names cannot be bound, so a chosen one is checked against a fixed set before it
 * is stored and later joined into the statement.
 */
#include "invoices/FaturaListesi.h"

#include "core/LoginSettings.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::invoices {

namespace {

// The column last chosen for sorting, per kind of list, for the run.
QString& hatirlanan(FaturaTipi tip)
{
    // Empty means that no column was chosen, and siralama() then falls back to newest first.
    static QString alis;
    static QString satis;
    return tip == FaturaTipi::Alis ? alis : satis;
}

// Every clause starts with AND, so `k.metin` must already hold a condition. `ad` is the
// placeholder's name in `metin` without the colon.
void ekle(SqlKosulu& k, const QString& metin, const QString& ad, const QVariant& deger)
{
    k.metin += QStringLiteral(" AND ") + metin;
    k.degerler.insert(ad, deger);
}

} // namespace

// For a `bugun` of 20 May 2024 the period is 1 January to 20 May 2024, both days included once
// kosul() applies it.
void buYilBugune(FisListeFiltresi& f, const QDate& bugun)
{
    f.tarihSiniri = true;
    f.baslangic = QDate(bugun.year(), 1, 1);
    f.bitis = bugun;
}

FaturaListeFiltresi FaturaListeFiltresi::varsayilan(const QDate& bugun)
{
    FaturaListeFiltresi f;
    buYilBugune(f, bugun);
    return f;
}

QStringList FaturaListesi::eFaturaDurumlari()
{
    // The chosen item is compared with the stored status character for character, so an item with
    // altered wording or spacing would match no invoice.
    return {QStringLiteral("(EArşiv/Oluşturuldu)"),
            QStringLiteral("(Gönderildi/İşleniyor)"),
            QStringLiteral("(Gönderildi/Kabul-Ret Yanıtı Bekliyor)"),
            QStringLiteral("(İptal Tamamladı)"),
            QStringLiteral("(Taslak Yüklendi)"),
            gonderimBekliyor(),
            QStringLiteral("REJECT - PROCESSING"),
            QStringLiteral("REJECT - SUCCEED"),
            QStringLiteral("SEND - PROCESSING"),
            QStringLiteral("SEND - SUCCEED"),
            QStringLiteral("SEND - WAIT_GIB_RESPONSE")};
}

// The condition may name only columns of F, because toplam() uses it without the joins of sql().
// TIP comes first and is always present, which gives ekle() something to append to. Blank fields
// add no clause, and a status set on a purchase filter is ignored.
SqlKosulu FaturaListesi::kosul(const FaturaListeFiltresi& f) const
{
    SqlKosulu k;
    k.metin = QStringLiteral("F.TIP = :TIP");
    k.degerler.insert(QStringLiteral("TIP"), int(m_tip));
    if (!f.hesapKodu.trimmed().isEmpty())
        ekle(k, QStringLiteral("F.CARIKOD = :CARIKOD"), QStringLiteral("CARIKOD"), f.hesapKodu.trimmed());
    if (f.tarihSiniri) {
        // The to-date is taken whole: before the start of the next day.
        ekle(k, QStringLiteral("F.TARIH >= :BAS"), QStringLiteral("BAS"), QDateTime(f.baslangic, QTime(0, 0)));
        // With a to-date of 15 March the bound value is 16 March 00:00, so an invoice of 15 March
        // 23:30 is listed and one of 16 March 00:00 is not.
        ekle(k, QStringLiteral("F.TARIH < :BIT"), QStringLiteral("BIT"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    }
    if (!f.noBaslangic.trimmed().isEmpty())
        ekle(k, QStringLiteral("F.FATNO >= :NO1"), QStringLiteral("NO1"), f.noBaslangic.trimmed());
    if (!f.noBitis.trimmed().isEmpty())
        ekle(k, QStringLiteral("F.FATNO <= :NO2"), QStringLiteral("NO2"), f.noBitis.trimmed());
    if (!f.ozelKod.trimmed().isEmpty())
        ekle(k, QStringLiteral("F.OZELKOD = :OZELKOD"), QStringLiteral("OZELKOD"), f.ozelKod.trimmed());
    // The status is compared as stored: the items are the integrator's texts.
    if (m_tip == FaturaTipi::Satis && !f.eFaturaDurum.isEmpty())
        ekle(k, QStringLiteral("F.E_FATURA_DURUM = :DURUM"), QStringLiteral("DURUM"), f.eFaturaDurum);
    return k;
}

QString FaturaListesi::sql(const FaturaListeFiltresi& f) const
{
    const bool satis = m_tip == FaturaTipi::Satis;
    // Both lists show the invoice and payment dates as dates: an invoice is
    // saved with its date's day only, and its payment date is a day.
    QString s = QStringLiteral("SELECT F.INDEXNO, F.TIP, F.CARIKOD, CAST(F.TARIH AS DATE) AS TARIH, ");
    s += QStringLiteral("F.FATNO, F.OZELKOD, F.DEPO, F.MUHASEBEDURUM, F.GENELTOPLAM, ");
    s += QStringLiteral("CAST(F.ODEMETARIHI AS DATE) AS ODEMETARIHI, ");
    s += QStringLiteral("F.ACIKLAMA, F.IRSNOLARI, C.ADISOYADI AS CARIAD");
    if (satis)
        s += QStringLiteral(", F.E_FATURA_NO, F.E_FATURA, F.E_FATURA_DURUM, F.GONDERIM_SEKLI, G.GONDERIM_SEKLI AS GONDERIM_ADI");
    // The outer join keeps an invoice whose account has no card; an inner join would drop it here
    // while toplam() still counted it.
    s += QStringLiteral(" FROM FATURA F LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD");
    if (satis)
        s += QStringLiteral(" LEFT JOIN FATURA_GONDERIM_SEKLI G ON G.INDEXNO = F.GONDERIM_SEKLI");
    return s + QStringLiteral(" WHERE ") + kosul(f).metin + siralama();
}

// The text starts with a space because sql() appends it directly to the condition. With FATNO
// remembered it gives " ORDER BY F.FATNO, F.TARIH DESC, F.FATNOSAG DESC, F.INDEXNO DESC".
QString FaturaListesi::siralama() const
{
    // The key closes the order, so that equal rows keep one order.
    const QString enYeni = m_tip == FaturaTipi::Satis ? QStringLiteral("F.TARIH DESC, F.SAAT DESC, F.FATNOSAG DESC")
                                                      : QStringLiteral("F.TARIH DESC, F.FATNOSAG DESC");
    const QString alan = siralamaAlani();
    if (alan.isEmpty())
        return QStringLiteral(" ORDER BY ") + enYeni + QStringLiteral(", F.INDEXNO DESC");
    // Only a column of siralanabilir() is ever remembered: program text.
    return QStringLiteral(" ORDER BY F.") + alan + QStringLiteral(", F.TARIH DESC, F.FATNOSAG DESC, F.INDEXNO DESC");
}

void FaturaListesi::listele(Dataset& ds, const FaturaListeFiltresi& f) const
{
    // The condition is built twice from the same `f`, here for its values and in sql() for its
    // text, so the placeholders and the values match.
    kosul(f).okumayaAc(ds, sql(f));
}

FaturaListeToplami FaturaListesi::toplam(const QSqlDatabase& db, const FaturaListeFiltresi& f) const
{
    const SqlKosulu k = kosul(f);
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT SUM(F.GENELTOPLAM) AS TUTAR, COUNT(*) AS SAYI FROM FATURA F WHERE ") + k.metin);
    k.bagla(ds);
    ds.open();
    FaturaListeToplami t;
    // An aggregate without GROUP BY returns one row even when no invoice matches: SAYI is then 0
    // and TUTAR is NULL.
    if (!ds.isEmpty()) {
        t.sayi = ds.toInt(QStringLiteral("SAYI"));
        t.tutar = ds.decimal(QStringLiteral("TUTAR"));
    }
    return t;
}

QStringList FaturaListesi::siralanabilir() const
{
    QStringList alanlar = {QStringLiteral("FATNO"),       QStringLiteral("TARIH"),       QStringLiteral("CARIKOD"),
                           QStringLiteral("OZELKOD"),     QStringLiteral("ODEMETARIHI"), QStringLiteral("GENELTOPLAM"),
                           QStringLiteral("ACIKLAMA"),    QStringLiteral("IRSNOLARI")};
    if (m_tip == FaturaTipi::Satis)
        alanlar << QStringLiteral("E_FATURA_DURUM");
    return alanlar;
}

// The name is trimmed and upper-cased before the check, so " fatno " is stored as FATNO. This
// check keeps free text out of the ORDER BY, so no other path should write the remembered column.
bool FaturaListesi::siralamaSec(const QString& alan)
{
    const QString a = alan.trimmed().toUpper();
    if (!siralanabilir().contains(a))
        return false;
    hatirlanan(m_tip) = a;
    return true;
}

QString FaturaListesi::siralamaAlani() const
{
    return hatirlanan(m_tip);
}

void FaturaListesi::siralamalariUnut()
{
    hatirlanan(FaturaTipi::Alis).clear();
    hatirlanan(FaturaTipi::Satis).clear();
}

FaturaListesiSecenekleri faturaListesiSecenekleri(const QSqlDatabase& db)
{
    FaturaListesiSecenekleri s;
    QSqlQuery o = runQuery(db, QStringLiteral("SELECT OZELKOD FROM FATURA_OZELKOD ORDER BY OZELKOD"));
    // The code serves as both the value and the label of its choice.
    while (o.next())
        s.ozelKodlar.append({o.value(0), o.value(0).toString()});
    return s;
}

int gonderimBekleyenEFaturalar(const QSqlDatabase& db)
{
    // Counting in a database without the table would be an SQL error, so its absence is answered
    // with 0 first.
    if (!tableExists(db, QStringLiteral("FATURA")))
        return 0;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE E_FATURA_DURUM = ?"),
                           {QStringLiteral("GONDERIM_BEKLIYOR")});
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace darvo::invoices
