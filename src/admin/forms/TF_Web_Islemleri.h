#pragma once
// "  Web İşlemleri": the host window of the web frames, opened maximised
// from the main menu. Its panel buttons choose a frame by number: "Cari
// Başlık" 1, "Cari Hareket" 2, "Web Siparişleri Al" 3, "Stok Kart " 4,
// "Resim" 5 show nothing; "Web Yedek" 6 shows the internet backup
// (TFr_Yedek), made when chosen and freed when another is chosen.
// "Kapat" closes the window.

#include "admin/WebYedek.h"

#include "ui/ToolPage.h"

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TFr_Yedek;

class TF_Web_Islemleri : public ToolPage {
    Q_OBJECT
public:
    explicit TF_Web_Islemleri(QWidget* parent = nullptr);
    ~TF_Web_Islemleri() override;

    // What the backup frame runs on; the session's firm unless a test says
    // otherwise.
    static inline std::function<admin::WebYedekBaglami()> Baglam;

    // The frame numbers of the panel buttons.
    enum Cerceve { Yok = 0, CariBaslik = 1, CariHareket = 2, WebSiparisleri = 3, StokKart = 4, Resim = 5, WebYedek = 6 };
    void cerceveSec(int numara);
    int cerceve() const { return m_cerceve; }
    TFr_Yedek* yedekCercevesi() const { return m_yedek; }

    QPushButton* BtnCariBaslik;
    QPushButton* BtnCariHareket;
    QPushButton* BtnWebSiparis;
    QPushButton* BtnStokKart;
    QPushButton* BtnResim;
    QPushButton* BtnWebYedek;
    QPushButton* BtnKapat;

private:
    QWidget* m_alan = nullptr; // the client area the frame fills
    TFr_Yedek* m_yedek = nullptr;
    int m_cerceve = Yok;
};

} // namespace darvo
