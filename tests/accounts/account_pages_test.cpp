// The card's movement, list and small-list pages and the opening-balance
// dialog, driven as a user drives them, offscreen, on a real firm database.
// Their rules have their own tests (account_movements_test.cpp); these look
// at what the windows add: the filter boxes reaching the rule, the totals
// under the grids, a drill-down to a window that is not built yet, and the
// pictures of each page.

#include "AccountsFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "accounts/forms/TF_Cari_Devir.h"
#include "core/Session.h"
#include "ui/AreaRegistry.h"
#include "ui/report/TF_Yazdir.h"
#include "accounts/CariDokumleri.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace darvo;
using darvo::test::AccountsFirm;
using darvo::test::MessageRecorder;

namespace {

class AccountPages : public AccountsFirm {
protected:
    void SetUp() override
    {
        AccountsFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA, AKTIF) VALUES (1, 'Merkez', 1)"));
        addAccount(QStringLiteral("120.001"), QStringLiteral("Ege Kırtasiye Ltd."));
        addAccount(QStringLiteral("320.001"), QStringLiteral("Anadolu Toptan AŞ"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ISILGOS = 'İZMİR', MUHATAPADI = 'Ayşe Yılmaz', ISTEL = '(232) 441 00 00', "
                            "RISK = 1500 WHERE CARIKOD = '120.001'"));
        struct H {
            const char* no;
            const char* tarih;
            int kod, tipi;
            const char* borc;
            const char* alacak;
            QVariant merkez;
        };
        const H hareketler[] = {
            {"F-1001", "2026-02-10T10:00:00", 1, 2, "12500.75", "0", 1},
            {"T-0007", "2026-03-01T09:00:00", 4, 1, "0", "5000", QVariant()},
            {"F-1002", "2026-04-15T14:00:00", 1, 2, "830.20", "0", 1},
            {"GG-12", "2026-05-02T11:00:00", 14, 1, "0", "240", QVariant()},
        };
        for (const H& h : hareketler)
            exec(QStringLiteral("INSERT INTO CARI_HAREKET (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, BORC, ALACAK, "
                                "S_MERKEZI, ACIKLAMA) VALUES ('120.001', ?, ?, ?, ?, ?, ?, ?, 'Deneme')"),
                 {QString::fromLatin1(h.no), QDateTime::fromString(QString::fromLatin1(h.tarih), Qt::ISODate), h.kod,
                  h.tipi, QString::fromLatin1(h.borc), QString::fromLatin1(h.alacak), h.merkez});
        exec(QStringLiteral("INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, DOSYANO, TARIHSAAT, ISLEMKODU, TIPI, ISLEMTURU, "
                            "KBORC, KALACAK, PARABIRIMI, ACIKLAMA) VALUES ('120.001', 'T-0007', '2026-03-01', 4, 1, 0, 0, "
                            "5000, 0, 'Nakit tahsilat')"));
    }
    void TearDown() override
    {
        clearMenuRegistry();
        Session::instance().reset();
        AccountsFirm::TearDown();
    }
    std::unique_ptr<TF_Cari> card()
    {
        auto f = std::make_unique<TF_Cari>(m_db);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1280, 980);
        f->show();
        f->ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("120.001"));
        return f;
    }
};

TEST_F(AccountPages, MovementPageFiltersAndSumsWhatItShows)
{
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 4);
    EXPECT_EQ(p->KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 4"));
    EXPECT_EQ(p->ToplamBorc->text(), QStringLiteral("Toplam Borç : 13,330.95"));
    EXPECT_EQ(p->Tutar->text(), QStringLiteral("Tutar : 8,090.95"));
    // Only invoices: two rows, their sums.
    for (int t = 0; t < CariHareketKriteri::TurSayisi; ++t)
        p->Turler[t]->setChecked(t == CariHareketKriteri::Fatura);
    p->Turler[0]->click();
    p->Turler[0]->click();
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 2);
    EXPECT_EQ(p->ToplamAlacak->text(), QStringLiteral("Toplam Alacak : 0.00"));
    // The running balance carries its side mark and stays the account's.
    const QAbstractItemModel* m = p->Izgara[0]->model();
    EXPECT_EQ(m->data(m->index(1, 10)).toString(), QStringLiteral("8,330.95 (B)")) << "the account's balance after the row, filtered rows included";
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Genel.png"));

    p->Sekmeler->setCurrentIndex(1);
    EXPECT_EQ(p->Izgara[1]->model()->rowCount(), 0) << "the invoice-only filter holds on the detailed tab too";
    for (QCheckBox* c : p->Turler)
        c->setChecked(true);
    p->Turler[0]->click();
    p->Turler[0]->click();
    EXPECT_EQ(p->Izgara[1]->model()->rowCount(), 1);
    EXPECT_EQ(p->ParaBirimiToplamlari->model()->rowCount(), 1);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Ayrinti.png"));
    p->Sekmeler->setCurrentIndex(2);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Hareket_Kurlu.png"));

    // The statement of the general tab, with the date limit on, in its preview.
    p->Sekmeler->setCurrentIndex(0);
    p->Tarih1->setDate(QDate(2026, 3, 1));
    p->TarihSiniri->click();
    EXPECT_EQ(p->Izgara[0]->model()->rowCount(), 3);
    const CariHareketKriteri k = p->kriter();
    auto doc = std::make_shared<report::RenderedDocument>(report::layout(cariHareketDokumu(
        report::FirmaBasligi::oku(m_db), EkstreCarisi::oku(m_db, QStringLiteral("120.001")), *p->Hareket[0],
        ekstreBasligi(m_db, QStringLiteral("120.001"), k))));
    EXPECT_TRUE(doc->pageText(0).contains(QStringLiteral("Ara Devir  :  12,500.75(B)"))) << doc->pageText(0).toStdString();
    report::TF_Yazdir onizleme(doc);
    onizleme.resize(1000, 900);
    onizleme.show();
    QApplication::processEvents();
    test::saveShot(&onizleme, QStringLiteral("TF_Cari_hareket_Dokum.png"));
}

