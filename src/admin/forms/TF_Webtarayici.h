#pragma once
// "Web Browser": a small web browser in the main window, for the day's
// exchange-rate page and the maker's pages. An address box with the
// addresses opened through it (most recent first), "Geri", "İleri",
// "Yenile", "Durdur", two link buttons (the maker's site and "Kurulum
// İndir", each holding its address in its hint), a status bar with the
// address being opened and "Kapat". The history rules are GezinmeGecmisi's
// (admin/GezinmeGecmisi.h); the view comes with the web view module
// (modules/HtmlViewModule.h), loaded when the window is first made.
//
// Opened from the main menu ("Web Tarayıcı", on the home page of the
// workstation's settings) and from the exchange-rate window, whose open
// request names the address (OpenRequest::key). The request is read once,
// at the activation that follows it: opening the window again from the menu
// later brings it forward as it is.
//
// Keys: Enter in the address box opens its address; Alt+Left and Alt+Right
// press "Geri" and "İleri" when they are enabled; Esc and F12 close.

#include "admin/GezinmeGecmisi.h"
#include "core/Settings.h"
#include "ui/FormSupport.h"

#include "ui/ToolPage.h"

#include <memory>

#include "ui/WidgetsFwd.h"

class QStatusBar;

namespace darvo {

namespace modules {
class WebBrowserView;
}

class TF_Webtarayici : public ToolPage, public ActivatedForm {
    Q_OBJECT
public:
    // The addresses come from the workstation's settings; tests hand their own.
    explicit TF_Webtarayici(QWidget* parent = nullptr);
    explicit TF_Webtarayici(const Settings& settings, QWidget* parent = nullptr);
    ~TF_Webtarayici() override;

    void FormActivate() override;

    QPushButton* Geri = nullptr;
    QPushButton* Ileri = nullptr;
    QPushButton* Yenile = nullptr;
    QPushButton* Durdur = nullptr;
    QPushButton* UreticiLinki = nullptr;  // the maker's site
    QPushButton* KurulumLinki = nullptr;  // "Kurulum İndir"
    QPushButton* Kapat = nullptr;
    QComboBox* Adres = nullptr;           // hint "URL"
    QWidget* Gorunum = nullptr;           // the view; a label saying why when its module is missing
    QStatusBar* Durum = nullptr;
    QLabel* DurumAdres = nullptr;         // the status bar's first panel: the address being opened

    const admin::GezinmeGecmisi& gecmis() const { return m_gecmis; }
    // True from the start of a page's loading to its end.
    bool yukleniyor() const { return m_yukleniyor; }

    // Opens the address in the box.
    void Git();
    // Puts the home page into the box and opens it.
    void AnaSayfaAc();
    void geri();
    void ileri();
    void yenile();
    void durdur();
    // A link button: its hint into the box and opened; nothing without one.
    void linkeGit(QPushButton* link);

signals:
    // A page finished loading (tests wait for it).
    void sayfaYuklendi(bool ok);

protected:
    // The browser's own keys only: Enter opens the address, a page keeps
    // the rest.
    bool pageKeyPress(QKeyEvent* event) override;

private:
    void build();
    void gidiliyor(const QString& adres);
    void dugmeleriGuncelle();
    void durdurResmi();

    Settings m_settings;
    admin::GezinmeGecmisi m_gecmis;
    std::unique_ptr<modules::WebBrowserView> m_sayfa;
    bool m_yukleniyor = false;
    bool m_acildi = false;
};

} // namespace darvo
