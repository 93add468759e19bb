/*
 * Carries out the e-document actions of one sales invoice, working on the header record in
 * m_baslik: drafts, sending, queueing, viewing, number and status queries, the taxpayer check and
 * the rules by which one header field sets others. Sending and queueing first post pending edits,
 * then work from the database by INDEXNO, and read the header again afterwards. Queries to the
 * integrator open a session through oturum and close it on scope exit with Kapat. Messages to the
 * user go through m_port, while printing, viewing and opening files go through callbacks that may
 * be unset.
 */
#include "edocs/SatisFaturasiEBelge.h"
#include "core/Hooks.h"

#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "edocs/EBelgeVeriErisimi.h"
#include "edocs/KodListeleri.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/TEFaturaEDM.h"
#include "edocs/UblFaturaYazici.h"
#include "edocs/XsltDonusumu.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"

#include "invoices/TevkifatOrani.h"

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
    dosyaAcici = Hooks::get<BelgeAcici>();
    zorunluUyari = [this](const QString& b, const QString& m) { m_port.warn(b, m); };
    // The dataset may keep the handler after this object is gone; the weak pointer lets the
    // handler see that and return. It works on the dataset passed to it and does not touch this
    // object.
    std::weak_ptr<int> canli = m_canli;
    m_baslik.onFieldChange += [canli](Dataset& b, int alan) {
        if (canli.expired() || !b.isEditing() || alan != b.fieldIndex(QStringLiteral("E_FATURA_KURDEGERI")))
            return;
        const QVariant v = b.value(alan);
        if (v.isNull() || !(Decimal::fromVariant(v) > Decimal()))
            b.setValue(alan, QVariant::fromValue(Decimal(1)));
    };
}

qint64 SatisFaturasiEBelge::indexNo() const
{
    return m_baslik.value(QStringLiteral("INDEXNO")).toLongLong();
}

int SatisFaturasiEBelge::gonderimSekli() const
{
    return m_baslik.value(QStringLiteral("GONDERIM_SEKLI")).toInt();
}

// Draft, sending and queueing ask this before they post anything, so a refused user's edits stay
// pending.
bool SatisFaturasiEBelge::degistirebilir()
{
    return m_port.allowed(QStringLiteral("a052"), QLatin1Char('D'));
}

// EFaturaGonderimi gets the connection and the key, not the dataset, so edits still pending here
// would be absent from what it reads. Outside edit mode there is nothing to post.
void SatisFaturasiEBelge::kaydet()
{
    if (m_baslik.isEditing())
        m_baslik.post();
}

void SatisFaturasiEBelge::yenile()
{
    m_baslik.refresh();
}

void SatisFaturasiEBelge::tutarYazisiYenile()
{
    if (!yaziIleYenile)
        return;
    // The words follow the total the database computes when the header is written.
    kaydet();
    yaziIleYenile();
}

void SatisFaturasiEBelge::ac(const QString& dosya)
{
    if (dosyaAcici)
        dosyaAcici(dosya);
}

// Returns a logged-in session owned by the caller, or null once the user has been told why;
// callers then stop without a second message. A caller declares a Kapat after it to log out.
std::unique_ptr<TEFaturaEDM> SatisFaturasiEBelge::oturum(QString& hata)
{
    auto s = std::make_unique<TEFaturaEDM>(m_db, m_port, m_kok);
    s->dosyaAcici = dosyaAcici;
    if (!s->loginWithFirmAccount(hata)) {
        m_port.warn(kBaglantiHatasi, hata);
        return nullptr;
    }
    return s;
}

