/*
 * Builds the printed reports of both twins, each a Report value pairing a page layout with a row
 * source. A card's movements and the card list print a Dataset the caller has already opened, so
 * they show whatever it was filtered to. The movement report runs its own query instead: the
 * criteria descriptions define the window, its chosen values come back as Criteria, and these
 * become a bound condition that feeds the layout. The GGTur passed through selects the wording
 * and, by way of ggTanim, the tables and columns. Columns find their values by field name, so a
 * layout and its row source must agree on those names.
 */
#include "accounts/GiderGelirRaporlari.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "db/SqlKosulu.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo {

using namespace report;

QString ggDokumIslemAdi(GGTur tur, const QVariant& islemKodu)
{
    // Tested before toInt(), which turns a null into 0 and would look up code 0 instead of leaving
    // the cell blank.
    if (islemKodu.isNull())
        return {};
    // The service print-outs spell the cash receipt so.
    if (tur == GGTur::Gelir && islemKodu.toInt() == 2)
        return QStringLiteral("Kasa Tahsilet Fişi");
    // Code 2 of an expense movement also ends here; only the income twin has its own wording for
    // it.
    return islemTuruMetni(tur, islemKodu.toInt());
}

namespace {

Expr islemAdi(GGTur tur)
{
    // The twin is captured by value because the expression outlives this call. Any row source used
    // with it must supply ISLEMKODU.
    return [tur](const Context& c) -> QVariant { return ggDokumIslemAdi(tur, c.field(QStringLiteral("ISLEMKODU"))); };
}

// The heading of the card lists and the movement reports: the title, the
// printing date (with the time on the expense list), "Sayfa " and the page;
// only a card's own movements print the firm's block.
void baslikBandi(Report& r, const QString& baslik, bool saatIle = false)
{
    Band& b = r.pageHeader;
    // The width comes from r.page, so the caller must set the page setup before calling this.
    const double w = r.page.contentWidth();
    // Width kept free at the right for the date and page number. Their two rows of 4.5 end at 9,
    // the rule follows at 9.5, and the band closes at 11.
    const double sag = 50;
    b.text(0, 0, w - sag, 7, baslik).bold().size(12);
    b.expr(w - sag, 0, sag, 4.5,
           [saatIle](const Context& c) {
               // The date comes from the print context, but the time below is the clock's when the
               // expression is evaluated, not when the report was built.
               QString t = QStringLiteral("Tarih : ") + formatDate(c.printDate());
               if (saatIle)
                   t += u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm"));
               return QVariant(t);
           })
        .right()
        .size(8);
    b.pageNumber(w - sag, 4.5, sag, 4.5, QStringLiteral("Sayfa ")).right().size(8);
    b.line(0, 9.5, w);
    b.height = 11;
}

} // namespace

