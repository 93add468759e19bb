// The rules of the card's movement, list and opening-balance pages on a
// real firm database: which rows each filter lets through and that the sums
// are those of the rows shown, the document each movement opens, the
// opening rows per currency and centre in one transaction, the special
// prices and group discounts, the taxpayer query behind its interface, and
// the account list's filters and totals.

#include "AccountsFirm.h"
#include "support/ReportText.h"

#include "accounts/CariAltListeler.h"
#include "accounts/CariBakiye.h"
#include "accounts/CariDevir.h"
#include "accounts/CariDokumleri.h"
#include "report/PrintKinds.h"
#include "db/Formats.h"
#include "accounts/CariHareketleri.h"
#include "accounts/CariListesi.h"
#include "accounts/MukellefSorgulama.h"
#include "core/UserPort.h"
#include "db/Dataset.h"
#include "db/fbsql/FbApi.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

#include <functional>
#include <stdexcept>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

// Answers for the user without a dialog: permissions and questions are granted, a prompt gives no
// value. Warnings are kept in kayit as "title: text", the form in which the tests compare them, so
// a test can also prove that no message was shown.
class KayitliPort : public UserPort {
public:
    QStringList kayit;
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override { kayit << title + QStringLiteral(": ") + text; }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

// One hand-made movement of CARI_HAREKET.
struct Hareket {
    // The document number doubles as the row's name in the expectations, so it must stay unique
    // among the hand-made rows.
    const char* no;
    const char* tarih;
    int islemKodu;
    // 0 is an opening, 1 an incoming and 2 an outgoing movement, as the Devir, Giriş and Çıkış
    // cases of the filter test show.
    int tipi;
    int iade;
    // Centre and officialness are QVariant because an empty value is a case of its own: an empty
    // RESMI is listed with the official rows, an empty centre under no chosen centre.
    QVariant merkez;
    QVariant resmi;
    const char* borc;
    const char* alacak;
};

// These rows are both what SetUp writes and what the tests add up as their expectation. Several
// tests also carry balances worked out by hand from them, so a changed amount or date has to be
// followed there.
const QList<Hareket>& hareketler()
{
    // Listed in date order, which is the order the page shows. G1 at 23:59 on 31 May and H1 at
    // midnight on 1 June stand on either side of a day's end, to show where a period closes.
    static const QList<Hareket> h = {
        {"D1", "2026-01-01T00:00:00", 0, 0, 0, QVariant(), QVariant(), "100", "0"},
        {"F1", "2026-02-10T10:00:00", 1, 2, 0, 1, 0, "250.50", "0"},
        {"F2", "2026-02-11T10:00:00", 2, 1, 1, 2, 1, "0", "40"},
        {"T1", "2026-03-01T09:00:00", 4, 1, 0, 1, QVariant(), "0", "75.25"},
        {"S1", "2026-03-05T09:00:00", 11, 2, 0, QVariant(), 1, "30", "0"},
        {"K1", "2026-04-01T09:00:00", 12, 1, 0, 2, 0, "0", "10"},
        {"C1.3", "2026-04-02T09:00:00", 25, 2, 0, 1, 1, "5", "0"},
        {"G1", "2026-05-31T23:59:00", 14, 1, 1, QVariant(), 0, "0", "12"},
        {"H1", "2026-06-01T00:00:00", 24, 2, 0, 1, 1, "7", "0"},
    };
    return h;
}

class Movements : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("C1"), QStringLiteral("Hareketli"));
        addAccount(QStringLiteral("C2"), QStringLiteral("Başka"));
        // The movements are written straight into the table, not through documents, and all carry
        // ISLEMNO 7. Dates are parsed from ISO text and amounts bound as text, so no binary
        // fraction enters a sum.
        for (const Hareket& h : hareketler())
            exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, IADE, "
                                "S_MERKEZI, RESMI, BORC, ALACAK, ISLEMNO) VALUES ('C1', ?, ?, ?, ?, ?, ?, ?, ?, ?, 7)"),
                 {QString::fromLatin1(h.no), QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate),
                  h.islemKodu, h.tipi, h.iade, h.merkez, h.resmi, QString::fromLatin1(h.borc),
                  QString::fromLatin1(h.alacak)});
        // Another account's row never shows on C1's page.
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                            "VALUES ('C2', 'X1', '2026-02-10', 1, 2, 999, 0)"));
    }
};

// A filter, the change it makes to the default criteria, and the document numbers it should let
// through. The order of beklenen counts: it is compared as a list with the rows as they are read.
struct FiltreDurumu {
    const char* ad;
    std::function<void(CariHareketKriteri&)> ayarla;
    QStringList beklenen;
};

TEST_F(Movements, FilterLetsThroughTheExpectedRowsAndTotalsAreTheirSums)
{
    using K = CariHareketKriteri;
    const QStringList hepsi{"D1", "F1", "F2", "T1", "S1", "K1", "C1.3", "G1", "H1"};
    // RESMI shows the rule for empties: F1, K1 and G1 hold 0 and are the only unofficial rows,
    // while D1 and T1 are empty and go with the official ones. Ticking both boxes restricts
    // nothing, as does clearing all kind boxes.
    const QList<FiltreDurumu> durumlar = {
        {"defaults", [](K&) {}, hepsi},
        {"every kind box cleared means no kind condition", [](K& k) { k.turler.fill(false); }, hepsi},
        {"only Çek / Senet", [](K& k) { k.turler.fill(false); k.turler[K::CekSenet] = true; }, {"C1.3"}},
        {"Fatura and Devir kinds",
         [](K& k) { k.turler.fill(false); k.turler[K::Fatura] = k.turler[K::DevirTuru] = true; }, {"D1", "F1", "F2"}},
        {"Cari Fişi, Stok Fişi, Kasa, Gider, Servis",
         [](K& k) {
             k.turler.fill(false);
             k.turler[K::CariFisi] = k.turler[K::StokFisi] = k.turler[K::KasaFisi] = true;
             k.turler[K::GenelGider] = k.turler[K::ServisHizmet] = true;
         },
         {"T1", "S1", "K1", "G1", "H1"}},
        {"GR only: unofficial", [](K& k) { k.gr = true; }, {"F1", "K1", "G1"}},
        {"R only: official or empty", [](K& k) { k.r = true; }, {"D1", "F2", "T1", "S1", "C1.3", "H1"}},
        {"GR and R together list all", [](K& k) { k.gr = k.r = true; }, hepsi},
        {"İade", [](K& k) { k.iade = K::Iade::Iade; }, {"F2", "G1"}},
        {"Normal", [](K& k) { k.iade = K::Iade::Normal; }, {"D1", "F1", "T1", "S1", "K1", "C1.3", "H1"}},
        {"centre 1", [](K& k) { k.sMerkezi = 1; }, {"F1", "T1", "C1.3", "H1"}},
        {"Giriş only", [](K& k) { k.devir = k.cikis = false; }, {"F2", "T1", "K1", "G1"}},
        {"Devir and Çıkış", [](K& k) { k.giris = false; }, {"D1", "F1", "S1", "C1.3", "H1"}},
        {"dates take the whole last day",
         [](K& k) {
             // The last day counts in full: G1 at 23:59 on 31 May is listed, H1 one minute later
             // is not. A comparison with midnight of 31 May would lose G1.
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 3, 1);
             k.bitis = QDate(2026, 5, 31);
         },
         {"T1", "S1", "K1", "C1.3", "G1"}},
        {"dates, centre and R together",
         [](K& k) {
             // Centre 1 leaves F1, T1, C1.3 and H1; the official filter then drops F1 with its
             // RESMI 0 and keeps T1, whose RESMI is empty.
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 2, 1);
             k.bitis = QDate(2026, 12, 31);
             k.sMerkezi = 1;
             k.r = true;
         },
         {"T1", "C1.3", "H1"}},
    };
    for (const FiltreDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
        d.ayarla(k);
        Dataset ds(m_db);
        CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
        QStringList gorulen;
        for (ds.first(); !ds.eof(); ds.next())
            gorulen << ds.value(QStringLiteral("DOSYANO")).toString();
        EXPECT_EQ(gorulen, d.beklenen);

        // The expected sums are added up from the hand-made rows by document number, not from what
        // the dataset read, so an error shared by list and totals would still show.
        Decimal borc, alacak;
        for (const Hareket& h : hareketler())
            if (d.beklenen.contains(QString::fromLatin1(h.no))) {
                borc += *Decimal::parse(h.borc);
                alacak += *Decimal::parse(h.alacak);
            }
        // The totals come from a query of their own under the same criteria; count, debit and
        // credit must describe just the rows the list showed.
        const CariHareketToplami t = CariHareketleri::toplam(m_db, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
        EXPECT_EQ(t.sayi, d.beklenen.size());
        EXPECT_EQ(t.borc, borc);
        EXPECT_EQ(t.alacak, alacak);
    }

    // The "İade" column reads "Evet" for a return and "Hayır" for any other row.
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"),
                        CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true));
    QStringList iadeler;
    for (ds.first(); !ds.eof(); ds.next())
        iadeler << ds.text(QStringLiteral("DOSYANO")) + QLatin1Char('=') + ds.text(QStringLiteral("IADE_ADI"));
    EXPECT_EQ(iadeler, (QStringList{"D1=Hayır", "F1=Hayır", "F2=Evet", "T1=Hayır", "S1=Hayır", "K1=Hayır",
                                    "C1.3=Hayır", "G1=Evet", "H1=Hayır"}));
}

TEST_F(Movements, EveryKindBoxTickedListsOnlyTheBoxesCodes)
{
    // A code no box names (a later document kind) and a row without a code.
    exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                        "VALUES ('C1', 'Y27', '2026-04-10', 27, 2, 3, 0)"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK) "
                        "VALUES ('C1', 'YBOS', '2026-04-11', NULL, 2, 4, 0)"));
    // kutular is the state given to all kind boxes at once, sayi and borc what is then listed. Two
    // more rows than the fixture's nine exist here, with code 27 and with no code.
    struct Vaka {
        const char* ad;
        bool kutular;
        int sayi;
        const char* borc;
    };
    // 100 + 250.50 + 30 + 5 + 7 debit on the boxes' codes.
    for (const Vaka& v : {Vaka{"every box ticked", true, 9, "392.50"}, Vaka{"no box ticked", false, 11, "399.50"}}) {
        SCOPED_TRACE(v.ad);
        CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
        // All boxes ticked is a condition on the codes they name and gives 9 rows; none ticked is
        // no condition and gives 11, with a debit of 392.50 + 3 + 4 = 399.50.
        k.turler.fill(v.kutular);
        // Repeated with a date limit that still holds all the rows, so the same numbers must come
        // out whether or not the period takes part in the condition.
        for (const bool tarihli : {false, true}) {
            k.tarihSiniri = tarihli;
            k.baslangic = QDate(2026, 1, 1);
            Dataset ds(m_db);
            CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
            QStringList gorulen;
            for (ds.first(); !ds.eof(); ds.next())
                gorulen << ds.value(QStringLiteral("DOSYANO")).toString();
            EXPECT_EQ(gorulen.size(), v.sayi) << gorulen.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(gorulen.contains(QStringLiteral("Y27")), !v.kutular);
            EXPECT_EQ(gorulen.contains(QStringLiteral("YBOS")), !v.kutular);
            const CariHareketToplami t =
                CariHareketleri::toplam(m_db, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
            EXPECT_EQ(t.sayi, v.sayi);
            EXPECT_EQ(t.borc, *Decimal::parse(v.borc));
        }
    }
}

TEST_F(Movements, RunningBalanceOfAPeriodStartsFromTheBalanceBeforeIt)
{
    CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    k.tarihSiniri = true;
    k.baslangic = QDate(2026, 3, 1);
    k.bitis = QDate(2026, 3, 31);
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
    // March holds only T1 and S1; the expected balances below rest on these two in date order.
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    // 100 + 250.50 - 40 before March, then -75.25.
    EXPECT_EQ(Decimal::fromVariant(ds.value(QStringLiteral("DURUM_BAKIYE"))), *Decimal::parse("235.25"));
    ds.next();
    // S1 adds its debit of 30 to the 235.25 of the row before.
    EXPECT_EQ(Decimal::fromVariant(ds.value(QStringLiteral("DURUM_BAKIYE"))), *Decimal::parse("265.25"));
}

