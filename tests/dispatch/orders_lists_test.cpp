// The order lists and the order's print-outs on a real firm database: each
// filter of the lists against the stored orders (read newest first a
// window at a time), their count and total from one aggregate, the words
// of the status columns, the windows' date ticks, choice and Esc, and the
// print-outs' items against the stored rows; the design file print of kind
// 3 with its missing file, a design that is no template, and the default
// template over the print views.

#include "dispatch/OrdersFirm.h"
#include "stock/ScriptedPort.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "core/DateEntry.h"
#include "core/Hooks.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "dispatch/SiparisDokum.h"
#include "dispatch/SiparisListe.h"
#include "dispatch/forms/Register.h"
#include "dispatch/forms/SiparisKancalari.h"
#include "dispatch/forms/TF_Siparis_Alis_Liste.h"
#include "dispatch/forms/TF_Siparis_Satis_Liste.h"
#include "report/PrintKinds.h"
#include "report/ReportSource.h"
#include "report/ValueFormat.h"
#include "ui/AreaRegistry.h"
#include "ui/report/TF_Onizleme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

namespace darvo::test {
namespace {

using dispatch::SiparisListeFiltresi;
using dispatch::SiparisListesi;
using dispatch::Tip;

// Seeds one set of five orders whose dates, flags and deliveries each decide at least one
// expectation in the tests below, so changing a seed value means checking the expected lists
// again. The rows are written through the base's helpers, while the windows read them through the
// main named connection, opened on the same database file.
class OrdersListsTest : public OrdersFirm {
protected:
    void SetUp() override
    {
        OrdersFirm::SetUp();
        // The lists read on the program's connection.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, FIRMAUNVANI1, HANGIADRES, ISADRES1, "
                            "ISADRES2, ISILCE, ISILGOS) VALUES ('120.01.001', 'Çağdaş Kırtasiye', 'Çağdaş Ltd.', 1, "
                            "'Bahariye Cad. 5', 'Kat 2', 'Kadıköy', 'İstanbul')"));
        // The doubled quote is SQL escaping; the stored code is 120.03'01. Orders A3 and A10
        // belong to this account, so the account filter has to carry a quote to find them.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, FIRMAUNVANI1) "
                            "VALUES ('120.03''01', 'Tırnaklı Ltd.', 'Tırnaklı Ltd.')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, ADISOYADI, FIRMAUNVANI1) "
                            "VALUES ('320.01.001', 'Işık Toptan', 'Işık Toptan Gıda')"));
        move(QStringLiteral("S18"), 1, "1000");
        move(QStringLiteral("S20"), 1, "1000");
        // Sales A1, A2, A3, A10 and purchase AS1: dates at the edges of
        // days, special codes, an approved, a rejected, a partly and a
        // wholly delivered order.
        a1 = siparis(2, "120.01.001", "A", 1, "2026-01-05T10:00:00");
        // A2 and A3 lie one minute apart across midnight. A period ending on 10 February has to
        // take A2 and leave A3, and one starting on 11 February has to do the opposite.
        a2 = siparis(2, "120.01.001", "A", 2, "2026-02-10T23:59:00");
        a3 = siparis(2, "120.03'01", "A", 3, "2026-02-11T00:00:00");
        // The number 10 is there for text ordering: A10 sorts before A2, although 10 is greater
        // than 2.
        a10 = siparis(2, "120.03'01", "A", 10, "2026-03-01T08:00:00");
        as1 = siparis(1, "320.01.001", "AS", 1, "2026-02-10T12:00:00");
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET OZELKOD = 'ŞUBE', KABUL = 1 WHERE INDEXNO = ?"), {a1});
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET RED_EDILDI = 1, TESLIM_TARIHI = '2026-02-20 10:00' "
                            "WHERE INDEXNO = ?"),
             {a2});
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET OZELKOD = 'ŞUBE', TESLIM_TARIHI = '2026-03-01 15:00' "
                            "WHERE INDEXNO = ?"),
             {a3});
        // Midnight of 2 March is the first moment after a delivery range ending on 1 March, so A10
        // falls just outside the range that still takes A3 at 15:00.
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET KABUL = 1, TESLIM_TARIHI = '2026-03-02 00:00' WHERE INDEXNO = ?"),
             {a10});
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET OZELKOD = 'DEPO' WHERE INDEXNO = ?"), {as1});
        // A3 has one of its lines delivered in part, A10 both in full.
        const qint64 cikis = addSlip(2, QStringLiteral("120.03'01"), QStringLiteral("C"), 1);
        // Every order has 2 of S18 and 1 of S20. A3 gets 1 of its 2 S18 and no S20, which makes it
        // partly delivered; A10 gets 2 of 2 and 1 of 1, which makes it complete. A1, A2 and AS1
        // get nothing and stay waiting. The indexes rely on siparis() storing the S18 line first.
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("S18"), "1", satirlar[a3][0]);
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("S18"), "2", satirlar[a10][0]);
        addDelivery(QStringLiteral("STOK_FIS_HAREKET"), cikis, QStringLiteral("S20"), "1", satirlar[a10][1]);
    }

    void TearDown() override
    {
        // Closed before the base tears down, because this connection is open on the database file
        // in the base's directory.
        Connection::close(Connection::mainName());
        OrdersFirm::TearDown();
    }

    // An order with two lines: 2 of S18 at (10 × number + 1) and 1 of S20
    // at 3.25.
    qint64 siparis(int tip, const char* cari, const char* seri, qint64 no, const char* tarih)
    {
        const qint64 s = addOrder(tip, QString::fromUtf8(cari), QString::fromLatin1(seri), no, 1,
                                  QDateTime::fromString(QString::fromLatin1(tarih), Qt::ISODate));
        // The price depends on the number so that orders with different numbers have different
        // totals: number 1 gives 11 and a net 2 × 11 + 3.25 = 25.25, number 10 gives 101 and
        // 205.25. A total taken over the wrong orders therefore shows up.
        const QByteArray fiyat = QByteArray::number(no * 10 + 1);
        // A braced list is evaluated from left to right, so the S18 line is inserted first and its
        // key is always at index 0, the S20 line's at index 1.
        satirlar[s] = {addOrderLine(s, {.stok = "S18", .miktar = "2", .fiyat = fiyat.constData()}),
                       addOrderLine(s, {.stok = "S20", .miktar = "1", .fiyat = "3.25"})};
        return s;
    }

    // The orders a list shows, as "SIPARISNO/CARIKOD", in its order, read
    // to the end window after window.
    static QStringList siparisler(Dataset& ds)
    {
        QStringList l;
        // The walk leaves the dataset at its end; a caller that reads the rows again has to start
        // with first(), as the total check does.
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.text(QStringLiteral("SIPARISNO")) + u'/' + ds.text(QStringLiteral("CARIKOD"));
        return l;
    }

    // Keys (INDEXNO) of the seeded orders, set in SetUp and compared with what the lists hand
    // back.
    qint64 a1 = 0, a2 = 0, a3 = 0, a10 = 0, as1 = 0;
    // Order key to the keys of its lines, S18 at 0 and S20 at 1. Only orders made by siparis()
    // have an entry.
    QHash<qint64, QList<qint64>> satirlar;
};

