/*
 * Writes a dispatch note to disk, passes it to the integrator and turns each outcome into a return
 * value and a Turkish text in IslemSonucMesaji. Sending takes two steps: XMLOlustur leaves the
 * file's path in XMLDosyaAdi, then either upload method goes through irsaliyeYukle, which reads
 * that path, so the writing has to come first. Both status methods share irsaliyeDurumuOku, and
 * the operations that are not offered share sorulmadi, which opens no port. Later calls overwrite
 * IslemSonucMesaji, so a caller that needs the text copies it before the next call.
 */
#include "edocs/TEIrsaliyeEDM.h"

#include "edocs/EIrsaliyeEDMPort.h"
#include "edocs/EIrsaliyeNesnesi.h"
#include "edocs/UblIrsaliyeYazici.h"

namespace darvo::edocs {

namespace {

const QString kIrsDosyaYok = QStringLiteral("'E-Fatura XML Dosyası henüz oluşmamış.");
const QString kIrsGonderimBasarili = QStringLiteral("Gönderim başarılı");

} // namespace

TEIrsaliyeEDM::TEIrsaliyeEDM(const QSqlDatabase& db, UserPort& port, const QString& kokKlasor,
                             const QString& aXSLTFilePath)
    : EdmOturumu(EdmPortTuru::EIrsaliye, db, port, kokKlasor, QStringLiteral("EIrsaliye")),
      XSLTFilePath(aXSLTFilePath)
{
}

QString TEIrsaliyeEDM::XMLOlustur(eirsaliye::TIrsaliye& EIrsaliye, bool Taslak, QString* hata)
{
    // The writer lives for this call only; what outlasts it is the path kept in XMLDosyaAdi.
    // `neden` is a local so that the reason reaches IslemSonucMesaji even when the caller passes
    // no `hata`.
    UblIrsaliyeYazici yazici(m_kok);
    QString neden;
    const QString yol = yazici.XMLOlustur(EIrsaliye, Taslak, &neden);
    if (yol.isEmpty()) {
        // XMLDosyaAdi keeps the file written before: nothing half-written is sent.
        IslemSonucMesaji = neden;
        if (hata)
            *hata = neden;
        return {};
    }
    XMLDosyaAdi = yol;
    return yol;
}

// Takes the checks from the cheapest local one to the request: file, tax number, mailbox, then the
// port. The header fields come from `irs` while the content comes from the file, so the caller
// must pass the same note that XMLOlustur wrote last.
bool TEIrsaliyeEDM::irsaliyeYukle(const eirsaliye::TIrsaliye& irs, bool gonder, QString& EMessaj)
{
    // A refusal sends nothing: no outcome of an earlier call is left to misread.
    SonHataTuru.reset();
    // Gives both message outputs the same text, and returns false so that a check can refuse and
    // leave in one statement.
    const auto reddet = [&](const QString& mesaj) {
        EMessaj = mesaj;
        IslemSonucMesaji = mesaj;
        return false;
    };
    QString hata;
    const std::optional<QByteArray> icerik = belgeDosyasi(XMLDosyaAdi, kIrsDosyaYok, hata);
    if (!icerik)
        return reddet(hata);
    // Two different gaps are told apart here: no value means the receiver's tax number is missing,
    // an empty value means no mailbox is known for it.
    const std::optional<QString> to = outgoingReceiverAlias(irs, gonder);
    if (!to)
        return reddet(kNoReceiverTaxNumber);
    // No receiver's mailbox, no request: the note would go out addressed to nobody.
    if (to->trimmed().isEmpty())
        return reddet(receiverMailboxMissing(true, irs.Cari.Kodu));
    // Replaced only after the checks above have passed, so after a refusal it still holds the
    // bytes of the earlier upload.
    Despatchcontent = *icerik;

    edm_irs::DESPATCH irsaliye;
    const EdmParties taraflar = fillOutgoingDocument(irsaliye, irs, XMLDosyaAdi, *to, Despatchcontent);
    // This has to follow fillOutgoingDocument, since it writes through HEADER. A note that is not
    // a draft can also be uploaded without sending, and then the status is left as filled.
    if (!gonder && irs.TaslakMi)
        irsaliye.HEADER->STATUS = QStringLiteral("DRAFT");

    // The reason starts out empty because its text comes from the port's settings, which are at
    // hand only inside the callbacks below; each fills REASON just before its call.
    const edm_ortak::REQUEST_HEADERType b = baslik(QString());
    bool ok = false;
    if (gonder) {
        auto istek = documentRequest(&edm_irs::SendDespatchRequest::DESPATCH, irsaliye, taraflar, b);
        ok = istekle(&GetEIrsaliyeEDMPort, istek, [&](EIrsaliyeEDMPort& port) {
            istek.REQUEST_HEADER->REASON = port.ayarlar().urunIfadesi;
            port.SendDespatch(istek);
        });
    } else {
        auto istek = documentRequest(&edm_irs::LoadDespatchRequest::DESPATCH, irsaliye, taraflar, b);
        ok = istekle(&GetEIrsaliyeEDMPort, istek, [&](EIrsaliyeEDMPort& port) {
            istek.REQUEST_HEADER->REASON = port.ayarlar().urunIfadesi;
            port.LoadDespatch(istek);
        });
    }
    if (!ok) {
        EMessaj = IslemSonucMesaji;
        return false;
    }
    IslemSonucMesaji = kIrsGonderimBasarili;
    EMessaj = IslemSonucMesaji;
    return true;
}

bool TEIrsaliyeEDM::EDMSunucuyaTaslakIrsaliyeGonder(const eirsaliye::TIrsaliye& EIrsaliye, QString& EMessaj)
{
    return irsaliyeYukle(EIrsaliye, false, EMessaj);
}

bool TEIrsaliyeEDM::EDMSunucuyaIrsaliyeGonder(const eirsaliye::TIrsaliye& EIrsaliye, QString& EMessaj)
{
    return irsaliyeYukle(EIrsaliye, true, EMessaj);
}

bool TEIrsaliyeEDM::irsaliyeDurumuOku(const QString& neden, const QString& irsaliyeNo, const QString& ettn,
                                      TFaturaDurumu& durum)
{
    IslemSonucMesaji.clear();
    edm_irs::GetDespatchStatusRequest istek;
    istek.REQUEST_HEADER = baslik(neden);
    istek.DESPATCH.emplace();
    // The number wins when both are given: the ETTN is then not put in the request at all.
    if (!irsaliyeNo.isEmpty())
        istek.DESPATCH->ID = irsaliyeNo;
    else
        istek.DESPATCH->UUID = ettn;
    // `durum` is written only after the whole answer arrived: a failure leaves it as it was.
    edm_irs::DESPATCH_STATUS s;
    // An answer without a status is thrown from inside the callback, so it ends as a failed call
    // and `s` is never copied out unfilled.
    if (!istekle(&GetEIrsaliyeEDMPort, istek, [&](EIrsaliyeEDMPort& port) {
            edm_irs::GetDespatchStatusResponse cevap = port.GetDespatchStatus(istek);
            if (!cevap.DESPATCH_STATUS)
                throw EdmHatasi(EdmHatasi::Cevap,
                                QStringLiteral("Entegratörün cevabında irsaliye durumu (DESPATCH_STATUS) yok."));
            s = *cevap.DESPATCH_STATUS;
        }))
        return false;
    durum = statusOf(s);
    // The two trailing breaks separate this report from the code's explanation, which
    // EDMIrsaliyeDurumuSorgula appends.
    IslemSonucMesaji = gibDurumRaporu(durum) + QStringLiteral("\r\r");
    return true;
}

bool TEIrsaliyeEDM::EDMGetIrsaliyeDurumu(const QString& ETTN, TFaturaDurumu& Durum)
{
    if (ETTN.isEmpty()) {
        SonHataTuru.reset();
        IslemSonucMesaji = QStringLiteral("ETTN bilgisi yok. Bu yüzden durum alınamadı.");
        return false;
    }
    return irsaliyeDurumuOku(QStringLiteral("PROD"), QString(), ETTN, Durum);
}

bool TEIrsaliyeEDM::EDMIrsaliyeDurumuSorgula(const QString& EIrsaliyeNo, const QString& ETTN)
{
    if (EIrsaliyeNo.isEmpty() && ETTN.isEmpty()) {
        SonHataTuru.reset();
        IslemSonucMesaji =
            QStringLiteral("E-EIrsaliyeNo ve ETTN bilgilerinden en az birinin girilmiş olması gerekir");
        return false;
    }
    // A local takes the status because this query hands back only text; its GIB code is still
    // needed below to choose the explanation.
    TFaturaDurumu durum;
    if (!irsaliyeDurumuOku(QStringLiteral("TEST"), EIrsaliyeNo, ETTN, durum))
        return false;
    IslemSonucMesaji += gibDurumAciklamasi(durum.GIB_STATUS_CODE);
    return true;
}

IrsaliyeSorulmadi TEIrsaliyeEDM::sorulmadi(const QString& islem)
{
    // Cleared so that the failure kind of an earlier request is not taken for the outcome of this
    // one.
    SonHataTuru.reset();
    IslemSonucMesaji =
        QStringLiteral("%1 e-irsaliye servisinde yapılmıyor; entegratöre bir istek gönderilmedi.").arg(islem);
    return {IslemSonucMesaji};
}

IrsaliyeSorulmadi TEIrsaliyeEDM::EDMMukellefKontorMiktari()
{
    return sorulmadi(QStringLiteral("Kontör sorgusu"));
}

IrsaliyeSorulmadi TEIrsaliyeEDM::EDMIrsaliyeNumarasiMusaitlikKontrol(const QString&, QStringList*)
{
    return sorulmadi(QStringLiteral("İrsaliye numarasının müsaitlik kontrolü"));
}

IrsaliyeSorulmadi TEIrsaliyeEDM::EDMIrsaliyelariSunucudanCek(bool, bool, bool, const QString&, const QString&,
                                                             const QString&, bool)
{
    return sorulmadi(QStringLiteral("İrsaliyelerin sunucudan çekilmesi"));
}

} // namespace darvo::edocs
