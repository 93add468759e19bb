// An invoice printed through its text layout on a real firm database: the
// bytes a dot-matrix printer receives compared with golden print files
// (page breaks with their subtotal and carried-over lines, service lines,
// a shifted detail band, cut values, unit-price decimals, the note, rows up
// to 99), the system printer's plain lines, the refusals that print
// nothing, the template's datasets and the default designs.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "core/PrinterText.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "invoices/FaturaDokumu.h"
#include "invoices/MsDosDok.h"
#include "report/PrintKinds.h"
#include "report/MvrDokum.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/TemplateBuilder.h"
#include "report/ValueFormat.h"
#include "invoices/forms/FaturaYazdir.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"
#include "ui/report/ReportOutput.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TextPortDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using invoices::FaturaDokumCikisi;
using invoices::FaturaDokumIstegi;
using invoices::FaturaDokumSonucu;
using invoices::MsDosDok;
using report::MvrBant;
using report::MvrDuzeni;
using report::MvrOge;

QString golden(const char* name)
{
    return QStringLiteral(DARVO_SOURCE_DIR "/tests/invoices/golden/") + QString::fromUtf8(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

MvrOge oge(MvrBant bant, const QString& tablo, const QString& baslik, int satir, int sutun, int uzunluk)
{
    static int sira = 0;
    const QString ek = QString::number(++sira);
    const QString ad = tablo.isEmpty() ? QStringLiteral("Mesaj") + ek : tablo + QStringLiteral("X_X") + ek;
    return MvrOge{bant, ad, baslik, report::mvrKonumMetni(satir, sutun, uzunluk), satir, sutun, uzunluk};
}

class InvoicePrintTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VERGIDAIRESI, HANGIADRES) "
                            "VALUES ('120.01.001', 'Çağdaş Kırtasiye ve Büro Malzemeleri Ltd. Şti.', 'Kadıköy', 1)"));
        exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('600.01', 'Kurulum Hizmeti', 4)"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EURO')"));
        for (int i = 1; i <= 9; ++i) {
            const QString kod = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            addStock(kod);
            move(kod, 1, "100");
        }
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Tükenmez Kalem Mavi Uçlu' WHERE STOKKODU = 'S01'"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Şeffaf Dosya' WHERE STOKKODU = 'S02'"));
    }

    qint64 fatura(const QString& seri = QStringLiteral("A"), int no = 7) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, ODEMETARIHI) "
                                         "VALUES (2, ?, ?, '120.01.001', '2026-03-10', '2026-04-09') RETURNING INDEXNO"),
                          {seri, no});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    void satir(qint64 f, const QString& stok, const char* miktar, const char* fiyat) const
    {
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                            "VALUES (?, ?, 0, ?, ?, 0, 0)"),
             {f, stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat)});
    }
    void hizmet(qint64 f, const char* matrah, const QString& aciklama = {}) const
    {
        exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI, ACIKLAMA) "
                            "VALUES (?, '600.01', ?, ?)"),
             {f, QString::fromLatin1(matrah), aciklama.isEmpty() ? QVariant() : QVariant(aciklama)});
    }
    // Nine stock lines S01..S09 of 1..9 pieces at 10.125 each, two services.
    qint64 dokuzSatirliFatura() const
    {
        const qint64 f = fatura();
        const char* miktarlar[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9.5"};
        for (int i = 1; i <= 9; ++i)
            satir(f, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), miktarlar[i - 1], "10.125");
        hizmet(f, "250", QStringLiteral("Montaj"));
        hizmet(f, "1500.5");
        exec(QStringLiteral("UPDATE FATURA SET FATURANOTU = ? WHERE INDEXNO = ?"),
             {QStringLiteral("1. satır: teslimat depodan\r\n2. satır\r\n3. satır çok uzun bir açıklama ki elli karakteri "
                             "aşıp kesilmesi gerekiyor\r\n4\r\n5\r\n6. satır son basılan\r\n7. basılmaz\r\n8. basılmaz"),
              f});
        return f;
    }

    static std::string satirlar(const textprint::TextDocument& d)
    {
        return d.lines().join(QLatin1Char('\n')).toStdString();
    }

    // Compares with the golden file; a difference leaves the print beside
    // it (".actual") to look at.
    static void goldenIle(const textprint::TextDocument& d, const char* ad)
    {
        const QByteArray beklenen = readFile(golden(ad));
        if (d.bytes() != beklenen) {
            QFile f(golden(ad) + QStringLiteral(".actual"));
            if (f.open(QIODevice::WriteOnly))
                f.write(d.bytes());
            ADD_FAILURE() << ad << " differs from its golden file; the print is in " << f.fileName().toStdString()
                          << "\n" << satirlar(d);
        }
    }
};

