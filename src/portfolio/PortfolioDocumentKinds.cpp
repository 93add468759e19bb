#include "portfolio/PortfolioDocumentKinds.h"

#include "core/RightsTables.h"
#include "db/Connection.h"
#include "document/BelgeTurleri.h"
#include "portfolio/CekSenetIslemleri.h"
#include "portfolio/PortfolioPrintKinds.h"
#include "treasury/TreasuryPrintKinds.h"

#include <QSqlQuery>

namespace darvo {

namespace {

// The slip (DOSYANO) whose line the row's |ISLEMNO| is; none when the line
// is not one of this slip's. The bank's slip posts the cash side only for the
// item's holding account, under the negated key: a cash row with a positive
// number is another document's (the bank exit slip's 28).
BelgeAnahtari cekSenetSatirininFisi(portfolio::CekSenetFisTuru tur)
{
    const DocumentSpec spec = portfolio::cekSenetFisiTanimi(tur);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(spec.lineLinkField, spec.lineTable, spec.lineKeyField);
    const bool yalnizEksiKasa = tur == portfolio::CekSenetFisTuru::Banka;
    return [sql, yalnizEksiKasa](const QSqlDatabase& db, const HareketSatiri& satir) -> std::optional<QString> {
        const auto no = BelgeTurleri::islemNumarasi(db, satir);
        if (!no || *no == 0)
            return std::nullopt;
        if (yalnizEksiKasa && satir.tablo == QLatin1String("KASA_HAREKET") && *no > 0)
            return std::nullopt;
        QSqlQuery q = runQuery(db, sql, {*no < 0 ? -*no : *no});
        if (!q.next() || q.isNull(0))
            return std::nullopt;
        return QString::number(q.value(0).toLongLong());
    };
}

} // namespace

namespace {

void declareRightsTables()
{
    // The cheques and notes (written by the account slips that take and
    // give them and by the portfolio's own window) and their slips.
    for (const char* code : {"a012", "a062"})
        RightsTables::declare(QString::fromLatin1(code), {QStringLiteral("CEKLER_ALINAN"), QStringLiteral("SENETLER_ALINAN"),
            QStringLiteral("CEKLER_VERILEN"), QStringLiteral("SENETLER_VERILEN")});
    RightsTables::declare(QStringLiteral("a061"), {QStringLiteral("CEKSENET_ISLEMLERI"), QStringLiteral("CEKSENET_ISLEMLERI_HAREKET"),
        QStringLiteral("CEKSENET_ISLEMLERI_TOPLU"), QStringLiteral("CEKSENET_ISLEMLERI_TOP_HAREKET"),
        QStringLiteral("BANKA_CEKSENET_ISLEMLERI"), QStringLiteral("BANKA_CEKSENET_ISLEMLERI_H")});
    // The bank's cheque slip asks its lines the bank slips' right.
    RightsTables::declare(QStringLiteral("a072"), {QStringLiteral("BANKA_CEKSENET_ISLEMLERI"), QStringLiteral("BANKA_CEKSENET_ISLEMLERI_H")});
    RightsTables::declareCommonProcedures({QStringLiteral("ALINAN_SENET_YAZIYLA"), QStringLiteral("EVRAK_BAGLAM")});
    RightsTables::declareCommon({QStringLiteral("CEKSENET_HAREKET_TIPLERI")});
    RightsTables::declareLedger({QStringLiteral("CEKLER_ALINAN_HAREKET"), QStringLiteral("SENETLER_ALINAN_HAREKET"),
        QStringLiteral("CEKLER_VERILEN_HAREKET"), QStringLiteral("SENETLER_VERILEN_HAREKET")});
}

} // namespace

void registerPortfolioDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    registerPortfolioPrintKinds();
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString kasa = QStringLiteral("KASA_HAREKET");
    const QString banka = QStringLiteral("BANKA_HAREKET");
    // The transaction slip with one account: paid 11/12, collected 13/14
    // (cash box and holding account), returned 15/16 with 36/37, given back
    // by the endorsee 15/16 with 44/45, the firm's own taken back 25/26 with
    // 42/43.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cek_senet"),
                        .ad = QStringLiteral("Çek / Senet İşlemleri"),
                        .kodlar = {{cari, 15}, {cari, 16}, {cari, 25}, {cari, 26}, {kasa, 11}, {kasa, 12},
                                   {kasa, 13}, {kasa, 14}, {kasa, 36}, {kasa, 37}, {kasa, 42}, {kasa, 43},
                                   {kasa, 44}, {kasa, 45}},
                        .anahtar = cekSenetSatirininFisi(portfolio::CekSenetFisTuru::Islem),
                        .dokumTurleri = {kCekSenetDokumu}});
    // The bulk slip: paid 20/21, collected 22/23, moved between portfolios 24/25.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cek_senet_Toplu"),
                        .ad = QStringLiteral("Toplu Çek / Senet İşlemleri"),
                        .kodlar = {{kasa, 20}, {kasa, 21}, {kasa, 22}, {kasa, 23}, {kasa, 24}, {kasa, 25}},
                        .anahtar = cekSenetSatirininFisi(portfolio::CekSenetFisTuru::Toplu),
                        .dokumTurleri = {kCekSenetDokumu}});
    // The bank's slip: a firm cheque paid 11 (bank out, holding account in),
    // lodged items collected 6/5, returned unpaid 28 into the portfolio.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Banka_Cek_senet"),
                        .ad = QStringLiteral("Bankadaki Çek / Senet İşlemleri"),
                        .kodlar = {{banka, 5}, {banka, 6}, {banka, 11}, {kasa, 11}, {kasa, 28}},
                        .anahtar = cekSenetSatirininFisi(portfolio::CekSenetFisTuru::Banka),
                        .dokumTurleri = {kBankaFisiDokumu}});
}

} // namespace darvo
