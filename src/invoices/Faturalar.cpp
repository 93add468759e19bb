#include "invoices/Faturalar.h"

namespace darvo::invoices {

QString faturaNo(const QString& seri, qint64 numara)
{
    return seri.trimmed() + QString::number(numara);
}

} // namespace darvo::invoices
