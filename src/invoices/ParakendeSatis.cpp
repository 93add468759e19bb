/*
 * Runs a retail sale at the till on top of a stock-out slip document, along with the settings and
 * shortcut buttons it uses. The constructor hooks the sale into the document, so a new header is
 * filled by yeniSatis and messages and rights questions go through the scan port. Barcodes,
 * shortcuts and picked items all end in ekle, which needs a customer and a saved header before it
 * touches the lines. To pay, odenecekFis saves what is open and returns the slip's key; ode checks
 * the payment, writes the collection and opens the next sale.
 */
#include "invoices/ParakendeSatis.h"

#include "accounts/SlipLookups.h"
#include "stock/Muadil.h"

#include "invoices/ParakendeOdeme.h"
#include "report/PrintSetup.h"

#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "shell/Kullanicilar.h"
#include "stock/StokFisi.h"
#include "stock/StokYardimcilari.h"

#include <QSqlQuery>

namespace darvo::invoices {

namespace {


} // namespace

QString kisayolSiniriMesaji()
{
    return QStringLiteral("16 dan fazla kısa yol eklenemez");
}

QString ParakendeSatis::eksiltSorusu(const QString& stokAdi)
{
    return stokAdi + QStringLiteral(" Stoğunu Silmek İstediğinizden Emin misiniz?");
}

QString ParakendeSatis::musteriYokMesaji()
{
    return QStringLiteral("Satışın Carisi Yok : Parekende Fatura Ayarlarında \"Varsayılan Müşteri\" Seçiniz "
                          "veya İlgili Cari Seçiniz");
}

// The settings are the one row with INDEXNO 1; without it the defaults of ParakendeAyarlari stand.
ParakendeAyarlari parakendeAyarlari(const QSqlDatabase& db)
{
    ParakendeAyarlari a;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT NAKIT_KASA, VIZA_KASA, VISA_BANKA, FIYAT_ONDALIK_BASAMAK, "
                                              "VARSAYILAN_MUSTERI, KASA_DEGISTIREMEZ, FIYAT_DEGISTIREMEZ "
                                              "FROM FATURA_PARAKENDE_AYARLAR WHERE INDEXNO = 1"));
    if (!q.next())
        return a;
    a.nakitKasa = q.value(0).toString().trimmed();
    a.vizaKasa = q.value(1).toString().trimmed();
    a.visaBanka = q.value(2).toString().trimmed();
    // A NULL number of decimals means 2, while a stored 0 is kept as 0.
    a.fiyatOndalik = q.isNull(3) ? 2 : q.value(3).toInt();
    a.varsayilanMusteri = q.value(4).toString().trimmed();
    a.kasaDegistiremez = q.value(5).toInt() == 1;
    a.fiyatDegistiremez = q.value(6).toInt() == 1;
    return a;
}

QList<Kisayol> kisayollar(const QSqlDatabase& db)
{
    QList<Kisayol> l;
    // The outer join keeps a shortcut whose stock record is gone; it is listed with an empty name.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT K.LISTE_SIRA_NO, K.STOKKODU, S.STOKAD FROM FATURA_PARAKENDE_KISAYOLLAR K "
                                              "LEFT JOIN STOK S ON S.STOKKODU = K.STOKKODU ORDER BY K.LISTE_SIRA_NO"));
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return l;
}

// Nothing is returned when the limit is reached, and the user has been warned by then. The new
// shortcut goes after the highest position: after 7 it becomes 8, and the first one in an empty
// table becomes 1.
std::optional<int> kisayolEkle(const QSqlDatabase& db, const QString& stokKodu, UserPort& port)
{
    if (!kisayolEklenebilir(db, port))
        return std::nullopt;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAX(LISTE_SIRA_NO) FROM FATURA_PARAKENDE_KISAYOLLAR"));
    const int sira = (q.next() ? q.value(0).toInt() : 0) + 1;
    // Two settings windows adding at once: the unique index refuses the second.
    runQuery(db, QStringLiteral("INSERT INTO FATURA_PARAKENDE_KISAYOLLAR (STOKKODU, LISTE_SIRA_NO) VALUES (?, ?)"),
             {stokKodu.trimmed(), sira});
    return sira;
}

