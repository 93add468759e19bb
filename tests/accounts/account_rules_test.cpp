// The rule classes under the account card, the quick card and the pickers,
// driven without a window on a real firm database.

#include "AccountsFirm.h"

#include "accounts/CariArama.h"
#include "accounts/CariBakiye.h"
#include "accounts/CariKart.h"
#include "accounts/KalemArama.h"
#include "accounts/KodUretici.h"
#include "core/TurkceMetin.h"
#include "db/fbsql/FbApi.h"

#include <QSqlQuery>

#include <QStringList>

#include <optional>

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

// ------------------------------------------------------------ code groups

class KodUreticiTest : public AccountsFirm {
protected:
    // Adds one account per code, in list order, so a case can put a larger number before a smaller
    // one, as K041 before K007.
    void codes(const QStringList& list) const
    {
        for (const QString& c : list)
            addAccount(c);
    }
};

TEST_F(KodUreticiTest, ProposesTheNextFreeCodeAcrossGroupBoundaries)
{
    // One row is one call of oner: the codes already stored, the group, the number of digits
    // wanted (0 for no fixed width) and the code expected back.
    struct Case {
        QStringList existing;
        const char* group;
        int length;
        const char* expected; // empty: the group is full
    };
    // Worked through: 120AB007 leaves AB007 after the group 120, read as 00007, so the next number
    // is 8, padded to five digits: 12000008. KA9 likewise counts as 09, which ties with K09 and
    // gives K10.
    const Case cases[] = {
        {{}, "K", 3, "K001"},
        {{"K041", "K007"}, "K", 3, "K042"},
        {{"K099"}, "K", 3, "K100"},                      // a digit more, same width
        {{"K999"}, "K", 3, ""},                          // full: no K1000
        {{"K998", "K1000"}, "K", 3, "K999"},             // longer codes are not the group's
        {{"KA41"}, "K", 3, "K042"},                      // letters count as 0
        {{"K09", "KA9"}, "K", 2, "K10"},
        {{"K09", "KA1"}, "K", 2, "K10"},                 // the largest number, not the largest text
        {{"120AB007"}, "120", 5, "12000008"},
        {{"K001", "k005"}, "K", 3, "K002"},              // the group is case-sensitive
        {{"M001", "MA001"}, "M", 3, "M002"},             // MA001 is four characters after M
        {{}, "G", 0, "G1"},                              // no fixed width: the number grows
        {{"G1", "G9"}, "G", 0, "G10"},
        {{}, "ABCDEFGHIJKLMNO", 3, ""},                  // 15 + 3 > 17 characters
        {{"ABCDEFGHIJKLMN99"}, "ABCDEFGHIJKLMN", 2, ""}, // 16 characters, the last number
        {{"4000", "4001"}, " 4 ", 3, "4002"},            // blanks around the group
    };
    // All cases run in one database, so the table is emptied first; otherwise the codes of an
    // earlier case would raise the next proposal.
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM CARI_BASLIK"));
        codes(c.existing);
        const KodOnerisi k = KodUretici::cari(m_db).oner(QString::fromUtf8(c.group), c.length);
        const std::string where = "group " + std::string(c.group) + " length " + std::to_string(c.length)
            + " after " + c.existing.join(QLatin1Char(',')).toStdString();
        // The first character of an empty C string is its terminating zero, so this picks out the
        // rows that expect a full group. Those must report GrupDolu and also leave the code empty.
        if (*c.expected == 0) {
            EXPECT_EQ(k.sonuc, KodOnerisi::Sonuc::GrupDolu) << where << " gave " << k.kod.toStdString();
            EXPECT_TRUE(k.kod.isEmpty()) << where;
        } else {
            EXPECT_TRUE(k.tamam()) << where;
            EXPECT_EQ(k.kod.toStdString(), c.expected) << where;
        }
    }
}

// The same group is asked of both tables. SHG009 exists only in GIDER_BASLIK, so that side goes on
// to SHG010 while GELIR_BASLIK starts at SHG001.
TEST_F(KodUreticiTest, ItemCardsNumberTheirOwnTables)
{
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('SHG009', 'a')"));
    EXPECT_EQ(KodUretici::gider(m_db).oner(QStringLiteral("SHG"), 3).kod.toStdString(), "SHG010");
    EXPECT_EQ(KodUretici::gelir(m_db).oner(QStringLiteral("SHG"), 3).kod.toStdString(), "SHG001");
}

// --------------------------------------------------------------- the card

struct Conversation {
    QStringList warnings;
    QStringList rights;                       // "a011/E" asked
    QStringList refused;                      // letters refused
    // Answers are taken from the front, one for each prompt. When none is left the prompt counts
    // as cancelled, so a test must queue as many as the prompts it means to answer.
    QStringList groupsAnswered;               // answers to the group prompt, in order
    QStringList presets;                      // what the prompt was preset with
    QStringList focused;

    // The callbacks hold a pointer to this object, so it must outlive the card and stay where it
    // is. The tests declare it before the CariKart, which is therefore destroyed first.
    CariKartEtkilesim etkilesim()
    {
        CariKartEtkilesim e;
        e.hak = [this](const QString& kod, QChar harf) {
            // The question is noted before the answer is worked out, so a refused right shows up
            // in the list as well.
            rights << kod + QLatin1Char('/') + harf;
            return !refused.contains(QString(harf));
        };
        e.uyari = [this](const QString& t) { warnings << t; };
        e.grupSor = [this](const QString& oneri) -> std::optional<QString> {
            // The preset is noted even when the prompt is then cancelled, so presets counts the
            // prompts shown, not the answers given.
            presets << oneri;
            if (groupsAnswered.isEmpty())
                return std::nullopt;
            return groupsAnswered.takeFirst();
        };
        e.odakla = [this](const QString& f) { focused << f; };
        return e;
    }
};

