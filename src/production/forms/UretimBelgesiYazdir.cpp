#include "production/forms/UretimBelgesiYazdir.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Dataset.h"
#include "report/PrintKinds.h"
#include "ui/report/BelgeYazdir.h"

namespace darvo {

void uretimBelgesiYazdir(int dokumTuru, const QString& baslik, const Dataset& h,
                         std::function<report::Bindings()> veriler, UserPort& port, QWidget* parent)
{
    if (!report::PrintKinds::find(dokumTuru)) {
        port.warn(QStringLiteral("Uyarı"), Pickers::unavailableText(baslik));
        return;
    }
    report::BelgeYazdirma yazdirma;
    yazdirma.tur = dokumTuru;
    yazdirma.baslik = QStringLiteral("ÜretimFiş No ") + h.text(QStringLiteral("FISNOSOL")) + QLatin1Char('-')
                      + h.text(QStringLiteral("FISNOSAG"));
    yazdirma.belgeAdi = yazdirma.baslik;
    yazdirma.onizleme = veriler;
    report::BelgeDokumTuru tur;
    tur.dosyaYokMesaji =
        QStringLiteral("Yazdırma Dosyasına Ulaşılamıyor. Lütfen Seçilmiş Dizayn Dosyasını Kontrol Ediniz.");
    tur.sablonVerileri = std::move(veriler);
    report::belgeYazdir(yazdirma, tur, port, parent);
}

} // namespace darvo
