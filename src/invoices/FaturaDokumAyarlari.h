#pragma once
// What the invoice layout designer ("Fatura Döküm Ayarları") offers: the
// tables and columns of the header and footer bands and of the detail band,
// as the invoice's text renderer can read them, and the user's print font
// for the ruler on the system printer.
#include "report/MvrTasarimi.h"

#include <QList>
#include <QSqlDatabase>

namespace darvo::invoices {

// The header and footer bands' menu ("Başlık Bilgisi Ekle ", "Cari Bilgi
// Ekle ", "Kur Bilgisi", "Mesaj ") and the detail band's ("Ayrıntı Ekle ",
// "Stok", "Stok Birimleri", "Kur Bilgisi"), each column one the firm
// database has, in the designer's order.
QList<report::MvrTablo> faturaBaslikTablolari(const QSqlDatabase& db);
QList<report::MvrTablo> faturaDetayTablolari(const QSqlDatabase& db);

// USERS.DOKUMFONT of the user logged in; 0 when none is set.
int kullaniciDokumFontu(const QSqlDatabase& db);

} // namespace darvo::invoices
