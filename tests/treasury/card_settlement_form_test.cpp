// The card settlement slips' windows: captions of both kinds, the number
// the database gives replacing a typed one, the pending items marked in
// the list written as lines, F10 and Esc leaving the slip as it was, the
// menu's right asked whichever way the slip opens, and the finder.

#include "CardSettlementFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "treasury/TreasuryPicks.h"
#include "treasury/forms/VisaFisFormu.h"
#include "treasury/forms/VisaFisListesi.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace darvo::test {
namespace {

using treasury::VisaFisTuru;

// Runs the slip windows and their finder on the fixture's database, with pickers, rights checks
// and warnings answered by lambdas that record what they were asked. A test opens a window, sets
// header values, then moves the focus or current cell, since those moves make the window start
// lines and ask for pending items. The stored rows, the window's texts and the recorded calls are
// then compared.
class CardSettlementFormTest : public CardSettlementFirm {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the database path below is built from the inherited
        // m_dir.
        CardSettlementFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        // Code and letter are recorded joined, so code "a073" with letter "E" reads "a073E". The
        // answer is read from `allowed` at the moment of the call, so a test may change it after
        // set-up.
        setRightsCheck([this](const QString& code, QChar letter) {
            asked << code + letter;
            return allowed;
        });
        // Gives the same answer but records nothing, so `asked` holds just what went through the
        // ordinary check.
        setSilentRightsCheck([this](const QString&, QChar) { return allowed; });
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        // The registered lambdas capture this fixture or a test's local variables. They must be
        // replaced by empty ones before those objects die, or a later call would reach freed
        // memory.
        Pickers::registerWindow<PendingCardPicker>({});
        Pickers::registerWindow<CardAccountPicker>({});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        // Undone in the reverse order of SetUp: the connection to the database in m_dir closes
        // before the base class clears up.
        Connection::close(Connection::mainName());
        CardSettlementFirm::TearDown();
    }
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        // The unique_ptr owns the window. With delete-on-close left on, a test that calls close()
        // would have the window deleted twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->resize(1100, 560);
        f->show();
        // Qt reports a focus widget just for the active window, so the tests' setFocus() and
        // focusWidget() steps depend on this.
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        // Called by hand once activate() has passed on the request, so the window is ready before
        // the test touches it.
        f->FormActivate();
        settle();
        return f;
    }
    // Handling one event can post further ones, so several passes are made before the results are
    // checked. The fixed count keeps the wait bounded.
    static void settle()
    {
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
    // The pending list answers with the listed items of `portfolios`, in
    // that order, and records what it was asked with.
    void pendingAnswers(const QStringList& portfolios)
    {
        // `portfolios` is captured by value because the handler is called long after this method
        // has returned.
        Pickers::registerWindow<PendingCardPicker>([this, portfolios](const PendingCardArgs& a) {
            // The record is kind, bank and date, as in "1 V1 2026-03-10". Bank and date go in
            // through one arg() call, so a percent sign in the bank code could not be taken for a
            // place marker.
            pendingAsked << QStringLiteral("%1 %2 %3")
                                .arg(static_cast<int>(a.tur))
                                .arg(a.bankaKodu, a.fisTarihi.toString(Qt::ISODate));
            // The real pending list is queried for the asked kind and bank, so a test gets an item
            // just when the list offers it. A number that is not listed adds no row.
            treasury::BekleyenVisalar liste(m_db, a.tur);
            treasury::BekleyenFiltresi f;
            f.bankaKodu = a.bankaKodu;
            liste.listele(f);
            // The outer loop runs over the wanted numbers, so rows are kept in marking order, not
            // list order: {"13", "11"} gives the row of 13 first.
            QList<int> rows;
            for (const QString& p : portfolios)
                for (int r = 0; r < liste.liste().recordCount(); ++r)
                    if (liste.liste().valueAt(r, 0).toString() == p)
                        rows << r;
            return std::optional<QList<treasury::BekleyenVisa>>(liste.secilenler(rows));
        });
    }
    // A new slip on `bank` dated `day` with the items filled from the
    // pending list by entering "Portfoyno" of its first line.
    template <class Form>
    std::unique_ptr<Form> filledSlip(const QString& bank, const QDate& day, const QStringList& portfolios)
    {
        // Must be registered before the grid is entered below, because reaching the "Portfoyno"
        // cell is what calls the picker.
        pendingAnswers(portfolios);
        auto f = open<Form>(OpenRequest{.newRecord = true});
        Document& d = f->document();
        // Account and date are set before the focus moves to the grid, since the pending list is
        // asked with both.
        d.header().setValue(QStringLiteral("BANKAKOD"), bank);
        d.header().setValue(QStringLiteral("TARIH"), QDateTime(day, QTime(0, 0)));
        d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mart tahsilatı"));
        f->grid()->setFocus();
        settle();
        EXPECT_TRUE(d.lines().isEditing()) << shown().join(QLatin1Char('\n')).toStdString();
        // The column is looked up by field name and the row taken from the grid, so the step does
        // not depend on the column order.
        const QModelIndex at = f->linesModel()->index(f->grid()->currentIndex().row(),
                                                      f->linesModel()->columnOf(QStringLiteral("PORTFOYNO")));
        f->grid()->setCurrentIndex(at);
        settle();
        return f;
    }
    // Gathers warnings and message boxes in one list, warnings first. Tests expect it to be empty
    // or print it to explain a failure.
    QStringList shown() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out;
    }
    MessageRecorder msgs;
    QStringList warnings, asked, pendingAsked;
    bool allowed = true;
};

