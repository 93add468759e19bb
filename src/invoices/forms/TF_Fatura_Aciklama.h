#pragma once
// The invoice note dialog ("Fatura Açıklama"): the long note FATURANOTU of
// one invoice in a box of several lines, kept on top. "Tamam" gives the
// text, "İptal" and Esc give nothing (the stored note stays as it was).
#include <QDialog>

#include <optional>

class QPlainTextEdit;

namespace darvo {

class TF_Fatura_Aciklama : public QDialog {
    Q_OBJECT
public:
    explicit TF_Fatura_Aciklama(const QString& metin, QWidget* parent = nullptr);

    QString metin() const;
    QPlainTextEdit* kutu() const { return m_kutu; }

    // Shows the dialog over `parent` and returns the confirmed note.
    static std::optional<QString> sor(const QString& metin, QWidget* parent);

private:
    QPlainTextEdit* m_kutu = nullptr;
};

} // namespace darvo
