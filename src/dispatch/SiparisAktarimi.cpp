#include "dispatch/SiparisAktarimi.h"

#include "dispatch/IrsaliyeKurallari.h"
#include "dispatch/IrsaliyeTurleri.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "document/LineBatch.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/InvoicePicks.h"
#include "invoices/SatirTasima.h"
#include "invoices/SatisFaturasi.h"
#include "invoices/StokFisAktarimi.h"
#include "stock/SatirEkleme.h"
#include "stock/SeriNo.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/StokYardimcilari.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTime>

#include <map>
#include <vector>

namespace darvo::dispatch {

QString onaylanmamisMesaji()
{
    return QStringLiteral("Lütfen Siparişi Onaylayınız!..");
}

QString aktarilmisMesaji()
{
    return QStringLiteral("Fiş öncede aktarılmış işleme devam edilemez!..");
}

QString tamamlandiMesaji()
{
    return QStringLiteral("Siparişi Aktarım Tamamlandı.");
}

QString aktarimSorusu()
{
    return invoices::islemSorusu(QStringLiteral("Aktarım"));
}

QString stokFisiSorusu()
{
    return invoices::islemSorusu(QStringLiteral("Stok Fişine Aktarım"));
}

QString siparisNotu(const QString& siparisNo)
{
    return (QStringLiteral("Sip No :") + siparisNo.trimmed()).left(invoices::kOnayAciklamaUzunlugu);
}

QString notIcinSiparisNo(const QString& siparisNo)
{
    const QString no = siparisNo.trimmed();
    const qsizetype nokta = no.indexOf(QLatin1Char('.'));
    return nokta < 0 ? no : no.left(nokta);
}

void acikSiparisSatirlari(Dataset& ds, const AcikSiparisSuzgec& s)
{
    QString kosul = invoices::tasinacaklarKosulu(ds, QStringLiteral("H"), s.tip, s.cariKod, s.baslangic, s.bitis);
    if (s.kabul) {
        kosul += QStringLiteral(" AND COALESCE(H.KABUL, 0) = :KABUL");
        ds.setParam(QStringLiteral("KABUL"), *s.kabul == 1 ? 1 : 0);
    }
    ds.setSql(QStringLiteral("SELECT L.INDEXNO, L.LINEINDEX, H.SIPARISNO, CAST(H.TARIH AS DATE) AS TARIH, L.STOKKODU, "
                             "S.STOKAD, L.ACIKLAMA, L.MIKTAR - COALESCE(L.ONAY, 0) AS KALAN, L.MIKTAR, L.ONAY, "
                             "L.BIRIM, B.BIRIMADI, L.FIYAT, L.ISK1, L.ISK2, L.NETFIYAT, L.DEPONO, D.DEPOADI, "
                             "L.PARABIRIMI, K.KURADI AS PBIRIMI, L.PARAKUR, "
                             // What is carried is the open remainder, worked out as the
                             // line works out its own amounts.
                             "(SELECT T.GENELTOPLAM FROM SIPARIS_SATIR_TUTARLARI(L.MIKTAR - COALESCE(L.ONAY, 0), "
                             "L.FIYAT, L.ISK1, L.ISK2, L.MASRAF, L.PARAKUR, L.KDV, H.KDV) T) AS GENELTOPLAM "
                             "FROM SIPARIS_FIS_HAREKET L JOIN SIPARIS_FIS H ON H.INDEXNO = L.LINEINDEX "
                             "LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                             "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM "
                             "LEFT JOIN STOK_DEPO D ON D.DEPONO = L.DEPONO "
                             "LEFT JOIN KUR_BASLIK K ON K.KURNO = L.PARABIRIMI "
                             "WHERE L.MIKTAR > COALESCE(L.ONAY, 0) AND H.TIP = :TIP")
              + kosul + QStringLiteral(" ORDER BY H.TARIH, H.INDEXNO, L.INDEXNO"));
    ds.open();
}

// Named for this file: the folder compiles as unity batches.
namespace siparis_aktarimi {

const QString kUyari = QStringLiteral("Uyarı");

// What a receiving document is: its header table (read here; its lines
// and an invoice's header are written by their owners), its direction and
// what its lines carry.
struct Hedef {
    AktarimHedefi tur = AktarimHedefi::Fatura;
    QString baslikTablosu;
    int seriBelge = stock::seri_fis::Fatura;
    int aciklamaUzunlugu = 50;       // the line's ACIKLAMA
    int notUzunlugu = 0;             // the header's ACIKLAMA the order numbers join; 0: none
    bool onayYazilir = false;        // ONAY of the order line kept on the line (F7 of a sale)
    bool aciklamaYazilir = true;     // the order line's note carried
    bool cikis = false;              // the lines give goods out
};

Hedef hedefOf(AktarimHedefi tur, int tip, bool iade)
{
    Hedef h;
    h.tur = tur;
    switch (tur) {
    case AktarimHedefi::Fatura:
        h.baslikTablosu = QStringLiteral("FATURA");
        h.seriBelge = stock::seri_fis::Fatura;
        h.notUzunlugu = 250;
        break;
    case AktarimHedefi::Irsaliye:
        h.baslikTablosu = QStringLiteral("IRSALIYE");
        h.seriBelge = stock::seri_fis::Irsaliye;
        h.aciklamaUzunlugu = 30;
        h.notUzunlugu = 40;
        break;
    case AktarimHedefi::StokFisi:
        h.baslikTablosu = QStringLiteral("STOK_FIS");
        h.seriBelge = stock::seri_fis::StokFisi;
        break;
    }
    // A sale, an outgoing note and an exit slip give goods out; a return
    // turns that round.
    h.cikis = (tip == 2) != iade;
    return h;
}

// One order line as the transfer writes it.
struct Satir {
    qint64 anahtar = 0;
    qint64 siparis = 0;
    QString stokKodu;
    QString aciklama;
    QVariant birim;
    QVariant fiyat;
    Decimal kalan;   // MIKTAR − ONAY
    QVariant onay;
    QVariant depo;
    QVariant isk1, isk2;
    QVariant paraBirimi, paraKur;
    // Asked before the transaction: the lot of a lot-tracked stock, the
    // serial numbers of a serial-tracked one.
    QString parti;
    std::optional<stock::SeriSecimi> seri;
};

const QString kSatirOku = QStringLiteral(
    "SELECT LINEINDEX, STOKKODU, ACIKLAMA, BIRIM, FIYAT, MIKTAR, ONAY, DEPONO, ISK1, ISK2, PARABIRIMI, PARAKUR "
    "FROM SIPARIS_FIS_HAREKET WHERE INDEXNO = ?");

std::optional<Satir> satirOf(const QSqlQuery& q, qint64 anahtar)
{
    Satir s;
    s.anahtar = anahtar;
    s.siparis = q.value(0).toLongLong();
    s.stokKodu = q.value(1).toString();
    s.aciklama = q.value(2).toString();
    s.birim = q.value(3);
    s.fiyat = q.value(4);
    s.onay = q.value(6);
    s.kalan = Decimal::fromVariant(q.value(5)) - Decimal::fromVariant(q.value(6));
    s.depo = q.value(7);
    s.isk1 = q.value(8);
    s.isk2 = q.value(9);
    s.paraBirimi = q.value(10);
    s.paraKur = q.value(11);
    if (s.kalan <= Decimal(0))
        return std::nullopt;
    return s;
}

// The open lines among `anahtarlar` as they stand now, unlocked: what the
// lot and serial questions are asked for before the transaction.
std::vector<Satir> acikSatirlar(const QSqlDatabase& db, const QList<qint64>& anahtarlar)
{
    std::vector<Satir> satirlar;
    for (qint64 k : anahtarlar) {
        QSqlQuery q = runQuery(db, kSatirOku, {k});
        if (q.next())
            if (auto s = satirOf(q, k))
                satirlar.push_back(*s);
    }
    return satirlar;
}

// The lines of order `siparis`, in their order.
QList<qint64> siparisSatirlari(const QSqlDatabase& db, qint64 siparis)
{
    QList<qint64> anahtarlar;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ? "
                                              "ORDER BY INDEXNO"),
                           {siparis});
    while (q.next())
        anahtarlar << q.value(0).toLongLong();
    return anahtarlar;
}

