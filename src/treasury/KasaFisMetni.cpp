#include "treasury/KasaFisMetni.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"

#include <QSqlQuery>

namespace darvo::treasury {

using report::basSatiri;
using report::fisSonu;

KasaFisParametre KasaFisParametre::oku(const QSqlDatabase& db)
{
    using enum report::SlipLayoutRow::Reading;
    KasaFisParametre p;
    const report::SlipLayoutRow row(db, "KASA_FISI_PARAMETRE");
    row.read({
        {"KASAKODU", &p.KASAKODU}, {"KASAADI", &p.KASAADI}, {"FISNO", &p.FISNO}, {"TARIH", &p.TARIH},
        {"OZELKOD", &p.OZELKOD}, {"ACIKLAMA", &p.ACIKLAMA}, {"ISLEMTURU", &p.ISLEMTURU}, {"ILGILI", &p.ILGILI},
        {"VADE", &p.VADE}, {"TUTAR", &p.TUTAR}, {"FISACIKLAMA", &p.FISACIKLAMA},
        {"TOPLAMTUTAR", &p.TOPLAMTUTAR}, {"SOLBOSLUK", &p.SOLBOSLUK}, {"SATIRSAYISI", &p.SATIRSAYISI, Count},
        {"YAZDIRMA_TIPI", &p.YAZDIRMA_TIPI, Signed}});
    return p;
}

KasaFisBilgisi kasaFisBilgisi(const QSqlDatabase& db, qint64 fisKey)
{
    KasaFisBilgisi f;
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT F.KASAKODU, K.KASAADI, F.FISNO, F.OZELKOD, F.ACIKLAMA, F.TARIH, "
                                          "F.TOPLAMTUTAR FROM KASA_FISI F LEFT JOIN KASA K ON K.KASAKODU = F.KASAKODU "
                                          "WHERE F.INDEXNO = ?"),
                           {fisKey});
    if (!h.next())
        return f;
    f.kasaKodu = h.value(0).toString().trimmed();
    f.kasaAdi = h.value(1).toString().trimmed();
    f.fisNo = h.value(2).toString().trimmed();
    f.ozelKod = h.value(3).toString().trimmed();
    f.fisNotu = h.value(4).toString().trimmed();
    f.tarih = h.value(5).toDate();
    f.toplam = Decimal::fromVariant(h.value(6));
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
    textprint::TextDocument doc;
    doc.line(kasaFisTanim(tur).yaziBasligi);
    doc.line(basSatiri(QStringLiteral("Kasa Kodu : "), f.kasaKodu, p.KASAKODU, p.SOLBOSLUK,
                       QStringLiteral("Fis No   : "), f.fisNo, p.FISNO));
    doc.line(basSatiri(QStringLiteral("Kasa Adı  : "), f.kasaAdi, p.KASAADI, p.SOLBOSLUK,
                       QStringLiteral("Tarih    : "), formatDate(f.tarih), p.TARIH));
    doc.line(basSatiri(QStringLiteral("Ozel Kod  : "), f.ozelKod, p.OZELKOD, p.SOLBOSLUK,
                       QStringLiteral("Fis Notu : "), f.fisNotu, p.FISACIKLAMA));
    doc.emptyLine();
    const QList<report::SlipColumn> columns{{p.ISLEMTURU}, {p.ILGILI}, {p.VADE}, {p.TUTAR, true}, {p.ACIKLAMA}};
    doc.line(report::slipRow(columns, {QStringLiteral("İşlem Türü "), QStringLiteral("İlgili"), QStringLiteral("Vade"),
                                       QStringLiteral("Tutar"), QStringLiteral("Açıklama")}));
    for (const KasaFisSatiri& s : f.satirlar)
        doc.line(report::slipRow(columns, {s.tur, s.cari, formatDate(s.vade), formatAmount(s.tutar, 2), s.aciklama}));
    fisSonu(doc, f.toplam, p.TOPLAMTUTAR, p.SOLBOSLUK, int(f.satirlar.size()), p.SATIRSAYISI);
    return doc;
}

} // namespace darvo::treasury
