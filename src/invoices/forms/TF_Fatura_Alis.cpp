#include "invoices/forms/TF_Fatura_Alis.h"

#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "invoices/forms/GelenEFaturaKomutlari.h"
#include "invoices/forms/TF_Fatura_Alis_Liste.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace darvo {

TF_Fatura_Alis::TF_Fatura_Alis(QWidget* parent)
    : FaturaFormu(invoices::AlisFaturasi::belgeOlustur(Connection::main()), QStringLiteral("GIDER_BASLIK"),
                  QStringLiteral("GIDERKODU"), QStringLiteral("GIDERAD"), parent)
{
    m_fatura = std::make_unique<invoices::AlisFaturasi>(document(), port());
    kur(m_fatura.get(), QStringLiteral("Fatura Alış"));
    gelenEFaturaKomutlariniKur(this, sayfalar()->widget(0));
    nav()->setSmartLine(QStringLiteral(" Garanti Girişi - F6 /Irsaliye Aktar - F8  / Stok Fiş Aktar - F7  / Eski Fiyat "
                                  "Listesi Ctrl + F5"));
}

TF_Fatura_Alis::~TF_Fatura_Alis() = default;

void TF_Fatura_Alis::kurBaslik(QHBoxLayout* ust)
{
    auto* kutu = new QGroupBox(QStringLiteral("  Alış Faturası"), body());
    auto* g = new QGridLayout(kutu);
    QHBoxLayout* noSatiri = faturaNoKutulari(kutu);
    auto* tarih = new QDateEdit(kutu);
    tarih->setCalendarPopup(true);
    QWidget* odeme = odemeTarihiKutusu(kutu);
    teslimAlanKutusu(kutu);
    QComboBox* ozelKod = ozelKodKutusu(kutu);
    QComboBox* merkez = merkezKutusu(kutu);
    auto* aciklama = new QLineEdit(kutu);
    aciklama->setMaxLength(50);
    auto* irsaliyeler = new QLineEdit(kutu);
    irsaliyeler->setReadOnly(true);
    irsaliyeler->setFocusPolicy(Qt::NoFocus);

    addCaptionedRow(g, 0, {{QStringLiteral("Fatura No"), noSatiri}, {QStringLiteral("Tarih"), tarih}});
    addCaptionedRow(g, 1, {{QStringLiteral("Ödeme Tarihi"), odeme}, {QStringLiteral("Teslim Alan"), m_teslimAlan}});
    addCaptionedRow(g, 2, {{QStringLiteral("Özel Kod"), ozelKod}, {QStringLiteral("S. Merkezi"), merkez}});
    addCaptionedRow(g, 3, {{QStringLiteral("Fatura Notu"), aciklama}});
    addCaptionedRow(g, 4, {{QStringLiteral("İrsaliye No "), irsaliyeler}});
    g->addLayout(bayrakSatiri(kutu), 5, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ust->addWidget(kutu, 3);

    auto* ek = new QGroupBox(QStringLiteral("Fatura Alt İskontoları"), body());
    auto* e = new QGridLayout(ek);
    QLineEdit* isk[3];
    for (int i = 0; i < 3; ++i) {
        isk[i] = new QLineEdit(ek);
        isk[i]->setFixedWidth(55);
        e->addWidget(isk[i], 0, i);
    }
    e->addLayout(notSatiri(ek), 1, 0, 1, 3);
    auto* ekMasraf = new QLineEdit(ek);
    auto* ekMasrafAciklama = new QLineEdit(ek);
    ekMasrafAciklama->setMaxLength(70);
    e->addWidget(new QLabel(QStringLiteral("Maliyet Ek Masrak  Tutar"), ek), 2, 0, 1, 3);
    e->addWidget(ekMasraf, 3, 0, 1, 3);
    e->addWidget(new QLabel(QStringLiteral("Maliyet Ek Masraf Açıklama"), ek), 4, 0, 1, 3);
    e->addWidget(ekMasrafAciklama, 5, 0, 1, 3);
    e->setRowStretch(6, 1);
    ust->addWidget(ek, 1);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(tarih, QStringLiteral("TARIH"));
    alanlar.bind(aciklama, QStringLiteral("ACIKLAMA"));
    alanlar.bind(irsaliyeler, QStringLiteral("IRSNOLARI"));
    alanlar.bind(isk[0], QStringLiteral("ISK1"));
    alanlar.bind(isk[1], QStringLiteral("ISK2"));
    alanlar.bind(isk[2], QStringLiteral("ISK3"));
    alanlar.bind(ekMasraf, QStringLiteral("EKMASRAF"));
    alanlar.bind(ekMasrafAciklama, QStringLiteral("EKMASRAF_ACIKLAMA"));
    alanlar.setInsertOnly({QStringLiteral("CARIKOD")});

    QWidget::setTabOrder(cariKodu(), m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, tarih);
    QWidget::setTabOrder(tarih, odeme);
    QWidget::setTabOrder(odeme, m_teslimAlan);
}

bool TF_Fatura_Alis::cariSecildi(const QString& kod)
{
    return m_fatura->cariSecildi(kod);
}

void TF_Fatura_Alis::cariSecildiktenSonra()
{
    m_seri->setFocus();
}

bool TF_Fatura_Alis::odemeKaydi()
{
    return cariFisiAc(m_fatura->odemeEngeli(), accounts::CariFisTuru::Tediye,
                      [this] { return m_fatura->odemeAciklamasi(); });
}

bool TF_Fatura_Alis::ekIslem()
{
    Dataset& h = document().header();
    if (h.isEditing())
        h.post();
    const QString engel = m_fatura->giderEngeli();
    if (!engel.isEmpty()) {
        port().warn(QStringLiteral("Uyarı"), engel);
        return true;
    }
    openForm(FormClass::of<TF_Genel_Gider>(), OpenRequest{.newRecord = true});
    return true;
}

std::optional<qint64> TF_Fatura_Alis::listedenSec(bool)
{
    document().dropEmptySlip();
    return TF_Fatura_Alis_Liste::sec(this);
}

bool TF_Fatura_Alis::seriKutusundanCikis()
{
    return m_fatura->seriKutusundanCikis();
}

bool TF_Fatura_Alis::numaraKutusundanCikis()
{
    return m_fatura->numaraKutusundanCikis();
}

} // namespace darvo
