#pragma once
// The price history of a stock with one account ("Eski Fiyat Listesi"): the
// 20 newest movements of the stock with that account, entries and exits
// alike. The net price of an invoice movement has its VAT taken out; the
// gross price takes the VAT out and undoes both discounts, and is left out
// where a discount of 100 leaves nothing to undo.

#include "db/Decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace darvo::stock {

struct EskiFiyat {
    QDateTime tarih;
    std::optional<Decimal> brutFiyat; // "Bürüt Fiyat"
    Decimal isk1, isk2;
    Decimal netFiyat;                 // "Net Fiyat"
    Decimal miktar;
    QString belgeNo;
    QString tipi;                     // "Giriş" / "Çıkış"
    int islemTuru = -1;
    // The kind as the list names it; the number for a kind without a name.
    QString islemTuruMetni() const;
};

std::vector<EskiFiyat> eskiFiyatlar(const QSqlDatabase& db, const QString& stokKodu, const QString& cariKod);

// What the opener says when the line has no stock yet; empty when it has.
QString eskiFiyatEngeli(const QString& stokKodu);

} // namespace darvo::stock
