#pragma once
// "Fatura Paket": the item packages, the grid "Paket Başlığı " of their
// names above the grid "Paklet Ayrıntıları" of the current package's lines,
// one record navigator that follows the grid holding the cursor, and
// "&Kapat" (F12 and Esc close too). A new line opens the stock picker. The
// rules are FaturaPaketleri's (invoices/FaturaPaketleri.h). Opened
// maximized from the menu item "Paket Tanımları".

#include "db/Connection.h"
#include "invoices/FaturaPaketleri.h"
#include "ui/WidgetUserPort.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;
class DbNavigator;

class TF_Fatura_Paket : public QWidget {
    Q_OBJECT
public:
    explicit TF_Fatura_Paket(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_Fatura_Paket() override;

    invoices::FaturaPaketleri& paketler() { return m_paketler; }

    QTableView* Baslik;   // the packages
    QTableView* Ayrinti;  // the current package's lines
    DbNavigator* Navigator;
    QPushButton* Kapat;

    // Makes `grid`'s list the navigator's (what moving the cursor into it
    // does).
    void gezginiBagla(QTableView* grid);

private:

    WidgetUserPort m_port{this};
    invoices::FaturaPaketleri m_paketler;
    DatasetGridModel* m_baslikModel;
    DatasetGridModel* m_ayrintiModel;
};

} // namespace darvo
