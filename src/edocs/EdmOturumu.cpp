/*
 * Runs the session calls common to the e-invoice and e-dispatch services: login, logout and the
 * taxpayer query, with the file and message helpers they need. Each call builds a request with
 * baslik, passes it to kendiPortuyla with a lambda that makes the port call, and leaves its
 * outcome in IslemSonucMesaji. SessionID is the shared state: login sets it, later headers carry
 * it, and logout or a failed login clears it. korumali lets one piece of work run at a time and
 * turns known exceptions into a message and an error kind.
 */
#include "edocs/EdmOturumu.h"

#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/EIrsaliyeEDMPort.h"
#include "edocs/IntegratorPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace darvo::edocs {

// Writes the whole content or leaves the old file as it was: QSaveFile works on a temporary file
// and puts it in place only at commit. hata is touched only on failure.
bool edmDosyaYaz(const QString& yol, const QByteArray& icerik, QString& hata)
{
    QSaveFile f(yol);
    // write returns the count written, or -1 on error, so comparing with the size catches short
    // writes too. If any step fails, the temporary file is dropped when f goes out of scope.
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit()) {
        hata = QStringLiteral("%1 dosyası yazılamadı.").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    return true;
}

// A code with no text of its own, 1172 for example, gives a null string, so the caller can tell it
// from a known state.
QString gibDurumAciklamasi(int kod)
{
    switch (kod) {
    case 0:
        return QStringLiteral("SUNUCUDA TASLAK DURUMUNDA");
    case 1000:
        return QStringLiteral("ZARF KUYRUĞA EKLENDİ -Durum kodunun güncellenmesi beklenmelidir.");
    case 1100:
        return QStringLiteral("ZARF İŞLENİYOR -Durum kodunun güncellenmesi beklenmelidir.");
    case 1110:
        return QStringLiteral("ZIP DOSYASI DEĞİL -Faturalar yeniden gönderilmeli (faturanın aynı ETTN ile tekrar "
                              "gönderimine izin verilir.)");
    case 1111:
        return QStringLiteral("ZARF ID UZUNLUĞU GEÇERSİZ  -ZARF ID uzunluğu 32 karakter olmalıdır.");
    case 1150:
        return QStringLiteral("SCHEMATRON KONTROL SONUCU HATALI  -Bilgiler kontrol edilip GIB’in belirlediği "
                              "standartlara uygun hale getirilmelidir. .");
    case 1160:
        return QStringLiteral("XML ŞEMA KONTROLÜNDEN GEÇEMEDİ-GİB şema kontrollerinden geçebilen bir faturanın "
                              "alıcının sisteminde de XML kontrollerinden geçebilmesi gerekir. Alıcıyı uyarınız");
    case 1161:
        return QStringLiteral("İMZA SAHİBİ TCKN VKN ALINAMADI");
    case 1162:
        return QStringLiteral("İMZA KAYDEDİLEMEDİ - Hatasız gönderim için gönderimden önce “imza doğrulama” "
                              "kontrolü yapılmalıdır");
    case 1163:
        return QStringLiteral("GÖNDERİLEN ZARF SİSTEMDE DAHA ÖNCE KAYITLI OLAN BİR FATURAYI İÇERMEKTEDİR ");
    case 1170:
        return QStringLiteral("YETKİ KONTROL EDİLEMEDİ - Faturalar yeniden gönderilmeli");
    case 1171:
        return QStringLiteral("GÖNDERİCİ BİRİM YETKİSİ YOK -Gönderici birim etiketinde \"GB\" yerine \"PK\" "
                              "tanımlanmış olabilir. ");
    case 1195:
        return QStringLiteral("SİSTEM HATASI - Faturalar yeniden gönderilmeli");
    case 1200:
        return QStringLiteral("ZARF BAŞARIYLA İŞLENDİ");
    case 1300:
        return QStringLiteral("BAŞARIYLA TAMAMLANDI");
    default:
        return {};
    }
}

QString gibDurumRaporu(const QString& id, const QString& uuid, const QString& status,
                       const QString& statusDescription, int gibStatusCode, const QString& gibStatusDescription)
{
    return QStringLiteral("ID: %1 UUID: %2 \r\nSTATUS: %3 \r\nSTATUS_DESCRIPTION: %4 \r\nGIB_STATUS_CODE: %5 "
                          "\r\nGIB_STATUS_DESCRIPTION: %6")
        .arg(id, uuid, status, statusDescription)
        .arg(gibStatusCode)
        .arg(gibStatusDescription);
}

