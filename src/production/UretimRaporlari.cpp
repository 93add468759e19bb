/*
 * Turns the criteria of the production windows into SQL, reads the rows and lays them out as
 * print-outs. For the three criteria reports, uretimKriterleri builds the boxes, uretimKosulu
 * reads them back by the same keys, a query function adds that condition to its statement, and
 * uretimTuru ties each kind to its title, query and columns; uretimRaporu runs the whole chain.
 * The slip and work order print-outs start from a record's INDEXNO and hang a sub-list under each
 * line, while the recipe print-outs are handed their rows. Plain strings hold it together:
 * criterion keys, SQL table aliases and the column names the layouts read must agree.
 */
#include "production/UretimRaporlari.h"

#include "accounts/AccountLookups.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/ReportKind.h"
#include "report/ValueFormat.h"
#include "stock/StokKriterleri.h"

#include <QSqlQuery>

#include <QDateTime>

#include <array>

namespace darvo::production {

using namespace report;

namespace {

// The production print-outs' firm header: " * " between the telephones.
FirmaBasligi firmaBasligi(const QSqlDatabase& db)
{
    return FirmaBasligi::oku(db, QStringLiteral(" * "));
}

// The column looks its value up row by row while the report is laid out, long after this call has
// returned, so the field name and the flag are captured by value. `alan` is for row sets that
// carry the cost type under another name, as the recipe list does with MALIYETTURU.
Column maliyetTuruKolonu(double genislik, bool receteDokumu = false, const QString& alan = QStringLiteral("MALIYET_TIPI"))
{
    return col(QStringLiteral("Maliyet Türü"),
               [alan, receteDokumu](const Context& c) -> QVariant {
                   return maliyetTuruMetni(c.field(alan), receteDokumu);
               },
               genislik)
        .center();
}

Column tarihKolonu(const QString& baslik, const QString& alan, double genislik)
{
    return col(baslik, tarihAlani(alan), genislik);
}

} // namespace

// ---------------------------------------------------------------- criteria

QList<Criterion> uretimKriterleri(UretimRaporu tur)
{
    // Each first argument is the key under which uretimKosulu looks the value up again; a key
    // renamed here has to be renamed there as well, or the box no longer narrows the report.
    QList<Criterion> k{
        Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                             StartDay::YearStart, StartDay::Today),
        Criterion::code(QStringLiteral("recete"), accountChoices(&receteler),
                        {QStringLiteral("Reçete Kodu :"), QStringLiteral("Reçete Adı :")}, QStringLiteral("<Hepsi>")),
        Criterion::combo(QStringLiteral("grup"), QStringLiteral("Üretim Gurubu :"), &uretimGruplari,
                         QStringLiteral("<Seçimsiz>")),
        Criterion::combo(QStringLiteral("tip"), QStringLiteral("Üretim Tipi :"), &uretimTipleri,
                         QStringLiteral("<Seçimsiz>")),
    };
    // The raw material report has no personnel box because its query joins no production slip, and
    // the personnel are read from the slip (F.PERSONEL).
    if (tur != UretimRaporu::HammaddeIhtiyaci)
        k << Criterion::combo(QStringLiteral("personel"), QStringLiteral("Personel Adı :"),
                              lookupChoices(Lookup::AllPersonnel), QStringLiteral("<Hepsi>"));
    // The three states apply to work order lines, so only the work order status report offers
    // them; uretimKosulu turns the ticks into tests on the pending quantity.
    if (tur == UretimRaporu::IsEmriDurumu)
        k << Criterion::check(QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı "))
          << Criterion::check(QStringLiteral("bekliyor"), QStringLiteral("Bekliyor"))
          << Criterion::check(QStringLiteral("kismen"), QStringLiteral("Kısmen"));
    return k;
}

// Builds the condition on fixed table aliases: F and FH for the slip and its lines, E and EH for
// the work order and its lines, R for the recipe. A query that takes this condition must join its
// tables under those names, or the database rejects the statement.
SqlKosulu uretimKosulu(UretimRaporu tur, const Criteria& c)
{
    // Only the slip report is dated and matched by the slip. The work order status report joins
    // slips too, yet its period and recipe still refer to the work order, so a run made after the
    // period is listed under an order dated within it.
    const bool fis = tur == UretimRaporu::FisRaporu;
    QList<Filter> f{
        Filter::days(QStringLiteral("tarih"), fis ? QStringLiteral("F.TARIH") : QStringLiteral("E.TARIH"),
                     QStringLiteral("T")),
        Filter::equals(QStringLiteral("recete"), fis ? QStringLiteral("FH.RECETEKODU") : QStringLiteral("EH.RECETEKODU"),
                       QStringLiteral("RECETE")),
        Filter::equals(QStringLiteral("grup"), QStringLiteral("R.URETIM_GURUBU"), QStringLiteral("GRUP")),
        Filter::equals(QStringLiteral("tip"), QStringLiteral("R.URETIM_TIPI"), QStringLiteral("TIP")),
    };
    // In the work order status report F comes from a left join, so F.PERSONEL is null for a line
    // that has no run yet; choosing a person therefore leaves only lines with a run by that
    // person.
    if (tur != UretimRaporu::HammaddeIhtiyaci)
        f << Filter::equals(QStringLiteral("personel"), QStringLiteral("F.PERSONEL"), QStringLiteral("PERSONEL"));
    // The state is read from the pending quantity against the ordered one. For a line of 10,
    // pending 0 is finished, pending 10 is waiting and pending 4 is partial.
    if (tur == UretimRaporu::IsEmriDurumu)
        f << Filter::anyTicked(
            {{QStringLiteral("tamamlandi"), QStringLiteral("EH.BEKLEYEN_MIKTAR = 0")},
             {QStringLiteral("bekliyor"), QStringLiteral("EH.BEKLEYEN_MIKTAR = EH.MIKTAR")},
             {QStringLiteral("kismen"), QStringLiteral("(EH.BEKLEYEN_MIKTAR <> 0 AND EH.BEKLEYEN_MIKTAR <> EH.MIKTAR)")}});
    return condition(f, c);
}

// ---------------------------------------------------------------- queries

SourcePtr isEmriDurumu(const QSqlDatabase& db, const Criteria& k)
{
    const SqlKosulu kosul = uretimKosulu(UretimRaporu::IsEmriDurumu, k);
    // Gives one row per work order line and run. A line of 10 made in runs of 4 and 6 comes out
    // twice, both rows showing MIKTAR 10, which is why the print-out sums none of its quantities.
    // The left joins keep a line with no run, its slip number and date empty. FH.INDEXNO closes
    // the ordering so that runs within one slip keep a fixed order.
    return TableSource::fromCondition(db,
               QStringLiteral(
                   "SELECT E.TARIH IS_EMRI_TARIH, E.FISNO IS_EMRI_FISNO, EH.RECETEKODU, R.RECETEADI, EH.MIKTAR, "
                   "EH.URETILEN_MIKTAR, EH.BEKLEYEN_MIKTAR, EH.MALIYET_TIPI, F.FISNO, F.TARIH, F.INDEXNO "
                   "FROM STOK_URETIM_EMRI_FISI_HAREKET EH "
                   "JOIN STOK_URETIM_EMRI_FISI E ON E.INDEXNO = EH.LINEINDEXNO "
                   "LEFT JOIN STOK_URETIM_FISI_HAREKET FH ON FH.URETIM_INDEXNO = EH.INDEXNO "
                   "LEFT JOIN STOK_URETIM_FISI F ON F.INDEXNO = FH.LINEINDEXNO "
                   "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = EH.RECETEKODU")
                   + kosul.whereIle()
                   + QStringLiteral(" ORDER BY E.TARIH, E.FISNO, EH.INDEXNO, F.TARIH, F.FISNO, FH.INDEXNO"),
               kosul);
}

SourcePtr uretimFisleri(const QSqlDatabase& db, const Criteria& k)
{
    const SqlKosulu kosul = uretimKosulu(UretimRaporu::FisRaporu, k);
    // The inner join leaves out a slip without lines, while the left join on the recipe keeps a
    // line whose recipe code finds no match, with an empty name. Sorting by FH.INDEXNO last lists
    // a slip's lines in the order of their keys.
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT F.TARIH, F.FISNO, FH.RECETEKODU, R.RECETEADI, FH.MIKTAR, FH.MALIYET_TIPI, "
                              "FH.BIRIM_FIYATI, FH.STOK_MALIYET, FH.GIDER_MALIYET, "
                              "MIKTAR_CARP_FIYAT(FH.MIKTAR, FH.BIRIM_FIYATI) TUTAR "
                              "FROM STOK_URETIM_FISI F "
                              "JOIN STOK_URETIM_FISI_HAREKET FH ON FH.LINEINDEXNO = F.INDEXNO "
                              "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = FH.RECETEKODU")
                   + kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FISNO, FH.INDEXNO"),
               kosul);
}

