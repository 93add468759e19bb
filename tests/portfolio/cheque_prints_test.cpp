// The prints of the cheque and note operation slips and the cheque and note
// reports on a real firm: what they show is read back from the stored rows
// (the lines the database applied, their type names, the totals it kept).

#include "PortfolioFirm.h"

#include "db/Formats.h"
#include "portfolio/CekSenetBaskilari.h"
#include "portfolio/forms/CekSenetRaporlari.h"
#include "support/Shots.h"
#include "ui/report/ReportPainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace darvo::test {
namespace {

using portfolio::CekSenetFisTuru;
using portfolio::CekSenetRaporu;

// Builds a small firm with two customers, a cash box and a bank, stores cheques, notes and slips
// in it through plain SQL, and checks the texts that the slip prints and reports show. A slip is
// opened first, then lines are added that name an item already stored; the lines are inserted
// without an amount, so the expected amounts and totals are read back from the tables afterwards.
// Banded reports are laid out and turned into plain text, which the tests search row by row. Fixed
// texts are expected only where a label, a status name or a small sum is itself the point.
class ChequePrints : public PortfolioFirm {
protected:
    // The codes stored here (C1, C2, K1, B1) are written literally into the inserts of the helpers
    // below, so renaming one means changing those statements too.
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Çetin Öz"));
        // Both customers get their title as ADISOYADI as well, because the bulk slip test reads
        // that column back as the name it then looks for in the print.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET ADISOYADI = FIRMAUNVANI1"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Merkez', 0, 0, 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO) VALUES ('B1', 'Ziraat', "
                            "'Kadıköy', '555-1')"));
    }

    // A received cheque of C1: in the portfolio, or lodged at B1 (status 3).
    QString alinanCek(const char* tutar, int durum = 0, const QString& hesap = QStringLiteral("C1"))
    {
        // PORTFOYNO goes in as 0 and the number to use is the one RETURNING hands back, so callers
        // must keep the result and not count cheques themselves. The bank code is bound only for
        // status 3; with another status it is NULL. The amount travels as text, so "100.50" never
        // passes through a floating-point value.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, CEKBANKA, CEKSUBE, "
                                         "CEKHESAPNO, CEKKESIDEEDEN, TUTAR, VADE, TARIH, ALINANKISI, VERILENBANKAKODU, "
                                         "KASA, ACIKLAMA) VALUES (0, ?, 'A-7', 'Garanti', 'Moda', 'H9', 'Kemal Ay', ?, "
                                         "'2026-06-01', '2026-03-01', ?, ?, 'K1', 'müşteri çeki') RETURNING PORTFOYNO"),
                          {durum, QString::fromLatin1(tutar), hesap, durum == 3 ? QVariant(QStringLiteral("B1")) : QVariant()});
        // An insert that gives no row back ends as an empty item number.
        return q.next() ? q.value(0).toString() : QString();
    }
    QString firmaCeki(const QString& no, const char* tutar)
    {
        // The cheque number is the caller's own and comes back unchanged, so the call can stand
        // directly as the item argument of satir(). No issue date is stored here; a test that
        // filters by it sets KESIDETARIHI itself.
        exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI, ACIKLAMA) "
                            "VALUES (?, 0, ?, '2026-07-01', 'B1', 'C1', 'firma çeki')"),
             {no, QString::fromLatin1(tutar)});
        return no;
    }
    qint64 yeniFis(CekSenetFisTuru tur)
    {
        // Only the bank slip is told apart: another slip type gets a transaction slip for C1. The
        // bulk slip has tables of its own, so its test does not come through here.
        const QString sql = tur == CekSenetFisTuru::Banka
                                ? QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (BANKAKOD, TARIH, OZELKOD, ACIKLAMA) "
                                                 "VALUES ('B1', '2026-04-10', 'OZ', 'fiş notu') RETURNING DOSYANO")
                                : QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH, OZELKOD, ACIKLAMA) "
                                                 "VALUES ('C1', '2026-04-10', 'OZ', 'fiş notu') RETURNING DOSYANO");
        QSqlQuery q = run(sql);
        // Zero stands for an insert that returned no row.
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    void satir(CekSenetFisTuru tur, qint64 dosyaNo, int tip, const QString& portfoyNo)
    {
        // TUTAR is left out on purpose of both inserts: the tests read it back later to see what
        // the database put there. The transaction line also names the cash box K1, while the bank
        // line has no such column in its insert.
        if (tur == CekSenetFisTuru::Banka)
            exec(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI_H (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, ?, ?)"),
                 {dosyaNo, tip, portfoyNo});
        else
            exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                                "VALUES (?, ?, ?, 'K1')"),
                 {dosyaNo, tip, portfoyNo});
    }
    // A slip whose lines collect `n` received cheques (lodged at B1 on the bank slip).
    qint64 tahsilFisi(CekSenetFisTuru tur, int n)
    {
        // The slip has to exist before its lines, since each of them carries its DOSYANO.
        const qint64 no = yeniFis(tur);
        // The amounts run 100.50, 101.50, 102.50 and so on, so no two lines of a slip can be
        // mistaken for each other in the print. The temporary byte array lives until the whole
        // call is finished, which keeps the pointer from constData() valid inside alinanCek().
        for (int i = 0; i < n; ++i)
            satir(tur, no, 2, alinanCek(QByteArray::number(100 + i).append(".50").constData(),
                                        tur == CekSenetFisTuru::Banka ? 3 : 0));
        return no;
    }
    void duzen(CekSenetFisTuru tur, int satirSayisi)
    {
        const bool banka = tur == CekSenetFisTuru::Banka;
        const QString tablo = banka ? QStringLiteral("BANKA_CEKSENET_PARAMETRE") : QStringLiteral("CEKSENET_ISLEMLERI_PARAMETRE");
        // The old rows go first, so the one inserted next is the only layout, however often a test
        // calls this with another line count.
        exec(QStringLiteral("DELETE FROM ") + tablo);
        // Table and column names cannot be bound, so they are filled into the text; only the line
        // count is a bound value. The two tables spell some columns differently (TARIN, PORFOYNO)
        // and SQL takes them literally, so keep each as it stands. The 8 given for the slip number
        // is the width that the header check relies on when it reads 12 characters of label plus 8
        // of number.
        exec(QStringLiteral("INSERT INTO %1 (INDEXNO, %2, %3, %4, %5, OZELKOD, FISNOTU, ISLEMTIPI, %6, TUTAR, VADE, "
                            "ACIKLAMA, SATIRSAYISI, SOLBOSLUK, YAZDIRMA_TIPI) "
                            "VALUES (1, 8, 10, 20, 10, 6, 20, 16, 10, 12, 10, 20, ?, 40, 1)")
                 .arg(tablo, banka ? QStringLiteral("MAKBUZNO") : QStringLiteral("FISNO"),
                      banka ? QStringLiteral("BANKAKODU") : QStringLiteral("CARIKOD"),
                      banka ? QStringLiteral("BANKAADI") : QStringLiteral("CARIADI"),
                      banka ? QStringLiteral("TARIH") : QStringLiteral("TARIN"),
                      banka ? QStringLiteral("PORFOYNO") : QStringLiteral("PORTFOYNO")),
             {satirSayisi});
    }
    // The stored lines as a print shows them: type name|PORTFOYNO|amount.
    // The type's name is the slip's own name of the stored type.
    std::vector<std::string> kayitliSatirlar(CekSenetFisTuru tur, qint64 dosyaNo) const
    {
        const char* tablo = tur == CekSenetFisTuru::Banka ? "BANKA_CEKSENET_ISLEMLERI_H" : "CEKSENET_ISLEMLERI_HAREKET";
        std::vector<std::string> out;
        QSqlQuery q = run(QStringLiteral("SELECT ISLEMTIPI, PORTFOYNO, TUTAR FROM %1 WHERE DOSYANO = ? ORDER BY INDEXNO")
                              .arg(QLatin1String(tablo)),
                          {dosyaNo});
        while (q.next()) {
            const QString ad = portfolio::cekSenetIslemTipiAdi(tur, q.value(0).toInt());
            // An empty type name must fail here, because later it would be used as a search text,
            // and an empty text matches every row.
            EXPECT_FALSE(ad.isEmpty());
            // The amount goes through formatAmount() so it has the form expected in a print. The
            // callers split the result at '|' again, so none of the three parts may contain that
            // character.
            out.push_back((ad + '|' + q.value(1).toString().trimmed() + '|' + formatAmount(Decimal::fromVariant(q.value(2))))
                              .toStdString());
        }
        return out;
    }
    // A picture of the first page, for a person to look at (DARVO_SHOTS_DIR).
    static void resim(const report::Report& r, const char* ad)
    {
        // With the variable unset nothing is drawn or written, so an ordinary run leaves no files.
        // Once it is set, a picture that cannot be saved fails the test.
        const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(report::pageImage(report::layout(r), 0, 96).save(QDir(folder).filePath(QLatin1String(ad))));
        }
    }
    static QString metin(const report::Report& r)
    {
        const report::RenderedDocument d = report::layout(r);
        QString s;
        // All pages are joined, and the line break after each keeps the last row of one page from
        // running into the first row of the next.
        for (int p = 0; p < d.pageCount(); ++p)
            s += d.pageText(p) + '\n';
        return s;
    }
    // The rows of a print-out's text that show `anahtar`.
    static QStringList satirlariIle(const QString& text, const QString& anahtar)
    {
        // This is a case-sensitive substring match, so a short key such as "C1" also finds longer
        // words that contain it.
        return text.split('\n').filter(anahtar);
    }
    // The rows that show a stored line: its type name, item and amount as
    // separate words.
    static QStringList satirGosterenler(const QString& text, const std::string& kayitli)
    {
        const QStringList k = QString::fromStdString(kayitli).split('|');
        QStringList out;
        // The type name may hold spaces, so it is searched as a substring, while item and amount
        // must be whole words. Item 1 is therefore not found in a row that merely shows 10 or
        // 100.50.
        for (const QString& row : satirlariIle(text, k[0]))
            if (row.split(' ').contains(k[1]) && row.split(' ').contains(k[2]))
                out << row;
        return out;
    }
};

