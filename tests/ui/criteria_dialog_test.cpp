// A report registered by an area: its criteria window hands the values
// chosen in it to the report's query, and the print-out shows the rows the
// query returned. The registration is taken away again at the end.

#include "report/Report.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

using namespace darvo;
using report::Criterion;

namespace {

const QString kForm = QStringLiteral("TF_Deneme_Kriter");

// Takes the test's report away however the test ends.
struct KayitSilici {
    // A failed ASSERT returns from the test early, and a destructor still runs then. After a full
    // run the test has already unregistered the form, so this second call finds nothing left under
    // the name.
    ~KayitSilici() { unregisterReport(kForm); }
};

} // namespace

TEST(CriteriaDialogTest, TheChosenValuesReachTheQueryAndItsRowsArePrinted)
{
    // Made before the registration, so that every way out of the test from there on passes through
    // its destructor.
    KayitSilici silici;
    // The query lambda appends to this list by reference, so the report may be built only while
    // the list lives.
    QList<report::Criteria> sorgular;
    AreaRegistry area;
    // The template argument is the type that the query lambda returns and the layout lambda
    // receives. The criteria names, "tarih" and "tur", are the keys by which the query and the
    // checks below read the values.
    area.report<report::SourcePtr>(
        {kForm, QStringLiteral("Deneme Kriter"), QStringLiteral("F_Deneme_Kriter")},
        {Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Tarih Sınırı"), Criterion::CheckBox, false,
                              report::StartDay::MonthStart, report::StartDay::Today),
         Criterion::radio(QStringLiteral("tur"), QStringLiteral("Tür"),
                          {QStringLiteral("Hepsi"), QStringLiteral("Giriş"), QStringLiteral("Çıkış")}, 1)},
        [&](const QSqlDatabase&, const report::Criteria& c) -> report::SourcePtr {
            // Keeps a copy of what the query was given, for comparison once the dialog has built
            // the report.
            sorgular << c;
            auto rows = std::make_shared<report::TableSource>(QStringList{QStringLiteral("SATIR")});
            // Both rows are made from the criteria alone, so finding their texts on the page
            // proves the whole way from box to print-out.
            rows->addRow({QStringLiteral("Başlangıç ") + c.from(QStringLiteral("tarih")).toDate().toString(
                                                              QStringLiteral("dd/MM/yyyy"))});
            rows->addRow({QStringLiteral("Tür %1").arg(c.choice(QStringLiteral("tur")))});
            return rows;
        },
        [](const QSqlDatabase&, const report::SourcePtr& rows) {
            report::Report r;
            r.main.source = rows;
            // SATIR has to match the column name given to the TableSource above, since that is how
            // the printed column finds its text.
            report::addColumns(r, {report::col(QStringLiteral("Satır"), QStringLiteral("SATIR"), 80)});
            return r;
        });
    ASSERT_TRUE(isFormRegistered(kForm));
    const auto definition = registeredReport(kForm);
    // The optional is dereferenced for the dialog below, so an empty one must end the test here.
    ASSERT_TRUE(definition.has_value());

    // A default QSqlDatabase is enough, because neither lambda of this report uses the connection.
    CriteriaDialog d(*definition, QSqlDatabase());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Deneme Kriter"));
    EXPECT_EQ(d.objectName(), QStringLiteral("F_Deneme_Kriter"));
    // One criterion can own several boxes. The second argument picks the part: here the tick, the
    // first date and the last date of the same "tarih".
    auto* tick = d.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle);
    auto* bas = d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From);
    auto* bit = d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To);
    ASSERT_TRUE(tick && bas && bit);
    // The declared starts: the tick off, the month's first day to today,
    // the second option.
    const QDate bugun = QDate::currentDate();
    EXPECT_FALSE(tick->isChecked());
    EXPECT_EQ(bas->date(), QDate(bugun.year(), bugun.month(), 1));
    EXPECT_EQ(bit->date(), bugun);
    EXPECT_TRUE(d.control<QRadioButton>(QStringLiteral("tur"), 1)->isChecked());

    tick->setChecked(true);
    // Only the first date is moved. The last one stays at today, which checks that an untouched
    // box reaches the query as well.
    bas->setDate(QDate(2026, 3, 5));
    d.control<QRadioButton>(QStringLiteral("tur"), 2)->setChecked(true);
    const auto r = d.build();
    ASSERT_TRUE(r.has_value());
    // Exactly one run: opening the window and changing its boxes must not query by themselves. The
    // check also guards front() against an empty list.
    ASSERT_EQ(sorgular.size(), 1);
    const report::Criteria& c = sorgular.front();
    EXPECT_TRUE(c.isOn(QStringLiteral("tarih")));
    EXPECT_EQ(c.from(QStringLiteral("tarih")).toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(c.to(QStringLiteral("tarih")).toDate(), bugun);
    EXPECT_EQ(c.choice(QStringLiteral("tur")), 2);
    const QString sayfa = report::layout(*r).pageText(0);
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Başlangıç 05/03/2026"))) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Tür 2"))) << sayfa.toStdString();

    // Taken away by hand as well as by the guard, so that both lookups can be checked while the
    // test is still running.
    unregisterReport(kForm);
    EXPECT_FALSE(isFormRegistered(kForm));
    EXPECT_FALSE(registeredReport(kForm).has_value());
}

