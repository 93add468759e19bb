#pragma once
// The text-print layouts of the slips: one row of widths per slip family in
// a layout table of the firm database (CARI_FIS_PARAMETRE and six more),
// what each column means, and how the row is read.
//
// The tables and the dialogs that edit them (ui/report/FisParametreDialogs)
// are those of the print kinds their areas register (report/PrintKinds.h);
// the slips read their row through the typed structs (only the
// current-account and stock ones exist yet; the others come with their
// slips).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::report {

struct LayoutColumn {
    // Check: a setting shown as a check box.
    enum class Place { Header, Footer, Line, Setting, Check };
    const char* column;
    const char* label;   // the dialog's caption
    Place place;
};

struct LayoutTable {
    const char* table;
    QList<LayoutColumn> columns; // in table order, the ones the dialog edits
};

// The dialog that edits a kind's layout rows: one page per table.
struct LayoutDialog {
    QString className;          // "TF_Cari_Fis_Parametre", the menu's target
    QString caption;
    QList<LayoutTable> tables;
    QStringList pageTitles;     // the pages' titles when there are several
    QString groupTitle;         // "Ms - Dos Çıtı Ayarları"
};

// The settings every table has: form length, printer, print path and the
// left block width. The dialogs show them in their own places.
QList<LayoutColumn> commonLayoutSettings();

// A slip's header as most layout tables begin: whom the slip is for (its
// code and name), then its number, date and special code, and its note
// unless `withNote` is false.
QList<LayoutColumn> slipHeaderColumns(const char* code, const char* codeLabel, const char* name,
                                      const char* nameLabel, bool withNote = true);

// The group title of the layout dialogs' settings.
inline const QString TextPrintSettingsTitle = QStringLiteral("Ms - Dos Çıtı Ayarları");

// The dialog of a kind whose layout is one table of one page: the table's
// own columns, the common settings, then the columns the table has after
// them.
LayoutDialog oneTableLayout(const QString& className, const QString& caption, const char* table,
                            const QList<LayoutColumn>& columns, const QList<LayoutColumn>& after = {},
                            const QString& groupTitle = TextPrintSettingsTitle);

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

} // namespace darvo::report
