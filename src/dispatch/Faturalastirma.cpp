#include "dispatch/Faturalastirma.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/InvoicePicks.h"
#include "invoices/SatisFaturasi.h"
#include "invoices/StokFisAktarimi.h"
#include "stock/StokFisSatirlari.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTime>

namespace darvo::dispatch {

namespace {

// The widths of FATURA's collecting columns.
constexpr int kIrsNolariUzunlugu = 255;
constexpr int kIrsTarihleriUzunlugu = 255;
constexpr int kIrsNoTarihUzunlugu = 500;

const QString kUyari = QStringLiteral("Uyarı");

} // namespace

QString faturalastirmaHakKodu()
{
    return QStringLiteral("a043");
}

QString farkliKosulMesaji()
{
    return QStringLiteral("Seçilen İrsaliyelerin Tipi, İade veya KDV Ayarları Farklı. "
                          "Aynı Faturada Birleştirilemez");
}

QString faturalasmisIrsaliyeMesaji(const QString& irsNo)
{
    return irsNo + QStringLiteral(" Nolu İrsaliye Başka Bir Faturaya Aktarılmış. İşlem İptal Edildi.");
}

void faturalanacakIrsaliyeler(Dataset& ds, const FaturalanacakSuzgec& s)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    QString kosul;
    ds.setParam(QStringLiteral("TIP"), s.tip == 1 ? 1 : 2);
    if (!s.cariKod.trimmed().isEmpty()) {
        kosul += QStringLiteral(" AND I.CARIKOD = :CARI");
        ds.setParam(QStringLiteral("CARI"), s.cariKod.trimmed());
    }
    if (!s.merkez.isNull()) {
        kosul += QStringLiteral(" AND I.S_MERKEZI = :MERKEZ");
        ds.setParam(QStringLiteral("MERKEZ"), s.merkez);
    }
    if (s.baslangic) {
        kosul += QStringLiteral(" AND I.TARIH >= :BAS");
        ds.setParam(QStringLiteral("BAS"), QDateTime(*s.baslangic, QTime(0, 0)));
    }
    if (s.bitis) {
        kosul += QStringLiteral(" AND I.TARIH < :BIT");
        ds.setParam(QStringLiteral("BIT"), QDateTime(s.bitis->addDays(1), QTime(0, 0)));
    }
    ds.setSql(QStringLiteral("SELECT I.INDEXNO, I.IRSNO, I.CARIKOD, C.ADISOYADI AS CARIAD, CAST(I.TARIH AS DATE) AS TARIH, "
                             "CAST(I.ODEMETARIHI AS DATE) AS ODEMETARIHI, I.OZELKOD, I.GENELTOPLAM, I.TIP, I.S_MERKEZI "
                             "FROM IRSALIYE I LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                             "WHERE I.FATURALASTIMI = 0 AND I.FATURANO IS NULL AND I.TIP = :TIP")
              + kosul + QStringLiteral(" ORDER BY I.TARIH, I.INDEXNO"));
    ds.open();
}

void irsaliyeSatirlari(Dataset& ds, qint64 irsaliye)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setParam(QStringLiteral("IRS"), irsaliye);
    ds.setSql(QStringLiteral("SELECT L.STOKKODU, S.STOKAD, L.MIKTAR, L.BIRIM, L.FIYAT, L.ISK1, L.ISK2, L.DEPONO, "
                             "L.ACIKLAMA, L.PARABIRIMI, L.PARAKUR, L.INDEXNO FROM IRSALIYE_HAREKET L "
                             "LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU WHERE L.LINEINDEX = :IRS ORDER BY L.INDEXNO"));
    ds.open();
}

SecimOzeti secimOzeti(const QList<SeciliIrsaliye>& secilenler)
{
    SecimOzeti o;
    Decimal agirlik;   // the totals of the notes that have a payment date
    Decimal gunToplami; // their day numbers times their totals
    for (const SeciliIrsaliye& s : secilenler) {
        ++o.adet;
        o.toplam += s.toplam;
        if (s.odemeTarihi && s.odemeTarihi->isValid()) {
            agirlik += s.toplam;
            gunToplami += Decimal(s.odemeTarihi->toJulianDay()) * s.toplam;
        }
    }
    if (o.toplam > Decimal(0) && agirlik > Decimal(0)) {
        // The day the weighted mean falls on: the fraction of a day drops.
        const Decimal gun = gunToplami.divide(agirlik, 0, Rounding::Truncate);
        o.ortalamaVade = QDate::fromJulianDay(gun.mantissa64());
    }
    return o;
}

QString sayiMetni(const SecimOzeti& o)
{
    return QStringLiteral("Seçilen Kayıt Sayısı : ") + QString::number(o.adet);
}

QString toplamMetni(const SecimOzeti& o)
{
    return QStringLiteral("Seçilen Toplam Tutar : ")
        + (o.toplam > Decimal(0) ? formatAmount(o.toplam) : QStringLiteral("0"));
}

