#include "personnel/PersonnelDocumentKinds.h"

#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"
#include "db/Connection.h"
#include "personnel/PersonnelPrintKinds.h"

#include <QSqlQuery>

namespace darvo {

namespace {

void declareRightsTables()
{
    // The personnel cards, money slips, accruals and salary slips.
    RightsTables::declare(QStringLiteral("a081"), {QStringLiteral("PERSONEL"), QStringLiteral("PERSONEL_STOK_GRUP_PIRIM")});
    RightsTables::declare(QStringLiteral("a084"), {QStringLiteral("PERSONEL_FISI"), QStringLiteral("PERSONEL_FISI_HAREKET"),
        QStringLiteral("PERSONEL_HAREKET_TIPLERI")});
    RightsTables::declare(QStringLiteral("a082"), {QStringLiteral("PERSONEL_FISI"), QStringLiteral("PERSONEL_FISI_HAREKET"),
        QStringLiteral("PERSONEL_MAAS_TAHAKKUK"), QStringLiteral("PERSONEL_MAAS_TAHAKKUK_HAREKET"),
        QStringLiteral("PERSONEL_TAHAKKUK_FISI"), QStringLiteral("PERSONEL_TAHAKKUK_FISI_HAREKET"),
        QStringLiteral("PERSONEL_ODEME_FISI"), QStringLiteral("PERSONEL_ODEME_FISI_HAREKET"),
        QStringLiteral("PERSONEL_MAAS_FISI"), QStringLiteral("PERSONEL_MAAS_FISI_HAREKET")});
    // The card's opening balance is posted through its procedure.
    RightsTables::declareProcedures(QStringLiteral("a081"), QStringLiteral("D"), {QStringLiteral("PERSONEL_DEVIR_YAZ")});
    RightsTables::declareLedger({QStringLiteral("PERSONEL_HAREKET"), QStringLiteral("PERSONEL_SATIS")});
    RightsTables::declareLedgerColumns(QStringLiteral("PERSONEL"), {QStringLiteral("TOPLAMBORC"),
        QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("HAREKET_SAYISI")});
}

} // namespace

void registerPersonnelDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    registerPersonnelPrintKinds();
    const QString personel = QStringLiteral("PERSONEL_HAREKET");
    // The personnel payment and collection slips: the employee's movement
    // and the cash box's (codes 7 and 8) open the slip.
    const QString kasa = QStringLiteral("KASA_HAREKET");
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Personel_Giris_Fisi"),
                        .ad = QStringLiteral("Personel Ödeme Fişi"),
                        .kodlar = {{personel, 1}, {kasa, 7}},
                        .dokumTurleri = {kPersonelFisiDokumu}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Personel_Cikis_Fisi"),
                        .ad = QStringLiteral("Personel Tahsilat Fişi"),
                        .kodlar = {{personel, 2}, {kasa, 8}},
                        .dokumTurleri = {kPersonelFisiDokumu}});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Maas"), QStringLiteral("Personel Maaş Ödeme"),
                        {{personel, 5}, {personel, 6}}});

    // ---- the salary accrual slip and the personnel accrual and payment slips ----
    // A code 9 movement is a line of either accrual slip (their lines share
    // one key generator): each kind answers for its own lines only. The slip
    // is opened by its FISNO, read through the movement's record.
    const auto fisNoIle = [](const QString& sorgu) -> BelgeAnahtari {
        return [sorgu](const QSqlDatabase& db, const HareketSatiri& satir) -> std::optional<QString> {
            const auto no = BelgeTurleri::islemNumarasi(db, satir);
            if (!no)
                return std::nullopt;
            QSqlQuery q = runQuery(db, sorgu, {*no});
            if (!q.next())
                return std::nullopt;
            return q.value(0).toString().trimmed();
        };
    };
    const BelgeAnahtari maasTahakkuku = fisNoIle(QStringLiteral("SELECT FISNO FROM PERSONEL_MAAS_TAHAKKUK WHERE INDEXNO = ?"));
    const BelgeAnahtari maasTahakkukSatiri = fisNoIle(
        QStringLiteral("SELECT H.FISNO FROM PERSONEL_MAAS_TAHAKKUK_HAREKET L "
                       "JOIN PERSONEL_MAAS_TAHAKKUK H ON H.INDEXNO = L.LINEINDEX WHERE L.INDEXNO = ?"));
    BelgeTurleri::ekle({QStringLiteral("TF_Maas_Tahakkuk"), QStringLiteral("Maaş Tahakkuk Fişi"),
                        {{personel, 7}, {personel, 8}, {personel, 9}},
                        [=](const QSqlDatabase& db, const HareketSatiri& satir) {
                            switch (satir.kod.toInt()) {
                            case 7:
                                return maasTahakkuku(db, satir);
                            case 9:
                                return maasTahakkukSatiri(db, satir);
                            default: // a salary payment row names the slip by its number
                                return BelgeTurleri::belgeNumarasi(db, satir);
                            }
                        }});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Tahakkuk"), QStringLiteral("Personel Tahakkuk Fişi"),
                        {{personel, 9}},
                        fisNoIle(QStringLiteral("SELECT H.FISNO FROM PERSONEL_TAHAKKUK_FISI_HAREKET L "
                                                "JOIN PERSONEL_TAHAKKUK_FISI H ON H.INDEXNO = L.LINEINDEX "
                                                "WHERE L.INDEXNO = ?"))});
    BelgeTurleri::ekle({QStringLiteral("TF_Personel_Odeme"), QStringLiteral("Personel Ödeme Fişi"),
                        {{personel, 10}},
                        fisNoIle(QStringLiteral("SELECT H.FISNO FROM PERSONEL_ODEME_FISI_HAREKET L "
                                                "JOIN PERSONEL_ODEME_FISI H ON H.INDEXNO = L.LINEINDEX "
                                                "WHERE L.INDEXNO = ?"))});
}

} // namespace darvo
