/*
 * Runs a retail counter sale on one document shared by the form and a ParakendeSatis object.
 * Scans, shortcut buttons and the item picker all become calls on that object, and belgeGoster
 * writes the totals, the customer and the current line from the document into the labels. Payment
 * goes in two steps: a proposal is read and confirmed in a dialog, then the payment is written;
 * only a written payment redraws the day report and may print the receipt. The sale object must
 * exist before the window is laid out, because the layout reads its settings. A small chart widget
 * paints the day's cash and card sums.
 */
#include "invoices/forms/TF_Fatura_Satis_parakende.h"
#include "ui/LayoutFilePath.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "core/Session.h"
#include "invoices/forms/TF_Parakende_Satis_Odeme.h"
#include "invoices/forms/TezgahSatirlari.h"
#include "report/PrintSetup.h"
#include "stock/StockLookups.h"
#include "stock/StockPicks.h"
#include "stock/StokFisDokum.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/TDBLabel.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// Starts from the base form's amount box, then makes its font bold and punto points larger than it
// was: a box of 9 points becomes 10 with punto 1, and 19 with the punto 10 of the grand total.
QLabel* toplamKutusu(QWidget* ebeveyn, int punto)
{
    QLabel* l = StokluBelgeFormu::tutarKutusu(ebeveyn, 150);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + punto);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The base receives the document made by belgeOlustur, and the sale object is then built on that
// same document through document(), so both work on the same rows. m_birimAdlari finds the unit
// names shown in the line summary.
TF_Fatura_Satis_parakende::TF_Fatura_Satis_parakende(QWidget* parent)
    : TezgahFormu(invoices::ParakendeSatis::belgeOlustur(Connection::main()), parent),
      m_birimAdlari(Connection::main(), QStringLiteral("STOK_BIRIMLER"), QStringLiteral("BIRIMKODU"),
                    QStringLiteral("BIRIMADI"))
{
    m_satis = std::make_unique<invoices::ParakendeSatis>(document(), port());
    satirImleci(m_satis->satirlar());
    kur();
}

TF_Fatura_Satis_parakende::~TF_Fatura_Satis_parakende() = default;

