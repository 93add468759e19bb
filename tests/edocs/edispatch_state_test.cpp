// The sending state of a sales dispatch note: its moves and their log, kept
// apart from the invoices'; and what the database keeps of a note being sent
// or sent (its document) against every write that would change it.

#include "IrsaliyeTest.h"
#include "edocs/EFaturaDurumu.h"

namespace darvo::test {
namespace {

using namespace edocs;
namespace d = edocs::efaturaDurum;

const std::string kIrsDegismez = "E-İrsaliye Gönderilmiş Değişiklik Yapılamaz";
const std::string kIrsSilinmez = "E-İrsaliye Gönderilmiş Silinemez";

class EDispatchStateTest : public IrsaliyeTest {
protected:
    EFaturaDurumGecisleri gecis(const QSqlDatabase& db = {}) const
    {
        return EFaturaDurumGecisleri(db.isValid() ? db : m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"),
                                     EBelgeTuru::Irsaliye);
    }
    // The note sent with its number, as the send leaves it.
    qint64 gonderilmis()
    {
        const qint64 n = irsaliye();
        exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = 'A1B2C3D4-0000-4000-8000-000000000001' WHERE INDEXNO = ?"),
             {n});
        EFaturaDurumGecisleri g = gecis();
        EXPECT_TRUE(g.sahiplen(n, QStringLiteral("gönderim")));
        EXPECT_TRUE(g.gonderildi(n, QStringLiteral("IRS2026000000001"), QStringLiteral("gönderildi")));
        return n;
    }
};

// The moves a dispatch note allows: claimed from "" only (no queue), sent
// with its number, a failure back to ""; each logged as the note's.
TEST_F(EDispatchStateTest, ANoteMovesWithoutAQueueAndItsLogIsItsOwn)
{
    const qint64 n = irsaliye();
    EFaturaDurumGecisleri g = gecis();
    EXPECT_EQ(g.durum(n).value(), d::Bos);
    EXPECT_FALSE(g.kuyrugaAl(n));
    EXPECT_EQ(g.durum(n).value(), d::Bos);

    const std::optional<QString> onceki = g.sahiplen(n, QStringLiteral("ilk"));
    ASSERT_TRUE(onceki);
    EXPECT_EQ(*onceki, d::Bos);
    EXPECT_FALSE(g.sahiplen(n, QStringLiteral("ikinci")));
    EXPECT_TRUE(irsAlan(n, "E_IRSALIYE_NO").isEmpty());
    ASSERT_TRUE(g.birak(n, *onceki, QStringLiteral("Oturum açılamadı")));
    EXPECT_EQ(g.durum(n).value(), d::Bos);

    ASSERT_TRUE(g.sahiplen(n, {}));
    ASSERT_TRUE(g.gonderildi(n, QStringLiteral("IRS2026000000001"), QStringLiteral("gönderildi")));
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_GONDERIM_DURUM"), d::Gonderildi);
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_NO"), QStringLiteral("IRS2026000000001"));
    EXPECT_FALSE(g.sahiplen(n, {}));
    EXPECT_FALSE(g.birak(n, d::Bos, {}));

    const QList<DurumGecisi> log = g.gecisler(n);
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[1].mesaj, QStringLiteral("Oturum açılamadı"));
    EXPECT_EQ(log[3].yeni, d::Gonderildi);
    EXPECT_EQ(log[3].istasyon, QStringLiteral("KASA-1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA_DURUM_GECISI WHERE BELGE_TURU = 2 AND INDEXNO = ?"), {n})
                  .toInt(),
              4);

    // An invoice of the same key has a state and a log of its own.
    QSqlQuery f = run(QStringLiteral("INSERT INTO FATURA (INDEXNO, TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, "
                                     "GONDERIM_SEKLI, E_FATURA) VALUES (?, 2, 'EFA', 2026000000001, '120.01', ?, 2, 1) "
                                     "RETURNING INDEXNO"),
                      {n, kGun});
    ASSERT_TRUE(f.next());
    ASSERT_EQ(f.value(0).toLongLong(), n);
    EFaturaDurumGecisleri fg(m_db, QStringLiteral("AYSE"), QStringLiteral("KASA-1"));
    EXPECT_EQ(fg.durum(n).value(), d::Bos);
    EXPECT_TRUE(fg.gecisler(n).isEmpty());
    ASSERT_TRUE(fg.kuyrugaAl(n));
    EXPECT_EQ(fg.gecisler(n).size(), 1);
    EXPECT_EQ(g.gecisler(n).size(), 4);
    EXPECT_EQ(g.durum(n).value(), d::Gonderildi);

    // A purchase note is never sent.
    QSqlQuery a = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) "
                                     "VALUES (0, 1, '120.01', ?, 'A', 7) RETURNING INDEXNO"),
                      {kGun});
    ASSERT_TRUE(a.next());
    EXPECT_FALSE(g.durum(a.value(0).toLongLong()));
    EXPECT_FALSE(g.sahiplen(a.value(0).toLongLong(), {}));
}

