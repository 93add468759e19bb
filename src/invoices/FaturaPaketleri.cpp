#include "invoices/FaturaPaketleri.h"

#include "core/Rights.h"
#include "core/TurkceMetin.h"
#include "core/UserPort.h"
#include "stock/StockPicks.h"

namespace darvo::invoices {

namespace {

const QString kHakKodu = QString::fromLatin1(FaturaPaketleri::HakKodu);
const QString kStokKodu = QStringLiteral("STOKKODU");

void haklar(Dataset& ds, UserPort& port)
{
    ds.beforeInsert += [&port](Dataset&) { port.require(kHakKodu, hak::Ekle); };
    ds.beforeEdit += [&port](Dataset&) { port.require(kHakKodu, hak::Degistir); };
    ds.beforeDelete += [&port](Dataset&) { port.require(kHakKodu, hak::Sil); };
    // A saved row shows what the database made of it, its key included.
    ds.afterPost += [](Dataset& d) { d.refresh(); };
}

} // namespace

FaturaPaketleri::FaturaPaketleri(const QSqlDatabase& db, UserPort& port)
    : m_port(port), m_basliklar(db), m_satirlar(db)
{
    haklar(m_basliklar, m_port);
    haklar(m_satirlar, m_port);
    m_satirlar.beforeInsert += [this](Dataset&) { satirEklenirken(); };
    m_satirlar.afterInsert += [this](Dataset&) { satirEklendi(); };
    m_satirlar.beforePost += [this](Dataset& ds) { satirKaydedilirken(ds); };
    // Moving to another package saves the line being entered; an empty one
    // goes quietly first, so the move itself is not stopped by it.
    m_basliklar.beforeScroll += [this](Dataset&) { bosSatiriBirak(); };
    m_basliklar.beforeInsert += [this](Dataset&) { bosSatiriBirak(); };
}

void FaturaPaketleri::bosSatiriBirak()
{
    if (m_satirlar.state() == Dataset::State::Insert && m_satirlar.text(kStokKodu).trimmed().isEmpty())
        m_satirlar.cancel();
}

void FaturaPaketleri::open()
{
    m_satirlar.close();
    m_basliklar.close();
    m_basliklar.setTable(QStringLiteral("FATURA_PAKET_BASLIK"), {QStringLiteral("INDEXNO")});
    m_basliklar.setOrderBy(QStringLiteral("INDEXNO"));
    m_satirlar.setTable(QStringLiteral("FATURA_PAKET_AYRINTI"), {QStringLiteral("INDEXNO")});
    m_satirlar.setOrderBy(QStringLiteral("LINEINDEX, INDEXNO"));
    m_satirlar.setMaster(&m_basliklar, {{QStringLiteral("LINEINDEX"), QStringLiteral("INDEXNO")}});
    m_basliklar.open();
    m_satirlar.open();
}

void FaturaPaketleri::satirEklenirken()
{
    // A line belongs to a saved package: one being typed is saved first,
    // and without a package there is nothing to add to.
    if (m_basliklar.isEditing())
        m_basliklar.post();
    if (m_basliklar.isEmpty() || m_basliklar.isNull(QStringLiteral("INDEXNO")))
        UserPort::refuse();
}

void FaturaPaketleri::satirEklendi()
{
    // Without a choice the empty line waits for the user; saved empty, it
    // goes.
    // Every warehouse's stock may go into a package: the picker starts on
    // warehouse 0, not on the user's own.
    const auto secim = Pickers::pick<stock::StockPicker>(stock::StockPickerArgs{.aramaDepo = QStringLiteral("0")});
    if (secim && !secim->satirlar.empty())
        stokAl(secim->ilk());
}

void FaturaPaketleri::stokAl(const stock::SecilenStok& stok)
{
    Dataset& s = m_satirlar;
    if (!s.isEditing())
        s.edit();
    s.setValue(kStokKodu, stok.STOKKODU);
    s.setValue(QStringLiteral("FIYAT"), stok.SATISFIYATI);
    s.setValue(QStringLiteral("DEPO"), stok.DEPONO.value_or(0));
    s.setValue(QStringLiteral("BIRIM"), stok.BIRIM);
    // A package of none of an item means nothing: a stock without a
    // minimum quantity goes in once.
    s.setValue(QStringLiteral("ADET"), stok.ZORUNLUMIKTAR > 0 ? stok.ZORUNLUMIKTAR : 1);
    s.setValue(QStringLiteral("PARABIRIMI"), stok.PARABIRIMI);
    m_stokAdlari.insert(stok.STOKKODU, stok.STOKAD);
}

void FaturaPaketleri::satirKaydedilirken(Dataset& ds)
{
    if (ds.text(kStokKodu).trimmed().isEmpty()) {
        ds.cancel();
        UserPort::refuse();
    }
}

QString FaturaPaketleri::stokAdi(const QString& kod)
{
    if (kod.isEmpty())
        return {};
    const auto found = m_stokAdlari.constFind(kod);
    if (found != m_stokAdlari.cend())
        return *found;
    QSqlQuery q = m_satirlar.exec(QStringLiteral("SELECT STOKAD FROM STOK WHERE STOKKODU = ?"), {kod});
    const QString ad = q.next() ? q.value(0).toString() : QString();
    m_stokAdlari.insert(kod, ad);
    return ad;
}

// ---------------------------------------------------------------- picker

PaketArama::PaketArama(const QSqlDatabase& db) : m_liste(db)
{
    m_liste.setReadOnly(true);
    ara({});
}

void PaketArama::ara(const QString& metin)
{
    QString sql = QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM FATURA_PAKET_BASLIK");
    m_liste.close();
    m_liste.clearParams();
    if (!metin.isEmpty()) {
        // The start of the name against the text under the case-insensitive
        // Turkish collation: LIKE and STARTING WITH fold case without the
        // locale.
        const QString text = ilkKarakterler(metin, AdUzunlugu);
        sql += QStringLiteral(" WHERE LEFT(ACIKLAMA, %1) COLLATE UNICODE_TR_CI = "
                              "CAST(:METIN AS VARCHAR(%2)) COLLATE UNICODE_TR_CI")
                   .arg(karakterSayisi(text))
                   .arg(AdUzunlugu);
        m_liste.setParam(QStringLiteral("METIN"), text);
    }
    sql += QStringLiteral(" ORDER BY ACIKLAMA, INDEXNO");
    m_liste.setSql(sql);
    m_liste.open();
}

std::optional<qint64> PaketArama::sec() const
{
    if (!m_liste.isActive() || m_liste.isEmpty())
        return std::nullopt;
    return m_liste.toLongLong(QStringLiteral("INDEXNO"));
}

} // namespace darvo::invoices
