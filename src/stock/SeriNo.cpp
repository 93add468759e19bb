/*
 * Gathers the serial numbers of a document line and writes them to STOK_SERINO together with the
 * line. seriNolariSor decides whether a dialog is needed, SeriNoSecimi holds what the user types,
 * generates or marks, and satirlaKaydet saves the line first, because yaz needs its key. A row
 * stands for one unit: a receipt line owns it through the GIRIS columns, and an issue line claims
 * it by filling the CIKIS columns, which are empty while the unit is in stock. Database errors
 * that mean a clash become SeriNoHatasi; others pass on unchanged.
 */
#include "stock/SeriNo.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "stock/SerialPicks.h"

#include <QSet>
#include <QSqlQuery>

#include <climits>

namespace darvo::stock {

namespace {

constexpr int SeriNoUzunlugu = 30; // STOK_SERINO.SERINO
constexpr int UretilenHane = 8;    // digits after a generated number's prefix

QString girisMesaji(int adet)
{
    return QStringLiteral("Lüfen ") + QString::number(adet) + QStringLiteral(" Adet Giriş yapınız");
}

QString zatenVarMesaji(const QString& seriNo)
{
    return seriNo + QStringLiteral(" Nolu Seri No Bu Stokta Zaten Var ! Seri Nolar Kaydedilmedi.");
}

QString stoktaYokMesaji(const QString& seriNo)
{
    return seriNo + QStringLiteral(" Nolu Seri No Stokta Değil ! Seri Nolar Kaydedilmedi.");
}

// Another transaction holds or has taken the same number or unit: the
// unique key of the units in stock, or a row locked or changed meanwhile.
bool cakisma(const DatabaseError& e)
{
    switch (classifyEngineError(e)) {
    case EngineErrorKind::DuplicateKey:
    case EngineErrorKind::Locked:
    case EngineErrorKind::ChangedOrDeleted:
        return true;
    default:
        return false;
    }
}

// The line's columns by direction; fixed texts of the program.
QString satirKosulu(SeriIslem islem)
{
    // Both texts take the line key first and the document kind second, so callers bind the same
    // pair for either direction. The kind is compared too, which keeps equal line keys of
    // different document kinds apart.
    return islem == SeriIslem::Giris ? QStringLiteral("GIRIS_LINEINDEX = ? AND GIRIS_TIPI = ?")
                                     : QStringLiteral("CIKIS_LINEINDEX = ? AND CIKIS_TIPI = ?");
}

struct SatirSerisi {
    qint64 indexNo;
    QString stokKodu;
    QString seriNo;
};

// Every row the line holds, whatever its stock (the line may have changed
// its stock since).
std::vector<SatirSerisi> satirSerileri(const QSqlDatabase& db, SeriIslem islem, int fisTipi, qint64 lineIndex)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT INDEXNO, STOKKODU, SERINO FROM STOK_SERINO WHERE ")
                               + satirKosulu(islem) + QStringLiteral(" ORDER BY SERINO"),
                           {lineIndex, fisTipi});
    // The rows are copied out in full before the caller starts to change the same table.
    std::vector<SatirSerisi> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// An issue taken back: the unit is in stock again, unless the same number
// came in again meanwhile (a return), which the database refuses.
void stogaGeriAl(const QSqlDatabase& db, const SatirSerisi& r)
{
    try {
        runQuery(db, QStringLiteral("UPDATE STOK_SERINO SET CIKIS_LINEINDEX = NULL, CIKIS_TIPI = NULL WHERE INDEXNO = ?"),
                 {r.indexNo});
    } catch (const DatabaseError& e) {
        if (cakisma(e))
            throw SeriNoHatasi(zatenVarMesaji(r.seriNo));
        throw;
    }
}

// A receipt's number dropped from its line. One another workstation is
// issuing right now is refused like one issued already.
void sil(const QSqlDatabase& db, const SatirSerisi& r)
{
    try {
        runQuery(db, QStringLiteral("DELETE FROM STOK_SERINO WHERE INDEXNO = ?"), {r.indexNo});
    } catch (const DatabaseError& e) {
        if (cakisma(e))
            throw SeriNoHatasi(r.seriNo + QStringLiteral(" Nolu Seri No Başka Bir İşlemde Kullanılıyor ! "
                                                         "Seri Nolar Kaydedilmedi."));
        throw;
    }
}

} // namespace

