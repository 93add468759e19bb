/*
 * Builds the printed statements and lists of current accounts, and the datasets their user
 * templates read. A statement takes the account's card, a heading and a dataset of rows: ekstre
 * sets up the page, firm header and title block and attaches the rows, addColumns lays out the
 * columns, and the summary band is then extended downward. That order matters, because each
 * summary block starts at the height the previous one left. The two list reports have no account
 * block and set up their pages directly. Rows handed in are printed as they come, neither filtered
 * nor sorted here; only the template datasets run a movement query of their own.
 */
#include "accounts/CariDokumleri.h"
#include "accounts/CariIslemAdlari.h"

#include "accounts/CariBakiye.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "report/ReportSource.h"
#include "report/ValueFormat.h"

#include <QDateTime>
#include <QSqlQuery>

#include <stdexcept>

namespace darvo {

using namespace report;

namespace {

// A statement's balance text: the absolute value, "(B)" above zero, else "(A)".
QString ekstreBakiyesi(const Decimal& b)
{
    return b.abs().format(2) + (b.sign() > 0 ? QStringLiteral("(B)") : QStringLiteral("(A)"));
}

QVariant tarihKolonu(const Context& c)
{
    return formatDate(c.field(QStringLiteral("TARIHSAAT")).toDateTime().date());
}

// A movement's description on the detailed statements: a stock line as
// quantity * price / description, anything else as its description.
QVariant hareketAciklamasi(const Context& c)
{
    const Decimal m = c.decimal(QStringLiteral("MIKTAR"));
    const QString a = c.text(QStringLiteral("ACIKLAMA")).trimmed();
    // A zero quantity means there is no quantity and price to spell out, so the description stands
    // alone. Otherwise a line of 3 pieces at 12.5 reads as the quantity, an asterisk, the price, a
    // slash and then the description, which is still preceded by the slash when it is empty.
    if (m.isZero())
        return a;
    return formatNumber(m, QStringLiteral(",0.###")) + QStringLiteral(" * ")
           + formatNumber(c.decimal(QStringLiteral("BFIYAT")), QStringLiteral(",0.00##")) + QStringLiteral(" / ") + a;
}

QVariant bakiyeKolonu(const Context& c, const char* alan)
{
    // A null balance leaves the cell blank, so it stays distinct from a balance that is really
    // zero. The column name is passed in, and the side letter comes from bakiyeMetni, not from
    // ekstreBakiyesi.
    const QVariant v = c.field(QString::fromLatin1(alan));
    return v.isNull() ? QVariant() : QVariant(bakiyeMetni(Decimal::fromVariant(v)));
}

// The amount columns that end a statement: the debit and credit `tutar`
// wide and summed, the running balance with its side under `bakiye`.
QList<Column> tutarKolonlari(double tutar, const QString& bakiye, double bakiyeGenisligi)
{
    // Only the debit and credit are summed. The balance column already runs from row to row, so
    // adding its values up would mean nothing. The three columns take twice `tutar` plus
    // `bakiyeGenisligi` of the page, which the callers count in when they choose their other
    // widths.
    return {num(QStringLiteral("Borç "), QStringLiteral("BORC"), tutar).summed(),
            num(QStringLiteral("Alacak "), QStringLiteral("ALACAK"), tutar).summed(),
            col(bakiye, [](const Context& c) { return bakiyeKolonu(c, "DURUM_BAKIYE"); }, bakiyeGenisligi).right()};
}

// The account's block under the firm's header and the statement's own texts.
void ekstreUstu(Report& r, const EkstreCarisi& cari, const EkstreBasligi& b)
{
    // The positions form two blocks. A label is 28 wide, so a left value of the default width ends
    // at 28 + 90 = 118, clear of the right block at 125, and a right value ends at 125 + 28 + 37 =
    // 190. The address may be 160 wide because it sits at 20, below the last row of the right
    // block.
    Band& t = r.titleBand;
    auto satir = [&](double x, double y, const QString& baslik, const QString& deger, double w = 90) {
        t.text(x, y, 28, 5, baslik).bold().size(8);
        t.text(x + 28, y, w, 5, deger).size(8);
    };
    satir(0, 0, QStringLiteral("CARİ KOD"), cari.kod);
    satir(0, 5, QStringLiteral("CARİ AD"), cari.ad);
    satir(0, 10, QStringLiteral("YETKİLİ"), cari.yetkili);
    satir(0, 15, QStringLiteral("TEL & FAKS"), cari.telefon);
    satir(0, 20, QStringLiteral("ADRES"), cari.adres, 160);
    satir(125, 0, QStringLiteral("RİSK"), cari.risk.format(2), 37);
    // The two day counts are kept as variants so that a null prints an empty value, while a real
    // zero prints as 0 Gün.
    satir(125, 5, QStringLiteral("Ortalama Vade:"),
          cari.ortGun.isNull() ? QString() : QStringLiteral("%1 Gün").arg(cari.ortGun.toInt()), 37);
    satir(125, 10, QStringLiteral("Normal Vade:"),
          cari.borcOrtGun.isNull() ? QString() : QStringLiteral("%1 Gün").arg(cari.borcOrtGun.toInt()), 37);
    t.text(0, 26, 120, 5, b.donem).size(8);
    t.text(0, 31, 28, 5, QStringLiteral("Ara Devir  : ")).bold().size(8);
    // An empty opening text means none was worked out, either because no period was chosen or
    // because a currency statement has no rows; it prints as zero without a side letter.
    t.text(28, 31, 50, 5, b.acilis.isEmpty() ? QStringLiteral("0.00") : b.acilis).size(8);
    t.text(100, 31, 35, 5, QStringLiteral("Cari Son Durum : ")).bold().size(8);
    t.text(135, 31, 50, 5, ekstreBakiyesi(cari.bakiye)).size(8);
    // The lowest texts start at 31 and are 5 high, so they end at 36, and the band leaves 2 below
    // them. A text added further down needs a larger height.
    t.height = 38;
}

// A statement on A4: the firm's header titled `baslik`, the report's title
// `ad` and the account's code, the account's block, the rows.
Report ekstre(const FirmaBasligi& firma, const QString& baslik, const QString& ad, const EkstreCarisi& cari,
              const EkstreBasligi& b, const Dataset& satirlar, bool yatay = false, const FirmHeaderOptions& o = {})
{
    Report r;
    r.page = PageSetup::a4(yatay);
    addFirmHeader(r, firma, baslik, o);
    r.title = ad + cari.kod;
    ekstreUstu(r, cari, b);
    r.main.source = TableSource::fromDataset(satirlar);
    return r;
}

void ekstreAlti(Report& r, const EkstreCarisi& cari, const EkstreBasligi& b, int sayi)
{
    // Call this after addColumns: it starts at the summary's present height, so the block lands
    // below the totals row instead of over it. The height is moved on at the end, which lets a
    // caller append more below, as cariAyrintiPbirimliDokumu does.
    Band& s = r.summary;
    const double w = r.page.contentWidth();
    const double y = s.height;
    s.line(0, y + 0.5, w);
    s.text(0, y + 1.5, 80, 5, QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(sayi)).size(8);
    s.text(0, y + 7, 28, 5, QStringLiteral("Ara Devir  : ")).bold().size(8);
    s.text(28, y + 7, 50, 5, b.acilis.isEmpty() ? QStringLiteral("0.00") : b.acilis).size(8);
    s.text(w - 80, y + 7, 30, 5, QStringLiteral("Son Bakiye :")).bold().size(8);
    // The amount is the card's balance, not the last listed row's, so a statement limited to a
    // period still ends with the account's present state. The side letter is taken from comparing
    // the card's two totals, not from the balance's sign; equal totals give (A).
    s.text(w - 50, y + 7, 50, 5,
           cari.bakiye.abs().format(2) + (cari.toplamBorc > cari.toplamAlacak ? QStringLiteral("(B)") : QStringLiteral("(A)")))
        .right()
        .size(8);
    s.height = y + 13;
}

} // namespace

EkstreBasligi ekstreBasligi(const QSqlDatabase& db, const QString& cariKod, const CariHareketKriteri& k)
{
    EkstreBasligi b;
    // Without a date limit both texts stay empty: the period line prints blank and the opening
    // prints as zero.
    if (!k.tarihSiniri)
        return b;
    b.donem = formatDate(k.baslangic) + QStringLiteral(" - ") + formatDate(k.bitis)
              + QStringLiteral(" tarihler arası cari hareketleri");
    // The comparison is strictly before midnight of the first day, so movements of that day itself
    // stay out of the opening. For a period starting on 1 March, one stamped 28 February 23:59
    // counts and one stamped 1 March 00:00 does not. Only the account and the start date narrow
    // the sum; the other criteria are not applied to it.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT SUM(BORC) - SUM(ALACAK) FROM CARI_HAREKET "
                                          "WHERE CARIKOD = ? AND TARIHSAAT < ?"),
                           {cariKod, QDateTime(k.baslangic, QTime(0, 0))});
    const Decimal acilis = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    b.acilis = ekstreBakiyesi(acilis);
    return b;
}

