/*
 * Reads the first worksheet of an .xlsx or .xls file into a Worksheet of typed cells with display
 * text. readFirstWorksheet picks the reader by the file's first bytes: readXlsx unpacks XML parts
 * through Package and PartStream, while readXls asks FreeXL for the cells one at a time. For .xlsx
 * the order matters: the workbook part leads to the sheet, and the shared strings and date styles
 * must be loaded before the cells that refer to them by index. Both readers store cells through
 * keepCell under the same limit and finish with trim. Failures found here are thrown as
 * WorkbookError with a message for the user.
 */
#include "report/WorkbookReader.h"

#include "db/Decimal.h"
#include "db/Formats.h"

#include "modules/Modules.h"
#include "modules/WorkbookModule.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace darvo::report {

namespace {

// The grid a spreadsheet program can have at most; a reference beyond it is
// a damaged file, not a reason to allocate.
constexpr int MaxRows = 1048576;
// Worksheet keys hold the column in their low 16 bits, as trim() unpacks them, so this must not
// grow beyond 65536.
constexpr int MaxColumns = 16384;

// One shared object, so that Worksheet::cell can return a reference for a place that has no cell.
const SheetCell& emptyCell()
{
    static const SheetCell c;
    return c;
}

QString dosyaAdi(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A number as the grid shows it: the 15 significant digits a spreadsheet
// keeps, as plain decimal text.
QString numberText(double d)
{
    // Infinity and NaN have no decimal text; the empty result makes numberCell mark the cell as an
    // error.
    if (!std::isfinite(d))
        return {};
    // A sum such as 0.1 + 0.2 is stored as 0.30000000000000004; writing it with 15 digits and
    // reading that back gives 0.3.
    const double kept = QString::number(d, 'g', 15).toDouble();
    try {
        return Decimal::fromDouble(kept).toString();
    } catch (const std::exception&) {
        // A number that Decimal refuses is still shown, in a form that may carry an exponent.
        return QString::number(kept, 'g', 15);
    }
}

SheetCell textCell(const QString& text)
{
    SheetCell c;
    if (text.isEmpty())
        return c;
    c.kind = SheetCell::Kind::Text;
    c.text = text;
    return c;
}

SheetCell numberCell(double d)
{
    SheetCell c;
    c.kind = SheetCell::Kind::Number;
    c.text = numberText(d);
    if (c.text.isEmpty())
        c.kind = SheetCell::Kind::Error;
    return c;
}

// The full moment stays in `date` whatever the text shows. One that could not be read becomes an
// error cell with "#DATE!", so the user sees that something stood there.
SheetCell dateCell(const QDateTime& when, bool timeOnly)
{
    SheetCell c;
    if (!when.isValid()) {
        c.kind = SheetCell::Kind::Error;
        c.text = QStringLiteral("#DATE!");
        return c;
    }
    c.kind = SheetCell::Kind::Date;
    c.date = when;
    if (timeOnly)
        c.text = formatTime(when.time(), true);
    else if (when.time() == QTime(0, 0))
        c.text = formatDate(when.date());
    else
        c.text = formatDateTime(when);
    return c;
}

// "B12" as (11, 1); nothing for anything else.
std::optional<std::pair<int, int>> parseReference(QStringView ref)
{
    int i = 0;
    qint64 column = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters count in base 26 with A as 1: "AA" is 1 * 26 + 1 = 27, which is column index 26.
        // The limit is tested after each letter, so a long run of letters cannot overflow the
        // number.
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > MaxColumns)
            return std::nullopt;
        ++i;
    }
    // Letters and a row number are both needed: "B" and "12" are refused.
    if (i == 0 || i == ref.size())
        return std::nullopt;
    bool ok = false;
    const qint64 row = ref.mid(i).toLongLong(&ok);
    if (!ok || row < 1 || row > MaxRows)
        return std::nullopt;
    return std::make_pair(int(row - 1), int(column - 1));
}

// ---------------------------------------------------------------- limits

