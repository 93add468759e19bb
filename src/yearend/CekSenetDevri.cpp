/*
 * Carries open cheques and notes, received and given, into the new year and checks the result.
 * secim decides which items qualify; the list, the totals, the copy and the check all start from
 * it, so they agree as long as they get the same day count and date. tasi works kind by kind: it
 * copies the rows, gives each newly carried item a history row, and finally brings the customers'
 * stored risk up to date. It leaves the keys it found already present in m_atlanan, and denetle
 * needs them, so the check must follow the carry on the same object.
 */
#include "yearend/CekSenetDevri.h"

#include "accounts/CariKart.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QDateTime>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::yearend {

using portfolio::EvrakTuru;

namespace {

// Written as the text of each history row and searched for again by denetle; both must use the
// same value.
const QString kDevir = QStringLiteral("Devir");

// One item as the checks compare it.
struct Evrak {
    int durum = 0;
    QString sahip;      // who holds it: the portfolio account, the endorsee, the bank, the payee
    QString alinanKisi; // received items: the customer it came from (risk)
    QString banka;      // received items: the bank it is lodged at
    bool riskte = false; // counts in the customer's risk (EVRAK_RISKTE)
    Decimal tutar;
};

QString bosIse(const QString& s, const QString& yerine)
{
    return s.isEmpty() ? yerine : s;
}

// The items of `tur` in `db` that `kosul` selects (all when empty), by key.
QMap<QString, Evrak> evraklar(const QSqlDatabase& db, EvrakTuru tur, const QString& kosul = {},
                              const QVariantList& degerler = {})
{
    const auto& t = portfolio::tablo(tur);
    // Both column lists have eight fields in the same positions, with NULL or 0 where given items
    // have no counterpart, so one loop can read either kind. Field 2 is KASA for received items
    // and VERILENKISI for given ones.
    const QString kolonlar = portfolio::alinan(tur)
        ? QStringLiteral("%1, %2, KASA, CIROKISI, VERILENBANKAKODU, ALINANKISI, EVRAK_RISKTE(%2, RISKDENDUS), TUTAR")
        : QStringLiteral("%1, %2, VERILENKISI, NULL, NULL, NULL, 0, TUTAR");
    // The inner arg() fills in the key and status columns first; the finished list then goes into
    // the statement.
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(kolonlar.arg(QLatin1String(t.anahtar), QLatin1String(t.durum)), QLatin1String(t.tablo));
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul;
    QMap<QString, Evrak> out;
    QSqlQuery q = runQuery(db, sql, degerler);
    while (q.next()) {
        Evrak e;
        e.durum = q.value(1).toInt();
        const QString kasa = q.value(2).toString().trimmed();
        e.banka = q.value(4).toString().trimmed();
        // The holder depends on the status: an endorsed item is with the endorsee, one sent to a
        // bank for collection or as security is with that bank, and anything else is with the
        // account in KASA. For a given item the field already holds the payee.
        if (!portfolio::alinan(tur))
            e.sahip = kasa;
        else if (e.durum == portfolio::durum::Ciro)
            e.sahip = q.value(3).toString().trimmed();
        else if (e.durum == portfolio::durum::BankayaTahsile || e.durum == portfolio::durum::BankayaTeminata)
            e.sahip = e.banka;
        else
            e.sahip = kasa;
        e.alinanKisi = q.value(5).toString().trimmed();
        e.riskte = q.value(6).toInt() == 1;
        e.tutar = Decimal::fromVariant(q.value(7));
        out.insert(q.value(0).toString().trimmed(), e);
    }
    return out;
}

QString grupAdi(EvrakTuru tur, const Evrak& e)
{
    // This text is the key by which denetle groups its totals, so a change of status or holder
    // moves an item to another group. A status without a text appears as its number, and an empty
    // holder as "-".
    const QString durum = portfolio::alinan(tur) ? portfolio::durumMetni(e.durum)
                                                 : portfolio::verilenDurumMetni(e.durum, false);
    return QStringLiteral("%1 / %2 / %3")
        .arg(CekSenetDevri::turAdi(tur), bosIse(durum, QString::number(e.durum)), bosIse(e.sahip, QStringLiteral("-")));
}

// The expected side is filled from the old year's items and the found side from the new year's.
struct Toplam {
    Decimal beklenen, bulunan;
    qint64 beklenenAdet = 0, bulunanAdet = 0;
};

} // namespace