QString kurluAcilisMetni(const Dataset& satirlar)
{
    // There is no first row to work back from, so the text stays empty and the title block prints
    // its zero.
    if (satirlar.isEmpty())
        return {};
    // The first row must be the earliest, since the opening is worked back from it. A debit raises
    // the running balance and a credit lowers it, so undoing the row subtracts the debit and adds
    // the credit: a first row with debit 100 and running balance 350 gives an opening of 250 (B).
    auto hucre = [&](const char* alan) {
        return Decimal::fromVariant(satirlar.valueAt(0, satirlar.fieldIndex(QString::fromLatin1(alan))));
    };
    // The balance before the first row: its running balance less its own amount.
    return ekstreBakiyesi(hucre("DURUM_BAKIYE") - hucre("BORC") + hucre("ALACAK"));
}

EkstreCarisi EkstreCarisi::oku(const QSqlDatabase& db, const QString& cariKod)
{
    EkstreCarisi c;
    // The values are read below by position, so the order of this column list is part of the code:
    // a column put in the middle shifts every index after it.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, ISFAX, MOBIL, EVTEL, ISTEL_2, "
                                          "HANGIADRES, EVADRES1, EVADRES2, ISADRES1, ISADRES2, RISK, BAKIYE, "
                                          "TOPLAMBORC, TOPLAMALACAK, ORTGUN, BORC_ORTGUN FROM CARI_BASLIK "
                                          "WHERE CARIKOD = ?"),
                           {cariKod});
    // An unknown account code is not an error here; the caller gets a default-constructed record
    // whose `kod` was never filled in.
    if (!q.next())
        return c;
    auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    c.kod = t(0);
    c.ad = t(1);
    c.yetkili = t(2);
    c.telefon = QStringList{t(3), t(4), t(5), t(6), t(7)}.join(QStringLiteral("  "));
    // The same choice as in cariSeciliAdres, made from the query instead of a band. The null test
    // is needed because a null also converts to 0, and a card with no choice would otherwise print
    // its home address.
    c.adres = q.value(8).toInt() == 0 && !q.isNull(8) ? t(9) + QStringLiteral("  ") + t(10)
                                                      : t(11) + QLatin1Char(' ') + t(12);
    c.risk = Decimal::fromVariant(q.value(13));
    c.bakiye = Decimal::fromVariant(q.value(14));
    c.toplamBorc = Decimal::fromVariant(q.value(15));
    c.toplamAlacak = Decimal::fromVariant(q.value(16));
    // Kept as variants, unlike the amounts, because ekstreUstu has to tell a null day count from a
    // count of 0.
    c.ortGun = q.value(17);
    c.borcOrtGun = q.value(18);
    return c;
}

