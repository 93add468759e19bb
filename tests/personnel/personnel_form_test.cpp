// The personnel card window: a new card through its buttons, the movement
// tab with the kind groups and the running balance.

#include "../treasury/TreasuryFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "db/Errors.h"
#include "accounts/forms/CariSayfalari.h"
#include "personnel/forms/TF_Personel.h"
#include "personnel/forms/PersonelSayfalari.h"
#include "personnel/forms/TF_Personel_Hareket_Tipleri.h"
#include "treasury/forms/HareketSayfasi.h"
#include "ui/InputQuery.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

// Runs the real windows on the test database. Prompts are answered from a queue, so a click that
// opens one returns at once instead of waiting for a user.
class PersonnelForm : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        setInputPresenter([this](const InputRequest&) {
            // An empty queue returns no text, as a cancelled prompt does.
            if (answers.isEmpty())
                return std::optional<QString>();
            return std::optional<QString>(answers.takeFirst());
        });
    }
    void TearDown() override
    {
        // The presenter captures this fixture and has to be removed before the object is gone.
        setInputPresenter({});
        TreasuryFirm::TearDown();
    }
    // Reads a column through the view's model as display text, so the tests compare what the user
    // sees, formatting included.
    static QStringList cells(const QTableView* t, int column)
    {
        QStringList out;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out << t->model()->index(r, column).data().toString();
        return out;
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        // Qt sends textEdited only for typing, not for setText(), so it is sent by hand for the
        // form to take the text as the user's.
        emit e->textEdited(text);
    }
    QStringList answers;
};

// Goes from a blank card to a saved one by way of the widgets, then checks that the movement tab
// computes its running balance from stored rows.
TEST_F(PersonnelForm, ANewCardIsSavedFromItsButtonsAndItsMovementsListed)
{
    exec(QStringLiteral("INSERT INTO PERSONEL_KOD1 (KOD) VALUES ('SAHA')"));
    MessageRecorder messages;
    TF_Personel f(m_db);
    // The window lives on the stack, so it must not delete itself when closed. The other tests of
    // this fixture do the same.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    // Queued before the click, because the prompt for the code's prefix is answered while the
    // click is being handled.
    answers = {QStringLiteral("PER-")};
    f.BtnYeni->click();
    EXPECT_EQ(f.PERSONELKODU->text(), QStringLiteral("PER-001"));
    // The movement tab stays hidden while the new card has not been saved.
    EXPECT_FALSE(f.Sayfalar->isTabVisible(1));
    type(f.AD, QStringLiteral("Şükrü"));
    type(f.SOYAD, QStringLiteral("Öğüt"));
    type(f.MAAS, QStringLiteral("25000"));
    type(f.EVPOSTAKODU, QStringLiteral("34710"));
    ASSERT_EQ(f.KOD1->findText(QStringLiteral("SAHA")), 0) << "the card offers its special-code list";
    f.KOD1->setCurrentIndex(0);
    // Setting the index from code does not send activated(), which Qt keeps for the user's choice;
    // it is sent by hand here and for the two boxes below.
    emit f.KOD1->activated(0);
    // The districts offered are the province's.
    const int ankara = f.EVIL->findData(6);
    ASSERT_GE(ankara, 0);
    f.EVIL->setCurrentIndex(ankara);
    emit f.EVIL->activated(ankara);
    const int cankaya = f.EVILCE->findText(QStringLiteral("Çankaya"));
    ASSERT_GE(cankaya, 0);
    // A district name may occur in several provinces, so names that province 6 also has are left
    // out; otherwise the check below could fail on a valid entry.
    const std::string baska = one(QStringLiteral("SELECT FIRST 1 ILCEADI FROM CARI_ILCE WHERE ILKODU <> 6 AND ILCEADI "
                                                 "NOT IN (SELECT ILCEADI FROM CARI_ILCE WHERE ILKODU = 6)"));
    ASSERT_FALSE(baska.empty());
    EXPECT_EQ(f.EVILCE->findText(QString::fromStdString(baska)), -1) << "a district of another province";
    f.EVILCE->setCurrentIndex(cankaya);
    emit f.EVILCE->activated(cankaya);
    f.BtnKaydet->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
    // The province is stored as its number and the district as its name. The salary day of 15 was
    // not typed; it is the new card's default.
    EXPECT_EQ(one(QStringLiteral("SELECT ADISOYADI, AKTIF, MAASGUNU, EVPOSTAKODU, KOD1, EVIL, EVILCE FROM PERSONEL "
                                 "WHERE PERSONELKODU = 'PER-001'")),
              "Şükrü Öğüt|1|15|34710|SAHA|6|Çankaya");

    const HesapTablosu& t = kHesaplar[2];
    // After the date come debit and credit, then the two type numbers; the last is the code the
    // kind groups choose by.
    addMove(t, QStringLiteral("PER-001"), at(2026, 1, 1), "0", "500", 0, 0);
    addMove(t, QStringLiteral("PER-001"), at(2026, 1, 31, 10), "0", "25000", 2, 7);
    addMove(t, QStringLiteral("PER-001"), at(2026, 2, 5, 10), "20000", "0", 1, 4);
    // The movements were written past the form, so the card's record is read again before its tab
    // is opened.
    f.kart().kart().refreshRecord();
    f.Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), (QStringList{"Devir", "Maaş Boçlanması", "Kasa Tediye Fişi"}));
    // The balance runs down the list: 500 credit, plus 25,000 gives 25,500, less the 20,000 paid
    // leaves 5,500. (A) marks a credit balance.
    EXPECT_EQ(cells(f.Hareketler->Izgara, 7), (QStringList{"500.00 (A)", "25,500.00 (A)", "5,500.00 (A)"}));
    // Code 7 belongs to the salary group, so its row goes while the opening and the payment stay.
    // The change is listed by the button.
    f.Hareketler->GMaas->setChecked(false);
    f.Hareketler->BtnListele->click();
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), (QStringList{"Devir", "Kasa Tediye Fişi"}));
    EXPECT_EQ(f.Hareketler->ToplamBorc->text(), QStringLiteral("20,000.00"));
    // Ticked again so that the picture saved below shows the full list.
    f.Hareketler->GMaas->setChecked(true);
    f.Hareketler->BtnListele->click();
    saveShot(&f, QStringLiteral("personel_hareketleri.png"));
    f.Sayfalar->setCurrentIndex(0);
    saveShot(&f, QStringLiteral("personel_kart.png"));
}

