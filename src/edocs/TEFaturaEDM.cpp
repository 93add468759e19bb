/*
 * Uploads e-invoices to the integrator and queries it for statuses, free invoice numbers, stored
 * invoices and the remaining counter. An upload reads the file named by XMLDosyaAdi, which
 * XMLOlustur sets, so the XML has to exist before a draft or final upload. The queries build a
 * request, run the port call in a lambda given to istekle, and copy the answer into a local that
 * is used only when istekle returns true. IslemSonucMesaji is shared by the queries and replaced
 * by the next one, so a caller must read it before asking again.
 */
#include "edocs/TEFaturaEDM.h"
#include "core/Hooks.h"

#include "core/UserPort.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/UblFaturaYazici.h"

#include <QDir>
#include <QFileInfo>

namespace darvo::edocs {

namespace {

const QString kEksikBilgi = QStringLiteral("Eksik Bilgi");

// Reduces a text to something usable as one file name: path separators, spaces and other signs are
// dropped, while non-ASCII letters stay. Leading dots go afterwards, because dropping signs can
// bring dots to the front. "../A/1" first becomes "..A1" and then "A1". The result is at most 100
// characters and may be empty.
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

} // namespace

// Tries `id`, then `yedek`, and ends with a fixed word, so the name is never empty. The fallback
// is chosen after filtering: an id of "///" counts as empty.
QString guvenliDosyaAdi(const QString& id, const QString& yedek)
{
    QString ad = guvenliParca(id);
    if (ad.isEmpty())
        ad = guvenliParca(yedek);
    return ad.isEmpty() ? QStringLiteral("belge") : ad;
}

TEFaturaEDM::TEFaturaEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
                         const QString& aXSLTFilePath)
    : EdmOturumu(EdmPortTuru::EFatura, db, port, kokKlasor, QStringLiteral("EFatura")), XSLTFilePath(aXSLTFilePath)
{
    // Read once here, so an opener registered after construction is not picked up by this object.
    dosyaAcici = Hooks::get<BelgeAcici>();
}

