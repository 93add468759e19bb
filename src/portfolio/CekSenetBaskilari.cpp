/*
 * Reads cheque and note slips from the database and turns them into text pages or banded reports,
 * and builds the four list reports of given and received cheques and notes. For slips, a header
 * query and one line query per slip fill CekSenetFisBilgisi, and the printing functions work from
 * that structure alone. The slip kind selects tables, columns and wording throughout. For the
 * lists, a fixed SELECT is extended by a condition, and its rows are copied into a table source
 * with names looked up by code. A condition travels as text plus values, so the SQL that is run
 * and the SqlKosulu bound to it must belong together.
 */
#include "portfolio/CekSenetBaskilari.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/SlipLayouts.h"
#include "treasury/HazineDokumleri.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

namespace darvo::portfolio {

using namespace report;

namespace {

struct CsTablolar {
    const char* baslik;
    const char* satir;
    const char* duzen; // the layout row's table; none on the bulk slip
};

// The bank case leaves the switch and shares the final return, so every path returns a set of
// tables. A null `duzen` is the mark that the kind has no layout row.
CsTablolar csTablolari(CekSenetFisTuru tur)
{
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return {"CEKSENET_ISLEMLERI", "CEKSENET_ISLEMLERI_HAREKET", "CEKSENET_ISLEMLERI_PARAMETRE"};
    case CekSenetFisTuru::Toplu:
        return {"CEKSENET_ISLEMLERI_TOPLU", "CEKSENET_ISLEMLERI_TOP_HAREKET", nullptr};
    case CekSenetFisTuru::Banka:
        break;
    }
    return {"BANKA_CEKSENET_ISLEMLERI", "BANKA_CEKSENET_ISLEMLERI_H", "BANKA_CEKSENET_PARAMETRE"};
}

// A null value becomes an empty string, which lets the unused columns of a slip kind be read like
// the others.
QString csMetin(const QVariant& v) { return v.toString().trimmed(); }

// The slips' headers with the account's or the bank's name.
QString csBaslikSorgusu(CekSenetFisTuru tur)
{
    // All three queries return the same nine columns in the same order, with typed nulls where a
    // kind has no such data, because csBaslikOku reads by position. The table alias B is also
    // fixed: the conditions name their columns through it.
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return QStringLiteral("SELECT B.DOSYANO, B.CARIKOD, C.ADISOYADI, CAST(NULL AS VARCHAR(1)), "
                              "CAST(NULL AS VARCHAR(1)), B.TARIH, B.OZELKOD, B.ACIKLAMA, B.TOPLAMTUTAR "
                              "FROM CEKSENET_ISLEMLERI B LEFT JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD");
    // The bulk slip has no account in its header; its accounts stand on the lines and are read by
    // csSatirlariOku.
    case CekSenetFisTuru::Toplu:
        return QStringLiteral("SELECT B.DOSYANO, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), "
                              "CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), B.TARIH, B.OZELKOD, B.ACIKLAMA, "
                              "B.TOPLAMTUTAR FROM CEKSENET_ISLEMLERI_TOPLU B");
    case CekSenetFisTuru::Banka:
        break;
    }
    return QStringLiteral("SELECT B.DOSYANO, B.BANKAKOD, K.BANKAADI, K.SUBEADI, K.HESAPNO, B.TARIH, B.OZELKOD, "
                          "B.ACIKLAMA, B.TOPLAMTUTAR FROM BANKA_CEKSENET_ISLEMLERI B "
                          "LEFT JOIN BANKA K ON K.BANKAKODU = B.BANKAKOD");
}

// Takes one row of csBaslikSorgusu, so `r` must hold nine values in that order; a column added to
// the queries has to be added here at the same place.
CekSenetFisBilgisi csBaslikOku(CekSenetFisTuru tur, const QVariantList& r)
{
    CekSenetFisBilgisi f;
    f.tur = tur;
    f.dosyaNo = r[0].toLongLong();
    f.hesapKodu = csMetin(r[1]);
    f.hesapAdi = csMetin(r[2]);
    f.sube = csMetin(r[3]);
    f.hesapNo = csMetin(r[4]);
    f.tarih = r[5].toDate();
    f.ozelKod = csMetin(r[6]);
    f.aciklama = csMetin(r[7]);
    f.toplam = Decimal::fromVariant(r[8]);
    return f;
}

// Appends the lines of one slip to `f`, using the kind and number already in it, so the header
// must have been read first.
void csSatirlariOku(const QSqlDatabase& db, CekSenetFisBilgisi& f)
{
    const CsTablolar t = csTablolari(f.tur);
    // The cash box belongs to the transaction and bulk slips, the account per line to the bulk
    // slip alone. So the bulk slip gets both joins, the transaction slip one and the bank slip
    // neither.
    const bool kasali = f.tur != CekSenetFisTuru::Banka;
    const bool carili = f.tur == CekSenetFisTuru::Toplu;
    // The places %1 to %4 are columns, %5 is the table, %6 and %7 the joins. A column and its join
    // depend on the same flag, since a name taken from a table that was not joined would make the
    // query fail. The left joins keep lines whose type, cash box or account has no card.
    const QString sql =
        QStringLiteral("SELECT L.INDEXNO, L.ISLEMTIPI, T.ADI, L.PORTFOYNO, L.TUTAR, L.VADE, L.ACIKLAMA, %1, %2, %3, %4 "
                       "FROM %5 L LEFT JOIN CEKSENET_HAREKET_TIPLERI T ON T.TIP = L.ISLEMTIPI %6 %7 "
                       "WHERE L.DOSYANO = ? ORDER BY L.INDEXNO")
            .arg(kasali ? QStringLiteral("L.KASAKODU") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 kasali ? QStringLiteral("K.KASAADI") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 carili ? QStringLiteral("L.CARIKOD") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 carili ? QStringLiteral("C.ADISOYADI") : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                 QLatin1String(t.satir),
                 kasali ? QStringLiteral("LEFT JOIN KASA K ON K.KASAKODU = L.KASAKODU") : QString(),
                 carili ? QStringLiteral("LEFT JOIN CARI_BASLIK C ON C.CARIKOD = L.CARIKOD") : QString());
    // The slip number is bound to the one question mark; only fixed names from this code are put
    // into the SQL text.
    QSqlQuery q = runQuery(db, sql, {f.dosyaNo});
    while (q.next()) {
        CekSenetFisSatiri s;
        s.indexNo = q.value(0).toLongLong();
        s.tip = q.value(1).toInt();
        // The slip's own name of the type; the table's for a type the
        // slip does not have (a line kept from before).
        s.tur = cekSenetIslemTipiAdi(f.tur, s.tip);
        if (s.tur.isEmpty())
            s.tur = csMetin(q.value(2));
        s.portfoyNo = csMetin(q.value(3));
        s.tutar = Decimal::fromVariant(q.value(4));
        s.vade = q.value(5).toDate();
        s.aciklama = csMetin(q.value(6));
        s.kasaKodu = csMetin(q.value(7));
        s.kasaAdi = csMetin(q.value(8));
        s.cariKod = csMetin(q.value(9));
        s.cariAdi = csMetin(q.value(10));
        f.satirlar.append(s);
    }
}