// Tabs 3 to 5: the window opens on the list; a row of it leads to the
// employee's movements; the sales follow the card.
TEST_F(PersonnelForm, TheListSalesAndGeneralMovementTabsFollowTheCard)
{
    for (const char* k : {"PER-001", "PER-002"})
        exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, GOREVI, MAAS, MAASGUNU) "
                            "VALUES (0, ?, 'İpek', ?, 'Satış', 1000, 15)"),
             {QString::fromLatin1(k), QString::fromLatin1(k) == QLatin1String("PER-001") ? QStringLiteral("Çınar")
                                                                                     : QStringLiteral("Uğur")});
    // The one inactive employee; the list should show this one only when its state filter is set
    // to everyone.
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, AKTIF, MAAS, MAASGUNU) "
                        "VALUES (0, 'PER-003', 'Eski', 'Çalışan', 0, 1, 15)"));
    // The price of 12.5 times the quantity of 4 makes the 50.00 expected in the sales tab.
    exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR, PARAKUR) "
                        "VALUES ('PER-002', '2026-03-01', 'F-1', 2, 12.5, 4, 1)"));
    // One employee ends in credit and the other in debit, so the list has to show both marks, (A)
    // and (B). The first movement is an opening with code 0, which the group filter below depends
    // on.
    addMove(kHesaplar[2], QStringLiteral("PER-001"), at(2026, 1, 1), "0", "300", 0, 0);
    addMove(kHesaplar[2], QStringLiteral("PER-002"), at(2026, 1, 2), "50", "0", 1, 3);

    MessageRecorder messages;
    TF_Personel f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(1200, 720);
    f.show();
    ASSERT_EQ(f.Sayfalar->currentWidget(), f.Liste) << "opens on the employee list";
    EXPECT_EQ(cells(f.Liste->Izgara, 0), (QStringList{"PER-001", "PER-002"})) << "the active ones first";
    EXPECT_EQ(cells(f.Liste->Izgara, 9), (QStringList{"300.00 (A)", "50.00 (B)"}));
    saveShot(&f, QStringLiteral("personel_listesi.png"));

    // A double click moves the card and shows its movements.
    emit f.Liste->personelSecildi(QStringLiteral("PER-002"));
    EXPECT_EQ(f.Sayfalar->currentIndex(), 1);
    EXPECT_EQ(f.kart().kart().text(QStringLiteral("PERSONELKODU")), QStringLiteral("PER-002"));
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), QStringList{"Kasa Tahsilat Fişi"});

    f.Sayfalar->setCurrentWidget(f.Satislar);
    // The stored kind 2 appears as its name in the grid.
    EXPECT_EQ(cells(f.Satislar->Izgara, 4), QStringList{"Stok Fişi"});
    EXPECT_EQ(cells(f.Satislar->Izgara, 9), QStringList{"50.00"});
    EXPECT_EQ(f.Satislar->Tutar->text(), QStringLiteral(" Listelenen Satış  Tutarı : 50.00"));
    saveShot(&f, QStringLiteral("personel_satislari.png"));

    f.Sayfalar->setCurrentWidget(f.GenelHareket);
    f.GenelHareket->BtnListele->click();
    EXPECT_EQ(cells(f.GenelHareket->Izgara, 2), (QStringList{"İpek Çınar", "İpek Uğur"}));
    // Typed in small letters although the cards hold "Satış", so the match must not depend on
    // case.
    type(f.GenelHareket->Gorevi, QStringLiteral("satış"));
    // Without openings PER-001 has nothing left to list, as its only movement has code 0; PER-002
    // keeps its payment.
    f.GenelHareket->GDevir->setChecked(false);
    f.GenelHareket->BtnListele->click();
    EXPECT_EQ(cells(f.GenelHareket->Izgara, 1), QStringList{"PER-002"});
    saveShot(&f, QStringLiteral("personel_genel_hareket.png"));
    // Every filter box of the page shows, none under one of its buttons.
    const auto yeri = [&f](const QWidget* w) { return QRect(w->mapTo(f.GenelHareket, QPoint()), w->size()); };
    for (const QWidget* kutu : std::initializer_list<const QWidget*>{
             f.GenelHareket->Kod, f.GenelHareket->Ad, f.GenelHareket->Gorevi, f.GenelHareket->Kod1, f.GenelHareket->Kod2})
        for (const QPushButton* dugme : {f.GenelHareket->BtnListele, f.GenelHareket->BtnYazdir}) {
            // A widget on a hidden tab is not visible, so this check has to run while the general
            // movement page is the current one.
            EXPECT_TRUE(kutu->isVisible());
            EXPECT_FALSE(yeri(kutu).intersects(yeri(dugme)))
                << dugme->text().toStdString() << " covers a filter box";
        }

    f.Liste->Durum->setCurrentIndex(0);  // "Hepsi"
    f.Liste->BtnListele->click();
    EXPECT_EQ(cells(f.Liste->Izgara, 0), (QStringList{"PER-001", "PER-002", "PER-003"}));

    // F8 picks an employee and shows the movements of the one chosen.
    Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) {
        return std::optional<PersonnelChoice>(PersonnelChoice{QStringLiteral("PER-001"), 0, {}, {}});
    });
    QTest::keyClick(f.Sayfalar, Qt::Key_F8);
    // Taken out again at once, so that later tests do not get this choice.
    Pickers::registerWindow<PersonnelPicker>({});
    EXPECT_EQ(f.Sayfalar->currentIndex(), 1);
    EXPECT_EQ(f.kart().kart().text(QStringLiteral("PERSONELKODU")), QStringLiteral("PER-001"));
    EXPECT_EQ(cells(f.Hareketler->Izgara, 1), QStringList{"Devir"});
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The column numbers that the other tests pass to cells() rest on these lists: 7 is the balance in
// the first grid, 2 the full name in the second.
TEST_F(PersonnelForm, TheMovementGridsShowTheirColumnsUnderTheirCaptions)
{
    TF_Personel f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    // Collects the captions of each column the model has, so a column added, lost or moved fails
    // the comparison.
    auto basliklar = [](const QTableView* t) {
        QStringList out;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            out << t->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    const struct {
        const QTableView* izgara;
        QStringList basliklar;
    } durumlar[] = {
        {f.Hareketler->Izgara,
         {"Tarih", "İşlem Türü", "İşlem", "Belge No", "Açıklama", "Borç", "Alacak", "Bakiye", "S Merkezi"}},
        {f.GenelHareket->Izgara,
         {"Tarih", "Personel Kodu", "Ad Soyad", "İşlem Türü", "İşlem", "Belge No", "Açıklama", "Borç", "Alacak",
          "S Merkezi"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(basliklar(d.izgara), d.basliklar);
}

// A new type gets its name from the prompt and its unit from the record, and nothing is stored
// until the save button is pressed.
TEST_F(PersonnelForm, MovementTypesAreAddedFromTheirPromptAndEditedInTheGrid)
{
    MessageRecorder messages;
    TF_Personel_Hareket_Tipleri f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Personel Hareket Tipleri"));
    // Saving is possible only while something is being entered; the button comes alive once the
    // new row exists.
    EXPECT_FALSE(f.Kaydet->isEnabled());
    answers = {QStringLiteral("Fazla Mesai")};
    f.YeniKayit->click();
    EXPECT_TRUE(f.Kaydet->isEnabled());
    f.liste().satirlar().setValue(QStringLiteral("BIRIM"), QStringLiteral("Saat"));
    f.Kaydet->click();
    // After the types a new firm starts with.
    EXPECT_EQ(one(QStringLiteral("SELECT TIP, ADI, BIRIM FROM PERSONEL_HAREKET_TIPLERI WHERE TIP > 3")),
              "4|Fazla Mesai|Saat");
    EXPECT_EQ(cells(f.Grid, 0), (QStringList{"Genel", "Avans İadesi", "Maaş Tahakkuku", "Maaş", "Fazla Mesai"}));
    saveShot(&f, QStringLiteral("personel_hareket_tipleri.png"));
}

// The rates hang on the card's current employee: moving the card changes the rows shown, and a new
// rate is stored under that employee.
TEST_F(PersonnelForm, PremiumRatesPerStockGroupFollowTheCard)
{
    MessageRecorder messages;
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (1, 'Beyaz Eşya')"));
    exec(QStringLiteral("INSERT INTO STOK_STOKGRUBU (STOKGRUBU, GRUPADI) VALUES (2, 'Çamaşır')"));
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'P1', 'Ayşe', 'Işık')"));
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'P2', 'Ali', 'Öz')"));
    TF_Personel f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    // Both are references to the form's own record sets, so moving or posting here acts as the
    // window does.
    Dataset& kart = f.kart().kart();
    Dataset& oran = f.primler().oranlar();
    ASSERT_TRUE(kart.locate(QStringLiteral("PERSONELKODU"), QStringLiteral("P1")));

    // A rate for a group, shown by the group's name.
    oran.append();
    oran.setValue(QStringLiteral("STOKGRUBU"), 2);
    oran.setValue(QStringLiteral("PIRIM_ORANI"), *Decimal::parse("2.5"));
    oran.post();
    // The row holds group number 2; the grid shows the name stored for it.
    EXPECT_EQ(f.PrimListesi->Izgara->model()->index(0, 0).data().toString(), QStringLiteral("Çamaşır"));
    EXPECT_GT(oran.value(QStringLiteral("INDEXNO")).toLongLong(), 0) << "the database gave the key";

    // Out of range refused; without a group dropped quietly; nothing written by either.
    oran.append();
    oran.setValue(QStringLiteral("STOKGRUBU"), 1);
    // 120 is above the range, so the post is refused with a message; the query below finds 2.5 as
    // the highest rate still.
    oran.setValue(QStringLiteral("PIRIM_ORANI"), *Decimal::parse("120"));
    EXPECT_THROW(oran.post(), SilentAbort);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, personnel::PersonelPrimleri::oranHataliMetni());
    // The refused rate is given up before the next row is begun, whereas the row without a group
    // is dropped by its own post.
    oran.cancel();
    oran.append();
    EXPECT_THROW(oran.post(), SilentAbort);
    EXPECT_FALSE(oran.isEditing());
    // One row is left from three attempts, and the rate comes back with four decimals.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MAX(PIRIM_ORANI) FROM PERSONEL_STOK_GRUP_PIRIM WHERE PERSONELKODU = 'P1'")),
              "1|2.5000");

    // The next employee has none of them.
    ASSERT_TRUE(kart.locate(QStringLiteral("PERSONELKODU"), QStringLiteral("P2")));
    EXPECT_EQ(oran.recordCount(), 0);
    // Brings the card tab to the front for the picture saved at the end.
    f.Sayfalar->setCurrentIndex(0);
    ASSERT_TRUE(kart.locate(QStringLiteral("PERSONELKODU"), QStringLiteral("P1")));
    EXPECT_EQ(oran.recordCount(), 1);
    f.resize(1366, 700);
    saveShot(&f, QStringLiteral("personel_prim_listesi.png"));
}

} // namespace
} // namespace darvo::test
