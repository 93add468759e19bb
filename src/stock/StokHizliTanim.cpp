/*
 * Feeds the entry of one new STOK row through a single Dataset whose event handlers, hooked up in
 * the constructor, carry the rules. open() runs a query that matches nothing, yeni() appends a
 * card and so fires the right check and the defaults, and kodUret() may fill in the code. Posting
 * then trims the texts, and a successful post records the code that kaydedilenKod() hands back.
 */
#include "stock/StokHizliTanim.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"

namespace darvo {

QStringList StokHizliTanim::kolonlar()
{
    return {QStringLiteral("STOKKODU"),      QStringLiteral("STOKAD"),       QStringLiteral("SATISFIYATI1"),
            QStringLiteral("KDV"),           QStringLiteral("KDVDAHIL"),     QStringLiteral("MIKTAR"),
            QStringLiteral("PARABIRIMI"),    QStringLiteral("ZORUNLUMIKTAR"), QStringLiteral("BIRIM"),
            QStringLiteral("MINMIKTAR"),     QStringLiteral("MAXMIKTAR"),    QStringLiteral("ALISSIFARIS"),
            QStringLiteral("SATISSIFARIS"),  QStringLiteral("REZERVE"),      QStringLiteral("AKTIF")};
}

StokHizliTanim::StokHizliTanim(const QSqlDatabase& db, UserPort& port, StokKoduAyarlari ayarlar)
    : m_db(db), m_port(port), m_ayarlar(std::move(ayarlar)), m_kart(db)
{
    // The false condition keeps existing cards out while the query still supplies the columns to
    // fill.
    m_kart.setSql(QStringLiteral("SELECT ") + kolonlar().join(QStringLiteral(", "))
                  + QStringLiteral(" FROM STOK WHERE 1 = 0"));
    m_kart.setUpdateTable(QStringLiteral("STOK"), {QStringLiteral("STOKKODU")});
    // The handlers capture this, so the object must stay at the address it was built at.
    m_kart.beforeInsert += [this](Dataset&) { m_port.require(QString::fromLatin1(HakKodu), hak::Ekle); };
    m_kart.beforeEdit += [this](Dataset&) { m_port.require(QString::fromLatin1(HakKodu), hak::Degistir); };
    m_kart.onNewRecord += [this](Dataset& ds) { yeniKartDegerleri(ds); };
    m_kart.beforePost += [this](Dataset& ds) { kaydetmedenOnce(ds); };
    // Set only after a post succeeds, so a refused save leaves the previously saved code in place.
    m_kart.afterPost += [this](Dataset& ds) { m_kaydedilen = ds.text(QStringLiteral("STOKKODU")); };
    // Errors without this marker pass through the handler untouched.
    m_kart.onWriteError += [](Dataset&, const DatabaseError& e) {
        // The database names a taken code before the key would; the user
        // sees it as any duplicate record and types another code.
        if (e.message().contains(QLatin1String("STOK_TANIMLI"))) {
            showWarning(engineErrorText(EngineErrorKind::DuplicateKey));
            throw SilentAbort();
        }
    };
}

void StokHizliTanim::open()
{
    m_kart.open();
}

void StokHizliTanim::yeniKartDegerleri(Dataset& ds)
{
    yeniStokKartiDegerleri(ds);
    // Written after the shared defaults, so 1 stands whatever they put there.
    ds.setValue(QStringLiteral("ZORUNLUMIKTAR"), Decimal(1));
}

void StokHizliTanim::yeni()
{
    m_kart.append();
}

void StokHizliTanim::kodUret()
{
    if (!m_kart.isEditing())
        return;
    const std::optional<KodOnerisi> kod = stokKoduSor(m_db, m_port, m_ayarlar.grupKodu, m_ayarlar.uzunluk);
    // A cancelled prompt and a result without a usable code both leave STOKKODU as it was.
    if (kod && kod->tamam())
        m_kart.setValue(QStringLiteral("STOKKODU"), kod->kod);
}

void StokHizliTanim::kaydetmedenOnce(Dataset& ds)
{
    // A code or name of blanks is no code or name: the database refuses
    // the empty value rather than storing the blanks.
    for (const QString& alan : {QStringLiteral("STOKKODU"), QStringLiteral("STOKAD")}) {
        const QString metin = ds.text(alan).trimmed();
        // " A1 " becomes "A1" and "   " becomes NULL; the second test catches an empty text that
        // is not NULL, which trimming alone would not change.
        if (metin != ds.text(alan) || (metin.isEmpty() && !ds.isNull(alan)))
            ds.setValue(alan, metin.isEmpty() ? QVariant() : QVariant(metin));
    }
}

} // namespace darvo
