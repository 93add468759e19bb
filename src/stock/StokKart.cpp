#include "stock/StokKart.h"

#include "accounts/KodUretici.h"
#include "core/Ean.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/KartKopyasi.h"
#include "stock/StokKodu.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

constexpr int kKodGenisligi = 30;  // STOK.STOKKODU

QString kodAlani() { return QStringLiteral("STOKKODU"); }

// The whole part, as the required quantity is kept on a new card.
Decimal tamKismi(const Decimal& d) { return d.round(0, Rounding::Truncate); }

bool stokTanimli(const DatabaseError& e)
{
    return e.message().contains(QLatin1String("STOK_TANIMLI"));
}

// Whatever a post does, the flag goes back.
struct Bayrak {
    bool& b;
    explicit Bayrak(bool& flag) : b(flag) { b = true; }
    ~Bayrak() { b = false; }
};

std::optional<Decimal> sayi(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return Decimal(0);
    if (!text.contains(u'.') && text.count(u',') == 1)
        text.replace(u',', u'.');
    if (auto d = Decimal::parseDisplay(text))
        return d;
    return std::nullopt;
}

} // namespace

StokKartAyarlari StokKartAyarlari::oku(const QSqlDatabase& db, const QString& kullanici)
{
    StokKartAyarlari a;
    a.grupKodu = kullanicininStokGrubu(db, kullanici);
    QSqlQuery f = runQuery(db, QStringLiteral("SELECT STOKKODUZUNLUK, ZORUNLUMIKTAR, EKSIYE_DUSMESIN FROM FIRMA"));
    if (f.next()) {
        if (!f.isNull(0))
            a.kodUzunlugu = f.value(0).toInt();
        a.zorunluMiktar = tamKismi(Decimal::fromVariant(f.value(1)));
        a.eksiyeDusmesin = f.value(2).toInt();
    }
    return a;
}

BarkodSonucu BarkodUret(const QString& yazilan, const std::function<quint32()>& rastgele)
{
    QString t = yazilan.trimmed().left(12);
    if (t.isEmpty()) {
        const quint32 n = rastgele ? rastgele() : QRandomGenerator::global()->bounded(9999999u);
        t = QString::number(n % 9999999u);
    }
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return {{}, StokKart::barkodRakamMetni()};
    }
    t = t.rightJustified(t.size() <= 7 ? 7 : 12, u'0');
    return {t + EanCheckDigit(t), {}};
}

const QStringList& StokKart::kopyalanmayanlar()
{
    static const QStringList list{
        QStringLiteral("STOKAD"), QStringLiteral("STOKKODU"), QStringLiteral("BARKODNO"),
        // quantities, whether typed once or kept by the database
        QStringLiteral("MIKTAR"), QStringLiteral("DEVIR_MIKTAR"), QStringLiteral("TOPGIREN"),
        QStringLiteral("TOPCIKAN"), QStringLiteral("ALISSIFARIS"), QStringLiteral("SATISSIFARIS"),
        QStringLiteral("REZERVE"),
        // prices and costs: the copy asks for the purchase and first sales
        // price, the others start empty
        QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"), QStringLiteral("SATISFIYATI3"),
        QStringLiteral("ESKSATISFIYAT"), QStringLiteral("FIYATDEGISIMTARIHI"), QStringLiteral("ALISFIYATI"),
        QStringLiteral("SONALISTARIHI"), QStringLiteral("DEVIRALISFIYATI"), QStringLiteral("SONSATISFIYATI"),
        QStringLiteral("TL_ALISFIYATI"), QStringLiteral("MALIYETORT"), QStringLiteral("MALIYETLIFO"),
        QStringLiteral("MALIYETFIFO"), QStringLiteral("FIYAT"),
        // search columns the database keeps
        QStringLiteral("ARA_KOD"), QStringLiteral("ARA_AD")};
    return list;
}

