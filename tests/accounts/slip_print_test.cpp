// The prints of a current-account slip: the banded print-out selects the
// slip by its key (a collection and a payment slip with the same number
// never print in each other's place) and shows its lines, totals and the
// account; the template kinds 23, 8 and 22 get their named datasets, which
// hold what the default templates read, and their dialog titles; the
// designer the print dialog opens previews its kind with the slip printed.

#include "AccountsFirm.h"

#include "accounts/CariBordroDokum.h"
#include "accounts/forms/CariBordroYazdir.h"
#include "report/PrintKinds.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace darvo::test {
namespace {

using namespace darvo::accounts;

// Fixture for the slip tests: each test starts with one account, C1, and two slips that share the
// number A7 but differ in type and key, so a lookup by number alone would be ambiguous.
class SlipPrint : public AccountsFirm {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the FIRMA statement after it is an UPDATE, which
        // changes nothing unless a firm row already exists, and the print-out test looks for that
        // firm name.
        AccountsFirm::SetUp();
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Deneme Ticaret', ADRESI1 = 'Atatürk Cad. 5', SEHIR = 'İzmir'"));
        addAccount(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET HANGIADRES = 1, ISADRES1 = 'Çarşı Sok. 3', ISILCE = 'Konak', "
                            "ISILGOS = 'İzmir', ISTEL = '555' WHERE CARIKOD = 'C1'"));
        exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K0', 'Merkez Kasa', 0, 0)"));
        // A collection slip and a payment slip under the same number; the
        // header totals as the posting would leave them.
        m_tahsilat = slip(1, "A", 7, "1434.50", "1000.00", "434.50", "Mart tahsilatı");
        // The three lines add up to the header given above: 1000.00 cash, 400.00 + 34.50 = 434.50
        // in notes, 1434.50 in all. Change an amount here and the header strings must follow.
        line(m_tahsilat, 0, "Peşin", "2026-03-10", "1000.00", 0, "1", "K0", QVariant());
        // The note is inserted while the arguments are evaluated, so its PORTFOYNO exists before
        // the slip line that refers to it.
        line(m_tahsilat, 2, "Senet 1", "2026-04-30", "400.00", 0, "1", QVariant(), note("400.00"));
        line(m_tahsilat, 2, "Senet 2", "2026-05-31", "34.50", 0, "1", QVariant(), note("34.50"));
        m_tediye = slip(2, "A", 7, "250.00", "250.00", "0", "Tediye");
        line(m_tediye, 0, "Ödeme", "2026-03-11", "250.00", 0, "1", "K0", QVariant());
    }
    // Inserts a slip header for C1 and returns its key. Series and number are stored apart and
    // also joined: "A" and 7 give BORDRONO "A7".
    qint64 slip(int tip, const char* seri, int no, const char* toplam, const char* nakit, const char* senet,
                const char* aciklama)
    {
        // INDEXNO is sent as 0 and read back through RETURNING, so the tests work with the key the
        // row really has. The description is decoded as UTF-8 because it holds Turkish letters;
        // the other texts are plain ASCII.
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG, "
                                         "BORDRONO, ACIKLAMA, TOPLAMTUTAR, NAKITTOPLAM, SENETTOPLAM, ORT_GUN, ORT_VADE) "
                                         "VALUES (0, ?, 'C1', '2026-03-10', ?, ?, ?, ?, ?, ?, ?, 12, '2026-03-22') "
                                         "RETURNING INDEXNO"),
                          {tip, QString::fromLatin1(seri), no, QString::fromLatin1(seri) + QString::number(no),
                           QString::fromUtf8(aciklama), QString::fromLatin1(toplam), QString::fromLatin1(nakit),
                           QString::fromLatin1(senet)});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Inserts a received note from C1 and returns its PORTFOYNO. Each note gets the due date
    // 2026-04-30, while the line "Senet 2" carries 2026-05-31; the print-out is expected to show
    // the line's date.
    qint64 note(const char* tutar)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, ALINANKISI) "
                                         "VALUES (0, 0, ?, '2026-04-30', 'C1') RETURNING PORTFOYNO"),
                          {QString::fromLatin1(tutar)});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Adds a line to the slip whose key is fis. The key goes into LINEINDEX, not INDEXNO: that
    // column ties a line to its header, and INDEXNO belongs to the line itself.
    void line(qint64 fis, int kod, const char* aciklama, const char* vade, const char* tutar, int pb, const char* kur,
              const QVariant& kasa, const QVariant& portfoy)
    {
        // An invalid QVariant is bound as NULL, so a cash line has no note and a note line no cash
        // box. A valid note key is bound as text.
        exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, ACIKLAMA, VADE, TUTARI, "
                            "PARABIRIMI, PARAKUR, KASAKODU, PORTFOYNO, BORDROTIPI) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {fis, kod, QString::fromUtf8(aciklama), QString::fromLatin1(vade), QString::fromLatin1(tutar), pb,
              QString::fromLatin1(kur), kasa, portfoy.isValid() ? QVariant(portfoy.toString()) : QVariant()});
    }
    // Keys of the two slips, filled by SetUp; GoogleTest builds a new fixture object for each
    // test, so they are never carried over.
    qint64 m_tahsilat = 0;
    qint64 m_tediye = 0;
};

