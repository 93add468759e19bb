#pragma once
// "Faturalaştırma": confirms the invoice other documents are made into
// (invoices/FaturalastirmaOnayi.h). The account and the dispatch note are
// shown; the series, the number, "FaturaTarih :", "Ödeme Tarihi :" and
// "Açıklama:" are the user's. "Tamam (F2)" (or F2) refuses an empty series
// or number and gives the values; "İptal ", Esc or closing the window gives
// nothing.
#include "invoices/FaturalastirmaOnayi.h"

#include <QDialog>

class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;

namespace darvo {

class TF_FaturalastirmaOnay : public QDialog {
    Q_OBJECT
public:
    explicit TF_FaturalastirmaOnay(const invoices::FaturaOnayi& oneri, QWidget* parent = nullptr);

    // "Tamam (F2)": true when the values were taken and the dialog closed.
    bool tamam();
    // The confirmed values (after tamam()).
    const std::optional<invoices::FaturaOnayi>& sonuc() const { return m_sonuc; }

    QLineEdit* seri() const { return m_seri; }
    QLineEdit* numara() const { return m_numara; }
    QDateTimeEdit* tarih() const { return m_tarih; }
    QDateEdit* odemeTarihi() const { return m_odeme; }
    QPlainTextEdit* aciklama() const { return m_aciklama; }

    // Shows the dialog over `parent` and gives what the user confirmed.
    static std::optional<invoices::FaturaOnayi> sor(const invoices::FaturaOnayi& oneri, QWidget* parent);

private:
    invoices::FaturaOnayi m_oneri;
    std::optional<invoices::FaturaOnayi> m_sonuc;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QDateTimeEdit* m_tarih = nullptr;
    QDateEdit* m_odeme = nullptr;
    QPlainTextEdit* m_aciklama = nullptr;
};

} // namespace darvo
