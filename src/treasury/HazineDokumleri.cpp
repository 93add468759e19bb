/*
 * Queries cash and bank data and lays it out as banded reports. A print runs in two steps: a
 * function reads or derives the rows into a source, then a report function takes that source over,
 * places the columns and writes the title and summary bands by hand. The bank statement and the
 * status report both compute balance as carried amount plus debit minus credit, so the carried
 * amount has to be read for the same period as the rows. The remaining functions fill code and
 * name lists and turn the criteria windows' values into query conditions.
 */
#include "treasury/HazineDokumleri.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "db/SqlKosulu.h"
#include "report/Criteria.h"
#include "report/FirmReport.h"
#include "treasury/BankaFisMetni.h"

#include <QSqlQuery>

namespace darvo::treasury {

using namespace report;

namespace {

// Builds an expression that is evaluated per printed row; a row whose TIPI is null prints an empty
// cell.
Expr yon()
{
    return [](const Context& c) -> QVariant { return yonMetni(c.field(QStringLiteral("TIPI"))); };
}

// A balance with its side, as the totals lines print it: "(B)" when not
// negative, "(A)" when negative.
QString tarafli(const Decimal& d)
{
    return d.abs().format(2) + (d < Decimal() ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

} // namespace

Expr islemKoduMetni(QString (*metin)(int))
{
    // A null code must not go through toInt() as it stands: it would read 0, which the text tables
    // word as "Devir". -1 lies outside the tables and brings up the fallback text.
    return [metin](const Context& c) -> QVariant {
        const QVariant k = c.field(QStringLiteral("ISLEMKODU"));
        return metin(k.isNull() ? -1 : k.toInt());
    };
}

Decimal devirBakiyesi(const QSqlDatabase& db, HesapTuru tur, const QString& kod, const QDate& bas,
                      std::optional<int> merkez)
{
    // Table and column names cannot be bound, so they are put in as text from the fixed table of
    // hesapTablolari(); the code and the date are bound. Each sum has its own COALESCE because an
    // account without movements, or with nulls on one side, would otherwise make the whole
    // difference null.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), 0) FROM %1 "
                                 "WHERE %2 = ? AND TARIHSAAT < ?")
                      .arg(QLatin1String(hesapTablolari(tur).hareket), QLatin1String(hesapTablolari(tur).kodAlani));
    // The comparison is strict and starts at midnight: with `bas` on 1 March, a movement stamped 1
    // March 00:00 belongs to the period and not to the carried balance. The list follows the order
    // of the question marks, so the centre's value has to be appended last, together with its
    // condition.
    QVariantList degerler{kod, bas.startOfDay()};
    if (merkez) {
        sql += QStringLiteral(" AND S_MERKEZI = ?");
        degerler << *merkez;
    }
    QSqlQuery q = runQuery(db, sql, degerler);
    return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
}

// The summary prints the sums handed in as `t` and does not add up the rows, so the caller has to
// pass totals taken over the same rows as `hareketler`.
Report kasaGenelFaliyetRaporu(const FirmaBasligi& firma, SourcePtr hareketler, const HareketToplamlari& t)
{
    Report r = firmReport(firma, QStringLiteral("KASA GENEL HAREKET RAPORU"), std::move(hareketler), true);
    ColumnOptions o;
    o.fontSize = 7;
    addColumns(r,
               {col(QStringLiteral("Kasa Kodu"), QStringLiteral("KASAKODU"), 20),
                col(QStringLiteral("Tarih"), tarihAlani(QStringLiteral("TARIHSAAT")), 18),
                col(QStringLiteral("İşlem Türü"),
                    islemKoduMetni(kasaIslemBaskiMetni), 32),
                col(QStringLiteral("İşlem"), yon(), 12),
                num(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 24),
                num(QStringLiteral("Borç"), QStringLiteral("BORC"), 24),
                col(QStringLiteral("Belge No"), QStringLiteral("DOSYANO"), 20),
                col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 50),
                col(QStringLiteral("Kasa Adı"), QStringLiteral("KASAADI"), 38),
                col(QStringLiteral("İlgili"), QStringLiteral("ILGILI"), 28)},
               o);
    Band& s = r.summary;
    const double y = summaryRule(r);
    // A caption of 32 and a value of 30 take 62 units, so blocks placed 68 apart keep a gap of 6.
    // The fourth starts at 204 and ends at 266, which is also the sum of the column widths above.
    auto satir = [&](double x, const QString& baslik, const QString& deger) {
        s.text(x, y + 1.5, 32, 5, baslik).bold().size(8);
        s.text(x + 32, y + 1.5, 30, 5, deger).right().size(8);
    };
    satir(0, QStringLiteral("Kayıt Sayısı :"), QString::number(t.satir));
    satir(68, QStringLiteral("Toplam Borç :"), t.borc.format(2));
    satir(136, QStringLiteral("Toplam Alacak :"), t.alacak.format(2));
    satir(204, QStringLiteral("Toplam Bakiye :"), (t.borc - t.alacak).format(2));
    s.height = y + 8;
    return r;
}

Report kasaListeDokumu(const FirmaBasligi& firma, SourcePtr kasalar, const QList<ParaBirimiToplami>& toplamlar)
{
    Report r = firmReport(firma, QStringLiteral("KASA LİSTESİ"), std::move(kasalar));
    addColumns(r, {col(QStringLiteral("Kasa Kodu "), QStringLiteral("KASAKODU"), 22),
                   col(QStringLiteral("Kasa Adı "), QStringLiteral("KASAADI"), 48),
                   col(QStringLiteral("Tip"), QStringLiteral("TIPADI"), 25),
                   num(QStringLiteral("Toplam Borç "), QStringLiteral("TOPLAMBORC"), 27),
                   num(QStringLiteral("Toplam Alacak"), QStringLiteral("TOPLAMALACAK"), 27),
                   col(QStringLiteral("Bakiye "),
                       [](const Context& c) -> QVariant { return bakiyeGoster(c.decimal(QStringLiteral("BAKIYE"))); },
                       27)
                       .right(),
                   col(QStringLiteral("P Birimi"), QStringLiteral("KURADI"), 12)});
    // One line of sums per currency, each under its columns and named by
    // its currency when the list holds more than one.
    Band& s = r.summary;
    double y = summaryRule(r) + 1.5;
    // Without totals one default entry stands in, so the loop still prints a totals line. A list
    // of one, stood in or real, gets the plain caption; the currency name appears from two entries
    // on.
    const QList<ParaBirimiToplami> satirlar = toplamlar.isEmpty() ? QList<ParaBirimiToplami>{{}} : toplamlar;
    int kayit = 0;
    for (const ParaBirimiToplami& p : satirlar) {
        const HareketToplamlari& t = p.toplam;
        s.text(0, y, 60, 5, satirlar.size() > 1 ? QStringLiteral("TOPLAMLAR (%1) :").arg(p.kurAdi)
                                                : QStringLiteral("TOPLAMLAR :"))
            .bold()
            .size(8);
        s.text(96, y, 27, 5, t.borc.format(2)).right().bold().size(8);
        s.text(124, y, 27, 5, t.alacak.format(2)).right().bold().size(8);
        // The balance is taken ready from the totals, while the general movement list derives its
        // own from debit and credit. Its sign goes into the side letter: -5 prints as 5 with (A),
        // and zero counts as (B).
        s.text(152, y, 27, 5, tarafli(t.bakiye)).right().bold().size(8);
        kayit += t.satir;
        y += 5.5;
    }
    s.text(0, y, 60, 5, QStringLiteral("Kayıt Sayısı : %1").arg(kayit)).size(8);
    s.height = y + 6.5;
    return r;
}

BankaEkstreBasligi BankaEkstreBasligi::oku(const QSqlDatabase& db, const QString& kod, const HareketFiltresi& f)
{
    BankaEkstreBasligi b;
    // Set before the lookup, so a code without a BANKA row still gives a header with its code and
    // empty card fields.
    b.kod = kod;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT BANKAADI, SUBEADI, HESAPNO, YETKILI, TELEFON1, TELEFON2 "
                                          "FROM BANKA WHERE BANKAKODU = ?"),
                           {kod});
    if (q.next()) {
        b.ad = q.value(0).toString();
        b.sube = q.value(1).toString();
        b.hesapNo = q.value(2).toString();
        b.yetkili = q.value(3).toString();
        b.telefon1 = q.value(4).toString();
        b.telefon2 = q.value(5).toString();
    }
    b.tarihSiniri = f.tarihSiniri;
    if (f.tarihSiniri) {
        b.baslangic = f.baslangic;
        b.bitis = f.bitis;
        // Read without a centre, so the movements of all centres count. The same figure should be
        // passed to ekstreSatirlari() as its starting balance; otherwise the BAKIYE column does
        // not continue from the carried balance printed in the title.
        b.devir = devirBakiyesi(db, HesapTuru::Banka, kod, f.baslangic);
    }
    return b;
}

