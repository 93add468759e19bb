/*
 * Ties stock movements to the dispatch notes behind them and declares the tables that rights codes
 * open. Registration adds one document kind for purchases and one for sales, each with a key
 * function that takes a connection and a movement row. That function queries the note tables and
 * returns the key as text, or nothing when no single note or line can be found.
 */
#include "dispatch/DispatchDocumentKinds.h"

#include "core/RightsTables.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "dispatch/IrsaliyeTurleri.h"
#include "document/BelgeTurleri.h"
#include "stock/StockPrintKinds.h"
#include "stock/StockTexts.h"

#include <QSqlQuery>

namespace darvo {

namespace {

std::optional<QString> notunSatiri(const QSqlDatabase& db, const HareketSatiri& satir, int tip)
{
    if (satir.islemNo.isNull()) {
        // A row that names only the note's number: the note of the kind
        // with that number, when it is the only one (a supplier's number
        // may be another supplier's too).
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 2 INDEXNO FROM IRSALIYE WHERE IRSNO = ? AND TIP = ?"),
                               {satir.belgeNo.trimmed(), tip});
        if (!q.next())
            return std::nullopt;
        // Read before the second next(), which leaves this row; a second match makes the number
        // ambiguous and gives no key.
        const qint64 anahtar = q.value(0).toLongLong();
        if (q.next())
            return std::nullopt;
        return QString::number(anahtar);
    }
    const qint64 no = satir.islemNo.toLongLong();
    // Without satirda the number is taken as the note's own and returned unchecked; with it, it is
    // looked up as a line's INDEXNO.
    if (!satir.satirda)
        return QString::number(no);
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT LINEINDEX, STOKKODU FROM IRSALIYE_HAREKET WHERE INDEXNO = ?"), {no});
    if (!q.next())
        return std::nullopt;
    return QString::number(q.value(0).toLongLong()) + QLatin1Char(';') + q.value(1).toString().trimmed()
        + QLatin1Char(';') + QString::number(no);
}

} // namespace

namespace {

void declareRightsTables()
{
    // The dispatch notes, their invoicing and the orders.
    for (const char* code : {"a041", "a042"})
        RightsTables::declare(QString::fromLatin1(code), {QStringLiteral("IRSALIYE"), QStringLiteral("IRSALIYE_HAREKET"),
            QStringLiteral("IRSALIYE_SOFOR_BILGILERI"), QStringLiteral("IRSALIYE_PLAKA")});
    // Invoicing writes on both sides: it marks the note in IRSALIYE and adds the invoice with its
    // lines.
    RightsTables::declare(QStringLiteral("a043"), {QStringLiteral("IRSALIYE"), QStringLiteral("FATURA"),
        QStringLiteral("FATURA_HAREKET"), QStringLiteral("FATURA_MASRAF")});
    RightsTables::declare(QStringLiteral("a023"), {QStringLiteral("SIPARIS_FIS"), QStringLiteral("SIPARIS_FIS_HAREKET")});
    RightsTables::declareCommon({QStringLiteral("IRSALIYE_GONDERIM_SEKLI"), QStringLiteral("IRSALIYE_TIPI"),
        QStringLiteral("IRSALIYE_SENARYO"), QStringLiteral("IRSALIYE_OZELKOD"), QStringLiteral("SIPARIS_OZELKOD")});
    RightsTables::declareCommonProcedures({QStringLiteral("SIPARIS_SATIR_TUTARLARI")});
    RightsTables::declareLedger({QStringLiteral("SIPARIS_TESLIM_HAREKET"), QStringLiteral("FATURA_HAREKET_IRSALIYE")});
}

} // namespace

void registerDispatchDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    const QString stok = QStringLiteral("STOK_HAREKET");
    for (const dispatch::Tip tip : {dispatch::Tip::Alis, dispatch::Tip::Satis}) {
        const bool satis = tip == dispatch::Tip::Satis;
        // Both kinds share the movement code stock::Irsaliye, so the direction, out for sales and
        // in for purchases, tells them apart.
        BelgeTurleri::ekle({.formSinifi = satis ? QStringLiteral("TF_Irsaliye_Satis") : QStringLiteral("TF_Irsaliye_Alis"),
                            .ad = dispatch::tur(tip).menuAdi,
                            .kodlar = {{stok, stock::Irsaliye, satis ? stock::TipCikis : stock::TipGiris}},
                            .anahtar =
                                [tip](const QSqlDatabase& db, const HareketSatiri& satir) {
                                    return notunSatiri(db, satir, static_cast<int>(tip));
                                },
                            .dokumTurleri = {kIrsaliyeDokumu}});
    }
}

} // namespace darvo
