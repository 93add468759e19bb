/*
 * Reads one personnel slip and prints it in two forms: a text print laid out with stored widths,
 * and a banded A4 report. personelFisBilgisi gathers the head, the names and the lines into a
 * PersonelFisBilgisi. The text print takes everything from that struct, while the banded one takes
 * the head and the total from it and reads the lines again with its own query. A change to the
 * line joins therefore has to be made in both queries. The printed total is the slip's stored
 * TOPLAMTUTAR, not a sum of the lines.
 */
#include "personnel/PersonelFisMetni.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/SlipLayouts.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::personnel {

// The list pairs column names with members of this struct; FISNO, TARIH and OZELKOD, which the
// print also uses, are inherited and so do not appear in it.
PersonelFisParametre PersonelFisParametre::oku(const QSqlDatabase& db)
{
    using P = PersonelFisParametre;
    return report::readSlipLayout<P>(
        db, "PERSONEL_FISI_PARAMETRE",
        {{"PERSONELKODU", &P::PERSONELKODU}, {"ADSOYAD", &P::ADSOYAD}, {"FISNOTU", &P::FISNOTU},
         {"HAREKET", &P::HAREKET}, {"KASA", &P::KASA}, {"ACIKLAMA", &P::ACIKLAMA}, {"VADE", &P::VADE},
         {"TUTAR", &P::TUTAR}, {"TOPLAMTUTAR", &P::TOPLAMTUTAR}});
}

