#pragma once
// The small lists of the cash and bank books: the cash-account kinds
// (KASA_TIPLERI, edited in TF_Kasa_Tipleri), the line kinds the cash and
// bank slips offer in their popups (KASA_HAREKET_TIPLERI,
// BANKA_HAREKET_TIPLERI), and the one-column code lists TF_OzelKod edits
// (the bank card's, the expense and the service-income cards' codes).

#include "core/UserPort.h"
#include "db/Dataset.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <climits>
#include <functional>
#include <optional>

namespace darvo::treasury {

// What the small lists edited in a grid share (the cash-account kinds, the
// code lists here, the personnel movement types): the rows, the port the
// window hands them, a new row from a typed name of limited length, and
// the delete the user confirms. The rows' names are checked before a row is
// saved (adiDenetle).
class AdListesi {
public:
    AdListesi(const AdListesi&) = delete;
    AdListesi& operator=(const AdListesi&) = delete;
    virtual ~AdListesi();
    void setPort(UserPort& port) { m_port = &port; }

    Dataset& satirlar() { return m_satirlar; }
    void open();

    // "Kayıt Sil": asks silmeSorusu(), then deletes the current row. False
    // when there is none or the answer is No.
    virtual bool sil();

    static QString silmeSorusu() { return QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"); }

protected:
    AdListesi(const QSqlDatabase& db, UserPort& port);

    // A new row holding the trimmed `ad` in `alan`, left for the user to
    // save. False (the user told `uzunlukMetni`) for an empty name or one
    // longer than `enCok`.
    bool adlaEkle(const QString& alan, const QString& ad, int enCok, const QString& uzunlukMetni);
    // Before a row is saved: a row without a name in `alan` is of no use and
    // is not saved; with `ayniAdMetni`, a name another row has (compared the
    // Turkish way without case) is refused with its text, and a saved row is
    // read again to show what the database gave it.
    void adiDenetle(const QString& alan, std::function<QString(const QString& ad)> ayniAdMetni = {});

    QSqlDatabase m_db;
    UserPort* m_port;
    Dataset m_satirlar;
};

// KASA_TIPLERI: INDEXNO (numbered by the database) and TIPI, the name.
// Rights "a037": 'E' add, 'D' change, 'S' delete (hooked by the window).
class KasaTipleri : public AdListesi {
public:
    static constexpr const char* HakKodu = "a037";

    KasaTipleri(const QSqlDatabase& db, UserPort& port);

    // "Yeni Kayıt" confirmed: a new row with the typed name, left for the
    // user to save. False (the user told) for an empty or too long name.
    bool ekle(const QString& ad);
    // "Kayıt Sil": asks, then deletes. A kind an account has, or one of the
    // kinds the program relies on (0 cash, 1 cheques, 2 notes, 3 card
    // receipts, 5 company-card payments), is refused with a message.
    bool sil() override;

    static QString kullaniliyorMetni() { return QStringLiteral("Bu Kasa Tipi Kullanılıyor, Silinemez !"); }
    static QString ayniAdMetni() { return QStringLiteral("Bu Kasa Tipi Zaten Tanımlı !"); }
};

// Which line kinds a slip offers: the cash slips pass "every kind but 3"
// (the receipt) or "kinds below 6" (the payment).
struct HareketTipiFiltresi {
    QList<int> haric;
    int ustSinir = INT_MAX;  // kinds below it only
};

struct HareketTipi {
    int tip = 0;
    QString adi;
};

enum class HareketTipiTablosu { Kasa, Banka, Cari };

// The kinds in TIP order under the filter.
QList<HareketTipi> hareketTipleri(const QSqlDatabase& db, HareketTipiTablosu tablo, const HareketTipiFiltresi& f = {});

// What the popup hands back: the chosen TIP as text, "kay" after F2 (the
// slip finishes as on its own F2), empty after Esc.
QString hareketTipiSonucu(std::optional<int> tip, bool kaydet);

// A one-column code list edited by TF_OzelKod. The table is one of a fixed
// set, never a name from outside; its column and length come from the
// catalogue. Codes compare the Turkish way without case: "ışık" is taken
// when "IŞIK" is in the list.
class KodListesi : public AdListesi {
public:
    static constexpr const char* HakKodu = "a201";
    // The lists TF_OzelKod opens.
    static const QStringList& tablolar();

    // Throws std::invalid_argument for a table not in tablolar().
    KodListesi(const QSqlDatabase& db, const QString& tablo, UserPort& port);

    Dataset& kodlar() { return satirlar(); }
    QString tablo() const { return m_tablo; }
    QString kolon() const { return m_kolon; }
    int uzunluk() const { return m_uzunluk; }

    // "Y&eni Kayıt" confirmed: a new row holding the code, left for the user
    // to save. False (the user told) for an empty or too long code.
    bool ekle(const QString& kod);

    static QString ayniKodMetni(const QString& kod) { return QStringLiteral("\"%1\" Kodu Listede Var !").arg(kod); }

private:
    QString m_tablo;
    QString m_kolon;
    int m_uzunluk = 0;
};

} // namespace darvo::treasury
