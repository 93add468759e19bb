/*
 * Builds the printed personnel reports: movement statements, the settlement slip, the general
 * movement list, the sales lists and the employee lists. A builder takes rows that are already
 * loaded or reads them itself, copies them where needed into a TableSource, and lays out bands and
 * columns over the field names of that source. The statements work in two levels: a PERSONEL
 * section prints one block for an employee, and its HAREKET child section looks up that employee's
 * movements by code. User choices travel as PersonelKriteri, are turned back into named Criteria,
 * and become SQL conditions through filters that use the same names. The names therefore have to
 * agree between the query, the source, the columns and the sums.
 */
#include "personnel/PersonelDokumleri.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "personnel/PersonelListeleri.h"
#include "report/FirmReport.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/Hesap.h"

#include <QSqlQuery>

namespace darvo::personnel {

using namespace report;

// The sign of a balance is printed as a side instead of a minus. BORC less ALACAK is the usual
// input, so 1500 against 2000 gives -500 and prints as 500 with (A), while +500 prints with (B).
// Zero is not greater than zero and so takes (A).
QString yanliBakiye(const Decimal& bakiye)
{
    return bakiye.abs().format(2) + (bakiye > Decimal() ? QStringLiteral(" (B)") : QStringLiteral(" (A)"));
}

QString baskiYonu(const QVariant& tipi)
{
    // The null test has to come first: a null QVariant converts to 0 and would otherwise print as
    // "Devir".
    if (!tipi.isNull() && tipi.toInt() == 0)
        return QStringLiteral("Devir");
    if (!tipi.isNull() && tipi.toInt() == 1)
        return QStringLiteral("Giriş");
    // Whatever is neither 0 nor 1 ends here, a null TIPI included.
    return QStringLiteral("Çıkış");
}

namespace {

// The first eight names stand in the order of the columns of kPersonelSecimi, because
// personelleriOku copies values by position. DEVIR comes last and is not selected but calculated.
// PERSONELKODU must stay first: it is read as column 0 here and in kriterEkstresi.
const QStringList kPersonelAlanlari{QStringLiteral("PERSONELKODU"), QStringLiteral("ADISOYADI"),
                                    QStringLiteral("GOREVI"),       QStringLiteral("MOBIL"),
                                    QStringLiteral("EVTEL"),        QStringLiteral("TOPLAMBORC"),
                                    QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"),
                                    QStringLiteral("DEVIR")};
// hareketSatirlari fills these by name, so the movement dataset may have its fields in another
// order. The HAREKET bands and the sums of the statement read the same names.
const QStringList kHareketAlanlari{QStringLiteral("TARIHSAAT"), QStringLiteral("ISLEMKODU"), QStringLiteral("TIPI"),
                                   QStringLiteral("DOSYANO"),   QStringLiteral("ACIKLAMA"),  QStringLiteral("BORC"),
                                   QStringLiteral("ALACAK")};
// Ends at the table name so that callers can append their own WHERE and ORDER BY. A column added
// here needs its name in kPersonelAlanlari and a higher loop limit in personelleriOku.
const QString kPersonelSecimi = QStringLiteral(
    "SELECT PERSONELKODU, ADISOYADI, GOREVI, MOBIL, EVTEL, TOPLAMBORC, TOPLAMALACAK, BAKIYE FROM PERSONEL");

// The employees of `sql` (kPersonelSecimi with its conditions), each with
// the balance it carries into the period when there is one.
std::shared_ptr<TableSource> personelleriOku(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler,
                                             const std::optional<QDate>& donemBasi)
{
    // Calculates the carried balance with one further call for each employee, so a long list with
    // a period costs that many extra reads. A code that matches nobody gives a source with no
    // rows, not a null pointer.
    auto src = std::make_shared<TableSource>(kPersonelAlanlari);
    QSqlQuery q = runQuery(db, sql, degerler);
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < 8; ++i)
            satir << q.value(i);
        // Without a period the value stays null rather than zero. The statement tests for null to
        // decide whether to print the "Ara Devir" line, so a carried balance of exactly zero still
        // prints.
        satir << (donemBasi ? QVariant::fromValue(treasury::devirBakiyesi(db, treasury::HesapTuru::Personel,
                                                                          q.value(0).toString(), *donemBasi))
                            : QVariant());
        src->addRow(satir);
    }
    return src;
}

// Copies the rows out of the dataset, so the result stays usable after the dataset is closed or
// destroyed; kriterEkstresi relies on that. A dataset that is not open gives an empty source.
std::shared_ptr<TableSource> hareketSatirlari(const Dataset& ds)
{
    auto src = std::make_shared<TableSource>(kHareketAlanlari);
    if (!ds.isActive())
        return src;
    // Field positions are looked up once, before the row loop, in the order of kHareketAlanlari.
    QList<int> alanlar;
    for (const QString& a : kHareketAlanlari)
        alanlar << ds.fieldIndex(a);
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList satir;
        // A field the dataset lacks leaves an empty value, which keeps the later values of the row
        // under their own names.
        for (int f : alanlar)
            satir << (f >= 0 ? ds.valueAt(r, f) : QVariant());
        src->addRow(satir);
    }
    return src;
}

