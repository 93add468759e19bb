// Sales and purchase invoices in the firm database, written with plain bound
// statements as the invoice forms write them: the amounts of hand-computed
// invoices to the kuruş, the movements an invoice posts, that every change
// of a line or a header keeps the postings equal to what the invoices say,
// a closed invoice's cash movement, a purchase's opposite direction, and the
// number keys between two workstations.

#include "stock/StockFirm.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace darvo::test {
namespace {

QDateTime day(int d, int m = 3)
{
    return QDateTime(QDate(2026, m, d), QTime(0, 0));
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

class InvoicePostingTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        exec(QStringLiteral("INSERT INTO KDVTIPLERI (KDVGRUP, KDVORAN, KDVACIKLAMA) VALUES (5, 18, 'KDV %18')"));
        // VAT groups: 3 is 10 %, 4 is 20 %, 5 is 18 %.
        struct Card {
            const char* code;
            int kdv;
            int otvTipi;
            const char* otvOran;
        };
        for (const Card& c : {Card{"K18", 5, 0, "0"}, Card{"K10", 3, 0, "0"}, Card{"K20", 4, 0, "0"},
                              Card{"OTVT", 5, 2, "25"}, Card{"OTVM", 4, 1, "3.5"}})
            exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, OTVTIPI, OTVORAN) VALUES (?, ?, 0, ?, ?, ?)"),
                 {text(c.code), text(c.code), c.kdv, c.otvTipi, text(c.otvOran)});
        for (const char* c : {"C1", "C2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Cari')"), {text(c)});
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G20', 'Montaj', 4)"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('E20', 'Nakliye', 4)"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        for (int d : {10, 11})
            exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.4567')"), {day(d).date()});
        exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, KODU, ADI, GOSTER) VALUES (5, '624', 'Taşımacılık', '5/10')"));
        exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, KODU, ADI, GOSTER) VALUES (9, '601', 'Yapım', '9/10')"));
    }

    // A header as the form saves it; returns its key.
    qint64 invoice(int tip, const QString& seri, qint64 no, const QString& cari = QStringLiteral("C1"),
                   const QDateTime& tarih = day(10), const QSqlDatabase* db = nullptr) const
    {
        QSqlQuery q = runQuery(db ? *db : m_db,
                               QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI) "
                                              "VALUES (?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                               {tip, seri, no, cari, tarih, tarih.addDays(30)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    void setHeader(qint64 f, const QString& assignments, const QVariantList& values = {}) const
    {
        QVariantList v = values;
        v << f;
        exec(QStringLiteral("UPDATE FATURA SET %1 WHERE INDEXNO = ?").arg(assignments), v);
    }
    // A stock line as the form saves it; an empty rate lets the database take the day's.
    qint64 line(qint64 f, const QString& stok, const char* miktar, const char* fiyat, const char* isk1 = "0",
                const char* isk2 = "0", int depo = 0, int pb = 0) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, ISK2, "
                                         "DEPONO, PARABIRIMI) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {f, stok, text(miktar), text(fiyat), text(isk1), text(isk2), depo, pb});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 service(qint64 f, const QString& kod, const char* matrah) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, ?, ?) "
                                         "RETURNING INDEXNO"),
                          {f, kod, text(matrah)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    static QString headerFigures()
    {
        return QStringLiteral("SELECT TOPLAMTUTAR, KALEMISKONTOSU, ALTISKONTO, MASRAFTUTARI, KDVMATRAHI, KDVTUTARI, "
                              "OTVTUTAR, FATURATEV, STOPAJ_TUTAR, GENELTOPLAM, TEVSIZ_GENELTOPLAM FROM FATURA WHERE INDEXNO = ?");
    }
    static QString lineFigures()
    {
        return QStringLiteral("SELECT KDV, TUTAR, ISKTOPLAM, OTVTUTAR, KDVMATRAHI, KDVTUTARI, TOPLAMFIYAT, "
                              "DOVIZ_TOPLAMFIYAT, NETFIYAT, OTVSIZ_FIYAT FROM FATURA_HAREKET WHERE INDEXNO = ?");
    }

    // Every posting of the invoices compared with what the invoices and
    // their lines say, each as "what differs" rows; all empty when they agree.
    void expectPostingsMatchTheInvoices() const
    {
        const std::vector<std::string> none;
        // The per-rate sums are the sums of the lines of each rate.
        EXPECT_EQ(rows(QStringLiteral("SELECT FATURA, KDV, SATIR, BRUT, ISKONTO, OTV, MATRAH, KDVTUTARI, HIZMET_MATRAH, "
                                      "HIZMET_KDV FROM FATURA_KDV_TOPLAM ORDER BY 1, 2")),
                  rows(QStringLiteral(
                      "SELECT F, K, COUNT(*), SUM(B), SUM(I), SUM(O), SUM(M), SUM(V), SUM(HM), SUM(HV) FROM ("
                      "  SELECT LINEINDEX F, KDV K, BRUTTUTAR B, ISKTOPLAM I, OTVTUTAR O, KDVMATRAHI M, KDVTUTARI V, "
                      "         CAST(0 AS NUMERIC(18,2)) HM, CAST(0 AS NUMERIC(18,2)) HV FROM FATURA_HAREKET "
                      "  UNION ALL SELECT LINEINDEX, KDV, 0, 0, 0, 0, 0, KDVMATRAHI, KDVTUTARI FROM FATURA_MASRAF) "
                      "GROUP BY F, K ORDER BY 1, 2")))
            << "sums per rate";
        // The header's totals follow the lines.
        const QString sums = QStringLiteral(
            "SELECT F.INDEXNO, F.TOPLAMTUTAR, F.KALEMISKONTOSU, F.MASRAFTUTARI, F.OTVTUTAR, F.KDVMATRAHI + F.ALTISKONTO, "
            "       IIF(F.ISK1 + F.ISK2 + F.ISK3 = 0, F.KDVTUTARI, 0), F.GENELTOPLAM, F.KALANTUTAR, F.FATNO "
            "  FROM FATURA F ORDER BY 1");
        const QString expected = QStringLiteral(
            "SELECT F.INDEXNO, "
            "  (SELECT COALESCE(SUM(L.BRUTTUTAR), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO), "
            "  (SELECT COALESCE(SUM(L.ISKTOPLAM), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO), "
            "  (SELECT COALESCE(SUM(M.KDVMATRAHI), 0) FROM FATURA_MASRAF M WHERE M.LINEINDEX = F.INDEXNO), "
            "  (SELECT COALESCE(SUM(L.OTVTUTAR), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO), "
            "  (SELECT COALESCE(SUM(L.KDVMATRAHI), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
            "   + (SELECT COALESCE(SUM(M.KDVMATRAHI), 0) FROM FATURA_MASRAF M WHERE M.LINEINDEX = F.INDEXNO), "
            "  IIF(F.ISK1 + F.ISK2 + F.ISK3 = 0, "
            "      (SELECT COALESCE(SUM(L.KDVTUTARI), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
            "      + (SELECT COALESCE(SUM(M.KDVTUTARI), 0) FROM FATURA_MASRAF M WHERE M.LINEINDEX = F.INDEXNO), 0), "
            "  F.KDVMATRAHI + F.KDVTUTARI - F.FATURATEV - F.STOPAJ_TUTAR - F.DUZLEME_ISKONTO, "
            "  IIF(F.ACIKKAPALI = 1, 0, F.GENELTOPLAM), F.FATNOSOL || F.FATNOSAG "
            "  FROM FATURA F ORDER BY 1");
        EXPECT_EQ(rows(sums), rows(expected)) << "invoice totals";
        // Each line's own amounts hang together.
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT L.INDEXNO FROM FATURA_HAREKET L WHERE L.TUTAR <> MIKTAR_CARP_FIYAT(L.MIKTAR, L.FIYAT) "
                      "OR L.TOPLAMFIYAT <> L.KDVMATRAHI + L.KDVTUTARI "
                      "OR L.BRUTTUTAR <> IIF(L.PARAKUR = 1, L.TUTAR, TUTAR_CARP_KUR(L.TUTAR, L.PARAKUR)) "
                      "OR L.KDV <> (SELECT IIF(F.KDVSIZ = 1, 0, K.KDVORAN) FROM FATURA F, STOK S JOIN KDVTIPLERI K "
                      "             ON K.KDVGRUP = S.KDV WHERE F.INDEXNO = L.LINEINDEX AND S.STOKKODU = L.STOKKODU)")),
                  none)
            << "line amounts";
        // One stock movement per line, saying what the line and its invoice say.
        EXPECT_EQ(rows(QStringLiteral("SELECT H.LINEINDEX, H.STOKKODU, H.BELGENO, H.TARIH, H.CARIKOD, H.DEPOKODU, H.MIKTAR, "
                                      "H.PARABIRIMI, H.PARAKUR, H.IADE, H.TIPI FROM STOK_HAREKET H WHERE H.ISLEMTURU = 1 "
                                      "ORDER BY 1")),
                  rows(QStringLiteral("SELECT L.INDEXNO, L.STOKKODU, F.FATNO, F.TARIH, F.CARIKOD, L.DEPONO, L.MIKTAR, "
                                      "L.PARABIRIMI, L.PARAKUR, F.IADE, IIF(F.TIP + F.IADE = 2, 2, 1) "
                                      "FROM FATURA_HAREKET L JOIN FATURA F ON F.INDEXNO = L.LINEINDEX ORDER BY 1")))
            << "stock movements";
        // One general movement per invoice with a total, on the side of its direction.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, CARIKOD, DOSYANO, TARIHSAAT, BORC, ALACAK, TIPI, IADE "
                                      "FROM CARI_HAREKET WHERE ISLEMKODU IN (1, 2) ORDER BY ISLEMNO")),
                  rows(QStringLiteral("SELECT IIF(F.TIP = 2, 1, 2), F.INDEXNO, F.CARIKOD, F.FATNO, F.TARIH, "
                                      "       IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, 0), IIF(F.TIP + F.IADE = 2, 0, F.GENELTOPLAM), "
                                      "       IIF(F.TIP + F.IADE = 2, 2, 1), F.IADE "
                                      "  FROM FATURA F WHERE F.GENELTOPLAM <> 0 ORDER BY F.INDEXNO")))
            << "account movements";
        // A detail row per line in the line's currency, per service line, and
        // the invoice's own remainder: together its general movement.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMNO, CARIKOD, DOSYANO, KBORC + KALACAK, PARABIRIMI, URUNKODU "
                                      "FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU IN (1, 2) AND ISLEMNO > 0 ORDER BY 1")),
                  rows(QStringLiteral("SELECT L.INDEXNO, F.CARIKOD, F.FATNO, L.DOVIZ_TOPLAMFIYAT, L.PARABIRIMI, L.STOKKODU "
                                      "  FROM FATURA_HAREKET L JOIN FATURA F ON F.INDEXNO = L.LINEINDEX "
                                      "UNION ALL SELECT M.INDEXNO, F.CARIKOD, F.FATNO, M.TOPLAMFIYAT, 0, NULL "
                                      "  FROM FATURA_MASRAF M JOIN FATURA F ON F.INDEXNO = M.LINEINDEX ORDER BY 1")))
            << "account detail rows";
        // Each detail row has its one row in the account's currency, saying
        // what it says; the accounts here are in lira, so its amounts are
        // the row's in lira whatever the row's own currency.
        EXPECT_EQ(rows(QStringLiteral("SELECT K.AYRINTI_INDEXNO, K.CARIKOD, K.TARIHSAAT, K.ISLEMKODU, K.ISLEMNO, K.LINEINDEX, "
                                      "K.DOSYANO, K.BORC, K.ALACAK, K.IADE, K.ACIKLAMA, K.TIPI, K.ISLEMTURU, K.VADE, K.MIKTAR, "
                                      "K.BFIYAT, K.S_MERKEZI, K.RESMI FROM CARI_HAREKET_KURLU K ORDER BY 1")),
                  rows(QStringLiteral("SELECT A.INDEXNO, A.CARIKOD, A.TARIHSAAT, A.ISLEMKODU, A.ISLEMNO, A.ISLEMNO, A.DOSYANO, "
                                      "A.BORC, A.ALACAK, A.IADE, A.ACIKLAMA, A.TIPI, A.ISLEMTURU, A.VADE, A.MIKTAR, A.BFIYAT, "
                                      "A.S_MERKEZI, A.RESMI FROM CARI_HAREKET_AYRINTI A ORDER BY 1")))
            << "detail rows in the account's currency";
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT F.INDEXNO FROM FATURA F WHERE IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, -F.GENELTOPLAM) <> "
                      "(SELECT COALESCE(SUM(A.BORC - A.ALACAK), 0) FROM CARI_HAREKET_AYRINTI A "
                      "  WHERE A.ISLEMKODU = IIF(F.TIP = 2, 1, 2) AND (A.ISLEMNO = -F.INDEXNO "
                      "    OR A.ISLEMNO IN (SELECT L.INDEXNO FROM FATURA_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                      "    OR A.ISLEMNO IN (SELECT M.INDEXNO FROM FATURA_MASRAF M WHERE M.LINEINDEX = F.INDEXNO)))")),
                  none)
            << "detail rows add up to the invoice";
        // Service lines as income (sales) or expense (purchases) movements.
        EXPECT_EQ(rows(QStringLiteral("SELECT 'G', ISLEMNO, GELIRKODU, TUTAR, DOSYANO, CARIKOD FROM GELIR_HAREKET "
                                      "WHERE ISLEMKODU = 3 UNION ALL "
                                      "SELECT 'E', ISLEMNO, GIDERKODU, TUTAR, DOSYANO, CARIKOD FROM GIDER_HAREKET "
                                      "WHERE ISLEMKODU = 3 ORDER BY 2")),
                  rows(QStringLiteral("SELECT IIF(F.TIP = 2, 'G', 'E'), M.INDEXNO, M.MASRAFKODU, "
                                      "IIF(F.IADE = 1, -M.KDVMATRAHI, M.KDVMATRAHI), F.FATNO, F.CARIKOD "
                                      "FROM FATURA_MASRAF M JOIN FATURA F ON F.INDEXNO = M.LINEINDEX ORDER BY 2")))
            << "service movements";
        // A closed invoice's cash movement and its settlement.
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, KASAKODU, TIPI, BORC, ALACAK, DOSYANO FROM KASA_HAREKET "
                                      "ORDER BY ISLEMNO")),
                  rows(QStringLiteral("SELECT IIF(F.TIP = 2, 29, 30), F.INDEXNO, F.KASAKODU, IIF(F.TIP + F.IADE = 2, 1, 2), "
                                      "IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, 0), IIF(F.TIP + F.IADE = 2, 0, F.GENELTOPLAM), "
                                      "F.FATNO FROM FATURA F WHERE F.ACIKKAPALI = 1 AND F.GENELTOPLAM <> 0 ORDER BY 2")))
            << "cash movements";
        EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, CARIKOD, BORC, ALACAK FROM CARI_HAREKET "
                                      "WHERE ISLEMKODU IN (20, 21) ORDER BY ISLEMNO")),
                  rows(QStringLiteral("SELECT IIF(F.TIP = 2, 20, 21), F.INDEXNO, F.CARIKOD, "
                                      "IIF(F.TIP + F.IADE = 2, 0, F.GENELTOPLAM), IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, 0) "
                                      "FROM FATURA F WHERE F.ACIKKAPALI = 1 AND F.GENELTOPLAM <> 0 ORDER BY 2")))
            << "settlements";
        // The cards' totals are the sums of their movements.
        EXPECT_EQ(rows(QStringLiteral("SELECT C.CARIKOD FROM CARI_BASLIK C WHERE C.BAKIYE <> "
                                      "(SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET H WHERE H.CARIKOD = C.CARIKOD)")),
                  none);
        EXPECT_EQ(rows(QStringLiteral("SELECT T.CARIKOD, T.PARABIRIMI FROM CARI_HAREKET_AYRINTI_TOPLAM T WHERE T.BAKIYE <> "
                                      "(SELECT COALESCE(SUM(A.KBORC - A.KALACAK), 0) FROM CARI_HAREKET_AYRINTI A "
                                      " WHERE A.CARIKOD = T.CARIKOD AND A.PARABIRIMI = T.PARABIRIMI)")),
                  none);
        // The quantities in stock per warehouse are what the invoices moved.
        EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, DEPONO, MIKTAR FROM STOK_DEPO_TOPLAM WHERE MIKTAR <> 0 ORDER BY 1, 2")),
                  rows(QStringLiteral("SELECT L.STOKKODU, L.DEPONO, SUM(IIF(F.TIP + F.IADE = 2, -L.MIKTAR, L.MIKTAR)) "
                                      "FROM FATURA_HAREKET L JOIN FATURA F ON F.INDEXNO = L.LINEINDEX "
                                      "GROUP BY 1, 2 HAVING SUM(IIF(F.TIP + F.IADE = 2, -L.MIKTAR, L.MIKTAR)) <> 0 ORDER BY 1, 2")))
            << "warehouse quantities";
        for (const char* s : {"K18", "K10", "K20", "OTVT", "OTVM"})
            expectTotalsAreTheSums(text(s));
    }
};

