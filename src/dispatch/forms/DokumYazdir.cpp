/*
 * Connects the builders of order and dispatch note documents to the dialogs that preview or print
 * them. Ready-made order reports go straight to report::Yazdir, while template prints pass through
 * a print setup that supplies the design file. On the order side, a cancelled text or file choice
 * ends the call before anything is built.
 */
#include "dispatch/forms/DokumYazdir.h"

#include "dispatch/IrsaliyeDokum.h"
#include "dispatch/SiparisDokum.h"
#include "dispatch/forms/TF_Aciklama.h"
#include "invoices/forms/FaturaYazdir.h"
#include "ui/MessageBoxes.h"
#include "ui/report/BelgeYazdir.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Yazdir.h"

namespace darvo::dispatch {

void siparisDokumuGoster(const QSqlDatabase& db, qint64 siparis, QWidget* parent)
{
    report::Yazdir(siparisDokumu(db, siparis), parent);
}

// There is no default case, so a new TeklifDokumu value without its own case would show nothing.
void teklifDokumuGoster(TeklifDokumu rapor, const QSqlDatabase& db, qint64 siparis, QWidget* parent)
{
    switch (rapor) {
    case TeklifDokumu::TeklifMektubu: {
        const std::optional<QString> metin = TF_Aciklama(parent).sor();
        if (!metin)
            return;
        const bool baslik = evetHayir(QStringLiteral("Başlık Yazılsınmı?"));
        report::Yazdir(teklifMektubu(db, siparis, *metin, baslik), parent);
        return;
    }
    case TeklifDokumu::SiparisTeklif:
        report::Yazdir(siparisTeklifDokumu(db, siparis), parent);
        return;
    case TeklifDokumu::SiparisFormu:
        report::Yazdir(siparisFormuDokumu(db, siparis), parent);
        return;
    }
}

void siparisSablonYazdir(const QSqlDatabase& db, qint64 siparis, UserPort& port, QWidget* parent)
{
    // The lambda copies db and siparis, so it does not depend on this call's variables, and the
    // order's data is read only when the setup asks for it.
    const std::optional<report::BelgeDokumIstegi> secim = report::belgeDosyasiSec(
        invoices::kullaniciYazdirmasi(db, SiparisDokumTuru, siparisDokumBasligi(db, siparis), QStringLiteral("Sipariş"),
                                      [db, siparis] { return siparisSablonVerileri(db, siparis); }),
        parent);
    if (!secim)
        return;
    // The printer, print type and copies of the setup do not apply: a
    // template is previewed, and the preview prints.
    siparisSablonDokumu(db, siparis, secim->dosya, port,
                        [parent](const QString& dosya, const report::Bindings& veri) {
                            return report::SablonYazdir(dosya, veri, parent);
                        });
}

bool irsaliyeYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent)
{
    // The 2 selects the print setup, while irsaliyeDokumTuru takes the document type from the note
    // itself.
    const report::BelgeYazdirma y =
        invoices::kullaniciYazdirmasi(db, 2, irsaliyeDokumBasligi(db, indexNo), QStringLiteral("İrsaliye"),
                                      [db, indexNo] { return irsaliyeSablonVerileri(db, indexNo); });
    return report::belgeYazdir(y, irsaliyeDokumTuru(db, indexNo), port, parent);
}

} // namespace darvo::dispatch