QHash<int, QString> bankaHareketTipleri(const QSqlDatabase& db)
{
    QHash<int, QString> h;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TIP, ADI FROM BANKA_HAREKET_TIPLERI"));
    // Should a TIP occur twice, the row read later replaces the earlier name.
    while (q.next())
        h.insert(q.value(0).toInt(), q.value(1).toString());
    return h;
}

std::shared_ptr<TableSource> ekstreSatirlari(const Dataset& ds, const Decimal& devir, const QHash<int, QString>& turAdlari)
{
    auto src = std::make_shared<TableSource>(QStringList{
        QStringLiteral("TARIHSAAT"), QStringLiteral("ISLEMKODU"), QStringLiteral("ISLEMTURU"), QStringLiteral("TURADI"),
        QStringLiteral("DOSYANO"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK"),
        QStringLiteral("BAKIYE")});
    // An inactive dataset gives a source that has its columns but no rows, so a report can still
    // be laid out over it.
    if (!ds.isActive())
        return src;
    // The field positions are looked up once, before the loop, and not again for each row.
    auto f = [&](const char* n) { return ds.fieldIndex(QLatin1String(n)); };
    const int tarih = f("TARIHSAAT"), kod = f("ISLEMKODU"), tur = f("ISLEMTURU"), dosya = f("DOSYANO"),
              aciklama = f("ACIKLAMA"), borc = f("BORC"), alacak = f("ALACAK");
    Decimal bakiye = devir;
    for (int r = 0; r < ds.recordCount(); ++r) {
        const Decimal b = Decimal::fromVariant(ds.valueAt(r, borc));
        const Decimal a = Decimal::fromVariant(ds.valueAt(r, alacak));
        // The balance runs in the dataset's current order, so the same movements sorted
        // differently show other balances in between. From a carried 100, a debit of 50 and then a
        // credit of 30 give 150 and 120.
        bakiye += b - a;
        // ISLEMTURU may be absent from the dataset: a negative index yields a null type. A null
        // type leaves TURADI empty instead of being looked up as type 0; a type missing from the
        // hash also gives an empty name.
        const QVariant t = tur >= 0 ? ds.valueAt(r, tur) : QVariant();
        src->addRow({ds.valueAt(r, tarih), ds.valueAt(r, kod), t,
                     t.isNull() ? QString() : turAdlari.value(t.toInt()), ds.valueAt(r, dosya),
                     ds.valueAt(r, aciklama), QVariant::fromValue(b), QVariant::fromValue(a),
                     QVariant::fromValue(bakiye)});
    }
    return src;
}

Report bankaHesapEkstresi(const FirmaBasligi& firma, const BankaEkstreBasligi& b, SourcePtr satirlar)
{
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, QStringLiteral("BANKA HESAP EKSTRESİ"));
    r.title = QStringLiteral("Banka Hesap Ekstresi ") + b.kod;
    const double w = r.page.contentWidth();

    Band& t = r.titleBand;
    // Caption and value share one line; the value gets the width left after the 32 units of the
    // caption.
    auto satir = [&](double y, const QString& baslik, const QString& deger) {
        t.text(0, y, 32, 5, baslik).bold().size(8);
        t.text(32, y, w - 32, 5, deger).size(8);
    };
    satir(0, QStringLiteral("KODU / ADI"), b.kod + QStringLiteral(" / ") + b.ad);
    satir(5, QStringLiteral("BANKA ŞUBE"), b.sube);
    satir(10, QStringLiteral("HESAP NO"), b.hesapNo);
    satir(15, QStringLiteral("YETKİLİ - TEL"), b.yetkili + QStringLiteral(" - ") + b.telefon1 + QStringLiteral("  ") + b.telefon2);
    t.height = 21;
    // The period and the carried balance share one line at 20, split at w - 70. That line ends at
    // 25, beyond the 21 units set above, so the band has to grow to 26 with it.
    if (b.tarihSiniri) {
        t.text(0, 20, w - 70, 5,
               QStringLiteral("(") + formatDate(b.baslangic) + QStringLiteral(" ile ") + formatDate(b.bitis)
                   + QStringLiteral(" Tarihler arası hareketler)"))
            .size(8);
        t.text(w - 70, 20, 70, 5, QStringLiteral("Devir Bakiye = ") + b.devir.format(2)).right().bold().size(8);
        t.height = 26;
    }

    // The sums come from the rows as printed, so the summary always agrees
    // with the lines above it.
    Decimal borc, alacak;
    // The rows have to be added up before the source is moved into the report below, since
    // `satirlar` no longer holds them afterwards. A null source leaves both sums at zero.
    if (satirlar) {
        for (int i = 0; i < satirlar->rowCount(); ++i) {
            borc += Decimal::fromVariant(satirlar->value(i, QStringLiteral("BORC")));
            alacak += Decimal::fromVariant(satirlar->value(i, QStringLiteral("ALACAK")));
        }
    }
    r.main.source = std::move(satirlar);
    ColumnOptions o;
    o.fontSize = 7;
    addColumns(r,
               {col(QStringLiteral("TARİH"), tarihAlani(QStringLiteral("TARIHSAAT")), 17),
                col(QStringLiteral("İŞLEM TÜRÜ"),
                    islemKoduMetni(bankaIslemBaskiMetni), 24),
                col(QStringLiteral("AYRINTI"), QStringLiteral("TURADI"), 18),
                col(QStringLiteral("EVRAK NO"), QStringLiteral("DOSYANO"), 17),
                col(QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA"), 43),
                num(QStringLiteral("BORÇ"), QStringLiteral("BORC"), 22),
                num(QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), 22),
                num(QStringLiteral("BAKİYE"), QStringLiteral("BAKIYE"), 23)},
               o);
    Band& s = r.summary;
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 50, 5, QStringLiteral("Liste Toplamları :")).bold().size(8);
    s.text(w - 69, y + 1.5, 22, 5, borc.format(2)).right().bold().size(8);
    s.text(w - 46, y + 1.5, 22, 5, alacak.format(2)).right().bold().size(8);
    // This is the balance of the listed rows alone, without the carried amount. With 100 carried,
    // 50 debit and 30 credit it prints 20, while the "Toplam Bakiye" line below prints 120, the
    // same as the last row's BAKIYE when the rows were run from that carried amount.
    s.text(w - 23, y + 1.5, 23, 5, (borc - alacak).format(2)).right().bold().size(8);
    double yy = y + 7;
    if (b.tarihSiniri) {
        s.text(w - 110, yy, 60, 5, QStringLiteral("Ara Devir : ")).bold().size(8);
        s.text(w - 46, yy, 46, 5, b.devir.format(2)).right().size(8);
        yy += 5;
        s.text(w - 110, yy, 60, 5, QStringLiteral("Toplam Bakiye :")).bold().size(8);
        s.text(w - 46, yy, 46, 5, (b.devir + borc - alacak).format(2)).right().bold().size(8);
        yy += 5;
    }
    // `yy` has moved down by 10 when the date limit added its two lines, so the band's height fits
    // both forms.
    s.height = yy + 2;
    return r;
}

