/*
 * Turns the choices of the criteria window into the slip list or its line-by-line detail, and lays
 * either out as a report. The criteria carry keys, cariFisKosulu reads the same keys back into one
 * bound condition, and cariFisRaporunuAc opens the rows under it. The page builder then reads
 * those rows by field name, so a column renamed in a query has to be renamed there too.
 * cariFisRaporu runs the whole chain for one set of choices.
 */
#include "accounts/CariFisRaporlari.h"

#include "accounts/AccountLookups.h"
#include "document/FisListesi.h"
#include "report/FirmReport.h"
#include "report/ReportSource.h"

namespace darvo {

using report::Criterion;
using report::Filter;

namespace {

// Each key is used twice, by the criterion that offers the choice and by the filter that reads it,
// so the two must not drift apart.
const QString kBorc = QStringLiteral("borc");
const QString kAlacak = QStringLiteral("alacak");
const QString kBordroOzelKod = QStringLiteral("bordroozelkod");
const QString kFisTuru = QStringLiteral("fisturu");

// A line in the firm's currency, as the slip's TOPLAMTUTAR adds it.
const QString kSatirTl = QStringLiteral("IIF(L.PARABIRIMI = 0, L.TUTARI, TUTAR_CARP_KUR(L.TUTARI, L.PARAKUR))");

} // namespace

QList<Criterion> cariFisKriterleri()
{
    // The order of appending is the order of the list: account range, the two balance ticks,
    // special codes, dates, then the slip's own code and kind.
    QList<Criterion> k = cariKriterleri(CariKriterKutulari::Kod);
    k << Criterion::check(kBorc, QStringLiteral("Borç Bakiyesi Verenler Cariler"))
      << Criterion::check(kAlacak, QStringLiteral("Alacak Bakiyesi Verenler  Cariler"));
    k << cariKriterleri(CariKriterKutulari::OzelKodlar) << cariKriterleri(CariKriterKutulari::Tarih);
    // The position of a radio choice is its value: 0, 1 and 2 pick from the list given to
    // Filter::choice in cariFisKosulu, and the page compares the same numbers to decide which
    // totals print. Reordering the texts would change the rows chosen.
    k << Criterion::combo(kBordroOzelKod, QStringLiteral("Bordro Özel Kod :"),
                          report::lookupChoices(Lookup::SlipSpecialCodes), QStringLiteral("<Hepsi>"))
      << Criterion::radio(kFisTuru, QStringLiteral("Fiş Türü"),
                          {QStringLiteral("Hepsi"), QStringLiteral("Tahsilat"), QStringLiteral("Tediye")});
    return k;
}

// Only columns of B and C may be named here, because both queries of cariFisRaporunuAc take the
// condition as it is and the list has no L. The account's part comes from CariListesi::kosul under
// the alias C, and the slip's filters are joined to it.
SqlKosulu cariFisKosulu(const report::Criteria& c)
{
    CariListeKriteri cari = cariKriteri(c);
    // The account list's own balance choice is switched off, since the two ticks below set the
    // balance with their own bounds: an account at exactly 0 counts under "borc".
    cari.bakiye = CariListeKriteri::Bakiye::Hepsi;
    // Both balance ticks: nothing.
    return report::condition(
        {
            Filter::anyTicked({{kBorc, QStringLiteral("C.BAKIYE >= 0")}}),
            Filter::anyTicked({{kAlacak, QStringLiteral("C.BAKIYE < 0")}}),
            Filter::days(QStringLiteral("tarih"), QStringLiteral("B.TARIH"), QStringLiteral("FT")),
            Filter::equals(kBordroOzelKod, QStringLiteral("B.OZELKOD"), QStringLiteral("FOZEL")),
            Filter::choice(kFisTuru, QStringLiteral("B.BORDROTIPI"), {QVariant(), 1, 2}, QStringLiteral("FTIP")),
            // A slip without a number is in neither list, so both agree.
            Filter::fixed(QStringLiteral("B.BORDRONO IS NOT NULL")),
        },
        c, CariListesi::kosul(cari, QStringLiteral("C")));
}

void cariFisRaporunuAc(Dataset& ds, CariFisRaporu tur, const report::Criteria& k)
{
    // One condition serves both forms, so the list and the detail speak of the same slips. INDEXNO
    // ends the sort as a tie-break for slips with equal date and number.
    const SqlKosulu kosul = cariFisKosulu(k);
    if (tur == CariFisRaporu::Liste) {
        fisListesiniAc(ds,
                       QStringLiteral("B.INDEXNO, B.BORDROTIPI, B.BORDRONO, B.CARIKOD, C.ADISOYADI, B.TARIH, "
                                      "B.ACIKLAMA, B.TOPLAMTUTAR, B.OZELKOD"),
                       QStringLiteral("CARI_BORDRO B JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD"), kosul,
                       QStringLiteral("B.TARIH, B.BORDRONO, B.INDEXNO"));
        return;
    }
    // Here the lines lead, so a slip without lines gives no row. The joins to the slip and account
    // are inner, while the kind's and currency's names are left joins: a line whose code has no
    // name is still listed and still counted. TL_TUTARI is TUTARI itself for currency 0, and
    // otherwise comes from TUTAR_CARP_KUR.
    fisListesiniAc(ds,
                   QStringLiteral("B.CARIKOD, C.ADISOYADI, B.BORDRONO, B.TARIH, B.BORDROTIPI, L.INDEXNO, "
                                  "L.ISLEMKODU, T.ADI AS ISLEM_ADI, L.ACIKLAMA, L.VADE, L.TUTARI, L.PARABIRIMI, "
                                  "P.KURADI, ")
                       + kSatirTl + QStringLiteral(" AS TL_TUTARI"),
                   QStringLiteral("CARI_BORDRO_HAREKET L "
                                  "JOIN CARI_BORDRO B ON B.INDEXNO = L.LINEINDEX "
                                  "JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD "
                                  "LEFT JOIN CARI_BORDRO_TIPLERI T ON T.TIP = L.ISLEMKODU "
                                  "LEFT JOIN KUR_BASLIK P ON P.KURNO = L.PARABIRIMI"),
                   kosul, QStringLiteral("B.TARIH, B.BORDRONO, B.INDEXNO, L.INDEXNO"));
}

// fisTuru does not filter anything here, it only decides which totals print. It must therefore
// match the choice under which the rows were opened.
report::Report cariFisRaporDokumu(const report::FirmaBasligi& firma, CariFisRaporu tur, int fisTuru,
                                  const Dataset& satirlar)
{
    using report::col;
    using report::Context;
    report::Report r;
    r.main.source = report::TableSource::fromDataset(satirlar);
    const bool detayli = tur == CariFisRaporu::Detayli;
    // The detail's column widths add up to 267 and the list's to 182, before gaps, so the two
    // forms ask for different page setups.
    r.page = report::PageSetup::a4(detayli);
    r.title = detayli ? QStringLiteral("CARİ FİŞ DETAYLI") : QStringLiteral("CARİ FİŞ LİSTE");
    report::addFirmHeader(r, firma, r.title);

    // The detail shows each line in its own currency but sums TL_TUTARI. A line of 100 in a
    // foreign currency prints as 100 and adds its converted value, so the printed column need not
    // add up to the total below it.
    const QString tutarAlani = detayli ? QStringLiteral("TUTARI") : QStringLiteral("TOPLAMTUTAR");
    const QString toplamAlani = detayli ? QStringLiteral("TL_TUTARI") : QStringLiteral("TOPLAMTUTAR");
    auto tipli = [](int tip) { return [tip](const Context& c) { return c.field(QStringLiteral("BORDROTIPI")).toInt() == tip; }; };
    // An amount in the column of its slip's kind.
    auto tutar = [tutarAlani](int tip) {
        // The returned function keeps its own copies of the field name and kind, because it is
        // called later, row by row. A collection of 250 gives 250 for tutar(1) and an empty value
        // for tutar(2).
        return [tutarAlani, tip](const Context& c) -> QVariant {
            return c.field(QStringLiteral("BORDROTIPI")).toInt() == tip ? c.field(tutarAlani) : QVariant();
        };
    };
    auto tarih = report::tarihAlani(QStringLiteral("TARIH"));

    QList<report::Column> kolonlar;
    QString toplamBasligi;
    if (detayli) {
        toplamBasligi = QStringLiteral("Genel Toplam :");
        kolonlar = {col(QStringLiteral("Tarih"), tarih, 18),
                    col(QStringLiteral("Bordro No"), QStringLiteral("BORDRONO"), 18),
                    col(QStringLiteral("Bordro Tipi :"),
                        [](const Context& c) -> QVariant {
                            return c.field(QStringLiteral("BORDROTIPI")).toInt() == 1 ? QStringLiteral("Tahsil")
                                                                                       : QStringLiteral("Tediye");
                        },
                        20),
                    col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 22),
                    col(QStringLiteral("Cari"), QStringLiteral("ADISOYADI"), 48),
                    col(QStringLiteral(" İşlem "), QStringLiteral("ISLEM_ADI"), 15),
                    col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 40),
                    col(QStringLiteral("Vade"), report::tarihAlani(QStringLiteral("VADE")), 18),
                    col(QStringLiteral("Giriş"), tutar(1), 24).right().fmt(QStringLiteral(",0.00")),
                    col(QStringLiteral("Çıkış"), tutar(2), 24).right().fmt(QStringLiteral(",0.00")),
                    col(QStringLiteral("Para Birimi"), QStringLiteral("KURADI"), 20).center()};
    } else {
        toplamBasligi = QStringLiteral("TOPLAM :");
        kolonlar = {col(QStringLiteral("Tarih"), tarih, 18),
                    col(QStringLiteral("Bordro Tipi"),
                        [](const Context& c) -> QVariant {
                            return c.field(QStringLiteral("BORDROTIPI")).toInt() == 1 ? QStringLiteral("Tahsilat")
                                                                                       : QStringLiteral("Tediye");
                        },
                        18),
                    col(QStringLiteral("Bordro No"), QStringLiteral("BORDRONO"), 18),
                    col(QStringLiteral("Cari "),
                        [](const Context& c) -> QVariant {
                            return c.text(QStringLiteral("CARIKOD")).trimmed() + QStringLiteral("   ")
                                   + c.text(QStringLiteral("ADISOYADI")).trimmed();
                        },
                        56),
                    col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 32),
                    col(QStringLiteral("Giriş Tutar"), tutar(1), 20).right().fmt(QStringLiteral(",0.00")),
                    col(QStringLiteral("Çıkış Tutar"), tutar(2), 20).right().fmt(QStringLiteral(",0.00"))};
    }
    report::ColumnOptions o;
    report::addColumns(r, kolonlar, o);

    // The totals of both kinds in the firm's currency: "GirisTop" the
    // collections, "CikisTop" the payments, each under its column.
    const QList<double> x = report::columnLefts(kolonlar, o.gap);
    const auto sagi = [&](qsizetype i) { return x[i] + kolonlar[i].width; };
    // Index of the "Giriş" column in the lists above, with "Çıkış" right after it. Adding or
    // moving a column before them means changing these numbers, or the totals land under the wrong
    // column.
    const int giris = detayli ? 8 : 5;
    r.addSum(QStringLiteral("GirisTop"), toplamAlani).onlyIf = tipli(1);
    r.addSum(QStringLiteral("CikisTop"), toplamAlani).onlyIf = tipli(2);
    report::Band& s = r.summary;
    s.line(0, 0.5, sagi(kolonlar.size() - 1));
    // The label is 38 wide and starts 40 before the right edge of the column left of "Giriş", so
    // it ends 2 short of that edge.
    s.text(sagi(giris - 1) - 40, 1.5, 38, o.rowHeight, toplamBasligi).bold().right().size(o.fontSize);
    // With fisTuru 0 both totals print, with 1 only this one, with 2 only the next. The sums
    // themselves are registered in each case.
    if (fisTuru != 2)
        s.sum(x[giris], 1.5, kolonlar[giris].width, o.rowHeight, QStringLiteral("GirisTop"))
            .bold()
            .right()
            .size(o.fontSize);
    if (fisTuru != 1)
        s.sum(x[giris + 1], 1.5, kolonlar[giris + 1].width, o.rowHeight, QStringLiteral("CikisTop"))
            .bold()
            .right()
            .size(o.fontSize);
    s.height = 1.5 + o.rowHeight + 1;
    return r;
}

report::Report cariFisRaporu(const QSqlDatabase& db, CariFisRaporu tur, const report::Criteria& c)
{
    Dataset ds(db);
    cariFisRaporunuAc(ds, tur, c);
    // The kind is held to 0..2 for the page, so an out-of-range choice cannot leave both totals
    // out.
    return cariFisRaporDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")), tur,
                              qBound(0, c.choice(kFisTuru), 2), ds);
}

} // namespace darvo
