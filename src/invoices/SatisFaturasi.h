#pragma once
// The sales invoice without its window: the Document over FATURA (TIP 2)
// with its stock lines (FATURA_HAREKET) and service lines (FATURA_MASRAF),
// and the rules of its header.
//
// The window binds its controls to belge().header(), lines() and
// secondLines() and forwards the user's moves here:
//   - a new invoice: the user's series (USERS.FATURASERINO, "A" without
//     one), paper sending, open, prices without VAT, the time of day;
//   - the number: entering the empty number of a new invoice proposes the
//     series' next number; an electronic invoice's first number of the
//     series is the fiscal year followed by "000000001"; leaving it with an
//     electronic method warns when it does not start with the fiscal year
//     ("Hatalı Yıl"), and a paper invoice does not leave its series or
//     number empty;
//   - the sending method takes the user's series for that method;
//   - the customer: a saved invoice keeps its customer; choosing one sets
//     the sending method from the customer's own;
//   - the save: the back-date lock, the customer, a number another
//     workstation took meanwhile (the invoice restarts on the next number,
//     keeping its series, sending method and the header's values), the
//     withholding and exemption codes of those e-invoice types;
//   - the amount in words, after every change of the totals;
//   - F2, F4 and closing.
// The database computes every total and posts the movements; see
// docs/INVOICES.md.
#include "document/Document.h"
#include "stock/StokFisSatirlari.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::invoices {

// Whether e-invoicing is in use and through which integrator ("Edm",
// "Tessal"). The e-document settings provide it; until they exist it is
// not in use.
struct EFaturaDurumu {
    bool kullaniliyor = false;
    QString entegrator;
    bool edm() const { return kullaniliyor && entegrator == QLatin1String("Edm"); }
};
EFaturaDurumu eFaturaDurumu();
// Installs where the state comes from (the e-document settings; tests).
void setEFaturaDurumuKaynagi(std::function<EFaturaDurumu()> kaynak);

// FATURA.GONDERIM_SEKLI.
namespace gonderim {
constexpr int Kagit = 1;
constexpr int EFatura = 2;
constexpr int EArsiv = 3;
} // namespace gonderim

// The document of the sales invoices.
DocumentSpec satisFaturasiTanimi();

// The first electronic number of a fiscal year: 2026 gives 2026000000001.
qint64 elektronikIlkNumara(int yil);
// Whether an electronic number starts with the fiscal year.
bool numaraYilaUygun(const QString& numara, int yil);
QString hataliYilMesaji(int yil);

class SatisFaturasi {
public:
    // The rules hook themselves onto `belge`, a document of
    // satisFaturasiTanimi() that the window (or a test) owns.
    SatisFaturasi(Document& belge, UserPort& port);
    static std::unique_ptr<Document> belgeOlustur(const QSqlDatabase& db);
    ~SatisFaturasi();
    SatisFaturasi(const SatisFaturasi&) = delete;
    SatisFaturasi& operator=(const SatisFaturasi&) = delete;

    Document& belge() { return m_belge; }
    Dataset& baslik() { return m_belge.header(); }
    Dataset& satirlar() { return m_belge.lines(); }
    Dataset& hizmetler() { return m_belge.secondLines(); }
    stock::StokFisSatirlari& stokSatirlari() { return *m_satirlar; }
    const EFaturaDurumu& eFatura() const { return m_eFatura; }

    void ac();
    // Moves the service grid's cursor to a field of the current line.
    std::function<void(const QString& alan)> hizmetAlaninaGit;
    // The firm's fiscal year (FIRMA.CARIYIL; the working year without one).
    int maliYil() const { return m_maliYil; }
    // The user's series for a sending method: FATURASERINO for paper,
    // FATURA_SERI's row of the method otherwise; "A" without one.
    QString kullaniciSerisi(int gonderimSekli) const;

    // ---- the header's boxes ----
    // Leaving the number or the series box: false when the cursor goes back
    // (a paper invoice's empty series or number, an electronic number not of
    // the fiscal year, which is told and does not block the save).
    bool numaraKutusundanCikis();
    bool seriKutusundanCikis();
    // Typing into the series of a new invoice empties its number.
    void seriYazildi();
    // A sending method chosen: the user's series of it, an empty number and
    // the e-invoice type and scenario of the method.
    void gonderimSekliSecildi(int sekil);
    // A customer chosen for a new invoice (the customer of a saved one does
    // not change): its sending method when the box is open.
    bool cariSecildi(const QString& cariKod);
    // The payment date prompt: the customer's term from the invoice date.
    std::optional<QDate> odemeTarihiSor();

    // ---- after changes of the totals ----
    // YAZIILE := the grand total in words, in the firm's currency.
    void yaziIleYenile();

    // ---- keys ----
    // F2: the line being entered is kept when it has a price, the invoice
    // gets its amount in words (one without lines is deleted), a new one
    // starts.
    void kaydetVeYeni();
    // Closing: an invoice without lines is deleted.
    void kapat();
    // F4: empty when a collection slip can be made for the invoice, else
    // why not ("Cari girilmemiş işleme devam edilemez!", "Fatura No girilmemiş
    // işleme devam edilemez!").
    QString tahsilatEngeli() const;

    // The barcode quick entry: the stock with this barcode becomes a saved
    // line ("Kayıt Bulunamadı" and false when none has it).
    // With `fiyatSor` ("Fiyatı Bana Sor "), the price is the one it gives
    // back, preset with the card's sales price.
    bool barkodGiris(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor = {});
    // "Paket Ekle ": every line of the package (FATURA_PAKET_AYRINTI) becomes
    // a stock line of the invoice with its quantity, price, unit, warehouse
    // and currency, all in one transaction: a line the database refuses
    // leaves none of them, and so does a foreign currency without a rate
    // of the invoice's day ("Döviz Kuru Girilmeden Satır Kaydedilemez").
    // Customer prices, lots and serial numbers are not asked. Returns the
    // number of lines added.
    int paketEkle(qint64 paket);
    // The package picker, then paketEkle(); 0 when none was chosen.
    int paketSecVeEkle();
    // F6 in the quantity (`miktarSutunu`) or unit-price column of a line
    // being entered: the line calculator works out the quantity or the unit
    // price from a total; false when no line is being entered or the user
    // cancelled.
    bool satirHesapla(bool miktarSutunu);
    // The invoice note (FATURANOTU) of the saved invoice.
    void notYaz(const QString& metin);

    // Texts of the save checks.
    static QString cariBosMesaji();     // "CariKodu Boş Geçilemez"
    static QString satisFiyatiAltindaMesaji(); // "DİKKAT!.. SATIŞ FİYATI ALIŞ FİYATININ ALTINDA"
    static QString kurYokMesaji();      // a foreign-currency line without a rate

private:
    void yeniFaturaVarsayilanlari(Dataset& b);
    void kayitKontrolleri(Dataset& b);
    void hizmetKurallari();
    int gonderimSekli() const;

    QSqlDatabase m_db;
    UserPort& m_port;
    EFaturaDurumu m_eFatura;
    int m_maliYil = 0;
    Document& m_belge;
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
};

} // namespace darvo::invoices
