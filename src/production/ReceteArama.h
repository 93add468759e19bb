#pragma once
// The search under the recipe picker ("Recete Ara"): every new production
// slip line and work-order line chooses its recipe here.
//
// The picker opens on every recipe, passive ones too, although its status
// choice shows "Aktif": the status counts from the first search on (a typed
// letter, a changed choice). A typed code or name matches the start of the
// recipe's code or name, letter case ignored the Turkish way ("ç" finds
// "Çorba"): both are compared upper-cased against the recipe's kept search
// columns (ARA_KOD, ARA_AD), and the typed text is a bound value.

#include "db/Dataset.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::production {

class ReceteArama {
public:
    // The "Durum" choice.
    enum class Durum { Hepsi = 0, Aktif = 1, Pasif = 2 };
    static constexpr int KodUzunlugu = 10;
    static constexpr int AdUzunlugu = 40;

    explicit ReceteArama(const QSqlDatabase& db);
    ReceteArama(const ReceteArama&) = delete;
    ReceteArama& operator=(const ReceteArama&) = delete;

    // RECETEADI, RECETEKODU, OZELKOD, ACIKLAMA by code; every recipe from
    // creation on.
    Dataset& liste() { return m_liste; }
    void ara(const QString& kod, const QString& ad, Durum durum);

    // The current row's RECETEKODU; none when nothing is listed.
    std::optional<QString> sec() const;

private:
    void oku(const QString& kod, const QString& ad, std::optional<Durum> durum);

    Dataset m_liste;
};

} // namespace darvo::production
