/*
 * Turns one filter into a condition that both the order listing and its count and total run, so
 * both cover the same orders. kosul starts from the shared document-list condition and adds the
 * terms only orders have; listele and toplam each bind its values to their own Dataset. listele
 * opens the rows either at once or in windows, from the same columns and source. The functions at
 * the end turn stored codes into words without touching the database.
 */
#include "dispatch/SiparisListe.h"

#include "db/KeysetWindows.h"

#include <QDateTime>

namespace darvo::dispatch {

namespace {

// The names without the S. prefix matter: the windowed listing orders and pages by TARIH,
// SIPARISNO and INDEXNO as result columns. TARIH keeps its time of day for sorting, while
// SIPARIS_TARIHI is the date alone.
const QString SiparisListeKolonlari = QStringLiteral(
    "S.INDEXNO, S.TIP, S.CARIKOD, C.ADISOYADI AS CARIAD, S.TARIH, CAST(S.TARIH AS DATE) AS SIPARIS_TARIHI, "
    "CAST(S.TESLIM_TARIHI AS DATE) AS TESLIM_TARIHI, S.SIPNOSAG, S.SIPARISNO, S.OZELKOD, S.DEPO, "
    "S.GENELTOPLAM, S.DURUM, S.ACIKLAMA, S.RED_EDILDI, S.KABUL");
// The left join keeps an order whose CARIKOD has no account, with CARIAD null. toplam reads
// SIPARIS_FIS without this join, so conditions may use S columns only, and its count matches the
// rows only while CARIKOD is unique in CARI_BASLIK.
const QString SiparisListeKaynagi = QStringLiteral("SIPARIS_FIS S LEFT JOIN CARI_BASLIK C ON C.CARIKOD = S.CARIKOD");

QString siparisKodMetni(const QVariant& v, std::initializer_list<const char*> metinler)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    // Null is tested on its own because a typed null can convert to 0 and would then show the
    // first word. With three words, 2 gives the third and 3 gives a blank.
    if (v.isNull() || !ok || i < 0 || i >= int(metinler.size()))
        return {};
    return QString::fromUtf8(*(metinler.begin() + i));
}

} // namespace

SiparisListeFiltresi SiparisListeFiltresi::varsayilan(Tip tur, const QDate& bugun)
{
    SiparisListeFiltresi f;
    f.baslangic = tur == Tip::Satis ? QDate(bugun.year(), 1, 1) : bugun;
    f.bitis = bugun;
    // The delivery range is filled for both kinds, but kosul reads it only for sales and only once
    // teslimSiniri is set.
    f.teslimBaslangic = f.baslangic;
    f.teslimBitis = bugun;
    return f;
}

SqlKosulu SiparisListesi::kosul(const SiparisListeFiltresi& f) const
{
    SqlKosulu k = fisListeKosulu({.tablo = QStringLiteral("SIPARIS_FIS S"),
                                  .tur = QStringLiteral("S.TIP"),
                                  .hesap = QStringLiteral("S.CARIKOD"),
                                  .tarih = QStringLiteral("S.TARIH"),
                                  .no = QStringLiteral("S.SIPARISNO")},
                                 int(m_tur), f);
    if (!f.ozelKod.trimmed().isEmpty()) {
        k.ekle(QStringLiteral("S.OZELKOD = CAST(:OZELKOD AS VARCHAR(100))"));
        k.deger(QStringLiteral("OZELKOD"), f.ozelKod.trimmed());
    }
    // Tests whether a status was chosen, not its value: 0 is a real status ("Bekliyor") and must
    // still filter.
    if (f.durum) {
        k.ekle(QStringLiteral("S.DURUM = :DURUM"));
        k.deger(QStringLiteral("DURUM"), *f.durum);
    }
    if (m_tur == Tip::Satis) {
        if (f.reddedilenler)
            k.ekle(QStringLiteral("S.RED_EDILDI = 1"));
        if (f.onaylananlar)
            k.ekle(QStringLiteral("S.KABUL = 1"));
        if (f.teslimSiniri) {
            // The upper bound is midnight after the last day and is excluded, so a delivery at
            // 18:00 on that day is kept. An order without a delivery date drops out while this
            // limit is on.
            k.ekle(QStringLiteral("S.TESLIM_TARIHI >= :TBAS AND S.TESLIM_TARIHI < :TBIT"));
            k.deger(QStringLiteral("TBAS"), QDateTime(f.teslimBaslangic, QTime(0, 0)));
            k.deger(QStringLiteral("TBIT"), QDateTime(f.teslimBitis.addDays(1), QTime(0, 0)));
        }
    }
    return k;
}

