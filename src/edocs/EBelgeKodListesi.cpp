/*
 * Edits one name list whose table, name field, generator and prompt texts all come from a Tanim,
 * so the same code serves both lists. open() binds the dataset to the table and has to run before
 * rows are shown or added; yeniKayit() then leaves a row in insert, and posting or cancelling it
 * is up to the caller. The right to add is asked here, the right to change in the dataset's
 * beforeEdit handler, and deletion hands the same code to removeAsked.
 */
#include "edocs/EBelgeKodListesi.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Errors.h"

namespace darvo::edocs {

namespace {

const QString kHakKodu = QString::fromLatin1(EBelgeKodListesi::HakKodu);

} // namespace

EBelgeKodListesi::Tanim EBelgeKodListesi::cikisSekilleri()
{
    return {QStringLiteral("EFATURA_CIKIS_SEKLI"), QStringLiteral("TIPI"), QStringLiteral("GEN_EFATURA_CIKIS_SEKLI"),
            QStringLiteral("Fatura Çıktı Şekli Girişi "), QStringLiteral("Yeni Fatura Çıktı Şekli Giriniz")};
}

EBelgeKodListesi::Tanim EBelgeKodListesi::senaryolar()
{
    return {QStringLiteral("EFATURA_SENARYO"), QStringLiteral("SENARYO_ADI"), QStringLiteral("GEN_EFATURA_SENARYO"),
            QStringLiteral("Fatura Senaryo Girişi "), QStringLiteral("Yeni Fatura Senaryo Giriniz")};
}

EBelgeKodListesi::EBelgeKodListesi(const QSqlDatabase& db, UserPort& port, Tanim tanim)
    : m_port(port), m_tanim(std::move(tanim)), m_rows(db)
{
    // The handler keeps a pointer to this object, which holds because copying is deleted.
    m_rows.beforeEdit += [this](Dataset&) { m_port.require(kHakKodu, hak::Degistir); };
    m_rows.afterPost += [](Dataset& ds) { ds.refresh(); };
}

void EBelgeKodListesi::open()
{
    m_rows.close();
    m_rows.setTable(m_tanim.tablo, {QStringLiteral("INDEXNO")});
    m_rows.setOrderBy(QStringLiteral("INDEXNO"));
    m_rows.open();
}

bool EBelgeKodListesi::yeniKayit()
{
    // Asked before the prompt and the generator, so a refused user is shown no prompt and uses up
    // no key.
    m_port.require(kHakKodu, hak::Ekle);
    const std::optional<QString> ad = m_port.prompt(m_tanim.girisBasligi, m_tanim.girisSorusu, QString(), 100);
    if (!ad)
        return false;
    // The generator is named by the program, never by input.
    QSqlQuery q = m_rows.exec(QStringLiteral("SELECT NEXT VALUE FOR %1 FROM RDB$DATABASE").arg(m_tanim.uretec));
    if (!q.next())
        throw DatabaseError(m_tanim.uretec + QStringLiteral(" gave no value"));
    // The row starts only once the key is in hand: a failed draw throws with nothing left in
    // insert.
    m_rows.append();
    m_rows.setValue(QStringLiteral("INDEXNO"), q.value(0).toLongLong());
    m_rows.setValue(m_tanim.alan, *ad);
    return true;
}

bool EBelgeKodListesi::kayitSil()
{
    return removeAsked(m_rows, m_port, kHakKodu);
}

} // namespace darvo::edocs
