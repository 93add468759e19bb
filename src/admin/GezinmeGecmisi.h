#pragma once
// The browser window's history and its address list, without a window.
//
// The history is the list of pages the window has been on and the index of
// the current one (-1 while empty). Before every navigation of the view
// (an address typed, a link, "Geri", "İleri", "Yenile") the window calls
// kaydet() with the address the view is about to open:
//
//  - an address the history already holds becomes current where it stands;
//  - a new address drops the entries after the current one (the pages one
//    could go "İleri" to) and is appended as the current one. The current
//    page itself stays: after "Geri" from B to A, opening C leaves A, C.
//
// The address list is the address box's drop-down: the addresses the window
// itself was sent to (git()), most recent first, each once. A link followed
// in the page moves the history but not the list.

#include <QString>
#include <QStringList>

namespace darvo::admin {

class GezinmeGecmisi {
public:
    const QStringList& girisler() const { return m_girisler; }
    int indeks() const { return m_indeks; }
    QString gecerli() const { return m_indeks >= 0 ? m_girisler.at(m_indeks) : QString(); }

    // The window sends the view to an address of its own (the box, a link
    // button, "Geri", "İleri", "Yenile"): its navigation goes into the
    // address list when it is recorded.
    void git() { m_listeyeEkle = true; }
    bool listeyeEklenecek() const { return m_listeyeEkle; }

    // The view is about to open `adres`.
    void kaydet(const QString& adres);

    // "Geri": there is a page before the current one; "İleri": after it.
    bool geriVar() const { return !m_girisler.isEmpty() && m_indeks > 0; }
    bool ileriVar() const { return m_indeks >= 0 && m_indeks < m_girisler.size() - 1; }
    // The addresses they go to; empty when there is none.
    QString geriAdresi() const { return geriVar() ? m_girisler.at(m_indeks - 1) : QString(); }
    QString ileriAdresi() const { return ileriVar() ? m_girisler.at(m_indeks + 1) : QString(); }

    // The address box's list, most recent first.
    const QStringList& adresListesi() const { return m_adresListesi; }

    void temizle();

private:
    QStringList m_girisler;
    int m_indeks = -1;
    bool m_listeyeEkle = false;
    QStringList m_adresListesi;
};

} // namespace darvo::admin
