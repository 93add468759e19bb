// The cheque and note operation slips in the firm database: what a line of
// each type does to its item, its history, its movements and the cards;
// that changing or deleting a line or a slip undoes all of it; the
// refusals of items in the wrong place; the numbers two workstations draw.

#include "PortfolioFirm.h"

#include "accounts/CariHareketleri.h"
#include "accounts/forms/CariSayfalari.h"
#include "accounts/forms/TF_Cari.h"
#include "db/EngineErrors.h"
#include "document/BelgeTurleri.h"
#include "document/Document.h"
#include "support/LedgerChecks.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "treasury/Hesap.h"
#include "treasury/forms/HareketSayfasi.h"
#include "treasury/forms/TF_Bankalar.h"
#include "treasury/forms/TF_Kasa_Tanim.h"
#include "ui/AreaRegistry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace darvo::test {
namespace {

// One slip kind's tables.
struct CekSenetFisi {
    const char* baslik;
    const char* satir;
    const char* yeniBaslik; // the header's insert, returning its number
};
const CekSenetFisi kIslemFisi{"CEKSENET_ISLEMLERI", "CEKSENET_ISLEMLERI_HAREKET",
                              "INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH, ACIKLAMA) "
                              "VALUES ('C1', '2026-04-10', 'fiş notu') RETURNING DOSYANO"};
const CekSenetFisi kTopluFis{"CEKSENET_ISLEMLERI_TOPLU", "CEKSENET_ISLEMLERI_TOP_HAREKET",
                             "INSERT INTO CEKSENET_ISLEMLERI_TOPLU (TARIH, ACIKLAMA) "
                             "VALUES ('2026-04-10', 'fiş notu') RETURNING DOSYANO"};
const CekSenetFisi kBankaFisi{"BANKA_CEKSENET_ISLEMLERI", "BANKA_CEKSENET_ISLEMLERI_H",
                              "INSERT INTO BANKA_CEKSENET_ISLEMLERI (BANKAKOD, TARIH, ACIKLAMA) "
                              "VALUES ('B1', '2026-04-10', 'fiş notu') RETURNING DOSYANO"};

// One operation type on a slip: the item it takes and all it leaves.
struct TipOrnegi {
    int tip;
    const char* evrak;                 // CA/SA received cheque/note, CV/SV issued cheque/note
    int durum;                         // the item's status before
    const char* kasa;                  // the line's cash account, "" none
    const char* sonra;                 // the item after (evrakDurumu)
    const char* gecmis;                // its new history row: status|HARAKET
    std::vector<std::string> kasaHareketleri; // KASAKODU|code|sign of ISLEMNO|TIPI|BORC|ALACAK
    std::vector<std::string> digerleri;       // account and bank movements of the line
    std::vector<std::string> kartlar;         // cards the line changed: before -> after
};

class ChequeOperationSlips : public PortfolioFirm {
protected:
    void SetUp() override
    {
        PortfolioFirm::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Ayşe Işık"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Çetin Öz"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K1', 'Merkez', 0, 0, 1)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('K2', 'Şube', 0, 0, 1)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('P2', 'Çekler 2', 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('P3', 'Senetler 2', 2, 0, 1)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI, AKTIF) VALUES ('P4', 'Çekler 3', 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B1', 'Ziraat')"));
        exec(QStringLiteral("INSERT INTO BANKA (BANKAKODU, BANKAADI) VALUES ('B2', 'Vakıf')"));
    }