// Works in two steps: the database adds up the need for each stock and keeps only the stocks that
// fall short, then the loop works out the shortage and its cost for each of them. A stock whose
// quantity covers the need does not appear at all.
SourcePtr hammaddeIhtiyaci(const QSqlDatabase& db, const Criteria& k)
{
    const SqlKosulu kosul = uretimKosulu(UretimRaporu::HammaddeIhtiyaci, k);
    // The need of a stock is the recipe amount times the pending quantity, added over the open
    // work order lines: 2.5 per unit with 4 pending gives 10, and another line needing 6 makes it
    // 16. S.MIKTAR and S.ALISFIYATI stand in GROUP BY because they are selected without being
    // summed. The statement has a WHERE of its own, so the criteria are attached with veIle() and
    // not with whereIle() as in the other queries.
    const auto ham = TableSource::fromCondition(
        db,
        QStringLiteral("SELECT RS.STOKKODU, S.STOKAD, B.BIRIMADI, S.MIKTAR, S.ALISFIYATI, "
                       "SUM(RS.MIKTAR * EH.BEKLEYEN_MIKTAR) IHTIYAC "
                       "FROM STOK_URETIM_RECETESI_STOK RS "
                       "JOIN STOK_URETIM_RECETESI R ON R.INDEXNO = RS.LINEINDEX "
                       "JOIN STOK S ON S.STOKKODU = RS.STOKKODU "
                       "JOIN STOK_URETIM_EMRI_FISI_HAREKET EH ON EH.RECETEKODU = R.RECETEKODU "
                       "JOIN STOK_URETIM_EMRI_FISI E ON E.INDEXNO = EH.LINEINDEXNO "
                       "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                       "WHERE EH.BEKLEYEN_MIKTAR > 0")
            + kosul.veIle()
            + QStringLiteral(" GROUP BY RS.STOKKODU, S.STOKAD, B.BIRIMADI, S.MIKTAR, S.ALISFIYATI "
                             "HAVING SUM(RS.MIKTAR * EH.BEKLEYEN_MIKTAR) > S.MIKTAR ORDER BY RS.STOKKODU"),
        kosul);
    // addRow below fills these columns by position, so both lists must keep the same order. The
    // names are also what the print-out in uretimTuru reads; the stock's MIKTAR becomes MEVCUT
    // here.
    auto t = std::make_shared<TableSource>(QStringList{
        QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"), QStringLiteral("BIRIMADI"), QStringLiteral("MEVCUT"),
        QStringLiteral("IHTIYAC"), QStringLiteral("EKSIK"), QStringLiteral("ALISFIYATI"), QStringLiteral("EKSIK_TUTAR")});
    for (int i = 0; i < ham->rowCount(); ++i) {
        const Decimal mevcut = Decimal::fromVariant(ham->value(i, QStringLiteral("MIKTAR")));
        // The need is a product of two quantities and can carry more decimals than either, so it
        // is cut to four before the shortage is taken from it.
        const Decimal ihtiyac = Decimal::fromVariant(ham->value(i, QStringLiteral("IHTIYAC"))).round(4);
        const Decimal fiyat = Decimal::fromVariant(ham->value(i, QStringLiteral("ALISFIYATI")));
        Decimal eksik = ihtiyac - mevcut;
        // HAVING compared the unrounded need, so rounding can turn a tiny shortage around: a need
        // of 10.00004 against a stock of 10.00003 becomes 10.0000 and a difference of -0.00003.
        // Such a row stays in the list with a shortage of 0 rather than a negative one.
        if (eksik < Decimal())
            eksik = Decimal();
        // The cost is the shortage at the stock's purchase price, rounded to two decimals: a need
        // of 12.5 with 10 in stock at 4.00 gives a shortage of 2.5 and a cost of 10.00.
        t->addRow({ham->value(i, QStringLiteral("STOKKODU")), ham->value(i, QStringLiteral("STOKAD")),
                   ham->value(i, QStringLiteral("BIRIMADI")), QVariant::fromValue(mevcut),
                   QVariant::fromValue(ihtiyac), QVariant::fromValue(eksik), QVariant::fromValue(fiyat),
                   QVariant::fromValue((eksik * fiyat).round(2))});
    }
    return t;
}

QList<Criterion> uretimStokKriterleri()
{
    using namespace stock::StokKutulari;
    // uretimStokDurumu filters on the stock card and on the movement date, so these boxes have to
    // cover both; a box taken out here leaves its filter there with nothing to read.
    return stock::stokKriterleri(Kod | OzelKodlar | GrupUretici | Tarih);
}

QString uretimStokBasligi(UretimStokRaporu tur)
{
    return tur == UretimStokRaporu::Uretilen ? QStringLiteral("Üretim ve Stok Durum Raporu")
                                             : QStringLiteral("Üretim Sarfiyat ve Stok Durum Raporu");
}

SourcePtr uretimStokDurumu(const QSqlDatabase& db, UretimStokRaporu tur, const Criteria& c)
{
    SqlKosulu s;
    // ISLEMTURU 5 is the value by which the slip's print-out also finds the movements of a run, so
    // other stock movements stay out of the sums.
    s.ekle(QStringLiteral("H.ISLEMTURU = 5 AND H.TIPI = :TIPI"));
    // TIPI tells the two sides of a run apart: 1 for what was produced, 2 for what was consumed.
    // The value is bound by name and must match :TIPI in the term above.
    s.deger(QStringLiteral("TIPI"), tur == UretimStokRaporu::Uretilen ? 1 : 2);
    // The fixed terms are handed over as the starting point and the criteria are added to them.
    // Starting from an empty condition instead would lose the movement kind and the bound TIPI.
    s = condition(stock::stokFiltreleri(QStringLiteral("S"), false)
                      << Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIH"), QStringLiteral("T")),
                  c, std::move(s));
    // URETILENMIKTAR and TUTAR cover the chosen period, whereas S.MIKTAR is the stock card's
    // quantity at the moment of the query, whatever the period. For the consumption report
    // URETILENMIKTAR holds the consumed quantity under the same name, so one layout serves both
    // reports.
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT H.STOKKODU, S.STOKAD, B.BIRIMADI, SUM(H.MIKTAR) URETILENMIKTAR, S.MIKTAR, "
                              "SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, H.FIYAT)) TUTAR "
                              "FROM STOK_HAREKET H JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                              "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM")
                   + s.whereIle()
                   + QStringLiteral(" GROUP BY H.STOKKODU, S.STOKAD, B.BIRIMADI, S.MIKTAR ORDER BY H.STOKKODU"),
               s);
}

