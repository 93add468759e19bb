/*
 * Turns the values chosen in an account criteria window into bound SQL, reads the rows and hands
 * them to the print-out of the chosen kind. cariDurumRaporu is the entry for a whole run: it picks
 * the row builder and the layout by kind. The row builders start from the account condition of
 * cariDurumKosulu and let report::condition add the dates and the invoice side. Kinds 0 and 1
 * split one ordered result into a source per account, and kind 2 rearranges VAT slots in memory.
 * Kinds 3 and 4 share the table TEMP: it has to be cleared, filled and then read through a view,
 * in that order.
 */
#include "accounts/CariDurumRaporlari.h"

#include "accounts/CariDurumDokumleri.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/ReportSource.h"
#include "report/TempTable.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <array>
#include <stdexcept>

namespace darvo {

using report::Criterion;
using report::Filter;
using report::SourcePtr;
using report::TableSource;

namespace {

// These keys tie a box to its reader: cariDurumKriterleri creates boxes under them, and the
// filters and getters below look the values up by the same text. A key changed in one place alone
// would leave the choice unread.
const QString kTarih = QStringLiteral("tarih");
const QString kKdvKutusu = QStringLiteral("kdv");
const QString kFaturaTipi = QStringLiteral("faturaTipi");
const QString kCiroSira = QStringLiteral("ciroSira");
const QString kSira = QStringLiteral("sira");
const QString kFaturaTutari = QStringLiteral("faturaTutari");

// " Kdv Grupları " before the firm's rates are read.
const QStringList kKdvBaslangic{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("18"),
                                QStringLiteral("25")};

// The movement dates on `kolon`, both days whole, when ticked.
Filter donem(const QString& kolon, const QString& onek)
{
    // `onek` begins the names of the bound values (with "H" the first day is :HBAS), so two
    // periods in one statement need different prefixes.
    return Filter::days(kTarih, kolon, onek);
}

// "Fatura Tipi": the index is FATURA.TIP, "Hepsi" every side.
Filter faturaTipiFiltresi()
{
    // The null in first place stands for "Hepsi" and adds no condition; 1 and 2 are compared with
    // F.TIP. formBsSatirlari also writes :FTIP into its select list, so the name has to stay the
    // same in both places.
    return Filter::choice(kFaturaTipi, QStringLiteral("F.TIP"), {QVariant(), 1, 2}, QStringLiteral("FTIP"));
}

// Runs a statement of the program with the ":NAME" values of `kosul`.
void kosulluCalistir(const QSqlDatabase& db, const QString& sql, const SqlKosulu& kosul)
{
    // The rewritten text and the value list come out of the same call and belong together, because
    // the values are then matched by position. A name used twice, such as :FTIP in
    // formBsSatirlari, is resolved here too.
    QVariantList degerler;
    const QString konumlu = kosul.konumlu(sql, degerler);
    runQuery(db, konumlu, degerler);
}

// A typed amount: machine text, display text, or a decimal comma.
std::optional<Decimal> sayiMetni(const QString& metin)
{
    // Works on a trimmed copy, since the last step below rewrites the text in place.
    QString t = metin.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The order decides how a text that both parsers accept is read: the machine form wins over
    // the display form.
    if (auto d = Decimal::parse(t))
        return d;
    if (auto d = Decimal::parseDisplay(t))
        return d;
    // Reached when both parsers refused the text. One comma and no dot can be a decimal comma, so
    // "0,5" is tried as "0.5"; "1,2,3" or a mix of comma and dot is ambiguous here and gives no
    // number.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        return Decimal::parse(t.replace(QLatin1Char(','), QLatin1Char('.')));
    return std::nullopt;
}

// The rows of `kaynak` by the text of `alan`, each key's rows in their order.
QHash<QString, SourcePtr> kodlaraBol(const report::ReportSource& kaynak, const QString& alan)
{
    // A key without rows gets no entry, so a reader of the result has to expect a missing account.
    QHash<QString, std::shared_ptr<TableSource>> parcalar;
    const int k = kaynak.fieldIndex(alan);
    const int n = int(kaynak.fieldNames().size());
    for (int r = 0; r < kaynak.rowCount(); ++r) {
        std::shared_ptr<TableSource>& p = parcalar[kaynak.value(r, k).toString()];
        // Indexing the hash creates a null pointer for a key seen for the first time; its table is
        // made then, with the same fields as the source. The reference stays valid because nothing
        // else is inserted before the next row.
        if (!p)
            p = std::make_shared<TableSource>(kaynak.fieldNames());
        QVariantList satir;
        satir.reserve(n);
        for (int f = 0; f < n; ++f)
            satir << kaynak.value(r, f);
        p->addRow(std::move(satir));
    }
    // The result holds another pointer type, so the map is rebuilt; the tables themselves are
    // shared, not copied.
    QHash<QString, SourcePtr> out;
    for (auto it = parcalar.cbegin(); it != parcalar.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

// Meant to be asked before a plain number is cast to CariDurumRaporu. The upper limit 4 is FormBs,
// the last enumerator, and has to move when a kind is added.
bool cariDurumRaporuMu(int raporTipi)
{
    return raporTipi >= 0 && raporTipi <= 4;
}

QString cariDurumBasligi(CariDurumRaporu tur)
{
    switch (tur) {
    case CariDurumRaporu::HareketDetay: return QStringLiteral("Genel Cari Hareket Raporu");
    case CariDurumRaporu::DetayliDurum: return QStringLiteral("Cari Genel Durum Raporu");
    case CariDurumRaporu::KdvDetay: return QStringLiteral("Fatura Raporu KDV Detaylı");
    case CariDurumRaporu::Ciro: return QStringLiteral("Cari Ciro Durum Analiz (Satış)");
    case CariDurumRaporu::FormBs: return QStringLiteral("BS Fatura Durum Analiz ");
    }
    // Reached for a value outside the enumeration. The switch has no default, so a compiler can
    // warn when a new kind lacks its caption.
    return QStringLiteral("Cari Kirter");
}

// Builds the account boxes common to the five kinds first and then appends the ones of the chosen
// kind, so the shared boxes come before the special ones.
QList<Criterion> cariDurumKriterleri(CariDurumRaporu tur, bool ayBasindan)
{
    using namespace CariKriterKutulari;
    QList<Criterion> k = cariKriterleri(Kod | OzelKodlar | Tarih | Bakiye | Sinir,
                                        {QStringLiteral("Hepsi"), QStringLiteral("Borçlu"), QStringLiteral("Alacaklı"),
                                         QStringLiteral("Bakiyeli")});
    // Changes the range after cariKriterleri made it, finding it by kind rather than by position,
    // so the order of the shared boxes does not matter here.
    if (ayBasindan)
        for (Criterion& c : k)
            if (c.kind == Criterion::DateRange) {
                c.from = report::StartDay::MonthStart;
                c.checked = true;
            }
    // The item order is the value: index 0, 1 or 2 is cast to FaturaTipiSecimi and picks the F.TIP
    // value in faturaTipiFiltresi. Reordering the texts would select the wrong side.
    const Criterion faturaTipi = Criterion::radio(kFaturaTipi, QStringLiteral("Fatura Tipi"),
                                                  {QStringLiteral("Hepsi"), QStringLiteral("Alış"), QStringLiteral("Satış")}, 1);
    switch (tur) {
    case CariDurumRaporu::HareketDetay:
    case CariDurumRaporu::DetayliDurum: break;
    case CariDurumRaporu::KdvDetay:
        // Passes kdvOranlari as a function, so the firm's rates can be read once a database is at
        // hand; the constant list serves until then.
        k << Criterion::typedBoxes(kKdvKutusu, QStringLiteral(" Kdv Grupları "), kKdvBaslangic,
                              &kdvOranlari, 10)
          << faturaTipi;
        break;
    case CariDurumRaporu::Ciro:
        // The items stand in the order of CiroSirasi and of the column names in ciroSatirlari; the
        // three lists have to change together.
        k << Criterion::list(kCiroSira, QStringLiteral("Sıralama "),
                             {QStringLiteral("CariKod"), QStringLiteral("Cari Ad"), QStringLiteral("Fatura Adet"),
                              QStringLiteral("Fatura Tutar"), QStringLiteral("Stk. Fiş Adet"),
                              QStringLiteral("Stk. Fiş Tutar"), QStringLiteral("Ciro")},
                             int(CiroSirasi::Ciro))
          << Criterion::radio(kSira, QString(), {QStringLiteral("Büyükten Küçüğe"), QStringLiteral("Küçükten Büyüğe")});
        break;
    case CariDurumRaporu::FormBs:
        // The bounds start at 5000 and 0. As 0 leaves a bound open, an unchanged window lists the
        // accounts whose invoices total 5000 or more, with no upper limit.
        k << faturaTipi
          << Criterion::textRange(kFaturaTutari, QStringLiteral("Toplam Fatura Tutarı  :"), 20)
                 .typedAs({QStringLiteral("den Büyük "), QStringLiteral("den Küçük Olanlar ")},
                          {QStringLiteral("5000"), QStringLiteral("0")});
        break;
    }
    return k;
}

FaturaTipiSecimi faturaTipiSecimi(const report::Criteria& c)
{
    // Clamped so that the cast yields a named enumerator: -1 becomes Hepsi and 7 becomes Satis.
    return FaturaTipiSecimi(qBound(0, c.choice(kFaturaTipi), 2));
}

QStringList kdvKutulari(const report::Criteria& c)
{
    // The starting rates replace a missing key, not an empty list: boxes that are present but hold
    // no texts come back as they are.
    return c.contains(kKdvKutusu) ? c.value(kKdvKutusu).toStringList() : kKdvBaslangic;
}

QStringList kdvOranlari(const QSqlDatabase& db)
{
    QStringList l;
    // ROWS 5 matches the five rate boxes. A firm with fewer rates gets a shorter list, which
    // kdvDetaySatirlari reads as empty boxes at the end.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT K.KDVORAN FROM KDVTIPLERI K ORDER BY K.KDVGRUP ROWS 5"));
    while (q.next())
        l << plainNumber(Decimal::fromVariant(q.value(0)));
    return l;
}

SqlKosulu cariDurumKosulu(const report::Criteria& c)
{
    // The condition names its columns through alias C, so a statement that uses it has to join
    // CARI_BASLIK under that alias.
    return CariListesi::kosul(cariKriteri(c), QStringLiteral("C"));
}

// ---- kinds 0 and 1 ----

CariHareketVerisi cariHareketVerisi(const QSqlDatabase& db, CariDurumRaporu tur, const report::Criteria& k)
{
    // Kept without dates and reused for the account list and the currency totals; the movement
    // query extends a copy. An account with no movement in the period therefore still appears in
    // `cariler`.
    const SqlKosulu hesap = cariDurumKosulu(k);
    CariHareketVerisi v;
    v.cariler = TableSource::fromCondition(
        db,
        QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, C.MUHATAPADI, C.ISTEL, C.ISFAX, C.MOBIL, C.EVTEL, C.ISTEL_2, "
                       "C.HANGIADRES, C.EVADRES1, C.EVADRES2, C.ISADRES1, C.ISADRES2, C.RISK, C.TOPLAMBORC, "
                       "C.TOPLAMALACAK, C.BAKIYE FROM CARI_BASLIK C")
            + hesap.whereIle() + QStringLiteral(" ORDER BY C.CARIKOD"),
        hesap);

    SqlKosulu h = hesap;
    QString sql;
    const QString kolonlar = QStringLiteral("C.CARIKOD, H.TARIHSAAT, H.TIPI, H.ISLEMKODU, H.ISLEMTURU, H.DOSYANO, "
                                            "H.VADE, H.IADE, H.ACIKLAMA, H.BORC, H.ALACAK");
    if (tur == CariDurumRaporu::DetayliDurum) {
        // The balance after each row over the account's whole history; with
        // dates the walk starts at the first day from the card's balance.
        // The walk yields no row before its first day, so the dates bound
        // the rows as they do the movement report's; their first day is
        // the same HBAS the walk starts from.
        const CariTarihAraligi t = cariTarihleri(k);
        // Bound even when no dates are ticked, because the statement names :HBAS in either case; a
        // null then means that the walk has no first day.
        h.deger(QStringLiteral("HBAS"), t.var ? QVariant(t.baslangic.startOfDay()) : QVariant());
        // `h` is moved in and assigned back, so the account condition, HBAS and the period end up
        // in one set of values for one statement.
        h = report::condition({donem(QStringLiteral("H.TARIHSAAT"), QStringLiteral("H"))}, k, std::move(h));
        // The procedure takes its argument from the row of C, so C has to be read first. The LEFT
        // JOIN with an always true condition fixes that order in Firebird, and the inner join on
        // INDEXNO then drops accounts for which the walk gave no row.
        sql = QStringLiteral("SELECT ") + kolonlar
              + QStringLiteral(", Y.BAKIYE AS DURUM_BAKIYE FROM CARI_BASLIK C "
                               "LEFT JOIN CARI_HAREKET_BAKIYELI(C.CARIKOD, CAST(:HBAS AS TIMESTAMP)) Y ON 1 = 1 "
                               "JOIN CARI_HAREKET H ON H.INDEXNO = Y.INDEXNO");
    } else {
        h = report::condition({donem(QStringLiteral("H.TARIHSAAT"), QStringLiteral("H"))}, k, std::move(h));
        sql = QStringLiteral("SELECT ") + kolonlar
              + QStringLiteral(" FROM CARI_BASLIK C JOIN CARI_HAREKET H ON H.CARIKOD = C.CARIKOD");
    }
    // kodlaraBol keeps this order inside an account, so it is the order that gets printed. INDEXNO
    // settles movements with equal time and DOSYANO; without it their sequence, and the balances
    // beside them, could change between runs.
    sql += h.whereIle() + QStringLiteral(" ORDER BY C.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO");
    // The temporary source lives until the end of this statement, which is enough because
    // kodlaraBol copies the values out.
    v.hareketler = kodlaraBol(*TableSource::fromCondition(db, sql, h), QStringLiteral("CARIKOD"));

    if (tur == CariDurumRaporu::HareketDetay) {
        // Uses `hesap`, so these totals are not limited to the chosen dates, unlike the movements.
        // The LEFT JOIN keeps a currency that has no row in KUR_BASLIK, with an empty name.
        const auto toplamlar = TableSource::fromCondition(
            db,
            QStringLiteral("SELECT C.CARIKOD, T.PARABIRIMI, P.KURADI, SUM(T.BORC) AS BORC, SUM(T.ALACAK) AS ALACAK, "
                           "SUM(T.BAKIYE) AS BAKIYE FROM CARI_BASLIK C "
                           "JOIN CARI_HAREKET_AYRINTI_TOPLAM T ON T.CARIKOD = C.CARIKOD "
                           "LEFT JOIN KUR_BASLIK P ON P.KURNO = T.PARABIRIMI")
                + hesap.whereIle()
                + QStringLiteral(" GROUP BY C.CARIKOD, T.PARABIRIMI, P.KURADI ORDER BY C.CARIKOD, T.PARABIRIMI"),
            hesap);
        v.paraBirimleri = kodlaraBol(*toplamlar, QStringLiteral("CARIKOD"));
    }
    return v;
}

QString cariOdemeSekli(const QVariant& islemKodu, const QVariant& islemTuru)
{
    // A null code converts to 0 and so goes on to the payment form.
    switch (islemKodu.toInt()) {
    case 1:
    case 2:
    case 10:
    case 11: return {};
    default: break;
    }
    // Has to come before the conversion: a null would become 0 and be printed as "Nakit".
    if (islemTuru.isNull())
        return QStringLiteral("Tanimsiz");
    static const char* const adlar[] = {"Nakit", "Çek", "Senet", "Dekont", "Virman", "Visa"};
    const int t = islemTuru.toInt();
    // The value is an index into the table, so 1 gives "Çek", while 6 or -1 falls outside and
    // gives "Tanimsiz".
    return t >= 0 && t < 6 ? QString::fromUtf8(adlar[t]) : QStringLiteral("Tanimsiz");
}

// ---- kind 2 ----

std::optional<Decimal> kdvOrani(const QString& metin)
{
    // The same parser reads the slots of the invoices, so a box and a slot written differently can
    // still compare as equal numbers.
    return sayiMetni(metin);
}

SourcePtr kdvDetaySatirlari(const QSqlDatabase& db, const report::Criteria& k)
{
    // With no dates ticked and "Hepsi" chosen, the account condition is what remains to limit the
    // invoices.
    const SqlKosulu s = report::condition({donem(QStringLiteral("F.TARIH"), QStringLiteral("F")), faturaTipiFiltresi()},
                                          k, cariDurumKosulu(k));
    const auto f = TableSource::fromCondition(
        db,
        QStringLiteral("SELECT F.CARIKOD, F.TARIH, F.TIP, F.FATNO, F.ARATOPLAM, F.KALEMISKONTOSU, F.ALTISKONTO, "
                       "C.VERGIDAIRESI, C.VERGINUMARASI, F.KDVMATRAHI, F.KDVTUTARI, F.GENELTOPLAM, C.ADISOYADI, "
                       "F.KDV_ET_1, F.KDV_ET_2, F.KDV_ET_3, F.KDV_ET_4, F.KDV_ET_5, "
                       "F.KDV_1, F.KDV_2, F.KDV_3, F.KDV_4, F.KDV_5 "
                       "FROM FATURA F JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
            + s.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.TIP, F.FATNO"),
        s);

    // value(i) gives an empty text past the end of the list, so a missing box, like an empty one
    // or one without a number, stays unset and its column prints zero.
    std::array<std::optional<Decimal>, 5> oranlar;
    for (int i = 0; i < 5; ++i)
        oranlar[i] = kdvOrani(kdvKutulari(k).value(i));

    // The names and the values appended to `satir` below are matched by position: ten invoice
    // fields, five rate columns, three closing fields. A field added here needs its value at the
    // same place there.
    const QStringList alanlar{QStringLiteral("CARIKOD"),   QStringLiteral("TARIH"),       QStringLiteral("TIP"),
                              QStringLiteral("FATNO"),     QStringLiteral("ARATOPLAM"),   QStringLiteral("KALEMISKONTOSU"),
                              QStringLiteral("ALTISKONTO"), QStringLiteral("VERGIDAIRESI"), QStringLiteral("VERGINUMARASI"),
                              QStringLiteral("KDVMATRAHI"), QStringLiteral("KDV1"),       QStringLiteral("KDV2"),
                              QStringLiteral("KDV3"),      QStringLiteral("KDV4"),        QStringLiteral("KDV5"),
                              QStringLiteral("KDVTUTARI"), QStringLiteral("GENELTOPLAM"), QStringLiteral("ADISOYADI")};
    auto out = std::make_shared<TableSource>(alanlar);
    for (int r = 0; r < f->rowCount(); ++r) {
        auto v = [&](const char* a) { return f->value(r, QString::fromLatin1(a)); };
        // The slots' rates as numbers; a slot without a number matches no box.
        std::array<std::optional<Decimal>, 5> yuvalar;
        for (int y = 0; y < 5; ++y)
            yuvalar[y] = sayiMetni(f->value(r, QStringLiteral("KDV_ET_%1").arg(y + 1)).toString());
        QVariantList satir{v("CARIKOD"),    v("TARIH"),         v("TIP"),          v("FATNO"),
                           v("ARATOPLAM"),  v("KALEMISKONTOSU"), v("ALTISKONTO"),   v("VERGIDAIRESI"),
                           v("VERGINUMARASI"), v("KDVMATRAHI")};
        // Sorts the VAT by box instead of by slot. With boxes 1, 3, 8, 18, 25 and an invoice whose
        // slots are 18 and 8, KDV3 takes KDV_2, KDV4 takes KDV_1 and the other three columns stay
        // zero.
        for (int i = 0; i < 5; ++i) {
            Decimal tutar;
            if (oranlar[i])
                for (int y = 0; y < 5; ++y)
                    if (yuvalar[y] && *yuvalar[y] == *oranlar[i]) {
                        tutar = Decimal::fromVariant(f->value(r, QStringLiteral("KDV_%1").arg(y + 1)));
                        // The first matching slot decides; a later slot with the same rate is not
                        // added.
                        break;
                    }
            // A column without a match is also stored as a number with two decimals, so the five
            // columns have the same form.
            satir << QVariant::fromValue(tutar.rescaled(2));
        }
        // KDVTUTARI is the invoice's own VAT total, so VAT at a rate that has no box is still part
        // of it.
        satir << v("KDVTUTARI") << v("GENELTOPLAM") << v("ADISOYADI");
        out->addRow(std::move(satir));
    }
    return out;
}

QString kdvDetaySablonBasligi()
{
    return QStringLiteral("Fatura KDV Detaylı");
}

report::Bindings kdvDetaySablonVerisi(const QSqlDatabase& db, const SourcePtr& satirlar)
{
    report::Bindings b;
    b.insert(QStringLiteral("frxFaturaKDVDetay"), satirlar);
    // Read once and bound under both names, which therefore share one source.
    const SourcePtr firma = TableSource::fromSql(db, QStringLiteral("SELECT F.VERGIDAIRESI, F.VERGINO FROM FIRMA F"));
    b.insert(QStringLiteral("frxFirmaDataset"), firma);
    b.insert(QStringLiteral("frxdatasetfirma"), firma);
    return b;
}

// ---- kinds 3 and 4 ----

SourcePtr ciroSatirlari(const QSqlDatabase& db, const report::Criteria& k)
{
    SqlKosulu s = cariDurumKosulu(k);
    // The periods are built apart from the account condition because each belongs inside its own
    // branch of the UNION, while the accounts are filtered outside it.
    QString faturaTarihi, fisTarihi;
    {
        const SqlKosulu f = report::condition({donem(QStringLiteral("F.TARIH"), QStringLiteral("F"))}, k);
        const SqlKosulu g = report::condition({donem(QStringLiteral("S.TARIH"), QStringLiteral("S"))}, k);
        // veIle continues a WHERE that already stands in the statement, unlike whereIle, which
        // opens one.
        faturaTarihi = f.veIle();
        fisTarihi = g.veIle();
        // Merging would overwrite equal names; the prefixes F and S keep the two periods apart.
        s.degerler.insert(f.degerler);
        s.degerler.insert(g.degerler);
    }
    // Rows left from an earlier run would otherwise be read by the view together with the new
    // ones.
    report::TempTemizle(db);
    // Each branch gives a 1 for its own count and zeros for the other side, so one SUM per column
    // does both counting and adding. An account with invoices of 100 and 50 and an open slip of 30
    // gets 2, 150, 1, 30. FATURALASTIMI needs the IS NULL test because <> is not true for a null.
    kosulluCalistir(db,
             QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14) "
                            "SELECT X.CARIKOD, SUM(X.FA), SUM(X.FT), SUM(X.SA), SUM(X.ST) FROM ("
                            "SELECT F.CARIKOD, 1 AS FA, F.GENELTOPLAM AS FT, 0 AS SA, "
                            "CAST(0 AS NUMERIC(18, 2)) AS ST FROM FATURA F WHERE F.TIP = 2")
                 + faturaTarihi
                 + QStringLiteral(" UNION ALL SELECT S.CARIKOD, 0, CAST(0 AS NUMERIC(18, 2)), 1, S.GENELTOPLAM "
                                  "FROM STOK_FIS S WHERE S.TIP = 2 AND (S.FATURALASTIMI <> 1 OR S.FATURALASTIMI IS NULL)")
                 + fisTarihi
                 + QStringLiteral(") X JOIN CARI_BASLIK C ON C.CARIKOD = X.CARIKOD") + s.whereIle()
                 + QStringLiteral(" GROUP BY X.CARIKOD ORDER BY X.CARIKOD"),
             s);
    // Column names cannot be bound, so the choice is clamped to an index of this fixed table and
    // no text from the window enters the statement. CARIKOD comes last as the tie-breaker.
    static const char* const kolonlar[] = {"CARIKOD", "CARIAD", "FADET", "FTUTAR", "SADET", "STUTAR", "CIRO"};
    return TableSource::fromSql(db, QStringLiteral("SELECT V.* FROM VW_CIRODURUMSATIS V ORDER BY V.")
                                        + QString::fromLatin1(kolonlar[qBound(0, k.choice(kCiroSira), int(CiroSirasi::Ciro))])
                                        + (k.choice(kSira) == 0 ? QStringLiteral(" DESC") : QString())
                                        + QStringLiteral(", V.CARIKOD"));
}

std::optional<QString> formBsHatasi(const report::Criteria& k)
{
    // Returns the text so that a caller can ask before running; formBsSatirlari asks again and
    // throws the same text.
    if (faturaTipiSecimi(k) == FaturaTipiSecimi::Hepsi)
        return QStringLiteral("Fatura Tipi Seçimi Zorunludur. Hepsi Olamaz");
    return std::nullopt;
}

SourcePtr formBsSatirlari(const QSqlDatabase& db, const report::Criteria& k)
{
    // The insert below stores the side in ALAN15 through :FTIP, so one definite side is required.
    if (const auto hata = formBsHatasi(k))
        throw CariListeHatasi(hata->toStdString());
    // An empty text becomes zero, which leaves that bound open, while a text that is not a number
    // throws before TEMP is touched.
    auto sinir = [](const QString& metin) {
        if (metin.trimmed().isEmpty())
            return Decimal();
        const auto d = sayiMetni(metin);
        if (!d)
            throw CariListeHatasi(
                QStringLiteral("Fatura tutarı geçerli bir sayı değil: \"%1\"").arg(metin.trimmed()).toStdString());
        return d->rescaled(2);
    };
    // The filter should compare numbers, not typed text, so the parsed bounds go into a set of
    // their own under the same key with ".from" and ".to"; `k` stays as it was.
    report::Criteria tutarlar;
    tutarlar.set(kFaturaTutari + QStringLiteral(".from"), QVariant::fromValue(sinir(k.from(kFaturaTutari).toString())));
    tutarlar.set(kFaturaTutari + QStringLiteral(".to"), QVariant::fromValue(sinir(k.to(kFaturaTutari).toString())));

    const SqlKosulu s = report::condition({faturaTipiFiltresi(), donem(QStringLiteral("F.TARIH"), QStringLiteral("F"))},
                                          k, cariDurumKosulu(k));
    report::TempTemizle(db);
    // The typed bounds are not applied here, because they concern the total of an account, which
    // exists after the grouping.
    kosulluCalistir(db,
             QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15) "
                            "SELECT F.CARIKOD, COUNT(*), SUM(F.GENELTOPLAM), SUM(F.KDVMATRAHI), SUM(F.KDVTUTARI), "
                            "CAST(:FTIP AS SMALLINT) FROM FATURA F JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
                 + s.whereIle() + QStringLiteral(" GROUP BY F.CARIKOD ORDER BY F.CARIKOD"),
             s);

