/*
 * Ties the stock area's lists to their lookup keys. Most are given as an SQL statement whose first
 * column is the value and whose second is the text shown; the VAT groups are given as a function
 * that takes its connection as a parameter and builds the choices itself. Callers name only the
 * key, so table and column names stay in this one place.
 */
#include "stock/StockLookups.h"

#include "core/LoginSettings.h"

namespace darvo {

void registerStockLookups()
{
    // A database without KDVTIPLERI still offers VAT groups, numbered 0 to 8. The test is for the
    // table, not its rows: an empty table does not lead to the numbered groups.
    Lookups::define(Lookup::VatGroups, {.read = [](const QSqlDatabase& db) {
                        if (tableExists(db, QStringLiteral("KDVTIPLERI")))
                            return readChoices(
                                db, QStringLiteral("SELECT KDVGRUP, KDVACIKLAMA FROM KDVTIPLERI ORDER BY KDVGRUP"));
                        // The number serves as both value and text, so group 3 is shown as "3".
                        Choices c;
                        for (int i = 0; i <= 8; ++i)
                            c.append({i, QString::number(i)});
                        return c;
                    }, .kept = true});
    Lookups::define(Lookup::Units,
                    {.statement = QStringLiteral("SELECT BIRIMKODU, BIRIMADI FROM STOK_BIRIMLER ORDER BY BIRIMKODU"),
                     .kept = true});
    // A null BIRIM counts as unit 0, while a null BIRIM2 or BIRIM3 matches nothing: null, 5, null
    // gives units 0 and 5, as far as STOK_BIRIMLER has them. A unit named in two of the columns
    // does not come twice for that reason, since IN tests each unit row once. The closing 1 goes
    // with the single ? for the stock code.
    Lookups::define(Lookup::UnitsOfStock,
                    {QStringLiteral("SELECT B.BIRIMKODU, B.BIRIMADI FROM STOK S JOIN STOK_BIRIMLER B "
                                    "ON B.BIRIMKODU IN (COALESCE(S.BIRIM, 0), S.BIRIM2, S.BIRIM3) "
                                    "WHERE S.STOKKODU = ? ORDER BY B.BIRIMKODU"),
                     1});
    Lookups::define(Lookup::BarcodeKinds, {QStringLiteral("SELECT KOD, BARKODTIP FROM STOK_BARKODU_TIPLERI ORDER BY KOD")});
    Lookups::define(Lookup::SpecialTaxCodes,
                    {QStringLiteral("SELECT OTV_KODU, VERGI_ADI FROM STOK_OTV_KOD_LISTESI ORDER BY OTV_KODU")});
    // These values are INDEXNO of STOK_BIRIM, not BIRIMKODU of STOK_BIRIMLER, so a value picked
    // here cannot stand for one from Units.
    Lookups::define(Lookup::StockUnitNames, {QStringLiteral("SELECT INDEXNO, STOKADI FROM STOK_BIRIM ORDER BY STOKADI")});
    Lookups::define(Lookup::StockKinds,
                    {.statement = QStringLiteral("SELECT INDEXNO, STOK_TIPI FROM STOK_TIPI ORDER BY INDEXNO"),
                     .kept = true});
    Lookups::define(Lookup::Shelves, {QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM STOK_RAF ORDER BY ACIKLAMA")});
    Lookups::define(Lookup::Warehouses,
                    {.statement = QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY DEPONO"),
                     .kept = true});
    Lookups::define(Lookup::Warehouse,
                    {QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO WHERE DEPONO = ? ORDER BY DEPONO"), 1});
    Lookups::define(Lookup::Manufacturers,
                    {QStringLiteral("SELECT FIRMAKODU, FIRMAADI FROM STOK_URETICI_FIRMA ORDER BY FIRMAADI")});
    Lookups::define(Lookup::StockGroups,
                    {.statement = QStringLiteral("SELECT STOKGRUBU, GRUPADI FROM STOK_STOKGRUBU ORDER BY GRUPADI"),
                     .kept = true});
}

} // namespace darvo
