/*
 * Builds and runs the queries behind the account list and the general movement lists, with their
 * totals. In both halves a kosul function turns the criteria into one SqlKosulu, whose text goes
 * into the statement and whose values are then bound to the Dataset. List and totals use the same
 * condition, so the figures cover the rows the list stands for, including those a window has not
 * read yet. The account list can be read in windows, the movement lists are read whole. Typed
 * values are bound as parameters; only fixed texts and numbers from the code are joined into the
 * SQL.
 */
#include "accounts/CariListesi.h"

#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/KeysetWindows.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo {

namespace {

// The search columns' lengths: a longer prefix can match nothing, and
// cutting it keeps the bound value within the column.
constexpr int AraKodUzunlugu = 25;
constexpr int AraUnvanUzunlugu = 120;

// Reads a typed balance limit, first as a plain number and then in the display format. Text that
// is neither throws CariListeHatasi instead of being ignored, since a dropped limit would list
// more accounts than asked for. Callers skip blank text before coming here.
Decimal sayi(const QString& metin)
{
    const QString t = metin.trimmed();
    auto d = Decimal::parse(t);
    if (!d)
        d = Decimal::parseDisplay(t);
    if (!d)
        throw CariListeHatasi(QStringLiteral("Bakiye sınırı geçerli bir sayı değil: \"%1\"").arg(t).toStdString());
    return *d;
}

// The numbers can go into the SQL as text because they come from turKodlari and not from the user;
// {1, 2} becomes "1,2".
QString kodListesi(const QList<int>& kodlar)
{
    QStringList p;
    for (int k : kodlar)
        p << QString::number(k);
    return p.join(QLatin1Char(','));
}

// The accounts' special codes KOD1..KOD4 (of the table `onEk` names) that
// are chosen, each bound as `param` and its number.
void ozelKodKosullari(SqlKosulu& s, const std::array<QString, 4>& kodlar, const QString& onEk, const QString& param)
{
    // `onEk` must already carry its dot. With "C." and "GKOD", a chosen second code gives C.KOD2 =
    // :GKOD2. Blank entries add nothing, and chosen ones must all match.
    for (int i = 0; i < 4; ++i) {
        if (kodlar[i].trimmed().isEmpty())
            continue;
        const QString ad = param + QString::number(i + 1);
        s.ekle(onEk + QStringLiteral("KOD%1 = :").arg(i + 1) + ad);
        s.deger(ad, kodlar[i].trimmed());
    }
}

} // namespace

