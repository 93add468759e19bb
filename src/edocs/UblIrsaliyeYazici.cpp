/*
 * Turns one dispatch note into a saved XML file in three moves: check the note, build the document
 * in memory, write it to disk. XMLOlustur hands denetle and belge as callbacks to the shared save
 * routine, so there belge runs only on a note that denetle has passed, and it relies on those
 * checks for the form of what it writes. The two have to stay in step: where a block is optional,
 * both must decide by the same condition. Elements are opened and closed by hand in the order the
 * UBL schema sets, so each bas needs its son.
 */
#include "edocs/UblIrsaliyeYazici.h"

#include "edocs/EBelgeYardimcilari.h"
#include "edocs/XmlAdAlanlari.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamWriter>

namespace darvo::edocs {

namespace {

// The length is compared as well because the text itself, not the parsed time, goes into the
// document. It must have the full width of the pattern, such as 8 characters for 09:05:00.
bool irsYaziciSaatGecerli(const QString& s, const QString& bicim)
{
    return s.size() == bicim.size() && QTime::fromString(s, bicim).isValid();
}

// An invalid QDate would give an empty text here, so denetle tests the order date and the despatch
// date beforehand.
QString irsYaziciTarih(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// What the authority needs of a party: a name for a company, a first name
// for a person. `kimin` names the party in the message.
QString irsYaziciTarafEksigi(const TCari& c, const QString& kimin)
{
    // The length alone tells a company (10) from a person (11). Other lengths get no message here,
    // so vknTckGecerli has to be asked first. A missing surname is let through, because ubl::taraf
    // writes a dot in its place.
    const QString vkn = c.VKN_TCK.trimmed();
    if (vkn.size() == 10 && c.Unvani.trimmed().isEmpty())
        return QStringLiteral("%1 unvanı boş: VKN'li tarafın unvanı girilmelidir.").arg(kimin);
    if (vkn.size() == 11 && c.SahisAdi.trimmed().isEmpty())
        return QStringLiteral("%1 adı boş: TCKN'li tarafın adı girilmelidir.").arg(kimin);
    return {};
}

} // namespace

bool EIrsaliyeNoGecerliMi(const QString& no)
{
    // The two characters after the series must be 20: IRS2026000000001 passes this test,
    // IRS1926000000001 does not. The text is not trimmed here, callers do that.
    return EFaturaNoGecerliMi(no) && no.mid(3, 2) == QLatin1String("20");
}

bool IrsaliyePostaKoduGecerliMi(const QString& kod)
{
    // The three branches cover 01 to 09, 10 to 79 and 80 to 81, each followed by three digits:
    // 34710 passes, 00100 and 82000 do not. Nothing is trimmed, so a leading space is refused too.
    // Being static, the pattern is built once, on first use.
    static const QRegularExpression re(QStringLiteral("^((0[1-9])|([1-7][0-9])|(8[0-1]))[0-9]{3}$"));
    return re.match(kod).hasMatch();
}

UblIrsaliyeYazici::UblIrsaliyeYazici(QString kokKlasor) : m_kok(std::move(kokKlasor)) {}

// Stops at the first thing found wrong, so the user gets one message at a time. The order matters
// for the parties: the tax number is tested before the name, whose rule depends on the number's
// length.
QString UblIrsaliyeYazici::denetle(const eirsaliye::TIrsaliye& r, bool taslak) const
{
    if (QString bas = ubl::basDenetle(r.EIrsaliyeNo, taslak, &EIrsaliyeNoGecerliMi, QStringLiteral("E-İrsaliye"),
                                      QStringLiteral("IRS2026000000001"), r.ETTN, r.Tarihi,
                                      QStringLiteral("İrsaliye tarihi"));
        !bas.isEmpty())
        return bas;
    if (!irsYaziciSaatGecerli(r.Saati, QStringLiteral("hh:mm:ss")))
        return QStringLiteral("İrsaliye saati \"%1\" geçerli bir saat değil (ss:dd:sn).").arg(r.Saati);

    const TCari& firma = r.Gonderici.Firma;
    if (!ubl::vknTckGecerli(firma.VKN_TCK))
        return QStringLiteral("Firmanın VKN/TCKN'si \"%1\" 10 ya da 11 haneli olmalıdır.").arg(firma.VKN_TCK);
    if (QString m = irsYaziciTarafEksigi(firma, QStringLiteral("Firmanın")); !m.isEmpty())
        return m;
    if (!ubl::vknTckGecerli(r.Cari.VKN_TCK))
        return QStringLiteral("Carinin (%1) VKN/TCKN'si \"%2\" 10 ya da 11 haneli olmalıdır.")
            .arg(r.Cari.Kodu, r.Cari.VKN_TCK);
    if (QString m = irsYaziciTarafEksigi(r.Cari, QStringLiteral("Carinin (%1)").arg(r.Cari.Kodu)); !m.isEmpty())
        return m;
    // Only the length is tested. belge trims the code in the same way before using it as
    // currencyID.
    if (r.ParaBirimi.trimmed().size() != 3)
        return QStringLiteral("Para birimi \"%1\" geçersiz.").arg(r.ParaBirimi);
    // belge writes an OrderReference with its IssueDate whenever the order number is not empty, so
    // a number needs a valid date. A date without a number passes and is not written.
    if (!r.SiparisNo.isEmpty() && !r.SiparisTarihi.isValid())
        return QStringLiteral("Sipariş numarası \"%1\" girilmiş, sipariş tarihi boş.").arg(r.SiparisNo);

    if (!r.SevkTarihi.isValid())
        return QStringLiteral("Sevk tarihi boş.");
    if (!irsYaziciSaatGecerli(r.SevkSaati, QStringLiteral("hh:mm")))
        return QStringLiteral("Sevk saati \"%1\" geçerli bir saat değil (ss:dd).").arg(r.SevkSaati);
    const TAdres& t = r.TeslimatAdres;
    if (t.Ulke.trimmed().isEmpty())
        return QStringLiteral("Teslimat ülkesi boş.");
    if (t.Sehir.trimmed().isEmpty())
        return QStringLiteral("Teslimat ili boş.");
    if (t.Ilce.trimmed().isEmpty())
        return QStringLiteral("Teslimat ilçesi boş.");
    // Tested untrimmed, since belge writes the code as it stands.
    if (!IrsaliyePostaKoduGecerliMi(t.PostaKodu))
        return QStringLiteral("Teslimat posta kodu \"%1\" geçersiz: 5 hane olmalı, ilk iki hanesi 01 ile 81 arasında "
                              "bir il kodu olmalıdır.")
            .arg(t.PostaKodu);

    // The title decides whether there is a carrier, here and in belge. A title needs a valid
    // number, and a number without a title is refused, because belge would otherwise leave it out
    // silently.
    const bool tasiyici = !r.TasiyiciFirmaUnvan.trimmed().isEmpty();
    if (tasiyici && !ubl::vknTckGecerli(r.TasiyiciFirmaVKN))
        return QStringLiteral("Taşıyıcının VKN/TCKN'si \"%1\" 10 ya da 11 haneli olmalıdır.").arg(r.TasiyiciFirmaVKN);
    if (!tasiyici && !r.TasiyiciFirmaVKN.trimmed().isEmpty())
        return QStringLiteral("Taşıyıcının VKN/TCKN'si \"%1\" girilmiş, unvanı boş.").arg(r.TasiyiciFirmaVKN);
    // Without a carrier at least one driver is needed. With one the list may be empty, but drivers
    // that are given are still checked below.
    if (!tasiyici && r.Soforler.isEmpty())
        return QStringLiteral("Şoför ya da taşıyıcı firma bilgisi girilmelidir.");
    for (qsizetype i = 0; i < r.Soforler.size(); ++i) {
        const eirsaliye::TSofor& s = r.Soforler[i];
        const int n = int(i) + 1;
        if (s.Ad.trimmed().isEmpty())
            return QStringLiteral("%1. şoförün adı boş.").arg(n);
        if (s.Soyad.trimmed().isEmpty())
            return QStringLiteral("%1. şoförün (%2) soyadı boş.").arg(n).arg(s.Ad);
        // A driver is a person, so the 10-digit number that vknTckGecerli also takes will not do
        // here. Spaces around the number are allowed because belge trims it.
        if (!ubl::rakamlar(s.TCKN.trimmed(), 11))
            return QStringLiteral("%1. şoförün (%2 %3) TCKN'si \"%4\" 11 haneli olmalıdır.")
                .arg(n)
                .arg(s.Ad, s.Soyad, s.TCKN);
    }
    // A note may have no plates at all; only a blank entry in the list is refused.
    for (qsizetype i = 0; i < r.Plakalar.size(); ++i)
        if (r.Plakalar[i].PlakaNo.trimmed().isEmpty())
            return QStringLiteral("%1. plaka boş.").arg(i + 1);

    if (r.Satirlar.isEmpty())
        return QStringLiteral("İrsaliyede satır yok.");
    for (qsizetype i = 0; i < r.Satirlar.size(); ++i) {
        const TSatir& s = r.Satirlar[i];
        const int n = int(i) + 1;
        if (s.StokHizmetAdi.trimmed().isEmpty())
            return QStringLiteral("%1. satırın (%2) adı boş: e-belge ayarlarında satıra stok adı ya da kodu "
                                  "yazılmalıdır.")
                .arg(n)
                .arg(s.StokHizmetKodu);
        if (s.Birimi.Kodu.trimmed().isEmpty())
            return ubl::birimKoduYokMesaji(n, s.StokHizmetKodu);
        // Zero counts differently for the two: a quantity of 0 is refused, a unit price of 0
        // passes.
        if (s.Miktar <= Decimal() || s.BirimFiyat < Decimal())
            return QStringLiteral("%1. satırın (%2) miktarı sıfırdan büyük, fiyatı eksi olmamalıdır.")
                .arg(n)
                .arg(s.StokHizmetKodu);
    }
    return {};
}

QByteArray UblIrsaliyeYazici::belge(const eirsaliye::TIrsaliye& r, bool taslak) const
{
    // A draft and a note to send are written alike: the draft travels as
    // such in the upload request.
    Q_UNUSED(taslak);
    const QString para = r.ParaBirimi.trimmed();
    // Holds the bytes and both writers. w and y write to the same stream, so their output lands in
    // the order of the calls, whichever of the two is used.
    ubl::DocumentBuffer buffer(para);
    QXmlStreamWriter& w = buffer.w();
    ubl::Yazar& y = buffer.y();

    // Leaves the root element open, so what follows becomes its content until the writeEndElement
    // at the end.
    ubl::writeDocumentHead(w, y, r,
                      {ad_alani::UblIrsaliye, QStringLiteral("DespatchAdvice"),
                       QStringLiteral("UBL-DespatchAdvice-2.1.xsd"), r.GetProfileIDStr(), r.EIrsaliyeNo, r.Saati,
                       QStringLiteral("DespatchAdviceTypeCode"), r.GetInvoiceTypeCodeStr()});
    y.cbc(QStringLiteral("LineCountNumeric"), QString::number(r.Satirlar.size()));
    if (!r.SiparisNo.isEmpty()) {
        y.bas(QStringLiteral("OrderReference"));
        y.cbc(QStringLiteral("ID"), r.SiparisNo);
        y.cbc(QStringLiteral("IssueDate"), irsYaziciTarih(r.SiparisTarihi));
        y.son();
    }

    // The signature the integrator completes, and the two parties.
    ubl::writeSupplierParty(y, r.Gonderici, QStringLiteral("DespatchSupplierParty"));
    y.bas(QStringLiteral("DeliveryCustomerParty"));
    // With no sender record passed, the customer gets its tax number as the only identification.
    ubl::taraf(y, r.Cari, nullptr);
    y.son();

    // The shipment: drivers, delivery with its carrier and despatch, plates.
    y.bas(QStringLiteral("Shipment"));
    // UBL makes the ID of a Shipment mandatory, so the element goes out although there is no value
    // for it.
    y.cbc(QStringLiteral("ID"), QString());
    for (const eirsaliye::TSofor& s : r.Soforler) {
        // One stage for each driver. The schema wants the stages before Delivery.
        y.bas(QStringLiteral("ShipmentStage"));
        y.bas(QStringLiteral("DriverPerson"));
        y.cbc(QStringLiteral("FirstName"), s.Ad);
        y.cbc(QStringLiteral("FamilyName"), s.Soyad);
        y.cbc(QStringLiteral("Title"), s.Unvan);
        y.cbc(QStringLiteral("NationalityID"), QStringLiteral("schemeID"), QStringLiteral("TCKN"), s.TCKN.trimmed());
        y.son();
        y.son();
    }
    y.bas(QStringLiteral("Delivery"));
    const TAdres& t = r.TeslimatAdres;
    y.bas(QStringLiteral("DeliveryAddress"));
    y.cbc(QStringLiteral("BuildingName"), t.SokakCadde);
    y.cbc(QStringLiteral("CitySubdivisionName"), t.Ilce);
    y.cbc(QStringLiteral("CityName"), t.Sehir);
    y.cbc(QStringLiteral("PostalZone"), t.PostaKodu);
    y.bas(QStringLiteral("Country"));
    y.cbc(QStringLiteral("Name"), t.Ulke);
    y.son();
    y.son();
    // The same test as in denetle, so the number written below is known to have 10 or 11 digits.
    if (!r.TasiyiciFirmaUnvan.trimmed().isEmpty()) {
        const QString vkn = r.TasiyiciFirmaVKN.trimmed();
        y.bas(QStringLiteral("CarrierParty"));
        y.bas(QStringLiteral("PartyIdentification"));
        y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), ubl::kimlikTuru(vkn), vkn);
        y.son();
        y.bas(QStringLiteral("PartyName"));
        y.cbc(QStringLiteral("Name"), r.TasiyiciFirmaUnvan);
        y.son();
        y.bas(QStringLiteral("PostalAddress"));
        // Only the carrier's title and number are used here, so district and city go out empty and
        // the country is borrowed from the delivery address.
        y.cbc(QStringLiteral("CitySubdivisionName"), QString());
        y.cbc(QStringLiteral("CityName"), QString());
        y.bas(QStringLiteral("Country"));
        y.cbc(QStringLiteral("Name"), t.Ulke);
        y.son();
        y.son();
        y.son();
    }
    y.bas(QStringLiteral("Despatch"));
    y.cbc(QStringLiteral("ActualDespatchDate"), irsYaziciTarih(r.SevkTarihi));
    // denetle has made sure of the hh:mm form, so 14:30 becomes 14:30:00, the seconds being
    // required by the schema's time type.
    y.cbc(QStringLiteral("ActualDespatchTime"), r.SevkSaati + QStringLiteral(":00"));
    y.son();
    // Closes Delivery; the outer Shipment stays open for the plates, which have to follow it.
    y.son();
    for (const eirsaliye::TPlaka& p : r.Plakalar) {
        y.bas(QStringLiteral("TransportHandlingUnit"));
        y.bas(QStringLiteral("TransportEquipment"));
        y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("DORSEPLAKA"), p.PlakaNo.trimmed());
        y.son();
        y.son();
    }
    y.son();

    // The lines.
    int satirNo = 0;
    for (const TSatir& s : r.Satirlar) {
        // Rounded once and used twice below, so the two amounts cannot differ: 12.3456789 gives
        // 12.34568 in both. The quantity is written unrounded.
        const QString fiyat = NoktaliSayiYaz(s.BirimFiyat.round(5));
        y.bas(QStringLiteral("DespatchLine"));
        // Counted from 1, as in denetle's messages, so a line named there has the same number
        // here.
        y.cbc(QStringLiteral("ID"), QString::number(++satirNo));
        y.cbc(QStringLiteral("DeliveredQuantity"), QStringLiteral("unitCode"), s.Birimi.Kodu.trimmed(),
              NoktaliSayiYaz(s.Miktar));
        y.bas(QStringLiteral("OrderLineReference"));
        // Fixed at 1 for every line, whether or not the note has an order number.
        y.cbc(QStringLiteral("LineID"), QStringLiteral("1"));
        y.son();
        y.bas(QStringLiteral("Item"));
        y.cbc(QStringLiteral("Name"), s.StokHizmetAdi);
        y.son();
        y.bas(QStringLiteral("Shipment"));
        y.cbc(QStringLiteral("ID"), QString());
        y.bas(QStringLiteral("GoodsItem"));
        y.bas(QStringLiteral("InvoiceLine"));
        y.cbc(QStringLiteral("ID"), QString());
        // The quantity is fixed at 0, and the amount below is not multiplied by the delivered
        // quantity: 3 pieces at 12.5 still give 12.5.
        y.cbc(QStringLiteral("InvoicedQuantity"), QStringLiteral("0"));
        y.cbc(QStringLiteral("LineExtensionAmount"), QStringLiteral("currencyID"), para, fiyat);
        y.bas(QStringLiteral("Item"));
        y.cbc(QStringLiteral("Name"), QString());
        y.son();
        y.bas(QStringLiteral("Price"));
        y.cbc(QStringLiteral("PriceAmount"), QStringLiteral("currencyID"), para, fiyat);
        y.son();
        // These four calls close InvoiceLine, GoodsItem, the line's own Shipment and DespatchLine,
        // in that order.
        y.son();
        y.son();
        y.son();
        y.son();
    }

    w.writeEndElement();
    return buffer.finish();
}

