#include "invoices/forms/FaturaYazdir.h"

#include "invoices/FaturaDokumAyarlari.h"
#include "invoices/FaturaDokumu.h"
#include "ui/report/BelgeYazdir.h"

namespace darvo::invoices {

bool faturaYazdir(const QSqlDatabase& db, qint64 indexNo, UserPort& port, QWidget* parent)
{
    report::BelgeYazdirma y;
    y.tur = 1;
    y.baslik = faturaDokumBasligi(db, indexNo);
    y.belgeAdi = QStringLiteral("Fatura");
    y.onizleme = [db, indexNo] { return faturaSablonVerileri(db, indexNo, QDate::currentDate()); };
    y.font = kullaniciDokumFontu(db);
    return report::belgeYazdir(y, faturaDokumTuru(db, indexNo), port, parent);
}

} // namespace darvo::invoices
