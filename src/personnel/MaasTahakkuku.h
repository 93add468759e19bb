#pragma once
// The salary accrual slip (TF_Maas_Tahakkuk): one month's salary of one
// employee (PERSONEL_MAAS_TAHAKKUK) with extra accrual lines by personnel
// movement type (PERSONEL_MAAS_TAHAKKUK_HAREKET). No widgets: the window
// forwards its events here, tests drive the same calls.
//
//   MaasTahakkuku t(db);
//   t.belge().open();
//   t.belge().activate(true);            // from the menu: a new slip
//   t.personelSecildi("P1", maas);        // the picker's choice
//   t.belge().header().setValue("GUN_CALIS", 15);   // the salary follows
//   t.belge().proposeNumber();
//   t.belge().enterLines();               // saves the header, starts a line
//   t.belge().lines().setValue("ISLEMKODU", 2);     // unit, wage, text
//   t.belge().lines().setValue("BIRIM_MIKTAR", 8);  // the amount follows
//   t.belge().lines().post();
//
// The database posts (schema/0213_salary_accruals.sql): the slip's accrual
// (7, slip) of NET_TUTARI and each line's (9, line), all in the slip's
// month (MAASAYI = DONEM). The month rules are MaasDonemi's.
//
// The salary for the days worked is one formula from the stored values,
// whichever of the salary and the days was typed last:
//   MAASTUTARI = NET_TUTARI = MAAS x GUN_CALIS / GUN, multiplied first and
//   rounded once to kuruş, half away from zero.
// AVANSTOPLAM (the period's advances, filled when the slip is opened from
// the personnel card) is kept and deducts nothing.

#include "db/Decimal.h"
#include "document/Document.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace darvo::personnel {

// MAAS x GUN_CALIS / GUN in kuruş; 0 without days of the period.
Decimal calisilanGunMaasi(const Decimal& maas, int gun, int gunCalis);
// A line's amount: quantity x unit wage, rounded once to kuruş.
Decimal tahakkukSatirTutari(const Decimal& miktar, const Decimal& birimUcret);
// The month's name (AYLAR); empty for a month not there.
QString ayAdi(const QSqlDatabase& db, int ay);
// The working year of the session (the firm's CARIYIL), this year without one.
int calismaYili(const QSqlDatabase& db);

// What a slip opened from the personnel card starts with for an employee on
// `bugun` in the working year `yil`: his salary, the month due next (the
// current month for one who starts this month or later), the salary date of
// the current month and the advances paid from it up to the salary date
// after the month due.
struct TahakkukAcilisi {
    Decimal maas;
    int tahakkukAyi = 0;
    QDate vade;
    Decimal avans;
};
TahakkukAcilisi tahakkukAcilisi(const QSqlDatabase& db, const QString& kod, const QDate& bugun, int yil);

// How the salary accrual slips are stored, numbered and guarded.
DocumentSpec maasTahakkukTanimi();

class MaasTahakkuku {
public:
    explicit MaasTahakkuku(const QSqlDatabase& db);
    ~MaasTahakkuku();
    MaasTahakkuku(const MaasTahakkuku&) = delete;
    MaasTahakkuku& operator=(const MaasTahakkuku&) = delete;

    Document& belge() { return *m_belge; }
    // Hands the document to a window that owns it from then on; this object
    // keeps using it and must go first.
    std::unique_ptr<Document> belgeyiVer() { return std::move(m_sahip); }

    // Today, for the due-date rules; tests set another day.
    std::function<QDate()> bugun = [] { return QDate::currentDate(); };

    // The personnel picker's choice on the slip being entered: the employee,
    // his salary, 30 days of 30 worked, the description of the month; the
    // date follows the employee's salary day.
    void personelSecildi(const QString& kod, const Decimal& maas);
    // A month chosen: the month's salary date in the working year, and the
    // warnings of a month already accrued or not yet due. The description
    // is the month's.
    void donemSec(int ay);

    // The personnel card's "Maaş Tahakuk": a new slip for the employee,
    // with his salary read from the card, the month's warnings of the month
    // due next, and the advances paid since this month's salary day up to
    // the salary day after the month due. Returns the month due next.
    int karttanAc(const QString& kod);

    // The employee's name (PERSONEL.ADISOYADI), empty when there is none.
    QString personelAdi(const QString& kod) const;
    // The name of a personnel movement type.
    QString turAdi(int tip) const;

private:
    void basliktaDegisti(int alan);
    void satirdaDegisti(int alan);
    void maasHesapla();
    // The employee's code written: his card's salary and salary day.
    void personelYazildi();
    // The month's date and warnings (the month box, a restart, a new
    // employee); quiet: the date only.
    void donemDegisti(bool uyar);
    void soyle(const QString& text);
    void kaydetmedenOnce(Dataset& h);
    QString aciklamaMetni() const;

    QSqlDatabase m_db;
    std::unique_ptr<Document> m_sahip;
    Document* m_belge = nullptr;
    bool m_yaziyor = false;   // the rules write the header: no warnings
};

} // namespace darvo::personnel