StokKart::StokKart(Dataset& kart, const QSqlDatabase& db, UserPort& port, StokKartAyarlari ayarlar,
                   HesapMakinesiSor hesap)
    : m_db(db), m_port(port), m_ayarlar(std::move(ayarlar)), m_hesap(std::move(hesap)), m_kart(kart)
{
    m_kart.setDatabase(db);
    m_kart.setTable(QStringLiteral("STOK"));
    m_kart.setOrderBy(kodAlani());
    m_kart.setWindow(kKartPenceresi);

    const QString hak = QString::fromLatin1(HakKodu);
    m_kart.beforeInsert += [this, hak](Dataset&) { m_port.require(hak, u'E'); };
    m_kart.beforeEdit += [this](Dataset&) { duzeltmeHakki(); };
    m_kart.beforeDelete += [this, hak](Dataset&) { m_port.require(hak, u'S'); };
    m_kart.onNewRecord += [this](Dataset& ds) { yeniKartDegerleri(ds); };
    // However a card is begun (the card's buttons, F2, the navigator bar),
    // it carries the exemption and asks for its code at once.
    m_kart.afterInsert += [this](Dataset&) {
        // The focus first: bringing the card's page forward ends an
        // exemption, and this card's begins after it.
        m_port.focus(kodAlani());
        m_izin = true;
        m_izinKodu.clear();
        kodSor();
    };
    m_kart.afterCancel += [this](Dataset&) { izniKaldir(); };
    m_kart.beforePost += [this](Dataset& ds) { kaydetmedenOnce(ds); };
    m_kart.afterPost += [this](Dataset& ds) { kaydettikten(ds); };
}

StokKart::~StokKart() = default;

void StokKart::open(const QString& kod)
{
    if (kod.isEmpty())
        m_kart.setOpenAt({}, {});
    else
        m_kart.setOpenAt({kodAlani()}, {kod});
    m_kart.open();
}

void StokKart::izniKaldir()
{
    m_izin = false;
    m_izinKodu.clear();
}

void StokKart::duzeltmeHakki()
{
    if (m_icDuzeltme)
        return;
    // The exemption covers the card the user inserted, not every card he
    // moves to afterwards.
    if (m_izin && !m_izinKodu.isEmpty() && m_kart.text(kodAlani()).trimmed() == m_izinKodu)
        return;
    m_port.require(QString::fromLatin1(HakKodu), u'D');
}

void StokKart::yeniKartDegerleri(Dataset& ds)
{
    ds.setValue(QStringLiteral("MIKTAR"), Decimal(0));
    yeniStokKartiDegerleri(ds);
    ds.setValue(QStringLiteral("ZORUNLUMIKTAR"), m_ayarlar.zorunluMiktar);
    ds.setValue(QStringLiteral("EKSIYE_DUSMESIN"), m_ayarlar.eksiyeDusmesin);
    // What the database would give these anyway, shown from the start.
    for (const char* alan : {"KDVDAHIL", "OTVTIPI", "PARTINO_TAKIP", "SERINO_TAKIP"})
        ds.setValue(QLatin1String(alan), 0);
    m_zorunluKoru = true;
}

bool StokKart::yeni()
{
    m_kodVerildi = false;
    m_kart.append();
    return m_kodVerildi;
}

bool StokKart::yeniF2()
{
    // A card being entered or corrected is saved first (its checks may
    // refuse, and then no new card is begun).
    if (m_kart.isEditing()) {
        kaydet();
        if (m_kart.isEditing())
            return false;
    }
    const bool kod = yeni();
    izniKaldir();
    return kod;
}

void StokKart::kodSor()
{
    m_kodVerildi = stokKoduUret().has_value();
}

std::optional<QString> StokKart::onEkSor(const QString& oneri)
{
    std::optional<QString> p = m_port.prompt(QStringLiteral("Otomatik Stok Kod Kayıt Üret"),
                                             QStringLiteral("Stok Kartı için Grup Kodu Girin"), oneri, kKodGenisligi);
    if (p)
        *p = p->trimmed();
    return p;
}