Report ggKartHareketDokumu(const FirmaBasligi& firma, GGTur tur, const QString& kod, const QString& ad,
                           const Dataset& hareketler)
{
    const bool gider = tur == GGTur::Gider;
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, gider ? QStringLiteral("GİDER HAREKET DÖKÜM")
                                  : QStringLiteral("SERVİS / HİZMET / GELİR HAREKET DÖKÜM"));
    r.title = (gider ? QStringLiteral("Gider Hareket ") : QStringLiteral("Servis/Hizmet/Gelir Hareket ")) + kod;
    // Code and name share one row: label at 0, code at 45, second label at 95, and the name from
    // 140 to the right edge.
    Band& t = r.titleBand;
    t.text(0, 0, 45, 5, gider ? QStringLiteral("Gider Kodu  :") : QStringLiteral("Servis/Hizmet/Gelir Kodu  :"))
        .bold()
        .size(8);
    t.text(45, 0, 50, 5, kod).size(8);
    t.text(95, 0, 45, 5, gider ? QStringLiteral("Gider Adı :") : QStringLiteral("Servis/Hizmet/Gelir  Adı :"))
        .bold()
        .size(8);
    t.text(140, 0, r.page.contentWidth() - 140, 5, ad).size(8);
    t.height = 7;
    r.main.source = TableSource::fromDataset(hareketler);
    // The rows must have the fields KartHareketleri::listele opens. The account cell tests
    // CARIKOD, not ILGILI_CARI, because the listing already fills the latter with the twin's text
    // when there is no account; a code of spaces alone counts as none.
    addColumns(r,
               {col(QStringLiteral("Tarih"), tarihAlani(QStringLiteral("TARIH")), 20), col(QStringLiteral("İşlem Türü"), islemAdi(tur), 38),
                col(QStringLiteral("Dosya No"), QStringLiteral("DOSYANO"), 22),
                col(QStringLiteral("İligli Cari"),
                    [](const Context& c) -> QVariant {
                        // A sale without an account: the print's own words.
                        return c.text(QStringLiteral("CARIKOD")).trimmed().isEmpty() ? QStringLiteral("Parkedende Firma ")
                                                                                      : c.field(QStringLiteral("ILGILI_CARI"));
                    },
                    44),
                col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 38),
                num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24, gider ? QStringLiteral(",0.##") : QStringLiteral(",0.00"))
                    .summed()},
               {.totalsCaption = QStringLiteral("Genel Toplam :")});
    return r;
}

Report ggKartListesiDokumu(GGTur tur, const Dataset& liste)
{
    const bool gider = tur == GGTur::Gider;
    Report r;
    r.page = PageSetup::a4();
    baslikBandi(r, gider ? QStringLiteral("Genel Gider Listesi") : QStringLiteral("Servis / Hizmet / Gelir  Listesi"), gider);
    r.title = gider ? QStringLiteral("Genel Gider Listesi") : QStringLiteral("Servis Hizmet Gelir Listesi");
    r.main.source = TableSource::fromDataset(liste);
    // Expects the fields of KartListesi::listele. TOPLAM_TUTAR is summed over the printed rows, so
    // the total follows the list's filter.
    addColumns(r,
               {col(gider ? QStringLiteral("Gider Kodu ") : QStringLiteral("SHG Kodu :"), QStringLiteral("KOD"), 34),
                col(gider ? QStringLiteral("Gider Adı ") : QStringLiteral("SHG Adı"), QStringLiteral("AD"), 60),
                col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 60),
                num(QStringLiteral("Toplam Tutar"), QStringLiteral("TOPLAM_TUTAR"), 30).summed()},
               {.totalsCaption = QStringLiteral("Toplam Tutar :"), .countCaption = QStringLiteral("Listelenen Kayıt Sayısı :")});
    return r;
}

CriteriaForm ggKriterFormu(GGTur tur)
{
    CriteriaForm f = tur == GGTur::Gider
                         ? CriteriaForm{QStringLiteral("TF_Genel_Gider_Kriter"), QStringLiteral("Genel Gider Kriter"),
                                        QStringLiteral("F_Genel_Gider_Kriter"), QSize(520, 300)}
                         : CriteriaForm{QStringLiteral("TF_Servis_Hizmet_Kriter"),
                                        QStringLiteral("Servis / Hizmet / Gelir  Kriter"),
                                        QStringLiteral("F_Servis_Hizmet_Kriter"), QSize(520, 300)};
    // Opened again, the window shows the user's last choices.
    f.keepsChoices = true;
    return f;
}

QList<Criterion> ggKriterleri(GGTur tur)
{
    // The ids "gg" and "tarih" are the keys ggHareketSatirlari reads the choices back with, so
    // they must change together. The card list is passed as a function of the connection, so no
    // query runs here.
    return {Criterion::codeRange(QStringLiteral("gg"), QString(),
                                 accountChoices([tur](const QSqlDatabase& db) { return ggKartlari(db, tur); }), {},
                                 {QStringLiteral("Gider Kodu :"), QStringLiteral("Gider Adı :")}),
            Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox, false,
                                 StartDay::YearStart, StartDay::Today)};
}

