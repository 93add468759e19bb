/*
 * Describes the two card settlement slips to the general Document and fills and lists them. Both
 * kinds live in the same header and line tables, so the number of VisaFisTuru runs through
 * everything: it filters the headers, marks the lines and picks the captions and the pending
 * items. Items marked in the pending list go through visaSatirlariniYaz, which stores them one at
 * a time in an open slip. visaFisleriniListele reads slips back for the finder.
 */
#include "VisaFisi.h"

#include "db/Errors.h"
#include "db/SqlKosulu.h"
#include "document/ItemLines.h"
#include "report/ValueFormat.h"


namespace darvo::treasury {

DocumentSpec visaFisiTanimi(VisaFisTuru tur)
{
    DocumentSpec s = itemSlipSpec(QStringLiteral("BANKA_VISA_ISLEMLERI"), QStringLiteral("BANKA_VISA_ISLEMLERI_H"));
    s.kindField = QStringLiteral("BORDROTIPI");
    s.kindValue = static_cast<int>(tur);
    // The account is always chosen on the slip; the bank card's buttons
    // may name it.
    s.openerAccountField = QStringLiteral("BANKAKOD");
    // The same number as the header's BORDROTIPI; visaSatirlariniYaz writes it on its lines too,
    // so header and lines agree.
    s.lineDefaultKind = static_cast<int>(tur);
    s.rightsCode = QStringLiteral("a073");
    // A number asked for that is not there leaves the window as it is.
    s.missingSlipIgnored = true;
    return s;
}

QString visaKayitTablosu(VisaFisTuru tur)
{
    return tur == VisaFisTuru::Tahsil ? QStringLiteral("BANKA_VISA") : QStringLiteral("BANKA_FIRMA_VISA");
}

VisaTuru visaTuruOf(VisaFisTuru tur)
{
    return tur == VisaFisTuru::Tahsil ? VisaTuru::Tahsil : VisaTuru::FirmaOdeme;
}

QString visaFisBasligi(VisaFisTuru tur)
{
    return tur == VisaFisTuru::Tahsil ? QStringLiteral("Banka Visa Tahsil Fişi")
                                      : QStringLiteral("Banka Firma Visa Ödeme Fişi");
}

QString visaFisUstYazisi(VisaFisTuru tur)
{
    return QString(30, QLatin1Char(' '))
           + (tur == VisaFisTuru::Tahsil ? QStringLiteral("Banka Visa  Tahsilat")
                                         : QStringLiteral("Banka Firna Visa  Ödeme"));
}

QString visaIslemTipiAdi(int islemTipi)
{
    // The cases repeat the numbers of VisaFisTuru; a kind added there needs a case here or its
    // lines show no name.
    switch (islemTipi) {
    case 1:
        return QStringLiteral("Visa Tahsilat");
    case 2:
        return QStringLiteral("Firma Visa Ödeme");
    default:
        return {};
    }
}

Decimal komisyonTutari(const Decimal& tutar, const Decimal& oran)
{
    // Multiplying first leaves the division as the one place that rounds to two decimals: 250.50
    // at 1.75 gives 438.375, then 4.38375, stored as 4.38.
    return (tutar * oran).divide(Decimal(100), 2);
}

QString komisyonOraniMetni(const Decimal& oran)
{
    return report::formatNumber(oran, QStringLiteral("'%' 0.#####"));
}

int visaSatirlariniYaz(Document& fis, VisaFisTuru tur, const QList<BekleyenVisa>& secilen,
                       const std::function<void(const QString&)>& uyar)
{
    Dataset& l = fis.lines();
    // Nothing is written unless the line dataset is already open; the caller sees 0, as with an
    // empty selection.
    if (secilen.isEmpty() || !l.isActive())
        return 0;
    // The commission is decided on the day the database settles the item:
    // the slip's.
    const QDate fisTarihi = fis.header().value(QStringLiteral("TARIH")).toDate();
    int yazilan = 0;
    for (const BekleyenVisa& v : secilen) {
        writeItemLine(l, static_cast<int>(tur), v.portfoyNo, v.tutar, v.vade, v.aciklama);
        // Set after the item's own fields and before the post, so the rate is stored together with
        // the line.
        l.setValue(QStringLiteral("KOMISYON"), onerilenKomisyon(v, fisTarihi));
        // A refused line is not counted and ends the fill: with three items and the second
        // refused, the result is 1 and the third is not tried.
        if (!postItemLine(l, uyar))
            return yazilan;
        ++yazilan;
    }
    return yazilan;
}

void visaFisleriniListele(Dataset& ds, VisaFisTuru tur, const FisListeFiltresi& f)
{
    // The names carry the alias F, which has to match the FROM clause given to fisListesiniAc
    // below.
    FisListeAlanlari a{QStringLiteral("BANKA_VISA_ISLEMLERI F"), QStringLiteral("F.BORDROTIPI"),
                       QStringLiteral("F.BANKAKOD"), QStringLiteral("F.TARIH"), QStringLiteral("F.DOSYANO")};
    a.sayisalNo = true;
    SqlKosulu k = fisListeKosulu(a, static_cast<int>(tur), f);
    // Headers that have no number yet stay out of the list.
    k.ekle(QStringLiteral("F.DOSYANO IS NOT NULL"));
    // The LEFT JOIN keeps a slip whose account is not in BANKA, with an empty BANKAADI. Casting
    // TARIH to DATE drops any time of day.
    fisListesiniAc(ds,
                   QStringLiteral("CAST(F.DOSYANO AS BIGINT) AS DOSYANO, CAST(F.TARIH AS DATE) AS TARIH, F.BANKAKOD, "
                                  "K.BANKAADI, F.ACIKLAMA, F.OZELKOD, F.TOPLAMTUTAR"),
                   QStringLiteral("BANKA_VISA_ISLEMLERI F LEFT JOIN BANKA K ON K.BANKAKODU = F.BANKAKOD"), k,
                   QStringLiteral("F.DOSYANO DESC"));
}

} // namespace darvo::treasury
