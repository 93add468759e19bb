#pragma once
// What a print-out says, as text, for tests that look for its words.

#include "report/Report.h"

#include <QString>

namespace darvo::test {

// Every page's text, one page after the other.
inline QString sayfaMetinleri(const report::RenderedDocument& doc)
{
    QString all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += doc.pageText(p);
    return all;
}

inline QString raporMetni(const report::Report& r)
{
    return sayfaMetinleri(report::layout(r));
}

// The firm heading of the print-out tests.
inline report::FirmaBasligi denemeFirmasi()
{
    return {QStringLiteral("DENEME FİRMA"), QStringLiteral("Adres"), QStringLiteral("Tel :")};
}

} // namespace darvo::test
