/*
 * Holds XML data whose types are known only at run time, and writes and reads it through tables of
 * functions. Type definitions are found by name; from them a record gets one slot per member, base
 * class first, and an array its element kind. The tables are built by the same walk over the class
 * chain, so a table entry and a record's slot share one index. Records and arrays own the objects
 * put into them and point back to their holder. Tables are built on first request and kept by the
 * type list, and nested types are looked up while data is being written or read.
 */
#include "edocs/VeriKaydi.h"

#include "edocs/XmlAdAlanlari.h"

#include <QXmlStreamWriter>

#include <stdexcept>

namespace darvo::edocs::soap {

namespace {

std::function<void(const VeriKaydi&)>& vkBirakmaKancasi()
{
    // One hook for the whole process, created on first use; the setter and the record destructor
    // both reach it through this reference.
    static std::function<void(const VeriKaydi&)> kanca;
    return kanca;
}

// The class `ad` and its bases, the outermost base first; empty when one of
// them is missing or no class (or the chain goes round).
std::vector<const TipTanimi*> vkSinifZinciri(const QString& ad, const TipBulucu& bul)
{
    // Position in the result is the class's level: for C derived from B derived from A it is {A,
    // B, C}, so index 0 is the outermost base and back() the class asked for. An empty name gives
    // an empty chain.
    std::vector<const TipTanimi*> zincir;
    QString siradaki = ad;
    while (!siradaki.isEmpty()) {
        const TipTanimi* t = bul(siradaki);
        // The size limit is what ends a chain that goes round: it gives up once 65 classes are
        // collected and another one follows. A failure drops the whole chain, so callers need only
        // test for empty.
        if (!t || t->tur != TipTuru::Sinif || zincir.size() > 64)
            return {};
        zincir.insert(zincir.begin(), t);
        siradaki = t->taban;
    }
    return zincir;
}

// A required member's value before any assignment. An enumeration kept as
// text starts with the list's first name ("AED").
VeriDegeri vkVarsayilan(DegerTuru tur, const QString& tip, const TipBulucu& bul)
{
    switch (tur) {
    case DegerTuru::Metin:
        // A text member may name an enumeration as its type; the slot still holds a QString, here
        // the wire name and not an index.
        if (const TipTanimi* t = bul(tip); t && t->tur == TipTuru::Sayim && !t->sayimAdlari.isEmpty())
            return t->sayimAdlari.first();
        return QString();
    case DegerTuru::Int:
        return qint32(0);
    case DegerTuru::Long:
        return qint64(0);
    case DegerTuru::Mantik:
        return false;
    case DegerTuru::Sayim:
        return SayimDegeri{};
    case DegerTuru::Ondalik:
        return Decimal();
    case DegerTuru::Tarih:
        return QDate();
    case DegerTuru::TarihSaat:
        return QDateTime();
    case DegerTuru::Saat:
        return QTime();
    case DegerTuru::Bayt:
        return QByteArray();
    case DegerTuru::Nesne:
        // Object and array slots start as null pointers of the right alternative, because the
        // destructor and the setters take them out with std::get, which throws on any other
        // alternative.
        return std::unique_ptr<VeriKaydi>();
    case DegerTuru::Dizi:
        return std::unique_ptr<VeriDizisi>();
    }
    return {};
}

// Whether `d` holds a plain value of kind `tur`.
bool vkTuruTutar(const VeriDegeri& d, DegerTuru tur)
{
    switch (tur) {
    case DegerTuru::Metin:
        return std::holds_alternative<QString>(d);
    case DegerTuru::Int:
        return std::holds_alternative<qint32>(d);
    case DegerTuru::Long:
        return std::holds_alternative<qint64>(d);
    case DegerTuru::Mantik:
        return std::holds_alternative<bool>(d);
    case DegerTuru::Sayim:
        return std::holds_alternative<SayimDegeri>(d);
    case DegerTuru::Ondalik:
        return std::holds_alternative<Decimal>(d);
    case DegerTuru::Tarih:
        return std::holds_alternative<QDate>(d);
    case DegerTuru::TarihSaat:
        return std::holds_alternative<QDateTime>(d);
    case DegerTuru::Saat:
        return std::holds_alternative<QTime>(d);
    case DegerTuru::Bayt:
        return std::holds_alternative<QByteArray>(d);
    case DegerTuru::Nesne:
    case DegerTuru::Dizi:
        // Objects and arrays are refused even when the alternative would match, so ata and ekle
        // cannot store one without setting its holder; they go through nesneAta, diziAta and
        // nesneEkle.
        return false;
    }
    return false;
}

// A plain value as text on the wire; `adlar` are the wire names of an
// enumeration.
QString vkDegerMetni(const VeriDegeri& d, const QStringList& adlar)
{
    return std::visit(
        [&](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            // QStringList::value gives an empty text for an index outside the list, so an
            // enumeration passed without its names comes out empty instead of failing.
            if constexpr (std::is_same_v<T, SayimDegeri>)
                return adlar.value(v.sira);
            else if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::unique_ptr<VeriKaydi>>
                               || std::is_same_v<T, std::unique_ptr<VeriDizisi>>)
                return QString();
            else
                return Deger<T>::yaz(v);
        },
        d);
}

// Text read from the wire as a plain value of kind `tur`.
VeriDegeri vkMetindenDeger(const QString& s, DegerTuru tur, const QStringList& adlar)
{
    // The parameter serves as both start value and target, and its type picks the Deger
    // specialisation and with it the alternative the result holds.
    auto oku = [&s]<class T>(T bos) {
        Deger<T>::oku(s, bos);
        return VeriDegeri(std::move(bos));
    };
    switch (tur) {
    case DegerTuru::Metin:
        return oku(QString());
    case DegerTuru::Int:
        return oku(qint32(0));
    case DegerTuru::Long:
        return oku(qint64(0));
    case DegerTuru::Mantik:
        return oku(false);
    case DegerTuru::Sayim: {
        // A name the list does not have reads as the first value, as for the
        // enumerations of the binding in use.
        const int i = adlar.indexOf(s.trimmed());
        return SayimDegeri{i < 0 ? 0 : i};
    }
    case DegerTuru::Ondalik:
        return oku(Decimal());
    case DegerTuru::Tarih:
        return oku(QDate());
    case DegerTuru::TarihSaat:
        return oku(QDateTime());
    case DegerTuru::Saat:
        return oku(QTime());
    case DegerTuru::Bayt:
        return oku(QByteArray());
    case DegerTuru::Nesne:
    case DegerTuru::Dizi:
        break;
    }
    return {};
}

// The wire names of enumeration `tip`; empty for any other type.
QStringList vkSayimAdlari(const QString& tip, const TipBulucu& bul)
{
    const TipTanimi* t = bul(tip);
    return t && t->tur == TipTuru::Sayim ? t->sayimAdlari : QStringList();
}

// Used while tables are built, where an unknown namespace is an error in the type definitions; it
// throws there instead of letting a table write a wrong prefix.
Ad vkAdAlaniAdi(const QString& uri)
{
    const std::optional<Ad> ad = adAlaniAdi(uri);
    if (!ad)
        throw std::logic_error("no writer namespace for " + uri.toStdString());
    return *ad;
}

} // namespace

