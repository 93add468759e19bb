/*
 * Keeps the restaurant's reference lists in Dataset objects and hangs the rules on their events:
 * rights are asked before an insert or edit, and checks run in beforePost, so a post started by a
 * grid meets the same checks as one started here. A failed check warns through the UserPort, puts
 * the focus on the field and ends in UserPort::refuse(), which does not return, so the post goes
 * no further. The item list's search and delete, and the parameter editor's save and cancel, first
 * settle a row still being typed.
 */
#include "restaurant/MenuTanimlari.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "restaurant/MenuUrunleri.h"
#include "stock/StockPicks.h"

#include <QSqlQuery>

namespace darvo::restaurant {

namespace {

const QString kMenuUyariBasligi = QStringLiteral("Uyarı");

// A row typed into or added asks its right through the port first.
void menuSatirHaklari(Dataset& ds, UserPort& port, const QString& kod)
{
    // The port is held by reference and must outlive the dataset; the code is copied, because the
    // constructors pass strings that are gone when the event fires.
    ds.beforeInsert += [&port, kod](Dataset&) { port.require(kod, hak::Ekle); };
    ds.beforeEdit += [&port, kod](Dataset&) { port.require(kod, hak::Degistir); };
}

} // namespace

Choices menuGruplari(const QSqlDatabase& db)
{
    Choices c;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, GRUP FROM ADISYON_STOK_GRUP ORDER BY INDEXNO"));
    while (q.next())
        c.append({q.value(0).toInt(), q.value(1).toString()});
    return c;
}

// ---- menu items ----

MenuUrunListesi::MenuUrunListesi(const QSqlDatabase& db, UserPort& port, StokSecici stokSec)
    : m_db(db), m_port(port), m_stokSec(std::move(stokSec)), m_urunler(db),
      m_stokAdlari(db, QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
    m_urunler.setTable(QStringLiteral("ADISYON_STOK"), {QStringLiteral("STOKKODU")});
    m_urunler.setOrderBy(QStringLiteral("STOKKODU"));
    menuSatirHaklari(m_urunler, m_port, QString::fromLatin1(HakKodu));
    // A new row starts with values kaydetmedenOnce accepts: a price of 0 is allowed, while the
    // quantity must be above 0 and so starts at 1.
    m_urunler.onNewRecord += [](Dataset& ds) {
        ds.setValue(QStringLiteral("FIYAT"), Decimal(0));
        ds.setValue(QStringLiteral("ZORUNLUMIKTAR"), Decimal(1));
    };
    m_urunler.beforePost += [this](Dataset&) { kaydetmedenOnce(); };
    // The list read again shows what the database made of the row.
    m_urunler.afterPost += [this](Dataset& ds) {
        m_stokAdlari.forget();
        ds.refresh();
    };
}

void MenuUrunListesi::open()
{
    // Empty texts add no condition in menuKosulu, so this lists all items and still settles a row
    // being typed, as a search does.
    ara(QString(), QString());
}

void MenuUrunListesi::ara(const QString& kodOnEki, const QString& adOnEki)
{
    // A new row nothing was typed into is dropped by a search, not saved:
    // saving it would refuse its empty code at every key of the search box.
    if (m_urunler.state() == Dataset::State::Insert && m_urunler.text(QStringLiteral("STOKKODU")).trimmed().isEmpty()
        && m_urunler.text(QStringLiteral("STOK_ADI")).trimmed().isEmpty())
        m_urunler.cancel();
    // This comes before the close: when kaydetmedenOnce refuses the pending row, the search ends
    // here and the list stays open under its former condition.
    if (m_urunler.isActive())
        m_urunler.checkBrowseMode();
    const SqlKosulu kosul = menuKosulu(kodOnEki.trimmed(), adOnEki.trimmed());
    m_urunler.close();
    // The old parameters go first, as the new condition may name others: a code search followed by
    // a name search leaves :KOD behind and needs :AD alone.
    m_urunler.clearParams();
    m_urunler.setWhere(kosul.metin);
    kosul.bagla(m_urunler);
    m_stokAdlari.forget();
    m_urunler.open();
}

QString MenuUrunListesi::asilStokAdi(int row) const
{
    // Read by row number, so a grid can ask for any row without moving the current one; a blank
    // code needs no lookup.
    const QString kod = m_urunler.valueAt(row, m_urunler.fieldIndex(QStringLiteral("ASIL_STOK"))).toString().trimmed();
    return kod.isEmpty() ? QString() : m_stokAdlari.name(kod);
}

bool MenuUrunListesi::asilStokSec()
{
    // A first row still being typed counts as a row even if the list is otherwise empty.
    if (!m_urunler.isActive() || (m_urunler.isEmpty() && !m_urunler.isEditing()))
        return false;
    std::optional<QString> kod;
    if (m_stokSec) {
        kod = m_stokSec();
    } else {
        const auto secim = Pickers::pick<stock::StockPicker>();
        // One stock card only: a bulk hand-back names none.
        if (secim && !secim->coklu && !secim->satirlar.empty())
            kod = secim->ilk().STOKKODU;
    }
    if (!kod || kod->trimmed().isEmpty())
        return false;
    // Edit mode waits until a card is chosen, because edit() asks the change right through
    // beforeEdit; a cancelled choice leaves the row as it was.
    if (!m_urunler.isEditing())
        m_urunler.edit();
    m_urunler.setValue(QStringLiteral("ASIL_STOK"), kod->trimmed());
    return true;
}

bool MenuUrunListesi::sil()
{
    if (!m_urunler.isActive() || (m_urunler.isEmpty() && !m_urunler.isEditing()))
        return false;
    // An unsaved row is not in the database yet, so dropping it asks neither the right nor the
    // question.
    if (m_urunler.state() == Dataset::State::Insert) {
        m_urunler.cancel();
        return true;
    }
    m_port.require(QString::fromLatin1(HakKodu), hak::Sil);
    if (!m_port.ask(silmeSorusu()))
        return false;
    // Typed changes are thrown away after the yes, so the row is removed without being posted and
    // checked first; after a no they are still there.
    m_urunler.cancel();
    m_urunler.remove();
    return true;
}

// Callers rely on this not returning: kaydetmedenOnce has no return after a refusal and would go
// on to the next check.
void MenuUrunListesi::reddet(const QString& metin, const QString& alan)
{
    m_port.warn(kMenuUyariBasligi, metin);
    m_port.focus(alan);
    UserPort::refuse();
}

// Checks code, quantity, price and stock card in that order, and the first failure ends the post.
// Corrected values are set on the row here, before it is written, so they go out with the same
// save.
void MenuUrunListesi::kaydetmedenOnce()
{
    Dataset& ds = m_urunler;
    const QString kod = ds.text(QStringLiteral("STOKKODU")).trimmed();
    if (kod.isEmpty())
        reddet(kodBosMetni(), QStringLiteral("STOKKODU"));
    if (kod != ds.text(QStringLiteral("STOKKODU")))
        ds.setValue(QStringLiteral("STOKKODU"), kod);

    // A missing quantity is refused, whereas a missing price below is taken as 0.
    if (ds.isNull(QStringLiteral("ZORUNLUMIKTAR")) || ds.decimal(QStringLiteral("ZORUNLUMIKTAR")) <= Decimal(0))
        reddet(miktarMetni(), QStringLiteral("ZORUNLUMIKTAR"));
    if (ds.isNull(QStringLiteral("FIYAT")))
        ds.setValue(QStringLiteral("FIYAT"), Decimal(0));
    else if (ds.decimal(QStringLiteral("FIYAT")) < Decimal(0))
        reddet(fiyatMetni(), QStringLiteral("FIYAT"));

    // No stock card is stored as none, not as an empty code no card has.
    const QString asil = ds.text(QStringLiteral("ASIL_STOK")).trimmed();
    if (asil.isEmpty()) {
        if (!ds.isNull(QStringLiteral("ASIL_STOK")))
            ds.clearValue(QStringLiteral("ASIL_STOK"));
    } else {
        // Looked up by the trimmed code, which then replaces the typed one: " A1 " is searched and
        // kept as "A1".
        if (!runQuery(m_db, QStringLiteral("SELECT 1 FROM STOK WHERE STOKKODU = ?"), {asil}).next())
            reddet(asilStokYokMetni(), QStringLiteral("ASIL_STOK"));
        if (asil != ds.text(QStringLiteral("ASIL_STOK")))
            ds.setValue(QStringLiteral("ASIL_STOK"), asil);
    }
}

// ---- groups ----

MenuGrupListesi::MenuGrupListesi(const QSqlDatabase& db, UserPort& port) : m_port(port), m_gruplar(db)
{
    m_gruplar.setTable(QStringLiteral("ADISYON_STOK_GRUP"), {QStringLiteral("INDEXNO")});
    m_gruplar.setOrderBy(QStringLiteral("INDEXNO"));
    const QString kod = QString::fromLatin1(HakKodu);
    menuSatirHaklari(m_gruplar, m_port, kod);
    // The delete right hangs on the event here, since this class has no delete method of its own
    // where it could be asked.
    m_gruplar.beforeDelete += [this, kod](Dataset&) { m_port.require(kod, hak::Sil); };
    m_gruplar.beforePost += [this](Dataset& ds) {
        const QString ad = ds.text(QStringLiteral("GRUP")).trimmed();
        if (ad.isEmpty()) {
            m_port.warn(kMenuUyariBasligi, adBosMetni());
            m_port.focus(QStringLiteral("GRUP"));
            UserPort::refuse();
        }
        if (ad != ds.text(QStringLiteral("GRUP")))
            ds.setValue(QStringLiteral("GRUP"), ad);
    };
}

void MenuGrupListesi::open()
{
    m_gruplar.open();
}

// ---- print parameters and payment types ----

AdisyonParametreleri::AdisyonParametreleri(const QSqlDatabase& db, UserPort& port)
    : m_port(port), m_parametre(db), m_odemeTipleri(db)
{
    const QString kod = QString::fromLatin1(HakKodu);
    m_parametre.setTable(QStringLiteral("ADISYON_PARAMETRE"), {QStringLiteral("ID")});
    m_parametre.setWhere(QStringLiteral("ID = 1"));
    // The one row is never added nor removed here.
    m_parametre.beforeInsert += [](Dataset&) { throw SilentAbort(); };
    m_parametre.beforeDelete += [](Dataset&) { throw SilentAbort(); };
    menuSatirHaklari(m_parametre, m_port, kod);
    m_parametre.beforePost += [this](Dataset&) { parametreDenetle(); };

    m_odemeTipleri.setTable(QStringLiteral("ADISYON_ODEME_TIPLERI"), {QStringLiteral("TIP")});
    m_odemeTipleri.setOrderBy(QStringLiteral("TIP"));
    menuSatirHaklari(m_odemeTipleri, m_port, kod);
    m_odemeTipleri.beforePost += [this](Dataset& ds) {
        const QString ad = ds.text(QStringLiteral("ADI")).trimmed();
        // The number is tested for null and not for 0, because odemeTipiEkle gives 0 to the first
        // type. With both fields missing the focus goes to TIP.
        if (ds.isNull(QStringLiteral("TIP")) || ad.isEmpty()) {
            m_port.warn(kMenuUyariBasligi, odemeAdiBosMetni());
            m_port.focus(ds.isNull(QStringLiteral("TIP")) ? QStringLiteral("TIP") : QStringLiteral("ADI"));
            UserPort::refuse();
        }
        if (ad != ds.text(QStringLiteral("ADI")))
            ds.setValue(QStringLiteral("ADI"), ad);
    };
}

void AdisyonParametreleri::open()
{
    m_parametre.open();
    m_odemeTipleri.open();
}

void AdisyonParametreleri::kaydet()
{
    // The parameters are posted first; if parametreDenetle refuses them, the payment type is not
    // posted either.
    if (m_parametre.isEditing())
        m_parametre.post();
    if (m_odemeTipleri.isEditing())
        m_odemeTipleri.post();
}

void AdisyonParametreleri::iptal()
{
    m_parametre.cancel();
    m_odemeTipleri.cancel();
}

QString AdisyonParametreleri::satirSayisiMetni()
{
    return QStringLiteral("Satır Sayısı 0 ile %1 arasında bir tam sayı olmalı !").arg(EnCokSatir);
}

QString AdisyonParametreleri::boslukMetni()
{
    return QStringLiteral("Solda Bırakılacak Boşluk 0 ile %1 arasında bir tam sayı olmalı !").arg(EnCokBosluk);
}

void AdisyonParametreleri::sayiDenetle(const QString& alan, const QString& metin)
{
    const bool satir = alan == QLatin1String("SATIR_SAYISI");
    const QString yazi = metin.trimmed();
    if (yazi.isEmpty())
        return;
    // Text that is no whole number or does not fit an int leaves ok false: "12,5" is refused in
    // both boxes, while "300" passes as SATIR_SAYISI and fails as SOLBOSLUK, whose limit is 255.
    bool ok = false;
    const int sayi = yazi.toInt(&ok);
    if (ok && sayi >= 0 && sayi <= (satir ? EnCokSatir : EnCokBosluk))
        return;
    m_port.warn(kMenuUyariBasligi, satir ? satirSayisiMetni() : boslukMetni());
    m_port.focus(alan);
    UserPort::refuse();
}

// Checks the values in the row itself at post time, whether or not their text went through
// sayiDenetle; null means no value and passes.
void AdisyonParametreleri::parametreDenetle()
{
    const std::pair<const char*, int> alanlar[] = {{"SATIR_SAYISI", EnCokSatir}, {"SOLBOSLUK", EnCokBosluk}};
    for (const auto& [alan, enCok] : alanlar) {
        const QString ad = QString::fromLatin1(alan);
        if (m_parametre.isNull(ad))
            continue;
        const QVariant v = m_parametre.value(ad);
        bool ok = false;
        // Read as a 64-bit number, so a value too large for an int is compared with the limit
        // before anything narrows it.
        const qlonglong sayi = v.toLongLong(&ok);
        if (!ok || sayi < 0 || sayi > enCok) {
            // The limit picks the message, which works as long as EnCokSatir and EnCokBosluk
            // differ.
            m_port.warn(kMenuUyariBasligi, enCok == EnCokSatir ? satirSayisiMetni() : boslukMetni());
            m_port.focus(ad);
            UserPort::refuse();
        }
    }
}

void AdisyonParametreleri::odemeTipiEkle()
{
    // The pending type is saved first so that its number counts: with 2 stored and 3 being typed,
    // the new one gets 4.
    if (m_odemeTipleri.isEditing())
        m_odemeTipleri.post();
    // An empty table gives -1 + 1 = 0; gaps are not filled, so 0, 1 and 5 lead to 6.
    QSqlQuery q = runQuery(m_odemeTipleri.database(),
                           QStringLiteral("SELECT COALESCE(MAX(TIP), -1) + 1 FROM ADISYON_ODEME_TIPLERI"));
    const int tip = q.next() ? q.value(0).toInt() : 0;
    m_odemeTipleri.append();
    m_odemeTipleri.setValue(QStringLiteral("TIP"), tip);
}

bool AdisyonParametreleri::odemeTipiSil()
{
    Dataset& ds = m_odemeTipleri;
    if (!ds.isActive() || (ds.isEmpty() && !ds.isEditing()))
        return false;
    // As in MenuUrunListesi::sil, an unsaved row is dropped without right or question.
    if (ds.state() == Dataset::State::Insert) {
        ds.cancel();
        return true;
    }
    m_port.require(QString::fromLatin1(HakKodu), hak::Sil);
    if (!m_port.ask(deleteQuestion()))
        return false;
    ds.cancel();
    ds.remove();
    return true;
}

} // namespace darvo::restaurant
