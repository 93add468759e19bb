#pragma once
// F9 of a saved document printed through its design kind (the invoice, the
// dispatch note): the print setup of the kind, whose template designer
// previews this document's datasets, then the chosen design file through
// report::belgeDokumu, with the window's outputs: raw text to a port, the
// lines in a fixed-pitch font on a system printer, a template's preview.

#include "report/MvrBelgeDokumu.h"
#include "report/PrintKinds.h"

#include <QString>

#include <optional>

class QWidget;

namespace darvo {
class UserPort;
}

namespace darvo::report {

struct BelgeYazdirma {
    int tur = 0; // the design kind
    QString baslik; // the print setup's title
    QString belgeAdi; // the print job's name on a system printer
    PreviewData onizleme; // the designer's preview while the setup is open
    int font = 0; // USERS.DOKUMFONT
};

// The print setup of the kind, its designer previewing this document: the
// design file chosen (its full path), printer, print type and copies; none
// when the setup was cancelled.
std::optional<BelgeDokumIstegi> belgeDosyasiSec(const BelgeYazdirma& yazdirma, QWidget* parent);

// True when the document went out (a text print sent, a template's
// preview shown); false when the setup was cancelled or the print stopped,
// which the print has told the user.
bool belgeYazdir(const BelgeYazdirma& yazdirma, const BelgeDokumTuru& tur, UserPort& port, QWidget* parent);
// The same, saying how it went; none when the print setup was cancelled.
std::optional<BelgeDokumSonucu> belgeYazdirSonucu(const BelgeYazdirma& yazdirma, const BelgeDokumTuru& tur,
                                                  UserPort& port, QWidget* parent);

} // namespace darvo::report