std::optional<Ad> adAlaniAdi(const QString& uri, const SoapAdAlanlari& a)
{
    // No URI is a valid answer of its own, Ad::Yok; nullopt is kept for a URI that is given but
    // matches none of the writer's namespaces.
    if (uri.isEmpty())
        return Ad::Yok;
    // The first match wins, so if two entries of `a` carry the same URI the earlier one in this
    // list is returned.
    for (Ad ad : {Ad::Servis, Ad::Ortak, Ad::Gib, Ad::Xsd, Ad::Xmime, Ad::Para54217, Ad::Udt, Ad::Cbc, Ad::Cac,
                  Ad::UblUdt, Ad::Cct}) {
        if (a.uri(ad) == uri)
            return ad;
    }
    return std::nullopt;
}

std::optional<DegerTuru> degerTuruBul(const QString& tip, const TipBulucu& bul)
{
    // Listed types come before the built-in names, so a definition called "date" would hide the
    // built-in date. Without one, "token" gives Metin just as "string" does, and an unknown name
    // gives nullopt.
    if (const TipTanimi* t = bul(tip)) {
        switch (t->tur) {
        case TipTuru::Sinif:
            return DegerTuru::Nesne;
        case TipTuru::Dizi:
            return DegerTuru::Dizi;
        case TipTuru::Sayim:
            return DegerTuru::Sayim;
        }
    }
    static const QHash<QString, DegerTuru> yerlesik = {
        {QStringLiteral("string"), DegerTuru::Metin},     {QStringLiteral("token"), DegerTuru::Metin},
        {QStringLiteral("int"), DegerTuru::Int},          {QStringLiteral("long"), DegerTuru::Long},
        {QStringLiteral("boolean"), DegerTuru::Mantik},   {QStringLiteral("decimal"), DegerTuru::Ondalik},
        {QStringLiteral("date"), DegerTuru::Tarih},       {QStringLiteral("dateTime"), DegerTuru::TarihSaat},
        {QStringLiteral("time"), DegerTuru::Saat},        {QStringLiteral("bytes"), DegerTuru::Bayt},
        {QStringLiteral("base64Binary"), DegerTuru::Bayt},
    };
    if (const auto it = yerlesik.constFind(tip); it != yerlesik.constEnd())
        return *it;
    return std::nullopt;
}

// ---- types ----

