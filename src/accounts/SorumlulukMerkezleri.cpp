/*
 * Keeps the editable list of responsibility centres and produces the per-centre movement analysis.
 * The list is a Dataset whose hooks check the user's rights and shorten names, so edits made
 * directly in a grid pass the same checks as those made through yeniKayit and kayitSil. The
 * analysis works in two steps that share the connection's TEMP table: merkezAnaliziYaz replaces
 * its contents, then merkezAnalizSatirlari reads them as a detailed or grouped list. Reading first
 * would show the rows of an earlier run.
 */
#include "accounts/SorumlulukMerkezleri.h"

#include "core/Rights.h"
#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "report/TempTable.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace darvo::accounts {

namespace {

// The name looked for in the database's error text when a delete is refused; it must match the
// name used in the database.
const QString kKullanimda = QStringLiteral("SORUMLULUK_MERKEZI_KULLANIMDA");

// Turns {12, 13} into "12, 13" for an IN (...) condition. The list must not be empty, as "IN ()"
// is not valid SQL.
QString sayiListesi(const QList<int>& kodlar)
{
    QStringList l;
    for (int k : kodlar)
        l << QString::number(k);
    return l.join(QStringLiteral(", "));
}

} // namespace

// ---------------------------------------------------------------- the list

SorumlulukMerkezleri::SorumlulukMerkezleri(const QSqlDatabase& db, UserPort& port)
    : m_db(db), m_port(port), m_rows(db)
{
    // The rights are checked in the dataset's own events, so a row started, changed or deleted
    // from a grid is checked as well. The lambdas hold this object's port, which must outlive it.
    const QString kod = QString::fromLatin1(HakKodu);
    m_rows.beforeInsert += [this, kod](Dataset&) { m_port.require(kod, hak::Ekle); };
    m_rows.beforeEdit += [this, kod](Dataset&) { m_port.require(kod, hak::Degistir); };
    m_rows.beforeDelete += [this, kod](Dataset&) { m_port.require(kod, hak::Sil); };
    // A name typed into the grid is cut to the column, as the prompt cuts it.
    m_rows.beforePost += [](Dataset& ds) {
        const QString ad = ds.text(QStringLiteral("ACIKLAMA"));
        if (karakterSayisi(ad) > AdUzunlugu)
            ds.setValue(QStringLiteral("ACIKLAMA"), ilkKarakterler(ad, AdUzunlugu));
    };
    m_rows.afterPost += [](Dataset& ds) { ds.refresh(); };
}

QString SorumlulukMerkezleri::kullanimdaMetni()
{
    return QStringLiteral("Bu Sorumluluk Merkezi Kayıtlarda Kullanılıyor, Silinemez ! Kullanılmayacaksa Pasif Yapınız.");
}

void SorumlulukMerkezleri::open()
{
    // Closing first lets open() be called again on an open list. The last chosen Durum is applied
    // at the end, so reopening keeps the user's view.
    m_rows.close();
    m_rows.setTable(QStringLiteral("SORUMLULUK_MERKEZI"), {QStringLiteral("INDEXNO")});
    m_rows.setOrderBy(QStringLiteral("INDEXNO"));
    m_rows.open();
    setDurum(m_durum);
}

void SorumlulukMerkezleri::setDurum(Durum durum)
{
    m_durum = durum;
    if (durum == Durum::Hepsi) {
        m_rows.setFiltered(false);
        return;
    }
    const int aranan = durum == Durum::Aktif ? 1 : 0;
    // A row without a value is active: the column's default.
    m_rows.setFilter([aranan](const RecordView& r) {
        const QVariant v = r.value(QStringLiteral("AKTIF"));
        // Null counts as 1, so such a row is listed under Aktif and hidden under Pasif. A stored
        // value other than 0 or 1 matches neither and is seen only under Hepsi.
        return (v.isNull() ? 1 : v.toInt()) == aranan;
    });
    m_rows.setFiltered(true);
}

bool SorumlulukMerkezleri::yeniKayit()
{
    if (m_rows.isEditing())
        return false;
    // Asked before the prompt, so a user without the right does not type a name in vain. The
    // beforeInsert hook asks again when addNew appends the row.
    m_port.require(QString::fromLatin1(HakKodu), hak::Ekle);
    const std::optional<QString> ad = m_port.prompt(girisBasligi(), girisSorusu(), QString(), AdUzunlugu);
    return ad && addNew(*ad);
}

bool SorumlulukMerkezleri::addNew(const QString& ad)
{
    // Trimming comes before cutting, so leading blanks do not use up the 50 characters. A name of
    // blanks alone ends here, before the filter or the rows are touched.
    const QString name = ilkKarakterler(ad.trimmed(), AdUzunlugu);
    if (name.isEmpty())
        return false;
    // A new row shows whatever "Durum" chose; it starts active.
    if (m_durum == Durum::Pasif)
        setDurum(Durum::Hepsi);
    m_rows.append();
    m_rows.setValue(QStringLiteral("ACIKLAMA"), name);
    m_rows.setValue(QStringLiteral("AKTIF"), 1);
    return true;
}

