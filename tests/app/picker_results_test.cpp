// What the pickers other areas ask hand back, whole, through the windows the
// program registers for them: the chosen row of the list the user pressed
// Enter on, every field the callers read filled from that row (not from the
// first row, nor left at its default).

#include "accounts/AccountPicks.h"
#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "invoices/InvoicePicks.h"
#include "production/ProductionPicks.h"
#include "treasury/TreasuryPicks.h"
#include "db/Connection.h"
#include "stock/StockPicks.h"
#include "ui/MarkingPickerForm.h"
#include "ui/PickerForm.h"

#include "support/Decimals.h"
#include "support/KeyboardUser.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;
using darvo::test::dec;

namespace {

class PickerResults : public test::ProgramAtLaptopSize {
protected:
    static QVariant exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(Connection::main());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    // Runs the picker of the kind the program registered; the user moves to
    // the first row `row` accepts and presses Enter there.
    template <class Kind>
    static std::optional<typename Kind::Result> pick(const typename Kind::Args& args,
                                                     const std::function<bool(const PickerForm&)>& row)
    {
        bool found = false;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
            if (!p)
                return;
            shown = true;
            const QAbstractItemModel* m = p->Liste->model();
            for (int r = 0; r < m->rowCount() && !found; ++r) {
                p->Liste->setCurrentIndex(m->index(r, 0));
                found = row(*p);
            }
            p->Liste->setFocus();
            QTest::keyClick(p->Liste, found ? Qt::Key_Return : Qt::Key_Escape);
        });
        auto result = Pickers::pick<Kind>(args);
        EXPECT_TRUE(shown) << "no picker window came up";
        EXPECT_TRUE(found) << "the fixture's row is not listed";
        return result;
    }
    static std::function<bool(const PickerForm&)> where(const char* field, const QVariant& value)
    {
        return [field, value](const PickerForm& p) {
            return p.chosen(QString::fromLatin1(field)).toString().trimmed() == value.toString();
        };
    }
};

TEST_F(PickerResults, TheStockPickerHandsBackTheChosenWarehouseRowWhole)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')"));
    exec(QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR, "
                        "KDVDAHIL, PARABIRIMI, SATISISKONTOSU, ALISISKONTOSU, EKSIYE_DUSMESIN) "
                        "VALUES ('S1', 'Çelik Vida', 2, 3, 0, 12.5, 19.75, 3, 1, 1, 5, 2.5, 1)"));
    // 4 in the central warehouse, 12.75 in the branch: two rows of the list.
    for (const auto& [depo, miktar] : {std::pair{0, "4"}, std::pair{1, "12.75"}})
        exec(QStringLiteral("INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, DEPOKODU, "
                            "BIRIM, MIKTAR, FIYAT) VALUES ('S1', 'B1', 0, 2, 1, CURRENT_TIMESTAMP, ?, 2, ?, 10)"),
             {depo, QString::fromLatin1(miktar)});

    const auto secim = pick<stock::StockPicker>({}, where("DEPONO", 1));
    ASSERT_TRUE(secim.has_value());
    ASSERT_EQ(secim->satirlar.size(), 1u);
    EXPECT_FALSE(secim->coklu);
    stock::SecilenStok beklenen;
    beklenen.STOKKODU = QStringLiteral("S1");
    beklenen.STOKAD = QStringLiteral("Çelik Vida");
    beklenen.SATISFIYATI = dec("19.75");
    beklenen.ZORUNLUMIKTAR = 3;
    beklenen.MIKTAR = 12; // the branch's, whole
    beklenen.BIRIM = 2;
    beklenen.KDVORAN = 10; // VAT group 3
    beklenen.KDVDAHIL = 1;
    beklenen.DEPONO = 1;
    beklenen.PARABIRIMI = 1;
    beklenen.SATISISKONTOSU = dec("5");
    beklenen.ALISISKONTOSU = dec("2.5");
    beklenen.ALISFIYATI = dec("12.5");
    beklenen.EKSIYE_DUSMESIN = 1;
    beklenen.birimAdi = QStringLiteral("METRE");
    beklenen.paraBirimiAdi = QStringLiteral("USD");
    const stock::SecilenStok& s = secim->ilk();
    EXPECT_EQ(s, beklenen) << "got " << s.STOKKODU.toStdString() << " warehouse " << s.DEPONO.value_or(-1) << " qty "
                           << s.MIKTAR << " unit " << s.BIRIM << " " << s.birimAdi.toStdString() << " VAT " << s.KDVORAN
                           << " incl " << s.KDVDAHIL << " currency " << s.PARABIRIMI << " "
                           << s.paraBirimiAdi.toStdString() << " prices " << s.SATISFIYATI.toString().toStdString()
                           << "/" << s.ALISFIYATI.toString().toStdString() << " discounts "
                           << s.SATISISKONTOSU.toString().toStdString() << "/" << s.ALISISKONTOSU.toString().toStdString()
                           << " default qty " << s.ZORUNLUMIKTAR << " below zero " << s.EKSIYE_DUSMESIN;
}