// ---------------------------------------------------------------- amounts

struct LineCase {
    const char* stok;
    const char* miktar;
    const char* fiyat;
    const char* isk1;
    const char* isk2;
    int pb;
    // KDV|TUTAR|ISKTOPLAM|OTVTUTAR|KDVMATRAHI|KDVTUTARI|TOPLAMFIYAT|DOVIZ_TOPLAMFIYAT|NETFIYAT|OTVSIZ_FIYAT
    const char* expected;
};
struct ServiceCase {
    const char* kod;
    const char* matrah;
    const char* expected; // KDV|KDVTUTARI|TOPLAMFIYAT
};
struct InvoiceCase {
    const char* name;
    int tip;
    int iade;
    int kdvDahil;
    const char* isk1;
    const char* isk2;
    QVariant tevOranId;
    int kdvTev;
    const char* tevOran;
    const char* stopaj;
    std::vector<LineCase> lines;
    std::vector<ServiceCase> services;
    // TOPLAMTUTAR|KALEMISKONTOSU|ALTISKONTO|MASRAFTUTARI|KDVMATRAHI|KDVTUTARI|OTVTUTAR|FATURATEV|STOPAJ_TUTAR|
    // GENELTOPLAM|TEVSIZ_GENELTOPLAM
    const char* header;
    const char* vatSlots; // KDV_ET_1|KDV_1|KDV_ET_2|KDV_2
};

