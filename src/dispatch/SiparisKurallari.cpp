/*
 * Runs a sales or purchase order on top of a generic document: siparisTanimi describes the tables
 * and number rules, and the constructor hooks defaults, save checks and line pricing into the
 * document's callbacks. What the user types passes through the header and line datasets, whose
 * posts fire those hooks. The bulk price and currency actions instead save what is being typed,
 * write by SQL over locked lines in one transaction, and then read the datasets again. Copying
 * works in one transaction too and then shows the new order. Sales orders alone carry the
 * surcharge, the header discount on lines and the total in words. The flag m_barkodla switches the
 * first two off while a barcode is being entered.
 */
#include "dispatch/SiparisKurallari.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/LineBatch.h"
#include "document/OdemeTarihi.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/Faturalar.h"
#include "shell/Kullanicilar.h"
#include "stock/FiyatDegisim.h"
#include "stock/StockDialogPicks.h"
#include "stock/StokYardimcilari.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

#include <vector>

namespace darvo::dispatch {

namespace {

const QString kSiparisFis = QStringLiteral("SIPARIS_FIS");

// The scale of a price an order computes (a conversion, a surcharge): the
// stock prices' own.
constexpr int kFiyatOlcegi = 6;

// A line of the order as the actions read it, in the order of the lines.
struct OkunanSatir {
    // The line's INDEXNO, by which the bulk updates find it again.
    qint64 anahtar = 0;
    QString stokKodu;
    Decimal fiyat;
    int paraBirimi = 0;
    // Lira for one unit of paraBirimi. dovizeCevir takes 0 or less as a rate that was not entered.
    Decimal kur;
};

std::vector<OkunanSatir> kilitliSatirlar(const QSqlDatabase& db, qint64 siparis)
{
    // Locked: another workstation's change of a line waits for ours.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT INDEXNO, STOKKODU, FIYAT, PARABIRIMI, PARAKUR FROM SIPARIS_FIS_HAREKET "
                                          "WHERE LINEINDEX = ? ORDER BY INDEXNO WITH LOCK"),
                           {siparis});
    std::vector<OkunanSatir> satirlar;
    while (q.next())
        satirlar.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(2)),
                            q.value(3).toInt(), Decimal::fromVariant(q.value(4))});
    return satirlar;
}

} // namespace

// Starts from the definition shared with the other priced documents and sets what differs for
// orders. The numeric value of `tip` goes into the definition, and kopyala writes the same value
// to TIP.
DocumentSpec siparisTanimi(SiparisTipi tip)
{
    const bool satis = tip == SiparisTipi::Satis;
    DocumentSpec s = invoices::fiyatliBelgeTanimi({kSiparisFis, QStringLiteral("SIPARIS_FIS_HAREKET"), static_cast<int>(tip),
                                                   QStringLiteral("SIPNOSOL"), QStringLiteral("SIPNOSAG"),
                                                   QStringLiteral("SIPARISNO")});
    s.emptyNumberRefused = true;
    s.emptyNumberText = QStringLiteral("Sipariş No Girilmemiş. Lüten Giriniz !");
    s.duplicateText = QStringLiteral(" Nolu Fiş Oluşturulmuş Seri No ");
    s.seriesTypingClearsNumber = true;
    s.numberCheckedOnLeave = true;
    // The same code is asked for by degisiklikHakki and kopyala, so a right given or taken counts
    // for typed changes and bulk actions alike.
    s.rightsCode = siparisHakKodu();
    // Orders and lines of a total of 0 are changed and deleted freely.
    s.rightsTotalField = QStringLiteral("TOPLAMTUTAR");
    s.lineRightsAmountField = QStringLiteral("TOPLAMTUTAR");
    // Orders have no back-date lock: any date may be saved.
    if (satis) {
        // A user without a series numbers in the series without letters.
        s.emptySeriesAllowed = true;
        s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("CARIKOD"),
                           QStringLiteral("TARIH"), QStringLiteral("TESLIM_TARIHI")};
    } else {
        // Unlike a sales order, a purchase order needs a series: it begins with AS, and
        // emptySeriesText holds the words for a series left blank.
        s.defaultSeries = QStringLiteral("AS");
        s.emptySeriesText = QStringLiteral("Lütfen Seri Nosu Giriniz");
        // The payment date goes with a restarted purchase order, the
        // delivery date does not.
        s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("CARIKOD"),
                           QStringLiteral("TARIH"), QStringLiteral("ODEMETARIHI")};
    }
    return s;
}

