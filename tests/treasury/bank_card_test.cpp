// The bank card: a new account and its code, the POS account's rule, the
// opening balance with its currency, credit accounts kept off the card, and
// the window's card and movement tabs.

#include "ScriptedPort.h"
#include "TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "treasury/BankaKart.h"
#include "treasury/forms/HareketSayfasi.h"
#include "treasury/forms/TF_Bankalar.h"
#include "ui/InputQuery.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace darvo::test {
namespace {

using treasury::BankaKart;

class BankCardTest : public TreasuryFirm {
protected:
    ScriptedPort port;
};

TEST_F(BankCardTest, APosAccountNeedsItsCommissionExpenseCode)
{
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, KREDI) VALUES ('BAN-009', 'Eski', 0)"));
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, KREDI) VALUES ('BAN-0A9', 'Teminat', 1)"));
    BankaKart kart(m_db, port);
    kart.open();
    EXPECT_EQ(kart.kart().recordCount(), 1) << "a credit account is not on the card";
    port.cevaplar = {QStringLiteral("BAN-")};
    kart.yeni();
    Dataset& k = kart.kart();
    EXPECT_EQ(k.text(QStringLiteral("BANKAKODU")), QStringLiteral("BAN-010"));
    k.setValue(QStringLiteral("BANKAADI"), QStringLiteral("İpek Bank"));
    k.setValue(QStringLiteral("VISA"), 1);
    port.kayit.clear();
    EXPECT_THROW(k.post(), SilentAbort);
    EXPECT_EQ(port.kayit, (QStringList{"uyarı " + BankaKart::komisyonKoduEksikMetni(), "odak KOMISYON_GIDER_KODU"}));
    k.setValue(QStringLiteral("KOMISYON_GIDER_KODU"), QStringLiteral("G001"));
    k.post();
    EXPECT_EQ(one(QStringLiteral("SELECT BANKAADI, VISA, KREDI, INDEXNO > 0 FROM BANKA WHERE BANKAKODU = 'BAN-010'")),
              "İpek Bank|1|0|true");

    // The opening keeps its currency and rate.
    ASSERT_TRUE(k.locate(QStringLiteral("BANKAKODU"), QStringLiteral("BAN-010")));
    treasury::Devir d{QDate(2026, 1, 1), Decimal(1000), Decimal(0)};
    d.paraBirimi = 1;
    d.paraKur = *Decimal::parse("35.25");
    EXPECT_TRUE(kart.devirDegistir(d));
    EXPECT_EQ(one(QStringLiteral("SELECT ISLEMKODU, TIPI, ACIKLAMA, KAYITSEKLI, PARABIRIMI, PARAKUR FROM BANKA_HAREKET "
                                 "WHERE BANKAKODU = 'BAN-010'")),
              "0|0|Devir|1|1|35.250000");
    EXPECT_EQ(k.decimal(QStringLiteral("BAKIYE")), Decimal(1000));
}

TEST_F(BankCardTest, TheWindowShowsTheCardAndItsMovements)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, KOMISYON_GIDER_KODU) "
                        "VALUES ('BAN-001', 'Işık Bankası', 'Çarşı', '1234567', 1, 'G001')"));
    const HesapTablosu& t = kHesaplar[1];
    addMove(t, QStringLiteral("BAN-001"), at(2026, 1, 1), "5000", "0", 0, 0);
    const qint64 giris = addMove(t, QStringLiteral("BAN-001"), at(2026, 2, 3, 11), "1200", "0", 1, 1);
    addMove(t, QStringLiteral("BAN-001"), at(2026, 2, 9, 15), "0", "750", 2, 12);
    exec(QStringLiteral("UPDATE BANKA_HAREKET SET ISLEMTURU = 5, DOSYANO = 'BG12' WHERE INDEXNO = ?"), {giris});
    TF_Bankalar f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    EXPECT_EQ(f.BANKAADI->text(), QStringLiteral("Işık Bankası"));
    EXPECT_EQ(f.Bakiye->text(), QStringLiteral("5,450.00 (B)"));
    EXPECT_FALSE(f.Sayfalar->isTabEnabled(2)) << "the card-item tabs wait until they are built";
    saveShot(&f, QStringLiteral("banka_kart.png"));
    f.Sayfalar->setCurrentIndex(1);
    QStringList kinds, forms;
    for (int r = 0; r < f.Hareketler->Izgara->model()->rowCount(); ++r) {
        kinds << f.Hareketler->Izgara->model()->index(r, 1).data().toString() + "/"
                     + f.Hareketler->Izgara->model()->index(r, 2).data().toString();
    }
    EXPECT_EQ(kinds, (QStringList{"Devir/", "Banakaya Ödeme /Havale", "Personel Havale/"}));
    EXPECT_EQ(f.Hareketler->belgeFormu(1), QStringLiteral("TF_Banka_Giris_Fisi"));
    EXPECT_EQ(f.Hareketler->belgeNo(1), QStringLiteral("BG12"));
    EXPECT_TRUE(f.Hareketler->belgeFormu(2).isEmpty());
    saveShot(&f, QStringLiteral("banka_hareketleri.png"));
    // A double click on a document not built yet tells the user.
    emit f.Hareketler->belgeIstendi(1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown[0].mesaj.indexOf(QStringLiteral("henüz yok")), -1);
}

} // namespace
} // namespace darvo::test
