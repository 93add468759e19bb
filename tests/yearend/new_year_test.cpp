// The new year made whole or not at all: set up from the template with the
// reference tables, carried and checked in one transaction, published under
// its final name only when every check passed; every failure leaves neither
// the temporary file nor the final one, and the old year as it was; what a
// killed run left is removed by the next run or at start-up, never a live
// run's.

#include "core/DataFolder.h"
#include "core/FirmDatabase.h"
#include "db/Decimal.h"
#include "DenemeAdimi.h"
#include "HataliIlerleme.h"
#include "support/FirmFolder.h"
#include "yearend/YeniYilDevri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>

namespace darvo::test {
namespace {

using namespace darvo::yearend;

const QDate kDevirTarihi(2026, 1, 1);

using DepoAdimi = DenemeAdimi;

class YeniYilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_eski.databasePath = m_klasor.firmPath();
        m_eskiDb = Connection::open(QStringLiteral("yeni-yil-eski"), m_eski);
        runQuery(m_eskiDb, QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'ACME TİCARET', CARIYIL = 2025"));
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (6, 'ALTI')"));
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (7, 'YEDİ')"));
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_BIRIMLER (BIRIMKODU, BIRIMADI) VALUES (90, 'DENEME BİR')"));
        runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_OZELKOD1 (OZELKOD) VALUES ('RAFLI')"));
        m_eskiOnce = eskiYilIzi();
    }
    void TearDown() override
    {
        m_eskiDb = QSqlDatabase();
        Connection::close(QStringLiteral("yeni-yil-eski"));
    }

