/*
 * Checks the chosen criteria and then sends the report down one of three paths by its kind:
 * straight to goster, through a print template, or through a template with goster as the fallback.
 * sablonla does the template work and reports whether a print setup was chosen, which decides the
 * fallback. The print setup and the date question are held as functions, so they can be replaced
 * without touching the flow.
 */
#include "accounts/forms/TF_Cari_Kirter1.h"

#include "accounts/CariDokumleri.h"
#include "accounts/CariRaporDokumleri.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "report/PrintKinds.h"
#include "report/PrintSetup.h"
#include "ui/ErrorReporting.h"
#include "ui/report/TF_Yazdir.h"

#include <QComboBox>

namespace darvo {

ReportDefinition cariKirter1Raporu(CariRaporTipi tur)
{
    const bool uzun = tur == CariRaporTipi::BakiyeRisk || tur == CariRaporTipi::Tahsilat
                   || tur == CariRaporTipi::OdemeDetayli;
    return {{QStringLiteral("TF_Cari_Kirter1"), QStringLiteral("Cari Kirter"), QStringLiteral("F_Cari_Kirter1"),
             QSize(560, uzun ? 560 : 500)},
            cariRaporKriterleri(tur),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                // The current date is taken when the report runs, not when the window opens, so a
                // window left open past midnight uses the new day.
                return cariRaporDokumu(db, tur, cariRaporSecimi(tur, c), QDate::currentDate());
            }};
}

// The callback uses m_tur and m_db, which are initialised after both bases, so it must not run
// before construction is over.
TF_Cari_Kirter1::TF_Cari_Kirter1(CariRaporTipi tur, const QSqlDatabase& db, QWidget* parent)
    : CriteriaDialog(cariKirter1Raporu(tur), db, parent), SablonluKriter(this, [this] { yazdir(); }), m_tur(tur),
      m_db(db)
{
    yaziciSec = [this](const QString& baslik, int t) { return report::DosYaziciget(baslik, t, this); };
    tarihSor = [] { return Pickers::pick<DatePrompt>({QStringLiteral("TarihSeçin"), 0, QString()}); };
}

void TF_Cari_Kirter1::cariyeKoy(const QString& cariKod)
{
    if (cariKod.isEmpty())
        return;
    // Both ends of the range get the same account, which narrows the report to it. An account
    // missing from a list leaves that box as it was.
    for (int uc : {CodeFrom, CodeTo})
        if (auto* kutu = control<QComboBox>(QStringLiteral("cari"), uc)) {
            const int i = kutu->findData(cariKod);
            if (i >= 0)
                kutu->setCurrentIndex(i);
        }
}

void TF_Cari_Kirter1::yazdir()
{
    runAction([this] {
        CariRaporSecimi s;
        try {
            s = cariRaporSecimi(m_tur, chosen());
            // Called only for its check, as the result is dropped: a bad account selection throws
            // here and is reported before any date or print window opens.
            CariListesi::kosul(s.cari);
        } catch (const CariListeHatasi& e) {
            uyar(e.metin());
            return;
        }
        const QDate bugunku = bugun();
        switch (m_tur) {
        case CariRaporTipi::BakiyeRisk:
        case CariRaporTipi::AdresEtiket: sablonla(s, bugunku); return;
        case CariRaporTipi::Mutabakat: {
            // Giving up the date ends the whole run, without the fallback listing.
            const std::optional<QDate> tarih = tarihSor();
            if (!tarih || !tarih->isValid())
                return;
            if (sablonla(s, *tarih) == Sablon::Secilmedi)
                goster(cariRaporDokumu(m_db, m_tur, s, bugunku));
            return;
        }
        default: goster(cariRaporDokumu(m_db, m_tur, s, bugunku)); return;
        }
    });
}

TF_Cari_Kirter1::Sablon TF_Cari_Kirter1::sablonla(const CariRaporSecimi& s, const QDate& tarih)
{
    const int tur = cariRaporSablonTuru(m_tur, s);
    // The rows are read before the print setup, so its designer previews
    // what will print.
    const report::Bindings veri = cariRaporSablonVerisi(m_db, m_tur, s, tarih, bugun());
    // The preview holds its own copy of the rows and is cleared as soon as the setup returns, so a
    // later setup of this kind does not show them.
    report::PrintKinds::setPreview(tur, [veri] { return veri; });
    const auto secim = yaziciSec(cariRaporSablonBasligi(m_tur, s), tur);
    report::PrintKinds::setPreview(tur, {});
    if (!secim)
        return Sablon::Secilmedi;
    // An empty choice names no file, which is not there either.
    const std::optional<QString> dosya = ulasilanSablon(secim->DokumDosyasi);
    // Bitti means that a setup was chosen, even if no template file was found and nothing was
    // printed, so no fallback listing follows.
    if (dosya && report::sablonDosyasi(*dosya))
        sablonYazdir(*dosya, veri);
    return Sablon::Bitti;
}

void cariKirter1Ac(const MenuCall& call)
{
    const int tip = call.number.value_or(0);
    // The number is checked before the cast, so one that is no report kind opens nothing. A
    // missing number counts as 0.
    if (!cariRaporTipiMi(tip))
        return;
    FormHost* host = formHost();
    TF_Cari_Kirter1 dialog(CariRaporTipi(tip), Connection::main(), host ? host->dialogParent() : nullptr);
    dressDialog(dialog, call);
    dialog.cariyeKoy(call.key);
    dialog.exec();
}

} // namespace darvo