// Used only when the period is switched on. Otherwise the heading stays empty and
// personelHareketListesi leaves out its line.
QString donemBasligi(const QDate& bas, const QDate& bit)
{
    return formatDate(bas) + QStringLiteral(" - ") + formatDate(bit) + QStringLiteral(" arası hareket dökümü");
}

// Joins the shared treasury lookup with the personnel texts, so the statement, the settlement and
// the general list name a movement alike.
Expr islemTuru()
{
    return treasury::islemKoduMetni(treasury::personelIslemBaskiMetni);
}

Expr yon()
{
    return [](const Context& c) -> QVariant { return baskiYonu(c.field(QStringLiteral("TIPI"))); };
}

// The field name is captured by value because the expression runs when the report is printed, long
// after the caller's string may be gone.
Expr yanli(const QString& alan)
{
    return [alan](const Context& c) -> QVariant { return yanliBakiye(c.decimal(alan)); };
}

// The movement columns of the statement and the settlement, under the
// employee's block.
Section hareketBolumu(const QHash<QString, std::shared_ptr<TableSource>>& hareketler, double w)
{
    Section s;
    s.name = QStringLiteral("HAREKET");
    // The hash is captured by value, which also keeps the shared row sources alive as long as the
    // report. The employee comes from the enclosing block through the qualified name
    // PERSONEL.PERSONELKODU, so the main section must be named PERSONEL. A code without an entry
    // gets an empty source instead of a null one.
    s.rowsFor = [hareketler](const Context& c) -> SourcePtr {
        const auto h = hareketler.value(c.text(QStringLiteral("PERSONEL.PERSONELKODU")));
        return h ? h : std::make_shared<TableSource>(kHareketAlanlari);
    };
    Band& d = s.detail;
    d.expr(0, 0, 20, 4.5, tarihAlani(QStringLiteral("TARIHSAAT"))).size(8);
    d.expr(21, 0, 32, 4.5, islemTuru()).size(8);
    d.expr(54, 0, 14, 4.5, yon()).size(8);
    d.field(69, 0, 22, 4.5, QStringLiteral("DOSYANO")).size(8);
    d.field(92, 0, 48, 4.5, QStringLiteral("ACIKLAMA")).size(8);
    // The two amount columns are measured from the right edge: BORC runs from w - 49 to w - 25 and
    // ALACAK from w - 24 to w, leaving a gap of 1. The totals of the statement use the same
    // offsets.
    d.field(w - 49, 0, 24, 4.5, QStringLiteral("BORC"), QStringLiteral(",0.00")).right().size(8);
    d.field(w - 24, 0, 24, 4.5, QStringLiteral("ALACAK"), QStringLiteral(",0.00")).right().size(8);
    d.height = 4.5;
    return s;
}

// The column titles of hareketBolumu at `y` of `b`.
void hareketBasliklari(Band& b, double y, double w)
{
    // The left edges and widths repeat those in hareketBolumu. Nothing ties the two together, so a
    // column moved there has to be moved here too.
    b.text(0, y, 20, 5, QStringLiteral("Tarih ")).bold().size(8);
    b.text(21, y, 32, 5, QStringLiteral("İşlme Türü")).bold().size(8);
    b.text(54, y, 14, 5, QStringLiteral("Işlem No ")).bold().size(8);
    b.text(69, y, 22, 5, QStringLiteral("Dosya No ")).bold().size(8);
    b.text(92, y, 48, 5, QStringLiteral("Açıklama")).bold().size(8);
    b.text(w - 49, y, 24, 5, QStringLiteral("Borç ")).bold().right().size(8);
    b.text(w - 24, y, 24, 5, QStringLiteral("Alacak")).bold().right().size(8);
    // The titles and their rule take 5 from `y`. Callers set the band height to `y` + 6, for
    // example 28 for titles at 22, which leaves 1 before the first movement.
    b.line(0, y + 5, w);
}

Expr alan(const QString& ad)
{
    return [ad](const Context& c) { return c.field(ad); };
}

} // namespace

// ---------------------------------------------------------------- statement

Ekstre kartEkstresi(const QSqlDatabase& db, const QString& kod, const Dataset& satirlar,
                    const treasury::HareketFiltresi& f, const QString& sayiMetni)
{
    // Prints the movement rows the card already shows instead of querying again. The filter `f`
    // serves only the carried balance and the period heading, so it must be the one `satirlar` was
    // listed with, or heading and rows will disagree.
    Ekstre e;
    e.personeller = personelleriOku(db, kPersonelSecimi + QStringLiteral(" WHERE PERSONELKODU = ?"), {kod},
                                    f.tarihSiniri ? std::optional<QDate>(f.baslangic) : std::nullopt);
    e.hareketler.insert(kod, hareketSatirlari(satirlar));
    if (f.tarihSiniri)
        e.donemBasligi = donemBasligi(f.baslangic, f.bitis);
    e.sayiMetni = sayiMetni;
    return e;
}