bool SorumlulukMerkezleri::kayitSil()
{
    // This test must come before the isEditing() one: an unsaved new row is cancelled without a
    // question or a right, while a changed existing row has to be saved or cancelled by the user
    // first.
    if (m_rows.state() == Dataset::State::Insert) {
        m_rows.cancel();
        return false;
    }
    if (m_rows.isEditing() || !m_rows.isActive() || m_rows.isEmpty())
        return false;
    m_port.require(QString::fromLatin1(HakKodu), hak::Sil);
    if (!m_port.ask(silmeSorusu()))
        return false;
    try {
        m_rows.remove();
    } catch (const DatabaseError& e) {
        // Only the "in use" refusal becomes a warning; any other database error is passed on
        // unchanged to the caller.
        if (!e.message().contains(kKullanimda))
            throw;
        m_port.warn(QStringLiteral("Uyarı"), kullanimdaMetni());
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the analysis

QList<int> merkezCariKodlari()
{
    return {0, 3, 4, 5, 6, 20, 21, 22, 23};
}

QList<int> merkezKasaKodlari()
{
    return {1, 2, 7, 8, 9, 10, 15, 26, 33, 34, 35, 36, 37, 40, 42, 43, 44, 45};
}

QList<int> merkezBankaKodlari()
{
    return {12, 13};
}

int merkezAnaliziYaz(const QSqlDatabase& db, const MerkezAnalizKriteri& k)
{
    // The condition each source repeats, on its own alias; values bound.
    QVariantList kosulDegerleri;
    QString kosul;
    // Each condition added here appends its values in the order of its question marks, centre
    // first and then the dates, so text and values stay in step. The alias marker %1 occurs up to
    // three times and one arg() call fills them all.
    if (k.merkez) {
        kosul += QStringLiteral(" AND %1.S_MERKEZI = ?");
        kosulDegerleri << *k.merkez;
    }
    if (k.tarihSiniri) {
        kosul += QStringLiteral(" AND %1.TARIHSAAT >= ? AND %1.TARIHSAAT < ?");
        // The upper limit is the start of the day after bitis and is excluded. For 1 to 31 March
        // the range runs from 1 March 00:00 to before 1 April 00:00, so a movement on 31 March at
        // 23:59 counts.
        kosulDegerleri << k.baslangic.startOfDay() << k.bitis.addDays(1).startOfDay();
    }
    auto kosulu = [&kosul](const char* takma) {
        return kosul.isEmpty() ? QString() : kosul.arg(QLatin1String(takma));
    };
    // The lira value of a cash amount: the box's own currency at the rate
    // of the movement's day.
    // The day's own rate comes from the join (the rates' key); only a day
    // without one looks back for the newest earlier rate.
    const QString kur = QStringLiteral(
        "COALESCE(GK.KUR, (SELECT FIRST 1 R.KUR FROM KUR_HAREKET R WHERE R.KURNO = K.PBIRIMI "
        "AND R.TARIH < CAST(KH.TARIHSAAT AS DATE) ORDER BY R.TARIH DESC), 1)");
    // PBIRIMI null or 0 means the amount is already in lira and is taken as it stands. Otherwise
    // 100.00 at a rate of 32.5 gives 3250.00, rounded to two decimals; without any rate up to that
    // day the factor is 1 and 100.00 stays 100.00.
    auto kasaTutari = [&kur](const QString& alan) {
        return QStringLiteral("CASE WHEN COALESCE(K.PBIRIMI, 0) = 0 THEN COALESCE(KH.%1, 0) "
                              "ELSE CAST(COALESCE(KH.%1, 0) * %2 AS NUMERIC(18, 2)) END")
            .arg(alan, kur);
    };
    // The three SELECTs must give the same ten columns in the INSERT's order. Accounts put BORC
    // into ALAN11 (out) and ALACAK into ALAN12 (in); cash and bank do the reverse, so a cash
    // ALACAK of 100 is 100 out. The slip line is joined only for bank code 2, so codes 12 and 13
    // pass by the IN list alone. The brackets around that OR keep the centre and date conditions
    // applying to both cases. The arguments below fill %1 to %8 in order.
    const QString sql =
        QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN2, ALAN3, ALAN4, ALAN5, ALAN6, ALAN21, ALAN11, ALAN12, ALAN22) "
                       // current accounts
                       "SELECT SUBSTRING(SM.ACIKLAMA FROM 1 FOR 40), 'CARİ', CH.DOSYANO, CH.ISLEMKODU, CH.CARIKOD, "
                       "CH.ACIKLAMA, CB.ADISOYADI, COALESCE(CH.BORC, 0), COALESCE(CH.ALACAK, 0), CH.TARIHSAAT "
                       "FROM CARI_HAREKET CH "
                       "LEFT JOIN CARI_BASLIK CB ON CB.CARIKOD = CH.CARIKOD "
                       "LEFT JOIN SORUMLULUK_MERKEZI SM ON SM.INDEXNO = CH.S_MERKEZI "
                       "WHERE CH.ISLEMKODU IN (%1) AND CH.S_MERKEZI IS NOT NULL "
                       "AND NOT (CH.ISLEMKODU = 0 AND COALESCE(CH.BORC, 0) = 0 AND COALESCE(CH.ALACAK, 0) = 0)%4 "
                       "UNION ALL "
                       // cash
                       "SELECT SUBSTRING(SM.ACIKLAMA FROM 1 FOR 40), 'KASA', KH.DOSYANO, KH.ISLEMKODU, KH.KASAKODU, "
                       "KH.ILGILI, K.KASAADI, %6, %7, KH.TARIHSAAT "
                       "FROM KASA_HAREKET KH "
                       "LEFT JOIN KASA K ON K.KASAKODU = KH.KASAKODU "
                       "LEFT JOIN KUR_HAREKET GK ON K.PBIRIMI <> 0 AND GK.KURNO = K.PBIRIMI "
                       "AND GK.TARIH = CAST(KH.TARIHSAAT AS DATE) "
                       "LEFT JOIN SORUMLULUK_MERKEZI SM ON SM.INDEXNO = KH.S_MERKEZI "
                       "WHERE KH.ISLEMKODU IN (%2) AND KH.S_MERKEZI IS NOT NULL%5 "
                       "UNION ALL "
                       // bank: the exit slip's employee (6) and expense (7) lines
                       "SELECT SUBSTRING(SM.ACIKLAMA FROM 1 FOR 40), 'BANKA', BH.DOSYANO, BH.ISLEMKODU, BH.BANKAKODU, "
                       "BH.ACIKLAMA, B.BANKAADI, COALESCE(BH.ALACAK, 0), COALESCE(BH.BORC, 0), BH.TARIHSAAT "
                       "FROM BANKA_HAREKET BH "
                       "LEFT JOIN BANKA_BORDRO_HAREKET BL ON BH.ISLEMKODU = 2 AND BL.INDEXNO = BH.ISLEMNO "
                       "LEFT JOIN BANKA B ON B.BANKAKODU = BH.BANKAKODU "
                       "LEFT JOIN SORUMLULUK_MERKEZI SM ON SM.INDEXNO = BH.S_MERKEZI "
                       "WHERE (BH.ISLEMKODU IN (%3) OR BL.ISLEMKODU IN (6, 7)) AND BH.S_MERKEZI IS NOT NULL%8")
            .arg(sayiListesi(merkezCariKodlari()), sayiListesi(merkezKasaKodlari()), sayiListesi(merkezBankaKodlari()),
                 kosulu("CH"), kosulu("KH"), kasaTutari(QStringLiteral("ALACAK")),
                 kasaTutari(QStringLiteral("BORC")), kosulu("BH"));
    // One copy of the values for each SELECT, as each repeats the condition. With a centre and
    // dates that is 3 x 3 = 9 values; without either the list is empty.
    const QVariantList degerler = kosulDegerleri + kosulDegerleri + kosulDegerleri;
    int yazilan = 0;
    // Clearing and filling share one transaction, so rows of an earlier run do not mix with the
    // new ones.
    runInTransaction(db, [&] {
        report::TempTemizle(db);
        yazilan = runQuery(db, sql, degerler).numRowsAffected();
        return true;
    });
    return yazilan;
}

