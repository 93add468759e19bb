/*
 * Builds the window that lists dispatch notes of one kind and turns its boxes into a filter. The
 * constructor fills the account boxes, period and number bounds, special codes and status buttons,
 * and asks for the opening list as its last step. A listing goes through search(): filtre() reads
 * the boxes afresh, m_kurallar fills the finder's dataset, and the count and total shown are
 * worked out from that same dataset.
 */
#include "dispatch/forms/IrsaliyeListeFormu.h"

#include "accounts/forms/CariKutulari.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/LookupCombo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace darvo {

using dispatch::FaturaDurumu;
using dispatch::Tip;

IrsaliyeListeFormu::IrsaliyeListeFormu(Tip tur, QWidget* parent)
    : FinderForm(tur == Tip::Satis ? QStringLiteral("Satış Irsaliyesi Liste ") : QStringLiteral("Alış Iraliye Listesi"),
                 QStringLiteral("INDEXNO"), parent),
      m_kurallar(tur)
{
    setObjectName(tur == Tip::Satis ? QStringLiteral("F_Irsaliye_Satis_Liste")
                                    : QStringLiteral("F_Irsaliye_Alis_Liste"));
    resize(1100, 560);
    QGridLayout* g = filters();
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();

    // One default filter supplies the two dates and the state of the check box, so the boxes open
    // in agreement with each other.
    const auto ilk = dispatch::IrsaliyeListeFiltresi::varsayilan(QDate::currentDate());
    m_sinir = addSlipBounds(1, ilk.baslangic, ilk.bitis, QStringLiteral("Irsaliye No"));
    m_sinir.limit->setChecked(ilk.tarihSiniri);
    m_sinir.limitTo(QStringLiteral("IRSALIYE"), QStringLiteral("IRSNO"));
    // Row 1 must already be filled by addSlipBounds(): itemAtPosition() gives null for an empty
    // cell. The cast renames the caption only if that cell holds a label.
    if (auto* tarih = qobject_cast<QLabel*>(g->itemAtPosition(1, 0)->widget()))
        tarih->setText(QStringLiteral("Irsaliye  Tarihi"));
    // Both finders offer the notes' special codes (the purchase one too, so
    // its box filters).
    m_ozelKod = new QComboBox(this);
    fillFilterLookup(m_ozelKod, dispatch::irsaliyeOzelKodlari(Connection::main()), QStringLiteral("<Hepsi>"));

    auto* durum = new QGroupBox(QStringLiteral("İrsaliye Durum "), this);
    auto* durumSatiri = new QHBoxLayout(durum);
    auto* grup = new QButtonGroup(this);
    const QStringList durumlar{QStringLiteral("Tümü"), QStringLiteral("Faturalaşmamış"),
                               QStringLiteral("Faturalaşmış")};
    // The loop index is the FaturaDurumu value: durum() indexes the array by it and filtre() casts
    // it back. The captions must therefore keep the order of the enum.
    for (int i = 0; i < 3; ++i) {
        m_durum[i] = new QRadioButton(durumlar[i], durum);
        grup->addButton(m_durum[i], i);
        durumSatiri->addWidget(m_durum[i]);
    }
    m_durum[int(FaturaDurumu::Tumu)]->setChecked(true);

    auto etiket = [this](const char* metin) { return new QLabel(QString::fromUtf8(metin), this); };
    g->addWidget(etiket("Cari Kod"), 0, 0);
    g->addWidget(m_cari->kod(), 0, 1, 1, 2);
    g->addWidget(etiket("Ad Soyad "), 0, 3);
    g->addWidget(m_cari->ad(), 0, 4);
    g->addWidget(etiket("Özel Kod"), 2, 3);
    g->addWidget(m_ozelKod, 2, 4, Qt::AlignLeft);
    g->addWidget(durum, 3, 0, 1, 5);
    addListButton(QStringLiteral("Listele "), 3, 5);

    setColumns({{QStringLiteral("IRSNO"), QStringLiteral("Irsaliye No")},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
                {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")},
                {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")},
                {QStringLiteral("DURUM"), QStringLiteral("Durum")},
                {QStringLiteral("FATURANO"), QStringLiteral("Fatura No")},
                {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2}},
               3);
    // Comes last because a listing calls filtre(), which reads the account, bounds, special code
    // and status boxes set up above.
    listOnOpen();
}

QComboBox* IrsaliyeListeFormu::cariKod() const
{
    return m_cari->kod();
}

QComboBox* IrsaliyeListeFormu::cariAdi() const
{
    return m_cari->ad();
}

void IrsaliyeListeFormu::cariSec(const QString& cariKod)
{
    m_cari->sec(cariKod);
}

dispatch::IrsaliyeListeFiltresi IrsaliyeListeFormu::filtre() const
{
    dispatch::IrsaliyeListeFiltresi f;
    f.hesapKodu = m_cari->secilenKod();
    // The result of into() replaces f, so the special code and the status are written onto what it
    // returns.
    f = m_sinir.into(f);
    // Index 0 and -1 (nothing chosen) both leave the code empty; a later row gives its stored
    // data, not its caption.
    f.ozelKod = m_ozelKod->currentIndex() > 0 ? m_ozelKod->currentData().toString() : QString();
    // The group lets one button be checked at a time: with the third one checked, i is 2 and the
    // status becomes FaturaDurumu(2).
    for (int i = 0; i < 3; ++i)
        if (m_durum[i]->isChecked())
            f.durum = FaturaDurumu(i);
    return f;
}

void IrsaliyeListeFormu::search()
{
    const dispatch::IrsaliyeListeFiltresi f = filtre();
    m_kurallar.listele(liste(), f);
    // Reads the dataset listele() has just filled, so it has to follow that call.
    const dispatch::IrsaliyeListeToplami t = dispatch::IrsaliyeListesi::toplam(liste());
    sayi()->setText(QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(t.sayi));
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") + formatAmount(t.tutar));
}

} // namespace darvo
