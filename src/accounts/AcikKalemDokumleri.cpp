/*
 * Builds the open-item report on invoices and their collection from rows laid out like the TEMP
 * table, either detailed or as a summary in portrait or landscape. The row source and the report
 * builder are separate: the caller passes the source in, and the builder adds columns, sums and a
 * total line. Columns are read by their ALAN names, whose values may be text, so small helpers
 * turn them into dates, names and counts. The total line is placed by column index, which ties it
 * to the column order.
 */
#include "accounts/AcikKalemDokumleri.h"

#include "accounts/CariIslemAdlari.h"
#include "db/Decimal.h"
#include "db/Formats.h"
#include "report/FirmReport.h"

#include <QDate>
#include <QDateTime>

namespace darvo {

using namespace report;

namespace {

constexpr double kSatir = 5;
constexpr double kYazi = 8;
// The three colour bytes are equal, so it is the same grey in RGB or BGR order.
constexpr quint32 kGumus = 0xC0C0C0;

// A row with a blank ALAN3, the date column of the detailed layout, is a summary line. The silver
// band and the detailed total both depend on this test.
bool ozetSatiri(const Context& c)
{
    return c.text(QStringLiteral("ALAN3")).trimmed().isEmpty();
}

// A date column: a date as "dd/mm/yyyy", TEMP's text as it stands.
Expr gun(const char* alan)
{
    // The lambda keeps only the pointer and reads it when a row is printed, so pass a string
    // literal.
    return [alan](const Context& c) -> QVariant {
        const QVariant v = c.field(QString::fromLatin1(alan));
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDate)
            return formatDate(v.toDate());
        if (v.typeId() == QMetaType::QDateTime)
            return formatDate(v.toDateTime().date());
        return v.toString().trimmed();
    };
}

// The full operation name of ALAN6; blank for a code without one.
QVariant islemAdi(const Context& c)
{
    // Only whole numbers from 0 to 26 reach the name table: "26" gives a name, while "27", "-1" or
    // "abc" print blank.
    const QVariant v = c.field(QStringLiteral("ALAN6"));
    if (v.isNull())
        return QString();
    bool ok = false;
    const int k = v.toString().trimmed().toInt(&ok);
    if (!ok || k < 0 || k > 26)
        return QString();
    return cariIslemAdi(k, IslemAdlari::Tam);
}

// ALAN2 is read as text, so it is converted before adding. "12 " counts as 12; text that is not a
// whole number counts as 0.
QVariant evrakSayisi(const Context& c)
{
    return QVariant::fromValue(Decimal::fromVariant(c.text(QStringLiteral("ALAN2")).trimmed().toLongLong()));
}

Column gunKolonu(double w)
{
    return num(QStringLiteral("GÜN"), QStringLiteral("ALAN11"), w, QStringLiteral("0"));
}

} // namespace

QString acikKalemOzetBasligi()
{
    return QStringLiteral("FATURA TAHSİLAT DURUM RAPORU");
}

QString acikKalemDetayBasligi()
{
    return QStringLiteral("DETAYLI FATURA TAHSİLAT DURUM RAPORU");
}