    // An item as the earlier documents left it: received ones of C1 in
    // their portfolio (endorsed to C1 when status 1, lodged at B1 when 3),
    // issued ones to C1 drawn on B1; `hesap` and `banka` say otherwise.
    QString evrak(const char* tur, int durum, const QString& hesap = QStringLiteral("C1"),
                  const QString& banka = QStringLiteral("B1"))
    {
        const QByteArray t(tur);
        if (t == "CA" || t == "SA") {
            const bool cek = t == "CA";
            const QString sql = cek ? QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, CEKNO, TUTAR, VADE, "
                                                     "ALINANKISI, CIROKISI, CIROTARIHI, VERILENBANKAKODU, KASA, ACIKLAMA) "
                                                     "VALUES (0, ?, 'A-1', 100, '2026-06-01', ?, ?, ?, ?, '0003', 'müşteri çeki') "
                                                     "RETURNING PORTFOYNO")
                                    : QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, TUTAR, VADE, "
                                                     "ALINANKISI, CIROKISI, CIROTARIHI, VERILENBANKAKODU, KASA, ACIKLAMA) "
                                                     "VALUES (0, ?, 40.25, '2026-06-15', ?, ?, ?, ?, '0005', 'müşteri senedi') "
                                                     "RETURNING PORTFOYNO");
            const bool ciro = durum == 1;
            QSqlQuery q = run(sql, {durum, ciro ? QStringLiteral("C2") : hesap, ciro ? QVariant(hesap) : QVariant(),
                                    ciro ? QVariant(QDate(2026, 3, 1)) : QVariant(), durum == 3 ? QVariant(banka) : QVariant()});
            return q.next() ? q.value(0).toString() : QString();
        }
        if (t == "CV") {
            const QString no = QStringLiteral("F-%1").arg(++m_firmaCeki);
            exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, VADE, CEKBANKA, VERILENKISI, KASA, "
                                "ACIKLAMA) VALUES (?, ?, 300, '2026-07-01', ?, ?, '0003', 'firma çeki')"),
                 {no, durum, banka, hesap});
            return no;
        }
        QSqlQuery q = run(QStringLiteral("INSERT INTO SENETLER_VERILEN (INDEXNO, SENETDURUMU, TUTAR, VADE, VERILENKISI, KASA, "
                                         "ACIKLAMA) VALUES (0, ?, 75.50, '2026-07-15', ?, '0005', 'firma senedi') "
                                         "RETURNING INDEXNO"),
                          {durum, hesap});
        return q.next() ? q.value(0).toString() : QString();
    }

    static bool alinan(const char* tur) { return tur[1] == 'A'; }
    static const char* evrakTablosu(const char* tur)
    {
        const QByteArray t(tur);
        return t == "CA" ? "CEKLER_ALINAN" : t == "SA" ? "SENETLER_ALINAN" : t == "CV" ? "CEKLER_VERILEN" : "SENETLER_VERILEN";
    }
    static QString anahtar(const char* tur)
    {
        const QByteArray t(tur);
        return t == "CV" ? QStringLiteral("CEKNO") : t == "SV" ? QStringLiteral("INDEXNO") : QStringLiteral("PORTFOYNO");
    }
    static QString durumAlani(const char* tur) { return tur[0] == 'C' ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"); }

    // Received: status|TAHSILTARIHI|IADETARIHI|CIROKISI|CIROTARIHI|KASA;
    // issued: status|ODEMETARIHI|IADETARIHI|KASA.
    std::string evrakDurumu(const char* tur, const QString& no) const
    {
        const QString alanlar = alinan(tur) ? QStringLiteral("TAHSILTARIHI, IADETARIHI, CIROKISI, CIROTARIHI, KASA")
                                            : QStringLiteral("ODEMETARIHI, IADETARIHI, KASA");
        return one(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                       .arg(durumAlani(tur), alanlar, QLatin1String(evrakTablosu(tur)), anahtar(tur)),
                   {no});
    }
    std::vector<std::string> gecmisi(const char* tur, const QString& no) const
    {
        const QString tablo = QLatin1String(evrakTablosu(tur)) + QStringLiteral("_HAREKET");
        return rows(QStringLiteral("SELECT %1, HARAKET, DOSYANO, ISLEMNO, TARIH FROM %2 WHERE %3 = ? ORDER BY 4")
                        .arg(durumAlani(tur), tablo, anahtar(tur)),
                    {no});
    }
    std::vector<std::string> kasaHareketleri(qint64 satir) const
    {
        return rows(QStringLiteral("SELECT KASAKODU, ISLEMKODU, IIF(ISLEMNO < 0, '-', '+'), TIPI, BORC, ALACAK FROM KASA_HAREKET "
                                   "WHERE ISLEMNO IN (?, -?) ORDER BY 1, 3"),
                    {satir, satir});
    }
    std::vector<std::string> digerHareketler(qint64 satir) const
    {
        return rows(QStringLiteral("SELECT 'CARI', CARIKOD, ISLEMKODU, TIPI, BORC, ALACAK FROM CARI_HAREKET WHERE ISLEMNO = ? "
                                   "AND ISLEMKODU IN (15, 16, 25, 26) "
                                   "UNION ALL SELECT 'AYRINTI', CARIKOD, ISLEMKODU, TIPI, BORC, ALACAK FROM CARI_HAREKET_AYRINTI "
                                   "WHERE ISLEMNO = ? AND ISLEMKODU IN (15, 16, 25, 26) "
                                   "UNION ALL SELECT 'BANKA', BANKAKODU, ISLEMKODU, TIPI, BORC, ALACAK FROM BANKA_HAREKET "
                                   "WHERE ISLEMNO = ? AND ISLEMKODU IN (5, 6, 11) ORDER BY 1"),
                    {satir, satir, satir});
    }
    // Movements of the line that do not name its slip and its date.
    int yabanciHareketler(qint64 satir, qint64 fis) const
    {
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM KASA_HAREKET WHERE ISLEMNO IN (:S, -:S) AND "
                                    "(DOSYANO <> :F OR TARIHSAAT <> '2026-04-10')) "
                                    "+ (SELECT COUNT(*) FROM CARI_HAREKET WHERE ISLEMNO = :S AND (DOSYANO <> :F OR TARIHSAAT <> '2026-04-10')) "
                                    "+ (SELECT COUNT(*) FROM BANKA_HAREKET WHERE ISLEMNO = :S AND (DOSYANO <> :F OR TARIHSAAT <> '2026-04-10')) "
                                    "FROM RDB$DATABASE")
                         .replace(QStringLiteral(":S"), QString::number(satir))
                         .replace(QStringLiteral(":F"), QStringLiteral("'%1'").arg(fis)));
    }
    // The cards: cash and portfolio accounts, current accounts, banks.
    std::map<std::string, std::string> kartlar() const
    {
        std::map<std::string, std::string> out;
        for (const std::string& r : rows(QStringLiteral(
                 "SELECT 'KASA ' || KASAKODU, TOPLAMBORC || '/' || TOPLAMALACAK || ' bakiye=' || BAKIYE FROM KASA "
                 "UNION ALL SELECT 'CARI ' || CARIKOD, TOPLAMBORC || '/' || TOPLAMALACAK FROM CARI_BASLIK "
                 "UNION ALL SELECT 'BANKA ' || BANKAKODU, TOPLAMBORC || '/' || TOPLAMALACAK || ' çek=' || CEK_TOPLAM "
                 "|| ' senet=' || SENET_TOPLAM FROM BANKA")))
            out[r.substr(0, r.find('|'))] = r.substr(r.find('|') + 1);
        return out;
    }
    static std::vector<std::string> farklar(const std::map<std::string, std::string>& once,
                                            const std::map<std::string, std::string>& sonra)
    {
        std::vector<std::string> out;
        for (const auto& [kart, deger] : sonra) {
            const auto o = once.find(kart);
            if (o == once.end() || o->second != deger)
                out.push_back(kart + " " + (o == once.end() ? std::string("-") : o->second) + " -> " + deger);
        }
        return out;
    }
    // Everything a slip may touch, to compare before and after.
    std::vector<std::string> herSey() const
    {
        std::vector<std::string> out;
        for (const char* sql :
             {"SELECT PORTFOYNO, CEKDURUMU, TAHSILTARIHI, IADETARIHI, CIROKISI, CIROTARIHI, KASA, VERILENBANKAKODU "
              "FROM CEKLER_ALINAN ORDER BY 1",
              "SELECT PORTFOYNO, SENETDURUMU, TAHSILTARIHI, IADETARIHI, CIROKISI, CIROTARIHI, KASA, VERILENBANKAKODU "
              "FROM SENETLER_ALINAN ORDER BY 1",
              "SELECT CEKNO, CEKDURUMU, ODEMETARIHI, IADETARIHI, KASA FROM CEKLER_VERILEN ORDER BY 1",
              "SELECT INDEXNO, SENETDURUMU, ODEMETARIHI, IADETARIHI, KASA FROM SENETLER_VERILEN ORDER BY 1",
              "SELECT 'geçmiş', (SELECT COUNT(*) FROM CEKLER_ALINAN_HAREKET), (SELECT COUNT(*) FROM SENETLER_ALINAN_HAREKET), "
              "(SELECT COUNT(*) FROM CEKLER_VERILEN_HAREKET), (SELECT COUNT(*) FROM SENETLER_VERILEN_HAREKET) FROM RDB$DATABASE",
              "SELECT 'kasa', KASAKODU, ISLEMKODU, ISLEMNO, BORC, ALACAK, TARIHSAAT FROM KASA_HAREKET ORDER BY 3, 4",
              "SELECT 'cari', CARIKOD, ISLEMKODU, ISLEMNO, BORC, ALACAK, TARIHSAAT FROM CARI_HAREKET ORDER BY 3, 4",
              "SELECT 'ayrıntı', CARIKOD, ISLEMKODU, ISLEMNO, BORC, ALACAK FROM CARI_HAREKET_AYRINTI ORDER BY 3, 4",
              "SELECT 'banka', BANKAKODU, ISLEMKODU, ISLEMNO, BORC, ALACAK, TARIHSAAT FROM BANKA_HAREKET ORDER BY 3, 4",
              "SELECT 'fiş', DOSYANO, TOPLAMTUTAR FROM CEKSENET_ISLEMLERI ORDER BY 2",
              "SELECT 'toplu', DOSYANO, TOPLAMTUTAR FROM CEKSENET_ISLEMLERI_TOPLU ORDER BY 2",
              "SELECT 'bankafiş', DOSYANO, TOPLAMTUTAR FROM BANKA_CEKSENET_ISLEMLERI ORDER BY 2",
              "SELECT 'yeni fiş', TABLO, ANAHTAR FROM BELGE_YENI ORDER BY 2, 3"}) {
            for (const std::string& r : rows(QString::fromUtf8(sql)))
                out.push_back(r);
        }
        for (const auto& [kart, deger] : kartlar())
            out.push_back(kart + " " + deger);
        return out;
    }

    qint64 fis(const CekSenetFisi& f, QSqlDatabase db = {}) const
    {
        QSqlQuery q = runQuery(db.isValid() ? db : m_db, QString::fromLatin1(f.yeniBaslik));
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // A line as the slip's window writes it; returns its key.
    qint64 satir(const CekSenetFisi& f, qint64 no, int tip, const QString& portfoy, const QString& kasa = QString(),
                 QSqlDatabase db = {}) const
    {
        const bool banka = QByteArray(f.satir) == kBankaFisi.satir;
        const QString sql = banka ? QStringLiteral("INSERT INTO %1 (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, ?, ?) RETURNING INDEXNO")
                                  : QStringLiteral("INSERT INTO %1 (DOSYANO, ISLEMTIPI, PORTFOYNO, KASAKODU) VALUES (?, ?, ?, ?) "
                                                   "RETURNING INDEXNO");
        QVariantList values{no, tip, portfoy};
        if (!banka)
            values << (kasa.isEmpty() ? QVariant() : QVariant(kasa));
        QSqlQuery q = runQuery(db.isValid() ? db : m_db, sql.arg(QLatin1String(f.satir)), values);
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    // Each case on a slip of its own: the line's effects, then the slip
    // deleted and everything as it was.
    void turleriDene(const CekSenetFisi& f, const std::vector<TipOrnegi>& ornekler, const QString& hesap = QStringLiteral("C1"))
    {
        for (const TipOrnegi& o : ornekler) {
            SCOPED_TRACE(std::string(f.baslik) + " type " + std::to_string(o.tip));
            const QString no = evrak(o.evrak, o.durum, hesap);
            const std::vector<std::string> once = herSey();
            const auto kartOnce = kartlar();
            const qint64 f1 = fis(f);
            const qint64 s = satir(f, f1, o.tip, no, QString::fromLatin1(o.kasa));
            ASSERT_GT(s, 0);
            EXPECT_EQ(evrakDurumu(o.evrak, no), o.sonra);
            EXPECT_EQ(gecmisi(o.evrak, no),
                      std::vector<std::string>{std::string(o.gecmis) + "|" + std::to_string(f1) + "|" + std::to_string(s)
                                               + "|2026-04-10"});
            EXPECT_EQ(kasaHareketleri(s), o.kasaHareketleri);
            EXPECT_EQ(digerHareketler(s), o.digerleri);
            EXPECT_EQ(yabanciHareketler(s, f1), 0);
            EXPECT_EQ(farklar(kartOnce, kartlar()), o.kartlar);
            // The line carries its item; the slip's total is its line.
            const std::string tutar = one(QStringLiteral("SELECT TUTAR FROM %1 WHERE %2 = ?")
                                              .arg(QLatin1String(evrakTablosu(o.evrak)), anahtar(o.evrak)),
                                          {no});
            EXPECT_EQ(one(QStringLiteral("SELECT TUTAR FROM %1 WHERE INDEXNO = ?").arg(QLatin1String(f.satir)), {s}), tutar);
            EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM %1 WHERE DOSYANO = ?").arg(QLatin1String(f.baslik)), {f1}), tutar);

            exec(QStringLiteral("DELETE FROM %1 WHERE DOSYANO = ?").arg(QLatin1String(f.baslik)), {f1});
            EXPECT_EQ(herSey(), once);
            // Without the line's history the item is an untouched one again.
            exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(evrakTablosu(o.evrak)), anahtar(o.evrak)), {no});
        }
    }

    int m_firmaCeki = 0;
};

