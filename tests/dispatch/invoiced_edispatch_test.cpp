// A sales note to go out as an e-dispatch note that is invoiced before it
// was sent: both ways of invoicing it ask first, and the note can still be
// completed with its e-dispatch data and sent through the integrator, while
// its lines and amounts stay as the invoice took them.

#include "edocs/IrsaliyeTest.h"
#include "invoices/OnayCevabi.h"
#include "stock/ScriptedPort.h"

#include "db/Errors.h"
#include "dispatch/Faturalastirma.h"
#include "dispatch/IrsaliyeKurallari.h"
#include "document/BelgeTurleri.h"
#include "document/Document.h"
#include "edocs/EIrsaliyeGonderimi.h"
#include "invoices/StokFisAktarimi.h"

#include <functional>

namespace darvo::test {
namespace {

using dispatch::IrsaliyeKurallari;
using dispatch::Tip;

// The text the rules give for a change to an invoiced note; the test counts it among the port's
// warnings.
const QString kKilit = QStringLiteral("İrsaliye Faturalaşmış Değişiklik Yapılamaz");

// Yes to the transfer's own question; `answer` to every other one.
struct SoranPort : ScriptedPort {
    // The transfer's own question gets a yes even when `answer` is false, so a refused invoicing
    // can only come from another question, such as the one about the unsent note.
    bool ask(const QString& text) override
    {
        questions << text;
        return text == invoices::aktarimSorusu() || answer;
    }
};

class InvoicedEDispatchTest : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        // This program has no recorded answers of its own.
        m_fake.cevapKlasoru(QStringLiteral(DARVO_SOURCE_DIR "/tests/edocs/data/edm"));
        // The integrator's address for dispatch notes becomes that of the fake server, so a
        // sending in these tests ends there.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = ?, STOKADI = 1 "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"),
             {m_fake.adres()});
    }
    // An e-dispatch note whose dispatch date and time, carrier, drivers and
    // plates are still to be given; numbered IRS<no>.
    qint64 eksikNot(qint64 no = 2026000000001)
    {
        const qint64 n = irsaliye(no);
        // Address and currency stay as irsaliye() gave them, so the missing-data text later names
        // the date, the time and the carrier but none of those.
        exec(QStringLiteral("UPDATE IRSALIYE SET E_SEVK_TARIHI = NULL, E_SEVK_SAAT = NULL, E_TASICIYI_UNVAN = NULL, "
                            "E_TASIYICI_VKN = NULL WHERE INDEXNO = ?"),
             {n});
        // The rows go altogether instead of being emptied; the check then names all three driver
        // fields and the plate.
        exec(QStringLiteral("DELETE FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ?"), {n});
        exec(QStringLiteral("DELETE FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ?"), {n});
        return n;
    }
    // Both marks are needed: the flag and the number of the invoice that took the note.
    bool faturali(qint64 n) const
    {
        return irsAlan(n, "FATURALASTIMI") == QLatin1String("1") && !irsAlan(n, "FATURANO").isEmpty();
    }
};

TEST_F(InvoicedEDispatchTest, InvoicingANoteNotSentYetAsksFirst)
{
    OnayCevabi onay;
    using Faturalastir = std::function<bool(qint64 irsaliye, int sira, UserPort& port)>;
    // Both ways are brought to one signature that returns true when the note was invoiced. The
    // first ignores the running number; the second needs it for an invoice of its own at each
    // call.
    const struct {
        const char* ad;
        Faturalastir faturalastir;
    } yollar[] = {
        {"İrsaliye Faturalaştırma",
         [&](qint64 n, int, UserPort& port) { return dispatch::irsaliyeleriFaturalastir(m_db, {n}, std::nullopt, port).has_value(); }},
        {"F8 of an invoice",
         [&](qint64 n, int sira, UserPort& port) {
             // A single note is handed over, so a result of 1 means that it was taken.
             return dispatch::irsaliyeleriFaturayaAktar(m_db, fatura(1, 2026000000101 + sira), {n}, std::nullopt, {},
                                                        port)
                 == 1;
         }},
    };
    // Goes up by one at each invoicing and is not reset between the ways. The first way uses 0 to
    // 2, with notes ending in 001 and 003; the second uses 3 to 5, with notes ending in 004 and
    // 006 and invoices ending in 104 to 106. No number comes twice.
    int sira = 0;
    for (const auto& yol : yollar) {
        SCOPED_TRACE(yol.ad);
        // Told, and nothing written on no.
        const qint64 n = eksikNot(2026000000001 + sira);
        const QString irsNo = irsAlan(n, "IRSNO");
        SoranPort port;
        port.answer = false;
        // The answer is no, so the call fails and the note keeps neither flag nor invoice number.
        EXPECT_FALSE(yol.faturalastir(n, sira++, port));
        EXPECT_TRUE(port.questions.contains(dispatch::gonderilmemisEIrsaliyeSorusu({irsNo})))
            << port.questions.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(faturali(n));
        // The user may go on.
        port.answer = true;
        // The same note again, which shows that the refusal left it fit for invoicing.
        EXPECT_TRUE(yol.faturalastir(n, sira++, port));
        EXPECT_TRUE(faturali(n));

        // A note on paper goes without the question.
        const qint64 kagit = eksikNot(2026000000001 + sira);
        // This note lacks the same e-dispatch data as the one above; the sending kind alone makes
        // the difference.
        exec(QStringLiteral("UPDATE IRSALIYE SET GONDERIM_SEKLI = 1 WHERE INDEXNO = ?"), {kagit});
        port.questions.clear();
        // With no as the answer, the question would stop this invoicing if it were asked.
        port.answer = false;
        EXPECT_TRUE(yol.faturalastir(kagit, sira++, port));
        EXPECT_FALSE(port.questions.contains(dispatch::gonderilmemisEIrsaliyeSorusu({irsAlan(kagit, "IRSNO")})));
        EXPECT_TRUE(faturali(kagit));
    }
}

