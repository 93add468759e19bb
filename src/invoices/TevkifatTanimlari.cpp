/*
 * Edits the withholding table through one Dataset whose hooks carry the rules: beforeEdit demands
 * the change right, beforePost runs kayitOncesi, and afterPost reads the rows again. open names
 * the table, so it comes before the other calls. yeniKayit gathers its answers before it touches
 * the dataset, then leaves the filled row for the caller to post.
 */
#include "invoices/TevkifatTanimlari.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "invoices/TevkifatOrani.h"

namespace darvo::invoices {

namespace {

const QString kHakKodu = QString::fromLatin1(TevkifatTanimlari::HakKodu);

} // namespace

TevkifatTanimlari::TevkifatTanimlari(const QSqlDatabase& db, UserPort& port) : m_port(port), m_rows(db)
{
    m_rows.beforeEdit += [this](Dataset&) { m_port.require(kHakKodu, hak::Degistir); };
    m_rows.beforePost += [this](Dataset& ds) { kayitOncesi(ds); };
    // The database wrote the rate's parts and value, and tidied its text.
    m_rows.afterPost += [](Dataset& ds) { ds.refresh(); };
}

void TevkifatTanimlari::open()
{
    m_rows.close();
    m_rows.setTable(QStringLiteral("TEFKIFAT_TANIM"), {QStringLiteral("INDEXNO")});
    m_rows.setOrderBy(QStringLiteral("INDEXNO"));
    m_rows.open();
}

bool TevkifatTanimlari::yeniKayit()
{
    m_port.require(kHakKodu, hak::Ekle);
    const std::optional<QString> oran = m_port.prompt(
        QStringLiteral("Tefkifat Oran Girişi "), QStringLiteral("Yeni Tefkifat Oranı Giriniz; Örnek : 1/2"), QString(), 100);
    if (!oran)
        return false;
    // Told at once, not after two more questions.
    const auto cozulen = TevkifatOrani::coz(*oran);
    if (!cozulen) {
        m_port.warn(QStringLiteral("Uyarı"), TevkifatOrani::hataMetni());
        return false;
    }
    const std::optional<QString> ad =
        m_port.prompt(QStringLiteral("Tefkifat Adi "), QStringLiteral("Yeni Tefkifat Adını Giriniz : "), QString(), 200);
    if (!ad)
        return false;
    const std::optional<QString> kod = m_port.prompt(
        QStringLiteral("Tefkifat Kodu "), QStringLiteral("Yeni Tefkifat Kodunu Giriniz : "), QString(), 100);
    if (!kod)
        return false;

    // The key is drawn after the last question, so a cancelled prompt uses up no number.
    QSqlQuery q = m_rows.exec(QStringLiteral("SELECT NEXT VALUE FOR GEN_TEFKIFAT_TANIM FROM RDB$DATABASE"));
    if (!q.next())
        throw DatabaseError(QStringLiteral("GEN_TEFKIFAT_TANIM gave no value"));
    const qint64 anahtar = q.value(0).toLongLong();
    m_rows.append();
    m_rows.setValue(QStringLiteral("INDEXNO"), anahtar);
    // The rate goes in as metin writes it, not as typed: "01/2" is stored as "1/2".
    m_rows.setValue(QStringLiteral("GOSTER"), cozulen->metin());
    m_rows.setValue(QStringLiteral("ADI"), ad->trimmed());
    m_rows.setValue(QStringLiteral("KODU"), kod->trimmed());
    return true;
}

bool TevkifatTanimlari::kayitSil()
{
    // Adding and deleting happen only here.
    return removeAsked(m_rows, m_port, kHakKodu);
}

void TevkifatTanimlari::kayitOncesi(Dataset& ds)
{
    // A rate changed in the grid meets the same rule as a new one.
    const QString goster = QStringLiteral("GOSTER");
    const auto oran = TevkifatOrani::coz(ds.text(goster));
    if (!oran) {
        m_port.focus(goster);
        m_port.warn(QStringLiteral("Uyarı"), TevkifatOrani::hataMetni());
        // refuse must not return: the code below dereferences oran, which is empty here.
        UserPort::refuse();
    }
    // Written only when the spelling differs: " 2 / 10" becomes "2/10", while a row already
    // holding "2/10" is left untouched.
    if (ds.text(goster) != oran->metin())
        ds.setValue(goster, oran->metin());
}

} // namespace darvo::invoices
