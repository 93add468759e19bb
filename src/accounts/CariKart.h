#pragma once
// The rules under the current-account card (TF_Cari) and the quick account
// card of the picker (TF_Cari_Hizli_Tanim).
//
// CariKart holds the card's dataset over CARI_BASLIK and hooks its rules onto
// it: rights, new-card defaults, the automatic code, the save checks and the
// card copy. The window binds its fields to kart(), calls the methods named
// after its buttons and asks durum() which controls to enable. What needs the
// user (the rights message, a warning, the group-code prompt, putting the
// focus on a field) goes through the Etkilesim the window supplies, so the
// rules run the same under a test.
//
// Both cards check the rights of the account card, "a011": E to add, D to
// change, S to delete. The quick card edits only the columns it shows (see
// hizliKolonlar()); the database fills the rest.
//
// What the database refuses by name arrives as DatabaseError from post() or
// remove(): CARI_VAR (a code saved meanwhile by another workstation),
// CARIDEGISTIRILEMEZ, CARISILINEMEZ.

#include "accounts/KodUretici.h"
#include "db/Dataset.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {

// The account-card settings of the logged-in user and the firm.
struct CariKartAyarlari {
    QString grupKodu;   // USERS.CARIGRUPKODU: group of a new card's code
    int kodUzunlugu = 0; // USERS.CARIKODUZUNLUK: characters after the group
    QString telKod;     // FIRMA.TELKOD: area code preset on a new card's phones

    // Read from the user's USERS row (`kullanici` upper-cased) and FIRMA.
    static CariKartAyarlari oku(const QSqlDatabase& db, const QString& kullanici);
};

// The cheque and note risk of one account, as an SQL expression over the
// account code `kod` (a column of the outer statement such as "C.CARIKOD",
// or "?" bound once): the received items it gave that are in the
// portfolio, at a bank, bounced, or endorsed and still counted
// (RISKDENDUS 0). The rule is the database's (EVRAK_RISKTE, schema/0147),
// by which it keeps the stored RISK as items change; the card's risk
// button, the year-end carry and the maintenance count it again with this.
QString cekSenetRiskiIfadesi(const QString& kod);

// What the card asks of its window.
struct CariKartEtkilesim {
    // The rights check, which tells the user itself when it refuses
    // (TF_Data.Hak). Empty: everything is allowed.
    std::function<bool(const QString& kod, QChar harf)> hak;
    // Shows a warning and returns when the user has read it.
    std::function<void(const QString& metin)> uyari;
    // The group-code prompt ("Otomatik Cari Kayıt Üret" / "Cari Kart için
    // Grup Kodu Girin"), preset with `oneri`; nullopt when cancelled.
    std::function<std::optional<QString>(const QString& oneri)> grupSor;
    // Puts the focus on the control of a field.
    std::function<void(const QString& alan)> odakla;
};

class CariKart {
public:
    enum class Tur { Tam, Hizli };

    static constexpr const char* HakKodu = "a011";

    CariKart(const QSqlDatabase& db, CariKartEtkilesim etkilesim, CariKartAyarlari ayarlar,
             Tur tur = Tur::Tam);
    // The same rules on a dataset the window owns (a card form's own
    // dataset, which its navigator bar and field bindings already watch).
    // The dataset must outlive the card; it is set up here, on `db`.
    CariKart(Dataset& kart, const QSqlDatabase& db, CariKartEtkilesim etkilesim, CariKartAyarlari ayarlar,
             Tur tur = Tur::Tam);
    CariKart(const CariKart&) = delete;
    CariKart& operator=(const CariKart&) = delete;

    // The card: every column of CARI_BASLIK in code order, read a window at
    // a time (full card), or the quick card's columns and no rows (it only
    // adds).
    Dataset& kart() { return m_kart; }
    // Opens on the account with this code (the first by code when empty or
    // unknown); the full card reads its neighbours as the user moves.
    void open(const QString& kod = {});
    // Accounts the full card reads at a time.
    static constexpr int kKartPenceresi = 20;

    // A new card: rights, defaults, then the automatic code as "&Cari Kod
    // Üret" makes it. Cancelling the prompt keeps the card with the group as
    // its code.
    void yeni();
    // "&Cari Kod Üret" (only while inserting): asks for the group, preset with
    // the code field's text, and writes the proposal into CARIKOD. A full
    // group is told to the user and leaves the code as it was. Returns the
    // proposal; nullopt when the prompt was cancelled or the card is not
    // being inserted.
    std::optional<KodOnerisi> kodUret();
    // "Cari &Kopyala" (only while browsing): a new card with the current
    // card's values, a fresh code and zero totals and risk, left in insert.
    void kopyala();
    // Saves the card being inserted or edited; the save checks run first.
    void kaydet() { m_kart.post(); }
    // "Cari Riski Hesapla": the account's received notes and cheques still
    // at the firm's risk (status 0, 3, 4 or 5, or 1 unless taken off the
    // risk) summed; a RISK that differs is written and the card saved. The
    // sum.
    Decimal riskHesapla();

    // Enabling of the card's controls by the card's state.
    struct Durum {
        bool toplamlarDuzenlenir = false; // TOPLAMBORC, TOPLAMALACAK edits
        bool kodDuzenlenir = false;       // CARIKOD edit and "&Cari Kod Üret"
        bool kopyalaEtkin = false;        // "Cari &Kopyala"
        bool sayfalarGorunur = false;     // pages 1 to 3 of the card form
        bool notGorunur = false;          // ISTIHBARAT memo
    };
    Durum durum() const;

    // The columns the quick card edits.
    static QStringList hizliKolonlar();
    // The group typed last into the prompt (the default of the prompt that a
    // duplicate code opens).
    QString sonGrup() const { return m_sonGrup; }

    // Texts of the save checks.
    static QString koduKullanilmisMetni() { return QStringLiteral("CariKod Önceden Girilmiş Yenisi Üretilecek"); }
    static QString eFaturaPkMetni() { return QStringLiteral("EFatura seçilen carini GİB PK sı boş olamaz"); }
    static QString unvanBosMetni() { return QStringLiteral("Firma Ünvanı 1 ( Adı ) boş geçilemez."); }
    static QString kodBosMetni() { return QStringLiteral("Cari Kod boş geçilemez."); }

private:
    void hakIste(QChar harf) const;
    void yeniKartDegerleri(Dataset& ds);
    void kaydetmedenOnce(Dataset& ds);
    std::optional<KodOnerisi> uret(const QString& oneri);
    bool kodVar(const QString& kod) const;
    void uyar(const QString& metin) const;

    QSqlDatabase m_db;
    CariKartEtkilesim m_etkilesim;
    CariKartAyarlari m_ayarlar;
    Tur m_tur;
    std::unique_ptr<Dataset> m_sahipli; // the card's own dataset, when the window has none
    Dataset& m_kart;
    QString m_sonGrup;
    bool m_yeniKaydediliyor = false; // the post under way makes the card
};

} // namespace darvo
