/*
 * Builds and runs the list behind a portfolio picker, then totals it or turns marked rows into
 * items for a slip. The member chosen at construction fixes the table and columns through tanim;
 * listele adds one condition, with its bound value, for each filter that is set and applies to
 * that member. listeToplami and secilenler read whatever the last listele left in m_liste, so a
 * listing has to come first.
 */
#include "portfolio/PortfoySecimi.h"

#include "core/TurkceMetin.h"
#include "document/FisListesi.h"
#include "db/Connection.h"

#include <QSqlQuery>
#include "portfolio/Durumlar.h"
#include "accounts/AccountSlipPicks.h"

namespace darvo::portfolio {

namespace {

// A member's table and columns, and its window's caption.
struct UyeTanimi {
    const char* tablo;
    const char* anahtar;       // as text
    // The plain column, used for sorting: as text, 10 would come before 9.
    const char* anahtarKolonu;
    const char* tarih;
    const char* cari;
    const char* durum;
    QString baslik;
};

// The endorsement members share table and caption with the plain lists; what sets them apart is
// decided in listele. The issued notes leave the switch and take the final return, which also
// covers any value without a case.
UyeTanimi tanim(Uye u)
{
    switch (u) {
    case Uye::AlinanCekler:
    case Uye::CeklerCirolama:
        return {"CEKLER_ALINAN", "CAST(C.PORTFOYNO AS VARCHAR(20))", "PORTFOYNO", "TARIH", "ALINANKISI", "CEKDURUMU",
                QStringLiteral("Portfoydeki Çekler Liste")};
    case Uye::AlinanSenetler:
    case Uye::SenetlerCirolama:
        return {"SENETLER_ALINAN", "CAST(C.PORTFOYNO AS VARCHAR(20))", "PORTFOYNO", "TARIH", "ALINANKISI",
                "SENETDURUMU", QStringLiteral("Portfoydeki Senetler Liste")};
    case Uye::VerilenCekler:
        return {"CEKLER_VERILEN", "C.CEKNO", "CEKNO", "KESIDETARIHI", "VERILENKISI", "CEKDURUMU",
                QStringLiteral("Firma Çekleri Liste")};
    case Uye::CekSecim:
        return {"CEKLER_VERILEN", "C.CEKNO", "CEKNO", "KESIDETARIHI", "VERILENKISI", "CEKDURUMU",
                QStringLiteral("Çek Seçim")};
    case Uye::VerilenSenetler:
        break;
    }
    return {"SENETLER_VERILEN", "CAST(C.INDEXNO AS VARCHAR(20))", "INDEXNO", "KESIDETARIHI", "VERILENKISI",
            "SENETDURUMU", QStringLiteral("Firma Senetleri Liste")};
}

} // namespace

PortfoySecimi::PortfoySecimi(const QSqlDatabase& db, Uye uye) : m_db(db), m_uye(uye), m_liste(db)
{
    m_liste.setReadOnly(true);
}

bool PortfoySecimi::alinan() const
{
    // Told from the table name, so a new member over a received table needs no change here.
    return QByteArray(tanim(m_uye).tablo).endsWith("_ALINAN");
}

QString PortfoySecimi::baslik(Uye uye)
{
    return tanim(uye).baslik;
}

QStringList PortfoySecimi::siralamalar(Uye uye)
{
    const UyeTanimi t = tanim(uye);
    // These are real column names, since listele puts the chosen one straight into ORDER BY.
    return {QStringLiteral("VADE"), QStringLiteral("TUTAR"), QLatin1String(t.anahtarKolonu), QLatin1String(t.cari),
            QLatin1String(t.tarih)};
}

void PortfoySecimi::listele(const SecimFiltresi& f)
{
    const UyeTanimi t = tanim(m_uye);
    const bool received = alinan();
    // Only the two plain received lists can show endorsed items; the endorsement windows ignore
    // the flag.
    const bool endorsedMode = received && f.cirolu
                              && (m_uye == Uye::AlinanCekler || m_uye == Uye::AlinanSenetler);
    // In endorsed mode the account is the one the item went to, not the one it came from. The name
    // join, the CARIKOD column and both account filters all follow this choice.
    const QString cari = endorsedMode ? QStringLiteral("CIROKISI") : QString::fromLatin1(t.cari);
    QString sql = QStringLiteral("SELECT %1 AS ANAHTAR, C.%2 AS TARIH, C.%3 AS CARIKOD, K.ADISOYADI, C.ACIKLAMA, "
                                 "C.TUTAR, C.VADE, C.PARABIRIMI, U.KURADI, C.%4 AS DURUM "
                                 "FROM %5 C LEFT JOIN CARI_BASLIK K ON K.CARIKOD = C.%3 "
                                 "LEFT JOIN KUR_BASLIK U ON U.KURNO = C.PARABIRIMI WHERE ")
                      .arg(QLatin1String(t.anahtar), QLatin1String(t.tarih), cari, QLatin1String(t.durum),
                           QLatin1String(t.tablo));
    // Leaves out the row with key 0, or cheques without a number. It also gives WHERE its first
    // condition, so everything added later can begin with AND.
    sql += received ? QStringLiteral("C.PORTFOYNO <> 0") : m_uye == Uye::VerilenSenetler
                                                              ? QStringLiteral("C.INDEXNO <> 0")
                                                              : QStringLiteral("C.CEKNO IS NOT NULL");
    m_liste.close();
    // Values of the previous listing must go, because the new statement may not have their
    // placeholders.
    m_liste.clearParams();
    if (m_uye == Uye::CekSecim && !f.bankaKodu.isEmpty()) {
        sql += QStringLiteral(" AND C.CEKBANKA = :BANKA");
        m_liste.setParam(QStringLiteral("BANKA"), f.bankaKodu);
    }
    if (!f.cariKod.isEmpty()) {
        sql += QStringLiteral(" AND C.%1 = :CARI").arg(cari);
        m_liste.setParam(QStringLiteral("CARI"), f.cariKod);
    }
    if (!f.cariAdi.trimmed().isEmpty()) {
        // Both sides are folded to Turkish capitals, so the typed case does not matter. The prefix
        // is cut to 250 characters.
        sql += QStringLiteral(" AND TR_BUYUK(K.ADISOYADI) STARTING WITH :CARIADI");
        m_liste.setParam(QStringLiteral("CARIADI"), ilkKarakterler(trBuyuk(f.cariAdi.trimmed()), 250));
    }
    // The name given keeps the two ranges apart: VADE yields the placeholders VADEBAS and VADEBIT,
    // TARIH yields TARIHBAS and TARIHBIT. An unset end adds no condition.
    auto aralik = [&](const QString& kolon, const std::optional<QDate>& bas, const std::optional<QDate>& bit,
                      const char* ad) {
        if (bas) {
            sql += QStringLiteral(" AND C.%1 >= :%2BAS").arg(kolon, QLatin1String(ad));
            m_liste.setParam(QLatin1String(ad) + QStringLiteral("BAS"), *bas);
        }
        if (bit) {
            // Below the day after: the last day in, nothing later.
            sql += QStringLiteral(" AND C.%1 < :%2BIT").arg(kolon, QLatin1String(ad));
            // An end date of 31 March becomes "before 1 April", so a value stored with a time on
            // 31 March still matches.
            m_liste.setParam(QLatin1String(ad) + QStringLiteral("BIT"), bit->addDays(1));
        }
    };
    aralik(QStringLiteral("VADE"), f.vadeBas, f.vadeBit, "VADE");
    aralik(QString::fromLatin1(t.tarih), f.tarihBas, f.tarihBit, "TARIH");
    if (m_uye == Uye::CeklerCirolama || m_uye == Uye::SenetlerCirolama) {
        // Amounts of 0 or less mean no bound, so either end may be left open.
        if (f.tutarAlt > Decimal(0)) {
            sql += QStringLiteral(" AND C.TUTAR >= :TUTARALT");
            m_liste.setParam(QStringLiteral("TUTARALT"), QVariant::fromValue(f.tutarAlt));
        }
        if (f.tutarUst > Decimal(0)) {
            sql += QStringLiteral(" AND C.TUTAR <= :TUTARUST");
            m_liste.setParam(QStringLiteral("TUTARUST"), QVariant::fromValue(f.tutarUst));
        }
        if (!f.kasa.isEmpty()) {
            sql += QStringLiteral(" AND C.KASA = :KASA");
            m_liste.setParam(QStringLiteral("KASA"), f.kasa);
        }
    }
    // Issued items are listed only while outstanding (status 0), and the two status ticks do not
    // affect them.
    if (!received) {
        sql += QStringLiteral(" AND C.%1 = 0").arg(QLatin1String(t.durum));
    } else if (endorsedMode) {
        sql += QStringLiteral(" AND C.%1 = 1").arg(QLatin1String(t.durum));
    } else if (f.portfoy != f.karsiliksiz) {
        // Exactly one tick is set here: portfoy alone gives status 0, karsiliksiz alone gives 5.
        // Both together give IN (0, 5) below, and neither adds no status condition.
        sql += QStringLiteral(" AND C.%1 = %2").arg(QLatin1String(t.durum)).arg(f.portfoy ? 0 : 5);
    } else if (f.portfoy) {
        sql += QStringLiteral(" AND C.%1 IN (0, 5)").arg(QLatin1String(t.durum));
    }
    // The sort column only from the member's own choices.
    QString sira = QStringLiteral("VADE");
    // A column name cannot be bound as a value, so a name outside the member's list is dropped and
    // the due date sorts instead.
    if (siralamalar(m_uye).contains(f.siralama))
        sira = f.siralama;
    // The key breaks ties, so items with the same due date or amount keep a fixed order.
    sql += QStringLiteral(" ORDER BY C.%1, C.%2").arg(sira, QLatin1String(t.anahtarKolonu));
    m_liste.setSql(sql);
    m_liste.open();
}

Decimal PortfoySecimi::listeToplami() const
{
    return fisListeToplami(m_liste, QStringLiteral("TUTAR"));
}

QList<SecilenEvrak> PortfoySecimi::secilenler(const QList<int>& satirlar) const
{
    QList<SecilenEvrak> out;
    auto v = [&](int r, const char* f) { return m_liste.valueAt(r, m_liste.fieldIndex(QLatin1String(f))); };
    // The result follows the order of the given row numbers, not the list's. They refer to the
    // current listing; after another listele the same numbers may mean other items.
    for (int r : satirlar) {
        SecilenEvrak s;
        s.anahtar = v(r, "ANAHTAR").toString();
        s.cariKod = v(r, "CARIKOD").toString();
        // The amount passes through Decimal into text, never through a floating-point number in
        // this code.
        s.tutar = Decimal::fromVariant(v(r, "TUTAR")).toString();
        s.vade = v(r, "VADE").toDate();
        s.aciklama = v(r, "ACIKLAMA").toString();
        s.paraBirimi = v(r, "PARABIRIMI").toInt();
        out << s;
    }
    return out;
}

QList<QPair<QVariant, QString>> portfoyKasalari(const QSqlDatabase& db, int tipi)
{
    QList<QPair<QVariant, QString>> out;
    // The choice keeps the code as the database returned it; only the label joins code and name,
    // so K1 and Merkez show as "K1  Merkez".
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KASAKODU, KASAADI FROM KASA WHERE TIPI = ? ORDER BY KASAKODU"),
                           {tipi});
    while (q.next())
        out.append({q.value(0), q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString()});
    return out;
}

} // namespace darvo::portfolio