// The lot and serial questions of the lines, before anything is written,
// as the document's own line save asks them. False when one was left
// unanswered (told).
bool takipleriSor(const QSqlDatabase& db, std::vector<Satir>& satirlar, const Hedef& h, UserPort& port)
{
    for (Satir& s : satirlar) {
        const stock::StokTakibi takip = stock::stokTakibi(db, s.stokKodu);
        if (takip.parti) {
            s.parti = stock::stokPartiLotSecim(s.stokKodu, h.cikis ? 2 : 1);
            if (s.parti.isEmpty()) {
                port.warn(kUyari, stock::StokFisSatirlari::partiEksikMesaji());
                return false;
            }
        }
        if (!takip.seri)
            continue;
        const stock::SeriSatir seri{s.stokKodu, h.cikis ? stock::SeriIslem::Cikis : stock::SeriIslem::Giris,
                                    h.seriBelge, std::nullopt, s.kalan};
        try {
            s.seri = stock::seriNolariSor(db, seri, true);
        } catch (const stock::SeriNoHatasi& e) {
            port.warn(kUyari, e.mesaj());
            return false;
        }
        if (!s.seri) {
            port.warn(kUyari, stock::seriNoEksikMesaji());
            return false;
        }
    }
    return true;
}

// How a transfer ended, told after its transaction, and how many lines it
// wrote.
struct Sonuc : invoices::TasimaSonucu {
    int adet = 0;
};

