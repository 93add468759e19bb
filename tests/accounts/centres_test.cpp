// Responsibility centres: the list the editor keeps (numbers from two
// workstations at once, the status choice, a centre in use refused and
// kept), and the income and expense analysis per centre written into TEMP
// (its sources, days, amounts in lira, two workstations at once) with its
// two print-outs read against the rows written.

#include "AccountsFirm.h"
#include "support/OtherWorkstation.h"
#include "support/ReportText.h"

#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/SorumlulukMerkeziDokumu.h"
#include "accounts/SorumlulukMerkezleri.h"
#include "accounts/forms/TF_Sorumluluk_Merkezi_Kriter.h"
#include "accounts/forms/TF_Sorumluluk_merkezi.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "ui/InputQuery.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace darvo::test {
namespace {

using accounts::MerkezAnalizKriteri;
using accounts::MerkezRaporTipi;
using accounts::SorumlulukMerkezleri;

// Tests the list of responsibility centres and the analysis of movements by centre against a
// database. SorumlulukMerkezleri keeps the list and speaks to the user through a port, here one
// that records warnings and questions and gives set answers. merkezAnaliziYaz clears TEMP and
// fills it from account, cash and bank movements; merkezAnalizDokumu makes a report of those rows.
// The fixture's helpers insert centres and movements under document numbers that the tests then
// look for in TEMP. The last two tests work through the windows, where the session and the input
// presenter are process-wide and are reset after each test.
class KayitliPort : public UserPort {
public:
    QStringList uyarilar;
    QStringList sorular;
    QString silinmeyenHak; // the letter refused
    // Left unset, prompt answers like a user who cancelled.
    std::optional<QString> cevap;
    // With no letter set every right is allowed; a set letter is refused whatever the first
    // argument says.
    bool allowed(const QString&, QChar harf) override { return silinmeyenHak != harf; }
    void warn(const QString&, const QString& text) override { uyarilar << text; }
    // Says yes to every question, so a delete goes on once it has asked; sorular shows whether it
    // did.
    bool ask(const QString& text) override
    {
        sorular << text;
        return true;
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return cevap; }
    void focus(const QString&) override {}
};

// The first page as a picture, for a person to look at.
void sayfaResmi(const report::Report& r, const QString& ad)
{
    // Without DARVO_SHOTS_DIR the report is not even laid out, so an ordinary run draws nothing
    // and needs no folder.
    const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (!klasor.isEmpty()) {
        EXPECT_TRUE(report::pageImage(report::layout(r), 0, 110).save(QDir(klasor).filePath(ad)));
    }
}

// Reads ISO text such as 2026-03-31T23:59:00. A mistake in the text gives an invalid QDateTime and
// no error, so keep to this form.
QDateTime an(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

class CentresTest : public AccountsFirm {
protected:
    void merkez(int no, const QString& ad, int aktif = 1) const
    {
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (?, ?, ?)"), {no, ad, aktif});
    }
    // An empty QVariant as merkez stores NULL, that is, a movement without a centre. Amounts
    // travel as text, so no binary rounding touches them on the way to the database.
    void cariHareket(const char* tarih, int kod, const char* borc, const char* alacak, const QVariant& merkez,
                     const char* no, const QString& kodu = QStringLiteral("C1")) const
    {
        // TIPI follows from borc: the exact text 0 gives 1, anything else 2. A text such as 0.00
        // would count as an amount here, so write zero as 0.
        exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, S_MERKEZI, "
                            "DOSYANO, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kodu, an(tarih), kod, QByteArray(borc) == "0" ? 1 : 2, QString::fromLatin1(borc),
              QString::fromLatin1(alacak), merkez, QString::fromUtf8(no), QStringLiteral("Cari %1").arg(no)});
    }
    void kasaHareket(const QString& kasa, const char* tarih, int kod, const char* borc, const char* alacak,
                     const QVariant& merkez, const char* no) const
    {
        // The sides are the other way round from the account movement: an amount in borc gives
        // TIPI 1 and the text 0 gives 2.
        exec(QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, S_MERKEZI, "
                            "DOSYANO, ILGILI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kasa, an(tarih), kod, QByteArray(borc) == "0" ? 2 : 1, QString::fromLatin1(borc),
              QString::fromLatin1(alacak), merkez, QString::fromUtf8(no), QStringLiteral("İlgili %1").arg(no)});
    }
    // A bank exit slip of one line of `tur` (3 advice, 6 employee, 7
    // expense), posted by the database.
    void bankaCikisi(const char* no, int tur, const QString& karsi, const char* tutar, const QDate& gun, int merkez) const
    {
        // The slip comes first because its line needs the key returned here. The number is what
        // follows the two letters: BÇ1 gives 1, stored apart from the letters.
        QSqlQuery q = run(QStringLiteral("INSERT INTO BANKA_BORDRO (BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG) "
                                         "VALUES (2, 'B1', ?, 'BÇ', ?) RETURNING INDEXNO"),
                          {QDateTime(gun, QTime(0, 0)), QString::fromUtf8(no).mid(2).toInt()});
        ASSERT_TRUE(q.next());
        exec(QStringLiteral("INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, VADE, TUTARI, "
                            "PARABIRIMI, S_MERKEZI, ACIKLAMA) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
             {q.value(0), tur, karsi, QDateTime(gun, QTime(0, 0)), QString::fromLatin1(tutar), merkez,
              QStringLiteral("Banka %1").arg(QString::fromUtf8(no))});
    }
    // The TEMP rows of this connection as "centre|source|number|code|account|in|out".
    std::vector<std::string> temp() const
    {
        // Ordered by time, then source and number, which the expected lists rely on. ALAN12 is the
        // amount in and ALAN11 the amount out, so the two are read in that order and not by their
        // numbers.
        return rows(QStringLiteral("SELECT ALAN1, ALAN2, ALAN3, ALAN4, ALAN5, ALAN12, ALAN11 FROM TEMP "
                                   "ORDER BY ALAN22, ALAN2, ALAN3"));
    }
    // Both days belong to the period, the last one up to its midnight. Without a centre the
    // criteria cover all of them.
    static MerkezAnalizKriteri donem(const QDate& bas, const QDate& bit, std::optional<int> merkez = std::nullopt)
    {
        // tarihSiniri keeps its default, under which the two days apply; a test that wants no
        // limit switches it off.
        MerkezAnalizKriteri k;
        k.merkez = merkez;
        k.baslangic = bas;
        k.bitis = bit;
        return k;
    }
    // Accounts, boxes, banks and cards the movements name.
    void hesaplar() const
    {
        merkez(1, QStringLiteral("Merkez"));
        merkez(2, QStringLiteral("Şube"));
        addAccount(QStringLiteral("C1"), QStringLiteral("Işık Ticaret"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'P1', 'Ayşe', 'Öztürk')"));
    }
};

// ------------------------------------------------------------------ the list

TEST_F(CentresTest, TwoWorkstationsAddingAtOnceGetTwoNumbers)
{
    merkez(4, QStringLiteral("Depo"));
    KayitliPort port;
    SorumlulukMerkezleri liste(m_db, port);
    liste.open();
    // The other workstation has written its centre and not committed yet:
    // a number proposed as the largest plus one would be 5 on both.
    OtherWorkstation other(m_db, QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (ACIKLAMA) VALUES ('Ofis')"), {},
                           std::chrono::milliseconds(300));
    ASSERT_TRUE(other.wrote()) << other.error().toStdString();
    port.cevap = QStringLiteral("  Mağaza  ");
    // Takes the name from the prompt, trims the blanks round it and opens a new row; the row
    // reaches the database with post.
    ASSERT_TRUE(liste.yeniKayit());
    liste.rows().post();
    // The other row can be counted only after its transaction has ended, so this comes before the
    // queries.
    other.finish();
    EXPECT_EQ(rows(QStringLiteral("SELECT ACIKLAMA, AKTIF FROM SORUMLULUK_MERKEZI ORDER BY ACIKLAMA")),
              (std::vector<std::string>{"Depo|1", "Mağaza|1", "Ofis|1"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT INDEXNO) FROM SORUMLULUK_MERKEZI")).toInt(), 3);
    // The number is read back into the list after post. It is only checked to be above 4, since it
    // does not matter which workstation got which number.
    EXPECT_GT(liste.rows().value(QStringLiteral("INDEXNO")).toInt(), 4);
}

TEST_F(CentresTest, StatusChoiceShowsAllActiveOrPassiveAndANewCentreStartsActive)
{
    merkez(1, QStringLiteral("Merkez"), 1);
    merkez(2, QStringLiteral("Eski Şube"), 0);
    merkez(3, QStringLiteral("Depo"), 1);
    KayitliPort port;
    SorumlulukMerkezleri liste(m_db, port);
    liste.open();
    auto adlar = [&] {
        QStringList l;
        for (int r = 0; r < liste.rows().recordCount(); ++r)
            l << liste.rows().valueAt(r, liste.rows().fieldIndex(QStringLiteral("ACIKLAMA"))).toString();
        return l;
    };
    const struct {
        SorumlulukMerkezleri::Durum durum;
        QStringList adlar;
    } cases[] = {
        {SorumlulukMerkezleri::Durum::Hepsi, {"Merkez", "Eski Şube", "Depo"}},
        {SorumlulukMerkezleri::Durum::Aktif, {"Merkez", "Depo"}},
        {SorumlulukMerkezleri::Durum::Pasif, {"Eski Şube"}},
    };
    for (const auto& c : cases) {
        liste.setDurum(c.durum);
        EXPECT_EQ(adlar(), c.adlar) << int(c.durum);
    }
    // Added while the passive ones show: the list shows it, active.
    port.cevap = QString(60, QLatin1Char('x'));
    // The loop ended on the passive choice. The name given has 60 letters and is cut to 50, as the
    // stored length shows.
    ASSERT_TRUE(liste.yeniKayit());
    liste.rows().post();
    EXPECT_EQ(one(QStringLiteral("SELECT CHAR_LENGTH(ACIKLAMA), AKTIF FROM SORUMLULUK_MERKEZI WHERE INDEXNO > 3")),
              "50|1");
    EXPECT_TRUE(adlar().contains(QString(50, QLatin1Char('x'))));
    port.cevap = QStringLiteral("   ");
    EXPECT_FALSE(liste.yeniKayit()) << "a blank name starts no row";
    EXPECT_FALSE(liste.rows().isEditing());
}

// Every table that names a centre keeps it: the delete is refused with the
// database's text, and the row stays; a centre nothing names goes.
TEST_F(CentresTest, ACentreInUseIsRefusedAndKept)
{
    hesaplar();
    // Each statement takes the centre number as its one parameter. The user is written with UPDATE
    // OR INSERT, so it works whether or not ALI is already there.
    const struct {
        const char* yer;
        QString kullan;
    } cases[] = {
        {"a current-account movement", QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, ISLEMKODU, TIPI, "
                                                      "BORC, ALACAK, S_MERKEZI) VALUES ('C1', CURRENT_TIMESTAMP, 4, 1, 0, 5, ?)")},
        {"a cash movement", QStringLiteral("INSERT INTO KASA_HAREKET (KASAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, "
                                           "S_MERKEZI) VALUES ('K1', CURRENT_TIMESTAMP, 1, 1, 5, 0, ?)")},
        {"a user's default centre", QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME, S_MERKEZI) VALUES ('ALI', ?) "
                                                   "MATCHING (USERNAME)")},
        {"a received cheque", QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, TUTAR, VADE, ALINANKISI, "
                                             "CEKDURUMU, S_MERKEZI) VALUES (900, 'CK9', 10, CURRENT_DATE, 'C1', 0, ?)")},
    };
    int no = 10;
    for (const auto& c : cases) {
        // A new centre for each case, from 11 on, so the refusal can come only from the reference
        // just written and not from an earlier one.
        ++no;
        merkez(no, QStringLiteral("Kullanılan %1").arg(no));
        exec(c.kullan, {no});
        KayitliPort port;
        SorumlulukMerkezleri liste(m_db, port);
        liste.open();
        // kayitSil works on the current row, so the list is moved to the centre first.
        ASSERT_TRUE(liste.rows().locate(QStringLiteral("INDEXNO"), no)) << c.yer;
        // The user is asked first; then the database refuses the delete, which kayitSil turns into
        // a warning and false instead of letting the error through.
        EXPECT_FALSE(liste.kayitSil()) << c.yer;
        EXPECT_EQ(port.sorular, QStringList{SorumlulukMerkezleri::silmeSorusu()}) << c.yer;
        EXPECT_EQ(port.uyarilar, QStringList{SorumlulukMerkezleri::kullanimdaMetni()}) << c.yer;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SORUMLULUK_MERKEZI WHERE INDEXNO = ?"), {no}).toInt(), 1)
            << c.yer;
    }
    // The warning is the database's own text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS "
                                    "WHERE RDB$EXCEPTION_NAME = 'SORUMLULUK_MERKEZI_KULLANIMDA'"))
                  .toString(),
              SorumlulukMerkezleri::kullanimdaMetni());

    // Unused: deleted, unless the delete right is refused, which asks nothing.
    merkez(50, QStringLiteral("Boş"));
    KayitliPort hakYok;
    // kayitSil asks for the right with the letter S. Refused, it ends with SilentAbort before the
    // question, and centre 50 is still there for the second port, which is allowed everything.
    hakYok.silinmeyenHak = QStringLiteral("S");
    SorumlulukMerkezleri kisitli(m_db, hakYok);
    kisitli.open();
    ASSERT_TRUE(kisitli.rows().locate(QStringLiteral("INDEXNO"), 50));
    EXPECT_THROW(kisitli.kayitSil(), SilentAbort);
    EXPECT_TRUE(hakYok.sorular.isEmpty());
    KayitliPort port;
    SorumlulukMerkezleri liste(m_db, port);
    liste.open();
    ASSERT_TRUE(liste.rows().locate(QStringLiteral("INDEXNO"), 50));
    EXPECT_TRUE(liste.kayitSil());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SORUMLULUK_MERKEZI WHERE INDEXNO = 50")).toInt(), 0);
}