namespace {

// Logs the session out on every way out of the scope. It refers to the caller's pointer, so it
// must be declared after that pointer: it is then destroyed first, while the session still exists.
// A null pointer or an empty SessionID is skipped, and the logout's message is dropped.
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

// True means the invoice went out, even when its status could not be read; that case adds the
// flow's message before the document is shown.
bool SatisFaturasiEBelge::onaylaGonder()
{
    QString mesaj;
    GonderimSonucu sonuc{};
    if (!kaydedipGonder(mesaj, sonuc))
        return false;
    if (sonuc == GonderimSonucu::DurumOkunamadi)
        m_port.warn(kIslem, mesaj);
    goruntule();
    return true;
}

// Shared by onaylaGonder and goruntule. `sonuc` is written on success alone, so callers give it a
// start value and look at it after true.
bool SatisFaturasiEBelge::kaydedipGonder(QString& mesaj, GonderimSonucu& sonuc)
{
    if (!degistirebilir())
        return false;
    kaydet();
    EFaturaGonderimi g(m_db, m_port, m_kok);
    const bool ok = g.TaslakOnaylaGonder(mesaj, indexNo());
    // Before the result is tested, so that after a failed send too the header shows what the
    // database now holds.
    yenile();
    if (!ok) {
        m_port.warn(kGonderimHatasi, mesaj);
        return false;
    }
    sonuc = g.sonuc();
    return true;
}

// Chooses how to show the invoice: methods 0 and 1, and an empty field, which reads as 0, go to
// the printer callback; the others are sent if need be and shown as the integrator's PDF, or else
// from the local XML.
void SatisFaturasiEBelge::goruntule()
{
    if (gonderimSekli() <= 1) {
        if (yazdirici)
            yazdirici(indexNo());
        return;
    }
    // Not sent yet: sent first, by the same rules as the button.
    if (durumu() != efaturaDurum::Gonderildi) {
        QString mesaj;
        GonderimSonucu sonuc{};
        if (!kaydedipGonder(mesaj, sonuc))
            return;
    }
    QString mesaj;
    if (gidenBelgeyiAc(edm::INVOICE_CONTENT_TYPE::PDF, QStringLiteral(".pdf"), mesaj))
        return;
    // The integrator gave no PDF: the document as sent, through its stylesheet.
    const QString xml = gidenDosyasi(QStringLiteral(".xml"));
    if (!QFileInfo(xml).isFile() || !yerelGorunum(xml))
        m_port.warn(kIslem, mesaj);
}

QString SatisFaturasiEBelge::gidenDosyasi(const QString& uzanti) const
{
    const QString fatNo = m_baslik.value(QStringLiteral("FATNO")).toString().trimmed();
    return QDir(m_kok).filePath(QStringLiteral("EFatura/GIDEN/") + guvenliDosyaAdi(fatNo, QString()) + uzanti);
}

// A copy on disk is opened without a login. True means there is nothing left to do or say, which
// covers a failed login, since oturum has warned already; false means the integrator returned
// nothing and `mesaj` holds the session's message.
bool SatisFaturasiEBelge::gidenBelgeyiAc(edm::INVOICE_CONTENT_TYPE tur, const QString& uzanti, QString& mesaj)
{
    const QString yerel = gidenDosyasi(uzanti);
    if (QFileInfo(yerel).isFile()) {
        ac(yerel);
        return true;
    }
    QString hata;
    std::unique_ptr<TEFaturaEDM> s = oturum(hata);
    if (!s)
        return true;
    Kapat k{s};
    const QString ettn = m_baslik.value(QStringLiteral("E_FATURA_ETTN")).toString().trimmed();
    if (!s->EDMFaturalariSunucudanCek(false, true, true, QString(), ettn, QString(), true, tur).isEmpty())
        return true;
    mesaj = s->IslemSonucMesaji;
    return false;
}

// The stylesheet is looked up by the upper-cased user name and the sending method. No row, an
// empty path and a file that does not open all give an empty array, so callers need no error
// handling of their own.
QByteArray SatisFaturasiEBelge::kullaniciXslt() const
{
    QSqlQuery x = runQuery(m_db,
                           QStringLiteral("SELECT XSLT_DOSYASI FROM FATURA_SERI WHERE USERNAME = ? AND FATURA_GONDERIM_SEKLI = ?"),
                           {aktifKullaniciAdi().toUpper(), gonderimSekli()});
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
        // completeBaseName drops just the last extension: "A.1.xml" gives the title "A.1" and the
        // PDF path "A.1.pdf" beside the XML.
        const QFileInfo bilgi(xmlDosyasi);
        gorunumGosterici(g.html, bilgi.completeBaseName(),
                         bilgi.dir().filePath(bilgi.completeBaseName() + QStringLiteral(".pdf")));
    }
    return true;
}

void SatisFaturasiEBelge::xmlIndir()
{
    QString mesaj;
    if (!gidenBelgeyiAc(edm::INVOICE_CONTENT_TYPE::XML, QStringLiteral(".xml"), mesaj))
        m_port.warn(kIslem, mesaj);
}

// Asks the integrator by the invoice's ETTN, records the answer in the history and refreshes the
// header. A failure with an empty message returns false without a word.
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

// Tests the number in E_FATURA_NO, which need not be posted yet, since it is read from the
// dataset. An empty one is refused before any login.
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

// Puts the invoice into the waiting state that the automatic pass selects. The current state is
// checked first, then the right; the draft is then built, written and shown, and the state changes
// last, so a draft that cannot be built is not queued.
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

