// docs/YEAR_END.md classes every table of the firm schema: copied, carried by
// a step, seeded by the template or left behind. A table added to the
// schema without a class, a class left for a table dropped, or the
// transfer's own reference list out of step with the document fails here.

#include "support/FirmTest.h"
#include "yearend/YeniYilDevri.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace darvo::test {
namespace {

struct Sinif {
    QString sinif;
    QString adim;
};

// The rows of the "Tablolar" table: name -> class and step; a name listed
// twice is reported in `ikinci`.
QMap<QString, Sinif> belgedekiSiniflar(QStringList* ikinci)
{
    QFile f(QStringLiteral(DARVO_SOURCE_DIR "/docs/YEAR_END.md"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString metin = QString::fromUtf8(f.readAll());
    const qsizetype bas = metin.indexOf(QStringLiteral("\n## Tablolar"));
    EXPECT_GE(bas, 0) << "docs/YEAR_END.md has no \"Tablolar\" section";
    const QString bolum = metin.mid(bas, metin.indexOf(QStringLiteral("\n## "), bas + 1) - bas);
    static const QRegularExpression satir(QStringLiteral(R"(^\|\s*([A-Z0-9_$]+)\s*\|\s*([a-z]+)\s*\|([^|]*)\|)"),
                                          QRegularExpression::MultilineOption);
    QMap<QString, Sinif> out;
    for (auto it = satir.globalMatch(bolum); it.hasNext();) {
        const auto m = it.next();
        if (out.contains(m.captured(1)))
            *ikinci << m.captured(1);
        out.insert(m.captured(1), {m.captured(2), m.captured(3).trimmed()});
    }
    return out;
}

class YilSonuBelgesiTest : public FirmTest {};

TEST_F(YilSonuBelgesiTest, EveryTableOfTheSchemaHasOneClass)
{
    QStringList ikinci;
    const QMap<QString, Sinif> belge = belgedekiSiniflar(&ikinci);
    EXPECT_TRUE(ikinci.isEmpty()) << "listed twice: " << ikinci.join(QStringLiteral(", ")).toStdString();

    QStringList semadakiler;
    QSqlQuery q = run(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    while (q.next())
        semadakiler << q.value(0).toString();
    ASSERT_GT(semadakiler.size(), 100);

    QStringList siniflanmamis, eskimis, yanlis;
    for (const QString& t : std::as_const(semadakiler))
        if (!belge.contains(t))
            siniflanmamis << t;
    for (auto it = belge.begin(); it != belge.end(); ++it) {
        if (!semadakiler.contains(it.key()))
            eskimis << it.key();
        const QString& s = it->sinif;
        const bool adimli = s == QLatin1String("copied") || s == QLatin1String("carried");
        if (!(adimli || s == QLatin1String("seeded") || s == QLatin1String("left")) || adimli == it->adim.isEmpty())
            yanlis << it.key() + QLatin1Char(' ') + s + QLatin1Char('/') + it->adim;
    }
    EXPECT_TRUE(siniflanmamis.isEmpty()) << "tables without a class in docs/YEAR_END.md: "
                                         << siniflanmamis.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(eskimis.isEmpty()) << "classed but not in the schema: " << eskimis.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(yanlis.isEmpty()) << "copied and carried name their step, the others none: "
                                  << yanlis.join(QStringLiteral("; ")).toStdString();

    // What the set-up copies is what the document says it copies.
    QStringList kopyaDegil;
    for (const QString& t : yearend::devirReferansTablolari())
        if (semadakiler.contains(t) && !(belge.value(t).sinif == QLatin1String("copied")
                                         && belge.value(t).adim == QLatin1String("Transfer")))
            kopyaDegil << t;
    for (auto it = belge.begin(); it != belge.end(); ++it)
        if (it->adim == QLatin1String("Transfer") && !yearend::devirReferansTablolari().contains(it.key()))
            kopyaDegil << it.key();
    EXPECT_TRUE(kopyaDegil.isEmpty()) << "the transfer's reference list and the document differ on: "
                                      << kopyaDegil.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace darvo::test
