// A dispatch note printed on a real firm database: the text layout's pages
// (subtotal, footer gap, header again, carried total) for a note that fills
// its last page and one that does not, values cut where the next begins, a
// line whose unit row is missing, unit-price decimals, the letters a text
// port receives, the refusals that print nothing, the template's datasets,
// the default designs, and a layout made in the designer and printed.

#include "dispatch/DispatchPrintFirm.h"
#include "stock/ScriptedPort.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/PrinterText.h"
#include "core/Rights.h"
#include "dispatch/IrsaliyeDokum.h"
#include "dispatch/forms/TF_Irsaliye_Dokum.h"
#include "report/MvrBelgeDokumu.h"
#include "report/PrintKinds.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using report::MvrBant;
using report::MvrDuzeni;

class DispatchPrintTest : public DispatchPrintFirm {
protected:
    // Note A7 with `n` lines S01.. of 1.. pieces at 2.50; the third line's
    // unit has no row.
    qint64 not_(int n)
    {
        Not b;
        b.no = 7;
        const qint64 irs = irsaliye(b);
        for (int i = 1; i <= n; ++i) {
            const QByteArray miktar = QByteArray::number(i);
            satir(irs, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), miktar.constData(), "2.5");
        }
        return irs;
    }
    static void yaz(const QString& yol, const QByteArray& veri)
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(veri);
    }
};

// H 1, D 5, F 1. The header's title is cut where the account code begins.
MvrDuzeni sayfaliDuzen()
{
    MvrDuzeni d;
    d.baslikSatir = 1;
    d.detaySatir = 5;
    d.altSatir = 1;
    const QString i = QStringLiteral("Irsaliye"), h = QStringLiteral("Irsaliye_Hareket");
    report::mvrOgeEkle(d, MvrBant::Baslik, {}, QStringLiteral("IRSALIYE"), 0, 0, 9);
    report::mvrOgeEkle(d, MvrBant::Baslik, i, QStringLiteral("IRSNO"), 0, 10, 8);
    report::mvrOgeEkle(d, MvrBant::Baslik, QStringLiteral("Cari_Baslik"), QStringLiteral("FIRMAUNVANI1"), 1, 0, 30);
    report::mvrOgeEkle(d, MvrBant::Baslik, QStringLiteral("Cari_Baslik"), QStringLiteral("CARIKOD"), 1, 12, 10);
    report::mvrOgeEkle(d, MvrBant::Detay, QStringLiteral("Stok"), QStringLiteral("STOKKODU"), 0, 0, 4);
    report::mvrOgeEkle(d, MvrBant::Detay, h, QStringLiteral("MIKTAR"), 0, 5, 6);
    report::mvrOgeEkle(d, MvrBant::Detay, QStringLiteral("Stok_birimler"), QStringLiteral("BIRIMADI"), 0, 12, 5);
    report::mvrOgeEkle(d, MvrBant::Detay, h, QStringLiteral("FIYAT"), 0, 18, 8);
    report::mvrOgeEkle(d, MvrBant::Detay, h, QStringLiteral("TOPLAMFIYAT"), 0, 27, 9);
    report::mvrOgeEkle(d, MvrBant::Alt, i, QStringLiteral("GENELTOPLAM"), 0, 10, 10);
    report::mvrOgeEkle(d, MvrBant::Alt, {}, QStringLiteral("SON"), 1, 0, 3);
    return d;
}