QList<QPair<QString, QString>> receteler(const QSqlDatabase& db)
{
    return codesAndNames(db, QStringLiteral("SELECT RECETEKODU, RECETEADI FROM STOK_URETIM_RECETESI ORDER BY RECETEKODU"));
}

Choices uretimGruplari(const QSqlDatabase& db)
{
    return readChoices(db, QStringLiteral("SELECT INDEXNO, GRUP FROM STOK_URETIM_GRUP ORDER BY GRUP"));
}

Choices uretimTipleri(const QSqlDatabase& db)
{
    return readChoices(db, QStringLiteral("SELECT INDEXNO, TIPI FROM STOK_URETIM_TIPI ORDER BY TIPI"));
}

// A null, like any value outside 1 to 3, gives an empty text, so a line without a cost type prints
// a blank cell. The flag changes only the wording of type 3, for the recipe print-outs.
QString maliyetTuruMetni(const QVariant& tur, bool receteDokumu)
{
    switch (tur.isNull() ? 0 : tur.toInt()) {
    case 1:
        return QStringLiteral("Ort. Maliyet");
    case 2:
        return QStringLiteral("Son Alış Mal.");
    case 3:
        return receteDokumu ? QStringLiteral("Elle Fiyat Girişi") : QStringLiteral("Elle Fiyat Girilmiş");
    default:
        return {};
    }
}

