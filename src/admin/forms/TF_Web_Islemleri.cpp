/*
 * Builds a column of buttons beside an empty area and swaps the content of that area by number. A
 * button made with a positive number leads to cerceveSec, which removes the old frame, records the
 * new number and, for WebYedek alone, builds a TFr_Yedek in the area. m_cerceve and m_yedek change
 * together there, so m_yedek is set only while m_cerceve is WebYedek.
 */
#include "admin/forms/TF_Web_Islemleri.h"

#include "admin/forms/TFr_Yedek.h"
#include "ui/FormSupport.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Web_Islemleri::TF_Web_Islemleri(QWidget* parent)
    : ToolPage(QStringLiteral("F_Web_Islemleri"), QStringLiteral("  Web İşlemleri"), parent)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // A panel's caption changes colour under the mouse.
    panel->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 10px; }"
                                        "QPushButton:hover { color: #c00000; }"));
    auto* pl = new QVBoxLayout(panel);
    // Zero stands for no frame: BtnKapat passes 0, gets no cerceveSec connection and is wired to
    // closeForm by itself.
    const auto button = [&](const QString& caption, const char* name, int numara) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(170);
        pl->addWidget(b);
        if (numara > 0)
            connect(b, &QPushButton::clicked, this, [this, numara] { cerceveSec(numara); });
        return b;
    };
    BtnCariBaslik = button(QStringLiteral("Cari Başlık"), "BtnCariBaslik", CariBaslik);
    BtnCariHareket = button(QStringLiteral("Cari Hareket"), "BtnCariHareket", CariHareket);
    BtnWebSiparis = button(QStringLiteral("Web Siparişleri Al"), "BtnWebSiparis", WebSiparisleri);
    BtnStokKart = button(QStringLiteral("Stok Kart "), "BtnStokKart", StokKart);
    BtnResim = button(QStringLiteral("Resim"), "BtnResim", Resim);
    BtnWebYedek = button(QStringLiteral("Web Yedek"), "BtnWebYedek", WebYedek);
    pl->addStretch(1);
    BtnKapat = button(QStringLiteral("Kapat"), "BtnKapat", 0);
    connect(BtnKapat, &QPushButton::clicked, this, [this] { closeForm(this); });

    m_alan = new QWidget(this);
    m_alan->setObjectName(QStringLiteral("Alan"));
    auto* al = new QVBoxLayout(m_alan);
    al->setContentsMargins(8, 8, 8, 8);

    auto* l = new QHBoxLayout(this);
    l->addWidget(panel);
    l->addWidget(m_alan, 1);

    BtnWebYedek->setFocus();
}

TF_Web_Islemleri::~TF_Web_Islemleri() = default;

void TF_Web_Islemleri::cerceveSec(int numara)
{
    // Choosing the current frame again keeps it, so a second click does not delete a backup in
    // progress.
    if (numara == m_cerceve)
        return;
    if (m_cerceve == WebYedek) {
        // Freed with its run, which stops.
        delete m_yedek;
        m_yedek = nullptr;
    }
    m_cerceve = numara;
    if (numara == WebYedek) {
        // Baglam is read at each creation, and when it is empty the session's context is used.
        // m_alan owns the frame, so closing the window frees it too.
        m_yedek = new TFr_Yedek(Baglam ? Baglam() : TFr_Yedek::oturumBaglami(), m_alan);
        m_alan->layout()->addWidget(m_yedek);
        m_yedek->show();
        m_yedek->BtnGonder->setFocus();
    }
}

} // namespace darvo
