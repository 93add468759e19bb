#pragma once
// The items at one bank, opened modally by the bank card for its current
// bank: "Bankadaki Çekler" (TF_Bankadaki_Cekler, the received cheques lodged
// there), "Bankadaki Senetler " (TF_Bankadaki_Senetler, the received notes)
// and "Firma Çekleri" (TF_Banka_Firma_Cekleri, the firm's cheques drawn on
// it). The bank's card values on top, the status boxes (a click lists
// again), the items, their count, total and, for lodged items, the average
// maturity (portfolio/CekSenetListesi.h). They only read; Esc closes.

#include "db/Dataset.h"
#include "portfolio/CekSenetListesi.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class BankadakiEvrakFormu : public QDialog {
    Q_OBJECT
public:
    BankadakiEvrakFormu(const QSqlDatabase& db, portfolio::BankadakiEvrak tur, const QString& bankaKodu,
                        QWidget* parent = nullptr);

    Dataset& liste() { return m_liste; }
    // Lists with the boxes as they stand.
    void listele();

    QLabel* BankaKodu = nullptr;
    QLabel* BankaAdi = nullptr;
    QLabel* SubeAdi = nullptr;
    QLabel* NakitToplam = nullptr;
    QLabel* EvrakToplam = nullptr;  // "Çek Toplam" or "Senet Toplam"; none for the firm's cheques
    QList<QCheckBox*> Durumlar;
    QTableView* Izgara = nullptr;
    QLabel* Sayi = nullptr;
    QLabel* Toplam = nullptr;
    QLabel* OrtVade = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QSqlDatabase m_db;
    portfolio::BankadakiEvrak m_tur;
    QString m_bankaKodu;
    Dataset m_liste;
};

} // namespace darvo
