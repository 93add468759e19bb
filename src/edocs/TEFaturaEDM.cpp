#include "edocs/TEFaturaEDM.h"
#include "core/Hooks.h"

#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/UblFaturaYazici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace darvo::edocs {

namespace {

const QString kEksikBilgi = QStringLiteral("Eksik Bilgi");

QString guvenliParca(const QString& s)
{
    QString out;
    for (QChar c : s) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
            out += c;
    }
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.left(100);
}

// Writes `icerik` to `yol` whole or not at all.
bool dosyaYaz(const QString& yol, const QByteArray& icerik, QString& hata)
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit()) {
        hata = QStringLiteral("%1 dosyası yazılamadı.").arg(QDir::toNativeSeparators(yol));
        return false;
    }
    return true;
}

} // namespace

QString guvenliDosyaAdi(const QString& id, const QString& yedek)
{
    QString ad = guvenliParca(id);
    if (ad.isEmpty())
        ad = guvenliParca(yedek);
    return ad.isEmpty() ? QStringLiteral("belge") : ad;
}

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

TEFaturaEDM::TEFaturaEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
                         const QString& aXSLTFilePath)
    : XSLTFilePath(aXSLTFilePath), KayitDizini(QDir(kokKlasor).filePath(QStringLiteral("EFatura"))), m_db(db),
      m_port(port), m_kok(kokKlasor)
{
    dosyaAcici = Hooks::get<BelgeAcici>();
}

TEFaturaEDM::~TEFaturaEDM()
{
    // An integrator session left open counts against the account until the
    // service ends it; a dropped session object closes its own.
    if (!SessionID.isEmpty() && !m_mesgul) {
        QString mesaj;
        EDMLogOut(SessionID, mesaj);
    }
}

