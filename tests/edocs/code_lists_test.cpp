// The code lists, their dialogs and an invoice's status history.

#include "edocs/KodListeleri.h"
#include "edocs/forms/KodListesiPencereleri.h"
#include "support/FirmTest.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;

TEST(EBelgeKodListeleri, CurrenciesAndExemptionCodes)
{
    const QList<KodSatiri>& para = paraBirimleri();
    // Fatal, because the fixed rows below are read by index up to 165.
    ASSERT_EQ(para.size(), 166);
    QSet<QString> kodlar;
    for (const KodSatiri& k : para) {
        EXPECT_EQ(k.kodu.size(), 3) << k.kodu.toStdString();
        EXPECT_FALSE(k.aciklamasi.isEmpty()) << k.kodu.toStdString();
        EXPECT_NE(k.aciklamasi, k.kodu) << "a name the locale data lacked";
        kodlar.insert(k.kodu);
    }
    // As many distinct codes as rows, hence no duplicates.
    EXPECT_EQ(kodlar.size(), 166);
    // The names the program has always shown win over the locale data's.
    const struct {
        // Position in the list matters too: TRY, USD and EUR come first, AFN follows them and PLN
        // closes the list, so it is not in plain alphabetical order.
        int sira;
        const char* kod;
        const char* ad;
    } sabit[] = {{0, "TRY", "Türk Lirası"}, {1, "USD", "Amerikan Doları"}, {2, "EUR", "Euro"},
                 {3, "AFN", "Afgan"},       {165, "PLN", "Zloti"}};
    for (const auto& s : sabit) {
        EXPECT_EQ(para[s.sira].kodu, QString::fromLatin1(s.kod));
        EXPECT_EQ(para[s.sira].aciklamasi, QString::fromUtf8(s.ad));
    }

    const QList<KodSatiri>& istisna = istisnaKodlari();
    ASSERT_GE(istisna.size(), 78);
    // Starts empty, which sorts before any code, so the first row passes the comparison.
    QString onceki;
    int metinli = 0;
    for (const KodSatiri& k : istisna) {
        EXPECT_EQ(k.kodu.size(), 3);
        // Strictly less, so a repeated code fails just like one out of order.
        EXPECT_LT(onceki, k.kodu) << "ascending and unique";
        onceki = k.kodu;
        metinli += k.aciklamasi.isEmpty() ? 0 : 1;
    }
    // The five codes looked up below are exactly the ones that have a text; the other rows carry
    // only their code.
    EXPECT_EQ(metinli, 5) << "no text invented beyond the program's own";
    // Returns a marker for a code that is not in the list, which keeps it apart from a listed code
    // whose text is empty.
    const auto metni = [&](const char* kod) {
        for (const KodSatiri& k : istisna)
            if (k.kodu == QLatin1String(kod))
                return k.aciklamasi;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(metni("101"), QStringLiteral("İhracat İstisnası"));
    EXPECT_EQ(metni("151"), QStringLiteral("ÖTV - İstisna Olmayan Diğer"));
    EXPECT_EQ(metni("301"), QStringLiteral("11/1-a Mal İhracatı"));
    EXPECT_EQ(metni("351"), QStringLiteral("KDV - İstisna Olmayan Diğer"));
    EXPECT_EQ(metni("701"), QStringLiteral("3065 s. KDV Kanununun 11/1-c md. Kapsamındaki İhraç Kayıtlı Satış"));
}

// Runs each dialog for real and checks both the result code and the row read back after it.
TEST(EBelgeKodListeleri, DialogsReturnTheChosenRow)
{
    TFrm_ParaBirimiListesi para;
    EXPECT_EQ(para.windowTitle(), QStringLiteral("PARA BİRİMLERİ LİSTESİ"));
    // The button that clears the code exists only in the exemption list; code shared by the
    // dialogs has to expect null here.
    EXPECT_EQ(para.BtnIptal, nullptr);
    para.Grid->selectRow(2);
    EXPECT_EQ(para.Kodu(), QStringLiteral("EUR"));
    EXPECT_EQ(para.Aciklamasi(), QStringLiteral("Euro"));
    // exec blocks in its own event loop, so the click is queued beforehand and fires once that
    // loop runs. Clicking first would come too early, and clicking afterwards would never be
    // reached.
    QTimer::singleShot(0, &para, [&] { para.BtnVazgec->click(); });
    EXPECT_EQ(para.exec(), QDialog::Rejected);

    TFrm_IstisnaListesi istisna;
    EXPECT_EQ(istisna.windowTitle(), QStringLiteral("İSTİSNA KODLARI LİSTESİ (GİB)"));
    ASSERT_NE(istisna.BtnIptal, nullptr);
    EXPECT_EQ(istisna.BtnIptal->text(), QStringLiteral("İstisna İptal Et"));
    QTimer::singleShot(0, &istisna, [&] { istisna.BtnIptal->click(); });
    // Clearing has a result of its own, so a caller must test for it besides accepted and
    // rejected.
    EXPECT_EQ(istisna.exec(), KodListesiPenceresi::KodTemizle);
    // The same dialog is run a second time, and the earlier clear result must not carry over.
    QTimer::singleShot(0, &istisna, [&] { istisna.BtnTamam->click(); });
    EXPECT_EQ(istisna.exec(), QDialog::Accepted);
    // No row was selected by the test, so the dialog itself must start on one for OK to return a
    // code.
    EXPECT_EQ(istisna.IstisnaKodu().size(), 3);
}

// Adds nothing to the fixture; it gives these database tests a suite name of their own.
class EBelgeTarihceTest : public darvo::test::FirmTest {};

TEST_F(EBelgeTarihceTest, TheWithholdingListReadsTheDefinitions)
{
    // Inserted in descending code order on purpose: 601 must still come first in the list, while
    // its record number stays 2 as the second row inserted.
    exec("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('624', 'Yük Taşımacılığı', '2/10')");
    exec("INSERT INTO TEFKIFAT_TANIM (KODU, ADI, GOSTER) VALUES ('601', 'Yapım İşleri', '4/10')");
    TFrm_TevkifatListesi liste(m_db);
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Tevkifat Listesi"));
    ASSERT_EQ(liste.Grid->rowCount(), 2);
    liste.Grid->selectRow(0);
    EXPECT_EQ(liste.TevkifatKodu(), QStringLiteral("601"));
    EXPECT_EQ(liste.OraniKesirli(), QStringLiteral("4/10"));
    EXPECT_EQ(liste.TevkifatAdi(), QStringLiteral("Yapım İşleri"));
    // The rate is the shown fraction worked out: 4/10 becomes 0.4.
    EXPECT_EQ(liste.Orani(), *Decimal::parse("0.4"));
    EXPECT_EQ(liste.Tekifat_ID(), 2);
    // A double click chooses.
    QTimer::singleShot(0, &liste, [&] {
        // Emitting the signal does not move the selection, so the row is selected first.
        liste.Grid->selectRow(1);
        emit liste.Grid->cellDoubleClicked(1, 0);
    });
    EXPECT_EQ(liste.exec(), QDialog::Accepted);
    // The chosen row is still readable after the dialog has closed.
    EXPECT_EQ(liste.TevkifatKodu(), QStringLiteral("624"));
}

// Writes readings for two invoices and opens the history for one. The invoice number is set before
// the window is shown, in the empty case as well.
TEST_F(EBelgeTarihceTest, TheHistoryShowsOneInvoiceNewestFirst)
{
    TFrm_EFaturaDurumTarihcesi bos(m_db);
    bos.setINDEXNO(41);
    bos.show();
    EXPECT_EQ(bos.Grid->rowCount(), 0) << "an invoice without readings";

    const QString ettn = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    DurumTarihcesineEkle(m_db, 42, {QStringLiteral("EFA2026000000001"), ettn, QStringLiteral("LOAD - SUCCEED"),
                                    QStringLiteral("Taslak yüklendi"), 0, QString()},
                         QStringLiteral("Taslak"));
    // Belongs to invoice 43 and must not appear below, where two of the three readings are
    // expected.
    DurumTarihcesineEkle(m_db, 43, {{}, QStringLiteral("OTHER"), QStringLiteral("SEND - SUCCEED"), {}, 1300, {}},
                         QStringLiteral("Başka fatura"));
    // The 200-character comment is twice what the column keeps, so the write has to shorten it to
    // 100 rather than fail.
    DurumTarihcesineEkle(m_db, 42, {QStringLiteral("EFA2026000000001"), ettn, QStringLiteral("SEND - SUCCEED"),
                                    QStringLiteral("Gönderildi"), 1300, QStringLiteral("BAŞARIYLA TAMAMLANDI")},
                         QString(200, QLatin1Char('x')));
    // Stamped by the database, never by the caller.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EFATURA_TARIHCESI WHERE TARIHSAAT IS NULL").toInt(), 0);
    TFrm_EFaturaDurumTarihcesi tarihce(m_db);
    EXPECT_EQ(tarihce.windowTitle(), QStringLiteral("E-Fatura Durum Tarihçesi"));
    tarihce.setINDEXNO(42);
    tarihce.show();
    ASSERT_EQ(tarihce.Grid->rowCount(), 2);
    // The later reading is in row 0 and the draft in row 1, the reverse of the order they were
    // written in.
    EXPECT_EQ(tarihce.Grid->item(0, 3)->text(), QStringLiteral("SEND - SUCCEED"));
    EXPECT_EQ(tarihce.Grid->item(0, 1)->text().size(), 100) << "a long comment is cut to its column";
    EXPECT_EQ(tarihce.Grid->item(0, 5)->text(), QStringLiteral("1300"));
    EXPECT_EQ(tarihce.Grid->item(1, 1)->text(), QStringLiteral("Taslak"));
    EXPECT_EQ(tarihce.Grid->item(1, 2)->text(), ettn);
    EXPECT_EQ(tarihce.Grid->horizontalHeaderItem(1)->text(), QStringLiteral("DURUMU"));
    EXPECT_EQ(tarihce.Grid->horizontalHeaderItem(2)->text(), QStringLiteral("ETTN"));
    EXPECT_TRUE(tarihce.Grid->alternatingRowColors());
    EXPECT_EQ(tarihce.BtnKapat->text(), QStringLiteral("&Kapat"));
    darvo::test::saveShot(&tarihce, QStringLiteral("edocs-history.png"));
}
