/*
 * Carries open orders with their open lines from the old year to the new and compares the open
 * quantities afterwards. The condition built by secim picks the orders for both tasi and denetle,
 * so the check covers the same selection as the carry. For an order the new year lacks, tasi first
 * makes sure that its number is free and that its account and stocks exist, then writes the header
 * and after it the lines. A DevirBayragi spans all these writes, and the key generators are moved
 * on at the end.
 */
#include "yearend/SiparisDevri.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "document/LineBatch.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace darvo::yearend {

namespace {

// With MIKTAR 10 and ONAY 4 a line is open for 6; at ONAY 10 it is closed. A null on either side
// makes the comparison unknown, so such a line isn't open. Statements using this must name the
// line table L.
const QString kAcikSatir = QStringLiteral("L.MIKTAR > L.ONAY");

// Runs a prepared query with `degerler`; true when it gave a row (left on it).
bool bul(QSqlQuery& q, const QVariantList& degerler)
{
    calistir(q, degerler);
    return q.next();
}

// What tasi needs of an order, held in memory. The account code stays as stored for the lookup and
// is trimmed only in messages, while numara must keep the order of the placeholders in
// numaraKimde.
struct Siparis {
    qint64 anahtar = 0;
    QString no;
    QString cari;
    QVariantList numara; // TIP, SIPNOSOL, SIPNOSAG
    QString etiket() const { return QStringLiteral("Sipariş %1 (%2)").arg(no).arg(anahtar); }
};

qint64 enBuyukAnahtar(const QSqlDatabase& db, const QString& tablo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAX(INDEXNO) FROM %1").arg(tablo));
    // MAX over an empty table still gives a row, holding null, which reads as 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

// The variable lives in the transaction, so one transaction has to cover this object and the rows
// written under it.
DevirBayragi::DevirBayragi(const QSqlDatabase& yeni) : m_db(yeni)
{
    runQuery(m_db, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR', '1') FROM RDB$DATABASE"));
}

DevirBayragi::~DevirBayragi()
{
    // After a failure the transaction is rolled back, and the flag with it.
    try {
        // Setting NULL removes the variable, so later writes in the same transaction no longer run
        // under it. The error is swallowed because an exception leaving a destructor ends the
        // program.
        runQuery(m_db,
                 QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR', NULL) FROM RDB$DATABASE"));
    } catch (const DatabaseError&) {
    }
}


QString SiparisDevri::ad() const
{
    return QStringLiteral("Stok Siparsiş Aktar");
}

// Values are appended in the order of their placeholders, so a caller must put the condition after
// any placeholders whose values are in the list already.
QString SiparisDevri::secim(QVariantList& degerler) const
{
    QString kosul = QStringLiteral("EXISTS (SELECT 1 FROM SIPARIS_FIS_HAREKET L WHERE L.LINEINDEX = H.INDEXNO AND ") +
                    kAcikSatir + QLatin1Char(')');
    if (m_s.tarihten) {
        kosul += QStringLiteral(" AND H.TARIH >= ?");
        // Midnight at the start of the day, so orders of any hour on that day are kept.
        degerler << QDateTime(*m_s.tarihten, QTime(0, 0));
    }
    // An order whose KABUL is null fails this test as well and stays behind.
    if (m_s.onaylanmamislarKalsin)
        kosul += QStringLiteral(" AND H.KABUL <> 0");
    return kosul;
}

void SiparisDevri::tasi(const DevirBaglami& b)
{
    // The counters tell of one run, so a repeated call starts again from zero.
    m_siparis = m_satir = 0;
    QVariantList degerler;
    const QString kosul = secim(degerler);

    QList<Siparis> siparisler;
    {
        QSqlQuery q = runQuery(b.eski,
                               QStringLiteral("SELECT H.INDEXNO, H.SIPARISNO, H.CARIKOD, H.TIP, H.SIPNOSOL, H.SIPNOSAG "
                                              "FROM SIPARIS_FIS H WHERE %1 ORDER BY H.INDEXNO")
                                   .arg(kosul),
                               degerler);
        while (q.next())
            siparisler << Siparis{q.value(0).toLongLong(), q.value(1).toString().trimmed(),
                                  q.value(2).toString(), {q.value(3), q.value(4), q.value(5)}};
    }
    qint64 satirSayisi = 0;
    {
        // The L inside the EXISTS of kosul is a scope of its own and doesn't clash with the joined
        // L. The open-line test holds no placeholder, so degerler still fits.
        QSqlQuery q = runQuery(b.eski,
                               QStringLiteral("SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET L JOIN SIPARIS_FIS H "
                                              "ON H.INDEXNO = L.LINEINDEX WHERE %1 AND %2")
                                   .arg(kAcikSatir, kosul),
                               degerler);
        if (q.next())
            satirSayisi = q.value(0).toLongLong();
    }
    // Three orders with seven open lines make 10 units. Orders skipped below are part of this
    // total.
    b.progress().adimBasla(ad(), siparisler.size() + satirSayisi);

    // Has to stand before the first row is written. It is cleared when the method ends, also by an
    // exception.
    DevirBayragi bayrak(b.yeni);
    QSqlQuery varMi = hazirla(b.yeni, QStringLiteral("SELECT 1 FROM SIPARIS_FIS WHERE INDEXNO = ?"));
    QSqlQuery numaraKimde = hazirla(
        b.yeni, QStringLiteral("SELECT INDEXNO FROM SIPARIS_FIS WHERE TIP = ? AND SIPNOSOL = ? AND SIPNOSAG = ?"));
    QSqlQuery cariVar = hazirla(b.yeni, QStringLiteral("SELECT 1 FROM CARI_BASLIK WHERE CARIKOD = ?"));
    QSqlQuery stokVar = hazirla(b.yeni, QStringLiteral("SELECT 1 FROM STOK WHERE STOKKODU = ?"));
    // Only the stocks of open lines are asked for; a stock found on delivered lines alone needn't
    // exist in the new year.
    QSqlQuery stoklar = hazirla(b.eski, QStringLiteral("SELECT DISTINCT L.STOKKODU FROM SIPARIS_FIS_HAREKET L "
                                                       "WHERE L.LINEINDEX = ? AND ") +
                                            kAcikSatir);

    SatirKopyasi basliklar(b, QStringLiteral("SIPARIS_FIS"));
    SatirKopyasi satirlar(b, QStringLiteral("SIPARIS_FIS_HAREKET"));
    for (const Siparis& s : std::as_const(siparisler)) {
        // Already in the new year: left as it is there, with its lines.
        const bool var = bul(varMi, {s.anahtar});
        // The statement must be closed before the next order runs it, hence ahead of the continue.
        varMi.finish();
        if (var)
            continue;
        // The order's own key was ruled out above, so a hit here is a different order holding the
        // same number.
        if (bul(numaraKimde, s.numara))
            throw DevirHatasi(ad(), s.etiket(),
                              QStringLiteral("Sipariş numarası yeni yılda başka bir siparişte (%1)")
                                  .arg(numaraKimde.value(0).toLongLong()));
        numaraKimde.finish();
        if (!bul(cariVar, {s.cari}))
            throw DevirHatasi(ad(), s.etiket(), QStringLiteral("Cari yeni yılda yok: %1").arg(s.cari.trimmed()));
        cariVar.finish();
        QStringList stokKodlari;
        // bul already stands on the first row, so the loop reads before it advances; a plain while
        // on next() would lose the first stock.
        if (bul(stoklar, {s.anahtar})) {
            do
                stokKodlari << stoklar.value(0).toString();
            while (stoklar.next());
        }
        stoklar.finish();
        // Checked before anything of this order is written, so the failure names both the order
        // and the missing card.
        for (const QString& stok : std::as_const(stokKodlari)) {
            if (!bul(stokVar, {stok}))
                throw DevirHatasi(ad(), s.etiket(), QStringLiteral("Stok kartı yeni yılda yok: %1").arg(stok.trimmed()));
            stokVar.finish();
        }

        m_siparis += basliklar.kopyala(QStringLiteral("INDEXNO = ?"), {s.anahtar});
        // The order's totals follow its carried lines once, not once a line.
        writeLinesAtOnce(b.yeni, BatchHeader::Order, s.anahtar, [&] {
            // The same test as kAcikSatir, written without the alias L; the two must change
            // together, or the check would look for lines never carried.
            m_satir += satirlar.kopyala(QStringLiteral("LINEINDEX = ? AND MIKTAR > ONAY ORDER BY INDEXNO"), {s.anahtar});
            return true;
        });
    }

    // Takes the highest key of the whole old table, not of the carried orders. If 850 was the last
    // one carried and 900 the last in the old year, new keys must start after 900.
    ureteciIlerlet(b.yeni, QStringLiteral("GEN_SIPARIS_FIS"), enBuyukAnahtar(b.eski, QStringLiteral("SIPARIS_FIS")));
    ureteciIlerlet(b.yeni, QStringLiteral("GEN_SIPARIS_FIS_HAREKET"),
                   enBuyukAnahtar(b.eski, QStringLiteral("SIPARIS_FIS_HAREKET")));
}

void SiparisDevri::denetle(const DevirBaglami& b)
{
    QVariantList degerler;
    const QString kosul = secim(degerler);
    const QString kontrol = QStringLiteral("Sipariş açık miktarı");

    // What the line kept of the old year: its ONAY less the deliveries the
    // new year has made against it since.
    QSqlQuery yeni = hazirla(
        b.yeni, QStringLiteral("SELECT L.MIKTAR - (L.ONAY - COALESCE((SELECT SUM(T.MIKTAR) FROM SIPARIS_TESLIM_HAREKET T "
                               "WHERE T.SIP_NO = L.INDEXNO), 0)) FROM SIPARIS_FIS_HAREKET L WHERE L.INDEXNO = ?"));
    QSqlQuery q = runQuery(b.eski,
                           QStringLiteral("SELECT L.INDEXNO, H.SIPARISNO, L.MIKTAR - L.ONAY FROM SIPARIS_FIS_HAREKET L "
                                          "JOIN SIPARIS_FIS H ON H.INDEXNO = L.LINEINDEX WHERE %1 AND %2 "
                                          "ORDER BY L.INDEXNO")
                               .arg(kAcikSatir, kosul),
                           degerler);
    while (q.next()) {
        const QString anahtar =
            QStringLiteral("%1 / %2").arg(q.value(1).toString().trimmed()).arg(q.value(0).toLongLong());
        const Decimal beklenen = Decimal::fromVariant(q.value(2));
        // A line absent from the new year is reported as "yok" beside the expected quantity, shown
        // with at least two decimals: scale 0 is raised to 2, scale 3 stays.
        if (bul(yeni, {q.value(0)}))
            b.kontrol(kontrol, anahtar, beklenen, Decimal::fromVariant(yeni.value(0)));
        else
            b.kontrol(kontrol, anahtar, beklenen.toString(std::max(2, beklenen.scale())), QStringLiteral("yok"));
        yeni.finish();
    }

    // With neither option set no open order is left behind by choice, so there is nothing to note.
    if (!m_s.tarihten && !m_s.onaylanmamislarKalsin)
        return;
    // Reads every order with an open line, whatever the options; those that match neither test
    // below were selected for the carry and get no note.
    QSqlQuery kalan = runQuery(b.eski,
                               QStringLiteral("SELECT H.INDEXNO, H.SIPARISNO, H.TARIH, H.KABUL FROM SIPARIS_FIS H "
                                              "WHERE EXISTS (SELECT 1 FROM SIPARIS_FIS_HAREKET L "
                                              "WHERE L.LINEINDEX = H.INDEXNO AND %1) ORDER BY H.INDEXNO")
                                   .arg(kAcikSatir));
    while (kalan.next()) {
        const QString anahtar = QStringLiteral("Sipariş %1 (%2)")
                                    .arg(kalan.value(1).toString().trimmed())
                                    .arg(kalan.value(0).toLongLong());
        // An order gets one note at most. One that is both too early and unapproved is listed
        // under its date, and a null KABUL reads as 0, in line with the SQL condition in secim.
        if (m_s.tarihten && kalan.value(2).toDateTime().date() < *m_s.tarihten)
            b.not_(ad(), anahtar,
                   QStringLiteral("%1 tarihinden önceki açık sipariş aktarılmadı")
                       .arg(m_s.tarihten->toString(QStringLiteral("dd.MM.yyyy"))));
        else if (m_s.onaylanmamislarKalsin && kalan.value(3).toInt() == 0)
            b.not_(ad(), anahtar, QStringLiteral("Onaylanmamış açık sipariş aktarılmadı"));
    }
}

} // namespace darvo::yearend
