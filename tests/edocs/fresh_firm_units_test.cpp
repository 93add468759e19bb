// A fresh firm's stock on its way out as e-documents: the template's units
// carry official codes the authority knows, a stock card made as the card
// form makes it takes its unit's code, and a line in the card's second unit
// (2 KOLİ of 12 at 100.00) leaves in its own unit as stored (2 CT at 100.00,
// 200.00): the e-invoice and the e-dispatch note, as the stand-in integrator
// received them, are compared with the stored rows and pass the schema and
// the authority's schematron. A second unit without an official code goes
// in the card's main unit only when the price divides exactly. What cannot
// go is refused before any connection: a stock without an official unit
// (the message names the card's box), a line whose unit has no code and
// whose price does not divide, and a note whose receiver has no mailbox.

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
    // A stored line (MIKTAR, FIYAT, the amount the document must carry,
    // the official code of the line's own unit) and what the ledger counted
    // for it.
    struct SaklananSatir {
        Decimal miktar, fiyat, tutar, defterMiktari;
        QString birimKodu;
    };
    SaklananSatir saklanan(const char* tablo, const char* tutarSutunu, int islemTuru, qint64 satir) const
    {
        QSqlQuery q = run(QStringLiteral("SELECT L.MIKTAR, L.FIYAT, %1, H.STOKMIKTAR, B.STOKKODU FROM %2 L "
                                         "JOIN STOK_HAREKET H ON H.LINEINDEX = L.INDEXNO AND H.ISLEMTURU = ? "
                                         "JOIN STOK_BIRIMLER U ON U.BIRIMKODU = L.BIRIM "
                                         "LEFT JOIN STOK_BIRIM B ON B.INDEXNO = U.STOK_BIRIM_ID WHERE L.INDEXNO = ?")
                              .arg(QLatin1String(tutarSutunu), QLatin1String(tablo)),
                          {islemTuru, satir});
        EXPECT_TRUE(q.next()) << tablo << " " << satir;
        return {Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(2)),
                Decimal::fromVariant(q.value(3)), q.value(4).toString().trimmed()};
    }
    // The files of `belgeler` (name, content) checked against the compiled
    // schematron: no failure in any.
    void schematronGecer(const std::vector<std::pair<QString, QByteArray>>& belgeler)
    {
        DARVO_REQUIRE_REFDATA("efatura-paketi");
        const auto araclar = schematronAraclari();
        if (!araclar.eksik.isEmpty())
            GTEST_SKIP() << "schematron tools missing: " << araclar.eksik.toStdString();
        QTemporaryDir tmp;
        const QString derlenmis = tmp.filePath(QStringLiteral("schematron.xsl"));
        ASSERT_EQ(schematronDerle(derlenmis), QString());
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("belgeler"))));
        for (const auto& [ad, xml] : belgeler) {
            QFile out(tmp.filePath(QStringLiteral("belgeler/") + ad));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(xml);
        }
        QString hata;
        const auto sonuc = schematronCalistir(derlenmis, tmp.filePath(QStringLiteral("belgeler")), {}, &hata);
        ASSERT_EQ(hata, QString());
        EXPECT_EQ(sonuc.size(), qsizetype(belgeler.size()));
        for (auto it = sonuc.begin(); it != sonuc.end(); ++it)
            EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n  "
                                              << it.value().join(QStringLiteral("\n  ")).toStdString();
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