// Gives an empty string both for an unknown user and for one with no series set; for a sales order
// that means numbering in the series without letters.
QString kullaniciSiparisSerisi(const QSqlDatabase& db, const QString& kullanici)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SIPARISSERI FROM USERS WHERE USERNAME = ?"), {kullanici});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString SiparisKurallari::kopyalamaSorusu(const QString& siparisNo)
{
    return siparisNo + QStringLiteral(" Nolu Siparişi kopyalamak istediğinizden eminmisiniz?,");
}

QString SiparisKurallari::satirsizSiparisSorusu()
{
    return QStringLiteral("Siparişe Satır Girilmedi. Satırsız Sipariş Kaydedilmez, Silinsin mi?");
}

QString SiparisKurallari::kopyalamaTamamMesaji()
{
    return QStringLiteral("Sipariş kopyalama Tamamlandı");
}

// `sira` counts from 1. The stock code is filled in last, so a percent sign inside it is not taken
// for a placeholder.
QString SiparisKurallari::eksiFiyatMesaji(int sira, const QString& stokKodu)
{
    return QStringLiteral("%1. Satırın (%2) Fiyatı Sıfırın Altına Düşüyor. Fiyatlar Değiştirilmedi.")
        .arg(sira)
        .arg(stokKodu);
}

QString SiparisKurallari::kursuzSatirMesaji(int sira, const QString& stokKodu)
{
    return QStringLiteral("%1. Satırın (%2) Para Kuru Girilmemiş. Fiyatlar Dövize Çevrilmedi.").arg(sira).arg(stokKodu);
}

// Wires the order's rules into `belge` and builds the line rules for the order's type. The
// callbacks capture `this`, so the object has to stay in place and live as long as the document or
// its datasets can still call them.
SiparisKurallari::SiparisKurallari(Document& belge, SiparisTipi tip, UserPort& port)
    : m_belge(belge), m_tip(tip), m_port(port), m_db(belge.database())
{
    m_belge.message = [this](const QString& baslik, const QString& metin) { m_port.warn(baslik, metin); };
    m_belge.focus = [this](const QString& alan) { m_port.focus(alan); };
    m_belge.rights = [this](const QString& kod, QChar harf) { return m_port.allowed(kod, harf); };
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniSiparisVarsayilanlari(b); };
    // Runs for both order types on each post of the header, including those kaydedilmisSiparis
    // makes before a bulk action.
    baslik().beforePost += [this](Dataset& b) { kayitKontrolleri(b); };

    stock::SatirKurallari k;
    k.cikis = satis();
    k.hareketsiz = true;
    k.sonFiyat = false;
    // A purchase order takes the stock's purchase discounts only.
    k.cariIskontosu = satis();
    // The quick entry (the barcode box) takes the card's values.
    k.hizliGiristeKartDegerleri = true;
    if (satis()) {
        // The header's surcharge raises a picked price (100 at 10 % is 110);
        // a barcode line keeps the card's.
        k.fiyat = [this](const stock::SecilenStok&, const Decimal& fiyat) {
            return m_barkodla ? fiyat : masrafli(fiyat);
        };
        k.doldurulunca = [this](Dataset& s) { satirVarsayilanlari(s); };
        // A special price chosen keeps its dimensions and cost.
        k.fiyatSecilince = [](Dataset& s, const stock::FiyatSecimi& f) {
            // Writes only the values the special price really has; a missing one leaves the line's
            // field as it was.
            const auto yaz = [&s](const char* alan, const std::optional<Decimal>& d) {
                if (d)
                    s.setValue(QString::fromLatin1(alan), *d);
            };
            yaz("X", f.x);
            yaz("Y", f.y);
            yaz("Z", f.z);
            yaz("OZEL_MALIYET", f.maliyet);
        };
        // A dimension row of the chooser: its sizes and cost, its price
        // raised by the header's surcharge, the header's discount.
        k.boyutSatirinda = [this](Dataset& s, const stock::BoyutSatiri& b) {
            // The sizes arrive as text. One that does not parse as a number, such as a blank, is
            // skipped and the field keeps its value.
            for (const auto& [alan, metin] : {std::pair{"X", b.en}, std::pair{"Y", b.boy}, std::pair{"Z", b.yukseklik}}) {
                if (const auto d = Decimal::parse(metin.trimmed()))
                    s.setValue(QString::fromLatin1(alan), *d);
            }
            s.setValue(QStringLiteral("OZEL_MALIYET"), b.maliyet);
            s.setValue(QStringLiteral("FIYAT"), masrafli(b.fiyat));
            // Called here as well as from doldurulunca, so a line filled from a dimension row also
            // gets the header's discount when its ISK1 is zero.
            satirVarsayilanlari(s);
        };
        // The words of the total follow every line.
        k.kayitIcinde = [this](Dataset&) { yaziIleYenile(); };
    }
    // `k` is moved away here, so every rule has to be set above this line. The subscription to the
    // lines' afterDelete comes below it.
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(m_belge, std::move(k), m_port);
    if (satis()) {
        satirlar().afterDelete += [this](Dataset&) { yaziIleYenile(); };
        // The correction discount moves the grand total.
        baslik().afterPost += [this](Dataset&) { yaziIleYenile(); };
    }
}

