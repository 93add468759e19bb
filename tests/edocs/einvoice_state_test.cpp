// The sending state of an invoice: which moves each state allows, the
// log of every move, and two workstations claiming one invoice.

#include "db/Transaction.h"
#include "edocs/EFaturaDurumu.h"
#include "support/FirmTest.h"

#include <QSqlQuery>

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;

class EInvoiceStateTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01', 'Alıcı A.Ş.', 1)"));
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, GONDERIM_SEKLI, "
                                         "E_FATURA) VALUES (2, 'EFA', 2026000000001, '120.01', '2026-03-10', 2, 1) "
                                         "RETURNING INDEXNO"));
        ASSERT_TRUE(q.next());
        m_fatura = q.value(0).toLongLong();
    }
    void durumYaz(const QString& durum)
    {
        exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = ? WHERE INDEXNO = ?"),
             {durum.isEmpty() ? QVariant() : QVariant(durum), m_fatura});
    }
    // A second workstation on the same firm.
    QSqlDatabase ikinciBaglanti(int kilitBekleme = 1)
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        p.lockTimeout = kilitBekleme;
        m_ikinci = m_name + QStringLiteral("-2");
        return Connection::open(m_ikinci, p);
    }
    void TearDown() override
    {
        if (!m_ikinci.isEmpty())
            Connection::close(m_ikinci);
        FirmTest::TearDown();
    }

    qint64 m_fatura = 0;
    QString m_ikinci;
};

// Every move from every state: only the arrows of the state diagram pass,
// and a refused move changes nothing and logs nothing.
TEST_F(EInvoiceStateTest, EachStateAllowsOnlyItsMoves)
{
    enum Hamle { Kuyruk, Sahiplen, Gonderildi, Birak };
    struct Vaka {
        QString baslangic;
        Hamle hamle;
        bool gecer;
        QString sonra; // the state after an allowed move
    };
    const Vaka durumlar[] = {
        {d::Bos, Kuyruk, true, d::Bekliyor},
        {d::Bekliyor, Kuyruk, false, {}},
        {d::Gonderiliyor, Kuyruk, false, {}},
        {d::Gonderildi, Kuyruk, false, {}},
        {d::Bos, Sahiplen, true, d::Gonderiliyor},
        {d::Bekliyor, Sahiplen, true, d::Gonderiliyor},
        {d::Gonderiliyor, Sahiplen, false, {}},
        {d::Gonderildi, Sahiplen, false, {}},
        {d::Bos, Gonderildi, false, {}},
        {d::Bekliyor, Gonderildi, false, {}},
        {d::Gonderiliyor, Gonderildi, true, d::Gonderildi},
        {d::Gonderildi, Gonderildi, false, {}},
        {d::Bekliyor, Birak, false, {}},
        {d::Gonderiliyor, Birak, true, d::Bekliyor},
        {d::Gonderildi, Birak, false, {}},
    };
    EFaturaDurumGecisleri g(m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
    qint64 no = 2026000000100;
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.baslangic.toStdString() + " move " + std::to_string(c.hamle));
        // Each case on an invoice of its own, made in its state: a sent
        // invoice is never written back to another one.
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, GONDERIM_SEKLI, "
                                         "E_FATURA, E_FATURA_DURUM) VALUES (2, 'EFA', ?, '120.01', '2026-03-10', 2, 1, ?) "
                                         "RETURNING INDEXNO"),
                          {++no, c.baslangic.isEmpty() ? QVariant() : QVariant(c.baslangic)});
        ASSERT_TRUE(q.next());
        m_fatura = q.value(0).toLongLong();
        bool oldu = false;
        switch (c.hamle) {
        case Kuyruk: oldu = g.kuyrugaAl(m_fatura); break;
        case Sahiplen: oldu = g.sahiplen(m_fatura, QStringLiteral("deneme")).has_value(); break;
        case Gonderildi: oldu = g.gonderildi(m_fatura, QStringLiteral("EFA2026000000001"), {}); break;
        case Birak: oldu = g.birak(m_fatura, d::Bekliyor, QStringLiteral("hata")); break;
        }
        EXPECT_EQ(oldu, c.gecer);
        EXPECT_EQ(g.durum(m_fatura).value(), c.gecer ? c.sonra : c.baslangic);
        const QList<DurumGecisi> log = g.gecisler(m_fatura);
        ASSERT_EQ(log.size(), c.gecer ? 1 : 0);
        if (c.gecer) {
            EXPECT_EQ(log[0].eski, c.baslangic);
            EXPECT_EQ(log[0].yeni, c.sonra);
            EXPECT_EQ(log[0].kullanici, QStringLiteral("AYSE"));
            EXPECT_EQ(log[0].istasyon, QStringLiteral("KASA-1"));
            EXPECT_TRUE(log[0].tarihSaat.isValid());
        }
        // The number goes in with the move to "sent" and with no other.
        EXPECT_EQ(scalar(QStringLiteral("SELECT E_FATURA_NO FROM FATURA WHERE INDEXNO = ?"), {m_fatura}).toString(),
                  c.hamle == Gonderildi && c.gecer ? QStringLiteral("EFA2026000000001") : QString());
    }
}