// Reads the matching headers in number order, then runs one more query per slip for its lines; a
// wide condition therefore costs one query for every slip found.
QList<CekSenetFisBilgisi> csFisleriOku(const QSqlDatabase& db, CekSenetFisTuru tur, const SqlKosulu& kosul)
{
    Dataset d(db);
    d.setReadOnly(true);
    d.setSql(csBaslikSorgusu(tur) + kosul.whereIle() + QStringLiteral(" ORDER BY B.DOSYANO"));
    // The values are bound after the SQL is set and before the dataset opens, because the
    // placeholders come with the condition's text.
    kosul.bagla(d);
    d.open();
    QList<CekSenetFisBilgisi> out;
    for (int r = 0; r < d.recordCount(); ++r) {
        QVariantList row;
        // Nine is the column count of csBaslikSorgusu and the number of places csBaslikOku reads.
        for (int i = 0; i < 9; ++i)
            row << d.valueAt(r, i);
        CekSenetFisBilgisi f = csBaslikOku(tur, row);
        csSatirlariOku(db, f);
        out.append(f);
    }
    return out;
}

SqlKosulu csNoKosulu(qint64 dosyaNo)
{
    SqlKosulu k;
    k.ekle(QStringLiteral("B.DOSYANO = :DOSYANO"));
    k.deger(QStringLiteral("DOSYANO"), dosyaNo);
    return k;
}

// A slip number bound typed in a box: a whole number; anything else (a
// quote, letters) matches no slip.
void csNoSiniri(SqlKosulu& c, const QString& yazilan, const char* parca, const char* ad)
{
    if (yazilan.trimmed().isEmpty())
        return;
    bool ok = false;
    // The whole trimmed text has to be a number: " 42 " gives 42, while "42a" and "4.2" fail and
    // take the branch that matches nothing.
    const qint64 n = yazilan.trimmed().toLongLong(&ok);
    if (!ok) {
        c.ekle(QStringLiteral("B.DOSYANO IS NULL"));
        return;
    }
    // `parca` must contain the placeholder named by `ad`, as in "B.DOSYANO >= :NOALT" with
    // "NOALT"; otherwise the value has nothing to bind to.
    c.ekle(QString::fromLatin1(parca));
    c.deger(QString::fromLatin1(ad), n);
}

} // namespace

// ---------------------------------------------------------------- the slips

CekSenetFisParametre CekSenetFisParametre::oku(const QSqlDatabase& db, CekSenetFisTuru tur)
{
    CekSenetFisParametre p;
    p.tur = tur;
    const CsTablolar t = csTablolari(tur);
    // The bulk slip has no layout table, so its parameters stay at their defaults apart from the
    // kind.
    if (!t.duzen)
        return p;
    using enum report::SlipLayoutRow::Reading;
    const bool banka = tur == CekSenetFisTuru::Banka;
    // The two layout tables name the same settings differently, so each pair chooses the column by
    // kind and stores it in one shared field. The names are looked up as spelled, TARIN and
    // PORFOYNO included, and must match the tables.
    report::SlipLayoutRow(db, t.duzen)
        .read({{banka ? "MAKBUZNO" : "FISNO", &p.FISNO}, {banka ? "BANKAKODU" : "CARIKOD", &p.CARIKOD},
               {banka ? "BANKAADI" : "CARIADI", &p.CARIADI}, {banka ? "TARIH" : "TARIN", &p.TARIN},
               {"OZELKOD", &p.OZELKOD}, {"FISNOTU", &p.FISNOTU}, {"ISLEMTIPI", &p.ISLEMTIPI},
               {banka ? "PORFOYNO" : "PORTFOYNO", &p.PORTFOYNO}, {"TUTAR", &p.TUTAR}, {"VADE", &p.VADE},
               {"ACIKLAMA", &p.ACIKLAMA}, {"SATIRSAYISI", &p.SATIRSAYISI, Count}, {"SOLBOSLUK", &p.SOLBOSLUK},
               {"YAZDIRMA_TIPI", &p.YAZDIRMA_TIPI, Signed}});
    return p;
}

// Says whether the slip is printed as a text page: it takes a print type of 1, and the bulk slip
// is excluded whatever the value.
bool CekSenetFisParametre::metinle() const
{
    return tur != CekSenetFisTuru::Toplu && YAZDIRMA_TIPI == 1;
}

CekSenetFisBilgisi cekSenetFisBilgisi(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo)
{
    const QList<CekSenetFisBilgisi> f = csFisleriOku(db, tur, csNoKosulu(dosyaNo));
    // A number that finds no slip gives an empty structure that still carries its kind, so the
    // callers go on to print with the right wording and tables.
    if (f.isEmpty()) {
        CekSenetFisBilgisi bos;
        bos.tur = tur;
        return bos;
    }
    return f.first();
}

