#pragma once
// The in-memory form of one electronic dispatch note (e-irsaliye) between
// the firm database and the UBL-TR DespatchAdvice writer
// (edocs/UblIrsaliyeYazici.h). It is filled from a sales dispatch note by
// EIrsaliyeNesnesiOlustur (edocs/EIrsaliyeNesnesi.h).
//
// The parties, notes and lines are those of every e-document (TBelge); a
// dispatch note adds its shipment: despatch date and time, the carrier, the
// drivers, the plates and the delivery address. It carries no monetary
// totals: a line's unit price goes out as it stands (rounded to 5 decimals).
//
// The class bears the name of the invoice's dispatch reference
// (edocs::TIrsaliye, a number and date); it lives in its own namespace, and
// where both are visible it is named eirsaliye::TIrsaliye.

#include "edocs/EFatura.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace darvo::edocs::eirsaliye {

// Their names are the texts of the document. Each has the one value the
// program sends; the authority's other values need data no note holds
// (MATBUDAN the printed note's number and date).
enum class TDespatchTypeCode { SEVK };
enum class TProfileID { TEMELIRSALIYE };

QString despatchTypeName(TDespatchTypeCode tip);
QString profileIdName(TProfileID senaryo);
// The value a stored text names (blanks at the ends ignored); nothing for
// any other text, an empty one included.
std::optional<TDespatchTypeCode> despatchTypeOf(const QString& ad);
std::optional<TProfileID> profileOf(const QString& ad);

// One driver of the shipment.
struct TSofor {
    QString Ad, Soyad;
    QString Unvan; // the build writes "ŞÖFÖR"
    QString TCKN;  // 11 digits
};

// One vehicle or trailer plate.
struct TPlaka {
    QString PlakaNo;
};

class TIrsaliye : public TBelge {
public:
    explicit TIrsaliye(const QString& eIrsaliyeNo = {});

    QString EIrsaliyeNo; // empty on a draft that has no number yet
    QDate SevkTarihi;
    QString SevkSaati; // "hh:mm"
    TDespatchTypeCode DespatchTypeCode = TDespatchTypeCode::SEVK;
    TProfileID ProfileID = TProfileID::TEMELIRSALIYE;
    // The carrier company; empty title when the firm carries the goods itself.
    QString TasiyiciFirmaUnvan;
    QString TasiyiciFirmaVKN; // 10 digits for a company, 11 for a person
    QList<TSofor> Soforler;
    QList<TPlaka> Plakalar;
    // Only SokakCadde (the address line), PostaKodu, Sehir, Ilce and Ulke are used.
    TAdres TeslimatAdres;

    QString GetInvoiceTypeCodeStr() const { return despatchTypeName(DespatchTypeCode); }
    QString GetProfileIDStr() const { return profileIdName(ProfileID); }
};

} // namespace darvo::edocs::eirsaliye