std::shared_ptr<const VeriTipleri> VeriTipleri::listeden(std::vector<TipTanimi> tipler)
{
    // The index stores pointers to the vector's elements, so the vector is const and filled before
    // indexing: it can no longer grow and move them.
    auto liste = std::make_shared<const std::vector<TipTanimi>>(std::move(tipler));
    auto dizin = std::make_shared<QHash<QString, const TipTanimi*>>();
    for (const TipTanimi& t : *liste) {
        // With duplicate names the first definition stays and later ones cannot be found by name.
        if (!dizin->contains(t.ad))
            dizin->insert(t.ad, &t);
    }
    // The finder shares ownership of the index only; a missing name gives a null pointer from
    // QHash::value.
    auto sonuc = std::make_shared<VeriTipleri>([dizin](const QString& ad) { return dizin->value(ad); });
    // Keeps the definitions alive for as long as the finder can hand out pointers to them.
    sonuc->m_liste = std::move(liste);
    return sonuc;
}

// Builds the table of a class or array type once and returns the kept one afterwards. The map
// holds shared pointers, so a returned reference stays valid when later insertions move the map's
// entries.
const KayitTanimi& VeriTipleri::tanim(const QString& ad) const
{
    if (const auto it = m_tanimlar.constFind(ad); it != m_tanimlar.constEnd())
        return **it;
    const TipTanimi* t = tip(ad);
    if (!t)
        throw std::logic_error("unknown type " + ad.toStdString());
    std::shared_ptr<const KayitTanimi> k;
    // Building a table does not ask for the tables of its members' types, so a class with a member
    // of its own type does not recurse here.
    if (t->tur == TipTuru::Sinif)
        k = std::make_shared<const KayitTanimi>(veriKaydiTanimi(*t, m_bul));
    else if (t->tur == TipTuru::Dizi)
        k = std::make_shared<const KayitTanimi>(veriDizisiTanimi(*t, m_bul));
    else
        throw std::logic_error("an enumeration has no record table: " + ad.toStdString());
    m_tanimlar.insert(ad, k);
    return *k;
}

// ---- holders ----

bool VeriSahibi::ustundeMi(const VeriSahibi* aday) const
{
    // The walk starts at this holder itself, so a record also counts as above itself. The setters
    // use this to refuse an insertion that would close a ring of owners, which would never be
    // freed.
    for (const VeriSahibi* p = this; p; p = p->m_sahibi) {
        if (p == aday)
            return true;
    }
    return false;
}

// ---- records ----

std::unique_ptr<VeriKaydi> VeriKaydi::olustur(const QString& tip, VeriTipleriPtr tipler)
{
    if (!tipler)
        return nullptr;
    // Also refuses a name that is an enumeration or an array, since the chain is then empty.
    std::vector<const TipTanimi*> zincir = vkSinifZinciri(tip, tipler->bulucu());
    if (zincir.empty())
        return nullptr;
    std::unique_ptr<VeriKaydi> k(new VeriKaydi);
    for (int duzey = 0; duzey < static_cast<int>(zincir.size()); ++duzey) {
        // Slots are appended base class first in declaration order, the numbering veriKaydiTanimi
        // repeats. With two members in the base and three in the class, the base has slots 0 and 1
        // and the class 2 to 4. Changing one walk without the other would make the tables read and
        // write the wrong slots.
        for (const UyeTanimi& u : zincir[duzey]->uyeler) {
            Yuva y;
            // Points into the type definitions, which the record keeps alive through m_tipler.
            y.tanim = &u;
            y.duzey = duzey;
            y.tur = u.deger;
            y.deger = vkVarsayilan(u.deger, u.tip, tipler->bulucu());
            k->m_uyeler.push_back(std::move(y));
        }
    }
    // Both moves come last because the loop above still uses the chain and the type list.
    k->m_zincir = std::move(zincir);
    k->m_tipler = std::move(tipler);
    return k;
}

VeriKaydi::~VeriKaydi()
{
    // Called before anything is released, so the hook still sees the record with its members.
    if (const auto& kanca = vkBirakmaKancasi())
        kanca(*this);
    // The own class's members first, then the base's: for each class the
    // arrays of objects (every element, then the array), then the single
    // objects, in declaration order.
    for (int duzey = static_cast<int>(m_zincir.size()) - 1; duzey >= 0; --duzey) {
        for (Yuva& y : m_uyeler) {
            if (y.duzey != duzey || y.tur != DegerTuru::Dizi)
                continue;
            auto& d = std::get<std::unique_ptr<VeriDizisi>>(y.deger);
            // Arrays of plain values are passed over here and go when the slots themselves are
            // destroyed.
            if (d && d->ogeTuru() == DegerTuru::Nesne)
                d.reset();
        }
        for (Yuva& y : m_uyeler) {
            if (y.duzey == duzey && y.tur == DegerTuru::Nesne)
                std::get<std::unique_ptr<VeriKaydi>>(y.deger).reset();
        }
    }
}