namespace {

// An empty choice becomes an invalid value, so a chosen key of 0 remains different from no choice.
QVariant secim(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// The choices under the names the criteria window gives them, which the
// filter rows read.
Criteria secilenler(const PersonelKriteri& k)
{
    // The reverse of personelKriteri: a name changed in one must be changed in the other and in
    // the filters that use it. The dates are passed on even when the period is off; the separate
    // "tarih" switch says whether they count.
    Criteria c;
    c.set(QStringLiteral("personel.from"), k.kodBas);
    c.set(QStringLiteral("personel.to"), k.kodBit);
    c.set(QStringLiteral("kod1"), k.kod1);
    c.set(QStringLiteral("kod2"), k.kod2);
    c.set(QStringLiteral("merkez"), secim(k.merkez));
    c.set(QStringLiteral("tarih"), k.tarihSiniri);
    c.set(QStringLiteral("tarih.from"), k.baslangic);
    c.set(QStringLiteral("tarih.to"), k.bitis);
    c.set(QStringLiteral("stok.from"), k.stokBas);
    c.set(QStringLiteral("stok.to"), k.stokBit);
    // The array counts from 0 and the names from 1, so ozelKod[0] is stored as "ozelkod1" and
    // ozelKod[3] as "ozelkod4".
    for (int i = 0; i < 4; ++i)
        c.set(QStringLiteral("ozelkod%1").arg(i + 1), k.ozelKod[i]);
    c.set(QStringLiteral("grup"), secim(k.stokGrubu));
    c.set(QStringLiteral("uretici"), secim(k.uretici));
    return c;
}

// The employees of the range and the two codes: the statement and the
// sales analysis alike.
QList<Filter> personelFiltreleri()
{
    // The first argument is the criteria name set in secilenler, the second the column. The
    // conditions are applied both to PERSONEL and to VW_PERSONEL_SATIS, so the columns have to
    // exist under these names in both.
    return {Filter::codeRange(QStringLiteral("personel"), QStringLiteral("PERSONELKODU")),
            Filter::equals(QStringLiteral("kod1"), QStringLiteral("KOD1")),
            Filter::equals(QStringLiteral("kod2"), QStringLiteral("KOD2"))};
}

} // namespace

// Turns the criteria window's values into a plain struct, so the queries below can be run without
// the window. `merkez`, `stokGrubu` and `uretici` stay optional, while the codes are plain strings
// that are empty when nothing was entered.
PersonelKriteri personelKriteri(const Criteria& c)
{
    PersonelKriteri k;
    k.kodBas = c.from(QStringLiteral("personel")).toString();
    k.kodBit = c.to(QStringLiteral("personel")).toString();
    k.kod1 = c.text(QStringLiteral("kod1"));
    k.kod2 = c.text(QStringLiteral("kod2"));
    k.merkez = c.key(QStringLiteral("merkez"));
    k.tarihSiniri = c.isOn(QStringLiteral("tarih"));
    k.baslangic = c.from(QStringLiteral("tarih")).toDate();
    k.bitis = c.to(QStringLiteral("tarih")).toDate();
    k.stokBas = c.from(QStringLiteral("stok")).toString();
    k.stokBit = c.to(QStringLiteral("stok")).toString();
    for (int i = 0; i < 4; ++i)
        k.ozelKod[i] = c.text(QStringLiteral("ozelkod%1").arg(i + 1));
    k.stokGrubu = c.key(QStringLiteral("grup"));
    k.uretici = c.key(QStringLiteral("uretici"));
    return k;
}

// Lists every stock card as a pair of code and name, in code order.
QList<QPair<QString, QString>> stokKartlari(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKKODU, STOKAD FROM STOK ORDER BY STOKKODU"));
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

Ekstre kriterEkstresi(const QSqlDatabase& db, const PersonelKriteri& k)
{
    // Only the employee filters are used, so stock choices in `k` have no effect here. The period
    // and `merkez` do not narrow the employees either, only their movements, so an employee
    // without a movement in the period still gets a block.
    const SqlKosulu kosul = report::condition(personelFiltreleri(), secilenler(k));
    QVariantList degerler;
    // konumlu() returns the finished SQL and fills `degerler` in the order of its placeholders, so
    // it must run before the values are handed to personelleriOku.
    const QString sql =
        kosul.konumlu(kPersonelSecimi + kosul.whereIle() + QStringLiteral(" ORDER BY PERSONELKODU"), degerler);
    Ekstre e;
    e.personeller = personelleriOku(db, sql, degerler, k.tarihSiniri ? std::optional<QDate>(k.baslangic) : std::nullopt);
    // Each employee's movements as the card's movement list reads them.
    treasury::HareketFiltresi f;
    // A fresh filter gets just the period and `merkez`; its other settings keep their defaults.
    f.tarihSiniri = k.tarihSiniri;
    f.baslangic = k.baslangic;
    f.bitis = k.bitis;
    f.merkez = k.merkez;
    int sayi = 0;
    for (int r = 0; r < e.personeller->rowCount(); ++r) {
        const QString kod = e.personeller->value(r, 0).toString();
        // A new dataset for each employee. It goes away at the end of the pass, after its rows
        // have been copied into the hash.
        Dataset ds(db);
        treasury::hareketleriListele(ds, treasury::HesapTuru::Personel, kod, f, 0);
        e.hareketler.insert(kod, hareketSatirlari(ds));
        // Counts movements over all employees, not employees: two employees with 3 and 5 movements
        // give 8.
        sayi += ds.recordCount();
    }
    if (k.tarihSiniri)
        e.donemBasligi = donemBasligi(k.baslangic, k.bitis);
    e.sayiMetni = QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(sayi);
    return e;
}

// Serves both kinds of Ekstre, the card's single employee and the criteria window's many. The
// database is not touched here, so the printout shows what was read when the Ekstre was built.
Report personelHareketListesi(const FirmaBasligi& firma, const Ekstre& e)
{
    Report r;
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, QStringLiteral("PERSONEL HAREKET LİSTESİ"));
    const double w = r.page.contentWidth();
    // The period line goes below whatever addFirmHeader has placed, using the header's height so
    // far, and then makes room for itself. It must therefore come after addFirmHeader.
    if (!e.donemBasligi.isEmpty()) {
        Band& h = r.pageHeader;
        h.text(0, h.height, w, 5, e.donemBasligi).bold().size(8);
        h.height += 6;
    }

    // This name is what the movement section uses to find its employee, as PERSONEL.PERSONELKODU.
    // Renaming it would leave the movements without their match.
    r.main.name = QStringLiteral("PERSONEL");
    r.main.source = e.personeller;
    Band& b = r.main.detail;
    captionedExpr(b, 0, 1, 26, QStringLiteral("Personel Kodu :"), alan(QStringLiteral("PERSONELKODU")), 40);
    captionedExpr(b, 70, 1, 18, QStringLiteral("Ad Soyad :"), alan(QStringLiteral("ADISOYADI")), 100);
    captionedExpr(b, 0, 6, 26, QStringLiteral("Görevi :"), alan(QStringLiteral("GOREVI")), 40);
    captionedExpr(b, 70, 6, 22, QStringLiteral("Cep Telefon :"), alan(QStringLiteral("MOBIL")), 35);
    captionedExpr(b, 130, 6, 22, QStringLiteral("Ev Telefon :"), alan(QStringLiteral("EVTEL")), 38);
    captionedExpr(b, 0, 11, 26, QStringLiteral("Toplanm Borç  :"),
                  alan(QStringLiteral("TOPLAMBORC")), 30, QStringLiteral(",0.00"));
    captionedExpr(b, 70, 11, 27, QStringLiteral("Toplam Alacak :"),
                  alan(QStringLiteral("TOPLAMALACAK")), 30, QStringLiteral(",0.00"));
    captionedExpr(b, 130, 11, 16, QStringLiteral("Bakiye :"), yanli(QStringLiteral("BAKIYE")), 44);
    // Shared by the caption and the value so that they appear or vanish together. The band height
    // is fixed, so the space stays blank when they are hidden.
    auto devirVar = [](const Context& c) { return !c.field(QStringLiteral("DEVIR")).isNull(); };
    b.text(0, 16, 26, 5, QStringLiteral("Ara Devir : ")).bold().size(8).when(devirVar);
    b.expr(26, 16, 44, 5, yanli(QStringLiteral("DEVIR"))).size(8).when(devirVar);
    // The titles belong to the employee's block, so they are repeated for each employee just above
    // his movements.
    hareketBasliklari(b, 22, w);
    b.height = 28;
    r.main.children << hareketBolumu(e.hareketler, w);

    // Both sums run over the HAREKET rows and are never reset, so the summary holds the total of
    // all employees printed, not of the last one.
    r.addSum(QStringLiteral("borc"), QStringLiteral("BORC"), Aggregate::Reset::Never, QStringLiteral("HAREKET"));
    r.addSum(QStringLiteral("alacak"), QStringLiteral("ALACAK"), Aggregate::Reset::Never, QStringLiteral("HAREKET"));
    Band& s = r.summary;
    s.line(0, 0.5, w);
    s.text(0, 1.5, 70, 5, e.sayiMetni).size(8);
    s.text(w - 80, 1.5, 30, 5, QStringLiteral("Toplamlar  :")).bold().size(8);
    s.sum(w - 49, 1.5, 24, 5, QStringLiteral("borc")).right().bold().size(8);
    s.sum(w - 24, 1.5, 24, 5, QStringLiteral("alacak")).right().bold().size(8);
    // The net of the movements printed, with its side. It leaves out the carried balances and is
    // separate from the stored BAKIYE in the block, so with a period set the two can differ.
    s.expr(w - 49, 6.5, 49, 5,
           [](const Context& c) -> QVariant { return yanliBakiye(c.sum(QStringLiteral("borc")) - c.sum(QStringLiteral("alacak"))); })
        .right()
        .bold()
        .size(8);
    s.height = 12;
    return r;
}

// --------------------------------------------------------------- settlement

Report hesapKesimBordrosu(const FirmaBasligi& firma, const QSqlDatabase& db, const QString& personelKodu)
{
    // Shows one employee with his whole movement list and closes with a receipt to sign. The
    // totals come from the stored columns of the card, the movements from the treasury list.
    Report r;
    r.page = PageSetup::a4();
    // The slip is printed without a page number in the header.
    addFirmHeader(r, firma, QStringLiteral("PERSONEL HESAP KESİM BORDROSU"), {.pageNumber = false});
    const double w = r.page.contentWidth();

    auto kart = TableSource::fromSql(db,
                                     QStringLiteral("SELECT PERSONELKODU, ADISOYADI, GOREVI, MAASGUNU, MAAS, TOPLAMBORC, "
                                                    "TOPLAMALACAK, BAKIYE FROM PERSONEL WHERE PERSONELKODU = ?"),
                                     {personelKodu});
    Dataset ds(db);
    // A filter left at its defaults is passed, so no period chosen elsewhere reaches the slip.
    treasury::hareketleriListele(ds, treasury::HesapTuru::Personel, personelKodu, treasury::HareketFiltresi{}, 0);
    QHash<QString, std::shared_ptr<TableSource>> hareketler;
    const auto satirlar = hareketSatirlari(ds);
    // The section takes its rows from a hash by employee code, so the single employee is wrapped
    // in a hash with one entry.
    hareketler.insert(personelKodu, satirlar);
    // The receipt names what the last movement printed paid out.
    const Decimal sonOdeme =
        satirlar->rowCount() ? Decimal::fromVariant(satirlar->value(satirlar->rowCount() - 1, QStringLiteral("BORC")))
                             : Decimal();

    r.main.name = QStringLiteral("PERSONEL");
    r.main.source = kart;
    Band& b = r.main.detail;
    captionedExpr(b, 0, 1, 32, QStringLiteral("Personel Kodu :"), alan(QStringLiteral("PERSONELKODU")), 50);
    captionedExpr(b, 0, 6, 32, QStringLiteral("Ad Soyad :"), alan(QStringLiteral("ADISOYADI")), 100);
    captionedExpr(b, 0, 11, 32, QStringLiteral("Görevi :"), alan(QStringLiteral("GOREVI")), 60);
    captionedExpr(b, 100, 1, 34, QStringLiteral("Maaş Ödeme Günü:"), alan(QStringLiteral("MAASGUNU")), 30);
    captionedExpr(b, 100, 6, 34, QStringLiteral("Aylık Maaş Tutarı:"),
                  alan(QStringLiteral("MAAS")), 30, QStringLiteral(",0.00"));
    b.text(0, 18, w, 6, QStringLiteral("PERSONEL HESAP KESİM VE DURUM BİLGİSİ")).bold().center().size(10);
    // Draws one status line: the caption on the left 150, the amount right-aligned in what
    // remains. It captures the band by reference and is used only while the report is being built.
    auto durum = [&](double y, const QString& baslik, const QString& alanAdi) {
        b.text(0, y, 150, 5, baslik).size(8);
        b.field(150, y, w - 150, 5, alanAdi, QStringLiteral(",0.00")).right().bold().size(8);
    };
    durum(25, QStringLiteral("BU GÜNKÜ DURUM İTİBARİ İLE  YAPILAN TOPLAM TAHAKKUKLAR-ALACAK"), QStringLiteral("TOPLAMALACAK"));
    durum(30, QStringLiteral("BU GÜNKÜ DURUM İTİBARİ PERSONELE YAPILAN ÖDEMELER"), QStringLiteral("TOPLAMBORC"));
    durum(35, QStringLiteral("PERSONELE BU GÜNKÜ DURUMA GÖRE BAKİYESİ"), QStringLiteral("BAKIYE"));
    hareketBasliklari(b, 42, w);
    b.height = 48;
    r.main.children << hareketBolumu(hareketler, w);

    // The receipt: the printed form's blanks filled in, the date before
    // "TARİHİNDE", the amount in the dotted gap, the balance in the gap of
    // the second line. Laid out as separate items, so a proportional font
    // cannot push the values off their gaps.
    Band& s = r.summary;
    s.line(0, 1, w);
    // The date is an expression because the print date is known only at printing. The amount and
    // the balance beside it are fixed text, settled when the report is built.
    s.expr(0, 4, 20, 5, [](const Context& c) -> QVariant { return formatDate(c.printDate()); }).bold().size(8);
    s.text(20, 4, 19, 5, QStringLiteral("TARİHİNDE")).size(8);
    Element& odeme = s.text(39, 4, 30, 5, sonOdeme.format(2)).bold().center().size(8);
    odeme.style.underline = true;
    s.text(70, 4, w - 70, 5, QStringLiteral("YTL PARA TARAFIMDAN TESLİM ALINMIŞ OLUP BU TARİH İTİBARİ İLE")).size(8);
    s.text(0, 10, 39, 5, QStringLiteral("KALAN BAKİYE")).size(8);
    // Without a card row the balance falls back to zero, which yanliBakiye prints with (A),
    // instead of reading a row that is not there.
    const Decimal bakiye = kart->rowCount() ? Decimal::fromVariant(kart->value(0, QStringLiteral("BAKIYE"))) : Decimal();
    Element& kalan = s.text(39, 10, 30, 5, yanliBakiye(bakiye)).bold().center().size(8);
    kalan.style.underline = true;
    s.text(70, 10, 40, 5, QStringLiteral("YTL' DİR.")).size(8);
    s.height = 18;
    return r;
}

// Reads the firm's heading from the same database, then builds the slip with the overload above.
Report hesapKesimBordrosu(const QSqlDatabase& db, const QString& personelKodu)
{
    return hesapKesimBordrosu(FirmaBasligi::oku(db), db, personelKodu);
}

// ------------------------------------------------------------ general list

Report personelGenelHareketListesi(const FirmaBasligi& firma, SourcePtr hareketler, const treasury::HareketToplamlari& t)
{
    // The source is moved into the report, so `hareketler` must not be used after this line.
    Report r = firmReport(firma, QStringLiteral("PERSONEL GENEL HAREKET LİSTESİ"), std::move(hareketler), true);
    const double w = r.page.contentWidth();
    // The widths add up to 269, and eight gaps of 1 bring the table to 277. The totals below are
    // placed from the right edge and line up only while the columns fill the page width.
    addColumns(r, {col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIHSAAT")), 20),
                   col(QStringLiteral("Personel Kodu"), QStringLiteral("PERSONELKODU"), 26),
                   col(QStringLiteral("Ad Soyad "), QStringLiteral("ADISOYADI"), 48),
                   col(QStringLiteral("İşlme Türü"), islemTuru(), 32),
                   col(QStringLiteral("Işlem No "), yon(), 14),
                   col(QStringLiteral("Dosya No "), QStringLiteral("DOSYANO"), 22),
                   col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 57),
                   num(QStringLiteral("Borç "), QStringLiteral("BORC"), 25),
                   num(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 25)});
    Band& s = r.summary;
    const double y = summaryRule(r);
    // Count and totals come ready-made in `t` and are not added up from the rows. The caller has
    // to pass totals that belong to the same rows as `hareketler`.
    s.text(0, y + 1.5, 80, 5, QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir)).size(8);
    s.text(w - 100, y + 1.5, 48, 5, QStringLiteral("Toplamlar  :")).bold().right().size(8);
    s.text(w - 51, y + 1.5, 25, 5, t.borc.format(2)).right().bold().size(8);
    s.text(w - 25, y + 1.5, 25, 5, t.alacak.format(2)).right().bold().size(8);
    s.height = y + 8;
    return r;
}

