// The e-invoice model's amounts and the e-document helpers, case by case.

#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFatura.h"
#include "support/FirmTest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::edocs;

namespace {

// Builds invoices in memory from a few helpers and compares their computed amounts with exact
// decimals, then tries the number, text and settings helpers, the last against a test database.
// Amounts flow from quantity and price through discounts to the tax base, from there to KDV and
// withholding, and are then summed over the invoice's lines. The helpers set only inputs such as
// rates and fractions, so the model has to derive the rest. This parser shortcut dereferences its
// result unchecked and so takes only well-formed literals.
Decimal d(const char* s)
{
    return *Decimal::parse(s);
}

// Carries code, name and rate but no base or amount; those have to come from the line the tax is
// added to.
TVergi kdv(const char* oran)
{
    TVergi v;
    v.Kodu = kKdvKodu;
    v.Adi = QStringLiteral("KDV");
    v.Orani = d(oran);
    return v;
}

// The text given to the constructor says whether the unit price already contains KDV; unless a
// test says otherwise, it does not.
TSatir satir(const char* miktar, const char* fiyat, const char* kdvOrani, const QString& dahil = QStringLiteral("HARİÇ"))
{
    TSatir s(dahil);
    s.Birimi.Kodu = QStringLiteral("C62");
    s.Miktar = d(miktar);
    s.BirimFiyat = d(fiyat);
    s.VergiEkle(kdv(kdvOrani));
    return s;
}

// The share stays a text such as "5/10" and is turned into a number by the model, not here.
TVergi tevkifat(const char* kod, const char* kesir)
{
    TVergi t;
    t.Kodu = QString::fromUtf8(kod);
    t.OraniKesirli = QString::fromUtf8(kesir);
    return t;
}

} // namespace

TEST(EFaturaModel, TheWorkedExampleOfOneWithheldLine)
{
    TFatura f;
    // 2 × 50 = 100, less 10 % leaves a base of 90. KDV at 20 % is 18, of which 5/10, or 9, is
    // withheld. The total with taxes is 90 + 18 = 108, and 108 - 9 = 99 is payable.
    TSatir s = satir("2", "50", "20");
    TIskonto i;
    i.Orani = d("10");
    s.IskontoEkle(i);
    s.TevkifatEkle(tevkifat(" 601 ", "5/10"));
    // The list holds a copy, so the checks below read the line through the invoice and not through
    // s.
    f.Satirlar.append(s);
    EXPECT_EQ(f.GetMalHizmetTutari(), d("100"));
    EXPECT_EQ(f.GetIskontoTutari(), d("10"));
    EXPECT_EQ(f.Satirlar[0].GetVergiMatrahi(), d("90"));
    EXPECT_EQ(f.GetKdvlerTutari(), d("18"));
    EXPECT_EQ(f.GetTevkifatTutari(), d("9"));
    // The code was given with blanks around it and is stored trimmed.
    EXPECT_EQ(f.Satirlar[0].Tevkifat->Kodu, QStringLiteral("601"));
    EXPECT_EQ(f.GetVergilerDahilToplamTutar(), d("108"));
    EXPECT_EQ(f.GetOdenecekTutar(), d("99"));
    const QList<TVergi> toplam = f.GetToplamVergiler();
    ASSERT_EQ(toplam.size(), 1);
    // The merged total keeps both figures: NetTutari is the KDV left after withholding, Tutari the
    // full KDV before it.
    EXPECT_EQ(toplam[0].NetTutari, d("9"));
    EXPECT_EQ(toplam[0].Tutari, d("18"));
}

