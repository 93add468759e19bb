#pragma once
// Two years of one firm for the transfer's tests: the old year is the
// fixture's firm (m_db, filled by the test), the new year a second fresh
// copy of the template beside it (m_yeni). tasi() runs a step the way the
// transfer does: the old year read in one read-only snapshot on a connection
// of its own, the new year written in one transaction, the step's checks
// after its carry, committed only when the step did not throw.

#include "db/Transaction.h"
#include "db/fbsql/FbDriver.h"
#include "support/FirmTest.h"
#include "HataliIlerleme.h"
#include "yearend/DevirAdimi.h"
#include "yearend/YeniYilDevri.h"
#include "yearend/forms/DevirSekmesi.h"

#include <functional>

namespace darvo::test {

// A stand-in for the transfer window under a tab: the two years, whether
// the new year existed, and the re-carries the tab asks for, run by
// `calistir` (a fixture's calistir()); what they reported is kept.
class DenemeOrtami : public yearend::DevirOrtami {
public:
    using Calistirici =
        std::function<yearend::DevirRaporu(const std::function<void(const yearend::DevirBaglami&)>&)>;

    DenemeOrtami() = default;
    DenemeOrtami(QSqlDatabase eskiYil, QSqlDatabase yeniYil, Calistirici c, bool vardiMi = true)
        : eski(std::move(eskiYil)), yeni(std::move(yeniYil)), vardi(vardiMi), calistir(std::move(c))
    {
    }

    QSqlDatabase eskiYil() const override { return eski; }
    QSqlDatabase yeniYil() const override { return yeni; }
    QDate devirTarihi() const override { return QDate(2027, 1, 1); }
    int devirYili() const override { return 2027; }
    bool yeniYilVardi() const override { return vardi; }
    bool yenidenTasi(const QString& baslik, const std::function<void(const yearend::DevirBaglami&)>& is) override
    {
        basliklar << baslik;
        try {
            rapor = calistir(is);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void yeniYilDegisti() override { ++degisti; }

    QSqlDatabase eski, yeni;
    bool vardi = true;
    Calistirici calistir;
    QStringList basliklar;
    yearend::DevirRaporu rapor;
    int degisti = 0;
};

class IkiYilTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString yeni = m_dir.filePath(QStringLiteral("YENI.GDB"));
        FirmDatabase().createFirm(sharedFirmTemplate(), yeni);
        ConnectionParams p;
        p.databasePath = yeni;
        m_yeniAdi = m_name + QStringLiteral("-yeni");
        m_yeni = Connection::open(m_yeniAdi, p);
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        m_eskiAdi = m_name + QStringLiteral("-eski");
        m_eski = Connection::open(m_eskiAdi, p);
    }
    void TearDown() override
    {
        m_yeni = QSqlDatabase();
        m_eski = QSqlDatabase();
        Connection::close(m_yeniAdi);
        Connection::close(m_eskiAdi);
        FirmTest::TearDown();
    }

    // Runs `is` (a step's carry, a re-carry ...) as the transfer does and
    // returns the report. Throws what `is` threw, with the new year rolled
    // back.
    yearend::DevirRaporu calistir(const std::function<void(const yearend::DevirBaglami&)>& is,
                                  const QDate& tarih = QDate(2027, 1, 1))
    {
        yearend::DevirRaporu rapor;
        const yearend::DevirBaglami b = yearend::baglam(m_eski, m_yeni, tarih, tarih.year(), &m_ilerleme, &rapor);
        if (!fbsql::beginReadOnlySnapshot(m_eski))
            throw DatabaseError(QStringLiteral("snapshot"), m_eski.driver()->lastError());
        struct Bitir {
            QSqlDatabase db;
            ~Bitir() { db.rollback(); }
        } bitir{m_eski};
        Transaction tr(m_yeni);
        is(b);
        tr.commit();
        return rapor;
    }
    // A step carried and checked.
    yearend::DevirRaporu tasi(yearend::DevirAdimi& adim, const QDate& tarih = QDate(2027, 1, 1))
    {
        return calistir([&adim](const yearend::DevirBaglami& b) {
            b.progress().adimBasla(adim.ad());
            adim.tasi(b);
            adim.denetle(b);
        }, tarih);
    }

    // A step carried as a fresh transfer carries it: the set-up's copy of
    // the step's reference tables first, in the same transaction (so a
    // failing step leaves them out too).
    yearend::DevirRaporu kurulumlaTasi(yearend::DevirAdimi& adim, const QDate& tarih = QDate(2027, 1, 1))
    {
        return calistir([&adim](const yearend::DevirBaglami& b) {
            yearend::referanslariKopyala(b, adim.referansTablolari());
            b.progress().adimBasla(adim.ad());
            adim.tasi(b);
            adim.denetle(b);
        }, tarih);
    }

    // The new year, read and written in a test.
    QSqlQuery yeniRun(const QString& sql, const QVariantList& values = {}) const
    {
        return runQuery(m_yeni, sql, values);
    }
    std::vector<std::string> yeniRows(const QString& sql, const QVariantList& values = {}) const
    {
        return rowsOf(m_yeni, sql, values);
    }

    // The failing checks of a report as "check key: expected / found".
    static std::vector<std::string> hatalar(const yearend::DevirRaporu& r)
    {
        std::vector<std::string> out;
        for (const auto& k : r.hatalilar())
            out.push_back(QStringLiteral("%1 %2: %3 / %4").arg(k.kontrol, k.anahtar, k.beklenen, k.bulunan).toStdString());
        return out;
    }
    // The notes of a report as "key: text".
    static std::vector<std::string> notlar(const yearend::DevirRaporu& r)
    {
        std::vector<std::string> out;
        for (const auto& n : r.notlar)
            out.push_back((n.anahtar + QStringLiteral(": ") + n.metin).toStdString());
        return out;
    }

    QSqlDatabase m_yeni;  // the new year
    QSqlDatabase m_eski;  // the old year, on the run's own connection
    HataliIlerleme m_ilerleme; // its rows fail where a test says
    QString m_yeniAdi, m_eskiAdi;
};

} // namespace darvo::test
