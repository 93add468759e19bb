/*
 * Lays out account reports in code: the address list, invoice status, addresses with balances, the
 * finance analysis and the reconciliation letter. cariRaporDokumu picks by kind: it reads the
 * firm's heading, gets the rows from the database and hands them to a builder, or passes the
 * open-item kinds on to acikKalemRaporu. The builders themselves work on ready sources and take no
 * database handle. A column or band item holds a field name or a function of Context; such
 * functions run after the builder has returned, so whatever they capture must outlive it.
 */
#include "accounts/CariRaporDokumleri.h"

#include "accounts/AcikKalemler.h"
#include "accounts/CariBakiye.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/ValueFormat.h"

#include <QHash>

#include <stdexcept>

namespace darvo {

using namespace report;

namespace {

// Trims the field's text, so a column padded with blanks counts as empty in birlestir and in the
// telephone choice. The name is read as Latin-1, which the plain ASCII column names used here
// satisfy.
QString metin(const Context& c, const char* alan)
{
    return c.text(QString::fromLatin1(alan)).trimmed();
}

// Joins the parts that are not blank with `ayirac`.
QString birlestir(const QStringList& parcalar, const QString& ayirac)
{
    // Blank parts are dropped before joining, so no separator is left hanging: an empty district
    // with the city "Ankara" gives "Ankara", not " / Ankara". If all parts are blank the result is
    // an empty string.
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.trimmed().isEmpty())
            dolu << p.trimmed();
    return dolu.join(ayirac);
}

// An account's chosen address on the list: home (HANGIADRES 0) EVADRES1,
// EVADRES2, EVILCE / EVILGOS, else work ISADRES1 ISADRES2, ISILCE / ISILGOS.
QVariant listeAdresi(const Context& c)
{
    const QVariant hangi = c.field(QStringLiteral("HANGIADRES"));
    // The null test matters because a null variant converts to 0, which would otherwise read as
    // home. A null HANGIADRES therefore goes to the work address here, as does any value other
    // than 0.
    const bool ev = !hangi.isNull() && hangi.toInt() == 0;
    const QString ilce = birlestir({metin(c, ev ? "EVILCE" : "ISILCE"), metin(c, ev ? "EVILGOS" : "ISILGOS")},
                                   QStringLiteral(" / "));
    const QString adres = ev ? birlestir({metin(c, "EVADRES1"), metin(c, "EVADRES2")}, QStringLiteral("  "))
                             : birlestir({metin(c, "ISADRES1"), metin(c, "ISADRES2")}, QStringLiteral(" "));
    // The street part and the "district / city" part go through birlestir again, so an account
    // lacking either prints the other without the two blanks between them. "Cadde 5", "Çankaya"
    // and "Ankara" give "Cadde 5  Çankaya / Ankara".
    return birlestir({adres, ilce}, QStringLiteral("  "));
}

} // namespace

Report cariListesiDokumu(const FirmaBasligi& firma, SourcePtr cariler)
{
    Report r = firmReport(firma, QStringLiteral("Cari Adres -Tel - Fax - Vergi Dairesi / No Listesi"), std::move(cariler));
    r.title = QStringLiteral("Cari Adres Listesi");
    // The address and tax columns are functions because each merges several fields; the others
    // name a single field.
    addColumns(r,
               {col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 22),
                col(QStringLiteral("Cari Ad"), QStringLiteral("ADISOYADI"), 45),
                col(QStringLiteral("Adres"), listeAdresi, 46),
                col(QStringLiteral("İş Telelfon"), QStringLiteral("ISTEL"), 22),
                col(QStringLiteral("Fax"), QStringLiteral("ISFAX"), 20),
                col(QStringLiteral("Vergi Dairesi / No"),
                    [](const Context& c) {
                        return QVariant(birlestir({metin(c, "VERGIDAIRESI"), metin(c, "VERGINUMARASI")}, QStringLiteral(" ")));
                    },
                    30)},
               {.fontSize = 7});
    return r;
}