QList<QPair<QString, QString>> ggKartlari(const QSqlDatabase& db, GGTur tur)
{
    const GGTanim& t = ggTanim(tur);
    QList<QPair<QString, QString>> l;
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // twin's fixed description.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(t.kodAlani, t.adAlani, t.kartTablosu));
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

SourcePtr ggHareketSatirlari(const QSqlDatabase& db, GGTur tur, const Criteria& c)
{
    const GGTanim& t = ggTanim(tur);
    SqlKosulu s;
    // Each end of the range is optional: "B" with an empty upper end lists every code from "B" on.
    // As codes compare as text, a range from "1" to "5" also takes in "10".
    const QString bas = c.from(QStringLiteral("gg")).toString();
    const QString bit = c.to(QStringLiteral("gg")).toString();
    if (!bas.isEmpty())
        s.metinKosulu(QStringLiteral("H.%1 >= ").arg(t.kodAlani), QStringLiteral("KODBAS"), bas);
    if (!bit.isEmpty())
        s.metinKosulu(QStringLiteral("H.%1 <= ").arg(t.kodAlani), QStringLiteral("KODBIT"), bit);
    const QDate ilk = c.from(QStringLiteral("tarih")).toDate();
    const QDate son = c.to(QStringLiteral("tarih")).toDate();
    // The period applies only when the box is ticked and both days are valid; with one day
    // missing, movements of all dates are listed.
    if (c.isOn(QStringLiteral("tarih")) && ilk.isValid() && son.isValid())
        s.gunler(QStringLiteral("H.TARIH"), ilk, son);
    // The left join keeps a movement whose card no longer exists, with an empty name. One column
    // name serves both tables, so the code must be called the same in each. The condition is
    // appended after arg() has run, so its text is never searched for place markers, and s is
    // passed along to supply the bound values. INDEXNO settles the order of movements with the
    // same TARIH.
    return TableSource::fromCondition(
        db,
        QStringLiteral("SELECT H.TARIH, H.ISLEMKODU, H.DOSYANO, H.%1 AS KOD, K.%2 AS AD, H.ACIKLAMA, H.TUTAR "
                       "FROM %3 H LEFT JOIN %4 K ON K.%1 = H.%1")
                .arg(t.kodAlani, t.adAlani, t.hareketTablosu, t.kartTablosu)
            + s.whereIle() + QStringLiteral(" ORDER BY H.TARIH, H.INDEXNO"),
        s);
}

Report ggHareketRaporu(const QSqlDatabase& db, GGTur tur, const Criteria& c)
{
    const bool gider = tur == GGTur::Gider;
    Report r;
    r.page = PageSetup::a4();
    baslikBandi(r, gider ? QStringLiteral("Genel Gider Hareket Döküm") : QStringLiteral("Servis/Hizmet/Gelir Hareket Döküm"));
    r.title = gider ? QStringLiteral("Genel Gider Hareket Döküm") : QStringLiteral("Servis Hizmet Gelir Hareket Döküm");
    // The field names here are the query's aliases: KOD and AD stand for columns whose real names
    // differ by twin, so one layout serves both.
    r.main.source = ggHareketSatirlari(db, tur, c);
    addColumns(r,
               {col(QStringLiteral("Tarih"), tarihAlani(QStringLiteral("TARIH")), 18), col(QStringLiteral("İşlem Türü"), islemAdi(tur), 38),
                col(QStringLiteral("Dosya No"), QStringLiteral("DOSYANO"), 18),
                col(gider ? QStringLiteral("Gider Kodu ") : QStringLiteral("SHG Kodu "), QStringLiteral("KOD"), 22),
                col(gider ? QStringLiteral("Gider Adı ") : QStringLiteral("SHG Adı "), QStringLiteral("AD"), 34),
                col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 30),
                num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24).summed()},
               {.totalsCaption = QStringLiteral("Genel Toplam :"), .countCaption = QStringLiteral("Listelenen Kayıt Sayısı :")});
    return r;
}

} // namespace darvo
