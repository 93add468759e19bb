#pragma once
// The instalment schedule of "Çoklu Evrak Oluştur" (notes and cheques) and
// of "Çoklu Visa Oluştur" (card lines): one total in N monthly instalments,
// written without a window. It sits below the areas because the portfolio
// and the current-account slips both build on it.
//
// Due dates go month by month from the first due date: a day of 31 is read
// as 30, and in February a day of 29 or more as 28 (every year), so 31
// January gives 30 January, 28 February, 30 March; December rolls into
// January of the next year. The amounts are the total / N rounded to two
// decimals, the last taking what is left, so they always add up to the
// total (100.00 in 3: 33.33, 33.33, 33.34).

#include "db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace darvo {

struct Taksit {
    int sira = 0;
    Decimal tutar;
    QDate vade;
    bool operator==(const Taksit&) const = default;
};

// The message of a count that is not a whole number above 0.
inline const QString kSayiDegilMesaji = QStringLiteral("Girilen Değer Sayısal Değer Değil1!... ");
inline const QString kTarihDegilMesaji = QStringLiteral("Girilen Değer Tarih Değil!... ");
inline const QString kAdetSifirMesaji = QStringLiteral("Evrak Sayısı Sıfırdan Büyük Olmalı!... ");

// The count typed: a whole number; empty when it is none.
std::optional<int> adetOku(const QString& text);

// The due date of instalment n (1 for the first).
QDate taksitVadesi(const QDate& ilkVade, int n);

// A row as the instalment grids show it: "      1", " 33.33", "30/01/2026".
QStringList taksitHucreleri(const Taksit& taksit);

// The schedule; empty when the count is below 1 or the first date invalid.
std::vector<Taksit> taksitPlani(int adet, const Decimal& toplam, const QDate& ilkVade);

// A grid cell typed over: the amount (display text, "1,234.56") or the due
// date ("dd/mm/yyyy") of one instalment. Refused with its message, leaving
// the instalment as it was.
std::optional<QString> tutarDegistir(Taksit& taksit, const QString& text);
std::optional<QString> vadeDegistir(Taksit& taksit, const QString& text);

} // namespace darvo
