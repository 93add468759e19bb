/*
 * Shows the designer's items as line edits on one grid per band and sends what the user does with
 * them to m_tasarim, which holds the layout. A line edit carries the index of its item in the
 * "oge" property, and that index is the only link between widget and layout. After a change to the
 * items the grids throw their line edits away and build them again from the layout, so nothing on
 * screen has to be corrected by hand. Redraws asked for from inside an item's own event are
 * queued, because they destroy the very widget that is handling the event.
 */
#include "ui/report/MvrTasarimFormu.h"

#include "report/MvrDokum.h"

#include "core/Session.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TextPrinting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo {

using report::MvrBant;

namespace {

// The slot of a band in m_izgaralar. The bantlar arrays in the constructor and in yukle() list the
// bands in this same order, so a change here must be made there too.
int bantNo(MvrBant b)
{
    return b == MvrBant::Baslik ? 0 : b == MvrBant::Detay ? 1 : 2;
}

// The box must not take the focus: focus on a widget of the window that is not an item empties the
// boxes, so clicking on one would wipe what it shows.
QLineEdit* kutu(QWidget* ebeveyn, int genislik)
{
    auto* k = new QLineEdit(ebeveyn);
    k->setReadOnly(true);
    k->setFocusPolicy(Qt::NoFocus);
    k->setFixedWidth(genislik);
    return k;
}

} // namespace

// ------------------------------------------------------------------ grid

MvrBantIzgarasi::MvrBantIzgarasi(MvrBant bant, MvrTasarimFormu& form) : QWidget(&form), m_bant(bant), m_form(form)
{
    // A click on a free cell takes the focus from the item that had it. That ends the editing of a
    // free text and lets the form's focus handler empty the boxes.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QSize MvrBantIzgarasi::sizeHint() const
{
    // The extra pixel holds the closing line at the right and bottom. A band of 3 rows is 3 * 13 +
    // 1 = 40 pixels high.
    return {report::MvrTasarimi::Sutunlar * Hucre + 1, m_form.tasarim().bantSatiri(m_bant) * Satir + 1};
}

void MvrBantIzgarasi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(210, 210, 210));
    const int satirlar = m_form.tasarim().bantSatiri(m_bant);
    // Both loops run up to and including the count, since n cells need n + 1 lines.
    for (int c = 0; c <= report::MvrTasarimi::Sutunlar; ++c)
        p.drawLine(c * Hucre, 0, c * Hucre, satirlar * Satir);
    for (int r = 0; r <= satirlar; ++r)
        p.drawLine(0, r * Satir, report::MvrTasarimi::Sutunlar * Hucre, r * Satir);
}

void MvrBantIzgarasi::yenile()
{
    // The line edits die at once, not through deleteLater(), so code running in an event of one of
    // them must queue this call. The pointers are QPointers, so one that is already gone reads as
    // null and its delete does nothing.
    for (const auto& o : m_ogeler)
        delete o.data();
    m_ogeler.clear();
    // Must come before the items are made: the detail items below take their height from height().
    setFixedSize(sizeHint());
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(7);
    const auto& ogeler = m_form.tasarim().ogeler();
    for (int i = 0; i < int(ogeler.size()); ++i) {
        const report::MvrOge& o = ogeler[std::size_t(i)];
        if (o.bant != m_bant)
            continue;
        auto* e = new QLineEdit(o.baslik, this);
        e->setFont(f);
        e->setFrame(false);
        e->setReadOnly(o.veriMi());
        // Valid only until the layout's list changes. After an item is removed the grids must be
        // drawn again before an index is read from a widget.
        e->setProperty("oge", i);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #fff3b0; border: 1px solid #8a7a2a; padding: 0; }"));
        // An item without a length is shown 10 cells wide, 80 pixels; one of length 12 takes 96.
        const int genislik = std::max(1, o.uzunluk > 0 ? o.uzunluk : 10) * Hucre;
        // A detail item fills the band from top to bottom whatever its row. In the other bands an
        // item of row 2 starts at 26 and is 14 pixels high, so it covers the grid lines above and
        // below it.
        const int yukseklik = m_bant == MvrBant::Detay ? height() : Satir + 1;
        e->setGeometry(o.sutun * Hucre, m_bant == MvrBant::Detay ? 0 : o.satir * Satir, genislik, yukseklik);
        e->installEventFilter(this);
        if (!o.veriMi())
            connect(e, &QLineEdit::editingFinished, this, [this, e, i] {
                // When the layout does not take the text, the box goes back to the text the layout
                // still holds, so the two cannot differ.
                if (!m_form.tasarim().metinYaz(i, e->text()))
                    e->setText(m_form.tasarim().ogeler()[std::size_t(i)].baslik);
            });
        // A child added to a parent that is already visible stays hidden until it is shown.
        e->show();
        m_ogeler.append(e);
    }
}

