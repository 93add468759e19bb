#include "admin/GezinmeGecmisi.h"

namespace darvo::admin {

void GezinmeGecmisi::kaydet(const QString& adres)
{
    if (adres.isEmpty())
        return;
    const int yer = m_girisler.indexOf(adres);
    if (yer >= 0) {
        m_indeks = yer;
    } else {
        // Only the pages after the current one go: the current one is where
        // the new page was opened from.
        if (m_indeks >= 0 && m_indeks < m_girisler.size() - 1)
            m_girisler.erase(m_girisler.begin() + m_indeks + 1, m_girisler.end());
        m_girisler.append(adres);
        m_indeks = m_girisler.size() - 1;
    }
    if (m_listeyeEkle) {
        m_listeyeEkle = false;
        m_adresListesi.removeAll(adres);
        m_adresListesi.prepend(adres);
    }
}

void GezinmeGecmisi::temizle()
{
    m_girisler.clear();
    m_indeks = -1;
    m_listeyeEkle = false;
    m_adresListesi.clear();
}

} // namespace darvo::admin