TEST_F(Movements, DetailedTabAppliesPaymentFormAndMovementFilterTogether)
{
    // Writes one detail row, all on the same day and in currency 0. An empty tur stands for goods,
    // which is why it is passed as a QVariant.
    auto satir = [&](const char* no, int tipi, QVariant tur, const char* borc, QVariant resmi) {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, "
                            "ISLEMTURU, BORC, ALACAK, PARABIRIMI, RESMI) VALUES ('C1', ?, '2026-03-01', 4, ?, ?, ?, 0, 0, ?)"),
             {QString::fromLatin1(no), tipi, tur, QString::fromLatin1(borc), resmi});
    };
    satir("A", 1, 0, "10", 0);            // cash
    satir("B", 1, 1, "20", 1);            // cheque, official
    satir("C", 2, QVariant(), "30", 1);   // goods (empty form)
    satir("D", 2, 0, "40", 1);            // cash, exit
    CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    // Payment form and movement filter must both hold. A falls out as an incoming and unofficial
    // row, B as a cheque; C passes as goods and D as cash, both outgoing and official, so 30 + 40
    // = 70 remains.
    k.odemeler.fill(false);
    k.odemeler[CariHareketKriteri::Nakit] = true;
    k.odemeler[CariHareketKriteri::Stok] = true;
    k.giris = false; // movement filter: exits and openings only
    k.r = true;      // official only
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Ayrinti, QStringLiteral("C1"), k);
    QStringList gorulen;
    for (ds.first(); !ds.eof(); ds.next())
        gorulen << ds.value(QStringLiteral("DOSYANO")).toString();
    EXPECT_EQ(gorulen, (QStringList{"C", "D"}));
    const auto t = CariHareketleri::toplam(m_db, CariHareketSekmesi::Ayrinti, QStringLiteral("C1"), k);
    EXPECT_EQ(t.borc, Decimal(70));
    const auto pb = CariHareketleri::paraBirimiToplamlari(m_db, QStringLiteral("C1"), k);
    ASSERT_EQ(pb.size(), 1);
    EXPECT_EQ(pb[0].borc, Decimal(70));
    // The average rate is the firm-side amount divided by the amount in the currency. In currency
    // 0 the two are equal, so it must be 1.
    EXPECT_EQ(pb[0].ortKur, Decimal(1));
    // The goods row shows "Stok" as its payment form.
    ds.first();
    EXPECT_EQ(ds.value(QStringLiteral("ISLEMTURU_ADI")).toString(), QStringLiteral("Stok"));
}

// Without a filter the page's totals are what the postings keep (the card's
// sums and count, the per-currency totals); through every change a posting
// makes, and after the repairs rebuild them, they are the stored rows' sums.
TEST_F(Movements, UnfilteredTotalsAreTheStoredRowsSumsThroughEveryChange)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    // Posts one detail row with its amounts in the currency and its rate. TIPI 0 goes with code 0,
    // an opening; other rows are written as invoices with code 1.
    auto detay = [&](const char* no, int tipi, int pb, const char* kur, const char* kborc, const char* kalacak,
                     QVariant merkez) {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, "
                            "PARABIRIMI, PARAKUR, KBORC, KALACAK, S_MERKEZI) VALUES ('C1', ?, '2026-03-01', ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(no), tipi == 0 ? 0 : 1, tipi, pb, QString::fromLatin1(kur),
              QString::fromLatin1(kborc), QString::fromLatin1(kalacak), merkez});
    };
    detay("L1", 2, 0, "1", "100", "0", QVariant());
    // Ten units at 30.5 against U2's four at 31.25: two rates in one currency, so the average rate
    // must be weighted by the amounts and cannot be taken from a single row.
    detay("U1", 2, 1, "30.5", "10", "0", 1);
    detay("U2", 1, 1, "31.25", "0", "4", 2);

    const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    // Reads count, debit and credit from the stored rows themselves, the side that the kept totals
    // are measured against. An aggregate without GROUP BY returns a row even for an account with
    // no movements.
    auto satirlardan = [&](const QString& sql, const QString& kod) {
        QSqlQuery q = run(sql, {kod});
        CariHareketToplami t;
        if (q.next()) {
            t.sayi = q.value(0).toInt();
            t.borc = Decimal::fromVariant(q.value(1));
            t.alacak = Decimal::fromVariant(q.value(2));
        }
        return t;
    };
    // Compares the page's totals with the rows' sums on all three tabs and per currency. Both
    // accounts are checked at each step, because a row that changes its account must leave one
    // total and enter the other.
    auto kontrol = [&](const char* adim) {
        SCOPED_TRACE(adim);
        const std::pair<CariHareketSekmesi, const char*> sekmeler[] = {
            {CariHareketSekmesi::Genel, "CARI_HAREKET"},
            {CariHareketSekmesi::Ayrinti, "CARI_HAREKET_AYRINTI"},
            {CariHareketSekmesi::Kurlu, "CARI_HAREKET_KURLU"}};
        for (const QString& kod : {QStringLiteral("C1"), QStringLiteral("C2")}) {
            for (const auto& [sekme, tablo] : sekmeler) {
                SCOPED_TRACE(std::string(tablo) + " " + kod.toStdString());
                const CariHareketToplami beklenen = satirlardan(
                    QStringLiteral("SELECT COUNT(*), SUM(BORC), SUM(ALACAK) FROM %1 WHERE CARIKOD = ?")
                        .arg(QLatin1String(tablo)), kod);
                const CariHareketToplami t = CariHareketleri::toplam(m_db, sekme, kod, k);
                EXPECT_EQ(t.sayi, beklenen.sayi);
                EXPECT_EQ(t.borc, beklenen.borc);
                EXPECT_EQ(t.alacak, beklenen.alacak);
            }
            QStringList beklenen, gorulen;
            // Columns 3 and 4 are the firm-side and the currency turnover, debit and credit added
            // together. Their quotient is the average rate: the weight of a row is its amount,
            // whichever side it stands on.
            QSqlQuery q = run(QStringLiteral("SELECT PARABIRIMI, SUM(KBORC), SUM(KALACAK), SUM(BORC) + SUM(ALACAK), "
                                             "SUM(KBORC) + SUM(KALACAK) FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = ? "
                                             "GROUP BY PARABIRIMI ORDER BY PARABIRIMI"), {kod});
            while (q.next()) {
                // A currency whose turnover is zero has no average rate. The expected text is then
                // left blank, matching the empty ortKur of the totals, and the division is not
                // tried.
                const Decimal dv = Decimal::fromVariant(q.value(4));
                beklenen << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(),
                                                              Decimal::fromVariant(q.value(1)).format(2),
                                                              Decimal::fromVariant(q.value(2)).format(2),
                                                              dv.isZero() ? QString()
                                                                          : Decimal::fromVariant(q.value(3)).divide(dv, 8).format(8));
            }
            // Both sides are formatted to the same decimals, two for amounts and eight for the
            // rate, and compared as lists, so a currency too many or missing fails as well.
            for (const ParaBirimiToplami& p : CariHareketleri::paraBirimiToplamlari(m_db, kod, k))
                gorulen << QStringLiteral("%1 %2 %3 %4").arg(QString::number(p.paraBirimi), p.borc.format(2),
                                                             p.alacak.format(2), p.ortKur ? p.ortKur->format(8) : QString());
            EXPECT_EQ(gorulen, beklenen) << kod.toStdString();
        }
    };
    kontrol("as posted");
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BORC = BORC + 1 WHERE DOSYANO = 'F1'"));
    kontrol("an amount changed");
    // Moving a movement has to take it out of C1's count and sums and add it to C2's; a change
    // that handled only the new account would fail on C1.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET CARIKOD = 'C2' WHERE DOSYANO = 'S1'"));
    kontrol("a movement moved to another account");
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE DOSYANO = 'K1'"));
    kontrol("a movement removed");
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET KBORC = 12, BORC = NULL WHERE DOSYANO = 'U1'"));
    kontrol("a detail amount changed");
    // Only the centre changes here. The account's totals over all centres must stay the same, even
    // if the amounts are kept per centre.
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET S_MERKEZI = 2 WHERE DOSYANO = 'U1'"));
    kontrol("a detail row moved to another centre");
    // An opening written into the detail table brings a row in the general table with it, so the
    // totals of both tabs have to move.
    detay("D9", 0, 0, "1", "50", "0", QVariant());
    kontrol("an opening row with its general movement");
    // U2 goes to C2 and U1 is deleted, which leaves C1 without a row in currency 1. The currency
    // must then vanish from C1's list, not stay there with zero amounts, and appear in C2's.
    exec(QStringLiteral("UPDATE CARI_HAREKET_AYRINTI SET CARIKOD = 'C2' WHERE DOSYANO = 'U2'"));
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI WHERE DOSYANO = 'U1'"));
    kontrol("a currency's last rows gone from the account");
    // Writes wrong totals straight onto the card. They must not stick: the check that follows
    // still expects the rows' sums and count.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET HAREKET_SAYISI = 99, TOPLAMBORC = 1 WHERE CARIKOD = 'C1'"));
    kontrol("a card written from outside keeps the database's totals");

    // The repairs rebuild the kept count with the sums, for one account and for all.
    exec(QStringLiteral("EXECUTE PROCEDURE CARI_TOPLAM_YAZ ('C1', 0, 0, 99)"));
    exec(QStringLiteral("EXECUTE PROCEDURE CARI_TOPLAM_YAZ ('C2', 0, 0, 0)"));
    cariBakiye(m_db, QStringLiteral("C1"));
    // Repairing C1 must not reach C2, whose count still is the 0 written above. Only the second
    // call, without a code, covers all accounts.
    EXPECT_EQ(one(QStringLiteral("SELECT HAREKET_SAYISI FROM CARI_BASLIK WHERE CARIKOD = 'C2'")), "0");
    cariBakiye(m_db, QString());
    // The per-currency totals are emptied altogether, so the repair has to create them from the
    // detail rows and cannot just correct what it finds.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI_TOPLAM"));
    cariBakiyeAyrinti(m_db, QString());
    kontrol("rebuilt by the repairs");
}

// One row of a tab and the document it should open. An empty beklenen means that the row opens
// nothing.
struct HedefDurumu {
    CariHareketSekmesi sekme;
    int islemKodu;
    int tipi;
    const char* dosyaNo;
    qint64 islemNo;
    std::optional<BelgeHedefi> beklenen;
};

