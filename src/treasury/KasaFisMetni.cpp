/*
 * Produces the printed text of a cash slip in two stages. KasaFisParametre::oku() and
 * kasaFisBilgisi() read the column widths and the slip's contents from the database;
 * kasaFisMetni() then combines both without any query of its own, and leaves the actual layout to
 * report::slipText().
 */
#include "treasury/KasaFisMetni.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"

#include <QSqlQuery>

namespace darvo::treasury {

KasaFisParametre KasaFisParametre::oku(const QSqlDatabase& db)
{
    using P = KasaFisParametre;
    // Pairs each column name with the member that receives it. FISNO, TARIH and OZELKOD, used in
    // the print below, are not listed because they belong to the SlipLayoutCommon base.
    return report::readSlipLayout<P>(
        db, "KASA_FISI_PARAMETRE",
        {{"KASAKODU", &P::KASAKODU}, {"KASAADI", &P::KASAADI}, {"ACIKLAMA", &P::ACIKLAMA},
         {"ISLEMTURU", &P::ISLEMTURU}, {"ILGILI", &P::ILGILI}, {"VADE", &P::VADE}, {"TUTAR", &P::TUTAR},
         {"FISACIKLAMA", &P::FISACIKLAMA}, {"TOPLAMTUTAR", &P::TOPLAMTUTAR}});
}

KasaFisBilgisi kasaFisBilgisi(const QSqlDatabase& db, qint64 fisKey)
{
    KasaFisBilgisi f;
    // The LEFT JOIN keeps a slip whose cash box has no card; its name is then empty.
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT F.KASAKODU, K.KASAADI, F.FISNO, F.OZELKOD, F.ACIKLAMA, F.TARIH, "
                                          "F.TOPLAMTUTAR FROM KASA_FISI F LEFT JOIN KASA K ON K.KASAKODU = F.KASAKODU "
                                          "WHERE F.INDEXNO = ?"),
                           {fisKey});
    // An unknown key gives an empty slip, not an error.
    if (!h.next())
        return f;
    f.kasaKodu = h.value(0).toString().trimmed();
    f.kasaAdi = h.value(1).toString().trimmed();
    f.fisNo = h.value(2).toString().trimmed();
    f.ozelKod = h.value(3).toString().trimmed();
    f.fisNotu = h.value(4).toString().trimmed();
    f.tarih = h.value(5).toDate();
    // The total is the one stored with the slip, not a sum of the lines read below.
    f.toplam = Decimal::fromVariant(h.value(6));
    // Lines point to their slip through LINEINDEX, and INDEXNO fixes their order. A line whose
    // code has no entry among the kinds still prints, with an empty kind name.
    QSqlQuery l = runQuery(db,
                           QStringLiteral("SELECT T.ADI, L.CARI, L.VADE, L.TUTARI, L.ACIKLAMA FROM KASA_FISI_HAREKET L "
                                          "LEFT JOIN KASA_HAREKET_TIPLERI T ON T.TIP = L.ISLEMKODU "
                                          "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                           {fisKey});
    while (l.next())
        f.satirlar.append({l.value(0).toString().trimmed(), l.value(1).toString().trimmed(), l.value(2).toDate(),
                           Decimal::fromVariant(l.value(3)), l.value(4).toString().trimmed()});
    return f;
}

textprint::TextDocument kasaFisMetni(KasaFisTuru tur, const KasaFisParametre& p, const KasaFisBilgisi& f)
{
    // Each header line holds two groups of label, value and width. The slip's note takes its width
    // from FISACIKLAMA, while ACIKLAMA is the width of the lines' description. The five column
    // widths, the five titles and the cells appended below must stay in the same order, since they
    // are matched by position.
    report::SlipText slip{
        kasaFisTanim(tur).yaziBasligi,
        {{QStringLiteral("Kasa Kodu : "), f.kasaKodu, p.KASAKODU, QStringLiteral("Fis No   : "), f.fisNo, p.FISNO},
         {QStringLiteral("Kasa Adı  : "), f.kasaAdi, p.KASAADI, QStringLiteral("Tarih    : "), formatDate(f.tarih),
          p.TARIH},
         {QStringLiteral("Ozel Kod  : "), f.ozelKod, p.OZELKOD, QStringLiteral("Fis Notu : "), f.fisNotu,
          p.FISACIKLAMA}},
        {{p.ISLEMTURU}, {p.ILGILI}, {p.VADE}, {p.TUTAR, true}, {p.ACIKLAMA}},
        {QStringLiteral("İşlem Türü "), QStringLiteral("İlgili"), QStringLiteral("Vade"), QStringLiteral("Tutar"),
         QStringLiteral("Açıklama")},
        {}};
    for (const KasaFisSatiri& s : f.satirlar)
        slip.rows.append({s.tur, s.cari, formatDate(s.vade), formatAmount(s.tutar, 2), s.aciklama});
    return report::slipText(slip, p, f.toplam, p.TOPLAMTUTAR);
}

} // namespace darvo::treasury