// Every write that would make a sent note say something else than what was
// sent is refused, with the Turkish message, and leaves the note as it was;
// what the document does not carry stays writable.
TEST_F(EDispatchStateTest, ASentNoteKeepsItsDocument)
{
    const qint64 n = gonderilmis();
    const qint64 satir = scalar(QStringLiteral("SELECT INDEXNO FROM IRSALIYE_HAREKET WHERE LINEINDEX = ?"), {n}).toLongLong();
    const std::string once = irsaliyeIzi(n);
    struct Yazim {
        const char* sql;
        const std::string* mesaj;
    };
    const Yazim reddedilen[] = {
        {"UPDATE IRSALIYE SET ACIKLAMA = 'Başka' WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET TARIH = TARIH + 1 WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET IRSNOSAG = 2026000000009 WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_TESLIM_ADRES = 'Başka Sok.' WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_SEVK_SAAT = '12:00' WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_TASIYICI_VKN = NULL WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_IRSALIYE_ETTN = NULL WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_IRSALIYE_NO = 'IRS2026000000002' WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE SET E_IRSALIYE_GONDERIM_DURUM = NULL WHERE INDEXNO = ?", &kIrsDegismez},
        {"DELETE FROM IRSALIYE WHERE INDEXNO = ?", &kIrsSilinmez},
        {"INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, MIKTAR, FIYAT) VALUES (0, ?, 'S02', 1, 5)",
         &kIrsDegismez},
        {"INSERT INTO IRSALIYE_SOFOR_BILGILERI (INDEXNO, IRSALIYE_INDEXNO, AD) VALUES (0, ?, 'Veli')", &kIrsDegismez},
        {"UPDATE IRSALIYE_SOFOR_BILGILERI SET TCKN = '10000000146' WHERE IRSALIYE_INDEXNO = ?", &kIrsDegismez},
        {"DELETE FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ?", &kIrsSilinmez},
        {"INSERT INTO IRSALIYE_PLAKA (INDEXNO, IRSALIYE_INDEXNO, PLAKA_NO) VALUES (0, ?, '06XYZ99')", &kIrsDegismez},
        {"UPDATE IRSALIYE_PLAKA SET PLAKA_NO = '06XYZ99' WHERE IRSALIYE_INDEXNO = ?", &kIrsDegismez},
        {"DELETE FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ?", &kIrsSilinmez},
    };
    for (const Yazim& y : reddedilen) {
        SCOPED_TRACE(y.sql);
        EXPECT_NE(failure(QString::fromUtf8(y.sql), {n}).find(*y.mesaj), std::string::npos);
    }
    const Yazim satirYazimlari[] = {
        {"UPDATE IRSALIYE_HAREKET SET MIKTAR = 3 WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE_HAREKET SET FIYAT = 99 WHERE INDEXNO = ?", &kIrsDegismez},
        {"UPDATE IRSALIYE_HAREKET SET STOKKODU = 'S02' WHERE INDEXNO = ?", &kIrsDegismez},
        {"DELETE FROM IRSALIYE_HAREKET WHERE INDEXNO = ?", &kIrsSilinmez},
    };
    for (const Yazim& y : satirYazimlari) {
        SCOPED_TRACE(y.sql);
        EXPECT_NE(failure(QString::fromUtf8(y.sql), {satir}).find(*y.mesaj), std::string::npos);
    }
    // A line of another note is not moved onto it.
    const qint64 diger = irsaliye(2026000000002);
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE_HAREKET SET LINEINDEX = ? WHERE LINEINDEX = ?"), {n, diger})
                  .find(kIrsDegismez),
              std::string::npos);
    EXPECT_EQ(irsaliyeIzi(n), once);

    // Writing what it already says is no change.
    exec(QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = 'Açıklama', E_SEVK_SAAT = '11:00' WHERE INDEXNO = ?"), {n});
    exec(QStringLiteral("UPDATE IRSALIYE_HAREKET SET MIKTAR = 2 WHERE INDEXNO = ?"), {satir});
    // The status comment, the words, who took it and its invoicing move.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_DURUM = '(Gönderildi/Kabul Edildi)', YAZIILE = 'Yalnız', "
                        "TESLIMALAN = 'Mehmet', FATURALASTIMI = 1 WHERE INDEXNO = ?"),
         {n});
    EXPECT_EQ(irsAlan(n, "E_IRSALIYE_DURUM"), QStringLiteral("(Gönderildi/Kabul Edildi)"));
    EXPECT_EQ(irsAlan(n, "TESLIMALAN"), QStringLiteral("Mehmet"));
}

