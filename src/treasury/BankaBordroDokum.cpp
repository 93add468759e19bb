/*
 * Turns bank slips read by bankaFisDokumu into a banded A4 report. The slips are first flattened
 * into one table whose rows repeat their slip's header, then grouped again by INDEXNO, so the
 * header and footer bands can take the slip's fields from its rows. The overload for a key wraps
 * it in a condition and runs through the same builder. Table and bands are tied together by column
 * name alone, so a column renamed in one must be renamed in the other.
 */
#include "treasury/BankaBordroDokum.h"

#include "db/Formats.h"
#include "report/ReportSource.h"
#include "treasury/BankaFisMetni.h"

namespace darvo::treasury {

using namespace report;

Report bankaBordroDokumu(const QSqlDatabase& db, const SqlKosulu& kosul)
{
    // The slips come back ordered by INDEXNO, which keeps the rows of one slip together for the
    // grouping below.
    const BankaFisDokumu dokum = bankaFisDokumu(db, kosul);

    // One row per line with its slip's header beside it; a slip without
    // lines still prints its header and total.
    auto satirlar = std::make_shared<TableSource>(
        QStringList{QStringLiteral("INDEXNO"), QStringLiteral("BASLIK"), QStringLiteral("BANKAKOD"),
                    QStringLiteral("BANKAADI"), QStringLiteral("SUBE"), QStringLiteral("HESAPNO"),
                    QStringLiteral("BORDRONO"), QStringLiteral("TARIH"), QStringLiteral("OZELKOD"),
                    QStringLiteral("FISNOTU"), QStringLiteral("FISTOPLAM"), QStringLiteral("TURADI"),
                    QStringLiteral("VADE"), QStringLiteral("PORTFOYNO"), QStringLiteral("ACIKLAMA"),
                    QStringLiteral("TUTARI"), QStringLiteral("KURADI")});
    for (const BankaFisBilgisi& f : dokum.fisler) {
        // These eleven values follow the table's first eleven columns, INDEXNO to FISTOPLAM, and
        // both addRow calls append the six line columns, TURADI to KURADI, making 17. A column
        // added or moved has to change in step here and there. A bordroTipi other than 1 gets the
        // collection title.
        const QVariantList baslik{f.indexNo,
                                  f.bordroTipi == 1 ? QStringLiteral("Banka Ödeme Fişi ")
                                                    : QStringLiteral("Banka Tahsilat Fişi "),
                                  f.bankaKodu,
                                  f.bankaAdi,
                                  f.sube,
                                  f.hesapNo,
                                  f.bordroNo,
                                  formatDate(f.tarih),
                                  f.ozelKod,
                                  f.fisNotu,
                                  f.toplam.format(2)};
        if (f.satirlar.isEmpty()) {
            satirlar->addRow(baslik + QVariantList{QString(), QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        for (const BankaFisSatiri& s : f.satirlar)
            satirlar->addRow(baslik + QVariantList{s.tur, formatDate(s.vade), s.portfoyNo, s.aciklama,
                                                   s.tutar.format(2), s.paraBirimi});
    }

    Report r;
    // Exactly one slip puts its number in the title; none or several take the general one, so
    // first() is not reached on an empty list.
    r.title = dokum.fisler.size() == 1 ? QStringLiteral("Banka Fişi ") + dokum.fisler.first().bordroNo
                                       : QStringLiteral("Banka Fişleri");
    r.page = PageSetup::a4();
    addFirmHeader(r, FirmaBasligi::oku(db), QString());
    const double w = r.page.contentWidth();
    r.main.source = satirlar;

    Group& g = r.main.groupBy(QStringLiteral("INDEXNO"));
    Band& b = g.header;
    b.field(0, 1, 90, 6, QStringLiteral("BASLIK")).bold().size(11);
    // Puts a bold label 22 wide at x and its value right behind it: the note at x = 100 with width
    // 68 has its value from 122 to 190.
    auto etiket = [&b](double x, double y, const QString& baslik, const QString& alan, double genislik) {
        b.text(x, y, 22, 5, baslik).bold().size(8);
        b.field(x + 22, y, genislik, 5, alan).size(8);
    };
    etiket(0, 8, QStringLiteral("Banka Kod :"), QStringLiteral("BANKAKOD"), 60);
    etiket(0, 13, QStringLiteral("Banka Adı :"), QStringLiteral("BANKAADI"), 60);
    etiket(0, 18, QStringLiteral("Şube "), QStringLiteral("SUBE"), 60);
    etiket(0, 23, QStringLiteral("Hesap No :"), QStringLiteral("HESAPNO"), 60);
    etiket(100, 8, QStringLiteral("Fis No :"), QStringLiteral("BORDRONO"), 60);
    etiket(100, 13, QStringLiteral("Tarih :"), QStringLiteral("TARIH"), 60);
    etiket(100, 18, QStringLiteral("Özel Kod :"), QStringLiteral("OZELKOD"), 60);
    etiket(100, 23, QStringLiteral("Fiş Notu :"), QStringLiteral("FISNOTU"), 68);
    // The column titles under each slip's header.
    struct Sutun {
        QString baslik, alan;
        double x, genislik;
        bool sag;
    };
    // One list places both the titles in the group header and the fields in the detail band, so
    // they stay aligned. The two totals further down repeat Tutar's place, 140 with width 28, as
    // plain numbers and must move with it.
    const QList<Sutun> sutunlar{{QStringLiteral("İşlem Kodu "), QStringLiteral("TURADI"), 0, 26, false},
                                {QStringLiteral("Vade"), QStringLiteral("VADE"), 27, 22, false},
                                {QStringLiteral("Portfoyno"), QStringLiteral("PORTFOYNO"), 50, 26, false},
                                {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 77, 62, false},
                                {QStringLiteral("Tutar"), QStringLiteral("TUTARI"), 140, 28, true},
                                {QStringLiteral("Para Birimi"), QStringLiteral("KURADI"), 170, 20, false}};
    for (const Sutun& s : sutunlar) {
        Element& e = b.text(s.x, 30, s.genislik, 5, s.baslik).bold().size(8);
        if (s.sag)
            e.right();
        Element& d = r.main.detail.field(s.x, 0, s.genislik, 5, s.alan).size(8);
        if (s.sag)
            d.right();
    }
    b.line(0, 35.5, w);
    b.height = 37;
    r.main.detail.height = 5;

    // Each slip's own total.
    Band& ft = g.footer;
    ft.line(100, 0.5, w);
    ft.text(100, 1.5, 38, 5, QStringLiteral("Toplam Tutar :")).bold().size(8);
    ft.field(140, 1.5, 28, 5, QStringLiteral("FISTOPLAM")).right().bold().size(8);
    ft.height = 10;

    // Several slips end with the sum of all of them.
    if (dokum.fisler.size() > 1) {
        Band& s = r.summary;
        s.line(0, 0.5, w);
        s.text(100, 1.5, 38, 5, QStringLiteral("Genel Toplam :")).bold().size(8);
        // The grand total is no column of the table, so it goes in as finished text, unlike
        // FISTOPLAM, which the footer reads from the slip's rows.
        s.text(140, 1.5, 28, 5, dokum.genelToplam.format(2)).right().bold().size(8);
        s.height = 8;
    }
    return r;
}

Report bankaBordroDokumu(const QSqlDatabase& db, qint64 fisKey)
{
    SqlKosulu k;
    // B is the alias of BANKA_BORDRO in the header query that takes this condition. A key that
    // matches no slip gives a report without slip rows.
    k.ekle(QStringLiteral("B.INDEXNO = :FISKEY"));
    k.deger(QStringLiteral("FISKEY"), fisKey);
    return bankaBordroDokumu(db, k);
}

} // namespace darvo::treasury
