#include "invoices/SatisFaturasi.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/FiyatHesapSorusu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "invoices/Faturalar.h"
#include "invoices/InvoicePicks.h"
#include "shell/Kullanicilar.h"
#include "shell/ExchangeRates.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo::invoices {

namespace {

const QString kUyari = QStringLiteral("Uyarı");

std::function<EFaturaDurumu()>& kaynak()
{
    static std::function<EFaturaDurumu()> k;
    return k;
}

QString kullanici()
{
    return storedUserName(Session::instance().AktifKullanici);
}

} // namespace

EFaturaDurumu eFaturaDurumu()
{
    return kaynak() ? kaynak()() : EFaturaDurumu{};
}

void setEFaturaDurumuKaynagi(std::function<EFaturaDurumu()> k)
{
    kaynak() = std::move(k);
}

qint64 elektronikIlkNumara(int yil)
{
    return qint64(yil) * 1000000000LL + 1;
}

bool numaraYilaUygun(const QString& numara, int yil)
{
    return numara.trimmed().left(4) == QString::number(yil);
}

QString hataliYilMesaji(int yil)
{
    return QStringLiteral("Fatura Numarası geçerli yıl ile başlamalı. Aksi takdirde kesilen faturalar HATALI "
                          "olacaktır. \nEğer Yılın ilk Faturasını kesiyorsanız ")
        + QString::number(yil) + QStringLiteral("000000001  Numarasını elle giriniz.");
}

QString SatisFaturasi::cariBosMesaji()
{
    return QStringLiteral("CariKodu Boş Geçilemez");
}

QString SatisFaturasi::kurYokMesaji()
{
    return QStringLiteral("Döviz Kuru Girilmeden Satır Kaydedilemez");
}

QString SatisFaturasi::satisFiyatiAltindaMesaji()
{
    return QStringLiteral("DİKKAT!.. SATIŞ FİYATI ALIŞ FİYATININ ALTINDA");
}

DocumentSpec satisFaturasiTanimi()
{
    DocumentSpec s;
    s.headerTable = QStringLiteral("FATURA");
    s.lineTable = QStringLiteral("FATURA_HAREKET");
    s.secondLineTable = QStringLiteral("FATURA_MASRAF");
    s.kindField = QStringLiteral("TIP");
    s.kindValue = static_cast<int>(FaturaTipi::Satis);
    s.seriesField = QStringLiteral("FATNOSOL");
    s.numberField = QStringLiteral("FATNOSAG");
    s.visibleNumberField = QStringLiteral("FATNO");
    s.totalField = QStringLiteral("GENELTOPLAM");
    // F2 keeps a line with a price; one without is dropped.
    s.lineAmountField = QStringLiteral("FIYAT");
    s.lineItemField = QStringLiteral("STOKKODU");
    s.duplicateText = QStringLiteral(" Nolu Fatura Oluşturulmuş Seri No ");
    // A restarted invoice keeps what the user gave it, its sending method
    // and e-invoice type among them, and its series.
    s.keptOnRestart = {QStringLiteral("CARIKOD"),          QStringLiteral("SAAT"),
                       QStringLiteral("OZELKOD"),          QStringLiteral("TESLIMALAN"),
                       QStringLiteral("ACIKLAMA"),         QStringLiteral("ODEMETARIHI"),
                       QStringLiteral("TARIH"),            QStringLiteral("IADE"),
                       QStringLiteral("ACIKKAPALI"),       QStringLiteral("KDVDAHIL"),
                       QStringLiteral("KDVTEV"),           QStringLiteral("ISK1"),
                       QStringLiteral("ISK2"),             QStringLiteral("ISK3"),
                       QStringLiteral("GONDERIM_SEKLI"),   QStringLiteral("E_FATURA_TIPISI"),
                       QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("KASAKODU")};
    s.emptyNumberRefused = true;
    s.numberCheckedOnLeave = false; // a number taken meanwhile restarts the invoice at its save
    s.rightsCode = QStringLiteral("a052");
    s.backDateLockCode = QStringLiteral("a052");
    return s;
}

std::unique_ptr<Document> SatisFaturasi::belgeOlustur(const QSqlDatabase& db)
{
    return std::make_unique<Document>(db, satisFaturasiTanimi());
}

