// The registry of the integrator's bindings after start-up: two
// descriptions of the e-invoice port's identity with the binding in use
// first, the complete binding's types, pairs and options all attached, the
// first-registration lookups, a second initialization that adds nothing,
// and the start-up check stopping a registry made in the wrong order.

#include "edocs/BaglamaKayitlari.h"
#include "edocs/EFaturaEDMPort.h"
#include "edocs/GenisBaglama.h"
#include "edocs/XmlAdAlanlari.h"

#include <gtest/gtest.h>

#include <map>

using namespace darvo::edocs;
using namespace darvo::edocs::soap;

namespace {

// Names every service namespace the tests below compare with, so an expected URI comes from the
// same table as the bindings' own instead of being typed here.
const SoapAdAlanlari kAd;

// Gives the one-based slot of an operation, or 0 when the description lacks it, so slot 22 is
// index 21 of the list. The first match wins.
int islemYuvasi(const ArayuzTanimi& a, const QString& islem)
{
    for (size_t i = 0; i < a.islemler.size(); ++i)
        if (a.islemler[i].ad == islem)
            return int(i) + 1;
    return 0;
}

} // namespace

TEST(BindingRegistry, TwoDescriptionsOfThePortIdentityTheBindingInUseFirst)
{
    const KayitDefteri& d = kayitDefteri();
    const auto tanimlar = d.kimliginArayuzleri(kEFaturaPortKimligi);
    // Fatal on purpose: both entries are indexed below.
    ASSERT_EQ(tanimlar.size(), 2u);
    EXPECT_EQ(tanimlar[0]->birim, kKullanilanBaglama);
    EXPECT_EQ(tanimlar[1]->birim, kGenisBaglama);
    for (const ArayuzTanimi* a : tanimlar) {
        EXPECT_EQ(a->ad, QStringLiteral("EFaturaEDMPort"));
        EXPECT_EQ(a->adAlani, kAd.uri(Ad::Servis));
        EXPECT_EQ(a->kodlama, QStringLiteral("utf-8"));
        // A template rather than a finished action. The operation's name replaces the placeholder,
        // so CheckCounter goes out as CheckCounterRequest, which the next test verifies on the
        // port.
        EXPECT_EQ(a->soapAction, QStringLiteral("%operationName%Request"));
        EXPECT_TRUE(a->belge);
        EXPECT_TRUE(a->literal);
    }
    // The identity lookup answers the binding in use.
    const ArayuzTanimi* ilk = d.arayuz(kEFaturaPortKimligi);
    // Compares addresses, not contents: the identity lookup must return the very entry that heads
    // the list, not an equal description from elsewhere.
    ASSERT_EQ(ilk, tanimlar[0]);
    EXPECT_EQ(ilk->islemler.size(), 24u);
    EXPECT_EQ(islemYuvasi(*ilk, QStringLiteral("CheckCounter")), 22);
    // Slot 0 means absent. SetInvoiceStatus exists only in the complete binding, where it takes
    // slot 11.
    EXPECT_EQ(islemYuvasi(*ilk, QStringLiteral("SetInvoiceStatus")), 0);
    EXPECT_EQ(tanimlar[1]->islemler.size(), 25u);
    EXPECT_EQ(islemYuvasi(*tanimlar[1], QStringLiteral("SetInvoiceStatus")), 11);
    // Index 21 is ArchiveInvoice here but CheckCounter in the binding in use, so a slot number
    // taken from one description must not be used with the other.
    EXPECT_EQ(tanimlar[1]->islemler[21].ad, QStringLiteral("ArchiveInvoice"));
    ASSERT_NE(d.arayuz(kEIrsaliyePortKimligi), nullptr);
    EXPECT_EQ(d.arayuz(kEIrsaliyePortKimligi)->islemler.size(), 21u);
    // Registered in start-up order.
    ASSERT_EQ(d.arayuzler().size(), 3u);
    // The e-despatch port sits between the two e-invoice descriptions, which therefore hold
    // entries 0 and 2.
    EXPECT_EQ(d.arayuzler()[1].birim, kIrsaliyeBaglama);
}

