// The personnel payment and collection windows: the payment opened from the
// card for an employee (the due-month warning, the account panel read from
// his card), lines typed through the "Hareket" column and the cash-box
// picker that entering "Kasa" opens, the settlement button, and a drill-down
// number of the other kind. Pictures of both slips with lines at 1366x768.

#include "personnel/forms/PersonelSayfalari.h"
#include "personnel/forms/TF_Personel.h"
#include "personnel/forms/TF_Maas_Tahakkuk.h"
#include "personnel/forms/Register.h"
#include "support/ActivatingHost.h"
#include "treasury/CashSlipFirm.h"
#include "support/Decimals.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "personnel/forms/PersonelFisFormu.h"
#include "ui/ChoiceCells.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace darvo::test {
namespace {

class PersonnelSlipFormTest : public CashSlipFirm {
protected:
    void SetUp() override
    {
        CashSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
        for (const auto& [tip, ad] : {std::pair{1, "Maaş"}, {2, "Prim"}, {3, "Avans"}})
            exec(QStringLiteral("UPDATE OR INSERT INTO PERSONEL_HAREKET_TIPLERI (TIP, ADI) VALUES (?, ?) MATCHING (TIP)"),
                 {tip, QString::fromUtf8(ad)});
        exec(QStringLiteral("UPDATE PERSONEL SET IS_BAS_TARIHI = '2020-01-06', MAASGUNU = 5 WHERE PERSONELKODU = 'P1'"));
        Pickers::registerWindow<CashBoxPicker>([this](const CashBoxArgs& a) -> std::optional<CashBoxChoice> {
            boxKinds << a.tip;
            if (boxes.isEmpty())
                return std::nullopt;
            return CashBoxChoice{boxes.takeFirst(), 0, 0};
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<CashBoxPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Connection::close(Connection::mainName());
        CashSlipFirm::TearDown();
    }
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1366, 768);
        f->show();
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        QApplication::processEvents();
        return f;
    }
    // A line typed into the grid: the type's row chosen, "Kasa" entered
    // (the picker answers `box`), the amount typed.
    void typeLine(PersonelFisFormu& f, int type, const QString& box, const char* amount)
    {
        Dataset& l = f.document().lines();
        boxes << box;
        if (!l.isEditing()) {
            f.grid()->setFocus();
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            if (!l.isEditing())
                l.append();
        }
        ASSERT_TRUE(l.isEditing());
        l.setValue(QStringLiteral("ISLEMKODU"), type);
        const QModelIndex kasa = f.linesModel()->index(l.recNo(), f.linesModel()->columnOf(QStringLiteral("KASAKODU")));
        f.grid()->setCurrentIndex(kasa);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(l.text(QStringLiteral("KASAKODU")), box);
        // The picker's choice moves the cursor on to the description.
        ASSERT_EQ(f.grid()->currentIndex().column(), f.linesModel()->columnOf(QStringLiteral("ACIKLAMA")));
        QApplication::processEvents();
        l.setValue(QStringLiteral("TUTARI"), dec(amount));
        l.post();
        QApplication::processEvents();
    }
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    MessageRecorder msgs;
    QStringList warnings, boxes;
    QList<int> boxKinds;
};

TEST_F(PersonnelSlipFormTest, APaymentFromTheCardWarnsShowsTheAccountAndTakesLinesOnTwoBoxes)
{
    // Every month up to this one accrued, 100.00 each: this month is paid
    // ahead of its time, the employee is still owed.
    const QDate today = QDate::currentDate();
    for (int m = 1; m <= today.month(); ++m)
        exec(QStringLiteral("INSERT INTO PERSONEL_HAREKET (PERSONELKODU, TARIHSAAT, ISLEMKODU, ISLEMNO, TIPI, "
                            "ALACAK, MAASAYI) VALUES ('P1', ?, 7, ?, 2, 100, ?)"),
             {QDateTime(QDate(today.year(), m, 1), QTime(0, 0)), m, m});
    auto f = open<TF_Personel_Giris_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("P1")});
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personel Giriş Fişi"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz")});
    Document& d = f->document();
    EXPECT_EQ(d.header().state(), Dataset::State::Insert);
    EXPECT_EQ(f->hesapAdi()->text(), QStringLiteral("Ayşe Öztürk"));
    // The panel is the card's.
    const std::string owed = std::to_string(today.month() * 100) + ".00";
    EXPECT_EQ(f->toplamAlacak()->text().remove(QLatin1Char(',')).toStdString(), owed);
    EXPECT_EQ(f->toplamBorc()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->bakiye()->text().remove(QLatin1Char(',')).toStdString(), "-" + owed);
    EXPECT_EQ(f->maasTutari()->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(f->maasGunu()->text(), QStringLiteral("5"));
    EXPECT_FALSE(f->hesapKapandi()->isChecked());

    d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PF"));
    d.proposeNumber();
    d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Avans ödemesi"));
    msgs.shown.clear();
    warnings.clear();
    typeLine(*f, 3, QStringLiteral("K1"), "150");
    typeLine(*f, 2, QStringLiteral("K2"), "75.25");
    EXPECT_EQ(boxKinds, (QList<int>{0, 0})) << "money boxes only";
    // The payment's lines are described by their type.
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ISLEMKODU || ':' || KASAKODU || ':' || ACIKLAMA || ':' || TUTARI, '; ') "
                                 "FROM (SELECT * FROM PERSONEL_FISI_HAREKET ORDER BY INDEXNO)")),
              "3:K1:Avans Ödemesi Yapıldı:150.00; 2:K2:Prim Ödemesi Yapıldı:75.25");
    EXPECT_EQ(f->toplam()->text(), QStringLiteral("225.25"));
    EXPECT_EQ(f->toplamBorc()->text(), QStringLiteral("225.25")) << "the panel follows the saved lines";
    // The grid shows the names.
    const int kasa = f->linesModel()->columnOf(QStringLiteral("KASAKODU"));
    EXPECT_EQ(f->linesModel()->data(f->linesModel()->index(1, kasa)).toString(), QStringLiteral("Şube Kasası"));
    EXPECT_EQ(f->linesModel()->data(f->linesModel()->index(0, 0)).toString(), QStringLiteral("Avans"));

    // The settlement button hands over the employee.
    QStringList settled;
    f->hesapKesimBordrosu = [&](const QString& kod) { settled << kod; };
    f->hesapKesimDugmesi()->click();
    EXPECT_EQ(settled, QStringList{QStringLiteral("P1")});
    saveShot(f.get(), QStringLiteral("personel_odeme_fisi.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PersonnelSlipFormTest, TheHareketColumnOffersEveryTypeButOneAndALineWithoutOneStaysInIt)
{
    auto f = open<TF_Personel_Giris_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("P1")});
    Document& d = f->document();
    d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PF"));
    d.proposeNumber();
    d.enterLines();
    Dataset& l = d.lines();
    if (!l.isEditing())
        l.append();
    ASSERT_TRUE(l.isEditing());
    const int hareket = f->linesModel()->columnOf(QStringLiteral("ISLEMKODU"));
    auto* tipler = qobject_cast<ChoiceCells*>(f->grid()->itemDelegateForColumn(hareket));
    ASSERT_NE(tipler, nullptr);
    QStringList kodlar;
    for (const auto& [kod, ad] : tipler->choices())
        kodlar << kod.toString() + QLatin1Char(':') + ad;
    // Type 1 is not offered on the payment slip.
    EXPECT_EQ(kodlar, (QStringList{"0:Genel", "2:Prim", "3:Avans"}));
    // The cell of the line being entered opens the list, and the type
    // chosen there is the line's.
    const QModelIndex hucre = f->linesModel()->index(l.recNo(), hareket);
    EXPECT_TRUE(f->linesModel()->flags(hucre) & Qt::ItemIsEditable);
    f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QStringLiteral("TUTARI"))));
    f->grid()->setCurrentIndex(hucre);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    auto* liste = f->grid()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(liste, nullptr) << "no list opened in \"Hareket\"";
    liste->setCurrentIndex(liste->findText(QStringLiteral("Prim")));
    QAbstractItemDelegate* tipHucresi = f->grid()->itemDelegateForColumn(hareket);
    tipHucresi->setModelData(liste, f->linesModel(), hucre);
    // A user changes the type only in the list; before the test writes one
    // itself, a list the cursor left open in the cell is closed unused.
    const auto listeyiKapat = [&] {
        if (auto* acik = f->grid()->viewport()->findChild<QComboBox*>())
            emit tipHucresi->closeEditor(acik);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    listeyiKapat();
    EXPECT_EQ(l.toInt(QStringLiteral("ISLEMKODU")), 2);

    // No type, one the firm has no row for (it shows empty), or type 1,
    // which the payment does not offer: entering "Kasa" sends the cursor
    // back and asks for no box.
    for (const QVariant& tip : {QVariant(), QVariant(7), QVariant(1)}) {
        SCOPED_TRACE(tip.toString().toStdString());
        listeyiKapat();
        l.setValue(QStringLiteral("ISLEMKODU"), tip);
        f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), hareket));
        f->grid()->setCurrentIndex(
            f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QStringLiteral("KASAKODU"))));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(f->grid()->currentIndex().column(), hareket);
        EXPECT_TRUE(boxKinds.isEmpty());
    }
    // An offered type is taken.
    listeyiKapat();
    typeLine(*f, 2, QStringLiteral("K1"), "40");
    EXPECT_EQ(one(QStringLiteral("SELECT H.ISLEMKODU, H.ACIKLAMA, H.TUTARI, P.ISLEMKODU, P.BORC FROM PERSONEL_FISI_HAREKET H "
                                 "JOIN PERSONEL_FISI F ON F.INDEXNO = H.LINEINDEX "
                                 "JOIN PERSONEL_HAREKET P ON P.DOSYANO = F.FISNO AND P.ISLEMKODU = F.FISTIPI")),
              "2|Prim Ödemesi Yapıldı|40.00|1|40.00");
}

