// The lists the firm keeps from year to year beside its cards: an account's
// dated credit notes, the second district list and the warranties. What the
// database keeps true for each: keys, what belongs to what, the refusals and
// a warranty's end date.

#include "AccountsFirm.h"

using namespace darvo;
using darvo::test::AccountsFirm;

namespace {

class KeptLists : public AccountsFirm {};

TEST_F(KeptLists, KeysAreDrawnOrKeptAndAKeptOnePullsTheGeneratorUp)
{
    addAccount(QStringLiteral("K1"));
    struct Case {
        const char* table;
        const char* key;
        const char* columns; // the row's other required columns
        const char* values;
    };
    const Case cases[] = {
        {"CARI_ISTIHBARAT", "INDEXNO", "CARIKOD, KAYNAK", "'K1', 'Kaynak %1'"},
        {"CARI_ILCE2", "ILCEID", "ILKODU, ILCEADI", "6, 'İLÇE-%1'"},
        {"GARANTI", "INDEXNO", "STOKKODU, BASLANGIC", "'S%1', DATE '2026-03-01'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const QString key = QString::fromLatin1(c.key);
        const auto insert = [&](int n, const QString& givenKey) {
            const QString values = QString::fromUtf8(c.values).arg(n);
            if (givenKey.isEmpty())
                exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, QString::fromLatin1(c.columns), values));
            else
                exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                         .arg(table, key, QString::fromLatin1(c.columns), givenKey, values));
        };
        insert(1, {});                   // drawn: 1
        insert(2, QStringLiteral("0"));  // 0 counts as none: 2
        insert(3, QStringLiteral("40")); // brought along (last year's copy)
        insert(4, {});                   // drawn above it
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(key, table)),
                  (std::vector<std::string>{"1", "2", "40", "41"}));
    }
}

TEST_F(KeptLists, CreditNotesBelongToTheirAccount)
{
    addAccount(QStringLiteral("K1"));
    addAccount(QStringLiteral("K2"));
    exec(QStringLiteral("INSERT INTO CARI_ISTIHBARAT (CARIKOD, TARIH, KAYNAK, ACIKLAMA) VALUES (?, ?, ?, ?)"),
         {QStringLiteral("K1"), QDate(2026, 2, 3), QStringLiteral("Banka"),
          QStringLiteral("Çekleri zamanında ödüyor.\nLimit artırılabilir.")});
    exec(QStringLiteral("INSERT INTO CARI_ISTIHBARAT (CARIKOD) VALUES ('K2')"));
    // The date defaults to the day the note is written; the text keeps its lines.
    EXPECT_EQ(one(QStringLiteral("SELECT IIF(TARIH = CURRENT_DATE, 1, 0) FROM CARI_ISTIHBARAT WHERE CARIKOD = 'K2'")), "1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM CARI_ISTIHBARAT WHERE CARIKOD = 'K1'")).toString(),
              QStringLiteral("Çekleri zamanında ödüyor.\nLimit artırılabilir."));

    // No note for an account that does not exist.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CARI_ISTIHBARAT (CARIKOD) VALUES ('YOK')")), "");
    // A renamed code takes its notes along; a deleted card its notes away.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET CARIKOD = 'K1-YENI' WHERE CARIKOD = 'K1'"));
    exec(QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = 'K2'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CARIKOD, TARIH, KAYNAK FROM CARI_ISTIHBARAT ORDER BY INDEXNO")),
              (std::vector<std::string>{"K1-YENI|2026-02-03|Banka"}));
}

TEST_F(KeptLists, SecondDistrictListIsUniqueWithinAProvince)
{
    exec(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (6, 'Merkez')"));
    exec(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (35, 'Merkez')"));
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (6, 'Merkez')")), "");
    // Only a province that exists; a renumbered province takes its districts.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (99, 'Merkez')")), "");
    exec(QStringLiteral("INSERT INTO CARI_IL (ILKODU, ILADI) VALUES (90, 'Yeni İl')"));
    exec(QStringLiteral("INSERT INTO CARI_ILCE2 (ILKODU, ILCEADI) VALUES (90, 'Merkez')"));
    exec(QStringLiteral("UPDATE CARI_IL SET ILKODU = 91 WHERE ILKODU = 90"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ILKODU, ILCEADI FROM CARI_ILCE2 ORDER BY ILCEID")),
              (std::vector<std::string>{"6|Merkez", "35|Merkez", "91|Merkez"}));
    // The shipped district list is untouched by the second one.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_ILCE WHERE ILKODU = 91")), "0");
}

TEST_F(KeptLists, WarrantyEndsItsLengthAfterItsStartUnlessGivenAnother)
{
    struct Case {
        const char* label;
        const char* start;
        QVariant months;
        QVariant end;
        const char* expected;
    };
    const Case cases[] = {
        {"two years", "2026-03-15", 24, {}, "2028-03-15"},
        {"month end clamps", "2024-01-31", 1, {}, "2024-02-29"},
        {"given end kept", "2026-03-15", 24, QDate(2027, 1, 1), "2027-01-01"},
        {"no length, no end", "2026-03-15", {}, {}, "<null>"},
        {"zero months", "2026-03-15", 0, {}, "2026-03-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exec(QStringLiteral("INSERT INTO GARANTI (STOKKODU, BASLANGIC, SURE_AY, BITIS) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(c.label), QDate::fromString(QString::fromLatin1(c.start), Qt::ISODate), c.months,
              c.end.isValid() ? c.end : QVariant(QMetaType::fromType<QDate>())});
        EXPECT_EQ(one(QStringLiteral("SELECT BITIS FROM GARANTI WHERE STOKKODU = ?"), {QString::fromLatin1(c.label)}),
                  c.expected);
    }

    // A changed length moves an end that was worked out, never one given by hand.
    exec(QStringLiteral("UPDATE GARANTI SET SURE_AY = 36 WHERE STOKKODU IN ('two years', 'given end kept')"));
    exec(QStringLiteral("UPDATE GARANTI SET BASLANGIC = DATE '2026-04-01' WHERE STOKKODU = 'zero months'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, BITIS FROM GARANTI WHERE STOKKODU IN "
                                  "('two years', 'given end kept', 'zero months') ORDER BY STOKKODU")),
              (std::vector<std::string>{"given end kept|2027-01-01", "two years|2029-03-15",
                                        "zero months|2026-04-01"}));

    // An end before the start, or a negative length, is refused.
    EXPECT_NE(failure(QStringLiteral("INSERT INTO GARANTI (STOKKODU, BASLANGIC, BITIS) "
                                     "VALUES ('X', DATE '2026-03-15', DATE '2026-03-14')")),
              "");
    EXPECT_NE(failure(QStringLiteral("INSERT INTO GARANTI (STOKKODU, BASLANGIC, SURE_AY) "
                                     "VALUES ('X', DATE '2026-03-15', -1)")),
              "");
}

} // namespace