class CariKartTest : public AccountsFirm {
protected:
    // Fixed settings that spare the tests a user row: codes are 120 and three digits, such as
    // 120001, and a new card's phone and fax start as (232).
    CariKartAyarlari ayarlar() const
    {
        CariKartAyarlari a;
        a.grupKodu = QStringLiteral("120");
        a.kodUzunlugu = 3;
        a.telKod = QStringLiteral("232");
        return a;
    }
};

TEST_F(CariKartTest, SettingsComeFromTheUserAndTheFirm)
{
    exec(QStringLiteral("INSERT INTO USERS (USERNAME, CARIGRUPKODU, CARIKODUZUNLUK) VALUES ('AYSE', '320', 4)"));
    exec(QStringLiteral("UPDATE FIRMA SET TELKOD = '216'"));
    // The login is given in small letters while the row holds AYSE, so the user must be found
    // whatever the case.
    const CariKartAyarlari a = CariKartAyarlari::oku(m_db, QStringLiteral("ayse"));
    EXPECT_EQ(a.grupKodu.toStdString(), "320");
    EXPECT_EQ(a.kodUzunlugu, 4);
    EXPECT_EQ(a.telKod.toStdString(), "216");

    // A login without a user row (the administrator of a new firm) makes
    // codes of the firm's length.
    exec(QStringLiteral("UPDATE FIRMA SET CARIKODUZUNLUK = 5"));
    const CariKartAyarlari y = CariKartAyarlari::oku(m_db, QStringLiteral("SYSDBA"));
    EXPECT_EQ(y.grupKodu.toStdString(), "");
    EXPECT_EQ(y.kodUzunlugu, 5);
}

TEST_F(CariKartTest, CreateChangeAndDeleteThroughTheRules)
{
    // The highest code in the group is 120007, which makes 120008 the code expected for the new
    // card.
    addAccount(QStringLiteral("120007"));
    Conversation ui;
    ui.groupsAnswered << QStringLiteral("120");
    CariKart kart(m_db, ui.etkilesim(), ayarlar());
    kart.open();

    kart.yeni();
    Dataset& ds = kart.kart();
    EXPECT_EQ(ui.presets, QStringList{QStringLiteral("120")});
    EXPECT_EQ(ds.text(QStringLiteral("CARIKOD")).toStdString(), "120008");
    EXPECT_EQ(ds.text(QStringLiteral("ISTEL")).toStdString(), "(232)");
    EXPECT_EQ(ds.text(QStringLiteral("ISFAX")).toStdString(), "(232)");
    EXPECT_EQ(ds.toInt(QStringLiteral("HANGIADRES")), 1);
    EXPECT_TRUE(ds.decimal(QStringLiteral("RISK")).isZero());
    // The state is taken here, before the save, because the flags turn over afterwards: code and
    // totals can be edited only while the card is new, copying and the other pages only once it is
    // stored.
    const CariKart::Durum inserting = kart.durum();
    EXPECT_TRUE(inserting.kodDuzenlenir && inserting.toplamlarDuzenlenir);
    EXPECT_FALSE(inserting.kopyalaEtkin || inserting.sayfalarGorunur || inserting.notGorunur);

    ds.setValue(QStringLiteral("FIRMAUNVANI1"), QStringLiteral("Işık"));
    ds.setValue(QStringLiteral("FIRMAUNVANI2"), QStringLiteral("Gıda"));
    kart.kaydet();
    // ADISOYADI was never set by the test; it comes out as the two title lines joined by a blank.
    // For INDEXNO it is enough that a positive number was given.
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, ADISOYADI, AKTIF, INDEXNO > 0 FROM CARI_BASLIK WHERE CARIKOD = '120008'")),
              "120008|Işık Gıda|1|true");
    const CariKart::Durum browsing = kart.durum();
    EXPECT_TRUE(browsing.kopyalaEtkin && browsing.sayfalarGorunur && browsing.notGorunur);
    EXPECT_FALSE(browsing.kodDuzenlenir || browsing.toplamlarDuzenlenir);

    ds.edit();
    ds.setValue(QStringLiteral("MUHATAPADI"), QStringLiteral("Ali"));
    kart.kaydet();
    EXPECT_EQ(one(QStringLiteral("SELECT MUHATAPADI FROM CARI_BASLIK WHERE CARIKOD = '120008'")), "Ali");

    // Once it has movements the database keeps it.
    addMovement(QStringLiteral("120008"), QStringLiteral("2025-01-01T00:00:00"), "5", "0");
    // remove works on the current row, so the dataset is first placed on the account that has the
    // movement.
    ASSERT_TRUE(ds.locate(QStringLiteral("CARIKOD"), QStringLiteral("120008")));
    // A plain try is used because the message itself is checked. ADD_FAILURE catches the opposite
    // case, where the delete goes through without an exception.
    try {
        ds.remove();
        ADD_FAILURE() << "an account with movements was deleted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cari Hareket Görmüş Silinemez !"))) << e.message().toStdString();
    }
    ASSERT_TRUE(ds.locate(QStringLiteral("CARIKOD"), QStringLiteral("120007")));
    ds.remove();
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK")), (std::vector<std::string>{"120008"}));
    // E is asked for the new card, D for the edit and S for each delete. The delete the database
    // turned down had already asked its right, hence the second S; the two saves ask nothing of
    // their own.
    EXPECT_EQ(ui.rights, (QStringList{QStringLiteral("a011/E"), QStringLiteral("a011/D"), QStringLiteral("a011/S"),
                                      QStringLiteral("a011/S")}));
}

