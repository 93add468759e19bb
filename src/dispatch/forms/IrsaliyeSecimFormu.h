#pragma once
// What the two windows that make invoices of dispatch notes share: the
// uninvoiced notes of the filters (dispatch/Faturalastirma.h) in a list
// where a click or Space marks a row and "&Tümünü Seç (F3)" marks all, the
// marked notes' count, total and average due date ("Ortalama Vade :"),
// the lines of the current note under the list, and "&Faturalaştır (F2)".
// TF_Faturalastirma makes a new invoice of the marked notes,
// TF_Irsaliye_Secim carries them into the invoice that opened it.
#include "dispatch/Faturalastirma.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariKutulari;

class IrsaliyeSecimFormu : public FinderForm {
    Q_OBJECT
public:
    // Marks every listed note.
    void tumunuSec();
    // "&Faturalaştır (F2)"; true when the notes went in.
    virtual bool faturalastir() = 0;

    CariKutulari* cari() const { return m_cari; }
    QRadioButton* alis() const { return m_alis; }
    QRadioButton* satis() const { return m_satis; }
    QCheckBox* tarihSiniri() const { return m_tarihSiniri; }
    QDateEdit* baslangic() const { return m_bas; }
    QDateEdit* bitis() const { return m_bit; }
    QLabel* vade() const { return m_vade; }
    QTableView* satirIzgarasi() const { return m_satirIzgarasi; }
    Dataset& satirlar() { return m_satirlar; }
    // The marked notes' keys, in the list's order.
    QList<qint64> secilenler() const;
    const dispatch::SecimOzeti& ozet() const { return m_ozet; }

protected:
    // `tip`: the type group's start (1 "Alış", 2 "Satış").
    IrsaliyeSecimFormu(const QString& baslik, const QString& cariKod, int tip, QWidget* parent = nullptr);

    // The filter as the boxes set it; a window adds what is its own.
    virtual dispatch::FaturalanacakSuzgec suzgec() const;
    void search() override;
    bool choose() override;
    bool pickerKey(int key) override;

private:
    void secimGoster();
    void satirlariGoster();

    CariKutulari* m_cari = nullptr;
    QRadioButton* m_alis = nullptr;
    QRadioButton* m_satis = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
    QDateEdit* m_bas = nullptr;
    QDateEdit* m_bit = nullptr;
    QLabel* m_vade = nullptr;
    QTableView* m_satirIzgarasi = nullptr;
    Dataset m_satirlar;
    dispatch::SecimOzeti m_ozet;
};

} // namespace darvo