SiparisKurallari::~SiparisKurallari() = default;

void SiparisKurallari::ac()
{
    m_belge.open();
}

// The key of the order on screen, or 0 when there is none in the database yet: closed or empty
// header, or a new record not posted. Callers use 0 as "not saved", so a record being inserted
// gives 0 whatever its INDEXNO holds.
qint64 SiparisKurallari::anahtar() const
{
    Dataset& h = m_belge.header();
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert)
        return 0;
    return h.toLongLong(QStringLiteral("INDEXNO"));
}

// Asks for a date of the header, and only while the header is being edited; otherwise nothing is
// asked and nullopt comes back.
std::optional<QDate> SiparisKurallari::tarihSor(const QString& alan)
{
    Dataset& b = baslik();
    if (!b.isActive() || !b.isEditing())
        return std::nullopt;
    // The question opens on the date already held, or on the order's own TARIH when the field has
    // none.
    const QDate tutulan = b.date(alan);
    return darvo::odemeTarihiSor(
        m_db, b,
        {.alan = alan, .baslangic = tutulan.isValid() ? tutulan : b.date(QStringLiteral("TARIH")),
         .baslik = alan == QLatin1String("ODEMETARIHI") ? QStringLiteral("Ödeme Tarihi") : QStringLiteral("Teslim Tarihi")});
}

// Fills a new header. The series is set here for sales orders only, from the active user; a
// purchase order has its series from the definition's defaultSeries.
void SiparisKurallari::yeniSiparisVarsayilanlari(Dataset& b)
{
    // Midnight, so the delivery date of a new order carries no time of day.
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    b.setValue(QStringLiteral("TESLIM_TARIHI"), bugun);
    b.setValue(QStringLiteral("KDV"), 1);
    if (satis()) {
        b.setValue(QStringLiteral("SIPNOSOL"), kullaniciSiparisSerisi(m_db, aktifKullaniciAdi()));
        b.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Satış Sipariş Fişi"));
    } else {
        b.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Alış Sipariş Fişi"));
    }
    b.clearValue(QStringLiteral("SIPNOSAG"));
}

// Last check before the header is written. Without a customer the user is warned and sent to the
// field, and the exception stops the post; it is the silent kind because the message has already
// been shown.
void SiparisKurallari::kayitKontrolleri(Dataset& b)
{
    if (b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("CariKodu Boş Geçilemez"));
        m_port.focus(QStringLiteral("CARIKOD"));
        throw SilentAbort();
    }
    // An empty series is the series without letters, never NULL: the
    // unique number holds for it too.
    if (b.isNull(QStringLiteral("SIPNOSOL")))
        b.setValue(QStringLiteral("SIPNOSOL"), QString());
}

// Raises a price by the header's MASRAF, a percentage. With 12.50 and 3 the surcharge is 37.50 /
// 100 = 0.375 and the result 12.875. Only the surcharge is rounded to six decimals; the price
// itself is added unrounded.
Decimal SiparisKurallari::masrafli(const Decimal& fiyat)
{
    const Decimal masraf = baslik().decimal(QStringLiteral("MASRAF"));
    if (masraf.isZero())
        return fiyat;
    return fiyat + (fiyat * masraf).divide(Decimal(100), kFiyatOlcegi);
}

