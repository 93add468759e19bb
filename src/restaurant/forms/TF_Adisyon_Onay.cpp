/*
 * Shows one stored bill in read-only boxes and a line grid, and lets the user close its table,
 * delete it, delete one of its lines or print it. The constructor builds the widgets and then
 * calls oku, which loads the bill into m_adisyon and copies it to the screen. The actions on the
 * whole bill do nothing when that copy is empty, and they work on the database by m_fisKey.
 * Buttons and F-keys lead to the same four methods, run through runAction. Closing the table or
 * deleting the bill accepts the dialog, while deleting a line reads the bill again and stays open.
 */
#include "restaurant/forms/TF_Adisyon_Onay.h"

#include "core/Rights.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonMetni.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TextPrinting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

const QString OnayHakki = QStringLiteral("a093");

// Qt::ItemIsEditable is left out, so a cell can be selected but not typed in. The caller passes
// the item to setItem, which makes the table its owner.
QTableWidgetItem* onayHucresi(const QString& metin, bool sayi)
{
    auto* h = new QTableWidgetItem(metin);
    h->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (sayi)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return h;
}

} // namespace

void adisyonYazdir(const QSqlDatabase& db, qint64 fisKey)
{
    // The print error is caught inside the action, so it ends as a warning here; other exceptions
    // go on to runAction.
    runAction([&] {
        try {
            textprint::sendRaw(restaurant::adisyonMetni(db, fisKey, false), QStringLiteral("lpt1:"));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
        }
    });
}

TF_Adisyon_Onay::TF_Adisyon_Onay(const QSqlDatabase& db, qint64 fisKey, QWidget* parent)
    : PlainDialog(QStringLiteral("F_Adisyon_Onay"), QStringLiteral("Adisyon Onay"), parent), m_db(db), m_fisKey(fisKey)
{
    setModal(true);
    QFont buyuk = font();
    buyuk.setPointSize(buyuk.pointSize() + 1);
    setFont(buyuk);

    auto* baslik = new QGroupBox(QStringLiteral("Fiş Baslık Bilgileri "), this);
    auto* g = new QGridLayout(baslik);
    const QList<std::pair<QString, QString>> kutular{
        {QStringLiteral("FisNo"), QStringLiteral("Fiş No :")},       {QStringLiteral("Tarih"), QStringLiteral("Tarih :")},
        {QStringLiteral("Tutar"), QStringLiteral("Toplam Tutar :")}, {QStringLiteral("Aciklama"), QStringLiteral("Açıklam ")},
        {QStringLiteral("Iskonto"), QStringLiteral("İskonto Ortan :")}, {QStringLiteral("OdemeTipi"), QStringLiteral("Ödeme Tipi :")},
        {QStringLiteral("Masa"), QStringLiteral("Masa :")},          {QStringLiteral("Odenmez"), QStringLiteral("Ödenmez ")},
        {QStringLiteral("Personel"), QStringLiteral("Personel :")},
    };
    // Two boxes share a grid row: box i goes to row i / 2, its label to column (i % 2) * 2 and the
    // box one column further. Box 5, "OdemeTipi", gets row 2 with columns 2 and 3; the ninth box
    // stands alone in row 4.
    for (int i = 0; i < kutular.size(); ++i) {
        auto* e = new QLineEdit(baslik);
        // kutu finds the box by this name and oku uses the result without a null test, so a name
        // changed here must change there too.
        e->setObjectName(kutular[i].first);
        e->setReadOnly(true);
        e->setMinimumWidth(200);
        auto* l = new QLabel(kutular[i].second, baslik);
        l->setBuddy(e);
        const int satir = i / 2, sutun = (i % 2) * 2;
        g->addWidget(l, satir, sutun);
        g->addWidget(e, satir, sutun + 1);
    }

    m_satirlar = new QTableWidget(0, 5, this);
    m_satirlar->setObjectName(QStringLiteral("DBGrid1"));
    m_satirlar->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar"),
                                           QStringLiteral("Fiyat"), QStringLiteral("Toplam Fiyat")});
    m_satirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_satirlar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_satirlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_satirlar->verticalHeader()->setVisible(false);
    m_satirlar->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_satirlar->verticalHeader()->setDefaultSectionSize(32);

    auto* dugmeler = new QHBoxLayout;
    const QList<std::pair<QString, void (TF_Adisyon_Onay::*)()>> eylemler{
        {QStringLiteral("Masa Kapat (F2)"), &TF_Adisyon_Onay::masaKapat},
        {QStringLiteral("Fiş İptal (F3)"), &TF_Adisyon_Onay::fisIptal},
        {QStringLiteral("Satır İptal (F4)"), &TF_Adisyon_Onay::satirIptal},
        {QStringLiteral("Yazdır (F9)"), &TF_Adisyon_Onay::yazdir},
    };
    for (const auto& [ad, eylem] : eylemler) {
        auto* b = new QPushButton(ad, this);
        b->setMinimumHeight(48);
        // QDialog lets Enter press an auto-default button; without it Enter cannot close a table
        // or delete a bill by chance.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, eylem] { runAction([&] { (this->*eylem)(); }); });
        dugmeler->addWidget(b);
    }
    auto* kapat = rejectingButton(QStringLiteral("Kapat"));
    kapat->setMinimumHeight(48);
    kapat->setAutoDefault(false);
    dugmeler->addWidget(kapat);

    QVBoxLayout* v = body();
    v->addWidget(baslik);
    v->addWidget(m_satirlar, 1);
    v->addLayout(dugmeler);
    resize(820, 560);
    // The dialog sees the F-keys before its grid does.
    new KeyPreview(this, [this](QKeyEvent* e) { return tuslar(e); });
    // Needs every box and the grid to exist. The grid has no current row yet, so a bill with lines
    // starts on row 0.
    oku();
    // F4 works on the current line from the start.
    m_satirlar->setFocus();
}

