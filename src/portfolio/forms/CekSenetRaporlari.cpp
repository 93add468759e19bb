/*
 * Describes two criteria windows as data and registers them with the area. Each definition joins
 * the window's frame, its criteria, a function that turns what was entered into one filter value,
 * and a function that runs the report with that value. The bank window is registered as a finished
 * definition, while the item window is built at each menu call, because the call decides which of
 * its reports it shows.
 */
#include "portfolio/forms/CekSenetRaporlari.h"
#include "accounts/AccountLookups.h"

#include "accounts/CariKriterleri.h"
#include "db/Connection.h"
#include "treasury/HazineDokumleri.h"
#include "ui/AreaRegistry.h"

#include <algorithm>

namespace darvo {

using report::Criterion;
using report::StartDay;

namespace {

// The status combo of a report: "Hepsi", then each code by the text the
// report prints for it.
report::ChoiceSource csDurumSecenekleri(portfolio::CekSenetRaporu rapor)
{
    // The source runs after this function has returned, so rapor is captured by value.
    return [rapor](const QSqlDatabase&) {
        Choices c;
        const QStringList t = portfolio::cekSenetRaporDurumSecenekleri(rapor);
        // Entry 0 of the texts is left out, as the combo brings its own "Hepsi", and the codes
        // count from 0: the text at 1 gets code 0, the text at 2 code 1. A list with fewer than
        // two entries gives no choices.
        for (int i = 1; i < t.size(); ++i)
            c.append({i - 1, t.at(i)});
        return c;
    };
}

} // namespace

ReportDefinition cekSenetKriterRaporu(portfolio::CekSenetRaporu rapor)
{
    report::CriteriaForm form{QStringLiteral("TF_Cek_Senet_Kriter"), QStringLiteral("Çek Senek Kriter"),
                              QStringLiteral("F_Cek_Senet_Kriter"), QSize(470, 330)};
    // The template argument is the type that ties the last two functions together: the first
    // returns it, the second receives it. Due date and slip date are separate ranges with a tick
    // each, both set from the start of the year to today.
    return reportDefinition<portfolio::CekSenetRaporKriter>(
        std::move(form),
        {Criterion::code(QStringLiteral("cari"), report::accountChoices(&cariKodlariVeAdlari),
                         {QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")}, QStringLiteral("<Hepsi>")),
         Criterion::dateRange(QStringLiteral("vade"), QStringLiteral("Vade Tarih :  Tarih Sınırı Uygula"),
                              Criterion::CheckBox, false, StartDay::YearStart, StartDay::Today),
         Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Tarih :  Tarih Sınırı Uygula"),
                              Criterion::CheckBox, false, StartDay::YearStart, StartDay::Today),
         Criterion::combo(QStringLiteral("durum"), QStringLiteral("Çek Durum"), csDurumSecenekleri(rapor),
                          QStringLiteral("Hepsi"))},
        [](const QSqlDatabase&, const report::Criteria& c) { return portfolio::cekSenetRaporKaynagi(c); },
        [rapor](const QSqlDatabase& db, const portfolio::CekSenetRaporKriter& k) {
            // rapor is copied into the function, since the definition is used after this call has
            // ended.
            return portfolio::cekSenetRaporu(db, rapor, k);
        });
}

ReportDefinition bankaCekSenetKriterRaporu()
{
    // The filter is an SqlKosulu here, made by bankaCekSenetKaynagi and handed unchanged to the
    // report. Unlike the item reports, the date range starts with today at both ends.
    return reportDefinition<SqlKosulu>(
        {QStringLiteral("TF_Banka_Cek_Senet_Kriter"), QStringLiteral("Banka Çek  Senet Kriter"),
         QStringLiteral("F_Banka_Cek_Senet_Kriter"), QSize(460, 300)},
        {Criterion::textRange(QStringLiteral("no"), QStringLiteral("Makbuz No"), 18),
         Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Fiş Tarihi"), Criterion::CheckBox, false,
                              StartDay::Today, StartDay::Today),
         Criterion::codeRange(QStringLiteral("banka"), QString(), report::accountChoices(&treasury::bankaHesaplari),
                              {}, {QStringLiteral("Banka Kod "), QStringLiteral("Banka Adı ")}),
         Criterion::combo(QStringLiteral("ozelKod"), QStringLiteral("Özel Kod"),
                          report::lookupChoices(Lookup::SlipSpecialCodes), QStringLiteral("<Seçimsiz>"))},
        &portfolio::bankaCekSenetKaynagi,
        [](const QSqlDatabase& db, const SqlKosulu& k) { return portfolio::bankaCekSenetDokumu(db, k); });
}

void registerCekSenetRaporlari(AreaRegistry& area)
{
    area.report(bankaCekSenetKriterRaporu());
    area.form(QStringLiteral("TF_Cek_Senet_Kriter"), [](const MenuCall& call) {
        // Brings the number into the range of the four reports before the cast: a call without a
        // number gives 0, 7 gives 3 and -1 gives 0.
        const int tip = std::clamp(call.number.value_or(0), 0, 3);
        FormHost* host = formHost();
        CriteriaDialog dialog(cekSenetKriterRaporu(static_cast<portfolio::CekSenetRaporu>(tip)), Connection::main(),
                              host ? host->dialogParent() : nullptr);
        // Has to come before exec(), which returns only once the window is closed.
        dressDialog(dialog, call);
        dialog.exec();
    });
}

} // namespace darvo
