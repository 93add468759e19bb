/*
 * Looks up stocks, accounts, prices and discounts in the database and hands them to a document
 * line. The lookups by column turn an enumerator into a fixed column name and width, drop a text
 * that cannot match, and accept a value only when exactly one row holds it. Stock rows are read
 * through one routine, shared by the exact lookup and the equivalents chooser, so both fill a
 * SecilenStok alike. The functions that alter the caller's SecilenStok do so after their queries
 * have succeeded. The choosers and the production slip are reached through registered pickers and
 * hooks, and a small helper appends and posts a line.
 */
#include "stock/StokYardimcilari.h"
#include "core/Hooks.h"

#include "shell/Kullanicilar.h"

#include "core/Session.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "stock/StockPicks.h"

#include <QSet>
#include <QSqlQuery>

namespace darvo::stock {

namespace {

// The scale of the card's unit prices (STOK.SATISFIYATI1 and friends).
constexpr int FiyatOlcegi = 6;

// A quantity as the whole number a line takes (the fraction cut).
int tam(const QVariant& v)
{
    // Truncation works toward zero, so 2.9 gives 2 and -2.9 gives -2. NULL gives 0, and so does a
    // number too large for an int, because toInt answers 0 when it cannot convert.
    return v.isNull() ? 0 : Decimal::fromVariant(v).round(0, Rounding::Truncate).toString().toInt();
}

// A column of the fixed lists with its width: a value longer than the
// column cannot be in it, and is not sent to the engine to be cut.
struct Kolon {
    // Goes into the SQL text itself, since a column name cannot be bound; it must stay one of the
    // literals in kolonu.
    const char* ad;
    // Compared with QString::size, so it counts UTF-16 units, not bytes.
    int uzunluk;
};

Kolon kolonu(CariKolon k)
{
    switch (k) {
    case CariKolon::Kod: return {"CARIKOD", 17};
    case CariKolon::Barkod: return {"BARKODU", 20};
    case CariKolon::VergiNo: return {"VERGINUMARASI", 15};
    case CariKolon::Unvan: return {"FIRMAUNVANI1", 100};
    case CariKolon::AdiSoyadi: return {"ADISOYADI", 250};
    }
    // The switch has no default, which lets the compiler point out an enumerator added without its
    // column. This return serves only a value outside the enumeration.
    return {"CARIKOD", 17};
}

Kolon kolonu(StokKolon k)
{
    switch (k) {
    case StokKolon::Kod: return {"STOKKODU", 30};
    case StokKolon::Barkod: return {"BARKODNO", 15};
    case StokKolon::UreticiKodu: return {"URETISISTOKKODU", 30};
    case StokKolon::Ad: return {"STOKAD", 50};
    }
    return {"STOKKODU", 30};
}

// An empty value would find the rows that leave the column empty.
bool aranabilir(const QString& deger, const Kolon& k)
{
    // Trimming serves the emptiness test alone: the value is measured and searched with its
    // spaces, so a caller that wants them gone must trim first, as hizliStokBul does.
    return !deger.trimmed().isEmpty() && deger.size() <= k.uzunluk;
}

// The stocks whose column holds `deger`, at most two (enough to see that
// the value is not unique), read as a line takes them. The warehouse is
// `depo`, or the card's default warehouse without one.
std::vector<SecilenStok> stokOku(const QSqlDatabase& db, const Kolon& kolon, const QString& deger,
                                 std::optional<int> depo)
{
    // The left joins keep a stock that lacks a VAT type, unit, currency or warehouse total. A
    // joined table must give at most one row per stock: a second one would make a unique stock
    // look ambiguous to the callers, which want exactly one row. %1 stands in both the column list
    // and the warehouse join; the cast gives the parameter a type where it stands alone as a
    // column.
    const QString sql =
        QStringLiteral("SELECT FIRST 2 S.STOKKODU, S.STOKAD, S.SATISFIYATI1, S.ZORUNLUMIKTAR, S.BIRIM, K.KDVORAN, "
                       "S.KDVDAHIL, %1, S.PARABIRIMI, S.SATISISKONTOSU, S.ALISISKONTOSU, S.ALISFIYATI, "
                       "S.EKSIYE_DUSMESIN, B.BIRIMADI, KB.KURADI, DT.MIKTAR, S.PARTINO_TAKIP, S.SERINO_TAKIP "
                       "FROM STOK S "
                       "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                       "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                       "LEFT JOIN KUR_BASLIK KB ON KB.KURNO = S.PARABIRIMI "
                       "LEFT JOIN STOK_DEPO_TOPLAM DT ON DT.STOKKODU = S.STOKKODU AND DT.DEPONO = %1 "
                       "WHERE S.%2 = ?")
            .arg(depo ? QStringLiteral("CAST(? AS SMALLINT)") : QStringLiteral("S.DEPO"), QLatin1String(kolon.ad));
    // The placeholders are filled in text order: the warehouse for the column list, again for the
    // join, then the searched value. Without a warehouse only the last one exists.
    QSqlQuery q = runQuery(db, sql, depo ? QVariantList{*depo, *depo, deger} : QVariantList{deger});
    std::vector<SecilenStok> out;
    while (q.next()) {
        SecilenStok s;
        s.STOKKODU = q.value(0).toString();
        s.STOKAD = q.value(1).toString();
        s.SATISFIYATI = Decimal::fromVariant(q.value(2));
        s.ZORUNLUMIKTAR = tam(q.value(3));
        s.BIRIM = q.value(4).toInt();
        s.KDVORAN = tam(q.value(5));
        s.KDVDAHIL = q.value(6).toInt();
        // A card without a default warehouse leaves DEPONO as SecilenStok initialises it, rather
        // than turning NULL into warehouse 0.
        if (!q.isNull(7))
            s.DEPONO = q.value(7).toInt();
        s.PARABIRIMI = q.value(8).toInt();
        s.SATISISKONTOSU = Decimal::fromVariant(q.value(9));
        s.ALISISKONTOSU = Decimal::fromVariant(q.value(10));
        s.ALISFIYATI = Decimal::fromVariant(q.value(11));
        s.EKSIYE_DUSMESIN = q.value(12).toInt();
        s.birimAdi = q.value(13).toString();
        s.paraBirimiAdi = q.value(14).toString();
        // No totals row for the warehouse gives NULL here, which becomes a quantity of 0.
        s.MIKTAR = tam(q.value(15));
        s.takip = StokTakibi{q.value(16).toInt() == 1, q.value(17).toInt() == 1};
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

std::optional<Decimal> cariOzelFiyat(const QSqlDatabase& db, const QString& cariKod, const QString& stokKodu,
                                     SecilenStok& secilen)
{
    QSqlQuery ozel = runQuery(db, QStringLiteral("SELECT FIYAT, ORAN FROM CARI_FIYAT WHERE CARIKOD = ? AND STOKKOD = ?"),
                              {cariKod, stokKodu});
    // A special price ends the search, so the price group is consulted only when this query finds
    // no row.
    if (ozel.next()) {
        const Decimal fiyat = Decimal::fromVariant(ozel.value(0));
        const Decimal oran = Decimal::fromVariant(ozel.value(1)); // empty: no rate
        // FIYAT / ((ORAN + 100) / 100) as FIYAT * 100 / (ORAN + 100): one
        // rounding, at the end. The table keeps ORAN above -100.
        const Decimal net = (fiyat * Decimal(100)).divide(oran + Decimal(100), FiyatOlcegi);
        // Cleared only after the division has succeeded, so an error there leaves the caller's
        // discounts untouched.
        secilen.SATISISKONTOSU = Decimal();
        secilen.ALISISKONTOSU = Decimal();
        return net;
    }

    // The two tables need no join condition, as each is narrowed by its own code; if either the
    // account or the stock is missing, no row comes back.
    QSqlQuery grup = runQuery(db,
                              QStringLiteral("SELECT C.FIYATGRUBU, S.SATISFIYATI1, S.SATISFIYATI2, S.SATISFIYATI3 "
                                             "FROM CARI_BASLIK C, STOK S WHERE C.CARIKOD = ? AND S.STOKKODU = ?"),
                              {cariKod, stokKodu});
    if (!grup.next() || grup.isNull(0))
        return std::nullopt;
    const int g = grup.value(0).toInt();
    if (g < 1 || g > 3)
        return std::nullopt;
    // The group number doubles as the column index: column 0 is the group and columns 1 to 3 are
    // the prices, so group 2 reads SATISFIYATI2. The order of the select list must not change.
    return Decimal::fromVariant(grup.value(g));
}

std::optional<GrupIskontosu> cariStokGroupOran(const QSqlDatabase& db, const QString& cariKod,
                                               const QString& stokKodu)
{
    // A stock with a NULL group matches nothing, since NULL equals no value. The stock code is
    // bound first, the reverse of the parameter order.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT G.ALIS_ORAN, G.SATIS_ORAN FROM STOK S "
                                          "JOIN CARI_STOK_GROUP_INDIRIM G ON G.STOKGRUBU = S.STOKGURUBU "
                                          "WHERE S.STOKKODU = ? AND G.CARIKOD = ?"),
                           {stokKodu, cariKod});
    if (!q.next())
        return std::nullopt;
    return GrupIskontosu{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1))};
}