bool stokSeriNoZorunlumu(const QSqlDatabase& db, const QString& stokKodu)
{
    if (stokKodu.isEmpty())
        return false;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SERINO_TAKIP FROM STOK WHERE STOKKODU = ?"), {stokKodu});
    return q.next() && q.value(0).toInt() == 1;
}

int seriAdedi(const Decimal& miktar)
{
    // Cutting serves as the test for a whole number: 3.00 equals its cut value and passes, 2.5
    // differs from 2 and throws. The upper limit is checked before the cast to int, so the cast
    // cannot overflow.
    const Decimal tam = miktar.round(0, Rounding::Truncate);
    if (miktar.sign() < 0 || tam != miktar || tam > Decimal(INT_MAX))
        throw SeriNoHatasi(QStringLiteral("Seri No Takipli Stokta Miktar Tam Sayı Olmalıdır !"));
    return int(tam.rescaled(0).mantissa64());
}

QStringList satirSeriNolari(const QSqlDatabase& db, const SeriSatir& satir)
{
    if (!satir.lineIndex)
        return {};
    // Unlike satirSerileri this also matches the stock, so once the line has changed its stock the
    // numbers of the former one are left out.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT SERINO FROM STOK_SERINO WHERE ") + satirKosulu(satir.islem)
                               + QStringLiteral(" AND STOKKODU = ? ORDER BY SERINO"),
                           {*satir.lineIndex, satir.fisTipi, satir.stokKodu});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

int satirSeriSayisi(const QSqlDatabase& db, const SeriSatir& satir)
{
    if (!satir.lineIndex)
        return 0;
    // The condition is the one satirSeriNolari uses, so the count agrees with that list.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COUNT(*) FROM STOK_SERINO WHERE ") + satirKosulu(satir.islem)
                               + QStringLiteral(" AND STOKKODU = ?"),
                           {*satir.lineIndex, satir.fisTipi, satir.stokKodu});
    return q.next() ? q.value(0).toInt() : 0;
}

bool seriNolariTamam(const QSqlDatabase& db, const SeriSatir& satir)
{
    // A line not saved yet is not complete, even at quantity 0. For a saved one seriAdedi may
    // throw on a fractional quantity.
    return satir.lineIndex && satirSeriSayisi(db, satir) == seriAdedi(satir.miktar);
}

std::optional<SeriSecimi> seriNolariSor(const QSqlDatabase& db, const SeriSatir& satir)
{
    return seriNolariSor(db, satir, stokSeriNoZorunlumu(db, satir.stokKodu));
}

std::optional<SeriSecimi> seriNolariSor(const QSqlDatabase& db, const SeriSatir& satir, bool takipli)
{
    if (!takipli)
        return SeriSecimi{};
    // Counted before anything is asked, so a fractional quantity throws without a dialog opening.
    const int adet = seriAdedi(satir.miktar);
    const QStringList mevcut = satirSeriNolari(db, satir);
    // A saved line with the right count passes with the numbers it has. Raised from 3 to 4, it
    // holds three numbers for four units and goes on to the dialog.
    if (satir.lineIndex && mevcut.size() == adet)
        return SeriSecimi{mevcut};
    // Nothing can be picked for quantity 0. A saved line lowered from 3 to 0 gets here, and the
    // empty set makes yaz release its three numbers.
    if (adet == 0)
        return SeriSecimi{};
    SerialPickerArgs args;
    args.stokKodu = satir.stokKodu;
    args.islemTipi = int(satir.islem);
    args.fisTipi = satir.fisTipi;
    args.lineIndex = satir.lineIndex;
    args.miktar = satir.miktar;
    auto secim = Pickers::pick<SerialPicker>(args);
    // Leaving the dialog and returning a wrong count end alike, so a set of the wrong size does
    // not reach the caller.
    if (!secim || secim->seriNolar.size() != adet)
        return std::nullopt;
    return secim;
}