QString UblIrsaliyeYazici::klasor(const eirsaliye::TIrsaliye& r) const
{
    // An account code 120/05 becomes 120_05 and, with the underscore of the pattern, the folder
    // 120_05_. Only the path is worked out here; the folder is made when saving.
    return QDir(m_kok).filePath(QStringLiteral("E-BELGELER/%1_/EIRSALIYE/GIDEN").arg(guvenliKlasorAdi(r.Cari.Kodu)));
}

QString UblIrsaliyeYazici::dosyaYolu(const eirsaliye::TIrsaliye& r) const
{
    const QString no = r.EIrsaliyeNo.trimmed();
    // An empty number fails the test, so a draft is named by its ETTN. Once it has a number the
    // same note goes to a different file.
    const QString ad = EIrsaliyeNoGecerliMi(no) ? no : guvenliKlasorAdi(r.ETTN);
    return QDir(klasor(r)).filePath(QStringLiteral("EIrsaliye_%1.xml").arg(ad));
}

QString UblIrsaliyeYazici::XMLOlustur(eirsaliye::TIrsaliye& r, bool taslak, QString* hata)
{
    // Both lambdas capture by reference and run inside this call. The folder and path are worked
    // out before the check, which is harmless on a refused note since they are only texts.
    const QString yol = ubl::denetleVeKaydet([&] { return denetle(r, taslak); }, [&] { return belge(r, taslak); },
                                             klasor(r), dosyaYolu(r), QStringLiteral("E-İrsaliye"), hata);
    if (!yol.isEmpty())
        XMLDosyaAdi = yol;
    return yol;
}

} // namespace darvo::edocs
