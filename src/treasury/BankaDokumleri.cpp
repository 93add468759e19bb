/*
 * Builds two bank reports from data the caller has already read; nothing here queries the
 * database. The account listing copies its rows into a text table, while the movement report hands
 * the given source on and works out some cells from the row's fields as it prints. Both lay out a
 * firm header, then the columns, then a summary band whose sums must stand under their amount
 * columns. One report does this with fixed positions, the other computes them from the column
 * list.
 */
#include "treasury/BankaDokumleri.h"

#include "report/FirmReport.h"
#include "report/ReportSource.h"
#include "treasury/Hesap.h"
#include "treasury/HazineDokumleri.h"

namespace darvo::treasury {

using namespace report;

Report bankalarDurumListesi(const FirmaBasligi& firma, const std::vector<BankaListeSatiri>& satirlar)
{
    Report r;
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("BANKALAR DURUM LİSTESİ"));
    // The amounts go in as the listing's texts: the print-out shows what the
    // screen shows, and its totals are the listing's own sums.
    auto kaynak = std::make_shared<TableSource>(QStringList{
        QStringLiteral("BANKAADI"), QStringLiteral("SUBEADI"), QStringLiteral("HESAPNO"), QStringLiteral("BANKACEK"),
        QStringLiteral("SENET_TOPLAM"), QStringLiteral("CEK_TOPLAM"), QStringLiteral("BAKIYE"),
        QStringLiteral("GENELDURUM")});
    for (const auto& s : satirlar)
        kaynak->addRow({s.bankaAdi, s.subeAdi, s.hesapNo, s.firmaCek.format(2), s.senetToplam.format(2),
                        s.cekToplam.format(2), s.nakit.format(2), s.genelDurum().format(2)});
    r.main.source = kaynak;
    addColumns(r, {col(QStringLiteral("Banka Adı "), QStringLiteral("BANKAADI"), 40),
                   col(QStringLiteral("Şube Adı "), QStringLiteral("SUBEADI"), 36),
                   col(QStringLiteral("Hesap No"), QStringLiteral("HESAPNO"), 32),
                   col(QStringLiteral("Firma Çek"), QStringLiteral("BANKACEK"), 28).right(),
                   col(QStringLiteral("Senet Toplam"), QStringLiteral("SENET_TOPLAM"), 28).right(),
                   col(QStringLiteral("Çek Toplam "), QStringLiteral("CEK_TOPLAM"), 28).right(),
                   col(QStringLiteral("Nakit"), QStringLiteral("BAKIYE"), 28).right(),
                   col(QStringLiteral("Genel Durum"), QStringLiteral("GENELDURUM"), 32).right()});
    // Summed from the same rows by the listing's own function, because the table above holds
    // formatted texts that cannot be added up.
    const BankaListeToplamlari t = BankaListesi::toplamla(satirlar);
    Band& s = r.summary;
    // The sums are placed relative to the height summaryRule returns, and the band's height is set
    // from it as well, so they stay below the rule.
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 60, 5, QStringLiteral("Kayıt Sayısı =  ") + QString::number(t.sayi)).bold().size(8);
    // Left edges of the five amount columns, worked out by hand from the widths above with a gap
    // of 1: 40 + 1 + 36 + 1 + 32 + 1 = 111, then 111 + 28 + 1 = 140, and so on to 227. Changing a
    // column width means recalculating these.
    const std::pair<double, Decimal> toplamlar[] = {
        {111, t.firmaCek}, {140, t.senetToplam}, {169, t.cekToplam}, {198, t.nakit}, {227, t.genelDurum},
    };
    // Genel Durum, at 227, is 32 wide where the other four are 28, hence the extra 4.
    for (const auto& [x, d] : toplamlar)
        s.text(x, y + 1.5, 28 + (x == 227 ? 4 : 0), 5, d.format(2)).right().bold().size(8);
    s.height = y + 8;
    return r;
}

Report genelBankaHareketRaporu(const FirmaBasligi& firma, SourcePtr hareketler, const QHash<int, QString>& odemeTurleri,
                               const HareketToplamlari& t)
{
    Report r = firmReport(firma, QStringLiteral("GENEL BANKA HAREKET RAPORU"), std::move(hareketler), true);
    ColumnOptions o;
    o.fontSize = 7;
    const QList<Column> kolonlar{col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIHSAAT")), 20),
                col(QStringLiteral("Evrak Tip"),
                    islemKoduMetni(bankaIslemBaskiMetni), 32),
                col(QStringLiteral("Belge No"), QStringLiteral("DOSYANO"), 20),
                col(QStringLiteral("Banka Kod"), QStringLiteral("BANKAKODU"), 20),
                col(QStringLiteral("Banka ADI/ŞUBE/HESPNO"),
                    [](const Context& c) -> QVariant {
                        // The separators are written even when a part is empty, so a bank without
                        // a branch shows two dashes in a row.
                        return c.field(QStringLiteral("BANKAADI")).toString() + QStringLiteral(" - ")
                            + c.field(QStringLiteral("SUBEADI")).toString() + QStringLiteral(" - ")
                            + c.field(QStringLiteral("HESAPNO")).toString();
                    },
                    60),
                col(QStringLiteral("İşlem"),
                    [](const Context& c) -> QVariant {
                        // A NULL converts to 0 with toInt, so it is tested first; otherwise a row
                        // without TIPI would read as Devir. Here 0 gives Devir, 1 gives Giriş, and
                        // NULL or another value gives Çıkış.
                        const QVariant tipi = c.field(QStringLiteral("TIPI"));
                        if (!tipi.isNull() && tipi.toInt() == 0)
                            return QStringLiteral("Devir");
                        return !tipi.isNull() && tipi.toInt() == 1 ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
                    },
                    14),
                col(QStringLiteral("İşlem Türü"),
                    [odemeTurleri](const Context& c) -> QVariant {
                        // The hash is captured by value because the cell is computed after this
                        // function has returned. A NULL form, or a number the hash does not hold,
                        // prints as empty text.
                        const QVariant k = c.field(QStringLiteral("ISLEMTURU"));
                        return k.isNull() ? QString() : odemeTurleri.value(k.toInt());
                    },
                    26),
                num(QStringLiteral("Giriş Tutar"), QStringLiteral("BORC"), 28),
                num(QStringLiteral("Çıkış Tutar"), QStringLiteral("ALACAK"), 28)};
    addColumns(r, kolonlar, o);
    // Each sum under its own amount column.
    const QList<double> x = columnLefts(kolonlar, o.gap);
    // The sums find their columns by counting from the end, so Giriş Tutar and Çıkış Tutar must
    // remain the last two in the list. Columns inserted before them need no change here, since
    // columnLefts follows the widths and the gap.
    const qsizetype giris = kolonlar.size() - 2;
    const qsizetype cikis = kolonlar.size() - 1;
    Band& s = r.summary;
    const double y = summaryRule(r);
    s.text(0, y + 1.5, 60, 5, QStringLiteral("Son DurumToplamlar")).bold().size(8);
    s.text(x[giris], y + 1.5, kolonlar[giris].width, 5, t.borc.format(2)).right().bold().size(8);
    s.text(x[cikis], y + 1.5, kolonlar[cikis].width, 5, t.alacak.format(2)).right().bold().size(8);
    s.height = y + 8;
    return r;
}

} // namespace darvo::treasury