// A size in whole megabytes, rounded up.
QString megabytes(quint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// Puts a cell into the sheet unless it would be one more than the limit.
void keepCell(Worksheet& sheet, int row, int column, SheetCell cell, const WorkbookLimits& limits)
{
    // Replacing a filled cell does not raise the count, so it stays allowed when the sheet is
    // full.
    if (sheet.cell(row, column).isEmpty() && sheet.cellCount() >= limits.maxCells)
        throw WorkbookError(cellCountMessage(limits));
    sheet.setCell(row, column, std::move(cell));
}

// minizip and FreeXL come with the workbook module, loaded on first use.
const modules::WorkbookTable& library()
{
    QString missing;
    const auto* t = modules::load<modules::WorkbookTable>(QStringLiteral("Excel dosyası okuma"), &missing);
    // Callers use the returned reference without a test, because a module that cannot be loaded
    // ends in an exception here.
    if (!t)
        throw WorkbookError(missing);
    return *t;
}

// ---------------------------------------------------------------- xlsx parts

// One part of the package as a stream of unpacked bytes, counted against
// the size the package declares for it and against what the whole package
// may still unpack.
class PartStream : public QIODevice {
public:
    // The budget is a reference to the Package's own counter, so what one part uses up is gone for
    // the parts read after it.
    PartStream(unzFile zip, quint64 declared, quint64& budget) : m_zip(zip), m_declared(declared), m_budget(budget)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool overLimit() const { return m_overLimit; }
    bool damaged() const { return m_damaged; }
    quint64 unpacked() const { return m_read; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Once a limit or damage has been met the stream stays failed. Package::read looks at the
        // two flags afterwards to choose the message.
        if (m_overLimit || m_damaged)
            return -1;
        // One call unpacks at most 1 MiB (1 << 20), which keeps the size within the unsigned
        // argument and the int result.
        const int n = library().unzReadCurrentFile(m_zip, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            m_damaged = true;
            return -1;
        }
        // Tested before the subtraction, because the unsigned budget would otherwise wrap round to
        // a huge value.
        if (quint64(n) > m_budget) {
            m_overLimit = true;
            return -1;
        }
        m_budget -= quint64(n);
        m_read += quint64(n);
        if (m_read > m_declared) { // more than the package said
            m_damaged = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_zip;
    quint64 m_declared;
    quint64& m_budget;
    // Counts what QIODevice has fetched, which can be ahead of what the XML reader has consumed
    // from its buffer.
    quint64 m_read = 0;
    bool m_overLimit = false;
    bool m_damaged = false;
};

// The parts of an ".xlsx" package, through the system's minizip: the same
// library the report engine's xlsx export uses, in the same module. (A
// wrapper that carries its own copy of minizip under the same symbol names
// would take that export's calls over in this process.)
class Package {
public:
    Package(const QString& path, const WorkbookLimits& limits)
        : m_zip(library().unzOpen64(QFile::encodeName(path).constData())), m_limits(limits), m_budget(limits.maxUnpackedBytes)
    {
        if (!m_zip)
            throw WorkbookError(dosyaAdi(path) + QStringLiteral(" bir Excel dosyası olarak açılamadı."));
        // What the parts say they unpack to, added up before any is unpacked.
        quint64 declared = 0;
        int r = library().unzGoToFirstFile(m_zip);
        for (; r == UNZ_OK; r = library().unzGoToNextFile(m_zip)) {
            unz_file_info64 info{};
            if (library().unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                break;
            // `declared` stays within the limit, so the subtraction cannot wrap. With a limit of
            // 100 and 70 declared so far, a part of 40 is refused because 40 > 30. A constructor
            // that throws does not run the destructor, hence the explicit unzClose here and below.
            if (info.uncompressed_size > limits.maxUnpackedBytes - declared) {
                library().unzClose(m_zip);
                throw WorkbookError(unpackedSizeMessage(limits));
            }
            declared += info.uncompressed_size;
        }
        // The walk is complete when r says the list has ended. A failed step leaves an error code
        // in r, and the break above leaves UNZ_OK, so both arrive here as a file that cannot be
        // opened.
        if (r != UNZ_END_OF_LIST_OF_FILE) {
            library().unzClose(m_zip);
            throw WorkbookError(dosyaAdi(path) + QStringLiteral(" bir Excel dosyası olarak açılamadı."));
        }
    }
    ~Package() { library().unzClose(m_zip); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Runs `read` over the part's XML as it is unpacked; false when the
    // package has no such part.
    template <class F>
    bool read(const QString& name, F&& read)
    {
        // minizip keeps one current part per archive, so a callback must not call read() on the
        // same package: that would move away from the part being unpacked.
        if (library().unzLocateFile(m_zip, name.toUtf8().constData(), 2 /* any case */) != UNZ_OK)
            return false;
        unz_file_info64 info{};
        if (library().unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            library().unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw WorkbookError(QStringLiteral("Excel dosyasının ") + name + QStringLiteral(" bölümü okunamadı."));
        // Closes the part when an exception leaves the function. The normal path calls close()
        // itself because it needs the returned code, and `open` is cleared first so that the part
        // is not closed twice.
        struct Closer {
            unzFile zip;
            bool open = true;
            int close()
            {
                open = false;
                return library().unzCloseCurrentFile(zip); // UNZ_CRCERROR for a damaged part read to its end
            }
            ~Closer()
            {
                if (open)
                    library().unzCloseCurrentFile(zip);
            }
        } closer{m_zip};
        PartStream stream(m_zip, info.uncompressed_size, m_budget);
        QXmlStreamReader xml(&stream);
        read(xml);
        // A stream that stops early usually leaves an XML error behind as well, so its own flags
        // are tested first and the user is told the real cause.
        if (stream.overLimit())
            throw WorkbookError(unpackedSizeMessage(m_limits));
        const auto damaged = [&] {
            return WorkbookError(QStringLiteral("Excel dosyasının ") + name + QStringLiteral(" bölümü bozuk."));
        };
        if (stream.damaged())
            throw damaged();
        if (xml.hasError())
            throw WorkbookError(QStringLiteral("Excel dosyasının ") + name
                                + QStringLiteral(" bölümü bozuk (satır %1, sütun %2).")
                                      .arg(xml.lineNumber())
                                      .arg(xml.columnNumber()));
        // The rest after the XML's end, so that the part's checksum is tested.
        char rest[4096];
        while (stream.read(rest, sizeof rest) > 0) {
        }
        if (stream.overLimit())
            throw WorkbookError(unpackedSizeMessage(m_limits));
        // A part that ends short of its declared size counts as damaged, just as one that overruns
        // it. When the stream is already damaged, close() is not reached and Closer's destructor
        // does the closing.
        if (stream.damaged() || closer.close() != UNZ_OK || stream.unpacked() != info.uncompressed_size)
            throw damaged();
        return true;
    }

private:
    unzFile m_zip;
    WorkbookLimits m_limits;
    quint64 m_budget; // what the parts may still unpack to
};

// Compares local names without the namespace prefix, so "id" finds the r:id of a sheet element. A
// missing attribute gives an empty string, the same as an empty one.
QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// The text of a string item (<si>, <is>): every <t> of it, phonetic runs
// left out. Reads up to the item's end.
QString richText(QXmlStreamReader& xml)
{
    QString text;
    // Starts at 1 for the item itself, whose start tag the caller has read. readElementText and
    // skipCurrentElement consume the end tag too, so those elements leave the depth alone. An si
    // with two r runs holding the texts AB and C takes it through 2, 1, 2, 1, 0 and gives "ABC".
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// Target of a relationship, as a part name inside the package.
QString partName(const QString& baseFolder, const QString& target)
{
    // A leading slash counts from the package root: "/xl/workbook.xml" is the part
    // "xl/workbook.xml". Other targets are relative to the base folder, so "worksheets/sheet1.xml"
    // under "xl" is "xl/worksheets/sheet1.xml", and cleanPath resolves ".." steps.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

// Maps relationship ids to their targets as written, so partName still has to be applied to a
// value. A missing part gives an empty map and no error, because the caller has a default to fall
// back on.
QHash<QString, QString> relationships(Package& p, const QString& relsPart)
{
    QHash<QString, QString> out;
    p.read(relsPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
                out.insert(attribute(xml, QLatin1String("Id")), attribute(xml, QLatin1String("Target")));
        }
    });
    return out;
}

struct WorkbookInfo {
    bool date1904 = false;
    QString folder;         // of the workbook part ("xl"): its strings and styles are there
    QString firstSheet;     // part name
};

// Follows the links from the package root to the main part and from there to the first sheet, with
// the customary part names where a link is missing. The first sheet element in the workbook part
// is taken whether or not it is marked hidden.
WorkbookInfo workbookInfo(Package& p)
{
    // The main part as the package's own relationships name it.
    QString workbook = QStringLiteral("xl/workbook.xml");
    {
        QString found;
        p.read(QStringLiteral("_rels/.rels"), [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                // The type is compared by its ending, so the namespace in front of it does not
                // matter. The first match is kept.
                if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                    attribute(xml, QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")) &&
                    found.isEmpty())
                    found = partName(QString(), attribute(xml, QLatin1String("Target")));
            }
        });
        if (!found.isEmpty())
            workbook = found;
    }
    // For "xl/workbook.xml" the folder is "xl" and the relationships part is
    // "xl/_rels/workbook.xml.rels".
    const QString folder = workbook.contains(QLatin1Char('/')) ? workbook.section(QLatin1Char('/'), 0, -2) : QString();
    const QString rels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbook.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");

    WorkbookInfo info;
    info.folder = folder;
    QString firstId;
    const bool found = p.read(workbook, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attribute(xml, QLatin1String("date1904"));
                info.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstId.isEmpty()) {
                firstId = attribute(xml, QLatin1String("id"));
            }
        }
    });
    // The main part is required, while a package without relationships, shared strings or styles
    // is still read.
    if (!found)
        throw WorkbookError(QStringLiteral("Dosya bir Excel çalışma kitabı değil."));
    const QHash<QString, QString> rel = relationships(p, rels);
    if (!firstId.isEmpty() && rel.contains(firstId))
        info.firstSheet = partName(folder, rel.value(firstId));
    else
        info.firstSheet = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("worksheets/sheet1.xml");
    return info;
}

// The shared strings; no more of them than the cells a sheet may hold.
QStringList sharedStrings(Package& p, const QString& folder, const WorkbookLimits& limits)
{
    // A cell of type s stores a position in this list, so an empty item is kept too and the later
    // positions stay right. A package without the part gives an empty list.
    QStringList out;
    p.read((folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("sharedStrings.xml"), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("si"))
                continue;
            if (out.size() >= limits.maxCells)
                throw WorkbookError(cellCountMessage(limits));
            out << richText(xml);
        }
    });
    return out;
}

