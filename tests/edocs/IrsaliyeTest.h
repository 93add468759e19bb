#pragma once
// The e-invoice firm of GonderimTest with sales dispatch notes made straight
// in the tables as the dispatch note window writes them: every e-dispatch
// field filled, a line, a driver and a plate.

#include "GonderimTest.h"
#include "edocs/EIrsaliyeGonderimi.h"

namespace darvo::test {

class IrsaliyeTest : public GonderimTest {
protected:
    // The dispatch port at the fake integrator, and the lines named by their
    // stock's name: what the sending tests need beyond the firm.
    void irsaliyePortunuKur() const
    {
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET WEB_PORTAL_ADRESI_IRSALIYE = ?, STOKADI = 1 "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"),
             {m_fake.adres()});
    }
    // The e-dispatch sendings of user AYSE at a workstation.
    std::unique_ptr<edocs::EIrsaliyeGonderimi> irsGonderim(const QSqlDatabase& db = {},
                                                           const QString& istasyon = QStringLiteral("KASA-1"))
    {
        return std::make_unique<edocs::EIrsaliyeGonderimi>(db.isValid() ? db : m_db, m_port, m_veri.path(),
                                                           QStringLiteral("AYSE"), istasyon);
    }
    // A sales note numbered IRS<no> with its e-dispatch data and `satirSayisi`
    // lines of S01 (2 at 100 each), one driver and one plate; its key.
    qint64 irsaliye(qint64 no = 2026000000001, int satirSayisi = 1)
    {
        QSqlQuery q = run(QStringLiteral(
                              "INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, SAAT, IRSNOSOL, IRSNOSAG, ACIKLAMA, "
                              "GONDERIM_SEKLI, E_IRSALIYE_TIPI, E_IRSALIYE_SENARYO, E_IRSALIYE_PARABIRIMI, E_SEVK_TARIHI, "
                              "E_SEVK_SAAT, E_TESLIM_ULKE, E_TESLIM_IL, E_TESLIM_ILCE, E_TESLIM_POSTA_KODU, E_TESLIM_ADRES, "
                              "E_TASICIYI_UNVAN, E_TASIYICI_VKN) VALUES (0, 2, '120.01', ?, '10:30', 'IRS', ?, 'Açıklama', 2, "
                              "'SEVK', 'TEMELIRSALIYE', 'TRY', ?, '11:00', 'Türkiye', 'İstanbul', 'Kadıköy', '34710', "
                              "'Moda Cad. No 5', 'Hızlı Nakliyat A.Ş.', '1111111111') RETURNING INDEXNO"),
                          {kGun, no, kGun});
        if (!q.next())
            return -1;
        const qint64 n = q.value(0).toLongLong();
        for (int i = 0; i < satirSayisi; ++i)
            irsaliyeSatiri(n);
        exec(QStringLiteral("INSERT INTO IRSALIYE_SOFOR_BILGILERI (INDEXNO, IRSALIYE_INDEXNO, AD, SOYAD, TCKN) "
                            "VALUES (0, ?, 'Ali', 'Yılmaz', '12345678901')"),
             {n});
        exec(QStringLiteral("INSERT INTO IRSALIYE_PLAKA (INDEXNO, IRSALIYE_INDEXNO, PLAKA_NO) VALUES (0, ?, '34ABC123')"),
             {n});
        return n;
    }
    void irsaliyeSatiri(qint64 n) const
    {
        exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                            "PARABIRIMI) VALUES (0, ?, 'S01', 0, 2, 100, 0, 0)"),
             {n});
    }
    QString irsAlan(qint64 n, const char* sutun) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM IRSALIYE WHERE INDEXNO = ?").arg(QLatin1String(sutun)), {n})
            .toString()
            .trimmed();
    }
    // Everything the note's e-dispatch carries, and what the send writes,
    // as one text: the header, its lines, drivers and plates.
    std::string irsaliyeIzi(qint64 n) const
    {
        std::string iz = one(QStringLiteral(
                                 "SELECT CARIKOD, TARIH, SAAT, IRSNO, ACIKLAMA, E_IRSALIYE_TIPI, E_IRSALIYE_SENARYO, "
                                 "E_IRSALIYE_PARABIRIMI, E_SEVK_TARIHI, E_SEVK_SAAT, E_TESLIM_ULKE, E_TESLIM_IL, "
                                 "E_TESLIM_ILCE, E_TESLIM_POSTA_KODU, E_TESLIM_ADRES, E_TASICIYI_UNVAN, E_TASIYICI_VKN, "
                                 "E_IRSALIYE_ETTN, E_IRSALIYE_NO, E_IRSALIYE_DURUM, E_IRSALIYE_GONDERIM_DURUM "
                                 "FROM IRSALIYE WHERE INDEXNO = ?"),
                             {n});
        for (const QString& sql :
             {QStringLiteral("SELECT INDEXNO, STOKKODU, BIRIM, ACIKLAMA, PARABIRIMI, MIKTAR, FIYAT, ISK1, ISK2, KDV "
                             "FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
              QStringLiteral("SELECT INDEXNO, AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ? "
                             "ORDER BY INDEXNO"),
              QStringLiteral("SELECT INDEXNO, PLAKA_NO FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ? ORDER BY INDEXNO")})
            for (const std::string& r : rows(sql, {n}))
                iz += "\n" + r;
        return iz;
    }
};

} // namespace darvo::test