// KayitDizini becomes kayitKlasoru under kokKlasor, "veri" and "edm" giving "veri/edm"; an
// absolute kayitKlasoru is taken as it stands. The folder is not created here but when a list is
// first saved.
EdmOturumu::EdmOturumu(EdmPortTuru tur, const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
                       const QString& kayitKlasoru)
    : KayitDizini(QDir(kokKlasor).filePath(kayitKlasoru)), m_db(db), m_port(port), m_kok(kokKlasor), m_tur(tur)
{
}

EdmOturumu::~EdmOturumu()
{
    // An integrator session left open counts against the account until the
    // service ends it; a dropped session object closes its own.
    if (!SessionID.isEmpty() && !m_mesgul) {
        // A destructor has nobody to report to, so the message is dropped whether or not the
        // logout succeeds.
        QString mesaj;
        EDMLogOut(SessionID, mesaj);
    }
}

// Builds the header from the current session. Login and logout overwrite SESSION_ID afterwards,
// since neither can rely on the stored one.
edm_ortak::REQUEST_HEADERType EdmOturumu::baslik(const QString& neden, bool islemNo, const QString& uygulama) const
{
    edm_ortak::REQUEST_HEADERType h;
    h.SESSION_ID = SessionID;
    if (islemNo)
        h.CLIENT_TXN_ID = YeniGuid();
    h.ACTION_DATE = QDateTime::currentDateTime();
    h.REASON = neden;
    h.APPLICATION_NAME = uygulama;
    // HOSTNAME comes from the settings of the port each request opens (hostYaz).
    h.CHANNEL_NAME = kKanalAdi;
    h.COMPRESSED = QStringLiteral("N");
    return h;
}

// The host name of the header: the vendor's domain, or for the taxpayer
// and credit queries its web server's.
void EdmOturumu::hostYaz(edm_ortak::REQUEST_HEADERType& h, const EdmBaglantiAyarlari& ayarlar, bool webSunucusu)
{
    h.HOSTNAME = webSunucusu ? QStringLiteral("www.") + ayarlar.hostAdi : ayarlar.hostAdi;
}

QString gibDurumRaporu(const TFaturaDurumu& d)
{
    return gibDurumRaporu(d.ID, d.UUID, d.STATUS, d.STATUS_DESCRIPTION, d.GIB_STATUS_CODE, d.GIB_STATUS_DESCRIPTION);
}

// nullopt and an empty string mean different things: nullopt is a customer without a tax number on
// a real send, an empty string is a missing address for the caller to deal with. When nothing is
// being sent, the stored mailbox is returned without any check.
std::optional<QString> outgoingReceiverAlias(const TBelge& belge, bool gonder)
{
    if (!gonder)
        return belge.Cari.GIB_PK_PostaHesabi;
    if (belge.Cari.VKN_TCK.isEmpty())
        return std::nullopt;
    // An e-archive document goes to the customer's e-mail address, so the mailbox label is not
    // looked at.
    return belge.EArsivMi ? belge.Cari.Adres.Email.trimmed() : belge.Cari.GIB_PK_PostaHesabi;
}

QString receiverMailboxMissing(bool irsaliye, const QString& cariKod)
{
    if (irsaliye)
        return QStringLiteral("%1 kodlu carinin e-irsaliye posta kutusu (E-İrsaliye PK) boş: cari kartına alıcının "
                              "e-irsaliye posta kutusu etiketini girin. E-İrsaliye gönderilmedi.")
            .arg(cariKod);
    return QStringLiteral("%1 kodlu carinin e-fatura posta kutusu (E-Fatura PK) yok: cari kartında gönderim şeklini "
                          "E-Fatura seçip alıcının e-fatura posta kutusu etiketini girin. E-Fatura gönderilmedi.")
        .arg(cariKod);
}

QString EdmOturumu::gizle(QString mesaj) const
{
    // A service may repeat what it was sent in its fault text.
    for (const QString& gizli : {SessionID, m_sifre}) {
        // The length limit matters because SessionID is empty during login and m_sifre is empty
        // outside it, and replacing an empty string would put asterisks between all the
        // characters. It also keeps a very short value, "12" say, from blotting out ordinary
        // numbers in the message.
        if (gizli.size() >= 4)
            mesaj.replace(gizli, QStringLiteral("****"));
    }
    return mesaj;
}