// H 3, D 5, F 7, three unit-price decimals; the detail band from column
// 10; nine stock lines, two service lines and an eight-line note.
MvrDuzeni sayfaliDuzen()
{
    MvrDuzeni d;
    d.baslikSatir = 3;
    d.detaySatir = 5;
    d.altSatir = 7;
    d.ondalik = 3;
    const QString f = QStringLiteral("Fatura"), c = QStringLiteral("Cari_Baslik"), h = QStringLiteral("Fatura_Hareket");
    d.ogeler = {
        oge(MvrBant::Baslik, {}, QStringLiteral("FATURA"), 0, 0, 10),
        oge(MvrBant::Baslik, f, QStringLiteral("FATNO"), 0, 30, 10),
        oge(MvrBant::Baslik, f, QStringLiteral("TARIH"), 0, 45, 12),
        // The title is cut to its width; the tax office stands where it ends.
        oge(MvrBant::Baslik, c, QStringLiteral("FIRMAUNVANI1"), 2, 0, 40),
        oge(MvrBant::Baslik, c, QStringLiteral("VERGIDAIRESI"), 2, 25, 10),
        oge(MvrBant::Detay, QStringLiteral("Stok"), QStringLiteral("STOKKODU"), 0, 10, 8),
        oge(MvrBant::Detay, QStringLiteral("Stok"), QStringLiteral("STOKAD"), 0, 19, 14),
        oge(MvrBant::Detay, h, QStringLiteral("MIKTAR"), 0, 34, 7),
        oge(MvrBant::Detay, QStringLiteral("Stok_birimler"), QStringLiteral("BIRIMADI"), 0, 42, 6),
        oge(MvrBant::Detay, h, QStringLiteral("FIYAT"), 0, 49, 10),
        oge(MvrBant::Detay, h, QStringLiteral("TUTAR"), 0, 60, 10),
        oge(MvrBant::Alt, f, QStringLiteral("GENELTOPLAM"), 0, 50, 12),
        oge(MvrBant::Alt, {}, QStringLiteral("Genel Toplam :"), 0, 35, 15),
        oge(MvrBant::Alt, f, QStringLiteral("FATURANOTU"), 1, 2, 50),
        oge(MvrBant::Alt, {}, QStringLiteral("İmza"), 7, 60, 4),
    };
    return d;
}