QString seriNoEksikMesaji()
{
    return QStringLiteral("Eklenen Stok için SeriNo girilmesi gerekmektedir. Stok Girişi İptal Edildi ");
}

// Works in three steps: check the set as a whole, release the line's rows that are not in it, then
// add the numbers the line does not hold yet. It opens no transaction of its own, and a throw
// midway leaves the earlier statements done, so the caller has to roll back.
void yaz(const QSqlDatabase& db, const SeriSatir& satir, qint64 lineIndex, const SeriSecimi& secim)
{
    const bool giris = satir.islem == SeriIslem::Giris;
    // The tracking is read again here. If it was switched off after the gathering, the count
    // needed is 0 and a set with numbers is refused.
    const int adet = stokSeriNoZorunlumu(db, satir.stokKodu) ? seriAdedi(satir.miktar) : 0;
    if (secim.seriNolar.size() != adet) {
        throw SeriNoHatasi(giris ? girisMesaji(adet)
                                 : QStringLiteral("Lüfen ") + QString::number(adet)
                                       + QStringLiteral(" Adet SeriNo Seçimi yapınız"));
    }
    // The set is checked to its end before the first row is changed. Numbers are compared exactly,
    // so a1 and A1 are two different ones.
    QSet<QString> yeni;
    for (const QString& s : secim.seriNolar) {
        if (s.trimmed().isEmpty() || s.size() > SeriNoUzunlugu)
            throw SeriNoHatasi(QStringLiteral("Seri No Boş veya 30 Karakterden Uzun Olamaz !"));
        if (yeni.contains(s))
            throw SeriNoHatasi(s + QStringLiteral(" Nolu Seri No Listede İki Kez Var ! Seri Nolar Kaydedilmedi."));
        yeni.insert(s);
    }

    // What the line keeps stays as it is (an issued number of a receipt
    // line among them); the rest of its old set goes first, so a number
    // moved within the line never meets itself.
    QSet<QString> kalan;
    // Example: the line holds A, B and C and the set is B, C, D. A is released, B and C go into
    // kalan, and the loop below writes D alone. A row of another stock is released even when its
    // number is in the set.
    for (const SatirSerisi& r : satirSerileri(db, satir.islem, satir.fisTipi, lineIndex)) {
        if (r.stokKodu == satir.stokKodu && yeni.contains(r.seriNo)) {
            kalan.insert(r.seriNo);
            continue;
        }
        if (giris)
            sil(db, r);
        else
            stogaGeriAl(db, r);
    }

    for (const QString& s : secim.seriNolar) {
        if (kalan.contains(s))
            continue;
        try {
            if (giris) {
                runQuery(db,
                         QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, GIRIS_TIPI) "
                                        "VALUES (?, ?, ?, ?)"),
                         {satir.stokKodu, s, lineIndex, satir.fisTipi});
            } else {
                // Only a unit still in stock is taken: one another line took
                // meanwhile is not found here any more.
                QSqlQuery q = runQuery(db,
                                       QStringLiteral("UPDATE STOK_SERINO SET CIKIS_LINEINDEX = ?, CIKIS_TIPI = ? "
                                                      "WHERE STOKKODU = ? AND SERINO = ? AND CIKIS_LINEINDEX IS NULL"),
                                       {lineIndex, satir.fisTipi, satir.stokKodu, s});
                // Looking for the unit and claiming it are one statement; no affected row means
                // the number is unknown for this stock or already issued. The SeriNoHatasi thrown
                // here is no DatabaseError, so the catch below lets it through.
                if (q.numRowsAffected() != 1)
                    throw SeriNoHatasi(stoktaYokMesaji(s));
            }
        } catch (const DatabaseError& e) {
            // For an issue, a row that another transaction has locked or changed is reported like
            // a unit no longer in stock.
            if (cakisma(e))
                throw SeriNoHatasi(giris ? zatenVarMesaji(s) : stoktaYokMesaji(s));
            throw;
        }
    }
}