TEST_F(SlipPrint, TheBandedPrintOutShowsTheSlipOfItsKeyWithItsLinesAndTotals)
{
    const report::RenderedDocument doc = report::layout(cariBordroDokumu(m_db, m_tahsilat));
    // Fatal on purpose: page 0 is read next.
    ASSERT_EQ(doc.pageCount(), 1);
    const QString page = doc.pageText(0);
    // A line prints as its position, kind, description, date, amount, currency and rate. So code
    // 0, "Peşin", 2026-03-10, 1000.00, currency 0 and rate 1 become "1 ) Nakit Peşin 10/03/2026
    // 1,000.00 TL 1.00"; code 2 prints as "Senet".
    for (const char* expected :
         {"Deneme Ticaret", "Tahsilat Fişi", "Sayfa :1", "Ayşe Işık", "Çarşı Sok. 3   Konak / ", " - Tel  :555",
          "Fiş No :", "A7", "Mart tahsilatı", "1 ) Nakit Peşin 10/03/2026 1,000.00 TL 1.00",
          "2 ) Senet Senet 1 30/04/2026 400.00 TL 1.00", "3 ) Senet Senet 2 31/05/2026 34.50 TL 1.00",
          "TOPLAMTUTAR 1,434.50", "Toplam Nakit  1,000.00", "Toplam Senet 434.50",
          "Yukarıda detayi verilen 1,434.50 TL  hesabınıza ALACAK olarak kaydedilmiştir"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    // The average days and due date as the database keeps them.
    QSqlQuery ort = run(QStringLiteral("SELECT ORT_GUN, ORT_VADE FROM CARI_BORDRO WHERE INDEXNO = ?"), {m_tahsilat});
    // The values are read back instead of repeating the 12 days and 2026-03-22 that slip() sends,
    // so the check holds for whatever the row contains.
    ASSERT_TRUE(ort.next());
    EXPECT_TRUE(page.contains(QStringLiteral("Ortalama Gün ") + QString::number(ort.value(0).toInt()))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Ortalama Vede ") + ort.value(1).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Ödeme"))) << "the payment slip of the same number stays out";

    // The same check the other way round: type 2 changes the heading to "Tediye Fişi" and the
    // closing sentence from ALACAK to BORÇ, and the collection's "Peşin" must not appear.
    const QString tediye = report::layout(cariBordroDokumu(m_db, m_tediye)).pageText(0);
    EXPECT_TRUE(tediye.contains(QStringLiteral("Tediye Fişi")));
    EXPECT_TRUE(tediye.contains(QStringLiteral("1 ) Nakit Ödeme 11/03/2026 250.00 TL 1.00"))) << tediye.toStdString();
    EXPECT_TRUE(tediye.contains(QStringLiteral("hesabınıza BORÇ olarak")));
    EXPECT_FALSE(tediye.contains(QStringLiteral("Peşin")));

    // A key with no slip behind it must throw, not yield an empty document.
    EXPECT_THROW(cariBordroDokumu(m_db, m_tediye + 1000), std::runtime_error);

    const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (!folder.isEmpty()) {
        // The picture is written only when the variable names a folder; saving an image does not
        // create missing folders, so that is done first.
        QDir().mkpath(folder);
        EXPECT_TRUE(report::pageImage(doc, 0, 101.6).save(QDir(folder).filePath(QStringLiteral("account_slip_printout.png"))));
    }
}

