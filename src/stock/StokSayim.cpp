/*
 * Runs stock count sheets over a master dataset of sheets and four read-only detail datasets that
 * show the current sheet's rows, one in full and three filtered by difference. Free functions
 * build the SQL, the filters, the colours and the price; the class adds rights, warnings and
 * transactions around them. The current sheet's key, 0 when there is no saved one, decides whether
 * a bulk step runs at all. Rows are written by SQL past the datasets, which is why successful
 * writes end by reading them again. A posted sheet is stopped first by its loaded flag, and for
 * count entry and deletion also by translating the database's refusal.
 */
#include "stock/StokSayim.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "stock/StokYardimcilari.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo::stock {

namespace {

const QString kSayimUyari = QStringLiteral("Uyarı");

// Keeps an empty field apart from a 0: empty adds no quantity condition to the selection, while 0
// selects the stocks whose quantity is exactly 0.
std::optional<Decimal> sayimDegeri(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

} // namespace

QString sayimAktarilmisMesaji()
{
    return QStringLiteral("Fiş Aktarılmış Değişiklik Yapılamaz");
}

bool sayimAktarilmisHatasi(const DatabaseError& e)
{
    // The refusal is recognised by this text inside the message, so the name the database raises
    // and this literal have to change together.
    return e.message().contains(QLatin1String("SAYIM_AKTARILMIS"));
}

// Placeholders are positional, so SQL text and values must grow in the same order. The sheet's key
// comes first because its placeholder stands in the select list, ahead of every condition. The IS
// NOT NULL condition is present in both forms, which lets each later condition simply begin with
// AND.
SayimListesiSorgusu sayimListesiSorgusu(qint64 fis, const SayimSecimi& s)
{
    SayimListesiSorgusu q;
    q.values << fis;
    const bool depolu = s.depo.has_value();
    if (depolu)
        q.sql = QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, MIKTAR, STOKKODU, STOKAD, DEPO, RAF) "
                               "SELECT ?, T.MIKTAR, S.STOKKODU, S.STOKAD, T.DEPONO, R.ACIKLAMA FROM STOK S "
                               "JOIN STOK_DEPO_TOPLAM T ON T.STOKKODU = S.STOKKODU "
                               "LEFT JOIN STOK_RAF R ON R.INDEXNO = T.RAFNO WHERE S.STOKKODU IS NOT NULL");
    else
        q.sql = QStringLiteral("INSERT INTO STOK_SAYIM_AYRINTI (LINEINDEX, MIKTAR, STOKKODU, STOKAD, RAF) "
                               "SELECT ?, S.MIKTAR, S.STOKKODU, S.STOKAD, R.ACIKLAMA FROM STOK S "
                               "LEFT JOIN STOK_RAF R ON R.INDEXNO = S.RAFNO WHERE S.STOKKODU IS NOT NULL");
    // Appends one condition with its value; the text must hold exactly one placeholder, or every
    // later value shifts to the wrong condition.
    const auto kosul = [&q](const QString& metin, const QVariant& deger) {
        q.sql += QStringLiteral(" AND ") + metin;
        q.values << deger;
    };
    // The range compares codes as text, not as numbers: an upper bound of "A2" lets "A19" in but
    // leaves "A25" out.
    if (!s.kodBas.isEmpty())
        kosul(QStringLiteral("S.STOKKODU >= ?"), s.kodBas);
    if (!s.kodSon.isEmpty())
        kosul(QStringLiteral("S.STOKKODU <= ?"), s.kodSon);
    static const char* const ozelKodlar[] = {"S.OZELKOD1 = ?", "S.OZELKOD2 = ?", "S.OZELKOD3 = ?", "S.OZELKOD4 = ?"};
    for (int i = 0; i < 4; ++i)
        if (!s.ozelKod[i].trimmed().isEmpty())
            kosul(QString::fromLatin1(ozelKodlar[i]), s.ozelKod[i].trimmed());
    // On a warehouse sheet the quantity is compared in the warehouse's own total, the same column
    // that is copied into the row, not in the stock's overall quantity.
    if (s.miktar)
        kosul(depolu ? QStringLiteral("T.MIKTAR = ?") : QStringLiteral("S.MIKTAR = ?"), QVariant::fromValue(*s.miktar));
    if (depolu)
        kosul(QStringLiteral("T.DEPONO = ?"), *s.depo);
    if (s.stokGrubu)
        kosul(QStringLiteral("S.STOKGURUBU = ?"), *s.stokGrubu);
    if (s.ureticiKodu)
        kosul(QStringLiteral("S.URETICIKODU = ?"), *s.ureticiKodu);
    if (s.sadeceAktif)
        q.sql += QStringLiteral(" AND S.AKTIF = 1");
    q.sql += QStringLiteral(" ORDER BY S.STOKKODU");
    return q;
}