Report faturaVadeDurumRaporu(const FirmaBasligi& firma, SourcePtr satirlar, AcikKalemDuzeni duzen,
                             const QString& baslik)
{
    const ColumnOptions secenek{.rowHeight = kSatir, .fontSize = kYazi};
    if (duzen == AcikKalemDuzeni::Detayli) {
        Report r = firmReport(firma, baslik, std::move(satirlar));
        const QList<Column> kolonlar{
            col(QStringLiteral("CARİ KOD"), QStringLiteral("ALAN1"), 22),
            col(QStringLiteral("CARİ ADI"), QStringLiteral("ALAN5"), 42),
            col(QStringLiteral("İşlem Tipi"), islemAdi, 28),
            col(QStringLiteral("Evrak No"), QStringLiteral("ALAN2"), 22),
            col(QStringLiteral("TARIH"), gun("ALAN3"), 17),
            col(QStringLiteral("VADE"), gun("ALAN4"), 17),
            gunKolonu(10),
            num(QStringLiteral("TUTAR"), QStringLiteral("ALAN12"), 24),
        };
        // The summary line's silver band, under its texts.
        const QList<double> x = columnLefts(kolonlar, secenek.gap);
        // The band is added before the columns so that it lies beneath their texts; added later,
        // it would cover them.
        const double genislik = x.last() + kolonlar.last().width;
        r.main.detail.text(0, 0, genislik, kSatir, QString()).fill(kGumus).when(ozetSatiri);
        addColumns(r, kolonlar, secenek);
        // Only summary lines are added. A summary of 300 above invoices of 100 and 200 gives 300,
        // not 600.
        r.addSum(QStringLiteral("ozet:tutar"), QStringLiteral("ALAN12")).onlyIf = ozetSatiri;
        Band& s = r.summary;
        s.line(0, 0.5, genislik);
        s.text(x[5], 1, x[7] - x[5] - 1, kSatir, QStringLiteral("Toplam Tutar :")).bold().size(kYazi).right();
        s.sum(x[7], 1, kolonlar[7].width, kSatir, QStringLiteral("ozet:tutar")).bold().size(kYazi);
        s.height = 1 + kSatir;
        return r;
    }

    const bool yatay = duzen == AcikKalemDuzeni::OzetYatay;
    // The landscape layout always prints its fixed title and ignores the one passed in.
    Report r = firmReport(firma, yatay ? acikKalemOzetBasligi() : baslik, std::move(satirlar), yatay);
    QList<Column> kolonlar{
        col(QStringLiteral("CARİ KOD"), QStringLiteral("ALAN1"), 22),
        col(QStringLiteral("CARİ ADI"), QStringLiteral("ALAN5"), yatay ? 46 : 40),
        col(QStringLiteral("TEL 1"), QStringLiteral("ISTEL"), 20),
        col(QStringLiteral("TEL 2"), QStringLiteral("ISTEL_2"), 20),
        num(QStringLiteral("EVRAK"), QStringLiteral("ALAN2"), 12, QString()),
        col(QStringLiteral("ORTALAMA VADE"), gun("ALAN4"), 30).center(),
        gunKolonu(12),
        num(QStringLiteral("TUTAR"), QStringLiteral("ALAN12"), 26),
    };
    // Appended last, so the indexes 4, 5 and 7 used below stay valid. Its cells are always empty.
    if (yatay)
        kolonlar << col(QStringLiteral("ÖZEL NOT AÇIKLAMA"), [](const Context&) { return QVariant(); }, 60);
    // Landscape leaves room between the columns, and before the notes.
    const ColumnOptions ozetSecenek{.rowHeight = kSatir, .fontSize = kYazi, .gap = yatay ? 3.0 : secenek.gap};
    addColumns(r, kolonlar, ozetSecenek);
    r.addSum(QStringLiteral("ozet:evrak"), evrakSayisi);
    r.addSum(QStringLiteral("ozet:tutar"), QStringLiteral("ALAN12"));
    const QList<double> x = columnLefts(kolonlar, ozetSecenek.gap);
    Band& s = r.summary;
    // The rule ends at the amount column. In landscape, with gaps of 3, that column starts at 183
    // and is 26 wide, so the rule is 209 long and stops before the notes.
    s.line(0, 0.5, x[7] + kolonlar[7].width);
    s.sum(x[4], 1, kolonlar[4].width, kSatir, QStringLiteral("ozet:evrak"), QStringLiteral("0")).bold().size(kYazi);
    s.text(x[5], 1, x[7] - x[5] - 1, kSatir, QStringLiteral("Toplam Tutar  :")).bold().size(kYazi).right();
    s.sum(x[7], 1, kolonlar[7].width, kSatir, QStringLiteral("ozet:tutar")).bold().size(kYazi);
    s.height = 1 + kSatir;
    return r;
}

// The left join keeps rows whose code has no account, with empty phone numbers. CARIKOD must be
// unique in CARI_BASLIK, or rows and totals would repeat. INDEXNO keeps the rows in their numbered
// order.
SourcePtr acikKalemTempSatirlari(const QSqlDatabase& db)
{
    return TableSource::fromSql(db, QStringLiteral("SELECT T.ALAN1, T.ALAN2, T.ALAN3, T.ALAN4, T.ALAN5, T.ALAN6, "
                                                   "T.ALAN11, T.ALAN12, T.ALAN13, C.ISTEL, C.ISTEL_2 "
                                                   "FROM TEMP T LEFT JOIN CARI_BASLIK C ON C.CARIKOD = T.ALAN1 "
                                                   "ORDER BY T.INDEXNO"));
}

} // namespace darvo