CekSenetDevri::CekSenetDevri(int ciroBeklenecekGun)
    : m_gun(std::clamp(ciroBeklenecekGun, kEnAzGun, kEnCokGun))
{
}

QString CekSenetDevri::ad() const
{
    return QStringLiteral("Cek / Senet     Devir");
}

QStringList CekSenetDevri::referansTablolari() const
{
    return {QStringLiteral("CEKSENET_ISLEMLERI_PARAMETRE")};
}

const QList<EvrakTuru>& CekSenetDevri::turler()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<EvrakTuru> t{EvrakTuru::AlinanCek, EvrakTuru::VerilenCek, EvrakTuru::AlinanSenet,
                                    EvrakTuru::VerilenSenet};
    return t;
}

QString CekSenetDevri::turAdi(EvrakTuru tur)
{
    switch (tur) {
    case EvrakTuru::AlinanCek: return QStringLiteral("Alınan Çek");
    case EvrakTuru::AlinanSenet: return QStringLiteral("Alınan Senet");
    case EvrakTuru::VerilenCek: return QStringLiteral("Verilen Çek");
    case EvrakTuru::VerilenSenet: return QStringLiteral("Verilen Senet");
    }
    return {};
}

CekSenetDevri::Secim CekSenetDevri::secim(EvrakTuru tur, int ciroBeklenecekGun, const QDate& devirTarihi)
{
    const QString durum = QLatin1String(portfolio::tablo(tur).durum);
    // Given items are carried only in status 0, whatever their due date, so there is no value to
    // bind.
    if (!portfolio::alinan(tur))
        return {durum + QStringLiteral(" = 0"), {}};
    // An endorsed item may still come back (bounced at the endorsee) until
    // its due date lies the chosen days behind the transfer date.
    return {QStringLiteral("(%1 IN (0, 3, 4) OR (%1 = 1 AND VADE >= ?))").arg(durum),
            {devirTarihi.addDays(-ciroBeklenecekGun)}};
}

QPair<QString, QVariantMap> CekSenetDevri::listeSorgusu(EvrakTuru tur, int ciroBeklenecekGun,
                                                        const QDate& devirTarihi)
{
    const auto& t = portfolio::tablo(tur);
    const Secim s = secim(tur, ciroBeklenecekGun, devirTarihi);
    // The selection's one bound value is the endorsed items' earliest due
    // date; a grid binds it by name.
    QString kosul = s.kosul;
    // This works because the condition has at most one placeholder; a second one would receive the
    // same name and value.
    kosul.replace(QLatin1Char('?'), QStringLiteral(":SINIR"));
    QVariantMap degerler;
    if (!s.degerler.isEmpty())
        degerler.insert(QStringLiteral("SINIR"), s.degerler.first());
    return {tabloSorgusu(QLatin1String(t.tablo), QStringLiteral("*"), QLatin1String(t.anahtar), kosul), degerler};
}

QString CekSenetDevri::yeniYilSorgusu(EvrakTuru tur)
{
    const auto& t = portfolio::tablo(tur);
    return tabloSorgusu(QLatin1String(t.tablo), QStringLiteral("*"), QLatin1String(t.anahtar));
}

CekSenetDevri::Ozet CekSenetDevri::ozet(const QSqlDatabase& db, EvrakTuru tur, int ciroBeklenecekGun,
                                         const QDate& devirTarihi)
{
    const Secim s = secim(tur, ciroBeklenecekGun, devirTarihi);
    // COALESCE turns the NULL sum of an empty selection into 0.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COUNT(*), COALESCE(SUM(TUTAR), 0) FROM %1 WHERE %2")
                               .arg(QLatin1String(portfolio::tablo(tur).tablo), s.kosul),
                           s.degerler);
    Ozet o;
    if (q.next()) {
        o.adet = q.value(0).toLongLong();
        o.tutar = Decimal::fromVariant(q.value(1));
    }
    return o;
}

CekSenetDevri::Ozet CekSenetDevri::yeniYilOzeti(const QSqlDatabase& db, EvrakTuru tur)
{
    const auto& t = portfolio::tablo(tur);
    // For given items the count covers all rows but the sum only those still in status 0: amounts
    // of 100 open and 50 in another status give a count of 2 and a total of 100.
    const QString tutar = portfolio::alinan(tur)
        ? QStringLiteral("TUTAR")
        : QStringLiteral("IIF(%1 = 0, TUTAR, 0)").arg(QLatin1String(t.durum));
    QSqlQuery q = runQuery(
        db, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(%1), 0) FROM %2").arg(tutar, QLatin1String(t.tablo)));
    Ozet o;
    if (q.next()) {
        o.adet = q.value(0).toLongLong();
        o.tutar = Decimal::fromVariant(q.value(1));
    }
    return o;
}

