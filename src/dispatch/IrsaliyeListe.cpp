/*
 * Builds the filter condition, the list query and the totals of the dispatch-note finders. A
 * filter passes through kosul, which starts from the condition shared by the slip lists and adds
 * the note's own parts; listele opens the caller's Dataset with it. toplam reads that same
 * Dataset, so it has to follow listele. The kind given at construction decides both which notes
 * are listed and how they are sorted.
 */
#include "dispatch/IrsaliyeListe.h"

#include "db/Connection.h"
#include "invoices/FaturaListesi.h"

#include <QSqlQuery>

namespace darvo::dispatch {

IrsaliyeListeFiltresi IrsaliyeListeFiltresi::varsayilan(const QDate& bugun)
{
    IrsaliyeListeFiltresi f;
    invoices::buYilBugune(f, bugun);
    return f;
}

SqlKosulu IrsaliyeListesi::kosul(const IrsaliyeListeFiltresi& f) const
{
    SqlKosulu k = fisListeKosulu({.tablo = QStringLiteral("IRSALIYE I"),
                                  .tur = QStringLiteral("I.TIP"),
                                  .hesap = QStringLiteral("I.CARIKOD"),
                                  .tarih = QStringLiteral("I.TARIH"),
                                  .no = QStringLiteral("I.IRSNO")},
                                 int(m_tur), f);
    // A code of blanks only counts as no code and adds no condition.
    if (!f.ozelKod.trimmed().isEmpty()) {
        // The cast gives the parameter its own text type instead of one taken from the column.
        k.ekle(QStringLiteral("I.OZELKOD = CAST(:OZELKOD AS VARCHAR(100))"));
        k.deger(QStringLiteral("OZELKOD"), f.ozelKod.trimmed());
    }
    if (f.durum != FaturaDurumu::Tumu) {
        // A null flag counts as not invoiced, matching the ELSE branch of DURUM in listele.
        k.ekle(QStringLiteral("COALESCE(I.FATURALASTIMI, 0) = :DURUM"));
        k.deger(QStringLiteral("DURUM"), f.durum == FaturaDurumu::Faturalasmis ? 1 : 0);
    }
    return k;
}

void IrsaliyeListesi::listele(Dataset& ds, const IrsaliyeListeFiltresi& f) const
{
    // Newest first; the key closes the order so equal rows keep one order.
    const QString siralama = m_tur == Tip::Satis ? QStringLiteral("I.TARIH DESC, I.IRSNOSOL DESC, I.IRSNOSAG DESC, "
                                                                  "I.INDEXNO DESC")
                                                 : QStringLiteral("I.TARIH DESC, I.IRSNO DESC, I.INDEXNO DESC");
    // FATURANO in the result is the invoice's FATNO; I.FATURANO holds its INDEXNO. The left joins
    // keep notes without an account card or invoice.
    fisListesiniAc(ds,
                   QStringLiteral("I.INDEXNO, I.TIP, I.CARIKOD, C.ADISOYADI AS CARIAD, "
                                  "CAST(I.TARIH AS DATE) AS TARIH, I.IRSNO, I.OZELKOD, "
                                  "I.DEPO, I.GENELTOPLAM, I.FATURALASTIMI, "
                                  "CASE WHEN I.FATURALASTIMI = 1 THEN 'Faturalaştı' ELSE "
                                  "'Faturalaşmadı' END AS DURUM, "
                                  "F.FATNO AS FATURANO"),
                   QStringLiteral("IRSALIYE I LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                                  "LEFT JOIN FATURA F ON F.INDEXNO = I.FATURANO"),
                   kosul(f), siralama);
}

IrsaliyeListeToplami IrsaliyeListesi::toplam(const Dataset& ds)
{
    // A Dataset that is not open counts 0 notes.
    return {ds.isActive() ? ds.recordCount() : 0, fisListeToplami(ds, QStringLiteral("GENELTOPLAM"))};
}

QList<QPair<QVariant, QString>> irsaliyeOzelKodlari(const QSqlDatabase& db)
{
    QList<QPair<QVariant, QString>> kodlar;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT OZELKOD FROM IRSALIYE_OZELKOD ORDER BY OZELKOD"));
    while (q.next())
        kodlar.append({q.value(0), q.value(0).toString()});
    return kodlar;
}

} // namespace darvo::dispatch
