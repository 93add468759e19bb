#pragma once
// The invoice lists (sales and purchase), without a window: the filter as
// one condition with bound values that the list, its count and total share
// (a print of the list takes the same condition), the order with the
// column last chosen for sorting, remembered for the rest of the run.
//
// The filters:
//   - an account: CARIKOD equal to it;
//   - "Tarih Sınırı Uygula": from the start of the from-date to the end of
//     the to-date, so invoices of the to-date at any hour are listed;
//   - number limits: FATNO compared as text ("A10" lies between "A1" and
//     "A2");
//   - a special code: OZELKOD equal to it;
//   - an e-invoice status (sales): E_FATURA_DURUM equal to it exactly.
// Every typed value is a bound parameter; the statement is the program's.

#include "db/Dataset.h"
#include "db/Decimal.h"
#include "document/FisListesi.h"
#include "invoices/Faturalar.h"
#include "stock/StokHareketFiltresi.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace darvo::invoices {

// The account (hesapKodu), the period and the number limits as every slip
// list has them (document/FisListesi.h), then the invoice's own.
// The opening period of the document lists (the invoices', the dispatch
// notes'): this year up to `bugun`, set on `f`.
void buYilBugune(FisListeFiltresi& f, const QDate& bugun);

struct FaturaListeFiltresi : FisListeFiltresi {
    QString ozelKod;          // empty: every code
    QString eFaturaDurum;     // empty: every status (sales only)

    // The lists' opening filter on `bugun`: this year up to today.
    static FaturaListeFiltresi varsayilan(const QDate& bugun);
};

// The list's count and total ("Listelenen Kayıt Sıyası", "... Toplam Tutar").
struct FaturaListeToplami {
    int sayi = 0;
    Decimal tutar;
};

class FaturaListesi {
public:
    explicit FaturaListesi(FaturaTipi tip) : m_tip(tip) {}
    FaturaTipi tip() const { return m_tip; }

    // The fixed items of "E-Fatura Durum :" after "<Hepsi>".
    static QStringList eFaturaDurumlari();
    // The status of an invoice waiting to be sent (its row is painted).
    static QString gonderimBekliyor() { return QStringLiteral("GONDERIM_BEKLIYOR"); }

    // The filter as program text over FATURA aliased F, and its values.
    SqlKosulu kosul(const FaturaListeFiltresi& f) const;
    // The list's statement: INDEXNO, TIP, CARIKOD, TARIH, FATNO, OZELKOD,
    // DEPO, MUHASEBEDURUM, GENELTOPLAM, ODEMETARIHI, ACIKLAMA, IRSNOLARI,
    // CARIAD (the account's name); the sales list also E_FATURA_NO,
    // E_FATURA, E_FATURA_DURUM, GONDERIM_SEKLI and GONDERIM_ADI (the
    // sending kind's name), with TARIH and ODEMETARIHI as dates.
    QString sql(const FaturaListeFiltresi& f) const;
    // The order: the remembered column ascending when one was chosen, then
    // the newest first.
    QString siralama() const;

    // Opens `ds` with the list.
    void listele(Dataset& ds, const FaturaListeFiltresi& f) const;
    // The count and total of the same invoices, from the database.
    FaturaListeToplami toplam(const QSqlDatabase& db, const FaturaListeFiltresi& f) const;

    // The columns a title click can sort by: the list's own columns, not
    // the looked-up names.
    QStringList siralanabilir() const;
    // A title click on the column of `alan`: a sortable column is
    // remembered for this kind of list for the rest of the run (true);
    // another leaves the order as it was (false).
    bool siralamaSec(const QString& alan);
    // The remembered column of this kind of list; empty when none.
    QString siralamaAlani() const;
    // Forgets the remembered columns of both lists (a new run).
    static void siralamalariUnut();

private:
    FaturaTipi m_tip;
};

// The choices of the lists' special-code box (the account boxes are the
// shared pair of account boxes).
struct FaturaListesiSecenekleri {
    QList<QPair<QVariant, QString>> ozelKodlar;
};
FaturaListesiSecenekleri faturaListesiSecenekleri(const QSqlDatabase& db);

// Sales invoices waiting to be sent as e-invoices (E_FATURA_DURUM
// GONDERIM_BEKLIYOR); 0 in a firm without invoices yet. The login's
// warning asks it (PendingEInvoiceCount).
int gonderimBekleyenEFaturalar(const QSqlDatabase& db);

} // namespace darvo::invoices
