// What the e-document objects read from the firm: customer, sender,
// currency codes, status comments and the history.

#include "edocs/EBelgeVeriErisimi.h"
#include "GonderimTest.h"

namespace darvo::test {
namespace {

using namespace edocs;

// Adds nothing to GonderimTest and only gives these tests a suite name of their own. The database
// m_db and the helpers exec, one, fatura and tarihceSayisi come in through GonderimTest.h.
class DataAccessTest : public GonderimTest {};

TEST_F(DataAccessTest, TheCustomerTakesTheAddressItsCardNames)
{
    struct Vaka {
        int adresTipi;
        QString sokak, sehir, ilce, postaKodu;
    };
    // Both cases read the same card, 120.01, so only the address type differs: 1 must give the
    // Moda address with its postcode, 0 the Kordon address, whose postcode is empty.
    const Vaka durumlar[] = {
        {1, QStringLiteral("Moda Cad. No 5"), QStringLiteral("İstanbul"), QStringLiteral("Kadıköy"), QStringLiteral("34710")},
        {0, QStringLiteral("Kordon Sok. No 9"), QStringLiteral("İzmir"), QStringLiteral("Karşıyaka"), QString()},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.adresTipi);
        // A new object for each case: in a reused one the postcode 34710 of the first case could
        // linger in the second, which expects none.
        TCari c;
        CariBilgileriGetir(m_db, QStringLiteral("120.01"), d.adresTipi, c);
        EXPECT_EQ(c.Unvani, QStringLiteral("Çağdaş Kırtasiye Ltd. Şti."));
        EXPECT_EQ(c.VKN_TCK, QStringLiteral("987 654 3210")); // trimmed; the build removes the inner blanks
        EXPECT_EQ(c.Adres.SokakCadde, d.sokak);
        EXPECT_EQ(c.Adres.Sehir, d.sehir);
        EXPECT_EQ(c.Adres.Ilce, d.ilce);
        EXPECT_EQ(c.Adres.PostaKodu, d.postaKodu);
        EXPECT_EQ(c.Adres.Telefon, QStringLiteral("2163330000")); // the work phone either way
        EXPECT_EQ(c.Adres.Ulke, QStringLiteral("Türkiye"));
    }
}

TEST_F(DataAccessTest, TheSenderIsTheFirmWithTheActiveAccount)
{
    struct Vaka {
        QString firmaAdi, ad, soyad;
    };
    // The name is cut at its first blank: "Darvo Yazılım Ticaret" gives "Darvo" and "Yazılım
    // Ticaret". A single word leaves nothing for the surname, which then carries "---".
    const Vaka durumlar[] = {
        {QStringLiteral("Darvo Yazılım Ticaret"), QStringLiteral("Darvo"), QStringLiteral("Yazılım Ticaret")},
        {QStringLiteral("Darvo"), QStringLiteral("Darvo"), QStringLiteral("---")},
    };
    for (const Vaka& d : durumlar) {
        // Without a WHERE this renames every row of FIRMA, and the last name set still stands when
        // the checks after the loop run.
        exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?"), {d.firmaAdi});
        TGonderici g;
        GondericiBilgileriGetir(m_db, g);
        EXPECT_EQ(g.Firma.SahisAdi, d.ad);
        EXPECT_EQ(g.Firma.SahisSoyadi, d.soyad);
        EXPECT_EQ(g.Firma.Tipi, QStringLiteral("FİRMA")); // the row's VKN counts without its blanks
        EXPECT_EQ(g.Firma.VKN_TCK, QStringLiteral("1234567890"));
        EXPECT_EQ(g.Firma.Adres.SokakCadde, QStringLiteral("Atatürk Bulvarı No 12"));
        EXPECT_EQ(g.ServisKullanicisi, kKullanici);
    }
    // Without an active row there is no account to send with.
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FAALMI = 'Hayır'"));
    // Filled from scratch, so an empty account here cannot be confused with one left over from the
    // loop.
    TGonderici g;
    GondericiBilgileriGetir(m_db, g);
    EXPECT_TRUE(g.ServisKullanicisi.isEmpty());
    // Only FAALMI has changed since the loop, yet the type falls from FİRMA to ŞAHIS: it depends
    // on the active row just as the account does.
    EXPECT_EQ(g.Firma.Tipi, QStringLiteral("ŞAHIS"));
}

TEST_F(DataAccessTest, CurrencyCodesComeFromTheCodeColumnThenTheName)
{
    // Rows 2 and 3 have no DOVIZKODU, so their names decide: EURO becomes EUR, while "dolar" is
    // returned as it stands. Row 4 has a code, and GBP wins over the name Sterlin. Number 9 has no
    // row and gives an empty text.
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (2, 'EURO')"));
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (3, 'dolar')"));
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (4, 'Sterlin', 'GBP')"));
    const std::pair<int, QString> kodlar[] = {{0, QStringLiteral("TRY")},  {1, QStringLiteral("USD")},
                                              {2, QStringLiteral("EUR")},  {3, QStringLiteral("dolar")},
                                              {4, QStringLiteral("GBP")},  {9, QString()}};
    for (const auto& [no, kod] : kodlar)
        EXPECT_EQ(ParaBirimiKodu(m_db, no), kod) << no;
    // The way back from code to number. EUR finds row 2 although that row stores only the name
    // EURO. An unknown code gives -1, since 0 is already the number of TRY.
    const std::pair<QString, int> numaralar[] = {{QStringLiteral("TRY"), 0}, {QStringLiteral("USD"), 1},
                                                 {QStringLiteral("EUR"), 2}, {QStringLiteral("GBP"), 4},
                                                 {QStringLiteral("CHF"), -1}};
    for (const auto& [kod, no] : numaralar)
        EXPECT_EQ(KurNoBul(m_db, kod), no) << kod.toStdString();
}

TEST_F(DataAccessTest, StatusCommentsFollowTheCodeAndStatus)
{
    struct Vaka {
        int kod;
        QString status, yorum;
    };
    // The same status can read differently under another code: "LOAD - SUCCEED" is a loaded draft
    // under 1220 but comes back unchanged under 1300. With code 0 the status alone decides, and an
    // unknown one is returned as it is.
    const Vaka durumlar[] = {
        {1230, QStringLiteral("ANY"), QStringLiteral("(Müşteriden Hata Döndü)")},
        {1300, QStringLiteral("RECEIVE - SUCCEED"), QStringLiteral("(Gönderildi/Kabul Edildi)")},
        {1300, QStringLiteral("SEND - WAIT_APPLICATION_RESPONSE"), QStringLiteral("(Gönderildi/Kabul-Ret Yanıtı Bekliyor)")},
        {1300, QStringLiteral("LOAD - SUCCEED"), QStringLiteral("LOAD - SUCCEED")},
        {1220, QStringLiteral("LOAD - SUCCEED"), QStringLiteral("(Taslak Yüklendi)")},
        {1220, QStringLiteral("SEND - SUCCEED"), QStringLiteral("(EArşiv/Oluşturuldu)")},
        {0, QStringLiteral("PACKAGE - PROCESSING"), QStringLiteral("(Gönderildi/İşleniyor)")},
        {0, QStringLiteral("CANCELLED - SUCCEED"), QStringLiteral("(İptal Tamamladı)")},
        {0, QStringLiteral("BAŞKA"), QStringLiteral("BAŞKA")},
    };
    for (const Vaka& d : durumlar) {
        TFaturaDurumu s;
        s.GIB_STATUS_CODE = d.kod;
        s.STATUS = d.status;
        EXPECT_EQ(DurumYorumuOlustur(s), d.yorum) << d.kod << " " << d.status.toStdString();
    }
}

TEST_F(DataAccessTest, TheHistoryKeepsReadingsWithANumberOrIdentityOnly)
{
    const qint64 f = fatura();
    TFaturaDurumu bos;
    EXPECT_FALSE(DurumTarihcesineEkle(m_db, bos, f));
    EXPECT_EQ(tarihceSayisi(f), 0);
    TFaturaDurumu d;
    d.ID = QStringLiteral("EFA2026000000001");
    d.STATUS = QStringLiteral("RECEIVE - SUCCEED");
    d.GIB_STATUS_CODE = 1300;
    EXPECT_TRUE(DurumTarihcesineEkle(m_db, d, f));
    // The test never set a comment on the reading; DURUMYORUMU was derived from code 1300 and the
    // status when the row was added. The expected text has the two columns joined by "|".
    EXPECT_EQ(one(QStringLiteral("SELECT ID, DURUMYORUMU FROM EFATURA_TARIHCESI WHERE INDEXNO = ?"), {f}),
              "EFA2026000000001|(Gönderildi/Kabul Edildi)");

    QString yorum = QStringLiteral("önceki");
    SonDurumYorumu(m_db, QString(), yorum, f); // no ETTN: left as it was, nothing asked
    EXPECT_EQ(yorum, QStringLiteral("önceki"));
    // "X" was not set on the stored reading, yet being non-empty it is enough for the lookup to
    // run and replace the earlier text with the comment of invoice f.
    SonDurumYorumu(m_db, QStringLiteral("X"), yorum, f);
    EXPECT_EQ(yorum, QStringLiteral("(Gönderildi/Kabul Edildi)"));
}

} // namespace
} // namespace darvo::test