TEST_F(CariKartTest, RightsRefusedLeaveEverythingAsItWas)
{
    addAccount(QStringLiteral("120001"));
    // Each letter gets its own conversation and card, so only one right is refused at a time: E
    // stops yeni, D stops edit and S stops remove.
    for (const char* letter : {"E", "D", "S"}) {
        Conversation ui;
        ui.refused << QString::fromLatin1(letter);
        ui.groupsAnswered << QStringLiteral("120");
        CariKart kart(m_db, ui.etkilesim(), ayarlar());
        kart.open();
        if (*letter == 'E')
            EXPECT_THROW(kart.yeni(), SilentAbort);
        else if (*letter == 'D')
            EXPECT_THROW(kart.kart().edit(), SilentAbort);
        else
            EXPECT_THROW(kart.kart().remove(), SilentAbort);
        // A refusal must come before the dataset changes state; otherwise the card would be left
        // half open in Insert or Edit.
        EXPECT_EQ(kart.kart().state(), Dataset::State::Browse) << letter;
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK")), (std::vector<std::string>{"120001"}));
}

TEST_F(CariKartTest, SaveChecks)
{
    Conversation ui;
    // The first answer serves yeni, the second the prompt that comes up again when the code turns
    // out to be taken.
    ui.groupsAnswered << QStringLiteral("120") << QStringLiteral("120");
    CariKart kart(m_db, ui.etkilesim(), ayarlar());
    kart.open();
    kart.yeni();
    Dataset& ds = kart.kart();
    ds.setValue(QStringLiteral("FIRMAUNVANI1"), QStringLiteral("A"));

    // Someone took the proposed code meanwhile: told, and a fresh one
    // proposed from the group typed last.
    addAccount(QStringLiteral("120001"));
    // An e-invoice account without its mailbox alias is not saved.
    ds.setValue(QStringLiteral("FATURA_GONDERI_TIPI"), 2);
    // A value is present but is not accepted as an alias, so the check looks at more than whether
    // the field is empty. The longer urn:mail form below passes.
    ds.setValue(QStringLiteral("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn"));
    // A single save meets both problems in turn. The taken 120001 is reported and replaced by
    // 120002, then the alias check aborts. The new code stays on the card, which remains in Insert
    // and can be corrected and saved again.
    EXPECT_THROW(kart.kaydet(), SilentAbort);
    EXPECT_EQ(ui.warnings, (QStringList{CariKart::koduKullanilmisMetni(), CariKart::eFaturaPkMetni()}));
    EXPECT_EQ(ui.presets.last().toStdString(), "120");
    EXPECT_EQ(ui.focused, QStringList{QStringLiteral("CARI_GONDERIM_PK_ADDRESS")});
    EXPECT_EQ(ds.text(QStringLiteral("CARIKOD")).toStdString(), "120002");
    EXPECT_EQ(ds.state(), Dataset::State::Insert);

    ds.setValue(QStringLiteral("CARI_GONDERIM_PK_ADDRESS"), QStringLiteral("urn:mail:x@y"));
    // The discount limit includes its upper end: 101 is refused with the focus put on the field,
    // while 100 is stored.
    ds.setValue(QStringLiteral("SATISISKONTO"), Decimal(101));
    EXPECT_THROW(kart.kaydet(), SilentAbort);
    EXPECT_EQ(ui.focused.last().toStdString(), "SATISISKONTO");
    ds.setValue(QStringLiteral("SATISISKONTO"), Decimal(100));
    kart.kaydet();
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, SATISISKONTO FROM CARI_BASLIK WHERE FIRMAUNVANI1 = 'A'")), "120002|100.0000");

    // Cancelling the prompt of a taken code stops the save.
    ui.warnings.clear();
    kart.yeni(); // no answer left: cancelled, the code stays the group
    ds.setValue(QStringLiteral("CARIKOD"), QStringLiteral("120002"));
    ds.setValue(QStringLiteral("FIRMAUNVANI1"), QStringLiteral("B"));
    EXPECT_THROW(kart.kaydet(), SilentAbort);
    EXPECT_EQ(ui.warnings, QStringList{CariKart::koduKullanilmisMetni()});
    // The two rows are the 120001 added behind the card's back and the 120002 saved above; the
    // cancelled card left nothing.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BASLIK")), "2");
}

TEST_F(CariKartTest, FullGroupIsToldNotProposed)
{
    CariKartAyarlari a = ayarlar();
    // One digit leaves room for nine codes only. The loop below stores 1201 to 1209, so the next
    // number, 10, no longer fits.
    a.kodUzunlugu = 1;
    for (int i = 1; i <= 9; ++i)
        addAccount(QStringLiteral("120%1").arg(i));
    Conversation ui;
    ui.groupsAnswered << QStringLiteral("120");
    CariKart kart(m_db, ui.etkilesim(), a);
    kart.open();
    kart.yeni();
    EXPECT_EQ(ui.warnings, QStringList{KodUretici::grupDoluMetni(QStringLiteral("120"))});
    // With no code to propose, the card is left with the bare group for the user to complete.
    EXPECT_EQ(kart.kart().text(QStringLiteral("CARIKOD")).toStdString(), "120");
}

TEST_F(CariKartTest, CopyKeepsTheCardButNotItsCodeTotalsOrNotes)
{
    // The source has a value in every column compared below, so a column that comes out empty or
    // zero was reset by the copy and not simply blank from the start.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF, ISIL, ISADRES1, KOD1, RISK, ISTIHBARAT, "
                        "TOPLAMBORC, SATISISKONTO) VALUES ('120001', 'Kaynak', 0, 35, 'Adres', 'X', 12, 'not', 40, 5)"));
    Conversation ui;
    ui.groupsAnswered << QStringLiteral("120");
    CariKart kart(m_db, ui.etkilesim(), ayarlar());
    kart.open();
    // The copy is made from the row the card stands on, here the only account, and it goes through
    // the group prompt like a new card, which gives 120002.
    kart.kopyala();
    Dataset& ds = kart.kart();
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    kart.kaydet();
    // Titles, address, status and discount come across, and ISILGOS reads İzmir from the copied
    // ISIL of 35. RISK 12 and TOPLAMBORC 40 fall back to zero, and the ISTIHBARAT text becomes
    // null.
    EXPECT_EQ(one(QStringLiteral("SELECT FIRMAUNVANI1, AKTIF, ISILGOS, ISADRES1, KOD1, RISK, ISTIHBARAT, TOPLAMBORC, "
                                 "BAKIYE, SATISISKONTO FROM CARI_BASLIK WHERE CARIKOD = '120002'")),
              "Kaynak|0|İzmir|Adres|X|0.00|<null>|0.00|0.00|5.0000");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), "1"); // the source's opening row only
}