std::optional<QString> StokKart::stokKoduUret()
{
    if (m_kart.state() != Dataset::State::Insert)
        return std::nullopt;
    if (m_kodOnEki.isEmpty())
        m_kodOnEki = m_ayarlar.grupKodu;
    const std::optional<QString> onEk = onEkSor(m_kodOnEki);
    if (!onEk) {
        m_kodOnEki.clear();
        return std::nullopt;
    }
    m_sonKodOnEki = *onEk;
    const std::optional<QString> kod = sonrakiKod(*onEk);
    m_kodOnEki.clear();
    if (!kod) {
        m_port.warn(hataBasligi(), KodUretici::grupDoluMetni(*onEk));
        return std::nullopt;
    }
    if (m_kart.isEditing())
        m_kart.setValue(kodAlani(), *kod);
    return kod;
}

bool StokKart::kodVar(const QString& kod) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT 1 FROM STOK WHERE STOKKODU = ?"), {kod});
    return q.next();
}

std::optional<QString> StokKart::sonrakiKod(const QString& onEkText) const
{
    const KodOnerisi o = sonrakiStokKodu(m_db, onEkText, m_ayarlar.kodUzunlugu);
    return o.tamam() ? std::optional<QString>(o.kod) : std::nullopt;
}

bool StokKart::barkodUret()
{
    if (!m_kart.isEditing())
        return false;
    const BarkodSonucu b = BarkodUret(m_kart.text(QStringLiteral("BARKODNO")));
    if (!b.tamam()) {
        m_port.warn(hataBasligi(), b.hata);
        m_port.focus(QStringLiteral("BARKODNO"));
        return false;
    }
    m_kart.setValue(QStringLiteral("BARKODNO"), b.kod);
    return true;
}

void StokKart::kodAlinmis(Dataset& ds)
{
    const std::optional<QString> onEk = onEkSor(m_sonKodOnEki);
    if (!onEk)
        UserPort::refuse();
    m_sonKodOnEki = *onEk;
    const std::optional<QString> kod = sonrakiKod(*onEk);
    if (!kod) {
        m_port.warn(hataBasligi(), KodUretici::grupDoluMetni(*onEk));
        UserPort::refuse();
    }
    ds.setValue(kodAlani(), *kod);
}

void StokKart::kaydetmedenOnce(Dataset& ds)
{
    m_ekleniyor = ds.state() == Dataset::State::Insert;
    m_kaydedilenZorunlu = tamKismi(ds.decimal(QStringLiteral("ZORUNLUMIKTAR")));

    if (m_ekleniyor) {
        const QString kod = ds.text(kodAlani()).trimmed();
        if (kod != ds.text(kodAlani()))
            ds.setValue(kodAlani(), kod);
        if (!kod.isEmpty() && kodVar(kod))
            kodAlinmis(ds);
    }

    auto hata = [this](const QString& metin, const char* alan) {
        m_port.warn(hataBasligi(), metin);
        m_port.focus(QLatin1String(alan));
        UserPort::refuse();
    };
    if (ds.isNull(QStringLiteral("KDV")))
        hata(kdvEksikMetni(), "KDV");
    // Compared as the text of the codes: two empty units are the same unit.
    auto kod = [&ds](const char* alan) {
        const QString f = QLatin1String(alan);
        return ds.isNull(f) ? QString() : ds.text(f).trimmed();
    };
    const QString birim = kod("BIRIM");
    if (birim == kod("BIRIM2"))
        hata(birim2AyniMetni(), "BIRIM2");
    if (birim == kod("BIRIM3"))
        hata(birim3AyniMetni(), "BIRIM3");
    if (!ds.isNull(QStringLiteral("BIRIM2")) && ds.isNull(QStringLiteral("BCARPAN2")))
        hata(carpan2EksikMetni(), "BCARPAN2");
    if (!ds.isNull(QStringLiteral("BIRIM3")) && ds.isNull(QStringLiteral("BCARPAN3")))
        hata(carpan3EksikMetni(), "BCARPAN3");
    // A card is found by its code and shown by its name: neither is left
    // blank (the database would take blanks for values).
    if (ds.text(kodAlani()).trimmed().isEmpty())
        hata(kodEksikMetni(), "STOKKODU");
    if (ds.text(QStringLiteral("STOKAD")).trimmed().isEmpty())
        hata(adEksikMetni(), "STOKAD");
}

