/*
 * Turns an invoice into a UBL-TR Invoice document and saves it under the customer's folder.
 * XMLOlustur drives the work: denetle looks for a reason to refuse, belge builds the bytes, and
 * klasor and dosyaYolu say where they go. belge relies on what denetle has established, such as a
 * positive exchange rate and export details on each export line, so a new element that needs a
 * value also needs its check there. The elements are written in the sequence the UBL schema fixes,
 * and each `bas` must be matched by one `son`, or everything after it lands at the wrong depth.
 */
#include "edocs/UblFaturaYazici.h"

#include "edocs/XmlAdAlanlari.h"
#include "edocs/EBelgeYardimcilari.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace darvo::edocs {

namespace {

const QString kInvoiceNs = ad_alani::UblFatura;

const QString kGumrukUnvani = QStringLiteral("Gümrük ve Ticaret Bakanlığı Gümrükler Genel Müdürlüğü- Bilgi İşlem Dairesi Başkanlığı");

// A Turkish IBAN: TR, 2 check digits, 5 bank digits, 1 reserve digit, 16 account characters.
bool ibanGecerli(const QString& s)
{
    // Spaces are removed before matching, so an IBAN typed in groups of four passes; lower-case
    // letters do not. The lengths add up to 2 + 7 + 17 = 26 characters. Being static, the
    // expression is built once and reused by later calls.
    static const QRegularExpression re(QStringLiteral("^TR\\d{7}[A-Z0-9]{17}$"));
    return re.match(BosluklariSil(s)).hasMatch();
}

// The exemption elements of a tax inside its cac:TaxCategory.
void istisna(ubl::Yazar& y, const TVergi& v, const TFatura& f)
{
    QString kod;
    QString metin;
    // The tax's own exemption goes before the invoice's. With code 301 on the tax and 302 on the
    // invoice, 301 is written; 302 is used only when the tax has none. With neither, a KDV of zero
    // still needs a reason and gets 351, while a KDV above zero gets no exemption elements.
    if (v.GetIstisnaVarmi() && !f.GetIstisnaVarmi()) {
        kod = v.IstisnaKodu.trimmed();
        metin = v.IstisnaAdi;
    } else if (!v.GetIstisnaVarmi() && f.GetIstisnaVarmi()) {
        kod = f.IstisnaKodu.trimmed();
        metin = f.IstisnaAciklamasi;
    } else if (v.GetIstisnaVarmi()) {
        kod = v.IstisnaKodu.trimmed();
        metin = v.IstisnaAdi;
    } else if (v.Tutari.isZero() && v.Kodu == kKdvKodu) {
        kod = QStringLiteral("351");
        metin = QStringLiteral("KDV - İstisna Olmayan Diğer");
    }
    // Without a code neither element is written, even if a description exists. In the opposite
    // case the code also serves as the text, so the reason element is not left blank.
    if (kod.isEmpty())
        return;
    y.cbc(QStringLiteral("TaxExemptionReasonCode"), kod);
    y.cbc(QStringLiteral("TaxExemptionReason"), metin.isEmpty() ? kod : metin);
}

// Writes one tax of a TaxTotal or WithholdingTaxTotal that the caller has opened. `oran` must
// already be a percentage, which is why withholding rates pass through yuzde first. Without `sira`
// the sequence number is left out, and `istisnaYaz` is false for withholding and ÖTV, which carry
// no exemption here.
void vergiAltToplami(ubl::Yazar& y, const TVergi& v, const TFatura& f, std::optional<int> sira, const Decimal& oran,
                     bool istisnaYaz)
{
    y.bas(QStringLiteral("TaxSubtotal"));
    y.tutar(QStringLiteral("TaxableAmount"), v.VergiMatrahi);
    y.tutar(QStringLiteral("TaxAmount"), v.Tutari);
    if (sira)
        y.cbc(QStringLiteral("CalculationSequenceNumeric"), QString::number(*sira));
    y.sayi(QStringLiteral("Percent"), oran, 2);
    y.bas(QStringLiteral("TaxCategory"));
    if (istisnaYaz)
        istisna(y, v, f);
    y.bas(QStringLiteral("TaxScheme"));
    y.cbc(QStringLiteral("Name"), v.Adi);
    y.cbc(QStringLiteral("TaxTypeCode"), v.Kodu);
    // Closes TaxScheme, TaxCategory and TaxSubtotal, in that order.
    y.son();
    y.son();
    y.son();
}

Decimal yuzde(const Decimal& kesir)
{
    // Withholding rates are kept as fractions: 5/10 is 0.5 and becomes 50.
    return kesir * Decimal(100);
}

} // namespace

