// The bank card: a new account and its code, the POS account's rule, the
// opening balance with its currency, credit accounts kept off the card, and
// the window's card and movement tabs.

#include "ScriptedPort.h"
#include "TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Rights.h"
#include "report/Report.h"
#include "report/ReportSource.h"
#include "treasury/BankaKart.h"
#include "treasury/KasaKart.h"
#include "treasury/forms/DevirDialogu.h"
#include "treasury/forms/HareketSayfasi.h"
#include "treasury/forms/TF_Bankalar.h"
#include "ui/InputQuery.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <tuple>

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
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G001', 'POS Komisyonu')"));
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
    EXPECT_EQ(f.KOMISYON_GIDER_KODU->currentText(), QStringLiteral("POS Komisyonu")) << "the expense card by its name";
    saveShot(&f, QStringLiteral("banka_kart.png"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bankalar"));
    // F2 on a card at rest starts a new one on the card tab; the code's
    // prompt cancelled leaves it without a code.
    f.Sayfalar->setCurrentIndex(1);
    setInputPresenter([](const InputRequest&) { return std::optional<QString>(); });
    QTest::keyClick(f.Sayfalar, Qt::Key_F2);
    setInputPresenter({});
    EXPECT_EQ(f.kart().kart().state(), Dataset::State::Insert);
    EXPECT_EQ(f.Sayfalar->currentIndex(), 0);
    EXPECT_TRUE(f.BANKAKODU->text().isEmpty());
    f.kart().kart().cancel();
    f.Sayfalar->setCurrentIndex(1);
    QStringList kinds, forms;
    for (int r = 0; r < f.Hareketler->Izgara->model()->rowCount(); ++r) {
        kinds << f.Hareketler->Izgara->model()->index(r, 1).data().toString() + "/"
                     + f.Hareketler->Izgara->model()->index(r, 2).data().toString();
    }
    EXPECT_EQ(kinds, (QStringList{"Devir/", "Banakaya Ödeme /Havale", "Personel Havale/"}));
    // The bank's grid shows the payment form after the kind, as "Ayrinti".
    EXPECT_EQ(f.Hareketler->Izgara->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ayrinti"));
    EXPECT_EQ(f.Hareketler->Izgara->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Alacak "));
    // The date without its time: the entry stamped 03/02/2026 11:00.
    EXPECT_EQ(f.Hareketler->Izgara->model()->index(1, 0).data().toString(), QStringLiteral("03/02/2026"));
    EXPECT_EQ(f.Hareketler->Izgara->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("İşlem"));
    EXPECT_EQ(f.Hareketler->belgeFormu(1), QStringLiteral("TF_Banka_Giris_Fisi"));
    EXPECT_EQ(f.Hareketler->belgeNo(1), QStringLiteral("BG12"));
    EXPECT_TRUE(f.Hareketler->belgeFormu(2).isEmpty());
    saveShot(&f, QStringLiteral("banka_hareketleri.png"));
    // A double click on a document not built yet tells the user.
    emit f.Hareketler->belgeIstendi(1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown[0].mesaj.indexOf(QStringLiteral("henüz yok")), -1);

    // The payment forms list the cash-like rows at first; the cheques come
    // with their box. Operation boxes ticked keep the rows of any of them.
    addMove(t, QStringLiteral("BAN-001"), at(2026, 2, 10, 9), "300", "0", 1, 6);
    exec(QStringLiteral("UPDATE BANKA_HAREKET SET ISLEMTURU = 1 WHERE ISLEMKODU = 6"));
    auto turler = [&] {
        QStringList out;
        for (int r = 0; r < f.Hareketler->Izgara->model()->rowCount(); ++r)
            out << f.Hareketler->Izgara->model()->index(r, 1).data().toString();
        return out;
    };
    f.Hareketler->BtnListele->click();
    EXPECT_EQ(turler().size(), 3) << "no cheque row while only the cash-like forms are ticked";
    f.Hareketler->OdemeTurleri[1]->click();  // "Çek Hareketler"
    EXPECT_EQ(turler().size(), 4);
    f.Hareketler->BankaIslemleri[5]->click();  // "Giden Havale": code 12
    EXPECT_EQ(turler(), QStringList{"Personel Havale"});
    f.Hareketler->BankaIslemleri[3]->click();  // "Firma Kredi Kartı Ödeme" adds no condition
    f.Hareketler->BankaIslemleri[4]->click();  // "Gelen Havale": code 1 paid by transfer
    EXPECT_EQ(turler(), (QStringList{"Banakaya Ödeme ", "Personel Havale"}));
    EXPECT_EQ(f.Hareketler->ToplamBorc->text(), QStringLiteral("1,200.00"));
}

// The boxes beside the movement tab's buttons follow the account on screen:
// only its own unpaid cheques and its own card receipts still waiting.
TEST_F(BankCardTest, TheMovementTabTotalsTheAccountsOpenChequesAndCardReceipts)
{
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('BAN-001', 'Işık Bankası')"));
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('BAN-002', 'Çınar Bankası')"));
    exec(QStringLiteral("UPDATE BANKA SET CEK_TOPLAM = 300, SENET_TOPLAM = 45.5 WHERE BANKAKODU = 'BAN-001'"));
    const std::tuple<const char*, int, const char*> cekler[] = {
        {"BAN-001", 0, "250.10"}, {"BAN-001", 0, "49.90"}, {"BAN-001", 1, "999"}, {"BAN-002", 0, "777"}};
    int no = 0;
    for (const auto& [banka, durum, tutar] : cekler)
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKBANKA, CEKDURUMU, TUTAR) VALUES (?, ?, ?, ?)"),
             {QString::number(++no), QString::fromLatin1(banka), durum, QString::fromLatin1(tutar)});
    const std::tuple<const char*, int, const char*> visalar[] = {
        {"BAN-001", 0, "120"}, {"BAN-001", 1, "999"}, {"BAN-002", 0, "40.25"}};
    for (const auto& [banka, durum, tutar] : visalar)
        exec(QStringLiteral("INSERT INTO BANKA_VISA (INDEXNO, BANKAKODU, PORTFOYNO, VADE, DURUMU, TUTAR) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {++no, QString::fromLatin1(banka), no, QDate(2026, 7, 1), durum, QString::fromLatin1(tutar)});

    TF_Bankalar f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    ASSERT_TRUE(f.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("BAN-001")));
    f.Sayfalar->setCurrentIndex(1);
    auto kutular = [&] {
        return QStringList{f.HareketCekToplam->text(), f.HareketSenetToplam->text(), f.VerilenCekToplam->text(),
                           f.VisaToplam->text()};
    };
    EXPECT_EQ(kutular(), (QStringList{"300.00", "45.50", "300.00", "120.00"}));
    // Another account scrolled to while the tab is shown.
    ASSERT_TRUE(f.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("BAN-002")));
    EXPECT_EQ(kutular(), (QStringList{"0.00", "0.00", "777.00", "40.25"}));
    // "Visa Toplam" shows the card receipts' tab.
    f.BtnVisaToplam->click();
    EXPECT_EQ(f.Sayfalar->currentIndex(), 2);
}

// An account with a longer history than the grid reads at once: the tab
// opens on its first rows, the sums and count under it and the statement
// take every row, and Ctrl+End reaches the last row with the card's balance.
TEST_F(BankCardTest, ALongHistoryOpensOnAWindowWhileTheSumsAndTheStatementTakeEveryRow)
{
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('BAN-009', 'Uzun')"));
    const HesapTablosu& t = kHesaplar[1];
    const int n = treasury::kHareketPenceresi + 37;
    Decimal borc, alacak;
    for (int i = 0; i < n; ++i) {
        const QByteArray tutar = QByteArray::number(10 + i % 50) + ".25";
        // Every fifth row at the same moment as the one before it.
        const QDateTime when = at(2025, 1, 1, 8).addSecs(qint64(i - (i % 5 == 4 ? 1 : 0)) * 3600);
        addMove(t, QStringLiteral("BAN-009"), when, i % 3 ? tutar.constData() : "0", i % 3 ? "0" : tutar.constData());
        (i % 3 ? borc : alacak) += *Decimal::parse(QString::fromLatin1(tutar));
    }
    TF_Bankalar f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    f.Sayfalar->setCurrentIndex(1);
    QAbstractItemModel* m = f.Hareketler->Izgara->model();
    EXPECT_EQ(m->rowCount(), treasury::kHareketPenceresi);
    EXPECT_EQ(f.Hareketler->Sayi->text(), QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(n));
    EXPECT_EQ(f.Hareketler->ToplamBorc->text(), borc.format(2));
    EXPECT_EQ(f.Hareketler->ToplamAlacak->text(), alacak.format(2));
    EXPECT_EQ(f.Hareketler->Bakiye->text(), treasury::bakiyeGoster(borc - alacak));

    const report::Report ekstre = f.ekstre();
    ASSERT_TRUE(ekstre.main.source);
    EXPECT_EQ(ekstre.main.source->rowCount(), n);
    EXPECT_EQ(Decimal::fromVariant(ekstre.main.source->value(n - 1, QStringLiteral("BAKIYE"))), borc - alacak);

    f.Hareketler->Izgara->setFocus();
    f.Hareketler->Izgara->setCurrentIndex(m->index(0, 0));
    QTest::keyClick(f.Hareketler->Izgara, Qt::Key_End, Qt::ControlModifier);
    const QModelIndex son = f.Hareketler->Izgara->currentIndex();
    ASSERT_TRUE(son.isValid());
    EXPECT_EQ(son.row(), m->rowCount() - 1);
    EXPECT_EQ(m->index(son.row(), 8).data().toString(), treasury::bakiyeGoster(borc - alacak));
}

// The rows of an opening-balance dialog, top down: "caption value" for a
// row that only shows its value, the caption alone for the others.
QStringList satirlar(const QDialog& d)
{
    QStringList satirlar;
    const auto* rows = d.findChild<QFormLayout*>();
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        QString satir = static_cast<QLabel*>(rows->itemAt(r, QFormLayout::LabelRole)->widget())->text();
        if (const auto* deger = qobject_cast<QLabel*>(rows->itemAt(r, QFormLayout::FieldRole)->widget()))
            satir += QLatin1Char(' ') + deger->text();
        satirlar << satir;
    }
    return satirlar;
}

