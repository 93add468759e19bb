// Sending sales dispatch notes through the fake integrator: a draft and the
// send after it, what each failure leaves, two workstations approving one
// note, a send without an answer, and the status button; the note's rows
// are what the tests hold the routines to.

#include "IrsaliyeTest.h"
#include "edocs/EIrsaliyeGonderimi.h"
#include "support/OtherWorkstation.h"

#include <QFile>
#include <QFileInfo>

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;
namespace irsm = edocs::irsaliyeMesaji;
using C = FakeIntegrator::Cevap;

const QString kAkisEttn = QStringLiteral("A1B2C3D4-0000-4000-8000-000000000001");

class EDispatchFlowsTest : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        irsaliyePortunuKur();
    }
    std::unique_ptr<EIrsaliyeGonderimi> gonderim(const QSqlDatabase& db = {},
                                                 const QString& istasyon = QStringLiteral("KASA-1"))
    {
        return irsGonderim(db, istasyon);
    }
    // The integrator answers the status question with `status` and GIB code `kod`.
    void durumCevabi(const QString& status, int kod = 1100)
    {
        QFile f(QStringLiteral(DARVO_TEST_DATA_DIR "/edm/GetDespatchStatusResponse.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString govde = QString::fromUtf8(f.readAll());
        govde.replace(QStringLiteral("<STATUS>SUCCEED</STATUS>"), QStringLiteral("<STATUS>%1</STATUS>").arg(status));
        govde.replace(QStringLiteral("<GIB_STATUS_CODE>1300</GIB_STATUS_CODE>"),
                      QStringLiteral("<GIB_STATUS_CODE>%1</GIB_STATUS_CODE>").arg(kod));
        m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Dosya, govde.toUtf8()});
    }
    int gecisSayisi(qint64 n) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA_DURUM_GECISI WHERE BELGE_TURU = 2 AND INDEXNO = ?"), {n})
            .toInt();
    }
    static QString dosyaMetni(const QString& yol)
    {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// The first draft gives the note its identity for good; the send after it
// carries the same identity and the note's number, and writes number,
// comment and state once. A sent note is neither sent nor uploaded again,
// and its document can no longer be changed.
TEST_F(EDispatchFlowsTest, ADraftThenTheSendOfOneNote)
{
    const qint64 n = irsaliye();
    durumCevabi(QStringLiteral("LOAD - SUCCEED"));
    auto g = gonderim();
    QString mesaj;
    ASSERT_TRUE(g->IrsaliyeTaslakGonder(mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(g->sonuc(), GonderimSonucu::Yuklendi);
    const QString ettn = irsAlan(n, "E_IRSALIYE_ETTN");
    ASSERT_EQ(ettn.size(), 36);
    EXPECT_EQ(QFileInfo(g->xmlDosyasi()).fileName(), QStringLiteral("EIrsaliye_") + ettn + QStringLiteral(".xml"));
    EXPECT_TRUE(dosyaMetni(g->xmlDosyasi()).contains(QStringLiteral("<cbc:UUID>") + ettn + QStringLiteral("</cbc:UUID>")));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Taslak Yüklendi)"));
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_NO").isEmpty());
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
    EXPECT_EQ(gecisSayisi(n), 0);
    EXPECT_EQ(mesaj, QStringLiteral("Oturum açıldı\nGönderim başarılı\nİrsaliye durumu: (Taslak Yüklendi)\nOturum kapandı."));

    durumCevabi(QStringLiteral("RECEIVE - SUCCEED"));
    ASSERT_TRUE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(g->sonuc(), GonderimSonucu::Gonderildi);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_ETTN"), ettn);
    const QString irsNo = irsAlan(n, "IRSNO");
    EXPECT_EQ(irsNo, QStringLiteral("IRS2026000000001"));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_NO"), irsNo);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), d::Gonderildi);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Gönderildi/Kabul Edildi)"));
    EXPECT_EQ(gecisSayisi(n), 2);
    // The file sent says what the note says.
    const QString xml = dosyaMetni(g->xmlDosyasi());
    EXPECT_EQ(QFileInfo(g->xmlDosyasi()).fileName(), QStringLiteral("EIrsaliye_") + irsNo + QStringLiteral(".xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cbc:ID>") + irsNo + QStringLiteral("</cbc:ID>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cbc:UUID>") + ettn + QStringLiteral("</cbc:UUID>")));
    EXPECT_EQ(istekSayisi(QStringLiteral("LoadDespatchRequest")), 1);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendDespatchRequest")), 1);
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 2);
    EXPECT_EQ(mesaj,
              QStringLiteral("Oturum açıldı\nGönderim başarılı\nİrsaliye durumu: (Gönderildi/Kabul Edildi)\nOturum kapandı."));

    // Sent once.
    const std::string iz = irsaliyeIzi(n);
    EXPECT_FALSE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n));
    EXPECT_EQ(mesaj, irsm::Gonderilmis);
    EXPECT_FALSE(g->IrsaliyeTaslakGonder(mesaj, n));
    EXPECT_EQ(mesaj, irsm::Gonderilmis);
    EXPECT_EQ(g->sonuc(), GonderimSonucu::Sahiplenilmis);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendDespatchRequest")), 1);
    EXPECT_EQ(istekSayisi(QStringLiteral("LoadDespatchRequest")), 1);
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET E_TESLIM_ADRES = 'Başka Sok.' WHERE INDEXNO = ?"), {n})
                  .find("E-İrsaliye Gönderilmiş Değişiklik Yapılamaz"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM IRSALIYE WHERE INDEXNO = ?"), {n}).find("E-İrsaliye Gönderilmiş Silinemez"),
              std::string::npos);
    EXPECT_EQ(irsaliyeIzi(n), iz);
}