TEST_F(AccountPages, ADrillDownToAWindowNotBuiltYetTellsTheUser)
{
    MessageRecorder messages;
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    CariHareketSayfasi* p = f->HareketSayfasi;
    // Row 1 is the collection slip T-0007: its window is not in this program yet.
    emit p->Izgara[0]->doubleClicked(p->Izgara[0]->model()->index(1, 0));
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Tahsilat Fişi penceresi bu sürümde henüz yok. İşlem yapılamadı.")});

    // A registered target gets the document's number.
    QString acilan;
    registerForm(QStringLiteral("TF_Genel_Gider"), [&](const MenuCall& c) { acilan = c.key; });
    emit p->Izgara[0]->doubleClicked(p->Izgara[0]->model()->index(3, 0));
    EXPECT_EQ(acilan, QStringLiteral("GG-12"));
}

TEST_F(AccountPages, TheInvoiceSumsOpenTheAccountsInvoiceLists)
{
    auto f = card();
    f->PageControl1->setCurrentIndex(1);
    QStringList acilanlar;
    for (const char* sinif : {"TF_Fatura_Alis_Liste", "TF_Fatura_Satis_Liste"})
        registerForm(QString::fromLatin1(sinif),
                     [&acilanlar, sinif](const MenuCall& c) { acilanlar << QString::fromLatin1(sinif) + "=" + c.key; });
    for (const char* baslik : {"Satış", "Alış"}) {
        QPushButton* dugme = nullptr;
        for (QPushButton* b : f->HareketSayfasi->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(baslik))
                dugme = b;
        ASSERT_NE(dugme, nullptr) << baslik;
        dugme->click();
    }
    EXPECT_EQ(acilanlar, (QStringList{QStringLiteral("TF_Fatura_Satis_Liste=120.001"),
                                      QStringLiteral("TF_Fatura_Alis_Liste=120.001")}));
}

TEST_F(AccountPages, AccountListFiltersAndOpensAnAccountsMovements)
{
    MessageRecorder messages;
    auto f = card();
    f->PageControl1->setCurrentIndex(3);
    CariListeSayfasi* l = f->ListeSayfasi;
    EXPECT_EQ(l->Izgara->model()->rowCount(), 2);
    EXPECT_EQ(l->Sayi->text(), QStringLiteral("Listelenen Cari Sayısı :2"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Liste.png"));
    l->BakiyeUstu->setText(QStringLiteral("yüz"));
    l->Listele->click();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning),
              QStringList{QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"yüz\"")});
    l->BakiyeUstu->setText(QStringLiteral("100"));
    l->Listele->click();
    ASSERT_EQ(l->Izgara->model()->rowCount(), 1);
    emit l->Izgara->doubleClicked(l->Izgara->model()->index(0, 0));
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(f->ds().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("120.001"));

    f->PageControl1->setCurrentIndex(2);
    f->GenelListeSayfasi->Listele->click();
    EXPECT_EQ(f->GenelListeSayfasi->Izgara[0]->model()->rowCount(), 4);
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Genel_Liste.png"));
}

TEST_F(AccountPages, SmallListsAndOpeningDialog)
{
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, SATISFIYATI1) VALUES ('KLM-01', 'Tükenmez Kalem Mavi', 7.5)"));
    exec(QStringLiteral("INSERT INTO CARI_FIYAT (INDEXNO, CARIKOD, STOKKOD, FIYAT, ORAN) VALUES (0, '120.001', 'KLM-01', 6.9, 0)"));
    auto f = card();
    f->altListeler().fiyatlar().refresh();
    f->PageControl2->setCurrentIndex(3);
    QApplication::processEvents();
    auto* fiyatlar = f->PageControl2->currentWidget()->findChild<QTableView*>();
    ASSERT_NE(fiyatlar, nullptr);
    EXPECT_EQ(fiyatlar->model()->data(fiyatlar->model()->index(0, 1)).toString(), QStringLiteral("Tükenmez Kalem Mavi"));
    test::saveShot(f.get(), QStringLiteral("TF_Cari_Ozel_Fiyat.png"));

    CariDevirBilgisi b = CariDevir::varsayilan(m_db, QStringLiteral("120.001"), 2026, 1);
    b.borc = Decimal(1500);
    TF_Cari_Devir d(m_db, b, QStringLiteral("Ege Kırtasiye Ltd."));
    d.show();
    EXPECT_EQ(d.SMerkezi->currentText(), QStringLiteral("Merkez"));
    d.DevirAlacak->setText(QStringLiteral("250.5"));
    d.SMerkezi->setCurrentIndex(0);
    const CariDevirBilgisi c = d.bilgi();
    EXPECT_EQ(c.alacak, *Decimal::parse("250.5"));
    EXPECT_EQ(c.borc, Decimal(1500));
    EXPECT_FALSE(c.sMerkezi.has_value()) << "<Hepsi> is no centre";
    test::saveShot(&d, QStringLiteral("TF_Cari_Devir.png"));
}

} // namespace
