// Building e-invoices from the firm's rows and sending them through the
// fake integrator: what a build reads and refuses, what a send writes, and
// that every failure leaves the invoice as it was with the session closed.

#include "core/ErrorTranslation.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EdmOturumu.h"
#include "GonderimTest.h"

#include <QFileInfo>

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;
using C = FakeIntegrator::Cevap;

// Drives invoice building and sending from database rows through to the requests that reach a fake
// integrator. A test creates an invoice row, bends that row or the fake's answers, calls the
// object returned by gonderim(), and then reads the outcome from several sides: the returned flag,
// the message, sonuc(), the invoice's columns, the history rows and the fake's request counts. The
// state column ties the tests together: an invoice can be queued, is claimed before the send, and
// ends as sent, back in the queue, or still claimed when the outcome is unknown. Fake answers have
// to be set before the call they should affect.
class SendingFlowsTest : public GonderimTest {
protected:
    TFatura olustur(qint64 f, QString& mesaj, bool* ok = nullptr)
    {
        // The object is returned even when the build fails, so a caller that reads its fields has
        // to check ok first. The flag is written only when a pointer is passed.
        TFatura e;
        const bool sonuc = gonderim()->EFaturaNesnesiOlustur(e, mesaj, f);
        if (ok)
            *ok = sonuc;
        return e;
    }
};

TEST_F(SendingFlowsTest, TheBuildReadsTheInvoiceCustomerLinesAndNotes)
{
    // Two lines of 200 each at 20 % KDV: 40 of tax per line, 400 + 80 = 480 in all, which is the
    // total the first note spells out in words.
    const qint64 f = fatura(2);
    QString mesaj;
    bool ok = false;
    TFatura e = olustur(f, mesaj, &ok);
    ASSERT_TRUE(ok) << mesaj.toStdString();
    EXPECT_FALSE(e.EArsivMi);
    EXPECT_EQ(e.ProfileID, TProfileID::TICARIFATURA);
    EXPECT_EQ(e.Tarihi, QStringLiteral("2026-03-10"));
    EXPECT_EQ(e.Saati, QStringLiteral("10:30:00"));
    EXPECT_EQ(e.Cari.VKN_TCK, QStringLiteral("9876543210"));
    EXPECT_EQ(e.Cari.Tipi, QStringLiteral("FİRMA"));
    EXPECT_EQ(e.Cari.Adres.SokakCadde, QStringLiteral("Moda Cad. No 5"));
    EXPECT_EQ(e.Gonderici.ServisKullanicisi, kKullanici);
    // An ASSERT and not an EXPECT, because the lines below index into the list and a short list
    // must end the test here.
    ASSERT_EQ(e.Satirlar.size(), 2);
    EXPECT_EQ(e.Satirlar[1].Id, 2);
    EXPECT_EQ(e.Satirlar[0].Birimi.Kodu, QStringLiteral("C62"));
    EXPECT_EQ(e.Satirlar[0].kdvOrani(), Decimal(20));
    EXPECT_EQ(e.Satirlar[0].GetKDV()->Tutari, Decimal(40));
    // A lira invoice has the neutral rate 1; the dollar test further down covers a real rate.
    EXPECT_EQ(e.DovizKuruTutari, Decimal(1));
    // At least two notes, so that the first (the total in words) and the last (the fixed note) are
    // different entries. Notes in between are allowed, which is why the last is reached with
    // back() and not by index.
    ASSERT_GE(e.Notlar.size(), 2);
    EXPECT_EQ(e.Notlar[0].Notu, QStringLiteral("Yanlız : Dörtyüzseksen TRY")); // 2 lines × 200 + 20 % KDV
    EXPECT_EQ(e.Notlar.back().Notu, QStringLiteral("Sabit not"));

    // The identity is written once and kept by later builds.
    const QString ettn = alan(f, "E_FATURA_ETTN");
    EXPECT_EQ(ettn.size(), 36);
    EXPECT_EQ(e.ETTN, ettn);
    // This build starts from a row that already has its identity. A fresh one here would give the
    // same invoice a second ETTN, and the status queries and draft file names could no longer be
    // matched to the first.
    EXPECT_EQ(olustur(f, mesaj).ETTN, ettn);

    // A home address goes without its street.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET HANGIADRES = 0"));
    TFatura ev = olustur(f, mesaj);
    EXPECT_TRUE(ev.Cari.Adres.SokakCadde.isEmpty());
    // The city is still filled, so only the street is dropped and not the whole address.
    EXPECT_EQ(ev.Cari.Adres.Sehir, QStringLiteral("İzmir"));
}

