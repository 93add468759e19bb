/*
 * Lets the user edit one invoice's note and hands the text back, storing nothing itself. sor runs
 * the dialog modally and reads the box through metin() once it is accepted; the length limit is
 * kept by the box's own textChanged.
 */
#include "invoices/forms/TF_Fatura_Aciklama.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

namespace {
constexpr int kNotUzunlugu = 250; // FATURA.FATURANOTU
}

TF_Fatura_Aciklama::TF_Fatura_Aciklama(const QString& metin, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fatura Açıklama"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* v = new QVBoxLayout(this);
    m_kutu = new QPlainTextEdit(this);
    m_kutu->setPlainText(metin);
    // Otherwise Tab would be typed into the note instead of moving on to the buttons.
    m_kutu->setTabChangesFocus(true);
    // The column holds so many characters; typing stops there.
    connect(m_kutu, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_kutu->toPlainText();
        if (t.size() > kNotUzunlugu) {
            // setPlainText fires textChanged again: 260 pasted characters become 250, and the
            // nested call finds nothing more to cut. It also resets the cursor, hence the move to
            // the end.
            m_kutu->setPlainText(t.left(kNotUzunlugu));
            m_kutu->moveCursor(QTextCursor::End);
        }
    });
    v->addWidget(m_kutu);
    auto* dugmeler = new QDialogButtonBox(this);
    dugmeler->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(dugmeler);
    resize(460, 220);
}

QString TF_Fatura_Aciklama::metin() const
{
    return m_kutu->toPlainText();
}

// A confirmed empty note comes back as an empty string, not as nullopt, so clearing differs from
// cancelling.
std::optional<QString> TF_Fatura_Aciklama::sor(const QString& metin, QWidget* parent)
{
    TF_Fatura_Aciklama d(metin, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.metin();
}

} // namespace darvo
