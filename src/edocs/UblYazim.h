#pragma once
// What the UBL-TR writers share (the invoice's UblFaturaYazici and the
// dispatch note's UblIrsaliyeYazici): the element helpers over one
// QXmlStreamWriter, the party and address blocks, the signature placeholder
// and cac:Signature, the checks of numbers and dates the authority applies,
// and the save that leaves no file behind unless the new one is whole.

#include "edocs/EFatura.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <functional>

namespace darvo::edocs {

// The number of a draft that has none yet (3 characters of series, the
// year, 9 digits of sequence: the form the authority checks).
inline const QString kTaslakNo = QStringLiteral("ABC2009123456789");
// The namespace of the signature placeholder.
inline const QString kImzaYeriNs = QStringLiteral("urn:darvo:edocs:imza-yeri");

// An account code made a folder name: no separators, drive letters, ".." or
// leading dots; characters a folder name cannot hold become "_".
QString guvenliKlasorAdi(const QString& kod);

namespace ubl {

inline const QString kDsNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
inline const QString kXadesNs = QStringLiteral("http://uri.etsi.org/01903/v1.3.2#");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// `s` is exactly `uzunluk` digits.
bool rakamlar(const QString& s, int uzunluk);
// A Turkish tax number (10 digits) or personal number (11), blanks at the ends ignored.
bool vknTckGecerli(const QString& s);
// 36 characters, 8-4-4-4-12 capital hexadecimal digits.
bool ettnGecerli(const QString& s);
// A real date written "yyyy-MM-dd".
bool tarihGecerli(const QString& s);
// The checks every document's head gets, as a Turkish message; empty when
// it passes: the number (`belge` names the kind, "E-Fatura"; a draft may go
// without one), the ETTN and the issue date (`tarihAdi`, "Fatura tarihi").
QString basDenetle(const QString& no, bool taslak, bool (*noGecerli)(const QString&), const QString& belge,
                   const QString& ornekNo, const QString& ettn, const QString& tarih, const QString& tarihAdi);
// "VKN" for 10 characters (blanks at the ends ignored), otherwise "TCKN".
QString kimlikTuru(const QString& vkn);
// Line `satir` (from 1) of stock `stokKodu` has no unit code: the code is the
// stock card's official unit, so the message sends the user to that box.
QString birimKoduYokMesaji(int satir, const QString& stokKodu);

// Element helpers: cac: aggregates opened and closed, cbc: values with or
// without one attribute, amounts in the document's currency.
class Yazar {
public:
    Yazar(QXmlStreamWriter& w, QString paraBirimi) : m_w(w), m_para(std::move(paraBirimi)) {}

    QXmlStreamWriter& xml() { return m_w; }
    void bas(const QString& ad);
    void son() { m_w.writeEndElement(); }
    void cbc(const QString& ad, const QString& metin);
    void cbc(const QString& ad, const QString& nitelik, const QString& deger, const QString& metin);
    // An amount rounded to 2 with the document's currency.
    void tutar(const QString& ad, const Decimal& d);
    // A number rounded to `basamak` decimals.
    void sayi(const QString& ad, const Decimal& d, int basamak);

private:
    QXmlStreamWriter& m_w;
    QString m_para;
};

// An indenting writer into memory for one document and its Yazar with the
// document's currency; finish() ends the document and gives its bytes.
class DocumentBuffer {
public:
    explicit DocumentBuffer(const QString& paraBirimi);
    DocumentBuffer(const DocumentBuffer&) = delete;
    DocumentBuffer& operator=(const DocumentBuffer&) = delete;

    QXmlStreamWriter& w() { return m_w; }
    Yazar& y() { return m_y; }
    QByteArray finish();

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_w;
    Yazar m_y;
};

// cac:PostalAddress: Room, BuildingName, BuildingNumber and PostalZone only
// when given; the country "Türkiye" when none is.
void adres(Yazar& y, const TAdres& a);
// cac:Party of the firm (with `gonderici`: its MERSİS and trade register
// numbers) or of a customer with a Turkish tax number: every
// PartyIdentification before PartyName; the name for a VKN, the person for
// a TCKN ("." for a missing family name).
void taraf(Yazar& y, const TCari& c, const TGonderici* gonderici);
// Starts the document: the XML declaration, the namespaces of UBL-TR, the
// root element `kokAdi` in `belgeNs` and its schema location `xsd`.
void belgeBasi(QXmlStreamWriter& w, const QString& belgeNs, const QString& kokAdi, const QString& xsd);
// ext:UBLExtensions holding our placeholder, where the integrator signs.
void imzaYeri(QXmlStreamWriter& w);
// cac:Signature in the name of the firm, pointing at that signature.
void imza(Yazar& y, const TCari& firma);

// What the head of a document names that is its kind's own.
struct DocumentHead {
    QString rootNs, rootName, xsd;     // as belgeBasi takes them
    QString profile;                   // cbc:ProfileID
    QString number;                    // cbc:ID; a draft without one carries kTaslakNo
    QString time;                      // cbc:IssueTime
    QString typeCodeElement, typeCode; // the type code element and its value
};
// The head every document opens with: belgeBasi, the place the integrator
// signs in, the versions, profile, number, copy flag, ETTN, date, time, type
// code and the notes.
void writeDocumentHead(QXmlStreamWriter& w, Yazar& y, const TBelge& b, const DocumentHead& bb);
// The firm's signature and its party as the element `eleman`
// (AccountingSupplierParty, DespatchSupplierParty).
void writeSupplierParty(Yazar& y, const TGonderici& g, const QString& eleman);

// Checks, writes and saves one document: `denetim` gives the refusal (empty
// when the document may be written), `yazim` the bytes. The folder is made
// and the file written through QSaveFile, so an existing file is replaced
// only by a whole new one. Returns `yol`, or an empty text with the reason
// in `hata`; a refusal or failure leaves no file. `belgeAdi` names the
// document in the messages ("E-Fatura").
QString denetleVeKaydet(const std::function<QString()>& denetim, const std::function<QByteArray()>& yazim,
                        const QString& klasor, const QString& yol, const QString& belgeAdi, QString* hata);

} // namespace ubl
} // namespace darvo::edocs
