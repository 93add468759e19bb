#pragma once
// The main window: the MDI frame every business form opens in, for the whole
// run. It opens forms (OpenForm), shows the program's message box and the
// global error handler's messages, colours the focused control of every
// form, lists the open windows on its side bar, and carries the status bar,
// the tray icon, the background panel and the timers the data module arms.
// The main menu and the personal menu are filled by the rights and menu code
// (MainMenu1, MyMenu).

#include "ui/FormSupport.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>

#include "ui/WidgetsFwd.h"
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QSystemTrayIcon;
class QTimer;
class QToolBar;

namespace darvo {

class MainMenu;

class TF_Main : public QMainWindow {
    Q_OBJECT
public:
    // When the main menu (the menu bar, its items and the side buttons that
    // repeat them) is made: with the window, or by makeMenu() later. The
    // program makes it once its login dialog is on screen, so the menu
    // bar's making (the style's images, and Qt's image plugins with them)
    // does not hold the dialog back; the login makes it at the latest
    // (TF_Data::afterConnect), before the rights apply to it.
    enum class MenuTiming { WithWindow, Later };
    explicit TF_Main(QWidget* parent = nullptr, MenuTiming menu = MenuTiming::WithWindow);
    ~TF_Main() override;
    // Makes the main menu if it is not made yet.
    void makeMenu();
    // The style sheet of the main menu and the personal menu.
    static QString menuStyle();

    // ---- opening forms ----

    // A form class as OpenForm needs it (ui/FormSupport.h).
    using FormClass = darvo::FormClass;

    // Brings forward the first open form of the class (restored when
    // minimized), else creates one and shows it: as an MDI child, or as its
    // own window when the form is made as one (a QDialog, a Qt::Tool or
    // Qt::Dialog window, a stay-on-top window).
    // Gives it ScreenFont and FormColor, also when it was open already.
    // `request` is what the opener asks of the form (a new card, a slip to
    // show): a form that implements ActivatedForm gets it at the activation
    // that follows, once, also when it already was the active one; a form
    // being made gets it in `create` too. Sender is only remembered
    // (KalanForm). Errors while creating or showing the form go to the
    // caller.
    //
    // A child window never opens larger than the work area (the form scrolls
    // inside it), and a form that closes itself closes its child window.
    QWidget* OpenForm(QObject* Sender, const FormClass& formClass, const OpenRequest& request = {});
    template <class T>
    T* OpenForm(QObject* Sender = nullptr)
    {
        return static_cast<T*>(OpenForm(Sender, FormClass::of<T>()));
    }
    template <class T>
    T* OpenForm(const OpenRequest& request, QObject* Sender = nullptr)
    {
        return static_cast<T*>(OpenForm(Sender, FormClass::of<T>(), request));
    }

    // ---- messages ----

    // The program's message box, centred on the main window (MessageBoxes.h).
    void UyariEkrani(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1,
                     const QString& Tus2 = QString(), bool Zorunluluk = false);
    // The global error handler (ErrorReporting.h).
    void ApplicationEvents1Exception(const QString& message);

    // Brings the program in front of whatever program has the focus.
    void UygulamayiOneGetir();

    // ---- status bar ----
    enum StatusPanel {
        PanelCalismaYili = 0, // "Çalışma Yılı : " + year
        PanelFirma = 1,       // "Firma : " + firm
        PanelKullanici = 2,   // "Kullanıcı : " + user
        PanelTarih = 3,       // "Tarih : " + today, at every activation
        PanelBos = 4,
        PanelBaslik = 5,      // the main window's caption
        PanelEFatura = 6,     // e-invoices waiting to be sent
        PanelCount = 7,
    };
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    QMdiArea* mdiArea() const { return m_mdi; }

    // Closes every form OpenForm showed, each by its own rules, and frees at
    // once those that closed (leaving the program: the forms let go of the
    // firm connection before it closes). True when no child window is left.
    bool closeForms();
    // The forms OpenForm showed that are open now: the child windows' forms
    // in the frame's order, then the forms shown as windows of their own.
    QList<QWidget*> openForms() const;

    // ---- fields the rest of the program reads or writes ----
    QString ProgramKlasoru;        // folder of the program file, with a trailing separator
    bool F5Yenile = false;         // cleared by every OpenForm
    QPointer<QObject> KalanForm;   // Sender of the last OpenForm
    QPointer<QWidget> MYLASTFORM;  // the form the last OpenForm showed

