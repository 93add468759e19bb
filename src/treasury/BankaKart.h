#pragma once
// The bank card (TF_Bankalar) without its window: the card's dataset, a new
// account with its proposed code, the save rule of a POS account, and the
// opening balance with its currency and rate.
//
// Rights "a071": 'E' to add, 'D' to change (the opening balance too), 'S'
// to delete.

#include "core/Choices.h"
#include "treasury/HesapKarti.h"

#include <QSqlDatabase>

namespace darvo::treasury {

// The card shows the accounts of KREDI 0 only.
class BankaKart : public HesapKarti {
public:
    static constexpr const char* HakKodu = "a071";

    BankaKart(const QSqlDatabase& db, UserPort& port);

    // A new account and its code ("&Banka Kod Üret" runs by itself).
    void yeni() { yeniKart(); }
    // A POS account names the expense card its commission goes to.
    bool kaydedilebilir() override;
    // The expense cards a POS account's commission can go to: GIDERKODU
    // shown by GIDERAD, by name.
    static Choices giderKartlari(const QSqlDatabase& db);
    // The boxes beside the movement tab's buttons: the firm's own cheques
    // drawn on the account and not yet paid, and the account's card
    // receipts still waiting for settlement.
    static Decimal verilenCekToplami(const QSqlDatabase& db, const QString& bankaKodu);
    static Decimal bekleyenVisaToplami(const QSqlDatabase& db, const QString& bankaKodu);
    static QString komisyonKoduEksikMetni()
    {
        return QStringLiteral("Visa Hesabı Seçilirse \"Visa Komisyon Gider Kodu\" Boş Geçilemez");
    }

protected:
    void yeniKartDegerleri(Dataset& kart) override;
};

} // namespace darvo::treasury
