#pragma once
// A report's criteria as data: what its criteria window asks (a date range,
// a code range with its accounts, a list from the lookup catalogue, ticks,
// a choice of one ...) and the values the user chose, which the report's
// query reads by the criterion's name, and the filters that turn those
// values into the query's one bound condition (Filter, condition()). The
// window is ui/CriteriaDialog.h; an area registers a report
// (report/ReportDefinition.h) with AreaRegistry::report (ui/AreaRegistry.h).
//
//   QList<Criterion> kriterler{
//       Criterion::dateRange("tarih", "Hareket Tarihleri ", Criterion::CheckableGroup, true),
//       Criterion::radio("hareket", "Hareket", {"Hepsi", "Devir", "Giriş", "Çıkış"}),
//   };
//   ... the query: c.isOn("tarih") ? c.from("tarih") ... c.choice("hareket")

#include "core/Choices.h"
#include "core/Lookups.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace darvo::report {

// The day a date box starts on, taken when the window opens.
enum class StartDay { Today, MonthStart, YearStart };
QDate startDate(StartDay day, const QDate& today);

// The choices a box offers: the lookup catalogue's lists, an area's
// accounts (code, name) ...
using ChoiceSource = std::function<Choices(const QSqlDatabase& db)>;
ChoiceSource lookupChoices(LookupName name);
ChoiceSource accountChoices(std::function<QList<QPair<QString, QString>>(const QSqlDatabase&)> accounts);

struct Criterion {
    enum Kind {
        DateRange, // two date boxes: values "<name>.from", "<name>.to", and "<name>" on/off
        Date,      // one date box: "<name>"
        CodeRange, // code and name boxes kept in step, from and to: "<name>.from", "<name>.to"
        Code,      // one code and name pair: "<name>"
        TextRange, // two typed bounds: "<name>.from", "<name>.to"
        Combo,     // a list with its "none" entry first: "<name>", null for none
        Check,     // a tick: "<name>"
        Radio,     // one of several: "<name>", the index chosen
        Checks,    // ticks in a group: "<name>" a list of bools, one per label
        // ---- added for the account status reports ----
        List,      // a drop-down of fixed options, no "none" entry: "<name>", the index chosen
        Texts,     // several typed boxes in a row of a group: "<name>", a QStringList
    };
    // How a date range is framed and switched on.
    enum Frame {
        Plain,          // the boxes in a row, always on
        Group,          // in a group titled `caption`, always on
        CheckBox,       // a tick captioned `caption` before the boxes
        CheckableGroup, // a group titled `caption` whose title is the tick
    };

    QString name;
    Kind kind = Check;
    QString caption;       // label, tick or group title
    Frame frame = Plain;
    bool checked = false;  // a tick's or a ticked frame's start
    StartDay from = StartDay::Today;
    StartDay to = StartDay::Today;
    ChoiceSource choices;   // Code, CodeRange, Combo
    QString none;           // the first entry standing for none ("<Hepsi>")
    QStringList labels;     // row labels (code ranges: from, to; a code: code, name),
                            // the options of a radio, or the words after a text
                            // range's boxes ("den çok", "den az")
    QStringList texts;      // a text range's starting texts
    QStringList headers;    // captions over the code and name columns
    int defaultIndex = 0;   // a radio's start
    int maxLength = 0;      // typed bounds
    // The key a combo starts on (the user's own centre); none: the first entry.
    std::function<QVariant()> preset;
    // Refuses the report while nothing is chosen, with this warning.
    QString required;
    // Texts: the starting texts read from the firm when the window opens
    // (missing ones keep `texts`).
    std::function<QStringList(const QSqlDatabase&)> startTexts;

    static Criterion dateRange(QString name, QString caption, Frame frame, bool checked = false,
                               StartDay from = StartDay::YearStart, StartDay to = StartDay::Today);
    static Criterion date(QString name, StartDay day = StartDay::Today);
    static Criterion codeRange(QString name, QString groupTitle, ChoiceSource accounts, QStringList rowLabels,
                               QStringList headers = {}, QString none = QStringLiteral("<Hepsi>"));
    static Criterion code(QString name, ChoiceSource accounts, QStringList labels, QString none);
    static Criterion textRange(QString name, QString groupTitle, int maxLength = 0);
    static Criterion combo(QString name, QString caption, ChoiceSource choices, QString none);
    static Criterion check(QString name, QString caption, bool checked = false);
    static Criterion radio(QString name, QString groupTitle, QStringList options, int defaultIndex = 0);

