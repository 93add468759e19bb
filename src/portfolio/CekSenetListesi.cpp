/*
 * Builds the SQL that lists issued and received cheques and notes, one tab per table, and a second
 * set of queries for the items at one bank, plus the totals of both. A tab or bank kind picks its
 * table and column names from a static array. The user's filter becomes an SqlKosulu, condition
 * text with named values, and the grid query and the totals query are built from the same
 * condition, so they cover the same rows. Names go into the SQL text, values are bound. The
 * functions that take a Dataset close it, give it parameters and SQL and make it read-only, but do
 * not open it.
 */
#include "portfolio/CekSenetListesi.h"

#include "db/Connection.h"
#include "portfolio/CekSenetIslemleri.h"
#include "report/Criteria.h"

#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

// One tab's table and the columns its filters compare.
struct SayfaTanimi {
    const char* tablo;
    // Besides naming the row, the key takes the typed number of the filter and is the last sort
    // column.
    const char* anahtar;
    const char* durum;
    const char* cari;   // the account it came from or went to
    const char* tarih;  // the date of issue or entry
    // Compared against the bank filter and joined to BANKA for the bank's name; when empty, both
    // are left out.
    const char* banka;  // "" when the tab has no bank filter
    // True for received items: it adds the CIROKISI filter and the join that gives CIROADI.
    bool alinan;
};

// The enum value is the array index and is not checked, so the rows must stay in the order of
// ListeSayfasi's values. A new tab needs its row here at the matching place.
const SayfaTanimi& sayfaTanimi(ListeSayfasi sayfa)
{
    static const SayfaTanimi tanimlar[] = {
        {"CEKLER_VERILEN", "CEKNO", "CEKDURUMU", "VERILENKISI", "KESIDETARIHI", "CEKBANKA", false},
        {"CEKLER_ALINAN", "PORTFOYNO", "CEKDURUMU", "ALINANKISI", "TARIH", "VERILENBANKAKODU", true},
        {"SENETLER_VERILEN", "INDEXNO", "SENETDURUMU", "VERILENKISI", "KESIDETARIHI", "", false},
        {"SENETLER_ALINAN", "PORTFOYNO", "SENETDURUMU", "ALINANKISI", "TARIH", "VERILENBANKAKODU", true},
    };
    return tanimlar[int(sayfa)];
}

// The tab's own rows: the key that a row without a number has.
QString tabanKosulu(ListeSayfasi sayfa)
{
    // CEKNO is compared as text, hence the quoted '0'; the other keys are numbers. A NULL key
    // fails the comparison as well, so such a row is not listed either.
    return sayfa == ListeSayfasi::FirmaCekleri
               ? QStringLiteral("E.CEKNO <> '0'")
               : QStringLiteral("E.%1 <> 0").arg(QLatin1String(sayfaTanimi(sayfa).anahtar));
}

// Adds "column = :name" and binds the value under the same name. The name has to be unique within
// one condition, because values are found by name.
void esit(SqlKosulu& k, const QString& kolon, const QString& ad, const QVariant& deger)
{
    k.ekle(QStringLiteral("%1 = :%2").arg(kolon, ad));
    k.deger(ad, deger);
}

// The status one of the codes, after what `k` holds; every status when none
// is given.
SqlKosulu durumKosulu(SqlKosulu k, const QString& kolon, const QList<int>& kodlar)
{
    // The codes travel as one QVariantList under the name "durum", the same name the oneOf filter
    // below is given; the two must stay equal.
    QVariantList l;
    for (int kod : kodlar)
        l << kod;
    report::Criteria c;
    c.set(QStringLiteral("durum"), l);
    return report::condition({report::Filter::oneOf(QStringLiteral("durum"), kolon)}, c, std::move(k));
}

// Old values are cleared first: a filter that was on in the last query and is off now has no
// placeholder in the new SQL, so its value must not linger.
void baglaVeAc(Dataset& ds, const SqlKosulu& k)
{
    ds.clearParams();
    k.bagla(ds);
}

} // namespace

