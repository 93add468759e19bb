/*
 * Describes four treasury reports as data rather than running them. Each function returns a
 * definition made of the window's identity, size and texts, a list of criteria, a treasury
 * function that yields the report's source, and a lambda that makes the print-out from a database
 * and that source. The template argument of reportDefinition names the type handed from the one to
 * the other, so a change of source type has to be made in the argument, the source function and
 * the lambda together.
 */
#include "treasury/forms/HazineRaporlari.h"
#include "accounts/AccountLookups.h"

#include "core/Session.h"
#include "treasury/BankaFisRaporlari.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaRaporlari.h"

namespace darvo {

using report::Criterion;
using report::StartDay;

namespace {

// The user's own centre, the cash report's preset.
QVariant oturumMerkezi()
{
    // toInt tells through sayi whether the setting was a number: "12" gives 12, while an empty
    // setting gives an invalid QVariant. Without the flag the empty setting would turn into centre
    // 0, which cannot be told from a real choice.
    bool sayi = false;
    const int merkez = Session::instance().Ayarlar.OturumSMerkezi.toInt(&sayi);
    return sayi ? QVariant(merkez) : QVariant();
}

} // namespace

// The cash box is the one criterion here that must be filled, with its own message for when it is
// not. The centre's preset is passed as a function, not as a value read at this point.
ReportDefinition kasaKriterRaporu()
{
    return reportDefinition<treasury::KasaHareketKaynagi>(
        {QStringLiteral("TF_Kasa_Kriter"), QStringLiteral("Kasa Kriter"), QStringLiteral("F_Kasa_Kriter"),
         QSize(480, 260), {}, QStringLiteral("İptal"), false, true},
        {Criterion::code(QStringLiteral("kasa"), report::accountChoices(&treasury::kasaHesaplari),
                         {QStringLiteral("Kasa Kod :"), QStringLiteral("Kasa Adı :")}, QStringLiteral("<Seçimsiz>"))
             .requiredWith(QStringLiteral("Lütfen Kasa Seçimi yapınız")),
         Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckableGroup,
                              true),
         Criterion::radio(QStringLiteral("hareket"), QStringLiteral("Hareket"),
                          {QStringLiteral("Hepsi"), QStringLiteral("Devir"), QStringLiteral("Giriş"),
                           QStringLiteral("Çıkış")}),
         Criterion::combo(QStringLiteral("merkez"), QStringLiteral("Sorumluluk Merkezi"),
                          report::lookupChoices(Lookup::ActiveCentres), QStringLiteral("<Hepsi>"))
             .presetTo(&oturumMerkezi)},
        &treasury::kasaHareketKaynagi,
        [](const QSqlDatabase& db, const treasury::KasaHareketKaynagi& k) { return treasury::kasaHareketDokumu(db, k); });
}

// One date is the whole of the criteria, a single day and not a range. The source travels as a
// report::SourcePtr, where the cash and bank balance reports use a type of their own.
ReportDefinition ozelHareketRaporu()
{
    return reportDefinition<report::SourcePtr>(
        {QStringLiteral("TF_Ozek_Hareket_Raporu"), QStringLiteral("Özel Hareket Raporu "),
         QStringLiteral("F_Ozek_Hareket_Raporu"), QSize(360, 120),
         QStringLiteral("** Kasanın günlük kareket analizini veriri**"), QStringLiteral("Kapat"), true, false, true},
        {Criterion::date(QStringLiteral("gun"))}, &treasury::ozelHareketKaynagi,
        [](const QSqlDatabase& db, const report::SourcePtr& s) { return treasury::ozelHareketDokumu(db, s); });
}

// Both ends of the account range choose from the same list of bank accounts.
ReportDefinition bankaKriterRaporu()
{
    return reportDefinition<treasury::BankaDurumKaynagi>(
        {QStringLiteral("TF_Banka_Kriter"), QStringLiteral("Banka Kriter"), QStringLiteral("F_Banka_Kriter"),
         QSize(520, 200)},
        {Criterion::codeRange(QStringLiteral("banka"), QStringLiteral("Banka Hesapları"),
                              report::accountChoices(&treasury::bankaHesaplari),
                              {QStringLiteral("Başlangıç Hesap :"), QStringLiteral("Bitiş Hesap :")}),
         Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Fiş Tarihi"), Criterion::Group)},
        &treasury::bankaDurumKaynagi,
        [](const QSqlDatabase& db, const treasury::BankaDurumKaynagi& k) { return treasury::bankaSonDurumRaporu(db, k); });
}

ReportDefinition bankaFisKriterRaporu()
{
    // Both ends of the date range start at today. The options of "tur" are plain captions without
    // keys, so check treasury::bankaFisKaynagi before reordering or rewording them.
    return reportDefinition<SqlKosulu>(
        {QStringLiteral("TF_Banka_Fis_Kriter"), QStringLiteral("Banka Fiş Kriter"),
         QStringLiteral("F_Banka_Fis_Kriter"), QSize(460, 330)},
        {Criterion::textRange(QStringLiteral("no"), QStringLiteral("Fiş No"), 10),
         Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Fiş Tarihi"), Criterion::CheckBox, false,
                              StartDay::Today, StartDay::Today),
         Criterion::codeRange(QStringLiteral("banka"), QString(), report::accountChoices(&treasury::bankaHesaplari), {},
                              {QStringLiteral("Banka Kod "), QStringLiteral("Banka Adı ")}),
         Criterion::combo(QStringLiteral("ozelKod"), QStringLiteral("Özel Kod"),
                          report::lookupChoices(Lookup::SlipSpecialCodes), QStringLiteral("<Seçimsiz>")),
         Criterion::radio(QStringLiteral("tur"), QStringLiteral("Fiş Türü "),
                          {QStringLiteral("Hepsi"), QStringLiteral("Giriş Fişi"), QStringLiteral("Çıkış Fişi")})},
        &treasury::bankaFisKaynagi,
        [](const QSqlDatabase& db, const SqlKosulu& k) { return treasury::bankaBordroDokumu(db, k); });
}

} // namespace darvo