// Runs the work and returns true, or returns false with hata filled and SonHataTuru telling the
// kind of failure. Only EdmHatasi and DatabaseError are turned into a result; any other exception
// goes on to the caller.
bool EdmOturumu::korumali(const std::function<void()>& is, QString& hata)
{
    // The flag is a plain bool: it catches a second request started on the same thread while the
    // first is still running, and is no lock between threads.
    if (m_mesgul) {
        SonHataTuru = EdmHatasi::Mesgul;
        hata = QStringLiteral("Entegratöre giden bir önceki istek daha sürüyor; bitmesi beklenmeli.");
        return false;
    }
    m_mesgul = true;
    // Birak is created only after the busy check, so a refused call cannot clear the flag of the
    // request still running. Its destructor clears the flag on every way out, including an
    // exception not caught below.
    struct Birak {
        bool& b;
        ~Birak() { b = false; }
    } birak{m_mesgul};
    // Cleared before the work starts, so an error kind left by an earlier request is not taken for
    // this one's.
    SonHataTuru.reset();
    try {
        is();
        return true;
    } catch (const EdmHatasi& e) {
        SonHataTuru = e.tur();
        hata = gizle(e.mesaj());
    } catch (const DatabaseError& e) {
        // A database error counts as a settings error, and m_tur picks which service's settings
        // the message names.
        SonHataTuru = EdmHatasi::Ayar;
        hata = QStringLiteral("%1 ayarları okunamadı: %2")
                   .arg(m_tur == EdmPortTuru::EIrsaliye ? QStringLiteral("E-İrsaliye") : QStringLiteral("E-Fatura"),
                        e.message());
    }
    return false;
}

// The two services have different port types, so the lambda takes auto& and is compiled once for
// each. Any method it calls must therefore exist under the same name on both ports, even if only
// one service is used at run time.
template <class Istek, class F>
bool EdmOturumu::kendiPortuyla(Istek& istek, F&& is, bool webSunucusu)
{
    if (m_tur == EdmPortTuru::EIrsaliye)
        return istekle(&GetEIrsaliyeEDMPort, istek, is, webSunucusu);
    return istekle(&GetEFaturaEDMPort, istek, is, webSunucusu);
}

std::optional<QByteArray> EdmOturumu::belgeDosyasi(const QString& yol, const QString& yokMesaji, QString& hata) const
{
    // isFile also turns away a folder. The caller supplies this message because it knows which
    // document was expected; the unreadable and empty cases below name the path instead.
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        hata = yokMesaji;
        return std::nullopt;
    }
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("%1 dosyası okunamadı.").arg(QDir::toNativeSeparators(yol));
        return std::nullopt;
    }
    QByteArray icerik = dosya.readAll();
    // An empty file is no document: sending it, or the bytes of the one before, would be wrong.
    if (icerik.isEmpty()) {
        hata = QStringLiteral("%1 dosyası boş.").arg(QDir::toNativeSeparators(yol));
        return std::nullopt;
    }
    return icerik;
}

// Opens a session and stores its id. EMessaj is written only on failure; after success the text is
// in IslemSonucMesaji alone.
bool EdmOturumu::EDMLogin(const QString& sWKullanici, const QString& sWSifre, QString& EMessaj)
{
    // The old id goes first, so a failed login leaves no session behind that later calls would go
    // on using.
    SessionID.clear();
    edm_ortak::LoginRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"));
    // There is no session yet, so "0" replaces the empty id that baslik put in.
    istek.REQUEST_HEADER->SESSION_ID = QStringLiteral("0");
    istek.USER_NAME = sWKullanici;
    istek.PASSWORD = sWSifre;
    // Held in the member during the request so that gizle can mask it if a fault text repeats it,
    // and cleared straight after.
    m_sifre = sWSifre;
    QString yeniOturum;
    // The id is taken into a local first and reaches SessionID only when the whole request has
    // succeeded.
    const bool ok = kendiPortuyla(istek,
                                  [&](auto& port) { yeniOturum = port.Login(istek).SESSION_ID.deger.trimmed(); });
    m_sifre.clear();
    if (!ok) {
        EMessaj = IslemSonucMesaji;
        return false;
    }
    SessionID = yeniOturum;
    // The session id stays out of the message: it is what a stranger needs to act in the firm's name.
    IslemSonucMesaji = QStringLiteral("Oturum açıldı");
    return true;
}

bool EdmOturumu::loginWithFirmAccount(QString& EMessaj, bool activeOnly)
{
    QString hata;
    std::optional<IntegratorAccount> hesap = integratorAccount(m_db, hata, activeOnly);
    if (!hesap) {
        // No request is made without an account, so the old session and the old error kind are
        // both dropped; otherwise they would seem to belong to this attempt.
        SessionID.clear();
        SonHataTuru.reset();
        IslemSonucMesaji = hata;
        EMessaj = hata;
        return false;
    }
    const bool ok = EDMLogin(hesap->user, hesap->password, EMessaj);
    // QString shares its buffer until written to, and fill on a shared one would blank a fresh
    // copy instead. EDMLogin has by now let go of its own two references, istek.PASSWORD and
    // m_sifre.
    hesap->password.fill(u'\0');
    return ok;
}

