// An e-invoice built from the firm's rows says what the invoice stored: for a
// table of sales invoices entered as the invoice window enters them (prices
// with and without VAT, line and invoice discounts, both kinds of ÖTV,
// withholding, exemption, foreign currencies, a return, a service line),
// the document's amounts are read back from the written file and compared
// with the totals the database computed, and every file passes the schema
// and the authority's schematron.

#include "core/AmountInWords.h"
#include "edocs/UblFaturaYazici.h"
#include "GonderimTest.h"
#include "UblDenetim.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>

namespace darvo::test {
namespace {

using edocs::TFatura;
using edocs::UblFaturaYazici;

// One invoice line as it is typed into the row tables. The figures stay text from here to the
// bound parameters, so 9.99 never passes through a binary double. A line without discounts gives
// just the first three members.
struct Satir {
    const char* stok;
    const char* miktar;
    const char* fiyat;
    const char* isk1 = "0";
    const char* isk2 = "0";
};

// One case of the table, written as an aggregate, so the member order is also the order of the
// braces in durumlar(). New members belong at the end with a default, or the existing cases shift.
struct SatirVakasi {
    const char* ad;
    // Inserted in this order, and the line checks count on it: the first stored row is compared
    // with InvoiceLine[1], the second with InvoiceLine[2].
    QList<Satir> satirlar;
    // Header columns set after the lines are in ("KDVDAHIL = 1, ISK1 = 10").
    const char* baslik = nullptr;
    int paraBirimi = 0; // KUR_BASLIK.KURNO of the lines; 0 lira
    // The rate must accompany a non-zero paraBirimi, because the currency checks divide by it. It
    // also has to agree with E_FATURA_KURDEGERI in baslik; the dollar case writes 36.5 in both
    // places. Null stores a PARAKUR of 1.
    const char* kur = nullptr;
    bool hizmet = false; // a service line of 250.00 besides
};

// Each ad must be unique: it becomes the file name db-<ad>.xml, and a second copy under the same
// name in the temporary folder would fail. The size of the list is also the number of files the
// schematron run must report on.
const QList<SatirVakasi>& durumlar()
{
    // Built once on the first call, so the reference handed out stays valid for the whole run.
    static const QList<SatirVakasi> d = {
        {"kdv-haric-iki-oran", {{"S01", "2", "100"}, {"S10", "3", "9.99"}}},
        {"kdv-dahil", {{"S01", "1", "120"}, {"S01", "3", "9.99"}, {"S10", "2", "55.55"}}, "KDVDAHIL = 1"},
        {"kademeli-iskonto", {{"S01", "2", "50", "10", "5"}, {"S10", "7", "13.33", "12.5"}}},
        {"kdv-dahil-iskontolu", {{"S01", "3", "47.99", "10", "5"}, {"S10", "1", "99.9", "0", "7"}}, "KDVDAHIL = 1"},
        {"fatura-iskontosu-iki-oran", {{"S01", "1", "600"}, {"S10", "1", "400"}}, "ISK1 = 10"},
        {"fatura-iskontosu-kademeli",
         {{"S01", "3", "33.33"}, {"S01", "1", "17.01", "3"}, {"S10", "7", "1.99"}, {"S01", "2", "0.99"}},
         "ISK1 = 10, ISK2 = 5, ISK3 = 2.5"},
        {"fatura-iskontosu-kdv-dahil", {{"S01", "2", "59.99"}, {"S10", "1", "21.45"}}, "KDVDAHIL = 1, ISK1 = 7"},
        {"otv-yuzde", {{"OT1", "1", "1000"}, {"OT1", "2", "500"}}},
        {"otv-sabit", {{"OT2", "3", "10"}, {"S01", "1", "5"}}},
        {"otv-kdv-dahil", {{"OT1", "2", "147.50"}}, "KDVDAHIL = 1"},
        {"tevkifat-5-10", {{"S01", "1", "1000"}, {"S01", "3", "33.33"}},
         "TEV_ORAN_ID = 7, KDVTEV = 1, E_FATURA_TIPISI = 'TEVKIFAT'"},
        {"tevkifat-9-10", {{"S01", "1", "333.33"}, {"S01", "1", "0.17"}, {"S01", "1", "66.67"}},
         "TEV_ORAN_ID = 9, KDVTEV = 1, E_FATURA_TIPISI = 'TEVKIFAT'"},
        {"istisna", {{"S01", "1", "500"}},
         "KDVSIZ = 1, E_FATURA_TIPISI = 'ISTISNA', E_FATURA_ISTISNAKODU = '301', "
         "E_FATURA_ISTISNAADI = '11/1-a Mal ihracatı'"},
        {"dolar", {{"S01", "10", "12.35"}, {"S10", "4", "99.99"}},
         "E_FATURA_PARABIRIMI = 'USD', E_FATURA_KURDEGERI = '36.5', PARABIRIMI = 1", 1, "36.5"},
        {"euro-iskontolu", {{"S01", "3", "19.90", "5"}, {"OT1", "1", "240"}},
         "E_FATURA_PARABIRIMI = 'EUR', E_FATURA_KURDEGERI = '38.1234', PARABIRIMI = 2", 2, "38.1234"},
        {"iade", {{"S01", "2", "100"}, {"S10", "1", "10"}},
         "IADE = 1, E_FATURA_TIPISI = 'IADE', E_FATURA_SENARYOSU = 'TEMELFATURA', IADE_FATURA_NO = "
         "'EFA2026000000007', IADE_FATURA_TARIHI = '2026-03-01'"},
        {"hizmet-satiri", {{"S01", "1", "100"}}, "ISK1 = 10", 0, nullptr, true},
    };
    return d;
}

// Text that is no number becomes -999999, far from the amounts in these tables, so a bad value
// shows up as a failed comparison with the case's name and does not end the test.
Decimal dec(const QString& s)
{
    return Decimal::parse(s).value_or(Decimal(-999999));
}

// Adds the stock, withholding, currency and service rows the cases need, and the helpers that
// enter a case and read back its stored totals. Stock S01 and currency 1 are used by the cases but
// not inserted here; they come with the base fixture.
class EInvoiceFromRowsTest : public GonderimTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below extend the data it prepares.
        GonderimTest::SetUp();
        // S10 is the 10 % article: KDV 3 against the 4 of the 20 % ones. Together with S01 it
        // gives invoices with two VAT rates, where an invoice discount has to be split between the
        // rates.
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, STOK_BIRIM_ID, EKSIYE_DUSMESIN) "
                            "VALUES ('S10', 'Defter', 0, 3, 1, 0)"));
        // The percentage kind of ÖTV: 25 % of a net 1000 is 250, and the VAT base becomes 1250.
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, STOK_BIRIM_ID, EKSIYE_DUSMESIN, OTVTIPI, "
                            "OTVORAN, OTV_KODU) VALUES ('OT1', 'Motor yağı', 0, 4, 1, 0, 2, 25, '0071')"));
        // The fixed kind of ÖTV, told from the one above by OTVTIPI 1 instead of 2. Its code
        // differs too, so the name lookups in the test have two codes to tell apart.
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, STOK_BIRIM_ID, EKSIYE_DUSMESIN, OTVTIPI, "
                            "OTVORAN, OTV_KODU) VALUES ('OT2', 'Gazoz', 0, 4, 1, 0, 1, '3.5', '0077')"));
        // INDEXNO is what a case names in TEV_ORAN_ID. SONUC is the withheld share as a fraction,
        // here 5/10 = 0.5.
        exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, SONUC, ORAN1, ORAN2, GOSTER, KODU, ADI) "
                            "VALUES (7, '0.5', 5, 10, '5/10', '603', 'Yapı denetim hizmetleri')"));
        exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, SONUC, ORAN1, ORAN2, GOSTER, KODU, ADI) "
                            "VALUES (9, '0.9', 9, 10, '9/10', '602', 'Etüt, plan-proje, danışmanlık')"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (2, 'Euro', 'EUR')"));
        // The euro rate is the same 38.1234 the euro case writes on its lines and header. It is
        // entered for kGun.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 2, '38.1234')"), {kGun});
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('H1', 'Montaj', 4)"));
    }

    // Enters a case and returns the invoice's key. The header goes in first because the lines
    // refer to it by LINEINDEX; the header columns of the case come last, so that discounts, VAT
    // inclusion or withholding are applied with the lines already there. The number must differ
    // between the invoices of a test.
    qint64 kaydet(const SatirVakasi& d, qint64 no)
    {
        const qint64 f = fatura(0, no);
        for (const Satir& s : d.satirlar)
            exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, ISK2, "
                                "DEPONO, PARABIRIMI, PARAKUR) VALUES (?, ?, 0, ?, ?, ?, ?, 0, ?, ?)"),
                 {f, QString::fromLatin1(s.stok), QString::fromLatin1(s.miktar), QString::fromLatin1(s.fiyat),
                  QString::fromLatin1(s.isk1), QString::fromLatin1(s.isk2), d.paraBirimi,
                  d.kur ? QVariant(QString::fromLatin1(d.kur)) : QVariant(QString::fromLatin1("1"))});
        // The service line lives in its own table, FATURA_MASRAF, so satirDegerleri() queries on
        // FATURA_HAREKET do not return it.
        if (d.hizmet)
            exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, 'H1', 250)"), {f});
        // baslik is a list of assignments and cannot be bound as a value, so it is put into the
        // statement's text; only the key is a parameter.
        if (d.baslik)
            exec(QStringLiteral("UPDATE FATURA SET %1 WHERE INDEXNO = ?").arg(QString::fromLatin1(d.baslik)), {f});
        return f;
    }

    // The rows of a query over one invoice's lines, each as its values.
    QList<QVariantList> satirDegerleri(const QString& sql, qint64 f) const
    {
        QList<QVariantList> sonuc;
        QSqlQuery q = runQuery(m_db, sql, {f});
        while (q.next()) {
            QVariantList r;
            // The column count comes from the result, so a caller may select as many columns as it
            // likes. The query must have exactly one placeholder, for the invoice's key.
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            sonuc << r;
        }
        return sonuc;
    }

    // A stored header figure by column name. A column cannot be a bound parameter, so the name is
    // placed in the SQL text; callers pass fixed names or ones built from a slot number, such as
    // KDV_1.
    Decimal baslik(qint64 f, const char* sutun) const
    {
        return Decimal::fromVariant(scalar(QStringLiteral("SELECT %1 FROM FATURA WHERE INDEXNO = ?").arg(QLatin1String(sutun)), {f}));
    }
};