// ---------------------------------------------------------------- sales

Report personelSatisListesi(const FirmaBasligi& firma, const QString& adiSoyadi, const Dataset& satislar)
{
    Report r;
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("PERSONEL SATIŞ LİSTESİ"));
    const double w = r.page.contentWidth();
    // The employee's name goes into the title band, apart from the firm header.
    r.titleBand.text(0, 0, w, 6, adiSoyadi).bold().size(10);
    r.titleBand.height = 7;

    // Each row's amount exactly as the tab shows it.
    auto src = std::make_shared<TableSource>(
        QStringList{QStringLiteral("TARIH"), QStringLiteral("BELGENO"), QStringLiteral("ISLEMTURU"),
                    QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"), QStringLiteral("BIRIMADI"),
                    QStringLiteral("FIYAT"), QStringLiteral("MIKTAR"), QStringLiteral("TUTAR"),
                    QStringLiteral("CARIADI"), QStringLiteral("PARAKUR"), QStringLiteral("MERKEZADI")});
    // Added up in the same loop that copies the rows, so the totals cover exactly the rows listed.
    // A dataset that is not open gives an empty list with zero totals.
    Decimal miktar, tutar;
    if (satislar.isActive()) {
        auto v = [&](int row, const char* a) { return satislar.valueAt(row, satislar.fieldIndex(QLatin1String(a))); };
        for (int i = 0; i < satislar.recordCount(); ++i) {
            // The amount is taken from satisTutari once and used for both the cell and the total,
            // so the printed column adds up to the printed sum at full precision.
            const Decimal t = PersonelListeleri::satisTutari(satislar, i);
            miktar += Decimal::fromVariant(v(i, "MIKTAR"));
            tutar += t;
            // Values are matched to names by position, so their order must follow the list given
            // to the source above. ISLEMTURU is stored already turned into its text.
            src->addRow({v(i, "TARIH"), v(i, "BELGENO"), PersonelListeleri::satisIslemMetni(v(i, "ISLEMTURU")),
                         v(i, "STOKKODU"), v(i, "STOKAD"), v(i, "BIRIMADI"), v(i, "FIYAT"), v(i, "MIKTAR"),
                         QVariant::fromValue(t), v(i, "CARIADI"), v(i, "PARAKUR"), v(i, "MERKEZADI")});
        }
    }
    r.main.source = src;
    ColumnOptions o;
    // A smaller font, because twelve columns share one row.
    o.fontSize = 7;
    addColumns(r,
               {col(QStringLiteral("Tarih"), tarihAlani(QStringLiteral("TARIH")), 18),
                col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 20),
                col(QStringLiteral("İşlemTipi"), QStringLiteral("ISLEMTURU"), 15),
                col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 25),
                col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 44),
                col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 12),
                num(QStringLiteral("Birim Fiyatı"), QStringLiteral("FIYAT"), 22, QStringLiteral(",0.00##")),
                num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 16, QStringLiteral(",0.##")),
                num(QStringLiteral("Toplam Fiyat"), QStringLiteral("TUTAR"), 26, QStringLiteral(",0.00##")),
                col(QStringLiteral("İlgili Cari"), QStringLiteral("CARIADI"), 34),
                num(QStringLiteral("P.Kuru"), QStringLiteral("PARAKUR"), 14, QStringLiteral(",0.00##")),
                col(QStringLiteral("S Merkezi"), QStringLiteral("MERKEZADI"), 20)},
               o);
    Band& s = r.summary;
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 80, 5, QStringLiteral("%1 Adet Kayıt Listelendi").arg(src->rowCount())).size(8);
    // Under the quantity and amount columns.
    s.text(128, y + 1.5, 30, 5, QStringLiteral("Toplam  :")).bold().size(8);
    // With gaps of 1 the quantity column runs from 163 to 179 and the amount column from 180 to
    // 206. The quantity total starts at 157 to have room for a longer number but ends at the same
    // 179. These positions are fixed, so they must be worked out again when a column width before
    // them changes.
    s.text(157, y + 1.5, 22, 5, miktar.format(2)).right().bold().size(8);
    s.text(180, y + 1.5, 26, 5, tutar.format(2)).right().bold().size(8);
    s.height = y + 8;
    return r;
}

