#pragma once
// The two small name lists of the e-document settings: the invoice output
// forms (EFATURA_CIKIS_SEKLI.TIPI) and the scenarios
// (EFATURA_SENARYO.SENARYO_ADI), edited as a key and a name.
//
// "Yeni Kayıt" asks for the name; a confirmed name starts a row left in
// insert for "Kaydet" or "İptal". Its key is drawn from the table's
// generator when the row starts, so two editors open at once never draw the
// same key (a cancelled row uses its key up).
//
// Rights a201: E to add, D to change, S to delete.

#include "db/Dataset.h"

#include <QSqlDatabase>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

class EBelgeKodListesi {
public:
    static constexpr const char* HakKodu = "a201";

    struct Tanim {
        QString tablo;      // EFATURA_CIKIS_SEKLI
        QString alan;       // TIPI
        QString uretec;     // GEN_EFATURA_CIKIS_SEKLI
        QString girisBasligi; // the prompt's caption
        QString girisSorusu;  // the prompt's question
    };
    static Tanim cikisSekilleri();
    static Tanim senaryolar();

    EBelgeKodListesi(const QSqlDatabase& db, UserPort& port, Tanim tanim);
    EBelgeKodListesi(const EBelgeKodListesi&) = delete;
    EBelgeKodListesi& operator=(const EBelgeKodListesi&) = delete;

    void open();
    Dataset& rows() { return m_rows; }
    const Tanim& tanim() const { return m_tanim; }

    // "Y&eni Kayıt": false when the prompt was cancelled (nothing started).
    bool yeniKayit();
    // "Kayıt &Sil": asks; true when a row was deleted.
    bool kayitSil();

private:
    UserPort& m_port;
    Tanim m_tanim;
    Dataset m_rows;
};

} // namespace darvo::edocs
