#pragma once
// "Kur Başlık": the currency list. The lira (number 0) is not shown. A new
// currency is started with the short name typed into an input box; the user
// completes the central bank's name in the grid and saves. The window checks
// no rights of its own. The rules are CurrencyList's (shell/ExchangeRates.h).

#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "ui/ListEditorForm.h"

namespace darvo {

class TF_Kur_Baslik : public ListEditorForm {
    Q_OBJECT
public:
    explicit TF_Kur_Baslik(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Kur_Baslik() override;

    CurrencyList& list() { return m_list; }

private:
    CurrencyList m_list;
};

} // namespace darvo
