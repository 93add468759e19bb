/*
 * Turns stored salary accrual slips into a list and a printed page. The list joins each slip to
 * the employee's name and hands the filter to the shared slip list code. The print-out reads the
 * slip's header row first, puts it in the column header band, binds the lines as the main rows and
 * closes with a summary band. Net salary and grand total are printed as the header stores them,
 * whereas the sum of the lines is queried anew. Nothing here changes a slip.
 */
#include "personnel/MaasTahakkukDokumu.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "personnel/MaasTahakkuku.h"
#include "report/FirmReport.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::personnel {

using namespace report;

// The aliases F and P tie the pieces together: the field names given for the filter must match the
// FROM clause. The LEFT JOIN keeps slips whose employee has no card, and FISNO orders slips of the
// same date.
void maasTahakkuklariniListele(Dataset& ds, const FisListeFiltresi& f)
{
    const FisListeAlanlari a{QStringLiteral("PERSONEL_MAAS_TAHAKKUK F"), QString(), QStringLiteral("F.PERSONELKODU"),
                             QStringLiteral("F.TARIH"), QStringLiteral("F.FISNO")};
    fisListesiniAc(ds,
                   QStringLiteral("F.FISNO, F.TARIH, F.PERSONELKODU, P.ADISOYADI, F.ACIKLAMA, F.TOPLAMTUTAR, F.INDEXNO"),
                   QStringLiteral("PERSONEL_MAAS_TAHAKKUK F LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONELKODU"),
                   fisListeKosulu(a, 0, f), QStringLiteral("F.TARIH DESC, F.FISNO DESC"));
}

// A key without a slip still returns a report, with empty texts and default amounts in its header.
Report maasTahakkukDokumu(const QSqlDatabase& db, qint64 fisKey)
{
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT F.PERSONELKODU, P.ADISOYADI, F.FISNO, F.TARIH, F.DONEM, F.MAAS, "
                                          "F.GUN_CALIS, F.NET_TUTARI, F.ACIKLAMA, F.TOPLAMTUTAR "
                                          "FROM PERSONEL_MAAS_TAHAKKUK F "
                                          "LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONELKODU WHERE F.INDEXNO = ?"),
                           {fisKey});
    QString personel, fisNo, tarih, donem, aciklama;
    Decimal maas, gun, net, toplam;
    if (h.next()) {
        // Code and name are joined as "code - name"; when the employee has no card the name part
        // is empty and the dash stays.
        personel = h.value(0).toString().trimmed() + QStringLiteral(" - ") + h.value(1).toString().trimmed();
        fisNo = h.value(2).toString();
        tarih = formatDate(h.value(3).toDate());
        // DONEM holds a month number; the printed name is looked up in the AYLAR table and is
        // empty for a number not found there.
        donem = ayAdi(db, h.value(4).toInt());
        maas = Decimal::fromVariant(h.value(5));
        gun = Decimal::fromVariant(h.value(6));
        net = Decimal::fromVariant(h.value(7));
        aciklama = h.value(8).toString();
        toplam = Decimal::fromVariant(h.value(9));
    }

    const QString baslik = QStringLiteral("PERSONEL MAAŞ TAHAKKUK BORDROSU");
    Report r = firmReport(FirmaBasligi::oku(db), baslik, PageSetup::a4(), baslik + QStringLiteral(" ") + fisNo);
    const double w = r.page.contentWidth();

    // Captions stand in two columns, at x 0 and x 120, with rows 5.5 apart. The last row starts at
    // 27.5, so a further row needs a greater band height than 35.
    Band& b = r.columnHeader;
    captioned(b, 0, 0, 24, QStringLiteral("Personel Kodu "), personel, 70);
    captioned(b, 120, 0, 16, QStringLiteral("Fiş No :"), fisNo, 70);
    captioned(b, 120, 5.5, 16, QStringLiteral("Tarih "), tarih, 70);
    captioned(b, 0, 5.5, 24, QStringLiteral("Maaş Dönemi : "), donem, 70);
    captioned(b, 0, 11, 24, QStringLiteral("Aylık Maaşı :"), maas.format(2), 70);
    captioned(b, 0, 16.5, 24, QStringLiteral("Çalışılan Gün : "), gun.format(2), 70);
    captioned(b, 0, 22, 52, QStringLiteral("Çalışılan güne göre Maaş Tutarı : "), net.format(2), 70);
    captioned(b, 0, 27.5, 24, QStringLiteral("Açıklama : "), aciklama, 70);
    b.height = 35;

    // The line table must keep the alias H, which is also passed on its own, and the selected
    // names TURADI, ACIKLAMA and TUTARI must match the columns added below.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT T.ADI AS TURADI, H.ACIKLAMA, H.TUTARI "
                       "FROM PERSONEL_MAAS_TAHAKKUK_HAREKET H "
                       "LEFT JOIN PERSONEL_HAREKET_TIPLERI T ON T.TIP = H.ISLEMKODU"),
        QStringLiteral("H"), fisKey);
    // The first two widths make 40 + 90 = 130, and the amount is 30 wide; the summary uses the
    // same x and width for its figures, so a changed width has to be changed there too.
    addColumns(r, {col(QStringLiteral("İşlem Türü "), QStringLiteral("TURADI"), 40),
                   col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 90),
                   num(QStringLiteral("Tutar "), QStringLiteral("TUTARI"), 30)});

    // The lines' sum as printed, from the same stored lines.
    QSqlQuery s = runQuery(db,
                           QStringLiteral("SELECT COALESCE(SUM(TUTARI), 0) FROM PERSONEL_MAAS_TAHAKKUK_HAREKET "
                                          "WHERE LINEINDEX = ?"),
                           {fisKey});
    // COALESCE gives 0 for a slip without lines, which is a valid slip here because the salary
    // sits in the header.
    const Decimal satirlar = s.next() ? Decimal::fromVariant(s.value(0)) : Decimal();
    Band& o = r.summary;
    o.line(0, 0.5, w);
    // Writes one summary row, the caption at x 60 and the amount right-aligned at x 130. Its
    // `baslik` parameter hides the report title of the same name.
    auto toplamSatiri = [&](double y, const QString& baslik, const Decimal& tutar) {
        o.text(60, y, 70, 5, baslik).bold().size(8);
        o.text(130, y, 30, 5, tutar.format(2)).right().bold().size(8);
    };
    toplamSatiri(1.5, QStringLiteral("Prim İkramiye Mesai Tahakuk Tutarı  :"), satirlar);
    toplamSatiri(7, QStringLiteral("Çalışılan güne göre Maaş Tutarı : "), net);
    toplamSatiri(12.5, QStringLiteral("Tahakkuklar Toplamı : "), toplam);
    // The last row starts at 12.5 and is 5 high, ending at 17.5, so 19 leaves a small margin.
    o.height = 19;
    return r;
}

} // namespace darvo::personnel
