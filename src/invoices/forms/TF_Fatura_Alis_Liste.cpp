/*
 * Fills the shared invoice finder with the columns for purchase invoices and starts the listing.
 * sec runs it modally and reads the chosen key while the list still exists.
 */
#include "invoices/forms/TF_Fatura_Alis_Liste.h"

namespace darvo {

TF_Fatura_Alis_Liste::TF_Fatura_Alis_Liste(Acilis acilis, QWidget* parent)
    : FaturaListeFormu(invoices::FaturaTipi::Alis, acilis, parent)
{
    // The closing 7 is an index from 0 and points at ACIKLAMA, the column with width 0. A column
    // inserted before it makes that index 8.
    sutunlar({{{QStringLiteral("FATNO"), QStringLiteral("Fatura No")}, 110},
              {{QStringLiteral("TARIH"), QStringLiteral("Fatura Tarih")}, 125},
              {{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")}, 90},
              {{QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")}, 220},
              {{QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")}, 80},
              {{QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi")}, 125},
              {{QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2}, 110},
              {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}, 0},
              {{QStringLiteral("IRSNOLARI"), QStringLiteral("Irsaliye No")}, 100}},
             7);
    listOnOpen();
}

std::optional<qint64> TF_Fatura_Alis_Liste::sec(QWidget* parent)
{
    TF_Fatura_Alis_Liste liste(Acilis::Secim, parent);
    liste.exec();
    return liste.secilenAnahtar();
}

} // namespace darvo
