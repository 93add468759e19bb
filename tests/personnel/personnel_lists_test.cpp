// The personnel card's list tabs without the window: an employee's sales
// with their amounts, the movements of every employee, the employee list,
// and the movement types the slips offer.

#include "../treasury/ScriptedPort.h"
#include "../treasury/TreasuryFirm.h"

#include "personnel/PersonelHareketTipleri.h"
#include "personnel/PersonelListeleri.h"

namespace darvo::test {
namespace {

using namespace personnel;

class PersonnelListsTest : public TreasuryFirm {
protected:
    void SetUp() override
    {
        TreasuryFirm::SetUp();
        m_ds = std::make_unique<Dataset>(m_db);
        exec(QStringLiteral("INSERT INTO SORUMLULUK_MERKEZI (INDEXNO, ACIKLAMA) VALUES (1, 'Merkez')"));
        // code, name, surname, job, KOD1, active
        const char* kisiler[][6] = {{"PER-001", "Ayşe", "Işık", "İŞÇİ BAŞI", "A", "1"},
                                    {"PER-002", "Ömer", "Çelik", "işçi", "B", "1"},
                                    {"PER-003", "İlkay", "Şen", "Muhasebe", "A", "0"}};
        for (const auto& k : kisiler)
            exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, GOREVI, KOD1, AKTIF, MAAS, "
                                "MAASGUNU) VALUES (0, ?, ?, ?, ?, ?, ?, 1000, 15)"),
                 {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]), QString::fromUtf8(k[3]),
                  QString::fromUtf8(k[4]), QString::fromLatin1(k[5]).toInt()});
    }
    void TearDown() override
    {
        m_ds.reset();
        TreasuryFirm::TearDown();
    }
    void satis(const char* kod, const QDate& d, const char* belge, const char* fiyat, const char* miktar,
               const QVariant& kur, int merkez = 0)
    {
        exec(QStringLiteral("INSERT INTO PERSONEL_SATIS (PERSONELKODU, TARIH, BELGENO, ISLEMTURU, FIYAT, MIKTAR, "
                            "PARAKUR, S_MERKEZI) VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
             {QString::fromLatin1(kod), d, QString::fromLatin1(belge), QString::fromLatin1(fiyat),
              QString::fromLatin1(miktar), kur, merkez ? QVariant(merkez) : QVariant()});
    }
    QStringList kolon(const char* alan)
    {
        QStringList l;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            l << m_ds->valueAt(r, m_ds->fieldIndex(QString::fromLatin1(alan))).toString();
        return l;
    }
    std::unique_ptr<Dataset> m_ds;
};

TEST_F(PersonnelListsTest, SalesAmountsAreExactAndTheFiltersBound)
{
    satis("PER-001", QDate(2026, 1, 10), "F1", "12.345678", "3", QStringLiteral("1"));
    // Amounts whose product would overflow the engine's 64-bit numerics.
    satis("PER-001", QDate(2026, 2, 28), "F2", "123456.123456", "98765.4321", QStringLiteral("36.123456"), 1);
    satis("PER-001", QDate(2026, 3, 1), "F3", "10", "2", QVariant());  // no rate: counts at 1
    satis("PER-002", QDate(2026, 1, 10), "F4", "99", "1", QStringLiteral("1"));

    SatisFiltresi f;
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("BELGENO"), (QStringList{"F1", "F2", "F3"}));
    QStringList tutarlar;
    for (int r = 0; r < m_ds->recordCount(); ++r)
        tutarlar << PersonelListeleri::satisTutari(*m_ds, r).format(2);
    EXPECT_EQ(tutarlar, (QStringList{"37.04", "440,460,429,002.38", "20.00"}));
    const auto t = PersonelListeleri::satisToplami(*m_ds);
    EXPECT_EQ(t.satir, 3);
    EXPECT_EQ(t.tutar.format(2), QStringLiteral("440,460,429,059.42"));

    f.tarihSiniri = true;
    f.baslangic = QDate(2026, 2, 1);
    f.bitis = QDate(2026, 2, 28);
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("BELGENO"), QStringList{"F2"});
    f.tarihSiniri = false;
    f.merkez = 1;
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-001"), f);
    EXPECT_EQ(kolon("MERKEZADI"), QStringList{"Merkez"});

    // No sales: nothing listed, a sum of 0.
    PersonelListeleri::satislariListele(*m_ds, QStringLiteral("PER-003' OR ''='"), {});
    EXPECT_EQ(PersonelListeleri::satisToplami(*m_ds).satir, 0);
    EXPECT_EQ(PersonelListeleri::satisToplami(*m_ds).tutar.format(2), QStringLiteral("0.00"));
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(1), QStringLiteral("Fatura"));
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(2), QStringLiteral("Stok Fişi"));
    EXPECT_EQ(PersonelListeleri::satisIslemMetni(3), QString());
}