// Collects the user's filters only; the tab's base condition is added by tamKosul(). The amounts
// and the typed number are written first, then the report filters, then the statuses. `onEk` is
// put before each column name, so "E." gives E.VADE and an empty prefix gives the bare column.
SqlKosulu listeKosulu(ListeSayfasi sayfa, const ListeFiltresi& f, const QString& onEk)
{
    using report::Filter;
    const SayfaTanimi& t = sayfaTanimi(sayfa);
    auto kolon = [&](const char* ad) { return onEk + QLatin1String(ad); };

    report::Criteria secilen;
    secilen.set(QStringLiteral("cari"), f.cariKod);
    secilen.set(QStringLiteral("banka"), f.bankaKod);
    secilen.set(QStringLiteral("kasa"), f.kasaKod);
    secilen.set(QStringLiteral("ciro"), f.ciroKod);
    // An unset centre is passed as an invalid QVariant, not as 0, so that 0 remains a value of its
    // own.
    secilen.set(QStringLiteral("merkez"), f.merkez ? QVariant(*f.merkez) : QVariant());
    // A range becomes up to three entries: "vade" as the on/off flag, "vade.from" and "vade.to" as
    // its ends. The ends are set only when the range exists.
    const auto aralik = [&](const QString& ad, const std::optional<TarihAraligi>& a) {
        secilen.set(ad, a.has_value());
        if (a) {
            secilen.set(ad + QStringLiteral(".from"), a->bas);
            secilen.set(ad + QStringLiteral(".to"), a->bit);
        }
    };
    aralik(QStringLiteral("vade"), f.vade);
    aralik(QStringLiteral("tarih"), f.tarih);

    QList<Filter> filtreler{
        Filter::equals(QStringLiteral("cari"), kolon(t.cari)),
        Filter::days(QStringLiteral("vade"), kolon("VADE")),
        Filter::days(QStringLiteral("tarih"), kolon(t.tarih)),
        Filter::equals(QStringLiteral("kasa"), kolon("KASA")),
        Filter::equals(QStringLiteral("merkez"), kolon("S_MERKEZI")),
    };
    // Tests the first character, which is the terminator for "". The issued notes therefore get no
    // bank condition, even when the filter carries a bank code.
    if (*t.banka)
        filtreler << Filter::equals(QStringLiteral("banka"), kolon(t.banka));
    // The endorsee is filtered on the received tabs only; on the issued tabs a given ciroKod has
    // no effect.
    if (t.alinan)
        filtreler << Filter::equals(QStringLiteral("ciro"), kolon("CIROKISI"));

    // The amounts and the typed number are read by this list alone.
    SqlKosulu k;
    // A limit of 0 or less means no limit, and each limit works alone. With 100 and 500 the rows
    // from 100 to 500 are taken, both ends included; a minimum above the maximum matches no row.
    if (f.enAz > Decimal(0)) {
        k.ekle(kolon("TUTAR") + QStringLiteral(" >= :ENAZ"));
        k.deger(QStringLiteral("ENAZ"), QVariant::fromValue(f.enAz));
    }
    if (f.enCok > Decimal(0)) {
        k.ekle(kolon("TUTAR") + QStringLiteral(" <= :ENCOK"));
        k.deger(QStringLiteral("ENCOK"), QVariant::fromValue(f.enCok));
    }
    // Trimmed first, so a field holding only spaces counts as empty and does not filter.
    const QString numara = f.numara.trimmed();
    if (!numara.isEmpty()) {
        // The cheque number is bound as the typed text, not converted, so leading zeros count.
        if (sayfa == ListeSayfasi::FirmaCekleri) {
            esit(k, kolon("CEKNO"), QStringLiteral("NUMARA"), numara);
        } else {
            // A number column: text that is no number finds nothing.
            bool sayi = false;
            // The conversion also fails for "12a", "1.5" and a number too large for 64 bits. Those
            // add "1 = 0", which keeps the SQL valid and the list empty, where skipping the
            // condition would show every row. "007" converts and looks for 7.
            const qint64 n = numara.toLongLong(&sayi);
            if (sayi)
                esit(k, kolon(t.anahtar), QStringLiteral("NUMARA"), n);
            else
                k.ekle(QStringLiteral("1 = 0"));
        }
    }
    // `k` is moved through both calls, each adding its part after what is already there, and must
    // not be used afterwards.
    return durumKosulu(report::condition(filtreler, secilen, std::move(k)), kolon(t.durum), f.durumlar);
}

