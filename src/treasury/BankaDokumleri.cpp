#include "treasury/BankaDokumleri.h"

#include "report/ReportSource.h"

namespace darvo::treasury {

using namespace report;

Report bankalarDurumListesi(const FirmaBasligi& firma, const std::vector<BankaListeSatiri>& satirlar)
{
    Report r;
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("BANKALAR DURUM LİSTESİ"));
    const double w = r.page.contentWidth();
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
    const BankaListeToplamlari t = BankaListesi::toplamla(satirlar);
    Band& s = r.summary;
    const double y = s.height;
    s.line(0, y + 0.5, w);
    s.text(0, y + 1.5, 60, 5, QStringLiteral("Kayıt Sayısı =  ") + QString::number(t.sayi)).bold().size(8);
    const std::pair<double, Decimal> toplamlar[] = {
        {111, t.firmaCek}, {140, t.senetToplam}, {169, t.cekToplam}, {198, t.nakit}, {227, t.genelDurum},
    };
    for (const auto& [x, d] : toplamlar)
        s.text(x, y + 1.5, 28 + (x == 227 ? 4 : 0), 5, d.format(2)).right().bold().size(8);
    s.height = y + 8;
    return r;
}

} // namespace darvo::treasury
