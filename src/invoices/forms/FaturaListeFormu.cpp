/*
 * Shows the invoices of one kind, sales or purchase, under a row of filter boxes, and hands back
 * or opens the one chosen. The constructor builds boxes, grid and columns for the kind it is
 * given, and filtre() turns the boxes into the filter with which search() fills the grid and the
 * totals. A title click changes the sort order and lists again. A choice ends in choose(): a modal
 * list returns its key through anahtarSec(), while a list in its own window opens the invoice
 * form. Two flags shared by eventFilter(), choose() and cancel() tell an Enter from a double
 * click.
 */
#include "invoices/forms/FaturaListeFormu.h"

#include "accounts/forms/CariKutulari.h"

#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

#include <limits>

namespace darvo {

namespace {

const QString kHepsi = QStringLiteral("<Hepsi>");

// The sales list paints the rows of invoices waiting to be sent orange.
class BekleyenRenkleri : public QStyledItemDelegate {
public:
    // Holds a reference to the list, not a copy, so the dataset must outlive this delegate.
    BekleyenRenkleri(const Dataset& liste, QObject* ebeveyn) : QStyledItemDelegate(ebeveyn), m_liste(liste) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        // The base call comes first because it fills the option from the model; a background set
        // before it could be overwritten.
        QStyledItemDelegate::initStyleOption(o, i);
        const int alan = m_liste.fieldIndex(QStringLiteral("E_FATURA_DURUM"));
        // The test reads the status by row whatever column is being painted, so the whole row
        // turns orange. It relies on grid row and dataset row being the same number; a missing
        // field gives a negative index and leaves the row plain.
        if (alan >= 0 && m_liste.isActive()
            && m_liste.valueAt(i.row(), alan).toString() == invoices::FaturaListesi::gonderimBekliyor())
            o->backgroundBrush = QColor(0xFF, 0xA5, 0x00);
    }

private:
    const Dataset& m_liste;
};

} // namespace