// Invoices worked out by hand, each stored figure to the kuruş.
TEST_F(InvoicePostingTest, HandComputedInvoicesComeOutToTheKurus)
{
    const QVariant none;
    const std::vector<InvoiceCase> cases = {
        // 118 with 18 % VAT inside is 100 and 18.
        {"vat inside", 2, 0, 1, "0", "0", none, 0, "0", "0",
         {{"K18", "1", "118", "0", "0", 0, "18.0000|118.00|0.00|0.00|100.00|18.00|118.00|118.00|118.000000|100.000000"}},
         {},
         "118.00|0.00|0.00|0.00|100.00|18.00|0.00|0.00|0.00|118.00|118.00",
         "18|18.00|<null>|<null>"},
        // And back: 100 without VAT is 118 with it.
        {"vat on top", 2, 0, 0, "0", "0", none, 0, "0", "0",
         {{"K18", "1", "100", "0", "0", 0, "18.0000|100.00|0.00|0.00|100.00|18.00|118.00|118.00|100.000000|100.000000"}},
         {},
         "100.00|0.00|0.00|0.00|100.00|18.00|0.00|0.00|0.00|118.00|118.00",
         "18|18.00|<null>|<null>"},
        // 29.97 with VAT inside: the base 25.398... is rounded once, the VAT is the rest.
        {"vat inside rounds once", 2, 0, 1, "0", "0", none, 0, "0", "0",
         {{"K18", "3", "9.99", "0", "0", 0, "18.0000|29.97|0.00|0.00|25.40|4.57|29.97|29.97|9.990000|8.466667"}},
         {},
         "29.97|0.00|0.00|0.00|25.40|4.57|0.00|0.00|0.00|29.97|29.97",
         "18|4.57|<null>|<null>"},
        // 2 x 50 less 10 % (10.00) less 5 % of 90 (4.50): 85.50, VAT 10 % 8.55.
        {"cascade discounts", 2, 0, 0, "0", "0", none, 0, "0", "0",
         {{"K10", "2", "50", "10", "5", 0, "10.0000|100.00|14.50|0.00|85.50|8.55|94.05|94.05|42.750000|42.750000"}},
         {},
         "100.00|14.50|0.00|0.00|85.50|8.55|0.00|0.00|0.00|94.05|94.05",
         "10|8.55|<null>|<null>"},
        // ÖTV 25 % of 200 is 50, inside the VAT base 250; VAT 18 % 45.
        {"otv on the amount", 2, 0, 0, "0", "0", none, 0, "0", "0",
         {{"OTVT", "2", "100", "0", "0", 0, "18.0000|200.00|0.00|50.00|250.00|45.00|295.00|295.00|100.000000|100.000000"}},
         {},
         "200.00|0.00|0.00|0.00|250.00|45.00|50.00|0.00|0.00|295.00|295.00",
         "18|45.00|<null>|<null>"},
        // The same with both taxes inside the price: 295 / 1.18 = 250, 250 / 1.25 = 200.
        {"otv and vat inside", 2, 0, 1, "0", "0", none, 0, "0", "0",
         {{"OTVT", "2", "147.5", "0", "0", 0, "18.0000|295.00|0.00|50.00|250.00|45.00|295.00|295.00|147.500000|100.000000"}},
         {},
         "295.00|0.00|0.00|0.00|250.00|45.00|50.00|0.00|0.00|295.00|295.00",
         "18|45.00|<null>|<null>"},
        // ÖTV of 3.50 a unit on 3 units: 10.50; VAT 20 % of 40.50 is 8.10.
        {"otv per quantity", 2, 0, 0, "0", "0", none, 0, "0", "0",
         {{"OTVM", "3", "10", "0", "0", 0, "20.0000|30.00|0.00|10.50|40.50|8.10|48.60|48.60|10.000000|10.000000"}},
         {},
         "30.00|0.00|0.00|0.00|40.50|8.10|10.50|0.00|0.00|48.60|48.60",
         "20|8.10|<null>|<null>"},
        // Invoice discounts 10 % then 5 % on each rate's base: 10 %: 85.50 - 8.55 - 3.85 = 73.10, VAT 7.31;
        // 18 %: 100 - 10 - 4.50 = 85.50, VAT 15.39.
        {"invoice discounts over two rates", 2, 0, 0, "10", "5", none, 0, "0", "0",
         {{"K18", "1", "100", "0", "0", 0, "18.0000|100.00|0.00|0.00|100.00|18.00|118.00|118.00|100.000000|100.000000"},
          {"K10", "2", "50", "10", "5", 0, "10.0000|100.00|14.50|0.00|85.50|8.55|94.05|94.05|42.750000|42.750000"}},
         {},
         "200.00|14.50|26.90|0.00|158.60|22.70|0.00|0.00|0.00|181.30|181.30",
         "10|7.31|18|15.39"},
        // Withholding 5/10 of 200 VAT.
        {"withholding 5/10", 2, 0, 0, "0", "0", 5, 0, "0", "0",
         {{"K20", "1", "1000", "0", "0", 0, "20.0000|1000.00|0.00|0.00|1000.00|200.00|1200.00|1200.00|1000.000000|1000.000000"}},
         {},
         "1000.00|0.00|0.00|0.00|1000.00|200.00|0.00|100.00|0.00|1100.00|1200.00",
         "20|200.00|<null>|<null>"},
        // Withholding 9/10 of 66.67 VAT: 60.003 is 60.00.
        {"withholding 9/10", 2, 0, 0, "0", "0", 9, 0, "0", "0",
         {{"K20", "1", "333.33", "0", "0", 0, "20.0000|333.33|0.00|0.00|333.33|66.67|400.00|400.00|333.330000|333.330000"}},
         {},
         "333.33|0.00|0.00|0.00|333.33|66.67|0.00|60.00|0.00|340.00|400.00",
         "20|66.67|<null>|<null>"},
        // A purchase with the typed rate 1/2.
        {"typed withholding on a purchase", 1, 0, 0, "0", "0", none, 1, "2", "0",
         {{"K20", "1", "1000", "0", "0", 0, "20.0000|1000.00|0.00|0.00|1000.00|200.00|1200.00|1200.00|1000.000000|1000.000000"}},
         {},
         "1000.00|0.00|0.00|0.00|1000.00|200.00|0.00|100.00|0.00|1100.00|1200.00",
         "20|200.00|<null>|<null>"},
        // Withholding tax 12.5 % of a 999.99 service: 124.99875 is 125.00.
        {"stopaj", 2, 0, 0, "0", "0", none, 0, "0", "12.5",
         {},
         {{"G20", "999.99", "20.0000|200.00|1199.99"}},
         "0.00|0.00|0.00|999.99|999.99|200.00|0.00|0.00|125.00|1074.99|1074.99",
         "20|200.00|<null>|<null>"},
        // 3 x 10 dollars at 32.4567: 973.70 lira, VAT 175.27, 1148.97 lira or 35.40 dollars.
        {"dollar line", 2, 0, 0, "0", "0", none, 0, "0", "0",
         {{"K18", "3", "10", "0", "0", 1, "18.0000|30.00|0.00|0.00|973.70|175.27|1148.97|35.40|10.000000|324.566667"}},
         {},
         "973.70|0.00|0.00|0.00|973.70|175.27|0.00|0.00|0.00|1148.97|1148.97",
         "18|175.27|<null>|<null>"},
        // A return is computed as a sale; only its direction differs.
        {"return", 2, 1, 0, "0", "0", none, 0, "0", "0",
         {{"K18", "1", "100", "0", "0", 0, "18.0000|100.00|0.00|0.00|100.00|18.00|118.00|118.00|100.000000|100.000000"}},
         {{"G20", "50", "20.0000|10.00|60.00"}},
         "100.00|0.00|0.00|50.00|150.00|28.00|0.00|0.00|0.00|178.00|178.00",
         "18|18.00|20|10.00"},
    };
    int no = 0;
    for (const InvoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 f = invoice(c.tip, QStringLiteral("T"), ++no);
        setHeader(f, QStringLiteral("IADE = ?, KDVDAHIL = ?, ISK1 = ?, ISK2 = ?, TEV_ORAN_ID = ?, KDVTEV = ?, TEVORAN = ?, "
                                    "STOPAJ_ORAN = ?"),
                  {c.iade, c.kdvDahil, text(c.isk1), text(c.isk2), c.tevOranId, c.kdvTev, text(c.tevOran), text(c.stopaj)});
        for (const LineCase& l : c.lines) {
            const qint64 k = line(f, text(l.stok), l.miktar, l.fiyat, l.isk1, l.isk2, 0, l.pb);
            EXPECT_EQ(one(lineFigures(), {k}), l.expected) << l.stok;
        }
        for (const ServiceCase& s : c.services) {
            const qint64 k = service(f, text(s.kod), s.matrah);
            EXPECT_EQ(one(QStringLiteral("SELECT KDV, KDVTUTARI, TOPLAMFIYAT FROM FATURA_MASRAF WHERE INDEXNO = ?"), {k}),
                      s.expected);
        }
        EXPECT_EQ(one(headerFigures(), {f}), c.header);
        EXPECT_EQ(one(QStringLiteral("SELECT KDV_ET_1, KDV_1, KDV_ET_2, KDV_2 FROM FATURA WHERE INDEXNO = ?"), {f}), c.vatSlots);
    }
    expectPostingsMatchTheInvoices();
}