// Ties the port that makes the calls to the binding in use: the same 24 operations, with
// CheckCounter again at index 21. If the complete binding were picked up instead, both the count
// and that position would change.
TEST(BindingRegistry, ThePortInUseCallsThroughTheFirstDescription)
{
    const EdmPortTanimi& p = eFaturaPortu();
    ASSERT_EQ(p.islemler.size(), 24u);
    EXPECT_EQ(p.islemler[21].islem, QStringLiteral("CheckCounter"));
    const EdmIslemi& sayac = p.islemi(QStringLiteral("CheckCounter"));
    EXPECT_EQ(sayac.soapAction, QStringLiteral("CheckCounterRequest"));
    EXPECT_EQ(sayac.istekElemani, QStringLiteral("CheckCounterRequest"));
    EXPECT_EQ(sayac.cevapElemani, QStringLiteral("CheckCounterResponse"));
    const EdmIslemi& uygulama = p.islemi(QStringLiteral("getApplicationResponse"));
    // The action follows the operation's name, but the element is the shorter getAppRespRequest.
    // An element name therefore can't be derived from the operation and has to come from the
    // description.
    EXPECT_EQ(uygulama.soapAction, QStringLiteral("getApplicationResponseRequest"));
    EXPECT_EQ(uygulama.istekElemani, QStringLiteral("getAppRespRequest"));
    // An operation the port lacks is an exception, not an empty record that could be posted.
    EXPECT_THROW(p.islemi(QStringLiteral("SetInvoiceStatus")), std::logic_error);
}

