#pragma once
// "Fatura Döküm Ayarları": the layout designer of the invoices' text print
// (ui/report/MvrTasarimFormu.h) with the invoice's tables and the rights
// code a055.
#include "db/Connection.h"
#include "ui/report/MvrTasarimFormu.h"

namespace darvo {

class TF_Fatura_Dokum : public MvrTasarimFormu {
    Q_OBJECT
public:
    explicit TF_Fatura_Dokum(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