void birak(const QSqlDatabase& db, SeriIslem islem, int fisTipi, qint64 lineIndex)
{
    // The stock is not compared, so numbers left from a former stock of the line are released as
    // well.
    for (const SatirSerisi& r : satirSerileri(db, islem, fisTipi, lineIndex)) {
        if (islem == SeriIslem::Giris)
            sil(db, r);
        else
            stogaGeriAl(db, r);
    }
}

qint64 satirlaKaydet(const QSqlDatabase& db, const SeriSatir& satir, const SeriSecimi& secim,
                     const std::function<qint64()>& satiriYaz)
{
    // A throw from satiriYaz or yaz skips the commit, and the line and its numbers are undone
    // together.
    Transaction tr(db);
    const qint64 key = satiriYaz();
    yaz(db, satir, key, secim);
    tr.commit();
    return key;
}

void satirlaKaydet(Dataset& satirlar, const QString& anahtarAlani, const SeriSatir& satir, const SeriSecimi& secim)
{
    // Set once the post has returned, so a post that fails by itself causes no refresh and the row
    // stays as the dataset left it.
    bool yazildi = false;
    try {
        satirlaKaydet(satirlar.database(), satir, secim, [&] {
            satirlar.post();
            yazildi = true;
            return satirlar.toLongLong(anahtarAlani);
        });
    } catch (...) {
        // The post was rolled back with the numbers: the row the dataset
        // shows as saved is not in the database.
        if (yazildi)
            satirlar.refresh();
        throw;
    }
}

QString sonrakiSeriNo(const QString& onek, const QString& mevcut)
{
    QString hane;
    // The prefix is skipped by its length; mevcut is not checked to begin with it. For SN and
    // SN0000A012 the digits are 00000012, since the A counts as 0.
    for (const QChar c : mevcut.mid(onek.size()))
        hane += (c >= u'0' && c <= u'9') ? c : QChar(u'0');
    // With nothing after the prefix there is no digit to add to; this 0 becomes 1 and is padded to
    // 00000001 at the end.
    if (hane.isEmpty())
        hane = QStringLiteral("0");
    // One added in place keeps the leading zeros; a carry past the first
    // digit takes a zero's place or makes the number one digit longer.
    int i = int(hane.size()) - 1;
    // From the right, a 9 turns to 0 and hands the carry on, and the first other digit takes it
    // and ends the loop: 00000199 becomes 00000200.
    for (; i >= 0; --i) {
        if (hane[i] == u'9') {
            hane[i] = u'0';
        } else {
            hane[i] = QChar(hane[i].unicode() + 1);
            break;
        }
    }
    // The index falls below 0 when all digits were 9. 99 has become 00, gets a 1 in front and is
    // padded to 00000100, while 99999999 grows to the nine digits 100000000.
    if (i < 0)
        hane.prepend(u'1');
    // rightJustified pads but does not cut, so a number that has outgrown eight digits stays
    // whole.
    return onek + hane.rightJustified(UretilenHane, u'0');
}

QStringList seriNoUret(const QSqlDatabase& db, const QString& onek, int adet)
{
    // The prefix matches itself only: LIKE's wildcards in it are escaped.
    QString desen = onek;
    // The backslash has to be doubled first; done last, it would also double the ones just put
    // before the wildcards.
    desen.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    // Each underscore stands for one character, so longer numbers with the same prefix do not
    // match.
    desen += QString(UretilenHane, u'_');
    // The matches are equally long, so for digits the text order is the number order, and the
    // first row in descending order is the largest. STARTING WITH repeats the prefix in a form
    // Firebird can look up through an index, which it cannot do for LIKE with a parameter.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 SERINO FROM STOK_SERINO "
                                          "WHERE SERINO STARTING WITH ? AND SERINO LIKE ? ESCAPE '\\' "
                                          "ORDER BY SERINO DESC"),
                           {onek, desen});
    QString mevcut = q.next() ? q.value(0).toString() : QString();
    QStringList out;
    for (int i = 0; i < adet; ++i) {
        // Each result is the start of the next. Nothing is reserved in the database: a number
        // saved elsewhere before this set is written can still be refused in yaz.
        mevcut = sonrakiSeriNo(onek, mevcut);
        out << mevcut;
    }
    return out;
}

