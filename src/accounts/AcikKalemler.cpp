/*
 * Builds the open-items statement for the chosen kind and turns its rows into a printable report.
 * acikKalemRaporu gets the text from acikKalemSorgusu, which fills a SqlKosulu with the values at
 * the same time; the two belong together, since the text only names its parameters. The predicates
 * odeme and detayli decide both the statement and the layout, so a summary layout is never handed
 * document lines.
 */
#include "accounts/AcikKalemler.h"

#include "accounts/AcikKalemDokumleri.h"
#include "report/ReportSource.h"

namespace darvo {

namespace {

bool odeme(AcikKalemRaporu tur)
{
    return tur == AcikKalemRaporu::Odeme || tur == AcikKalemRaporu::OdemeDetayli;
}

bool detayli(AcikKalemRaporu tur)
{
    return tur == AcikKalemRaporu::TahsilatDetayli || tur == AcikKalemRaporu::OdemeDetayli;
}

// The accounts' order: collections by the chosen item, payments by code;
// then an account's lines as the walk gave them.
QString siralama(AcikKalemRaporu tur, int secim)
{
    // Payments keep this code order whatever item is chosen, because their item acts inside the
    // procedure through AKSIRA. CARIKOD also ends the other two orders: accounts with equal names
    // or balances would otherwise mix their lines.
    QString hesap = QStringLiteral("C.CARIKOD");
    if (!odeme(tur) && secim == 1)
        hesap = QStringLiteral("C.ADISOYADI, C.CARIKOD");
    else if (!odeme(tur) && secim == 2)
        hesap = QStringLiteral("C.BAKIYE DESC, C.CARIKOD");
    return QStringLiteral(" ORDER BY ") + hesap + QStringLiteral(", A.SATIR");
}

} // namespace

QString acikKalemSorgusu(AcikKalemRaporu tur, const AcikKalemKriteri& k, SqlKosulu& kosul)
{
    // A copy, so that dropping the balance state leaves the caller's criteria untouched.
    CariListeKriteri c = k.cari;
    c.bakiye = CariListeKriteri::Bakiye::Hepsi;
    // This assignment replaces whatever the caller's object held, so everything else must be added
    // after it.
    kosul = CariListesi::kosul(c, QStringLiteral("C"));
    if (!detayli(tur))
        kosul.ekle(QStringLiteral("A.OZET = 1"));
    // Kind 9 with item 0 binds AKTARAF 2 and AKSIRA 1; kind 7 with item 0 binds 1 and 0.
    kosul.deger(QStringLiteral("AKTARAF"), odeme(tur) ? 2 : 1);
    // Payments: "Vade" (the first item) walks by due date, "TarihSaat" by date.
    kosul.deger(QStringLiteral("AKSIRA"), odeme(tur) && k.siralama == 0 ? 1 : 0);
    kosul.deger(QStringLiteral("AKBUGUN"), k.bugun.isValid() ? k.bugun : QDate::currentDate());
    // The join needs no real condition (1 = 1) because the procedure already takes the account's
    // code and balance as arguments. The CAST turns a summary line's count into text, since ALAN2
    // holds a document number on the other lines.
    return QStringLiteral(
               "SELECT C.CARIKOD AS ALAN1, "
               "IIF(A.SATIR = 1 OR A.OZET = 1, SUBSTRING(C.ADISOYADI FROM 1 FOR 40), '') AS ALAN5, "
               "IIF(A.OZET = 1, CAST(A.EVRAK AS VARCHAR(30)), A.DOSYANO) AS ALAN2, "
               "A.TARIH AS ALAN3, A.VADE AS ALAN4, A.ISLEMKODU AS ALAN6, A.GUN AS ALAN11, A.TUTAR AS ALAN12, "
               "A.AGIRLIK AS ALAN13, C.ISTEL, C.ISTEL_2 "
               "FROM CARI_BASLIK C "
               "JOIN ACIK_KALEMLER(C.CARIKOD, :AKTARAF, :AKSIRA, :AKBUGUN, C.BAKIYE) A ON 1 = 1")
           + kosul.whereIle() + siralama(tur, k.siralama);
}

QString acikKalemBasligi(AcikKalemRaporu tur)
{
    switch (tur) {
    case AcikKalemRaporu::TahsilatDetayli: return QStringLiteral("Açık Hepsalar Tahsilar Analiz Detaylı");
    case AcikKalemRaporu::Tahsilat: return QStringLiteral("Açık Hepsalar Tahsilat Analiz");
    case AcikKalemRaporu::OdemeDetayli: return QStringLiteral("Açık Hepsalar Ödeme Analiz Detaylı");
    case AcikKalemRaporu::Odeme: return QStringLiteral("Açık Hepsalar Ödeme Analiz");
    }
    return {};
}

report::Report acikKalemRaporu(const QSqlDatabase& db, AcikKalemRaporu tur, const AcikKalemKriteri& k)
{
    SqlKosulu kosul;
    // Kept as its own statement because it fills kosul: inside the call below, the order in which
    // arguments are evaluated would not be fixed.
    const QString sql = acikKalemSorgusu(tur, k, kosul);
    // yatay counts for Tahsilat alone; a payment summary stays portrait even when it is set.
    const AcikKalemDuzeni duzen = detayli(tur)                                   ? AcikKalemDuzeni::Detayli
                                  : tur == AcikKalemRaporu::Tahsilat && k.yatay ? AcikKalemDuzeni::OzetYatay
                                                                                 : AcikKalemDuzeni::Ozet;
    return faturaVadeDurumRaporu(report::FirmaBasligi::oku(db), report::TableSource::fromCondition(db, sql, kosul),
                                 duzen, acikKalemBasligi(tur));
}

} // namespace darvo