// A saved card shows what the database stored, field by field: the totals
// typed on a new card come back through its opening movement, written after
// the card's row, and a copy starts from zero balances, not blank ones.
TEST_F(CariKartTest, ASavedOrCopiedCardShowsWhatWasStored)
{
    Conversation ui;
    // One answer is for yeni and one for kopyala further down.
    ui.groupsAnswered << QStringLiteral("120") << QStringLiteral("120");
    CariKart kart(m_db, ui.etkilesim(), ayarlar());
    kart.open();
    kart.yeni();
    Dataset& ds = kart.kart();
    ds.setValue(QStringLiteral("FIRMAUNVANI1"), QStringLiteral("Yeni"));
    ds.setValue(QStringLiteral("TOPLAMBORC"), QStringLiteral("1000"));
    kart.kaydet();
    const QString kod = ds.text(QStringLiteral("CARIKOD"));
    ASSERT_EQ(one(QStringLiteral("SELECT TOPLAMBORC, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {kod}), "1000.00|1000.00");
    // Lists what the dataset shows at the moment of the call. Null is spelled out so that it
    // differs from empty text, and values are trimmed on both sides so that blank padding does not
    // count as a difference.
    const auto gosterilen = [&] {
        QStringList hucreler;
        for (int i = 0; i < ds.fieldCount(); ++i)
            hucreler << ds.fields()[i].name + QLatin1Char('=')
                            + (ds.isNull(ds.fields()[i].name) ? QStringLiteral("<null>") : ds.value(ds.fields()[i].name).toString().trimmed());
        return hucreler;
    };
    // Reads the same row afresh from the table, by field name, so the column order of SELECT *
    // does not matter. If the row is missing the list stays empty and the comparison fails.
    const auto saklanan = [&](const QString& k) {
        QStringList hucreler;
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT * FROM CARI_BASLIK WHERE CARIKOD = ?"), {k});
        if (!q.next())
            return hucreler;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const QVariant v = q.value(ds.fields()[i].name);
            hucreler << ds.fields()[i].name + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
        }
        return hucreler;
    };
    EXPECT_EQ(gosterilen(), saklanan(kod));

    kart.kopyala();
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    // This is checked before the save, so the zeros must come from the copy itself and not from
    // what the database fills in later.
    for (const char* toplam : {"TOPLAMBORC", "TOPLAMALACAK", "BAKIYE", "RISK"}) {
        EXPECT_FALSE(ds.isNull(QLatin1String(toplam))) << toplam << " shown blank";
        EXPECT_EQ(ds.decimal(QLatin1String(toplam)), Decimal(0)) << toplam;
    }
    kart.kaydet();
    // The copy has a code of its own, so the stored row is looked up by what the card holds now
    // and not by the earlier kod.
    EXPECT_EQ(gosterilen(), saklanan(ds.text(QStringLiteral("CARIKOD"))));
}

// The risk counts the received notes and cheques the firm still answers
// for: in the portfolio, endorsed unless taken off the risk, and the states
// 3 to 5; paid or returned ones (2, 6) and other accounts' do not count.
TEST_F(CariKartTest, RiskSumsTheReceivedItemsStillAtRisk)
{
    // A stored risk gone wrong (7 more than its items) is counted again.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, RISK) VALUES ('120001', 'Riskli', 7)"));
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120002', 'Başka')"));
    // (status, taken off the risk, amount): each amount a power of two, so
    // the sum tells which were counted.
    // Counted: 1 + 2 + 16 + 32 + 64 = 115 (notes), a thousand times that
    // (cheques).
    const struct { int durum, dus; const char* tutar; } kalemler[] = {
        {0, 0, "1"},  {1, 0, "2"},  {1, 1, "4"},  {2, 0, "8"},
        {3, 0, "16"}, {4, 0, "32"}, {5, 0, "64"}, {6, 0, "128"},
    };
    // Each state is stored once as a note and once as a cheque worth a thousand times as much. All
    // eight note amounts add up to 255, below 1000, so the two sums cannot run into each other in
    // the total.
    for (const auto& k : kalemler) {
        exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, ALINANKISI, SENETDURUMU, RISKDENDUS, TUTAR) "
                            "VALUES (0, '120001', ?, ?, ?)"),
             {k.durum, k.dus, QString::fromLatin1(k.tutar)});
        exec(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO, ALINANKISI, CEKDURUMU, RISKDENDUS, TUTAR) "
                            "VALUES (0, 'C', '120001', ?, ?, ?)"),
             {k.durum, k.dus, QString::number(QString::fromLatin1(k.tutar).toInt() * 1000)});
    }
    // This note belongs to the other account. Were it counted by mistake, the result below would
    // read 115615 instead of 115115.
    exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, ALINANKISI, SENETDURUMU, TUTAR) "
                        "VALUES (0, '120002', 0, 500)"));
    Conversation ui;
    CariKart kart(m_db, ui.etkilesim(), ayarlar());
    kart.open(QStringLiteral("120001"));
    // The call returns the sum and also stores it: the card is back in Browse, and the row read
    // from the table holds the new figure without a call to kaydet.
    const Decimal risk = kart.riskHesapla();
    EXPECT_EQ(risk.toString(2).toStdString(), "115115.00");
    EXPECT_EQ(kart.kart().state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT RISK FROM CARI_BASLIK WHERE CARIKOD = '120001'")), "115115.00");
    // The other card's risk is the database's, kept as its note came in.
    EXPECT_EQ(one(QStringLiteral("SELECT RISK FROM CARI_BASLIK WHERE CARIKOD = '120002'")), "500.00");
}