TEST_F(SendingFlowsTest, WithholdingAndExciseGoOnEveryLine)
{
    // The invoice points at this row by its INDEXNO: TEV_ORAN_ID = 7 below selects it, and its
    // KODU '624' is what must turn up on the lines. The rate is stored as a result and as its two
    // parts, 5 / 10 = 0.5.
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, SONUC, ORAN1, ORAN2, GOSTER, KODU, ADI) "
                        "VALUES (7, '0.5', 5, 10, '5/10', '624', 'Yapım işleri')"));
    // Excise is set on the product card, whereas withholding is set on the invoice. That is why
    // the S02 line alone is expected to carry OTV, while both lines carry the withholding.
    exec(QStringLiteral("UPDATE STOK SET OTVTIPI = 2, OTVORAN = 10, OTV_KODU = '0071' WHERE STOKKODU = 'S02'"));
    const qint64 f = fatura(1);
    satir(f, QStringLiteral("S02"), "1", "50");
    exec(QStringLiteral("UPDATE FATURA SET TEV_ORAN_ID = 7, KDVTEV = 1, E_FATURA_TIPISI = 'TEVKIFAT' WHERE INDEXNO = ?"), {f});
    QString mesaj;
    bool ok = false;
    TFatura e = olustur(f, mesaj, &ok);
    ASSERT_TRUE(ok) << mesaj.toStdString();
    ASSERT_EQ(e.Satirlar.size(), 2);
    for (const TSatir& s : e.Satirlar) {
        // Stops the test before the optional is dereferenced on the next line.
        ASSERT_TRUE(s.Tevkifat.has_value());
        EXPECT_EQ(s.Tevkifat->Kodu, QStringLiteral("624"));
    }
    EXPECT_FALSE(e.Satirlar[0].OTV.has_value());
    ASSERT_TRUE(e.Satirlar[1].OTV.has_value());
    EXPECT_EQ(e.Satirlar[1].OTV->Kodu, QStringLiteral("0071"));
    EXPECT_EQ(e.Satirlar[1].OTV->Orani, Decimal(10));
}

