#pragma once
// The text prints of the stock slips for dot-matrix printers, laid out with
// the widths of the stock slips' layout row (STOK_FIS_PARAMETRE).
//
// Entry and exit slips are read through VW_STOK_FIS_BASLIK/_HAREKET (the
// account's name and address, unit, warehouse and currency names and the
// stock's VAT rate come with them); waste, consumption and other-entry
// slips from STOK_ZAI_SARF and its lines. The transfer slip has no text
// print (it prints as a banded print-out only, depoAktarimFisDokumu).
//
// For the slip forms: on F9, `stokFisiMetinleYazdirilir(db)` says which way
// the slip prints; the text way is `stokFisiMetniGonder(...)` (the forms
// layer passes the workstation's text-print settings and print queues, see
// stock/forms/StokFisYazdir.h for the one call a form needs).

#include "db/Decimal.h"
#include "report/Report.h"
#include "report/SlipLayouts.h"
#include "report/Template.h"
#include "report/TextPrint.h"
#include "stock/StokFisi.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::stock {

// The stock slips' row (STOK_FIS_PARAMETRE), shared by the entry and exit
// slips and the waste, consumption and other-entry slips. Widths are the
// stored value modulo 256, as the printers have always taken them; counts
// of lines (SATIRSAYISI, ALTBILGIBOSLUK, USTBOSLUK, DETAYBOSLUK) keep their
// value, a negative count writing nothing.
struct StokFisParametre {
    int STOKKODU = 0, STOKADI = 0, ACIKLAMA = 0, BIRIM = 0, FIYAT = 0, ISK1 = 0, ISK2 = 0, MASRAF = 0,
        MIKTAR = 0, ARATOPLAM = 0, TOPLAMTUTAR = 0, DEPONO = 0, PARABIRIMI = 0, PARAKUR = 0, TLTUTAR = 0,
        NETFIYAT = 0, KDV_ORAN = 0, MASRAFTUTAR = 0;
    int FISNO = 0, TARIH = 0, OZELKOD = 0, FISNOTU = 0, CARIKOD = 0, CARIADI = 0, ADRES1 = 0, ODEME_TARIHI = 0;
    int ONCEKI_BAKIYE = 0, SON_BAKIYE = 0, ISK1_TOPLAM = 0, ISK2_TOPLAM = 0, TOPLAMISKONTO = 0, ARATOPLAM2 = 0,
        MASRAFTOPLAM = 0, ALTMASRAF = 0, GENELTOPLAM = 0;
    int SATIRSAYISI = 0, SOLBOSLUK = 0, ALTBILGIBOSLUK = 0, USTBOSLUK = 0, DETAYBOSLUK = 0, DETAYETIKET = 0;
    QString DEFAULPRINTER;
    int YAZDIRMA_TIPI = 0;

    // The table's row; a table without rows gives all zeros. Throws
    // DatabaseError.
    static StokFisParametre oku(const QSqlDatabase& db);
};

struct StokFisDokumSatiri {
    QString stokKodu;
    QString stokAdi;
    QString aciklama;   // the line's note
    Decimal miktar;
    QString birimAdi;
    Decimal fiyat;
    Decimal isk1, isk2, masraf; // percentages
    Decimal araToplam;  // the line's ARATOPLAM
    Decimal toplamTutar;
    QString depoAdi;
    QString paraBirimiAdi;
    Decimal paraKur;    // 0 when the line has none
    Decimal netFiyat;
    Decimal kdvOran;    // the stock's VAT rate; 0 when its group has none
    Decimal masrafTutar;
};

struct StokFisDokumBilgisi {
    StokFisTuru tur = StokFisTuru::Giris;
    QString fisNo;
    QDate tarih;
    QString saat;       // "hh:nn" of an exit slip
    QDate odemeTarihi;
    QString ozelKod;
    QString aciklama;   // the slip's note
    QString cariKod, cariAd;
    QString adres1, adres2, il, ilce; // the address the account chose (home or work)
    Decimal araToplam, topIsk1, topIsk2, topIskonto, toplamMasraf, altMasraf, genelToplam;
    Decimal cariBakiye; // the account's balance with the slip in it, as the slip stored it
    QList<StokFisDokumSatiri> satirlar;
};

// The slip `indexNo` of kind `tur` as its print shows it. Throws
// std::runtime_error "Stok fişi bulunamadı." when there is no such slip of
// that kind, DatabaseError on a failed query. Not for the transfer slip.
StokFisDokumBilgisi stokFisiDokumBilgisi(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo);

// The printed page of a slip, byte for byte as the printers take it.
textprint::TextDocument stokFisiMetni(const StokFisParametre& p, const StokFisDokumBilgisi& fis);
// The same read from the database with its layout row.
textprint::TextDocument stokFisiMetni(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo);

// True when the layout row asks for the text print (YAZDIRMA_TIPI 1), false
// for the banded print-out.
bool stokFisiMetinleYazdirilir(const QSqlDatabase& db);

// Where a slip's text goes: the exit slip to the row's DEFAULPRINTER, else
// the user's own printer (USERS.YAZICI), else "lpt1:"; every other kind to
// "lpt1:". The workstation's text-print settings map the port to a device,
// queue or file.
QString stokFisiMetinYazicisi(StokFisTuru tur, const StokFisParametre& p, const QString& kullaniciYazicisi);

// Builds the slip's text and sends it to its printer. `yaziciKuyruklari`
// are the machine's print queues. Throws textprint::TextPrintError with the
// message for the user when the printer is not set up or refuses the bytes,
// and what stokFisiDokumBilgisi throws.
void stokFisiMetniGonder(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo, const QString& kullaniciYazicisi,
                         const textprint::TextPrintSettings& ayarlar, const QStringList& yaziciKuyruklari);

// ------------------------------------------------------ banded print-outs

// TF_Stok_Fis_Dokum: the entry or exit slip `indexNo` on A4 with the firm's
// header. `dovizli` adds the currency columns and the summary in the
// account's currency (the exit slip's layout when the firm works with
// foreign currency; the entry slip always has them).
report::Report stokFisDokumu(const QSqlDatabase& db, qint64 indexNo, bool dovizli);

// TF_Stok_Zai_Sarf_Dokum: the waste, consumption or other-entry slip
// `indexNo` (titled by its TIP), printed even without lines.
report::Report stokZaiSarfDokumu(const QSqlDatabase& db, qint64 indexNo);

// TF_Stok_Depo_Aktarim_Fis: the warehouse transfer slip `indexNo` on A4
// with the firm's header: its source warehouse, the lines with their target
// warehouses, the total, the signature captions and the line count.
report::Report depoAktarimFisDokumu(const QSqlDatabase& db, qint64 indexNo);

// The datasets a user-designed template of the exit slip (design kind 4)
// reads: "frxSirket" (FIRMA), "frxStokFisBaslik" (VW_STOK_FIS_BASLIK and
// S_YAZIILE, the total in words with the firm's currency and "Krs") and
// "frxStokFisDetay" (VW_STOK_FIS_HAREKET in line order).
report::Bindings stokFisiSablonVerileri(const QSqlDatabase& db, qint64 indexNo);

// Why the exit slip's chosen design file cannot print: the missing-file
// message; empty when it exists (a file that is not a template then prints
// nothing, without a message: report::sablonDosyasi).
QString stokFisiSablonEngeli(const QString& path);

// The title of the template print's setup: "Stok Fiş No " + FISSOL + "-" +
// FISSAG.
QString stokFisiSablonBasligi(const QSqlDatabase& db, qint64 indexNo);

} // namespace darvo::stock
