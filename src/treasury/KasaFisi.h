#pragma once
// The cash receipt slip (TF_Kasa_Giris_Fisi, KASA_FISI.FISTIPI 1) and the
// cash payment slip (TF_Kasa_Cikis_Fisi, FISTIPI 2): one Document
// (document/Document.h) over KASA_FISI and KASA_FISI_HAREKET, filtered to
// the slip's kind, with the rules of the cash slips' lines. No widgets: the
// forms forward their events here, tests drive the same calls.
//
//   KasaFisi fis(db, KasaFisTuru::Tahsilat);
//   fis.belge().open();
//   fis.belge().activate(true);              // from the menu: a new slip
//   fis.belge().header().setValue("KASAKODU", "K1");
//   fis.belge().proposeNumber();
//   fis.belge().enterLines();                // saves the header, starts a line
//   fis.turSecildi("0");                     // the popup's answer: current account
//   fis.ilgiliSec();                         // its picker, then the day's rate
//   fis.belge().lines().setValue("TUTARI", Decimal::parse("100").value());
//   fis.belge().lines().post();              // the database posts both sides
//
// The database posts, refuses and names (schema/0146_cash_slips.sql); the
// checks here say the same refusals in the slip's words before the row is
// written, so nothing typed is lost.

#include "document/ParaFisi.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

enum class KasaFisTuru { Tahsilat = 1, Tediye = 2 };

// The line kinds (KASA_HAREKET_TIPLERI.TIP): what the line's CARI names.
namespace kasaSatir {
constexpr int Cari = 0;
constexpr int Banka = 1;
constexpr int Personel = 2;
constexpr int Gider = 3;
constexpr int Virman = 4;   // another cash box
constexpr int Dekont = 5;   // nobody
constexpr int Gelir = 6;
} // namespace kasaSatir

// The texts and values in which the two slips differ.
struct KasaFisTanim {
    KasaFisTuru tur;
    QString pencere;          // "Kasa Tahsilat Fisi"
    QString baslik;           // the title line
    QString aciklama;         // "KASA TAHSİLAT FİŞİ"
    QString yaziBasligi;      // "   Kasa Tahsilat Fişi"
    QString dokumTuru;        // "Kasa Giriş Fişi"
    QString listeBasligi;     // "Kasa Giriş Fişi Liste"
    QString formSinifi;       // "TF_Kasa_Giris_Fisi"
};
const KasaFisTanim& kasaFisTanim(KasaFisTuru tur);

// How the slips of a kind are stored, numbered and guarded.
DocumentSpec kasaFisiTanimi(KasaFisTuru tur);

// The user's cash receipt series (USERS.KASAFISSERINO); empty when unset.
QString kullaniciKasaSerisi(const QSqlDatabase& db);

class KasaFisi : public ParaFisi {
public:
    KasaFisi(const QSqlDatabase& db, KasaFisTuru tur);
    ~KasaFisi() override;

    KasaFisTuru tur() const { return m_tur; }
    const KasaFisTanim& tanim() const { return kasaFisTanim(m_tur); }

    // The kinds the line-kind popup offers: the receipt every kind but the
    // expense, the payment every kind but the income.
    QList<int> popupTurleri() const override;
    bool popuptaVar(int tur) const { return popupTurleri().contains(tur); }
    // A kind chosen or typed into the grid. An expense line on a receipt is
    // refused with its message, the line dropped and another started; false
    // then. A voucher names "Dekont".
    bool turYaz(int tur) override;
    // The counterpart column (CARI).
    QString turdanSonrakiAlan() const override { return QStringLiteral("CARI"); }

    // Entering the counterpart column of the line being entered: the picker
    // of the line's kind (none for a voucher, none for an income line on a
    // payment), the chosen code written, then the day's rate, read on every
    // entry, a picker cancelled or none shown; only a cancelled expense or
    // income picker ends the entry before the rate. False when nothing was
    // chosen; the line keeps its counterpart.
    bool ilgiliSec();
    // A counterpart code typed or chosen, and the day's rate after it.
    void ilgiliYaz(const QString& kod);

    // An employee's monthly salary, when the card has one.
    std::optional<Decimal> maas(const QString& personelKodu) const;

private:
    void satirKontrol(Dataset& satir) override;

    KasaFisTuru m_tur;
};

} // namespace darvo::treasury
