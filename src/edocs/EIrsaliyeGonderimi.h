#pragma once
// A sales dispatch note carried to the integrator's e-dispatch service: a
// draft uploaded (IrsaliyeTaslakGonder), the note numbered with its IRSNO
// and sent (IrsaliyeTaslakOnaylaGonder), its status read again later
// (IrsaliyeDurumGuncelle). Each call builds its own document from the
// note's rows (edocs/EIrsaliyeNesnesi.h), opens its own session
// (edocs/TEIrsaliyeEDM.h) and logs out on every path.
//
// Sending goes through the note's sending state (edocs/EFaturaDurumu.h,
// dispatch kind): the note is claimed before anything is built, so one note
// is sent once whoever else tries at the same time; a failure before the
// send puts the claim back and changes nothing else; E_IRSALIYE_NO is
// written with the move to GONDERILDI, never before. A send whose outcome
// is unknown (no answer came) is settled by a status query by ETTN at once
// or, failing that, by the next sender once the claim is older than the
// integrator's reply time-out. A note being sent or sent keeps its document
// (schema/0200) and is not sent or uploaded again.
//
// The status comment E_IRSALIYE_DURUM is written by an update of its own,
// and only when the status was read: a failed or impossible status read
// keeps the comment stored and the message says so. E-dispatch notes keep
// no status history.
//
// Each routine returns true when done; `Mesaj` is what to show: the
// refusal (a build refusal included) or the session's messages, one a line.

#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EFatura.h"
#include "edocs/EFaturaDurumu.h"
#include "edocs/EFaturaGonderimi.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

class TEIrsaliyeEDM;
namespace eirsaliye {
class TIrsaliye;
}

// The short Turkish comment of a dispatch note's status, stored in
// IRSALIYE.E_IRSALIYE_DURUM: the e-invoice's comment, by the same rules.
inline QString IrsaliyeDurumYorumu(const TFaturaDurumu& Durum)
{
    return DurumYorumuOlustur(Durum);
}

// The texts the routines answer with.
namespace irsaliyeMesaji {
inline const QString NumaraYok = QStringLiteral("Müsait Irsaliye numarası sorgulanamadı. İşlem durduruldu.");
inline const QString Bulunamadi = QStringLiteral("Satış irsaliyesi bulunamadı.");
inline const QString Gonderilmis = QStringLiteral("Bu irsaliye daha önce e-irsaliye olarak gönderilmiş.");
inline const QString Gonderiliyor = QStringLiteral("Bu irsaliye şu anda başka bir iş istasyonunda gönderiliyor.");
inline const QString DurumGuncellendi = QStringLiteral("Faturanızın Durumu Güncellenmiştir..");
inline const QString EttnYok = QStringLiteral("İrsaliyenin ETTN bilgisi yok; durumu sorgulanamadı.");
// Followed by the session's reason.
inline const QString DurumOkunamadi = QStringLiteral("İrsaliye durumu okunamadı, kayıtlı durum değiştirilmedi: ");
inline const QString DurumOnEki = QStringLiteral("İrsaliye durumu: ");
} // namespace irsaliyeMesaji

class EIrsaliyeGonderimi : public DocumentSender {
public:
    // `kokKlasor` is the data folder (the UBL files go under its
    // E-BELGELER). `kullanici` and `istasyon` go into the state's log.
    EIrsaliyeGonderimi(QSqlDatabase db, UserPort& port, QString kokKlasor, QString kullanici = {},
                       QString istasyon = {});
    ~EIrsaliyeGonderimi();

    // Uploads the note as a draft (its stored E_IRSALIYE_NO or the
    // placeholder number) and stores the status comment when the status
    // could be read. The state does not move; a note being sent or sent is
    // refused.
    bool IrsaliyeTaslakGonder(QString& Mesaj, qint64 IndexNo);
    // Claims the note, builds it with IRSNO, sends it, marks it sent with
    // its number and stores the status comment when the status could be
    // read. True when sent.
    bool IrsaliyeTaslakOnaylaGonder(QString& Mesaj, qint64 IndexNo);
    // Reads the status of the note's ETTN and stores its comment. True (with
    // "Faturanızın Durumu Güncellenmiştir..") only when the status was read.
    bool IrsaliyeDurumGuncelle(QString& Mesaj, qint64 IndexNo);


private:
    // Logs `s` in with the firm's service account; false (with the
    // reason after the log in `Mesaj`) when the login failed.
    bool girisYap(TEIrsaliyeEDM& s, QStringList& log, QString& Mesaj);
    // Writes the note (kept in m_xml), then logs in: what the writer refuses
    // is refused before the integrator is called. The logged-in session;
    // nothing, with the reason in `Mesaj`, on either refusal.
    std::unique_ptr<TEIrsaliyeEDM> yazipGirisYap(eirsaliye::TIrsaliye& e, bool taslak, QStringList& log,
                                                 QString& Mesaj);
    // The status of `ettn` read and its comment stored; the line for the log.
    bool durumuYaz(TEIrsaliyeEDM& s, qint64 IndexNo, const QString& ettn, QString& satir);
    // The comment of status `d` stored on the note; the comment.
    QString yorumuYaz(qint64 IndexNo, const TFaturaDurumu& d);
    bool yarimKalaniCoz(QString& Mesaj, qint64 IndexNo, const QString& irsNo, const QString& ettn);
};

} // namespace darvo::edocs
