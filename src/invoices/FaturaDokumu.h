#pragma once
// Printing a saved invoice with the design file the print setup chose:
// a template (".FR3") previewed over the invoice's print views, or a text
// layout (".Mvr") rendered by MsDosDok for each copy, raw to a text port or
// in a fixed-pitch font on a system printer.
//
// The print setup itself is a window (ui/report/TF_Dos_Yazdir); the form
// hands its choice here, with where copies go, so the whole print runs in
// tests without a printer.

#include "report/Template.h"
#include "report/TextPrint.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

struct FaturaDokumIstegi {
    QString dosya;        // the design file's path
    bool windows = false; // a system printer, else a text port
    QString yazici;       // the printer or port
    int adet = 1;         // copies
    int font = 0;         // the user's print font size (USERS.DOKUMFONT)
};

// Where a print goes. Each text copy is one call (one print job); the
// template gets the file and its datasets and previews them.
struct FaturaDokumCikisi {
    std::function<void(const textprint::TextDocument&, const QString& yazici)> metinPortu;
    std::function<void(const textprint::TextDocument&, const QString& yazici, int font)> windowsYazicisi;
    std::function<bool(const QString& dosya, const report::Bindings& veri)> sablon;
};

enum class FaturaDokumSonucu {
    DosyaYok,   // the design file is not there: nothing happened
    Durmadi,    // the file was there, but the print stopped (a message said why)
    Yazdirildi,
};

// `bugun` gives the day's rates to a template. A missing file, a font
// below 6 for a system printer, a layout that cannot be read or that names
// a column the invoice does not have, and a printer that refuses the text
// are told through `port`; nothing is printed then.
FaturaDokumSonucu faturaDokumu(const QSqlDatabase& db, qint64 indexNo, const FaturaDokumIstegi& istek, UserPort& port,
                               const FaturaDokumCikisi& cikis, const QDate& bugun = QDate::currentDate());

// The template's datasets: frxSirket (the firm's card, FIRMA), frxFaturaBaslik
// (VW_FATURA_BASLIK), frxFaturaDetay (VW_FATURA_HAREKET), frxFaturaKDV (per
// VAT rate KDV, MATRAH and KDVTUTARI, after the invoice's discounts),
// frxDolar and frxEuro (the rates of currencies 1 and 2 on `bugun`).
report::Bindings faturaSablonVerileri(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun);

// "Fatura No " + series + "-" + number: the print setup's title.
QString faturaDokumBasligi(const QSqlDatabase& db, qint64 indexNo);

QString faturaDosyasiYokMesaji();

} // namespace darvo::invoices
