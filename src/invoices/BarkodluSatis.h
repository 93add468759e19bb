#pragma once
// The barcode sale ("Hızlı Fatura") without its window: a sales invoice
// (SatisFaturasi's rules, not a copy of them) made for the counter.
//   - A new invoice is closed (paid in cash), in the user's series with its
//     next number proposed at once, and takes the customer, cash box and
//     staff member of the last invoice saved here, for the whole run.
//   - A number another workstation saved meanwhile restarts the invoice on
//     the next one at its save, as the sales invoice does; only the saved
//     invoice moves the user's series and last number (USERS.FATURASERINO,
//     FATMAXNO).
//   - A scan becomes a saved line at once, of the card's default quantity,
//     or of one when the card names none. A refused scan (no stock with
//     that barcode, a line the checks refused) shows no dialog: its reason
//     is handed back for the screen's status line, so scanning goes on and
//     the cashier knows why.
#include "invoices/SatisFaturasi.h"

#include "core/UserPort.h"

#include <QStringList>

namespace darvo::invoices {

// The document of the barcode sale: a sales invoice under its own rights
// code ("a053").
DocumentSpec barkodluSatisTanimi();

struct TaramaSonucu {
    bool eklendi = false;
    QString durum; // the status line: why a scan was refused, or the line's warnings
};

// Passes everything through to the window's port, except the warnings
// while a scan runs, which it keeps for the status line.
class TaramaPortu : public UserPort {
public:
    explicit TaramaPortu(UserPort& asil) : m_asil(asil) {}
    bool allowed(const QString& code, QChar letter) override { return m_asil.allowed(code, letter); }
    void warn(const QString& title, const QString& text) override;
    bool ask(const QString& text) override { return m_asil.ask(text); }
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset,
                                  int maxLength = 0) override
    {
        return m_asil.prompt(title, question, preset, maxLength);
    }
    void focus(const QString& field) override { m_asil.focus(field); }

    // Before a scan adds a line: the header saved (its save speaks as any
    // save does), a line being typed dropped. False when there is no saved
    // header to add to.
    static bool satirHazirla(Dataset& baslik, Dataset& satirlar);
    // One line of the stock `stokKodu` added by `ekle` while the warnings are
    // kept: a line the database or the document refused (an invoiced slip)
    // is dropped, so the next scan goes on, and its message handed back; a
    // line not added without a warning says so.
    TaramaSonucu satirEkle(Dataset& baslik, Dataset& satirlar, const QString& stokKodu,
                           const std::function<bool()>& ekle);
    // A scan is one item: a new line a scan fills with a quantity of 0 or
    // less (a stock card naming no default quantity) takes 1 instead.
    void birerSay(Dataset& satirlar);

    bool taraniyor = false;
    QStringList uyarilar;

private:
    UserPort& m_asil;
};

namespace detail {
struct TaramaPortuSahibi {
    explicit TaramaPortuSahibi(UserPort& port) : tarama(port) {}
    TaramaPortu tarama;
};
} // namespace detail

class BarkodluSatis : private detail::TaramaPortuSahibi, public SatisFaturasi {
public:
    BarkodluSatis(Document& belge, UserPort& port);
    static std::unique_ptr<Document> belgeOlustur(const QSqlDatabase& db);
    ~BarkodluSatis() override;

    // Enter in the scanner box: the header is saved first (the save's own
    // checks speak as usual), then the stock with this barcode becomes a
    // saved line.
    TaramaSonucu tara(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor = {});

    // "Fatuara Sil - F4" and "Fatura Kalemi Sil - F6", each after its
    // question; false when not asked for or not confirmed.
    bool faturaSil();
    bool kalemSil();
    // "Fatura Düzelt": the saved header into edit, or an edited one saved.
    void duzelt();
    // F7: the staff member who made the sale.
    bool personelSec();
    // "Kasa Adı :": the name of the invoice's cash box; empty without one.
    QString kasaAdi() const;

    // What a new invoice takes from the last one saved here (the run's, in
    // the same firm: another firm opened meanwhile has its own accounts).
    struct Hatirlanan {
        QString firma;
        QString cariKod;
        QString kasaKodu;
        QString personel;
    };
    static Hatirlanan hatirlanan();
    static void unut(); // tests

    static QString faturaSilSorusu(); // "Fatura silinsinmi?"
    static QString kalemSilSorusu();  // "Fatura Kalemi silinsinmi?"
    static QString bulunamadiMesaji(); // "Kayıt Bulunamadı"

private:
    void yeniBarkodFaturasi(Dataset& b);
    void kaydedildi(Dataset& b);
    bool m_yeniKaydediliyor = false;
};

} // namespace darvo::invoices