TEST_F(ChequeOperationSlips, EachTypeOfTheTransactionSlipMovesItsItemAndPostsItsMovements)
{
    const std::string bos = "0.00/0.00 bakiye=0.00";
    turleriDene(kIslemFisi,
                {
                    {0, "CV", 0, "K1", "1|2026-04-10|<null>|0003", "1|1",
                     {"0003|11|-|1|300.00|0.00", "K1|11|+|2|0.00|300.00"}, {},
                     {"KASA 0003 " + bos + " -> 300.00/0.00 bakiye=300.00", "KASA K1 " + bos + " -> 0.00/300.00 bakiye=-300.00"}},
                    {1, "SV", 0, "K1", "1|2026-04-10|<null>|0005", "1|1",
                     {"0005|12|-|1|75.50|0.00", "K1|12|+|2|0.00|75.50"}, {},
                     {"KASA 0005 " + bos + " -> 75.50/0.00 bakiye=75.50", "KASA K1 " + bos + " -> 0.00/75.50 bakiye=-75.50"}},
                    {2, "CA", 0, "K1", "2|2026-04-10|<null>|<null>|<null>|0003", "2|2",
                     {"0003|13|-|2|0.00|100.00", "K1|13|+|1|100.00|0.00"}, {},
                     {"KASA 0003 " + bos + " -> 0.00/100.00 bakiye=-100.00", "KASA K1 " + bos + " -> 100.00/0.00 bakiye=100.00"}},
                    {3, "SA", 5, "K1", "2|2026-04-10|<null>|<null>|<null>|0005", "2|2",
                     {"0005|14|-|2|0.00|40.25", "K1|14|+|1|40.25|0.00"}, {},
                     {"KASA 0005 " + bos + " -> 0.00/40.25 bakiye=-40.25", "KASA K1 " + bos + " -> 40.25/0.00 bakiye=40.25"}},
                    // Bounced: the item only, no money moves.
                    {4, "CA", 0, "", "5|<null>|<null>|<null>|<null>|0003", "5|5", {}, {}, {}},
                    {5, "SA", 0, "", "5|<null>|<null>|<null>|<null>|0005", "5|5", {}, {}, {}},
                    {6, "CA", 5, "", "6|<null>|2026-04-10|<null>|<null>|0003", "6|6", {"0003|36|-|2|0.00|100.00"},
                     {"AYRINTI|C1|15|2|100.00|0.00", "CARI|C1|15|2|100.00|0.00"},
                     {"CARI C1 0.00/0.00 -> 100.00/0.00", "KASA 0003 " + bos + " -> 0.00/100.00 bakiye=-100.00"}},
                    {7, "SA", 0, "", "6|<null>|2026-04-10|<null>|<null>|0005", "6|6", {"0005|37|-|2|0.00|40.25"},
                     {"AYRINTI|C1|16|2|40.25|0.00", "CARI|C1|16|2|40.25|0.00"},
                     {"CARI C1 0.00/0.00 -> 40.25/0.00", "KASA 0005 " + bos + " -> 0.00/40.25 bakiye=-40.25"}},
                    // Back from C1, to whom it was endorsed: in the portfolio again.
                    {8, "CA", 1, "", "0|<null>|<null>|<null>|<null>|0003", "0|0", {"0003|44|-|1|100.00|0.00"},
                     {"AYRINTI|C1|15|1|0.00|100.00", "CARI|C1|15|1|0.00|100.00"},
                     {"CARI C1 0.00/0.00 -> 0.00/100.00", "KASA 0003 " + bos + " -> 100.00/0.00 bakiye=100.00"}},
                    {9, "SA", 1, "", "0|<null>|<null>|<null>|<null>|0005", "0|0", {"0005|45|-|1|40.25|0.00"},
                     {"AYRINTI|C1|16|1|0.00|40.25", "CARI|C1|16|1|0.00|40.25"},
                     {"CARI C1 0.00/0.00 -> 0.00/40.25", "KASA 0005 " + bos + " -> 40.25/0.00 bakiye=40.25"}},
                    {10, "CV", 0, "", "4|<null>|2026-04-10|0003", "4|4", {"0003|42|-|1|300.00|0.00"},
                     {"AYRINTI|C1|25|1|0.00|300.00", "CARI|C1|25|1|0.00|300.00"},
                     {"CARI C1 0.00/0.00 -> 0.00/300.00", "KASA 0003 " + bos + " -> 300.00/0.00 bakiye=300.00"}},
                    {11, "SV", 0, "", "4|<null>|2026-04-10|0005", "4|4", {"0005|43|-|1|75.50|0.00"},
                     {"AYRINTI|C1|26|1|0.00|75.50", "CARI|C1|26|1|0.00|75.50"},
                     {"CARI C1 0.00/0.00 -> 0.00/75.50", "KASA 0005 " + bos + " -> 75.50/0.00 bakiye=75.50"}},
                });
}

TEST_F(ChequeOperationSlips, EachTypeOfTheBulkSlipMovesItsItemAndTakesTheItemsAccount)
{
    const std::string bos = "0.00/0.00 bakiye=0.00";
    // Items of C2: the bulk slip has no account of its own.
    turleriDene(kTopluFis,
                {
                    {0, "CV", 0, "K1", "1|2026-04-10|<null>|0003", "1|1",
                     {"0003|20|-|1|300.00|0.00", "K1|20|+|2|0.00|300.00"}, {},
                     {"KASA 0003 " + bos + " -> 300.00/0.00 bakiye=300.00", "KASA K1 " + bos + " -> 0.00/300.00 bakiye=-300.00"}},
                    {1, "SV", 0, "K1", "1|2026-04-10|<null>|0005", "1|1",
                     {"0005|21|-|1|75.50|0.00", "K1|21|+|2|0.00|75.50"}, {},
                     {"KASA 0005 " + bos + " -> 75.50/0.00 bakiye=75.50", "KASA K1 " + bos + " -> 0.00/75.50 bakiye=-75.50"}},
                    {2, "CA", 5, "K1", "2|2026-04-10|<null>|<null>|<null>|0003", "2|2",
                     {"0003|22|-|2|0.00|100.00", "K1|22|+|1|100.00|0.00"}, {},
                     {"KASA 0003 " + bos + " -> 0.00/100.00 bakiye=-100.00", "KASA K1 " + bos + " -> 100.00/0.00 bakiye=100.00"}},
                    {3, "SA", 0, "K1", "2|2026-04-10|<null>|<null>|<null>|0005", "2|2",
                     {"0005|23|-|2|0.00|40.25", "K1|23|+|1|40.25|0.00"}, {},
                     {"KASA 0005 " + bos + " -> 0.00/40.25 bakiye=-40.25", "KASA K1 " + bos + " -> 40.25/0.00 bakiye=40.25"}},
                    // Moved to another portfolio: the status stays, the move is in the history.
                    {4, "CA", 0, "P2", "0|<null>|<null>|<null>|<null>|P2", "0|0",
                     {"0003|24|-|2|0.00|100.00", "P2|24|+|1|100.00|0.00"}, {},
                     {"KASA 0003 " + bos + " -> 0.00/100.00 bakiye=-100.00", "KASA P2 " + bos + " -> 100.00/0.00 bakiye=100.00"}},
                    {5, "SA", 5, "P3", "5|<null>|<null>|<null>|<null>|P3", "5|5",
                     {"0005|25|-|2|0.00|40.25", "P3|25|+|1|40.25|0.00"}, {},
                     {"KASA 0005 " + bos + " -> 0.00/40.25 bakiye=-40.25", "KASA P3 " + bos + " -> 40.25/0.00 bakiye=40.25"}},
                },
                QStringLiteral("C2"));
    // The line names the item's own account, whatever the window sent.
    const QString no = evrak("CA", 0, QStringLiteral("C2"));
    const qint64 f = fis(kTopluFis);
    exec(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_TOP_HAREKET (DOSYANO, CARIKOD, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                        "VALUES (?, 'C1', 2, ?, 'K1')"),
         {f, no});
    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, ACIKLAMA, CAST(VADE AS DATE) FROM CEKSENET_ISLEMLERI_TOP_HAREKET "
                      "WHERE DOSYANO = ?"), {f}),
              "C2|müşteri çeki|2026-06-01");
}

