/*
 * Turns typed amounts and day counts into values, sums what the firm holds and what it owes into
 * one array of 22 amounts, and lays out two report sheets. For the cash sheet, nakitDurumu takes
 * the typed amounts, fills the array from balances and due papers, and nakitDurumDokumu prints it
 * row by row. For the dormant accounts, duraganCariler returns a row source that duraganCariDokumu
 * sets under its columns. Refused input and a missing exchange rate both surface as AnalizHatasi,
 * so no partly filled result comes back.
 */
#include "accounts/NakitDurumAnalizi.h"

#include "accounts/CariIslemAdlari.h"
#include "db/Connection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace darvo {

using namespace report;

// The readings are tried in a fixed order and the first that succeeds wins, so a text that fits
// more than one is taken by the earlier.
Decimal yazilanTutar(const QString& metin)
{
    QString t = metin.trimmed();
    if (t.isEmpty())
        return Decimal(0);
    if (auto d = Decimal::parse(t))
        return *d;
    if (auto d = Decimal::parseDisplay(t))
        return *d;
    // Turkish: dots group the thousands, a comma starts the decimals.
    static const QRegularExpression turkce(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    // "1.234,56" matches; without its dot it is "1234,56", and the comma then becomes a point,
    // "1234.56". The dots must go first, or the new decimal point would be removed with them and
    // leave 123456. A badly grouped "12.34,5" does not match this pattern.
    if (turkce.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (auto d = Decimal::parse(t))
            return *d;
    }
    throw AnalizHatasi(QStringLiteral("\"%1\" geçerli bir tutar değil. Tutarı \"1.234,56\" gibi yazınız.")
                           .arg(metin.trimmed())
                           .toStdString());
}

int yazilanGun(const QString& metin)
{
    // Five digits cap the count at 99999, so toInt cannot overflow. A sign, a point, a letter or
    // an empty text fails the pattern.
    static const QRegularExpression rakam(QStringLiteral("^\\d{1,5}$"));
    const QString t = metin.trimmed();
    if (!rakam.match(t).hasMatch())
        throw AnalizHatasi(
            QStringLiteral("\"%1\" geçerli bir gün sayısı değil. Gün sayısını rakamla yazınız.").arg(t).toStdString());
    return t.toInt();
}

namespace {

// Reads the first column of the first row, or 0 without a row. The statements passed in wrap SUM
// in COALESCE, because SUM over no rows still returns one row, and that row holds NULL.
Decimal tek(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q = runQuery(db, sql, degerler);
    return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal(0);
}

// The lira sum of a cheque or note table's amounts in state `durum` due
// by the day; another currency at its newest rate above 0 up to `bugun`.
// The table and column names are the program's own.
Decimal evrakToplami(const QSqlDatabase& db, const char* tablo, const char* durumAlani, int durum,
                     const QDate& tarih, const QDate& bugun)
{
    // Both statements below share this condition, so the rate check looks at exactly the papers
    // that are summed. A paper with no due date drops out, since comparing NULL is never true.
    const QString kosul = QStringLiteral(" WHERE X.%1 = ? AND X.VADE <= ?").arg(QLatin1String(durumAlani));
    const QString kaynak = QStringLiteral(" FROM %1 X").arg(QLatin1String(tablo));
    // Looks for one matching paper in a foreign currency with no usable rate up to `bugun`. It
    // must run before the sum, where such a paper's rate subquery would give NULL instead of a
    // rate. The LEFT JOIN still finds the paper when its currency has no KUR_BASLIK row; the name
    // in the message is then empty.
    QSqlQuery eksik = runQuery(
        db,
        QStringLiteral("SELECT FIRST 1 K.KURADI") + kaynak
            + QStringLiteral(" LEFT JOIN KUR_BASLIK K ON K.KURNO = X.PARABIRIMI") + kosul
            + QStringLiteral(" AND COALESCE(X.PARABIRIMI, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM KUR_HAREKET R "
                             "WHERE R.KURNO = X.PARABIRIMI AND R.TARIH <= ? AND R.KUR > 0)"),
        {durum, tarih, bugun});
    if (eksik.next())
        throw AnalizHatasi(QStringLiteral("\"%1\" para birimine ait kur girilmemiş; analiz yapılamadı.")
                               .arg(eksik.value(0).toString().trimmed())
                               .toStdString());
    // A NULL or 0 currency counts as lira and is added as it stands. With rates 30 on day 1, 0 on
    // day 3 and 32 on day 5, a `bugun` of day 4 takes 30: day 5 is too late and the 0 is skipped.
    // `bugun` is bound first here, because the rate subquery stands before the WHERE clause.
    return tek(db,
               QStringLiteral("SELECT COALESCE(SUM(IIF(COALESCE(X.PARABIRIMI, 0) = 0, X.TUTAR, TUTAR_CARP_KUR(X.TUTAR, "
                              "(SELECT FIRST 1 R.KUR FROM KUR_HAREKET R WHERE R.KURNO = X.PARABIRIMI "
                              "AND R.TARIH <= ? AND R.KUR > 0 ORDER BY R.TARIH DESC)))), 0)")
                   + kaynak + kosul,
               {bugun, durum, tarih});
}

} // namespace

// `tarih` limits just the due dates of cheques, notes and card payments; cash, account and bank
// balances are taken as they stand now. `bugun` picks the exchange rates, so a later `tarih` still
// values papers at today's rate. Each index is one below the sheet's number: t[0] is t1.
NakitDurumu nakitDurumu(const QSqlDatabase& db, const QDate& tarih, const YazilanTutarlar& yazilan, const QDate& bugun)
{
    NakitDurumu d;
    d.bugun = bugun;
    d.tarih = tarih;
    auto& t = d.t;
    t[0] = tek(db, QStringLiteral("SELECT COALESCE(SUM(K.BAKIYE), 0) FROM KASA K "
                                  "WHERE K.BAKIYE > 0 AND K.TIPI = 0 AND K.PBIRIMI = 0"));
    t[1] = tek(db, QStringLiteral("SELECT COALESCE(SUM(C.BAKIYE), 0) FROM CARI_BASLIK C WHERE C.BAKIYE > 0"));
    // State 0 is printed as in the portfolio and state 3, used for t[5] and t[6], as given to the
    // bank for collection, so one paper cannot be counted in both.
    t[2] = evrakToplami(db, "CEKLER_ALINAN", "CEKDURUMU", 0, tarih, bugun);
    t[3] = evrakToplami(db, "SENETLER_ALINAN", "SENETDURUMU", 0, tarih, bugun);
    t[4] = tek(db, QStringLiteral("SELECT COALESCE(SUM(B.BAKIYE), 0) FROM BANKA B WHERE B.BAKIYE > 0"));
    t[5] = evrakToplami(db, "CEKLER_ALINAN", "CEKDURUMU", 3, tarih, bugun);
    t[6] = evrakToplami(db, "SENETLER_ALINAN", "SENETDURUMU", 3, tarih, bugun);
    t[7] = tek(db, QStringLiteral("SELECT COALESCE(SUM(V.TUTAR), 0) FROM BANKA_VISA V WHERE V.DURUMU = 0 AND V.VADE <= ?"),
               {tarih});
    t[8] = yazilan.tahsilat1;
    t[9] = yazilan.tahsilat2;
    // Adds t[0] to t[9], so the two typed collections must already be in place.
    for (int i = 0; i < 10; ++i)
        t[10] += t[i];
    // Creditor balances are negative; abs makes them positive like the other payments, so the
    // total below can simply add them.
    t[11] = tek(db, QStringLiteral("SELECT COALESCE(SUM(C.BAKIYE), 0) FROM CARI_BASLIK C WHERE C.BAKIYE < 0")).abs();
    t[12] = evrakToplami(db, "CEKLER_VERILEN", "CEKDURUMU", 0, tarih, bugun);
    t[13] = evrakToplami(db, "SENETLER_VERILEN", "SENETDURUMU", 0, tarih, bugun);
    t[14] = tek(db, QStringLiteral("SELECT COALESCE(SUM(B.BAKIYE), 0) FROM BANKA B WHERE B.VISA = 0 AND B.BAKIYE < 0"))
                .abs();
    t[15] = tek(db,
                QStringLiteral("SELECT COALESCE(SUM(V.TUTAR), 0) FROM BANKA_FIRMA_VISA V WHERE V.DURUMU = 0 AND V.VADE <= ?"),
                {tarih})
                .abs();
    t[16] = yazilan.odeme1;
    t[17] = yazilan.odeme2;
    // Adds t[11] to t[17]. The total sits at t[18], outside the loop's range, and so is not added
    // to itself.
    for (int i = 11; i < 18; ++i)
        t[18] += t[i];
    t[19] = t[10];
    t[20] = t[18];
    // The closing position is negative when payments exceed collections: 1000 to collect against
    // 1200 to pay gives -200.
    t[21] = t[10] - t[18];
    return d;
}

Report nakitDurumDokumu(const FirmaBasligi& firma, const NakitDurumu& d)
{
    // The sheet's rows: section caption, row caption, the amount's label.
    struct Satir {
        const char* bolum;
        const char* aciklama;
        // The 1-based label, t1 to t22, not the array index. A 0 or a 23 here would read outside
        // the array.
        int t;
    };
    // Row order is print order. The captions are UTF-8 literals, hence fromUtf8 when the rows are
    // added.
    static const Satir satirlar[] = {
        {"NAKİT KASA DURUMU", "MEVCUT NAKİT PARA", 1},
        {"FİRMAMIZA BORCU BULUNAN CARİLER", "BORÇ BAKİYELİ AÇIK HESAPLAR", 2},
        {"MÜŞTERİ  ÇEKLERİ", "PORTFOYDE BULUNAN ÇEKLER", 3},
        {"MÜŞTERİ SENETLERİ", "PORTFOYDE BULUNAN SENETLER", 4},
        {"BANKADAKİ MEVDUAT TOPLAMI", "MEVCUT NAKİT PARA", 5},
        {"BANKADAKİ TAHSİLDEKİ ÇEKLER", "TAHSİLE VERİLEN MÜŞTERİ ÇEKLERİ", 6},
        {"BANKADAKİ TAHSİLDEKİ SENETLER", "TAHSİLE VERİLEN MÜŞTERİ SENETLERİ", 7},
        {"BANKADAKİ MÜŞTERİ KREDİ KARTLARI", "MÜŞTERİ VİSALARI", 8},
        {"MUHTELİF TAHSİLATLAR", "", 9},
        {"MUHTELİF TAHSİLATLAR", "", 10},
        {"MUHTEMELEN YAPILACAK OLAN TAHSİLAT TOPLAMI", "", 11},
        {"FİRMAMIZDAN ALACAKLI CARİLER", "ALACAK BAKİYELİ AÇIK HESAPLAR", 12},
        {"FİRMAMIZIN VERDİĞİ ÇEKLER", "FİRMAMIZIN ÖDENMEMİŞ ÇEKLERİ", 13},
        {"FİRMAMIZIN VERDİĞİ SENETLER", "FİRMAMIZIN ÖDENMEMİŞ SENETLERİ", 14},
        {"BANKADAKİ KREDİ HESABI", "ALACAK BAKİYELİ MEVDUAT HESAPLARI", 15},
        {"BANKADAKİ FİRMAMIZIN KREDİ KARTLARI", "FİRMAMIZIN ÖDENMEMİŞ VİSALARI", 16},
        {"MUHTELİF YAPILACAK ÖDEMELER ", "", 17},
        {"MUHTELİF YAPILACAK ÖDEMELER ", "", 18},
        {"MUHTEMELEN YAPILACAK OLAN ÖDEMLER TOPLAMI", "", 19},
        {"KASA + BANKA NAKİT DURUM  VE DİĞER YAPILACAK TAHSİLATLAR TOPLAMI", "", 20},
        {"YAPILACAK ÖDEMELER TOPLAMI", "", 21},
        {"TAHSİLAT VE ÖDEMELER SON DURUMU", "", 22},
    };
    // The field names given here must match those the columns below ask for.
    auto kaynak = std::make_shared<TableSource>(
        QStringList{QStringLiteral("BOLUM"), QStringLiteral("ACIKLAMA"), QStringLiteral("TUTAR")});
    for (const Satir& s : satirlar)
        kaynak->addRow({QString::fromUtf8(s.bolum), QString::fromUtf8(s.aciklama), QVariant::fromValue(d.t[s.t - 1])});
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma,
                  d.bugun.toString(QStringLiteral("dd/MM/yyyy"))
                      + QStringLiteral("TARİHİNE GÖRE MEVCUT NAKİT VE MUHTEMEL YAPILACAK TAHSİLAT ANALİZ"),
                  {.pageNumber = false, .titleSize = 10});
    r.title = QStringLiteral("Nakit Durum Analiz");
    r.main.source = kaynak;
    addColumns(r,
               {col(QString(), QStringLiteral("BOLUM"), 106), col(QString(), QStringLiteral("ACIKLAMA"), 60),
                num(QString(), QStringLiteral("TUTAR"), 22)},
               {.rowHeight = 7, .fontSize = 8, .totalsCaption = QString()});
    return r;
}

