#pragma once
// The login's windows in the program: the login dialog (created once and
// kept for the run), the installation-type question the first time, the
// firm window, and the program's message box.

#include "core/LocalServer.h"
#include "core/Login.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace darvo {

class Settings;
class TPasswordDlg;

class DialogLoginUi : public LoginUi {
public:
    // `service` is the local server the login dialog looks after; the
    // system's Firebird service unless given.
    DialogLoginUi(Settings& settings, QWidget* parent,
                  std::unique_ptr<LocalServerService> service = nullptr);
    ~DialogLoginUi() override;

    LoginAnswer askLogin(const QString& presetUser) override;
    QString chooseFirm() override;
    void showMessage(const QString& title, const QString& text) override;
    void showErrorMessage(const QString& title, const QString& text) override;
    std::optional<QString> askProgramUserPassword() override;

    // The login dialog, made on the first login.
    TPasswordDlg* dialog();

private:
    std::optional<QString> askPassword(const QString& title, const QString& prompt);

    Settings& m_settings;
    QPointer<QWidget> m_parent;
    std::unique_ptr<LocalServerService> m_service;
    // Owned by the parent window when there is one, else by this object.
    QPointer<TPasswordDlg> m_dialog;
};

} // namespace darvo