// The refusal of a write that took a stock below what it may go.
QStringList eksiMesajlari()
{
    return {stock::StokFisSatirlari::yetersizMesaji(), stock::StokFisSatirlari::eksiyeDusmezMesaji()};
}

// The stock quantities of `kodlar` now.
std::map<QString, Decimal> stokMiktarlari(const QSqlDatabase& db, const std::vector<Satir>& satirlar)
{
    std::map<QString, Decimal> miktarlar;
    for (const Satir& s : satirlar) {
        if (miktarlar.count(s.stokKodu))
            continue;
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT MIKTAR FROM STOK WHERE STOKKODU = ?"), {s.stokKodu});
        miktarlar[s.stokKodu] = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal(0);
    }
    return miktarlar;
}

// A stock that may not go below zero and went there by this write.
bool eksiyeDustu(const QSqlDatabase& db, const std::map<QString, Decimal>& onceki)
{
    for (const auto& [kod, once] : onceki) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT MIKTAR, COALESCE(EKSIYE_DUSMESIN, 0) FROM STOK "
                                                  "WHERE STOKKODU = ?"),
                               {kod});
        if (!q.next())
            continue;
        const Decimal simdi = Decimal::fromVariant(q.value(0));
        if (simdi < Decimal(0) && simdi < once && q.value(1).toInt() == 1)
            return true;
    }
    return false;
}

// An empty value of the order line as the receiving line's 0.
QVariant sifirsa(const QVariant& v)
{
    return v.isNull() ? QVariant(0) : v;
}

// Adds a line with the columns `alanlar` to document `belge` and gives its
// key: each kind's line through its owner's rules.
qint64 satirEkle(const QSqlDatabase& db, const Hedef& h, qint64 belge, const stock::SatirAlanlari& alanlar)
{
    switch (h.tur) {
    case AktarimHedefi::Fatura:
        return invoices::faturaSatiriEkle(db, belge, alanlar);
    case AktarimHedefi::StokFisi:
        return stock::fisSatiriEkle(db, belge, alanlar);
    case AktarimHedefi::Irsaliye:
        break;
    }
    return stock::satirEkle(db, QStringLiteral("INSERT INTO IRSALIYE_HAREKET"), belge, alanlar);
}

// The order's number `no` joins document `belge`'s description after a
// space, cut to the column's width.
void notaEkle(const QSqlDatabase& db, const Hedef& h, qint64 belge, const QString& no)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT ACIKLAMA FROM %1 WHERE INDEXNO = ?").arg(h.baslikTablosu), {belge});
    const QString eski = q.next() ? q.value(0).toString() : QString();
    // Blanks alone are no description, as the database compares them.
    const QString yeni =
        (QString(eski).remove(QLatin1Char(' ')).isEmpty() ? no : eski + QLatin1Char(' ') + no).left(h.notUzunlugu);
    // Only invoices and notes collect the order numbers (notUzunlugu).
    if (h.tur == AktarimHedefi::Fatura)
        invoices::faturaBasliginiYaz(db, belge, {{QStringLiteral("ACIKLAMA"), yeni}});
    else
        runQuery(db, QStringLiteral("UPDATE IRSALIYE SET ACIKLAMA = ? WHERE INDEXNO = ?"), {yeni, belge});
}

