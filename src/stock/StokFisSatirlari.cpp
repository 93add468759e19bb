/*
 * Turns a stock choice into a priced and discounted document line, and saves that line in one
 * transaction with its serial numbers and checks. The constructor hooks the line dataset's events:
 * an insert opens the picker and goes on to doldur, beforePost asks for what is lacking and opens
 * the transaction, afterPost checks credit and stock and then commits or rolls back. Quick entry,
 * bulk runs and size rows fill their lines themselves and hold the picker back by a flag. m_islem,
 * m_seriNolar and m_kaydedilenStok carry one save from kayitOncesi to kayitSonrasi. The free
 * functions at the end keep the exchange rate rule and work on a plain Dataset.
 */
#include "stock/StokFisSatirlari.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/fbsql/FbDriver.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "shell/ExchangeRates.h"
#include "stock/FiyatGecmisi.h"
#include "stock/GenelStokHareket.h"
#include "stock/Muadil.h"
#include "stock/PartiNo.h"
#include "stock/SeriNo.h"
#include "stock/StockPicks.h"
#include "stock/StokAktarimSatirlari.h"
#include "stock/StokYardimcilari.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSqlQuery>

namespace darvo::stock {

namespace {

const QString kStokKodu = QStringLiteral("STOKKODU");
const QString kUyari = QStringLiteral("Uyarı");

// Cuts a negative value to 0: -5 gives 0, 5 stays 5.
Decimal sifirdanBuyukse(const Decimal& d)
{
    return d > Decimal(0) ? d : Decimal(0);
}

// The account's values a line reads: its own discount for this kind of
// slip and whether it gets the last price of the same kind.
struct CariDegerleri {
    Decimal iskonto;
    bool sonFiyat = false;
};

// The direction picks the column pair, sales or purchase. An account that is not found gives the
// defaults, no discount and no last price, so a slip without an account can still be filled.
CariDegerleri cariDegerleri(const QSqlDatabase& db, const QString& cariKod, bool cikis)
{
    QSqlQuery q = runQuery(db,
                           cikis ? QStringLiteral("SELECT SATISISKONTO, SON_SATIS_FIYATI_GOSTER FROM CARI_BASLIK "
                                                  "WHERE CARIKOD = ?")
                                 : QStringLiteral("SELECT ALISISKONTO, SON_ALIS_FIYATI_GOSTER FROM CARI_BASLIK "
                                                  "WHERE CARIKOD = ?"),
                           {cariKod});
    CariDegerleri c;
    if (q.next()) {
        c.iskonto = Decimal::fromVariant(q.value(0));
        c.sonFiyat = q.value(1).toInt() == 1;
    }
    return c;
}

// Text that is not a whole number, the empty text included, gives no value rather than 0, so
// callers can tell "no warehouse set" from warehouse 0 and go on to their next fallback.
std::optional<int> kullaniciDeposu()
{
    bool ok = false;
    const int depo = Session::instance().Ayarlar.OturumDepo.trimmed().toInt(&ok);
    return ok ? std::optional<int>(depo) : std::nullopt;
}

} // namespace

QString StokFisSatirlari::stokSecimiMesaji()
{
    return eskiFiyatEngeli(QString());
}
QString StokFisSatirlari::partiEksikMesaji()
{
    return QStringLiteral("Parti / Lot Seçilmeden Stok Satırı Kaydedilemez");
}
QString StokFisSatirlari::krediMesaji()
{
    return QStringLiteral("Carinin Borcu Kredisine Ulaştı!...");
}

namespace {

// The credit limit's verdict from the account's KREDI and BAKIYE and the
// firm's KREDI_ASIMINA_IZIN_VER, read together at `ilk` of `q`.
StokFisSatirlari::Kredi krediHukmu(const QSqlQuery& q, int ilk, const std::function<Decimal()>& oncekiBakiye)
{
    using Kredi = StokFisSatirlari::Kredi;
    const Decimal kredi = Decimal::fromVariant(q.value(ilk));
    const Decimal bakiye = Decimal::fromVariant(q.value(ilk + 1));
    // The tests run from cheap to dear: oncekiBakiye may cost a query and is called only when a
    // limit is set and reached. With a limit of 1000, a balance going from 900 to 1000 is over it,
    // since reaching it counts; one going from 1200 to 1100 passes, since the write lowered the
    // debt.
    if (kredi <= Decimal(0) || bakiye < kredi || bakiye <= oncekiBakiye())
        return Kredi::Icinde;
    // Both verdicts mean the limit is reached. With Asildi the line is kept and the user warned;
    // with Reddedildi kayitSonrasi rolls it back.
    return q.value(ilk + 2).toInt() == 1 ? Kredi::Asildi : Kredi::Reddedildi;
}

} // namespace

// The same verdict for a caller that already knows the balance before its write, so no second read
// is needed. An account that is not found has no limit to reach.
StokFisSatirlari::Kredi StokFisSatirlari::krediDurumu(const QSqlDatabase& db, const QString& cariKod,
                                                       const Decimal& oncekiBakiye)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT C.KREDI, C.BAKIYE, (SELECT FIRST 1 F.KREDI_ASIMINA_IZIN_VER "
                                          "FROM FIRMA F) FROM CARI_BASLIK C WHERE C.CARIKOD = ?"),
                           {cariKod});
    if (!q.next())
        return Kredi::Icinde;
    return krediHukmu(q, 0, [&] { return oncekiBakiye; });
}

QString StokFisSatirlari::iptalMesaji()
{
    return QStringLiteral("İşlem İptal Ediliyor!...");
}
QString StokFisSatirlari::yetersizMesaji()
{
    return QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!...");
}
QString StokFisSatirlari::eksiyeDusmezMesaji()
{
    return QStringLiteral("Bu Stok Eksiye Düşürülemez İşlem İptal Ediliyor!...");
}