void StokKart::kaydettikten(Dataset& ds)
{
    if (m_icDuzeltme)
        return;
    const bool yeniKart = m_ekleniyor;
    if (m_ekleniyor && m_izin)
        m_izinKodu = ds.text(kodAlani()).trimmed();
    m_ekleniyor = false;

    // A new card keeps the whole required quantity it was saved with, even
    // where something on the way changed it.
    if (m_zorunluKoru && tamKismi(ds.decimal(QStringLiteral("ZORUNLUMIKTAR"))) != m_kaydedilenZorunlu) {
        m_zorunluKoru = false;
        Bayrak ic(m_icDuzeltme);
        ds.edit();
        ds.setValue(QStringLiteral("ZORUNLUMIKTAR"), m_kaydedilenZorunlu);
        ds.post();
    }
    // A quantity typed on a new card comes back through its opening
    // movement, which the database writes after the card's row: the row is
    // read again, so the card shows what it has without F5.
    if (yeniKart && ds.state() == Dataset::State::Browse)
        ds.refreshRecord();
}

void StokKart::kaydet()
{
    if (!m_kart.isEditing())
        return;
    for (int deneme = 0;; ++deneme) {
        try {
            m_kart.post();
            return;
        } catch (const DatabaseError& e) {
            // Another workstation saved this code between the check and the
            // insert: offer the next one, as for a typed code in use.
            if (deneme >= 3 || m_kart.state() != Dataset::State::Insert || !stokTanimli(e))
                throw;
            kodAlinmis(m_kart);
        }
    }
}

void StokKart::kopyala()
{
    if (!kartKopyalanabilir(m_kart))
        return;
    const KartDegerleri kalan = kopyalanacakDegerler(m_kart, kopyalanmayanlar());
    const QString eskiAd = m_kart.text(QStringLiteral("STOKAD"));
    Decimal alis = m_kart.decimal(QStringLiteral("ALISFIYATI"));
    Decimal satis = m_kart.decimal(QStringLiteral("SATISFIYATI1"));
    m_kodOnEki = m_kart.text(kodAlani()).trimmed();

    if (!yeni())
        return;

    // The name and quantity prompts keep what they offered when cancelled.
    const QString ad = m_port.prompt(QStringLiteral("Stok Adını Girin"), QStringLiteral("Stok Adı"), eskiAd, 50)
                           .value_or(eskiAd);
    const QString miktarMetni =
        m_port.prompt(QStringLiteral("Mevcut Miktarı Girin"), QStringLiteral("Mevcut Miktar"), QStringLiteral("0"))
            .value_or(QStringLiteral("0"));
    std::optional<Decimal> miktar = sayi(miktarMetni);
    if (!miktar) {
        m_port.warn(hataBasligi(), miktarSayiMetni());
        miktar = Decimal(0);
    }
    if (m_hesap) {
        alis = m_hesap(QStringLiteral("Alış Fiyatı"), alis);
        satis = m_hesap(QStringLiteral("Satış Fiyatı"), satis);
    }

    m_kart.setValue(QStringLiteral("STOKAD"), ad);
    m_kart.setValue(QStringLiteral("MIKTAR"), *miktar);
    degerleriYaz(m_kart, kalan);
    m_kart.setValue(QStringLiteral("ALISFIYATI"), alis);
    m_kart.setValue(QStringLiteral("SATISFIYATI1"), satis);
}

StokKart::Durum StokKart::durum() const
{
    const bool ekleniyor = m_kart.state() == Dataset::State::Insert;
    Durum d;
    d.kodDuzenlenir = ekleniyor;
    d.girisAlanlari = ekleniyor;
    d.barkodUret = m_kart.isEditing();
    d.yeniKart = !m_kart.isEditing();
    d.kopyala = kartKopyalanabilir(m_kart);
    d.sayfalarGorunur = !ekleniyor;
    return d;
}

} // namespace darvo