TEST_F(DispatchPrintTest, FullPagesCarryTheirTotalOntoTheNextPage)
{
    struct Vaka {
        int satirlar;
        QStringList beklenen; // H0 H1 header rows, L1.. lines, ARA/DEVIR totals, F0
            // F1 footer rows, "" empty
    };
    const QList<Vaka> durumlar{
        // Five lines, the subtotal, one footer gap, the header, the carried
        // total (the first row of the new page), two lines, one empty row.
        {7, {"H0", "H1", "L1", "L2", "L3", "L4", "L5", "ARA", "", "H0", "H1", "DEVIR", "L6", "L7", "", "F0", "F1"}},
        // A note that fills its page exactly gets a last page with the
        // header, the carried total and empty rows before the footer.
        {5, {"H0", "H1", "L1", "L2", "L3", "L4", "L5", "ARA", "", "H0", "H1", "DEVIR", "", "", "", "F0", "F1"}},
    };
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(durum.satirlar);
        exec(QStringLiteral("DELETE FROM IRSALIYE_HAREKET"));
        exec(QStringLiteral("DELETE FROM IRSALIYE"));
        const qint64 irs = not_(durum.satirlar);
        const report::MvrDuzeni duzen = report::mvrOku(report::mvrYaz(sayfaliDuzen()));
        const textprint::TextDocument d = dispatch::IrsaliyeDokum(m_db, duzen).yazdir(irs, true);

        // The first page's total from the stored lines.
        const QString ilkSayfa = tutar(QStringLiteral("SELECT SUM(TOPLAMFIYAT) FROM (SELECT FIRST 5 TOPLAMFIYAT "
                                                      "FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO)"),
                                       {irs});
        const QString genel = tutar(QStringLiteral("SELECT GENELTOPLAM FROM IRSALIYE WHERE INDEXNO = ?"), {irs});
        QHash<QString, QString> metin{
            {QStringLiteral("H0"), QStringLiteral("IRSALIYE  A7      ")},
            {QStringLiteral("H1"), QStringLiteral("Çağdaş Kırta120.01.001")},
            {QStringLiteral("ARA"), report::mvrAraToplamMetni() + ilkSayfa},
            {QStringLiteral("DEVIR"), report::mvrDevirToplamMetni() + ilkSayfa},
            {QStringLiteral("F0"), QString(10, u' ') + PadLeftSpaces(genel, 10)},
            {QStringLiteral("F1"), QStringLiteral("SON")},
            {QString(), QString()},
        };
        // Each line's figures as stored.
        QSqlQuery q = run(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS INTEGER), "
                                         "TOPLAMFIYAT FROM IRSALIYE_HAREKET "
                                         "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                          {irs});
        for (int n = 1; q.next(); ++n)
            metin.insert(
                QStringLiteral("L%1").arg(n),
                PadRightSpaces(q.value(0).toString(), 5) + PadLeftSpaces(q.value(1).toString(), 6) + u' '
                    + QStringLiteral("ADET ") + u' ' + QStringLiteral("    2.50") + u' '
                    + PadLeftSpaces(report::formatNumber(report::toDecimal(q.value(2)), QStringLiteral(",0.00")), 9));
        EXPECT_EQ(metin.value(QStringLiteral("L1")).toStdString(), "S01       1 ADET      2.50      3.00"); // 2.50 and 20 % VAT
        QStringList beklenen;
        for (const QString& s : durum.beklenen)
            beklenen << metin.value(s);
        EXPECT_EQ(d.lines(), beklenen);
    }
}

// The file's "#Ondalik#" digit sets the unit price's decimals; a file
// without the line prints up to six. To a text port the letters go out in
// code page 857 after ESC SI CR; the system printer gets them as they are.
TEST_F(DispatchPrintTest, UnitPriceDecimalsAndTheLettersOfATextPort)
{
    Not b;
    const qint64 irs = irsaliye(b);
    satir(irs, QStringLiteral("S02"), "1", "34.56789");
    MvrDuzeni d;
    d.baslikSatir = 0;
    d.altSatir = 0;
    d.detaySatir = 1;
    report::mvrOgeEkle(d, MvrBant::Detay, QStringLiteral("Stok"), QStringLiteral("STOKAD"), 0, 0, 17);
    report::mvrOgeEkle(d, MvrBant::Detay, QStringLiteral("Irsaliye_Hareket"), QStringLiteral("FIYAT"), 0, 17, 10);

    struct Vaka {
        const char* ondalikSatiri; // nullptr: the file has none
        const char* fiyat;
    };
    for (const Vaka& durum :
         {Vaka{"#Ondalik#4", "   34.5679"}, Vaka{"#Ondalik#2", "     34.57"}, Vaka{nullptr, "  34.56789"}}) {
        SCOPED_TRACE(durum.ondalikSatiri ? durum.ondalikSatiri : "none");
        QByteArray dosya = report::mvrYaz(d);
        dosya.replace("#Ondalik#2\r\n", durum.ondalikSatiri ? QByteArray(durum.ondalikSatiri) + "\r\n" : QByteArray());
        dispatch::IrsaliyeDokum dok(m_db, report::mvrOku(dosya));

        const textprint::TextDocument windows = dok.yazdir(irs, false);
        ASSERT_GE(windows.lineCount(), 1);
        EXPECT_EQ(windows.lines()[0], QStringLiteral("Şeffaf Dosya şık ") + QString::fromLatin1(durum.fiyat));
        EXPECT_FALSE(windows.bytes().contains('\x1b'));

        const textprint::TextDocument port = dok.yazdir(irs, true);
        EXPECT_TRUE(port.bytes().startsWith(QByteArray("\x1b\x0f\x0dSeffaf Dosya \x9f\x8dk ") + durum.fiyat + "\r\n"))
            << port.bytes().toHex().toStdString();
    }
}

