#include "invoices/FaturaDokumu.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "invoices/MsDosDok.h"
#include "report/PrintSetup.h"
#include "report/MvrDokum.h"
#include "report/ReportSource.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace darvo::invoices {

namespace {

std::shared_ptr<report::TableSource> kur(const QSqlDatabase& db, int kurNo, const QDate& gun)
{
    return report::TableSource::fromSql(db,
                                        QStringLiteral("SELECT A.KURADI, B.KUR FROM KUR_BASLIK A "
                                                       "INNER JOIN KUR_HAREKET B ON A.KURNO = B.KURNO "
                                                       "WHERE B.TARIH = ? AND B.KURNO = ?"),
                                        {gun, kurNo});
}

} // namespace

QString faturaDosyasiYokMesaji()
{
    return QStringLiteral("Fatura Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Fatura Dizayn Dosyasını "
                          "Kontrol Ediniz.");
}

QString faturaDokumBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FATNOSOL, FATNOSAG FROM FATURA WHERE INDEXNO = ?"), {indexNo});
    if (!q.next())
        throw std::runtime_error("Fatura bulunamadı.");
    return QStringLiteral("Fatura No ") + q.value(0).toString() + u'-' + q.value(1).toString();
}

report::Bindings faturaSablonVerileri(const QSqlDatabase& db, qint64 indexNo, const QDate& bugun)
{
    using report::TableSource;
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"))},
        {QStringLiteral("frxFaturaBaslik"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_FATURA_BASLIK WHERE F_INDEXNO = ?"), {indexNo})},
        {QStringLiteral("frxFaturaDetay"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_FATURA_HAREKET WHERE LINEINDEX = ? "
                                                 "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
        // Per VAT rate, the base and the VAT after the invoice's own
        // discounts, as its totals were made of them.
        {QStringLiteral("frxFaturaKDV"),
         TableSource::fromSql(db, QStringLiteral("SELECT R.ORAN AS KDV, R.MATRAH - R.D + R.HIZMET_MATRAH AS MATRAH, "
                                                 "R.V + R.HIZMET_KDV AS KDVTUTARI FROM FATURA F, "
                                                 "FATURA_ORAN_TOPLAMLARI(F.INDEXNO, F.ISK1, F.ISK2, F.ISK3) R "
                                                 "WHERE F.INDEXNO = ? ORDER BY R.ORAN"),
                              {indexNo})},
        {QStringLiteral("frxDolar"), kur(db, 1, bugun)},
        {QStringLiteral("frxEuro"), kur(db, 2, bugun)},
    };
}

FaturaDokumSonucu faturaDokumu(const QSqlDatabase& db, qint64 indexNo, const FaturaDokumIstegi& istek, UserPort& port,
                               const FaturaDokumCikisi& cikis, const QDate& bugun)
{
    if (istek.dosya.trimmed().isEmpty() || !QFileInfo(istek.dosya).isFile()) {
        port.warn(QStringLiteral("Uyarı"), faturaDosyasiYokMesaji());
        return FaturaDokumSonucu::DosyaYok;
    }
    if (report::sablonDosyasi(istek.dosya))
        return cikis.sablon(istek.dosya, faturaSablonVerileri(db, indexNo, bugun)) ? FaturaDokumSonucu::Yazdirildi
                                                                                   : FaturaDokumSonucu::Durmadi;

    QFile dosya(istek.dosya);
    if (!dosya.open(QIODevice::ReadOnly)) {
        port.warn(QStringLiteral("Hata"), QStringLiteral("Fatura Döküm Dosyası Okunamadı: ") + dosya.errorString());
        return FaturaDokumSonucu::Durmadi;
    }
    std::optional<MsDosDok> dok;
    try {
        dok.emplace(db, report::mvrOku(dosya.readAll()));
    } catch (const report::MvrAlanHatasi& e) {
        port.warn(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
        return FaturaDokumSonucu::Durmadi;
    } catch (const report::MvrHatasi&) {
        port.warn(QStringLiteral("Hata"), report::mvrBozukDosyaMesaji());
        return FaturaDokumSonucu::Durmadi;
    }
    if (istek.windows && istek.font < 6) {
        port.warn(report::mvrFontBasligi(), report::mvrFontMesaji());
        return FaturaDokumSonucu::Durmadi;
    }
    for (int kopya = 0; kopya < istek.adet; ++kopya) {
        const textprint::TextDocument metin = dok->yazdir(indexNo, !istek.windows);
        try {
            if (istek.windows)
                cikis.windowsYazicisi(metin, istek.yazici, istek.font);
            else
                cikis.metinPortu(metin, istek.yazici);
        } catch (const textprint::TextPrintError& e) {
            port.warn(QStringLiteral("Hata"), e.message());
            return FaturaDokumSonucu::Durmadi;
        } catch (const std::runtime_error& e) {
            port.warn(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
            return FaturaDokumSonucu::Durmadi;
        }
    }
    return FaturaDokumSonucu::Yazdirildi;
}

} // namespace darvo::invoices
