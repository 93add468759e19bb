/*
 * Edits the small definition tables that stock cards point at through one class, with a fixed
 * description per list. The constructor picks the description and hooks the dataset, so rights are
 * asked before a change, a row is checked before it is saved, and saves and deletes are announced
 * to the rest of the program. open() gives the dataset its table, key and order, so it comes
 * before adding or deleting. The input box and the warehouse grid's space key work on that same
 * dataset and so meet the same hooks. The warehouse part holds four such lists side by side.
 */
#include "stock/StokListeleri.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Decimal.h"

#include <stdexcept>

namespace darvo::stock {

namespace {

// The groups have their own wording and the VAT groups ask nothing; the other lists share this
// text.
const QString SilmeSorusu = QStringLiteral("Kayıt Silmek Üzeresiniz Onaylıyormusunuz?");

// n becomes both the table's suffix and the number in the captions: 2 gives STOK_DEPO_TIPI_2 and
// "Depo Tipi 2". The caller passes the matching Liste member, since nothing here ties the two
// together.
ListeTanimi depoTipi(Liste liste, int n)
{
    // The values fill ListeTanimi by position. A field added or moved there has to move in each
    // definition here too; two neighbouring strings, or the two flags, would still compile when
    // swapped.
    return {liste,
            QStringLiteral("STOK_DEPO_TIPI_%1").arg(n),
            QStringLiteral("TIPINO"),
            QStringLiteral("TIPIADI"),
            15,
            false,
            false,
            QStringLiteral("Depo Tipi %1").arg(n),
            QStringLiteral("Tip Adı"),
            QStringLiteral("Depo Tipi %1 için  ").arg(n),
            QStringLiteral("Yeni Depo Tipi Adı Girniz"),
            SilmeSorusu};
}

} // namespace

// The descriptions are built on the first call and live until the program ends, so TanimListesi
// can hold a reference to one instead of a copy.
const ListeTanimi& ListeTanimi::of(Liste liste)
{
    static const ListeTanimi grup{Liste::StokGrubu,
                                  QStringLiteral("STOK_STOKGRUBU"),
                                  QStringLiteral("STOKGRUBU"),
                                  QStringLiteral("GRUPADI"),
                                  50,
                                  false,
                                  true,
                                  QStringLiteral("Stok Grupları"),
                                  QStringLiteral("Stok Grup"),
                                  QStringLiteral("Stok Grup Girişi "),
                                  QStringLiteral("Yeni Stok Grubu Girniz"),
                                  QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")};
    static const ListeTanimi uretici{Liste::UreticiFirma,
                                     QStringLiteral("STOK_URETICI_FIRMA"),
                                     QStringLiteral("FIRMAKODU"),
                                     QStringLiteral("FIRMAADI"),
                                     50,
                                     false,
                                     true,
                                     QStringLiteral("Üretici Firma Tanımları"),
                                     QStringLiteral("Üretici Firma Adı"),
                                     QStringLiteral("Stok Birimi "),
                                     QStringLiteral("Yeni Firma Adı Giriniz"),
                                     SilmeSorusu};
    static const ListeTanimi depo{Liste::Depo,
                                  QStringLiteral("STOK_DEPO"),
                                  QStringLiteral("DEPONO"),
                                  QStringLiteral("DEPOADI"),
                                  15,
                                  false,
                                  true,
                                  QStringLiteral("Depo Tanımları"),
                                  QStringLiteral("Depo Adı"),
                                  QStringLiteral("Depo Girişi "),
                                  QStringLiteral("Yeni Depo Adı Girniz"),
                                  SilmeSorusu};
    static const ListeTanimi tip1 = depoTipi(Liste::DepoTipi1, 1);
    static const ListeTanimi tip2 = depoTipi(Liste::DepoTipi2, 2);
    static const ListeTanimi tip3 = depoTipi(Liste::DepoTipi3, 3);
    // Edited in the grid only: no input box and no question.
    static const ListeTanimi kdv{Liste::Kdv,
                                 QStringLiteral("KDVTIPLERI"),
                                 QStringLiteral("KDVGRUP"),
                                 QStringLiteral("KDVACIKLAMA"),
                                 30,
                                 true,
                                 true,
                                 QStringLiteral("KDV Tanımları"),
                                 QStringLiteral("Açıklama"),
                                 QString(),
                                 QString(),
                                 QString()};
    static const ListeTanimi raf{Liste::Raf,
                                 QStringLiteral("STOK_RAF"),
                                 QStringLiteral("INDEXNO"),
                                 QStringLiteral("ACIKLAMA"),
                                 30,
                                 false,
                                 true,
                                 QStringLiteral("Stok Raf Tanımları"),
                                 QStringLiteral("Raf Tanımı"),
                                 QStringLiteral("Stok Birimi "),
                                 QStringLiteral("Yeni Stok Birimi Girniz"),
                                 SilmeSorusu};
    static const ListeTanimi birim{Liste::Birim,
                                   QStringLiteral("STOK_BIRIMLER"),
                                   QStringLiteral("BIRIMKODU"),
                                   QStringLiteral("BIRIMADI"),
                                   15,
                                   false,
                                   true,
                                   QStringLiteral("Stok Birimleri"),
                                   QStringLiteral("Stok Birim Adı"),
                                   QStringLiteral("Stok Birimi "),
                                   QStringLiteral("Yeni Stok Birimi Giriniz"),
                                   SilmeSorusu};
    // There is no default label, so a compiler that warns about unhandled enum members points here
    // when Liste grows. A value cast from a stray number ends in the throw.
    switch (liste) {
    case Liste::StokGrubu: return grup;
    case Liste::UreticiFirma: return uretici;
    case Liste::Depo: return depo;
    case Liste::DepoTipi1: return tip1;
    case Liste::DepoTipi2: return tip2;
    case Liste::DepoTipi3: return tip3;
    case Liste::Kdv: return kdv;
    case Liste::Raf: return raf;
    case Liste::Birim: return birim;
    }
    throw std::logic_error("unknown stock list");
}

// One object for the whole process, created at first use, so senders and listeners need not know
// each other. As a QObject it belongs to the thread that first asks for it.
StockListEvents& StockListEvents::instance()
{
    static StockListEvents events;
    return events;
}

// The rules hang on the dataset's events, not on the methods below, so a grid working on rows()
// meets them too. The hooks capture `this`; in a copied list they would still call the original.
TanimListesi::TanimListesi(const QSqlDatabase& db, Liste liste, UserPort& port)
    : m_tanim(ListeTanimi::of(liste)), m_port(port), m_rows(db)
{
    if (m_tanim.haklarSorulur) {
        const QString kod = QString::fromLatin1(HakKodu);
        m_rows.beforeInsert += [this, kod](Dataset&) { m_port.require(kod, hak::Ekle); };
        m_rows.beforeEdit += [this, kod](Dataset&) { m_port.require(kod, hak::Degistir); };
        m_rows.beforeDelete += [this, kod](Dataset&) { m_port.require(kod, hak::Sil); };
    }
    // Hooked outside the rights condition, so the type lists, which ask for no rights, have their
    // rows checked as well.
    m_rows.beforePost += [this](Dataset&) { checkRow(); };
    // A saved row takes its place in the order, with the key the database
    // gave it; lookups elsewhere read the list again.
    m_rows.afterPost += [this](Dataset& ds) {
        // The refresh comes before the signal, so a directly connected slot that calls choices()
        // finds the saved row in its place.
        ds.refresh();
        emit StockListEvents::instance().changed(m_tanim.liste);
    };
    m_rows.afterDelete += [this](Dataset&) { emit StockListEvents::instance().changed(m_tanim.liste); };
}

void TanimListesi::open()
{
    m_rows.close();
    m_rows.setTable(m_tanim.tablo, {m_tanim.anahtar});
    m_rows.setOrderBy(m_tanim.anahtar);
    m_rows.open();
}

// A closed list is opened and a browsing one refreshed. One in insert or edit is left alone,
// because a refresh would collide with the unsaved row.
void TanimListesi::reread()
{
    if (!m_rows.isActive())
        open();
    else if (!m_rows.isEditing())
        m_rows.refresh();
}

bool TanimListesi::yeniKayit()
{
    // Without a box title (the VAT groups) there is no name to ask for; such a row is started in
    // the grid.
    if (m_tanim.girisBasligi.isEmpty())
        return false;
    const std::optional<QString> ad =
        m_port.prompt(m_tanim.girisBasligi, m_tanim.girisSorusu, QString(), m_tanim.adUzunlugu);
    // A cancelled box stops here. A confirmed but blank text goes on to addNew, which turns it
    // down.
    return ad && addNew(*ad);
}

bool TanimListesi::addNew(const QString& ad)
{
    const QString name = ad.trimmed();
    // The length is taken after trimming, so "  Kutu  " counts as 4. The test comes before
    // append(), so a refused name leaves no half-started row behind.
    if (name.isEmpty() || name.size() > m_tanim.adUzunlugu)
        return false;
    // append() sets off the add-right hook. The key stays unset, which checkRow accepts for lists
    // whose key is not typed.
    m_rows.append();
    m_rows.setValue(m_tanim.adAlani, name);
    return true;
}

bool TanimListesi::kayitSil()
{
    // A first row still being typed into an empty list can be dropped too, hence the look at
    // isEditing().
    if (m_rows.isEmpty() && !m_rows.isEditing())
        return false;
    if (!m_tanim.silmeSorusu.isEmpty() && !m_port.ask(m_tanim.silmeSorusu))
        return false;
    // The delete right is asked only now, after the user's yes, by the beforeDelete hook.
    m_rows.remove();
    return true;
}

Choices TanimListesi::choices() const
{
    Choices out;
    const int key = m_rows.fieldIndex(m_tanim.anahtar);
    const int name = m_rows.fieldIndex(m_tanim.adAlani);
    // If either column is not there, the answer is an empty list instead of a read at a negative
    // index.
    if (key < 0 || name < 0)
        return out;
    for (int row = 0; row < m_rows.recordCount(); ++row)
        out.append({m_rows.valueAt(row, key), m_rows.valueAt(row, name).toString()});
    return out;
}

// Lists with a typed key are checked for key and rate and return before the name check, so a VAT
// group's description may stay blank. The other lists need only a name.
void TanimListesi::checkRow()
{
    const auto refuse = [this](const QString& text) {
        m_port.warn(QStringLiteral("Uyarı"), text);
        UserPort::refuse();
    };
    if (m_tanim.anahtarYazilir) {
        if (m_rows.isNull(m_tanim.anahtar)) {
            m_port.focus(m_tanim.anahtar);
            refuse(QStringLiteral("KDV Grubu Girilmesi Gerekli !"));
        }
        const QString oran = QStringLiteral("KDVORAN");
        const Decimal rate = m_rows.decimal(oran);
        // Both ends are allowed: 0 and 100 pass, -1 and 100.5 do not. The null test refuses an
        // empty rate whatever number it would convert to.
        if (m_rows.isNull(oran) || rate < Decimal(0) || rate > Decimal(100)) {
            m_port.focus(oran);
            refuse(QStringLiteral("KDV Oranı 0 ile 100 Arasında Olmalı !"));
        }
        return;
    }
    // The name is what every lookup shows; a row without one would be a
    // blank choice on every card.
    if (m_rows.text(m_tanim.adAlani).trimmed().isEmpty()) {
        // The text is built from the grid column's title; for units it reads "Stok Birim Adı
        // Girilmesi Gerekli !".
        m_port.focus(m_tanim.adAlani);
        refuse(m_tanim.kolonBasligi + QStringLiteral(" Girilmesi Gerekli !"));
    }
}

// ---- warehouses ----

DepoTanimlari::DepoTanimlari(const QSqlDatabase& db, UserPort& port) : m_depolar(db, Liste::Depo, port)
{
    // Index 0 holds type list 1, which is why tipler(n) subtracts one. The lists are held by
    // pointer because they have no default constructor and cannot be copied.
    m_tipler[0] = std::make_unique<TanimListesi>(db, Liste::DepoTipi1, port);
    m_tipler[1] = std::make_unique<TanimListesi>(db, Liste::DepoTipi2, port);
    m_tipler[2] = std::make_unique<TanimListesi>(db, Liste::DepoTipi3, port);
}

void DepoTanimlari::open()
{
    // The type lists open first, so their names are already read when the warehouse rows arrive.
    for (auto& t : m_tipler)
        t->open();
    m_depolar.open();
}

// The first column carries no number: 1 gives TIPI, 2 gives TIPI2. Other numbers throw, so bosluk
// checks its range before calling.
QString DepoTanimlari::tipAlani(int n)
{
    switch (n) {
    case 1: return QStringLiteral("TIPI");
    case 2: return QStringLiteral("TIPI2");
    case 3: return QStringLiteral("TIPI3");
    }
    throw std::out_of_range("warehouse type list 1 to 3");
}

void DepoTanimlari::bosluk(int tip)
{
    Dataset& ds = m_depolar.rows();
    if (ds.isEmpty() && !ds.isEditing())
        return;
    // A row already in insert or edit is kept as it is; on a type column the post below then saves
    // whatever else was typed in it as well.
    if (!ds.isEditing())
        ds.edit();
    if (tip < 1 || tip > 3)
        return;
    ds.clearValue(tipAlani(tip));
    // The post passes through checkRow, which wants the warehouse to have a name.
    ds.post();
}

bool DepoTanimlari::tiplerGiriliyor() const
{
    for (const auto& t : m_tipler) {
        if (t->entering())
            return true;
    }
    return false;
}

// Lists that are not being entered are skipped. They are saved in the order 1 to 3, and when one
// post throws, the lists after it are not reached.
void DepoTanimlari::tipleriKaydet()
{
    for (auto& t : m_tipler) {
        if (t->entering())
            t->rows().post();
    }
}

void DepoTanimlari::tipleriIptal()
{
    for (auto& t : m_tipler)
        t->rows().cancel();
}

} // namespace darvo::stock