TEST_F(ChequeOperationSlips, EachTypeOfTheBankSlipMovesItsItemAndPostsTheBank)
{
    const std::string bos = "0.00/0.00 bakiye=0.00";
    turleriDene(kBankaFisi,
                {
                    // Paid from the bank: the firm's cheque drawn on it.
                    {0, "CV", 0, "", "3|2026-04-10|<null>|0003", "3|3", {"0003|11|-|1|300.00|0.00"},
                     {"BANKA|B1|11|2|0.00|300.00"},
                     {"BANKA B1 0.00/0.00 çek=0.00 senet=0.00 -> 0.00/300.00 çek=0.00 senet=0.00",
                      "KASA 0003 " + bos + " -> 300.00/0.00 bakiye=300.00"}},
                    // Collected: out of the bank's items for collection, into the bank.
                    {2, "CA", 3, "", "8|2026-04-10|<null>|<null>|<null>|0003", "8|8", {}, {"BANKA|B1|6|1|100.00|0.00"},
                     {"BANKA B1 0.00/0.00 çek=100.00 senet=0.00 -> 100.00/0.00 çek=0.00 senet=0.00"}},
                    {3, "SA", 3, "", "8|2026-04-10|<null>|<null>|<null>|0005", "8|8", {}, {"BANKA|B1|5|1|40.25|0.00"},
                     {"BANKA B1 0.00/0.00 çek=0.00 senet=40.25 -> 40.25/0.00 çek=0.00 senet=0.00"}},
                    // Returned unpaid: bounced, back in its portfolio.
                    {4, "CA", 3, "", "5|<null>|<null>|<null>|<null>|0003", "5|5", {"0003|28|-|1|100.00|0.00"}, {},
                     {"BANKA B1 0.00/0.00 çek=100.00 senet=0.00 -> 0.00/0.00 çek=0.00 senet=0.00",
                      "KASA 0003 " + bos + " -> 100.00/0.00 bakiye=100.00"}},
                    {5, "SA", 3, "", "5|<null>|<null>|<null>|<null>|0005", "5|5", {"0005|28|-|1|40.25|0.00"}, {},
                     {"BANKA B1 0.00/0.00 çek=0.00 senet=40.25 -> 0.00/0.00 çek=0.00 senet=0.00",
                      "KASA 0005 " + bos + " -> 40.25/0.00 bakiye=40.25"}},
                });

    // Collected turned into returned unpaid: the bank's movement goes, the
    // portfolio's comes, and the bank's total stays without the cheque.
    const QString no = evrak("CA", 3);
    const std::vector<std::string> once = herSey();
    const qint64 f = fis(kBankaFisi);
    const qint64 s = satir(kBankaFisi, f, 2, no);
    exec(QStringLiteral("UPDATE BANKA_CEKSENET_ISLEMLERI_H SET ISLEMTIPI = 4 WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(evrakDurumu("CA", no), "5|<null>|<null>|<null>|<null>|0003");
    EXPECT_EQ(gecmisi("CA", no), std::vector<std::string>{"5|5|" + std::to_string(f) + "|" + std::to_string(s) + "|2026-04-10"});
    EXPECT_EQ(digerHareketler(s), std::vector<std::string>{});
    EXPECT_EQ(kasaHareketleri(s), std::vector<std::string>{"0003|28|-|1|100.00|0.00"});
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC || '/' || CEK_TOPLAM FROM BANKA WHERE BANKAKODU = 'B1'")), "0.00/0.00");
    // The slip's date moves what its lines posted and wrote.
    exec(QStringLiteral("UPDATE BANKA_CEKSENET_ISLEMLERI SET TARIH = '2026-04-11' WHERE DOSYANO = ?"), {f});
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(TARIHSAAT AS DATE) FROM KASA_HAREKET WHERE ISLEMNO = ?"), {-s}), "2026-04-11");
    EXPECT_EQ(gecmisi("CA", no), std::vector<std::string>{"5|5|" + std::to_string(f) + "|" + std::to_string(s) + "|2026-04-11"});
    exec(QStringLiteral("DELETE FROM BANKA_CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {f});
    EXPECT_EQ(herSey(), once);
}

TEST_F(ChequeOperationSlips, ChangingALineOrItsSlipMovesWhatItPosted)
{
    const QString a = evrak("CA", 0);
    const QString b = evrak("CA", 5);
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET TUTAR = 60 WHERE PORTFOYNO = ?"), {b});
    const std::vector<std::string> once = herSey();
    const qint64 f = fis(kIslemFisi);
    const qint64 s = satir(kIslemFisi, f, 2, a, QStringLiteral("K1"));

    // Another cash box: the movement moves with it.
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_HAREKET SET KASAKODU = 'K2' WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(kasaHareketleri(s), (std::vector<std::string>{"0003|13|-|2|0.00|100.00", "K2|13|+|1|100.00|0.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC || '/' || TOPLAMALACAK FROM KASA WHERE KASAKODU = 'K1'")), "0.00/0.00");

    // Another item: the first goes back untouched, the second is collected.
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_HAREKET SET PORTFOYNO = ? WHERE INDEXNO = ?"), {b, s});
    EXPECT_EQ(evrakDurumu("CA", a), "0|<null>|<null>|<null>|<null>|0003");
    EXPECT_EQ(gecmisi("CA", a), std::vector<std::string>{});
    EXPECT_EQ(evrakDurumu("CA", b), "2|2026-04-10|<null>|<null>|<null>|0003");
    EXPECT_EQ(one(QStringLiteral("SELECT TUTAR || '/' || ONCEKI_DURUM FROM CEKSENET_ISLEMLERI_HAREKET WHERE INDEXNO = ?"), {s}),
              "60.00/5");
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {f}), "60.00");
    EXPECT_EQ(kasaHareketleri(s), (std::vector<std::string>{"0003|13|-|2|0.00|60.00", "K2|13|+|1|60.00|0.00"}));

    // Another type: returned to the customer instead; the cash movement goes.
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_HAREKET SET ISLEMTIPI = 6 WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(evrakDurumu("CA", b), "6|<null>|2026-04-10|<null>|<null>|0003");
    EXPECT_EQ(gecmisi("CA", b), std::vector<std::string>{"6|6|" + std::to_string(f) + "|" + std::to_string(s) + "|2026-04-10"});
    EXPECT_EQ(kasaHareketleri(s), std::vector<std::string>{"0003|36|-|2|0.00|60.00"});
    EXPECT_EQ(digerHareketler(s), (std::vector<std::string>{"AYRINTI|C1|15|2|60.00|0.00", "CARI|C1|15|2|60.00|0.00"}));

    // The slip's date: movements, history and the item's date follow.
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI SET TARIH = '2026-04-12' WHERE DOSYANO = ?"), {f});
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT CAST(TARIHSAAT AS DATE) FROM KASA_HAREKET WHERE ISLEMNO = ? "
                                  "UNION SELECT CAST(TARIHSAAT AS DATE) FROM CARI_HAREKET WHERE ISLEMNO = ?"),
                   {-s, s}),
              std::vector<std::string>{"2026-04-12"});
    EXPECT_EQ(gecmisi("CA", b), std::vector<std::string>{"6|6|" + std::to_string(f) + "|" + std::to_string(s) + "|2026-04-12"});
    EXPECT_EQ(evrakDurumu("CA", b), "6|<null>|2026-04-12|<null>|<null>|0003");
    // The account of a slip with lines stays.
    EXPECT_NE(failure(QStringLiteral("UPDATE CEKSENET_ISLEMLERI SET CARIKOD = 'C2' WHERE DOSYANO = ?"), {f})
                  .find("Carisi veya Bankası Değiştirilemez"),
              std::string::npos);

    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI_HAREKET WHERE INDEXNO = ?"), {s});
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {f});
    EXPECT_EQ(herSey(), once);

    // A move sent to another portfolio moves from where the item was.
    const qint64 t = fis(kTopluFis);
    const qint64 m = satir(kTopluFis, t, 4, a, QStringLiteral("P2"));
    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI_TOP_HAREKET SET KASAKODU = 'P4' WHERE INDEXNO = ?"), {m});
    EXPECT_EQ(evrakDurumu("CA", a), "0|<null>|<null>|<null>|<null>|P4");
    EXPECT_EQ(kasaHareketleri(m), (std::vector<std::string>{"0003|24|-|2|0.00|100.00", "P4|24|+|1|100.00|0.00"}));
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC || '/' || TOPLAMALACAK FROM KASA WHERE KASAKODU = 'P2'")), "0.00/0.00");
    EXPECT_EQ(gecmisi("CA", a).size(), 1u);
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI_TOPLU WHERE DOSYANO = ?"), {t});
    EXPECT_EQ(herSey(), once);
}

