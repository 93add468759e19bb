// A fresh firm's stock on its way out as e-documents: the template's units
// carry official codes the authority knows, a stock card made as the card
// form makes it takes its unit's code, and a line in the card's second unit
// (2 KOLİ of 12) leaves in the card's unit with what the ledger counted and
// the line's amount: the e-invoice and the e-dispatch note, as the stand-in
// integrator received them, are compared with the stored rows and pass the
// schema and the authority's schematron. What cannot go is refused before
// any connection: a stock without an official unit (the message names the
// card's box) and a note whose receiver has no mailbox.

#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EIrsaliyeNesnesi.h"
#include "IrsaliyeTest.h"
#include "UblDenetim.h"
#include "stock/StokKart.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

class FreshFirmUnits : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        irsaliyePortunuKur();
        exec(QStringLiteral("UPDATE CARI_BASLIK SET CARI_IRSALIYE_PK_ADDRESS = 'urn:mail:irsaliyepk@cagdas.com.tr' "
                            "WHERE CARIKOD = '120.01'"));
    }

    // A card begun, filled and saved through the card's rules, as the card
    // form does it: the code prompt answered by typing the code instead.
    void kartYap(const QString& kod, const QVariant& birim, const QVariant& birim2 = {}, const char* carpan2 = nullptr)
    {
        Dataset ds;
        StokKart kart(ds, m_db, m_port, StokKartAyarlari::oku(m_db, QStringLiteral("SYSDBA")));
        kart.open();
        kart.yeni();
        ds.setValue(QStringLiteral("STOKKODU"), kod);
        ds.setValue(QStringLiteral("STOKAD"), QStringLiteral("Kurşun kalem ") + kod);
        ds.setValue(QStringLiteral("BIRIM"), birim);
        ds.setValue(QStringLiteral("BIRIM2"), birim2);
        if (carpan2)
            ds.setValue(QStringLiteral("BCARPAN2"), QString::fromLatin1(carpan2));
        ds.setValue(QStringLiteral("EKSIYE_DUSMESIN"), 0);
        kart.kaydet();
        ASSERT_FALSE(ds.isEditing()) << "the card was not saved";
    }
    int birimKodu(const char* ad) const
    {
        return scalar(QStringLiteral("SELECT BIRIMKODU FROM STOK_BIRIMLER WHERE BIRIMADI = ?"), {QString::fromUtf8(ad)})
            .toInt();
    }
    qint64 faturaSatiri(qint64 f, const QString& stok, int birim, const char* miktar, const char* fiyat)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                                         "PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, 0, 0, 1) RETURNING INDEXNO"),
                          {f, stok, birim, QString::fromLatin1(miktar), QString::fromLatin1(fiyat)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 irsaliyeSatiri(qint64 n, const QString& stok, int birim, const char* miktar, const char* fiyat)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, "
                                         "FIYAT, DEPONO, PARABIRIMI) VALUES (0, ?, ?, ?, ?, ?, 0, 0) RETURNING INDEXNO"),
                          {n, stok, birim, QString::fromLatin1(miktar), QString::fromLatin1(fiyat)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The document the integrator received in its last request named `eleman`.
    QByteArray gelenBelge(const QString& eleman) const
    {
        QByteArray govde;
        for (const FakeIntegrator::Istek& i : m_fake.istekler())
            if (i.eleman == eleman)
                govde = i.govde;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<(?:\\w+:)?CONTENT[^>]*>([^<]+)<")).match(QString::fromUtf8(govde));
        return m.hasMatch() ? QByteArray::fromBase64(m.captured(1).toLatin1()) : QByteArray();
    }
    Decimal tek(const QByteArray& xml, const QString& yol) const
    {
        const QStringList l = xpathMetinleri(xml, yol);
        EXPECT_EQ(l.size(), 1) << yol.toStdString();
        return Decimal::parse(l.value(0)).value_or(Decimal(-999999));
    }
    // The official code the card carries, read through its own column.
    QString kartinKodu(const QString& stok) const
    {
        return scalar(QStringLiteral("SELECT B.STOKKODU FROM STOK S JOIN STOK_BIRIM B ON B.INDEXNO = S.STOK_BIRIM_ID "
                                     "WHERE S.STOKKODU = ?"),
                      {stok})
            .toString()
            .trimmed();
    }
    // A stored line (MIKTAR, FIYAT, the amount the document must carry) and
    // what the ledger counted for it.
    struct SaklananSatir {
        Decimal miktar, fiyat, tutar, defterMiktari;
    };
    SaklananSatir saklanan(const char* tablo, const char* tutarSutunu, int islemTuru, qint64 satir) const
    {
        QSqlQuery q = run(QStringLiteral("SELECT L.MIKTAR, L.FIYAT, %1, H.STOKMIKTAR FROM %2 L JOIN STOK_HAREKET H "
                                         "ON H.LINEINDEX = L.INDEXNO AND H.ISLEMTURU = ? WHERE L.INDEXNO = ?")
                              .arg(QLatin1String(tutarSutunu), QLatin1String(tablo)),
                          {islemTuru, satir});
        EXPECT_TRUE(q.next()) << tablo << " " << satir;
        return {Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(2)),
                Decimal::fromVariant(q.value(3))};
    }
};

