/*
 * Lists the open order lines for one document and passes the marked ones to the transfer into it.
 * search() reads the list with the filter that suzgec() builds and drops the old marks, and
 * secimDegisti() works out the count and total under the list from the marked rows. faturalastir()
 * ends the dialog once lines have gone in, and aktarilan() then tells how many. A derived window
 * narrows the list by overriding suzgec().
 */
#include "dispatch/forms/SiparisSecimFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "dispatch/Faturalastirma.h"
#include "ui/WidgetUserPort.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

namespace darvo {

SiparisSecimFormu::SiparisSecimFormu(const QString& baslik, dispatch::AktarimHedefi hedef, qint64 belge,
                                     const QString& cariKod, int tip, const QString& aktarBasligi, QWidget* parent)
    : BelgeSecimFormu(baslik, QStringLiteral("SIPARISNO"), cariKod, tip, QStringLiteral("Sipariş Tipi"),
                      QStringLiteral("&Tümünü Seç"), parent, aktarBasligi),
      m_hedef(hedef), m_belge(belge)
{
    setColumns({{QStringLiteral("SIPARISNO"), QStringLiteral("Fiş No"), -1},
                {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("KALAN"), QStringLiteral("Miktar"), 2},
                {QStringLiteral("BIRIMADI"), QStringLiteral("Birim"), -1},
                {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                {QStringLiteral("ISK1"), QStringLiteral("İsk 1"), 2},
                {QStringLiteral("ISK2"), QStringLiteral("İsk 2"), 2},
                {QStringLiteral("NETFIYAT"), QStringLiteral("İsk. Birim Fiyat"), 2},
                {QStringLiteral("DEPOADI"), QStringLiteral("Depo"), -1},
                {QStringLiteral("PBIRIMI"), QStringLiteral("P.Birim"), -1},
                {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), 2}},
               2);
    // The currency columns with foreign-currency work, the note with line
    // notes.
    const auto& ayar = Session::instance().Ayarlar;
    // These numbers are positions in the setColumns() list above: 11 is PBIRIMI, 12 is PARAKUR and
    // 3 is ACIKLAMA. A column added or moved before one of them means changing its number here
    // too.
    izgara()->setColumnHidden(11, !ayar.DovizleIslem);
    izgara()->setColumnHidden(12, !ayar.DovizleIslem);
    izgara()->setColumnHidden(3, !ayar.StokAciklama);
    cariVeTipiKilitle();
    resize(1100, 520);
}

dispatch::AcikSiparisSuzgec SiparisSecimFormu::suzgec() const
{
    dispatch::AcikSiparisSuzgec s;
    // The member pointer names the filter field that takes the type; the same call writes the
    // other boxes.
    kutulariYaz(s, &dispatch::AcikSiparisSuzgec::tip);
    return s;
}

void SiparisSecimFormu::search()
{
    dispatch::acikSiparisSatirlari(liste(), suzgec());
    // Marks go after the reading, since a row number marked before may now stand for another line.
    isaretleriSil();
}

void SiparisSecimFormu::secimDegisti()
{
    Dataset& l = liste();
    dispatch::SecimOzeti ozet;
    const QList<int> satirlar = secilenSatirlar();
    // With no open list nothing is summed, but both labels are still rewritten from the fresh
    // summary.
    if (l.isActive()) {
        const int alan = l.fieldIndex(QStringLiteral("GENELTOPLAM"));
        for (int r : satirlar) {
            ++ozet.adet;
            // Adds up as Decimal, not as floating point: marked rows of 100.50 and 49.50 give a
            // count of 2 and a total of 150.00.
            ozet.toplam += Decimal::fromVariant(l.valueAt(r, alan));
        }
    }
    sayi()->setText(dispatch::sayiMetni(ozet));
    toplam()->setText(dispatch::toplamMetni(ozet));
}

bool SiparisSecimFormu::faturalastir()
{
    WidgetUserPort port(this);
    m_aktarilan = dispatch::siparisSatirlariniAktar(Connection::main(), m_hedef, m_belge, secilenler(), port);
    // When nothing was carried the count is 0, so the dialog stays open and the result is false.
    if (m_aktarilan > 0)
        accept();
    return m_aktarilan > 0;
}

} // namespace darvo
