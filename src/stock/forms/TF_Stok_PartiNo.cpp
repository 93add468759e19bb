/*
 * Two dialogs work together here: the list shows the lots of one stock and gives back a lot
 * number, and the small form collects a new lot. The list calls the form through `sor`, writes the
 * answer with m_liste.ekle() and closes with that lot as the choice. What the list allows depends
 * on m_liste.duzenlenebilir(), which governs the edit triggers, the visible buttons and the early
 * returns in the handlers. The dataset's edit state decides which buttons are enabled and whether
 * Enter chooses a row.
 */
#include "stock/forms/TF_Stok_PartiNo.h"

#include "ui/DatasetGridModel.h"
#include "ui/EditButtons.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelGrids.h"
#include "ui/PickGrid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::stock {

TF_Stok_PartiNo_Yeni::TF_Stok_PartiNo_Yeni(const QString& stokKodu, QWidget* parent)
    : QDialog(parent), m_stokKodu(stokKodu)
{
    setWindowTitle(QStringLiteral("Yeni Parti & Lot Tanım"));
    // Only the two dates are taken from the suggestion; the lot number starts empty and has to be
    // typed.
    const YeniParti oneri = YeniParti::oneri(stokKodu);
    Edit_StokKodu = new QLineEdit(stokKodu, this);
    Edit_StokKodu->setReadOnly(true);
    Edit_StokKodu->setFocusPolicy(Qt::NoFocus);
    Edit_PartiLot = new QLineEdit(this);
    Edit_PartiLot->setMaxLength(30);
    DateEdit1 = new QDateEdit(oneri.uretimTarihi, this);
    DateEdit2 = new QDateEdit(oneri.sonKullanmaTarihi, this);
    for (QDateEdit* d : {DateEdit1, DateEdit2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu  :"), Edit_StokKodu);
    // The label takes the edit as its buddy: "&&" shows one "&".
    form->addRow(QStringLiteral("Parti && Lot No :"), Edit_PartiLot);
    form->addRow(QStringLiteral("Üretim Tarihi :"), DateEdit1);
    form->addRow(QStringLiteral("Son Kullanma Tarihi :"), DateEdit2);
    BtnKaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    BtnIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(dialogButtonRow({BtnKaydet, BtnIptal}));
    connect(BtnKaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on; on the expiry date it saves.
    for (QWidget* w : {static_cast<QWidget*>(Edit_PartiLot), static_cast<QWidget*>(DateEdit1),
                       static_cast<QWidget*>(DateEdit2)})
        w->installEventFilter(this);
    Edit_PartiLot->setFocus();
}

// Built afresh from the widgets at each call, so kaydet() checks the same values that the caller
// reads after the dialog is accepted. The stock code comes from the member, not from the read-only
// box.
YeniParti TF_Stok_PartiNo_Yeni::parti() const
{
    return {m_stokKodu, Edit_PartiLot->text(), DateEdit1->date(), DateEdit2->date()};
}

void TF_Stok_PartiNo_Yeni::kaydet()
{
    // engel() returns the reason for refusal as text, and an empty text means the lot may be
    // saved. Nothing is written here; accept() only lets the caller fetch parti().
    const QString engel = parti().engel();
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        Edit_PartiLot->setFocus();
        return;
    }
    accept();
}

// Watches the lot number and the two date boxes. Enter is handled here before the box or the
// dialog sees it, otherwise QDialog could press its default button while the form is half filled.
bool TF_Stok_PartiNo_Yeni::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == DateEdit2)
                kaydet();
            else
                focusNextChild();
            // True stops the event, so one press of Enter either moves one field on or saves, not
            // both.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TF_Stok_PartiNo_Listesi::TF_Stok_PartiNo_Listesi(const QSqlDatabase& db, const QString& stokKodu, PartiModu mod,
                                                 QWidget* parent)
    : QDialog(parent), m_liste(db, stokKodu, mod)
{
    setWindowTitle(QStringLiteral("Parti & Lot Listesi"));
    Grid = new QTableView(this);
    m_model = new DatasetGridModel(&m_liste.liste(), this);
    m_model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("StokKodu")},
                         {QStringLiteral("PARTINO"), QStringLiteral("Parti & Lot")},
                         {QStringLiteral("URETIM_TARIHI"), QStringLiteral("Üretim Tarihi")},
                         {QStringLiteral("SON_KULLANIM_TARIHI"), QStringLiteral("Son Kul. Tarihi")},
                         {QStringLiteral("ADET"), QStringLiteral("Adet")}});
    // The two dates are left out of this list, so they are the columns that can be typed into when
    // the list is editable at all.
    m_model->setReadOnlyFields({QStringLiteral("STOKKODU"), QStringLiteral("PARTINO"), QStringLiteral("ADET")});
    m_model->setDecimalRange(QStringLiteral("ADET"), 0, 4);
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 110);
    Grid->setColumnWidth(1, 150);
    Grid->setColumnWidth(2, 110);
    Grid->setColumnWidth(3, 110);
    // Without edit triggers no cell editor opens from the grid, so a list opened only for choosing
    // cannot be changed by typing.
    if (!m_liste.duzenlenebilir())
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    followCurrentRow(Grid, m_liste.liste(), [this] { return !m_liste.liste().isEditing(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { sec(); });

    BtnYeni = new QPushButton(QStringLiteral("Y&eni Kayıt"), this);
    BtnKaydet = new QPushButton(QStringLiteral("K&aydet"), this);
    BtnIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    BtnSil = new QPushButton(QStringLiteral("Kayıt &Sil"), this);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    auto* buttons = new QHBoxLayout;
    // The four editing buttons are hidden as a group when the list is for choosing only; "Kapat"
    // is added separately because it is needed in both cases.
    for (QPushButton* b : {BtnYeni, BtnKaydet, BtnIptal, BtnSil}) {
        b->setVisible(m_liste.duzenlenebilir());
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(BtnKapat);
    // No button may become the default or take the focus: Enter has to stay with the grid, where
    // keyPressEvent() uses it to choose a lot.
    for (QPushButton* b : {BtnYeni, BtnKaydet, BtnIptal, BtnSil, BtnKapat}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grid, 1);
    v->addLayout(buttons);

    connect(BtnYeni, &QPushButton::clicked, this, [this] { runAction([this] { yeniKayit(); }); });
    bindSaveCancel(BtnKaydet, BtnIptal, m_liste.liste(), [this] { dugmeleriAyarla(); });
    connect(BtnSil, &QPushButton::clicked, this, [this] { runAction([this] { kayitSil(); }); });
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // These three events are where editing begins or ends, so the buttons are set again after each
    // of them.
    for (auto* hook : {&m_liste.liste().afterEdit, &m_liste.liste().afterPost, &m_liste.liste().afterCancel})
        *hook += [this](Dataset&) { dugmeleriAyarla(); };
    // Returns a lot only when the form was accepted. It is kept in a function member so that
    // yeniKayit() does not depend on the dialog class; `d` lives on the stack and parti() is read
    // before it goes.
    sor = [this](const QString& kod) -> std::optional<YeniParti> {
        TF_Stok_PartiNo_Yeni d(kod, this);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.parti();
    };
    resize(640, 380);
    dugmeleriAyarla();
    Grid->setFocus();
    // Column 1 is the lot number; making a cell there current lets Enter choose the first lot
    // straight away.
    if (m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(0, 1));
}

TF_Stok_PartiNo_Listesi::~TF_Stok_PartiNo_Listesi() = default;

void TF_Stok_PartiNo_Listesi::dugmeleriAyarla()
{
    enableByEditState(m_liste.liste(), {BtnKaydet, BtnIptal}, {BtnYeni, BtnSil});
}

void TF_Stok_PartiNo_Listesi::sec()
{
    Dataset& l = m_liste.liste();
    // The row's lot is taken only from an open, non-empty list that is not being edited. On an
    // empty list the dialog still closes as accepted with secilen() empty, so a caller has to test
    // the code and not just the result.
    if (l.isActive() && !l.isEmpty() && !l.isEditing())
        m_secilen = l.text(QStringLiteral("PARTINO"));
    accept();
}

void TF_Stok_PartiNo_Listesi::yeniKayit()
{
    // An empty `sor` is tested as well, since calling an empty std::function throws.
    if (!m_liste.duzenlenebilir() || !sor)
        return;
    const auto parti = sor(m_liste.stokKodu());
    if (!parti)
        return;
    // The lot is written first. If ekle() throws, neither the assignment nor accept() is reached
    // and the list stays open.
    m_secilen = m_liste.ekle(*parti);
    accept();
}

void TF_Stok_PartiNo_Listesi::kayitSil()
{
    if (!m_liste.duzenlenebilir() || m_liste.liste().isEmpty())
        return;
    if (!evetHayir(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?")))
        return;
    // The question comes first and the check after it, so even a confirmed deletion can still be
    // refused with the reason that silmeEngeli() gives. The row is the dataset's current one.
    const QString engel = m_liste.silmeEngeli();
    if (!engel.isEmpty()) {
        uyariGoster(engel);
        return;
    }
    m_liste.sil();
}

void TF_Stok_PartiNo_Listesi::keyPressEvent(QKeyEvent* event)
{
    // During an edit Enter is not a choice and goes on to QDialog, so that a row in progress is
    // not taken as the selected lot.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_liste.liste().isEditing()) {
        sec();
        return;
    }
    // One press both drops an open edit and closes the list. The edit is cancelled before
    // reject(), so the dataset is not left in the middle of a change.
    if (event->key() == Qt::Key_Escape) {
        runAction([this] {
            if (m_liste.liste().isEditing())
                m_liste.liste().cancel();
        });
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace darvo::stock
