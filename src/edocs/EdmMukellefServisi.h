#pragma once
// The taxpayer query of the account card ("Mükellef Sorgulama") over the
// EDM services: a session logs in with the firm's service user, asks for
// the mailboxes of a tax number and logs out, once on the e-invoice service
// (the "E-Fatura PK") and once on the e-dispatch service (the "E-İrsaliye
// PK"), each on its own port and address.
//
// edmMukellefServisleri() is what the e-document area installs for the
// card (MukellefSorgulama::setServisler): both services, ready while the
// "Edm" integrator is active.

#include "accounts/MukellefSorgulama.h"
#include "edocs/EdmOturumu.h"

#include <QString>

#include <memory>

namespace darvo::edocs {

class EdmMukellefServisi : public MukellefServisi {
public:
    // A session on the e-invoice or the e-dispatch service; `kokKlasor` is
    // the data folder the session keeps its files under.
    EdmMukellefServisi(EdmPortTuru tur, const QSqlDatabase& db, UserPort& port, const QString& kokKlasor);
    ~EdmMukellefServisi() override;

    bool giris(QString& mesaj) override;
    // A failed request throws std::runtime_error with the service's message.
    QList<MukellefKaydi> sorgula(const QString& vergiNo) override;
    void cikis() override;

private:
    QSqlDatabase m_db;
    std::unique_ptr<EdmOturumu> m_oturum;
};

MukellefServisleri edmMukellefServisleri(const QString& kokKlasor);

} // namespace darvo::edocs