textprint::TextDocument cekSenetFisMetni(const CekSenetFisParametre& p, const CekSenetFisBilgisi& f)
{
    // The bulk slip has no text page, so an empty document comes back and neither the layout nor
    // the lines are looked at.
    if (f.tur == CekSenetFisTuru::Toplu)
        return textprint::TextDocument();
    const bool banka = f.tur == CekSenetFisTuru::Banka;
    // The bank's slip and the transaction slip word the same page apart.
    struct Sozcukler {
        // The two tables below are filled by position, so the order of these members is the order
        // of their texts.
        const char *baslik, *tarih, *kod, *ozelKod, *ad, *not_, *islemTipi, *portfoyNo;
    };
    // The spaces inside the captions line up the colons. The right-hand captions are 11 characters
    // long on the bank's slip and 10 on the transaction slip; the left-hand ones are 12 on both.
    static const Sozcukler bankaninki{"    Banka Çek Senet", "Tarih    : ", "Banka Kodu: ", "Ozel Kod : ",
                                      "Banka Adı : ", "Fis Notu : ", "İşlem Tipi", "PortfoyNo"};
    static const Sozcukler islemin{"   Çek / Senet İşlemleri", "Tarih   : ", "Cari Kodu : ", "OzelKodu: ",
                                   "Cari Adı  : ", "Açıklama: ", "İşlem Tipi ", "Portfoy No"};
    const Sozcukler& w = banka ? bankaninki : islemin;
    // The texts hold Turkish letters, so they are decoded as UTF-8; a Latin-1 reading would garble
    // them.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    report::SlipText slip;
    slip.title = t(w.baslik);
    // Each row is two groups of caption, value and layout setting, left then right. The setting
    // comes from the user's layout row, so a value must stay beside its own parameter.
    slip.header = {{QStringLiteral("Makbuz No : "), QString::number(f.dosyaNo), p.FISNO, t(w.tarih),
                    formatDate(f.tarih), p.TARIN},
                   {t(w.kod), f.hesapKodu, p.CARIKOD, t(w.ozelKod), f.ozelKod, p.OZELKOD},
                   {t(w.ad), f.hesapAdi, p.CARIADI, t(w.not_), f.aciklama, p.FISNOTU}};
    slip.titles = {t(w.islemTipi), t(w.portfoyNo), QStringLiteral("Tutar"), QStringLiteral("Vade"),
                   QStringLiteral("Açıklama")};
    // Titles, columns and row values are matched by position, so a column has to be added or moved
    // in all three places.
    slip.columns = {{p.ISLEMTIPI}, {p.PORTFOYNO}, {p.TUTAR, true}, {p.VADE}, {p.ACIKLAMA}};
    for (const CekSenetFisSatiri& s : f.satirlar)
        slip.rows.append({s.tur, s.portfoyNo, formatAmount(s.tutar, 2), formatDate(s.vade), s.aciklama});
    textprint::TextDocument doc = report::slipLines(slip, p.SOLBOSLUK);
    doc.emptyLine();
    // The form's counter: 1, one per line, then the block under the lines
    // (5 lines on the transaction slip, 6 on the bank's).
    doc.fillPage(1 + int(f.satirlar.size()) + (banka ? 6 : 5), p.SATIRSAYISI);
    return doc;
}

textprint::TextDocument cekSenetFisMetni(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo)
{
    return cekSenetFisMetni(CekSenetFisParametre::oku(db, tur), cekSenetFisBilgisi(db, tur, dosyaNo));
}

namespace {

// The slip's head block and the column captions, on every page.
void csFisBasligi(Report& r, const CekSenetFisBilgisi& f)
{
    Band& h = r.columnHeader;
    captioned(h, 0, 0, 24, QStringLiteral("Makbuz No :"), QString::number(f.dosyaNo), 60);
    captioned(h, 100, 0, 24, QStringLiteral("Tarih :"), formatDate(f.tarih), 60);
    double y = 5;
    // Only the transaction slip has an account row. With it the rule falls at 5 + 5 + 7 = 17 and
    // the band is 18 high; without it they are 12 and 13.
    if (f.tur == CekSenetFisTuru::Islem) {
        captioned(h, 0, y, 24, QStringLiteral("Cari Kod :"), f.hesapKodu, 70);
        captioned(h, 100, y, 24, QStringLiteral("Ad Soyad :"), f.hesapAdi, 66);
        y += 5;
    }
    captioned(h, 0, y, 24, QStringLiteral("Özel Kod :"), f.ozelKod, 70);
    captioned(h, 100, y, 24, QStringLiteral("Açıklama :"), f.aciklama, 66);
    y += 7;
    h.line(0, y, r.page.contentWidth());
    h.height = y + 1;
}

// Prints the transaction slip and the bulk slip; the bulk one drops the remaining papers and shows
// an account on every line instead.
Report csIslemDokumu(const FirmaBasligi& firma, const CekSenetFisBilgisi& f, const CekSenetKalanlari& kalan)
{
    const bool toplu = f.tur == CekSenetFisTuru::Toplu;
    Report r;
    r.page = PageSetup::a4();
    r.title = QStringLiteral("Çek Senet İşlem Fişi ") + QString::number(f.dosyaNo);
    FirmHeaderOptions o;
    o.date = false;
    addFirmHeader(r, firma, QStringLiteral("Çek Senet İşlem Fişi"), o);
    csFisBasligi(r, f);

    // The rows below are filled in the order of these field names, and the columns refer to the
    // fields by name.
    auto satirlar = std::make_shared<TableSource>(
        QStringList{"TURADI", "PORTFOYNO", "TUTAR", "VADE", "ACIKLAMA", "CARIKOD", "CARIADI"});
    for (const CekSenetFisSatiri& s : f.satirlar)
        satirlar->addRow(
            {s.tur, s.portfoyNo, QVariant::fromValue(s.tutar), s.vade, s.aciklama, s.cariKod, s.cariAdi});
    r.main.source = satirlar;
    // Both kinds come to a total width of 184. The bulk slip takes room from the type and
    // description columns, 10 and 40, to fit its two account columns of 22 and 28.
    QList<Column> sutunlar{col(QStringLiteral("İşlem Tipi "), QStringLiteral("TURADI"), toplu ? 26 : 36),
                           col(QStringLiteral("Porfoy No"), QStringLiteral("PORTFOYNO"), 22),
                           num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 26, QStringLiteral(",0.00###")),
                           col(QStringLiteral("Vade"), tarihAlani(QStringLiteral("VADE")), 20),
                           col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), toplu ? 40 : 80)};
    if (toplu) {
        sutunlar << col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 22)
                 << col(QStringLiteral("Ad Soyad :"), QStringLiteral("CARIADI"), 28);
    }
    ColumnOptions co;
    co.rowHeight = 4.5;
    // The captions follow the head block in the same band.
    const double y0 = r.columnHeader.height;
    // addColumns builds its captions from the top of a band, so they are made in a scratch report
    // and moved down under the head block. The scratch report takes the same page so that both
    // work to the same width.
    Report kolonlar;
    kolonlar.page = r.page;
    addColumns(kolonlar, sutunlar, co);
    // Each element is copied, shifted by the height of the head block and added to the real header
    // band; the elements already there stay in place.
    for (Element e : kolonlar.columnHeader.elements) {
        e.rect.translate(0, y0);
        r.columnHeader.elements << e;
    }
    r.columnHeader.height = y0 + kolonlar.columnHeader.height;
    // The detail band is taken over unshifted, since it holds nothing but the columns. Its fields
    // read from the source already set on `r.main`.
    r.main.detail = kolonlar.main.detail;

    const double w = r.page.contentWidth();
    // The sum and the count are registered under names that the summary elements below use; the
    // names must match.
    r.addSum(QStringLiteral("toplam"), QStringLiteral("TUTAR"));
    r.addCount(QStringLiteral("adet"));
    Band& s = r.summary;
    s.line(0, 0.5, w);
    s.text(0, 1.5, 40, 5, QStringLiteral("Toplam Tutar  :")).bold().size(9);
    s.sum(40, 1.5, 30, 5, QStringLiteral("toplam"), QStringLiteral(",0.00###")).right().bold().size(9);
    s.text(100, 1.5, 50, 5, QStringLiteral("Listelenen Satır Sayısı : ")).bold().size(9);
    s.expr(150, 1.5, 20, 5, [](const Context& c) -> QVariant { return c.count(QStringLiteral("adet")); })
        .size(9);
    double y = 8;
    // Prints one line for a kind of paper that still has a remainder and moves `y` down only then,
    // so a missing first line leaves no gap. With both kinds the lines stand at 8 and 13 and the
    // band is 19 high; with none it is 9.
    auto kalanSatiri = [&](const char* sayiEtiketi, const char* tutarEtiketi, const KalanEvrak& k) {
        if (k.adet <= 0)
            return;
        s.text(0, y, 90, 5, QString::fromUtf8(sayiEtiketi) + QString::number(k.adet)).size(8);
        s.text(100, y, 90, 5, QString::fromUtf8(tutarEtiketi) + formatAmount(k.tutar, 2)).size(8);
        y += 5;
    };
    // The remainders belong to the account in the header, which a bulk slip does not have.
    if (!toplu) {
        kalanSatiri("Kalan Çek Sayısı : ", "Kalan Çek Tutarı : ", kalan.cek);
        kalanSatiri("Kalan Senet Sayısı : ", "Kalan Senet Tutarı : ", kalan.senet);
    }
    s.height = y + 1;
    return r;
}