void MvrBantIzgarasi::contextMenuEvent(QContextMenuEvent* e)
{
    // The cell under the mouse, counted from 0 and never rounded up.
    m_form.menuAc(m_bant, e->pos().y() / Satir, e->pos().x() / Hucre);
}

// Sees the events of the items before the line edits do. Returning true keeps an event from the
// line edit; the cases that break let it through, so clicking and typing in a free text still
// work.
bool MvrBantIzgarasi::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return QWidget::eventFilter(watched, event);
    const int i = e->property("oge").toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
        emit secildi(i);
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            m_surukle = i;
            // Where in the item the mouse took hold, in the item's own coordinates.
            m_tutma = m->pos();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_surukle == i) {
            auto* m = static_cast<QMouseEvent*>(event);
            // The mouse position in the grid less the grip is the item's new corner: gripped at
            // (5, 4) with the mouse at (85, 30), the item goes to (80, 26). The event stops here,
            // or the line edit would select text during the drag.
            e->move(e->mapToParent(m->pos()) - m_tutma);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_surukle == i) {
            m_surukle = -1;
            // The cell under the item's corner, never rounded up.
            const QPoint k = e->pos();
            // An item dragged out past the left or top edge counts as cell 0. Inside the grid, a
            // corner at x 23 gives column 23 / 8 = 2.
            const int sutun = k.x() < 0 ? 0 : k.x() / Hucre;
            const int satir = k.y() < 0 ? 0 : k.y() / Satir;
            const auto& o = m_form.tasarim().ogeler()[std::size_t(i)];
            // The last test catches a drag that ends in the cell it began in: an item moved from x
            // 16 to 19 is still in column 2, but has to be redrawn to snap back to 16.
            if (satir != o.satir || sutun != o.sutun || e->pos() != QPoint(o.sutun * Hucre, o.satir * Satir)) {
                runAction([&] { m_form.tasarim().tasi(i, satir, sutun); });
                // Queued because yenile() deletes the line edit whose release event is running.
                // The redraw takes the position from the layout, so the item appears where tasi()
                // left it. The focus is set afterwards, on the new widget.
                QMetaObject::invokeMethod(&m_form, [this, i] {
                    m_form.yenile();
                    m_form.ogeyeOdaklan(i);
                }, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::MouseButtonDblClick: {
        bool degisti = false;
        runAction([&] { degisti = m_form.tasarim().konumDuzenle(i); });
        if (degisti)
            QMetaObject::invokeMethod(&m_form, [this, i] {
                m_form.yenile();
                m_form.ogeyeOdaklan(i);
            }, Qt::QueuedConnection);
        // Kept from the line edit, which would select a word on a double click.
        return true;
    }
    case QEvent::KeyPress:
        // Delete removes the whole item, also while the cursor stands in a free text, so it does
        // not erase single characters there.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            m_form.tasarim().sil(i);
            QMetaObject::invokeMethod(&m_form, [this] {
                m_form.yenile();
                emit secildi(-1);
            }, Qt::QueuedConnection);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ form

MvrTasarimFormu::MvrTasarimFormu(QString hakKodu, QList<Tablo> baslikTablolari, QList<Tablo> detayTablolari,
                                 const QString& sayfaBasligi, QWidget* parent)
    : QWidget(parent), m_tasarim(m_port, std::move(hakKodu)), m_port(this),
      m_baslikTablolari(std::move(baslikTablolari)), m_detayTablolari(std::move(detayTablolari)),
      m_klasor(Session::instance().BagliYilKlasoru)
{
    // Everything on one page.
    auto* disKok = new QVBoxLayout(this);
    disKok->setContentsMargins(2, 2, 2, 2);
    auto* sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("PageControl1"));
    auto* sayfa = new QWidget(sayfalar);
    sayfalar->addTab(sayfa, sayfaBasligi);
    disKok->addWidget(sayfalar);
    auto* kok = new QVBoxLayout(sayfa);
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);
    const QString gruplar[3] = {QStringLiteral("Başlık Bilgisi Ayarları "), QStringLiteral("Detay Ayarları"),
                                QStringLiteral("Alt Bilgi Ayarları ")};
    // Same order as bantNo(), as the index b also picks the slot in m_izgaralar.
    const MvrBant bantlar[3] = {MvrBant::Baslik, MvrBant::Detay, MvrBant::Alt};
    for (int b = 0; b < 3; ++b) {
        auto* g = new QGroupBox(gruplar[b], this);
        auto* h = new QHBoxLayout(g);
        h->addWidget(new QLabel(QStringLiteral("Satır Sayısı :"), g));
        m_satirlar[b] = new QSpinBox(g);
        m_satirlar[b]->setRange(1, 99);
        // Set before the signal is connected, so showing the layout's row count does not write it
        // back.
        m_satirlar[b]->setValue(m_tasarim.bantSatiri(bantlar[b]));
        h->addWidget(m_satirlar[b]);
        ust->addWidget(g);
        connect(m_satirlar[b], &QSpinBox::valueChanged, this, [this, b, bantlar](int n) {
            m_tasarim.setBantSatiri(bantlar[b], n);
            yenile();
        });
    }
    auto* ondalikKutusu = new QGroupBox(this);
    auto* oh = new QHBoxLayout(ondalikKutusu);
    oh->addWidget(new QLabel(QStringLiteral("Ondalık Bamak Sayısı :"), ondalikKutusu));
    m_ondalik = new QSpinBox(ondalikKutusu);
    m_ondalik->setRange(2, 5);
    m_ondalik->setValue(2);
    oh->addWidget(m_ondalik);
    ust->addWidget(ondalikKutusu);
    connect(m_ondalik, &QSpinBox::valueChanged, this, [this](int n) { m_tasarim.setOndalik(n); });

    auto* dosyaSatiri = new QHBoxLayout;
    kok->addLayout(dosyaSatiri);
    m_dosya = new QLineEdit(this);
    m_dosya->setObjectName(QStringLiteral("dosyaAdi"));
    auto* gozat = new QPushButton(QStringLiteral("..."), this);
    gozat->setFixedWidth(28);
    auto* kaydetDugmesi = new QPushButton(QStringLiteral("Kaydet"), this);
    auto* yukleDugmesi = new QPushButton(QStringLiteral("Yükle"), this);
    auto* cetvelDugmesi = new QPushButton(QStringLiteral("Çizelge Dök"), this);
    dosyaSatiri->addWidget(new QLabel(QStringLiteral("Dosya :"), this));
    dosyaSatiri->addWidget(m_dosya, 1);
    dosyaSatiri->addWidget(gozat);
    dosyaSatiri->addWidget(kaydetDugmesi);
    dosyaSatiri->addWidget(yukleDugmesi);
    dosyaSatiri->addWidget(cetvelDugmesi);
    m_secim = kutu(this, 230);
    m_secim->setObjectName(QStringLiteral("Ad"));
    m_satir = kutu(this, 40);
    m_sutun = kutu(this, 40);
    m_uzunluk = kutu(this, 40);
    dosyaSatiri->addWidget(new QLabel(QStringLiteral("Seçim :"), this));
    dosyaSatiri->addWidget(m_secim);
    dosyaSatiri->addWidget(new QLabel(QStringLiteral("Satır :"), this));
    dosyaSatiri->addWidget(m_satir);
    dosyaSatiri->addWidget(new QLabel(QStringLiteral("Sutun :"), this));
    dosyaSatiri->addWidget(m_sutun);
    dosyaSatiri->addWidget(new QLabel(QStringLiteral("Uzunluk :"), this));
    dosyaSatiri->addWidget(m_uzunluk);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    dosyaSatiri->addWidget(kapat);
    connect(kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    connect(gozat, &QPushButton::clicked, this, [this] {
        const QString ad = QFileDialog::getOpenFileName(this, QString(), m_klasor,
                                                        QStringLiteral("Döküm Dosyaları (*.Mvr *.mvr);;All files (*)"));
        // Choosing a file only fills the box; nothing is read until the load button is pressed. A
        // cancelled dialog returns an empty name and leaves the box as it was.
        if (!ad.isEmpty())
            m_dosya->setText(ad);
    });
    connect(kaydetDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { kaydet(); }); });
    connect(yukleDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { yukle(); }); });
    connect(cetvelDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { cetvelDok(); }); });

    // The three grids, one under the other, scrolled together.
    auto* alan = new QScrollArea(this);
    // The content keeps its own size and scrolls; yenile() adjusts that size when a band gets more
    // or fewer rows.
    alan->setWidgetResizable(false);
    auto* icerik = new QWidget(alan);
    auto* v = new QVBoxLayout(icerik);
    const QString adlar[3] = {QStringLiteral("Başlık"), QStringLiteral("Detay"), QStringLiteral("Alt Bilgi")};
    for (int b = 0; b < 3; ++b) {
        v->addWidget(new QLabel(adlar[b], icerik));
        m_izgaralar[b] = new MvrBantIzgarasi(bantlar[b], *this);
        // The grid is made as a child of the form and moved here, because yenile() finds the
        // scrolled content as the parent of the first grid.
        m_izgaralar[b]->setParent(icerik);
        v->addWidget(m_izgaralar[b]);
        connect(m_izgaralar[b], &MvrBantIzgarasi::secildi, this, [this](int i) { secimGoster(i); });
    }
    v->addStretch(1);
    alan->setWidget(icerik);
    kok->addWidget(alan, 1);
    new KeyPreview(this, [this](QKeyEvent* e) { return applyClosingFormKeys(this, e); });
    // The boxes follow the focus: an item shows itself when it gets it
    // (the grids tell), anything else of the window empties them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* simdi) {
        // Focus that leaves the window, for another program or dialog, keeps the boxes as they
        // are.
        if (!simdi || !isAncestorOf(simdi))
            return;
        // The grid has already reported this item through secildi(); going on would empty the
        // boxes it has just filled.
        if (qobject_cast<MvrBantIzgarasi*>(simdi->parentWidget()) && simdi->property("oge").isValid())
            return;
        secimGoster(-1);
    });
    yenile();
}

