/*
 * Builds the questions a report asks and turns the answers into one SQL condition with bound
 * values. The Criterion factories describe boxes, ticks and lists, the Filter factories say which
 * column an answer narrows, and the two meet only through the name under which Criteria keeps the
 * value. condition() walks the filters, reads each answer by that name and adds its text and
 * parameters to a SqlKosulu. A filter whose name matches no criterion is not reported; it finds an
 * empty value. Choices and filters that depend on an index rely on both sides keeping the same
 * order.
 */
#include "report/Criteria.h"

#include "db/Connection.h"
#include "db/Decimal.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::report {

// With today at 17 May 2024, MonthStart gives 1 May 2024, YearStart gives 1 January 2024 and Today
// gives the day itself.
QDate startDate(StartDay day, const QDate& today)
{
    switch (day) {
    case StartDay::MonthStart:
        return QDate(today.year(), today.month(), 1);
    case StartDay::YearStart:
        return QDate(today.year(), 1, 1);
    case StartDay::Today:
        break;
    }
    return today;
}

// Only the catalogue name is captured; the lookup runs each time the source is called, on the
// connection handed in then, so no connection is held between calls.
ChoiceSource lookupChoices(LookupName name)
{
    return [name](const QSqlDatabase& db) { return lookup(db, name); };
}

ChoiceSource accountChoices(std::function<QList<QPair<QString, QString>>(const QSqlDatabase&)> accounts)
{
    // The account function is moved into the closure, which then owns it and can outlive this
    // call; the accounts are read anew at each call, in the order the function gives them.
    return [accounts = std::move(accounts)](const QSqlDatabase& db) {
        Choices c;
        for (const auto& [code, name] : accounts(db))
            c.append({code, name});
        return c;
    };
}

Criterion Criterion::dateRange(QString name, QString caption, Frame frame, bool checked, StartDay from, StartDay to)
{
    // Designated initializers must follow the order in which Criterion declares its fields; a
    // field moved in the header breaks these factories at compile time.
    return {.name = std::move(name), .kind = DateRange, .caption = std::move(caption), .frame = frame,
            .checked = checked, .from = from, .to = to};
}

Criterion Criterion::date(QString name, StartDay day)
{
    return {.name = std::move(name), .kind = Date, .from = day};
}

// The group's title goes to `caption`, the words before the two rows to `labels` and those over
// the code and name columns to `headers`.
Criterion Criterion::codeRange(QString name, QString groupTitle, ChoiceSource accounts, QStringList rowLabels,
                               QStringList headers, QString none)
{
    return {.name = std::move(name), .kind = CodeRange, .caption = std::move(groupTitle),
            .choices = std::move(accounts), .none = std::move(none), .labels = std::move(rowLabels),
            .headers = std::move(headers)};
}

Criterion Criterion::code(QString name, ChoiceSource accounts, QStringList labels, QString none)
{
    return {.name = std::move(name), .kind = Code, .choices = std::move(accounts), .none = std::move(none),
            .labels = std::move(labels)};
}

Criterion Criterion::textRange(QString name, QString groupTitle, int maxLength)
{
    return {.name = std::move(name), .kind = TextRange, .caption = std::move(groupTitle), .maxLength = maxLength};
}

// Replaces both lists whole, so a call without `start` also clears starting texts set before. Like
// the other chained setters it returns a reference to the criterion itself: chained on a factory's
// result, it must be copied out before the statement ends.
Criterion& Criterion::typedAs(QStringList after, QStringList start)
{
    labels = std::move(after);
    texts = std::move(start);
    return *this;
}

Criterion Criterion::combo(QString name, QString caption, ChoiceSource choices, QString none)
{
    return {.name = std::move(name), .kind = Combo, .caption = std::move(caption), .choices = std::move(choices),
            .none = std::move(none)};
}

Criterion Criterion::check(QString name, QString caption, bool checked)
{
    return {.name = std::move(name), .kind = Check, .caption = std::move(caption), .checked = checked};
}

Criterion Criterion::radio(QString name, QString groupTitle, QStringList options, int defaultIndex)
{
    return {.name = std::move(name), .kind = Radio, .caption = std::move(groupTitle), .labels = std::move(options),
            .defaultIndex = defaultIndex};
}

// Stores the function, not its result, so the key can be worked out later than the report's
// registration.
Criterion& Criterion::presetTo(std::function<QVariant()> key)
{
    preset = std::move(key);
    return *this;
}

Criterion& Criterion::requiredWith(QString warning)
{
    required = std::move(warning);
    return *this;
}

Criterion Criterion::list(QString name, QString caption, QStringList options, int defaultIndex)
{
    return {.name = std::move(name), .kind = List, .caption = std::move(caption), .labels = std::move(options),
            .defaultIndex = defaultIndex};
}