void VeriKaydi::birakmaKancasi(std::function<void(const VeriKaydi&)> kanca)
{
    // Replaces the previous hook; an empty function turns the call off, as the destructor tests it
    // first.
    vkBirakmaKancasi() = std::move(kanca);
}

// True for the record's own class and for each of its bases, which is what lets an object of a
// derived class fill a member declared with the base.
bool VeriKaydi::turuMu(const QString& ad) const
{
    for (const TipTanimi* t : m_zincir) {
        if (t->ad == ad)
            return true;
    }
    return false;
}

bool VeriKaydi::literalParam() const
{
    // One marked class anywhere in the chain is enough, so the mark is inherited.
    for (const TipTanimi* t : m_zincir) {
        if (t->literalParam || t->sarmalayici)
            return true;
    }
    return false;
}

int VeriKaydi::uyeSirasi(const QString& ad) const
{
    // A member the class redeclares hides the base's of the same name.
    for (int i = uyeSayisi() - 1; i >= 0; --i) {
        if (m_uyeler[i].tanim->ad == ad)
            return i;
    }
    return -1;
}

bool VeriKaydi::belirtildi(int i) const
{
    // A required member counts as specified even when nothing was assigned, so its default value
    // is written out. The index is not checked; the overload by name does that and answers false
    // for an unknown name.
    return !m_uyeler[i].tanim->secimli || m_uyeler[i].belirtildi;
}

bool VeriKaydi::belirtildi(const QString& ad) const
{
    const int i = uyeSirasi(ad);
    return i >= 0 && belirtildi(i);
}

const VeriDegeri& VeriKaydi::deger(const QString& ad) const
{
    // An unknown name gets a reference to one shared empty value, which callers can tell from a
    // real slot because it holds no kind at all.
    static const VeriDegeri bos;
    const int i = uyeSirasi(ad);
    return i < 0 ? bos : m_uyeler[i].deger;
}

bool VeriKaydi::ata(const QString& ad, VeriDegeri d)
{
    const int i = uyeSirasi(ad);
    // The kind must match exactly and nothing is converted: a qint32 offered to a Long member is
    // refused and the slot keeps its old value.
    if (i < 0 || !vkTuruTutar(d, m_uyeler[i].tur))
        return false;
    m_uyeler[i].deger = std::move(d);
    m_uyeler[i].belirtildi = true;
    return true;
}

bool VeriKaydi::sayimAta(const QString& ad, const QString& tanimlayici)
{
    const int i = uyeSirasi(ad);
    if (i < 0 || m_uyeler[i].tur != DegerTuru::Sayim)
        return false;
    const TipTanimi* t = m_tipler->tip(m_uyeler[i].tanim->tip);
    // Searches the identifiers in sayimlar, not the wire names in sayimAdlari. The index found is
    // what is stored, and the writer uses it in sayimAdlari, so the two lists must run in the same
    // order.
    const int sira = t ? static_cast<int>(t->sayimlar.indexOf(tanimlayici)) : -1;
    if (sira < 0)
        return false;
    return ata(ad, SayimDegeri{sira});
}

// Shared by nesneAta and diziAta. On success the result carries the slot's former content, now
// without a holder; on a refusal it gives the new object back, so the caller still owns it, except
// when another holder already does. A null `yeni` empties the slot.
template <class T>
Atama<T> VeriKaydi::sahiplikAta(int i, std::unique_ptr<T> yeni, DegerTuru tur)
{
    // Must come before the other refusals: they hand the pointer back, and two owners would then
    // delete the same object.
    if (yeni && yeni->m_sahibi) {
        // Held by another record or array: it stays there.
        yeni.release(); // NOLINT(bugprone-unused-return-value): its holder owns it
        return {false, nullptr};
    }
    if (i < 0 || i >= uyeSayisi() || m_uyeler[i].tur != tur)
        return {false, std::move(yeni)};
    if (yeni) {
        // An object may be of the declared class or one derived from it; an array must be of
        // exactly the declared type name.
        bool uygun = false;
        if constexpr (std::is_same_v<T, VeriKaydi>)
            uygun = yeni->turuMu(m_uyeler[i].tanim->tip);
        else
            uygun = yeni->tip().ad == m_uyeler[i].tanim->tip;
        if (!uygun || ustundeMi(yeni.get()))
            return {false, std::move(yeni)};
    }
    auto& yuva = std::get<std::unique_ptr<T>>(m_uyeler[i].deger);
    std::unique_ptr<T> eski = std::move(yuva);
    // The old content loses its holder so that it can be put into another record or array; left
    // set, the next setter would take it for held and release it.
    if (eski)
        eski->m_sahibi = nullptr;
    yuva = std::move(yeni);
    if (yuva)
        yuva->m_sahibi = this;
    // Set for a null too, so an optional member that was cleared counts as specified while holding
    // nothing.
    m_uyeler[i].belirtildi = true;
    return {true, std::move(eski)};
}