TEST(EFaturaModel, LineAmountsCaseByCase)
{
    // The discount row shows why the place of rounding matters: 7 × 3.333 = 23.331 becomes 23.33,
    // 12.5 % of that is 2.91625 and becomes 2.92, the net is 20.41, and its 20 % is 4.082, so
    // 4.08. In the row for half a kuruş, 10 % of 0.25 is 0.025 and goes up to 0.03.
    const struct {
        const char* ad;
        const char* miktar;
        const char* fiyat;
        const char* kdv;
        bool dahil;
        std::vector<const char*> iskontolar;
        const char* ham;
        const char* iskonto;
        const char* net;
        const char* kdvTutari;
    } durumlar[] = {
        // A gross price is divided out before anything else.
        {"118 with KDV 18 included", "1", "118", "18", true, {}, "100", "0", "100", "18"},
        // Cascaded, not added: 10 % then 10 % leave 81.
        {"10 % then 10 %", "1", "100", "20", false, {"10", "10"}, "100", "19", "81", "16.2"},
        {"10 % then 5 %", "1", "100", "20", false, {"10", "5"}, "100", "14.5", "85.5", "17.1"},
        // Each figure rounded once where it arises, half away from zero.
        {"a third of a kuruş", "3", "0.3333", "20", false, {}, "1", "0", "1", "0.2"},
        {"half a kuruş of KDV", "1", "0.25", "10", false, {}, "0.25", "0", "0.25", "0.03"},
        {"discount rounded on its base", "7", "3.333", "20", false, {"12.5"}, "23.33", "2.92", "20.41", "4.08"},
        {"KDV 0", "2", "45", "0", false, {}, "90", "0", "90", "0"},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // For the included price, 118 / 1.18 = 100 must come out as the base, with the remaining
        // 18 as KDV.
        TSatir s = satir(c.miktar, c.fiyat, c.kdv, c.dahil ? QStringLiteral("DAHİL") : QStringLiteral("HARİÇ"));
        for (const char* oran : c.iskontolar) {
            TIskonto i;
            i.Orani = d(oran);
            s.IskontoEkle(i);
        }
        EXPECT_EQ(s.GetHamMatrah(), d(c.ham));
        EXPECT_EQ(s.GetIskontoTutari(), d(c.iskonto));
        EXPECT_EQ(s.GetNetTutar(), d(c.net));
        EXPECT_EQ(s.GetHamKdvTutari(), d(c.kdvTutari));
        // The discounts' own figures chain: each base less its amount is the next base.
        Decimal b = s.GetHamMatrah();
        // MatrahTutari is what remains after the discount, not what it was taken from. For 10 %
        // then 5 % on 100 the chain is 100 - 10 = 90, then 90 - 4.5 = 85.5.
        for (const TIskonto& i : s.Iskontolar) {
            EXPECT_EQ(b - i.Tutari, i.MatrahTutari);
            b = i.MatrahTutari;
        }
        // Without discounts the loop does not run and the gross base itself must equal the net.
        EXPECT_EQ(b, s.GetNetTutar());
    }
}

TEST(EFaturaModel, WithholdingFractions)
{
    const struct {
        const char* metin;
        // Empty where the text must be refused: no number, a zero divisor, a negative share, a
        // share above 1, or anything but two parts.
        std::optional<const char*> kesir;
    } durumlar[] = {
        {"2/10", "0.2"}, {"3/10", "0.3"}, {"5/10", "0.5"}, {"7/10", "0.7"}, {"9/10", "0.9"},
        {"4/10", "0.4"}, {"6/10", "0.6"},
        // Read whole: a full withholding is 1, not 0.1.
        {"10/10", "1"}, {"1/2", "0.5"}, {" 2 / 3 ", "0.6666666667"},
        {"", std::nullopt}, {"x/10", std::nullopt}, {"11/10", std::nullopt}, {"5/0", std::nullopt},
        {"5", std::nullopt}, {"-5/10", std::nullopt}, {"5/10/2", std::nullopt},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.metin);
        const auto k = tevkifatKesri(QString::fromUtf8(c.metin));
        // An ASSERT, because the comparison below dereferences the expected value and may do so
        // only when both sides agree that there is one.
        ASSERT_EQ(k.has_value(), c.kesir.has_value());
        if (k) {
            EXPECT_EQ(*k, d(*c.kesir));
        }
    }
    // A second withholding on the same line changes nothing.
    TSatir s = satir("1", "100", "20");
    s.TevkifatEkle(tevkifat("601", "5/10"));
    s.TevkifatEkle(tevkifat("624", "9/10"));
    EXPECT_EQ(s.Tevkifat->Kodu, QStringLiteral("601"));
    EXPECT_EQ(s.GetTevkifatTutari(), d("10"));
    // 2/3 of 10.00 is rounded once: 6.67.
    TSatir u = satir("1", "50", "20");
    u.TevkifatEkle(tevkifat("601", "2/3"));
    EXPECT_EQ(u.GetTevkifatTutari(), d("6.67"));
}

