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
//   - the sending method takes the user's series for that method
//     (invoices/GonderimSerisi.h): without one an electronic method keeps
//     the series typed and tells the user where the series is set;
//   - a saved invoice not sent yet may be given another series and number
//     (typing the series empties the number, entering the empty number
//     proposes the series' next); a sent one keeps its number;
//   - the customer: a saved invoice keeps its customer; choosing one sets
//     the sending method from the customer's own;
//   - the save: the back-date lock, the customer, a number another
//     workstation took meanwhile (the invoice restarts on the next number,
//     keeping its series, sending method and the header's values), the
//     withholding and exemption codes of those e-invoice types;
//   - F4 and the packages.
// What it shares with the purchase invoice is in FaturaKurallari.
#include "invoices/FaturaKurallari.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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
// Where the state comes from, a hook (core/Hooks.h) the e-document settings
// (or a test) provide.
struct EFaturaDurumuKaynagi {
    using Function = std::function<EFaturaDurumu()>;
};

// The currency number (KUR_BASLIK.KURNO) of an ISO code, -1 when there is
// none: the e-document area provides it (a hook, core/Hooks.h). A line of
// an invoice sent through "Edm" is written in the currency of the invoice's
// E_FATURA_PARABIRIMI.
struct KurNoKaynagi {
    using Function = std::function<int(const QSqlDatabase& db, const QString& isoKodu)>;
};

// FATURA.GONDERIM_SEKLI.
namespace gonderim {
constexpr int Kagit = 1;
constexpr int EFatura = 2;
constexpr int EArsiv = 3;
} // namespace gonderim

// The document of the sales invoices.
DocumentSpec satisFaturasiTanimi();

// How a sales document in the user's series (the sales invoice, the sales
// dispatch note) is numbered: the number proposed is taken at the save, so
// one another workstation took meanwhile restarts the document then,
// keeping the fields `korunan` (in the order they are given back), and
// said; typing a series clears the number.
void satisNumaralamasi(DocumentSpec& s, const QStringList& korunan);

// The fiscal year electronic numbers start with: the firm's (FIRMA.CARIYIL),
// else the session's working year, else this year.
int maliYil(const QSqlDatabase& db);
// The number proposed for a new sales document sent by `gonderimSekli`: the
// series' next, `sonraki`, unless an electronic method's series is still
// empty (1), which starts at fiscal year `yil`'s first electronic number.
qint64 satisNumaraOnerisi(int gonderimSekli, qint64 sonraki, int yil);

// The first electronic number of a fiscal year: 2026 gives 2026000000001.
qint64 elektronikIlkNumara(int yil);
// Whether an electronic number starts with the fiscal year.
bool numaraYilaUygun(const QString& numara, int yil);
QString hataliYilMesaji(int yil);

class SatisFaturasi : public FaturaKurallari {
public:
    // The rules hook themselves onto `belge`, a document of
    // satisFaturasiTanimi() that the window (or a test) owns.
    SatisFaturasi(Document& belge, UserPort& port);
    static std::unique_ptr<Document> belgeOlustur(const QSqlDatabase& db);
    ~SatisFaturasi() override;

    const EFaturaDurumu& eFatura() const { return m_eFatura; }
    // The firm's fiscal year (FIRMA.CARIYIL; the working year without one).
    int maliYil() const { return m_maliYil; }
    // Whether the invoice shown went out as an e-invoice, or is going out
    // now (E_FATURA_DURUM 'GONDERILIYOR', 'GONDERILDI', or an e-invoice
    // number): its series and number then stay as they are.
    bool numarasiSabit() const;
    // A sales invoice past the queue (E_FATURA_DURUM being sent, sent, or
    // an answer of the integrator's) keeps what its document carries: the
    // database refuses every change of it (FATURA_E_KILIDI), and so does the
    // window, in the same words.
    QString belgeKilidi(bool silme = false) const override;

    // ---- the header's boxes ----
    // Leaving the number or the series box: false when the cursor goes back
    // (a paper invoice's empty series or number, an electronic number not of
    // the fiscal year, which is told and does not block the save).
    bool numaraKutusundanCikis();
    bool seriKutusundanCikis();
    // A sending method chosen: the user's series of it, an empty number and
    // the e-invoice type and scenario of the method. A saved invoice moved
    // to another series takes the next number of that series instead. An
    // electronic method without a series of the user keeps the series and
    // says so at once ("Uyarı").
    void gonderimSekliSecildi(int sekil);
    // The series typed into on a saved invoice being changed: its number is
    // emptied, as a new invoice's is.
    void seriYazildi();
    // The number box entered: an empty number of a new invoice, or of a
    // saved one not sent, is proposed (the series' next). True when proposed.
    bool numaraKutusunaGirildi();
    // A customer chosen for a new invoice (the customer of a saved one does
    // not change): its sending method when the box is open, e-archive for a
    // customer whose card names paper or nothing. `acilistan`: the invoice
    // was opened for this customer (the account card), which takes the
    // card's method when it names one.
    bool cariSecildi(const QString& cariKod, bool acilistan = false);

    // F4: empty when a collection slip can be made for the invoice, else
    // why not ("Cari girilmemiş işleme devam edilemez!", "Fatura No girilmemiş
    // işleme devam edilemez!").
    QString tahsilatEngeli() const;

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

    // Ctrl+F7: the salesperson from the personnel picker into PERSONEL, the
    // header saved; no choice asks to empty it. A stock line being entered
    // whose TOPLAMFIYAT is 0 or less is dropped first, any other line being
    // entered is saved. True when PERSONEL changed.
    bool personelSec();

    static QString satisFiyatiAltindaMesaji(); // "DİKKAT!.. SATIŞ FİYATI ALIŞ FİYATININ ALTINDA"
    static QString gonderilmisNumaraMesaji();  // a sent invoice's number changed

private:
    static stock::SatirKurallari satirKurallari(Document& belge, SatisFaturasi* f);
    void yeniFaturaVarsayilanlari(Dataset& b);
    void kayitKontrolleri(Dataset& b);
    int gonderimSekli() const;

    EFaturaDurumu m_eFatura;
    int m_maliYil = 0;
};

} // namespace darvo::invoices
