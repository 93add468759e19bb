// The automatic sending's pass: which waiting invoices are due, its log,
// and that passes from two workstations over the same invoices send each
// invoice once.

#include "edocs/EBelgeYardimcilari.h"
#include "edocs/OtomatikGonderim.h"
#include "GonderimTest.h"

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;

// Queues invoices as waiting and runs passes over them against the base fixture's fake service.
// SetUp answers the internet question with yes, so a test must replace that answer to work
// offline; TearDown hands back an empty function, so no test's answer stays installed after it.
class TimerPassTest : public GonderimTest {
protected:
    void SetUp() override
    {
        GonderimTest::SetUp();
        setInternetSorusu([] { return true; });
    }
    void TearDown() override
    {
        setInternetSorusu({});
        if (!m_ikinci.isEmpty())
            Connection::close(m_ikinci);
        GonderimTest::TearDown();
    }
    qint64 bekleyen(qint64 no, const QString& saat = QStringLiteral("10:30"), const QDate& gun = kGun)
    {
        const qint64 f = fatura(1, no, 2, saat, gun);
        exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = 'GONDERIM_BEKLIYOR' WHERE INDEXNO = ?"), {f});
        return f;
    }
    std::unique_ptr<OtomatikGonderim> gecis(const QSqlDatabase& db, const QString& istasyon, QStringList& log)
    {
        // The callback keeps a reference to the caller's list, so the list must outlive the
        // returned pass.
        auto g = std::make_unique<OtomatikGonderim>(db, m_veri.path(), QStringLiteral("OTO"), istasyon);
        g->gunluk = [&log](const QString& s) { log << s; };
        return g;
    }
    QSqlDatabase ikinciBaglanti()
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        // Both passes run on one thread, the second inside a callback of the first, so a lock the
        // first holds cannot be released while the second waits; a short timeout ends such a wait
        // soon.
        p.lockTimeout = 1;
        m_ikinci = m_name + QStringLiteral("-2");
        return Connection::open(m_ikinci, p);
    }
    QString m_ikinci;
};

// Ten minutes after the invoice's date and time, as one moment: the edges
// of the morning and of midnight.
TEST_F(TimerPassTest, AnInvoiceIsDueTenMinutesAfterItsMoment)
{
    const qint64 sabah = bekleyen(2026000000001, QStringLiteral("10:30"));
    // 23:55 of the day before plus ten minutes is 00:05 of kGun, so the due moment crosses
    // midnight; comparing times of day alone would miss it.
    const qint64 geceYarisi = bekleyen(2026000000002, QStringLiteral("23:55"), kGun.addDays(-1));
    const qint64 yarin = bekleyen(2026000000003, QStringLiteral("00:00"), kGun.addDays(1));
    // Two days old and without a time, so it is due in every case below whatever hour an empty
    // time stands for.
    const qint64 saatsiz = bekleyen(2026000000004, QString(), kGun.addDays(-2));
    struct Vaka {
        QTime an;
        QList<qint64> vadeli;
    };
    // The edge is inclusive: the 10:30 invoice is absent at 10:39 and present at 10:40. The lists
    // are compared in order too, and that order is the one the invoices were made in, not their
    // due moments: sabah comes first although it falls due last of the three.
    const Vaka durumlar[] = {
        {QTime(0, 3), {saatsiz}},
        {QTime(0, 5), {geceYarisi, saatsiz}},
        {QTime(10, 39), {geceYarisi, saatsiz}},
        {QTime(10, 40), {sabah, geceYarisi, saatsiz}},
        {QTime(10, 41), {sabah, geceYarisi, saatsiz}},
        {QTime(23, 59), {sabah, geceYarisi, saatsiz}},
    };
    for (const Vaka& c : durumlar) {
        QList<qint64> bulunan;
        for (const BekleyenFatura& b : vadesiGelenFaturalar(m_db, QDateTime(kGun, c.an)))
            bulunan << b.indexNo;
        EXPECT_EQ(bulunan, c.vadeli) << c.an.toString().toStdString();
    }
    // Tomorrow's first minute is due at ten past midnight, not a minute before.
    EXPECT_EQ(vadesiGelenFaturalar(m_db, QDateTime(kGun.addDays(1), QTime(0, 9))).size(), 3);
    const QList<BekleyenFatura> sonra = vadesiGelenFaturalar(m_db, QDateTime(kGun.addDays(1), QTime(0, 10)));
    ASSERT_EQ(sonra.size(), 4);
    EXPECT_TRUE(std::any_of(sonra.begin(), sonra.end(), [&](const BekleyenFatura& b) { return b.indexNo == yarin; }));
}

TEST_F(TimerPassTest, OnlyQueuedNumberedElectronicInvoicesArePicked)
{
    // Each row but the last misses one condition: the electronic flag, the number, or the waiting
    // state. The list is asked for at noon of the next day, so the ten minutes exclude none of
    // them.
    const qint64 kagit = bekleyen(2026000000001);
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA = 0 WHERE INDEXNO = ?"), {kagit});
    const qint64 numarasiz = bekleyen(2026000000002);
    exec(QStringLiteral("UPDATE FATURA SET FATNOSAG = NULL WHERE INDEXNO = ?"), {numarasiz});
    fatura(1, 2026000000003); // not queued
    const qint64 gonderilmis = bekleyen(2026000000004);
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = 'GONDERILDI' WHERE INDEXNO = ?"), {gonderilmis});
    const qint64 uygun = bekleyen(2026000000005);
    const QList<BekleyenFatura> l = vadesiGelenFaturalar(m_db, QDateTime(kGun.addDays(1), QTime(12, 0)));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].indexNo, uygun);
    EXPECT_EQ(l[0].fatNo, QStringLiteral("EFA2026000000005"));
}

