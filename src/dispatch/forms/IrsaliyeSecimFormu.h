#pragma once
// What the two windows that make invoices of dispatch notes share, on the
// invoices' window for carrying documents into an invoice
// (invoices/forms/BelgeSecimFormu.h): the uninvoiced notes of the filters
// (dispatch/Faturalastirma.h), the marked notes' count, total and average
// due date ("Ortalama Vade :"), the lines of the current note under the
// list, and F3 marking all. TF_Faturalastirma makes a new invoice of the
// marked notes, TF_Irsaliye_Secim carries them into the invoice that
// opened it.
#include "dispatch/Faturalastirma.h"
#include "invoices/forms/BelgeSecimFormu.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class IrsaliyeSecimFormu : public BelgeSecimFormu {
    Q_OBJECT
public:
    QLabel* vade() const { return m_vade; }
    QTableView* satirIzgarasi() const { return m_satirIzgarasi; }
    Dataset& satirlar() { return m_satirlar; }
    const dispatch::SecimOzeti& ozet() const { return m_ozet; }

protected:
    // `tip`: the type group's start (1 "Alış", 2 "Satış").
    IrsaliyeSecimFormu(const QString& baslik, const QString& cariKod, int tip, QWidget* parent = nullptr);

    // The filter as the boxes set it; a window adds what is its own.
    virtual dispatch::FaturalanacakSuzgec suzgec() const;
    void search() override;
    void secimDegisti() override;
    bool pickerKey(int key) override;

private:
    void satirlariGoster();

    QLabel* m_vade = nullptr;
    QTableView* m_satirIzgarasi = nullptr;
    Dataset m_satirlar;
    dispatch::SecimOzeti m_ozet;
};

} // namespace darvo
