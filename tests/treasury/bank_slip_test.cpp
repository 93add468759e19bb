// The bank entry and exit slips through their rule classes, as the forms
// drive them: numbering shared by the two kinds, checked per kind, and the
// visible number unique over both; the back-date lock of "a051"; the rights
// of "a072"; picked cheques as lines; the lodged-item list behind the exit
// slip's pickers; the text print byte for byte; the criteria print.

#include "BankSlipFirm.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "treasury/BankaEvrakSecimi.h"
#include "treasury/BankaFisMetni.h"
#include "treasury/BankaFisi.h"
#include "treasury/TreasuryPicks.h"

#include <memory>

namespace darvo::test {
namespace {

using treasury::BankaFisi;
using treasury::BankaFisTuru;
namespace satir = treasury::bankaSatir;

// Drives whole bank slips against a test database and checks both the stored rows and what the
// user would have seen. A test builds a slip with fis(), fills its header with start() and adds
// lines with addDekont() or through a picker stub. The slip's callbacks write messages, focus
// moves and rights questions into lists of the fixture, which the test compares afterwards. Rights
// checks, the warning sink and picker windows are registered outside the fixture, so TearDown has
// to unhook them. The later tests call the item list, the text print and the criteria report
// directly, without a form.
class BankSlipTest : public BankSlipFirm {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the hooks set here come and go
        // while it still stands.
        BankSlipFirm::SetUp();
        Session::instance().reset();
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        // These hooks capture the fixture or local variables of a test by reference. One left
        // registered would let a later test call into objects that are gone.
        setWarningSink({});
        setSilentRightsCheck({});
        Pickers::registerWindow<PortfolioItemPicker>({});
        Pickers::registerWindow<LodgedItemPicker>({});
        Pickers::registerWindow<DatePrompt>({});
        BankSlipFirm::TearDown();
    }

    // The callbacks are wired before open(), so whatever opening reports or asks is recorded too.
    // They hold the fixture's this pointer, so the slip must not outlive the test.
    std::unique_ptr<BankaFisi> fis(BankaFisTuru tur)
    {
        auto f = std::make_unique<BankaFisi>(m_db, tur);
        Document& d = f->belge();
        d.message = [this](const QString& title, const QString& text) { messages << title + QLatin1Char(':') + text; };
        d.focus = [this](const QString& field) { focused << field; };
        // The lookup in refused happens at each question, so a test can withdraw a right after the
        // slip was built. Code and letter are joined, as in "a072E".
        d.rights = [this](const QString& code, QChar letter) {
            asked << code + letter;
            return !refused.contains(code + letter);
        };
        d.open();
        return f;
    }
    // Leaves a new slip with its header filled but not posted, so a test can still change the
    // number or the date. The proposal comes last because it depends on the series set before it.
    void start(BankaFisi& f, const QString& series, const QDate& date = QDate(2026, 3, 10))
    {
        Document& d = f.belge();
        d.activate(true);
        d.header().setValue(QStringLiteral("BANKAKOD"), QStringLiteral("B1"));
        d.header().setValue(QStringLiteral("BORNOSOL"), series);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(date, QTime(0, 0)));
        d.proposeNumber();
    }
    // Works for the first line and for later ones, and for a header not yet saved: once the line
    // is posted, the slip is in BANKA_BORDRO as well.
    void addDekont(BankaFisi& f, const char* amount)
    {
        Document& d = f.belge();
        if (!d.lines().isEditing())
            d.enterLines();
        // enterLines() may already have opened a line; appending regardless would start a second
        // one.
        if (!d.lines().isEditing())
            d.lines().append();
        f.turSecildi(QString::number(satir::Dekont));
        f.ilgiliSec();
        // The parse result is dereferenced unchecked, so callers must pass a valid number.
        d.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(amount));
        d.lines().post();
    }

    // Messages are kept as "title:text", rights questions as code plus letter, and focus moves as
    // field names in the order they came.
    QStringList messages, focused, asked, warnings;
    // Rights to deny, in the same joined form; while it is empty every right the slip asks for is
    // granted.
    QStringList refused;
};