TEST_F(InvoicedEDispatchTest, AnInvoicedNoteNotSentIsCompletedAndSentItsLinesAndAmountsStay)
{
    const qint64 n = eksikNot();
    {
        OnayCevabi onay;
        SoranPort port;
        // The rest of the test needs an invoiced note, so a failure here ends it.
        ASSERT_TRUE(dispatch::irsaliyeleriFaturalastir(m_db, {n}, std::nullopt, port));
    }
    // One text of what the invoice took: the header's amounts and terms, the invoice number and
    // each line in a fixed order. The e-dispatch fields are left out, as they are meant to change.
    const auto kalemlerVeTutarlar = [&] {
        std::string s = one(QStringLiteral("SELECT CARIKOD, TARIH, SAAT, IRSNO, ACIKLAMA, KDVDAHIL, DUZLEME_ISKONTO, "
                                           "TOPLAMTUTAR, KDVTUTARI, GENELTOPLAM, GONDERIM_SEKLI, FATURANO "
                                           "FROM IRSALIYE WHERE INDEXNO = ?"),
                            {n});
        for (const std::string& r : rows(QStringLiteral("SELECT INDEXNO, STOKKODU, MIKTAR, FIYAT, TUTAR "
                                                        "FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                                         {n}))
            s += "\n" + r;
        return s;
    };
    const std::string once = kalemlerVeTutarlar();

    // The note as its window drives it.
    ScriptedPort port;
    Document doc(m_db, dispatch::irsaliyeTanimi(Tip::Satis));
    IrsaliyeKurallari kurallar(doc, Tip::Satis, port);
    kurallar.ac();
    ASSERT_TRUE(doc.showSlipByKey(n));
    // Invoiced but not sent: the e-dispatch data is open while the lines and the rest of the
    // header are closed.
    EXPECT_TRUE(kurallar.eVerisiAcik());
    Dataset& h = doc.header();

    // Its lines are the invoice's.
    EXPECT_THROW(doc.lines().edit(), SilentAbort);
    EXPECT_THROW(doc.lines().append(), SilentAbort);
    EXPECT_THROW(doc.lines().remove(), SilentAbort);
    // So is the rest of its header.
    const struct {
        const char* alan;
        QVariant deger;
    } kapali[] = {{"ACIKLAMA", QStringLiteral("Başka")},
                  {"DUZLEME_ISKONTO", QVariant::fromValue(Decimal(5))},
                  {"KDVDAHIL", 1},
                  {"GONDERIM_SEKLI", 1}};
    for (const auto& k : kapali) {
        SCOPED_TRACE(k.alan);
        // Editing is allowed because the e-dispatch fields need it; which field was changed is
        // judged at post().
        h.edit();
        h.setValue(QString::fromLatin1(k.alan), k.deger);
        EXPECT_THROW(h.post(), SilentAbort);
        // Drops the refused value, so the next field is tried on an unchanged header.
        h.cancel();
    }
    // edit() and append() on the lines make 2 and the four header fields make 4, so 6 in all.
    // remove() on the lines gives the other text, counted below.
    EXPECT_EQ(port.warningTexts().count(kKilit), 2 + int(std::size(kapali)));
    EXPECT_EQ(port.warningTexts().count(QStringLiteral("İrsaliye Faturalaşmış Silinemez")), 1);
    // The database says the same to anyone writing straight.
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET DUZLEME_ISKONTO = 5 WHERE INDEXNO = ?"), {n})
                  .find("İrsaliye Faturalaşmış Değişiklik Yapılamaz"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET GONDERIM_SEKLI = 1 WHERE INDEXNO = ?"), {n})
                  .find("İrsaliye Faturalaşmış Değişiklik Yapılamaz"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE_HAREKET SET FIYAT = 90 WHERE LINEINDEX = ?"), {n})
                  .find("İrsaliye Faturalaşmış Değişiklik Yapılamaz"),
              std::string::npos);

    // Sending refuses what is missing, then goes once it is given.
    EBelgeEylemleri eylemler;
    // Only the slot this test uses is filled. It runs the program's own sender on the connection
    // and the port handed over by the rules.
    eylemler.onaylaGonder = [this](const QSqlDatabase& db, qint64 indexNo, UserPort& p, QString& mesaj) {
        edocs::EIrsaliyeGonderimi g(db, p, m_veri.path(), QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
        return g.IrsaliyeTaslakOnaylaGonder(mesaj, indexNo);
    };
    // The whole list is compared below, so the refusals counted above must not be in it.
    port.warnings.clear();
    EXPECT_FALSE(kurallar.eIrsaliyeIslemi(dispatch::EIrsaliyeIslemi::OnaylaGonder, eylemler));
    EXPECT_EQ(port.warningTexts(), QStringList{QStringLiteral(" Sevk Tarihi Sevk Saati Şöför Ad Şöför Soyad Şöför TCKN  "
                                                              "Plaka Taşıyıcı Ünvan Taşıyıcı VKN/TCKN Alanları Boş "
                                                              "Geçilemez")});
    // The same edit and post that was refused for the other fields now goes through, since just
    // e-dispatch fields change.
    h.edit();
    h.setValue(QStringLiteral("E_SEVK_TARIHI"), QDateTime(kGun, QTime(0, 0)));
    h.setValue(QStringLiteral("E_SEVK_SAAT"), QStringLiteral("14:30"));
    h.setValue(QStringLiteral("E_TASICIYI_UNVAN"), QStringLiteral("Öz Nakliyat"));
    h.setValue(QStringLiteral("E_TASIYICI_VKN"), QStringLiteral("1234567890"));
    h.post();
    Dataset& sofor = kurallar.soforler();
    // Drivers and plates take new rows on an invoiced note, unlike its lines.
    sofor.append();
    sofor.setValue(QStringLiteral("AD"), QStringLiteral("İsmail"));
    sofor.setValue(QStringLiteral("SOYAD"), QStringLiteral("Çelik"));
    sofor.setValue(QStringLiteral("TCKN"), QStringLiteral("12345678901"));
    sofor.post();
    Dataset& plaka = kurallar.plakalar();
    plaka.append();
    plaka.setValue(QStringLiteral("PLAKA_NO"), QStringLiteral("35 ABC 123"));
    plaka.post();
    // Read back from the tables; the key is bound three times, once for each subquery and once for
    // the note.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(E_SEVK_TARIHI AS DATE), E_SEVK_SAAT, E_TASICIYI_UNVAN, E_TASIYICI_VKN, "
                                 "(SELECT LIST(AD || ' ' || SOYAD) FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ?), "
                                 "(SELECT LIST(PLAKA_NO) FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ?) "
                                 "FROM IRSALIYE WHERE INDEXNO = ?"),
                  {n, n, n}),
              "2026-03-10|14:30|Öz Nakliyat|1234567890|İsmail Çelik|35 ABC 123");

    port.warnings.clear();
    ASSERT_TRUE(kurallar.eIrsaliyeIslemi(dispatch::EIrsaliyeIslemi::OnaylaGonder, eylemler))
        << port.warningTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), QStringLiteral("GONDERILDI"));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_NO"), QStringLiteral("IRS2026000000001"));
    // Sending was called twice, but the first call stopped at the missing data, so the server has
    // seen one request.
    EXPECT_EQ(istekSayisi(QStringLiteral("SendDespatchRequest")), 1);
    // Still the invoice's note, and sent: nothing of it opens again.
    EXPECT_EQ(kalemlerVeTutarlar(), once);
    EXPECT_FALSE(kurallar.eVerisiAcik());
    // Now edit() itself is refused; before the sending the header could be edited and just the
    // post of a closed field failed.
    EXPECT_THROW(h.edit(), SilentAbort);
}

} // namespace
} // namespace darvo::test
