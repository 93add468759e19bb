/*
 * Defines where the choice lists for sending methods, special codes, and e-invoice types and
 * scenarios come from. Three are plain queries; the sending methods use a reader function because
 * their table may be absent.
 */
#include "invoices/InvoiceLookups.h"

#include "core/LoginSettings.h"

namespace darvo {

void registerInvoicesLookups()
{
    // A firm made before the table knows the three methods by number
    // (2 e-invoice, 3 e-archive).
    Lookups::define(Lookup::DispatchMethods, {.read = [](const QSqlDatabase& db) {
                        // The test sits inside the reader, so it looks at the database handed to
                        // it at reading time, not at the one open during registration.
                        if (tableExists(db, QStringLiteral("FATURA_GONDERIM_SEKLI")))
                            return readChoices(db, QStringLiteral("SELECT INDEXNO, GONDERIM_SEKLI "
                                                                  "FROM FATURA_GONDERIM_SEKLI ORDER BY INDEXNO"));
                        return Choices{{1, QStringLiteral("Kağıt")},
                                       {2, QStringLiteral("E-Fatura")},
                                       {3, QStringLiteral("E-Arşiv")}};
                    }});
    // The code is selected twice because it serves as both the stored key and the text shown;
    // ORDER BY 1 sorts by it.
    Lookups::define(Lookup::InvoiceSpecialCodes,
                    {QStringLiteral("SELECT OZELKOD, OZELKOD FROM FATURA_OZELKOD ORDER BY 1")});
    Lookups::define(Lookup::EInvoiceTypesByNumber,
                    {QStringLiteral("SELECT INDEXNO, FATURA_TIPI FROM FATURA_TIPI ORDER BY INDEXNO")});
    Lookups::define(Lookup::EInvoiceScenariosByNumber,
                    {QStringLiteral("SELECT INDEXNO, FATURA_SENARYO FROM FATURA_SENARYO ORDER BY INDEXNO")});
}

} // namespace darvo