TEST_F(BankSlipTest, SeriesAbEntryAndExitShareProposalsAndNeverANumber)
{
    auto g = fis(BankaFisTuru::Giris);
    auto c = fis(BankaFisTuru::Cikis);
    start(*g, QStringLiteral("AB"));
    // Replaces the proposed number. The 6 proposed to the exit slip later can then only follow
    // from this 5; counting the one saved slip would give 2.
    g->belge().header().setValue(QStringLiteral("BORNOSAG"), 5);
    addDekont(*g, "10");
    EXPECT_EQ(g->belge().header().text(QStringLiteral("BORDRONO")), QStringLiteral("AB5"));
    EXPECT_EQ(g->belge().lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Banka Borç Dekontu"));

    // The exit slip typed in series AB is proposed 6 ...
    start(*c, QStringLiteral("AB"));
    EXPECT_EQ(c->belge().header().value(QStringLiteral("BORNOSAG")).toLongLong(), 6);
    EXPECT_EQ(c->belge().header().text(QStringLiteral("BORNOSOL")), QStringLiteral("AB"));
    // ... its own taken-number test passes 5 (no exit slip holds it), but
    // the visible number AB5 is the entry slip's: restarted like a taken one.
    c->belge().header().setValue(QStringLiteral("BORNOSAG"), 5);
    // Typed before the refused post, to show that the restart changes the number alone: special
    // code and bank are still there afterwards.
    c->belge().header().setValue(QStringLiteral("OZELKOD"), QStringLiteral("OK"));
    // The post is given up by exception after the message, yet the slip stays open under number 6,
    // so addDekont() below can save it.
    EXPECT_THROW(c->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uyarı:5 Nolu Fiş Oluşturulmuş Seri No 6 Olaral Değiştirilecek")});
    EXPECT_EQ(c->belge().header().value(QStringLiteral("BORNOSAG")).toLongLong(), 6);
    EXPECT_EQ(c->belge().header().text(QStringLiteral("OZELKOD")), QStringLiteral("OK"));
    EXPECT_EQ(c->belge().header().text(QStringLiteral("BANKAKOD")), QStringLiteral("B1"));
    addDekont(*c, "3");
    EXPECT_EQ(c->belge().header().text(QStringLiteral("BORDRONO")), QStringLiteral("AB6"));
    EXPECT_EQ(c->belge().lines().text(QStringLiteral("ACIKLAMA")), QStringLiteral("Banka Alacak Dekontu"));
    // Each element is the kind digit, 1 for entry and 2 for exit, followed by the visible number.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(BORDROTIPI || BORDRONO) FROM (SELECT * FROM BANKA_BORDRO ORDER BY 1)")),
              "1AB5,2AB6");
    // The exit slip's default series.
    c->belge().activate(true);
    EXPECT_EQ(c->belge().header().text(QStringLiteral("BORNOSOL")), QStringLiteral("BÇ"));
    // Typing in the series of the new slip empties its number.
    c->belge().proposeNumber();
    // Without a number present here, the emptiness check below would prove nothing.
    ASSERT_FALSE(c->belge().header().isNull(QStringLiteral("BORNOSAG")));
    c->belge().seriesTyped();
    EXPECT_TRUE(c->belge().header().isNull(QStringLiteral("BORNOSAG")));
}

TEST_F(BankSlipTest, TheBackDateLockOfA051AndTheRightsOfA072)
{
    // The movement is at 10:00 and the slip is dated midnight of the same day, so the lock goes by
    // day and not by time. 11 March is already free.
    addMove(kHesaplar[0], QStringLiteral("K1"), at(2026, 3, 10, 10), "5", "0");
    // Without "D" on "a051" a slip dated that day is held; with it, it goes.
    setSilentRightsCheck([](const QString& code, QChar letter) {
        return !(code == QLatin1String("a051") && letter == QLatin1Char('D'));
    });
    auto g = fis(BankaFisTuru::Giris);
    start(*g, QStringLiteral("BG"));
    EXPECT_THROW(g->belge().header().post(), SilentAbort);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hata:10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz")});
    // value() gives an empty string for an index out of range, so a missing focus move fails the
    // comparison instead of crashing.
    EXPECT_EQ(focused.value(focused.size() - 1), QStringLiteral("TARIH"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_BORDRO")), "0");
    // The held slip is still being edited: correcting the date is enough, and it need not be
    // started again.
    g->belge().header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    addDekont(*g, "1");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_BORDRO")), "1");
    EXPECT_TRUE(asked.contains(QStringLiteral("a072E")));

    // Without "E" on "a072" no new slip is started.
    refused = {QStringLiteral("a072E")};
    auto c = fis(BankaFisTuru::Cikis);
    const int before = c->belge().header().recordCount();
    // The refusal may arrive as an exception or as a plain return. Both are accepted, since what
    // counts is that no half-started record remains.
    try {
        c->belge().activate(true);
    } catch (const SilentAbort&) {
    }
    EXPECT_EQ(c->belge().header().state(), Dataset::State::Browse);
    EXPECT_EQ(c->belge().header().recordCount(), before);

    // Without "S" a saved slip with lines, opened later, is not deleted.
    refused = {QStringLiteral("a072S")};
    auto g2 = fis(BankaFisTuru::Giris);
    g2->belge().activate(false);
    // BG1 is the slip saved above: the table was empty, so the series began at 1.
    ASSERT_TRUE(g2->belge().showSlip(QStringLiteral("BG1")));
    EXPECT_THROW(g2->belge().header().remove(), SilentAbort);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_BORDRO")), "1");
}

TEST_F(BankSlipTest, ThreePickedChequesMakeThreeLinesAndNoFourth)
{
    QList<SecilenEvrak> picked;
    // The due date of 2030 appears in none of the expected rows, whereas the description "seçildi"
    // does come from the selection.
    for (const char* no : {"101", "102", "103"})
        picked << SecilenEvrak{QString::fromLatin1(no), QStringLiteral("C1"), QStringLiteral("1"), QDate(2030, 1, 1),
                               QStringLiteral("seçildi"), 0};
    PortfolioItemPicker::Args seen;
    Pickers::registerWindow<PortfolioItemPicker>([&](const PortfolioItemPicker::Args& a) {
        seen = a;
        return std::optional<QList<SecilenEvrak>>(picked);
    });
    auto g = fis(BankaFisTuru::Giris);
    start(*g, QStringLiteral("BG"));
    g->belge().enterLines();
    g->turSecildi(QString::number(satir::Cek));
    EXPECT_TRUE(g->evrakSatiri());
    // Writes one line per picked item and posts each. The lines are not in edit afterwards, so no
    // empty fourth line is left to be saved.
    EXPECT_TRUE(g->ilgiliSec());
    EXPECT_EQ(seen.uye, PortfolioItemPicker::Uye::CeklerCirolama);
    EXPECT_FALSE(g->belge().lines().isEditing());
    // Amounts and due dates are the items', whatever the picker said.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, PORTFOYNO, TUTARI, CAST(VADE AS DATE), ACIKLAMA "
                                  "FROM BANKA_BORDRO_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"1|101|100.00|2026-04-09|seçildi", "1|102|250.50|2026-05-20|seçildi",
                                        "1|103|40.00|2026-03-01|seçildi"}));
    // The header total follows the posted lines: 100.00 + 250.50 + 40.00.
    EXPECT_EQ(g->belge().header().text(QStringLiteral("TOPLAMTUTAR")), QStringLiteral("390.50"));

    // On the exit slip the lodged-item picker of the slip's bank is asked.
    LodgedItemPicker::Args asked2;
    Pickers::registerWindow<LodgedItemPicker>([&](const LodgedItemPicker::Args& a) {
        asked2 = a;
        // An optional without a value stands for a window closed without a choice.
        return std::optional<QList<SecilenEvrak>>();
    });
    auto c = fis(BankaFisTuru::Cikis);
    start(*c, QStringLiteral("BÇ"));
    c->belge().enterLines();
    c->turSecildi(QString::number(satir::Senet));
    EXPECT_FALSE(c->ilgiliSec()) << "an empty selection adds nothing";
    EXPECT_FALSE(asked2.cek);
    EXPECT_EQ(asked2.bankaKodu, QStringLiteral("B1"));
    EXPECT_EQ(asked2.bankaAdi, QStringLiteral("Ziraat"));
    // The three rows are still those of the entry slip.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_BORDRO_HAREKET")), "3");
    // A cash line after it has editable columns again.
    c->turSecildi(QString::number(satir::Nakit));
    EXPECT_FALSE(c->evrakSatiri());
}

