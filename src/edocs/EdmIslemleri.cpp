/*
 * Opens an integrator session with the firm's account for two questions: the remaining credits,
 * asked once, and whether a number is free, asked repeatedly through a returned function that
 * keeps its session between calls.
 */
#include "edocs/EdmIslemleri.h"

#include "core/UserPort.h"
#include "edocs/TEFaturaEDM.h"


#include <memory>

namespace darvo::edocs {

namespace {

// A logged-in session, or nothing and the reason. The settings ask with the
// "Edm" row whether or not it is the active one.
std::unique_ptr<TEFaturaEDM> girisYap(const QSqlDatabase& db, UserPort& port, const QString& kok, QString& hata)
{
    auto s = std::make_unique<TEFaturaEDM>(db, port, kok);
    // On failure the session is destroyed here and only the text in hata remains.
    if (!s->loginWithFirmAccount(hata, false))
        return nullptr;
    return s;
}

} // namespace

std::optional<int> kontorSorgula(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor)
{
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = girisYap(db, port, kokKlasor, hata);
    if (!s) {
        port.warn(QStringLiteral("E-Fatura İşlem"), hata);
        return std::nullopt;
    }
    return s->EDMMukellefKontorMiktari();
}

NumaraSorusu edmNumaraSorusu(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor)
{
    struct Durum {
        std::unique_ptr<TEFaturaEDM> oturum;
        QString girisHatasi;
        bool denendi = false;
    };
    // Shared, because copies of the returned function must use the same session and the same login
    // result.
    auto d = std::make_shared<Durum>();
    // port is held by reference and must outlive every copy of the function.
    return [d, db, &port, kokKlasor](const QString& no) {
        if (!d->denendi) {
            // Set before the attempt, so a failed login is not repeated for each number.
            d->denendi = true;
            d->oturum = girisYap(db, port, kokKlasor, d->girisHatasi);
        }
        if (!d->oturum)
            return NumaraCevabi{NumaraCevabi::Hata, d->girisHatasi};
        return d->oturum->numaraSor(no);
    };
}

} // namespace darvo::edocs
