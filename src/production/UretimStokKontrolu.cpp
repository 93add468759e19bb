/*
 * Works out whether the warehouses hold enough raw material for one production run. The recipe
 * rows, with the substitutes chosen for the run, are first summed into a need per unit for each
 * stock and warehouse. Each sum is then compared with the quantity on hand, and the tightest
 * shortage sets the largest quantity offered. The code only reads from the database and reserves
 * nothing, so its answer can be out of date by the time the line is saved.
 */
#include "production/UretimStokKontrolu.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "production/UretimMuadil.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>

namespace darvo {

// Halves go to the even neighbour, so 0.5 counts as zero while 0.51 becomes 1 and 1.5 becomes 2.
bool uretimMiktariSifir(const Decimal& miktar)
{
    return miktar.round(0, Rounding::HalfEven).isZero();
}

UretimStokKontrolu uretimStokKontrolu(const QSqlDatabase& db, const QString& receteKodu, const Decimal& miktar,
                                      const ReceteMuadilleri* muadiller)
{
    UretimStokKontrolu k;
    if (uretimMiktariSifir(miktar)) {
        k.durum = UretimStokKontrolu::Durum::Dusuldu;
        return k;
    }
    // The caller's substitutes count only if they were loaded for this same recipe; otherwise the
    // rows are read afresh, so a set left from another recipe cannot decide the check.
    const ReceteMuadilleri recete =
        muadiller && muadiller->receteKodu == receteKodu ? *muadiller : receteMuadilleriOku(db, receteKodu);

    // Per stock and warehouse, what one unit of the run takes; kept in the
    // recipe's order for the text.
    QList<std::pair<QString, int>> sira;
    std::map<std::pair<QString, int>, Decimal> birimde;
    for (const MuadilSatiri& s : recete.stoklar) {
        const std::pair<QString, int> anahtar{s.kullanilanKod(), s.depo};
        if (!birimde.contains(anahtar))
            sira.append(anahtar);
        // The key must be looked up before this line, because operator[] creates a missing entry.
        // Two rows taking 4 and 6 of one stock from one warehouse end as a single need of 10.
        birimde[anahtar] += s.kullanilanMiktar();
    }

    const auto ad = [&](const QString& sql, const QVariant& deger) {
        QSqlQuery q = runQuery(db, sql, {deger});
        return q.next() ? q.value(0).toString().trimmed() : QString();
    };

    QString eksikler;
    std::optional<Decimal> azami;
    for (const auto& anahtar : sira) {
        const Decimal birim = birimde[anahtar];
        // A sum of zero or less takes nothing from stock; skipping it also keeps the division
        // below away from a zero divisor.
        if (birim.sign() <= 0)
            continue;
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT MIKTAR FROM STOK_DEPO_TOPLAM WHERE STOKKODU = ? AND DEPONO = ?"),
                               {anahtar.first, anahtar.second});
        // A stock with no total row for the warehouse counts as zero on hand, and so ends in the
        // refusal below.
        const Decimal eldeki = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
        const QString stokAdi = ad(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), anahtar.first);
        const QString depoAdi = ad(QStringLiteral("SELECT DEPOADI FROM STOK_DEPO WHERE DEPONO = ?"), anahtar.second);
        // One exhausted material ends the check at once, and shortage lines gathered so far are
        // dropped in favour of the refusal.
        if (eldeki.sign() <= 0) {
            k.durum = UretimStokKontrolu::Durum::Bitmis;
            k.metin = stokAdi + QStringLiteral(" adlı Stok ") + depoAdi
                      + QStringLiteral(" deposunda kalmamış. İşleme devam edilemez!");
            return k;
        }
        if (miktar * birim > eldeki) {
            // Whole units only: 39.6 on hand at 10 a unit makes 3.
            const Decimal kapsar = eldeki.divide(birim, 6, Rounding::Truncate).round(0, Rounding::Truncate);
            // The smallest cover wins: if one stock is enough for 7 units and another for 3, the
            // answer is 3.
            if (!azami || kapsar < *azami)
                azami = kapsar;
            eksikler += stokAdi + QStringLiteral(" adlı Stoktan ") + depoAdi + QStringLiteral(" Deposunda ")
                        + plainNumber(eldeki) + QStringLiteral(" Adet Var") + QLatin1Char('\n');
        }
    }
    // One run makes at most this many units, whatever the stock covers.
    const Decimal tavan(uretimMiktariTavani);
    // The ceiling applies even without a shortage: 1000000 units with ample stock gives 999999 and
    // no shortage lines. A lower limit set by stock is kept.
    if (miktar > tavan && (!azami || *azami > tavan))
        azami = tavan;
    if (!azami)
        return k;
    k.durum = UretimStokKontrolu::Durum::Eksik;
    k.azami = azami->sign() < 0 ? Decimal() : *azami;
    k.metin = QStringLiteral("Eksik Stok Bilgileri \n\n") + eksikler
              + QStringLiteral("\nBu Stoklarla Uretile bilecek Maksimum Miktar =") + plainNumber(k.azami);
    // Reads durum and azami, so both must be set first. With 5 on hand at 10 a unit azami is 0 and
    // the question is left out.
    if (k.soruSorulur())
        k.metin += QStringLiteral("\n\n        Maksimum Üretim Yapılsınmı ? ");
    return k;
}

} // namespace darvo
