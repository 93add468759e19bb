// The personnel card's rules without its window: a new card, the save
// checks in their order, the salary calculator, the photograph, the opening
// balance and the movement groups.

#include "../treasury/ScriptedPort.h"
#include "../treasury/TreasuryFirm.h"

#include "personnel/PersonelKart.h"

#include <QImage>
#include <QTemporaryDir>

namespace darvo::test {
namespace {

using personnel::IslemGruplari;
using personnel::PersonelKart;

// The port takes the place of the window. Answers to prompts are queued in cevaplar, evet answers
// questions, and kayit logs in order what the card asked, told, checked or focused.
class PersonnelCardTest : public TreasuryFirm {
protected:
    ScriptedPort port;
};

// Posting stops at the first missing field, so the card is posted again and again, filling one
// field each time, to bring out the order of the checks.
TEST_F(PersonnelCardTest, ANewCardIsActiveAndEachMissingFieldIsToldInTurn)
{
    // With PER-999 taken, the next code is PER-1000: the number grows past three digits instead of
    // starting over.
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD) VALUES (0, 'PER-999', 'A', 'B')"));
    PersonelKart kart(m_db, port);
    kart.open();
    port.cevaplar = {QStringLiteral("PER-")};
    // The date passed in plays today. The starting date expected is the first of January of its
    // year.
    kart.yeni(QDate(2026, 12, 14));
    Dataset& k = kart.kart();
    EXPECT_EQ(k.text(QStringLiteral("PERSONELKODU")), QStringLiteral("PER-1000"));
    EXPECT_EQ(k.value(QStringLiteral("AKTIF")).toInt(), 1);
    EXPECT_EQ(k.value(QStringLiteral("MAASGUNU")).toInt(), 15);
    EXPECT_EQ(k.value(QStringLiteral("IS_BAS_TARIHI")).toDate(), QDate(2026, 1, 1));
    // The second log entry is the prompt, written as title, text and proposed answer. value(1)
    // gives an empty string if there is no such entry, so the comparison fails without a crash.
    EXPECT_EQ(port.kayit.value(1), QStringLiteral("giriş Otomatik Personel Kayıt Üret|Personel Kart için Grup Kodu Girin|PER-"));

    // The value is what cures the fault after it has been told; the last step leaves a card that
    // can be saved.
    struct Step {
        const char* field;
        QVariant value;
        QString told;
    };
    const Step steps[] = {
        {"AD", QStringLiteral("Ayşe"), PersonelKart::adBosMetni()},
        {"SOYAD", QStringLiteral("Işık"), PersonelKart::soyadBosMetni()},
        {"MAASGUNU", 15, PersonelKart::maasGunuBosMetni()},
        {"MAAS", QStringLiteral("30000"), PersonelKart::maasBosMetni()},
    };
    // A new card already has 15 here, so the field is emptied to let its check speak.
    k.setValue(QStringLiteral("MAASGUNU"), QVariant());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.field);
        port.kayit.clear();
        EXPECT_THROW(k.post(), SilentAbort);
        // The whole log is compared: one warning and one focus request, for this field and no
        // other.
        EXPECT_EQ(port.kayit, (QStringList{QStringLiteral("uyarı ") + s.told, QStringLiteral("odak ") + QLatin1String(s.field)}));
        k.setValue(QLatin1String(s.field), s.value);
    }
    k.post();
    EXPECT_EQ(one(QStringLiteral("SELECT ADISOYADI, AKTIF, MAAS FROM PERSONEL WHERE PERSONELKODU = 'PER-1000'")),
              "Ayşe Işık|1|30000.00");
}