TEST_F(CardSettlementFormTest, BothKindsShowTheirCaptionsAndColumns)
{
    // Captions are compared whole, so leading, doubled and trailing spaces count. `noteTyped` says
    // whether the line's description can be edited for that kind.
    const struct {
        VisaFisTuru tur;
        const char* title;
        const char* line;
        bool noteTyped;
    } kinds[] = {{VisaFisTuru::Tahsil, "Banka Visa Tahsil Fişi", "                              Banka Visa  Tahsilat",
                  true},
                 {VisaFisTuru::FirmaOdeme, "Banka Firma Visa Ödeme Fişi",
                  "                              Banka Firna Visa  Ödeme", false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.title);
        // Held through the common base so the same checks serve both windows.
        std::unique_ptr<VisaFisFormu> f;
        if (k.tur == VisaFisTuru::Tahsil)
            f = open<TF_Banka_Visa_Tahsil>(OpenRequest{.newRecord = true});
        else
            f = open<TF_Banka_Firma_Visa_Odeme>(OpenRequest{.newRecord = true});
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(k.title));
        QStringList labels;
        for (QLabel* l : f->findChildren<QLabel*>())
            labels << l->text();
        for (const char* c : {"Makbuz No:", "Baka Kodu :", "Banka  Adı :", "Özel kod :", "Açıklma ", "Toplam Tutar"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(c))) << c;
        EXPECT_TRUE(labels.contains(QString::fromUtf8(k.line))) << labels.join(QLatin1Char('|')).toStdString();
        QStringList columns;
        for (int c = 0; c < f->linesModel()->columnCount(); ++c)
            columns << f->linesModel()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(columns, (QStringList{"İşlem Tipi", "Portfoyno", "Tutar", "Vade", "K. Oran", "Komisyon ", "Açıklama"}));
        // The slip's keys are F2 and F10: the bar offers neither a find nor
        // a print.
        EXPECT_FALSE(f->nav()->isButtonVisible(TDBLabel::Bul));
        EXPECT_FALSE(f->nav()->isButtonVisible(TDBLabel::Yazdir));
        // The header of a new slip shows the number it will get.
        EXPECT_EQ(f->numara()->text(),
                  QString::number(scalar(QStringLiteral("SELECT COALESCE(MAX(DOSYANO), 0) + 1 FROM BANKA_VISA_ISLEMLERI")).toLongLong()));
        // The lines take the slip's kind; the commission rate is typed, the
        // company card's description is not.
        f->document().header().setValue(QStringLiteral("BANKAKOD"),
                                        k.tur == VisaFisTuru::Tahsil ? QStringLiteral("V1") : QStringLiteral("F1"));
        // Entering the grid starts the first line, which is why the account had to be set just
        // before.
        f->grid()->setFocus();
        settle();
        Document& d = f->document();
        ASSERT_TRUE(d.lines().isEditing());
        EXPECT_EQ(d.lines().toInt(QStringLiteral("ISLEMTIPI")), static_cast<int>(k.tur));
        // Asks the model's flags on row 0, the line now being entered, so it shows what a user
        // could type there.
        const auto editable = [&](const char* field) {
            return f->linesModel()
                       ->flags(f->linesModel()->index(0, f->linesModel()->columnOf(QLatin1String(field))))
                       .testFlag(Qt::ItemIsEditable);
        };
        EXPECT_TRUE(editable("KOMISYON"));
        EXPECT_FALSE(editable("TUTAR"));
        EXPECT_FALSE(editable("KOMISYONTUTARI"));
        EXPECT_EQ(editable("ACIKLAMA"), k.noteTyped);
        // Drops the started line so the window is not destroyed in the middle of an edit.
        d.lines().cancel();
    }
}

