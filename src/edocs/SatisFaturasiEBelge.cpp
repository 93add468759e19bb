#include "edocs/SatisFaturasiEBelge.h"

#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/TEFaturaEDM.h"
#include "edocs/UblFaturaYazici.h"
#include "edocs/XsltDonusumu.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

namespace darvo::edocs {

namespace {

const QString kIslem = QStringLiteral("E-Fatura İşlem");
const QString kGonderimHatasi = QStringLiteral("E-Fatura Gönderim Hatası");
const QString kBaglantiHatasi = QStringLiteral("E Fatura Servis Bağlantı Hatası");

} // namespace

SatisFaturasiEBelge::SatisFaturasiEBelge(QSqlDatabase db, Dataset& baslik, UserPort& port, QString kokKlasor)
    : m_db(std::move(db)), m_baslik(baslik), m_port(port), m_kok(std::move(kokKlasor))
{
    dosyaAcici = belgeAcici();
}

qint64 SatisFaturasiEBelge::indexNo() const
{
    return m_baslik.value(QStringLiteral("INDEXNO")).toLongLong();
}

int SatisFaturasiEBelge::gonderimSekli() const
{
    return m_baslik.value(QStringLiteral("GONDERIM_SEKLI")).toInt();
}

bool SatisFaturasiEBelge::degistirebilir()
{
    return m_port.allowed(QStringLiteral("a052"), QLatin1Char('D'));
}

void SatisFaturasiEBelge::kaydet()
{
    if (m_baslik.isEditing())
        m_baslik.post();
}

void SatisFaturasiEBelge::yenile()
{
    m_baslik.refresh();
}

void SatisFaturasiEBelge::ac(const QString& dosya)
{
    if (dosyaAcici)
        dosyaAcici(dosya);
}

std::unique_ptr<TEFaturaEDM> SatisFaturasiEBelge::oturum(QString& hata)
{
    TGonderici g;
    GondericiBilgileriGetir(m_db, g);
    auto s = std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok);
    s->dosyaAcici = dosyaAcici;
    if (!s->EDMLogin(g.ServisKullanicisi, g.ServisSifresi, hata)) {
        m_port.warn(kBaglantiHatasi, hata);
        return nullptr;
    }
    return s;
}

namespace {

struct Kapat {
    std::unique_ptr<TEFaturaEDM>& s;
    ~Kapat()
    {
        if (s && !s->SessionID.isEmpty()) {
            QString m;
            s->EDMLogOut(s->SessionID, m);
        }
    }
};

} // namespace

bool SatisFaturasiEBelge::taslakGonder(bool numarali)
{
    if (!degistirebilir())
        return false;
    kaydet();
    EFaturaGonderimi g(m_db, m_port, m_kok);
    QString mesaj;
    if (!g.FaturaTaslakGonder(mesaj, numarali, indexNo())) {
        m_port.warn(kGonderimHatasi, mesaj);
        return false;
    }
    const QString no = m_baslik.value(QStringLiteral("FATNO")).toString().trimmed();
    m_port.warn(kIslem, numarali ? no + QStringLiteral(" Numaralı E-Fatura taslağı gönderildi.")
                                 : no + QStringLiteral(" Numaralı E-Fatura taslağı FATURA NUMARASIZ gönderildi."));
    yenile();
    return true;
}

bool SatisFaturasiEBelge::onaylaGonder()
{
    if (!degistirebilir())
        return false;
    kaydet();
    EFaturaGonderimi g(m_db, m_port, m_kok);
    QString mesaj;
    const bool ok = g.TaslakOnaylaGonder(mesaj, indexNo());
    yenile();
    if (!ok) {
        m_port.warn(kGonderimHatasi, mesaj);
        return false;
    }
    if (g.sonuc() == GonderimSonucu::DurumOkunamadi)
        m_port.warn(kIslem, mesaj);
    goruntule();
    return true;
}