// The first name has 17 letters and is cut to 15. In the second case the bank name stays whole and
// the account ends after "TR123456", which makes the text 40 characters: 4 + 3 + 22 + 3 + 8.
TEST_F(BankSlipTest, PartyLinesAreDescribedByNameBankAndAccount)
{
    EXPECT_EQ(treasury::karsiAciklamasi(QStringLiteral("Abcdefghijklmnopr"), QStringLiteral("Ziraat"),
                                        QStringLiteral("12345")),
              QStringLiteral("Abcdefghijklmno / Ziraat / 12345"));
    EXPECT_EQ(treasury::karsiAciklamasi(QStringLiteral("Kısa"), QStringLiteral("Uzun Bir Banka Adı Var"),
                                        QStringLiteral("TR1234567890123456")),
              QStringLiteral("Kısa / Uzun Bir Banka Adı Var / TR123456"));
}

TEST_F(BankSlipTest, TheLodgedItemListShowsOnlyStatusThreeAtTheBank)
{
    cheque(110, "30", QDate(2026, 1, 31), 3, QStringLiteral("B1"));
    cheque(111, "10", QDate(2026, 2, 1), 3, QStringLiteral("B1"));   // due at midnight of 1 February
    cheque(112, "20", QDate(2026, 1, 15), 3, QStringLiteral("B2"));  // another bank
    cheque(113, "5", QDate(2026, 1, 10), 4, QStringLiteral("B1"));   // collateral, not for collection
    note(210, "7", QDate(2026, 1, 5), 3, QStringLiteral("B1"));
    // Status and bank of this note would match; the portfolio number 0 alone keeps it off the
    // list.
    exec(QStringLiteral("UPDATE SENETLER_ALINAN SET PORTFOYNO = 0 WHERE PORTFOYNO = 210"));
    note(211, "8", QDate(2026, 1, 6), 3, QStringLiteral("B1"));

    treasury::BankaEvrakSecimi cekler(m_db, true);
    treasury::BankaEvrakSecimi::Filtre f;
    f.bankaKodu = QStringLiteral("B1");
    // Sorting by amount puts 111 with 10.00 before 110 with 30.00, the reverse of both their
    // numbers and their due dates.
    f.siralama = QStringLiteral("TUTAR");
    cekler.listele(f);
    auto keys = [](treasury::BankaEvrakSecimi& s) {
        QStringList out;
        // Six row indexes are asked for although the lists here hold two rows at most; those past
        // the end are skipped.
        for (const SecilenEvrak& e : s.secilenler({0, 1, 2, 3, 4, 5}))
            out << e.anahtar + QLatin1Char('=') + e.tutar;
        return out;
    };
    EXPECT_EQ(keys(cekler), (QStringList{QStringLiteral("111=10.00"), QStringLiteral("110=30.00")}));
    EXPECT_EQ(cekler.toplam().toString(2), QStringLiteral("40.00"));
    f.vadeBas = QDate(2026, 1, 1);
    // The last day counts in full, but a bound that reached midnight of the next day would let
    // cheque 111 in.
    f.vadeSon = QDate(2026, 1, 31);
    cekler.listele(f);
    EXPECT_EQ(keys(cekler), QStringList{QStringLiteral("110=30.00")}) << "31 January in, 1 February out";
    EXPECT_EQ(cekler.toplam().toString(2), QStringLiteral("30.00"));
    // A typed account is a bound value, not SQL.
    f.cariKod = QStringLiteral("C1' OR '1'='1");
    cekler.listele(f);
    EXPECT_EQ(cekler.adet(), 0);
    // The total of an empty list is zero, not blank.
    EXPECT_EQ(cekler.toplam().toString(2), QStringLiteral("0.00"));

    treasury::BankaEvrakSecimi senetler(m_db, false);
    treasury::BankaEvrakSecimi::Filtre g;
    g.bankaKodu = QStringLiteral("B1");
    // Without dates, account or sort order the filter narrows by bank alone.
    senetler.listele(g);
    EXPECT_EQ(keys(senetler), QStringList{QStringLiteral("211=8.00")});
    EXPECT_EQ(senetler.baslik(), QStringLiteral("Senet Ödeme Seçim"));
}

