#pragma once
// "Parti & Lot Listesi" (TF_Stok_PartiNo_Listesi): the lots of one stock, a
// lot chosen by Enter or a double click; in receipt mode new lots are
// defined ("Yeni Parti & Lot Tanım", TF_Stok_PartiNo_Yeni) and empty ones
// deleted. The LotPicker kind opens it.

#include "stock/PartiNo.h"

#include <QDialog>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {
class DatasetGridModel;
}

namespace darvo::stock {

class TF_Stok_PartiNo_Yeni : public QDialog {
    Q_OBJECT
public:
    TF_Stok_PartiNo_Yeni(const QString& stokKodu, QWidget* parent = nullptr);

    QLineEdit* Edit_StokKodu;
    QLineEdit* Edit_PartiLot;
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    QPushButton* BtnKaydet;
    QPushButton* BtnIptal;

    // "K&aydet": refused with a message while the lot number is empty.
    void kaydet();
    YeniParti parti() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_stokKodu;
};

class TF_Stok_PartiNo_Listesi : public QDialog {
    Q_OBJECT
public:
    TF_Stok_PartiNo_Listesi(const QSqlDatabase& db, const QString& stokKodu, PartiModu mod,
                            QWidget* parent = nullptr);
    ~TF_Stok_PartiNo_Listesi() override;

    PartiListesi& liste() { return m_liste; }

    QTableView* Grid;
    QPushButton* BtnYeni;
    QPushButton* BtnKaydet;
    QPushButton* BtnIptal;
    QPushButton* BtnSil;
    QPushButton* BtnKapat;

    // The lot chosen (SecilenPartiNo); empty when none.
    const QString& secilen() const { return m_secilen; }

    void sec();
    // "Y&eni Kayıt": the new-lot dialog, then the lot written and chosen.
    // `sor` shows the dialog (tests answer it).
    void yeniKayit();
    std::function<std::optional<YeniParti>(const QString& stokKodu)> sor;
    void kayitSil();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dugmeleriAyarla();

    PartiListesi m_liste;
    DatasetGridModel* m_model;
    QString m_secilen;
};

} // namespace darvo::stock
