/*
 * Supplies the production slip, the work order and the recipe print-outs with their data and their
 * built-in layouts. The data functions run the queries and return table sources under frx names;
 * the template functions build layouts that refer to the same names and fields, so a renamed
 * dataset or column has to change on both sides. The slip and the work order share one layout and
 * one set of bindings and differ in title and queries. The recipe has its own layout and a one-row
 * totals source calculated here. Registration ties each print kind to its layout only; the data is
 * fetched separately, by document key or recipe code.
 */
#include "production/ProductionPrintKinds.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "production/UretimRaporlari.h"
#include "report/PrintKinds.h"
#include "report/ReportSource.h"
#include "report/TemplateBuilder.h"

#include <QSqlQuery>

namespace darvo::production {

using report::TableSource;

namespace {

// These names are also spelled out inside the layouts' field texts, such as
// [frxUretimFisiBaslik.FISNO], so changing a constant alone would leave those fields without their
// dataset.
const QString kSirket = QStringLiteral("frxSirket");
const QString kBaslik = QStringLiteral("frxUretimFisiBaslik");
const QString kDetay = QStringLiteral("frxUretimFisDetay");
const QString kHarcanan = QStringLiteral("frxHarcananStok");
const QString kUretilen = QStringLiteral("frxUretilenStok");

// The lines with the cost basis as the print-outs spell it.
std::shared_ptr<TableSource> maliyetTurluSatirlar(const QSqlDatabase& db, const QString& sql, qint64 anahtar)
{
    // The query takes the key as its only placeholder and has to select MALIYET_TIPI, which is
    // read by name below.
    const auto ham = TableSource::fromSql(db, sql, {anahtar});
    QStringList alanlar = ham->fieldNames();
    // The added column stands last, so each row must append its text after the copied values.
    alanlar << QStringLiteral("MALIYET_TURU");
    auto t = std::make_shared<TableSource>(alanlar);
    for (int i = 0; i < ham->rowCount(); ++i) {
        QVariantList satir;
        for (int k = 0; k < ham->fieldNames().size(); ++k)
            satir << ham->value(i, k);
        satir << maliyetTuruMetni(ham->value(i, QStringLiteral("MALIYET_TIPI")));
        t->addRow(satir);
    }
    return t;
}

// The stocks a set of slip lines moved in one direction, one row a stock
// and lot, from their posted movements. `satirlar` selects the slip lines'
// keys.
std::shared_ptr<TableSource> hareketOzeti(const QSqlDatabase& db, const QString& satirlar, int tipi, qint64 anahtar)
{
    // Follows each slip line to its items in STOK_URETIM_FISI_KALEM and from there to their
    // movements; an item without a movement drops out, while one without a stock card stays with
    // an empty name. MIKTAR_CARP_FIYAT is applied to each movement before the sum, so movements of
    // one lot at different prices each count at their own price. `satirlar` becomes part of the
    // SQL text and must hold exactly one placeholder. It comes after the one for TIPI, hence the
    // order {tipi, anahtar}.
    return TableSource::fromSql(
        db,
        QStringLiteral("SELECT K.STOKKODU, S.STOKAD, H.PARTINO, SUM(H.MIKTAR) MIKTAR, "
                       "SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, H.FIYAT)) TUTAR "
                       "FROM STOK_URETIM_FISI_KALEM K "
                       "JOIN STOK_HAREKET H ON H.ISLEMTURU = 5 AND H.LINEINDEX = K.INDEXNO "
                       "LEFT JOIN STOK S ON S.STOKKODU = K.STOKKODU "
                       "WHERE K.TIPI = ? AND K.LINEINDEX IN (")
            + satirlar + QStringLiteral(") GROUP BY K.STOKKODU, S.STOKAD, H.PARTINO ORDER BY K.STOKKODU, H.PARTINO"),
        {tipi, anahtar});
}

// Holds one row at most; with FIRMA empty the source has no rows.
std::shared_ptr<TableSource> firma(const QSqlDatabase& db)
{
    return TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"));
}

// The layout for both the slip and the work order, with only the title differing. Every field
// named here must therefore be selected by both documents' queries, even where one of them has no
// value for it.
report::Template fisSablonu(const QString& baslik)
{
    return report::TemplateBuilder(baslik, {kSirket, kBaslik, kDetay, kHarcanan, kUretilen})
        .firmHeader()
        .fields({{QStringLiteral("Fiş No :"), QStringLiteral("[frxUretimFisiBaslik.FISNO]")},
                 {QStringLiteral("Tarih :"), QStringLiteral("[frxUretimFisiBaslik.TARIH]")},
                 {QStringLiteral("Açıklama :"), QStringLiteral("[frxUretimFisiBaslik.ACIKLAMA]")},
                 {QStringLiteral("Özel Kod :"), QStringLiteral("[frxUretimFisiBaslik.OZELKOD]")}})
        .lines(kDetay,
               {{QStringLiteral("Reçete Kodu"), QStringLiteral("frxUretimFisDetay.RECETEKODU"), 26, {}},
                {QStringLiteral("Reçete Adı"), QStringLiteral("frxUretimFisDetay.RECETEADI"), 58, {}},
                {QStringLiteral("Miktar"), QStringLiteral("frxUretimFisDetay.MIKTAR"), 22, QStringLiteral(",0.###")},
                {QStringLiteral("Birim Maliyet"), QStringLiteral("frxUretimFisDetay.BIRIM_FIYATI"), 28,
                 QStringLiteral(",0.00###")},
                {QStringLiteral("Toplam"), QStringLiteral("frxUretimFisDetay.TUTAR"), 28, report::TemplateAmount, true},
                {QStringLiteral("Maliyet Türü"), QStringLiteral("frxUretimFisDetay.MALIYET_TURU"), 26, {}}})
        .rowsAfter(kHarcanan, {{QStringLiteral("Harcanan"), QStringLiteral("frxHarcananStok.STOKKODU"), 60, {}},
                               {QStringLiteral("Miktar"), QStringLiteral("frxHarcananStok.MIKTAR"), 40,
                                QStringLiteral(",0.###")},
                               {QStringLiteral("Tutar"), QStringLiteral("frxHarcananStok.TUTAR"), 40,
                                report::TemplateAmount}})
        .rowsAfter(kUretilen, {{QStringLiteral("Üretilen"), QStringLiteral("frxUretilenStok.STOKKODU"), 60, {}},
                               {QStringLiteral("Miktar"), QStringLiteral("frxUretilenStok.MIKTAR"), 40,
                                QStringLiteral(",0.###")},
                               {QStringLiteral("Tutar"), QStringLiteral("frxUretilenStok.TUTAR"), 40,
                                report::TemplateAmount}})
        .result();
}

// The dataset list matches the keys receteSablonVerisi returns. The two costs of the last block
// carry no number format because frxToplam holds them as finished text, currency included.
report::Template receteSablonu()
{
    return report::TemplateBuilder(QStringLiteral("ÜRETİM REÇETESİ"),
                                   {kSirket, QStringLiteral("frxRecete"), QStringLiteral("frxStok"),
                                    QStringLiteral("frxGider"), QStringLiteral("frxUrun"), QStringLiteral("frxToplam")})
        .firmHeader()
        .fields({{QStringLiteral("Reçete Kodu :"), QStringLiteral("[frxRecete.RECETEKODU]")},
                 {QStringLiteral("Reçete Adı :"), QStringLiteral("[frxRecete.RECETEADI]")},
                 {QStringLiteral("Maliyet Türü :"), QStringLiteral("[frxToplam.MALIYET_TURU]")},
                 {QStringLiteral("Kurlar :"), QStringLiteral("[frxToplam.PARABIRIMLERI]")}})
        .lines(QStringLiteral("frxStok"),
               {{QStringLiteral("Stok Kodu"), QStringLiteral("frxStok.STOKKODU"), 36, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("frxStok.STOKAD"), 70, {}},
                {QStringLiteral("Miktar"), QStringLiteral("frxStok.MIKTAR"), 24, QStringLiteral(",0.###")},
                {QStringLiteral("Ort. Maliyet"), QStringLiteral("frxStok.MALIYETORT"), 28, QStringLiteral(",0.00###")},
                {QStringLiteral("Son Alış"), QStringLiteral("frxStok.ALISFIYATI"), 28, QStringLiteral(",0.00###")}})
        .rowsAfter(QStringLiteral("frxToplam"),
                   {{QStringLiteral("Ort. Maliyet"), QStringLiteral("frxToplam.StokOrtMaliyet"), 60, {}},
                    {QStringLiteral("Birim Maliyet"), QStringLiteral("frxToplam.OrtUretimBirimMaliyet"), 70, {}}})
        .result();
}

// A null cost column becomes a default Decimal, so the sums of materials and overheads can still
// be formed.
Decimal maliyetDegeri(const QVariant& v)
{
    return v.isNull() ? Decimal() : Decimal::fromVariant(v);
}

} // namespace

namespace {

// A production document's bindings: its header, its lines with their cost
// kind's text, and the stock the runs `satirlar` select (by the document's
// key) consumed and produced.
report::Bindings uretimBelgesiSablonVerisi(const QSqlDatabase& db, qint64 anahtar, const QString& baslik,
                                           const QString& detay, const QString& satirlar)
{
    // The same key is bound to all three queries, so each needs one placeholder for it. In
    // STOK_URETIM_FISI_KALEM, TIPI 2 marks what a run consumed and TIPI 1 what it produced;
    // swapping the two would exchange the blocks on paper.
    return {
        {kSirket, firma(db)},
        {kBaslik, TableSource::fromSql(db, baslik, {anahtar})},
        {kDetay, maliyetTurluSatirlar(db, detay, anahtar)},
        {kHarcanan, hareketOzeti(db, satirlar, 2, anahtar)},
        {kUretilen, hareketOzeti(db, satirlar, 1, anahtar)},
    };
}

} // namespace

report::Bindings uretimFisiSablonVerisi(const QSqlDatabase& db, qint64 fisIndexNo)
{
    return uretimBelgesiSablonVerisi(
        db, fisIndexNo,
        QStringLiteral("SELECT FISNO, FISNOSOL, FISNOSAG, TARIH, ACIKLAMA, OZELKOD, "
                       "PERSONEL, TOPLAM_TUTAR FROM STOK_URETIM_FISI WHERE INDEXNO = ?"),
        QStringLiteral("SELECT FH.RECETEKODU, R.RECETEADI, FH.MIKTAR, FH.BIRIM_FIYATI, "
                       "MIKTAR_CARP_FIYAT(FH.MIKTAR, FH.BIRIM_FIYATI) TUTAR, FH.MALIYET_TIPI "
                       "FROM STOK_URETIM_FISI_HAREKET FH "
                       "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = FH.RECETEKODU "
                       "WHERE FH.LINEINDEXNO = ? ORDER BY FH.INDEXNO"),
        QStringLiteral("SELECT INDEXNO FROM STOK_URETIM_FISI_HAREKET WHERE LINEINDEXNO = ?"));
}

// A work order has no prices of its own, so the unit cost, line amount and total are selected as
// typed nulls; the shared layout then finds its columns and leaves them blank. Consumed and
// produced stocks come from the production slip lines whose URETIM_INDEXNO points at a line of
// this order. Two runs for the same order are added together by stock and lot, and an order not
// yet produced gives empty blocks.
report::Bindings isEmriSablonVerisi(const QSqlDatabase& db, qint64 emirIndexNo)
{
    return uretimBelgesiSablonVerisi(
        db, emirIndexNo,
        QStringLiteral("SELECT FISNO, FISNOSOL, FISNOSAG, TARIH, URETIM_TARIHI, ACIKLAMA, "
                       "OZELKOD, PERSONEL, CAST(NULL AS NUMERIC(18, 2)) TOPLAM_TUTAR "
                       "FROM STOK_URETIM_EMRI_FISI WHERE INDEXNO = ?"),
        QStringLiteral("SELECT EH.RECETEKODU, R.RECETEADI, EH.ACIKLAMA, EH.MIKTAR, "
                       "CAST(NULL AS NUMERIC(18, 6)) BIRIM_FIYATI, CAST(NULL AS NUMERIC(18, 2)) TUTAR, "
                       "EH.MALIYET_TIPI, EH.URETILEN_MIKTAR, EH.BEKLEYEN_MIKTAR "
                       "FROM STOK_URETIM_EMRI_FISI_HAREKET EH "
                       "LEFT JOIN STOK_URETIM_RECETESI R ON R.RECETEKODU = EH.RECETEKODU "
                       "WHERE EH.LINEINDEXNO = ? ORDER BY EH.INDEXNO"),
        // The runs that fulfil the work order's lines.
        QStringLiteral("SELECT FH.INDEXNO FROM STOK_URETIM_FISI_HAREKET FH "
                       "JOIN STOK_URETIM_EMRI_FISI_HAREKET EH ON EH.INDEXNO = FH.URETIM_INDEXNO "
                       "WHERE EH.LINEINDEXNO = ?"));
}

// Gives one line of text with both rates, each the newest one dated on or before `bugun`. With
// rates on 3 and 5 March, a print-out for 4 March shows that of 3 March.
QString dolarEuroKurlari(const QSqlDatabase& db, const QDate& bugun)
{
    auto kur = [&](const QString& kod, const QStringList& adlar) {
        // The currency is matched by its code; the two names count only where the code is null, so
        // a row with a different code is not picked up by its name. The names must be passed in
        // capitals because the stored name is compared in upper case. Rows without a rate are
        // skipped, which lets an older filled one be found. The values follow the order of the
        // placeholders: code, both names, day.
        QSqlQuery q = runQuery(
            db,
            QStringLiteral("SELECT FIRST 1 H.KUR FROM KUR_HAREKET H JOIN KUR_BASLIK B ON B.KURNO = H.KURNO "
                           "WHERE (B.DOVIZKODU = ? OR (B.DOVIZKODU IS NULL AND UPPER(B.KURADI) IN (?, ?))) "
                           "AND H.TARIH <= ? AND H.KUR IS NOT NULL ORDER BY H.TARIH DESC"),
            {kod, adlar.value(0), adlar.value(1), bugun});
        // A currency without a usable rate prints a text saying that none was entered, so the
        // recipe can still be printed.
        return q.next() ? Decimal::fromVariant(q.value(0)).format(4) : QStringLiteral("Kur Girilmemiş");
    };
    return QStringLiteral("Dolar Kuru:") + kur(QStringLiteral("USD"), {QStringLiteral("DOLAR"), QStringLiteral("USD")})
         + QStringLiteral(" Euro Kuru:") + kur(QStringLiteral("EUR"), {QStringLiteral("EURO"), QStringLiteral("EUR")});
}

report::Bindings receteSablonVerisi(const QSqlDatabase& db, const QString& receteKodu, const QDate& bugun)
{
    // Read first because the other queries need the recipe's INDEXNO, while the caller knows only
    // its code.
    const auto recete = TableSource::fromSql(
        db,
        QStringLiteral("SELECT INDEXNO, RECETEKODU, RECETEADI, TARIH, OZELKOD, ACIKLAMA, MALIYETTURU, "
                       "SON_URETIM_TARIHI, URETIM_ADET, SON_URETIM_MALIYET, KDV_EKLE, ANLIK_ORTALAMA_MALIYET, "
                       "ANLIK_ALIS_MALIYET, ANLIK_GIDER_TOPLAM FROM STOK_URETIM_RECETESI WHERE RECETEKODU = ?"),
        {receteKodu});
    // An unknown code gives the key -1, meant to match no lines: the queries below still run and
    // return sources that have their columns but no rows.
    const QVariant anahtar = recete->rowCount() ? recete->value(0, QStringLiteral("INDEXNO")) : QVariant(-1);
    // The average cost and purchase price come from the stock card, so they are today's values and
    // may differ from the FIYAT kept on the recipe line. A material without a stock card is left
    // out, and so out of the item count as well; one without a unit stays.
    const auto stoklar = TableSource::fromSql(
        db,
        QStringLiteral("SELECT RS.STOKKODU, S.STOKAD, RS.MIKTAR, RS.DEPO, RS.ACIKLAMA, RS.FIYAT, RS.PARABIRIMI, "
                       "RS.STOKKODU_TMP, RS.MIKTAR_TMP, S.ALISFIYATI, S.MALIYETORT, B.BIRIMADI "
                       "FROM STOK_URETIM_RECETESI_STOK RS JOIN STOK S ON S.STOKKODU = RS.STOKKODU "
                       "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM WHERE RS.LINEINDEX = ? ORDER BY RS.INDEXNO"),
        {anahtar});
    // An overhead whose heading is missing keeps its row and amount and only lacks the name.
    const auto giderler = TableSource::fromSql(
        db,
        QStringLiteral("SELECT G.GIDERKODU, GB.GIDERAD, G.TUTAR, G.GIDERKODU_TMP, G.TUTAR_TMP "
                       "FROM STOK_URETIM_RECETESI_GIDER G LEFT JOIN GIDER_BASLIK GB ON GB.GIDERKODU = G.GIDERKODU "
                       "WHERE G.LINEINDEX = ? ORDER BY G.INDEXNO"),
        {anahtar});
    // The product's purchase price from the stock card is given the name SONALISMALIYET, which is
    // how a layout has to ask for it. As with the materials, a product without a stock card is
    // left out.
    const auto urunler = TableSource::fromSql(
        db,
        QStringLiteral("SELECT U.STOKKODU, S.STOKAD, U.MIKTAR, U.DEPO, U.ACIKLAMA, U.MALIYET_ORANI, U.PARTINO, "
                       "U.STOKKODU_TMP, U.MIKTAR_TMP, S.ALISFIYATI SONALISMALIYET "
                       "FROM STOK_URETIM_RECETESI_URUN U JOIN STOK S ON S.STOKKODU = U.STOKKODU "
                       "WHERE U.LINEINDEX = ? ORDER BY U.INDEXNO"),
        {anahtar});

    // The recipe's costs as they stand: its computed columns (materials at
    // average cost and at last purchase price, overheads); the cost of one
    // unit of the run is the materials' plus the overheads'.
    const Decimal ort = recete->rowCount() ? maliyetDegeri(recete->value(0, QStringLiteral("ANLIK_ORTALAMA_MALIYET"))) : Decimal();
    // The row count is checked first because an unknown recipe has no row 0 to read; its costs
    // then stay at the default Decimal.
    const Decimal alis = recete->rowCount() ? maliyetDegeri(recete->value(0, QStringLiteral("ANLIK_ALIS_MALIYET"))) : Decimal();
    const Decimal gider = recete->rowCount() ? maliyetDegeri(recete->value(0, QStringLiteral("ANLIK_GIDER_TOPLAM"))) : Decimal();
    const QVariant tur = recete->rowCount() ? recete->value(0, QStringLiteral("MALIYETTURU")) : QVariant();
    // The row added below is matched to these names by position, so a new column needs its value
    // at the same place in that row.
    auto toplam = std::make_shared<TableSource>(QStringList{
        QStringLiteral("StokKalemAdet"), QStringLiteral("StokOrtMaliyet"), QStringLiteral("StokAlisMaliyeti"),
        QStringLiteral("OrtUretimBirimMaliyet"), QStringLiteral("SonAlisUretimBirimMaliyet"),
        QStringLiteral("GiderKalemAdet"), QStringLiteral("GiderMasrafToplam"), QStringLiteral("PARABIRIMLERI"),
        QStringLiteral("MALIYET_TURU")});
    const QString tl = QStringLiteral(" TL");
    // The sums are formed from the full values and only then formatted to two decimals, so a
    // printed sum can differ in its last digit from the printed parts. With materials at 120 on
    // average and 130 at the last purchase price, and overheads of 15, the two unit costs are 135
    // and 145. The row is added even for an unknown recipe, so frxToplam has exactly one row.
    toplam->addRow({stoklar->rowCount(), ort.format(2) + tl, alis.format(2) + tl, (ort + gider).format(2) + tl,
                    (alis + gider).format(2) + tl, giderler->rowCount(), gider.format(2) + tl,
                    dolarEuroKurlari(db, bugun), maliyetTuruMetni(tur, true)});
    return {
        {kSirket, firma(db)},
        {QStringLiteral("frxRecete"), recete},
        {QStringLiteral("frxStok"), stoklar},
        {QStringLiteral("frxGider"), giderler},
        {QStringLiteral("frxUrun"), urunler},
        {QStringLiteral("frxToplam"), toplam},
    };
}

// Needs no database connection: it hands over functions that build the layouts, not finished
// layouts or data.
void registerProductionPrintKinds()
{
    using report::PrintKinds;
    // The lambda supplies the title, since fisSablonu takes one and the registered builder is
    // called without arguments.
    PrintKinds::addTemplate(kUretimFisiDokumTuru, QStringLiteral("Üretim Fişi"), QStringLiteral("UretinFisiDokum.FR3"),
                            [] { return fisSablonu(QStringLiteral("ÜRETİM FİŞİ")); });
    PrintKinds::addTemplate(kIsEmriDokumTuru, QStringLiteral("Üretim İş Emri"), QStringLiteral("UretimFisEmri.FR3"),
                            [] { return fisSablonu(QStringLiteral("ÜRETİM İŞ EMRİ")); });
    // receteSablonu has its title built in and takes no arguments, so it is passed directly.
    PrintKinds::addTemplate(kReceteDokumTuru, QStringLiteral("Üretim Reçete Listesi"),
                            QStringLiteral("Uretim_Recete_Liste.FR3"), receteSablonu);
}

} // namespace darvo::production
