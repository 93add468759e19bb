#include "edocs/BaglamaKayitlari.h"

#include "edocs/EFaturaEDMPort.h"
#include "edocs/EIrsaliyeEDMPort.h"
#include "edocs/GenisBaglama.h"

#include <QLoggingCategory>

namespace darvo::edocs::soap {

namespace {

Q_LOGGING_CATEGORY(lcBaglama, "darvo.edocs.baglama")

const SoapAdAlanlari& bkAdlar()
{
    static const SoapAdAlanlari a;
    return a;
}

template <class R>
KullanilanTip bkKayit(const QString& ad)
{
    return {ad, TipTuru::Sinif, bkAdlar().uri(R::tanim().ad), {}, false};
}

// A message: the type record XRequest2 (XML name XRequest, literal
// parameter) and the element record XRequest, in that order.
template <class R>
void bkMesaj(std::vector<KullanilanTip>& out, const QString& ad)
{
    const QString ns = bkAdlar().uri(R::tanim().ad);
    out.push_back({ad + QStringLiteral("2"), TipTuru::Sinif, ns, ad, true});
    out.push_back({ad, TipTuru::Sinif, ns, {}, false});
}

void bkKullanilaniKaydet(KayitDefteri& d)
{
    d.arayuzKaydet(edocs::eFaturaArayuzu());
    for (const KullanilanTip& t : kullanilanBaglamaTipleri()) {
        d.tipKaydet(kKullanilanBaglama, t.ad, t.tur, t.adAlani, t.disAd);
        if (t.literalParam)
            d.secenekKaydet(kKullanilanBaglama, t.ad, true);
    }
}

void bkGenisiKaydet(KayitDefteri& d)
{
    const GenisBaglama& g = genisBaglama();
    d.arayuzKaydet(g.arayuz);
    // Every type first, then the pairs and the options that attach to them.
    for (const TipTanimi& t : g.tipler)
        d.tipKaydet(kGenisBaglama, t.ad, t.tur, t.adAlani, t.disAd);
    for (const TipTanimi& t : g.tipler)
        for (const auto& [ic, dis] : t.adCiftleri)
            d.adCiftiKaydet(kGenisBaglama, t.ad, ic, dis);
    for (const TipTanimi& t : g.tipler)
        if (t.literalParam)
            d.secenekKaydet(kGenisBaglama, t.ad, true);
}

QString bkAdimAdi(KayitAdimi a)
{
    switch (a) {
    case KayitAdimi::Kullanilan:
        return kKullanilanBaglama;
    case KayitAdimi::Irsaliye:
        return kIrsaliyeBaglama;
    case KayitAdimi::Genis:
        return kGenisBaglama;
    }
    return {};
}

} // namespace

std::vector<KullanilanTip> kullanilanBaglamaTipleri()
{
    using namespace edocs::edm;
    const SoapAdAlanlari& a = bkAdlar();
    std::vector<KullanilanTip> out;
    const auto kayit = [&](KullanilanTip t) { out.push_back(std::move(t)); };
    const auto dizi = [&](const QString& ad) { out.push_back({ad, TipTuru::Dizi, a.uri(Ad::Servis), {}, false}); };
    const auto sayim = [&](const QString& ad, Ad ns, const QString& dis = {}) {
        out.push_back({ad, TipTuru::Sayim, a.uri(ns), dis, false});
    };

    // The records both ports share, then the e-invoice port's own.
    kayit(bkKayit<CHANGE_INFOType>(QStringLiteral("CHANGE_INFOType")));
    kayit(bkKayit<ATTRIBUTESTYPE>(QStringLiteral("ATTRIBUTESTYPE")));
    kayit(bkKayit<REQUEST_HEADERType>(QStringLiteral("REQUEST_HEADERType")));
    kayit(bkKayit<REQUEST>(QStringLiteral("REQUEST")));
    kayit(bkKayit<REQUEST_RETURNType>(QStringLiteral("REQUEST_RETURNType")));
    kayit(bkKayit<REQUEST_ERRORType>(QStringLiteral("REQUEST_ERRORType")));
    kayit(bkKayit<RequestFault>(QStringLiteral("RequestFault")));
    kayit(bkKayit<base64Binary>(QStringLiteral("base64Binary")));
    kayit(bkKayit<AmountType>(QStringLiteral("AmountType")));
    kayit(bkKayit<GIBUSER>(QStringLiteral("GIBUSER")));
    kayit(bkKayit<SENDER>(QStringLiteral("SENDER")));
    kayit({QStringLiteral("SENDER2"), TipTuru::Sinif, a.uri(SENDER::tanim().ad), QStringLiteral("SENDER"), false});
    kayit(bkKayit<RECEIVER>(QStringLiteral("RECEIVER")));
    kayit({QStringLiteral("RECEIVER2"), TipTuru::Sinif, a.uri(RECEIVER::tanim().ad), QStringLiteral("RECEIVER"),
           false});
    kayit(bkKayit<USERCONTENT>(QStringLiteral("USERCONTENT")));
    kayit(bkKayit<tuzelKisi>(QStringLiteral("tuzelKisi")));
    kayit(bkKayit<gercekKisi>(QStringLiteral("gercekKisi")));
    kayit(bkKayit<gonderiTasiyan>(QStringLiteral("gonderiTasiyan")));
    kayit(bkKayit<gonderiBilgileri>(QStringLiteral("gonderiBilgileri")));
    kayit(bkKayit<INTERNETSALESDETAILS>(QStringLiteral("INTERNETSALESDETAILS")));
    kayit(bkKayit<INVOICE>(QStringLiteral("INVOICE")));
    kayit(bkKayit<HEADER>(QStringLiteral("HEADER")));
    kayit({QStringLiteral("HEADER2"), TipTuru::Sinif, a.uri(HEADER2::tanim().ad), QStringLiteral("HEADER"), false});
    kayit(bkKayit<INVOICE_STATUS>(QStringLiteral("INVOICE_STATUS")));
    kayit(bkKayit<INVOICE_SEARCH_KEY>(QStringLiteral("INVOICE_SEARCH_KEY")));
    kayit(bkKayit<ENVELOPE>(QStringLiteral("ENVELOPE")));
    kayit({QStringLiteral("ENVELOPE2"), TipTuru::Sinif, a.uri(ENVELOPE2::tanim().ad), QStringLiteral("ENVELOPE"),
           false});
    kayit({QStringLiteral("ENVELOPE3"), TipTuru::Sinif, a.uri(ENVELOPE3::tanim().ad), QStringLiteral("ENVELOPE"),
           false});
    kayit(bkKayit<MARK>(QStringLiteral("MARK")));
    kayit({QStringLiteral("MARK2"), TipTuru::Sinif, a.uri(MARK2::tanim().ad), QStringLiteral("MARK"), false});
    kayit(bkKayit<ARCHIVE>(QStringLiteral("ARCHIVE")));
    kayit(bkKayit<ELEMENT>(QStringLiteral("ELEMENT")));
    kayit(bkKayit<ENVELOPE_SEARCH_KEY>(QStringLiteral("ENVELOPE_SEARCH_KEY")));
    kayit(bkKayit<INVOICESERIALLIST>(QStringLiteral("INVOICESERIALLIST")));
    kayit(bkKayit<INVOICERESPONSEDATE_SEARCH_KEY>(QStringLiteral("INVOICERESPONSEDATE_SEARCH_KEY")));
    kayit(bkKayit<INVOICERESPONSEDATELIST>(QStringLiteral("INVOICERESPONSEDATELIST")));

    // The messages of the 24 operations and the two requests of none.
    bkMesaj<LoginRequest>(out, QStringLiteral("LoginRequest"));
    bkMesaj<LoginResponse>(out, QStringLiteral("LoginResponse"));
    bkMesaj<LogoutRequest>(out, QStringLiteral("LogoutRequest"));
    bkMesaj<LogoutResponse>(out, QStringLiteral("LogoutResponse"));
    bkMesaj<LoadInvoiceRequest>(out, QStringLiteral("LoadInvoiceRequest"));
    bkMesaj<LoadInvoiceResponse>(out, QStringLiteral("LoadInvoiceResponse"));
    bkMesaj<SendInvoiceRequest>(out, QStringLiteral("SendInvoiceRequest"));
    bkMesaj<SendInvoiceResponse>(out, QStringLiteral("SendInvoiceResponse"));
    bkMesaj<GetInvoiceRequest>(out, QStringLiteral("GetInvoiceRequest"));
    dizi(QStringLiteral("GetInvoiceResponse"));
    bkMesaj<MarkInvoiceRequest>(out, QStringLiteral("MarkInvoiceRequest"));
    bkMesaj<MarkInvoiceResponse>(out, QStringLiteral("MarkInvoiceResponse"));
    bkMesaj<GetUserListRequest>(out, QStringLiteral("GetUserListRequest"));
    dizi(QStringLiteral("GetUserListResponse"));
    bkMesaj<GetUserListBinaryRequest>(out, QStringLiteral("GetUserListBinaryRequest"));
    bkMesaj<GetUserListBinaryResponse>(out, QStringLiteral("GetUserListBinaryResponse"));
    bkMesaj<CheckUserRequest>(out, QStringLiteral("CheckUserRequest"));
    dizi(QStringLiteral("CheckUserResponse"));
    bkMesaj<GetInvoiceStatusRequest>(out, QStringLiteral("GetInvoiceStatusRequest"));
    bkMesaj<GetInvoiceStatusResponse>(out, QStringLiteral("GetInvoiceStatusResponse"));
    bkMesaj<PrepareInvoiceResponseRequest>(out, QStringLiteral("PrepareInvoiceResponseRequest"));
    dizi(QStringLiteral("PrepareInvoiceResponseResponse"));
    bkMesaj<SendInvoiceResponseRequest>(out, QStringLiteral("SendInvoiceResponseRequest"));
    bkMesaj<SendInvoiceResponseResponse>(out, QStringLiteral("SendInvoiceResponseResponse"));
    bkMesaj<SendInvoiceResponseWithServerSignRequest>(out, QStringLiteral("SendInvoiceResponseWithServerSignRequest"));
    bkMesaj<SendInvoiceResponseWithServerSignResponse>(out,
                                                       QStringLiteral("SendInvoiceResponseWithServerSignResponse"));
    bkMesaj<GetEnvelopeRequest>(out, QStringLiteral("GetEnvelopeRequest"));
    dizi(QStringLiteral("GetEnvelopeResponse"));
    bkMesaj<MarkEnvelopeRequest>(out, QStringLiteral("MarkEnvelopeRequest"));
    bkMesaj<MarkEnvelopeResponse>(out, QStringLiteral("MarkEnvelopeResponse"));
    bkMesaj<GetEnvelopeStatusRequest>(out, QStringLiteral("GetEnvelopeStatusRequest"));
    dizi(QStringLiteral("GetEnvelopeStatusResponse"));
    // The tax authority's wrappers: type records with the literal parameter.
    const QString gib = a.uri(getAppRespRequest::tanim().ad);
    kayit({QStringLiteral("getAppRespRequestType"), TipTuru::Sinif, gib, {}, true});
    kayit({QStringLiteral("getAppRespRequest"), TipTuru::Sinif, gib, {}, false});
    kayit({QStringLiteral("getAppRespResponseType"), TipTuru::Sinif, gib, {}, true});
    kayit({QStringLiteral("getAppRespResponse"), TipTuru::Sinif, gib, {}, false});
    bkMesaj<CancelInvoiceRequest>(out, QStringLiteral("CancelInvoiceRequest"));
    bkMesaj<CancelInvoiceResponse>(out, QStringLiteral("CancelInvoiceResponse"));
    bkMesaj<GetSessionInfoRequest>(out, QStringLiteral("GetSessionInfoRequest"));
    bkMesaj<GetSessionInfoResponse>(out, QStringLiteral("GetSessionInfoResponse"));
    bkMesaj<EmailInvoiceRequest>(out, QStringLiteral("EmailInvoiceRequest"));
    bkMesaj<EmailInvoiceResponse>(out, QStringLiteral("EmailInvoiceResponse"));
    bkMesaj<ArchiveInvoiceRequest>(out, QStringLiteral("ArchiveInvoiceRequest"));
    bkMesaj<ArchiveInvoiceResponse>(out, QStringLiteral("ArchiveInvoiceResponse"));
    bkMesaj<CheckCounterRequest>(out, QStringLiteral("CheckCounterRequest"));
    bkMesaj<CheckCounterResponse>(out, QStringLiteral("CheckCounterResponse"));
    bkMesaj<GetInvoiceSerialRequest>(out, QStringLiteral("GetInvoiceSerialRequest"));
    bkMesaj<GetInvoiceSerialResponse>(out, QStringLiteral("GetInvoiceSerialResponse"));
    bkMesaj<GetInvoiceResponseDateRequest>(out, QStringLiteral("GetInvoiceResponseDateRequest"));
    bkMesaj<GetInvoiceResponseDateResponse>(out, QStringLiteral("GetInvoiceResponseDateResponse"));
    kayit(bkKayit<UserRequest>(QStringLiteral("UserRequest")));
    kayit(bkKayit<GetInvoiceStatusAllRequest>(QStringLiteral("GetInvoiceStatusAllRequest")));

    // The arrays its records hold; four carry the literal parameter, as does
    // the taxpayer list's type array GetUserListResponse2.
    out.push_back({QStringLiteral("GetUserListResponse2"), TipTuru::Dizi, a.uri(Ad::Servis),
                   QStringLiteral("GetUserListResponse"), true});
    for (const char* ad : {"ArrayOfINVOICE", "ArrayOfBase64Binary", "ArrayOfENVELOPE", "ArrayOfGIBUSER"})
        out.push_back({QString::fromLatin1(ad), TipTuru::Dizi, a.uri(Ad::Servis), {}, true});
    dizi(QStringLiteral("Array_Of_ENVELOPE"));
    out.push_back({QStringLiteral("Array_Of_ENVELOPE2"), TipTuru::Dizi, a.uri(Ad::Servis),
                   QStringLiteral("Array_Of_ENVELOPE"), false});
    dizi(QStringLiteral("Array_Of_USERCONTENT"));
    out.push_back({QStringLiteral("Array_Of_ATTRIBUTESTYPE"), TipTuru::Dizi, a.uri(Ad::Ortak), {}, false});
    out.push_back({QStringLiteral("Array_Of_string"), TipTuru::Dizi, a.uri(Ad::Xsd), {}, false});
    out.push_back({QStringLiteral("Array_Of_boolean"), TipTuru::Dizi, a.uri(Ad::Xsd), {}, false});

    sayim(QStringLiteral("INVOICE_CONTENT_TYPE"), Ad::Servis);
    sayim(QStringLiteral("TYPE_"), Ad::Servis, QStringLiteral("TYPE"));
    sayim(QStringLiteral("USERTYPE"), Ad::Servis);
    sayim(QStringLiteral("SIGNTYPE"), Ad::Servis);
    sayim(QStringLiteral("USERCONTENTTYPE"), Ad::Servis);
    sayim(QStringLiteral("CurrencyCodeContentType"), Ad::Para54217);
    return out;
}

QStringList kayitSirasiniDenetle(const KayitDefteri& defter)
{
    QStringList hatalar = defter.sahipsizKayitlar();
    QStringList kimlikler;
    for (const ArayuzTanimi& a : defter.arayuzler())
        if (!kimlikler.contains(a.kimlik))
            kimlikler << a.kimlik;
    for (const QString& k : kimlikler) {
        const auto tanimlar = defter.kimliginArayuzleri(k);
        if (tanimlar.size() > 1 && tanimlar.front()->birim == kGenisBaglama)
            hatalar << QStringLiteral("%1 kimliğinin ilk tanımı %2 bağlamasının (%3 işlem), kullanılanınki ondan sonra")
                           .arg(k, tanimlar.front()->birim)
                           .arg(tanimlar.front()->islemler.size());
    }
    return hatalar;
}

void baglamalariKaydet(KayitDefteri& defter, std::span<const KayitAdimi> adimlar, SiraHatasi tepki)
{
    for (const KayitAdimi adim : adimlar) {
        const QString ad = bkAdimAdi(adim);
        if (defter.adimYapildi(ad))
            continue;
        switch (adim) {
        case KayitAdimi::Kullanilan:
            bkKullanilaniKaydet(defter);
            break;
        case KayitAdimi::Irsaliye:
            defter.arayuzKaydet(edocs::eIrsaliyeArayuzu());
            break;
        case KayitAdimi::Genis:
            bkGenisiKaydet(defter);
            break;
        }
        defter.adimiBitir(ad);
    }
    const QStringList hatalar = kayitSirasiniDenetle(defter);
    if (hatalar.isEmpty())
        return;
    if (tepki == SiraHatasi::Durdur)
        throw KayitSirasiHatasi(hatalar.join(QLatin1Char('\n')).toStdString());
    for (const QString& h : hatalar)
        qCCritical(lcBaglama).noquote() << "SOAP kayıt sırası:" << h;
}

const KayitDefteri& kayitDefteri()
{
    static const KayitDefteri defter = [] {
        KayitDefteri d;
        baglamalariKaydet(d);
        return d;
    }();
    return defter;
}

} // namespace darvo::edocs::soap