// For each cell style (cellXfs index) whether it shows a date.
std::vector<bool> dateStyles(Package& p, const QString& folder)
{
    // Custom format codes by id. They are looked up while the xf elements are being read, which
    // works because a styles part has its numFmt elements before cellXfs.
    QHash<int, QString> formats;
    std::vector<bool> out;
    p.read((folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("styles.xml"), [&](QXmlStreamReader& xml) {
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    formats.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                                   attribute(xml, QLatin1String("formatCode")));
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    // A styles part has xf elements in cellStyleXfs as well; taking those in would
                    // shift the positions that the cells' s attribute refers to.
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = attribute(xml, QLatin1String("numFmtId")).toInt();
                    out.push_back(isDateFormat(id, formats.value(id)));
                    xml.skipCurrentElement();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    });
    return out;
}

} // namespace

// ------------------------------------------------------------------ worksheet

const SheetCell& Worksheet::cell(int row, int column) const
{
    // Must come before key(): a column of 65536 or more would run into the row bits and find
    // another cell.
    if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns)
        return emptyCell();
    const auto it = m_cells.find(key(row, column));
    return it == m_cells.end() ? emptyCell() : it->second;
}

void Worksheet::setCell(int row, int column, SheetCell cell)
{
    if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns)
        return;
    // Storing an empty cell removes the one that was there. The row and column counts do not
    // shrink at that point; trim() works them out again.
    if (cell.isEmpty()) {
        m_cells.erase(key(row, column));
        return;
    }
    m_cells.insert_or_assign(key(row, column), std::move(cell));
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
}

