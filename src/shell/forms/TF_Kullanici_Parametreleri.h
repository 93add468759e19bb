#pragma once
// "Kullanıcı Parametreleri": the logged-in user's own settings row of USERS
// (series and numbers, default codes, warehouses, centre, salesperson,
// backup folders, design files, search modes) and his invoice and
// dispatch-note series per sending method. The rules are
// KullaniciParametreleri's (shell/KullaniciParametreleri.h): the row found by
// the login's name, the rights of "s014" on the row and on the series, the
// numbers checked; the window binds and forwards.
//
// Opened from the main menu (item "s014"). The row is read again each time
// the window comes forward; after a save and when the window closes the
// data module's copy of the row is read again (KullaniciYenile).

#include "shell/KullaniciParametreleri.h"
#include "ui/KartForm.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;
class DbNavigator;

class TF_Kullanici_Parametreleri : public KartForm {
    Q_OBJECT
public:
    // The firm connection and the session's user unless given (tests).
    explicit TF_Kullanici_Parametreleri(QWidget* parent = nullptr);
    TF_Kullanici_Parametreleri(const QSqlDatabase& db, const QString& oturumKullanicisi, QWidget* parent = nullptr);
    ~TF_Kullanici_Parametreleri() override;

    // Reads the data module's copy of the user row again. Set once at start-up.
    static inline std::function<void()> KullaniciYenile;
    // Asks for a file (a folder when `klasor`); empty when none was chosen.
    // The system's dialogs unless set (tests answer for the user).
    using Secici = std::function<QString(QWidget* parent, const QString& baslik, const QString& suzgec, bool klasor)>;
    static inline Secici DosyaSecici;

    void FormActivate() override;

    KullaniciParametreleri& kurallar() { return *m_kurallar; }

    QPushButton* Kaydet = nullptr;   // "K&aydet"
    QPushButton* Iptal = nullptr;    // "&İptal"
    QPushButton* Kapat = nullptr;    // "&Kapat"
    QPushButton* XsltSec = nullptr;  // "XSLT Dosyası Seç"
    QTableView* FaturaSerileri = nullptr;
    QTableView* IrsaliyeSerileri = nullptr;
    DbNavigator* FaturaSeriNav = nullptr;
    DbNavigator* IrsaliyeSeriNav = nullptr;

    // The control bound to a USERS column.
    QWidget* alan(const QString& kolon) const { return const_cast<TF_Kullanici_Parametreleri*>(this)->fields().controlOf(kolon); }
    // The chooser beside a folder or design-file box.
    QToolButton* secici(const QString& kolon) const;

    void kaydet();
    void iptal();
    // "XSLT Dosyası Seç": the chosen file into the current invoice series row.
    void xsltSec();
    // A chooser: the chosen folder or file into its column.
    void dosyaSec(const QString& kolon, bool klasor);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    // The window's parts, made in the order Tab goes through them.
    QGroupBox* seriNumaralari();
    QGroupBox* varsayilanlar();    // default codes, warehouses, centre, salesperson, search modes
    QGroupBox* dosyaYollari();     // backup folders and design files
    QHBoxLayout* gonderimSerileri();
    void dugmeler();
    // A box bound to a USERS column.
    QLineEdit* metinKutusu(const QString& kolon);
    QComboBox* listeKutusu(const QString& kolon, const Choices& secenekler);
    QHBoxLayout* seciciliKutu(const QString& kolon, bool klasor);
    QGroupBox* secimKutusu(const QString& kolon, const QString& baslik, const QStringList& yazilar);
    QTableView* seriIzgarasi(Dataset& rows, const QString& sekilAlani, const Choices& sekiller,
                             DatasetGridModel*& model, DbNavigator*& gezgin);
    void durumDegisti();
    QString sec(const QString& baslik, const QString& suzgec, bool klasor);

    std::unique_ptr<KullaniciParametreleri> m_kurallar;
    DatasetGridModel* m_faturaModel = nullptr;
    DatasetGridModel* m_irsaliyeModel = nullptr;
};

} // namespace darvo
