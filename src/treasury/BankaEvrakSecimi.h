#pragma once
// The list behind the pickers of cheques and notes lodged at a bank
// (TF_Banka_Cek_Arama "Çek Arama", TF_Banka_Senet_Arama "Senet Ödeme
// Seçim"): received items with a portfolio number, status 3 and the bank
// named, filtered by account and two date ranges (both ends included: a
// range up to 31 January holds items due on that day and none due on
// 1 February), sorted by one of five columns, with the count and the total
// of the same rows. Every typed value is bound.

#include "core/Pickers.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "accounts/AccountSlipPicks.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace darvo::treasury {

class BankaEvrakSecimi {
public:
    struct Filtre {
        QString bankaKodu;
        QString cariKod;                       // empty: every account
        std::optional<QDate> vadeBas, vadeSon;  // both set: the due-date box ticked
        std::optional<QDate> tarihBas, tarihSon;
        QString siralama = QStringLiteral("VADE");
    };

    BankaEvrakSecimi(const QSqlDatabase& db, bool cek);

    // "Çek Arama" / "Senet Ödeme Seçim".
    QString baslik() const;
    // The sort columns offered: VADE, TUTAR, PORTFOYNO, ALINANKISI, TARIH.
    static QStringList siralamalar();

    // Lists the items; a sort column not offered sorts by VADE.
    void listele(const Filtre& f);
    Dataset& liste() { return m_liste; }
    int adet() const { return m_liste.isActive() ? m_liste.recordCount() : 0; }
    Decimal toplam() const { return m_toplam; }
    // The marked rows (by row index, in marking order) as the slip takes them.
    QList<SecilenEvrak> secilenler(const QList<int>& satirlar) const;

private:
    QSqlDatabase m_db;
    bool m_cek;
    Dataset m_liste;
    Decimal m_toplam;
};

} // namespace darvo::treasury