void SatisFaturasiEBelge::goruntule()
{
    if (gonderimSekli() <= 1) {
        if (yazdirici)
            yazdirici(indexNo());
        return;
    }
    // Not sent yet: sent first, by the same rules as the button.
    if (durumu() != efaturaDurum::Gonderildi) {
        if (!degistirebilir())
            return;
        kaydet();
        EFaturaGonderimi g(m_db, m_port, m_kok);
        QString mesaj;
        const bool ok = g.TaslakOnaylaGonder(mesaj, indexNo());
        yenile();
        if (!ok) {
            m_port.warn(kGonderimHatasi, mesaj);
            return;
        }
    }
    const QString fatNo = m_baslik.value(QStringLiteral("FATNO")).toString().trimmed();
    const QString yerel = QDir(m_kok).filePath(QStringLiteral("EFatura/GIDEN/") + guvenliDosyaAdi(fatNo, QString())
                                                 + QStringLiteral(".pdf"));
    if (QFileInfo(yerel).isFile()) {
        ac(yerel);
        return;
    }
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return;
    Kapat k{s};
    const QString ettn = m_baslik.value(QStringLiteral("E_FATURA_ETTN")).toString().trimmed();
    if (!s->EDMFaturalariSunucudanCek(false, true, true, QString(), ettn, QString(), true, edm::INVOICE_CONTENT_TYPE::PDF)
             .isEmpty())
        return;
    // The integrator gave no PDF: the document as sent, through its stylesheet.
    const QString xml = QDir(m_kok).filePath(QStringLiteral("EFatura/GIDEN/") + guvenliDosyaAdi(fatNo, QString())
                                             + QStringLiteral(".xml"));
    if (!QFileInfo(xml).isFile() || !yerelGorunum(xml))
        m_port.warn(kIslem, s->IslemSonucMesaji);
}