// Two levels: the main section runs over the accounts, and a child section prints the invoices of
// the account at hand. `faturalar` must not be null, since it is read in full here, and both
// sources need a CARIKOD column. The codes are matched exactly as stored, with no trimming or case
// folding, so a difference in padding would leave an account without its invoices.
Report faturaKapatmaDokumu(const FirmaBasligi& firma, SourcePtr cariler, SourcePtr faturalar)
{
    Report r = firmReport(firma, QStringLiteral("FATURA DURUM RAPORU"), std::move(cariler));
    r.title = QStringLiteral("Fatura Durum Raporu");

    // The account band.
    Band& a = r.main.detail;
    a.line(0, 0.5, r.page.contentWidth());
    a.text(0, 1.5, 20, 5, QStringLiteral("Cari Kod :")).bold().size(8);
    a.field(20, 1.5, 30, 5, QStringLiteral("CARIKOD")).size(8);
    a.text(52, 1.5, 16, 5, QStringLiteral("Cari Ad :")).bold().size(8);
    a.field(68, 1.5, 75, 5, QStringLiteral("ADISOYADI")).size(8);
    a.text(145, 1.5, 13, 5, QStringLiteral("Bakiye ")).bold().size(8);
    a.expr(158, 1.5, 32, 5,
           [](const Context& c) {
               // The side comes from comparing the two totals, not from the sign of BAKIYE: debit
               // 500 against credit 300 gives (B), 300 against 500 gives (A). Equal totals count
               // as (B).
               const QString yan = c.decimal(QStringLiteral("TOPLAMBORC")) >= c.decimal(QStringLiteral("TOPLAMALACAK"))
                                       ? QStringLiteral("(B)")
                                       : QStringLiteral("(A)");
               return QVariant(formatNumber(c.decimal(QStringLiteral("BAKIYE")), QStringLiteral("###,###,###,###,##0.##"))
                               + u' ' + yan);
           })
        .right()
        .size(8);
    a.height = 7;

    // Its invoices, read once and handed out by account.
    auto parcalar = std::make_shared<QHash<QString, std::shared_ptr<TableSource>>>();
    // One pass over the invoices splits them into a table per account, so printing needs no search
    // of the whole list for each account. Rows keep the order they have in `faturalar`.
    for (int i = 0; i < faturalar->rowCount(); ++i) {
        const QString kod = faturalar->value(i, QStringLiteral("CARIKOD")).toString();
        // operator[] inserts a null pointer for a code met for the first time, and the test below
        // turns it into a table. `t` is a reference into the hash, so it must not be used after
        // another insertion.
        auto& t = (*parcalar)[kod];
        if (!t)
            t = std::make_shared<TableSource>(faturalar->fieldNames());
        // The values are copied by column index, in the order of the fieldNames the table was
        // created with; the two must stay in step for lookups by name to find the right value.
        QVariantList satir;
        for (int f = 0; f < faturalar->fieldNames().size(); ++f)
            satir << faturalar->value(i, f);
        t->addRow(std::move(satir));
    }
    Section s;
    s.name = QStringLiteral("FATURA");
    // The shared pointer is captured by value and so keeps the hash alive after this function
    // returns. value() does not insert: an account with no invoices gets a null source.
    s.rowsFor = [parcalar](const Context& c) -> SourcePtr {
        return parcalar->value(c.field(QStringLiteral("CARIKOD")).toString());
    };
    const QList<Column> kolonlar{
        col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIH")), 20),
        col(QStringLiteral("Tipi "),
            [](const Context& c) {
                // TIP 1 is a purchase invoice; any other value, null included, prints as a sales
                // invoice.
                return QVariant(c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("Alış Faturası")
                                                                            : QStringLiteral("Satış Faturası"));
            },
            26),
        col(QStringLiteral("Fatura No"), QStringLiteral("FATNO"), 28),
        num(QStringLiteral("Fatara Tutarı "), QStringLiteral("GENELTOPLAM"), 28),
        col(QStringLiteral("Kapatılan Tutar"),
            [](const Context& c) {
                // The paid part is derived rather than read: a total of 1000 with 250 remaining
                // shows 750.
                return QVariant::fromValue(c.decimal(QStringLiteral("GENELTOPLAM")) - c.decimal(QStringLiteral("KALANTUTAR")));
            },
            28)
            .right()
            .fmt(QStringLiteral(",0.00")),
        num(QStringLiteral("Kalan Tutar "), QStringLiteral("KALANTUTAR"), 28),
        col(QStringLiteral("Durum"),
            [](const Context& c) {
                // An invoice counts as closed at a remainder of exactly zero; a negative remainder
                // also prints as "Açık".
                return QVariant(c.decimal(QStringLiteral("KALANTUTAR")).isZero() ? QStringLiteral("Kapalı")
                                                                                 : QStringLiteral("Açık"));
            },
            14),
    };
    addSectionColumns(s, kolonlar, 4, 0, 5);
    s.header.height = 5;
    s.detail.height = 4.5;
    s.footer.height = 2;
    r.main.children << s;
    return r;
}

