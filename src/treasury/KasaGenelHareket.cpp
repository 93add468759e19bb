/*
 * Lists and sums the movements of the cash boxes under one set of filters. The kutular table turns
 * ticked boxes into ISLEMKODU values, and kosullar turns the whole filter into a WHERE text while
 * binding its values on the dataset it is given. listele, tumunuAc and toplamlar put that same
 * text behind their own SELECT, so the window, the full list and the sums agree on which rows
 * count. A dataset that is used again must be closed and cleared of parameters before kosullar
 * binds on it.
 */
#include "treasury/KasaGenelHareket.h"

#include "db/KeysetWindows.h"


namespace darvo::treasury {

// A box's position in this list is its identity: isaretliKutular holds these positions, so moving
// or inserting a box changes what a given index selects. Some codes, such as 5 and 6, belong to no
// box.
const QList<KasaIslemKutusu>& KasaGenelHareket::kutular()
{
    static const QList<KasaIslemKutusu> k = {
        {QStringLiteral("Devir"), {0}},
        {QStringLiteral("Kasa Tahsilat Fişi"), {1}},
        {QStringLiteral("Kasa Tediye Fişi"), {2}},
        {QStringLiteral("Cari Tahsilat Fişi"), {3}},
        {QStringLiteral("Cari Tediye Fişi"), {4}},
        {QStringLiteral("Per. Ödeme Fişi"), {7}},
        {QStringLiteral("Çek Ödeme"), {11}},
        {QStringLiteral("Senet Ödeme"), {12}},
        {QStringLiteral("Çek Tahsil"), {13}},
        {QStringLiteral("Senet Tahsil"), {14}},
        {QStringLiteral("Genel Gider"), {15, 26}, false},
        {QStringLiteral("Bankaya Ödeme"), {16}},
        {QStringLiteral("Bankadan Tahsilat"), {17}},
        {QStringLiteral("Karşılıksız Çek"), {18}},
        {QStringLiteral("Kasşılıksız Senet"), {19}},
        {QStringLiteral("T. Çek Ödeme"), {20}},
        {QStringLiteral("T. Senet Ödeme"), {21}},
        {QStringLiteral("T. Çek Tahsil"), {22}},
        {QStringLiteral("T. Senet Tahsil"), {23}},
        {QStringLiteral("T. Karşılıkıs Çek"), {24}},
        {QStringLiteral("T. Karşılıksız Senet"), {25}},
        {QStringLiteral("Bankaya Tahsile Verildi"), {27}},
        {QStringLiteral("Bankadan Pordföye Alındı"), {28}},
        {QStringLiteral("Satış Fatura Tahsilat"), {29}},
        {QStringLiteral("Alış Fatura Ödeme"), {30}},
        {QStringLiteral("Stok Giriş Fişi Ö."), {31}},
        {QStringLiteral("Stok Çıkış Fişi Ö."), {32}},
        {QStringLiteral("Per. Maaş Ödeme."), {33, 34, 35}},
    };
    return k;
}

QList<int> KasaGenelHareket::hepsi()
{
    QList<int> l;
    for (int i = 0; i < kutular().size(); ++i)
        l << i;
    return l;
}

namespace {

const QString kSutunlar = QStringLiteral(
    "H.KASAKODU, K.KASAADI, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, H.ILGILI, "
    "H.BORC, H.ALACAK, H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, H.INDEXNO");
// Left joins keep a movement whose box card or responsibility centre is not found; its name
// columns are then null.
const QString kKaynak = QStringLiteral(
    "FROM KASA_HAREKET H LEFT JOIN KASA K ON K.KASAKODU = H.KASAKODU "
    "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI");
// INDEXNO settles the order of movements with the same time. The order given to the window reader
// in listele has to stay the same as this one.
const QString kSira = QStringLiteral(" ORDER BY H.TARIHSAAT DESC, H.INDEXNO DESC");

// The filters' conditions on KASA_HAREKET H ("WHERE ..."), their values
// bound on `ds`. The program's text with bound values; the kind list is
// made of parameter names only.
QString kosullar(Dataset& ds, const KasaGenelHareketFiltresi& f)
{
    // The condition supplies the WHERE, so each later part can start with AND whether or not the
    // others are present.
    QString sql = QStringLiteral(" WHERE H.KASAKODU IS NOT NULL");
    sql += metinKosulu(ds, f.kodBas, QStringLiteral(" AND H.KASAKODU >= :KODBAS"), QStringLiteral("KODBAS"));
    sql += metinKosulu(ds, f.kodBit, QStringLiteral(" AND H.KASAKODU <= :KODBIT"), QStringLiteral("KODBIT"));
    sql += merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    sql += yonKosulu(f.devir, f.giris, f.cikis);
    // Every box ticked is the same as none: codes without a box pass.
    QList<int> kodlar;
    const auto& k = KasaGenelHareket::kutular();
    // The comparison goes by the number of entries, so the list should hold an index once.
    // Positions outside the table are skipped, and if no code remains the kind stays open.
    if (!f.isaretliKutular.isEmpty() && f.isaretliKutular.size() < k.size()) {
        for (int i : f.isaretliKutular)
            if (i >= 0 && i < k.size())
                kodlar << k[i].kodlar;
    }
    if (!kodlar.isEmpty()) {
        // One parameter is made per code, not per box: ticking boxes 0 and 10 gives codes 0, 15
        // and 26, bound as :IK0, :IK1 and :IK2.
        QStringList adlar;
        for (int i = 0; i < kodlar.size(); ++i) {
            adlar << QStringLiteral(":IK%1").arg(i);
            ds.setParam(QStringLiteral("IK%1").arg(i), kodlar[i]);
        }
        // Kept off the kind's index ("+ 0"): the boxes take most of the
        // table, and the list walks the date index instead.
        sql += QStringLiteral(" AND H.ISLEMKODU + 0 IN (%1)").arg(adlar.join(QStringLiteral(", ")));
    }
    sql += donemKosulu(ds, f);
    // The box's own type and currency are tested through a subquery, not through the joined K,
    // because toplamlar uses the same text on KASA_HAREKET alone.
    QStringList kasa;
    if (f.tip) {
        kasa << QStringLiteral("TIPI = :TIP");
        ds.setParam(QStringLiteral("TIP"), *f.tip);
    }
    if (f.paraBirimi) {
        kasa << QStringLiteral("PBIRIMI = :PB");
        ds.setParam(QStringLiteral("PB"), *f.paraBirimi);
    }
    if (!kasa.isEmpty())
        sql += QStringLiteral(" AND H.KASAKODU IN (SELECT KASAKODU FROM KASA WHERE %1)")
                   .arg(kasa.join(QStringLiteral(" AND ")));
    return sql;
}

} // namespace

void KasaGenelHareket::listele(Dataset& ds, const KasaGenelHareketFiltresi& f)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    // The values are bound here, after clearParams; clearing any later would lose them.
    const QString kosul = kosullar(ds, f);
    ds.setSql(QStringLiteral("SELECT ") + kSutunlar + QLatin1Char(' ') + kKaynak + kosul + kSira);
    // Newest first, a window at a time, walked down the date index: the
    // rows after a row are older, or as old with a smaller key.
    ds.setOrderBy(QStringLiteral("TARIHSAAT DESC, INDEXNO DESC"));
    ds.setWindow(Pencere);
    // The conditions travel inside the FROM part, so each later window is filtered like the first.
    // Each order entry pairs the result's column name with its expression in the statement.
    KeysetQuery q;
    q.columns = kSutunlar;
    q.from = kKaynak + kosul;
    q.order = {{QStringLiteral("TARIHSAAT"), QStringLiteral("H.TARIHSAAT")},
               {QStringLiteral("INDEXNO"), QStringLiteral("H.INDEXNO")}};
    q.descending = true;
    ds.setWindowSource(keysetWindows(q));
    ds.open();
}

