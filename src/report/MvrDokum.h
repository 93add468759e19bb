#pragma once
// What the text renderers of the ".Mvr" layouts share (the invoice's and
// the dispatch note's): checking a layout's data items against the tables
// a renderer reads, the page buffer of a band, the items of a band as they
// print, how a value is written, and the header and footer bands.
//
// A layout is a user's file: its table words and column names reach SQL
// only as the catalogue spells them, after the check here. An item naming
// a table the renderer does not read, or a column its table does not have,
// stops the print with a message naming it.

#include "report/MvrDuzeni.h"
#include "report/TextPrint.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace darvo::report {

// A data item naming a table the renderer does not read or a column its
// table does not have; the message names it.
class MvrAlanHatasi : public MvrHatasi {
public:
    using MvrHatasi::MvrHatasi;
};

// A layout whose row counts are not whole numbers.
QString mvrBozukDosyaMesaji();
// A system printer's print with a font size below 6 (USERS.DOKUMFONT).
QString mvrFontBasligi();
QString mvrFontMesaji();

// The lines of a full page's running total and of the total carried onto
// the next page, with the spacing the forms in use are aligned to; the
// total follows as ",0.00".
QString mvrAraToplamMetni();   // "Sayfa Ara Toplam :"
QString mvrDevirToplamMetni(); // "Sayfa Devir Toplam :"

// How a renderer writes a column's values.
enum class MvrKolonTuru {
    Metin,        // text, dates and whole numbers of INTEGER or BIGINT: as text, left-aligned
    Ondalikli,    // NUMERIC/DECIMAL, FLOAT, DOUBLE: ",0.00", right-aligned
    KucukTamsayi, // SMALLINT: the detail band writes it as a number too
};

struct MvrKolon {
    QString tablo;   // catalogue name: "CARI_BASLIK"
    QString ad;      // catalogue name: "BAKIYE"
    MvrKolonTuru tur = MvrKolonTuru::Metin;
    // "CARI_BASLIK"."BAKIYE": what goes into a select list.
    QString sql() const;
};

// The columns of the tables a renderer reads, from the catalogue.
class MvrKatalog {
public:
    // `tablolar`: the catalogue names ("FATURA", "CARI_BASLIK").
    MvrKatalog(const QSqlDatabase& db, const QStringList& tablolar);

    // The column a data item prints: its table word (any letter case) must
    // be one of `izinli` (catalogue names) and its caption, blanks trimmed,
    // a column of that table. Throws MvrAlanHatasi with the message otherwise.
    MvrKolon kolon(const MvrOge& oge, const QStringList& izinli) const;

    static QString tabloMesaji(const QString& tablo);
    static QString kolonMesaji(const QString& tablo, const QString& kolon);

private:
    QHash<QString, QHash<QString, MvrKolonTuru>> m_tablolar;
};

// The width an item prints with: the number in "Uzunluk[..]"; 10 when the
// position text names none, as the designer shows such an item. A width of
// 0 hides the item.
int mvrBaskiUzunlugu(const MvrOge& oge);

// The unit-price columns' format: ",0.00####" for a file without a
// "#Ondalik#" line, else ",0." and as many zeros as its digit says, at
// least two.
QString mvrBirimFiyatBicimi(const MvrDuzeni& duzen);

// A band's page: rows of 141 text cells (columns 0 to 140). A row is
// printed by writing each cell that is not empty at its column, so a value
// longer than its place is cut where the next value of the row begins.
class MvrTampon {
public:
    static constexpr int Sutunlar = 141;

    // Columns past 140 and negative rows or columns are left out: nothing
    // is written outside the page.
    void yaz(int satir, int sutun, const QString& metin);
    QString satir(int satir) const;
    void temizle() { m_satirlar.clear(); }

private:
    std::vector<std::array<QString, Sutunlar>> m_satirlar;
};

// One item of a band as a renderer prints it: free text, or a column
// checked against the catalogue.
struct MvrBaskiOgesi {
    bool veri = false;
    int satir = 0;
    int sutun = 0;
    int uzunluk = 0;
    QString baslik;  // free text, or the caption as the file has it
    MvrKolon kolon;  // data items
};

// The items of `bant` that print (those with a caption), in file order,
// each data item checked by `katalog` against `tablolar`.
std::vector<MvrBaskiOgesi> mvrBantOgeleri(const MvrDuzeni& duzen, MvrBant bant, const MvrKatalog& katalog,
                                          const QStringList& tablolar);

// The select list of the data items, in item order; empty for free text only.
template <class Oge>
QStringList mvrSecimListesi(const std::vector<Oge>& ogeler)
{
    QStringList kolonlar;
    for (const MvrBaskiOgesi& o : ogeler)
        if (o.veri)
            kolonlar << o.kolon.sql();
    return kolonlar;
}

// A header or footer value: decimal columns ",0.00" right-aligned to the
// item's width, anything else as text left-aligned.
QString mvrBantDegeri(const MvrBaskiOgesi& oge, const QVariant& deger);
// A detail value, right-aligned: MIKTAR ",0.####", PARAKUR ",0.00####", the
// unit prices (FIYAT, NETFIYAT, OTVSIZ_FIYAT) in `birimFiyat`, any other
// number (small integers too) ",0.00"; text left-aligned.
QString mvrDetayDegeri(const MvrBaskiOgesi& oge, const QVariant& deger, const QString& birimFiyat);

// A value the renderer writes its own way (a multi-line note); true when
// it wrote it.
using MvrOzelDeger = std::function<bool(MvrTampon& tampon, const MvrBaskiOgesi& oge, const QVariant& deger)>;

// Fills a header or footer band: free text at its cell, and, when the band
// has data items, their values from the first row of `sorgu`, which gets
// the select list. A band without a row prints its free text only.
void mvrBantDoldur(MvrTampon& tampon, const std::vector<MvrBaskiOgesi>& ogeler,
                   const std::function<QSqlQuery(const QStringList& kolonlar)>& sorgu, const MvrOzelDeger& ozel = {});

// A document's text renderer: a copy is its header, detail and footer bands
// written in turn into one text document.
class MvrBelgeYazici {
public:
    virtual ~MvrBelgeYazici() = default;

    // One copy of document `indexNo`. To a text port (`metinPortu`) every
    // line starts with ESC SI CR and goes out in code page 857; for the
    // system printer the same lines come plain (TextDocument::lines()).
    // Each copy reads the document again.
    textprint::TextDocument yazdir(qint64 indexNo, bool metinPortu);

protected:
    virtual void BBYaz() = 0;
    virtual void DBYaz() = 0;
    virtual void ABYaz() = 0;

    void satir(const QString& metin) { m_cikti->line(metin); }
    void bosSatirlar(int n) { m_cikti->emptyLines(n); }
    // Rows 0 to `satirlar` of a band.
    void bantiYaz(const MvrTampon& tampon, int satirlar);

    qint64 m_indexNo = 0; // the document printing

private:
    textprint::TextDocument* m_cikti = nullptr;
};

} // namespace darvo::report
