// The dispatch-note finders and the reports of "İrsaliye Kriter" on a real
// firm database: each filter against the stored notes, the finders' count
// and total, the choice by key, the criteria's defaults, the line report's
// conditions on the note's own date and centre, and the print-outs' rows
// and totals against the stored rows.

#include "dispatch/DispatchPrintFirm.h"
#include "support/MessageRecorder.h"
#include "support/ReportText.h"
#include "support/Shots.h"

#include "dispatch/IrsaliyeListe.h"
#include "dispatch/IrsaliyeRapor.h"
#include "dispatch/forms/TF_Irsaliye_Alis_Liste.h"
#include "dispatch/forms/TF_Irsaliye_Kriter.h"
#include "dispatch/forms/TF_Irsaliye_Satis_Liste.h"
#include "db/Connection.h"
#include "report/Report.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace darvo::test {
namespace {

using dispatch::FaturaDurumu;
using dispatch::IrsaliyeListeFiltresi;
using dispatch::IrsaliyeListesi;
using dispatch::IrsaliyeRaporTuru;
using dispatch::Tip;

class DispatchListsTest : public DispatchPrintFirm {
protected:
    void SetUp() override
    {
        DispatchPrintFirm::SetUp();
        // The finders list on the program's connection.
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) "
                            "VALUES (3, 'Şube')"));
        // Sales A1..A4 and purchases B1 (two suppliers share number 1), with
        // dates, codes, a return, a centre and an invoiced note.
        const auto yeni = [&](int tip, const char* cari, const char* seri, int no, const char* tarih,
                              const QVariant& kod = {}, const QVariant& merkez = {}, int iade = 0) {
            Not n;
            n.tip = tip;
            n.cari = QString::fromLatin1(cari);
            n.seri = QString::fromLatin1(seri);
            n.no = no;
            n.tarih = QString::fromLatin1(tarih);
            n.ozelKod = kod;
            n.merkez = merkez;
            n.iade = iade;
            const qint64 irs = irsaliye(n);
            satir(irs, QStringLiteral("S01"), "2", QByteArray::number(no * 10 + 1).constData());
            satir(irs, QStringLiteral("S02"), "1", "3.25");
            return irs;
        };
        yeni(2, "120.01.001", "A", 1, "2026-01-05T10:00:00", QStringLiteral("ŞUBE"));
        yeni(2, "120.01.001", "A", 2, "2026-02-10T23:59:00", {}, 3);
        yeni(2, "120.02.001", "A", 3, "2026-02-11T00:00:00", QStringLiteral("ŞUBE"), {}, 1);
        const qint64 faturali = yeni(2, "120.02.001", "A", 10, "2026-03-01T08:00:00");
        yeni(1, "320.01.001", "B", 1, "2026-02-10T12:00:00", QStringLiteral("DEPO"));
        yeni(1, "120.01.001", "B", 1, "2026-02-20T12:00:00", {}, 3);
        // The fourth note was invoiced as A-55.
        QSqlQuery f = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                         "VALUES (2, 'F', 55, '120.02.001', '2026-03-02') RETURNING INDEXNO"));
        ASSERT_TRUE(f.next());
        exec(QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? "
                            "WHERE INDEXNO = ?"),
             {f.value(0), faturali});
    }

    void TearDown() override
    {
        Connection::close(Connection::mainName());
        DispatchPrintFirm::TearDown();
    }

    // The notes a list shows, as "IRSNO/CARIKOD", in its order.
    static QStringList notlar(Dataset& ds)
    {
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.valueAt(i, ds.fieldIndex(QStringLiteral("IRSNO"))).toString() + u'/'
                    + ds.valueAt(i, ds.fieldIndex(QStringLiteral("CARIKOD"))).toString();
        return l;
    }
};