Report cariHareketDokumu(const FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                         const EkstreBasligi& baslik)
{
    Report r = ekstre(firma, QStringLiteral("CARİ HAREKET EKSTRESİ"), QStringLiteral("Cari Hareket Ekstresi "), cari,
                      baslik, satirlar);
    // The widths add up to 180, and the nine gaps of 1 between the ten columns bring the row to
    // 189, inside the 190 that the title block reaches. Widening one column means narrowing
    // another.
    addColumns(r,
               QList<Column>{col(QStringLiteral("Tarih"), tarihKolonu, 17), col(QStringLiteral("İşlem Türü"), QStringLiteral("ISLEM_ADI"), 27),
                col(QStringLiteral("Ayrinti"), QStringLiteral("ISLEMTURU_ADI"), 13),
                col(QStringLiteral("Belge No "), QStringLiteral("DOSYANO"), 16),
                col(QStringLiteral("Vade"), report::tarihAlani(QStringLiteral("VADE")), 16),
                col(QStringLiteral("İade"),
                    [](const Context& c) -> QVariant {
                        // A null IADE converts to 0 and so prints H, like a row that is not a
                        // return.
                        return c.field(QStringLiteral("IADE")).toInt() == 0 ? QStringLiteral("H") : QStringLiteral("E");
                    },
                    7),
                col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 22)}
                   + tutarKolonlari(19, QStringLiteral("Durum Bakiye "), 24),
               {.totalsCaption = QStringLiteral("TOPLAMLAR :")});
    ekstreAlti(r, cari, baslik, satirlar.recordCount());
    return r;
}

