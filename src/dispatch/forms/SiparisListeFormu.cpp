/*
 * Shows sales or purchase orders in a finder window and turns its filter boxes into the query
 * behind the list. The constructor places the boxes on the base form's filter grid, starts their
 * dates from the default filter of the order kind, then defines the columns and asks for a listing
 * on opening. Each listing goes through search(), which takes one filter from filtre() and hands
 * it to both the list and the totals, so rows and figures answer the same question. Delivery dates
 * and the approval boxes are created for sales only, and filtre() reads them only when they exist.
 */
#include "dispatch/forms/SiparisListeFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "core/DateEntry.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "dispatch/DispatchLookups.h"
#include "ui/LookupCombo.h"
#include "ui/MovementPage.h"
#include "ui/WidgetUserPort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

namespace darvo {

using dispatch::Tip;

SiparisListeFormu::SiparisListeFormu(Tip tur, QWidget* parent)
    : FinderForm(tur == Tip::Satis ? QStringLiteral("Sipariş Satış Liste") : QStringLiteral("Sipariş Alış Listesi"),
                 QStringLiteral("INDEXNO"), parent),
      m_kurallar(tur)
{
    const bool satis = tur == Tip::Satis;
    setObjectName(satis ? QStringLiteral("F_Siparis_Satis_Liste") : QStringLiteral("F_Siparis_Alis_Liste"));
    resize(1200, 600);
    QGridLayout* g = filters();
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();

    const auto ilk = dispatch::SiparisListeFiltresi::varsayilan(tur, QDate::currentDate());
    m_sinir = addSlipBounds(1, ilk.baslangic, ilk.bitis, QStringLiteral("Sipariş No"));
    m_sinir.limit->setChecked(false);
    m_sinir.limitTo(QStringLiteral("SIPARIS_FIS"), QStringLiteral("SIPARISNO"));
    // addSlipBounds was given row 1, so its date label is looked up at row 1, column 0; this has
    // to come after that call.
    if (auto* tarih = qobject_cast<QLabel*>(g->itemAtPosition(1, 0)->widget()))
        tarih->setText(QStringLiteral("Sipariş Tarihi"));
    m_ozelKod = new QComboBox(this);
    fillFilterLookup(m_ozelKod, lookup(Connection::main(), Lookup::OrderSpecialCodes), QStringLiteral("<Hepsi>"));

    auto etiket = [this](const char* metin) { return new QLabel(QString::fromUtf8(metin), this); };
    g->addWidget(etiket("Cari Kod"), 0, 0);
    g->addWidget(m_cari->kod(), 0, 1, 1, 2);
    g->addWidget(etiket("Cari Adı"), 0, 3);
    g->addWidget(m_cari->ad(), 0, 4);
    g->addWidget(etiket("Özel Kod"), 2, 3);
    g->addWidget(m_ozelKod, 2, 4, Qt::AlignLeft);

    // The status group takes the next free row: 3 on a purchase list, 4 on a sales list, where row
    // 3 holds the delivery dates.
    int satir = 3;
    if (satis) {
        m_teslim.from = dateEdit(ilk.teslimBaslangic);
        m_teslim.to = dateEdit(ilk.teslimBitis);
        m_teslim.limit = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
        g->addWidget(etiket("Teslim Tarihi"), 3, 0);
        g->addWidget(m_teslim.from, 3, 1);
        g->addWidget(m_teslim.to, 3, 2);
        g->addWidget(m_teslim.limit, 3, 3);
        m_reddedilen = new QCheckBox(QStringLiteral("Reddedilenler"), this);
        m_onaylanan = new QCheckBox(QStringLiteral("Onaylananlar"), this);
        auto* isaretler = new QHBoxLayout;
        isaretler->addWidget(m_reddedilen);
        isaretler->addWidget(m_onaylanan);
        isaretler->addStretch(1);
        g->addLayout(isaretler, 3, 4);
        tarihKistasi({m_sinir.limit, m_sinir.from, m_sinir.to}, QStringLiteral("Sipariş Tarihi"));
        tarihKistasi(m_teslim, QStringLiteral("Teslim Tarihi"));
        satir = 4;
    }

    auto* durum = new QGroupBox(QStringLiteral("Durum"), this);
    auto* durumSatiri = new QHBoxLayout(durum);
    auto* grup = new QButtonGroup(this);
    const QStringList durumlar{QStringLiteral("Hepsi"), QStringLiteral("Bekliyor"), QStringLiteral("Kısmen"),
                               QStringLiteral("Tamamlandı")};
    // The array index doubles as the button id, and filtre() relies on this order, with 0 meaning
    // no status filter.
    for (int i = 0; i < 4; ++i) {
        m_durum[i] = new QRadioButton(durumlar[i], durum);
        grup->addButton(m_durum[i], i);
        durumSatiri->addWidget(m_durum[i]);
    }
    m_durum[0]->setChecked(true);
    g->addWidget(durum, satir, 0, 1, 5);
    addListButton(satis ? QStringLiteral("&Listele") : QStringLiteral("Listele "), satir, 5);

    QList<DatasetModel::Column> kolonlar{{QStringLiteral("SIPARISNO"), QStringLiteral("Fis No")},
                                         {QStringLiteral("SIPARIS_TARIHI"), QStringLiteral("Tarih")}};
    if (satis)
        kolonlar.append({QStringLiteral("TESLIM_TARIHI"), QStringLiteral("Teslim Tarihi")});
    kolonlar.append({{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
                     {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Fiş Açıklaması")},
                     {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")},
                     {QStringLiteral("DURUM"), QStringLiteral("Durum")}});
    if (satis)
        kolonlar.append({{QStringLiteral("KABUL"), QStringLiteral("Onay")}, {QStringLiteral("RED_EDILDI"), QStringLiteral("Red")}});
    kolonlar.append({QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2});
    // The number is the zero-based position of CARIAD: 3 for purchases, 4 for sales because
    // TESLIM_TARIHI comes before it. A column added ahead of it must move this number too.
    setColumns(kolonlar, satis ? 4 : 3);
    setColumnText(QStringLiteral("DURUM"), &dispatch::siparisDurumMetni);
    setColumnText(QStringLiteral("KABUL"), &dispatch::siparisKabulMetni);
    setColumnText(QStringLiteral("RED_EDILDI"), &dispatch::siparisRedMetni);
    // The list reads its rows a window at a time as it is scrolled.
    new WindowFollower(izgara(), &liste());
    listOnOpen();
}

// Lets the limit box be ticked only while both dates are filled in; otherwise the tick is taken
// back and the user is told which criterion lacks a date.
void SiparisListeFormu::tarihKistasi(const Aralik& a, const QString& kistas)
{
    // The range is captured by value, since the caller may pass a temporary that is gone when the
    // box is toggled.
    connect(a.limit, &QCheckBox::toggled, this, [this, a, kistas](bool on) {
        if (!on || (TarihGirilmis(a.from->date()) && TarihGirilmis(a.to->date())))
            return;
        {
            // Unticking would emit toggled again; the blocker keeps that quiet and ends with this
            // scope, before the message is shown.
            const QSignalBlocker sessiz(a.limit);
            a.limit->setChecked(false);
        }
        WidgetUserPort(this).warn(QStringLiteral("Eksik Tarih"), eksikTarihMesaji(kistas));
    });
}

QComboBox* SiparisListeFormu::cariKod() const
{
    return m_cari->kod();
}

QComboBox* SiparisListeFormu::cariAdi() const
{
    return m_cari->ad();
}

// Only sets the account boxes; it does not call search() itself.
void SiparisListeFormu::cariSec(const QString& cariKod)
{
    m_cari->sec(cariKod);
}

dispatch::SiparisListeFiltresi SiparisListeFormu::filtre() const
{
    dispatch::SiparisListeFiltresi f;
    f.hesapKodu = m_cari->secilenKod();
    f = m_sinir.into(f);
    // Entry 0 is "<Hepsi>", so it and an empty selection (-1) both give an empty code.
    f.ozelKod = m_ozelKod->currentIndex() > 0 ? m_ozelKod->currentData().toString() : QString();
    // Filter codes start one below the button index: "Bekliyor" (1) gives 0, "Tamamlandı" (3)
    // gives 2. With "Hepsi" chosen, durum keeps its default.
    for (int i = 1; i < 4; ++i)
        if (m_durum[i]->isChecked())
            f.durum = i - 1;
    // This one pointer stands for the whole sales-only group, as the constructor creates those
    // boxes together.
    if (m_reddedilen) {
        f.reddedilenler = m_reddedilen->isChecked();
        f.onaylananlar = m_onaylanan->isChecked();
        f.teslimSiniri = m_teslim.limit->isChecked();
        f.teslimBaslangic = m_teslim.from->date();
        f.teslimBitis = m_teslim.to->date();
    }
    return f;
}

void SiparisListeFormu::search()
{
    const dispatch::SiparisListeFiltresi f = filtre();
    m_kurallar.listele(liste(), f);
    // Count and sum are asked for separately because the list loads its rows in windows while
    // scrolling, so the loaded rows may be only part of the result.
    const dispatch::SiparisListeToplami t = m_kurallar.toplam(Connection::main(), f);
    sayi()->setText(QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(t.sayi));
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") + formatAmount(t.tutar));
}

} // namespace darvo