// The limit is read from the highest position: 15 lets one more in as number 16, 16 refuses. It
// warns by itself, so callers need no message of their own.
bool kisayolEklenebilir(const QSqlDatabase& db, UserPort& port)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAX(LISTE_SIRA_NO) FROM FATURA_PARAKENDE_KISAYOLLAR"));
    if ((q.next() ? q.value(0).toInt() : 0) < 16)
        return true;
    port.warn(QStringLiteral("Uyarı"), kisayolSiniriMesaji());
    return false;
}

QStringList parakendeYaziciListesi(const QStringList& kuyruklar)
{
    const report::YaziciListesi l = report::yaziciListesi(kuyruklar, QString());
    // Puts the entries behind the Windows printers first. Of five entries with windowsCount 3, the
    // fourth and fifth lead, followed by the first three.
    return l.entries.mid(l.windowsCount) + l.entries.mid(0, l.windowsCount);
}

QList<QPair<QVariant, QString>> visaBankalari(const QSqlDatabase& db)
{
    QList<QPair<QVariant, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, HESAPNO FROM BANKA WHERE VISA = 1 "
                                              "ORDER BY BANKAKODU"));
    while (q.next()) {
        QStringList ad;
        // Blank parts are left out here, so name "BANK", no branch and account "123" read "BANK /
        // 123". kartBankasi keeps its blank parts, so the two texts can differ for the same
        // account.
        for (int i = 1; i < 4; ++i)
            if (!q.value(i).toString().trimmed().isEmpty())
                ad << q.value(i).toString().trimmed();
        l.append({q.value(0).toString().trimmed(), ad.join(QStringLiteral(" / "))});
    }
    return l;
}

// Whatever is not set here is taken from the stock-out slip, so a change to that definition
// reaches the retail sale too.
DocumentSpec parakendeSatisTanimi()
{
    DocumentSpec s = stokFisiTanimi(StokFisTuru::Cikis);
    s.defaultSeries = QStringLiteral("PS");
    // The series is always "PS": nothing is typed into it.
    s.seriesTypingClearsNumber = false;
    s.rightsCode = QStringLiteral("a057");
    s.backDateLockCode = QStringLiteral("a057");
    return s;
}

// The caller owns the document. ParakendeSatis keeps only a reference to it, so the document has
// to outlive the sale made on it.
std::unique_ptr<Document> ParakendeSatis::belgeOlustur(const QSqlDatabase& db)
{
    return std::make_unique<Document>(db, parakendeSatisTanimi());
}

// The settings are read here, and yeniSatis and ode work from that copy. The hooks hold this, so
// the document must not call them once the sale object is gone.
ParakendeSatis::ParakendeSatis(Document& belge, UserPort& port)
    : detail::TaramaPortuSahibi(port), m_belge(belge), m_db(belge.database()), m_ayarlar(parakendeAyarlari(m_db))
{
    m_belge.message = [this](const QString& baslik, const QString& metin) { tarama.warn(baslik, metin); };
    m_belge.focus = [this](const QString& alan) { tarama.focus(alan); };
    m_belge.rights = [this](const QString& kod, QChar harf) { return tarama.allowed(kod, harf); };
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniSatis(b); };
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(m_belge, StokFisTuru::Cikis, tarama);
    tarama.birerSay(m_belge.lines());
    // A sale is dated without a time of day.
    m_belge.header().beforePost += [](Dataset& b) {
        // An empty date is left alone, and a date already at midnight is not written again.
        const QDateTime t = b.value(QStringLiteral("TARIH")).toDateTime();
        if (t.isValid() && t.time() != QTime(0, 0))
            b.setValue(QStringLiteral("TARIH"), QDateTime(t.date(), QTime(0, 0)));
    };
}

ParakendeSatis::~ParakendeSatis() = default;

// Fills the header of a new slip. Cash box, customer and staff member are set only when a default
// exists; without a default customer ekle refuses items until one is chosen.
void ParakendeSatis::yeniSatis(Dataset& b)
{
    b.setValue(QStringLiteral("FISSOL"), QStringLiteral("PS"));
    b.setValue(QStringLiteral("FISSAG"), m_belge.nextNumber(QStringLiteral("PS")));
    b.setValue(QStringLiteral("OLUSTURAN"), aktifKullaniciAdi());
    b.setValue(QStringLiteral("KAPALI"), 0);
    if (!m_ayarlar.nakitKasa.isEmpty())
        b.setValue(QStringLiteral("KASAKODU"), m_ayarlar.nakitKasa);
    if (!m_ayarlar.varsayilanMusteri.isEmpty())
        b.setValue(QStringLiteral("CARIKOD"), m_ayarlar.varsayilanMusteri);
    const QString personel = currentUserSetting(m_db, "BAGLI_PERSONEL");
    if (!personel.isEmpty())
        b.setValue(QStringLiteral("PERSONEL"), personel);
}