// The refusal asks every table with an S_MERKEZI column, whichever script
// adds one; the totals table follows its movements and is not asked.
TEST_F(CentresTest, TheRefusalAsksEveryTableThatNamesACentre)
{
    // Reads the text of the database's own delete trigger, in upper case so that the letter case
    // of the script does not matter.
    const QString kaynak = scalar(QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                                                 "WHERE RDB$TRIGGER_NAME = 'SORUMLULUK_MERKEZI_BD'"))
                               .toString()
                               .toUpper();
    ASSERT_FALSE(kaynak.isEmpty());
    // Views and system tables are left out: a view shows columns of other tables and stores no
    // reference itself. TRIM removes the blanks that pad system names.
    QSqlQuery q = run(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                     "WHERE RF.RDB$FIELD_NAME = 'S_MERKEZI' AND R.RDB$VIEW_BLR IS NULL "
                                     "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    int tablolar = 0;
    while (q.next()) {
        const QString tablo = q.value(0).toString();
        if (tablo == QLatin1String("CARI_HAREKET_AYRINTI_TOPLAM"))
            continue;
        ++tablolar;
        // The trigger has to use this exact wording, alias X included. The blank and X after the
        // name keep CARI_HAREKET from matching a longer name such as CARI_HAREKET_AYRINTI_TOPLAM.
        EXPECT_TRUE(kaynak.contains(QStringLiteral("FROM %1 X WHERE X.S_MERKEZI = OLD.INDEXNO").arg(tablo)))
            << tablo.toStdString() << " names centres and is not asked";
    }
    // Guards the loop itself: a query that found no table would otherwise pass without testing
    // anything.
    EXPECT_GT(tablolar, 30);
}

