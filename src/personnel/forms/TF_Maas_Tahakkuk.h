#pragma once
// The salary accrual slip's window (TF_Maas_Tahakkuk, "Maaş Tahakkuk"): a
// SlipForm over the Document of personnel::MaasTahakkuku. The employee is
// chosen with Enter in his code (the personnel picker), the month in the
// "Dönem :" box; the salary for the days worked follows the salary and the
// days as they are typed. The lines take a type from its list, which brings
// the type's unit, wage and text; quantity x wage makes the amount.
//
// Opened from the personnel card with an employee (OpenRequest::account) it
// starts a slip for him with the month due, his salary and the period's
// advances. F10 lists the slips (TF_Maas_Tahakkuk_Liste), F9 previews the
// slip's print-out.

#include "personnel/MaasTahakkuku.h"
#include "ui/SlipForm.h"

#include <memory>

namespace darvo {

class ChoiceCells;

class TF_Maas_Tahakkuk : public SlipForm {
    Q_OBJECT
public:
    explicit TF_Maas_Tahakkuk(QWidget* parent = nullptr);
    ~TF_Maas_Tahakkuk() override;

    personnel::MaasTahakkuku& kurallar() { return *m_kural; }
    void FormActivate() override;

    QComboBox* donem() const { return m_donem; }
    QLineEdit* gun() const { return m_gun; }
    QLineEdit* gunCalis() const { return m_gunCalis; }
    QLineEdit* maas() const { return m_maas; }
    QLabel* maasTutari() const { return m_maasTutari; }

    // F9: the saved slip's print-out into the preview; false when nothing
    // was printed.
    bool yazdir();

protected:
    std::optional<QString> pickAccount() override;
    QString accountName(const QString& kod) const override;
    void accountTyped(const QString& kod) override;
    void showHeader() override;

private:
    TF_Maas_Tahakkuk(std::unique_ptr<personnel::MaasTahakkuku> kural, QWidget* parent);
    void tutariGoster();

    std::unique_ptr<personnel::MaasTahakkuku> m_kural;
    QComboBox* m_donem = nullptr;
    QLineEdit* m_gun = nullptr;
    QLineEdit* m_gunCalis = nullptr;
    QLineEdit* m_maas = nullptr;
    QLabel* m_maasTutari = nullptr;
    ChoiceCells* m_turler = nullptr;
};

} // namespace darvo
