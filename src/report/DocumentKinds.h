#pragma once
// The document kinds 1 to 24 that print through a design file, and what the
// print setup proposes for each: the design file (the user's own from USERS,
// or a fixed default name), the print type and the printer list.
//
// The window (ui/report/TF_Dos_Yazdir) only shows these proposals and hands
// the choice on; everything it decides is here.

#include "report/MvrDuzeni.h"
#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::report {

// DokumTuru: the print type.
enum DokumTuruDegeri { MsDos = 0, Windows = 1 };

struct BelgeTuru {
    int kind;
    const char* defaultFile;   // resolved in the active year's folder
    const char* userColumn;    // USERS column of the user's own file; nullptr: always the default
    bool windowsPreset;        // kinds 3 and up always propose "Windows"
};

// nullptr outside 1..24.
const BelgeTuru* belgeTuru(int kind);

// The user's print settings (USERS).
struct KullaniciDokumAyarlari {
    int DOKUMTURU = 0;
    QString YAZICI, YAZICI_IRS;
    QString FATURA_DOSYASI, IRSALIYE_DOSYASI, SIPARIS_DOSYASI, STOKFIS_DOSYASI;

    // The row of `user` (compared upper-cased); an unknown user has none.
    static KullaniciDokumAyarlari oku(const QSqlDatabase& db, const QString& user);
};

struct DokumOnerisi {
    QString dosya;     // the design file as the file field shows it
    int tur = MsDos;   // DokumTuruDegeri
    bool eFatura = false; // kind 1: the e-invoice step is offered
};

DokumOnerisi dokumOnerisi(int kind, const KullaniciDokumAyarlari& user);

// The file name without double quotes, as DokumDosyasi keeps it.
QString temizDosyaAdi(const QString& text);
// True when the name (without double quotes) ends in FR3, any case.
bool sablonDosyasi(const QString& text);

inline constexpr const char* VarsayilanEki = " (Varsayılan)";

struct YaziciListesi {
    QStringList entries;
    int selected = -1;
    int windowsCount = 0;  // the first entries are the installed printers
};

// The printer field's list: the installed printers, the program's printer
// marked " (Varsayılan)" and selected, then "LPT1:", "LPT2:", "COM1:", and
// `ownPrinter` (the user's own printer setting) appended and selected when
// it is not empty.
YaziciListesi yaziciListesi(const QStringList& installed, const QString& programPrinter,
                            const QString& ownPrinter = QString());

// An entry of the list without its " (Varsayılan)" mark.
QString yaziciAdi(const QString& entry);

// The design file's path: a bare name is looked for in `folder` (the active
// year's folder).
QString dokumDosyasiYolu(const QString& file, const QString& folder);

// The template a kind prints with when the user has not designed one:
// kinds 3 to 24 under their default file, invoices (kind 1, whose default
// file is a text layout) under "Fatura.fr3". Kind 2 has none yet.
bool hasDefaultTemplate(int kind);
Template defaultTemplate(int kind);
// The file name a kind's default template is written under.
QString defaultTemplateFile(int kind);
// The invoice's default text layout ("Fatura.Mvr").
MvrDuzeni defaultInvoiceLayout();
// Writes the kind's default design to `path` when the file is missing and
// `path` names one of the kind's default files: the default template, or
// for invoices the default text layout. True when it wrote one.
bool ensureDefaultTemplate(int kind, const QString& path);

// The datasets the print of a kind hands to its template.
QStringList templateDatasets(int kind);

} // namespace darvo::report