namespace {

// The code and name of every row a statement of two columns reads.
QList<QPair<QString, QString>> kodlarVeAdlar(const QSqlDatabase& db, const QString& sql)
{
    // Columns are read by position: the statement has to select the code first and the name
    // second. Nothing is bound, so `sql` has to be complete as passed.
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

} // namespace

QList<QPair<QString, QString>> bankaHesaplari(const QSqlDatabase& db)
{
    return kodlarVeAdlar(db, QStringLiteral("SELECT BANKAKODU, BANKAADI FROM BANKA ORDER BY BANKAKODU"));
}

QList<QPair<QString, QString>> kasaHesaplari(const QSqlDatabase& db)
{
    return kodlarVeAdlar(db, QStringLiteral("SELECT KASAKODU, KASAADI FROM KASA ORDER BY KASAKODU"));
}

namespace {

Choices secenekler(const QList<QPair<QString, QString>>& hesaplar)
{
    // Keeps the order of the list it is given, so the statement behind it decides the order in the
    // box.
    Choices c;
    for (const auto& [kod, ad] : hesaplar)
        c.append({kod, ad});
    return c;
}

} // namespace

Choices bankaAdlari(const QSqlDatabase& db)
{
    return secenekler(bankaHesaplari(db));
}

Choices nakitKasaAdlari(const QSqlDatabase& db)
{
    // This statement has no ORDER BY, so the choices come in whatever order the database returns
    // them, unlike those of bankaAdlari().
    return secenekler(kodlarVeAdlar(db, QStringLiteral("SELECT KASAKODU, KASAADI FROM KASA WHERE TIPI = 0")));
}

QList<QPair<QString, QString>> personelHesaplari(const QSqlDatabase& db)
{
    return kodlarVeAdlar(db, QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL ORDER BY PERSONELKODU"));
}

// The end of the period is tested in the join's ON clause. In the WHERE clause it would drop
// accounts without movements, whose joined columns are null; here they stay and COALESCE turns
// their sums into 0.
std::shared_ptr<TableSource> bankaDurumSatirlari(const QSqlDatabase& db, const BankaDurumKriteri& k)
{
    // One pass over each account's movements up to the period's end: the
    // rows before the start make the carried balance, the rest the period.
    const QString sql = QStringLiteral(
        "SELECT B.BANKAKODU, B.BANKAADI, B.SUBEADI, B.HESAPNO, "
        "CAST(COALESCE(SUM(CASE WHEN H.TARIHSAAT < :BAS THEN H.BORC - H.ALACAK END), 0) AS NUMERIC(18, 2)) AS DEVIR, "
        "CAST(COALESCE(SUM(CASE WHEN H.TARIHSAAT >= :BAS THEN H.BORC END), 0) AS NUMERIC(18, 2)) AS BORC, "
        "CAST(COALESCE(SUM(CASE WHEN H.TARIHSAAT >= :BAS THEN H.ALACAK END), 0) AS NUMERIC(18, 2)) AS ALACAK "
        "FROM BANKA B LEFT JOIN BANKA_HAREKET H ON H.BANKAKODU = B.BANKAKODU AND H.TARIHSAAT < :SON");
    SqlKosulu w;
    // BAS stands three times in the statement, so the values are given by name and konumlu() later
    // delivers the statement together with its value list.
    w.deger(QStringLiteral("BAS"), k.baslangic.startOfDay());
    // The end is exclusive and lies one day later: for a period ending 31 March the limit is 1
    // April 00:00, so a movement of 31 March 18:30 still counts.
    w.deger(QStringLiteral("SON"), k.bitis.addDays(1).startOfDay());
    w.ekle(QStringLiteral("B.BANKAKODU IS NOT NULL"));
    // The code range goes through the criteria filter instead of a hand-written condition. The
    // keys "kod.from" and "kod.to" have to match the filter's name "kod", or the range would not
    // be found.
    Criteria secilen;
    secilen.set(QStringLiteral("kod.from"), k.kodBas);
    secilen.set(QStringLiteral("kod.to"), k.kodBit);
    w = condition({Filter::codeRange(QStringLiteral("kod"), QStringLiteral("B.BANKAKODU"))}, secilen, std::move(w));
    QVariantList degerler;
    // The grouping is appended after whereIle(), as SQL wants the conditions before GROUP BY. The
    // four card columns are grouped because they are selected beside the sums.
    const QString tum = w.konumlu(sql + w.whereIle()
                                      + QStringLiteral(" GROUP BY B.BANKAKODU, B.BANKAADI, B.SUBEADI, B.HESAPNO "
                                                       "ORDER BY B.BANKAKODU"),
                                  degerler);
    const auto okunan = TableSource::fromSql(db, tum, degerler);
    // The rows are copied into a second source because KAPANIS is not part of the query.
    auto src = std::make_shared<TableSource>(
        QStringList{QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"), QStringLiteral("SUBEADI"),
                    QStringLiteral("HESAPNO"), QStringLiteral("DEVIR"), QStringLiteral("BORC"),
                    QStringLiteral("ALACAK"), QStringLiteral("KAPANIS")});
    for (int i = 0; i < okunan->rowCount(); ++i) {
        // Positions 4 to 6 follow the order of the SELECT list, so a column inserted there shifts
        // them. A carried 1000 with 300 debit and 450 credit closes at 850.
        const Decimal devir = Decimal::fromVariant(okunan->value(i, 4));
        const Decimal borc = Decimal::fromVariant(okunan->value(i, 5));
        const Decimal alacak = Decimal::fromVariant(okunan->value(i, 6));
        src->addRow({okunan->value(i, 0), okunan->value(i, 1), okunan->value(i, 2), okunan->value(i, 3),
                     QVariant::fromValue(devir), QVariant::fromValue(borc), QVariant::fromValue(alacak),
                     QVariant::fromValue(devir + borc - alacak)});
    }
    return src;
}

Report bankaSonDurumRaporu(const FirmaBasligi& firma, const BankaDurumKriteri& k, SourcePtr satirlar)
{
    Report r;
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("BANKA SON DURUM RAPORU"));
    const double w = r.page.contentWidth();
    Band& t = r.titleBand;
    t.text(0, 0, w, 5,
           QStringLiteral("(") + formatDate(k.baslangic) + QStringLiteral(" ile ") + formatDate(k.bitis)
               + QStringLiteral(" Tarihler arası)"))
        .size(8);
    t.height = 6;
    r.main.source = std::move(satirlar);
    ColumnOptions o;
    // Caption of the totals for the four amount columns marked summed() below. Their sums need no
    // code here, unlike the statement's hand-written summary.
    o.totalsCaption = QStringLiteral("TOPLAMLAR :");
    addColumns(r, {col(QStringLiteral("Banka Kodu"), QStringLiteral("BANKAKODU"), 25),
                   col(QStringLiteral("Banka Adı"), QStringLiteral("BANKAADI"), 38),
                   col(QStringLiteral("Şube"), QStringLiteral("SUBEADI"), 32),
                   col(QStringLiteral("Hesap No"), QStringLiteral("HESAPNO"), 32),
                   num(QStringLiteral("Devir Bakiye"), QStringLiteral("DEVIR"), 34).summed(),
                   num(QStringLiteral("Dönem Borç"), QStringLiteral("BORC"), 34).summed(),
                   num(QStringLiteral("Dönem Alacak"), QStringLiteral("ALACAK"), 34).summed(),
                   num(QStringLiteral("Kapanış Bakiye"), QStringLiteral("KAPANIS"), 34).summed()},
               o);
    return r;
}

// ---- the bank reports' queries ----

BankaDurumKaynagi bankaDurumKaynagi(const QSqlDatabase& db, const report::Criteria& secilen)
{
    const QString banka = QStringLiteral("banka");
    const QString tarih = QStringLiteral("tarih");
    // The values are matched by position to the members of BankaDurumKriteri. The two codes are
    // both strings and the two dates both QDate, so reordering the members would swap the limits
    // without a compile error.
    BankaDurumKriteri k{secilen.from(banka).toString(), secilen.to(banka).toString(), secilen.from(tarih).toDate(),
                        secilen.to(tarih).toDate()};
    // The criteria travel with the rows, so the title later names the very period the rows were
    // read for.
    return {k, bankaDurumSatirlari(db, k)};
}

report::Report bankaSonDurumRaporu(const QSqlDatabase& db, const BankaDurumKaynagi& kaynak)
{
    // Runs no movement query of its own: the rows come from `kaynak`, and the firm's heading is
    // read at this point.
    return bankaSonDurumRaporu(report::FirmaBasligi::oku(db), kaynak.kriter, kaynak.satirlar);
}

void bankaKriteriniOku(const report::Criteria& secilen, BankaKriteri& k)
{
    k.noAlt = secilen.from(QStringLiteral("no")).toString();
    k.noUst = secilen.to(QStringLiteral("no")).toString();
    // Without the tick the dates in `k` are left as the caller had them, while the slip numbers,
    // banks and special code are overwritten in either case. Passing a fresh `k` therefore means
    // no date limit was set here.
    if (secilen.isOn(QStringLiteral("tarih"))) {
        k.tarihBas = secilen.from(QStringLiteral("tarih")).toDate();
        k.tarihSon = secilen.to(QStringLiteral("tarih")).toDate();
    }
    k.bankaBas = secilen.from(QStringLiteral("banka")).toString();
    k.bankaSon = secilen.to(QStringLiteral("banka")).toString();
    const QVariant ozel = secilen.value(QStringLiteral("ozelKod"));
    k.ozelKod = ozel.isNull() ? QString() : ozel.toString();
}

SqlKosulu bankaFisKaynagi(const QSqlDatabase&, const report::Criteria& secilen)
{
    BankaFisKriter k;
    bankaKriteriniOku(secilen, k);
    // Added after the shared values, since the slip kind belongs to BankaFisKriter and
    // bankaKriteriniOku() knows just the common part.
    k.fisTuru = secilen.choice(QStringLiteral("tur"));
    // The result is a condition and not rows: no query runs here, and the report that prints the
    // slips has to apply it.
    return bankaFisKriterKosulu(k);
}

} // namespace darvo::treasury
