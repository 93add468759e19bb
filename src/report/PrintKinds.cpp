/*
 * Keeps one process-wide list of print kinds and answers lookups over it by number, name or layout
 * dialog class. Lookups hand back copies, so a caller cannot alter the registry through them, and
 * default designs are built afresh from the kind's stored function on each request. A preview set
 * for the moment is kept apart from the kinds, keyed by number, and takes precedence over the
 * kind's own.
 */
#include "report/PrintKinds.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace darvo::report {

namespace {

struct Registry {
    QList<PrintKind> kinds;
    QHash<int, PreviewData> previews; // the data of the moment, by number
};

Registry& registry()
{
    static Registry r;
    return r;
}

template <class Pred>
std::optional<PrintKind> firstKind(Pred pred)
{
    // The earliest registered match wins. That matters for layout classes, which add does not keep
    // unique.
    for (const PrintKind& k : registry().kinds)
        if (pred(k))
            return k;
    return std::nullopt;
}

} // namespace

QString PrintKind::defaultTemplateFile() const
{
    if (!defaultTemplate)
        return {};
    return templateFile.isEmpty() ? proposal.defaultFile : templateFile;
}

void PrintKinds::add(PrintKind kind)
{
    // One new kind can displace two old ones: adding number 3 named "A" drops both a 3 named "B"
    // and a 5 named "A". Number 0 is shared by kinds without a design, so it is not compared.
    registry().kinds.removeIf([&](const PrintKind& k) {
        return k.name == kind.name || (kind.number != 0 && k.number == kind.number);
    });
    registry().kinds.append(std::move(kind));
}

void PrintKinds::addTemplate(int number, const QString& name, const QString& file,
                             std::function<Template()> defaultTemplate)
{
    add({.number = number, .name = name, .defaultTemplate = std::move(defaultTemplate), .proposal = {file}});
}

void PrintKinds::remove(const QString& name)
{
    // The preview goes first, because its number can be looked up only while the kind is still
    // listed.
    if (const auto kind = named(name); kind && kind->number != 0)
        registry().previews.remove(kind->number);
    registry().kinds.removeIf([&](const PrintKind& k) { return k.name == name; });
}

std::optional<PrintKind> PrintKinds::find(int number)
{
    if (number == 0)
        return std::nullopt;
    return firstKind([number](const PrintKind& k) { return k.number == number; });
}

std::optional<PrintKind> PrintKinds::named(const QString& name)
{
    return firstKind([&name](const PrintKind& k) { return k.name == name; });
}

std::optional<PrintKind> PrintKinds::withLayout(const QString& dialogClass)
{
    // Kinds without a dialog have an empty class name, so an empty search would return the first
    // of them.
    if (dialogClass.isEmpty())
        return std::nullopt;
    return firstKind([&dialogClass](const PrintKind& k) { return k.layout.className == dialogClass; });
}

QList<PrintKind> PrintKinds::all()
{
    return registry().kinds;
}

bool PrintKinds::hasDefaultTemplate(int number)
{
    const auto kind = find(number);
    return kind && kind->defaultTemplate;
}

Template PrintKinds::defaultTemplate(int number)
{
    const auto kind = find(number);
    return kind && kind->defaultTemplate ? kind->defaultTemplate() : Template();
}

QString PrintKinds::defaultTemplateFile(int number)
{
    const auto kind = find(number);
    return kind ? kind->defaultTemplateFile() : QString();
}

QStringList PrintKinds::datasets(int number)
{
    return defaultTemplate(number).datasets;
}

MvrDuzeni PrintKinds::defaultTextLayout(int number)
{
    const auto kind = find(number);
    return kind && kind->defaultTextLayout ? kind->defaultTextLayout() : MvrDuzeni();
}

bool PrintKinds::ensureDefaultTemplate(int number, const QString& path)
{
    // An existing file is left alone, so a design the user has changed is not overwritten.
    if (QFileInfo::exists(path))
        return false;
    const auto kind = find(number);
    if (!kind)
        return false;
    const QString name = QFileInfo(path).fileName();
    const QString templateFile = kind->defaultTemplateFile();
    if (!templateFile.isEmpty() && name.compare(templateFile, Qt::CaseInsensitive) == 0) {
        kind->defaultTemplate().save(path);
        return true;
    }
    if (kind->defaultTextLayout && !kind->proposal.defaultFile.isEmpty()
        && name.compare(kind->proposal.defaultFile, Qt::CaseInsensitive) == 0) {
        // QSaveFile replaces the target only at commit, so a failed write leaves no half-written
        // layout.
        QSaveFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(mvrYaz(kind->defaultTextLayout())) >= 0 && f.commit();
    }
    return false;
}

void PrintKinds::setPreview(int number, PreviewData data)
{
    if (data)
        registry().previews.insert(number, std::move(data));
    else
        registry().previews.remove(number);
}

PreviewData PrintKinds::preview(int number)
{
    if (PreviewData data = registry().previews.value(number))
        return data;
    const auto kind = find(number);
    return kind ? kind->preview : PreviewData();
}

} // namespace darvo::report