namespace {

// Sets just the direction and the card-price quick entry; the other rules keep their defaults.
SatirKurallari stokFisiKurallari(StokFisTuru tur)
{
    SatirKurallari k;
    k.cikis = tur == StokFisTuru::Cikis;
    k.hizliGirisKartFiyatiyla = true;
    return k;
}

} // namespace

StokFisSatirlari::StokFisSatirlari(Document& belge, StokFisTuru tur, UserPort& port)
    : StokFisSatirlari(belge, stokFisiKurallari(tur), port)
{
}

// The user's warehouse is read once here as the default for lines filled later, while quick entry
// reads the session again at each line. baglan adds to the dataset's handler lists, so a second
// call would run each handler twice, and the handlers hold `this`.
StokFisSatirlari::StokFisSatirlari(Document& belge, SatirKurallari kurallar, UserPort& port)
    : m_belge(belge), m_kurallar(std::move(kurallar)), m_port(port), m_varsayilanDepo(kullaniciDeposu())
{
    baglan();
}

StokFisSatirlari::~StokFisSatirlari() = default;

// Tells whether the line brings stock in, which a return turns round: a plain entry and a returned
// exit are inward, a plain exit and a returned entry outward. Lot choice and serial numbers go by
// this, prices and warnings by cikis(). Without a header record the slip counts as no return.
bool StokFisSatirlari::girisYonu() const
{
    const bool iade = m_belge.header().isActive() && !m_belge.header().isEmpty() &&
                      m_belge.header().toInt(QStringLiteral("IADE")) == 1;
    return cikis() == iade;
}

QVariant StokFisSatirlari::fisTarihi() const
{
    return m_belge.header().value(QStringLiteral("TARIH"));
}

void StokFisSatirlari::baglan()
{
    Dataset& s = m_belge.lines();
    s.afterInsert += [this](Dataset&) {
        // Quick entry, size rows and bulk runs append lines of their own; without this test each
        // of those inserts would open the picker over them.
        if (m_hizliGiris || StokTopluGiris::calisiyor())
            return; // the caller fills this line
        if (!stokSec() && m_kurallar.secimsizSatirIptal)
            m_belge.lines().cancel();
    };
    // The date is fetched through the lambda at each change, so a slip date altered later is the
    // one the next rate is looked up for.
    paraBirimiKuruTazeler(s, [this] { return fisTarihi().toDate(); });
    // These two are a pair: kayitOncesi opens the transaction that kayitSonrasi commits or rolls
    // back. What kayitOncesi throws stops the save before anything is written.
    s.beforePost += [this](Dataset& d) { kayitOncesi(d); };
    s.afterPost += [this](Dataset& d) { kayitSonrasi(d); };
    s.beforeDelete += [this](Dataset& d) { silmeOncesi(d); };
    // Another workstation's write of the same account or stock: the line is
    // written again in a fresh transaction, with what the user gave it.
    s.restartTransaction = [this](Dataset& d) { islemiYenidenBaslat(d); };
    // Commits the transaction silmeOncesi opened, and does nothing where it opened none.
    s.afterDelete += [this](Dataset&) { islemiBitir(true); };
    // The engine refused the write: its transaction goes with it. A stock
    // that may not go below zero is refused by the database too, when the
    // line's warehouse runs short (another workstation may have issued the
    // last units a moment ago): the user reads why and keeps the line to
    // correct.
    s.onWriteError += [this](Dataset&, const DatabaseError& e) {
        // The rollback comes before the messages, so no row stays locked while the user reads
        // them.
        islemiBitir(false);
        if (e.message().contains(QLatin1String("DEPO_YETERSIZ"))) {
            m_port.warn(kUyari, yetersizMesaji());
            m_port.warn(kUyari, eksiyeDusmezMesaji());
            throw SilentAbort();
        }
    };
}

// False means that nothing was chosen, and the insert handler may then cancel the empty line.
// After a bulk run the answer is true, however many of its lines were kept.
bool StokFisSatirlari::stokSec()
{
    StockPickerArgs args;
    if (m_varsayilanDepo)
        args.aramaDepo = QString::number(*m_varsayilanDepo);
    const auto secim = Pickers::pick<StockPicker>(args);
    if (!secim || secim->satirlar.empty())
        return false;
    if (StokTopluGiris::topluMu(*secim)) {
        // The run calls doldur for each stock through this callback, so bulk lines get the same
        // prices, discounts and warehouse rules as a single choice.
        StokTopluGiris toplu(
            m_belge.lines(), [this](Dataset&, const SatirStogu& s) { doldur(s); },
            cikis() ? BelgeYonu::Satis : BelgeYonu::Alis);
        toplu.calistir(*secim);
        return true;
    }
    doldur(SatirStogu::of(secim->ilk()));
    return true;
}