// The shared path of draft and final upload; `gonder` picks the request type and the port
// operation. The checks run before the port is opened, and each one that fails returns false
// without contacting the integrator.
bool TEFaturaEDM::faturaYukle(const TFatura& f, bool gonder, QString& EMessaj)
{
    const std::optional<QByteArray> icerik =
        belgeDosyasi(XMLDosyaAdi,
                     gonder ? QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış.")
                            : QStringLiteral("E-Fatura XML Dosyası henüz oluşmamış."),
                     EMessaj);
    if (!icerik)
        return false;
    // No value and an empty value mean different things: no value stops the upload for want of a
    // tax number, while an empty alias is accepted for an e-archive invoice and refused below for
    // the others.
    const std::optional<QString> to = outgoingReceiverAlias(f, gonder);
    if (!to) {
        EMessaj = kNoReceiverTaxNumber;
        return false;
    }
    // An e-invoice without the receiver's mailbox would go out addressed to nobody.
    if (!f.EArsivMi && to->trimmed().isEmpty()) {
        EMessaj = receiverMailboxMissing(false, f.Cari.Kodu);
        return false;
    }
    invoicecontent = *icerik;

    edm::INVOICE fatura;
    // Has to run before the two dates are set, since they are written through HEADER, which a
    // fresh INVOICE is not given here.
    const EdmParties taraflar = fillOutgoingDocument(fatura, f, XMLDosyaAdi, *to, invoicecontent);
    fatura.HEADER->EARCHIVE_REPORT_SENDDATE = QDate::currentDate();
    fatura.HEADER->CANCEL_EARCHIVE_REPORT_SENDDATE = QDate::currentDate();

    return korumali(
        [&] {
            std::unique_ptr<EFaturaEDMPort> port = GetEFaturaEDMPort(m_db);
            // The header needs the product text and host name from the port's settings, so it can
            // be built only after the port is obtained.
            edm::REQUEST_HEADERType b = baslik(port->ayarlar().urunIfadesi);
            b.HOSTNAME = port->ayarlar().hostAdi;
            if (gonder)
                port->SendInvoice(documentRequest(&edm::SendInvoiceRequest::INVOICE, fatura, taraflar, b));
            else
                port->LoadInvoice(documentRequest(&edm::LoadInvoiceRequest::INVOICE, fatura, taraflar, b));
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

// Asks by invoice number when there is one and by ETTN otherwise; with both given only the number
// is put in the request. Returns nullopt when the request fails.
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
    if (!istekle(&GetEFaturaEDMPort, istek,
                 [&](EFaturaEDMPort& port) { s = *port.GetInvoiceStatus(istek).INVOICE_STATUS; }))
        return std::nullopt;
    return s;
}

// `Durum` is assigned only after a successful answer, so on false it still holds what the caller
// passed in.
bool TEFaturaEDM::EDMGetFaturaDurumu(const QString& ETTN, TFaturaDurumu& Durum)
{
    if (ETTN.isEmpty()) {
        m_port.warn(kEksikBilgi, QStringLiteral("ETTN bilgisi yok. Bu yüzden durum alınamadı."));
        return false;
    }
    const std::optional<edm::INVOICE_STATUS> sonuc = durumSor(QStringLiteral("PROD"), QString(), ETTN);
    if (!sonuc)
        return false;
    Durum = statusOf(*sonuc);
    IslemSonucMesaji = gibDurumRaporu(Durum) + QStringLiteral("\r\r");
    return true;
}

// One identifier is enough. Unlike EDMGetFaturaDurumu, it returns the status only as text in
// IslemSonucMesaji, with the explanation of the GIB code added.
bool TEFaturaEDM::EDMFaturaDurumuSorgula(const QString& EFaturaNo, const QString& ETTN)
{
    if (EFaturaNo.isEmpty() && ETTN.isEmpty()) {
        m_port.warn(kEksikBilgi, QStringLiteral("E-Faturano ve ETTN bilgilerinden en az birinin girilmiş olması gerekir"));
        return false;
    }
    const std::optional<edm::INVOICE_STATUS> s = durumSor(QStringLiteral("TEST"), EFaturaNo, ETTN);
    if (!s)
        return false;
    IslemSonucMesaji =
        gibDurumRaporu(statusOf(*s)) + QStringLiteral("\r\r") + gibDurumAciklamasi(*s->GIB_STATUS_CODE);
    return true;
}

// An empty answer means the number is free, and a found invoice means it is taken. For an empty
// number or a failed request `durum` is left as initialised and `hata` holds the reason, so a
// failure is not reported as a free number.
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
    if (!istekle(&GetEFaturaEDMPort, istek, [&](EFaturaEDMPort& port) {
            cevap = port.GetInvoice(istek);
            // Only the first item is checked because only its HEADER is dereferenced below. An
            // empty list must pass, as it is the answer for a free number.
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

// False covers both a taken number and a failed query. `DurumDetayi` is written only for a taken
// number; the detail is cleared first so that an earlier query's lines do not linger.
bool TEFaturaEDM::EDMFaturaNumarasiMusaitlikKontrol(const QString& EFaturaNo, QStringList* DurumDetayi)
{
    m_sonDetay.clear();
    const NumaraCevabi c = numaraSor(EFaturaNo);
    if (c.durum == NumaraCevabi::Alinmis && DurumDetayi)
        *DurumDetayi = m_sonDetay;
    return c.durum == NumaraCevabi::Musait;
}

// Downloads invoices, writes each to its own path under the session folder and returns the paths
// written. An empty list can mean a failed request, a folder that could not be made or nothing to
// save; IslemSonucMesaji tells them apart.
QStringList TEFaturaEDM::EDMFaturalariSunucudanCek(bool GelenleriCek, bool GidenleriCek, bool IsaretliFaturalarDahil,
                                                   const QString& Ozel_EFaturaNo, const QString& Ozel_EFaturaUUID,
                                                   const QString& Ozel_EFaturaGonderici_VKN_TCK,
                                                   bool PdfGoruntulensinMi, edm::INVOICE_CONTENT_TYPE CekmeTipi)
{
    IslemSonucMesaji.clear();
    const bool pdf = CekmeTipi == edm::INVOICE_CONTENT_TYPE::PDF;
    QString yon;
    QString altKlasor = QStringLiteral("HEPSI");
    // A direction is set only when exactly one flag is true. Both or neither leave `yon` empty and
    // the files go to HEPSI.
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
    // The search covers one month back to today, even when a number or UUID is given. addMonths
    // clamps to the month's last day, so 31 March starts at the end of February.
    k.START_DATE = QDate::currentDate().addMonths(-1);
    k.END_DATE = QDate::currentDate();

    edm::GetInvoiceResponse cevap;
    if (!istekle(&GetEFaturaEDMPort, istek, [&](EFaturaEDMPort& port) {
            cevap = port.GetInvoice(istek);
            // The whole answer is checked before any file is written, because the writing loop
            // dereferences CONTENT without testing it.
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
    // mkpath also succeeds when the folder already exists, so repeated downloads pass here.
    if (!QDir().mkpath(klasor)) {
        m_port.warn(QStringLiteral("Hata"), QStringLiteral("PDF Dosya için Dizin oluşturulamadı, İşlem İptal edildi."));
        IslemSonucMesaji = QStringLiteral("PDF Dosya için Dizin oluşturulamadı, İşlem İptal edildi.");
        return {};
    }
    QStringList yazilan;
    QString hata;
    for (const edm::INVOICE& f : cevap.items) {
        // An invoice with empty content is skipped without a message, though the total above
        // counts it. With three received, one empty and one that cannot be written, the text says
        // 3 and the list holds one path.
        if (f.CONTENT->Text.isEmpty())
            continue;
        const QString yol = QDir(klasor).filePath(guvenliDosyaAdi(*f.ID, *f.UUID)
                                                  + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".xml")));
        // A failed write adds its reason to the message and the loop goes on, so one bad file does
        // not lose the rest.
        if (!edmDosyaYaz(yol, f.CONTENT->Text, hata)) {
            IslemSonucMesaji += QStringLiteral("\r\n") + hata;
            continue;
        }
        yazilan << yol;
        // Opening is optional: without an opener the file is still saved and listed.
        if (PdfGoruntulensinMi && dosyaAcici)
            dosyaAcici(yol);
    }
    return yazilan;
}

// Returns nullopt on failure, so that a real count of 0 can be told from an unanswered query. The
// user is notified in both cases.
std::optional<int> TEFaturaEDM::EDMMukellefKontorMiktari()
{
    edm::CheckCounterRequest istek;
    istek.REQUEST_HEADER = baslik(QStringLiteral("PROD"), false);
    int kalan = 0;
    if (!istekle(
            &GetEFaturaEDMPort, istek, [&](EFaturaEDMPort& port) { kalan = port.CheckCounter(istek).COUNTER_LEFT; },
            true)) {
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
    // A failed run keeps the earlier XMLDosyaAdi, so callers must check the returned path before
    // uploading.
    if (!yol.isEmpty())
        XMLDosyaAdi = yol;
    return yol;
}

} // namespace darvo::edocs