Report personelSatisListesi(const QSqlDatabase& db, const QString& personelKodu, const Dataset& satislar)
{
    // Stays empty when the code matches no employee; the list is then printed without a name.
    QString ad;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT ADISOYADI FROM PERSONEL WHERE PERSONELKODU = ?"), {personelKodu});
    if (q.next())
        ad = q.value(0).toString();
    return personelSatisListesi(FirmaBasligi::oku(db), ad, satislar);
}

// ---------------------------------------------------------------- the lists

Report personelListesi(const FirmaBasligi& firma, SourcePtr personeller)
{
    Report r = firmReport(firma, QStringLiteral("PERSONEL LİSTESİ"), std::move(personeller));
    // Kept in a variable because the same columns are needed again to place the salary total.
    const QList<Column> kolonlar{col(QStringLiteral("Personel Kodu "), QStringLiteral("PERSONELKODU"), 24),
                                 col(QStringLiteral("Ad Soyad "), QStringLiteral("ADISOYADI"), 40),
                                 col(QStringLiteral("Görevi"), QStringLiteral("GOREVI"), 24),
                                 num(QStringLiteral("Maaş "), QStringLiteral("MAAS"), 22),
                                 col(QStringLiteral("Cep Telefon "), QStringLiteral("MOBIL"), 26),
                                 col(QStringLiteral("Başlama Tarihi"), tarihAlani(QStringLiteral("IS_BAS_TARIHI")), 23),
                                 col(QStringLiteral("Ayrılma Tarihi"), tarihAlani(QStringLiteral("IS_AYRILMA_TARIHI")), 23)};
    const ColumnOptions o;
    addColumns(r, kolonlar, o);
    r.addSum(QStringLiteral("maas"), QStringLiteral("MAAS"));
    // The salaries' sum under their column.
    const QList<double> x = columnLefts(kolonlar, o.gap);
    Band& s = r.summary;
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 60, 5, QStringLiteral("Toplam Maaş ")).bold().size(8);
    // Index 3 is the salary column, counted from 0. A column inserted before it shifts the index
    // in both places on this line.
    s.sum(x[3], y + 1.5, kolonlar[3].width, 5, QStringLiteral("maas")).right().bold().size(8);
    s.height = y + 8;
    return r;
}

