/*
 * Runs two account analyses as a chain of prompts, a calculation and a sheet. The steps that touch
 * the user are replaceable functions, which program() fills with the real windows; they must be
 * set before either analysis is started. Both analyses turn an AnalizHatasi into a warning through
 * uyar, and use bugun as the current day.
 */
#include "accounts/forms/CariAnalizleri.h"

#include "accounts/NakitDurumAnalizi.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Onizleme.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>

namespace darvo {

CariAnalizAkisi CariAnalizAkisi::program()
{
    CariAnalizAkisi a;
    a.db = Connection::main();
    a.tarihSor = [] {
        DatePromptArgs args;
        args.caption = QStringLiteral("Analiz Tarihi Giriniz");
        return Pickers::pick<DatePrompt>(args);
    };
    a.sor = [](const QString& baslik, const QString& soru, const QString& deger) {
        return InputQuery({baslik, soru, deger}, QApplication::activeWindow());
    };
    a.uyar = [](const QString& metin) { uyariGoster(metin); };
    a.onizle = [](const report::Report& r) {
        report::onizle(std::make_shared<report::RenderedDocument>(report::layout(r)), QApplication::activeWindow());
    };
    a.yazdir = [](const report::Report& r) { report::Yazdir(r, QApplication::activeWindow()); };
    return a;
}

bool CariAnalizAkisi::nakitDurumAnalizi()
{
    const std::optional<QDate> tarih = tarihSor();
    // Without a day there is nothing to analyse, so this stops before the amounts are asked.
    if (!tarih || !tarih->isValid())
        return false;
    // Each amount until it reads as one; a cancelled box keeps its 0.
    auto tutar = [this](const QString& baslik, const QString& soru) {
        QString deger = QStringLiteral("0");
        for (;;) {
            const std::optional<QString> yazilan = sor(baslik, soru, deger);
            // Cancelling an amount does not stop the analysis: it counts as 0 even after a
            // rejected entry, and the next prompt follows.
            if (!yazilan)
                return Decimal(0);
            try {
                return yazilanTutar(*yazilan);
            } catch (const AnalizHatasi& h) {
                uyar(h.metin());
                // The rejected text becomes the next preset, so the user can correct it instead of
                // typing it again.
                deger = *yazilan;
            }
        }
    };
    YazilanTutarlar y;
    y.tahsilat1 = tutar(QStringLiteral("MUHTELİF TAHSİLATLAR 1"), QStringLiteral("MUHTELİF TAHSİLAT GİRİNİZ"));
    y.tahsilat2 = tutar(QStringLiteral("MUHTELİF TAHSİLATLAR 2"), QStringLiteral("MUHTELİF TAHSİLAT GİRİNİZ"));
    y.odeme1 = tutar(QStringLiteral("MUHTELİF YAPILACAK ÖDEMELER  1"), QStringLiteral("MUHTELİF YAPILACAK ÖDEME GİRİNİZ"));
    y.odeme2 = tutar(QStringLiteral("MUHTELİF YAPILACAK ÖDEMELER  2"), QStringLiteral("MUHTELİF YAPILACAK ÖDEME GİRİNİZ"));
    try {
        // Values that read well can still be refused by the calculation; then the user is warned
        // and no preview opens. Other exception types pass through to the caller.
        const NakitDurumu d = nakitDurumu(db, *tarih, y, bugun);
        onizle(nakitDurumDokumu(report::FirmaBasligi::oku(db), d));
    } catch (const AnalizHatasi& h) {
        uyar(h.metin());
        return false;
    }
    return true;
}

// Unlike the amounts above, cancelling here ends the analysis with false.
bool CariAnalizAkisi::duraganCariRaporu()
{
    QString deger = QStringLiteral("30");
    for (;;) {
        const std::optional<QString> yazilan =
            sor(QStringLiteral("Gün Giriniz"), QStringLiteral("Analiz için Gün Giriniz"), deger);
        if (!yazilan)
            return false;
        try {
            const int gun = yazilanGun(*yazilan);
            // This stands inside the same try as the reading of the number, so an AnalizHatasi
            // from the calculation also leads back to the prompt, with the typed days kept.
            yazdir(duraganCariDokumu(duraganCariler(db, gun, bugun), gun));
            return true;
        } catch (const AnalizHatasi& h) {
            uyar(h.metin());
            deger = *yazilan;
        }
    }
}

} // namespace darvo
