/*
 * Builds the purchase invoice window on top of FaturaFormu and ties its boxes and keys to the
 * rules in invoices::AlisFaturasi. The constructor gives the base its document, makes the rules
 * object over that document and then calls kur; kurBaslik lays the header out as three boxes of
 * fields. The other overrides are thin: they ask m_fatura, which is given the window's own
 * document and port, and act on its answer. ekIslem and listedenSec first settle the open
 * document, because they go on to another form or another invoice.
 */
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
#include "invoices/InvoiceLookups.h"
#include "shell/ShellLookups.h"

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
    // The rules object needs document() and port() of the finished base, so it is made here and
    // not in the initialiser list's base call. As a member of this class it is destroyed before
    // the base part that supplied them.
    m_fatura = std::make_unique<invoices::AlisFaturasi>(document(), port());
    // The base's settings are assigned before kur, so that they are in place when it runs. kur
    // itself is called from this body because a virtual call made in the base constructor would
    // not reach the overrides of this class.
    m_stokSayfasi = QStringLiteral("&Stok Kalemleri Bilgileri");
    m_hizliGirisEtiketi = QStringLiteral("&Hızlı  Stok Girşi  ");
    m_stokKoduSecimi = true;
    m_tumToplamlar = true;
    kur(m_fatura.get(), QStringLiteral("Fatura Alış"));
    // The keys, as buttons too.
    addKeyButton(QStringLiteral("Ödeme Kaydı Oluştur (F4)"), QStringLiteral("odemeKaydi"), Qt::Key_F4);
    addKeyButton(QStringLiteral("Stok Fiş Aktar (F7)"), QStringLiteral("stokFisAktar"), Qt::Key_F7);
    addKeyButton(QStringLiteral("İrsaliye Aktar (F8)"), QStringLiteral("irsaliyeAktar"), Qt::Key_F8);
    // F8 is bound twice; only the Ctrl modifier tells the orders from the dispatch notes.
    addKeyButton(QStringLiteral("Sipariş Aktar (Ctrl+F8)"), QStringLiteral("siparisAktar"), Qt::Key_F8,
                 Qt::ControlModifier);
    // Asks for the first tab page, so it has to come after kur.
    gelenEFaturaKomutlariniKur(this, sayfalar()->widget(0));
    nav()->setSmartLine(QStringLiteral(" Garanti Girişi - F6 /Irsaliye Aktar - F8  / Stok Fiş Aktar - F7  / Eski Fiyat "
                                  "Listesi Ctrl + F5"));
}

TF_Fatura_Alis::~TF_Fatura_Alis() = default;

