#pragma once
// "Eski Fiyat Listesi": the price history of a line's stock with the
// document's account (information only). Ctrl+F5 in a line grid opens it
// through fiyatGecmisiniGoster.

#include "stock/FiyatGecmisi.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo::stock {

class TF_Fiyat_Eski : public QDialog {
    Q_OBJECT
public:
    TF_Fiyat_Eski(const QSqlDatabase& db, const QString& stokKodu, const QString& stokAdi, const QString& cariKod,
                  const QString& cariAdi, QWidget* parent = nullptr);

    QLabel* L_Cari;
    QLabel* L_Stok;
    QTableWidget* Liste;
};

// Refuses with "Stok Seçimi Yapınız" when the line has no stock; otherwise
// shows the history modally.
void fiyatGecmisiniGoster(const QSqlDatabase& db, const QString& stokKodu, const QString& stokAdi,
                          const QString& cariKod, const QString& cariAdi, QWidget* parent);

} // namespace darvo::stock