    QColor FormColor;              // background of every form OpenForm shows
    QColor Aktifcolor;             // the focused control
    QFont ScreenFont;              // font of every form OpenForm shows
    // The colours as the configuration stores them (0x00BBGGRR).
    static QColor fromTColor(int tcolor);
    static int toTColor(const QColor& colour);

    QMenuBar* MainMenu1;           // the main menu; items named by rights codes (null until made)
    QMenu* MyMenu;                 // the personal menu
    MainMenu* AnaMenu;             // MainMenu1's items, rights and registry (MainMenu.h; null until made)
    QToolBar* CoolBar1;            // the side bar
    QToolButton* PngSpeedButton1;  // close the active window, or the program
    QToolButton* PngSpeedButton2;  // "Firma Tanımları"
    QToolButton* PngSpeedButton6;  // "Firma İşlemleri"
    QToolButton* PngSpeedButton3;  // "Kur Tablosu"
    QToolButton* PngSpeedButton5;  // "Yedekleme"
    QToolButton* PngSpeedButton4;  // "Kullanıcı Değiştir"
    QToolButton* Panel2;           // "Kişisel Menü"
    static constexpr int WindowButtonCount = 12;
    std::array<QToolButton*, WindowButtonCount> s; // one per open child, in opening order

    QWidget* SecretPanel1;         // shown while no child window is open
    QLabel* Image1;
    QPlainTextEdit* Memo_EFaturaBilgi; // the automatic e-invoice sending's log
    QSystemTrayIcon* tr1;

    QTimer* FaturaGonder;          // automatic e-invoice sending; armed by the data module
    QTimer* Banner;
    QTimer* BannerHelp;
    QTimer* BannerKurum;
    QTimer* BilgiGonder;
    QTimer* SmsGonder;
    QTimer* SmsOlustur;

    // The work behind a quick button of the side bar; a button without one
    // stays disabled.
    void setQuickAction(QToolButton* button, std::function<void()> action);
    // The automatic e-invoice sending pass the FaturaGonder timer runs. A
    // pass never starts while the previous one still runs (it lets events
    // through, so the timer can fire meanwhile).
    void setFaturaGonderPass(std::function<void()> pass);
    void FaturaGonderTimer();
    // Asked before the window closes (the exit question and backup); false
    // keeps the program running. Without one the window simply closes.
    void setCloseQuery(std::function<bool()> query);

public slots:
    // Re-derives what depends on the open windows: the window buttons, the
    // background panel, the caption panel.
    void ActiveFormChange();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QMdiSubWindow*> openChildren(const QObject* leaving = nullptr) const;
    void refreshFrame(const QObject* leaving);
    void subWindowActivated(QMdiSubWindow* window);
    void fitIntoWorkArea(QMdiSubWindow* sub);
    void keepWindowsInWorkArea();
    void deliverActivation(QWidget* form);
    void FormActivate();
    void ColorControl(QWidget* now);
    void restoreColoured(bool keepFocused);
    void windowButtonClicked(int tag);
    void closeButtonClicked();
    void popUpPersonalMenu(QWidget* at);
    QToolButton* sideButton(const QString& name, const QString& text);

    QMdiArea* m_mdi;
    QList<QLabel*> m_panels;

    QPointer<QWidget> m_coloured;  // the control painted in Aktifcolor
    QPalette m_colouredPalette;    // its own palette before, when it had one
    bool m_colouredOwnPalette = false;

    std::array<QAction*, WindowButtonCount> m_windowActions{}; // the side bar's places of s
    QPointer<QWidget> m_activated; // the last form FormActivate ran for
    QPointer<QWidget> m_requestFor; // the form the pending open request is for
    OpenRequest m_request;
    std::function<void()> m_faturaPass;
    bool m_inFaturaPass = false;
    std::function<bool()> m_closeQuery;
    bool m_closing = false;
    QList<QPointer<QWidget>> m_ownWindows; // forms OpenForm showed as windows of their own
    QSet<QObject*> m_closingForms;         // forms whose close event is being delivered
};

// The one main window of the run; null before start-up created it.
extern TF_Main* F_Main;

} // namespace darvo
