#pragma once
// What the cards of the cash boxes, bank accounts and employees share
// without their windows: the card's dataset over the account table in code
// order, the port of the window, the save guard that runs the card's own
// checks, a new card with the code proposed in the group the user types,
// and the opening balance.
//
//   class KasaKart : public HesapKarti {
//       KasaKart(db, port) : HesapKarti(db, port, {HesapTuru::Kasa, HakKodu, "Otomatik KasaKod Üret", ...}) {}
//       void yeni() { yeniKart(); }           // the card's "new" button
//       void yeniKartDegerleri(Dataset&) override;  // the card's own defaults
//       bool kaydedilebilir() override;       // the card's own checks
//   };
//
// However a card is begun (its button, F2, the menu's "Yeni ... Kartı", the
// navigator bar's Ctrl+Ins), the new row is active, takes the card's own
// defaults and asks for its code at once.

#include "core/UserPort.h"
#include "db/Dataset.h"
#include "treasury/DevirYazici.h"
#include "treasury/Hesap.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::treasury {

class HesapKarti {
public:
    // What tells one card from another.
    struct Tanim {
        HesapTuru tur;          // the card table and its code (hesapTablolari)
        const char* hakKodu;    // 'E' adds, 'D' changes (the opening too), 'S' deletes
        // The prompt of "generate code": its title and question, the group
        // proposed and the longest group typed.
        const char* kodBasligi;
        const char* kodSorusu;
        const char* kodOneki;
        int grupUzunlugu;
        // A card saved without a code stops quietly with the cursor in it;
        // otherwise kaydedilebilir() says what is missing.
        bool bosKodSessiz = true;
    };

    HesapKarti(const HesapKarti&) = delete;
    HesapKarti& operator=(const HesapKarti&) = delete;
    virtual ~HesapKarti();
    // The window's port, once the window exists.
    void setPort(UserPort& port) { m_port = &port; }

    // The accounts in code order.
    Dataset& kart() { return m_kart; }
    void open();

    // "generate code": asks for the group and writes the proposal while the
    // card is inserted or edited. nullopt when the prompt was cancelled.
    std::optional<QString> kodUret();
    // The checks before a save ("Kaydet"): false after telling the user.
    virtual bool kaydedilebilir() = 0;

    // "Devir Bilgilerini Değiştir": rights 'D', the question, then the one
    // opening row. False when refused or not confirmed.
    bool devirDegistir(const Devir& devir);
    std::optional<Devir> devir() const;

protected:
    HesapKarti(const QSqlDatabase& db, UserPort& port, const Tanim& tanim);
    // A new card: the add right, then a new row (which the dataset's insert
    // hooks fill and give its code).
    void yeniKart();
    // The card's own values of a new row, after AKTIF 1.
    virtual void yeniKartDegerleri(Dataset& kart) { (void)kart; }
    // What a new card takes once the code prompt was answered (not cancelled).
    virtual void kodAlindi() {}

    QSqlDatabase m_db;
    UserPort* m_port;
    Dataset m_kart;

private:
    QString kodAlani() const { return QLatin1String(hesapTablolari(m_tanim.tur).kodAlani); }

    Tanim m_tanim;
};

} // namespace darvo::treasury