namespace {

// The tab's rows with the filters, over the table aliased E.
SqlKosulu tamKosul(ListeSayfasi sayfa, const ListeFiltresi& filtre)
{
    // The prefix has to match the alias that tabloVeTakmaAd() gives the table.
    SqlKosulu tam = listeKosulu(sayfa, filtre, QStringLiteral("E."));
    // The base condition goes in front and the filters follow, joined by the text of veIle(). It
    // holds no placeholder, so the values bound for the filters stay valid.
    tam.metin = tabanKosulu(sayfa) + tam.veIle();
    return tam;
}

// Reads the count, the sum and the average maturity as one aggregate row. `kaynak` must alias its
// table as E, and `k` must not use the name GUN, which is bound here for the reference day.
ListeToplami toplamOku(const QSqlDatabase& db, const QString& kaynak, const SqlKosulu& k, const QDate& gun)
{
    // The weighted days sum exactly (whole days times NUMERIC); the average
    // is divided here, so a total of 0 gives none instead of an error.
    Dataset ds(db);
    k.bagla(ds);
    ds.setParam(QStringLiteral("GUN"), gun);
    // An item without a due date counts in the number and the sum but is left out of both average
    // sums. For 100 due in 10 days, 300 due in 30 and 50 with no date: 3 items, 450 in all, and
    // (1000 + 9000) / 400 = 25 days. The CAST gives the parameter a type inside DATEDIFF.
    QSqlQuery q = ds.execWithParams(
        QStringLiteral("SELECT COUNT(*), SUM(E.TUTAR), "
                       "SUM(IIF(E.VADE IS NULL, NULL, DATEDIFF(DAY FROM CAST(:GUN AS DATE) TO E.VADE) * E.TUTAR)), "
                       "SUM(IIF(E.VADE IS NULL, NULL, E.TUTAR)) FROM %1%2")
            .arg(kaynak, k.whereIle()));
    ListeToplami t;
    if (!q.next())
        return t;
    t.sayi = q.value(0).toInt();
    // SUM over no rows is NULL, not 0, so it is turned into a zero amount here.
    t.tutar = q.isNull(1) ? Decimal() : Decimal::fromVariant(q.value(1));
    // Both sums are NULL when none of the rows has a due date; there is then no average to work
    // out.
    if (t.sayi > 0 && !q.isNull(2) && !q.isNull(3))
        t.ortVade = ortalamaVadeGunu(Decimal::fromVariant(q.value(2)), Decimal::fromVariant(q.value(3)));
    return t;
}

// The alias E is what every condition, column and join here refers to.
QString tabloVeTakmaAd(const char* tablo)
{
    return QStringLiteral("%1 E").arg(QLatin1String(tablo));
}

} // namespace

// Gives the item kind under which tablo() finds the history table. The switch has no default, so a
// compiler can warn when a tab is added without a case.
EvrakTuru sayfaTuru(ListeSayfasi sayfa)
{
    switch (sayfa) {
    case ListeSayfasi::FirmaCekleri: return EvrakTuru::VerilenCek;
    case ListeSayfasi::PortfoyCekleri: return EvrakTuru::AlinanCek;
    case ListeSayfasi::FirmaSenetleri: return EvrakTuru::VerilenSenet;
    case ListeSayfasi::PortfoySenetleri: break;
    }
    return EvrakTuru::AlinanSenet;
}

