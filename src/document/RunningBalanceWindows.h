#pragma once
// The windows of an account's movement list whose rows carry the running
// balance (the cash, bank and personnel cards, the current account's
// movements). A walk procedure reads the account from its first row, so the
// balance runs over rows a filter leaves out too; its parameters are shared:
// :BASLANGIC and :BITIS (the period; null: no limit), :GERI (1: backwards),
// :KT and :KI (the edge row's date and key; null: from an end), :DAHIL (1:
// the edge row itself too) and :SINIR (the balance at the edge; null: walked
// from the account's first row). The caller binds the account and anything
// its own procedure takes besides.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace darvo::runningBalance {

// The period's bounds, its whole end day listed; nulls when unlimited.
void bindPeriod(Dataset& ds, bool limited, const QDate& from, const QDate& to);

// The first read's: no edge, forwards, no balance carried in.
void bindNoEdge(Dataset& ds);

// The balance a walk from the edge row starts with: the row's `balance`
// after it going on, before it (less its `debit` minus `credit`) going back.
// None when there is no edge, the edge is read again or has no balance.
std::optional<Decimal> edgeBalance(const Dataset::WindowRead& r, const QString& balance,
                                   const QString& debit = QStringLiteral("BORC"),
                                   const QString& credit = QStringLiteral("ALACAK"));

// A window's statement: `sql` (taking :PENCERE rows) with the window's
// direction, its edge (TARIHSAAT, INDEXNO) and the balance at the edge read
// from the edge row's `balance`.
Dataset::WindowStatement window(const QString& sql, const Dataset::WindowRead& r, const QString& balance);

// The statement that finds a row: `head` (a SELECT FIRST 1 of the order's
// fields, its WHERE begun), each field asked for equal to its value or
// null, then `order`. A field `findable` refuses throws std::logic_error:
// the names go into the statement.
Dataset::WindowStatement find(const QString& head, const Dataset::WindowRead& r,
                              const std::function<bool(const QString&)>& findable, const QString& order);

} // namespace darvo::runningBalance