// Undoing a line takes back only its own history rows: a row another kind
// of document wrote under the same line number and slip number stays.
TEST_F(ChequeOperationSlips, UndoingALineLeavesAnotherDocumentsRowsOfTheSameNumbers)
{
    const QString a = evrak("CA", 0);
    const qint64 f = fis(kIslemFisi);
    const qint64 sonraki = std::stoll(one(QStringLiteral("SELECT GEN_ID(CEK_SENET_ISLEM_HAREKET, 0) + 1 FROM RDB$DATABASE")));
    // As an account slip numbered like this one would have left it.
    exec(QStringLiteral("INSERT INTO CEKLER_ALINAN_HAREKET (INDEXNO, PORTFOYNO, CEKDURUMU, TARIH, HARAKET, ISLEMNO, DOSYANO, "
                        "BELGE_TURU) VALUES (NEXT VALUE FOR CEKSENET_HAREKET, ?, 0, '2026-04-01', 0, ?, ?, 1)"),
         {a, sonraki, QString::number(f)});
    const qint64 s = satir(kIslemFisi, f, 2, a, QStringLiteral("K1"));
    ASSERT_EQ(s, sonraki);
    EXPECT_EQ(gecmisi("CA", a).size(), 2u);
    EXPECT_EQ(one(QStringLiteral("SELECT BELGE_TURU FROM CEKLER_ALINAN_HAREKET WHERE PORTFOYNO = ? AND CEKDURUMU = 2"), {a}), "3");

    exec(QStringLiteral("UPDATE CEKSENET_ISLEMLERI SET TARIH = '2026-04-12' WHERE DOSYANO = ?"), {f});
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI_HAREKET WHERE INDEXNO = ?"), {s});
    EXPECT_EQ(evrakDurumu("CA", a), "0|<null>|<null>|<null>|<null>|0003");
    EXPECT_EQ(gecmisi("CA", a),
              std::vector<std::string>{"0|0|" + std::to_string(f) + "|" + std::to_string(s) + "|2026-04-01"});
}

// A line naming an item not where its type takes it from is refused in
// Turkish, and nothing of it stays.
TEST_F(ChequeOperationSlips, ItemsInTheWrongStateAccountOrBankAreRefused)
{
    struct Red {
        const char* neden;
        const CekSenetFisi* fis;
        int tip;
        const char* evrak;
        int durum;
        const char* hesap; // the item's account, or bank of a lodged or issued cheque
        const char* kasa;
        const char* mesaj;
    };
    const Red redler[] = {
        {"collected already", &kIslemFisi, 2, "CA", 2, "C1", "K1", "Uygun Durumda Değil"},
        {"another account's", &kIslemFisi, 2, "CA", 0, "C2", "K1", "Carisine Ait Değil"},
        {"endorsed to another account", &kIslemFisi, 8, "CA", 1, "C2", "", "Carisine Ait Değil"},
        {"bounced already", &kIslemFisi, 4, "SA", 5, "C1", "", "Uygun Durumda Değil"},
        {"another account's firm note", &kIslemFisi, 11, "SV", 0, "C2", "", "Carisine Ait Değil"},
        {"no cash box", &kIslemFisi, 2, "CA", 0, "C1", "", "Uygun Bir Kasa"},
        {"a portfolio for a cash box", &kIslemFisi, 3, "SA", 0, "C1", "0005", "Uygun Bir Kasa"},
        {"no such type", &kIslemFisi, 12, "CA", 0, "C1", "", "Tanımsız İşlem Tipi"},
        {"moved to where it is", &kTopluFis, 4, "CA", 0, "C1", "0003", "Zaten Seçilen Portföyde"},
        {"moved to a note portfolio", &kTopluFis, 4, "CA", 0, "C1", "P3", "Uygun Bir Kasa"},
        {"endorsed", &kTopluFis, 2, "CA", 1, "C1", "K1", "Uygun Durumda Değil"},
        {"paid already", &kTopluFis, 0, "CV", 1, "C1", "K1", "Uygun Durumda Değil"},
        {"lodged at another bank", &kBankaFisi, 2, "CA", 3, "B2", "", "Bankasında Değil"},
        {"drawn on another bank", &kBankaFisi, 0, "CV", 0, "B2", "", "Bankasında Değil"},
        {"in the portfolio, not at the bank", &kBankaFisi, 4, "CA", 0, "C1", "", "Uygun Durumda Değil"},
        {"no bank type 1", &kBankaFisi, 1, "SV", 0, "C1", "", "Tanımsız İşlem Tipi"},
    };
    for (const Red& r : redler) {
        SCOPED_TRACE(r.neden);
        const bool bankada = QByteArray(r.hesap).startsWith('B');
        const QString no = evrak(r.evrak, r.durum, bankada ? QStringLiteral("C1") : QString::fromLatin1(r.hesap),
                                 bankada ? QString::fromLatin1(r.hesap) : QStringLiteral("B1"));
        const qint64 f = fis(*r.fis);
        const std::vector<std::string> once = herSey();
        std::string hata;
        try {
            satir(*r.fis, f, r.tip, no, QString::fromLatin1(r.kasa));
        } catch (const DatabaseError& e) {
            hata = e.message().toStdString();
        }
        EXPECT_NE(hata.find(r.mesaj), std::string::npos) << hata;
        EXPECT_EQ(herSey(), once);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DOSYANO = ?").arg(QLatin1String(r.fis->satir)), {f}), 0);
    }
    // A number that names no item.
    const qint64 f = fis(kIslemFisi);
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                                     "VALUES (?, 2, '999999', 'K1')"),
                      {f})
                  .find("Çek / Senet Bulunamadı"),
              std::string::npos);
}

// An item a later document moved keeps the line and the slip that moved
// it before; once the later one is undone, they go.
TEST_F(ChequeOperationSlips, AnItemThatMovedOnKeepsTheLineAndTheSlip)
{
    const std::string islemGormus = "Bu Fişten Sonra İşlem Görmüş";
    const QString x = evrak("CA", 0);
    const QString y = evrak("CA", 0);
    const QString z = evrak("CA", 3);
    const QString yedek = evrak("CA", 0); // what a refused change would name instead
    const std::vector<std::string> basta = herSey();

    // Bounced on one slip, then collected on another.
    const qint64 f1 = fis(kIslemFisi);
    const qint64 s1 = satir(kIslemFisi, f1, 4, x);
    const qint64 f2 = fis(kIslemFisi);
    satir(kIslemFisi, f2, 2, x, QStringLiteral("K1"));
    // Moved twice between portfolios.
    const qint64 t1 = fis(kTopluFis);
    const qint64 m1 = satir(kTopluFis, t1, 4, y, QStringLiteral("P2"));
    const qint64 t2 = fis(kTopluFis);
    satir(kTopluFis, t2, 4, y, QStringLiteral("P4"));
    // Returned unpaid by the bank, then given back to the customer.
    const qint64 b1 = fis(kBankaFisi);
    const qint64 r1 = satir(kBankaFisi, b1, 4, z);
    const qint64 f3 = fis(kIslemFisi);
    satir(kIslemFisi, f3, 6, z);

    const std::vector<std::string> sonra = herSey();
    const QString fisSil = QStringLiteral("DELETE FROM %1 WHERE DOSYANO = ?");
    for (const auto& [f, satirNo, fisNo] :
         {std::tuple{&kIslemFisi, s1, f1}, std::tuple{&kTopluFis, m1, t1}, std::tuple{&kBankaFisi, r1, b1}}) {
        SCOPED_TRACE(f->baslik);
        EXPECT_NE(failure(QStringLiteral("DELETE FROM %1 WHERE INDEXNO = ?").arg(QLatin1String(f->satir)), {satirNo})
                      .find(islemGormus),
                  std::string::npos);
        EXPECT_NE(failure(fisSil.arg(QLatin1String(f->baslik)), {fisNo}).find(islemGormus), std::string::npos);
        EXPECT_NE(failure(QStringLiteral("UPDATE %1 SET PORTFOYNO = ? WHERE INDEXNO = ?").arg(QLatin1String(f->satir)),
                          {yedek, satirNo})
                      .find(islemGormus),
                  std::string::npos);
        EXPECT_EQ(herSey(), sonra);
    }

    // The later documents undone, newest first; then the earlier ones go.
    for (const auto& [f, fisNo] : {std::pair{&kIslemFisi, f3}, std::pair{&kBankaFisi, b1}, std::pair{&kTopluFis, t2},
                                   std::pair{&kTopluFis, t1}, std::pair{&kIslemFisi, f2}, std::pair{&kIslemFisi, f1}})
        exec(fisSil.arg(QLatin1String(f->baslik)), {fisNo});
    EXPECT_EQ(herSey(), basta);
}