MvrTasarimFormu::~MvrTasarimFormu() = default;

MvrBantIzgarasi* MvrTasarimFormu::izgara(MvrBant bant) const
{
    return m_izgaralar[bantNo(bant)];
}

void MvrTasarimFormu::yenile()
{
    for (MvrBantIzgarasi* g : m_izgaralar)
        if (g) {
            g->yenile();
            g->update();
        }
    // Has to follow the loop, when the grids have their new fixed sizes. The scroll area does not
    // resize its content, so without this added rows would have no room.
    if (QWidget* icerik = m_izgaralar[0] ? m_izgaralar[0]->parentWidget() : nullptr)
        icerik->adjustSize();
}

// The cell comes from the caller, while the menu opens at the mouse. The actions copy the table,
// column and cell, so they do not depend on the loop variables.
void MvrTasarimFormu::menuAc(MvrBant bant, int satir, int sutun)
{
    // The header and footer share one menu; the detail band has its own.
    QMenu menu(this);
    for (const Tablo& t : bant == MvrBant::Detay ? m_detayTablolari : m_baslikTablolari) {
        // An entry without a table name has no submenu; it is placed directly, with an empty
        // column name.
        if (t.tablo.isEmpty()) {
            menu.addAction(t.baslik, this, [this, bant, t, satir, sutun] { yerlestir(bant, t, {}, satir, sutun); });
            continue;
        }
        QMenu* alt = menu.addMenu(t.baslik);
        for (const QString& k : t.kolonlar)
            alt->addAction(k, this, [this, bant, t, k, satir, sutun] { yerlestir(bant, t, k, satir, sutun); });
    }
    menu.exec(QCursor::pos());
}

