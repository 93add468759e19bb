/*
 * Lays out the sales invoice finder as columns over the shared invoice list form and runs it as a
 * dialog that hands back one invoice key. The constructor sets the columns and asks for the
 * opening listing; sec builds the list locally, may preset its number limits, shows it and reads
 * the key.
 */
#include "invoices/forms/TF_Fatura_Satis_Liste.h"

#include "ui/ErrorReporting.h"

#include <QLineEdit>

namespace darvo {

TF_Fatura_Satis_Liste::TF_Fatura_Satis_Liste(Acilis acilis, QWidget* parent)
    : FaturaListeFormu(invoices::FaturaTipi::Satis, acilis, parent)
{
    sutunlar({{{QStringLiteral("FATNO"), QStringLiteral("Fatura No")}, 110},
              {{QStringLiteral("TARIH"), QStringLiteral("Fatura Tarih")}, 90},
              {{QStringLiteral("GONDERIM_ADI"), QStringLiteral("eFatura")}, 70},
              {{QStringLiteral("E_FATURA_DURUM"), QStringLiteral("eFatura Durum")}, 150},
              {{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")}, 90},
              {{QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")}, 180},
              {{QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")}, 80},
              {{QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi")}, 95},
              {{QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2}, 110},
              {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}, 0},
              {{QStringLiteral("IRSNOLARI"), QStringLiteral("Irsaliye No")}, 90}},
             9);
    listOnOpen();
}

std::optional<qint64> TF_Fatura_Satis_Liste::sec(QWidget* parent, const QString& noBaslangic, const QString& noBitis)
{
    TF_Fatura_Satis_Liste liste(Acilis::Secim, parent);
    // One limit is enough: the other box is then set to empty text and the list is read before the
    // dialog shows.
    if (!noBaslangic.isEmpty() || !noBitis.isEmpty()) {
        liste.noBaslangic()->setText(noBaslangic);
        liste.noBitis()->setText(noBitis);
        runAction([&] { liste.listele(); });
    }
    liste.exec();
    // Read after exec() has returned, while the local list still exists.
    return liste.secilenAnahtar();
}

} // namespace darvo