// Counts what the complete binding left in the shared registry, then samples one entry for each
// form of name pair. The totals catch a registration that was dropped or attached to nothing; the
// samples catch one attached with the wrong text.
TEST(BindingRegistry, TheCompleteBindingRegistersEveryTypePairAndOption)
{
    const KayitDefteri& d = kayitDefteri();
    std::map<QString, int> sinifSayisi;
    int siniflar = 0, digerleri = 0, disAdli = 0, ciftler = 0, secenekler = 0;
    for (const TipKaydi& t : d.tipler()) {
        if (t.birim != kGenisBaglama)
            continue;
        if (t.tur == TipTuru::Sinif) {
            ++siniflar;
            ++sinifSayisi[t.adAlani];
            // A bool adds 0 or 1, so this counts the classes whose XML name differs from their own
            // name.
            disAdli += !t.disAd.isEmpty();
        } else {
            ++digerleri;
        }
        // Pairs and options are summed over classes and other kinds alike, unlike the external
        // names above.
        ciftler += int(t.adCiftleri.size());
        secenekler += t.secenekKayitli && t.literalParam;
    }
    EXPECT_EQ(siniflar, 584);
    EXPECT_EQ(digerleri, 75);
    EXPECT_EQ(disAdli, 85);
    EXPECT_EQ(ciftler, 302);
    EXPECT_EQ(secenekler, 49);
    // These eight counts add up to 584, the class total above, so together they also prove that no
    // class landed in a further namespace.
    const std::pair<QString, int> beklenen[] = {
        {ad_alani::UblCbc, 354}, {kAd.uri(Ad::Servis), 145}, {ad_alani::UblCac, 74},
        {kAd.uri(Ad::Gib), 4},   {ad_alani::UblUdt, 3},      {kAd.uri(Ad::Ortak), 2},
        {kAd.uri(Ad::Xmime), 1}, {ad_alani::CoreComponentTypes, 1},
    };
    // A namespace without classes is created with 0 by the map's index operator, so it fails the
    // comparison instead of throwing.
    for (const auto& [ns, sayi] : beklenen)
        EXPECT_EQ(sinifSayisi[ns], sayi) << ns.toStdString();
    // Pairs and options that arrived before their type are kept in this list. The message prints
    // them one to a line to show which registration came too early.
    EXPECT_TRUE(d.sahipsizKayitlar().isEmpty()) << d.sahipsizKayitlar().join(QLatin1Char('\n')).toStdString();

    const TipKaydi* gibuser = d.tipi(kGenisBaglama, QStringLiteral("GIBUSER"));
    ASSERT_NE(gibuser, nullptr);
    // The member is TYPE_ in the record and TYPE on the wire; the pair's second half carries that
    // as an attribute text.
    EXPECT_TRUE(gibuser->adCiftleri.contains(qMakePair(QStringLiteral("TYPE_"), QStringLiteral("[ExtName=\"TYPE\"]"))));
    const TipKaydi* gonder = d.tipi(kGenisBaglama, QStringLiteral("SendInvoiceRequest2"));
    EXPECT_TRUE(gonder->adCiftleri.contains(
        qMakePair(QStringLiteral("INVOICE"), QStringLiteral("[ArrayItemName=\"INVOICE\"]"))));
    // Here the second half is the bare wire name, without the bracketed form used by the pairs
    // above.
    EXPECT_TRUE(d.tipi(kGenisBaglama, QStringLiteral("value2"))
                    ->adCiftleri.contains(qMakePair(QStringLiteral("READ_"), QStringLiteral("READ"))));
    const TipKaydi* kimlik = d.tipi(kGenisBaglama, QStringLiteral("PartyIdentificationType"));
    // The value call yields an empty pair when the list is empty, so a missing registration fails
    // the comparison without reading past the end.
    EXPECT_EQ(kimlik->adCiftleri.value(0),
              qMakePair(QStringLiteral("ID"), QStringLiteral("[Namespace=\"%1\"]").arg(ad_alani::UblCbc)));
    const TipKaydi* teslim = d.tipi(kGenisBaglama, QStringLiteral("DeliveryType"));
    // TrackingID must not have a pair on this type.
    for (const auto& [ic, dis] : teslim->adCiftleri)
        EXPECT_NE(ic, QStringLiteral("TrackingID"));
}

// The same counts for the binding in use, with options counted only where the set is registered
// and its literal flag is on. External names are limited to classes here too.
TEST(BindingRegistry, TheBindingInUseRegistersItsClassesAndOptionSets)
{
    int siniflar = 0, secenekler = 0, disAdli = 0;
    for (const TipKaydi& t : kayitDefteri().tipler()) {
        if (t.birim != kKullanilanBaglama)
            continue;
        siniflar += t.tur == TipTuru::Sinif;
        secenekler += t.secenekKayitli && t.literalParam;
        disAdli += t.tur == TipTuru::Sinif && !t.disAd.isEmpty();
    }
    EXPECT_EQ(siniflar, 122);
    EXPECT_EQ(secenekler, 47);
    // 40 wrapper type records, HEADER2, ENVELOPE2, ENVELOPE3, MARK2, SENDER2, RECEIVER2.
    EXPECT_EQ(disAdli, 46);
}

