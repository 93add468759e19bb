#pragma once
// The print setup of the documents ("Yazıcı Seçim Ekranı"): the design file
// of a print kind (report/PrintKinds.h), the print type, the printer or port
// and the copies, the template designer and, for the kind that offers it
// (the sales invoice), the e-invoice step.
//
// DosYaziciget returns the confirmed choice (DokumSecimi) to the printing
// form; nothing when the user left without printing.

#include "report/PrintSetup.h"
#include "report/Template.h"

#include <QDialog>

#include <functional>

#include "ui/WidgetsFwd.h"

#include <optional>

namespace darvo::report {

// What the user confirmed in the print setup.
struct DokumSecimi {
    QString DokumDosyasi;   // design file, without quotes
    int DokumTuru = MsDos;  // DokumTuruDegeri
    QString DokumYazicisi;
    int DokumAdedi = 0;
};

// The e-invoice step of the sales invoice: the chosen item 0 "Kaydet" to 3
// "Kaydet, Gönder ve İndir-ETTN Göster", after the user confirmed it. It starts a new
// sales invoice and, with the e-document work, the sending; until that is
// installed the step only closes the dialog.
using EFaturaIslemi = std::function<void(int secim)>;
void setEFaturaIslemi(EFaturaIslemi step);

class TF_Dos_Yazdir : public QDialog {
    Q_OBJECT
public:
    TF_Dos_Yazdir(int belgeTipi, const QString& title, const KullaniciDokumAyarlari& user,
                  const QString& ownPrinter, const QString& yearFolder, QWidget* parent = nullptr);

    int belgeTipi() const { return m_kind; }

    // What the machine knows; tests replace them.
    std::function<QStringList()> installedPrinters;
    std::function<QString()> programPrinter;
    std::function<void(const QString&)> setProgramPrinter;
    std::function<bool(const QString&)> confirm;  // the e-invoice confirmation
    std::function<void(const QString&)> designer; // opens the template designer on a file
    // The printer last confirmed for this kind in this firm, and keeping
    // the one confirmed now; DosYaziciget keeps them in the workstation's
    // settings, a dialog made elsewhere remembers nothing.
    std::function<std::optional<HatirlananYazici>()> hatirlanan = [] { return std::nullopt; };
    std::function<void(const HatirlananYazici&)> hatirla = [](const HatirlananYazici&) {};
    // The port setting (TextPortDialog) on a port.
    std::function<void(const QString& port)> portAyarlari;

    QLabel* Titele;
    QRadioButton* TurMsDos;
    QRadioButton* TurWindows;
    QLineEdit* Dosya;
    QComboBox* Yazici;
    QSpinBox* Adet;
    QLabel* AdetLabel;
    QPushButton* FormuDuzenle;
    QPushButton* PortAyarlari;
    QPushButton* YazdirButton;
    QPushButton* IptalButton;
    QGroupBox* EFaturaGrubu;
    QButtonGroup* EFaturaSecimi;
    QPushButton* EFaturaButton;

    int tur() const;
    void setTur(int tur);
    // Rebuilds the printer list as on activation.
    void yaziciListesiniDoldur();
    void formuDuzenle();
    void tamam();
    void iptal();
    // The confirmed choice; none until "Yazdır" (F9).
    const std::optional<DokumSecimi>& secim() const { return m_secim; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void yaziciDegisti(int index);
    // Lists the printers with the program's printer and `own`, the user's.
    void yazicilariListele(const QString& own);
    void dosyaDegisti();
    // The user chose a design file: a template prints through the system's
    // printers, so the print type follows it.
    void dosyaSecildi();
    void turDegisti();

    int m_kind;
    bool m_eFatura = false;
    KullaniciDokumAyarlari m_user;
    QString m_ownPrinter;
    QString m_yearFolder;
    int m_windowsCount = 0;
    bool m_filling = false;
    std::optional<DokumSecimi> m_secim;
};

// Opens the print setup for a print kind; the choice when the user
// confirmed. The user's settings come from USERS on the firm connection;
// bare design file names are found in the active year's folder.
std::optional<DokumSecimi> DosYaziciget(const QString& title, int tip, QWidget* parent = nullptr);

// Loads a template, binds the datasets, and previews it with printing and
// the file outputs. A template that cannot be read or names data that is
// not there is reported as an error and nothing is printed; false then.
bool SablonYazdir(const QString& file, const Bindings& data, QWidget* parent = nullptr);

} // namespace darvo::report

namespace darvo {
using report::DosYaziciget;
} // namespace darvo
