#include "document/OdemeTarihi.h"

#include "core/Pickers.h"
#include "db/Dataset.h"
#include "db/Connection.h"
#include "db/Formats.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo {

std::optional<QDate> odemeTarihiSor(const QSqlDatabase& db, Dataset& baslik, const OdemeTarihiSorusu& soru)
{
    if (!baslik.isActive() || !baslik.isEditing())
        return std::nullopt;
    DatePrompt::Args a;
    a.caption = soru.baslik;
    if (!soru.cariKod.isEmpty()) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT VADEOPSIYON FROM CARI_BASLIK WHERE CARIKOD = ?"), {soru.cariKod});
        a.dayOffset = q.next() ? q.value(0).toInt() : 0;
    }
    if (soru.baslangic.isValid())
        a.presetDate = formatDate(soru.baslangic);
    const auto tarih = Pickers::pick<DatePrompt>(a);
    // The prompt may have taken long: the header may have been left meanwhile.
    if (tarih && baslik.isEditing())
        baslik.setValue(soru.alan, QDateTime(*tarih, QTime(0, 0)));
    return tarih;
}

} // namespace darvo