// Two lookups with different scope: one takes a binding and a type name and stays inside that
// binding, the other takes a namespace and an XML name and searches across bindings, where the
// earliest registration wins.
TEST(BindingRegistry, LookupsGiveTheFirstRegistrationOrTheBindingsOwn)
{
    const KayitDefteri& d = kayitDefteri();
    const QString svc = kAd.uri(Ad::Servis);
    const TipKaydi* giris = d.xmlAdiyla(svc, QStringLiteral("LoginRequest"));
    ASSERT_NE(giris, nullptr);
    EXPECT_EQ(giris->birim, kKullanilanBaglama);
    // The type is LoginRequest2 although its XML name is LoginRequest, so the result of an XML
    // lookup can't be used as if the two names were equal.
    EXPECT_EQ(giris->ad, QStringLiteral("LoginRequest2"));
    // Each AmountType by itself, in its own namespace.
    const std::tuple<QString, const char*, QString> tutarlar[] = {
        {kKullanilanBaglama, "AmountType", ad_alani::UnqualifiedDataTypes},
        {kGenisBaglama, "AmountType", ad_alani::UblCac},
        {kGenisBaglama, "AmountType2", ad_alani::UblCbc},
        {kGenisBaglama, "AmountType3", svc},
    };
    for (const auto& [birim, ad, ns] : tutarlar) {
        const TipKaydi* t = d.tipi(birim, QString::fromUtf8(ad));
        ASSERT_NE(t, nullptr) << ad;
        EXPECT_EQ(t->adAlani, ns) << ad;
        EXPECT_EQ(t->xmlAdi(), QStringLiteral("AmountType")) << ad;
    }
    // A name registered only by the complete binding resolves to its first.
    EXPECT_EQ(d.xmlAdiyla(svc, QStringLiteral("value"))->ad, QStringLiteral("value2"));
    EXPECT_EQ(d.xmlAdiyla(ad_alani::UblCbc, QStringLiteral("Name"))->ad, QStringLiteral("Name_"));
    EXPECT_EQ(d.xmlAdiyla(svc, QStringLiteral("INVOICELINE"))->birim, kGenisBaglama);

    // Every XML name both bindings register in one namespace answers the
    // binding in use; every name of the binding in use has a namesake in the
    // complete one but the UN/CEFACT AmountType.
    QSet<QString> genisAdlari;
    // A space can't occur in an XML name, so joining namespace and name with one gives an
    // unambiguous key.
    for (const TipKaydi& t : d.tipler())
        if (t.birim == kGenisBaglama)
            genisAdlari.insert(t.adAlani + QLatin1Char(' ') + t.xmlAdi());
    QStringList esiYok;
    int ortak = 0;
    for (const TipKaydi& t : d.tipler()) {
        if (t.birim != kKullanilanBaglama)
            continue;
        if (!genisAdlari.contains(t.adAlani + QLatin1Char(' ') + t.xmlAdi())) {
            // Collected rather than failed at once, so that the comparison after the loop shows
            // the whole list of names without a namesake.
            esiYok << t.ad;
            continue;
        }
        ++ortak;
        EXPECT_EQ(d.xmlAdiyla(t.adAlani, t.xmlAdi())->birim, kKullanilanBaglama) << t.ad.toStdString();
    }
    EXPECT_EQ(esiYok, QStringList{QStringLiteral("AmountType")});
    // Keeps the loop honest: with few or no shared names its expectations would pass without
    // having compared much.
    EXPECT_GT(ortak, 100);
    // GetUserListResponse(2): arrays in the binding in use, classes here; the
    // XML name answers the binding in use's array.
    for (const char* ad : {"GetUserListResponse", "GetUserListResponse2"}) {
        EXPECT_EQ(d.tipi(kKullanilanBaglama, QString::fromLatin1(ad))->tur, TipTuru::Dizi) << ad;
        EXPECT_EQ(d.tipi(kGenisBaglama, QString::fromLatin1(ad))->tur, TipTuru::Sinif) << ad;
    }
    EXPECT_EQ(d.xmlAdiyla(svc, QStringLiteral("GetUserListResponse"))->tur, TipTuru::Dizi);
}