Atama<VeriKaydi> VeriKaydi::nesneAta(int i, std::unique_ptr<VeriKaydi> yeni)
{
    return sahiplikAta(i, std::move(yeni), DegerTuru::Nesne);
}

Atama<VeriDizisi> VeriKaydi::diziAta(int i, std::unique_ptr<VeriDizisi> yeni)
{
    return sahiplikAta(i, std::move(yeni), DegerTuru::Dizi);
}

Atama<VeriKaydi> VeriKaydi::nesneAta(const QString& ad, std::unique_ptr<VeriKaydi> yeni)
{
    // An unknown name becomes index -1, which sahiplikAta refuses, handing the object back.
    return nesneAta(uyeSirasi(ad), std::move(yeni));
}

Atama<VeriDizisi> VeriKaydi::diziAta(const QString& ad, std::unique_ptr<VeriDizisi> yeni)
{
    return diziAta(uyeSirasi(ad), std::move(yeni));
}

// The pointer is borrowed and the record stays the owner. Null can mean an unknown name, a member
// of another kind or an empty slot.
VeriKaydi* VeriKaydi::nesne(const QString& ad) const
{
    const VeriDegeri& d = deger(ad);
    const auto* p = std::get_if<std::unique_ptr<VeriKaydi>>(&d);
    return p ? p->get() : nullptr;
}

VeriDizisi* VeriKaydi::dizi(const QString& ad) const
{
    const VeriDegeri& d = deger(ad);
    const auto* p = std::get_if<std::unique_ptr<VeriDizisi>>(&d);
    return p ? p->get() : nullptr;
}

QString VeriKaydi::metin(const QString& ad) const
{
    const int i = uyeSirasi(ad);
    if (i < 0)
        return {};
    // An enumeration gives its identifier from sayimlar here, while the XML writer uses the wire
    // name from sayimAdlari. The other plain kinds read the same as on the wire.
    if (const auto* s = std::get_if<SayimDegeri>(&m_uyeler[i].deger)) {
        const TipTanimi* t = m_tipler->tip(m_uyeler[i].tanim->tip);
        return t ? t->sayimlar.value(s->sira) : QString();
    }
    return vkDegerMetni(m_uyeler[i].deger, {});
}

// ---- arrays ----

std::unique_ptr<VeriDizisi> VeriDizisi::olustur(const QString& tip, VeriTipleriPtr tipler)
{
    if (!tipler)
        return nullptr;
    const TipTanimi* t = tipler->tip(tip);
    if (!t || t->tur != TipTuru::Dizi)
        return nullptr;
    const std::optional<DegerTuru> oge = degerTuruBul(t->ogeTipi, tipler->bulucu());
    // An array whose items are arrays is refused, as is one whose element type is unknown.
    if (!oge || *oge == DegerTuru::Dizi)
        return nullptr;
    std::unique_ptr<VeriDizisi> d(new VeriDizisi);
    d->m_tip = t;
    d->m_ogeTuru = *oge;
    d->m_tipler = std::move(tipler);
    return d;
}

// The language leaves open in which order a vector destroys its elements, so the loop fixes it.
// The release hook therefore runs for the items from first to last.
VeriDizisi::~VeriDizisi()
{
    // Every element in order, each slot emptied, then the array itself.
    for (VeriDegeri& d : m_ogeler) {
        if (auto* p = std::get_if<std::unique_ptr<VeriKaydi>>(&d))
            p->reset();
    }
    m_ogeler.clear();
}

VeriKaydi* VeriDizisi::nesne(int i) const
{
    // The index must be within the array. An array of plain values gives null.
    const auto* p = std::get_if<std::unique_ptr<VeriKaydi>>(&m_ogeler[i]);
    return p ? p->get() : nullptr;
}

bool VeriDizisi::ekle(VeriDegeri d)
{
    if (!vkTuruTutar(d, m_ogeTuru))
        return false;
    m_ogeler.push_back(std::move(d));
    return true;
}

Atama<VeriKaydi> VeriDizisi::nesneEkle(std::unique_ptr<VeriKaydi> yeni)
{
    // Unlike a record's slot, an array does not take a null object through this method.
    if (!yeni)
        return {false, nullptr};
    if (yeni->m_sahibi) {
        yeni.release(); // NOLINT(bugprone-unused-return-value): its holder owns it
        return {false, nullptr};
    }
    if (m_ogeTuru != DegerTuru::Nesne || !yeni->turuMu(m_tip->ogeTipi) || ustundeMi(yeni.get()))
        return {false, std::move(yeni)};
    // Set before the move, since `yeni` is null afterwards.
    yeni->m_sahibi = this;
    m_ogeler.emplace_back(std::move(yeni));
    return {true, nullptr};
}

// ---- the writer's tables ----