TEST_F(DispatchListsTest, FinderFiltersSelectTheStoredNotes)
{
    const auto tum = [] {
        IrsaliyeListeFiltresi f;
        f.tarihSiniri = false;
        return f;
    };
    struct Vaka {
        const char* ad;
        Tip tip;
        IrsaliyeListeFiltresi filtre;
        QStringList beklenen; // newest first
    };
    QList<Vaka> durumlar;
    durumlar << Vaka{
        "every sale", Tip::Satis, tum(), {"A10/120.02.001", "A3/120.02.001", "A2/120.01.001", "A1/120.01.001"}};
    {
        // The end day counts whole: a note at 23:59 is in, the next day out.
        IrsaliyeListeFiltresi f = tum();
        f.tarihSiniri = true;
        f.baslangic = QDate(2026, 1, 6);
        f.bitis = QDate(2026, 2, 10);
        durumlar << Vaka{"period", Tip::Satis, f, {"A2/120.01.001"}};
    }
    {
        // Numbers compare as text: A10 lies between A1 and A2.
        IrsaliyeListeFiltresi f = tum();
        f.noBaslangic = QStringLiteral("A1");
        f.noBitis = QStringLiteral("A2");
        durumlar << Vaka{"numbers", Tip::Satis, f, {"A10/120.02.001", "A2/120.01.001", "A1/120.01.001"}};
    }
    {
        IrsaliyeListeFiltresi f = tum();
        f.hesapKodu = QStringLiteral("120.02.001");
        f.durum = FaturaDurumu::Faturalasmamis;
        durumlar << Vaka{"account, not invoiced", Tip::Satis, f, {"A3/120.02.001"}};
        f.durum = FaturaDurumu::Faturalasmis;
        durumlar << Vaka{"account, invoiced", Tip::Satis, f, {"A10/120.02.001"}};
    }
    {
        IrsaliyeListeFiltresi f = tum();
        f.ozelKod = QStringLiteral("ŞUBE");
        durumlar << Vaka{"special code", Tip::Satis, f, {"A3/120.02.001", "A1/120.01.001"}};
        // The purchase finder's code filters too.
        f.ozelKod = QStringLiteral("DEPO");
        durumlar << Vaka{"purchase special code", Tip::Alis, f, {"B1/320.01.001"}};
    }
    {
        // A typed value is a value: a quote finds nothing and breaks nothing.
        IrsaliyeListeFiltresi f = tum();
        f.hesapKodu = QStringLiteral("x' OR '1'='1");
        durumlar << Vaka{"quote", Tip::Satis, f, {}};
    }
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        const IrsaliyeListesi liste(durum.tip);
        Dataset ds(m_db);
        liste.listele(ds, durum.filtre);
        EXPECT_EQ(notlar(ds), durum.beklenen);
        // The count and total are those of the stored notes listed.
        const auto t = IrsaliyeListesi::toplam(ds);
        EXPECT_EQ(t.sayi, durum.beklenen.size());
        Decimal toplam;
        for (int i = 0; i < ds.recordCount(); ++i)
            toplam += report::toDecimal(scalar(QStringLiteral("SELECT GENELTOPLAM FROM IRSALIYE WHERE INDEXNO = ?"),
                                               {ds.valueAt(i, ds.fieldIndex(QStringLiteral("INDEXNO")))}));
        EXPECT_EQ(t.tutar, toplam);
    }
}

// The invoiced note shows its invoice's number and status; a choice hands
// back the note's key, so two suppliers' "B1" are told apart.
TEST_F(DispatchListsTest, FindersShowTheInvoiceAndChooseByKey)
{
    MessageRecorder messages;
    {
        TF_Irsaliye_Satis_Liste liste;
        liste.tarihSiniri()->setChecked(false);
        liste.listele();
        Dataset& ds = liste.liste();
        ASSERT_EQ(ds.recordCount(), 4);
        EXPECT_EQ(ds.valueAt(0, ds.fieldIndex(QStringLiteral("FATURANO"))).toString(), QStringLiteral("F55"));
        EXPECT_EQ(ds.valueAt(0, ds.fieldIndex(QStringLiteral("DURUM"))).toString(), QStringLiteral("Faturalaştı"));
        EXPECT_EQ(ds.valueAt(1, ds.fieldIndex(QStringLiteral("DURUM"))).toString(), QStringLiteral("Faturalaşmadı"));
        EXPECT_EQ(liste.sayi()->text(), QStringLiteral("Listelenen Kayıt Sayısı : 4"));
        liste.resize(1366, 600);
        liste.show();
        saveShot(&liste, QStringLiteral("irsaliye_satis_liste.png"));
    }
    TF_Irsaliye_Alis_Liste liste;
    liste.tarihSiniri()->setChecked(false);
    // The purchase finder offers the notes' special codes.
    EXPECT_GE(liste.ozelKod()->findText(QStringLiteral("DEPO")), 1);
    liste.listele();
    ASSERT_EQ(liste.liste().recordCount(), 2);
    // The supplier whose note B1 came later is listed first; the earlier one is
    // chosen.
    QTimer::singleShot(0, &liste, [&] {
        ASSERT_TRUE(liste.liste().locate(QStringLiteral("CARIKOD"), QStringLiteral("320.01.001")));
        liste.Sec();
    });
    const auto anahtar = liste.anahtarSec();
    ASSERT_TRUE(anahtar.has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CARIKOD FROM IRSALIYE WHERE INDEXNO = ?"), {*anahtar}).toString(),
              QStringLiteral("320.01.001"));
}

