/*
 * Runs a sales invoice window built around a barcode box, with the header, the stock lines and the
 * totals on one page. The rules sit in m_satis, which works on the document the base class owns;
 * this code lays out the controls and turns keys and focus changes into calls on the two. Entering
 * the scanner box posts the header, and a scanned code then goes through tara to m_satis.
 * belgeGoster fills the labels that are bound to no field, so they follow the document only when
 * it runs.
 */
#include "invoices/forms/TF_Fatura_Satis_Barkot.h"

#include "invoices/forms/FaturaFormu.h"
#include "invoices/forms/FaturaYazdir.h"
#include "invoices/forms/FiyatSorusu.h"
#include "invoices/forms/TF_Fatura_Satis_Liste.h"
#include "invoices/forms/TezgahSatirlari.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/HeaderFields.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

TF_Fatura_Satis_Barkot::TF_Fatura_Satis_Barkot(QWidget* parent)
    : TezgahFormu(invoices::BarkodluSatis::belgeOlustur(Connection::main()), parent)
{
    // The base class already holds the document at this point, so m_satis can be built on it. It
    // must exist before the next line, which asks it for the stock lines.
    m_satis = std::make_unique<invoices::BarkodluSatis>(document(), port());
    satirImleci(m_satis->stokSatirlari());
    kur();
    yazdirici = [this](qint64 indexNo) { return invoices::faturaYazdir(Connection::main(), indexNo, port(), this); };
    setPrint([this] { yazdir(); });
}

TF_Fatura_Satis_Barkot::~TF_Fatura_Satis_Barkot() = default;

