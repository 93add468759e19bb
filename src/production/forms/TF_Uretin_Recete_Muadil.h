#pragma once
// "Üretim Reçetesi Muadil": the substitutes of one production run. Three
// pages show the recipe's raw materials, overheads and products; Enter or
// a double click on a row chooses what takes its place (a stock or an
// expense, then its quantity or amount), or empties the row's substitute.
// "Değitirilmiş Reçeteyi Kullan [F2]" (F2) accepts, "İptal" (Esc) leaves.
//
// Nothing is written here: the slip saves the substitutes with the line
// they were chosen for (production/UretimMuadil.h).

#include "core/Choices.h"
#include "production/UretimMuadil.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Uretin_Recete_Muadil : public QDialog {
    Q_OBJECT
public:
    explicit TF_Uretin_Recete_Muadil(ReceteMuadilleri muadiller, QWidget* parent = nullptr);

    const ReceteMuadilleri& muadiller() const { return m_muadiller; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    QTableWidget* stoklar() const { return m_tablolar[0]; }
    QTableWidget* giderler() const { return m_tablolar[1]; }
    QTableWidget* urunler() const { return m_tablolar[2]; }

    // Enter on the current row of a page (0 raw materials, 1 overheads,
    // 2 products).
    void satirSec(int sayfa);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void doldur(int sayfa);
    QList<MuadilSatiri>& satirlar(int sayfa);

    ReceteMuadilleri m_muadiller;
    QTabWidget* m_sayfalar = nullptr;
    QTableWidget* m_tablolar[3] = {};
    Choices m_depolar; // warehouse names by number
};

} // namespace darvo