    // With 5000 and 0 an account at 5000.00 is kept and one at 4999.99 is left out.
    const SqlKosulu v =
        report::condition({Filter::amounts(kFaturaTutari, QStringLiteral("V.FTUTAR"), QStringLiteral("FT"))}, tutarlar);
    return TableSource::fromCondition(db,
                                      QStringLiteral("SELECT V.* FROM VW_BS_FATURA_DURUM_ANLIZ V") + v.whereIle()
                                          + QStringLiteral(" ORDER BY V.FTUTAR DESC, V.CARIKOD"),
                                      v);
}

QString formBsBasligi(const report::Criteria& k)
{
    QString t = QStringLiteral("BS FATURA DURUM ANALİZ");
    const CariTarihAraligi tarih = cariTarihleri(k);
    if (tarih.var)
        t += QStringLiteral("  (") + formatDate(tarih.baslangic) + QStringLiteral(" - ") + formatDate(tarih.bitis)
             + QLatin1Char(')');
    return t;
}

// ---- the whole run ----

report::Report cariDurumRaporu(const QSqlDatabase& db, CariDurumRaporu tur, const report::Criteria& k)
{
    switch (tur) {
    case CariDurumRaporu::HareketDetay:
        return cariHareketDetayDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")),
                                      cariHareketVerisi(db, tur, k));
    case CariDurumRaporu::DetayliDurum:
        return cariDetayliDurumDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")),
                                      cariHareketVerisi(db, tur, k));
    // The rows and the column titles have to come from the same criteria, since KDV1 is the amount
    // for the first box and so on.
    case CariDurumRaporu::KdvDetay: return kdvDetayDokumu(kdvDetaySatirlari(db, k), kdvKutulari(k));
    case CariDurumRaporu::Ciro:
        return ciroDurumDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")), ciroSatirlari(db, k));
    case CariDurumRaporu::FormBs:
        return formBsDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")), formBsSatirlari(db, k),
                            formBsBasligi(k));
    }
    // Reached for a number cast to the enumeration without passing cariDurumRaporuMu.
    throw std::invalid_argument("not a report of the second account criteria window");
}

} // namespace darvo
