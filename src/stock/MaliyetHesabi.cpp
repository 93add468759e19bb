/*
 * Turns a run kind into a call of a one-parameter procedure and executes it for one stock or for
 * all of them. maliyetHesapla picks the path, and both paths end in maliyetCalistir, which sends a
 * single statement per stock and repeats it while the retry helper allows. A failure travels up as
 * DatabaseError; the loop over all stocks either stores it in the result or lets it through.
 */
#include "stock/MaliyetHesabi.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace darvo::stock {

QString maliyetSql(MaliyetTuru tur)
{
    switch (tur) {
    case MaliyetTuru::OrtalamaSatis:
        return QStringLiteral("EXECUTE PROCEDURE STOK_ORTALMA_MIKTAR(?)");
    case MaliyetTuru::OrtalamaMaliyet:
        return QStringLiteral("EXECUTE PROCEDURE STOK_ORTALAMA_MALIYET_RUN(?)");
    case MaliyetTuru::Fifo:
        return QStringLiteral("EXECUTE PROCEDURE STOK_FIFO_MALIYET_RUN(?)");
    case MaliyetTuru::SonAlis:
        // Leaves the switch for the shared return below, so a value outside the enum would also
        // run the last purchase cost.
        break;
    }
    return QStringLiteral("EXECUTE PROCEDURE STOK_SON_MALIYET_RUN(?)");
}

MaliyetTuru maliyetTipiTuru(int maliyetTipi)
{
    return maliyetTipi == 2 ? MaliyetTuru::Fifo : MaliyetTuru::OrtalamaMaliyet;
}

QString maliyetBasligi(MaliyetTuru tur)
{
    switch (tur) {
    case MaliyetTuru::OrtalamaSatis:
        return QStringLiteral("Ortalama Hesapla");
    case MaliyetTuru::OrtalamaMaliyet:
        return QStringLiteral("Ortalama Maliyet Hesapla");
    case MaliyetTuru::Fifo:
        return QStringLiteral("FIFO Maliyet Hesapla");
    case MaliyetTuru::SonAlis:
        break;
    }
    return QStringLiteral("Son Alış Maliyet Hesapla");
}

QString maliyetTamamMesaji(MaliyetTuru tur)
{
    switch (tur) {
    case MaliyetTuru::OrtalamaSatis:
        return QStringLiteral("Stok Ortakama Satış Hesabı Tamamlandı");
    case MaliyetTuru::SonAlis:
        return QStringLiteral("Stok Son Alış Maliyet Hesabı Tamamlandı");
    case MaliyetTuru::OrtalamaMaliyet:
    case MaliyetTuru::Fifo:
        break;
    }
    return QStringLiteral("İşlem Tamalandı");
}

void maliyetCalistir(const QSqlDatabase& db, MaliyetTuru tur, const QString& stokKodu)
{
    const QString sql = maliyetSql(tur);
    // Declared outside the loop so that the same object judges each failed attempt; once again()
    // returns false, the error goes to the caller.
    WriteConflictRetry tekrar(db);
    for (;;) {
        try {
            runQuery(db, sql, {stokKodu});
            return;
        } catch (const DatabaseError& e) {
            if (!tekrar.again(e))
                throw;
        }
    }
}

MaliyetSonucu tumStoklariCalistir(const QSqlDatabase& db, MaliyetTuru tur, bool hatalariKaydet,
                                  const MaliyetIlerlemesi& ilerleme)
{
    // The codes first, so the run walks the stocks as they stood when it
    // began and holds no statement open while each stock commits.
    QStringList kodlar;
    {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY STOKKODU"));
        while (q.next())
            kodlar << q.value(0).toString();
    }
    MaliyetSonucu s;
    s.toplam = int(kodlar.size());
    for (const QString& kod : std::as_const(kodlar)) {
        // With three stocks the calls carry 0, 1 and 2 of 3. A false on the second call returns
        // yapilan 1 with iptal set, and the closing call is skipped.
        if (ilerleme && !ilerleme(s.yapilan, s.toplam, kod)) {
            s.iptal = true;
            return s;
        }
        try {
            maliyetCalistir(db, tur, kod);
        } catch (const DatabaseError& e) {
            if (!hatalariKaydet)
                throw;
            s.hatalar.append({kod, e.message()});
        }
        ++s.yapilan;
    }
    // The return value is ignored here, as nothing is left to cancel. An empty STOK table still
    // gets this call, with 0 of 0.
    if (ilerleme)
        ilerleme(s.yapilan, s.toplam, QString());
    return s;
}

MaliyetSonucu maliyetHesapla(const QSqlDatabase& db, MaliyetTuru tur, const QString& stokKodu, bool kontrollu,
                             const MaliyetIlerlemesi& ilerleme)
{
    const QString kod = stokKodu.trimmed();
    // kontrollu wins over a chosen code, which is then ignored; a code of spaces alone counts as
    // none chosen.
    if (kontrollu || kod.isEmpty())
        return tumStoklariCalistir(db, tur, kontrollu, ilerleme);
    maliyetCalistir(db, tur, kod);
    MaliyetSonucu s;
    s.toplam = s.yapilan = 1;
    return s;
}

} // namespace darvo::stock