// ---- a drop-down of fixed options and a row of typed boxes ----

TEST(CriteriaDialogTest, FixedListAndTypedBoxesGiveTheirValues)
{
    // Built directly instead of registered. The last member is left empty, so this test reads
    // chosen() and does not build a report.
    ReportDefinition definition{
        {kForm, QStringLiteral("Deneme Kriter"), QStringLiteral("F_Deneme_Kriter")},
        {Criterion::list(QStringLiteral("sira"), QStringLiteral("Sıralama "),
                         {QStringLiteral("Kod"), QStringLiteral("Ad"), QStringLiteral("Tutar")}, 2),
         // The firm gives two texts: the third box keeps its own.
         Criterion::typedBoxes(QStringLiteral("oran"), QStringLiteral("Oranlar"),
                               {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("18")},
                               [](const QSqlDatabase&) { return QStringList{QStringLiteral("0"), QStringLiteral("10")}; })},
        {}};
    CriteriaDialog d(definition, QSqlDatabase());
    auto* sira = d.control<QComboBox>(QStringLiteral("sira"));
    ASSERT_TRUE(sira);
    EXPECT_EQ(sira->count(), 3) << "no none entry";
    // The index is the option itself: 2 is "Tutar". An extra entry at the top would shift every
    // choice by one.
    EXPECT_EQ(d.chosen().choice(QStringLiteral("sira")), 2);
    sira->setCurrentIndex(0);
    EXPECT_EQ(d.chosen().choice(QStringLiteral("sira")), 0);
    // The firm's texts replace the declared ones from the front: 1, 8, 18 overlaid with 0, 10
    // gives 0, 10, 18.
    EXPECT_EQ(d.chosen().value(QStringLiteral("oran")).toStringList(),
              (QStringList{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("18")}));
    // For typed boxes the part is the position from 0, so this is the second box. Its neighbours
    // must keep their texts.
    d.control<QLineEdit>(QStringLiteral("oran"), 1)->setText(QStringLiteral("20"));
    EXPECT_EQ(d.chosen().value(QStringLiteral("oran")).toStringList(),
              (QStringList{QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("18")}));
}

// ---- a window that keeps its choices ----

