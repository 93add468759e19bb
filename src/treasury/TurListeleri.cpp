/*
 * Edits the small name and code lists of the cash and bank books and reads the line kinds a slip
 * may offer. AdListesi holds the rows and the common steps; KasaTipleri and KodListesi set the
 * table, the order and the name check in their constructors, and the caller then calls open(). A
 * new row is only started by ekle(): it is saved later through the dataset, and that is when the
 * beforePost hook checks the name. Refusals reach the user through the port, and SilentAbort stops
 * the save.
 */
#include "treasury/TurListeleri.h"

#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::treasury {

namespace {

// A name another row of `ds` already has, compared the Turkish way without
// case; the current row is the one being saved.
bool baskaSatirdaVar(const Dataset& ds, const QString& alan, const QString& deger)
{
    // Both sides are trimmed and upper-cased before they are compared, so " ışık" matches "IŞIK".
    const QString aranan = trBuyuk(deger.trimmed());
    const int f = ds.fieldIndex(alan);
    for (int r = 0; r < ds.recordCount(); ++r) {
        // The row being saved would otherwise match itself, and a change to an existing row could
        // not be saved.
        if (r == ds.recNo())
            continue;
        if (trBuyuk(ds.valueAt(r, f).toString().trimmed()) == aranan)
            return true;
    }
    return false;
}

} // namespace

AdListesi::AdListesi(const QSqlDatabase& db, UserPort& port) : m_db(db), m_port(&port), m_satirlar(db) {}

AdListesi::~AdListesi() = default;

void AdListesi::open()
{
    m_satirlar.open();
}

bool AdListesi::adlaEkle(const QString& alan, const QString& ad, int enCok, const QString& uzunlukMetni)
{
    // The length is measured after trimming: with a limit of 30, a name of 30 letters followed by
    // a blank is accepted, while blanks alone count as empty.
    const QString a = ad.trimmed();
    if (a.isEmpty() || a.size() > enCok) {
        m_port->warn(QStringLiteral("Uyarı"), uzunlukMetni);
        return false;
    }
    m_satirlar.append();
    m_satirlar.setValue(alan, a);
    return true;
}

void AdListesi::adiDenetle(const QString& alan, std::function<QString(const QString& ad)> ayniAdMetni)
{
    // The hook reads m_port when a row is saved, not when the hook is added, so a port given later
    // through setPort() is the one that warns. It also keeps `this`, which ties it to this object;
    // the class cannot be copied.
    m_satirlar.beforePost += [this, alan, ayniAdMetni](Dataset& ds) {
        const QString ad = ds.text(alan).trimmed();
        // An empty name stops the save without a message, unlike a duplicate, which is explained
        // first.
        if (ad.isEmpty())
            throw SilentAbort();
        if (ayniAdMetni && baskaSatirdaVar(ds, alan, ad)) {
            m_port->warn(QStringLiteral("Uyarı"), ayniAdMetni(ad));
            throw SilentAbort();
        }
    };
    if (ayniAdMetni)
        m_satirlar.afterPost += [](Dataset& ds) { ds.refresh(); };
}

bool AdListesi::sil()
{
    // A list with no rows may still have its first one being entered, hence the second test.
    if (m_satirlar.isEmpty() && !m_satirlar.isEditing())
        return false;
    if (!m_port->ask(silmeSorusu()))
        return false;
    m_satirlar.remove();
    return true;
}

KasaTipleri::KasaTipleri(const QSqlDatabase& db, UserPort& port) : AdListesi(db, port)
{
    m_satirlar.setTable(QStringLiteral("KASA_TIPLERI"));
    m_satirlar.setOrderBy(QStringLiteral("INDEXNO"));
    // A name twice is refused; the new row shows the number the database gave it.
    adiDenetle(QStringLiteral("TIPI"), [](const QString&) { return ayniAdMetni(); });
}

bool KasaTipleri::ekle(const QString& ad)
{
    return adlaEkle(QStringLiteral("TIPI"), ad, 30, QStringLiteral("Kasa Tipi 1 ile 30 Karakter Arasında Olmalı"));
}