void SiparisKurallari::satirVarsayilanlari(Dataset& s)
{
    // The header's discount goes to a line the stock and the customer gave
    // no first discount.
    const Decimal iskonto = baslik().decimal(QStringLiteral("ISKONTO"));
    // The test is on the discount rounded to a whole number, half to even, but the line gets the
    // unrounded value: 0.5 rounds to 0 and gives nothing, while 0.6 rounds to 1 and is written to
    // ISK1 as 0.6.
    if (m_barkodla || iskonto.round(0, Rounding::HalfEven).isZero())
        return;
    if (s.decimal(QStringLiteral("ISK1")).isZero())
        s.setValue(QStringLiteral("ISK1"), iskonto);
}

// Renews the words of the total for the sales order on screen. It does nothing for purchase orders
// or for a header not yet inserted, so the hooks can call it without checking first.
void SiparisKurallari::yaziIleYenile()
{
    Dataset& b = baslik();
    if (!satis() || !b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return;
    if (const auto yazi = invoices::belgeYazisi(m_db, kSiparisFis, b.toLongLong(QStringLiteral("INDEXNO"))))
        invoices::yaziIleYaz(b, *yazi);
}

// Brings the order to the database before an action that works on the stored rows: first the line
// being typed, then the header if it is in edit. True means the order has a key. A header without
// a customer does not give false; the SilentAbort of kayitKontrolleri passes through to the
// caller.
bool SiparisKurallari::kaydedilmisSiparis()
{
    stock::yazilanSatiriBitir(satirlar());
    Dataset& h = baslik();
    if (h.isEditing())
        h.post();
    return anahtar() != 0;
}

// The bulk actions update by SQL, past the datasets and their rights checks, so the change right
// is asked for here. A slip the document counts as exempt skips the question. The callers write as
// soon as this returns.
void SiparisKurallari::degisiklikHakki()
{
    if (!m_belge.currentSlipExempt())
        m_port.require(siparisHakKodu(), hak::Degistir);
}

// Shows what SQL wrote behind the datasets: lines, then header, then the words of the total, which
// need the header record to be current.
void SiparisKurallari::yenidenOku()
{
    Dataset& h = baslik();
    if (satirlar().isActive())
        satirlar().refresh();
    // A header in edit is left alone, so that unsaved typing is not overwritten.
    if (h.isActive() && !h.isEmpty() && !h.isEditing())
        h.refreshRecord();
    yaziIleYenile();
}

// Copies the order on screen to another customer and returns the new key, or nullopt when the user
// declines, picks no customer, or nothing was written. A header in edit is refused at the start.
// The add right is asked for only after the customer is chosen, before the first write.
std::optional<qint64> SiparisKurallari::kopyala()
{
    Dataset& h = baslik();
    if (!h.isActive() || h.isEmpty() || h.isEditing() || anahtar() == 0)
        return std::nullopt;
    if (!m_port.ask(kopyalamaSorusu(h.text(QStringLiteral("SIPARISNO")).trimmed())))
        return std::nullopt;
    if (!kaydedilmisSiparis())
        return std::nullopt;
    const std::optional<AccountChoice> cari = Pickers::pick<AccountPicker>(NoPickerArgs{});
    if (!cari || cari->code.trimmed().isEmpty())
        return std::nullopt;
    m_port.require(siparisHakKodu(), hak::Ekle);

    const qint64 kaynak = anahtar();
    const QString merkez = Session::instance().Ayarlar.OturumSMerkezi.trimmed();
    bool merkezVar = false;
    // A cost centre that is not a whole number leaves merkezVar false, and the new header then
    // gets NULL in S_MERKEZI.
    const int merkezNo = merkez.toInt(&merkezVar);
    // Stays 0 when the source order has gone or the insert returns no key; that is how the code
    // after the transaction knows there is no copy.
    qint64 yeni = 0;
    runInTransaction(m_db, [&] {
        QSqlQuery k = runQuery(m_db,
                               QStringLiteral("SELECT COALESCE(SIPNOSOL, ''), ACIKLAMA, OZELKOD, ISKONTO, MASRAF, KDVDAHIL "
                                              "FROM SIPARIS_FIS WHERE INDEXNO = ?"),
                               {kaynak});
        if (!k.next())
            return false;
        const QString seri = k.value(0).toString().trimmed();
        // The series is held until the copy commits: the number read after
        // the lock is still free then.
        Document::lockSeries(m_db, kSiparisFis, 0, seri);
        const qint64 numara = m_belge.nextNumber(seri);
        const QDateTime simdi = QDateTime::currentDateTime();
        // The number and both dates are new, the customer is the chosen one and KDV is set to 1.
        // Text, special code, discount, surcharge and KDVDAHIL come from the source.
        QSqlQuery b = runQuery(
            m_db,
            QStringLiteral("INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, TESLIM_TARIHI, SIPNOSOL, SIPNOSAG, ACIKLAMA, "
                           "OZELKOD, ISKONTO, MASRAF, KDVDAHIL, KDV, S_MERKEZI) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?) RETURNING INDEXNO"),
            {static_cast<int>(m_tip), cari->code.trimmed(), simdi, simdi, seri, numara, k.value(1), k.value(2),
             k.value(3), k.value(4), k.value(5), merkezVar ? QVariant(merkezNo) : QVariant()});
        if (!b.next())
            return false;
        yeni = b.value(0).toLongLong();
        // Every line as it stands, keys from the generator; what was
        // delivered of the source belongs to the source. The copy's totals
        // follow once, from its lines.
        beginLineBatch(m_db, BatchHeader::Order, yeni);
        runQuery(m_db,
                 QStringLiteral("INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, ACIKLAMA, BIRIM, MIKTAR, FIYAT, "
                                "ISK1, ISK2, MASRAF, PARABIRIMI, PARAKUR, DEPONO, X, Y, Z, OZEL_MALIYET, S_MERKEZI, RENK) "
                                "SELECT ?, STOKKODU, ACIKLAMA, BIRIM, MIKTAR, FIYAT, ISK1, ISK2, MASRAF, PARABIRIMI, "
                                "PARAKUR, DEPONO, X, Y, Z, OZEL_MALIYET, S_MERKEZI, RENK FROM SIPARIS_FIS_HAREKET "
                                "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                 {yeni, kaynak});
        // Closed inside the same transaction, so the copied lines and their totals are committed
        // together.
        endLineBatch(m_db, BatchHeader::Order);
        return true;
    });
    if (yeni == 0)
        return std::nullopt;
    m_belge.showSlipByKey(yeni);
    // Works on the header record on screen, so it has to come after showSlipByKey has moved to the
    // copy.
    yaziIleYenile();
    m_port.focus(QStringLiteral("TARIH"));
    m_port.notify(QStringLiteral("Sipariş Kopyala"), kopyalamaTamamMesaji(), UserPort::Picture::Information);
    return yeni;
}

// Converts the whole order to the currency and rate in `kur`. It is all or nothing: one line
// without a rate stops the conversion, the user is told which line, and false is returned.
bool SiparisKurallari::dovizeCevir(const RateChoice& kur)
{
    if (kur.kur <= Decimal(0))
        return false;
    if (!kaydedilmisSiparis())
        return false;
    degisiklikHakki();
    const qint64 siparis = anahtar();
    QString red;
    runInTransaction(m_db, [&] {
        // Cleared at the start of the block, so that if the block is run again no refusal from an
        // earlier run remains.
        red.clear();
        const std::vector<OkunanSatir> satirlar = kilitliSatirlar(m_db, siparis);
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            const OkunanSatir& s = satirlar[i];
            // Already in the target currency: the price stands and only the rate is renewed. This
            // comes before the rate check, so such a line is not refused for having no rate; it
            // receives one here.
            if (s.paraBirimi == kur.paraBirimi) {
                runQuery(m_db, QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET PARAKUR = ? WHERE INDEXNO = ?"),
                         {QVariant::fromValue(kur.kur), s.anahtar});
                continue;
            }
            if (s.kur <= Decimal(0)) {
                red = kursuzSatirMesaji(int(i) + 1, s.stokKodu);
                return false;
            }
            // The price in lira at the line's rate, in the new currency at
            // the new one: one division, one rounding.
            const Decimal fiyat = (s.fiyat * s.kur).divide(kur.kur, kFiyatOlcegi);
            runQuery(m_db,
                     QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET PARABIRIMI = ?, PARAKUR = ?, FIYAT = ? "
                                    "WHERE INDEXNO = ?"),
                     {kur.paraBirimi, QVariant::fromValue(kur.kur), QVariant::fromValue(fiyat), s.anahtar});
        }
        // The header takes the same currency and rate in the same transaction, so header and lines
        // cannot end up in different currencies.
        runQuery(m_db, QStringLiteral("UPDATE SIPARIS_FIS SET PARABIRIMI = ?, PARAKUR = ? WHERE INDEXNO = ?"),
                 {kur.paraBirimi, QVariant::fromValue(kur.kur), siparis});
        return true;
    });
    if (!red.isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), red);
        return false;
    }
    yenidenOku();
    return true;
}

