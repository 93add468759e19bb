#pragma once
// "SQL": the SQL console (admin/SqlKonsolu.h), a stay-on-top window of its
// own: the statement editor at the top, the read-only result grid below,
// "Ç&alıştır", "&Temizle", "&Dosyadan Aç", "Durdur" and "&Kapat" (also Esc).
//
// Statements run on a connection of the console's own, a copy of the firm
// connection opened on a worker thread, so the window stays responsive and
// "Durdur" can ask the engine to cancel what runs. A SELECT's rows come a
// window at a time: the grid asks for the next window when it is scrolled
// to its end.

#include "db/Connection.h"
#include "ui/WidgetUserPort.h"

#include "ui/ToolPage.h"

#include <functional>

#include "ui/WidgetsFwd.h"
class QPlainTextEdit;
class QThread;

namespace darvo {

class SqlSonucModeli;
class SqlIsci;

class TF_sql : public ToolPage {
    Q_OBJECT
public:
    explicit TF_sql(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    ~TF_sql() override;

    QPlainTextEdit* Memo1;     // the statement
    QTableView* DBGrid1;       // the result, read only
    QPushButton* BtnCalistir;  // "Ç&alıştır"
    QPushButton* BtnTemizle;   // "&Temizle"
    QPushButton* BtnDosya;     // "&Dosyadan Aç"
    QPushButton* BtnDurdur;    // "Durdur"
    QPushButton* BtnKapat;     // "&Kapat"
    QLabel* Durum;             // what the last run did

    // "Ç&alıştır".
    void calistir();
    // "&Dosyadan Aç" after the open dialog: the file's text replaces the editor's.
    bool dosyadanAc(const QString& path);
    // "Durdur": asks the engine to cancel the running statement.
    void durdur();
    // Whether a statement is running on the worker.
    bool calisiyor() const { return m_calisiyor; }
    SqlSonucModeli* model() const { return m_model; }

signals:
    // A run or a window read ended (the grid and the status are up to date).
    void bitti();

private:
    void isGonder(std::function<void()> is);
    void sonrakiPencere();
    void mesgul(bool evet);

    QString m_kaynak; // the firm connection's name, cloned on the worker
    WidgetUserPort m_port{this};
    SqlSonucModeli* m_model;
    QThread* m_thread;
    SqlIsci* m_isci;
    bool m_calisiyor = false;
    QString m_komut; // the statement of the rows shown
};

} // namespace darvo
