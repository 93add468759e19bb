#pragma once
// A VAT withholding rate as users write it: a numerator, "/" and a
// denominator ("2/10"). The program reads it by the same rule as the
// database's trigger on TEFKIFAT_TANIM, so a text the program takes the
// database takes too: blanks around the text and around each number are
// allowed; each number is one to six digits; the denominator is above 0 and
// not below the numerator (no more than the whole VAT is withheld).

#include <QString>

#include <optional>

namespace darvo::invoices {

struct TevkifatOrani {
    int pay = 0;   // ORAN1
    int payda = 1; // ORAN2

    // The text as the database keeps it: "2/10" (no blanks, no leading zeros).
    QString metin() const;

    // The rate of `text`; nothing when it is not a rate.
    static std::optional<TevkifatOrani> coz(const QString& text);

    // What the user is told about a text that is not a rate (the database's
    // exception TEVKIFAT_ORANI_HATALI says the same).
    static QString hataMetni();

    bool operator==(const TevkifatOrani&) const = default;
};

} // namespace darvo::invoices
