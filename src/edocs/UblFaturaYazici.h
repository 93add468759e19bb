#pragma once
// The UBL-TR 2.1 invoice writer: one TFatura becomes one Invoice document,
// saved under the data folder as
//   <root>/E-BELGELER/<account code>_/EFATURA/GIDEN/EFATURA_<number or ETTN>.xml
//
// What the tax authority would refuse is not written: denetle() names the
// field or line in a Turkish message, and no file is made. Everything else
// is written so that the document passes the UBL-TR 1.2.1 schema and the
// authority's schematron:
//   - ext:ExtensionContent holds a placeholder of ours, where the integrator
//     puts the signature, and cac:Signature names the supplier;
//   - every PartyIdentification stands before PartyName;
//   - cac:PaymentTerms only with a payment date;
//   - OZEL goes out as OZELFATURA, HALKAYITSISTEMI would be HKS (refused: no
//     data of ours fills it), YOLCUBERABERFATURA likewise refused.

#include "core/DataFolder.h"
#include "edocs/EFatura.h"
#include "edocs/UblYazim.h" // kTaslakNo, guvenliKlasorAdi

#include <QByteArray>
#include <QString>

namespace darvo::edocs {

// The customs administration: the customer party of every export invoice.
inline const QString kGumrukVkn = QStringLiteral("1460415308");

class UblFaturaYazici {
public:
    // `kokKlasor` is the folder the E-BELGELER folder lives in: the shared
    // data folder unless told otherwise.
    explicit UblFaturaYazici(QString kokKlasor = DataFolder::defaultRoot());

    // What the authority would refuse, as a Turkish message naming the field
    // or line; empty when the invoice can be written. `taslak`: a draft may
    // go without a number.
    QString denetle(const TFatura& fatura, bool taslak) const;

    // The document (UTF-8), for an invoice denetle() accepts.
    QByteArray belge(TFatura& fatura, bool taslak) const;

    // The folder and file the invoice is saved to.
    QString klasor(const TFatura& fatura) const;
    QString dosyaYolu(const TFatura& fatura) const;

    // Checks, writes and saves; returns the file's path and keeps it in
    // XMLDosyaAdi. On a refusal or a failure returns an empty text with the
    // reason in `hata`; XMLDosyaAdi keeps its former value and no file is
    // left behind (an existing one is replaced only when the new one is whole).
    QString XMLOlustur(TFatura& fatura, bool taslak, QString* hata = nullptr);

    QString XMLDosyaAdi;

private:
    QString m_kok;
};

} // namespace darvo::edocs