// The amount at a path that must match exactly one node. No match and two matches both give
// -999999, so a missing element and a doubled one, such as two subtotals for the same rate, fail
// the comparison alike.
Decimal tek(const QByteArray& xml, const QString& yol)
{
    const QStringList m = xpathMetinleri(xml, yol);
    return m.size() == 1 ? dec(m[0]) : Decimal(-999999);
}

// The sum over however many nodes match. No match gives zero, which suits parts a document may
// leave out, such as the withholding total of an invoice without withholding.
Decimal toplam(const QByteArray& xml, const QString& yol)
{
    Decimal t;
    for (const QString& m : xpathMetinleri(xml, yol))
        t += dec(m);
    return t;
}

const QString kBelge = QStringLiteral("/inv:Invoice/");
// Ends in the prefix "cbc:", so the element's name is appended directly, without a slash.
const QString kToplam = QStringLiteral("/inv:Invoice/cac:LegalMonetaryTotal/cbc:");

TEST_F(EInvoiceFromRowsTest, TheDocumentCarriesTheStoredAmountsAndPassesTheChecks)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    QTemporaryDir tmp;
    // The files of the cases are gathered in this folder, so the schematron can check them in a
    // single run at the end.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("efatura"))));
    // A folder fixed at build time, outside the temporary one, so the written invoices remain
    // after the test.
    const QString matris = QStringLiteral(DARVO_UBL_MATRIX_DIR);
    ASSERT_TRUE(QDir().mkpath(matris));
    UblFaturaYazici yazici(m_veri.path());
    // Raised before use, so the first case is 2026000000201 and its document number
    // EFA2026000000201: three letters, the year and nine digits, the 16 characters an e-invoice
    // number has.
    qint64 no = 2026000000200;
    for (const SatirVakasi& d : durumlar()) {
        SCOPED_TRACE(d.ad);
        const qint64 f = kaydet(d, ++no);
        TFatura e;
        QString mesaj;
        // The model is built from the stored rows alone; nothing of the case is handed over but
        // the key and the number. A failure here ends the whole table, while the EXPECT checks
        // below let the remaining cases run.
        ASSERT_TRUE(gonderim()->EFaturaNesnesiOlustur(e, mesaj, f, QStringLiteral("EFA%1").arg(no))) << mesaj.toStdString();
        QString hata;
        const QString yol = yazici.XMLOlustur(e, false, &hata);
        ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
        const QByteArray xml = readTestFile(yol);
        // xsdHatalari() returns the schema's complaints as text. Comparing with an empty string
        // makes a failure print them.
        EXPECT_EQ(xsdHatalari(xml), QString());

        // Lira cases can be compared to the kuruş with the stored figures. In a foreign currency
        // the document holds converted amounts, so those are checked by conversion below.
        const bool tl = d.paraBirimi == 0;
        const Decimal otv = baslik(f, "OTVTUTAR");
        const Decimal kdv = baslik(f, "KDVTUTARI");
        const Decimal tev = baslik(f, "FATURATEV");
        if (tl) {
            // The totals, to the kuruş, against what the database computed.
            EXPECT_EQ(tek(xml, kToplam + QStringLiteral("TaxExclusiveAmount")), baslik(f, "KDVMATRAHI") - otv);
            // The two totals are compared with different columns because withholding separates
            // them: KDVTOPLAM still holds the full VAT, while GENELTOPLAM is what the customer
            // pays after the withheld part is taken off.
            EXPECT_EQ(tek(xml, kToplam + QStringLiteral("TaxInclusiveAmount")), baslik(f, "KDVTOPLAM"));
            EXPECT_EQ(tek(xml, kToplam + QStringLiteral("PayableAmount")), baslik(f, "GENELTOPLAM"));
            // One figure covers both taxes. In otv-yuzde the net is 2000, ÖTV 500 and VAT 20 % of
            // 2500, another 500, so 1000 is expected here. Withheld VAT is not deducted; it has
            // its own total below.
            EXPECT_EQ(tek(xml, kBelge + QStringLiteral("cac:TaxTotal/cbc:TaxAmount")), kdv + otv);
            // Cases with VAT inside the prices are left out of the discount comparison. The choice
            // goes by the text of baslik, so a case that mentions KDVDAHIL with any value is
            // skipped.
            if (!d.baslik || !QByteArray(d.baslik).contains("KDVDAHIL")) {
                // Line and invoice discounts are stored apart but stated as one allowance. For
                // fatura-iskontosu-iki-oran there is no line discount and 10 % of 1000 comes off,
                // so it is 100.
                EXPECT_EQ(tek(xml, kToplam + QStringLiteral("AllowanceTotalAmount")),
                          baslik(f, "KALEMISKONTOSU") + baslik(f, "ALTISKONTO"));
            }
            // The VAT of each rate is the rate's slot of the invoice.
            for (int i = 1; i <= 5; ++i) {
                // KDV_ET_i holds the rate of slot i as text and KDV_i its VAT amount; a blank rate
                // means the slot is not in use.
                const QString oran = scalar(QStringLiteral("SELECT KDV_ET_%1 FROM FATURA WHERE INDEXNO = ?").arg(i), {f})
                                         .toString()
                                         .trimmed();
                if (oran.isEmpty())
                    continue;
                // number() compares the rate by value, so 20 and 20.00 are the same. A slot in use
                // needs exactly one subtotal of its rate, otherwise tek() gives its failure value.
                EXPECT_EQ(tek(xml, kBelge
                                       + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                                                        "cbc:TaxTypeCode='0015' and number(cbc:Percent)=%1]/cbc:TaxAmount")
                                             .arg(oran)),
                          baslik(f, QStringLiteral("KDV_%1").arg(i).toLatin1().constData()))
                    << "rate " << oran.toStdString();
            }
            // Summed and not read with tek(), because the element may be absent: the sum is then
            // zero and must equal a stored FATURATEV of zero.
            EXPECT_EQ(toplam(xml, kBelge + QStringLiteral("cac:WithholdingTaxTotal/cbc:TaxAmount")), tev);
            // A line without the invoice's discounts is its stored line.
            if (!d.baslik || !QByteArray(d.baslik).contains("ISK1")) {
                // The ORDER BY puts the rows in the order they were entered, which pairs them with
                // the document's lines. KDVMATRAHI contains the ÖTV, so it is subtracted to get
                // the line's net.
                const QList<QVariantList> satirlar = satirDegerleri(
                    QStringLiteral("SELECT KDVMATRAHI - OTVTUTAR, KDVTUTARI FROM FATURA_HAREKET "
                                   "WHERE LINEINDEX = ? ORDER BY LINEINDEX, INDEXNO"),
                    f);
                for (int i = 0; i < satirlar.size(); ++i) {
                    // XPath positions start at 1, list indexes at 0.
                    const QString satir = kBelge + QStringLiteral("cac:InvoiceLine[%1]/").arg(i + 1);
                    EXPECT_EQ(tek(xml, satir + QStringLiteral("cbc:LineExtensionAmount")),
                              Decimal::fromVariant(satirlar[i][0])) << "line " << i + 1;
                    EXPECT_EQ(tek(xml, satir + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/"
                                                             "cac:TaxScheme/cbc:TaxTypeCode='0015']/cbc:TaxAmount")),
                              Decimal::fromVariant(satirlar[i][1])) << "line " << i + 1;
                }
            }
        } else {
            // In lira the document says the ledger's total; its own currency
            // is each stored figure converted.
            EXPECT_EQ(e.Notlar.value(0).Notu,
                      QStringLiteral("Yanlız : ")
                          + AmountInWords(0, QStringLiteral("TRY"), QStringLiteral("KRŞ."), baslik(f, "GENELTOPLAM")));
            const Decimal kur = dec(QString::fromLatin1(d.kur));
            // Each line is rounded to two places when converted, so the sum may stray from the
            // ledger's converted total by up to a cent for a line. With two lines the limit is
            // 0.02.
            const Decimal farkSiniri = Decimal::parse("0.01").value() * Decimal(int(d.satirlar.size()));
            EXPECT_LE((tek(xml, kToplam + QStringLiteral("PayableAmount")) - baslik(f, "DOVIZ_GENELTOPLAM")).abs(),
                      farkSiniri);
            // No tolerance here: within the document, the net total must be exactly the sum of the
            // lines it prints.
            EXPECT_EQ(tek(xml, kToplam + QStringLiteral("TaxExclusiveAmount")),
                      toplam(xml, kBelge + QStringLiteral("cac:InvoiceLine/cbc:LineExtensionAmount")));
            const QList<QVariantList> satirlar = satirDegerleri(
                QStringLiteral("SELECT KDVMATRAHI - OTVTUTAR, KDVTUTARI FROM FATURA_HAREKET WHERE LINEINDEX = ? "
                               "ORDER BY LINEINDEX, INDEXNO"),
                f);
            for (int i = 0; i < satirlar.size(); ++i) {
                const QString satir = kBelge + QStringLiteral("cac:InvoiceLine[%1]/").arg(i + 1);
                // Divided by the rate and rounded to two places: at 36.5 a stored 100.00 would
                // become 2.74. This works line by line because neither currency case has an
                // invoice discount.
                EXPECT_EQ(tek(xml, satir + QStringLiteral("cbc:LineExtensionAmount")),
                          Decimal::fromVariant(satirlar[i][0]).divide(kur, 2));
                EXPECT_EQ(tek(xml, satir + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/"
                                                         "cac:TaxScheme/cbc:TaxTypeCode='0015']/cbc:TaxAmount")),
                          Decimal::fromVariant(satirlar[i][1]).divide(kur, 2));
            }
        }
        // The ÖTV: inside the VAT base, its base the line's net, named at
        // both levels.
        if (!otv.isZero()) {
            // What is not code 0015 is taken as ÖTV. tek() on this path wants a single subtotal,
            // so a case may use one ÖTV code only; the two OT1 lines of otv-yuzde have to be
            // merged into one at this level.
            const QString belgeOtv = kBelge + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                                                             "cbc:TaxTypeCode!='0015']/");
            if (tl) {
                EXPECT_EQ(tek(xml, belgeOtv + QStringLiteral("cbc:TaxAmount")), otv);
            }
            // The code is read from the document and looked up in the list, so the test checks
            // that name and code belong together. This level takes the short name, KISA_AD.
            EXPECT_EQ(xpathMetinleri(xml, belgeOtv + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:Name")).value(0),
                      scalar(QStringLiteral("SELECT KISA_AD FROM STOK_OTV_KOD_LISTESI WHERE OTV_KODU = ?"),
                             {xpathMetinleri(xml, belgeOtv + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode"))
                                  .value(0)})
                          .toString());
            for (int i = 1; i <= int(e.Satirlar.size()); ++i) {
                const QString satir = kBelge + QStringLiteral("cac:InvoiceLine[%1]/").arg(i);
                const QString otvYolu = satir + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                                                              "cbc:TaxTypeCode!='0015']/");
                // A case may mix lines with and without ÖTV, as otv-sabit does with OT2 and S01;
                // the plain line has nothing to check here.
                if (xpathMetinleri(xml, otvYolu + QStringLiteral("cbc:TaxAmount")).isEmpty())
                    continue;
                const Decimal net = tek(xml, satir + QStringLiteral("cbc:LineExtensionAmount"));
                EXPECT_EQ(tek(xml, otvYolu + QStringLiteral("cbc:TaxableAmount")), net);
                // The ÖTV is part of what VAT is charged on. For the first line of otv-yuzde: net
                // 1000, ÖTV 250, VAT base 1250.
                EXPECT_EQ(tek(xml, satir + QStringLiteral("cac:TaxTotal/cac:TaxSubtotal[cac:TaxCategory/cac:TaxScheme/"
                                                         "cbc:TaxTypeCode='0015']/cbc:TaxableAmount")),
                          net + tek(xml, otvYolu + QStringLiteral("cbc:TaxAmount")));
                // A line names its tax by the code list's full name.
                EXPECT_EQ(xpathMetinleri(xml, otvYolu + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:Name")).value(0),
                          scalar(QStringLiteral("SELECT VERGI_ADI FROM STOK_OTV_KOD_LISTESI WHERE OTV_KODU = ?"),
                                 {xpathMetinleri(xml, otvYolu + QStringLiteral("cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode"))
                                      .value(0)})
                              .toString())
                    << "line " << i;
            }
        }
        const QString ad = QStringLiteral("db-%1.xml").arg(QString::fromLatin1(d.ad));
        // QFile::copy() does not overwrite, so the file of an earlier run has to go first or the
        // copy below fails.
        QFile::remove(QDir(matris).filePath(ad));
        ASSERT_TRUE(QFile::copy(yol, QDir(matris).filePath(ad)));
        ASSERT_TRUE(QFile::copy(yol, tmp.filePath(QStringLiteral("efatura/") + ad)));
    }

    // Asked for only after the loop, so the amounts and the schema have already been checked by
    // the time the schematron package is needed.
    DARVO_REQUIRE_REFDATA("efatura-paketi");
    const auto araclar = schematronAraclari();
    if (!araclar.eksik.isEmpty())
        GTEST_SKIP() << "schematron tools missing: " << araclar.eksik.toStdString();
    const QString derlenmis = tmp.filePath(QStringLiteral("schematron.xsl"));
    // The rules are compiled once into a stylesheet, which then runs over the whole folder.
    ASSERT_EQ(schematronDerle(derlenmis), QString());
    QString hata;
    const auto sonuc = schematronCalistir(derlenmis, tmp.filePath(QStringLiteral("efatura")), {}, &hata);
    ASSERT_EQ(hata, QString());
    // Without this count, a file the run passed over would look like one without complaints.
    EXPECT_EQ(sonuc.size(), durumlar().size());
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n  "
                                          << it.value().join(QStringLiteral("\n  ")).toStdString();
}

