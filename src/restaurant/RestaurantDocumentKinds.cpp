#include "restaurant/RestaurantDocumentKinds.h"

#include "core/RightsTables.h"
#include "db/Connection.h"
#include "document/BelgeTurleri.h"
#include "stock/StockTexts.h"

#include <QSqlQuery>

namespace darvo {

namespace {

// The number of the bill a stock movement of a bill line belongs to, read
// from the line, so that a bill numbered again after the movement was read
// still opens. A movement whose line is gone leads nowhere.
std::optional<QString> adisyonNumarasi(const QSqlDatabase& db, const HareketSatiri& satir)
{
    QVariant satirNo = satir.satirda ? satir.islemNo : QVariant();
    if (satirNo.isNull() && !satir.hareketNo.isNull()) {
        // The movement's own key: the line it stands for is its LINEINDEX.
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT LINEINDEX FROM STOK_HAREKET WHERE INDEXNO = ? AND ISLEMTURU = ?"),
                               {satir.hareketNo.toLongLong(), int(stock::Adisyon)});
        if (q.next())
            satirNo = q.value(0);
    }
    if (satirNo.isNull()) {
        const QString no = satir.belgeNo.trimmed();
        return no.isEmpty() ? std::nullopt : std::optional<QString>(no);
    }
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT F.FIS_NO FROM ADISYON_FIS_AYRINTI L "
                                          "JOIN ADISYON_FIS F ON F.INDEXNO = L.LINEINDEX WHERE L.INDEXNO = ?"),
                           {satirNo.toLongLong()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

} // namespace

namespace {

void declareRightsTables()
{
    // The bills (the bill window and the table tracking) and the menu.
    for (const char* code : {"a091", "a093"})
        RightsTables::declare(QString::fromLatin1(code), {QStringLiteral("ADISYON_FIS"), QStringLiteral("ADISYON_FIS_AYRINTI")});
    RightsTables::declare(QStringLiteral("a092"), {QStringLiteral("ADISYON_STOK")});
    RightsTables::declare(QStringLiteral("a095"), {QStringLiteral("ADISYON_STOK_GRUP"), QStringLiteral("ADISYON_PARAMETRE"),
        QStringLiteral("ADISYON_ODEME_TIPLERI")});
}

} // namespace

void registerRestaurantDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    // A bill line whose menu item stands for a stock card takes it out
    // (ISLEMTURU 4, the line's key in LINEINDEX); the bill window opens on
    // the bill's number.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Adisyon_Fis"),
                        .ad = QStringLiteral("Adisyon Fişi"),
                        .kodlar = {{QStringLiteral("STOK_HAREKET"), stock::Adisyon, stock::TipCikis}},
                        .anahtar = adisyonNumarasi});
}

} // namespace darvo
