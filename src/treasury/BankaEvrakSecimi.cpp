/*
 * Lists the cheques or notes lodged at one bank and turns the rows marked by the user into slip
 * items. The flag given to the constructor picks table, status column and title for the object's
 * lifetime. listele builds one condition in two spellings, named for the dataset and positional
 * for the sum, so rows and total follow the same filter. secilenler reads from the rows of the
 * last listele, so indexes taken before a new listing no longer fit.
 */
#include "treasury/BankaEvrakSecimi.h"

#include "db/Connection.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlQuery>

namespace darvo::treasury {

BankaEvrakSecimi::BankaEvrakSecimi(const QSqlDatabase& db, bool cek) : m_db(db), m_cek(cek), m_liste(db)
{
    m_liste.setReadOnly(true);
}

QString BankaEvrakSecimi::baslik() const
{
    return m_cek ? QStringLiteral("Çek Arama") : QStringLiteral("Senet Ödeme Seçim");
}

QStringList BankaEvrakSecimi::siralamalar()
{
    return {QStringLiteral("VADE"), QStringLiteral("TUTAR"), QStringLiteral("PORTFOYNO"), QStringLiteral("ALINANKISI"),
            QStringLiteral("TARIH")};
}

void BankaEvrakSecimi::listele(const Filtre& f)
{
    // Table and status column are the program's own; every value is bound.
    const QString tablo = m_cek ? QStringLiteral("CEKLER_ALINAN") : QStringLiteral("SENETLER_ALINAN");
    const QString durum = m_cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU");
    QString kosul = QStringLiteral(" WHERE C.PORTFOYNO <> 0 AND C.VERILENBANKAKODU = :BANKA AND C.%1 = 3").arg(durum);
    // The same conditions with positional values, for the total.
    QString kosulSirali = kosul;
    // Named and positional text must stay in step: the question marks take their values by order,
    // so degerler starts with the bank, and ekle extends both texts, the names and the values
    // together.
    kosulSirali.replace(QStringLiteral(":BANKA"), QStringLiteral("?"));
    QVariantList degerler{f.bankaKodu};
    QStringList adlar{QStringLiteral("BANKA")};
    // Adds one condition holding one parameter. For ":CARI" the named text keeps the name, the
    // positional one gets "?" in its place, and the value lands at the same position in degerler.
    auto ekle = [&](const QString& sql, const QString& ad, const QVariant& v) {
        kosul += sql;
        kosulSirali += QString(sql).replace(QLatin1Char(':') + ad, QStringLiteral("?"));
        adlar << ad;
        degerler << v;
    };
    if (!f.cariKod.isEmpty())
        ekle(QStringLiteral(" AND C.ALINANKISI = :CARI"), QStringLiteral("CARI"), f.cariKod);
    // Below the day after the last: the last day in, nothing later.
    if (f.vadeBas && f.vadeSon) {
        ekle(QStringLiteral(" AND C.VADE >= :VADEBAS"), QStringLiteral("VADEBAS"), *f.vadeBas);
        ekle(QStringLiteral(" AND C.VADE < :VADEBIT"), QStringLiteral("VADEBIT"), f.vadeSon->addDays(1));
    }
    // A range counts when both of its ends are set; a single end is ignored.
    if (f.tarihBas && f.tarihSon) {
        ekle(QStringLiteral(" AND C.TARIH >= :TARIHBAS"), QStringLiteral("TARIHBAS"), *f.tarihBas);
        ekle(QStringLiteral(" AND C.TARIH < :TARIHBIT"), QStringLiteral("TARIHBIT"), f.tarihSon->addDays(1));
    }
    // A column name cannot be bound and goes into the SQL as text, so a name outside the offered
    // list is replaced by VADE.
    const QString sira = siralamalar().contains(f.siralama) ? f.siralama : QStringLiteral("VADE");
    QString sql = QStringLiteral("SELECT C.PORTFOYNO, C.ALINANKISI, C.ACIKLAMA, C.TUTAR, C.VADE, C.PARABIRIMI, "
                                 "C.TARIH, C.%1, U.KURADI, K.ADISOYADI")
                      .arg(durum);
    if (!m_cek)
        sql += QStringLiteral(", C.SENETKESIDETARIHI");
    // The left joins keep an item whose currency or account has no record; its name fields are
    // then NULL. PORTFOYNO as second sort key gives items with equal sort values a steady order.
    sql += QStringLiteral(" FROM %1 C LEFT JOIN KUR_BASLIK U ON U.KURNO = C.PARABIRIMI "
                          "LEFT JOIN CARI_BASLIK K ON K.CARIKOD = C.ALINANKISI")
               .arg(tablo)
           + kosul + QStringLiteral(" ORDER BY C.%1, C.PORTFOYNO").arg(sira);
    m_liste.close();
    // Drops the parameters of the previous filter; without this a CARI from an earlier call would
    // linger when the new filter names no account.
    m_liste.clearParams();
    for (int i = 0; i < adlar.size(); ++i)
        m_liste.setParam(adlar[i], degerler[i]);
    m_liste.setSql(sql);
    m_liste.open();

    // The total over the same rows.
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT SUM(C.TUTAR) FROM %1 C").arg(tablo) + kosulSirali, degerler);
    // SUM over no rows yields one row holding NULL, which becomes a default Decimal.
    m_toplam = q.next() && !q.isNull(0) ? Decimal::fromVariant(q.value(0)) : Decimal();
}

QList<SecilenEvrak> BankaEvrakSecimi::secilenler(const QList<int>& satirlar) const
{
    QList<SecilenEvrak> out;
    const int p = m_liste.fieldIndex(QStringLiteral("PORTFOYNO"));
    const int c = m_liste.fieldIndex(QStringLiteral("ALINANKISI"));
    const int t = m_liste.fieldIndex(QStringLiteral("TUTAR"));
    const int v = m_liste.fieldIndex(QStringLiteral("VADE"));
    const int a = m_liste.fieldIndex(QStringLiteral("ACIKLAMA"));
    const int b = m_liste.fieldIndex(QStringLiteral("PARABIRIMI"));
    for (int r : satirlar) {
        // Indexes outside the list are skipped, so the result can be shorter than the input. The
        // order is kept, and an index given twice yields its item twice.
        if (r < 0 || r >= m_liste.recordCount())
            continue;
        SecilenEvrak e;
        e.anahtar = QString::number(m_liste.valueAt(r, p).toLongLong());
        e.cariKod = m_liste.valueAt(r, c).toString().trimmed();
        e.tutar = Decimal::fromVariant(m_liste.valueAt(r, t)).toString(2);
        e.vade = m_liste.valueAt(r, v).toDate();
        e.aciklama = m_liste.valueAt(r, a).toString().trimmed();
        e.paraBirimi = m_liste.valueAt(r, b).toInt();
        out << e;
    }
    return out;
}

} // namespace darvo::treasury