// -------------------------------------------------------------- the analysis

TEST_F(CentresTest, TheAnalysisCollectsTheTaggedMovementsOfTheThreeSources)
{
    hesaplar();
    // Current account.
    cariHareket("2026-03-01T00:00:00", 0, "0", "0", 1, "AÇ0");    // an empty opening: left out
    cariHareket("2026-03-01T00:00:00", 0, "120", "0", 1, "AÇ1");  // an opening with an amount
    // For an account alacak becomes the amount in and borc the amount out. For cash it is the
    // reverse, so the borc of 200 in KT1 below is money in.
    cariHareket("2026-03-02T10:00:00", 4, "0", "75.25", 1, "TH1"); // collection slip: in
    cariHareket("2026-03-03T10:00:00", 3, "40", "0", 2, "TD1");    // payment slip: out
    cariHareket("2026-03-04T10:00:00", 1, "500", "0", 1, "FT1");   // an invoice: not an analysed code
    cariHareket("2026-03-05T10:00:00", 4, "0", "9", QVariant(), "TH2"); // no centre
    // Cash.
    kasaHareket(QStringLiteral("K1"), "2026-03-31T23:59:00", 1, "200", "0", 1, "KT1"); // receipt, last minute: in
    // KT1 at 23:59 and this one a minute later stand on either side of the limit. Comparing with
    // the last day at 00:00 would lose KT1; including the next midnight would let this one in.
    kasaHareket(QStringLiteral("K1"), "2026-04-01T00:00:00", 1, "7", "0", 1, "KT2");   // next midnight: out of the period
    kasaHareket(QStringLiteral("K1"), "2026-03-10T09:00:00", 2, "0", "30.50", 2, "KÇ1"); // payment: out
    kasaHareket(QStringLiteral("K1"), "2026-03-10T09:30:00", 16, "11", "0", 1, "BG1");  // a bank entry's cash: not taken
    // Bank: the exit slip's expense and employee lines; an advice line is not taken.
    bankaCikisi("BÇ1", 7, QStringLiteral("G1"), "60", QDate(2026, 3, 15), 1);
    bankaCikisi("BÇ2", 6, QStringLiteral("P1"), "45", QDate(2026, 3, 16), 2);
    bankaCikisi("BÇ3", 3, QString(), "99", QDate(2026, 3, 17), 1);
    exec(QStringLiteral("INSERT INTO BANKA_HAREKET (BANKAKODU, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, S_MERKEZI, "
                        "DOSYANO) VALUES ('B1', ?, 13, 2, 0, 15, 2, 'GG1')"),
         {an("2026-03-20T12:00:00")});

    // Of the 14 movements six fall out: AÇ0, FT1, TH2, KT2, BG1 and BÇ3. The return value is the
    // number of rows written.
    EXPECT_EQ(accounts::merkezAnaliziYaz(m_db, donem(QDate(2026, 3, 1), QDate(2026, 3, 31))), 8);
    EXPECT_EQ(temp(), (std::vector<std::string>{
                          "Merkez|CARİ|AÇ1|0|C1|0.000000|120.000000",
                          "Merkez|CARİ|TH1|4|C1|75.250000|0.000000",
                          "Şube|CARİ|TD1|3|C1|0.000000|40.000000",
                          "Şube|KASA|KÇ1|2|K1|0.000000|30.500000",
                          "Merkez|BANKA|BÇ1|2|B1|0.000000|60.000000",
                          "Şube|BANKA|BÇ2|2|B1|0.000000|45.000000",
                          "Şube|BANKA|GG1|13|B1|0.000000|15.000000",
                          "Merkez|KASA|KT1|1|K1|200.000000|0.000000",
                      }));
    // ALAN6 is the movement's own text, taken from ILGILI for cash and from ACIKLAMA for an
    // account; ALAN21 is the name of the box or account.
    EXPECT_EQ(one(QStringLiteral("SELECT ALAN6, ALAN21 FROM TEMP WHERE ALAN3 = 'KT1'")), "İlgili KT1|Merkez Kasa");
    EXPECT_EQ(one(QStringLiteral("SELECT ALAN6, ALAN21 FROM TEMP WHERE ALAN3 = 'TH1'")), "Cari TH1|Işık Ticaret");

    // One centre; without the date limit the next midnight's receipt is in.
    MerkezAnalizKriteri birMerkez = donem(QDate(2026, 3, 1), QDate(2026, 3, 31), 1);
    birMerkez.tarihSiniri = false;
    // The five are AÇ1, TH1, BÇ1, KT1 and KT2. The Şube rows of the run before must be gone, which
    // the next query shows.
    EXPECT_EQ(accounts::merkezAnaliziYaz(m_db, birMerkez), 5);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT ALAN1 FROM TEMP")), std::vector<std::string>{"Merkez"});
    EXPECT_EQ(one(QStringLiteral("SELECT ALAN3 FROM TEMP WHERE ALAN22 = ?"), {an("2026-04-01T00:00:00")}), "KT2");

    // A period of nothing leaves TEMP empty.
    EXPECT_EQ(accounts::merkezAnaliziYaz(m_db, donem(QDate(2025, 1, 1), QDate(2025, 12, 31))), 0);
    // The run before left five rows, so an empty table shows that TEMP is cleared even when
    // nothing is found.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TEMP")).toInt(), 0);
}