// Every failure before or during the send, of the draft and of the
// approval: the note keeps everything it had (its state, number, comment),
// and a session that was opened is closed.
TEST_F(EDispatchFlowsTest, EachFailureLeavesTheNoteAsItWas)
{
    enum Yol { Taslak, Onay };
    struct Vaka {
        const char* ad;
        Yol yol;
        QString eleman;
        C cevap;
        bool girisOldu;
    };
    const C servisHatasi{C::Hata500, {}, 200, QStringLiteral("Şema hatası")};
    const Vaka durumlar[] = {
        {"draft, login refused", Taslak, QStringLiteral("LoginRequest"), C{C::Hata500, {}, 200, QStringLiteral("Kullanıcı adı hatalı")}, false},
        {"draft, upload refused", Taslak, QStringLiteral("LoadDespatchRequest"), servisHatasi, true},
        {"draft, upload without answer", Taslak, QStringLiteral("LoadDespatchRequest"), C{C::Kapat}, true},
        {"approval, login refused", Onay, QStringLiteral("LoginRequest"), C{C::Hata500, {}, 200, QStringLiteral("Kullanıcı adı hatalı")}, false},
        {"approval, login unreachable", Onay, QStringLiteral("LoginRequest"), C{C::Bos404}, false},
        {"approval, send refused", Onay, QStringLiteral("SendDespatchRequest"), servisHatasi, true},
        {"approval, send HTTP 500", Onay, QStringLiteral("SendDespatchRequest"), C{C::Bos500}, true},
    };
    for (const Vaka& c : durumlar) {
        SCOPED_TRACE(c.ad);
        m_fake.sifirla();
        const int cikislar = istekSayisi(QStringLiteral("LogoutRequest"));
        const qint64 n = irsaliye(2026000000100 + (&c - durumlar));
        // Drafted before: its identity and comment stand.
        exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = ?, E_IRSALIYE_DURUM = '(Taslak Yüklendi)' "
                            "WHERE INDEXNO = ?"),
             {kAkisEttn.left(35) + QString::number(&c - durumlar), n});
        const std::string once = irsaliyeIzi(n);
        m_fake.cevapla(c.eleman, c.cevap);
        auto g = gonderim();
        QString mesaj;
        EXPECT_FALSE(c.yol == Taslak ? g->IrsaliyeTaslakGonder(mesaj, n) : g->IrsaliyeTaslakOnaylaGonder(mesaj, n));
        EXPECT_EQ(g->sonuc(), GonderimSonucu::Hata);
        EXPECT_FALSE(mesaj.isEmpty());
        EXPECT_FALSE(mesaj.contains(kSifre));
        EXPECT_EQ(irsaliyeIzi(n), once);
        EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")) - cikislar, c.girisOldu ? 1 : 0);
    }
}

