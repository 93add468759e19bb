#pragma once
// The search under the current-account picker (TF_Cari_Arama).
//
// The list holds at most `limit` accounts (150) ordered by the first title
// line, filtered by what is typed into the code, first-title and
// second-title fields and by the active/passive choice; every filled field
// must match. A field matches from its start, or anywhere in the column when
// the firm searches that way (FIRMA.CARI_ARAMA_TIPI 1). Letter case is
// ignored the Turkish way: "i" finds "İzmir", "ı" finds "Işık", "ist" finds
// "İSTANBUL". The typed text travels as a bound value, so a quote in it is
// just a quote.
//
// The search columns the database keeps (ARA_KOD, ARA_UNVAN1, ARA_UNVAN2)
// are the upper-cased text; the typed text is upper-cased with the same
// rules (trBuyuk) and compared exactly, which lets a prefix search use the
// columns' indexes.
//
// The slip lists' name box searches the display name (ADISOYADI) the same
// way, anywhere in it: "ışık" finds "Ayşe Işık".
//
// A field holds at most as many characters as its search column; a longer
// text (the fields stop there, but the rule does not rely on it) is cut to
// that many characters, counted as the engine counts them (code points), so
// no typed text ever reaches the engine longer than the column it is bound
// against.

#include "db/Dataset.h"
#include "accounts/AccountPicks.h"

#include <optional>

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace darvo {

struct CariAramaKriteri {
    enum class Durum { Hepsi, Aktif, Pasif };

    QString kod;    // "Cari Kod"
    QString ad;     // "Firma Ünvan1 (Adı)"
    QString soyad;  // "Firma Ünvan2 (Soyadı)"
    QString adSoyad; // the display name, matched anywhere in it
    Durum durum = Durum::Aktif;
    bool heryerde = false; // match anywhere (FIRMA.CARI_ARAMA_TIPI 1)
    int limit = 150;
};

class CariArama {
public:
    // The lengths of the search columns, in characters.
    static constexpr int KodUzunlugu = 25;    // ARA_KOD
    static constexpr int UnvanUzunlugu = 120; // ARA_UNVAN1, ARA_UNVAN2
    static constexpr int AdSoyadUzunlugu = 250; // ADISOYADI

    explicit CariArama(const QSqlDatabase& db);
    CariArama(const CariArama&) = delete;
    CariArama& operator=(const CariArama&) = delete;

    // The list: CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, EVTEL, BAKIYE, AKTIF.
    // Empty until the first search, as the picker opens.
    Dataset& liste() { return m_liste; }

    // The search's statement with its named values (":KOD", ...).
    struct Sorgu {
        QString sql;
        QVariantMap degerler;
    };
    static Sorgu sorgu(const CariAramaKriteri& kriter);

    // Runs the search; the window calls it on every change of a field and of
    // the status choice.
    void ara(const CariAramaKriteri& kriter);

    // "Tamam", Enter or a double click: the current row. None when the list
    // is empty.
    std::optional<AccountChoice> sec() const;
    // Whether the user looks accounts up by name (USERS.CARIARAMA = 1), so
    // the window starts in the name field.
    static bool adlaArar(const QSqlDatabase& db, const QString& kullanici);

    // The status column's text.
    static QString durumMetni(const QVariant& aktif)
    {
        return aktif.toInt() == 1 && !aktif.isNull() ? QStringLiteral("Aktif") : QStringLiteral("Pasif");
    }

private:
    Dataset m_liste;
};

} // namespace darvo