edm::REQUEST_HEADERType TEFaturaEDM::baslik(const QString& neden, bool islemNo, const QString& uygulama) const
{
    edm::REQUEST_HEADERType h;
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

QString TEFaturaEDM::gizle(QString mesaj) const
{
    // A service may repeat what it was sent in its fault text.
    for (const QString& gizli : {SessionID, m_sifre}) {
        if (gizli.size() >= 4)
            mesaj.replace(gizli, QStringLiteral("****"));
    }
    return mesaj;
}

// Runs one request with a fresh port: `is` gets the port and fills the
// header's host from its settings. False and the message in `hata` on any
// failure.
template <class F>
bool TEFaturaEDM::cagir(F&& is, QString& hata)
{
    if (m_mesgul) {
        SonHataTuru = EdmHatasi::Mesgul;
        hata = QStringLiteral("Entegratöre giden bir önceki istek daha sürüyor; bitmesi beklenmeli.");
        return false;
    }
    m_mesgul = true;
    struct Birak {
        bool& b;
        ~Birak() { b = false; }
    } birak{m_mesgul};
    SonHataTuru.reset();
    try {
        std::unique_ptr<EFaturaEDMPort> port = GetEFaturaEDMPort(m_db);
        is(*port);
        return true;
    } catch (const EdmHatasi& e) {
        SonHataTuru = e.tur();
        hata = gizle(e.mesaj());
    } catch (const DatabaseError& e) {
        SonHataTuru = EdmHatasi::Ayar;
        hata = QStringLiteral("E-Fatura ayarları okunamadı: %1").arg(e.message());
    }
    return false;
}

namespace {

// The host name of the header: the vendor's domain, or for the taxpayer
// and credit queries its web server's.
void hostYaz(edm::REQUEST_HEADERType& h, const EFaturaEDMPort& port, bool webSunucusu = false)
{
    const QString alan = port.ayarlar().hostAdi;
    h.HOSTNAME = webSunucusu ? QStringLiteral("www.") + alan : alan;
}

} // namespace

bool TEFaturaEDM::EDMLogin(const QString& sWKullanici, const QString& sWSifre, QString& EMessaj)
{
    SessionID.clear();
    edm::LoginRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"));
    istek.REQUEST_HEADER->SESSION_ID = QStringLiteral("0");
    istek.USER_NAME = sWKullanici;
    istek.PASSWORD = sWSifre;
    m_sifre = sWSifre;
    QString yeniOturum;
    const bool ok = cagir(
        [&](EFaturaEDMPort& port) {
            hostYaz(*istek.REQUEST_HEADER, port);
            yeniOturum = port.Login(istek).SESSION_ID.deger.trimmed();
        },
        EMessaj);
    m_sifre.clear();
    if (!ok)
        return false;
    SessionID = yeniOturum;
    IslemSonucMesaji = QStringLiteral("Oturum açıldı");
    return true;
}

bool TEFaturaEDM::EDMLogOut(const QString& sessionId, QString& EMessaj)
{
    IslemSonucMesaji.clear();
    edm::LogoutRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"));
    istek.REQUEST_HEADER->SESSION_ID = sessionId;
    const bool ok = cagir(
        [&](EFaturaEDMPort& port) {
            hostYaz(*istek.REQUEST_HEADER, port);
            port.Logout(istek);
        },
        EMessaj);
    if (!ok)
        return false;
    if (sessionId == SessionID)
        SessionID.clear();
    IslemSonucMesaji = QStringLiteral("Oturum kapandı.");
    return true;
}

bool TEFaturaEDM::faturaYukle(const TFatura& f, bool gonder, QString& EMessaj)
{
    if (XMLDosyaAdi.isEmpty() || !QFileInfo(XMLDosyaAdi).isFile()) {
        EMessaj = gonder ? QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış.")
                         : QStringLiteral("E-Fatura XML Dosyası henüz oluşmamış.");
        return false;
    }
    QString to = f.Cari.GIB_PK_PostaHesabi;
    if (gonder) {
        if (f.Cari.VKN_TCK.isEmpty()) {
            EMessaj = QStringLiteral(
                "Müşterinin Vergino veya TC KimlikNo bilgisi olamadıgı için e-fatura gönderilemedi");
            return false;
        }
        if (f.EArsivMi)
            to = f.Cari.Adres.Email.trimmed();
    }
    QFile dosya(XMLDosyaAdi);
    if (!dosya.open(QIODevice::ReadOnly)) {
        EMessaj = QStringLiteral("E-Fatura XML dosyası okunamadı: %1").arg(QDir::toNativeSeparators(XMLDosyaAdi));
        return false;
    }
    const QByteArray icerik = dosya.readAll();
    if (!icerik.isEmpty())
        invoicecontent = icerik;

    edm::INVOICE fatura;
    // The service gets the file's name, not where it lies on this machine.
    fatura.ID = QFileInfo(XMLDosyaAdi).fileName();
    fatura.UUID = f.ETTN;
    edm::HEADER2 h;
    h.SENDER = f.Gonderici.Firma.VKN_TCK;
    h.FROM = f.Gonderici.Firma.GIB_GB_PostaHesabi;
    h.RECEIVER = f.Cari.VKN_TCK;
    h.TO_ = to;
    h.EARCHIVE_REPORT_SENDDATE = QDate::currentDate();
    h.CANCEL_EARCHIVE_REPORT_SENDDATE = QDate::currentDate();
    fatura.HEADER = h;
    fatura.CONTENT.emplace();
    fatura.CONTENT->Text = invoicecontent;
    edm::SENDER gonderen;
    gonderen.vkn = *h.SENDER;
    gonderen.alias = *h.FROM;
    edm::RECEIVER alici;
    alici.vkn = *h.RECEIVER;
    alici.alias = *h.TO_;

    return cagir(
        [&](EFaturaEDMPort& port) {
            edm::REQUEST_HEADERType b = baslik(port.ayarlar().urunIfadesi);
            hostYaz(b, port);
            if (gonder) {
                edm::SendInvoiceRequest istek;
                istek.REQUEST_HEADER = b;
                istek.SENDER = gonderen;
                istek.RECEIVER = alici;
                istek.INVOICE.push_back(fatura);
                port.SendInvoice(istek);
            } else {
                edm::LoadInvoiceRequest istek;
                istek.REQUEST_HEADER = b;
                istek.INVOICE.push_back(fatura);
                istek.SENDER = gonderen;
                istek.RECEIVER = alici;
                port.LoadInvoice(istek);
            }
        },
        EMessaj);
}

bool TEFaturaEDM::EDMSunucuyaTaslakFaturaGonder(const TFatura& EFatura, QString& EMessaj)
{
    return faturaYukle(EFatura, false, EMessaj);
}

bool TEFaturaEDM::EDMSunucuyaFaturaGonder(const TFatura& EFatura, QString& EMessaj)
{
    return faturaYukle(EFatura, true, EMessaj);
}

namespace {

QString durumMetni(const edm::INVOICE_STATUS& s)
{
    return QStringLiteral("ID: %1 UUID: %2 \r\nSTATUS: %3 \r\nSTATUS_DESCRIPTION: %4 \r\nGIB_STATUS_CODE: %5 "
                          "\r\nGIB_STATUS_DESCRIPTION: %6")
        .arg(*s.ID, *s.UUID, *s.STATUS, *s.STATUS_DESCRIPTION)
        .arg(*s.GIB_STATUS_CODE)
        .arg(*s.GIB_STATUS_DESCRIPTION);
}

} // namespace

template <class Istek, class F>
bool TEFaturaEDM::istekle(Istek& istek, F&& is, bool webSunucusu)
{
    QString hata;
    if (cagir(
            [&](EFaturaEDMPort& port) {
                hostYaz(*istek.REQUEST_HEADER, port, webSunucusu);
                is(port);
            },
            hata))
        return true;
    IslemSonucMesaji = hata;
    return false;
}

std::optional<edm::INVOICE_STATUS> TEFaturaEDM::durumSor(const QString& neden, const QString& faturaNo,
                                                         const QString& ettn)
{
    IslemSonucMesaji.clear();
    edm::GetInvoiceStatusRequest istek;
    istek.REQUEST_HEADER = baslik(neden);
    istek.INVOICE.emplace();
    if (!faturaNo.isEmpty())
        istek.INVOICE->ID = faturaNo;
    else
        istek.INVOICE->UUID = ettn;
    edm::INVOICE_STATUS s;
    if (!istekle(istek, [&](EFaturaEDMPort& port) { s = *port.GetInvoiceStatus(istek).INVOICE_STATUS; }))
        return std::nullopt;
    return s;
}

bool TEFaturaEDM::EDMGetFaturaDurumu(const QString& ETTN, TFaturaDurumu& Durum)
{
    if (ETTN.isEmpty()) {
        m_port.warn(kEksikBilgi, QStringLiteral("ETTN bilgisi yok. Bu yüzden durum alınamadı."));
        return false;
    }
    const std::optional<edm::INVOICE_STATUS> sonuc = durumSor(QStringLiteral("PROD"), QString(), ETTN);
    if (!sonuc)
        return false;
    const edm::INVOICE_STATUS& s = *sonuc;
    Durum.ID = *s.ID;
    Durum.UUID = *s.UUID;
    Durum.STATUS = *s.STATUS;
    Durum.STATUS_DESCRIPTION = *s.STATUS_DESCRIPTION;
    Durum.GIB_STATUS_CODE = *s.GIB_STATUS_CODE;
    Durum.GIB_STATUS_DESCRIPTION = *s.GIB_STATUS_DESCRIPTION;
    IslemSonucMesaji = durumMetni(s) + QStringLiteral("\r\r");
    return true;
}

bool TEFaturaEDM::EDMFaturaDurumuSorgula(const QString& EFaturaNo, const QString& ETTN)
{
    if (EFaturaNo.isEmpty() && ETTN.isEmpty()) {
        m_port.warn(kEksikBilgi, QStringLiteral("E-Faturano ve ETTN bilgilerinden en az birinin girilmiş olması gerekir"));
        return false;
    }
    const std::optional<edm::INVOICE_STATUS> s = durumSor(QStringLiteral("TEST"), EFaturaNo, ETTN);
    if (!s)
        return false;
    IslemSonucMesaji = durumMetni(*s) + QStringLiteral("\r\r") + gibDurumAciklamasi(*s->GIB_STATUS_CODE);
    return true;
}

NumaraCevabi TEFaturaEDM::numaraSor(const QString& EFaturaNo)
{
    NumaraCevabi c;
    if (EFaturaNo.isEmpty()) {
        m_port.warn(kEksikBilgi, QStringLiteral("E-Faturano bilgisi girilmiş olması gerekir"));
        c.hata = QStringLiteral("E-Faturano bilgisi girilmiş olması gerekir");
        return c;
    }
    IslemSonucMesaji.clear();
    edm::GetInvoiceRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"));
    istek.INVOICE_SEARCH_KEY.emplace();
    istek.INVOICE_SEARCH_KEY->ID = EFaturaNo;
    edm::GetInvoiceResponse cevap;
    if (!istekle(istek, [&](EFaturaEDMPort& port) {
            cevap = port.GetInvoice(istek);
            if (!cevap.items.empty() && !cevap.items.front().HEADER)
                throw EdmHatasi(EdmHatasi::Cevap,
                                QStringLiteral("Entegratörün bulduğu faturanın başlığı (HEADER) cevapta yok."));
        })) {
        c.hata = IslemSonucMesaji;
        return c;
    }
    if (cevap.items.empty()) {
        IslemSonucMesaji = QStringLiteral("Bu \"%1\" fatura numarası müsaittir, Yeni faturanızı bu numarayla "
                                          "kesebilirsiniz.")
                               .arg(EFaturaNo);
        c.durum = NumaraCevabi::Musait;
        return c;
    }
    IslemSonucMesaji = QStringLiteral("Bu \"%1\" E-Fatura numarası müsait DEĞİL !").arg(*cevap.items.front().ID);
    c.durum = NumaraCevabi::Alinmis;
    m_sonDetay.clear();
    const edm::INVOICE& ilk = cevap.items.front();
    m_sonDetay << QStringLiteral("EFaturaNo: ") + *ilk.ID << QStringLiteral("ETTN: ") + *ilk.UUID
               << QStringLiteral("STATUS: ") + *ilk.HEADER->STATUS
               << QStringLiteral("STATUS_DESCRIPTION: ") + *ilk.HEADER->STATUS_DESCRIPTION
               << QStringLiteral("RESPONSE_CODE: ") + *ilk.HEADER->RESPONSE_CODE
               << QStringLiteral("RESPONSE_DESCRIPTION: ") + *ilk.HEADER->RESPONSE_DESCRIPTION;
    return c;
}

bool TEFaturaEDM::EDMFaturaNumarasiMusaitlikKontrol(const QString& EFaturaNo, QStringList* DurumDetayi)
{
    m_sonDetay.clear();
    const NumaraCevabi c = numaraSor(EFaturaNo);
    if (c.durum == NumaraCevabi::Alinmis && DurumDetayi)
        *DurumDetayi = m_sonDetay;
    return c.durum == NumaraCevabi::Musait;
}

QStringList TEFaturaEDM::EDMFaturalariSunucudanCek(bool GelenleriCek, bool GidenleriCek, bool IsaretliFaturalarDahil,
                                                   const QString& Ozel_EFaturaNo, const QString& Ozel_EFaturaUUID,
                                                   const QString& Ozel_EFaturaGonderici_VKN_TCK,
                                                   bool PdfGoruntulensinMi, edm::INVOICE_CONTENT_TYPE CekmeTipi)
{
    IslemSonucMesaji.clear();
    const bool pdf = CekmeTipi == edm::INVOICE_CONTENT_TYPE::PDF;
    QString yon;
    QString altKlasor = QStringLiteral("HEPSI");
    if (GelenleriCek && !GidenleriCek) {
        yon = QStringLiteral("IN");
        altKlasor = QStringLiteral("GELEN");
    } else if (GidenleriCek && !GelenleriCek) {
        yon = QStringLiteral("OUT");
        altKlasor = QStringLiteral("GIDEN");
    }
    edm::GetInvoiceRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("TEST"));
    istek.HEADER_ONLY = QStringLiteral("N");
    istek.INVOICE_CONTENT_TYPE = pdf ? edm::INVOICE_CONTENT_TYPE::PDF : edm::INVOICE_CONTENT_TYPE::XML;
    edm::INVOICE_SEARCH_KEY& k = istek.INVOICE_SEARCH_KEY.emplace();
    k.LIMIT = 10;
    k.ID = Ozel_EFaturaNo;
    k.UUID = Ozel_EFaturaUUID;
    k.READ_INCLUDED = IsaretliFaturalarDahil;
    k.DIRECTION = yon;
    k.SENDER = Ozel_EFaturaGonderici_VKN_TCK;
    k.START_DATE = QDate::currentDate().addMonths(-1);
    k.END_DATE = QDate::currentDate();

    edm::GetInvoiceResponse cevap;
    if (!istekle(istek, [&](EFaturaEDMPort& port) {
            cevap = port.GetInvoice(istek);
            for (const edm::INVOICE& f : cevap.items) {
                if (!f.CONTENT)
                    throw EdmHatasi(EdmHatasi::Cevap,
                                    QStringLiteral("Entegratörün gönderdiği %1 faturasının içeriği (CONTENT) "
                                                   "cevapta yok.")
                                        .arg(guvenliDosyaAdi(*f.ID, *f.UUID)));
            }
        }))
        return {};
    IslemSonucMesaji = QStringLiteral("Toplam %1 adet fatura alındı").arg(cevap.items.size());

    // The folder of this download, from the session's folder each time.
    const QString klasor = QDir(KayitDizini).filePath(altKlasor);
    if (!QDir().mkpath(klasor)) {
        m_port.warn(QStringLiteral("Hata"), QStringLiteral("PDF Dosya için Dizin oluşturulamadı, İşlem İptal edildi."));
        IslemSonucMesaji = QStringLiteral("PDF Dosya için Dizin oluşturulamadı, İşlem İptal edildi.");
        return {};
    }
    QStringList yazilan;
    QString hata;
    for (const edm::INVOICE& f : cevap.items) {
        if (f.CONTENT->Text.isEmpty())
            continue;
        const QString yol = QDir(klasor).filePath(guvenliDosyaAdi(*f.ID, *f.UUID)
                                                  + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".xml")));
        if (!dosyaYaz(yol, f.CONTENT->Text, hata)) {
            IslemSonucMesaji += QStringLiteral("\r\n") + hata;
            continue;
        }
        yazilan << yol;
        if (PdfGoruntulensinMi && dosyaAcici)
            dosyaAcici(yol);
    }
    return yazilan;
}