TEST_F(InvoicePrintTest, PagesOfNineLinesWithServicesMatchTheGoldenPrint)
{
    const qint64 f = dokuzSatirliFatura();
    MsDosDok dok(m_db, sayfaliDuzen());
    const textprint::TextDocument d = dok.yazdir(f, true);
    goldenIle(d, "fatura_sayfali.prn");

    // The golden told in words. Header 4 lines; each page holds four lines
    // and the subtotal; after it the footer's 7 empty lines, the header
    // again and the carried-over line.
    const QStringList l = d.lines();
    ASSERT_GE(l.size(), 40);
    // Values padded to their widths; the title cut where the tax office begins.
    EXPECT_EQ(l[0].toStdString(), "FATURA                        A7             10/03/2026  ");
    EXPECT_EQ(l[2].toStdString(), "Çağdaş Kırtasiye ve Büro Kadıköy   ");
    // Detail rows: the row built from column 10 is printed after 10 more blanks.
    EXPECT_TRUE(l[4].startsWith(QString(20, u' ') + QStringLiteral("S01      Tükenmez Kalem")));
    EXPECT_TRUE(l[4].endsWith(QStringLiteral("1 ADET       10.125      10.13")));  // three decimals
    // Four lines, then the subtotal of their TUTAR as stored (10.13 + 20.25 +
    // 30.38 + 40.50), not of the unrounded 10 pieces at 10.125.
    EXPECT_EQ(l[8], MsDosDok::AraToplamMetni + QStringLiteral("101.26"));
    for (int i = 9; i < 16; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << i;
    EXPECT_EQ(l[16], l[0]);  // the header again
    EXPECT_EQ(l[20], MsDosDok::DevirToplamMetni + QStringLiteral("101.26"));
    // The service lines print the expense code and the service's name in the
    // stock columns, their base under the prices, blanks elsewhere.
    const int montaj = int(l.indexOf(QRegularExpression(QStringLiteral(".*600\\.01   Kurulum Hizme.*"))));
    ASSERT_GT(montaj, 0) << satirlar(d);
    EXPECT_TRUE(l[montaj].endsWith(QStringLiteral("Kurulum Hizmet                    250.00     250.00")))
        << l[montaj].toStdString();
    // They count in the running total with what they print under TUTAR:
    // 460.71 of the stock lines + 250.00 + 1,500.50.
    EXPECT_TRUE(l.contains(MsDosDok::AraToplamMetni + QStringLiteral("2,211.21"))) << satirlar(d);
    // The note: six lines, each cut to 50 characters.
    EXPECT_TRUE(d.lines().contains(QStringLiteral("  6. satır son basılan")));
    EXPECT_FALSE(satirlar(d).find("basılmaz") != std::string::npos);
    EXPECT_TRUE(d.lines().contains(QStringLiteral("  3. satır çok uzun bir açıklama ki elli karakteri a")));
    // Every line to the port is ESC SI CR, code page 857, CR LF.
    EXPECT_TRUE(d.bytes().startsWith("\x1B\x0F\x0D" "FATURA"));
    EXPECT_TRUE(d.bytes().contains("\x1B\x0F\x0D\x80" "a\xA7" "da\x9F"));  // "Çağdaş"
}

// The unit-price columns by the layout's "#Ondalik#" line; quantities and
// rates keep their own formats whatever it says.
TEST_F(InvoicePrintTest, UnitPricesTakeTheLayoutsDecimals)
{
    const qint64 f = fatura();
    satir(f, QStringLiteral("S01"), "2.5", "1234.56789");
    struct Case {
        bool satirVar;
        int ondalik;
        const char* fiyat;
    };
    for (const Case c : {Case{false, 2, "1,234.56789"}, Case{true, 2, "1,234.57"}, Case{true, 0, "1,234.57"},
                         Case{true, 3, "1,234.568"}, Case{true, 5, "1,234.56789"}}) {
        SCOPED_TRACE(c.ondalik);
        MvrDuzeni d;
        d.baslikSatir = 0;
        d.detaySatir = 3;  // two would be full after one line
        d.altSatir = 0;
        d.ondalikSatiri = c.satirVar;
        d.ondalik = c.ondalik;
        d.ogeler = {oge(MvrBant::Detay, QStringLiteral("Fatura_Hareket"), QStringLiteral("FIYAT"), 0, 0, 12),
                    oge(MvrBant::Detay, QStringLiteral("Fatura_Hareket"), QStringLiteral("MIKTAR"), 0, 13, 6),
                    oge(MvrBant::Detay, QStringLiteral("Fatura_Hareket"), QStringLiteral("PARAKUR"), 0, 20, 8),
                    oge(MvrBant::Detay, QStringLiteral("Fatura_Hareket"), QStringLiteral("KDV"), 0, 29, 6)};
        // From the file the line is read too: the renderer gets what the reader made.
        const MvrDuzeni okunan = report::mvrOku(c.satirVar ? report::mvrYaz(d) : report::mvrYaz(d).replace(
                                                                                       "#Ondalik#", "#Yok#"));
        const QStringList l = MsDosDok(m_db, okunan).yazdir(f, false).lines();
        // Header row 0, the line, the detail band's one empty row, footer row 0.
        ASSERT_EQ(l.size(), 4);
        EXPECT_EQ(l[1].toStdString(),
                  (PadLeftSpaces(QString::fromLatin1(c.fiyat), 12) + QStringLiteral("    2.5     1.00  20.00")).toStdString());
    }
}

// A layout names what it likes; only the tables the invoice print reads
// and their real columns reach the database, and a refused layout prints
// nothing. The same for a missing file, a missing font and a file that is
// no layout.
TEST_F(InvoicePrintTest, RefusedLayoutsAndSettingsTellWhyAndPrintNothing)
{
    const qint64 f = dokuzSatirliFatura();
    QTemporaryDir dir;
    struct Case {
        const char* ad;
        QByteArray dosya;   // empty: the file is not there
        bool windows;
        int font;
        const char* mesaj;
    };
    const QByteArray bas = "3\r\n5\r\n3\r\n";
    const Case cases[] = {
        {"yok", {}, false, 10, "Fatura Dosyasına Ulaşılamıyor"},
        {"font", bas + "#BB#FaturaX_X1$FATNO{Satir [0] - Sutun [0] - Uzunluk[10]}\r\n", true, 5, "Windows Yazıcı Fontunu"},
        {"kolon", bas + "#BB#FaturaX_X1$FATNO, (SELECT PASSWORD FROM USERS){Satir [0] - Sutun [0] - Uzunluk[10]}\r\n",
         false, 10, "\"Fatura.FATNO, (SELECT PASSWORD FROM USERS)\" alanı veritabanında bulunamadı"},
        {"tablo", bas + "#AB#USERSX_X1$PASSWORD{Satir [0] - Sutun [0] - Uzunluk[10]}\r\n", false, 10,
         "\"USERS\" tablosu bu dökümde kullanılamaz"},
        // A detail table in the header band is not read there.
        {"bant", bas + "#BB#StokX_X1$STOKAD{Satir [0] - Sutun [0] - Uzunluk[10]}\r\n", false, 10,
         "\"Stok\" tablosu bu dökümde kullanılamaz"},
        {"bozuk", "on beş\r\n5\r\n3\r\n", false, 10, "Satır Sayıları Okunamadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString yol = dir.filePath(QString::fromLatin1(c.ad) + QStringLiteral(".Mvr"));
        if (!c.dosya.isEmpty()) {
            QFile out(yol);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.dosya);
        }
        ScriptedPort port;
        int basilan = 0;
        FaturaDokumCikisi cikis;
        cikis.metinPortu = [&](const textprint::TextDocument&, const QString&) { ++basilan; };
        cikis.windowsYazicisi = [&](const textprint::TextDocument&, const QString&, int) { ++basilan; };
        cikis.sablon = [&](const QString&, const report::Bindings&) { return bool(++basilan); };
        const FaturaDokumSonucu sonuc =
            invoices::faturaDokumu(m_db, f, FaturaDokumIstegi{yol, c.windows, QStringLiteral("LPT1:"), 2, c.font}, port, cikis);
        EXPECT_EQ(basilan, 0);
        EXPECT_EQ(sonuc, c.dosya.isEmpty() ? FaturaDokumSonucu::DosyaYok : FaturaDokumSonucu::Durmadi);
        ASSERT_EQ(port.warnings.size(), 1);
        EXPECT_TRUE(port.warnings[0].second.contains(QString::fromUtf8(c.mesaj))) << port.warnings[0].second.toStdString();
    }
}

// Each copy is its own print job with the whole invoice; the system
// printer gets the same lines, without the printer commands and in the
// program's own letters.
TEST_F(InvoicePrintTest, CopiesAndTheSystemPrinterGetTheSameInvoice)
{
    const qint64 f = dokuzSatirliFatura();
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("Sayfali.Mvr"));
    {
        QFile out(yol);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(report::mvrYaz(sayfaliDuzen()));
    }
    const QByteArray altin = readFile(golden("fatura_sayfali.prn"));
    QStringList portSatirlari;
    for (const bool windows : {false, true}) {
        SCOPED_TRACE(windows);
        ScriptedPort port;
        QList<textprint::TextDocument> kopyalar;
        QStringList yazicilar;
        int font = 0;
        FaturaDokumCikisi cikis;
        cikis.metinPortu = [&](const textprint::TextDocument& d, const QString& y) {
            kopyalar << d;
            yazicilar << y;
        };
        cikis.windowsYazicisi = [&](const textprint::TextDocument& d, const QString& y, int n) {
            kopyalar << d;
            yazicilar << y;
            font = n;
        };
        const QString yazici = windows ? QStringLiteral("Ofis Lazer") : QStringLiteral("LPT1:");
        EXPECT_EQ(invoices::faturaDokumu(m_db, f, FaturaDokumIstegi{yol, windows, yazici, 2, 9}, port, cikis),
                  FaturaDokumSonucu::Yazdirildi);
        EXPECT_TRUE(port.warnings.isEmpty());
        ASSERT_EQ(kopyalar.size(), 2);
        EXPECT_EQ(yazicilar, QStringList(2, yazici));
        EXPECT_EQ(kopyalar[0].lines(), kopyalar[1].lines());
        if (windows) {
            EXPECT_EQ(font, 9);
            EXPECT_FALSE(kopyalar[0].bytes().contains('\x1B'));
            EXPECT_EQ(kopyalar[0].lines(), portSatirlari);
            EXPECT_TRUE(kopyalar[0].lines().contains(QStringLiteral("Çağdaş Kırtasiye ve Büro Kadıköy   ")));
        } else {
            EXPECT_EQ(kopyalar[0].bytes(), altin);
            EXPECT_EQ(kopyalar[1].bytes(), altin);
            portSatirlari = kopyalar[0].lines();
        }
    }
}