// Compares the integrator's answer about the customer with the sending type on the customer's
// card. Yapilamadi means no answer was had, Farkli that card and answer differ, Uyumlu that they
// agree. `mesajGorunsun` governs the message naming the answer; warnings come either way.
MukellefSonucu SatisFaturasiEBelge::mukellefSorgula(bool mesajGorunsun)
{
    // Cleared first, so a query that fails leaves no answer of an earlier customer behind.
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
    // A failed call must be told apart from an empty list, because the empty list below is itself
    // an answer and gives EARSIV.
    if (!s->EDMMukellefSorgula(vkn, &liste, false)) {
        m_port.warn(baslik, QStringLiteral("Mükellef sorgusu yapılamadı: %1").arg(s->IslemSonucMesaji));
        return MukellefSonucu::Yapilamadi;
    }
    m_mukellefiyet = liste.isEmpty() ? QStringLiteral("EARSIV") : QStringLiteral("EFATURA");
    if (mesajGorunsun)
        m_port.warn(baslik, QStringLiteral("Bu Cari \"%1\" Mukellefidir. ").arg(m_mukellefiyet));
    // The card's sending type as a word: 0 "BOŞ", 1 "KAĞIT", 2 "EFATURA",
    // 3 "EARSIV"; a card not saying EFATURA or EARSIV never matches an answer.
    const QString beklenen = kartTipi == 2 ? QStringLiteral("EFATURA") : kartTipi == 3 ? QStringLiteral("EARSIV") : QString();
    // Card type 3 with a non-empty list expects EARSIV, gets EFATURA and is Farkli; type 2 with
    // that list is Uyumlu; type 1 expects an empty text and so is Farkli with either answer.
    if (beklenen != m_mukellefiyet) {
        if (zorunluUyari)
            zorunluUyari(QStringLiteral("Mükellef Tipi Değişmiş ..."),
                         QStringLiteral("DİKKAT Cari Karta giderek MÜKELLEF SORGULAMA işlemi yapınız. Aksi takdirde "
                                        "Faturanız HATALI oluşacaktır."));
        return MukellefSonucu::Farkli;
    }
    return MukellefSonucu::Uyumlu;
}

// Nothing is returned when no query was run, either for want of a customer or because the
// automatic query is off; the quiet query still warns about a mismatch.
std::optional<MukellefSonucu> SatisFaturasiEBelge::cariSecildi()
{
    if (m_baslik.value(QStringLiteral("CARIKOD")).toString().trimmed().isEmpty() || !OtomatikMukellefSorgusuAcikMi(m_db))
        return std::nullopt;
    return mukellefSorgula(false);
}

// The type is searched with its braces: "IADE" becomes "%{IADE}%", which matches that whole name
// and not a part of a longer one. Method 3 searches for EARSIVFATURA whatever `tip` is.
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

// Brings the dependent header fields into line with a new invoice type, without posting. With
// method 2, "IADE" sets IADE to 1, the scenario to TEMELFATURA and KDVSIZ to 0, and resets
// withholding and exemption. Method 3 touches just IADE and the scenario; other methods change
// nothing.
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

// With `gonderimKutusuAcik` false the type puts no limit on the exemption; with it true, just the
// two types for which tipDegisti keeps the exemption allow it.
bool SatisFaturasiEBelge::istisnaAcik(const QString& tip, bool gonderimKutusuAcik)
{
    return !gonderimKutusuAcik || tip == QLatin1String("ISTISNA") || tip == QLatin1String("IHRACKAYITLI");
}

bool SatisFaturasiEBelge::tevkifatAcik(const QString& tip, bool gonderimKutusuAcik)
{
    return !gonderimKutusuAcik || tip == QLatin1String("TEVKIFAT");
}

// Returns whether the rate was set. On false the rate field is left as it was for the user to fill
// in, and on either result the header stays in edit mode.
bool SatisFaturasiEBelge::paraBirimiSecildi(const QString& kodu)
{
    if (!m_baslik.isEditing())
        m_baslik.edit();
    m_baslik.setValue(QStringLiteral("E_FATURA_PARABIRIMI"), kodu);
    // The code is saved before the rate is looked up; the rate is then a
    // change of the header in edit mode again.
    m_baslik.post();
    m_baslik.edit();
    if (kodu == QLatin1String("TRY")) {
        m_baslik.setValue(QStringLiteral("E_FATURA_KURDEGERI"), 1);
        return true;
    }
    const int kurNo = KurNoBul(m_db, kodu);
    if (kurNo < 0) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("%1 döviz kartlarında tanımlı değil; kur değerini elle giriniz.").arg(kodu));
        return false;
    }
    const QDate tarih = m_baslik.value(QStringLiteral("TARIH")).toDate();
    const Decimal kur = rateOn(m_db, kurNo, tarih).value_or(Decimal());
    if (kur <= Decimal()) {
        // Not 1: a foreign currency at par would go out as a wrong rate.
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("%1 için %2 tarihli kur girilmemiş; kur değerini elle giriniz.")
                                                 .arg(kodu, tarih.toString(QStringLiteral("dd/MM/yyyy"))));
        return false;
    }
    m_baslik.setValue(QStringLiteral("E_FATURA_KURDEGERI"), kur);
    return true;
}

