/*
 * Keeps the lists of production groups and production types with one set of code, where the kind
 * chosen at construction selects the table, columns and captions. Rights and the name length are
 * enforced in hooks on the dataset, so edits made directly in a grid meet the same checks as those
 * made through the methods here. A new row is only started here, and the caller posts or cancels
 * it. Deleting first looks for recipes that refer to the row.
 */
#include "production/UretimTanimlari.h"

#include "core/Rights.h"
#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::production {

namespace {

// The names that differ between the two lists. The table and column names are plain ASCII, while
// the captions hold Turkish letters and must be read as UTF-8.
struct TanimAdlari {
    const char* tablo;
    const char* ad;
    const char* receteAlani;
    const char* kolon;
    const char* girisBasligi;
    const char* girisSorusu;
};

// Both sets are function statics, so the returned reference stays valid for the whole run of the
// program.
const TanimAdlari& adlar(UretimTanimListesi::Tur tur)
{
    static const TanimAdlari grup{"STOK_URETIM_GRUP", "GRUP", "URETIM_GURUBU", "Üretim Grubu",
                                  "Üretim Grup Girişi ", "Yeni Grubu Girniz"};
    static const TanimAdlari tip{"STOK_URETIM_TIPI", "TIPI", "URETIM_TIPI", "Üretim Tipleri",
                                 "Üretim Tipi Girişi ", "Yeni Tip Girniz"};
    return tur == UretimTanimListesi::Tur::Grup ? grup : tip;
}

} // namespace

// The hooks capture this, which holds because the class cannot be copied. The port is kept by
// reference and must outlive the list.
UretimTanimListesi::UretimTanimListesi(const QSqlDatabase& db, Tur tur, UserPort& port)
    : m_db(db), m_tur(tur), m_port(port), m_rows(db)
{
    const QString kod = QString::fromLatin1(HakKodu);
    m_rows.beforeInsert += [this, kod](Dataset&) { m_port.require(kod, hak::Ekle); };
    m_rows.beforeEdit += [this, kod](Dataset&) { m_port.require(kod, hak::Degistir); };
    m_rows.beforeDelete += [this, kod](Dataset&) { m_port.require(kod, hak::Sil); };
    // A name typed into the grid is cut to the column as the input box cuts it.
    m_rows.beforePost += [this](Dataset& ds) {
        const QString alan = adAlani();
        const QString ad = ds.text(alan);
        if (karakterSayisi(ad) > AdUzunlugu)
            ds.setValue(alan, ilkKarakterler(ad, AdUzunlugu));
    };
    // The key is given by the database, so the rows are read again after each post to pick it up.
    m_rows.afterPost += [](Dataset& ds) { ds.refresh(); };
}

QString UretimTanimListesi::adAlani() const
{
    return QString::fromLatin1(adlar(m_tur).ad);
}

QString UretimTanimListesi::kolonBasligi() const
{
    return QString::fromUtf8(adlar(m_tur).kolon);
}

QString UretimTanimListesi::girisBasligi() const
{
    return QString::fromUtf8(adlar(m_tur).girisBasligi);
}

QString UretimTanimListesi::girisSorusu() const
{
    return QString::fromUtf8(adlar(m_tur).girisSorusu);
}

void UretimTanimListesi::open()
{
    // Closing first lets open() be called again on a list that is already open.
    m_rows.close();
    m_rows.setTable(QString::fromLatin1(adlar(m_tur).tablo), {QStringLiteral("INDEXNO")});
    m_rows.setOrderBy(QStringLiteral("INDEXNO"));
    m_rows.open();
}

bool UretimTanimListesi::yeniKayit()
{
    const std::optional<QString> ad = m_port.prompt(girisBasligi(), girisSorusu(), QString(), AdUzunlugu);
    return ad && addNew(*ad);
}

bool UretimTanimListesi::addNew(const QString& ad)
{
    // Trimming comes before the cut, so leading spaces do not use up any of the 20 characters; a
    // name of spaces alone becomes empty and starts no row.
    const QString name = ilkKarakterler(ad.trimmed(), AdUzunlugu);
    if (name.isEmpty())
        return false;
    m_rows.append();
    m_rows.setValue(adAlani(), name);
    return true;
}

bool UretimTanimListesi::kayitSil()
{
    // An unsaved row has nothing in the database to delete, so it is cancelled without a question
    // or a usage check, and false tells the caller that no stored row went.
    if (m_rows.isEditing() && m_rows.state() == Dataset::State::Insert) {
        m_rows.cancel();
        return false;
    }
    if (!m_rows.isActive() || m_rows.isEmpty())
        return false;
    if (!m_port.ask(deleteQuestion()))
        return false;
    // Checked after the user confirms and before remove(), so a row in use gets the plain warning
    // and the delete is not attempted.
    if (kullanimda(m_rows.value(QStringLiteral("INDEXNO")))) {
        m_port.warn(QStringLiteral("Uyarı"), kullanimdaMetni());
        return false;
    }
    m_rows.remove();
    return true;
}

bool UretimTanimListesi::kullanimda(const QVariant& anahtar) const
{
    // The column name comes from the fixed set above and the key is bound. One matching recipe is
    // enough, so the query stops at the first.
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT FIRST 1 1 FROM STOK_URETIM_RECETESI WHERE %1 = ?")
                               .arg(QString::fromLatin1(adlar(m_tur).receteAlani)),
                           {anahtar});
    return q.next();
}

} // namespace darvo::production
