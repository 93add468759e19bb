#include "edocs/forms/Register.h"
#include "core/Hooks.h"

#include "core/DataFolder.h"
#include "db/Connection.h"
#include "edocs/EdmMukellefServisi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/TEFaturaEDM.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EFaturaGonderimi.h"
#include "edocs/EIrsaliyeGonderimi.h"
#include "document/BelgeTurleri.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/SatisFaturasi.h"
#include "edocs/forms/EFaturaPaneli.h"
#include "edocs/forms/KodListesiPencereleri.h"
#include "edocs/forms/TF_Efatura_Arsiv_Tanimlar.h"
#include "ui/AreaRegistry.h"
#include "ui/WidgetUserPort.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QUrl>

namespace darvo {

void registerEdocsArea(AreaRegistry& area)
{
    // The sales invoice learns from the settings whether and through whom
    // invoices go electronically ("Tessal" is e-invoicing switched off).
    Hooks::provide<invoices::EFaturaDurumuKaynagi>([] {
        invoices::EFaturaDurumu d;
        const QSqlDatabase db = Connection::main();
        if (!db.isOpen())
            return d;
        d.entegrator = edocs::AktifEntegratorAdi(db);
        d.kullaniliyor = !d.entegrator.isEmpty() && d.entegrator != edocs::kTessal;
        return d;
    });
    Hooks::provide<invoices::KurNoKaynagi>(edocs::KurNoBul);
    kurEFaturaPaneli();
    // The account card asks the integrator about a taxpayer's mailboxes.
    MukellefSorgulama::setServisler(edocs::edmMukellefServisleri(DataFolder::defaultRoot()));
    // The purchase invoice's commands for incoming e-invoices: the download
    // of the last month's incoming invoices into EFatura/GELEN, and the
    // description of the newest one.
    Hooks::provide<invoices::GelenEFaturaCek>([](QString& mesaj) {
        const QSqlDatabase db = Connection::main();
        WidgetUserPort port(nullptr);
        edocs::TEFaturaEDM oturum(db, port, DataFolder::defaultRoot());
        if (!oturum.loginWithFirmAccount(mesaj))
            return false;
        oturum.EDMFaturalariSunucudanCek(true, false, true, {}, {}, {}, false, edocs::edm::INVOICE_CONTENT_TYPE::XML);
        QString cikis;
        oturum.EDMLogOut(oturum.SessionID, cikis);
        return true;
    });
    Hooks::provide<invoices::GelenEFaturaListele>([](QStringList& satirlar, QString& mesaj) {
        return edocs::GelenUblDokumu(DataFolder::defaultRoot(), satirlar, mesaj);
    });
    // Downloaded e-invoices open in the desktop's viewer.
    Hooks::provide<edocs::BelgeAcici>([](const QString& dosya) { QDesktopServices::openUrl(QUrl::fromLocalFile(dosya)); });
    // The sales dispatch note's buttons: a draft, approve and send, its
    // status; each call its own sending with its own session.
    const auto irsaliyeEylemi = [](bool (edocs::EIrsaliyeGonderimi::*islem)(QString&, qint64)) {
        return [islem](const QSqlDatabase& db, qint64 indexNo, UserPort& port, QString& mesaj) {
            edocs::EIrsaliyeGonderimi g(db, port, DataFolder::defaultRoot());
            return (g.*islem)(mesaj, indexNo);
        };
    };
    BelgeTurleri::eBelgeEylemleriEkle(QStringLiteral("TF_Irsaliye_Satis"),
                                      {irsaliyeEylemi(&edocs::EIrsaliyeGonderimi::IrsaliyeTaslakGonder),
                                       irsaliyeEylemi(&edocs::EIrsaliyeGonderimi::IrsaliyeTaslakOnaylaGonder),
                                       irsaliyeEylemi(&edocs::EIrsaliyeGonderimi::IrsaliyeDurumGuncelle)});
    // The e-documents' currency list, for the windows beside the e-documents
    // (the sales dispatch note's currency).
    area.picker<EDocumentCurrencyPicker>([](const NoPickerArgs&) -> std::optional<QString> {
        TFrm_ParaBirimiListesi liste(QApplication::activeWindow());
        if (liste.exec() != QDialog::Accepted || liste.Kodu().trimmed().isEmpty())
            return std::nullopt;
        return liste.Kodu().trimmed();
    });
    // The settings take the whole frame. The menu knows them by the name
    // with the dotless ı. Their list editors, the number finder, the code
    // lists and the status history open from their callers, not the menu.
    area.form(QStringLiteral("TF_Efatura_Arsiv_Tanımlar"), [](const MenuCall& call) {
        QWidget* form = openForm(FormClass::of<TF_Efatura_Arsiv_Tanimlar>(), requestOf(call));
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form ? form->parentWidget() : nullptr))
            sub->showMaximized();
    });
}

} // namespace darvo