// The status boxes of a tab, each with the codes it stands for. A code without a box, such as 2 on
// the issued tabs, appears only when no box is ticked, since an empty code list does not filter.
const QList<DurumKutusu>& durumKutulari(ListeSayfasi sayfa)
{
    static const QList<DurumKutusu> verilenCek = {
        {QStringLiteral("Ödenmemiş"), {0}, true},
        {QStringLiteral("Ödenmiş"), {1}, false},
        {QStringLiteral("Bankadan Ödenmiş"), {3}, false},
        {QStringLiteral("İade Alınalar"), {4}, false},
    };
    static const QList<DurumKutusu> verilenSenet = {
        {QStringLiteral("Ödenmemiş"), {0}, true},
        {QStringLiteral("Ödenmiş"), {1}, false},
        {QStringLiteral("Bankadan Ödenmiş"), {3}, false},
        {QStringLiteral("İade Alınanlar"), {4}, false},
    };
    // Shared by both received tabs. One box may cover several codes, as {6, 7} does.
    static const QList<DurumKutusu> alinan = {
        {QStringLiteral("Portföy"), {0}, true},
        {QStringLiteral("Ciro"), {1}, false},
        {QStringLiteral("Tahsil Edildi"), {2}, false},
        {QStringLiteral("Bankaya Tahsile Verildi"), {3}, false},
        {QStringLiteral("Karşılıksız"), {5}, true},
        {QStringLiteral("İade Edilenler"), {6, 7}, false},
        {QStringLiteral("Bakadan tahsil"), {8}, false},
    };
    switch (sayfa) {
    case ListeSayfasi::FirmaCekleri: return verilenCek;
    case ListeSayfasi::FirmaSenetleri: return verilenSenet;
    default: return alinan;
    }
}

// Boxes and ticks are paired by position and the shorter list ends the loop, so a box without a
// tick entry counts as not ticked. On the received tabs, ticking the first and the sixth box gives
// 0, 6, 7. With nothing ticked the result is empty, which durumKosulu() takes as every status.
QList<int> seciliKodlar(const QList<DurumKutusu>& kutular, const QList<bool>& isaretler)
{
    QList<int> kodlar;
    for (int i = 0; i < kutular.size() && i < isaretler.size(); ++i)
        if (isaretler[i])
            kodlar << kutular[i].kodlar;
    return kodlar;
}

