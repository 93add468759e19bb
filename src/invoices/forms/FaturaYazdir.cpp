#include "invoices/forms/FaturaYazdir.h"

#include "core/Session.h"
#include "invoices/FaturaDokumAyarlari.h"
#include "invoices/FaturaDokumu.h"
#include "report/PrintSetup.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TextPrinting.h"

#include <QDir>
#include <QPrinter>
#include <QScopeGuard>

namespace darvo::invoices {

bool faturaYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent)
{
    // The designer of the print setup previews this invoice; the data is
    // let go with the setup, so no connection outlives its print.
    report::PrintKinds::setPreview(1, [db, indexNo] { return faturaSablonVerileri(db, indexNo, QDate::currentDate()); });
    const auto secim = [&] {
        const auto birak = qScopeGuard([] { report::PrintKinds::setPreview(1, {}); });
        return report::DosYaziciget(faturaDokumBasligi(db, indexNo), 1, parent);
    }();
    if (!secim)
        return false;
    const Session& s = Session::instance();
    const QString klasor = s.BagliYilKlasoru.isEmpty() ? QDir::currentPath() : s.BagliYilKlasoru;
    FaturaDokumIstegi istek;
    istek.dosya = report::dokumDosyasiYolu(secim->DokumDosyasi, klasor);
    istek.windows = secim->DokumTuru == report::Windows;
    istek.yazici = report::yaziciAdi(secim->DokumYazicisi).trimmed();
    istek.adet = secim->DokumAdedi;
    istek.font = kullaniciDokumFontu(db);

    FaturaDokumCikisi cikis;
    cikis.metinPortu = [](const textprint::TextDocument& d, const QString& yazici) { textprint::sendRaw(d, yazici); };
    cikis.windowsYazicisi = [](const textprint::TextDocument& d, const QString& yazici, int font) {
        QPrinter p;
        p.setPrinterName(yazici);
        p.setDocName(QStringLiteral("Fatura"));
        textprint::printLines(d, p, font, true);
    };
    cikis.sablon = [parent](const QString& dosya, const report::Bindings& veri) {
        return report::SablonYazdir(dosya, veri, parent);
    };
    return faturaDokumu(db, indexNo, istek, port, cikis) != FaturaDokumSonucu::DosyaYok;
}

} // namespace darvo::invoices
