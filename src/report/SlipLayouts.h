#pragma once
// The text-print layouts of the slips: one row of widths per slip family in
// a layout table of the firm database (CARI_FIS_PARAMETRE and six more),
// what each column means, and how the row is read.
//
// The descriptions below drive the six layout dialogs; the slips read their
// row through the typed structs (only the current-account one exists yet;
// the others come with their slips).

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace darvo::report {

struct LayoutColumn {
    enum class Place { Header, Footer, Line, Setting };
    const char* column;
    const char* label;   // the dialog's caption
    Place place;
};

struct LayoutTable {
    const char* table;
    QList<LayoutColumn> columns; // in table order, the ones the dialog edits
};

struct LayoutDialog {
    const char* className;
    const char* caption;
    const char* rightsCode;
    QList<const LayoutTable*> tables;
    QList<const char*> pageTitles; // the bank dialog's two pages
    const char* groupTitle;        // "Ms - Dos Çıtı Ayarları"
};

const LayoutTable& cariFisParametre();
const LayoutTable& stokFisParametre();
const LayoutTable& kasaFisiParametre();
const LayoutTable& cekSenetParametre();
const LayoutTable& bankaBordroParametre();
const LayoutTable& bankaCekSenetParametre();
const LayoutTable& personelFisiParametre();

// The six dialogs in menu order.
const QList<LayoutDialog>& layoutDialogs();
const LayoutDialog* layoutDialog(const QString& className);

// YAZDIRMA_TIPI: 1 is the text print, anything else the banded print-out.
inline bool isTextPrint(int yazdirmaTipi) { return yazdirmaTipi == 1; }

// The current-account slips' row (CARI_FIS_PARAMETRE). Widths are 0..255.
struct CariFisParametre {
    int CARIKOD = 0, CARIAD = 0, FISNO = 0, TARIH = 0, OZELKOD = 0, FISNOTU = 0, TOPLAMATUTAR = 0;
    int HAREKET = 0, KASA = 0, PORTFOYNO = 0, ACIKLAMA = 0, VADE = 0, TUTAR = 0, P_BIRIMI = 0,
        PARA_KURU = 0, NET_TUTAR = 0;
    int ONCEKI_BAKIYE = 0, SATIRSAYISI = 0;
    QString DEFAULPRINTER;
    int YAZDIRMA_TIPI = 0, SOLBOSLUK = 0, ALTBILGIBOSLUK = 0;

    // The first row of the table; a table without rows gives all zeros.
    // Throws DatabaseError.
    static CariFisParametre oku(const QSqlDatabase& db);
};

} // namespace darvo::report