Report cariHareketAyrintiDokumu(const FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                                const EkstreBasligi& baslik, bool yatay)
{
    FirmHeaderOptions o;
    o.phoneLine = yatay; // the portrait layout has no phone line
    Report r = ekstre(firma, QStringLiteral("Cari Hareket Ayrintili"), QStringLiteral("Cari Hareket Ayrintili "), cari,
                      baslik, satirlar, yatay, o);
    // The column list is put together in steps because both layouts share it. Upright, nine
    // columns of 182 and eight gaps make 190. Lying, the due date and detail columns join in and
    // the description grows from 23 to 50, so eleven columns of 246 and ten gaps make 256.
    QList<Column> kolonlar{col(QStringLiteral("Tarih "), tarihKolonu, 18),
                           col(QStringLiteral("İşlem Tipi"), QStringLiteral("ISLEM_ADI"), 24),
                           col(QStringLiteral("     Dosya No "), QStringLiteral("DOSYANO"), 21)};
    if (yatay)
        kolonlar << col(QStringLiteral("Vade"), report::tarihAlani(QStringLiteral("VADE")), 18)
                 << col(QStringLiteral("Ayrinti"), QStringLiteral("ISLEMTURU_ADI"), 14);
    kolonlar << col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), yatay ? 50 : 23)
             << col(QStringLiteral("Miktar"),
                    [](const Context& c) -> QVariant {
                        const Decimal m = c.decimal(QStringLiteral("MIKTAR"));
                        // Rows without a quantity, such as payments, get an empty cell instead of
                        // a 0.
                        return m.isZero() ? QVariant() : QVariant(formatNumber(m, QStringLiteral(",0.###")));
                    },
                    14)
                    .right()
             << num(yatay ? QStringLiteral("KDVli B. Fiyatı") : QStringLiteral("B. Fiyatı"), QStringLiteral("BFIYAT"),
                    yatay ? 23 : 18, QStringLiteral(",0.00####"))
             << tutarKolonlari(20, QStringLiteral("Durum Bakiye "), 24);
    addColumns(r, kolonlar, {.totalsCaption = QStringLiteral("Toplamlar :")});
    ekstreAlti(r, cari, baslik, satirlar.recordCount());
    return r;
}

