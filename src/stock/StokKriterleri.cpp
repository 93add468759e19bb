/*
 * Builds the stock selection that reports share, in two halves tied together by box names such as
 * "stok", "ozelkod1" and "miktar". stokKriterleri describes the boxes a window shows;
 * stokFiltreleri maps the stock names to columns, and stokKosulu turns the chosen values into
 * conditions through them. A name changed in one half must change in the other. "tarih" and "depo"
 * get no filter here and are read back by their own functions.
 */
#include "stock/StokKriterleri.h"

#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"

namespace darvo::stock {

using report::Criterion;

// The order of the tests below fixes the order of the boxes, whatever order the flags were joined
// in: Kod | Miktar (9) gives "stok", then "miktar".
QList<Criterion> stokKriterleri(unsigned kutular)
{
    QList<Criterion> k;
    if (kutular & StokKutulari::Kod)
        k << Criterion::codeRange(QStringLiteral("stok"), QString(), report::accountChoices(&stokKodlariVeAdlari), {},
                                  {QStringLiteral("Stok Kod :"), QStringLiteral("Stok Adı :")});
    // One flag adds four boxes; i is both the name's suffix and the number passed to the lookup.
    if (kutular & StokKutulari::OzelKodlar)
        for (int i = 1; i <= 4; ++i)
            k << Criterion::combo(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("Özel Kod %1 :").arg(i),
                                  report::lookupChoices({Lookup::StockSpecialCodes, i}), QStringLiteral("<Seçimsiz>"));
    if (kutular & StokKutulari::GrupUretici)
        k << Criterion::combo(QStringLiteral("grup"), QStringLiteral("Stok Grubu"),
                              report::lookupChoices(Lookup::StockGroups), QStringLiteral("<Hepsi>"))
          << Criterion::combo(QStringLiteral("uretici"), QStringLiteral("Üretici Kodu"),
                              report::lookupChoices(Lookup::Manufacturers), QStringLiteral("<Hepsi>"));
    if (kutular & StokKutulari::Miktar)
        k << Criterion::textRange(QStringLiteral("miktar"), QStringLiteral("Stok Miktarı :"), 20)
                 .typedAs({QStringLiteral("den çok"), QStringLiteral("den az")}, {QStringLiteral("1")});
    if (kutular & StokKutulari::Tarih)
        k << Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox,
                                  false, report::StartDay::YearStart, report::StartDay::Today);
    if (kutular & StokKutulari::Depo)
        k << Criterion::combo(QStringLiteral("depo"), QStringLiteral("Depo :"), report::lookupChoices(Lookup::Warehouses),
                              QStringLiteral("<Hepsi>"));
    return k;
}

QList<report::Filter> stokFiltreleri(const QString& takma, bool miktarla)
{
    using report::Filter;
    // The alias must be the one the report's query gives STOK: "S" makes "S.STOKKODU", while an
    // empty one would leave ".STOKKODU".
    const QString t = takma + QLatin1Char('.');
    QList<Filter> f{Filter::codeRange(QStringLiteral("stok"), t + QStringLiteral("STOKKODU"), QStringLiteral("SKOD"))};
    for (int i = 1; i <= 4; ++i)
        f << Filter::equals(QStringLiteral("ozelkod%1").arg(i), t + QStringLiteral("OZELKOD%1").arg(i),
                            QStringLiteral("SOZELKOD%1").arg(i));
    f << Filter::key(QStringLiteral("grup"), t + QStringLiteral("STOKGURUBU"), QStringLiteral("SGRUP"))
      << Filter::key(QStringLiteral("uretici"), t + QStringLiteral("URETICIKODU"), QStringLiteral("SURETICI"));
    // Without this filter a "miktar" box that is shown adds no condition through stokKosulu.
    if (miktarla)
        f << Filter::numbers(QStringLiteral("miktar"), t + QStringLiteral("MIKTAR"), QStringLiteral("SMIKTAR"));
    return f;
}

SqlKosulu stokKosulu(const report::Criteria& c, const QString& takma, bool miktarla, SqlKosulu into)
{
    return report::condition(stokFiltreleri(takma, miktarla), c, std::move(into));
}

bool tarihSinirli(const report::Criteria& c)
{
    return report::daysChosen(c, QStringLiteral("tarih"));
}

std::optional<int> seciliDepo(const report::Criteria& c)
{
    return c.key(QStringLiteral("depo"));
}

// Also handed to accountChoices as the source of the "stok" box, so its signature has to suit that
// call.
QList<QPair<QString, QString>> stokKodlariVeAdlari(const QSqlDatabase& db)
{
    return report::codesAndNames(db, QStringLiteral("SELECT STOKKODU, STOKAD FROM STOK ORDER BY STOKKODU"));
}

} // namespace darvo::stock