QLineEdit* TF_Adisyon_Onay::kutu(const QString& ad) const
{
    return findChild<QLineEdit*>(ad);
}

// Compares the whole caption, F-key included: "Yazdır (F9)" finds its button, "Yazdır" alone gives
// null.
QPushButton* TF_Adisyon_Onay::dugme(const QString& baslik) const
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->text() == baslik)
            return b;
    }
    return nullptr;
}

// When no bill comes back, a default AdisyonBilgisi fills the boxes, and the total and the
// discount are left blank instead of showing the text of a zero.
void TF_Adisyon_Onay::oku()
{
    // Taken before the row count changes, because removing rows moves the current one.
    const int satir = m_satirlar->currentRow();
    m_adisyon = restaurant::adisyonBilgisi(m_db, m_fisKey);
    const restaurant::AdisyonBilgisi b = m_adisyon.value_or(restaurant::AdisyonBilgisi{});
    kutu(QStringLiteral("FisNo"))->setText(b.fisNo);
    kutu(QStringLiteral("Tarih"))->setText(b.tarih.isValid() ? report::formatDateTime(b.tarih) : QString());
    kutu(QStringLiteral("Tutar"))->setText(m_adisyon ? restaurant::tutarMetni(b.tutar) : QString());
    kutu(QStringLiteral("Aciklama"))->setText(b.aciklama);
    kutu(QStringLiteral("Iskonto"))->setText(m_adisyon ? restaurant::iskontoOraniMetni(b.iskonto) : QString());
    kutu(QStringLiteral("OdemeTipi"))->setText(b.odemeTipiAdi);
    kutu(QStringLiteral("Masa"))->setText(b.masa ? QString::number(*b.masa) : QString());
    kutu(QStringLiteral("Odenmez"))->setText(b.odenmezAdi);
    kutu(QStringLiteral("Personel"))->setText(b.personelAdi);
    m_satirlar->setRowCount(int(b.satirlar.size()));
    for (int i = 0; i < b.satirlar.size(); ++i) {
        const auto& s = b.satirlar[i];
        m_satirlar->setItem(i, 0, onayHucresi(s.stokKodu, false));
        // The line's key is kept as hidden data in column 0; satirIptal deletes by it, so each row
        // must carry it.
        m_satirlar->item(i, 0)->setData(Qt::UserRole, s.key);
        m_satirlar->setItem(i, 1, onayHucresi(s.ikram ? s.stokAdi + QStringLiteral(" (İkram)") : s.stokAdi, false));
        m_satirlar->setItem(i, 2, onayHucresi(plainNumber(s.miktar), true));
        m_satirlar->setItem(i, 3, onayHucresi(restaurant::tutarMetni(s.fiyat), true));
        m_satirlar->setItem(i, 4, onayHucresi(restaurant::tutarMetni(s.toplam), true));
    }
    // The old row is held within the new range: after the last of five lines is deleted, qBound(0,
    // 4, 3) selects row 3. Without lines the upper bound would be -1, hence the test.
    if (!b.satirlar.isEmpty())
        m_satirlar->setCurrentCell(qBound(0, satir, int(b.satirlar.size()) - 1), 0);
}

