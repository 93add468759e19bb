/*
 * Turns the raw codes of movement rows into what the grid shows. alanlariGoster() chooses the
 * columns and takes their captions from one table; data() then replaces the display text,
 * alignment and background of certain fields and leaves the rest to DatasetModel. The account kind
 * given at construction decides which set of texts an operation code is looked up in.
 */
#include "treasury/forms/HareketModeli.h"

#include "db/Dataset.h"
#include "db/Formats.h"

#include <QColor>

#include <algorithm>

namespace darvo {

using treasury::HesapTuru;

namespace {

// The captions of the movement grids' fields; the amounts show two decimals.
struct AlanBasligi {
    const char* alan;
    const char* baslik;
    // Handed on as the column's decimals; entries that give none keep -1.
    int ondalik = -1;
};
constexpr AlanBasligi kAlanBasliklari[] = {
    {"TARIHSAAT", "Tarih"}, {"KASAKODU", "Kasa Kodu"}, {"KASAADI", "Kasa Adı"}, {"PERSONELKODU", "Personel Kodu"},
    {"ADISOYADI", "Ad Soyad"}, {"ISLEMKODU", "İşlem Türü"}, {"ISLEMTURU", "Ayrinti"}, {"TIPI", "İşlem"},
    {"DOSYANO", "Belge No"}, {"ILGILI", "İlgili"}, {"ACIKLAMA", "Açıklama"}, {"BORC", "Borç", 2},
    {"ALACAK", "Alacak", 2}, {"BAKIYE", "Bakiye"}, {"MERKEZADI", "S Merkezi"},
    {"BANKAKODU", "Banka Kodu "}, {"BANKAADI", "Banaka Adı"}, {"SUBEADI", "Şube"}, {"HESAPNO", "Hesap No"},
    {"S_MERKEZI", "S Merkezi"},
};

} // namespace

// Empty parts are skipped, so two spaces in a row add no column. A field absent from the table
// stops a debug build at the assertion; in a release build it is shown under its own name.
void HareketModeli::alanlariGoster(const QString& alanlar)
{
    QList<Column> kolonlar;
    for (const QString& alan : alanlar.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto* b = std::find_if(std::begin(kAlanBasliklari), std::end(kAlanBasliklari),
                                     [&](const AlanBasligi& a) { return alan == QLatin1String(a.alan); });
        Q_ASSERT(b != std::end(kAlanBasliklari));
        kolonlar << (b != std::end(kAlanBasliklari) ? Column{alan, QString::fromUtf8(b->baslik), b->ondalik}
                                                   : Column{alan, alan});
    }
    setColumns(kolonlar);
}

// Works on the columns already set, so it must come after alanlariGoster(), which replaces them
// all with the table's captions. A field that is not shown changes nothing.
void HareketModeli::setCaption(const QString& alan, const QString& baslik)
{
    QList<Column> kolonlar = columns();
    for (Column& c : kolonlar) {
        if (c.field == alan)
            c.caption = baslik;
    }
    setColumns(kolonlar);
}

QVariant HareketModeli::data(const QModelIndex& index, int role) const
{
    // A closed dataset or a row beyond its records goes to the base class before cell() reads from
    // either.
    if (!dataset() || !dataset()->isActive() || index.row() >= dataset()->recordCount())
        return DatasetModel::data(index, role);
    const QString field = columns().value(index.column()).field;
    // Reads by field name from the dataset, so a value can be used whichever column is being
    // drawn.
    auto cell = [&](const char* f) { return dataset()->valueAt(index.row(), dataset()->fieldIndex(QLatin1String(f))); };
    const bool metin =
        field == QLatin1String("ISLEMKODU") || field == QLatin1String("TIPI") || field == QLatin1String("ISLEMTURU");
    // Only the displayed text is replaced; other roles still get the base class's values.
    if (role == Qt::DisplayRole) {
        if (m_gunOlarak && field == QLatin1String("TARIHSAAT")) {
            const QVariant t = cell("TARIHSAAT");
            return t.isNull() ? QString() : formatDate(t.toDate());
        }
        if (field == QLatin1String("ISLEMKODU")) {
            const QVariant k = cell("ISLEMKODU");
            // Without this test a null would convert to 0 and show the text of code 0.
            if (k.isNull())
                return QString();
            // The same number can mean different operations for a cash box, a bank and a person,
            // so the text comes from the account kind's own function.
            switch (m_tur) {
            case HesapTuru::Kasa:
                return m_genel ? treasury::kasaGenelIslemMetni(k.toInt()) : treasury::kasaIslemMetni(k.toInt());
            case HesapTuru::Banka: return treasury::bankaIslemMetni(k.toInt());
            case HesapTuru::Personel: return treasury::personelIslemMetni(k.toInt());
            }
        }
        if (field == QLatin1String("ISLEMTURU"))
            return cell("ISLEMTURU").isNull() ? QString() : treasury::bankaIslemTuruMetni(cell("ISLEMTURU").toInt());
        if (field == QLatin1String("TIPI"))
            return treasury::yonMetni(cell("TIPI"));
        if (field == QLatin1String("BAKIYE"))
            return treasury::bakiyeGoster(Decimal::fromVariant(cell("BAKIYE")));
    }
    if (role == Qt::TextAlignmentRole && metin)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && field == QLatin1String("BAKIYE"))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The colour depends on the row's TIPI and not on the column, so the whole row gets one
    // colour. A value other than 0, 1 or 2 falls through to the base class.
    if (role == Qt::BackgroundRole) {
        switch (cell("TIPI").toInt()) {
        case 0: return QColor(0xFD, 0xDF, 0xC1);
        case 1: return QColor(0xD8, 0xDB, 0xFC);
        case 2: return QColor(0xFF, 0xC4, 0xC4);
        default: break;
        }
    }
    return DatasetModel::data(index, role);
}

} // namespace darvo