RaporHedefi CariListesi::rapor(CariRaporu r, const QString& cariKod)
{
    const QString kriter1 = QStringLiteral("TF_Cari_Kirter1");
    switch (r) {
    case CariRaporu::DurumRaporu: return {kriter1, 1, QStringLiteral("Cari Bakiye Listesi"), cariKod};
    case CariRaporu::AdresTel:
        return {kriter1, 0, QStringLiteral("Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi "), cariKod};
    case CariRaporu::AdresBakiye:
        return {kriter1, 3, QStringLiteral("Cari Adres - Bakiye - Durum - Bilgi Raporu"), cariKod};
    case CariRaporu::Mutabakat: return {kriter1, 5, QStringLiteral("Mutabakat Mektubu"), cariKod};
    case CariRaporu::KarZarar:
        return {QStringLiteral("TF_Cari_Kriter3"), std::nullopt, QStringLiteral("Cari Kar / Zarar Analiz"), cariKod};
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a report added without a case.
    return {};
}

QList<QPair<QVariant, QString>> CariListesi::ozelKodlar(const QSqlDatabase& db, int n)
{
    QList<QPair<QVariant, QString>> sonuc;
    // n becomes part of the table name, which cannot be a bound parameter, so anything outside 1
    // to 4 gives an empty list before a statement is made.
    if (n < 1 || n > 4)
        return sonuc;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KOD FROM CARI_KOD%1 ORDER BY KOD").arg(n));
    while (q.next()) {
        const QString kod = q.value(0).toString().trimmed();
        // Value and caption are the same trimmed code, matching the trimmed value that
        // ozelKodKosullari binds.
        sonuc.append({kod, kod});
    }
    return sonuc;
}

// Each filled criterion adds one condition, and an untouched one adds none. The result names
// columns of CARI_BASLIK under the alias `takma`, or bare when it is empty. Throws CariListeHatasi
// through sayi when a balance limit is not a number.
SqlKosulu CariListesi::kosul(const CariListeKriteri& k, const QString& takma)
{
    SqlKosulu s;
    const QString t = takma.isEmpty() ? QString() : takma + QLatin1Char('.');
    if (!k.kodBas.isEmpty())
        s.metinKosulu(t + QStringLiteral("CARIKOD >= "), QStringLiteral("LKODBAS"), k.kodBas);
    if (!k.kodBit.isEmpty())
        s.metinKosulu(t + QStringLiteral("CARIKOD <= "), QStringLiteral("LKODBIT"), k.kodBit);
    // The typed text is trimmed, upper-cased by trBuyuk and cut before it is compared with the
    // ARA_ search column. This prefix search is separate from the kodBas and kodBit range and
    // narrows it further when both are given.
    const QString kod = trBuyuk(k.kod.trimmed()).left(AraKodUzunlugu);
    if (!kod.isEmpty()) {
        s.ekle(t + QStringLiteral("ARA_KOD STARTING WITH :LKOD"));
        s.deger(QStringLiteral("LKOD"), kod);
    }
    const QString ad = trBuyuk(k.ad.trimmed()).left(AraUnvanUzunlugu);
    if (!ad.isEmpty()) {
        // The prefix runs over the account's name, the two title lines as
        // ADISOYADI joins them: "ankaralı k" finds "Ankaralı" + "Kargo".
        s.ekle(QStringLiteral("(%1ARA_UNVAN1 STARTING WITH :LAD "
                              "OR TRIM(%1ARA_UNVAN1) || ' ' || TRIM(%1ARA_UNVAN2) STARTING WITH :LAD2)")
                   .arg(t));
        // The same prefix is bound under two names, one for each side of the OR; both must be set
        // whenever the condition is added.
        s.deger(QStringLiteral("LAD"), ad);
        s.deger(QStringLiteral("LAD2"), ad);
    }
    // Both limits are strict: with 100 typed as the lower limit, an account at exactly 100 is left
    // out. They combine with the balance state below, so "above 100" together with creditors
    // matches nothing.
    if (!k.bakiyeUstu.trimmed().isEmpty()) {
        s.ekle(t + QStringLiteral("BAKIYE > :LUST"));
        s.deger(QStringLiteral("LUST"), QVariant::fromValue(sayi(k.bakiyeUstu)));
    }
    if (!k.bakiyeAlti.trimmed().isEmpty()) {
        s.ekle(t + QStringLiteral("BAKIYE < :LALT"));
        s.deger(QStringLiteral("LALT"), QVariant::fromValue(sayi(k.bakiyeAlti)));
    }
    // A balance from -0.01 to 0.01, both ends included, counts as settled: 0.01 is neither debtor
    // nor creditor, while 0.02 is a debtor. Bakiyeli is exactly the two other groups together.
    switch (k.bakiye) {
    case CariListeKriteri::Bakiye::Hepsi: break;
    case CariListeKriteri::Bakiye::Borclu: s.ekle(t + QStringLiteral("BAKIYE > 0.01")); break;
    case CariListeKriteri::Bakiye::Alacakli: s.ekle(t + QStringLiteral("BAKIYE < -0.01")); break;
    case CariListeKriteri::Bakiye::Bakiyeli:
        s.ekle(QStringLiteral("(%1BAKIYE > 0.01 OR %1BAKIYE < -0.01)").arg(t));
        break;
    }
    switch (k.sozlesme) {
    case CariListeKriteri::Sozlesme::Hepsi: break;
    case CariListeKriteri::Sozlesme::Bitmis: s.ekle(t + QStringLiteral("SOZLESME_DURUM = 'Bitmiş'")); break;
    case CariListeKriteri::Sozlesme::Devam: s.ekle(t + QStringLiteral("SOZLESME_DURUM = 'Devam'")); break;
    case CariListeKriteri::Sozlesme::Bitecek: s.ekle(t + QStringLiteral("SOZLESME_DURUM = 'Bitecek'")); break;
    }
    // Hepsi adds no condition; the reports reach this through cariKriteri, which sets it so that
    // passive accounts are included.
    if (k.durum != CariListeKriteri::Durum::Hepsi)
        s.ekle(t + (k.durum == CariListeKriteri::Durum::Aktif ? QStringLiteral("AKTIF = 1") : QStringLiteral("AKTIF = 0")));
    ozelKodKosullari(s, k.ozelKod, t, QStringLiteral("LKOD"));
    return s;
}

// CARIKOD closes every order, so accounts with equal balance, city, contact or risk keep a fixed
// sequence. An order changed here must be changed in pencereSirasi too, or the windows would
// follow a different order from the statement.
QString CariListesi::siralama(CariListeSirasi s)
{
    switch (s) {
    case CariListeSirasi::Yok:
    case CariListeSirasi::CariKod: return QStringLiteral("CARIKOD");
    case CariListeSirasi::Bakiye: return QStringLiteral("BAKIYE, CARIKOD");
    case CariListeSirasi::Sehir: return QStringLiteral("ISILGOS, CARIKOD");
    case CariListeSirasi::Yetkili: return QStringLiteral("MUHATAPADI, CARIKOD");
    case CariListeSirasi::Risk: return QStringLiteral("RISK, CARIKOD");
    }
    return QStringLiteral("CARIKOD");
}

namespace {

// Shared by sql and the window source in ac, so a row has the same fields whichever way it was
// read.
const QString ListeKolonlari = QStringLiteral(
    "INDEXNO, CARIKOD, ADISOYADI, MUHATAPADI, ISTEL, EVTEL, MOBIL, ISTEL_2, EVTEL2, ISFAX, ISFAX2, ISILGOS, RISK, "
    "BAKIYE, ORTGUN, BORC_ORTGUN, BORC_ORTVADE, SOZ_TUTAR, SOZ_BAS_TAR, SOZ_BIT_TAR, SOZLESME_DURUM, TOPLAMBORC, "
    "TOPLAMALACAK");

// The orders whose columns are never null, which a keyset window can start
// past (the field and its column, unique together); the others (city,
// contact, risk) are read whole.
QList<QPair<QString, QString>> pencereSirasi(CariListeSirasi s)
{
    // An empty result tells ac to read the list without a window.
    switch (s) {
    case CariListeSirasi::Yok:
    case CariListeSirasi::CariKod: return {{QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD")}};
    case CariListeSirasi::Bakiye:
        return {{QStringLiteral("BAKIYE"), QStringLiteral("BAKIYE")}, {QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD")}};
    case CariListeSirasi::Sehir:
    case CariListeSirasi::Yetkili:
    case CariListeSirasi::Risk: break;
    }
    return {};
}

} // namespace

QString CariListesi::sql(const SqlKosulu& s, CariListeSirasi sira)
{
    return QStringLiteral("SELECT ") + ListeKolonlari + QStringLiteral(" FROM CARI_BASLIK") + s.whereIle()
           + QStringLiteral(" ORDER BY ") + siralama(sira);
}

void CariListesi::ac(Dataset& ds, const CariListeKriteri& k, CariListeSirasi sira)
{
    // The condition is built before the dataset is touched: a limit that sayi refuses throws here
    // and leaves the list on screen open as it was.
    const SqlKosulu s = kosul(k);
    ds.close();
    ds.setReadOnly(true);
    // Parameters of the previous search go first, as the new condition may use fewer names; bagla
    // then fills those of the new SQL.
    ds.clearParams();
    ds.setSql(sql(s, sira));
    s.bagla(ds);
    // A special code or a short prefix still leaves most of a busy firm's
    // cards: the grid reads a window of them in the order's index and the
    // next ones as it is scrolled, so the list costs the same at any size.
    const QList<QPair<QString, QString>> sirasi = pencereSirasi(sira);
    // The same dataset may have been opened earlier in a windowed order, so window size and source
    // are both cleared; otherwise the old source would stay attached to the new query.
    if (sirasi.isEmpty()) {
        ds.setWindow(0);
        ds.setWindowSource({});
    } else {
        QStringList alanlar;
        for (const auto& a : sirasi)
            alanlar << a.first;
        ds.setOrderBy(alanlar.join(QStringLiteral(", ")));
        ds.setWindow(Pencere);
        // The source gets the columns, condition and order of the main statement in separate
        // pieces. With no criteria whereIle has no condition to give, so WHERE 1 = 1 keeps a WHERE
        // clause in the text either way.
        ds.setWindowSource(keysetWindows({.columns = ListeKolonlari,
                                          .from = QStringLiteral(" FROM CARI_BASLIK")
                                                  + (s.bos() ? QStringLiteral(" WHERE 1 = 1") : s.whereIle()),
                                          .prefix = {},
                                          .order = sirasi,
                                          .findable = {{QStringLiteral("CARIKOD"), QStringLiteral("CARIKOD")},
                                                       {QStringLiteral("INDEXNO"), QStringLiteral("INDEXNO")}},
                                          .descending = false}));
    }
    ds.open();
}

// Counts and sums in the database with the list's own condition, so the cost of reading every
// account into memory is avoided. Like ac, it throws when a balance limit is not a number.
CariListeToplami CariListesi::toplam(const QSqlDatabase& db, const CariListeKriteri& k)
{
    const SqlKosulu s = kosul(k);
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, SUM(TOPLAMBORC) AS BORC, SUM(TOPLAMALACAK) AS ALACAK, "
                             "SUM(RISK) AS RISK FROM CARI_BASLIK")
              + s.whereIle());
    s.bagla(ds);
    ds.open();
    // An aggregate without GROUP BY returns one row even when no account matches: COUNT is then 0
    // and the sums are null.
    CariListeToplami t;
    t.sayi = ds.value(QStringLiteral("SAYI")).toInt();
    t.borc = Decimal::fromVariant(ds.value(QStringLiteral("BORC")));
    t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
    t.risk = Decimal::fromVariant(ds.value(QStringLiteral("RISK")));
    return t;
}

// The first number that is not blank wins, in the order work, home, mobile; the result is empty
// when all three are blank.
QString CariListesi::telefon1(const QString& isTel, const QString& evTel, const QString& mobil)
{
    if (!isTel.trimmed().isEmpty())
        return isTel.trimmed();
    if (!evTel.trimmed().isEmpty())
        return evTel.trimmed();
    return mobil.trimmed();
}

QString CariListesi::telefon2(const QString& isTel2, const QString& evTel2)
{
    return isTel2.trimmed().isEmpty() ? evTel2.trimmed() : isTel2.trimmed();
}

QString CariListesi::faks(const QString& isFax, const QString& isFax2)
{
    return isFax.trimmed().isEmpty() ? isFax2.trimmed() : isFax.trimmed();
}

QString CariListesi::tutarMetni(const CariListeToplami& t)
{
    // Equal sides count as debtor: 100 against 100 is labelled "(Borçlu)".
    return t.tutar().format(2)
           + (t.borc >= t.alacak ? QStringLiteral(" (Borçlu)") : QStringLiteral(" (Alacaklı)"));
}

// ---- general movement lists ----

GenelHareketKriteri GenelHareketKriteri::varsayilan(const QDate& bugun)
{
    // From the first of the current month to the given day: 17 March gives 1 March to 17 March.
    GenelHareketKriteri k;
    k.baslangic = QDate(bugun.year(), bugun.month(), 1);
    k.bitis = bugun;
    return k;
}

// Maps one ticked kind to the ISLEMKODU values it stands for. No code appears under two kinds, so
// ticking several never repeats one. Code 17 belongs to none of them, so its rows are listed only
// while no kind is ticked.
QList<int> GenelHareketKriteri::turKodlari(Tur tur)
{
    switch (tur) {
    case Devir: return {0};
    case Fatura: return {1, 2};
    case CariFisi: return {3, 4, 8, 9, 20, 21, 22, 23};
    case Havale: return {6};
    case Virman: return {5};
    case StokFisi: return {10, 11};
    case VisaKomisyon: return {7};
    case KasaFisi: return {12, 13};
    case GGiderler: return {14, 18, 19};
    case CekSenet: return {15, 16};
    case ServisHizmet: return {24};
    // TurSayisi is the number of kinds, used as the loop limit in kosul, and not a kind itself.
    case TurSayisi: break;
    }
    return {};
}

// Conditions refer to the movement as H and to its account as C. C exists only when kaynak joins
// it, so a statement using this condition must take its FROM from kaynak with the same criteria.
SqlKosulu GenelHareketListesi::kosul(const GenelHareketKriteri& k, bool ayrinti)
{
    SqlKosulu s;
    if (!k.kodBit.trimmed().isEmpty()) {
        s.ekle(QStringLiteral("H.CARIKOD <= :GKODBIT"));
        s.deger(QStringLiteral("GKODBIT"), k.kodBit.trimmed());
    }
    if (!k.kodBas.trimmed().isEmpty()) {
        s.ekle(QStringLiteral("H.CARIKOD >= :GKODBAS"));
        s.deger(QStringLiteral("GKODBAS"), k.kodBas.trimmed());
    }
    if (k.sMerkezi) {
        s.ekle(QStringLiteral("H.S_MERKEZI = :GSMERKEZI"));
        s.deger(QStringLiteral("GSMERKEZI"), *k.sMerkezi);
    }
    if (k.tarihSiniri) {
        s.ekle(QStringLiteral("H.TARIHSAAT >= :GBAS AND H.TARIHSAAT < :GBIT"));
        s.deger(QStringLiteral("GBAS"), QDateTime(k.baslangic, QTime(0, 0)));
        // The end is the midnight after the last day, and itself excluded: a range ending 31 March
        // stops before 1 April 00:00, so movements at any hour of the 31st are kept.
        s.deger(QStringLiteral("GBIT"), QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    ozelKodKosullari(s, k.ozelKod, QStringLiteral("C."), QStringLiteral("GKOD"));
    // Keeps a row only when one of its two amounts is above 0.
    if (k.sifirDevirGizle)
        s.ekle(QStringLiteral("(H.BORC > 0 OR H.ALACAK > 0)"));
    // The currency is a filter of the detailed list alone; in the plain list a chosen currency is
    // ignored.
    if (ayrinti && k.paraBirimi) {
        s.ekle(QStringLiteral("H.PARABIRIMI = :GPARABIRIMI"));
        s.deger(QStringLiteral("GPARABIRIMI"), *k.paraBirimi);
    }
    // A movement has one TIPI, so the ticked sides are alternatives and must be joined with OR.
    // None ticked adds no condition, which lists every side.
    if (k.devir || k.giris || k.cikis) {
        QStringList p;
        if (k.devir)
            p << QStringLiteral("H.TIPI = 0");
        if (k.giris)
            p << QStringLiteral("H.TIPI = 1");
        if (k.cikis)
            p << QStringLiteral("H.TIPI = 2");
        s.ekle(SqlKosulu::yaDa(p));
    }
    // The codes of all ticked kinds go into one list: Fatura and KasaFisi together give
    // H.ISLEMKODU IN (1,2,12,13). With nothing ticked the list is empty and the condition is left
    // out, as an empty IN () is not valid SQL.
    QList<int> kodlar;
    for (int t = 0; t < GenelHareketKriteri::TurSayisi; ++t)
        if (k.turler[t])
            kodlar += GenelHareketKriteri::turKodlari(GenelHareketKriteri::Tur(t));
    if (!kodlar.isEmpty())
        s.ekle(QStringLiteral("H.ISLEMKODU IN (") + kodListesi(kodlar) + QLatin1Char(')'));
    // Gives the ISLEMTURU value for each detail box by position. It needs at least DetaySayisi
    // entries, or the loop below reads past its end.
    static const int detayTurleri[] = {0, 1, 2, 3, 4, 5};
    QStringList d;
    for (int i = 0; i < GenelHareketKriteri::DetaySayisi; ++i)
        if (k.detaylar[i])
            d << QStringLiteral("H.ISLEMTURU = %1").arg(detayTurleri[i]);
    if (!d.isEmpty())
        s.ekle(SqlKosulu::yaDa(d));
    return s;
}

namespace {

// Must use the same blank test as ozelKodKosullari: if that added a C.KOD condition while this
// said no, the statement would name a table it never joined.
bool ozelKodVar(const GenelHareketKriteri& k)
{
    for (const QString& o : k.ozelKod)
        if (!o.trimmed().isEmpty())
            return true;
    return false;
}

QString kaynak(const GenelHareketKriteri& k, bool ayrinti)
{
    // The detailed list reads CARI_HAREKET_AYRINTI in place of CARI_HAREKET, both as H, so
    // conditions and column names work for either. The account is joined as C only when a special
    // code needs it.
    QString sql = ayrinti ? QStringLiteral(" FROM CARI_HAREKET_AYRINTI H") : QStringLiteral(" FROM CARI_HAREKET H");
    if (ozelKodVar(k))
        sql += QStringLiteral(" JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD");
    return sql;
}

// Returns fixed column names only, so the chosen order can be joined into the SQL. Yok returns an
// empty text, and sql then uses its default order alone.
QString siraKolonu(GenelHareketSirasi s)
{
    switch (s) {
    case GenelHareketSirasi::Yok: return {};
    case GenelHareketSirasi::CariKod: return QStringLiteral("H.CARIKOD");
    case GenelHareketSirasi::Tarih: return QStringLiteral("H.TARIHSAAT");
    case GenelHareketSirasi::IslemKodu: return QStringLiteral("H.ISLEMKODU");
    case GenelHareketSirasi::IslemTuru: return QStringLiteral("H.ISLEMTURU");
    case GenelHareketSirasi::Tipi: return QStringLiteral("H.TIPI");
    case GenelHareketSirasi::DosyaNo: return QStringLiteral("H.DOSYANO");
    case GenelHareketSirasi::Vade: return QStringLiteral("H.VADE");
    case GenelHareketSirasi::Aciklama: return QStringLiteral("H.ACIKLAMA");
    case GenelHareketSirasi::Borc: return QStringLiteral("H.BORC");
    case GenelHareketSirasi::Alacak: return QStringLiteral("H.ALACAK");
    case GenelHareketSirasi::SMerkezi: return QStringLiteral("H.S_MERKEZI");
    }
    return {};
}

} // namespace

QString GenelHareketListesi::sql(const GenelHareketKriteri& k, bool ayrinti, GenelHareketSirasi s)
{
    const SqlKosulu kos = kosul(k, ayrinti);
    QString sql = QStringLiteral(
        "SELECT H.INDEXNO, H.CARIKOD, B.ADISOYADI, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.BORC, "
        "H.ALACAK, H.IADE, H.ACIKLAMA, H.TIPI, H.ISLEMTURU, H.VADE, H.S_MERKEZI, "
        "K.LISTE_ADI AS ISLEM_ADI, T.LISTE_ADI AS TIPI_ADI, M.ACIKLAMA AS MERKEZ_ADI");
    // In the detailed list a null ISLEMTURU is named 'Stok' and one above 5 gets no name; 0 to 5
    // take theirs from CARI_ISLEM_TURLERI. The column is called ISLEMTURU_ADI in both lists, so
    // readers need not tell them apart.
    if (ayrinti)
        sql += QStringLiteral(", H.PARABIRIMI, P.KURADI, "
                              "CASE WHEN H.ISLEMTURU IS NULL THEN 'Stok' WHEN H.ISLEMTURU > 5 THEN NULL "
                              "ELSE U.ADI END AS ISLEMTURU_ADI");
    else
        sql += QStringLiteral(", U.ADI AS ISLEMTURU_ADI");
    sql += kaynak(k, ayrinti);
    // These joins only fetch names. They are LEFT joins so that a movement without a matching
    // account, code or centre row still appears, with an empty name, and the list stays in step
    // with toplamlar, which does not join them.
    sql += QStringLiteral(" LEFT JOIN CARI_BASLIK B ON B.CARIKOD = H.CARIKOD"
                          " LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU"
                          " LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI"
                          " LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU"
                          " LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI");
    if (ayrinti)
        sql += QStringLiteral(" LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI");
    sql += kos.whereIle();
    // The chosen column comes before the default order. Borc, for example, gives H.BORC, then
    // H.TARIHSAAT DESC and H.CARIKOD, with H.INDEXNO last to settle rows that are otherwise equal.
    const QString kolon = siraKolonu(s);
    sql += QStringLiteral(" ORDER BY ") + (kolon.isEmpty() ? QString() : kolon + QStringLiteral(", "))
           + QStringLiteral("H.TARIHSAAT DESC, H.CARIKOD") + (ayrinti ? QStringLiteral(", H.ACIKLAMA") : QString())
           + QStringLiteral(", H.INDEXNO");
    return sql;
}

void GenelHareketListesi::ac(Dataset& ds, const GenelHareketKriteri& k, bool ayrinti, GenelHareketSirasi s)
{
    // sql builds this condition a second time for its text. Both must get the same k and ayrinti,
    // or the names bound here would not match the parameters in the statement.
    const SqlKosulu kos = kosul(k, ayrinti);
    ds.close();
    ds.setReadOnly(true);
    ds.clearParams();
    ds.setSql(sql(k, ayrinti, s));
    kos.bagla(ds);
    ds.open();
}

// The detailed form returns one total per currency, so amounts in different currencies are not
// added together, and an empty list when nothing matches. The plain form returns a single total
// even without movements.
QList<GenelHareketToplami> GenelHareketListesi::toplamlar(const QSqlDatabase& db, const GenelHareketKriteri& k,
                                                          bool ayrinti)
{
    const SqlKosulu kos = kosul(k, ayrinti);
    Dataset ds(db);
    ds.setReadOnly(true);
    // KURADI is not a grouping column, so it needs an aggregate; MAX picks the one name that
    // belongs to the group's currency.
    if (ayrinti)
        ds.setSql(QStringLiteral("SELECT H.PARABIRIMI, MAX(P.KURADI) AS KURADI, SUM(H.BORC) AS BORC, "
                                 "SUM(H.ALACAK) AS ALACAK")
                  + kaynak(k, true) + QStringLiteral(" LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI")
                  + kos.whereIle() + QStringLiteral(" GROUP BY H.PARABIRIMI ORDER BY H.PARABIRIMI"));
    else
        ds.setSql(QStringLiteral("SELECT SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK") + kaynak(k, false)
                  + kos.whereIle());
    kos.bagla(ds);
    ds.open();
    QList<GenelHareketToplami> sonuc;
    for (ds.first(); !ds.eof(); ds.next()) {
        GenelHareketToplami t;
        // The plain query selects no currency columns, so these two fields keep their defaults
        // there.
        if (ayrinti) {
            t.paraBirimi = ds.value(QStringLiteral("PARABIRIMI")).toInt();
            t.paraBirimiAdi = ds.value(QStringLiteral("KURADI")).toString().trimmed();
        }
        t.borc = Decimal::fromVariant(ds.value(QStringLiteral("BORC")));
        t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
        sonuc << t;
    }
    return sonuc;
}

} // namespace darvo
