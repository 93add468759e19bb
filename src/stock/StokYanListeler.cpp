/*
 * Keeps the side lists of a stock card (special prices, equivalents, part numbers, lots and
 * warehouse totals) in step with the card through its STOKKODU. Prices are edited in their own
 * dataset, whose events check rights and values; the other lists are read-only, and equivalents
 * and part numbers change through direct SQL followed by a refresh. Bulk price work also goes
 * through SQL, after checkBrowseMode has settled a row being edited. The actions start from
 * stokKodu(), whose empty answer means that there is no stored card to work on.
 */
#include "stock/StokYanListeler.h"

#include "stock/StockDialogPicks.h"
#include "stock/StockPicks.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace darvo {

namespace {

// A dimension as typed: a plain number, with "." or one "," as the point.
std::optional<Decimal> boyut(QString text)
{
    text = text.trimmed();
    // "12,5" becomes "12.5". Text that already has a point, such as "1.234,5", or has several
    // commas goes to the parser unchanged, so no separator is guessed.
    if (!text.contains(u'.') && text.count(u',') == 1)
        text.replace(u',', u'.');
    return Decimal::parse(text);
}

} // namespace

// The handlers set here capture this, so the object must stay in place for as long as m_fiyatlar
// can fire them.
StokYanListeler::StokYanListeler(Dataset& kart, const QSqlDatabase& db, UserPort& port, YanListeEtkilesim etkilesim)
    : m_kart(kart),
      m_db(db),
      m_port(port),
      m_etkilesim(std::move(etkilesim)),
      m_fiyatlar(db),
      m_muadiller(db),
      m_parcaNolari(db),
      m_partiler(db),
      m_depolar(db)
{
    // The master link: STOKKODU of the card feeds STOKKODU of the list, which is the :STOKKODU
    // parameter in the lists defined by SQL.
    const QList<Dataset::Link> bag{{QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU")}};

    m_fiyatlar.setTable(QStringLiteral("STOK_FIYAT"));
    m_fiyatlar.setOrderBy(QStringLiteral("X, Y, Z"));
    m_fiyatlar.setMaster(&m_kart, bag);
    m_fiyatlar.beforeInsert += [this](Dataset&) {
        // A card not saved yet has no prices.
        if (stokKodu().isEmpty())
            UserPort::refuse();
        hak(u'E');
    };
    // Changing a price needs right D, where adding one needs E.
    m_fiyatlar.beforeEdit += [this](Dataset&) { hak(u'D'); };
    m_fiyatlar.beforePost += [this](Dataset& ds) {
        for (const char* alan : {"X", "Y", "Z"}) {
            // Only a missing dimension is refused here; a 0 that was entered passes.
            if (ds.isNull(QLatin1String(alan))) {
                m_port.warn(QStringLiteral("Hata"), QStringLiteral("Özel Fiyatın En, Boy ve Yüksekliği Girilmelidir."));
                UserPort::refuse();
            }
        }
        // Kept to the kuruş it is sold at (the database rounds as well).
        if (!ds.isNull(QStringLiteral("FIYAT")))
            ds.setValue(QStringLiteral("FIYAT"), ds.decimal(QStringLiteral("FIYAT")).round(2));
    };

    m_muadiller.setSql(QStringLiteral(
        "SELECT M.INDEXNO, M.STOKKODU, M.SIRA, M.MUADIL, S.STOKAD FROM STOK_MUADIL M "
        "LEFT JOIN STOK S ON S.STOKKODU = M.MUADIL WHERE M.STOKKODU = :STOKKODU ORDER BY M.SIRA, M.INDEXNO"));
    m_muadiller.setMaster(&m_kart, bag);
    // The rows are joined with the name from STOK, so they are changed by separate statements and
    // read again.
    m_muadiller.setReadOnly(true);

    m_parcaNolari.setSql(QStringLiteral(
        "SELECT ID, STOKKODU, PARCA_NO FROM STOK_URETICI_PARCA_NO WHERE STOKKODU = :STOKKODU ORDER BY ID"));
    m_parcaNolari.setMaster(&m_kart, bag);
    m_parcaNolari.setReadOnly(true);

    m_partiler.setSql(QStringLiteral(
        "SELECT INDEXNO, STOKKODU, PARTINO, URETIM_TARIHI, SON_KULLANIM_TARIHI, ADET FROM STOK_PARTINO_LISTESI "
        "WHERE STOKKODU = :STOKKODU ORDER BY PARTINO"));
    m_partiler.setMaster(&m_kart, bag);
    m_partiler.setReadOnly(true);

    // Left joins keep the quantity of a warehouse visible even when its name or shelf is not
    // found.
    m_depolar.setSql(QStringLiteral(
        "SELECT T.DEPONO, D.DEPOADI, T.MIKTAR, T.RAFNO, R.ACIKLAMA AS RAFADI FROM STOK_DEPO_TOPLAM T "
        "LEFT JOIN STOK_DEPO D ON D.DEPONO = T.DEPONO LEFT JOIN STOK_RAF R ON R.INDEXNO = T.RAFNO "
        "WHERE T.STOKKODU = :STOKKODU ORDER BY T.DEPONO"));
    m_depolar.setMaster(&m_kart, bag);
    m_depolar.setReadOnly(true);
}

void StokYanListeler::open()
{
    // Lists already open are left as they are; yenile is the call that reads them again.
    for (Dataset* ds : {&m_fiyatlar, &m_muadiller, &m_parcaNolari, &m_partiler, &m_depolar}) {
        if (!ds->isActive())
            ds->open();
    }
}

void StokYanListeler::yenile()
{
    // A list with a row being edited is passed over, so that a refresh does not cost the user what
    // he has typed.
    for (Dataset* ds : {&m_fiyatlar, &m_muadiller, &m_parcaNolari, &m_partiler, &m_depolar}) {
        if (!ds->isActive())
            ds->open();
        else if (!ds->isEditing())
            ds->refresh();
    }
}

// Trimmed, so that it can be compared with picked codes, which are trimmed too.
QString StokYanListeler::stokKodu() const
{
    // A card being inserted has no lists yet.
    if (!m_kart.isActive() || m_kart.isEmpty() || m_kart.state() == Dataset::State::Insert)
        return {};
    return m_kart.text(QStringLiteral("STOKKODU")).trimmed();
}

// Gives back nothing to test: the callers go straight on and count on require() to break off a
// refused action.
void StokYanListeler::hak(QChar harf)
{
    m_port.require(QString::fromLatin1(HakKodu), harf);
}

std::optional<StockChoice> StokYanListeler::stokSec()
{
    // A supplied hook replaces the dialog altogether, so the code that calls stokSec runs the same
    // way without the picker.
    if (m_etkilesim.stokSec)
        return m_etkilesim.stokSec();
    const auto secim = Pickers::pick<stock::StockPicker>();
    // The lists take one stock; a bulk hand-back is no choice here.
    if (!secim || secim->coklu || secim->satirlar.empty())
        return std::nullopt;
    return StockChoice{secim->ilk().STOKKODU, secim->ilk().PARABIRIMI};
}

std::optional<OzelFiyatDegisimi> StokYanListeler::degisimSor(const QString& baslik)
{
    if (m_etkilesim.degisimSor)
        return m_etkilesim.degisimSor(baslik);
    const auto d = Pickers::pick<FiyatDegisimSorusu>({baslik, 1});
    if (!d)
        return std::nullopt;
    const FiyatDegisimSatiri& r = d->satirlar[0];
    OzelFiyatDegisimi o;
    o.yon = r.cikar ? OzelFiyatDegisimi::Yon::Cikar : OzelFiyatDegisimi::Yon::Ekle;
    o.tur = r.yuzde ? OzelFiyatDegisimi::Tur::Yuzde : OzelFiyatDegisimi::Tur::Tutar;
    o.miktar = r.tutar;
    return o;
}

// ---- special prices ----

bool StokYanListeler::boyutFiltresi(const QString& en, const QString& boy, const QString& yukseklik)
{
    QList<QPair<QString, Decimal>> kosullar;
    const std::pair<const char*, const QString*> alanlar[] = {{"X", &en}, {"Y", &boy}, {"Z", &yukseklik}};
    for (const auto& [alan, metin] : alanlar) {
        // A blank box sets no condition. "10", blank and "2,5" keep the prices with X 10 and Z
        // 2.5, whatever their Y.
        if (metin->trimmed().isEmpty())
            continue;
        // Text that is not a number ends the call before the dataset is touched, so the filter in
        // force stays as it was.
        const std::optional<Decimal> d = boyut(*metin);
        if (!d)
            return false;
        kosullar.append({QLatin1String(alan), *d});
    }
    m_fiyatlar.checkBrowseMode();
    if (kosullar.isEmpty()) {
        m_fiyatlar.setFiltered(false);
        return true;
    }
    // The conditions are copied into the filter because it goes on being used after this call
    // returns. A price whose dimension is NULL does not match a condition on it.
    m_fiyatlar.setFilter([kosullar](const RecordView& r) {
        for (const auto& [alan, deger] : kosullar) {
            if (r.value(alan).isNull() || Decimal::fromVariant(r.value(alan)) != deger)
                return false;
        }
        return true;
    });
    m_fiyatlar.setFiltered(true);
    return true;
}

void StokYanListeler::fiyatEkle()
{
    if (m_fiyatlar.isEditing())
        return;
    m_fiyatlar.append();
}

void StokYanListeler::fiyatCikar()
{
    // The question comes last, so the user is not asked to confirm a deletion that has no row to
    // act on.
    if (m_fiyatlar.isEditing() || m_fiyatlar.isEmpty() || !silinsinMi())
        return;
    m_fiyatlar.remove();
    m_fiyatlar.refresh();
}

void StokYanListeler::fiyatKaydet()
{
    if (m_fiyatlar.isEditing())
        m_fiyatlar.post();
}

void StokYanListeler::fiyatIptal()
{
    if (m_fiyatlar.isEditing())
        m_fiyatlar.cancel();
}

void StokYanListeler::topluFiyatSil()
{
    const QString kod = stokKodu();
    if (kod.isEmpty() || !silinsinMi())
        return;
    // The delete goes by stock code alone, so prices hidden by a dimension filter are removed as
    // well.
    m_fiyatlar.checkBrowseMode();
    runQuery(m_db, QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOKKODU = ?"), {kod});
    m_fiyatlar.refresh();
}

bool StokYanListeler::fiyatKopyala()
{
    const QString bu = stokKodu();
    if (bu.isEmpty())
        return false;
    // Right E is needed for any copy; D is asked further down, and only when existing prices are
    // to be replaced.
    hak(u'E');
    const std::optional<StockChoice> kaynak = stokSec();
    // The stock itself has nothing to give: its replaced prices would be
    // deleted before they could be copied back.
    if (!kaynak || kaynak->code.trimmed().isEmpty() || kaynak->code.trimmed() == bu)
        return false;
    const QString s = kaynak->code.trimmed();
    const bool degistir = m_port.ask(ayniFiyatSorusu());
    if (degistir)
        hak(u'D');

    m_fiyatlar.checkBrowseMode();
    Transaction islem(m_db);
    if (degistir) {
        // Removes the stock's own prices for sizes the source also has, which lets the insert
        // below bring them in. Say this stock has 10x20x1 and 5x5x1 and the source has 10x20x1 and
        // 8x8x1. With a yes, 10x20x1 takes the source's price, 5x5x1 stays and 8x8x1 is added;
        // with a no, only 8x8x1 is added.
        runQuery(m_db,
                 QStringLiteral("DELETE FROM STOK_FIYAT T WHERE T.STOKKODU = ? AND EXISTS (SELECT 1 FROM STOK_FIYAT S "
                                "WHERE S.STOKKODU = ? AND S.X = T.X AND S.Y = T.Y AND S.Z = T.Z)"),
                 {bu, s});
    }
    runQuery(m_db,
             QStringLiteral("INSERT INTO STOK_FIYAT (STOKKODU, X, Y, Z, FIYAT, MALIYET) "
                            "SELECT CAST(? AS VARCHAR(30)), S.X, S.Y, S.Z, S.FIYAT, S.MALIYET FROM STOK_FIYAT S "
                            "WHERE S.STOKKODU = ? AND NOT EXISTS (SELECT 1 FROM STOK_FIYAT T "
                            "WHERE T.STOKKODU = ? AND T.X = S.X AND T.Y = S.Y AND T.Z = S.Z)"),
             {bu, s, bu});
    // Delete and insert become visible together; the card and the list are read again after that,
    // so they show the stored result.
    islem.commit();
    m_kart.refreshRecord();
    m_fiyatlar.refresh();
    m_port.warn(QStringLiteral("Bilgilendirme"), kopyalandiMetni());
    return true;
}

bool StokYanListeler::fiyatDegistir()
{
    if (stokKodu().isEmpty())
        return false;
    hak(u'D');
    const std::optional<OzelFiyatDegisimi> d = degisimSor({});
    if (!d || d->bos())
        return false;
    fiyatlariDegistir(*d);
    return true;
}

bool StokYanListeler::maliyetDegistir()
{
    if (stokKodu().isEmpty())
        return false;
    hak(u'D');
    const std::optional<OzelFiyatDegisimi> d = degisimSor(maliyetBasligi());
    // The cost change counts the amount to the kuruş.
    if (!d || d->miktar.round(2) <= Decimal(0))
        return false;
    maliyetleriDegistir(*d);
    return true;
}

// Checks the code, the change and the right itself, so it can also be called without the dialog.
// Prices that are NULL, zero or negative are left out by the WHERE clause.
void StokYanListeler::fiyatlariDegistir(const OzelFiyatDegisimi& d)
{
    const QString kod = stokKodu();
    if (kod.isEmpty() || d.bos())
        return;
    hak(u'D');
    // A percentage of each price, or an amount; kept to two decimals.
    const QString sql = d.tur == OzelFiyatDegisimi::Tur::Yuzde
        ? QStringLiteral("UPDATE STOK_FIYAT SET FIYAT = CAST(FIYAT + FIYAT * CAST(? AS NUMERIC(18, 4)) / 100 "
                         "AS NUMERIC(18, 2)) WHERE STOKKODU = ? AND FIYAT > 0")
        : QStringLiteral("UPDATE STOK_FIYAT SET FIYAT = CAST(FIYAT + CAST(? AS NUMERIC(18, 4)) AS NUMERIC(18, 2)) "
                         "WHERE STOKKODU = ? AND FIYAT > 0");
    m_fiyatlar.checkBrowseMode();
    Transaction islem(m_db);
    // The signed amount goes in as text with four decimals and is cast by the database, which
    // avoids binary fractions. For a price of 80, 12.5 percent gives 80 + 80 * 12.5 / 100 = 90.00,
    // and -12.5 percent gives 70.00.
    runQuery(m_db, sql, {d.isaretli().round(4).toString(), kod});
    islem.commit();
    m_kart.refreshRecord();
    m_fiyatlar.refresh();
}

// The amount must be positive after rounding, and the direction comes from yon alone. An amount of
// 0.004 rounds to 0.00 and ends the call before any right is asked.
void StokYanListeler::maliyetleriDegistir(const OzelFiyatDegisimi& d)
{
    const QString kod = stokKodu();
    // The amount counts to the kuruş; the costs keep their own decimals.
    const Decimal miktar = d.miktar.round(2);
    if (kod.isEmpty() || miktar <= Decimal(0))
        return;
    hak(u'D');
    // Taking 12.5 percent off a cost of 40 sends -12.50 and stores 40 - 5 = 35. The result is not
    // cast to two decimals as the prices are.
    const Decimal isaretli = d.yon == OzelFiyatDegisimi::Yon::Cikar ? -miktar : miktar;
    const QString sql = d.tur == OzelFiyatDegisimi::Tur::Yuzde
        ? QStringLiteral("UPDATE STOK_FIYAT SET MALIYET = MALIYET + MALIYET * CAST(? AS NUMERIC(9, 2)) / 100 "
                         "WHERE STOKKODU = ? AND MALIYET > 0")
        : QStringLiteral("UPDATE STOK_FIYAT SET MALIYET = MALIYET + CAST(? AS NUMERIC(18, 2)) "
                         "WHERE STOKKODU = ? AND MALIYET > 0");
    m_fiyatlar.checkBrowseMode();
    Transaction islem(m_db);
    runQuery(m_db, sql, {isaretli.toString(), kod});
    islem.commit();
    m_kart.refreshRecord();
    m_fiyatlar.refresh();
}

// ---- equivalents ----

bool StokYanListeler::muadilEkle()
{
    if (stokKodu().isEmpty())
        return false;
    // Asked before the picker opens, so a user without the right does not choose a stock in vain.
    hak(u'E');
    const std::optional<StockChoice> secilen = stokSec();
    if (!secilen || secilen->code.trimmed().isEmpty())
        return false;
    return muadilEkle(secilen->code.trimmed());
}

// Repeats the checks of the version with the picker, since it can be called directly with a typed
// code. The new row goes last: after orders 1, 2 and 5 it gets 6, and the first equivalent of a
// stock gets 1.
bool StokYanListeler::muadilEkle(const QString& muadilText)
{
    const QString bu = stokKodu();
    const QString muadil = muadilText.trimmed();
    if (bu.isEmpty() || muadil.isEmpty())
        return false;
    hak(u'E');
    if (muadil == bu) {
        m_port.warn(QStringLiteral("Uyarı"), muadilKendisiMetni());
        return false;
    }
    // Looks in one direction only: whether the other stock lists this one as its equivalent plays
    // no part.
    QSqlQuery var = runQuery(m_db, QStringLiteral("SELECT COUNT(*) FROM STOK_MUADIL WHERE STOKKODU = ? AND MUADIL = ?"),
                             {bu, muadil});
    if (var.next() && var.value(0).toInt() > 0) {
        m_port.warn(QStringLiteral("Uyarı"), muadilVarMetni());
        return false;
    }
    // The next order number in the same statement as the row.
    runQuery(m_db,
             QStringLiteral("INSERT INTO STOK_MUADIL (STOKKODU, MUADIL, SIRA) "
                            "SELECT CAST(? AS VARCHAR(30)), CAST(? AS VARCHAR(30)), COALESCE(MAX(SIRA), 0) + 1 "
                            "FROM STOK_MUADIL WHERE STOKKODU = ?"),
             {bu, muadil, bu});
    // The row was inserted behind the dataset's back, so it can be located only after the refresh.
    m_muadiller.refresh();
    m_muadiller.locate(QStringLiteral("MUADIL"), muadil);
    return true;
}

void StokYanListeler::muadilCikar()
{
    satirCikar(m_muadiller, QStringLiteral("DELETE FROM STOK_MUADIL WHERE INDEXNO = ?"), QStringLiteral("INDEXNO"));
}

// ---- part numbers ----

bool StokYanListeler::parcaNoEkle()
{
    const QString bu = stokKodu();
    if (bu.isEmpty())
        return false;
    hak(u'E');
    const std::optional<QString> no =
        m_port.prompt(QStringLiteral("Üretici Parça No "), QStringLiteral("Üretici Parça No Giriniz"), {}, 30);
    // Cancelling and entering only spaces both leave without a row.
    if (!no || no->trimmed().isEmpty())
        return false;
    runQuery(m_db, QStringLiteral("INSERT INTO STOK_URETICI_PARCA_NO (STOKKODU, PARCA_NO) VALUES (?, ?)"),
             {bu, no->trimmed()});
    m_parcaNolari.refresh();
    m_parcaNolari.locate(QStringLiteral("PARCA_NO"), no->trimmed());
    return true;
}

void StokYanListeler::parcaNoCikar()
{
    satirCikar(m_parcaNolari, QStringLiteral("DELETE FROM STOK_URETICI_PARCA_NO WHERE ID = ?"), QStringLiteral("ID"));
}

// The right comes before the question, so a user who may not delete is never asked to confirm.
bool StokYanListeler::silinsinMi()
{
    hak(u'S');
    return m_port.ask(silSorusu());
}

// Deletes the current row of a list that is itself read-only. The field named by anahtar supplies
// the single parameter of silSql, so the two must refer to the same key column.
void StokYanListeler::satirCikar(Dataset& liste, const QString& silSql, const QString& anahtar)
{
    if (liste.isEmpty() || stokKodu().isEmpty() || !silinsinMi())
        return;
    runQuery(m_db, silSql, {liste.value(anahtar)});
    liste.refresh();
}

} // namespace darvo
