// The balance transfer's connection: the working years and the files of a
// year as the data folder holds them, and "KAYDET" handing the chosen
// earlier year to the transfer window, whose re-carry reads that file on the
// session's login and writes the current firm.

#include "support/ActivatingHost.h"
#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "yearend/BakiyeDevri.h"
#include "yearend/forms/CariDevirSekmesi.h"
#include "yearend/forms/StokDevirSekmesi.h"
#include "yearend/forms/TFBakiye_Connect.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace darvo::test {
namespace {

using yearend::DevirBaglami;
using yearend::DevirOrtami;
using yearend::DevirSekmesi;

QString bdTekDeger(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = runQuery(db, sql);
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QStringList bdOgeler(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

TEST(BakiyeDevri, WorkingYearsAreTheFoldersOfTheTwoCenturies)
{
    QTemporaryDir kok;
    for (const char* ad : {"2023", "2024", "1999", "Yedek", "1899"})
        ASSERT_TRUE(QDir(kok.path()).mkdir(QString::fromLatin1(ad)));
    QFile dosya(QDir(kok.path()).filePath(QStringLiteral("2025"))); // a file, not a folder
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    EXPECT_EQ(yearend::calismaYillari(kok.path()),
              (QStringList{QStringLiteral("1999"), QStringLiteral("2023"), QStringLiteral("2024")}));
    EXPECT_TRUE(yearend::calismaYillari(kok.filePath(QStringLiteral("yok"))).isEmpty());
}

// A tab the transfer window shows at a page, standing for the year-end
// tab registered there; restores what was registered when it goes.
class KayitliSekme {
public:
    KayitliSekme(int sira, yearend::SekmeUretici uretici) : m_sira(sira), m_onceki(yearend::kayitliSekme(sira))
    {
        yearend::sekmeKaydet(sira, std::move(uretici));
    }
    ~KayitliSekme() { yearend::sekmeKaydet(m_sira, m_onceki); }

private:
    int m_sira;
    yearend::SekmeUretici m_onceki;
};

class BosSekme : public DevirSekmesi {
public:
    BosSekme(DevirOrtami& o, QWidget* p, QString baslik) : DevirSekmesi(o, p), m_baslik(std::move(baslik)) {}
    QString baslik() const override { return m_baslik; }
    std::unique_ptr<yearend::DevirAdimi> adim() const override { return nullptr; }
    DevirOrtami& ortami() const { return ortam(); }

private:
    QString m_baslik;
};

class BakiyeConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_eski = m_klasor.addFirm(QStringLiteral("ESKI.GDB"), QStringLiteral("2024"));
        ASSERT_TRUE(QFile::copy(m_eski, m_eski + QStringLiteral(".BAK")));
        QDir(m_klasor.root()).mkdir(QStringLiteral("2023")); // a year without files
        QDir(m_klasor.root()).mkdir(QStringLiteral("Yedek"));
        ConnectionParams p;
        p.databasePath = m_klasor.firmPath();
        m_oturum = Connection::open(QStringLiteral("bakiye-oturum"), p);
    }
    void TearDown() override
    {
        m_oturum = QSqlDatabase();
        Connection::close(QStringLiteral("bakiye-oturum"));
    }

    FirmFolder m_klasor; // 2025/ACME.GDB, the current firm
    QString m_eski;
    QSqlDatabase m_oturum;
    MessageRecorder m_mesajlar;
};

TEST_F(BakiyeConnectTest, KaydetHandsTheChosenYearsFileToTheTransferWindow)
{
    // The earlier year holds a warehouse the current one lacks.
    {
        ConnectionParams p;
        p.databasePath = m_eski;
        QSqlDatabase e = Connection::open(QStringLiteral("bakiye-hazirlik"), p);
        runQuery(e, QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (7, 'ESKİ DEPO')"));
        e = QSqlDatabase();
        Connection::close(QStringLiteral("bakiye-hazirlik"));
    }
    BosSekme* cariSekmesi = nullptr;
    KayitliSekme cari(1, [&](DevirOrtami& o, QWidget* p) { return cariSekmesi = new BosSekme(o, p, QStringLiteral("Cari Devir")); });
    KayitliSekme stok(0, {});

    TFBakiye_Connect d(m_klasor.root(), m_klasor.settings(), m_oturum);
    d.yillariDoldur();
    EXPECT_EQ(bdOgeler(d.ComboBox1), (QStringList{QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025")}));
    d.ComboBox1->setCurrentText(QStringLiteral("2024"));
    EXPECT_EQ(bdOgeler(d.ComboBox2), (QStringList{QStringLiteral("ESKI.GDB"), QStringLiteral("ESKI.GDB.BAK")}));
    d.ComboBox1->setCurrentText(QStringLiteral("2023"));
    EXPECT_EQ(bdOgeler(d.ComboBox2), (QStringList{QStringLiteral("ESKI.GDB"), QStringLiteral("ESKI.GDB.BAK")}))
        << "a year without files leaves the list as it was";

    // The current firm's own file is no earlier year.
    d.ComboBox1->setCurrentText(QStringLiteral("2025"));
    d.kaydet();
    EXPECT_EQ(d.pencere(), nullptr);

    d.ComboBox1->setCurrentText(QStringLiteral("2024"));
    d.ComboBox2->setCurrentText(QStringLiteral("ESKI.GDB"));
    d.Edit1->setText(QStringLiteral("kimse"));
    d.show();
    saveShot(&d, QStringLiteral("bakiye_connect.png"));
    d.kaydet();
    BakiyeAktarimPenceresi* w = d.pencere();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QDir::cleanPath(w->eskiYilBaglantisi().databasePath), QDir::cleanPath(m_eski));
    EXPECT_EQ(w->eskiYilBaglantisi().user, m_oturum.userName()) << "the session's login, not the typed one";
    ASSERT_EQ(w->PageControl1->count(), 2);
    saveShot(w, QStringLiteral("bakiye_aktar.png"));
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("CARI AKTAR"));
    EXPECT_EQ(w->PageControl1->tabText(1), QStringLiteral("STOK AKTAR"));
    ASSERT_NE(cariSekmesi, nullptr);
    EXPECT_EQ(w->PageControl1->widget(0), cariSekmesi);
    EXPECT_TRUE(w->yeniYilVardi());
    const int cariYil = bdTekDeger(m_oturum, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA")).toInt();
    EXPECT_EQ(w->devirTarihi(), QDate(cariYil >= 1900 ? cariYil : QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(bdTekDeger(w->eskiYil(), QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 7")),
              QStringLiteral("ESKİ DEPO"));

    // A re-carry through the tab: the earlier year read, the current one
    // written, the report shown (closed here).
    // The report window, not the progress window beneath it, is closed.
    const auto raporuKapat = [] {
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && !qobject_cast<QProgressDialog*>(m)) {
                m->close();
                t->stop();
                t->deleteLater();
            }
        });
        t->start();
    };
    raporuKapat();
    const bool tasindi = cariSekmesi->ortami().yenidenTasi(QStringLiteral("Cari"), [](const DevirBaglami& b) {
        b.progress().adimBasla(QStringLiteral("Depolar"));
        yearend::SatirKopyasi(b, QStringLiteral("STOK_DEPO")).kopyala(QStringLiteral("DEPONO = 7"));
    });
    EXPECT_TRUE(tasindi) << m_mesajlar.texts(MessageRequest::Kind::Information).join(QStringLiteral(" / ")).toStdString()
                         << m_mesajlar.errors.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(bdTekDeger(m_oturum, QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 7")),
              QStringLiteral("ESKİ DEPO"));

    // A failing one changes nothing.
    const bool basarisiz = cariSekmesi->ortami().yenidenTasi(QStringLiteral("Cari"), [](const DevirBaglami& b) {
        runQuery(b.yeni, QStringLiteral("UPDATE STOK_DEPO SET DEPOADI = 'DEĞİŞTİ' WHERE DEPONO = 7"));
        throw yearend::DevirHatasi(QStringLiteral("Cari"), QStringLiteral("7"), QStringLiteral("deneme"));
    });
    EXPECT_FALSE(basarisiz);
    EXPECT_EQ(bdTekDeger(m_oturum, QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = 7")),
              QStringLiteral("ESKİ DEPO"));
    delete w;
}

// The window opens as one of the program's own, so a change of firm or user
// closes it with the others: its connection to the earlier year goes with it,
// and a second "KAYDET" replaces the window rather than leaving one behind.
TEST_F(BakiyeConnectTest, TheTransferWindowIsTheHostsAndTakesItsConnectionAlongWhenClosed)
{
    // The year-end tabs the window holds, as the area registers them.
    KayitliSekme cari(1, [](DevirOrtami& o, QWidget* p) -> DevirSekmesi* { return new yearend::CariDevirSekmesi(o, p); });
    KayitliSekme stok(0, [](DevirOrtami& o, QWidget* p) -> DevirSekmesi* { return new yearend::StokDevirSekmesi(o, p); });
    const auto eskiBaglantilar = [] {
        QStringList out;
        for (const QString& ad : QSqlDatabase::connectionNames())
            if (ad.startsWith(QStringLiteral("bakiye-eski-")))
                out << ad;
        return out;
    };
    ActivatingHost host;
    setFormHost(&host);
    struct HostGeriAl {
        ~HostGeriAl() { setFormHost(nullptr); }
    } geriAl;

    TFBakiye_Connect d(m_klasor.root(), m_klasor.settings(), m_oturum);
    d.yillariDoldur();
    d.ComboBox1->setCurrentText(QStringLiteral("2024"));
    d.ComboBox2->setCurrentText(QStringLiteral("ESKI.GDB"));
    d.kaydet();
    ASSERT_NE(d.pencere(), nullptr);
    EXPECT_EQ(host.opened.data(), d.pencere());
    EXPECT_EQ(eskiBaglantilar().size(), 1);
    d.pencere()->resize(1366, 768);
    saveShot(d.pencere(), QStringLiteral("bakiye_aktar_sekmeler.png"));

    // Chosen again: the first window and its connection are gone.
    QPointer<BakiyeAktarimPenceresi> ilk = d.pencere();
    d.ComboBox2->setCurrentText(QStringLiteral("ESKI.GDB.BAK"));
    d.kaydet();
    EXPECT_TRUE(ilk.isNull());
    ASSERT_NE(d.pencere(), nullptr);
    EXPECT_EQ(host.opened.data(), d.pencere());
    EXPECT_EQ(eskiBaglantilar().size(), 1);

    // The session changes: the main window closes its windows.
    host.opened->close();
    delete host.opened.data();
    EXPECT_TRUE(eskiBaglantilar().isEmpty());
}

} // namespace
} // namespace darvo::test
