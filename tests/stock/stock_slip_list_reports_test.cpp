// The stock slip lists of "Stok Fiş Kriter" on a small firm: which slips and
// lines each choice of criteria lists, and the print-outs' counts and totals
// against sums of the stored slips worked out here.

#include "StockFirm.h"

#include "report/ValueFormat.h"
#include "stock/StokFisRaporlari.h"
#include "stock/forms/TF_Stok_Fis_Kriter.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QRadioButton>

namespace darvo::test {
namespace {

using stock::StokFisRaporu;

// Checks the slip list and the line list against the database itself. SetUp stores six small
// slips, the criteria functions below each build one choice, and the tests open both lists with a
// choice and lay them out as print-outs. The slips expected are written out by hand, but the
// expected totals are summed by SQL over just those slips, so they follow whatever the database
// has posted. The last test takes its criteria from the window instead.
class StockSlipListReportsTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        // Stocks and accounts go in before the slips that refer to them by code.
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C1', 'Çağdaş Kırtasiye')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('C2', 'Öz Market')"));
        // Entry slip A1 and the exits around January's edges: A4 at the first
        // moment of the 1st (a return), A2 late on the 31st, A3 at the first
        // moment of February, A5 closed in December; A6 an opening slip.
        slip(1, 1, "C1", "2026-01-05T10:00:00", 0, 0, {{"S1", "10", "5", "10", "0"}, {"S2", "2", "7.5", "0", "0"}});
        slip(2, 2, "C1", "2026-01-31T23:30:00", 0, 0, {{"S1", "3", "12", "0", "5"}, {"S2", "1.5", "9.99", "0", "0"}});
        slip(2, 3, "C2", "2026-02-01T00:00:00", 0, 0, {{"S1", "1", "12", "0", "0"}});
        slip(2, 4, "C2", "2026-01-01T00:00:00", 1, 0, {{"S2", "1", "10", "0", "0"}});
        slip(2, 5, "C1", "2025-12-31T15:00:00", 0, 1, {{"S1", "2", "11", "0", "0"}});
        // A6 has TIP 0 and lies inside January, yet no case below expects it: the lists hold entry
        // (1) and exit (2) slips only.
        slip(0, 6, "C1", "2026-01-02T00:00:00", 0, 0, {{"S1", "5", "4", "0", "0"}});
    }