namespace {

// How one member looks on the wire, worked out once from its definition and copied into the
// functions of its table entry, so they need no access to the definition later.
struct VkUyeBicimi {
    // Index of the member's slot in the record, counted over the whole class chain.
    int sira = 0;
    QString ad;           // element or attribute name on the wire
    unsigned bayrak = Element;
    Ad adAlani = Ad::Yok;
    bool secimli = true;
    DegerTuru tur = DegerTuru::Metin;
    QString tip;          // the member's type (arrays: the array type)
    QStringList sayimAdlari; // enumeration members: wire names
    // arrays
    bool sarili = false;
    // Name of each item's element; for an array without a wrapper these elements stand directly in
    // the record.
    QString ogeAdi;
    DegerTuru ogeTuru = DegerTuru::Metin;
    QString ogeTipi;
    QStringList ogeSayimAdlari;
};

void vkOgeYaz(QXmlStreamWriter& w, const VeriDegeri& oge, const VkUyeBicimi& b, const QString& ad,
              const SoapAdAlanlari& a)
{
    if (const auto* p = std::get_if<std::unique_ptr<VeriKaydi>>(&oge)) {
        // The table follows the object's own class, not the declared one, so an object of a
        // derived class is written with its added members. A null object writes nothing.
        if (*p)
            detail::kayitYazTanimla(w, (*p)->tipler()->tanim((*p)->tip().ad), p->get(), ad, b.bayrak, b.adAlani, a);
        return;
    }
    detail::degerElemaniYaz(w, ad, b.bayrak, b.adAlani, vkDegerMetni(oge, b.ogeSayimAdlari), a);
}

// Reads the children `cocuklar` as the items of `dizi`.
void vkDiziDoldur(VeriDizisi& dizi, const std::vector<const XmlDugum*>& cocuklar)
{
    const VeriTipleriPtr& tipler = dizi.tipler();
    const QString ogeTipi = dizi.tip().ogeTipi;
    // Looked up once for all items; stays empty unless the items are of an enumeration type.
    const QStringList adlar = vkSayimAdlari(ogeTipi, tipler->bulucu());
    for (const XmlDugum* c : cocuklar) {
        if (dizi.ogeTuru() == DegerTuru::Nesne) {
            std::unique_ptr<VeriKaydi> oge = VeriKaydi::olustur(ogeTipi, tipler);
            if (!oge)
                continue;
            detail::kayitOkuTanimla(tipler->tanim(ogeTipi), oge.get(), *c);
            dizi.nesneEkle(std::move(oge));
        } else {
            dizi.ekle(vkMetindenDeger(c->metin, dizi.ogeTuru(), adlar));
        }
    }
}

// Builds the write and read functions for one member, in three forms: object, array and plain
// value. They take the record as a void pointer, so a table made here may be used only with a
// VeriKaydi of the same class, whose slots match `b.sira`.
AlanTanimi vkAlan(const VkUyeBicimi& b)
{
    AlanTanimi f{b.ad, b.bayrak, b.adAlani, b.ogeAdi, {}, {}};
    switch (b.tur) {
    case DegerTuru::Nesne:
        f.yaz = [b](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            const auto* k = static_cast<const VeriKaydi*>(p);
            if (!k->belirtildi(b.sira))
                return;
            vkOgeYaz(w, k->deger(b.sira), b, b.ad, a);
        };
        f.oku = [b](void* p, const XmlDugum& d) {
            auto* k = static_cast<VeriKaydi*>(p);
            const XmlDugum* c = d.cocuk(b.ad);
            // A missing or nil element leaves the slot as olustur made it, so an optional member
            // stays unspecified.
            if (!c || c->nil)
                return;
            // The member's declared class, whatever an xsi:type says.
            std::unique_ptr<VeriKaydi> yeni = VeriKaydi::olustur(b.tip, k->tipler());
            if (!yeni)
                return;
            detail::kayitOkuTanimla(k->tipler()->tanim(b.tip), yeni.get(), *c);
            // Set by index and not by name, so a base member hidden by a redeclared one still gets
            // its own slot.
            k->nesneAta(b.sira, std::move(yeni));
        };
        break;
    case DegerTuru::Dizi:
        f.yaz = [b](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            const auto* k = static_cast<const VeriKaydi*>(p);
            if (!k->belirtildi(b.sira))
                return;
            const auto& dizi = std::get<std::unique_ptr<VeriDizisi>>(k->deger(b.sira));
            // A specified member holding no array or an empty one writes nothing.
            if (!dizi || dizi->boyut() == 0)
                return;
            if (b.sarili)
                detail::elemanBaslat(w, b.ad, b.bayrak, b.adAlani, a);
            for (int i = 0; i < dizi->boyut(); ++i)
                vkOgeYaz(w, dizi->oge(i), b, b.ogeAdi, a);
            if (b.sarili)
                detail::elemanBitir(w);
        };
        f.oku = [b](void* p, const XmlDugum& d) {
            auto* k = static_cast<VeriKaydi*>(p);
            const XmlDugum* kap = &d;
            // With a wrapper, the wrapper's presence decides: one with no items gives an empty
            // array and marks the member specified. Without a wrapper there is nothing to tell an
            // empty run from a missing one, so no items leaves the slot null.
            if (b.sarili) {
                kap = d.cocuk(b.ad);
                if (!kap)
                    return;
            }
            const std::vector<const XmlDugum*> cocuklar = detail::adliCocuklar(*kap, b.ogeAdi);
            if (!b.sarili && cocuklar.empty())
                return;
            if (std::unique_ptr<VeriDizisi> dizi = VeriDizisi::olustur(b.tip, k->tipler())) {
                vkDiziDoldur(*dizi, cocuklar);
                k->diziAta(b.sira, std::move(dizi));
            }
        };
        break;
    default:
        f.yaz = [b](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
            const auto* k = static_cast<const VeriKaydi*>(p);
            if (!k->belirtildi(b.sira))
                return;
            const QString s = vkDegerMetni(k->deger(b.sira), b.sayimAdlari);
            if (b.bayrak & Nitelik)
                detail::nitelikYaz(w, b.ad, b.bayrak, b.adAlani, s, a);
            else if (b.bayrak & Metin)
                detail::metinYaz(w, s);
            else
                detail::degerElemaniYaz(w, b.ad, b.bayrak, b.adAlani, s, a);
        };
        f.oku = [b](void* p, const XmlDugum& d) {
            auto* k = static_cast<VeriKaydi*>(p);
            std::optional<QString> s;
            if (b.bayrak & Nitelik) {
                // Testing for the name keeps an attribute with empty text apart from one that is
                // absent; only the absent one leaves the member untouched.
                if (d.nitelikler.contains(b.ad))
                    s = d.nitelikler.value(b.ad);
            } else if (b.bayrak & Metin) {
                // The record's own text is taken even when empty, so a text member is marked
                // specified by every read.
                s = d.metin;
            } else if (const XmlDugum* c = d.cocuk(b.ad); c && !c->nil) {
                s = c->metin;
            }
            if (!s)
                return;
            // Writes the slot directly, past the kind check in ata; this holds because
            // vkMetindenDeger returns the alternative that belongs to `b.tur`, the kind the slot
            // was made with.
            k->yuva(b.sira) = vkMetindenDeger(*s, b.tur, b.sayimAdlari);
            k->belirt(b.sira);
        };
        break;
    }
    return f;
}

} // namespace