// The grid columns of a tab, in order. listeyiKur() selects each field from the tab's own table
// unless it is among the joined names it knows, so a new joined name must be added there too, with
// its join.
const QList<ListeKolonu>& listeKolonlari(ListeSayfasi sayfa)
{
    static const QList<ListeKolonu> firmaCekleri = {
        {QStringLiteral("CEKNO"), QStringLiteral("Çek No")},
        {QStringLiteral("VERILENKISI"), QStringLiteral("Cari  Kod")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad"), false},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADE"), QStringLiteral("Vade")},
        {QStringLiteral("KURADI"), QStringLiteral("Birimi"), false},
        {QStringLiteral("KESIDETARIHI"), QStringLiteral("Tarihi")},
        {QStringLiteral("CEKDURUMU"), QStringLiteral("Durum")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka"), false},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa"), false},
        {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi"), false},
    };
    static const QList<ListeKolonu> portfoyCekleri = {
        {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
        {QStringLiteral("ALINANKISI"), QStringLiteral("Cari Kod")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Cari"), false},
        {QStringLiteral("CEKKESIDEEDEN"), QStringLiteral("Keşideci / Borçlu "), false},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADE"), QStringLiteral("Vade")},
        {QStringLiteral("KURADI"), QStringLiteral("Birim"), false},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("CEKDURUMU"), QStringLiteral("Durum")},
        {QStringLiteral("CIROADI"), QStringLiteral("Cirolanan Cari"), false},
        {QStringLiteral("BANKAADI"), QStringLiteral("Verildiği Banka"), false},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa"), false},
        {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi"), false},
    };
    // There is no BANKAADI or CIROADI here: listeyiKur() joins neither for this tab, as its
    // definition has no bank column and is not a received one.
    static const QList<ListeKolonu> firmaSenetleri = {
        {QStringLiteral("INDEXNO"), QStringLiteral("Senet No")},
        {QStringLiteral("VERILENKISI"), QStringLiteral("Cari Kod")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Cari"), false},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADE"), QStringLiteral("Vade")},
        {QStringLiteral("KURADI"), QStringLiteral("Birimi"), false},
        {QStringLiteral("KESIDETARIHI"), QStringLiteral(" Tarihi")},
        {QStringLiteral("SENETDURUMU"), QStringLiteral("Durum")},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa"), false},
        {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi"), false},
    };
    static const QList<ListeKolonu> portfoySenetleri = {
        {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
        {QStringLiteral("ALINANKISI"), QStringLiteral("Cari Kod")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad"), false},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("VADE"), QStringLiteral("Vade")},
        {QStringLiteral("KURADI"), QStringLiteral("Birim"), false},
        {QStringLiteral("TARIH"), QStringLiteral(" Tarihi")},
        {QStringLiteral("SENETDURUMU"), QStringLiteral("Durum")},
        {QStringLiteral("CIROADI"), QStringLiteral("Cirolanan Cari"), false},
        {QStringLiteral("BANKAADI"), QStringLiteral("Verildiği Banka"), false},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa"), false},
        {QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi"), false},
    };
    switch (sayfa) {
    case ListeSayfasi::FirmaCekleri: return firmaCekleri;
    case ListeSayfasi::PortfoyCekleri: return portfoyCekleri;
    case ListeSayfasi::FirmaSenetleri: return firmaSenetleri;
    case ListeSayfasi::PortfoySenetleri: break;
    }
    return portfoySenetleri;
}

QString anahtarAlani(ListeSayfasi sayfa)
{
    return QLatin1String(sayfaTanimi(sayfa).anahtar);
}

// Sets up the grid query of a tab from its column list, the joins for the names and the condition
// of tamKosul(). The joins are LEFT JOINs, so an item whose account, currency, cash account or
// centre is not found is still listed, with an empty name.
void listeyiKur(Dataset& ds, ListeSayfasi sayfa, const ListeFiltresi& filtre)
{
    const SayfaTanimi& t = sayfaTanimi(sayfa);
    const SqlKosulu k = tamKosul(sayfa, filtre);
    // The table's columns the grid shows, then the names.
    static const QStringList adlar = {QStringLiteral("ADISOYADI"), QStringLiteral("KURADI"), QStringLiteral("BANKAADI"),
                                      QStringLiteral("KASAADI"), QStringLiteral("CIROADI"), QStringLiteral("MERKEZADI")};
    QStringList kolonlar;
    // The prefix is needed because joined tables have columns of the same name, ACIKLAMA for one.
    // Joined names are skipped here, as they are not columns of E.
    for (const ListeKolonu& c : listeKolonlari(sayfa))
        if (!adlar.contains(c.alan))
            kolonlar << QStringLiteral("E.") + c.alan;
    QString sql = QStringLiteral("SELECT %1, C.ADISOYADI, U.KURADI, K.KASAADI, M.ACIKLAMA AS MERKEZADI")
                      .arg(kolonlar.join(QStringLiteral(", ")));
    QString kaynak = QStringLiteral(" FROM %1 LEFT JOIN CARI_BASLIK C ON C.CARIKOD = E.%2 "
                                    "LEFT JOIN KUR_BASLIK U ON U.KURNO = E.PARABIRIMI "
                                    "LEFT JOIN KASA K ON K.KASAKODU = E.KASA "
                                    "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = E.S_MERKEZI")
                         .arg(tabloVeTakmaAd(t.tablo), QLatin1String(t.cari));
    // `sql` and `kaynak` grow together: a name selected without its join would make the query
    // fail.
    if (*t.banka) {
        sql += QStringLiteral(", B.BANKAADI");
        kaynak += QStringLiteral(" LEFT JOIN BANKA B ON B.BANKAKODU = E.%1").arg(QLatin1String(t.banka));
    }
    // CARI_BASLIK is joined a second time under its own alias, because a received item can have
    // both the account it came from and the one it was endorsed to. The name is renamed since
    // ADISOYADI is already taken.
    if (t.alinan) {
        sql += QStringLiteral(", R.ADISOYADI AS CIROADI");
        kaynak += QStringLiteral(" LEFT JOIN CARI_BASLIK R ON R.CARIKOD = E.CIROKISI");
    }
    ds.close();
    baglaVeAc(ds, k);
    ds.setSql(sql + kaynak + k.whereIle() + listeSirasi(sayfa, filtre, QStringLiteral("E.")));
    ds.setReadOnly(true);
}

// Orders by due date, then by key, so that items due on the same day keep a fixed order. With
// "TUTAR" clicked on the received cheques and the prefix "E." it gives ORDER BY E.TUTAR DESC,
// E.VADE, E.PORTFOYNO.
QString listeSirasi(ListeSayfasi sayfa, const ListeFiltresi& filtre, const QString& onEk)
{
    // A title click sorts by the table's own column only, largest first.
    QString sira = onEk + QStringLiteral("VADE");
    // The clicked name enters the SQL only if it equals a sortable column of this tab; anything
    // else leaves the due date order. VADE is skipped because it is the default already, earliest
    // first.
    for (const ListeKolonu& c : listeKolonlari(sayfa))
        if (c.siralanir && c.alan == filtre.sira && c.alan != QLatin1String("VADE"))
            sira = QStringLiteral("%1%2 DESC, %1VADE").arg(onEk, c.alan);
    return QStringLiteral(" ORDER BY %1, %2%3").arg(sira, onEk, QLatin1String(sayfaTanimi(sayfa).anahtar));
}

// Uses the same condition as listeyiKur(), so the totals match the listed rows. The names' joins
// are not needed, because the filters compare columns of E only.
ListeToplami listeToplami(const QSqlDatabase& db, ListeSayfasi sayfa, const ListeFiltresi& filtre, const QDate& gun)
{
    return toplamOku(db, tabloVeTakmaAd(sayfaTanimi(sayfa).tablo), tamKosul(sayfa, filtre), gun);
}

std::optional<qint64> ortalamaVadeGunu(const Decimal& agirlikliGun, const Decimal& toplam)
{
    if (toplam.isZero())
        return std::nullopt;
    // Dividing to 0 decimals leaves a whole number, so the mantissa is the day count itself: 10000
    // over 400 gives 25. Overdue items bring negative days, so the result can be below 0.
    return agirlikliGun.divide(toplam, 0).mantissa64();
}

QString ortVadeMetni(const QString& baslik, const std::optional<qint64>& gun)
{
    // Tests whether there is an average, not its value: 0 days is printed as "0", and without an
    // average the title stands alone.
    return gun ? baslik + QString::number(*gun) : baslik;
}

// Sets up the movements of one item, in the order they were numbered. `anahtar` is a QVariant
// because the key is text for the issued cheques and a number on the other tabs.
void hareketleriKur(Dataset& ds, ListeSayfasi sayfa, const QVariant& anahtar)
{
    const EvrakTablosu& t = tablo(sayfaTuru(sayfa));
    // The issued notes' history numbers its rows in SIRA, the others in INDEXNO.
    const QString sira = sayfa == ListeSayfasi::FirmaSenetleri ? QStringLiteral("SIRA") : QStringLiteral("INDEXNO");
    ds.close();
    ds.clearParams();
    ds.setSql(QStringLiteral("SELECT HARAKET, TARIH, DOSYANO, ACIKLAMA FROM %1 WHERE %2 = :ANAHTAR ORDER BY %3")
                  .arg(QLatin1String(t.hareket), QLatin1String(t.anahtar), sira));
    ds.setParam(QStringLiteral("ANAHTAR"), anahtar);
    ds.setReadOnly(true);
}

// The status text for the list. The issued tabs and the received cheques use the shared texts;
// only the received notes go on past the switch, where two codes have wording of their own.
QString listeDurumMetni(ListeSayfasi sayfa, int kod)
{
    switch (sayfa) {
    case ListeSayfasi::FirmaCekleri:
    case ListeSayfasi::FirmaSenetleri: return verilenDurumMetni(kod, false);
    case ListeSayfasi::PortfoyCekleri: return durumMetni(kod);
    case ListeSayfasi::PortfoySenetleri: break;
    }
    if (kod == durum::BankayaTeminata)
        return QStringLiteral("Bankaya Tahsilata Verilsin");
    if (kod == durum::BankadanTahsil)
        return QStringLiteral("Bankadan Tahsil ");
    return durumMetni(kod);
}

// The text of a movement in the history, which can differ from the list's: the issued cheques call
// verilenDurumMetni() with true here and with false in the list.
QString listeHareketMetni(ListeSayfasi sayfa, int kod)
{
    switch (sayfa) {
    case ListeSayfasi::FirmaCekleri: return verilenDurumMetni(kod, true);
    case ListeSayfasi::FirmaSenetleri: return verilenDurumMetni(kod, false);
    default: break;
    }
    // Both received tabs arrive here, so a cheque gets this wording as well, while
    // listeDurumMetni() gives it the shared text.
    return kod == durum::BankayaTeminata ? QStringLiteral("Bankaya Tahsilata Verilsin") : durumMetni(kod);
}

// ---- the items at one bank ----

namespace {

struct BankaTanimi {
    const char* tablo;
    const char* durum;
    const char* banka;
};

// Indexed by the enum value without a check, so the rows must follow the order of BankadakiEvrak.
const BankaTanimi& bankaTanimi(BankadakiEvrak tur)
{
    static const BankaTanimi tanimlar[] = {
        {"CEKLER_ALINAN", "CEKDURUMU", "VERILENBANKAKODU"},
        {"SENETLER_ALINAN", "SENETDURUMU", "VERILENBANKAKODU"},
        {"CEKLER_VERILEN", "CEKDURUMU", "CEKBANKA"},
    };
    return tanimlar[int(tur)];
}

// The bank condition is added whatever the code is, so an empty `bankaKodu` does not widen the
// list to all banks. Unlike on the tabs, no base condition on the key is added.
SqlKosulu bankaKosullari(BankadakiEvrak tur, const QString& bankaKodu, const QList<int>& durumlar)
{
    const BankaTanimi& t = bankaTanimi(tur);
    SqlKosulu k;
    esit(k, QStringLiteral("E.") + QLatin1String(t.banka), QStringLiteral("BANKA"), bankaKodu);
    return durumKosulu(std::move(k), QStringLiteral("E.") + QLatin1String(t.durum), durumlar);
}

} // namespace

// The bank view has boxes of its own: for received items 4 has one here, and the return box covers
// 6 alone, not 6 and 7.
const QList<DurumKutusu>& bankaDurumKutulari(BankadakiEvrak tur)
{
    static const QList<DurumKutusu> alinan = {
        {QStringLiteral("Portföy"), {0}, false},
        {QStringLiteral("Ciro"), {1}, false},
        {QStringLiteral("Tahsil Edildi"), {2}, false},
        {QStringLiteral("Bankaya Tahsile Verildi"), {3}, true},
        {QStringLiteral("Bankaya Teminata Verildi"), {4}, true},
        {QStringLiteral("Karşılıksız"), {5}, false},
        {QStringLiteral("İade"), {6}, false},
    };
    static const QList<DurumKutusu> firma = {
        {QStringLiteral("Ödenmemiş"), {0}, true},
        {QStringLiteral("Ödenmiş"), {1}, false},
        {QStringLiteral("Teminatta"), {2}, false},
        {QStringLiteral("Bankadan Ödenmiş"), {3}, false},
    };
    return tur == BankadakiEvrak::FirmaCekleri ? firma : alinan;
}

QString bankaDurumMetni(BankadakiEvrak tur, int kod)
{
    // Only 0 to 3, the codes that have a box in the bank view, get a text; any other code gives an
    // empty one.
    if (tur == BankadakiEvrak::FirmaCekleri)
        return kod >= 0 && kod <= 3 ? verilenDurumMetni(kod, false) : QString();
    switch (kod) {
    case durum::Portfoy: return QStringLiteral("Portföyde");
    case durum::Ciro: return QStringLiteral("Ciro Edildi");
    case durum::TahsilEdildi: return QStringLiteral("Tahsil Edildi");
    case durum::BankayaTahsile: return QStringLiteral("Tahsile Verildi");
    case durum::BankayaTeminata: return QStringLiteral("Bankaya Teminata Verildi");
    case durum::Karsiliksiz: return QStringLiteral("Karşılıksız");
    case durum::Iade: return QStringLiteral("İade");
    default: return QString();
    }
}

// Sets up the list of one kind of item at a bank, by due date. Each kind has its own columns; only
// the issued cheques join the account and currency names. An empty `durumlar` lists every status.
void bankadakileriKur(Dataset& ds, BankadakiEvrak tur, const QString& bankaKodu, const QList<int>& durumlar)
{
    const SqlKosulu k = bankaKosullari(tur, bankaKodu, durumlar);
    QString sql;
    if (tur == BankadakiEvrak::FirmaCekleri)
        sql = QStringLiteral("SELECT E.CEKNO, E.KESIDETARIHI, E.VERILENKISI, C.ADISOYADI, E.ACIKLAMA, E.VADE, E.TUTAR, "
                             "E.PARABIRIMI, U.KURADI, E.CEKDURUMU FROM CEKLER_VERILEN E "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = E.VERILENKISI "
                             "LEFT JOIN KUR_BASLIK U ON U.KURNO = E.PARABIRIMI");
    else if (tur == BankadakiEvrak::Cekler)
        sql = QStringLiteral("SELECT E.PORTFOYNO, E.CEKNO, E.TARIH, E.ACIKLAMA, E.CEKKESIDEEDEN, E.VADE, E.TUTAR, "
                             "E.CEKDURUMU, E.VERILENBANKAKODU FROM CEKLER_ALINAN E");
    else
        sql = QStringLiteral("SELECT E.PORTFOYNO, E.TARIH, E.ACIKLAMA, E.SENETKESIDEEDEN, E.VADE, E.TUTAR, "
                             "E.SENETDURUMU, E.VERILENBANKAKODU FROM SENETLER_ALINAN E");
    ds.close();
    baglaVeAc(ds, k);
    ds.setSql(sql + k.whereIle() + QStringLiteral(" ORDER BY E.VADE"));
    ds.setReadOnly(true);
}

// The totals are read as stored in the bank's row, not summed from the items, so they do not
// follow the status boxes.
BankaOzeti bankaOzeti(const QSqlDatabase& db, const QString& bankaKodu)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT BANKAKODU, BANKAADI, SUBEADI, BAKIYE, CEK_TOPLAM, SENET_TOPLAM "
                                          "FROM BANKA WHERE BANKAKODU = ?"),
                           {bankaKodu});
    BankaOzeti o;
    if (!q.next())
        return o;
    // A NULL amount is read as zero. The indexes follow the column order of the SELECT above and
    // must change with it.
    auto tutar = [&](int i) { return q.isNull(i) ? Decimal() : Decimal::fromVariant(q.value(i)); };
    // Set only once a row was read, so a caller can tell an unknown bank from one whose amounts
    // are all zero.
    o.var = true;
    o.kod = q.value(0).toString();
    o.ad = q.value(1).toString();
    o.sube = q.value(2).toString();
    o.bakiye = tutar(3);
    o.cekToplam = tutar(4);
    o.senetToplam = tutar(5);
    return o;
}

ListeToplami bankadakiToplam(const QSqlDatabase& db, BankadakiEvrak tur, const QString& bankaKodu,
                             const QList<int>& durumlar, const QDate& gun)
{
    // The same conditions as in bankadakileriKur(), so the totals cover the rows listed there.
    ListeToplami t = toplamOku(db, tabloVeTakmaAd(bankaTanimi(tur).tablo), bankaKosullari(tur, bankaKodu, durumlar), gun);
    // The firm's cheques show no average.
    if (tur == BankadakiEvrak::FirmaCekleri)
        t.ortVade.reset();
    return t;
}

} // namespace darvo::portfolio
