#pragma once
// "Muadil Stok Seçim": the equivalents in stock of a stock that runs short;
// Enter chooses one, Esc leaves the line's stock as it was. The
// EquivalentPicker kind opens it.

#include "stock/Muadil.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo::stock {

class TF_Stok_Muadil_Secim : public QDialog {
    Q_OBJECT
public:
    TF_Stok_Muadil_Secim(const QSqlDatabase& db, const QString& kod, const QString& ad, QWidget* parent = nullptr);

    QLabel* Kod;
    QLabel* Ad;
    QTableView* Sgr1;

    const std::optional<MuadilSecimi>& secim() const { return m_secim; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MuadilListesi m_liste;
    std::optional<MuadilSecimi> m_secim;
};

} // namespace darvo::stock
