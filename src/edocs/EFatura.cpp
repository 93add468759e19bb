/*
 * Works out the amounts of an e-invoice from its lines up. A line uses its stored figures when it
 * has them; otherwise it goes from unit price through discounts and ÖTV to KDV and withholding.
 * The document only adds and merges those rounded line figures, so its totals agree with them. The
 * const getters compute afresh on each call, while the amounts that the mutating methods write
 * into Iskontolar, Vergiler and Tevkifat are snapshots of that moment.
 */
#include "edocs/EFatura.h"

#include <QStringList>

#include <functional>

namespace darvo::edocs {

namespace {

const Decimal kYuz(100);

Decimal yuvarla2(const Decimal& d)
{
    return d.round(2);
}

// The sum of one amount (a field or a function of each) over a list.
template <class Liste, class Tutar>
Decimal toplami(Liste&& liste, Tutar tutar)
{
    Decimal toplam;
    // The reference is not forced to const because TFatura::GetIskontoTutari passes a member
    // function that writes into each line. std::invoke lets `tutar` be either a data member or a
    // member function.
    for (auto& oge : liste)
        toplam += std::invoke(tutar, oge);
    return toplam;
}

// The position in this list is the enum's value, used in both directions by invoiceTypeName and
// invoiceTypeFromName. A new type has to take the same place here and in TInvoiceTypeCode, or
// names and codes shift against each other.
const QStringList& typeNames()
{
    static const QStringList names = {QStringLiteral("SATIS"),      QStringLiteral("IADE"),
                                      QStringLiteral("TEVKIFAT"),   QStringLiteral("ISTISNA"),
                                      QStringLiteral("OZELMATRAH"), QStringLiteral("IHRACKAYITLI"),
                                      QStringLiteral("SGK")};
    return names;
}

// Bound to the order of TProfileID in the same way as the type names.
const QStringList& profileNames()
{
    static const QStringList names = {QStringLiteral("TEMELFATURA"),  QStringLiteral("TICARIFATURA"),
                                      QStringLiteral("YOLCUBERABERFATURA"), QStringLiteral("EARSIVFATURA"),
                                      QStringLiteral("IHRACAT"),      QStringLiteral("OZEL"),
                                      QStringLiteral("KAMU"),         QStringLiteral("HALKAYITSISTEMI")};
    return names;
}

} // namespace

QString invoiceTypeName(TInvoiceTypeCode code)
{
    return typeNames().at(int(code));
}

QString profileName(TProfileID profile)
{
    return profileNames().at(int(profile));
}

// This mapping goes one way: profileFromName knows the stored names only, so "HKS" read back gives
// nothing.
QString profileUblName(TProfileID profile)
{
    switch (profile) {
    case TProfileID::OZEL:
        return QStringLiteral("OZELFATURA");
    case TProfileID::HALKAYITSISTEMI:
        return QStringLiteral("HKS");
    default:
        return profileName(profile);
    }
}

std::optional<TInvoiceTypeCode> invoiceTypeFromName(const QString& name)
{
    const qsizetype i = typeNames().indexOf(name.trimmed());
    return i < 0 ? std::nullopt : std::optional(TInvoiceTypeCode(i));
}

std::optional<TProfileID> profileFromName(const QString& name)
{
    const qsizetype i = profileNames().indexOf(name.trimmed());
    return i < 0 ? std::nullopt : std::optional(TProfileID(i));
}

std::optional<std::pair<int, int>> tevkifatKesirParcalari(const QString& kesirli)
{
    const QStringList parts = kesirli.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okPay = false;
    bool okPayda = false;
    const QString pay = parts[0].trimmed();
    const QString payda = parts[1].trimmed();
    // toInt would take a sign or blanks; only digits are a fraction's parts.
    for (const QString& p : {pay, payda}) {
        // At most six digits keep the value well inside an int.
        if (p.isEmpty() || p.size() > 6)
            return std::nullopt;
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
    }
    const int a = pay.toInt(&okPay);
    const int b = payda.toInt(&okPayda);
    // "0/10" and "10/10" pass as nothing and all withheld; "12/10" and "5/0" do not.
    if (!okPay || !okPayda || b <= 0 || a > b)
        return std::nullopt;
    return std::pair(a, b);
}

std::optional<Decimal> tevkifatKesri(const QString& kesirli)
{
    const auto k = tevkifatKesirParcalari(kesirli);
    if (!k)
        return std::nullopt;
    // 2/3 becomes 0.6666666667 here, so GetTevkifatTutari works from the two whole numbers instead
    // of this quotient.
    return Decimal(k->first).divide(Decimal(k->second), 10);
}

bool istisnaKoduVar(const QString& kod)
{
    return kod.trimmed().size() == 3;
}

// ---- TSatir ----

TSatir::TSatir(const QString& dahilMi) : KdvDahilMi(dahilMi == QStringLiteral("DAHİL")) {}

// The pointer leads into Vergiler and holds only until that list changes.
const TVergi* TSatir::GetKDV() const
{
    for (const TVergi& v : Vergiler)
        if (v.Kodu == kKdvKodu)
            return &v;
    return nullptr;
}

Decimal TSatir::kdvOrani() const
{
    const TVergi* kdv = GetKDV();
    return kdv ? kdv->Orani : Decimal();
}

Decimal TSatir::GetNetBirimFiyat() const
{
    if (!KdvDahilMi)
        return BirimFiyat;
    // At 20 percent a gross price of 120 gives 120 × 100 / 120 = 100. Ten decimals are kept
    // because rounding to 2 here would be multiplied by the quantity in GetHamMatrah.
    return (BirimFiyat * kYuz).divide(kYuz + kdvOrani(), 10);
}

Decimal TSatir::GetHamMatrah() const
{
    if (Saklanan)
        return Saklanan->HamMatrah;
    return yuvarla2(GetNetBirimFiyat() * Miktar);
}

// Each discount applies to what is left, not to the full amount: 10 and 5 percent on 100.00 give
// 10.00 leaving 90.00, then 4.50 leaving 85.50. The order of Iskontolar therefore decides the
// single amounts.
QList<TIskonto> TSatir::hesaplanmisIskontolar() const
{
    QList<TIskonto> sonuc = Iskontolar;
    Decimal b = GetHamMatrah();
    for (TIskonto& i : sonuc) {
        // A stored line's discounts keep the amounts the invoice gave them.
        if (!Saklanan)
            i.Tutari = (b * i.Orani).divide(kYuz, 2);
        b -= i.Tutari;
        i.MatrahTutari = b;
    }
    return sonuc;
}

Decimal TSatir::iskontoToplami() const
{
    return toplami(hesaplanmisIskontolar(), &TIskonto::Tutari);
}

// Writes the computed amounts back into Iskontolar; iskontoToplami gives the same sum from a copy
// and leaves the line as it is.
Decimal TSatir::GetIskontoTutari()
{
    Iskontolar = hesaplanmisIskontolar();
    return toplami(Iskontolar, &TIskonto::Tutari);
}

Decimal TSatir::otvTutari() const
{
    return OTV ? yuvarla2(OTV->Tutari) : Decimal();
}

Decimal TSatir::GetHamKdvTutari() const
{
    if (Saklanan)
        return Saklanan->Kdv;
    // The ÖTV is taxed too: a net of 100.00 with 10.00 ÖTV at 20 percent gives 22.00, not 20.00.
    return (kdvOrani() * kdvMatrahi()).divide(kYuz, 2);
}

Decimal TSatir::GetTevkifatOrani() const
{
    if (!Tevkifat)
        return Decimal();
    return tevkifatKesri(Tevkifat->OraniKesirli).value_or(Decimal());
}

Decimal TSatir::GetTevkifatTutari() const
{
    if (!Tevkifat)
        return Decimal();
    // Comes after the check for a withholding, so a stored amount counts only on a line that has
    // one.
    if (Saklanan)
        return Saklanan->Tevkifat;
    const auto k = tevkifatKesirParcalari(Tevkifat->OraniKesirli);
    if (!k)
        return Decimal();
    // KDV × a / b rounded once, so 2/3 of 10.00 is 6.67 and not 6.66...7 rounded twice.
    return (GetHamKdvTutari() * Decimal(k->first)).divide(Decimal(k->second), 2);
}

Decimal TSatir::GetNetVergiTutari(const TVergi& vergi) const
{
    // For KDV the amount inside `vergi` is ignored and the line's own figures are used.
    if (vergi.Kodu == kKdvKodu)
        return GetHamKdvTutari() - GetTevkifatTutari();
    return yuvarla2(vergi.Tutari);
}

QList<TVergi> TSatir::hesaplanmisVergiler() const
{
    QList<TVergi> sonuc = Vergiler;
    bool kdvGoruldu = false;
    for (TVergi& v : sonuc) {
        // Only the first KDV entry is worked out from the line, the same one GetKDV finds; the
        // rest keep their given amounts, rounded.
        if (v.Kodu == kKdvKodu && !kdvGoruldu) {
            // The line's KDV follows the line, whatever amount it was created with.
            kdvGoruldu = true;
            v.VergiMatrahi = kdvMatrahi();
            v.Tutari = GetHamKdvTutari();
        } else {
            v.VergiMatrahi = yuvarla2(v.VergiMatrahi);
            v.Tutari = yuvarla2(v.Tutari);
        }
        v.NetTutari = GetNetVergiTutari(v);
    }
    return sonuc;
}

std::optional<TVergi> TSatir::hesaplanmisOtv() const
{
    if (!OTV)
        return std::nullopt;
    TVergi v = *OTV;
    v.VergiMatrahi = GetVergiMatrahi();
    v.Tutari = yuvarla2(v.Tutari);
    // The ÖTV is paid by the buyer in full: nothing of it is withheld.
    v.NetTutari = v.Tutari;
    return v;
}

Decimal TSatir::GetToplamVergi() const
{
    Decimal toplam = toplami(hesaplanmisVergiler(), &TVergi::Tutari);
    if (const auto otv = hesaplanmisOtv())
        toplam += otv->Tutari;
    return toplam;
}

void TSatir::VergiEkle(const TVergi& vergi)
{
    Vergiler.append(vergi);
    // Runs after the append because the KDV rate is looked up in Vergiler; before it, a first KDV
    // would be reckoned at rate 0.
    Vergiler.last().NetTutari = GetNetVergiTutari(vergi);
}

void TSatir::TevkifatEkle(TVergi tevkifat)
{
    if (Tevkifat)
        return;
    tevkifat.Kodu = tevkifat.Kodu.trimmed();
    // Has to be set before the three lines below, since the getters they call read the member and
    // would return 0 without it.
    Tevkifat = tevkifat;
    Tevkifat->Orani = GetTevkifatOrani();
    Tevkifat->VergiMatrahi = GetVergiMatrahi();
    Tevkifat->Tutari = GetTevkifatTutari();
}

void TSatir::SetKdvTutari(const Decimal& yeniTutar)
{
    for (TVergi& v : Vergiler)
        if (v.Kodu == kKdvKodu) {
            // Changes the entry's own amount only; hesaplanmisVergiler still replaces it with the
            // KDV worked out for the line.
            v.Tutari = yeniTutar;
            return;
        }
}

// ---- TFatura ----

TFatura::TFatura(const QString& eFaturaNo) : EFaturaNo(eFaturaNo) {}

void TBelge::NotEkle(const QString& notu, int indexi)
{
    // The default -1 and positions past the end append, so insert gets a valid index.
    if (indexi < 0 || indexi > Notlar.size())
        Notlar.append({notu});
    else
        Notlar.insert(indexi, {notu});
}

Decimal TFatura::GetIskontoTutari()
{
    return toplami(Satirlar, &TSatir::GetIskontoTutari);
}

Decimal TFatura::iskontoToplami() const
{
    return toplami(Satirlar, &TSatir::iskontoToplami);
}

Decimal TFatura::GetKdvlerTutari() const
{
    return toplami(Satirlar, &TSatir::GetKdvTutari);
}

Decimal TFatura::GetMalHizmetTutari() const
{
    return toplami(Satirlar, &TSatir::GetHamMatrah);
}

Decimal TFatura::GetTevkifataTabiIslemTutari() const
{
    return toplami(Satirlar, &TSatir::GetMalHizmetTutari);
}

Decimal TFatura::GetMatrahTutari() const
{
    return GetMalHizmetTutari();
}

Decimal TFatura::GetTevkifatTutari() const
{
    return toplami(Satirlar, &TSatir::GetTevkifatTutari);
}

QList<TVergi> TFatura::GetToplamVergiler() const
{
    QList<TVergi> sonuc;
    const auto birlestir = [&sonuc](const TVergi& v) {
        for (TVergi& e : sonuc) {
            // KDV at 20 percent on two lines, 20.00 and 10.00, becomes one total of 30.00, while
            // KDV at 10 percent stays apart. A differing exemption code also keeps totals apart;
            // the names come from the first line.
            if (e.Kodu == v.Kodu && e.Orani == v.Orani && e.IstisnaKodu.trimmed() == v.IstisnaKodu.trimmed()) {
                e.Tutari += v.Tutari;
                e.NetTutari += v.NetTutari;
                e.VergiMatrahi += v.VergiMatrahi;
                return;
            }
        }
        sonuc.append(v);
    };
    for (const TSatir& s : Satirlar) {
        for (const TVergi& v : s.hesaplanmisVergiler())
            birlestir(v);
        if (const auto otv = s.hesaplanmisOtv())
            birlestir(*otv);
    }
    return sonuc;
}

QList<TVergi> TFatura::GetToplamTevkifatlar() const
{
    QList<TVergi> sonuc;
    for (const TSatir& s : Satirlar) {
        if (!s.Tevkifat)
            continue;
        TVergi v = *s.Tevkifat;
        // The attached copy dates from TevkifatEkle, so its figures are taken anew from the line.
        // The base becomes the KDV, because that is what the withholding is a share of.
        v.Orani = s.GetTevkifatOrani();
        v.Tutari = s.GetTevkifatTutari();
        v.VergiMatrahi = s.GetHamKdvTutari();
        bool bulundu = false;
        for (TVergi& e : sonuc) {
            // Merges by code alone, so Orani stays that of the first line with the code.
            if (e.Kodu == v.Kodu) {
                e.Tutari += v.Tutari;
                e.VergiMatrahi += v.VergiMatrahi;
                bulundu = true;
                break;
            }
        }
        if (!bulundu)
            sonuc.append(v);
    }
    return sonuc;
}

Decimal TFatura::GetVergiTutari() const
{
    // Merging only adds rounded amounts, so this equals the sum of GetToplamVergi over the lines.
    return toplami(GetToplamVergiler(), &TVergi::Tutari);
}

Decimal TFatura::GetVergilerDahilToplamTutar() const
{
    return GetTevkifataTabiIslemTutari() + GetVergiTutari();
}

Decimal TFatura::GetOdenecekTutar() const
{
    // With 1000.00 net, 200.00 KDV and 5/10 withheld, 1200.00 − 100.00 leaves 1100.00. An
    // IHRACKAYITLI invoice with the same net and KDV and no withholding comes to 1000.00.
    Decimal odenecek = GetVergilerDahilToplamTutar() - GetTevkifatTutari();
    if (InvoiceTypeCode == TInvoiceTypeCode::IHRACKAYITLI)
        odenecek -= GetKdvlerTutari();
    return odenecek;
}

} // namespace darvo::edocs
