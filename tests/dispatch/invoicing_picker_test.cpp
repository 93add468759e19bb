// Dispatch notes carried into an invoice being entered (F8 of the
// invoice): the lines, merges only into a line carried from a note, the
// header naming the notes, and a refusal leaving everything as it was.

#include "dispatch/Faturalastirma.h"
#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "invoices/StokFisAktarimi.h"

namespace darvo::test {
namespace {

using namespace dispatch;

class InvoicingPickerTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        for (const char* c : {"C1", "C2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Müşteri')"),
                 {QString::fromLatin1(c)});
    }
    qint64 fatura(int no) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI, IRSNOLARI) "
                                         "VALUES (2, 'A', ?, 'C1', '2026-03-15', '2026-03-20', '  X9') RETURNING INDEXNO"),
                          {no});
        q.next();
        return q.value(0).toLongLong();
    }
    // A note of `cari` numbered A<no>; each line (stock, quantity) at 100.
    qint64 irsaliye(const char* cari, int no, std::initializer_list<std::pair<const char*, int>> satirlar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, IRSNO) "
                                         "VALUES (GEN_ID(IRSALIYE, 1), 2, ?, '2026-03-10', 'A', ?, ?) RETURNING INDEXNO"),
                          {QString::fromLatin1(cari), no, QStringLiteral("A") + QString::number(no)});
        q.next();
        const qint64 k = q.value(0).toLongLong();
        for (const auto& [stok, miktar] : satirlar)
            exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                                "PARABIRIMI, PARAKUR) VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, ?, 0, ?, 100, 0, 0, 1)"),
                 {k, QString::fromLatin1(stok), miktar});
        return k;
    }
    // The merge question answered `cevap`, each stock asked noted in `sorulan`.
    static BirlestirmeSorusu soran(QStringList& sorulan, Birlestirme cevap)
    {
        return [&sorulan, cevap](const QString& stok) {
            sorulan << stok;
            return cevap;
        };
    }
    std::vector<std::string> satirlar(qint64 f) const
    {
        return rows(QStringLiteral("SELECT L.STOKKODU, CAST(L.MIKTAR AS INTEGER), IIF(L.IRS_NO IS NULL, 'elle', 'irs'), "
                                   "(SELECT MIN(I.IRSNO) || IIF(COUNT(*) > 1, ' ' || MAX(I.IRSNO), '') FROM FATURA_HAREKET_IRSALIYE X "
                                   "JOIN IRSALIYE_HAREKET IH ON IH.INDEXNO = X.IRSALIYE_HAREKET_INDEXNO "
                                   "JOIN IRSALIYE I ON I.INDEXNO = IH.LINEINDEX "
                                   "WHERE X.FATURA_HAREKET_INDEXNO = L.INDEXNO) "
                                   "FROM FATURA_HAREKET L WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                    {f});
    }
};

TEST_F(InvoicingPickerTest, NotesGoIntoTheInvoiceMergingOnlyIntoCarriedLines)
{
    const qint64 f = fatura(1);
    exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                        "VALUES (?, 'S1', 0, 1, 100, 0)"),
         {f});
    const qint64 a = irsaliye("C1", 1, {{"S1", 2}, {"S2", 1}});
    const qint64 b = irsaliye("C1", 2, {{"S1", 3}, {"S2", 4}});

    // S1 of note 1 meets a typed line: never merged, not asked; S1 of note
    // 2 then meets two lines: not asked either. S2 of note 2 meets the one
    // carried S2: asked, and merged.
    QStringList sorulan;
    ScriptedPort port;
    const int n = irsaliyeleriFaturayaAktar(m_db, f, {a, b}, QDate(2026, 4, 1), soran(sorulan, Birlestirme::Evet), port);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(port.questions, QStringList{invoices::aktarimSorusu()});
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("S2")});
    EXPECT_EQ(satirlar(f), (std::vector<std::string>{"S1|1|elle|<null>", "S1|2|irs|A1", "S2|5|irs|A1 A2", "S1|3|irs|A2"}));
    EXPECT_EQ(one(QStringLiteral("SELECT '[' || IRSNOLARI || ']|' || IRSALIYENO || '|' || CAST(ODEMETARIHI AS DATE) FROM FATURA "
                                 "WHERE INDEXNO = ?"),
                  {f}),
              "[  X9  A1  A2]|A2|2026-04-01");
    EXPECT_EQ(rows(QStringLiteral("SELECT FATURALASTIMI, FATURANO FROM IRSALIYE ORDER BY INDEXNO")),
              (std::vector<std::string>(2, "1|" + std::to_string(f))));
    // 1 + 2 + 5 + 3 at 100 and 20 %; the typed line alone moved goods.
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {f}), "1320.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 1")), "1");

    // "Yes to all": the first answer merges every later match unasked.
    const qint64 g = fatura(2);
    const qint64 c = irsaliye("C1", 3, {{"S1", 1}, {"S2", 1}});
    const qint64 d = irsaliye("C1", 4, {{"S1", 2}, {"S2", 2}});
    sorulan.clear();
    EXPECT_EQ(irsaliyeleriFaturayaAktar(m_db, g, {c, d}, std::nullopt, soran(sorulan, Birlestirme::Tumu), port), 2);
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("S1")});
    EXPECT_EQ(satirlar(g), (std::vector<std::string>{"S1|3|irs|A3 A4", "S2|3|irs|A3 A4"}));
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(ODEMETARIHI AS DATE) FROM FATURA WHERE INDEXNO = ?"), {g}),
              "2026-03-20") << "no payment date given: the invoice keeps its own";
}