TEST_F(Movements, EachCodeOpensItsDocumentWithItsParameter)
{
    using S = CariHareketSekmesi;
    auto h = [](const char* f, const char* ad, const QString& a) {
        return std::optional<BelgeHedefi>(BelgeHedefi{QString::fromLatin1(f), QString::fromUtf8(ad), a});
    };
    // The direction alone is not enough to choose a slip: code 3 with TIPI 2 opens the Tediye
    // slip, but code 5 opens it with TIPI 1. Invoices on the general tab are opened by their
    // ISLEMNO, the slips by their document number.
    const QList<HedefDurumu> durumlar = {
        {S::Genel, 1, 2, "F1", 900, h("TF_Fatura_Satis", "Satış Faturası", "900")},
        {S::Genel, 2, 1, "F2", 901, h("TF_Fatura_Alis", "Alış Faturası", "901")},
        {S::Genel, 3, 2, "T3", 0, h("TF_Cari_Cikis_Fisi", "Tediye Fişi", "T3")},
        {S::Genel, 4, 1, "T4", 0, h("TF_Cari_Giris_Fis", "Tahsilat Fişi", "T4")},
        {S::Genel, 5, 1, "V1", 0, h("TF_Cari_Cikis_Fisi", "Tediye Fişi", "V1")},
        {S::Genel, 5, 2, "V2", 0, h("TF_Cari_Giris_Fis", "Tahsilat Fişi", "V2")},
        {S::Kurlu, 6, 1, "B1", 0, h("TF_Banka_Giris_Fisi", "Banka Giriş Fişi", "B1")},
        {S::Kurlu, 6, 2, "B2", 0, h("TF_Banka_Cikis_Fisi", "Banka Çıkış Fişi", "B2")},
        {S::Genel, 10, 1, "SG", 0, h("TF_Stok_Giris_Fisleri", "Stok Giriş Fişi", "SG")},
        {S::Genel, 11, 2, "SC", 0, h("TF_Stok_Cikis_Fisleri", "Stok Çıkış Fişi", "SC")},
        {S::Genel, 12, 1, "KG", 0, h("TF_Kasa_Giris_Fisi", "Kasa Giriş Fişi", "KG")},
        {S::Genel, 13, 2, "KC", 0, h("TF_Kasa_Cikis_Fisi", "Kasa Çıkış Fişi", "KC")},
        {S::Genel, 14, 1, "GG", 0, h("TF_Genel_Gider", "Genel Gider Fişi", "GG")},
        // The cheque and note slip opens by the line its ISLEMNO names
        // (tests/portfolio): a row whose line does not exist opens nothing.
        {S::Genel, 15, 1, "12", 0, std::nullopt},
        {S::Ayrinti, 25, 1, "12", 4242, std::nullopt},
        {S::Genel, 24, 2, "SH", 0, h("TF_SHG_Fisi", "Servis Hizmet Gelir Fişi", "SH")},
        {S::Genel, 0, 0, "D", 0, std::nullopt},
        {S::Genel, 7, 1, "X", 0, std::nullopt},
        {S::Genel, 17, 1, "X", 0, std::nullopt},
        {S::Genel, 23, 1, "X", 0, std::nullopt},
        {S::Genel, 6, 0, "X", 0, std::nullopt},
    };
    for (const HedefDurumu& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.islemKodu) + " " + d.dosyaNo);
        EXPECT_EQ(CariHareketleri::belgeHedefi(m_db, d.sekme, d.islemKodu, d.tipi, QString::fromLatin1(d.dosyaNo),
                                               d.islemNo),
                  d.beklenen);
    }
    // Tabs 1 and 2 name the invoice's line; a line that does not exist opens nothing.
    EXPECT_FALSE(CariHareketleri::belgeHedefi(m_db, S::Ayrinti, 1, 2, QStringLiteral("F"), 123456).has_value());
}

TEST_F(Movements, InvoiceLineOfTheDetailedTabsLeadsToItsInvoice)
{
    // A posted sales invoice: its detail row names the line, tab 0 the invoice.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('ST', 'Kalem')"));
    // The invoice's key is read back with RETURNING, since it is this key, and not the document
    // number A1, that the movement rows must lead to.
    QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI) "
                                     "VALUES (2, 'A', 1, 'C2', '2026-03-10', '2026-04-09') RETURNING INDEXNO"));
    ASSERT_TRUE(q.next());
    const qint64 fatura = q.value(0).toLongLong();
    // Writing the invoice's line is all the test does to post it; the account's movement rows are
    // expected to exist after this statement.
    exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                        "VALUES (?, 'ST', 0, 2, 10, 0, 0)"),
         {fatura});
    // On the detail tabs ISLEMNO is the key of the invoice's line. It has to be looked up to reach
    // the invoice, unlike on the general tab, where ISLEMNO is the invoice itself.
    const QVariant satir = scalar(QStringLiteral("SELECT ISLEMNO FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'C2' "
                                                 "AND ISLEMKODU = 1"));
    ASSERT_FALSE(satir.isNull()) << "the invoice posted no detail row";
    // The same line key must lead to the same invoice from both detailed tabs.
    for (const CariHareketSekmesi s : {CariHareketSekmesi::Ayrinti, CariHareketSekmesi::Kurlu})
        EXPECT_EQ(CariHareketleri::belgeHedefi(m_db, s, 1, 2, QStringLiteral("A1"), satir)->anahtar,
                  QString::number(fatura));
    // The fixture has an invoice row of its own for C2 (X1): this invoice's row is the one of its day.
    const QVariant genel = scalar(QStringLiteral("SELECT ISLEMNO FROM CARI_HAREKET WHERE CARIKOD = 'C2' AND ISLEMKODU = 1 "
                                                 "AND TARIHSAAT = '2026-03-10'"));
    const auto hedef = CariHareketleri::belgeHedefi(m_db, CariHareketSekmesi::Genel, 1, 2, QStringLiteral("A1"), genel);
    ASSERT_TRUE(hedef.has_value());
    EXPECT_EQ(hedef->anahtar, QString::number(fatura));
}

TEST_F(Movements, AKindAnAreaRegistersOpensFromTheCardsRows)
{
    // A kind of the test's own on a code no area posts, outgoing rows only:
    // a row of tab 0 opens the slip, a row of the detail tabs its line.
    const QString sinif = QStringLiteral("TF_Deneme_Fisi");
    // The register of kinds outlives the test. The destructor takes the test's kind out again even
    // when an ASSERT returns early, so that later tests don't find it.
    struct Kaldir {
        QString sinif;
        ~Kaldir() { BelgeTurleri::kaldir(sinif); }
    } kaldir{sinif};
    // The kind is registered for one table, code 90 and TIPI 2. The function turns a row into the
    // key to open: satirda tells that the row comes from a detail tab, where the line number is
    // needed as well.
    BelgeTurleri::ekle({sinif, QStringLiteral("Deneme Fişi"), {{QStringLiteral("CARI_HAREKET"), 90, 2}},
                        [](const QSqlDatabase&, const HareketSatiri& s) -> std::optional<QString> {
                            return s.satirda ? s.belgeNo + QStringLiteral("/") + s.islemNo.toString() : s.belgeNo;
                        }});
    using S = CariHareketSekmesi;
    // The document number arrives with blanks around it and the key comes out as D7, so it is
    // trimmed before the kind's own function sees it.
    EXPECT_EQ(CariHareketleri::belgeHedefi(m_db, S::Genel, 90, 2, QStringLiteral(" D7 "), 5),
              (BelgeHedefi{sinif, QStringLiteral("Deneme Fişi"), QStringLiteral("D7")}));
    const auto satir = CariHareketleri::belgeHedefi(m_db, S::Ayrinti, 90, 2, QStringLiteral("D7"), 5);
    ASSERT_TRUE(satir.has_value());
    EXPECT_EQ(satir->anahtar, QStringLiteral("D7/5"));
    EXPECT_FALSE(CariHareketleri::belgeHedefi(m_db, S::Genel, 90, 1, QStringLiteral("D7"), 5).has_value())
        << "the other direction is no row of the kind";
    // A row without a direction is not taken for an outgoing one: an empty TIPI must match no more
    // than the wrong TIPI above.
    EXPECT_FALSE(CariHareketleri::belgeHedefi(m_db, S::Genel, 90, QVariant(), QStringLiteral("D7"), 5).has_value());
}

// ---- opening balance ----

class OpeningBalance : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("D1"), QStringLiteral("Devirli"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    }
    void TearDown() override
    {
        // The matching hooks are static and a test's lambdas capture its local variables by
        // reference. They must be removed here, or a later change of an opening would call into a
        // list that is gone.
        CariDevir::setEslestirme({});
        AccountsFirm::TearDown();
    }
    // Writes an opening directly, not through CariDevir, and marks it 'eski'. The text shows
    // afterwards whether a row was left alone or rewritten. A foreign currency gets rate 30.
    void acilis(int pb, QVariant merkez, const char* borc) const
    {
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, "
                            "PARAKUR, KBORC, KALACAK, S_MERKEZI, ACIKLAMA) VALUES ('D1', '2026-01-01', 0, 0, ?, ?, ?, 0, ?, 'eski')"),
             {pb, pb == 0 ? "1" : "30", QString::fromLatin1(borc), merkez});
    }
    // One text per opening in a fixed order, so a whole state can be compared at once. BORC stands
    // beside KBORC to show the firm-side amount as well, and an empty centre reads <null>.
    std::vector<std::string> acilislar() const
    {
        return rows(QStringLiteral("SELECT PARABIRIMI, S_MERKEZI, KBORC, KALACAK, BORC, ACIKLAMA "
                                   "FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = 'D1' AND TIPI = 0 "
                                   "ORDER BY PARABIRIMI, S_MERKEZI, INDEXNO"));
    }
    // The opening as the page would hand it over. An empty merkez stays empty in sMerkezi and
    // means an opening without a centre, not centre 0.
    CariDevirBilgisi bilgi(int pb, std::optional<int> merkez, const char* borc) const
    {
        CariDevirBilgisi b;
        b.cariKod = QStringLiteral("D1");
        b.tarih = b.vade = QDate(2026, 1, 1);
        b.paraBirimi = pb;
        b.paraKur = pb == 0 ? Decimal(1) : Decimal(30);
        b.borc = *Decimal::parse(borc);
        b.aciklama = QStringLiteral("Devir Hareketi");
        b.sMerkezi = merkez;
        return b;
    }
};

// Runs through the number of openings that match the given currency and centre: none, one, two.
// The steps build on each other, so their order matters for the expected rows.
TEST_F(OpeningBalance, OneRowIsUpdatedNoneInsertedTwoReplacedOthersUntouched)
{
    // None: a row is inserted, and the card's totals follow.
    CariDevir::degistir(m_db, bilgi(0, 1, "100"));
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|1|100.00|0.00|100.00|Devir Hareketi"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'D1'")).toString(),
              QStringLiteral("100.00"));

    // One: that row is updated, no second is added.
    CariDevir::degistir(m_db, bilgi(0, 1, "150"));
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|1|150.00|0.00|150.00|Devir Hareketi"}));

    // Another currency and another centre stay as they were.
    acilis(1, 2, "10");
    acilis(0, 2, "5");
    CariDevir::degistir(m_db, bilgi(0, 1, "160"));
    // Only the row of currency 0 and centre 1 changed. The currency 1 row shows how the firm side
    // is formed: 10 at rate 30 is 300.
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|1|160.00|0.00|160.00|Devir Hareketi",
                                                     "0|2|5.00|0.00|5.00|eski", "1|2|10.00|0.00|300.00|eski"}));

    // Two (one without a centre counts for every centre): replaced by one.
    acilis(0, QVariant(), "7");
    CariDevir::degistir(m_db, bilgi(0, 1, "170"));
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|1|170.00|0.00|170.00|Devir Hareketi",
                                                     "0|2|5.00|0.00|5.00|eski", "1|2|10.00|0.00|300.00|eski"}));
    // The card's balance adds up the firm-side amounts that remain: 170 + 5 + 300 = 475. The 7 of
    // the replaced row must be gone from it too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'D1'")).toString(),
              QStringLiteral("475.00"));

    // A foreign-currency opening is written in its currency; the firm's side follows the rate.
    CariDevir::degistir(m_db, bilgi(1, 2, "11"));
    // The existing row of currency 1 and centre 2 is rewritten, 11 at rate 30 giving 330. It sorts
    // last, having the highest currency.
    EXPECT_EQ(acilislar().back(), "1|2|11.00|0.00|330.00|Devir Hareketi");
}

TEST_F(OpeningBalance, AnEmptiedCentreWritesAndReplacesOnlyRowsWithoutACentre)
{
    acilis(0, 3, "9");
    // With no centre given, the opening of centre 3 is no match, so the first call inserts a row
    // of its own. The second finds that row and updates it; a comparison that never matches empty
    // with empty would insert another.
    CariDevir::degistir(m_db, bilgi(0, std::nullopt, "20"));
    CariDevir::degistir(m_db, bilgi(0, std::nullopt, "25"));
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|<null>|25.00|0.00|25.00|Devir Hareketi",
                                                     "0|3|9.00|0.00|9.00|eski"}));
}