Criterion Criterion::typedBoxes(QString name, QString groupTitle, QStringList start,
                           std::function<QStringList(const QSqlDatabase&)> fill, int maxLength)
{
    // The number of entries in `start` sets the number of boxes, so it must have an entry for each
    // box even when `fill` supplies the texts.
    Criterion c{.name = std::move(name), .kind = Texts, .caption = std::move(groupTitle), .texts = std::move(start),
                .maxLength = maxLength};
    c.startTexts = std::move(fill);
    return c;
}

// Tells "nothing chosen" from a key of 0: a missing or null value gives none, while 0 comes back
// as a real key.
std::optional<int> Criteria::key(const QString& name) const
{
    const QVariant v = value(name);
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

Criterion Criterion::checks(QString name, QString groupTitle, QStringList labels, bool checked, int perColumn)
{
    // Ticks have no typed length, so `maxLength` carries the most ticks a column may hold.
    return {.name = std::move(name), .kind = Checks, .caption = std::move(groupTitle), .checked = checked,
            .labels = std::move(labels), .maxLength = perColumn};
}

Criterion& Criterion::withButtons(QString selectAll, QString invert)
{
    // Position matters: the first text is the caption of the button that ticks all, the second
    // that of the one that inverts.
    texts = {std::move(selectAll), std::move(invert)};
    return *this;
}

// Gives exactly `count` entries whatever was stored: with count 3 and a stored list of one true,
// the result is true, false, false. Entries past `count` are dropped.
QList<bool> ticksOf(const Criteria& chosen, const QString& name, int count)
{
    const QVariantList v = chosen.value(name).toList();
    QList<bool> out;
    for (int i = 0; i < count; ++i)
        out << (i < v.size() && v[i].toBool());
    return out;
}

// A Decimal passes through untouched, null or blank text gives none, and other text must parse or
// the call throws.
std::optional<Decimal> typedNumber(const QVariant& typed)
{
    if (typed.typeId() == qMetaTypeId<Decimal>())
        return typed.value<Decimal>();
    const QString t = typed.isNull() ? QString() : typed.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The user's notation is tried before the machine's, so a text both could read takes the
    // user's meaning; swapping the two could change the value of such a text.
    if (auto d = Decimal::parseDisplay(t))
        return d;
    if (auto d = Decimal::parse(t))
        return d;
    throw std::runtime_error(QStringLiteral("'%1' geçerli bir sayı değil").arg(t).toStdString());
}

// A ticked range with one day missing counts as not chosen, the same test the Days filter makes
// before it narrows.
bool daysChosen(const Criteria& chosen, const QString& name)
{
    return chosen.isOn(name) && chosen.from(name).toDate().isValid() && chosen.to(name).toDate().isValid();
}

// Columns are read by position, code first and name second, so the statement's select order
// matters and its column names do not. A null in either becomes an empty text.
QList<QPair<QString, QString>> codesAndNames(const QSqlDatabase& db, const QString& sql)
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

Criterion saleKind(QString groupTitle, int defaultIndex)
{
    return Criterion::radio(QStringLiteral("tur"), std::move(groupTitle),
                            {QStringLiteral("Hepsi"), QStringLiteral("Alış"), QStringLiteral("Satış")}, defaultIndex);
}

// The values line up with the options of saleKind(): index 0 is null and adds no condition, 1
// binds 1 for purchases, 2 binds 2 for sales. Reordering one list without the other would filter
// on the wrong kind.
Filter saleKindFilter(QString column, QString param)
{
    return Filter::choice(QStringLiteral("tur"), std::move(column), {QVariant(), 1, 2}, std::move(param));
}

Criterion returnsChoice()
{
    return Criterion::radio(QStringLiteral("iade"), QString(),
                            {QStringLiteral("Hepsi"), QStringLiteral("İade Olmayanlar"), QStringLiteral("İade Olanlar")});
}

Filter returnsFilter(QString column, QString param)
{
    // The index is not the flag: option 1 binds 0 and option 2 binds 1. The 0 is a value and not
    // null, so it does narrow, unlike the null of option 0.
    return Filter::choice(QStringLiteral("iade"), std::move(column), {QVariant(), 0, 1}, std::move(param));
}

} // namespace darvo::report