void CekSenetDevri::tasi(const DevirBaglami& b)
{
    // Counted before the copy with the same selection, so it includes items that turn out to be in
    // the new year already.
    qint64 toplam = 0;
    for (EvrakTuru tur : turler())
        toplam += ozet(b.eski, tur, m_gun, b.devirTarihi).adet;
    b.progress().adimBasla(ad(), toplam);

    // The history rows below are the transfer's, dated with its date.
    runQuery(b.yeni, QStringLiteral("EXECUTE PROCEDURE EVRAK_BAGLAM (NULL, NULL, ?)"),
             {QDateTime(b.devirTarihi, QTime(0, 0))});

    for (EvrakTuru tur : turler()) {
        const auto& t = portfolio::tablo(tur);
        const QString anahtarKolonu = QLatin1String(t.anahtar);
        const QString durumKolonu = QLatin1String(t.durum);
        QSet<QString>& tasinan = m_tasinan[int(tur)];
        QSet<QString>& atlanan = m_atlanan[int(tur)];
        // Emptied for each kind, so that a second run does not add to the keys of the first.
        tasinan.clear();
        atlanan.clear();

        // The keys the new year holds before the copy begins. They are trimmed, as are the keys
        // they are compared with.
        QSet<QString> mevcut;
        {
            QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT %1 FROM %2").arg(anahtarKolonu, QLatin1String(t.tablo)));
            while (q.next())
                mevcut.insert(q.value(0).toString().trimmed());
        }

        // Key and status of each item written, for its history row.
        QList<QPair<QVariant, QVariant>> yazilan;
        const Secim s = secim(tur, m_gun, b.devirTarihi);
        SatirKopyasi kopya(b, QLatin1String(t.tablo));
        // The callback sorts each row as the copy passes over it. A key already present is
        // recorded as skipped and gets no history row, and denetle later takes it out of what it
        // expects.
        kopya.kopyala(s.kosul + QStringLiteral(" ORDER BY ") + anahtarKolonu, s.degerler, true,
                      [&](QHash<QString, QVariant>& satir) {
                          const QVariant anahtar = satir.value(anahtarKolonu);
                          const QString metin = anahtar.toString().trimmed();
                          if (mevcut.contains(metin)) {
                              atlanan.insert(metin);
                              return;
                          }
                          // Adding the key at once means that a second row with the same trimmed
                          // key in this run counts as already present.
                          mevcut.insert(metin);
                          tasinan.insert(metin);
                          // The key is kept in its original form, not trimmed, because it is bound
                          // to the history procedure below.
                          yazilan << qMakePair(anahtar, satir.value(durumKolonu));
                      });

        // The history rows are written after the copy of this kind has finished, so the items they
        // refer to are already there.
        QSqlQuery hareket(b.yeni);
        const bool alinan = portfolio::alinan(tur);
        if (!hareket.prepare(alinan ? QStringLiteral("EXECUTE PROCEDURE CEKSENET_ALINAN_HAREKET_YAZ (?, ?, ?, ?)")
                                    : QStringLiteral("EXECUTE PROCEDURE CEKSENET_VERILEN_HAREKET_YAZ (?, ?, ?, ?, ?)")))
            throw DatabaseError(hareket.lastError());
        const QString harf = portfolio::cek(tur) ? QStringLiteral("C") : QStringLiteral("S");
        for (const auto& [anahtar, durum] : std::as_const(yazilan)) {
            // The order of the values must match the procedure's parameters. A received cheque
            // gives C, key, status, text. Given items have one place for the cheque's key and one
            // for the note's, and the unused one is bound as a typed NULL: a given note gives S,
            // NULL, key, status, text.
            QVariantList v{harf};
            if (alinan)
                v << anahtar;
            else if (tur == EvrakTuru::VerilenCek)
                v << anahtar << QVariant(QMetaType(QMetaType::LongLong));
            else
                v << QVariant(QMetaType(QMetaType::QString)) << anahtar;
            v << durum << kDevir;
            for (int i = 0; i < v.size(); ++i)
                hareket.bindValue(i, v[i]);
            if (!hareket.exec())
                throw DatabaseError(hareket.lastError());
        }
    }
    // Called without arguments only after the last history row of all four kinds, because those
    // rows rely on the date set before the loop.
    runQuery(b.yeni, QStringLiteral("EXECUTE PROCEDURE EVRAK_BAGLAM"));

    // The stored risk of each customer follows the items the new year holds
    // now; only cards whose risk changes are written.
    const QString risk = cekSenetRiskiIfadesi(QStringLiteral("C.CARIKOD"));
    // The same expression stands in both SET and WHERE. A card whose RISK is NULL and whose
    // computed risk is 0 counts as unchanged and is not written.
    runQuery(b.yeni, QStringLiteral("UPDATE CARI_BASLIK C SET C.RISK = %1 WHERE COALESCE(C.RISK, 0) <> %1").arg(risk));
}

