// The invoice lists over a real firm database: their filter (the whole
// to-date, number limits compared as text, the exact e-invoice status, the
// account, the special code, one kind of invoice), the count and total of
// the same invoices, the order with the remembered column; and the windows:
// the choice by Enter, double click and Esc, the account preset of a
// window's opening, the invoice a window's choice opens through the form
// registry, title clicks, the waiting rows' colour, and F10 of the sales
// invoice.

#include "stock/StockFirm.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "invoices/FaturaListesi.h"
#include "invoices/forms/Register.h"
#include "invoices/forms/TF_Fatura_Alis_Liste.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"
#include "ui/AreaRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using invoices::FaturaListeFiltresi;
using invoices::FaturaListesi;
using invoices::FaturaTipi;

const QDate kBugun = QDate::currentDate();

QDateTime an(const QDate& gun, int saat, int dakika = 0, int saniye = 0)
{
    return QDateTime(gun, QTime(saat, dakika, saniye));
}

class InvoiceListsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        FaturaListesi::siralamalariUnut();
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = ?, PBIRIMI = 'TL'"), {kBugun.year()});
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.01', 'Çağdaş Kırtasiye')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('120.02', 'Bora Yapı')"));
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('G20', 'Montaj', 4)"));
        for (const char* k : {"BAYI", "PERAKENDE"})
            exec(QStringLiteral("INSERT INTO FATURA_OZELKOD (OZELKOD) VALUES (?)"), {QString::fromLatin1(k)});
    }
    void TearDown() override
    {
        FaturaListesi::siralamalariUnut();
        Connection::close(Connection::mainName());
        StockFirm::TearDown();
    }

    struct Fatura {
        int tip = 2;
        QString seri = QStringLiteral("A");
        qint64 no = 1;
        QString cari = QStringLiteral("120.01");
        QDateTime tarih = an(kBugun, 10);
        QVariant durum;
        QVariant ozelKod;
        const char* matrah = nullptr; // a service line of this base (20 % VAT)
    };
    // An invoice header as a form saves it, with a service line when given;
    // returns its key.
    qint64 fatura(const Fatura& f) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, OZELKOD) "
                                         "VALUES (?, ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {f.tip, f.seri, f.no, f.cari, f.tarih, f.ozelKod});
        const qint64 k = q.next() ? q.value(0).toLongLong() : -1;
        if (f.matrah)
            exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, 'G20', ?)"),
                 {k, QString::fromLatin1(f.matrah)});
        // The state last: a sent invoice takes no more lines.
        exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = ? WHERE INDEXNO = ?"), {f.durum, k});
        return k;
    }

    // The FATNOs a list of `tip` gives for `f`, in its order.
    static QStringList listed(FaturaTipi tip, const FaturaListeFiltresi& f)
    {
        Dataset ds(Connection::main());
        FaturaListesi(tip).listele(ds, f);
        return column(ds, QStringLiteral("FATNO"));
    }
    static QStringList column(const Dataset& ds, const QString& alan)
    {
        QStringList out;
        const int i = ds.fieldIndex(alan);
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, i).toString();
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    static FaturaListeFiltresi hepsi()
    {
        return FaturaListeFiltresi{};
    }

    static void tus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { keyToFocusedControl(key, mods); }
    static void doubleClickRow(QTableView* izgara, int row)
    {
        const QRect cell = izgara->visualRect(izgara->model()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        QTest::mousePress(izgara->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(izgara->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

struct FilterCase {
    const char* name;
    std::function<void(FaturaListeFiltresi&)> set;
    QStringList expected; // sorted FATNOs
};

// Each filter alone over one set of invoices.
TEST_F(InvoiceListsTest, EachFilterListsExactlyItsInvoices)
{
    const QDate dun = kBugun.addDays(-1);
    const QDate yarin = kBugun.addDays(1);
    fatura({.no = 1, .tarih = an(kBugun, 0), .durum = QStringLiteral("SEND - PROCESSING"), .ozelKod = QStringLiteral("BAYI")});
    fatura({.no = 10, .tarih = an(kBugun, 23, 59, 59), .durum = QStringLiteral("GONDERIM_BEKLIYOR")});
    fatura({.no = 2, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 12, 30),
            .durum = QStringLiteral("REJECT - PROCESSING"), .ozelKod = QStringLiteral("PERAKENDE")});
    fatura({.no = 3, .tarih = an(dun, 23, 59, 59), .durum = QStringLiteral("SEND - PROCESSING - 2")});
    fatura({.no = 4, .cari = QStringLiteral("120.02"), .tarih = an(yarin, 0), .durum = QStringLiteral("send - processing")});
    fatura({.seri = QStringLiteral("B"), .no = 1, .tarih = an(kBugun, 9), .ozelKod = QStringLiteral("BAYI")});
    // A purchase invoice with a sales invoice's number, date and account:
    // never in the sales list.
    fatura({.tip = 1, .no = 1, .tarih = an(kBugun, 0)});

    const std::vector<FilterCase> cases = {
        {"no filter: every sales invoice", [](FaturaListeFiltresi&) {},
         {"A1", "A10", "A2", "A3", "A4", "B1"}},
        {"both dates today: the whole day, from midnight to its last second",
         [&](FaturaListeFiltresi& f) {
             f.tarihSiniri = true;
             f.baslangic = f.bitis = kBugun;
         },
         {"A1", "A10", "A2", "B1"}},
        {"the box unticked ignores the dates",
         [&](FaturaListeFiltresi& f) { f.baslangic = f.bitis = kBugun; },
         {"A1", "A10", "A2", "A3", "A4", "B1"}},
        {"yesterday to today",
         [&](FaturaListeFiltresi& f) {
             f.tarihSiniri = true;
             f.baslangic = dun;
             f.bitis = kBugun;
         },
         {"A1", "A10", "A2", "A3", "B1"}},
        {"number limits compare texts: A10 lies between A1 and A2",
         [](FaturaListeFiltresi& f) {
             f.noBaslangic = QStringLiteral("A1");
             f.noBitis = QStringLiteral(" A2 ");
         },
         {"A1", "A10", "A2"}},
        {"a lower number limit alone", [](FaturaListeFiltresi& f) { f.noBaslangic = QStringLiteral("A3"); },
         {"A3", "A4", "B1"}},
        {"an upper number limit alone", [](FaturaListeFiltresi& f) { f.noBitis = QStringLiteral("A10"); },
         {"A1", "A10"}},
        {"the status as stored, exactly",
         [](FaturaListeFiltresi& f) { f.eFaturaDurum = QStringLiteral("SEND - PROCESSING"); }, {"A1"}},
        {"the waiting status", [](FaturaListeFiltresi& f) { f.eFaturaDurum = QStringLiteral("GONDERIM_BEKLIYOR"); },
         {"A10"}},
        {"one account", [](FaturaListeFiltresi& f) { f.hesapKodu = QStringLiteral("120.02"); }, {"A2", "A4"}},
        {"a special code", [](FaturaListeFiltresi& f) { f.ozelKod = QStringLiteral("BAYI"); }, {"A1", "B1"}},
        {"filters together",
         [&](FaturaListeFiltresi& f) {
             f.tarihSiniri = true;
             f.baslangic = f.bitis = kBugun;
             f.noBaslangic = QStringLiteral("A1");
             f.noBitis = QStringLiteral("A2");
             f.hesapKodu = QStringLiteral("120.01");
         },
         {"A1", "A10"}},
        {"typed quotes are values, not statement text",
         [](FaturaListeFiltresi& f) {
             f.noBaslangic = QStringLiteral("A' OR '1'='1");
             f.hesapKodu = QStringLiteral("' OR ''='");
         },
         {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        FaturaListeFiltresi f;
        c.set(f);
        EXPECT_EQ(sorted(listed(FaturaTipi::Satis, f)), c.expected);
        // The count comes from the same condition.
        EXPECT_EQ(FaturaListesi(FaturaTipi::Satis).toplam(Connection::main(), f).sayi, c.expected.size());
    }
    EXPECT_EQ(listed(FaturaTipi::Alis, hepsi()), QStringList{QStringLiteral("A1")});
}

// The count and total are the listed invoices', from the database's own
// GENELTOPLAM, in exact decimals.
TEST_F(InvoiceListsTest, TheTotalIsTheListedInvoicesOwn)
{
    fatura({.no = 1, .matrah = "100.05"});                                       // 120.06
    fatura({.no = 2, .cari = QStringLiteral("120.02"), .matrah = "0.15"});       // 0.18
    fatura({.no = 3, .matrah = "1234567.89"});                                   // 1481481.47
    fatura({.tip = 1, .no = 1});
    const FaturaListesi satis(FaturaTipi::Satis);
    invoices::FaturaListeToplami t = satis.toplam(Connection::main(), hepsi());
    EXPECT_EQ(t.sayi, 3);
    EXPECT_EQ(t.tutar.toString(2), QStringLiteral("1481601.71"));
    FaturaListeFiltresi f;
    f.hesapKodu = QStringLiteral("120.01");
    t = satis.toplam(Connection::main(), f);
    EXPECT_EQ(t.sayi, 2);
    EXPECT_EQ(t.tutar.toString(2), QStringLiteral("1481601.53"));
    // None listed: no total, no error.
    f.hesapKodu = QStringLiteral("YOK");
    t = satis.toplam(Connection::main(), f);
    EXPECT_EQ(t.sayi, 0);
    EXPECT_TRUE(t.tutar.isZero());
}

// Newest first; a chosen column sorts ascending, the newest first within
// equal values, and is remembered by the kind of list for the run; a
// looked-up column is not a sort.
TEST_F(InvoiceListsTest, TheOrderIsNewestFirstOrTheRememberedColumn)
{
    const QDate d1 = kBugun.addDays(-3);
    const QDate d2 = kBugun.addDays(-2);
    fatura({.no = 1, .tarih = an(d1, 9), .matrah = "50"});
    fatura({.no = 2, .tarih = an(d2, 9), .matrah = "10"});
    fatura({.no = 3, .cari = QStringLiteral("120.02"), .tarih = an(d2, 9), .matrah = "50"});
    fatura({.no = 4, .tarih = an(d1, 9), .matrah = "10"});
    const QStringList enYeni = {QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A4"), QStringLiteral("A1")};
    EXPECT_EQ(listed(FaturaTipi::Satis, hepsi()), enYeni);

    FaturaListesi satis(FaturaTipi::Satis);
    EXPECT_FALSE(satis.siralamaSec(QStringLiteral("CARIAD")));
    EXPECT_FALSE(satis.siralamaSec(QStringLiteral("GONDERIM_ADI")));
    EXPECT_FALSE(satis.siralamaSec(QStringLiteral("GENELTOPLAM; DELETE FROM FATURA")));
    EXPECT_EQ(listed(FaturaTipi::Satis, hepsi()), enYeni);

    ASSERT_TRUE(satis.siralamaSec(QStringLiteral("GENELTOPLAM")));
    const QStringList toplamaGore = {QStringLiteral("A2"), QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A1")};
    EXPECT_EQ(listed(FaturaTipi::Satis, hepsi()), toplamaGore) << "a new list of the same kind remembers the column";
    EXPECT_EQ(FaturaListesi(FaturaTipi::Alis).siralamaAlani(), QString()) << "the purchase list keeps its own";

    // The purchase list's order: newest first, by date and number.
    fatura({.tip = 1, .no = 7, .tarih = an(d1, 9)});
    fatura({.tip = 1, .no = 8, .tarih = an(d1, 9)});
    fatura({.tip = 1, .no = 5, .tarih = an(d2, 9)});
    EXPECT_EQ(listed(FaturaTipi::Alis, hepsi()),
              (QStringList{QStringLiteral("A5"), QStringLiteral("A8"), QStringLiteral("A7")}));
}

// ------------------------------------------------------------------ windows

TEST_F(InvoiceListsTest, TheSalesListChoosesByEnterOrDoubleClickAndEscChoosesNone)
{
    const qint64 a1 = fatura({.no = 1, .tarih = an(kBugun, 9), .matrah = "100"});
    const qint64 a2 = fatura({.no = 2, .tarih = an(kBugun, 10), .matrah = "50"});
    fatura({.no = 3, .tarih = an(QDate(kBugun.year() - 1, 12, 31), 10)}); // last year: not in the opening list
    fatura({.tip = 1, .no = 1, .tarih = an(kBugun, 11)});
    MessageRecorder messages;
    {
        TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
        l.show();
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Satış Fatura Listesi"));
        EXPECT_TRUE(l.tarihSiniri()->isChecked());
        EXPECT_EQ(l.baslangic()->date(), QDate(kBugun.year(), 1, 1));
        EXPECT_EQ(l.bitis()->date(), kBugun);
        EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
        EXPECT_EQ(l.sayi()->text(), QStringLiteral("Listelenen Kayıt Sıyası : 2"));
        EXPECT_EQ(l.toplam()->text(), QStringLiteral("Listelene Toplam Tutar : 180.00"));
        l.izgara()->setFocus();
        QTest::keyClick(l.izgara(), Qt::Key_Return);
        EXPECT_EQ(l.secilenAnahtar(), a2);
        EXPECT_TRUE(l.enterIleSecildi());
        EXPECT_EQ(l.result(), QDialog::Accepted);
    }
    {
        TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
        l.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
        doubleClickRow(l.izgara(), 1);
        EXPECT_EQ(l.secilenAnahtar(), a1);
        EXPECT_FALSE(l.enterIleSecildi()) << "a double click is not the barcode sale's choice";
    }
    {
        TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
        l.show();
        l.izgara()->setFocus();
        QTest::keyClick(l.izgara(), Qt::Key_Escape);
        EXPECT_FALSE(l.secilenAnahtar().has_value());
        EXPECT_FALSE(l.enterIleSecildi());
        EXPECT_EQ(l.result(), QDialog::Rejected);
    }
    // The purchase list: its own invoices, its captions, "Kapat".
    {
        TF_Fatura_Alis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
        l.show();
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Alış Faturası Liste"));
        EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), QStringList{QStringLiteral("A1")});
        EXPECT_EQ(l.toplam()->text(), QStringLiteral("Listelenen Toplam Tutar : 0.00"));
        EXPECT_EQ(l.durum(), nullptr) << "no e-invoice status on purchases";
        QPushButton* kapat = nullptr;
        for (QPushButton* b : l.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Kapat"))
                kapat = b;
        ASSERT_NE(kapat, nullptr);
        kapat->click();
        EXPECT_FALSE(l.secilenAnahtar().has_value());
        EXPECT_FALSE(l.isVisible());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The boxes make the filter: the account by either box, the number limits,
// the special code and status items; Enter in a box lists again.
TEST_F(InvoiceListsTest, TheBoxesMakeTheFilterAndEnterListsAgain)
{
    fatura({.no = 1, .ozelKod = QStringLiteral("BAYI")});
    fatura({.no = 10, .durum = QStringLiteral("GONDERIM_BEKLIYOR")});
    fatura({.no = 2, .cari = QStringLiteral("120.02")});
    fatura({.no = 3});
    TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    EXPECT_EQ(l.liste().recordCount(), 4);
    EXPECT_EQ(l.cariKod()->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("<Hepsi>"));

    // Choosing a name sets the code, and the other way round.
    l.cariAdi()->setFocus();
    l.cariAdi()->setCurrentIndex(l.cariAdi()->findText(QStringLiteral("Bora Yapı")));
    EXPECT_EQ(l.cariKod()->currentText(), QStringLiteral("120.02"));
    EXPECT_EQ(l.filtre().hesapKodu, QStringLiteral("120.02"));
    l.cariKod()->setCurrentIndex(l.cariKod()->findText(QStringLiteral("120.01")));
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("Çağdaş Kırtasiye"));
    l.cariKod()->setCurrentIndex(0);
    EXPECT_EQ(l.cariAdi()->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_TRUE(l.filtre().hesapKodu.isEmpty());

    l.noBaslangic()->setText(QStringLiteral("A1"));
    l.noBitis()->setText(QStringLiteral("A2"));
    l.noBitis()->setFocus();
    tus(Qt::Key_Return);
    EXPECT_EQ(sorted(column(l.liste(), QStringLiteral("FATNO"))),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A10"), QStringLiteral("A2")}));
    EXPECT_EQ(l.sayi()->text(), QStringLiteral("Listelenen Kayıt Sıyası : 3"));

    l.durum()->setCurrentIndex(l.durum()->findText(QStringLiteral("GONDERIM_BEKLIYOR")));
    l.listele();
    EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), QStringList{QStringLiteral("A10")});
    l.durum()->setCurrentIndex(0);
    l.ozelKod()->setCurrentIndex(l.ozelKod()->findText(QStringLiteral("BAYI")));
    l.listele();
    EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), QStringList{QStringLiteral("A1")});
    // The status items are the integrator's texts after "<Hepsi>".
    EXPECT_EQ(l.durum()->count(), 12);
    EXPECT_EQ(l.durum()->itemText(0), QStringLiteral("<Hepsi>"));
    EXPECT_EQ(l.durum()->itemText(4), QStringLiteral("(İptal Tamamladı)"));
}

// Each list's columns, by caption, at their widths; the description takes
// the room left.
TEST_F(InvoiceListsTest, EachListShowsItsColumnsAtTheirWidths)
{
    struct Liste {
        const char* ad;
        std::function<std::unique_ptr<FaturaListeFormu>()> ac;
        QList<QPair<QString, int>> sutunlar; // caption, width (0: the stretched one)
    };
    const Liste listeler[] = {
        {"sales",
         [] { return std::make_unique<TF_Fatura_Satis_Liste>(FaturaListeFormu::Acilis::Secim, nullptr); },
         {{"Fatura No", 110}, {"Fatura Tarih", 90}, {"eFatura", 70}, {"eFatura Durum", 150}, {"Cari Kod", 90},
          {"Ad Soyad", 180}, {"Ozel Kod", 80}, {"Ödeme Tarihi", 95}, {"Genal Toplam", 110}, {"Açıklama", 0},
          {"Irsaliye No", 90}}},
        {"purchase",
         [] { return std::make_unique<TF_Fatura_Alis_Liste>(FaturaListeFormu::Acilis::Secim, nullptr); },
         {{"Fatura No", 110}, {"Fatura Tarih", 125}, {"Cari Kod", 90}, {"Ad Soyad", 220}, {"Ozel Kod", 80},
          {"Ödeme Tarihi", 125}, {"Genal Toplam", 110}, {"Açıklama", 0}, {"Irsaliye No", 100}}},
    };
    for (const Liste& l : listeler) {
        SCOPED_TRACE(l.ad);
        const std::unique_ptr<FaturaListeFormu> form = l.ac();
        QAbstractItemModel* m = form->izgara()->model();
        QHeaderView* baslik = form->izgara()->horizontalHeader();
        ASSERT_EQ(m->columnCount(), l.sutunlar.size());
        for (int i = 0; i < m->columnCount(); ++i) {
            EXPECT_EQ(m->headerData(i, Qt::Horizontal).toString(), l.sutunlar[i].first);
            if (l.sutunlar[i].second == 0)
                EXPECT_EQ(baslik->sectionResizeMode(i), QHeaderView::Stretch) << i;
            else
                EXPECT_EQ(baslik->sectionSize(i), l.sutunlar[i].second) << i;
        }
    }
}

// Both lists show the invoice's date and its payment date as days, as the
// invoice saves them, not as a time of day cut off by the column.
TEST_F(InvoiceListsTest, BothListsShowTheirDatesAsDays)
{
    for (const int tip : {1, 2}) {
        SCOPED_TRACE(tip);
        const qint64 k = fatura({.tip = tip, .no = 40 + tip, .tarih = an(kBugun, 0)});
        exec(QStringLiteral("UPDATE FATURA SET ODEMETARIHI = ? WHERE INDEXNO = ?"),
             {QDateTime(kBugun.addDays(30), QTime(0, 0)), k});
        const std::unique_ptr<FaturaListeFormu> form =
            tip == 1 ? std::unique_ptr<FaturaListeFormu>(
                           std::make_unique<TF_Fatura_Alis_Liste>(FaturaListeFormu::Acilis::Secim, nullptr))
                     : std::make_unique<TF_Fatura_Satis_Liste>(FaturaListeFormu::Acilis::Secim, nullptr);
        QAbstractItemModel* m = form->izgara()->model();
        ASSERT_EQ(m->rowCount(), 1);
        QStringList basliklar;
        for (int i = 0; i < m->columnCount(); ++i)
            basliklar << m->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(m->index(0, int(basliklar.indexOf(QStringLiteral("Fatura Tarih")))).data().toString(),
                  kBugun.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(m->index(0, int(basliklar.indexOf(QStringLiteral("Ödeme Tarihi")))).data().toString(),
                  kBugun.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        exec(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {k});
    }
}

// A title click on a column of the invoice sorts by it and holds for later
// lists; on a looked-up column it changes nothing.
TEST_F(InvoiceListsTest, ATitleClickSortsByItsColumnForTheRun)
{
    fatura({.no = 1, .tarih = an(kBugun, 8), .matrah = "10"});
    fatura({.no = 2, .tarih = an(kBugun, 9), .matrah = "30"});
    fatura({.no = 3, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 10), .matrah = "20"});
    const QStringList enYeni = {QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1")};
    auto tikla = [](TF_Fatura_Satis_Liste& l, const QString& baslik) {
        QAbstractItemModel* m = l.izgara()->model();
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == baslik) {
                emit l.izgara()->horizontalHeader()->sectionClicked(i);
                return;
            }
        ADD_FAILURE() << "no column " << baslik.toStdString();
    };
    {
        TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
        l.show();
        EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), enYeni);
        tikla(l, QStringLiteral("Ad Soyad"));
        tikla(l, QStringLiteral("eFatura"));
        EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")), enYeni);
        tikla(l, QStringLiteral("Genal Toplam"));
        EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")),
                  (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("A2")}));
    }
    TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
    EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("A2")}))
        << "the next list of the run keeps the order";
    tikla(l, QStringLiteral("Cari Kod"));
    EXPECT_EQ(column(l.liste(), QStringLiteral("FATNO")),
              (QStringList{QStringLiteral("A2"), QStringLiteral("A1"), QStringLiteral("A3")}));
}

