#pragma once
// The exchange-rate window "Para Kurları ": the rates of the day chosen in
// the calendar, entered by hand, copied from the last known rates, or
// downloaded from the central bank. The rules are RateTable's and
// RateDownload's (shell/ExchangeRates.h, shell/CentralBankRates.h); the window
// binds, asks and shows.
//
// Rights code "s010" ("Kur Tablosu"): 'E' to add a rate, 'D' to change one,
// 'S' to delete one. A refusal stops the action where it is; during "&Ekle"
// it ends the copying.

#include "shell/CentralBankRates.h"
#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "core/Settings.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetGridModel;
class FieldBinder;

class TF_ParaKuru : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* RightsCode = "s010";

    explicit TF_ParaKuru(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_ParaKuru() override;

    // Opens the window modally, as forms do that find no rate for today,
    // and returns when it has been closed.
    static void showModal(QWidget* parent = nullptr, const QSqlDatabase& db = Connection::main());

    RateTable& table() { return m_table; }

    // Where "İnternetten Güncelle" finds the bank's service, and the clock
    // that decides which file it asks for; the workstation's settings and the
    // system clock unless set.
    void setRateSource(const Settings& settings, RateDownload::Clock clock = {});

    QLabel* Adres;              // the rate file's address; a click opens it in the web browser window
    QCalendarWidget* Takvim;
    QTableView* Grid;
    QDateEdit* KurTarihi;       // the entry panel
    QComboBox* ParaBirimi;
    QLineEdit* Kur;
    QPushButton* Ekle;
    QPushButton* Kaydet;
    QPushButton* Iptal;
    QPushButton* Sil;
    QPushButton* Guncelle;      // "İnternetten Güncelle"
    QPushButton* Kapat;

    // The buttons' work, as a click runs it.
    void ekle();
    void kaydet();
    void sil();
    void internettenGuncelle();

private:
    bool handleKey(int key, Qt::KeyboardModifiers mods);
    void fillCurrencies();
    void updateButtons();
    void showAddress();

    QSqlDatabase m_db;
    RateTable m_table;
    Settings m_settings;
    RateDownload::Clock m_clock;
    DatasetGridModel* m_model = nullptr;
    FieldBinder* m_fields = nullptr;
};

} // namespace darvo