// Frames one expected line: three lead bytes, the text, then CR LF. An empty line carries the
// frame too and is five bytes long.
QByteArray printed(const QByteArray& text) { return QByteArray("\x1B\x0F\x0D") + text + "\r\n"; }

TEST_F(BankSlipTest, TheTextPrintByteForByte)
{
    treasury::BankaFisParametre p;
    p.FISNO = 5;
    // The left field and the gap after it add up to this 20 (5 + 15, 4 + 16, 6 + 14), so the
    // right-hand labels start in one column.
    p.SOLBOSLUK = 20;
    p.TARIH = 10;
    p.BANKAKODU = 4;
    p.OZELKOD = 3;
    p.BANKAADI = 6;
    p.FISNOTU = 5;
    p.TIPI = 5;
    p.PORFOYNO = 4;
    p.ACIKLAMA = 6;
    p.VADE = 10;
    p.TUTAR = 8;
    p.PBIRIMI = 3;
    p.PARAKURU = 6;
    p.NETTUTAR = 8;
    p.TOPLAMTUTAR = 0;
    p.SATIRSAYISI = 0;
    treasury::BankaFisBilgisi f;
    // Seven characters in a field of width 5 print as "KL123". Shorter values are padded instead:
    // "B1" on its right, the special code and the note on their left.
    f.bordroNo = QStringLiteral("KL12345");
    f.tarih = QDate(2026, 3, 10);
    f.bankaKodu = QStringLiteral("B1");
    f.bankaAdi = QStringLiteral("Ziraat Bankası");
    f.ozelKod = QStringLiteral("OK");
    f.fisNotu = QStringLiteral("Not");
    f.toplam = *Decimal::parse("1234.5");
    f.satirlar.append({QStringLiteral("Çek"), QStringLiteral("101"), QStringLiteral("Mart çeki"), QDate(2026, 4, 9),
                       *Decimal::parse("1234.5"), QStringLiteral("USD"), *Decimal::parse("2")});
    const QByteArray out = treasury::bankaFisMetni(BankaFisTuru::Cikis, p, f).bytes();
    QByteArray want;
    // Turkish letters are single bytes of DOS code page 857, such as 0x80 for Ç and 0x9F for ş, so
    // a width in characters is also a width in bytes.
    want += printed("    Banka \x80\x8Dk\x8D\x9F Fi\x9Fi");
    want += printed("FisNo   : KL123" + QByteArray(15, ' ') + "Tarih    : 10/03/2026");
    want += printed("Cari Kod: B1  " + QByteArray(16, ' ') + "Ozel Kod :  OK");
    want += printed("Cari Ad : Ziraat" + QByteArray(14, ' ') + "Fis Notu :   Not");
    want += printed("");
    // Headings are cut to the column widths just like the values: "Net Tuta" fills 8.
    want += printed("Tip   Port A\x87\x8Dkla Vade          Tutar P.B Para K Net Tuta");
    // The literal is split after \x80 because the "e" of "ek" is a hex digit and would be read as
    // part of the escape. The net amount is 1234.5 times the rate 2.
    want += printed("\x80""ek   101  Mart \x87 09/04/2026 1,234.50 USD   2.00 2,469.00");
    want += printed("");
    // A total width of 0 leaves the total line out; the blank line stays.
    want += printed("");
    EXPECT_EQ(out, want) << out.toHex(' ').toStdString();
}