// Opened as a window (the account card): the request's account is put into
// both boxes and listed; the chosen invoice opens in its form through the
// registry, and a form not in the program yet is said so.
TEST_F(InvoiceListsTest, AWindowTakesTheAccountAndOpensTheChosenInvoiceInItsForm)
{
    fatura({.no = 1, .tarih = an(kBugun, 9)});
    const qint64 a2 = fatura({.no = 2, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 10)});
    const qint64 alis = fatura({.tip = 1, .no = 7, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 10)});
    MessageRecorder messages;
    clearMenuRegistry();
    AreaRegistry area;
    registerInvoicesArea(area);
    ASSERT_TRUE(isFormRegistered(QStringLiteral("TF_Fatura_Satis_Liste")));
    ASSERT_TRUE(isFormRegistered(QStringLiteral("TF_Fatura_Alis_Liste")));
    std::vector<MenuCall> acilan;
    registerForm(QStringLiteral("TF_Fatura_Satis"), [&](const MenuCall& c) { acilan.push_back(c); });
    registerForm(QStringLiteral("TF_Fatura_Alis"), {});

    {
        auto* l = new TF_Fatura_Satis_Liste();
        l->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TF_Fatura_Satis_Liste> izle(l);
        EXPECT_FALSE(l->isModal()) << "a window of its own beside the card";
        EXPECT_TRUE(l->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        l->show();
        l->activate(OpenRequest{.key = QStringLiteral("120.02")});
        EXPECT_EQ(l->cariKod()->currentText(), QStringLiteral("120.02"));
        EXPECT_EQ(l->cariAdi()->currentText(), QStringLiteral("Bora Yapı"));
        EXPECT_EQ(column(l->liste(), QStringLiteral("FATNO")), QStringList{QStringLiteral("A2")});
        // A later plain activation keeps what the boxes hold.
        l->activate(OpenRequest{});
        EXPECT_EQ(l->cariKod()->currentText(), QStringLiteral("120.02"));
        l->izgara()->setFocus();
        QTest::keyClick(l->izgara(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(acilan.size(), 1u);
        EXPECT_EQ(acilan[0].number, std::optional<int>(int(a2)));
        EXPECT_TRUE(izle.isNull()) << "the window goes once it chose";
    }
    {
        auto* l = new TF_Fatura_Alis_Liste();
        l->setAttribute(Qt::WA_DeleteOnClose);
        l->show();
        l->activate(OpenRequest{.key = QStringLiteral("120.02")});
        EXPECT_EQ(l->secilen(), QString());
        l->izgara()->setFocus();
        QTest::keyClick(l->izgara(), Qt::Key_Return);
        EXPECT_EQ(l->secilenAnahtar(), alis);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Alış Faturası penceresi bu sürümde henüz yok. İşlem yapılamadı."));
    }
    // Through the registry by name, as the account card opens it: the
    // code travels as the request's key.
    {
        MenuCall call;
        call.formClass = QStringLiteral("TF_Fatura_Satis_Liste");
        call.key = QStringLiteral("120.02");
        EXPECT_EQ(requestOf(call).key, QStringLiteral("120.02"));
    }
    clearMenuRegistry();
}

// The sales list paints a waiting invoice's row orange, other rows not.
TEST_F(InvoiceListsTest, AWaitingInvoicesRowIsOrange)
{
    fatura({.no = 1, .tarih = an(kBugun, 8), .durum = QStringLiteral("GONDERIM_BEKLIYOR"), .matrah = "1250"});
    fatura({.no = 2, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 9), .durum = QStringLiteral("SEND - SUCCEED"),
            .ozelKod = QStringLiteral("BAYI"), .matrah = "340.50"});
    fatura({.no = 3, .tarih = an(kBugun, 10), .matrah = "99.99"});
    TF_Fatura_Satis_Liste l(FaturaListeFormu::Acilis::Secim, nullptr);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    ASSERT_EQ(column(l.liste(), QStringLiteral("FATNO")),
              (QStringList{QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1")}));
    const QImage resim = l.izgara()->viewport()->grab().toImage();
    auto renk = [&](int row) {
        const QRect r = l.izgara()->visualRect(l.izgara()->model()->index(row, 0));
        return QColor(resim.pixel(r.left() + 2, r.top() + 2));
    };
    const QColor turuncu(0xFF, 0xA5, 0x00);
    EXPECT_EQ(renk(2), turuncu);
    EXPECT_NE(renk(1), turuncu);
    // The style shades the selection a little; its hue stays light blue.
    EXPECT_NEAR(renk(0).hue(), QColor(0xAD, 0xD8, 0xE6).hue(), 8) << "the selected row light blue";
    EXPECT_GT(renk(0).lightness(), 180);
    saveShot(&l, QStringLiteral("invoice_sales_list.png"));
}

// F10 of the sales invoice: the chosen invoice is shown by its key; Esc
// starts a new invoice; from the number box the list is limited to that
// number and the next.
TEST_F(InvoiceListsTest, F10OfTheSalesInvoiceShowsTheChosenInvoice)
{
    const qint64 a1 = fatura({.no = 1, .tarih = an(kBugun, 9), .matrah = "100"});
    const qint64 a2 = fatura({.no = 2, .cari = QStringLiteral("120.02"), .tarih = an(kBugun, 10), .matrah = "10"});
    fatura({.no = 3, .tarih = an(kBugun, 11)});
    MessageRecorder messages;
    TF_Fatura_Satis form;
    form.show();
    form.activate(OpenRequest{.key = QString::number(a1)});
    ASSERT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), a1);
    QApplication::setActiveWindow(&form);
    form.cariKodu()->setFocus();

    // In the list, choose the row of a given key with Enter (or Esc when none).
    // F10 where the focus is; in the list that opens, the row of `anahtar`
    // is chosen with Enter, or Esc is pressed when there is none.
    QStringList sinirlar;
    auto f10 = [&](std::optional<qint64> anahtar) {
        int bekle = 200;
        std::function<void()> sec = [&, anahtar] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* l = qobject_cast<TF_Fatura_Satis_Liste*>(modal);
            if (modal && !l) {
                ADD_FAILURE() << "another window opened: " << modal->windowTitle().toStdString();
                modal->close();
                return;
            }
            if (!l) {
                if (--bekle > 0)
                    QTimer::singleShot(10, sec);
                else
                    ADD_FAILURE() << "the list did not open";
                return;
            }
            sinirlar = {l->noBaslangic()->text(), l->noBitis()->text()};
            l->izgara()->setFocus();
            if (!anahtar) {
                QTest::keyClick(l->izgara(), Qt::Key_Escape);
                return;
            }
            const int alan = l->liste().fieldIndex(QStringLiteral("INDEXNO"));
            for (int r = 0; r < l->liste().recordCount(); ++r)
                if (l->liste().valueAt(r, alan).toLongLong() == *anahtar)
                    l->izgara()->setCurrentIndex(l->izgara()->model()->index(r, 0));
            QTest::keyClick(l->izgara(), Qt::Key_Return);
        };
        // The form is the active window again after a list closed.
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
        QWidget* odak = QApplication::focusWidget();
        ASSERT_NE(odak, nullptr);
        QTimer::singleShot(10, sec);
        QTest::keyClick(odak, Qt::Key_F10);
        QApplication::processEvents();
        // A list left open would block the test: close it.
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    };

    f10(a2);
    EXPECT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), a2);
    EXPECT_EQ(form.document().header().state(), Dataset::State::Browse);
    EXPECT_EQ(sinirlar, (QStringList{QString(), QString()})) << "outside the number box: no limits";

    form.cariKodu()->setFocus();
    f10(std::nullopt);
    EXPECT_EQ(form.document().header().state(), Dataset::State::Insert) << "none chosen: a new invoice";

    // From the number box: this number and the next.
    QLineEdit* numara = form.findChild<QLineEdit*>(QStringLiteral("numara"));
    ASSERT_NE(numara, nullptr);
    QLineEdit* seriKutusu = form.findChild<QLineEdit*>(QStringLiteral("seri"));
    ASSERT_NE(seriKutusu, nullptr);
    seriKutusu->setText(QStringLiteral("A"));
    // Entering the box proposes the next number; the user types another.
    QApplication::setActiveWindow(&form);
    numara->setFocus();
    QApplication::processEvents();
    numara->setText(QStringLiteral("1"));
    const QString seri = QStringLiteral("A");
    f10(a1);
    EXPECT_EQ(sinirlar, (QStringList{seri + QStringLiteral("1"), seri + QStringLiteral("2")}));
    EXPECT_EQ(form.document().header().toLongLong(QStringLiteral("INDEXNO")), a1);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.value(0).toStdString();
}

} // namespace
} // namespace darvo::test