// A refusal by the bill rules is shown and leaves the dialog open; only a closing that went
// through accepts it.
void TF_Adisyon_Onay::masaKapat()
{
    if (!m_adisyon || !checkRight(OnayHakki, hak::Degistir))
        return;
    try {
        restaurant::masaKapat(m_db, m_fisKey);
    } catch (const restaurant::AdisyonHatasi& e) {
        uyariGoster(e.mesaj());
        return;
    }
    accept();
}

void TF_Adisyon_Onay::fisIptal()
{
    // The right is asked before the question, so a user without it is not asked to confirm.
    if (!m_adisyon || !checkRight(OnayHakki, hak::Sil))
        return;
    if (!evetHayir(QStringLiteral("Adisyon Fişi Silinecek!  Emin misiniz?")))
        return;
    restaurant::adisyonSil(m_db, m_fisKey);
    accept();
}

void TF_Adisyon_Onay::satirIptal()
{
    const int r = m_satirlar->currentRow();
    // Without a current row, or a cell in it, there is no key to delete by.
    if (r < 0 || !m_satirlar->item(r, 0) || !checkRight(OnayHakki, hak::Sil))
        return;
    if (!evetHayir(QStringLiteral("Ürün Silinecek!  Emin misiniz?")))
        return;
    restaurant::satirSil(m_db, m_satirlar->item(r, 0)->data(Qt::UserRole).toLongLong());
    // The whole bill is read again, so the boxes above follow the deletion as well as the grid.
    oku();
}

void TF_Adisyon_Onay::yazdir()
{
    if (m_adisyon)
        adisyonYazdir(m_db, m_fisKey);
}

// Returns true when the key was one of the four and its action has run. Both the key preview and
// keyPressEvent come here; a key with a modifier held is left to others.
bool TF_Adisyon_Onay::tuslar(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier) {
        void (TF_Adisyon_Onay::*eylem)() = nullptr;
        switch (e->key()) {
        case Qt::Key_F2: eylem = &TF_Adisyon_Onay::masaKapat; break;
        case Qt::Key_F3: eylem = &TF_Adisyon_Onay::fisIptal; break;
        case Qt::Key_F4: eylem = &TF_Adisyon_Onay::satirIptal; break;
        case Qt::Key_F9: eylem = &TF_Adisyon_Onay::yazdir; break;
        default: break;
        }
        if (eylem) {
            e->accept();
            runAction([&] { (this->*eylem)(); });
            return true;
        }
    }
    return false;
}

void TF_Adisyon_Onay::keyPressEvent(QKeyEvent* e)
{
    // Keys not used here must reach the base class, or its own key handling would be lost.
    if (!tuslar(e))
        PlainDialog::keyPressEvent(e);
}

} // namespace darvo
