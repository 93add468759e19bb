/*
 * Seeds a firm database and replaces the picker windows with scripted ones. Each fake picker
 * appends a line to `asked` and then answers from the fields at the end of the class, which it
 * reads at the moment of the call, so a test can change them between two steps. An empty or
 * invalid field plays the user cancelling. The insert helpers write rows directly and return the
 * stored key, or -1 when no row came back.
 */
#pragma once
// A firm for the collection and payment slip tests: accounts C1 ("Işık
// Ticaret", payment option 30 days) and C2, cash boxes K1 (lira) and KD
// (dollars) beside the template's cheque and note portfolios "0003" and "0005", the POS bank
// account V1 (45 days) and the dollar's rate on 10 March 2026; fake pickers
// that answer what the test sets and record what they were asked.

#include "AccountsFirm.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/EngineErrors.h"
#include "accounts/AccountSlipPicks.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

namespace darvo::test {

class AccountSlipFirm : public AccountsFirm {
protected:
    // The base set-up runs first, because the inserts need the database it prepares.
    void SetUp() override
    {
        AccountsFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        // The only rate seeded here is for 10 March 2026, which is also the default date of
        // slip(); a test on another date has to add its own.
        exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '32.4567')"),
             {QDate(2026, 3, 10)});
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        // PBIRIMI 1 ties KD to the USD row, KURNO 1, inserted above; K1 has 0, the lira.
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('KD', 'Döviz Kasası', 0, 1)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VADEOPSIYON) VALUES ('C1', 'Işık Ticaret', 30)"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', 'Öztürk Gıda')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, VISA, VISA_GUN) VALUES ('V1', 'Ziraat', 1, 45)"));
        // Warnings are collected in `warnings`, where a test can compare them.
        setWarningSink([this](const QString& t) { warnings << t; });

        // Type and currency are read from KASA at answer time, so a test sets only the code, which
        // must name an existing box: "KD" answers type 0 and currency 1.
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxPicker::Args& a) -> std::optional<CashBoxPicker::Result> {
            asked << QStringLiteral("kasa tip %1").arg(a.tip);
            if (cashBox.isEmpty())
                return std::nullopt;
            QSqlQuery q = run(QStringLiteral("SELECT TIPI, PBIRIMI FROM KASA WHERE KASAKODU = ?"), {cashBox});
            q.next();
            return CashBoxPicker::Result{cashBox, q.value(0).toInt(), q.value(1).toInt()};
        });
        Pickers::registerWindow<AccountPicker>([this](const NoPickerArgs&) -> std::optional<AccountChoice> {
            asked << QStringLiteral("cari");
            if (account.isEmpty())
                return std::nullopt;
            // Only C2 is answered with its title; any other code doubles as its own name, so "C1"
            // comes back named "C1".
            return AccountChoice{account, account == QStringLiteral("C2") ? QStringLiteral("Öztürk Gıda") : account};
        });
        Pickers::registerWindow<CardAccountPicker>(
            [this](const CardAccountPicker::Args& a) -> std::optional<CardAccountPicker::Result> {
                asked << (a.firma ? QStringLiteral("firma visa") : QStringLiteral("visa"));
                if (bank.isEmpty())
                    return std::nullopt;
                return CardAccountPicker::Result{bank, QStringLiteral("Ziraat / Merkez / 123")};
            });
        // The preset date and the day offset are only recorded; the answer is `due` whatever they
        // are, and an invalid date cancels.
        Pickers::registerWindow<DatePrompt>([this](const DatePrompt::Args& a) -> std::optional<QDate> {
            asked << QStringLiteral("vade %1 +%2").arg(a.presetDate).arg(a.dayOffset);
            if (!due.isValid())
                return std::nullopt;
            return due;
        });
        Pickers::registerWindow<ReceivedItemEntry>(
            [this](const ReceivedItemEntry::Args& a) -> std::optional<GirilenCekSenet> {
                asked << QStringLiteral("%1 %2 %3").arg(a.cek ? QStringLiteral("çek") : QStringLiteral("senet"),
                                                        a.cariKod, a.cariAdi);
                if (!enterItem)
                    return std::nullopt;
                GirilenCekSenet g;
                // A real row is inserted for the account asked about, so the portfolio number
                // handed back can be found in the database.
                g.portfoyNo = QString::number(newItem(a.cek, a.cariKod));
                g.aciklama = QStringLiteral("Garanti / İzmir");
                return g;
            });
        // Endorsing a cheque to C2 with the list filtered on C1 from box K1 records "ciro çek
        // C2/C1 K1 liste"; without a filter the second part is just "C2".
        Pickers::registerWindow<PortfolioItemPicker>(
            [this](const PortfolioItemPicker::Args& a) -> std::optional<QList<SecilenEvrak>> {
                // The payee, then "/" and the list's account filter when one is preset.
                asked << QStringLiteral("ciro %1 %2 %3 %4")
                             .arg(a.uye == PortfolioItemPicker::Uye::CeklerCirolama ? QStringLiteral("çek")
                                                                                     : QStringLiteral("senet"),
                                  a.yeniFisKodu + (a.cariKod.isEmpty() ? QString() : QLatin1Char('/') + a.cariKod),
                                  a.kasaKodu, a.firmaEvrakiHemen ? QStringLiteral("firma") : QStringLiteral("liste"));
                if (marked.isEmpty())
                    return std::nullopt;
                return marked;
            });
    }
    // The fake pickers and the warning sink capture `this`, so they must be removed before the
    // fixture is destroyed. The two rights checks are emptied as well, so one set by a test does
    // not reach the next.
    void TearDown() override
    {
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<AccountPicker>({});
        Pickers::registerWindow<CardAccountPicker>({});
        Pickers::registerWindow<DatePrompt>({});
        Pickers::registerWindow<ReceivedItemEntry>({});
        Pickers::registerWindow<PortfolioItemPicker>({});
        setWarningSink({});
        setRightsCheck({});
        setSilentRightsCheck({});
        AccountsFirm::TearDown();
    }

    // A received cheque or note as its entry dialog writes it; its
    // portfolio number.
    qint64 newItem(bool cheque, const QString& drawer) const
    {
        // The row goes in with number 0 and RETURNING reads back the number actually stored, so
        // callers need not know how it is assigned.
        QSqlQuery q = run(cheque ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, ALINANKISI) "
                                                  "VALUES (0, 'A-1', ?) RETURNING PORTFOYNO")
                                 : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, ALINANKISI) "
                                                  "VALUES (0, ?) RETURNING PORTFOYNO"),
                          {drawer});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A slip as another workstation saved it; its key.
    qint64 slip(int kind, const QString& series, qint64 number, const QDate& date = QDate(2026, 3, 10)) const
    {
        // The slip is always on account C1, dated at midnight of `date`.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG, "
                                         "ACIKLAMA) VALUES (?, 'C1', ?, ?, ?, 'NOT') RETURNING INDEXNO"),
                          {kind, QDateTime(date, QTime(0, 0)), series, number});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Adds a line to the slip whose key slip() returned, due 1 April 2026. Currency 0 and rate 1
    // are fixed, so passing "KD" changes the box but not the line's currency. The amount is bound
    // as text and so never passes through a double.
    qint64 line(qint64 slipKey, int kind, const char* amount, const QString& box = QStringLiteral("K1")) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, VADE, TUTARI, "
                                         "KASAKODU, PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, 0, 1) "
                                         "RETURNING INDEXNO"),
                          {slipKey, kind, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QString::fromLatin1(amount), box});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // What the fake pickers answer.
    QString cashBox = QStringLiteral("K1");
    QString account = QStringLiteral("C2");
    QString bank = QStringLiteral("V1");
    // 31 days after 10 March, while C1's 30-day option would give 9 April, so the picker's answer
    // can be told from a computed due date.
    QDate due = QDate(2026, 4, 10);
    bool enterItem = true;
    // Empty by default, so the portfolio picker cancels until a test fills it, unlike the other
    // pickers, whose defaults give an answer.
    QList<SecilenEvrak> marked;

    // `asked` keeps the calls in the order they came, so a test can check the sequence of windows
    // as well as their arguments.
    QStringList asked, warnings;
};

} // namespace darvo::test
