#include "invoices/forms/TF_Fatura_Satis_Liste.h"

#include "ui/ErrorReporting.h"

#include <QLineEdit>

namespace darvo {

TF_Fatura_Satis_Liste::TF_Fatura_Satis_Liste(Acilis acilis, QWidget* parent)
    : FaturaListeFormu(invoices::FaturaTipi::Satis, acilis, parent)
{
    sutunlar({{QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
              {QStringLiteral("TARIH"), QStringLiteral("Fatura Tarih")},
              {QStringLiteral("GONDERIM_ADI"), QStringLiteral("eFatura")},
              {QStringLiteral("E_FATURA_DURUM"), QStringLiteral("eFatura Durum")},
              {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
              {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")},
              {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")},
              {QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi")},
              {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2},
              {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
              {QStringLiteral("IRSNOLARI"), QStringLiteral("Irsaliye No")}},
             9);
    listOnOpen();
}

std::optional<qint64> TF_Fatura_Satis_Liste::sec(QWidget* parent, const QString& noBaslangic, const QString& noBitis)
{
    TF_Fatura_Satis_Liste liste(Acilis::Secim, parent);
    if (!noBaslangic.isEmpty() || !noBitis.isEmpty()) {
        liste.noBaslangic()->setText(noBaslangic);
        liste.noBitis()->setText(noBitis);
        runAction([&] { liste.listele(); });
    }
    liste.exec();
    return liste.secilenAnahtar();
}

} // namespace darvo