Report cariAyrintiPbirimliDokumu(const FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                                 const EkstreBasligi& baslik, const QList<ParaBirimiToplami>& paraBirimleri)
{
    Report r = ekstre(firma, QStringLiteral("Cari Hareket Ekstresi Ayrintili"),
                      QStringLiteral("Cari Hareket Ekstresi Ayrintili "), cari, baslik, satirlar);
    // Quantity and price have no columns of their own here; hareketAciklamasi folds them into the
    // description. That leaves room for the currency name as the last column: 181 of widths and
    // nine gaps make 190.
    addColumns(r,
               QList<Column>{col(QStringLiteral("Tarih "), tarihKolonu, 16),
                col(QStringLiteral("İşlem Tipi"), QStringLiteral("ISLEM_ADI"), 21),
                col(QStringLiteral("Ayrinti "), QStringLiteral("ISLEMTURU_ADI"), 12),
                col(QStringLiteral("Dosya No "), QStringLiteral("DOSYANO"), 16),
                col(QStringLiteral("Vade"), report::tarihAlani(QStringLiteral("VADE")), 16),
                col(QStringLiteral("Açıklama "), hareketAciklamasi, 32)}
                   + tutarKolonlari(18, QStringLiteral("Durum Bakiye"), 22)
                   + QList<Column>{col(QString(), QStringLiteral("KURADI"), 10)},
               {.totalsCaption = QStringLiteral("Toplamlar :")});
    ekstreAlti(r, cari, baslik, satirlar.recordCount());
    // The currency block continues below what ekstreAlti has just written, so it has to come after
    // that call. The band's height depends on the number of currencies and is set only once the
    // loop has placed them all; with an empty list the heading still prints.
    Band& s = r.summary;
    double y = s.height + 1;
    s.text(0, y, 80, 5, QStringLiteral("Cari Dövizli Bakiye Bilgisi")).bold().size(9);
    y += 6;
    for (const ParaBirimiToplami& p : paraBirimleri) {
        s.text(0, y, 22, 5, QStringLiteral("Para Birimi :")).bold().size(8);
        s.text(22, y, 20, 5, p.ad).size(8);
        s.text(44, y, 24, 5, QStringLiteral("Toplam Borç :")).bold().size(8);
        s.text(68, y, 28, 5, p.borc.format(2)).right().size(8);
        s.text(98, y, 26, 5, QStringLiteral("Toplam Alacak :")).bold().size(8);
        s.text(124, y, 28, 5, p.alacak.format(2)).right().size(8);
        s.text(154, y, 14, 5, QStringLiteral("Bakiye :")).bold().size(8);
        s.text(168, y, 22, 5, bakiyeMetni(p.bakiye())).right().size(8);
        y += 5;
    }
    s.height = y + 1;
    return r;
}

