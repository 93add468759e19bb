#pragma once
// The window of the warehouse transfer slip (TF_Stok_Depo_Aktarim) and of
// the waste, consumption and other-entry slips (TF_Stok_Zai, TF_Stok_Sarf,
// TF_Stok_Sair): a DocumentForm (ui/DocumentForm.h) over the Document that
// stokFisiTanimi() describes, whose lines follow StokAktarimSatirlari. The
// four differ in the data of stokFisTanim() and in the transfer's
// warehouses; their lists are StokAktarimFisListeFormu.
//
// A new line opens the stock picker; Alt+Down in the grid opens it again
// for the current line.

#include "accounts/SlipLookups.h"
#include "stock/StokAktarimSatirlari.h"
#include "stock/StokFisi.h"
#include "ui/DocumentForm.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace darvo {

class StokAktarimFisFormu : public DocumentForm {
    Q_OBJECT
public:
    StokAktarimFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent = nullptr);
    ~StokAktarimFisFormu() override;

    stock::StokAktarimSatirlari& satirlar() { return *m_satirlar; }
    QCheckBox* kdvEkle() const { return m_kdvEkle; }
    // The barcode box of the waste, consumption and other-entry slips.
    QLineEdit* barkod() const { return m_barkod; }

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;

private:
    void kur();
    void baslikGoster();
    void barkodGir();

    StokFisTuru m_tur;
    std::unique_ptr<stock::StokAktarimSatirlari> m_satirlar;
    CardNames m_stokAdlari;
    QCheckBox* m_kdvEkle = nullptr;
    QLineEdit* m_barkod = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_satirSayisi = nullptr;
};

} // namespace darvo
