#pragma once
// The users and rights editor ("Kullanıcı Tanınları"): the application
// users, the rights each holds per rights code and letter, and each user's
// personal menu. Only the administrator opens it (the menu checks). The
// rules are Kullanicilar's; the form shows and forwards.

#include "shell/Kullanicilar.h"

#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Users : public QWidget {
    Q_OBJECT
public:
    explicit TF_Users(const QSqlDatabase& db, QWidget* parent = nullptr);
    // On the firm connection.
    TF_Users();
    ~TF_Users() override;

    // How the form asks for a name and a password; the standard input boxes
    // unless replaced (tests answer them). No answer means cancelled.
    std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& preset)> askText;
    std::function<std::optional<QString>(const QString& title, const QString& prompt)> askPassword;

    // The user the grid stands on; empty when there is none.
    QString currentUser() const;
    bool selectUser(const QString& name);

    // Refreshes the rights display and the personal-menu grid for the
    // grid's user (F5).
    void Haklari_Goster();
    // Writes the rights of the ticked codes with the ticked letters.
    void haklariOnayla();
    void kullaniciEkle();
    void kullaniciKaldir();
    void sifreyiDegistir();
    // Adds the page-2 choice at `index` to the user's personal menu.
    void kisiselMenuyeEkle(int index);
    void kisiselMenuyuSil();
    // The user list again, staying on `keep` when it is still there.
    void kullanicilariYukle(const QString& keep = QString());

    QLabel* Baslik;
    QTabWidget* PageControl1;
    QTableWidget* Kullanicilar_Grid; // "Kullanıcı Adı "
    QListWidget* Liste;              // rights codes, ticked to be written
    QCheckBox* G;
    QCheckBox* S;
    QCheckBox* D;
    QCheckBox* E;
    QPushButton* HepsiniSec;
    QPushButton* SecimiEvir;
    QPushButton* HaklariOnayla;
    QPushButton* KullaniciEkle;
    QPushButton* KullaniciKaldir;
    QPushButton* SifreyiDegistir;
    QLineEdit* YeniSifre;
    QPushButton* Kapat;
    QListWidget* MenuListesi;        // page 2: the items of the first three levels
    QTableWidget* KisiselMenu_Grid;  // "Menü Adı"
    QPushButton* KisiselMenuSil;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void loadPersonalMenu();

    darvo::Kullanicilar m_rules;
    QStringList m_lines;                 // rights-list lines without letters
    QList<PersonalMenuChoice> m_choices; // page 2, with their paths
    QList<PersonalMenuRow> m_menuRows;   // the grid's rows
};

} // namespace darvo
