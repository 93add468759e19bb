/*
 * Looks for a free invoice number starting from a series, a year and a sequence, and shows how the
 * search went. The window has no connection of its own: the caller passes in a question function
 * with setSoru(), which enables the start button. A click builds the starting number from the
 * inputs, gives it to the search together with the question, and writes the outcome into the
 * labels and the text box.
 */
#include "edocs/forms/TFrm_EDMFaturaNumarasiBulma.h"

#include "ui/ErrorReporting.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace darvo {

TFrm_EDMFaturaNumarasiBulma::TFrm_EDMFaturaNumarasiBulma(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_EDMFaturaNumarasiBulma"));
    setWindowTitle(QStringLiteral(";"));
    setWindowFlags(Qt::Tool);
    EditSeri = new QLineEdit(QStringLiteral("AAA"));
    // The input limits follow the parts of an e-invoice number: 3 characters of series, 4 digits
    // of year and up to 9 of sequence, 16 places in full.
    EditSeri->setMaxLength(3);
    EditSira = new QLineEdit(QStringLiteral("1"));
    EditSira->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,9}")), EditSira));
    EditYil = new QLineEdit(QStringLiteral("2020"));
    EditYil->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{4}")), EditYil));
    EditSormaSayisi = new QLineEdit(QStringLiteral("3"));
    EditSormaSayisi->setValidator(new QIntValidator(1, 1000, EditSormaSayisi));
    BtnBaslat = new QPushButton(QStringLiteral("Başlat"));
    BtnBaslat->setEnabled(false);
    BtnBaslat->setToolTip(QStringLiteral("Entegratör bağlantısı henüz yok"));
    LabelBaslangic = new QLabel(QStringLiteral("------"));
    LabelBitis = new QLabel(QStringLiteral("--------"));
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Seri"), EditSeri);
    form->addRow(QStringLiteral("Seri Başlangıç Sıra"), EditSira);
    form->addRow(QStringLiteral("YIL"), EditYil);
    form->addRow(QStringLiteral("Sorma Sayısı"), EditSormaSayisi);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(BtnBaslat);
    auto* etiketler = new QHBoxLayout;
    etiketler->addWidget(LabelBaslangic);
    etiketler->addWidget(LabelBitis);
    lay->addLayout(etiketler);
    lay->addWidget(Memo1);
    connect(BtnBaslat, &QPushButton::clicked, this, [this] { runAction([this] { BtnBaslatClick(); }); });
    resize(420, 420);
}

void TFrm_EDMFaturaNumarasiBulma::setSoru(edocs::NumaraSorusu soru)
{
    m_soru = std::move(soru);
    // An empty function disables the button again, so its state follows m_soru.
    BtnBaslat->setEnabled(bool(m_soru));
    BtnBaslat->setToolTip(QString());
}

edocs::NumaraAramaSonucu TFrm_EDMFaturaNumarasiBulma::BtnBaslatClick()
{
    // The disabled button already blocks clicks; this covers direct calls. The labels and the text
    // box then keep their contents.
    if (!m_soru)
        return {};
    const QString baslangic = edocs::baslangicNumarasi(EditSeri->text(), EditYil->text(), EditSira->text());
    // An emptied count edit makes toInt() return 0, and the search receives that 0.
    const edocs::NumaraAramaSonucu r =
        edocs::musaitFaturaNumarasiBul(baslangic, EditSormaSayisi->text().toInt(), m_soru);
    LabelBaslangic->setText(baslangic);
    // Without a free number the dashes return, so no result of an earlier search stays visible.
    LabelBitis->setText(r.bulunan.value_or(QStringLiteral("--------")));
    Memo1->setPlainText(r.adimlar.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + edocs::aramaMesaji(r));
    return r;
}

} // namespace darvo