QByteArray SatisFaturasiEBelge::kullaniciXslt() const
{
    QSqlQuery x = runQuery(m_db,
                           QStringLiteral("SELECT XSLT_DOSYASI FROM FATURA_SERI WHERE USERNAME = ? AND FATURA_GONDERIM_SEKLI = ?"),
                           {storedUserName(Session::instance().AktifKullanici).toUpper(), gonderimSekli()});
    const QString yol = x.next() ? x.value(0).toString().trimmed() : QString();
    if (yol.isEmpty())
        return {};
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool SatisFaturasiEBelge::yerelGorunum(const QString& xmlDosyasi)
{
    QFile f(xmlDosyasi);
    if (!f.open(QIODevice::ReadOnly)) {
        m_port.warn(kIslem, QStringLiteral("Belge okunamadı: %1").arg(xmlDosyasi));
        return false;
    }
    const XsltSonucu g = belgeGorunumu(f.readAll(), kullaniciXslt());
    if (!g.tamam) {
        m_port.warn(kIslem, g.hata);
        return false;
    }
    if (gorunumGosterici) {
        const QFileInfo bilgi(xmlDosyasi);
        gorunumGosterici(g.html, bilgi.completeBaseName(),
                         bilgi.dir().filePath(bilgi.completeBaseName() + QStringLiteral(".pdf")));
    }
    return true;
}

void SatisFaturasiEBelge::xmlIndir()
{
    const QString fatNo = m_baslik.value(QStringLiteral("FATNO")).toString().trimmed();
    const QString yerel = QDir(m_kok).filePath(QStringLiteral("EFatura/GIDEN/") + guvenliDosyaAdi(fatNo, QString())
                                                 + QStringLiteral(".xml"));
    if (QFileInfo(yerel).isFile()) {
        ac(yerel);
        return;
    }
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return;
    Kapat k{s};
    const QString ettn = m_baslik.value(QStringLiteral("E_FATURA_ETTN")).toString().trimmed();
    if (s->EDMFaturalariSunucudanCek(false, true, true, QString(), ettn, QString(), true, edm::INVOICE_CONTENT_TYPE::XML)
            .isEmpty())
        m_port.warn(kIslem, s->IslemSonucMesaji);
}

bool SatisFaturasiEBelge::durumGuncelle()
{
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return false;
    Kapat k{s};
    TFaturaDurumu d;
    if (!s->EDMGetFaturaDurumu(m_baslik.value(QStringLiteral("E_FATURA_ETTN")).toString().trimmed(), d)) {
        if (!s->IslemSonucMesaji.isEmpty())
            m_port.warn(kIslem, s->IslemSonucMesaji);
        return false;
    }
    DurumTarihcesineEkle(m_db, d, indexNo());
    yenile();
    m_port.warn(kIslem, QStringLiteral("Faturanızın Durumu Güncellenmiştir.."));
    return true;
}

void SatisFaturasiEBelge::numaraMusaitMi()
{
    const QString no = m_baslik.value(QStringLiteral("E_FATURA_NO")).toString().trimmed();
    if (no.isEmpty()) {
        m_port.warn(QStringLiteral("müsaitlik kontrolü"), QStringLiteral("Lütfen E-Fatura No kısmını doldurun"));
        return;
    }
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return;
    Kapat k{s};
    const NumaraCevabi c = s->numaraSor(no);
    if (c.durum == NumaraCevabi::Hata)
        m_port.warn(QStringLiteral("müsaitlik kontrolü"), c.hata);
    else
        m_port.warn(QStringLiteral("müsaitlik kontrolü"), c.durum == NumaraCevabi::Musait
                                                             ? no + QStringLiteral(" Numarası müsaittir.")
                                                             : no + QStringLiteral(" Numarası müsait Değil."));
}

void SatisFaturasiEBelge::numaraDetayi()
{
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return;
    Kapat k{s};
    QStringList detay;
    s->EDMFaturaNumarasiMusaitlikKontrol(m_baslik.value(QStringLiteral("E_FATURA_NO")).toString().trimmed(), &detay);
    m_port.warn(QStringLiteral("Faturanın Durumu"), detay.isEmpty() ? s->IslemSonucMesaji : detay.join(QLatin1Char('\n')));
}

bool SatisFaturasiEBelge::kuyrugaGonder()
{
    const QString durum = durumu();
    if (durum == efaturaDurum::Bekliyor)
        return false; // queued already
    if (durum == efaturaDurum::Gonderildi || durum == efaturaDurum::Gonderiliyor) {
        m_port.warn(QStringLiteral("Uyarı"), durum == efaturaDurum::Gonderildi
                                                  ? QStringLiteral("Gönderilmiş fatura kuyruğa alınamaz.")
                                                  : QStringLiteral("Fatura şu anda gönderiliyor."));
        return false;
    }
    if (!degistirebilir())
        return false;
    kaydet();
    EFaturaGonderimi g(m_db, m_port, m_kok);
    TFatura f;
    f.HavaleTarzi = THavaleTarzi::ht_YeniTaslak;
    QString mesaj;
    if (!g.EFaturaNesnesiOlustur(f, mesaj, indexNo())) {
        m_port.warn(QStringLiteral("E-Fatura Oluşturma Hatası"), mesaj);
        return false;
    }
    UblFaturaYazici yazici(m_kok);
    QString dosya = yazici.XMLOlustur(f, true, &mesaj);
    if (dosya.isEmpty()) {
        m_port.warn(QStringLiteral("E-Fatura Oluşturma Hatası"), mesaj);
        return false;
    }
    // The preview: the draft through its stylesheet (the user's for this
    // sending method when the document carries none); without one, the
    // file itself.
    const XsltSonucu gorunum = [&] {
        QFile f0(dosya);
        return f0.open(QIODevice::ReadOnly) ? belgeGorunumu(f0.readAll(), kullaniciXslt()) : XsltSonucu{};
    }();
    if (gorunum.tamam && gorunumGosterici) {
        const QFileInfo bilgi(dosya);
        gorunumGosterici(gorunum.html, bilgi.completeBaseName(),
                         bilgi.dir().filePath(bilgi.completeBaseName() + QStringLiteral(".pdf")));
    } else {
        ac(dosya);
    }
    EFaturaDurumGecisleri(m_db).kuyrugaAl(indexNo(), QStringLiteral("Kuyruğa alındı"));
    yenile();
    return true;
}

QString SatisFaturasiEBelge::mukellefBilgisi(const QString& m)
{
    if (m == QLatin1String("EFATURA"))
        return QStringLiteral("E-Fatura Gönderilebilir");
    if (m == QLatin1String("EARSIV"))
        return QStringLiteral("E-Arşiv Gönderilebilir");
    return {};
}

MukellefSonucu SatisFaturasiEBelge::mukellefSorgula(bool mesajGorunsun)
{
    m_mukellefiyet.clear();
    const QString cari = m_baslik.value(QStringLiteral("CARIKOD")).toString().trimmed();
    QSqlQuery c = runQuery(m_db, QStringLiteral("SELECT VERGINUMARASI, FATURA_GONDERI_TIPI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {cari});
    const bool var = c.next();
    const QString vkn = var ? BosluktanBol(c.value(0).toString().trimmed()) : QString();
    const int kartTipi = var ? c.value(1).toInt() : 0;
    const QString baslik = QStringLiteral("Mükellef Sorgu");
    if (!InternetBaglantisiVarMi(false)) {
        m_port.warn(baslik, QStringLiteral("İnternet bağlantısı yok; mükellef sorgusu yapılamadı. Cari kartın gönderim "
                                           "tipi geçerli."));
        return MukellefSonucu::Yapilamadi;
    }
    if (vkn.isEmpty()) {
        m_port.warn(baslik, QStringLiteral("Carinin vergi numarası yok; mükellef sorgusu yapılamadı."));
        return MukellefSonucu::Yapilamadi;
    }
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return MukellefSonucu::Yapilamadi;
    Kapat k{s};
    QList<TMukellefDurum> liste;
    if (!s->EDMMukellefSorgula(vkn, &liste, false)) {
        m_port.warn(baslik, QStringLiteral("Mükellef sorgusu yapılamadı: %1").arg(s->IslemSonucMesaji));
        return MukellefSonucu::Yapilamadi;
    }
    m_mukellefiyet = liste.isEmpty() ? QStringLiteral("EARSIV") : QStringLiteral("EFATURA");
    if (mesajGorunsun)
        m_port.warn(baslik, QStringLiteral("Bu Cari \"%1\" Mukellefidir. ").arg(m_mukellefiyet));
    const QString beklenen = kartTipi == 2 ? QStringLiteral("EFATURA") : kartTipi == 3 ? QStringLiteral("EARSIV") : QString();
    if (!beklenen.isEmpty() && beklenen != m_mukellefiyet) {
        m_port.warn(QStringLiteral("Mükellef Tipi Değişmiş ..."),
                    QStringLiteral("DİKKAT Cari Karta giderek MÜKELLEF SORGULAMA işlemi yapınız. Aksi takdirde Faturanız "
                                   "HATALI oluşacaktır."));
        return MukellefSonucu::Farkli;
    }
    return MukellefSonucu::Uyumlu;
}

QStringList SatisFaturasiEBelge::senaryolar(const QString& tip, int gonderimSekli) const
{
    const QString aranan = gonderimSekli == 3 ? QStringLiteral("%{EARSIVFATURA}%") : QStringLiteral("%{") + tip + QStringLiteral("}%");
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FATURA_SENARYO FROM FATURA_SENARYO WHERE FATURA_TIPI LIKE ? ORDER BY INDEXNO"),
                           {aranan});
    QStringList l;
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

void SatisFaturasiEBelge::tipDegisti(const QString& tip)
{
    if (!m_baslik.isEditing())
        return;
    const int sekil = gonderimSekli();
    const bool iade = tip == QLatin1String("IADE");
    if (sekil == 2) {
        m_baslik.setValue(QStringLiteral("IADE"), iade ? 1 : 0);
        if (iade)
            m_baslik.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TEMELFATURA"));
        m_baslik.setValue(QStringLiteral("KDVSIZ"), tip == QLatin1String("ISTISNA") ? 1 : 0);
        if (tip != QLatin1String("TEVKIFAT")) {
            m_baslik.clearValue(QStringLiteral("TEV_ORAN_ID"));
            m_baslik.setValue(QStringLiteral("TEVORAN"), 0);
            m_baslik.setValue(QStringLiteral("KDVTEV"), 0);
        }
        if (tip != QLatin1String("ISTISNA") && tip != QLatin1String("IHRACKAYITLI")) {
            m_baslik.clearValue(QStringLiteral("E_FATURA_ISTISNAKODU"));
            m_baslik.clearValue(QStringLiteral("E_FATURA_ISTISNAADI"));
        }
    } else if (sekil == 3) {
        m_baslik.setValue(QStringLiteral("IADE"), iade ? 1 : 0);
        if (iade)
            m_baslik.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("EARSIVFATURA"));
    }
}

bool SatisFaturasiEBelge::sgkGorunur(const QString& tip)
{
    return tip == QLatin1String("SGK");
}

bool SatisFaturasiEBelge::istisnaAcik(const QString& tip, bool gonderimKutusuAcik)
{
    return !gonderimKutusuAcik || tip == QLatin1String("ISTISNA") || tip == QLatin1String("IHRACKAYITLI");
}

bool SatisFaturasiEBelge::tevkifatAcik(const QString& tip, bool gonderimKutusuAcik)
{
    return !gonderimKutusuAcik || tip == QLatin1String("TEVKIFAT");
}

void SatisFaturasiEBelge::paraBirimiSecildi(const QString& kodu)
{
    if (!m_baslik.isEditing())
        m_baslik.edit();
    m_baslik.setValue(QStringLiteral("E_FATURA_PARABIRIMI"), kodu);
    if (kodu == QLatin1String("TRY")) {
        m_baslik.setValue(QStringLiteral("E_FATURA_KURDEGERI"), 1);
        return;
    }
    const int kurNo = KurNoBul(m_db, kodu);
    if (kurNo < 0) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("%1 döviz kartlarında tanımlı değil; kur değerini elle giriniz.").arg(kodu));
        return;
    }
    const QDate tarih = m_baslik.value(QStringLiteral("TARIH")).toDate();
    const Decimal kur = rateOn(m_db, kurNo, tarih).value_or(Decimal());
    if (kur <= Decimal()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("%1 için %2 tarihli kur girilmemiş; kur değerini elle giriniz.")
                                                 .arg(kodu, tarih.toString(QStringLiteral("dd/MM/yyyy"))));
        return;
    }
    m_baslik.setValue(QStringLiteral("E_FATURA_KURDEGERI"), kur);
}

