#include "edocs/forms/EBelgeGorunumu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace darvo {

namespace {

// Only what the page carries itself may load: the sender's stylesheet must
// not make the program fetch anything.
class YalnizSayfa : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString sema = info.requestUrl().scheme();
        if (sema != QLatin1String("data") && sema != QLatin1String("about"))
            info.block(true);
    }
};

} // namespace

EBelgeGorunumu::EBelgeGorunumu(const QByteArray& html, const QString& baslik, const QString& pdfYolu, QWidget* parent)
    : QDialog(parent), m_pdf(pdfYolu)
{
    setWindowTitle(QStringLiteral("E-Belge Görüntüle - ") + baslik);
    // A profile of its own, kept in memory: nothing of the page stays on disk.
    m_profil = new QWebEngineProfile(this);
    m_profil->setUrlRequestInterceptor(new YalnizSayfa(m_profil));
    QWebEngineSettings* ayar = m_profil->settings();
    ayar->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    ayar->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    ayar->setAttribute(QWebEngineSettings::PluginsEnabled, false);

    auto* v = new QVBoxLayout(this);
    Gorunum = new QWebEngineView(this);
    Gorunum->setPage(new QWebEnginePage(m_profil, Gorunum));
    v->addWidget(Gorunum, 1);
    auto* alt = new QHBoxLayout;
    Durum = new QLabel(this);
    BtnPdf = new QPushButton(QStringLiteral("PDF Kaydet"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    alt->addWidget(Durum, 1);
    alt->addWidget(BtnPdf);
    alt->addWidget(BtnKapat);
    v->addLayout(alt);
    BtnPdf->setEnabled(!m_pdf.isEmpty());
    connect(BtnPdf, &QPushButton::clicked, this, [this] { pdfKaydet(); });
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(Gorunum->page(), &QWebEnginePage::loadFinished, this, [this](bool) { m_yuklendi = true; });
    connect(Gorunum->page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& yol, bool tamam) {
        Durum->setText(tamam ? QStringLiteral("PDF kaydedildi: ") + yol : QStringLiteral("PDF kaydedilemedi: ") + yol);
        emit pdfYazildi(yol, tamam);
    });
    Gorunum->setContent(html, QStringLiteral("text/html;charset=UTF-8"));
    resize(900, 700);
}

EBelgeGorunumu::~EBelgeGorunumu()
{
    // The page goes before the profile it was made with.
    delete Gorunum;
    Gorunum = nullptr;
}

void EBelgeGorunumu::pdfKaydet()
{
    if (!m_pdf.isEmpty())
        Gorunum->page()->printToPdf(m_pdf);
}

} // namespace darvo
