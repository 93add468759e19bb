/*
 * Reads and replaces the opening balance of a cash, bank or personnel account. The account type
 * picks a pair of SQL texts, one for finding the opening rows and one for calling the procedure
 * that writes them. From the card, control passes through the right check and the user's
 * confirmation to the write, which runs in a transaction repeated on lock conflicts, and then to a
 * refresh of the record.
 */
#include "treasury/DevirYazici.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

namespace darvo::treasury {

namespace {

constexpr int kAttempts = 5;

struct Statements {
    // Used as the text after FROM, so it includes the WHERE clause and exactly one placeholder.
    const char* table; // the account's opening rows, its code bound
    const char* write; // the procedure that replaces them: no user writes the movements themselves
};

const Statements& statementsOf(HesapTuru tur)
{
    static const Statements kasa{"KASA_HAREKET WHERE KASAKODU = ? AND TIPI = 0",
                                 "EXECUTE PROCEDURE KASA_DEVIR_YAZ (?, ?, ?, ?)"};
    static const Statements banka{"BANKA_HAREKET WHERE BANKAKODU = ? AND ISLEMKODU = 0",
                                  "EXECUTE PROCEDURE BANKA_DEVIR_YAZ (?, ?, ?, ?, ?, ?)"};
    static const Statements personel{"PERSONEL_HAREKET WHERE PERSONELKODU = ? AND TIPI = 0",
                                     "EXECUTE PROCEDURE PERSONEL_DEVIR_YAZ (?, ?, ?, ?)"};
    switch (tur) {
    case HesapTuru::Kasa:
        return kasa;
    case HesapTuru::Banka:
        return banka;
    case HesapTuru::Personel:
        break;
    }
    return personel;
}

bool isContention(const DatabaseError& e)
{
    const EngineErrorKind kind = classifyEngineError(e);
    return kind == EngineErrorKind::Locked || kind == EngineErrorKind::ChangedOrDeleted;
}

} // namespace

// Runs `work` in a new transaction up to five times. Only contention is retried; other database
// errors, and the fifth conflict, reach the caller. Since `work` may run repeatedly, it must not
// change anything outside the transaction.
void DevirYazici::cakismadaTekrarla(const QSqlDatabase& db, const std::function<void()>& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tr(db);
            work();
            tr.commit();
            return;
        } catch (const DatabaseError& e) {
            if (attempt >= kAttempts || !isContention(e))
                throw;
        }
        // The base doubles from 25 to 200 ms and a random part up to the same size is added: 25 to
        // 50 ms after the first failure, 200 to 400 after the fourth. The randomness keeps
        // competing writers from retrying in step.
        const int base = 25 << (attempt - 1);
        QThread::msleep(ulong(base + int(QRandomGenerator::global()->bounded(base + 1))));
    }
}

int DevirYazici::satirSayisi(const QString& kod) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(statementsOf(m_tur).table)),
                           {kod});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<Devir> DevirYazici::oku(const QString& kod) const
{
    const bool banka = m_tur == HesapTuru::Banka;
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT COUNT(*), MIN(TARIHSAAT), SUM(BORC), SUM(ALACAK)%2 FROM %1")
                               .arg(QLatin1String(statementsOf(m_tur).table),
                                    banka ? QStringLiteral(", MAX(PARABIRIMI), MAX(PARAKUR)") : QString()),
                           {kod});
    // The aggregate returns a row even without opening rows, so the count decides whether a
    // balance exists. Several rows merge into one, with summed amounts and the earliest date.
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    Devir d;
    d.tarih = q.value(1).toDateTime().date();
    d.borc = Decimal::fromVariant(q.value(2));
    d.alacak = Decimal::fromVariant(q.value(3));
    if (banka) {
        d.paraBirimi = q.value(4).toInt();
        // A NULL rate leaves the default of Devir in place.
        if (!q.isNull(5))
            d.paraKur = Decimal::fromVariant(q.value(5));
    }
    return d;
}

void DevirYazici::yaz(const QString& kod, const Devir& devir) const
{
    const Statements& st = statementsOf(m_tur);
    const QDateTime when(devir.tarih, QTime(0, 0));
    cakismadaTekrarla(m_db, [&] {
        // Values bind by position: four for cash and personnel, six for a bank, matching the
        // placeholders in `write`.
        QVariantList values{kod, QVariant::fromValue(devir.borc), QVariant::fromValue(devir.alacak), when};
        if (m_tur == HesapTuru::Banka)
            values << devir.paraBirimi << QVariant::fromValue(devir.paraKur);
        runQuery(m_db, QString::fromLatin1(st.write), values);
    });
}

bool DevirYazici::karttanYaz(Dataset& kart, const QString& kodAlani, UserPort& port, const QString& hakKodu,
                             const Devir& devir) const
{
    if (!port.allowed(hakKodu, QLatin1Char('D')))
        return false;
    if (!port.ask(devirSorusu()))
        return false;
    yaz(kart.text(kodAlani), devir);
    // Reached only after yaz has committed, since its errors propagate past this line.
    kart.refreshRecord();
    return true;
}

} // namespace darvo::treasury