// What the build refuses, each with the message that names the cause.
TEST_F(SendingFlowsTest, TheBuildRefusesWhatItCannotSend)
{
    // One way to spoil an invoice that would otherwise build: hazirla changes the stored rows, and
    // mesajBasi is the start of the message the refusal must give.
    struct Vaka {
        const char* ad;
        std::function<void(qint64)> hazirla;
        QString mesajBasi;
    };
    const Vaka durumlar[] = {
        {"paper invoice", [&](qint64 f) { exec(QStringLiteral("UPDATE FATURA SET GONDERIM_SEKLI = 1 WHERE INDEXNO = ?"), {f}); },
         QStringLiteral("Faturanın gönderim şekli")},
        {"unknown scenario", [&](qint64 f) { exec(QStringLiteral("UPDATE FATURA SET E_FATURA_SENARYOSU = 'TICARI' WHERE INDEXNO = ?"), {f}); },
         QStringLiteral("Fatura senaryosu \"TICARI\"")},
        {"no type", [&](qint64 f) { exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = NULL WHERE INDEXNO = ?"), {f}); },
         QStringLiteral("Fatura tipi")},
        {"no lines", [&](qint64 f) { exec(QStringLiteral("DELETE FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {f}); },
         QStringLiteral("Fatura Satırı henüz eklenmemiş")},
        {"second line in dollars", [&](qint64 f) { satir(f, QStringLiteral("S02"), "1", "10", 1); },
         QStringLiteral("2. Fatura satırında farklı bir para birimi")},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // The position in the table is added to the number, so the cases use 2026000000100 to
        // 2026000000104 and do not share one. This works only while c is a reference into the
        // array; a copy would make the pointer subtraction meaningless.
        const qint64 f = fatura(1, 2026000000100 + (&c - durumlar));
        c.hazirla(f);
        QString mesaj;
        // Starts as the opposite of what is expected, so the check below passes only if the
        // build's result was really written to it.
        bool ok = true;
        olustur(f, mesaj, &ok);
        EXPECT_FALSE(ok);
        // Only the beginning is compared, which leaves the rest of the wording free to change. The
        // dollar case still pins the line number: the invoice has one line, the added one is the
        // second, hence "2.".
        EXPECT_TRUE(mesaj.startsWith(c.mesajBasi)) << mesaj.toStdString();
    }
}

TEST_F(SendingFlowsTest, ADollarInvoiceCarriesItsRateNote)
{
    // Created without lines so that the dollar line is the first and only one. With a lira line
    // before it the build would refuse the invoice for mixed currencies, as the test above shows.
    const qint64 f = fatura(0);
    satir(f, QStringLiteral("S01"), "1", "10", 1);
    // The currency and rate of the document are set on the invoice itself, apart from the currency
    // of the line.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_PARABIRIMI = 'USD', E_FATURA_KURDEGERI = '36.5' WHERE INDEXNO = ?"), {f});
    QString mesaj;
    bool ok = false;
    TFatura e = olustur(f, mesaj, &ok);
    ASSERT_TRUE(ok) << mesaj.toStdString();
    // The expected value is parsed from text, so the comparison is between decimals and no binary
    // rounding comes in.
    EXPECT_EQ(e.DovizKuruTutari, Decimal::parse(QStringLiteral("36.5")));
    QStringList notlar;
    for (const TNot& n : e.Notlar)
        notlar << n.Notu;
    // The rate is printed with six decimals, so 36.5 becomes 36.500000, and the date is the
    // invoice's own. The note is looked up anywhere in the list because its position is not part
    // of the rule.
    EXPECT_TRUE(notlar.contains(QStringLiteral("2026-03-10 Tarihinde 1 USD : 36.500000 TRY olarak işlendi.")))
        << notlar.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SendingFlowsTest, ApproveAndSendWritesTheNumberHistoryAndState)
{
    const qint64 f = fatura(1);
    // Queuing first gives the log its first move; the approval then adds the claim and the send,
    // which makes the three counted below.
    ASSERT_TRUE(gonderim()->gecisler().kuyrugaAl(f));
    // Kept in a variable because sonuc(), xmlDosyasi() and the second approval are all asked of
    // the same object that did the send.
    auto g = gonderim();
    QString mesaj;
    ASSERT_TRUE(g->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    EXPECT_EQ(g->sonuc(), GonderimSonucu::Gonderildi);
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
    EXPECT_EQ(alan(f, "E_FATURA_NO"), QStringLiteral("EFA2026000000001"));
    EXPECT_EQ(tarihceSayisi(f), 1);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 1);
    EXPECT_TRUE(QFileInfo(g->xmlDosyasi()).fileName() == QStringLiteral("EFATURA_EFA2026000000001.xml"));
    // The moves: queued, claimed, sent.
    const QList<DurumGecisi> log = g->gecisler().gecisler(f);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[2].yeni, d::Gonderildi);
    // Sent once: a second approval sends nothing.
    EXPECT_FALSE(g->TaslakOnaylaGonder(mesaj, f));
    // The second approval ends at the claim: a sent invoice cannot be claimed again, so the
    // request count stays at 1.
    EXPECT_EQ(g->sonuc(), GonderimSonucu::Sahiplenilmis);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
}

// Every failure of the integrator before or during the send: the invoice
// keeps its state and has no number or history row, and a session that
// was opened is closed.
TEST_F(SendingFlowsTest, EachFailureLeavesTheInvoiceAsItWas)
{
    // eleman names the request whose answer is replaced by cevap. girisOldu says whether the login
    // succeeds before the failure, and so whether a logout is due.
    struct Vaka {
        const char* ad;
        QString eleman;
        C cevap;
        bool girisOldu;
    };
    // The first two cases fail at the login, so there is no session to close. The other three fail
    // at the send, after a good login, and must log out exactly once.
    const Vaka durumlar[] = {
        {"login refused", QStringLiteral("LoginRequest"), C{C::Hata500, {}, 200, QStringLiteral("Kullanıcı adı hatalı")}, false},
        {"login unreachable", QStringLiteral("LoginRequest"), C{C::Bos404}, false},
        {"send refused", QStringLiteral("SendInvoiceRequest"), C{C::Hata500, {}, 200, QStringLiteral("Şema hatası")}, true},
        {"send HTTP 500", QStringLiteral("SendInvoiceRequest"), C{C::Bos500}, true},
        {"send not found", QStringLiteral("SendInvoiceRequest"), C{C::Bos404}, true},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.ad);
        m_fake.sifirla();
        // Taken before the send, so that the difference at the end of the loop counts this case's
        // logouts alone and not those of earlier cases.
        const int cikislar = istekSayisi(QStringLiteral("LogoutRequest"));
        const qint64 f = fatura(1, 2026000000200 + (&c - durumlar));
        // The invoice is queued so that "as it was" means something definite: after the failure
        // the claim must be given back and the state must read Bekliyor again, not stay claimed.
        ASSERT_TRUE(gonderim()->gecisler().kuyrugaAl(f));
        // Has to follow sifirla(), which clears the answers set for the previous case.
        m_fake.cevapla(c.eleman, c.cevap);
        auto g = gonderim();
        QString mesaj;
        EXPECT_FALSE(g->TaslakOnaylaGonder(mesaj, f));
        EXPECT_EQ(g->sonuc(), GonderimSonucu::Hata);
        EXPECT_FALSE(mesaj.isEmpty());
        EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Bekliyor);
        EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());
        EXPECT_EQ(tarihceSayisi(f), 0);
        EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")) - cikislar, c.girisOldu ? 1 : 0);
    }
}