// Writes the lines into document `belge` inside the caller's transaction,
// each order line read again with its row locked; `sonuc` says how it
// ended (false: the caller rolls back).
bool satirlariYaz(const QSqlDatabase& db, const Hedef& h, qint64 belge, const QString& cari,
                  const std::vector<Satir>& sorulanlar, Sonuc& sonuc)
{
    sonuc = Sonuc{};
    // A note's totals follow the carried lines once (an invoice's are in
    // the batch the new invoice's carry opened).
    if (h.tur == AktarimHedefi::Irsaliye)
        beginLineBatch(db, BatchHeader::DispatchNote, belge);
    const invoices::KrediSiniri kredi(db, cari);
    const std::map<QString, Decimal> oncekiStok = stokMiktarlari(db, sorulanlar);
    QString oncekiNo;
    for (const Satir& soru : sorulanlar) {
        // The row locked first: another workstation delivering it now
        // makes this one wait, then read what it left open.
        QSqlQuery q = runQuery(db, kSatirOku + QStringLiteral(" WITH LOCK"), {soru.anahtar});
        if (!q.next())
            continue;
        const std::optional<Satir> s = satirOf(q, soru.anahtar);
        if (!s)
            continue;
        stock::SatirAlanlari alanlar{
            {QStringLiteral("STOKKODU"), s->stokKodu},
            {QStringLiteral("ACIKLAMA"), h.aciklamaYazilir && !s->aciklama.isEmpty()
                                             ? QVariant(s->aciklama.left(h.aciklamaUzunlugu))
                                             : QVariant()},
            {QStringLiteral("BIRIM"), s->birim},
            {QStringLiteral("FIYAT"), s->fiyat},
            {QStringLiteral("MIKTAR"), QVariant::fromValue(s->kalan)},
            {QStringLiteral("DEPONO"), s->depo},
            {QStringLiteral("SIP_NO"), s->anahtar},
            {QStringLiteral("ISK1"), sifirsa(s->isk1)},
            {QStringLiteral("ISK2"), sifirsa(s->isk2)},
            {QStringLiteral("PARABIRIMI"), sifirsa(s->paraBirimi)},
            {QStringLiteral("PARAKUR"), s->paraKur},
            {QStringLiteral("PARTINO"), soru.parti.isEmpty() ? QVariant() : QVariant(soru.parti)}};
        if (h.onayYazilir)
            alanlar.append({QStringLiteral("ONAY"), s->onay});
        const qint64 satir = satirEkle(db, h, belge, alanlar);
        if (soru.seri) {
            const stock::SeriSatir seri{s->stokKodu, h.cikis ? stock::SeriIslem::Cikis : stock::SeriIslem::Giris,
                                        h.seriBelge, satir, s->kalan};
            try {
                stock::yaz(db, seri, satir, *soru.seri);
            } catch (const stock::SeriNoHatasi& e) {
                sonuc.reddet({e.mesaj()});
                return false;
            }
        }
        ++sonuc.adet;
        // The order's number joins the document's note once per run of
        // lines of one order.
        if (h.notUzunlugu > 0) {
            QSqlQuery n = runQuery(db, QStringLiteral("SELECT SIPARISNO FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                                   {s->siparis});
            const QString no = n.next() ? notIcinSiparisNo(n.value(0).toString()) : QString();
            if (!no.isEmpty() && no != oncekiNo)
                notaEkle(db, h, belge, no);
            oncekiNo = no;
        }
    }
    if (sonuc.adet == 0) {
        sonuc.reddet({aktarilmisMesaji()});
        return false;
    }
    if (eksiyeDustu(db, oncekiStok)) {
        sonuc.reddet(eksiMesajlari());
        return false;
    }
    // Goods going to the account raise its debt: its credit limit.
    if (h.cikis && !kredi.denetle(sonuc))
        return false;
    if (h.tur == AktarimHedefi::Fatura) {
        invoices::faturaYazisiniYenile(db, belge);
    } else if (h.tur == AktarimHedefi::Irsaliye) {
        endLineBatch(db, BatchHeader::DispatchNote);
        if (const auto yazi = invoices::belgeYazisi(db, QStringLiteral("IRSALIYE"), belge))
            runQuery(db, QStringLiteral("UPDATE IRSALIYE SET YAZIILE = ? WHERE INDEXNO = ? AND YAZIILE IS DISTINCT FROM ?"),
                     {*yazi, belge, *yazi});
    }
    return true;
}

// A warehouse the database finds short (its DEPO_YETERSIZ) is a refusal
// like the others: true when `e` is one, kept in `sonuc`.
bool depoYetersiz(const DatabaseError& e, Sonuc& sonuc)
{
    if (!e.message().contains(QLatin1String("DEPO_YETERSIZ")))
        return false;
    sonuc.reddet(eksiMesajlari());
    return true;
}

// Runs the write in one transaction, tried again whole when another
// workstation's write is in the way.
void yazIslemi(const QSqlDatabase& db, Sonuc& sonuc, const std::function<bool()>& is)
{
    try {
        runInTransaction(db, is);
    } catch (const DatabaseError& e) {
        if (!depoYetersiz(e, sonuc))
            throw;
    }
}

} // namespace siparis_aktarimi

std::optional<qint64> siparisiFaturalastir(const QSqlDatabase& db, qint64 siparis, UserPort& port)
{
    using namespace siparis_aktarimi;
    QSqlQuery o = runQuery(db,
                           QStringLiteral("SELECT H.TIP, H.CARIKOD, C.ADISOYADI, COALESCE(H.KABUL, 0), "
                                          "COALESCE(H.DURUM, 0), H.SIPARISNO, H.S_MERKEZI, H.ODEMETARIHI "
                                          "FROM SIPARIS_FIS H LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
                                          "WHERE H.INDEXNO = ?"),
                           {siparis});
    if (!o.next())
        return std::nullopt;
    const int tip = o.value(0).toInt() == 1 ? 1 : 2;
    const QString cari = o.value(1).toString().trimmed();
    if (tip == 2 && o.value(3).toInt() != 1) {
        port.warn(kUyari, onaylanmamisMesaji());
        return std::nullopt;
    }
    std::vector<Satir> satirlar = acikSatirlar(db, siparisSatirlari(db, siparis));
    if ((tip == 2 && o.value(4).toInt() == 2) || satirlar.empty()) {
        port.warn(kUyari, aktarilmisMesaji());
        return std::nullopt;
    }
    if (!invoices::faturaEklenebilir(tip, port))
        return std::nullopt;

    // A sale is proposed in the user's series with its next number and the
    // order's number as its note; a purchase carries the supplier's number.
    invoices::FaturaOnayi oneri;
    oneri.cariKod = cari;
    oneri.cariAd = o.value(2).toString();
    oneri.tarih = QDateTime::currentDateTime();
    oneri.odemeTarihi = o.isNull(7) ? QDate::currentDate() : o.value(7).toDate();
    if (tip == 2) {
        oneri.seri = invoices::kullaniciFaturaSerisi(db);
        oneri.numara = QString::number(invoices::sonrakiFaturaNo(db, tip, oneri.seri, cari));
        oneri.aciklama = siparisNotu(o.value(5).toString());
    }
    const std::optional<invoices::FaturaOnayi> onay = Pickers::pick<invoices::InvoiceConfirmation>(oneri);
    if (!onay || invoices::onayDenetimi(*onay))
        return std::nullopt;
    if (!invoices::faturaTarihiAcik(db, tip, onay->tarih.date(), port))
        return std::nullopt;
    Hedef h = hedefOf(AktarimHedefi::Fatura, tip, false);
    h.onayYazilir = tip == 2;
    h.aciklamaYazilir = tip == 2;
    h.notUzunlugu = 0; // the note is the confirmed one
    if (!takipleriSor(db, satirlar, h, port))
        return std::nullopt;

    const invoices::YeniFatura yeni{tip, cari, *onay, onay->tarih.time(),
                                    {{QStringLiteral("S_MERKEZI"), o.value(6)},
                                     {QStringLiteral("PARABIRIMI"), 0},
                                     {QStringLiteral("PARAKUR"), 1}}};
    std::optional<qint64> fatura;
    try {
        fatura = invoices::yeniFaturayaTasi(
            db, yeni,
            [&](qint64 anahtar, invoices::TasimaSonucu& sonuc) {
                Sonuc s;
                const bool yazildi = satirlariYaz(db, h, anahtar, cari, satirlar, s);
                sonuc = s;
                return yazildi;
            },
            port);
    } catch (const DatabaseError& e) {
        Sonuc s;
        if (!depoYetersiz(e, s))
            throw;
        s.soyle(port);
        return std::nullopt;
    }
    if (fatura && tip == 2)
        port.warn(kUyari, tamamlandiMesaji());
    return fatura;
}

int siparisSatirlariniAktar(const QSqlDatabase& db, AktarimHedefi hedef, qint64 belge, const QList<qint64>& anahtarlar,
                            UserPort& port)
{
    using namespace siparis_aktarimi;
    if (anahtarlar.isEmpty())
        return 0;
    const Hedef bos = hedefOf(hedef, 2, false);
    const bool faturalanabilir = hedef != AktarimHedefi::Fatura;
    QSqlQuery b = runQuery(db,
                           QStringLiteral("SELECT CARIKOD, TIP, COALESCE(IADE, 0)%1 FROM %2 WHERE INDEXNO = ?")
                               .arg(faturalanabilir ? QStringLiteral(", IIF(FATURALASTIMI = 1 OR FATURANO IS NOT NULL, 1, 0)")
                                                    : QString(),
                                    bos.baslikTablosu),
                           {belge});
    if (!b.next())
        return 0;
    const QString cari = b.value(0).toString().trimmed();
    const int tip = b.value(1).toInt();
    if (tip != 1 && tip != 2)
        return 0;
    const Hedef h = hedefOf(hedef, tip, b.value(2).toInt() == 1);

    // The lines join the document: a change of it, refused on one that was
    // invoiced.
    DocumentSpec spec;
    switch (hedef) {
    case AktarimHedefi::Fatura:
        spec = tip == 1 ? invoices::alisFaturasiTanimi() : invoices::satisFaturasiTanimi();
        break;
    case AktarimHedefi::Irsaliye:
        spec = irsaliyeTanimi(tip == 1 ? Tip::Alis : Tip::Satis);
        break;
    case AktarimHedefi::StokFisi:
        spec = stokFisiTanimi(tip == 1 ? StokFisTuru::Giris : StokFisTuru::Cikis);
        break;
    }
    if (!port.allowed(spec.rightsCode, hak::Degistir))
        return 0;
    if (!port.ask(hedef == AktarimHedefi::StokFisi ? stokFisiSorusu() : aktarimSorusu()))
        return 0;
    if (faturalanabilir && b.value(3).toInt() == 1) {
        port.warn(kUyari, spec.lockedChangeText);
        return 0;
    }

    // Only lines of orders of the document's account and direction.
    QList<qint64> uygun;
    for (qint64 k : anahtarlar) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT H.CARIKOD, H.TIP FROM SIPARIS_FIS_HAREKET L "
                                                  "JOIN SIPARIS_FIS H ON H.INDEXNO = L.LINEINDEX WHERE L.INDEXNO = ?"),
                               {k});
        if (q.next() && q.value(0).toString().trimmed() == cari && q.value(1).toInt() == tip)
            uygun << k;
    }
    std::vector<Satir> satirlar = acikSatirlar(db, uygun);
    if (satirlar.empty()) {
        port.warn(kUyari, aktarilmisMesaji());
        return 0;
    }
    if (!takipleriSor(db, satirlar, h, port))
        return 0;
    Sonuc sonuc;
    yazIslemi(db, sonuc, [&] { return satirlariYaz(db, h, belge, cari, satirlar, sonuc); });
    return sonuc.soyle(port) ? sonuc.adet : 0;
}

} // namespace darvo::dispatch
