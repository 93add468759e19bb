#pragma once
// "Adisyon Onay": one open bill of the table screen, to close the table, to
// delete the bill or one of its lines, or to print it. Modal; F2, F3, F4 and
// F9 work as their buttons say, and the deletes and the closing ask the
// rights of "a093".

#include "restaurant/MasaTakibi.h"

#include "ui/PlainDialog.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace darvo {

// Sends the stored bill's text (without " YTL") to "lpt1:"; a printer that
// cannot be reached is told. Shared by the table screen and the dialog.
void adisyonYazdir(const QSqlDatabase& db, qint64 fisKey);

class TF_Adisyon_Onay : public PlainDialog {
    Q_OBJECT
public:
    TF_Adisyon_Onay(const QSqlDatabase& db, qint64 fisKey, QWidget* parent = nullptr);

    void masaKapat();  // F2
    void fisIptal();   // F3
    void satirIptal(); // F4
    void yazdir();     // F9

    QLineEdit* kutu(const QString& ad) const; // "FisNo", "Tarih", "Tutar", "Aciklama", "Iskonto", "OdemeTipi", "Masa", "Odenmez", "Personel"
    QTableWidget* satirTablosu() const { return m_satirlar; }
    QPushButton* dugme(const QString& baslik) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void oku();
    bool tuslar(QKeyEvent* e);

    QSqlDatabase m_db;
    qint64 m_fisKey;
    std::optional<restaurant::AdisyonBilgisi> m_adisyon;
    QTableWidget* m_satirlar = nullptr;
};

} // namespace darvo
