#pragma once
// The special-code lists: one-column tables of the values allowed in the
// special-code fields of the current-account, stock, bank and personnel
// cards (CARI_KOD1..4, STOK_OZELKOD1..4, BANKA_OZELKOD1, PERSONEL_KOD1..4).
//
// The four list editors share one design; a family row below says what
// differs. A list is chosen by its number only: the table name comes from
// the family's fixed list of tables, never from text given from outside.

#include "db/Dataset.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo {

enum class OzelKodTuru { Cari, Stok, Banka, Personel };

// One member of the family.
struct OzelKodAilesi {
    OzelKodTuru tur;
    QStringList tablolar;  // the list tables, list 1 first
    QString kolon;         // the one column, also the key
    int uzunluk;           // its length in characters
    QString baslik;        // the window's caption
    QString gridBasligi;   // the grid column's title, before the list number
    QString girisBasligi;  // the input box of a new code
    QString girisSorusu;

    static const OzelKodAilesi& of(OzelKodTuru tur);
    int listeSayisi() const { return int(tablolar.size()); }
};

// One list of a family, as its editor works on it.
class OzelKodListesi {
public:
    OzelKodListesi(const QSqlDatabase& db, OzelKodTuru tur);
    OzelKodListesi(const OzelKodListesi&) = delete;
    OzelKodListesi& operator=(const OzelKodListesi&) = delete;

    const OzelKodAilesi& aile() const { return m_aile; }

    // Opens list `listeNo`; 0 ("not set") is list 1. A number the family has
    // no list for throws std::out_of_range and opens nothing.
    void open(int listeNo);
    int listeNo() const { return m_listeNo; }
    QString tableName() const;
    // "Cari Özel Kod3"; the bank's title keeps its blank: "Banka Özel Kod 1".
    QString gridTitle() const;

    // The list's codes in order. Inserting, changing and deleting go through
    // it, so a rights check hooked onto it stops every one of them; each post
    // re-reads the list.
    Dataset& codes() { return m_codes; }
    bool entering() const { return m_codes.isEditing(); }

    // "Y&eni Kayıt" confirmed: a new row holding the typed code, left for the
    // user to save or cancel. An empty text is allowed (the user may still
    // cancel it); a text longer than the column is refused with false and
    // starts nothing.
    bool addNew(const QString& kod);

private:
    const OzelKodAilesi& m_aile;
    int m_listeNo = 0;
    Dataset m_codes;
};

} // namespace darvo