// Rows up to 99 print; a column past the page's 140 and a width of 0 print
// nothing; a position without a width prints ten characters, as the
// designer shows it; bands without data items print their free text and
// need no query (the detail band then keeps its empty rows).
TEST_F(InvoicePrintTest, TheWholeGridPrintsAndNothingOutsideIt)
{
    const qint64 f = fatura();
    satir(f, QStringLiteral("S01"), "1", "5");
    MvrDuzeni d;
    d.baslikSatir = 99;
    d.detaySatir = 3;
    d.altSatir = 1;
    d.ogeler = {
        oge(MvrBant::Baslik, QStringLiteral("Fatura"), QStringLiteral("FATNO"), 99, 130, 10),
        oge(MvrBant::Baslik, {}, QStringLiteral("kesilir"), 99, 138, 10),
        oge(MvrBant::Baslik, {}, QStringLiteral("sayfa dışı"), 5, 141, 10),
        oge(MvrBant::Baslik, {}, QStringLiteral("gizli"), 6, 0, 0),
        oge(MvrBant::Alt, {}, QStringLiteral("Teşekkür ederiz"), 1, 3, 20),
    };
    // The width left out of the position text.
    d.ogeler.push_back(oge(MvrBant::Baslik, {}, QStringLiteral("on karakterden uzun"), 7, 0, 0));
    d.ogeler.back().konum = QStringLiteral("Satir [7] - Sutun [0]");
    const textprint::TextDocument t = MsDosDok(m_db, report::mvrOku(report::mvrYaz(d))).yazdir(f, true);
    goldenIle(t, "fatura_satir99.prn");
    const QStringList l = t.lines();
    ASSERT_EQ(l.size(), 100 + 2 + 2);
    EXPECT_EQ(l[99].size(), 141);
    EXPECT_EQ(l[99].mid(130).toStdString(), "A7      kes");
    EXPECT_TRUE(l[5].isEmpty());
    EXPECT_TRUE(l[6].isEmpty());
    EXPECT_EQ(l[7].toStdString(), "on karakte");
    EXPECT_TRUE(l[100].isEmpty() && l[101].isEmpty()) << "no detail items: the band's empty rows only";
    EXPECT_EQ(l[103].toStdString(), "   Teşekkür ederiz     ");
}

