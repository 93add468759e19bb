#pragma once
// A SOAP type of the integrator's service described as data: what a class,
// an array or an enumeration of a binding is called on the wire, where it
// lives, and its members. The complete e-invoice binding is declared this
// way (edocs/data), read into the registry (SoapKayitDefteri.h) and written
// and read by the one record writer (SoapKayit.h) through VeriKaydi.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace darvo::edocs::soap {

enum class TipTuru { Sinif, Dizi, Sayim }; // class, array, enumeration

// The kind of value a member holds (derived from its type name).
enum class DegerTuru {
    Metin,     // string, token (QString)
    Int,       // int (qint32)
    Long,      // long (qint64)
    Mantik,    // boolean
    Sayim,     // an enumeration of the binding (held as its ordinal)
    Ondalik,   // decimal (Decimal, never double)
    Tarih,     // date (QDate)
    TarihSaat, // dateTime (QDateTime)
    Saat,      // time (QTime)
    Bayt,      // base64 bytes (QByteArray)
    Nesne,     // another class of the binding (owned)
    Dizi,      // an array type of the binding (owned)
};

struct UyeTanimi {
    QString ad;        // member name as declared ("TYPE_", "Name_", "REQUEST_HEADER")
    QString tip;       // type name: "string", "int", "long", "boolean", "decimal", "date",
                       // "dateTime", "time", "bytes", or a class / array / enumeration name
    DegerTuru deger = DegerTuru::Metin;
    unsigned bayrak = 0;  // soap::Bayrak flags (Nitelik, Metin, Nitelikli, Bos, ...)
    bool secimli = true;  // optional: has a specified flag
    bool tekrarli = false; // 0..n: the member holds an array (`tip` is then the array type)
    bool referans = false; // a reference member: global element of cbc typed by an element class
    QString xmlAd;     // name on the wire (an ExtName pair, else `ad`)
    QString adAlani;   // namespace URI of the element/attribute when it has one of its own
                       // (a Namespace pair, or the record's own for a qualified member); empty = unqualified
    QString ogeAdi;    // ArrayItemName, empty when none
};

struct TipTanimi {
    QString ad;            // class / array / enumeration name in the binding ("IDType3")
    TipTuru tur = TipTuru::Sinif;
    QString adAlani;       // namespace URI
    QString disAd;         // external name, empty when none
    QString taban;         // base class name; empty = the remotable base
    std::vector<UyeTanimi> uyeler; // own members only, in order (the base's come first on the wire)
    QString ogeTipi;       // arrays: the element's type name
    QStringList sayimlar;  // enumerations: identifiers in order ("READ_", "UNREAD")
    QStringList sayimAdlari; // enumerations: wire names in order ("READ", "UNREAD")
    bool literalParam = false; // serialization option set [xoLiteralParam]
    bool sarmalayici = false;  // an operation wrapper class (its constructor sets literalParam)
    QList<QPair<QString, QString>> adCiftleri; // member-name pairs as registered: internal name ->
                                               // external text ("[Namespace=\"...\"]", "Name", ...)

    // The XML type name: the external name when set, else the name.
    QString xmlAdi() const { return disAd.isEmpty() ? ad : disAd; }
};

struct IslemTanimi {
    QString ad;    // "SetInvoiceStatus"
    QString istek; // request parameter class ("SetInvoiceStatusRequest")
    QString cevap; // response class or array type ("SetInvoiceStatusResponse")
    QString istekElemani; // the body's element ("SetInvoiceStatusRequest")
    QString cevapElemani; // "SetInvoiceStatusResponse"
    QString adAlani;      // the elements' namespace (the tax authority's for getApplicationResponse)
};

// A port interface as registered: identity, name and where it was declared,
// namespace, encoding, SOAP action pattern, invoke options, operations in slot order.
struct ArayuzTanimi {
    QString kimlik;   // "{EB171C5E-26CB-CE65-55D7-B4A73F4E2387}"
    QString ad;       // "EFaturaEDMPort"
    QString birim;    // the binding's name ("kullanilan", "genis", "eirsaliye")
    QString adAlani;
    QString kodlama = QStringLiteral("utf-8");
    QString soapAction = QStringLiteral("%operationName%Request");
    bool belge = true;  // ioDocument
    bool literal = true; // ioLiteral
    std::vector<IslemTanimi> islemler;
};

} // namespace darvo::edocs::soap
