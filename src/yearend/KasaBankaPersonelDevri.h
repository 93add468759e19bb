#pragma once
// The money accounts carried into the new year: cash accounts ("Kasa
// Devir"), bank accounts ("Banka Devir") and employee accounts ("Personel
// Devir").
//
// Each carried account gets its card (totals left to the database) and one
// opening movement dated with the transfer date: the balance computed from
// the old year's movements, BORC when not negative and ALACAK otherwise,
// written through the account's posting procedure (KASA_HAREKET_YAZ,
// BANKA_HAREKET_YAZ, PERSONEL_HAREKET_YAZ) as "Devir" with operation code 0
// and the new year card's INDEXNO as its number, so every account has its
// own opening row and the card's totals follow from it. Carrying again
// replaces the account's opening rows (those the card's opening dialog
// writes too) and nothing else: the new year's own movements stay.
//
// A bank's cheque and note totals are not carried as amounts: they follow
// from the items lodged at the bank, which the cheque and note step
// carries; the bank opening counts the bank's movements only.

#include "yearend/DevirAdimi.h"

#include <QVariantMap>

namespace darvo::yearend {

// One account of a list: its code, name and closing balance from the old
// year's movements.
struct DevirHesabi {
    QString kod;
    QString ad;
    bool aktif = true;
    Decimal bakiye;
};

// "Kasa Devir": every cash account, cheque and note portfolios included.
class KasaDevri : public DevirAdimi {
public:
    struct Secenekler {
        bool kasaBilgileri = true;  // "Kasa Bilgileri Aktar": cards and reference tables
        bool kasaBakiyeleri = true; // "Kasa Bakiyeleri Aktar": opening rows
    };
    explicit KasaDevri(Secenekler s) : m_s(s) {}

    QString ad() const override { return QStringLiteral("Kasa Devir"); }
    QStringList referansTablolari() const override;
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    // The "&Listele" query (no bound values): code, name, kind, currency,
    // active, balance from movements, in code order.
    static QString listeSorgusu();
    static QList<DevirHesabi> liste(const QSqlDatabase& eski);
    // The new year's cards for the tab: code, name, balance, in code order.
    static QString yeniYilSorgusu();

    const Secenekler& secenekler() const { return m_s; }

private:
    Secenekler m_s;
};

// "Banka Devir".
class BankaDevri : public DevirAdimi {
public:
    enum class Tur { Hepsi, Normal, Visa };
    struct Secenekler {
        bool borcVerenler = false;   // "Borç Bakiyesi Verenler": balance above 10
        bool alacakVerenler = false; // "Alacak Bakiyesi Verenler": balance below -10
        bool bakiyesiz = false;      // "Bakiyesiz Aktar": cards with a zero opening
        bool yalnizBakiye = false;   // "Yanlız  Bakiye Aktar ": openings only, cards must exist
        Tur tur = Tur::Hepsi;        // "Hepsi", "Normal", "Visa"
    };
    explicit BankaDevri(Secenekler s) : m_s(s) {}

    QString ad() const override { return QStringLiteral("Banka Devir"); }
    QStringList referansTablolari() const override;
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    // The "&Listele" query of the options with its named values: code, name,
    // branch, accounting code, balance from movements, cheque and note
    // totals, in INDEXNO order. Ticking both balance filters lists either
    // side; neither lists all.
    static QPair<QString, QVariantMap> listeSorgusu(const Secenekler& s);
    static QList<DevirHesabi> liste(const QSqlDatabase& eski, const Secenekler& s);
    // The new year's cards for the tab: code, name, accounting code,
    // balance, INDEXNO, in INDEXNO order.
    static QString yeniYilSorgusu();

    const Secenekler& secenekler() const { return m_s; }

private:
    Secenekler m_s;
};

// "Personel Devir": every card, openings for the listed employees.
class PersonelDevri : public DevirAdimi {
public:
    struct Secenekler {
        bool pasifAktarma = true; // "Pasit Personeli Aktarma": passive ones get no opening
        bool bakiyesiz = false;   // "Personeli  Bakiyesiz Aktar": zero openings
    };
    explicit PersonelDevri(Secenekler s) : m_s(s) {}

    QString ad() const override { return QStringLiteral("Personel Devir"); }
    QStringList referansTablolari() const override;
    void tasi(const DevirBaglami& b) override;
    void denetle(const DevirBaglami& b) override;

    // The "&Listele" query (no bound values): code, name, active, balance
    // from movements, in code order; only active ones when `yalnizAktif`.
    static QString listeSorgusu(bool yalnizAktif);
    static QList<DevirHesabi> liste(const QSqlDatabase& eski, bool yalnizAktif);
    // The new year's cards for the tab: code, name, active, balance, in
    // code order.
    static QString yeniYilSorgusu();

    const Secenekler& secenekler() const { return m_s; }

private:
    Secenekler m_s;
};

} // namespace darvo::yearend
