/*
 * Runs one criteria window for several kinds of account report and turns its boxes into a
 * print-out. The definition gives the base dialog its boxes; yazdir() then reads them once and
 * hands the same criteria to the check, the template step and the preview. KdvDetay has a path of
 * its own, in which one row source feeds both the user's template and the built-in print-out. The
 * print setup and the error box are function members filled in by the constructor, so a
 * replacement has to be set after it and before yazdir().
 */
#include "accounts/forms/TF_Cari_Kirter2.h"

#include "accounts/CariDokumleri.h"
#include "accounts/CariDurumDokumleri.h"
#include "db/Connection.h"
#include "report/PrintSetup.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QComboBox>

namespace darvo {

ReportDefinition cariKirter2Raporu(CariDurumRaporu tur, bool ayBasindan)
{
    const bool uzun = tur == CariDurumRaporu::KdvDetay || tur == CariDurumRaporu::Ciro || tur == CariDurumRaporu::FormBs;
    return {{QStringLiteral("TF_Cari_Kirter2"), QStringLiteral("Cari Kirter"), QStringLiteral("F_Cari_Kirter2"),
             QSize(560, uzun ? 620 : 520)},
            cariDurumKriterleri(tur, ayBasindan),
            [tur](const QSqlDatabase& db, const report::Criteria& c) {
                // The kind is captured by value, because the returned definition outlives this
                // call.
                return cariDurumRaporu(db, tur, c);
            }};
}

TF_Cari_Kirter2::TF_Cari_Kirter2(CariDurumRaporu tur, const QSqlDatabase& db, QWidget* parent, bool ayBasindan)
    : CriteriaDialog(cariKirter2Raporu(tur, ayBasindan), db, parent), SablonluKriter(this, [this] { yazdir(); }),
      m_tur(tur), m_db(db)
{
    yaziciSec = [this] { return report::DosYaziciget(kdvDetaySablonBasligi(), kKdvDetaySablonu, this); };
    hata = [this](const QString& baslik, const QString& metin) {
        UyariEkrani(1, baslik, metin, QStringLiteral("Tamam"), QString(), false, this);
    };
}

void TF_Cari_Kirter2::yazdir()
{
    // Just CariListeHatasi is answered here; other exceptions leave the lambda and reach
    // runAction.
    runAction([this] {
        const report::Criteria k = chosen();
        try {
            if (m_tur == CariDurumRaporu::FormBs) {
                if (const auto h = formBsHatasi(k)) {
                    hata(QStringLiteral("Hata"), *h);
                    return;
                }
            }
            if (m_tur == CariDurumRaporu::KdvDetay) {
                const report::SourcePtr satirlar = kdvDetaySatirlari(m_db, k);
                if (!sablonla(satirlar))
                    return;
                goster(kdvDetayDokumu(satirlar, kdvKutulari(k)));
                return;
            }
            goster(cariDurumRaporu(m_db, m_tur, k));
        } catch (const CariListeHatasi& e) {
            uyar(e.metin());
        }
    });
}

bool TF_Cari_Kirter2::sablonla(const report::SourcePtr& satirlar)
{
    // No confirmed setup, or one without a design file, counts as "carry on": the built-in
    // print-out follows.
    const auto secim = yaziciSec();
    if (!secim || secim->DokumDosyasi.isEmpty())
        return true;
    const std::optional<QString> dosya = ulasilanSablon(secim->DokumDosyasi);
    if (!dosya)
        return false;
    // A file that is there but is no template is passed over, and the result is still true.
    if (report::sablonDosyasi(*dosya))
        sablonYazdir(*dosya, kdvDetaySablonVerisi(m_db, satirlar));
    return true;
}

void cariKirter2Ac(const MenuCall& call)
{
    const int tip = call.number.value_or(0);
    // The number is tested before the cast, so no window is built for an unknown kind.
    if (!cariDurumRaporuMu(tip))
        return;
    const auto tur = CariDurumRaporu(tip);
    const bool ayBasindan = tur == CariDurumRaporu::KdvDetay && call.item == QLatin1String(kKdvDetayMenuOgesi);
    FormHost* host = formHost();
    TF_Cari_Kirter2 dialog(tur, Connection::main(), host ? host->dialogParent() : nullptr, ayBasindan);
    dialog.setWindowTitle(cariDurumBasligi(tur));
    dressDialog(dialog, call);
    // Opened from an account's card: that account, from and to.
    if (!call.key.isEmpty())
        for (int ucu : {int(CriteriaDialog::CodeFrom), int(CriteriaDialog::CodeTo)})
            if (auto* kod = dialog.control<QComboBox>(QStringLiteral("cari"), ucu)) {
                // A key that is not in the box gives -1 and leaves that end of the range as it
                // was.
                const int at = kod->findData(call.key);
                if (at >= 0)
                    kod->setCurrentIndex(at);
            }
    dialog.exec();
}

} // namespace darvo
