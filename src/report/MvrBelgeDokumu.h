#pragma once
// Printing a saved document with the design file its print setup chose:
// a template (".FR3", any letter case) previewed over the document's
// datasets, or a text layout (".Mvr") rendered once per copy, raw to a text
// port or in a fixed-pitch font on a system printer. The invoice and the
// dispatch note print through here; each gives its own datasets, its
// renderer and its missing-file message.
//
// The print setup itself is a window (ui/report/TF_Dos_Yazdir); the form
// hands its choice here, with where copies go, so the whole print runs in
// tests without a printer.

#include "report/MvrDuzeni.h"
#include "report/Template.h"
#include "report/TextPrint.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace darvo {
class UserPort;
}

namespace darvo::report {

struct BelgeDokumIstegi {
    QString dosya; // the design file's path
    bool windows = false; // a system printer, else a text port
    QString yazici; // the printer or port
    int adet = 1; // copies
    int font = 0; // the user's print font size (USERS.DOKUMFONT)
};

// Where a print goes. Each text copy is one call (one print job); the
// template gets the file and its datasets and previews them.
struct BelgeDokumCikisi {
    std::function<void(const textprint::TextDocument&, const QString& yazici)> metinPortu;
    std::function<void(const textprint::TextDocument&, const QString& yazici, int font)> windowsYazicisi;
    std::function<bool(const QString& dosya, const Bindings& veri)> sablon;
};

enum class BelgeDokumSonucu {
    DosyaYok, // the design file is not there: nothing happened
    Durmadi, // the file was there, but the print stopped (a message said why)
    Yazdirildi,
};

// What a document kind gives the print.
struct BelgeDokumTuru {
    QString dosyaYokMesaji; // the design file is missing
    QString okunamadiMesaji; // the text layout cannot be opened (the reason follows)
    // The template's datasets, read when a template prints.
    std::function<Bindings()> sablonVerileri;
    // A renderer of the layout: checks it against the catalogue (throws
    // MvrAlanHatasi) and returns the copy maker; the flag says a text port.
    std::function<std::function<textprint::TextDocument(bool metinPortu)>(const MvrDuzeni&)> metin;
};

// The text print of a kind whose renderer R is made of the firm connection
// and the layout (checking it) and prints one copy with
// R::yazdir(indexNo, metinPortu).
template <class R>
std::function<std::function<textprint::TextDocument(bool)>(const MvrDuzeni&)> belgeMetni(const QSqlDatabase& db,
                                                                                         qint64 indexNo)
{
    return [db, indexNo](const MvrDuzeni& duzen) {
        auto r = std::make_shared<R>(db, duzen);
        return std::function<textprint::TextDocument(bool)>(
            [r, indexNo](bool metinPortu) { return r->yazdir(indexNo, metinPortu); });
    };
}

// A missing file, a font below 6 for a system printer, a layout that cannot
// be read or that names a column the document does not have, and a printer
// that refuses the text are told through `port`; nothing is printed then.
BelgeDokumSonucu belgeDokumu(const BelgeDokumTuru& tur, const BelgeDokumIstegi& istek, UserPort& port,
                             const BelgeDokumCikisi& cikis);

} // namespace darvo::report
