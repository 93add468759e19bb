// The calculation dialogs of the main menu over the cost procedures: one
// stock or every stock, stock by stock, a failing stock listed while the
// run goes on (or stopping a plain run with the database's message), the
// messages of each dialog, and a cancel between two stocks.

#include "StockFirm.h"

#include "stock/MaliyetHesabi.h"
#include "stock/forms/TF_Ortalama_Maliyet_Hesapla.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using stock::MaliyetTuru;

class StockCostRunsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        // Three stocks, each bought twice and sold once.
        for (const char* c : {"A", "B", "C"}) {
            const QString kod = QString::fromLatin1(c);
            addStock(kod);
            move(kod, 1, "10", 0, 0, 1, QStringLiteral("2026-01-05T10:00:00"), "5");
            move(kod, 1, "10", 0, 0, 1, QStringLiteral("2026-01-06T10:00:00"), "8");
            move(kod, 2, "12", 0, 0, 1, QStringLiteral("2026-01-07T10:00:00"), "20");
        }
    }
    // B's run fails: the database refuses writing its costs.
    void breakB() const
    {
        exec(QStringLiteral("CREATE EXCEPTION TEST_RED 'test: B refused'"));
        exec(QStringLiteral("CREATE TRIGGER TEST_B_RED FOR STOK_HAREKET BEFORE UPDATE AS "
                            "BEGIN IF (NEW.STOKKODU = 'B') THEN EXCEPTION TEST_RED; END"));
    }
    std::vector<std::string> fifoCards() const
    {
        return rows(QStringLiteral("SELECT STOKKODU, MALIYETFIFO FROM STOK ORDER BY STOKKODU"));
    }
};

using Rows = std::vector<std::string>;