TEST_F(SendingFlowsTest, SentButStatusUnreadIsToldSo)
{
    const qint64 f = fatura(1);
    // The send itself is answered normally; only the status question that follows it fails.
    m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Bos500});
    auto g = gonderim();
    QString mesaj;
    // Still a success, since the integrator accepted the invoice. Reporting failure here would
    // invite the user to send it a second time.
    EXPECT_TRUE(g->TaslakOnaylaGonder(mesaj, f));
    EXPECT_EQ(g->sonuc(), GonderimSonucu::DurumOkunamadi);
    EXPECT_TRUE(mesaj.contains(QStringLiteral("durumu okunamadı"))) << mesaj.toStdString();
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
    // The ordinary send leaves one history row; without a readable status there is none, although
    // the state has moved to sent.
    EXPECT_EQ(tarihceSayisi(f), 0);
}

// A send that got no answer is settled by asking for the status, never by
// sending again blindly.
TEST_F(SendingFlowsTest, ASendOfUnknownOutcomeIsSettledByAStatusQuery)
{
    const qint64 f = fatura(1);
    ASSERT_TRUE(gonderim()->gecisler().kuyrugaAl(f));
    // No answer to the send, and none to the status question either.
    m_fake.cevapla(QStringLiteral("SendInvoiceRequest"), C{C::Kapat});
    // If this question were answered, the outcome would be settled within the same call and there
    // would be no open claim left to test.
    m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Kapat});
    auto g = gonderim();
    QString mesaj;
    EXPECT_FALSE(g->TaslakOnaylaGonder(mesaj, f));
    EXPECT_EQ(g->sonuc(), GonderimSonucu::SonucBilinmiyor);
    // The claim is kept on purpose, unlike after a plain refusal: the integrator may already hold
    // the invoice, and going back to the queue would let the next approval send it twice.
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderiliyor);
    EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 1);
    // The baseline for the rest of the test; the two later approvals must both leave this count
    // unchanged.
    const int gonderimler = istekSayisi(QStringLiteral("SendInvoiceRequest"));

    // While the claim is young nobody touches it.
    m_fake.sifirla();
    EXPECT_FALSE(gonderim()->TaslakOnaylaGonder(mesaj, f));
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), gonderimler);

    // Stale, the integrator is asked first; it knows the invoice: marked
    // sent without a second send.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM_ZAMANI = DATEADD(-1 HOUR TO CURRENT_TIMESTAMP) WHERE INDEXNO = ?"), {f});
    // The answers were reset above, so this time the status question gets the fake's normal reply,
    // which reports the invoice as known.
    auto g2 = gonderim();
    EXPECT_TRUE(g2->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    EXPECT_EQ(g2->sonuc(), GonderimSonucu::Gonderildi);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), gonderimler);
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
    // The number and the history row, both held back while the outcome was unknown, are filled in
    // now from the status query alone.
    EXPECT_EQ(alan(f, "E_FATURA_NO"), QStringLiteral("EFA2026000000001"));
    EXPECT_EQ(tarihceSayisi(f), 1);
}

