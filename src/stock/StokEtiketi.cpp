/*
 * Prepares a barcode label print: the title, the refusal of a blank barcode, the datasets a
 * template reads and the test of the chosen design file. The functions share no state, so the
 * caller runs the two tests itself before printing.
 */
#include "stock/StokEtiketi.h"

#include "report/PrintSetup.h"
#include "report/ReportSource.h"

#include <QFileInfo>

namespace darvo::stock {

QString etiketBasligi(EtiketTuru tur)
{
    return tur == EtiketTuru::Stok ? QStringLiteral("Stok Barkod Döküm") : QStringLiteral("Parti Lot Stok Barkod Döküm");
}

QString etiketEngeli(const QString& barkodNo)
{
    if (barkodNo.trimmed().isEmpty())
        return QStringLiteral("Barkodno Boş İşleme Devam Edilemez");
    return {};
}

report::Bindings etiketVerileri(const QSqlDatabase& db, const QString& stokKodu, const std::optional<QString>& partiNo)
{
    using report::TableSource;
    report::Bindings b;
    b.insert(QStringLiteral("frxStok"),
             TableSource::fromSql(db, QStringLiteral("SELECT * FROM STOK WHERE STOKKODU = ?"), {stokKodu}));
    // PARTINO is compared only when a lot is given; both branches bind the same dataset name.
    const QString lots = QStringLiteral("SELECT INDEXNO, STOKKODU, PARTINO, URETIM_TARIHI, SON_KULLANIM_TARIHI, ADET "
                                        "FROM STOK_PARTINO_LISTESI WHERE STOKKODU = ?");
    if (partiNo)
        b.insert(QStringLiteral("frxPartiLot"),
                 TableSource::fromSql(db, lots + QStringLiteral(" AND PARTINO = ?"), {stokKodu, *partiNo}));
    else
        b.insert(QStringLiteral("frxPartiLot"),
                 TableSource::fromSql(db, lots + QStringLiteral(" ORDER BY PARTINO"), {stokKodu}));
    return b;
}

TasarimDenetimi tasarimDosyasiDenetle(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {false, report::dizaynDosyasiYokMesaji()};
    // mesaj stays empty here even for a file that is no template, so callers have to test
    // yazdirilir.
    return {report::sablonDosyasi(path), {}};
}

} // namespace darvo::stock