QString isEmriDurumMetni(const Decimal& miktar, const Decimal& uretilen)
{
    // Tested before the comparison so that a line of quantity 0 with nothing produced reads as
    // waiting; the other way round, 0 >= 0 would call it finished. For a line of 10, produced 0 is
    // waiting, 4 is partial, and 10 or 12 is finished.
    if (uretilen.isZero())
        return QStringLiteral("Bekliyor");
    if (uretilen >= miktar)
        return QStringLiteral("Tamamlandı");
    return QStringLiteral("Kısmi Üretim");
}

// ---------------------------------------------------------------- print-outs

namespace {

// "Tarih :", "Fiş Notu :", "Fiş No :", "Özel Kod :" of a slip or work order.
void fisBasligi(Report& r, SourcePtr baslik)
{
    // Registers the header row under the name FIS, which is what the "FIS." prefix in the field
    // names below refers to. The production slip's grand total reads FIS.TOPLAM_TUTAR through it
    // as well, so that caller's query must select the column.
    r.globals.insert(QStringLiteral("FIS"), baslik);
    Band& b = r.titleBand;
    // Places a caption 24 wide with its value of 70 beside it. A pair starting at 0 thus ends at
    // 94, clear of the second pair at 100.
    auto satir = [&](double x, double y, const QString& baslikMetni, Expr deger) {
        b.text(x, y, 24, 5, baslikMetni).bold().size(8);
        b.expr(x + 24, y, 70, 5, std::move(deger)).size(8);
    };
    satir(0, 0, QStringLiteral("Tarih :"), tarihAlani(QStringLiteral("FIS.TARIH")));
    satir(0, 5, QStringLiteral("Fiş Notu :"), [](const Context& c) { return c.field(QStringLiteral("FIS.ACIKLAMA")); });
    satir(100, 0, QStringLiteral("Fiş No :"), [](const Context& c) { return c.field(QStringLiteral("FIS.FISNO")); });
    satir(100, 5, QStringLiteral("Özel Kod :"), [](const Context& c) { return c.field(QStringLiteral("FIS.OZELKOD")); });
    b.height = 12;
}

// A sub-list under each line: the rows of `tum` whose `anahtar` is the
// line's INDEXNO, with its own captions.
Section altListe(const QString& ad, std::shared_ptr<TableSource> tum, const QString& anahtar, const QString& baslik,
                 const QList<Column>& kolonlar, double girinti)
{
    Section s;
    s.name = ad;
    // The rows of all lines are read once and filtered for each line as it is printed, instead of
    // running a query per line. The captured shared pointer keeps them alive with the report. The
    // main query has to select INDEXNO even though no column prints it; it is the link to the
    // sub-list.
    s.rowsFor = [tum, anahtar](const Context& c) -> SourcePtr {
        return TableSource::filtered(*tum, anahtar, c.field(QStringLiteral("INDEXNO")));
    };
    s.header.text(girinti, 0, 80, 4.5, baslik).bold().italic().size(7);
    addSectionColumns(s, kolonlar, girinti, 4.5, 4.5);
    // The caption takes the first 4.5, which leaves 5 beneath it for the column headings.
    s.header.height = 9.5;
    s.detail.height = 4.5;
    s.footer.height = 1.5;
    return s;
}

} // namespace

