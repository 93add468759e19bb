#pragma once
// A sales invoice of the firm database carried to the integrator: the
// e-invoice object built from its FATURA row, its lines and the rows they
// point to (EFaturaNesnesiOlustur); a draft uploaded (FaturaTaslakGonder);
// the invoice given its number, sent and its status recorded
// (TaslakOnaylaGonder). Each call builds and writes its own document before
// it opens its own integrator session (a refused document opens none), and
// logs out on every path.
//
// Sending goes through the invoice's sending state (edocs/EFaturaDurumu.h):
// the invoice is claimed before anything is built, so one invoice is sent
// once whoever else tries at the same time; a failure before the send puts
// the state back and changes nothing else; E_FATURA_NO is written with the
// move to GONDERILDI. A send whose outcome is unknown (no answer came) is
// settled by a status query by ETTN at once or, failing that, by the next
// sender once the claim is older than the integrator's reply time-out.
//
// What the build refuses (told in the message): a sending method other than
// e-invoice (2) or e-archive (3); a scenario or type naming no value; no
// lines; a line in another currency than the document's; a line without an
// exchange rate; a line in a unit none of its stock card's; a line in a unit
// without an official code whose price does not divide exactly in the
// card's main unit. A stock line goes out as stored, in its unit's official
// code (eDocumentLineUnit), so quantity times price is its amount.

#include "edocs/EFatura.h"
#include "edocs/EFaturaDurumu.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

class TEFaturaEDM;

enum class GonderimSonucu {
    Yok,             // nothing tried yet
    Gonderildi,      // sent, its status read and recorded
    DurumOkunamadi,  // sent; the status could not be read
    Yuklendi,        // a draft uploaded
    Hata,            // refused or failed; the invoice is as it was
    Sahiplenilmis,   // another sender has it, or it was sent already
    SonucBilinmiyor, // sent, no answer: left claimed until a status query settles it
};

// `Metin` with every blank removed.
QString BosluktanBol(const QString& Metin);

// A claim older than this, in seconds (the integrator's reply time-out plus
// a margin), belongs to a sender that stopped halfway.
int yarimKalanGonderimSaniyesi(const QSqlDatabase& db);

// What a sender of one kind of document keeps: the connection, the window's
// port, the data folder, the user, the moves of that kind's sending state,
// how its last draft or send ended and the UBL file it wrote last.
class DocumentSender {
public:
    DocumentSender(const DocumentSender&) = delete;
    DocumentSender& operator=(const DocumentSender&) = delete;

    // How the last draft or send ended.
    GonderimSonucu sonuc() const { return m_sonuc; }
    EFaturaDurumGecisleri& gecisler() { return m_gecis; }
    // The UBL file of the last build written, empty when none.
    const QString& xmlDosyasi() const { return m_xml; }

protected:
    // `kullanici` empty: the logged-in user; `kullanici` and `istasyon` go
    // into the state's log.
    DocumentSender(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici, QString istasyon,
                   EBelgeTuru tur);
    ~DocumentSender() = default;

    QSqlDatabase m_db;
    UserPort& m_port;
    QString m_kok;
    QString m_kullanici;
    EFaturaDurumGecisleri m_gecis;
    GonderimSonucu m_sonuc = GonderimSonucu::Yok;
    QString m_xml;
};

class EFaturaGonderimi : public DocumentSender {
public:
    // `kokKlasor` is the data folder (the UBL files go under its
    // E-BELGELER, downloads under its EFatura).
    EFaturaGonderimi(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici = {},
                     QString istasyon = {});
    ~EFaturaGonderimi();

    // Fills `EFatura` from invoice `IndexNo`. `numara`, when given, is the
    // number the document carries (the approval's FATNO); otherwise the
    // stored E_FATURA_NO. Gives the invoice an ETTN when it has none.
    bool EFaturaNesnesiOlustur(TFatura& EFatura, QString& Mesaj, qint64 IndexNo,
                               const std::optional<QString>& numara = std::nullopt);
    // Uploads a draft (numbered or with the placeholder number) and records
    // its status. The sending state does not move; a sent invoice is refused.
    bool FaturaTaslakGonder(QString& Mesaj, bool Numarali, qint64 IndexNo);
    // Claims, builds with FATNO, sends, records the status, marks it sent.
    // True when sent (the message then says whether the status was read).
    bool TaslakOnaylaGonder(QString& Mesaj, qint64 IndexNo);

    // A claim older than this (the reply time-out plus a margin) belongs to
    // a sender that stopped halfway.
    int bayatSaniye() const;

private:
    std::unique_ptr<TEFaturaEDM> girisYap(QString& Mesaj);
    // Writes the document (kept in m_xml), then logs in: what the writer
    // refuses is refused before the integrator is called. The logged-in
    // session; nothing, with the reason in `Mesaj`, on either refusal.
    std::unique_ptr<TEFaturaEDM> yazipGirisYap(TFatura& f, bool taslak, QString& Mesaj);
    bool yarimKalaniCoz(QString& Mesaj, qint64 IndexNo, const QString& fatNo, const QString& ettn);
};

// The diagnostic dump of an incoming invoice: the newest document of the
// folder the downloads of incoming invoices go to (<root>/EFatura/GELEN),
// described line by line: its path; the signatory's name ("Text :",
// "NodeName :", "LocalName :"); "Fatura No :" and "CustomerNode :" of the
// tax total; the first nodes named cbc:ID, ID, :ID and Signature
// ("LNodeElement 1:" to "LNodeElement 4:"); the document's children with
// their texts; under the signature, its attribute "attrName" and its
// children. False with the reason when there is no file or it cannot be
// read as XML.
bool GelenUblDokumu(const QString& kokKlasor, QStringList& satirlar, QString& Mesaj);
// The same for one file.
bool GelenUblDosyasiDokumu(const QString& dosya, QStringList& satirlar, QString& Mesaj);

} // namespace darvo::edocs
