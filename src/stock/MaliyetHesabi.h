#pragma once
// The cost and average runs the user starts: the database's procedures
// (schema/0122; docs/STOCK.md "Cost runs") for one stock or for every
// stock. The stock card's "Maliyet Hesapla", its monthly sales averages, the
// opening balance and the calculation dialogs of the main menu all run them
// through here.
//
// A run for one stock is one statement committed by itself. A run for every
// stock goes stock by stock in code order, each committed by itself, so a
// long run holds no stock's rows longer than its own walk, reports its
// progress before each stock and may be cancelled between two stocks:
//
//   MaliyetSonucu s = maliyetHesapla(db, MaliyetTuru::Fifo, {}, true,
//                                    [&](int yapilan, int toplam, const QString& kod) { ...; return !iptal; });
//   s.hatalar: the stocks whose run failed, with the database's message

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo::stock {

enum class MaliyetTuru {
    OrtalamaSatis,   // STOK_ORTALMA_MIKTAR: the monthly sales averages
    OrtalamaMaliyet, // STOK_ORTALAMA_MALIYET_RUN: moving average cost
    Fifo,            // STOK_FIFO_MALIYET_RUN: FIFO and LIFO costs
    SonAlis,         // STOK_SON_MALIYET_RUN: last purchase cost
};

// The statement that runs the kind for the stock bound to its one parameter.
QString maliyetSql(MaliyetTuru tur);
// TF_Ortalama_Maliyet_Hesapla's MaliyetTipi: 2 FIFO, anything else average.
MaliyetTuru maliyetTipiTuru(int maliyetTipi);
// The dialog's caption and the message it shows when a run is over.
QString maliyetBasligi(MaliyetTuru tur);
QString maliyetTamamMesaji(MaliyetTuru tur);

// Runs the kind for one stock, committed by itself; a write of another
// workstation met on the way is waited for and tried again. Throws
// DatabaseError with the database's message.
void maliyetCalistir(const QSqlDatabase& db, MaliyetTuru tur, const QString& stokKodu);

struct MaliyetHatasi {
    QString stokKodu;
    QString mesaj; // the database's
};

struct MaliyetSonucu {
    int toplam = 0;   // stocks to run
    int yapilan = 0;  // stocks run, failed ones included
    QList<MaliyetHatasi> hatalar;
    bool iptal = false;
};

// Called before each stock of a run over every stock, and once more at the
// end (yapilan == toplam, empty code); false cancels before that stock.
using MaliyetIlerlemesi = std::function<bool(int yapilan, int toplam, const QString& stokKodu)>;

// Every stock, one by one, each committed by itself. With `hatalariKaydet`
// a failing stock is recorded and the run goes on with the next; without
// it the first failure is thrown (the stocks before it stay done).
MaliyetSonucu tumStoklariCalistir(const QSqlDatabase& db, MaliyetTuru tur, bool hatalariKaydet,
                                  const MaliyetIlerlemesi& ilerleme = {});

// "Hesapla" of the calculation dialogs: with `kontrollu` (the box "Kontrollü
// Hesapla Hata Oluşanı Göster") every stock, failures recorded; otherwise
// the chosen stock, or every stock when none is chosen, stopping at the
// first failure, which is thrown.
MaliyetSonucu maliyetHesapla(const QSqlDatabase& db, MaliyetTuru tur, const QString& stokKodu, bool kontrollu,
                             const MaliyetIlerlemesi& ilerleme = {});

} // namespace darvo::stock