// Compares against a midnight, so the time of day does not matter. With `bugun` 31 March and `gun`
// 30 the limit is 1 March 00:00: a movement on 28 February at 23:59 is listed, one on 1 March, 30
// days back, is not. An account with no sale or stock exit never appears, while one lacking its
// CARI_BASLIK row is kept with a NULL name. The values are bound in the order of the question
// marks, the day for GUN first.
SourcePtr duraganCariler(const QSqlDatabase& db, int gun, const QDate& bugun)
{
    // Each account's newest sale or stock exit by its date, then the row of
    // that moment with the highest document number and key; listed when
    // its day is more than `gun` days before today.
    const QString sql = QStringLiteral(
        "SELECT G.CARIKOD, C.ADISOYADI, G.TARIH, DATEDIFF(DAY FROM CAST(G.TARIH AS DATE) TO CAST(? AS DATE)) GUN, "
        "H.INDEXNO, H.ISLEMKODU, H.DOSYANO, H.BORC FROM ("
        "SELECT M.CARIKOD, M.TARIH, (SELECT FIRST 1 N.INDEXNO FROM CARI_HAREKET N WHERE N.CARIKOD = M.CARIKOD "
        "AND N.TARIHSAAT = M.TARIH AND N.TIPI = 2 AND N.ISLEMKODU IN (1, 11) "
        "ORDER BY N.DOSYANO DESC, N.INDEXNO DESC) INDEXNO FROM ("
        "SELECT S.CARIKOD, MAX(S.TARIHSAAT) TARIH FROM CARI_HAREKET S WHERE S.TIPI = 2 AND S.ISLEMKODU IN (1, 11) "
        "GROUP BY S.CARIKOD) M WHERE M.TARIH < ?) G "
        "JOIN CARI_HAREKET H ON H.INDEXNO = G.INDEXNO "
        "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = G.CARIKOD ORDER BY G.CARIKOD");
    // More than `gun` whole days: the movement's day is before today - gun.
    return TableSource::fromSql(db, sql, {bugun, bugun.addDays(-gun).startOfDay()});
}