TEST_F(SendingFlowsTest, AStaleClaimTheIntegratorDoesNotKnowIsSentAgain)
{
    const qint64 f = fatura(1);
    // Claims the invoice directly under another station's name, which leaves the row as a station
    // would that stopped after claiming and before sending.
    ASSERT_TRUE(gonderim()->gecisler().sahiplen(f, QStringLiteral("çöken istasyon")));
    // Moves the time of the state one hour back, so that the claim counts as stale and may be
    // taken over.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM_ZAMANI = DATEADD(-1 HOUR TO CURRENT_TIMESTAMP) WHERE INDEXNO = ?"), {f});
    // An answer saying the invoice was not found, as opposed to no answer at all. Only this shows
    // that nothing arrived, and so it allows a new send.
    m_fake.cevapla(QStringLiteral("GetInvoiceStatusRequest"), C{C::Hata500, {}, 200, QStringLiteral("Fatura bulunamadı")});
    auto g = gonderim();
    QString mesaj;
    EXPECT_TRUE(g->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
}

TEST_F(SendingFlowsTest, ApprovalWithoutANumberChangesNothing)
{
    const qint64 f = fatura(1);
    exec(QStringLiteral("UPDATE FATURA SET FATNOSAG = NULL WHERE INDEXNO = ?"), {f});
    QString mesaj;
    EXPECT_FALSE(gonderim()->TaslakOnaylaGonder(mesaj, f));
    EXPECT_EQ(mesaj, QStringLiteral("Müsait Fatura numarası sorgulanamadı. İşlem durduruldu."));
    // Not even a login goes out: the missing number is noticed before a session is opened.
    EXPECT_TRUE(m_fake.istekler().empty());
    // The build writes an ETTN to the row, so an empty column shows that the refusal came before
    // the build.
    EXPECT_TRUE(alan(f, "E_FATURA_ETTN").isEmpty());
}

TEST_F(SendingFlowsTest, DraftsUploadWithoutMovingTheState)
{
    const qint64 f = fatura(1);
    // Both kinds of draft are uploaded for the same invoice, one after the other. The file is
    // named after the invoice number when numbered and after the ETTN when not.
    for (bool numarali : {true, false}) {
        SCOPED_TRACE(numarali);
        auto g = gonderim();
        QString mesaj;
        ASSERT_TRUE(g->FaturaTaslakGonder(mesaj, numarali, f)) << mesaj.toStdString();
        EXPECT_EQ(g->sonuc(), GonderimSonucu::Yuklendi);
        const QString beklenen = numarali ? QStringLiteral("EFATURA_EFA2026000000001.xml")
                                          : QStringLiteral("EFATURA_") + alan(f, "E_FATURA_ETTN") + QStringLiteral(".xml");
        EXPECT_EQ(QFileInfo(g->xmlDosyasi()).fileName(), beklenen);
        // No claim is involved: a draft is not a send, and the invoice stays open for editing and
        // for a later approval.
        EXPECT_TRUE(alan(f, "E_FATURA_DURUM").isEmpty());
        EXPECT_TRUE(alan(f, "E_FATURA_NO").isEmpty());
    }
    // Drafts travel in a different request from sends. The two passes give two uploads, two
    // logouts and two history rows.
    EXPECT_EQ(istekSayisi(QStringLiteral("LoadInvoiceRequest")), 2);
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 2);
    EXPECT_EQ(tarihceSayisi(f), 2);
}

