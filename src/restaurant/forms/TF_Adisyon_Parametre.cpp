/*
 * Edits two tables in one window: the parameter row through bound boxes and the payment types
 * through the grid. The constructor opens m_parametreler, which holds both datasets, gives the
 * payment types to the list base class and binds the boxes to the other dataset. Saving and
 * cancelling go through m_parametreler, so both tables are handled together, and a state change of
 * either one sets the two buttons again. The number boxes are checked when they are left and once
 * more before a save.
 */
#include "restaurant/forms/TF_Adisyon_Parametre.h"

#include "db/Errors.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/GridRows.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

// m_port is declared before m_parametreler in the class, so it is already built when it is handed
// over here.
TF_Adisyon_Parametre::TF_Adisyon_Parametre(const QSqlDatabase& db, QWidget* parent)
    : ListEditorForm(parent), m_parametreler(db, m_port)
{
    setObjectName(QStringLiteral("F_Adisyon_Parametre"));
    setWindowTitle(QStringLiteral("Adisyon Parametre"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);

    // Opened before the list and the binder are given its datasets.
    m_parametreler.open();
    Dataset& tipler = m_parametreler.odemeTipleri();
    setUpList(tipler, {{QStringLiteral("TIP"), QStringLiteral("TIP")}, {QStringLiteral("ADI"), QStringLiteral("ADI")}},
              {Button::Kaydet, Button::Iptal, Button::Kapat});
    setCaption(Button::Iptal, QStringLiteral("İ&ptal "));
    m_port.setControl(QStringLiteral("TIP"), Grid);
    m_port.setControl(QStringLiteral("ADI"), Grid);

    // ---- the parameter row ----
    EditFirmaAdi1 = new QLineEdit(this);
    EditFirmaAdi2 = new QLineEdit(this);
    EditSatirSayisi = new QLineEdit(this);
    EditSolBosluk = new QLineEdit(this);
    // A number that is no whole number in its range is refused as the box
    // is left, before the binding puts the stored value back.
    const std::pair<QLineEdit*, const char*> sayilar[] = {{EditSatirSayisi, "SATIR_SAYISI"}, {EditSolBosluk, "SOLBOSLUK"}};
    for (const auto& [kutu, alan] : sayilar) {
        // isModified is true only after typing, so tabbing through a box checks nothing. The
        // lambda copies the pointer alan, which points to a string literal and so stays valid.
        connect(kutu, &QLineEdit::editingFinished, this, [this, kutu, alan] {
            if (kutu->isModified())
                runAction([&] { m_parametreler.sayiDenetle(QString::fromLatin1(alan), kutu->text()); });
        });
    }
    // Made after the checks are connected: Qt calls the slots of a signal in the order of their
    // connection, so a check connected first still sees the typed text.
    m_alanlar = new FieldBinder(&m_parametreler.parametre(), this);
    m_alanlar->bind(EditFirmaAdi1, QStringLiteral("FIRMAAD1"));
    m_alanlar->bind(EditFirmaAdi2, QStringLiteral("FIRMAAD2"));
    m_alanlar->bind(EditSatirSayisi, QStringLiteral("SATIR_SAYISI"));
    m_alanlar->bind(EditSolBosluk, QStringLiteral("SOLBOSLUK"));
    for (QLineEdit* kutu : {EditSatirSayisi, EditSolBosluk})
        kutu->setMaximumWidth(80);

    auto* ust = new QGridLayout;
    captionRow(ust, 0, 0, QStringLiteral("Adisyon Fima Adı 1 :"), EditFirmaAdi1, 2);
    captionRow(ust, 1, 0, QStringLiteral("Adisyon Fima Adı 2 :"), EditFirmaAdi2, 2);
    captionRow(ust, 2, 0, QStringLiteral("Satır Sayısı :"), EditSatirSayisi);
    captionRow(ust, 3, 0, QStringLiteral("Solda Bırakılacak Boşluk :"), EditSolBosluk);
    ust->addWidget(new QLabel(QStringLiteral("Varsayılan Yazıcı : LPT1 (Dot Matriks)"), this), 4, 1, 1, 2);
    ust->setColumnStretch(2, 1);
    // The cast is unchecked and relies on the base class having a QVBoxLayout. The new rows go in
    // at 0 and 1, above what is already there.
    auto* govde = static_cast<QVBoxLayout*>(layout());
    govde->insertLayout(0, ust);
    govde->insertWidget(1, new QLabel(QStringLiteral("Ödeme Tipleri :"), this));

    // The buttons act on both tables, not on the grid's alone.
    for (QPushButton* b : {Kaydet, Iptal})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // Must follow the disconnect above, which removes every clicked connection to this window and
    // would take these along.
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { kaydet(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { m_parametreler.iptal(); }); });
    connect(&m_parametreler.parametre(), &Dataset::stateChanged, this, [this] { dugmeleriGuncelle(); });
    connect(&tipler, &Dataset::stateChanged, this, [this] { dugmeleriGuncelle(); });
    dugmeleriGuncelle();

    Grid->setColumnWidth(0, 60);
    resize(520, 460);
}

TF_Adisyon_Parametre::~TF_Adisyon_Parametre()
{
    // Members are destroyed before QWidget deletes its children, so the grid has to go while
    // m_parametreler still exists.
    deleteGrid();
}

void TF_Adisyon_Parametre::dugmeleriGuncelle()
{
    const bool giris = m_parametreler.girisVar();
    Kaydet->setEnabled(giris);
    Iptal->setEnabled(giris);
}

void TF_Adisyon_Parametre::kaydet()
{
    // A number still in its box has not been left yet: it is checked as
    // leaving it would.
    m_parametreler.sayiDenetle(QStringLiteral("SATIR_SAYISI"), EditSatirSayisi->text());
    m_parametreler.sayiDenetle(QStringLiteral("SOLBOSLUK"), EditSolBosluk->text());
    // Reached only when both checks return; a check that throws ends the method with nothing
    // saved.
    m_parametreler.kaydet();
}

bool TF_Adisyon_Parametre::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // F2 and F3 are tested before the focus, so they work from the boxes too. Insert and Ctrl+Del
    // further down belong to the grid alone, because in a box they are text editing keys.
    if (key == Qt::Key_F2 && modifiers == Qt::NoModifier) {
        kaydet();
        return true;
    }
    if (key == Qt::Key_F3 && modifiers == Qt::NoModifier) {
        m_parametreler.iptal();
        return true;
    }
    if (QApplication::focusWidget() != Grid)
        return false;
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        m_parametreler.odemeTipiEkle();
        // recNo serves as the new record's row in the model, and column 1 is "ADI", so the cursor
        // lands on the name.
        Grid->setCurrentIndex(model()->index(m_parametreler.odemeTipleri().recNo(), 1));
        return true;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        m_parametreler.odemeTipiSil();
        return true;
    }
    return false;
}

} // namespace darvo