// Refused before anything is written: another account's note, a note
// invoiced meanwhile, the question answered no.
TEST_F(InvoicingPickerTest, ARefusedTransferWritesNothing)
{
    const qint64 f = fatura(1);
    const qint64 a = irsaliye("C1", 1, {{"S1", 2}});
    const qint64 b = irsaliye("C2", 2, {{"S1", 2}});
    const qint64 c = irsaliye("C1", 3, {{"S2", 2}});
    exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? WHERE INDEXNO = ?"), {f, c});
    struct Vaka {
        const char* ne;
        QList<qint64> notlar;
        bool evet;
        QStringList mesajlar;
    };
    const Vaka durumlar[] = {
        {"another account", {a, b}, true, {invoices::farkliCariMesaji()}},
        {"a note invoiced meanwhile", {a, c}, true, {faturalasmisIrsaliyeMesaji(QStringLiteral("A3"))}},
        {"the question answered no", {a}, false, {}},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        ScriptedPort port;
        port.answer = d.evet;
        EXPECT_EQ(irsaliyeleriFaturayaAktar(m_db, f, d.notlar, std::nullopt, {}, port), 0);
        EXPECT_EQ(port.warningTexts(), d.mesajlar);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT '[' || IRSNOLARI || ']' FROM FATURA WHERE INDEXNO = ?"), {f}), "[  X9]");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE WHERE FATURALASTIMI = 1")), "1");
    }
}

// A merged line bills its quantity at one discount and one currency: note
// lines that differ from the carried line in either are never merged (nor
// asked about), so the invoice bills what the notes did.
TEST_F(InvoicingPickerTest, LinesDifferingInDiscountOrCurrencyAreNotMerged)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    const qint64 f = fatura(1);
    const qint64 a = irsaliye("C1", 1, {{"S1", 2}, {"S2", 1}});
    const qint64 b = irsaliye("C1", 2, {{"S1", 3}, {"S2", 4}});
    // Note 2 gives S1 at 10 % off and S2 in dollars (at a rate of its own).
    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET ISK1 = 10 WHERE LINEINDEX = ? AND STOKKODU = 'S1'"), {b});
    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET PARABIRIMI = 1, PARAKUR = 32.5 "
                        "WHERE LINEINDEX = ? AND STOKKODU = 'S2'"), {b});
    const std::string notlarinToplami = one(QStringLiteral("SELECT SUM(GENELTOPLAM) FROM IRSALIYE"));

    QStringList sorulan;
    ScriptedPort port;
    EXPECT_EQ(irsaliyeleriFaturayaAktar(m_db, f, {a, b}, std::nullopt, soran(sorulan, Birlestirme::Tumu), port), 2);
    EXPECT_TRUE(sorulan.isEmpty());
    EXPECT_EQ(satirlar(f), (std::vector<std::string>{"S1|2|irs|A1", "S2|1|irs|A1", "S1|3|irs|A2", "S2|4|irs|A2"}));
    EXPECT_EQ(one(QStringLiteral("SELECT ISK1 FROM FATURA_HAREKET WHERE LINEINDEX = ? AND MIKTAR = 3"), {f}), "10.0000");
    EXPECT_EQ(one(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {f}), notlarinToplami);
}

} // namespace
} // namespace darvo::test
