#pragma once
// "Çoklu Evrak Oluştur ": one total in monthly instalments, written as
// received notes ("Senetleri Aktar (F2)") or cheques ("Çek Aktar (F3)"),
// each with its line on the collection slip that opened the window. The
// schedule and the writing are TaksitPlani (document/) and portfolio::TaksitAktarimi.

#include "core/Pickers.h"
#include "portfolio/TaksitAktarimi.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace darvo {

class WidgetUserPort;

class TF_Taksit : public QDialog {
    Q_OBJECT
public:
    TF_Taksit(const QSqlDatabase& db, const InstalmentPlanner::Args& args, QWidget* parent = nullptr);

    QLabel* CariKod = nullptr;
    QLabel* AdSoyad = nullptr;
    QLineEdit* EvrakSayisi = nullptr;
    QLineEdit* ToplamTutar = nullptr;
    QDateEdit* BaslangicTarihi = nullptr;
    QLabel* UzunTarih = nullptr;
    QComboBox* PBirimi = nullptr;
    QLineEdit* PKuru = nullptr;
    QPushButton* Olustur = nullptr;
    QPushButton* Iptal = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* SenetAktar = nullptr;
    QPushButton* CekAktar = nullptr;

    const std::vector<Taksit>& plan() const { return m_plan; }
    // "Oluştur ": the schedule from the fields; a count that is not a whole
    // number above 0 or a total that is no amount builds nothing.
    void olustur();
    // A grid cell typed over through "Değer Girişi".
    void hucreDegistir(int row, int column);
    // The transfers; the cash account is asked first.
    void aktar(bool cek);
    int yazilan() const { return m_yazilan; }

private:
    void gridiDoldur();
    void kurOku();

    QSqlDatabase m_db;
    InstalmentPlanner::Args m_args;
    WidgetUserPort* m_port;
    std::vector<Taksit> m_plan;
    int m_yazilan = 0;
};

} // namespace darvo
