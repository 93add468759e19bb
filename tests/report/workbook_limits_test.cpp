// The workbook reader against files built to take the machine's memory: a
// package whose parts unpack to far more than the file's size (sizes told
// honestly, told falsely, or claimed over a body that is not even packed
// data) and a sheet of one far cell. Packages are written here entry by entry
// with minizip, so each entry's declared size is the test's to choose.

#include "report/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <zlib.h>

#include <optional>

using namespace darvo;
using namespace darvo::report;

namespace {

// Raw deflate (as a zip entry holds it) of `size` bytes of `fill`.
QByteArray deflated(quint64 size, char fill)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const QByteArray chunk(1 << 20, fill);
    QByteArray out;
    char buffer[1 << 16];
    quint64 left = size;
    int flush = Z_NO_FLUSH;
    do {
        const quint64 n = std::min<quint64>(left, quint64(chunk.size()));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        z.avail_in = uInt(n);
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

// One entry of a package: plain bytes packed as they are, or `packed` bytes
// stored as they are under the size and checksum it claims.
struct Entry {
    const char* name;
    QByteArray bytes;                 // plain bytes, or the packed body when `claimed` is set
    std::optional<quint64> claimed;   // the unpacked size the package declares
};

void writePackage(const QString& path, const std::vector<Entry>& entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        const bool raw = e.claimed.has_value();
        ASSERT_EQ(zipOpenNewFileInZip2_64(zf, e.name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, raw ? 1 : 0, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, e.bytes.constData(), unsigned(e.bytes.size())), ZIP_OK);
        if (raw)
            ASSERT_EQ(zipCloseFileInZipRaw64(zf, *e.claimed, 0x12345678), ZIP_OK);
        else
            ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// The parts that make a package a workbook, around the sheet given.
std::vector<Entry> workbookWith(std::vector<Entry> parts)
{
    std::vector<Entry> all{
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>", std::nullopt},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook><sheets><sheet name=\"A\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>",
         std::nullopt},
    };
    all.insert(all.end(), parts.begin(), parts.end());
    return all;
}

TEST(WorkbookLimitsTest, APackageThatUnpacksPastTheLimitIsRefusedNamingIt)
{
    constexpr quint64 MB = 1024 * 1024;
    const QByteArray sheetStart = "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                  "<is><t>";
    // 150 MB of blanks inside a cell's text packs to some 150 KB.
    const QByteArray bomb = deflated(150 * MB, ' ');
    ASSERT_LT(bomb.size(), 1 * qsizetype(MB));
    const QByteArray notPacked(4096, 'x'); // unpacking it would fail as damaged data

    const QString sizeMessage = unpackedSizeMessage(WorkbookLimits{});
    EXPECT_TRUE(sizeMessage.contains(QStringLiteral("100 MB"))) << sizeMessage.toStdString();
    struct Case {
        const char* name;
        std::vector<Entry> parts;
        QString message; // what the refusal says
    };
    const std::vector<Case> cases{
        // The sizes the package declares are added up before anything is
        // unpacked: a body that is not packed data at all gives the limit's
        // message, not a damaged part's.
        {"a part claiming 900 MB over a body that is not packed data",
         {{"xl/worksheets/sheet1.xml", notPacked, 900 * MB}},
         sizeMessage},
        {"three parts of 40 MB each",
         {{"xl/worksheets/sheet1.xml", notPacked, 40 * MB},
          {"xl/sharedStrings.xml", notPacked, 40 * MB},
          {"xl/styles.xml", notPacked, 40 * MB}},
         sizeMessage},
        {"150 MB told honestly", {{"xl/worksheets/sheet1.xml", bomb, 150 * MB}}, sizeMessage},
        // Told as 1 KB, the part is unpacked no further than 1 KB and found
        // damaged.
        {"150 MB told as 1 KB",
         {{"xl/worksheets/sheet1.xml", bomb, 1024}},
         QStringLiteral("Excel dosyasının xl/worksheets/sheet1.xml bölümü bozuk")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("bomba.xlsx"));
        QFile::remove(path);
        writePackage(path, workbookWith(c.parts));
        try {
            readFirstWorksheet(path);
            ADD_FAILURE() << "read";
        } catch (const WorkbookError& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }

    // The same reader takes a package within the limit, its sheet streamed.
    const QString path = dir.filePath(QStringLiteral("iyi.xlsx"));
    QByteArray sheet = sheetStart + QByteArray(5 * MB, ' ') + "Kalem</t></is></c></row></sheetData></worksheet>";
    writePackage(path, workbookWith({{"xl/worksheets/sheet1.xml", sheet, std::nullopt}}));
    const Worksheet s = readFirstWorksheet(path);
    EXPECT_EQ(s.text(0, 0).trimmed(), QStringLiteral("Kalem"));
    EXPECT_EQ(s.cellCount(), 1);
}

TEST(WorkbookLimitsTest, OneFarCellIsOneCellAndTheCellLimitIsNamed)
{
    // 200,000 numbered rows in column A, and one text at XFD200000.
    constexpr int Rows = 200000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uzak.xlsx"));
    {
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(path.toUtf8().constData(), &o);
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < Rows; ++r)
            worksheet_write_number(ws, lxw_row_t(r), 0, r + 1, nullptr);
        worksheet_write_string(ws, Rows - 1, 16383, "uzak", nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    const Worksheet s = readFirstWorksheet(path);
    EXPECT_EQ(s.rowCount(), Rows);
    EXPECT_EQ(s.columnCount(), 16384);
    // The cells present, not the 3,276,800,000 of the grid's extent.
    EXPECT_EQ(s.cellCount(), Rows + 1);
    EXPECT_EQ(s.text(Rows - 1, 16383), QStringLiteral("uzak"));
    EXPECT_EQ(s.text(Rows - 1, 0), QString::number(Rows));
    EXPECT_TRUE(s.cell(Rows - 1, 16382).isEmpty());
    EXPECT_TRUE(s.cell(Rows - 2, 16383).isEmpty());

    // One cell more than the limit refuses the file, naming the limit; the
    // limit itself is read.
    WorkbookLimits tight;
    tight.maxCells = Rows;
    try {
        readFirstWorksheet(path, tight);
        ADD_FAILURE() << "read past the limit";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.message(), cellCountMessage(tight));
        EXPECT_TRUE(e.message().contains(QStringLiteral("200.000"))) << e.message().toStdString();
    }
    WorkbookLimits exact;
    exact.maxCells = Rows + 1;
    EXPECT_EQ(readFirstWorksheet(path, exact).cellCount(), Rows + 1);
}

} // namespace