TEST_F(TimerPassTest, APassSendsLogsAndCounts)
{
    const qint64 f1 = bekleyen(2026000000001);
    const qint64 f2 = bekleyen(2026000000002);
    QStringList log;
    QString panel;
    auto g = gecis(m_db, QStringLiteral("KASA-1"), log);
    g->panel = [&](const QString& s) { panel = s; };
    EXPECT_EQ(g->gecis(QDateTime(kGun, QTime(11, 0))), 2);
    EXPECT_EQ(panel, QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : 2"));
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], QStringLiteral("10/03/2026 11:00 eFatura Gönderim Bekleyen Kayıt Sayısı : 2"));
    EXPECT_EQ(log[1], QStringLiteral("Gönderim Başlıyor"));
    EXPECT_EQ(log[2], QStringLiteral("1. Fatura İşleniyor EFA2026000000001"));
    EXPECT_EQ(log[3], QStringLiteral("Gönderim Yapılan Fatura IndexNo =%1").arg(f1));
    EXPECT_TRUE(log.contains(QStringLiteral("Sonuc :Gönderildi")));
    for (qint64 f : {f1, f2})
        EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
    // The next pass finds nothing: sent invoices leave the queue.
    log.clear();
    // The same pass object runs again. With nothing waiting it still writes the count and the
    // start line, and the request count staying at 2 shows that nothing was sent twice.
    EXPECT_EQ(g->gecis(QDateTime(kGun, QTime(11, 2))), 0);
    EXPECT_EQ(panel, QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : 0"));
    EXPECT_EQ(log.value(1), QStringLiteral("Gönderim Başlıyor"));
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 2);
}

// A second workstation's pass runs while the first one lets events
// through after its count: each invoice is still sent once.
TEST_F(TimerPassTest, TwoPassesOnTwoConnectionsSendEachInvoiceOnce)
{
    QList<qint64> faturalar;
    for (qint64 no = 2026000000001; no <= 2026000000003; ++no)
        faturalar << bekleyen(no);
    QSqlDatabase ikinci = ikinciBaglanti();
    QStringList logA, logB;
    auto a = gecis(m_db, QStringLiteral("KASA-1"), logA);
    auto b = gecis(ikinci, QStringLiteral("KASA-2"), logB);
    const QDateTime an(kGun, QTime(11, 0));
    int olay = 0;
    int bGonderdi = 0;
    // B's whole pass runs inside A's callback, between two steps of A, so A goes on with a list
    // that B may meanwhile have worked through. The counter limits this to two runs.
    a->olaylariIsle = [&] {
        // Once after A's count, and once after A's first invoice.
        if (++olay <= 2)
            bGonderdi += b->gecis(an);
    };
    const int aGonderdi = a->gecis(an);
    // Which pass sends how many is left open; only the sum is fixed. The request count and one
    // history row per invoice check the same from the service's side and the database's.
    EXPECT_EQ(aGonderdi + bGonderdi, 3);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 3);
    for (qint64 f : faturalar) {
        EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
        EXPECT_EQ(tarihceSayisi(f), 1);
    }
    // A found them claimed or sent, and said so.
    EXPECT_TRUE(logA.join(QLatin1Char('\n')).contains(QStringLiteral("daha önce gönderilmiş")));
}

TEST_F(TimerPassTest, APassOfflineChangesNothing)
{
    const qint64 f = bekleyen(2026000000001);
    setInternetSorusu([] { return false; });
    QStringList log;
    // A marker text tells an untouched panel from one written with a count of 0.
    QString panel = QStringLiteral("önceki sayı");
    auto g = gecis(m_db, QStringLiteral("KASA-1"), log);
    g->panel = [&](const QString& s) { panel = s; };
    EXPECT_EQ(g->gecis(QDateTime(kGun, QTime(11, 0))), 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("Internet bağlantısı yok.")});
    EXPECT_EQ(panel, QStringLiteral("önceki sayı"));
    EXPECT_TRUE(m_fake.istekler().empty());
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Bekliyor);
}

TEST_F(TimerPassTest, AFailedInvoiceIsLoggedAndThePassGoesOn)
{
    const qint64 f1 = bekleyen(2026000000001);
    // Without lines the build refuses this invoice. It comes before f2, so f2 being sent shows
    // that the pass went on; f1 stays waiting, and the return value counts only the sent one.
    exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {f1});
    const qint64 f2 = bekleyen(2026000000002);
    QStringList log;
    EXPECT_EQ(gecis(m_db, QStringLiteral("KASA-1"), log)->gecis(QDateTime(kGun, QTime(11, 0))), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("EMessaj :Fatura Satırı henüz eklenmemiş")));
    EXPECT_EQ(alan(f1, "E_FATURA_DURUM"), d::Bekliyor);
    EXPECT_EQ(alan(f2, "E_FATURA_DURUM"), d::Gonderildi);
}

} // namespace
} // namespace darvo::test