bool TEFaturaEDM::EDMMukellefSorgula(const QString& VKN_TCK, QList<TMukellefDurum>* SonucListesi,
                                     bool DosyayaKaydet)
{
    IslemSonucMesaji.clear();
    edm::CheckUserRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("TEST"), true, kMukellefSorguUygulamaAdi);
    istek.USER.emplace();
    istek.USER->IDENTIFIER = VKN_TCK;
    edm::CheckUserResponse cevap;
    if (!istekle(istek, [&](EFaturaEDMPort& port) { cevap = port.CheckUser(istek); }, true))
        return false;
    IslemSonucMesaji = QStringLiteral("Toplam %1 adet etiket alındı").arg(cevap.items.size());
    QString metin;
    for (const edm::GIBUSER& u : cevap.items) {
        if (SonucListesi)
            SonucListesi->append({*u.TYPE_, *u.ALIAS, *u.UNIT_});
        metin += QStringLiteral("AliasType: ") + *u.TYPE_ + QStringLiteral(" Alias: ") + *u.ALIAS
            + QStringLiteral(" Birim: ") + *u.UNIT_ + QStringLiteral("\r\n");
    }
    if (DosyayaKaydet) {
        QString rakamlar;
        for (QChar c : VKN_TCK) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                rakamlar += c;
        }
        if (rakamlar.isEmpty()) {
            IslemSonucMesaji = QStringLiteral("Vergi/TC kimlik numarası rakam içermediği için liste kaydedilmedi.");
            return false;
        }
        const QString yol = QDir(KayitDizini).filePath(rakamlar + QStringLiteral(".txt"));
        QString hata;
        if (!QDir().mkpath(KayitDizini) || !dosyaYaz(yol, metin.toUtf8(), hata)) {
            IslemSonucMesaji = hata.isEmpty() ? QStringLiteral("%1 klasörü oluşturulamadı.").arg(KayitDizini) : hata;
            return false;
        }
        // An empty answer leaves an empty list file, and the count alone says so.
        if (!cevap.items.empty())
            IslemSonucMesaji = QStringLiteral("%1 \r\nve %2 dosyasına kayıt edildi")
                                   .arg(IslemSonucMesaji, QDir::toNativeSeparators(yol));
    }
    return true;
}