// `gun` just goes into the title; the rows were already filtered by duraganCariler, so both calls
// need the same number.
Report duraganCariDokumu(SourcePtr satirlar, int gun)
{
    Report r;
    r.page = PageSetup::a4();
    // No firm block: the title over the page, "Sayfa " and the page at its foot.
    const double w = r.page.contentWidth();
    Band& h = r.pageHeader;
    h.text(0, 0, w, 7, QString::number(gun) + QStringLiteral(" GÜNDEN FAZLA DURAGAN MÜŞTERİLER RAPORU ")).bold().size(12).center();
    h.line(0, 8.5, w);
    h.height = 10;
    Band& f = r.pageFooter;
    // Ends at the right edge of the content: it starts 40 before the full width and is 40 wide.
    f.pageNumber(w - 40, 1, 40, 4.5, QStringLiteral("Sayfa ")).right().size(8);
    f.height = 6;
    r.title = QStringLiteral("Duragan Cari");
    r.main.source = std::move(satirlar);
    addColumns(r,
               {col(QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD"), 22),
                col(QStringLiteral("ADISOYADI"), QStringLiteral("ADISOYADI"), 38),
                col(QStringLiteral("EN SON HAR. TARİHİ"), tarihAlani(QStringLiteral("TARIH")), 35),
                col(QStringLiteral("GÜN"), QStringLiteral("GUN"), 14).center(),
                col(QStringLiteral("EVRAK CİNSİ"),
                    [](const Context& c) -> QVariant {
                        return cariIslemAdi(c.field(QStringLiteral("ISLEMKODU")), IslemAdlari::Tam);
                    },
                    31),
                col(QStringLiteral("EVRAK NO"), QStringLiteral("DOSYANO"), 20),
                num(QStringLiteral("MEBLAĞ"), QStringLiteral("BORC"), 24)},
               {.totalsCaption = QString()});
    return r;
}

} // namespace darvo
