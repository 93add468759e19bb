#include "admin/SqlKonsolu.h"

#include "core/Rights.h"
#include "core/ServerPassword.h"
#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/SqlScript.h"
#include "db/Transaction.h"
#include "db/fbsql/FbApi.h"
#include "db/fbsql/FbDriver.h"

#include <QSet>
#include <QSqlError>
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

QSet<QString> adlar(const QSqlDatabase& db, const QString& sql)
{
    QSet<QString> out;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        out.insert(q.value(0).toString());
    return out;
}

// Whether a SELECT provably only reads. A generator moves outside any
// transaction, so the read-only one does not stop GEN_ID or NEXT VALUE FOR;
// and what a procedure or a function does is not known here. So a statement
// is a plain read only when none of its words (comments and literals aside)
// moves a generator or executes something, none names a procedure, function
// or package, and no table or view it names reaches one of those or a
// generator through its view text or computed columns.
bool duzOkuma(const QSqlDatabase& db, const QString& komut)
{
    const QStringList kelimeler = SqlScript::words(komut);
    for (qsizetype i = 0; i < kelimeler.size(); ++i) {
        const QString& k = kelimeler[i];
        if (k == QLatin1String("GEN_ID") || k == QLatin1String("EXECUTE")
            || (k == QLatin1String("NEXT") && i + 1 < kelimeler.size() && kelimeler[i + 1] == QLatin1String("VALUE")))
            return false;
    }
    const QSet<QString> cagrilanlar = adlar(db, QStringLiteral(
        "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES UNION "
        "SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS UNION "
        "SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES"));
    const QSet<QString> iliskiler = adlar(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"));
    QStringList sira;
    QSet<QString> gorulen;
    for (const QString& k : kelimeler) {
        if (cagrilanlar.contains(k))
            return false;
        if (iliskiler.contains(k) && !gorulen.contains(k)) {
            gorulen.insert(k);
            sira << k;
        }
    }
    // Dependency kinds of the catalogue: a procedure, a generator, a
    // function, a package's header or body.
    static const QList<int> yurutulen{5, 14, 15, 18, 19};
    while (!sira.isEmpty()) {
        const QString ad = sira.takeFirst();
        QSqlQuery q = runQuery(db, QStringLiteral(
            "SELECT D.RDB$DEPENDED_ON_TYPE, TRIM(D.RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES D "
            "WHERE D.RDB$DEPENDENT_NAME = ? OR D.RDB$DEPENDENT_NAME IN ("
            "SELECT RF.RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NOT NULL)"), {ad, ad});
        while (q.next()) {
            if (yurutulen.contains(q.value(0).toInt()))
                return false;
            const QString bagli = q.value(1).toString();
            if (iliskiler.contains(bagli) && !gorulen.contains(bagli)) {
                gorulen.insert(bagli);
                sira << bagli;
            }
        }
    }
    return true;
}

} // namespace

bool konsolHaklari(UserPort& port)
{
    const QString kod = QString::fromLatin1(kSqlKonsoluHakKodu);
    return port.allowed(kod, hak::Ekle) && port.allowed(kod, hak::Degistir) && port.allowed(kod, hak::Sil);
}

void konsolBaglantisiniHazirla(QSqlDatabase& db, const QString& kullanici)
{
    const QString ad = trBuyuk(kullanici);
    if (ad.isEmpty() || ad == QLatin1String(ServerAdministrator))
        return;
    db.setUserName(ad);
    const QString rol = QStringLiteral("ISC_DPB_SQL_ROLE_NAME=");
    QStringList secenekler = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    secenekler.removeIf([&](const QString& s) { return s.startsWith(rol); });
    secenekler << rol + QLatin1String(WorkRole);
    db.setConnectOptions(secenekler.join(QLatin1Char(';')));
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
        return duzOkuma(db, komut) ? KomutTuru::Okuma : KomutTuru::Yazma;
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

int degisiklikCalistir(const QSqlDatabase& db, const QString& metin, SatirPenceresi* satirlar)
{
    const QString komut = gonderilecekKomut(metin);
    Transaction tr(db);
    QSqlQuery q(db);
    if (!q.prepare(komut) || !q.exec())
        throw DatabaseError(q.lastError()); // the transaction rolls back
    if (fbsql::statementType(q) == isc_info_sql_stmt_select) {
        // Read to the end before the commit: a procedure behind the rows
        // runs as they are fetched, and is run once, whole.
        SatirPenceresi p;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            p.sutunlar << r.fieldName(i);
        while (q.next()) {
            QVariantList satir;
            for (int i = 0; i < r.count(); ++i)
                satir << q.value(i);
            p.satirlar.push_back(std::move(satir));
        }
        if (q.lastError().isValid())
            throw DatabaseError(q.lastError());
        if (satirlar)
            *satirlar = std::move(p);
    }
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
        s.etkilenen = degisiklikCalistir(db, metin, &s.pencere);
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