// Works out the line's values on a copy of the choice and writes them to the fields at the end.
// The order matters: a replaced stock comes first, then group discounts, then special and last
// prices, then the bulk run's edit dialog, each able to overrule the one before.
void StokFisSatirlari::doldur(const SatirStogu& secim)
{
    Dataset& s = m_belge.lines();
    if (!s.isEditing())
        s.edit();
    const QSqlDatabase db = s.database();
    const QString cari = m_belge.header().text(QStringLiteral("CARIKOD"));
    SecilenStok st = secim.stok;
    Decimal isk2 = cikis() ? secim.satisIskontosu2 : secim.alisIskontosu2;
    // Quiet fills move no focus at the end, since the caller posts the line itself.
    const bool sessiz = m_hizliGiris || StokTopluGiris::calisiyor();
    // With this set, quick entry takes the card as it is: group discounts, account discount,
    // special price and last price are all skipped below.
    const bool kartDegerleri = m_hizliGiris && m_kurallar.hizliGiristeKartDegerleri;

    // A shortage on an exit slip offers production, then an equivalent, for
    // each stock of a bulk choice too.
    if (cikis() && !m_hizliGiris && !m_kurallar.hareketsiz && st.MIKTAR < 1) {
        // This stands before the discount and price lookups because they go by st.STOKKODU, which
        // the choice of an equivalent can change. Declining both offers, or having neither, goes
        // on with the stock as chosen.
        if (stokUretimiVarmi(db, st.STOKKODU) &&
            m_port.ask(QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!... Üretim yapmak istermisiniz?")))
            stokUretimiYap();
        if (stokMuadilVarmi(db, st.STOKKODU) &&
            m_port.ask(QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!... Muadil Seçmek istermisiniz?")))
            stokMuadilget(db, st.STOKKODU, st.STOKAD, st);
    }

    // A group rate found for the account replaces both card discounts; without one the card's
    // stay.
    if (const auto g = kartDegerleri ? std::optional<GrupIskontosu>{} : cariStokGroupOran(db, cari, st.STOKKODU)) {
        st.ALISISKONTOSU = g->alisOran;
        st.SATISISKONTOSU = g->satisOran;
    }
    CariDegerleri c = kartDegerleri ? CariDegerleri{} : cariDegerleri(db, cari, cikis());
    if (!m_kurallar.cariIskontosu)
        c.iskonto = Decimal(0);
    if (!m_kurallar.sonFiyat)
        c.sonFiyat = false;
    if (kartDegerleri) {
        isk2 = Decimal(0);
    } else if (cikis()) {
        // On an exit the later price wins: with a card price of 100, a special price of 90 and a
        // last price of 85 the line gets 85. Without a last price it gets 90. An entry has no
        // special price and goes straight to the last one.
        if (const auto ozel = cariOzelFiyat(db, cari, st.STOKKODU, st))
            st.SATISFIYATI = *ozel;
        if (c.sonFiyat)
            if (const auto son = cariStokSonFiyat(db, cari, st.STOKKODU, m_kurallar.sonFiyatKaynagi, BelgeTipi::Satis)) {
                // The last price comes with the two discounts it was given with; mixing it with
                // the card's or the group's discounts would give another net price.
                st.SATISFIYATI = son->fiyat;
                st.SATISISKONTOSU = son->isk1;
                isk2 = son->isk2;
            }
    } else if (c.sonFiyat) {
        if (const auto son = cariStokSonFiyat(db, cari, st.STOKKODU, m_kurallar.sonFiyatKaynagi, BelgeTipi::Alis)) {
            st.ALISFIYATI = son->fiyat;
            st.ALISISKONTOSU = son->isk1;
            isk2 = son->isk2;
        }
    }

    // A bulk run's edit dialog shows the price and discounts the line is
    // about to take; what the user types there is what it gets.
    Decimal miktar = secim.miktar;
    if (StokTopluGiris::calisiyor()) {
        SatirStogu duzenlenen = secim;
        duzenlenen.stok = st;
        (cikis() ? duzenlenen.satisIskontosu2 : duzenlenen.alisIskontosu2) = isk2;
        StokTopluGiris::satiriDuzenle(duzenlenen);
        st = duzenlenen.stok;
        isk2 = cikis() ? duzenlenen.satisIskontosu2 : duzenlenen.alisIskontosu2;
        miktar = duzenlenen.miktar;
    }

    s.setValue(kStokKodu, st.STOKKODU);
    const Decimal fiyat = cikis() ? st.SATISFIYATI : st.ALISFIYATI;
    // The document's price rule gets the price already chosen above, so it can convert that price
    // but does not have to repeat the lookups.
    s.setValue(QStringLiteral("FIYAT"), m_kurallar.fiyat ? m_kurallar.fiyat(st, fiyat) : fiyat);
    s.setValue(QStringLiteral("BIRIM"), st.BIRIM);
    s.setValue(QStringLiteral("MIKTAR"), miktar);
    // The warehouse is the stock's own, then the default read at construction, then 0. A quick
    // entry puts the user's current warehouse before the stock's, and one that takes card values
    // uses the user's or 0 and leaves the stock's aside.
    std::optional<int> depo = st.DEPONO;
    if (kartDegerleri)
        depo = kullaniciDeposu().value_or(0);
    else if (m_hizliGiris && kullaniciDeposu())
        depo = kullaniciDeposu(); // a typed code goes to the user's own warehouse
    if (!depo)
        depo = m_varsayilanDepo;
    s.setValue(QStringLiteral("DEPONO"), depo.value_or(0));

    // The account's own discount comes after the stock's first discount.
    const Decimal isk1 = sifirdanBuyukse(cikis() ? st.SATISISKONTOSU : st.ALISISKONTOSU);
    s.setValue(QStringLiteral("ISK1"), isk1);
    s.setValue(QStringLiteral("ISK2"), sifirdanBuyukse(isk2));
    // The account's discount takes the first free place. With a stock discount of 10 and an
    // account discount of 5 the line gets ISK1 10 and ISK2 5, the 5 replacing any second discount
    // written above. With no stock discount it gets ISK1 5 and ISK2 keeps its value.
    if (c.iskonto > Decimal(0))
        s.setValue(isk1 > Decimal(0) ? QStringLiteral("ISK2") : QStringLiteral("ISK1"), c.iskonto);

    s.setValue(QStringLiteral("PARABIRIMI"),
               !m_hizliGiris && m_kurallar.paraBirimi ? m_kurallar.paraBirimi(st.PARABIRIMI) : st.PARABIRIMI);
    // Called although the field handler has looked up a rate already: this one can also fall back
    // on the document's kurYok, and so has to come after PARABIRIMI is set.
    paraBirimiDegisti();

    if (!m_kurallar.hareketsiz) {
        // The lot of a stock chosen earlier must not stay on the line. Leaving the lot choice
        // empty is allowed here, because kayitOncesi asks again and refuses the save without one.
        s.clearValue(QStringLiteral("PARTINO"));
        if (!m_hizliGiris && stokPartiLotZorunlumu(db, st.STOKKODU)) {
            const QString parti = stokPartiLotSecim(st.STOKKODU, girisYonu() ? 1 : 2);
            if (!parti.isEmpty())
                s.setValue(QStringLiteral("PARTINO"), parti);
        }
    }
    // Runs once the fields above are set, so the document can read them or overrule them.
    if (m_kurallar.doldurulunca)
        m_kurallar.doldurulunca(s);
    if (!sessiz && satirAlaninaGit)
        satirAlaninaGit(QStringLiteral("ACIKLAMA"));
}

// Fills the line from a code the user typed into it. It needs a line already in edit, and false
// leaves that line untouched, also when no stock has the code.
bool StokFisSatirlari::koduYazildi()
{
    Dataset& s = m_belge.lines();
    if (!s.isActive() || !s.isEditing())
        return false;
    const std::optional<SecilenStok> st = stokBul(s.database(), StokKolon::Kod, s.text(kStokKodu).trimmed());
    if (!st)
        return false;
    doldur(SatirStogu::of(*st));
    return true;
}

// Puts another stock on the current line with the card's own values; unlike doldur it looks up no
// account discount, special price or last price.
bool StokFisSatirlari::stokuYenidenSec()
{
    Dataset& s = m_belge.lines();
    if (!s.isActive() || (!s.isEditing() && s.isEmpty()))
        return false;
    const auto secim = Pickers::pick<StockPicker>(StockPickerArgs{});
    if (!secim || secim->satirlar.empty())
        return false;
    const SecilenStok& st = secim->ilk();
    // Editing starts only after a choice was made, so closing the picker leaves the record as it
    // was.
    if (!s.isEditing())
        s.edit();
    s.setValue(kStokKodu, st.STOKKODU);
    s.setValue(QStringLiteral("FIYAT"), st.SATISFIYATI);
    s.setValue(QStringLiteral("BIRIM"), st.BIRIM);
    s.setValue(QStringLiteral("MIKTAR"), SatirStogu::of(st).miktar);
    s.setValue(QStringLiteral("DEPONO"), st.DEPONO.value_or(0));
    s.setValue(QStringLiteral("PARABIRIMI"), st.PARABIRIMI);
    paraBirimiDegisti();
    return true;
}

// Writes the rate that belongs to the line's currency on the slip's date, or 0 when there is none,
// so that a rate from the former currency cannot remain. A 0 on a foreign currency is caught at
// the save by satirKurunuDenetle.
void StokFisSatirlari::paraBirimiDegisti()
{
    Dataset& s = m_belge.lines();
    if (!s.isEditing())
        return;
    const int kurNo = s.toInt(QStringLiteral("PARABIRIMI"));
    const QDate gun = fisTarihi().toDate();
    // A rate of 1 for a foreign currency is none (the lira's).
    const auto yazilabilir = [kurNo](std::optional<Decimal> k) {
        return k && satirKuruYazilabilir(kurNo, *k) ? k : std::nullopt;
    };
    std::optional<Decimal> kur = yazilabilir(rateOn(s.database(), kurNo, gun));
    // The fallback passes the same test as the table's rate: a 1 offered for a foreign currency is
    // dropped and 0 is written.
    if (!kur && m_kurallar.kurYok)
        kur = yazilabilir(m_kurallar.kurYok(kurNo, gun));
    s.setValue(QStringLiteral("PARAKUR"), kur.value_or(Decimal(0)));
}

bool StokFisSatirlari::hizliGiris(const QString& stokKodu, const std::function<Decimal(const Decimal&)>& fiyatSor)
{
    const auto st = hizliStokBul(m_belge.lines().database(), HizliArama::Kod, stokKodu, m_port);
    return st && satirGir(*st, fiyatSor);
}

// Adds a line from a barcode or code. The header is saved first, so that the line has a document
// to belong to; if that fails, no stock is searched and nothing is asked.
bool StokFisSatirlari::barkodVeyaKodGiris(const QString& metin, const BarkodGirisi& giris)
{
    if (metin.trimmed().isEmpty())
        return false;
    if (giris.belgeyiKaydet) {
        if (!giris.belgeyiKaydet())
            return false;
    } else {
        Dataset& b = m_belge.header();
        if (b.isEditing())
            b.post();
        if (!b.isActive() || b.isEmpty())
            return false;
    }
    const auto st = hizliStokBul(m_belge.lines().database(), giris.arama, metin, m_port);
    if (!st)
        return false;
    if (giris.varOlanSatir) {
        // An answer of either kind ends the entry here, because the caller has dealt with the
        // stock on a line it already had. No value means there was no such line, and a new one is
        // added.
        if (const std::optional<bool> eklendi = giris.varOlanSatir(*st))
            return *eklendi;
    }
    return satirGir(*st, giris.fiyatSor);
}

bool StokFisSatirlari::satirGir(const SecilenStok& st, const std::function<Decimal(const Decimal&)>& fiyatSor)
{
    Dataset& s = m_belge.lines();
    // A line still open is dropped, not saved, before the new one is appended.
    if (s.isEditing())
        s.cancel();
    // Restored on every way out, exceptions included. If it stayed set, the next manual insert
    // would open no picker and later saves would skip their stock level warnings.
    const QScopedValueRollback<bool> bayrak(m_hizliGiris, true);
    // The save takes the tracking read with the card a moment ago.
    if (st.takip)
        m_bilinenTakip = BilinenTakip{st.STOKKODU, *st.takip};
    // If the line is refused before kayitOncesi uses the remembered tracking, it must not reach a
    // later save, when the card may have changed.
    const auto unut = qScopeGuard([this] { m_bilinenTakip.reset(); });
    return satirEkleVeKaydet(s, [&] {
        // On this path the line takes the card's price without asking, so fiyatSor is not called.
        if (m_kurallar.hizliGirisKartFiyatiyla) {
            kartFiyatiyla(st);
            return;
        }
        doldur(SatirStogu::of(st));
        // Asked after doldur, whose FIYAT would otherwise overwrite the answer. The price offered
        // is that of the card as found, since doldur works on its own copy of st.
        if (fiyatSor) {
            // The user's price stands for the card's, in or out of VAT alike.
            const Decimal fiyat = fiyatSor(cikis() ? st.SATISFIYATI : st.ALISFIYATI);
            s.setValue(QStringLiteral("FIYAT"), m_kurallar.fiyat ? m_kurallar.fiyat(st, fiyat) : fiyat);
        }
    });
}

// The short fill of a stock slip's quick entry: card price, no discounts, no account lookups. The
// lot is left empty and asked for in kayitOncesi if the stock needs one.
void StokFisSatirlari::kartFiyatiyla(const SecilenStok& st)
{
    Dataset& s = m_belge.lines();
    s.setValue(kStokKodu, st.STOKKODU);
    s.setValue(QStringLiteral("DEPONO"), kullaniciDeposu().value_or(m_varsayilanDepo.value_or(0)));
    s.setValue(QStringLiteral("BIRIM"), st.BIRIM);
    s.setValue(QStringLiteral("MIKTAR"), Decimal(st.ZORUNLUMIKTAR));
    // Only an entry of a stock with KDVDAHIL 1 goes through kdvsizFiyat; an exit keeps the card's
    // price as it stands.
    const bool kdvsiz = !cikis() && st.KDVDAHIL == 1;
    s.setValue(QStringLiteral("FIYAT"),
               kdvsiz ? StokAktarimSatirlari::kdvsizFiyat(st.SATISFIYATI, st.KDVORAN) : st.SATISFIYATI);
    s.setValue(QStringLiteral("ISK1"), Decimal(0));
    s.setValue(QStringLiteral("ISK2"), Decimal(0));
    s.setValue(QStringLiteral("PARABIRIMI"), st.PARABIRIMI);
    paraBirimiDegisti();
    if (!m_kurallar.hareketsiz)
        s.clearValue(QStringLiteral("PARTINO"));
}

bool StokFisSatirlari::stokSatirinaGit(const QString& stokKodu)
{
    Dataset& s = m_belge.lines();
    const QString kod = stokKodu.trimmed();
    // No move is made while a line is being edited, so looking up a stock cannot disturb unsaved
    // input.
    if (kod.isEmpty() || !s.isActive() || s.isEditing())
        return false;
    return s.locate(kStokKodu, kod);
}

// ------------------------------------------------------------ price tools

bool StokFisSatirlari::fiyatGecmisi()
{
    Dataset& s = m_belge.lines();
    // A new line being typed counts as a line even while the set is still empty.
    const bool satirVar = s.isActive() && (s.isEditing() || !s.isEmpty());
    const QString kod = satirVar ? s.text(kStokKodu).trimmed() : QString();
    const QSqlDatabase db = m_belge.database();
    // A code that names no stock has nothing to show either.
    const QString stokAdi = kod.isEmpty() ? QString() : stokAdlari(db).name(kod);
    if (stokAdi.isEmpty()) {
        m_port.warn(m_kurallar.stokSecimiBasligi, stokSecimiMesaji());
        return false;
    }
    const QString cari = m_belge.header().text(QStringLiteral("CARIKOD")).trimmed();
    Pickers::pick<PriceHistoryPicker>({kod, stokAdi, cari, cariAdlari(db).name(cari)});
    return true;
}

// The answer tells whether the key was used up, not whether a price was taken: false on an entry
// slip or outside editing, true otherwise, also when the user chose nothing.
bool StokFisSatirlari::fiyatSec()
{
    Dataset& s = m_belge.lines();
    if (!cikis() || !s.isActive() || !s.isEditing())
        return false;
    const QString kod = s.text(kStokKodu).trimmed();
    if (kod.isEmpty())
        return true; // no stock, no prices: the key is spent
    const std::optional<FiyatSecimi> secim = stokFiyatget(kod);
    if (!secim)
        return true; // Esc: the line keeps its price
    // Several rows become lines of their own, and the line being edited is cancelled on the way,
    // so its price is not set here.
    if (secim->cokluAktar()) {
        fiyatSatirlariEkle(kod, secim->satirlar);
        return true;
    }
    s.setValue(QStringLiteral("FIYAT"), secim->fiyat);
    s.setValue(QStringLiteral("ACIKLAMA"), secim->aciklama.left(50));
    if (m_kurallar.fiyatSecilince)
        m_kurallar.fiyatSecilince(s, *secim);
    return true;
}

// Adds a line for each size row and returns how many were saved. Each post runs the whole save
// with its own transaction, so rows already saved stay when a later one is refused.
int StokFisSatirlari::fiyatSatirlariEkle(const QString& stokKodu, const std::vector<BoyutSatiri>& satirlar)
{
    Dataset& s = m_belge.lines();
    const auto st = stokBul(s.database(), StokKolon::Kod, stokKodu);
    if (!st)
        return 0;
    if (s.isEditing())
        s.cancel();
    const Decimal varsayilanMiktar = SatirStogu::of(*st).miktar;
    // Keeps the picker closed at each append, and the stock level warnings from coming up for each
    // row.
    const QScopedValueRollback<bool> bayrak(m_hizliGiris, true);
    int eklenen = 0;
    for (const BoyutSatiri& b : satirlar) {
        // The first row without a width ends the list: of a filled, a blank and another filled
        // row, one line is added.
        if (b.en.trimmed().isEmpty())
            break;
        s.append();
        try {
            s.setValue(kStokKodu, st->STOKKODU);
            s.setValue(QStringLiteral("BIRIM"), st->BIRIM);
            s.setValue(QStringLiteral("DEPONO"), st->DEPONO.value_or(m_varsayilanDepo.value_or(0)));
            s.setValue(QStringLiteral("ACIKLAMA"), b.aciklama().left(50));
            const std::optional<Decimal> adet = Decimal::parse(b.adet.trimmed());
            // A count that does not parse takes the stock's default quantity, while a typed 0 is a
            // number and stays 0.
            s.setValue(QStringLiteral("MIKTAR"), adet ? *adet : varsayilanMiktar);
            s.setValue(QStringLiteral("FIYAT"), b.fiyat);
            s.setValue(QStringLiteral("ISK1"), Decimal(0));
            s.setValue(QStringLiteral("ISK2"), Decimal(0));
            s.setValue(QStringLiteral("PARABIRIMI"), st->PARABIRIMI);
            paraBirimiDegisti();
            if (!m_kurallar.hareketsiz)
                s.clearValue(QStringLiteral("PARTINO")); // asked at the save for a lot-tracked stock
            if (m_kurallar.boyutSatirinda)
                m_kurallar.boyutSatirinda(s, b);
            s.post();
            ++eklenen;
        } catch (const SilentAbort&) {
            // Refused and told; the next row is tried.
            if (s.isEditing())
                s.cancel();
        } catch (...) {
            // Any other failure ends the run; the half-filled line is dropped before the error
            // goes on to the caller.
            if (s.isEditing())
                s.cancel();
            throw;
        }
    }
    return eklenen;
}

// ---------------------------------------------------------------- the save

void StokFisSatirlari::islemiBaslat(const QSqlDatabase& db, std::function<void()> basi)
{
    // The opening work is kept, not just run, because islemiYenidenBaslat has to repeat it in the
    // new transaction. If it throws, transaction and work are both dropped, so no later step finds
    // a transaction half begun.
    m_islemBasi = std::move(basi);
    m_islem = std::make_unique<Transaction>(db);
    try {
        if (m_islemBasi)
            m_islemBasi();
    } catch (...) {
        m_islem.reset();
        m_islemBasi = nullptr;
        throw;
    }
}

void StokFisSatirlari::islemiYenidenBaslat(Dataset& s)
{
    if (!m_islem)
        return;
    // The old transaction has to end before the new one begins. m_seriNolar is left alone, since
    // the repeated write still needs the numbers the user gave.
    m_islem.reset(); // rolled back: what the other side waits for is free
    islemiBaslat(s.database(), std::move(m_islemBasi));
}

// The one place a save or delete ends. Without an open transaction it does nothing, so handlers
// can call it freely, also a second time.
void StokFisSatirlari::islemiBitir(bool basarili)
{
    if (!m_islem)
        return;
    // Taken out of the member before the commit: if the commit throws, m_islem is already empty
    // and the next save does not meet a finished transaction.
    std::unique_ptr<Transaction> islem = std::move(m_islem);
    m_islemBasi = nullptr;
    m_seriNolar.reset();
    if (basarili)
        islem->commit();
    // else the destructor rolls back
}

std::pair<Decimal, Decimal> StokFisSatirlari::oncekiDegerler(const QSqlDatabase& db) const
{
    // One read for both: an unknown account or stock counts as 0.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT (SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?), "
                                  "(SELECT MIKTAR FROM STOK WHERE STOKKODU = ?) FROM RDB$DATABASE")))
        throw DatabaseError(q.lastError());
    // Makes the query see the committed rows, which still hold the values from before the line's
    // open write. The credit check and the below-zero check both compare with these.
    fbsql::readCommitted(q);
    q.addBindValue(m_belge.header().text(QStringLiteral("CARIKOD")));
    q.addBindValue(m_kaydedilenStok);
    if (!q.exec())
        throw DatabaseError(q.lastError());
    const bool var = q.next();
    return {var ? Decimal::fromVariant(q.value(0)) : Decimal(0), var ? Decimal::fromVariant(q.value(1)) : Decimal(0)};
}

// The remembered tracking is good for one save: it is taken out whether it fits or not, and used
// only if its code is the one being saved. Otherwise the stock is read again.
StokTakibi StokFisSatirlari::takibi(const QSqlDatabase& db, const QString& kod)
{
    const std::optional<BilinenTakip> bilinen = std::exchange(m_bilinenTakip, std::nullopt);
    if (bilinen && bilinen->stokKodu == kod)
        return bilinen->takip;
    return stokTakibi(db, kod);
}

// Gathers and checks whatever needs the user before the transaction is opened, so no rows are
// locked while a dialog waits. A refusal is told and thrown as SilentAbort, which leaves the line
// in edit and nothing written.
void StokFisSatirlari::kayitOncesi(Dataset& s)
{
    islemiBitir(false); // nothing of an earlier write that never finished stays open
    const QSqlDatabase db = s.database();
    const QString kod = s.text(kStokKodu).trimmed();
    if (kod.isEmpty())
        return; // the document refuses it
    // Comes before the test for lines that move nothing, because those need a valid rate too.
    satirKurunuDenetle(s, fisTarihi().toDate(), m_port, satirAlaninaGit);
    if (m_kurallar.hareketsiz)
        return; // a line that moves nothing has nothing else to check

    const StokTakibi takip = takibi(db, kod);
    if (s.text(QStringLiteral("PARTINO")).trimmed().isEmpty() && takip.parti) {
        const QString parti = stokPartiLotSecim(kod, girisYonu() ? 1 : 2);
        if (parti.isEmpty()) {
            m_port.warn(kUyari, partiEksikMesaji());
            throw SilentAbort();
        }
        s.setValue(QStringLiteral("PARTINO"), parti);
    }

    // The serial numbers are gathered before anything is written.
    const bool yeni = s.state() == Dataset::State::Insert;
    // A new line has no INDEXNO to pass on yet; kayitSonrasi fills it in once the line is written.
    SeriSatir seri{kod, girisYonu() ? SeriIslem::Giris : SeriIslem::Cikis, m_kurallar.seriBelge,
                   yeni ? std::nullopt : std::optional<qint64>(s.toLongLong(QStringLiteral("INDEXNO"))),
                   s.decimal(QStringLiteral("MIKTAR"))};
    std::optional<SeriSecimi> secim;
    try {
        secim = seriNolariSor(db, seri, takip.seri);
    } catch (const SeriNoHatasi& e) {
        m_port.warn(kUyari, e.mesaj());
        throw SilentAbort();
    }
    if (!secim) {
        m_port.warn(kUyari, seriNoEksikMesaji());
        throw SilentAbort();
    }

    m_kaydedilenStok = kod;
    islemiBaslat(db, nullptr);
    // A new line without numbers leaves nothing to write. An edited line hands on even an empty
    // list, so that clearing its numbers is saved too.
    if (!yeni || !secim->seriNolar.isEmpty())
        m_seriNolar = secim->seriNolar;
}

void StokFisSatirlari::kayitSonrasi(Dataset& s)
{
    // No transaction was opened here, as for a line that moves nothing. Credit, stock and serial
    // checks do not apply, but the document still gets to do its part of the save.
    if (!m_islem) {
        if (m_kurallar.kayitIcinde)
            m_kurallar.kayitIcinde(s);
        return;
    }
    const QSqlDatabase db = s.database();
    QStringList uyarilar;
    bool red = false;
    try {
        // The numbers wait until now because they are stored under the line's INDEXNO, which a new
        // line has only after its write.
        if (m_seriNolar) {
            const SeriSatir seri{m_kaydedilenStok, girisYonu() ? SeriIslem::Giris : SeriIslem::Cikis,
                                 m_kurallar.seriBelge, s.toLongLong(QStringLiteral("INDEXNO")),
                                 s.decimal(QStringLiteral("MIKTAR"))};
            yaz(db, seri, s.toLongLong(QStringLiteral("INDEXNO")), SeriSecimi{*m_seriNolar});
        }
        // What both checks below read, in one statement: the account's
        // credit limit and balance with the firm's allowance, the stock's
        // quantity with its bounds.
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT C.KREDI, C.BAKIYE, (SELECT FIRST 1 F.KREDI_ASIMINA_IZIN_VER "
                                              "FROM FIRMA F), S.STOKKODU, S.MIKTAR, S.MINMIKTAR, S.MAXMIKTAR, "
                                              "S.EKSIYE_DUSMESIN FROM RDB$DATABASE "
                                              "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = ? "
                                              "LEFT JOIN STOK S ON S.STOKKODU = ?"),
                               {m_belge.header().text(QStringLiteral("CARIKOD")), m_kaydedilenStok});
        q.next(); // RDB$DATABASE has its one row
        // The balance and the quantity before the write, read only when a
        // check below needs them, as committed: the write holds both rows
        // until its commit, so the committed rows are what it changed.
        std::optional<std::pair<Decimal, Decimal>> once;
        auto onceki = [&]() -> const std::pair<Decimal, Decimal>& {
            // Read at the first call and kept, so a save that trips both checks costs one extra
            // query, and one that trips neither costs none.
            if (!once)
                once = oncekiDegerler(db);
            return *once;
        };
        // The credit limit holds back a line that raises the account's debt.
        if (cikis()) {
            // An unknown account reads as no limit.
            const Kredi k = krediHukmu(q, 0, [&] { return onceki().first; });
            if (k != Kredi::Icinde) {
                uyarilar << krediMesaji();
                if (k == Kredi::Reddedildi) {
                    uyarilar << iptalMesaji();
                    red = true;
                }
            }
        }
        if (!red && m_kurallar.kayitUyarilari && !m_hizliGiris)
            m_kurallar.kayitUyarilari(s, uyarilar);
        if (!red) {
            // The left join gives a null code when the stock has no card; there are then no bounds
            // to compare with.
            if (!q.isNull(3)) {
                const Decimal miktar = Decimal::fromVariant(q.value(4));
                const Decimal minMiktar = Decimal::fromVariant(q.value(5));
                const Decimal maxMiktar = Decimal::fromVariant(q.value(6));
                // The quantity is the one after the write. With a minimum of 5, a stock left at 3
                // is told as below it, at 5 as on it, and at 6 nothing is said.
                if (cikis() && !m_hizliGiris) {
                    if (miktar.isZero())
                        uyarilar << QStringLiteral("Stok Bitti !...");
                    if (miktar > Decimal(0) && miktar < minMiktar)
                        uyarilar << QStringLiteral("Stok Miktarı Minimum Değer Altında !...");
                    if (miktar == minMiktar)
                        uyarilar << QStringLiteral("Stok Miktarı Minimum Değerde !...");
                }
                // A maximum of 0 means that none is set.
                if (!cikis() && !m_hizliGiris && maxMiktar > Decimal(0)) {
                    if (miktar == maxMiktar)
                        uyarilar << QStringLiteral("Stok Maxsimum Değere Ulaştı !...");
                    else if (miktar > maxMiktar)
                        uyarilar << QStringLiteral("Stok Maxsimum Değeri Aştı !...");
                }
                // A stock that may not go below zero holds back the line
                // that takes it there, on either slip.
                if (miktar < Decimal(0) && miktar < onceki().second) {
                    // Going from 2 to -1 gets here; going from -3 to -1 does not, since that line
                    // improves the stock. The card's EKSIYE_DUSMESIN decides whether the line is
                    // refused or the user is just warned.
                    uyarilar << yetersizMesaji();
                    if (q.value(7).toInt() == 1) {
                        uyarilar << eksiyeDusmezMesaji();
                        red = true;
                    }
                }
            }
        }
        // What the document writes with the line goes into its transaction.
        if (!red && m_kurallar.kayitIcinde)
            m_kurallar.kayitIcinde(s);
    } catch (const SeriNoHatasi& e) {
        // First the rollback, then the refresh: the other way round the list would show the line
        // that is about to vanish.
        islemiBitir(false);
        s.refresh();
        m_belge.header().refreshRecord();
        m_port.warn(kUyari, e.mesaj());
        throw SilentAbort();
    } catch (const DatabaseError& e) {
        // Rolled back whole, the line included; a conflict with another
        // workstation is told as a locked record.
        islemiBitir(false);
        s.refresh();
        m_belge.header().refreshRecord();
        abortOnWriteConflict(e);
        throw;
    } catch (...) {
        islemiBitir(false);
        s.refresh();
        m_belge.header().refreshRecord();
        throw;
    }
    // The refusal is noted inside the try and thrown out here, so that the catch-all above does
    // not take it for an error and roll back a second time.
    if (red) {
        // Rolled back: the line is as it was before (a new one is gone).
        islemiBitir(false);
        s.refresh();
        m_belge.header().refreshRecord();
        for (const QString& u : uyarilar)
            m_port.warn(kUyari, u);
        throw SilentAbort();
    }
    // The commit comes before the warnings, so other workstations do not wait on this line's rows
    // until the user closes the messages.
    islemiBitir(true);
    for (const QString& u : uyarilar)
        m_port.warn(kUyari, u);
}

