#pragma once
// The retail sale ("Parakende Satış") without its window. A sale is not an
// invoice: it is a stock exit slip in series "PS" (the exit slip's document
// and line rules, under the retail rights code "a057"), made by the user
// logged in (OLUSTURAN), with the settings' default customer and cash box
// and the user's staff member.
//   - Items come from the barcode box, the shortcut buttons or the stock
//     picker; an item already on the slip raises its last line by one
//     instead of adding a line, through the line's own checks.
//   - "-" takes one off the current line, or removes a line of one.
//   - A refused barcode or shortcut shows no dialog: the reason is handed
//     back for the screen's status line.
// Settings and shortcuts: FATURA_PARAKENDE_AYARLAR and
// FATURA_PARAKENDE_KISAYOLLAR (schema/0140).
#include "document/Document.h"
#include "invoices/BarkodluSatis.h"
#include "stock/StokFisSatirlari.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace darvo::invoices {

struct Odeme;       // ParakendeOdeme.h
struct KartBankasi;

struct ParakendeAyarlari {
    QString nakitKasa;
    QString vizaKasa;
    QString visaBanka;
    int fiyatOndalik = 2;
    QString varsayilanMusteri;
    bool kasaDegistiremez = false;
    bool fiyatDegistiremez = false;
};
ParakendeAyarlari parakendeAyarlari(const QSqlDatabase& db);

// A shortcut button: its number (1..16), the stock's code and name.
struct Kisayol {
    int sira = 0;
    QString stokKodu;
    QString stokAdi;
};
QList<Kisayol> kisayollar(const QSqlDatabase& db);
// "Ürün Ekle": the next number after the largest; refused ("16 dan fazla
// kısa yol eklenemez") when the largest is already 16. Numbers are not
// compacted after a deletion. The number given, or nothing.
std::optional<int> kisayolEkle(const QSqlDatabase& db, const QString& stokKodu, UserPort& port);
QString kisayolSiniriMesaji(); // "16 dan fazla kısa yol eklenemez"
// "Ürün Ekle" before the stock is chosen: false (after the message) when
// sixteen numbers are used up.
bool kisayolEklenebilir(const QSqlDatabase& db, UserPort& port);

// The settings window's choices. The printer boxes: the ports "LPT1:",
// "LPT2:", "COM1:" (mapped to devices or queues by the workstation's text
// print settings), then the print queues `kuyruklar`, as the print setup
// lists them.
QStringList parakendeYaziciListesi(const QStringList& kuyruklar);
// "Viza Banka ": the bank accounts that take card payments (VISA = 1),
// code and "name / branch / account number".
QList<QPair<QVariant, QString>> visaBankalari(const QSqlDatabase& db);

// The document of the retail sale.
DocumentSpec parakendeSatisTanimi();

class ParakendeSatis : private detail::TaramaPortuSahibi {
public:
    ParakendeSatis(Document& belge, UserPort& port);
    static std::unique_ptr<Document> belgeOlustur(const QSqlDatabase& db);
    ~ParakendeSatis();

    Document& belge() { return m_belge; }
    stock::StokFisSatirlari& satirlar() { return *m_satirlar; }
    const ParakendeAyarlari& ayarlar() const { return m_ayarlar; }

    // The barcode box and the shortcut button `sira`.
    TaramaSonucu barkod(const QString& barkod);
    TaramaSonucu kisayol(int sira);
    // An item of `stokKodu` (the barcode box, a shortcut).
    TaramaSonucu ekle(const QString& stokKodu);
    // "+" after the stock picker chose `secilen`: an item with nothing left
    // in its warehouse whose equivalents have stock offers them first (the
    // question, then the equivalents chooser); the one chosen is added.
    TaramaSonucu secilenEkle(stock::SecilenStok secilen);
    static QString muadilSorusu(); // "Stoktaki Miktar Satış İçin Yeterli Değil!... Muadil Seçmek istermisiniz?"
    // "-": one fewer of the current line after the question; false when
    // nothing changed.
    bool eksilt();

    static QString eksiltSorusu(const QString& stokAdi); // name + " Stoğunu Silmek İstediğinizden Emin misiniz?"
    // A sale is an exit slip of an account: without the settings' default
    // customer and without one chosen for the sale, an item is refused
    // with this, naming the setting, before anything is written.
    static QString musteriYokMesaji();

    // "Nakit Öde" / "Visa Öde" / "Yazdır": the slip being edited is saved
    // first; the saved slip's key, or nothing while the sale is new (no
    // item yet) and there is no saved slip to pay.
    std::optional<qint64> odenecekFis();
    // Writes the payment of the saved slip `fisIndexNo` (ParakendeOdeme.h):
    // a card's bank account first (the settings' or `bankaSec`'s), then
    // the collection slip; when it was written the next sale starts. The
    // collection slip's key; nothing when nothing was written.
    std::optional<qint64> ode(qint64 fisIndexNo, const Odeme& odeme,
                              const std::function<std::optional<KartBankasi>()>& bankaSec);

    // The sale's customer's sales discount ("İndirim"); nothing without a
    // customer or a discount.
    std::optional<Decimal> musteriIndirimi() const;

private:
    void yeniSatis(Dataset& b);

    Document& m_belge;
    QSqlDatabase m_db;
    ParakendeAyarlari m_ayarlar;
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
};

} // namespace darvo::invoices