// Once sent, an e-invoice or an e-archive invoice holds what the authority
// holds: whoever writes to its tables, the database refuses every change of
// what its document carries, its lines and its deletion, in the words of
// its kind and state; what the sending and the integrator's answers write
// still goes in.
TEST_F(SendingFlowsTest, ASentInvoiceKeepsWhatItsDocumentCarries)
{
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('600.01', 'Kurulum', 4)"));
    // A second customer card that exists, so that the "customer" case below is a change to a real
    // account and is refused for the invoice's state.
    exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.02', 'Başka', 1)"));
    const qint64 f = fatura(2);
    // The service row has to go in before the send, because afterwards the database refuses it, as
    // the "service added" case shows.
    exec(QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) VALUES (?, '600.01', 50)"), {f});
    QString mesaj;
    ASSERT_TRUE(gonderim()->TaslakOnaylaGonder(mesaj, f)) << mesaj.toStdString();
    ASSERT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);
    // The invoice has two lines and one of them is enough; MIN picks a definite one. This local
    // name hides the fixture's satir(), which therefore cannot be called in the rest of this test.
    const QVariant satir = scalar(QStringLiteral("SELECT MIN(INDEXNO) FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {f});
    const QVariant hizmet = scalar(QStringLiteral("SELECT MIN(INDEXNO) FROM FATURA_MASRAF WHERE LINEINDEX = ?"), {f});
    // Three fields joined into one string, compared again after all the refused writes to show
    // that none of them went in partly.
    const QString oncesi = alan(f, "GENELTOPLAM") + alan(f, "ACIKLAMA") + alan(f, "E_FATURA_ETTN");

    // The sentence the user is shown for a refused write.
    const auto red = [this](const QString& sql, const QVariantList& degerler) {
        // A write that goes through returns an empty string, which matches neither expected
        // sentence, so an unguarded column shows up as a failed comparison.
        try {
            run(sql, degerler);
        } catch (const DatabaseError& e) {
            return databaseExceptionText(e);
        }
        return QString();
    };
    // Inserts and updates answer with this sentence, deletes with the next one. That holds for
    // lines and services as well as for the invoice itself.
    const QString degismez = QStringLiteral("E-Fatura Gönderilmiş Değişiklik Yapılamaz");
    const QString silinmez = QStringLiteral("E-Fatura Gönderilmiş Silinemez");
    // degerler holds the one bound key: the invoice for its own columns and for added rows, the
    // line or the service for changes to an existing row.
    const struct {
        const char* ad;
        QString sql;
        QVariantList degerler;
        QString beklenen;
    } yazimlar[] = {
        {"description", QStringLiteral("UPDATE FATURA SET ACIKLAMA = 'bir kelime' WHERE INDEXNO = ?"), {f}, degismez},
        {"note", QStringLiteral("UPDATE FATURA SET FATURANOTU = 'not' WHERE INDEXNO = ?"), {f}, degismez},
        {"customer", QStringLiteral("UPDATE FATURA SET CARIKOD = '120.02' WHERE INDEXNO = ?"), {f}, degismez},
        {"date", QStringLiteral("UPDATE FATURA SET TARIH = '2026-03-11' WHERE INDEXNO = ?"), {f}, degismez},
        {"due date", QStringLiteral("UPDATE FATURA SET ODEMETARIHI = '2026-05-01' WHERE INDEXNO = ?"), {f}, degismez},
        {"number", QStringLiteral("UPDATE FATURA SET FATNOSAG = 2026000000009 WHERE INDEXNO = ?"), {f}, degismez},
        {"currency", QStringLiteral("UPDATE FATURA SET PARABIRIMI = 1 WHERE INDEXNO = ?"), {f}, degismez},
        {"discount", QStringLiteral("UPDATE FATURA SET ISK1 = 5 WHERE INDEXNO = ?"), {f}, degismez},
        {"VAT included", QStringLiteral("UPDATE FATURA SET KDVDAHIL = 1 WHERE INDEXNO = ?"), {f}, degismez},
        {"scenario", QStringLiteral("UPDATE FATURA SET E_FATURA_SENARYOSU = 'TEMELFATURA' WHERE INDEXNO = ?"), {f},
         degismez},
        {"identity", QStringLiteral("UPDATE FATURA SET E_FATURA_ETTN = 'X' WHERE INDEXNO = ?"), {f}, degismez},
        {"number sent", QStringLiteral("UPDATE FATURA SET E_FATURA_NO = 'X' WHERE INDEXNO = ?"), {f}, degismez},
        {"back to the queue", QStringLiteral("UPDATE FATURA SET E_FATURA_DURUM = NULL WHERE INDEXNO = ?"), {f},
         degismez},
        {"line added", QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO) "
                                      "VALUES (?, 'S02', 0, 1, 5, 0)"),
         {f}, degismez},
        {"line quantity", QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = 3 WHERE INDEXNO = ?"), {satir}, degismez},
        {"line price", QStringLiteral("UPDATE FATURA_HAREKET SET FIYAT = 1 WHERE INDEXNO = ?"), {satir}, degismez},
        {"line description", QStringLiteral("UPDATE FATURA_HAREKET SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {satir},
         degismez},
        {"line removed", QStringLiteral("DELETE FROM FATURA_HAREKET WHERE INDEXNO = ?"), {satir}, silinmez},
        {"service added", QStringLiteral("INSERT INTO FATURA_MASRAF (LINEINDEX, MASRAFKODU, KDVMATRAHI) "
                                         "VALUES (?, '600.01', 10)"),
         {f}, degismez},
        {"service amount", QStringLiteral("UPDATE FATURA_MASRAF SET KDVMATRAHI = 60 WHERE INDEXNO = ?"), {hizmet},
         degismez},
        {"service removed", QStringLiteral("DELETE FROM FATURA_MASRAF WHERE INDEXNO = ?"), {hizmet}, silinmez},
        {"invoice removed", QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {f}, silinmez},
    };
    for (const auto& y : yazimlar) {
        SCOPED_TRACE(y.ad);
        EXPECT_EQ(red(y.sql, y.degerler), y.beklenen);
    }
    EXPECT_EQ(alan(f, "GENELTOPLAM") + alan(f, "ACIKLAMA") + alan(f, "E_FATURA_ETTN"), oncesi);
    // Still two: the added line and the removed line were both refused. The count is checked apart
    // from the messages, since one insert and one delete going through would cancel out here but
    // not there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET WHERE LINEINDEX = ?"), {f}).toInt(), 2);
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), d::Gonderildi);

    // What the answers, the matching and the words of the total write.
    for (const char* sql :
         {"UPDATE FATURA SET E_FATURA_DURUM = 'RECEIVE - SUCCEED', E_FATURA_DURUM_ZAMANI = CURRENT_TIMESTAMP "
          "WHERE INDEXNO = ?",
          "EXECUTE PROCEDURE FATURA_KALAN_YENILE (?)", "EXECUTE PROCEDURE FATURA_YAZI_YAZ (?, 'Yalnız')",
          "UPDATE FATURA SET OZELKOD = 'A' WHERE INDEXNO = ?"}) {
        SCOPED_TRACE(sql);
        // An empty text means the statement ran without an error. All four take the invoice's key
        // as their only parameter, so one binding serves them.
        EXPECT_EQ(failure(QString::fromLatin1(sql), {f}), "");
    }
    EXPECT_EQ(alan(f, "E_FATURA_DURUM"), QStringLiteral("RECEIVE - SUCCEED"));
    // An answer does not open it again.
    EXPECT_EQ(red(QStringLiteral("UPDATE FATURA SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {f}), degismez);

    // An e-archive invoice, sent or being sent, says so.
    const qint64 arsiv = fatura(1, 2026000000002, 3);
    // The procedure is given the state to leave and the state to enter; here it leaves the empty
    // state of an invoice that was not queued. The lock holds from GONDERILIYOR on, before the
    // send has finished.
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_E_DURUM_GEC (?, '', 'GONDERILIYOR')"), {arsiv});
    EXPECT_EQ(red(QStringLiteral("DELETE FROM FATURA WHERE INDEXNO = ?"), {arsiv}),
              QStringLiteral("E-Arşiv Fatura Gönderiliyor Silinemez"));
    // The state to leave must now be the one set above. The sentence that follows changes with it,
    // from "Gönderiliyor" to "Gönderilmiş".
    exec(QStringLiteral("EXECUTE PROCEDURE FATURA_E_DURUM_GEC (?, 'GONDERILIYOR', 'GONDERILDI', 1, 'EFA2')"), {arsiv});
    EXPECT_EQ(red(QStringLiteral("UPDATE FATURA SET SAAT = '11:00' WHERE INDEXNO = ?"), {arsiv}),
              QStringLiteral("E-Arşiv Fatura Gönderilmiş Değişiklik Yapılamaz"));
    // Only queued, an invoice is still the user's.
    const qint64 kuyrukta = fatura(1, 2026000000003);
    ASSERT_TRUE(gonderim()->gecisler().kuyrugaAl(kuyrukta));
    EXPECT_EQ(failure(QStringLiteral("UPDATE FATURA SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {kuyrukta}), "");
}

// An e-invoice to a receiver without an e-invoice mailbox (the card set to
// paper, or no "E-Fatura PK") would go out addressed to nobody: it is
// refused, naming the account and the box, before anything is written or
// sent. An e-archive invoice to the same card goes by e-mail and is built.
TEST_F(SendingFlowsTest, AnEInvoiceWithoutTheReceiversMailboxIsRefusedBeforeAnythingIsWritten)
{
    // The three ways to have no usable mailbox. In the first the address is filled in but the card
    // is set to paper, so the address alone must not be enough; in the last the address is only
    // blanks, which must count as empty.
    const struct {
        const char* ad;
        int kartTipi;
        const char* etiket;
    } kartlar[] = {
        {"card set to paper", 1, "urn:mail:defaultpk@cagdas.com.tr"},
        {"e-invoice without a mailbox", 2, ""},
        {"mailbox of blanks", 2, "   "},
    };
    const QString beklenen = receiverMailboxMissing(false, QStringLiteral("120.01"));
    // The expected text comes from the program's own function, so it is first checked to name the
    // account and the box. Otherwise an empty or vague sentence would match itself below.
    ASSERT_TRUE(beklenen.contains(QStringLiteral("120.01")) && beklenen.contains(QStringLiteral("E-Fatura PK")));
    // Raised before each use, twice per card: 11 and 12 for the first card, 13 and 14 for the
    // second, 15 and 16 for the third.
    qint64 no = 2026000000010;
    for (const auto& k : kartlar) {
        SCOPED_TRACE(k.ad);
        exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = ?, CARI_GONDERIM_PK_ADDRESS = ? "
                            "WHERE CARIKOD = '120.01'"),
             {k.kartTipi, QString::fromLatin1(k.etiket)});
        const qint64 f = fatura(1, ++no);
        QString mesaj;
        EXPECT_FALSE(gonderim()->TaslakOnaylaGonder(mesaj, f));
        EXPECT_EQ(mesaj, beklenen);
        // The draft upload must refuse in the same way as the approval, with the same sentence.
        EXPECT_FALSE(gonderim()->FaturaTaslakGonder(mesaj, true, f));
        EXPECT_EQ(mesaj, beklenen);
        EXPECT_TRUE(m_fake.istekler().empty());
        EXPECT_TRUE(alan(f, "E_FATURA_DURUM").isEmpty());
        EXPECT_TRUE(alan(f, "E_FATURA_ETTN").isEmpty());
        // No move was logged either, so the refusal comes before the claim and not after a claim
        // that was given back.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA_DURUM_GECISI WHERE INDEXNO = ?"), {f}).toInt(), 0);

        const qint64 arsiv = fatura(1, ++no, 3);
        bool ok = false;
        // Built but not sent, so the fake's request list is still empty when the next card checks
        // it.
        olustur(arsiv, mesaj, &ok);
        EXPECT_TRUE(ok) << mesaj.toStdString();
    }
}

} // namespace
} // namespace darvo::test
