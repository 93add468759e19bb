#pragma once
// A record of a binding described as data (SoapTipTanimi.h): one slot per
// member of its class and of the classes it derives from (the base's first),
// and beside each optional member its specified flag.
//
// - Any assignment of an optional member sets its flag; nothing clears it.
//   A new record therefore writes none of its optional members; a required
//   member always holds a value, its default until assigned (0, false, an
//   empty text, the enumeration's first value).
// - Objects and arrays have one holder. Assigning an object or an array
//   member hands the value it replaces back to the caller; an object or
//   array that another record or array already holds is refused, as is one
//   that would come to hold itself.
// - Destroying a record releases, for its own class first, every object
//   element of its arrays of objects (members in declaration order, elements
//   in order), then its single object members in declaration order, then
//   does the same for the members of its base class.
//
// The records are written and read by the one record writer (SoapKayit.h):
// veriKaydiTanimi() makes the writer's table of a class, whose entries read
// and write the slots, so both bindings share every wire rule.

#include "db/Decimal.h"
#include "edocs/SoapKayit.h"
#include "edocs/SoapTipTanimi.h"

#include <QByteArray>
#include <QHash>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace darvo::edocs::soap {

class VeriKaydi;
class VeriDizisi;

// Finds a type of the binding by its name; nullptr for a name it does not have.
using TipBulucu = std::function<const TipTanimi*(const QString& ad)>;

// The types of one binding and the writer's tables made of them, each built
// once, when first asked for. Records keep their binding's types alive.
// One thread at a time.
class VeriTipleri {
public:
    explicit VeriTipleri(TipBulucu bul) : m_bul(std::move(bul)) {}
    // Over a list of types it keeps (the first of a name wins).
    static std::shared_ptr<const VeriTipleri> listeden(std::vector<TipTanimi> tipler);

    const TipTanimi* tip(const QString& ad) const { return m_bul(ad); }
    const TipBulucu& bulucu() const { return m_bul; }
    // The table of class `ad` (veriKaydiTanimi) or of array type `ad` used
    // as an answer (veriDizisiTanimi). Throws std::logic_error like them.
    const KayitTanimi& tanim(const QString& ad) const;

private:
    TipBulucu m_bul;
    std::shared_ptr<const std::vector<TipTanimi>> m_liste;
    mutable QHash<QString, std::shared_ptr<const KayitTanimi>> m_tanimlar;
};
using VeriTipleriPtr = std::shared_ptr<const VeriTipleri>;

// An enumeration value: its place in the enumeration's list.
struct SayimDegeri {
    int sira = 0;
    bool operator==(const SayimDegeri&) const = default;
};

// The value of one slot or one array item.
using VeriDegeri = std::variant<std::monostate, QString, qint32, qint64, bool, SayimDegeri, Decimal, QDate, QDateTime,
                                QTime, QByteArray, std::unique_ptr<VeriKaydi>, std::unique_ptr<VeriDizisi>>;

// The kind of value a type name stands for: the built-in names, else the
// kind of the binding's type (class, array, enumeration). nullopt for a name
// that is neither.
std::optional<DegerTuru> degerTuruBul(const QString& tip, const TipBulucu& bul);

// What records and arrays share: who holds them.
class VeriSahibi {
public:
    VeriSahibi() = default;
    VeriSahibi(const VeriSahibi&) = delete;
    VeriSahibi& operator=(const VeriSahibi&) = delete;
    virtual ~VeriSahibi() = default;

    // The record or array holding this one; nullptr for a free one.
    const VeriSahibi* sahibi() const { return m_sahibi; }

protected:
    // Whether `aday` is this one or one of its holders up the tree.
    bool ustundeMi(const VeriSahibi* aday) const;
    VeriSahibi* m_sahibi = nullptr;
    friend class VeriKaydi;
    friend class VeriDizisi;
};

// The result of assigning an object or array member or item.
template <class T>
struct Atama {
    bool kabul = false;
    // Accepted: the value replaced (nullptr when there was none).
    // Refused: the value offered, back to the caller (nullptr when another
    // holder keeps it).
    std::unique_ptr<T> geri;
};

class VeriKaydi : public VeriSahibi {
public:
    // A new record of class `tip`; nullptr when the lookup does not know it,
    // it is no class, or a type it refers to is missing.
    static std::unique_ptr<VeriKaydi> olustur(const QString& tip, VeriTipleriPtr tipler);
    ~VeriKaydi() override;

    const TipTanimi& tip() const { return *m_zincir.back(); }
    // The class and its bases, the outermost base first.
    const std::vector<const TipTanimi*>& zincir() const { return m_zincir; }
    const VeriTipleriPtr& tipler() const { return m_tipler; }
    // Whether `ad` is this record's class or one of its bases.
    bool turuMu(const QString& ad) const;
    // Written as the operation's parameter element itself: the wrapper
    // classes and what derives from them.
    bool literalParam() const;

    int uyeSayisi() const { return static_cast<int>(m_uyeler.size()); }
    const UyeTanimi& uye(int i) const { return *m_uyeler[i].tanim; }
    // A member's place; -1 when the class has no member of that name.
    int uyeSirasi(const QString& ad) const;
    // The specified flag; a required member always counts as specified.
    bool belirtildi(int i) const;
    bool belirtildi(const QString& ad) const;
    const VeriDegeri& deger(int i) const { return m_uyeler[i].deger; }
    const VeriDegeri& deger(const QString& ad) const;

