#pragma once
// The layout designers' rules without their character grids: the items
// placed on the three bands, moving them (kept inside the grid), their
// length, free text, and saving and loading the ".Mvr" file (report/
// MvrDuzeni.h). The invoice designer and the dispatch-note designer differ
// in their tables and rights code only.
//
// Save asks the change right of the rights code and "Dosya Kaydedilecek
// Devam Edilsinmi?", adds ".Mvr" when missing and writes through a
// temporary file, so a failed save leaves the old file whole. Load asks the
// add right and "Dosya Yüklenecek Devam Edilsinmi?" and checks the whole
// file before anything changes: unreadable row counts, or items already
// placed, refuse it; item lines it cannot read are left out and named. A
// bare file name means the active year's folder, where the print setup
// looks.

#include "report/MvrDuzeni.h"
#include "report/TextPrint.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::report {

// One right-click menu entry of a designer: its caption, the table word
// written into item names and the columns it offers, in order. An empty
// table word is free text ("Mesaj ").
struct MvrTablo {
    QString baslik;
    QString tablo;
    QStringList kolonlar;
};

// The columns of `tablo` among `kolonlar` that the firm database has, in
// the order given (the designers offer only what their renderers can read).
QStringList mvrVarOlanKolonlar(const QSqlDatabase& db, const QString& tablo, const QStringList& kolonlar);
// A menu entry captioned `baslik` writing the table word `kelime`, offering
// the columns of `kolonlar` (separated by blanks) that the catalogue table
// `tablo` has.
MvrTablo mvrTablo(const QSqlDatabase& db, const char* baslik, const char* kelime, const char* tablo,
                  const char* kolonlar);

class MvrTasarimi {
public:
    static constexpr int Sutunlar = 140;
    static constexpr int VarsayilanUzunluk = 10;

    MvrTasarimi(UserPort& port, QString hakKodu);

    const MvrDuzeni& duzen() const { return m_duzen; }
    const std::vector<MvrOge>& ogeler() const { return m_duzen.ogeler; }

    int bantSatiri(MvrBant bant) const;
    // Row counts 1..99 and decimals 2..5; values outside are brought in.
    void setBantSatiri(MvrBant bant, int satir);
    void setOndalik(int ondalik);

    // A data item of `tablo`'s column `kolon`, or free text when `tablo`
    // is empty (caption "Mesaj "), on the cell given, width 10. Returns its
    // index.
    int yerlestir(MvrBant bant, const QString& tablo, const QString& kolon, int satir, int sutun,
                  const QDateTime& an = QDateTime::currentDateTime());
    // Moves an item to a cell, kept inside its band's grid; a detail item
    // takes the column only. Its length stays.
    void tasi(int i, int satir, int sutun);
    // "Değer Girişi": the position text to edit, with " - Uzunluk[]" added
    // when it names none. The length shown afterwards: the digits of
    // "Uzunluk[..]", 10 when empty or 0. False when cancelled.
    bool konumDuzenle(int i);
    // The text of a free-text item; "{", "[" and "]" are refused (the file
    // could not be read back).
    bool metinYaz(int i, const QString& metin);
    void sil(int i);

    // The file of the name typed; false when refused or cancelled.
    bool kaydet(const QString& yazilan, const QString& klasor);
    bool yukle(const QString& yazilan, const QString& klasor);

    // "Çizelge Dök": the ruler the user lines the form paper up with. To a
    // text printer 62 lines of ESC SI CR, 126 digits, a blank and the line's
    // number; to the system printer 62 lines of 105 digits.
    static textprint::TextDocument cetvel();
    static QStringList cetvelSatirlari();

    static QString tekrarMesaji();      // items already placed
    static QString bozukDosyaMesaji();  // row counts that are not numbers
    static QString parantezMesaji();    // "{", "[" or "]" in free text

private:
    MvrOge& oge(int i);
    int uzunlukOf(const QString& konum) const;
    // The file a save or a load works on, once the user has the right
    // `hak` and said yes to `soru`; none otherwise.
    std::optional<QString> onayliYol(QChar hak, const QString& soru, const QString& yazilan, const QString& klasor,
                                     bool kaydederken) const;

    UserPort& m_port;
    QString m_hakKodu;
    MvrDuzeni m_duzen;
};

} // namespace darvo::report