// Every stored value is rounded once, half away from zero, on both sides of zero.
TEST_F(InvoicePostingTest, RoundingIsHalfAwayFromZero)
{
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ROUND(-2.5, 0) AS INTEGER), CAST(ROUND(2.5, 0) AS INTEGER), "
                                 "TUTAR_YUZDE(-0.05, 50), TUTAR_YUZDE(0.05, 50), TUTAR_ICINDEN(-0.59, 18), "
                                 "TUTAR_ICINDEN(0.59, 18) FROM RDB$DATABASE")),
              "-3|3|-0.03|0.03|-0.50|0.50");
}

// The exact product and quotient every amount is made with, against 128-bit
// arithmetic: a product that fits in 64 bits is divided at once, a larger
// one goes by parts, and both round half away from zero alike.
TEST_F(InvoicePostingTest, ExactProductAndQuotientMatchWideArithmetic)
{
    __extension__ typedef __int128 Wide;
    auto pow10 = [](int k) {
        Wide p = 1;
        while (k-- > 0)
            p *= 10;
        return p;
    };
    auto rounded = [](Wide n, Wide d) -> std::optional<qint64> {
        Wide q = n / d, r = n % d;
        if (r < 0)
            r = -r;
        if (2 * r >= (d < 0 ? -d : d))
            q += (n < 0) != (d < 0) ? -1 : 1;
        if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
            return std::nullopt;
        return qint64(q);
    };
    // Around zero, exact halves, both sides of the 64-bit bound of a
    // factor (3,037,000,499) and of a scaled dividend, and large values.
    const std::vector<qint64> factors = {0, 1, -1, 4999, 5000, -5000, 20000, 24500000, -24500000,
                                         3037000498LL, -3037000498LL, 3037000499LL, -3037000499LL, 3037005000LL,
                                         123456789012LL, -987654321098LL};
    int products = 0;
    for (qint64 a : factors)
        for (qint64 b : {qint64(1), qint64(-3), qint64(50), qint64(24500000), qint64(3037000498LL),
                         qint64(-3037000499LL), qint64(999999999999LL)})
            for (int k : {4, 6, 8, 12}) {
                const std::optional<qint64> want = rounded(Wide(a) * b, pow10(k));
                if (!want)
                    continue;
                ++products;
                EXPECT_EQ(one(QStringLiteral("SELECT CARP_YUVARLA(?, ?, ?) FROM RDB$DATABASE"), {a, b, k}),
                          std::to_string(*want))
                    << a << " x " << b << " / 10^" << k;
            }
    int quotients = 0;
    for (qint64 pay : {qint64(0), qint64(5), qint64(-5), qint64(4410), qint64(15), qint64(922337203685LL),
                       qint64(9223372036854LL), qint64(9223372036855LL), qint64(-9223372036855LL),
                       qint64(123456789012345LL)})
        for (qint64 payda : {qint64(1), qint64(2), qint64(-2), qint64(3), qint64(-7), qint64(20000), qint64(999999999)})
            for (int basamak : {0, 2, 6, 8}) {
                const std::optional<qint64> want = rounded(Wide(pay) * pow10(basamak), payda);
                // The long division's running quotient stays under a tenth of the range.
                if (!want || *want > std::numeric_limits<qint64>::max() / 10 ||
                    *want < std::numeric_limits<qint64>::min() / 10)
                    continue;
                ++quotients;
                EXPECT_EQ(one(QStringLiteral("SELECT BOL_YUVARLA(?, ?, ?) FROM RDB$DATABASE"), {pay, payda, basamak}),
                          std::to_string(*want))
                    << pay << " x 10^" << basamak << " / " << payda;
            }
    // The bounds above leave most of the table in.
    EXPECT_GT(products, 300);
    EXPECT_GT(quotients, 200);
}

