#include "report/Criteria.h"

namespace darvo::report {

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

ChoiceSource lookupChoices(LookupName name)
{
    return [name](const QSqlDatabase& db) { return lookup(db, name); };
}

ChoiceSource accountChoices(std::function<QList<QPair<QString, QString>>(const QSqlDatabase&)> accounts)
{
    return [accounts = std::move(accounts)](const QSqlDatabase& db) {
        Choices c;
        for (const auto& [code, name] : accounts(db))
            c.append({code, name});
        return c;
    };
}

Criterion Criterion::dateRange(QString name, QString caption, Frame frame, bool checked, StartDay from, StartDay to)
{
    return {.name = std::move(name), .kind = DateRange, .caption = std::move(caption), .frame = frame,
            .checked = checked, .from = from, .to = to};
}

Criterion Criterion::date(QString name, StartDay day)
{
    return {.name = std::move(name), .kind = Date, .from = day};
}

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
    Criterion c{.name = std::move(name), .kind = Texts, .caption = std::move(groupTitle), .texts = std::move(start),
                .maxLength = maxLength};
    c.startTexts = std::move(fill);
    return c;
}

std::optional<int> Criteria::key(const QString& name) const
{
    const QVariant v = value(name);
    return v.isValid() && !v.isNull() ? std::optional<int>(v.toInt()) : std::nullopt;
}

Criterion Criterion::checks(QString name, QString groupTitle, QStringList labels, bool checked, int perColumn)
{
    return {.name = std::move(name), .kind = Checks, .caption = std::move(groupTitle), .checked = checked,
            .labels = std::move(labels), .maxLength = perColumn};
}

Criterion& Criterion::withButtons(QString selectAll, QString invert)
{
    texts = {std::move(selectAll), std::move(invert)};
    return *this;
}

QList<bool> ticksOf(const Criteria& chosen, const QString& name, int count)
{
    const QVariantList v = chosen.value(name).toList();
    QList<bool> out;
    for (int i = 0; i < count; ++i)
        out << (i < v.size() && v[i].toBool());
    return out;
}

} // namespace darvo::report
