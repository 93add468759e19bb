/*
 * Answers a mailbox query for one tax number by driving a single EDM session behind the
 * MukellefServisi interface. The caller logs in with giris, queries with sorgula and ends with
 * cikis; all three work on the same m_oturum, whose SessionID carries the login from one call to
 * the next. edmMukellefServisleri hands out factories, so no session object exists until one of
 * them is called.
 */
#include "edocs/EdmMukellefServisi.h"

#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFatura.h"
#include "edocs/TEFaturaEDM.h"
#include "edocs/TEIrsaliyeEDM.h"

#include <stdexcept>

namespace darvo::edocs {

namespace {

std::unique_ptr<EdmOturumu> mukellefOturumu(EdmPortTuru tur, const QSqlDatabase& db, UserPort& port,
                                            const QString& kokKlasor)
{
    if (tur == EdmPortTuru::EIrsaliye)
        return std::make_unique<TEIrsaliyeEDM>(db, port, kokKlasor);
    return std::make_unique<TEFaturaEDM>(db, port, kokKlasor);
}

} // namespace

EdmMukellefServisi::EdmMukellefServisi(EdmPortTuru tur, const QSqlDatabase& db, UserPort& port,
                                       const QString& kokKlasor)
    : m_db(db), m_oturum(mukellefOturumu(tur, db, port, kokKlasor))
{
}

// A session still open is closed by the integrator object itself.
EdmMukellefServisi::~EdmMukellefServisi() = default;

bool EdmMukellefServisi::giris(QString& mesaj)
{
    return m_oturum->loginWithFirmAccount(mesaj);
}

QList<MukellefKaydi> EdmMukellefServisi::sorgula(const QString& vergiNo)
{
    QList<TMukellefDurum> liste;
    // The false keeps the query from also writing a list file. On failure the reason is in
    // IslemSonucMesaji, which the session's next call overwrites, so it is copied into the
    // exception at once.
    if (!m_oturum->EDMMukellefSorgula(vergiNo, &liste, false))
        throw std::runtime_error(m_oturum->IslemSonucMesaji.toStdString());
    QList<MukellefKaydi> sonuc;
    for (const TMukellefDurum& d : liste)
        sonuc.append({d.GibUserUNIT, d.GibUserALIAS});
    return sonuc;
}

void EdmMukellefServisi::cikis()
{
    // A failed logout is not reported from here: SessionID then stays set, and the session's
    // destructor tries once more.
    if (m_oturum->SessionID.isEmpty())
        return;
    QString mesaj;
    m_oturum->EDMLogOut(m_oturum->SessionID, mesaj);
}

MukellefServisleri edmMukellefServisleri(const QString& kokKlasor)
{
    MukellefServisleri s;
    s.hazir = [](const QSqlDatabase& db) { return EntegratorAktifMi(db, QStringLiteral("Edm")); };
    // kokKlasor is captured by value because the factory runs after this function has returned.
    s.efatura = [kokKlasor](const QSqlDatabase& db, UserPort& port) -> std::unique_ptr<MukellefServisi> {
        return std::make_unique<EdmMukellefServisi>(EdmPortTuru::EFatura, db, port, kokKlasor);
    };
    s.eirsaliye = [kokKlasor](const QSqlDatabase& db, UserPort& port) -> std::unique_ptr<MukellefServisi> {
        return std::make_unique<EdmMukellefServisi>(EdmPortTuru::EIrsaliye, db, port, kokKlasor);
    };
    return s;
}

} // namespace darvo::edocs