    // A drop-down of `options` starting on `defaultIndex` (List).
    static Criterion list(QString name, QString caption, QStringList options, int defaultIndex = 0);
    // `start.size()` typed boxes in a group (Texts); `fill` replaces the
    // starting texts it gives, in order, from the firm.
    static Criterion typedBoxes(QString name, QString groupTitle, QStringList start,
                           std::function<QStringList(const QSqlDatabase&)> fill = {}, int maxLength = 0);

    Criterion& presetTo(std::function<QVariant()> key);
    // A text range's words after its boxes and the texts the boxes start with.
    Criterion& typedAs(QStringList after, QStringList start = {});
    Criterion& requiredWith(QString warning);

    // Ticks in a group titled `groupTitle`, one per label, all starting as
    // `checked`, laid out in columns of at most `perColumn`. With
    // withButtons() two buttons follow them: the first ticks every box, the
    // second inverts each (captions in `texts`).
    static Criterion checks(QString name, QString groupTitle, QStringList labels, bool checked = true,
                            int perColumn = 7);
    Criterion& withButtons(QString selectAll, QString invert);
};

// How a chosen value narrows a report's rows: which value it reads, the
// column (or expression) it falls on and how. A report lists its filters
// once and condition() turns them, with the values chosen, into the bound
// condition its statement appends; a value never becomes statement text.
//
//   const QList<Filter> filters{
//       Filter::codeRange("cari", "I.CARIKOD"),
//       Filter::choice("tur", "I.TIP", {QVariant(), 1, 2}),
//       Filter::days("tarih", "I.TARIH"),
//   };
//   SqlKosulu k = condition(filters, chosen);
struct Filter {
    enum Mode {
        Fixed,     // the column text itself, always
        CodeRange, // "<name>.from" / "<name>.to": each end given narrows (texts, trimmed)
        Days,      // "<name>" ticked, "<name>.from" / "<name>.to": both days whole
        Equals,    // "<name>": equal to the value unless it is null or blank
        Choice,    // "<name>" an index into `values`: equal to that entry unless it is null
        OneOf,     // "<name>" a list: one of its entries; an empty list leaves every row
        TextStart, // "<name>": texts starting with the typed text (trimmed)
        Cases,     // "<name>" an index into `values`: that entry's condition text, none when empty
        AnyTicked, // ticks, each with its condition in `values`: those ticked, OR-ed; none ticked: every row
        Ticked,    // "<name>" ticks in a group (Checks): the column one of the ticked ones' indices; none ticked: every row
        Amounts,   // "<name>.from" / "<name>.to" amounts (Decimal or machine text): each end above 0 narrows, ends included
        // ---- added for the stock reports ----
        Key,       // "<name>" a combo's key (Criteria::key), compared as a number; none leaves every row
        Numbers,   // "<name>.from" / "<name>.to" typed numbers (typedNumber): each end given narrows, whatever its sign
    };

    QString name;    // the criterion's value
    QString column;  // "I.CARIKOD", "COALESCE(I.IADE, 0)"
    Mode mode = Equals;
    // The parameters' stem, unique among a report's filters; the name in
    // capitals when empty.
    QString param;
    // Choice: the value per index; Cases: the condition per index;
    // AnyTicked: {tick, condition} per tick.
    QVariantList values;
    bool always = false; // Days: no tick to read, the range always applies
    QString tick;        // Days: the tick's own name, when it is not "<name>"

