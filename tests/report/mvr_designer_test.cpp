// The layout designer's rules: placing, moving inside the grid, the length
// box, free text, and saving and loading with their rights, questions and
// refusals.

#include "report/MvrTasarimi.h"

#include "core/UserPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

namespace darvo::report {
namespace {

// Drives the layout designer through a scripted user: the tests set what that user will allow,
// answer and type, call the designer, then compare its items, the bytes on disk and the recorded
// rights, questions and warnings. The designer sees changes made to the user object between calls,
// so one designer can go through refusal, damage, success and cancellation in turn. The recorded
// lists only grow by themselves, so a test clears them before it expects an exact list again.
struct Kullanici : UserPort {
    // Letters of the rights to refuse; left empty, every right asked for is granted.
    QSet<QChar> yok;
    QStringList sorular, uyarilar, haklar;
    bool cevap = true;
    std::deque<std::optional<QString>> girisler;
    bool allowed(const QString& kod, QChar harf) override
    {
        haklar << kod + QLatin1Char('/') + harf;
        return !yok.contains(harf);
    }
    void warn(const QString&, const QString& metin) override { uyarilar << metin; }
    bool ask(const QString& metin) override
    {
        sorular << metin;
        return cevap;
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString& hazir, int) override
    {
        // With nothing queued the offered text comes back unchanged, like a user who confirms
        // without typing. Each queued answer is used once.
        if (girisler.empty())
            return hazir;
        auto g = girisler.front();
        girisler.pop_front();
        return g;
    }
    void focus(const QString&) override {}
};

// A fixed moment, because item names are built from it. Adding 1 and 2 ms below gives names ending
// in 123, 124 and 125, so the three stay distinct and the file can be compared byte for byte.
const QDateTime kAn(QDate(2026, 12, 12), QTime(10, 15, 30, 123));

TEST(MvrDesigner, PlacedItemsSaveToTheirFile)
{
    QTemporaryDir dir;
    Kullanici k;
    MvrTasarimi t(k, QStringLiteral("a055"));
    t.setBantSatiri(MvrBant::Baslik, 12);
    t.setOndalik(9); // brought into 2..5
    const int no = t.yerlestir(MvrBant::Baslik, QStringLiteral("Fatura"), QStringLiteral("FATNO"), 3, 150, kAn);
    // Without a table and a field the item is free text, named Mesaj in the file. The band still
    // has its default 5 rows, numbered from 0, so row 20 becomes 4.
    const int msj = t.yerlestir(MvrBant::Alt, QString(), QString(), 20, 5, kAn.addMSecs(1));
    const int det = t.yerlestir(MvrBant::Detay, QStringLiteral("Stok"), QStringLiteral("STOKAD"), 4, 0, kAn.addMSecs(2));
    // A column past the grid and a row past the band come back inside it;
    // a detail item has no row.
    EXPECT_EQ(t.ogeler()[no].konum, QStringLiteral("Satir [3] - Sutun [139] - Uzunluk[10]"));
    EXPECT_EQ(t.ogeler()[msj].konum, QStringLiteral("Satir [4] - Sutun [5] - Uzunluk[10]"));
    EXPECT_EQ(t.ogeler()[det].konum, QStringLiteral("Satir [0] - Sutun [0] - Uzunluk[10]"));

    // Brackets are refused in free text because readers find the row, column and length by the
    // brackets of the line.
    EXPECT_FALSE(t.metinYaz(msj, QStringLiteral("Sayfa [1]")));
    EXPECT_EQ(k.uyarilar, QStringList{MvrTasarimi::parantezMesaji()});
    EXPECT_TRUE(t.metinYaz(msj, QStringLiteral("İyi Günler")));
    // The length box: 40 typed; moving keeps it.
    k.girisler = {QStringLiteral("Satir [3] - Sutun [139] - Uzunluk[40]")};
    ASSERT_TRUE(t.konumDuzenle(no));
    t.tasi(no, 2, 60);
    EXPECT_EQ(t.ogeler()[no].konum, QStringLiteral("Satir [2] - Sutun [60] - Uzunluk[40]"));
    // An emptied length shows the default.
    k.girisler = {QStringLiteral("Satir [0] - Sutun [0] - Uzunluk[]")};
    ASSERT_TRUE(t.konumDuzenle(det));
    // Only the number falls back to 10; the position text keeps its empty brackets, and the saved
    // file below shows Uzunluk[] for this item.
    EXPECT_EQ(t.ogeler()[det].uzunluk, 10);

    ASSERT_TRUE(t.kaydet(QStringLiteral("Fatura"), dir.path()));
    EXPECT_EQ(k.haklar, QStringList{QStringLiteral("a055/D")});
    EXPECT_EQ(k.sorular, QStringList{QStringLiteral("Dosya Kaydedilecek Devam Edilsinmi?")});
    QFile f(QDir(dir.path()).filePath(QStringLiteral("Fatura.Mvr")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Items stand in the order they were placed, not grouped by band. The Turkish letters are
    // single bytes, and the decimals asked for as 9 are saved as 5.
    EXPECT_EQ(f.readAll(),
              QByteArray("12\r\n5\r\n5\r\n#Ondalik#5\r\n"
                         "#BB#FaturaX_X12122026101530123$FATNO{Satir [2] - Sutun [60] - Uzunluk[40]}\r\n"
                         "#AB#Mesaj12122026101530124$\xddyi G\xfcnler{Satir [4] - Sutun [5] - Uzunluk[10]}\r\n"
                         "#DB#StokX_X12122026101530125$STOKAD{Satir [0] - Sutun [0] - Uzunluk[]}\r\n"));
}

TEST(MvrDesigner, LoadingChecksTheWholeFileFirst)
{
    QTemporaryDir dir;
    // Writes raw bytes, bypassing the designer's own saving. The file object closes on return, so
    // the content is on disk before a load reads it.
    auto yaz = [&](const char* ad, const QByteArray& veri) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(ad)));
        f.open(QIODevice::WriteOnly);
        f.write(veri);
    };
    yaz("iyi.Mvr", "8\r\n4\r\n3\r\n#Ondalik#3\r\n#BB#FaturaX_X1$FATNO{Satir [1] - Sutun [2] - Uzunluk[5]}\r\n"
                   "#BB#FaturaX_X2$TARIH Satir [1]\r\n");
    yaz("bozuk.Mvr", "8\r\ndort\r\n3\r\n");
    Kullanici k;
    MvrTasarimi t(k, QStringLiteral("a055"));

