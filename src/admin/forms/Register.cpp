#include "admin/forms/Register.h"

#include "admin/forms/AylikAnalizGrafigi.h"
#include "admin/forms/TF_Webtarayici.h"

#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"

// ---- internet backup ----
#include "admin/forms/TF_Web_Islemleri.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    (void)area;
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // ---- internet backup ----
    area.form(QStringLiteral("TF_Web_Islemleri"), fullFrameOpener<TF_Web_Islemleri>());
    // ---- table import and export, SQL console ----
    // ---- web browser ----
    // In the whole frame; the exchange-rate window opens it on its rate page.
    area.form(QStringLiteral("TF_Webtarayici"), fullFrameOpener<TF_Webtarayici>());
    // ---- monthly analyses ----
    // The year in the picker (the firm position takes the firm's year), the
    // twelve months into TEMP, then their chart with "Yazdır".
    const auto analiz = [&area](const char* item, admin::AylikAnaliz tur) {
        area.item(QString::fromLatin1(item), [tur] { runAction([tur] { aylikAnalizAkisi().calistir(tur); }); });
    };
    analiz("AylaraGreFaturadurumRaporu1", admin::AylikAnaliz::FaturaDurum);
    analiz("AylaraGreKarllkAnalizi1", admin::AylikAnaliz::KarlilikOrtalama);
    analiz("AylaraGreSatKarllkAnaliziOrtalamaMaliyet1", admin::AylikAnaliz::KarlilikSon);
    analiz("AylaraGreSatKarllkAnaliziSonMaliyet1", admin::AylikAnaliz::KarlilikFifo);
    analiz("AylaraGreFrimaMaliAnaliz1", admin::AylikAnaliz::FirmaMali);
}

} // namespace darvo
