#include "stock/TopluGiris.h"

namespace darvo::stock {

namespace {

bool s_calisiyor = false;
// The edit dialog of the run under way: whether it is still asked, and
// whose prices it shows.
bool s_sor = false;
BelgeYonu s_yon = BelgeYonu::Satis;

// Sets the running flag for one run and clears it however the run ends.
class CalismaBayragi {
public:
    CalismaBayragi(bool sor, BelgeYonu yon)
    {
        s_calisiyor = true;
        s_sor = sor;
        s_yon = yon;
    }
    ~CalismaBayragi()
    {
        s_calisiyor = false;
        s_sor = false;
    }
    CalismaBayragi(const CalismaBayragi&) = delete;
    CalismaBayragi& operator=(const CalismaBayragi&) = delete;
};

SatirDuzenleme duzenlemeOf(const SatirStogu& s, BelgeYonu yon)
{
    SatirDuzenleme d;
    d.stokKodu = s.stok.STOKKODU;
    d.stokAdi = s.stok.STOKAD;
    d.birimAdi = s.stok.birimAdi;
    d.paraBirimiAdi = s.stok.paraBirimiAdi;
    d.miktar = s.miktar;
    const bool satis = yon == BelgeYonu::Satis;
    d.birimFiyat = satis ? s.stok.SATISFIYATI : s.stok.ALISFIYATI;
    d.iskonto1 = satis ? s.stok.SATISISKONTOSU : s.stok.ALISISKONTOSU;
    d.iskonto2 = satis ? s.satisIskontosu2 : s.alisIskontosu2;
    d.sormayaDevam = true;
    return d;
}

void uygula(const SatirDuzenleme& d, BelgeYonu yon, SatirStogu& s)
{
    s.miktar = d.miktar;
    if (yon == BelgeYonu::Satis) {
        s.stok.SATISFIYATI = d.birimFiyat;
        s.stok.SATISISKONTOSU = d.iskonto1;
        s.satisIskontosu2 = d.iskonto2;
    } else {
        s.stok.ALISFIYATI = d.birimFiyat;
        s.stok.ALISISKONTOSU = d.iskonto1;
        s.alisIskontosu2 = d.iskonto2;
    }
}

} // namespace

SatirStogu SatirStogu::of(const SecilenStok& stok)
{
    SatirStogu s;
    s.stok = stok;
    s.miktar = Decimal(stok.ZORUNLUMIKTAR);
    return s;
}

StokTopluGiris::StokTopluGiris(Dataset& satirlar, SatirDoldur doldur, BelgeYonu yon)
    : m_satirlar(satirlar), m_doldur(std::move(doldur)), m_yon(yon)
{
}

bool StokTopluGiris::calisiyor()
{
    return s_calisiyor;
}

void StokTopluGiris::satiriDuzenle(SatirStogu& satir)
{
    if (!s_calisiyor || !s_sor)
        return;
    if (const auto d = Pickers::pick<BulkLineEditPicker>(duzenlemeOf(satir, s_yon))) {
        uygula(*d, s_yon, satir);
        s_sor = d->sormayaDevam;
    }
}

int StokTopluGiris::calistir(const StokSecimi& secim, bool duzenle)
{
    if (!topluMu(secim) || s_calisiyor)
        return 0;
    const CalismaBayragi bayrak(duzenle, m_yon);
    int yazilan = 0;
    try {
        for (const SecilenStok& stok : secim.satirlar) {
            // The line handlers see the flag and leave the picker shut.
            if (m_satirlar.state() != Dataset::State::Insert)
                m_satirlar.append();
            // The fill shows the edit dialog (satiriDuzenle) once the
            // line's own prices are known.
            m_doldur(m_satirlar, SatirStogu::of(stok));
            m_satirlar.post();
            ++yazilan;
        }
    } catch (...) {
        // The row being written goes; the lines posted before stay.
        if (m_satirlar.isEditing())
            m_satirlar.cancel();
        throw;
    }
    return yazilan;
}

} // namespace darvo::stock
