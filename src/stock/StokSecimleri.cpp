/*
 * Narrows the warehouse lookup to the user's own entry when his rule restricts him; a blank or
 * non-numeric own warehouse leaves the list whole, and one absent from the lookup gives an empty
 * list.
 */
#include "stock/StokSecimleri.h"

#include "shell/ShellLookups.h"

namespace darvo::stock {

Choices kullaniciDepolari(const QSqlDatabase& db, const OturumAyarlari& oturum, DepoListesi tur)
{
    Choices hepsi = lookup(db, Lookup::Warehouses);
    bool ok = false;
    const int kendi = oturum.OturumDepo.trimmed().toInt(&ok);
    const bool sinirli = tur == DepoListesi::Secim ? oturum.DigerDepolarIslem != 0 : oturum.DigerDepolarIslem == 2;
    if (!ok || !sinirli)
        return hepsi;
    Choices c;
    for (const auto& d : hepsi)
        if (d.first.toInt() == kendi)
            c.append(d);
    return c;
}

} // namespace darvo::stock