// Prints any number of bank slips as one report: a band per slip with its lines as a section
// underneath, the two connected by the slip number.
Report csBankaDokumu(const FirmaBasligi& firma, const QList<CekSenetFisBilgisi>& fisler)
{
    auto baslik = std::make_shared<TableSource>(QStringList{"DOSYANO", "BANKAKOD", "BANKAADI", "SUBEADI", "HESAPNO",
                                                            "TARIH", "OZELKOD", "ACIKLAMA", "TOPLAMTUTAR"});
    // The lines are kept in one source per slip, keyed by DOSYANO. A slip without lines still gets
    // an empty source, so every header row finds its entry.
    QHash<qint64, SourcePtr> satirlar;
    for (const CekSenetFisBilgisi& f : fisler) {
        baslik->addRow({f.dosyaNo, f.hesapKodu, f.hesapAdi, f.sube, f.hesapNo, f.tarih, f.ozelKod, f.aciklama,
                        QVariant::fromValue(f.toplam)});
        auto l = std::make_shared<TableSource>(
            QStringList{"DOSYANO", "TURADI", "PORTFOYNO", "TUTAR", "VADE", "SATIRACIKLAMA"});
        for (const CekSenetFisSatiri& s : f.satirlar)
            l->addRow({f.dosyaNo, s.tur, s.portfoyNo, QVariant::fromValue(s.tutar), s.vade, s.aciklama});
        satirlar.insert(f.dosyaNo, l);
    }

    Report r;
    r.page = PageSetup::a4();
    // The number appears in the title for a single slip only, so first() is never called on an
    // empty list.
    r.title = fisler.size() == 1 ? QStringLiteral("Banka Çek / Senet ") + QString::number(fisler.first().dosyaNo)
                                 : QStringLiteral("Banka Çek / Senet");
    addFirmHeader(r, firma, QStringLiteral("BANKA ÇEK / SENET"));
    const double w = r.page.contentWidth();

    // This name is the first half of "FIS.DOSYANO", by which the line section finds its slip;
    // renaming one means renaming the other.
    r.main.name = QStringLiteral("FIS");
    r.main.source = baslik;
    Band& b = r.main.detail;
    const double y0 = 1;
    captionedFields(b, 0, y0, 22,
                    {{QStringLiteral("Makbuz No :"), QStringLiteral("DOSYANO"), 60},
                     {QStringLiteral("Tarih :"), QStringLiteral("TARIH"), 60, true},
                     {QStringLiteral("Özel Kod :"), QStringLiteral("OZELKOD"), 60},
                     {QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA"), 75}});
    captionedFields(b, 100, y0, 22,
                    {{QStringLiteral("Banka Kod :"), QStringLiteral("BANKAKOD"), 68},
                     {QStringLiteral("Banka Adı :"), QStringLiteral("BANKAADI"), 68},
                     {QStringLiteral("Şube "), QStringLiteral("SUBEADI"), 68},
                     {QStringLiteral("Hesap No :"), QStringLiteral("HESAPNO"), 68}});
    // Four captioned rows stand in each half, starting at y0; with y0 = 1 the band is 22 high.
    b.height = y0 + 21;

    Section s = slipLinesSection(QStringLiteral("SATIR"), satirlar, QStringLiteral("FIS.DOSYANO"));
    using K = SlipLineColumn::Kind;
    // The numbers are the left edge and the width. Each column starts one or two units after the
    // last one ends, as with 0 + 18 and then 19, and the last ends at 128 + 62 = 190.
    addSlipLineColumns(s,
                       {{QStringLiteral("DOSYANO"), QStringLiteral("DOSYANO"), 0, 18},
                        {QStringLiteral("ISLEMTIPI"), QStringLiteral("TURADI"), 19, 32},
                        {QStringLiteral("PORTFOYNO"), QStringLiteral("PORTFOYNO"), 52, 24},
                        {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 77, 28, K::Amount},
                        {QStringLiteral("VADE"), QStringLiteral("VADE"), 107, 20, K::Date},
                        {QStringLiteral("AÇIKLAMA"), QStringLiteral("SATIRACIKLAMA"), 128, 62}},
                       w);
    // 77 and 28 repeat the left edge and width of the TUTAR column, which keeps the total under
    // its amounts; change them together.
    addSlipLinesTotal(s, 60, 50, 26, 77, 28, w);
    // The section is added once its columns and total are complete.
    r.main.children << s;
    return r;
}

} // namespace

// The remainders are used by the transaction slip only; for a bank slip the argument is ignored,
// and the single slip is printed as a list of one.
Report cekSenetFisDokumu(const FirmaBasligi& firma, const CekSenetFisBilgisi& fis, const CekSenetKalanlari& kalan)
{
    if (fis.tur == CekSenetFisTuru::Banka)
        return csBankaDokumu(firma, {fis});
    return csIslemDokumu(firma, fis, kalan);
}

Report cekSenetFisDokumu(const QSqlDatabase& db, CekSenetFisTuru tur, qint64 dosyaNo)
{
    const CekSenetFisBilgisi f = cekSenetFisBilgisi(db, tur, dosyaNo);
    CekSenetKalanlari kalan;
    // The remainders are looked up for a transaction slip with an account. In other cases, a slip
    // number that was not found included, `kalan` keeps its defaults and no query is made for it.
    if (tur == CekSenetFisTuru::Islem && !f.hesapKodu.isEmpty()) {
        kalan.cek = kalanEvrak(db, f.hesapKodu, true);
        kalan.senet = kalanEvrak(db, f.hesapKodu, false);
    }
    return cekSenetFisDokumu(FirmaBasligi::oku(db), f, kalan);
}

// ------------------------------------------------- the bank slips' criteria

SqlKosulu bankaCekSenetKriterKosulu(const BankaCekSenetKriter& k)
{
    // Both number bounds are inclusive and independent: an empty box adds no condition, so a lower
    // bound alone lists everything from that number up. The bank conditions are then added to the
    // same object.
    SqlKosulu c;
    csNoSiniri(c, k.noAlt, "B.DOSYANO >= :NOALT", "NOALT");
    csNoSiniri(c, k.noUst, "B.DOSYANO <= :NOUST", "NOUST");
    treasury::bankaKriterKosullari(c, k);
    return c;
}

// Copies the window's choices into the criteria structure and builds the condition from that; the
// connection is not used.
SqlKosulu bankaCekSenetKaynagi(const QSqlDatabase&, const report::Criteria& secilen)
{
    BankaCekSenetKriter k;
    treasury::bankaKriteriniOku(secilen, k);
    return bankaCekSenetKriterKosulu(k);
}

QList<CekSenetFisBilgisi> bankaCekSenetFisleri(const QSqlDatabase& db, const SqlKosulu& kosul)
{
    return csFisleriOku(db, CekSenetFisTuru::Banka, kosul);
}

// Prints the slips that meet the condition, headers and lines being read afresh. The condition
// must name its columns through the alias B.
Report bankaCekSenetDokumu(const QSqlDatabase& db, const SqlKosulu& kosul)
{
    return csBankaDokumu(FirmaBasligi::oku(db), bankaCekSenetFisleri(db, kosul));
}

// ------------------------------------------------------------ item reports

namespace {

// This test and the next split the four reports by two questions, cheque or note and received or
// given; column names, lookups and layout below are chosen from the two answers.
bool csRaporCek(CekSenetRaporu r) { return r == CekSenetRaporu::VerilenCekler || r == CekSenetRaporu::AlinanCekler; }
bool csRaporAlinan(CekSenetRaporu r)
{
    return r == CekSenetRaporu::AlinanCekler || r == CekSenetRaporu::AlinanSenetler;
}

// The position in a list is the status code stored in the database: for a received paper, 0 reads
// "PORTFÖY" and 3 "BAN.TAH.VERİLDİ". The order is therefore fixed. The lists are static because
// the function returns a reference to them.
const QStringList& csDurumTablosu(CekSenetRaporu r)
{
    static const QStringList verilenCek{QStringLiteral("Ödenmemiş"), QStringLiteral("Ödenmiş"),
                                        QStringLiteral("Teminata Verildi"), QStringLiteral("Bankadan Ödenmiş"),
                                        QStringLiteral("İade Alınmış")};
    static const QStringList verilenSenet{QStringLiteral("Ödenmemiş"), QStringLiteral("Ödenmiş"),
                                          QStringLiteral("Teminata Verildi"), QStringLiteral("Bankadan Ödenmiş"),
                                          QStringLiteral("İade Edilmiş")};
    // "İADE" stands twice because codes 6 and 7 share the text; removing one would move code 8 off
    // "BAN. TAHSİL".
    static const QStringList alinan{QStringLiteral("PORTFÖY"),         QStringLiteral("CİRO"),
                                    QStringLiteral("TAHSİL EDİLDİ"),   QStringLiteral("BAN.TAH.VERİLDİ"),
                                    QStringLiteral("BAN.TEM.VERİLDİ"), QStringLiteral("KARŞILIKSIZ"),
                                    QStringLiteral("İADE"),            QStringLiteral("İADE"),
                                    QStringLiteral("BAN. TAHSİL")};
    switch (r) {
    case CekSenetRaporu::VerilenCekler:
        return verilenCek;
    case CekSenetRaporu::VerilenSenetler:
        return verilenSenet;
    default:
        return alinan;
    }
}

QString csDurumAlani(CekSenetRaporu r) { return csRaporCek(r) ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"); }

// Names of codes, read once per code for a report's rows.
class CsAdlar {
public:
    // The query must have one placeholder for the code and give the name as its first column.
    CsAdlar(const QSqlDatabase& db, QString sql) : m_db(db), m_sql(std::move(sql)) {}
    QString operator()(const QVariant& kod)
    {
        // The trimmed text serves as the cache key, while the query is given the value as it was
        // read. An empty or null code gives an empty name without a query.
        const QString k = kod.toString().trimmed();
        if (k.isEmpty())
            return {};
        auto it = m_adlar.constFind(k);
        if (it != m_adlar.cend())
            return *it;
        QSqlQuery q = runQuery(m_db, m_sql, {kod});
        // A code without a card is remembered as an empty name too, so it is looked up once and
        // not again on every row.
        const QString ad = q.next() ? q.value(0).toString().trimmed() : QString();
        m_adlar.insert(k, ad);
        return ad;
    }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QHash<QString, QString> m_adlar;
};

} // namespace

// Every SELECT already ends in a WHERE, so a further condition has to be joined with AND, as
// cekSenetRaporu does through veIle(). The columns differ between the four; the report finds them
// by name and tolerates those a SELECT lacks. CEKNO is compared with a text, the other numbers
// with 0.
QString cekSenetRaporSecimi(CekSenetRaporu rapor)
{
    switch (rapor) {
    case CekSenetRaporu::VerilenCekler:
        return QStringLiteral("SELECT CEKNO, VERILENKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, KESIDETARIHI, CEKDURUMU, "
                              "CEKBANKA, KASA FROM CEKLER_VERILEN Cekler_verilen WHERE CEKNO <> '0'");
    case CekSenetRaporu::AlinanCekler:
        return QStringLiteral("SELECT PORTFOYNO, ALINANKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, TARIH, CEKDURUMU, "
                              "VERILENBANKAKODU, KASA, CIROKISI, CEKNO, CEKKESIDEEDEN, CEKSUBE, CEKHESAPNO, CEKBANKA "
                              "FROM CEKLER_ALINAN Cekler_alinan WHERE PORTFOYNO <> 0");
    case CekSenetRaporu::VerilenSenetler:
        return QStringLiteral("SELECT VERILENKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, KESIDETARIHI, INDEXNO, "
                              "SENETDURUMU, KASA FROM SENETLER_VERILEN Senetler_verilen WHERE INDEXNO <> 0");
    case CekSenetRaporu::AlinanSenetler:
        break;
    }
    return QStringLiteral("SELECT PORTFOYNO, ALINANKISI, ACIKLAMA, TUTAR, VADE, PARABIRIMI, TARIH, SENETDURUMU, "
                          "SENETKESIDETARIHI, VERILENBANKAKODU, KASA, CIROKISI, SENETKESIDEEDEN, SENETSEHIR, "
                          "SENETADRES1, SENETADRES2 FROM SENETLER_ALINAN Senetler_alinan WHERE PORTFOYNO <> 0");
}

QString cekSenetRaporDurumu(CekSenetRaporu rapor, int durum)
{
    const QStringList& t = csDurumTablosu(rapor);
    // The bounds check also catches the -1 that the report passes for a null status, so such a row
    // gets the fallback text of its report.
    if (durum >= 0 && durum < t.size())
        return t.at(durum);
    switch (rapor) {
    case CekSenetRaporu::VerilenCekler:
        return QString();
    case CekSenetRaporu::VerilenSenetler:
        return QStringLiteral(" ");
    default:
        return QStringLiteral("TANIMSIZ");
    }
}

// "Hepsi" comes first, which puts each status one place after its code: code 0 is the second
// entry.
QStringList cekSenetRaporDurumSecenekleri(CekSenetRaporu rapor)
{
    QStringList s{QStringLiteral("Hepsi")};
    s << csDurumTablosu(rapor);
    return s;
}

// Each criterion adds its condition only when it is set, so empty criteria give no condition at
// all. Text and value are always added together, under the same placeholder name.
SqlKosulu cekSenetRaporKosulu(CekSenetRaporu rapor, const CekSenetRaporKriter& k)
{
    SqlKosulu c;
    const bool alinan = csRaporAlinan(rapor);
    if (!k.cariKod.trimmed().isEmpty()) {
        c.ekle(alinan ? QStringLiteral("ALINANKISI = :CARIKOD") : QStringLiteral("VERILENKISI = :CARIKOD"));
        // The code is cut to 17 characters after trimming; a longer entry is searched by its first
        // 17.
        c.deger(QStringLiteral("CARIKOD"), k.cariKod.trimmed().left(17));
    }
    // Both ends must be given, or the range is ignored. The end is moved one day on and compared
    // with "less than": up to 31 March becomes before 1 April, so a value with a time on the last
    // day still counts.
    if (k.vadeBas && k.vadeSon) {
        c.ekle(QStringLiteral("VADE >= :VADEBAS AND VADE < :VADEBIT"));
        c.deger(QStringLiteral("VADEBAS"), *k.vadeBas);
        c.deger(QStringLiteral("VADEBIT"), k.vadeSon->addDays(1));
    }
    if (k.tarihBas && k.tarihSon) {
        // Received papers are dated by TARIH, given ones by KESIDETARIHI; the range is half open
        // like the one above.
        const QString alan = alinan ? QStringLiteral("TARIH") : QStringLiteral("KESIDETARIHI");
        c.ekle(alan + QStringLiteral(" >= :TARIHBAS AND ") + alan + QStringLiteral(" < :TARIHBIT"));
        c.deger(QStringLiteral("TARIHBAS"), *k.tarihBas);
        c.deger(QStringLiteral("TARIHBIT"), k.tarihSon->addDays(1));
    }
    // Zero is a real status, the first in the list, so only a negative value means that every
    // status is wanted.
    if (k.durum >= 0) {
        c.ekle(csDurumAlani(rapor) + QStringLiteral(" = :DURUM"));
        c.deger(QStringLiteral("DURUM"), k.durum);
    }
    return c;
}

// Runs a finished SELECT and builds the list from its rows. `sql` must already contain the text of
// `kosul`; here only its values are bound. The SELECT also has to suit `rapor`, because the column
// names are chosen from that.
Report cekSenetRaporu(const QSqlDatabase& db, CekSenetRaporu rapor, const QString& sql, const SqlKosulu& kosul,
                      const QString& ortalamaVade, bool yatay)
{
    const bool alinan = csRaporAlinan(rapor);
    const bool cek = csRaporCek(rapor);
    // Given cheques and notes are printed upright even when landscape is asked for, since only the
    // received lists have the extra columns.
    yatay = yatay && alinan;

    Dataset d(db);
    d.setReadOnly(true);
    d.setSql(sql);
    kosul.bagla(d);
    d.open();
    auto sutun = [&d](const char* ad) { return d.fieldIndex(QString::fromLatin1(ad)); };
    // A column that the SELECT does not have is read as null, which allows one loop to fill the
    // rows of all four reports.
    auto deger = [&d](int r, int i) { return i >= 0 ? d.valueAt(r, i) : QVariant(); };

    // The lookups live as long as this call, so names are cached within one report and read again
    // for the next.
    CsAdlar cariAdi(db, QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = ?"));
    CsAdlar kurAdi(db, QStringLiteral("SELECT KURADI FROM KUR_BASLIK WHERE KURNO = ?"));
    CsAdlar bankaAdi(db, QStringLiteral("SELECT BANKAADI FROM BANKA WHERE BANKAKODU = ?"));
    CsAdlar kasaAdi(db, QStringLiteral("SELECT KASAADI FROM KASA WHERE KASAKODU = ?"));

    const int iNo = sutun(cek ? (alinan ? "PORTFOYNO" : "CEKNO") : (alinan ? "PORTFOYNO" : "INDEXNO"));
    const int iKisi = sutun(alinan ? "ALINANKISI" : "VERILENKISI");
    const int iAciklama = sutun("ACIKLAMA"), iTutar = sutun("TUTAR"), iVade = sutun("VADE"),
              iPara = sutun("PARABIRIMI"), iTarih = sutun(alinan ? "TARIH" : "KESIDETARIHI"),
              iDurum = d.fieldIndex(csDurumAlani(rapor)), iCiro = sutun("CIROKISI"),
              iBanka = sutun("VERILENBANKAKODU"), iKasa = sutun("KASA");
    const int iKesideci = sutun(cek ? "CEKKESIDEEDEN" : "SENETKESIDEEDEN");
    // CEKBANKA is in the SELECT of the given cheques too, but these four go only into the detail
    // text of received cheques.
    const int iCekNo = sutun("CEKNO"), iCekBanka = sutun("CEKBANKA"), iCekSube = sutun("CEKSUBE"),
              iCekHesap = sutun("CEKHESAPNO");
    const int iAdres1 = sutun("SENETADRES1"), iAdres2 = sutun("SENETADRES2"), iSehir = sutun("SENETSEHIR");

    auto satirlar = std::make_shared<TableSource>(QStringList{
        "NO", "DURUM", "TUTAR", "TARIH", "VADE", "ACIKLAMA", "ADSOYAD", "KURADI", "KESIDECI", "DETAY", "CIROADI",
        "BANKAADI", "KASAADI"});
    for (int r = 0; r < d.recordCount(); ++r) {
        const QVariant kisi = deger(r, iKisi);
        QString adSoyad = cariAdi(kisi);
        // The given cheques print the account code before the name; the code stays visible even if
        // no card is found.
        if (rapor == CekSenetRaporu::VerilenCekler)
            adSoyad = kisi.toString().trimmed() + QLatin1Char(' ') + adSoyad;
        QString detay;
        // A received cheque is described as bank - branch - account - cheque number, a received
        // note as its two address lines / city. The separators stay even when a part is empty.
        if (rapor == CekSenetRaporu::AlinanCekler)
            detay = csMetin(deger(r, iCekBanka)) + QStringLiteral(" - ") + csMetin(deger(r, iCekSube))
                    + QStringLiteral(" - ") + csMetin(deger(r, iCekHesap)) + QStringLiteral(" - ")
                    + csMetin(deger(r, iCekNo));
        else if (rapor == CekSenetRaporu::AlinanSenetler)
            detay = csMetin(deger(r, iAdres1)) + QLatin1Char(' ') + csMetin(deger(r, iAdres2))
                    + QStringLiteral(" / ") + csMetin(deger(r, iSehir));
        // A null status is passed on as -1. Plain toInt() would give 0 and print the row under the
        // first status.
        const QVariant durum = deger(r, iDurum);
        // The values follow the field order of the table source above; a shift by one would print
        // them under the wrong captions without an error.
        satirlar->addRow({csMetin(deger(r, iNo)),
                          cekSenetRaporDurumu(rapor, durum.isNull() ? -1 : durum.toInt()),
                          QVariant::fromValue(Decimal::fromVariant(deger(r, iTutar))), deger(r, iTarih).toDate(),
                          deger(r, iVade).toDate(), csMetin(deger(r, iAciklama)), adSoyad, kurAdi(deger(r, iPara)),
                          csMetin(deger(r, iKesideci)), detay, cariAdi(deger(r, iCiro)), bankaAdi(deger(r, iBanka)),
                          kasaAdi(deger(r, iKasa))});
    }

    Report rp;
    rp.page = PageSetup::a4(yatay);
    // The title set here is used twice, for the report itself and in the firm header below, so it
    // has to be set before addFirmHeader.
    switch (rapor) {
    case CekSenetRaporu::VerilenCekler:
        rp.title = QStringLiteral("VERİLEN ÇEKLER LİSTESİ");
        break;
    case CekSenetRaporu::AlinanCekler:
        rp.title = QStringLiteral("ALINAN MÜŞTERİ / CARİ ÇEKLER RAPORU");
        break;
    case CekSenetRaporu::VerilenSenetler:
        rp.title = QStringLiteral("VERİLEN SENETLER LİSTESİ");
        break;
    case CekSenetRaporu::AlinanSenetler:
        rp.title = QStringLiteral("ALINAN MÜŞTERİ / CARİ SENETLER RAPORU");
        break;
    }
    addFirmHeader(rp, FirmaBasligi::oku(db), rp.title);
    rp.main.source = satirlar;
    const QString tarih = QStringLiteral("TARIH"), vade = QStringLiteral("VADE");
    QList<Column> c;
    switch (rapor) {
    case CekSenetRaporu::VerilenCekler:
        // The widths of this list and of the given notes both add up to 182; widening a column
        // means narrowing another.
        c = {col(QStringLiteral("Çek No "), QStringLiteral("NO"), 20),
             col(QStringLiteral("Çek Durumu"), QStringLiteral("DURUM"), 22),
             num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24),
             col(QStringLiteral("Tarih "), tarihAlani(tarih), 17),
             col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 30),
             col(QStringLiteral("Ad Soyad"), QStringLiteral("ADSOYAD"), 40),
             col(QStringLiteral("P. Birimi"), QStringLiteral("KURADI"), 12),
             col(QStringLiteral("Vade"), tarihAlani(vade), 17)};
        break;
    case CekSenetRaporu::VerilenSenetler:
        c = {col(QStringLiteral("Senet No"), QStringLiteral("NO"), 16),
             col(QStringLiteral("VERILENKISI"), QStringLiteral("ADSOYAD"), 38),
             num(QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 24),
             col(QStringLiteral("VADE"), tarihAlani(vade), 17),
             col(QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), 36),
             col(QStringLiteral("TARİH"), tarihAlani(tarih), 17),
             col(QStringLiteral("DURUM"), QStringLiteral("DURUM"), 22),
             col(QString(), QStringLiteral("KURADI"), 12)};
        break;
    default: {
        // Landscape widens the names and details beside its three columns.
        const double g = yatay ? 1.08 : 1.0;
        // Upright, the columns come to 181. In landscape the three columns scaled by `g` grow from
        // 88 to about 95, and the three added below bring 76 more, about 264 in all.
        c = {col(QStringLiteral("Tarih"), tarihAlani(tarih), 15),
             col(QStringLiteral("Portfoy No"), QStringLiteral("NO"), 13),
             col(QStringLiteral("Durum"), QStringLiteral("DURUM"), 23),
             col(QStringLiteral("Vade"), tarihAlani(vade), 15),
             col(QStringLiteral("Cari Ad Soyad"), QStringLiteral("ADSOYAD"), 26 * g),
             col(cek ? QStringLiteral("Kaşideci / Borçlu Adı ") : QStringLiteral("Kaşideci / Borçlu Adı"),
                 QStringLiteral("KESIDECI"), 24 * g),
             col(cek ? QStringLiteral("Çek Detay Bilgileri") : QStringLiteral("Senet Detay Bilgileri"),
                 QStringLiteral("DETAY"), 38 * g),
             num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 20),
             col(QString(), QStringLiteral("KURADI"), 7)};
        // The names for these columns are looked up for every row in either orientation; only
        // their printing depends on landscape.
        if (yatay)
            c << col(QStringLiteral("Cirolanan Cari "), QStringLiteral("CIROADI"), 30)
              << col(QStringLiteral("Verilen Banka"), QStringLiteral("BANKAADI"), 26)
              << col(QStringLiteral("Kasa "), QStringLiteral("KASAADI"), 20);
        break;
    }
    }
    ColumnOptions o;
    o.fontSize = 7;
    o.rowHeight = 4.5;
    o.headerHeight = 7.5; // room for a caption on two lines
    addColumns(rp, c, o);
    // The elements are taken by reference so that the change stays in the band. This has to follow
    // addColumns, which creates the captions; elements that are not text, such as lines, are
    // passed over.
    for (Element& e : rp.columnHeader.elements)
        if (e.kind == Element::Kind::Text)
            e.wrapped();

    const double w = rp.page.contentWidth();
    rp.addSum(QStringLiteral("toplam"), QStringLiteral("TUTAR"));
    rp.addCount(QStringLiteral("adet"));
    Band& s = rp.summary;
    // The band is emptied first, so nothing put there earlier is printed over the totals.
    s.elements.clear();
    s.line(0, 0.5, w);
    s.text(0, 1.5, 50, 5, QStringLiteral("Listelenen Kayıt Sayısı :")).bold().size(8);
    s.expr(50, 1.5, 20, 5, [](const Context& x) -> QVariant { return x.count(QStringLiteral("adet")); }).size(8);
    s.text(75, 1.5, 50, 5, QStringLiteral("Listelenen Toplam Tutar :")).bold().size(8);
    s.sum(125, 1.5, 30, 5, QStringLiteral("toplam")).right().size(8);
    // The caller's text takes the rest of the line from 160 to the page edge, so its room grows in
    // landscape.
    s.text(160, 1.5, w - 160, 5, ortalamaVade).size(8);
    s.height = 8;
    return rp;
}