// Each box is described as a list of HeaderField and turned into controls by baslikKutusu, whose
// result gives access to the grid, the named controls and the entry order. An entry without
// .field, such as a caption or irsaliyeNo, names no column of the invoice. The three boxes stand
// side by side in `ust`.
void TF_Fatura_Alis::kurBaslik(QHBoxLayout* ust)
{
    auto* kutu = new QGroupBox(QStringLiteral("  Alış Faturası"), body());
    // The centre's list drops down when the box is entered.
    HeaderField merkez = merkezAlani({.satir = 2, .sutun = 3, .sira = 7});
    merkez.dropDown = true;
    // The helpers that return several fields get only a starting order: this one starts at 1 and
    // the date has 3, the flags start at 9 and the discounts in the next box at 12. A field added
    // to a helper must fit into that gap.
    QList<HeaderField> alanlar = faturaNoAlanlari({.satir = 0, .sira = 1});
    alanlar << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date,
                           .column = 3, .order = 3}
            << odemeTarihiAlani({.satir = 1, .sira = 4}) << teslimAlanAlani({.satir = 1, .sutun = 3, .sira = 5})
            << ozelKodAlani({.satir = 2, .sira = 6}) << merkez
            << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fatura Notu"), .row = 3,
                           .columnSpan = 3, .maxLength = 50, .order = 8}
            // The last dispatch note carried in, by its own number.
            << HeaderField{.caption = QStringLiteral("İrsaliye No "), .row = 4, .columnSpan = 3, .readOnly = true,
                           .name = QStringLiteral("irsaliyeNo")}
            << bayrakAlanlari({.satir = 5, .sutun = 0, .sira = 9, .genislik = 2})
            // The supplier's VAT: none, or a part of it withheld (1/TEVORAN),
            // and a correction of the total; the database computes the rest.
            << HeaderField{.field = QStringLiteral("KDVSIZ"), .caption = QStringLiteral("Kdv Siz "),
                           .kind = HeaderKind::Check, .row = 5, .column = 3, .order = 17}
            << HeaderField{.field = QStringLiteral("KDVTEV"), .caption = QStringLiteral("KDV &Tev."),
                           .kind = HeaderKind::Check, .sameCell = true, .stretchAfter = true, .order = 18}
            << HeaderField{.field = QStringLiteral("FATURATEV"), .caption = QStringLiteral("Fatura TEV."),
                           .kind = HeaderKind::Number, .row = 6, .readOnly = true}
            << HeaderField{.field = QStringLiteral("TEVORAN"), .caption = QStringLiteral("Tev Oran : 1/ "),
                           .kind = HeaderKind::Number, .row = 6, .column = 3, .order = 19}
            << HeaderField{.field = QStringLiteral("PARABIRIMI"), .caption = QStringLiteral("Para Birimi"),
                           .kind = HeaderKind::Combo, .row = 7, .list = Lookup::Currencies, .order = 20}
            << HeaderField{.field = QStringLiteral("PARAKUR"), .caption = QStringLiteral("Para Kuru"),
                           .kind = HeaderKind::Number, .row = 7, .column = 3, .order = 21}
            << HeaderField{.field = QStringLiteral("DUZLEME_ISKONTO"), .caption = QStringLiteral("Düzeltme İSK :"),
                           .kind = HeaderKind::Number, .row = 8, .column = 3, .order = 22};
    const HeaderControls fatura = baslikKutusu(kutu, alanlar);
    // Columns 1 and 3 share the spare width equally, and the box as a whole takes three parts of
    // the row against one for each of the two boxes after it.
    fatura.grid->setColumnStretch(1, 1);
    fatura.grid->setColumnStretch(3, 1);
    ust->addWidget(kutu, 3);

    auto* ek = new QGroupBox(QStringLiteral("Fatura Alt İskontoları"), body());
    QList<HeaderField> ekAlanlar;
    // Gives ISK1, ISK2 and ISK3 in columns 0, 1 and 2 with the orders 12, 13 and 14; EKMASRAF goes
    // on at 15, so a fourth discount would need the later orders moved.
    for (int i = 0; i < 3; ++i)
        ekAlanlar << HeaderField{.field = QStringLiteral("ISK") + QString::number(i + 1), .column = i, .width = 55, .order = 12 + i};
    ekAlanlar << notAlanlari(QString(), {.satir = 1, .sutun = 0, .genislik = 3}, QStringLiteral("?"));
    ekAlanlar << HeaderField{.caption = QStringLiteral("Maliyet Ek Masrak  Tutar"), .kind = HeaderKind::Caption, .row = 2,
                             .column = 0, .columnSpan = 3}
              << HeaderField{.field = QStringLiteral("EKMASRAF"), .row = 3, .column = 0, .columnSpan = 3, .order = 15}
              << HeaderField{.caption = QStringLiteral("Maliyet Ek Masraf Açıklama"), .kind = HeaderKind::Caption, .row = 4,
                             .column = 0, .columnSpan = 3}
              << HeaderField{.field = QStringLiteral("EKMASRAF_ACIKLAMA"), .row = 5, .column = 0, .columnSpan = 3,
                             .maxLength = 70, .order = 16};
    const HeaderControls iskontolar = baslikKutusu(ek, ekAlanlar);
    // Rows 0 to 5 are in use; the empty row 6 takes the spare height and keeps the fields together
    // at the top.
    iskontolar.grid->setRowStretch(6, 1);

    ust->addWidget(ek, 1);

    // What an incoming e-invoice brought; shown and kept as it is.
    auto* eFatura = new QGroupBox(QStringLiteral("E-Fatura Bilgisi"), body());
    // A single column, so captions have rows of their own: 1 above the number, 3 above the ETTN, 5
    // above the two lists in 6 and 7. The stretching row 8 must stay below the last field when one
    // is added.
    const HeaderControls eAlanlar = baslikKutusu(
        eFatura, {{.field = QStringLiteral("E_FATURA"), .caption = QStringLiteral("E-Fatura"), .kind = HeaderKind::Check,
                   .column = 0, .order = 23},
                  {.caption = QStringLiteral("E-Fatura No"), .kind = HeaderKind::Caption, .row = 1, .column = 0},
                  {.field = QStringLiteral("E_FATURA_NO"), .row = 2, .column = 0, .maxLength = 50, .order = 24},
                  {.caption = QStringLiteral("ETTN"), .kind = HeaderKind::Caption, .row = 3, .column = 0},
                  {.field = QStringLiteral("E_FATURA_ETTN"), .row = 4, .column = 0, .maxLength = 50, .order = 25},
                  {.caption = QStringLiteral("Senaryo / Fatura Tipi"), .kind = HeaderKind::Caption, .row = 5,
                   .column = 0},
                  {.field = QStringLiteral("E_FATURA_SENARYO"), .kind = HeaderKind::Combo, .row = 6, .column = 0,
                   .list = Lookup::EInvoiceScenariosByNumber, .blankFirst = true, .order = 26},
                  {.field = QStringLiteral("E_FATURA_TIPI"), .kind = HeaderKind::Combo, .row = 7, .column = 0,
                   .list = Lookup::EInvoiceTypesByNumber, .blankFirst = true, .order = 27}});
    eAlanlar.grid->setColumnStretch(0, 1);
    eAlanlar.grid->setRowStretch(8, 1);
    ust->addWidget(eFatura, 1);

    // Fetched by its name because it has no column; belgeGoster fills it by hand. Until this line
    // has run the pointer is null.
    m_irsaliyeNo = fatura.get<QLineEdit>(QStringLiteral("irsaliyeNo"));
    headerFields().setInsertOnly({QStringLiteral("CARIKOD")});
    // The groups go in as the account code, then box by box, so the discounts (12 to 16) are
    // listed after the whole first box, although that one also holds the orders 17 to 22.
    chainTabOrder({{cariKodu()}, fatura.entryOrder(), iskontolar.entryOrder(), eAlanlar.entryOrder()});
}