// Made again after closing, a window that keeps its choices shows the last
// ones in every kind of box; one that does not starts at its declared starts.
TEST(CriteriaDialogTest, AWindowThatKeepsItsChoicesComesBackWithThem)
{
    // Kept choices outlive the window that left them, so leftovers from an earlier test could
    // otherwise show up here.
    forgetKeptChoices();
    const auto hesaplar = report::accountChoices([](const QSqlDatabase&) {
        return QList<QPair<QString, QString>>{{QStringLiteral("A1"), QStringLiteral("Ali")},
                                              {QStringLiteral("B2"), QStringLiteral("Veli")},
                                              {QStringLiteral("C3"), QStringLiteral("Can")}};
    });
    const report::ChoiceSource merkezler = [](const QSqlDatabase&) {
        return Choices{{1, QStringLiteral("Merkez")}, {2, QStringLiteral("Şube")}};
    };
    // The two windows tested differ only in the form class and the flag. Title, object name and
    // criteria are the same, so the class name alone has to keep their choices apart.
    auto definition = [&](const QString& formClass, bool keeps) {
        report::CriteriaForm form{formClass, QStringLiteral("Deneme Kriter"), QStringLiteral("F_Deneme_Kriter")};
        form.keepsChoices = keeps;
        // Many kinds of criterion together, so that comparing the whole value maps covers them at
        // once. The preset on "merkez" is there to check that a kept "<Hepsi>" wins over it.
        return ReportDefinition{
            form,
            {Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Tarihler"), Criterion::CheckBox),
             Criterion::dateRange(QStringLiteral("vade"), QStringLiteral("Vade"), Criterion::CheckableGroup, true),
             Criterion::date(QStringLiteral("gun")),
             Criterion::codeRange(QStringLiteral("kod"), QStringLiteral("Kodlar"), hesaplar, {}),
             Criterion::code(QStringLiteral("tek"), hesaplar, {QStringLiteral("Kod"), QStringLiteral("Ad")},
                             QStringLiteral("<Seçimsiz>")),
             Criterion::textRange(QStringLiteral("ad"), QStringLiteral("Ad Aralığı")),
             Criterion::combo(QStringLiteral("merkez"), QStringLiteral("Merkez"), merkezler, QStringLiteral("<Hepsi>"))
                 .presetTo([] { return QVariant(1); }),
             Criterion::check(QStringLiteral("pasif"), QStringLiteral("Pasifler")),
             Criterion::radio(QStringLiteral("tur"), QStringLiteral("Tür"),
                              {QStringLiteral("Hepsi"), QStringLiteral("Giriş"), QStringLiteral("Çıkış")}),
             Criterion::checks(QStringLiteral("islem"), QStringLiteral("İşlemler"),
                               {QStringLiteral("Fatura"), QStringLiteral("Fiş")}),
             Criterion::list(QStringLiteral("sira"), QStringLiteral("Sıralama"), {QStringLiteral("Kod"), QStringLiteral("Ad")}),
             Criterion::typedBoxes(QStringLiteral("oran"), QStringLiteral("Oranlar"), {QStringLiteral("1"), QStringLiteral("8")})},
            {}};
    };
    // Every box away from its start.
    auto choose = [](CriteriaDialog& d) {
        d.control<QCheckBox>(QStringLiteral("tarih"), CriteriaDialog::Toggle)->setChecked(true);
        d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::From)->setDate(QDate(2026, 3, 5));
        d.control<QDateEdit>(QStringLiteral("tarih"), CriteriaDialog::To)->setDate(QDate(2026, 4, 30));
        // This range starts ticked, unlike "tarih", so its change is to untick it. Its toggle is
        // the group box itself.
        d.control<QGroupBox>(QStringLiteral("vade"), CriteriaDialog::Toggle)->setChecked(false);
        d.control<QDateEdit>(QStringLiteral("gun"))->setDate(QDate(2025, 12, 31));
        // An entry without an account comes first, so index 2 is B2 and not C3.
        d.control<QComboBox>(QStringLiteral("kod"), CriteriaDialog::CodeFrom)->setCurrentIndex(2);
        // Chosen by name: index 3 is "Can", and the code box beside it has to move to C3 on its
        // own.
        d.control<QComboBox>(QStringLiteral("kod"), CriteriaDialog::NameTo)->setCurrentIndex(3);
        d.control<QComboBox>(QStringLiteral("tek"), CriteriaDialog::NameFrom)->setCurrentIndex(1);
        d.control<QLineEdit>(QStringLiteral("ad"), CriteriaDialog::To)->setText(QStringLiteral("Çağ"));
        d.control<QComboBox>(QStringLiteral("merkez"))->setCurrentIndex(0); // "<Hepsi>" over the preset
        d.control<QCheckBox>(QStringLiteral("pasif"))->setChecked(true);
        d.control<QRadioButton>(QStringLiteral("tur"), 2)->setChecked(true);
        d.control<QCheckBox>(QStringLiteral("islem"), 1)->setChecked(false);
        d.control<QComboBox>(QStringLiteral("sira"))->setCurrentIndex(1);
        d.control<QLineEdit>(QStringLiteral("oran"), 0)->setText(QStringLiteral("10"));
    };

    const QString tutan = QStringLiteral("TF_Tutan_Kriter");
    const QString tutmayan = QStringLiteral("TF_Tutmayan_Kriter");
    QVariantMap secilen;
    QVariantMap baslangic;
    {
        // The two maps to compare with are taken from the window that keeps nothing, so they
        // cannot depend on the store under test.
        CriteriaDialog d(definition(tutmayan, false), QSqlDatabase());
        baslangic = d.chosen().values();
        choose(d);
        secilen = d.chosen().values();
        d.reject();
    }
    // If choosing had changed nothing, the comparisons below would pass without proving anything.
    ASSERT_NE(secilen, baslangic);
    EXPECT_EQ(secilen.value(QStringLiteral("kod.to")).toString(), QStringLiteral("C3")) << "the code follows its name";
    EXPECT_FALSE(keptChoices(tutmayan)) << "a window that does not keep its choices leaves none";

    // Closed by "İptal", or freed with its window of the main window.
    const struct {
        const char* how;
        bool byReject;
    } kapanislar[] = {{"closed by its button", true}, {"freed without closing", false}};
    for (const auto& k : kapanislar) {
        // Cleared on each turn, so that the second way of closing cannot pass on choices kept by
        // the first.
        forgetKeptChoices();
        {
            // The inner scope ends this window before the next is made. Without reject(), its
            // destructor is the last chance to keep the choices.
            CriteriaDialog d(definition(tutan, true), QSqlDatabase());
            EXPECT_EQ(d.chosen().values(), baslangic) << k.how << ": nothing kept yet";
            choose(d);
            if (k.byReject)
                d.reject();
        }
        CriteriaDialog tekrar(definition(tutan, true), QSqlDatabase());
        EXPECT_EQ(tekrar.chosen().values(), secilen) << k.how;
        // The code box was set to B2 when choosing, so "Veli" here shows that restoring moves the
        // pair together.
        EXPECT_EQ(tekrar.control<QComboBox>(QStringLiteral("kod"), CriteriaDialog::NameFrom)->currentText(),
                  QStringLiteral("Veli"))
            << k.how << ": the name box follows the code put back";
        // Opened while the other window's choices are still kept, so a store that ignored the form
        // class or the flag would show here.
        CriteriaDialog baska(definition(tutmayan, false), QSqlDatabase());
        EXPECT_EQ(baska.chosen().values(), baslangic) << k.how << ": another window starts afresh";
    }

    // A code no longer offered, or a value missing, leaves its box as it is;
    // the rest come back.
    report::Criteria eski;
    // The accounts offered are A1, B2 and C3, so Z9 matches no entry. "tur" is not set at all,
    // which is the missing value.
    eski.set(QStringLiteral("kod.from"), QStringLiteral("Z9"));
    eski.set(QStringLiteral("pasif"), true);
    CriteriaDialog d(definition(tutan, true), QSqlDatabase());
    // This window may open with choices kept by the loop, so both boxes are put at known places
    // first: B2, and option 1 instead of the 2 chosen before.
    d.control<QComboBox>(QStringLiteral("kod"), CriteriaDialog::CodeFrom)->setCurrentIndex(2);
    d.control<QRadioButton>(QStringLiteral("tur"), 1)->setChecked(true);
    d.setChosen(eski);
    // B2 must survive the unknown Z9 rather than fall back to an empty choice.
    EXPECT_EQ(d.chosen().text(QStringLiteral("kod.from")), QStringLiteral("B2"));
    EXPECT_EQ(d.chosen().choice(QStringLiteral("tur")), 1);
    EXPECT_TRUE(d.chosen().isOn(QStringLiteral("pasif")));
    forgetKeptChoices();
}