// --------------------------------------------------------------- postings

// A sales invoice posts exactly its stock movements, its account movements
// with a detail row per line, its service income and the balances.
TEST_F(InvoicePostingTest, ASalesInvoicePostsExactlyItsMovements)
{
    const qint64 f = invoice(2, QStringLiteral("EFA"), 2026000000001LL);
    const qint64 l1 = line(f, QStringLiteral("K18"), "2", "100");
    const qint64 l2 = line(f, QStringLiteral("K10"), "4", "25", "10", "0", 1);
    const qint64 s1 = service(f, QStringLiteral("G20"), "50");
    const QString fatno = QStringLiteral("EFA2026000000001");
    EXPECT_EQ(one(QStringLiteral("SELECT FATNO, GENELTOPLAM, KALANTUTAR, ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"),
                  {f}),
              "EFA2026000000001|395.00|395.00|0.00|395.00");
    EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX, STOKKODU, TIPI, ISLEMTURU, MIKTAR, DEPOKODU, BELGENO, CARIKOD, FIYAT, "
                                  "KUR_FIYAT FROM STOK_HAREKET ORDER BY LINEINDEX")),
              (std::vector<std::string>{
                  QStringLiteral("%1|K18|2|1|2.0000|0|%2|C1|118.000000|100.000000").arg(l1).arg(fatno).toStdString(),
                  QStringLiteral("%1|K10|2|1|4.0000|1|%2|C1|24.750000|22.500000").arg(l2).arg(fatno).toStdString()}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, CARIKOD, DOSYANO, BORC, ALACAK, TIPI FROM CARI_HAREKET")),
              (std::vector<std::string>{QStringLiteral("1|%1|C1|%2|395.00|0.00|2").arg(f).arg(fatno).toStdString()}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMNO, BORC, ALACAK, MIKTAR, URUNKODU FROM CARI_HAREKET_AYRINTI ORDER BY ISLEMNO")),
              (std::vector<std::string>{QStringLiteral("%1|236.00|0.00|2.0000|K18").arg(l1).toStdString(),
                                        QStringLiteral("%1|99.00|0.00|4.0000|K10").arg(l2).toStdString(),
                                        QStringLiteral("%1|60.00|0.00|<null>|<null>").arg(s1).toStdString()}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, GELIRKODU, TUTAR, DOSYANO FROM GELIR_HAREKET")),
              (std::vector<std::string>{QStringLiteral("3|%1|G20|50.00|%2").arg(s1).arg(fatno).toStdString()}));
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "395.00");
    EXPECT_EQ(cardTotals(QStringLiteral("K18")), "-2.00|0.00|2.00|0.00");
    EXPECT_EQ(depoTotals(QStringLiteral("K10")), (std::vector<std::string>{"1|-4.00"}));

    // The next invoice of the customer starts from this one's balance; the
    // first keeps the balance it was written with.
    const qint64 g = invoice(2, QStringLiteral("EFA"), 2026000000002LL);
    line(g, QStringLiteral("K18"), "1", "100");
    EXPECT_EQ(one(QStringLiteral("SELECT ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {g}), "395.00|513.00");
    EXPECT_EQ(one(QStringLiteral("SELECT ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {f}), "0.00|395.00");
    // An invoice in dollars: its grand total also in its currency at the
    // day's rate; a day without a rate refuses it.
    const qint64 d = invoice(2, QStringLiteral("EFA"), 2026000000003LL);
    setHeader(d, QStringLiteral("PARABIRIMI = 1, E_FATURA_KURDEGERI = 0"));
    line(d, QStringLiteral("K18"), "1", "100");
    EXPECT_EQ(one(QStringLiteral("SELECT PARAKUR, GENELTOPLAM, DOVIZ_GENELTOPLAM, E_FATURA_KURDEGERI FROM FATURA "
                                 "WHERE INDEXNO = ?"),
                  {d}),
              "32.45670000|118.00|3.64|1.00000000");
    EXPECT_NE(failure(QStringLiteral("UPDATE FATURA SET TARIH = ? WHERE INDEXNO = ?"), {day(12), d}).find("KUR_GIRILMEMIS"),
              std::string::npos);
    expectPostingsMatchTheInvoices();
}

// Every kind of change keeps the postings equal to what the invoices say.
TEST_F(InvoicePostingTest, ChangesKeepThePostingsEqualToTheInvoices)
{
    const qint64 f = invoice(2, QStringLiteral("A"), 1);
    const qint64 l1 = line(f, QStringLiteral("K18"), "2", "100");
    const qint64 l2 = line(f, QStringLiteral("K10"), "4", "25", "10", "5", 1);
    const qint64 l3 = line(f, QStringLiteral("OTVT"), "1", "80");
    const qint64 s1 = service(f, QStringLiteral("G20"), "50");
    const qint64 p = invoice(1, QStringLiteral("X"), 77, QStringLiteral("C2"));
    const qint64 p1 = line(p, QStringLiteral("K18"), "10", "60");
    service(p, QStringLiteral("E20"), "30");
    expectPostingsMatchTheInvoices();

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"quantity", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 5 WHERE INDEXNO = ?"), {l1}); }},
        {"price", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET FIYAT = '99.99' WHERE INDEXNO = ?"), {l1}); }},
        {"discounts", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET ISK1 = 20, ISK2 = 0 WHERE INDEXNO = ?"), {l2}); }},
        {"stock of another rate", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET STOKKODU = 'K20' WHERE INDEXNO = ?"), {l1}); }},
        {"warehouse", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET DEPONO = 1 WHERE INDEXNO = ?"), {l3}); }},
        {"currency", [&] {
             exec(QStringLiteral("UPDATE FATURA_HAREKET SET PARABIRIMI = 1, PARAKUR = NULL WHERE INDEXNO = ?"), {l3});
         }},
        {"service amount", [&] { exec(QStringLiteral("UPDATE FATURA_MASRAF SET KDVMATRAHI = 75 WHERE INDEXNO = ?"), {s1}); }},
        {"line deleted", [&] { exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {l2}); }},
        {"date", [&] { setHeader(f, QStringLiteral("TARIH = ?"), {day(11)}); }},
        {"number", [&] { setHeader(f, QStringLiteral("FATNOSOL = 'B', FATNOSAG = 9")); }},
        {"customer", [&] { setHeader(f, QStringLiteral("CARIKOD = 'C2'")); }},
        {"prices with VAT", [&] { setHeader(f, QStringLiteral("KDVDAHIL = 1")); }},
        {"invoice discounts", [&] { setHeader(f, QStringLiteral("ISK1 = 10, ISK2 = '2.5', ISK3 = 1")); }},
        {"withholding and stopaj", [&] { setHeader(f, QStringLiteral("TEV_ORAN_ID = 9, STOPAJ_ORAN = 10")); }},
        {"line under withholding and discounts", [&] { line(f, QStringLiteral("K18"), "3", "10"); }},
        {"invoice discounts removed", [&] { setHeader(f, QStringLiteral("ISK1 = 0, ISK2 = 0, ISK3 = 0")); }},
        {"line under withholding", [&] { line(f, QStringLiteral("K10"), "1", "40"); }},
        {"withholding and stopaj removed", [&] { setHeader(f, QStringLiteral("TEV_ORAN_ID = NULL, STOPAJ_ORAN = 0")); }},
        {"line at no price", [&] { line(f, QStringLiteral("K18"), "1", "0"); }},
        {"return", [&] { setHeader(f, QStringLiteral("IADE = 1")); }},
        {"closed", [&] { setHeader(f, QStringLiteral("ACIKKAPALI = 1, KASAKODU = 'K1'")); }},
        {"purchase closed", [&] { setHeader(p, QStringLiteral("ACIKKAPALI = 1, KASAKODU = 'K2'")); }},
        {"reopened", [&] { setHeader(f, QStringLiteral("ACIKKAPALI = 0, KASAKODU = NULL")); }},
        {"closed and prices without VAT at once", [&] {
             setHeader(f, QStringLiteral("KDVDAHIL = 0, ACIKKAPALI = 1, KASAKODU = 'K1'"));
         }},
        {"line while closed", [&] { line(f, QStringLiteral("K20"), "2", "15"); }},
        {"reopened and prices with VAT at once", [&] {
             setHeader(f, QStringLiteral("KDVDAHIL = 1, ACIKKAPALI = 0, KASAKODU = NULL"));
         }},
        {"VAT-free", [&] { setHeader(f, QStringLiteral("KDVSIZ = 1")); }},
        {"not a return", [&] { setHeader(f, QStringLiteral("IADE = 0, KDVSIZ = 0, KDVDAHIL = 0")); }},
        {"purchase line", [&] { exec(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 3 WHERE INDEXNO = ?"), {p1}); }},
        {"service deleted", [&] { exec(QStringLiteral("DELETE FROM FATURA_MASRAF WHERE INDEXNO = ?"), {s1}); }},
        {"invoice deleted", [&] { exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {f}); }},
        {"purchase deleted", [&] { exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {p}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        expectPostingsMatchTheInvoices();
        // The sales invoice just written shows its account's balance without
        // it and with it as the card has it now, whichever way the write went
        // (a new account, a change of VAT inclusion with its second write,
        // closed or opened).
        const std::string name(what);
        if (name.rfind("purchase", 0) == 0 || name == "invoice deleted")
            continue;
        EXPECT_EQ(one(QStringLiteral("SELECT C.BAKIYE - IIF(F.ACIKKAPALI = 1, 0, IIF(F.TIP + F.IADE = 2, F.GENELTOPLAM, "
                                     "-F.GENELTOPLAM)), C.BAKIYE FROM FATURA F JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                                     "WHERE F.INDEXNO = ?"),
                      {f}),
                  one(QStringLiteral("SELECT ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {f}));
    }
    // Nothing is left of either invoice.
    for (const char* table : {"STOK_HAREKET", "CARI_HAREKET", "CARI_HAREKET_AYRINTI", "KASA_HAREKET", "GELIR_HAREKET",
                              "GIDER_HAREKET", "FATURA_KDV_TOPLAM"})
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1").arg(text(table))), "0") << table;
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, BAKIYE FROM CARI_BASLIK ORDER BY 1")),
              (std::vector<std::string>{"C1|0.00", "C2|0.00"}));
}

// The total in words is written by itself after the lines: the header keeps
// the totals, balances and postings its last write left, none of them
// written again; the header's next write in the same transaction, after
// that write or after one that failed, is worked out again as any other.
TEST_F(InvoicePostingTest, TheTotalInWordsIsWrittenAloneAndTheNextWriteIsWorkedOutAgain)
{
    const qint64 f = invoice(2, QStringLiteral("A"), 1);
    line(f, QStringLiteral("K18"), "2", "100");
    const QString header = headerFigures().replace(QStringLiteral(" FROM FATURA"),
                                                   QStringLiteral(", ONCEKI_BAKIYE, CARIBAKIYE, KALANTUTAR FROM FATURA"));
    const QString postings = QStringLiteral(
        "SELECT 'C', RDB$RECORD_VERSION, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1' "
        "UNION ALL SELECT 'H', RDB$RECORD_VERSION, BORC FROM CARI_HAREKET "
        "UNION ALL SELECT 'K', RDB$RECORD_VERSION, MATRAH FROM FATURA_KDV_TOPLAM ORDER BY 1, 3");
    const auto figures = rows(header, {f});
    const auto posted = rows(postings);
    ASSERT_EQ(posted.size(), 3u);

    const QString words = text("İkiyüzotuzaltı TL");
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_YAZI_YAZ (?, ?)"), {f, words});
    EXPECT_EQ(scalar(QStringLiteral("SELECT YAZIILE FROM FATURA WHERE INDEXNO = ?"), {f}).toString(), words);
    EXPECT_EQ(rows(header, {f}), figures);
    EXPECT_EQ(rows(postings), posted);
    expectPostingsMatchTheInvoices();

    // A write that fails in a trigger after the header's own.
    exec(QStringLiteral("CREATE TRIGGER TEST_YAZI_RED FOR FATURA ACTIVE BEFORE UPDATE POSITION 32000 AS "
                        "BEGIN IF (NEW.YAZIILE = 'RED') THEN NEW.GENELTOPLAM = 1 / 0; END"));
    const QString flag = QStringLiteral("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI') FROM RDB$DATABASE");
    for (const char* written : {"Başka", "RED"}) {
        SCOPED_TRACE(written);
        Transaction tr(m_db);
        const std::string failed =
            failure(QStringLiteral("EXECUTE PROCEDURE FATURA_YAZI_YAZ (?, ?)"), {f, text(written)});
        EXPECT_EQ(failed.empty(), std::string(written) != "RED") << failed;
        EXPECT_EQ(one(flag), "<null>");
        exec(QStringLiteral("UPDATE FATURA SET GENELTOPLAM = 999, YAZIILE = 'Elle' WHERE INDEXNO = ?"), {f});
        EXPECT_EQ(rows(header, {f}), figures);
        EXPECT_EQ(scalar(QStringLiteral("SELECT YAZIILE FROM FATURA WHERE INDEXNO = ?"), {f}).toString(), "Elle");
    }
}

// A closed sales invoice is paid in cash: the cash box takes the total in and
// the account is settled by a credit of the same amount.
// Lines written at once (a carry into a new invoice): the sums per rate,
// the header's totals and the account follow once, when the batch ends or
// the transaction commits, and then say what the stored lines say, as
// typed lines' would; a header written in the middle (the VAT inclusion
// changed) changes nothing of that; a batch rolled back leaves nothing.
TEST_F(InvoicePostingTest, LinesWrittenAtOncePostOnceAndAlike)
{
    const qint64 typed = invoice(2, QStringLiteral("A"), 1);
    line(typed, QStringLiteral("K18"), "2", "100");
    expectPostingsMatchTheInvoices();
    const auto grand = [&](qint64 f) {
        return one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {f});
    };

    m_db.transaction();
    const qint64 f = invoice(2, QStringLiteral("A"), 2);
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_TOPLU_BASLA (?)"), {f});
    const qint64 l1 = line(f, QStringLiteral("K18"), "2", "100");
    line(f, QStringLiteral("K10"), "4", "25", "10", "5", 1);
    const qint64 l3 = line(f, QStringLiteral("OTVT"), "1", "80");
    service(f, QStringLiteral("G20"), "50");
    exec(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 3 WHERE INDEXNO = ?"), {l1});
    exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {l3});
    // Meanwhile a line typed on another invoice posts at once.
    line(typed, QStringLiteral("K20"), "1", "10");
    EXPECT_EQ(grand(typed), "248.00");
    EXPECT_EQ(grand(f), "0.00") << "the batch posted per line";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_KDV_TOPLAM WHERE FATURA = ?"), {f}), "0");
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_TOPLU_BITIR (?)"), {f});
    ASSERT_TRUE(m_db.commit());
    expectPostingsMatchTheInvoices();
    EXPECT_NE(grand(f), "0.00");

    // Committed with the batch open, a header written in its middle.
    m_db.transaction();
    const qint64 g = invoice(2, QStringLiteral("A"), 3, QStringLiteral("C2"));
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_TOPLU_BASLA (?)"), {g});
    line(g, QStringLiteral("K18"), "1", "118");
    setHeader(g, QStringLiteral("KDVDAHIL = 1"));
    line(g, QStringLiteral("OTVM"), "2", "50");
    service(g, QStringLiteral("G20"), "10");
    ASSERT_TRUE(m_db.commit());
    expectPostingsMatchTheInvoices();
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C2'")), grand(g));

    // Rolled back midway: nothing stays, and no batch either.
    const std::string before = grand(g);
    m_db.transaction();
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_TOPLU_BASLA (?)"), {g});
    line(g, QStringLiteral("K18"), "7", "7");
    EXPECT_NE(failure(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT) "
                                     "VALUES (?, 'YOK', 0, 1, 1)"),
                      {g}),
              "");
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(grand(g), before);
    line(g, QStringLiteral("K18"), "1", "1");
    EXPECT_NE(grand(g), before);
    expectPostingsMatchTheInvoices();
}

TEST_F(InvoicePostingTest, AClosedInvoicePostsItsCashMovementAndSettlesTheAccount)
{
    const qint64 f = invoice(2, QStringLiteral("A"), 1);
    setHeader(f, QStringLiteral("ACIKKAPALI = 1, KASAKODU = 'KASA'"));
    line(f, QStringLiteral("K18"), "1", "100");
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, ISLEMNO, KASAKODU, TIPI, BORC, ALACAK, DOSYANO, ILGILI FROM KASA_HAREKET")),
              (std::vector<std::string>{QStringLiteral("29|%1|KASA|1|118.00|0.00|A1|C1").arg(f).toStdString()}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, BORC, ALACAK, ISLEMTURU FROM CARI_HAREKET ORDER BY ISLEMKODU")),
              (std::vector<std::string>{"1|118.00|0.00|<null>", "20|0.00|118.00|0"}));
    EXPECT_EQ(one(QStringLiteral("SELECT KALANTUTAR, ONCEKI_BAKIYE, CARIBAKIYE FROM FATURA WHERE INDEXNO = ?"), {f}),
              "0.00|0.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "0.00");
    // A closed invoice names its cash box.
    EXPECT_NE(failure(QStringLiteral("UPDATE FATURA SET KASAKODU = NULL WHERE INDEXNO = ?"), {f}).find("FATURA_KASA_YOK"),
              std::string::npos);
    expectPostingsMatchTheInvoices();
}

// A purchase brings stock in and is owed to the supplier; its return goes
// the other way; its services are expenses; paid in cash, the box pays out.
TEST_F(InvoicePostingTest, APurchaseInvoicePostsTheOppositeWay)
{
    const qint64 f = invoice(1, QStringLiteral("SAT"), 4711);
    const qint64 l = line(f, QStringLiteral("K18"), "10", "50");
    const qint64 s = service(f, QStringLiteral("E20"), "100");
    EXPECT_EQ(one(QStringLiteral("SELECT TIPI, MIKTAR FROM STOK_HAREKET WHERE LINEINDEX = ?"), {l}), "1|10.0000");
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, BORC, ALACAK, TIPI FROM CARI_HAREKET")),
              (std::vector<std::string>{"2|0.00|710.00|1"}));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, TUTAR, GIDERKODU FROM GIDER_HAREKET WHERE ISLEMNO = ?"), {s}), "3|100.00|E20");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "-710.00");
    EXPECT_EQ(cardTotals(QStringLiteral("K18")), "10.00|10.00|0.00|0.00");

    setHeader(f, QStringLiteral("ACIKKAPALI = 1, KASAKODU = 'KASA'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, TIPI, BORC, ALACAK FROM KASA_HAREKET")),
              (std::vector<std::string>{"30|2|0.00|710.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "0.00");

    const qint64 r = invoice(1, QStringLiteral("SAT"), 4712);
    setHeader(r, QStringLiteral("IADE = 1"));
    line(r, QStringLiteral("K18"), "4", "50");
    EXPECT_EQ(cardTotals(QStringLiteral("K18")), "6.00|10.00|4.00|0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT BORC, ALACAK, TIPI FROM CARI_HAREKET WHERE ISLEMKODU = 2 AND ISLEMNO = ?"), {r}),
              "236.00|0.00|2");
    expectPostingsMatchTheInvoices();
}

// Two workstations save the same sales number: the unique key refuses the
// second. A purchase number is the supplier's: another supplier may have it.
TEST_F(InvoicePostingTest, TheSameNumberIsRefusedByTheUniqueKey)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    p.lockTimeout = 0;
    const QString name = m_name + QStringLiteral("-b");
    {
        QSqlDatabase other = Connection::open(name, p);
        ASSERT_TRUE(m_db.transaction());
        invoice(2, QStringLiteral("EFA"), 2026000000005LL);
        // Not committed yet: the other workstation cannot take the number.
        EXPECT_THROW(invoice(2, QStringLiteral("EFA"), 2026000000005LL, QStringLiteral("C2"), day(10), &other), DatabaseError);
        ASSERT_TRUE(m_db.commit());
        try {
            invoice(2, QStringLiteral("EFA"), 2026000000005LL, QStringLiteral("C2"), day(10), &other);
            ADD_FAILURE() << "the same number was saved twice";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(classifyEngineError(e), EngineErrorKind::DuplicateKey);
            EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("UQ_FATURA"))) << e.message().toStdString();
        }
        EXPECT_GT(invoice(2, QStringLiteral("EFA"), 2026000000006LL, QStringLiteral("C2"), day(10), &other), 0);
    }
    Connection::close(name);
    // "A" 115 and "A1" 15 would read alike.
    invoice(2, QStringLiteral("A"), 115);
    EXPECT_NE(failure(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (2, 'A1', 15, 'C1', ?)"),
                      {day(10)})
                  .find("UQ_FATURA_FATNO"),
              std::string::npos);
    // Purchases: the supplier's own number, once per supplier.
    invoice(1, QStringLiteral("A"), 115, QStringLiteral("C1"));
    EXPECT_GT(invoice(1, QStringLiteral("A"), 115, QStringLiteral("C2")), 0);
    EXPECT_NE(failure(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) VALUES (1, 'A', 115, 'C1', ?)"),
                      {day(10)})
                  .find("UQ_FATURA_NUMARA"),
              std::string::npos);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "5");
}

// What the invoices refuse: a changed kind or key, a line moved to another
// invoice, a foreign line without the day's rate, a line key a service line
// has, and changes to an accounted invoice.
TEST_F(InvoicePostingTest, RefusedChanges)
{
    const qint64 f = invoice(2, QStringLiteral("A"), 1);
    const qint64 g = invoice(2, QStringLiteral("A"), 2);
    const qint64 l = line(f, QStringLiteral("K18"), "1", "100");
    const qint64 s = service(f, QStringLiteral("G20"), "10");
    const struct {
        const char* sql;
        QVariantList values;
        const char* error;
    } refusals[] = {
        {"UPDATE FATURA SET TIP = 1 WHERE INDEXNO = ?", {f}, "FATURA_TIP_DEGISTIRILEMEZ"},
        {"UPDATE FATURA SET INDEXNO = 999 WHERE INDEXNO = ?", {f}, "GENEL_DEGISTIRILEMEZ"},
        {"UPDATE FATURA_HAREKET SET LINEINDEX = ? WHERE INDEXNO = ?", {g, l}, "GENEL_DEGISTIRILEMEZ"},
        {"INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI) VALUES (?, 'K18', 1, 1, 1)",
         {g},
         ""},
        {"INSERT INTO FATURA_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (?, ?, 'K18', 1, 1)",
         {s, f},
         "KAYIT_TEKRARI"},
        {"INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, 'YOK', 1)", {f}, "FATURA_HIZMET_TANIMSIZ"},
    };
    // The day of g has a dollar rate; a day without one refuses the line.
    setHeader(g, QStringLiteral("TARIH = ?"), {day(12)});
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.sql);
        const std::string error = failure(text(r.sql), r.values);
        EXPECT_FALSE(error.empty());
        if (*r.error)
            EXPECT_NE(error.find(r.error), std::string::npos) << error;
        else
            EXPECT_NE(error.find("KUR_GIRILMEMIS"), std::string::npos) << error;
    }
    // Accounted: neither the invoice nor its lines change or go.
    setHeader(f, QStringLiteral("MUHASEBEDURUM = 1"));
    EXPECT_NE(failure(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {f}).find("GENEL_MUHASEBELESMIS"), std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {l}).find("GENEL_MUHASEBELESMIS"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 2 WHERE INDEXNO = ?"), {l}).find("FATURA_MUHASEBELESMIS"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE FATURA SET ISK1 = 5 WHERE INDEXNO = ?"), {f}).find("FATURA_MUHASEBELESMIS"),
              std::string::npos);
    // Its note still may.
    exec(QStringLiteral("UPDATE FATURA SET FATURANOTU = 'not' WHERE INDEXNO = ?"), {f});
    expectPostingsMatchTheInvoices();
}

// The sales documents that name a salesperson credit each line to them:
// the rows follow the lines and the document, a return takes the quantity
// back, a purchase and a stock slip carried into an invoice credit nobody.
TEST_F(InvoicePostingTest, ASalespersonIsCreditedWithTheLinesOfTheSalesDocuments)
{
    const QString satislar = QStringLiteral(
        "SELECT PERSONELKODU, TARIH, BELGENO, ISLEMTURU, STOKKODU, BIRIM, FIYAT, MIKTAR, CARIKOD, "
        "CAST(PARAKUR AS NUMERIC(9,4)), S_MERKEZI FROM PERSONEL_SATIS ORDER BY ISLEMTURU, SATIR");
    const qint64 f = invoice(2, QStringLiteral("A"), 7);
    line(f, QStringLiteral("K18"), "2", "100", "10");
    EXPECT_EQ(rows(satislar), std::vector<std::string>{}); // nobody named yet
    setHeader(f, QStringLiteral("PERSONEL = 'P1'"));
    const qint64 l2 = line(f, QStringLiteral("K10"), "1", "50", "0", "0", 0, 1);
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P1|2026-03-10|A7|1|K18|0|90.000000|2.0000|C1|1.0000|<null>",
                                                        "P1|2026-03-10|A7|1|K10|0|50.000000|1.0000|C1|32.4567|<null>"}));
    // Another salesperson, a changed line, a removed line, a return.
    setHeader(f, QStringLiteral("PERSONEL = 'P2', TARIH = ?, S_MERKEZI = 3"), {day(11)});
    exec(QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 5 WHERE STOKKODU = 'K18'"));
    exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {l2});
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|2026-03-11|A7|1|K18|0|90.000000|5.0000|C1|1.0000|3"}));
    setHeader(f, QStringLiteral("IADE = 1"));
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONELKODU, MIKTAR FROM PERSONEL_SATIS")), "P2|-5.0000");
    // A purchase credits nobody; a deleted invoice takes its rows along.
    const qint64 a = invoice(1, QStringLiteral("B"), 1);
    setHeader(a, QStringLiteral("PERSONEL = 'P1'"));
    line(a, QStringLiteral("K18"), "1", "10");
    exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {f});
    EXPECT_EQ(rows(satislar), std::vector<std::string>{});

    // An exit slip credits its staff member until it is carried into an invoice.
    QSqlQuery fis = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG, PERSONEL) "
                                       "VALUES (2, 'C1', ?, 'X', 4, 'P3') RETURNING INDEXNO"),
                        {day(10)});
    ASSERT_TRUE(fis.next());
    const qint64 s = fis.value(0).toLongLong();
    exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, PARAKUR) "
                        "VALUES (?, 'K20', 0, 3, 20, 1)"),
         {s});
    EXPECT_EQ(one(QStringLiteral("SELECT PERSONELKODU, BELGENO, ISLEMTURU, STOKKODU, MIKTAR FROM PERSONEL_SATIS")),
              "P3|X4|2|K20|3.0000");
    exec(QStringLiteral("UPDATE STOK_FIS SET PERSONEL = NULL WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(rows(satislar), std::vector<std::string>{});
    exec(QStringLiteral("UPDATE STOK_FIS SET PERSONEL = 'P3' WHERE INDEXNO = ?"), {s});
    const qint64 g = invoice(2, QStringLiteral("A"), 8);
    exec(QStringLiteral("EXECUTE PROCEDURE STOK_FIS_FATURALA (?, ?)"), {s, g});
    EXPECT_EQ(rows(satislar), std::vector<std::string>{});
}

// Two salespeople at once: each document's rows follow its own employee,
// line and key, and leave the other's alone; what the database refuses
// leaves no row behind.
TEST_F(InvoicePostingTest, TwoSalespeopleKeepTheirOwnRows)
{
    const QString satislar = QStringLiteral("SELECT PERSONELKODU, BELGENO, STOKKODU, FIYAT, MIKTAR FROM PERSONEL_SATIS "
                                            "ORDER BY BELGENO, STOKKODU");
    // P1 sells 2 x 100 less 10 % (90 a unit) and 3 x 40 on A20, P2 1 x 50 on A21.
    const qint64 f = invoice(2, QStringLiteral("A"), 20);
    setHeader(f, QStringLiteral("PERSONEL = 'P1'"));
    line(f, QStringLiteral("K18"), "2", "100", "10");
    const qint64 ikinci = line(f, QStringLiteral("K20"), "3", "40");
    const qint64 g = invoice(2, QStringLiteral("A"), 21);
    setHeader(g, QStringLiteral("PERSONEL = 'P2'"));
    line(g, QStringLiteral("K10"), "1", "50");
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P1|A20|K18|90.000000|2.0000", "P1|A20|K20|40.000000|3.0000",
                                                        "P2|A21|K10|50.000000|1.0000"}));

    // A20 passes to P2: both its lines move, A21's row stays as it was.
    setHeader(f, QStringLiteral("PERSONEL = 'P2'"));
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|A20|K18|90.000000|2.0000", "P2|A20|K20|40.000000|3.0000",
                                                        "P2|A21|K10|50.000000|1.0000"}));
    // A line's delete takes its own row only; so does its invoice's.
    exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {ikinci});
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|A20|K18|90.000000|2.0000", "P2|A21|K10|50.000000|1.0000"}));

    // Refused: a dollar line on a day without a rate, and the delete of an
    // accounted invoice, change nothing.
    setHeader(g, QStringLiteral("TARIH = ?"), {day(12)});
    EXPECT_NE(failure(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI) "
                                     "VALUES (?, 'K20', 1, 1, 1)"),
                      {g})
                  .find("KUR_GIRILMEMIS"),
              std::string::npos);
    setHeader(g, QStringLiteral("MUHASEBEDURUM = 1"));
    EXPECT_NE(failure(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {g}).find("GENEL_MUHASEBELESMIS"),
              std::string::npos);
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|A20|K18|90.000000|2.0000", "P2|A21|K10|50.000000|1.0000"}));
    exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {f});
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|A21|K10|50.000000|1.0000"}));

    // A document saved in one transaction and refused at its second line
    // leaves no row of its first.
    ASSERT_TRUE(m_db.transaction());
    const qint64 h = invoice(2, QStringLiteral("A"), 22, QStringLiteral("C1"), day(12));
    setHeader(h, QStringLiteral("PERSONEL = 'P1'"));
    line(h, QStringLiteral("K18"), "1", "10");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_SATIS WHERE BELGENO = 'A22'")), "1");
    EXPECT_FALSE(failure(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI) "
                                        "VALUES (?, 'K20', 1, 1, 1)"),
                         {h})
                     .empty());
    ASSERT_TRUE(m_db.rollback());
    EXPECT_EQ(rows(satislar), (std::vector<std::string>{"P2|A21|K10|50.000000|1.0000"}));
}

} // namespace
} // namespace darvo::test
