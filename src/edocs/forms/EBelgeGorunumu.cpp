/*
 * Shows a finished HTML page in a dialog and prints it to a PDF path fixed at construction. The
 * constructor puts either the web view or the reason for its absence in the same place of the
 * layout; the view reports back through two callbacks, and the print result reaches callers as
 * pdfYazildi.
 */
#include "edocs/forms/EBelgeGorunumu.h"

#include "modules/HtmlViewModule.h"
#include "modules/Modules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

EBelgeGorunumu::EBelgeGorunumu(const QByteArray& html, const QString& baslik, const QString& pdfYolu, QWidget* parent)
    : QDialog(parent), m_pdf(pdfYolu)
{
    setWindowTitle(QStringLiteral("E-Belge Görüntüle - ") + baslik);
    QString eksik;
    const auto* web = modules::loadHtmlView(QStringLiteral("E-belge görünümü"), &eksik);

    auto* v = new QVBoxLayout(this);
    if (web) {
        m_sayfa.reset(web->create(this));
        Gorunum = m_sayfa->widget();
    } else {
        auto* neden = new QLabel(eksik, this);
        neden->setWordWrap(true);
        neden->setAlignment(Qt::AlignCenter);
        Gorunum = neden;
    }
    v->addWidget(Gorunum, 1);
    auto* alt = new QHBoxLayout;
    Durum = new QLabel(this);
    BtnPdf = new QPushButton(QStringLiteral("PDF Kaydet"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    alt->addWidget(Durum, 1);
    alt->addWidget(BtnPdf);
    alt->addWidget(BtnKapat);
    v->addLayout(alt);
    // Without a path or without a web view there is nothing to print; pdfKaydet() repeats the test
    // because it can also be called directly.
    BtnPdf->setEnabled(!m_pdf.isEmpty() && m_sayfa);
    connect(BtnPdf, &QPushButton::clicked, this, [this] { pdfKaydet(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept);
    if (m_sayfa) {
        // Both callbacks are set before setHtml(), so an early end of loading is not missed. The
        // flag turns true whatever result is passed in.
        m_sayfa->loaded = [this](bool) { m_yuklendi = true; };
        m_sayfa->printed = [this](const QString& yol, bool tamam) {
            Durum->setText(tamam ? QStringLiteral("PDF kaydedildi: ") + yol : QStringLiteral("PDF kaydedilemedi: ") + yol);
            emit pdfYazildi(yol, tamam);
        };
        m_sayfa->setHtml(html);
    }
    resize(900, 700);
}

EBelgeGorunumu::~EBelgeGorunumu()
{
    // The web view (and its profile) go before the window's other children.
    m_sayfa.reset();
    Gorunum = nullptr;
}

void EBelgeGorunumu::pdfKaydet()
{
    if (!m_pdf.isEmpty() && m_sayfa)
        m_sayfa->printToPdf(m_pdf);
}

} // namespace darvo