TEST(EFaturaModel, TaxTotalsMergeByCodeRateAndExemption)
{
    TFatura f;
    f.Satirlar.append(satir("1", "100", "20"));
    f.Satirlar.append(satir("1", "50", "10"));
    f.Satirlar.append(satir("2", "100", "20"));
    // The two exempt lines differ only in blanks around the code and must still fall into one
    // total.
    TSatir muaf1 = satir("1", "30", "0");
    muaf1.Vergiler[0].IstisnaKodu = QStringLiteral("301");
    TSatir muaf2 = satir("1", "70", "0");
    muaf2.Vergiler[0].IstisnaKodu = QStringLiteral(" 301 ");
    f.Satirlar.append(muaf1);
    f.Satirlar.append(muaf2);
    const QList<TVergi> t = f.GetToplamVergiler();
    // Five lines give three totals, in order of first appearance: 20 %, 10 % and the exempt 0 %.
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].Orani, d("20"));
    // The first and third lines share the rate: 20 + 40 = 60 on a base of 100 + 200 = 300.
    EXPECT_EQ(t[0].Tutari, d("60"));
    EXPECT_EQ(t[0].VergiMatrahi, d("300"));
    EXPECT_EQ(t[1].Orani, d("10"));
    EXPECT_EQ(t[1].Tutari, d("5"));
    // Merged exempt totals add their bases.
    EXPECT_EQ(t[2].VergiMatrahi, d("100"));
    EXPECT_EQ(t[2].Tutari, d("0"));

    // Withholding totals merge by code alone; the base is the withheld lines' KDV.
    TFatura w;
    w.Satirlar.append(satir("1", "100", "20"));
    w.Satirlar.append(satir("1", "200", "20"));
    w.Satirlar[0].TevkifatEkle(tevkifat("601", "5/10"));
    w.Satirlar[1].TevkifatEkle(tevkifat("601", "9/10"));
    const QList<TVergi> tv = w.GetToplamTevkifatlar();
    ASSERT_EQ(tv.size(), 1);
    // The two lines withhold different shares under one code: 5/10 of 20 is 10 and 9/10 of 40 is
    // 36, together 46. The base is their KDV, 20 + 40 = 60.
    EXPECT_EQ(tv[0].Tutari, d("46"));
    EXPECT_EQ(tv[0].VergiMatrahi, d("60"));
}

TEST(EFaturaModel, SpecialConsumptionTaxIsPaid)
{
    TFatura f;
    f.Satirlar.append(satir("1", "100", "20"));
    // Base and amount are filled in by hand here, unlike for the KDV, whose amount the model works
    // out.
    TVergi otv;
    otv.Kodu = QStringLiteral("0071");
    otv.Orani = d("25");
    otv.VergiMatrahi = d("100");
    otv.Tutari = d("25");
    f.Satirlar[0].OTV = otv;
    // The ÖTV is inside the KDV's base: 20 % of 125.
    EXPECT_EQ(f.Satirlar[0].kdvMatrahi(), d("125"));
    // 25 of ÖTV plus 20 % of 125, another 25, makes 50; with the net 100 the total is 150.
    EXPECT_EQ(f.GetVergiTutari(), d("50"));
    EXPECT_EQ(f.GetVergilerDahilToplamTutar(), d("150"));
    EXPECT_EQ(f.GetOdenecekTutar(), d("150"));
    // Only the type changes. The payable amount drops by the KDV, 150 - 25 = 125, while the ÖTV is
    // still collected.
    f.InvoiceTypeCode = TInvoiceTypeCode::IHRACKAYITLI;
    EXPECT_EQ(f.GetOdenecekTutar(), d("125")) << "an export-registered sale does not collect the KDV";
}

