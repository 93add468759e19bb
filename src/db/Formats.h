#pragma once
// The one way the program writes and reads numbers, dates and times.
//
// SQL text, grid entry and print-outs all assume "." before the decimals,
// "," between thousands and dates as dd/MM/yyyy, so none of it may follow the
// system locale: a workstation set to Turkish or German conventions must not
// change what the program writes or accepts.

#include "db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace darvo {

// Makes the C locale the default, so that plain QLocale() conversions use
// "." and "," whatever the system says. The program then makes Turkish the
// toolkit's language (app/StartUp.h, useTurkishLanguage); the formats below
// never read the default locale.
void applyFixedFormats();

// How every date the program writes or shows reads: "05/03/2026".
inline const QString ProgramDateFormat = QStringLiteral("dd/MM/yyyy");

QString formatDate(const QDate& date);                       // "05/03/2026"
QString formatTime(const QTime& time, bool seconds = false); // "14:07", "14:07:09"
QString formatDateTime(const QDateTime& dateTime);           // "05/03/2026 14:07:09"
// "05/03/2026" or "5/3/2026", blanks around allowed; nullopt for anything
// else and for dates that do not exist (31/02/2026).
std::optional<QDate> parseDate(QStringView text);
// "1,234.50": Decimal::format with thousands.
QString formatAmount(const Decimal& amount, int decimals = 2);
// A number's text without the zeros that end its decimals, and without the
// point when none is left: "2.5000" -> "2.5", "3.000" -> "3", "1,250.50" ->
// "1,250.5"; "-0" becomes "0". A text without a point stays as it is.
QString withoutTrailingZeros(QString text);
// The shortest exact text of a value: "2.5", "100", "-0.25".
inline QString plainNumber(const Decimal& value) { return withoutTrailingZeros(value.toString()); }

} // namespace darvo
