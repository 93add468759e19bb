#pragma once
// The firm window ("Firma İşlemleri"): which server, data folder, working
// year and firm this workstation works on, new firms, copies and restores.
// The rules are FirmSetup's; the window shows its values and passes on
// what the user chose.

#include <QDialog>

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class Settings;

class TF_Firms : public QDialog {
    Q_OBJECT
public:
    explicit TF_Firms(Settings& settings, QWidget* parent = nullptr);

    // The firm chosen with "&Seç" (a file name); empty after "İptal".
    QString chosenFirm() const { return m_chosen; }

    // How the window asks and tells; the standard dialogs unless replaced.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt)> askText;
    std::function<QString()> askBackupFile;
    std::function<QString(const QString& current)> askFolder;
    std::function<void(const QString& title, const QString& text)> tell;

    QListWidget* fl1;
    QLineEdit* e1;
    QLineEdit* e2;
    QLineEdit* e3;
    QPushButton* e3Sec;
    QLineEdit* Yil;
    QPushButton* btn;
    QComboBox* Surucu;
    QLineEdit* DataYol;
    QCheckBox* CheckBox1;
    QComboBox* Server;
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* SpeedButton1;
    // Shown while a server connection uses the default SYSDBA password.
    QLabel* SifreUyari;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formActivate();
    void refreshFirms();
    void loadPanels();
    void applyAdvanced();
    void applySimple();
    void loadSettings();
    void saveSettings();
    void choose();
    void createFirm();
    void copyFirm();
    void restore();
    QString selectedFile() const;

    Settings& m_settings;
    QString m_chosen;
    bool m_loading = false;
};

} // namespace darvo
