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
#include "ui/HeaderFields.h"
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
    m_stokSayfasi = QStringLiteral("&Stok Kalemleri Bilgileri");
    m_hizliGirisEtiketi = QStringLiteral("&Hızlı  Stok Girşi  ");
    m_stokKoduSecimi = true;
    kur(m_fatura.get(), QStringLiteral("Fatura Alış"));
    gelenEFaturaKomutlariniKur(this, sayfalar()->widget(0));
    nav()->setSmartLine(QStringLiteral(" Garanti Girişi - F6 /Irsaliye Aktar - F8  / Stok Fiş Aktar - F7  / Eski Fiyat "
                                  "Listesi Ctrl + F5"));
}

TF_Fatura_Alis::~TF_Fatura_Alis() = default;

void TF_Fatura_Alis::kurBaslik(QHBoxLayout* ust)
{
    auto* kutu = new QGroupBox(QStringLiteral("  Alış Faturası"), body());
    // The centre's list drops down when the box is entered.
    HeaderField merkez = merkezAlani({.satir = 2, .sutun = 3, .sira = 7});
    merkez.dropDown = true;
    QList<HeaderField> alanlar = faturaNoAlanlari({.satir = 0, .sira = 1});
    alanlar << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date,
                           .column = 3, .order = 3}
            << odemeTarihiAlani({.satir = 1, .sira = 4}) << teslimAlanAlani({.satir = 1, .sutun = 3, .sira = 5})
            << ozelKodAlani({.satir = 2, .sira = 6}) << merkez
            << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fatura Notu"), .row = 3,
                           .columnSpan = 3, .maxLength = 50, .order = 8}
            << HeaderField{.field = QStringLiteral("IRSNOLARI"), .caption = QStringLiteral("İrsaliye No "), .row = 4,
                           .columnSpan = 3, .readOnly = true}
            << bayrakAlanlari({.satir = 5, .sutun = 0, .sira = 9, .genislik = 4})
            // The supplier's VAT: none, or a part of it withheld (1/TEVORAN),
            // and a correction of the total; the database computes the rest.
            << HeaderField{.field = QStringLiteral("KDVSIZ"), .caption = QStringLiteral("Kdv Siz "),
                           .kind = HeaderKind::Check, .row = 6, .column = 0, .columnSpan = 2, .order = 17}
            << HeaderField{.field = QStringLiteral("KDVTEV"), .caption = QStringLiteral("KDV &Tev."),
                           .kind = HeaderKind::Check, .sameCell = true, .order = 18}
            << HeaderField{.field = QStringLiteral("TEVORAN"), .caption = QStringLiteral("Tev Oran : 1/ "),
                           .kind = HeaderKind::Number, .row = 6, .column = 3, .order = 19}
            << HeaderField{.field = QStringLiteral("FATURATEV"), .caption = QStringLiteral("Fatura TEV."),
                           .kind = HeaderKind::Number, .row = 7, .readOnly = true}
            << HeaderField{.field = QStringLiteral("DUZLEME_ISKONTO"), .caption = QStringLiteral("Düzeltme İSK :"),
                           .kind = HeaderKind::Number, .row = 7, .column = 3, .order = 20};
    const HeaderControls fatura = baslikKutusu(kutu, alanlar);
    fatura.grid->setColumnStretch(1, 1);
    fatura.grid->setColumnStretch(3, 1);
    ust->addWidget(kutu, 3);

    auto* ek = new QGroupBox(QStringLiteral("Fatura Alt İskontoları"), body());
    QList<HeaderField> ekAlanlar;
    for (int i = 0; i < 3; ++i)
        ekAlanlar << HeaderField{.field = QStringLiteral("ISK") + QString::number(i + 1), .column = i, .width = 55, .order = 12 + i};
    ekAlanlar << notAlanlari(QString(), {.satir = 1, .sutun = 0, .genislik = 3});
    ekAlanlar << HeaderField{.caption = QStringLiteral("Maliyet Ek Masrak  Tutar"), .kind = HeaderKind::Caption, .row = 2,
                             .column = 0, .columnSpan = 3}
              << HeaderField{.field = QStringLiteral("EKMASRAF"), .row = 3, .column = 0, .columnSpan = 3, .order = 15}
              << HeaderField{.caption = QStringLiteral("Maliyet Ek Masraf Açıklama"), .kind = HeaderKind::Caption, .row = 4,
                             .column = 0, .columnSpan = 3}
              << HeaderField{.field = QStringLiteral("EKMASRAF_ACIKLAMA"), .row = 5, .column = 0, .columnSpan = 3,
                             .maxLength = 70, .order = 16};
    const HeaderControls iskontolar = baslikKutusu(ek, ekAlanlar);
    iskontolar.grid->setRowStretch(6, 1);
    ust->addWidget(ek, 1);

    headerFields().setInsertOnly({QStringLiteral("CARIKOD")});
    chainTabOrder({{cariKodu()}, fatura.entryOrder(), iskontolar.entryOrder()});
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
    // The slip reads the invoice's saved lines: a line being typed is
    // finished first, as F2 finishes it.
    document().finishLines();
    const QString engel = m_fatura->giderEngeli();
    if (!engel.isEmpty()) {
        port().warn(QStringLiteral("Uyarı"), engel);
        return true;
    }
    // The expense slip makes itself from the invoice.
    openForm(FormClass::of<TF_Genel_Gider>(),
             OpenRequest{.newRecord = true, .fromInvoice = h.toLongLong(QStringLiteral("INDEXNO"))});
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