void SiparisListesi::listele(Dataset& ds, const SiparisListeFiltresi& f, int pencere) const
{
    const SqlKosulu k = kosul(f);
    if (pencere <= 0) {
        // Clears the window settings an earlier windowed listing may have left on the same
        // Dataset.
        ds.setWindow(0);
        ds.setWindowSource({});
        fisListesiniAc(ds, SiparisListeKolonlari, SiparisListeKaynagi, k,
                       QStringLiteral("S.TARIH DESC, S.SIPARISNO DESC, S.INDEXNO DESC"));
        return;
    }
    ds.close();
    // Drops the values of the previous filter, since the new condition may hold fewer or other
    // parameters.
    ds.clearParams();
    ds.setReadOnly(true);
    // The FROM and WHERE text is shared by the main query and the windows, so both use the same
    // parameter names and select the same orders. The sort order is given three times below and
    // must stay the same in each, with INDEXNO last to separate orders of equal date and number.
    const QString kaynak = QStringLiteral(" FROM ") + SiparisListeKaynagi + k.whereIle();
    ds.setSql(QStringLiteral("SELECT ") + SiparisListeKolonlari + kaynak
              + QStringLiteral(" ORDER BY S.TARIH DESC, S.SIPARISNO DESC, S.INDEXNO DESC"));
    k.bagla(ds);
    ds.setOrderBy(QStringLiteral("TARIH DESC, SIPARISNO DESC, INDEXNO DESC"));
    ds.setWindow(pencere);
    // One kind at a time: the kind leads the index the windows walk.
    ds.setWindowSource(keysetWindows({.columns = SiparisListeKolonlari,
                                      .from = kaynak,
                                      .prefix = {QStringLiteral("S.TIP")},
                                      .order = {{QStringLiteral("TARIH"), QStringLiteral("S.TARIH")},
                                                {QStringLiteral("SIPARISNO"), QStringLiteral("S.SIPARISNO")},
                                                {QStringLiteral("INDEXNO"), QStringLiteral("S.INDEXNO")}},
                                      .findable = {{QStringLiteral("INDEXNO"), QStringLiteral("S.INDEXNO")}},
                                      .descending = true}));
    ds.open();
}

SiparisListeToplami SiparisListesi::toplam(const QSqlDatabase& db, const SiparisListeFiltresi& f) const
{
    const SqlKosulu k = kosul(f);
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, SUM(S.GENELTOPLAM) AS TUTAR FROM SIPARIS_FIS S")
              + k.whereIle());
    k.bagla(ds);
    ds.open();
    SiparisListeToplami t;
    // An aggregate without GROUP BY gives one row even when no order matches, with SAYI 0 and
    // TUTAR null.
    if (!ds.isEmpty()) {
        t.sayi = ds.value(QStringLiteral("SAYI")).toInt();
        t.tutar = Decimal::fromVariant(ds.value(QStringLiteral("TUTAR")));
    }
    return t;
}

QString siparisDurumMetni(const QVariant& durum)
{
    // A word's position is its code: 0, 1, 2. Reordering the list would change what stored orders
    // show.
    return siparisKodMetni(durum, {"Bekliyor", "Kısmen", "Tamamlandı"});
}

QString siparisKabulMetni(const QVariant& kabul)
{
    return siparisKodMetni(kabul, {"Bekliyor", "Onaylandı"});
}

QString siparisRedMetni(const QVariant& red)
{
    return siparisKodMetni(red, {"Bekliyor", "Reddedildi"});
}

} // namespace darvo::dispatch
