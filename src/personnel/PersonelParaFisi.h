#pragma once
// The personnel payment slip (TF_Personel_Giris_Fisi, PERSONEL_FISI.FISTIPI
// 1: money handed to the employee) and the personnel collection slip
// (TF_Personel_Cikis_Fisi, FISTIPI 2: money taken back): one Document over
// PERSONEL_FISI and PERSONEL_FISI_HAREKET, filtered to the slip's kind, with
// the rules in which the twins differ. No widgets: the forms forward their
// events here, tests drive the same calls.
//
//   PersonelParaFisi fis(db, PersonelParaFisTuru::Odeme);
//   fis.belge().open();
//   fis.yeniFisKodu("P1", QDate::currentDate()); // the card's button: warnings said
//   fis.belge().proposeNumber();
//   fis.belge().enterLines();                     // saves the header, starts a line
//   fis.kasaYaz("K1");                            // the "Kasa" column's picker
//   fis.belge().lines().setValue("TUTARI", ...);
//   fis.belge().lines().post();                   // the database posts both sides
//
// The database posts, refuses and names (schema/0212_personnel_slips.sql);
// the checks here say the same refusals in the slip's words before a row is
// written.
//
//   | Point            | Payment slip                     | Collection slip            |
//   | rights           | "a084", the new-slip grace; any  | "a082", no grace, every    |
//   |                  | line change or delete asks D / S | operation its own letter   |
//   | back-date lock   | "a051", first of the checks      | none                       |
//   | series, number   | required                         | may both be empty          |
//   | F2               | a slip without lines goes        | the slip is kept           |
//   | line type default| 3                                | 0                          |

#include "document/FisListesi.h"
#include "document/ParaFisi.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo::personnel {

enum class PersonelParaFisTuru { Odeme = 1, Tahsilat = 2 };

// The texts and values in which the two slips differ.
struct PersonelParaFisTanim {
    PersonelParaFisTuru tur;
    QString pencere;          // "Personel Giriş Fişi"
    QString baslik;           // the title line above the fields
    QString yaziBasligi;      // the text print's first line
    QString listeBasligi;     // "Personel Giriş Fişi Liste"
    QString listeToplami;     // "Listelenen Toplam Tutar : "
    QString formSinifi;       // "TF_Personel_Giris_Fisi"
    QString rightsCode;       // "a084"
    int varsayilanTur;        // the type of a new line
};
const PersonelParaFisTanim& personelParaFisTanim(PersonelParaFisTuru tur);

// How the slips of a kind are stored, numbered and guarded.
DocumentSpec personelParaFisiTanimi(PersonelParaFisTuru tur);

// What the payment slip's "HESAP DURUMU" panel shows of an employee.
struct PersonelHesapDurumu {
    Decimal maas;          // MAAS
    int maasGunu = 0;      // MAASGUNU
    Decimal toplamAlacak;  // TOPLAMALACAK: the accruals, what he is owed
    Decimal toplamBorc;    // TOPLAMBORC: what he was paid
    Decimal bakiye;        // BAKIYE = borç - alacak: negative while he is owed
};
std::optional<PersonelHesapDurumu> personelHesapDurumu(const QSqlDatabase& db, const QString& personelKodu);

// The warnings of a payment started for an employee on `bugun`: none when
// no month is due (he started this month or later); "Zamanı Gelmemiş Bir
// Ödeme Yapıyorsunuz" when the month due for accrual is after the current
// one, that is the current month is accrued already; and, independently,
// "PERSONEL ALACAĞI YOKTUR Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz" when he is
// owed nothing (balance not negative). They inform only.
QStringList odemeVadeUyarilari(const QSqlDatabase& db, const QString& personelKodu, const QDate& bugun);

// The employees (code, name) a slip or its finder offers: every one by
// name, or the active ones by code.
QList<QPair<QString, QString>> personelListesi(const QSqlDatabase& db, bool yalnizAktif);
// An employee's name (ADISOYADI), trimmed; empty when there is none.
QString personelAdi(const QSqlDatabase& db, const QString& personelKodu);

// The finder's list: opens `ds` on the slips of the kind that pass the
// filters, newest first, with the employee's name (ADISOYADI).
void personelFisleriniListele(Dataset& ds, PersonelParaFisTuru tur, const FisListeFiltresi& f);

class PersonelParaFisi : public ParaFisi {
public:
    PersonelParaFisi(const QSqlDatabase& db, PersonelParaFisTuru tur);
    ~PersonelParaFisi() override;

    PersonelParaFisTuru tur() const { return m_tur; }
    const PersonelParaFisTanim& tanim() const { return personelParaFisTanim(m_tur); }
    bool odeme() const { return m_tur == PersonelParaFisTuru::Odeme; }

    // The movement types the "Hareket" column offers (TIP, ADI): every type
    // of the firm on the collection slip; the payment slip leaves out type 1.
    QList<QPair<int, QString>> hareketTipleri() const;
    QList<int> popupTurleri() const override;
    // A type chosen in the grid; one the list does not offer is refused
    // (false), the line keeps its type.
    bool turYaz(int tur) override;
    QString turdanSonrakiAlan() const override { return QStringLiteral("KASAKODU"); }

    // ---- the header's employee ----
    // Enter in the employee's code or name of a header being inserted or
    // edited: the personnel picker, the chosen code written. False when
    // nothing was chosen or the header is not being changed.
    bool personelSec();
    void personelYaz(const QString& kod);
    QString personelAdi() const;

    // ---- opening ----
    // The card's slip button: a new slip for the employee; the payment slip
    // says the due-month warnings (odemeVadeUyarilari) for `bugun`.
    void yeniFisKodu(const QString& personelKodu, const QDate& bugun);
    // A drill-down: the slip of this kind with that visible number; false,
    // and the form stays where it is, when there is none.
    bool acilacakFisNo(const QString& fisNo);

    // ---- lines ----
    // Entering the "Kasa" column of a line being entered: the cash-box
    // picker (money boxes), the chosen code written; false when cancelled.
    bool kasaSec();
    void kasaYaz(const QString& kasaKodu);
    // Entering "Açıklama" of a payment line without description: the type's
    // name followed by " Ödemesi Yapıldı". True when written.
    bool aciklamaDoldur();

    // The panel of the slip's employee; none without one.
    std::optional<PersonelHesapDurumu> hesapDurumu() const;

private:
    void basKontrol(Dataset& baslik);
    void satirKontrol(Dataset& satir) override;

    PersonelParaFisTuru m_tur;
};

} // namespace darvo::personnel
