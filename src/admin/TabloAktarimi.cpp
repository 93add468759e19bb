/*
 * Copies a database table to a text file of padded columns and reads fixed-column text back into a
 * table. Both directions take tables and fields from the database catalogue, which leaves out the
 * protected ones, and put only checked, quoted names into SQL. An import first turns the user's
 * column layout into a plan, then cuts each line by it and writes rows in batches, counting
 * inserts, updates and failures. File lines come from a reader that settles the encoding before
 * its first line and refuses content that is no text. A file import reads the file twice: once to
 * check and count, then, after the user agrees, to write.
 */
#include "admin/TabloAktarimi.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
#include <optional>

namespace darvo::admin {

namespace {

// Field types of RDB$FIELDS.RDB$FIELD_TYPE.
enum : int {
    fbTurSmallint = 7,
    fbTurInteger = 8,
    fbTurFloat = 10,
    fbTurDate = 12,
    fbTurTime = 13,
    fbTurChar = 14,
    fbTurBigint = 16,
    fbTurBoolean = 23,
    fbTurDouble = 27,
    fbTurTimestamp = 35,
    fbTurVarchar = 37,
    fbTurBlob = 261,
};

// Gives the widest text a value of the type takes in the export, in characters: "-2147483648" is
// 11, "false" is 5, "dd.MM.yyyy HH:mm:ss" is 19.
int turGenisligi(int tur, int hassasiyet, int olcek)
{
    // Tested before the type, because a scaled number is stored in one of the integer types. With
    // precision 15 and scale -2 the width is 17, not the 20 of a plain BIGINT.
    if (olcek < 0 && hassasiyet > 0)
        return hassasiyet + 2; // sign and point
    switch (tur) {
    case fbTurSmallint: return 6;
    case fbTurInteger: return 11;
    case fbTurBigint: return 20;
    case fbTurFloat: return 15;
    case fbTurDouble: return 24;
    case fbTurDate: return 10;
    case fbTurTime: return 8;
    case fbTurTimestamp: return 19;
    case fbTurBoolean: return 5;
    default: return 0; // BLOB: the name's width, values whole
    }
}

// Throws unless the table is one that may be transferred. The protected names are tested first:
// the catalogue list leaves them out too, so they would otherwise be reported as not found.
void tabloDenetle(const QSqlDatabase& db, const QString& tablo)
{
    if (korunanTablo(tablo))
        throw DatabaseError(
            QStringLiteral("%1 tablosu kullanıcı, yetki veya şifre bilgisi taşıdığı için aktarılamaz.").arg(tablo));
    if (!kullaniciTablolari(db).contains(tablo))
        throw DatabaseError(QStringLiteral("Tablo bulunamadı: ") + tablo);
}

// Refuses a password field by its own message. tabloAlanlari drops such fields silently, so
// without this check the caller would be told that the field does not exist.
void alanDenetle(const QString& alan)
{
    if (gizliAlan(alan))
        throw DatabaseError(QStringLiteral("%1 alanı şifre taşıdığı için aktarılamaz.").arg(alan));
}

// Uses the largest unit that divides the size without a remainder, so no limit is shown rounded:
// 2097152 is "2 MB", 1572864 is "1536 KB" and 1500 is "1500 bayt".
QString boyutMetni(qint64 bayt)
{
    constexpr qint64 mb = 1024 * 1024;
    if (bayt >= mb && bayt % mb == 0)
        return QStringLiteral("%1 MB").arg(bayt / mb);
    if (bayt >= 1024 && bayt % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bayt / 1024);
    return QStringLiteral("%1 bayt").arg(bayt);
}

QString okunamiyor(const QFile& f)
{
    return QStringLiteral("Dosya okunamıyor: ") + f.fileName() + QStringLiteral(" (") + f.errorString() +
           QLatin1Char(')');
}

// Pads on the right and never cuts: a value wider than its column is written whole and pushes the
// rest of its line to the right.
QString aktarimDolgusu(const QString& s, int genislik)
{
    return s.size() >= genislik ? s : s + QString(genislik - s.size(), QLatin1Char(' '));
}

// One marked field, ready for cutting: `bas` and `son` are column numbers counted from 0, both
// included, and `varsayilan` is used for inserts only.
struct HazirAlan {
    QString ad;
    bool metin = false;
    int bas = 0;
    int son = 0;
    QString varsayilan;
};

// Accepts 0, since columns count from 0; an empty, negative or non-numeric entry gives nullopt,
// which planla turns into a warning.
std::optional<int> sutunNo(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

QVariant baglanacak(const HazirAlan& a, const QString& v)
{
    if (v.isEmpty()) {
        // The empty text for a text field (a null QString would bind NULL);
        // NULL for any other: an empty text is no number or date.
        return a.metin ? QVariant(QStringLiteral("")) : QVariant();
    }
    // Bound as text whatever the column's type. A value that cannot be stored there makes its own
    // row fail, which satirlariYaz counts without stopping the import.
    return v;
}

} // namespace

// Compares the whole name in exact case, so callers must pass it as the catalogue spells it. Both
// the table list and tabloDenetle rely on this set; a new table holding users, rights or passwords
// has to be added here to be kept out of transfers.
bool korunanTablo(const QString& tablo)
{
    static const QSet<QString> tablolar{QStringLiteral("USERS"),         QStringLiteral("USER_RIGHT"),
                                        QStringLiteral("USER_MENU"),     QStringLiteral("USER_PASSWORD"),
                                        QStringLiteral("USER_LOGIN_FAILURE"), QStringLiteral("EFATURA_ARSIV_TANIMLAR"),
                                        QStringLiteral("EFATURA_ENTEGRATOR_SIFRE"), QStringLiteral("FIRMA")};
    return tablolar.contains(tablo);
}

// Also an exact comparison. It guards twice: tabloAlanlari hides these fields from the lists, and
// alanDenetle refuses them when a caller names one anyway.
bool gizliAlan(const QString& alan)
{
    static const QSet<QString> alanlar{QStringLiteral("PASSWD"), QStringLiteral("SIFRE"), QStringLiteral("WEB_SIFRE")};
    return alanlar.contains(alan);
}

QStringList kullaniciTablolari(const QSqlDatabase& db)
{
    // Views are left out by their stored definition, and system tables by the flag, where NULL
    // counts as 0. Catalogue names are padded with blanks; without TRIM the comparisons with plain
    // names would miss.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                              "ORDER BY RDB$RELATION_NAME"));
    QStringList t;
    while (q.next()) {
        const QString ad = q.value(0).toString();
        if (!korunanTablo(ad))
            t << ad;
    }
    return t;
}

// Lists the fields in the table's own order, which is also the column order of an export. Throws
// for a protected or unknown table, so callers need no check of their own.
QList<TabloAlani> tabloAlanlari(const QSqlDatabase& db, const QString& tablo)
{
    tabloDenetle(db, tablo);
    QSqlQuery q = runQuery(
        db,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                       "F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
                       "COALESCE(F.RDB$FIELD_SCALE, 0) "
                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
        {tablo});
    QList<TabloAlani> alanlar;
    while (q.next()) {
        TabloAlani a;
        a.ad = q.value(0).toString();
        if (gizliAlan(a.ad))
            continue;
        a.zorunlu = q.value(1).toInt() != 0;
        const int tur = q.value(2).toInt();
        a.metin = tur == fbTurChar || tur == fbTurVarchar;
        a.genislik = a.metin ? q.value(3).toInt() : turGenisligi(tur, q.value(4).toInt(), q.value(5).toInt());
        alanlar << a;
    }
    return alanlar;
}

// Quotes a name for use in SQL and doubles any quote inside it: A"B becomes "A""B". A quoted name
// is case-sensitive, so it must be spelled as in the catalogue.
QString tanimlayici(const QString& ad)
{
    QString s = ad;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString ayiriciMetni(Ayirici a)
{
    switch (a) {
    case Ayirici::Bosluk: return QStringLiteral(" ");
    case Ayirici::NoktaliVirgul: return QStringLiteral(";");
    case Ayirici::Sekme: return QStringLiteral("\t");
    case Ayirici::Virgul: return QStringLiteral(",");
    }
    return QStringLiteral(" ");
}

// The heading stands in the same column as the values, so the name's length is the lower limit: a
// field BOLGE_KODU of 5 characters gets a width of 10.
int aktarimGenisligi(const TabloAlani& alan)
{
    return std::max(alan.genislik, int(alan.ad.size()));
}

// The date and time formats here must agree with the widths in turGenisligi. NULL becomes an empty
// text, so the file does not tell it from an empty value.
QString degerMetni(const QVariant& deger)
{
    if (deger.isNull())
        return QString();
    switch (deger.typeId()) {
    case QMetaType::QDate:
        return deger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return deger.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return deger.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return deger.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        // 17 significant digits bring back exactly the same double when read again, at the price
        // of texts such as 0.10000000000000001 for 0.1.
        return QString::number(deger.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QString::fromUtf8(deger.toByteArray());
    default:
        return deger.toString();
    }
}

// Writes the chosen fields with a heading line and returns the number of rows, heading not
// counted. Columns follow the table's order, not that of `alanlar`, and a field named twice is
// written once.
int disaAktar(const QSqlDatabase& db, const QString& tablo, const QStringList& alanlar, Ayirici ayirici,
              const QString& dosya)
{
    const QList<TabloAlani> tum = tabloAlanlari(db, tablo);
    for (const QString& ad : alanlar)
        alanDenetle(ad);
    QList<TabloAlani> secilen;
    for (const TabloAlani& a : tum) {
        if (alanlar.contains(a.ad))
            secilen << a;
    }
    // An unknown name stops the export; otherwise the file would silently lack a column the caller
    // asked for.
    for (const QString& ad : alanlar) {
        if (!std::any_of(tum.begin(), tum.end(), [&ad](const TabloAlani& a) { return a.ad == ad; }))
            throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + ad);
    }
    if (secilen.isEmpty())
        throw DatabaseError(QStringLiteral("Aktarılacak alan seçilmemiş."));

    QStringList sutunlar;
    std::vector<int> genislik;
    for (const TabloAlani& a : secilen) {
        sutunlar << tanimlayici(a.ad);
        genislik.push_back(aktarimGenisligi(a));
    }
    const QString ayr = ayiriciMetni(ayirici);

    // QSaveFile writes to a temporary file and replaces the target only at commit(), so an export
    // that throws midway leaves an earlier file of this name untouched.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly))
        throw DatabaseError(QStringLiteral("Dosya yazılamıyor: ") + dosya + QStringLiteral(" (") + f.errorString() +
                            QLatin1Char(')'));
    QString satir;
    // The separator follows the last field too, so each column begins at the sum of the widths
    // before it plus one for each. With widths 6 and 10, the second column covers columns 7 to 16,
    // counted from 0.
    for (int i = 0; i < secilen.size(); ++i)
        satir += aktarimDolgusu(secilen[i].ad, genislik[size_t(i)]) + ayr;
    satir += QLatin1Char('\n');
    f.write(satir.toUtf8());

    QSqlQuery q = runQuery(db, QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM ") + tanimlayici(tablo));
    int sayi = 0;
    QByteArray tampon;
    while (q.next()) {
        satir.clear();
        for (int i = 0; i < secilen.size(); ++i)
            satir += aktarimDolgusu(degerMetni(q.value(i)), genislik[size_t(i)]) + ayr;
        satir += QLatin1Char('\n');
        tampon += satir.toUtf8();
        // Rows are collected and written in blocks of a little over 64 KB, so memory use does not
        // grow with the table.
        if (tampon.size() > (1 << 16)) {
            f.write(tampon);
            tampon.clear();
        }
        ++sayi;
    }
    f.write(tampon);
    // The writes above are not checked one by one: QSaveFile remembers a failed write, and
    // commit() then returns false and leaves the target as it was.
    if (!f.commit())
        throw DatabaseError(QStringLiteral("Dosya yazılamıyor: ") + dosya + QStringLiteral(" (") + f.errorString() +
                            QLatin1Char(')'));
    return sayi;
}

// Opens the file and checks its size; nothing is read yet. The chunk is held to at least 4 bytes
// because a read of 0 bytes returns nothing, which sonraki would take for the end of the file. A
// file of exactly `enFazla` bytes is accepted.
SatirOkuyucu::SatirOkuyucu(const QString& dosya, qint64 enFazla, qint64 parca)
    : m_dosya(dosya), m_parca(std::max<qint64>(parca, 4))
{
    if (!m_dosya.open(QIODevice::ReadOnly))
        throw DatabaseError(okunamiyor(m_dosya));
    if (m_dosya.size() > enFazla)
        throw DatabaseError(QStringLiteral("Dosya çok büyük: en fazla %1 aktarılabilir").arg(boyutMetni(enFazla)));
}

// Settles on UTF-8 when the whole file is valid as such, otherwise on Windows-1254, and leaves the
// file at its first text byte. A file of plain ASCII or an empty one counts as UTF-8.
void SatirOkuyucu::kodlamayiBul()
{
    // One pass over the whole file first: a Windows-1254 letter may come
    // only near its end, and the lines before it must not have been read as
    // UTF-8 by then.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool gecerli = true;
    // One decoder serves all chunks and keeps its state between them, so a letter split by a chunk
    // boundary is not taken for an error.
    while (gecerli) {
        const QByteArray parca = m_dosya.read(m_parca);
        if (parca.isEmpty())
            break;
        // Decoding happens on the conversion to QString, not at decode().
        const QString cozulen = utf8.decode(parca);
        gecerli = !utf8.hasError();
    }
    if (gecerli && m_dosya.size() > 0 && m_dosya.seek(std::max<qint64>(0, m_dosya.size() - 4))) {
        // A letter cut off by the end of the file is no error to a decoder
        // that waits for the rest of it: the file's last letter is decoded
        // alone ("Ü" of Windows-1254 at the very end starts a UTF-8 pair).
        QByteArray son = m_dosya.read(4);
        // Leading continuation bytes belong to a letter that began before these four, which the
        // pass above has already judged. From 9F 61 62 63, the end of "şabc", the 9F is dropped. A
        // UTF-8 letter has at most 4 bytes, so the last one always fits.
        while (!son.isEmpty() && (uchar(son.front()) & 0xC0) == 0x80)
            son.remove(0, 1);
        QStringDecoder tek(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString cozulen = tek.decode(son);
        gecerli = !tek.hasError();
    }
    // read() returns nothing both at the end and on failure, so the error state is asked before
    // the verdict counts. The rewind lets sonraki start from the first line.
    if (m_dosya.error() != QFileDevice::NoError || !m_dosya.seek(0))
        throw DatabaseError(okunamiyor(m_dosya));
    // Read as Windows-1254, the byte order mark would become three letters at the front of the
    // first line and shift its columns by three.
    if (m_dosya.peek(3) == "\xEF\xBB\xBF")
        m_dosya.read(3);
    m_cozucu = gecerli ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("windows-1254");
    m_kodlama = gecerli ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1254");
}

void SatirOkuyucu::metinDenetle(const QString& satir) const
{
    // Any byte decodes as Windows-1254, so a file that is no text (a program,
    // an image, a database) shows itself by what text never holds: NUL and
    // other control characters (the bytes Windows-1254 leaves undefined
    // decode to such), and the mark of a sequence the decoder could not read.
    // Tab, form feed and a lone CR stay: old fixed-column reports carry them.
    QString neden;
    for (const QChar c : satir) {
        if (c == QChar::ReplacementCharacter)
            neden = QStringLiteral("geçersiz bayt dizisi");
        else if (c.isNull())
            neden = QStringLiteral("NUL karakteri");
        else if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\f') &&
                 c != QLatin1Char('\r'))
            neden = QStringLiteral("U+%1 denetim karakteri")
                        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        if (!neden.isEmpty())
            break;
    }
    if (neden.isEmpty() && m_cozucu.hasError())
        neden = QStringLiteral("geçersiz bayt dizisi");
    if (!neden.isEmpty())
        throw DatabaseError(QStringLiteral("Dosya metin değil: %1. satırda %2 var (dosya %3 olarak okundu).")
                                .arg(m_satirNo)
                                .arg(neden, m_kodlama));
}

// Hands out the next line without its line end, or returns false at the end of the file.
// `m_bekleyen` holds decoded text and `m_bas` the start of the part not yet handed out; more is
// read only when that part has no complete line.
bool SatirOkuyucu::sonraki(QString& satir)
{
    if (!m_basladi) {
        kodlamayiBul();
        m_basladi = true;
    }
    for (;;) {
        const qsizetype son = m_bekleyen.indexOf(QLatin1Char('\n'), m_bas);
        if (son >= 0 || m_bitti) {
            // Text after the last line break is still a line, but nothing after it is not: "a\nb"
            // and "a\nb\n" both give two lines.
            if (son < 0 && m_bas >= m_bekleyen.size())
                return false;
            const qsizetype bitis = son >= 0 ? son : m_bekleyen.size();
            satir = m_bekleyen.mid(m_bas, bitis - m_bas);
            // Only a CR directly before the line feed belongs to the line end; one at the end of a
            // file without a final line feed stays in the text.
            if (son >= 0 && satir.endsWith(QLatin1Char('\r')))
                satir.chop(1);
            m_bas = son >= 0 ? son + 1 : m_bekleyen.size();
            // Counted before the check, so that metinDenetle names the line by its number from 1.
            ++m_satirNo;
            metinDenetle(satir);
            return true;
        }
        // The unfinished line is measured before another chunk joins it, so a file without line
        // breaks cannot fill the memory up to the size of the file. It has not been counted yet,
        // hence the + 1.
        if (m_bekleyen.size() - m_bas > kEnUzunAktarimSatiri)
            throw DatabaseError(QStringLiteral("Dosyanın %1. satırı çok uzun: bir satır en fazla %2 karakter olabilir.")
                                    .arg(m_satirNo + 1)
                                    .arg(kEnUzunAktarimSatiri));
        const QByteArray parca = m_dosya.read(m_parca);
        if (m_dosya.error() != QFileDevice::NoError)
            throw DatabaseError(okunamiyor(m_dosya));
        // Lines already handed out are dropped here, once per chunk rather than once per line,
        // which would move the remaining text each time. `m_bas` must go back to 0 with it.
        m_bekleyen.remove(0, m_bas);
        m_bas = 0;
        if (parca.isEmpty())
            m_bitti = true;
        else
            m_bekleyen += m_cozucu.decode(parca);
    }
}

// A negative limit reads the whole file. The limit is tested before sonraki, so no line beyond it
// is fetched or checked.
QStringList metinSatirlari(const QString& dosya, int enFazlaSatir)
{
    SatirOkuyucu okuyucu(dosya);
    QStringList satirlar;
    QString satir;
    while ((enFazlaSatir < 0 || satirlar.size() < enFazlaSatir) && okuyucu.sonraki(satir))
        satirlar << satir;
    return satirlar;
}

// Both ends are included and counted from 0: columns 5 to 9 of "ALI  12345" give "12345". A line
// that ends early gives what it has, or an empty text when it stops before `bas`. Trimming takes
// off the padding of the export.
QString kesilenDeger(const QString& satir, int bas, int son)
{
    if (bas < 0 || son < bas || bas >= satir.size())
        return QString();
    return satir.mid(bas, son - bas + 1).trimmed();
}

namespace {

using SatirKaynagi = std::function<bool(QString& satir)>;

// The marked fields checked against the catalogue, and the key among them.
struct AktarimPlani {
    // In the order of the layout. `anahtar` points into this list by position, so it must not be
    // reordered afterwards.
    std::vector<HazirAlan> hazir;
    int anahtar = -1; // index into hazir; -1 for inserts
};

// The rights and the layout, checked before a line is read; nullopt when
// one is refused (told through `port`).
std::optional<AktarimPlani> planla(const QSqlDatabase& db, const IceAktarim& is, UserPort& port)
{
    // Both rights are required whichever kind of import is chosen, even for inserts alone.
    const QString hak = QString::fromLatin1(kAktarimHakKodu);
    if (!port.allowed(hak, hak::Ekle) || !port.allowed(hak, hak::Degistir))
        return std::nullopt;

    const QList<TabloAlani> alanlar = tabloAlanlari(db, is.tablo);
    QHash<QString, TabloAlani> alanAdi;
    for (const TabloAlani& a : alanlar)
        alanAdi.insert(a.ad, a);

    // Every marked position checked before a line is read.
    std::vector<HazirAlan> hazir;
    for (const AlanYerlesimi& y : is.yerlesim) {
        // An empty start means the field is not marked; it is skipped even if its end or default
        // is filled in.
        if (y.baslangic.trimmed().isEmpty())
            continue;
        alanDenetle(y.alan);
        if (!alanAdi.contains(y.alan))
            throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + y.alan);
        const std::optional<int> bas = sutunNo(y.baslangic);
        const std::optional<int> son = sutunNo(y.bitis);
        if (!bas || !son || *son < *bas) {
            port.warn(QStringLiteral("Uyarı"), y.alan + QStringLiteral(" alanının Başlangıç ve Bitiş değerleri "
                                                                     "sütun numarası olmalı (Başlangıç <= Bitiş)."));
            return std::nullopt;
        }
        hazir.push_back({y.alan, alanAdi.value(y.alan).metin, *bas, *son, y.varsayilan.trimmed()});
    }
    if (hazir.empty()) {
        port.warn(QStringLiteral("Uyarı"), QStringLiteral("Aktarılacak alan işaretlenmemiş."));
        return std::nullopt;
    }
    int anahtar = -1;
    // The key's value is cut from the line like any other, so the key field must itself be marked
    // with a position. Later code relies on `anahtar` being set for every import other than a pure
    // insert.
    if (is.islem != IslemTuru::Ekle) {
        if (is.anahtarAlan.trimmed().isEmpty()) {
            port.warn(QStringLiteral("Uyarı"), QStringLiteral("Anahtar Alanı Seçilmemiş. İşlem Devam Edilemez"));
            return std::nullopt;
        }
        for (size_t i = 0; i < hazir.size(); ++i) {
            if (hazir[i].ad == is.anahtarAlan)
                anahtar = int(i);
        }
        if (anahtar < 0) {
            port.warn(QStringLiteral("Uyarı"), QStringLiteral("Anahtar alanın Başlangıç ve Bitiş değerleri "
                                                              "işaretlenmemiş. İşlem Devam Edilemez"));
            return std::nullopt;
        }
    }
    return AktarimPlani{std::move(hazir), anahtar};
}

// Reads lines until the source ends and writes one row for each. A row the database refuses is
// counted and the work goes on; an exception from the source ends it, with the batches committed
// before then kept.
void satirlariYaz(const QSqlDatabase& db, const IceAktarim& is, const AktarimPlani& plan, const SatirKaynagi& sonraki,
                  AktarimSayaclari& sayac, const std::function<void(const QString& durum)>& olay)
{
    const std::vector<HazirAlan>& hazir = plan.hazir;
    const int anahtar = plan.anahtar;

    const QString tablo = tanimlayici(is.tablo);
    QStringList sutun, soru, atama;
    for (const HazirAlan& a : hazir) {
        sutun << tanimlayici(a.ad);
        soru << QStringLiteral("?");
        atama << tanimlayici(a.ad) + QStringLiteral(" = ?");
    }
    const QString ekle = QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + sutun.join(QStringLiteral(", ")) +
                         QStringLiteral(") VALUES (") + soru.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Stays empty without a key, and the UPDATE built from it would then change every row of the
    // table. That statement is never run in this case: planla allows a missing key only for pure
    // inserts, where `yeni` is always true.
    QString kosul;
    if (anahtar >= 0)
        kosul = QStringLiteral(" WHERE ") + tanimlayici(hazir[size_t(anahtar)].ad) + QStringLiteral(" = ?");
    const QString guncelle =
        QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET ") + atama.join(QStringLiteral(", ")) + kosul;
    const QString say = QStringLiteral("SELECT COUNT(*) FROM ") + tablo + kosul;

    QSqlQuery qEkle(db), qGuncelle(db), qSay(db);
    constexpr int kParti = 1000;
    std::optional<Transaction> tr;
    int partide = 0;
    QString satir;
    // The heading is fetched and dropped. On an empty source this returns false, and so does the
    // loop's own first call.
    if (is.ilkSatiriAtla)
        sonraki(satir);
    // `no` counts from 0 over all lines, the skipped heading included, so `no + 1` in the error
    // list is the line as an editor shows it: 2 for the first row after a heading.
    for (int no = is.ilkSatiriAtla ? 1 : 0; sonraki(satir); ++no) {
        QVariantList ekleDeg, guncelleDeg;
        QVariant anahtarDeg;
        for (size_t i = 0; i < hazir.size(); ++i) {
            const HazirAlan& a = hazir[i];
            const QString v = kesilenDeger(satir, a.bas, a.son);
            // The default fills an empty value only when a row is inserted. With the default "TL",
            // a blank text field is inserted as "TL" but updated to an empty text.
            ekleDeg << baglanacak(a, v.isEmpty() && !a.varsayilan.isEmpty() ? a.varsayilan : v);
            guncelleDeg << baglanacak(a, v);
            if (int(i) == anahtar)
                anahtarDeg = baglanacak(a, v);
        }
        // Opened only when there is a row to write, so no transaction is left over when the line
        // count is an exact multiple of the batch.
        if (!tr)
            tr.emplace(db);
        bool yeni = is.islem == IslemTuru::Ekle;
        QString hata;
        auto calistir = [&hata](QSqlQuery& q, const QString& sql, const QVariantList& degerler) {
            if (!q.prepare(sql)) {
                hata = q.lastError().databaseText();
                return false;
            }
            for (const QVariant& d : degerler)
                q.addBindValue(d);
            if (!q.exec()) {
                hata = q.lastError().databaseText();
                if (hata.isEmpty())
                    hata = q.lastError().driverText();
                return false;
            }
            return true;
        };
        bool ok = true;
        // Looks for the key first and inserts when no row has it. An empty key of a non-text field
        // is bound as NULL, which equals nothing, so such a line is inserted. If the count itself
        // fails, neither statement runs and the line is counted as failed.
        if (is.islem == IslemTuru::VarsaGuncelleYoksaEkle) {
            ok = calistir(qSay, say, {anahtarDeg}) && qSay.next();
            yeni = ok && qSay.value(0).toLongLong() == 0;
            qSay.finish();
        }
        if (ok) {
            if (yeni)
                ok = calistir(qEkle, ekle, ekleDeg);
            else
                ok = calistir(qGuncelle, guncelle, guncelleDeg + QVariantList{anahtarDeg});
            // An UPDATE that matches no row is no error to the database; without this test the
            // line would be counted as updated.
            if (ok && !yeni && qGuncelle.numRowsAffected() == 0) {
                ok = false;
                hata = QStringLiteral("Anahtar alanı bu değerde bir kayıt yok.");
            }
        }
        QString durum;
        if (!ok) {
            ++sayac.hatali;
            // Counted always, listed up to a bound: a wrong layout over a
            // large file fails on every line.
            if (sayac.hatalar.size() < kListelenenHataliSatir)
                sayac.hatalar.append({no + 1, satir, hata});
            durum = QStringLiteral("Hatalı Kayıt :") + QString::number(sayac.hatali);
        } else if (yeni) {
            ++sayac.yeni;
            durum = QStringLiteral("Yeni Kayıt :") + QString::number(sayac.yeni);
        } else {
            ++sayac.guncelleme;
            durum = QStringLiteral("Güncelleme :") + QString::number(sayac.guncelleme);
        }
        // Failed lines count towards the batch too. Of 2500 lines, 1000 are committed at a time
        // and the last 500 after the loop.
        if (++partide == kParti) {
            tr->commit();
            tr.reset();
            partide = 0;
        }
        if (olay)
            olay(durum);
    }
    if (tr)
        tr->commit();
}

} // namespace

// The counters are cleared before anything can be refused, so they never show an earlier run. True
// means that the lines were worked through, not that every row was stored: the failures are in
// `sayac`.
bool iceAktar(const QSqlDatabase& db, const IceAktarim& is, const QStringList& satirlar, UserPort& port,
              AktarimSayaclari& sayac, const std::function<void(const QString& durum)>& olay)
{
    sayac = AktarimSayaclari();
    const std::optional<AktarimPlani> p = planla(db, is, port);
    if (!p)
        return false;
    qsizetype i = 0;
    const SatirKaynagi sonraki = [&](QString& satir) {
        if (i >= satirlar.size())
            return false;
        satir = satirlar[i++];
        return true;
    };
    satirlariYaz(db, is, *p, sonraki, sayac, olay);
    return true;
}

// Runs the same reader as the import, so every line passes the text check and a file that fails it
// throws here. A file holding nothing but a heading gives 0, and so does an empty one.
int aktarilacakSatir(const QString& dosya, bool ilkSatiriAtla, qint64 enFazla)
{
    SatirOkuyucu okuyucu(dosya, enFazla);
    int sayi = 0;
    QString satir;
    while (okuyucu.sonraki(satir))
        ++sayi;
    return ilkSatiriAtla ? std::max(0, sayi - 1) : sayi;
}

// The order matters: rights and layout first, then the full reading, then the question with the
// row count, and only then the first write. False means that nothing was written.
bool dosyadanAktar(const QSqlDatabase& db, const IceAktarim& is, const QString& dosya, UserPort& port,
                   AktarimSayaclari& sayac, const std::function<void(const QString& durum)>& olay, qint64 enFazla)
{
    sayac = AktarimSayaclari();
    const std::optional<AktarimPlani> p = planla(db, is, port);
    if (!p)
        return false;
    // The whole file is read once before a row is written: a file that is
    // no text is refused by its line, and the user sees what will be written.
    const int sayi = aktarilacakSatir(dosya, is.ilkSatiriAtla, enFazla);
    if (sayi == 0) {
        port.warn(QStringLiteral("Uyarı"), QStringLiteral("Dosyada aktarılacak satır yok."));
        return false;
    }
    if (!port.ask(QStringLiteral("%1 tablosuna %2 satır aktarılacak. Devam edilsin mi?").arg(is.tablo).arg(sayi)))
        return false;
    // A new reader, because the counting one has reached the end of the file; this one finds the
    // encoding again and starts at the first line.
    SatirOkuyucu okuyucu(dosya, enFazla);
    satirlariYaz(db, is, *p, [&okuyucu](QString& satir) { return okuyucu.sonraki(satir); }, sayac, olay);
    return true;
}

} // namespace darvo::admin