Report personelDurumListesi(const FirmaBasligi& firma, SourcePtr personeller)
{
    Report r;
    r.page = PageSetup::a4();
    FirmHeaderOptions o;
    // The page number is switched off in the header because this list prints it in the footer.
    o.pageNumber = false;
    addFirmHeader(r, firma, QStringLiteral("Personel Durum  Listesi"), o);
    const double w = r.page.contentWidth();
    r.main.source = std::move(personeller);
    // The balance is a text made by yanli(), so it is right-aligned explicitly. The widths add up
    // to 183, and seven gaps of 1 make 190.
    addColumns(r, {col(QStringLiteral("P. Kodu "), QStringLiteral("PERSONELKODU"), 20),
                   col(QStringLiteral("Ad Soyad "), QStringLiteral("ADISOYADI"), 30),
                   col(QStringLiteral("Görevi"), QStringLiteral("GOREVI"), 18),
                   col(QStringLiteral("Bakiye "), yanli(QStringLiteral("BAKIYE")), 26).right(),
                   col(QStringLiteral("Cep Telefon "), QStringLiteral("MOBIL"), 25),
                   col(QStringLiteral("Ayrılma Tarihi"), tarihAlani(QStringLiteral("IS_AYRILMA_TARIHI")), 22),
                   num(QStringLiteral("Toplam Borç"), QStringLiteral("TOPLAMBORC"), 21),
                   num(QStringLiteral("Toplam Alcak"), QStringLiteral("TOPLAMALACAK"), 21)});
    r.addSum(QStringLiteral("borc"), QStringLiteral("TOPLAMBORC"));
    r.addSum(QStringLiteral("alacak"), QStringLiteral("TOPLAMALACAK"));
    // Sums the signed BAKIYE field, not the text printed in the column. Balances of 300 (B) and
    // 500 (A) therefore give -200, shown as 200 (A).
    r.addSum(QStringLiteral("bakiye"), QStringLiteral("BAKIYE"));
    Band& s = r.summary;
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 40, 5, QStringLiteral("Toplam Bakiye :")).bold().size(8);
    // Under "Bakiye ", the fourth column.
    s.expr(71, y + 1.5, 26, 5, [](const Context& c) -> QVariant { return yanliBakiye(c.sum(QStringLiteral("bakiye"))); })
        .right()
        .bold()
        .size(8);
    // Measured from the right edge: the last two columns are 21 wide with a gap of 1, so they
    // start at w - 43 and w - 21.
    s.sum(w - 43, y + 1.5, 21, 5, QStringLiteral("borc")).right().bold().size(8);
    s.sum(w - 21, y + 1.5, 21, 5, QStringLiteral("alacak")).right().bold().size(8);
    s.height = y + 8;
    r.pageFooter.pageNumber(w - 40, 1, 40, 5, QStringLiteral("Sayfa ")).right().size(8);
    r.pageFooter.height = 7;
    return r;
}