TEST_F(PersonnelListsTest, GeneralMovementsFollowTheTabsFilters)
{
    const HesapTablosu& p = kHesaplar[2];
    addMove(p, QStringLiteral("PER-001"), at(2026, 1, 1), "100", "0", 0, 0);
    addMove(p, QStringLiteral("PER-001"), at(2026, 2, 3, 9), "0", "40", 2, 1);
    addMove(p, QStringLiteral("PER-002"), at(2026, 2, 28, 17), "25", "0", 1, 4);
    addMove(p, QStringLiteral("PER-002"), at(2026, 3, 1), "0", "1000", 2, 7);
    addMove(p, QStringLiteral("PER-003"), at(2026, 3, 2), "0", "5", 2, 11);

    struct Case {
        const char* name;
        std::function<void(GenelHareketFiltresi&)> set;
        QStringList expected;  // PERSONELKODU|ISLEMKODU
    };
    const Case cases[] = {
        {"everything", [](auto&) {}, {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7", "PER-003|11"}},
        {"salary group takes bank transfers",
         [](auto& f) { f.gruplar = {false, false, false, true}; }, {"PER-002|7", "PER-003|11"}},
        {"slip groups", [](auto& f) { f.gruplar = {false, true, true, false}; }, {"PER-001|1", "PER-002|4"}},
        {"no group ticked", [](auto& f) { f.gruplar = {false, false, false, false}; },
         {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7", "PER-003|11"}},
        {"direction in", [](auto& f) { f.devir = false; f.cikis = false; }, {"PER-002|4"}},
        {"one employee", [](auto& f) { f.personelKodu = QStringLiteral("PER-002"); }, {"PER-002|4", "PER-002|7"}},
        // "işçi" folds to "İŞÇİ": both job titles start with it.
        {"job prefix, Turkish case", [](auto& f) { f.gorevi = QStringLiteral("işçi"); },
         {"PER-001|0", "PER-001|1", "PER-002|4", "PER-002|7"}},
        {"special code", [](auto& f) { f.kod1 = QStringLiteral("A"); }, {"PER-001|0", "PER-001|1", "PER-003|11"}},
        {"dates, last day whole",
         [](auto& f) {
             f.tarihSiniri = true;
             f.baslangic = QDate(2026, 2, 1);
             f.bitis = QDate(2026, 2, 28);
         },
         {"PER-001|1", "PER-002|4"}},
    };
    for (const Case& c : cases) {
        GenelHareketFiltresi f;
        c.set(f);
        PersonelListeleri::genelHareketleriListele(*m_ds, f);
        QStringList l;
        for (int r = 0; r < m_ds->recordCount(); ++r)
            l << m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("PERSONELKODU"))).toString() + QLatin1Char('|')
                     + m_ds->valueAt(r, m_ds->fieldIndex(QStringLiteral("ISLEMKODU"))).toString();
        EXPECT_EQ(l, c.expected) << c.name;
    }
    GenelHareketFiltresi f;
    PersonelListeleri::genelHareketleriListele(*m_ds, f);
    const auto t = PersonelListeleri::hareketToplamlari(*m_ds);
    EXPECT_EQ(t.borc.format(2), QStringLiteral("125.00"));
    EXPECT_EQ(t.alacak.format(2), QStringLiteral("1,045.00"));
    EXPECT_EQ(kolon("ADISOYADI").first(), QStringLiteral("Ayşe Işık"));
}

TEST_F(PersonnelListsTest, TheEmployeeListStartsWithTheActiveOnes)
{
    addMove(kHesaplar[2], QStringLiteral("PER-001"), at(2026, 1, 1), "0", "300", 0, 0);
    addMove(kHesaplar[2], QStringLiteral("PER-003"), at(2026, 1, 1), "50", "0", 0, 0);
    struct Case {
        const char* name;
        std::function<void(PersonelListeFiltresi&)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"as it opens", [](auto&) {}, {"PER-001", "PER-002"}},
        {"all", [](auto& f) { f.durum = PersonelListeFiltresi::Durum::Hepsi; }, {"PER-001", "PER-002", "PER-003"}},
        {"passive", [](auto& f) { f.durum = PersonelListeFiltresi::Durum::Pasif; }, {"PER-003"}},
        {"job prefix", [](auto& f) { f.gorevi = QStringLiteral("İşÇi b"); }, {"PER-001"}},
        {"quotes are text", [](auto& f) { f.gorevi = QStringLiteral("x' OR ''='"); }, {}},
        {"code", [](auto& f) { f.personelKodu = QStringLiteral("PER-002"); }, {"PER-002"}},
        {"special code", [](auto& f) { f.kod1 = QStringLiteral("A"); f.durum = PersonelListeFiltresi::Durum::Hepsi; },
         {"PER-001", "PER-003"}},
    };
    for (const Case& c : cases) {
        PersonelListeFiltresi f;
        c.set(f);
        PersonelListeleri::listele(*m_ds, f);
        EXPECT_EQ(kolon("PERSONELKODU"), c.expected) << c.name;
    }
    PersonelListeFiltresi f;
    f.durum = PersonelListeFiltresi::Durum::Hepsi;
    PersonelListeleri::listele(*m_ds, f);
    const auto t = PersonelListeleri::listeToplamlari(*m_ds);
    EXPECT_EQ(t.borc.format(2), QStringLiteral("50.00"));
    EXPECT_EQ(t.alacak.format(2), QStringLiteral("300.00"));
    EXPECT_EQ(t.bakiye.format(2), QStringLiteral("-250.00"));
}

TEST_F(PersonnelListsTest, MovementTypesAreNumberedByTheDatabaseAndDeletedOnYes)
{
    ScriptedPort port;
    PersonelHareketTipleri tipler(m_db, port);
    tipler.open();
    ASSERT_TRUE(tipler.ekle(QStringLiteral("Fazla Mesai")));
    tipler.satirlar().setValue(QStringLiteral("BIRIM"), QStringLiteral("Saat"));
    tipler.satirlar().setValue(QStringLiteral("BIRIM_UCRET"), QStringLiteral("125.50"));
    tipler.satirlar().post();
    ASSERT_TRUE(tipler.ekle(QStringLiteral("Yol")));
    tipler.satirlar().post();
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ADI || ':' || COALESCE(BIRIM, '') || ':' || COALESCE(BIRIM_UCRET, ''), ',') "
                                 "FROM (SELECT * FROM PERSONEL_HAREKET_TIPLERI ORDER BY TIP)")),
              "Fazla Mesai:Saat:125.50,Yol::");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT TIP) FROM PERSONEL_HAREKET_TIPLERI WHERE TIP IS NOT NULL")), "2");

    EXPECT_FALSE(tipler.ekle(QString(16, QLatin1Char('x'))));
    EXPECT_EQ(port.kayit.last(), QStringLiteral("uyarı Hareket Tipi 1 ile 15 Karakter Arasında Olmalı"));

    ASSERT_TRUE(tipler.satirlar().locate(QStringLiteral("ADI"), QStringLiteral("Yol")));
    port.evet = false;
    EXPECT_FALSE(tipler.sil());
    port.evet = true;
    EXPECT_TRUE(tipler.sil());
    EXPECT_EQ(port.kayit.last(), QStringLiteral("soru Kayıt Silmek Üzeresiniz Onaylıyormusunuz?"));
    EXPECT_EQ(one(QStringLiteral("SELECT LIST(ADI) FROM PERSONEL_HAREKET_TIPLERI")), "Fazla Mesai");
}

} // namespace
} // namespace darvo::test
