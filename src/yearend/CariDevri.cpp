/*
 * Carries current accounts from the old year's database into the new one and checks the outcome.
 * The options become a filter (cariSuzgeci), the filter and the summed movements give the list
 * (cariListesi), and cariAcilisi turns each listed balance into the opening that acilislariYaz
 * posts. A full carry copies cards, bank accounts and special prices before the openings; a
 * balance-only carry goes straight to the openings. denetle works out the expected figures again
 * through the same cariAcilisi and compares them with the new year. It reads the skipped accounts
 * and the copied-cards flag left by the carry, so it has to run after it on the same object.
 */
#include "yearend/CariDevri.h"

#include "accounts/CariDevir.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo::yearend {

namespace {

const QString kAdim = QStringLiteral("Cari Devir");
const QString kFiyatAdimi = QStringLiteral("Cari Devir - Özel Fiyatlar");
const QString kBakiyeAdimi = QStringLiteral("Cari Devir - Bakiyeler");

// Two decimals are for the wording of notes; comparisons are made on the Decimal values
// themselves.
QString tutarMetni(const Decimal& d)
{
    return d.format(2);
}

// Account code to amount, from a grouped query.
QHash<QString, Decimal> tutarlar(const QSqlDatabase& db, const QString& sql)
{
    // Keys are trimmed so that a code padded in one database still meets the same code from the
    // other. Accounts without movements have no entry, which is why denetle asks for them with a
    // zero default.
    QHash<QString, Decimal> out;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        out.insert(q.value(0).toString().trimmed(), Decimal::fromVariant(q.value(1)));
    return out;
}

// What a copied card takes instead of its own values: totals are the
// openings' to make, risk starts again, every card active while its
// opening is posted.
QList<QPair<QString, QVariant>> kartSabitleri()
{
    // Both the real copy in tasi and the preview in cariKartSatiri take their fixed values from
    // here, so the two cannot drift apart. AKTIF is 1 even for a passive account; tasi puts that
    // right as its last step.
    return {{QStringLiteral("TOPLAMBORC"), 0},
            {QStringLiteral("TOPLAMALACAK"), 0},
            {QStringLiteral("BAKIYE"), 0},
            {QStringLiteral("RISK"), 0},
            {QStringLiteral("AKTIF"), 1}};
}

} // namespace

QSqlQuery aktarilanCariler(const QSqlDatabase& yeni)
{
    // The scroll mode must be set before the statement is prepared, so this query is built by
    // hand: a model needs to move back and forth in it.
    QSqlQuery q(yeni);
    q.setForwardOnly(false);
    if (!q.prepare(QStringLiteral("SELECT CARIKOD, ADISOYADI, PARABIRIMI, BAKIYE, AKTIF FROM CARI_BASLIK ORDER BY CARIKOD"))
        || !q.exec())
        throw DatabaseError(q.lastError());
    return q;
}

CariToplami aktarilanCariToplami(const QSqlDatabase& yeni)
{
    // An aggregate without GROUP BY gives exactly one row even for an empty table, so the result
    // of next() is not tested. With no cards the count is 0 and the sum is NULL.
    QSqlQuery q = runQuery(yeni, QStringLiteral("SELECT COUNT(*), SUM(BAKIYE) FROM CARI_BASLIK"));
    q.next();
    return {q.value(0).toLongLong(), Decimal::fromVariant(q.value(1))};
}

