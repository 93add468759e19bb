#pragma once
// The window of the warehouse transfer slip (TF_Stok_Depo_Aktarim) and of
// the waste, consumption and other-entry slips (TF_Stok_Zai, TF_Stok_Sarf,
// TF_Stok_Sair): a StokluBelgeFormu (its stock name column, its quick entry
// box, its redisplay) over the Document that
// stokFisiTanimi() describes, whose lines follow StokAktarimSatirlari. The
// four differ in the data of stokFisTanim() and in the transfer's
// warehouses; their lists are StokAktarimFisListeFormu.
//
// A new waste-like line opens the stock picker; a new transfer line starts
// at its target and opens the picker when its stock column is entered, and
// its cursor does not move right past a missing target, stock or quantity.
// Alt+Down in the stock columns opens the picker again for the current
// line. Leaving the transfer's description saves its header.

#include "stock/StokAktarimSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/forms/StokluBelgeFormu.h"
#include "ui/HeaderFields.h"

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    // The header's boxes as data: the transfer's warehouses and people, or
    // the other slips' special code and VAT tick.
    QList<HeaderField> baslikAlanlari() const;
    // The window's parts in their order: the header, the lines, the row
    // under them, the bar and the keys of the lines.
    void baslikKur(QVBoxLayout* kok);
    void satirlarKur(QVBoxLayout* kok);
    void altSatirKur(QVBoxLayout* kok);
    void barKur();
    void sutunDegisti(int yeni, int eski);

    StokFisTuru m_tur;
    std::unique_ptr<stock::StokAktarimSatirlari> m_satirlar;
    QCheckBox* m_kdvEkle = nullptr;
    QLabel* m_toplam = nullptr;
    QLineEdit* m_aciklama = nullptr;
    bool m_sutunDuzeltiliyor = false;
};

} // namespace darvo
