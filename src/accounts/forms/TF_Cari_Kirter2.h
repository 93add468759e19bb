#pragma once
// TF_Cari_Kirter2 ("Cari Kirter"): the criteria window of the general
// movement, detailed status, invoice VAT detail, sales turnover and Form Bs
// reports. Its boxes follow the report kind (RaporTipi, given by the opener
// with the caption); "Yazdır" previews the kind's print-out and leaves the
// window open. The VAT detail first offers the user's template of design
// kind 19 (a missing file stops the run there), then previews its own
// print-out in every case. Form Bs refuses "Hepsi" as the invoice type.
// The queries and print-outs are CariDurumRaporlari / CariDurumDokumleri.

#include "accounts/CariDurumRaporlari.h"
#include "report/Template.h"
#include "ui/AreaRegistry.h"
#include "ui/CriteriaDialog.h"
#include "ui/report/SablonluKriter.h"
#include "ui/report/TF_Dos_Yazdir.h"

#include <functional>
#include <optional>

namespace darvo {

// The window's criteria and print-out for a kind.
ReportDefinition cariKirter2Raporu(CariDurumRaporu tur, bool ayBasindan = false);

class TF_Cari_Kirter2 : public CriteriaDialog, public SablonluKriter {
    Q_OBJECT
public:
    TF_Cari_Kirter2(CariDurumRaporu tur, const QSqlDatabase& db, QWidget* parent = nullptr, bool ayBasindan = false);
    int RaporTipi() const { return int(m_tur); }

    // "Yazdır".
    void yazdir();

    // The print setup's choice; tests replace it (and SablonluKriter's).
    std::function<std::optional<report::DokumSecimi>()> yaziciSec;
    std::function<void(const QString& baslik, const QString& metin)> hata;

private:
    // The user's template of the VAT detail: false when the run stops.
    bool sablonla(const report::SourcePtr& satirlar);

    CariDurumRaporu m_tur;
    QSqlDatabase m_db;
};

// The menu's opening: the kind of the request's number (0 when it has
// none), modally. The invoice menu's VAT detail starts its dates on the
// first of the month, ticked.
void cariKirter2Ac(const MenuCall& call);
// The menu item that opens the VAT detail with that preset.
inline constexpr const char* kKdvDetayMenuOgesi = "FATURARAPORUKDVDETAYLI1";

} // namespace darvo
