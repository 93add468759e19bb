#include "invoices/forms/TF_Fatura_Alis_Liste.h"

namespace darvo {

TF_Fatura_Alis_Liste::TF_Fatura_Alis_Liste(Acilis acilis, QWidget* parent)
    : FaturaListeFormu(invoices::FaturaTipi::Alis, acilis, parent)
{
    sutunlar({{QStringLiteral("FATNO"), QStringLiteral("Fatura No")},
              {QStringLiteral("TARIH"), QStringLiteral("Fatura Tarih")},
              {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
              {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")},
              {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")},
              {QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi")},
              {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2},
              {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
              {QStringLiteral("IRSNOLARI"), QStringLiteral("Irsaliye No")}},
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
