/*
 * Prints a saved stock slip by one of three routes: raw text, a banded report or a user-designed
 * template. The overload taking a Document only finds the key of its current slip and passes it to
 * the overload taking a key. That one picks the route from the slip's kind and the stored layout
 * settings.
 */
#include "stock/forms/StokFisYazdir.h"

#include "core/Session.h"
#include "db/Errors.h"
#include "report/PrintSetup.h"
#include "stock/StokFisDokum.h"
#include "ui/LayoutFilePath.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/report/TextPrinting.h"

namespace darvo::stock {

bool stokFisiYazdir(const QSqlDatabase& db, StokFisTuru tur, qint64 key, QWidget* parent)
{
    // Decided before the settings are read, so a text print type set there has no effect on a
    // transfer slip.
    if (tur == StokFisTuru::DepoAktarim) {
        report::Yazdir(depoAktarimFisDokumu(db, key), parent);
        return true;
    }
    const StokFisParametre p = StokFisParametre::oku(db);
    if (report::isTextPrint(p.YAZDIRMA_TIPI)) {
        const textprint::TextDocument doc = stokFisiMetni(p, stokFisiDokumBilgisi(db, tur, key));
        try {
            // Only a TextPrintError is turned into a message and false here; any other exception
            // goes on to the caller.
            textprint::sendRaw(doc, stokFisiMetinYazicisi(tur, p, Session::instance().Ayarlar.OturumYazici));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
            return false;
        }
        return true;
    }
    const bool zaiSarf = tur == StokFisTuru::Zai || tur == StokFisTuru::Sarf || tur == StokFisTuru::Sair;
    if (zaiSarf) {
        report::Yazdir(stokZaiSarfDokumu(db, key), parent);
    } else {
        // Entry slips get the currency columns whatever the session says; the other kinds that
        // reach this line follow DovizleIslem.
        const bool dovizli = tur == StokFisTuru::Giris || Session::instance().Ayarlar.DovizleIslem;
        report::Yazdir(stokFisDokumu(db, key, dovizli), parent);
    }
    return true;
}

std::optional<qint64> kayitliFisAnahtari(Document& belge)
{
    Dataset& h = belge.header();
    // Edit state is not excluded: a saved slip being changed still gives its key, a newly inserted
    // one does not.
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert)
        return std::nullopt;
    const QVariant key = h.value(belge.spec().keyField);
    if (key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

bool stokFisiYazdir(Document& belge, StokFisTuru tur, QWidget* parent)
{
    const std::optional<qint64> key = kayitliFisAnahtari(belge);
    // The && stops at a missing key, so *key is read only when there is one.
    return key && stokFisiYazdir(belge.database(), tur, *key, parent);
}

bool stokFisiSablonYazdir(const QSqlDatabase& db, qint64 key, QWidget* parent)
{
    const auto secim = report::DosYaziciget(stokFisiSablonBasligi(db, key), 4, parent);
    if (!secim)
        return false;
    const QString path = chosenLayoutPath(secim->DokumDosyasi);
    const QString engel = stokFisiSablonEngeli(path);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return false;
    }
    if (!report::sablonDosyasi(path))
        return false;
    return report::SablonYazdir(path, stokFisiSablonVerileri(db, key), parent);
}

} // namespace darvo::stock