TEST_F(OpeningBalance, MatchingIsUndoneAndRedoneAroundTheChangeAndAFailureKeepsEverything)
{
    QStringList olaylar;
    // The first hook undoes the matching, the second redoes it. Both write into the same list,
    // which proves their order as well as that each ran once for the account.
    CariDevir::setEslestirme({[&](const QSqlDatabase&, const QString& k) { olaylar << "çöz " + k; },
                              [&](const QSqlDatabase&, const QString& k) { olaylar << "eşleştir " + k; }});
    CariDevir::degistir(m_db, bilgi(0, 1, "100"));
    EXPECT_EQ(olaylar, (QStringList{"çöz D1", "eşleştir D1"}));

    // The redo fails after the undo and the write ran: nothing of it stays,
    // and the undo (a write of its own here) is rolled back with it.
    exec(QStringLiteral("CREATE TABLE ESLESME (N INTEGER)"));
    exec(QStringLiteral("INSERT INTO ESLESME VALUES (1)"));
    CariDevir::setEslestirme(
        {[](const QSqlDatabase& d, const QString&) { runQuery(d, QStringLiteral("DELETE FROM ESLESME")); },
         [](const QSqlDatabase& d, const QString&) {
             // Text that cannot become the column's INTEGER makes the database itself refuse the
             // statement, at a moment when the undo and the new opening are already written.
             runQuery(d, QStringLiteral("INSERT INTO ESLESME VALUES ('not a number')"));
         }});
    EXPECT_THROW(CariDevir::degistir(m_db, bilgi(0, 1, "999")), DatabaseError);
    EXPECT_EQ(acilislar(), (std::vector<std::string>{"0|1|100.00|0.00|100.00|Devir Hareketi"}));
    // The row the undo deleted is back, so the hooks work inside the same transaction as the
    // change and not beside it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ESLESME")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'D1'")).toString(),
              QStringLiteral("100.00"));
}

// The rows a change replaces are found by the account's own index only: the
// document and centre indexes each hold most of a firm's openings, and a
// year-end carry, which writes one per account, would read all of them per
// account (its time growing with the square of the accounts).
TEST_F(OpeningBalance, ReplacedRowsAreFoundByTheAccountsIndexAlone)
{
    // An empty and a given centre lead to different conditions, and hepsiniDegistir to a wider
    // one. All four statements are checked, since each may be planned in its own way.
    for (const std::optional<int> merkez : {std::optional<int>(), std::optional<int>(2)}) {
        for (const bool hepsi : {false, true}) {
            CariDevirBilgisi b = bilgi(1, merkez, "10");
            b.hepsiniDegistir = hepsi;
            const auto [sql, degerler] = CariDevir::degisenSatirlar(b);
            QSqlQuery q(m_db);
            ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
            // The plan is known once the statement is prepared; nothing needs to run for it.
            // Comparing the whole text also excludes a second index being combined with the
            // expected one.
            const QString plan = fbsql::statementPlan(q);
            SCOPED_TRACE(plan.toStdString());
            EXPECT_EQ(plan, QStringLiteral("PLAN (CARI_HAREKET_AYRINTI INDEX (%1))")
                                .arg(hepsi ? QStringLiteral("CARI_HAREKET_AYRINTI_IDX1")
                                           : QStringLiteral("CARI_HAREKET_AYRINTI_PB")));
            // The values belong to the statement's placeholders in order. Running it proves that
            // their number and types fit, which the plan alone would not show.
            for (int i = 0; i < degerler.size(); ++i)
                q.bindValue(i, degerler[i]);
            ASSERT_TRUE(q.exec());
        }
    }
}

TEST_F(OpeningBalance, DefaultsTakeTheCardsCurrencyAtTheYearsFirstRate)
{
    exec(QStringLiteral("UPDATE CARI_BASLIK SET PARABIRIMI = 1 WHERE CARIKOD = 'D1'"));
    // No rate is stored for the currency yet, so the opening starts with rate 1.
    EXPECT_EQ(CariDevir::varsayilan(m_db, QStringLiteral("D1"), 2026, 4).paraKur, Decimal(1));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-01-01', 1, 32.5)"));
    const CariDevirBilgisi b = CariDevir::varsayilan(m_db, QStringLiteral("D1"), 2026, 4);
    EXPECT_EQ(b.paraBirimi, 1);
    EXPECT_EQ(b.paraKur, *Decimal::parse("32.5"));
    EXPECT_EQ(b.tarih, QDate(2026, 1, 1));
    EXPECT_EQ(b.sMerkezi, 4);
    // An empty text from kontrol means that the opening may be written; a missing due date gives
    // the message to show instead.
    EXPECT_EQ(CariDevir::kontrol(b), QString());
    CariDevirBilgisi eksik = b;
    eksik.vade = QDate();
    EXPECT_EQ(CariDevir::kontrol(eksik), QStringLiteral("Tarih Uyumsuz İşlem Devam Edilemez!"));
}

// ---- special prices, group discounts, bank accounts ----

class SubLists : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("A1"), QStringLiteral("Fiyatlı"));
        exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (3, 'Boya')"));
        exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, SATISFIYATI1) VALUES ('ST1', 'Vida', 12.5)"));
        // The sub lists hang on the card's dataset, so the card must be open on a row before
        // CariAltListeler is opened: new rows take their CARIKOD from it.
        kart.setDatabase(m_db);
        kart.setTable(QStringLiteral("CARI_BASLIK"));
        kart.open();
    }
    void TearDown() override
    {
        // kart is a member and outlives TearDown. It is closed and given an empty connection
        // first, because Qt warns about a database connection that is removed while a copy of it
        // is still held.
        kart.close();
        kart.setDatabase(QSqlDatabase());
        AccountsFirm::TearDown();
    }
    Dataset kart;
    KayitliPort port;
};

TEST_F(SubLists, SpecialPriceStartsFromTheChosenStockAndNeedsStockAndPrice)
{
    // The chooser returns secim, which the lambda holds by reference. Changing the variable later
    // in the test therefore changes what the next insert is given, with the same object l.
    std::optional<PricedStockChoice> secim =
        PricedStockChoice{QStringLiteral("ST1"), QStringLiteral("Vida"), QVariant::fromValue(*Decimal::parse("12.5"))};
    CariAltListeler l(kart, m_db, port, [&] { return secim; });
    l.ac();
    l.fiyatlar().insert();
    // The stock is chosen as part of insert, before the test sets a field itself.
    EXPECT_EQ(l.fiyatlar().value(QStringLiteral("STOKKOD")).toString(), QStringLiteral("ST1"));
    l.fiyatlar().post();
    // The price comes from the choice and the account from the card; the test wrote neither.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, STOKKOD, FIYAT FROM CARI_FIYAT")), "A1|ST1|12.500000");
    EXPECT_GT(l.fiyatlar().value(QStringLiteral("INDEXNO")).toInt(), 0) << "the generator's key shows after the save";
    EXPECT_EQ(l.stokAdi(QStringLiteral("ST1")), QStringLiteral("Vida"));

    // No stock chosen: the row is dropped without a word.
    secim.reset();
    l.fiyatlar().insert();
    // SilentAbort stops the save without a message. As nothing was chosen, the row is also
    // dropped, so the dataset is no longer editing.
    EXPECT_THROW(l.fiyatlar().post(), SilentAbort);
    EXPECT_FALSE(l.fiyatlar().isEditing());
    EXPECT_TRUE(port.kayit.isEmpty());

    // A stock without a price is refused with the message, and stays in insert.
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD) VALUES ('ST2', 'Somun')"));
    secim = PricedStockChoice{QStringLiteral("ST2"), QStringLiteral("Somun"), QVariant()};
    l.fiyatlar().insert();
    // Clears the price explicitly, so the refusal rests on the field being empty at the save and
    // not on what insert put there.
    l.fiyatlar().setValue(QStringLiteral("FIYAT"), QVariant());
    EXPECT_THROW(l.fiyatlar().post(), SilentAbort);
    EXPECT_EQ(port.kayit, QStringList{QStringLiteral("Uyarı: Fiyat geçersiz değer")});
    // Here the row stays open, unlike the one without a stock, so the user can still type the
    // missing price.
    EXPECT_TRUE(l.fiyatlar().isEditing());
}

TEST_F(SubLists, GroupDiscountNeedsAGroupAndASalesRate)
{
    CariAltListeler l(kart, m_db, port, [] { return std::optional<PricedStockChoice>(); });
    l.ac();
    struct Durum {
        QVariant grup, alis, satis;
        bool kaydedilir;
        QStringList mesaj;
    };
    // Three refusals and one save. A missing group drops the row in silence, a sales rate of zero
    // or none gives the message, and a missing purchase rate is no obstacle.
    const QList<Durum> durumlar = {
        {QVariant(), 5, 5, false, {}},
        {3, 10, 0, false, {QStringLiteral("Uyarı: Oran geçersiz değer")}},
        {3, 10, QVariant(), false, {QStringLiteral("Uyarı: Oran geçersiz değer")}},
        {3, QVariant(), 7, true, {}},
    };
    for (const Durum& d : durumlar) {
        port.kayit.clear();
        // A refused row stays in insert. It has to be cancelled before the next case, or that case
        // would begin on top of it.
        if (l.indirimler().isEditing())
            l.indirimler().cancel();
        l.indirimler().insert();
        l.indirimler().setValue(QStringLiteral("STOKGRUBU"), d.grup);
        l.indirimler().setValue(QStringLiteral("ALIS_ORAN"), d.alis);
        l.indirimler().setValue(QStringLiteral("SATIS_ORAN"), d.satis);
        if (d.kaydedilir)
            EXPECT_NO_THROW(l.indirimler().post());
        else
            EXPECT_THROW(l.indirimler().post(), SilentAbort);
        EXPECT_EQ(port.kayit, d.mesaj);
    }
    // Only the last case may have reached the table; the refused ones must have left nothing
    // behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, STOKGRUBU, SATIS_ORAN FROM CARI_STOK_GROUP_INDIRIM")),
              (std::vector<std::string>{"A1|3|7.0000"}));
    EXPECT_EQ(l.grupAdi(3), QStringLiteral("Boya"));

    l.bankalar().insert();
    l.bankalar().setValue(QStringLiteral("BANKA_ADI"), QStringLiteral("Ziraat"));
    l.bankalar().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, BANKA_ADI FROM CARI_BANKA_HESAPLARI WHERE INDEXNO > 0")),
              "A1|Ziraat");
}

// ---- taxpayer query ----

struct SahteServis : MukellefServisi {
    // The answers are set on the fixture's ef and ei: whether the login works, the text of an
    // error to throw, and the records to return. An empty hata means that the query succeeds.
    bool girisOlur = true;
    QString hata;
    QList<MukellefKaydi> sonuc;
    // Points to the fixture's one log, so that the calls of both services appear in the order they
    // were made. It has no starting value and must be set before the first call, which the
    // factories in kur do.
    QStringList* olaylar;
    QString ad;
    // Fills mesaj only when it refuses, so a test can tell that the text shown to the user is the
    // service's own.
    bool giris(QString& mesaj) override
    {
        *olaylar << ad + " giriş";
        if (!girisOlur)
            mesaj = QStringLiteral("Kullanıcı adı hatalı");
        return girisOlur;
    }
    // Logs the number before it may throw, so the log shows what was asked even when the query
    // fails.
    QList<MukellefKaydi> sorgula(const QString& no) override
    {
        *olaylar << ad + " sorgu " + no;
        if (!hata.isEmpty())
            throw std::runtime_error(hata.toStdString());
        return sonuc;
    }
    void cikis() override { *olaylar << ad + " çıkış"; }
};

class TaxpayerQuery : public AccountsFirm {
public:
    using FirmTest::exec;

protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        addAccount(QStringLiteral("M1"), QStringLiteral("Mükellef"));
        // The tax number is stored with blanks around it, and the address fields with recognisable
        // old texts: the first to show that the number is trimmed, the others to show which fields
        // a query left alone.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = ' 1234567890 ', CARI_GONDERIM_PK_ADDRESS = 'eski', "
                            "CARI_IRSALIYE_PK_ADDRESS = 'eskiirs', VERGI_DAIRESI_EMAIL = 'önceki'"));
        kart.setDatabase(m_db);
        kart.setTable(QStringLiteral("CARI_BASLIK"));
        kart.open();
    }
    void TearDown() override
    {
        // The factories capture this fixture, so they are taken out before it goes away.
        MukellefSorgulama::setServisler({});
        kart.close();
        kart.setDatabase(QSqlDatabase());
        AccountsFirm::TearDown();
    }

