/*
 * Builds the printed count list in two steps: a row source, for one sheet or for the stocks
 * meeting a condition, and a report laid over it. Both sources share the same column list and
 * order, so the layout fits either. The report groups by LINEINDEX and reads its header and
 * columns from those fields by name, so a renamed column must be changed in both places.
 */
#include "stock/StokSayimDokumu.h"

#include "db/Dataset.h"
#include "report/ValueFormat.h"

#include <QDateTime>

namespace darvo::stock {

using namespace report;

namespace {

// The warehouse is joined loosely, so a row without one is still printed. The trailing space
// matters, since further clauses are appended directly.
const QString kSatirlar = QStringLiteral(
    "SELECT A.LINEINDEX, B.TARIH, B.ACIKLAMA AS BASLIK_ACIKLAMA, B.ISLENMIS, A.STOKKODU, A.STOKAD, A.RAF, "
    "D.DEPOADI, A.MIKTAR, A.SAYIM1, A.SAYIM2, A.SAYIM3, A.ISLEM FROM STOK_SAYIM_AYRINTI A "
    "JOIN STOK_SAYIM_BASLIK B ON B.INDEXNO = A.LINEINDEX "
    "LEFT JOIN STOK_DEPO D ON D.DEPONO = A.DEPO ");
// LINEINDEX has to come first: the report groups on it, and the rows of a sheet must follow one
// another.
const QString kSira = QStringLiteral(" ORDER BY A.LINEINDEX, A.RAF, A.STOKKODU");

} // namespace

SourcePtr sayimListesiSatirlari(const QSqlDatabase& db, qint64 fis)
{
    return TableSource::fromSql(db, kSatirlar + QStringLiteral("WHERE A.LINEINDEX = ?") + kSira, {fis});
}

SourcePtr sayimListesiSatirlari(const QSqlDatabase& db, const SqlKosulu& stokKosulu)
{
    Dataset ds(db);
    // The card is joined here because the condition names its columns as S. With an empty
    // condition the left join also keeps rows whose stock has no card.
    ds.setSql(kSatirlar + QStringLiteral("LEFT JOIN STOK S ON S.STOKKODU = A.STOKKODU") + stokKosulu.whereIle()
              + kSira);
    // The values belong to the placeholders of the SQL just set, so they are bound after it and
    // before opening.
    stokKosulu.bagla(ds);
    ds.setReadOnly(true);
    ds.open();
    return TableSource::fromDataset(ds);
}

Report sayimListesiDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    Report r;
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("SAYIM LİSTESİ"));
    r.title = QStringLiteral("SAYIM LİSTESİ");
    r.main.source = std::move(satirlar);

    // Each sheet under its number, date and note.
    Group& g = r.main.groupBy(QStringLiteral("LINEINDEX"));
    Band& h = g.header;
    h.text(0, 1, 22, 5, QStringLiteral("Sayım No :")).bold().size(8);
    h.field(22, 1, 20, 5, QStringLiteral("LINEINDEX")).size(8);
    h.text(45, 1, 14, 5, QStringLiteral("Tarih :")).bold().size(8);
    h.expr(59, 1, 36, 5, [](const Context& c) -> QVariant {
         return c.field(QStringLiteral("TARIH")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
     }).size(8);
    h.text(98, 1, 20, 5, QStringLiteral("Açıklama :")).bold().size(8);
    h.field(118, 1, 110, 5, QStringLiteral("BASLIK_ACIKLAMA")).size(8);
    // Stays blank for a sheet that is still open.
    h.expr(230, 1, 47, 5, [](const Context& c) -> QVariant {
         return c.field(QStringLiteral("ISLENMIS")).toInt() != 0 ? QStringLiteral("FİŞ STOĞA AKTARILMIŞ") : QString();
     }).bold().size(8);
    h.height = 7;

    // The column widths below add up to 259, within the 277 that the group header reaches (230 +
    // 47).
    ColumnOptions o;
    o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
    addColumns(r,
               {col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 35),
                col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 70),
                col(QStringLiteral("Raf"), QStringLiteral("RAF"), 25),
                col(QStringLiteral("Depo"), QStringLiteral("DEPOADI"), 25),
                num(QStringLiteral("Güncel Miktar"), QStringLiteral("MIKTAR"), 22, quantityPattern()),
                num(QStringLiteral("Sayim 1"), QStringLiteral("SAYIM1"), 20, quantityPattern()),
                num(QStringLiteral("Sayim 2"), QStringLiteral("SAYIM2"), 20, quantityPattern()),
                num(QStringLiteral("Sayim 3"), QStringLiteral("SAYIM3"), 20, quantityPattern()),
                num(QStringLiteral("İşlem Miktarı"), QStringLiteral("ISLEM"), 22, quantityPattern())},
               o);
    return r;
}

} // namespace darvo::stock