TEST(EFaturaModel, NotesExemptionsAndNames)
{
    TFatura f;
    f.NotEkle(QStringLiteral("b"));
    // A position of -1 puts the note at the end, as leaving it out does, and 0 puts it in front,
    // so the order becomes a, b, c.
    f.NotEkle(QStringLiteral("c"), -1);
    f.NotEkle(QStringLiteral("a"), 0);
    ASSERT_EQ(f.Notlar.size(), 3);
    EXPECT_EQ(f.Notlar[0].Notu, QStringLiteral("a"));
    EXPECT_EQ(f.Notlar[2].Notu, QStringLiteral("c"));
    // The whole code has to match once blanks are trimmed: the shorter "30" and the longer "3011"
    // are refused although both resemble 301.
    const struct {
        const char* kod;
        bool var;
    } istisnalar[] = {{"", false}, {"30", false}, {"3011", false}, {" 301 ", true}, {"351", true}};
    for (const auto& c : istisnalar)
        EXPECT_EQ(istisnaKoduVar(QString::fromUtf8(c.kod)), c.var) << c.kod;
    // Two names exist for one scenario: the UBL name is OZELFATURA, while the plain name stays
    // OZEL. Mixing the two functions up would put the wrong word in a document.
    EXPECT_EQ(profileUblName(TProfileID::OZEL), QStringLiteral("OZELFATURA"));
    EXPECT_EQ(profileUblName(TProfileID::HALKAYITSISTEMI), QStringLiteral("HKS"));
    EXPECT_EQ(profileName(TProfileID::OZEL), QStringLiteral("OZEL"));
    EXPECT_EQ(profileFromName(QStringLiteral("KAMU")), TProfileID::KAMU);
    EXPECT_EQ(invoiceTypeFromName(QStringLiteral("SGK")), TInvoiceTypeCode::SGK);
    EXPECT_FALSE(invoiceTypeFromName(QStringLiteral("YOK")).has_value());
}