FaturaListeFormu::FaturaListeFormu(invoices::FaturaTipi tip, Acilis acilis, QWidget* parent)
    : FinderForm(tip == invoices::FaturaTipi::Satis ? QStringLiteral("Satış Fatura Listesi")
                                                    : QStringLiteral("Alış Faturası Liste"),
                 QStringLiteral("INDEXNO"), parent),
      m_kurallar(tip), m_acilis(acilis)
{
    const bool satis = tip == invoices::FaturaTipi::Satis;
    resize(1300, 600);
    if (acilis == Acilis::Pencere) {
        // Opened beside the account card: a window of its own, kept on top.
        setModal(false);
        setWindowFlag(Qt::WindowStaysOnTopHint);
    }

    QGridLayout* g = filters();
    m_cari = new CariKutulari(Connection::main(), this);
    m_cari->doldur();
    m_kod = m_cari->kod();
    m_ad = m_cari->ad();
    const invoices::FaturaListesiSecenekleri secenekler = invoices::faturaListesiSecenekleri(Connection::main());

    const invoices::FaturaListeFiltresi ilk = invoices::FaturaListeFiltresi::varsayilan(QDate::currentDate());
    // The invoice's own order: the tick between the dates and the numbers.
    m_sinir.from = dateEdit(ilk.baslangic);
    m_sinir.to = dateEdit(ilk.bitis);
    m_sinir.limit = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_sinir.limit->setChecked(ilk.tarihSiniri);
    m_sinir.numberFrom = new QLineEdit(this);
    m_sinir.numberTo = new QLineEdit(this);
    m_sinir.limitTo(QStringLiteral("FATURA"), QStringLiteral("FATNO"));
    m_ozelKod = new QComboBox(this);
    // filtre() takes index 0 of this box as no restriction, so kHepsi has to stay the first entry.
    fillFilterLookup(m_ozelKod, secenekler.ozelKodlar, kHepsi);

    auto etiket = [this](const char* metin) { return new QLabel(QString::fromUtf8(metin), this); };
    g->addWidget(etiket("Cari Kod :"), 0, 0);
    g->addWidget(m_kod, 0, 1, 1, 2);
    g->addWidget(etiket("Ad Soyad :"), 0, 3);
    g->addWidget(m_ad, 0, 4);
    g->addWidget(etiket("Fatura Tarihi :"), 1, 0);
    g->addWidget(m_sinir.from, 1, 1);
    g->addWidget(m_sinir.to, 1, 2);
    g->addWidget(m_sinir.limit, 1, 3);
    g->addWidget(etiket("Fatura No :"), 2, 0);
    g->addWidget(m_sinir.numberFrom, 2, 1);
    g->addWidget(m_sinir.numberTo, 2, 2);
    g->addWidget(etiket("Özel Kod :"), 2, 3);
    g->addWidget(m_ozelKod, 2, 4, Qt::AlignLeft);
    if (satis) {
        // Created for the sales list only. In the purchase list the pointer stays null, which
        // filtre() checks before reading it.
        m_durum = new QComboBox(this);
        m_durum->addItem(kHepsi);
        m_durum->addItems(invoices::FaturaListesi::eFaturaDurumlari());
        g->addWidget(etiket("E-Fatura Durum :"), 3, 0);
        g->addWidget(m_durum, 3, 1, 1, 2);
    }
    // The status box occupies grid row 3 of the sales list, so the button moves down to that row;
    // without the box it sits in row 2.
    addListButton(QStringLiteral("Listele "), satis ? 3 : 2, 5);
    if (!satis) {
        auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
        // In a dialog an auto-default button can be pressed by Enter, which here has to stay free
        // for listing and choosing.
        kapat->setAutoDefault(false);
        g->addWidget(kapat, 0, 5);
        connect(kapat, &QPushButton::clicked, this, [this] { Iptal(); });
    }

    QTableView* izgara = this->izgara();
    if (satis) {
        // The selected row light blue; waiting invoices orange.
        QPalette p = izgara->palette();
        p.setColor(QPalette::Highlight, QColor(0xAD, 0xD8, 0xE6));
        p.setColor(QPalette::HighlightedText, Qt::black);
        izgara->setPalette(p);
        // A view does not take ownership of its delegate; the grid as parent is what frees it.
        izgara->setItemDelegate(new BekleyenRenkleri(liste(), izgara));
    }
    izgara->horizontalHeader()->setSectionsClickable(true);
    connect(izgara->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int sutun) { runAction([this, sutun] { baslikTiklandi(sutun); }); });
    // A double click is told from Enter: only Enter chooses for the barcode sale.
    izgara->viewport()->installEventFilter(this);
    // The sales list has the e-invoice's sending kind and status besides.
    using Sutun = QPair<DatasetModel::Column, int>;
    QList<Sutun> kolonlar{{{QStringLiteral("FATNO"), QStringLiteral("Fatura No")}, 110},
                          {{QStringLiteral("TARIH"), QStringLiteral("Fatura Tarih")}, satis ? 90 : 125}};
    if (satis)
        kolonlar << Sutun{{QStringLiteral("GONDERIM_ADI"), QStringLiteral("eFatura")}, 70}
                 << Sutun{{QStringLiteral("E_FATURA_DURUM"), QStringLiteral("eFatura Durum")}, 150};
    kolonlar << Sutun{{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")}, 90}
             << Sutun{{QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad")}, satis ? 180 : 220}
             << Sutun{{QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")}, 80}
             << Sutun{{QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi")}, satis ? 95 : 125}
             << Sutun{{QStringLiteral("GENELTOPLAM"), QStringLiteral("Genal Toplam"), 2}, 110};
    // The description takes the room left.
    const int genis = int(kolonlar.size());
    // genis was taken before this append, so it is the index of ACIKLAMA: 9 in the sales list (2 +
    // 2 + 5 columns before it), 7 in the purchase list (2 + 5). The width 0 is never applied, as
    // sutunlar() skips that column.
    kolonlar << Sutun{{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}, 0}
             << Sutun{{QStringLiteral("IRSNOLARI"), QStringLiteral("Irsaliye No")}, satis ? 90 : 100};
    sutunlar(kolonlar, genis);
    listOnOpen();
}

// Number limits are written into the boxes before listing, because the filter is read from the
// boxes. Giving just one limit clears the other box; giving neither leaves both as they are. The
// call then blocks in exec() until the list closes.
std::optional<qint64> FaturaListeFormu::anahtarSec(const QString& ilkNo, const QString& sonNo)
{
    if (!ilkNo.isEmpty() || !sonNo.isEmpty()) {
        noBaslangic()->setText(ilkNo);
        noBitis()->setText(sonNo);
        runAction([this] { listele(); });
    }
    exec();
    return secilenAnahtar();
}

void FaturaListeFormu::sutunlar(const QList<QPair<DatasetModel::Column, int>>& sutunlar, int genis)
{
    // Kept in the grid's order, since baslikTiklandi() uses the clicked section's number as an
    // index into this list.
    m_sutunlar.clear();
    for (const auto& [sutun, genislik] : sutunlar)
        m_sutunlar.append(sutun);
    // The columns must be set before the loop, which sizes header sections by index.
    setColumns(m_sutunlar, genis);
    QHeaderView* baslik = izgara()->horizontalHeader();
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (i == genis)
            continue;
        baslik->setSectionResizeMode(i, QHeaderView::Interactive);
        baslik->resizeSection(i, sutunlar[i].second);
    }
}

invoices::FaturaListeFiltresi FaturaListeFormu::filtre() const
{
    invoices::FaturaListeFiltresi f;
    f.hesapKodu = m_cari->secilenKod();
    f = m_sinir.into(f);
    // The special code is read from the entry's data, the status below from its text, because the
    // status entries were added as bare texts.
    f.ozelKod = m_ozelKod->currentIndex() > 0 ? m_ozelKod->currentData().toString() : QString();
    if (m_durum && m_durum->currentIndex() > 0)
        f.eFaturaDurum = m_durum->currentText();
    return f;
}

void FaturaListeFormu::cariSec(const QString& cariKod)
{
    m_cari->sec(cariKod);
}

void FaturaListeFormu::FormActivate()
{
    // An activation without a key leaves boxes and rows alone. With one, the account is set before
    // listing, so that the filter already contains it.
    const OpenRequest istek = takeRequest();
    if (istek.key.isEmpty())
        return;
    cariSec(istek.key);
    listele();
}

void FaturaListeFormu::search()
{
    // Rows and totals use the same filter object, so the count and sum belong to the criteria the
    // rows were listed by.
    const invoices::FaturaListeFiltresi f = filtre();
    m_kurallar.listele(liste(), f);
    const invoices::FaturaListeToplami t = m_kurallar.toplam(Connection::main(), f);
    const bool satis = m_kurallar.tip() == invoices::FaturaTipi::Satis;
    sayi()->setText(QStringLiteral("Listelenen Kayıt Sıyası : ") + QString::number(t.sayi));
    toplam()->setText((satis ? QStringLiteral("Listelene Toplam Tutar : ") : QStringLiteral("Listelenen Toplam Tutar : "))
                      + formatAmount(t.tutar));
}

void FaturaListeFormu::baslikTiklandi(int sutun)
{
    if (sutun < 0 || sutun >= m_sutunlar.size())
        return;
    // The list is read again only when the rules accept the field as a sort order; a click on
    // another title does nothing.
    if (m_kurallar.siralamaSec(m_sutunlar[sutun].field))
        listele();
}

bool FaturaListeFormu::choose()
{
    // Reads the mouse flag and clears it in one step. After a double click m_fareIle is true, so
    // m_enterIle becomes false; a later Enter finds the flag cleared and sets m_enterIle to true.
    m_enterIle = !std::exchange(m_fareIle, false);
    FinderForm::choose();
    if (secilen().isEmpty())
        return true;
    if (m_acilis == Acilis::Pencere) {
        // The invoice opens after the list has closed (done() closes it), so
        // it is not hidden behind a window kept on top.
        const qint64 anahtar = *secilenAnahtar();
        const bool satis = m_kurallar.tip() == invoices::FaturaTipi::Satis;
        const QString sinif = satis ? QStringLiteral("TF_Fatura_Satis") : QStringLiteral("TF_Fatura_Alis");
        const QString ad = satis ? QStringLiteral("Satış Faturası") : QStringLiteral("Alış Faturası");
        // Queued on the application object with everything captured by value, so the call does not
        // depend on this form still existing when it runs.
        QMetaObject::invokeMethod(
            qApp, [sinif, ad, anahtar] { runAction([&] { formdaAc(sinif, ad, anahtar); }); }, Qt::QueuedConnection);
    }
    return true;
}

void FaturaListeFormu::cancel()
{
    FinderForm::cancel();
    // Both flags are cleared so that a cancelled list never reports a choice made by Enter.
    m_enterIle = false;
    m_fareIle = false;
}

bool FaturaListeFormu::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a press before the double click, so the flag is cleared and then set, ending true.
    // A later single press clears a flag that no choice has used up. The event is still passed on,
    // so the grid reacts as usual.
    if (watched == izgara()->viewport() && event->type() == QEvent::MouseButtonDblClick)
        m_fareIle = true;
    else if (watched == izgara()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_fareIle = false;
    return FinderForm::eventFilter(watched, event);
}

void FaturaListeFormu::formdaAc(const QString& formSinifi, const QString& ad, qint64 anahtar)
{
    const FormOpener ac = formOpenerOf(formSinifi);
    if (!ac) {
        uyariGoster(Pickers::unavailableText(ad));
        return;
    }
    // The request's number is an int while the key has 64 bits. 2147483647 still passes;
    // 2147483648 gets the message instead of being narrowed to a different number.
    if (anahtar > std::numeric_limits<int>::max()) {
        uyariGoster(QStringLiteral("Kayıt Bulunamadı !"));
        return;
    }
    // The invoice forms read the request's number as the invoice's key.
    MenuCall call;
    call.formClass = formSinifi;
    call.number = int(anahtar);
    ac(call);
}

} // namespace darvo