void MvrTasarimFormu::yerlestir(MvrBant bant, const Tablo& tablo, const QString& kolon, int satir, int sutun)
{
    const int i = m_tasarim.yerlestir(bant, tablo.tablo, kolon, satir, sutun);
    yenile();
    secimGoster(i);
    // The new item takes the focus once the menu it came from has closed
    // and given the focus back.
    QMetaObject::invokeMethod(this, [this, i] { ogeyeOdaklan(i); }, Qt::QueuedConnection);
}

// Looks the item up by its index among the line edits of all bands, so the grids must have been
// drawn since the last change. The boxes are filled here as well, because setFocus() sends no
// focus event when the item already has the focus. If no widget has the index, the boxes alone are
// updated.
void MvrTasarimFormu::ogeyeOdaklan(int i)
{
    for (MvrBantIzgarasi* g : m_izgaralar) {
        for (QLineEdit* e : g->findChildren<QLineEdit*>()) {
            if (e->property("oge").toInt() == i) {
                e->setFocus();
                secimGoster(i);
                return;
            }
        }
    }
    secimGoster(i);
}

void MvrTasarimFormu::secimGoster(int i)
{
    const auto& ogeler = m_tasarim.ogeler();
    // Any index outside the list, such as the -1 sent after a removal, empties the four boxes.
    if (i < 0 || i >= int(ogeler.size())) {
        for (QLineEdit* k : {m_secim, m_satir, m_sutun, m_uzunluk})
            k->clear();
        return;
    }
    const report::MvrOge& o = ogeler[std::size_t(i)];
    m_secim->setText(o.konum);
    m_satir->setText(QString::number(o.satir));
    m_sutun->setText(QString::number(o.sutun));
    m_uzunluk->setText(QString::number(o.uzunluk));
}