TEST_F(CentresTest, AForeignCashBoxCountsInLiraAtTheRateOfItsDay)
{
    hesaplar();
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('KD', 'Dolar Kasa', 0, 1)"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-01', 1, 30.5)"));
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-05', 1, 31.25)"));
    kasaHareket(QStringLiteral("KD"), "2026-03-05T16:00:00", 1, "10", "0", 1, "D1"); // the day's rate
    kasaHareket(QStringLiteral("KD"), "2026-03-04T16:00:00", 2, "0", "3", 1, "D2");  // the newest before it
    kasaHareket(QStringLiteral("KD"), "2026-02-20T16:00:00", 1, "2", "0", 1, "D3");  // no rate up to it yet
    MerkezAnalizKriteri k;
    k.tarihSiniri = false;
    EXPECT_EQ(accounts::merkezAnaliziYaz(m_db, k), 3);
    // D1 is 10 x 31.25 = 312.50. On 4 March the rate of 1 March still holds, so D2 is 3 x 30.5 =
    // 91.50. On 20 February there is no rate yet, and the amount of D3 passes unchanged, 2 as
    // 2.00.
    EXPECT_EQ(rows(QStringLiteral("SELECT ALAN3, ALAN12, ALAN11 FROM TEMP ORDER BY ALAN3")),
              (std::vector<std::string>{"D1|312.500000|0.000000", "D2|0.000000|91.500000", "D3|2.000000|0.000000"}));
}