TEST_F(FreshFirmUnits, TemplateUnitsCarryCodesTheAuthorityKnows)
{
    DARVO_REQUIRE_REFDATA("efatura-paketi");
    const QByteArray liste = refData(QStringLiteral("efatura-paketi/schematron/UBL-TR_Codelist.xml"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("name=\"UnitCodeList\" value =\"'([^']*)'")).match(QString::fromUtf8(liste));
    ASSERT_TRUE(m.hasMatch());
    const QString gecerli = m.captured(1);
    const std::vector<std::string> birimler =
        rows(QStringLiteral("SELECT U.BIRIMADI, COALESCE(B.STOKKODU, '') FROM STOK_BIRIMLER U LEFT JOIN STOK_BIRIM B "
                            "ON B.INDEXNO = U.STOK_BIRIM_ID ORDER BY U.BIRIMKODU"));
    ASSERT_FALSE(birimler.empty());
    for (const std::string& r : birimler) {
        const QString kod = QString::fromStdString(r).section(QLatin1Char('|'), 1).trimmed();
        EXPECT_FALSE(kod.isEmpty()) << r;
        EXPECT_TRUE(gecerli.contains(QLatin1Char(',') + kod + QLatin1Char(','))) << r;
    }
}

TEST_F(FreshFirmUnits, ALineInTheSecondUnitLeavesAsTheLedgerCountedIt)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    kartYap(QStringLiteral("KOL1"), birimKodu("ADET"), birimKodu("KOLİ"), "12");
    const QString kod = kartinKodu(QStringLiteral("KOL1"));
    ASSERT_FALSE(kod.isEmpty());

    const qint64 f = fatura(0);
    const qint64 koli = faturaSatiri(f, QStringLiteral("KOL1"), birimKodu("KOLİ"), "2", "100");
    const qint64 adet = faturaSatiri(f, QStringLiteral("KOL1"), birimKodu("ADET"), "3", "10");
    const qint64 n = irsaliye(2026000000001, 0);
    const qint64 irsKoli = irsaliyeSatiri(n, QStringLiteral("KOL1"), birimKodu("KOLİ"), "2", "100");
    // The ledger counted 24; a factor changed afterwards changes no line sent.
    exec(QStringLiteral("UPDATE STOK SET BCARPAN2 = 10 WHERE STOKKODU = 'KOL1'"));

    QString mesaj;
    ASSERT_TRUE(gonderim()->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    ASSERT_TRUE(irsGonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, n)) << mesaj.toStdString();
    const QByteArray fat = gelenBelge(QStringLiteral("SendInvoiceRequest"));
    const QByteArray irs = gelenBelge(QStringLiteral("SendDespatchRequest"));
    ASSERT_FALSE(fat.isEmpty());
    ASSERT_FALSE(irs.isEmpty());

    struct Beklenen {
        const char* ad;
        const QByteArray& xml;
        QString satir, miktarYolu, tutarYolu;
        SaklananSatir s;
    };
    const Beklenen satirlar[] = {
        {"invoice, 2 KOLİ", fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/"), QStringLiteral("cbc:InvoicedQuantity"),
         QStringLiteral("cbc:LineExtensionAmount"), saklanan("FATURA_HAREKET", "L.KDVMATRAHI", 1, koli)},
        {"invoice, 3 ADET", fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[2]/"), QStringLiteral("cbc:InvoicedQuantity"),
         QStringLiteral("cbc:LineExtensionAmount"), saklanan("FATURA_HAREKET", "L.KDVMATRAHI", 1, adet)},
        {"dispatch note, 2 KOLİ", irs, QStringLiteral("/desp:DespatchAdvice/cac:DespatchLine[1]/"),
         QStringLiteral("cbc:DeliveredQuantity"), {}, saklanan("IRSALIYE_HAREKET", "L.MIKTAR * L.FIYAT", 0, irsKoli)},
    };
    for (const Beklenen& b : satirlar) {
        SCOPED_TRACE(b.ad);
        EXPECT_EQ(tek(b.xml, b.satir + b.miktarYolu), b.s.defterMiktari);
        EXPECT_EQ(xpathMetinleri(b.xml, b.satir + b.miktarYolu + QStringLiteral("/@unitCode")), QStringList{kod});
        const QString fiyatYolu = b.tutarYolu.isEmpty() ? QStringLiteral("cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cac:Price/cbc:PriceAmount")
                                                        : QStringLiteral("cac:Price/cbc:PriceAmount");
        const Decimal fiyat = tek(b.xml, b.satir + fiyatYolu);
        EXPECT_EQ(fiyat, (b.s.fiyat * b.s.miktar).divide(b.s.defterMiktari, 5));
        if (!b.tutarYolu.isEmpty()) {
            EXPECT_EQ(tek(b.xml, b.satir + b.tutarYolu), b.s.tutar);
        }
        // Quantity times price is the line's amount, to what the price's rounding leaves.
        EXPECT_LE((b.s.defterMiktari * fiyat - b.s.tutar).abs(), Decimal::parse("0.01").value());
    }
    EXPECT_EQ(saklanan("FATURA_HAREKET", "0", 1, koli).defterMiktari, Decimal(24));

    EXPECT_EQ(xsdHatalari(fat), QString());
    EXPECT_EQ(irsaliyeXsdHatalari(irs), QString());
    DARVO_REQUIRE_REFDATA("efatura-paketi");
    const auto araclar = schematronAraclari();
    if (!araclar.eksik.isEmpty())
        GTEST_SKIP() << "schematron tools missing: " << araclar.eksik.toStdString();
    QTemporaryDir tmp;
    const QString derlenmis = tmp.filePath(QStringLiteral("schematron.xsl"));
    ASSERT_EQ(schematronDerle(derlenmis), QString());
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("belgeler"))));
    for (const auto& [ad, xml] : {std::pair{"fatura.xml", &fat}, std::pair{"irsaliye.xml", &irs}}) {
        QFile out(tmp.filePath(QStringLiteral("belgeler/") + QLatin1String(ad)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(*xml);
    }
    QString hata;
    const auto sonuc = schematronCalistir(derlenmis, tmp.filePath(QStringLiteral("belgeler")), {}, &hata);
    ASSERT_EQ(hata, QString());
    EXPECT_EQ(sonuc.size(), 2);
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n  "
                                          << it.value().join(QStringLiteral("\n  ")).toStdString();
}

// A stock whose unit has no official code (a unit the firm added) cannot
// go: each sending is refused before the integrator is called, naming the
// card's box, and leaves the document unsent.
TEST_F(FreshFirmUnits, AMissingUnitCodeIsRefusedBeforeAnyConnection)
{
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMADI) VALUES ('ÇUVAL')"));
    kartYap(QStringLiteral("CV1"), birimKodu("ÇUVAL"));
    ASSERT_TRUE(kartinKodu(QStringLiteral("CV1")).isEmpty());
    const qint64 f = fatura(0);
    faturaSatiri(f, QStringLiteral("CV1"), birimKodu("ÇUVAL"), "1", "50");
    const qint64 n = irsaliye(2026000000001, 0);
    irsaliyeSatiri(n, QStringLiteral("CV1"), birimKodu("ÇUVAL"), "1", "50");

    const struct {
        const char* ad;
        std::function<bool(QString&)> gonder;
    } yollar[] = {
        {"invoice approved", [&](QString& m) { return gonderim()->TaslakOnaylaGonder(m, f); }},
        {"invoice draft", [&](QString& m) { return gonderim()->FaturaTaslakGonder(m, true, f); }},
        {"dispatch note approved", [&](QString& m) { return irsGonderim()->IrsaliyeTaslakOnaylaGonder(m, n); }},
        {"dispatch note draft", [&](QString& m) { return irsGonderim()->IrsaliyeTaslakGonder(m, n); }},
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.ad);
        QString mesaj;
        EXPECT_FALSE(y.gonder(mesaj));
        EXPECT_TRUE(mesaj.contains(QStringLiteral("CV1")) && mesaj.contains(QStringLiteral("\"Resmi Birim\"")))
            << mesaj.toStdString();
        EXPECT_TRUE(m_fake.istekler().empty());
    }
    EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());
    EXPECT_NE(alan(f, "E_FATURA_DURUM"), QStringLiteral("GONDERILIYOR"));
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
}