// An unknown key gives the struct's defaults: a payment with empty texts and no lines, so callers
// cannot tell it from a blank slip by an error. The LEFT JOIN keeps a slip whose employee card is
// gone; its name is then empty. Values are read by position, so the SELECT list and the indexes
// below must change together.
PersonelFisBilgisi personelFisBilgisi(const QSqlDatabase& db, qint64 fisKey)
{
    PersonelFisBilgisi f;
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT F.FISTIPI, F.FISNO, F.PERSONELKODU, P.ADISOYADI, F.OZELKOD, "
                                          "F.ACIKLAMA, F.TARIH, F.TOPLAMTUTAR FROM PERSONEL_FISI F "
                                          "LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONELKODU "
                                          "WHERE F.INDEXNO = ?"),
                           {fisKey});
    if (!h.next())
        return f;
    // Only 2 is a collection; any other FISTIPI, NULL included, is taken as a payment.
    f.tur = h.value(0).toInt() == 2 ? PersonelParaFisTuru::Tahsilat : PersonelParaFisTuru::Odeme;
    f.fisNo = h.value(1).toString().trimmed();
    f.personelKodu = h.value(2).toString().trimmed();
    f.adSoyad = h.value(3).toString().trimmed();
    f.ozelKod = h.value(4).toString().trimmed();
    f.fisNotu = h.value(5).toString().trimmed();
    f.tarih = h.value(6).toDate();
    f.toplam = Decimal::fromVariant(h.value(7));
    // Lines point to their slip through LINEINDEX and print in key order. A line whose movement
    // type or cash box no longer exists stays, with that name empty.
    QSqlQuery l = runQuery(db,
                           QStringLiteral("SELECT T.ADI, K.KASAADI, L.ACIKLAMA, L.VADE, L.TUTARI "
                                          "FROM PERSONEL_FISI_HAREKET L "
                                          "LEFT JOIN PERSONEL_HAREKET_TIPLERI T ON T.TIP = L.ISLEMKODU "
                                          "LEFT JOIN KASA K ON K.KASAKODU = L.KASAKODU "
                                          "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                           {fisKey});
    while (l.next())
        f.satirlar.append({l.value(0).toString().trimmed(), l.value(1).toString().trimmed(),
                           l.value(2).toString().trimmed(), l.value(3).toDate(), Decimal::fromVariant(l.value(4))});
    return f;
}

// Widths, headings and row values are matched by position, five of each; a new column needs an
// entry in all three and in the empty row of a slip without lines.
textprint::TextDocument personelFisMetni(const PersonelFisParametre& p, const PersonelFisBilgisi& f)
{
    report::SlipText slip{
        personelParaFisTanim(f.tur).yaziBasligi,
        {{QStringLiteral("FisNo        : "), f.fisNo, p.FISNO, QStringLiteral("Tarih    : "), formatDate(f.tarih),
          p.TARIH},
         {QStringLiteral("Personel Kodu: "), f.personelKodu, p.PERSONELKODU, QStringLiteral("Ozel Kod : "), f.ozelKod,
          p.OZELKOD},
         {QStringLiteral("Personel Adı : "), f.adSoyad, p.ADSOYAD, QStringLiteral("Fis Notu : "), f.fisNotu,
          p.FISNOTU}},
        {{p.HAREKET}, {p.KASA}, {p.ACIKLAMA}, {p.VADE}, {p.TUTAR, true}},
        {QStringLiteral("Hareket"), QStringLiteral("Kasa"), QStringLiteral("Açıklama"), QStringLiteral("Vade"),
         QStringLiteral("Tutar")},
        {}};
    // A slip without lines prints one line of empty values.
    if (f.satirlar.isEmpty())
        slip.rows.append(QStringList(5));
    // A line without a due date prints an empty cell instead of a formatted invalid date.
    for (const PersonelFisSatiri& s : f.satirlar)
        slip.rows.append({s.hareket, s.kasa, s.aciklama, s.vade.isValid() ? formatDate(s.vade) : QString(),
                          formatAmount(s.tutar, 2)});
    return report::slipText(slip, p, f.toplam, p.TOPLAMTUTAR);
}

report::Report personelFisDokumu(const QSqlDatabase& db, qint64 fisKey)
{
    using namespace report;
    const PersonelFisBilgisi f = personelFisBilgisi(db, fisKey);
    const QString baslik = QStringLiteral("PERSONEL ÖDEME DEKONT FİŞİ");
    Report r = firmReport(FirmaBasligi::oku(db), baslik, PageSetup::a4(), baslik + QStringLiteral(" ") + f.fisNo);
    const double w = r.page.contentWidth();

    // Captions stand in two columns, at 0 and 110, with rows 5.5 apart; the last row starts at 11,
    // so a further row needs a greater band height than 18.
    Band& b = r.columnHeader;
    captioned(b, 0, 0, 30, QStringLiteral("Fiş No :"), f.fisNo, 60);
    captioned(b, 110, 0, 30, QStringLiteral("Tarih :"), formatDate(f.tarih), 50);
    captioned(b, 0, 5.5, 30, QStringLiteral("İlgili Personel :"), f.adSoyad, 70);
    captioned(b, 110, 5.5, 30, QStringLiteral("Fiş Tipi :"),
           f.tur == PersonelParaFisTuru::Odeme ? QStringLiteral("Personel Giriş Fişi") : QStringLiteral("Personel Çıkış Fişi"),
           50);
    captioned(b, 0, 11, 30, QStringLiteral("Açıklama :"), f.fisNotu, 140);
    b.height = 18;

    // The aliases here are the field names the columns below ask for. The query has no WHERE of
    // its own: the alias L and the slip's key are handed over separately.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT T.ADI AS TURADI, K.KASAADI, L.ACIKLAMA, L.TUTARI FROM PERSONEL_FISI_HAREKET L "
                       "LEFT JOIN PERSONEL_HAREKET_TIPLERI T ON T.TIP = L.ISLEMKODU "
                       "LEFT JOIN KASA K ON K.KASAKODU = L.KASAKODU"),
        QStringLiteral("L"), fisKey);
    // The widths add up to 190, and the amount column begins at 40 + 50 + 70 = 160, which is where
    // the summary places the total. Changing a width means moving the total too.
    addColumns(r, {col(QStringLiteral(" İşlem "), QStringLiteral("TURADI"), 40),
                   col(QStringLiteral("Kasa"), QStringLiteral("KASAADI"), 50),
                   col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 70),
                   num(QStringLiteral("Tutarı"), QStringLiteral("TUTARI"), 30)});
    Band& s = r.summary;
    s.line(0, 0.5, w);
    s.text(130, 1.5, 30, 5, QStringLiteral("TOPLAM")).bold().size(8);
    s.text(160, 1.5, 30, 5, f.toplam.format(2)).right().bold().size(8);
    s.text(0, 10, 90, 5, f.adSoyad).bold().size(9);
    s.text(0, 16, 190, 5,
           QStringLiteral("Yukardaki belirtilen miktar ") + f.toplam.format(2)
               + QStringLiteral(" YTL tarafımdan teslim alınmıştır."))
        .size(9);
    s.text(150, 24, 40, 5, QStringLiteral("İMZA")).bold().size(9);
    s.height = 32;
    return r;
}

} // namespace darvo::personnel
