/*
 * Builds the centre editor on top of ListEditorForm: the base shows the rows of m_liste in its
 * grid, and the buttons and the "Durum" choice call back into m_liste, which holds the rules. The
 * buttons follow the edit state of the dataset through its stateChanged signal. Closing the window
 * posts a pending edit first and goes on only when that succeeded.
 */
#include "accounts/forms/TF_Sorumluluk_merkezi.h"

#include "shell/ShellLookups.h"
#include "ui/ChoiceCells.h"
#include "ui/EditButtons.h"
#include "ui/ErrorReporting.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using accounts::SorumlulukMerkezleri;

// m_port is declared before m_liste in the class, so it is already built when the list takes it;
// keep that order.
TF_Sorumluluk_merkezi::TF_Sorumluluk_merkezi(const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_liste(db, m_port)
{
    setObjectName(QStringLiteral("F_Sorumluluk_merkezi"));
    setWindowTitle(QStringLiteral("Sorumluluk Merkezi Tanımları"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_liste.open();
    setUpList(m_liste.rows(),
              {{QStringLiteral("ACIKLAMA"), QStringLiteral("Sorumluluk Merkezi")},
               {QStringLiteral("AKTIF"), QStringLiteral("Aktif")}},
              {Button::Yeni, Button::Kaydet, Button::Iptal, Button::Sil, Button::Kapat});
    new ChoiceCells(Grid, model(), QStringLiteral("AKTIF"), lookup(db, Lookup::YesNo));
    setNewRowAction([this] { return m_liste.yeniKayit(); });
    setDeleteAction([this] { m_liste.kayitSil(); });
    auto dugmeler = [this] { enableByEditState(m_liste.rows(), {Kaydet, Iptal}, {YeniKayit, KayitSil}); };
    connect(&m_liste.rows(), &Dataset::stateChanged, this, dugmeler);
    // Called once by hand, since no state change has been signalled since the connection was made.
    dugmeler();
    m_port.setControl(QStringLiteral("ACIKLAMA"), Grid);
    Grid->setColumnWidth(0, 260);

    auto* durum = new QGroupBox(QStringLiteral("Durum"), this);
    auto* v = new QVBoxLayout(durum);
    const QStringList adlar{QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")};
    for (int i = 0; i < adlar.size(); ++i) {
        auto* b = new QRadioButton(adlar[i], durum);
        v->addWidget(b);
        m_durum << b;
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // The button's index is cast to Durum, so the captions in adlar must stand in the
            // order of that enum.
            if (on)
                runAction([this, i] { m_liste.setDurum(SorumlulukMerkezleri::Durum(i)); });
        });
    }
    v->addStretch(1);
    // The handlers are already connected, so this tick also runs setDurum for "Hepsi".
    m_durum.first()->setChecked(true);
    setSidePanel(durum);
    resize(520, 420);
}

TF_Sorumluluk_merkezi::~TF_Sorumluluk_merkezi()
{
    // Members are destroyed before QWidget deletes its children; without this the grid would
    // outlive m_liste, whose rows it shows.
    deleteGrid();
}

QRadioButton* TF_Sorumluluk_merkezi::durumSecenegi(SorumlulukMerkezleri::Durum durum) const
{
    // value() returns a null pointer for an index outside the list.
    return m_durum.value(int(durum));
}

void TF_Sorumluluk_merkezi::closeEvent(QCloseEvent* event)
{
    // A change typed but not saved is kept: a refused save keeps the window.
    const bool kaydedildi = runAction([this] {
        if (m_liste.rows().isEditing())
            m_liste.rows().post();
    });
    // The second test catches a post that raised no error but left the row in edit.
    if (!kaydedildi || m_liste.rows().isEditing()) {
        event->ignore();
        return;
    }
    ListEditorForm::closeEvent(event);
}

} // namespace darvo