// Saves the order and checks the change right before asking for the price change, so a user
// without the right never sees the question. Cancelling changes no price, but the save made
// beforehand stands.
bool SiparisKurallari::topluFiyatGuncelle()
{
    if (!kaydedilmisSiparis())
        return false;
    degisiklikHakki();
    const std::optional<FiyatDegisim> degisim = Pickers::pick<FiyatDegisimSorusu>({QString(), 1});
    if (!degisim) {
        yenidenOku();
        return false;
    }
    return fiyatlariDegistir(degisim->satirlar[0]);
}

// Applies one price change to every line, or to none. The change right is asked for by
// topluFiyatGuncelle before it calls here, not in this method.
bool SiparisKurallari::fiyatlariDegistir(const FiyatDegisimSatiri& degisim)
{
    // An ineffective change ends here without saving what is being typed, because the second
    // condition is then not evaluated.
    if (!degisim.etkin() || !kaydedilmisSiparis()) {
        yenidenOku();
        return false;
    }
    const qint64 siparis = anahtar();
    QString red;
    runInTransaction(m_db, [&] {
        red.clear();
        const std::vector<OkunanSatir> satirlar = kilitliSatirlar(m_db, siparis);
        std::vector<Decimal> yeniler;
        yeniler.reserve(satirlar.size());
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            // Rounded to two decimals before the test, so the value tested is the value stored. A
            // price of exactly 0 is accepted.
            const Decimal yeni = degisim.uygula(satirlar[i].fiyat).round(2);
            if (yeni < Decimal(0)) {
                red = eksiFiyatMesaji(int(i) + 1, satirlar[i].stokKodu);
                return false;
            }
            yeniler.push_back(yeni);
        }
        // Writing starts only once every new price has passed, so a refusal at the last line
        // leaves no earlier line updated. Both vectors run in step, line i with price i.
        for (std::size_t i = 0; i < satirlar.size(); ++i)
            runQuery(m_db, QStringLiteral("UPDATE SIPARIS_FIS_HAREKET SET FIYAT = ? WHERE INDEXNO = ?"),
                     {QVariant::fromValue(yeniler[i]), satirlar[i].anahtar});
        return true;
    });
    yenidenOku();
    if (!red.isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), red);
        return false;
    }
    return true;
}