std::optional<SonFiyat> cariStokSonFiyat(const QSqlDatabase& db, const QString& cariKod, const QString& stokKodu,
                                         SonFiyatKaynagi kaynak, BelgeTipi tip)
{
    // An inner join: a newer document without the stock has nothing to say
    // about its price.
    static const QString fatura =
        QStringLiteral("SELECT FIRST 1 H.FIYAT, H.ISK1, H.ISK2 FROM FATURA F "
                       "JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                       "WHERE F.CARIKOD = ? AND F.TIP = ? AND H.STOKKODU = ? "
                       "ORDER BY F.TARIH DESC, H.INDEXNO DESC");
    // Selects the same columns in the same order as the invoice query, and takes the same three
    // bindings, so one piece of code below serves both.
    static const QString stokFisi =
        QStringLiteral("SELECT FIRST 1 H.FIYAT, H.ISK1, H.ISK2 FROM STOK_FIS F "
                       "JOIN STOK_FIS_HAREKET H ON H.LINEINDEX = F.INDEXNO "
                       "WHERE F.CARIKOD = ? AND F.TIP = ? AND H.STOKKODU = ? "
                       "ORDER BY F.TARIH DESC, H.INDEXNO DESC");
    // The enumerator's number is what TIP is compared with, so the values 1 and 2 of BelgeTipi are
    // stored data and cannot be renumbered.
    QSqlQuery q = runQuery(db, kaynak == SonFiyatKaynagi::Fatura ? fatura : stokFisi,
                           {cariKod, static_cast<int>(tip), stokKodu});
    if (!q.next())
        return std::nullopt;
    return SonFiyat{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)),
                    Decimal::fromVariant(q.value(2))};
}