public:
    void kur(bool hazir = true)
    {
        // Three functions: whether the integrator is active, and one factory each for the
        // e-invoice and the e-dispatch service. A factory copies ef or ei at the moment it is
        // called and hands the copy over, so the query owns its service while the log stays here.
        MukellefSorgulama::setServisler(
            {[hazir](const QSqlDatabase&) { return hazir; },
             [this](const QSqlDatabase&, UserPort&) { auto s = std::make_unique<SahteServis>(ef); s->olaylar = &olaylar; s->ad = "ef"; return std::unique_ptr<MukellefServisi>(std::move(s)); },
             [this](const QSqlDatabase&, UserPort&) { auto s = std::make_unique<SahteServis>(ei); s->olaylar = &olaylar; s->ad = "ei"; return std::unique_ptr<MukellefServisi>(std::move(s)); }});
    }
    QString alan(const char* f) { return kart.value(QString::fromLatin1(f)).toString(); }
    Dataset kart;
    KayitliPort port;
    SahteServis ef, ei;
    QStringList olaylar;
};

TEST_F(TaxpayerQuery, AliasesAndSendingTypeFollowTheAnswers)
{
    // The second record writes its kind in small letters and must count as an alias too, while GB
    // must not.
    const MukellefKaydi pk1{QStringLiteral("PK"), QStringLiteral("urn:mail:a@x")};
    const MukellefKaydi pk2{QStringLiteral("pk"), QStringLiteral("urn:mail:b@x")};
    const MukellefKaydi gb{QStringLiteral("GB"), QStringLiteral("urn:mail:gb@x")};
    // One alias: written; two: left and offered; none at all: e-archive, type 3.
    ef.sonuc = {pk1, gb};
    ei.sonuc = {pk2};
    kur();
    MukellefSonucu s = MukellefSorgulama::sorgula(kart, m_db, port);
    // The answers are only put into the card's fields; the card stays in edit and saving is left
    // to the user.
    EXPECT_TRUE(kart.isEditing());
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), pk1.etiket);
    EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), pk2.etiket);
    EXPECT_EQ(alan("FATURA_GONDERI_TIPI"), QStringLiteral("2"));
    // The field collects the aliases of both services, each closed by a carriage return, the last
    // one included.
    EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), pk1.etiket + "\r" + pk2.etiket + "\r");
    EXPECT_TRUE(s.efaturaSecenekleri.isEmpty());
    // One service is finished, logout included, before the other is begun. The number in the log
    // has lost the blanks it is stored with.
    EXPECT_EQ(olaylar, (QStringList{"ef giriş", "ef sorgu 1234567890", "ef çıkış", "ei giriş",
                                    "ei sorgu 1234567890", "ei çıkış"}));
    // Drops the edits, so the next query starts again from the stored texts; otherwise "eski"
    // could not prove that a field was left alone.
    kart.cancel();

    ef.sonuc = {pk1, pk2};
    kur();
    s = MukellefSorgulama::sorgula(kart, m_db, port);
    // With two aliases the address is not chosen for the user: the stored one stays and both are
    // returned as options, while the text field still lists them along with the dispatch alias.
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("eski"));
    EXPECT_EQ(s.efaturaSecenekleri, (QStringList{pk1.etiket, pk2.etiket}));
    EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), pk1.etiket + "\r" + pk2.etiket + "\r" + pk2.etiket + "\r");
    kart.cancel();

    ef.sonuc = {};
    ei.sonuc = {};
    kur();
    port.kayit.clear();
    MukellefSorgulama::sorgula(kart, m_db, port);
    // Neither service knows the number, so the sending type becomes 3 where an alias gave 2, and
    // the user is told why.
    EXPECT_EQ(alan("FATURA_GONDERI_TIPI"), QStringLiteral("3"));
    EXPECT_EQ(alan("VERGI_DAIRESI_EMAIL"), QStringLiteral("E-ARSIV mükellefidir"));
    EXPECT_EQ(port.kayit.first(),
              QStringLiteral("Mükellef Sorgu EDM: Bu Cari \"E-ARSIV\" mükellefidir. Yani E-Fatura Kullanmıyor."));
}

TEST_F(TaxpayerQuery, FailuresAreReportedAndLeaveTheirFieldsAsTheyWere)
{
    // A failing e-invoice login ends the whole query, changing nothing.
    ef.girisOlur = false;
    kur();
    MukellefSorgulama::sorgula(kart, m_db, port);
    EXPECT_FALSE(kart.isEditing());
    EXPECT_EQ(port.kayit, QStringList{QStringLiteral("E Fatura Servis Hatası: Kullanıcı adı hatalı")});
    // After the refused login nothing else is called: no query, no logout, and the e-dispatch
    // service is not tried.
    EXPECT_EQ(olaylar, QStringList{"ef giriş"});

    // A failing e-dispatch login is reported the same way; its alias stays.
    ef.girisOlur = true;
    ef.sonuc = {{QStringLiteral("PK"), QStringLiteral("urn:a")}};
    ei.girisOlur = false;
    kur();
    port.kayit.clear();
    MukellefSorgulama::sorgula(kart, m_db, port);
    // The e-invoice part was complete when the dispatch login failed, so its alias is kept in the
    // card although the second half reports an error.
    EXPECT_EQ(alan("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn:a"));
    EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), QStringLiteral("eskiirs"));
    EXPECT_EQ(port.kayit.last(), QStringLiteral("E İrsaliye Servis Hatası: Kullanıcı adı hatalı"));
    kart.cancel();

    // A failing e-dispatch query: its message, and its alias stays.
    ei.girisOlur = true;
    ei.hata = QStringLiteral("zaman aşımı");
    kur();
    port.kayit.clear();
    MukellefSorgulama::sorgula(kart, m_db, port);
    // The exception thrown by the service does not leave sorgula. It becomes a warning that quotes
    // its text, and the dispatch address keeps its old value.
    EXPECT_EQ(alan("CARI_IRSALIYE_PK_ADDRESS"), QStringLiteral("eskiirs"));
    EXPECT_EQ(port.kayit.last(),
              QStringLiteral("EDM Mükellef Sorgulama Hatası: Carinin Mükellef E-İrsaliye PK sorgulaması esnasında bir "
                             "hatayla karşılaşıldı. Sistemden gelen Hata Mesajı: \"zaman aşımı\""));
}

