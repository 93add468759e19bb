#pragma once
// The stock definition lists: groups, manufacturers, warehouses with their
// three type lists, VAT groups, shelves and units, which stock cards and
// document lines point at.
//
// All of them are edited the same way, so one class keeps any of them and a
// row of ListeTanimi says what differs. The list is chosen by its member
// only: table and column names come from the fixed table below, never from
// text given from outside.
//
// Keys: the editors leave the key of a new row empty and the database draws
// it from the list's generator when the row is saved (two workstations adding
// at once get different keys). A VAT group's number is the exception: users
// know a rate by it, so they type it.
//
// A value still in use is not deleted: the database refuses it and the
// dataset shows its "linked records" warning; the row stays.
//
//   WidgetUserPort port(this);
//   TanimListesi gruplar(db, Liste::StokGrubu, port);
//   gruplar.open();
//   if (gruplar.yeniKayit()) ... // asked for the name, the row waits in insert
//   gruplar.rows().post();

#include "core/Choices.h"
#include "db/Dataset.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <memory>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

enum class Liste { StokGrubu, UreticiFirma, Depo, DepoTipi1, DepoTipi2, DepoTipi3, Kdv, Raf, Birim };

// One member of the family.
struct ListeTanimi {
    Liste liste;
    QString tablo;
    QString anahtar;         // the key column
    QString adAlani;         // the name column the input box fills
    int adUzunlugu;          // its length in characters
    bool anahtarYazilir;     // the user types the key (VAT groups)
    bool haklarSorulur;      // adding, changing and deleting ask a201 (the type lists ask nothing)
    QString baslik;          // the editor's caption
    QString kolonBasligi;    // the name column's title in the grid
    QString girisBasligi;    // the input box of "Yeni Kayıt"; empty when the list has none
    QString girisSorusu;
    QString silmeSorusu;     // asked before a delete; empty when nothing is asked

    static const ListeTanimi& of(Liste liste);
};

// Tells open windows that a list changed (a row saved or deleted), so combos
// and lookups that offer the list read it again.
class StockListEvents : public QObject {
    Q_OBJECT
public:
    static StockListEvents& instance();
signals:
    void changed(darvo::stock::Liste liste);
};

class TanimListesi {
public:
    static constexpr const char* HakKodu = "a201";

    // `port` asks the user and must outlive the list.
    TanimListesi(const QSqlDatabase& db, Liste liste, UserPort& port);
    TanimListesi(const TanimListesi&) = delete;
    TanimListesi& operator=(const TanimListesi&) = delete;

    const ListeTanimi& tanim() const { return m_tanim; }

    // Reads the list, by key. Each save re-reads it.
    void open();
    // Reads it again unless a row is being entered (a window brought forward).
    void reread();
    Dataset& rows() { return m_rows; }
    bool entering() const { return m_rows.isEditing(); }

    // "Yeni Kayıt": asks for the name with the list's input box; a confirmed
    // name starts a new row holding it (add right), left in insert for the
    // user to save or cancel. False when the user cancelled or the list
    // refused; nothing was started then.
    bool yeniKayit();
    // A new row with this name, as a confirmed input box starts it. A blank
    // name or one longer than the column starts nothing and answers false.
    bool addNew(const QString& ad);
    // "Kayıt Sil": asks the list's question (when it has one); on yes the
    // current row is deleted (delete right). True when a row was deleted.
    bool kayitSil();

    // (key, name) of every row read, by key: what a lookup of the list offers.
    Choices choices() const;

private:
    void checkRow();

    const ListeTanimi& m_tanim;
    UserPort& m_port;
    Dataset m_rows;
};

// The warehouse editor's lists: the warehouses and their three type lists.
class DepoTanimlari {
public:
    DepoTanimlari(const QSqlDatabase& db, UserPort& port);

    void open();
    TanimListesi& depolar() { return m_depolar; }
    // Type list 1 to 3.
    TanimListesi& tipler(int n) { return *m_tipler.at(n - 1); }
    // The warehouse column of type list n: TIPI, TIPI2, TIPI3.
    static QString tipAlani(int n);

    // The space key in the warehouse grid, on the column showing type `tip`
    // (1 to 3) or on another column (0): the current warehouse goes into edit
    // (change right); on a type column that type is cleared and the warehouse
    // saved, the other two types untouched.
    void bosluk(int tip);

    // The type lists' shared "Kaydet": saves each list being entered;
    // "İptal" cancels all three.
    bool tiplerGiriliyor() const;
    void tipleriKaydet();
    void tipleriIptal();

private:
    TanimListesi m_depolar;
    std::array<std::unique_ptr<TanimListesi>, 3> m_tipler;
};

} // namespace darvo::stock
