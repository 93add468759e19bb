// The card-account pickers "Visa Arama" and "Firma Visa Arama": which
// accounts each offers (an account that is both is offered by both), the
// four search fields with only the last one typed in filtering, Turkish
// letters and quotes as bound text, and what a choice, Esc and "Tamam" on
// an empty list hand back.

#include "TreasuryFirm.h"
#include "support/Shots.h"

#include "treasury/forms/HesapAramaFormu.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

QStringList codes(const QTableView* list)
{
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, 0).data().toString();
    return out;
}

class CardPickers : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        // code, name, branch, account number, POS, company card, card number,
        // credit account, active
        const QVariantList bankalar[] = {
            {"POS1", "Işık Bankası", "Çarşı", "111", 1, 0, QVariant(), 0, 1},
            {"POS2", "İpek Bank", "O'Hara", "222", 1, 0, QVariant(), 1, 0},
            {"FRM1", "Ziraat", "Merkez", "333", 0, 1, "4111-22", 0, 1},
            {"IKI1", "İş Bank", "Şişli", "444", 1, 1, "5222-33", 0, 1},
            {"MEV1", "Işık Mevduat", "Çarşı", "555", 0, 0, QVariant(), 0, 1},
        };
        for (const QVariantList& r : bankalar)
            exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, FIRMA_VIZA, "
                                "VISA_KARTNO, KREDI, AKTIF, KOMISYON_GIDER_KODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'G1')"),
                 r);
    }
};

TEST_F(CardPickers, EachPickerOffersItsKindAndFiltersByTheFieldTypedLast)
{
    const struct {
        bool firma;
        QLineEdit* KartHesabiAramaFormu::*field;
        const char* typed;
        QStringList expected;
    } cases[] = {
        // Opened: every POS account (a credit or passive one too), never a
        // company card only; the company-card picker the other way round.
        {false, &KartHesabiAramaFormu::BankaKodu, "", {"IKI1", "POS1", "POS2"}},
        {true, &KartHesabiAramaFormu::BankaKodu, "", {"FRM1", "IKI1"}},
        {false, &KartHesabiAramaFormu::BankaAdi, "ış", {"POS1"}},  // not the deposit "Işık Mevduat"
        {false, &KartHesabiAramaFormu::BankaAdi, "i", {"IKI1", "POS2"}},
        {true, &KartHesabiAramaFormu::BankaAdi, "i", {"IKI1"}},  // the POS-only "İpek" stays out
        {false, &KartHesabiAramaFormu::Sube, "o'h", {"POS2"}},
        {true, &KartHesabiAramaFormu::Sube, "ş", {"IKI1"}},
        {false, &KartHesabiAramaFormu::HesapNo, "44", {"IKI1"}},
        {true, &KartHesabiAramaFormu::HesapNo, "111", {}},
        {false, &KartHesabiAramaFormu::BankaKodu, "pos", {"POS1", "POS2"}},
        {true, &KartHesabiAramaFormu::BankaKodu, "P", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firma ? "firma " : "visa ") + c.typed);
        std::unique_ptr<KartHesabiAramaFormu> p;
        if (c.firma)
            p = std::make_unique<TF_Firma_Visa_Arama>(m_db);
        else
            p = std::make_unique<TF_Visa_Arama>(m_db);
        QLineEdit* f = (*p).*(c.field);
        f->setFocus();
        f->insert(QString::fromUtf8(c.typed));
        EXPECT_EQ(codes(p->Liste), c.expected);
    }
}

TEST_F(CardPickers, ANameThenACodeFiltersOnTheCodeAlone)
{
    TF_Visa_Arama p(m_db);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Visa Arama"));
    p.BankaAdi->insert(QStringLiteral("İpek"));
    EXPECT_EQ(codes(p.Liste), QStringList{"POS2"});
    QTest::keyClicks(p.BankaKodu, QStringLiteral("POS1"));
    EXPECT_EQ(codes(p.Liste), QStringList{"POS1"}) << "the name field no longer filters";
    p.BankaKodu->clear();
    EXPECT_EQ(codes(p.Liste), (QStringList{"IKI1", "POS1", "POS2"})) << "emptied: every POS account again";
    saveShot(&p, QStringLiteral("card_picker.png"));
}

TEST_F(CardPickers, AChoiceCarriesItsDescriptionAndACancelOrAnEmptyListNothing)
{
    {
        TF_Visa_Arama p(m_db);
        QTest::keyClicks(p.BankaKodu, QStringLiteral("IKI"));
        p.BtnTamam->click();
        ASSERT_TRUE(p.secim());
        EXPECT_EQ(p.secim()->kod, QStringLiteral("IKI1"));
        EXPECT_EQ(p.secim()->aciklama, QStringLiteral("İş Bank / Şişli / 444"));
    }
    {
        TF_Firma_Visa_Arama p(m_db);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Firma Visa Arama"));
        QTest::keyClicks(p.BankaKodu, QStringLiteral("IKI"));
        QTest::keyClick(p.BankaKodu, Qt::Key_Return);
        EXPECT_EQ(p.focusWidget(), p.Liste) << "Enter in a field moves to the list";
        QTest::keyClick(p.Liste, Qt::Key_Return);
        ASSERT_TRUE(p.secim());
        EXPECT_EQ(p.secim()->aciklama, QStringLiteral("İş Bank / 5222-33 / Şişli / 444"));
    }
    {
        TF_Visa_Arama p(m_db);
        QTest::keyClicks(p.BankaKodu, QStringLiteral("POS1"));
        QTest::keyClick(p.BankaKodu, Qt::Key_Escape);
        EXPECT_FALSE(p.secim());
    }
    {
        exec(QStringLiteral("DELETE FROM BANKA"));
        TF_Firma_Visa_Arama p(m_db);
        p.BtnTamam->click();
        EXPECT_FALSE(p.secim());
    }
}

} // namespace
} // namespace darvo::test
