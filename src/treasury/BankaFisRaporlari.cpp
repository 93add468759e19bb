#include "treasury/BankaFisRaporlari.h"

#include "db/Formats.h"
#include "report/FirmReport.h"

#include <QHash>

namespace darvo::treasury {

using namespace report;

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
    QHash<qint64, SourcePtr> satirlar;
    for (const BankaFisBilgisi& f : d.fisler) {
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
    captionedField(b, 0, y0, 22, QStringLiteral("Banka Kod :"), QStringLiteral("BANKAKOD"), 60);
    captionedField(b, 0, y0 + 5, 22, QStringLiteral("Banka Adı :"), QStringLiteral("BANKAADI"), 60);
    captionedField(b, 0, y0 + 10, 22, QStringLiteral("Şube "), QStringLiteral("SUBEADI"), 60);
    captionedField(b, 0, y0 + 15, 22, QStringLiteral("Hesap No :"), QStringLiteral("HESAPNO"), 60);
    const double x2 = 100;
    captionedField(b, x2, y0, 22, QStringLiteral("Fis No :"), QStringLiteral("BORDRONO"), 68);
    captionedExpr(b, x2, y0 + 5, 22, QStringLiteral("Tarih :"), tarihAlani(QStringLiteral("TARIH")), 68);
    captionedField(b, x2, y0 + 10, 22, QStringLiteral("Özel Kod :"), QStringLiteral("OZELKOD"), 68);
    captionedField(b, x2, y0 + 15, 22, QStringLiteral("Fiş Notu :"), QStringLiteral("ACIKLAMA"), 68);
    b.height = y0 + 21;

    // Its lines, and its own total under them.
    Section s = slipLinesSection(QStringLiteral("SATIR"), satirlar, QStringLiteral("FIS.INDEXNO"));
    struct Sutun {
        const char* baslik;
        double x, genislik;
        bool sag;
    };
    const Sutun sutunlar[] = {{"İşlem Kodu ", 0, 34, false}, {"Vade", 35, 20, false},  {"Portfoyno", 56, 22, false},
                              {"Açıklama", 79, 62, false},   {"Tutar", 142, 26, true}, {"Para Birimi", 171, 19, false}};
    for (const Sutun& c : sutunlar) {
        Element& e = s.header.text(c.x, 0.5, c.genislik, 5, QString::fromUtf8(c.baslik)).bold().size(8);
        if (c.sag)
            e.right();
    }
    s.header.line(0, 6, w);
    s.header.height = 6.5;
    s.detail.field(0, 0, 34, 4.5, QStringLiteral("TURADI")).size(8);
    s.detail.expr(35, 0, 20, 4.5, tarihAlani(QStringLiteral("VADE"))).size(8);
    s.detail.field(56, 0, 22, 4.5, QStringLiteral("PORTFOYNO")).size(8);
    s.detail.field(79, 0, 62, 4.5, QStringLiteral("SATIRACIKLAMA")).size(8);
    s.detail.field(142, 0, 26, 4.5, QStringLiteral("TUTARI"), QStringLiteral(",0.00")).right().size(8);
    s.detail.field(171, 0, 19, 4.5, QStringLiteral("KURADI")).size(8);
    s.detail.height = 4.5;
    s.footer.line(110, 0.5, w);
    s.footer.text(110, 1, 32, 5, QStringLiteral("Toplam Tutar :")).bold().size(8);
    s.footer.field(142, 1, 26, 5, QStringLiteral("FIS.TOPLAMTUTAR"), QStringLiteral(",0.00")).right().bold().size(8);
    s.footer.height = 9;
    r.main.children << s;

    // Several slips end with the sum of all the slips printed.
    if (d.fisler.size() > 1) {
        r.summary.line(0, 0.5, w);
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