TEST_F(CardSettlementFormTest, MarkedItemsBecomeLinesAndATypedNumberIsReplaced)
{
    // Read before anything is saved, so it can be held against the number the slip gets later.
    const qint64 next = scalar(QStringLiteral("SELECT COALESCE(MAX(DOSYANO), 0) + 1 FROM BANKA_VISA_ISLEMLERI")).toLongLong();
    // 13 is put before 11 on purpose: the stored lines must follow the marking order, not the item
    // numbers.
    pendingAnswers({QStringLiteral("13"), QStringLiteral("11")});
    auto f = open<TF_Banka_Visa_Tahsil>(OpenRequest{.newRecord = true});
    Document& d = f->document();
    // Enter in the account of a new slip: the POS accounts' picker.
    bool firma = true;
    // `firma` starts true, so finding it false afterwards proves both that the picker was called
    // and that it was asked for the POS accounts.
    Pickers::registerWindow<CardAccountPicker>([&firma](const CardAccountArgs& a) {
        firma = a.firma;
        return std::optional<CardAccountChoice>(CardAccountChoice{QStringLiteral("V1"), QStringLiteral("Pos")});
    });
    f->hesapKodu()->setFocus();
    QTest::keyClick(f->hesapKodu(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(firma);
    EXPECT_EQ(d.header().text(QStringLiteral("BANKAKOD")), QStringLiteral("V1"));
    EXPECT_EQ(QApplication::focusWidget(), f->tarih());
    // The typed number goes into the edit box and the header alike, as both are checked for its
    // replacement further down.
    f->numara()->setText(QStringLiteral("777"));
    d.header().setValue(QStringLiteral("DOSYANO"), 777);
    d.header().setValue(QStringLiteral("TARIH"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    f->grid()->setFocus();
    settle();
    const QModelIndex at = f->linesModel()->index(f->grid()->currentIndex().row(),
                                                  f->linesModel()->columnOf(QStringLiteral("PORTFOYNO")));
    f->grid()->setCurrentIndex(at);
    settle();
    EXPECT_EQ(pendingAsked, QStringList{QStringLiteral("1 V1 2026-03-10")});
    EXPECT_EQ(d.header().toLongLong(QStringLiteral("DOSYANO")), next);
    EXPECT_EQ(f->numara()->text(), QString::number(next));
    // Item 13 is 1234.56 at 2.5 percent, which is 30.864 and is stored as 30.86. Item 11 has a
    // zero rate and costs nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT DOSYANO, PORTFOYNO, KOMISYON, KOMISYONTUTARI FROM BANKA_VISA_ISLEMLERI_H "
                                  "ORDER BY INDEXNO")),
              (std::vector<std::string>{std::to_string(next) + "|13|2.5000|30.86", std::to_string(next) + "|11|0.0000|0.00"}));
    // The total is the gross of both items, 1,234.56 + 100.00, with no commission taken off.
    EXPECT_EQ(f->toplam()->text(), QStringLiteral("1,334.56"));
    // The grid shows the commission each line costs.
    const int kom = f->linesModel()->columnOf(QStringLiteral("KOMISYONTUTARI"));
    QStringList costs;
    for (int r = 0; r < d.lines().recordCount(); ++r)
        costs << f->linesModel()->index(r, kom).data().toString();
    EXPECT_EQ(costs, (QStringList{QStringLiteral("30.86"), QStringLiteral("0.00")}));
    // "K. Oran" shows the stored rates with their percent sign, typed as
    // the plain number.
    const int oran = f->linesModel()->columnOf(QStringLiteral("KOMISYON"));
    // The cast gives null if the column has no such delegate, and the assertion then stops the
    // test before the pointer is used.
    const auto* hucre = qobject_cast<QStyledItemDelegate*>(f->grid()->itemDelegateForColumn(oran));
    ASSERT_NE(hucre, nullptr);
    QStringList rates;
    for (int r = 0; r < d.lines().recordCount(); ++r)
        rates << hucre->displayText(f->linesModel()->index(r, oran).data(Qt::EditRole), QLocale());
    EXPECT_EQ(rates, (QStringList{QStringLiteral("% 2.5"), QStringLiteral("% 0")}));
    // The percent sign belongs to the display text alone; the editing value still converts to the
    // plain number 2.5.
    EXPECT_EQ(f->linesModel()->index(0, oran).data(Qt::EditRole).toString().toDouble(), 2.5);
    EXPECT_FALSE(d.lines().isEditing());
    saveShot(f.get(), QStringLiteral("banka_visa_tahsil.png"));
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CardSettlementFormTest, CompanyCardSlipF10EscLeavesItUnchangedAndAChoiceShowsIt)
{
    auto f = filledSlip<TF_Banka_Firma_Visa_Odeme>(QStringLiteral("F1"), QDate(2026, 3, 10),
                                                   {QStringLiteral("31"), QStringLiteral("32")});
    Document& d = f->document();
    // An assertion, not an expectation, because the rest of the test compares against these two
    // saved lines.
    ASSERT_EQ(d.savedLineCount(), 2);
    EXPECT_EQ(pendingAsked, QStringList{QStringLiteral("2 F1 2026-03-10")});
    saveShot(f.get(), QStringLiteral("banka_firma_visa_odeme.png"));
    const QString no = d.header().text(QStringLiteral("DOSYANO"));
    // The finder comes up modal on the company-card slips; Esc closes it
    // with no choice.
    QString baslik;
    // No record count can be -1, so a finder that never came up is told apart from one that listed
    // nothing.
    int listed = -1;
    // F10 does not return until the modal finder closes, so the steps inside it are queued
    // beforehand and run from the finder's own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TF_Banka_Visa_Tahsil_L*>(QApplication::activeModalWidget())) {
            baslik = w->windowTitle();
            // The slip is dated 10 March 2026 while the finder's dates start at today, so the date
            // limit is lifted and the list read again.
            w->TarihSiniri->setChecked(false);
            w->listele();
            listed = w->liste().recordCount();
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    f->formKeys(Qt::Key_F10, Qt::NoModifier);
    settle();
    EXPECT_EQ(baslik, QStringLiteral("Banka Visa  Bordro Liste"));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(d.header().text(QStringLiteral("DOSYANO")), no);
    EXPECT_EQ(d.savedLineCount(), 2);
    EXPECT_EQ(f->numara()->text(), no);

    // F2 starts the next slip; F10 and Enter on the listed slip show it
    // again (the new empty slip goes).
    f->formKeys(Qt::Key_F2, Qt::NoModifier);
    settle();
    // Confirms that a new, unsaved slip is really open, otherwise the return to the old one below
    // would prove nothing.
    ASSERT_EQ(d.header().state(), Dataset::State::Insert);
    // The next slip shows the number it will get, as the first one did.
    EXPECT_EQ(f->numara()->text(), QString::number(no.toLongLong() + 1));
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<TF_Banka_Visa_Tahsil_L*>(QApplication::activeModalWidget())) {
            w->TarihSiniri->setChecked(false);
            w->listele();
            w->izgara()->setFocus();
            // Row 0 is the saved slip, the one row the finder listed before.
            w->izgara()->setCurrentIndex(w->izgara()->model()->index(0, 0));
            QTest::keyClick(w->izgara(), Qt::Key_Return);
        }
    });
    f->formKeys(Qt::Key_F10, Qt::NoModifier);
    settle();
    EXPECT_EQ(d.header().state(), Dataset::State::Browse);
    EXPECT_EQ(d.header().text(QStringLiteral("DOSYANO")), no);
    EXPECT_EQ(d.savedLineCount(), 2);
    // One stored slip shows that the abandoned new one left no row behind.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI")), "1");

    // A drill-down naming a slip that is not there leaves the window as it
    // is, without a word.
    f->activate(OpenRequest{.key = QStringLiteral("999999")});
    settle();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(d.header().text(QStringLiteral("DOSYANO")), no);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CardSettlementFormTest, AUserWithoutTheMenusRightCannotSave)
{
    // Set before a window opens, so the refusal already holds for checks made during opening.
    allowed = false;
    for (const bool firma : {false, true}) {
        SCOPED_TRACE(firma ? "company card" : "receipt");
        // Cleared for each kind, so the second window cannot pass on what the first one asked.
        asked.clear();
        std::unique_ptr<VisaFisFormu> f;
        if (firma)
            f = open<TF_Banka_Firma_Visa_Odeme>(OpenRequest{.newRecord = true});
        else
            f = open<TF_Banka_Visa_Tahsil>(OpenRequest{.newRecord = true});
        Document& d = f->document();
        // The refusal may come on opening or on saving. Values are entered just when the header is
        // still in edit, and either way the right must have been asked and nothing stored.
        if (d.header().isEditing()) {
            d.header().setValue(QStringLiteral("BANKAKOD"), firma ? QStringLiteral("F1") : QStringLiteral("V1"));
            f->grid()->setFocus();
            settle();
        }
        EXPECT_TRUE(asked.contains(QStringLiteral("a073E"))) << asked.join(QLatin1Char(',')).toStdString();
        f->close();
        settle();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BANKA_VISA_ISLEMLERI")), "0");
}

TEST_F(CardSettlementFormTest, TheFinderListsTheKindWithCountAndTotal)
{
    // Receipt slips over 11 and 13 (today) and 12 (40 days ago); one
    // company-card slip.
    const auto slip = [this](int kind, const char* bank, const QDate& day, const QStringList& items) {
        // Slips are written by SQL, without the document, so their kind and day can be chosen
        // freely. The number comes back from the database through RETURNING.
        QSqlQuery q = run(QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI (TARIH, BANKAKOD, BORDROTIPI, OZELKOD) "
                                         "VALUES (?, ?, ?, 'OK') RETURNING DOSYANO"),
                          {QDateTime(day, QTime(10, 0)), QString::fromLatin1(bank), kind});
        const qint64 no = q.next() ? q.value(0).toLongLong() : 0;
        for (const QString& p : items)
            exec(QStringLiteral("INSERT INTO BANKA_VISA_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, ?, ?)"),
                 {no, kind, p});
        return no;
    };
    // Days are counted from today because the finder's two date boxes start there.
    const QDate today = QDate::currentDate();
    // Numbers rise in the order of insertion: this slip is `a`, the older day's is a + 1 and the
    // company-card one a + 2.
    const qint64 a = slip(1, "V1", today, {QStringLiteral("11"), QStringLiteral("13")});
    slip(1, "V1", today.addDays(-40), {QStringLiteral("12")});
    slip(2, "F1", today, {QStringLiteral("31")});
    TF_Banka_Visa_Tahsil_L liste(VisaFisTuru::Tahsil);
    liste.resize(900, 500);
    liste.show();
    settle();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Banka Visa  Bordro Liste"));
    EXPECT_FALSE(liste.TarihSiniri->isChecked());
    EXPECT_EQ(liste.Bas->date(), today);
    EXPECT_EQ(liste.Bit->date(), today);
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 2"));
    // 1,334.56 for items 11 and 13 plus 250.50 for item 12. The company-card slip is in neither
    // the count nor the total.
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen  Toplam Tutar: 1,585.06"));
    saveShot(&liste, QStringLiteral("banka_visa_bordro_liste.png"));
    // Today's receipt slip only, with its bank's name.
    liste.TarihSiniri->setChecked(true);
    liste.listele();
    // The slip is stamped 10:00 and both limits are today, so the last day has to count with its
    // hours for this row to appear.
    ASSERT_EQ(liste.liste().recordCount(), 1);
    EXPECT_EQ(liste.liste().valueAt(0, liste.liste().fieldIndex(QStringLiteral("DOSYANO"))).toLongLong(), a);
    EXPECT_EQ(liste.liste().valueAt(0, liste.liste().fieldIndex(QStringLiteral("BANKAADI"))).toString(),
              QStringLiteral("Pos"));
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 1"));
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen  Toplam Tutar: 1,334.56"));
    // With the limit off again both receipt slips are listed, which the choice of the first row
    // below needs.
    liste.TarihSiniri->setChecked(false);
    liste.listele();
    // Enter takes the current row's number.
    liste.izgara()->setFocus();
    liste.izgara()->setCurrentIndex(liste.izgara()->model()->index(0, 0));
    QTest::keyClick(liste.izgara(), Qt::Key_Return);
    // Newest number first: Enter takes the older day's slip, stored later.
    EXPECT_EQ(liste.secilen(), QString::number(a + 1));
}

} // namespace
} // namespace darvo::test
