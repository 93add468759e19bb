#pragma once
// The cheque and note listing ("Çek Senet Listesi") and the bank card's
// lists of the items at one bank, without windows: which rows each tab or
// window lists, their count, total and average maturity, the history of the
// chosen item and the wording of the status codes.
//
// Conditions are the program's text with bound values; which conditions a
// statement has depends only on which filters are set. Every window reads;
// nothing here writes.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "db/SqlKosulu.h"
#include "portfolio/Durumlar.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::portfolio {

// The listing's four tabs, by their index (AcilacakSayfa).
enum class ListeSayfasi { FirmaCekleri = 0, PortfoyCekleri = 1, FirmaSenetleri = 2, PortfoySenetleri = 3 };
EvrakTuru sayfaTuru(ListeSayfasi sayfa);

struct TarihAraligi {
    QDate bas;
    QDate bit; // included
};

struct ListeFiltresi {
    QString cariKod;                     // VERILENKISI or ALINANKISI; empty: every account
    std::optional<TarihAraligi> vade;    // "Vade Tarih :" when its limit is ticked
    std::optional<TarihAraligi> tarih;   // KESIDETARIHI (issued) or TARIH (received)
    QString bankaKod;                    // CEKBANKA or VERILENBANKAKODU; the firm notes have none
    QString kasaKod;
    QString ciroKod;                     // received tabs only
    Decimal enAz;                        // above 0: TUTAR >= it
    Decimal enCok;                       // above 0: TUTAR <= it
    QString numara;                      // the item's number as typed; empty: any
    std::optional<int> merkez;           // S_MERKEZI
    QList<int> durumlar;                 // the ticked boxes' codes; empty: every status
    QString sira;                        // a title click's column; empty: by due date
};

// A status box of a tab or bank window: its caption, the codes it selects
// and whether it starts ticked.
struct DurumKutusu {
    QString baslik;
    QList<int> kodlar;
    bool secili = false;
};
const QList<DurumKutusu>& durumKutulari(ListeSayfasi sayfa);
// The codes of the ticked boxes, in the table's order.
QList<int> seciliKodlar(const QList<DurumKutusu>& kutular, const QList<bool>& isaretler);

// A column of a tab's grid: the field it shows, its caption and whether a
// title click sorts by it (only the table's own columns do).
struct ListeKolonu {
    QString alan;
    QString baslik;
    bool siralanir = true;
};
const QList<ListeKolonu>& listeKolonlari(ListeSayfasi sayfa);
// The key field of a tab's rows (CEKNO, PORTFOYNO, INDEXNO).
QString anahtarAlani(ListeSayfasi sayfa);

// Sets `ds` up to list a tab's rows: the table's columns of the grid with the looked-up names (ADISOYADI,
// KURADI, BANKAADI, KASAADI, CIROADI, MERKEZADI), ordered by due date or by
// the title click's column, largest first, then due date. Opening is the
// caller's.
void listeyiKur(Dataset& ds, ListeSayfasi sayfa, const ListeFiltresi& filtre);
// The filters' conditions alone (not the tab's own "no number" row), the
// columns named with `onEk` before them: "E." in the list, "" for the
// print-out's statement.
SqlKosulu listeKosulu(ListeSayfasi sayfa, const ListeFiltresi& filtre, const QString& onEk = QString());
// " ORDER BY ..." of the list: by due date, or by the title click's column
// largest first, then due date; the key last.
QString listeSirasi(ListeSayfasi sayfa, const ListeFiltresi& filtre, const QString& onEk = QString());

struct ListeToplami {
    int sayi = 0;
    Decimal tutar;
    std::optional<qint64> ortVade; // days to the due dates, weighted by amount; none when nothing is listed
};
// The count, total and average maturity from `gun` of the rows the tab
// lists with `filtre`.
ListeToplami listeToplami(const QSqlDatabase& db, ListeSayfasi sayfa, const ListeFiltresi& filtre,
                          const QDate& gun = QDate::currentDate());
// "Ort Vade : " + the days, or the caption alone when there is no average.
QString ortVadeMetni(const QString& baslik, const std::optional<qint64>& gun);

// The history of one item of a tab (HARAKET, TARIH, DOSYANO, ACIKLAMA) in
// the order it was written.
void hareketleriKur(Dataset& ds, ListeSayfasi sayfa, const QVariant& anahtar);

// "Durum" of a tab's rows and "Hareket" of its history rows, in the
// listing's words; other codes show nothing.
QString listeDurumMetni(ListeSayfasi sayfa, int kod);
QString listeHareketMetni(ListeSayfasi sayfa, int kod);

// ---- the items at one bank (the bank card's three lists) ----
enum class BankadakiEvrak { Cekler, Senetler, FirmaCekleri };
const QList<DurumKutusu>& bankaDurumKutulari(BankadakiEvrak tur);
QString bankaDurumMetni(BankadakiEvrak tur, int kod);
// Received items lodged at `bankaKodu` (VERILENBANKAKODU) or the firm's
// cheques drawn on it (CEKBANKA) with one of `durumlar`; none: every status.
// The firm cheques carry the payee's name (ADISOYADI) and the currency's (KURADI).
void bankadakileriKur(Dataset& ds, BankadakiEvrak tur, const QString& bankaKodu, const QList<int>& durumlar);
// The bank card's row the windows show at the top; `var` false when no
// bank has the code.
struct BankaOzeti {
    bool var = false;
    QString kod, ad, sube;
    Decimal bakiye, cekToplam, senetToplam;
};
BankaOzeti bankaOzeti(const QSqlDatabase& db, const QString& bankaKodu);
ListeToplami bankadakiToplam(const QSqlDatabase& db, BankadakiEvrak tur, const QString& bankaKodu,
                             const QList<int>& durumlar, const QDate& gun = QDate::currentDate());

} // namespace darvo::portfolio
