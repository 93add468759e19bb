#pragma once
// "KDV Tanımları": the VAT groups, edited straight in the grid with a record
// navigator; the group number is typed, since users know a rate by it. F2
// saves, F3 cancels, F12 and Esc close, and so does "Kapat", the one button
// every window has. Rights a201 as the other stock lists.

#include "stock/forms/StokListeEditoru.h"

namespace darvo {

class TF_Kdv_Gruplar : public TekStokListesiEditoru {
    Q_OBJECT
public:
    explicit TF_Kdv_Gruplar(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
};

} // namespace darvo