// The designs an invoice prints with before the user makes one: written
// on first use under their default names, never over the user's file, and
// both print this invoice. The template gets the print views and today's
// dollar and euro rates; its PDF is saved for a person to look at.
TEST_F(InvoicePrintTest, TheDefaultLayoutAndTemplatePrintTheInvoice)
{
    const qint64 f = dokuzSatirliFatura();
    const QDate bugun(2026, 3, 10);
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '36.1234')"), {bugun});
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 2, '39.5')"), {bugun});
    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '35')"), {bugun.addDays(-1)});
    QTemporaryDir dir;
    const QString mvr = dir.filePath(QStringLiteral("Fatura.Mvr"));
    const QString fr3 = dir.filePath(QStringLiteral("Fatura.fr3"));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(1, mvr));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(1, fr3));
    EXPECT_FALSE(report::PrintKinds::ensureDefaultTemplate(1, mvr)) << "an existing file is the user's";
    EXPECT_FALSE(report::PrintKinds::ensureDefaultTemplate(1, dir.filePath(QStringLiteral("Benim.Mvr"))));
    EXPECT_EQ(report::mvrOku(readFile(mvr)), report::PrintKinds::defaultTextLayout(1));

    ScriptedPort port;
    QList<textprint::TextDocument> basilan;
    report::Bindings veri;
    QString sablonDosyasi;
    FaturaDokumCikisi cikis;
    cikis.metinPortu = [&](const textprint::TextDocument& d, const QString&) { basilan << d; };
    cikis.sablon = [&](const QString& dosya, const report::Bindings& v) {
        sablonDosyasi = dosya;
        veri = v;
        return true;
    };
    EXPECT_EQ(invoices::faturaDokumu(m_db, f, FaturaDokumIstegi{mvr, false, QStringLiteral("LPT1:"), 1, 0}, port, cikis,
                                     bugun),
              FaturaDokumSonucu::Yazdirildi);
    ASSERT_EQ(basilan.size(), 1);
    const QString metin = basilan[0].lines().join(u'\n');
    for (const char* parca : {"A7", "Çağdaş Kırtasiye ve Büro Malzemeleri Ltd. Şti.", "Tükenmez Kalem Mavi Uçlu",
                              "Kurulum Hizmeti", "Genel Toplam :", "2,653.47", "6. satır son basılan"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();

    EXPECT_EQ(invoices::faturaDokumu(m_db, f, FaturaDokumIstegi{fr3, false, QStringLiteral("LPT1:"), 1, 0}, port, cikis,
                                     bugun),
              FaturaDokumSonucu::Yazdirildi);
    EXPECT_TRUE(port.warnings.isEmpty());
    EXPECT_EQ(sablonDosyasi, fr3);
    ASSERT_EQ(veri.keys().size(), 6);
    const auto& baslik = *veri.value(QStringLiteral("frxFaturaBaslik"));
    ASSERT_EQ(baslik.rowCount(), 1);
    EXPECT_EQ(baslik.value(0, baslik.fieldIndex(QStringLiteral("FATNO"))).toString(), QStringLiteral("A7"));
    const auto& detay = *veri.value(QStringLiteral("frxFaturaDetay"));
    ASSERT_EQ(detay.rowCount(), 9);
    EXPECT_EQ(detay.value(0, detay.fieldIndex(QStringLiteral("STOKKODU"))).toString(), QStringLiteral("S01"));
    EXPECT_EQ(detay.value(8, detay.fieldIndex(QStringLiteral("STOKKODU"))).toString(), QStringLiteral("S09"));
    const auto& dolar = *veri.value(QStringLiteral("frxDolar"));
    ASSERT_EQ(dolar.rowCount(), 1);
    EXPECT_EQ(report::toDecimal(dolar.value(0, dolar.fieldIndex(QStringLiteral("KUR")))), Decimal::parse(QStringLiteral("36.1234")).value());
    EXPECT_EQ(veri.value(QStringLiteral("frxEuro"))->rowCount(), 1);

    const report::Template t = report::Template::load(fr3);
    EXPECT_EQ(report::checkTemplate(t, veri), QStringList());
    const report::RenderedDocument belge = report::layout(report::buildReport(t, veri));
    ASSERT_GE(belge.pageCount(), 1);
    const QString sayfa = belge.pageText(0);
    for (const char* parca : {"Çağdaş Kırtasiye", "2,211.21", "2,653.47", "36.1234", "10.125", "9.5"})
        EXPECT_TRUE(sayfa.contains(QString::fromUtf8(parca))) << parca << "\n" << sayfa.toStdString();
    const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (!klasor.isEmpty()) {
        QDir().mkpath(klasor);
        report::writeOutput(belge, report::Pdf, QDir(klasor).filePath(QStringLiteral("fatura_sablonu.pdf")));
    }
}


// The default template carries the seller from the firm's card and, after
// the lines, one row per VAT rate the invoice stored, with the base and the
// VAT after the invoice's own discount: they add up to the stored totals.
TEST_F(InvoicePrintTest, TheDefaultTemplateShowsTheSellerAndTheVatOfEachRate)
{
    exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Güneş Kırtasiye Ticaret A.Ş.', VERGIDAIRESI = 'Üsküdar', "
                        "VERGINO = '4560012345'"));
    const qint64 f = fatura();
    // The stocks' VAT groups: 10 %, 20 % and 1 %.
    exec(QStringLiteral("UPDATE STOK SET KDV = 3 WHERE STOKKODU = 'S01'"));
    exec(QStringLiteral("UPDATE STOK SET KDV = 2 WHERE STOKKODU = 'S03'"));
    satir(f, QStringLiteral("S01"), "3", "10.125");
    satir(f, QStringLiteral("S02"), "1", "250");
    satir(f, QStringLiteral("S03"), "2", "99.99");
    hizmet(f, "100");
    exec(QStringLiteral("UPDATE FATURA SET ISK1 = 5 WHERE INDEXNO = ?"), {f});
    QTemporaryDir dir;
    const QString fr3 = dir.filePath(QStringLiteral("Fatura.fr3"));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(1, fr3));

    const report::Bindings veri = invoices::faturaSablonVerileri(m_db, f, QDate(2026, 3, 10));
    const QString sayfa = sayfaMetinleri(report::layout(report::buildReport(report::Template::load(fr3), veri)));
    for (const char* parca : {"Güneş Kırtasiye Ticaret A.Ş.", "Üsküdar", "4560012345"})
        EXPECT_TRUE(sayfa.contains(QString::fromUtf8(parca))) << parca << "\n" << sayfa.toStdString();

    QSqlQuery saklanan = run(QStringLiteral("SELECT KDV FROM FATURA_KDV_TOPLAM WHERE FATURA = ? ORDER BY KDV"), {f});
    QList<Decimal> oranlar;
    while (saklanan.next())
        oranlar << report::toDecimal(saklanan.value(0));
    ASSERT_GE(oranlar.size(), 3) << "the lines' three rates";
    const auto& kdv = *veri.value(QStringLiteral("frxFaturaKDV"));
    ASSERT_EQ(kdv.rowCount(), oranlar.size());
    Decimal matrahlar, vergiler;
    for (int i = 0; i < kdv.rowCount(); ++i) {
        EXPECT_EQ(report::toDecimal(kdv.value(i, kdv.fieldIndex(QStringLiteral("KDV")))), oranlar[i]);
        const Decimal matrah = report::toDecimal(kdv.value(i, kdv.fieldIndex(QStringLiteral("MATRAH"))));
        const Decimal vergi = report::toDecimal(kdv.value(i, kdv.fieldIndex(QStringLiteral("KDVTUTARI"))));
        matrahlar += matrah;
        vergiler += vergi;
        for (const Decimal& d : {matrah, vergi})
            EXPECT_TRUE(sayfa.contains(report::formatNumber(d, report::TemplateAmount)))
                << report::formatNumber(d, report::TemplateAmount).toStdString() << "\n" << sayfa.toStdString();
    }
    QSqlQuery baslik = run(QStringLiteral("SELECT KDVMATRAHI, KDVTUTARI, ALTISKONTO FROM FATURA WHERE INDEXNO = ?"), {f});
    ASSERT_TRUE(baslik.next());
    EXPECT_GT(report::toDecimal(baslik.value(2)), Decimal()) << "the invoice's discount is in the figures";
    EXPECT_EQ(matrahlar, report::toDecimal(baslik.value(0)));
    EXPECT_EQ(vergiler, report::toDecimal(baslik.value(1)));
}