KayitTanimi veriKaydiTanimi(const TipTanimi& t, const TipBulucu& bul)
{
    const std::vector<const TipTanimi*> zincir = vkSinifZinciri(t.ad, bul);
    // Compares addresses: `t` must be the very definition the finder returns for its name. A copy,
    // or a second definition with the same name, is refused.
    if (zincir.empty() || zincir.back() != &t)
        throw std::logic_error("no class chain for " + t.ad.toStdString());
    KayitTanimi k;
    k.tip = t.xmlAdi();
    k.ad = vkAdAlaniAdi(t.adAlani);
    int sira = 0;
    for (const TipTanimi* sinif : zincir) {
        // An inherited member is qualified with the namespace of the class that declares it, not
        // that of the class the table is for.
        const Ad sinifAdAlani = vkAdAlaniAdi(sinif->adAlani);
        for (const UyeTanimi& u : sinif->uyeler) {
            VkUyeBicimi b;
            // Runs on across the classes without restarting, which gives the slot order of
            // VeriKaydi::olustur.
            b.sira = sira++;
            b.ad = u.xmlAd.isEmpty() ? u.ad : u.xmlAd;
            // Nitelikli is masked out here and set again below, together with the namespace it
            // needs.
            b.bayrak = u.bayrak & (Nitelik | Metin | Bos | Sarili);
            // A namespace given on the member itself makes it qualified even without the flag, and
            // wins over the class's.
            if (!u.adAlani.isEmpty()) {
                b.bayrak |= Nitelikli;
                b.adAlani = vkAdAlaniAdi(u.adAlani);
            } else if (u.bayrak & Nitelikli) {
                b.bayrak |= Nitelikli;
                b.adAlani = sinifAdAlani;
            }
            b.secimli = u.secimli;
            b.tur = u.deger;
            b.tip = u.tip;
            b.sayimAdlari = vkSayimAdlari(u.tip, bul);
            // An array type used by a member with `tekrarli` and no Sarili flag gives !true ||
            // false, so no wrapper; either a single member or the flag gives one.
            if (u.deger == DegerTuru::Dizi) {
                const TipTanimi* dizi = bul(u.tip);
                if (!dizi || dizi->tur != TipTuru::Dizi)
                    throw std::logic_error("no array type " + u.tip.toStdString());
                // An unbounded member is a run of siblings; a single array
                // member wraps its items in one element.
                b.sarili = !u.tekrarli || (u.bayrak & Sarili);
                b.ogeTipi = dizi->ogeTipi;
                const std::optional<DegerTuru> ogeTuru = degerTuruBul(dizi->ogeTipi, bul);
                if (!ogeTuru)
                    throw std::logic_error("no element type " + dizi->ogeTipi.toStdString());
                b.ogeTuru = *ogeTuru;
                b.ogeSayimAdlari = vkSayimAdlari(dizi->ogeTipi, bul);
                // Order of choice for the item name: the member's own setting; without a wrapper,
                // the member's name; otherwise the XML name of a listed element type, or the plain
                // type name. A wrapped array of "string" with no setting thus has items called
                // "string".
                if (!u.ogeAdi.isEmpty())
                    b.ogeAdi = u.ogeAdi;
                else if (!b.sarili)
                    b.ogeAdi = b.ad;
                else if (const TipTanimi* oge = bul(dizi->ogeTipi))
                    b.ogeAdi = oge->xmlAdi();
                else
                    b.ogeAdi = dizi->ogeTipi;
            }
            k.alanlar.push_back(vkAlan(b));
        }
    }
    return k;
}

