/*
 * Two outputs for the bank entry and exit slips are built here: the rows of the finder list and a
 * banded report. The finder hands its column list, join and sort order to fisListesiniAc, with the
 * filters turned into a condition by fisListeKosulu. The report works on slips already read into a
 * BankaFisDokumu: they become one table of slip heads and, per slip, one table of lines, and the
 * bands take their values from these by column name. The overload taking a database only loads the
 * firm's heading and the slips, then hands them on.
 */
#include "treasury/BankaFisRaporlari.h"

#include "db/Formats.h"
#include "report/FirmReport.h"

#include <QHash>

namespace darvo::treasury {

using namespace report;

// The aliases are a contract: the names in FisListeAlanlari, the select list and the sort order
// count on BANKA_BORDRO being B and the bank card being K. The left join keeps a slip whose bank
// code has no card; its BANKAADI and SUBEADI are then null. The cast leaves the day without a
// time.
void bankaFisleriniListele(Dataset& ds, BankaFisTuru tur, const FisListeFiltresi& f)
{
    const FisListeAlanlari a{QStringLiteral("BANKA_BORDRO B"), QStringLiteral("B.BORDROTIPI"),
                             QStringLiteral("B.BANKAKOD"), QStringLiteral("B.TARIH"), QStringLiteral("B.BORDRONO")};
    fisListesiniAc(ds,
                   QStringLiteral("B.BORDRONO, CAST(B.TARIH AS DATE) AS TARIH, B.BANKAKOD, K.BANKAADI, K.SUBEADI, "
                                  "B.ACIKLAMA, B.OZELKOD, B.TOPLAMTUTAR, B.INDEXNO"),
                   a.tablo + QStringLiteral(" LEFT JOIN BANKA K ON K.BANKAKODU = B.BANKAKOD"),
                   fisListeKosulu(a, static_cast<int>(tur), f), QStringLiteral("B.TARIH DESC, B.BORDRONO DESC"));
}

SqlKosulu bankaFisAnahtarKosulu(qint64 fisKey)
{
    // The name bound must match the placeholder in the condition text. The B prefix ties the
    // condition to queries that give BANKA_BORDRO that alias, as bankaFisDokumu expects.
    SqlKosulu k;
    k.ekle(QStringLiteral("B.INDEXNO = :FISKEY"));
    k.deger(QStringLiteral("FISKEY"), fisKey);
    return k;
}

Report bankaBordroDokumu(const FirmaBasligi& firma, const BankaFisDokumu& d)
{
    auto fisler = std::make_shared<TableSource>(QStringList{
        "INDEXNO", "BORDROTIPI", "BANKAKOD", "BANKAADI", "SUBEADI", "HESAPNO", "BORDRONO", "TARIH", "OZELKOD",
        "ACIKLAMA", "TOPLAMTUTAR"});
    // Line tables are looked up by the slip's INDEXNO, so the keys inserted here must equal the
    // INDEXNO values of the head table. A slip without lines still gets its own empty table.
    QHash<qint64, SourcePtr> satirlar;
    for (const BankaFisBilgisi& f : d.fisler) {
        // Values are matched to the column names above by position: a column added to one list
        // must be added at the same place in the other. Decimal is not a built-in QVariant type,
        // hence fromValue for the amounts.
        fisler->addRow({f.indexNo, f.bordroTipi, f.bankaKodu, f.bankaAdi, f.sube, f.hesapNo, f.bordroNo, f.tarih,
                        f.ozelKod, f.fisNotu, QVariant::fromValue(f.toplam)});
        auto l = std::make_shared<TableSource>(
            QStringList{"TURADI", "VADE", "PORTFOYNO", "SATIRACIKLAMA", "TUTARI", "KURADI"});
        for (const BankaFisSatiri& s : f.satirlar)
            l->addRow({s.tur, s.vade, s.portfoyNo, s.aciklama, QVariant::fromValue(s.tutar), s.paraBirimi});
        satirlar.insert(f.indexNo, l);
    }

    Report r;
    r.page = PageSetup::a4();
    // A single slip is titled with its window name and number, such as "Banka Giriş Fişi" followed
    // by the number. No slips or several take the general title.
    if (d.fisler.size() == 1) {
        const BankaFisBilgisi& f = d.fisler.first();
        r.title = bankaFisTanim(f.bordroTipi == 1 ? BankaFisTuru::Giris : BankaFisTuru::Cikis).pencere
                  + QStringLiteral(" ") + f.bordroNo;
    } else {
        r.title = QStringLiteral("Banka Fişleri");
    }
    FirmHeaderOptions o;
    o.date = false;
    addFirmHeader(r, firma, QString(), o);
    const double w = r.page.contentWidth();

    // The slip's head.
    r.main.name = QStringLiteral("FIS");
    // The name FIS set above is the one the line section refers to as FIS.INDEXNO; renaming either
    // alone breaks the link between a slip and its lines.
    r.main.source = fisler;
    Band& b = r.main.detail;
    b.expr(0, 1, 100, 7,
           [](const Context& c) -> QVariant {
               return c.field(QStringLiteral("BORDROTIPI")).toInt() == 1 ? QStringLiteral("Banka Ödeme Fişi ")
                                                                           : QStringLiteral("Banka Tahsilat Fişi ");
           })
        .bold()
        .size(12);
    const double y0 = 9;
    captionedFields(b, 0, y0, 22,
                    {{QStringLiteral("Banka Kod :"), QStringLiteral("BANKAKOD"), 60},
                     {QStringLiteral("Banka Adı :"), QStringLiteral("BANKAADI"), 60},
                     {QStringLiteral("Şube "), QStringLiteral("SUBEADI"), 60},
                     {QStringLiteral("Hesap No :"), QStringLiteral("HESAPNO"), 60}});
    captionedFields(b, 100, y0, 22,
                    {{QStringLiteral("Fis No :"), QStringLiteral("BORDRONO"), 68},
                     {QStringLiteral("Tarih :"), QStringLiteral("TARIH"), 68, true},
                     {QStringLiteral("Özel Kod :"), QStringLiteral("OZELKOD"), 68},
                     {QStringLiteral("Fiş Notu :"), QStringLiteral("ACIKLAMA"), 68}});
    // The fields start at 9, so the head is 9 + 21 = 30 high; another row of fields needs more
    // height here.
    b.height = y0 + 21;

    // Its lines, and its own total under them.
    Section s = slipLinesSection(QStringLiteral("SATIR"), satirlar, QStringLiteral("FIS.INDEXNO"));
    using K = SlipLineColumn::Kind;
    // Each column gives its left edge and width, and must end before the next begins: the
    // description runs from 79 to 79 + 62 = 141 and the amount starts at 142. The slip's total and
    // the grand total use the same 142 and 26, so moving the amount column means changing all
    // three.
    addSlipLineColumns(s,
                       {{QStringLiteral("İşlem Kodu "), QStringLiteral("TURADI"), 0, 34},
                        {QStringLiteral("Vade"), QStringLiteral("VADE"), 35, 20, K::Date},
                        {QStringLiteral("Portfoyno"), QStringLiteral("PORTFOYNO"), 56, 22},
                        {QStringLiteral("Açıklama"), QStringLiteral("SATIRACIKLAMA"), 79, 62},
                        {QStringLiteral("Tutar"), QStringLiteral("TUTARI"), 142, 26, K::Amount},
                        {QStringLiteral("Para Birimi"), QStringLiteral("KURADI"), 171, 19}},
                       w);
    addSlipLinesTotal(s, 110, 110, 32, 142, 26, w);
    r.main.children << s;

    // Several slips end with the sum of all the slips printed.
    if (d.fisler.size() > 1) {
        r.summary.line(0, 0.5, w);
        // The caption covers 110 to 110 + 32 = 142, where the amount begins. The sum was already
        // made by whoever filled the BankaFisDokumu and is printed here as finished text.
        r.summary.text(110, 1.5, 32, 5, QStringLiteral("Genel Toplam :")).bold().size(9);
        r.summary.text(142, 1.5, 26, 5, formatAmount(d.genelToplam)).right().bold().size(9);
        r.summary.height = 8;
    }
    return r;
}

Report bankaBordroDokumu(const QSqlDatabase& db, const SqlKosulu& kosul)
{
    return bankaBordroDokumu(FirmaBasligi::oku(db), bankaFisDokumu(db, kosul));
}

} // namespace darvo::treasury