namespace darvo::report {

namespace {

Filter filter(QString name, QString column, Filter::Mode mode, QString param)
{
    Filter f;
    f.name = std::move(name);
    f.column = std::move(column);
    f.mode = mode;
    f.param = std::move(param);
    return f;
}

// A given `param` is used as it stands. Otherwise the name is put in capitals and each character
// outside A-Z and 0-9 becomes an underscore: "stok.tur" gives STOK_TUR. Different names can thus
// end in the same stem, as "a.b" and "a-b" do, and then need a `param` of their own.
QString stem(const Filter& f)
{
    if (!f.param.isEmpty())
        return f.param;
    // Parameter names are capitals, digits and underscores (SqlKosulu::konumlu).
    QString s;
    for (const QChar ch : f.name.toUpper())
        s += (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ? ch : u'_';
    return s;
}

// A typed value: its text without the blanks around it, empty for none.
QString typed(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A text compared as text (cast wide, see SqlKosulu::metinKosulu); any other
// value as it is.
void compare(SqlKosulu& k, const QString& column, const QString& param, const QVariant& v)
{
    // The branch follows the type the value is stored with, not its look: the text "1" is compared
    // as text, the int 1 as a number.
    if (v.typeId() == QMetaType::QString)
        k.metinKosulu(column + QStringLiteral(" = "), param, v.toString().trimmed());
    else {
        k.ekle(QStringLiteral("%1 = :%2").arg(column, param));
        k.deger(param, v);
    }
}

} // namespace

Filter Filter::fixed(QString condition)
{
    // The condition travels in `column`, the field condition() appends untouched for this mode; it
    // has no name and binds nothing.
    return filter({}, std::move(condition), Fixed, {});
}

Filter Filter::codeRange(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), CodeRange, std::move(param));
}

Filter Filter::days(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Days, std::move(param));
}

Filter Filter::equals(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Equals, std::move(param));
}

Filter Filter::choice(QString name, QString column, QVariantList values, QString param)
{
    Filter f = filter(std::move(name), std::move(column), Choice, std::move(param));
    f.values = std::move(values);
    return f;
}

Filter Filter::oneOf(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), OneOf, std::move(param));
}

Filter Filter::textStart(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), TextStart, std::move(param));
}

Filter Filter::cases(QString name, QStringList conditions)
{
    Filter f = filter(std::move(name), {}, Cases, {});
    for (QString& c : conditions)
        f.values << std::move(c);
    return f;
}

Filter Filter::anyTicked(const QList<std::pair<QString, QString>>& ticks)
{
    Filter f = filter({}, {}, AnyTicked, {});
    // Each pair is wrapped as one QVariant holding a two-entry list, tick name first, which
    // condition() unpacks by position.
    for (const auto& [tick, condition] : ticks)
        f.values << QVariant(QStringList{tick, condition});
    return f;
}

Filter Filter::ticked(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Ticked, std::move(param));
}

Filter Filter::amounts(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Amounts, std::move(param));
}

Filter Filter::key(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Key, std::move(param));
}

Filter Filter::numbers(QString name, QString column, QString param)
{
    return filter(std::move(name), std::move(column), Numbers, std::move(param));
}

Filter& Filter::tickedBy(QString criterion)
{
    tick = std::move(criterion);
    return *this;
}

// Takes precedence over tickedBy(): with `always` set, no tick is read, but both days must still
// be valid.
Filter& Filter::unticked()
{
    always = true;
    return *this;
}

