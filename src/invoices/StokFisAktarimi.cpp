#include "invoices/StokFisAktarimi.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/InvoicePicks.h"
#include "invoices/SatirTasima.h"
#include "invoices/SatisFaturasi.h"
#include "stock/StokFisi.h"
#include "db/EngineErrors.h"
#include "shell/Kullanicilar.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/Document.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo::invoices {

QString islemSorusu(const QString& islem)
{
    return islem + QStringLiteral(" İşlemi Yapılacak\r Devam Etmek İstediğinizden Emin misiniz?");
}

QString aktarimSorusu()
{
    return islemSorusu(QStringLiteral("Faturalaştırma"));
}

QString farkliCariMesaji()
{
    return QStringLiteral("Farklı Carilere Ait İrsaliyeleri Aynı Anda Faturalaştıramazsınız");
}

QString satirsizFisMesaji()
{
    return QStringLiteral("Siparişten Gelen Fiş Aktarılamaz");
}

QString aktarilmisFisMesaji(const QString& fisNo)
{
    return fisNo + QStringLiteral(" Nolu Stok Fişi Başka Bir Faturaya Aktarılmış. İşlem İptal Edildi.");
}

QString tasinacaklarKosulu(Dataset& ds, const QString& t, int tip, const QString& cariKod,
                           const std::optional<QDate>& baslangic, const std::optional<QDate>& bitis)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setParam(QStringLiteral("TIP"), tip == 1 ? 1 : 2);
    QString kosul;
    if (!cariKod.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND %1.CARIKOD = :CARI").arg(t);
        ds.setParam(QStringLiteral("CARI"), cariKod.trimmed());
    }
    if (baslangic) {
        kosul += QStringLiteral(" AND %1.TARIH >= :BAS").arg(t);
        ds.setParam(QStringLiteral("BAS"), QDateTime(*baslangic, QTime(0, 0)));
    }
    if (bitis) {
        kosul += QStringLiteral(" AND %1.TARIH < :BIT").arg(t);
        ds.setParam(QStringLiteral("BIT"), QDateTime(bitis->addDays(1), QTime(0, 0)));
    }
    return kosul;
}

void aktarilabilirStokFisleri(Dataset& ds, const StokFisiSuzgeci& s)
{
    // Purchases take entry slips, sales exit slips.
    const QString kosul = tasinacaklarKosulu(ds, QStringLiteral("F"), s.faturaTipi, s.cariKod, s.baslangic, s.bitis);
    ds.setSql(QStringLiteral("SELECT F.INDEXNO, F.FISNO, CAST(F.TARIH AS DATE) AS TARIH, F.CARIKOD, "
                             "C.ADISOYADI AS CARIAD, F.OZELKOD, F.ACIKLAMA, F.GENELTOPLAM FROM STOK_FIS F "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                             "WHERE F.FATURALASTIMI = 0 AND F.FATURANO IS NULL AND F.TIP = :TIP")
              + kosul + QStringLiteral(" ORDER BY F.TARIH, F.INDEXNO"));
    ds.open();
}