namespace {

// Sets `alan` to `deger` when it is still empty.
void bossaYaz(Dataset& b, const QString& alan, const QVariant& deger)
{
    // Blank counts as empty on both sides: a field of spaces is filled, and a blank value is not
    // written. What the user typed stays.
    if (b.value(alan).toString().trimmed().isEmpty() && !deger.toString().trimmed().isEmpty())
        b.setValue(alan, deger.toString().trimmed());
}

QStringList blokAlanlari(EkBlok blok)
{
    switch (blok) {
    case EkBlok::Sgk:
        return {QStringLiteral("SGK_ILAVE_FATURA_TIPI"), QStringLiteral("SGK_MUKELLEF_KODU"),
                QStringLiteral("SGK_MUKELLEF_ADI"), QStringLiteral("SGK_DOSYA_NO"), QStringLiteral("SGK_DONEM")};
    case EkBlok::Odeme:
        return {QStringLiteral("E_FATURA_ODEME_SEKLI"), QStringLiteral("E_FATURA_ODEME_KANLI"),
                QStringLiteral("E_FATURA_ODEME_HESAP_NO")};
    case EkBlok::Siparis:
        return {QStringLiteral("E_FATURA_SIPARIS_NO"), QStringLiteral("E_FATURA_SIPARIS_TARIHI")};
    case EkBlok::Yok:
        break;
    }
    return {};
}

} // namespace

void SatisFaturasiEBelge::sgkDoldur()
{
    if (!m_baslik.isEditing())
        return;
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FIRST 1 SSK_KURUM_KODU, SSK_KURUM_ADI FROM FIRMA ORDER BY INDEXNO"));
    if (f.next()) {
        bossaYaz(m_baslik, QStringLiteral("SGK_MUKELLEF_KODU"), f.value(0));
        bossaYaz(m_baslik, QStringLiteral("SGK_MUKELLEF_ADI"), f.value(1));
    }
    bossaYaz(m_baslik, QStringLiteral("SGK_DOSYA_NO"), QStringLiteral("0000"));
    // A March date gives a text ending in "-03"; without a valid date the text is empty and
    // bossaYaz writes nothing.
    bossaYaz(m_baslik, QStringLiteral("SGK_DONEM"),
             m_baslik.value(QStringLiteral("TARIH")).toDate().toString(QStringLiteral("yyyy-MM")));
}