QList<QPair<QString, QVariant>> cariKartSatiri(const QSqlDatabase& eski, const QSqlDatabase& yeni,
                                               const QString& cariKod)
{
    // This context serves only to let SatirKopyasi work out the columns the two years share;
    // nothing is written through it.
    const DevirBaglami b = baglam(eski, yeni, {}, 0);
    const SatirKopyasi kopya(b, QStringLiteral("CARI_BASLIK"), kartSabitleri());
    QHash<QString, QVariant> sabit;
    for (const auto& [ad, deger] : kartSabitleri())
        sabit.insert(ad, deger);
    QStringList okunan;
    // Names are quoted so that they reach the server exactly as the column list gives them.
    for (const QString& k : kopya.kolonlar())
        okunan << QLatin1Char('"') + k + QLatin1Char('"');
    QSqlQuery q = runQuery(eski,
                           QStringLiteral("SELECT %1 FROM CARI_BASLIK WHERE CARIKOD = ?").arg(okunan.join(QLatin1Char(','))),
                           {cariKod});
    QList<QPair<QString, QVariant>> out;
    if (!q.next())
        return out;
    // The SELECT was built from kolonlar() in this same order, so field i of the row belongs to
    // column i. A fixed value takes precedence over the one read.
    for (int i = 0; i < kopya.kolonlar().size(); ++i) {
        const QString& k = kopya.kolonlar()[i];
        out << qMakePair(k, sabit.contains(k) ? sabit.value(k) : q.value(i));
    }
    return out;
}

CariSuzgeci cariSuzgeci(const CariDevirSecenekleri& s)
{
    // Builds the SQL half and the balance half of the filter separately. The SQL half is reused
    // inside subqueries, which works because each column is qualified with the full table name
    // CARI_BASLIK.
    CariSuzgeci f;
    // This first condition drops blank and NULL codes, and it means the text is not empty, so the
    // later parts can simply start with AND.
    f.kosul = QStringLiteral("CARI_BASLIK.CARIKOD <> ' '");
    for (int i = 0; i < 4; ++i) {
        if (s.ozelKod[i].isEmpty())
            continue;
        // The placeholder and its value are added together, which keeps their order equal. A
        // filled ozelKod[2] alone gives "KOD3 = ?" with one bound value; an empty entry adds
        // neither.
        f.kosul += QStringLiteral(" AND CARI_BASLIK.KOD%1 = ?").arg(i + 1);
        f.degerler << s.ozelKod[i];
    }
    f.borcBakiyesi = s.borcBakiyesiVerenler;
    f.alacakBakiyesi = s.alacakBakiyesiVerenler;
    f.hareketsizSifirHaric = s.hareketsizSifirlariAktarma;
    // Hepsi adds no condition. A card whose AKTIF is NULL meets neither of the two comparisons and
    // is listed only under Hepsi.
    if (s.durum == CariDurumu::Aktif)
        f.kosul += QStringLiteral(" AND CARI_BASLIK.AKTIF = 1");
    else if (s.durum == CariDurumu::Pasif)
        f.kosul += QStringLiteral(" AND CARI_BASLIK.AKTIF = 0");
    return f;
}

bool CariSuzgeci::bakiyeUygun(const Decimal& tl, bool belgesiVar) const
{
    // The limits are strict: 10.00 fails and 10.01 passes. With both bands ticked no balance can
    // pass, as it would have to be above 10 and below -10 at once.
    if (borcBakiyesi && !(tl > Decimal(10)))
        return false;
    if (alacakBakiyesi && !(tl < Decimal(-10)))
        return false;
    // Only a zero balance without any document is dropped. An account that took 500 in and 500 out
    // through documents also stands at zero but stays listed.
    return !(hareketsizSifirHaric && tl.isZero() && !belgesiVar);
}