Report cariKurluDokumu(const FirmaBasligi& firma, const EkstreCarisi& cari, const Dataset& satirlar,
                       const EkstreBasligi& baslik, const QString& paraBirimi)
{
    // The caller's heading is copied so that its opening can be replaced. The new one is worked
    // back from the listed rows, which keeps it in the same amounts as the running balance column
    // beside it.
    EkstreBasligi b = baslik;
    b.acilis = kurluAcilisMetni(satirlar);
    Report r = ekstre(firma, QStringLiteral("Cari Dövizli Hareket Ekstresi "),
                      QStringLiteral("Cari Dövizli Hareket Ekstresi "), cari, b, satirlar);
    r.titleBand.text(100, 26, 80, 5, QStringLiteral("Para Birimi : ") + paraBirimi).bold().size(8);
    addColumns(r,
               QList<Column>{col(QStringLiteral("Tarih"), tarihKolonu, 18),
                col(QStringLiteral("İşlem Türü"),
                    [](const Context& c) -> QVariant {
                        // Codes 1 and 2 get fixed short names for the invoices; every other code,
                        // and a null, which converts to 0, shows the name the row carries.
                        const int k = c.field(QStringLiteral("ISLEMKODU")).toInt();
                        return k == 1 ? QStringLiteral("S.Faturası")
                               : k == 2 ? QStringLiteral("A.Faturası")
                                        : c.field(QStringLiteral("ISLEM_ADI"));
                    },
                    24),
                col(QStringLiteral("Ayrinti"), QStringLiteral("ISLEMTURU_ADI"), 13),
                col(QStringLiteral("Dosya No"), QStringLiteral("DOSYANO"), 18),
                col(QStringLiteral("Açıklama"), hareketAciklamasi, 45)}
                   + tutarKolonlari(20, QStringLiteral("Durum Bakiye "), 25),
               {.totalsCaption = QStringLiteral("Toplamlar  :")});
    // This statement writes its own ending instead of calling ekstreAlti, because its closing
    // balance is the last row's running balance and not the card's. It shows only when a period
    // was chosen and there are rows; with none, the row index would be -1.
    Band& s = r.summary;
    const double y = s.height;
    s.text(0, y + 1.5, 80, 5, QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(satirlar.recordCount())).size(8);
    if (baslik.donem.isEmpty() == false && !satirlar.isEmpty()) {
        const Decimal son = Decimal::fromVariant(
            satirlar.valueAt(satirlar.recordCount() - 1, satirlar.fieldIndex(QStringLiteral("DURUM_BAKIYE"))));
        s.text(100, y + 1.5, 30, 5, QStringLiteral("Son Bakiye  :")).bold().size(8);
        s.text(130, y + 1.5, 60, 5, ekstreBakiyesi(son)).right().size(8);
    }
    s.height = y + 8;
    return r;
}

Report cariListeDokumu(const FirmaBasligi& firma, const Dataset& liste, bool sozlesme)
{
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, sozlesme ? QStringLiteral("SÖZLEŞME DURUM RAPORU") : QStringLiteral("CARİ LİSTE DURUM RAPORU"));
    r.title = QStringLiteral("Cari Liste");
    r.main.source = TableSource::fromDataset(liste);
    const QString sayi = QStringLiteral("Listelenen Kayıt Sayısı :");
    // The contract layout ends with the record count alone: its fees are not summed and it has no
    // totals caption. Eight columns of 183 and seven gaps make 190.
    if (sozlesme) {
        addColumns(r,
                   {col(QStringLiteral("Cari Kod "), QStringLiteral("CARIKOD"), 22),
                    col(QStringLiteral("Cari Adı"), QStringLiteral("ADISOYADI"), 45),
                    col(QStringLiteral("Telefon"), QStringLiteral("ISTEL"), 24),
                    col(QStringLiteral("Fax"), QStringLiteral("ISFAX"), 22),
                    num(QStringLiteral("Ücret"), QStringLiteral("SOZ_TUTAR"), 20),
                    col(QStringLiteral("Baş. Tarihi"), report::tarihAlani(QStringLiteral("SOZ_BAS_TAR")), 18),
                    col(QStringLiteral("Bit. Tarihi"), report::tarihAlani(QStringLiteral("SOZ_BIT_TAR")), 18),
                    col(QStringLiteral("Durum"), QStringLiteral("SOZLESME_DURUM"), 14)},
                   {.countCaption = sayi});
        return r;
    }
    // Builds a column function for a day count, so 45 prints as 45 (G) and a null prints nothing.
    // The inner function runs later, when the row is printed, so it holds `alan` by value; the
    // pointer stays valid because the callers pass string literals.
    auto gun = [](const char* alan) {
        return [alan](const Context& c) -> QVariant {
            const QVariant v = c.field(QString::fromLatin1(alan));
            return v.isNull() ? QVariant() : QVariant(QStringLiteral("%1 (G)").arg(v.toInt()));
        };
    };
    addColumns(r,
               {col(QStringLiteral("Cari Kod "), QStringLiteral("CARIKOD"), 22),
                col(QStringLiteral("Cari Adı"), QStringLiteral("ADISOYADI"), 42),
                col(QStringLiteral("Yetkili Adı "), QStringLiteral("MUHATAPADI"), 28),
                col(QStringLiteral("Telefon"), QStringLiteral("ISTEL"), 22),
                num(QStringLiteral("Risk"), QStringLiteral("RISK"), 18).summed(),
                col(QStringLiteral("Ort Vade"), gun("ORTGUN"), 14).right(),
                col(QStringLiteral("Nrm Vade"), gun("BORC_ORTGUN"), 16).right(),
                col(QStringLiteral("Bakiye"),
                    [](const Context& c) -> QVariant {
                        return ekstreBakiyesi(c.decimal(QStringLiteral("BAKIYE")));
                    },
                    21)
                    .right()},
               {.totalsCaption = QStringLiteral("Alt Toplamlar :"), .countCaption = sayi});
    // The balances' total with its side, in the totals row under "Bakiye"
    // beside the risks' (the columns before it and their gaps).
    r.addSum(QStringLiteral("bakiye"), QStringLiteral("BAKIYE"));
    // The balance column prints text with a side letter, so its total is registered by hand and
    // drawn here. The x position repeats the seven widths before it, 162, plus their seven gaps,
    // giving 169; with a width of 21 it ends at 190. Changing a column's width above means
    // changing it here too, and the sum's name must match the one given to addSum.
    r.summary
        .expr(22 + 42 + 28 + 22 + 18 + 14 + 16 + 7, 1, 21, 5,
              [](const Context& c) -> QVariant { return ekstreBakiyesi(c.sum(QStringLiteral("bakiye"))); })
        .right()
        .bold()
        .size(8);
    return r;
}