TEST_F(FreshFirmUnits, ALineInTheSecondUnitLeavesInItsOwnUnitAsStored)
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
        QString satir, miktarYolu, fiyatYolu, tutarYolu;
        SaklananSatir s;
    };
    const QString faturaFiyati = QStringLiteral("cac:Price/cbc:PriceAmount");
    const QString irsaliyeFiyati = QStringLiteral("cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cac:Price/cbc:PriceAmount");
    const Beklenen satirlar[] = {
        {"invoice, 2 KOLİ", fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/"), QStringLiteral("cbc:InvoicedQuantity"),
         faturaFiyati, QStringLiteral("cbc:LineExtensionAmount"), saklanan("FATURA_HAREKET", "L.KDVMATRAHI", 1, koli)},
        {"invoice, 3 ADET", fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[2]/"), QStringLiteral("cbc:InvoicedQuantity"),
         faturaFiyati, QStringLiteral("cbc:LineExtensionAmount"), saklanan("FATURA_HAREKET", "L.KDVMATRAHI", 1, adet)},
        {"dispatch note, 2 KOLİ", irs, QStringLiteral("/desp:DespatchAdvice/cac:DespatchLine[1]/"),
         QStringLiteral("cbc:DeliveredQuantity"), irsaliyeFiyati, {}, saklanan("IRSALIYE_HAREKET", "L.TUTAR", 0, irsKoli)},
    };
    for (const Beklenen& b : satirlar) {
        SCOPED_TRACE(b.ad);
        const Decimal miktar = tek(b.xml, b.satir + b.miktarYolu);
        const Decimal fiyat = tek(b.xml, b.satir + b.fiyatYolu);
        EXPECT_EQ(miktar, b.s.miktar);
        EXPECT_EQ(xpathMetinleri(b.xml, b.satir + b.miktarYolu + QStringLiteral("/@unitCode")), QStringList{b.s.birimKodu});
        EXPECT_EQ(fiyat, b.s.fiyat);
        if (!b.tutarYolu.isEmpty()) {
            EXPECT_EQ(tek(b.xml, b.satir + b.tutarYolu), b.s.tutar);
        }
        // What the document says multiplies out to what the line stores, to the cent.
        EXPECT_EQ(miktar * fiyat, b.s.tutar);
    }
    // The carton is the line's own unit, not the card's: the ledger still
    // counted the pieces.
    EXPECT_EQ(satirlar[0].s.birimKodu, QStringLiteral("CT"));
    EXPECT_EQ(satirlar[1].s.birimKodu, kod);
    EXPECT_EQ(satirlar[0].s.defterMiktari, Decimal(24));

    EXPECT_EQ(xsdHatalari(fat), QString());
    EXPECT_EQ(irsaliyeXsdHatalari(irs), QString());
    schematronGecer({{QStringLiteral("fatura.xml"), fat}, {QStringLiteral("irsaliye.xml"), irs}});
}