// Builds the whole window once, and the order counts. belgeGoster writes to m_cariAdi, m_kasa,
// m_personel and m_buyukToplam and reads a total, so the document may be shown only after all of
// these have been made; that is why baslikGoster comes last.
void TF_Fatura_Satis_Barkot::kur()
{
    const QSqlDatabase db = Connection::main();
    setWindowTitle(QStringLiteral("Barkot"));
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(QStringLiteral("Barkotlu Satış Faturası")));

    // ---- the invoice ----
    auto* fatKutusu = new QGroupBox(QStringLiteral("Fatura Bilgileri"), body());
    // The order values 1 to 5 lead from the customer to the note. The three label entries name no
    // field: belgeGoster gives them their text.
    QList<HeaderField> alanlar{
        {.field = QStringLiteral("CARIKOD"), .caption = QStringLiteral("Cari Kodu"), .maxLength = 17, .order = 1,
         .name = QStringLiteral("cariKodu")},
        {.kind = HeaderKind::Label, .column = 2, .columnSpan = 2, .name = QStringLiteral("cariAdi")},
        {.field = QStringLiteral("FATNOSOL"), .caption = QStringLiteral("Fatura No"), .row = 1, .maxLength = 3, .width = 50,
         .order = 2, .name = QStringLiteral("seri")},
        {.field = QStringLiteral("FATNOSAG"), .stretch = 1, .sameCell = true, .order = 3, .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date, .row = 1, .column = 3,
         .order = 4},
        {.caption = QStringLiteral("Kasa Adı :"), .kind = HeaderKind::Label, .row = 2, .name = QStringLiteral("kasa")},
        {.caption = QStringLiteral("Satış Yapan Personel "), .kind = HeaderKind::Label, .row = 2, .column = 3,
         .name = QStringLiteral("personel")},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fatura Notu"), .row = 3, .columnSpan = 3,
         .maxLength = 250, .order = 5}};
    // These come from the same helpers that the full sales invoice window uses for its header, so
    // a change to one of them shows in both windows.
    alanlar << FaturaFormu::bayrakAlanlari({.satir = 4, .sutun = 0, .genislik = 4})
            // Outside the order of entry: the note still leads to the scanner.
            << FaturaFormu::ozelKodAlani({.satir = 5}) << FaturaFormu::merkezAlani({.satir = 5, .sutun = 3})
            << FaturaFormu::odemeTarihiAlani({.satir = 6}) << FaturaFormu::teslimAlanAlani({.satir = 6, .sutun = 3})
            << HeaderField{.field = QStringLiteral("DUZLEME_ISKONTO"), .caption = QStringLiteral("Düzeltme İSK:"),
                           .kind = HeaderKind::Number, .row = 7};
    const HeaderControls baslik = buildHeader(fatKutusu, alanlar, headerFields());
    baslik.grid->setColumnStretch(1, 1);
    baslik.grid->setColumnStretch(3, 1);
    kok->addWidget(fatKutusu);
    cariKoduKutusu(baslik.get<QLineEdit>(QStringLiteral("CARIKOD")));
    m_cariAdi = baslik.get<QLabel>(QStringLiteral("cariAdi"));
    m_kasa = baslik.get<QLabel>(QStringLiteral("kasa"));
    m_personel = baslik.get<QLabel>(QStringLiteral("personel"));
    // On a saved invoice these three boxes take no more typing. The date, the note and the other
    // fields are not locked here.
    headerFields().setInsertOnly({QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), QStringLiteral("CARIKOD")});
    bindNumberEdit(baslik.get<QLineEdit>(QStringLiteral("FATNOSAG")));
    setNewSlipField(QStringLiteral("CARIKOD"));

    // ---- the scanner box and the large total ----
    QHBoxLayout* taramaSatiri = tarayiciSatiri(8, 2);
    m_fiyatSor = fiyatSorKutusu(body(), QStringLiteral("TF_Fatura_Satis_Barkot"));
    // A click on the check box must not pull the cursor out of the scanner box, or the next scan
    // would miss it.
    m_fiyatSor->setFocusPolicy(Qt::NoFocus);
    m_buyukToplam = tutarKutusu(body(), 220);
    m_buyukToplam->setObjectName(QStringLiteral("buyukToplam"));
    QFont tf = m_barkod->font();
    // Sized from the scanner box's own font: if that has 14 points, the total gets 20.
    tf.setPointSize(tf.pointSize() + 6);
    m_buyukToplam->setFont(tf);
    taramaSatiri->addWidget(m_fiyatSor);
    taramaSatiri->addStretch(1);
    taramaSatiri->addWidget(m_buyukToplam);
    kok->addLayout(taramaSatiri);

    // ---- the lines ----
    setLineColumns(tezgahSatirSutunlari({{QStringLiteral("KDV"), QStringLiteral("KDV"), 0},
                                         {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                                         {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                                         {QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyat"), -1},
                                         {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Toplam Fiyat"), 2}}),
                   tezgahTutarAlanlari(), 4);
    DatasetGridModel* m = linesModel();
    m->setReadOnlyFields({QStringLiteral("KDV"), QStringLiteral("NETFIYAT"), QStringLiteral("TOPLAMFIYAT")});
    // The two numbers are the fewest and the most decimals, so a quantity of 3 needs none while a
    // price of 12.5 shows as 12.50.
    m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 6);
    m->setDecimalRange(QStringLiteral("FIYAT"), 2, 8);
    m->setDecimalRange(QStringLiteral("NETFIYAT"), 2, 7);
    stokAdiSutunu(1);
    birimSutunu();
    new ChoiceCells(grid(), m, QStringLiteral("DEPONO"), lookup(db, Lookup::Warehouses));
    // Widths go by position, so a column added, removed or moved above needs this list changed
    // with it.
    setLineColumnWidths({110, 260, 70, 95, 55, 55, 45, 70, 110, 95, 110});
    kok->addWidget(grid(), 1);
    // The service lines belong to the full sales invoice.
    if (secondGrid())
        secondGrid()->hide();

    // ---- the status line and the totals ----
    durumKutusu();
    // The order matters beyond the layout: Genel Toplam is the sixth entry, index 5 counted from
    // 0, and belgeGoster copies toplam(5) into the large box. An entry put in before it would make
    // the large box show a different amount.
    QGridLayout* alt = toplamlar({{QStringLiteral("Alt İskonto"), QStringLiteral("ALTISKONTO")},
                                  {QStringLiteral("Kalem İskontosu"), QStringLiteral("KALEMISKONTOSU")},
                                  {QStringLiteral("Masraf Tutarı"), QStringLiteral("MASRAFTUTARI")},
                                  {QStringLiteral("KDV Matrahı"), QStringLiteral("KDVMATRAHI")},
                                  {QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI")},
                                  {QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM")}},
                                 3, 100);
    auto* altSatir = new QHBoxLayout;
    auto* ipucu = new QLabel(QStringLiteral("F7 Fersonel Seçim  /  F10 Fatura Liste"), body());
    auto* solAlt = new QVBoxLayout;
    solAlt->addWidget(m_durum);
    solAlt->addWidget(ipucu);
    altSatir->addLayout(solAlt, 1);
    altSatir->addLayout(alt);
    kok->addLayout(altSatir);

    // ---- the buttons: a click presses the key ----
    addKeyButton(QStringLiteral("Yeni Fatura - F2"), QStringLiteral("yeniFatura"), Qt::Key_F2);
    addKeyButton(QStringLiteral("Fatuara Sil - F4"), QStringLiteral("faturaSil"), Qt::Key_F4);
    addKeyButton(QStringLiteral("Yenile - F5"), QStringLiteral("yenile"), Qt::Key_F5);
    addKeyButton(QStringLiteral("Fatura Kalemi Sil - F6"), QStringLiteral("kalemSil"), Qt::Key_F6);
    addKeyButton(QStringLiteral("Yazdır - F9"), QStringLiteral("yazdir"), Qt::Key_F9);
    auto* duzelt = new QPushButton(QStringLiteral("Fatura Düzelt"), this);
    duzelt->setObjectName(QStringLiteral("faturaDuzelt"));
    duzelt->setFocusPolicy(Qt::NoFocus);
    // No function key stands behind this button, so it calls m_satis itself. The header is shown
    // again after the action, whatever that changed.
    connect(duzelt, &QPushButton::clicked, this, [this] {
        runAction([this] { m_satis->duzelt(); });
        baslikGoster();
    });
    buttonRow()->addWidget(duzelt);

    setBarCaptions(QStringLiteral("Fatura"), QStringLiteral("Fatura Kalem"));
    // This window offers the invoice list on F10 and printing on its own F9 button, so the bar's
    // two buttons are hidden.
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);

    gosterimiBagla(true);
    // eventFilter needs the FocusIn events of this box to post the header before the first scan.
    m_barkod->installEventFilter(this);
    chainTabOrder({baslik.entryOrder(), {m_barkod}});
    baslikGoster();
}

// Takes only requests that carry a key; an empty key is declined with false. A request with a key
// counts as taken even when it fails, because the user has been warned by then.
bool TF_Fatura_Satis_Barkot::istekAlindi(OpenRequest& istek)
{
    if (istek.key.isEmpty())
        return false;
    bool ok = false;
    const qint64 anahtar = istek.key.toLongLong(&ok);
    runAction([&] {
        // A key that is not a number, such as "12a", leaves ok false and gets the same warning as
        // a key that finds no invoice. The return leaves only the action, so new-slip mode ends
        // just for an invoice that was found.
        if (!ok || !document().showSlipByKey(anahtar)) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
            return;
        }
        document().endNewSlipMode();
    });
    return true;
}

void TF_Fatura_Satis_Barkot::acildi(const OpenRequest& istek)
{
    // A remembered customer sends the cashier straight to the scanner.
    const Dataset& h = document().header();
    // The focus has a second effect: when it reaches the box, eventFilter posts the header, so the
    // new invoice is saved for that customer without further typing. With an empty customer the
    // cursor is left alone.
    if (istek.newRecord && h.isEditing() && !h.text(QStringLiteral("CARIKOD")).isEmpty())
        m_barkod->setFocus();
}

void TF_Fatura_Satis_Barkot::belgeGoster(Dataset& h, bool var)
{
    // Copies the text of the Genel Toplam label, not the field, so the totals must be up to date
    // before this runs.
    m_buyukToplam->setText(toplam(5)->text());
    // Without a record there is no query, and the name is cleared; an account that is not found
    // clears it too.
    const std::optional<AccountSummary> cari =
        var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
    m_cariAdi->setText(cari ? cari->name : QString());
    // The names, as the boxes are captioned; a code no list knows shows as it is.
    const QString kasa = var ? h.text(QStringLiteral("KASAKODU")).trimmed() : QString();
    const QString kasaAdi = var ? m_satis->kasaAdi() : QString();
    m_kasa->setText(kasaAdi.isEmpty() ? kasa : kasaAdi);
    const QString personel = var ? h.text(QStringLiteral("PERSONEL")).trimmed() : QString();
    // An invoice without a salesperson skips the lookup and leaves the label empty.
    const QString personelAdi =
        personel.isEmpty() ? QString() : choiceName(lookup(Connection::main(), Lookup::SalesPersonnel), personel);
    m_personel->setText(personelAdi.isEmpty() ? personel : personelAdi);
    // Lines follow a saved invoice.
    grid()->setEnabled(h.state() != Dataset::State::Insert);
}

invoices::TaramaSonucu TF_Fatura_Satis_Barkot::tara(const QString& kod)
{
    // The price question is made anew for each scan, so ticking or clearing the check box counts
    // from the next code on.
    return m_satis->tara(kod, fiyatSorusu(m_fiyatSor, this));
}

// The series is the box after the customer in the order of entry.
void TF_Fatura_Satis_Barkot::cariSecildiktenSonra()
{
    port().focus(QStringLiteral("FATNOSOL"));
}

void TF_Fatura_Satis_Barkot::yazdir()
{
    runAction([this] {
        Dataset& h = document().header();
        // Does nothing, and says nothing, while the header is being changed, so the key passed on
        // is that of a saved invoice. The result of yazdirici is not used: the invoice stays on
        // screen whether or not it was printed.
        if (!h.isActive() || h.isEmpty() || h.isEditing())
            return;
        yazdirici(h.toLongLong(QStringLiteral("INDEXNO")));
    });
}

// The empty slip is dropped before the list opens. An edit still open afterwards is cancelled even
// if nothing was picked, so leaving the list empty-handed also gives up unsaved header changes.
// The cancel comes before showSlipByKey so that the move to another invoice does not meet an open
// edit.
void TF_Fatura_Satis_Barkot::listedenAc()
{
    document().dropEmptySlip();
    const auto anahtar = TF_Fatura_Satis_Liste::enterIleSec(this);
    Dataset& h = document().header();
    if (h.isEditing())
        h.cancel();
    if (anahtar && document().showSlipByKey(*anahtar))
        document().endNewSlipMode();
}

bool TF_Fatura_Satis_Barkot::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // tarayicidaEnter has first claim on the key; the base class sees it only when that returns
    // false.
    return tarayicidaEnter(key, modifiers) || TezgahFormu::formKeyBeforeFilter(key, modifiers);
}

bool TF_Fatura_Satis_Barkot::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    // The keys below count only when pressed alone, so Ctrl+F4, for one, does not delete the
    // invoice. Each case returns true whatever its action did, which keeps the key from being
    // handled a second time; F2 and F9 are left to the base class.
    if (modifiers != Qt::NoModifier)
        return TezgahFormu::formKeyBeforeBar(key, modifiers);
    switch (key) {
    case Qt::Key_F4:
        runAction([this] { m_satis->faturaSil(); });
        return true;
    case Qt::Key_F5:
        runAction([this] {
            document().header().refreshRecord();
            document().lines().refresh();
        });
        return true;
    case Qt::Key_F6:
        runAction([this] { m_satis->kalemSil(); });
        return true;
    case Qt::Key_F7:
        // The salesperson stands in a label bound to no field, so the header has to be shown again
        // for a new name to appear.
        runAction([this] { m_satis->personelSec(); });
        baslikGoster();
        return true;
    case Qt::Key_F10:
        runAction([this] { listedenAc(); });
        return true;
    case Qt::Key_F12:
        // A line being typed is dropped first, as on every document.
        if (!TezgahFormu::formKeyBeforeBar(key, modifiers))
            close();
        return true;
    default:
        return TezgahFormu::formKeyBeforeBar(key, modifiers);
    }
}

bool TF_Fatura_Satis_Barkot::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the scanner box completes the header before the first scan.
    // Coming back to it from a question (the cash box picker the save asked,
    // cancelled) is no entering: asking again there would never let go.
    if (watched == m_barkod && event->type() == QEvent::FocusIn && !focusCameBack(event)) {
        // A line still being typed is discarded, not saved, and that happens before the header is
        // posted. A saved header that nobody is changing is not in editing state, so later entries
        // into the box write nothing.
        runAction([this] {
            Dataset& l = document().lines();
            if (l.isEditing())
                l.cancel();
            Dataset& h = document().header();
            if (h.isEditing())
                h.post();
        });
    }
    // The event is passed on in either case, so the box still gets its focus handling.
    return TezgahFormu::eventFilter(watched, event);
}

} // namespace darvo