    // Numbers are kept as text so that a value such as 9.99 is bound as written, without passing
    // through a binary double.
    struct Satir {
        const char* stok;
        const char* miktar;
        const char* fiyat;
        const char* isk1;
        const char* masraf;
    };
    // Stores the header, then its lines under the INDEXNO the insert returns. The tests find the
    // slip by FISNO, the letter A followed by no, so no = 3 is A3. No totals are written here; the
    // sums read later are the database's own.
    void slip(int tip, int no, const char* cari, const char* tarih, int iade, int kapali,
              const std::vector<Satir>& satirlar) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, FISSOL, FISSAG, CARIKOD, TARIH, IADE, KAPALI) "
                                         "VALUES (?, 'A', ?, ?, ?, ?, ?) RETURNING INDEXNO"),
                          {tip, no, QString::fromLatin1(cari),
                           QDateTime::fromString(QString::fromLatin1(tarih), Qt::ISODate), iade, kapali});
        ASSERT_TRUE(q.next());
        const qint64 fis = q.value(0).toLongLong();
        for (const Satir& s : satirlar)
            exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, MASRAF) "
                                "VALUES (?, ?, 0, ?, ?, ?, ?)"),
                 {fis, QString::fromLatin1(s.stok), QString::fromLatin1(s.miktar), QString::fromLatin1(s.fiyat),
                  QString::fromLatin1(s.isk1), QString::fromLatin1(s.masraf)});
    }

    // "?, ?, ..." and the slip numbers, for a sum over the slips expected.
    static QString yerler(const QStringList& l) { return QStringList(l.size(), QStringLiteral("?")).join(u','); }
    static QVariantList degerler(const QStringList& l)
    {
        QVariantList v;
        for (const QString& s : l)
            v << s;
        return v;
    }
    // Runs a query whose %1 stands for the slip list and formats the result as the print-outs do.
    // For two slips %1 becomes ?,? and both numbers are bound in the same order. A NULL, which SUM
    // gives over no rows, comes out as 0.00.
    QString toplam(const QString& sql, const QStringList& fisler) const
    {
        const QVariant v = scalar(sql.arg(yerler(fisler)), degerler(fisler));
        return report::formatNumber(v.isNull() ? Decimal() : report::toDecimal(v), QStringLiteral(",0.00"));
    }
    // Gives one entry per record in the dataset's order, so in the line list a slip's number
    // repeats for each of its lines.
    static QStringList fisNolari(const Dataset& ds)
    {
        QStringList l;
        const int f = ds.fieldIndex(QStringLiteral("FISNO"));
        for (int r = 0; r < ds.recordCount(); ++r)
            l << ds.valueAt(r, f).toString();
        return l;
    }
    // The texts of the summary band on the last page, as printed, sorted
    // (where each stands is the layout's business).
    static std::string ozet(const report::RenderedDocument& doc)
    {
        QStringList l;
        // A band holds no texts itself: it names a range of the page's items, from first up to but
        // not including first + count.
        const report::RenderedPage& p = doc.pages.back();
        for (const report::RenderedBand& b : p.bands)
            if (b.kind == report::BandKind::Summary)
                for (int i = b.first; i < b.first + b.count; ++i)
                    if (const QString t = doc.textOf(p.items[size_t(i)]); !t.isEmpty())
                        l << t;
        return sirali(l);
    }
    // Expected and printed texts both pass through here, so they compare equal whatever their
    // order. The list is taken by value because sorting changes it, and a std::string is readable
    // in a failed EXPECT_EQ.
    static std::string sirali(QStringList l)
    {
        l.sort();
        return l.join(QStringLiteral(" | ")).toStdString();
    }
};

// The last day must count to its end: A2 at 23:30 on the 31st belongs to the result, A3 at
// midnight starting 1 February does not. A1 is in the range but is an entry slip.
report::Criteria ocakSatislari()
{
    report::Criteria k;
    k.set(QStringLiteral("tur"), 2);
    k.set(QStringLiteral("tarih"), true);
    k.set(QStringLiteral("tarih.from"), QDate(2026, 1, 1));
    k.set(QStringLiteral("tarih.to"), QDate(2026, 1, 31));
    return k;
}

// In this choice 0 means all, 1 open and 2 closed; A5 is the only slip stored with KAPALI = 1.
report::Criteria kapalilar()
{
    report::Criteria k;
    k.set(QStringLiteral("kapali"), 2);
    return k;
}

// C2 has two slips, A3 and A4. A4 is a return, so choice 1 of iade leaves A3 alone.
report::Criteria c2IadeOlmayan()
{
    report::Criteria k;
    k.set(QStringLiteral("cari.from"), QStringLiteral("C2"));
    k.set(QStringLiteral("cari.to"), QStringLiteral("C2"));
    k.set(QStringLiteral("iade"), 1);
    return k;
}

report::Criteria alislarAciklar()
{
    report::Criteria k;
    k.set(QStringLiteral("tur"), 1);
    k.set(QStringLiteral("kapali"), 1);
    return k;
}