TEST_F(PersonnelSlipFormTest, ACollectionTakesLinesAndAPaymentIgnoresItsNumber)
{
    auto c = open<TF_Personel_Cikis_Fisi>(OpenRequest{.newRecord = true, .account = QStringLiteral("P1")});
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Personel Çıkış Fişi"));
    EXPECT_EQ(c->bakiye(), nullptr) << "no account panel";
    Document& d = c->document();
    d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("PT"));
    d.proposeNumber();
    typeLine(*c, 1, QStringLiteral("K2"), "40");
    typeLine(*c, 0, QStringLiteral("K1"), "12.5");
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ISLEMKODU || ':' || KASAKODU || ':' || COALESCE(ACIKLAMA, '-'), '; ') "
                                 "FROM (SELECT * FROM PERSONEL_FISI_HAREKET ORDER BY INDEXNO)")),
              "1:K2:-; 0:K1:-");
    EXPECT_EQ(totals(kHesaplar[2], QStringLiteral("P1")), "0.00|52.50|-52.50");
    saveShot(c.get(), QStringLiteral("personel_tahsilat_fisi.png"));

    // The payment form asked for the collection's number stays where it
    // is, open and silent.
    auto p = open<TF_Personel_Giris_Fisi>(OpenRequest{.key = QStringLiteral("PT1")});
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->document().header().isEmpty() || p->document().header().text(QStringLiteral("FISNO")) != "PT1");
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
    // The collection form finds it.
    auto again = open<TF_Personel_Cikis_Fisi>(OpenRequest{.key = QStringLiteral("PT1")});
    EXPECT_EQ(again->document().header().text(QStringLiteral("FISNO")), QStringLiteral("PT1"));
}