// Filters are applied in list order, on top of what `into` holds. A missing value leaves most
// filters out, but Choice and Cases read it as index 0, so their entry 0 should be the one that
// does not narrow unless a default is wanted.
SqlKosulu condition(const QList<Filter>& filters, const Criteria& chosen, SqlKosulu into)
{
    SqlKosulu k = std::move(into);
    for (const Filter& f : filters) {
        const QString p = stem(f);
        switch (f.mode) {
        case Filter::Fixed:
            k.ekle(f.column);
            break;
        case Filter::CodeRange: {
            // Each end stands alone. For "cari" with only a start of A100, the condition on CARI1
            // is added and CARI2 never appears.
            const QString from = typed(chosen.from(f.name));
            const QString to = typed(chosen.to(f.name));
            if (!from.isEmpty())
                k.metinKosulu(f.column + QStringLiteral(" >= "), p + QStringLiteral("1"), from);
            if (!to.isEmpty())
                k.metinKosulu(f.column + QStringLiteral(" <= "), p + QStringLiteral("2"), to);
            break;
        }
        case Filter::Amounts: {
            // 0 or nothing leaves an end open.
            const auto bound = [&](const QVariant& v, const QString& op, const QString& suffix) {
                // A Decimal is taken as it is and anything else must be in machine notation; text
                // that does not parse leaves the end open here, whereas Numbers throws.
                const std::optional<Decimal> d = v.typeId() == qMetaTypeId<Decimal>()
                                                     ? std::optional<Decimal>(v.value<Decimal>())
                                                     : Decimal::parse(v.toString().trimmed());
                if (!d || d->sign() <= 0)
                    return;
                k.ekle(f.column + op + QStringLiteral(":") + p + suffix);
                k.deger(p + suffix, QVariant::fromValue(*d));
            };
            bound(chosen.from(f.name), QStringLiteral(" >= "), QStringLiteral("1"));
            bound(chosen.to(f.name), QStringLiteral(" <= "), QStringLiteral("2"));
            break;
        }
        case Filter::Key:
            // A key of 0 still narrows; only a missing or null one leaves every row.
            if (const std::optional<int> key = chosen.key(f.name)) {
                k.ekle(QStringLiteral("%1 = :%2").arg(f.column, p));
                k.deger(p, *key);
            }
            break;
        case Filter::Numbers: {
            // Both ends are parsed before either is added, and a bound of 0 or below counts,
            // unlike in Amounts.
            const std::optional<Decimal> from = typedNumber(chosen.from(f.name));
            const std::optional<Decimal> to = typedNumber(chosen.to(f.name));
            if (from) {
                k.ekle(f.column + QStringLiteral(" >= :") + p + QStringLiteral("1"));
                k.deger(p + QStringLiteral("1"), QVariant::fromValue(*from));
            }
            if (to) {
                k.ekle(f.column + QStringLiteral(" <= :") + p + QStringLiteral("2"));
                k.deger(p + QStringLiteral("2"), QVariant::fromValue(*to));
            }
            break;
        }
        case Filter::Days: {
            const QDate from = chosen.from(f.name).toDate();
            const QDate to = chosen.to(f.name).toDate();
            // The switch is sought in order: `always`, then the tick named in `tick`, then the one
            // bearing the filter's own name.
            const bool on = f.always || chosen.isOn(f.tick.isEmpty() ? f.name : f.tick);
            if (on && from.isValid() && to.isValid())
                k.gunler(f.column, from, to, p);
            break;
        }
        case Filter::Equals: {
            const QVariant v = chosen.value(f.name);
            if (!typed(v).isEmpty())
                compare(k, f.column, p, v);
            break;
        }
        case Filter::Choice: {
            const int i = chosen.choice(f.name);
            // The range check comes first because at() needs a valid index; a null entry means the
            // option does not narrow.
            if (i >= 0 && i < f.values.size() && !f.values.at(i).isNull())
                compare(k, f.column, p, f.values.at(i));
            break;
        }
        case Filter::Ticked:
        case Filter::OneOf: {
            QVariantList list = chosen.value(f.name).toList();
            // Turns the ticks into the positions of those that are on: false, true, true becomes
            // 1, 2. The column must therefore hold numbers counted from 0 in the order of the
            // labels.
            if (f.mode == Filter::Ticked) {
                QVariantList indices;
                for (qsizetype i = 0; i < list.size(); ++i)
                    if (list.at(i).toBool())
                        indices << int(i);
                list = indices;
            }
            // Leaves the switch case before any text is built, since an IN with empty brackets is
            // not valid SQL.
            if (list.isEmpty())
                break;
            QStringList names;
            for (qsizetype i = 0; i < list.size(); ++i) {
                // One parameter for each entry, numbered by its place in the list: stem TUR with
                // the values 1 and 2 gives "IN (:TUR_0, :TUR_1)", where TUR_0 holds 1.
                names << QStringLiteral(":%1_%2").arg(p).arg(i);
                k.deger(QStringLiteral("%1_%2").arg(p).arg(i), list.at(i));
            }
            k.ekle(QStringLiteral("%1 IN (%2)").arg(f.column, names.join(QStringLiteral(", "))));
            break;
        }
        case Filter::Cases: {
            const int i = chosen.choice(f.name);
            // The chosen entry is appended as statement text, so it must come from the report's
            // own definition and never from typed input.
            if (i >= 0 && i < f.values.size() && !f.values.at(i).toString().isEmpty())
                k.ekle(f.values.at(i).toString());
            break;
        }
        case Filter::AnyTicked: {
            QStringList ticked;
            for (const QVariant& v : f.values) {
                const QStringList tick = v.toStringList();
                if (chosen.isOn(tick.value(0)))
                    ticked << tick.value(1);
            }
            // The ticked conditions go in as a single OR-ed term, because separate calls to ekle()
            // would join them with AND and demand all of them at once.
            if (!ticked.isEmpty())
                k.ekle(SqlKosulu::yaDa(ticked));
            break;
        }
        case Filter::TextStart: {
            // STARTING WITH takes the text literally, so a typed % or _ is an ordinary character,
            // which it would not be with LIKE.
            const QString text = typed(chosen.value(f.name));
            if (!text.isEmpty())
                k.metinKosulu(f.column + QStringLiteral(" STARTING WITH "), p, text);
            break;
        }
        }
    }
    return k;
}

} // namespace darvo::report
