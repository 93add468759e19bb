#pragma once
// The portfolio's items and their status codes (docs/PORTFOLIO.md).
//
// Four tables hold the items: cheques and notes received from customers and
// the firm's own issued ones. Each screen words a status its own way; the
// texts are kept here, once per screen family.

#include <QString>

namespace darvo::portfolio {

enum class EvrakTuru { AlinanCek, AlinanSenet, VerilenCek, VerilenSenet };

// Status codes of received items (CEKDURUMU, SENETDURUMU and HARAKET).
namespace durum {
constexpr int Portfoy = 0;
constexpr int Ciro = 1;
constexpr int TahsilEdildi = 2;
constexpr int BankayaTahsile = 3;
constexpr int BankayaTeminata = 4;
constexpr int Karsiliksiz = 5;
constexpr int Iade = 6;
constexpr int Iade2 = 7;
constexpr int BankadanTahsil = 8;
} // namespace durum

// The table of a kind, its key column and its status column.
struct EvrakTablosu {
    const char* tablo;      // CEKLER_ALINAN
    const char* anahtar;    // PORTFOYNO
    const char* durum;      // CEKDURUMU
    const char* hareket;    // CEKLER_ALINAN_HAREKET
    const char* ureteci;    // CEKPORTFOYNO; empty for issued cheques
};
const EvrakTablosu& tablo(EvrakTuru tur);
bool alinan(EvrakTuru tur);
bool cek(EvrakTuru tur);

// The listing's wording (Portföy, Ciro, Tahsil Edildi, ...), codes 0 to 8.
QString durumMetni(int kod);
// The pickers': "Portföyde", "Karşılıksız", "Ciro Edildi"; others as the listing.
QString secimDurumMetni(int kod);
// The detail windows': codes 0 to 6; `senetHareketi` for the note history's
// status column, which words 4 as the listing does.
QString ayrintiDurumMetni(int kod, bool senetHareketi = false);
// Issued items: 0 "Ödenmemiş" ("Ödemmemiş" on the issued-cheque screens),
// 1 "Ödenmiş", 2 "Teminata Verildi", 3 "Bankadan Ödenmiş", 4 "İade Edilmiş".
QString verilenDurumMetni(int kod, bool cekEkrani);

} // namespace darvo::portfolio

#include <QList>
#include <QPair>
#include <QSqlDatabase>

namespace darvo::portfolio {

// The operation types of the cheque and note slips (CEKSENET_HAREKET_TIPLERI)
// as (TIP, ADI) by TIP; with `tipSiniri` >= 0 only those below it.
QList<QPair<int, QString>> hareketTipleri(const QSqlDatabase& db, int tipSiniri = -1);

} // namespace darvo::portfolio
