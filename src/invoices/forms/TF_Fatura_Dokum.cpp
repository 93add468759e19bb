/*
 * Sets up the text print designer with the invoice's header and detail tables.
 */
#include "invoices/forms/TF_Fatura_Dokum.h"

#include "invoices/FaturaDokumAyarlari.h"

namespace darvo {

TF_Fatura_Dokum::TF_Fatura_Dokum(const QSqlDatabase& db, QWidget* parent)
    : MvrTasarimFormu(QStringLiteral("a055"), invoices::faturaBaslikTablolari(db), invoices::faturaDetayTablolari(db),
                      QStringLiteral("MS Dos Döküm Ayarı"), parent)
{
    setWindowTitle(QStringLiteral("Fatura Döküm Ayarları"));
    // The function outlives this constructor, so it keeps its own copy of the connection handle.
    dokumFontu = [db] { return invoices::kullaniciDokumFontu(db); };
}

} // namespace darvo