QString sayimAlani(SayimNo n)
{
    // Count 1 leaves the switch and shares the final return, which also serves as the fallback.
    // Since the result is one of three fixed names, it can be joined into SQL, where a column name
    // cannot be bound.
    switch (n) {
    case SayimNo::Iki:
        return QStringLiteral("SAYIM2");
    case SayimNo::Uc:
        return QStringLiteral("SAYIM3");
    case SayimNo::Bir:
        break;
    }
    return QStringLiteral("SAYIM1");
}

// With a quantity of 10, a count of 12 falls under Artan, 7 under Azalan and 0 under Sifirlanan.
// The "> 0" parts keep a zero count out of the first two. A count of 10 appears only in the full
// list, and so does an empty count, because comparing NULL in SQL is never true.
QString gorunumKosulu(SayimGorunumu g, SayimNo n)
{
    const QString s = sayimAlani(n);
    switch (g) {
    case SayimGorunumu::Artan:
        return QStringLiteral("MIKTAR < ") + s + QStringLiteral(" AND ") + s + QStringLiteral(" > 0");
    case SayimGorunumu::Azalan:
        return s + QStringLiteral(" < MIKTAR AND ") + s + QStringLiteral(" > 0");
    case SayimGorunumu::Sifirlanan:
        return s + QStringLiteral(" = 0");
    case SayimGorunumu::Hepsi:
        break;
    }
    return QString();
}

std::optional<quint32> sayimSatirRengi(const Decimal& miktar, const std::optional<Decimal>& sayim1,
                                       const std::optional<Decimal>& sayim2, const std::optional<Decimal>& sayim3)
{
    struct Renkler {
        quint32 fazla, eksik, esit;
    };
    static constexpr Renkler birinci{0xFCDBD8, 0xC4C4FF, 0xC1DFFD};
    static constexpr Renkler sonraki{0xF9C4BF, 0x8080FF, 0x8FC6FC};
    std::optional<quint32> renk;
    // An empty count leaves the colour of the earlier ones standing. With quantity 10, count 1 at
    // 12, count 2 empty and count 3 at 10, the colour is first D8DBFC and ends as FCC68F, the
    // "equal" colour of the later counts with its bytes swapped.
    const auto karsilastir = [&](const std::optional<Decimal>& sayim, const Renkler& r) {
        if (!sayim)
            return;
        const int c = *sayim > miktar ? 1 : (*sayim < miktar ? -1 : 0);
        renk = bgrToRgb(c > 0 ? r.fazla : (c < 0 ? r.eksik : r.esit));
    };
    karsilastir(sayim1, birinci);
    karsilastir(sayim2, sonraki);
    karsilastir(sayim3, sonraki);
    return renk;
}

quint32 sayimSeciliRengi()
{
    return bgrToRgb(0xFF9F40);
}

Decimal hesaplananSayimFiyati(const Decimal& fiyat, const Decimal& oran)
{
    // A zero or negative rate returns the price untouched, without rounding, so a negative rate
    // never lowers it.
    if (oran.sign() <= 0)
        return fiyat;
    // Parsed from text so that the factor is an exact decimal. For 19.99 at 7.5 the multiplier is
    // 1.075 and the result 21.48925.
    static const Decimal yuzdeBir = *Decimal::parse("0.01");
    return (fiyat * (oran * yuzdeBir + Decimal(1))).round(6);
}

// ------------------------------------------------------------------ StokSayim

