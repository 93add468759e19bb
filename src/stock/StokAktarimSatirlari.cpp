/*
 * Fills, checks and saves the lines of slips without a counterparty, through hooks on the line
 * dataset. Typed codes and full picks meet in doldur, which writes stock, price, currency and lot,
 * while barcodes and code-only picks write their own fields. However a line was filled, its post
 * runs kaydetmedenOnce, which may refuse it, ask for a lot or gather serial numbers. For serial
 * numbers that check saves the line itself in a nested post, guarded by a flag. Rates follow the
 * header's date and new transfer lines copy its warehouses, so the header comes first.
 */
#include "stock/StokAktarimSatirlari.h"

#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"
#include "stock/PartiNo.h"
#include "stock/SeriNo.h"
#include "stock/StokArama.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokYardimcilari.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

namespace darvo::stock {

StokAktarimSatirlari::StokAktarimSatirlari(const QSqlDatabase& db, StokFisTuru tur, Dataset& baslik,
                                           Dataset& satirlar, UserPort& port)
    : m_db(db), m_tur(tur), m_baslik(baslik), m_satirlar(satirlar), m_port(port)
{
    m_satirlar.onNewRecord += [this](Dataset& d) { yeniSatir(d); };
    m_satirlar.beforePost += [this](Dataset& d) { kaydetmedenOnce(d); };
    m_satirlar.afterPost += [this](Dataset& d) { kaydettiktenSonra(d); };
    // The day is asked at each currency change, not once here, so a slip date changed later is
    // followed.
    paraBirimiKuruTazeler(m_satirlar, [this] { return fisGunu(); });
}

PartiModu StokAktarimSatirlari::partiModu() const
{
    // Sair is the one kind that brings stock in; the others take it out of a warehouse.
    return m_tur == StokFisTuru::Sair ? PartiModu::Giris : PartiModu::Cikis;
}

SeriIslem StokAktarimSatirlari::seriIslem() const
{
    return m_tur == StokFisTuru::Sair ? SeriIslem::Giris : SeriIslem::Cikis;
}

int StokAktarimSatirlari::seriFisTipi() const
{
    switch (m_tur) {
    case StokFisTuru::Zai:
        return seri_fis::Zayi;
    case StokFisTuru::Sarf:
        return seri_fis::Sarf;
    case StokFisTuru::Sair:
        return seri_fis::SairGiris;
    default:
        return -1;
    }
}

QDate StokAktarimSatirlari::fisGunu() const
{
    const QDate gun = m_baslik.value(QStringLiteral("TARIH")).toDate();
    return gun.isValid() ? gun : QDate::currentDate();
}

std::optional<Decimal> StokAktarimSatirlari::kur(int paraBirimi) const
{
    return rateOn(m_db, paraBirimi, fisGunu());
}

void StokAktarimSatirlari::yeniSatir(Dataset& d)
{
    if (!aktarim()) {
        // Until a pick names one, the line is the user's warehouse's.
        bool ok = false;
        // OturumDepo is text; an empty or non-numeric one falls back to warehouse 0.
        const int depo = Session::instance().Ayarlar.OturumDepo.toInt(&ok);
        d.setValue(QStringLiteral("DEPONO"), ok ? depo : 0);
        return;
    }
    // A transfer line leaves the header's source warehouse; its target is
    // the header's default until the user picks another.
    d.setValue(QStringLiteral("BASLANGICDEPO"), m_baslik.value(QStringLiteral("BASLANGICDEPO")));
    const QVariant hedef = m_baslik.value(QStringLiteral("HEDEFDEPO"));
    if (!hedef.isNull())
        d.setValue(QStringLiteral("HEDEFDEPO"), hedef);
}

bool StokAktarimSatirlari::stokSec()
{
    StockPickerArgs args;
    if (aktarim() && !m_baslik.isNull(QStringLiteral("BASLANGICDEPO")))
        args.aramaDepo = m_baslik.text(QStringLiteral("BASLANGICDEPO"));
    const std::optional<StokSecimi> secim = Pickers::pick<StockPicker>(args);
    if (!secim || secim->satirlar.empty())
        return false;
    // Marked rows are saved one by one in the bulk run, while a single pick only fills the current
    // line and leaves it unsaved.
    if (StokTopluGiris::topluMu(*secim))
        return topluGiris(*secim) > 0;
    if (!m_satirlar.isEditing())
        m_satirlar.edit();
    doldur(m_satirlar, SatirStogu::of(secim->ilk()));
    return true;
}

int StokAktarimSatirlari::topluGiris(const StokSecimi& secim, bool duzenle)
{
    // Each marked row is saved at once, so it needs its quantity.
    StokTopluGiris giris(
        m_satirlar, [this](Dataset& d, const SatirStogu& s) { doldur(d, s, true); }, BelgeYonu::Alis);
    return giris.calistir(secim, duzenle);
}

bool StokAktarimSatirlari::stokKoduSec()
{
    const std::optional<StokSecimi> secim = Pickers::pick<StockPicker>(StockPickerArgs{});
    if (!secim || secim->satirlar.empty())
        return false;
    const SecilenStok& s = secim->ilk();
    if (!m_satirlar.isEditing())
        m_satirlar.edit();
    m_satirlar.setValue(kodAlani(), s.STOKKODU);
    if (aktarim())
        return true;
    m_satirlar.setValue(QStringLiteral("FIYAT"), s.SATISFIYATI);
    m_satirlar.setValue(QStringLiteral("BIRIM"), s.BIRIM);
    m_satirlar.setValue(QStringLiteral("MIKTAR"), SatirStogu::of(s).miktar);
    m_satirlar.setValue(QStringLiteral("DEPONO"), s.DEPONO.value_or(0));
    return true;
}

bool StokAktarimSatirlari::koduYazildi()
{
    if (!m_satirlar.isActive() || !m_satirlar.isEditing())
        return false;
    const std::optional<SecilenStok> st = stokBul(m_db, StokKolon::Kod, m_satirlar.text(kodAlani()).trimmed());
    if (!st)
        return false;
    // The quantity flag stays off, so a transfer line keeps the quantity it already has; the other
    // kinds take the pick's.
    doldur(m_satirlar, SatirStogu::of(*st));
    return true;
}

std::optional<QString> StokAktarimSatirlari::sutunGecisi(const QStringList& gecilen)
{
    const Dataset& d = m_satirlar;
    if (!aktarim() || !d.isActive() || !d.isEditing())
        return std::nullopt;
    const QString hedef = QStringLiteral("HEDEFDEPO");
    const QString miktar = QStringLiteral("MIKTAR");
    // The order of the tests decides the answer: a line that passed both columns without a stock
    // or a quantity goes to the target first, and the quantity is asked for on a later move. An
    // empty result lets the move go on, an empty string holds the cursor.
    if (gecilen.contains(hedef) && d.isNull(hedef))
        return hedef;
    if (gecilen.contains(kodAlani()) && d.text(kodAlani()).trimmed().isEmpty())
        return hedef;
    if (gecilen.contains(miktar) && d.decimal(miktar) <= Decimal(0))
        return miktar;
    // A null source would read as 0 through toInt and match a target numbered 0, so it is ruled
    // out first.
    if (gecilen.contains(hedef) && !d.isNull(QStringLiteral("BASLANGICDEPO")) &&
        d.value(QStringLiteral("BASLANGICDEPO")).toInt() == d.value(hedef).toInt()) {
        m_port.warn(depoHatasiBaslik(), depoHatasiMetni());
        return QString();
    }
    return std::nullopt;
}

// Takes the VAT out by dividing by 100 plus the rate, to 6 decimals: 118 at 18 percent is 11800 /
// 118 = 100.
Decimal StokAktarimSatirlari::kdvsizFiyat(const Decimal& fiyat, int kdvOrani)
{
    return (fiyat * Decimal(100)).divide(Decimal(100 + kdvOrani), 6);
}

bool StokAktarimSatirlari::barkodGiris(const QString& barkod)
{
    if (aktarim())
        return false;
    const std::optional<SecilenStok> st = hizliStokBul(m_db, HizliArama::Barkod, barkod, m_port);
    if (!st)
        return false;
    if (m_satirlar.isEditing())
        m_satirlar.cancel();
    // The rollback restores the flag on every way out, a thrown error included, so the window
    // opens its picker again for lines the user adds.
    const QScopedValueRollback<bool> bayrak(m_satirDolduruluyor, true);
    // The new line takes the user's warehouse (yeniSatir). A serial-tracked
    // line ends its post without a word once it is saved with its numbers;
    // a refused one is still being entered.
    return satirEkleVeKaydet(
        m_satirlar,
        [&] {
            m_satirlar.setValue(kodAlani(), st->STOKKODU);
            m_satirlar.setValue(QStringLiteral("BIRIM"), st->BIRIM);
            m_satirlar.setValue(QStringLiteral("MIKTAR"), st->ZORUNLUMIKTAR);
            m_satirlar.setValue(QStringLiteral("FIYAT"),
                                st->KDVDAHIL == 1 ? kdvsizFiyat(st->SATISFIYATI, st->KDVORAN) : st->SATISFIYATI);
            // The barcode's line is a lira line at the card's first sales
            // price, whatever currency the card keeps its purchase price in.
            m_satirlar.setValue(QStringLiteral("PARABIRIMI"), TurkLirasiNo);
            // Written after PARABIRIMI, whose change makes the constructor's hook take a rate of
            // its own.
            m_satirlar.setValue(QStringLiteral("PARAKUR"), Decimal(1));
            m_satirlar.clearValue(QStringLiteral("PARTINO")); // asked at the save
        },
        true);
}

void StokAktarimSatirlari::doldur(Dataset& d, const SatirStogu& secilen, bool miktarla)
{
    SatirStogu secim = secilen;
    StokTopluGiris::satiriDuzenle(secim); // a bulk run's edit dialog
    const SecilenStok& s = secim.stok;
    d.setValue(kodAlani(), s.STOKKODU);
    d.setValue(QStringLiteral("BIRIM"), s.BIRIM);
    Decimal fiyat = s.ALISFIYATI;
    // Raises the purchase price by the VAT: 100 at 18 percent is 100 * 118 / 100 = 118. The other
    // kinds ignore the switch.
    if (m_tur == StokFisTuru::Sair && m_kdvEkle)
        fiyat = (fiyat * Decimal(100 + s.KDVORAN)).divide(Decimal(100), 6);
    d.setValue(QStringLiteral("FIYAT"), fiyat);
    d.setValue(QStringLiteral("PARABIRIMI"), s.PARABIRIMI);
    // No rate of the day leaves it empty here; the save refuses the line
    // unless the user gives one.
    const std::optional<Decimal> k = kur(s.PARABIRIMI);
    d.setValue(QStringLiteral("PARAKUR"), k ? QVariant::fromValue(*k) : QVariant());
    if (!aktarim()) {
        d.setValue(QStringLiteral("MIKTAR"), secim.miktar);
        if (s.DEPONO)
            d.setValue(QStringLiteral("DEPONO"), *s.DEPONO);
    } else if (miktarla) {
        d.setValue(QStringLiteral("MIKTAR"), secim.miktar);
    }
    // The old lot belongs to the previous stock, so it goes before the new stock is asked about. A
    // choice left empty is not refused here; kaydetmedenOnce asks once more.
    d.clearValue(QStringLiteral("PARTINO"));
    if (stokPartiLotZorunlumu(m_db, s.STOKKODU))
        d.setValue(QStringLiteral("PARTINO"), stokPartiLotSecim(s.STOKKODU, int(partiModu())));
}

// Decides whether a post goes through: returning lets the dataset save the line, throwing
// SilentAbort ends the post. The checks on the line's own fields come first, then rate, lot and
// serial numbers, so the user is not asked for numbers for a line that would be refused anyway. A
// serial-tracked line is the exception, since it is saved from in here and the outer post still
// ends with the throw.
void StokAktarimSatirlari::kaydetmedenOnce(Dataset& d)
{
    if (m_seriIleKaydediliyor)
        return; // checked already; this is the save that writes the numbers
    const QString kod = d.text(kodAlani()).trimmed();
    if (aktarim()) {
        if (kod.isEmpty() || d.decimal(QStringLiteral("MIKTAR")) <= Decimal(0) ||
            d.isNull(QStringLiteral("HEDEFDEPO")))
            throw SilentAbort();
        if (!d.isNull(QStringLiteral("BASLANGICDEPO")) &&
            d.value(QStringLiteral("BASLANGICDEPO")).toInt() == d.value(QStringLiteral("HEDEFDEPO")).toInt()) {
            m_port.warn(depoHatasiBaslik(), depoHatasiMetni());
            throw SilentAbort();
        }
    } else if (kod.isEmpty()) {
        // The other-entry slip drops a line without a stock; the others
        // keep it for the user to fill (the column is required).
        if (m_tur == StokFisTuru::Sair)
            d.cancel();
        throw SilentAbort();
    }
    satirKurunuDenetle(d, fisGunu(), m_port, satirAlaninaGit);

    // Only an empty lot is asked for, so one chosen in doldur is not asked again; barcode lines
    // arrive with it cleared.
    if (stokPartiLotZorunlumu(m_db, kod) && d.text(QStringLiteral("PARTINO")).trimmed().isEmpty()) {
        const QString parti = stokPartiLotSecim(kod, int(partiModu()));
        if (parti.isEmpty()) {
            m_port.warn(QStringLiteral("Uyarı"), partiEksikMetni());
            throw SilentAbort();
        }
        d.setValue(QStringLiteral("PARTINO"), parti);
    }

    if (!seriTakipli() || !stokSeriNoZorunlumu(m_db, kod))
        return;
    SeriSatir satir{kod, seriIslem(), seriFisTipi(), std::nullopt, d.decimal(QStringLiteral("MIKTAR"))};
    // A line already in the table passes its INDEXNO on; a new one leaves lineIndex empty.
    if (d.state() == Dataset::State::Edit && !d.isNull(QStringLiteral("INDEXNO")))
        satir.lineIndex = d.value(QStringLiteral("INDEXNO")).toLongLong();
    std::optional<SeriSecimi> secim;
    try {
        secim = seriNolariSor(m_db, satir);
    } catch (const SeriNoHatasi& e) {
        m_port.warn(QStringLiteral("Uyarı"), e.mesaj());
        throw SilentAbort();
    }
    if (!secim) {
        m_port.warn(QStringLiteral("Uyarı"), seriNoEksikMesaji());
        throw SilentAbort();
    }
    // The line and its numbers go in one transaction; the post that asked
    // for this one ends here, the line being saved already.
    m_seriIleKaydediliyor = true;
    try {
        satirlaKaydet(d, QStringLiteral("INDEXNO"), satir, *secim);
    } catch (const SeriNoHatasi& e) {
        // The flag must drop on failure too; left on, every later post would skip all the checks
        // of this method.
        m_seriIleKaydediliyor = false;
        m_port.warn(QStringLiteral("Uyarı"), e.mesaj());
        throw SilentAbort();
    } catch (...) {
        m_seriIleKaydediliyor = false;
        throw;
    }
    m_seriIleKaydediliyor = false;
    throw SilentAbort();
}

void StokAktarimSatirlari::kaydettiktenSonra(Dataset& d)
{
    // This runs after the save, so the warnings inform the user and cannot stop the line.
    if (m_tur != StokFisTuru::Zai && m_tur != StokFisTuru::Sarf)
        return;
    for (const QString& uyari : stokUyarilari(d.text(kodAlani())))
        m_port.warn(QStringLiteral("Bilgi"), uyari);
}

// Lists every warning that applies, so two can come together. With a null minimum, taken as 0, a
// quantity of 0 gives both the finished and the at-minimum text; 3 against a minimum of 5 gives
// only the below-minimum one, and -2 against 5 only the last. A code without a STOK row gives
// none.
QStringList StokAktarimSatirlari::stokUyarilari(const QString& stokKodu) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MIKTAR, MINMIKTAR FROM STOK WHERE STOKKODU = ?"), {stokKodu});
    if (!q.next())
        return {};
    const Decimal miktar = Decimal::fromVariant(q.value(0));
    const Decimal asgari = q.value(1).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(1));
    QStringList u;
    if (miktar.isZero())
        u << QStringLiteral("Stok Bitti !...");
    if (miktar > Decimal(0) && miktar < asgari)
        u << QStringLiteral("Stok Miktarı Minimum Değer Altında !...");
    if (miktar == asgari)
        u << QStringLiteral("Stok Miktarı Minimum Değerde !...");
    if (miktar < Decimal(0))
        u << QStringLiteral("Stoktaki Miktar Satış İçin Yeterli Değil!...");
    return u;
}

} // namespace darvo::stock