// ---------------------------------------------------------------- gathering

SeriNoSecimi::SeriNoSecimi(const QSqlDatabase& db, const SeriSatir& satir, UserPort& port)
    : m_db(db), m_satir(satir), m_port(port), m_gereken(seriAdedi(satir.miktar)), m_liste(db)
{
    // m_gereken was set through seriAdedi in the initializers, so a fractional quantity throws
    // before the list opens. The gathering starts empty even when the line holds numbers, and
    // those not gathered again are dropped by yaz.
    m_liste.setTable(QStringLiteral("STOK_SERINO"));
    if (giris()) {
        m_liste.setWhere(QStringLiteral("STOKKODU = :STOK"));
    } else {
        m_liste.setWhere(QStringLiteral("STOKKODU = :STOK AND (CIKIS_LINEINDEX IS NULL "
                                        "OR (CIKIS_LINEINDEX = :LINE AND CIKIS_TIPI = :TIPI))"));
        // A line not saved yet binds a null key. In SQL a comparison with null is not true, so
        // just the units in stock are listed.
        m_liste.setParam(QStringLiteral("LINE"), satir.lineIndex ? QVariant(*satir.lineIndex)
                                                                 : QVariant(QMetaType::fromType<qint64>()));
        m_liste.setParam(QStringLiteral("TIPI"), satir.fisTipi);
        m_liste.setReadOnly(true);
    }
    m_liste.setParam(QStringLiteral("STOK"), satir.stokKodu);
    m_liste.setOrderBy(QStringLiteral("STOKKODU, SERINO"));
    m_liste.open();
    m_seriNo = m_liste.field(QStringLiteral("SERINO"));
}

QString SeriNoSecimi::seriNoAt(int satir) const
{
    // A row outside the list gives an empty text, which isaretle and isaretli take as no row.
    if (satir < 0 || satir >= m_liste.recordCount())
        return {};
    return m_liste.valueAt(satir, m_seriNo.index()).toString();
}

void SeriNoSecimi::suz(const QString& yazilan)
{
    const QString bas = yazilan.trimmed();
    if (bas.isEmpty()) {
        m_liste.setFiltered(false);
        return;
    }
    // The dataset keeps the filter after this call returns, so the lambda holds its own copies of
    // the text and the field.
    const Field seriNo = m_seriNo;
    m_liste.setFilter([bas, seriNo](const RecordView& r) {
        return r.value(seriNo).toString().startsWith(bas, Qt::CaseInsensitive);
    });
    m_liste.setFiltered(true);
}

// Runs the checks from cheap to costly and tells the user the first refusal; the database is asked
// when the length and the new list raise no objection. The text has to arrive trimmed, as both
// callers pass it.
bool SeriNoSecimi::eklenebilir(const QString& seriNo)
{
    QString engel;
    if (seriNo.size() > SeriNoUzunlugu) {
        engel = QStringLiteral("Seri No En Fazla 30 Karakter Olabilir !");
    } else if (m_yeniler.contains(seriNo)) {
        engel = QStringLiteral("Girilen Seri No Listede Zaten Var !");
    } else {
        // A unit in stock under this number, other than the line's own rows
        // that the new set replaces.
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT FIRST 1 1 FROM STOK_SERINO WHERE STOKKODU = ? AND SERINO = ? "
                                              "AND CIKIS_LINEINDEX IS NULL AND (GIRIS_LINEINDEX IS DISTINCT FROM ? "
                                              "OR GIRIS_TIPI IS DISTINCT FROM ?)"),
                               {m_satir.stokKodu, seriNo,
                                m_satir.lineIndex ? QVariant(*m_satir.lineIndex) : QVariant(QMetaType::fromType<qint64>()),
                                m_satir.fisTipi});
        // Issued units are not looked at, so a number that went out may come in again. For an
        // unsaved line the key is null, and IS DISTINCT FROM then holds for each row that has a
        // receipt line, so none of those is excepted.
        if (q.next())
            engel = QStringLiteral("Girilen Seri No Bu Stokta Zaten Var !");
    }
    if (engel.isEmpty())
        return true;
    m_port.warn(QStringLiteral("Uyarı"), engel);
    return false;
}