void StokFisSatirlari::silmeOncesi(Dataset& s)
{
    islemiBitir(false);
    const QString kod = s.text(kStokKodu);
    // Without serial numbers there is nothing to delete along with the line, so no transaction is
    // opened here.
    if (m_kurallar.hareketsiz || !stokSeriNoZorunlumu(s.database(), kod))
        return;
    // A line's numbers go with it, in the delete's transaction.
    const QSqlDatabase db = s.database();
    const SeriIslem islem = girisYonu() ? SeriIslem::Giris : SeriIslem::Cikis;
    const int belge = m_kurallar.seriBelge;
    const qint64 satir = s.toLongLong(QStringLiteral("INDEXNO"));
    try {
        // The lambda captures by value because it is kept and may run again after a restart, when
        // this function has returned and its locals are gone.
        islemiBaslat(db, [db, islem, belge, satir] { birak(db, islem, belge, satir); });
    } catch (...) {
        islemiBitir(false);
        throw;
    }
}

// The lira passes with whatever rate it has, 0 included. A foreign currency needs a rate above 0
// other than 1: 32.5 passes, while 0, 1 and -2 do not.
bool satirKuruYazilabilir(int paraBirimi, const Decimal& kur)
{
    return paraBirimi == TurkLirasiNo || (kur > Decimal(0) && kur != Decimal(1));
}