StokSayim::StokSayim(const QSqlDatabase& db, UserPort& port)
    : m_db(db), m_port(port), m_fisler(db), m_satirlar(db), m_artan(db), m_azalan(db), m_sifirlanan(db)
{
    // The handlers below capture this object and the detail datasets hold a pointer to the sheets,
    // so the object must stay at its address while they are in use.
    m_fisler.setTable(QStringLiteral("STOK_SAYIM_BASLIK"));
    m_fisler.setOrderBy(QStringLiteral("INDEXNO"));
    m_fisler.beforeInsert += [this](Dataset&) { m_port.require(kSayimHakKodu, hak::Ekle); };
    // The posted check comes before the right, so a user of a posted sheet gets the warning about
    // posting whatever rights they hold.
    m_fisler.beforeEdit += [this](Dataset&) {
        if (aktarildiysaUyar())
            UserPort::refuse();
        m_port.require(kSayimHakKodu, hak::Degistir);
    };
    m_fisler.beforeDelete += [this](Dataset&) { m_port.require(kSayimHakKodu, hak::Sil); };
    m_fisler.onNewRecord += [](Dataset& ds) {
        ds.setValue(QStringLiteral("INDEXNO"), 0);
        ds.setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
        ds.setValue(QStringLiteral("AKTIF"), 1);
        ds.setValue(QStringLiteral("ISLENMIS"), 0);
    };
    // Each detail dataset follows the current sheet through LINEINDEX = INDEXNO. They are
    // read-only because counts are changed by SQL statements in this class, where the rights and
    // the posted state are checked.
    for (Dataset* d : {&m_satirlar, &m_artan, &m_azalan, &m_sifirlanan}) {
        d->setTable(QStringLiteral("STOK_SAYIM_AYRINTI"));
        d->setOrderBy(QStringLiteral("RAF, STOKKODU"));
        d->setMaster(&m_fisler, {{QStringLiteral("LINEINDEX"), QStringLiteral("INDEXNO")}});
        d->setReadOnly(true);
    }
    sayimSec(SayimNo::Bir);
}

Dataset& StokSayim::gorunum(SayimGorunumu g)
{
    switch (g) {
    case SayimGorunumu::Artan:
        return m_artan;
    case SayimGorunumu::Azalan:
        return m_azalan;
    case SayimGorunumu::Sifirlanan:
        return m_sifirlanan;
    case SayimGorunumu::Hepsi:
        break;
    }
    return m_satirlar;
}

// The sheets open first and move to the highest key, so the details open directly on that sheet's
// rows.
void StokSayim::ac()
{
    m_fisler.open();
    m_fisler.last();
    for (Dataset* d : {&m_satirlar, &m_artan, &m_azalan, &m_sifirlanan})
        d->open();
}

// A sheet still being inserted carries only the placeholder key, so it counts as no sheet and no
// row can be tied to it.
qint64 StokSayim::fis() const
{
    if (!m_fisler.isActive() || m_fisler.isEmpty() || m_fisler.state() == Dataset::State::Insert)
        return 0;
    return m_fisler.toLongLong(QStringLiteral("INDEXNO"));
}

// Reads the flag as last loaded. A sheet posted elsewhere since then still looks open here until
// its record is read again.
bool StokSayim::islenmis() const
{
    return m_fisler.isActive() && !m_fisler.isEmpty() && m_fisler.toInt(QStringLiteral("ISLENMIS")) != 0;
}

bool StokSayim::aktarildiysaUyar() const
{
    if (!islenmis())
        return false;
    m_port.warn(kSayimUyari, sayimAktarilmisMesaji());
    return true;
}

// The bare throw passes on the exception being handled with its type intact. It is valid only
// while a handler is running; called outside one, it would end the program.
void StokSayim::aktarildigiIcinReddedildi(const DatabaseError& e) const
{
    // Called from the handler: any other error goes on as it came.
    if (!sayimAktarilmisHatasi(e))
        throw;
    m_port.warn(kSayimUyari, sayimAktarilmisMesaji());
}

// The key is tested first, so the posted warning appears only when there is a saved sheet to warn
// about.
qint64 StokSayim::degisecekFis() const
{
    const qint64 f = fis();
    return f == 0 || aktarildiysaUyar() ? 0 : f;
}

bool StokSayim::satirVar() const
{
    const qint64 f = fis();
    if (f == 0)
        return false;
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 1 FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?"), {f});
    return q.next();
}

void StokSayim::yeniFis()
{
    m_fisler.checkBrowseMode();
    m_fisler.append();
}

// A new sheet has to pass through here before its rows can be built: until it is posted, fis()
// gives 0 and listeOlustur returns 0 without writing.
void StokSayim::kaydet()
{
    if (m_fisler.isEditing())
        m_fisler.post();
    m_fisler.refreshRecord();
}

