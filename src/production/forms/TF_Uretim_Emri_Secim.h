#pragma once
// "Üretim Emri Aktarım" (F8 on the production slip): the work-order lines
// still pending, under the recipe (chosen by its code or its name, the two
// boxes kept in step), the work-order numbers and the two date ranges; Space marks a row, "&Tümünü Seç" marks them all, "&Aktar (F2)"
// asks and writes one slip line per marked row into the slip, all or none
// (production/UretimEmriAktarimi.h). Nothing marked: the picker stays.

#include "ui/MarkingPickerForm.h"

#include <QSqlDatabase>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Uretim_Emri_Secim : public MarkingPickerForm {
    Q_OBJECT
public:
    TF_Uretim_Emri_Secim(const QSqlDatabase& db, qint64 hedefFis, QWidget* parent = nullptr);

    QComboBox* receteKodu() const { return m_recete; }
    QComboBox* receteAdi() const { return m_receteAdi; }
    QLineEdit* fisNoIlk() const { return m_fisIlk; }
    QLineEdit* fisNoSon() const { return m_fisSon; }
    // Lines written by the last transfer.
    int aktarilan() const { return m_aktarilan; }

protected:
    void search() override;
    bool choose() override;
    void cancel() override {}
    int listedCount() const override;
    Decimal listedTotal() const override;

private:
    QSqlDatabase m_db;
    qint64 m_hedef;
    Dataset* m_satirlar = nullptr;
    QComboBox* m_recete = nullptr;
    QComboBox* m_receteAdi = nullptr;
    QLineEdit* m_fisIlk = nullptr;
    QLineEdit* m_fisSon = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
    QDateEdit* m_tarihIlk = nullptr;
    QDateEdit* m_tarihSon = nullptr;
    QCheckBox* m_uretimSiniri = nullptr;
    QDateEdit* m_uretimIlk = nullptr;
    QDateEdit* m_uretimSon = nullptr;
    int m_aktarilan = 0;
    bool m_hazir = false;
};

} // namespace darvo
