/*
 * Lays out the shared instalment dialog and connects its fields, buttons and keys. The derived
 * window supplies the data: olustur builds the rows from the fields, satirlar hands them back and
 * hucreyiYaz applies one typed cell. A cell edit runs from the grid through the prompt to
 * hucreyiYaz, and the grid is then redrawn from satirlar, so the derived window's rows are the
 * source and the grid only a picture of them. The layouts that alanlar and aktarmaDugmesi extend
 * exist once the base constructor has run.
 */
#include "ui/TaksitPenceresi.h"

#include "db/Formats.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"

#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

TaksitPenceresi::TaksitPenceresi(const QString& baslik, const QString& sayiEtiketi, const QString& cariKod,
                                 const QString& cariAdi, QWidget* parent)
    : QDialog(parent), m_port(new WidgetUserPort(this))
{
    setWindowTitle(baslik);

    auto* cari = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    auto* cf = new QFormLayout(cari);
    CariKod = new QLabel(cariKod, cari);
    AdSoyad = new QLabel(cariAdi, cari);
    cf->addRow(QStringLiteral("Cari Kod :"), CariKod);
    cf->addRow(QStringLiteral("Ad Soyad :"), AdSoyad);

    m_alanlar = new QFormLayout;
    Sayi = new QLineEdit(QStringLiteral("1"), this);
    ToplamTutar = new QLineEdit(QStringLiteral("0.00"), this);
    ToplamTutar->setAlignment(Qt::AlignRight);
    // The first due date offered is 30 days ahead, not one calendar month: opened on 1 March it
    // proposes 31 March.
    BaslangicTarihi = new QDateEdit(QDate::currentDate().addDays(30), this);
    BaslangicTarihi->setCalendarPopup(true);
    BaslangicTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    UzunTarih = new QLabel(this);
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(BaslangicTarihi);
    tarih->addWidget(UzunTarih, 1);
    m_alanlar->addRow(sayiEtiketi, Sayi);
    m_alanlar->addRow(QStringLiteral("Toplam Tutar :"), ToplamTutar);
    m_alanlar->addRow(QStringLiteral("Başlangış Tarihi :"), tarih);

    Olustur = new QPushButton(QStringLiteral("Oluştur "), this);
    Iptal = new QPushButton(QStringLiteral("İptal "), this);
    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    ust->addWidget(Olustur);
    ust->addWidget(Iptal);
    // Without autoDefault, Enter in a field does not press one of these buttons, and without focus
    // a click leaves the cursor in the field or grid. The Enter handling below depends on where
    // that focus is.
    for (QPushButton* b : {Olustur, Iptal}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Sırano"), QStringLiteral("Tutar").leftJustified(20),
                                     QStringLiteral("  Tarih")});
    Grid->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(1, 180);

    m_aktarma = new QHBoxLayout;
    auto* v = new QVBoxLayout(this);
    v->addWidget(cari);
    v->addLayout(m_alanlar);
    v->addLayout(ust);
    v->addWidget(Grid, 1);
    v->addLayout(m_aktarma);

    auto uzunTarih = [this] {
        UzunTarih->setText(QLocale(QLocale::Turkish).toString(BaslangicTarihi->date(), QLocale::LongFormat));
    };
    // Filled once by hand, because dateChanged reports only later changes and the start date was
    // set before the connection.
    uzunTarih();
    connect(BaslangicTarihi, &QDateEdit::dateChanged, this, uzunTarih);
    // Every change of the count is checked as it is typed.
    connect(Sayi, &QLineEdit::textEdited, this, [this](const QString& t) {
        // An empty field passes, so the user can clear the old count before typing a new one. The
        // warning does not take the typed text back.
        if (!t.isEmpty() && !adetOku(t))
            m_port->warn(QStringLiteral("Uyarı"), kSayiDegilMesaji);
    });
    // Rewrites a readable amount in the program's form when the user leaves the field or presses
    // Enter; text that does not parse stays as typed.
    connect(ToplamTutar, &QLineEdit::editingFinished, this, [this] {
        if (const auto d = Decimal::parseDisplay(ToplamTutar->text().trimmed()))
            ToplamTutar->setText(formatAmount(*d));
    });
    connect(Olustur, &QPushButton::clicked, this, [this] { runAction([this] { olustur(); }); });
    connect(Iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { runAction([&] { hucreDegistir(r, c); }); });
    new KeyPreview(this, [this](QKeyEvent* e) {
        // The keypad modifier is let through so that Enter on the numeric keypad works like the
        // main one. With Shift, Ctrl or Alt held the key goes on to the controls untouched.
        if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
            return false;
        // The transfer keys are looked up first, so one registered here wins over the handling
        // below. A disabled button ignores click(), yet its key is still used up.
        for (const auto& [key, button] : m_tuslar) {
            if (e->key() == key) {
                button->click();
                return true;
            }
        }
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* f = focusWidget();
            if (f == Grid) {
                runAction([this] { hucreDegistir(Grid->currentRow(), Grid->currentColumn()); });
                return true;
            }
            // The ancestor test covers a control made of several widgets, where the focus sits in
            // an inner editor. While no control has been named, Enter falls through to the form's
            // general keys.
            if (m_olusturmaAlani && f && (f == m_olusturmaAlani || m_olusturmaAlani->isAncestorOf(f))) {
                Olustur->click();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return applyFormKeys(this, e, {});
    });
}

// Buttons stand in the row in the order of the calls; if two share a key, the one added first
// answers it.
void TaksitPenceresi::aktarmaDugmesi(QPushButton* button, int key)
{
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    m_aktarma->addWidget(button);
    m_tuslar.append({key, button});
}

// Fits the row count to the plan and replaces every cell; the table owns the items and deletes
// those it replaces. Each row needs three texts from taksitHucreleri. An empty plan clears the
// rows and sets no cursor.
void TaksitPenceresi::gridiDoldur(const std::vector<Taksit>& plan)
{
    Grid->setRowCount(int(plan.size()));
    for (int r = 0; r < int(plan.size()); ++r) {
        const QStringList cells = taksitHucreleri(plan[size_t(r)]);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, item);
        }
    }
    if (!plan.empty())
        Grid->setCurrentCell(0, 1);
}

// Takes amounts (column 1) and dates (column 2) only; the number in column 0 is fixed. The check
// also catches row -1, which the grid reports when no cell is current. The grid must already show
// the rows of satirlar, since the preset is read from its item.
void TaksitPenceresi::hucreDegistir(int row, int column)
{
    if (row < 0 || row >= int(satirlar().size()) || column < 1 || column > 2)
        return;
    const auto cevap = m_port->prompt(QStringLiteral("Değer Girişi"), QStringLiteral(" Değer Giriniz"),
                                      Grid->item(row, column)->text().trimmed());
    if (!cevap || !hucreyiYaz(row, column, *cevap))
        return;
    // All rows are redrawn, so the grid also follows any other row that hucreyiYaz changed.
    // gridiDoldur moves the cursor to the first amount, hence the return to the edited cell
    // afterwards.
    gridiDoldur(satirlar());
    Grid->setCurrentCell(row, column);
}

} // namespace darvo
