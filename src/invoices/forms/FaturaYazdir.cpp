/*
 * Prints one invoice by gathering title, font and preview source into a print setup, which is
 * handed on together with the invoice's own document type.
 */
#include "invoices/forms/FaturaYazdir.h"

#include "invoices/FaturaDokumAyarlari.h"
#include "invoices/FaturaDokumu.h"

namespace darvo::invoices {

bool faturaYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent)
{
    // The preview is passed as a function holding its own copies of connection handle and key, so
    // its datasets are built when it is called, with that day's date.
    const report::BelgeYazdirma y =
        kullaniciYazdirmasi(db, 1, faturaDokumBasligi(db, indexNo), QStringLiteral("Fatura"),
                            [db, indexNo] { return faturaSablonVerileri(db, indexNo, QDate::currentDate()); });
    return report::belgeYazdir(y, faturaDokumTuru(db, indexNo), port, parent);
}

report::BelgeYazdirma kullaniciYazdirmasi(const QSqlDatabase& db, int tur, const QString& baslik,
                                          const QString& belgeAdi, report::PreviewData onizleme)
{
    report::BelgeYazdirma y;
    y.tur = tur;
    y.baslik = baslik;
    y.belgeAdi = belgeAdi;
    y.onizleme = std::move(onizleme);
    y.font = kullaniciDokumFontu(db);
    return y;
}

} // namespace darvo::invoices