TEST_F(DispatchListsTest, CriteriaSelectTheStoredNotes)
{
    struct Vaka {
        const char* ad;
        report::Criteria k;
        QStringList beklenen; // by date and number
    };
    QList<Vaka> durumlar;
    // The window's defaults: sales not invoiced yet.
    report::Criteria varsayilan;
    varsayilan.set(QStringLiteral("fatura"), 1);
    varsayilan.set(QStringLiteral("tur"), 2);
    durumlar << Vaka{"defaults", varsayilan, {"A1/120.01.001", "A2/120.01.001", "A3/120.02.001"}};
    {
        report::Criteria k;
        k.set(QStringLiteral("fatura"), 0);
        k.set(QStringLiteral("tur"), 0);
        durumlar << Vaka{
            "all",
            k,
            {"A1/120.01.001", "B1/320.01.001", "A2/120.01.001", "A3/120.02.001", "B1/120.01.001", "A10/120.02.001"}};
        report::Criteria aralik = k;
        aralik.set(QStringLiteral("cari.from"), QStringLiteral("120.01.001"));
        aralik.set(QStringLiteral("cari.to"), QStringLiteral("120.01.999"));
        aralik.set(QStringLiteral("tur"), 1);
        durumlar << Vaka{"account range, purchases", aralik, {"B1/120.01.001"}};
        report::Criteria iade = k;
        iade.set(QStringLiteral("iade"), 2);
        durumlar << Vaka{"returns", iade, {"A3/120.02.001"}};
        report::Criteria merkez = k;
        merkez.set(QStringLiteral("merkez"), 3);
        merkez.set(QStringLiteral("tarih"), true);
        merkez.set(QStringLiteral("tarih.from"), QDate(2026, 2, 1));
        merkez.set(QStringLiteral("tarih.to"), QDate(2026, 2, 10));
        durumlar << Vaka{"centre and period", merkez, {"A2/120.01.001"}};
        report::Criteria kod = k;
        kod.set(QStringLiteral("ozelKod"), QStringLiteral("ŞUBE"));
        kod.set(QStringLiteral("fatura"), 2);
        durumlar << Vaka{"code, invoiced", kod, {}};
    }
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        Dataset ds(m_db);
        report::openKind(ds, dispatch::irsaliyeListesi(IrsaliyeRaporTuru::Liste), dispatch::irsaliyeRaporKosulu(durum.k));
        EXPECT_EQ(notlar(ds), durum.beklenen);
        // The line report takes the same notes; its date and centre are the
        // note's, though the lines have columns of those names.
        Dataset satirlar(m_db);
        report::openKind(satirlar, dispatch::irsaliyeListesi(IrsaliyeRaporTuru::DetayliListe), dispatch::irsaliyeRaporKosulu(durum.k));
        EXPECT_EQ(satirlar.recordCount(), 2 * durum.beklenen.size());
    }
}