    // The right is checked before the question, so a refusal must leave no question recorded.
    k.yok = {QChar(u'E')};
    EXPECT_FALSE(t.yukle(QStringLiteral("iyi.Mvr"), dir.path()));
    EXPECT_TRUE(k.sorular.isEmpty());
    k.yok.clear();

    EXPECT_FALSE(t.yukle(QStringLiteral("bozuk.Mvr"), dir.path()));
    EXPECT_EQ(k.uyarilar, QStringList{MvrTasarimi::bozukDosyaMesaji()});
    EXPECT_EQ(t.bantSatiri(MvrBant::Baslik), 15); // nothing changed

    k.uyarilar.clear();
    ASSERT_TRUE(t.yukle(QStringLiteral("\"iyi.Mvr\""), dir.path()));
    EXPECT_EQ(t.ogeler().size(), 1u);
    EXPECT_EQ(t.bantSatiri(MvrBant::Detay), 4);
    EXPECT_EQ(t.duzen().ondalik, 3);
    // Line numbers count from 1 over the whole file: three row counts, the decimals and one good
    // item come before the line without braces.
    EXPECT_EQ(k.uyarilar, QStringList{QStringLiteral("Okunamayan Satırlar Atlandı : 6")});

    // The same file again: its items are already placed.
    k.uyarilar.clear();
    // Set apart from the file's 4, so a refused load that still applied the band rows would show.
    t.setBantSatiri(MvrBant::Detay, 9);
    EXPECT_FALSE(t.yukle(QStringLiteral("iyi.Mvr"), dir.path()));
    EXPECT_EQ(k.uyarilar, QStringList{MvrTasarimi::tekrarMesaji()});
    EXPECT_EQ(t.ogeler().size(), 1u);
    EXPECT_EQ(t.bantSatiri(MvrBant::Detay), 9);

    // A cancelled question loads nothing.
    k.cevap = false;
    // With the item gone the repeat check can't be what stops this load; only the cancelled answer
    // can.
    t.sil(0);
    EXPECT_FALSE(t.yukle(QStringLiteral("iyi.Mvr"), dir.path()));
    EXPECT_TRUE(t.ogeler().empty());
}

TEST(MvrDesigner, TheRulerIsSixtyTwoNumberedLines)
{
    const textprint::TextDocument d = MvrTasarimi::cetvel();
    ASSERT_EQ(d.lineCount(), 62);
    const QByteArray rakam = "123456789012345678901234567890123456789012345678901234567890"
                             "123456789012345678901234567890123456789012345678901234567890123456";
    ASSERT_EQ(rakam.size(), 126);
    EXPECT_TRUE(d.bytes().startsWith(QByteArray("\x1b\x0f\r") + rakam + " 1\r\n"));
    EXPECT_TRUE(d.bytes().endsWith(QByteArray("\x1b\x0f\r") + rakam + " 62\r\n"));
    const QStringList s = MvrTasarimi::cetvelSatirlari();
    ASSERT_EQ(s.size(), 62);
    // The lines for the screen carry the digits alone, cut at 105 columns, without the control
    // bytes and line number of the printed ruler.
    EXPECT_EQ(s.first(), QString::fromLatin1(rakam.left(105)));
}

} // namespace
} // namespace darvo::report