TEST_F(CariKartTest, QuickCardChecksTheSameRightAndWritesItsOwnColumns)
{
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2025"));
    Conversation refused;
    // The quick card must ask for the same right, a011/E, as the full card, so one refusal closes
    // both ways of creating an account.
    refused.refused << QStringLiteral("E");
    {
        CariKart hizli(m_db, refused.etkilesim(), ayarlar(), CariKart::Tur::Hizli);
        hizli.open();
        EXPECT_THROW(hizli.yeni(), SilentAbort);
        EXPECT_EQ(refused.rights, QStringList{QStringLiteral("a011/E")});
    }

    Conversation ui;
    // The answer differs from the preset 120 on purpose: the resulting 320001 shows that the code
    // follows what was typed and not the user's own group.
    ui.groupsAnswered << QStringLiteral("320");
    CariKart hizli(m_db, ui.etkilesim(), ayarlar(), CariKart::Tur::Hizli);
    hizli.open();
    EXPECT_EQ(hizli.kart().recordCount(), 0);
    hizli.yeni();
    EXPECT_EQ(ui.presets, QStringList{QStringLiteral("120")}); // the user's group
    Dataset& ds = hizli.kart();
    EXPECT_EQ(ds.text(QStringLiteral("CARIKOD")).toStdString(), "320001");
    ds.setValue(QStringLiteral("FIRMAUNVANI1"), QStringLiteral("Hızlı"));
    ds.setValue(QStringLiteral("ISIL"), 6);
    ds.setValue(QStringLiteral("ISILCE"), QStringLiteral("Serbest"));
    ds.setValue(QStringLiteral("TOPLAMBORC"), QStringLiteral("75.50"));
    hizli.kaydet();
    // ISIL 6 gives Ankara in ISILGOS, while ISILCE keeps the free text. ISTEL is null although the
    // settings hold an area code, since the quick card does not store the (232) that the full card
    // starts with.
    EXPECT_EQ(one(QStringLiteral("SELECT AKTIF, HANGIADRES, ISILGOS, ISILCE, BAKIYE, ISTEL FROM CARI_BASLIK")),
              "1|1|Ankara|Serbest|75.50|<null>");
}

// ------------------------------------------------------------- the picker

class CariAramaTest : public AccountsFirm {
protected:
    // The four accounts differ in just what the searches tell apart: titles starting with dotted
    // and dotless i in both cases, a quote in a name, codes with ab in front or further in, and
    // one passive account.
    void SetUp() override
    {
        AccountsFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("ab01"), QStringLiteral("İzmir Ticaret"), QStringLiteral("Şahin"), 1});
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("AB02"), QStringLiteral("Işık Gıda"), QStringLiteral("O'Neil"), 1});
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("C003"), QStringLiteral("istanbul Çiçek"), QStringLiteral("Irmak"), 0});
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("XAB4"), QStringLiteral("ilık Su"), QStringLiteral("ışıl"), 1});
    }
    // Each call makes its own picker, so nothing is left over from the search before. The codes
    // come back in list order, which means the expected lists check the sorting too.
    std::vector<std::string> found(const CariAramaKriteri& k)
    {
        CariArama arama(m_db);
        arama.ara(k);
        std::vector<std::string> codes;
        for (arama.liste().first(); !arama.liste().eof(); arama.liste().next())
            codes.push_back(arama.liste().text(QStringLiteral("CARIKOD")).toStdString());
        return codes;
    }
};

