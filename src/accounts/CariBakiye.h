#pragma once
// Balances of current accounts, as the database keeps them, and how they
// read on screen.
//
// The triggers of the current-account script keep every card's totals true
// as movements come and go, and the running balances are computed when read
// (VW_CARI_HAREKET and the other views); the procedures below rebuild the
// totals from the movements and bring the stored running-balance columns to
// the computed ones (the card's "Durum Bakiye Hesapla", the account list's
// recomputation), which repairs anything a restore or a direct edit left
// off. docs/CURRENT_ACCOUNTS.md tells how each is computed.

#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {

// CARI_BAKIYE: the card's totals and the stored running balances of CARI_HAREKET.
// An empty code does every account.
void cariBakiye(const QSqlDatabase& db, const QString& cariKod);
// CARI_BAKIYE_AYRINTI: the per-currency totals and the stored running
// balances of the detail rows and of the rows in the account's currency.
void cariBakiyeAyrinti(const QSqlDatabase& db, const QString& cariKod);
// ORTALAMA_VADE_CARI, or ORTALAMA_VADE_CARI_RUN for an empty code: the
// average due dates.
void ortalamaVade(const QSqlDatabase& db, const QString& cariKod);
// "Durum Bakiye Hesapla": the three above for one account, in one
// transaction, so the card never shows one recomputed and the others not.
void durumBakiyeHesapla(const QSqlDatabase& db, const QString& cariKod);

// A balance as the card and the lists show it: the absolute value with two
// decimals and thousands separators, then " (A)" below zero (the firm owes)
// and " (B)" otherwise: "1,234.50 (B)", "20.00 (A)", "0.00 (B)".
QString bakiyeMetni(const Decimal& bakiye, bool bosluklu = true);

} // namespace darvo