TEST_F(StockSlipListReportsTest, ListsTheChosenSlipsWithTheirStoredTotals)
{
    struct Durum {
        const char* ad;
        report::Criteria k;
        QStringList fisler; // in date order
    };
    // Date order differs from number order on purpose of the check: A5 is of 31 December, A4 of 1
    // January, A1 of the 5th, A2 of the 31st and A3 of 1 February.
    const QList<Durum> durumlar{
        {"no criteria: every entry and exit slip", {}, {"A5", "A4", "A1", "A2", "A3"}},
        {"\"Satış\" 1 to 31 January, both days whole", ocakSatislari(), {"A4", "A2"}},
        {"\"Kapalı Stok Fişi\" alone", kapalilar(), {"A5"}},
        {"account C2 to C2, \"İade Olmayanlar\"", c2IadeOlmayan(), {"A3"}},
        {"\"Alış\", \"Açık Stok Fişi\"", alislarAciklar(), {"A1"}},
    };
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(m_db);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Dataset fisler(m_db);
        report::openKind(fisler, stock::stokFisListesi(StokFisRaporu::Liste), stock::stokFisKosulu(d.k));
        EXPECT_EQ(fisNolari(fisler), d.fisler);
        const std::string liste = ozet(report::layout(report::printKind(stock::stokFisListesi(StokFisRaporu::Liste), firma, fisler)));
        // The %1 stays open here; toplam fills it after the SELECT part has been put in front.
        const QString kosul = QStringLiteral(" FROM STOK_FIS WHERE FISNO IN (%1)");
        EXPECT_EQ(liste,
                  sirali({QStringLiteral("Toplamları :"),
                               toplam(QStringLiteral("SELECT SUM(ARATOPLAM)") + kosul, d.fisler),
                               toplam(QStringLiteral("SELECT SUM(TOPISKONTO)") + kosul, d.fisler),
                               toplam(QStringLiteral("SELECT SUM(TOPLAMMASRAF)") + kosul, d.fisler),
                               toplam(QStringLiteral("SELECT SUM(GENELTOPLAM)") + kosul, d.fisler),
                               QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(d.fisler.size())}));

        // The lines of the same slips, in the slips' order.
        Dataset satirlar(m_db);
        report::openKind(satirlar, stock::stokFisListesi(StokFisRaporu::Detayli), stock::stokFisKosulu(d.k));
        QStringList satirFisleri = fisNolari(satirlar);
        // Only the first occurrence of each number stays, so A5 A4 A1 A1 A2 A2 A3 becomes A5 A4 A1
        // A2 A3 and the order of the slips can still be compared.
        satirFisleri.removeDuplicates();
        EXPECT_EQ(satirFisleri, d.fisler);
        const QString satirKosulu = QStringLiteral(" FROM STOK_FIS_HAREKET H JOIN STOK_FIS F ON F.INDEXNO = H.LINEINDEX "
                                                   "WHERE F.FISNO IN (%1)");
        // Guards against lines lost or doubled, which the step above would hide. Without criteria
        // there are 1 + 1 + 2 + 2 + 1 = 7 lines. The count is read directly because toplam would
        // format it as 7.00.
        EXPECT_EQ(satirlar.recordCount(), scalar(QStringLiteral("SELECT COUNT(*)") + satirKosulu.arg(yerler(d.fisler)),
                                                 degerler(d.fisler))
                                              .toInt());
        const std::string detay =
            ozet(report::layout(report::printKind(stock::stokFisListesi(StokFisRaporu::Detayli), firma, satirlar)));
        EXPECT_EQ(detay, sirali({QStringLiteral("İSKONTO TOPLAMI :"),
                                      toplam(QStringLiteral("SELECT SUM(H.ISKTOPLAM)") + satirKosulu, d.fisler),
                                      QStringLiteral("MASRAF TOPLAMI :"),
                                      toplam(QStringLiteral("SELECT SUM(H.MASRAFTUTAR)") + satirKosulu, d.fisler),
                                      QStringLiteral("GENEL TOPLAMI :"),
                                      toplam(QStringLiteral("SELECT SUM(H.TOPLAMTUTAR)") + satirKosulu, d.fisler)}));
    }
}