// Each print-out lists the rows with sums equal to those of the stored
// notes; the account report counts each account's notes.
TEST_F(DispatchListsTest, PrintoutsSumTheStoredRows)
{
    report::Criteria k;
    k.set(QStringLiteral("fatura"), 0);
    k.set(QStringLiteral("tur"), 2);
    const QString kosul = QStringLiteral(" FROM IRSALIYE WHERE TIP = 2");
    const QString genel = tutar(QStringLiteral("SELECT SUM(GENELTOPLAM)") + kosul);
    const QString kdv = tutar(QStringLiteral("SELECT SUM(KDVTUTARI)") + kosul);
    const QString satirToplami = tutar(QStringLiteral("SELECT SUM(H.TOPLAMFIYAT) FROM IRSALIYE_HAREKET H "
                                                      "JOIN IRSALIYE I ON I.INDEXNO = H.LINEINDEX "
                                                      "WHERE I.TIP = 2"));
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(m_db);
    struct Vaka {
        IrsaliyeRaporTuru tur;
        QStringList icerir;
    };
    const QList<Vaka> durumlar{
        {IrsaliyeRaporTuru::Liste,
         {QStringLiteral("İRSALİYE LİSTESİ"), QStringLiteral("A10"), QStringLiteral("F55"), QStringLiteral("SATIŞ"),
          QStringLiteral("Toplamları :"), genel, kdv, QStringLiteral("Listelenen Kayıt Sayısı :")}},
        {IrsaliyeRaporTuru::DetayliListe,
         {QStringLiteral("Şeffaf Dosya şık"), QStringLiteral("TOPLAM TUTARI :"), satirToplami}},
        {IrsaliyeRaporTuru::CariDurum,
         {QStringLiteral("CARİ İRSALİYE LİSTESİ"), QStringLiteral("Çağdaş Kırtasiye"), QStringLiteral("Öz Market"),
          genel}},
    };
    for (const Vaka& durum : durumlar) {
        SCOPED_TRACE(int(durum.tur));
        Dataset ds(m_db);
        report::openKind(ds, dispatch::irsaliyeListesi(durum.tur), dispatch::irsaliyeRaporKosulu(k));
        const report::RenderedDocument doc = report::layout(report::printKind(dispatch::irsaliyeListesi(durum.tur), firma, ds));
        QString metin;
        for (int p = 0; p < doc.pageCount(); ++p)
            metin += doc.pageText(p) + u'\n';
        for (const QString& parca : durum.icerir)
            EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    }
    // Two sales notes per account: 120.01.001 and 120.02.001.
    Dataset cari(m_db);
    report::openKind(cari, dispatch::irsaliyeListesi(IrsaliyeRaporTuru::CariDurum), dispatch::irsaliyeRaporKosulu(k));
    ASSERT_EQ(cari.recordCount(), 2);
    EXPECT_EQ(cari.valueAt(0, cari.fieldIndex(QStringLiteral("TOPLAM"))).toInt(), 2);
    EXPECT_EQ(cari.valueAt(1, cari.fieldIndex(QStringLiteral("TOPLAM"))).toInt(), 2);
}

// The window: its defaults are the report's ("Faturalaşmamış", "Satış"),
// and the values it hands over make the same criteria.
TEST_F(DispatchListsTest, TheCriteriaWindowStartsOnUnbilledSales)
{
    MessageRecorder messages;
    CriteriaDialog dialog(irsaliyeKriterRaporu(IrsaliyeRaporTuru::Liste), m_db);
    dialog.resize(520, 520);
    dialog.show();
    saveShot(&dialog, QStringLiteral("irsaliye_kriter.png"));
    const report::Criteria k = dialog.chosen();
    EXPECT_EQ(k.choice(QStringLiteral("fatura")), 1);
    EXPECT_EQ(k.choice(QStringLiteral("tur")), 2);
    EXPECT_EQ(k.choice(QStringLiteral("iade")), 0);
    EXPECT_FALSE(k.isOn(QStringLiteral("tarih")));
    EXPECT_TRUE(k.text(QStringLiteral("cari.from")).trimmed().isEmpty());
    EXPECT_TRUE(k.text(QStringLiteral("ozelKod")).trimmed().isEmpty());
    EXPECT_TRUE(k.value(QStringLiteral("merkez")).isNull());
    // No centre chosen: the condition leaves the centre out.
    EXPECT_FALSE(dispatch::irsaliyeRaporKosulu(k).metin.contains(QStringLiteral("S_MERKEZI")));
    const auto r = dialog.build();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->title, QStringLiteral("İRSALİYE LİSTESİ"));
}

} // namespace
} // namespace darvo::test