bool SiparisKurallari::barkodlaEkle(const QString& barkod)
{
    // A barcode line takes the card's price as it is. The flag is read only
    // while a line is filled from a card, so the order's save and the added
    // quantity on a line it already has pass it by.
    const QScopedValueRollback<bool> bayrak(m_barkodla, true);
    // Hands the line rules two callbacks: one saves the order, so that there is a key to search
    // lines by, the other raises a line the stock already has. The search is by barcode only.
    return m_satirlar->barkodVeyaKodGiris(
        barkod, {.arama = stock::HizliArama::Barkod,
                 .belgeyiKaydet = [this] { return kaydedilmisSiparis(); },
                 .varOlanSatir = [this](const stock::SecilenStok& st) { return stokaBirEkle(st.STOKKODU); }});
}

// Three answers: nullopt when the order has no line of this stock, true when its quantity was
// raised, false when the line is in the database but not found in the open dataset. With several
// lines of the same stock, the one with the highest INDEXNO is raised.
std::optional<bool> SiparisKurallari::stokaBirEkle(const QString& stokKodu)
{
    Dataset& s = satirlar();
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT MAX(INDEXNO) FROM SIPARIS_FIS_HAREKET WHERE LINEINDEX = ? "
                                          "AND STOKKODU = ?"),
                           {anahtar(), stokKodu});
    // MAX returns a row even when no line matches, so it is the NULL that tells the stock is not
    // on the order yet.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    // The stock has its line: one more of it, through the line's own rights
    // and save.
    if (!s.locate(QStringLiteral("INDEXNO"), q.value(0)))
        return false;
    s.edit();
    s.setValue(QStringLiteral("MIKTAR"), s.decimal(QStringLiteral("MIKTAR")) + Decimal(1));
    s.post();
    return true;
}

} // namespace darvo::dispatch