SayimSecimi StokSayim::secim(const QString& kodBas, const QString& kodSon) const
{
    SayimSecimi s;
    s.kodBas = kodBas.trimmed();
    s.kodSon = kodSon.trimmed();
    // An empty field gives no value rather than 0, which would otherwise become a condition on
    // warehouse, group or producer 0.
    const auto sayi = [this](const char* alan) -> std::optional<int> {
        const QVariant v = m_fisler.value(QString::fromLatin1(alan));
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        return v.toInt();
    };
    for (int i = 0; i < 4; ++i)
        s.ozelKod[i] = m_fisler.text(QStringLiteral("OZELKOD%1").arg(i + 1)).trimmed();
    s.miktar = sayimDegeri(m_fisler.value(QStringLiteral("MIKTAR")));
    s.depo = sayi("DEPO");
    s.stokGrubu = sayi("STOKGURUBU");
    s.ureticiKodu = sayi("URETICIKODU");
    s.sadeceAktif = m_fisler.toInt(QStringLiteral("AKTIF")) == 1;
    return s;
}

int StokSayim::listeOlustur(const QString& kodBas, const QString& kodSon)
{
    const qint64 f = degisecekFis();
    if (f == 0)
        return 0;
    m_port.require(kSayimHakKodu, hak::Ekle);
    const SayimListesiSorgusu q = sayimListesiSorgusu(f, secim(kodBas, kodSon));
    int adet = 0;
    runInTransaction(m_db, [&] {
        QSqlQuery r = runQuery(m_db, q.sql, q.values);
        adet = r.numRowsAffected();
        return true;
    });
    yenile();
    return adet;
}

// Requiring all three counts to be empty protects any count already entered, and makes a second
// run change nothing. A row with quantity -4 gets count 0 and then shows under Sifirlanan while
// count 1 is chosen. SAYIM1 is written whichever count is selected.
int StokSayim::eksileriSifirla()
{
    const qint64 f = degisecekFis();
    if (f == 0)
        return 0;
    m_port.require(kSayimHakKodu, hak::Degistir);
    QSqlQuery r = runWrite(m_db,
                           QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET SAYIM1 = 0 WHERE LINEINDEX = ? AND MIKTAR < 0 "
                                          "AND SAYIM1 IS NULL AND SAYIM2 IS NULL AND SAYIM3 IS NULL"),
                           {f});
    const int adet = r.numRowsAffected();
    yenile();
    return adet;
}

// Only open views are read again, because the constructor calls this to set the first filters
// before anything is opened. The full list has no count filter and needs no change.
void StokSayim::sayimSec(SayimNo n)
{
    m_sayim = n;
    m_artan.setWhere(gorunumKosulu(SayimGorunumu::Artan, n));
    m_azalan.setWhere(gorunumKosulu(SayimGorunumu::Azalan, n));
    m_sifirlanan.setWhere(gorunumKosulu(SayimGorunumu::Sifirlanan, n));
    for (Dataset* d : {&m_artan, &m_azalan, &m_sifirlanan})
        if (d->isActive())
            d->refresh();
}

// Tries the text as a code on this sheet, then as a barcode, then as any stock's code, so a code
// on the sheet wins over an equal barcode. A stock found with no row means it exists but is not on
// this sheet; no stock at all means the text matched nothing.
SayimArama StokSayim::ara(const QString& metin) const
{
    SayimArama a;
    const QString t = metin.trimmed();
    const qint64 f = fis();
    if (t.isEmpty())
        return a;
    // Should a code stand on several rows of the sheet, the lowest key is taken, so repeated
    // lookups lead to the same row.
    const auto satirOf = [&](const QString& kod) -> std::optional<qint64> {
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT FIRST 1 INDEXNO FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ? "
                                              "AND STOKKODU = ? ORDER BY INDEXNO"),
                               {f, kod});
        if (q.next())
            return q.value(0).toLongLong();
        return std::nullopt;
    };
    if (const auto s = satirOf(t)) {
        a.stokVar = true;
        a.stokKodu = t;
        a.satir = s;
        return a;
    }
    // Not a code on the sheet: a barcode, or a stock that is not on it.
    std::optional<SecilenStok> stok = stokBul(m_db, StokKolon::Barkod, t);
    if (!stok)
        stok = stokBul(m_db, StokKolon::Kod, t);
    if (!stok)
        return a;
    a.stokVar = true;
    a.stokKodu = stok->STOKKODU;
    a.satir = satirOf(stok->STOKKODU);
    return a;
}