UblFaturaYazici::UblFaturaYazici(QString kokKlasor) : m_kok(std::move(kokKlasor)) {}

// Returns the first problem found as a Turkish message, or an empty string when the invoice may be
// written. Checks on the whole invoice come before those on its lines, so the user sees one
// message at a time and a line's fault shows only once the head is in order.
QString UblFaturaYazici::denetle(const TFatura& f, bool taslak) const
{
    if (QString bas = ubl::basDenetle(f.EFaturaNo, taslak, &EFaturaNoGecerliMi, QStringLiteral("E-Fatura"),
                                      QStringLiteral("ABC2024000000001"), f.ETTN, f.Tarihi,
                                      QStringLiteral("Fatura tarihi"));
        !bas.isEmpty())
        return bas;
    if (f.ProfileID == TProfileID::YOLCUBERABERFATURA || f.ProfileID == TProfileID::HALKAYITSISTEMI)
        return QStringLiteral("%1 senaryosu için gereken bilgiler bu sistemde tutulmuyor; fatura yazılmadı.")
            .arg(profileName(f.ProfileID));
    if (!ubl::vknTckGecerli(f.Gonderici.Firma.VKN_TCK))
        return QStringLiteral("Firmanın VKN/TCKN'si \"%1\" 10 ya da 11 haneli olmalıdır.").arg(f.Gonderici.Firma.VKN_TCK);
    // An export buyer is abroad and may have no Turkish tax number, so only the title is demanded
    // of it further down. belge then names the customs authority as the customer.
    if (f.ProfileID != TProfileID::IHRACAT && !ubl::vknTckGecerli(f.Cari.VKN_TCK))
        return QStringLiteral("Carinin (%1) VKN/TCKN'si \"%2\" 10 ya da 11 haneli olmalıdır.")
            .arg(f.Cari.Kodu, f.Cari.VKN_TCK);
    // The code is judged trimmed, as belge writes it: " USD " passes with its three letters, while
    // "US" is refused.
    const QString para = f.ParaBirimi.trimmed();
    if (para.size() != 3)
        return QStringLiteral("Para birimi \"%1\" geçersiz.").arg(f.ParaBirimi);
    // belge writes an exchange rate for every currency but TRY, so a zero or negative rate has to
    // stop here. For TRY the rate is not looked at.
    if (para != QStringLiteral("TRY") && f.DovizKuruTutari <= Decimal())
        return QStringLiteral("%1 faturası için döviz kuru sıfırdan büyük olmalıdır.").arg(para);
    if (f.Satirlar.isEmpty())
        return QStringLiteral("Faturada satır yok.");
    if (f.ProfileID == TProfileID::KAMU) {
        if (!ibanGecerli(f.OdemeHesapNo))
            return QStringLiteral("KAMU faturasında ödeme hesabı geçerli bir IBAN olmalıdır (TR ile başlayan 26 karakter).");
        if (!ubl::vknTckGecerli(f.HarcamaBirimVKN))
            return QStringLiteral("KAMU faturasında harcama biriminin VKN'si 10 haneli olmalıdır.");
    }
    // belge writes the returned invoice's number and date into a BillingReference, and has nothing
    // to put there if either is missing.
    if (f.InvoiceTypeCode == TInvoiceTypeCode::IADE) {
        if (f.IadeFaturaNo.trimmed().isEmpty() || !ubl::tarihGecerli(f.IadeFaturaTarihi))
            return QStringLiteral("İade faturasında iade edilen faturanın numarası ve tarihi girilmelidir.");
        if (f.ProfileID != TProfileID::TEMELFATURA && f.ProfileID != TProfileID::EARSIVFATURA)
            return QStringLiteral("İade faturası yalnız TEMELFATURA ya da EARSIVFATURA senaryosunda kesilebilir.");
    }
    if (f.ProfileID == TProfileID::IHRACAT) {
        if (f.InvoiceTypeCode != TInvoiceTypeCode::ISTISNA)
            return QStringLiteral("IHRACAT senaryosunda fatura tipi ISTISNA olmalıdır.");
        if (f.Cari.Unvani.trimmed().isEmpty())
            return QStringLiteral("İhracat faturasında yurt dışındaki alıcının unvanı girilmelidir.");
    }
    // Worked out once, since the invoice type is the same for every line; the loop uses it to
    // refuse withholding on other types.
    const bool tevkifatOlur = f.InvoiceTypeCode == TInvoiceTypeCode::TEVKIFAT
                              || f.InvoiceTypeCode == TInvoiceTypeCode::IADE
                              || f.InvoiceTypeCode == TInvoiceTypeCode::SGK;
    for (qsizetype i = 0; i < f.Satirlar.size(); ++i) {
        const TSatir& s = f.Satirlar[i];
        // Messages count lines from 1, the same numbers belge writes as the line IDs.
        const int n = int(i) + 1;
        if (s.Birimi.Kodu.trimmed().isEmpty())
            return ubl::birimKoduYokMesaji(n, s.StokHizmetKodu);
        if (!s.GetKDV())
            return QStringLiteral("%1. satırda (%2) KDV yok.").arg(n).arg(s.StokHizmetKodu);
        if (s.Miktar <= Decimal() || s.BirimFiyat < Decimal())
            return QStringLiteral("%1. satırın (%2) miktarı sıfırdan büyük, fiyatı eksi olmamalıdır.")
                .arg(n)
                .arg(s.StokHizmetKodu);
        // Three things must hold for a withheld line: a type that allows it, a rate readable as a
        // fraction such as 5/10, and a code. The code is required because it becomes the
        // TaxTypeCode of the withholding subtotal.
        if (s.Tevkifat) {
            if (!tevkifatOlur)
                return QStringLiteral("%1. satırda tevkifat var: tevkifat yalnız TEVKIFAT, IADE ve SGK tipli "
                                      "faturalarda olabilir (fatura tipi %2).")
                    .arg(n)
                    .arg(f.GetInvoiceTypeCodeStr());
            if (!tevkifatKesri(s.Tevkifat->OraniKesirli))
                return QStringLiteral("%1. satırın tevkifat oranı \"%2\" okunamadı (örnek 5/10).")
                    .arg(n)
                    .arg(s.Tevkifat->OraniKesirli);
            if (s.Tevkifat->Kodu.trimmed().isEmpty())
                return QStringLiteral("%1. satırın tevkifat kodu boş.").arg(n);
        }
        // belge writes these three values into the line's Delivery block, and this check is also
        // what makes sure the export details exist. The GTİP number is trimmed first and must then
        // be exactly 12 digits.
        if (f.ProfileID == TProfileID::IHRACAT) {
            if (!s.Ihracat || !ubl::rakamlar(s.Ihracat->GtipNo.trimmed(), 12))
                return QStringLiteral("%1. satırda (%2) 12 haneli GTİP numarası girilmelidir.").arg(n).arg(s.StokHizmetKodu);
            if (s.Ihracat->TeslimSarti.trimmed().isEmpty())
                return QStringLiteral("%1. satırda teslim şartı girilmelidir.").arg(n);
            if (s.Ihracat->GonderimSekli.trimmed().isEmpty())
                return QStringLiteral("%1. satırda gönderim şekli girilmelidir.").arg(n);
        }
    }
    // Looks at the total and not at the lines' flags: a line whose withheld amount comes to zero
    // does not justify this type, and belge would write no WithholdingTaxTotal for it.
    if (f.InvoiceTypeCode == TInvoiceTypeCode::TEVKIFAT && f.GetTevkifatTutari() <= Decimal())
        return QStringLiteral("TEVKIFAT tipli faturada tevkifatlı satır yok.");
    return {};
}