report::SourcePtr merkezAnalizSatirlari(const QSqlDatabase& db, MerkezRaporTipi tip)
{
    if (tip == MerkezRaporTipi::Detayli)
        return report::TableSource::fromSql(
            db, QStringLiteral("SELECT T.ALAN1, T.ALAN2, T.ALAN3, T.ALAN4, T.ALAN5, T.ALAN6, T.ALAN21, T.ALAN11, "
                               "T.ALAN12, T.ALAN22 FROM TEMP T "
                               "ORDER BY T.ALAN22, T.ALAN1, T.ALAN2, T.ALAN5, T.ALAN3, T.INDEXNO"));
    // The aliases ADET, BORC and ALACAK are the field names the summary print-out reads. Two cash
    // rows of 100 and 50 out, with the same centre, code and name, become one row with ADET 2 and
    // BORC 150.
    return report::TableSource::fromSql(
        db, QStringLiteral("SELECT T.ALAN1, T.ALAN2, T.ALAN5, T.ALAN21, COUNT(*) AS ADET, SUM(T.ALAN11) AS BORC, "
                           "SUM(T.ALAN12) AS ALACAK FROM TEMP T "
                           "GROUP BY T.ALAN1, T.ALAN2, T.ALAN5, T.ALAN21 ORDER BY T.ALAN1, T.ALAN2, T.ALAN5, T.ALAN21"));
}

} // namespace darvo::accounts
