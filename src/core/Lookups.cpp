#include "core/Lookups.h"

#include "core/LoginSettings.h"
#include "db/Connection.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo {

namespace {

// The numbered special-code lists: CARI_KOD1..4, STOK_OZELKOD1..4.
constexpr int kSpecialCodeLists = 4;

// The statement of a lookup that is one statement and nothing else, with
// the number of values it binds; empty for the others.
struct Statement {
    const char* sql = nullptr;
    int values = 0;
};

Statement statementOf(Lookup l)
{
    switch (l) {
    case Lookup::Currencies: return {"SELECT KURNO, KURADI FROM KUR_BASLIK ORDER BY KURNO"};
    case Lookup::YesNo: return {"SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO"};
    case Lookup::YesNoYesFirst: return {"SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO DESC"};
    case Lookup::TaxpayerKinds: return {"SELECT TIPI, TIP_ADI FROM MUKELLEF_TIPLERI ORDER BY TIPI"};
    case Lookup::Provinces: return {"SELECT ILKODU, ILADI FROM CARI_ILX ORDER BY ILADI"};
    case Lookup::Districts: return {"SELECT ILCEID, ILCEADI FROM CARI_ILCEX WHERE ILKODU = ? ORDER BY ILCEADI", 1};
    case Lookup::AccountKinds: return {"SELECT INDEXNO, TIPADI FROM CARI_TIP_ADI ORDER BY INDEXNO"};
    case Lookup::SlipSpecialCodes: return {"SELECT OZELKOD, OZELKOD FROM BORDRO_OZELKODLARI ORDER BY 1"};
    case Lookup::ActiveCentres:
        return {"SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE AKTIF = 1 ORDER BY ACIKLAMA"};
    case Lookup::Centres: return {"SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI ORDER BY INDEXNO"};
    case Lookup::ActivePersonnel: return {"SELECT INDEXNO, ADISOYADI FROM PERSONEL WHERE AKTIF = 1 ORDER BY ADISOYADI"};
    case Lookup::SalesPersonnel:
        return {"SELECT PERSONELKODU, ADISOYADI FROM PERSONEL WHERE AKTIF = 1 ORDER BY ADISOYADI"};
    case Lookup::AllPersonnel: return {"SELECT PERSONELKODU, ADISOYADI FROM PERSONEL ORDER BY ADISOYADI"};
    case Lookup::PersonnelMovementKinds: return {"SELECT TIP, ADI FROM PERSONEL_HAREKET_TIPLERI ORDER BY TIP"};
    case Lookup::Months: return {"SELECT INDEXNO, AYLAR FROM AYLAR ORDER BY INDEXNO"};
    case Lookup::Units: return {"SELECT BIRIMKODU, BIRIMADI FROM STOK_BIRIMLER ORDER BY BIRIMKODU"};
    case Lookup::UnitsOfStock:
        return {"SELECT B.BIRIMKODU, B.BIRIMADI FROM STOK S JOIN STOK_BIRIMLER B "
                "ON B.BIRIMKODU IN (COALESCE(S.BIRIM, 0), S.BIRIM2, S.BIRIM3) "
                "WHERE S.STOKKODU = ? ORDER BY B.BIRIMKODU",
                1};
    case Lookup::BarcodeKinds: return {"SELECT KOD, BARKODTIP FROM STOK_BARKODU_TIPLERI ORDER BY KOD"};
    case Lookup::SpecialTaxCodes: return {"SELECT OTV_KODU, VERGI_ADI FROM STOK_OTV_KOD_LISTESI ORDER BY OTV_KODU"};
    case Lookup::StockUnitNames: return {"SELECT INDEXNO, STOKADI FROM STOK_BIRIM ORDER BY STOKADI"};
    case Lookup::StockKinds: return {"SELECT INDEXNO, STOK_TIPI FROM STOK_TIPI ORDER BY INDEXNO"};
    case Lookup::Shelves: return {"SELECT INDEXNO, ACIKLAMA FROM STOK_RAF ORDER BY ACIKLAMA"};
    case Lookup::Warehouses: return {"SELECT DEPONO, DEPOADI FROM STOK_DEPO ORDER BY DEPONO"};
    case Lookup::Warehouse: return {"SELECT DEPONO, DEPOADI FROM STOK_DEPO WHERE DEPONO = ? ORDER BY DEPONO", 1};
    case Lookup::Manufacturers: return {"SELECT FIRMAKODU, FIRMAADI FROM STOK_URETICI_FIRMA ORDER BY FIRMAADI"};
    case Lookup::StockGroups: return {"SELECT STOKGRUBU, GRUPADI FROM STOK_STOKGRUBU ORDER BY GRUPADI"};
    case Lookup::InvoiceSpecialCodes: return {"SELECT OZELKOD, OZELKOD FROM FATURA_OZELKOD ORDER BY 1"};
    case Lookup::OrderSpecialCodes: return {"SELECT OZELKOD, OZELKOD FROM SIPARIS_OZELKOD ORDER BY 1"};
    case Lookup::DispatchSpecialCodes: return {"SELECT OZELKOD, OZELKOD FROM IRSALIYE_OZELKOD ORDER BY 1"};
    case Lookup::EInvoiceTypes: return {"SELECT FATURA_TIPI, FATURA_TIPI FROM FATURA_TIPI ORDER BY INDEXNO"};
    case Lookup::EInvoiceScenarios:
        return {"SELECT FATURA_SENARYO, FATURA_SENARYO FROM FATURA_SENARYO ORDER BY INDEXNO"};
    case Lookup::SgkInvoiceTypes:
        return {"SELECT XML_DEGER, ILAVE_FATURA_TIPI FROM FATURA_ILAVE_FATURA_TIPI ORDER BY INDEXNO"};
    case Lookup::PaymentMethods: return {"SELECT XML_DEGER, ODEME_SEKLI FROM FATURA_ODEME_SEKLI ORDER BY INDEXNO"};
    case Lookup::AccountSpecialCodes:
    case Lookup::StockSpecialCodes:
    case Lookup::CentresWithNone:
    case Lookup::VatGroups:
    case Lookup::DispatchMethods: break;
    }
    return {};
}

void requireValues(const QVariantList& values, int count)
{
    if (values.size() != count)
        throw std::invalid_argument("lookup: wrong number of values");
}

// The table of a numbered special-code list.
QString numberedList(const char* prefix, int list)
{
    if (list < 1 || list > kSpecialCodeLists)
        throw std::invalid_argument("lookup: no such special-code list");
    return QLatin1String(prefix) + QString::number(list);
}

} // namespace