    std::unique_ptr<YeniYilDevri> devri(const QString& baglanti = QStringLiteral("yeni-yil-devir"),
                                        YeniYilDevri::Adlandirici adlandir = {})
    {
        return std::make_unique<YeniYilDevri>(YeniYilYeri::ayarlardan(m_klasor.settings(), m_eski, QStringLiteral("ACME.GDB")),
                                              m_eski, baglanti, std::move(adlandir));
    }
    QString yilKlasoru() const { return DataFolder(m_klasor.root()).yearFolder(QStringLiteral("2026")); }
    // Whatever the transfer left in the new year's folder.
    QStringList kalanlar() const
    {
        return QDir(yilKlasoru()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The old year's rows the transfer reads, as text.
    std::string eskiYilIzi() const
    {
        std::string out;
        for (const char* sql : {"SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY 1", "SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY 1",
                                "SELECT FIRMAADI, CARIYIL FROM FIRMA", "SELECT COUNT(*) FROM KUR_HAREKET"}) {
            QSqlQuery q = runQuery(m_eskiDb, QString::fromLatin1(sql));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString().trimmed().toStdString() + "|";
        }
        return out;
    }
    static std::string satirlar(const QSqlDatabase& db, const QString& sql)
    {
        std::string out;
        QSqlQuery q = runQuery(db, sql);
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += (i ? "|" : "") + q.value(i).toString().trimmed().toStdString();
            out += ";";
        }
        return out;
    }

    FirmFolder m_klasor{QStringLiteral("2025"), QStringLiteral("ACME.GDB")};
    ConnectionParams m_eski;
    QSqlDatabase m_eskiDb;
    std::string m_eskiOnce;
};

TEST_F(YeniYilTest, SetUpCopiesTheReferencesAndTheRunPublishesTheCheckedYear)
{
    // A warehouse of a kind: the kinds come with a step, after the
    // transfer's own STOK_DEPO in the list of tables.
    runQuery(m_eskiDb, QStringLiteral("INSERT INTO STOK_DEPO_TIPI_1 (TIPINO, TIPIADI) VALUES (1, 'ŞUBE')"));
    runQuery(m_eskiDb, QStringLiteral("UPDATE STOK_DEPO SET TIPI = 1 WHERE DEPONO = 7"));
    m_eskiOnce = eskiYilIzi();
    auto d = devri();
    DepoAdimi adim;
    adim.kurlar = {1};
    DevirIlerlemesi ilerleme;
    QStringList adimlar;
    ilerleme.bildir = [&](const QString& a, qint64, qint64) {
        if (adimlar.isEmpty() || adimlar.last() != a)
            adimlar << a;
    };
    d->hazirla(adim.referansTablolari() << QStringLiteral("STOK_DEPO_TIPI_1"), ilerleme);
    ASSERT_TRUE(d->gecici());
    EXPECT_FALSE(QFileInfo::exists(d->yer().sonYol())) << "nothing under the final name before the run";
    EXPECT_TRUE(QFileInfo::exists(d->yer().kilitYolu()));

    // Set-up: the firm row is the old year's with the new year, the
    // references came, the template's warehouse 0 kept its name, and no
    // step has run yet.
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT FIRMAADI, CARIYIL FROM FIRMA")), "ACME TİCARET|2026;");
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK WHERE KURNO = 1")), "1|USD;");
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT COUNT(*) FROM STOK_BIRIMLER WHERE BIRIMADI = 'DENEME BİR'")), "1;");
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT OZELKOD FROM STOK_OZELKOD1")), "RAFLI;") << "the step's own";
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT DEPONO FROM STOK_DEPO ORDER BY 1")), "0;6;7;")
        << "STOK_DEPO is a reference table of the transfer";
    EXPECT_EQ(satirlar(d->yeni(), QStringLiteral("SELECT TIPI FROM STOK_DEPO WHERE DEPONO = 7")), "1;")
        << "the kinds of warehouse went in before the warehouses";

    // The user enters the transfer date's rate on the new year's connection.
    runQuery(d->yeni(), QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, 32.15)"), {kDevirTarihi});
    runQuery(d->yeni(), QStringLiteral("DELETE FROM STOK_DEPO WHERE DEPONO > 5")); // the step brings them
    const DevirSonucu s = d->calistir({&adim}, kDevirTarihi, ilerleme);
    EXPECT_TRUE(s.yayimlandi);
    EXPECT_TRUE(s.rapor.hepsiTamam());
    ASSERT_GE(s.rapor.kontroller.size(), 3); // the step's, no inactive trigger, validation
    EXPECT_TRUE(adimlar.contains(QStringLiteral("Deneme Devri")) && adimlar.contains(QStringLiteral("Veritabanı Doğrulaması")))
        << adimlar.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(kalanlar(), QStringList{QStringLiteral("ACME.GDB")});
    EXPECT_EQ(eskiYilIzi(), m_eskiOnce);

    ConnectionParams p;
    p.databasePath = d->yer().sonYol();
    {
        QSqlDatabase yeni = Connection::open(QStringLiteral("yeni-yil-bak"), p);
        EXPECT_EQ(satirlar(yeni, QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY 1")), "0|MERKEZ;6|ALTI;7|YEDİ;");
        EXPECT_EQ(satirlar(yeni, QStringLiteral("SELECT KUR FROM KUR_HAREKET WHERE KURNO = 1")), "32.15000000;");
    }
    Connection::close(QStringLiteral("yeni-yil-bak"));

    // A second transfer into the same year finds it there: re-carry mode.
    auto ikinci = devri(QStringLiteral("yeni-yil-ikinci"));
    EXPECT_TRUE(ikinci->yeniYilVar());
    DevirIlerlemesi i2;
    EXPECT_THROW(ikinci->hazirla({}, i2), DevirHatasi);
    ikinci->mevcutuAc();
    EXPECT_EQ(satirlar(ikinci->yeni(), QStringLiteral("SELECT CARIYIL FROM FIRMA")), "2026;");
    ikinci.reset();
    EXPECT_EQ(kalanlar(), QStringList{QStringLiteral("ACME.GDB")}) << "giving up re-carry mode removes nothing";
}

// Each way a run can fail: the step, the row or the reason named, nothing
// left in the year folder, the old year unchanged.
TEST_F(YeniYilTest, EveryFailureLeavesNoFileAndTheOldYearAsItWas)
{
    struct Durum {
        const char* ad;
        std::function<void(DepoAdimi&, HataliIlerleme&)> hazirla;
        bool atar;        // thrown (else returned unpublished)
        QString adim;     // the step a throw names
        QString satir;    // and its row
        YeniYilDevri::Adlandirici adlandir = {}; // the publishing rename; empty: the file system's
    };
    const QList<Durum> durumlar{
        {"failing row", [](DepoAdimi&, HataliIlerleme& i) {
             i.hataKancasi = [](const QString& a, qint64 n) { return a == QStringLiteral("Deneme Devri") && n == 2; };
         }, true, QStringLiteral("Deneme Devri"), QStringLiteral("7")},
        {"stop", [](DepoAdimi&, HataliIlerleme& i) {
             i.iptalMi = [&i] { return i.adim() == QStringLiteral("Deneme Devri (Kontrol)"); };
         }, true, QStringLiteral("Deneme Devri (Kontrol)"), QString()},
        {"missing rate", [](DepoAdimi& a, HataliIlerleme&) { a.kurlar = {1}; },
         true, QStringLiteral("Kurlar"), QStringLiteral("USD")},
        {"failing check", [](DepoAdimi& a, HataliIlerleme&) { a.bozukKontrol = true; },
         false, QString(), QString()},
        {"failed rename", [](DepoAdimi&, HataliIlerleme&) {}, true, QStringLiteral("Yeni Yıl Dosyası"),
         QStringLiteral("ACME.GDB"), [](const QString&, const QString&) { return false; }},
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        auto d = devri(QStringLiteral("yeni-yil-devir"), durum.adlandir);
        DepoAdimi adim;
        HataliIlerleme ilerleme;
        d->hazirla({}, ilerleme);
        runQuery(d->yeni(), QStringLiteral("DELETE FROM STOK_DEPO WHERE DEPONO > 5"));
        const QString gecici = d->geciciYol();
        durum.hazirla(adim, ilerleme);
        try {
            const DevirSonucu s = d->calistir({&adim}, kDevirTarihi, ilerleme);
            EXPECT_FALSE(durum.atar) << "expected a throw";
            EXPECT_FALSE(s.yayimlandi);
            ASSERT_FALSE(s.rapor.hatalilar().isEmpty());
            EXPECT_EQ(s.rapor.hatalilar().first().kontrol, QStringLiteral("Depo sayısı"));
        } catch (const DevirHatasi& e) {
            EXPECT_TRUE(durum.atar) << e.what();
            EXPECT_EQ(e.adim(), durum.adim);
            EXPECT_EQ(e.satir(), durum.satir);
        }
        EXPECT_FALSE(QFileInfo::exists(gecici));
        EXPECT_TRUE(kalanlar().isEmpty()) << kalanlar().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(eskiYilIzi(), m_eskiOnce);
    }
}

TEST_F(YeniYilTest, ASecondWorkstationIsRefusedWhileATransferIsUnderWay)
{
    auto birinci = devri();
    DevirIlerlemesi ilerleme;
    birinci->hazirla({}, ilerleme);
    auto ikinci = devri(QStringLiteral("yeni-yil-ikinci"));
    try {
        ikinci->hazirla({}, ilerleme);
        ADD_FAILURE() << "a second transfer of the firm into the year must be refused";
    } catch (const DevirHatasi& e) {
        EXPECT_TRUE(e.neden().contains(QStringLiteral("başka bir iş istasyonunda"))) << e.what();
    }
    EXPECT_EQ(kalanlar().size(), 2) << "the first one's temporary file and lock stay";

    // Another machine's lock is respected however old it is.
    birinci.reset();
    EXPECT_TRUE(kalanlar().isEmpty()) << kalanlar().join(QLatin1Char(',')).toStdString();
    {
        QFile kilit(ikinci->yer().kilitYolu());
        ASSERT_TRUE(kilit.open(QIODevice::WriteOnly));
        kilit.write("999999\nDevir\nbaska-makine\n");
    }
    EXPECT_THROW(ikinci->hazirla({}, ilerleme), DevirHatasi);
    QFile::remove(ikinci->yer().kilitYolu());
    ikinci->hazirla({}, ilerleme);
    EXPECT_TRUE(ikinci->gecici());
}

// What a run killed midway leaves: its temporary copy, with what the
// copy's making left beside it ...
void olmusKopya(const QString& sonYol)
{
    for (const QString& ad : {QStringLiteral(".devir.4242-0badf00d.tmp"), QStringLiteral(".devir.4242-0badf00d.tmp.4242-00c0ffee.tmp")}) {
        QFile f(sonYol + ad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
}

// ... and its lock, as this machine's program writes it, held by a process
// that has ended.
void olmusKilit(const QString& kilitYolu)
{
    QProcess biten;
    biten.start(QStringLiteral("true"), {});
    ASSERT_TRUE(biten.waitForStarted());
    const qint64 pid = biten.processId();
    ASSERT_TRUE(biten.waitForFinished());
    QByteArray icerik;
    {
        QLockFile kilit(kilitYolu);
        ASSERT_TRUE(kilit.tryLock(0));
        QFile f(kilitYolu);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        icerik = f.readAll();
    }
    icerik.replace(0, icerik.indexOf('\n'), QByteArray::number(pid));
    QFile f(kilitYolu);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

TEST_F(YeniYilTest, AKilledRunsCopyIsRemovedByTheNextRunOrAtStartUpAndALiveRunsIsKept)
{
    auto d = devri();
    const QString son = d->yer().sonYol();
    const QString kilit = d->yer().kilitYolu();
    ASSERT_TRUE(QDir().mkpath(yilKlasoru()));
    // Another program's temporary file beside the firm is none of ours.
    const QString baska = son + QStringLiteral(".4242-0badf00d.tmp");
    {
        QFile f(baska);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList olu{QFileInfo(son).fileName() + QStringLiteral(".devir.4242-0badf00d.tmp"),
                          QFileInfo(son).fileName() + QStringLiteral(".devir.4242-0badf00d.tmp.4242-00c0ffee.tmp")};

    // The next run, once it holds the lock.
    olmusKopya(son);
    olmusKilit(kilit);
    DevirIlerlemesi ilerleme;
    d->hazirla({}, ilerleme);
    for (const QString& ad : olu)
        EXPECT_FALSE(kalanlar().contains(ad)) << ad.toStdString();
    EXPECT_TRUE(QFileInfo::exists(d->geciciYol()));

    // While that run lives, start-up leaves its copy and a dead one alike.
    olmusKopya(son);
    EXPECT_EQ(olmusDevirKalintilariniSil(m_klasor.root()), QStringList());
    EXPECT_TRUE(QFileInfo::exists(d->geciciYol()));
    for (const QString& ad : olu)
        EXPECT_TRUE(kalanlar().contains(ad)) << ad.toStdString();

    // Once it is gone, start-up removes what a killed run left.
    d.reset();
    olmusKilit(kilit);
    QStringList silinen = olmusDevirKalintilariniSil(m_klasor.root());
    silinen.sort();
    QStringList beklenen;
    for (const QString& ad : olu)
        beklenen << QDir(yilKlasoru()).filePath(ad);
    EXPECT_EQ(silinen, beklenen);
    EXPECT_EQ(kalanlar(), QStringList{QFileInfo(baska).fileName()});
}

TEST(YeniFirmaDosyasi, TheCurrentFileStandsForDotGdbAndPathsAreRefused)
{
    struct Durum {
        QString yazilan;
        QString beklenen; // empty: refused
    };
    const QList<Durum> durumlar{
        {QStringLiteral(".GDB"), QStringLiteral("ACME.GDB")},
        {QStringLiteral("YENI.GDB"), QStringLiteral("YENI.GDB")},
        {QStringLiteral("Şirket 2026.fdb"), QStringLiteral("Şirket 2026.fdb")},
        {QString(), QString()},
        {QStringLiteral(" "), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("../ACME.GDB"), QString()},
        {QStringLiteral("alt/ACME.GDB"), QString()},
        {QStringLiteral("C:\\ACME.GDB"), QString()},
        {QStringLiteral("sys_darvo.gdb"), QString()},
    };
    for (const Durum& d : durumlar) {
        QString hata;
        EXPECT_EQ(yeniFirmaDosyasi(d.yazilan, QStringLiteral("ACME.GDB"), &hata), d.beklenen) << d.yazilan.toStdString();
        EXPECT_EQ(hata.isEmpty(), !d.beklenen.isEmpty()) << d.yazilan.toStdString();
    }
}

TEST(BaglantiGirisi, ReadsBackWhatTheConnectionWasOpenedWith)
{
    ConnectionParams p;
    p.server = QStringLiteral("sunucu");
    p.databasePath = QStringLiteral("/veri/2025/ACME.GDB");
    p.user = QStringLiteral("DARVO_PROG");
    p.password = QStringLiteral("gizli");
    p.role = QStringLiteral("DARVO_ROL");
    p.lockTimeout = 7;
    QSqlDatabase db = QSqlDatabase::addDatabase(Connection::driverName(), QStringLiteral("giris-okuma"));
    db.setDatabaseName(p.connectionString());
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8;ISC_DPB_SQL_ROLE_NAME=DARVO_ROL;DARVO_LOCK_TIMEOUT=7"));
    const ConnectionParams g = baglantiGirisi(db);
    EXPECT_EQ(g.server, p.server);
    EXPECT_EQ(g.databasePath, p.databasePath);
    EXPECT_EQ(g.user, p.user);
    EXPECT_EQ(g.password, p.password);
    EXPECT_EQ(g.role, p.role);
    EXPECT_EQ(g.lockTimeout, 7);
    db.setDatabaseName(QStringLiteral("/veri/2025/ACME.GDB"));
    EXPECT_TRUE(baglantiGirisi(db).isEmbedded());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("giris-okuma"));
}

} // namespace
} // namespace darvo::test