std::optional<int> TEFaturaEDM::EDMMukellefSorgula(const QString& VKN_TCK)
{
    QList<TMukellefDurum> liste;
    if (!EDMMukellefSorgula(VKN_TCK, &liste, false))
        return std::nullopt;
    return int(liste.size());
}

std::optional<int> TEFaturaEDM::EDMMukellefKontorMiktari()
{
    edm::CheckCounterRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"), false);
    int kalan = 0;
    if (!istekle(istek, [&](EFaturaEDMPort& port) { kalan = port.CheckCounter(istek).COUNTER_LEFT; }, true)) {
        m_port.notify(QStringLiteral("EDM Dikkat"), IslemSonucMesaji, UserPort::Picture::Question);
        return std::nullopt;
    }
    IslemSonucMesaji = QString::number(kalan);
    m_port.notify(QStringLiteral("Kontör Sayısı"), QString::number(kalan), UserPort::Picture::Question);
    return kalan;
}

QString TEFaturaEDM::XMLOlustur(TFatura& EFatura, bool Taslak, QString* hata)
{
    UblFaturaYazici yazici(m_kok);
    const QString yol = yazici.XMLOlustur(EFatura, Taslak, hata);
    if (!yol.isEmpty())
        XMLDosyaAdi = yol;
    return yol;
}

} // namespace darvo::edocs