TEST_F(ChequePrints, TextPrintsFillTheFormAndShowTheStoredLines)
{
    struct Vaka {
        CekSenetFisTuru tur;
        int satirSayisi;
        int beklenen;
    };
    // 4 lines: the transaction slip ends its form one line later than the bank slip.
    for (const Vaka d : {Vaka{CekSenetFisTuru::Islem, 30, 31}, Vaka{CekSenetFisTuru::Islem, 5, 12},
                          Vaka{CekSenetFisTuru::Banka, 30, 30}, Vaka{CekSenetFisTuru::Banka, 5, 12}}) {
        const bool banka = d.tur == CekSenetFisTuru::Banka;
        SCOPED_TRACE(banka ? "bank" : "transaction");
        duzen(d.tur, d.satirSayisi);
        // The cases share one database, so each opens its own slip, and the expected lines are
        // read by that slip's number.
        const qint64 no = tahsilFisi(d.tur, 4);
        const auto p = portfolio::CekSenetFisParametre::oku(m_db, d.tur);
        EXPECT_TRUE(p.metinle());
        const QStringList lines = portfolio::cekSenetFisMetni(m_db, d.tur, no).lines();
        EXPECT_EQ(lines.size(), d.beklenen);

        // Header: number, the account's (bank's) code and name from the cards.
        EXPECT_EQ(lines.at(1).left(12 + 8).trimmed(), QStringLiteral("Makbuz No : ") + QString::number(no));
        // The slip row holds just the account or bank code; the name on the next line has to come
        // from the customer or bank card.
        EXPECT_TRUE(lines.at(2).contains(banka ? QStringLiteral("B1") : QStringLiteral("C1")));
        EXPECT_TRUE(lines.at(3).contains(banka ? QStringLiteral("Ziraat") : QStringLiteral("Ayşe Işık")));
        // Each line as stored: the type's name, the item, the amount the
        // database copied from it.
        const auto kayitli = kayitliSatirlar(d.tur, no);
        // This has to stop the test on a mismatch, as the loop below indexes four entries.
        ASSERT_EQ(kayitli.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The columns are padded with spaces; simplified() shrinks each run to a single one,
            // so the split gives clean words to compare.
            const QStringList alanlar = lines.at(6 + i).simplified().split(' ');
            const QStringList k = QString::fromStdString(kayitli[i]).split('|');
            EXPECT_TRUE(lines.at(6 + i).startsWith(k[0])) << lines.at(6 + i).toStdString();
            EXPECT_TRUE(alanlar.contains(k[1]) && alanlar.contains(k[2])) << lines.at(6 + i).toStdString();
        }
    }
}

