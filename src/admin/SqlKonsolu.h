#pragma once
// The SQL console's rules: one statement typed or loaded by the user, run on
// a firm database connection.
//
// The engine's own type of the prepared statement decides what happens: a
// SELECT that provably only reads runs in the connection's read-only
// transaction, a window of rows at a time, so a result of millions of rows
// costs one window until the grid asks for the next. Every other statement
// may change the database, a SELECT that can move a generator (GEN_ID,
// NEXT VALUE FOR: generators ignore transactions) or run a procedure or
// function among them: the user is asked first ("Bu komut veritabanını
// değiştirecek. Çalıştırılsın mı?"), and it runs once in a transaction of
// its own, its rows read whole, committed with the number of rows it
// touched, rolled back when it fails. Statements that end or start
// transactions themselves are refused.
//
// The statement travels as typed (a trailing ";" dropped); the console
// defines no parameters for it. Using the console needs the rights 'E', 'D'
// and 'S' of "s017".

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace darvo {
class UserPort;
}

namespace darvo::admin {

inline constexpr char kSqlKonsoluHakKodu[] = "s017";
inline constexpr int kSqlPenceresi = 500; // rows read at a time

// What the engine says a statement is.
enum class KomutTuru {
    Bos,      // nothing typed: nothing runs
    Okuma,    // a SELECT that only reads
    Yazma,    // anything else the console may run: asked first
    Yasak,    // COMMIT, ROLLBACK, SET TRANSACTION: the console owns its transactions
};

// One window of a SELECT's rows.
struct SatirPenceresi {
    QStringList sutunlar;                // column titles, the column names
    std::vector<QVariantList> satirlar;  // the rows of the window
    bool dahaVar = false;                // rows follow the window
};

// The rights 'E', 'D' and 'S' of "s017", asked in that order; the first one
// missing ends the asking (the port has told the user).
bool konsolHaklari(UserPort& port);

// The statement as it is sent: the text without surrounding blanks and
// without one trailing ";".
QString gonderilecekKomut(const QString& metin);

// The console's own connection, made from the firm connection `db` (a copy
// of it, not yet open) for the session user `kullanici`: anyone but SYSDBA
// works in the firm's work role under his own name, on the embedded engine
// too (which trusts the name and keeps to its privileges), so the console
// cannot read the password hashes or write the users and their rights.
void konsolBaglantisiniHazirla(QSqlDatabase& db, const QString& kullanici);

// Prepares the statement and asks the engine its type. An engine error
// (bad syntax, an unknown table) is thrown as DatabaseError.
KomutTuru komutTuru(const QSqlDatabase& db, const QString& metin);

// Reads rows `atla` + 1 to `atla` + `adet` of a SELECT, in the read-only
// transaction. Throws DatabaseError.
SatirPenceresi pencereOku(const QSqlDatabase& db, const QString& metin, int atla, int adet = kSqlPenceresi);

// Runs a statement that changes the database in a transaction of its own:
// committed when it succeeds, the number of rows it inserted, changed or
// deleted returned (0 for a statement that touches no rows, DDL); rolled
// back and the engine's error thrown when it fails. The rows of a SELECT
// are read whole before the commit and left in `satirlar` when given.
int degisiklikCalistir(const QSqlDatabase& db, const QString& metin, SatirPenceresi* satirlar = nullptr);

// What "Ç&alıştır" does, on one thread: the rights, the type, the question
// for a change, then the first window or the change.
struct KonsolSonucu {
    KomutTuru tur = KomutTuru::Bos;
    bool calisti = false;      // something ran
    SatirPenceresi pencere;    // Okuma; Yazma: the rows of a SELECT, once run
    int etkilenen = -1;        // Yazma, once run
};
KonsolSonucu konsolCalistir(const QSqlDatabase& db, const QString& metin, UserPort& port);

// The question a change is run after, and the notice of its count.
QString degisiklikSorusu();
QString degisiklikBildirimi(int etkilenen);
// The refusal of a transaction statement.
QString yasakKomutMesaji();

} // namespace darvo::admin
