#pragma once
// "Irsaliye Döküm Ayarları": the layout designer of the dispatch notes'
// text print (ui/report/MvrTasarimFormu.h) with the note's tables and the
// rights code a045.
#include "db/Connection.h"
#include "ui/report/MvrTasarimFormu.h"

namespace darvo {

class TF_Irsaliye_Dokum : public MvrTasarimFormu {
    Q_OBJECT
public:
    explicit TF_Irsaliye_Dokum(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