Report uretimFisiDokumu(const QSqlDatabase& db, qint64 fisIndexNo)
{
    Report r = firmReport(firmaBasligi(db), QStringLiteral("Stok Üretim Fişi"));
    fisBasligi(r, TableSource::fromSql(db,
                                       QStringLiteral("SELECT TARIH, ACIKLAMA, FISNO, OZELKOD, TOPLAM_TUTAR "
                                                      "FROM STOK_URETIM_FISI WHERE INDEXNO = ?"),
                                       {fisIndexNo}));
    // The statement stops after its joins; the line alias, the slip's key and the linking column
    // go to slipLineRows separately so that it can pick this slip's lines. FH.INDEXNO is selected
    // for the sub-list below, not for a column.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT FH.INDEXNO, FH.RECETEKODU, R.RECETEADI, FH.MIKTAR, FH.BIRIM_FIYATI, FH.ACIKLAMA, "
                       "MIKTAR_CARP_FIYAT(FH.MIKTAR, FH.BIRIM_FIYATI) TUTAR, FH.MALIYET_TIPI "
                       "FROM STOK_URETIM_FISI_HAREKET FH "
                       "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = FH.RECETEKODU"),
        QStringLiteral("FH"), fisIndexNo, QStringLiteral("LINEINDEXNO"));
    addColumns(r, {col(QStringLiteral("Reçete Kodu"), QStringLiteral("RECETEKODU"), 22),
                   col(QStringLiteral("Reçete Adı "), QStringLiteral("RECETEADI"), 44),
                   num(QStringLiteral("Miktar "), QStringLiteral("MIKTAR"), 18, quantityPattern()),
                   num(QStringLiteral("Birim Fiyat"), QStringLiteral("BIRIM_FIYATI"), 22, QStringLiteral(",0.00###")),
                   col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 34),
                   num(QStringLiteral("Toplam Tutar"), QStringLiteral("TUTAR"), 24),
                   maliyetTuruKolonu(24)},
               {.countCaption = QStringLiteral("Fiş Kalem Sayısı :")});
    // The raw materials each run consumed: its frozen rows times the line's
    // quantity, as its movements were posted.
    const auto harcanan = TableSource::fromSql(
        db,
        QStringLiteral("SELECT K.LINEINDEX, K.STOKKODU, S.STOKAD, H.MIKTAR, H.FIYAT, "
                       "MIKTAR_CARP_FIYAT(H.MIKTAR, H.FIYAT) TUTAR "
                       "FROM STOK_URETIM_FISI_HAREKET FH "
                       "JOIN STOK_URETIM_FISI_KALEM K ON K.LINEINDEX = FH.INDEXNO AND K.TIPI = 2 "
                       "JOIN STOK_HAREKET H ON H.ISLEMTURU = 5 AND H.LINEINDEX = K.INDEXNO "
                       "LEFT JOIN STOK S ON S.STOKKODU = K.STOKKODU "
                       "WHERE FH.LINEINDEXNO = ? ORDER BY K.LINEINDEX, K.INDEXNO"),
        {fisIndexNo});
    // LINEINDEX holds the INDEXNO of the slip line that consumed the stock, which is the value
    // altListe compares. A line that consumed nothing gets an empty sub-list.
    r.main.children << altListe(QStringLiteral("HARCANAN"), harcanan, QStringLiteral("LINEINDEX"),
                                QStringLiteral("Harcana Stok Bilgileri"),
                                {col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 28),
                                 col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 50),
                                 num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 20, quantityPattern()),
                                 num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 22, QStringLiteral(",0.00###")),
                                 num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24)},
                                10);
    Band& s = r.summary;
    // addColumns has already put the line count into the summary band, so the total is placed
    // below the height reached so far. This block must stay after that call, and the band must
    // grow by what is added: 1 above, 5 of text and 1 below.
    const double y = s.height;
    s.text(110, y + 1, 50, 5, QStringLiteral("Genel Toplam Tutar :")).bold().size(8);
    // The total is the one stored in the slip's header and is not added up from the printed lines.
    s.expr(160, y + 1, 30, 5,
           [](const Context& c) { return QVariant::fromValue(c.decimal(QStringLiteral("FIS.TOPLAM_TUTAR"))); },
           QStringLiteral(",0.00"))
        .right()
        .bold()
        .size(8);
    s.height = y + 7;
    return r;
}