TEST_F(TaxpayerQuery, WithoutIntegratorOrTaxNumberNothingChanges)
{
    // hazirla brings about the reason not to ask, and baslik is the title the warning must begin
    // with. The titles tell a missing integrator from an unusable tax number.
    struct Durum {
        const char* ad;
        std::function<void(TaxpayerQuery&)> hazirla;
        const char* baslik;
    };
    const QList<Durum> durumlar = {
        {"no services installed", [](TaxpayerQuery&) {}, "Mükellef Sorgulama"},
        {"integrator not active", [](TaxpayerQuery& t) { t.kur(false); }, "Mükellef Sorgulama"},
        {"9 characters",
         [](TaxpayerQuery& t) {
             t.kur();
             t.exec(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = '123456789'"));
         },
         "Mükellef Sorgu Eksik Bilgi"},
        {"12 characters",
         [](TaxpayerQuery& t) {
             t.kur();
             t.exec(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = '123456789012'"));
         },
         "Mükellef Sorgu Eksik Bilgi"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case begins without services, so the first one needs no preparation. The others
        // install them through kur, and those with a bad number have to be stopped by the number
        // alone.
        MukellefSorgulama::setServisler({});
        d.hazirla(*this);
        // The card was changed in the table behind the open dataset, so it must be read again
        // before the query looks at the tax number.
        kart.refresh();
        port.kayit.clear();
        olaylar.clear();
        EXPECT_FALSE(MukellefSorgulama::sorgula(kart, m_db, port).sorgulandi);
        EXPECT_FALSE(kart.isEditing());
        ASSERT_EQ(port.kayit.size(), 1);
        EXPECT_TRUE(port.kayit[0].startsWith(QString::fromUtf8(d.baslik)));
        // An empty log proves that the refusal came before any service was logged in to.
        EXPECT_TRUE(olaylar.isEmpty());
    }
    // 11 characters (a person) are asked.
    kur();
    exec(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = '12345678901'"));
    kart.refresh();
    EXPECT_TRUE(MukellefSorgulama::sorgula(kart, m_db, port).sorgulandi);
}

// ---- account list ----

class AccountList : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        struct K {
            const char* kod;
            const char* ad;
            const char* borc;
            const char* alacak;
            int bitisGunu; // days from today; 999: none
            int aktif;
        };
        // The balances sit around the limits of the filters: 0.01 is still taken as settled, 0.02
        // is not, and ANK1 is the only creditor. PAS1 is the only passive card and has no contract
        // end.
        const K kartlar[] = {
            {"ist1", "istanbul Ltd", "100", "0", 0, 1},     // ends today
            {"IST2", "Işık AŞ", "0.01", "0", -1, 1},        // ended yesterday; at the edge of "Bakiyeli"
            {"ANK1", "Ankara", "0", "50", 10, 1},           // ends within 30 days
            {"ANK2", "Ankaralı", "0.02", "0", 40, 1},       // continues
            {"PAS1", "Pasif", "10", "0", 999, 0},
        };
        for (const K& k : kartlar) {
            addAccount(QString::fromLatin1(k.kod), QString::fromUtf8(k.ad));
            if (QByteArray(k.borc) != "0" || QByteArray(k.alacak) != "0")
                addMovement(QString::fromLatin1(k.kod), QStringLiteral("2026-01-05T00:00:00"), k.borc, k.alacak);
            // Contract ends are counted from the current day, so the states they lead to don't
            // change with the date on which the test runs. RISK is 1 on all the cards, which makes
            // a risk total equal to the number of cards listed.
            exec(QStringLiteral("UPDATE CARI_BASLIK SET SOZ_BIT_TAR = ?, AKTIF = ?, RISK = 1 WHERE CARIKOD = ?"),
                 {k.bitisGunu == 999 ? QVariant(QMetaType::fromType<QDateTime>())
                                     : QVariant(QDateTime(QDate::currentDate().addDays(k.bitisGunu), QTime(0, 0))),
                  k.aktif, QString::fromLatin1(k.kod)});
        }
        // A second title line on one card only, for the name filter that runs on from the first
        // line into the second.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FIRMAUNVANI2 = 'Kargo' WHERE CARIKOD = 'ANK2'"));
    }
    // The codes in the order the list shows them, so that a comparison checks filter and ordering
    // together.
    QStringList liste(const CariListeKriteri& k, CariListeSirasi s = CariListeSirasi::CariKod)
    {
        Dataset ds(m_db);
        CariListesi::ac(ds, k, s);
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.value(QStringLiteral("CARIKOD")).toString();
        return l;
    }
};

TEST_F(AccountList, FiltersAndTotalsAgree)
{
    using K = CariListeKriteri;
    struct Durum {
        const char* ad;
        std::function<void(K&)> ayarla;
        QStringList beklenen;
    };
    // The balance bounds are strict and look at the signed balance: below 0.02 finds IST2 with
    // 0.01 and ANK1 with -50, but not ANK2 with exactly 0.02. They are typed as text, and blanks
    // around the number don't matter.
    const QList<Durum> durumlar = {
        {"active by default", [](K&) {}, {"ANK1", "ANK2", "IST2", "ist1"}},
        {"all", [](K& k) { k.durum = K::Durum::Hepsi; }, {"ANK1", "ANK2", "IST2", "ist1", "PAS1"}},
        {"passive", [](K& k) { k.durum = K::Durum::Pasif; }, {"PAS1"}},
        {"code prefix the Turkish way: i is İ", [](K& k) { k.kod = QStringLiteral("ist"); }, {"ist1"}},
        {"code prefix: I is not İ", [](K& k) { k.kod = QStringLiteral("IS"); }, {"IST2"}},
        {"name prefix ı finds I", [](K& k) { k.ad = QStringLiteral("ışı"); }, {"IST2"}},
        {"name prefix runs into the second title line", [](K& k) { k.ad = QStringLiteral("ankaralı k"); }, {"ANK2"}},
        {"name prefix is not a second line's alone", [](K& k) { k.ad = QStringLiteral("kargo"); }, {}},
        {"a quote is only a quote", [](K& k) { k.kod = QStringLiteral("A'; --"); }, {}},
        {"Bakiyeli leaves ±0.01 out", [](K& k) { k.bakiye = K::Bakiye::Bakiyeli; }, {"ANK1", "ANK2", "ist1"}},
        {"Borçlu", [](K& k) { k.bakiye = K::Bakiye::Borclu; }, {"ANK2", "ist1"}},
        {"Alacaklı", [](K& k) { k.bakiye = K::Bakiye::Alacakli; }, {"ANK1"}},
        {"above 50", [](K& k) { k.bakiyeUstu = QStringLiteral("50"); }, {"ist1"}},
        {"below 0.02", [](K& k) { k.bakiyeAlti = QStringLiteral(" 0.02 "); }, {"ANK1", "IST2"}},
        // A contract ending today is still running out ("Bitecek"), in the
        // list and in its totals alike: both read the card's SOZLESME_DURUM.
        {"ended: yesterday", [](K& k) { k.sozlesme = K::Sozlesme::Bitmis; }, {"IST2"}},
        {"ending within 30 days, today included", [](K& k) { k.sozlesme = K::Sozlesme::Bitecek; }, {"ANK1", "ist1"}},
        {"continuing", [](K& k) { k.sozlesme = K::Sozlesme::Devam; }, {"ANK2"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        K k;
        d.ayarla(k);
        const QStringList l = liste(k);
        EXPECT_EQ(l, d.beklenen);
        const CariListeToplami t = CariListesi::toplam(m_db, k);
        EXPECT_EQ(t.sayi, l.size());
        Decimal borc;
        // The debit is added up from the cards that were listed, so the totals' own query is
        // measured against the list and not against a second copy of its condition.
        for (const QString& kod : l)
            borc += Decimal::fromVariant(scalar(QStringLiteral("SELECT TOPLAMBORC FROM CARI_BASLIK WHERE CARIKOD = ?"), {kod}));
        EXPECT_EQ(t.borc, borc);
        EXPECT_EQ(t.risk, Decimal(int(l.size())));
    }
}

TEST_F(AccountList, ThePrintOutTotalsTheListedRisksAndBalancesWithTheirSide)
{
    using K = CariListeKriteri;
    // The side is part of the printed total: 50.03 is a debit balance and reads (B), ANK1's -50 is
    // printed without its sign as 50.00(A).
    struct Durum {
        K::Bakiye bakiye;
        const char* toplam;
    };
    // Active accounts: a risk of 1 each; balances 100 + 0.01 - 50 + 0.02,
    // and the creditor alone.
    for (const Durum& d : {Durum{K::Bakiye::Hepsi, "Alt Toplamlar : 4.00 50.03(B)"},
                           Durum{K::Bakiye::Alacakli, "Alt Toplamlar : 1.00 50.00(A)"}}) {
        SCOPED_TRACE(d.toplam);
        K k;
        k.bakiye = d.bakiye;
        Dataset ds(m_db);
        CariListesi::ac(ds, k, CariListeSirasi::CariKod);
        // The report is laid out to plain text, and only the totals line is searched for in it.
        const QString t = test::raporMetni(cariListeDokumu(report::FirmaBasligi::oku(m_db), ds, false));
        EXPECT_TRUE(t.contains(QString::fromUtf8(d.toplam))) << t.toStdString();
    }
}

TEST_F(AccountList, ABoundThatIsNotANumberIsRefusedInTurkish)
{
    CariListeKriteri k;
    k.bakiyeUstu = QStringLiteral("12a");
    try {
        // The bound is parsed while the condition is built, so the refusal comes before a
        // statement exists. FAIL is reached only if nothing was thrown.
        CariListesi::kosul(k);
        FAIL() << "no refusal";
    } catch (const CariListeHatasi& e) {
        EXPECT_EQ(e.metin(), QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"12a\""));
    }
}

// The code and name prefixes, alone or together, in every ordering, are
// looked up on the search columns' indexes (the name's run into the second
// title line on its own expression index), never by a read of every card;
// the whole list walks the index of its ordering instead of sorting every
// card's row.
TEST_F(AccountList, PrefixFiltersArePlannedOnTheirIndexes)
{
    const CariListeSirasi siralar[] = {CariListeSirasi::CariKod, CariListeSirasi::Bakiye, CariListeSirasi::Sehir,
                                       CariListeSirasi::Yetkili, CariListeSirasi::Risk};
    for (const CariListeSirasi s : siralar) {
        QSqlQuery q(m_db);
        CariListeKriteri hepsi;
        hepsi.durum = CariListeKriteri::Durum::Hepsi;
        ASSERT_TRUE(q.prepare(CariListesi::sql(CariListesi::kosul(hepsi), s)));
        const QString plan = fbsql::statementPlan(q);
        // ORDER in a Firebird plan means that the rows are read along an index in the wanted
        // order, SORT that they are collected and sorted first. With an index the first window can
        // be given without reading the whole table.
        EXPECT_TRUE(plan.contains(QLatin1String(" ORDER ")) && !plan.contains(QLatin1String("SORT"))) << plan.toStdString();
    }
    // Used as two bits: 1 is the code alone, 2 the name alone, 3 both together.
    for (int filled = 1; filled < 4; ++filled) {
        CariListeKriteri k;
        k.durum = CariListeKriteri::Durum::Hepsi;
        if (filled & 1)
            k.kod = QStringLiteral("ist");
        if (filled & 2)
            k.ad = QStringLiteral("ankaralı k");
        const SqlKosulu kosul = CariListesi::kosul(k);
        // The count behind the totals runs under the same condition as the list, so it must find
        // its rows by the index as well.
        QStringList statements{QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK") + kosul.whereIle()};
        for (const CariListeSirasi s : siralar)
            statements << CariListesi::sql(kosul, s);
        for (const QString& sql : statements) {
            QSqlQuery q(m_db);
            ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
            const QString plan = fbsql::statementPlan(q);
            SCOPED_TRACE(plan.toStdString());
            // NATURAL is how a Firebird plan names a read of the whole table.
            EXPECT_FALSE(plan.contains(QLatin1String("NATURAL")));
            EXPECT_EQ(plan.contains(QLatin1String("CARI_BASLIK_ARA_KOD")), bool(filled & 1));
            // With the code typed too, the engine may narrow by the code's
            // index alone: either way no card is read that the code rules out.
            if (filled == 2) {
                // The name condition looks in the first title line and in both lines joined, so
                // two indexes have to appear when the code gives no help.
                EXPECT_TRUE(plan.contains(QLatin1String("CARI_BASLIK_ARA_UNVAN1"))
                            && plan.contains(QLatin1String("CARI_BASLIK_ARA_AD")));
            }
        }
    }
}

// A list longer than a window opens on its first window and reads on in the
// same order as the dataset moves, ties of the balance (one balance shared
// by many accounts) taken in code order across the windows' edges; the
// orders on columns that may be empty read every row at once.
TEST_F(AccountList, ALongListReadsAWindowAndTheRestInOrder)
{
    // Two windows and a rest. The filter below keeps two thirds of the cards, which is still more
    // than one window, so the walk has at least one edge to cross.
    const int n = CariListesi::Pencere * 2 + 57;
    for (int i = 0; i < n; ++i) {
        // Multiplying by 37 scatters the codes, so the order of insertion is not the order of the
        // codes and cannot pass for it by chance.
        const QString kod = QStringLiteral("W%1").arg(i * 37 % n, 4, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, KOD1) VALUES (?, 'Uzun', ?)"),
             {kod, i % 3 ? QStringLiteral("P") : QStringLiteral("B")});
        // Gives the cards only seven different balances, 0 to 60. Long runs of equal balances
        // reach across a window's edge, where only the code can tell which row comes next.
        exec(QStringLiteral("EXECUTE PROCEDURE CARI_TOPLAM_YAZ (?, ?, 0, 1)"), {kod, i % 7 * 10});
    }
    CariListeKriteri k;
    // The two filters also keep out the five cards of SetUp. The prefix is typed in small letters
    // while the codes begin with a capital W.
    k.ozelKod[0] = QStringLiteral("P");
    k.kod = QStringLiteral("w");
    // The same list under three orders: the first has many ties, the second none, and the third is
    // one that is read whole, so its record count at opening is that of the full list.
    const struct {
        CariListeSirasi sira;
        const char* order;
        bool pencereli;
    } cases[] = {
        {CariListeSirasi::Bakiye, "BAKIYE, CARIKOD", true},
        {CariListeSirasi::CariKod, "CARIKOD", true},
        {CariListeSirasi::Sehir, "ISILGOS, CARIKOD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        QStringList beklenen;
        QSqlQuery q(m_db);
        // Written as plain SQL with the prefix and the active state spelled out, so the expected
        // order does not come from CariListesi itself.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK WHERE KOD1 = 'P' AND CARIKOD STARTING WITH 'W' "
                                          "AND AKTIF = 1 ORDER BY %1").arg(QString::fromLatin1(c.order))));
        while (q.next())
            beklenen << q.value(0).toString();
        ASSERT_GT(beklenen.size(), CariListesi::Pencere);
        Dataset ds(m_db);
        CariListesi::ac(ds, k, c.sira);
        // Taken before the walk starts: reading on would raise the count.
        EXPECT_EQ(ds.recordCount(), c.pencereli ? CariListesi::Pencere : int(beklenen.size()));
        QStringList okunan;
        for (ds.first(); !ds.eof(); ds.next())
            okunan << ds.value(QStringLiteral("CARIKOD")).toString();
        EXPECT_EQ(okunan, beklenen);
        EXPECT_EQ(CariListesi::toplam(m_db, k).sayi, beklenen.size());
    }
}

TEST_F(AccountList, OrderingAndComputedColumns)
{
    CariListeKriteri k;
    // Sorted by the signed balance: -50, 0.01, 0.02, 100. PAS1 is missing because the default
    // lists active cards only.
    EXPECT_EQ(liste(k, CariListeSirasi::Bakiye), (QStringList{"ANK1", "IST2", "ANK2", "ist1"}));
    // The first number that is not empty is shown, tried in the order of the arguments.
    EXPECT_EQ(CariListesi::telefon1(QString(), QStringLiteral("212"), QStringLiteral("555")), QStringLiteral("212"));
    EXPECT_EQ(CariListesi::telefon1(QString(), QString(), QStringLiteral("555")), QStringLiteral("555"));
    EXPECT_EQ(CariListesi::telefon2(QString(), QStringLiteral("216")), QStringLiteral("216"));
    EXPECT_EQ(CariListesi::faks(QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("1"));
    CariListeToplami t;
    t.borc = Decimal(10);
    t.alacak = Decimal(30);
    // 10 less 30 is -20: here the sign is kept and the side written out, unlike on the printed
    // list.
    EXPECT_EQ(CariListesi::tutarMetni(t), QStringLiteral("-20.00 (Alacaklı)"));
}

// ---- general movement lists ----

TEST_F(Movements, GeneralListsFilterEveryAccountAndSumPerCurrency)
{
    GenelHareketKriteri k = GenelHareketKriteri::varsayilan(QDate(2026, 6, 30));
    k.turler.fill(false);
    // Of all the accounts' movements only H1 has code 24, so a single kind is enough to tell that
    // the filter works without an account being named.
    k.turler[GenelHareketKriteri::ServisHizmet] = true;
    Dataset ds(m_db);
    GenelHareketListesi::ac(ds, k, false, GenelHareketSirasi::Yok);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("ISLEMKODU")).toInt(), 24);

    k.tumunuSec();
    // The account is given as a range of codes; the same code at both ends means that account
    // alone.
    k.kodBas = k.kodBit = QStringLiteral("C2");
    GenelHareketListesi::ac(ds, k, false, GenelHareketSirasi::Borc);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("ADISOYADI")).toString().trimmed(), QStringLiteral("Başka"));
    const auto t = GenelHareketListesi::toplamlar(m_db, k, false);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].borc, Decimal(999));

    // Special codes join the card; the zero-amount openings are left out.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET KOD1 = 'K' WHERE CARIKOD = 'C1'"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, PARABIRIMI, "
                        "KBORC, KALACAK) VALUES ('C1', '2026-01-01', 0, 0, 0, 0, 0)"));
    GenelHareketKriteri a = GenelHareketKriteri::varsayilan(QDate(2026, 6, 30));
    // The special code stands on the card and not on the movement, so this filter needs the card
    // joined to the detail rows.
    a.ozelKod[0] = QStringLiteral("K");
    GenelHareketListesi::ac(ds, a, true, GenelHareketSirasi::Yok);
    EXPECT_EQ(ds.recordCount(), 0);
    // The only detail row so far is an opening with zero on both sides. It is hidden by default
    // and shown once this switch is off.
    a.sifirDevirGizle = false;
    GenelHareketListesi::ac(ds, a, true, GenelHareketSirasi::Tarih);
    EXPECT_EQ(ds.recordCount(), 1);
    // The detailed list names the payment forms 0 to 5 and goods ("Stok")
    // only; an expense row's form stays blank there.
    EXPECT_EQ(ds.value(QStringLiteral("ISLEMTURU_ADI")).toString(), QStringLiteral("Stok"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, PARABIRIMI, "
                        "KBORC, KALACAK) VALUES ('C1', '2026-01-02', 14, 2, 6, 0, 5, 0)"));
    GenelHareketListesi::ac(ds, a, true, GenelHareketSirasi::Tarih);
    ASSERT_EQ(ds.recordCount(), 2);
    QStringList formlar;
    for (ds.first(); !ds.eof(); ds.next())
        formlar << ds.value(QStringLiteral("ISLEMTURU_ADI")).toString();
    // Sorted, so that only the names count here and not the order of the rows; the blank one comes
    // first.
    formlar.sort();
    EXPECT_EQ(formlar, (QStringList{QString(), QStringLiteral("Stok")}));
    // All kinds were ticked by tumunuSec, so turning the selection round must clear the invoice
    // box.
    k.secimiCevir();
    EXPECT_FALSE(k.turler[GenelHareketKriteri::Fatura]);
}

} // namespace