// What the build refuses reaches the caller, with nothing sent and the
// claim given back.
TEST_F(EDispatchFlowsTest, ABuildRefusalIsTold)
{
    const qint64 n = irsaliye(2026000000001, 0);
    auto g = gonderim();
    QString mesaj;
    EXPECT_FALSE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n));
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Irsaliye Satırı henüz eklenmemiş"))) << mesaj.toStdString();
    EXPECT_TRUE(m_fake.istekler().empty());
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_NO").isEmpty());
    EXPECT_FALSE(g->IrsaliyeTaslakGonder(mesaj, n));
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Irsaliye Satırı henüz eklenmemiş"))) << mesaj.toStdString();
}

TEST_F(EDispatchFlowsTest, ApprovalWithoutANumberChangesNothing)
{
    const qint64 n = irsaliye();
    exec(QStringLiteral("UPDATE IRSALIYE SET IRSNOSAG = NULL WHERE INDEXNO = ?"), {n});
    const std::string once = irsaliyeIzi(n);
    QString mesaj;
    EXPECT_FALSE(gonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, n));
    EXPECT_EQ(mesaj, QStringLiteral("Müsait Irsaliye numarası sorgulanamadı. İşlem durduruldu."));
    EXPECT_TRUE(m_fake.istekler().empty());
    EXPECT_EQ(irsaliyeIzi(n), once);
    EXPECT_EQ(gecisSayisi(n), 0);
}

// Two workstations approve one note: the one whose claim stands sends it,
// the other sends nothing, whether it comes while the first is still
// claiming or after it sent.
TEST_F(EDispatchFlowsTest, TwoConnectionsApprovingOneNoteSendItOnce)
{
    const qint64 n = irsaliye();
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    p.lockTimeout = 1;
    const QString ikinciAd = m_name + QStringLiteral("-2");
    QSqlDatabase ikinci = Connection::open(ikinciAd, p);
    QString mesaj;
    {
        // The other workstation's claim is being written.
        OtherWorkstation diger(m_db, QStringLiteral("EXECUTE PROCEDURE IRSALIYE_E_DURUM_GEC (?, '', 'GONDERILIYOR')"), {n},
                               std::chrono::milliseconds(1500));
        ASSERT_TRUE(diger.wrote()) << diger.error().toStdString();
        auto g = gonderim(ikinci, QStringLiteral("KASA-2"));
        EXPECT_FALSE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n));
        EXPECT_EQ(mesaj, irsm::Gonderiliyor);
        EXPECT_EQ(g->sonuc(), GonderimSonucu::Sahiplenilmis);
    }
    EXPECT_TRUE(m_fake.istekler().empty());
    exec(QStringLiteral("EXECUTE PROCEDURE IRSALIYE_E_DURUM_GEC (?, 'GONDERILIYOR', NULL)"), {n});

    ASSERT_TRUE(gonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, n)) << mesaj.toStdString();
    {
        auto g2 = gonderim(ikinci, QStringLiteral("KASA-2"));
        EXPECT_FALSE(g2->IrsaliyeTaslakOnaylaGonder(mesaj, n));
        EXPECT_EQ(mesaj, irsm::Gonderilmis);
        EXPECT_EQ(istekSayisi(QStringLiteral("SendDespatchRequest")), 1);
        const QList<DurumGecisi> log = g2->gecisler().gecisler(n);
        ASSERT_EQ(log.size(), 2);
        EXPECT_EQ(log[1].istasyon, QStringLiteral("KASA-1"));
    }
    ikinci = QSqlDatabase();
    Connection::close(ikinciAd);
}