// A row of each print-out says what its slip or line stored: the kind, the
// account, a quantity's decimals, the price's.
TEST_F(StockSlipListReportsTest, RowsPrintTheStoredValues)
{
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(m_db);
    // slip() leaves the payment date unset, so it is added here for the row to print.
    exec(QStringLiteral("UPDATE STOK_FIS SET ODEME_TARIHI = '2026-02-28' WHERE FISNO = 'A2'"));
    // Of C1's slips, A1 is an entry, A5 is closed and A6 is an opening slip, which leaves A2 alone
    // on both print-outs.
    report::Criteria k;
    k.set(QStringLiteral("cari.from"), QStringLiteral("C1"));
    k.set(QStringLiteral("cari.to"), QStringLiteral("C1"));
    k.set(QStringLiteral("tur"), 2);
    k.set(QStringLiteral("kapali"), 1);
    Dataset fisler(m_db);
    report::openKind(fisler, stock::stokFisListesi(StokFisRaporu::Liste), stock::stokFisKosulu(k));
    const report::RenderedDocument liste = report::layout(report::printKind(stock::stokFisListesi(StokFisRaporu::Liste), firma, fisler));
    const QString genel = toplam(QStringLiteral("SELECT GENELTOPLAM FROM STOK_FIS WHERE FISNO IN (%1)"), {"A2"});
    // The slip was stored at 23:30, but the row shows the day only, followed by number, payment
    // date, kind and account.
    EXPECT_TRUE(liste.pageText(0).contains(QStringLiteral("31/01/2026 A2 28/02/2026 SATIŞ C1 Çağdaş Kırtasiye")))
        << liste.pageText(0).toStdString();
    EXPECT_TRUE(liste.pageText(0).contains(genel)) << genel.toStdString();
    EXPECT_TRUE(liste.pageText(0).contains(QStringLiteral("STOK FİŞ LİSTESİ")));

    Dataset satirlar(m_db);
    report::openKind(satirlar, stock::stokFisListesi(StokFisRaporu::Detayli), stock::stokFisKosulu(k));
    const report::RenderedDocument detay =
        report::layout(report::printKind(stock::stokFisListesi(StokFisRaporu::Detayli), firma, satirlar));
    EXPECT_TRUE(detay.pageText(0).contains(QStringLiteral("STOK FİŞ DETAY LİSTESİ")));
    // The line row names the account without its code, unlike the slip row. The quantity prints as
    // 1.5, without padding zeros.
    EXPECT_TRUE(detay.pageText(0).contains(QStringLiteral("A2 SATIŞ Çağdaş Kırtasiye Stok S2 ADET 1.5 9.99")))
        << detay.pageText(0).toStdString();
}

// The window: `Detayli` chooses the list, the date limit starts unticked on
// 1 January to today, every choice on "Hepsi".
TEST_F(StockSlipListReportsTest, TheWindowReadsDetayli)
{
    MessageRecorder messages;
    for (int detayli : {0, 1}) {
        TF_Stok_Fis_Kriter dialog(detayli, m_db);
        dialog.resize(520, 470);
        dialog.show();
        if (detayli == 0)
            saveShot(&dialog, QStringLiteral("stok_fis_kriter.png"));
        const report::Criteria k = dialog.chosen();
        // The limit is off, yet its two dates can still be read from the criteria.
        EXPECT_FALSE(k.isOn(QStringLiteral("tarih")));
        EXPECT_EQ(k.from(QStringLiteral("tarih")).toDate(), QDate(QDate::currentDate().year(), 1, 1));
        EXPECT_EQ(k.to(QStringLiteral("tarih")).toDate(), QDate::currentDate());
        EXPECT_EQ(k.choice(QStringLiteral("kapali")) + k.choice(QStringLiteral("tur")) + k.choice(QStringLiteral("iade")),
                  0);
        EXPECT_TRUE(k.text(QStringLiteral("cari.from")).trimmed().isEmpty()
                    && k.text(QStringLiteral("cari.to")).trimmed().isEmpty());
        const auto r = dialog.build();
        // Stops the test here if nothing was built, since r is dereferenced below.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->title, detayli ? QStringLiteral("STOK FİŞ DETAY LİSTESİ") : QStringLiteral("STOK FİŞ LİSTESİ"));
        // C2's slips appear only if the untouched window really sets no limit on the list.
        EXPECT_EQ(report::layout(*r).pageText(0).contains(QStringLiteral("Öz Market")), true);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
} // namespace darvo::test