std::optional<QString> cariBul(const QSqlDatabase& db, CariKolon kolon, const QString& deger)
{
    const Kolon k = kolonu(kolon);
    if (!aranabilir(deger, k))
        return std::nullopt;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 2 CARIKOD FROM CARI_BASLIK WHERE %1 = ?").arg(QLatin1String(k.ad)),
                           {deger});
    if (!q.next())
        return std::nullopt;
    // Copied out before the next call, which moves the query off this row.
    const QString kod = q.value(0).toString();
    if (q.next())
        return std::nullopt; // the value does not name one account
    return kod;
}

std::optional<SecilenStok> stokBul(const QSqlDatabase& db, StokKolon kolon, const QString& deger)
{
    const Kolon k = kolonu(kolon);
    if (!aranabilir(deger, k))
        return std::nullopt;
    std::vector<SecilenStok> bulunan = stokOku(db, k, deger, std::nullopt);
    // Two rows mean the value is ambiguous, and that is answered like no match instead of picking
    // one.
    if (bulunan.size() != 1)
        return std::nullopt;
    return std::move(bulunan.front());
}

StokTakibi stokTakibi(const QSqlDatabase& db, const QString& stokKodu)
{
    if (stokKodu.isEmpty())
        return {};
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT PARTINO_TAKIP, SERINO_TAKIP FROM STOK WHERE STOKKODU = ?"), {stokKodu});
    if (!q.next())
        return {};
    return {q.value(0).toInt() == 1, q.value(1).toInt() == 1};
}