TEST_F(CariAramaTest, TurkishLettersQuotesAndStatus)
{
    using D = CariAramaKriteri::Durum;
    struct Case {
        const char* kod;
        const char* ad;
        const char* soyad;
        D durum;
        bool heryerde;
        std::vector<std::string> expected; // in first-title order
    };
    // Fields are matched from their start and without regard to case, so ab finds both ab01 and
    // AB02; only with heryerde set does XAB4 join them. The x' OR 1=1 row must be searched as
    // plain text and so finds nothing.
    const Case cases[] = {
        {"", "i", "", D::Hepsi, false, {"XAB4", "C003", "ab01"}},  // ilık, istanbul, İzmir; not Işık
        {"", "İZ", "", D::Hepsi, false, {"ab01"}},
        {"", "ı", "", D::Hepsi, false, {"AB02"}},                  // Işık
        {"", "IŞI", "", D::Hepsi, false, {"AB02"}},
        {"", "İSTANBUL ç", "", D::Hepsi, false, {"C003"}},
        {"", "", "o'n", D::Hepsi, false, {"AB02"}},                // a quote is just a letter
        {"", "'", "", D::Hepsi, false, {}},
        {"", "x' OR 1=1 --", "", D::Hepsi, false, {}},
        {"ab", "", "", D::Hepsi, false, {"AB02", "ab01"}},          // Işık sorts before İzmir (ı < i)
        {"ab", "", "", D::Hepsi, true, {"AB02", "XAB4", "ab01"}},  // anywhere
        {"ab", "i", "", D::Hepsi, false, {"ab01"}},                // both must hold
        {"", "", "", D::Aktif, false, {"AB02", "XAB4", "ab01"}},
        {"", "", "", D::Pasif, false, {"C003"}},
        {"", "", "ış", D::Hepsi, false, {"XAB4"}},
        {"", "", "ir", D::Hepsi, false, {}},                       // Irmak begins with ı, not i
        {"", "", "ır", D::Hepsi, false, {"C003"}},
    };
    for (const Case& c : cases) {
        CariAramaKriteri k;
        k.kod = QString::fromUtf8(c.kod);
        k.ad = QString::fromUtf8(c.ad);
        k.soyad = QString::fromUtf8(c.soyad);
        k.durum = c.durum;
        k.heryerde = c.heryerde;
        EXPECT_EQ(found(k), c.expected) << "kod '" << c.kod << "' ad '" << c.ad << "' soyad '" << c.soyad << "'";
    }
}

TEST_F(CariAramaTest, LimitAndTheResultProtocol)
{
    CariArama arama(m_db);
    EXPECT_FALSE(arama.liste().isActive()); // the picker opens with an empty list
    EXPECT_FALSE(arama.sec().has_value()) << "nothing listed, nothing to choose";

    CariAramaKriteri k;
    k.durum = CariAramaKriteri::Durum::Hepsi;
    // Four accounts qualify, and the limit keeps the first two in title order, AB02 and XAB4. That
    // is why the first choice is AB02 and the one after next() must differ.
    k.limit = 2;
    arama.ara(k);
    EXPECT_EQ(arama.liste().recordCount(), 2);
    const auto secim = arama.sec();
    ASSERT_TRUE(secim.has_value());
    EXPECT_EQ(secim->code.toStdString(), "AB02");
    EXPECT_EQ(secim->name.toStdString(), "Işık Gıda O'Neil");
    arama.liste().next();
    EXPECT_EQ(arama.sec()->code.toStdString(), arama.liste().text(QStringLiteral("CARIKOD")).toStdString())
        << "the current row is the choice";
    EXPECT_NE(arama.sec()->code.toStdString(), "AB02");
    // A null status reads as Pasif, so a row with an empty AKTIF still gets a text.
    EXPECT_EQ(CariArama::durumMetni(1).toStdString(), "Aktif");
    EXPECT_EQ(CariArama::durumMetni(QVariant()).toStdString(), "Pasif");
}

// Every field searched from its start is looked up on its search column's
// index, whatever is filled beside it and whichever status is chosen: on a
// firm of many accounts a search must never read every card.
TEST_F(CariAramaTest, PrefixSearchesArePlannedOnTheirColumnsIndexes)
{
    using D = CariAramaKriteri::Durum;
    // The order matters: entry i belongs to bit i of filled below, so kod, ad and soyad must stay
    // in this order.
    const char* const indexes[] = {"CARI_BASLIK_ARA_KOD", "CARI_BASLIK_ARA_UNVAN1", "CARI_BASLIK_ARA_UNVAN2"};
    // filled is a mask of three bits: 1 is kod, 2 is ad, 4 is soyad, so 5 fills kod and soyad. It
    // starts at 1 because with no field filled there is no prefix to look up.
    for (int filled = 1; filled < 8; ++filled) {
        for (const D durum : {D::Hepsi, D::Aktif, D::Pasif}) {
            CariAramaKriteri k;
            k.durum = durum;
            if (filled & 1)
                k.kod = QStringLiteral("ab");
            if (filled & 2)
                k.ad = QStringLiteral("ış");
            if (filled & 4)
                k.soyad = QStringLiteral("o'n");
            QSqlQuery q(m_db);
            // The statement is only prepared, never run: the plan is already settled then, and no
            // accounts are needed for the test.
            ASSERT_TRUE(q.prepare(CariArama::sorgu(k).sql));
            const QString plan = fbsql::statementPlan(q);
            SCOPED_TRACE(plan.toStdString());
            // NATURAL is how Firebird's plan names a read through the whole table.
            EXPECT_FALSE(plan.contains(QLatin1String("NATURAL")));
            // The check works both ways: the index of a filled field must appear in the plan, and
            // that of an empty field must not.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(plan.contains(QLatin1String(indexes[i])), bool(filled & (1 << i))) << indexes[i];
        }
    }
}

