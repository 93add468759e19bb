#pragma once
// "Mükellef Sorgulama": asks the e-document integrator whether the account
// receives e-invoices and e-dispatch notes, and under which mailbox
// aliases, and writes the answer into the card (left in edit for the user
// to save).
//
// The integrator's web service belongs to the e-document area, which sits
// above this one; it installs its services here (setServisler). Until it
// does, or while the integrator is not configured, the button says so and
// changes nothing.
//
// A failed login of either query is reported with the service's message
// and leaves that query's fields as they were; a failed e-invoice query is
// reported and the e-dispatch query still runs. A query's answer is written
// only after it arrived whole, so an error never leaves half of it.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace darvo {

class Dataset;
class UserPort;

// One answer row of the integrator: GibUserUNIT ("PK" for a receiving
// mailbox) and GibUserALIAS.
struct MukellefKaydi {
    QString birim;
    QString etiket;
};

// One session with the integrator's e-invoice or e-dispatch service.
class MukellefServisi {
public:
    virtual ~MukellefServisi() = default;
    // Logs in with the configured user; false with the service's message.
    virtual bool giris(QString& mesaj) = 0;
    // The taxpayer's rows; throws std::exception on a service error.
    virtual QList<MukellefKaydi> sorgula(const QString& vergiNo) = 0;
    virtual void cikis() = 0;
};

struct MukellefServisleri {
    using Uretici = std::function<std::unique_ptr<MukellefServisi>(const QSqlDatabase& db, UserPort& port)>;
    // Whether the integrator is active for this firm.
    std::function<bool(const QSqlDatabase&)> hazir;
    // A session of each service on the firm's database; messages of the
    // service itself go to `port`.
    Uretici efatura;
    Uretici eirsaliye;
};

struct MukellefSonucu {
    bool sorgulandi = false;
    // The aliases to choose from when there was not exactly one.
    QStringList efaturaSecenekleri, eirsaliyeSecenekleri;
};

class MukellefSorgulama {
public:
    static void setServisler(MukellefServisleri s);
    static const MukellefServisleri& servisler();

    // Runs the query for the card `kart` is on (VERGINUMARASI) and writes
    // VERGI_DAIRESI_EMAIL, CARI_GONDERIM_PK_ADDRESS, CARI_IRSALIYE_PK_ADDRESS
    // and FATURA_GONDERI_TIPI, leaving the card in edit.
    static MukellefSonucu sorgula(Dataset& kart, const QSqlDatabase& db, UserPort& port);
};

} // namespace darvo