Report genelFaliyetDokumu(const FirmaBasligi& firma, const Dataset& liste, bool ayrinti)
{
    Report r;
    // The detailed layout lies on its side because its ten columns need 264 and nine gaps, 273 in
    // all; the short one fits upright with 184 and six gaps, 190.
    r.page = PageSetup::a4(ayrinti);
    addFirmHeader(r, firma, ayrinti ? QStringLiteral("CARİ GENEL FAALİYET RAPORU") : QStringLiteral("CARİ GENEL HAREKET RAPORU"));
    r.title = QStringLiteral("Cari Genel Hareket");
    r.main.source = TableSource::fromDataset(liste);
    // The operation's name is worked out from its code for each row, from a different name set in
    // the detailed layout. `ayrinti` is captured by value because the function is kept in the
    // returned report and outlives this call.
    auto islem = [ayrinti](const Context& c) -> QVariant { return cariIslemAdi(c.field(QStringLiteral("ISLEMKODU")), ayrinti ? IslemAdlari::ListeAyrinti : IslemAdlari::Liste); };
    const QString sayi = QStringLiteral("Kayıt Sayısı :");
    if (!ayrinti) {
        addColumns(r,
                   {col(QStringLiteral("CARİ KOD"), QStringLiteral("CARIKOD"), 22),
                    col(QStringLiteral("CARİ AD"), QStringLiteral("ADISOYADI"), 43),
                    col(QStringLiteral("TARİH"), tarihKolonu, 18), col(QStringLiteral("HAREKET "), QStringLiteral("TIPI_ADI"), 16),
                    col(QStringLiteral("EVRAK TİP/SERİ/NO"), islem, 31),
                    num(QStringLiteral("ÇIKIŞLAR"), QStringLiteral("BORC"), 27).summed(),
                    num(QStringLiteral("GİRİŞLER "), QStringLiteral("ALACAK"), 27).summed()},
                   {.totalsCaption = QStringLiteral("TOPLAMLAR"), .countCaption = sayi});
        return r;
    }
    addColumns(r,
               {col(QStringLiteral("Cari Kod "), QStringLiteral("CARIKOD"), 22),
                col(QStringLiteral("Cari Ad Soyad "), QStringLiteral("ADISOYADI"), 55),
                col(QStringLiteral("Tarih "), tarihKolonu, 18), col(QStringLiteral("İşlem "), QStringLiteral("TIPI_ADI"), 14),
                col(QStringLiteral("İşlem Türü"), islem, 26), col(QStringLiteral("Dosya No "), QStringLiteral("DOSYANO"), 22),
                col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 45),
                num(QStringLiteral("Borç "), QStringLiteral("BORC"), 24, QStringLiteral(",0.00##")).summed(),
                num(QStringLiteral("Alacak "), QStringLiteral("ALACAK"), 24, QStringLiteral(",0.00##")).summed(),
                col(QStringLiteral("P. Birim"), QStringLiteral("KURADI"), 14)},
               {.totalsCaption = QStringLiteral("Toplam :"), .countCaption = sayi});
    return r;
}

