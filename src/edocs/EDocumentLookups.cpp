/*
 * Binds each e-document lookup key to the query that fills it. Every query returns two columns
 * ordered by INDEXNO; the type and scenario lists repeat one column, the other two pair XML_DEGER
 * with a name.
 */
#include "edocs/EDocumentLookups.h"

namespace darvo {

void registerEdocsLookups()
{
    Lookups::define(Lookup::EInvoiceTypes,
                    {QStringLiteral("SELECT FATURA_TIPI, FATURA_TIPI FROM FATURA_TIPI ORDER BY INDEXNO")});
    Lookups::define(Lookup::EInvoiceScenarios,
                    {QStringLiteral("SELECT FATURA_SENARYO, FATURA_SENARYO FROM FATURA_SENARYO ORDER BY INDEXNO")});
    Lookups::define(Lookup::SgkInvoiceTypes,
                    {QStringLiteral("SELECT XML_DEGER, ILAVE_FATURA_TIPI FROM FATURA_ILAVE_FATURA_TIPI ORDER BY INDEXNO")});
    Lookups::define(Lookup::PaymentMethods,
                    {QStringLiteral("SELECT XML_DEGER, ODEME_SEKLI FROM FATURA_ODEME_SEKLI ORDER BY INDEXNO")});
}

} // namespace darvo
