/*
 * Prints a document in two steps: the print setup yields a request with the file, printer, print
 * type and copies, then belgeDokumu carries it out through output functions supplied here.
 * belgeYazdir and belgeYazdirSonucu share this path and differ only in how much of the result they
 * report.
 */
#include "ui/report/BelgeYazdir.h"
#include "ui/LayoutFilePath.h"

#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TextPrinting.h"

#include <QPrinter>
#include <QScopeGuard>

namespace darvo::report {

std::optional<BelgeDokumIstegi> belgeDosyasiSec(const BelgeYazdirma& y, QWidget* parent)
{
    // The designer of the print setup previews this document; the data is
    // let go with the setup, so no connection outlives its print.
    PrintKinds::setPreview(y.tur, y.onizleme);
    // The guard clears the preview when the lambda ends, by a normal return or by an exception,
    // and so before the choice is examined.
    const auto secim = [&] {
        const auto birak = qScopeGuard([&] { PrintKinds::setPreview(y.tur, {}); });
        return DosYaziciget(y.baslik, y.tur, parent);
    }();
    if (!secim)
        return std::nullopt;
    BelgeDokumIstegi istek;
    istek.dosya = chosenLayoutPath(secim->DokumDosyasi);
    istek.windows = secim->DokumTuru == Windows;
    istek.yazici = yaziciAdi(secim->DokumYazicisi).trimmed();
    istek.adet = secim->DokumAdedi;
    istek.font = y.font;
    return istek;
}

bool belgeYazdir(const BelgeYazdirma& y, const BelgeDokumTuru& tur, UserPort& port, QWidget* parent)
{
    const auto sonuc = belgeYazdirSonucu(y, tur, port, parent);
    // A cancelled setup gives an empty optional, which never equals Yazdirildi, so it counts as
    // false.
    return sonuc == BelgeDokumSonucu::Yazdirildi;
}

std::optional<BelgeDokumSonucu> belgeYazdirSonucu(const BelgeYazdirma& y, const BelgeDokumTuru& tur, UserPort& port,
                                                  QWidget* parent)
{
    const std::optional<BelgeDokumIstegi> secim = belgeDosyasiSec(y, parent);
    if (!secim)
        return std::nullopt;
    const BelgeDokumIstegi& istek = *secim;

    BelgeDokumCikisi cikis;
    cikis.metinPortu = [](const textprint::TextDocument& d, const QString& yazici) { textprint::sendRaw(d, yazici); };
    // The job name is copied into the function, while the printer object lives for a single call.
    // The raw output above takes neither name nor font.
    cikis.windowsYazicisi = [ad = y.belgeAdi](const textprint::TextDocument& d, const QString& yazici, int font) {
        QPrinter p;
        p.setPrinterName(yazici);
        p.setDocName(ad);
        textprint::printLines(d, p, font, true);
    };
    cikis.sablon = [parent](const QString& dosya, const Bindings& veri) { return SablonYazdir(dosya, veri, parent); };
    return belgeDokumu(tur, istek, port, cikis);
}

} // namespace darvo::report