// Each VAT rate the invoice stored prints on rows of its own under the
// lines: the base and the VAT of the rate, each with its caption, the
// caption set apart from its right-aligned amount.
TEST_F(InvoicePrintTest, EachStoredVatRatePrintsOnRowsOfItsOwn)
{
    const qint64 f = fatura();
    exec(QStringLiteral("UPDATE STOK SET KDV = 3 WHERE STOKKODU = 'S01'")); // 10 %, S02 keeps 20 %
    satir(f, QStringLiteral("S01"), "3", "10.125");
    satir(f, QStringLiteral("S02"), "1", "250");
    QTemporaryDir dir;
    const QString fr3 = dir.filePath(QStringLiteral("Fatura.fr3"));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(1, fr3));
    const report::RenderedDocument belge = report::layout(
        report::buildReport(report::Template::load(fr3), invoices::faturaSablonVerileri(m_db, f, QDate(2026, 3, 10))));
    ASSERT_EQ(belge.pageCount(), 1);
    const QStringList satirlar = belge.pageText(0).split(u'\n');

    QSqlQuery saklanan = run(QStringLiteral("SELECT KDV, MATRAH + HIZMET_MATRAH, KDVTUTARI + HIZMET_KDV "
                                            "FROM FATURA_KDV_TOPLAM WHERE FATURA = ? ORDER BY KDV"),
                             {f});
    QStringList beklenen;
    while (saklanan.next()) {
        const QString oran = report::formatNumber(report::toDecimal(saklanan.value(0)), QStringLiteral(",0.##"));
        beklenen << QStringLiteral("KDV Matrahı (%%1) : %2")
                        .arg(oran, report::formatNumber(report::toDecimal(saklanan.value(1)), report::TemplateAmount))
                 << QStringLiteral("Hesaplanan KDV (%%1) : %2")
                        .arg(oran, report::formatNumber(report::toDecimal(saklanan.value(2)), report::TemplateAmount));
    }
    ASSERT_EQ(beklenen.size(), 4) << "two rates stored";
    for (const QString& b : beklenen)
        EXPECT_TRUE(satirlar.contains(b)) << b.toStdString() << "\n" << satirlar.join(u'\n').toStdString();

    // On the page, every caption ends clear of its amount.
    const std::vector<report::RenderedItem>& ogeler = belge.pages[0].items;
    int bakilan = 0;
    for (const report::RenderedItem& etiket : ogeler) {
        if (!etiket.text.contains(QStringLiteral(") :")))
            continue;
        for (const report::RenderedItem& tutar : ogeler) {
            if (&tutar == &etiket || std::abs(tutar.rect.top() - etiket.rect.top()) > 0.5
                || tutar.rect.left() < etiket.rect.left())
                continue;
            ++bakilan;
            EXPECT_GE(tutar.rect.left() - etiket.rect.right(), 2.0)
                << etiket.text.toStdString() << " runs into " << tutar.text.toStdString();
        }
    }
    EXPECT_EQ(bakilan, 4);
    const QString klasor = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (!klasor.isEmpty()) {
        QDir().mkpath(klasor);
        report::writeOutput(belge, report::Resim, QDir(klasor).filePath(QStringLiteral("fatura_kdv_satirlari.png")));
    }
}

// ------------------------------------------------- the print setup, by keys