bool SeriNoSecimi::ekle(const QString& yazilan)
{
    if (!giris())
        return false;
    const QString s = yazilan.trimmed();
    if (s.isEmpty())
        return false;
    // The count is checked first, so a full list is answered with the required count and not with
    // a remark on the number.
    if (m_yeniler.size() >= m_gereken) {
        m_port.warn(QStringLiteral("Uyarı"), girisMesaji(m_gereken));
        return false;
    }
    if (!eklenebilir(s))
        return false;
    m_yeniler << s;
    return true;
}

bool SeriNoSecimi::yeniKayit()
{
    if (!giris())
        return false;
    const auto cevap = m_port.prompt(QStringLiteral("Stok Seri No "), QStringLiteral("Yeni Stok Seri No Giriniz"),
                                     QString(), SeriNoUzunlugu);
    if (!cevap)
        return false;
    const QString s = cevap->trimmed();
    if (s.isEmpty() || !eklenebilir(s))
        return false;
    // The list may grow past m_gereken here; aktar then refuses it until yeniCikar has taken the
    // surplus out.
    m_yeniler << s;
    return true;
}

void SeriNoSecimi::yeniCikar(int sira)
{
    if (sira >= 0 && sira < m_yeniler.size())
        m_yeniler.removeAt(sira);
}

bool SeriNoSecimi::uret(const QString& onerilen)
{
    if (!giris())
        return false;
    const auto cevap = m_port.prompt(QStringLiteral("Otomatik Seri No Üret"),
                                     QStringLiteral("Seri No için Grup Kodu Girin"), onerilen,
                                     SeriNoUzunlugu - UretilenHane);
    if (!cevap)
        return false;
    const QString onek = cevap->trimmed();
    // The generated digits need their room within the column: a prefix of 22 characters makes 30
    // and fits, one of 23 does not.
    if (onek.size() + UretilenHane > SeriNoUzunlugu) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("Seri No En Fazla 30 Karakter Olabilir !"));
        return false;
    }
    // The whole list is replaced, typed numbers included. As nothing is saved in between, a second
    // run with the same prefix starts from the same largest number again unless the table has
    // changed.
    m_yeniler = seriNoUret(m_db, onek, m_gereken);
    return true;
}

bool SeriNoSecimi::isaretli(int satir) const
{
    // Marks are kept by number and not by row, so they outlast a filter that hides or moves rows.
    const QString s = seriNoAt(satir);
    return !s.isEmpty() && m_isaretli.contains(s);
}

bool SeriNoSecimi::isaretle(int satir)
{
    if (giris())
        return false;
    const QString s = seriNoAt(satir);
    if (s.isEmpty())
        return false;
    // Unmarking comes before the count check, so a mark can be taken back when the full count is
    // reached.
    if (m_isaretli.removeOne(s))
        return true;
    if (m_isaretli.size() >= m_gereken) {
        m_port.warn(QStringLiteral("Uyarı"),
                    QStringLiteral("Lüfen ") + QString::number(m_gereken) + QStringLiteral(" Adet Seçim yapınız"));
        return false;
    }
    m_isaretli << s;
    return true;
}

std::optional<SeriSecimi> SeriNoSecimi::aktar()
{
    // Too many are refused as well as too few, which matters for a receipt because yeniKayit can
    // go over the count.
    if (secilen() != m_gereken) {
        m_port.warn(QStringLiteral("Uyarı"),
                    giris() ? girisMesaji(m_gereken)
                            : QStringLiteral("Lüfen ") + QString::number(m_gereken)
                                  + QStringLiteral(" Adet SeriNo Seçimi yapınız"));
        return std::nullopt;
    }
    return SeriSecimi{giris() ? m_yeniler : m_isaretli};
}

bool SeriNoSecimi::kayitSil()
{
    if (!giris() || m_liste.isEmpty())
        return false;
    if (!m_port.ask(QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?")))
        return false;
    // This delete is separate from the line's save, so leaving the dialog without a set does not
    // bring the number back.
    m_liste.remove();
    return true;
}

} // namespace darvo::stock
