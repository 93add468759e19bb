/*
 * Puts the login's questions on screen: user and password, firm, server passwords and messages.
 * The password window is built the first time a login is asked and reused afterwards; building it
 * also settles the installation type and, when the server was just prepared, sets up its accounts.
 * The other prompts work with or without that window and choose their owner by whether it is
 * visible.
 */
#include "shell/forms/DialogLoginUi.h"

#include "core/ServerPassword.h"
#include "core/Settings.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"
#include "shell/forms/TF_Firms.h"
#include "shell/forms/TF_Kurulum_Tipi.h"
#include "shell/forms/TPasswordDlg.h"

#include <QLineEdit>

namespace darvo {

// A service passed in is taken over; with none given, the system's Firebird service is used, so
// m_service is never null.
DialogLoginUi::DialogLoginUi(Settings& settings, QWidget* parent, std::unique_ptr<LocalServerService> service)
    : m_settings(settings),
      m_parent(parent),
      m_service(service ? std::move(service) : std::make_unique<SystemFirebirdService>())
{
}

// The window was handed *m_service and callbacks that capture this, so it is deleted while the
// members still exist.
DialogLoginUi::~DialogLoginUi()
{
    delete m_dialog.data();
}

TPasswordDlg* DialogLoginUi::dialog()
{
    // Everything in this block belongs to building the window and is skipped while one exists. The
    // installation type is asked first because the server setup further down reads it from the
    // settings.
    if (!m_dialog) {
        // Asked until answered: a dismissed question comes again next time.
        if (m_settings.tipi().isEmpty()) {
            TF_Kurulum_Tipi question(m_parent);
            question.exec();
            if (!question.chosenTipi().isEmpty())
                m_settings.setTipi(question.chosenTipi());
        }
        m_dialog = new TPasswordDlg(m_settings, *m_service, m_parent);
        m_dialog->openFirmWindow = [this] { chooseFirm(); };
        m_dialog->warn = [this](const QString& title, const QString& text) { showMessage(title, text); };
        // The main machine's own server, set up just now: the program's own
        // database user, and SYSDBA's password while it is still the one
        // every installation starts with.
        if (m_dialog->serverPreparation().running) {
            // By now m_dialog is set, so the password prompts below can test whether it is visible
            // when they choose an owner. A server name of blanks only counts as not set.
            ServiceServerAccount account;
            const QStringList told = setUpMainMachineServer(
                m_settings, installTypeOf(m_settings.tipi()), m_settings.serverName().trimmed().isEmpty(), account,
                [this]() -> std::optional<QString> {
                    return askPassword(QStringLiteral("Sunucu Kurulumu"),
                                       QStringLiteral("Programın sunucu kullanıcısı kurulacak.\n"
                                                      "Sunucunun SYSDBA şifresi (saklanmaz):"));
                },
                [this]() -> std::optional<QString> {
                    return askPassword(QStringLiteral("Sunucu Şifresi"),
                                       QStringLiteral("Sunucu hâlâ her kurulumda aynı olan SYSDBA şifresini "
                                                      "kullanıyor.\nYeni şifre (boş bırakılırsa değişmez):"));
                });
            for (const QString& text : told)
                showMessage(QStringLiteral("Sunucu Kurulumu"), text);
        }
    }
    return m_dialog.data();
}

LoginAnswer DialogLoginUi::askLogin(const QString& presetUser)
{
    return dialog()->ask(presetUser);
}

QString DialogLoginUi::chooseFirm()
{
    // chooseFirm() can run from the login window's own callback or without that window. A visible
    // login window becomes the owner, so the firm list opens over it; otherwise the general parent
    // does.
    QWidget* owner = m_dialog && m_dialog->isVisible() ? static_cast<QWidget*>(m_dialog.data()) : m_parent.data();
    TF_Firms window(m_settings, owner);
    window.tell = [this](const QString& title, const QString& text) { showMessage(title, text); };
    window.exec();
    // Read while the window still exists; the result of exec() is not looked at, so the answer
    // rests on chosenFirm() alone.
    return window.chosenFirm();
}

std::optional<QString> DialogLoginUi::askProgramUserPassword()
{
    return askPassword(QStringLiteral("Sunucu Giriş Hesabı"),
                       QStringLiteral("Bu bilgisayarda programın sunucu giriş hesabının şifresi kayıtlı değil "
                                      "veya sunucu kabul etmedi.\n"
                                      "Ana makinenin ayarlarındaki şifre:"));
}

std::optional<QString> DialogLoginUi::askPassword(const QString& title, const QString& prompt)
{
    // Same choice of owner as in chooseFirm(). The input is marked hidden, and the optional goes
    // back to the caller unchanged.
    QWidget* owner = m_dialog && m_dialog->isVisible() ? static_cast<QWidget*>(m_dialog.data()) : m_parent.data();
    return InputQuery(InputRequest{.baslik = title, .soru = prompt, .gizli = true}, owner);
}

void DialogLoginUi::showMessage(const QString& title, const QString& text)
{
    UyariEkrani(0, title, text, QStringLiteral("Tamam"), QString(), false, m_parent);
}

void DialogLoginUi::showErrorMessage(const QString& title, const QString& text)
{
    // Differs from showMessage() only in the first argument, 1 instead of 0.
    UyariEkrani(1, title, text, QStringLiteral("Tamam"), QString(), false, m_parent);
}

} // namespace darvo
