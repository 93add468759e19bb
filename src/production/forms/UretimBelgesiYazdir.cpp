/*
 * Prints a saved production document through the print setup of its kind. uretimFisiniYazdir
 * checks the document shown, takes its key and hands a function that reads the data by that key to
 * uretimBelgesiYazdir, which fills the print job. An empty result means the user left the setup,
 * and only then does the fallback print run.
 */
#include "production/forms/UretimBelgesiYazdir.h"

#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Dataset.h"
#include "document/Document.h"
#include "report/PrintKinds.h"
#include "report/PrintSetup.h"
#include "ui/report/BelgeYazdir.h"

namespace darvo {

QString uretimFisBasligi(const Dataset& h)
{
    return QStringLiteral("ÜretimFiş No ") + h.text(QStringLiteral("FISNOSOL")) + QLatin1Char('-')
         + h.text(QStringLiteral("FISNOSAG"));
}

std::optional<report::BelgeDokumSonucu> uretimBelgesiYazdir(int dokumTuru, const QString& eksikAdi,
                                                            const QString& baslik,
                                                            std::function<report::Bindings()> veriler, UserPort& port,
                                                            QWidget* parent)
{
    // The result returned here holds a value, so the caller does not take a missing kind for a
    // setup the user left.
    if (!report::PrintKinds::find(dokumTuru)) {
        port.warn(QStringLiteral("Uyarı"), Pickers::unavailableText(eksikAdi));
        return report::BelgeDokumSonucu::Durmadi;
    }
    report::BelgeYazdirma yazdirma;
    yazdirma.tur = dokumTuru;
    yazdirma.baslik = baslik;
    yazdirma.belgeAdi = baslik;
    // Preview and print use the same reader. It is copied here first, because its second use below
    // moves it away.
    yazdirma.onizleme = veriler;
    report::BelgeDokumTuru tur;
    tur.dosyaYokMesaji = report::dizaynDosyasiYokMesaji();
    tur.sablonVerileri = std::move(veriler);
    return report::belgeYazdirSonucu(yazdirma, tur, port, parent);
}

void uretimFisiniYazdir(Document& b, int dokumTuru, const QString& eksikAdi,
                        std::function<report::Bindings(const QSqlDatabase&, qint64)> veriler, UserPort& port,
                        QWidget* parent, std::function<void(const QSqlDatabase&, qint64)> kurulumBirakilinca)
{
    b.finishLines();
    const Dataset& h = b.header();
    // A slip still being inserted has no saved row that could be read by its key.
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert)
        return;
    const qint64 anahtar = h.value(QStringLiteral("INDEXNO")).toLongLong();
    const QSqlDatabase db = b.database();
    // The lambda keeps its own copies of connection, key and reader, so reading the data does not
    // depend on the header's current row.
    const auto sonuc = uretimBelgesiYazdir(
        dokumTuru, eksikAdi, uretimFisBasligi(h), [db, anahtar, veriler] { return veriler(db, anahtar); }, port,
        parent);
    if (!sonuc && kurulumBirakilinca)
        kurulumBirakilinca(db, anahtar);
}

} // namespace darvo