SatisFaturasi::SatisFaturasi(Document& belge, UserPort& port)
    : m_db(belge.database()), m_port(port), m_eFatura(eFaturaDurumu()), m_belge(belge)
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA"));
    if (q.next() && !q.isNull(0))
        m_maliYil = q.value(0).toInt();
    if (m_maliYil <= 0)
        m_maliYil = Session::instance().Ayarlar.CalismaYili.toInt();
    if (m_maliYil <= 0)
        m_maliYil = QDate::currentDate().year();

    m_belge.message = [this](const QString& baslik, const QString& metin) { m_port.warn(baslik, metin); };
    m_belge.focus = [this](const QString& alan) { m_port.focus(alan); };
    m_belge.rights = [this](const QString& kod, QChar harf) { return m_port.allowed(kod, harf); };
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniFaturaVarsayilanlari(b); };
    m_belge.numberProposal = [this](const QString&, qint64 sonraki) {
        return gonderimSekli() > gonderim::Kagit && sonraki == 1 ? elektronikIlkNumara(m_maliYil) : sonraki;
    };
    baslik().beforePost += [this](Dataset& b) { kayitKontrolleri(b); };

    stock::SatirKurallari k;
    k.cikis = true;
    k.seriBelge = stock::seri_fis::Fatura;
    k.sonFiyatKaynagi = stock::SonFiyatKaynagi::Fatura;
    k.fiyat = [this](const stock::SecilenStok& st, const Decimal& p) {
        return kdvyeGoreFiyat(p, st.KDVORAN, st.KDVDAHIL == 1, baslik().toInt(QStringLiteral("KDVDAHIL")) == 1);
    };
    k.kurYok = [this](int, const QDate& gun) -> std::optional<Decimal> {
        // A foreign-currency line is never posted without its rate.
        const auto cevap = m_port.prompt(QStringLiteral("Kur"),
                                         formatDate(gun) + QStringLiteral(" Tarihli Kur Bulunamadı. Kuru Giriniz"),
                                         QString());
        if (!cevap)
            return std::nullopt;
        const auto kur = Decimal::parse(cevap->trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        if (!kur || *kur <= Decimal(0))
            return std::nullopt;
        return kur;
    };
    k.kayitUyarilari = [this](Dataset& s, QStringList& uyarilar) {
        QSqlQuery alis = runQuery(m_db, QStringLiteral("SELECT ALISFIYATI FROM STOK WHERE STOKKODU = ?"),
                                  {s.text(QStringLiteral("STOKKODU"))});
        if (alis.next() && !(s.decimal(QStringLiteral("FIYAT")) > Decimal::fromVariant(alis.value(0))))
            uyarilar << satisFiyatiAltindaMesaji();
    };
    // Before the line rules open the line's transaction.
    Dataset& s = satirlar();
    // A foreign-currency line is not written without its rate.
    s.beforePost += [this](Dataset& d) {
        if (d.toInt(QStringLiteral("PARABIRIMI")) == TurkLirasiNo) {
            if (d.decimal(QStringLiteral("PARAKUR")) != Decimal(1))
                d.setValue(QStringLiteral("PARAKUR"), Decimal(1));
            return;
        }
        if (d.decimal(QStringLiteral("PARAKUR")) > Decimal(0))
            return;
        m_satirlar->paraBirimiDegisti();
        if (d.decimal(QStringLiteral("PARAKUR")) > Decimal(0))
            return;
        m_port.warn(kUyari, kurYokMesaji());
        throw SilentAbort();
    };
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(m_belge, std::move(k), m_port);

    s.onNewRecord += [this](Dataset& d) {
        if (baslik().toInt(QStringLiteral("IADE")) == 1)
            d.setValue(QStringLiteral("KAR"), 0);
    };
    // The amount shows as soon as quantity and price are both there; the
    // database computes it again when the line is written.
    s.onFieldChange += [](Dataset& d, int) {
        const Decimal miktar = d.decimal(QStringLiteral("MIKTAR"));
        const Decimal fiyat = d.decimal(QStringLiteral("FIYAT"));
        if (miktar > Decimal(0) && fiyat > Decimal(0)) {
            const Decimal tutar = (miktar * fiyat).round(2);
            if (d.decimal(QStringLiteral("TUTAR")) != tutar)
                d.setValue(QStringLiteral("TUTAR"), tutar);
        }
    };
    s.afterPost += [this](Dataset&) { yaziIleYenile(); };
    s.afterDelete += [this](Dataset&) { yaziIleYenile(); };
    hizmetKurallari();
}

