/*
 * Runs the bill window: a key, button or grid action becomes a write through the bill rules, and
 * then the bill is read back from the database. goster() fills the header and the lines from a
 * bill key, and yeniden() wraps it to keep the cursor on its line. Typed header edits are only
 * marked by baslikDegisti() and wait for baslikKaydet(), so the actions that add an item, start a
 * bill, give a discount, print, list or move to a neighbour call it first and stop when it
 * refuses. Keys arrive through tus() and buttons through their clicked signal, and both run the
 * same methods inside runAction().
 */
#include "restaurant/forms/TF_Adisyon_Fis.h"

#include "core/Rights.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/AdisyonMetni.h"
#include "restaurant/MenuUrunleri.h"
#include "restaurant/forms/TF_Adisyon_Fis_Liste.h"
#include "ui/ErrorReporting.h"
#include "ui/HesapMakinesi.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"
#include "ui/PickGrid.h"
#include "ui/report/TextPrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using namespace restaurant;

namespace {

// The right this window asks checkRight() about. The letter passed with it names the kind of
// write: E for adding a bill or a line, D for changing one, S for deleting.
constexpr auto Hak = "a091";

// The percent sign goes in front of the number, so a rate of 10 shows as "%10".
QString iskontoMetni(int oran)
{
    return QStringLiteral("%") + QString::number(oran);
}

} // namespace