    // Assigns a plain value (text, numbers, Boolean, enumeration, decimal,
    // dates and times, bytes). False, and nothing changes, for an unknown
    // member, an object or array member, or a value of another kind.
    bool ata(const QString& ad, VeriDegeri d);
    // Assigns an enumeration value by its identifier ("READ_").
    bool sayimAta(const QString& ad, const QString& tanimlayici);
    Atama<VeriKaydi> nesneAta(const QString& ad, std::unique_ptr<VeriKaydi> yeni);
    Atama<VeriDizisi> diziAta(const QString& ad, std::unique_ptr<VeriDizisi> yeni);
    // The same by the member's place (a base's member a subclass hides).
    Atama<VeriKaydi> nesneAta(int i, std::unique_ptr<VeriKaydi> yeni);
    Atama<VeriDizisi> diziAta(int i, std::unique_ptr<VeriDizisi> yeni);

    VeriKaydi* nesne(const QString& ad) const;
    VeriDizisi* dizi(const QString& ad) const;
    // A plain member's text, enumeration by identifier; empty for others.
    QString metin(const QString& ad) const;

    // The slot itself, for the reader storing a plain value it parsed (no
    // kind checks; objects and arrays go through nesneAta and diziAta).
    VeriDegeri& yuva(int i) { return m_uyeler[i].deger; }
    void belirt(int i) { m_uyeler[i].belirtildi = true; }

    // Called for every record when its destruction starts; for tests of the
    // release order. Pass an empty function to stop.
    static void birakmaKancasi(std::function<void(const VeriKaydi&)> kanca);

private:
    struct Yuva {
        const UyeTanimi* tanim = nullptr;
        int duzey = 0; // index into m_zincir of the class that declares it
        DegerTuru tur = DegerTuru::Metin;
        QString ogeTipi; // arrays: the array type
        VeriDegeri deger;
        bool belirtildi = false;
    };
    VeriKaydi() = default;
    int yerelSira(const QString& ad) const;
    template <class T>
    Atama<T> sahiplikAta(int i, std::unique_ptr<T> yeni, DegerTuru tur);

    std::vector<const TipTanimi*> m_zincir;
    std::vector<Yuva> m_uyeler;
    VeriTipleriPtr m_tipler;
};

// An array of the binding: items of its element type, each object item held
// by the array.
class VeriDizisi : public VeriSahibi {
public:
    // nullptr when `tip` is no array type of the lookup.
    static std::unique_ptr<VeriDizisi> olustur(const QString& tip, VeriTipleriPtr tipler);
    ~VeriDizisi() override;

    const TipTanimi& tip() const { return *m_tip; }
    const VeriTipleriPtr& tipler() const { return m_tipler; }
    DegerTuru ogeTuru() const { return m_ogeTuru; }
    int boyut() const { return static_cast<int>(m_ogeler.size()); }
    const VeriDegeri& oge(int i) const { return m_ogeler[i]; }
    VeriKaydi* nesne(int i) const;

    // Appends a plain item of the element's kind; false for another kind.
    bool ekle(VeriDegeri d);
    // Appends an object item of the element's class (or one derived from it).
    Atama<VeriKaydi> nesneEkle(std::unique_ptr<VeriKaydi> yeni);

private:
    VeriDizisi() = default;
    const TipTanimi* m_tip = nullptr;
    DegerTuru m_ogeTuru = DegerTuru::Metin;
    std::vector<VeriDegeri> m_ogeler;
    VeriTipleriPtr m_tipler;
};

// The writer's table of class `t`: its members (the bases' first) with their
// forms, wire names and namespaces, reading and writing the slots of a
// VeriKaydi. Throws std::logic_error for a type the lookup does not know or
// a namespace the writer has no name for.
KayitTanimi veriKaydiTanimi(const TipTanimi& t, const TipBulucu& bul);
// The table of an array type used as an answer: every child of the answer's
// element is one item, written under the element type's XML name.
KayitTanimi veriDizisiTanimi(const TipTanimi& t, const TipBulucu& bul);

// Writes a record of the binding as the element `ad`, qualified in the
// namespace of its class (the literal parameter of an operation); reads an
// element into a new record of class `tip` (never the class an xsi:type
// names). Arrays used as answers alike.
void veriKaydiYaz(QXmlStreamWriter& w, const VeriKaydi& k, const QString& ad, const SoapAdAlanlari& a);
std::unique_ptr<VeriKaydi> veriKaydiOku(const XmlDugum& d, const QString& tip, const VeriTipleriPtr& tipler);
void veriDizisiYaz(QXmlStreamWriter& w, const VeriDizisi& d, const QString& ad, const SoapAdAlanlari& a);
std::unique_ptr<VeriDizisi> veriDizisiOku(const XmlDugum& d, const QString& tip, const VeriTipleriPtr& tipler);

// The writer's name of a namespace URI of the bindings; nullopt for one it
// does not know.
std::optional<Ad> adAlaniAdi(const QString& uri, const SoapAdAlanlari& a = {});

} // namespace darvo::edocs::soap