bool satirKuruYazilabilir(const Dataset& satir)
{
    return satirKuruYazilabilir(satir.toInt(QStringLiteral("PARABIRIMI")), satir.decimal(QStringLiteral("PARAKUR")));
}

void paraBirimiKuruTazeler(Dataset& satirlar, std::function<QDate()> gun)
{
    satirlar.onFieldChange += [gun = std::move(gun)](Dataset& d, int alan) {
        // Reacts to the currency field alone, so the PARAKUR written below does not set it off
        // again.
        if (alan != d.fieldIndex(QStringLiteral("PARABIRIMI")) || !d.isEditing())
            return;
        const int kurNo = d.toInt(QStringLiteral("PARABIRIMI"));
        const std::optional<Decimal> kur = rateOn(d.database(), kurNo, gun());
        // The rate of the old currency never stays with the new one.
        if (kur && satirKuruYazilabilir(kurNo, *kur))
            d.setValue(QStringLiteral("PARAKUR"), QVariant::fromValue(*kur));
        else
            d.setValue(QStringLiteral("PARAKUR"), Decimal(0));
    };
}

// The last check of the rate before a save. A usable rate on the line stays, even if it differs
// from the day's; otherwise the day's rate is looked up once more, which helps when it was entered
// after the line was filled. If there is none, the user is told, sent to the currency field where
// a callback is given, and the save is stopped.
void satirKurunuDenetle(Dataset& satir, const QDate& gun, UserPort& port,
                        const std::function<void(const QString&)>& alanaGit)
{
    if (satirKuruYazilabilir(satir))
        return;
    const int kurNo = satir.toInt(QStringLiteral("PARABIRIMI"));
    const std::optional<Decimal> kur = rateOn(satir.database(), kurNo, gun);
    if (kur && satirKuruYazilabilir(kurNo, *kur)) {
        satir.setValue(QStringLiteral("PARAKUR"), QVariant::fromValue(*kur));
        return;
    }
    port.warn(kUyari, missingRateMessage(satir.database(), kurNo, gun));
    if (alanaGit)
        alanaGit(QStringLiteral("PARABIRIMI"));
    throw SilentAbort();
}

// Ends a line left open: one without a stock code is dropped as never filled in, any other is
// saved. The save runs the usual handlers, so a refusal there reaches the caller as an exception.
void yazilanSatiriBitir(Dataset& satirlar)
{
    if (!satirlar.isEditing())
        return;
    if (satirlar.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        satirlar.cancel();
    else
        satirlar.post();
}

} // namespace darvo::stock