// A receiver with neither an e-dispatch nor an e-invoice mailbox: the note
// is refused in Turkish, naming the missing mailbox and the account, and
// the integrator sees no request.
TEST_F(FreshFirmUnits, AReceiverWithoutAMailboxIsRefusedWithNothingSent)
{
    exec(QStringLiteral("UPDATE CARI_BASLIK SET CARI_IRSALIYE_PK_ADDRESS = NULL, CARI_GONDERIM_PK_ADDRESS = '' "
                        "WHERE CARIKOD = '120.01'"));
    const qint64 n = irsaliye();
    for (const bool onay : {true, false}) {
        SCOPED_TRACE(onay ? "approved" : "draft");
        QString mesaj;
        EXPECT_FALSE(onay ? irsGonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, n)
                          : irsGonderim()->IrsaliyeTaslakGonder(mesaj, n));
        EXPECT_EQ(mesaj, edocs::IrsaliyeAliciEtiketiYokMesaji(QStringLiteral("120.01")));
        EXPECT_TRUE(mesaj.contains(QStringLiteral("E-İrsaliye PK")) && mesaj.contains(QStringLiteral("120.01")))
            << mesaj.toStdString();
        EXPECT_TRUE(m_fake.istekler().empty());
    }
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_NO").isEmpty());
}

} // namespace
} // namespace darvo::test