std::optional<SecilenStok> stokBulYoksaUyar(const QSqlDatabase& db, StokKolon kolon, const QString& deger,
                                            UserPort& port)
{
    // The warning therefore also covers an ambiguous value and one too long for its column.
    std::optional<SecilenStok> st = stokBul(db, kolon, deger);
    if (!st)
        port.warn(QStringLiteral("Uyarı"), QStringLiteral("Kayıt Bulunamadı"));
    return st;
}

std::optional<SecilenStok> hizliStokBul(const QSqlDatabase& db, HizliArama arama, const QString& metin,
                                        UserPort& port, bool sessiz)
{
    const QString kod = metin.trimmed();
    if (kod.isEmpty())
        return std::nullopt;
    const auto sonArama = [&](StokKolon kolon) {
        return sessiz ? stokBul(db, kolon, kod) : stokBulYoksaUyar(db, kolon, kod, port);
    };
    if (arama == HizliArama::Kod)
        return sonArama(StokKolon::Kod);
    if (arama == HizliArama::Barkod)
        return sonArama(StokKolon::Barkod);
    // The barcode try is silent, because a miss is not final yet; only the stock code search after
    // it may warn. A text of 16 characters or more skips the barcode query, that column holding
    // 15, and a barcode shared by two cards also falls through to the code.
    if (std::optional<SecilenStok> st = stokBul(db, StokKolon::Barkod, kod))
        return st;
    return sonArama(StokKolon::Kod);
}

bool satirEkleVeKaydet(Dataset& satirlar, const std::function<void()>& doldur, bool sessizKayit)
{
    // Outside the try: if the append itself fails, the error goes straight to the caller and
    // nothing is cancelled here.
    satirlar.append();
    try {
        doldur();
        satirlar.post();
    } catch (const SilentAbort&) {
        // A row no longer being edited was saved before the refusal came. Without sessizKayit the
        // answer is still false, though there is nothing left to cancel.
        if (sessizKayit && !satirlar.isEditing())
            return true;
        if (satirlar.isEditing())
            satirlar.cancel();
        return false;
    } catch (...) {
        // Cancelled before rethrowing, so the dataset is not left editing a half-filled row.
        if (satirlar.isEditing())
            satirlar.cancel();
        throw;
    }
    return true;
}

std::optional<FiyatSecimi> stokFiyatget(const QString& stokKodu)
{
    return Pickers::pick<PricePicker>({stokKodu});
}

bool stokMuadilget(const QSqlDatabase& db, const QString& kod, const QString& ad, SecilenStok& secilen)
{
    const std::optional<MuadilSecimi> muadil = Pickers::pick<EquivalentPicker>({kod, ad});
    if (!muadil)
        return false;
    // Read for the line's warehouse instead of the new card's default, so the quantity is the one
    // that line can draw on.
    std::vector<SecilenStok> kart = stokOku(db, kolonu(StokKolon::Kod), muadil->kod, secilen.DEPONO);
    if (kart.size() != 1)
        return false; // deleted meanwhile: the line keeps its stock
    SecilenStok yeni = std::move(kart.front());
    // Must follow the read, which has filled in the card's own price. The new stock is completed
    // aside and replaces the caller's whole, discounts included.
    yeni.SATISFIYATI = muadil->fiyat;
    secilen = std::move(yeni);
    return true;
}

QString stokPartiLotSecim(const QString& stokKodu, int tipi)
{
    return Pickers::pick<LotPicker>({stokKodu, tipi}).value_or(QString());
}

bool stokUretimiVarmi(const QSqlDatabase& db, const QString& stokKodu)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 1 FROM STOK_URETIM_RECETESI_URUN WHERE STOKKODU = ?"),
                           {stokKodu});
    return q.next();
}

bool stokUretimiYap()
{
    const auto acici = Hooks::get<UretimFisiAcici>(); // a copy: opening may provide another
    return acici ? acici() : false;
}

QString kullaniciStokFisSerisi(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKFISSERINO FROM USERS WHERE USERNAME = ?"),
                           {aktifKullaniciAdi()});
    // A missing user and a NULL series both end as an empty string.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace darvo::stock