// Worked figures the table's comparison could share a fault with: the
// model's own reading of them, checked by hand.
TEST_F(EInvoiceFromRowsTest, HandCheckedFigures)
{
    // A case with the figures worked out by hand. They are compared with the model's getters, not
    // with the database, so a mistake shared by the stored totals and the document still shows up.
    struct Beklenen {
        SatirVakasi durum;
        const char* net;     // TaxExclusiveAmount
        const char* vergi;   // VAT and ÖTV
        const char* odenecek;
    };
    const Beklenen beklenenler[] = {
        // 1 × 120 with VAT inside: 100 + 20, not 120 + 24.
        {{"kdv-dahil-120", {{"S01", "1", "120"}}, "KDVDAHIL = 1"}, "100.00", "20.00", "120.00"},
        // 100 off 600 at 20 % and 400 at 10 %: VAT 108 + 36.
        {{"fatura-iskontosu", {{"S01", "1", "600"}, {"S10", "1", "400"}}, "ISK1 = 10"}, "900.00", "144.00", "1044.00"},
        // ÖTV 250 inside the VAT base: VAT 20 % of 1250.
        {{"otv", {{"OT1", "1", "1000"}}}, "1000.00", "500.00", "1500.00"},
    };
    // The first invoice is 2026000000301, apart from the numbers of the table above.
    qint64 no = 2026000000300;
    for (const Beklenen& b : beklenenler) {
        SCOPED_TRACE(b.durum.ad);
        const qint64 f = kaydet(b.durum, ++no);
        TFatura e;
        QString mesaj;
        // No document number is passed and no file is written; the getters of the model are all
        // this test reads.
        ASSERT_TRUE(gonderim()->EFaturaNesnesiOlustur(e, mesaj, f)) << mesaj.toStdString();
        EXPECT_EQ(e.GetTevkifataTabiIslemTutari(), dec(QString::fromLatin1(b.net)));
        // VAT and ÖTV together: in the last case 250 + 250 = 500. VAT on the net alone would be
        // 200 and give 450. Without withholding, net and tax add up to the payable amount: 1000 +
        // 500 = 1500.
        EXPECT_EQ(e.GetVergiTutari(), dec(QString::fromLatin1(b.vergi)));
        EXPECT_EQ(e.GetOdenecekTutar(), dec(QString::fromLatin1(b.odenecek)));
    }
}

// What the document cannot carry is refused rather than sent with another
// total than the invoice's.
TEST_F(EInvoiceFromRowsTest, AWithholdingTaxOrCorrectionIsRefused)
{
    // Each entry is a complete header assignment that kaydet() applies after the line is in.
    for (const char* baslik : {"STOPAJ_ORAN = 10", "DUZLEME_ISKONTO = '0.05'"}) {
        SCOPED_TRACE(baslik);
        // The first letter keeps the two numbers apart: S is 83 and D is 68, giving 2026000000483
        // and 2026000000468. A further entry needs a first letter of its own.
        const qint64 f = kaydet({"stopaj", {{"S01", "1", "100"}}, baslik}, 2026000000400 + qint64(baslik[0]));
        TFatura e;
        QString mesaj;
        EXPECT_FALSE(gonderim()->EFaturaNesnesiOlustur(e, mesaj, f));
        // Both causes share one message. Only its beginning is compared, so the text after it may
        // change.
        EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Faturada stopaj veya düzeltme iskontosu var"))) << mesaj.toStdString();
    }
}

} // namespace
} // namespace darvo::test