bool EdmOturumu::EDMLogOut(const QString& sessionId, QString& EMessaj)
{
    IslemSonucMesaji.clear();
    edm_ortak::LogoutRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"));
    // The session to close is the one passed in, which need not be the current one.
    istek.REQUEST_HEADER->SESSION_ID = sessionId;
    // On failure SessionID is left alone, so the logout can be tried again.
    if (!kendiPortuyla(istek, [&](auto& port) { port.Logout(istek); })) {
        EMessaj = IslemSonucMesaji;
        return false;
    }
    // Closing some other session leaves the current one in place. sessionId may refer to SessionID
    // itself, as it does when called from the destructor, so it must not be read after the clear.
    if (sessionId == SessionID)
        SessionID.clear();
    IslemSonucMesaji = QStringLiteral("Oturum kapandı.");
    return true;
}

// Asks for the mailboxes of a tax number, appends them to SonucListesi if one is given, and on
// request saves them as a text file. The list is not emptied first, so a reused one keeps its
// earlier entries.
bool EdmOturumu::EDMMukellefSorgula(const QString& VKN_TCK, QList<TMukellefDurum>* SonucListesi,
                                    bool DosyayaKaydet)
{
    IslemSonucMesaji.clear();
    edm_ortak::CheckUserRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("TEST"), true, kMukellefSorguUygulamaAdi);
    // USER is an optional and starts empty; it must be created before IDENTIFIER can be set
    // through it.
    istek.USER.emplace();
    istek.USER->IDENTIFIER = VKN_TCK;
    std::vector<edm_ortak::GIBUSER> kullanicilar;
    // The closing true asks for the web server's host name in the header. If the request fails,
    // SonucListesi is untouched.
    if (!kendiPortuyla(istek, [&](auto& port) { kullanicilar = port.CheckUser(istek).items; }, true))
        return false;
    IslemSonucMesaji = QStringLiteral("Toplam %1 adet etiket alındı").arg(kullanicilar.size());
    QString metin;
    for (const edm_ortak::GIBUSER& u : kullanicilar) {
        if (SonucListesi)
            SonucListesi->append({*u.TYPE_, *u.ALIAS, *u.UNIT_});
        metin += QStringLiteral("AliasType: ") + *u.TYPE_ + QStringLiteral(" Alias: ") + *u.ALIAS
            + QStringLiteral(" Birim: ") + *u.UNIT_ + QStringLiteral("\r\n");
    }
    if (DosyayaKaydet) {
        QString rakamlar;
        // Only the digits go into the file name, so "12/34 5" is saved as 12345.txt and a
        // separator typed into the number cannot lead to another folder.
        for (QChar c : VKN_TCK) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                rakamlar += c;
        }
        // The query itself has succeeded by now: SonucListesi is already filled even though the
        // result is false.
        if (rakamlar.isEmpty()) {
            IslemSonucMesaji = QStringLiteral("Vergi/TC kimlik numarası rakam içermediği için liste kaydedilmedi.");
            return false;
        }
        const QString yol = QDir(KayitDizini).filePath(rakamlar + QStringLiteral(".txt"));
        QString hata;
        if (!QDir().mkpath(KayitDizini) || !edmDosyaYaz(yol, metin.toUtf8(), hata)) {
            // An empty hata means mkpath failed, because edmDosyaYaz is then not reached;
            // otherwise hata holds its message.
            IslemSonucMesaji = hata.isEmpty() ? QStringLiteral("%1 klasörü oluşturulamadı.").arg(KayitDizini) : hata;
            return false;
        }
        // An empty answer leaves an empty list file, and the count alone says so.
        if (!kullanicilar.empty())
            IslemSonucMesaji = QStringLiteral("%1 \r\nve %2 dosyasına kayıt edildi")
                                   .arg(IslemSonucMesaji, QDir::toNativeSeparators(yol));
    }
    return true;
}

// Returns the number of mailboxes: 0 is a valid answer with none registered, while nullopt means
// the query failed and IslemSonucMesaji has the reason.
std::optional<int> EdmOturumu::EDMMukellefSorgula(const QString& VKN_TCK)
{
    QList<TMukellefDurum> liste;
    if (!EDMMukellefSorgula(VKN_TCK, &liste, false))
        return std::nullopt;
    return int(liste.size());
}

} // namespace darvo::edocs