// A send that got no answer is settled by asking for the status, never by
// sending again blindly.
TEST_F(EDispatchFlowsTest, ASendOfUnknownOutcomeIsSettledByAStatusQuery)
{
    const qint64 n = irsaliye();
    m_fake.cevapla(QStringLiteral("SendDespatchRequest"), C{C::Kapat});
    m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Kapat});
    auto g = gonderim();
    QString mesaj;
    EXPECT_FALSE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n));
    EXPECT_EQ(g->sonuc(), GonderimSonucu::SonucBilinmiyor);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), d::Gonderiliyor);
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_NO").isEmpty());
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 1);
    const int gonderimler = istekSayisi(QStringLiteral("SendDespatchRequest"));

    // While the claim is young nobody touches it.
    m_fake.sifirla();
    EXPECT_FALSE(gonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, n));
    EXPECT_EQ(mesaj, irsm::Gonderiliyor);

    // Stale, the integrator is asked first; it knows the note: marked sent
    // with its number and comment, without a second send.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_DURUM_ZAMANI = DATEADD(-1 HOUR TO CURRENT_TIMESTAMP) WHERE INDEXNO = ?"),
         {n});
    durumCevabi(QStringLiteral("PACKAGE - PROCESSING"));
    auto g2 = gonderim();
    EXPECT_TRUE(g2->IrsaliyeTaslakOnaylaGonder(mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(g2->sonuc(), GonderimSonucu::Gonderildi);
    EXPECT_EQ(istekSayisi(QStringLiteral("SendDespatchRequest")), gonderimler);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), d::Gonderildi);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_NO"), QStringLiteral("IRS2026000000001"));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Gönderildi/İşleniyor)"));

    // No answer, and the integrator does not know the note: it never
    // arrived, and the note is as it was.
    const qint64 k = irsaliye(2026000000002);
    m_fake.sifirla();
    m_fake.cevapla(QStringLiteral("SendDespatchRequest"), C{C::Kapat});
    m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Hata500, {}, 200, QStringLiteral("Belge bulunamadı")});
    EXPECT_FALSE(gonderim()->IrsaliyeTaslakOnaylaGonder(mesaj, k));
    EXPECT_TRUE(irsAlan(k, "E_IRSALIYE_GONDERIM_DURUM").isEmpty());
    EXPECT_TRUE(irsAlan(k, "E_IRSALIYE_NO").isEmpty());
}

// Sent, but the status could not be read: the note is sent, its stored
// comment stays and the message says so.
TEST_F(EDispatchFlowsTest, AStatusReadThatFailsKeepsTheComment)
{
    const qint64 n = irsaliye();
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_DURUM = '(Taslak Yüklendi)' WHERE INDEXNO = ?"), {n});
    m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Bos500});
    auto g = gonderim();
    QString mesaj;
    EXPECT_TRUE(g->IrsaliyeTaslakOnaylaGonder(mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(g->sonuc(), GonderimSonucu::DurumOkunamadi);
    EXPECT_TRUE(mesaj.contains(irsm::DurumOkunamadi)) << mesaj.toStdString();
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), d::Gonderildi);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Taslak Yüklendi)"));
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 1);
}

// The status button: the comment stored by its own update (an invoiced note
// of an old date too), the fixed text only when the status was read.
TEST_F(EDispatchFlowsTest, TheStatusButtonStoresTheCommentOnlyWhenRead)
{
    const qint64 n = irsaliye();
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = ?, E_IRSALIYE_DURUM = '(Taslak Yüklendi)', "
                        "FATURALASTIMI = 1 WHERE INDEXNO = ?"),
         {kAkisEttn, n});
    QString mesaj;
    m_fake.cevapla(QStringLiteral("GetDespatchStatusRequest"), C{C::Hata500, {}, 200, QStringLiteral("Belge bulunamadı")});
    EXPECT_FALSE(gonderim()->IrsaliyeDurumGuncelle(mesaj, n));
    EXPECT_TRUE(mesaj.startsWith(irsm::DurumOkunamadi)) << mesaj.toStdString();
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Taslak Yüklendi)"));
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 1);

    durumCevabi(QStringLiteral("SEND - WAIT_APPLICATION_RESPONSE"));
    EXPECT_TRUE(gonderim()->IrsaliyeDurumGuncelle(mesaj, n));
    EXPECT_EQ(mesaj, QStringLiteral("Faturanızın Durumu Güncellenmiştir.."));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Gönderildi/Kabul-Ret Yanıtı Bekliyor)"));
    EXPECT_EQ(istekSayisi(QStringLiteral("LogoutRequest")), 2);

    // Never built: nothing to ask.
    const qint64 yeni = irsaliye(2026000000002);
    m_fake.sifirla();
    const size_t istekler = m_fake.istekler().size();
    EXPECT_FALSE(gonderim()->IrsaliyeDurumGuncelle(mesaj, yeni));
    EXPECT_EQ(mesaj, irsm::DurumOkunamadi + irsm::EttnYok);
    EXPECT_EQ(m_fake.istekler().size(), istekler);
}

} // namespace
} // namespace darvo::test
