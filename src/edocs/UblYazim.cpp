/*
 * Holds what the e-document writers share: checks on numbers and dates, the XML blocks common to
 * the documents, and the routine that checks, builds and saves. A document starts with a
 * DocumentBuffer, gets its head from writeDocumentHead, which leaves the root element open, then
 * its parties and its own content, and ends with finish. Small helpers on Yazar put elements into
 * the two common UBL namespaces, whose prefixes belgeBasi declares on the root. The block writers
 * do not check their input; they rely on the tests having been made before.
 */
#include "edocs/UblYazim.h"

#include "edocs/EBelgeYardimcilari.h"
#include "edocs/XmlAdAlanlari.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <exception>

namespace darvo::edocs {

// Makes a single folder or file name out of free text. Letters of any alphabet, digits, dot,
// hyphen, underscore and inner spaces stay; the rest, path separators included, becomes an
// underscore. For example 320/05.. turns first into 320_05.. and then into 320_05_.
QString guvenliKlasorAdi(const QString& kod)
{
    QString s;
    for (QChar c : kod.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char(' '))
            s += c;
        else
            s += QLatin1Char('_');
    }
    // Two dots in a row would mean the parent folder, so no pair may remain.
    while (s.contains(QStringLiteral("..")))
        s.replace(QStringLiteral(".."), QStringLiteral("_"));
    while (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    // Windows drops dots and spaces at the end of a name, so the folder made would not match the
    // path asked for.
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    // An empty name would drop a level from the path, so blank input still gives a name.
    return s.isEmpty() ? QStringLiteral("_") : s;
}

namespace ubl {

bool rakamlar(const QString& s, int uzunluk)
{
    if (s.size() != uzunluk)
        return false;
    // Compared with the plain characters 0 to 9, because QChar's own digit test also accepts the
    // digits of other scripts.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Tests length and digits only, not the check digits. Spaces around the number are tolerated, so
// whoever writes it must trim it too.
bool vknTckGecerli(const QString& s)
{
    const QString t = s.trimmed();
    return rakamlar(t, 10) || rakamlar(t, 11);
}

bool ettnGecerli(const QString& s)
{
    // Capital hexadecimal digits in groups of 8, 4, 4, 4 and 12 with four hyphens make 36
    // characters. The text is not trimmed, as it goes into the UUID element unchanged.
    static const QRegularExpression re(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return re.match(s).hasMatch();
}

bool tarihGecerli(const QString& s)
{
    // The length fixes the full ten-character form, and the parse refuses days that do not exist,
    // such as 2026-02-30.
    return s.size() == 10 && QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The checks common to the documents, with the number's rule passed in as a function because it
// differs by kind. Returns the first message, or an empty text when all is well.
QString basDenetle(const QString& no, bool taslak, bool (*noGecerli)(const QString&), const QString& belge,
                   const QString& ornekNo, const QString& ettn, const QString& tarih, const QString& tarihAdi)
{
    const QString n = no.trimmed();
    if (n.isEmpty()) {
        if (!taslak)
            return QStringLiteral("%1 numarası boş: yalnız taslak numarasız yazılabilir.").arg(belge);
    } else if (!noGecerli(n)) {
        // A draft may lack a number, but one that has a number is held to the same form as a final
        // document.
        return QStringLiteral("%1 numarası \"%2\" geçersiz: 3 karakter seri, 4 hane yıl ve 9 hane sıra "
                              "olmalıdır (örnek %3).")
            .arg(belge, n, ornekNo);
    }
    // Needed for drafts too: it is the document's UUID.
    if (!ettnGecerli(ettn))
        return QStringLiteral("ETTN \"%1\" geçersiz: 36 karakterlik büyük harfli GUID olmalıdır.").arg(ettn);
    if (!tarihGecerli(tarih))
        return QStringLiteral("%1 \"%2\" geçersiz (yyyy-aa-gg).").arg(tarihAdi, tarih);
    return {};
}

QString kimlikTuru(const QString& vkn)
{
    // Anything that is not 10 characters long counts as TCKN, so the number must have passed
    // vknTckGecerli before.
    return vkn.trimmed().size() == 10 ? QStringLiteral("VKN") : QStringLiteral("TCKN");
}

// Opens an aggregate and leaves it open: elements written next become its children until the
// matching son.
void Yazar::bas(const QString& ad)
{
    m_w.writeStartElement(ad_alani::UblCac, ad);
}

void Yazar::cbc(const QString& ad, const QString& metin)
{
    m_w.writeTextElement(ad_alani::UblCbc, ad, metin);
}

void Yazar::cbc(const QString& ad, const QString& nitelik, const QString& deger, const QString& metin)
{
    m_w.writeStartElement(ad_alani::UblCbc, ad);
    // The attribute has to come before the text, since the writer closes the start tag at the
    // first character.
    m_w.writeAttribute(nitelik, deger);
    m_w.writeCharacters(metin);
    m_w.writeEndElement();
}

void Yazar::tutar(const QString& ad, const Decimal& d)
{
    // Amounts carry the document's currency and two decimals at most: 12.3456 is written from
    // 12.35.
    cbc(ad, QStringLiteral("currencyID"), m_para, NoktaliSayiYaz(d.round(2)));
}

void Yazar::sayi(const QString& ad, const Decimal& d, int basamak)
{
    cbc(ad, NoktaliSayiYaz(d.round(basamak)));
}

void adres(Yazar& y, const TAdres& a)
{
    // The elements follow the schema's sequence and must not be reordered. Optional ones are left
    // out when empty, while street, district and city are written even without a value.
    y.bas(QStringLiteral("PostalAddress"));
    if (!a.OdaNo.isEmpty())
        y.cbc(QStringLiteral("Room"), a.OdaNo);
    y.cbc(QStringLiteral("StreetName"), a.SokakCadde);
    if (!a.BinaAdi.isEmpty())
        y.cbc(QStringLiteral("BuildingName"), a.BinaAdi);
    if (!a.BinaNo.isEmpty())
        y.cbc(QStringLiteral("BuildingNumber"), a.BinaNo);
    y.cbc(QStringLiteral("CitySubdivisionName"), a.Ilce);
    y.cbc(QStringLiteral("CityName"), a.Sehir);
    if (!a.PostaKodu.isEmpty())
        y.cbc(QStringLiteral("PostalZone"), a.PostaKodu);
    y.bas(QStringLiteral("Country"));
    // An address without a country is taken to be in Türkiye.
    y.cbc(QStringLiteral("Name"), a.Ulke.isEmpty() ? QStringLiteral("Türkiye") : a.Ulke);
    y.son();
    y.son();
}

// Writes one Party. gonderici is null for a party without a sender record; when given, it only
// adds the registry identifications.
void taraf(Yazar& y, const TCari& c, const TGonderici* gonderici)
{
    const QString vkn = c.VKN_TCK.trimmed();
    y.bas(QStringLiteral("Party"));
    if (!c.Adres.Web.isEmpty())
        y.cbc(QStringLiteral("WebsiteURI"), c.Adres.Web);
    y.bas(QStringLiteral("PartyIdentification"));
    y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), kimlikTuru(vkn), vkn);
    y.son();
    if (gonderici) {
        // Each pair is a scheme name with its value. Blank values are skipped, so no empty
        // identification goes out.
        for (const auto& [tur, deger] : {std::pair(QStringLiteral("MERSISNO"), gonderici->MersisNo),
                                         std::pair(QStringLiteral("TICARETSICILNO"), gonderici->TicaretSicilNo)}) {
            if (deger.trimmed().isEmpty())
                continue;
            y.bas(QStringLiteral("PartyIdentification"));
            y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), tur, deger.trimmed());
            y.son();
        }
    }
    // A company has a PartyName and a person has a Person element instead, further down, because
    // the schema places Person after Contact.
    if (vkn.size() == 10) {
        y.bas(QStringLiteral("PartyName"));
        y.cbc(QStringLiteral("Name"), c.Unvani);
        y.son();
    }
    adres(y, c.Adres);
    y.bas(QStringLiteral("PartyTaxScheme"));
    y.bas(QStringLiteral("TaxScheme"));
    y.cbc(QStringLiteral("Name"), c.VergiDairesi);
    y.son();
    y.son();
    y.bas(QStringLiteral("Contact"));
    if (!c.Adres.Telefon.isEmpty())
        y.cbc(QStringLiteral("Telephone"), c.Adres.Telefon);
    if (!c.Adres.Fax.isEmpty())
        y.cbc(QStringLiteral("Telefax"), c.Adres.Fax);
    if (!c.Adres.Email.isEmpty())
        y.cbc(QStringLiteral("ElectronicMail"), c.Adres.Email);
    y.son();
    if (vkn.size() == 11) {
        y.bas(QStringLiteral("Person"));
        y.cbc(QStringLiteral("FirstName"), c.SahisAdi);
        // The surname is not demanded beforehand, so a blank one becomes a dot and the element is
        // not left empty.
        y.cbc(QStringLiteral("FamilyName"), c.SahisSoyadi.trimmed().isEmpty() ? QStringLiteral(".") : c.SahisSoyadi);
        y.son();
    }
    y.son();
}

void belgeBasi(QXmlStreamWriter& w, const QString& belgeNs, const QString& kokAdi, const QString& xsd)
{
    w.writeStartDocument(QStringLiteral("1.0"));
    // Namespaces declared before the first start element are attached to it. The root thus carries
    // them all, and the elements below use these prefixes instead of generated ones.
    w.writeNamespace(kDsNs, QStringLiteral("ds"));
    w.writeNamespace(ad_alani::UblExt, QStringLiteral("ext"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    w.writeNamespace(kXadesNs, QStringLiteral("xades"));
    w.writeNamespace(ad_alani::UblCac, QStringLiteral("cac"));
    w.writeNamespace(ad_alani::UblCbc, QStringLiteral("cbc"));
    w.writeDefaultNamespace(belgeNs);
    w.writeStartElement(belgeNs, kokAdi);
    // schemaLocation is a pair, the namespace and its schema file, separated by a space.
    w.writeAttribute(kXsiNs, QStringLiteral("schemaLocation"), belgeNs + QLatin1Char(' ') + xsd);
}

// Must directly follow belgeBasi, because UBLExtensions is the first child of the root.
void imzaYeri(QXmlStreamWriter& w)
{
    w.writeStartElement(ad_alani::UblExt, QStringLiteral("UBLExtensions"));
    w.writeStartElement(ad_alani::UblExt, QStringLiteral("UBLExtension"));
    w.writeStartElement(ad_alani::UblExt, QStringLiteral("ExtensionContent"));
    w.writeNamespace(kImzaYeriNs, QStringLiteral("iy"));
    // An empty element closes itself, so the three end calls below belong to ExtensionContent,
    // UBLExtension and UBLExtensions.
    w.writeEmptyElement(kImzaYeriNs, QStringLiteral("ImzaYeri"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
}

// Each member is built on the one before: the buffer on the bytes, the writer on the buffer, the
// Yazar on the writer. The buffer is opened here, before anything can be written.
DocumentBuffer::DocumentBuffer(const QString& paraBirimi) : m_buffer(&m_bytes), m_w(&m_buffer), m_y(m_w, paraBirimi)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_w.setAutoFormatting(true);
    m_w.setAutoFormattingIndent(2);
}

QByteArray DocumentBuffer::finish()
{
    // Also closes elements still open. Call it last, as nothing may be written to the document
    // afterwards.
    m_w.writeEndDocument();
    return m_bytes;
}

void writeDocumentHead(QXmlStreamWriter& w, Yazar& y, const TBelge& b, const DocumentHead& bb)
{
    belgeBasi(w, bb.rootNs, bb.rootName, bb.xsd);
    imzaYeri(w);
    y.cbc(QStringLiteral("UBLVersionID"), QStringLiteral("2.1"));
    y.cbc(QStringLiteral("CustomizationID"), QStringLiteral("TR1.2"));
    y.cbc(QStringLiteral("ProfileID"), bb.profile);
    const QString no = bb.number.trimmed();
    // A document without a number gets kTaslakNo, as the ID element must not be empty.
    y.cbc(QStringLiteral("ID"), no.isEmpty() ? kTaslakNo : no);
    y.cbc(QStringLiteral("CopyIndicator"), QStringLiteral("false"));
    y.cbc(QStringLiteral("UUID"), b.ETTN);
    y.cbc(QStringLiteral("IssueDate"), b.Tarihi);
    y.cbc(QStringLiteral("IssueTime"), bb.time);
    y.cbc(bb.typeCodeElement, bb.typeCode);
    for (const TNot& n : b.Notlar)
        y.cbc(QStringLiteral("Note"), n.Notu);
}

void writeSupplierParty(Yazar& y, const TGonderici& g, const QString& eleman)
{
    // The schema puts Signature before the supplier, so it is written first, from the same firm.
    imza(y, g.Firma);
    y.bas(eleman);
    taraf(y, g.Firma, &g);
    y.son();
}

void imza(Yazar& y, const TCari& firma)
{
    const QString firmaVkn = firma.VKN_TCK.trimmed();
    y.bas(QStringLiteral("Signature"));
    y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("VKN_TCKN"), firmaVkn);
    y.bas(QStringLiteral("SignatoryParty"));
    y.bas(QStringLiteral("PartyIdentification"));
    y.cbc(QStringLiteral("ID"), QStringLiteral("schemeID"), kimlikTuru(firmaVkn), firmaVkn);
    y.son();
    adres(y, firma.Adres);
    y.son();
    y.bas(QStringLiteral("DigitalSignatureAttachment"));
    y.bas(QStringLiteral("ExternalReference"));
    // A reference within the document, to the element whose id is Signature.
    y.cbc(QStringLiteral("URI"), QStringLiteral("#Signature"));
    y.son();
    y.son();
    y.son();
}

// Nothing touches the disk until the check has passed and the bytes are complete. An empty return
// means failure, with the reason in hata if the caller gave one; klasor must be the folder yol
// lies in.
QString denetleVeKaydet(const std::function<QString()>& denetim, const std::function<QByteArray()>& yazim,
                        const QString& klasor, const QString& yol, const QString& belgeAdi, QString* hata)
{
    const auto hataVer = [hata](const QString& m) {
        if (hata)
            *hata = m;
        return QString();
    };
    const QString red = denetim();
    if (!red.isEmpty())
        return hataVer(red);
    QByteArray bytes;
    try {
        bytes = yazim();
    } catch (const std::exception& e) {
        // An amount beyond what a decimal holds.
        return hataVer(QStringLiteral("%1 yazılamadı: %2").arg(belgeAdi, QString::fromUtf8(e.what())));
    }
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(klasor))
        return hataVer(QStringLiteral("Yolu oluşturamadım. Bi bak istersen.\r%1").arg(klasor));
    QSaveFile file(yol);
    // QSaveFile writes to a temporary file, and only commit puts it in the place of yol. The order
    // of the tests keeps a short write from being committed, so a former file survives a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return hataVer(QStringLiteral("%1 dosyası yazılamadı: %2 (%3)").arg(belgeAdi, yol, file.errorString()));
    // Clears a message left from an earlier attempt.
    if (hata)
        hata->clear();
    return yol;
}

// satir is put in as given, so callers pass the line number counted from 1.
QString birimKoduYokMesaji(int satir, const QString& stokKodu)
{
    return QStringLiteral("%1. satırın (%2) birim kodu boş: stok kartında \"Resmi Birim\" kutusundan e-belge "
                          "birimini seçin.")
        .arg(satir)
        .arg(stokKodu);
}

} // namespace ubl
} // namespace darvo::edocs