// The workstation's settings in a folder of the test's own, a year folder
// for the design files, and the dialog that is up answered by `step`.
class InvoicePrintSetupTest : public InvoicePrintTest {
protected:
    void SetUp() override
    {
        InvoicePrintTest::SetUp();
        hadConfig = qEnvironmentVariableIsSet("DARVO_CONFIG_DIR");
        oldConfig = qgetenv("DARVO_CONFIG_DIR");
        qputenv("DARVO_CONFIG_DIR", QFile::encodeName(config.path()));
        Session& s = Session::instance();
        s.BagliYilKlasoru = year.path();
        s.AktifFirmaDosyasi = QStringLiteral("ACME.GDB");
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == handled || !step)
                return;
            handled = modal;
            QApplication::setActiveWindow(modal);
            step(modal);
        });
        driver.start();
    }
    void TearDown() override
    {
        driver.stop();
        Session::instance().reset();
        if (hadConfig)
            qputenv("DARVO_CONFIG_DIR", oldConfig);
        else
            qunsetenv("DARVO_CONFIG_DIR");
        InvoicePrintTest::TearDown();
    }

    // In the print setup: the printer field by Down arrows, then F9.
    static void choosePrinterAndPrint(QWidget* modal, int downs)
    {
        auto* setup = qobject_cast<report::TF_Dos_Yazdir*>(modal);
        ASSERT_NE(setup, nullptr);
        setup->Yazici->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(setup->Yazici, Qt::Key_Down);
        QTest::keyClick(setup->Yazici, Qt::Key_F9);
    }

    QTemporaryDir config, year;
    QByteArray oldConfig;
    bool hadConfig = false;
    QTimer driver;
    // Gone with its window: the next one may come up where it stood.
    QPointer<QWidget> handled;
    std::function<void(QWidget*)> step;
};

// A text print to a port nobody mapped offers the port setting; the file
// given there is stored where the text prints read it, and the invoice lands
// in it byte for byte, its stored title and total in code page 857.
TEST_F(InvoicePrintSetupTest, AnUnmappedPortOffersItsSettingAndThePrintLandsInTheFileGiven)
{
    const qint64 f = dokuzSatirliFatura();
    const QString hedef = year.filePath(QStringLiteral("lpt1.prn"));
    test::MessageRecorder messages; // the question "map it now?" is answered yes
    QStringList seen;
    step = [&](QWidget* modal) {
        if (qobject_cast<report::TF_Dos_Yazdir*>(modal)) {
            seen << QStringLiteral("setup");
            saveShot(modal, QStringLiteral("yazici_secim_ekrani.png"));
            choosePrinterAndPrint(modal, 1); // LPT1:, the first port on a machine without printers
        } else if (auto* ports = qobject_cast<report::TextPortDialog*>(modal)) {
            seen << ports->Port->currentText();
            saveShot(ports, QStringLiteral("port_ayarlari.png"));
            QTest::keyClick(ports, Qt::Key_D, Qt::AltModifier); // "&Dosya"
            ports->Yol->setFocus();
            QTest::keyClicks(ports->Yol, hedef);
            QTest::keyClick(ports->Yol, Qt::Key_Return);
        }
    };
    ScriptedPort port;
    ASSERT_TRUE(invoices::faturaYazdir(m_db, f, port, nullptr));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("setup"), QStringLiteral("LPT1:")}));
    EXPECT_TRUE(port.warnings.isEmpty()) << port.warnings.value(0).second.toStdString();
    ASSERT_EQ(messages.texts(MessageRequest::Kind::Confirm).size(), 1);
    EXPECT_TRUE(messages.texts(MessageRequest::Kind::Confirm)[0].startsWith(QStringLiteral("LPT1: için")));
    EXPECT_EQ(Settings().regReadString(QString::fromLatin1(textprint::TextPrintSettings::Key), QStringLiteral("LPT1")),
              QStringLiteral("file:") + hedef);

    const QByteArray yazilan = readFile(hedef);
    QFile duzen(year.filePath(QStringLiteral("Fatura.Mvr")));
    ASSERT_TRUE(duzen.open(QIODevice::ReadOnly));
    EXPECT_EQ(yazilan, MsDosDok(m_db, report::mvrOku(duzen.readAll())).yazdir(f, true).bytes());
    QSqlQuery kayit = run(QStringLiteral("SELECT C.FIRMAUNVANI1, F.GENELTOPLAM FROM FATURA F JOIN CARI_BASLIK C "
                                         "ON C.CARIKOD = F.CARIKOD WHERE F.INDEXNO = ?"),
                          {f});
    ASSERT_TRUE(kayit.next());
    EXPECT_TRUE(yazilan.contains(QByteArray("\x1B\x0F\x0D")));
    EXPECT_TRUE(yazilan.contains(ToDosTurkish(kayit.value(0).toString())));
    EXPECT_TRUE(yazilan.contains(report::formatNumber(report::toDecimal(kayit.value(1)), QStringLiteral(",0.00")).toLatin1()));
}