Choices lookup(const QSqlDatabase& db, LookupName name, const QVariantList& values)
{
    if (const Statement s = statementOf(name.lookup); s.sql) {
        requireValues(values, s.values);
        return readChoices(db, QString::fromLatin1(s.sql), values);
    }
    requireValues(values, 0);
    switch (name.lookup) {
    case Lookup::AccountSpecialCodes:
        return specialCodeChoices(db, numberedList("CARI_KOD", name.list));
    case Lookup::StockSpecialCodes:
        // The table name is the program's own.
        return readChoices(db, QStringLiteral("SELECT OZELKOD, OZELKOD FROM %1 ORDER BY 1")
                                   .arg(numberedList("STOK_OZELKOD", name.list)));
    case Lookup::CentresWithNone: {
        Choices c{{QVariant(QMetaType::fromType<int>()), QStringLiteral("<Seçimsiz>")}};
        c += lookup(db, Lookup::ActiveCentres);
        return c;
    }
    case Lookup::VatGroups: {
        if (tableExists(db, QStringLiteral("KDVTIPLERI")))
            return readChoices(db, QStringLiteral("SELECT KDVGRUP, KDVACIKLAMA FROM KDVTIPLERI ORDER BY KDVGRUP"));
        Choices c;
        for (int i = 0; i <= 8; ++i)
            c.append({i, QString::number(i)});
        return c;
    }
    case Lookup::DispatchMethods:
        if (tableExists(db, QStringLiteral("FATURA_GONDERIM_SEKLI")))
            return readChoices(db, QStringLiteral("SELECT INDEXNO, GONDERIM_SEKLI FROM FATURA_GONDERIM_SEKLI "
                                                  "ORDER BY INDEXNO"));
        return {{1, QStringLiteral("Kağıt")}, {2, QStringLiteral("E-Fatura")}, {3, QStringLiteral("E-Arşiv")}};
    default: break;
    }
    throw std::invalid_argument("lookup: unknown lookup");
}

Choices specialCodeChoices(const QSqlDatabase& db, const QString& table)
{
    // The table name is one of the program's own.
    return readChoices(db, QStringLiteral("SELECT KOD, KOD AS AD FROM %1 ORDER BY 1").arg(table));
}

Choices readChoices(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    Choices c;
    QSqlQuery q = runQuery(db, sql, values);
    while (q.next())
        c.append({q.value(0), q.value(1).toString().trimmed()});
    return c;
}

} // namespace darvo