// The daily rate is a thirtieth of the salary: 31000 × 10 / 30 = 10333.33, and 30 days give the
// full 31000.
TEST_F(PersonnelCardTest, TheSalaryCalculatorShowsTheAmountAndWritesNothing)
{
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU) "
                        "VALUES (0, 'P1', 'Can', 'Er', 31000, 15)"));
    PersonelKart kart(m_db, port);
    kart.open();
    struct Case {
        const char* typed;  // nullptr: cancelled
        // Empty both when the prompt is cancelled and when the days cannot be read; only the
        // message tells the two apart.
        std::optional<Decimal> amount;
        QString told;
    };
    const Case cases[] = {
        {"10", *Decimal::parse("10333.33"), "uyarı 10 Gün Karşılığı 10,333.33 TL Maaş Hesaplandı"},
        {"30", Decimal(31000), "uyarı 30 Gün Karşılığı 31,000.00 TL Maaş Hesaplandı"},
        {"on", std::nullopt, "uyarı " + PersonelKart::gunHataliMetni()},
        {nullptr, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancelled");
        port.kayit.clear();
        port.cevaplar.clear();
        // With nothing queued the port has no answer to give, which is how the cancelled prompt is
        // played.
        if (c.typed)
            port.cevaplar << QString::fromLatin1(c.typed);
        EXPECT_EQ(kart.maasHesapla(), c.amount);
        // Entry 0 is not compared; entry 1 is what the user was told. After a cancel there is no
        // second entry, and value(1) gives the empty string expected.
        EXPECT_EQ(port.kayit.value(1), c.told);
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PERSONEL_HAREKET")), "0");
}

TEST_F(PersonnelCardTest, APhotographIsReadByQtAndKeptAsPng)
{
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU) "
                        "VALUES (0, 'P1', 'Can', 'Er', 1, 15)"));
    PersonelKart kart(m_db, port);
    kart.open();
    QTemporaryDir dir;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString jpg = dir.filePath(QStringLiteral("foto.jpg"));
    // Written as JPEG, so that the PNG found in the database proves a conversion.
    ASSERT_TRUE(img.save(jpg));
    EXPECT_TRUE(kart.resimYukle(jpg));
    // Loading puts the picture into the card's record; it reaches the table with this post.
    kart.kart().post();
    const QByteArray stored = scalar(QStringLiteral("SELECT RESIM FROM PERSONEL WHERE PERSONELKODU = 'P1'")).toByteArray();
    // These four bytes open each PNG file, so the format is checked on the stored data itself.
    EXPECT_TRUE(stored.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(8, 6));
    // Not an image: told, the photograph stays.
    const QString txt = dir.filePath(QStringLiteral("not.bmp"));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    // Closed before loading, so that the text has been written out to the file when it is read.
    f.close();
    port.kayit.clear();
    EXPECT_FALSE(kart.resimYukle(txt));
    EXPECT_EQ(port.kayit.size(), 1);
    kart.resimSil();
    kart.kart().post();
    EXPECT_EQ(one(QStringLiteral("SELECT RESIM IS NULL FROM PERSONEL WHERE PERSONELKODU = 'P1'")), "true");
}

TEST_F(PersonnelCardTest, TheMovementGroupsSelectTheirCodes)
{
    const HesapTablosu& t = kHesaplar[2];
    addCard(t, QStringLiteral("P1"));
    // Each code gets its own day, code 0 on 1 January up to code 11 on the 12th, so a list in date
    // order is also in code order.
    for (int kod : {0, 1, 2, 3, 4, 5, 7, 11})
        addMove(t, QStringLiteral("P1"), at(2026, 1, 1 + kod), "10", "0", kod == 0 ? 0 : 1, kod);
    struct Case {
        const char* name;
        IslemGruplari g;
        QStringList codes;
    };
    // The four flags are set by position: the last alone selects 5, 7 and 11, the two in the
    // middle 1 to 4.
    IslemGruplari maas{false, false, false, true};
    IslemGruplari fisler{false, true, true, false};
    IslemGruplari hicbiri{false, false, false, false};
    const Case cases[] = {
        {"all", IslemGruplari{}, {"0", "1", "2", "3", "4", "5", "7", "11"}},
        {"salary, bank transfers among them", maas, {"5", "7", "11"}},
        {"slips", fisler, {"1", "2", "3", "4"}},
        {"none ticked: everything", hicbiri, {"0", "1", "2", "3", "4", "5", "7", "11"}},
    };
    Dataset ds(m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        treasury::HareketFiltresi f;
        // The groups become ranges of codes, and the filter hands those to the general movement
        // list. With no flag set the list is not restricted.
        f.islemAraliklari = c.g.araliklar();
        treasury::hareketleriListele(ds, treasury::HesapTuru::Personel, QStringLiteral("P1"), f);
        QStringList got;
        for (int r = 0; r < ds.recordCount(); ++r)
            got << ds.valueAt(r, ds.fieldIndex(QStringLiteral("ISLEMKODU"))).toString();
        EXPECT_EQ(got, c.codes);
    }
}

TEST_F(PersonnelCardTest, TheOpeningBalanceAsksItsRightAndQuestion)
{
    exec(QStringLiteral("INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, MAASGUNU) "
                        "VALUES (0, 'P1', 'Can', 'Er', 1, 15)"));
    PersonelKart kart(m_db, port);
    kart.open();
    // The question will be answered no; the change must then return false and leave the card
    // without an opening balance.
    port.evet = false;
    EXPECT_FALSE(kart.devirDegistir({QDate(2026, 1, 1), Decimal(0), Decimal(900)}));
    EXPECT_FALSE(kart.devir().has_value());
    port.evet = true;
    port.kayit.clear();
    EXPECT_TRUE(kart.devirDegistir({QDate(2026, 1, 1), Decimal(0), Decimal(900)}));
    // The right is asked before the question, so a user without it would not be asked to confirm
    // first.
    EXPECT_EQ(port.kayit, (QStringList{"hak a081D", "soru Devir Bilgilerini Değiştirmek İstediğinizden Eminmisin?"}));
    // The balance is debit less credit, 0 - 900 = -900, and the open card shows it without being
    // refreshed here.
    EXPECT_EQ(kart.kart().decimal(QStringLiteral("BAKIYE")), Decimal(-900));
}

} // namespace
} // namespace darvo::test
