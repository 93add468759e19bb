#pragma once
// The work order ("Stok Üretim Emir Fişi"): a plan of production runs. Its
// header (STOK_URETIM_EMRI_FISI) carries the series and number, the date,
// the planned production date, a special code, a note and the personnel;
// each line (STOK_URETIM_EMRI_FISI_HAREKET) a recipe and the quantity to
// make. A work order moves no stock: the production slips' runs that name a
// line keep its produced and pending quantities in the database.
//
// The numbering, the restart of a work order whose number another
// workstation saved meanwhile (its message names the number it is saved
// under), F2 and the removal of a work order left without lines are the
// document machinery's (document/Document.h); this class gives it the
// work order's names and checks:
//   - rights "a212": every insert, change and delete of header or line asks
//     its own letter;
//   - a line needs a recipe and a quantity above nought that does not round
//     to nought (whole numbers, halves to even); otherwise the cursor goes to
//     "Miktar" and the line stays open; no stock is checked;
//   - the planned production date stays empty until typed.
//
//   Document doc(db, uretimEmriTanimi());
//   UretimEmri emir(doc, port);
//   doc.open(); doc.activate(true); ...

#include "core/Choices.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "document/Document.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>


namespace darvo {
class UserPort;
}

namespace darvo::production {

inline constexpr const char* kUretimEmriHakKodu = "a212";

DocumentSpec uretimEmriTanimi();

class UretimEmri {
public:
    UretimEmri(Document& doc, UserPort& port);
    UretimEmri(const UretimEmri&) = delete;
    UretimEmri& operator=(const UretimEmri&) = delete;

    Document& belge() { return m_doc; }

    // The name of a recipe by its code; empty for a code no recipe has.
    QString receteAdi(const QString& kod) const;
    // "Fiş Kalem Sayısı : " with the current work order's saved lines.
    QString kalemSayisiMetni() const;
    // A new line's recipe: the line being entered takes it.
    void receteYaz(const QString& kod);

    // Whether a typed quantity is one a line may be saved with.
    static bool miktarGecerli(const Decimal& miktar);

    // The cost basis of a line as the grid shows it: 1 "Ort. Maliyet",
    // 2 "Son Alış Mal.", 3 "Elle Fiyat Girilmiş"; empty for anything else.
    static QString maliyetTipiMetni(const QVariant& tip);

private:
    void satirDenetle(Dataset& satir);

    Document& m_doc;
    UserPort& m_port;
};

// The special codes the production slips and work orders offer
// (STOK_URETIM_FISI_OZELKOD), by code.
Choices uretimFisOzelKodlari(const QSqlDatabase& db);

// ---- the list (F10) ----

enum class EmirDurumu { Hepsi = 0, Bekleyenler = 1, Tamamlananlar = 2, KismiUretilenler = 3 };

struct EmirListeFiltresi {
    bool tarihSiniri = true;
    QDate baslangic;        // the whole end day is listed
    QDate bitis;
    QString noBaslangic;    // visible numbers compared as text
    QString noBitis;
    QString ozelKod;
    QString personel;
    EmirDurumu durum = EmirDurumu::Hepsi;
};

// FISNO, TARIH, OZELKOD, ACIKLAMA, INDEXNO, PERSONEL, MIKTAR and
// URETILEN_MIKTAR (the lines' sums) and DURUM of the work orders the filter
// admits, newest first. Typed texts are bound values. DURUM: 1 nothing
// produced yet, 2 all produced, 3 produced in part.
void emirListesiniAc(Dataset& ds, const EmirListeFiltresi& filtre);

// "Fiş Durumu" of a DURUM: "Bekliyor", "Tamamlandı", "Kısmi Üretim".
QString emirDurumMetni(const QVariant& durum);

} // namespace darvo::production