Report isEmriFisiDokumu(const QSqlDatabase& db, qint64 emirIndexNo)
{
    Report r = firmReport(firmaBasligi(db), QStringLiteral("Stok Üretim Emir Fişi"));
    fisBasligi(r, TableSource::fromSql(db,
                                       QStringLiteral("SELECT TARIH, ACIKLAMA, FISNO, OZELKOD "
                                                      "FROM STOK_URETIM_EMRI_FISI WHERE INDEXNO = ?"),
                                       {emirIndexNo}));
    // The produced and pending quantities are those stored on the work order line; they are not
    // computed from the runs listed beneath it. EH.INDEXNO is there to link each line to its runs.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT EH.INDEXNO, EH.RECETEKODU, R.RECETEADI, EH.MIKTAR, EH.URETILEN_MIKTAR, "
                       "EH.BEKLEYEN_MIKTAR, EH.ACIKLAMA, EH.MALIYET_TIPI "
                       "FROM STOK_URETIM_EMRI_FISI_HAREKET EH "
                       "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = EH.RECETEKODU"),
        QStringLiteral("EH"), emirIndexNo, QStringLiteral("LINEINDEXNO"));
    addColumns(r, {col(QStringLiteral("Reçete Kodu"), QStringLiteral("RECETEKODU"), 22),
                   col(QStringLiteral("Reçete Adı "), QStringLiteral("RECETEADI"), 46),
                   num(QStringLiteral("Miktar "), QStringLiteral("MIKTAR"), 18, quantityPattern()),
                   num(QStringLiteral("Üretilen"), QStringLiteral("URETILEN_MIKTAR"), 18, quantityPattern()),
                   num(QStringLiteral("Bekleyen"), QStringLiteral("BEKLEYEN_MIKTAR"), 18, quantityPattern()),
                   col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 38),
                   maliyetTuruKolonu(26)},
               {.countCaption = QStringLiteral("Fiş Kalem Sayısı :")});
    // The runs that fulfil each line: the slip lines naming it, not a slip
    // that happens to share the work order's number.
    const auto uretimler = TableSource::fromSql(
        db,
        QStringLiteral("SELECT FH.URETIM_INDEXNO, F.FISNO, F.TARIH, FH.MIKTAR, FH.BIRIM_FIYATI "
                       "FROM STOK_URETIM_EMRI_FISI_HAREKET EH "
                       "JOIN STOK_URETIM_FISI_HAREKET FH ON FH.URETIM_INDEXNO = EH.INDEXNO "
                       "JOIN STOK_URETIM_FISI F ON F.INDEXNO = FH.LINEINDEXNO "
                       "WHERE EH.LINEINDEXNO = ? ORDER BY FH.URETIM_INDEXNO, F.TARIH, F.FISNO, FH.INDEXNO"),
        {emirIndexNo});
    // URETIM_INDEXNO is the slip line's reference to the work order line it fulfils, so a run
    // appears under that line only. A line not yet produced has no rows here.
    r.main.children << altListe(QStringLiteral("URETIMLER"), uretimler, QStringLiteral("URETIM_INDEXNO"),
                                QStringLiteral("Üretimler"),
                                {col(QStringLiteral("Üretim Fiş No"), QStringLiteral("FISNO"), 28),
                                 tarihKolonu(QStringLiteral("Üretim Fiş Tar."), QStringLiteral("TARIH"), 26),
                                 num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 20, quantityPattern()),
                                 num(QStringLiteral("Birim Fiyat"), QStringLiteral("BIRIM_FIYATI"), 24,
                                     QStringLiteral(",0.00###"))},
                                10);
    return r;
}

