#pragma once
// Item packages: named sets of stock lines a sales invoice takes in at once
// (FATURA_PAKET_BASLIK and its lines FATURA_PAKET_AYRINTI).
//
// FaturaPaketleri is what "Fatura Paket" edits: the packages and the lines
// of the current one. A new line opens the stock picker and takes the
// chosen stock's code, first sales price, warehouse, unit, minimum quantity
// and currency; a line saved without a stock is dropped without a word.
// Keys come from the tables' generators when a row is saved. Rights a055: E
// to add, D to change, S to delete a package or a line.
//
// PaketArama is the search under the picker "Paket Arama": the packages
// whose name begins with the typed text, letter case ignored the Turkish
// way ("ki" finds "KİLİT", "KI" does not find "kilit" but "kılıf"). The
// text is a bound value.
//
//   WidgetUserPort port(this);
//   FaturaPaketleri paketler(db, port);
//   paketler.open();
//   paketler.satirlar().append(); // the stock picker opens

#include "db/Dataset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::stock {
struct SecilenStok;
}

namespace darvo::invoices {

class FaturaPaketleri {
public:
    static constexpr const char* HakKodu = "a055";

    // `port` asks the user and must outlive the lists.
    FaturaPaketleri(const QSqlDatabase& db, UserPort& port);
    FaturaPaketleri(const FaturaPaketleri&) = delete;
    FaturaPaketleri& operator=(const FaturaPaketleri&) = delete;

    // Reads the packages by key and the lines of the current one.
    void open();
    Dataset& basliklar() { return m_basliklar; }
    Dataset& satirlar() { return m_satirlar; }

    // The line being entered takes a chosen stock (what a new line does
    // with the picker's choice).
    void stokAl(const stock::SecilenStok& stok);

    // The name of a stock code for the lines grid; empty for none. Read
    // once per code.
    QString stokAdi(const QString& kod);

private:
    void satirEklenirken();
    void satirEklendi();
    void satirKaydedilirken(Dataset& ds);
    void bosSatiriBirak();

    UserPort& m_port;
    Dataset m_basliklar;
    Dataset m_satirlar;
    QHash<QString, QString> m_stokAdlari;
};

class PaketArama {
public:
    static constexpr int AdUzunlugu = 30; // ACIKLAMA

    explicit PaketArama(const QSqlDatabase& db);
    PaketArama(const PaketArama&) = delete;
    PaketArama& operator=(const PaketArama&) = delete;

    // INDEXNO, ACIKLAMA by name; every package until something is typed.
    Dataset& liste() { return m_liste; }
    void ara(const QString& metin);
    // The current row's key; none when nothing is listed.
    std::optional<qint64> sec() const;

private:
    Dataset m_liste;
};

} // namespace darvo::invoices