// An item in another currency: the account is debited in lira at the rate
// of the slip's day, its detail row in the item's currency; without that
// day's rate the line is refused and nothing stays.
TEST_F(ChequeOperationSlips, AForeignCurrencyItemPostsTheAccountAtTheDaysRate)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'EURO')"));
    const QString no = evrak("CA", 0);
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET PARABIRIMI = 1 WHERE PORTFOYNO = ?"), {no});
    const std::vector<std::string> once = herSey();
    const qint64 f = fis(kIslemFisi);
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO) VALUES (?, 6, ?)"),
                      {f, no})
                  .find("Para Kuru Girilmemiş"),
              std::string::npos);
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {f});
    EXPECT_EQ(herSey(), once);

    exec(QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-04-10', 1, 30.5)"));
    const qint64 s = satir(kIslemFisi, fis(kIslemFisi), 6, no);
    EXPECT_EQ(rows(QStringLiteral("SELECT 'CARI', BORC, ALACAK FROM CARI_HAREKET WHERE ISLEMKODU = 15 AND ISLEMNO = ? "
                                  "UNION ALL SELECT 'AYRINTI ' || PARABIRIMI, KBORC, BORC FROM CARI_HAREKET_AYRINTI "
                                  "WHERE ISLEMKODU = 15 AND ISLEMNO = ?"),
                   {s, s}),
              (std::vector<std::string>{"CARI|3050.00|0.00", "AYRINTI 1|100.00|3050.00"}));
    EXPECT_EQ(kasaHareketleri(s), std::vector<std::string>{"0003|36|-|2|0.00|100.00"});
}

TEST_F(ChequeOperationSlips, NumbersAreTheLargestPlusOneAtSaveAndAHeldItemIsAConflictNotItsState)
{
    const QString no = evrak("CA", 0);
    QSqlDatabase db2 = secondWorkstation(m_name + QStringLiteral("-2"));
    // A third workstation that does not wait for locks: what it meets is
    // told at once.
    ConnectionParams p3;
    p3.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    p3.lockTimeout = 0;
    QSqlDatabase db3 = Connection::open(m_name + QStringLiteral("-3"), p3);
    std::vector<qint64> fisler, satirlar;
    for (const CekSenetFisi* f : {&kIslemFisi, &kTopluFis, &kBankaFisi}) {
        SCOPED_TRACE(f->baslik);
        // A save rolled back takes no number; two workstations one after the
        // other take the next two.
        qint64 geriAlinan = 0;
        {
            Transaction t(db2);
            geriAlinan = fis(*f, db2);
        }
        const qint64 a = fis(*f);
        const qint64 b = fis(*f, db2);
        EXPECT_EQ(a, geriAlinan);
        EXPECT_EQ(b, a + 1);
        fisler.push_back(a);
    }
    {
        // The second workstation takes the item on its bulk slip and has not
        // committed yet: the item's row is held, which is a write conflict
        // (the program tries it again), never the item's state.
        Transaction t2(db2);
        const qint64 ikinci = satir(kTopluFis, fisler[1], 2, no, QStringLiteral("K1"), db2);
        EXPECT_GT(ikinci, 0);
        try {
            satir(kIslemFisi, fisler[0], 2, no, QStringLiteral("K1"), db3);
            ADD_FAILURE() << "a held item was written";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(isWriteConflict(e)) << e.message().toStdString();
            EXPECT_EQ(e.message().indexOf(QStringLiteral("Uygun Durumda")), -1) << e.message().toStdString();
        }
        satirlar.push_back(ikinci);
        t2.commit();
    }
    // Committed, it has moved: now refused by its state, in Turkish.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI_HAREKET (DOSYANO, ISLEMTIPI, PORTFOYNO, KASAKODU) "
                                     "VALUES (?, 2, ?, 'K1')"),
                      {fisler[0], no})
                  .find("Uygun Durumda Değil"),
              std::string::npos);
    // The lines of the three slips draw on one generator: never the same key.
    satirlar.push_back(satir(kTopluFis, fisler[1], 4, evrak("CA", 0), QStringLiteral("P2")));
    satirlar.push_back(satir(kBankaFisi, fisler[2], 4, evrak("CA", 3)));
    std::sort(satirlar.begin(), satirlar.end());
    EXPECT_EQ(std::adjacent_find(satirlar.begin(), satirlar.end()), satirlar.end());
    EXPECT_EQ(evrakDurumu("CA", no), "2|2026-04-10|<null>|<null>|<null>|0003");
    EXPECT_EQ(gecmisi("CA", no).size(), 1u);
    // A number taken is replaced by the next free one; one brought along
    // beyond the largest (a slip carried over) stays.
    const qint64 son = fis(kBankaFisi);
    EXPECT_EQ(one(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (DOSYANO, BANKAKOD, TARIH) VALUES (1, 'B1', "
                                 "'2026-04-10') RETURNING DOSYANO")),
              std::to_string(son + 1));
    EXPECT_EQ(one(QStringLiteral("INSERT INTO BANKA_CEKSENET_ISLEMLERI (DOSYANO, BANKAKOD, TARIH) VALUES (500, 'B1', "
                                 "'2026-04-10') RETURNING DOSYANO")),
              "500");
    EXPECT_EQ(fis(kBankaFisi), 501);
    db2 = QSqlDatabase();
    db3 = QSqlDatabase();
    Connection::close(m_name + QStringLiteral("-2"));
    Connection::close(m_name + QStringLiteral("-3"));
}