// "Devir Bilgilerini Değiştir" of the window: the bank's dialog shows the
// card with the first day of the year, Tab goes from the debit to the
// credit, an amount that does not read keeps the dialog open, and Enter
// saves what the card then shows as its balance.
TEST_F(BankCardTest, TheWindowChangesTheOpeningBalanceThroughTheBanksDialog)
{
    MessageRecorder messages;
    setRightsCheck([](const QString&, QChar) { return true; });
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('BAN-002', 'Deniz Bankası')"));
    TF_Bankalar f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    ASSERT_TRUE(f.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("BAN-002")));

    QStringList gorulen, sira;
    bool acikKaldi = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TF_Banka_Devir*>(QApplication::activeModalWidget());
        if (!d)
            return;
        gorulen << d->windowTitle() << satirlar(*d) << d->Tarih->date().toString(Qt::ISODate) << d->BtnTamam->text()
                << d->BtnIptal->text();
        const QHash<QWidget*, QString> adlar{
            {d->Borc, "Borc"}, {d->Alacak, "Alacak"}, {d->ParaBirimi, "ParaBirimi"}, {d->ParaKur, "ParaKur"}};
        for (QWidget* w = d->Tarih->nextInFocusChain(); w != d->Tarih; w = w->nextInFocusChain())
            if (adlar.contains(w))
                sira << adlar[w];
        saveShot(d, QStringLiteral("TF_Banka_Devir.png"));
        d->Borc->setText(QStringLiteral("15a"));
        d->BtnTamam->click();
        acikKaldi = d->isVisible();
        d->Borc->setText(QStringLiteral("1.500,25"));
        QTest::keyClick(d->Borc, Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    f.devirDegistir();
    setRightsCheck({});

    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("Banka Devir Bilgileri"), QStringLiteral("Banka Kodu : BAN-002"),
                                    QStringLiteral("Banka Adı : Deniz Bankası"), QStringLiteral("Devir Tarihi :"),
                                    QStringLiteral("Devir Alacak :"), QStringLiteral("Devir Borc :"),
                                    QStringLiteral("Para Cinsi :"), QStringLiteral("Para Kuru :"),
                                    QStringLiteral("%1-01-01").arg(QDate::currentDate().year()),
                                    QStringLiteral("Devir Bilgisini Değiştirr"), QStringLiteral("İptal ")}));
    EXPECT_EQ(sira, (QStringList{"Borc", "Alacak", "ParaBirimi", "ParaKur"})) << "Tab takes the debit first";
    EXPECT_TRUE(acikKaldi) << "an amount that does not read is refused";
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Girilen Tutar Geçerli Bir Sayı Değil !")});
    EXPECT_EQ(f.kart().kart().decimal(QStringLiteral("BAKIYE")), *Decimal::parse("1500.25"));
    EXPECT_EQ(f.Bakiye->text(), QStringLiteral("1,500.25 (B)"));
    EXPECT_EQ(f.kart().devir()->borc, *Decimal::parse("1500.25"));
}

} // namespace
} // namespace darvo::test