TEST_F(PickerResults, ThePersonnelCashAndCardAccountPickersHandBackTheirFields)
{
    // Personnel: the second of two employees, its record and salary.
    exec(QStringLiteral("INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI, MAAS) "
                        "VALUES ('P1', 'Ali', 'Kaya', 'Ali Kaya', 28000)"));
    const qint64 kayit = exec(QStringLiteral("INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI, MAAS) "
                                             "VALUES ('P2', 'Ayşe', 'Işık', 'Ayşe Işık', 35250.75) RETURNING INDEXNO"))
                             .toLongLong();
    const auto personel = pick<PersonnelPicker>({}, where("PERSONELKODU", QStringLiteral("P2")));
    ASSERT_TRUE(personel.has_value());
    EXPECT_EQ(personel->personelKodu, QStringLiteral("P2"));
    EXPECT_EQ(personel->indexNo, kayit);
    EXPECT_EQ(Decimal::parse(personel->maas), dec("35250.75")) << personel->maas.toStdString();
    EXPECT_EQ(personel->adiSoyadi, QStringLiteral("Ayşe Işık"));

    // Cash: a cheque portfolio kept in dollars, among the firm's own boxes.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K9', 'Döviz Çekleri', 1, 1)"));
    const auto kasa = pick<CashBoxPicker>(CashBoxArgs{-1, {}, std::nullopt, {}}, where("KASAKODU", QStringLiteral("K9")));
    ASSERT_TRUE(kasa.has_value());
    EXPECT_EQ(kasa->kasaKodu, QStringLiteral("K9"));
    EXPECT_EQ(kasa->tip, 1);
    EXPECT_EQ(kasa->paraBirimi, 1);

    // Card accounts: the description each kind composes.
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA) "
                        "VALUES ('B1', 'Ziraat', 'Ulus', '555-1', 1)"));
    exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, FIRMA_VIZA, VISA_KARTNO) "
                        "VALUES ('B2', 'Vakıf', 'Kızılay', '777-2', 1, '4111 2222')"));
    struct Vaka {
        bool firma;
        const char* kod;
        const char* aciklama;
    };
    for (const Vaka& v : {Vaka{false, "B1", "Ziraat / Ulus / 555-1"}, Vaka{true, "B2", "Vakıf / 4111 2222 / Kızılay / 777-2"}}) {
        SCOPED_TRACE(v.kod);
        const auto kart = pick<CardAccountPicker>(CardAccountArgs{v.firma}, where("BANKAKODU", QString::fromLatin1(v.kod)));
        ASSERT_TRUE(kart.has_value());
        EXPECT_EQ(kart->bankaKodu, QString::fromLatin1(v.kod));
        EXPECT_EQ(kart->aciklama, QString::fromUtf8(v.aciklama));
    }
}

// Enter in the empty search field a picker opens at lists what there is
// and goes into the list, where a second Enter chooses: a user who does
// not know what to type still gets a choice, from every picker.
TEST_F(PickerResults, EnterInAnEmptySearchFieldListsAndASecondEnterChooses)
{
    struct Vaka {
        const char* ad;
        const char* sql;
        std::function<bool()> sec; // true when a choice came back
    };
    const Vaka vakalar[] = {
        {"AccountPicker", "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF) VALUES ('120.01.001', 'Kuzey', 1)",
         [] { return Pickers::pick<AccountPicker>().has_value(); }},
        {"ExpenseItemPicker", "INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')",
         [] { return Pickers::pick<ExpenseItemPicker>().has_value(); }},
        {"IncomeItemPicker", "INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('H1', 'Montaj', 4)",
         [] { return Pickers::pick<IncomeItemPicker>().has_value(); }},
        {"StockPicker",
         "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, SATISFIYATI1) VALUES ('K1', 'Koli Bandı', 0, 4, 0, 60)",
         [] { return Pickers::pick<stock::StockPicker>({}).has_value(); }},
        {"CashBoxPicker", "INSERT INTO KASA (KASAKODU, KASAADI, TIPI) VALUES ('K9', 'Merkez Kasa', 0)",
         [] { return Pickers::pick<CashBoxPicker>(CashBoxArgs{-1, {}, std::nullopt, {}}).has_value(); }},
        {"BankPicker", "INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA) VALUES ('B1', 'Ziraat', 'Ulus', '555-1', 1)",
         [] { return Pickers::pick<BankPicker>({}).has_value(); }},
        {"CardAccountPicker", nullptr, [] { return Pickers::pick<CardAccountPicker>(CardAccountArgs{false}).has_value(); }},
        {"PersonnelPicker", "INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI) VALUES ('P1', 'Ali', 'Kaya', 'Ali Kaya')",
         [] { return Pickers::pick<PersonnelPicker>().has_value(); }},
        {"RecipePicker", "INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI) VALUES ('R1', 'Masa')",
         [] { return Pickers::pick<RecipePicker>().has_value(); }},
        {"PackagePicker", "INSERT INTO FATURA_PAKET_BASLIK (ACIKLAMA) VALUES ('KIT')",
         [] { return Pickers::pick<invoices::PackagePicker>().has_value(); }},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        if (v.sql)
            exec(QString::fromUtf8(v.sql));
        bool bosAlan = false;
        bool listede = false;
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
            if (!p)
                return;
            auto* alan = qobject_cast<QLineEdit*>(p->focusWidget());
            bosAlan = alan && alan->text().isEmpty();
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, Qt::Key_Return);
            listede = p->focusWidget() == p->Liste;
            // Not in the list: Esc, so that the picker closes all the same.
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, listede ? Qt::Key_Return : Qt::Key_Escape);
        });
        const bool secildi = v.sec();
        EXPECT_TRUE(bosAlan) << "the picker did not open in an empty search field";
        EXPECT_TRUE(listede) << "Enter in the empty field did not go into the list";
        EXPECT_TRUE(secildi) << "the second Enter chose nothing";
    }
}

} // namespace

