#pragma once
// The list under the seven portfolio pickers (PortfolioItemPicker): the
// items of one table that match the filters, and the marked rows as the
// slip takes them (the window keeps the marks, ui/MarkingPickerForm.h).
//
// Conditions are the program's text with bound values; which conditions the
// statement has depends only on which filters are set. The account name is
// matched from its start with the letters folded the Turkish way ("ış"
// finds "Işık").

#include "core/Pickers.h"
#include "db/Dataset.h"
#include "accounts/AccountSlipPicks.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

namespace darvo::portfolio {

using Uye = PortfolioItemPicker::Uye;

struct SecimFiltresi {
    QString cariKod;   // exact; empty: every account
    QString cariAdi;   // prefix of the account's name; empty: any
    bool cirolu = false;  // received lists: items endorsed to the account (status 1)
    QString bankaKodu;    // TF_Cek_Secim: the bank account drawn on; empty: every one
    std::optional<QDate> vadeBas, vadeBit;    // due-date range, both ends included
    std::optional<QDate> tarihBas, tarihBit;  // TARIH (received) or KESIDETARIHI (issued)
    // Received lists: "Portföy" (0) and "Karşılıksız" (5); none ticked: every status.
    bool portfoy = true;
    bool karsiliksiz = false;
    // Endorsement windows: amounts above 0 bound the range; the holding account.
    Decimal tutarAlt;
    Decimal tutarUst;
    QString kasa;
    QString siralama = QStringLiteral("VADE");
};

class PortfoySecimi {
public:
    PortfoySecimi(const QSqlDatabase& db, Uye uye);
    PortfoySecimi(const PortfoySecimi&) = delete;
    PortfoySecimi& operator=(const PortfoySecimi&) = delete;

    Uye uye() const { return m_uye; }
    bool alinan() const;
    // The member's caption and sort choices.
    static QString baslik(Uye uye);
    static QStringList siralamalar(Uye uye);

    // ANAHTAR (the key as text), TARIH, CARIKOD, ADISOYADI, ACIKLAMA, TUTAR,
    // VADE, PARABIRIMI, KURADI, DURUM, DURUMADI.
    Dataset& liste() { return m_liste; }
    const Dataset& liste() const { return m_liste; }
    void listele(const SecimFiltresi& filtre);
    // The statement and its values as the last listing ran them.
    QString sonSql() const { return m_liste.sql(); }

    Decimal listeToplami() const;

    // Listed rows (in marking order) as the slip takes them.
    QList<SecilenEvrak> secilenler(const QList<int>& satirlar) const;

private:
    QSqlDatabase m_db;
    Uye m_uye;
    Dataset m_liste;
};

// The cash accounts of one kind (1 cheque, 2 note portfolio) as lookup
// choices: the code, shown as code and name.
QList<QPair<QVariant, QString>> portfoyKasalari(const QSqlDatabase& db, int tipi);

} // namespace darvo::portfolio
