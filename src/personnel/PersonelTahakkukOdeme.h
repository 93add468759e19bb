#pragma once
// The personnel accrual slip (TF_Personel_Tahakkuk, PERSONEL_TAHAKKUK_FISI)
// and the personnel payment slip (TF_Personel_Odeme, PERSONEL_ODEME_FISI):
// twin slips of many employees, each line charging (accrual) or paying
// (payment) one employee an amount under a personnel movement type.
//
// The database posts each line (schema/0213_salary_accruals.sql): an accrual
// line (9, line) ALACAK, a payment line (10, line) BORC, DOSYANO the slip's
// FISNO; it keeps the slips' totals.
//
//   PersonelFisi f(db, PersonelFisTuru::Odeme);
//   f.belge().open();
//   f.belge().activate(true);
//   f.belge().proposeNumber();
//   f.belge().enterLines();
//   f.personelYaz("P1");  f.belge().lines().setValue("ISLEMKODU", 3); ...

#include "document/Document.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace darvo::personnel {

enum class PersonelFisTuru { Tahakkuk = 9, Odeme = 10 };

// The texts and tables in which the twins differ.
struct PersonelFisTanim {
    PersonelFisTuru tur;
    QString baslikTablosu;    // PERSONEL_TAHAKKUK_FISI
    QString satirTablosu;     // PERSONEL_TAHAKKUK_FISI_HAREKET
    QString pencere;          // "Personel Tahkkuk Fişi"
    QString fisBasligi;       // the bar's caption over the header
    QString formSinifi;       // TF_Personel_Tahakkuk
};
const PersonelFisTanim& personelFisTanim(PersonelFisTuru tur);

DocumentSpec personelFisiTanimi(PersonelFisTuru tur);

// What the employees' slips of lines share (the salary slip, the accrual
// and payment slips): a number of series and digits (FISNOSOL, FISNOSAG,
// shown as FISNO) that must be given (`emptySeriesText` without a series),
// a taken one restarting the slip on the next keeping its description,
// special code and date; no centre; one employee a line (`itemField`, a
// line without one dropped as empty) with its amount (`amountField`); the
// salary slips' rights.
DocumentSpec personelSatirliFisTanimi(const QString& headerTable, const QString& lineTable, const QString& itemField,
                                      const QString& amountField, const QString& emptySeriesText);

// The user's personnel slip series (USERS.PERSONELFISSERINO); empty when unset.
QString kullaniciPersonelSerisi(const QSqlDatabase& db);

class PersonelFisi {
public:
    PersonelFisi(const QSqlDatabase& db, PersonelFisTuru tur);
    ~PersonelFisi();
    PersonelFisi(const PersonelFisi&) = delete;
    PersonelFisi& operator=(const PersonelFisi&) = delete;

    PersonelFisTuru tur() const { return m_tur; }
    const PersonelFisTanim& tanim() const { return personelFisTanim(m_tur); }
    Document& belge() { return *m_belge; }
    std::unique_ptr<Document> belgeyiVer() { return std::move(m_sahip); }

    // The employee of the line being entered (the picker's choice).
    void personelYaz(const QString& kod);

private:
    QSqlDatabase m_db;
    PersonelFisTuru m_tur;
    std::unique_ptr<Document> m_sahip;
    Document* m_belge = nullptr;
};

} // namespace darvo::personnel
