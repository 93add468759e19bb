#pragma once
// The taxpayer query of the account card ("Mükellef Sorgulama") over the
// EDM e-invoice service: a session logs in with the firm's service user,
// asks for the receiving mailboxes of a tax number and logs out.
//
// edmMukellefServisleri() is what the e-document area installs for the
// card (MukellefSorgulama::setServisler): ready while the "Edm" integrator
// is active. The e-dispatch service is not part of this program yet; the
// card tells the user so after the e-invoice query.

#include "accounts/MukellefSorgulama.h"
#include "edocs/EdmOturumu.h"

#include <QString>

#include <memory>

namespace darvo::edocs {

class EdmOturumu;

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