// Closing asks the leave question: the payment only while a line is being
// entered on a slip with lines, the collection whenever it has lines.
TEST_F(PersonnelSlipFormTest, TheLeaveQuestionOfEachKind)
{
    int asked = 0;
    Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
        ++asked;
        return std::optional<bool>(false);
    });
    struct Case {
        bool payment;
        bool lineOpen;
        int questions;
    };
    const Case cases[] = {{true, false, 0}, {true, true, 1}, {false, false, 1}, {false, true, 1}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(++n);
        const OpenRequest r{.newRecord = true, .account = QStringLiteral("P1")};
        std::unique_ptr<PersonelFisFormu> f;
        if (k.payment)
            f = open<TF_Personel_Giris_Fisi>(r);
        else
            f = open<TF_Personel_Cikis_Fisi>(r);
        Document& d = f->document();
        d.header().setValue(QStringLiteral("FISNOSOL"), QStringLiteral("L") + QString::number(n));
        d.proposeNumber();
        typeLine(*f, 2, QStringLiteral("K1"), "5");
        if (k.lineOpen)
            d.lines().append();
        asked = 0;
        f->close();
        QApplication::processEvents();
        EXPECT_EQ(asked, k.questions);
        // A "no" keeps the window; the next close is let through.
        Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
            ++asked;
            return std::optional<bool>(true);
        });
        f->close();
        Pickers::registerWindow<LeaveQuestion>([&](const NoPickerArgs&) {
            ++asked;
            return std::optional<bool>(false);
        });
    }
    Pickers::registerWindow<LeaveQuestion>({});
}

// The list tab's slip buttons start empty slips: no employee is handed over.
TEST_F(PersonnelSlipFormTest, TheListsSlipButtonsStartSlipsWithoutAnEmployee)
{
    MessageRecorder messages;
    ActivatingHost host;
    setFormHost(&host);
    AreaRegistry area;
    registerPersonnelArea(area);
    TF_Personel f(m_db);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    EXPECT_EQ(f.Liste->BtnTahakkuk->text(), QStringLiteral("Maaş Tahakuk"));
    EXPECT_EQ(f.Liste->BtnOdeme->text(), QStringLiteral("Ödeme Fişi "));

    f.Liste->BtnTahakkuk->click();
    auto* tahakkuk = qobject_cast<TF_Maas_Tahakkuk*>(host.opened.data());
    ASSERT_NE(tahakkuk, nullptr);
    EXPECT_EQ(tahakkuk->document().header().state(), Dataset::State::Insert);
    EXPECT_TRUE(tahakkuk->document().header().text(QStringLiteral("PERSONELKODU")).isEmpty());

    f.Liste->BtnOdeme->click();
    auto* odeme = qobject_cast<TF_Personel_Giris_Fisi*>(host.opened.data());
    ASSERT_NE(odeme, nullptr);
    EXPECT_EQ(odeme->document().header().state(), Dataset::State::Insert);
    EXPECT_TRUE(odeme->document().header().text(QStringLiteral("PERSONELKODU")).isEmpty());
    setFormHost(nullptr);
}


} // namespace
} // namespace darvo::test