namespace {

// The record count caption, shared by the three criteria reports, the stock status print-out and
// the recipe list.
const ColumnOptions kSayili{.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :")};

// A kind of TF_Uretim_Kriter: its window's title, its rows and their
// print-out.
struct UretimTuru {
    UretimRaporu tur;
    QString pencere;
    // Reads the rows for `baski`. The column names its statement selects, or in the raw material
    // report the names given to the built table, must be the ones the columns of `baski` ask for.
    SourcePtr (*satirlar)(const QSqlDatabase&, const Criteria&);
    ReportKind baski;
};

const UretimTuru& uretimTuru(UretimRaporu tur)
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for the callers.
    static const std::array<UretimTuru, 3> turler{{
        {UretimRaporu::IsEmriDurumu, QStringLiteral("Üretim İş Emri Durum Raporu"), &isEmriDurumu,
         {.title = QStringLiteral("ÜRETİM İŞ EMRİ DURUM RAPORU"),
          .columns = {tarihKolonu(QStringLiteral("İş Emri Tarihi"), QStringLiteral("IS_EMRI_TARIH"), 24),
                      col(QStringLiteral("İş Emri Fiş No"), QStringLiteral("IS_EMRI_FISNO"), 26),
                      col(QStringLiteral("Üretim Reçetesi Adı"), QStringLiteral("RECETEADI"), 62),
                      num(QStringLiteral("Miktar "), QStringLiteral("MIKTAR"), 20, quantityPattern()),
                      num(QStringLiteral("Üretilen"), QStringLiteral("URETILEN_MIKTAR"), 20, quantityPattern()),
                      col(QStringLiteral("Üretim Fiş No"), QStringLiteral("FISNO"), 26).center(),
                      tarihKolonu(QStringLiteral("Üretim Fiş Tar."), QStringLiteral("TARIH"), 24),
                      maliyetTuruKolonu(30),
                      col(QStringLiteral("Durum"),
                          [](const Context& c) -> QVariant {
                              // Judged from the produced quantity, while the tick boxes of the
                              // criteria go by the pending one. For a line of 10 with 4 produced
                              // and 6 pending, both come to partial.
                              return isEmriDurumMetni(c.decimal(QStringLiteral("MIKTAR")),
                                                      c.decimal(QStringLiteral("URETILEN_MIKTAR")));
                          },
                          30)},
          .totals = kSayili,
          .page = PageSetup::a4(true)}},
        {UretimRaporu::FisRaporu, QStringLiteral("Üretim Fiş Raporu"), &uretimFisleri,
         {.title = QStringLiteral("ÜRETİM FİŞ RAPORU"),
          .columns = {tarihKolonu(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 24),
                      col(QStringLiteral("Fiş no"), QStringLiteral("FISNO"), 26),
                      col(QStringLiteral("Üretim Reçetesi Adı"), QStringLiteral("RECETEADI"), 70),
                      num(QStringLiteral("Miktar "), QStringLiteral("MIKTAR"), 24, quantityPattern()).summed(),
                      num(QStringLiteral("Stok Maliyet"), QStringLiteral("STOK_MALIYET"), 30).summed(),
                      num(QStringLiteral("Gider Maliyet"), QStringLiteral("GIDER_MALIYET"), 30).summed(),
                      num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 30).summed(), maliyetTuruKolonu(30)},
          .totals = kSayili,
          .page = PageSetup::a4(true)}},
        {UretimRaporu::HammaddeIhtiyaci, QStringLiteral("Hammadde İhtiyaç Durum Raporu"), &hammaddeIhtiyaci,
         {.title = QStringLiteral("ÜRETİMDE HAMMADDE İHTİYAÇ VE STOK DURUM RAPORU"),
          .columns = {col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 30),
                      col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 48),
                      col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 16),
                      num(QStringLiteral("Mevcut Stok"), QStringLiteral("MEVCUT"), 24, quantityPattern()),
                      num(QStringLiteral("Üretim İhtiyaç Miktarı"), QStringLiteral("IHTIYAC"), 40, quantityPattern()),
                      num(QStringLiteral("İhtiyaç Duyulan Stok"), QStringLiteral("EKSIK"), 36, quantityPattern()),
                      num(QStringLiteral("Son Maliyet B. Fiyatı"), QStringLiteral("ALISFIYATI"), 36,
                          QStringLiteral(",0.00###")),
                      num(QStringLiteral("İhtiyaç Stok Tutarı"), QStringLiteral("EKSIK_TUTAR"), 32).summed()},
          .totals = kSayili,
          .page = PageSetup::a4(true)}},
    }};
    // The kind is found by position and not by comparing `tur`, so the enumerators must count from
    // 1 in the order of the table; a new kind has to take the same place in both. For a value
    // outside the table at() throws std::out_of_range, 0 included, since subtracting 1 from it
    // wraps round to a huge index.
    return turler.at(std::size_t(tur) - 1);
}

} // namespace

QString uretimKriterBasligi(UretimRaporu tur)
{
    return uretimTuru(tur).pencere;
}

// Prints rows the caller has already read, in the layout of the given kind. They must come from
// the query of that same kind, as the columns find their values by name; uretimRaporu pairs the
// two itself.
Report uretimRaporDokumu(const FirmaBasligi& firma, UretimRaporu tur, SourcePtr satirlar)
{
    return printKind(uretimTuru(tur).baski, firma, std::move(satirlar));
}

Report uretimStokDokumu(const FirmaBasligi& firma, UretimStokRaporu tur, SourcePtr satirlar)
{
    const bool uretilen = tur == UretimStokRaporu::Uretilen;
    // Only the amount is totalled. The quantities are in each stock's own unit, so a sum down the
    // column would mix, say, pieces with kilograms.
    const ReportKind baski{
        .title = uretilen ? QStringLiteral("ÜRETİM VE STOK DURUM RAPORU")
                          : QStringLiteral("ÜRETİM SARFİYAT VE STOK DURUM RAPORU"),
        .columns = {col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 30),
                    col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 60),
                    num(uretilen ? QStringLiteral("Üretim") : QStringLiteral("Üretimde Sarf Edilen"),
                        QStringLiteral("URETILENMIKTAR"), 28, quantityPattern()),
                    num(QStringLiteral("Mevcut Stok"), QStringLiteral("MIKTAR"), 24, quantityPattern()),
                    col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 16),
                    num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 28).summed()},
        .totals = kSayili};
    return printKind(baski, firma, std::move(satirlar));
}

