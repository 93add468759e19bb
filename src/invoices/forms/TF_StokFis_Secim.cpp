/*
 * Lets the user mark stock slips and carries them into one invoice. The list, the filter boxes and
 * the marks come from BelgeSecimFormu; this class supplies the query in search(), the count and
 * sum in secimDegisti(), and the transfer in faturalastir(). The window closes only after a
 * transfer that took at least one slip.
 */
#include "invoices/forms/TF_StokFis_Secim.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "invoices/StokFisAktarimi.h"
#include "ui/WidgetUserPort.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

namespace darvo {

TF_StokFis_Secim::TF_StokFis_Secim(qint64 fatura, const QString& cariKod, int faturaTipi, QWidget* parent)
    : BelgeSecimFormu(QStringLiteral("Stok Fişi Faturalaştırma"), QStringLiteral("FISNO"), cariKod, faturaTipi, QString(),
                      QStringLiteral("&Tümünü Seç"), parent),
      m_fatura(fatura)
{
    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Cari Adı"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
               3);
    resize(980, 480);
    listOnOpen();
    // Both dates start at today once the first list is shown.
    baslangic()->setDate(QDate::currentDate());
    bitis()->setDate(QDate::currentDate());
}

void TF_StokFis_Secim::search()
{
    invoices::StokFisiSuzgeci s;
    kutulariYaz(s, &invoices::StokFisiSuzgeci::faturaTipi);
    invoices::aktarilabilirStokFisleri(liste(), s);
    // Marks stand for rows of the previous result, so they are dropped once the list has been
    // refilled; kept, they could point at other slips.
    isaretleriSil();
}

void TF_StokFis_Secim::secimDegisti()
{
    Dataset& l = liste();
    Decimal toplam;
    const QList<int> satirlar = secilenSatirlar();
    // A list that is not open has no values to add up, so the total then stays at its starting
    // value.
    if (l.isActive()) {
        const int alan = l.fieldIndex(QStringLiteral("GENELTOPLAM"));
        for (int r : satirlar)
            toplam += Decimal::fromVariant(l.valueAt(r, alan));
    }
    sayi()->setText(QStringLiteral("Seçilen Kayıt Sayısı : ") + QString::number(satirlar.size()));
    // `this->` is needed because the local sum hides the label's accessor of the same name.
    this->toplam()->setText(QStringLiteral("Seçilen Toplam Tutar : ") + formatAmount(toplam));
}

bool TF_StokFis_Secim::faturalastir()
{
    WidgetUserPort port(this);
    m_aktarilan = invoices::stokFisleriniAktar(Connection::main(), m_fatura, secilenler(), port);
    // When nothing was carried in, the window stays open and the caller gets false.
    if (m_aktarilan > 0)
        accept();
    return m_aktarilan > 0;
}

} // namespace darvo