// Text the fields would never hold (a pasted page, a letter outside the
// basic plane, a quote) still gives a list, possibly empty, never an engine
// error: the search cuts to the column's length in characters.
TEST_F(CariAramaTest, LongTextEmojiAndQuotesGiveAList)
{
    // The emoji lies outside the basic plane, so a QString holds it in two units while it is a
    // single character. Mixing up the two counts would show in the cases below.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, AKTIF) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("E\U0001F600"), QStringLiteral("\U0001F600 Gülen Yüz"), QStringLiteral("O'Brien"), 1});
    const QString smile = QStringLiteral("\U0001F600");
    const QString longName = QStringLiteral("\U0001F600 Gülen Yüz") + QString(200, QLatin1Char('x'));
    struct Case {
        QString kod, ad, soyad;
        std::vector<std::string> expected;
    };
    // The row of 119 letters and two emoji has 121 characters but 123 units. A cut after 120 units
    // would split the first emoji in half, whereas one after 120 characters falls between the two.
    const Case cases[] = {
        {QString(200, QLatin1Char('a')), {}, {}, {}},
        {{}, QString(200, QChar(u'ş')), {}, {}},
        {{}, {}, QString(199, QLatin1Char('\'')), {}},
        {{}, smile, {}, {"E\U0001F600"}},                               // one character, not two
        {QStringLiteral("e") + smile, {}, {}, {"E\U0001F600"}},
        {{}, smile + QStringLiteral(" gül"), QStringLiteral("o'b"), {"E\U0001F600"}},
        {{}, QString(119, QLatin1Char('y')) + smile + smile, {}, {}},   // cut between two pairs
        {{}, longName.left(120), {}, {}},
    };
    for (const Case& c : cases) {
        CariAramaKriteri k;
        k.kod = c.kod;
        k.ad = c.ad;
        k.soyad = c.soyad;
        k.durum = CariAramaKriteri::Durum::Hepsi;
        // The expected list is the same in both modes, so the cutting must hold for the prefix
        // search and for the search anywhere.
        for (bool heryerde : {false, true}) {
            k.heryerde = heryerde;
            // The comparison sits inside the exception check, so an engine error fails this case
            // with its lengths shown and the loop goes on to the next.
            EXPECT_NO_THROW(EXPECT_EQ(found(k), c.expected) << c.kod.size() << "/" << c.ad.size() << "/" << c.soyad.size());
        }
    }
}

TEST_F(AccountsFirm, ItemPickersTakeLongTextEmojiAndQuotes)
{
    const QString smile = QStringLiteral("\U0001F600");
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES (?, ?)"),
         {smile + QStringLiteral("K1"), smile + QStringLiteral(" Neşe Gideri")});
    // The doubled quote is SQL's way of writing one, so the stored name is Kargo O'Neil, which the
    // search for kargo o' must find.
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('KARGO', 'Kargo O''Neil')"));
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD) VALUES (?, ?)"),
         {smile + QStringLiteral("G1"), smile + QStringLiteral(" Gelir")});
    // The code is read from column 0, so this depends on the code being the first column of the
    // list. An empty list gives an empty text, which equals the {} expected in the cases.
    auto codes = [](KalemArama& a) {
        QStringList out;
        for (a.liste().first(); !a.liste().eof(); a.liste().next())
            out << a.liste().value(0).toString();
        return out.join(QLatin1Char(','));
    };
    struct Case {
        KalemArama::Tur tur;
        QString kod, ad;
        QString expected;
    };
    // Fourteen letters and two emoji make 16 characters but 18 units, the same trap as for the
    // accounts, now on the code column.
    const Case cases[] = {
        {KalemArama::Tur::Gider, QString(200, QLatin1Char('k')), {}, {}},
        {KalemArama::Tur::Gider, {}, QString(200, QChar(u'ğ')), {}},
        {KalemArama::Tur::Gider, smile, {}, smile + QStringLiteral("K1")},
        {KalemArama::Tur::Gider, smile + QStringLiteral("k"), smile + QStringLiteral(" neşe"), smile + QStringLiteral("K1")},
        {KalemArama::Tur::Gider, {}, QStringLiteral("kargo o'"), QStringLiteral("KARGO")},
        {KalemArama::Tur::Gider, QString(14, QLatin1Char('x')) + smile + smile, {}, {}},
        {KalemArama::Tur::Gelir, smile + QStringLiteral("g"), smile, smile + QStringLiteral("G1")},
        {KalemArama::Tur::Gelir, QString(200, QLatin1Char('\'')), QString(200, QLatin1Char('\'')), {}},
    };
    for (const Case& c : cases) {
        KalemArama arama(m_db, c.tur);
        EXPECT_NO_THROW(arama.ara(c.kod, c.ad)) << c.kod.size() << "/" << c.ad.size();
        // This runs even if the search above threw, so a failing case may report twice.
        EXPECT_EQ(codes(arama), c.expected) << c.kod.size() << "/" << c.ad.size();
    }
}

