/*
 * Prints one document by the kind of its design file. A template goes to the caller's preview
 * function with its datasets; a text layout is parsed, turned into a copy maker and sent out once
 * per copy. The checks on the file, layout and font all come before the first copy, so a failure
 * in them leaves nothing printed. Apart from a template function that returns false, the failures
 * handled here are reported through the port.
 */
#include "report/MvrBelgeDokumu.h"

#include "core/UserPort.h"
#include "report/MvrDokum.h"
#include "report/PrintSetup.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace darvo::report {

BelgeDokumSonucu belgeDokumu(const BelgeDokumTuru& tur, const BelgeDokumIstegi& istek, UserPort& port,
                             const BelgeDokumCikisi& cikis)
{
    if (istek.dosya.trimmed().isEmpty() || !QFileInfo(istek.dosya).isFile()) {
        port.warn(QStringLiteral("Uyarı"), tur.dosyaYokMesaji);
        return BelgeDokumSonucu::DosyaYok;
    }
    // The template branch ends here, so copies, printer and font from the request have no effect
    // on it. The datasets are read at this point and not for a text layout.
    if (sablonDosyasi(istek.dosya))
        return cikis.sablon(istek.dosya, tur.sablonVerileri()) ? BelgeDokumSonucu::Yazdirildi
                                                               : BelgeDokumSonucu::Durmadi;

    QFile dosya(istek.dosya);
    if (!dosya.open(QIODevice::ReadOnly)) {
        port.warn(QStringLiteral("Hata"), tur.okunamadiMesaji + dosya.errorString());
        return BelgeDokumSonucu::Durmadi;
    }
    std::function<textprint::TextDocument(bool)> kopya;
    try {
        // The renderer is built once, and its check of the layout's columns happens here, before
        // any copy is sent.
        kopya = tur.metin(mvrOku(dosya.readAll()));
    } catch (const MvrAlanHatasi& e) {
        port.warn(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
        return BelgeDokumSonucu::Durmadi;
    } catch (const MvrHatasi&) {
        port.warn(QStringLiteral("Hata"), mvrBozukDosyaMesaji());
        return BelgeDokumSonucu::Durmadi;
    }
    // A text port has no font, so the size matters only for a system printer: 5 is refused, 6
    // passes.
    if (istek.windows && istek.font < 6) {
        port.warn(mvrFontBasligi(), mvrFontMesaji());
        return BelgeDokumSonucu::Durmadi;
    }
    // Each copy is rendered afresh and sent as its own job. If the third of five fails, the two
    // already sent stay printed and the rest are skipped.
    for (int i = 0; i < istek.adet; ++i) {
        const textprint::TextDocument metin = kopya(!istek.windows);
        try {
            if (istek.windows)
                cikis.windowsYazicisi(metin, istek.yazici, istek.font);
            else
                cikis.metinPortu(metin, istek.yazici);
        } catch (const textprint::TextPrintError& e) {
            port.warn(QStringLiteral("Hata"), e.message());
            return BelgeDokumSonucu::Durmadi;
        } catch (const std::runtime_error& e) {
            port.warn(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
            return BelgeDokumSonucu::Durmadi;
        }
    }
    return BelgeDokumSonucu::Yazdirildi;
}

} // namespace darvo::report