TEST_F(BankSlipTest, CriteriaBuildBoundConditions)
{
    // The line amounts 10, 20 and 5 give every combination of slips its own sum, so a wrong
    // selection shows in the total as well.
    const qint64 g1 = slip(1, QStringLiteral("BA"), 1);
    line(g1, 3, QString(), "10");
    const qint64 g10 = slip(1, QStringLiteral("BA"), 10, QStringLiteral("B2"), QDate(2026, 3, 20));
    line(g10, 3, QString(), "20");
    const qint64 c2 = slip(2, QStringLiteral("BA"), 2);
    line(c2, 3, QString(), "5");
    exec(QStringLiteral("UPDATE BANKA_BORDRO SET OZELKOD = 'X' WHERE INDEXNO = ?"), {c2});

    struct Case {
        const char* what;
        treasury::BankaFisKriter k;
        QStringList numbers;
        const char* total;
    };
    treasury::BankaFisKriter all, exits, bounds, dates, banks, special, typed;
    exits.fisTuru = 2;
    // As text "BA10" lies between "BA1" and "BA2", so slip 10 is inside these bounds; compared as
    // numbers it would fall out.
    bounds.noAlt = QStringLiteral("BA1");
    bounds.noUst = QStringLiteral("BA2");
    dates.tarihBas = QDate(2026, 3, 20);
    dates.tarihSon = QDate(2026, 3, 20);
    // Only the lower bound is set, which leaves the range open upwards.
    banks.bankaBas = QStringLiteral("B2");
    special.ozelKod = QStringLiteral("X");
    typed.ozelKod = QStringLiteral("X' OR '1'='1");
    const Case cases[] = {
        {"nothing set prints every slip", all, {"BA1", "BA10", "BA2"}, "35.00"},
        {"exit slips only", exits, {"BA2"}, "5.00"},
        {"number bounds compare as text", bounds, {"BA1", "BA10", "BA2"}, "35.00"},
        {"one day, its last moment included", dates, {"BA10"}, "20.00"},
        {"from a bank on", banks, {"BA10"}, "20.00"},
        {"special code", special, {"BA2"}, "5.00"},
        {"typed text stays a value", typed, {}, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = treasury::bankaFisDokumu(m_db, treasury::bankaFisKriterKosulu(c.k));
        QStringList got;
        Decimal sum;
        for (const auto& f : d.fisler) {
            got << f.bordroNo;
            sum += f.toplam;
            EXPECT_EQ(f.satirlar.size(), 1);
        }
        // The order of the report is not under test; sorting as text gives BA1, BA10, BA2, the
        // order the expected lists are written in.
        got.sort();
        EXPECT_EQ(got, c.numbers);
        // Each slip keeps its own total; the report ends with their sum.
        EXPECT_EQ(d.genelToplam.toString(2), QString::fromLatin1(c.total));
        EXPECT_EQ(sum.toString(2), QString::fromLatin1(c.total));
    }
}

TEST_F(BankSlipTest, ANewLineHasNoDueDateAndOneNeverAskedFallsDueOnTheSlipsDate)
{
    // Slips dated 10 March 2026; the date prompt answers 4 May 2026 and
    // sees the slip's date preset.
    QStringList presets;
    Pickers::registerWindow<DatePrompt>([&](const DatePromptArgs& a) {
        presets << a.presetDate;
        return std::optional<QDate>(QDate(2026, 5, 4));
    });
    for (const BankaFisTuru tur : {BankaFisTuru::Giris, BankaFisTuru::Cikis}) {
        SCOPED_TRACE(int(tur));
        // Clears the lines of the first pass, so the row comparison below sees only the two of
        // this kind.
        exec(QStringLiteral("DELETE FROM BANKA_BORDRO_HAREKET"));
        auto f = fis(tur);
        start(*f, QStringLiteral("VD"));
        Document& d = f->belge();
        d.enterLines();
        Dataset& l = d.lines();
        ASSERT_TRUE(l.isEditing());
        EXPECT_TRUE(l.isNull(QStringLiteral("VADE")));
        // Never asked: the slip's date, not today.
        f->turSecildi(QString::number(satir::Dekont));
        f->ilgiliSec();
        l.setValue(QStringLiteral("TUTARI"), *Decimal::parse("10"));
        l.post();
        // Asked: the date chosen.
        l.append();
        // The line before was saved with 10 March, yet a new line does not take that date over.
        EXPECT_TRUE(l.isNull(QStringLiteral("VADE")));
        f->turSecildi(QString::number(satir::Dekont));
        EXPECT_TRUE(f->vadeSec());
        l.setValue(QStringLiteral("TUTARI"), *Decimal::parse("20"));
        l.post();
        EXPECT_EQ(rows(QStringLiteral("SELECT TUTARI, CAST(VADE AS DATE) FROM BANKA_BORDRO_HAREKET ORDER BY INDEXNO")),
                  (std::vector<std::string>{"10.00|2026-03-10", "20.00|2026-05-04"}));
    }
    // One prompt per kind: the lines for which vadeSec() was not called never opened the window.
    EXPECT_EQ(presets, (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026")}));
}

} // namespace
} // namespace darvo::test
