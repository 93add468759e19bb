/*
 * Puts a small stock card on screen over the record that StokHizliTanim keeps. The constructor
 * builds the fields, fills the three lists, creates the rules object, opens it and only then binds
 * each field to a column of its card. From there FieldBinder links the widgets with the record,
 * while the private overrides pass the base class's new, save, drop and generate steps on to
 * m_tanim. No card value is kept in this class itself, so a change to the rules belongs in
 * StokHizliTanim.
 */
#include "stock/forms/TF_Stok_Hizli_Tanim.h"

#include "accounts/AccountLookups.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/GridRows.h"
#include "ui/LookupCombo.h"
#include "ui/WidgetUserPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Stok_Hizli_Tanim::TF_Stok_Hizli_Tanim(QWidget* parent) : TF_Stok_Hizli_Tanim(Connection::main(), parent) {}

TF_Stok_Hizli_Tanim::TF_Stok_Hizli_Tanim(const QSqlDatabase& db, QWidget* parent)
    : QuickCardDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("F_Stok_Hizli_Tanim"));
    setWindowTitle(QStringLiteral("Hızlı Stok Tanımm"));

    STOKKODU = new QLineEdit(this);
    // QLineEdit also cuts text that is set from code, so a generated code longer than 30
    // characters would lose its end in this box.
    STOKKODU->setMaxLength(30);
    BtnKodUret = clickOnlyButton(QStringLiteral("&Stok Kodu Üret"), this);
    STOKAD = new QLineEdit(this);
    STOKAD->setMaxLength(50);
    SATISFIYATI1 = new QLineEdit(this);
    KDV = new QComboBox(this);
    KDVDAHIL = new QCheckBox(QStringLiteral("KDV Dahil"), this);
    MIKTAR = new QLineEdit(this);
    PARABIRIMI = new QComboBox(this);
    ZORUNLUMIKTAR = new QLineEdit(this);
    BIRIM = new QComboBox(this);
    for (QLineEdit* e : {SATISFIYATI1, MIKTAR, ZORUNLUMIKTAR})
        e->setAlignment(Qt::AlignRight);

    auto* kodSatiri = new QHBoxLayout;
    kodSatiri->addWidget(STOKKODU, 1);
    kodSatiri->addWidget(BtnKodUret);
    auto* kdvSatiri = new QHBoxLayout;
    kdvSatiri->addWidget(KDV, 1);
    kdvSatiri->addWidget(KDVDAHIL);
    QFormLayout* form = fieldForm();
    form->addRow(QStringLiteral("Stok Kodu :"), kodSatiri);
    form->addRow(QStringLiteral("Stok Adı :"), STOKAD);
    form->addRow(QStringLiteral("Satış Fiyatı 1 :"), SATISFIYATI1);
    form->addRow(QStringLiteral("KDV Oranı :"), kdvSatiri);
    form->addRow(QStringLiteral("Mevcut Miktar :"), MIKTAR);
    form->addRow(QStringLiteral("Para Birimi :"), PARABIRIMI);
    form->addRow(QStringLiteral("Zorunlu Miktar :"), ZORUNLUMIKTAR);
    form->addRow(QStringLiteral("Birim:"), BIRIM);

    layOut({form}, 460);

    // The lists are filled before the boxes are bound below, so that the card's values have
    // entries to be matched with.
    fillLookup(KDV, lookup(db, Lookup::VatGroups));
    fillLookup(PARABIRIMI, lookup(db, Lookup::Currencies));
    fillLookup(BIRIM, lookup(db, Lookup::Units));

    // The rules ask for rights, the group code and warnings; they put the
    // focus nowhere, so the port needs no field bindings.
    m_port = std::make_unique<WidgetUserPort>(this);
    // The rules object is given *m_port, so the port must exist first. The members are declared in
    // the same order, which destroys m_tanim before the port it was given.
    m_tanim = std::make_unique<StokHizliTanim>(db, *m_port,
                                               StokKoduAyarlari::oku(db, Session::instance().AktifKullanici));
    // The card is opened before the binder is created on it and before watchCard() gets it.
    m_tanim->open();
    m_alanlar = new FieldBinder(&m_tanim->kart(), this);
    // The second argument is the column name in the card's record; it has to match the record, not
    // the widget.
    m_alanlar->bind(STOKKODU, QStringLiteral("STOKKODU"));
    m_alanlar->bind(STOKAD, QStringLiteral("STOKAD"));
    m_alanlar->bind(SATISFIYATI1, QStringLiteral("SATISFIYATI1"));
    m_alanlar->bind(KDV, QStringLiteral("KDV"));
    m_alanlar->bind(KDVDAHIL, QStringLiteral("KDVDAHIL"));
    m_alanlar->bind(MIKTAR, QStringLiteral("MIKTAR"));
    m_alanlar->bind(PARABIRIMI, QStringLiteral("PARABIRIMI"));
    m_alanlar->bind(ZORUNLUMIKTAR, QStringLiteral("ZORUNLUMIKTAR"));
    m_alanlar->bind(BIRIM, QStringLiteral("BIRIM"));
    // As the stock card shows them.
    m_alanlar->setDecimals(QStringLiteral("SATISFIYATI1"), 2, 6);
    m_alanlar->setDecimals(QStringLiteral("MIKTAR"), 0, 3);
    m_alanlar->setDecimals(QStringLiteral("ZORUNLUMIKTAR"), 0, 3);

    watchCard(m_tanim->kart(), STOKKODU, BtnKodUret, CodeButton::WhileWriting);
}

// Defined here and not in the header, because the header only forward-declares WidgetUserPort and
// std::unique_ptr needs the complete type to delete it.
TF_Stok_Hizli_Tanim::~TF_Stok_Hizli_Tanim() = default;

} // namespace darvo