// Builds the parts and connects them first, then loads the menu and the payment types, and ends
// with no bill shown. The first bill is picked later, in FormActivate().
TF_Adisyon_Fis::TF_Adisyon_Fis(QWidget* parent)
    : ToolPage(QStringLiteral("F_Adisyon_Fis"), QStringLiteral("Adisyon Fişi"), parent),
      m_db(Connection::main()),
      m_menu(m_db),
      m_satirlar(m_db)
{
    // Qt deletes the window once its close is accepted, so a pointer to it must not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);

    // ---- left: the menu ----
    auto* menuKutusu = new QGroupBox(QStringLiteral("  Menü    "), this);
    MenuGrid = pickGrid(new QTableView(menuKutusu));
    MenuGrid->setObjectName(QStringLiteral("MenuGrid"));
    // The model is tied to the dataset while that is still closed; menuyuAc() opens it at the end
    // of this constructor.
    m_menuModel = new DatasetModel(&m_menu, this);
    m_menuModel->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                             {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı ")},
                             {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2}});
    MenuGrid->setModel(m_menuModel);
    // Column 1 is the item name. It alone takes the spare width, which is why stretching the last
    // section is switched off as well.
    MenuGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    MenuGrid->horizontalHeader()->setStretchLastSection(false);
    // menudenEkle() reads the dataset's current record and not the grid's selection, so the two
    // have to move together.
    followCurrentRow(MenuGrid, m_menu);
    VarsayilanSeri = new QLineEdit(QStringLiteral("A"), menuKutusu);
    VarsayilanSeri->setObjectName(QStringLiteral("VarsayilanSeri"));
    VarsayilanSeri->setMaxLength(2);
    VarsayilanSeri->setMaximumWidth(60);
    auto* seriSatiri = new QHBoxLayout;
    seriSatiri->addWidget(new QLabel(QStringLiteral("Varsayılan Seri No :"), menuKutusu));
    seriSatiri->addWidget(VarsayilanSeri);
    seriSatiri->addStretch(1);
    auto* sol = new QVBoxLayout(menuKutusu);
    sol->addWidget(MenuGrid, 1);
    sol->addLayout(seriSatiri);

    // ---- right: the header ----
    auto* baslik = new QGroupBox(QStringLiteral("Fiş Baslık Bilgileri "), this);
    FisSol = new QLineEdit(baslik);
    FisSag = new QLineEdit(baslik);
    // The series and number are given by the database, so both boxes only display them and stay
    // out of the tab order.
    for (QLineEdit* e : {FisSol, FisSag}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    FisSol->setMaximumWidth(50);
    Tarih = new QDateTimeEdit(baslik);
    Tarih->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    Tarih->setCalendarPopup(true);
    ToplamTutar = new QLabel(baslik);
    ToplamTutar->setObjectName(QStringLiteral("ToplamTutar"));
    ToplamTutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ToplamTutar->setFrameShape(QFrame::StyledPanel);
    QFont kalin = ToplamTutar->font();
    kalin.setBold(true);
    ToplamTutar->setFont(kalin);
    Aciklama = new QLineEdit(baslik);
    Aciklama->setMaxLength(150);
    Iskonto = new QLabel(baslik);
    Iskonto->setObjectName(QStringLiteral("Iskonto"));
    Iskonto->setFrameShape(QFrame::StyledPanel);
    OdemeTipi = new QComboBox(baslik);
    OdemeTipi->setObjectName(QStringLiteral("OdemeTipi"));
    auto* g = new QGridLayout(baslik);
    auto* no = new QHBoxLayout;
    no->addWidget(FisSol);
    no->addWidget(FisSag, 1);
    g->addWidget(new QLabel(QStringLiteral("Fiş No :"), baslik), 0, 0);
    g->addLayout(no, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih :"), baslik), 0, 2);
    g->addWidget(Tarih, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Toplam Tutar :"), baslik), 0, 4);
    g->addWidget(ToplamTutar, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Açıklam "), baslik), 1, 0);
    g->addWidget(Aciklama, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("İskonto Ortan :"), baslik), 1, 4);
    g->addWidget(Iskonto, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Ödeme Tipi :"), baslik), 2, 0);
    g->addWidget(OdemeTipi, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // ---- right: the lines ----
    SatirGrid = pickGrid(new QTableView(this));
    SatirGrid->setObjectName(QStringLiteral("SatirGrid"));
    m_satirModel = new DatasetModel(&m_satirlar, this);
    m_satirModel->setColumns({{QStringLiteral("STOK"), QStringLiteral("Stok Kodu")},
                              {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı")},
                              {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                              {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                              {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Toplam Fiyat"), 2}});
    SatirGrid->setModel(m_satirModel);
    SatirGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SatirGrid->horizontalHeader()->setStretchLastSection(false);
    followCurrentRow(SatirGrid, m_satirlar);

    // ---- the keys' buttons ----
    const auto dugme = [this](const QString& yazi, void (TF_Adisyon_Fis::*eylem)()) {
        // Without focus of its own a clicked button leaves the cursor where it was. Enter depends
        // on that: tus() adds an item only while MenuGrid has the focus.
        auto* b = new QPushButton(yazi, this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        // The method pointer is captured by value because the connection outlives this call of the
        // helper.
        connect(b, &QPushButton::clicked, this, [this, eylem] { runAction([this, eylem] { (this->*eylem)(); }); });
        return b;
    };
    BtnUrunSec = dugme(QStringLiteral("Ürün Seç  (F1)"), &TF_Adisyon_Fis::urunSec);
    BtnYeniFis = dugme(QStringLiteral("Yeni Fiş (F2)"), &TF_Adisyon_Fis::yeniFis);
    BtnFisIptal = dugme(QStringLiteral("Fiş İptal (F3)"), &TF_Adisyon_Fis::fisIptal);
    BtnSatirIptal = dugme(QStringLiteral("Satır İptal (F4)"), &TF_Adisyon_Fis::satirIptal);
    BtnAdet = dugme(QStringLiteral("Adet Değiştir  (F5)"), &TF_Adisyon_Fis::adetDegistir);
    BtnFiyat = dugme(QStringLiteral("Fiyat Değiştir (F6)"), &TF_Adisyon_Fis::fiyatDegistir);
    BtnIskonto = dugme(QStringLiteral("İskonto Yap (F7)"), &TF_Adisyon_Fis::iskontoYap);
    BtnOdemeTipi = dugme(QStringLiteral("Ödeme Tipi  (F8)"), &TF_Adisyon_Fis::odemeTipiSec);
    BtnYazdir = dugme(QStringLiteral("Yazdır (F9)"), &TF_Adisyon_Fis::yazdir);
    BtnKapat = closeButton(QStringLiteral("Kapat"));
    BtnKapat->setFocusPolicy(Qt::NoFocus);
    BtnKapat->setMinimumHeight(34);
    auto* dugmeler = new QGridLayout;
    const QList<QPushButton*> sira{BtnUrunSec, BtnYeniFis, BtnFisIptal, BtnSatirIptal, BtnAdet,
                                   BtnFiyat,   BtnIskonto, BtnOdemeTipi, BtnYazdir,    BtnKapat};
    // Five buttons to a row: BtnOdemeTipi has index 7 and lands in row 7 / 5 = 1, column 7 % 5 =
    // 2.
    for (int i = 0; i < sira.size(); ++i)
        dugmeler->addWidget(sira[i], i / 5, i % 5);

    auto* sag = new QVBoxLayout;
    sag->addWidget(baslik);
    sag->addWidget(SatirGrid, 1);
    sag->addLayout(dugmeler);
    auto* ana = new QHBoxLayout(this);
    ana->addWidget(menuKutusu, 2);
    ana->addLayout(sag, 3);

    // ---- behaviour ----
    connect(MenuGrid, &QTableView::doubleClicked, this, [this] { runAction([this] { menudenEkle(); }); });
    // dateTimeChanged also fires when code sets the date, so baslikDegisti() has to ignore it
    // while goster() fills the boxes. textEdited and activated come from the user only.
    connect(Tarih, &QDateTimeEdit::dateTimeChanged, this, [this] { baslikDegisti(); });
    connect(Aciklama, &QLineEdit::textEdited, this, [this] { baslikDegisti(); });
    // A chosen payment type is written at once. The mark has to be set first, since baslikKaydet()
    // does nothing without it.
    connect(OdemeTipi, &QComboBox::activated, this, [this] {
        baslikDegisti();
        runAction([this] { baslikKaydet(); });
    });
    // Sent on Enter and when the box loses the focus, even if nothing was typed; baslikKaydet()
    // then finds no mark and returns without a write.
    connect(Tarih, &QDateTimeEdit::editingFinished, this, [this] { runAction([this] { baslikKaydet(); }); });
    connect(Aciklama, &QLineEdit::editingFinished, this, [this] { runAction([this] { baslikKaydet(); }); });

    menuyuAc(m_menu, menuKosulu(QString(), QString()));
    // The type's number is kept as the item's data: goster() finds the entry by it and
    // baslikKaydet() writes it back. The list must therefore be filled before a bill is shown.
    for (const auto& [tip, ad] : odemeTipleri(m_db))
        OdemeTipi->addItem(ad, tip);
    goster(0);
}

// A request with a bill number shows that bill. Without one, only the first activation loads the
// newest bill; later ones leave the shown bill and any unsaved edits alone. A number that is not
// found gives a warning and the bill on screen stays.
void TF_Adisyon_Fis::FormActivate()
{
    const OpenRequest r = takeRequest();
    if (!r.key.isEmpty()) {
        const qint64 key = fisNoAnahtari(m_db, r.key);
        if (key == 0) {
            hata(QStringLiteral("%1 Nolu Adisyon Bulunamadı").arg(r.key));
        } else {
            goster(key);
        }
    } else if (!m_acildi) {
        // The window opens on the newest bill; it starts none by itself.
        goster(sonAdisyon(m_db));
    }
    m_acildi = true;
    MenuGrid->setFocus();
}

// Loads header and lines for a key. A key whose bill is not found is treated like 0: the boxes are
// emptied and disabled, and m_fisKey becomes 0, so the other methods see that there is no bill.
// Because the stored values replace the boxes, calling it with the current key is also how unsaved
// header edits are dropped.
void TF_Adisyon_Fis::goster(qint64 fisKey)
{
    // Mutes baslikDegisti() until the boxes are filled; otherwise setting the date would mark the
    // bill as edited by the user.
    m_gosteriliyor = true;
    const auto b = fisKey ? adisyonBasligi(m_db, fisKey) : std::nullopt;
    m_fisKey = b ? b->key : 0;
    FisSol->setText(b ? b->seri : QString());
    FisSag->setText(b ? QString::number(b->numara) : QString());
    Tarih->setDateTime(b ? b->tarih : QDateTime(QDate::currentDate(), QTime(0, 0)));
    ToplamTutar->setText(b ? formatAmount(b->tutar) : QString());
    Aciklama->setText(b ? b->aciklama : QString());
    Iskonto->setText(b ? iskontoMetni(b->iskonto) : QString());
    // findData() gives -1 for a type that is not in the list, which leaves the combo with nothing
    // selected.
    OdemeTipi->setCurrentIndex(b ? OdemeTipi->findData(b->odemeTipi) : -1);
    for (QWidget* w : std::initializer_list<QWidget*>{Tarih, Aciklama, OdemeTipi})
        w->setEnabled(b.has_value());
    // Takes m_fisKey and not the argument, so the lines belong to the bill whose header was really
    // found.
    adisyonSatirlariniAc(m_satirlar, m_fisKey);
    // The boxes hold the stored values by now, so nothing is left to write.
    m_baslikDegisti = false;
    m_gosteriliyor = false;
}

// Reads the bill again after a write and puts the cursor back. satir is the INDEXNO of the line to
// stand on; with 0, or when that line is gone, the old row number is used, cut to the last record.
// After deleting record 4 of five (counted from 0), min(4, 3) selects record 3, the new last line.
void TF_Adisyon_Fis::yeniden(qint64 satir)
{
    // Has to be taken before goster(), which reopens the lines and loses the position.
    const int satirNo = m_satirlar.recNo();
    goster(m_fisKey);
    // The line just written stays current, else the row the cursor was on.
    const bool bulundu = satir != 0 && m_satirlar.locate(QStringLiteral("INDEXNO"), satir);
    if (!bulundu && satirNo >= 0 && !m_satirlar.isEmpty())
        m_satirlar.setRecNo(std::min(satirNo, m_satirlar.recordCount() - 1));
    // Brings the grid to the dataset's record, so that the line highlighted is the one satirKey()
    // returns for the next key.
    if (m_satirlar.recNo() >= 0)
        SatirGrid->setCurrentIndex(m_satirModel->index(m_satirlar.recNo(), 0));
}

void TF_Adisyon_Fis::hata(const QString& mesaj)
{
    UyariEkrani(0, QStringLiteral("Uyarı"), mesaj, QStringLiteral("Tamam"));
}

// Only sets the mark, nothing is written here. Changes made by goster() itself, or while no bill
// is shown, do not count.
void TF_Adisyon_Fis::baslikDegisti()
{
    if (!m_gosteriliyor && m_fisKey != 0)
        m_baslikDegisti = true;
}

// Returns true when there is nothing to write, so callers can go on. It returns false only when
// the right to change is missing; the stored header is then shown again and the typed edits are
// gone.
bool TF_Adisyon_Fis::baslikKaydet()
{
    if (!m_baslikDegisti || m_fisKey == 0)
        return true;
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('D'))) {
        goster(m_fisKey);
        return false;
    }
    baslikYaz(m_db, m_fisKey, Tarih->dateTime(), Aciklama->text(), OdemeTipi->currentData().toInt());
    // Cleared only after the write has returned: if baslikYaz() throws, the edits are still marked
    // and the next call tries again.
    m_baslikDegisti = false;
    yeniden();
    return true;
}

// The INDEXNO of the current line, or 0 when the lines are closed, empty or without a current
// record. Callers take 0 as nothing to do.
qint64 TF_Adisyon_Fis::satirKey() const
{
    if (!m_satirlar.isActive() || m_satirlar.isEmpty() || m_satirlar.recNo() < 0)
        return 0;
    return m_satirlar.value(QStringLiteral("INDEXNO")).toLongLong();
}

// Returns true when the key was used. Keys without a meaning here are left to applyFormKeys().
bool TF_Adisyon_Fis::tus(QKeyEvent* e)
{
    // Enter on the number pad carries the keypad modifier and would not compare equal to
    // NoModifier if it were kept.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    const auto eylem = [&](void (TF_Adisyon_Fis::*f)()) {
        runAction([this, f] { (this->*f)(); });
        return true;
    };
    if (m == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F1: return eylem(&TF_Adisyon_Fis::urunSec);
        case Qt::Key_F2: return eylem(&TF_Adisyon_Fis::yeniFis);
        case Qt::Key_F3: return eylem(&TF_Adisyon_Fis::fisIptal);
        case Qt::Key_F4: return eylem(&TF_Adisyon_Fis::satirIptal);
        case Qt::Key_F5: return eylem(&TF_Adisyon_Fis::adetDegistir);
        case Qt::Key_F6: return eylem(&TF_Adisyon_Fis::fiyatDegistir);
        case Qt::Key_F7: return eylem(&TF_Adisyon_Fis::iskontoYap);
        case Qt::Key_F8: return eylem(&TF_Adisyon_Fis::odemeTipiSec);
        case Qt::Key_F9: return eylem(&TF_Adisyon_Fis::yazdir);
        case Qt::Key_F10: return eylem(&TF_Adisyon_Fis::listele);
        case Qt::Key_F12:
        case Qt::Key_Escape:
            closeForm(this);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter depends on the focus: in the menu it adds the item, in the payment combo it
            // saves and returns to the menu, and elsewhere it falls through to the common form
            // keys.
            if (MenuGrid->hasFocus())
                return eylem(&TF_Adisyon_Fis::menudenEkle);
            if (OdemeTipi->hasFocus()) {
                runAction([this] { baslikKaydet(); });
                MenuGrid->setFocus();
                return true;
            }
            break;
        default: break;
        }
    } else if (m == Qt::ControlModifier && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
        runAction([this, sonraki = e->key() == Qt::Key_PageDown] {
            if (!baslikKaydet())
                return;
            // With no bill shown the search starts just outside the range: from 0 going forward,
            // and from one past the newest going back. If the newest key is 57, the search back
            // starts at 58 and can land on 57 itself. At either end the result is 0 and the shown
            // bill stays.
            if (const qint64 k = komsuAdisyon(m_db, m_fisKey ? m_fisKey : (sonraki ? 0 : sonAdisyon(m_db) + 1),
                                              sonraki))
                goster(k);
        });
        return true;
    }
    return applyFormKeys(this, e, [](int, Qt::KeyboardModifiers) { return false; });
}

void TF_Adisyon_Fis::menudenEkle()
{
    if (!m_menu.isActive() || m_menu.isEmpty() || m_menu.recNo() < 0)
        return;
    urunEkle(m_menu.text(QStringLiteral("STOKKODU")).trimmed());
}

// The pick opens the TF_Adisyon_Secim dialog that registerRestaurantArea() ties to
// AdisyonUrunSecimi. A code not found in the menu grid is still passed to urunEkle(); only the
// grid's cursor stays where it was.
void TF_Adisyon_Fis::urunSec()
{
    const auto kod = Pickers::pick<AdisyonUrunSecimi>();
    if (!kod || kod->isEmpty())
        return;
    // The chosen item becomes the menu's current row too.
    if (m_menu.locate(QStringLiteral("STOKKODU"), *kod))
        MenuGrid->setCurrentIndex(m_menuModel->index(m_menu.recNo(), 0));
    urunEkle(*kod);
}

// Both the menu and the picker add through here. Pending header edits are saved first, because the
// reload after the insert would overwrite the boxes.
void TF_Adisyon_Fis::urunEkle(const QString& stokKodu)
{
    if (!baslikKaydet())
        return;
    if (m_fisKey == 0) {
        hata(QStringLiteral("Ürün eklenecek adisyon yok. Önce bir adisyon açınız."));
        return;
    }
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('E')))
        return;
    try {
        // The key handed back puts the cursor on the line just written, so F5 or F6 can change it
        // right away.
        const qint64 satir = satirEkle(m_db, m_fisKey, stokKodu);
        yeniden(satir);
    } catch (const AdisyonHatasi& e) {
        hata(e.mesaj());
        yeniden();
    }
}

// Creates a bill dated now in the series typed under the menu. If the rules refuse, the warning is
// shown and the earlier bill stays on screen.
void TF_Adisyon_Fis::yeniFis()
{
    if (!baslikKaydet())
        return;
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('E')))
        return;
    const QString seri = VarsayilanSeri->text().trimmed();
    try {
        // The number shown before is only a proposal: the bill shows the
        // one the database gave it.
        const YeniAdisyon y = yeniAdisyon(m_db, seri, QDateTime::currentDateTime(), onerilenNumara(m_db, seri));
        goster(y.indexNo);
    } catch (const AdisyonHatasi& e) {
        hata(e.mesaj());
    }
    // Runs after a refusal too, and leaves the cursor where Enter adds items.
    MenuGrid->setFocus();
}

// Works in two steps when the header has unsaved edits: the first press only restores the stored
// header, and a second one asks to delete the bill.
void TF_Adisyon_Fis::fisIptal()
{
    if (m_baslikDegisti) {
        // Edits not written yet are dropped.
        goster(m_fisKey);
        return;
    }
    if (m_fisKey == 0)
        return;
    if (!evetHayir(QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?")))
        return;
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('S')))
        return;
    // Looked up while the bill still exists. With bills 5, 8 and 9, deleting 8 shows 5; deleting 5
    // finds none before it and shows the newest, 9.
    const qint64 onceki = komsuAdisyon(m_db, m_fisKey, false);
    adisyonSil(m_db, m_fisKey);
    goster(onceki ? onceki : sonAdisyon(m_db));
}

void TF_Adisyon_Fis::satirIptal()
{
    // Taken before the question, so the line deleted is the one that was current when the key was
    // pressed.
    const qint64 satir = satirKey();
    if (satir == 0)
        return;
    if (!evetHayir(QStringLiteral("Ürün Silinecek!  Emin misiniz?")))
        return;
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('S')))
        return;
    satirSil(m_db, satir);
    // Without a key the row number is kept, so the cursor moves to the line that followed the
    // deleted one, or to the new last line.
    yeniden();
}

void TF_Adisyon_Fis::adetDegistir()
{
    satirDegistir(false);
}

void TF_Adisyon_Fis::fiyatDegistir()
{
    satirDegistir(true);
}

// Shared by F5 and F6: fiyat chooses the column read, the calculator's caption and the rule that
// writes. The right is asked for only once there is a changed value to store.
void TF_Adisyon_Fis::satirDegistir(bool fiyat)
{
    const qint64 satir = satirKey();
    if (satir == 0)
        return;
    const QString alan = fiyat ? QStringLiteral("FIYAT") : QStringLiteral("MIKTAR");
    // Preset with the value as it is (as the table screen does), so that a
    // cancelled calculator, which gives back its preset, writes nothing and
    // a value confirmed as it was changes nothing either.
    const Decimal onceki = Decimal::fromVariant(m_satirlar.value(alan));
    const Decimal yeni = hesapMakinesi(fiyat ? QStringLiteral("Fiyat") : QStringLiteral("Miktar"), onceki, this);
    if (yeni == onceki)
        return;
    if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('D')))
        return;
    try {
        if (fiyat)
            fiyatYaz(m_db, satir, yeni);
        else
            miktarYaz(m_db, satir, yeni);
    } catch (const AdisyonHatasi& e) {
        hata(e.mesaj());
    }
    // Also runs after a refusal, so the grid shows the stored value with the cursor still on the
    // same line.
    yeniden(satir);
}