// Collects the cases in a table first and then runs each one three ways: read in small windows,
// read with a window argument of 0, and through the aggregate. The three have to agree, so a
// condition added to the list but not to the aggregate fails here.
TEST_F(OrdersListsTest, FiltersSelectTheStoredOrdersNewestFirst)
{
    struct Vaka {
        const char* ad;
        Tip tip;
        SiparisListeFiltresi filtre;
        QStringList beklenen;
    };
    QList<Vaka> durumlar;
    // The order is part of the expectation, since the lists are compared element by element: A10
    // of 1 March comes first and A1 of 5 January last.
    const QStringList satislar{"A10/120.03'01", "A3/120.03'01", "A2/120.01.001", "A1/120.01.001"};
    durumlar << Vaka{"every sale", Tip::Satis, {}, satislar};
    durumlar << Vaka{"every purchase", Tip::Alis, {}, {"AS1/320.01.001"}};
    {
        // The end day is whole: 23:59 on the last day is in, and so is 08:00.
        SiparisListeFiltresi f;
        f.tarihSiniri = true;
        // Starts one day after A1 and ends on A2's day. A1 is cut off by the start and A3, at
        // midnight of the next day, by the end, which leaves A2 alone.
        f.baslangic = QDate(2026, 1, 6);
        f.bitis = QDate(2026, 2, 10);
        durumlar << Vaka{"period to 23:59", Tip::Satis, f, {"A2/120.01.001"}};
        // The table holds copies of the filter, so changing f here does not touch the case already
        // added. A3 sits on the first instant of this period and A10 at 08:00 on its last day.
        f.baslangic = QDate(2026, 2, 11);
        f.bitis = QDate(2026, 3, 1);
        durumlar << Vaka{"period from midnight", Tip::Satis, f, {"A10/120.03'01", "A3/120.03'01"}};
        // AS1 is dated 10 February, one day before this period, so the purchase list is empty
        // while the sales list with the same filter has two rows.
        durumlar << Vaka{"purchase period", Tip::Alis, f, {}};
    }
    {
        // Numbers compare as text: A10 lies between A1 and A2.
        SiparisListeFiltresi f;
        // Both ends belong to the range. As text A1 < A10 < A2 < A3, so three orders match and A3
        // is the one left out.
        f.noBaslangic = QStringLiteral("A1");
        f.noBitis = QStringLiteral("A2");
        durumlar << Vaka{"numbers", Tip::Satis, f, {"A10/120.03'01", "A2/120.01.001", "A1/120.01.001"}};
    }
    {
        SiparisListeFiltresi f;
        f.hesapKodu = QStringLiteral("120.03'01");
        durumlar << Vaka{"a quote in the account", Tip::Satis, f, {"A10/120.03'01", "A3/120.03'01"}};
        // Pasted into the SQL text this would make the condition true for any row. Passed as a
        // value it is merely an account code that no order has, so the list has to be empty.
        f.hesapKodu = QStringLiteral("x' OR '1'='1");
        durumlar << Vaka{"a quote is a value", Tip::Satis, f, {}};
    }
    {
        SiparisListeFiltresi f;
        // SetUp gives this code to A1 and A3 only. Its first letter lies outside ASCII, so the
        // match also depends on the text reaching the database in the right character set.
        f.ozelKod = QStringLiteral("ŞUBE");
        durumlar << Vaka{"special code", Tip::Satis, f, {"A3/120.03'01", "A1/120.01.001"}};
        f.ozelKod = QStringLiteral("DEPO");
        durumlar << Vaka{"purchase special code", Tip::Alis, f, {"AS1/320.01.001"}};
    }
    {
        SiparisListeFiltresi f;
        f.reddedilenler = true;
        durumlar << Vaka{"Reddedilenler", Tip::Satis, f, {"A2/120.01.001"}};
        // Switched off again so that the next case tests approval alone; A2, the rejected order,
        // is not approved and would otherwise blur the result.
        f.reddedilenler = false;
        f.onaylananlar = true;
        durumlar << Vaka{"Onaylananlar", Tip::Satis, f, {"A10/120.03'01", "A1/120.01.001"}};
    }
    // The loop value is both the status asked for and the index into the expected lists: 0
    // waiting, 1 delivered in part, 2 delivered in full. The three lists together hold each sale
    // once.
    for (int d = 0; d < 3; ++d) {
        SiparisListeFiltresi f;
        f.durum = d;
        const QList<QStringList> beklenen{{"A2/120.01.001", "A1/120.01.001"}, {"A3/120.03'01"}, {"A10/120.03'01"}};
        durumlar << Vaka{"status", Tip::Satis, f, beklenen[d]};
    }
    {
        // The delivery range's end day is whole too.
        SiparisListeFiltresi f;
        // A2 is due on 20 February at 10:00 and A3 on 1 March at 15:00, so both end days are
        // tested with a time after midnight. A10, due at 00:00 on 2 March, has to stay out.
        f.teslimSiniri = true;
        f.teslimBaslangic = QDate(2026, 2, 20);
        f.teslimBitis = QDate(2026, 3, 1);
        durumlar << Vaka{"delivery dates", Tip::Satis, f, {"A3/120.03'01", "A2/120.01.001"}};
    }
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        const SiparisListesi liste(durum.tip);
        // Two rows a window: the list walks several windows newest first.
        Dataset ds(m_db);
        // With four sales and two rows a window, reading to the end has to fetch a further window;
        // a wrong continuation point would drop or repeat an order and break the comparison.
        liste.listele(ds, durum.filtre, 2);
        EXPECT_EQ(siparisler(ds), durum.beklenen);
        Dataset hepsi(m_db);
        // The same filter with 0 as the window size has to give the same rows in the same order.
        // This dataset is also the one the total is summed from below.
        liste.listele(hepsi, durum.filtre, 0);
        EXPECT_EQ(siparisler(hepsi), durum.beklenen);
        // The count and total are those of the stored orders listed.
        const auto t = liste.toplam(m_db, durum.filtre);
        EXPECT_EQ(t.sayi, durum.beklenen.size());
        // The expected total is added up order by order from the stored grand totals,
        // independently of the aggregate. For a case that lists nothing it stays at zero, so the
        // aggregate has to answer zero there too.
        Decimal toplam;
        for (hepsi.first(); !hepsi.eof(); hepsi.next())
            toplam += report::toDecimal(scalar(QStringLiteral("SELECT GENELTOPLAM FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                                               {hepsi.value(QStringLiteral("INDEXNO"))}));
        EXPECT_EQ(t.tutar, toplam);
    }
}

// An order stamped today after midnight is in the sales list's opening
// range (which ends today).
TEST_F(OrdersListsTest, TheSalesListOfTodayHoldsAnOrderOfToday)
{
    // The date is read once, so the order's stamp and the filter's range are built from the same
    // day.
    const QDate bugun = QDate::currentDate();
    const qint64 s = addOrder(2, QStringLiteral("120.01.001"), QStringLiteral("B"), 7, 1,
                              QDateTime(bugun, QTime(0, 30)));
    SiparisListeFiltresi f = SiparisListeFiltresi::varsayilan(Tip::Satis, bugun);
    // The range has to be switched on for this test to mean anything: at 00:30 the order is later
    // than the bare date, so an end taken as today's midnight would leave it out.
    f.tarihSiniri = true;
    Dataset ds(m_db);
    SiparisListesi(Tip::Satis).listele(ds, f);
    ASSERT_FALSE(ds.isEmpty());
    // The first row is enough to check. The range ends today, so no later order can stand ahead of
    // the new one in a list that runs newest first.
    EXPECT_EQ(ds.value(QStringLiteral("INDEXNO")).toLongLong(), s);
}

TEST_F(OrdersListsTest, AnEmptyListCountsZeroAndTotalsNothing)
{
    // Deletes from the referring rows to the referred ones: the deliveries name order lines and
    // the lines name orders, so no step leaves a row pointing at something already gone.
    exec(QStringLiteral("DELETE FROM STOK_FIS_HAREKET"));
    exec(QStringLiteral("DELETE FROM SIPARIS_FIS_HAREKET"));
    exec(QStringLiteral("DELETE FROM SIPARIS_FIS"));
    const auto t = SiparisListesi(Tip::Satis).toplam(m_db, {});
    EXPECT_EQ(t.sayi, 0);
    // An SQL sum over no rows is null; the caller has to receive a plain zero amount instead.
    EXPECT_EQ(t.tutar, Decimal());
    MessageRecorder messages;
    TF_Siparis_Satis_Liste liste;
    // There is no call to listele() here: constructing the window is what fills the list and both
    // labels, so they have to be right even for an empty table.
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 0"));
    EXPECT_EQ(liste.toplam()->text(), QStringLiteral("Listelenen Toplam Tutar : 0.00"));
}

TEST_F(OrdersListsTest, StatusApprovalAndRejectionInWords)
{
    struct Vaka {
        QVariant deger;
        const char *durum, *kabul, *red;
    };
    // One value goes through all three functions. Approval and rejection have words for 0 and 1
    // only, delivery status also for 2. The last row matters because a null QVariant converts to
    // the number 0: it has to give an empty text, not "Bekliyor".
    const QList<Vaka> durumlar{{0, "Bekliyor", "Bekliyor", "Bekliyor"},
                                {1, "Kısmen", "Onaylandı", "Reddedildi"},
                                {2, "Tamamlandı", "", ""},
                                {3, "", "", ""},
                                {-1, "", "", ""},
                                {QVariant(), "", "", ""}};
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.deger.toString().toStdString());
        EXPECT_EQ(dispatch::siparisDurumMetni(d.deger), QString::fromUtf8(d.durum));
        EXPECT_EQ(dispatch::siparisKabulMetni(d.deger), QString::fromUtf8(d.kabul));
        EXPECT_EQ(dispatch::siparisRedMetni(d.deger), QString::fromUtf8(d.red));
    }
}