    static Filter fixed(QString condition);
    static Filter codeRange(QString name, QString column, QString param = {});
    static Filter days(QString name, QString column, QString param = {});
    static Filter equals(QString name, QString column, QString param = {});
    static Filter choice(QString name, QString column, QVariantList values, QString param = {});
    static Filter oneOf(QString name, QString column, QString param = {});
    static Filter textStart(QString name, QString column, QString param = {});
    static Filter cases(QString name, QStringList conditions);
    // Ticks, each naming the condition it stands for: {tick, condition}.
    static Filter anyTicked(const QList<std::pair<QString, QString>>& ticks);
    static Filter ticked(QString name, QString column, QString param = {});
    // Amount bounds: a report that takes typed amounts reads them into
    // numbers first, so it can refuse one that is not a number its own way.
    static Filter amounts(QString name, QString column, QString param = {});
    // A combo's key (Key) and typed number bounds (Numbers): a bound that
    // is no number throws from condition() with the text to show.
    static Filter key(QString name, QString column, QString param = {});
    static Filter numbers(QString name, QString column, QString param = {});
    // Days: the range applies whether or not a tick says so.
    Filter& unticked();
    // Days: the range applies when the tick `criterion` is on.
    Filter& tickedBy(QString criterion);
};

// The values chosen, by criterion name (ranges: "<name>.from", "<name>.to").
class Criteria {
public:
    void set(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    QVariant value(const QString& key) const { return m_values.value(key); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QString text(const QString& key) const { return m_values.value(key).toString(); }
    QDate date(const QString& key) const { return m_values.value(key).toDate(); }
    bool isOn(const QString& key) const { return m_values.value(key).toBool(); }
    int choice(const QString& key) const { return m_values.value(key).toInt(); }
    // A range's ends.
    QVariant from(const QString& name) const { return value(name + QStringLiteral(".from")); }
    QVariant to(const QString& name) const { return value(name + QStringLiteral(".to")); }
    // A combo's key as a number; none for the "none" entry.
    std::optional<int> key(const QString& name) const;
    const QVariantMap& values() const { return m_values; }

private:
    QVariantMap m_values;
};

// The filters' conditions joined with " AND ", each with its values bound,
// after those `into` holds already.
SqlKosulu condition(const QList<Filter>& filters, const Criteria& chosen, SqlKosulu into = {});

// The window a report's criteria are asked in.
struct CriteriaForm {
    QString formClass;    // the menu's target: "TF_Kasa_Kriter"
    QString title;        // "Kasa Kriter"
    QString objectName;   // "F_Kasa_Kriter"
    QSize size;
    QString heading;          // a line above the criteria
    QString closeCaption = QStringLiteral("İptal"); // beside "Yazdır"
    bool buttonsInRow = false; // the buttons follow the last criterion on its row
    bool stayOnTop = false;
    bool mdi = false;         // a form of the main window rather than a modal dialog
    // ---- choices kept for the run ----
    // The window comes back with the choices it was last closed with (values
    // only, kept in memory by the window's form class until the program ends).
    bool keepsChoices = false;
};

// The ticks of a Checks criterion, one per label (false where none was set).
QList<bool> ticksOf(const Criteria& chosen, const QString& name, int count);

// ---- added for the stock and invoice reports ----
// A number typed into a bound box, as the user writes it ("1.234,50") or as
// the machine does ("1234.50"); none when blank. One that is no number
// throws with the text to show ("'x' geçerli bir sayı değil").
std::optional<Decimal> typedNumber(const QVariant& typed);
// Whether a date range criterion is on with both of its days.
bool daysChosen(const Criteria& chosen, const QString& name);
// (code, name) pairs of a two-column statement, for code and name boxes.
QList<QPair<QString, QString>> codesAndNames(const QSqlDatabase& db, const QString& sql);
// A purchase or sale document's kind, "tur": "Hepsi", "Alış", "Satış" under
// `groupTitle`, its filter on the kind's column (1 purchase, 2 sale) ...
Criterion saleKind(QString groupTitle, int defaultIndex = 0);
Filter saleKindFilter(QString column, QString param = {});
// ... and its returns, "iade": "Hepsi", "İade Olmayanlar", "İade Olanlar",
// on the return flag's column (0 or 1).
Criterion returnsChoice();
Filter returnsFilter(QString column, QString param = {});

} // namespace darvo::report
