#include "invoices/StokFisAktarimi.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "invoices/AlisFaturasi.h"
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

QString aktarimSorusu()
{
    return QStringLiteral("Faturalaştırma İşlemi Yapılacak\r Devam Etmek İstediğinizden Emin misiniz?");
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

void aktarilabilirStokFisleri(Dataset& ds, const StokFisiSuzgeci& s)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    // Purchases take entry slips, sales exit slips.
    ds.setParam(QStringLiteral("TIP"), s.faturaTipi == 1 ? 1 : 2);
    if (!s.cariKod.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND F.CARIKOD = :CARI");
        ds.setParam(QStringLiteral("CARI"), s.cariKod.trimmed());
    }
    if (s.baslangic) {
        kosul += QStringLiteral(" AND F.TARIH >= :BAS");
        ds.setParam(QStringLiteral("BAS"), QDateTime(*s.baslangic, QTime(0, 0)));
    }
    if (s.bitis) {
        kosul += QStringLiteral(" AND F.TARIH < :BIT");
        ds.setParam(QStringLiteral("BIT"), QDateTime(s.bitis->addDays(1), QTime(0, 0)));
    }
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
// back what the earlier slips wrote).
int fisleriTasi(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& fisler, UserPort& port)
{
    int sira = 0;
    for (qint64 fis : fisler) {
        QSqlQuery b = runQuery(db, QStringLiteral("SELECT FISNO, (SELECT COUNT(*) FROM STOK_FIS_HAREKET L "
                                                  "WHERE L.LINEINDEX = F.INDEXNO) FROM STOK_FIS F WHERE F.INDEXNO = ?"),
                               {fis});
        b.next();
        const QString fisNo = b.value(0).toString();
        if (b.value(1).toInt() == 0) {
            port.warn(QStringLiteral("Uyarı"), satirsizFisMesaji());
            return 0;
        }
        // The mark is the first write and needs the slip still uninvoiced;
        // the stock slips' own procedure sets it.
        QSqlQuery isaret = runQuery(db, QStringLiteral("EXECUTE PROCEDURE STOK_FIS_FATURALA (?, ?)"), {fis, fatura});
        if (!isaret.next() || isaret.value(0).toInt() != 1) {
            port.warn(QStringLiteral("Uyarı"), aktarilmisFisMesaji(fisNo));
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
    runInTransaction(db, [&] {
        sira = fisleriTasi(db, fatura, fisler, port);
        return sira != 0; // else rolled back: what the earlier slips wrote goes
    });
    return sira;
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
                                          "(SELECT COUNT(*) FROM STOK_FIS_HAREKET L WHERE L.LINEINDEX = F.INDEXNO) "
                                          "FROM STOK_FIS F WHERE F.INDEXNO = ?"),
                           {fis});
    if (!f.next())
        return std::nullopt;
    const int tip = f.value(0).toInt();
    if (tip != 1 && tip != 2)
        return std::nullopt;
    // The slip is changed and an invoice added: both rights, before anything
    // is said about the slip.
    const QString faturaHakKodu = (tip == 1 ? alisFaturasiTanimi() : satisFaturasiTanimi()).rightsCode;
    if (!fisDegistirilebilir(tip, port) || !port.allowed(faturaHakKodu, hak::Ekle))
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
    if (!port.ask(aktarimSorusu()))
        return std::nullopt;

    // A sale in the user's own series, a purchase in the slip's.
    QString seri;
    if (tip == 2) {
        QSqlQuery u = runQuery(db, QStringLiteral("SELECT FATURASERINO FROM USERS WHERE USERNAME = ?"),
                               {aktifKullaniciAdi()});
        seri = u.next() ? u.value(0).toString().trimmed() : QString();
        if (seri.isEmpty())
            seri = QStringLiteral("A");
    } else {
        seri = f.value(7).toString().trimmed();
    }
    const bool kapali = f.value(10).toInt() == 1 && !f.value(11).toString().trimmed().isEmpty();
    // The number is the series' next; another workstation saving it first
    // makes the unique key refuse the header, and the next one is taken.
    // One writing to the same account or stock has it written again whole.
    WriteConflictRetry cakisma(db);
    for (int deneme = 0;; ++deneme) {
        try {
            Transaction islem(db);
            Document::lockSeries(db, QStringLiteral("FATURA"), tip, seri);
            QSqlQuery n = runQuery(db,
                                   QStringLiteral("SELECT MAX(FATNOSAG) FROM FATURA WHERE TIP = ? AND FATNOSOL = ? "
                                                  "AND NUMARA_CARIKOD = ?"),
                                   {tip, seri, tip == 1 ? cari : QStringLiteral("")});
            const qint64 numara = (n.next() ? n.value(0).toLongLong() : 0) + 1;
            qint64 fatura = 0;
            try {
                QSqlQuery b = runQuery(
                    db,
                    QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, TARIH, SAAT, ODEMETARIHI, FATNOSOL, FATNOSAG, IADE, "
                                   "S_MERKEZI, PERSONEL, ACIKKAPALI, KASAKODU, PARABIRIMI, PARAKUR, GONDERIM_SEKLI) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 1) RETURNING INDEXNO"),
                    {tip, cari, QDateTime(f.value(2).toDate(), QTime(0, 0)),
                     QTime::currentTime().toString(QStringLiteral("hh:mm")), f.value(3), seri, numara,
                     f.value(4).toInt(), f.value(5), f.value(6), kapali ? 1 : 0,
                     kapali ? f.value(11) : QVariant()});
                b.next();
                fatura = b.value(0).toLongLong();
            } catch (const DatabaseError& e) {
                if (deneme < 5 && classifyEngineError(e) == EngineErrorKind::DuplicateKey)
                    continue;
                throw;
            }
            if (fisleriTasi(db, fatura, {fis}, port) == 0)
                return std::nullopt;
            islem.commit();
            return fatura;
        } catch (const DatabaseError& e) {
            if (cakisma.againOrAbort(e))
                continue;
            throw;
        }
    }
}

} // namespace darvo::invoices