// The left joins keep the row even when its stock or unit record is gone. An unknown row key
// returns an entry with only the rate filled in.
SayimGirisi StokSayim::giris(qint64 satir, SayimFiyatTuru tur, const Decimal& oran) const
{
    SayimGirisi g;
    g.oran = oran;
    QSqlQuery r = runQuery(m_db,
                           QStringLiteral("SELECT A.STOKKODU, A.STOKAD, A.") + sayimAlani(m_sayim)
                               + QStringLiteral(", S.ALISFIYATI, S.MALIYETORT, S.SONSATISFIYATI, B.BIRIMADI, "
                                                "S.PARABIRIMI, S.STOKAD FROM STOK_SAYIM_AYRINTI A "
                                                "LEFT JOIN STOK S ON S.STOKKODU = A.STOKKODU "
                                                "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                                                "WHERE A.INDEXNO = ?"),
                           {satir});
    if (!r.next())
        return g;
    g.stokKodu = r.value(0).toString().trimmed();
    g.stokAdi = r.value(1).toString().trimmed();
    if (g.stokAdi.isEmpty())
        g.stokAdi = r.value(8).toString().trimmed();
    g.adet = Decimal::fromVariant(r.value(2));
    // The price kind's number is an offset into the select list: 0 reads column 3 (ALISFIYATI), 1
    // column 4 (MALIYETORT), 2 column 5 (SONSATISFIYATI). The enum values and the order of these
    // columns must change together.
    g.fiyat = Decimal::fromVariant(r.value(3 + static_cast<int>(tur)));
    g.fiyatYazilabilir = g.fiyat.isZero();
    g.birimAdi = r.value(6).toString().trimmed();
    g.paraBirimi = r.value(7).toInt();
    return g;
}

// Only the chosen count's column is written, but price and currency exist once per row, so
// entering a later count replaces those stored with an earlier one.
bool StokSayim::sayimYaz(qint64 satir, const SayimSonucu& sonuc)
{
    if (aktarildiysaUyar())
        return false;
    m_port.require(kSayimHakKodu, hak::Degistir);
    try {
        runWrite(m_db,
                 QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET ") + sayimAlani(m_sayim)
                     + QStringLiteral(" = ?, FIYAT = ?, PARABIRIMI = ? WHERE INDEXNO = ?"),
                 {QVariant::fromValue(sonuc.adet), QVariant::fromValue(sonuc.fiyat), sonuc.paraBirimi, satir});
    } catch (const DatabaseError& e) {
        aktarildigiIcinReddedildi(e);
        // Loads the posted flag the database acted on, so the next attempt is stopped by the check
        // at the top.
        m_fisler.refreshRecord();
        return false;
    }
    yenile();
    return true;
}

// The posted check and the question come before the right, and a missing right ends in false like
// a declined question.
bool StokSayim::sil()
{
    const qint64 f = degisecekFis();
    if (f == 0)
        return false;
    if (!m_port.ask(QStringLiteral("Stok Sayım fişi SİLİNECEK. Devam Edilsin mi?")))
        return false;
    if (!m_port.allowed(kSayimHakKodu, hak::Sil))
        return false;
    try {
        // Rows go before their sheet, and the shared transaction keeps both if either delete is
        // refused.
        runInTransaction(m_db, [&] {
            runQuery(m_db, QStringLiteral("DELETE FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ?"), {f});
            runQuery(m_db, QStringLiteral("DELETE FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?"), {f});
            return true;
        });
    } catch (const DatabaseError& e) {
        aktarildigiIcinReddedildi(e);
        m_fisler.refresh();
        return false;
    }
    // The sheets are read first, so the row views are then read for whichever sheet has become
    // current.
    m_fisler.refresh();
    yenile();
    return true;
}

// All four are read together because one changed count can move a row from one difference view to
// another.
void StokSayim::yenile()
{
    for (Dataset* d : {&m_satirlar, &m_artan, &m_azalan, &m_sifirlanan})
        if (d->isActive())
            d->refresh();
}

} // namespace darvo::stock