// Blank input gives an empty result without a message, an unknown barcode one with a message. The
// line is added under the stock code found, not under the text scanned.
TaramaSonucu ParakendeSatis::barkod(const QString& metin)
{
    const QString kod = metin.trimmed();
    if (kod.isEmpty())
        return {};
    const auto stok = stock::hizliStokBul(m_db, stock::HizliArama::Barkod, kod, tarama, true);
    if (!stok)
        return {false, BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : ") + kod};
    return ekle(stok->STOKKODU);
}

// A position with no shortcut does nothing. One whose stock no longer exists is reported with its
// code, which is why the stock is looked up before ekle.
TaramaSonucu ParakendeSatis::kisayol(int sira)
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT STOKKODU FROM FATURA_PARAKENDE_KISAYOLLAR WHERE LISTE_SIRA_NO = ?"),
                           {sira});
    const QString kod = q.next() ? q.value(0).toString().trimmed() : QString();
    if (kod.isEmpty())
        return {};
    if (!stock::stokBul(m_db, stock::StokKolon::Kod, kod))
        return {false, BarkodluSatis::bulunamadiMesaji() + QStringLiteral(" : ") + kod};
    return ekle(kod);
}

// Adds one unit of an item. The steps before the line depend on each other: the customer is
// checked while the header is still being edited, then satirHazirla gets header and lines ready,
// and only then is there an INDEXNO to look for lines under.
TaramaSonucu ParakendeSatis::ekle(const QString& stokKodu)
{
    Dataset& b = m_belge.header();
    Dataset& s = m_belge.lines();
    if (b.isActive() && b.isEditing() && b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
        return {false, musteriYokMesaji()};
    // Lines need a saved slip.
    if (!TaramaPortu::satirHazirla(b, s))
        return {};
    return tarama.satirEkle(b, s, stokKodu, [&]() -> bool {
        // An item already on the slip: one more on its last line, through
        // the line's own checks (stock that may not go below zero, credit).
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MAX(INDEXNO) FROM STOK_FIS_HAREKET WHERE LINEINDEX = ? "
                                                    "AND STOKKODU = ?"),
                               {b.value(QStringLiteral("INDEXNO")), stokKodu});
        // MAX returns a row even when nothing matches, so NULL is what says the item is new. A
        // line that is in the table but cannot be located in the dataset is entered as a new one
        // too.
        if (!q.next() || q.isNull(0) || !s.locate({QStringLiteral("INDEXNO")}, {q.value(0)}))
            return m_satirlar->hizliGiris(stokKodu);
        s.edit();
        // A line with MIKTAR 2 becomes 3. Posting runs the line's checks, and a refusal arrives as
        // SilentAbort: the edit is cancelled, so the old quantity stays, and false is returned.
        // Other errors go on to the caller.
        s.setValue(QStringLiteral("MIKTAR"), s.decimal(QStringLiteral("MIKTAR")) + Decimal(1));
        try {
            s.post();
            return true;
        } catch (const SilentAbort&) {
            if (s.isEditing())
                s.cancel();
            return false;
        }
    });
}

QString ParakendeSatis::muadilSorusu()
{
    return stock::StokFisSatirlari::yetersizMesaji() + QStringLiteral(" Muadil Seçmek istermisiniz?");
}

// secilen is taken by value because stokMuadilget may overwrite it with the substitute chosen. The
// user is asked only when the item has no stock left and a substitute exists; after a "no" the
// item first picked goes to ekle.
TaramaSonucu ParakendeSatis::secilenEkle(stock::SecilenStok secilen)
{
    if (secilen.MIKTAR <= 0 && stock::stokMuadilVarmi(m_db, secilen.STOKKODU) && tarama.ask(muadilSorusu()))
        stock::stokMuadilget(m_db, secilen.STOKKODU, secilen.STOKAD, secilen);
    return ekle(secilen.STOKKODU);
}

