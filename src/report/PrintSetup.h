#pragma once
// What the print setup proposes for a print kind (report/PrintKinds.h): the
// design file (the user's own from USERS, or the kind's default name), the
// print type and the printer list.
//
// The window (ui/report/TF_Dos_Yazdir) only shows these proposals and hands
// the choice on; everything it decides is here.

#include "report/PrintKinds.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {
class Settings;
}

namespace darvo::report {

// DokumTuru: the print type.
enum DokumTuruDegeri { MsDos = 0, Windows = 1 };

// The user's print settings (USERS): the print type, and the columns the
// registered kinds name (their own files and printers).
struct KullaniciDokumAyarlari {
    int DOKUMTURU = 0;
    QHash<QString, QString> columns; // "SIPARIS_DOSYASI" -> "Benim.fr3"

    // The row of `user` (compared upper-cased); an unknown user has none.
    static KullaniciDokumAyarlari oku(const QSqlDatabase& db, const QString& user);
};

struct DokumOnerisi {
    QString dosya;     // the design file as the file field shows it
    int tur = MsDos;   // DokumTuruDegeri
    bool eFatura = false; // the e-invoice step is offered
};

// The proposal for a kind; for a kind nobody registered, the user's print
// type and no file.
DokumOnerisi dokumOnerisi(int kind, const KullaniciDokumAyarlari& user);
// The user's own printer for the kind; empty when the kind has none.
QString kullaniciYazicisi(int kind, const KullaniciDokumAyarlari& user);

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

// The printer and print type last confirmed for a print kind in a firm,
// kept in the workstation's settings (printers are the workstation's):
// the print setup of that kind proposes them again.
struct HatirlananYazici {
    QString yazici; // without the " (Varsayılan)" mark
    int tur = MsDos;
    bool operator==(const HatirlananYazici&) const = default;
};
std::optional<HatirlananYazici> hatirlananYazici(const Settings& settings, const QString& firm, int kind);
void yaziciyiHatirla(Settings& settings, const QString& firm, int kind, const HatirlananYazici& secim);

// The design file's path: a bare name is looked for in `folder` (the active
// year's folder).
QString dokumDosyasiYolu(const QString& file, const QString& folder);

// The warning when the chosen design file is not there, the same for every
// report and print-out that reads one.
QString dizaynDosyasiYokMesaji();

} // namespace darvo::report
