#pragma once
// "Cari Bilgi ": one current account at a glance, opened by the slips'
// "Cari Bilgi (F4)" with the account's code as the request key. Identity,
// credit and risk, totals, average due dates, the balance per currency, and
// the invoices, notes and cheques other modules hold for it, each with a
// "Göster" button opening its list. Nothing on it can be changed; Enter or
// Esc closes it. It is a small dialog window of its own, centred on the
// screen and kept on top, so it stays in view over the slip that opened it
// while the user goes on entering. The reading is accounts::CariBilgi.

#include "accounts/CariBilgi.h"
#include "ui/FormSupport.h"

#include <QSqlDatabase>
#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;

class TF_Cari_Bilgi : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Cari_Bilgi(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Cari_Bilgi() override;

    // An activation with a key shows that account (BilgiCariKod).
    void FormActivate() override;
    // Shows an account; an unknown one says "Kayıt Bulunamadı" and shows
    // nothing.
    void goster(const QString& cariKod);

    accounts::CariBilgi& bilgi() { return m_bilgi; }

    QLineEdit* CariKod;
    QLineEdit* Unvan1;
    QLineEdit* Unvan2;
    QLineEdit* VergiDairesi;
    QLineEdit* VergiNo;
    QLineEdit* Kredi;
    QLineEdit* Risk;
    QLineEdit* VadeOpsiyon;
    QLineEdit* ParaBirimi;
    QLineEdit* ToplamBorc;
    QLineEdit* ToplamAlacak;
    QLineEdit* Bakiye;
    QLineEdit* BOrtVade;
    QLineEdit* AOrtVade;
    QLineEdit* BkOrtVade;
    QLineEdit* BkOrtGun;
    QLineEdit* NormalVade;
    QLineEdit* NormalGun;
    QTableView* Bakiyeler;
    QLineEdit* AlisFatura;
    QLineEdit* SatisFatura;
    QLineEdit* Senet;
    QLineEdit* Cek;
    QPushButton* AlisGoster;
    QPushButton* SatisGoster;
    QPushButton* SenetGoster;
    QPushButton* CekGoster;

    // The balance rows' colours: zero or more, below zero, the chosen cell.
    static QColor alacakliRenk() { return QColor(216, 219, 252); }
    static QColor borcluRenk() { return QColor(255, 196, 196); }
    static QColor seciliRenk() { return QColor(64, 159, 255); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void alanlariDoldur();
    void cekSenetListesi(int sayfa);

    QSqlDatabase m_db;
    accounts::CariBilgi m_bilgi;
    DatasetModel* m_model;
    bool m_ortalandi = false;
};

} // namespace darvo
