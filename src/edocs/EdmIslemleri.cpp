#include "edocs/EdmIslemleri.h"

#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/TEFaturaEDM.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace darvo::edocs {

namespace {

struct Hesap {
    QString kullanici, sifre;
};

// The service account of the "Edm" row; nothing and the reason in `hata`.
std::optional<Hesap> edmHesabi(const QSqlDatabase& db, QString& hata)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT KULLANICI_ADI, SIFRE FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = ?")))
        throw DatabaseError(q.lastError());
    q.addBindValue(QStringLiteral("Edm"));
    if (!q.exec())
        throw DatabaseError(q.lastError());
    if (!q.next()) {
        hata = QStringLiteral("E-Fatura entegratör tanımı (Edm) yok: E-Fatura Tanımları'nda girilmelidir.");
        return std::nullopt;
    }
    return Hesap{q.value(0).toString().trimmed(), q.value(1).toString()};
}

// A logged-in session, or nothing and the reason.
std::unique_ptr<TEFaturaEDM> girisYap(const QSqlDatabase& db, UserPort& port, const QString& kok, QString& hata)
{
    const std::optional<Hesap> h = edmHesabi(db, hata);
    if (!h)
        return nullptr;
    auto s = std::make_unique<TEFaturaEDM>(db, port, kok);
    if (!s->EDMLogin(h->kullanici, h->sifre, hata))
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
    auto d = std::make_shared<Durum>();
    return [d, db, &port, kokKlasor](const QString& no) {
        if (!d->denendi) {
            d->denendi = true;
            d->oturum = girisYap(db, port, kokKlasor, d->girisHatasi);
        }
        if (!d->oturum)
            return NumaraCevabi{NumaraCevabi::Hata, d->girisHatasi};
        return d->oturum->numaraSor(no);
    };
}

} // namespace darvo::edocs
