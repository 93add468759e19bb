#pragma once
// "Paket Arama ": the item package picker. A search box over the package
// names; every change of the box lists the packages whose name begins with
// it. Enter in the box moves to the list; Enter or a double click on a row
// chooses it; Esc, F12 or closing the window chooses nothing. Opened as the
// PackagePicker kind (invoices/InvoicePicks.h).

#include "db/Connection.h"
#include "invoices/FaturaPaketleri.h"
#include "ui/PickerForm.h"

#include <optional>

class QLineEdit;

namespace darvo {

class TF_Fatura_paket_Arama : public PickerForm {
    Q_OBJECT
public:
    explicit TF_Fatura_paket_Arama(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);

    QLineEdit* Ara;

    invoices::PaketArama& arama() { return m_arama; }
    // The package chosen in the last showing; none unless it ended with a
    // choice.
    std::optional<qint64> secim() const;

protected:
    void search() override;
    bool choose() override;
    void cancel() override;
    bool pickerKey(int key) override;

private:
    invoices::PaketArama m_arama;
    std::optional<qint64> m_secim;
};

} // namespace darvo