// What cannot print says why and sends nothing: a missing file, a layout
// naming a table the note's print does not read or a column the table does
// not have, a system printer's font below 6.
TEST_F(DispatchPrintTest, RefusalsPrintNothing)
{
    Not b;
    const qint64 irs = irsaliye(b);
    satir(irs, QStringLiteral("S01"), "1", "1");
    QTemporaryDir dir;
    const auto duzenli = [&](const QString& tablo, const QString& kolon) {
        MvrDuzeni d;
        report::mvrOgeEkle(d, MvrBant::Detay, tablo, kolon, 0, 0, 10);
        return report::mvrYaz(d);
    };
    struct Vaka {
        const char* ad;
        QByteArray dosya; // empty: no file
        bool windows;
        int font;
        QString mesaj;
        report::BelgeDokumSonucu sonuc;
    };
    using S = report::BelgeDokumSonucu;
    const QList<Vaka> durumlar{
        {"missing", {}, false, 0, dispatch::irsaliyeDosyasiYokMesaji(), S::DosyaYok},
        {"invoice table", duzenli(QStringLiteral("Fatura"), QStringLiteral("FATNO")), false, 0,
         report::MvrKatalog::tabloMesaji(QStringLiteral("Fatura")), S::Durmadi},
        {"not a column", duzenli(QStringLiteral("Stok"), QStringLiteral("STOKAD FROM USERS --")), false, 0,
         report::MvrKatalog::kolonMesaji(QStringLiteral("Stok"), QStringLiteral("STOKAD FROM USERS --")), S::Durmadi},
        {"font", duzenli(QStringLiteral("Stok"), QStringLiteral("STOKAD")), true, 5, report::mvrFontMesaji(),
         S::Durmadi},
    };
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        const QString yol = dir.filePath(QString::fromLatin1(durum.ad) + QStringLiteral(".Mvr"));
        if (!durum.dosya.isEmpty())
            yaz(yol, durum.dosya);
        int gonderilen = 0;
        report::BelgeDokumCikisi cikis;
        cikis.metinPortu = [&](const textprint::TextDocument&, const QString&) { ++gonderilen; };
        cikis.windowsYazicisi = [&](const textprint::TextDocument&, const QString&, int) { ++gonderilen; };
        cikis.sablon = [&](const QString&, const report::Bindings&) { return ++gonderilen > 0; };
        ScriptedPort port;
        const auto sonuc =
            report::belgeDokumu(dispatch::irsaliyeDokumTuru(m_db, irs),
                                {yol, durum.windows, QStringLiteral("LPT1:"), 1, durum.font}, port, cikis);
        EXPECT_EQ(sonuc, durum.sonuc);
        EXPECT_EQ(gonderilen, 0);
        EXPECT_EQ(port.warningTexts(), QStringList{durum.mesaj});
    }
}

