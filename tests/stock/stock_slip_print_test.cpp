// The stock slips' text prints for dot-matrix printers, byte for byte, on
// slips written into a firm database with plain statements (the database
// posts their totals): column widths of 0, values cut to their widths, the
// page filled to the form length, Turkish letters in code page 857, and
// where the bytes go.

#include "StockFirm.h"

#include "core/AmountInWords.h"
#include "core/PrinterText.h"
#include "stock/StokFisDokum.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using stock::StokFisDokumBilgisi;
using stock::StokFisDokumSatiri;

// What the printer receives for these lines: each ESC SI CR, the text in
// code page 857, CR LF.
QByteArray printed(const QStringList& lines)
{
    QByteArray b;
    for (const QString& l : lines)
        b += "\x1B\x0F\x0D" + ToDosTurkish(l) + "\r\n";
    return b;
}

class StockSlipPrintTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addDepo(1, QStringLiteral("ŞUBE"));
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("ÇAY1"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, ISADRES1, ISADRES2) "
                            "VALUES (?, ?, 1, ?, ?)"),
             {QStringLiteral("C1"), QStringLiteral("Çağrı Şahin Gıda"), QStringLiteral("Gül Sokak 5"),
              QStringLiteral("Kadıköy")});
    }

    // Sets widths of the layout row, column by column (names from this
    // file only).
    void layout(const std::vector<std::pair<const char*, QVariant>>& values) const
    {
        for (const auto& [column, value] : values)
            exec(QStringLiteral("UPDATE STOK_FIS_PARAMETRE SET %1 = ?").arg(QLatin1String(column)), {value});
    }

    void entryExitLayout() const
    {
        layout({{"STOKKODU", 4},      {"STOKADI", 8},       {"MIKTAR", 3},      {"BIRIM", 4},       {"FIYAT", 7},
                {"ISK1", 4},          {"ISK2", 0},          {"MASRAF", 0},      {"ARATOPLAM", 8},   {"TOPLAMTUTAR", 8},
                {"DEPONO", 5},        {"PARABIRIMI", 0},    {"PARAKUR", 0},     {"TLTUTAR", 0},     {"NETFIYAT", 6},
                {"KDV_ORAN", 5},      {"MASRAFTUTAR", 0},   {"ACIKLAMA", 6},    {"FISNO", 4},       {"TARIH", 10},
                {"OZELKOD", 5},       {"FISNOTU", 8},       {"CARIKOD", 4},     {"CARIADI", 10},    {"ADRES1", 12},
                {"SOLBOSLUK", 8},     {"ODEME_TARIHI", 10}, {"ALTBILGIBOSLUK", 1}, {"ONCEKI_BAKIYE", 10},
                {"SON_BAKIYE", 10},   {"ISK1_TOPLAM", 0},   {"ISK2_TOPLAM", 0}, {"TOPLAMISKONTO", 8},
                {"ARATOPLAM2", 8},    {"MASRAFTOPLAM", 6},  {"ALTMASRAF", 6},   {"GENELTOPLAM", 9},
                {"SATIRSAYISI", 20},  {"USTBOSLUK", 1},     {"DETAYBOSLUK", 1}, {"DETAYETIKET", 1}});
    }

    qint64 stockSlip(int tip, const QString& seri, int no) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH, OZELKOD, ACIKLAMA, "
                                         "SAAT, ODEME_TARIHI) VALUES (?, ?, ?, 'C1', ?, ?, ?, '14:30', ?) "
                                         "RETURNING INDEXNO"),
                          {tip, seri, no, day(10), QStringLiteral("ÖZEL1"), QStringLiteral("İade değil"), day(20)});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    void stockLine(qint64 fis, const QString& stok, const char* miktar, const char* fiyat, const char* isk1, int depo,
                   const QVariant& aciklama = {}) const
    {
        exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, DEPONO, "
                            "ACIKLAMA) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
             {fis, stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), QString::fromLatin1(isk1), depo,
              aciklama});
    }

    qint64 wasteSlip(int tip) const
    {
        QSqlQuery h = run(QStringLiteral("INSERT INTO STOK_ZAI_SARF (TIP, FISSOL, FISSAG, TARIH, OZELKOD, ACIKLAMA) "
                                         "VALUES (?, 'SZ', 3, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, day(10), QStringLiteral("ŞĞÜ"), QStringLiteral("Kırılan şişeler")});
        if (!h.next())
            return -1;
        const qint64 fis = h.value(0).toLongLong();
        exec(QStringLiteral("INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                            "VALUES (?, 'S1', 0, 3, '1.5', 1)"),
             {fis});
        return fis;
    }

    static void expectBytes(const textprint::TextDocument& doc, const QByteArray& expected)
    {
        EXPECT_EQ(doc.bytes(), expected);
        if (doc.bytes() != expected) {
            const QList<QByteArray> a = doc.bytes().split('\n'), e = expected.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
                if (a.value(i) != e.value(i))
                    ADD_FAILURE() << "line " << i + 1 << ": got \"" << a.value(i).toStdString() << "\", expected \""
                                  << e.value(i).toStdString() << "\"";
        }
    }
};

// The entry slip: a slip number, account name and note cut to their widths,
// hidden columns keeping their blanks, the discount totals, the balances and
// six empty lines up to a form of 20.
TEST_F(StockSlipPrintTest, TheEntrySlipIsPrintedByteForByte)
{
    entryExitLayout();
    const qint64 fis = stockSlip(1, QStringLiteral("SG"), 12345);
    stockLine(fis, QStringLiteral("S1"), "2", "1234.5", "10", 1);
    stockLine(fis, QStringLiteral("ÇAY1"), "1.5", "10", "0", 0);
    const QString bakiye = QString::fromStdString(one(QStringLiteral("SELECT CARIBAKIYE FROM STOK_FIS")));
    ASSERT_EQ(bakiye, QStringLiteral("-2237.10")) << "an entry slip is owed to the account";

    const QString blank11(11, u' ');
    QStringList expected{
        QStringLiteral("Proforma Stok Fişi"),
        QStringLiteral("FisNo    : SG12    Tarih    : 10/03/2026"),
        QStringLiteral("Cari Kod : C1      Ozel Kod : ÖZEL1"),
        QStringLiteral("Cari Ad  : Çağrı ŞaFis Notu : İade değ"),
        QStringLiteral("   Adres : Gül Soka"),
        blank11 + QStringLiteral("Kadıköy "),
        blank11 + QString(8, u' '),
        QString(),
        QStringLiteral("Stok Stok Adı Mik Biri   Fiyat Isk1   Toplam T Genel To Depo     Net Fi KDV O "),
        QStringLiteral("S1   Stok S1    2 ADET 1,234.5  %10   2,469.00 2,222.10  ŞUBE    1,111. 20.00 "),
        QStringLiteral("ÇAY1 Stok ÇAY 1.5 ADET   10.00   %0      15.00    15.00 MERKE     10.00 20.00 "),
        QString(),
        QStringLiteral("Yeni Bakiye : -2,237.10"),
        QStringLiteral("Son Bakiye : -4,474.20"),
        QStringLiteral("        Ara Toplam       :2,484.00"),
        QStringLiteral("        Toplam İskonto   :  246.90"),
        QStringLiteral("        Ara Toplam 2     :2,237.10"),
        QStringLiteral("        Masraf Toplam    :  0.00"),
        QStringLiteral("        Toplam Tutar     : 2,237.10"),
    };
    for (int i = 0; i < 6; ++i)
        expected << QString();
    const textprint::TextDocument doc = stock::stokFisiMetni(m_db, StokFisTuru::Giris, fis);
    expectBytes(doc, printed(expected));
    // The Turkish letters as the printer's code page holds them.
    EXPECT_TRUE(doc.bytes().startsWith("\x1B\x0F\x0DProforma Stok Fi\x9Fi\r\n"));
    EXPECT_TRUE(doc.bytes().contains("Cari Ad  : \x80" "a\xA7r\x8D Sa"));
    EXPECT_TRUE(doc.bytes().contains("Kad\x8Dk\x94y "));

    // The exit slip and another kind's key are not this slip.
    EXPECT_THROW(stock::stokFisiMetni(m_db, StokFisTuru::Cikis, fis), std::runtime_error);
    EXPECT_THROW(stock::stokFisiMetni(m_db, StokFisTuru::Zai, fis), std::runtime_error);
}

// The exit slip: lines at the top and before the titles, the time after the
// date, the payment date, the line notes, the slip's own expense and its
// total in emphasized print; without DETAYETIKET no title line.
TEST_F(StockSlipPrintTest, TheExitSlipIsPrintedByteForByte)
{
    entryExitLayout();
    const qint64 fis = stockSlip(2, QStringLiteral("SC"), 7);
    exec(QStringLiteral("UPDATE STOK_FIS SET ALTMASRAF = 5 WHERE INDEXNO = ?"), {fis});
    stockLine(fis, QStringLiteral("S1"), "2", "1234.5", "10", 1, QStringLiteral("Kırık cam"));
    ASSERT_EQ(one(QStringLiteral("SELECT GENELTOPLAM, CARIBAKIYE FROM STOK_FIS")), "2227.10|2227.10");

    for (const int etiket : {1, 0}) {
        SCOPED_TRACE(etiket);
        layout({{"DETAYETIKET", etiket}});
        const QString blank11(11, u' ');
        QStringList head{
            QString(),
            QStringLiteral("Proforma Stok Çıkış Fişi"),
            QStringLiteral("FisNo   : SC7     Tarih        : 10/03/2026:14:30"),
            QStringLiteral("Cari Kod: C1      Ozel Kod     : ÖZEL1"),
            QStringLiteral("Cari Ad : Çağrı ŞaFis Notu     : İade değ"),
            QString(18, u' ') + QStringLiteral("Ödeme Tarihi : 20/03/2026"),
            QStringLiteral("   Adres : Gül Soka"),
            blank11 + QStringLiteral("Kadıköy "),
            blank11 + QString(8, u' '),
            QString(),
            QString(),
        };
        if (etiket == 1)
            head << QStringLiteral("Stok Stok Adı Açıkla Mik Biri   Fiyat Isk1   Toplam T Genel To Depo     Net Fi KDV O ");
        head << QStringLiteral("S1   Stok S1  Kırık    2 ADET 1,234.5  %10   2,469.00 2,222.10  ŞUBE    1,111. 20.00 ")
             << QString() << QStringLiteral("Eski Bakiye :      0.00") << QStringLiteral("Son Bakiye :  2,227.10")
             << QStringLiteral("        Ara Toplam       :2,469.00")
             << QStringLiteral("        Toplam İskonto   :  246.90")
             << QStringLiteral("        Ara Toplam 2     :2,222.10")
             << QStringLiteral("        Masraf Toplam    :  0.00") << QStringLiteral("        Fiş Masraf       :  5.00");
        QByteArray expected = printed(head);
        expected += "\x1B" "E\r\n";
        expected += printed({QStringLiteral("        Toplam Tutar     : 2,227.10")});
        expected += "\x1B" "F\r\n";
        expected += printed(QStringList(7, QString())); // 12 + 1 line counted up to 20
        expectBytes(stock::stokFisiMetni(m_db, StokFisTuru::Cikis, fis), expected);
    }
}

// The waste, consumption and other-entry slips share one layout: the title
// by kind, a heading line with one part more than the detail lines, the VAT
// column only with a width, the total line only with a width.
TEST_F(StockSlipPrintTest, WasteConsumptionAndOtherEntrySlipsArePrintedByteForByte)
{
    layout({{"STOKKODU", 4}, {"STOKADI", 8}, {"BIRIM", 4}, {"FIYAT", 7}, {"MIKTAR", 3}, {"ARATOPLAM", 5},
            {"TOPLAMTUTAR", 8}, {"DEPONO", 5}, {"PARAKUR", 6}, {"TLTUTAR", 8}, {"FISNO", 2}, {"TARIH", 10},
            {"OZELKOD", 5}, {"FISNOTU", 6}, {"SOLBOSLUK", 6}, {"ALTBILGIBOSLUK", 0}, {"SATIRSAYISI", 16},
            // Read by the entry/exit slips only.
            {"ISK1", 9}, {"TOPLAMISKONTO", 9}, {"ONCEKI_BAKIYE", 9}});
    struct Case {
        StokFisTuru tur;
        int tip;
        const char* title;
        int kdv, genelToplam;
        const char* headingTail; // after "Para K TL Tutar"
        const char* lineTail;    // after the TL amount
        bool totalLine;
    };
    const Case cases[] = {
        {StokFisTuru::Zai, 2, "Stok Zai Fişi", 0, 9, " ", "", true},
        {StokFisTuru::Sarf, 1, "Stok Sarf Fişi", 5, 9, " KDV O", " 20.00", true},
        {StokFisTuru::Sair, 3, "Stok Sair Fişi", 0, 0, " ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
        layout({{"KDV_ORAN", c.kdv}, {"GENELTOPLAM", c.genelToplam}});
        const qint64 fis = wasteSlip(c.tip);
        QStringList lines{
            QString::fromUtf8(c.title),
            QStringLiteral("FisNo   : SZ    Tarih    : 10/03/2026"),
            QStringLiteral("Ozel Kod :   ŞĞÜ"),
            QStringLiteral("Fis Notu : Kırıla"),
            QString(),
            QStringLiteral("Stok Stok Adı Biri   Fiyat Mik Topla Genel To Depo  Para K TL Tutar")
                + QString::fromUtf8(c.headingTail),
            QStringLiteral("S1   Stok S1  ADET    1.50   3     4.50  ŞUBE   1.00     1.50") + QString::fromUtf8(c.lineTail),
        };
        if (c.totalLine)
            lines << QStringLiteral("      Toplam Tutar     :     4.50");
        lines << QString() << QString() << QString(); // 12 + 1 counted up to 16
        const textprint::TextDocument doc = stock::stokFisiMetni(m_db, c.tur, fis);
        expectBytes(doc, printed(lines));
        // Capital Ş goes as a plain S, Ğ and Ü as their code page 857 values.
        EXPECT_TRUE(doc.bytes().contains("Ozel Kod :   S\xA6\x9A\r\n"));
        EXPECT_THROW(stock::stokFisiMetni(m_db, StokFisTuru::Giris, fis), std::runtime_error);
    }
}

// Widths are the stored value modulo 256; a negative line count writes no
// lines.
TEST_F(StockSlipPrintTest, TheLayoutRowIsReadAsThePrintersTakeIt)
{
    layout({{"STOKKODU", 260}, {"STOKADI", -1}, {"SATIRSAYISI", 300}, {"ALTBILGIBOSLUK", -2},
            {"DEFAULPRINTER", QStringLiteral("COM1:")}, {"YAZDIRMA_TIPI", 1}});
    const stock::StokFisParametre p = stock::StokFisParametre::oku(m_db);
    EXPECT_EQ(p.STOKKODU, 4);
    EXPECT_EQ(p.STOKADI, 255);
    EXPECT_EQ(p.SATIRSAYISI, 300);
    EXPECT_EQ(p.DEFAULPRINTER, QStringLiteral("COM1:"));
    EXPECT_TRUE(stock::stokFisiMetinleYazdirilir(m_db));
    layout({{"YAZDIRMA_TIPI", 2}});
    EXPECT_FALSE(stock::stokFisiMetinleYazdirilir(m_db));
}

// The page is filled to the form length counting 12 lines besides the
// detail lines, with at least one empty line; the blank lines before the
// totals and the lines at the top are not counted.
TEST(StockSlipPageFill, EmptyLinesFillTheFormToItsLength)
{
    struct Case {
        StokFisTuru tur;
        int satirSayisi, detay;
        int fill;
    };
    const Case cases[] = {
        {StokFisTuru::Giris, 30, 5, 13}, {StokFisTuru::Giris, 30, 20, 1}, {StokFisTuru::Cikis, 30, 5, 13},
        {StokFisTuru::Zai, 66, 3, 51},   {StokFisTuru::Sarf, 10, 3, 1},   {StokFisTuru::Sair, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tur) << " " << c.satirSayisi << " " << c.detay);
        stock::StokFisParametre p;
        p.SATIRSAYISI = c.satirSayisi;
        p.ALTBILGIBOSLUK = 2;
        p.USTBOSLUK = 3;
        p.DETAYBOSLUK = 1;
        p.GENELTOPLAM = 10;
        p.STOKKODU = 5;
        StokFisDokumBilgisi f;
        f.tur = c.tur;
        for (int i = 0; i < c.detay; ++i)
            f.satirlar << StokFisDokumSatiri{.stokKodu = QStringLiteral("S%1").arg(i)};
        const QStringList lines = stock::stokFisiMetni(p, f).lines();
        // The lines after the total are the fill.
        const qsizetype total = lines.indexOf(QRegularExpression(QStringLiteral(" *Toplam Tutar.*")));
        ASSERT_GE(total, 0);
        EXPECT_EQ(lines.size() - total - 1, c.fill);
        for (qsizetype i = total + 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].isEmpty());
    }
}

// Without a VAT width the detail lines of the entry slip lose the VAT column
// and its blank, while the title line keeps an empty title and its blank.
TEST(StockSlipColumns, AVatWidthOfZeroDropsTheColumnButNotTheTitlesBlank)
{
    stock::StokFisParametre p;
    p.STOKKODU = 3;
    p.NETFIYAT = 4;
    p.MASRAFTUTAR = 4;
    StokFisDokumBilgisi f;
    f.satirlar << StokFisDokumSatiri{.stokKodu = QStringLiteral("ABCD"), .netFiyat = 7, .kdvOran = 20,
                                     .masrafTutar = 1};
    struct Case {
        int kdv;
        QString titles;
        QString line;
    };
    // "Sto", then the 13 hidden columns' blanks, then Net Fiyat, the VAT
    // rate and Masrf Toplam.
    const QString blanks(14, u' ');
    const Case cases[] = {
        {0, QStringLiteral("Sto") + blanks + QStringLiteral("Net   Masr"), QStringLiteral("ABC") + blanks + QStringLiteral("7.00 1.00")},
        {3, QStringLiteral("Sto") + blanks + QStringLiteral("Net  KDV Masr"),
         QStringLiteral("ABC") + blanks + QStringLiteral("7.00 20. 1.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kdv);
        p.KDV_ORAN = c.kdv;
        const QStringList lines = stock::stokFisiMetni(p, f).lines();
        ASSERT_GE(lines.size(), 10);
        EXPECT_EQ(lines[8], c.titles);
        EXPECT_EQ(lines[9], c.line);
    }
}

// The exit slip goes to the layout's printer, else the user's, else LPT1;
// the other kinds always to LPT1. The bytes reach what the workstation maps
// the port to.
TEST_F(StockSlipPrintTest, TheTextGoesToTheSlipsPrinter)
{
    stock::StokFisParametre p;
    struct Case {
        StokFisTuru tur;
        const char* defaultPrinter;
        const char* userPrinter;
        const char* expected;
    };
    const Case cases[] = {
        {StokFisTuru::Cikis, "", "", "lpt1:"},           {StokFisTuru::Cikis, "", "LPT2:", "LPT2:"},
        {StokFisTuru::Cikis, "COM1:", "LPT2:", "COM1:"}, {StokFisTuru::Giris, "COM1:", "LPT2:", "lpt1:"},
        {StokFisTuru::Zai, "COM1:", "LPT2:", "lpt1:"},
    };
    for (const Case& c : cases) {
        p.DEFAULPRINTER = QString::fromLatin1(c.defaultPrinter);
        EXPECT_EQ(stock::stokFisiMetinYazicisi(c.tur, p, QString::fromLatin1(c.userPrinter)),
                  QString::fromLatin1(c.expected))
            << int(c.tur) << " " << c.defaultPrinter << " " << c.userPrinter;
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lpt1.prn"));
    textprint::TextPrintSettings settings;
    settings.ports.insert(QStringLiteral("LPT1"), QStringLiteral("file:") + file);
    const qint64 fis = wasteSlip(2);
    stock::stokFisiMetniGonder(m_db, StokFisTuru::Zai, fis, QStringLiteral("LPT2:"), settings, {});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), stock::stokFisiMetni(m_db, StokFisTuru::Zai, fis).bytes());
    // An exit slip for a printer nobody set up is refused with a message.
    layout({{"DEFAULPRINTER", QStringLiteral("LPT3:")}});
    const qint64 cikis = stockSlip(2, QStringLiteral("SC"), 1);
    EXPECT_THROW(stock::stokFisiMetniGonder(m_db, StokFisTuru::Cikis, cikis, QString(), settings, {}),
                 textprint::TextPrintError);
}

// ------------------------------------------------------ banded print-outs

// The entry/exit print-out: the title by kind, the account, the lines with
// their formats, the summary; the currency columns only when asked for.
TEST_F(StockSlipPrintTest, TheBandedSlipShowsItsHeaderLinesAndTotals)
{
    exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?, TEL = '212', TEL2 = '213'"), {QStringLiteral("Örnek Gıda")});
    const qint64 giris = stockSlip(1, QStringLiteral("SG"), 4);
    stockLine(giris, QStringLiteral("S1"), "2", "1234.5", "10", 1, QStringLiteral("Kırık cam"));
    const qint64 cikis = stockSlip(2, QStringLiteral("SC"), 9);
    stockLine(cikis, QStringLiteral("ÇAY1"), "1.5", "10", "0", 0);

    struct Case {
        qint64 fis;
        bool dovizli;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    };
    const std::vector<Case> cases = {
        {giris, true,
         {"Örnek Gıda", "Tel :212 * 213 *  Fax:", "Proforma Stok Giriş Fişi", "Cari Adı :", "Çağrı Şahin Gıda",
          "Gül Sokak 5", "Kadıköy", "10/03/2026 14:30", "Fiş No :", "SG4", "İade değil", "P.Birimi", "P.Kuru",
          "S1", "Stok S1", "Kırık cam", "1,234.50", "%10", "%0", "2,469.00", "2,222.10", "Ara Toplam :",
          "Toplam İskonto :", "246.90", "Ara Toplam2 :", "Genel Toplam Tutar :",
          "Döviz Kuru  : 1.00", "Cari Para Biriminde Tutar  : 2,222.10"},
         {"Proforma Stok Fişi", "C1 - "}},
        {cikis, false,
         {"Proforma Stok Fişi", "SC9", "ÇAY1", "Stok ÇAY1", "1.5", "10.00", "15.00", "Fiş  Alt Masraf :"},
         {"P.Birimi", "Döviz Kuru", "Giriş"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fis);
        const report::RenderedDocument doc = report::layout(stock::stokFisDokumu(m_db, c.fis, c.dovizli));
        ASSERT_EQ(doc.pageCount(), 1);
        const QString text = doc.pageText(0);
        for (const char* t : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        for (const char* t : c.notShown)
            EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t;
    }
}

TEST_F(StockSlipPrintTest, TheBandedWasteSlipIsTitledByItsKind)
{
    for (const auto& [tip, title] : {std::pair{1, "Stok Sarf Fişi"}, std::pair{2, "Stok Zai Fişi"},
                                     std::pair{3, "Stok Sair Fişi"}}) {
        SCOPED_TRACE(title);
        exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF"));
        const qint64 fis = wasteSlip(tip);
        const QString text = report::layout(stock::stokZaiSarfDokumu(m_db, fis)).pageText(0);
        for (const char* t : {title, "Fiş No :", "SZ3", "Tarih :", "10/03/2026", "Açıklama :", "Kırılan şişeler",
                              "Birim Fiyat", "Stok S1", "ADET", "1.50", "4.50", "Genel Toplam Tutar :"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        // The other slips of the table are not on it.
        EXPECT_EQ(text.count(QStringLiteral("Stok S1")), 1);
    }
    // Without lines the slip still prints its header and total.
    exec(QStringLiteral("DELETE FROM STOK_ZAI_SARF_HAREKET"));
    QSqlQuery q = run(QStringLiteral("SELECT INDEXNO FROM STOK_ZAI_SARF"));
    ASSERT_TRUE(q.next());
    const report::RenderedDocument empty = report::layout(stock::stokZaiSarfDokumu(m_db, q.value(0).toLongLong()));
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.pageText(0).contains(QStringLiteral("Genel Toplam Tutar :")));
}

// The transfer print-out: the firm's lines, the source warehouse, each line
// with its target warehouse and formats, the total the database posted, the
// signature captions with the two employees' names and the line count;
// another transfer's lines are not on it. A slip without lines prints its header and a count of 0.
TEST_F(StockSlipPrintTest, TheBandedTransferSlipShowsItsWarehousesLinesAndTotal)
{
    exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?, TEL = '212', TEL2 = '213'"), {QStringLiteral("Örnek Gıda")});
    addDepo(2, QStringLiteral("DEPO İKİ"));
    auto transfer = [this](int no, const QString& aciklama) {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_DEPO_FIS (TARIH, BASLANGICDEPO, FISSOL, FISSAG, ACIKLAMA) "
                                         "VALUES (?, 0, 'DA', ?, ?) RETURNING INDEXNO"),
                          {day(10), no, aciklama});
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    auto line = [this](qint64 fis, const char* stok, int hedef, const char* miktar, const char* fiyat) {
        exec(QStringLiteral("INSERT INTO STOK_DEPO_FIS_HAREKET (LINEINDEX, STOKKODU, BASLANGICDEPO, HEDEFDEPO, BIRIM, "
                            "MIKTAR, FIYAT) VALUES (?, ?, 0, ?, 0, ?, ?)"),
             {fis, QString::fromUtf8(stok), hedef, QString::fromLatin1(miktar), QString::fromLatin1(fiyat)});
    };
    const qint64 fis = transfer(4, QStringLiteral("Şubeye sevk"));
    QSqlQuery p = run(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) "
                                     "VALUES (0, 'P1', 'Ali', 'Çelik') RETURNING INDEXNO"));
    ASSERT_TRUE(p.next());
    const qint64 eden = p.value(0).toLongLong();
    p = run(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) "
                           "VALUES (0, 'P2', 'Ayşe', 'Işık') RETURNING INDEXNO"));
    ASSERT_TRUE(p.next());
    exec(QStringLiteral("UPDATE STOK_DEPO_FIS SET TESLIM_EDEN = ?, TESLIM_ALAN = ? WHERE INDEXNO = ?"),
         {eden, p.value(0).toLongLong(), fis});
    line(fis, "S1", 1, "4", "2.5");
    line(fis, "ÇAY1", 2, "1.5", "1234.5678");
    const qint64 other = transfer(5, QStringLiteral("Başka"));
    line(other, "S1", 2, "7", "3");

    const report::RenderedDocument doc = report::layout(stock::depoAktarimFisDokumu(m_db, fis));
    ASSERT_EQ(doc.pageCount(), 1);
    const QString text = doc.pageText(0);
    for (const char* t : {"Örnek Gıda", "Tel :212 * 213 *  Fax:", "Depo Aktarım Fişi", "Başlangış Depo :", "MERKEZ",
                          "Fiş No :", "DA4", "Tarih :", "10/03/2026", "Açıklama :", "Şubeye sevk", "Hedef Depo",
                          "Stok Kodu", "Stok Adı ", "Miktar", "Birim", "Fiyat", "Tutar",
                          // target, code, name, quantity, unit, price (",0.00##"), amount
                          "ŞUBE S1 Stok S1 4 ADET 2.50 10.00",
                          "DEPO İKİ ÇAY1 Stok ÇAY1 1.5 ADET 1,234.5678 1,851.85",
                          "Toplam Tutar :", "1,861.85", "Teslim Eden  Ali Çelik", "Teslim Alan  Ayşe Işık",
                          "Satır Sayısı = 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DA5"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Stok S1")), 1) << "only this slip's lines";

    const qint64 empty = transfer(6, QString());
    const QString bos = report::layout(stock::depoAktarimFisDokumu(m_db, empty)).pageText(0);
    for (const char* t : {"DA6", "Toplam Tutar :", "0.00", "Satır Sayısı = 0"})
        EXPECT_TRUE(bos.contains(QString::fromUtf8(t))) << t << "\n" << bos.toStdString();
}

// The exit slip's template reads the firm, the header with the total in
// words and the lines.
TEST_F(StockSlipPrintTest, TheTemplateDatasetsCarryTheTotalInWords)
{
    const qint64 fis = stockSlip(2, QStringLiteral("SC"), 12);
    stockLine(fis, QStringLiteral("S1"), "1", "1250.5", "0", 0);
    stockLine(fis, QStringLiteral("ÇAY1"), "2", "1", "0", 0);
    const report::Bindings b = stock::stokFisiSablonVerileri(m_db, fis);
    ASSERT_TRUE(b.contains(QStringLiteral("frxSirket")));
    const auto& baslik = *b.value(QStringLiteral("frxStokFisBaslik"));
    ASSERT_EQ(baslik.rowCount(), 1);
    EXPECT_EQ(baslik.value(0, QStringLiteral("FISNO")).toString(), QStringLiteral("SC12"));
    EXPECT_EQ(baslik.value(0, QStringLiteral("S_YAZIILE")).toString(),
              AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), *Decimal::parse("1252.50")));
    EXPECT_FALSE(baslik.value(0, QStringLiteral("S_YAZIILE")).toString().isEmpty());
    const auto& detay = *b.value(QStringLiteral("frxStokFisDetay"));
    ASSERT_EQ(detay.rowCount(), 2);
    EXPECT_EQ(detay.value(0, QStringLiteral("STOKKODU")).toString(), QStringLiteral("S1"));
    EXPECT_EQ(detay.value(1, QStringLiteral("STOKKODU")).toString(), QStringLiteral("ÇAY1"));
    EXPECT_EQ(stock::stokFisiSablonBasligi(m_db, fis), QStringLiteral("Stok Fiş No SC-12"));
    EXPECT_FALSE(stock::stokFisiSablonEngeli(QStringLiteral("/yok/stokfis.fr3")).isEmpty());
}

} // namespace
} // namespace darvo::test
