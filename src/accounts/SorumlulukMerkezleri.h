#pragma once
// Responsibility centres (SORUMLULUK_MERKEZI): the list the centre editor
// keeps, and the income and expense analysis per centre.
//
// The list: every centre by number, seen whole, active or passive
// ("Durum"). A new centre takes its number from the database's generator,
// so two workstations adding at once get two numbers; it starts active. A
// centre that documents, movements or users still name is not deleted: the
// database refuses it (SORUMLULUK_MERKEZI_KULLANIMDA) and the user is told
// to make it passive. Adding, changing and deleting ask the right "a201"
// ('E', 'D', 'S').
//
// The analysis writes one TEMP row per tagged movement of the three
// sources, in one bound INSERT ... SELECT (TEMP is per connection, so two
// workstations analysing at once never see each other's rows):
//   current accounts: CARI_HAREKET, codes 0, 3, 4, 5, 6, 20 to 23; an
//     opening (code 0) without amounts is left out;
//   cash: KASA_HAREKET, the cash codes of merkezKasaKodlari(); a box in
//     another currency counts in lira at the rate of the movement's day
//     (the newest rate up to that day; none at all: 1);
//   bank: the employee transfers and general expenses. The bank exit slip
//     posts them as code 2 with the slip line's kind 6 (employee) or 7
//     (expense), so they are found by that kind; rows written as 12 or 13
//     are taken too.
// Columns: ALAN1 centre, ALAN2 "CARİ" / "KASA" / "BANKA", ALAN3 document
// number, ALAN4 operation code, ALAN5 account, box or bank code, ALAN6
// description (cash: ILGILI), ALAN21 its name, ALAN11 out (account debit,
// cash and bank credit), ALAN12 in, ALAN22 the moment.

#include "db/Dataset.h"
#include "report/ReportSource.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::accounts {

class SorumlulukMerkezleri {
public:
    static constexpr const char* HakKodu = "a201";
    static constexpr int AdUzunlugu = 50;
    enum class Durum { Hepsi, Aktif, Pasif };

    SorumlulukMerkezleri(const QSqlDatabase& db, UserPort& port);
    SorumlulukMerkezleri(const SorumlulukMerkezleri&) = delete;
    SorumlulukMerkezleri& operator=(const SorumlulukMerkezleri&) = delete;

    // Every centre by number; each save reads the list again.
    void open();
    Dataset& rows() { return m_rows; }

    // "Durum": all, the active or the passive ones.
    void setDurum(Durum durum);
    Durum durum() const { return m_durum; }

    // "Yeni Kayıt": asks for the name; a confirmed one starts a new active
    // row, left in insert for "Kaydet" or "İptal". False when the user
    // cancelled or typed nothing.
    bool yeniKayit();
    bool addNew(const QString& ad);
    // "Kayıt Sil": the question, then the row goes (delete right); a centre
    // in use is refused with kullanimdaMetni() and stays. A new row not
    // saved yet is just dropped. True when a row was deleted.
    bool kayitSil();

    static QString girisBasligi() { return QStringLiteral("Sorumluluk Merkezi "); }
    static QString girisSorusu() { return QStringLiteral("Yeni Sorumluluk Merkezi Adı Giriniz"); }
    static QString silmeSorusu() { return QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"); }
    static QString kullanimdaMetni();

private:
    QSqlDatabase m_db;
    UserPort& m_port;
    Dataset m_rows;
    Durum m_durum = Durum::Hepsi;
};

// ---- the analysis ----

enum class MerkezRaporTipi { Detayli = 1, Ozet = 2 };

struct MerkezAnalizKriteri {
    std::optional<int> merkez; // none: every centre
    bool tarihSiniri = true;   // "Hareket Tarihleri ": both days whole
    QDate baslangic;
    QDate bitis;
};

// The operation codes each source is taken with.
QList<int> merkezCariKodlari();
QList<int> merkezKasaKodlari();
QList<int> merkezBankaKodlari();

// Empties this connection's TEMP and writes the analysis rows; the number
// of rows written.
int merkezAnaliziYaz(const QSqlDatabase& db, const MerkezAnalizKriteri& k);

// The rows the print-out lists, read from TEMP: the detailed list (ALAN1 ..
// ALAN22 by moment, centre, source, code, number) or the summary per
// centre, source, code and name (ALAN1, ALAN2, ALAN5, ALAN21, ADET, BORC
// the outgoing sum, ALACAK the incoming sum).
report::SourcePtr merkezAnalizSatirlari(const QSqlDatabase& db, MerkezRaporTipi tip);

} // namespace darvo::accounts