// Builds the whole document in memory and returns its bytes; nothing touches the disk here. `f` is
// not const because the discount amounts are filled in on it before they are read.
QByteArray UblFaturaYazici::belge(TFatura& f, bool taslak) const
{
    Q_UNUSED(taslak);
    const QString para = f.ParaBirimi.trimmed();
    ubl::DocumentBuffer buffer(para);
    QXmlStreamWriter& w = buffer.w();
    ubl::Yazar& y = buffer.y();
    f.GetIskontoTutari(); // fills the discounts' amounts

    // 2, 3. The head, with the extension the integrator signs in.
    ubl::writeDocumentHead(w, y, f,
                      {kInvoiceNs, QStringLiteral("Invoice"), QStringLiteral("UBL-Invoice-2.1.xsd"),
                       profileUblName(f.ProfileID), f.EFaturaNo,
                       f.Saati.isEmpty() ? QStringLiteral("00:00:00") : f.Saati, QStringLiteral("InvoiceTypeCode"),
                       f.GetInvoiceTypeCodeStr()});

    // 4. Currency, count and the SGK period.
    const bool sgk = f.InvoiceTypeCode == TInvoiceTypeCode::SGK;
    // The trimmed code is used here, in the exchange rate and for the unit prices, so that they
    // all name the currency alike.
    y.cbc(QStringLiteral("DocumentCurrencyCode"), para);
    if (sgk)
        y.cbc(QStringLiteral("AccountingCost"), f.IlaveFaturaTipi);
    y.cbc(QStringLiteral("LineCountNumeric"), QString::number(f.Satirlar.size()));
    if (sgk) {
        y.bas(QStringLiteral("InvoicePeriod"));
        y.cbc(QStringLiteral("StartDate"), f.DonemStartDate);
        y.cbc(QStringLiteral("EndDate"), f.DonemEndDate);
        y.son();
    }

    // 5. References, in the schema's order.
    if (!f.SiparisNo.isEmpty()) {
        y.bas(QStringLiteral("OrderReference"));
        y.cbc(QStringLiteral("ID"), f.SiparisNo);
        y.cbc(QStringLiteral("IssueDate"), f.SiparisTarihi.toString(QStringLiteral("yyyy-MM-dd")));
        y.son();
    }
    // Names the invoice being returned. The number is trimmed as in denetle, which has already
    // refused a return without a number or a valid date.
    if (f.InvoiceTypeCode == TInvoiceTypeCode::IADE) {
        y.bas(QStringLiteral("BillingReference"));
        y.bas(QStringLiteral("InvoiceDocumentReference"));
        y.cbc(QStringLiteral("ID"), f.IadeFaturaNo.trimmed());
        y.cbc(QStringLiteral("IssueDate"), f.IadeFaturaTarihi);
        y.cbc(QStringLiteral("DocumentTypeCode"), QStringLiteral("IADE"));
        y.son();
        y.son();
    }
    for (const TIrsaliye& i : f.Irsaliyeler) {
        y.bas(QStringLiteral("DespatchDocumentReference"));
        y.cbc(QStringLiteral("ID"), i.No);
        y.cbc(QStringLiteral("IssueDate"), i.Tarihi);
        y.son();
    }
    // Written for every invoice type, with the invoice's own ETTN and date; the SGK references
    // below come on top of it.
    y.bas(QStringLiteral("AdditionalDocumentReference"));
    y.cbc(QStringLiteral("ID"), f.ETTN);
    y.cbc(QStringLiteral("IssueDate"), f.Tarihi);
    y.son();
    if (sgk) {
        // Each row holds the kind's code, the value and a label. The value goes into DocumentType
        // and the label into DocumentDescription, while the ID repeats the ETTN, so a reader of
        // the file tells the three references apart by DocumentTypeCode.
        const std::tuple<QString, QString, QString> sgkRef[] = {
            {QStringLiteral("MUKELLEF_KODU"), f.MukellefKodu, QStringLiteral("Eczane Sicil Numarası")},
            {QStringLiteral("MUKELLEF_ADI"), f.MukellefAdi, QStringLiteral("Eczane Adı")},
            {QStringLiteral("DOSYA_NO"), f.DosyaNo, QStringLiteral("Döküm No")},
        };
        for (const auto& [kod, tur, aciklama] : sgkRef) {
            y.bas(QStringLiteral("AdditionalDocumentReference"));
            y.cbc(QStringLiteral("ID"), f.ETTN);
            y.cbc(QStringLiteral("IssueDate"), f.Tarihi);
            y.cbc(QStringLiteral("DocumentTypeCode"), kod);
            y.cbc(QStringLiteral("DocumentType"), tur);
            y.cbc(QStringLiteral("DocumentDescription"), aciklama);
            y.son();
        }
    }

    // The signature the integrator completes, in the supplier's name; 6, 7. the parties.
    ubl::writeSupplierParty(y, f.Gonderici, QStringLiteral("AccountingSupplierParty"));
    y.bas(QStringLiteral("AccountingCustomerParty"));
    // On an export the customs authority stands as the customer, and the real buyer follows in
    // BuyerCustomerParty. The lines' delivery address still comes from `f.Cari`, so `f.Cari` must
    // not be overwritten with the authority's data.
    if (f.ProfileID == TProfileID::IHRACAT) {
        TCari gumruk;
        gumruk.VKN_TCK = kGumrukVkn;
        gumruk.Unvani = kGumrukUnvani;
        gumruk.VergiDairesi = QStringLiteral("Ulus");
        gumruk.Adres.Ilce = QStringLiteral("Ulus");
        gumruk.Adres.Sehir = QStringLiteral("Ankara");
        ubl::taraf(y, gumruk, nullptr);
    } else {
        ubl::taraf(y, f.Cari, nullptr);
    }
    y.son();

    // 8. Buyer and payment.
    if (f.ProfileID == TProfileID::KAMU) {
        y.bas(QStringLiteral("BuyerCustomerParty"));
        y.bas(QStringLiteral("Party"));
        y.bas(QStringLiteral("PartyIdentification"));
        // The tax number is the spending unit's, but the name and address beside it are the
        // customer's.
        y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("VKN"), f.HarcamaBirimVKN.trimmed());
        y.son();
        y.bas(QStringLiteral("PartyName"));
        y.cbc(QStringLiteral("Name"), f.Cari.Unvani);
        y.son();
        ubl::adres(y, f.Cari.Adres);
        y.son();
        y.son();
    } else if (f.ProfileID == TProfileID::IHRACAT) {
        const TCari& alici = f.Cari;
        y.bas(QStringLiteral("BuyerCustomerParty"));
        y.bas(QStringLiteral("Party"));
        y.bas(QStringLiteral("PartyIdentification"));
        y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("PARTYTYPE"), QStringLiteral("EXPORT"));
        y.son();
        y.bas(QStringLiteral("PartyName"));
        y.cbc(QStringLiteral("Name"), alici.Unvani);
        y.son();
        ubl::adres(y, alici.Adres);
        y.bas(QStringLiteral("PartyLegalEntity"));
        y.cbc(QStringLiteral("RegistrationName"), alici.Unvani);
        // Optional, because denetle lets an export buyer through without a tax number; an empty
        // CompanyID is not written.
        if (!alici.VKN_TCK.trimmed().isEmpty())
            y.cbc(QStringLiteral("CompanyID"), alici.VKN_TCK.trimmed());
        y.son();
        y.son();
        y.son();
    }
    if (!f.OdemeSekli.trimmed().isEmpty()) {
        y.bas(QStringLiteral("PaymentMeans"));
        y.cbc(QStringLiteral("PaymentMeansCode"), f.OdemeSekli.trimmed());
        if (!f.OdemeKanali.trimmed().isEmpty())
            y.cbc(QStringLiteral("PaymentChannelCode"), f.OdemeKanali.trimmed());
        if (!f.OdemeHesapNo.trimmed().isEmpty()) {
            y.bas(QStringLiteral("PayeeFinancialAccount"));
            // Spaces are removed here as they are in ibanGecerli, so an account accepted in groups
            // of four is written as one unbroken string.
            y.cbc(QStringLiteral("ID"), BosluklariSil(f.OdemeHesapNo));
            y.cbc(QStringLiteral("CurrencyCode"), QStringLiteral("TRY"));
            y.son();
        }
        y.son();
    }
    // A due date that is missing or invalid leaves out the whole PaymentTerms block and does not
    // stop the invoice.
    if (ubl::tarihGecerli(f.OdemeTarihi)) {
        y.bas(QStringLiteral("PaymentTerms"));
        y.cbc(QStringLiteral("PaymentDueDate"), f.OdemeTarihi);
        y.son();
    }

    // 9. The discounts of the lines, as one allowance of the document.
    const Decimal iskonto = f.iskontoToplami();
    // A false ChargeIndicator marks an allowance, not an extra charge. The block is left out when
    // there is no discount, but the same amount is written again as AllowanceTotalAmount in the
    // totals, where a zero stays.
    if (!iskonto.isZero()) {
        y.bas(QStringLiteral("AllowanceCharge"));
        y.cbc(QStringLiteral("ChargeIndicator"), QStringLiteral("false"));
        y.tutar(QStringLiteral("Amount"), iskonto);
        y.son();
    }

    // 10. Exchange rate and the tax total.
    if (para != QStringLiteral("TRY")) {
        y.bas(QStringLiteral("PricingExchangeRate"));
        y.cbc(QStringLiteral("SourceCurrencyCode"), para);
        y.cbc(QStringLiteral("TargetCurrencyCode"), QStringLiteral("TRY"));
        y.sayi(QStringLiteral("CalculationRate"), f.DovizKuruTutari, 6);
        y.cbc(QStringLiteral("Date"), f.Tarihi);
        y.son();
    }
    const QList<TVergi> vergiler = f.GetToplamVergiler();
    y.bas(QStringLiteral("TaxTotal"));
    y.tutar(QStringLiteral("TaxAmount"), f.GetVergiTutari());
    // Raised before use, so the first subtotal gets 1. The same counter is set back to zero for
    // the withholding and for each line, since numbering starts again in each block.
    int k = 0;
    for (const TVergi& v : vergiler)
        vergiAltToplami(y, v, f, ++k, v.Orani, true);
    y.son();

    // 11. Withholding.
    if (f.GetTevkifatTutari() > Decimal()) {
        y.bas(QStringLiteral("WithholdingTaxTotal"));
        y.tutar(QStringLiteral("TaxAmount"), f.GetTevkifatTutari());
        k = 0;
        for (const TVergi& t : f.GetToplamTevkifatlar())
            vergiAltToplami(y, t, f, ++k, yuzde(t.Orani), false);
        y.son();
    }

    // 12. Totals.
    y.bas(QStringLiteral("LegalMonetaryTotal"));
    // These figures come from the invoice's own getters and are not added up from what was written
    // above, so a change in how a tax or discount is calculated belongs in the invoice class,
    // where both places pick it up.
    y.tutar(QStringLiteral("LineExtensionAmount"), f.GetMalHizmetTutari());
    y.tutar(QStringLiteral("TaxExclusiveAmount"), f.GetTevkifataTabiIslemTutari());
    y.tutar(QStringLiteral("TaxInclusiveAmount"), f.GetVergilerDahilToplamTutar());
    y.tutar(QStringLiteral("AllowanceTotalAmount"), iskonto);
    y.tutar(QStringLiteral("PayableAmount"), f.GetOdenecekTutar());
    y.son();

    // 13. Lines.
    int satirNo = 0;
    for (const TSatir& s : f.Satirlar) {
        y.bas(QStringLiteral("InvoiceLine"));
        y.cbc(QStringLiteral("ID"), QString::number(++satirNo));
        y.cbc(QStringLiteral("InvoicedQuantity"), QStringLiteral("unitCode"), s.Birimi.Kodu.trimmed(),
              NoktaliSayiYaz(s.Miktar));
        y.tutar(QStringLiteral("LineExtensionAmount"), s.GetNetTutar());
        // denetle refuses an export line without these details; the second condition keeps the
        // dereference valid if belge is reached without that check. The address is the buyer's,
        // repeated on every line.
        if (f.ProfileID == TProfileID::IHRACAT && s.Ihracat) {
            const TIhracatSatiri& ih = *s.Ihracat;
            y.bas(QStringLiteral("Delivery"));
            y.bas(QStringLiteral("DeliveryAddress"));
            y.cbc(QStringLiteral("CitySubdivisionName"), f.Cari.Adres.Ilce);
            y.cbc(QStringLiteral("CityName"), f.Cari.Adres.Sehir);
            y.bas(QStringLiteral("Country"));
            y.cbc(QStringLiteral("Name"), f.Cari.Adres.Ulke);
            y.son();
            y.son();
            y.bas(QStringLiteral("DeliveryTerms"));
            y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("INCOTERMS"), ih.TeslimSarti.trimmed());
            y.son();
            y.bas(QStringLiteral("Shipment"));
            y.cbc(QStringLiteral("ID"), QString());
            y.bas(QStringLiteral("GoodsItem"));
            y.cbc(QStringLiteral("RequiredCustomsID"), ih.GtipNo.trimmed());
            y.son();
            y.bas(QStringLiteral("ShipmentStage"));
            y.cbc(QStringLiteral("TransportModeCode"), ih.GonderimSekli.trimmed());
            y.son();
            // The package's kind decides: without it the package number and count are not written
            // either.
            if (!ih.KapCinsi.isEmpty()) {
                y.bas(QStringLiteral("TransportHandlingUnit"));
                y.bas(QStringLiteral("ActualPackage"));
                y.cbc(QStringLiteral("ID"), ih.KapNo);
                y.cbc(QStringLiteral("Quantity"), QString::number(ih.KapAdedi));
                y.cbc(QStringLiteral("PackagingTypeCode"), ih.KapCinsi);
                y.son();
                y.son();
            }
            // Closes Shipment and then Delivery.
            y.son();
            y.son();
        }
        for (const TIskonto& i : s.hesaplanmisIskontolar()) {
            y.bas(QStringLiteral("AllowanceCharge"));
            y.cbc(QStringLiteral("ChargeIndicator"), QStringLiteral("false"));
            // The rate is kept as a percentage and written as a factor: 10 becomes 0.1.
            // MatrahTutari is what remains after the discount, so the base is put together again:
            // 90 + 10 = 100, and 0.1 of 100 gives back the 10.
            y.sayi(QStringLiteral("MultiplierFactorNumeric"), i.Orani.divide(Decimal(100), 6), 4);
            y.tutar(QStringLiteral("Amount"), i.Tutari);
            y.tutar(QStringLiteral("BaseAmount"), i.MatrahTutari + i.Tutari);
            y.son();
        }
        const QList<TVergi> satirVergileri = s.hesaplanmisVergiler();
        y.bas(QStringLiteral("TaxTotal"));
        y.tutar(QStringLiteral("TaxAmount"), s.GetToplamVergi());
        k = 0;
        for (const TVergi& v : satirVergileri)
            vergiAltToplami(y, v, f, ++k, v.Orani, true);
        // ÖTV is listed after the line's other taxes and goes on with their numbering, so after
        // one tax it gets 2. It is a copy, so renaming it leaves the line alone. As IstisnaAdi
        // holds a name here and not an exemption, the exemption elements are switched off.
        if (const auto otv = s.hesaplanmisOtv()) {
            // The line's ÖTV is named by the list's full name (kept in
            // IstisnaAdi), the document's total by its short name.
            TVergi o = *otv;
            if (!o.IstisnaAdi.isEmpty())
                o.Adi = o.IstisnaAdi;
            o.IstisnaKodu.clear();
            vergiAltToplami(y, o, f, ++k, o.Orani, false);
        }
        y.son();
        // The base of a withholding is the line's KDV and not its price. With a KDV of 200 and a
        // rate of 5/10, the base is 200, the amount 100 and the percentage 50. Taking
        // `*s.Tevkifat` relies on a withheld amount above zero occurring only on lines that have
        // one. There is a single subtotal, so it goes without a sequence number.
        if (s.GetTevkifatTutari() > Decimal()) {
            TVergi t = *s.Tevkifat;
            t.VergiMatrahi = s.GetHamKdvTutari();
            t.Tutari = s.GetTevkifatTutari();
            y.bas(QStringLiteral("WithholdingTaxTotal"));
            y.tutar(QStringLiteral("TaxAmount"), t.Tutari);
            vergiAltToplami(y, t, f, std::nullopt, yuzde(s.GetTevkifatOrani()), false);
            y.son();
        }
        y.bas(QStringLiteral("Item"));
        y.cbc(QStringLiteral("Name"), s.StokHizmetAdi);
        if (!s.StokHizmetKodu.isEmpty()) {
            y.bas(QStringLiteral("SellersItemIdentification"));
            y.cbc(QStringLiteral("ID"), s.StokHizmetKodu);
            y.son();
        }
        y.son();
        y.bas(QStringLiteral("Price"));
        // Rounding to five places can part the price from the line's amount: 3.3333333 is written
        // as 3.33333, and three of them make 9.99999, not 10. LineExtensionAmount is therefore
        // taken from the net amount and not from this price.
        y.cbc(QStringLiteral("PriceAmount"), QStringLiteral("currencyID"), para,
              NoktaliSayiYaz(s.GetNetBirimFiyat().round(5)));
        y.son();
        y.son();
    }

    // Closes the Invoice element that writeDocumentHead left open, so it must come after the last
    // line and before the buffer is finished.
    w.writeEndElement();
    return buffer.finish();
}

