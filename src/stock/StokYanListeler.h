#pragma once
// The lists beside the stock card that belong to the current stock: the
// special prices by dimensions (STOK_FIYAT), the equivalents (STOK_MUADIL),
// the manufacturers' part numbers (STOK_URETICI_PARCA_NO), the lots
// (STOK_PARTINO_LISTESI, read only here) and the warehouse totals
// (STOK_DEPO_TOPLAM, kept by the database). Each follows the card.
//
// The lists ask the stock card's rights, "a021": a row added asks "E", a row
// changed "D", a row removed "S"; the bulk actions ask what they do ("Fiyat
// Kopyala" adds and, when it replaces prices, changes; "Toplu Özel Fiyat Sil"
// removes; the price and cost changes change). Every statement binds its
// values, and an action of several statements runs in one transaction.

#include "core/UserPort.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "stock/OzelFiyatDegisimi.h"
#include "stock/StockPicks.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {

// A stock chosen in the stock search, as the card's lists take it.
struct StockChoice {
    QString code;      // STOKKODU
    int currency = 0;  // PARABIRIMI of the card (KUR_BASLIK.KURNO)
    bool operator==(const StockChoice&) const = default;
};


// What the side lists ask of their window beyond the port.
struct YanListeEtkilesim {
    // The stock search; nullopt when nothing was chosen. Empty: the
    // registered StockPicker.
    std::function<std::optional<StockChoice>()> stokSec;
    // The bulk change dialog with only its first row in use, under `baslik`
    // (empty: the dialog's own); nullopt when closed with "İptal". Empty:
    // the registered FiyatDegisimSorusu.
    std::function<std::optional<OzelFiyatDegisimi>(const QString& baslik)> degisimSor;
};

class StokYanListeler {
public:
    static constexpr const char* HakKodu = "a021";

    // The lists follow `kart` (a dataset over STOK) by STOKKODU.
    StokYanListeler(Dataset& kart, const QSqlDatabase& db, UserPort& port, YanListeEtkilesim etkilesim = {});
    StokYanListeler(const StokYanListeler&) = delete;
    StokYanListeler& operator=(const StokYanListeler&) = delete;

    void setEtkilesim(YanListeEtkilesim etkilesim) { m_etkilesim = std::move(etkilesim); }

    Dataset& fiyatlar() { return m_fiyatlar; }          // X, Y, Z, FIYAT, MALIYET
    Dataset& muadiller() { return m_muadiller; }        // SIRA, MUADIL, STOKAD (the equivalent's name)
    Dataset& parcaNolari() { return m_parcaNolari; }    // PARCA_NO
    Dataset& partiler() { return m_partiler; }          // PARTINO, URETIM_TARIHI, SON_KULLANIM_TARIHI, ADET
    Dataset& depoToplamlari() { return m_depolar; }     // DEPOADI, MIKTAR, RAFADI

    void open();
    // Re-reads every list (after the card was refreshed).
    void yenile();

    // ---- special prices ----

    // The dimension filter: each of "En ", "Boy ", "Yükseklik" that is not
    // empty must equal its text. False, and the filter left as it was, when
    // a text is not a number.
    bool boyutFiltresi(const QString& en, const QString& boy, const QString& yukseklik);
    // "Özel Fiyat Ekle": a new row for the stock, for the user to type into.
    void fiyatEkle();
    // "Özel Fiyat Çıkar": after the question, the current row goes.
    void fiyatCikar();
    // "Kaydet" / "İptal" of the row being typed.
    void fiyatKaydet();
    void fiyatIptal();
    // "Toplu Özel Fiyat Sil": after the question, every special price of the
    // stock goes.
    void topluFiyatSil();
    // "Fiyat Kopyala": the special prices of a stock chosen in the search.
    // Its prices of dimensions this stock lacks are added; the user decides
    // whether its prices of dimensions both have replace this stock's.
    // False when nothing was copied (no choice, the stock itself).
    bool fiyatKopyala();
    // "Fiyat Değiştir" / "Maliyet Değiştir": every special price (cost) above
    // zero of the stock changed as the bulk change dialog says; the price is
    // kept to two decimals. False when nothing was changed.
    bool fiyatDegistir();
    bool maliyetDegistir();
    // The changes themselves, without the dialog (the rights are asked).
    void fiyatlariDegistir(const OzelFiyatDegisimi& d);
    void maliyetleriDegistir(const OzelFiyatDegisimi& d);

    // ---- equivalents ----

    // "Muadil Ekle ": a stock chosen in the search becomes the next
    // equivalent, unless it is the stock itself or one already listed.
    bool muadilEkle();
    // The same with the code given (the search's choice).
    bool muadilEkle(const QString& muadil);
    void muadilCikar();

    // ---- part numbers ----

    // "Üretici Parça No Ekle ": asks for the number and adds it.
    bool parcaNoEkle();
    void parcaNoCikar();

    // The texts the lists show.
    static QString silSorusu() { return QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"); }
    static QString ayniFiyatSorusu() { return QStringLiteral("Aynı Fiyatlar Değiştirilsinmi?"); }
    static QString kopyalandiMetni() { return QStringLiteral("Fiyat Kopyalandı"); }
    static QString muadilKendisiMetni()
    {
        return QStringLiteral("Stok ile seçilen MuadilStok aynı. Lütfen başka stok seçiniz ");
    }
    static QString muadilVarMetni()
    {
        return QStringLiteral("Seçilen MuadilStok daha önce tanımlanmış. Lütfen başka stok seçiniz ");
    }
    static QString maliyetBasligi() { return QStringLiteral("Stok Toplu Maliyet Değiştirme"); }

private:
    QString stokKodu() const;
    void hak(QChar harf);
    // The right to delete, then the question; false when the user says no.
    bool silinsinMi();
    // The current row of `liste` deleted by its key `anahtar` (`silSql`
    // binds it), after the question.
    void satirCikar(Dataset& liste, const QString& silSql, const QString& anahtar);
    std::optional<StockChoice> stokSec();
    std::optional<OzelFiyatDegisimi> degisimSor(const QString& baslik);

    Dataset& m_kart;
    QSqlDatabase m_db;
    UserPort& m_port;
    YanListeEtkilesim m_etkilesim;
    Dataset m_fiyatlar;
    Dataset m_muadiller;
    Dataset m_parcaNolari;
    Dataset m_partiler;
    Dataset m_depolar;
};

} // namespace darvo