void Worksheet::trim()
{
    m_rowCount = 0;
    m_columnCount = 0;
    for (const auto& [k, c] : m_cells) {
        // The row sits above the low 16 bits of the key and the column in them: row 11, column 1
        // is 11 * 65536 + 1 = 720897. A sheet without cells ends with both counts at 0.
        m_rowCount = std::max(m_rowCount, int(k >> 16) + 1);
        m_columnCount = std::max(m_columnCount, int(k & 0xFFFF) + 1);
    }
}

QString unpackedSizeMessage(const WorkbookLimits& limits)
{
    return QStringLiteral("Excel dosyası açıldığında çok büyük: en çok %1 MB okunabilir. Dosya okunmadı.")
        .arg(megabytes(limits.maxUnpackedBytes));
}

QString cellCountMessage(const WorkbookLimits& limits)
{
    return QStringLiteral("Excel dosyasında çok fazla dolu hücre var: en çok %1 hücre okunabilir. Dosya okunmadı.")
        .arg(QLocale(QLocale::Turkish).toString(limits.maxCells));
}

// ---------------------------------------------------------------- helpers

QDateTime serialToDateTime(double serial, bool date1904)
{
    // Tested before the day count is converted to qint64, since converting a double outside that
    // type's range is undefined. The invalid QDateTime returned here becomes an error cell in
    // dateCell.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0) // 31/12/9999
        return {};
    double days = std::floor(serial);
    // Milliseconds of the day, rounded so that 0.5 days is 12:00:00 exactly.
    qint64 ms = std::llround((serial - days) * 86400000.0);
    // Rounding can reach a full day, which is not a valid time of day, so the excess moves to the
    // date.
    if (ms >= 86400000) {
        days += 1;
        ms -= 86400000;
    }
    // Whole seconds: a spreadsheet's time of day is typed to the second.
    ms = (ms + 500) / 1000 * 1000;
    // The same carry after rounding to seconds: 0.999999 of a day is 86399914 ms, rounds to
    // 86400000 and becomes midnight of the next day.
    if (ms >= 86400000) {
        days += 1;
        ms = 0;
    }
    // Serial 1 is 1 January 1900, counted from 31 December 1899. The spreadsheet calendar has a 29
    // February 1900 that did not exist, so from 61 on the base lies one day earlier: 61 gives 1
    // March 1900, and 45292.5 gives 1 January 2024 at 12:00. Serial 60 itself comes out as 28
    // February. The 1904 system starts at 0 and needs no such correction.
    QDate base;
    if (date1904) {
        base = QDate(1904, 1, 1);
    } else if (days >= 61) {
        base = QDate(1899, 12, 30);
    } else if (days == 60) {
        days = 59; // the spreadsheet's 29 February 1900
        base = QDate(1899, 12, 31);
    } else {
        base = QDate(1899, 12, 31);
    }
    return QDateTime(base.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

bool isDateFormat(int numFmtId, const QString& formatCode)
{
    // Built-in formats are known by their number and need no code in the file; these are the ones
    // that show dates or times.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    // Custom formats start at 164, so a lower id outside the ranges above is a built-in format for
    // numbers or text.
    if (numFmtId < 164 || formatCode.isEmpty())
        return false;
    // A date letter counts just where it acts as a format character. In 0.00" adet" the d is
    // quoted and in [Red]0.00 it is in brackets, so both are number formats, while [h]:mm is a
    // date format through its m.
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < formatCode.size(); ++i) {
        const QChar ch = formatCode[i];
        if (quoted) {
            if (ch == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i; // the next character is shown as it is (or is padding)
        } else if (ch == QLatin1Char('[')) {
            ++bracket;
        } else if (ch == QLatin1Char(']')) {
            // A stray closing bracket must not take the depth below zero, or the letters after it
            // would be ignored.
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            switch (ch.toLower().unicode()) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- readers

Worksheet readXlsx(const QString& path, const WorkbookLimits& limits)
{
    Package p(path, limits);
    const WorkbookInfo info = workbookInfo(p);
    const QStringList strings = sharedStrings(p, info.folder, limits);
    const std::vector<bool> dates = dateStyles(p, info.folder);

    Worksheet sheet;
    const bool found = p.read(info.firstSheet, [&](QXmlStreamReader& xml) {
        // The last place filled, because the references on rows and cells are optional: one
        // without a reference follows the one before it. Starting at -1 makes the first of them 0.
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                bool ok = false;
                const int r = attribute(xml, QLatin1String("r")).toInt(&ok);
                row = ok && r >= 1 ? r - 1 : row + 1;
                column = -1;
                continue;
            }
            if (xml.name() != QLatin1String("c"))
                continue;
            // The cell's own reference wins over the row's number. A cell without a valid one goes
            // to the next column, and to row 0 when no row element came before it.
            if (const auto ref = parseReference(attribute(xml, QLatin1String("r")))) {
                row = ref->first;
                column = ref->second;
            } else {
                row = std::max(row, 0);
                ++column;
            }
            const QString type = attribute(xml, QLatin1String("t"));
            bool styleOk = false;
            const int style = attribute(xml, QLatin1String("s")).toInt(&styleOk);
            QString value;
            QString inlineText;
            bool hasInline = false;
            // Counts the cell element itself. Its children are consumed whole, end tags included,
            // so the one end tag seen here is the cell's own. A formula is skipped, and the result
            // stored beside it in v is what the cell shows.
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = richText(xml);
                        hasInline = true;
                    } else {
                        xml.skipCurrentElement(); // a formula, extensions
                    }
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            SheetCell cell;
            if (type == QLatin1String("s")) {
                bool ok = false;
                // The value is a position in the shared strings. One that is not a number or is
                // out of range leaves the cell empty.
                const int i = value.toInt(&ok);
                if (ok && i >= 0 && i < strings.size())
                    cell = textCell(strings[i]);
            } else if (type == QLatin1String("inlineStr")) {
                cell = textCell(hasInline ? inlineText : value);
            } else if (type == QLatin1String("str")) {
                cell = textCell(value);
            } else if (type == QLatin1String("b")) {
                if (!value.isEmpty()) {
                    cell.kind = SheetCell::Kind::Boolean;
                    cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                }
            } else if (type == QLatin1String("e")) {
                if (!value.isEmpty()) {
                    cell.kind = SheetCell::Kind::Error;
                    cell.text = value;
                }
            } else if (type == QLatin1String("d")) {
                // An ISO 8601 date written as such.
                QDateTime d = QDateTime::fromString(value.trimmed(), Qt::ISODate);
                // If this second attempt fails too, the value stays invalid and dateCell marks the
                // cell with "#DATE!".
                if (!d.isValid())
                    d = QDateTime(QDate::fromString(value.trimmed(), Qt::ISODate), QTime(0, 0));
                if (!value.trimmed().isEmpty())
                    cell = dateCell(d, false);
            } else if (!value.trimmed().isEmpty()) {
                bool ok = false;
                const double d = value.trimmed().toDouble(&ok);
                // Text where a number should be is kept as an error cell, so the user can see what
                // the file held.
                if (!ok) {
                    cell.kind = SheetCell::Kind::Error;
                    cell.text = value;
                } else if (styleOk && style >= 0 && size_t(style) < dates.size() && dates[size_t(style)]) {
                    // A serial below 1 has no day part, so 0.5 shows as a time of day, twelve
                    // o'clock. In the 1904 system 0 is a real date, 1 January 1904, so there the
                    // date is kept.
                    cell = dateCell(serialToDateTime(d, info.date1904), !info.date1904 && d < 1);
                } else {
                    cell = numberCell(d);
                }
            }
            if (!cell.isEmpty())
                keepCell(sheet, row, column, std::move(cell), limits);
        }
    });
    if (!found)
        throw WorkbookError(QStringLiteral("Excel dosyasında çalışma sayfası bulunamadı."));
    sheet.trim();
    return sheet;
}

// FreeXL hands out typed values with dates already written as text, so serial numbers and cell
// styles play no part here. The grid is visited cell by cell, and the empty ones are left out.
Worksheet readXls(const QString& path, const WorkbookLimits& limits)
{
    const modules::WorkbookTable& xl = library();
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (xl.freexl_open(name.constData(), &handle) != FREEXL_OK) {
        // A failed open can still leave a handle, and Closer does not exist yet to release it.
        if (handle)
            xl.freexl_close(handle);
        throw WorkbookError(dosyaAdi(path) + QStringLiteral(" bir Excel dosyası olarak açılamadı."));
    }
    // Releases the workbook on each way out from here, including the exception keepCell throws at
    // the limit.
    struct Closer {
        const modules::WorkbookTable& xl;
        const void* h;
        ~Closer() { xl.freexl_close(h); }
    } closer{xl, handle};

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (xl.freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        xl.freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("Excel dosyasında çalışma sayfası bulunamadı."));
    // The count comes from the file, so an impossible one is refused before the loop runs over it.
    // Columns have no such test, since setCell leaves out those past the grid.
    if (rows > unsigned(MaxRows))
        throw WorkbookError(QStringLiteral("Excel dosyası bozuk: satır sayısı okunamadı."));

    Worksheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (xl.freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                throw WorkbookError(QStringLiteral("Excel dosyası bozuk: hücre okunamadı."));
            SheetCell cell;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Kind::Number;
                // Integers are written directly, without the 15-digit rounding that doubles need.
                cell.text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = numberCell(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                // The text belongs to the open workbook; fromUtf8 makes the copy that the sheet
                // keeps after the handle is closed.
                cell = textCell(QString::fromUtf8(v.value.text_value));
                break;
            case FREEXL_CELL_DATE:
                // Text that is not a date gives an invalid QDateTime, which dateCell turns into
                // "#DATE!".
                cell = dateCell(QDateTime(QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate),
                                          QTime(0, 0)),
                                false);
                break;
            case FREEXL_CELL_DATETIME:
                cell = dateCell(QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                false);
                break;
            case FREEXL_CELL_TIME:
                // QDateTime needs a day to be valid, so the time is put on a fixed one; passing
                // true for timeOnly keeps that day out of the text.
                cell = dateCell(QDateTime(QDate(1899, 12, 30),
                                          QTime::fromString(QString::fromLatin1(v.value.text_value),
                                                            QStringLiteral("HH:mm:ss"))),
                                true);
                break;
            default:
                break;
            }
            if (!cell.isEmpty())
                keepCell(sheet, int(r), int(c), std::move(cell), limits);
        }
    }
    sheet.trim();
    return sheet;
}

Worksheet readFirstWorksheet(const QString& path, const WorkbookLimits& limits)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw WorkbookError(dosyaAdi(path) + QStringLiteral(" açılamadı: ") + f.errorString());
    // The type is judged by the first 8 bytes, not by the file's extension. A shorter file gives
    // fewer bytes, and an empty one matches neither signature and is refused below.
    const QByteArray head = f.read(8);
    f.close();
    // Other ZIP packages begin this way as well; one without a workbook or worksheet is refused in
    // readXlsx with its own message.
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path, limits);
    // The signature of the compound file container that .xls workbooks are stored in.
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(path, limits);
    throw WorkbookError(dosyaAdi(path) + QStringLiteral(" bir Excel dosyası değil (.xlsx veya .xls)."));
}

} // namespace darvo::report