TEST(BindingRegistry, ASecondInitializationAddsNothing)
{
    // A registry of its own, so repeated registration can't disturb the shared one that the other
    // tests count.
    KayitDefteri d;
    baglamalariKaydet(d, kBaslangicSirasi, SiraHatasi::Durdur);
    const size_t tipler = d.tipler().size();
    const size_t arayuzler = d.arayuzler().size();
    EXPECT_EQ(arayuzler, 3u);
    EXPECT_EQ(tipler, kayitDefteri().tipler().size());
    baglamalariKaydet(d, kBaslangicSirasi, SiraHatasi::Durdur);
    EXPECT_EQ(d.tipler().size(), tipler);
    EXPECT_EQ(d.arayuzler().size(), arayuzler);
    // The registry itself ignores the same binding's port or type again.
    EXPECT_FALSE(d.arayuzKaydet(genisBaglamaArayuzu()));
    // Same binding and type name but another namespace: the call is refused and, as the next line
    // shows, the first namespace stays.
    EXPECT_FALSE(d.tipKaydet(kGenisBaglama, QStringLiteral("INVOICE"), TipTuru::Sinif, QStringLiteral("x")));
    EXPECT_EQ(d.tipi(kGenisBaglama, QStringLiteral("INVOICE"))->adAlani, kAd.uri(Ad::Servis));
    // Pairs live inside existing type entries, so doubled pairs would leave the type count
    // unchanged. They are summed separately around one more run.
    size_t ciftler = 0;
    for (const TipKaydi& t : d.tipler())
        ciftler += size_t(t.adCiftleri.size());
    baglamalariKaydet(d);
    size_t sonra = 0;
    for (const TipKaydi& t : d.tipler())
        sonra += size_t(t.adCiftleri.size());
    EXPECT_EQ(sonra, ciftler);
}

// Covers both kinds of wrong order, the two ways of reacting to one, and finally the sound order,
// each on a fresh registry.
TEST(BindingRegistry, TheStartUpCheckStopsAWrongOrder)
{
    // The complete binding ahead of the binding in use.
    {
        KayitDefteri d;
        const KayitAdimi ters[] = {KayitAdimi::Genis, KayitAdimi::Kullanilan, KayitAdimi::Irsaliye};
        EXPECT_THROW(baglamalariKaydet(d, ters, SiraHatasi::Durdur), KayitSirasiHatasi);
        // The exception does not undo the registration: the complete binding's 25 operations now
        // answer the identity, where the binding in use would give 24.
        ASSERT_EQ(d.arayuz(kEFaturaPortKimligi)->islemler.size(), 25u); // what the check caught
        EXPECT_EQ(kayitSirasiniDenetle(d).size(), 1);
    }
    // A pair and an option set for a type that has no entry yet.
    {
        KayitDefteri d;
        // False means no type entry was there to take the pair. The registry notes it as ownerless
        // instead of creating the type.
        EXPECT_FALSE(d.adCiftiKaydet(kGenisBaglama, QStringLiteral("GIBUSER"), QStringLiteral("TYPE_"),
                                     QStringLiteral("[ExtName=\"TYPE\"]")));
        EXPECT_FALSE(d.secenekKaydet(kGenisBaglama, QStringLiteral("LoginRequest2"), true));
        EXPECT_EQ(d.sahipsizKayitlar().size(), 2);
        // Registering everything in the right order afterwards does not clear the two ownerless
        // entries, so the check still throws.
        EXPECT_THROW(baglamalariKaydet(d, kBaslangicSirasi, SiraHatasi::Durdur), KayitSirasiHatasi);
        // The program logs it and goes on.
        KayitDefteri g;
        g.secenekKaydet(kGenisBaglama, QStringLiteral("LoginRequest2"), true);
        EXPECT_NO_THROW(baglamalariKaydet(g, kBaslangicSirasi, SiraHatasi::Gunluk));
        // An ownerless option leaves the order of the ports alone, so calls still go through the
        // binding in use.
        EXPECT_EQ(g.arayuz(kEFaturaPortKimligi)->birim, kKullanilanBaglama);
    }
    // The sound order passes.
    KayitDefteri d;
    EXPECT_NO_THROW(baglamalariKaydet(d, kBaslangicSirasi, SiraHatasi::Durdur));
    EXPECT_TRUE(kayitSirasiniDenetle(d).isEmpty());
}
