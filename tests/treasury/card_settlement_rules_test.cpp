// The card settlement slips as documents on a real firm: each kind numbered
// by the database over both kinds and reading only its own slips, a line
// naming an item by its number alone, and the menu's right asked of a
// saved slip whichever way it is reached.

#include "CardSettlementFirm.h"

#include "db/Errors.h"
#include "treasury/VisaFisi.h"

#include <functional>

namespace darvo::test {
namespace {

using treasury::VisaFisTuru;

class CardSettlementRules : public CardSettlementFirm {
protected:
    // A new slip of `tur` on `bank` dated 10 March 2026 with one line per
    // item, saved as the window saves it; returns its number (the fill is
    // apart so its assertions can stop it).
    qint64 newSlip(VisaFisTuru tur, const QString& bank, const QStringList& portfolios)
    {
        qint64 no = -1;
        fill(tur, bank, portfolios, no);
        return no;
    }
    void fill(VisaFisTuru tur, const QString& bank, const QStringList& portfolios, qint64& no)
    {
        Document fis(m_db, treasury::visaFisiTanimi(tur));
        fis.rights = [](const QString&, QChar) { return true; };
        // Nothing here should make the document say anything.
        fis.message = [](const QString& title, const QString& text) {
            ADD_FAILURE() << title.toStdString() << ": " << text.toStdString();
        };
        fis.open();
        fis.activate(true);
        ASSERT_TRUE(fis.proposeNumber());
        const QVariant proposed = fis.header().value(QStringLiteral("DOSYANO"));
        fis.header().setValue(QStringLiteral("BANKAKOD"), bank);
        fis.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        fis.enterLines();
        for (const QString& p : portfolios) {
            if (!fis.lines().isEditing())
                fis.lines().append();
            fis.lines().setValue(QStringLiteral("PORTFOYNO"), p);
            fis.lines().post();
        }
        no = fis.header().toLongLong(QStringLiteral("DOSYANO"));
        EXPECT_EQ(proposed.toLongLong(), no);
    }
};

TEST_F(CardSettlementRules, KindsShareTheNumberingAndReadOnlyTheirOwnSlips)
{
    const qint64 next = scalar(QStringLiteral("SELECT COALESCE(MAX(DOSYANO), 0) + 1 FROM BANKA_VISA_ISLEMLERI")).toLongLong();
    const qint64 receipt = newSlip(VisaFisTuru::Tahsil, QStringLiteral("V1"), {QStringLiteral("11"), QStringLiteral("13")});
    const qint64 payment = newSlip(VisaFisTuru::FirmaOdeme, QStringLiteral("F1"), {QStringLiteral("31")});
    EXPECT_EQ(receipt, next);
    EXPECT_EQ(payment, next + 1);
    // The lines carry their kind and the items' figures; the items are settled.
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, ISLEMTIPI, PORTFOYNO, TUTAR FROM BANKA_VISA_ISLEMLERI_H "
                                  "ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(receipt) + "|1|11|100.00",
                                        std::to_string(receipt) + "|1|13|1234.56",
                                        std::to_string(payment) + "|2|31|500.00"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, BORDROTIPI, TOPLAMTUTAR FROM BANKA_VISA_ISLEMLERI ORDER BY 1")),
              (std::vector<std::string>{std::to_string(receipt) + "|1|1334.56", std::to_string(payment) + "|2|500.00"}));

    Document tahsil(m_db, treasury::visaFisiTanimi(VisaFisTuru::Tahsil));
    tahsil.open();
    tahsil.activate(false);
    EXPECT_FALSE(tahsil.showSlip(QString::number(payment)));
    EXPECT_TRUE(tahsil.showSlip(QString::number(receipt)));
    Document odeme(m_db, treasury::visaFisiTanimi(VisaFisTuru::FirmaOdeme));
    odeme.open();
    odeme.activate(false);
    EXPECT_FALSE(odeme.showSlip(QString::number(receipt)));
    EXPECT_TRUE(odeme.showSlip(QString::number(payment)));
}

TEST_F(CardSettlementRules, SavedSlipsAskTheMenusRightForBothKinds)
{
    const struct {
        VisaFisTuru tur;
        const char* bank;
        const char* item;
    } kinds[] = {{VisaFisTuru::Tahsil, "V1", "11"}, {VisaFisTuru::FirmaOdeme, "F1", "31"}};
    for (const auto& k : kinds) {
        const qint64 no = newSlip(k.tur, QLatin1String(k.bank), {QLatin1String(k.item)});
        const struct {
            const char* what;
            std::function<void(Document&)> action;
            const char* asked;
        } actions[] = {
            {"header edit", [](Document& b) { b.header().edit(); }, "a073D"},
            {"header delete", [](Document& b) { b.header().remove(); }, "a073S"},
            {"line delete", [](Document& b) { b.lines().remove(); }, "a073S"},
        };
        for (const auto& a : actions) {
            SCOPED_TRACE(std::string(k.bank) + " " + a.what);
            Document fis(m_db, treasury::visaFisiTanimi(k.tur));
            QStringList asked;
            fis.rights = [&asked](const QString& code, QChar letter) {
                asked << code + letter;
                return false;
            };
            fis.open();
            fis.activate(false);
            ASSERT_TRUE(fis.showSlip(QString::number(no)));
            EXPECT_THROW(a.action(fis), SilentAbort);
            EXPECT_EQ(asked, QStringList{QLatin1String(a.asked)});
        }
        // Refused: the slip and its settlement stand.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI_H WHERE DOSYANO = ?"), {no}), "1");
    }
}

} // namespace
} // namespace darvo::test
