#pragma once
// The salary months of an employee, as the payment slip and the salary
// accrual slip both judge them: which month is due for accrual next, the
// salary date of a month and the window the advances of a period are summed
// over.
//
// A month counts as accrued when the employee has a PERSONEL_HAREKET row with
// ISLEMKODU 7 and that month in MAASAYI. The next month due is the first
// month, counting from January (or from the month after the start month for
// an employee who started this year), that has no accrual:
//
//   accrued 1-4, today in May          -> 5
//   accrued 1-3, today in May          -> 4
//   accrued 1-6, today in May          -> 6 (a month ahead: "not yet due")
//   nothing accrued (earlier start)    -> the current month
//   started in March, accrued April,
//   today in June                      -> 5
//   started this month or later        -> none
//
// Dates are built in the year they fall in: a salary day past the month's
// end (30 in February, 31 in April) is the month's last day, a month past
// December is a month of the next year, and an employee without a salary
// day is paid on the 1st.

#include "db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::personnel {

// The month due for accrual next. `tahakkuklar`: the accrued months in
// ascending order (only those after `baslangicAyi` when the employee started
// this year); `buAy`: the current month; `baslangicAyi`: the start month
// when the employee started in the current year. None when the employee
// started this month or later.
std::optional<int> siradakiTahakkukAyi(const QList<int>& tahakkuklar, int buAy, std::optional<int> baslangicAyi);

// The employee's salary date in month `ay` of `yil`; months past 12 roll
// into the following years.
QDate maasTarihi(int yil, int ay, int maasGunu);

// The advances of a period: from the salary date of `donem` (included) to
// the salary date of the month after `tahakkukAyi` (excluded), in `yil`.
struct AvansAraligi {
    QDate bas;
    QDate bit; // excluded
};
AvansAraligi avansAraligi(int yil, int donem, int tahakkukAyi, int maasGunu);

// What the rules read of an employee for these questions.
struct PersonelMaasBilgisi {
    QDate isBaslangici;  // IS_BAS_TARIHI; null when not known
    int maasGunu = 0;    // MAASGUNU; 0 when not set
};
PersonelMaasBilgisi personelMaasBilgisi(const QSqlDatabase& db, const QString& personelKodu);

// The next month due for the employee on `bugun`, read from the employee's
// accruals (ISLEMKODU 7).
std::optional<int> siradakiTahakkukAyi(const QSqlDatabase& db, const QString& personelKodu, const QDate& bugun);

// The months `ay` was already accrued or paid in for the employee (a row of
// ISLEMKODU 7 or 9 with that MAASAYI).
bool ayTahakkukEdilmis(const QSqlDatabase& db, const QString& personelKodu, int ay);

// The advances paid in [bas, bit): type 3 lines of personnel payment slips
// dated in the window plus cash advances (PERSONEL_HAREKET ISLEMKODU 4,
// BORC) in it.
Decimal avansToplami(const QSqlDatabase& db, const QString& personelKodu, const AvansAraligi& aralik);

} // namespace darvo::personnel