SatisFaturasi::~SatisFaturasi() = default;

void SatisFaturasi::ac()
{
    m_belge.open();
}

int SatisFaturasi::gonderimSekli() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty())
        return gonderim::Kagit;
    const int s = b.toInt(QStringLiteral("GONDERIM_SEKLI"));
    return s > 0 ? s : gonderim::Kagit;
}

QString SatisFaturasi::kullaniciSerisi(int sekil) const
{
    QSqlQuery q = sekil <= 0 ? runQuery(m_db, QStringLiteral("SELECT FATURASERINO FROM USERS WHERE USERNAME = ?"),
                                        {kullanici()})
                             : runQuery(m_db,
                                        QStringLiteral("SELECT SERI_NO FROM FATURA_SERI WHERE USERNAME = ? "
                                                       "AND FATURA_GONDERIM_SEKLI = ?"),
                                        {kullanici(), sekil});
    const QString seri = q.next() ? q.value(0).toString().trimmed() : QString();
    return seri.isEmpty() ? QStringLiteral("A") : seri;
}

void SatisFaturasi::yeniFaturaVarsayilanlari(Dataset& b)
{
    b.setValue(QStringLiteral("ACIKKAPALI"), 0);
    b.setValue(QStringLiteral("KDVDAHIL"), 0);
    b.setValue(QStringLiteral("IADE"), 0);
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), gonderim::Kagit);
    b.setValue(QStringLiteral("PARABIRIMI"), TurkLirasiNo);
    b.setValue(QStringLiteral("PARAKUR"), Decimal(1));
    b.setValue(QStringLiteral("FATNOSOL"), kullaniciSerisi(0));
    b.clearValue(QStringLiteral("FATNOSAG"));
    b.setValue(QStringLiteral("SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    if (m_eFatura.edm()) {
        b.setValue(QStringLiteral("E_FATURA_PARABIRIMI"), QStringLiteral("TRY"));
        b.setValue(QStringLiteral("E_FATURA_KURDEGERI"), Decimal(1));
    } else {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TEMELFATURA"));
    }
}

bool SatisFaturasi::numaraKutusundanCikis()
{
    Dataset& b = baslik();
    if (!b.isEditing())
        return true;
    if (gonderimSekli() == gonderim::Kagit)
        return !b.text(QStringLiteral("FATNOSAG")).trimmed().isEmpty() &&
               !b.text(QStringLiteral("FATNOSOL")).trimmed().isEmpty();
    if (!numaraYilaUygun(b.text(QStringLiteral("FATNOSAG")), m_maliYil)) {
        m_port.warn(QStringLiteral("Hatalı Yıl"), hataliYilMesaji(m_maliYil));
        return false;
    }
    return true;
}

bool SatisFaturasi::seriKutusundanCikis()
{
    Dataset& b = baslik();
    if (!b.isEditing() || gonderimSekli() != gonderim::Kagit)
        return true;
    return !b.text(QStringLiteral("FATNOSOL")).trimmed().isEmpty();
}

void SatisFaturasi::seriYazildi()
{
    Dataset& b = baslik();
    if (b.state() == Dataset::State::Insert)
        b.clearValue(QStringLiteral("FATNOSAG"));
}

void SatisFaturasi::gonderimSekliSecildi(int sekil)
{
    Dataset& b = baslik();
    if (!b.isEditing())
        return;
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), sekil);
    b.setValue(QStringLiteral("FATNOSOL"), kullaniciSerisi(sekil));
    b.clearValue(QStringLiteral("FATNOSAG"));
    if (sekil == gonderim::EFatura) {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TICARIFATURA"));
    } else if (sekil == gonderim::EArsiv) {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("EARSIVFATURA"));
    }
}

bool SatisFaturasi::cariSecildi(const QString& cariKod)
{
    Dataset& b = baslik();
    if (b.state() != Dataset::State::Insert)
        return false; // a saved invoice keeps its customer
    b.setValue(QStringLiteral("CARIKOD"), cariKod);
    if (!m_eFatura.edm()) {
        b.setValue(QStringLiteral("GONDERIM_SEKLI"), gonderim::Kagit);
        return true;
    }
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FATURA_GONDERI_TIPI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {cariKod});
    const int tip = q.next() ? q.value(0).toInt() : 0;
    gonderimSekliSecildi(tip < gonderim::EFatura ? gonderim::EArsiv : tip);
    return true;
}