Report cekSenetRaporu(const QSqlDatabase& db, CekSenetRaporu rapor, const CekSenetRaporKriter& k)
{
    // One condition object supplies both the text added to the SELECT and the values bound to it,
    // which keeps placeholders and values in step.
    const SqlKosulu kosul = cekSenetRaporKosulu(rapor, k);
    return cekSenetRaporu(db, rapor, cekSenetRaporSecimi(rapor) + kosul.veIle(), kosul);
}

CekSenetRaporKriter cekSenetRaporKaynagi(const report::Criteria& secilen)
{
    CekSenetRaporKriter k;
    k.cariKod = secilen.text(QStringLiteral("cari"));
    // A range that is switched off leaves its dates unset, and cekSenetRaporKosulu then adds no
    // condition for it.
    if (secilen.isOn(QStringLiteral("vade"))) {
        k.vadeBas = secilen.from(QStringLiteral("vade")).toDate();
        k.vadeSon = secilen.to(QStringLiteral("vade")).toDate();
    }
    if (secilen.isOn(QStringLiteral("tarih"))) {
        k.tarihBas = secilen.from(QStringLiteral("tarih")).toDate();
        k.tarihSon = secilen.to(QStringLiteral("tarih")).toDate();
    }
    // Without a chosen status the value is -1, which the condition takes as all statuses.
    k.durum = secilen.key(QStringLiteral("durum")).value_or(-1);
    return k;
}

} // namespace darvo::portfolio
