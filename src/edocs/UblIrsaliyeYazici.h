#pragma once
// The UBL-TR 2.1 dispatch-advice writer: one e-dispatch note becomes one
// DespatchAdvice document, saved under the data folder as
//   <root>/E-BELGELER/<account code>_/EIRSALIYE/GIDEN/EIrsaliye_<number or ETTN>.xml
//
// What the tax authority would refuse is not written: denetle() names the
// field, driver, plate or line in a Turkish message, and no file is made.
// Everything else is written so that the document passes the UBL-TR 1.2.1
// DespatchAdvice schema and the authority's schematron, on the machinery of
// the invoice writer (edocs/UblYazim.h): the signature placeholder and
// cac:Signature, the parties with every PartyIdentification before the
// PartyName.
//
// As the integrator's documents have it: every plate goes out with the
// scheme "DORSEPLAKA"; a line's unit price, rounded to 5 decimals, is both
// the LineExtensionAmount and the PriceAmount of the line's invoice part
// (the dispatch note carries no totals); the delivery address line is the
// address's BuildingName.

#include "core/DataFolder.h"
#include "edocs/EIrsaliye.h"
#include "edocs/UblYazim.h" // kTaslakNo, guvenliKlasorAdi

#include <QByteArray>
#include <QString>

namespace darvo::edocs {

class UblIrsaliyeYazici {
public:
    // `kokKlasor` is the folder the E-BELGELER folder lives in: the shared
    // data folder unless told otherwise.
    explicit UblIrsaliyeYazici(QString kokKlasor = DataFolder::defaultRoot());

    // What the authority would refuse, as a Turkish message; empty when the
    // note can be written. `taslak`: a draft may go without a number (it
    // then carries kTaslakNo).
    QString denetle(const eirsaliye::TIrsaliye& irsaliye, bool taslak) const;

    // The document (UTF-8), for a note denetle() accepts.
    QByteArray belge(const eirsaliye::TIrsaliye& irsaliye, bool taslak) const;

    // The folder and file the note is saved to: by its number, or by its
    // ETTN while it has none.
    QString klasor(const eirsaliye::TIrsaliye& irsaliye) const;
    QString dosyaYolu(const eirsaliye::TIrsaliye& irsaliye) const;

    // Checks, writes and saves; returns the file's path and keeps it in
    // XMLDosyaAdi. On a refusal or a failure returns an empty text with the
    // reason in `hata`; XMLDosyaAdi keeps its former value and no file is
    // left behind (an existing one is replaced only when the new one is whole).
    QString XMLOlustur(eirsaliye::TIrsaliye& irsaliye, bool taslak, QString* hata = nullptr);

    QString XMLDosyaAdi;

private:
    QString m_kok;
};

// The authority's form of a dispatch note's number: 3 characters of series
// (capitals or digits), a year of this century and 9 digits of sequence.
bool EIrsaliyeNoGecerliMi(const QString& no);
// A delivery postal code the authority accepts: 5 digits, the first two a
// province code (01 to 81).
bool IrsaliyePostaKoduGecerliMi(const QString& kod);

} // namespace darvo::edocs