Report adresliBakiyeDokumu(const FirmaBasligi& firma, SourcePtr cariler)
{
    Report r = firmReport(firma, QStringLiteral("CARİ ADRES - BAKİYE - DURUM-  BİLGİ RAPORU"), std::move(cariler), true);
    r.title = QStringLiteral("Cari Adres - Bakiye - Durum - Bilgi Raporu");
    const QString bicim = QStringLiteral("###,###,###,###,###,##0.00");
    // RİSK, BORÇ and ALACAK are numeric columns and carry their own totals. BAKİYE prints the text
    // made by bakiyeMetni, so its column is not marked as summed and its total is added by hand
    // further down.
    const QList<Column> kolonlar{
        col(QStringLiteral("CARİ KOD"), QStringLiteral("CARIKOD"), 20),
        col(QStringLiteral("CARİ AD"), QStringLiteral("ADISOYADI"), 41),
        col(QStringLiteral("YETKİLİ"), QStringLiteral("MUHATAPADI"), 25),
        col(QStringLiteral("TELEFON"),
            [](const Context& c) {
                return QVariant(CariListesi::telefon1(metin(c, "ISTEL"), metin(c, "EVTEL"), metin(c, "MOBIL")));
            },
            24),
        col(QStringLiteral("FAKS"), QStringLiteral("ISFAX"), 18),
        col(QStringLiteral("ADRES"),
            [](const Context& c) {
                // The work address is taken for HANGIADRES 1; any other value, null included,
                // gives the home address.
                const bool is = c.field(QStringLiteral("HANGIADRES")).toInt() == 1;
                return QVariant(is ? birlestir({metin(c, "ISADRES1"), metin(c, "ISADRES2"), metin(c, "ISILGOS")},
                                               QStringLiteral(" "))
                                   : birlestir({metin(c, "EVADRES1"), metin(c, "EVADRES2"), metin(c, "EVILGOS")},
                                               QStringLiteral(" ")));
            },
            50),
        num(QStringLiteral("RİSK"), QStringLiteral("RISK"), 20).fmt(bicim).summed(),
        num(QStringLiteral("BORÇ"), QStringLiteral("TOPLAMBORC"), 22).fmt(bicim).summed(),
        num(QStringLiteral("ALACAK "), QStringLiteral("TOPLAMALACAK"), 22).fmt(bicim).summed(),
        col(QStringLiteral("BAKİYE"),
            [](const Context& c) { return QVariant(bakiyeMetni(c.decimal(QStringLiteral("BAKIYE")))); }, 25)
            .right(),
    };
    addColumns(r, kolonlar, {.fontSize = 7, .totalsCaption = QStringLiteral("TOPLAMLAR")});
    // The balance's sum as a signed number under its column, on the totals row.
    double x = 0;
    // Finds the left edge of the last column by adding the width of each earlier one plus a gap of
    // 1. The nine widths make 242, and nine gaps bring x to 251. The gap must match the spacing
    // addColumns uses, or the sum drifts away from its column.
    for (int i = 0; i + 1 < kolonlar.size(); ++i)
        x += kolonlar[i].width + 1;
    // The name given here is the key under which the summary item on the next line finds the
    // running total, so the two must agree. The same holds for "sayi" and its count below.
    r.addSum(QStringLiteral("bakiye"), QStringLiteral("BAKIYE"));
    r.summary.sum(x, 1, kolonlar.last().width, 5, QStringLiteral("bakiye"), bicim).bold().right().size(7);
    r.addCount(QStringLiteral("sayi"));
    // Read after addColumns, so that the height already covers the totals row. The count line
    // starts 1 below it and is 5 high, which is why the band grows by 6.
    const double y = r.summary.height;
    r.summary
        .expr(0, y + 1, 90, 5,
              [](const Context& c) {
                  return QVariant(QStringLiteral("Listelene Kayır Sayısı : ") + QString::number(c.count(QStringLiteral("sayi"))));
              })
        .size(7);
    r.summary.height = y + 6;
    return r;
}

Report cariCiroDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    Report r = firmReport(firma, QStringLiteral("CARİ FİNANS ANALİZ"), std::move(satirlar));
    r.title = QStringLiteral("Cari Finans Analiz");
    // Makes an amount column. The inner function keeps the bare `alan` pointer and uses it when
    // rows print, so the name passed in must be a string literal or otherwise live as long as the
    // report.
    auto tutar = [](const QString& baslik, const char* alan) {
        return col(baslik,
                   [alan](const Context& c) {
                       // A null amount prints as a plain "0", while a stored value, zero included,
                       // goes through the number format.
                       const QVariant v = c.field(QString::fromLatin1(alan));
                       return QVariant(v.isNull() ? QStringLiteral("0")
                                                  : formatNumber(Decimal::fromVariant(v), QStringLiteral(",0.00")));
                   },
                   19)
            .right();
    };
    addColumns(r,
               {col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 22),
                col(QStringLiteral("Cari Ad"), QStringLiteral("ADISOYADI"), 44), tutar(QStringLiteral("Dekont"), "DEKONT"),
                tutar(QStringLiteral("Visa"), "VISA"), tutar(QStringLiteral("Senet"), "SENET"),
                tutar(QStringLiteral("Çek"), "CEK"), tutar(QStringLiteral("Nakit"), "NAKIT"),
                num(QStringLiteral("Toplam "), QStringLiteral("TOPLAM"), 22)},
               {.fontSize = 7});
    return r;
}

