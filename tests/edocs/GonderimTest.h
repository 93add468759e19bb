#pragma once
// A firm ready to send e-invoices through the fake integrator: the firm's
// own data, the "Edm" row with mailboxes, a customer with work and home
// addresses, stock items with a unit, a dollar with the day's rate, and
// sales invoices made straight in the tables as the invoice window would.

#include "edocs/EFaturaGonderimi.h"
#include "EdmTest.h"
#include "core/Session.h"
#include "db/Connection.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::test {

class GonderimTest : public EdmTest {
public:
    static inline const QDate kGun{2026, 3, 10};

    // The firm's data, the "Edm" row's mailboxes, a customer with both
    // addresses, two stock items with a unit and a dollar with its rate.
    static void firmayiHazirla(const QSqlDatabase& db)
    {
        runQuery(db, QStringLiteral("UPDATE FIRMA SET FIRMAADI = 'Darvo Yazılım Ticaret A.Ş.', VERGINO = '1234567890', "
                            "VERGIDAIRESI = 'Çankaya', ADRESI1 = 'Atatürk Bulvarı ', ADRESI2 = 'No 12', SEHIR = 'Ankara', "
                            "POSTAKODU = '06100', TEL = '3124440000', E_MAIL = 'bilgi@darvo.com.tr'"));
        runQuery(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET VKN = '123 456 7890', "
                            "POSTA_KUTUSU_ETIKETI = 'urn:mail:defaultpk@darvo.com.tr', "
                            "GONDERICI_BIRIM_ETIKETI = 'urn:mail:defaultgb@darvo.com.tr', FATURA_NOTU = 'Sabit not' "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"));
        runQuery(db, QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, VERGINUMARASI, VERGIDAIRESI, "
                            "HANGIADRES, ISADRES1, ISADRES2, ISIL, ISILCEID, ISPOSTAKODU, ISTEL, EVADRES1, EVADRES2, EVIL, "
                            "EVILCE, CARI_GONDERIM_PK_ADDRESS, E_POSTA) VALUES ('120.01', 'Çağdaş Kırtasiye', 'Ltd. Şti.', "
                            "' 987 654 3210 ', 'Kadıköy', 1, 'Moda Cad.', 'No 5', 34, 444, '34710', '2163330000', "
                            "'Kordon Sok.', 'No 9', 35, ' Karşıyaka ', 'urn:mail:defaultpk@cagdas.com.tr', "
                            "'muhasebe@cagdas.com.tr')"));
        // Provinces, districts and the unit C62 (1) are the template's own rows.
        for (const char* kod : {"S01", "S02"})
            runQuery(db, QStringLiteral("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, STOK_BIRIM_ID, EKSIYE_DUSMESIN) "
                                "VALUES (?, ?, 0, 4, 1, 0)"),
                 {QString::fromLatin1(kod), QStringLiteral("Kalem ") + QString::fromLatin1(kod)});
        runQuery(db, QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI, DOVIZKODU) VALUES (1, 'Dolar', 'USD')"));
        runQuery(db, QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, 1, '36.5')"), {QDate(2026, 3, 10)});
    }

protected:
    void SetUp() override
    {
        EdmTest::SetUp();
        firmayiHazirla(m_db);
    }

    // A saved sales invoice with `satir` lines of S01 at 100 each; its key.
    qint64 fatura(int satirSayisi = 1, qint64 no = 2026000000001, int gonderim = 2,
                  const QString& saat = QStringLiteral("10:30"), const QDate& gun = kGun)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH, SAAT, ODEMETARIHI, "
                                         "GONDERIM_SEKLI, E_FATURA, E_FATURA_TIPISI, E_FATURA_SENARYOSU, E_FATURA_PARABIRIMI) "
                                         "VALUES (2, 'EFA', ?, '120.01', ?, ?, ?, ?, 1, 'SATIS', 'TICARIFATURA', 'TRY') "
                                         "RETURNING INDEXNO"),
                          {no, gun, saat, gun.addDays(30), gonderim});
        if (!q.next())
            return -1;
        const qint64 f = q.value(0).toLongLong();
        for (int i = 0; i < satirSayisi; ++i)
            satir(f, QStringLiteral("S01"), "2", "100");
        return f;
    }
    void satir(qint64 f, const QString& stok, const char* miktar, const char* fiyat, int paraBirimi = 0) const
    {
        exec(QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI) "
                            "VALUES (?, ?, 0, ?, ?, 0, ?)"),
             {f, stok, QString::fromLatin1(miktar), QString::fromLatin1(fiyat), paraBirimi});
    }

    // The firm as the program's main connection, for the windows, with a
    // fresh session.
    void anaBaglantiAc()
    {
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
    }

    int istekSayisi(const QString& eleman) const
    {
        const auto& l = m_fake.istekler();
        return int(std::count_if(l.begin(), l.end(), [&](const FakeIntegrator::Istek& i) { return i.eleman == eleman; }));
    }
    QString alan(qint64 f, const char* sutun) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM FATURA WHERE INDEXNO = ?").arg(QLatin1String(sutun)), {f})
            .toString()
            .trimmed();
    }
    int tarihceSayisi(qint64 f) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM EFATURA_TARIHCESI WHERE INDEXNO = ?"), {f}).toInt();
    }

    std::unique_ptr<edocs::EFaturaGonderimi> gonderim(const QSqlDatabase& db = {},
                                                      const QString& istasyon = QStringLiteral("KASA-1"))
    {
        return std::make_unique<edocs::EFaturaGonderimi>(db.isValid() ? db : m_db, m_port, m_veri.path(),
                                                         QStringLiteral("AYSE"), istasyon);
    }
};

} // namespace darvo::test