void MvrTasarimFormu::kaydet()
{
    m_tasarim.kaydet(m_dosya->text(), m_klasor);
}

void MvrTasarimFormu::yukle()
{
    // Nothing was loaded, so the window keeps showing the layout it had.
    if (!m_tasarim.yukle(m_dosya->text(), m_klasor))
        return;
    const MvrBant bantlar[3] = {MvrBant::Baslik, MvrBant::Detay, MvrBant::Alt};
    for (int b = 0; b < 3; ++b) {
        // Without the blocker setValue() would run the spin box's handler, which writes the row
        // count back to the layout and redraws the grids once for each box. One yenile() at the
        // end does it for all.
        const QSignalBlocker sessiz(m_satirlar[b]);
        m_satirlar[b]->setValue(m_tasarim.bantSatiri(bantlar[b]));
    }
    const QSignalBlocker sessiz(m_ondalik);
    m_ondalik->setValue(m_tasarim.duzen().ondalik);
    yenile();
}

// Two ways to print the ruler: as raw text on the printer named in the session settings, or, when
// none is named, as painted lines on the system's default printer in the user's font size.
void MvrTasarimFormu::cetvelDok()
{
    const QString yazici = Session::instance().Ayarlar.OturumYazici.trimmed();
    if (!yazici.isEmpty()) {
        try {
            textprint::sendRaw(report::MvrTasarimi::cetvel(), yazici);
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
        }
        return;
    }
    // An unset dokumFontu counts as size 0 and ends, like any size below 6, in the warning instead
    // of a print-out.
    const int font = dokumFontu ? dokumFontu() : 0;
    if (font < 6) {
        m_port.warn(report::mvrFontBasligi(), report::mvrFontMesaji());
        return;
    }
    textprint::TextDocument d(false);
    for (const QString& s : report::MvrTasarimi::cetvelSatirlari())
        d.line(s);
    QPrinter yazici2;
    textprint::printLines(d, yazici2, font);
}

} // namespace darvo