std::optional<QDate> SatisFaturasi::odemeTarihiSor()
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT VADEOPSIYON FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {baslik().text(QStringLiteral("CARIKOD"))});
    DatePrompt::Args a;
    a.caption = QStringLiteral("Ödeme Tarihi");
    a.dayOffset = q.next() ? q.value(0).toInt() : 0;
    a.presetDate = formatDate(baslik().date(QStringLiteral("TARIH")));
    const auto tarih = Pickers::pick<DatePrompt>(a);
    if (tarih && baslik().isEditing())
        baslik().setValue(QStringLiteral("ODEMETARIHI"), QDateTime(*tarih, QTime(0, 0)));
    return tarih;
}

void SatisFaturasi::kayitKontrolleri(Dataset& b)
{
    if (b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
        m_port.warn(kUyari, cariBosMesaji());
        m_port.focus(QStringLiteral("CARIKOD"));
        throw SilentAbort();
    }
    // An invoice is dated without a time of day.
    const QDateTime tarih = b.value(QStringLiteral("TARIH")).toDateTime();
    if (tarih.isValid() && tarih.time() != QTime(0, 0))
        b.setValue(QStringLiteral("TARIH"), QDateTime(tarih.date(), QTime(0, 0)));
    // A cash sale names the cash account its money goes into.
    if (b.toInt(QStringLiteral("ACIKKAPALI")) == 1 && b.text(QStringLiteral("KASAKODU")).trimmed().isEmpty()) {
        for (;;) {
            const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0")});
            if (!kasa)
                throw SilentAbort();
            if (!kasa->kasaKodu.trimmed().isEmpty()) {
                b.setValue(QStringLiteral("KASAKODU"), kasa->kasaKodu);
                break;
            }
        }
    }
    const QString tip = b.text(QStringLiteral("E_FATURA_TIPISI")).trimmed();
    if (tip == QLatin1String("TEVKIFAT") && b.toInt(QStringLiteral("TEV_ORAN_ID")) <= 0) {
        m_port.warn(QStringLiteral("Tevkifat Oranı"), QStringLiteral("Tevkifat Oranı Giriniz"));
        m_port.focus(QStringLiteral("TEV_ORAN_ID"));
        throw SilentAbort();
    }
    if (tip == QLatin1String("ISTISNA") && b.text(QStringLiteral("E_FATURA_ISTISNAKODU")).trimmed().isEmpty()) {
        m_port.warn(QStringLiteral("İstisna"), QStringLiteral("İstisna Giriniz"));
        m_port.focus(QStringLiteral("E_FATURA_ISTISNAKODU"));
        throw SilentAbort();
    }
}

void SatisFaturasi::hizmetKurallari()
{
    Dataset& h = hizmetler();
    h.afterInsert += [this](Dataset& d) {
        const auto kalem = Pickers::pick<IncomeItemPicker>();
        if (!kalem)
            return; // the empty line stays for the grid to drop
        if (!d.isEditing())
            d.edit();
        d.setValue(QStringLiteral("MASRAFKODU"), kalem->code);
        if (hizmetAlaninaGit)
            hizmetAlaninaGit(QStringLiteral("ACIKLAMA"));
    };
    h.beforePost += [](Dataset& d) {
        if (d.text(QStringLiteral("MASRAFKODU")).trimmed().isEmpty() ||
            d.decimal(QStringLiteral("KDVMATRAHI")).isZero()) {
            d.cancel();
            throw SilentAbort();
        }
    };
    h.afterPost += [this](Dataset&) { yaziIleYenile(); };
    h.afterDelete += [this](Dataset&) { yaziIleYenile(); };
}

void SatisFaturasi::yaziIleYenile()
{
    Dataset& b = baslik();
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return;
    const qint64 anahtar = b.toLongLong(QStringLiteral("INDEXNO"));
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT F.GENELTOPLAM, (SELECT FIRST 1 PBIRIMI FROM FIRMA) FROM FATURA F "
                                          "WHERE F.INDEXNO = ?"),
                           {anahtar});
    if (!q.next())
        return;
    const Decimal toplam = Decimal::fromVariant(q.value(0)).round(2);
    const QString yazi = AmountInWords(0, q.value(1).toString().trimmed(), QStringLiteral("Krs"), toplam);
    if (b.isEditing()) {
        b.setValue(QStringLiteral("YAZIILE"), yazi);
        return;
    }
    // Written by itself: the header's save rules are for what the user
    // changes, not for the words of a total the database computed.
    runQuery(m_db, QStringLiteral("UPDATE FATURA SET YAZIILE = ? WHERE INDEXNO = ? AND YAZIILE IS DISTINCT FROM ?"),
             {yazi, anahtar, yazi});
    b.refreshRecord();
}