namespace {

// A row for each list a picker of the program shows.
void listelerinSatirlari()
{
    for (const char* sql : {
             "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, AKTIF) VALUES ('120.01.001', 'Kuzey', 1)",
             "INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')",
             "INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('H1', 'Montaj', 4)",
             "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, SATISFIYATI1) VALUES ('K1', 'Koli Bandı', 0, 4, 0, 60)",
             "INSERT INTO KASA (KASAKODU, KASAADI, TIPI) VALUES ('K9', 'Merkez Kasa', 0)",
             "INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, FIRMA_VIZA) "
             "VALUES ('B1', 'Ziraat', 'Ulus', '555-1', 1, 1)",
             "INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI) VALUES ('P1', 'Ali', 'Kaya', 'Ali Kaya')",
             "INSERT INTO STOK_URETIM_RECETESI (RECETEKODU, RECETEADI) VALUES ('R1', 'Masa')",
             "INSERT INTO FATURA_PAKET_BASLIK (ACIKLAMA) VALUES ('KIT')",
             "INSERT INTO ADISYON_STOK (STOKKODU, STOK_ADI, FIYAT) VALUES ('M1', 'Çay', 20)",
         }) {
        QSqlQuery q(Connection::main());
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << ": " << q.lastError().text().toStdString();
    }
}

} // namespace

// Every picker the program registers whose window is a list, opened with
// its kind's default arguments over a firm with a row in each list: Enter in
// the empty search field it opens at lists and goes into the list, a second
// Enter chooses. The walk reaches every list picker the program has, so a
// picker registered later is held to the same keys.
TEST_F(PickerResults, EveryRegisteredListPickerListsOnEnterAndChoosesOnTheSecondEnter)
{
    listelerinSatirlari();
    QStringList listeler;
    for (const Pickers::Registered& kayit : Pickers::registered()) {
        SCOPED_TRACE(kayit.name.toStdString());
        bool liste = false;
        bool bosAlan = false;
        bool listede = false;
        test::ModalWatch bekci([&](QWidget* w, QWidget* hedef, int deneme) {
            auto* p = qobject_cast<PickerForm*>(w);
            // Not a list of one choice (a question, a dialog of its own, a
            // list whose rows are marked: the marking pickers' own tests):
            // left.
            if (!p || qobject_cast<MarkingPickerForm*>(w) || deneme > 1) {
                QTest::keyClick(hedef, Qt::Key_Escape);
                return;
            }
            liste = true;
            auto* alan = qobject_cast<QLineEdit*>(p->focusWidget());
            bosAlan = alan && alan->text().isEmpty();
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, Qt::Key_Return);
            listede = p->focusWidget() == p->Liste;
            QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, listede ? Qt::Key_Return : Qt::Key_Escape);
        });
        bool secildi = false;
        try {
            secildi = kayit.openWithDefaults();
        } catch (...) {
            // A kind that needs its arguments refuses the defaults: no list.
        }
        if (!liste)
            continue;
        listeler << kayit.name;
        EXPECT_TRUE(bosAlan) << "the picker did not open in an empty search field";
        EXPECT_TRUE(listede) << "Enter in the empty field did not go into the list";
        EXPECT_TRUE(secildi) << "the second Enter chose nothing";
        EXPECT_TRUE(bekci.stuck.isEmpty()) << bekci.stuck.join(u' ').toStdString();
    }
    for (const char* ad : {"Cari Arama", "Gider Arama", "Gelir Arama", "Stok Arama", "Kasa Listesi", "Banka Ara",
                           "Visa Arama", "Personel Seçim", "Recete Ara", "Paket Arama", "Adisyon Ürün Seçim"})
        EXPECT_TRUE(listeler.contains(QString::fromUtf8(ad))) << ad << " not walked: " << listeler.join(u' ').toStdString();
}