// A second unit the firm added has no official code (ÇUVAL), or names the
// card's own code while it holds twelve (DÜZİNE as C62): the line is counted
// in the card's main unit as the ledger counted it, and goes only when the
// price that makes, to the 5 decimals the documents carry, multiplies back to
// the line's amount exactly. Otherwise both documents are refused before any
// request, naming the line, its unit and where the unit's code is chosen.
TEST_F(FreshFirmUnits, AUnitWithoutCodeGoesInTheMainUnitOnlyWhenThePriceDividesExactly)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMADI) VALUES ('ÇUVAL')"));
    exec(QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMADI, STOK_BIRIM_ID) "
                        "SELECT 'DÜZİNE', INDEXNO FROM STOK_BIRIM WHERE STOKKODU = 'C62'"));
    const struct {
        const char* birim;
        const char* stok;
        const char* carpan;
        const char* miktar;
        const char* fiyat;
        const char* sonrakiCarpan; // the card's factor changed after the lines were written
        const char* anaMiktar;     // what goes out; nullptr: refused
        const char* anaFiyat;
    } durumlar[] = {
        {"ÇUVAL", "CV10", "10", "2", "100", "12", "20", "10"}, // the ledger's 20, not 24 of the new factor
        {"ÇUVAL", "CV32", "32", "1", "1", nullptr, "32", "0.03125"},
        {"ÇUVAL", "CV12", "12", "2", "100", nullptr, nullptr, nullptr}, // 8.333…
        {"ÇUVAL", "CV64", "64", "1", "1", nullptr, nullptr, nullptr},   // 0.015625: a sixth decimal
        {"DÜZİNE", "DZ1", "12", "2", "120", nullptr, "24", "10"},
        {"DÜZİNE", "DZ2", "12", "2", "100", nullptr, nullptr, nullptr},
    };
    qint64 no = 2026000000001;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.stok);
        const QString stok = QString::fromLatin1(d.stok);
        const int birim = birimKodu(d.birim);
        kartYap(stok, birimKodu("ADET"), birim, d.carpan);
        ASSERT_EQ(kartinKodu(stok), QStringLiteral("C62"));
        const qint64 f = fatura(0, no);
        const qint64 fSatir = faturaSatiri(f, stok, birim, d.miktar, d.fiyat);
        const qint64 n = irsaliye(no, 0);
        const qint64 nSatir = irsaliyeSatiri(n, stok, birim, d.miktar, d.fiyat);
        ++no;
        if (d.sonrakiCarpan)
            exec(QStringLiteral("UPDATE STOK SET BCARPAN2 = ? WHERE STOKKODU = ?"),
                 {QString::fromLatin1(d.sonrakiCarpan), stok});
        const size_t istekler = m_fake.istekler().size();

        QString fMesaj, nMesaj;
        const bool fGitti = gonderim()->TaslakOnaylaGonder(fMesaj, f);
        const bool nGitti = irsGonderim()->IrsaliyeTaslakOnaylaGonder(nMesaj, n);
        if (!d.anaMiktar) {
            EXPECT_FALSE(fGitti);
            EXPECT_FALSE(nGitti);
            for (const auto& [belge, mesaj] : {std::pair{"fatura", fMesaj}, std::pair{"irsaliye", nMesaj}}) {
                EXPECT_TRUE(mesaj.contains(QStringLiteral("1. %1 satırının (%2) birimi %3")
                                               .arg(QLatin1String(belge), stok, QString::fromUtf8(d.birim)))
                            && mesaj.contains(QStringLiteral("\"Stok Birimleri\""))
                            && mesaj.contains(QStringLiteral("\"Resmi Birim\"")))
                    << mesaj.toStdString();
            }
            EXPECT_EQ(m_fake.istekler().size(), istekler);
            EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());
            EXPECT_NE(alan(f, "E_FATURA_DURUM"), QStringLiteral("GONDERILIYOR"));
            EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
            continue;
        }
        ASSERT_TRUE(fGitti) << fMesaj.toStdString();
        ASSERT_TRUE(nGitti) << nMesaj.toStdString();
        const QByteArray fat = gelenBelge(QStringLiteral("SendInvoiceRequest"));
        const QByteArray irs = gelenBelge(QStringLiteral("SendDespatchRequest"));
        const struct {
            const QByteArray& xml;
            QString miktarYolu, fiyatYolu;
            SaklananSatir s;
        } belgeler[] = {
            {fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/cbc:InvoicedQuantity"),
             QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/cac:Price/cbc:PriceAmount"),
             saklanan("FATURA_HAREKET", "L.KDVMATRAHI", 1, fSatir)},
            {irs, QStringLiteral("/desp:DespatchAdvice/cac:DespatchLine[1]/cbc:DeliveredQuantity"),
             QStringLiteral("/desp:DespatchAdvice/cac:DespatchLine[1]/cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cac:Price/"
                            "cbc:PriceAmount"),
             saklanan("IRSALIYE_HAREKET", "L.TUTAR", 0, nSatir)},
        };
        for (const auto& b : belgeler) {
            const Decimal miktar = tek(b.xml, b.miktarYolu);
            const Decimal fiyat = tek(b.xml, b.fiyatYolu);
            EXPECT_EQ(miktar, b.s.defterMiktari);
            EXPECT_EQ(miktar, Decimal::parse(d.anaMiktar).value());
            EXPECT_EQ(fiyat, Decimal::parse(d.anaFiyat).value());
            EXPECT_EQ(miktar * fiyat, b.s.tutar);
            EXPECT_EQ(xpathMetinleri(b.xml, b.miktarYolu + QStringLiteral("/@unitCode")), QStringList{kartinKodu(stok)});
        }
        EXPECT_EQ(tek(fat, QStringLiteral("/inv:Invoice/cac:InvoiceLine[1]/cbc:LineExtensionAmount")), belgeler[0].s.tutar);
        EXPECT_EQ(xsdHatalari(fat), QString());
        EXPECT_EQ(irsaliyeXsdHatalari(irs), QString());
    }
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