TEST_F(ChequePrints, BulkSlipPrintsBandedWithEachLinesOwnAccount)
{
    // Even with a text layout of the transaction slip set, the bulk slip
    // has none of its own.
    duzen(CekSenetFisTuru::Islem, 30);
    EXPECT_FALSE(portfolio::CekSenetFisParametre::oku(m_db, CekSenetFisTuru::Toplu).metinle());

    // The slip is inserted by hand, with an account on each line instead of one in the header.
    QSqlQuery q = run(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_TOPLU (TARIH, ACIKLAMA) VALUES ('2026-04-10', "
                                     "'toplu') RETURNING DOSYANO"));
    ASSERT_TRUE(q.next());
    const qint64 no = q.value(0).toLongLong();
    // Each account brings its own cheque, 11.00 for C1 and 22.00 for C2, so a line printed with
    // the other account's name or amount shows up.
    for (const QString& hesap : {QStringLiteral("C1"), QStringLiteral("C2")})
        exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_TOP_HAREKET (DOSYANO, CARIKOD, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                            "VALUES (?, ?, 2, ?, 'K1')"),
             {no, hesap, alinanCek(hesap == QStringLiteral("C1") ? "11.00" : "22.00", 0, hesap)});
    const QString t = metin(portfolio::cekSenetFisDokumu(m_db, CekSenetFisTuru::Toplu, no));
    // No order is asked for, because each stored line is looked up in the print by its customer's
    // name.
    QSqlQuery l = run(QStringLiteral("SELECT L.CARIKOD, C.ADISOYADI, L.TUTAR FROM CEKSENET_ISLEMLERI_TOP_HAREKET L "
                                     "JOIN CARI_BASLIK C ON C.CARIKOD = L.CARIKOD WHERE L.DOSYANO = ?"),
                      {no});
    int n = 0;
    while (l.next()) {
        ++n;
        const QStringList row = satirlariIle(t, l.value(1).toString().trimmed());
        // Exactly one row may show the name; the checks after it also need that row to exist.
        ASSERT_EQ(row.size(), 1) << t.toStdString();
        EXPECT_TRUE(row.first().contains(l.value(0).toString().trimmed() + ' ')
                    && row.first().contains(formatAmount(Decimal::fromVariant(l.value(2)))))
            << row.first().toStdString();
    }
    // Without this count a join that found nothing would skip the loop and let the test pass
    // unchecked.
    EXPECT_EQ(n, 2);
    // The test never writes TOPLAMTUTAR, so the print is compared with the total the database
    // keeps in the slip's header.
    EXPECT_TRUE(satirlariIle(t, QStringLiteral("Toplam Tutar")).join(' ').contains(formatAmount(Decimal::fromVariant(
        scalar(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI_TOPLU WHERE DOSYANO = ?"), {no})))))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Kalan")));
}

TEST_F(ChequePrints, TransactionPrintOutShowsStoredLinesTotalAndRemainingItems)
{
    // The three cheques on this slip, 100.50, 101.50 and 102.50, all belong to C1 and are
    // collected by it, which is why none of them counts as remaining below.
    const qint64 no = tahsilFisi(CekSenetFisTuru::Islem, 3);
    // C1 keeps nothing in play; C2 is not the slip's account.
    alinanCek("999.00", 0, QStringLiteral("C2"));
    QString t = metin(portfolio::cekSenetFisDokumu(m_db, CekSenetFisTuru::Islem, no));
    const auto kayitli = kayitliSatirlar(CekSenetFisTuru::Islem, no);
    ASSERT_EQ(kayitli.size(), 3u);
    for (const std::string& s : kayitli)
        EXPECT_EQ(satirGosterenler(t, s).size(), 1) << s << '\n' << t.toStdString();
    // The expected total is the stored one and not a sum made here, so print and database have to
    // agree.
    const Decimal toplam = Decimal::fromVariant(
        scalar(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {no}));
    EXPECT_TRUE(satirlariIle(t, QStringLiteral("Toplam Tutar")).join(' ').contains(formatAmount(toplam)))
        << t.toStdString();
    // With nothing left the labels are missing altogether; a count of zero is not printed.
    EXPECT_FALSE(t.contains(QStringLiteral("Kalan Çek")));
    EXPECT_FALSE(t.contains(QStringLiteral("Kalan Senet")));

    // Two cheques of C1 left in play (one lodged at the bank): counted
    // with their sum; still no note labels.
    alinanCek("10.00");
    // The two make 10.00 + 5.25 = 15.25. If the 999.00 cheque of C2 were counted too, the print
    // would show 3 items and 1014.25.
    alinanCek("5.25", 3);
    // The print-out has to be built again, because the earlier text was made before these two
    // cheques existed.
    const report::Report dokum = portfolio::cekSenetFisDokumu(m_db, CekSenetFisTuru::Islem, no);
    resim(dokum, "cek_senet_dokum.png");
    t = metin(dokum);
    EXPECT_TRUE(t.contains(QStringLiteral("Kalan Çek Sayısı : 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Kalan Çek Tutarı : ") + formatAmount(*Decimal::parse("15.25"))));
    EXPECT_FALSE(t.contains(QStringLiteral("Kalan Senet")));
}

TEST_F(ChequePrints, BankPrintOutNamesEveryTypeAndCriteriaNumbersCompareAsNumbers)
{
    // Slip 1 collects a lodged cheque and pays a firm cheque: both type
    // names print, not only the collection's.
    const qint64 ilk = tahsilFisi(CekSenetFisTuru::Banka, 1);
    // The line refers to an issued cheque by its own number F-1, where the collection line uses a
    // portfolio number. Type 0 and type 2 thus stand side by side on one slip.
    satir(CekSenetFisTuru::Banka, ilk, 0, firmaCeki(QStringLiteral("F-1"), "300.00"));
    const report::Report dokum = portfolio::cekSenetFisDokumu(m_db, CekSenetFisTuru::Banka, ilk);
    resim(dokum, "banka_cek_senet_dokum.png");
    QString t = metin(dokum);
    const auto kayitli = kayitliSatirlar(CekSenetFisTuru::Banka, ilk);
    ASSERT_EQ(kayitli.size(), 2u);
    for (const std::string& s : kayitli)
        EXPECT_EQ(satirGosterenler(t, s).size(), 1) << s << '\n' << t.toStdString();
    // Branch and account number are not stored with the slip; they can only come from the card of
    // B1.
    EXPECT_TRUE(t.contains(QStringLiteral("Kadıköy")) && t.contains(QStringLiteral("555-1")));
    EXPECT_TRUE(t.contains(formatAmount(Decimal::fromVariant(scalar(
        QStringLiteral("SELECT TOPLAMTUTAR FROM BANKA_CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {ilk})))));

    // Slips up to 7, and 50: "Makbuz No" 5 to 7 takes 5, 6 and 7 with their lines.
    while (yeniFis(CekSenetFisTuru::Banka) < 7) {
    }
    // Number 50 is the telling one: compared as text, "50" lies between "5" and "7" and would be
    // listed with them.
    exec(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (DOSYANO, BANKAKOD, TARIH) VALUES (50, 'B1', '2026-04-10')"));
    // Only slip 6 gets a line, so the middle one of the three slips found must hold one item and a
    // total of 12.00.
    satir(CekSenetFisTuru::Banka, 6, 2, alinanCek("12.00", 3));
    portfolio::BankaCekSenetKriter k;
    k.noAlt = QStringLiteral("5");
    k.noUst = QStringLiteral("7");
    const auto fisler = portfolio::bankaCekSenetFisleri(m_db, portfolio::bankaCekSenetKriterKosulu(k));
    std::vector<qint64> nolar;
    for (const auto& f : fisler)
        nolar.push_back(f.dosyaNo);
    EXPECT_EQ(nolar, (std::vector<qint64>{5, 6, 7}));
    // The next checks index the second slip, so a wrong count has to stop the test here.
    ASSERT_EQ(fisler.size(), 3);
    EXPECT_EQ(fisler[1].satirlar.size(), 1);
    EXPECT_EQ(fisler[1].toplam.toString(), QStringLiteral("12.00"));

    // A quote, or text, in a number box: no slip, no failure.
    k.noAlt = QStringLiteral("5'");
    // The upper bound is still 7, so the empty list comes from the unreadable lower bound alone;
    // it is not dropped as if the box were blank.
    EXPECT_TRUE(portfolio::bankaCekSenetFisleri(m_db, portfolio::bankaCekSenetKriterKosulu(k)).isEmpty());
    // Nothing set: every slip.
    EXPECT_EQ(portfolio::bankaCekSenetFisleri(m_db, portfolio::bankaCekSenetKriterKosulu({})).size(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM BANKA_CEKSENET_ISLEMLERI")).toInt());
}

TEST_F(ChequePrints, ItemReportsLabelEachStatusAndSumTheStoredRows)
{
    const QString portfoyde = alinanCek("100.00", 0);
    const QString tanimsiz = alinanCek("20.00", 0, QStringLiteral("C2"));
    // Code 9 has no name among the received cheques' statuses, and the report must then print
    // TANIMSIZ instead of leaving the row out.
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET CEKDURUMU = 9 WHERE PORTFOYNO = ?"), {tanimsiz});
    alinanCek("7.25", 3);

    // All boxes unticked: every item, the stored sum, a blank average.
    const QString t = metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::AlinanCekler, portfolio::CekSenetRaporKriter{}));
    // Three cheques are stored at this point, 100.00, 20.00 and 7.25, so the summary row should
    // show a count of 3 and a sum of 127.25.
    const QString say = satirlariIle(t, QStringLiteral("Listelenen Kayıt Sayısı")).join(' ');
    EXPECT_TRUE(say.contains(scalar(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN")).toString())) << say.toStdString();
    EXPECT_TRUE(say.contains(formatAmount(Decimal::fromVariant(scalar(QStringLiteral("SELECT SUM(TUTAR) FROM CEKLER_ALINAN"))))));
    EXPECT_FALSE(say.contains(QStringLiteral("Ort Vade")));
    const QStringList c2 = satirlariIle(t, QStringLiteral("Çetin Öz"));
    ASSERT_EQ(c2.size(), 1) << t.toStdString();
    EXPECT_TRUE(c2.first().contains(QStringLiteral("TANIMSIZ")));
    // The detail text is put together from four columns in the order bank, branch, account number,
    // cheque number.
    EXPECT_TRUE(c2.first().contains(QStringLiteral("Garanti - Moda - H9 - A-7")));
    // C1 has two rows in this report, one in the portfolio and one lodged; the filter leaves the
    // lodged one.
    EXPECT_TRUE(satirlariIle(t, QStringLiteral("Ayşe Işık")).filter(QStringLiteral("BAN.TAH.VERİLDİ")).size() == 1);
    // The endorsee column belongs to the wide form tested further down and must not appear here.
    EXPECT_FALSE(t.contains(QStringLiteral("Cirolanan Cari")));

    // Status choice i picks code i - 1 and is named as the report prints it.
    const QStringList secenek = portfolio::cekSenetRaporDurumSecenekleri(CekSenetRaporu::AlinanCekler);
    // Index 4 stands for code 3, as index 0 is the choice for all statuses.
    EXPECT_EQ(secenek.at(4), portfolio::cekSenetRaporDurumu(CekSenetRaporu::AlinanCekler, 3));
    portfolio::CekSenetRaporKriter k;
    k.durum = 3;
    const QString lodged = metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::AlinanCekler, k));
    EXPECT_TRUE(satirlariIle(lodged, QStringLiteral("Listelenen Kayıt Sayısı")).join(' ').contains(QStringLiteral(": 1")))
        << lodged.toStdString();
    // An account with a quote is a value, not SQL.
    k = {};
    k.cariKod = QStringLiteral("C1' OR '1'='1");
    EXPECT_NO_THROW(metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::AlinanCekler, k)));

    // The listing's print: its own query and bound values, its average text,
    // landscape with the endorsee, bank and cash columns.
    SqlKosulu kosul;
    // The condition carries a named placeholder and its value separately. It is used twice below:
    // veIle() joins its text to the select, and the object itself is handed over so the value can
    // be bound.
    kosul.ekle(QStringLiteral("ALINANKISI = :CARI"));
    kosul.deger(QStringLiteral("CARI"), QStringLiteral("C1"));
    // The select already has a WHERE that veIle() continues, and ORDER BY must come after it.
    // Swapping these pieces would give broken SQL.
    const report::Report yatayRapor = portfolio::cekSenetRaporu(
        m_db, CekSenetRaporu::AlinanCekler,
        // A tab's own select, which names a column twice and more than the report reads.
        QStringLiteral("SELECT PORTFOYNO, ALINANKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, TARIH, CEKDURUMU, "
                       "VERILENBANKAKODU, KASA, CIROKISI, CEKNO, CEKKESIDEEDEN, CEKSUBE, CEKHESAPNO, CEKBANKA, "
                       "CEKKESIDEEDEN, S_MERKEZI FROM CEKLER_ALINAN Cekler_alinan WHERE PORTFOYNO <> 0")
            + kosul.veIle() + QStringLiteral(" ORDER BY VADE"),
        kosul, QStringLiteral("Ort Vade : 12"), true);
    EXPECT_TRUE(yatayRapor.page.isLandscape());
    resim(yatayRapor, "alinan_cekler_yatay.png");
    const QString yatay = metin(yatayRapor);
    EXPECT_TRUE(yatay.contains(QStringLiteral("Cirolanan Cari")) && yatay.contains(QStringLiteral("Verilen Banka")));
    EXPECT_TRUE(yatay.contains(QStringLiteral("Ort Vade : 12")));
    EXPECT_FALSE(yatay.contains(QStringLiteral("Çetin Öz")));
    // The select fetches just the bank's code B1, so the name Ziraat shows that the report looks
    // it up.
    EXPECT_TRUE(satirlariIle(yatay, QStringLiteral("BAN.TAH.VERİLDİ")).join(' ').contains(QStringLiteral("Ziraat")));
    // C1 owns the cheques of 100.00 and 7.25; the third one belongs to C2 and the bound account
    // keeps it out.
    EXPECT_TRUE(satirlariIle(yatay, QStringLiteral("Listelenen Kayıt Sayısı")).join(' ').contains(QStringLiteral(": 2")));
    (void)portfoyde;
}

TEST_F(ChequePrints, IssuedReportsUseTheirOwnStatusTablesAndDates)
{
    firmaCeki(QStringLiteral("F-1"), "300.00");
    firmaCeki(QStringLiteral("F-2"), "50.00");
    // F-2 gets the last day of February and F-1 the day after it, so the range at the end of the
    // test has one cheque on each side of its border.
    exec(QStringLiteral("UPDATE CEKLER_VERILEN SET CEKDURUMU = 4, KESIDETARIHI = '2026-02-28' WHERE CEKNO = 'F-2'"));
    exec(QStringLiteral("UPDATE CEKLER_VERILEN SET KESIDETARIHI = '2026-03-01' WHERE CEKNO = 'F-1'"));
    const QString t = metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::VerilenCekler, portfolio::CekSenetRaporKriter{}));
    EXPECT_TRUE(satirlariIle(t, QStringLiteral("F-2")).join(' ').contains(QStringLiteral("İade Alınmış")));
    EXPECT_TRUE(satirlariIle(t, QStringLiteral("F-1")).join(' ').contains(QStringLiteral("C1 Ayşe Işık")));
    // Code 4 reads "İade Alınmış" on an issued cheque and "İade Edilmiş" on an issued note, so one
    // shared name table for both would be wrong.
    EXPECT_EQ(portfolio::cekSenetRaporDurumu(CekSenetRaporu::VerilenSenetler, 4), QStringLiteral("İade Edilmiş"));
    // A received note's details are its addresses and city.
    exec(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, SENETKESIDEEDEN, SENETADRES1, SENETADRES2, "
                        "SENETSEHIR, TUTAR, VADE, ALINANKISI) VALUES (0, 5, 'Ali Can', 'Gül Sk.', 'No 3', 'Bursa', 12, "
                        "'2026-05-01', 'C1')"));
    const QString senet =
        metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::AlinanSenetler, portfolio::CekSenetRaporKriter{}));
    const QStringList ali = satirlariIle(senet, QStringLiteral("Ali Can"));
    ASSERT_EQ(ali.size(), 1) << senet.toStdString();
    // Both address parts are joined by a space and the city follows after a slash. Status 5 of a
    // received note prints as KARŞILIKSIZ.
    EXPECT_TRUE(ali.first().contains(QStringLiteral("Gül Sk. No 3 / Bursa")) && ali.first().contains(QStringLiteral("KARŞILIKSIZ")));
    // Asked directly, a code without a name gives an empty text.
    EXPECT_EQ(portfolio::cekSenetRaporDurumu(CekSenetRaporu::VerilenCekler, 7), QString());

    // The issue-date range holds its last day and nothing after it.
    portfolio::CekSenetRaporKriter k;
    // F-2 is dated on the closing day itself and must stay in, while F-1, dated 1 March, must drop
    // out.
    k.tarihBas = QDate(2026, 2, 1);
    k.tarihSon = QDate(2026, 2, 28);
    const QString subat = metin(portfolio::cekSenetRaporu(m_db, CekSenetRaporu::VerilenCekler, k));
    EXPECT_TRUE(subat.contains(QStringLiteral("F-2")));
    EXPECT_FALSE(subat.contains(QStringLiteral("F-1")));
}

TEST_F(ChequePrints, TheItemCriteriaWindowPrintsTheChosenStatusOfItsReport)
{
    alinanCek("100.00", 0);
    const QString lodged = alinanCek("7.25", 3);
    // Each of the two unwanted cheques fails just one condition: the 100.00 one is C1's but not
    // lodged, this one is lodged but belongs to C2. A single row can remain only if both choices
    // take effect.
    alinanCek("8.00", 3, QStringLiteral("C2"));

    CriteriaDialog d(cekSenetKriterRaporu(CekSenetRaporu::AlinanCekler), m_db);
    auto* durum = d.control<QComboBox>(QStringLiteral("durum"));
    auto* cari = d.control<QComboBox>(QStringLiteral("cari"), CriteriaDialog::CodeFrom);
    auto* vade = d.control<QCheckBox>(QStringLiteral("vade"), CriteriaDialog::Toggle);
    // The pointers are used from here on, so a control missing under its key has to end the test.
    ASSERT_TRUE(durum && cari && vade);
    // The received reports' own status texts, after "Hepsi"; nothing is
    // limited at the start.
    QStringList secenekler;
    for (int i = 0; i < durum->count(); ++i)
        secenekler << durum->itemText(i);
    EXPECT_EQ(secenekler, portfolio::cekSenetRaporDurumSecenekleri(CekSenetRaporu::AlinanCekler));
    EXPECT_EQ(durum->currentIndex(), 0);
    EXPECT_EQ(cari->currentText(), QStringLiteral("<Hepsi>"));
    EXPECT_FALSE(vade->isChecked());

    // "BAN.TAH.VERİLDİ" (code 3) by keys, C1 chosen: only C1's lodged cheque.
    d.show();
    // Key presses go to the box itself, as a user would choose. Four steps down from index 0 reach
    // index 4, which is status code 3.
    durum->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(durum, Qt::Key_Down);
    ASSERT_EQ(durum->currentText(), QStringLiteral("BAN.TAH.VERİLDİ"));
    cari->setCurrentIndex(cari->findText(QStringLiteral("C1")));
    saveShot(&d, QStringLiteral("cek_senet_kriter.png"));
    // build() may give no report, so the result is checked before it is read.
    const auto r = d.build();
    ASSERT_TRUE(r.has_value());
    const QString t = metin(*r);
    const QStringList satirlar = t.split('\n').filter(QStringLiteral("BAN.TAH.VERİLDİ"));
    ASSERT_EQ(satirlar.size(), 1) << t.toStdString();
    EXPECT_TRUE(satirlar.first().contains(lodged + ' ') && satirlar.first().contains(QStringLiteral("7.25")));
    EXPECT_TRUE(t.contains(QStringLiteral("ALINAN MÜŞTERİ / CARİ ÇEKLER RAPORU")));
    resim(*r, "alinan_cekler.png");
}

} // namespace
} // namespace darvo::test