// Table for an array that is itself the element being written or read, not a member of a record.
// It has a single entry that handles all items, and its functions expect a VeriDizisi behind the
// void pointer.
KayitTanimi veriDizisiTanimi(const TipTanimi& t, const TipBulucu& bul)
{
    if (t.tur != TipTuru::Dizi)
        throw std::logic_error("no array type " + t.ad.toStdString());
    const TipTanimi* oge = bul(t.ogeTipi);
    const QString ogeAdi = oge ? oge->xmlAdi() : t.ogeTipi;
    const QStringList adlar = vkSayimAdlari(t.ogeTipi, bul);
    KayitTanimi k;
    k.tip = t.xmlAdi();
    k.ad = vkAdAlaniAdi(t.adAlani);
    AlanTanimi f{ogeAdi, HerCocuk, Ad::Yok, ogeAdi, {}, {}};
    f.yaz = [ogeAdi, adlar](const void* p, QXmlStreamWriter& w, const SoapAdAlanlari& a) {
        const auto* d = static_cast<const VeriDizisi*>(p);
        // Only the enumeration names are filled in; the defaults make each item an element without
        // a namespace.
        VkUyeBicimi b;
        b.ogeSayimAdlari = adlar;
        for (int i = 0; i < d->boyut(); ++i)
            vkOgeYaz(w, d->oge(i), b, ogeAdi, a);
    };
    f.oku = [](void* p, const XmlDugum& dugum) {
        // Every child is one item, whatever its name.
        auto* d = static_cast<VeriDizisi*>(p);
        // Collects pointers to the children, which stay owned by `dugum`, because vkDiziDoldur
        // takes the same list the named lookup gives.
        std::vector<const XmlDugum*> cocuklar;
        for (const XmlDugum& c : dugum.cocuklar)
            cocuklar.push_back(&c);
        vkDiziDoldur(*d, cocuklar);
    };
    k.alanlar.push_back(std::move(f));
    return k;
}

void veriKaydiYaz(QXmlStreamWriter& w, const VeriKaydi& k, const QString& ad, const SoapAdAlanlari& a)
{
    const KayitTanimi& t = k.tipler()->tanim(k.tip().ad);
    // `t.ad` is the namespace of the record's class, while `ad` is the element name the caller
    // chose.
    detail::kayitYazTanimla(w, t, &k, ad, Nitelikli, t.ad, a);
}

std::unique_ptr<VeriKaydi> veriKaydiOku(const XmlDugum& d, const QString& tip, const VeriTipleriPtr& tipler)
{
    // The type list is passed as a shared copy, so it can still be used below. An unknown type or
    // a null list gives null here, and the table is then not asked for, which would throw or use
    // the null list.
    std::unique_ptr<VeriKaydi> k = VeriKaydi::olustur(tip, tipler);
    if (k)
        detail::kayitOkuTanimla(tipler->tanim(tip), k.get(), d);
    return k;
}

void veriDizisiYaz(QXmlStreamWriter& w, const VeriDizisi& d, const QString& ad, const SoapAdAlanlari& a)
{
    const KayitTanimi& t = d.tipler()->tanim(d.tip().ad);
    detail::kayitYazTanimla(w, t, &d, ad, Nitelikli, t.ad, a);
}

std::unique_ptr<VeriDizisi> veriDizisiOku(const XmlDugum& d, const QString& tip, const VeriTipleriPtr& tipler)
{
    // Gives null for a type that is not an array or whose items cannot be held; otherwise the
    // result is an array, empty when the element has no children.
    std::unique_ptr<VeriDizisi> dizi = VeriDizisi::olustur(tip, tipler);
    if (dizi)
        detail::kayitOkuTanimla(tipler->tanim(tip), dizi.get(), d);
    return dizi;
}

} // namespace darvo::edocs::soap