// Adds two steps before the common delete: a row still being entered is dropped without a
// question, and a kind in use is refused before the user is asked.
bool KasaTipleri::sil()
{
    if (m_satirlar.isEmpty() && !m_satirlar.isEditing())
        return false;
    if (m_satirlar.state() == Dataset::State::Insert) {
        m_satirlar.cancel();
        return true;
    }
    const QVariant no = m_satirlar.value(QStringLiteral("INDEXNO"));
    // These kinds are refused even when no account has them. Kind 4 is not among them, so it is
    // refused only if a KASA row carries it.
    static const QList<int> sabitler = {0, 1, 2, 3, 5};
    bool kullaniliyor = !no.isNull() && sabitler.contains(no.toInt());
    if (!kullaniliyor && !no.isNull()) {
        // One matching row is enough to refuse, so the query stops at the first.
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 1 FROM KASA WHERE TIPI = ?"), {no});
        kullaniliyor = q.next();
    }
    if (kullaniliyor) {
        m_port->warn(QStringLiteral("Uyarı"), kullaniliyorMetni());
        return false;
    }
    return AdListesi::sil();
}

QList<HareketTipi> hareketTipleri(const QSqlDatabase& db, HareketTipiTablosu tablo, const HareketTipiFiltresi& f)
{
    QSqlQuery q = runQuery(db, tablo == HareketTipiTablosu::Kasa
                                   ? QStringLiteral("SELECT TIP, ADI FROM KASA_HAREKET_TIPLERI ORDER BY TIP")
                               : tablo == HareketTipiTablosu::Banka
                                   ? QStringLiteral("SELECT TIP, ADI FROM BANKA_HAREKET_TIPLERI ORDER BY TIP")
                                   : QStringLiteral("SELECT TIP, ADI FROM CARI_BORDRO_TIPLERI ORDER BY TIP"));
    QList<HareketTipi> l;
    while (q.next()) {
        const int tip = q.value(0).toInt();
        // An excluded kind is skipped and the upper bound is itself left out: with ustSinir 6,
        // kind 5 is kept and 6 is not.
        if (tip >= f.ustSinir || f.haric.contains(tip))
            continue;
        l.append({tip, q.value(1).toString()});
    }
    return l;
}

QString hareketTipiSonucu(std::optional<int> tip, bool kaydet)
{
    // Saving wins over a choice: with kaydet set, the result is "kay" even if tip holds a number.
    if (kaydet)
        return QStringLiteral("kay");
    return tip ? QString::number(*tip) : QString();
}

const QStringList& KodListesi::tablolar()
{
    static const QStringList t = {QStringLiteral("BANKA_OZELKOD1"), QStringLiteral("BANKA_OZELKOD2"),
                                  QStringLiteral("GIDER_KOD1"),     QStringLiteral("GIDER_KOD2"),
                                  QStringLiteral("GELIR_KOD1"),     QStringLiteral("GELIR_KOD2")};
    return t;
}

KodListesi::KodListesi(const QSqlDatabase& db, const QString& tablo, UserPort& port) : AdListesi(db, port)
{
    // QString::toUpper() ignores the locale, so "gider_kod1" becomes GIDER_KOD1 with a plain I;
    // Turkish casing would give a dotted one and find no table.
    const int i = tablolar().indexOf(tablo.trimmed().toUpper());
    if (i < 0)
        throw std::invalid_argument(QStringLiteral("Tanınmayan kod listesi: %1").arg(tablo).toStdString());
    // The name is taken from the fixed list, not from the caller's text, because it becomes part
    // of the SQL as a table name.
    m_tablo = tablolar().at(i);
    // The first column of the table, as the catalogue has it.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                                          "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                          "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                          "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
                           {m_tablo});
    // Only the first row is used: by RDB$FIELD_POSITION it is the table's first column. No row
    // means the database does not have the table.
    if (!q.next())
        throw std::invalid_argument(QStringLiteral("Kod listesi bulunamadı: %1").arg(m_tablo).toStdString());
    m_kolon = q.value(0).toString();
    // This length is the limit ekle() enforces. A column without a character length reads as 0,
    // and then every code is refused.
    m_uzunluk = q.value(1).toInt();
    m_satirlar.setTable(m_tablo, {m_kolon});
    m_satirlar.setOrderBy(m_kolon);
    adiDenetle(m_kolon, ayniKodMetni);
}

bool KodListesi::ekle(const QString& kod)
{
    return adlaEkle(m_kolon, kod, m_uzunluk, QStringLiteral("Kod 1 ile %1 Karakter Arasında Olmalı").arg(m_uzunluk));
}

} // namespace darvo::treasury