TEST(TurkceMetin, CharactersAreCodePoints)
{
    const QString smile = QStringLiteral("\U0001F600");
    EXPECT_EQ(karakterSayisi(smile), 1);
    EXPECT_EQ(karakterSayisi(QStringLiteral("a") + smile + QStringLiteral("ş")), 3);
    // Two characters take three units here, a and both halves of the emoji; counting units would
    // cut the emoji in half.
    EXPECT_EQ(ilkKarakterler(QStringLiteral("a") + smile + QStringLiteral("b"), 2), QStringLiteral("a") + smile);
    EXPECT_EQ(ilkKarakterler(QStringLiteral("a") + smile, 1), QStringLiteral("a"));
    // Asking for more characters than there are gives the whole text, and asking for none gives an
    // empty one.
    EXPECT_EQ(ilkKarakterler(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(ilkKarakterler(QStringLiteral("abc"), 0), QString());
}

// ------------------------------------------------------ item pickers

TEST_F(AccountsFirm, ItemPickersSearchTheTurkishWay)
{
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('KARGO', 'Kargo Gideri')"));
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('ILAN', 'İlan Gideri')"));
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('KIRA', 'Işıklandırma')"));
    // The doubled quote is stored as a single one, which the o'n search on the income side relies
    // on.
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('SHG001', 'O''Neil Servis', 2)"));

    KalemArama gider(m_db, KalemArama::Tur::Gider);
    // Unlike the account picker, which starts without a list, this one is filled as soon as it is
    // constructed.
    EXPECT_EQ(gider.liste().recordCount(), 3); // every card before anything is typed
    auto codes = [](KalemArama& a) {
        QStringList out;
        for (a.liste().first(); !a.liste().eof(); a.liste().next())
            out << a.liste().value(0).toString();
        return out.join(QLatin1Char(',')).toStdString();
    };
    gider.ara(QStringLiteral("ka"), {});
    EXPECT_EQ(codes(gider), "KARGO");
    gider.ara({}, QStringLiteral("i"));
    EXPECT_EQ(codes(gider), "ILAN");
    gider.ara({}, QStringLiteral("ı"));
    EXPECT_EQ(codes(gider), "KIRA");
    // Both conditions must hold: KARGO and KIRA start with k, but only the name Kargo Gideri
    // starts with ka.
    gider.ara(QStringLiteral("k"), QStringLiteral("ka"));
    EXPECT_EQ(codes(gider), "KARGO");
    gider.ara(QStringLiteral("'"), {});
    EXPECT_EQ(codes(gider), "");
    gider.ara({}, {});
    // Two empty texts bring every card back, in code order. By name KIRA would not be last, since
    // its name starts with ı.
    EXPECT_EQ(codes(gider), "ILAN,KARGO,KIRA");

    // codes() has run the list to its end, so it must return to the first row before a choice can
    // be read from it.
    gider.liste().first();
    ASSERT_TRUE(gider.sec().has_value());
    EXPECT_EQ(gider.sec()->code.toStdString(), "ILAN");
    EXPECT_EQ(gider.sec()->name.toStdString(), "İlan Gideri");
    gider.ara(QStringLiteral("YOK"), {});
    EXPECT_FALSE(gider.sec().has_value()) << "an empty list gives no choice";

    KalemArama gelir(m_db, KalemArama::Tur::Gelir);
    gelir.ara({}, QStringLiteral("o'n"));
    EXPECT_EQ(codes(gelir), "SHG001");
    ASSERT_TRUE(gelir.sec().has_value());
    EXPECT_EQ(gelir.sec()->code.toStdString(), "SHG001");
    EXPECT_TRUE(gelir.sec()->name.isEmpty()) << "the income picker gives the code only";
}

// ------------------------------------------------------------ display

TEST(CariMetinleri, BalanceTextAndTurkishUpperCase)
{
    // The side follows the sign of the value before rounding: -0.004 prints as 0.00 yet still gets
    // (A), while a true zero gets (B). The amount itself is shown without a minus.
    const std::pair<const char*, const char*> balances[] = {
        {"1234.5", "1,234.50 (B)"}, {"-20", "20.00 (A)"}, {"0", "0.00 (B)"}, {"-0.004", "0.00 (A)"}};
    for (const auto& [value, text] : balances)
        EXPECT_EQ(bakiyeMetni(*Decimal::parse(value)).toStdString(), text) << value;
    // The false leaves out the blank between the amount and the side.
    EXPECT_EQ(bakiyeMetni(Decimal(-5), false).toStdString(), "5.00(A)");
    // Turkish upper case keeps the two letters apart: i becomes İ and ı becomes I, where the usual
    // rules would turn both into I.
    EXPECT_EQ(trBuyuk(QStringLiteral("iı İI şğüöç")).toStdString(), "İI İI ŞĞÜÖÇ");
}

TEST_F(AccountsFirm, DurumBakiyeHesaplaRunsAllThreeForOneAccount)
{
    addAccount(QStringLiteral("K1"));
    addMovement(QStringLiteral("K1"), QStringLiteral("2025-01-01T00:00:00"), "10", "0");
    // The movement's balance is wiped and a leftover detail total is planted below, so the checks
    // pass only if the call really recalculates.
    exec(QStringLiteral("UPDATE CARI_HAREKET SET BAKIYE = 0"));
    exec(QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI_TOPLAM"));
    exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI_TOPLAM (CARIKOD, PARABIRIMI, S_MERKEZI) VALUES ('K1', 5, 0)"));
    durumBakiyeHesapla(m_db, QStringLiteral("K1"));
    // The balance is 10 less 0 again. With a single movement ORTVADE falls on that movement's own
    // day, and the cast drops the time so that only the date is compared.
    EXPECT_EQ(one(QStringLiteral("SELECT H.BAKIYE, CAST(C.ORTVADE AS DATE) FROM CARI_HAREKET H JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD")),
              "10.00|2025-01-01");
    // The planted row matches no movement, so the recalculation must remove it and not merely set
    // it to zero.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI_TOPLAM")), "0");
}

} // namespace
