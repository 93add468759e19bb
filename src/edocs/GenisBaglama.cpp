/*
 * Turns a line-based declaration text into the type and operation tables of a SOAP binding. It
 * works in two passes: satirOku stores the types of each line under their names with their members
 * still raw, then cozumle resolves bases, members and array items. A base or member type may
 * therefore be declared further down than its use; only the shape of an `ogeler` line must come
 * first. A faulty declaration throws and yields no partial binding. The binding of the embedded
 * declaration is read once and shared.
 */
#include "edocs/GenisBaglama.h"

#include "edocs/SoapKayit.h"
#include "edocs/XmlAdAlanlari.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace darvo::edocs::soap {

// An unknown alias gives an empty string and not an error; the reader's adAlani and uyeCoz turn
// that into a message with the line number.
QString genisAdAlani(const QString& takma)
{
    static const QHash<QString, QString> adlar = [] {
        const SoapAdAlanlari a;
        return QHash<QString, QString>{
            {QStringLiteral("svc"), a.uri(Ad::Servis)},
            {QStringLiteral("ortak"), a.uri(Ad::Ortak)},
            {QStringLiteral("gib"), a.uri(Ad::Gib)},
            {QStringLiteral("xmime"), a.uri(Ad::Xmime)},
            {QStringLiteral("xsd"), a.uri(Ad::Xsd)},
            {QStringLiteral("para"), a.uri(Ad::Para54217)},
            {QStringLiteral("cac"), ad_alani::UblCac},
            {QStringLiteral("cbc"), ad_alani::UblCbc},
            {QStringLiteral("udt"), ad_alani::UblUdt},
            {QStringLiteral("cct"), ad_alani::CoreComponentTypes},
        };
    }();
    return adlar.value(takma);
}