// A design file ending in "fr3" in any letter case is a template: it gets
// the note's header row and its lines in order, and no text is rendered.
TEST_F(DispatchPrintTest, ATemplateGetsTheNoteAndItsLines)
{
    Not b;
    b.no = 12;
    const qint64 irs = irsaliye(b);
    const qint64 ilk = satir(irs, QStringLiteral("S04"), "2", "3");
    const qint64 ikinci = satir(irs, QStringLiteral("S01"), "1", "1");
    Not baska;
    baska.no = 13;
    satir(irsaliye(baska), QStringLiteral("S05"), "1", "1");
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("irsaliye.fr3"));
    yaz(yol, "<template/>");

    report::Bindings verilen;
    report::BelgeDokumCikisi cikis;
    cikis.metinPortu = [](const textprint::TextDocument&, const QString&) { ADD_FAILURE(); };
    cikis.sablon = [&](const QString&, const report::Bindings& veri) {
        verilen = veri;
        return true;
    };
    ScriptedPort port;
    EXPECT_EQ(report::belgeDokumu(dispatch::irsaliyeDokumTuru(m_db, irs), {yol, false, {}, 1, 0}, port, cikis),
              report::BelgeDokumSonucu::Yazdirildi);
    ASSERT_TRUE(verilen.contains(QStringLiteral("frxIrsaliyeBaslik")));
    const auto baslik = verilen.value(QStringLiteral("frxIrsaliyeBaslik"));
    ASSERT_EQ(baslik->rowCount(), 1);
    EXPECT_EQ(baslik->value(0, baslik->fieldIndex(QStringLiteral("IRSNO"))).toString(), QStringLiteral("A12"));
    EXPECT_EQ(baslik->value(0, baslik->fieldIndex(QStringLiteral("FIRMAUNVANI1"))).toString(),
              QStringLiteral("Çağdaş Kırtasiye ve Büro Malzemeleri Ltd."));
    const auto detay = verilen.value(QStringLiteral("frxIrsaliyeDetay"));
    ASSERT_EQ(detay->rowCount(), 2);
    EXPECT_EQ(detay->value(0, detay->fieldIndex(QStringLiteral("INDEXNO"))).toLongLong(), ilk);
    EXPECT_EQ(detay->value(1, detay->fieldIndex(QStringLiteral("INDEXNO"))).toLongLong(), ikinci);
    EXPECT_TRUE(port.warnings.isEmpty());
}

// The default designs are written on first use, and the default layout
// prints a note: every column it names is one the note's print reads.
TEST_F(DispatchPrintTest, DefaultDesignsPrintANote)
{
    dispatch::registerDispatchPrintKinds();
    QTemporaryDir dir;
    EXPECT_TRUE(report::PrintKinds::ensureDefaultTemplate(2, dir.filePath(QStringLiteral("Irsaliye.FR3"))));
    const QString mvr = dir.filePath(QStringLiteral("Irsaliye.Mvr"));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(2, mvr));
    QFile f(mvr);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Not b;
    b.no = 44;
    const qint64 irs = irsaliye(b);
    satir(irs, QStringLiteral("S06"), "3", "4");
    const textprint::TextDocument d = dispatch::IrsaliyeDokum(m_db, report::mvrOku(f.readAll())).yazdir(irs, false);
    const QString metin = d.lines().join(u'\n');
    EXPECT_TRUE(metin.contains(QStringLiteral("A44"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("S06"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Çağdaş Kırtasiye"))) << metin.toStdString();
}

// A quantity placed in the designer at column 40, width 10, saved under a
// name ending in ".MVR" (kept as typed), prints right-aligned in positions
// 40 to 49 of every line.
TEST_F(DispatchPrintTest, ALayoutMadeInTheDesignerPrints)
{
    MessageRecorder messages;
    setRightsCheck([](const QString&, QChar) { return true; });
    QTemporaryDir dir;
    {
        TF_Irsaliye_Dokum form(m_db);
        form.setKlasor(dir.path());
        form.resize(1366, 768);
        form.show();
        const auto detay = dispatch::irsaliyeDetayTablolari(m_db);
        ASSERT_EQ(detay.size(), 3);
        form.yerlestir(MvrBant::Detay, detay[0], QStringLiteral("MIKTAR"), 0, 40);
        form.yerlestir(MvrBant::Baslik, dispatch::irsaliyeBaslikTablolari(m_db)[0], QStringLiteral("IRSNO"), 1, 3);
        QApplication::processEvents();
        saveShot(&form, QStringLiteral("irsaliye_dokum_ayarlari.png"));
        EXPECT_TRUE(form.tasarim().kaydet(QStringLiteral("IRS.MVR"), dir.path()));
    }
    setRightsCheck({});
    QFile f(dir.filePath(QStringLiteral("IRS.MVR")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Not b;
    const qint64 irs = irsaliye(b);
    satir(irs, QStringLiteral("S01"), "1234.5", "1");
    satir(irs, QStringLiteral("S02"), "3", "1");
    const textprint::TextDocument d = dispatch::IrsaliyeDokum(m_db, report::mvrOku(f.readAll())).yazdir(irs, false);
    // Header rows 0..15 (default 15), then the two lines.
    ASSERT_GE(d.lineCount(), 18);
    EXPECT_EQ(d.lines()[1], QStringLiteral("   A1        "));
    EXPECT_EQ(d.lines()[16], QString(40, u' ') + QStringLiteral("   1,234.5"));
    EXPECT_EQ(d.lines()[17], QString(40, u' ') + QStringLiteral("         3"));
}

} // namespace
} // namespace darvo::test