// A customer's cheques through every kind of operation, one after the
// other as an office does them: after each, every card's stored total is
// the sum of its movements (accounts, cash and portfolio accounts, banks
// with their lodged items) and every account's risk is its items'; the bank
// counts a lodged cheque once, when it is collected.
TEST_F(ChequeOperationSlips, EveryCardEqualsItsMovementsAfterEachOperation)
{
    const auto girilen = [&](const char* cekNo) {
        return one(QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKNO) VALUES (0, ?) RETURNING PORTFOYNO"),
                   {QString::fromLatin1(cekNo)});
    };
    const QString x = QString::fromStdString(girilen("X-1")), y = QString::fromStdString(girilen("Y-1")),
                  z = QString::fromStdString(girilen("Z-1"));
    exec(QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, CEKBANKA) VALUES ('F-9', 0, 'B1')"));
    int cariNo = 0;
    const auto cariFisi = [&](int tip, const char* cari) {
        return one(QStringLiteral("EXECUTE PROCEDURE CARI_BORDRO_AC (?, 'CT', ?, ?, '2026-04-10', 'fiş', 0, NULL, NULL)"),
                   {tip, ++cariNo, QString::fromLatin1(cari)});
    };
    const auto cariSatiri = [&](const std::string& fis, int bordroTipi, const QString& evrak, const char* tutar,
                                const char* kasa) {
        exec(QStringLiteral("EXECUTE PROCEDURE CARI_BORDRO_SATIR_EKLE (?, 1, ?, ?, '2026-06-01', 'çek', ?, ?)"),
             {QString::fromStdString(fis), bordroTipi, QString::fromLatin1(tutar), evrak, QString::fromLatin1(kasa)});
    };
    const auto islemFisi = [&](const char* cari) {
        return one(QStringLiteral("INSERT INTO CEKSENET_ISLEMLERI (CARIKOD, TARIH) VALUES (?, '2026-04-10') RETURNING DOSYANO"),
                   {QString::fromLatin1(cari)});
    };
    const auto islemSatiri = [&](const CekSenetFisi& f, const std::string& fis, int tip, const QString& evrak) {
        ASSERT_GT(satir(f, std::stoll(fis), tip, evrak), 0) << f.baslik << " type " << tip;
    };
    std::string bankaFisi;
    const struct {
        const char* adim;
        std::function<void()> yap;
        const char* b1; // B1's TOPLAMBORC/TOPLAMALACAK/BAKIYE and cheques lodged there
    } adimlar[] = {
        {"three cheques received from C1 into the portfolio",
         [&] {
             const std::string f = cariFisi(1, "C1");
             cariSatiri(f, 0, x, "750", "P2");
             cariSatiri(f, 0, y, "300", "P2");
             cariSatiri(f, 0, z, "200", "P2");
         },
         "0.00/0.00/0.00 çek=0.00"},
        {"two lodged at B1 on a bank entry slip",
         [&] {
             const std::string f = one(QStringLiteral("INSERT INTO BANKA_BORDRO (BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG) "
                                                      "VALUES (1, 'B1', '2026-04-10', 'BG', 1) RETURNING INDEXNO"));
             for (const QString& evrak : {x, y})
                 exec(QStringLiteral("INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, PORTFOYNO, VADE) "
                                     "VALUES (?, 1, ?, '2026-06-01')"),
                      {QString::fromStdString(f), evrak});
         },
         "0.00/0.00/0.00 çek=1050.00"},
        {"one collected by B1",
         [&] {
             bankaFisi = std::to_string(fis(kBankaFisi));
             islemSatiri(kBankaFisi, bankaFisi, 2, x);
         },
         "750.00/0.00/750.00 çek=300.00"},
        {"the other bounced at B1", [&] { islemSatiri(kBankaFisi, bankaFisi, 4, y); }, "750.00/0.00/750.00 çek=0.00"},
        {"the bounced one returned to C1", [&] { islemSatiri(kIslemFisi, islemFisi("C1"), 6, y); },
         "750.00/0.00/750.00 çek=0.00"},
        {"the third endorsed to C2",
         [&] { cariSatiri(cariFisi(2, "C2"), 1, z, "200", "P2"); }, "750.00/0.00/750.00 çek=0.00"},
        {"C2 returns the endorsed cheque", [&] { islemSatiri(kIslemFisi, islemFisi("C2"), 8, z); },
         "750.00/0.00/750.00 çek=0.00"},
        {"a firm cheque on B1 given to C2",
         [&] { cariSatiri(cariFisi(2, "C2"), 0, QStringLiteral("F-9"), "120", "P4"); }, "750.00/0.00/750.00 çek=0.00"},
        {"the firm cheque paid by B1", [&] { islemSatiri(kBankaFisi, bankaFisi, 0, QStringLiteral("F-9")); },
         "750.00/120.00/630.00 çek=0.00"},
    };
    for (const auto& a : adimlar) {
        SCOPED_TRACE(a.adim);
        a.yap();
        EXPECT_EQ(totalsAgainstMovements(m_db), QStringList());
        EXPECT_EQ(riskAgainstItems(m_db), QStringList());
        EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMBORC || '/' || TOPLAMALACAK || '/' || BAKIYE || ' çek=' || CEK_TOPLAM "
                                     "FROM BANKA WHERE BANKAKODU = 'B1'")),
                  a.b1);
    }
    // C1 still risks the cheque C2 gave back; the collected and the returned
    // ones count no more.
    EXPECT_EQ(one(QStringLiteral("SELECT RISK FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "200.00");
}

TEST_F(ChequeOperationSlips, EveryMovementOfTheThreeSlipsOpensTheSlipOfItsLine)
{
    // Empty slips first, so the three slips' numbers differ: the transaction
    // slip is 2, the bulk slip 1, the bank's slip 3. The cash account's 11
    // comes from the transaction slip (type 0, both sides) and the bank's
    // slip (type 0, the holding account's side), 28 from the bank's slip.
    fis(kIslemFisi);
    fis(kBankaFisi);
    fis(kBankaFisi);
    const qint64 islem = fis(kIslemFisi);
    const qint64 toplu = fis(kTopluFis);
    const qint64 banka = fis(kBankaFisi);
    ASSERT_EQ(std::vector<qint64>({islem, toplu, banka}), std::vector<qint64>({2, 1, 3}));
    std::map<qint64, std::pair<QString, qint64>> satirinFisi; // line -> form, slip
    auto ekle = [&](const CekSenetFisi& f, qint64 no, int tip, const char* tur, int durum, const char* kasa = "") {
        const qint64 s = satir(f, no, tip, evrak(tur, durum), QString::fromLatin1(kasa));
        ASSERT_GT(s, 0) << f.baslik << " type " << tip;
        const QString form = &f == &kIslemFisi ? QStringLiteral("TF_Cek_senet")
                             : &f == &kTopluFis ? QStringLiteral("TF_Cek_senet_Toplu")
                                                : QStringLiteral("TF_Banka_Cek_senet");
        satirinFisi[s] = {form, no};
    };
    ekle(kIslemFisi, islem, 0, "CV", 0, "K1");
    ekle(kIslemFisi, islem, 2, "CA", 0, "K2");
    ekle(kIslemFisi, islem, 6, "CA", 0);
    ekle(kIslemFisi, islem, 9, "SA", 1);
    ekle(kIslemFisi, islem, 10, "CV", 0);
    ekle(kIslemFisi, islem, 11, "SV", 0);
    ekle(kTopluFis, toplu, 1, "SV", 0, "K1");
    ekle(kTopluFis, toplu, 4, "CA", 0, "P2");
    ekle(kBankaFisi, banka, 0, "CV", 0);
    ekle(kBankaFisi, banka, 3, "SA", 3);
    ekle(kBankaFisi, banka, 4, "CA", 3);

    // Every stored movement of these lines, as the cards list it: the
    // table, its code and direction, the number it shows and its own key.
    struct Satir {
        QString tablo;
        QVariant kod, tipi, islemNo, hareketNo;
        QString dosyaNo;
    };
    QList<Satir> satirlar;
    QStringList kodlar;
    for (const char* tablo : {"KASA_HAREKET", "CARI_HAREKET", "BANKA_HAREKET"}) {
        QSqlQuery q = run(QStringLiteral("SELECT ISLEMKODU, TIPI, DOSYANO, ISLEMNO, INDEXNO FROM %1 ORDER BY ISLEMKODU, INDEXNO")
                              .arg(QLatin1String(tablo)));
        while (q.next()) {
            const qint64 no = q.value(3).toLongLong();
            if (!satirinFisi.count(no < 0 ? -no : no))
                continue;
            satirlar.append({QString::fromLatin1(tablo), q.value(0), q.value(1), q.value(3), q.value(4),
                             q.value(2).toString()});
            kodlar << QStringLiteral("%1 %2%3").arg(QLatin1String(tablo).left(4), q.value(0).toString(),
                                                     no < 0 ? QStringLiteral("-") : QString());
        }
    }
    QStringList beklenenKodlar = QStringLiteral("KASA 11|KASA 11-|KASA 11-|KASA 13|KASA 13-|KASA 21|KASA 21-|KASA 24|"
                                                "KASA 24-|KASA 28-|KASA 36-|KASA 42-|KASA 43-|KASA 45-|CARI 15|CARI 16|"
                                                "CARI 25|CARI 26|BANK 5|BANK 11")
                                     .split(QLatin1Char('|'));
    beklenenKodlar.sort();
    kodlar.sort();
    EXPECT_EQ(kodlar, beklenenKodlar);

    for (const Satir& r : satirlar) {
        SCOPED_TRACE((r.tablo + QLatin1Char(' ') + r.kod.toString() + QLatin1Char(' ') + r.islemNo.toString()).toStdString());
        const qint64 no = r.islemNo.toLongLong();
        const auto& [form, fisNo] = satirinFisi.at(no < 0 ? -no : no);
        // The cards give the movement's own key (the cash card through its
        // rule), the account card the row's ISLEMNO on every tab.
        HareketSatiri satir{r.tablo, r.kod, r.tipi, r.dosyaNo, {}, false, r.hareketNo};
        const auto hedef = r.tablo == QLatin1String("KASA_HAREKET")
                               ? treasury::kasaBelgesi(m_db, r.kod, r.dosyaNo, r.hareketNo)
                               : BelgeTurleri::hedef(m_db, satir);
        ASSERT_TRUE(hedef.has_value());
        EXPECT_EQ(hedef->formSinifi, form);
        EXPECT_EQ(hedef->anahtar, QString::number(fisNo));
        // What the movement shows is the slip it opens.
        EXPECT_EQ(r.dosyaNo, hedef->anahtar);
        if (r.tablo == QLatin1String("CARI_HAREKET")) {
            for (const CariHareketSekmesi sekme : {CariHareketSekmesi::Genel, CariHareketSekmesi::Ayrinti}) {
                const auto kart = CariHareketleri::belgeHedefi(m_db, sekme, r.kod, r.tipi, r.dosyaNo, r.islemNo);
                ASSERT_TRUE(kart.has_value());
                EXPECT_EQ(kart->formSinifi, QStringLiteral("TF_Cek_senet"));
                EXPECT_EQ(kart->anahtar, QString::number(islem));
            }
        }
    }

    // A cash 28 with a positive number is the bank exit slip's (its lines'
    // keys come from another generator): never the bank's cheque slip, even
    // when one of its lines has that key.
    const qint64 iade = std::prev(satirinFisi.end())->first;
    const auto cikis = BelgeTurleri::hedef(m_db, {QStringLiteral("KASA_HAREKET"), 28, {}, QStringLiteral("BÇ7"), iade});
    ASSERT_TRUE(cikis.has_value());
    EXPECT_EQ(cikis->formSinifi, QStringLiteral("TF_Banka_Cikis_Fisi"));
    EXPECT_EQ(cikis->anahtar, QStringLiteral("BÇ7"));
    const auto geriDonen = BelgeTurleri::hedef(m_db, {QStringLiteral("KASA_HAREKET"), 28, {}, QStringLiteral("3"), -iade});
    ASSERT_TRUE(geriDonen.has_value());
    EXPECT_EQ(geriDonen->formSinifi, QStringLiteral("TF_Banka_Cek_senet"));
    // A line that is gone opens nothing, and no other slip.
    const qint64 odeme = satirinFisi.begin()->first;
    exec(QStringLiteral("DELETE FROM CEKSENET_ISLEMLERI_HAREKET WHERE INDEXNO = ?"), {odeme});
    EXPECT_FALSE(BelgeTurleri::hedef(m_db, {QStringLiteral("KASA_HAREKET"), 11, {}, QStringLiteral("2"), odeme}).has_value());
    EXPECT_FALSE(BelgeTurleri::hedef(m_db, {QStringLiteral("KASA_HAREKET"), 11, {}, QStringLiteral("2"), -odeme}).has_value());
}

TEST_F(ChequeOperationSlips, NewSlipsLeftWithoutLinesByAGoneSessionAreRemovedAtLogin)
{
    // A session that dies after starting one slip of each kind without a
    // line and a transaction slip with one.
    const QString gone = m_name + QStringLiteral("-gone");
    std::vector<qint64> bos;
    qint64 dolu = 0;
    {
        QSqlDatabase db2 = secondWorkstation(gone);
        for (const CekSenetFisi* f : {&kIslemFisi, &kTopluFis, &kBankaFisi})
            bos.push_back(fis(*f, db2));
        dolu = fis(kIslemFisi, db2);
        satir(kIslemFisi, dolu, 6, evrak("CA", 0), QString(), db2);
    }
    Connection::close(gone);
    // This workstation's own new slip is still being filled.
    const qint64 acik = fis(kTopluFis);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI")), 5);

    // Only the bank slip is the newest of its table and gives its number
    // back; the other two lie under later slips (the filled one, this
    // workstation's) and stay, marked as kept empty, so no number is missing.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::GoneAttachments), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT 'islem', DOSYANO FROM CEKSENET_ISLEMLERI UNION ALL "
                                  "SELECT 'toplu', DOSYANO FROM CEKSENET_ISLEMLERI_TOPLU UNION ALL "
                                  "SELECT 'banka', DOSYANO FROM BANKA_CEKSENET_ISLEMLERI ORDER BY 1, 2")),
              (std::vector<std::string>{"islem|" + std::to_string(bos[0]), "islem|" + std::to_string(dolu),
                                        "toplu|" + std::to_string(bos[1]), "toplu|" + std::to_string(acik)}));
    EXPECT_EQ(bos.size(), 3u);
    // The slip with a line keeps its line and loses its mark.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CEKSENET_ISLEMLERI_HAREKET WHERE DOSYANO = ?"), {dolu}), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT TABLO, ANAHTAR, BAGLANTI FROM BELGE_YENI WHERE BAGLANTI < 0 ORDER BY 1, 2")),
              (std::vector<std::string>{"CEKSENET_ISLEMLERI|" + std::to_string(bos[0]) + "|-1",
                                        "CEKSENET_ISLEMLERI_TOPLU|" + std::to_string(bos[1]) + "|-1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TABLO, ANAHTAR FROM BELGE_YENI WHERE BAGLANTI >= 0")),
              std::vector<std::string>{"CEKSENET_ISLEMLERI_TOPLU|" + std::to_string(acik)});
    // Stopping, this workstation removes its own; a slip deleted otherwise
    // takes its mark along.
    EXPECT_EQ(Document::removeEmptyNewSlips(m_db, Document::LeftBy::ThisAttachment), 1);
    const qint64 silinen = fis(kBankaFisi);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE BAGLANTI >= 0")), 1);
    exec(QStringLiteral("DELETE FROM BANKA_CEKSENET_ISLEMLERI WHERE DOSYANO = ?"), {silinen});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BELGE_YENI WHERE BAGLANTI >= 0")), 0);
}

