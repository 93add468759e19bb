#include "invoices/forms/Register.h"

#include "invoices/forms/TF_Fatura_Satis.h"
#include "ui/AreaRegistry.h"

namespace darvo {

void registerInvoicesArea(AreaRegistry& area)
{
    area.form<TF_Fatura_Satis>(QStringLiteral("TF_Fatura_Satis"));
}

} // namespace darvo
