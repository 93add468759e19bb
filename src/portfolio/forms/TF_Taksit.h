#pragma once
// "Çoklu Evrak Oluştur ": one total in monthly instalments, written as
// received notes ("Senetleri Aktar (F2)") or cheques ("Çek Aktar (F3)"),
// each with its line on the collection slip that opened the window. The
// window is the shared instalment window (ui/TaksitPenceresi.h) with the
// currency and rate; the schedule is TaksitPlani (document/) and the
// writing portfolio::TaksitAktarimi.

#include "core/Pickers.h"
#include "portfolio/TaksitAktarimi.h"
#include "ui/TaksitPenceresi.h"
#include "accounts/AccountSlipPicks.h"

class QComboBox;

namespace darvo {

class TF_Taksit : public TaksitPenceresi {
    Q_OBJECT
public:
    TF_Taksit(const QSqlDatabase& db, const InstalmentPlanner::Args& args, QWidget* parent = nullptr);

    QLineEdit* EvrakSayisi = nullptr;  // "Evrak Sayısı :"
    QComboBox* PBirimi = nullptr;
    QLineEdit* PKuru = nullptr;
    QPushButton* SenetAktar = nullptr;
    QPushButton* CekAktar = nullptr;

    const std::vector<Taksit>& plan() const { return m_plan; }
    // "Oluştur ": the schedule from the fields; a count that is not a whole
    // number above 0 or a total that is no amount builds nothing.
    void olustur() override;
    // The transfers; the cash account is asked first.
    void aktar(bool cek);
    int yazilan() const { return m_yazilan; }

protected:
    bool hucreyiYaz(int row, int column, const QString& text) override;
    const std::vector<Taksit>& satirlar() const override { return m_plan; }

private:
    void kurOku();

    QSqlDatabase m_db;
    InstalmentPlanner::Args m_args;
    std::vector<Taksit> m_plan;
    int m_yazilan = 0;
};

} // namespace darvo