// TEMP is each connection's own: a second workstation's run neither empties
// nor joins the first one's rows.
TEST_F(CentresTest, TwoWorkstationsAnalysingAtOnceKeepTheirOwnRows)
{
    hesaplar();
    cariHareket("2026-03-02T10:00:00", 4, "0", "10", 1, "A1");
    cariHareket("2026-03-02T11:00:00", 4, "0", "20", 2, "B1");
    ConnectionParams p;
    p.databasePath = m_db.databaseName();
    const QString ad = m_name + QStringLiteral("-ikinci");
    {
        // Lives in an inner block together with the query on it: Qt wants both gone before a
        // connection is removed.
        QSqlDatabase ikinci = Connection::open(ad, p);
        // Both runs come before either table is read; with a shared TEMP the second run would have
        // replaced or joined A1.
        EXPECT_EQ(accounts::merkezAnaliziYaz(m_db, donem(QDate(2026, 3, 1), QDate(2026, 3, 31), 1)), 1);
        EXPECT_EQ(accounts::merkezAnaliziYaz(ikinci, donem(QDate(2026, 3, 1), QDate(2026, 3, 31), 2)), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT ALAN3 FROM TEMP")), std::vector<std::string>{"A1"});
        QSqlQuery q = runQuery(ikinci, QStringLiteral("SELECT ALAN3 FROM TEMP"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("B1"));
        EXPECT_FALSE(q.next());
    }
    Connection::close(ad);
}

// Both layouts print what TEMP holds: each row's amounts under their
// headings, the count, the difference and the sums of the rows read back.
TEST_F(CentresTest, BothPrintOutsShowTheRowsWritten)
{
    hesaplar();
    cariHareket("2026-03-02T10:00:00", 4, "0", "1234.50", 1, "TH1");
    cariHareket("2026-03-03T10:00:00", 4, "0", "100", 1, "TH2");
    kasaHareket(QStringLiteral("K1"), "2026-03-04T09:00:00", 2, "0", "34.25", 1, "KÇ1");
    const MerkezAnalizKriteri k = donem(QDate(2026, 3, 1), QDate(2026, 3, 31));

    // The report runs the analysis itself, so TEMP needs no filling first and can be queried
    // afterwards for the rows behind the page.
    const report::Report detayli = accounts::merkezAnalizDokumu(m_db, MerkezRaporTipi::Detayli, k);
    sayfaResmi(detayli, QStringLiteral("TF_Sorumluluk_Merkezi_Aliz_sayfa_detayli.png"));
    const QString detay = raporMetni(detayli);
    EXPECT_TRUE(detay.contains(accounts::merkezAnalizBasligi(MerkezRaporTipi::Detayli))) << qPrintable(detay);
    for (const char* baslik : {"Hareket Tarihi", "Belge Türü", "Belge No", "S Merkezi ", "Cari & Gider & Peronel",
                               "Tahsilatlar Giren ", "Ödemeler Tediye Çıkan"})
        EXPECT_TRUE(detay.contains(QString::fromUtf8(baslik))) << baslik;
    // The sums, read from the stored rows.
    const std::string toplam = one(QStringLiteral("SELECT COUNT(*), SUM(ALAN12), SUM(ALAN11) FROM TEMP"));
    // 1234.50 + 100 = 1334.50 in and 34.25 out, so the difference printed must be 1300.25.
    EXPECT_EQ(toplam, "3|1334.500000|34.250000");
    // The blanks between columns depend on the layout, so runs of them are reduced to one before
    // the line is looked for.
    EXPECT_TRUE(detay.simplified().contains(QStringLiteral("02/03/2026 10:00 CARİ TH1 Merkez Işık Ticaret Cari TH1 1,234.50 0.00")))
        << qPrintable(detay);
    EXPECT_TRUE(detay.contains(QStringLiteral("Listelenen : 3")));
    EXPECT_TRUE(detay.contains(QStringLiteral("FARK: 1,300.25")));
    EXPECT_TRUE(detay.contains(QStringLiteral("ALT TOPLAMLAR : 1,334.50 34.25")));

    const report::Report ozetli = accounts::merkezAnalizDokumu(m_db, MerkezRaporTipi::Ozet, k);
    sayfaResmi(ozetli, QStringLiteral("TF_Sorumluluk_Merkezi_Aliz_sayfa_ozet.png"));
    const QString ozet = raporMetni(ozetli);
    EXPECT_TRUE(ozet.contains(accounts::merkezAnalizBasligi(MerkezRaporTipi::Ozet)));
    // The summary makes one line per centre, source and account: TH1 and TH2 fall together as 2
    // documents with 1,334.50, and the cash payment stands alone.
    EXPECT_TRUE(ozet.simplified().contains(QStringLiteral("Merkez CARİ C1 Işık Ticaret 2 Adet Belge ile 1,334.50 0.00")))
        << qPrintable(ozet);
    EXPECT_TRUE(ozet.simplified().contains(QStringLiteral("Merkez KASA K1 Merkez Kasa 1 Adet Belge ile 0.00 34.25")));
    EXPECT_TRUE(ozet.contains(QStringLiteral("2 Adet Belge ile ")));
    // Counts the summary's lines, 2, and not the 3 movements behind them.
    EXPECT_TRUE(ozet.contains(QStringLiteral("Listelenen : 2")));
    EXPECT_TRUE(ozet.contains(QStringLiteral("FARK : 1,300.25")));
}

// ------------------------------------------------------------- the windows

class CentreWindows : public CentresTest {
protected:
    // The input presenter and the session outlive a test, and the presenter may refer to a test's
    // local variables. googletest calls this even after a fatal failure, so neither reaches the
    // next test.
    void TearDown() override
    {
        setInputPresenter({});
        Session::instance().reset();
        CentresTest::TearDown();
    }
};

TEST_F(CentreWindows, TheEditorByKeyboard)
{
    merkez(1, QStringLiteral("Merkez"));
    merkez(2, QStringLiteral("Eski Şube"), 0);
    MessageRecorder messages;
    QStringList sorulan;
    setInputPresenter([&](const InputRequest& r) -> std::optional<QString> {
        sorulan << r.baslik + QLatin1Char('|') + r.soru;
        return QStringLiteral("Mağaza");
    });
    TF_Sorumluluk_merkezi w(m_db);
    w.show();
    // Key handling depends on which window is active and holds the focus, so the window is
    // activated and waited for before keys are sent.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Grid->setFocus();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.durumSecenegi(SorumlulukMerkezleri::Durum::Hepsi)->isChecked());
    EXPECT_EQ(w.liste().rows().recordCount(), 2);
    EXPECT_EQ(w.Grid->model()->index(1, 1).data().toString(), QStringLiteral("Hayır"));
    // The buttons follow the state of the list: at rest a new row can be started and there is
    // nothing to save; while a row is being added it is the other way round.
    EXPECT_TRUE(w.YeniKayit->isEnabled());
    EXPECT_FALSE(w.Kaydet->isEnabled());

    ASSERT_EQ(QApplication::activeWindow(), &w);
    // "Yeni Kayıt" reached with Tab and pressed with Space.
    w.YeniKayit->setFocus();
    QTest::keyClick(w.YeniKayit, Qt::Key_Space);
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("Sorumluluk Merkezi |Yeni Sorumluluk Merkezi Adı Giriniz")});
    ASSERT_EQ(w.liste().rows().state(), Dataset::State::Insert);
    EXPECT_FALSE(w.YeniKayit->isEnabled());
    EXPECT_FALSE(w.KayitSil->isEnabled());
    EXPECT_TRUE(w.Kaydet->isEnabled() && w.Iptal->isEnabled());
    saveShot(&w, QStringLiteral("TF_Sorumluluk_merkezi.png"));
    QTest::keyClick(w.Grid, Qt::Key_F2);
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA, AKTIF FROM SORUMLULUK_MERKEZI WHERE INDEXNO > 2")), "Mağaza|1");
    EXPECT_TRUE(w.YeniKayit->isEnabled());

    // "Durum" by keyboard: the passive ones.
    w.durumSecenegi(SorumlulukMerkezleri::Durum::Pasif)->setFocus();
    QTest::keyClick(w.durumSecenegi(SorumlulukMerkezleri::Durum::Pasif), Qt::Key_Space);
    // Mağaza was stored as active, so Eski Şube is the single passive row and also the current
    // one, which the edit below changes.
    EXPECT_EQ(w.liste().rows().recordCount(), 1);

    // A change left unsaved is saved by Esc.
    w.liste().rows().edit();
    w.liste().rows().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Kapanan Şube"));
    w.Grid->setFocus();
    // Escape posts the open change before it closes the window; the query after it reads the
    // database, not the list.
    QTest::keyClick(w.Grid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE INDEXNO = 2")), "Kapanan Şube");
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CentreWindows, TheAnalysisDialogStartsOnTheUsersActiveCentreAndStaysOpenAfterPrinting)
{
    hesaplar();
    merkez(3, QStringLiteral("Kapalı"), 0);
    cariHareket("2026-03-02T10:00:00", 4, "0", "10", 1, "A1");
    cariHareket("2026-03-02T11:00:00", 4, "0", "20", 2, "B1");
    // An active centre is preselected. A passive one, none at all and an unknown number fall back
    // to the entry Hepsi, and the dialog is still built.
    const struct {
        const char* kendi;
        const char* gorulen;
    } cases[] = {{"2", "Şube"}, {"3", "<Hepsi>"}, {"", "<Hepsi>"}, {"99", "<Hepsi>"}};
    for (const auto& c : cases) {
        Session::instance().Ayarlar.OturumSMerkezi = QString::fromLatin1(c.kendi);
        TF_Sorumluluk_Merkezi_Kriter d(MerkezRaporTipi::Ozet, m_db);
        EXPECT_EQ(d.control<QComboBox>(QStringLiteral("merkez"))->currentText(), QString::fromUtf8(c.gorulen))
            << c.kendi;
    }

    Session::instance().Ayarlar.OturumSMerkezi = QStringLiteral("2");
    for (MerkezRaporTipi tip : {MerkezRaporTipi::Detayli, MerkezRaporTipi::Ozet}) {
        TF_Sorumluluk_Merkezi_Kriter d(tip, m_db);
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        d.show();
        QApplication::setActiveWindow(&d);
        // Set explicitly, so that the movements of March 2026 fall in the period whatever day the
        // test runs on.
        d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->setDate(QDate(2026, 1, 1));
        d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(QDate(2026, 12, 31));
        d.control<QComboBox>(QStringLiteral("merkez"))->setFocus();
        const QString ad = tip == MerkezRaporTipi::Detayli ? QStringLiteral("detayli") : QStringLiteral("ozet");
        saveShot(&d, QStringLiteral("TF_Sorumluluk_Merkezi_Kriter_%1.png").arg(ad));
        QString onizleme;
        // The preview is modal and holds up the key press that opens it, so this must be queued
        // beforehand. It runs inside the preview's event loop, takes the title and closes the
        // window. If another window or none is modal, the title stays empty and the check after
        // the key press fails.
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<report::TF_Yazdir*>(QApplication::activeModalWidget())) {
                m->resize(1366, 768);
                saveShot(m, QStringLiteral("TF_Sorumluluk_Merkezi_Aliz_%1.png").arg(ad));
                onizleme = m->windowTitle();
                m->reject();
            }
        });
        QTest::keyClick(d.control<QComboBox>(QStringLiteral("merkez")), Qt::Key_Return); // "Yazdır", the default
        EXPECT_FALSE(onizleme.isEmpty()) << "the print-out was not shown";
        EXPECT_TRUE(d.isVisible());
        // The dialog printed for the preselected centre 2, so A1 of centre 1 is missing. In the
        // second round there is still a single row, because the new run replaced the earlier one.
        EXPECT_EQ(rows(QStringLiteral("SELECT ALAN3 FROM TEMP")), std::vector<std::string>{"B1"});
        EXPECT_EQ(d.RaporTipi(), int(tip));
    }
}

} // namespace
} // namespace darvo::test