void KasaGenelHareket::tumunuAc(Dataset& ds, const KasaGenelHareketFiltresi& f)
{
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    // Takes away the window and its source that listele may have left on the same dataset; with
    // them in place the print-out would not get the whole list.
    ds.setWindow(0);
    ds.setWindowSource({});
    ds.setSql(QStringLiteral("SELECT ") + kSutunlar + QLatin1Char(' ') + kKaynak + kosullar(ds, f) + kSira);
    ds.open();
}

HareketToplamlari KasaGenelHareket::toplamlar(const QSqlDatabase& db, const KasaGenelHareketFiltresi& f)
{
    Dataset ds(db);
    ds.setReadOnly(true);
    const QString kosul = kosullar(ds, f);
    // sayiVeToplamlar reads the count, debit and credit by position, so these three columns must
    // keep their order.
    ds.setSql(QStringLiteral("SELECT COUNT(*), SUM(H.BORC), SUM(H.ALACAK) FROM KASA_HAREKET H") + kosul);
    return sayiVeToplamlar(ds);
}

QString KasaGenelHareket::tutarMetni(const HareketToplamlari& t)
{
    // Debit 100 and credit 130.5 differ by -30.5; the sign is dropped and (A) carries the
    // direction. Equal sums show zero with (A).
    const Decimal fark = t.borc - t.alacak;
    return QStringLiteral("Tutar : ") + fark.abs().format(2)
        + (t.borc > t.alacak ? QStringLiteral(" (B)") : QStringLiteral(" (A)"));
}

} // namespace darvo::treasury