QString UblFaturaYazici::klasor(const TFatura& f) const
{
    // One folder per customer code, made fit for a folder name first. Changing the code or this
    // pattern sends later invoices to another folder; files already written stay where they are.
    return QDir(m_kok).filePath(QStringLiteral("E-BELGELER/%1_/EFATURA/GIDEN").arg(guvenliKlasorAdi(f.Cari.Kodu)));
}

QString UblFaturaYazici::dosyaYolu(const TFatura& f) const
{
    const QString no = f.EFaturaNo.trimmed();
    // A valid number names the file, as in EFATURA_ABC2024000000001.xml; a draft that has none yet
    // goes by its ETTN. Once that draft gets a number its path changes, so the next write makes a
    // second file.
    const QString ad = EFaturaNoGecerliMi(no) ? no : guvenliKlasorAdi(f.ETTN);
    return QDir(klasor(f)).filePath(QStringLiteral("EFATURA_%1.xml").arg(ad));
}

QString UblFaturaYazici::XMLOlustur(TFatura& f, bool taslak, QString* hata)
{
    // The check and the building are passed as functions, so the helper can skip belge when
    // denetle refuses. The folder and the path are plain arguments, worked out before the check
    // runs, so klasor and dosyaYolu must cope with an invoice that is about to be refused.
    const QString yol = ubl::denetleVeKaydet([&] { return denetle(f, taslak); }, [&] { return belge(f, taslak); },
                                             klasor(f), dosyaYolu(f), QStringLiteral("E-Fatura"), hata);
    // After a refusal or a failed save, XMLDosyaAdi still names the last file written; the empty
    // return value is what tells the caller.
    if (!yol.isEmpty())
        XMLDosyaAdi = yol;
    return yol;
}

} // namespace darvo::edocs
