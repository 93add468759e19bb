#include "admin/forms/Register.h"

#include "admin/forms/AylikAnalizGrafigi.h"
#include "admin/forms/TF_Import_Export.h"
#include "admin/forms/TF_System.h"
#include "admin/forms/TF_Web_Islemleri.h"
#include "admin/forms/TF_Webtarayici.h"
#include "admin/forms/TF_sql.h"
#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"

namespace darvo {

void registerAdminArea(AreaRegistry& area)
{
    // Each tool registers its windows and menu items in its own block below.
    // ---- server tools ----
    // Opened by the database tools gate of the main window, which has closed
    // the firm connection first; it takes the whole frame.
    area.form(QStringLiteral("TF_System"), fullFrameOpener<TF_System>());
    // ---- internet backup ----
    area.form(QStringLiteral("TF_Web_Islemleri"), fullFrameOpener<TF_Web_Islemleri>());
    // ---- table import and export, SQL console ----
    area.form(QStringLiteral("TF_Import_Export"), fullFrameOpener<TF_Import_Export>());
    area.form<TF_sql>(QStringLiteral("TF_sql"));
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