// ----------------------------------------------------------- sales analysis

SqlKosulu satisAnaliziKosulu(const PersonelKriteri& k)
{
    // Starts from the employee filters of the statement and adds the stock, period and `merkez`
    // filters, each on a column of VW_PERSONEL_SATIS. Unlike in kriterEkstresi, the period and
    // `merkez` here decide which rows are read at all.
    QList<Filter> filtreler = personelFiltreleri();
    filtreler << Filter::codeRange(QStringLiteral("stok"), QStringLiteral("STOKKODU"));
    // Runs from 1 to 4 to give the names secilenler sets from its index plus one.
    for (int i = 1; i <= 4; ++i)
        filtreler << Filter::equals(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("OZELKOD%1").arg(i));
    filtreler << Filter::equals(QStringLiteral("grup"), QStringLiteral("STOKGURUBU"))
              << Filter::equals(QStringLiteral("uretici"), QStringLiteral("URETICIKODU"))
              << Filter::days(QStringLiteral("tarih"), QStringLiteral("TARIH"))
              << Filter::equals(QStringLiteral("merkez"), QStringLiteral("S_MERKEZI"));
    const SqlKosulu s = report::condition(filtreler, secilenler(k));
    return s;
}

QString satisAnaliziSorgusu(const SqlKosulu& kosul)
{
    // The condition's placeholders stay in the text, so whoever runs the query must bind the same
    // SqlKosulu. whereIle() brings its own WHERE. The order keeps each employee's sales together,
    // by date within the employee.
    return QStringLiteral("SELECT * FROM VW_PERSONEL_SATIS") + kosul.whereIle()
           + QStringLiteral(" ORDER BY PERSONELKODU, TARIH");
}

std::shared_ptr<TableSource> satisAnalizi(const QSqlDatabase& db, const PersonelKriteri& k)
{
    const SqlKosulu kosul = satisAnaliziKosulu(k);
    Dataset ds(db);
    ds.setReadOnly(true);
    // The order matters: the SQL is set first, its values are bound next, and only then is the
    // dataset opened.
    ds.setSql(satisAnaliziSorgusu(kosul));
    kosul.bagla(ds);
    ds.open();
    return TableSource::fromDataset(ds);
}

QString satisAnaliziBasligi() { return QStringLiteral("Personel Analiz Döküm"); }

QString dizaynDosyasiUygunDegilMetni()
{
    return QStringLiteral("Seçilen Dizayn Dosyası Bir Şablon (.FR3) Dosyası Değil. Lütfen Dizayn Dosyasını Kontrol Ediniz.");
}

} // namespace darvo::personnel