void CekSenetDevri::denetle(const DevirBaglami& b)
{
    // What the new year must hold: its own items (those not carried from the
    // old year) as they stand, the carried ones as the old year left them.
    QMap<QString, Decimal> bankaCek, bankaSenet, riskler;

    for (EvrakTuru tur : turler()) {
        const auto& t = portfolio::tablo(tur);
        const Secim s = secim(tur, m_gun, b.devirTarihi);
        // Read with the selection the carry used, so the expected items are those it had to take.
        // Skipped keys are removed next, since for them the new year's own row counts.
        QMap<QString, Evrak> eskiler = evraklar(b.eski, tur, s.kosul, s.degerler);
        for (const QString& k : m_atlanan[int(tur)])
            eskiler.remove(k);
        const QMap<QString, Evrak> yeniler = evraklar(b.yeni, tur);

        // Open items by kind, status and holder.
        QMap<QString, Toplam> gruplar;
        // The expected amount goes to the group of the old row, the found amount to the group of
        // the new one. A cheque of 500 that arrives under another holder therefore shows twice:
        // 500 against 0 in one group and 0 against 500 in the other.
        for (auto it = eskiler.cbegin(); it != eskiler.cend(); ++it) {
            Toplam& g = gruplar[grupAdi(tur, it.value())];
            g.beklenen += it.value().tutar;
            ++g.beklenenAdet;
            const auto y = yeniler.constFind(it.key());
            // An item missing from the new year adds nothing to the found side, so its group comes
            // out short in amount and in number.
            if (y == yeniler.cend())
                continue;
            Toplam& h = gruplar[grupAdi(tur, y.value())];
            h.bulunan += y.value().tutar;
            ++h.bulunanAdet;
        }
        for (auto it = gruplar.cbegin(); it != gruplar.cend(); ++it) {
            b.kontrol(QStringLiteral("Açık çek/senet tutarı"), it.key(), it.value().beklenen, it.value().bulunan);
            b.kontrol(QStringLiteral("Açık çek/senet adedi"), it.key(), QString::number(it.value().beklenenAdet),
                      QString::number(it.value().bulunanAdet));
        }

        // One history row "Devir" for each carried item.
        QHash<QString, int> devirSatirlari;
        {
            QSqlQuery q = runQuery(b.yeni,
                                   QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE ACIKLAMA = ? GROUP BY %1")
                                       .arg(QLatin1String(t.anahtar), QLatin1String(t.hareket)),
                                   {kDevir});
            while (q.next())
                devirSatirlari.insert(q.value(0).toString().trimmed(), q.value(1).toInt());
        }
        qint64 tekSatirli = 0;
        // Only exactly one row counts. An item with no "Devir" row and one with two both leave the
        // number below the expected one.
        for (auto it = eskiler.cbegin(); it != eskiler.cend(); ++it)
            if (devirSatirlari.value(it.key()) == 1)
                ++tekSatirli;
        b.kontrol(QStringLiteral("Devir hareketi"), turAdi(tur), QString::number(eskiler.size()),
                  QString::number(tekSatirli));

        // Given items are done here; the bank totals and the risk below are made from received
        // items.
        if (!portfolio::alinan(tur))
            continue;

        // Endorsed items the day count leaves behind.
        {
            // The opposite of the endorsed half of secim. NULL due dates are named explicitly
            // because a comparison with NULL is not true, and such items would otherwise be
            // missing from the note.
            QSqlQuery q = runQuery(b.eski,
                                   QStringLiteral("SELECT COUNT(*), COALESCE(SUM(TUTAR), 0) FROM %1 "
                                                  "WHERE %2 = 1 AND (VADE < ? OR VADE IS NULL)")
                                       .arg(QLatin1String(t.tablo), QLatin1String(t.durum)),
                                   {b.devirTarihi.addDays(-m_gun)});
            if (q.next() && q.value(0).toLongLong() > 0)
                b.not_(ad(), turAdi(tur),
                       QStringLiteral("Vadesi %1 günden eski %2 cirolu evrak aktarılmadı, tutarı %3")
                           .arg(m_gun)
                           .arg(q.value(0).toLongLong())
                           .arg(Decimal::fromVariant(q.value(1)).format(2)));
        }

        // Puts together what the new year should hold: its own items as they are now, and the
        // carried ones with the old year's values, so that an error in the copy is not taken over
        // into the expected totals.
        QMap<QString, Evrak> beklenen;
        for (auto it = yeniler.cbegin(); it != yeniler.cend(); ++it)
            if (!eskiler.contains(it.key()))
                beklenen.insert(it.key(), it.value());
        for (auto it = eskiler.cbegin(); it != eskiler.cend(); ++it)
            beklenen.insert(it.key(), it.value());
        QMap<QString, Decimal>& banka = portfolio::cek(tur) ? bankaCek : bankaSenet;
        for (const Evrak& e : std::as_const(beklenen)) {
            // Items sent for collection count towards the bank's totals; those lodged as security
            // do not.
            if (e.durum == portfolio::durum::BankayaTahsile && !e.banka.isEmpty())
                banka[e.banka] += e.tutar;
            // Cheques and notes add to the same figure per customer, as a card has one RISK for
            // both.
            if (e.riskte && !e.alinanKisi.isEmpty())
                riskler[e.alinanKisi] += e.tutar;
        }
    }

    // The banks' cheque and note totals against the items lodged there.
    QMap<QString, QPair<Decimal, Decimal>> bankalar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT BANKAKODU, CEK_TOPLAM, SENET_TOPLAM FROM BANKA"));
        while (q.next())
            bankalar.insert(q.value(0).toString().trimmed(),
                            {Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(2))});
    }
    // The union of banks with a card and banks with items, so that a card total without items is
    // checked too.
    QSet<QString> kodlar(bankalar.keyBegin(), bankalar.keyEnd());
    for (const QString& k : bankaCek.keys())
        kodlar.insert(k);
    for (const QString& k : bankaSenet.keys())
        kodlar.insert(k);
    // A QSet has no fixed order; sorting keeps the report in code order.
    QStringList sirali(kodlar.begin(), kodlar.end());
    sirali.sort();
    for (const QString& kod : std::as_const(sirali)) {
        const Decimal cek = bankaCek.value(kod), senet = bankaSenet.value(kod);
        const auto kart = bankalar.constFind(kod);
        // Without a bank card there is no total to compare, so the amounts go into a note instead
        // of a check.
        if (kart == bankalar.cend()) {
            b.not_(ad(), kod,
                   QStringLiteral("Banka kartı yeni yılda yok: bankadaki çekler %1, senetler %2 kartla birlikte "
                                  "toplanacak")
                       .arg(cek.format(2), senet.format(2)));
            continue;
        }
        // Banks with nothing expected and nothing stored would only lengthen the report.
        if (cek.isZero() && senet.isZero() && kart->first.isZero() && kart->second.isZero())
            continue;
        b.kontrol(QStringLiteral("Bankadaki çek toplamı"), kod, cek, kart->first);
        b.kontrol(QStringLiteral("Bankadaki senet toplamı"), kod, senet, kart->second);
    }

    // The customers' risk against the received items they gave.
    QMap<QString, Decimal> kartRiskleri;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT CARIKOD, COALESCE(RISK, 0) FROM CARI_BASLIK"));
        while (q.next())
            kartRiskleri.insert(q.value(0).toString().trimmed(), Decimal::fromVariant(q.value(1)));
    }
    // Customers who have risk but no card do not come up in the loop over the cards below, so they
    // are reported here.
    for (auto it = riskler.cbegin(); it != riskler.cend(); ++it)
        if (!kartRiskleri.contains(it.key()))
            b.not_(ad(), it.key(),
                   QStringLiteral("Cari kart yeni yılda yok: çek/senet riski %1").arg(it.value().format(2)));
    // Going through the cards rather than the expected risks also catches a card that still stores
    // a risk although no item supports it.
    for (auto it = kartRiskleri.cbegin(); it != kartRiskleri.cend(); ++it) {
        const Decimal beklenen = riskler.value(it.key());
        if (beklenen.isZero() && it.value().isZero())
            continue;
        b.kontrol(QStringLiteral("Çek/senet riski"), it.key(), beklenen, it.value());
    }
}

} // namespace darvo::yearend