Report mutabakatMektubu(const FirmaBasligi& firma, SourcePtr cariler)
{
    // Starts from an empty Report instead of firmReport, because the letter has no columns: it
    // needs the firm's heading with an empty title and no page number, and sets its page and
    // source itself.
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, QString(), {.pageNumber = false});
    r.title = QStringLiteral("Mutabakat Mektubu");
    r.main.source = std::move(cariler);
    const double w = r.page.contentWidth();
    Band& b = r.main.detail;
    // The detail band is the whole letter, and this starts each account's letter on a fresh page.
    b.newPageBefore = true;
    b.text(0, 10, w, 6, QStringLiteral("Sayın firma yetkilisi ,")).size(10);
    b.expr(0, 20, w, 6, [](const Context& c) { return QVariant(QStringLiteral("Sn.") + metin(c, "FIRMAUNVANI1")); })
        .bold()
        .size(10);
    b.field(0, 26, w, 6, QStringLiteral("FIRMAUNVANI2")).bold().size(10);
    b.expr(0, 40, w, 12,
           [](const Context& c) {
               // The amount prints without its sign and the closing word carries the direction:
               // 1250 ends in BORÇ, -1250 shows the same figure with ALACAK. A zero balance falls
               // on the ALACAK side. The date in the sentence is the context's print date, not one
               // handed to this function.
               const Decimal bakiye = c.decimal(QStringLiteral("BAKIYE"));
               return QVariant(QStringLiteral("Firmamızdaki ilgili cari hesabınız ") + formatDate(c.printDate())
                               + QStringLiteral(" tarihi itibariyle ") + formatNumber(bakiye.abs(), QStringLiteral(",0.00"))
                               + u' ' + metin(c, "KURADI") + u' '
                               + (bakiye.sign() > 0 ? QStringLiteral("BORÇ") : QStringLiteral("ALACAK"))
                               + QStringLiteral(" bakiyesi vermektedir."));
           })
        .wrapped()
        .size(10);
    b.text(0, 56, w, 6, QStringLiteral("Mutabakatınızı rica eder çalışmalarınızda başarılar dileriz.")).size(10);
    b.text(w - 80, 80, 80, 6, QStringLiteral("SAYGILARIMIZLA")).bold().center().size(10);
    b.text(w - 80, 87, 80, 6, firma.adi).center().size(10);
    // The last line starts at 87 and is 6 high, so it ends at 93, inside the band.
    b.height = 95;
    return r;
}

// Builds the report for a kind laid out in code. `bugun` serves the reconciliation and open-item
// kinds, while the invoice status uses the selection's own date, s.tarih. Throws
// std::invalid_argument for a kind with no layout here, so a caller must send the template kinds
// elsewhere.
Report cariRaporDokumu(const QSqlDatabase& db, CariRaporTipi tur, const CariRaporSecimi& s, const QDate& bugun)
{
    const FirmaBasligi firma = FirmaBasligi::oku(db, QStringLiteral(" * "));
    switch (tur) {
    case CariRaporTipi::AdresListesi: return cariListesiDokumu(firma, cariHesaplari(db, s.cari));
    case CariRaporTipi::FaturaDurum:
        return faturaKapatmaDokumu(firma, cariHesaplari(db, s.cari), faturaDurumlari(db, s.cari, s.tarih));
    case CariRaporTipi::AdresBakiye: return adresliBakiyeDokumu(firma, cariHesaplari(db, s.cari));
    case CariRaporTipi::FinansAnaliz: return cariCiroDokumu(firma, finansAnalizi(db, s.cari));
    case CariRaporTipi::Mutabakat: return mutabakatMektubu(firma, mutabakatCarileri(db, s.cari, bugun, bugun));
    case CariRaporTipi::TahsilatDetayli:
    case CariRaporTipi::Tahsilat:
    case CariRaporTipi::OdemeDetayli:
    case CariRaporTipi::Odeme:
        // The kind is converted by its number, so these four enumerators must keep the same values
        // in CariRaporTipi and AcikKalemRaporu. Renumbering one enum alone would still compile but
        // select another report.
        return acikKalemRaporu(db, AcikKalemRaporu(int(tur)), AcikKalemKriteri{s.cari, s.siralama, s.yatay, bugun});
    case CariRaporTipi::BakiyeRisk:
    case CariRaporTipi::AdresEtiket: break;
    }
    // Reached by BakiyeRisk and AdresEtiket, and by a number cast to the enum that matches no
    // case. As the switch has no default, compilers that check enum switches can warn when a new
    // kind is left out.
    throw std::invalid_argument("the kind prints through a template");
}

} // namespace darvo