bool TF_Fatura_Alis::cariSecildi(const QString& kod)
{
    return m_fatura->cariSecildi(kod);
}

// Once the supplier is set, entry goes on at the series box.
void TF_Fatura_Alis::cariSecildiktenSonra()
{
    m_seri->setFocus();
}

// The explanation is passed as a function, so its text is made from the invoice when cariFisiAc
// calls it, not before.
bool TF_Fatura_Alis::odemeKaydi()
{
    return cariFisiAc(QString(), accounts::CariFisTuru::Tediye,
                      [this] { return m_fatura->odemeAciklamasi(); });
}

// Runs in a fixed order: post the header, finish the lines, ask giderEngeli, open the slip. The
// new form receives only the INDEXNO, so what it needs must be saved by then. A non-empty text
// from giderEngeli is the reason for refusing and is shown to the user; the result is true in that
// case too.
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

// The flag is ignored: the same list opens whatever its value. The empty slip is dropped before
// the list is shown, so this has happened even if the user then chooses nothing.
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

// The base shows the document first, then the dispatch note number is added. The text starts empty
// and is read only when there is a document, so with `var` false the box is cleared and keeps no
// number of the invoice shown before.
void TF_Fatura_Alis::belgeGoster(Dataset& h, bool var)
{
    FaturaFormu::belgeGoster(h, var);
    QString irsaliye;
    if (var)
        runAction([&] { irsaliye = m_fatura->irsaliyeNo(); });
    m_irsaliyeNo->setText(irsaliye);
}

} // namespace darvo