namespace {

// Whether the user may change the slips an invoice of kind `tip` takes
// (1 purchase: entry slips; 2 sales: exit slips); a refusal has been told.
bool fisDegistirilebilir(int tip, UserPort& port)
{
    const StokFisTanim& t = stokFisTanim(tip == 1 ? StokFisTuru::Giris : StokFisTuru::Cikis);
    return port.allowed(t.hakKodu, hak::Degistir);
}

// The slips' lines into invoice `fatura`, inside the caller's open
// transaction; 0 when a slip was refused (the caller's rollback then takes
// back what the earlier slips wrote, and `sonuc` tells why).
int fisleriTasi(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& fisler, TasimaSonucu& sonuc)
{
    sonuc.sifirla();
    int sira = 0;
    for (qint64 fis : fisler) {
        QSqlQuery b = runQuery(db, QStringLiteral("SELECT FISNO, (SELECT COUNT(*) FROM STOK_FIS_HAREKET L "
                                                  "WHERE L.LINEINDEX = F.INDEXNO) FROM STOK_FIS F WHERE F.INDEXNO = ?"),
                               {fis});
        b.next();
        const QString fisNo = b.value(0).toString();
        if (b.value(1).toInt() == 0) {
            sonuc.reddet({satirsizFisMesaji()});
            return 0;
        }
        // The mark is the first write and needs the slip still uninvoiced;
        // the stock slips' own procedure sets it.
        QSqlQuery isaret = runQuery(db, QStringLiteral("EXECUTE PROCEDURE STOK_FIS_FATURALA (?, ?)"), {fis, fatura});
        if (!isaret.next() || isaret.value(0).toInt() != 1) {
            sonuc.reddet({aktarilmisFisMesaji(fisNo)});
            return 0;
        }
        if (sira++ < 3)
            runQuery(db,
                     QStringLiteral("UPDATE FATURA SET ACIKLAMA = IIF(COALESCE(TRIM(ACIKLAMA), '') = '', "
                                    "'STK FIS ' || CAST(? AS VARCHAR(10)), "
                                    "SUBSTRING(ACIKLAMA || ' STK FIS ' || CAST(? AS VARCHAR(10)) FROM 1 FOR 40)) "
                                    "WHERE INDEXNO = ?"),
                     {fisNo, fisNo, fatura});
        runQuery(db,
                 QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, FIYAT, MIKTAR, ISK1, ISK2, "
                                "DEPONO, STOK_FISNO, PARABIRIMI, PARAKUR, ACIKLAMA) "
                                "SELECT ?, L.STOKKODU, L.BIRIM, L.FIYAT, L.MIKTAR, L.ISK1, L.ISK2, L.DEPONO, ?, "
                                "L.PARABIRIMI, L.PARAKUR, L.ACIKLAMA FROM STOK_FIS_HAREKET L "
                                "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                 {fatura, fis, fis});
    }
    return sira;
}

} // namespace

int stokFisleriniAktar(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& fisler, UserPort& port)
{
    if (fisler.isEmpty())
        return 0;
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT CARIKOD, TIP FROM FATURA WHERE INDEXNO = ?"), {fatura});
    if (!f.next())
        return 0;
    // Carrying marks the slips invoiced and takes their movements away: a
    // change of the slips, asked before the question.
    if (!fisDegistirilebilir(f.value(1).toInt(), port))
        return 0;
    if (!port.ask(aktarimSorusu()))
        return 0;
    const QString faturaCari = f.value(0).toString();
    for (qint64 fis : fisler) {
        QSqlQuery c = runQuery(db, QStringLiteral("SELECT CARIKOD FROM STOK_FIS WHERE INDEXNO = ?"), {fis});
        if (!c.next() || c.value(0).toString() != faturaCari) {
            port.warn(QStringLiteral("Uyarı"), farkliCariMesaji());
            return 0;
        }
    }

    // Nothing is asked inside: carried whole again when another
    // workstation's write of the same account or stock is in the way.
    int sira = 0;
    TasimaSonucu sonuc;
    runInTransaction(db, [&] {
        sira = fisleriTasi(db, fatura, fisler, sonuc);
        return sira != 0; // else rolled back: what the earlier slips wrote goes
    });
    return sonuc.soyle(port) ? sira : 0;
}

QString faturalasmisFisMesaji()
{
    return QStringLiteral("Bu Fiş Daha Önce Faturalaştırılmış");
}

QString satirsizFaturaMesaji()
{
    return QStringLiteral("Fişte Satır Yok. Satırı Olmayan Fiş Faturalaştırılamaz");
}

QString carisizFisMesaji()
{
    return QStringLiteral("Cari girilmemiş işleme devam edilemez!");
}

std::optional<qint64> stokFisindenFatura(const QSqlDatabase& db, qint64 fis, UserPort& port)
{
    QSqlQuery f = runQuery(db,
                           QStringLiteral("SELECT F.TIP, F.CARIKOD, F.TARIH, F.ODEME_TARIHI, F.IADE, F.S_MERKEZI, "
                                          "F.PERSONEL, F.FISSOL, F.FATURALASTIMI, F.FATURANO, F.KAPALI, F.KASAKODU, "
                                          "(SELECT COUNT(*) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO), "
                                          "C.ADISOYADI FROM STOK_FIS F LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                                          "WHERE F.INDEXNO = ?"),
                           {fis});
    if (!f.next())
        return std::nullopt;
    const int tip = f.value(0).toInt();
    if (tip != 1 && tip != 2)
        return std::nullopt;
    // The slip is changed and an invoice added: both rights, before anything
    // is said about the slip.
    if (!fisDegistirilebilir(tip, port) || !faturaEklenebilir(tip, port))
        return std::nullopt;
    if (f.value(8).toInt() == 1 || !f.isNull(9)) {
        port.warn(QStringLiteral("Uyarı"), faturalasmisFisMesaji());
        return std::nullopt;
    }
    const QString cari = f.value(1).toString().trimmed();
    if (cari.isEmpty()) {
        port.warn(QStringLiteral("Hata"), carisizFisMesaji());
        return std::nullopt;
    }
    if (f.value(12).toInt() == 0) {
        port.warn(QStringLiteral("Uyarı"), satirsizFaturaMesaji());
        return std::nullopt;
    }

    // The confirmation proposes a sale in the user's own series, a purchase
    // in the slip's, each with the series' next number, dated as the slip.
    FaturaOnayi oneri;
    oneri.cariKod = cari;
    oneri.cariAd = f.value(13).toString();
    oneri.seri = tip == 2 ? kullaniciFaturaSerisi(db) : f.value(7).toString().trimmed();
    oneri.numara = QString::number(sonrakiFaturaNo(db, tip, oneri.seri, cari));
    oneri.tarih = QDateTime(f.value(2).toDate(), QTime(0, 0));
    oneri.odemeTarihi = f.isNull(3) ? f.value(2).toDate() : f.value(3).toDate();
    const std::optional<FaturaOnayi> onay = Pickers::pick<InvoiceConfirmation>(oneri);
    if (!onay || onayDenetimi(*onay))
        return std::nullopt;
    const bool kapali = f.value(10).toInt() == 1 && !f.value(11).toString().trimmed().isEmpty();
    // A number another workstation saved meanwhile is replaced by the next
    // one, said once the invoice is written. One writing to the same
    // account or stock has it written again whole.
    const YeniFatura yeni{tip, cari, *onay, QTime::currentTime(),
                          {{QStringLiteral("IADE"), f.value(4).toInt()},
                           {QStringLiteral("S_MERKEZI"), f.value(5)},
                           {QStringLiteral("PERSONEL"), f.value(6)},
                           {QStringLiteral("ACIKKAPALI"), kapali ? 1 : 0},
                           {QStringLiteral("KASAKODU"), kapali ? f.value(11) : QVariant()},
                           {QStringLiteral("PARABIRIMI"), 0},
                           {QStringLiteral("PARAKUR"), 1},
                           {QStringLiteral("GONDERIM_SEKLI"), 1}}};
    return yeniFaturayaTasi(
        db, yeni, [&](qint64 fatura, TasimaSonucu& sonuc) { return fisleriTasi(db, fatura, {fis}, sonuc) != 0; },
        port);
}

} // namespace darvo::invoices