// The sales list as the order window opens it: every sale of any date, the
// status columns in words, the count and total of the stored orders; a
// date tick without a date is refused with "Eksik Tarih"; Enter chooses
// the order's key, Esc none.
TEST_F(OrdersListsTest, TheSalesListWindowListsChoosesAndRefusesAnEmptyDate)
{
    // Declared before the window, so it is already in place for messages raised while the window
    // is being constructed.
    MessageRecorder messages;
    TF_Siparis_Satis_Liste liste;
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Sipariş Satış Liste"));
    // The tick is off while the boxes already hold dates, so the count of four below shows that
    // the proposed dates do not narrow the list until they are ticked.
    EXPECT_FALSE(liste.tarihSiniri()->isChecked());
    EXPECT_EQ(liste.tarihBaslangic()->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(liste.teslimBitis()->date(), QDate::currentDate());
    ASSERT_EQ(liste.liste().recordCount(), 4);
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 4"));
    EXPECT_EQ(liste.toplam()->text(),
              QStringLiteral("Listelenen Toplam Tutar : ")
                  + formatAmount(report::toDecimal(scalar(QStringLiteral("SELECT SUM(GENELTOPLAM) FROM SIPARIS_FIS "
                                                                         "WHERE TIP = 2")))));
    // Newest first: A10 (delivered, approved), A3 (in part), A2 (rejected).
    QAbstractItemModel* m = liste.izgara()->model();
    // Maps column captions to positions, so the checks below do not depend on the order of the
    // columns.
    QHash<QString, int> kolon;
    for (int c = 0; c < m->columnCount(); ++c)
        kolon.insert(m->headerData(c, Qt::Horizontal).toString(), c);
    const auto hucre = [&](int r, const char* baslik) {
        // An unknown caption gives -1 rather than the hash's default of 0, which would quietly
        // read the first column instead.
        return m->index(r, kolon.value(QString::fromUtf8(baslik), -1)).data().toString();
    };
    EXPECT_EQ(hucre(0, "Fis No"), QStringLiteral("A10"));
    EXPECT_EQ(hucre(0, "Durum"), QStringLiteral("Tamamlandı"));
    EXPECT_EQ(hucre(0, "Onay"), QStringLiteral("Onaylandı"));
    EXPECT_EQ(hucre(1, "Durum"), QStringLiteral("Kısmen"));
    EXPECT_EQ(hucre(2, "Red"), QStringLiteral("Reddedildi"));
    // Row 3 is A1, which has no deliveries. It is approved all the same: approval and delivery
    // status are separate columns.
    EXPECT_EQ(hucre(3, "Durum"), QStringLiteral("Bekliyor"));
    EXPECT_EQ(hucre(3, "Ad Soyad"),
              scalar(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = '120.01.001'")).toString());
    liste.resize(1366, 768);
    liste.show();
    QApplication::processEvents();
    saveShot(&liste, QStringLiteral("siparis_satis_liste.png"));

    // Both ticks follow the same rule, so one loop covers them; only the date box and the field
    // name in the message differ.
    for (QCheckBox* tik : {liste.tarihSiniri(), liste.teslimSiniri()}) {
        QDateEdit* bas = tik == liste.tarihSiniri() ? liste.tarihBaslangic() : liste.teslimBaslangic();
        bas->setDate(zeroDate());
        // Cleared so that the count of one below belongs to this click alone.
        messages.shown.clear();
        // click() acts as the user does: it toggles the box and sends its signals. The refusal
        // therefore has to take the tick back, which the next check reads.
        tik->click();
        EXPECT_FALSE(tik->isChecked());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Eksik Tarih"));
        EXPECT_EQ(messages.shown[0].mesaj,
                  eksikTarihMesaji(tik == liste.tarihSiniri() ? QStringLiteral("Sipariş Tarihi")
                                                              : QStringLiteral("Teslim Tarihi")));
        bas->setDate(QDate(2026, 1, 1));
        messages.shown.clear();
        tik->click();
        EXPECT_TRUE(tik->isChecked());
        EXPECT_TRUE(messages.shown.isEmpty());
        // Unticked again, so the list used for the choice below is not limited by either range.
        tik->click();
    }

    // anahtarSec() returns only after a choice or a cancel, so the action is queued beforehand and
    // runs in the event loop the call starts. Moving the dataset to A3 makes it the current row,
    // which is the row Sec() takes.
    QTimer::singleShot(0, &liste, [&] {
        ASSERT_TRUE(liste.liste().locate(QStringLiteral("SIPARISNO"), QStringLiteral("A3")));
        liste.Sec();
    });
    const auto secilen = liste.anahtarSec();
    ASSERT_TRUE(secilen.has_value());
    EXPECT_EQ(*secilen, a3);
    // Esc after a choice leaves with none.
    QTimer::singleShot(0, &liste, [&] { liste.Iptal(); });
    EXPECT_FALSE(liste.anahtarSec().has_value());
}

TEST_F(OrdersListsTest, ThePurchaseListOffersTheOrdersSpecialCodes)
{
    MessageRecorder messages;
    TF_Siparis_Alis_Liste liste;
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Sipariş Alış Listesi"));
    // The purchase list has no box for rejected orders and its accessor returns null, so code
    // shared by both lists has to test the pointer before using it.
    EXPECT_EQ(liste.reddedilenler(), nullptr);
    EXPECT_EQ(liste.tarihBaslangic()->date(), QDate::currentDate());
    ASSERT_EQ(liste.liste().recordCount(), 1);
    const int depo = liste.ozelKod()->findText(QStringLiteral("DEPO"));
    // Position 0 has to belong to something other than a special code, so real codes are found
    // from 1 upwards.
    ASSERT_GE(depo, 1);
    // Only sales orders carry this code, yet the purchase list offers it: the choices are not
    // narrowed to the window's own kind, whereas the listed orders are.
    EXPECT_GE(liste.ozelKod()->findText(QStringLiteral("ŞUBE")), 1);
    liste.ozelKod()->setCurrentIndex(liste.ozelKod()->findText(QStringLiteral("ŞUBE")));
    // The test applies the chosen code by listing again. No purchase order has ŞUBE, so the list
    // and its label both drop to zero.
    liste.listele();
    EXPECT_EQ(liste.liste().recordCount(), 0);
    EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 0"));
    liste.ozelKod()->setCurrentIndex(depo);
    liste.listele();
    EXPECT_EQ(liste.liste().recordCount(), 1);
    liste.resize(1366, 768);
    liste.show();
    QApplication::processEvents();
    saveShot(&liste, QStringLiteral("siparis_alis_liste.png"));
}

// F10 of the order windows reaches the list of their kind through the hook
// the dispatch area provides: Enter hands back the order's key, Esc none.
TEST_F(OrdersListsTest, TheOrderWindowsF10OpensTheListOfTheirKind)
{
    MessageRecorder messages;
    AreaRegistry area;
    registerOrderLists(area);
    // The qualified name is needed: the using declaration above makes the plain name mean the
    // query class in dispatch, while the hook is a different type in darvo.
    const auto liste = Hooks::get<darvo::SiparisListesi>();
    ASSERT_TRUE(liste);
    // Queues a key press for the modal window that is about to open, so it has to be called before
    // the hook. The timer fires inside the window's own event loop, where the list is the active
    // modal widget, and the key goes to the grid as if typed there.
    const auto tusla = [](Qt::Key tus) {
        QTimer::singleShot(0, [tus] {
            auto* l = qobject_cast<SiparisListeFormu*>(QApplication::activeModalWidget());
            ASSERT_NE(l, nullptr);
            l->izgara()->setFocus();
            QTest::keyClick(l->izgara(), tus);
        });
    };
    tusla(Qt::Key_Return);
    // The hook's first argument is the kind, 1 for purchases and 2 for sales. Enter takes the row
    // the grid opens on, the newest: AS1 is the only purchase and A10 the latest sale.
    EXPECT_EQ(liste(1, nullptr), std::optional<qint64>(as1));
    tusla(Qt::Key_Return);
    EXPECT_EQ(liste(2, nullptr), std::optional<qint64>(a10));
    tusla(Qt::Key_Escape);
    EXPECT_EQ(liste(2, nullptr), std::nullopt);
    // Hooks outlive the test, so the ones for the list and the print-outs are emptied here;
    // otherwise a later test would find them still provided. The unary plus turns each lambda into
    // a plain function pointer, which gives the braced list a single element type.
    for (auto birak : {+[] { Hooks::provide<darvo::SiparisListesi>({}); }, +[] { Hooks::provide<SiparisDokumu>({}); },
                       +[] { Hooks::provide<SiparisSablonDokumu>({}); },
                       +[] { Hooks::provide<SiparisTeklifDokumu>({}); }})
        birak();
}

// ---------------------------------------------------------------- print-outs

class OrderPrintoutsTest : public OrdersListsTest {
protected:
    // Adds order T41 on top of the five seeded ones. It is the order the print-outs are checked
    // against, and its header texts are chosen to be recognisable in the printed text.
    void SetUp() override
    {
        OrdersListsTest::SetUp();
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Deneme Ticaret A.Ş.'"));
        // A sales order of a lira line with discounts and a dollar line.
        siparisNo = addOrder(2, QStringLiteral("120.01.001"), QStringLiteral("T"), 41, 1, day(2));
        exec(QStringLiteral("UPDATE SIPARIS_FIS SET ACIKLAMA = 'Bahar teklifi', OPSIYON = '30 gün', "
                            "TESLIMSURESI = 'Bir hafta', GENELACIKLAMA = 'Fiyatlar KDV hariçtir.', "
                            "PERSONEL = 'P01', ODEMETARIHI = '2026-04-15' WHERE INDEXNO = ?"),
             {siparisNo});
        // 3 × 125.5 is 376.50 before the discounts. With two discounts the plain and the
        // discounted amount differ, so a print-out that shows only one of them fails the row
        // check.
        addOrderLine(siparisNo, {.stok = "S18", .miktar = "3", .fiyat = "125.5", .isk1 = "10", .isk2 = "5"});
        // 2 × 40 is 80 dollars, or 2596.536 lira at the rate 32.4567, so a print-out that leaves
        // out the conversion cannot pass for this line.
        addOrderLine(siparisNo, {.stok = "S20", .miktar = "2", .fiyat = "40", .parabirimi = 1});
    }
    // The stored lines with the figures the print-outs show, as they print
    // them.
    struct Satir {
        QString stokKodu, stokAdi;
        QStringList tutarlar;
    };
    // Reads the order's lines with the figures a print-out is expected to show. The caller's text
    // goes into the SELECT as it stands, so it may hold several columns or expressions, with L for
    // the order line and S for the stock card.
    QList<Satir> satirlar_(const QString& kolonlar) const
    {
        QList<Satir> l;
        QSqlQuery q = run(QStringLiteral("SELECT L.STOKKODU, S.STOKAD, ") + kolonlar
                              + QStringLiteral(" FROM SIPARIS_FIS_HAREKET L JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                                               "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                          {siparisNo});
        while (q.next()) {
            Satir s{q.value(0).toString(), q.value(1).toString(), {}};
            // Columns 0 and 1 are the code and the name; whatever the caller asked for starts at
            // 2. The figures get the print-outs' number format here, so that they can be searched
            // for as text.
            for (int i = 2; i < q.record().count(); ++i)
                s.tutarlar << report::formatNumber(report::toDecimal(q.value(i)), QStringLiteral(",0.00"));
            l << s;
        }
        return l;
    }
    // Gives one stored amount of the order's header as it prints. The column name becomes part of
    // the SQL, so it has to be a literal from the test; the key is bound.
    QString tutarOf(const char* kolon) const
    {
        const QVariant v = scalar(QStringLiteral("SELECT ") + QLatin1String(kolon)
                                      + QStringLiteral(" FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                                  {siparisNo});
        return report::formatNumber(report::toDecimal(v), QStringLiteral(",0.00"));
    }
    // Every stored line has a printed row with its code, name and figures.
    static void satirlarBasildi(const QString& metin, const QList<Satir>& satirlar)
    {
        // Each printed row is one line of the text, which lets the figures be looked for in the
        // row of their own stock rather than anywhere on the page.
        const QStringList basili = metin.split(u'\n');
        for (const Satir& s : satirlar) {
            SCOPED_TRACE(s.stokKodu.toStdString());
            const auto satir = std::find_if(basili.cbegin(), basili.cend(), [&](const QString& b) {
                // The blank after the code keeps a code from matching a longer one that begins
                // with it. The name is the second way in, for layouts whose rows do not start with
                // the code.
                return b.startsWith(s.stokKodu + u' ') || b.contains(s.stokAdi);
            });
            // Has to stop here when no row is found, because the loop below dereferences the
            // iterator.
            ASSERT_NE(satir, basili.cend()) << metin.toStdString();
            for (const QString& t : s.tutarlar)
                EXPECT_TRUE(satir->contains(t)) << t.toStdString() << " in " << satir->toStdString();
        }
    }
    static void icerir(const QString& metin, const QStringList& parcalar)
    {
        for (const QString& p : parcalar)
            EXPECT_TRUE(metin.contains(p)) << p.toStdString() << "\n" << metin.toStdString();
    }
    // Lays the report out and shows it in the preview window for a picture. It checks nothing
    // itself; the text checks are made on the report before it is called.
    void onizle(const report::Report& r, const QString& ad)
    {
        report::TF_Onizleme onizleme(std::make_shared<report::RenderedDocument>(report::layout(r)));
        onizleme.resize(1366, 768);
        onizleme.show();
        QApplication::processEvents();
        saveShot(&onizleme, ad);
    }

    qint64 siparisNo = 0;
};

TEST_F(OrderPrintoutsTest, TheOrderPrintoutShowsTheStoredOrder)
{
    const report::Report r = dispatch::siparisDokumu(m_db, siparisNo);
    const QString metin = raporMetni(r);
    // The customer's name and the address its card chooses, as the print
    // view gives them.
    QSqlQuery cari = run(QStringLiteral("SELECT CARIAD, ADRES1, ADRES2, ILCE FROM VW_SIPARIS_BASLIK "
                                        "WHERE S_INDEXNO = ?"),
                         {siparisNo});
    ASSERT_TRUE(cari.next());
    // The account card has HANGIADRES = 1 and this text in ISADRES1, so the view has to pick that
    // address. Without this check the print-out would only be compared with whatever the view
    // returned.
    EXPECT_EQ(cari.value(1).toString(), QStringLiteral("Bahariye Cad. 5"));
    // Labels and amounts are joined with the single blank that the text form puts between
    // neighbouring items. Where a label itself ends in a blank, as with KDV Matrahı, two blanks
    // are expected.
    icerir(metin, {QStringLiteral("Satış Sipariş Fişi"), QStringLiteral("Sipari No :"), QStringLiteral("T41"),
                   QStringLiteral("Cari Adı : ") + cari.value(0).toString(),
                   cari.value(1).toString() + QStringLiteral("  ") + cari.value(2).toString() + QStringLiteral("  ")
                       + cari.value(3).toString(),
                   QStringLiteral("02/03/2026"), QStringLiteral("Bahar teklifi"), QStringLiteral("İsk TL Tutar"),
                   QStringLiteral("KDV Matrahı : ") + u' ' + tutarOf("KDVMATRAHI"),
                   QStringLiteral("KDV Tutarı :") + u' ' + tutarOf("KDVTUTARI"),
                   QStringLiteral("Genel Toplam :") + u' ' + tutarOf("GENELTOPLAM"),
                   QStringLiteral("Cari Para Biriminde Tutar  :") + u' ' + tutarOf("DOVIZ_GENELTOPLAM")});
    // Per line: the amount, the discounted amount and it in lira at the
    // line's rate (the dollar line's 32.4567).
    satirlarBasildi(metin, satirlar_(QStringLiteral("L.ARATOPLAM, L.TOPLAMTUTAR, L.TOPLAMTUTAR * L.PARAKUR")));
    EXPECT_TRUE(metin.contains(QStringLiteral("USD")));
    onizle(r, QStringLiteral("siparis_dokum.png"));

    // A purchase order is titled as one.
    EXPECT_TRUE(raporMetni(dispatch::siparisDokumu(m_db, as1)).contains(QStringLiteral("Alış Sipariş Fişi")));
    // A key without an order is answered by an exception, not by an empty print-out, so a caller
    // has to be ready to catch it.
    EXPECT_THROW(dispatch::siparisDokumu(m_db, 999999), std::runtime_error);
}

TEST_F(OrderPrintoutsTest, TheQuoteLetterCarriesItsTextAndTheFirmOnlyWhenAsked)
{
    const QString firma = report::FirmaBasligi::oku(m_db).adi;
    // The test needs a real name: any text contains the empty string, so the first check would
    // prove nothing and the last one could not pass.
    ASSERT_FALSE(firma.isEmpty());
    const QString mektup = QStringLiteral("Sayın yetkili, teklifimiz ektedir.");
    // The last argument decides whether the firm's details are printed. The same letter is built
    // again with false below, where the name must be absent.
    const report::Report r = dispatch::teklifMektubu(m_db, siparisNo, mektup, true);
    const QString metin = raporMetni(r);
    icerir(metin, {QStringLiteral("TEKLİF MEKTUBU"), mektup, firma, QStringLiteral("Sipariş No :"),
                   QStringLiteral("T41"), QStringLiteral("Döküm Tarihi :"), QStringLiteral("Iskontolu Tutar"),
                   QStringLiteral("Genel Toplam :") + u' ' + tutarOf("GENELTOPLAM")});
    satirlarBasildi(metin, satirlar_(QStringLiteral("L.TOPLAMTUTAR, L.ARATOPLAM")));
    onizle(r, QStringLiteral("teklif_mektubu.png"));
    EXPECT_FALSE(raporMetni(dispatch::teklifMektubu(m_db, siparisNo, mektup, false)).contains(firma));
}

TEST_F(OrderPrintoutsTest, TheQuoteAndOrderFormShowTheStoredOrder)
{
    const report::Report teklif = dispatch::siparisTeklifDokumu(m_db, siparisNo);
    const QString metin = raporMetni(teklif);
    // The due date comes from the stored ODEMETARIHI, 2026-04-15, and prints day first. The option
    // and delivery texts come from the header fields set in SetUp, and the count of 2 is the
    // order's two lines.
    icerir(metin, {QStringLiteral("MAL SATIŞ SİPARİŞ FORMU (TEKLİF)"), QStringLiteral("Evrak No :"),
                   QStringLiteral("T41"), QStringLiteral("VADE :") + u' ' + QStringLiteral("15/04/2026"),
                   QStringLiteral("OPSİYON :") + u' ' + QStringLiteral("30 gün"),
                   QStringLiteral("TESLİM SÜRESİ :") + u' ' + QStringLiteral("Bir hafta"),
                   QStringLiteral("Fiyatlar KDV hariçtir."), QStringLiteral("Listelenen Kayıt Sayısı : 2"),
                   QStringLiteral("TOPLAM :") + u' ' + tutarOf("KDVMATRAHI"),
                   QStringLiteral("İSKONTO TUTARI :") + u' ' + tutarOf("ISKTOPLAM"),
                   QStringLiteral("ARA TOPLAM :") + u' ' + tutarOf("ARATOPLAM"),
                   QStringLiteral("GENEL TOPLAM :") + u' ' + tutarOf("GENELTOPLAM")});
    // This print-out is checked for lira figures only: the discounted amount times the line's
    // rate, which changes nothing for a line whose rate is 1.
    satirlarBasildi(metin, satirlar_(QStringLiteral("L.TOPLAMTUTAR * L.PARAKUR")));
    onizle(teklif, QStringLiteral("siparis_teklif_dokum.png"));

    const report::Report form = dispatch::siparisFormuDokumu(m_db, siparisNo);
    const QString formMetni = raporMetni(form);
    icerir(formMetni, {QStringLiteral("SİPARİŞ TEKLİF"), QStringLiteral("İskonto Toplam :") + u' ' + tutarOf("ISKTOPLAM"),
                       QStringLiteral("Ara Toplam :") + u' ' + tutarOf("ARATOPLAM")});
    satirlarBasildi(formMetni, satirlar_(QStringLiteral("L.TOPLAMTUTAR, L.ARATOPLAM")));
    onizle(form, QStringLiteral("siparis_formu_dokum.png"));
}

// Kind 3: a missing design and one that is no template are told; the
// default template, written where the print setup looks, gets the order's
// rows from the print views and prints the stored figures.
TEST_F(OrderPrintoutsTest, TheDesignFilePrintTellsWhatItCannotPrint)
{
    // Registered first, because the default template is asked for by this kind further down.
    dispatch::registerOrderPrintKinds();
    QTemporaryDir klasor;
    const QString mvr = klasor.filePath(QStringLiteral("Siparis.Mvr"));
    {
        QFile f(mvr);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists, so the case gets past the missing file answer and has to be refused for
        // what it is.
        f.write("H 1\n");
    }
    const QString fr3 = klasor.filePath(QStringLiteral("Siparis.FR3"));
    ASSERT_TRUE(report::PrintKinds::ensureDefaultTemplate(dispatch::SiparisDokumTuru, fr3));

    struct Vaka {
        QString dosya;
        dispatch::SiparisSablonSonucu sonuc;
        QString mesaj;
    };
    // An empty message marks the case that succeeds. The checks below use it to decide whether the
    // preview is expected, whether a warning is, and whether the rows are examined.
    const QList<Vaka> durumlar{
        {klasor.filePath(QStringLiteral("Yok.FR3")), dispatch::SiparisSablonSonucu::DosyaYok,
         QStringLiteral("Siparis Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Siparis Dizyan Dosyasını "
                        "Kontrol Ediniz.")},
        {mvr, dispatch::SiparisSablonSonucu::SablonDegil, dispatch::siparisSablonDegilMesaji(mvr)},
        {fr3, dispatch::SiparisSablonSonucu::Gosterildi, {}},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.dosya.toStdString());
        // A new port for each case, so the warnings compared below come from this call alone.
        ScriptedPort port;
        report::Bindings verilen;
        int gosterilen = 0;
        const auto sonuc = dispatch::siparisSablonDokumu(m_db, siparisNo, d.dosya, port,
                                                          [&](const QString&, const report::Bindings& v) {
                                                              // Takes the place of the preview and keeps a copy of
                                                              // the bindings, so that they can be examined after
                                                              // the call has returned.
                                                              verilen = v;
                                                              ++gosterilen;
                                                              return true;
                                                          });
        EXPECT_EQ(sonuc, d.sonuc);
        // A refused design must not reach the preview at all; an accepted one reaches it exactly
        // once.
        EXPECT_EQ(gosterilen, d.mesaj.isEmpty() ? 1 : 0);
        EXPECT_EQ(port.warningTexts(), d.mesaj.isEmpty() ? QStringList() : QStringList{d.mesaj});
        if (d.mesaj.isEmpty()) {
            const report::SourcePtr baslik = verilen.value(QStringLiteral("frxSiparisBaslik"));
            const report::SourcePtr detay = verilen.value(QStringLiteral("frxSiparisDetay"));
            // A name missing from the bindings yields a null source, so both are tested before
            // they are used.
            ASSERT_TRUE(baslik && detay);
            ASSERT_EQ(baslik->rowCount(), 1);
            EXPECT_EQ(baslik->value(0, baslik->fieldIndex(QStringLiteral("SIPARISNO"))).toString(),
                      QStringLiteral("T41"));
            EXPECT_EQ(detay->rowCount(), 2);
            // The default template names only what the views give, and
            // prints the stored total.
            const report::Template t = report::PrintKinds::defaultTemplate(dispatch::SiparisDokumTuru);
            // The check returns a list of complaints, so empty means that whatever the template
            // names was found in the bindings. The list is printed when the test fails.
            EXPECT_TRUE(report::checkTemplate(t, verilen).isEmpty()) << report::checkTemplate(t, verilen).join(u' ').toStdString();
            const QString metin = raporMetni(report::buildReport(t, verilen));
            icerir(metin, {QStringLiteral("T41"), tutarOf("GENELTOPLAM")});
            satirlarBasildi(metin, satirlar_(QStringLiteral("L.TOPLAMTUTAR")));
        }
    }
    // The caption puts a dash between series and number, T-41, unlike the order number T41 that
    // the header row and the print-outs carry.
    EXPECT_EQ(dispatch::siparisDokumBasligi(m_db, siparisNo), QStringLiteral("Sipariş No T-41"));
}

} // namespace
} // namespace darvo::test
