#pragma once
// The bank card (TF_Bankalar) without its window: the card's dataset, a new
// account with its proposed code, the save rule of a POS account, and the
// opening balance with its currency and rate.
//
// Rights "a071": 'E' to add, 'D' to change (the opening balance too), 'S'
// to delete.

#include "core/UserPort.h"
#include "db/Dataset.h"
#include "treasury/DevirYazici.h"

#include <QSqlDatabase>

#include <optional>

namespace darvo::treasury {

class BankaKart {
public:
    static constexpr const char* HakKodu = "a071";

    BankaKart(const QSqlDatabase& db, UserPort& port);
    BankaKart(const BankaKart&) = delete;
    BankaKart& operator=(const BankaKart&) = delete;
    void setPort(UserPort& port) { m_port = &port; }

    // The accounts the card shows (KREDI 0), in code order.
    Dataset& kart() { return m_kart; }
    void open();

    // A new account and its code ("&Banka Kod Üret" runs by itself).
    void yeni();
    std::optional<QString> kodUret();
    // A POS account names the expense card its commission goes to.
    bool kaydedilebilir();
    static QString komisyonKoduEksikMetni()
    {
        return QStringLiteral("Visa Hesabı Seçilirse \"Visa Komisyon Gider Kodu\" Boş Geçilemez");
    }

    bool devirDegistir(const Devir& devir);
    std::optional<Devir> devir() const;

private:
    QSqlDatabase m_db;
    UserPort* m_port;
    Dataset m_kart;
};

} // namespace darvo::treasury
