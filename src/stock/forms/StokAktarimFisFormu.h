#pragma once
// The window of the warehouse transfer slip (TF_Stok_Depo_Aktarim) and of
// the waste, consumption and other-entry slips (TF_Stok_Zai, TF_Stok_Sarf,
// TF_Stok_Sair): a StokluBelgeFormu (its stock name column, its quick entry
// box, its redisplay) over the Document that
// stokFisiTanimi() describes, whose lines follow StokAktarimSatirlari. The
// four differ in the data of stokFisTanim() and in the transfer's
// warehouses; their lists are StokAktarimFisListeFormu.
//
// A new line opens the stock picker; Alt+Down in the grid opens it again
// for the current line.

#include "stock/StokAktarimSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/forms/StokluBelgeFormu.h"

#include <QDialog>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class StokAktarimFisFormu : public StokluBelgeFormu {
    Q_OBJECT
public:
    StokAktarimFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent = nullptr);
    ~StokAktarimFisFormu() override;

    stock::StokAktarimSatirlari& satirlar() { return *m_satirlar; }
    QCheckBox* kdvEkle() const { return m_kdvEkle; }
    // The barcode box of the waste, consumption and other-entry slips.
    QLineEdit* barkod() const { return hizliGiris(); }

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;
    void belgeGoster(Dataset& baslik, bool var) override;
    bool hizliGir(const QString& barkod) override;

private:
    void kur();

    StokFisTuru m_tur;
    std::unique_ptr<stock::StokAktarimSatirlari> m_satirlar;
    QCheckBox* m_kdvEkle = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_satirSayisi = nullptr;
};

} // namespace darvo
