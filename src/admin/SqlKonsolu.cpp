#include "admin/SqlKonsolu.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/fbsql/FbApi.h"
#include "db/fbsql/FbDriver.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace darvo::admin {

namespace {

QSqlQuery konsolHazirla(const QSqlDatabase& db, const QString& komut)
{
    QSqlQuery q(db);
    if (!q.prepare(komut))
        throw DatabaseError(q.lastError());
    return q;
}

} // namespace

bool konsolHaklari(UserPort& port)
{
    const QString kod = QString::fromLatin1(kSqlKonsoluHakKodu);
    return port.allowed(kod, hak::Ekle) && port.allowed(kod, hak::Degistir) && port.allowed(kod, hak::Sil);
}

QString gonderilecekKomut(const QString& metin)
{
    QString k = metin.trimmed();
    if (k.endsWith(QLatin1Char(';')))
        k = k.left(k.size() - 1).trimmed();
    return k;
}

KomutTuru komutTuru(const QSqlDatabase& db, const QString& metin)
{
    const QString komut = gonderilecekKomut(metin);
    if (komut.isEmpty())
        return KomutTuru::Bos;
    const QSqlQuery q = konsolHazirla(db, komut);
    switch (fbsql::statementType(q)) {
    case isc_info_sql_stmt_select:
        return KomutTuru::Okuma;
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_savepoint:
        return KomutTuru::Yasak;
    default:
        // INSERT, UPDATE, DELETE, MERGE, DDL, EXECUTE PROCEDURE, SET GENERATOR,
        // EXECUTE BLOCK, and SELECT ... WITH LOCK (it takes row locks).
        return KomutTuru::Yazma;
    }
}

SatirPenceresi pencereOku(const QSqlDatabase& db, const QString& metin, int atla, int adet)
{
    const QString komut = gonderilecekKomut(metin);
    QSqlQuery q = konsolHazirla(db, komut);
    if (fbsql::statementType(q) != isc_info_sql_stmt_select)
        throw DatabaseError(QStringLiteral("Bu komut satır döndürmüyor."));
    fbsql::keepReadOnly(q);
    fbsql::setRowWindow(q, atla, adet);
    if (!q.exec())
        throw DatabaseError(q.lastError());
    SatirPenceresi p;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        p.sutunlar << r.fieldName(i);
    p.dahaVar = fbsql::rowsAfterWindow(q);
    fbsql::takeRows(q, [&p](QList<QVariant>&& satir) { p.satirlar.push_back(std::move(satir)); });
    return p;
}

int degisiklikCalistir(const QSqlDatabase& db, const QString& metin)
{
    const QString komut = gonderilecekKomut(metin);
    Transaction tr(db);
    QSqlQuery q(db);
    if (!q.prepare(komut) || !q.exec())
        throw DatabaseError(q.lastError()); // the transaction rolls back
    const int sayi = std::max(q.numRowsAffected(), 0);
    q.finish();
    tr.commit();
    return sayi;
}

KonsolSonucu konsolCalistir(const QSqlDatabase& db, const QString& metin, UserPort& port)
{
    KonsolSonucu s;
    if (!konsolHaklari(port))
        return s;
    s.tur = komutTuru(db, metin);
    switch (s.tur) {
    case KomutTuru::Bos:
        break;
    case KomutTuru::Yasak:
        port.warn(QStringLiteral("Uyarı"), yasakKomutMesaji());
        break;
    case KomutTuru::Okuma:
        s.pencere = pencereOku(db, metin, 0);
        s.calisti = true;
        break;
    case KomutTuru::Yazma:
        if (!port.ask(degisiklikSorusu()))
            break;
        s.etkilenen = degisiklikCalistir(db, metin);
        s.calisti = true;
        port.notify(QStringLiteral("Bilgi"), degisiklikBildirimi(s.etkilenen), UserPort::Picture::Information);
        break;
    }
    return s;
}

QString degisiklikSorusu()
{
    return QStringLiteral("Bu komut veritabanını değiştirecek. Çalıştırılsın mı?");
}

QString degisiklikBildirimi(int etkilenen)
{
    return QStringLiteral("Komut çalıştırıldı. Etkilenen kayıt sayısı : %1").arg(etkilenen);
}

QString yasakKomutMesaji()
{
    return QStringLiteral("İşlem (transaction) komutları burada çalıştırılamaz; her değişiklik kendi işleminde "
                          "onaylanır.");
}

} // namespace darvo::admin