// The parts are built first and filled last: belgeGoster, kisayollariYaz and gunRaporunuCiz write
// through member pointers that are null until the builders have run.
void TF_Fatura_Satis_parakende::kur()
{
    setWindowTitle(QStringLiteral("Parakende Satış"));
    auto* kok = new QHBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addLayout(solPanel());
    auto* orta = new QVBoxLayout;
    kok->addLayout(orta, 1);
    kurSatirlar(orta);
    orta->addWidget(durumKutusu());
    orta->addLayout(altBilgiler());
    odemeDugmeleri();

    setBarCaptions(QStringLiteral("Satış"), QStringLiteral("Kalem"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);
    gosterimiBagla(true);
    kisayollariYaz();
    baslikGoster();
    gunRaporunuCiz();
}

// The shortcut buttons over the day report.
QVBoxLayout* TF_Fatura_Satis_parakende::solPanel()
{
    auto* solPanel = new QVBoxLayout;
    auto* sol = new QGroupBox(QStringLiteral("Kısayollar"), body());
    auto* kg = new QGridLayout(sol);
    kg->setSpacing(3);
    for (int i = 0; i < 16; ++i) {
        auto* d = new QPushButton(sol);
        d->setObjectName(QStringLiteral("ksBitBtn") + QString::number(i + 1));
        // A click must not take the keyboard focus, or the next scan would go to the button
        // instead of the barcode box. The other buttons of this window are set the same way.
        d->setFocusPolicy(Qt::NoFocus);
        d->setMinimumSize(110, 40);
        // The handler needs its own copy of the number, which counts from 1 while the array counts
        // from 0: the first button calls kisayol(1) and sits in m_kisayollar[0].
        const int sira = i + 1;
        connect(d, &QPushButton::clicked, this, [this, sira] {
            invoices::TaramaSonucu sonuc;
            runAction([&] { sonuc = m_satis->kisayol(sira); });
            sonucGoster(sonuc);
        });
        // Two buttons a row, filled from left to right: i = 5, the sixth button, goes to row 2,
        // column 1.
        kg->addWidget(d, i / 2, i % 2);
        m_kisayollar[i] = d;
    }
    solPanel->addWidget(sol);
    auto* rapor = new QGroupBox(QStringLiteral("Gün Raporu"), body());
    auto* rl = new QVBoxLayout(rapor);
    rl->setContentsMargins(4, 4, 4, 4);
    m_grafik = new GunRaporuGrafigi(rapor);
    m_grafik->setObjectName(QStringLiteral("gunRaporu"));
    rl->addWidget(m_grafik);
    solPanel->addWidget(rapor, 1);
    return solPanel;
}

// The line summary, the lines and the scanner row with its + and - buttons.
void TF_Fatura_Satis_parakende::kurSatirlar(QVBoxLayout* orta)
{
    const QSqlDatabase db = Connection::main();
    m_satirOzeti = new QLabel(body());
    m_satirOzeti->setObjectName(QStringLiteral("satirOzeti"));
    orta->addWidget(m_satirOzeti);
    setLineColumns(tezgahSatirSutunlari({{QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                                         {QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyat"), -1},
                                         {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Fiyat"), 2}}),
                   tezgahTutarAlanlari(), 4);
    DatasetGridModel* m = linesModel();
    const int ondalik = m_satis->ayarlar().fiyatOndalik;
    // These columns cannot be typed over. FIYAT joins them when the settings forbid price changes;
    // the list is set while the window is built, so a later change of that setting needs a new
    // window.
    QStringList salt{QStringLiteral("STOKKODU"), QStringLiteral("NETFIYAT"), QStringLiteral("TOPLAMTUTAR")};
    if (m_satis->ayarlar().fiyatDegistiremez)
        salt << QStringLiteral("FIYAT");
    m->setReadOnlyFields(salt);
    // Equal limits fix the number of decimals: with a setting of 2 both price columns use exactly
    // two. MIKTAR may have from none to three.
    m->setDecimalRange(QStringLiteral("FIYAT"), ondalik, ondalik);
    m->setDecimalRange(QStringLiteral("NETFIYAT"), ondalik, ondalik);
    m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 3);
    stokAdiSutunu(1);
    birimSutunu();
    setLineColumnWidths({110, 260, 70, 95, 55, 55, 70, 95, 110});
    orta->addWidget(grid(), 1);

    QHBoxLayout* barkodSatiri = tarayiciSatiri(6, 1);
    // Read after tarayiciSatiri has set up the scanner row, so that the two buttons take the font
    // of the barcode box.
    const QFont buyuk = m_barkod->font();
    auto* arti = new QPushButton(QStringLiteral("+"), body());
    arti->setObjectName(QStringLiteral("arti"));
    auto* eksi = new QPushButton(QStringLiteral("-"), body());
    eksi->setObjectName(QStringLiteral("eksi"));
    for (QPushButton* d : {arti, eksi}) {
        d->setFont(buyuk);
        d->setFixedWidth(50);
        d->setFocusPolicy(Qt::NoFocus);
    }
    // The local button hides the method of the same name, so the call needs this->; a plain arti()
    // would mean the button and not compile.
    connect(arti, &QPushButton::clicked, this, [this] { runAction([this] { this->arti(); }); });
    // Taking away gives no TaramaSonucu to show, so the header is shown again directly to bring
    // the totals up to date.
    connect(eksi, &QPushButton::clicked, this, [this] {
        runAction([this] { m_satis->eksilt(); });
        baslikGoster();
    });
    barkodSatiri->addWidget(arti);
    barkodSatiri->addWidget(eksi);
    orta->addLayout(barkodSatiri);
}

// Under the lines: the account and the note beside the totals.
QGridLayout* TF_Fatura_Satis_parakende::altBilgiler()
{
    auto* alt = new QGridLayout;
    m_cari = new QLabel(body());
    m_cari->setObjectName(QStringLiteral("ilgiliCari"));
    m_cari->setFrameShape(QFrame::StyledPanel);
    auto* cariDugmesi = new QPushButton(QStringLiteral("..."), body());
    cariDugmesi->setFixedWidth(30);
    cariDugmesi->setFocusPolicy(Qt::NoFocus);
    connect(cariDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { cariSec(); }); });
    auto* aciklama = new QLineEdit(body());
    aciklama->setMaxLength(50);
    // The note is tied to the header's ACIKLAMA by the binder, so belgeGoster does not set it.
    headerFields().bind(aciklama, QStringLiteral("ACIKLAMA"));
    m_brut = toplamKutusu(body(), 1);
    m_indirim = toplamKutusu(body(), 1);
    m_indirim->setObjectName(QStringLiteral("indirim"));
    m_araToplam = toplamKutusu(body(), 1);
    auto* kdvToplam = toplamKutusu(body(), 1);
    m_genelToplam = toplamKutusu(body(), 10);
    m_genelToplam->setObjectName(QStringLiteral("genelToplam"));
    auto* cariSatiri = new QHBoxLayout;
    cariSatiri->addWidget(m_cari, 1);
    cariSatiri->addWidget(cariDugmesi);
    alt->addWidget(new QLabel(QStringLiteral("İlgili Cari "), body()), 0, 0);
    alt->addLayout(cariSatiri, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Açıklama "), body()), 1, 0);
    alt->addWidget(aciklama, 1, 1);
    const QPair<QString, QLabel*> toplamlar[] = {{QStringLiteral("Bürüt Toplam "), m_brut},
                                                 {QStringLiteral("İndirim"), m_indirim},
                                                 {QStringLiteral("Ara Toplam "), m_araToplam},
                                                 {QStringLiteral("KDV Toplam "), kdvToplam}};
    // Fills two rows downwards, then moves two columns right: i = 1 gives row 1 with columns 2 and
    // 3, and i = 2 gives row 0 with columns 4 and 5. The grand total below then stands under the
    // second pair.
    for (int i = 0; i < 4; ++i) {
        alt->addWidget(new QLabel(toplamlar[i].first, body()), i % 2, 2 + (i / 2) * 2);
        alt->addWidget(toplamlar[i].second, i % 2, 3 + (i / 2) * 2);
    }
    alt->addWidget(new QLabel(QStringLiteral("Genel Toplam "), body()), 2, 4);
    alt->addWidget(m_genelToplam, 2, 5);
    // Spare width goes to the customer and the note, so the total boxes keep their place at the
    // right.
    alt->setColumnStretch(1, 1);
    return alt;
}

// The payment and the receipt, in the button row.
void TF_Fatura_Satis_parakende::odemeDugmeleri()
{
    m_otomatikYazdir = new QCheckBox(QStringLiteral("Ödeme Sonrası Otomatik Yazdır"), this);
    m_otomatikYazdir->setObjectName(QStringLiteral("otomatikYazdir"));
    // Ticked whenever the window is built; the cashier's choice lasts as long as the window.
    m_otomatikYazdir->setChecked(true);
    m_otomatikYazdir->setFocusPolicy(Qt::NoFocus);
    buttonRow()->addWidget(m_otomatikYazdir);
    m_nakitOde = new QPushButton(QStringLiteral("Nakit Öde"), this);
    m_visaOde = new QPushButton(QStringLiteral("Visa Öde"), this);
    auto* yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    yazdir->setObjectName(QStringLiteral("yazdir"));
    for (QPushButton* d : {m_nakitOde, m_visaOde, yazdir}) {
        d->setFocusPolicy(Qt::NoFocus);
        d->setMinimumSize(120, 40);
        QFont f = d->font();
        f.setBold(true);
        d->setFont(f);
        buttonRow()->addWidget(d);
    }
    connect(m_nakitOde, &QPushButton::clicked, this, [this] { ode(invoices::OdemeTuru::Nakit); });
    connect(m_visaOde, &QPushButton::clicked, this, [this] { ode(invoices::OdemeTuru::Visa); });
    // Prints without a payment. odenecekFis supplies the key of the sale, and when it gives none
    // nothing is printed; the focus returns to the barcode box in both cases.
    connect(yazdir, &QPushButton::clicked, this, [this] {
        std::optional<qint64> fis;
        runAction([&] { fis = m_satis->odenecekFis(); });
        if (fis)
            fisYazdir(*fis);
        m_barkod->setFocus();
    });
}

void TF_Fatura_Satis_parakende::kisayollariYaz()
{
    // Every button first gets its placeholder, such as "[ ks3 ]" for index 2, and loses its tip,
    // so a button without a shortcut row never shows an item left from before.
    for (int i = 0; i < 16; ++i) {
        m_kisayollar[i]->setText(QStringLiteral("[ ks") + QString::number(i + 1) + QStringLiteral(" ]"));
        m_kisayollar[i]->setToolTip(QString());
    }
    runAction([this] {
        // A row's sira must be from 1 to 16, as sira - 1 is the array index: 16 lands on the last
        // button. An item without a name shows its code instead, and the tip holds the code either
        // way.
        for (const invoices::Kisayol& k : invoices::kisayollar(Connection::main())) {
            m_kisayollar[k.sira - 1]->setText(k.stokAdi.isEmpty() ? k.stokKodu : k.stokAdi);
            m_kisayollar[k.sira - 1]->setToolTip(k.stokKodu);
        }
    });
}

// With var false there is no sale to show: h is not read, the other header labels are emptied and
// the grand total shows zero. The line summary at the end does not depend on var; it looks at the
// line dataset itself.
void TF_Fatura_Satis_parakende::belgeGoster(Dataset& h, bool var)
{
    m_brut->setText(var && !h.isNull(QStringLiteral("ARATOPLAM")) ? formatAmount(h.decimal(QStringLiteral("ARATOPLAM")))
                                                                   : QString());
    m_araToplam->setText(m_brut->text());
    const std::optional<Decimal> indirim = var ? m_satis->musteriIndirimi() : std::nullopt;
    m_indirim->setText(indirim ? formatAmount(*indirim) : QString());
    // A null GENELTOPLAM also counts as zero, so the large box is never left blank.
    m_genelToplam->setText(var && !h.isNull(QStringLiteral("GENELTOPLAM"))
                               ? formatAmount(h.decimal(QStringLiteral("GENELTOPLAM")))
                               : formatAmount(Decimal(0)));
    const std::optional<AccountSummary> cari =
        var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
    m_cari->setText(cari ? cari->name : QString());
    // The current line: its stock, quantity × price = amount.
    Dataset& l = document().lines();
    QString ozet;
    // The order of the tests matters: a closed or empty line set has no row whose STOKKODU could
    // be read, and a row without a code is not an item yet.
    if (l.isActive() && !l.isEmpty() && !l.text(QStringLiteral("STOKKODU")).isEmpty()) {
        // The amounts come from the row and are not multiplied here. With o = 2, a quantity of 3
        // at 12.5 ends in "x 12.50 = 37.50 TL".
        const int o = m_satis->ayarlar().fiyatOndalik;
        ozet = stokAdlari().name(l.text(QStringLiteral("STOKKODU"))) + QStringLiteral("   ") +
               DatasetGridModel::formatRange(l.decimal(QStringLiteral("MIKTAR")), 0, 3) + u' ' +
               m_birimAdlari.name(l.text(QStringLiteral("BIRIM"))) + QStringLiteral(" x ") +
               l.decimal(QStringLiteral("NETFIYAT")).toString(o) + QStringLiteral(" = ") +
               l.decimal(QStringLiteral("TOPLAMTUTAR")).toString(o) + QStringLiteral(" TL");
    }
    m_satirOzeti->setText(ozet);
}

void TF_Fatura_Satis_parakende::acildi(const OpenRequest& istek)
{
    // A new sale waits for the first scan.
    if (istek.newRecord)
        m_barkod->setFocus();
}

invoices::TaramaSonucu TF_Fatura_Satis_parakende::tara(const QString& kod)
{
    return m_satis->barkod(kod);
}

// Adds an item chosen by hand. Closing the picker or choosing no row leaves the sale as it was,
// and of several chosen rows only the one given by ilk() is added. An empty read comes here as
// well, through bosOkutma.
void TF_Fatura_Satis_parakende::arti()
{
    const auto secim = Pickers::pick<stock::StockPicker>();
    if (!secim || secim->satirlar.empty())
        return;
    invoices::TaramaSonucu sonuc;
    runAction([&] { sonuc = m_satis->secilenEkle(secim->ilk()); });
    sonucGoster(sonuc);
}

// The customer of the sale, chosen through the "..." button: a saved sale
// takes it at once.
bool TF_Fatura_Satis_parakende::cariSecildi(const QString& kod)
{
    Dataset& h = document().header();
    // If the header is already being edited, the code joins that edit and is saved or dropped with
    // it. Otherwise the edit is opened and posted here, so this method must not post an edit it
    // did not start.
    const bool kaydet = !h.isEditing();
    if (kaydet)
        h.edit();
    h.setValue(QStringLiteral("CARIKOD"), kod);
    if (kaydet)
        h.post();
    return true;
}

void TF_Fatura_Satis_parakende::cariSecildiktenSonra()
{
    // The picker took the focus; the next scan needs it back in the barcode box.
    m_barkod->setFocus();
}

bool TF_Fatura_Satis_parakende::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    return tarayicidaEnter(key, modifiers);
}

// Returns the collection slip's key, or nothing when no payment was written. No payment is written
// before the dialog is accepted, and each way out puts the focus back into the barcode box for the
// next scan.
std::optional<qint64> TF_Fatura_Satis_parakende::ode(invoices::OdemeTuru tur)
{
    std::optional<qint64> fis, bordro;
    std::optional<invoices::OdemeOnerisi> oneri;
    runAction([&] {
        // Both reads share one action, and the proposal is asked for only when there is a sale to
        // pay. A filled oneri therefore proves that fis is filled too, which makes the later uses
        // of *fis valid.
        fis = m_satis->odenecekFis();
        if (fis)
            oneri = invoices::odemeOnerisi(Connection::main(), *fis, tur, m_satis->ayarlar());
    });
    // An empty proposal covers both cases: no sale to pay, and a proposal that could not be made.
    if (!oneri) {
        m_barkod->setFocus();
        return std::nullopt;
    }
    TF_Parakende_Satis_Odeme dialog(*oneri, this);
    if (dialog.exec() != QDialog::Accepted) {
        m_barkod->setFocus();
        return std::nullopt;
    }
    const invoices::Odeme odeme = dialog.odeme();
    runAction([&] {
        // The bank is asked for through a callback, so the sale decides if and when the picker
        // opens. An empty answer means that no bank was chosen. The bank's label joins code and
        // description: "01" and "Merkez" give "01 / Merkez".
        bordro = m_satis->ode(*fis, odeme, []() -> std::optional<invoices::KartBankasi> {
            const auto b = Pickers::pick<CardAccountPicker>(CardAccountPicker::Args{false});
            if (!b)
                return std::nullopt;
            return invoices::KartBankasi{b->bankaKodu, b->bankaKodu + QStringLiteral(" / ") + b->aciklama};
        });
    });
    if (bordro) {
        // The day report is redrawn because a new collection now counts in it. The receipt below
        // is printed by the key kept in fis, since the sale object has already moved on to the
        // next sale.
        gunRaporunuCiz();
        // The payment is written: a receipt that cannot be printed costs
        // nothing but the receipt.
        if (m_otomatikYazdir->isChecked())
            fisYazdir(*fis);
    }
    // Done whether or not a payment was written, so the screen shows what the document holds now.
    // The barcode box is emptied as well, or old text would run into the next scan.
    baslikGoster();
    m_barkod->clear();
    m_barkod->setFocus();
    return bordro;
}

// Passes a row of checks and returns false at the first that fails; the receipt's data are read
// only after all of them, in the print action itself.
bool TF_Fatura_Satis_parakende::fisYazdir(qint64 fis)
{
    const QSqlDatabase db = Connection::main();
    QString baslik;
    runAction([&] { baslik = invoices::fisBasligi(db, fis); });
    // Without a title there is nothing to head the design choice with, so the method ends before
    // that dialog opens.
    if (baslik.isEmpty())
        return false;
    const auto secim = report::DosYaziciget(baslik, invoices::FisBelgeTuru, this);
    if (!secim)
        return false;
    const QString yol = chosenLayoutPath(secim->DokumDosyasi);
    // The answer is a message, not a flag: empty text means that nothing stands against this
    // design, other text is shown to the user as the reason.
    const QString engel = stock::stokFisiSablonEngeli(yol);
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return false;
    }
    if (!report::sablonDosyasi(yol))
        return false;
    // Starts as false, so a print that does not run to its end is reported as not printed.
    bool basildi = false;
    runAction([&] { basildi = report::SablonYazdir(yol, stock::stokFisiSablonVerileri(db, fis), this); });
    return basildi;
}

// Reads the sums of the signed-in user for the current date, taken anew at each call. The window
// calls it when it is built and after each written payment.
void TF_Fatura_Satis_parakende::gunRaporunuCiz()
{
    runAction([this] {
        m_grafik->setRapor(invoices::gunRaporu(Connection::main(), Session::instance().AktifKullanici,
                                                QDate::currentDate()));
    });
}

GunRaporuGrafigi::GunRaporuGrafigi(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 160);
}

void GunRaporuGrafigi::setRapor(const invoices::GunRaporu& rapor)
{
    // The report is copied, so the caller's object may go away. update() only asks for a repaint;
    // paintEvent later draws from the copy.
    m_rapor = rapor;
    update();
}

// Works from the top down: the title, room for an amount, the bars on their base line, and the bar
// names under it. All places are computed from the current size, so the chart follows a resize.
void GunRaporuGrafigi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    QFont baslikYazisi = font();
    baslikYazisi.setBold(true);
    baslikYazisi.setPointSize(baslikYazisi.pointSize() + 1);
    p.setFont(baslikYazisi);
    const QFontMetrics bm(baslikYazisi);
    const QRect baslikAlani(4, 4, width() - 8, bm.height() + 4);
    p.setPen(palette().text().color());
    p.drawText(baslikAlani, Qt::AlignCenter, m_rapor.baslik());

    p.setFont(font());
    const QFontMetrics fm(font());
    // Keeps one text line free between title and bars, because the amount of the tallest bar is
    // written above it. alt likewise leaves a line at the bottom for the names.
    const int ust = baslikAlani.bottom() + 6 + fm.height();
    const int alt = height() - fm.height() - 8;
    // In a very low widget alt can lie above ust; the floor of 0 keeps the bars from getting a
    // negative height.
    const int yukseklik = std::max(0, alt - ust);
    const QString adlar[2] = {QStringLiteral("TL Peşin"), QStringLiteral("TL Visa")};
    const Decimal degerler[2] = {m_rapor.nakit, m_rapor.visa};
    const QColor renkler[2] = {QColor(46, 125, 50), QColor(21, 101, 192)};
    // Bars are drawn in proportion; the amounts themselves stay exact.
    const double enBuyuk = std::max({1.0, degerler[0].toString().toDouble(), degerler[1].toString().toDouble()});
    // A quarter of the width for a bar, but at least 20 pixels, so that a narrow chart still shows
    // it.
    const int genislik = std::max(20, width() / 4);
    p.setPen(palette().mid().color());
    p.drawLine(8, alt, width() - 8, alt);
    for (int i = 0; i < 2; ++i) {
        // Centres the bars at one and three quarters of the width: at 400 pixels a bar is 100
        // wide, and the two start at 50 and 250.
        const int x = width() * (2 * i + 1) / 4 - genislik / 2;
        // The larger sum fills the height: with 100 pixels, 300 in cash and 150 by card give 100
        // and 50. enBuyuk is at least 1, so a day without collections gives two flat bars and no
        // division by zero.
        const int h = int(yukseklik * degerler[i].toString().toDouble() / enBuyuk);
        const QRect bar(x, alt - h, genislik, h);
        p.fillRect(bar, renkler[i]);
        p.setPen(palette().text().color());
        // The text may run 20 pixels past the bar on both sides, which leaves room for amounts
        // wider than a narrow bar.
        p.drawText(QRect(x - 20, alt - h - fm.height() - 2, genislik + 40, fm.height()), Qt::AlignCenter,
                   formatAmount(degerler[i], 0));
        p.drawText(QRect(x - 20, alt + 4, genislik + 40, fm.height()), Qt::AlignCenter, adlar[i]);
    }
}

} // namespace darvo