// While a sender holds the note, its document is fixed too, except that the
// build gives it its identity once; given back, it can be changed again.
TEST_F(EDispatchStateTest, ANoteBeingSentIsHeldAndReleased)
{
    const qint64 n = irsaliye();
    EFaturaDurumGecisleri g = gecis();
    ASSERT_TRUE(g.sahiplen(n, {}));
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {n})
                  .find("E-İrsaliye Gönderiliyor Değişiklik Yapılamaz"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("DELETE FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ?"), {n})
                  .find("E-İrsaliye Gönderiliyor Silinemez"),
              std::string::npos);
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_NO = 'IRS2026000000001' WHERE INDEXNO = ?"), {n}), "");
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = 'A1B2C3D4-0000-4000-8000-000000000001' WHERE INDEXNO = ?"), {n});
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = 'A1B2C3D4-0000-4000-8000-000000000002' "
                                     "WHERE INDEXNO = ?"),
                      {n}),
              "");
    ASSERT_TRUE(g.birak(n, d::Bos, QStringLiteral("hata")));
    exec(QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {n});
    exec(QStringLiteral("DELETE FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ?"), {n});
    EXPECT_EQ(irsAlan(n, "ACIKLAMA"), QStringLiteral("x"));
}

// One identity names one note; an empty one is none.
TEST_F(EDispatchStateTest, AnIdentityNamesOneNote)
{
    const qint64 a = irsaliye(2026000000001);
    const qint64 b = irsaliye(2026000000002);
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = ' ' WHERE INDEXNO IN (?, ?)"), {a, b});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE WHERE E_IRSALIYE_ETTN IS NULL")).toInt(), 2);
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = 'A1B2C3D4-0000-4000-8000-000000000001' WHERE INDEXNO = ?"), {a});
    EXPECT_NE(failure(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = 'A1B2C3D4-0000-4000-8000-000000000001' "
                                     "WHERE INDEXNO = ?"),
                      {b}),
              "");
}

} // namespace
} // namespace darvo::test
