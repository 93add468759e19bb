/*
 * Describes the criteria window of the centre analysis as data and opens it from the menu.
 * sorumlulukMerkeziRaporu gives the CriteriaDialog base a form, two criteria and a function that
 * makes the print-out. That function reads the chosen values through merkezAnalizKriteri, so the
 * keys "merkez" and "tarih" must stay the same in both places.
 */
#include "accounts/forms/TF_Sorumluluk_Merkezi_Kriter.h"
#include "accounts/AccountLookups.h"

#include "accounts/SorumlulukMerkeziDokumu.h"
#include "core/Session.h"
#include "db/Connection.h"

namespace darvo {

using accounts::MerkezRaporTipi;
using report::Criterion;

namespace {

// The user's own centre; a passive or unknown one is not in the list, so
// the box stays on "<Hepsi>".
QVariant kullaniciMerkezi()
{
    bool sayi = false;
    // Empty or non-numeric text leaves sayi false, and the preset is then a null QVariant rather
    // than centre 0.
    const int merkez = Session::instance().Ayarlar.OturumSMerkezi.trimmed().toInt(&sayi);
    return sayi ? QVariant(merkez) : QVariant();
}

} // namespace

accounts::MerkezAnalizKriteri merkezAnalizKriteri(const report::Criteria& c)
{
    accounts::MerkezAnalizKriteri k;
    k.merkez = c.key(QStringLiteral("merkez"));
    k.tarihSiniri = c.isOn(QStringLiteral("tarih"));
    k.baslangic = c.from(QStringLiteral("tarih")).toDate();
    k.bitis = c.to(QStringLiteral("tarih")).toDate();
    return k;
}

ReportDefinition sorumlulukMerkeziRaporu(MerkezRaporTipi tip)
{
    const QString baslik = tip == MerkezRaporTipi::Detayli ? QStringLiteral("Sorumluluk Merkezi Detaylı Analiz")
                                                            : QStringLiteral("Sorumluluk Merkezi Analiz");
    report::CriteriaForm form{QStringLiteral("TF_Sorumluluk_Merkezi_Kriter"), baslik,
                              QStringLiteral("F_Sorumluluk_Merkezi_Kriter"), QSize(430, 190)};
    form.stayOnTop = true;
    return {form,
            {Criterion::combo(QStringLiteral("merkez"), QStringLiteral("Sorumluluk Merkezi"),
                              report::lookupChoices(Lookup::ActiveCentres), QStringLiteral("<Hepsi>"))
                 .presetTo(&kullaniciMerkezi),
             Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox,
                                  true)},
            [tip](const QSqlDatabase& db, const report::Criteria& c) {
                // tip is captured by value because this function has returned long before the
                // dialog runs the lambda.
                return accounts::merkezAnalizDokumu(db, tip, merkezAnalizKriteri(c));
            }};
}

TF_Sorumluluk_Merkezi_Kriter::TF_Sorumluluk_Merkezi_Kriter(MerkezRaporTipi tip, const QSqlDatabase& db,
                                                           QWidget* parent)
    : CriteriaDialog(sorumlulukMerkeziRaporu(tip), db, parent), m_tip(tip)
{
}

void sorumlulukMerkeziKriterAc(const MenuCall& call)
{
    // Just 1 gives the detailed kind; a request without a number, or with another one such as 5,
    // gives the summary.
    const MerkezRaporTipi tip = call.number.value_or(2) == 1 ? MerkezRaporTipi::Detayli : MerkezRaporTipi::Ozet;
    FormHost* host = formHost();
    // The dialog lives on the stack, which works because exec() returns only once it is closed.
    // Without a host it has no parent.
    TF_Sorumluluk_Merkezi_Kriter dialog(tip, Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.exec();
}

} // namespace darvo
