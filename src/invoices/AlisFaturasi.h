#pragma once
// The purchase invoice without its window: the Document over FATURA (TIP 1)
// with its stock lines and its service and expense lines, on the rules it
// shares with the sales invoice (FaturaKurallari).
//
// It differs from the sales invoice in what the supplier brings:
//   - the number is the supplier's own, typed in two boxes (no proposal, no
//     series of the user); the same number of the same supplier is stopped
//     when the number box is left and again at the save ("Fatura Daha
//     Önceden Girilmiş"), and the invoice holding it is shown; another
//     supplier may use the same number;
//   - lines take the stock's purchase price and discount and the supplier's
//     purchase discount, and bring goods in (lots and serial numbers as
//     receipts, the maximum-quantity warnings);
//   - the service page takes expense cards (GIDER_BASLIK);
//   - F4 makes a payment slip and Ctrl+F7 an expense slip of the invoice.
#include "invoices/FaturaKurallari.h"

#include <QStringList>

#include <functional>

namespace darvo::invoices {

DocumentSpec alisFaturasiTanimi();

// How a purchase document numbered with the supplier's own numbers (the
// purchase invoice, the purchase dispatch note) is kept: a number is the
// supplier's, checked when the number box is left and at the save, never
// replaced by another; one the supplier already sent is refused with
// `girilmisMesaji` (receiving it twice would book the goods twice).
void tedarikciNumaralamasi(DocumentSpec& s, const QString& girilmisMesaji);

// The purchase invoice's two commands for incoming e-invoices, which the
// e-documents area provides: "E-Fatura Çek" downloads them from the
// integrator (false with the reason), "E-Fatura Listele" describes the
// newest one downloaded, line by line.
struct GelenEFaturaCek {
    using Function = std::function<bool(QString& mesaj)>;
};
struct GelenEFaturaListele {
    using Function = std::function<bool(QStringList& satirlar, QString& mesaj)>;
};

class AlisFaturasi : public FaturaKurallari {
public:
    AlisFaturasi(Document& belge, UserPort& port);
    static std::unique_ptr<Document> belgeOlustur(const QSqlDatabase& db);
    ~AlisFaturasi() override;

    // Leaving the series or the number box: false when the cursor goes
    // back (an empty box). When the supplier already has an invoice of this
    // number, it is shown instead of the new one.
    bool seriKutusundanCikis();
    bool numaraKutusundanCikis();
    // A supplier chosen for a new invoice (a saved invoice keeps its own).
    bool cariSecildi(const QString& cariKod);

    // F4 has no refusal of its own: saving the invoice first asks for what
    // it lacks (the supplier, the number).
    // The payment slip's description: FATNO + " Nolu Alış Faturasının".
    QString odemeAciklamasi() const;
    // Ctrl+F7: empty when the expense slip can be opened for the invoice,
    // else why not: not saved, closed ("Kapalı Fatura Gidere Aktarılamaz
    // !.."), or without expense lines.
    QString giderEngeli() const;

    // "İrsaliye No ": the number of the dispatch note last carried into the
    // invoice (IRSNO names its key); empty when none was.
    QString irsaliyeNo() const;

    static QString girilmisMesaji();   // "Fatura Daha Önceden Girilmiş"
    static QString numaraBosMesaji();  // "Fatura Nosu Boş Geçilemez"

private:
    void yeniFaturaVarsayilanlari(Dataset& b);
};

} // namespace darvo::invoices
