#pragma once
// "Stok Üretim Fişi": the production slip on the document machinery
// (ui/DocumentForm.h, production/UretimFisi.h). Its lines are production
// runs, each a recipe and a quantity; the pages "Kullanılan Stoklar" and
// "Üretilen Stoklar" show what the database posted for the slip.
//
// Keys besides the slip's own: F7 the substitutes of the line being
// entered, F8 lines from pending work orders, F9 print, F10 the slip list.
//
// Opened with a new slip and the number "OtomatikDoldur" (the request's
// number 1: a short stock on an exit slip or an invoice line), the cursor
// goes on to the lines at once and the recipe is asked.

#include "accounts/SlipLookups.h"
#include "production/UretimFisi.h"
#include "ui/DocumentForm.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;

class TF_Uretim_Fisi : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Uretim_Fisi(QWidget* parent = nullptr);
    ~TF_Uretim_Fisi() override;

    void FormActivate() override;

    UretimFisiKurallari& kurallar() { return *m_kurallar; }
    QTabWidget* sayfalar() const { return m_sayfalar; }
    QTableView* kullanilanIzgara() const { return m_kullanilanIzgara; }
    QTableView* uretilenIzgara() const { return m_uretilenIzgara; }

    // F7 and F8 as the keys do them.
    void muadilDuzenle();
    void uretimEmrindenCagir();

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;

private:
    void kur();
    void baslikGoster();
    void okunanlariYenile();
    void yazdir();

    std::unique_ptr<UretimFisiKurallari> m_kurallar;
    CardNames m_receteAdlari;
    CardNames m_stokAdlari;
    QTabWidget* m_sayfalar = nullptr;
    Dataset* m_kullanilan = nullptr;
    Dataset* m_uretilen = nullptr;
    QTableView* m_kullanilanIzgara = nullptr;
    QTableView* m_uretilenIzgara = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_kalemSayisi = nullptr;
    QPushButton* m_muadilDugmesi = nullptr;
    bool m_istekOkunuyor = false;
};

} // namespace darvo