// Takes one unit off the current line after asking, and returns whether it did. A line still being
// inserted is left alone.
bool ParakendeSatis::eksilt()
{
    Dataset& s = m_belge.lines();
    if (!s.isActive() || s.isEmpty() || s.state() == Dataset::State::Insert)
        return false;
    const QString kod = s.text(QStringLiteral("STOKKODU"));
    const auto stok = stock::stokBul(m_db, stock::StokKolon::Kod, kod);
    // The question shows the stock's name, or the code when the stock record is gone.
    if (!tarama.ask(eksiltSorusu(stok ? stok->STOKAD : kod)))
        return false;
    // The rounded quantity only decides between the two ways, the subtraction uses the exact one:
    // 3.2 becomes 2.2, while 1 and 1.4 both round to 1 and the line is removed.
    const Decimal miktar = s.decimal(QStringLiteral("MIKTAR")).round(0);
    if (miktar > Decimal(1)) {
        if (!s.isEditing())
            s.edit();
        s.setValue(QStringLiteral("MIKTAR"), s.decimal(QStringLiteral("MIKTAR")) - Decimal(1));
        s.post();
    } else {
        s.remove();
    }
    return true;
}

// Saves what is still open and returns the slip's key for payment or printing. The open line is
// posted before the record is read again, so a total the database works out from the lines is up
// to date when the dialog shows it.
std::optional<qint64> ParakendeSatis::odenecekFis()
{
    Dataset& b = m_belge.header();
    Dataset& s = m_belge.lines();
    if (s.isEditing())
        s.post();
    // A sale not saved yet has no line: nothing to pay or print, and no
    // empty slip is written for it.
    if (!b.isActive() || b.state() == Dataset::State::Insert)
        return std::nullopt;
    if (b.isEditing())
        b.post();
    if (b.isEmpty() || b.isNull(QStringLiteral("INDEXNO")))
        return std::nullopt;
    b.refreshRecord();
    return b.toLongLong(QStringLiteral("INDEXNO"));
}

// Nothing is returned when a check, the bank choice or tahsilatYaz stops the payment; the sale
// then stays current and can be paid again.
std::optional<qint64> ParakendeSatis::ode(qint64 fisIndexNo, const Odeme& odeme,
                                          const std::function<std::optional<KartBankasi>()>& bankaSec)
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT GENELTOPLAM FROM STOK_FIS WHERE INDEXNO = ?"), {fisIndexNo});
    const Decimal toplam = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    // A card pays the total exactly, so the total is compared with itself and only a total of 0 is
    // refused here. A slip that is not found also counts as 0.
    QString engel = odemeKontrolu(odeme.tur == OdemeTuru::Visa ? toplam : odeme.alinan, toplam);
    if (engel.isEmpty())
        engel = kasaKontrolu(odeme);
    if (!engel.isEmpty()) {
        tarama.warn(QStringLiteral("Uyarı"), engel);
        return std::nullopt;
    }
    // The card's bank account is known before anything is written.
    std::optional<KartBankasi> banka;
    if (odeme.tur == OdemeTuru::Visa) {
        banka = kartBankasi(m_db, m_ayarlar, bankaSec);
        if (!banka)
            return std::nullopt;
    }
    const std::optional<qint64> bordro = tahsilatYaz(m_db, fisIndexNo, odeme, banka, tarama);
    if (!bordro)
        return std::nullopt;
    // The next sale.
    Dataset& b = m_belge.header();
    b.refreshRecord();
    // Opens a new slip, which yeniSatis fills through the hook set in the constructor. From here
    // on m_belge no longer stands on the paid sale, so a receipt has to be printed by fisIndexNo.
    b.append();
    return bordro;
}

// No value means no customer, no account record or no discount entered; a stored discount of 0 is
// returned as 0, so the caller can tell the two apart.
std::optional<Decimal> ParakendeSatis::musteriIndirimi() const
{
    const QString cari = m_belge.header().isActive() ? m_belge.header().text(QStringLiteral("CARIKOD")) : QString();
    if (cari.isEmpty())
        return std::nullopt;
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT SATISISKONTO FROM CARI_BASLIK WHERE CARIKOD = ?"), {cari});
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

} // namespace darvo::invoices