void SatisFaturasi::kaydetVeYeni()
{
    m_belge.finishAndStartNew();
}

void SatisFaturasi::kapat()
{
    Dataset& s = satirlar();
    if (s.isEditing() && s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        s.cancel();
    m_belge.close();
}

QString SatisFaturasi::tahsilatEngeli() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
        return QStringLiteral("Cari girilmemiş işleme devam edilemez!");
    if (b.text(QStringLiteral("FATNO")).trimmed().isEmpty())
        return QStringLiteral("Fatura No girilmemiş işleme devam edilemez!");
    return {};
}

bool SatisFaturasi::barkodGiris(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor)
{
    Dataset& b = baslik();
    // Lines need a saved invoice.
    if (b.isEditing())
        b.post();
    if (b.isEmpty())
        return false;
    const auto stok = stock::stokBul(m_db, stock::StokKolon::Barkod, barkod.trimmed());
    if (!stok) {
        m_port.warn(kUyari, QStringLiteral("Kayıt Bulunamadı"));
        return false;
    }
    return m_satirlar->hizliGiris(stok->STOKKODU, fiyatSor);
}

int SatisFaturasi::paketEkle(qint64 paket)
{
    Dataset& s = satirlar();
    if (s.isEditing()) {
        if (s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
            s.cancel();
        else
            s.post();
    }
    Dataset& b = baslik();
    if (b.isEditing())
        b.post();
    if (b.isEmpty())
        return 0;
    const QVariant fatura = b.value(QStringLiteral("INDEXNO"));
    const QDate gun = b.date(QStringLiteral("TARIH"));
    int eklenen = 0;
    {
        Transaction islem(m_db);
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT STOKKODU, ADET, FIYAT, BIRIM, DEPO, PARABIRIMI "
                                              "FROM FATURA_PAKET_AYRINTI WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                               {paket});
        while (q.next()) {
            const int para = q.value(5).toInt();
            const std::optional<Decimal> kur =
                para == TurkLirasiNo ? std::optional<Decimal>(Decimal(1)) : rateOn(m_db, para, gun);
            if (!kur || *kur <= Decimal(0)) {
                m_port.warn(kUyari, kurYokMesaji());
                throw SilentAbort(); // rolls back what was added
            }
            runQuery(m_db,
                     QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, BIRIM, DEPONO, "
                                    "PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {fatura, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), para,
                      QVariant::fromValue(*kur)});
            ++eklenen;
        }
        islem.commit();
    }
    s.refresh();
    b.refreshRecord();
    yaziIleYenile();
    return eklenen;
}

int SatisFaturasi::paketSecVeEkle()
{
    const auto paket = Pickers::pick<PackagePicker>();
    if (!paket || *paket == 0)
        return 0;
    return paketEkle(*paket);
}

bool SatisFaturasi::satirHesapla(bool miktarSutunu)
{
    Dataset& s = satirlar();
    if (!s.isActive() || !s.isEditing())
        return false;
    const auto d = TolapToBFiyat(miktarSutunu ? 2 : 3, Decimal(0), s.decimal(QStringLiteral("MIKTAR")),
                                 s.decimal(QStringLiteral("FIYAT")));
    if (!d)
        return false;
    s.setValue(QStringLiteral("FIYAT"), d->birimFiyat);
    s.setValue(QStringLiteral("MIKTAR"), d->miktar);
    return true;
}

void SatisFaturasi::notYaz(const QString& metin)
{
    Dataset& b = baslik();
    if (b.isEditing()) {
        b.setValue(QStringLiteral("FATURANOTU"), metin.left(250));
        return;
    }
    if (b.isEmpty())
        return;
    runQuery(m_db, QStringLiteral("UPDATE FATURA SET FATURANOTU = ? WHERE INDEXNO = ?"),
             {metin.left(250), b.value(QStringLiteral("INDEXNO"))});
    b.refreshRecord();
}

} // namespace darvo::invoices