std::vector<CariDevirSatiri> cariListesi(const QSqlDatabase& db, const CariDevirSecenekleri& s)
{
    // The balances come from one grouped pass over each movement table, not
    // from a look-up per account: its cost does not hang on the indexes'
    // statistics, which in a year's database are often as old as the
    // template it was made from.
    struct Bakiye {
        Decimal tl, doviz;
        bool belgesiVar = false;
    };
    // Keyed by the code exactly as the database returns it, not trimmed; the look-up further down
    // has to use the same raw form.
    QHash<QString, Bakiye> bakiyeler;
    {
        // MAX over the 1/0 flag answers whether the account has at least one movement with
        // ISLEMKODU above 0, in the same pass that sums the balance.
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT H.CARIKOD, SUM(H.BORC - H.ALACAK), "
                                                  "MAX(IIF(H.ISLEMKODU > 0, 1, 0)) FROM CARI_HAREKET H "
                                                  "GROUP BY H.CARIKOD"));
        while (q.next()) {
            Bakiye& b = bakiyeler[q.value(0).toString()];
            b.tl = Decimal::fromVariant(q.value(1));
            b.belgesiVar = q.value(2).toInt() > 0;
        }
        QSqlQuery k = runQuery(db, QStringLiteral("SELECT K.CARIKOD, SUM(K.BORC - K.ALACAK) FROM CARI_HAREKET_KURLU K "
                                                  "GROUP BY K.CARIKOD"));
        // An account found only in CARI_HAREKET_KURLU gets its entry here, with the lira side and
        // the document flag left at their defaults.
        while (k.next())
            bakiyeler[k.value(0).toString()].doviz = Decimal::fromVariant(k.value(1));
    }
    const CariSuzgeci f = cariSuzgeci(s);
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT CARI_BASLIK.CARIKOD, CARI_BASLIK.ADISOYADI, CARI_BASLIK.PARABIRIMI, "
                                          "CARI_BASLIK.AKTIF FROM CARI_BASLIK WHERE ") +
                               f.kosul + QStringLiteral(" ORDER BY CARI_BASLIK.CARIKOD"),
                           f.degerler);
    std::vector<CariDevirSatiri> out;
    while (q.next()) {
        CariDevirSatiri r;
        const QString kod = q.value(0).toString();
        r.cariKod = kod.trimmed();
        r.ad = q.value(1).toString().trimmed();
        r.paraBirimi = q.value(2).toInt();
        r.aktif = q.value(3).toInt() != 0;
        // Looked up with the untrimmed code, as the map was filled. An account without movements
        // gets a default entry, so it counts as having no document.
        const Bakiye b = bakiyeler.value(kod);
        // The balance options are applied here because the SQL condition does not contain them.
        // Callers that select by f.kosul alone must therefore also test against this list whenever
        // bakiyeyeBakar() is true.
        if (!f.bakiyeUygun(b.tl, b.belgesiVar))
            continue;
        r.bakiye = b.tl;
        r.dovizBakiye = b.doviz;
        r.belgesiVar = b.belgesiVar;
        out.push_back(std::move(r));
    }
    return out;
}

CariAcilis cariAcilisi(const CariDevirSatiri& satir, const CariDevirSecenekleri& s)
{
    CariAcilis a;
    // True only for a foreign-currency account that is to keep its currency; every other case ends
    // as a lira opening with paraBirimi 0.
    const bool doviz = satir.paraBirimi != 0 && !s.bakiyeyiTlAktar;
    // This option comes before the others, so the divisor has no effect on it. The currency side
    // is set to zero rather than left empty, so that denetle still checks that row. A note is made
    // only when a balance was really left behind.
    if (s.bakiyesizAktar) {
        a.paraBirimi = doviz ? satir.paraBirimi : 0;
        a.tl = Decimal(0);
        if (doviz)
            a.doviz = Decimal(0);
        if (!satir.bakiye.isZero() || (doviz && !satir.dovizBakiye.isZero()))
            a.notlar << QStringLiteral("Bakiyesiz Aktar: %1 bakiye aktarılmadı").arg(tutarMetni(satir.bakiye));
        return a;
    }
    if (doviz) {
        // Both sides as the old year's movements give them; the divisor is
        // for lira balances.
        a.paraBirimi = satir.paraBirimi;
        a.tl = satir.bakiye;
        a.doviz = satir.dovizBakiye;
        return a;
    }
    a.paraBirimi = 0;
    // The quotient is rounded to two decimals: 100.00 with divisor 3 becomes 33.33, and the note
    // names both figures. Divisor 1 bypasses the division, so the balance goes over without
    // rounding.
    a.tl = s.bolen == 1 ? satir.bakiye : satir.bakiye.divide(Decimal(s.bolen), 2);
    if (a.tl != satir.bakiye)
        a.notlar << QStringLiteral("Bölen %1: %2 yerine %3 aktarıldı")
                        .arg(s.bolen)
                        .arg(tutarMetni(satir.bakiye), tutarMetni(a.tl));
    // At this point a non-zero currency can only mean that "Bakiyeyi TL Aktar" is ticked. The note
    // is added even when the divisor has already produced one.
    if (satir.paraBirimi != 0)
        a.notlar << QStringLiteral("Bakiyeyi TL Aktar: döviz bakiyesi %1 yerine TL bakiyesi aktarıldı")
                        .arg(tutarMetni(satir.dovizBakiye));
    return a;
}