// The cards list the slips' movements as the database stored them; a double
// click on a row opens the slip its line belongs to, by the slip's number.
TEST_F(ChequeOperationSlips, TheCashBankAndAccountCardsOpenTheSlipBehindAMovement)
{
    MessageRecorder messages;
    // Transaction slip 1 pays a firm cheque out of K1 (cash 11, both sides)
    // and returns C1's cheque (account 15, cash 36); the bank's slip 2 pays
    // a firm cheque drawn on B1 (bank 11, cash 11 into the portfolio) and
    // takes back a lodged cheque unpaid (cash 28).
    const qint64 islem = fis(kIslemFisi);
    ASSERT_GT(satir(kIslemFisi, islem, 0, evrak("CV", 0), QStringLiteral("K1")), 0);
    ASSERT_GT(satir(kIslemFisi, islem, 6, evrak("CA", 0)), 0);
    fis(kBankaFisi);
    const qint64 banka = fis(kBankaFisi);
    ASSERT_GT(satir(kBankaFisi, banka, 0, evrak("CV", 0)), 0);
    ASSERT_GT(satir(kBankaFisi, banka, 4, evrak("CA", 3)), 0);
    ASSERT_EQ(std::make_pair(islem, banka), std::make_pair(qint64(1), qint64(2)));

    QStringList acilan;
    for (const char* sinif : {"TF_Cek_senet", "TF_Banka_Cek_senet"})
        registerForm(QString::fromLatin1(sinif),
                     [&acilan, sinif](const MenuCall& c) { acilan << QString::fromLatin1(sinif) + "=" + c.key; });
    // What a card's rows lead to, each row once, against the stored rows'
    // own numbers.
    auto hepsi = [&](int satirSayisi, const std::function<void(int)>& ac) {
        acilan.clear();
        for (int r = 0; r < satirSayisi; ++r)
            ac(r);
        acilan.sort();
        return acilan.join(QLatin1Char(' '));
    };

    auto kasa = std::make_unique<TF_Kasa_Tanim>(m_db);
    kasa->setAttribute(Qt::WA_DeleteOnClose, false);
    kasa->resize(1366, 768);
    kasa->show();
    const struct {
        const char* kasaKodu;
        const char* beklenen;
    } kasalar[] = {
        {"0003", "TF_Banka_Cek_senet=2 TF_Banka_Cek_senet=2 TF_Cek_senet=1 TF_Cek_senet=1"},
        {"K1", "TF_Cek_senet=1"},
    };
    for (const auto& k : kasalar) {
        SCOPED_TRACE(k.kasaKodu);
        ASSERT_TRUE(kasa->kart().kart().locate(QStringLiteral("KASAKODU"), QString::fromLatin1(k.kasaKodu)));
        kasa->Sayfalar->setCurrentIndex(1);
        const int n = kasa->Hareketler->model()->rowCount();
        EXPECT_EQ(n, count(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET WHERE KASAKODU = ?"), {k.kasaKodu}));
        EXPECT_EQ(hepsi(n, [&](int r) { kasa->belgeyiAc(r); }), QString::fromLatin1(k.beklenen));
        if (QByteArray(k.kasaKodu) == "0003")
            saveShot(kasa.get(), QStringLiteral("kasa_cek_senet_hareketleri.png"));
        kasa->Sayfalar->setCurrentIndex(0);
    }
    kasa.reset();

    TF_Bankalar bankaKarti(m_db);
    bankaKarti.setAttribute(Qt::WA_DeleteOnClose, false);
    bankaKarti.show();
    ASSERT_TRUE(bankaKarti.kart().kart().locate(QStringLiteral("BANKAKODU"), QStringLiteral("B1")));
    bankaKarti.Sayfalar->setCurrentIndex(1);
    // The card lists cash movements unless told to take the cheques too.
    for (QCheckBox* c : bankaKarti.Hareketler->OdemeTurleri)
        c->setChecked(true);
    bankaKarti.Hareketler->BtnListele->click();
    EXPECT_EQ(hepsi(bankaKarti.Hareketler->Izgara->model()->rowCount(),
                    [&](int r) { emit bankaKarti.Hareketler->belgeIstendi(r); }),
              QStringLiteral("TF_Banka_Cek_senet=2"));

    TF_Cari cari(m_db);
    cari.setAttribute(Qt::WA_DeleteOnClose, false);
    cari.resize(1280, 980);
    cari.show();
    ASSERT_TRUE(cari.ds().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    cari.PageControl1->setCurrentIndex(1);
    QTableView* izgara = cari.HareketSayfasi->Izgara[0];
    EXPECT_EQ(hepsi(izgara->model()->rowCount(),
                    [&](int r) { emit izgara->doubleClicked(izgara->model()->index(r, 0)); }),
              QStringLiteral("TF_Cek_senet=1"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).mesaj.toStdString();
    clearMenuRegistry();
}

} // namespace
} // namespace darvo::test
