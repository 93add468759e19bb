#pragma once
// The portfolio's housekeeping after every login.
//
//  1. Endorsed received cheques (notes) whose due date lies the firm's day
//     count back (FIRMA.CIROLU_CEK_DUSUM_GUN, CIROLU_SENET_DUSUM_GUN; 0 or
//     less: 15 for cheques, 30 for notes) stop counting in the risk of the
//     customer they came from (RISKDENDUS 1, never set back).
//  2. Received items entered but never completed by a saved slip line go:
//     amount 0, still in the portfolio, without history, named by no slip
//     line, and made by an attachment that has ended. An item another
//     workstation is entering right now (its slip line not saved yet) has a
//     live attachment and stays.
//
// Safe at every login of every workstation: the second run changes nothing.
// The attachments are read from MON$ATTACHMENTS, which shows every
// attachment only to SYSDBA, as the program always logs in.

#include <QSqlDatabase>

namespace darvo::portfolio {

class GirisTemizligi {
public:
    static constexpr int VarsayilanCekGunu = 15;
    static constexpr int VarsayilanSenetGunu = 30;

    explicit GirisTemizligi(const QSqlDatabase& db) : m_db(db) {}

    // The day counts as the firm gives them; 0 or less take the defaults.
    void calistir(int cekGunu, int senetGunu);

    // What the last run changed.
    int riskdenDusenCek = 0;
    int riskdenDusenSenet = 0;
    int silinenCek = 0;
    int silinenSenet = 0;

private:
    QSqlDatabase m_db;
};

} // namespace darvo::portfolio