// ---- statements ----

namespace {

TEST_F(Movements, StatementOpeningTextWithAndWithoutTheDateLimit)
{
    CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    // Without the limit both texts are blank.
    EkstreBasligi b = ekstreBasligi(m_db, QStringLiteral("C1"), k);
    EXPECT_TRUE(b.donem.isEmpty());
    EXPECT_TRUE(b.acilis.isEmpty());

    struct Durum {
        QDate bas;
        const char* acilis;
    };
    // The opening counts what lies strictly before the first day. D1 at midnight on 1 January is
    // not before 1 January, and F2 on 11 February is not in the 350.50. The last row is all debits
    // less all credits: 392.50 - 137.25 = 255.25.
    const Durum durumlar[] = {
        {QDate(2026, 1, 1), "0.00(A)"},     // nothing before: zero prints as creditor
        {QDate(2026, 2, 11), "350.50(B)"},  // 100 + 250.50
        {QDate(2026, 3, 2), "235.25(B)"},   // less 40 and 75.25
        {QDate(2027, 1, 1), "255.25(B)"},   // the whole account
    };
    for (const Durum& d : durumlar) {
        k.tarihSiniri = true;
        k.baslangic = d.bas;
        k.bitis = QDate(2027, 1, 31);
        b = ekstreBasligi(m_db, QStringLiteral("C1"), k);
        EXPECT_EQ(b.acilis, QString::fromLatin1(d.acilis)) << d.bas.toString(Qt::ISODate).toStdString();
        // The period's text names both days as the user gave them, also when the account has no
        // movement inside.
        EXPECT_EQ(b.donem, formatDate(d.bas) + " - " + formatDate(k.bitis) + " tarihler arası cari hareketleri");
    }
    // A debtor with no movement before its first date prints the same as one before any.
    exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND TARIHSAAT < '2026-03-01'"));
    // With the earlier rows deleted there is nothing to add up before 1 March. The text must then
    // read as a zero balance and not stay blank, which is kept for a statement without a date
    // limit.
    k.baslangic = QDate(2026, 3, 1);
    EXPECT_EQ(ekstreBasligi(m_db, QStringLiteral("C1"), k).acilis, QStringLiteral("0.00(A)"));
}

TEST_F(Movements, StatementPrintsTheGridsRowsAndTheirTotals)
{
    CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    k.tarihSiniri = true;
    k.baslangic = QDate(2026, 3, 1);
    k.bitis = QDate(2026, 3, 31);
    Dataset ds(m_db);
    CariHareketleri::ac(ds, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
    // The statement takes its rows from the page's open dataset, so it prints what the grid lists
    // under the same criteria; the heading is worked out separately from the account and the
    // period.
    const report::RenderedDocument doc = report::layout(
        cariHareketDokumu(report::FirmaBasligi::oku(m_db), EkstreCarisi::oku(m_db, QStringLiteral("C1")), ds,
                          ekstreBasligi(m_db, QStringLiteral("C1"), k)));
    ASSERT_EQ(doc.pageCount(), 1);
    const QString sayfa = doc.pageText(0);
    EXPECT_TRUE(sayfa.contains(QStringLiteral("CARİ HAREKET EKSTRESİ")));
    // The balance carried into March: 100 + 250.50 - 40 = 310.50 on the debit side.
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Ara Devir  :  310.50(B)"))) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Listelenen Kayıt Sayısı : 2")));
    EXPECT_TRUE(sayfa.contains(QStringLiteral("30.00"))) << "the debit sum of the two rows";
    EXPECT_TRUE(sayfa.contains(QStringLiteral("75.25")));
    EXPECT_FALSE(sayfa.contains(QStringLiteral("F1"))) << "rows outside the period are not printed";

    // The own-currency statement starts from its first row.
    Dataset kurlu(m_db);
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, KBORC, "
                        "KALACAK, PARABIRIMI) VALUES ('C1', 'A1', '2026-03-01', 1, 2, 40, 0, 0)"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, KBORC, "
                        "KALACAK, PARABIRIMI) VALUES ('C1', 'A2', '2026-03-02', 4, 1, 0, 15, 0)"));
    // Opened only now, after the two detail rows are written, so that both are in what it reads.
    CariHareketleri::ac(kurlu, CariHareketSekmesi::Kurlu, QStringLiteral("C1"), k);
    ASSERT_EQ(kurlu.recordCount(), 2);
    // The opening is derived from the dataset's first row, here a debit of 40 with nothing before
    // it. It is therefore zero, printed on the creditor side as elsewhere.
    EXPECT_EQ(kurluAcilisMetni(kurlu), QStringLiteral("0.00(A)"));

    // The detailed statement by currency ends with the account's sums per currency.
    Dataset ayrinti(m_db);
    CariHareketleri::ac(ayrinti, CariHareketSekmesi::Ayrinti, QStringLiteral("C1"), k);
    const auto paralar = CariHareketleri::paraBirimiToplamlari(m_db, QStringLiteral("C1"), k);
    ASSERT_EQ(paralar.size(), 1);
    const QString pb = report::layout(cariAyrintiPbirimliDokumu(report::FirmaBasligi::oku(m_db),
                                                                EkstreCarisi::oku(m_db, QStringLiteral("C1")), ayrinti,
                                                                ekstreBasligi(m_db, QStringLiteral("C1"), k), paralar))
                           .pageText(0);
    EXPECT_TRUE(pb.contains(QStringLiteral("Cari Dövizli Bakiye Bilgisi")));
    EXPECT_TRUE(pb.contains(QStringLiteral("A1"))) << pb.toStdString();
    EXPECT_TRUE(pb.contains(QStringLiteral("Bakiye :")));
    EXPECT_TRUE(pb.contains(bakiyeMetni(paralar.first().bakiye()))) << "40 less 15";
    // Checks the number itself; the line before only proves that the page prints the same text
    // that bakiyeMetni gives for it.
    EXPECT_EQ(paralar.first().bakiye(), Decimal(25));
}

