#include "portfolio/PortfolioDocumentKinds.h"

#include "document/BelgeTurleri.h"
#include "portfolio/PortfolioPrintKinds.h"

namespace darvo {

void registerPortfolioDocumentKinds()
{
    registerPortfolioPrintKinds();
    // The account's general tab numbers an operation's row "slip.line" and
    // opens the slip; its detail tabs open by the whole number.
    BelgeAnahtari islem = [](const QSqlDatabase&, const HareketSatiri& satir) -> std::optional<QString> {
        if (satir.satirda)
            return satir.belgeNo;
        const int nokta = satir.belgeNo.indexOf(QLatin1Char('.'));
        return nokta < 0 ? QString() : satir.belgeNo.left(nokta);
    };
    const QString cari = QStringLiteral("CARI_HAREKET");
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cek_senet"),
                        .ad = QStringLiteral("Çek / Senet İşlemleri"),
                        .kodlar = {{cari, 15}, {cari, 16}, {cari, 25}, {cari, 26}},
                        .anahtar = std::move(islem),
                        .dokumTurleri = {kCekSenetDokumu}});
}

} // namespace darvo
