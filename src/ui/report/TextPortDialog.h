#pragma once
// The port setting of the text prints ("Port Ayarları"): which destination a
// port the dot-matrix prints name ("LPT1:", "LPT2:", "COM1:") stands for on
// this workstation: a print queue of the system (its bytes go raw), a
// device, or a file. The choice is kept in the workstation's settings
// (report/TextPrint.h, TextPrintSettings), where every text print reads it.
//
// The print setup opens it from its "Port Ayarları" button, and a text
// print sent to a port nobody mapped offers it before it gives up.

#include "core/Settings.h"

#include <QDialog>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo::report {

class TextPortDialog : public QDialog {
    Q_OBJECT
public:
    // `port` is the one shown first ("LPT1:"); an unknown name shows the
    // first port.
    TextPortDialog(const QString& port, const Settings& settings, QWidget* parent = nullptr);

    // The machine's print queues; tests replace it.
    std::function<QStringList()> installedQueues;

    QComboBox* Port;
    QRadioButton* Kuyruk;
    QRadioButton* Cihaz;
    QRadioButton* Dosya;
    QComboBox* KuyrukListesi;
    QLabel* KuyrukYok; // shown when the machine offers no print queue
    QLineEdit* Yol;
    QPushButton* Gozat;
    QPushButton* Kaydet;
    QPushButton* Iptal;

    static QString kuyrukYokMetni();

    // Stores the destination of the port shown; tells why when it cannot.
    void kaydet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the stored destination of the port chosen.
    void portDegisti();
    void turDegisti();

    Settings m_settings;
};

// Opens the port setting on `port`; true when a destination was stored.
bool editPortSetting(const QString& port, QWidget* parent = nullptr);

} // namespace darvo::report
