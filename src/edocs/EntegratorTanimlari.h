#pragma once
// The e-document settings as "E-Fatura Arşiv Tanımlar" edits them: one row
// of EFATURA_ARSIV_TANIMLAR per integrator. "Edm" is the integrator, "Tessal"
// stands for e-invoicing switched off; the active row has FAALMI "Evet".
//
// Rights s004: E to add, D to change, S to delete; a refusal is told by the
// port and changes nothing.
//
// The service password is not a column the window edits: a new one typed
// is handed to kaydet and kept in the system's secret store
// (IntegratorPassword.h).
//
// Saving re-arms the main window's automatic sending timer at once: the
// program hands a function that takes the new interval (0 stops the timer,
// see OtomatikGonderimKurucu).

#include "db/Dataset.h"

#include <QSqlDatabase>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

// Who arms the automatic e-invoice sending, a hook (core/Hooks.h): called
// with the interval in milliseconds, 0 to stop. The program provides it once
// (src/app); without one a save arms nothing.
struct OtomatikGonderimKurucu {
    using Function = std::function<void(int milisaniye)>;
};
// Arms the sending timer from the "Edm" row as it is in the database now.
void otomatikGonderimiKur(const QSqlDatabase& db);

class EntegratorTanimlari {
public:
    static constexpr const char* HakKodu = "s004";

    EntegratorTanimlari(const QSqlDatabase& db, UserPort& port);
    EntegratorTanimlari(const EntegratorTanimlari&) = delete;
    EntegratorTanimlari& operator=(const EntegratorTanimlari&) = delete;

    // Opens on the first active row; on the last row when none is active.
    void open();
    Dataset& rows() { return m_rows; }

    // Whether the integrator's group or the "Tessal" choice shows.
    bool edmGrubuGorunur() const;
    bool tessalSecimiGorunur() const;
    // Whether the shown row is the integrator's: only its credits are asked.
    bool edmSatiri() const;

    // Makes `ad` ("Edm" or "Tessal") the active row: the shown row goes
    // "Hayır", the named one "Evet" (inserted with "Evet" when missing), and
    // becomes the current row.
    void entegratorDegistir(const QString& ad);
    // Sets FAALMI of the current row.
    void faalAyarla(const QString& deger);
    // Saves the current row, says what the user must know, and re-arms the
    // sending timer. A `newPassword` typed for the "Edm" row becomes the
    // integrator's password (IntegratorPassword.h); none keeps the one kept.
    // The password never goes into the row.
    void kaydet(const QString& newPassword = QString());
    // Whether the integrator's password is kept on this machine: the window
    // shows it masked, never the password itself.
    bool passwordKept() const;

private:
    void konumla(const QString& ad);

    UserPort& m_port;
    QSqlDatabase m_db;
    Dataset m_rows;
};

} // namespace darvo::edocs
