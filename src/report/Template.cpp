/*
 * Turns a print template, its bands and their placed items, into a JSON file and back, and turns a
 * template plus bound data sources into a Report the print engine can lay out. Item text is split
 * by parseText into literals and bracketed values, and the same split serves the check, the field
 * list and the build. buildReport runs checkTemplate first and throws TemplateError on any
 * problem, because Builder then uses the bound sources without testing them. The values are not
 * worked out during the build: elements, groups and links get functions that run later against a
 * Context and share one state object that lives with the report.
 */
#include "report/Template.h"

#include "db/Formats.h"
#include "report/QrCode.h"
#include "report/ValueFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <memory>

namespace darvo::report {

namespace {

// Written as the root "format" and demanded by fromJson, so changing it makes every template saved
// before unreadable.
const char* const FormatName = "darvo-sablon";

// One row pairs a band's kind and subDetail flag with its name in the file. Detail stands twice,
// and only the flag tells "detail" from "subDetail".
struct BandNameEntry {
    BandKind kind;
    bool sub;
    const char* name;
};
// Read in both directions, by bandName when saving and by fromJson when loading, so a name changed
// here no longer matches the files already written.
const BandNameEntry BandNames[] = {
    {BandKind::Title, false, "title"},
    {BandKind::PageHeader, false, "pageHeader"},
    {BandKind::ColumnHeader, false, "columnHeader"},
    {BandKind::GroupHeader, false, "groupHeader"},
    {BandKind::Detail, false, "detail"},
    {BandKind::SectionHeader, false, "subDetailHeader"},
    {BandKind::Detail, true, "subDetail"},
    {BandKind::SectionFooter, false, "subDetailFooter"},
    {BandKind::GroupFooter, false, "groupFooter"},
    {BandKind::Summary, false, "summary"},
    {BandKind::PageFooter, false, "pageFooter"},
};

// ------------------------------------------------------------- text parts

struct Segment {
    // Bad marks a bracket that could not be understood. It is kept as a segment so that
    // checkTemplate can report it with its own text instead of losing it.
    enum class Kind { Literal, Field, Sum, Count, Page, Pages, Date, Time, Line, Bad };
    Kind kind = Kind::Literal;
    QString text; // literal text, or the bracket's content
    QString dataset;
    QString field;
    // The pattern after the first colon, empty when the bracket has none.
    QString format;
};

// Splits an item's text into literals and bracketed values, in order. "No [[1] [KASA.TUTAR]" gives
// the literal "No [1] " and then a Field with dataset KASA and field TUTAR. A lone "]" is plain
// text, and an empty string gives an empty list. It never fails: a bracket it cannot read becomes
// Bad.
QList<Segment> parseText(const QString& s)
{
    QList<Segment> out;
    QString literal;
    // Ends the literal gathered so far. Empty ones are dropped, so a text that is just one bracket
    // gives exactly one segment, which Builder::band relies on to keep the value's type.
    auto flush = [&] {
        if (!literal.isEmpty())
            out.push_back({Segment::Kind::Literal, literal, {}, {}, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'[') {
            literal += s[i];
            continue;
        }
        // A doubled "[" is one printed "[". This must be tested before the search for "]", or the
        // pair would be taken as the start of a value.
        if (i + 1 < s.size() && s[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const qsizetype close = s.indexOf(u']', i + 1);
        // With no closing bracket the rest of the text, its "[" included, prints as it stands.
        if (close < 0) {
            literal += s.mid(i);
            break;
        }
        // The text before the bracket goes out first, which keeps the segments in reading order.
        flush();
        Segment seg;
        seg.text = s.mid(i + 1, close - i - 1).trimmed();
        // The loop's own step then moves past the "]".
        i = close;
        // Names never hold a colon: what follows the first one is the pattern.
        QString name = seg.text;
        const qsizetype colon = name.indexOf(u':');
        // A colon at the very start is not taken as a separator, since it would leave an empty
        // name. With SUM and COUNT the pattern belongs after the parenthesis, as in
        // [SUM(KASA.TUTAR):pattern].
        if (colon > 0) {
            seg.format = name.mid(colon + 1);
            name = name.left(colon).trimmed();
        }
        // QString's upper-casing does not follow the system locale, so "line" becomes "LINE" on a
        // Turkish machine too. Only the comparison uses it; dataset and field keep the spelling of
        // the template.
        const QString upper = name.toUpper();
        // Splits at the first dot and says whether both sides are there: "KASA.TUTAR" passes,
        // while ".TUTAR", "KASA." and "KASA" do not.
        auto qualified = [&seg](const QString& ref) {
            const qsizetype dot = ref.indexOf(u'.');
            if (dot <= 0)
                return false;
            seg.dataset = ref.left(dot).trimmed();
            seg.field = ref.mid(dot + 1).trimmed();
            return !seg.field.isEmpty();
        };
        if (upper == QLatin1String("PAGE")) {
            seg.kind = Segment::Kind::Page;
        } else if (upper == QLatin1String("PAGES")) {
            seg.kind = Segment::Kind::Pages;
        } else if (upper == QLatin1String("DATE")) {
            seg.kind = Segment::Kind::Date;
        } else if (upper == QLatin1String("TIME")) {
            seg.kind = Segment::Kind::Time;
        } else if (upper == QLatin1String("LINE")) {
            seg.kind = Segment::Kind::Line;
        } else if (upper.startsWith(QLatin1String("SUM(")) && upper.endsWith(u')')) {
            // Takes off the four characters of "SUM(" and the closing parenthesis: SUM(A.B) has 8
            // characters, so 3 are taken from position 4, "A.B".
            seg.kind = qualified(name.mid(4, name.size() - 5).trimmed()) ? Segment::Kind::Sum : Segment::Kind::Bad;
        } else if (upper.startsWith(QLatin1String("COUNT(")) && upper.endsWith(u')')) {
            seg.kind = Segment::Kind::Count;
            // COUNT() leaves the dataset empty, which aggregateFor takes as the main list.
            seg.dataset = name.mid(6, name.size() - 7).trimmed();
        } else {
            seg.kind = qualified(name) ? Segment::Kind::Field : Segment::Kind::Bad;
        }
        out.push_back(seg);
    }
    flush();
    return out;
}

// Finds a bound source whatever the case of its name, or returns nullptr. The pointer leads into
// the given bindings and holds only while they live unchanged. Builder dereferences it directly,
// which depends on checkTemplate having found each name.
const SourcePtr* bound(const Bindings& data, const QString& name)
{
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    return nullptr;
}

// ------------------------------------------------------------------ JSON

QString alignName(Align a)
{
    return a == Align::Right ? QStringLiteral("right") : a == Align::Center ? QStringLiteral("center")
                                                                            : QStringLiteral("left");
}

// The top byte is masked off, so 0xFF00FF80 is written as "#00ff80". The zero padding keeps six
// digits for dark colours.
QString colorText(quint32 rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// The reverse of colorText: "#00ff80" gives 0x00FF80. A text that is not hexadecimal gives 0,
// black.
quint32 colorValue(const QString& t)
{
    bool ok = false;
    const quint32 v = QString(t).remove(u'#').toUInt(&ok, 16);
    return ok ? v : 0;
}

// Style keys are left out when they hold the value itemFrom assumes for a missing key, so the two
// functions' defaults must change together. A plain text item gets no "type" at all.
QJsonObject itemJson(const TemplateItem& it)
{
    QJsonObject o;
    if (it.type == TemplateItem::Type::Line)
        o[QStringLiteral("type")] = QStringLiteral("line");
    else if (it.type == TemplateItem::Type::Box)
        o[QStringLiteral("type")] = QStringLiteral("box");
    else if (it.isCode())
        o[QStringLiteral("type")] = codeTypeName(it.type);
    // The place and size are written even when zero: itemFrom reads a missing "w" as 40, so a zero
    // width left out would come back as 40.
    o[QStringLiteral("x")] = it.x;
    o[QStringLiteral("y")] = it.y;
    o[QStringLiteral("w")] = it.w;
    o[QStringLiteral("h")] = it.h;
    if (it.type == TemplateItem::Type::Qr) {
        o[QStringLiteral("encoding")] = it.qrEncoding;
        o[QStringLiteral("quietZone")] = it.quietZone;
    }
    if (it.carriesText()) {
        o[QStringLiteral("text")] = it.text;
        if (!it.format.isEmpty())
            o[QStringLiteral("format")] = it.format;
        const TextStyle& s = it.style;
        o[QStringLiteral("size")] = s.size;
        if (s.bold)
            o[QStringLiteral("bold")] = true;
        if (s.italic)
            o[QStringLiteral("italic")] = true;
        if (s.underline)
            o[QStringLiteral("underline")] = true;
        if (s.align != Align::Left)
            o[QStringLiteral("align")] = alignName(s.align);
        if (s.frame)
            o[QStringLiteral("frame")] = true;
        if (s.wrap)
            o[QStringLiteral("wrap")] = true;
        if (!s.family.isEmpty())
            o[QStringLiteral("font")] = s.family;
        if (s.color != 0)
            o[QStringLiteral("color")] = colorText(s.color);
        // Zero means no fill. A black fill read from a file is 0xFF000000, not zero, so it is
        // written again.
        if (s.background != 0)
            o[QStringLiteral("fill")] = colorText(s.background);
    }
    return o;
}

// Reads one item leniently: a missing key, or one of the wrong JSON type, takes its default, and
// nothing is thrown. Even an empty object becomes a text item 40 wide and 5 high at size 9.
TemplateItem itemFrom(const QJsonObject& o)
{
    TemplateItem it;
    const QString type = o.value(QStringLiteral("type")).toString(QStringLiteral("text"));
    // "line" and "box" must match exactly, while the code names match in any case. Any other name
    // ends as Text through codeTypeFromName.
    it.type = type == QLatin1String("line") ? TemplateItem::Type::Line
        : type == QLatin1String("box")      ? TemplateItem::Type::Box
                                            : codeTypeFromName(type);
    if (it.type == TemplateItem::Type::Qr) {
        it.qrEncoding = int(qrEncodingAt(o.value(QStringLiteral("encoding")).toInt()));
        it.quietZone = o.value(QStringLiteral("quietZone")).toInt(QrMatrix::DefaultQuietZone);
        // A quiet zone out of range is replaced by the default, not moved to the nearest limit.
        if (it.quietZone < 0 || it.quietZone > QrMatrix::MaxQuietZone)
            it.quietZone = QrMatrix::DefaultQuietZone;
    }
    it.x = o.value(QStringLiteral("x")).toDouble();
    it.y = o.value(QStringLiteral("y")).toDouble();
    it.w = o.value(QStringLiteral("w")).toDouble(40);
    // A line without a height is flat; other items get 5.
    it.h = o.value(QStringLiteral("h")).toDouble(it.type == TemplateItem::Type::Line ? 0 : 5);
    it.text = o.value(QStringLiteral("text")).toString();
    it.format = o.value(QStringLiteral("format")).toString();
    TextStyle& s = it.style;
    s.size = o.value(QStringLiteral("size")).toDouble(9);
    s.bold = o.value(QStringLiteral("bold")).toBool();
    s.italic = o.value(QStringLiteral("italic")).toBool();
    s.underline = o.value(QStringLiteral("underline")).toBool();
    const QString align = o.value(QStringLiteral("align")).toString();
    s.align = align == QLatin1String("right") ? Align::Right
        : align == QLatin1String("center")    ? Align::Center
                                              : Align::Left;
    s.frame = o.value(QStringLiteral("frame")).toBool();
    s.wrap = o.value(QStringLiteral("wrap")).toBool();
    s.family = o.value(QStringLiteral("font")).toString();
    if (o.contains(QStringLiteral("color")))
        s.color = colorValue(o.value(QStringLiteral("color")).toString());
    // The full top byte sets a fill apart from the 0 of no fill, so "#000000" still counts as a
    // black background.
    if (o.contains(QStringLiteral("fill")))
        s.background = 0xFF000000u | colorValue(o.value(QStringLiteral("fill")).toString());
    return it;
}

} // namespace

// The name a code type has in the file. Types that are not codes give an empty text.
QString codeTypeName(TemplateItem::Type type)
{
    switch (type) {
    case TemplateItem::Type::Ean8:
        return QStringLiteral("EAN-8");
    case TemplateItem::Type::Ean13:
        return QStringLiteral("EAN-13");
    case TemplateItem::Type::Qr:
        return QStringLiteral("QR");
    default:
        return QString();
    }
}

// Goes through codeTypeName, so both directions share one spelling. A new code type needs its case
// there and a place in this list, or it would be saved under its name and read back as Text.
TemplateItem::Type codeTypeFromName(const QString& name)
{
    for (TemplateItem::Type t : {TemplateItem::Type::Ean8, TemplateItem::Type::Ean13, TemplateItem::Type::Qr})
        if (name.compare(codeTypeName(t), Qt::CaseInsensitive) == 0)
            return t;
    return TemplateItem::Type::Text;
}

// A pair of kind and flag that has no row in BandNames gives "detail".
QString bandName(BandKind kind, bool subDetail)
{
    for (const BandNameEntry& e : BandNames)
        if (e.kind == kind && e.sub == subDetail)
            return QString::fromLatin1(e.name);
    return QStringLiteral("detail");
}

// Lists DATASET.FIELD for plain fields and sums in reading order, repeats included: "[A.B] /
// [SUM(A.C)]" gives A.B and A.C. COUNT is passed over because it names no field.
QStringList fieldsOf(const QString& text)
{
    QStringList out;
    for (const Segment& s : parseText(text))
        if (s.kind == Segment::Kind::Field || s.kind == Segment::Kind::Sum)
            out << s.dataset + u'.' + s.field;
    return out;
}

// Bands and items keep their order in the arrays. The order of bands matters when the report is
// built: the first detail band becomes the main list and the ones of other datasets follow in
// turn.
QByteArray Template::toJson() const
{
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(FormatName);
    root[QStringLiteral("version")] = 1;
    root[QStringLiteral("title")] = title;
    QJsonObject p;
    p[QStringLiteral("width")] = page.width;
    p[QStringLiteral("height")] = page.height;
    p[QStringLiteral("left")] = page.left;
    p[QStringLiteral("top")] = page.top;
    p[QStringLiteral("right")] = page.right;
    p[QStringLiteral("bottom")] = page.bottom;
    root[QStringLiteral("page")] = p;
    root[QStringLiteral("datasets")] = QJsonArray::fromStringList(datasets);
    QJsonArray bs;
    for (const TemplateBand& b : bands) {
        QJsonObject o;
        o[QStringLiteral("band")] = bandName(b.kind, b.subDetail);
        o[QStringLiteral("height")] = b.height;
        if (!b.dataset.isEmpty())
            o[QStringLiteral("dataset")] = b.dataset;
        if (!b.group.isEmpty())
            o[QStringLiteral("group")] = b.group;
        if (!b.link.isEmpty())
            o[QStringLiteral("link")] = b.link;
        if (b.newPage)
            o[QStringLiteral("newPage")] = true;
        QJsonArray items;
        for (const TemplateItem& it : b.items)
            items.append(itemJson(it));
        o[QStringLiteral("items")] = items;
        bs.append(o);
    }
    root[QStringLiteral("bands")] = bs;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Throws TemplateError for text that is not a JSON object, for a wrong "format" and for an unknown
// band name. Smaller gaps are filled with defaults, and whether the template suits its data is
// left to checkTemplate.
Template Template::fromJson(const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw TemplateError(QStringLiteral("Şablon okunamadı: %1 (konum %2)").arg(err.errorString()).arg(err.offset));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(FormatName))
        throw TemplateError(QStringLiteral("Şablon okunamadı: bu dosya programın şablon biçiminde değil."));
    Template t;
    t.title = root.value(QStringLiteral("title")).toString();
    const QJsonObject p = root.value(QStringLiteral("page")).toObject();
    // The defaults also stand in for values that are not JSON numbers: a width written as the
    // string "200" reads as 210.
    t.page.width = p.value(QStringLiteral("width")).toDouble(210);
    t.page.height = p.value(QStringLiteral("height")).toDouble(297);
    t.page.left = p.value(QStringLiteral("left")).toDouble(10);
    t.page.top = p.value(QStringLiteral("top")).toDouble(10);
    t.page.right = p.value(QStringLiteral("right")).toDouble(10);
    t.page.bottom = p.value(QStringLiteral("bottom")).toDouble(10);
    for (const QJsonValue& v : root.value(QStringLiteral("datasets")).toArray())
        t.datasets << v.toString();
    for (const QJsonValue& v : root.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject o = v.toObject();
        TemplateBand b;
        const QString name = o.value(QStringLiteral("band")).toString();
        bool known = false;
        for (const BandNameEntry& e : BandNames) {
            if (name == QLatin1String(e.name)) {
                b.kind = e.kind;
                b.subDetail = e.sub;
                known = true;
            }
        }
        // An unknown band stops the load instead of being skipped, since a later save would lose
        // it from the file.
        if (!known)
            throw TemplateError(QStringLiteral("Şablon okunamadı: tanınmayan bant \"%1\".").arg(name));
        b.height = o.value(QStringLiteral("height")).toDouble(5);
        b.dataset = o.value(QStringLiteral("dataset")).toString();
        b.group = o.value(QStringLiteral("group")).toString();
        b.link = o.value(QStringLiteral("link")).toString();
        b.newPage = o.value(QStringLiteral("newPage")).toBool();
        for (const QJsonValue& iv : o.value(QStringLiteral("items")).toArray())
            b.items.push_back(itemFrom(iv.toObject()));
        t.bands.push_back(b);
    }
    return t;
}

// Adds the file's name to a parsing error, so the user can see which template failed. A file that
// does not open is reported with its full path.
Template Template::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Şablon dosyası açılamadı: %1").arg(path));
    try {
        return fromJson(f.readAll());
    } catch (const TemplateError& e) {
        throw TemplateError(QFileInfo(path).fileName() + QStringLiteral(": ") + e.message());
    }
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a failure leaves
// the earlier template as it was. The conditions run in order, and commit is reached only when
// opening and writing succeeded.
void Template::save(const QString& path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toJson()) < 0 || !f.commit())
        throw TemplateError(QStringLiteral("Şablon dosyası yazılamadı: %1").arg(path));
}

// ------------------------------------------------------------------ check

QStringList checkTemplate(const Template& t, const Bindings& data)
{
    // Problems are gathered instead of stopping at the first, so the user sees them together. An
    // empty list means the template can be built with this data.
    QStringList problems;
    // The same message is listed once: a missing field used by five items gives one line, because
    // that message does not say where it was used.
    auto add = [&problems](const QString& p) {
        if (!problems.contains(p))
            problems << p;
    };
    // With an empty field only the dataset is checked. When the dataset is not bound the field
    // test is skipped, as there is no source to ask.
    auto checkName = [&](const QString& dataset, const QString& field, const QString& where) {
        const SourcePtr* src = bound(data, dataset);
        if (!src) {
            add(QStringLiteral("\"%1\" veri kümesi bu döküme bağlı değil (%2).").arg(dataset, where));
            return;
        }
        if (!field.isEmpty() && !(*src)->hasField(field))
            add(QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok.").arg(dataset, field));
    };
    auto checkText = [&](const QString& text) {
        for (const Segment& s : parseText(text)) {
            switch (s.kind) {
            case Segment::Kind::Field:
            case Segment::Kind::Sum:
                checkName(s.dataset, s.field, u'[' + s.text + u']');
                break;
            case Segment::Kind::Count:
                if (!s.dataset.isEmpty())
                    checkName(s.dataset, QString(), u'[' + s.text + u']');
                break;
            case Segment::Kind::Bad:
                add(QStringLiteral("[%1] tanınmıyor: alanlar [VERİKÜMESİ.ALAN] biçiminde yazılır.").arg(s.text));
                break;
            default:
                break;
            }
        }
    };
    // One detail band a dataset: the first is the main list, one of another
    // dataset prints after it.
    QStringList details, subs;
    bool twice = false;
    QString main;
    for (const TemplateBand& b : t.bands) {
        // Builder::build picks the main list by the same rule; the two must stay alike, or links
        // would be checked against another dataset than the one they are built on.
        if (b.kind == BandKind::Detail && !b.subDetail && main.isEmpty())
            main = b.dataset;
        if (b.kind == BandKind::Detail && b.subDetail)
            subs << b.dataset;
    }
    for (const TemplateBand& b : t.bands) {
        if (b.kind == BandKind::Detail) {
            if (!b.subDetail) {
                // Tested before the band's own dataset is added, so a band never counts as its own
                // repeat. Names differing only in case are the same dataset.
                twice = twice || details.contains(b.dataset, Qt::CaseInsensitive);
                details << b.dataset;
            }
            if (b.dataset.isEmpty())
                add(QStringLiteral("%1 bandının veri kümesi seçilmemiş.").arg(bandName(b.kind, b.subDetail)));
            else
                checkName(b.dataset, QString(), bandName(b.kind, b.subDetail) + QStringLiteral(" bandı"));
        }
        if (b.subDetail) {
            // Exactly one "=" is accepted: an empty link splits into one part and "A=B=C" into
            // three, and both are refused.
            const QStringList parts = b.link.split(u'=');
            if (parts.size() != 2)
                add(QStringLiteral("subDetail bandının bağlantısı \"ALAN=ANAALAN\" biçiminde olmalı."));
            else {
                // An unbound dataset was already reported with its band above; the guard keeps it
                // from being reported again for the link.
                if (bound(data, b.dataset))
                    checkName(b.dataset, parts[0].trimmed(), QStringLiteral("subDetail bağlantısı"));
                if (main.isEmpty())
                    add(QStringLiteral("subDetail bandının bağlanacağı bir detail bandı yok."));
                else if (bound(data, main))
                    checkName(main, parts[1].trimmed(), QStringLiteral("subDetail bağlantısı"));
            }
        }
        // These bands frame a subDetail's lines, so without a subDetail of the same dataset they
        // would have nowhere to go.
        if ((b.kind == BandKind::SectionHeader || b.kind == BandKind::SectionFooter)
            && !subs.contains(b.dataset, Qt::CaseInsensitive))
            add(QStringLiteral("%1 bandının veri kümesi bir subDetail bandının veri kümesi olmalı.")
                    .arg(bandName(b.kind)));
        // The group key is text with brackets like an item's, so its fields go through the same
        // check.
        if (!b.group.isEmpty())
            checkText(b.group);
        for (const TemplateItem& it : b.items)
            if (it.carriesText())
                checkText(it.text);
    }
    if (twice)
        add(QStringLiteral("Şablonda aynı veri kümesinin birden fazla detail bandı var."));
    return problems;
}

// ------------------------------------------------------------------ build

namespace {

// What the elements' values read while pages are laid out; it lives as long
// as the report that holds them.
struct Shared {
    // A copy, because the value functions run after the Builder and perhaps the caller's bindings
    // are gone.
    Bindings data;
    // Keyed by dataset and field in upper case, "KASA.TUTAR", so the spelling in a bracket does
    // not matter. aggregateFor fills it and segmentValue reads it.
    QHash<QString, Decimal> totals; // sums over datasets that are not walked
};

// The value of one segment at the moment an element or a group key is evaluated. `aggregate` names
// the running total to read; when it is empty, SUM and COUNT answer for the whole dataset.
QVariant segmentValue(const Shared& sh, const Segment& s, const Context& c, const QString& aggregate)
{
    switch (s.kind) {
    case Segment::Kind::Literal:
        return s.text;
    case Segment::Kind::Field:
        return c.field(s.dataset + u'.' + s.field);
    case Segment::Kind::Sum:
        if (aggregate.isEmpty())
            return QVariant::fromValue(sh.totals.value(s.dataset.toUpper() + u'.' + s.field.toUpper()));
        return QVariant::fromValue(c.sum(aggregate));
    case Segment::Kind::Count:
        if (aggregate.isEmpty()) {
            const SourcePtr* src = bound(sh.data, s.dataset);
            return src ? (*src)->rowCount() : 0;
        }
        return c.count(aggregate);
    case Segment::Kind::Page:
        return c.page();
    case Segment::Kind::Pages:
        // A mark goes in here instead of a number.
        return Context::pageCountMark();
    case Segment::Kind::Date:
        return formatDate(c.printDate());
    case Segment::Kind::Time:
        // The clock is read at each evaluation, while the date comes from the context.
        return formatTime(QTime::currentTime());
    case Segment::Kind::Line:
        return c.recordNo();
    case Segment::Kind::Bad:
        break;
    }
    return QVariant();
}

// Holds only references to the template and the bindings, so it must not outlive the build. For
// that reason the functions it puts into the report capture the shared state and copies, never the
// Builder itself. One Builder serves one build, as the names and the counter gather in its
// members.
class Builder {
public:
    Builder(const Template& t, const Bindings& data) : m_t(t), m_data(data), m_sh(std::make_shared<Shared>())
    {
        m_sh->data = data;
    }

    Report build()
    {
        // The main list and the subDetail datasets must be known before any band is built: a title
        // with a SUM may stand before the detail band, and aggregateFor needs both to choose
        // between a running total and a fixed one.
        Report r;
        r.title = m_t.title;
        r.page = m_t.page;
        for (auto it = m_data.cbegin(); it != m_data.cend(); ++it)
            r.globals.insert(it.key(), it.value());
        // The first list is the main one; a list of another dataset after
        // it prints after it.
        for (const TemplateBand& b : m_t.bands)
            if (b.kind == BandKind::Detail && !b.subDetail && m_main.isEmpty())
                m_main = b.dataset;
        for (const TemplateBand& b : m_t.bands)
            if (b.kind == BandKind::Detail && b.subDetail)
                m_subs << b.dataset;
        r.main.name = m_main;
        // A template without a detail band keeps an empty main section, and its other bands are
        // still built.
        if (!m_main.isEmpty())
            r.main.source = *bound(m_data, m_main);

        // The reset passed to band() sets where the sums and counts of that band start again. When
        // a single-place band such as the title occurs twice, the later one replaces the earlier.
        for (const TemplateBand& tb : m_t.bands) {
            switch (tb.kind) {
            case BandKind::Title:
                r.titleBand = band(r, tb, Aggregate::Reset::Never);
                break;
            case BandKind::PageHeader:
                r.pageHeader = band(r, tb, Aggregate::Reset::Page);
                break;
            case BandKind::ColumnHeader:
                r.columnHeader = band(r, tb, Aggregate::Reset::Page);
                break;
            case BandKind::Summary:
                r.summary = band(r, tb, Aggregate::Reset::Never);
                break;
            case BandKind::PageFooter:
                r.pageFooter = band(r, tb, Aggregate::Reset::Page);
                break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter: {
                Group& g = groupFor(r, tb.group);
                // Aggregates made inside band() take this name as their group. It is cleared
                // afterwards so that later bands do not tie their sums to this group.
                m_group = g.name;
                if (tb.kind == BandKind::GroupHeader)
                    g.header = band(r, tb, Aggregate::Reset::Group);
                else
                    g.footer = band(r, tb, Aggregate::Reset::Group);
                m_group.clear();
                break;
            }
            case BandKind::Detail:
                if (!tb.subDetail && tb.dataset.compare(m_main, Qt::CaseInsensitive) != 0) {
                    // Each detail band of another dataset becomes a section of its own after the
                    // main one, in template order.
                    Section after;
                    after.name = tb.dataset;
                    after.source = *bound(m_data, tb.dataset);
                    after.detail = band(r, tb, Aggregate::Reset::Never);
                    r.following.push_back(after);
                } else if (!tb.subDetail) {
                    r.main.detail = band(r, tb, Aggregate::Reset::Never);
                } else {
                    Section child;
                    child.name = tb.dataset;
                    const QStringList link = tb.link.split(u'=');
                    // The left side of the link is the line's field and the right side the main
                    // list's: with main list FIS, "FISNO=NO" takes the lines whose FISNO equals
                    // FIS.NO.
                    child.rowsFor = linkedRows(*bound(m_data, tb.dataset), link.value(0).trimmed(),
                                               m_main + u'.' + link.value(1).trimmed());
                    child.detail = band(r, tb, Aggregate::Reset::Never);
                    r.main.children.push_back(child);
                }
                break;
            default:
                break;
            }
        }
        // A subDetail's header and footer frame its lines under each row;
        // their sums and counts are that row's.
        for (const TemplateBand& tb : m_t.bands) {
            // A second pass is needed because a header usually stands before its subDetail in the
            // template, and the child sections exist only once the first pass is over.
            if (tb.kind != BandKind::SectionHeader && tb.kind != BandKind::SectionFooter)
                continue;
            for (Section& child : r.main.children) {
                if (child.name.compare(tb.dataset, Qt::CaseInsensitive) != 0)
                    continue;
                (tb.kind == BandKind::SectionHeader ? child.header : child.footer) =
                    band(r, tb, Aggregate::Reset::Section);
                break;
            }
        }
        return r;
    }

private:
    // The lines of each master row: the rows of `lines` whose `field` equals
    // the master's, found through an index made on the first call, so that
    // a run of many masters reads the lines once rather than once a master.
    static std::function<SourcePtr(const Context&)> linkedRows(const SourcePtr& lines, const QString& field,
                                                               const QString& master)
    {
        struct Index {
            bool made = false;
            QHash<QString, QList<int>> rows;
        };
        // Shared, because a std::function can be copied and the copies should use one index. It
        // also lets the function, which is const when called, fill the index.
        auto index = std::make_shared<Index>();
        return [lines, field, master, index](const Context& c) -> SourcePtr {
            const int f = lines->fieldIndex(field);
            if (!index->made) {
                // Set even when the field is not found; the index then stays empty and each master
                // gets no lines. Rows added to the source after this point are not seen.
                index->made = true;
                if (f >= 0)
                    for (int i = 0; i < lines->rowCount(); ++i)
                        index->rows[linkKey(lines->value(i, f))] << i;
            }
            auto out = std::make_shared<TableSource>(lines->fieldNames());
            const QVariant key = c.field(master);
            // A null key matches nothing, as in an SQL join. Lines with a null key sit under the
            // empty text, which no other key equals because those begin with a letter.
            if (key.isNull())
                return out;
            // The row numbers were added in ascending order, so the lines keep the order of their
            // source. With no match the result is an empty table, not a null pointer.
            for (int i : index->rows.value(linkKey(key))) {
                QVariantList row;
                row.reserve(lines->fieldNames().size());
                for (int k = 0; k < lines->fieldNames().size(); ++k)
                    row << lines->value(i, k);
                out->addRow(row);
            }
            return out;
        };
    }

    // A key as the link compares it: numbers by value (7, 7.0 and "7.00" of
    // a NUMERIC column are one key), texts without the blanks a fixed-width
    // column pads them with.
    static QString linkKey(const QVariant& v)
    {
        if (v.isNull())
            return QString();
        // The leading letter keeps the kinds apart: the text "7" becomes T7 and the number 7
        // becomes N7, so they do not match. Texts lose only their trailing blanks, "A  " giving
        // TA, and case still counts.
        const int type = v.typeId();
        if (type == QMetaType::QString || type == QMetaType::QByteArray) {
            const QString t = v.toString();
            qsizetype n = t.size();
            while (n > 0 && t[n - 1] == u' ')
                --n;
            return u'T' + t.left(n);
        }
        if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime)
            return u'V' + v.toString();
        bool ok = false;
        const Decimal d = Decimal::fromVariant(v, &ok);
        if (!ok)
            return u'V' + v.toString();
        // The value's own digits without the zeros its scale adds.
        const QString n = plainNumber(d);
        // A negative zero gets the key of zero, so the two match.
        return u'N' + (n == QLatin1String("-0") ? QStringLiteral("0") : n);
    }

    // Header and footer bands with the same key text share one group, which is made by whichever
    // comes first. The comparison is exact, so both bands must spell the key alike. The key's
    // value is the text with its brackets filled in, evaluated row by row.
    Group& groupFor(Report& r, const QString& keyText)
    {
        for (Group& g : r.main.groups)
            if (g.name == keyText)
                return g;
        const QList<Segment> parts = parseText(keyText);
        return r.main.groupBy(keyText, [sh = m_sh, parts](const Context& c) {
            QString out;
            for (const Segment& seg : parts)
                out += formatValue(segmentValue(*sh, seg, c, QString()), seg.format);
            return QVariant(out);
        });
    }

    // The aggregate a SUM or COUNT of a band feeds from, or "" when its
    // dataset is not walked (then it is the total of all the rows).
    QString aggregateFor(Report& r, const Segment& s, Aggregate::Reset reset)
    {
        // Only the main list and the subDetail datasets count as walked. For a list printed after
        // the main one, a SUM is therefore the total of all its rows wherever it stands.
        const QString ds = s.kind == Segment::Kind::Count && s.dataset.isEmpty() ? m_main : s.dataset;
        const bool walked = ds.compare(m_main, Qt::CaseInsensitive) == 0 || m_subs.contains(ds, Qt::CaseInsensitive);
        if (!walked) {
            if (s.kind == Segment::Kind::Sum) {
                const SourcePtr src = *bound(m_data, ds);
                Decimal total;
                for (int i = 0; i < src->rowCount(); ++i)
                    total += toDecimal(src->value(i, s.field));
                // Worked out once, during the build. The empty name returned below sends
                // segmentValue to this total.
                m_sh->totals.insert(ds.toUpper() + u'.' + s.field.toUpper(), total);
            }
            return QString();
        }
        // Each SUM or COUNT gets an aggregate of its own, t1, t2 and so on, even when the same
        // bracket occurs twice, because each band has its own reset and group.
        const QString name = QStringLiteral("t%1").arg(++m_counter);
        Aggregate a;
        a.name = name;
        a.section = ds.compare(m_main, Qt::CaseInsensitive) == 0 ? m_main : ds;
        a.reset = reset;
        a.group = m_group;
        // A COUNT leaves the value function unset, as it needs no field.
        if (s.kind == Segment::Kind::Sum) {
            const QString qualified = ds + u'.' + s.field;
            a.value = [qualified](const Context& c) { return c.field(qualified); };
        }
        r.aggregates.push_back(a);
        return name;
    }

    // Turns a template band into a report band, adding the aggregates its texts need to the report
    // on the way. Lines and boxes are finished at once; other items get a fixed text or a value
    // function, then their style and code kind.
    Band band(Report& r, const TemplateBand& tb, Aggregate::Reset reset)
    {
        Band b(tb.subDetail ? BandKind::Detail : tb.kind);
        b.height = tb.height;
        b.newPageBefore = tb.newPage;
        for (const TemplateItem& it : tb.items) {
            if (it.type == TemplateItem::Type::Line) {
                // A line runs level from x to x + w; the item's height is not used.
                b.line(it.x, it.y, it.x + it.w);
                b.elements.back().style = it.style;
                continue;
            }
            if (it.type == TemplateItem::Type::Box) {
                b.box(it.x, it.y, it.w, it.h);
                continue;
            }
            const QList<Segment> parts = parseText(it.text);
            // Runs parallel to the parts, with an empty name for those that are not sums or
            // counts, so the functions below can look it up by the same index.
            QStringList aggregates;
            for (const Segment& s : parts)
                aggregates << ((s.kind == Segment::Kind::Sum || s.kind == Segment::Kind::Count)
                                   ? aggregateFor(r, s, reset)
                                   : QString());
            // The return type is spelled out because a lambda would otherwise return a copy, and
            // the style and kind set below would be lost.
            Element& e = [&]() -> Element& {
                // A text that is a single bracket passes on the value itself with a format, not
                // ready text. The item's own format wins over the bracket's pattern.
                if (parts.size() == 1 && parts[0].kind != Segment::Kind::Literal) {
                    const Segment s = parts[0];
                    const QString agg = aggregates[0];
                    const QString format = it.format.isEmpty() ? s.format : it.format;
                    return b.expr(it.x, it.y, it.w, it.h,
                                  [sh = m_sh, s, agg](const Context& c) { return segmentValue(*sh, s, c, agg); },
                                  format);
                }
                if (parts.size() <= 1)
                    return b.text(it.x, it.y, it.w, it.h, parts.isEmpty() ? QString() : parts[0].text);
                // With mixed text each bracket is formatted by its own pattern and joined to the
                // rest; the item's format is not used here.
                return b.expr(it.x, it.y, it.w, it.h, [sh = m_sh, parts, aggregates](const Context& c) {
                    QString out;
                    for (int i = 0; i < parts.size(); ++i)
                        out += formatValue(segmentValue(*sh, parts[i], c, aggregates[i]), parts[i].format);
                    return QVariant(out);
                });
            }();
            e.style = it.style;
            switch (it.type) {
            case TemplateItem::Type::Ean8:
                e.kind = Element::Kind::Ean8;
                break;
            case TemplateItem::Type::Ean13:
                e.kind = Element::Kind::Ean13;
                break;
            case TemplateItem::Type::Qr:
                e.kind = Element::Kind::Qr;
                e.qrEncoding = quint8(qrEncodingAt(it.qrEncoding));
                // Clamped again because a template put together in memory has not passed through
                // itemFrom's range check, and the value must fit the narrow field.
                e.quietZone = quint8(std::clamp(it.quietZone, 0, QrMatrix::MaxQuietZone));
                break;
            default:
                break;
            }
        }
        // Set once more so that the template's height stands, whatever adding the elements did to
        // it.
        b.height = tb.height;
        return b;
    }

    const Template& m_t;
    const Bindings& m_data;
    std::shared_ptr<Shared> m_sh;
    QString m_main, m_group;
    QStringList m_subs; // the subDetail bands' datasets
    int m_counter = 0;
};

} // namespace

Report buildReport(const Template& t, const Bindings& data)
{
    // The check must come first: Builder dereferences the result of bound() for the detail bands
    // and the totals without a test. The exception lists the problems one to a line.
    const QStringList problems = checkTemplate(t, data);
    if (!problems.isEmpty())
        throw TemplateError(QStringLiteral("Şablon bu verilerle yazdırılamaz:\n") + problems.join(u'\n'));
    return Builder(t, data).build();
}

} // namespace darvo::report
