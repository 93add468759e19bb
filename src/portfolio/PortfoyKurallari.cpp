/*
 * Decides whether a received item may be deleted or saved, and prepares the two datasets its
 * detail window works on. The table, history and status column names come from tablo(tur), so
 * cheques and notes share every statement. The deletion checks history first to spare the user a
 * pointless question, and still relies on the database's refusal at the moment of deleting.
 */
#include "portfolio/PortfoyKurallari.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

qint64 tekDeger(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = runQuery(db, sql, values);
    // No row and a null value both read as 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

int hareketSayisi(const QSqlDatabase& db, EvrakTuru tur, qint64 portfoyNo)
{
    const EvrakTablosu& t = tablo(tur);
    return int(tekDeger(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PORTFOYNO = ?").arg(QLatin1String(t.hareket)),
                        {portfoyNo}));
}

bool islemGormemisiSil(const QSqlDatabase& db, UserPort& port, EvrakTuru tur, qint64 portfoyNo)
{
    // The right is demanded before the history is read or the user is asked anything.
    port.require(kListeHakKodu, hak::Sil);
    if (hareketSayisi(db, tur, portfoyNo) > 0) {
        port.warn(QStringLiteral("Uyarı"), kIslemGormusMesaji);
        return false;
    }
    if (!port.ask(deleteQuestion()))
        return false;
    const EvrakTablosu& t = tablo(tur);
    try {
        QSqlQuery q = runQuery(db, QStringLiteral("DELETE FROM %1 WHERE PORTFOYNO = ?").arg(QLatin1String(t.tablo)),
                               {portfoyNo});
        // False without a message when the row was already gone, for instance deleted at another
        // workstation while the question was open.
        return q.numRowsAffected() > 0;
    } catch (const DatabaseError& e) {
        // History written meanwhile by another workstation's slip.
        if (e.message().contains(QStringLiteral("EVRAK_SILINEMEZ"))) {
            port.warn(QStringLiteral("Uyarı"), kIslemGormusMesaji);
            return false;
        }
        // Any other database error is left to the caller.
        throw;
    }
}

void ayrintiKaydiniKur(Dataset& kayit, EvrakTuru tur, qint64 portfoyNo)
{
    const auto& t = tablo(tur);
    // Left joins keep the item visible when it has no endorsee, bank or currency row; that name is
    // then null.
    kayit.setSql(QStringLiteral("SELECT I.*, A.ADISOYADI AS ALINANADI, C.ADISOYADI AS CIROADI, B.BANKAADI AS "
                                "VERILENBANKAADI, U.KURADI FROM %1 I "
                                "LEFT JOIN CARI_BASLIK A ON A.CARIKOD = I.ALINANKISI "
                                "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CIROKISI "
                                "LEFT JOIN BANKA B ON B.BANKAKODU = I.VERILENBANKAKODU "
                                "LEFT JOIN KUR_BASLIK U ON U.KURNO = I.PARABIRIMI WHERE I.PORTFOYNO = :NO")
                     .arg(QLatin1String(t.tablo)));
    // Edits go only to the item's own table, found by PORTFOYNO; the joined names are for display.
    kayit.setUpdateTable(QLatin1String(t.tablo), {QStringLiteral("PORTFOYNO")});
    kayit.setParam(QStringLiteral("NO"), portfoyNo);
}

void ayrintiHareketleriniKur(Dataset& hareketler, EvrakTuru tur, qint64 portfoyNo)
{
    const auto& t = tablo(tur);
    hareketler.setSql(QStringLiteral("SELECT TARIH, HARAKET, DOSYANO, %1, ACIKLAMA, PORTFOYNO, ISLEMNO FROM %2 "
                                     "WHERE PORTFOYNO = :NO ORDER BY INDEXNO")
                          .arg(QLatin1String(t.durum), QLatin1String(t.hareket)));
    hareketler.setReadOnly(true);
    hareketler.setParam(QStringLiteral("NO"), portfoyNo);
}

bool ayrintiKaydedilir(const Dataset& kayit, EvrakTuru tur, UserPort& port)
{
    // Only a received cheque needs a number, and one made of spaces counts as empty. Every other
    // kind passes at once.
    if (tur != EvrakTuru::AlinanCek || !kayit.text(QStringLiteral("CEKNO")).trimmed().isEmpty())
        return true;
    port.warn(QStringLiteral("Hata"), kCekNoBosMesaji);
    port.focus(QStringLiteral("CEKNO"));
    return false;
}

} // namespace darvo::portfolio