report::Bindings cariSablonVerileri(const QSqlDatabase& db, int tur, const QString& cariKod,
                                    const CariHareketKriteri& k, const QDate& bugun)
{
    // The kind is settled before any query is built, so an unsupported one throws without touching
    // the database. The address label is valid but leaves the view name empty, which later ends
    // the function after the firm and card datasets.
    QString hareketler;
    if (tur == kCariHareketAyrintiSablonu)
        hareketler = QStringLiteral("VW_CARI_HAREKET_AYRINTI");
    else if (tur == kCariHareketKurluSablonu)
        hareketler = QStringLiteral("VW_CARI_HAREKET_KURLU");
    else if (tur != kAdresEtiketSablonu)
        throw std::invalid_argument("not a template kind of the account card");

    report::Bindings b;
    b.insert(QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT * FROM FIRMA")));
    // ORTVADEGUN counts the days from `bugun` to the average due date: 15 when today is the 10th
    // and the date is the 25th of the same month, negative once the date has passed. The values
    // are bound by position, so `bugun` comes before the account code.
    b.insert(QStringLiteral("frxVw_Cari_Kart"),
             TableSource::fromSql(db,
                                  QStringLiteral("SELECT C.*, DATEDIFF(DAY FROM CAST(? AS DATE) TO CAST(C.ORTVADE AS DATE)) "
                                                 "AS ORTVADEGUN FROM CARI_BASLIK C WHERE C.CARIKOD = ?"),
                                  {bugun, cariKod}));
    if (hareketler.isEmpty())
        return b;
    // The view's own column names carry the page's condition; the official
    // state is part of it on every template.
    const SqlKosulu kosul = CariHareketleri::kosul(k, CariHareketSekmesi::Genel, QString());
    Dataset ds(db);
    ds.setReadOnly(true);
    // A view name cannot be a bound parameter, so it is joined into the text; it can only be one
    // of the two constants set above. The account code and the condition's values are bound after
    // the text is set and before the dataset is opened.
    ds.setSql(QStringLiteral("SELECT * FROM ") + hareketler + QStringLiteral(" WHERE CARIKOD = :CARIKOD")
              + kosul.veIle() + QStringLiteral(" ORDER BY TARIHSAAT, DOSYANO, SIRANO"));
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    kosul.bagla(ds);
    ds.open();
    // Templates look the movements up by these dataset names, so renaming one breaks the saved
    // designs that use it.
    b.insert(tur == kCariHareketAyrintiSablonu ? QStringLiteral("frxVw_Cari_hareket_ayrinti")
                                               : QStringLiteral("frxVw_Cari_hareket_kurlu"),
             TableSource::fromDataset(ds));
    return b;
}

QString cariSablonBasligi(int tur)
{
    // An unknown kind gives an empty title here, whereas cariSablonVerileri throws for it, so a
    // new template kind has to be added in both.
    switch (tur) {
    case kCariHareketAyrintiSablonu: return QStringLiteral("Cari Hareket Ayriti");
    case kCariHareketKurluSablonu: return QStringLiteral("Cari Hareket Kurlu");
    case kAdresEtiketSablonu: return QStringLiteral("Adres Etiket");
    default: return {};
    }
}

} // namespace darvo