namespace {

// A member as written in the declaration, resolved once every type is known.
struct GbHamUye {
    QString ad, tip, kart; // kart: "?", "1" or "*"
    unsigned bayrak = 0;
    QString adAlaniTakma; // q:NS, or the record's own for a bare q
    bool nitelikli = false;
    // Set for an aggregate's member written as a single word; uyeCoz then insists that its type is
    // an element class.
    bool referans = false;
    QString ogeAdi;
};

// The line number is kept with the type so that an error found in the second pass can still point
// at the declaration.
struct GbHamTip {
    TipTanimi tip;
    std::vector<GbHamUye> uyeler;
    int satir = 0;
};

// Lines count from 1; 0 is passed when the fault belongs to no single line. Because this never
// returns, callers go on after a check as if it had passed.
[[noreturn]] void gbHata(int satir, const QString& mesaj)
{
    throw std::runtime_error(QStringLiteral("genis_baglama.tanim, satır %1: %2").arg(satir).arg(mesaj).toStdString());
}

// The XML name of a class whose own name carries a marker to keep it unique: "NoteType2" gives
// "NoteType". An empty result means there is no separate name. A final 2 or 3 is always taken as a
// marker, so a name that really ends in one of them would lose it.
QString gbDisAd(const QString& ad)
{
    if (ad == QLatin1String("Name_"))
        return QStringLiteral("Name");
    if (ad.endsWith(QLatin1Char('2')) || ad.endsWith(QLatin1Char('3')))
        return ad.chopped(1);
    return {};
}

// A trailing underscore belongs to the declared name only: "ID_" is "ID" in the XML.
QString gbTelAdi(const QString& ad)
{
    return ad.endsWith(QLatin1Char('_')) ? ad.chopped(1) : ad;
}

// Keep this set in step with the table in gbTemelDeger: uyeCoz accepts a name found here, and one
// lacking from the table would silently be handled as text.
const QSet<QString>& gbTemelTipler()
{
    static const QSet<QString> t{QStringLiteral("string"), QStringLiteral("token"),    QStringLiteral("int"),
                                 QStringLiteral("long"),   QStringLiteral("boolean"),  QStringLiteral("decimal"),
                                 QStringLiteral("date"),   QStringLiteral("dateTime"), QStringLiteral("time"),
                                 QStringLiteral("bytes")};
    return t;
}

DegerTuru gbTemelDeger(const QString& tip)
{
    static const QHash<QString, DegerTuru> d{
        {QStringLiteral("string"), DegerTuru::Metin},    {QStringLiteral("token"), DegerTuru::Metin},
        {QStringLiteral("int"), DegerTuru::Int},         {QStringLiteral("long"), DegerTuru::Long},
        {QStringLiteral("boolean"), DegerTuru::Mantik},  {QStringLiteral("decimal"), DegerTuru::Ondalik},
        {QStringLiteral("date"), DegerTuru::Tarih},      {QStringLiteral("dateTime"), DegerTuru::TarihSaat},
        {QStringLiteral("time"), DegerTuru::Saat},       {QStringLiteral("bytes"), DegerTuru::Bayt},
    };
    return d.value(tip, DegerTuru::Metin);
}

// Pieces are trimmed and blank ones dropped, so doubled spaces or a closing separator do no harm:
// "a; b;" split at ';' gives "a" and "b".
QStringList gbParcala(const QString& s, QChar ayrac)
{
    QStringList out;
    for (const QString& p : s.split(ayrac, Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// "NAME TYPE CARD [flag ...]" of a record.
GbHamUye gbUyeOku(const QString& metin, int satir)
{
    // "Id_ string ? @ q:cbc" is read as name "Id_", type "string", card "?", the Nitelik bit, and
    // qualified with the alias "cbc". The first three words have fixed places; the flags after
    // them may come in any order.
    const QStringList s = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (s.size() < 3)
        gbHata(satir, QStringLiteral("üye eksik: ") + metin);
    GbHamUye u;
    u.ad = s[0];
    u.tip = s[1];
    u.kart = s[2];
    if (u.kart != QLatin1String("?") && u.kart != QLatin1String("1") && u.kart != QLatin1String("*"))
        gbHata(satir, QStringLiteral("bilinmeyen sayı: ") + metin);
    for (qsizetype i = 3; i < s.size(); ++i) {
        const QString& b = s[i];
        if (b == QLatin1String("@"))
            u.bayrak |= Nitelik;
        else if (b == QLatin1String("^"))
            u.bayrak |= Metin;
        else if (b == QLatin1String("~"))
            u.bayrak |= Bos;
        else if (b == QLatin1String("q"))
            u.nitelikli = true;
        else if (b.startsWith(QLatin1String("q:"))) {
            // The alias is only stored here; uyeCoz looks it up and reports an unknown one.
            u.nitelikli = true;
            u.adAlaniTakma = b.mid(2);
        } else if (b.startsWith(QLatin1String("oge=")))
            u.ogeAdi = b.mid(4);
        else
            gbHata(satir, QStringLiteral("bilinmeyen işaret: ") + b);
    }
    return u;
}

// An aggregate's member: "NAME", "NAME*", "NAME Class", "NAME Class*", "... u".
GbHamUye gbToplamUyesiOku(const QString& metin, int satir)
{
    QStringList s = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    GbHamUye u;
    u.kart = QStringLiteral("?");
    // Cuts the star off the word itself, so it has to run before the word is copied into the
    // member.
    const auto yildiz = [&](QString& x) {
        if (x.endsWith(QLatin1Char('*'))) {
            x.chop(1);
            u.kart = QStringLiteral("*");
        }
    };
    // One word is both name and type: "Note*" becomes a repeated member Note of the element class
    // Note, qualified with cbc.
    if (s.size() == 1) {
        yildiz(s[0]);
        u.ad = s[0];
        u.tip = s[0];
        u.referans = true;
        u.nitelikli = true;
        u.adAlaniTakma = QStringLiteral("cbc");
        return u;
    }
    if (s.size() < 2 || s.size() > 3 || (s.size() == 3 && s[2] != QLatin1String("u")))
        gbHata(satir, QStringLiteral("toplam üyesi okunamadı: ") + metin);
    u.ad = s[0];
    yildiz(s[1]);
    u.tip = s[1];
    // Two words leave the alias empty, which uyeCoz reads as the aggregate's own namespace. A
    // third word "u" makes the member unqualified.
    u.nitelikli = s.size() == 2;
    return u;
}

// Holds the state of one reading. Use an object once: oku moves the collected lists out at the
// end, while the name table stays filled.
class GbOkuyucu {
public:
    GenisBaglama oku(const QByteArray& bildirim)
    {
        const QStringList satirlar = QString::fromUtf8(bildirim).split(QLatin1Char('\n'));
        for (int i = 0; i < satirlar.size(); ++i) {
            const QString s = satirlar[i].trimmed();
            if (s.isEmpty() || s.startsWith(QLatin1Char('#')))
                continue;
            satirOku(s, i + 1);
        }
        cozumle();
        GenisBaglama g;
        // Classes go out ahead of arrays and enumerations. This must follow cozumle, which still
        // finds types through these vectors.
        for (GbHamTip& t : m_siniflar)
            g.tipler.push_back(std::move(t.tip));
        for (GbHamTip& t : m_digerleri)
            g.tipler.push_back(std::move(t.tip));
        g.arayuz = std::move(m_arayuz);
        return g;
    }

private:
    std::vector<GbHamTip> m_siniflar;  // classes, in declaration order
    std::vector<GbHamTip> m_digerleri; // arrays, then enumerations
    // Holds indexes and not pointers, because both vectors grow while lines are read and would
    // move their elements.
    QHash<QString, std::pair<bool, size_t>> m_adlar; // name -> (class?, index)
    QSet<QString> m_ogeSiniflari;                      // element classes of cbc
    struct IslemHam {
        IslemTanimi islem;
        int satir;
    };
    // Operations wait here with their line until cozumle can check that their request and response
    // types exist.
    std::vector<IslemHam> m_islemler;
    ArayuzTanimi m_arayuz;

    QString adAlani(const QString& takma, int satir)
    {
        const QString u = genisAdAlani(takma);
        if (u.isEmpty())
            gbHata(satir, QStringLiteral("bilinmeyen ad alanı: ") + takma);
        return u;
    }

    // Adds a class and refuses a name already taken by a class, array or enumeration. The base is
    // not checked here, since it may be declared later; cozumle does that. The returned reference,
    // like a pointer from sinif, may dangle once another class is added.
    TipTanimi& sinifEkle(const QString& ns, const QString& ad, const QString& taban, int satir,
                         std::vector<GbHamUye> uyeler = {}, bool param = false)
    {
        if (m_adlar.contains(ad))
            gbHata(satir, QStringLiteral("iki kez tanımlı: ") + ad);
        GbHamTip h;
        h.tip.ad = ad;
        h.tip.tur = TipTuru::Sinif;
        h.tip.adAlani = adAlani(ns, satir);
        h.tip.disAd = gbDisAd(ad);
        h.tip.taban = taban;
        h.tip.literalParam = param;
        h.tip.sarmalayici = param;
        h.uyeler = std::move(uyeler);
        h.satir = satir;
        // The size is taken before the push, so it is the index the new class is about to get.
        m_adlar.insert(ad, {true, m_siniflar.size()});
        m_siniflar.push_back(std::move(h));
        return m_siniflar.back().tip;
    }

    // Null for an unknown name, and also for one that belongs to an array or an enumeration.
    const TipTanimi* sinif(const QString& ad) const
    {
        const auto it = m_adlar.constFind(ad);
        return it != m_adlar.cend() && it->first ? &m_siniflar[it->second].tip : nullptr;
    }

    // The element classes named in parentheses, derived from `taban`.
    void ogeSiniflari(const QString& parantez, const QString& taban, int satir)
    {
        for (const QString& o : gbParcala(parantez, QLatin1Char(' '))) {
            sinifEkle(QStringLiteral("cbc"), o, taban, satir);
            m_ogeSiniflari.insert(o);
        }
    }

    // "Class [: Base] [(Elements)] [!param]" before " = ".
    struct Baslik {
        QString ad, taban, ogeler;
        bool param = false;
    };
    // "B : A (X Y) !param" gives ad "B", taban "A", ogeler "X Y" and param true. The marker and
    // the parentheses are cut out first, so that only the name and the base are left for the split
    // at ':'.
    static Baslik baslikOku(QString s, int satir)
    {
        Baslik b;
        if (s.contains(QLatin1String("!param"))) {
            b.param = true;
            s.remove(QStringLiteral("!param"));
        }
        const qsizetype ac = s.indexOf(QLatin1Char('('));
        if (ac >= 0) {
            const qsizetype kapa = s.indexOf(QLatin1Char(')'), ac);
            if (kapa < 0)
                gbHata(satir, QStringLiteral("kapanmayan parantez"));
            b.ogeler = s.mid(ac + 1, kapa - ac - 1);
            s = s.left(ac) + s.mid(kapa + 1);
        }
        const QStringList p = gbParcala(s, QLatin1Char(':'));
        if (p.isEmpty() || p.size() > 2)
            gbHata(satir, QStringLiteral("sınıf başlığı okunamadı"));
        b.ad = p[0];
        if (p.size() == 2)
            b.taban = p[1];
        return b;
    }

    // Looks for the equals sign with its spaces, so the "oge=" flag of a member is not taken for
    // the separator. Without a separator the second half is empty, which makes a class with no
    // members.
    static std::pair<QString, QString> esitlikBol(const QString& s)
    {
        const qsizetype i = s.indexOf(QLatin1String(" = "));
        if (i < 0)
            return {s.trimmed(), {}};
        return {s.left(i).trimmed(), s.mid(i + 3).trimmed()};
    }

    std::vector<GbHamUye> uyeler(const QString& liste, int satir)
    {
        std::vector<GbHamUye> out;
        for (const QString& u : gbParcala(liste, QLatin1Char(';')))
            out.push_back(gbUyeOku(u, satir));
        return out;
    }

    // The first pass: the first word selects the form of the line and the rest is stored
    // unresolved. A word not known here is an error, so a new form needs its own branch.
    void satirOku(const QString& s, int satir)
    {
        const qsizetype bosluk = s.indexOf(QLatin1Char(' '));
        const QString komut = s.left(bosluk);
        const QString geri = s.mid(bosluk + 1).trimmed();
        if (komut == QLatin1String("arayuz")) {
            const QStringList p = gbParcala(geri, QLatin1Char(' '));
            if (p.size() != 3)
                gbHata(satir, QStringLiteral("arayüz satırı okunamadı"));
            m_arayuz.ad = p[0];
            // cozumle takes an empty kimlik as the sign that no interface line was read.
            m_arayuz.kimlik = p[1];
            m_arayuz.adAlani = adAlani(p[2], satir);
            m_arayuz.birim = QStringLiteral("genis");
        } else if (komut == QLatin1String("sinif")) {
            // "svc Foo : Bar = Id string ?" gives the alias "svc", the class Foo with the base
            // Bar, and one optional member Id.
            const qsizetype b = geri.indexOf(QLatin1Char(' '));
            const QString ns = geri.left(b);
            const auto [bas, liste] = esitlikBol(geri.mid(b + 1));
            const Baslik h = baslikOku(bas, satir);
            sinifEkle(ns, h.ad, h.taban, satir, uyeler(liste, satir), h.param);
            ogeSiniflari(h.ogeler, h.ad, satir);
        } else if (komut == QLatin1String("toplam")) {
            const auto [bas, liste] = esitlikBol(geri);
            const Baslik h = baslikOku(bas, satir);
            std::vector<GbHamUye> u;
            for (const QString& m : gbParcala(liste, QLatin1Char(';')))
                u.push_back(gbToplamUyesiOku(m, satir));
            // An aggregate is placed in the cac namespace and gets no base; of its header, the
            // name and the element list are used.
            sinifEkle(QStringLiteral("cac"), h.ad, {}, satir, std::move(u));
            ogeSiniflari(h.ogeler, h.ad, satir);
        } else if (komut == QLatin1String("ogeler")) {
            const qsizetype iki = geri.indexOf(QLatin1Char(':'));
            if (iki < 0)
                gbHata(satir, QStringLiteral("ögeler satırında şekil yok"));
            const QString sekil = geri.left(iki).trimmed();
            const TipTanimi* st = sinif(sekil);
            if (!st)
                gbHata(satir, QStringLiteral("bilinmeyen şekil: ") + sekil);
            // Copied out before the loop: sinifEkle grows m_siniflar, after which `st` may point
            // to freed memory.
            const QString sekilXml = st->xmlAdi();
            for (const QString& o : gbParcala(geri.mid(iki + 1), QLatin1Char(' '))) {
                const QString tipAdi = gbTelAdi(o) + QStringLiteral("Type");
                QString taban = sekil;
                // With a shape whose XML name is "CodeType", the element "Note" gets a class
                // NoteType derived from the shape, and Note derives from NoteType. The element
                // "Code" would need a CodeType, which is the shape itself, so it derives from the
                // shape directly.
                if (tipAdi != sekilXml) {
                    QString ad = tipAdi;
                    // If NoteType is taken the class becomes NoteType2, and gbDisAd gives it
                    // "NoteType" as its XML name again.
                    for (int n = 2; m_adlar.contains(ad); ++n)
                        ad = tipAdi + QString::number(n);
                    sinifEkle(QStringLiteral("cbc"), ad, sekil, satir);
                    taban = ad;
                }
                sinifEkle(QStringLiteral("cbc"), o, taban, satir);
                m_ogeSiniflari.insert(o);
            }
        } else if (komut == QLatin1String("islem")) {
            islemOku(geri, satir);
        } else if (komut == QLatin1String("islemx")) {
            const QStringList p = gbParcala(geri, QLatin1Char(' '));
            if (p.size() != 4)
                gbHata(satir, QStringLiteral("islemx satırı okunamadı"));
            // The words are the operation, its namespace alias, the request and the response.
            // Unlike `islem`, this form creates no classes: both types need lines of their own.
            m_islemler.push_back({{p[0], p[2], p[3], p[2], p[3], adAlani(p[1], satir)}, satir});
        } else if (komut == QLatin1String("dizi")) {
            diziOku(geri, satir);
        } else if (komut == QLatin1String("sayim")) {
            const auto [bas, liste] = esitlikBol(geri);
            const QStringList p = gbParcala(bas, QLatin1Char(' '));
            if (p.size() != 2)
                gbHata(satir, QStringLiteral("sayım satırı okunamadı"));
            if (m_adlar.contains(p[1]))
                gbHata(satir, QStringLiteral("iki kez tanımlı: ") + p[1]);
            GbHamTip h;
            h.tip.ad = p[1];
            h.tip.tur = TipTuru::Sayim;
            h.tip.adAlani = adAlani(p[0], satir);
            // An enumeration may also carry the underscore marker: "Status2" and "Status_" both
            // get the outer name "Status".
            h.tip.disAd = gbDisAd(p[1]).isEmpty() && p[1].endsWith(QLatin1Char('_')) ? gbTelAdi(p[1])
                                                                                       : gbDisAd(p[1]);
            h.tip.sayimlar = gbParcala(liste, QLatin1Char(' '));
            // sayimAdlari gets one entry for each value, so the two lists run in parallel. A value
            // such as "None_" is written as "None" and gets a name pair as well.
            for (const QString& d : h.tip.sayimlar) {
                h.tip.sayimAdlari << gbTelAdi(d);
                if (d.endsWith(QLatin1Char('_')))
                    h.tip.adCiftleri.append({d, gbTelAdi(d)});
            }
            h.satir = satir;
            m_adlar.insert(p[1], {false, m_digerleri.size()});
            m_digerleri.push_back(std::move(h));
        } else {
            gbHata(satir, QStringLiteral("bilinmeyen satır: ") + komut);
        }
    }

    // One line creates the whole set of types of an operation. "Login" gives LoginRequest2 with
    // the request members and LoginRequest derived from it, then LoginResponse2 and LoginResponse
    // in the same way. The request side derives from the class REQUEST, so the declaration must
    // contain one or cozumle throws.
    void islemOku(const QString& geri, int satir)
    {
        const qsizetype ok = geri.indexOf(QLatin1String("=>"));
        if (ok < 0)
            gbHata(satir, QStringLiteral("işlemin cevabı yok"));
        const auto [bas, istekListe] = esitlikBol(geri.left(ok).trimmed());
        const QString cevap = geri.mid(ok + 2).trimmed();
        const QString& islem = bas;
        const QString istek2 = islem + QStringLiteral("Request2");
        const QString istek = islem + QStringLiteral("Request");
        const QString cevapAdi = islem + QStringLiteral("Response");
        const QString svc = QStringLiteral("svc");
        sinifEkle(svc, istek2, QStringLiteral("REQUEST"), satir, uyeler(istekListe, satir), true);
        sinifEkle(svc, istek, istek2, satir);
        // A response written as "dizi X" is itself an array of X, so there is no Response2 class
        // and no member list.
        if (cevap.startsWith(QLatin1String("dizi "))) {
            GbHamTip h;
            h.tip.ad = cevapAdi;
            h.tip.tur = TipTuru::Dizi;
            h.tip.adAlani = adAlani(svc, satir);
            h.tip.ogeTipi = cevap.mid(5).trimmed();
            h.satir = satir;
            m_adlar.insert(cevapAdi, {false, m_digerleri.size()});
            m_digerleri.push_back(std::move(h));
        } else {
            sinifEkle(svc, cevapAdi + QStringLiteral("2"), {}, satir, uyeler(cevap, satir), true);
            sinifEkle(svc, cevapAdi, cevapAdi + QStringLiteral("2"), satir);
        }
        m_islemler.push_back({{islem, istek, cevapAdi, istek, cevapAdi, adAlani(svc, satir)}, satir});
    }

    void diziOku(const QString& geri, int satir)
    {
        QString s = geri;
        GbHamTip h;
        h.tip.tur = TipTuru::Dizi;
        if (s.contains(QLatin1String("!param"))) {
            h.tip.literalParam = true;
            // Removed before the split; otherwise it would end up in the item type or count as a
            // word of the header.
            s.remove(QStringLiteral("!param"));
        }
        const auto [bas, oge] = esitlikBol(s.trimmed());
        const QStringList p = gbParcala(bas, QLatin1Char(' '));
        if (p.isEmpty() || p.size() > 2)
            gbHata(satir, QStringLiteral("dizi satırı okunamadı"));
        h.tip.ad = p.last();
        if (p.size() == 2)
            h.tip.adAlani = adAlani(p[0], satir); // else the element's, once known
        h.tip.ogeTipi = oge;
        if (oge.isEmpty()) {
            if (!h.tip.ad.startsWith(QLatin1String("Array_Of_")))
                gbHata(satir, QStringLiteral("dizinin öge tipi yok: ") + h.tip.ad);
            // With no item type given, the name supplies it: "Array_Of_PARTY" without its nine
            // leading characters is "PARTY".
            h.tip.ogeTipi = h.tip.ad.mid(9);
        }
        h.tip.disAd = gbDisAd(h.tip.ad);
        h.satir = satir;
        if (m_adlar.contains(h.tip.ad))
            gbHata(satir, QStringLiteral("iki kez tanımlı: ") + h.tip.ad);
        m_adlar.insert(h.tip.ad, {false, m_digerleri.size()});
        m_digerleri.push_back(std::move(h));
    }

    // Finds any declared type, whatever its kind. Null also comes back for basic types such as
    // "string", which are not in the table. The pointers stay valid during cozumle, since it adds
    // no types.
    const TipTanimi* tip(const QString& ad) const
    {
        const auto it = m_adlar.constFind(ad);
        if (it == m_adlar.cend())
            return nullptr;
        return it->first ? &m_siniflar[it->second].tip : &m_digerleri[it->second].tip;
    }

    // The Array_Of_ array whose items are `oge` (one only).
    QString diziBul(const QString& oge, int satir) const
    {
        // All arrays are searched even after a match: with two candidates the choice would depend
        // on the order of declaration, so that is refused.
        QString bulunan;
        for (const GbHamTip& h : m_digerleri) {
            if (h.tip.tur == TipTuru::Dizi && h.tip.ogeTipi == oge && h.tip.ad.startsWith(QLatin1String("Array_Of_"))) {
                if (!bulunan.isEmpty())
                    gbHata(satir, QStringLiteral("birden çok dizi tutuyor: ") + oge);
                bulunan = h.tip.ad;
            }
        }
        if (bulunan.isEmpty())
            gbHata(satir, QStringLiteral("dizisi yok: ") + oge);
        return bulunan;
    }

    // The second pass, run once all lines are read. Operations come last, and their definitions
    // reach m_arayuz only after both of their types are found.
    void cozumle()
    {
        // Arrays take the namespace of their items.
        for (GbHamTip& h : m_digerleri) {
            if (h.tip.tur != TipTuru::Dizi)
                continue;
            // Items may be of a basic type or a class; an enumeration or another array is refused.
            if (!gbTemelTipler().contains(h.tip.ogeTipi) && !sinif(h.tip.ogeTipi))
                gbHata(h.satir, QStringLiteral("bilinmeyen öge tipi: ") + h.tip.ogeTipi);
            if (h.tip.adAlani.isEmpty()) {
                // An array of a basic type has no class to take a namespace from, so its line must
                // name one.
                if (const TipTanimi* o = sinif(h.tip.ogeTipi))
                    h.tip.adAlani = o->adAlani;
                else
                    gbHata(h.satir, QStringLiteral("dizinin ad alanı yok: ") + h.tip.ad);
            }
        }
        for (GbHamTip& h : m_siniflar) {
            if (!h.tip.taban.isEmpty() && !sinif(h.tip.taban))
                gbHata(h.satir, QStringLiteral("bilinmeyen taban: ") + h.tip.taban);
            for (const GbHamUye& ham : h.uyeler)
                h.tip.uyeler.push_back(uyeCoz(h.tip, ham, h.satir));
            for (const UyeTanimi& u : h.tip.uyeler) {
                // Only a member that differs from the default gets a pair. "ID_" in the record's
                // own namespace gives [ExtName="ID"]; from another namespace it gets Namespace and
                // ExtName together. An unqualified member has an empty adAlani and does not count
                // as foreign.
                const bool adDegisir = u.ad.endsWith(QLatin1Char('_'));
                const bool baskaAlan = !u.adAlani.isEmpty() && u.adAlani != h.tip.adAlani;
                if (baskaAlan && adDegisir)
                    h.tip.adCiftleri.append(
                        {u.ad, QStringLiteral("[Namespace=\"%1\", ExtName=\"%2\"]").arg(u.adAlani, u.xmlAd)});
                else if (baskaAlan)
                    h.tip.adCiftleri.append({u.ad, QStringLiteral("[Namespace=\"%1\"]").arg(u.adAlani)});
                else if (adDegisir)
                    h.tip.adCiftleri.append({u.ad, QStringLiteral("[ExtName=\"%1\"]").arg(u.xmlAd)});
                // Added as a second pair under the same member name, so a lookup by name must
                // expect more than one.
                if (!u.ogeAdi.isEmpty())
                    h.tip.adCiftleri.append({u.ad, QStringLiteral("[ArrayItemName=\"%1\"]").arg(u.ogeAdi)});
            }
        }
        for (const IslemHam& i : m_islemler) {
            if (!tip(i.islem.istek) || !tip(i.islem.cevap))
                gbHata(i.satir, QStringLiteral("işlemin sınıfı yok: ") + i.islem.ad);
            m_arayuz.islemler.push_back(i.islem);
        }
        if (m_arayuz.kimlik.isEmpty())
            gbHata(0, QStringLiteral("arayüz satırı yok"));
    }

    UyeTanimi uyeCoz(const TipTanimi& kayit, const GbHamUye& ham, int satir) const
    {
        UyeTanimi u;
        u.ad = ham.ad;
        u.bayrak = ham.bayrak;
        // Both "?" and "*" make a member optional, but one with the Metin flag never is.
        u.secimli = ham.kart != QLatin1String("1") && !(ham.bayrak & Metin);
        u.referans = ham.referans;
        u.xmlAd = gbTelAdi(ham.ad);
        u.ogeAdi = ham.ogeAdi;
        QString tipAdi = ham.tip;
        const TipTanimi* t = tip(tipAdi);
        // A repeated member names its item type: "PARTY" with "*" is switched to the Array_Of_
        // array that holds PARTY. A type that is already an array stays as it is.
        if (ham.kart == QLatin1String("*") && !(t && t->tur == TipTuru::Dizi)) {
            tipAdi = diziBul(tipAdi, satir);
            t = tip(tipAdi);
        }
        u.tip = tipAdi;
        // Declared types are tried before the basic ones, for which `t` is null.
        if (t && t->tur == TipTuru::Dizi) {
            u.deger = DegerTuru::Dizi;
            if (ham.kart == QLatin1String("*"))
                u.tekrarli = true;
            else
                u.bayrak |= Sarili; // one array element wrapping its items
        } else if (t && t->tur == TipTuru::Sinif) {
            u.deger = DegerTuru::Nesne;
        } else if (t && t->tur == TipTuru::Sayim) {
            // The currency code travels as its text: the code list is not held.
            u.deger = t->ad == QLatin1String("CurrencyCodeContentType") ? DegerTuru::Metin : DegerTuru::Sayim;
        } else if (gbTemelTipler().contains(tipAdi)) {
            u.deger = gbTemelDeger(tipAdi);
        } else {
            gbHata(satir, QStringLiteral("bilinmeyen tip: ") + tipAdi);
        }
        if (ham.referans) {
            // Tests ham.tip and not tipAdi, which may have become the array's name above.
            if (!m_ogeSiniflari.contains(ham.tip))
                gbHata(satir, QStringLiteral("temel öge sınıfı yok: ") + ham.tip);
        } else if (ham.nitelikli && !ham.adAlaniTakma.isEmpty() && m_ogeSiniflari.contains(ham.tip)) {
            u.referans = true; // a global cbc element named by its element class
        }
        if (ham.nitelikli) {
            u.bayrak |= Nitelikli;
            // A bare q takes the namespace of the record the member belongs to.
            u.adAlani = ham.adAlaniTakma.isEmpty() ? kayit.adAlani : genisAdAlani(ham.adAlaniTakma);
            if (u.adAlani.isEmpty())
                gbHata(satir, QStringLiteral("bilinmeyen ad alanı: ") + ham.adAlaniTakma);
        }
        return u;
    }
};

} // namespace

// Uses a new reader for each call and throws std::runtime_error at the first fault.
GenisBaglama genisBaglamaOku(const QByteArray& bildirim)
{
    return GbOkuyucu().oku(bildirim);
}

const GenisBaglama& genisBaglama()
{
    // Read on the first call and kept for the life of the program. If reading throws, nothing is
    // kept and the next call tries again.
    static const GenisBaglama g = [] {
        QFile f(QStringLiteral(":/edocs/genis_baglama.tanim"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("genis_baglama.tanim kaynağı açılamadı");
        return genisBaglamaOku(f.readAll());
    }();
    return g;
}

// Returns a copy, so a caller may change the list without touching the shared binding; use
// genisBaglama to avoid the copying.
std::vector<TipTanimi> genisBaglamaTipleri()
{
    return genisBaglama().tipler;
}

ArayuzTanimi genisBaglamaArayuzu()
{
    return genisBaglama().arayuz;
}

} // namespace darvo::edocs::soap
