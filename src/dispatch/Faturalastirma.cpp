#include "dispatch/Faturalastirma.h"

#include "dispatch/IrsaliyeTurleri.h"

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
#include "invoices/SatirTasima.h"
#include "invoices/SatisFaturasi.h"
#include "invoices/StokFisAktarimi.h"
#include "stock/SatirEkleme.h"
#include "stock/StokFisSatirlari.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTime>

namespace darvo::dispatch {

// Named for this file: the folder compiles as unity batches.
namespace faturalastirma {

// The widths of FATURA's collecting columns.
constexpr int kIrsNolariUzunlugu = 255;
constexpr int kIrsTarihleriUzunlugu = 255;
constexpr int kIrsNoTarihUzunlugu = 500;

const QString kUyari = QStringLiteral("Uyarı");

} // namespace faturalastirma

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
    QString kosul = invoices::tasinacaklarKosulu(ds, QStringLiteral("I"), s.tip, s.cariKod, s.baslangic, s.bitis);
    if (!s.merkez.isNull()) {
        kosul += QStringLiteral(" AND I.S_MERKEZI = :MERKEZ");
        ds.setParam(QStringLiteral("MERKEZ"), s.merkez);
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
    // The unit and the warehouse by their names, as the note shows them.
    ds.setSql(QStringLiteral("SELECT L.STOKKODU, S.STOKAD, L.MIKTAR, L.BIRIM, B.BIRIMADI, L.FIYAT, L.ISK1, L.ISK2, "
                             "L.DEPONO, D.DEPOADI, L.ACIKLAMA, L.PARABIRIMI, L.PARAKUR, L.INDEXNO "
                             "FROM IRSALIYE_HAREKET L LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                             "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM "
                             "LEFT JOIN STOK_DEPO D ON D.DEPONO = L.DEPONO "
                             "WHERE L.LINEINDEX = :IRS ORDER BY L.INDEXNO"));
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

void IrsaliyeNoListesi::ekle(const QString& irsNo, const QDate& tarih)
{
    using namespace faturalastirma;
    // Each column keeps what fits; a long run never fails on them.
    const QString gun = formatDate(tarih);
    irsNolari = (irsNolari + QStringLiteral("  ") + irsNo).left(kIrsNolariUzunlugu);
    irsTarihleri = (irsTarihleri + QStringLiteral("  ") + gun).left(kIrsTarihleriUzunlugu);
    irsNoTarih = (irsNoTarih + QStringLiteral("  ") + irsNo + QStringLiteral(" - ") + gun).left(kIrsNoTarihUzunlugu);
}

namespace faturalastirma {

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
    bool faturali = false;
    bool eIrsaliyeGitmedi = false; // an e-dispatch note not sent yet
};

std::vector<Not> notlariOku(const QSqlDatabase& db, const QList<qint64>& anahtarlar)
{
    std::vector<Not> notlar;
    for (qint64 k : anahtarlar) {
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT I.IRSNO, I.CARIKOD, C.ADISOYADI, I.TARIH, I.TIP, I.S_MERKEZI, "
                                              "COALESCE(I.IADE, 0), COALESCE(I.KDVDAHIL, 0), "
                                              "IIF(I.FATURALASTIMI = 1 OR I.FATURANO IS NOT NULL, 1, 0), "
                                              "IIF(I.TIP = 2 AND I.GONDERIM_SEKLI > 1 "
                                              "AND COALESCE(I.E_IRSALIYE_GONDERIM_DURUM, '') <> 'GONDERILDI', 1, 0) "
                                              "FROM IRSALIYE I LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                                              "WHERE I.INDEXNO = ?"),
                               {k});
        if (!q.next())
            continue;
        notlar.push_back(Not{k, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toDate(), q.value(4).toInt(), q.value(5), q.value(6).toInt(),
                             q.value(7).toInt(), q.value(8).toInt() == 1, q.value(9).toInt() == 1});
    }
    return notlar;
}

// The notes' own checks against the document they go into (its account,
// kind, return flag and VAT setting): false when refused and told.
bool notlarUyar(const std::vector<Not>& notlar, const Not& hedef, UserPort& port)
{
    for (const Not& n : notlar)
        if (n.cari != hedef.cari) {
            port.warn(kUyari, invoices::farkliCariMesaji());
            return false;
        }
    // One invoice has one kind, one direction and one way of reading its
    // prices: notes that differ there would be invoiced wrongly.
    for (const Not& n : notlar)
        if (n.tip != hedef.tip || n.iade != hedef.iade || n.kdvDahil != hedef.kdvDahil) {
            port.warn(kUyari, farkliKosulMesaji());
            return false;
        }
    for (const Not& n : notlar)
        if (n.faturali) {
            port.warn(kUyari, faturalasmisIrsaliyeMesaji(n.irsNo));
            return false;
        }
    return true;
}

// E-dispatch notes not sent yet are asked about: once invoiced their lines
// are closed, and only their e-dispatch data can still be completed before
// they are sent. False when the user stops.
bool gitmemisleriSor(const std::vector<Not>& notlar, UserPort& port)
{
    QStringList nolar;
    for (const Not& n : notlar)
        if (n.eIrsaliyeGitmedi)
            nolar << n.irsNo.trimmed();
    return nolar.isEmpty() || port.ask(gonderilmemisEIrsaliyeSorusu(nolar));
}

// A note line as its invoice line carries it: the columns read from
// IRSALIYE_HAREKET, in the order of kTasinanSutunlar.
const QString kNotSatiri = QStringLiteral(
    "SELECT STOKKODU, BIRIM, FIYAT, MIKTAR, DEPONO, ISK1, ISK2, ACIKLAMA, PARABIRIMI, PARAKUR, PARTINO, INDEXNO "
    "FROM IRSALIYE_HAREKET ");
const QStringList kTasinanSutunlar{QStringLiteral("STOKKODU"), QStringLiteral("BIRIM"),      QStringLiteral("FIYAT"),
                                   QStringLiteral("MIKTAR"),   QStringLiteral("DEPONO"),     QStringLiteral("ISK1"),
                                   QStringLiteral("ISK2"),     QStringLiteral("ACIKLAMA"),   QStringLiteral("PARABIRIMI"),
                                   QStringLiteral("PARAKUR"),  QStringLiteral("PARTINO"),    QStringLiteral("IRS_NO")};

// Adds the note lines `q` reads (kNotSatiri) to invoice `fatura`, each
// naming its note line; all read first, then written.
void satirlariEkle(const QSqlDatabase& db, qint64 fatura, QSqlQuery q)
{
    QList<stock::SatirAlanlari> satirlar;
    while (q.next()) {
        stock::SatirAlanlari alanlar;
        for (int i = 0; i < kTasinanSutunlar.size(); ++i)
            alanlar.append({kTasinanSutunlar[i], q.value(i)});
        satirlar.append(alanlar);
    }
    for (const auto& alanlar : satirlar)
        invoices::faturaSatiriEkle(db, fatura, alanlar);
}

// What a note line must share with the carried invoice line it merges
// into, so that the merged line bills what the two did: the same stock,
// unit, price and warehouse, and the same discounts and currency. `tutar`
// marks the amounts, compared by value whatever their scale in either table.
struct BirlesmeAlani {
    const char* ad;
    bool tutar;
};
constexpr BirlesmeAlani kBirlesmeAlanlari[] = {{"STOKKODU", false}, {"BIRIM", false}, {"FIYAT", true},
                                               {"DEPONO", false},   {"ISK1", true},   {"ISK2", true},
                                               {"PARABIRIMI", false}};

// "STOKKODU, BIRIM, ..." for a select list.
QString birlesmeSutunlari()
{
    QStringList s;
    for (const BirlesmeAlani& a : kBirlesmeAlanlari)
        s << QLatin1String(a.ad);
    return s.join(QStringLiteral(", "));
}

// The merge columns read by `q` from its column `ilk` on, as one text.
QString birlesmeAnahtari(const QSqlQuery& q, int ilk)
{
    QStringList parcalar;
    for (const BirlesmeAlani& a : kBirlesmeAlanlari) {
        const QVariant v = q.value(ilk++);
        parcalar << (a.tutar ? Decimal::fromVariant(v).toString() : v.toString());
    }
    return parcalar.join(QLatin1Char('|'));
}

// Merges note line `satir` into the one carried line of invoice `fatura`
// with its merge columns (kBirlesmeAlanlari); false when there is not
// exactly one such line (the caller adds the note line as a line then).
bool satiriBirlestir(const QSqlDatabase& db, qint64 fatura, qint64 satir)
{
    QSqlQuery n = runQuery(db, QStringLiteral("SELECT %1, MIKTAR FROM IRSALIYE_HAREKET WHERE INDEXNO = ?")
                                   .arg(birlesmeSutunlari()),
                           {satir});
    if (!n.next())
        return false;
    // The invoice's line columns are never NULL but its unit.
    QStringList kosullar;
    QVariantList degerler{fatura};
    int i = 0;
    for (const BirlesmeAlani& a : kBirlesmeAlanlari) {
        kosullar << QStringLiteral("F.%1 IS NOT DISTINCT FROM ?").arg(QLatin1String(a.ad));
        degerler << n.value(i++);
    }
    QSqlQuery f = runQuery(db,
                           QStringLiteral("SELECT F.INDEXNO, F.IRS_NO FROM FATURA_HAREKET F WHERE F.LINEINDEX = ? AND ")
                               + kosullar.join(QStringLiteral(" AND ")),
                           degerler);
    if (!f.next() || f.isNull(1))
        return false;
    const qint64 hedef = f.value(0).toLongLong();
    if (f.next())
        return false;
    invoices::tasinanSatiraEkle(db, hedef, n.value(i), satir);
    return true;
}

// Marks note `n` invoiced by `fatura` and carries its lines, merging those
// in `birlesecek`; false when another workstation invoiced it meanwhile.
bool notuTasi(const QSqlDatabase& db, qint64 fatura, const Not& n, const std::set<qint64>& birlesecek)
{
    // The mark first, and only on a note still uninvoiced.
    QSqlQuery m = runQuery(db,
                           QStringLiteral("UPDATE IRSALIYE SET FATURALASTIMI = 1, FATURANO = ? "
                                          "WHERE INDEXNO = ? AND FATURALASTIMI = 0 AND FATURANO IS NULL"),
                           {fatura, n.anahtar});
    if (m.numRowsAffected() != 1)
        return false;
    if (birlesecek.empty()) {
        satirlariEkle(db, fatura, runQuery(db, kNotSatiri + QStringLiteral("WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                                           {n.anahtar}));
        return true;
    }
    QSqlQuery l = runQuery(db, QStringLiteral("SELECT INDEXNO FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                           {n.anahtar});
    QList<qint64> satirlar;
    while (l.next())
        satirlar << l.value(0).toLongLong();
    for (qint64 satir : satirlar)
        if (!birlesecek.count(satir) || !satiriBirlestir(db, fatura, satir))
            satirlariEkle(db, fatura, runQuery(db, kNotSatiri + QStringLiteral("WHERE INDEXNO = ?"), {satir}));
    return true;
}

// A sale holds the customer to its credit limit; a purchase has none. Made
// inside the transaction, before the invoice is written.
std::optional<invoices::KrediSiniri> satisKredisi(const QSqlDatabase& db, int tip, const QString& cari)
{
    if (tip != 2)
        return std::nullopt;
    return invoices::KrediSiniri(db, cari);
}

// Carries the notes into invoice `fatura` inside the caller's transaction,
// merging the note lines `birlesecek`, within the customer's credit limit
// `kredi`; false when refused (the caller rolls back, `sonuc` tells why).
bool notlariTasi(const QSqlDatabase& db, qint64 fatura, const std::vector<Not>& notlar,
                 const std::set<qint64>& birlesecek, const std::optional<invoices::KrediSiniri>& kredi,
                 invoices::TasimaSonucu& sonuc)
{
    sonuc.sifirla();
    for (const Not& n : notlar)
        if (!notuTasi(db, fatura, n, birlesecek)) {
            sonuc.reddet({faturalasmisIrsaliyeMesaji(n.irsNo)});
            return false;
        }
    if (kredi && !kredi->denetle(sonuc))
        return false;
    invoices::faturaYazisiniYenile(db, fatura);
    return true;
}

} // namespace faturalastirma

std::optional<qint64> irsaliyeleriFaturalastir(const QSqlDatabase& db, const QList<qint64>& irsaliyeler,
                                               const std::optional<QDate>& ortalamaVade, UserPort& port)
{
    using namespace faturalastirma;
    if (!port.allowed(faturalastirmaHakKodu(), hak::Ekle) || irsaliyeler.isEmpty())
        return std::nullopt;
    const std::vector<Not> notlar = notlariOku(db, irsaliyeler);
    if (notlar.empty() || !notlarUyar(notlar, notlar.front(), port) || !gitmemisleriSor(notlar, port))
        return std::nullopt;
    const Not& ilk = notlar.front();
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
    if (!invoices::faturaEklenebilir(tip, port) || !invoices::faturaTarihiAcik(db, tip, onay->tarih.date(), port))
        return std::nullopt;

    IrsaliyeNoListesi liste;
    for (const Not& n : notlar)
        liste.ekle(n.irsNo, n.tarih);
    const Not& son = notlar.back();
    // Nothing is asked inside: written again whole when another
    // workstation's write of the same account or stock is in the way.
    // Complete as written, with lines or (lineless notes) without.
    const invoices::YeniFatura fatura{tip, ilk.cari, *onay, onay->tarih.time(),
                                      {{QStringLiteral("S_MERKEZI"), ilk.merkez},
                                       {QStringLiteral("IADE"), ilk.iade},
                                       {QStringLiteral("KDVDAHIL"), ilk.kdvDahil},
                                       {QStringLiteral("PARABIRIMI"), 0},
                                       {QStringLiteral("PARAKUR"), 1},
                                       {QStringLiteral("IRSNO"), son.anahtar},
                                       {QStringLiteral("IRSALIYENO"), son.irsNo},
                                       {QStringLiteral("IRSALIYE_TARIH"), QDateTime(son.tarih, QTime(0, 0))},
                                       {QStringLiteral("IRSNOLARI"), liste.irsNolari},
                                       {QStringLiteral("IRSTARIHLERI"), liste.irsTarihleri},
                                       {QStringLiteral("IRSNO_TARIH"), liste.irsNoTarih}}};
    return invoices::yeniFaturayaTasi(
        db, fatura,
        [&](qint64 anahtar, invoices::TasimaSonucu& sonuc) {
            return notlariTasi(db, anahtar, notlar, {}, satisKredisi(db, tip, ilk.cari), sonuc);
        },
        port);
}

QString gonderilmemisEIrsaliyeSorusu(const QStringList& irsNolari)
{
    return QStringLiteral("E-İrsaliye henüz gönderilmedi: ") + irsNolari.join(QStringLiteral(", "))
        + QStringLiteral(". Faturalaştırılan irsaliyenin kalemleri değiştirilemez; sevk tarihi, taşıyıcı, "
                         "şoför ve plaka bilgileri gönderilene kadar tamamlanabilir. Faturalaştırılsın mı?");
}

QString birlestirmeSorusu()
{
    return QStringLiteral("Fatura İçinde Aynı Üründen var. Birleştirmek ister misiniz?");
}

int irsaliyeleriFaturayaAktar(const QSqlDatabase& db, qint64 fatura, const QList<qint64>& irsaliyeler,
                              const std::optional<QDate>& odemeTarihi, const BirlestirmeSorusu& sor, UserPort& port)
{
    using namespace faturalastirma;
    if (irsaliyeler.isEmpty())
        return 0;
    QSqlQuery f = runQuery(db,
                           QStringLiteral("SELECT CARIKOD, TIP, COALESCE(IADE, 0), COALESCE(KDVDAHIL, 0), "
                                          "COALESCE(IRSNOLARI, ''), COALESCE(IRSTARIHLERI, ''), "
                                          "COALESCE(IRSNO_TARIH, '') FROM FATURA WHERE INDEXNO = ?"),
                           {fatura});
    if (!f.next())
        return 0;
    Not hedef;
    hedef.cari = f.value(0).toString();
    hedef.tip = f.value(1).toInt();
    hedef.iade = f.value(2).toInt();
    hedef.kdvDahil = f.value(3).toInt();
    // Carrying marks the notes invoiced: a change of the notes.
    const Tip notTipi = hedef.tip == 1 ? Tip::Alis : Tip::Satis;
    if (!port.allowed(tur(notTipi).hakKodu, hak::Degistir))
        return 0;
    if (!port.ask(invoices::aktarimSorusu()))
        return 0;
    const std::vector<Not> notlar = notlariOku(db, irsaliyeler);
    if (notlar.empty() || !notlarUyar(notlar, hedef, port) || !gitmemisleriSor(notlar, port))
        return 0;

    // The merges are asked before anything is written: each note line
    // against the invoice's lines as they will stand when it comes, by
    // their merge columns (kBirlesmeAlanlari).
    struct Satir {
        QString anahtar;  // its merge columns (birlesmeAnahtari)
        bool tasinmis;    // carried from a note
    };
    std::vector<Satir> satirlar;
    QSqlQuery v = runQuery(db, QStringLiteral("SELECT %1, IRS_NO FROM FATURA_HAREKET WHERE LINEINDEX = ?")
                                   .arg(birlesmeSutunlari()),
                           {fatura});
    const int irsNo = int(std::size(kBirlesmeAlanlari));
    while (v.next())
        satirlar.push_back({birlesmeAnahtari(v, 0), !v.isNull(irsNo)});
    std::set<qint64> birlesecek;
    bool hepsi = false;
    for (const Not& n : notlar) {
        QSqlQuery l = runQuery(db, QStringLiteral("SELECT INDEXNO, %1 FROM IRSALIYE_HAREKET WHERE LINEINDEX = ? "
                                                  "ORDER BY INDEXNO")
                                       .arg(birlesmeSutunlari()),
                               {n.anahtar});
        while (l.next()) {
            const QString a = birlesmeAnahtari(l, 1);
            int ayni = 0;
            bool tasinmis = false;
            for (const Satir& s : satirlar)
                if (s.anahtar == a) {
                    ++ayni;
                    tasinmis = s.tasinmis;
                }
            bool birlestir = false;
            if (ayni == 1 && tasinmis) {
                if (hepsi) {
                    birlestir = true;
                } else if (sor) {
                    const Birlestirme c = sor(l.value(1).toString());
                    birlestir = c != Birlestirme::Hayir;
                    hepsi = c == Birlestirme::Tumu;
                }
            }
            if (birlestir)
                birlesecek.insert(l.value(0).toLongLong());
            else
                satirlar.push_back({a, true});
        }
    }

    IrsaliyeNoListesi liste{f.value(4).toString(), f.value(5).toString(), f.value(6).toString()};
    for (const Not& n : notlar)
        liste.ekle(n.irsNo, n.tarih);
    const Not& son = notlar.back();
    invoices::TasimaSonucu sonuc;
    runInTransaction(db, [&] {
        const auto kredi = satisKredisi(db, hedef.tip, hedef.cari);
        QList<QPair<QString, QVariant>> baslik{{QStringLiteral("IRSNO"), son.anahtar},
                                                {QStringLiteral("IRSALIYENO"), son.irsNo},
                                                {QStringLiteral("IRSALIYE_TARIH"), QDateTime(son.tarih, QTime(0, 0))},
                                                {QStringLiteral("IRSNOLARI"), liste.irsNolari},
                                                {QStringLiteral("IRSTARIHLERI"), liste.irsTarihleri},
                                                {QStringLiteral("IRSNO_TARIH"), liste.irsNoTarih}};
        if (odemeTarihi)
            baslik.append({QStringLiteral("ODEMETARIHI"), QDateTime(*odemeTarihi, QTime(0, 0))});
        invoices::faturaBasliginiYaz(db, fatura, baslik);
        return notlariTasi(db, fatura, notlar, birlesecek, kredi, sonuc);
    });
    return sonuc.soyle(port) ? int(notlar.size()) : 0;
}

} // namespace darvo::dispatch
