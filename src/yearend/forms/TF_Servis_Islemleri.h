#pragma once
// "Servis İşlemleri": the maintenance runs of the open firm database
// (yearend/BakimIslemleri.h), one tab each with its read-only list, a memo
// of what the run did and "Başlat"; the warning banner on top, the gauge
// and "Kapat" (also Esc) at the bottom. Every run shows its progress with
// "İptal" and commits whole or not at all.
//
// Rights: the account, stock and cheque/note runs and the generator reset
// need both "s008" change and add; the bank and personnel tabs' "Başlat"
// only ask them; the invoice check writes nothing and asks nothing.

#include "yearend/BakimIslemleri.h"

#include <QSqlDatabase>
#include "ui/ToolPage.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace darvo {

class Dataset;

class TF_Servis_Islemleri : public ToolPage {
    Q_OBJECT
public:
    explicit TF_Servis_Islemleri(QWidget* parent = nullptr);
    explicit TF_Servis_Islemleri(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Servis_Islemleri() override;

    QLabel* Label1;          // the warning banner
    QTabWidget* PageControl1;
    QCheckBox* CheckBox1;    // "İsim Boşlıklarını Kontrol Et"
    QPlainTextEdit* MemoCari;
    QPlainTextEdit* MemoStok;
    QPlainTextEdit* Memo7;   // the invoice check's lines
    QPlainTextEdit* MemoBanka;
    QPlainTextEdit* MemoPersonel;
    QPlainTextEdit* MemoCekSenet;
    QPlainTextEdit* MemoArtirim;
    QPushButton* BtnCari;
    QPushButton* BtnStok;
    QPushButton* BtnFatura;
    QPushButton* BtnBanka;
    QPushButton* BtnPersonel;
    QPushButton* BtnCekSenet;
    QPushButton* BtnArtirim;
    QProgressBar* Gauge1;
    QPushButton* BtnKapat;

    // The "Başlat" of each tab.
    void cariBaslat();
    void stokBaslat();
    void faturaBaslat();
    void bankaBaslat();
    void personelBaslat();
    void cekSenetBaslat();
    void artirimBaslat();

    // The grid of tab `sayfa` (0 first).
    QTableView* liste(int sayfa) const;

private:
    QWidget* sayfa(QTableView* grid, QPlainTextEdit*& memo, QPushButton*& buton, QWidget* ust = nullptr);
    bool haklarVar() const;
    // Runs `is` under the progress window; false when it failed or was
    // stopped (told already).
    bool calistir(const QString& baslik, const std::function<void(yearend::DevirIlerlemesi&)>& is);
    void listeleriYenile();

    QSqlDatabase m_db;
    yearend::BakimIslemleri m_bakim;
    QList<Dataset*> m_listeler;
    QList<QTableView*> m_gridler;
};

} // namespace darvo