TEST_F(EInvoiceStateTest, AClaimRemembersWhereItCameFromAndTheFailureGoesBackThere)
{
    EFaturaDurumGecisleri g(m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
    ASSERT_TRUE(g.kuyrugaAl(m_fatura));
    const std::optional<QString> onceki = g.sahiplen(m_fatura, QStringLiteral("zamanlayıcı"));
    ASSERT_TRUE(onceki);
    EXPECT_EQ(*onceki, d::Bekliyor);
    ASSERT_TRUE(g.birak(m_fatura, *onceki, QStringLiteral("Oturum açılamadı")));
    EXPECT_EQ(g.durum(m_fatura).value(), d::Bekliyor);
    const QList<DurumGecisi> log = g.gecisler(m_fatura);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[2].mesaj, QStringLiteral("Oturum açılamadı"));
    // The log is written once and kept as it was.
    EXPECT_FALSE(failure(QStringLiteral("UPDATE EFATURA_DURUM_GECISI SET MESAJ = 'x'")).empty());
}

// Two workstations claim the same waiting invoice one after the other: the
// second finds it claimed, and only one claim is logged.
TEST_F(EInvoiceStateTest, TwoConnectionsClaimingOneInvoiceOnlyOneGetsIt)
{
    durumYaz(d::Bekliyor);
    QSqlDatabase ikinci = ikinciBaglanti();
    EFaturaDurumGecisleri birinciG(m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
    EFaturaDurumGecisleri ikinciG(ikinci, QStringLiteral("MEHMET"), QStringLiteral("KASA-2"));
    EXPECT_TRUE(birinciG.sahiplen(m_fatura, {}).has_value());
    EXPECT_FALSE(ikinciG.sahiplen(m_fatura, {}).has_value());
    const QList<DurumGecisi> log = birinciG.gecisler(m_fatura);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].istasyon, QStringLiteral("KASA-1"));
}

// While the first claim is still being written (its transaction open), the
// second workstation's claim waits for the row and then gives way.
TEST_F(EInvoiceStateTest, AClaimMeetingAnotherInFlightGivesWay)
{
    durumYaz(d::Bekliyor);
    QSqlDatabase ikinci = ikinciBaglanti(1);
    {
        Transaction tr(m_db);
        runQuery(m_db, QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = 'GONDERILIYOR' WHERE INDEXNO = ?"), {m_fatura});
        EFaturaDurumGecisleri ikinciG(ikinci, QStringLiteral("MEHMET"), QStringLiteral("KASA-2"));
        EXPECT_FALSE(ikinciG.sahiplen(m_fatura, {}).has_value());
        tr.commit();
    }
    EFaturaDurumGecisleri ikinciG(ikinci, QStringLiteral("MEHMET"), QStringLiteral("KASA-2"));
    EXPECT_FALSE(ikinciG.sahiplen(m_fatura, {}).has_value());
    EXPECT_EQ(ikinciG.gecisler(m_fatura).size(), 0);
}

TEST_F(EInvoiceStateTest, OnlyAStaleClaimIsTakenOver)
{
    EFaturaDurumGecisleri g(m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
    ASSERT_TRUE(g.sahiplen(m_fatura, {}));
    EXPECT_FALSE(g.bayatSahiplen(m_fatura, 120, {}));
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM_ZAMANI = DATEADD(-1 HOUR TO CURRENT_TIMESTAMP) WHERE INDEXNO = ?"),
         {m_fatura});
    EXPECT_GE(g.durumYasi(m_fatura), 3500);
    EXPECT_TRUE(g.bayatSahiplen(m_fatura, 120, QStringLiteral("yarım kalan gönderim")));
    // Taken over, the claim is young again: a third sender leaves it.
    EXPECT_FALSE(g.bayatSahiplen(m_fatura, 120, {}));
    EXPECT_EQ(g.durum(m_fatura).value(), d::Gonderiliyor);
}

} // namespace
} // namespace darvo::test