QString vadeMetni(const SecimOzeti& o)
{
    return QStringLiteral("Ortalama Vade : ") + (o.ortalamaVade ? formatDate(*o.ortalamaVade) : QString());
}

void IrsaliyeListesi::ekle(const QString& irsNo, const QDate& tarih)
{
    // Each column keeps what fits; a long run never fails on them.
    const QString gun = formatDate(tarih);
    irsNolari = (irsNolari + QStringLiteral("  ") + irsNo).left(kIrsNolariUzunlugu);
    irsTarihleri = (irsTarihleri + QStringLiteral("  ") + gun).left(kIrsTarihleriUzunlugu);
    irsNoTarih = (irsNoTarih + QStringLiteral("  ") + irsNo + QStringLiteral(" - ") + gun).left(kIrsNoTarihUzunlugu);
}

namespace {

struct Not {
    qint64 anahtar = 0;
    QString irsNo;
    QString cari;
    QString cariAd;
    QDate tarih;
    int tip = 0;
    QVariant merkez;
    int iade = 0;
    int kdvDahil = 0;
    int kdvsiz = 0;
    bool faturali = false;
};

std::vector<Not> notlariOku(const QSqlDatabase& db, const QList<qint64>& anahtarlar)
{
    std::vector<Not> notlar;
    for (qint64 k : anahtarlar) {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT I.IRSNO, I.CARIKOD, C.ADISOYADI, I.TARIH, I.TIP, I.S_MERKEZI, "
                                              "COALESCE(I.IADE, 0), COALESCE(I.KDVDAHIL, 0), COALESCE(I.KDVSIZ, 0), "
                                              "IIF(I.FATURALASTIMI = 1 OR I.FATURANO IS NOT NULL, 1, 0) "
                                              "FROM IRSALIYE I LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                                              "WHERE I.INDEXNO = ?"),
                               {k});
        if (!q.next())
            continue;
        notlar.push_back(Not{k, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toDate(), q.value(4).toInt(), q.value(5), q.value(6).toInt(),
                             q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt() == 1});
    }
    return notlar;
}

} // namespace