TEST_F(SlipPrint, EachTemplateKindGetsItsNamedDatasetsAndTheDefaultTemplatesFindTheirFields)
{
    const struct {
        int kind;
        bool tahsilat;
        QStringList names;
        const char* lineSet;
        // Kind 23 counts all three slip lines, while kind 8 counts only the two notes, since the
        // cash line has none.
        int lineRows;
        const char* title;
    } cases[] = {
        {23, true, {"frxBordroBaslik", "frxBordRoDetay", "frxCari"}, "frxBordRoDetay", 3, "Tahsilat Fiş No A7"},
        {8, true, {"frxBordroBaslik", "frxBordRoDetay", "frxSenet"}, "frxSenet", 2, "Tediye Fişi Döküm A-7"},
        {22, false, {"frxCari_Bordro", "frxCari_Bordro_Hareket", "frxCari"}, "frxCari_Bordro_Hareket", 1,
         "Tediye Fiş No A7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const qint64 fis = c.tahsilat ? m_tahsilat : m_tediye;
        const report::Bindings b = cariBordroSablonVerileri(m_db, fis, c.kind);
        QStringList names = b.keys();
        // List equality depends on order, so both sides are sorted; comparing whole lists also
        // catches a dataset too many.
        names.sort();
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(names, expected);
        EXPECT_EQ(b.value(QString::fromLatin1(c.lineSet))->rowCount(), c.lineRows);
        // An empty result means the template finds everything it reads; otherwise the entries are
        // joined into the failure message.
        EXPECT_TRUE(report::checkTemplate(report::PrintKinds::defaultTemplate(c.kind), b).isEmpty())
            << report::checkTemplate(report::PrintKinds::defaultTemplate(c.kind), b).join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(cariBordroSablonBasligi(m_db, fis, c.kind), QString::fromUtf8(c.title));
    }
    // The header is the slip of the key, and the notes are those of its
    // note lines in line order.
    const report::Bindings senet = cariBordroSablonVerileri(m_db, m_tahsilat, 8);
    const auto& s = senet.value(QStringLiteral("frxSenet"));
    EXPECT_EQ(s->value(0, QStringLiteral("SA_TUTAR")).toString(), QStringLiteral("400.00"));
    EXPECT_EQ(s->value(1, QStringLiteral("SA_TUTAR")).toString(), QStringLiteral("34.50"));
    // The note row stores only the account code C1; the dataset must supply the account's name.
    EXPECT_EQ(s->value(0, QStringLiteral("SA_ALINANKISIADI")).toString(), QStringLiteral("Ayşe Işık"));
    const auto& h = senet.value(QStringLiteral("frxBordroBaslik"));
    ASSERT_EQ(h->rowCount(), 1);
    // Type 1 shows that the collection was picked, not the payment slip also numbered A7.
    EXPECT_EQ(h->value(0, QStringLiteral("BB_BORDROTIPI")).toInt(), 1);
    const auto& d = cariBordroSablonVerileri(m_db, m_tahsilat, 23).value(QStringLiteral("frxBordRoDetay"));
    EXPECT_EQ(d->value(2, QStringLiteral("BD_HAREKETADI")).toString(), QStringLiteral("Senet"));
    EXPECT_EQ(d->value(2, QStringLiteral("BD_PARABIRIMIADI")).toString(), QStringLiteral("TL"));
    EXPECT_EQ(d->value(0, QStringLiteral("BD_KASAADI")).toString(), QStringLiteral("Merkez Kasa"));
    // An unsupported kind is reported as invalid_argument, unlike the runtime_error for a missing
    // slip.
    EXPECT_THROW(cariBordroSablonVerileri(m_db, m_tahsilat, 4), std::invalid_argument);
}

TEST_F(SlipPrint, TheDesignerPreviewsEachTemplateKindWithTheSlipBeingPrinted)
{
    const struct {
        int kind;
        qint64* fis;
        const char* header;
        const char* lines;
        int lineRows;
    } cases[] = {
        {23, &m_tahsilat, "frxBordroBaslik", "frxBordRoDetay", 3},
        {8, &m_tahsilat, "frxBordroBaslik", "frxSenet", 2},
        {22, &m_tediye, "frxCari_Bordro", "frxCari_Bordro_Hareket", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clears any earlier preview, so the one found below can only come from this pass.
        report::PrintKinds::setPreview(c.kind, {});
        // The user leaves the print dialog; the designer it offered had the
        // slip's datasets all the same.
        QString dialog;
        // Must be queued before the print call, which blocks in the modal dialog: the timer fires
        // inside the dialog's event loop and closes it, letting the call return false.
        QTimer::singleShot(0, [&dialog] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                dialog = d->objectName();
                d->close();
            }
        });
        EXPECT_FALSE(cariBordroYazdir(m_db, {*c.fis, c.kind}, nullptr));
        EXPECT_EQ(dialog, QStringLiteral("F_Dos_Yazdir"));
        const report::PreviewData onizleme = report::PrintKinds::preview(c.kind);
        ASSERT_TRUE(onizleme);
        // The preview is a function that yields the datasets when called, here after the dialog
        // has closed.
        const report::Bindings b = onizleme();
        EXPECT_EQ(b.keys().size(), cariBordroSablonVerileri(m_db, *c.fis, c.kind).keys().size());
        const auto& h = b.value(QString::fromLatin1(c.header));
        ASSERT_TRUE(h);
        ASSERT_EQ(h->rowCount(), 1);
        EXPECT_EQ(h->value(0, QStringLiteral("BB_INDEXNO")).toLongLong(), *c.fis);
        EXPECT_EQ(b.value(QString::fromLatin1(c.lines))->rowCount(), c.lineRows);
        EXPECT_TRUE(report::checkTemplate(report::PrintKinds::defaultTemplate(c.kind), b).isEmpty());
    }
    // Previews are registered through static calls, outside the fixture, so they are emptied here
    // lest later tests see them.
    for (int kind : {23, 8, 22})
        report::PrintKinds::setPreview(kind, {});
}

} // namespace
} // namespace darvo::test
