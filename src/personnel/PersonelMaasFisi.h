#pragma once
// The bulk salary payment slip (TF_Personel_Maas, "TOPLU PERSONEL ÖDEME
// BORDROSU") without its window: one Document (document/Document.h) over
// PERSONEL_MAAS_FISI and PERSONEL_MAAS_FISI_HAREKET, each line paying one
// employee his net salary out of a cash box. The form forwards its events
// here; tests drive the same calls.
//
//   PersonelMaasFisi fis(db);
//   fis.belge().open();
//   fis.belge().activate(true);            // a new slip in the user's series
//   fis.belge().proposeNumber();
//   fis.belge().enterLines();              // saves the header, starts a line
//   fis.personelSec();                     // the personnel picker: code, salary
//   fis.kasaSec();                         // the cash picker (lira boxes)
//   fis.belge().lines().setValue("NETTUTAR", ...);
//   fis.belge().lines().post();            // the database posts both sides
//
// The database posts (schema/0214_bulk_salary.sql): the employee's
// PERSONEL_HAREKET (6, line) in BORC and the box's KASA_HAREKET (33, line)
// out, and keeps TOPLAMTUTAR. The slip differs from the cash slips in that
// F2 keeps a saved slip without lines (closing the window removes it), a
// number typed that another slip holds shows that slip, nothing is locked
// by date, and the rights ("a082") do not depend on the amounts.

#include "core/Choices.h"
#include "db/Decimal.h"
#include "document/Document.h"
#include "document/FisListesi.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace darvo::personnel {

// The movement type a new line pays (PERSONEL_HAREKET_TIPLERI.TIP).
constexpr int kMaasOdemeTuru = 3;
// The days a new line pays for.
constexpr int kMaasGunu = 30;

// How the slips are stored, numbered and guarded.
DocumentSpec personelMaasFisiTanimi();



// A line's description for a type: its name followed by " Ödemesi".
QString odemeAciklamasi(const QString& turAdi);

// The finder's filters: a period, a range of visible numbers and the
// beginning of the special code.
struct PersonelMaasFiltresi {
    bool tarihSiniri = false;
    QDate baslangic;
    QDate bitis;            // the whole end day is listed
    QString noBaslangic;
    QString noBitis;
    QString ozelKod;
};
// Opens `ds` on the slips that pass (FISNO, TARIH, ACIKLAMA, OZELKOD,
// TOPLAMTUTAR), newest first.
void personelMaasFisleriniListele(Dataset& ds, const PersonelMaasFiltresi& f);

class PersonelMaasFisi {
public:
    explicit PersonelMaasFisi(const QSqlDatabase& db);
    ~PersonelMaasFisi();

    PersonelMaasFisi(const PersonelMaasFisi&) = delete;
    PersonelMaasFisi& operator=(const PersonelMaasFisi&) = delete;

    Document& belge() { return *m_belge; }
    // Hands the document to a window that owns it from then on
    // (DocumentForm); this object keeps using it and must go first.
    std::unique_ptr<Document> belgeyiVer() { return std::move(m_sahip); }
    const Choices& turler() const { return m_turler; }
    // The types read again (one added meanwhile).
    void turleriOku();

    // A new line's employee through the personnel picker: the chosen code
    // and the employee's monthly salary. False when nothing was chosen; the
    // line keeps no employee and is dropped when saved.
    bool personelSec();
    void personelYaz(const QString& kod, const std::optional<Decimal>& maas);
    // The line's cash box through the cash picker (money boxes in lira).
    // False when nothing was chosen.
    bool kasaSec();
    void kasaYaz(const QString& kod);

    // The monthly salary on the employee's card; none when the card has
    // none.
    std::optional<Decimal> maas(const QString& personelKodu) const;
    // The currency of a cash box (KASA.PBIRIMI); none for a box not found.
    std::optional<int> kasaParaBirimi(const QString& kasaKodu) const;

private:
    void satirKontrol(Dataset& satir);
    void soyle(const QString& baslik, const QString& metin);

    QSqlDatabase m_db;
    std::unique_ptr<Document> m_sahip;  // until belgeyiVer()
    Document* m_belge;
    Choices m_turler;
};

} // namespace darvo::personnel
