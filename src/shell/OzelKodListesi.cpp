/*
 * Picks the fixed description of one card kind's special-code tables and drives a single one of
 * those tables at a time through a Dataset. open() turns a list number into a table and key column
 * and records the number, which tableName() and gridTitle() read afterwards. It therefore has to
 * succeed before addNew(), which starts a row in the opened list and leaves it unposted.
 */
#include "shell/OzelKodListesi.h"

#include <stdexcept>

namespace darvo {

// The descriptions are function statics, built once and alive until the program ends, so the
// reference an OzelKodListesi keeps in m_aile stays valid.
const OzelKodAilesi& OzelKodAilesi::of(OzelKodTuru tur)
{
    static const OzelKodAilesi cari{
        OzelKodTuru::Cari,
        {QStringLiteral("CARI_KOD1"), QStringLiteral("CARI_KOD2"), QStringLiteral("CARI_KOD3"),
         QStringLiteral("CARI_KOD4")},
        QStringLiteral("KOD"),
        10,
        QStringLiteral("Cari Özel Kod"),
        QStringLiteral("Cari Özel Kod"),
        QStringLiteral("Cari Özelkod Girişi "),
        QStringLiteral("Yeni Cari Özelk Kod Giriniz"),
    };
    static const OzelKodAilesi stok{
        OzelKodTuru::Stok,
        {QStringLiteral("STOK_OZELKOD1"), QStringLiteral("STOK_OZELKOD2"), QStringLiteral("STOK_OZELKOD3"),
         QStringLiteral("STOK_OZELKOD4")},
        QStringLiteral("OZELKOD"),
        15,
        QStringLiteral("Stok  Özel Kod"),
        QStringLiteral("Stok Özel Kod"),
        QStringLiteral("Stok Özelkod Girişi "),
        QStringLiteral("Yeni Stok Özel Kod Giriniz"),
    };
    // The bank card has one special code only.
    static const OzelKodAilesi banka{
        OzelKodTuru::Banka,
        {QStringLiteral("BANKA_OZELKOD1")},
        QStringLiteral("OZELKOD"),
        15,
        QStringLiteral("Banka Özel Kod"),
        QStringLiteral("Banka Özel Kod "),
        QStringLiteral("Banka Özelkod Girişi "),
        QStringLiteral("Yeni Banka Özel Kod Giriniz"),
    };
    static const OzelKodAilesi personel{
        OzelKodTuru::Personel,
        {QStringLiteral("PERSONEL_KOD1"), QStringLiteral("PERSONEL_KOD2"), QStringLiteral("PERSONEL_KOD3"),
         QStringLiteral("PERSONEL_KOD4")},
        QStringLiteral("KOD"),
        10,
        QStringLiteral("Personel Özel Kod"),
        QStringLiteral("Personel Özel Kod"),
        QStringLiteral("Personel Özelkod Girişi "),
        QStringLiteral("Yeni Personel Özel Kod Giriniz"),
    };
    switch (tur) {
    case OzelKodTuru::Cari: return cari;
    case OzelKodTuru::Stok: return stok;
    case OzelKodTuru::Banka: return banka;
    case OzelKodTuru::Personel: return personel;
    }
    // Reached only by a number cast to the enum that matches no case.
    throw std::logic_error("unknown special-code family");
}

OzelKodListesi::OzelKodListesi(const QSqlDatabase& db, OzelKodTuru tur)
    : m_aile(OzelKodAilesi::of(tur)), m_codes(db)
{
    // A code saved, or changed in the grid, takes its place in the order.
    m_codes.afterPost += [](Dataset& ds) { ds.refresh(); };
}

void OzelKodListesi::open(int listeNo)
{
    const int n = listeNo == 0 ? 1 : listeNo;
    // Checked before anything is closed or stored: a refused number leaves the list opened earlier
    // as it was. The bank has one table, so 0 and 1 pass and 2 throws.
    if (n < 1 || n > m_aile.listeSayisi())
        throw std::out_of_range(QStringLiteral("%1: %2 numaralı özel kod listesi yok")
                                    .arg(m_aile.baslik.simplified())
                                    .arg(listeNo)
                                    .toStdString());
    m_codes.close();
    // Set before setTable(), because tableName() works from it.
    m_listeNo = n;
    m_codes.setTable(tableName(), {m_aile.kolon});
    m_codes.setOrderBy(m_aile.kolon);
    m_codes.open();
}

QString OzelKodListesi::tableName() const
{
    // Lists count from 1 and the table names from 0, so list 3 is at index 2. Before the first
    // open() the number is 0 and the name is empty.
    return m_listeNo > 0 ? m_aile.tablolar.at(m_listeNo - 1) : QString();
}

QString OzelKodListesi::gridTitle() const
{
    return m_aile.gridBasligi + QString::number(m_listeNo);
}

bool OzelKodListesi::addNew(const QString& kod)
{
    // Tested before append(), so a refused text leaves no started row. With a length of 10, ten
    // characters pass and eleven do not.
    if (kod.size() > m_aile.uzunluk)
        return false;
    m_codes.append();
    m_codes.setValue(m_aile.kolon, kod);
    return true;
}

} // namespace darvo