void SatisFaturasiEBelge::odemeDoldur()
{
    if (!m_baslik.isEditing())
        return;
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FIRST 1 IBAN FROM FIRMA ORDER BY INDEXNO"));
    if (f.next())
        bossaYaz(m_baslik, QStringLiteral("E_FATURA_ODEME_HESAP_NO"), f.value(0));
    QSqlQuery c = runQuery(m_db, QStringLiteral("SELECT VERGINUMARASI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {m_baslik.value(QStringLiteral("CARIKOD"))});
    if (c.next())
        bossaYaz(m_baslik, QStringLiteral("E_FATURA_HARCAMA_BIRIMI_VKN"), c.value(0));
}

// Applies a withholding definition by its key. A key of 0 or below, or one not in the table, takes
// the withholding off: key, rate and flag are reset together.
void SatisFaturasiEBelge::tevkifatSecildi(qint64 tanim)
{
    if (!m_baslik.isEditing())
        m_baslik.edit();
    TevkifatTanimi secilen;
    bool var = false;
    if (tanim > 0) {
        for (const TevkifatTanimi& t : tevkifatTanimlari(m_db)) {
            if (t.indexNo == tanim) {
                secilen = t;
                var = true;
                break;
            }
        }
    }
    if (!var) {
        m_baslik.clearValue(QStringLiteral("TEV_ORAN_ID"));
        m_baslik.setValue(QStringLiteral("TEVORAN"), Decimal());
        m_baslik.setValue(QStringLiteral("KDVTEV"), 0);
        tutarYazisiYenile();
        return;
    }
    // "a/b" withholds a/b of the VAT; a typed rate is read as the divisor
    // b/a, so both ways give the same total. "0/b" withholds nothing.
    const auto oran = invoices::TevkifatOrani::coz(secilen.goster);
    // "5/10" is stored as 10 / 5 = 2 and "2/10" as 5. The test on pay keeps a zero numerator or an
    // unreadable text away from the division and stores 0.
    const Decimal bolen = oran && oran->pay > 0 ? Decimal(oran->payda).divide(Decimal(oran->pay), 8) : Decimal();
    m_baslik.setValue(QStringLiteral("TEV_ORAN_ID"), secilen.indexNo);
    m_baslik.setValue(QStringLiteral("TEVORAN"), bolen);
    m_baslik.setValue(QStringLiteral("KDVTEV"), 1);
    m_port.warn(QStringLiteral("Bilgi"), QStringLiteral("  SEÇİMİNİZ  ") + secilen.adi + QLatin1Char(' ')
                                             + bolen.toString(2));
    // This posts the header when the amount-in-words callback is set, so it comes after the three
    // fields are complete.
    tutarYazisiYenile();
}

TevkifatGosterimi SatisFaturasiEBelge::tevkifat() const
{
    if (!m_baslik.isActive() || m_baslik.isEmpty())
        return {};
    const TVergi v = TevkifatVergisiGetir(m_db, m_baslik.value(QStringLiteral("TEV_ORAN_ID")).toLongLong());
    return {v.Kodu, v.OraniKesirli, v.Adi};
}

// Code and text are written or cleared as a pair, and a blank code clears both whatever the text
// is. The header is left unposted.
void SatisFaturasiEBelge::istisnaSecildi(const QString& kodu, const QString& aciklamasi)
{
    if (!m_baslik.isEditing())
        m_baslik.edit();
    if (kodu.trimmed().isEmpty()) {
        m_baslik.clearValue(QStringLiteral("E_FATURA_ISTISNAKODU"));
        m_baslik.clearValue(QStringLiteral("E_FATURA_ISTISNAADI"));
        return;
    }
    m_baslik.setValue(QStringLiteral("E_FATURA_ISTISNAKODU"), kodu.trimmed());
    m_baslik.setValue(QStringLiteral("E_FATURA_ISTISNAADI"), aciklamasi.trimmed());
}

// Works as a toggle with one block open at a time: Sgk pressed twice gives Sgk, then Yok, and
// pressing Odeme while Sgk is open replaces it. Siparis opens without proposed values. The return
// value is the block now open.
EkBlok SatisFaturasiEBelge::blokDugmesi(EkBlok blok)
{
    if (blok == EkBlok::Yok || m_blok == blok) {
        m_blok = EkBlok::Yok;
        return m_blok;
    }
    m_blok = blok;
    if (blok == EkBlok::Sgk)
        sgkDoldur();
    else if (blok == EkBlok::Odeme)
        odemeDoldur();
    return m_blok;
}

bool SatisFaturasiEBelge::temizlenebilir(const Dataset& baslik)
{
    return baslik.isEditing();
}

void SatisFaturasiEBelge::blokTemizle(EkBlok blok)
{
    if (!temizlenebilir(m_baslik))
        return;
    for (const QString& alan : blokAlanlari(blok))
        m_baslik.clearValue(alan);
}

// Opens the SGK block when the type calls for it. The test on m_blok is needed because blokDugmesi
// toggles: without it a second leaving of the field would close the block again.
EkBlok SatisFaturasiEBelge::senaryodanCikis()
{
    if (m_baslik.isEditing() && m_blok != EkBlok::Sgk && sgkGorunur(m_baslik.value(QStringLiteral("E_FATURA_TIPISI")).toString().trimmed()))
        blokDugmesi(EkBlok::Sgk);
    return m_blok;
}

// Guarded against the toggle in the same way. With type SGK it can replace the SGK block that
// senaryodanCikis opened.
EkBlok SatisFaturasiEBelge::odemeTarihindenCikis()
{
    if (m_blok != EkBlok::Odeme && odemeBlokuGerekir(m_baslik.value(QStringLiteral("E_FATURA_TIPISI")).toString().trimmed(),
                                                     m_baslik.value(QStringLiteral("E_FATURA_SENARYOSU")).toString().trimmed()))
        blokDugmesi(EkBlok::Odeme);
    return m_blok;
}

bool SatisFaturasiEBelge::odemeBlokuGerekir(const QString& tip, const QString& senaryo)
{
    return tip == QLatin1String("SGK") || senaryo == QLatin1String("KAMU");
}

// Asks the database and not the dataset, so a change made since the last refresh is seen. An
// unsaved invoice or one with no state gives an empty text, which goruntule takes as not sent.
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