TEST_F(Movements, TemplatesReadTheAccountsRowsUnderThePagesCondition)
{
    struct A {
        const char* no;
        const char* tarih;
        int kod, tipi;
        QVariant resmi;
        const char* borc;
        const char* alacak;
    };
    // Together the four rows hold RESMI as 0, 1 and empty, two invoices and two other kinds, and a
    // month each, so that each filter below splits them differently.
    const QList<A> satirlar = {
        {"A1", "2026-01-05T10:00:00", 1, 2, 0, "100.10", "0"},
        {"A2", "2026-02-05T10:00:00", 4, 1, 1, "0", "30.25"},
        {"A3", "2026-03-05T10:00:00", 1, 2, QVariant(), "50", "0"},
        {"A4", "2026-04-05T10:00:00", 12, 1, 0, "0", "20"},
    };
    // The firm-side and the currency amounts are both written, with currency 0 and rate 1, so that
    // they are equal and the sums can be compared without converting.
    const QString ekle = QStringLiteral(
        "INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, RESMI, BORC, ALACAK, KBORC, "
        "KALACAK, PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)");
    for (const A& a : satirlar)
        exec(ekle, {QStringLiteral("C1"), QString::fromLatin1(a.no),
                    QDateTime::fromString(QString::fromLatin1(a.tarih), Qt::ISODate), a.kod, a.tipi, a.resmi,
                    QString::fromLatin1(a.borc), QString::fromLatin1(a.alacak), QString::fromLatin1(a.borc),
                    QString::fromLatin1(a.alacak)});
    exec(ekle, {QStringLiteral("C2"), QStringLiteral("B1"), QDateTime(QDate(2026, 2, 1), QTime(9, 0)), 1, 2, 0,
                QStringLiteral("999"), QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("0")});

    // gecer decides in C++ whether a row belongs to the result, apart from the SQL condition that
    // ayarla leads to. The month test reads character 6 of the ISO text, the second digit of the
    // month.
    struct Durum {
        const char* ad;
        std::function<void(CariHareketKriteri&)> ayarla;
        std::function<bool(const A&)> gecer;
    };
    const QDate bugun(2026, 6, 30);
    const Durum durumlar[] = {
        {"every row", [](CariHareketKriteri&) {}, [](const A&) { return true; }},
        {"official only", [](CariHareketKriteri& k) { k.r = true; },
         [](const A& a) { return a.resmi.isNull() || a.resmi.toInt() != 0; }},
        {"unofficial only", [](CariHareketKriteri& k) { k.gr = true; },
         [](const A& a) { return !a.resmi.isNull() && a.resmi.toInt() == 0; }},
        {"February to March",
         [](CariHareketKriteri& k) {
             // The period ends on the day of A3, whose time is 10:00, so the row is printed only
             // if the last day is taken in full.
             k.tarihSiniri = true;
             k.baslangic = QDate(2026, 2, 1);
             k.bitis = QDate(2026, 3, 5);
         },
         [](const A& a) { return a.tarih[6] == '2' || a.tarih[6] == '3'; }},
        {"invoices only",
         [](CariHareketKriteri& k) {
             for (bool& t : k.turler)
                 t = false;
             k.turler[CariHareketKriteri::Fatura] = true;
         },
         [](const A& a) { return a.kod == 1; }},
    };
    // Two templates show the same detail rows but read them under different set names, so the name
    // is chosen with the kind.
    for (const int tur : {kCariHareketAyrintiSablonu, kCariHareketKurluSablonu}) {
        const QString set = tur == kCariHareketAyrintiSablonu ? QStringLiteral("frxVw_Cari_hareket_ayrinti")
                                                              : QStringLiteral("frxVw_Cari_hareket_kurlu");
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(std::string(d.ad) + " / kind " + std::to_string(tur));
            CariHareketKriteri k = CariHareketKriteri::varsayilan(bugun, true);
            d.ayarla(k);
            const report::Bindings b = cariSablonVerileri(m_db, tur, QStringLiteral("C1"), k, bugun);
            QStringList adlar = b.keys();
            adlar.sort();
            // Exactly these three sets may be given: the firm, the card and the rows of the kind
            // asked for. The other kind's set must not come along.
            EXPECT_EQ(adlar, (QStringList{QStringLiteral("frxSirket"), QStringLiteral("frxVw_Cari_Kart"), set}));
            QStringList beklenen;
            Decimal borc;
            for (const A& a : satirlar) {
                if (!d.gecer(a))
                    continue;
                beklenen << QString::fromLatin1(a.no);
                borc += *Decimal::parse(QString::fromLatin1(a.borc));
            }
            const auto& h = b.value(set);
            QStringList gelen;
            Decimal gelenBorc;
            for (int r = 0; r < h->rowCount(); ++r) {
                gelen << h->value(r, QStringLiteral("DOSYANO")).toString();
                gelenBorc += Decimal::fromVariant(h->value(r, QStringLiteral("BORC")));
            }
            // DOSYANO rises with the date in the hand-made rows, so the equal lists also prove the
            // order.
            EXPECT_EQ(gelen, beklenen) << "in date order, the other account's row left out";
            EXPECT_EQ(gelenBorc, borc);
            // The check returns what it finds wrong between the template and the data. An empty
            // result means that the built-in template can be filled from these sets.
            EXPECT_TRUE(report::checkTemplate(report::PrintKinds::defaultTemplate(tur), b).isEmpty())
                << report::checkTemplate(report::PrintKinds::defaultTemplate(tur), b).join(QStringLiteral(", ")).toStdString();
        }
    }
    EXPECT_EQ(cariSablonBasligi(kCariHareketAyrintiSablonu), QStringLiteral("Cari Hareket Ayriti"));
    EXPECT_EQ(cariSablonBasligi(kCariHareketKurluSablonu), QStringLiteral("Cari Hareket Kurlu"));

    // The label reads the card alone, with the days to its average due date.
    const CariHareketKriteri k = CariHareketKriteri::varsayilan(bugun, true);
    // The card's due dates are the database's own: only its procedures' flag lets them change.
    auto ortVade = [this](const char* deger) {
        // Sets the flag, writes the due date and clears the flag in one block, hence in one
        // transaction. The flag lives in the transaction's context, so split into separate
        // statements it might not be there when the update runs.
        exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', '1'); "
                            "UPDATE CARI_BASLIK SET ORTVADE = %1 WHERE CARIKOD = 'C1'; "
                            "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', NULL); END")
                 .arg(QString::fromLatin1(deger)));
    };
    ortVade("'2026-07-12 15:00:00'");
    report::Bindings etiket = cariSablonVerileri(m_db, kAdresEtiketSablonu, QStringLiteral("C1"), k, bugun);
    EXPECT_EQ(etiket.size(), 2);
    const auto& kartSatiri = etiket.value(QStringLiteral("frxVw_Cari_Kart"));
    ASSERT_EQ(kartSatiri->rowCount(), 1);
    EXPECT_EQ(kartSatiri->value(0, QStringLiteral("CARIKOD")).toString(), QStringLiteral("C1"));
    // From 30 June to 12 July are 12 days; the 15:00 of the due date must not count towards a
    // further one.
    EXPECT_EQ(kartSatiri->value(0, QStringLiteral("ORTVADEGUN")).toInt(), 12);
    EXPECT_TRUE(report::checkTemplate(report::PrintKinds::defaultTemplate(kAdresEtiketSablonu), etiket).isEmpty());
    ortVade("NULL");
    etiket = cariSablonVerileri(m_db, kAdresEtiketSablonu, QStringLiteral("C1"), k, bugun);
    // Without a due date the number of days is empty, not 0, which would read as due today.
    EXPECT_TRUE(etiket.value(QStringLiteral("frxVw_Cari_Kart"))->value(0, QStringLiteral("ORTVADEGUN")).isNull());
    // 5 is not one of the template kinds used here. It is refused with an exception rather than
    // answered with empty data.
    EXPECT_THROW(cariSablonVerileri(m_db, 5, QStringLiteral("C1"), k, bugun), std::invalid_argument);
}

TEST_F(Movements, EveryPrintOutFitsItsPage)
{
    const CariHareketKriteri k = CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true);
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(m_db);
    const EkstreCarisi cari = EkstreCarisi::oku(m_db, QStringLiteral("C1"));
    const EkstreBasligi b = ekstreBasligi(m_db, QStringLiteral("C1"), k);
    // The reports read from these datasets, so they are opened before the list of reports is built
    // and stay alive until after the loop.
    Dataset genel(m_db), ayrinti(m_db), kurlu(m_db), liste(m_db), gl(m_db), gla(m_db);
    CariHareketleri::ac(genel, CariHareketSekmesi::Genel, QStringLiteral("C1"), k);
    CariHareketleri::ac(ayrinti, CariHareketSekmesi::Ayrinti, QStringLiteral("C1"), k);
    CariHareketleri::ac(kurlu, CariHareketSekmesi::Kurlu, QStringLiteral("C1"), k);
    CariListesi::ac(liste, CariListeKriteri{}, CariListeSirasi::CariKod);
    GenelHareketListesi::ac(gl, GenelHareketKriteri::varsayilan(QDate(2026, 6, 30)), false, GenelHareketSirasi::Yok);
    GenelHareketListesi::ac(gla, GenelHareketKriteri::varsayilan(QDate(2026, 6, 30)), true, GenelHareketSirasi::Yok);
    // One entry for each printed form, including the portrait and landscape version of the
    // detailed statement. A new form has to be added here to be measured.
    const QList<QPair<const char*, report::Report>> dokumler = {
        {"statement", cariHareketDokumu(firma, cari, genel, b)},
        {"detailed portrait", cariHareketAyrintiDokumu(firma, cari, ayrinti, b, false)},
        {"detailed landscape", cariHareketAyrintiDokumu(firma, cari, ayrinti, b, true)},
        {"own currency", cariKurluDokumu(firma, cari, kurlu, b, QStringLiteral("TL"))},
        {"detailed by currency",
         cariAyrintiPbirimliDokumu(firma, cari, ayrinti, b,
                                   CariHareketleri::paraBirimiToplamlari(m_db, QStringLiteral("C1"), k))},
        {"list", cariListeDokumu(firma, liste, false)},
        {"contracts", cariListeDokumu(firma, liste, true)},
        {"general", genelFaliyetDokumu(firma, gl, false)},
        {"general detailed", genelFaliyetDokumu(firma, gla, true)},
    };
    for (const auto& [ad, r] : dokumler) {
        SCOPED_TRACE(ad);
        const report::RenderedDocument doc = report::layout(r);
        ASSERT_GE(doc.pageCount(), 1);
        // The right edge of an item may not pass the page's width less its right margin. The 0.01
        // allows for rounding in the positions.
        for (const report::RenderedItem& it : doc.pages[0].items)
            EXPECT_LE(it.rect.right(), r.page.width - r.page.right + 0.01) << it.text.toStdString();
        // Text can stay inside the page and still be cut by its own field, so that is checked
        // separately.
        EXPECT_EQ(test::kesilenMetinler(doc), QStringList()) << "printed whole";
    }
}

// The detailed tab's names (kind, type, payment form, centre, currency) are
// what the stored rows and their code tables give, a code table changed by
// this workstation included: the opening row has no payment form, a
// transfer reads "Havale", goods "Stok".
TEST_F(Movements, TheDetailedTabsNamesAreTheCodeTablesNamesOfTheStoredRows)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez', 1)"));
    // All values are text so that nullptr can stand for an empty payment form. A1 is goods, A2 a
    // transfer, A3 a cheque.
    const char* const satirlar[][5] = {
        // DOSYANO, ISLEMKODU, TIPI, ISLEMTURU, PARABIRIMI
        {"A0", "0", "0", "0", "0"}, {"A1", "1", "2", nullptr, "1"}, {"A2", "6", "1", "0", "0"},
        {"A3", "4", "1", "1", "1"}, {"A4", "15", "2", "3", "0"},
    };
    // The digit in the document number also sets the minute, so the rows have a fixed order; A3 is
    // the only one with a centre. The others show that an empty centre gives a blank name instead
    // of losing the row.
    for (const auto& r : satirlar)
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, "
                            "PARABIRIMI, PARAKUR, KBORC, KALACAK, S_MERKEZI) VALUES ('C1', ?, ?, ?, ?, ?, ?, 1, 5, 0, ?)"),
             {QString::fromLatin1(r[0]), QDateTime(QDate(2026, 3, 1), QTime(9, int(r[0][1] - '0'))),
              QString::fromLatin1(r[1]).toInt(), QString::fromLatin1(r[2]).toInt(),
              r[3] ? QVariant(QString::fromLatin1(r[3]).toInt()) : QVariant(QMetaType::fromType<int>()),
              QString::fromLatin1(r[4]).toInt(), r[0][1] == '3' ? QVariant(1) : QVariant(QMetaType::fromType<int>())});
    // The names as the code tables give them, joined in SQL. The order of the CASE matters: an
    // opening has no form whatever its ISLEMTURU says, and A2 reads "Havale" although its
    // ISLEMTURU is 0.
    const auto saklanan = [&] {
        return rows(QStringLiteral(
            "SELECT H.DOSYANO || '|' || COALESCE(K.KART_ADI, '') || '|' || COALESCE(T.KART_ADI, '') || '|' || "
            "COALESCE(CASE WHEN H.TIPI = 0 THEN NULL WHEN H.ISLEMKODU = 6 THEN 'Havale' "
            "WHEN H.ISLEMTURU IS NULL THEN 'Stok' ELSE U.ADI END, '') || '|' || COALESCE(M.ACIKLAMA, '') || '|' || "
            "COALESCE(P.KURADI, '') FROM CARI_HAREKET_AYRINTI H "
            "LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU "
            "LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI "
            "LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU "
            "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI "
            "LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI "
            "WHERE H.CARIKOD = 'C1' ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO"));
    };
    // Opens a new dataset at each call, so the second comparison shows what a page opened after
    // the renaming would display.
    const auto gosterilen = [&] {
        Dataset ds(m_db);
        CariHareketleri::ac(ds, CariHareketSekmesi::Ayrinti, QStringLiteral("C1"), CariHareketKriteri::varsayilan(QDate(2026, 6, 30), true));
        std::vector<std::string> out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList h{ds.text(QStringLiteral("DOSYANO"))};
            for (const char* alan : {"ISLEM_ADI", "TIPI_ADI", "ISLEMTURU_ADI", "MERKEZ_ADI", "KURADI"})
                h << ds.text(QLatin1String(alan));
            out.push_back(h.join(QLatin1Char('|')).toStdString());
        }
        return out;
    };
    const auto ilk = saklanan();
    // Guards the comparison that follows, which two empty lists would also pass.
    ASSERT_EQ(ilk.size(), 5u);
    EXPECT_EQ(gosterilen(), ilk);
    exec(QStringLiteral("UPDATE KUR_BASLIK SET KURADI = 'DOLAR' WHERE KURNO = 1"));
    exec(QStringLiteral("UPDATE CARI_ISLEM_TURLERI SET ADI = 'Peşin' WHERE ISLEMTURU = 1"));
    // Proves that the renamed currency and payment form occur in the rows. Without that the last
    // comparison could succeed even if the tab still showed names it had read earlier.
    EXPECT_NE(saklanan(), ilk);
    EXPECT_EQ(gosterilen(), saklanan());
}

} // namespace
