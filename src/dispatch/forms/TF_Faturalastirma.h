#pragma once
// "İrsaliye Faturalaştırma" (menu "İrsaliyeyi Faturaya Aktar", rights
// "a043"): the uninvoiced notes by account, centre ("S Merkezi :"), type
// and dates; "&Faturalaştır (F2)" makes one new invoice of the marked notes
// (dispatch/Faturalastirma.h) through the invoice confirmation, and the list
// is read again. "&Kapat" or Esc closes.
#include "dispatch/forms/IrsaliyeSecimFormu.h"

namespace darvo {

class TF_Faturalastirma : public IrsaliyeSecimFormu {
    Q_OBJECT
public:
    explicit TF_Faturalastirma(QWidget* parent = nullptr);

    bool faturalastir() override;
    // The invoice the last run made; 0 before one.
    qint64 sonFatura() const { return m_sonFatura; }
    QComboBox* merkez() const { return m_merkez; }

protected:
    dispatch::FaturalanacakSuzgec suzgec() const override;

private:
    QComboBox* m_merkez = nullptr;
    qint64 m_sonFatura = 0;
};

} // namespace darvo