TEST_F(StockCostRunsTest, PerStockFifoRunListsTheFailedStockAndGoesOn)
{
    breakB();
    MessageRecorder messages;
    TF_Ortalama_Maliyet_Hesapla d(2, m_db);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("FIFO Maliyet Hesapla"));

    // A plain run over every stock stops at B with the database's message:
    // A is done, C is not, and nothing says it is complete.
    d.Hesapla();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("test: B refused"))) << messages.errors[0].toStdString();
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::Information).isEmpty());
    // 2 left at 8 after 10 x 5 + 2 x 8 went out.
    EXPECT_EQ(fifoCards(), (Rows{"A|8.000000", "B|0.000000", "C|0.000000"}));

    // Ticked: every stock runs, B is listed and the run goes on to C.
    messages.errors.clear();
    d.Kontrollu->setChecked(true);
    d.show();
    d.Hesapla();
    saveShot(&d, QStringLiteral("fifo_maliyet_hesapla.png"));
    EXPECT_EQ(d.Hatalar->toPlainText(), QStringLiteral("B"));
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Information), QStringList{QStringLiteral("İşlem Tamalandı")});
    EXPECT_EQ(fifoCards(), (Rows{"A|8.000000", "B|0.000000", "C|8.000000"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE STOKKODU = 'B' AND MALIYETFIFO IS NOT NULL")),
              "0");
}

// Each dialog runs its procedure for the chosen stock only, or for every
// stock with none chosen, and says so in its own words.
TEST_F(StockCostRunsTest, EachDialogRunsOneStockOrAll)
{
    using Make = std::function<std::unique_ptr<MaliyetHesapDialogu>(const QSqlDatabase&)>;
    struct Durum {
        const char* ad;
        Make dialog;
        const char* baslik;
        const char* mesaj;
        const char* sonuc; // per stock, what the run leaves
        const char* once;  // ... before a run
        const char* sonra; // ... after it: the three histories are the same
    };
    const QList<Durum> durumlar{
        {"average sales", [](const QSqlDatabase& db) { return std::make_unique<TF_Ortalama_Hesapla>(db, nullptr); },
         "Ortalama Hesapla", "Stok Ortakama Satış Hesabı Tamamlandı",
         "SELECT S.STOKKODU, H.AY1 FROM STOK S LEFT JOIN STOK_ORTALAMA_HESAP H ON H.STOKKODU = S.STOKKODU "
         "ORDER BY S.STOKKODU",
         "<null>", "12"},
        {"average cost",
         [](const QSqlDatabase& db) { return std::make_unique<TF_Ortalama_Maliyet_Hesapla>(1, db, nullptr); },
         "Ortalama Maliyet Hesapla", "İşlem Tamalandı", "SELECT STOKKODU, MALIYETORT FROM STOK ORDER BY STOKKODU",
         "0.000000", "6.500000"},
        // FIFO leaves 8 of the layer at 8, LIFO 8 of the one at 5.
        {"FIFO", [](const QSqlDatabase& db) { return std::make_unique<TF_Ortalama_Maliyet_Hesapla>(2, db, nullptr); },
         "FIFO Maliyet Hesapla", "İşlem Tamalandı",
         "SELECT STOKKODU, MALIYETFIFO, MALIYETLIFO FROM STOK ORDER BY STOKKODU", "0.000000|0.000000",
         "8.000000|5.000000"},
        {"last purchase cost",
         [](const QSqlDatabase& db) { return std::make_unique<TF_SonAlis_Maliyet_Hesapla>(db, nullptr); },
         "Son Alış Maliyet Hesapla", "Stok Son Alış Maliyet Hesabı Tamamlandı",
         "SELECT STOKKODU, MAX(SONMALIYET) FROM STOK_HAREKET GROUP BY STOKKODU ORDER BY STOKKODU", "<null>",
         "8.000000"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto satir = [](const char* kod, const char* deger) { return std::string(kod) + "|" + deger; };
        MessageRecorder messages;
        const auto dialog = d.dialog(m_db);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(d.baslik));
        ASSERT_EQ(rows(QString::fromUtf8(d.sonuc)), (Rows{satir("A", d.once), satir("B", d.once), satir("C", d.once)}));

        // B chosen by name: the code box follows, and only B runs.
        dialog->a2->setCurrentIndex(dialog->a2->findText(QStringLiteral("Stok B")));
        EXPECT_EQ(dialog->a1->currentText(), QStringLiteral("B"));
        dialog->Hesapla();
        EXPECT_EQ(rows(QString::fromUtf8(d.sonuc)), (Rows{satir("A", d.once), satir("B", d.sonra), satir("C", d.once)}));

        // "<Hepsi>": every stock.
        dialog->a1->setCurrentIndex(0);
        EXPECT_EQ(dialog->a2->currentText(), QStringLiteral("<Hepsi>"));
        dialog->Hesapla();
        EXPECT_EQ(rows(QString::fromUtf8(d.sonuc)),
                  (Rows{satir("A", d.sonra), satir("B", d.sonra), satir("C", d.sonra)}));
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Information),
                  (QStringList{QString::fromUtf8(d.mesaj), QString::fromUtf8(d.mesaj)}));
        EXPECT_TRUE(messages.errors.isEmpty());
    }
}

// A run over every stock may stop between two stocks: those before are
// done and committed, those after untouched.
TEST_F(StockCostRunsTest, CancelStopsBeforeTheNextStock)
{
    QStringList gorulen;
    const stock::MaliyetSonucu s =
        stock::tumStoklariCalistir(m_db, MaliyetTuru::Fifo, true, [&](int yapilan, int toplam, const QString& kod) {
            gorulen << QStringLiteral("%1/%2 %3").arg(yapilan).arg(toplam).arg(kod);
            return kod != QStringLiteral("C");
        });
    EXPECT_TRUE(s.iptal);
    EXPECT_EQ(s.yapilan, 2);
    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("0/3 A"), QStringLiteral("1/3 B"), QStringLiteral("2/3 C")}));
    EXPECT_EQ(fifoCards(), (Rows{"A|8.000000", "B|8.000000", "C|0.000000"}));
}

} // namespace
} // namespace darvo::test