TEST(EBelgeYardimcilari, NumbersScenariosAndTexts)
{
    EXPECT_EQ(SolaDoldur(QLatin1Char('0'), 9, QStringLiteral("12")), QStringLiteral("000000012"));
    // Padding only lengthens; a text already longer than the width comes back whole, not cut.
    EXPECT_EQ(SolaDoldur(QLatin1Char('0'), 9, QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    // The last nine digits count and keep their width, so 000000009 is followed by 000000010.
    EXPECT_EQ(SonrakiFaturaNo(QStringLiteral("ABC2024000000009")), QStringLiteral("ABC2024000000010"));
    EXPECT_EQ(OncekiFaturaNo(QStringLiteral("ABC2024000000001")), QStringLiteral("ABC2024000000000"));
    // At either end of the nine digits, and for a serial holding a letter, there is no result,
    // rather than a wrapped number or a changed prefix.
    EXPECT_FALSE(OncekiFaturaNo(QStringLiteral("ABC2024000000000")).has_value());
    EXPECT_FALSE(SonrakiFaturaNo(QStringLiteral("ABC2024999999999")).has_value());
    EXPECT_FALSE(SonrakiFaturaNo(QStringLiteral("ABC20240000000X1")).has_value());

    const struct {
        const char* senaryo;
        const char* tip;
        // True means the pair fits as it stands. False means it does not, whether or not the
        // scenario text was changed in response.
        bool uyar;
        const char* sonra;
    } uyum[] = {
        {"TICARIFATURA", "IADE", false, "TEMELFATURA"},
        {"EARSIVFATURA", "IADE", false, "EARSIVFATURA"},
        {"TEMELFATURA", "IADE", true, "TEMELFATURA"},
        {"IHRACAT", "SATIS", false, "ISTISNA"},
        {"IHRACAT", "ISTISNA", true, "IHRACAT"},
        {"TICARIFATURA", "SATIS", true, "TICARIFATURA"},
    };
    for (const auto& c : uyum) {
        // The check may rewrite its first argument, so each row needs its own variable, compared
        // afterwards with the last column.
        QString s = QString::fromUtf8(c.senaryo);
        EXPECT_EQ(SenaryoTipUyumKontrol(s, QString::fromUtf8(c.tip)), c.uyar) << c.senaryo << " " << c.tip;
        EXPECT_EQ(s, QString::fromUtf8(c.sonra)) << c.senaryo << " " << c.tip;
    }

    // Trailing zeros go, and so does a point with nothing after it. The last row has 21 digits,
    // more than a double can hold, so a detour through floating point would show.
    const struct {
        const char* sayi;
        const char* metin;
    } sayilar[] = {{"100", "100"}, {"12.50", "12.5"}, {"0.000", "0"}, {"-0.250", "-0.25"}, {"1.5", "1.5"},
                   {"123456789012345.123456", "123456789012345.123456"}};
    for (const auto& c : sayilar)
        EXPECT_EQ(NoktaliSayiYaz(d(c.sayi)), QString::fromUtf8(c.metin));

    const QString g = YeniGuid();
    // Capitals and no braces, whereas QUuid's default text has small letters and braces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(g)
                    .hasMatch())
        << g.toStdString();
    EXPECT_NE(YeniGuid(), g);
    EXPECT_EQ(BosluklariSil(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    EXPECT_TRUE(EFaturaNoGecerliMi(QStringLiteral("EFA2026000000001")));
    // One letter short in the prefix is refused, and so are small letters in the next check; the
    // input is not corrected.
    EXPECT_FALSE(EFaturaNoGecerliMi(QStringLiteral("EF2026000000001")));
    EXPECT_FALSE(EFaturaNoGecerliMi(QStringLiteral("efa2026000000001")));
}

namespace {

// Stands in for the user: it grants each right, answers yes to each question, gives no text when
// prompted and remembers only the warnings, as "title: text".
class KayitPort : public UserPort {
public:
    bool allowed(const QString&, QChar) override { return true; }
    void warn(const QString& title, const QString& text) override { uyarilar << title + QStringLiteral(": ") + text; }
    bool ask(const QString&) override { return true; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
    QStringList uyarilar;
};

} // namespace

TEST(EBelgeYardimcilari, TheInternetCheckWarnsAndStops)
{
    KayitPort port;
    // The connection question is replaced by a fixed answer, so the result does not depend on the
    // machine's network.
    setInternetSorusu([] { return true; });
    EXPECT_TRUE(InternetBaglantisiVarMi(true, &port));
    setInternetSorusu([] { return false; });
    // With the flag off, a missing connection is only reported by the return value; the port stays
    // silent.
    EXPECT_FALSE(InternetBaglantisiVarMi(false, &port));
    EXPECT_TRUE(port.uyarilar.isEmpty());
    // With the flag on, the user is warned first and the exception then ends the operation, so
    // callers need no check of their own.
    EXPECT_THROW(InternetBaglantisiVarMi(true, &port), SilentAbort);
    // Exactly one warning, which can only come from the call that threw.
    ASSERT_EQ(port.uyarilar.size(), 1);
    EXPECT_TRUE(port.uyarilar[0].startsWith(QStringLiteral("İnternet Bağlantısı: İnternet bağlantınızı")));
    // The replaced question outlives this test, so an empty function is set again for the tests
    // that follow.
    setInternetSorusu({});
}

class EBelgeAyarlari : public darvo::test::FirmTest {};

TEST_F(EBelgeAyarlari, SettingsRowsRatesAndHistoryKeys)
{
    EXPECT_FALSE(AktifEntegratorVarMi(m_db));
    EXPECT_FALSE(EntegratorTanimliMi(m_db, kEdm));
    // Keys come from the generator: the first row is 1, whatever is counted.
    EXPECT_EQ(EntegratorKaydiEkle(m_db, kEdm, kEvet), 1);
    // Registered and active are separate questions; this row is both because it was added with
    // kEvet.
    EXPECT_TRUE(EntegratorTanimliMi(m_db, kEdm));
    EXPECT_TRUE(EntegratorAktifMi(m_db, kEdm));
    EXPECT_TRUE(AktifEntegratorVarMi(m_db));
    // The row's other columns come out as shown although the call passed only the integrator and
    // the active flag.
    EXPECT_EQ(rows("SELECT GONDERICI_BIRIM_ETIKETI, POSTA_KUTUSU_ETIKETI, KULLANICI_ADI, STOKADI, STOKACIKLAMA, "
                   "STOKKODU, FAALMI FROM EFATURA_ARSIV_TANIMLAR"),
              std::vector<std::string>{"--|--|kullanici@ornek.com.tr|1|1|0|Evet"});
    exec("DELETE FROM EFATURA_ARSIV_TANIMLAR");
    // An emptied table does not hand out a key again.
    EXPECT_EQ(EntegratorKaydiEkle(m_db, kTessal, kHayir), 2);
    // Counting rows would give 2 here, a key the row before already has.
    EXPECT_EQ(EntegratorKaydiEkle(m_db, kEdm, kHayir), 3);
    // The apostrophe would end a value pasted into the SQL text, so it must arrive unchanged.
    EntegratorFaalAyarla(m_db, kEdm, QStringLiteral("E'v"));
    EXPECT_EQ(rows("SELECT FAALMI FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = 'Edm'"),
              std::vector<std::string>{"E'v"});
    // Two integrators are on file by now, neither with the automatic query switched on; setting it
    // on one row is enough below.
    EXPECT_FALSE(OtomatikMukellefSorgusuAcikMi(m_db));
    exec("UPDATE EFATURA_ARSIV_TANIMLAR SET OTOMATIKMUKELLEFSORGU = 1 WHERE ENTEGRATOR_ADI = 'Edm'");
    EXPECT_TRUE(OtomatikMukellefSorgusuAcikMi(m_db));

    // The day's rate, 1 when there is none or it is not above 0.
    exec("INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (1, 'USD', 'ABD DOLARI')");
    exec("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-14', 1, 36.12345678)");
    exec("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES ('2026-03-15', 1, 0)");
    // All eight decimals survive the way through the database.
    EXPECT_EQ(GunlukKurGetir(m_db, 1, QDate(2026, 3, 14)), d("36.12345678"));
    // The day has a row, but its rate is 0; passing that on would turn converted amounts into
    // zero. The next day has no row at all and gives 1 as well.
    EXPECT_EQ(GunlukKurGetir(m_db, 1, QDate(2026, 3, 15)), Decimal(1));
    EXPECT_EQ(GunlukKurGetir(m_db, 1, QDate(2026, 3, 16)), Decimal(1));

    // The history's moment is the database's, and stays.
    exec("INSERT INTO EFATURA_TARIHCESI (INDEXNO, UUID, TARIHSAAT, STATUS) VALUES (7, 'X', '2001-01-01', 'A')");
    // The first insert names a moment in 2001 and this one names none. Neither gives SIRANO, which
    // the database counts up itself.
    exec("INSERT INTO EFATURA_TARIHCESI (INDEXNO, UUID, STATUS) VALUES (7, 'X', 'B')");
    EXPECT_EQ(rows("SELECT SIRANO, STATUS FROM EFATURA_TARIHCESI ORDER BY SIRANO"),
              (std::vector<std::string>{"1|A", "2|B"}));
    // Both rows lie after 2020, so the moment of 2001 given in the first insert was replaced.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EFATURA_TARIHCESI WHERE TARIHSAAT > '2020-01-01'").toInt(), 2);
    // The statement runs without an error, yet the count below stays at 2: the stored moments are
    // kept and the new value is ignored.
    exec("UPDATE EFATURA_TARIHCESI SET TARIHSAAT = '2001-01-01'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EFATURA_TARIHCESI WHERE TARIHSAAT > '2020-01-01'").toInt(), 2);
}
