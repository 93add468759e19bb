#pragma once
// The login dialog ("Kullanıcı Girişi "): user and password, the working
// year and firm, the state of the local database server and the machine's
// memory. Created once and shown before every login.
//
// Creating it applies the installation type to the local server (started on
// a main machine, stopped on a terminal; see prepareLocalServer). The
// decisions live in the data layer; this class only shows and passes on.

#include "core/LocalServer.h"
#include "core/Login.h"

#include <QDialog>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class Settings;

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    TPasswordDlg(Settings& settings, LocalServerService& server, QWidget* parent = nullptr);

    // Shows the dialog modally with the user preset and the password empty.
    LoginAnswer ask(const QString& presetUser);

    // "&Firma İşlemleri ": the caller's firm window.
    std::function<void()> openFirmWindow;
    // Warnings the dialog gives while it is shown (title, text).
    std::function<void(const QString&, const QString&)> warn;

    const ServerPreparation& serverPreparation() const { return m_server; }

    QLineEdit* User;
    QLineEdit* Password;
    QLineEdit* Yil;
    QComboBox* ComboBox1;
    QListWidget* fl1;
    QLabel* lab;
    QLabel* firma;
    QLabel* Tipi;
    QLabel* Durum;
    QLabel* DurumAyrinti;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;
    QPushButton* SpeedButton1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void formActivate();
    void showFirmList();
    void chooseListedFirm();
    void refreshFirmList();
    void refreshLabels();
    bool localFirmMissing() const;

    Settings& m_settings;
    LocalServerService& m_service;
    ServerPreparation m_server;
};

} // namespace darvo
