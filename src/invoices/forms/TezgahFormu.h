#pragma once
// What the counter screens share (the barcode sale TF_Fatura_Satis_Barkot
// and the retail sale TF_Fatura_Satis_parakende), on the base of the
// documents with stock lines: the scanner box, Enter in it handing the read
// code to tara(), and the status line under the grid. A refused scan beeps
// and says why in the status line, never in a box, so the next scan can
// follow straight away; the box is emptied and keeps the focus.
#include "invoices/BarkodluSatis.h"
#include "stock/forms/StokluBelgeFormu.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class TezgahFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    QLineEdit* barkod() const { return m_barkod; }
    QLabel* durum() const { return m_durum; }

    // Enter in the scanner box.
    void barkodOkut();

protected:
    using StokluBelgeFormu::StokluBelgeFormu;

    // The scanner box in its row (StokluBelgeFormu::okuyucuKutusu).
    QHBoxLayout* tarayiciSatiri(int puntoFarki, int esneklik);
    // The status line.
    QLabel* durumKutusu();
    // A read code (not empty): what became of it.
    virtual invoices::TaramaSonucu tara(const QString& kod) = 0;
    // Enter in the empty scanner box: an item without a label to read is
    // chosen some other way (the retail screen opens the stock list).
    virtual void bosOkutma() {}
    // Shows what became of a scan, empties the scanner box for the next one.
    void sonucGoster(const invoices::TaramaSonucu& sonuc);
    // Enter in the scanner box: read; true when it was.
    bool tarayicidaEnter(int key, Qt::KeyboardModifiers modifiers);

    QLineEdit* m_barkod = nullptr;
    QLabel* m_durum = nullptr;
};

} // namespace darvo