std::optional<qint64> irsaliyeleriFaturalastir(const QSqlDatabase& db, const QList<qint64>& irsaliyeler,
                                               const std::optional<QDate>& ortalamaVade, UserPort& port)
{
    if (!port.allowed(faturalastirmaHakKodu(), hak::Ekle) || irsaliyeler.isEmpty())
        return std::nullopt;
    const std::vector<Not> notlar = notlariOku(db, irsaliyeler);
    if (notlar.empty())
        return std::nullopt;
    const Not& ilk = notlar.front();
    for (const Not& n : notlar) {
        if (n.cari != ilk.cari) {
            port.warn(kUyari, invoices::farkliCariMesaji());
            return std::nullopt;
        }
        // One invoice has one kind, one direction and one way of reading
        // its prices: notes that differ there would be invoiced wrongly.
        if (n.tip != ilk.tip || n.iade != ilk.iade || n.kdvDahil != ilk.kdvDahil || n.kdvsiz != ilk.kdvsiz) {
            port.warn(kUyari, farkliKosulMesaji());
            return std::nullopt;
        }
    }
    for (const Not& n : notlar)
        if (n.faturali) {
            port.warn(kUyari, faturalasmisIrsaliyeMesaji(n.irsNo));
            return std::nullopt;
        }
    const int tip = ilk.tip == 1 ? 1 : 2;

    // A sale is proposed in the user's series with its next number; a
    // purchase carries the supplier's number, which the user types.
    invoices::FaturaOnayi oneri;
    oneri.cariKod = ilk.cari;
    oneri.cariAd = ilk.cariAd;
    oneri.irsaliyeNo = ilk.irsNo;
    oneri.tarih = QDateTime::currentDateTime();
    oneri.odemeTarihi = ortalamaVade.value_or(QDate::currentDate());
    if (tip == 2) {
        oneri.seri = invoices::kullaniciFaturaSerisi(db);
        oneri.numara = QString::number(invoices::sonrakiFaturaNo(db, tip, oneri.seri, ilk.cari));
    }
    const std::optional<invoices::FaturaOnayi> onay = Pickers::pick<invoices::InvoiceConfirmation>(oneri);
    if (!onay || invoices::onayDenetimi(*onay))
        return std::nullopt;

    // The invoice's own rules: its add right and its back-date lock.
    const DocumentSpec fatSpec = tip == 1 ? invoices::alisFaturasiTanimi() : invoices::satisFaturasiTanimi();
    if (!port.allowed(fatSpec.rightsCode, hak::Ekle))
        return std::nullopt;
    const QDate tarih = onay->tarih.date();
    const QString kilit = BackDateLock::check(db, tarih, fatSpec.backDateLockCode, fatSpec.backDateTable,
                                              fatSpec.backDateField);
    if (!kilit.isEmpty()) {
        port.warn(QStringLiteral("Hata"), kilit);
        return std::nullopt;
    }

    IrsaliyeListesi liste;
    for (const Not& n : notlar)
        liste.ekle(n.irsNo, n.tarih);
    const Not& son = notlar.back();
    const QString seri = onay->seri.trimmed();

    enum class Son { Yazildi, Faturali, Kredi };
    Son sonuc = Son::Yazildi;
    QString faturaliNot;
    qint64 fatura = 0;
    qint64 numara = 0;
    std::optional<qint64> alinmis;
    bool krediAsildi = false;
    // Nothing is asked inside: written again whole when another
    // workstation's write of the same account or stock is in the way.
    runInTransaction(db, [&] {
        sonuc = Son::Yazildi;
        numara = onay->numara.trimmed().toLongLong();
        alinmis.reset();
        krediAsildi = false;
        QSqlQuery b = runQuery(db, QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {ilk.cari});
        const Decimal oncekiBakiye = b.next() ? Decimal::fromVariant(b.value(0)) : Decimal(0);
        fatura = invoices::faturaBasligiEkle(
            db, tip, ilk.cari, seri, numara,
            {{QStringLiteral("TARIH"), QDateTime(tarih, QTime(0, 0))},
             {QStringLiteral("SAAT"), onay->tarih.time().toString(QStringLiteral("hh:mm"))},
             {QStringLiteral("ODEMETARIHI"), QDateTime(onay->odemeTarihi, QTime(0, 0))},
             {QStringLiteral("ACIKLAMA"), onay->aciklama.trimmed().isEmpty() ? QVariant() : QVariant(onay->aciklama)},
             {QStringLiteral("S_MERKEZI"), ilk.merkez},
             {QStringLiteral("IADE"), ilk.iade},
             {QStringLiteral("KDVDAHIL"), ilk.kdvDahil},
             {QStringLiteral("KDVSIZ"), ilk.kdvsiz},
             {QStringLiteral("PARABIRIMI"), 0},
             {QStringLiteral("PARAKUR"), 1},
             {QStringLiteral("IRSNO"), son.anahtar},
             {QStringLiteral("IRSALIYENO"), son.irsNo},
             {QStringLiteral("IRSALIYE_TARIH"), QDateTime(son.tarih, QTime(0, 0))},
             {QStringLiteral("IRSNOLARI"), liste.irsNolari},
             {QStringLiteral("IRSTARIHLERI"), liste.irsTarihleri},
             {QStringLiteral("IRSNO_TARIH"), liste.irsNoTarih}},
            &alinmis);
        for (const Not& n : notlar) {
            // The mark first, and only on a note still uninvoiced.
            QSqlQuery m = runQuery(db,
                                   QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? "
                                                  "WHERE INDEXNO = ? AND FATURALASTIMI = 0 AND FATURANO IS NULL"),
                                   {fatura, n.anahtar});
            if (m.numRowsAffected() != 1) {
                sonuc = Son::Faturali;
                faturaliNot = n.irsNo;
                return false;
            }
            runQuery(db,
                     QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, FIYAT, MIKTAR, DEPONO, "
                                    "ISK1, ISK2, ACIKLAMA, PARABIRIMI, PARAKUR, PARTINO, IRS_NO) "
                                    "SELECT ?, L.STOKKODU, L.BIRIM, L.FIYAT, L.MIKTAR, L.DEPONO, L.ISK1, L.ISK2, "
                                    "L.ACIKLAMA, L.PARABIRIMI, L.PARAKUR, L.PARTINO, L.INDEXNO "
                                    "FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                     {fatura, n.anahtar});
        }
        // A sale that raises the customer's debt to or over the limit.
        if (tip == 2) {
            const auto kredi = stock::StokFisSatirlari::krediDurumu(db, ilk.cari, oncekiBakiye);
            if (kredi == stock::StokFisSatirlari::Kredi::Reddedildi) {
                sonuc = Son::Kredi;
                return false;
            }
            krediAsildi = kredi == stock::StokFisSatirlari::Kredi::Asildi;
        }
        if (const auto yazi = invoices::faturaYazisi(db, fatura))
            runQuery(db, QStringLiteral("UPDATE FATURA SET YAZIILE = ? WHERE INDEXNO = ?"), {*yazi, fatura});
        invoices::faturaTamamlandi(db, fatura);
        return true;
    });
    switch (sonuc) {
    case Son::Faturali:
        port.warn(kUyari, faturalasmisIrsaliyeMesaji(faturaliNot));
        return std::nullopt;
    case Son::Kredi:
        port.warn(kUyari, stock::StokFisSatirlari::krediMesaji() + QLatin1Char(' ')
                              + stock::StokFisSatirlari::iptalMesaji());
        return std::nullopt;
    case Son::Yazildi:
        break;
    }
    if (alinmis)
        port.warn(kUyari, invoices::yenidenNumaraMesaji(*alinmis, numara));
    if (krediAsildi)
        port.warn(kUyari, stock::StokFisSatirlari::krediMesaji());
    return fatura;
}

} // namespace darvo::dispatch