CariDevri::CariDevri(CariDevirSecenekleri s) : m_s(std::move(s)) {}

QString CariDevri::ad() const
{
    return kAdim;
}

QStringList CariDevri::referansTablolari() const
{
    // The tables that name what an account's card and slips refer to. The
    // account's own bank accounts and special prices belong to its card and
    // go with it (tasi).
    return {QStringLiteral("CARI_IL"),
            QStringLiteral("CARI_ILCE"),
            QStringLiteral("CARI_ILCE2"),
            QStringLiteral("BORDRO_OZELKODLARI"),
            QStringLiteral("CARI_BORDRO_TIPLERI"),
            QStringLiteral("CARI_FIS_PARAMETRE"),
            QStringLiteral("CARI_TIP_ADI")};
}

// Gives the currencies of the accounts to be carried, each once. The list is wider than what
// acilislariYaz finally looks up, since that takes an account's own rate where its two sides allow
// it.
QList<int> CariDevri::gerekenKurlar(const DevirBaglami& b) const
{
    const CariSuzgeci f = cariSuzgeci(m_s);
    QList<int> out;
    // The balance options cannot be expressed in the condition, so the full list has to be worked
    // out; without them one DISTINCT query is enough.
    if (f.bakiyeyeBakar()) {
        for (const CariDevirSatiri& r : cariListesi(b.eski, m_s))
            if (r.paraBirimi != 0 && !out.contains(r.paraBirimi))
                out << r.paraBirimi;
        return out;
    }
    QSqlQuery q = runQuery(b.eski,
                           QStringLiteral("SELECT DISTINCT CARI_BASLIK.PARABIRIMI FROM CARI_BASLIK WHERE ") + f.kosul +
                               QStringLiteral(" AND CARI_BASLIK.PARABIRIMI <> 0"),
                           f.degerler);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void CariDevri::secenekleriDenetle() const
{
    // Zero would divide by zero and a negative divisor would turn debit into credit. Both carries
    // call this before they write.
    if (m_s.bolen < 1)
        throw DevirHatasi(kAdim, QString(), QStringLiteral("Bölen 1 veya daha büyük olmalı"));
}

void CariDevri::tasi(const DevirBaglami& b)
{
    secenekleriDenetle();
    // Emptied on each run, so that denetle does not report accounts skipped by an earlier one.
    m_atlananlar.clear();
    // Both ends are accepted: 2010 and 2099 pass. The test stands before the first write.
    if (b.devirYili < 2010 || b.devirYili > 2099)
        throw DevirHatasi(kAdim, QString(), QStringLiteral("Geçersiz Cari Yıl Bilgisi"));
    const std::vector<CariDevirSatiri> liste = cariListesi(b.eski, m_s);
    if (m_s.yalnizBakiye) {
        // No card is copied on this path, so denetle must not compare the active flag: the new
        // year's cards may rightly differ from the old ones.
        m_kartlarKopyalandi = false;
        acilislariYaz(b, liste, true);
        return;
    }

    const CariSuzgeci f = cariSuzgeci(m_s);
    // The balance options chose from the list's balances: the copies take
    // the listed accounts only.
    QSet<QString> listede;
    for (const CariDevirSatiri& r : liste)
        listede.insert(r.cariKod);
    const auto listedeyse = [&listede](const QVariant& kod) { return listede.contains(kod.toString().trimmed()); };
    // Makes a copier for one table. The row test is added only when a balance option is on;
    // otherwise the SQL condition already selects exactly the listed accounts.
    const auto suzulmus = [&](const QString& tablo, const QList<QPair<QString, QVariant>>& sabitler = {}) {
        SatirKopyasi k(b, tablo, sabitler);
        if (f.bakiyeyeBakar())
            k.suz(QStringLiteral("CARIKOD"), listedeyse);
        return k;
    };
    // Cards: totals are the openings' to make, risk starts again, every card
    // active while its opening is posted.
    b.progress().adimBasla(kAdim, qint64(liste.size()));
    suzulmus(QStringLiteral("CARI_BASLIK"), kartSabitleri())
        .kopyala(f.kosul + QStringLiteral(" ORDER BY CARI_BASLIK.CARIKOD"), f.degerler);
    m_kartlarKopyalandi = true;

    // Selects the rows belonging to the filtered cards. It embeds the same condition text, so it
    // needs the same bound values, f.degerler, in the same order.
    const QString kartinki = QStringLiteral("CARIKOD IN (SELECT CARI_BASLIK.CARIKOD FROM CARI_BASLIK WHERE ") +
                             f.kosul + QStringLiteral(")");
    b.progress().adimBasla(QStringLiteral("Cari Devir - Banka Hesapları"));
    suzulmus(QStringLiteral("CARI_BANKA_HESAPLARI")).kopyala(kartinki, f.degerler);
    // The credit notes kept on a card go with it.
    suzulmus(QStringLiteral("CARI_ISTIHBARAT")).kopyala(kartinki, f.degerler, true);

    // Special prices go with the card where the new year has the stock.
    {
        b.progress().adimBasla(kFiyatAdimi);
        const QStringList yeniler = yazilabilirKolonlar(b.yeni, QStringLiteral("CARI_FIYAT"));
        QStringList kolonlar, yerler;
        // Only columns writable in both years are taken, so a column that one of them lacks does
        // not break the INSERT. One placeholder is added per column, which keeps the two lists the
        // same length.
        for (const QString& k : yazilabilirKolonlar(b.eski, QStringLiteral("CARI_FIYAT")))
            if (yeniler.contains(k)) {
                kolonlar << QLatin1Char('"') + k + QLatin1Char('"');
                yerler << QStringLiteral("?");
            }
        // The names in kolonlar carry quotes, so the search text must too. The position found also
        // serves as the field index in the SELECT below.
        const qsizetype stokSirasi = kolonlar.indexOf(QStringLiteral("\"STOKKOD\""));
        const qsizetype cariSirasi = kolonlar.indexOf(QStringLiteral("\"CARIKOD\""));
        // Without a shared STOKKOD column there is no stock to look for, and no special prices are
        // copied.
        if (stokSirasi >= 0) {
            QSqlQuery ekle(b.yeni), stokVar(b.yeni);
            if (!ekle.prepare(QStringLiteral("INSERT INTO CARI_FIYAT (%1) VALUES (%2)")
                                  .arg(kolonlar.join(QLatin1Char(',')), yerler.join(QLatin1Char(',')))))
                throw DatabaseError(ekle.lastError());
            if (!stokVar.prepare(QStringLiteral("SELECT 1 FROM STOK WHERE STOKKODU = ?")))
                throw DatabaseError(stokVar.lastError());
            qint64 kalan = 0;
            QSqlQuery q = runQuery(b.eski,
                                   QStringLiteral("SELECT %1 FROM CARI_FIYAT WHERE ").arg(kolonlar.join(QLatin1Char(','))) +
                                       kartinki,
                                   f.degerler);
            while (q.next()) {
                // The condition in kartinki knows nothing of the balance options, so prices of
                // accounts they left out are passed over here.
                if (f.bakiyeyeBakar() && cariSirasi >= 0 && !listedeyse(q.value(int(cariSirasi))))
                    continue;
                const QString stok = q.value(int(stokSirasi)).toString();
                b.progress().satir(stok);
                stokVar.bindValue(0, stok);
                if (!stokVar.exec())
                    throw DatabaseError(stokVar.lastError());
                const bool var = stokVar.next();
                // Closes the cursor so that the same prepared statement can run for the next
                // price.
                stokVar.finish();
                // A price whose stock is absent from the new year is counted instead of written;
                // the total goes into a single note after the loop.
                if (!var) {
                    ++kalan;
                    continue;
                }
                for (int i = 0; i < kolonlar.size(); ++i)
                    ekle.bindValue(i, q.value(i));
                if (!ekle.exec())
                    throw DatabaseError(ekle.lastError());
            }
            if (kalan > 0)
                b.not_(kFiyatAdimi, QString(),
                       QStringLiteral("Stoku yeni yılda olmayan %1 özel fiyat aktarılmadı").arg(kalan));
        }
    }

    // The openings follow the card copy, which wrote the totals as zero. No card check is asked
    // for, because the cards have just been copied.
    acilislariYaz(b, liste, false);

    // Passive cards go back to passive once their opening is posted.
    for (const CariDevirSatiri& s : liste)
        if (!s.aktif)
            runQuery(b.yeni, QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = 0 WHERE CARIKOD = ?"), {s.cariKod});
}

// The cards stay as they are, so the flag is cleared and denetle leaves active and passive out.
// With `olanlara` false no card is looked up first, and a missing one is left to CariDevir::yaz.
void CariDevri::bakiyeleriTasi(const DevirBaglami& b, bool olanlara)
{
    secenekleriDenetle();
    m_atlananlar.clear();
    m_kartlarKopyalandi = false;
    acilislariYaz(b, cariListesi(b.eski, m_s), olanlara);
}

void CariDevri::acilislariYaz(const DevirBaglami& b, const std::vector<CariDevirSatiri>& liste, bool olanlara)
{
    b.progress().adimBasla(kBakiyeAdimi, qint64(liste.size()));
    QSqlQuery kartVar(b.yeni);
    // Prepared once for the whole list, and only when accounts without a card are to be skipped.
    if (olanlara && !kartVar.prepare(QStringLiteral("SELECT 1 FROM CARI_BASLIK WHERE CARIKOD = ?")))
        throw DatabaseError(kartVar.lastError());
    // Rates of the transfer date by currency, filled on first need, so that each currency is asked
    // for at most once per run.
    QHash<int, Decimal> gununKurlari;
    for (const CariDevirSatiri& s : liste) {
        b.progress().satir(s.cariKod);
        if (olanlara) {
            kartVar.bindValue(0, s.cariKod);
            if (!kartVar.exec())
                throw DatabaseError(kartVar.lastError());
            const bool var = kartVar.next();
            kartVar.finish();
            if (!var) {
                // Remembered here and reported by denetle, which writes the note and leaves the
                // account out of its checks.
                m_atlananlar << s.cariKod;
                continue;
            }
        }
        const CariAcilis a = cariAcilisi(s, m_s);
        CariDevirBilgisi d;
        d.cariKod = s.cariKod;
        d.tarih = d.vade = b.devirTarihi;
        d.aciklama = QStringLiteral("Devir");
        d.paraBirimi = a.paraBirimi;
        d.hepsiniDegistir = true;
        if (a.doviz) {
            // Both sides given: the rate is the account's own (lira over
            // currency) where that means one, else the transfer date's.
            const Decimal& k = *a.doviz;
            // A signed balance is split into two non-negative sides: -250 gives borc 0 and alacak
            // 250, and 250 gives the reverse.
            d.borc = k.sign() > 0 ? k : Decimal(0);
            d.alacak = k.sign() < 0 ? -k : Decimal(0);
            d.tlBorc = a.tl.sign() > 0 ? a.tl : Decimal(0);
            d.tlAlacak = a.tl.sign() < 0 ? -a.tl : Decimal(0);
            // A positive product means both sides are non-zero and point the same way, so the
            // division is possible and the rate positive: 3250 lira over 100 gives 32.5. If one
            // side is zero or the signs differ, no such rate exists.
            if (a.tl.sign() * k.sign() > 0) {
                d.paraKur = a.tl.divide(k, 8);
            } else {
                if (!gununKurlari.contains(a.paraBirimi)) {
                    const auto kur = CariDevir::gununKuru(b.yeni, a.paraBirimi, b.devirTarihi);
                    // A missing rate stops the carry with an error naming the account, the
                    // currency and the date.
                    if (!kur)
                        throw DevirHatasi(kBakiyeAdimi, s.cariKod,
                                          kurlarMetni({kurAdi(b.yeni, a.paraBirimi)}, b.devirTarihi)
                                              + QStringLiteral(" girilmemiş"));
                    gununKurlari.insert(a.paraBirimi, *kur);
                }
                d.paraKur = gununKurlari.value(a.paraBirimi);
            }
        } else {
            // A lira opening fills borc and alacak alone, with rate 1; the separate lira fields
            // are left untouched.
            d.borc = a.tl.sign() > 0 ? a.tl : Decimal(0);
            d.alacak = a.tl.sign() < 0 ? -a.tl : Decimal(0);
            d.paraKur = Decimal(1);
        }
        CariDevir::yaz(b.yeni, d);
    }
}

void CariDevri::denetle(const DevirBaglami& b)
{
    // Expected: the old year's closing balances, summed afresh per account
    // over the whole movement tables.
    const QHash<QString, Decimal> eskiTl =
        tutarlar(b.eski, QStringLiteral("SELECT CARIKOD, SUM(BORC - ALACAK) FROM CARI_HAREKET GROUP BY CARIKOD"));
    // The old year's sums have no condition on the kind of movement, because a closing balance
    // includes that year's own openings.
    const QHash<QString, Decimal> eskiDoviz =
        tutarlar(b.eski, QStringLiteral("SELECT CARIKOD, SUM(BORC - ALACAK) FROM CARI_HAREKET_KURLU GROUP BY CARIKOD"));
    // Found: the new year's opening rows (its own postings left out), and
    // the cards' totals against all of the new year's movements.
    const QHash<QString, Decimal> yeniTl = tutarlar(
        b.yeni, QStringLiteral("SELECT CARIKOD, SUM(BORC - ALACAK) FROM CARI_HAREKET WHERE ISLEMKODU = 0 AND TIPI = 0 "
                               "GROUP BY CARIKOD"));
    const QHash<QString, Decimal> yeniDoviz = tutarlar(
        b.yeni, QStringLiteral("SELECT CARIKOD, SUM(BORC - ALACAK) FROM CARI_HAREKET_KURLU WHERE ISLEMKODU = 0 "
                               "AND TIPI = 0 GROUP BY CARIKOD"));
    // Unlike the two maps above, this one takes in every movement, as a card's BAKIYE has to agree
    // with openings and postings together.
    const QHash<QString, Decimal> yeniHepsi =
        tutarlar(b.yeni, QStringLiteral("SELECT CARIKOD, SUM(BORC - ALACAK) FROM CARI_HAREKET GROUP BY CARIKOD"));
    QHash<QString, QPair<Decimal, int>> yeniKartlar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT CARIKOD, BAKIYE, AKTIF FROM CARI_BASLIK"));
        while (q.next())
            yeniKartlar.insert(q.value(0).toString().trimmed(), {Decimal::fromVariant(q.value(1)), q.value(2).toInt()});
    }

    const CariSuzgeci f = cariSuzgeci(m_s);
    QSqlQuery q = runQuery(b.eski,
                           QStringLiteral("SELECT CARI_BASLIK.CARIKOD, CARI_BASLIK.PARABIRIMI, CARI_BASLIK.AKTIF "
                                          "FROM CARI_BASLIK WHERE ") +
                               f.kosul + QStringLiteral(" ORDER BY CARI_BASLIK.CARIKOD"),
                           f.degerler);
    const QSet<QString> atlanan(m_atlananlar.begin(), m_atlananlar.end());
    QSet<QString> listede;
    // The list is used only to decide which accounts belong to the carry; their balances are taken
    // from the sums above.
    if (f.bakiyeyeBakar())
        for (const CariDevirSatiri& r : cariListesi(b.eski, m_s))
            listede.insert(r.cariKod);
    qint64 listelenen = 0, bulunan = 0;
    while (q.next()) {
        CariDevirSatiri s;
        s.cariKod = q.value(0).toString().trimmed();
        if (f.bakiyeyeBakar() && !listede.contains(s.cariKod))
            continue;
        s.paraBirimi = q.value(1).toInt();
        s.aktif = q.value(2).toInt() != 0;
        s.bakiye = eskiTl.value(s.cariKod, Decimal(0));
        s.dovizBakiye = eskiDoviz.value(s.cariKod, Decimal(0));
        // A skipped account gets its note and leaves the loop before the counters, so it does not
        // show up as a difference in the number of accounts.
        if (atlanan.contains(s.cariKod)) {
            b.not_(kAdim, s.cariKod,
                   QStringLiteral("Yeni yılda kartı yok: %1 bakiye aktarılmadı").arg(tutarMetni(s.bakiye)));
            continue;
        }
        ++listelenen;
        const auto kart = yeniKartlar.constFind(s.cariKod);
        if (kart != yeniKartlar.cend())
            ++bulunan;

        // The same function as in the carry, so rounding by the divisor is part of the expected
        // figure as well. Its notes are written here and not during the carry, so each appears
        // once.
        const CariAcilis a = cariAcilisi(s, m_s);
        for (const QString& n : a.notlar)
            b.not_(kAdim, s.cariKod, n);
        // A missing opening counts as zero, so it shows as a difference unless zero was expected.
        // For a foreign account carried in lira no currency figure is known here, and that row
        // goes unchecked.
        b.kontrol(QStringLiteral("Cari devir bakiyesi (TL)"), s.cariKod, a.tl, yeniTl.value(s.cariKod, Decimal(0)));
        // The row in the account's own currency: the currency side given,
        // or for a lira account the lira side again.
        if (a.doviz)
            b.kontrol(QStringLiteral("Cari devir bakiyesi (döviz)"), s.cariKod, *a.doviz,
                      yeniDoviz.value(s.cariKod, Decimal(0)));
        else if (s.paraBirimi == 0)
            b.kontrol(QStringLiteral("Cari devir bakiyesi (döviz)"), s.cariKod, a.tl,
                      yeniDoviz.value(s.cariKod, Decimal(0)));
        // Without a card there is nothing to compare; the absence shows in the final count
        // instead.
        if (kart != yeniKartlar.cend()) {
            b.kontrol(QStringLiteral("Cari kart bakiyesi"), s.cariKod, yeniHepsi.value(s.cariKod, Decimal(0)),
                      kart->first);
            if (m_kartlarKopyalandi)
                b.kontrol(QStringLiteral("Cari aktif/pasif"), s.cariKod,
                          s.aktif ? QStringLiteral("Aktif") : QStringLiteral("Pasif"),
                          kart->second ? QStringLiteral("Aktif") : QStringLiteral("Pasif"));
        }
    }
    // Compares the accounts that were due with those whose card was found. One missing card among
    // 120 accounts gives 120 against 119.
    b.kontrol(QStringLiteral("Aktarılan cari sayısı"), QString(), QString::number(listelenen), QString::number(bulunan));
}

} // namespace darvo::yearend