Report uretimRaporu(const QSqlDatabase& db, UretimRaporu tur, const Criteria& k)
{
    return uretimRaporDokumu(firmaBasligi(db), tur, uretimTuru(tur).satirlar(db, k));
}

Report receteListeDokumu(const FirmaBasligi& firma, SourcePtr liste)
{
    Report r = firmReport(firma, QStringLiteral(" REÇETE LİSTE DÖKÜM"), PageSetup::a4(), QStringLiteral("Reçete Liste Döküm"));
    r.main.source = std::move(liste);
    addColumns(r,
               {col(QStringLiteral("Reçete Kodu"), QStringLiteral("RECETEKODU"), 22),
                col(QStringLiteral("Reçete Adı"), QStringLiteral("RECETEADI"), 50),
                num(QStringLiteral("Top. Üretim"), QStringLiteral("URETIM_ADET"), 20, quantityPattern()),
                tarihKolonu(QStringLiteral("Reçete Tarihi"), QStringLiteral("TARIH"), 22),
                maliyetTuruKolonu(24, true, QStringLiteral("MALIYETTURU")),
                num(QStringLiteral("Son Ü. Maliyet"), QStringLiteral("SON_URETIM_MALIYET"), 24, QStringLiteral(",0.00###")),
                tarihKolonu(QStringLiteral("Son Ü. Tarihi"), QStringLiteral("SON_URETIM_TARIHI"), 22)},
               kSayili);
    return r;
}

Report receteHareketDokumu(const FirmaBasligi& firma, const ReceteHareketBasligi& b, SourcePtr hareketler)
{
    Report r = firmReport(firma, QStringLiteral("ÜRETİM REÇETESİ HAREKET DÖKÜM"), PageSetup::a4(),
                          QStringLiteral("Üretim Reçetesi Hareket Döküm"));
    Band& t = r.titleBand;
    // Writes fixed text, unlike the slip heading, which reads its values from a row source: the
    // recipe's details arrive ready in `b`.
    auto satir = [&](double x, double y, const QString& baslik, const QString& deger) {
        t.text(x, y, 40, 5, baslik).bold().size(8);
        t.text(x + 40, y, 55, 5, deger).size(8);
    };
    satir(0, 0, QStringLiteral("REÇETE KODU :"), b.receteKodu);
    satir(0, 5, QStringLiteral("REÇETE ADI :"), b.receteAdi);
    // A recipe not yet produced has no valid date and leaves the value blank after its caption.
    satir(100, 0, QStringLiteral("Son Üretim Tarihi : "),
          b.sonUretimTarihi.isValid() ? formatDate(b.sonUretimTarihi.date()) : QString());
    satir(100, 5, QStringLiteral("Toplam Üretim Adeti : "), formatNumber(b.uretimAdet, quantityPattern()));
    t.height = 12;
    r.main.source = std::move(hareketler);
    addColumns(r,
               {tarihKolonu(QStringLiteral("Tarih "), QStringLiteral("TARIH"), 22),
                col(QStringLiteral("Fiş No "), QStringLiteral("FISNO"), 22),
                col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 38),
                num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18, quantityPattern()),
                num(QStringLiteral("Birim Fiyat"), QStringLiteral("BIRIM_FIYATI"), 22, QStringLiteral(",0.00###")),
                col(QStringLiteral("Genel Tutar"),
                    [](const Context& c) -> QVariant {
                        // These rows are not asked for an amount column, so it is worked out here:
                        // 3 at 1.2345 is 3.7035 and prints as 3.70. The slip queries leave the
                        // same product to the database's MIKTAR_CARP_FIYAT.
                        return QVariant::fromValue(
                            (c.decimal(QStringLiteral("MIKTAR")) * c.decimal(QStringLiteral("BIRIM_FIYATI"))).round(2));
                    },
                    24)
                    .right()
                    .fmt(QStringLiteral(",0.00")),
                maliyetTuruKolonu(24, true),
                col(QStringLiteral("Personel "), QStringLiteral("PERSONEL"), 20)});
    Band& s = r.summary;
    // Starts below whatever the summary band already holds, and the final height adds 8 for the
    // rule and the line of text. Both totals come from the caller as text and are not checked
    // against the rows, so they have to be taken from the same movements that are passed in.
    const double y = s.height;
    s.line(0, y + 0.5, r.page.contentWidth());
    s.text(0, y + 1.5, 60, 5, QStringLiteral("Listelenen Ürün Miktarı : ") + b.listelenenMiktar).size(8);
    s.text(90, y + 1.5, 90, 5, QStringLiteral("Listelenen Üretim Tutarı : ") + b.listelenenTutar).size(8);
    s.height = y + 8;
    return r;
}

} // namespace darvo::production