void SatisFaturasiEBelge::sgkDoldur()
{
    if (!m_baslik.isEditing())
        return;
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FIRST 1 SSK_KURUM_KODU, SSK_KURUM_ADI FROM FIRMA ORDER BY INDEXNO"));
    if (f.next()) {
        m_baslik.setValue(QStringLiteral("SGK_MUKELLEF_KODU"), f.value(0));
        m_baslik.setValue(QStringLiteral("SGK_MUKELLEF_ADI"), f.value(1));
    }
    m_baslik.setValue(QStringLiteral("SGK_DOSYA_NO"), QStringLiteral("0000"));
    m_baslik.setValue(QStringLiteral("SGK_DONEM"), m_baslik.value(QStringLiteral("TARIH")).toDate().toString(QStringLiteral("yyyy-MM")));
}

void SatisFaturasiEBelge::odemeDoldur()
{
    if (!m_baslik.isEditing())
        return;
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FIRST 1 IBAN FROM FIRMA ORDER BY INDEXNO"));
    if (f.next())
        m_baslik.setValue(QStringLiteral("E_FATURA_ODEME_HESAP_NO"), f.value(0));
    QSqlQuery c = runQuery(m_db, QStringLiteral("SELECT VERGINUMARASI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {m_baslik.value(QStringLiteral("CARIKOD"))});
    if (c.next())
        m_baslik.setValue(QStringLiteral("E_FATURA_HARCAMA_BIRIMI_VKN"), c.value(0).toString().trimmed());
}

QString SatisFaturasiEBelge::durumu() const
{
    const qint64 no = indexNo();
    if (no <= 0)
        return {};
    return EFaturaDurumGecisleri(m_db, QStringLiteral("-"), QStringLiteral("-")).durum(no).value_or(QString());
}

QString SatisFaturasiEBelge::durumYorumu() const
{
    QString y;
    SonDurumYorumu(m_db, m_baslik.value(QStringLiteral("E_FATURA_ETTN")).toString().trimmed(), y, indexNo());
    return y;
}

} // namespace darvo::edocs