// The rate applies to the whole bill. A cancelled box gives no text and ends quietly, while text
// that iskontoOku() refuses ends in the warning below, as it is read inside the try.
void TF_Adisyon_Fis::iskontoYap()
{
    if (m_fisKey == 0 || !baslikKaydet())
        return;
    const auto metin = InputQuery({QStringLiteral("İskonto Oran Girişi"),
                                   QStringLiteral("Yapılacak İskonto Oranını Giriniz"), QString()},
                                  this);
    if (!metin)
        return;
    try {
        const int oran = iskontoOku(*metin);
        if (!checkRight(QString::fromLatin1(Hak), QLatin1Char('D')))
            return;
        restaurant::iskontoYaz(m_db, m_fisKey, oran);
    } catch (const AdisyonHatasi& e) {
        hata(e.mesaj());
    }
    yeniden();
}

// Only opens the list; the choice is written by the combo's activated signal. The focus is set
// first so that Enter afterwards takes the combo's branch in tus() and returns to the menu.
void TF_Adisyon_Fis::odemeTipiSec()
{
    if (m_fisKey == 0)
        return;
    OdemeTipi->setFocus();
    OdemeTipi->showPopup();
}

// The text is made from the database by the bill's key, so header edits have to be written before
// it or the print would lack them.
void TF_Adisyon_Fis::yazdir()
{
    if (m_fisKey == 0 || !baslikKaydet())
        return;
    try {
        textprint::sendRaw(adisyonMetni(m_db, m_fisKey, true), QStringLiteral("lpt1:"));
    } catch (const textprint::TextPrintError& e) {
        hata(e.message());
    }
}

// Header edits are saved before the list opens, since showing another bill would drop them.
// Closing the list without a choice, or choosing a number no longer found, leaves the current bill
// in place.
void TF_Adisyon_Fis::listele()
{
    if (!baslikKaydet())
        return;
    TF_Adisyon_Fis_Liste liste(this);
    const QString no = liste.secimYap();
    if (no.isEmpty())
        return;
    if (const qint64 key = fisNoAnahtari(m_db, no))
        goster(key);
    MenuGrid->setFocus();
}

} // namespace darvo