// The printer confirmed for a kind is proposed again for that kind in that
// firm, with its print type; another kind or firm keeps its own proposal.
TEST_F(InvoicePrintSetupTest, ThePrinterConfirmedIsProposedAgainForItsKindAndFirm)
{
    step = [](QWidget* modal) { choosePrinterAndPrint(modal, 2); }; // LPT2:
    const auto ilk = report::DosYaziciget(QStringLiteral("Stok Fiş No A-1"), 4);
    ASSERT_TRUE(ilk.has_value());
    EXPECT_EQ(ilk->DokumYazicisi, QStringLiteral("LPT2:"));
    EXPECT_EQ(ilk->DokumTuru, report::MsDos);

    struct Case {
        QString firm;
        int kind;
        bool remembered;
    };
    for (const Case& c : {Case{QStringLiteral("ACME.GDB"), 4, true}, Case{QStringLiteral("ACME.GDB"), 3, false},
                          Case{QStringLiteral("BASKA.GDB"), 4, false}}) {
        SCOPED_TRACE(c.firm.toStdString() + " " + std::to_string(c.kind));
        Session::instance().AktifFirmaDosyasi = c.firm;
        QString shown;
        int tur = -1;
        step = [&](QWidget* modal) {
            auto* setup = qobject_cast<report::TF_Dos_Yazdir*>(modal);
            ASSERT_NE(setup, nullptr);
            shown = setup->Yazici->currentText();
            tur = setup->tur();
            QTest::keyClick(setup, Qt::Key_Escape);
        };
        handled = nullptr;
        EXPECT_FALSE(report::DosYaziciget(QStringLiteral("Başlık"), c.kind).has_value());
        EXPECT_EQ(shown == QStringLiteral("LPT2:"), c.remembered) << shown.toStdString();
        EXPECT_EQ(tur, c.remembered ? report::MsDos : report::Windows);
    }
}

// Typing a template's name makes the print go through the system's
// printers, and passing through an empty printer field on the way to F9
// leaves it so.
TEST_F(InvoicePrintSetupTest, ATemplateTypedAsTheDesignFileKeepsThePrintTypeWindows)
{
    report::TF_Dos_Yazdir setup(1, QStringLiteral("Fatura No A-7"), {}, QString(), year.path());
    setup.installedPrinters = [] { return QStringList(); };
    setup.programPrinter = [] { return QString(); };
    setup.show();
    QApplication::setActiveWindow(&setup);
    ASSERT_EQ(setup.tur(), report::MsDos) << "the user's print type";
    setup.Dosya->setFocus();
    setup.Dosya->selectAll();
    QTest::keyClicks(setup.Dosya, QStringLiteral("Fatura.fr3"));
    EXPECT_EQ(setup.tur(), report::Windows);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(setup.tur(), report::Windows);
    QTest::keyClick(&setup, Qt::Key_F9);
    ASSERT_TRUE(setup.secim().has_value());
    EXPECT_EQ(setup.secim()->DokumDosyasi, QStringLiteral("Fatura.fr3"));
    EXPECT_EQ(setup.secim()->DokumTuru, report::Windows);
}

// F9 in the sales invoice window starts the next invoice only when the
// invoice went out. A port nobody mapped, whose setting the user declines,
// tells why in Turkish and leaves the invoice on screen to print again;
// mapped to a file, the same print goes out and a new invoice starts.
TEST_F(InvoicePrintSetupTest, OnlyAnInvoiceThatWentOutMakesWayForTheNextOne)
{
    exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, PBIRIMI = 'TL'"));
    const qint64 f = dokuzSatirliFatura();
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    const auto kapat = qScopeGuard([] { Connection::close(Connection::mainName()); });
    const QString hedef = year.filePath(QStringLiteral("lpt1.prn"));

    struct Case {
        const char* name;
        bool mapNow; // the answer to "map it now?"
        bool wentOut;
    };
    for (const Case& c : {Case{"declined port setting", false, false}, Case{"port mapped to a file", true, true}}) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        messages.answer = c.mapNow;
        step = [&](QWidget* modal) {
            if (qobject_cast<report::TF_Dos_Yazdir*>(modal)) {
                choosePrinterAndPrint(modal, 1); // LPT1:
            } else if (auto* ports = qobject_cast<report::TextPortDialog*>(modal)) {
                QTest::keyClick(ports, Qt::Key_D, Qt::AltModifier); // "&Dosya"
                ports->Yol->setFocus();
                QTest::keyClicks(ports->Yol, hedef);
                QTest::keyClick(ports->Yol, Qt::Key_Return);
            }
        };
        TF_Fatura_Satis form;
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.key = QString::number(f)});
        Dataset& h = form.document().header();
        ASSERT_EQ(h.toLongLong(QStringLiteral("INDEXNO")), f);
        form.teslimAlan()->setFocus();
        keyToFocusedControl(Qt::Key_F9);

        if (c.wentOut) {
            EXPECT_EQ(h.state(), Dataset::State::Insert) << "a new invoice follows the print";
            EXPECT_FALSE(readFile(hedef).isEmpty());
            EXPECT_TRUE(messages.texts(MessageRequest::Kind::UyariEkrani).isEmpty());
        } else {
            EXPECT_NE(h.state(), Dataset::State::Insert);
            EXPECT_EQ(h.toLongLong(QStringLiteral("INDEXNO")), f) << "the invoice stays on screen";
            const QStringList uyarilar = messages.texts(MessageRequest::Kind::UyariEkrani);
            ASSERT_EQ(uyarilar.size(), 1);
            EXPECT_TRUE(uyarilar[0].startsWith(QStringLiteral("LPT1: için bir yazıcı tanımlanmamış")))
                << uyarilar[0].toStdString();
            EXPECT_FALSE(QFile::exists(hedef));
        }
        if (h.isEditing())
            h.cancel();
    }
}

} // namespace
} // namespace darvo::test
