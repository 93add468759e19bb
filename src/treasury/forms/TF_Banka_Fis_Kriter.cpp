/*
 * Collects the limits of a bank slip print-out in a dialog and prints the slips that meet them.
 * The constructor builds the boxes and fills the bank and special code lists from m_db. On
 * "Yazdır", kriter() copies the boxes into a plain criteria value, rapor() turns that into a
 * condition and a report over the same connection, and yazdir() hands the report on for printing.
 * No criteria are kept between prints, so each print follows the boxes as they stand.
 */
#include "treasury/forms/TF_Banka_Fis_Kriter.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "core/Lookups.h"
#include "db/Connection.h"
#include "report/Report.h"
#include "treasury/BankaFisRaporlari.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/report/TF_Yazdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo {

TF_Banka_Fis_Kriter::TF_Banka_Fis_Kriter(QWidget* parent) : TF_Banka_Fis_Kriter(Connection::main(), parent) {}

TF_Banka_Fis_Kriter::TF_Banka_Fis_Kriter(const QSqlDatabase& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Banka_Fis_Kriter"));
    setWindowTitle(QStringLiteral("Banka Fiş Kriter"));
    auto* v = new QVBoxLayout(this);

    auto* no = new QGroupBox(QStringLiteral("Fiş No"), this);
    auto* n = new QHBoxLayout(no);
    NoBas = new QLineEdit(no);
    NoBit = new QLineEdit(no);
    NoBas->setMaxLength(10);
    NoBit->setMaxLength(10);
    n->addWidget(NoBas);
    n->addWidget(NoBit);
    v->addWidget(no);

    auto* tarih = new QHBoxLayout;
    FisTarihi = new QCheckBox(QStringLiteral("Fiş Tarihi"), this);
    const QDate bugun = QDate::currentDate();
    // Both dates start at today, but kriter() reads them only while "Fiş Tarihi" is ticked. It
    // starts unticked, so a dialog left as opened passes on no dates.
    TarihBas = new QDateEdit(bugun, this);
    TarihBit = new QDateEdit(bugun, this);
    tarih->addWidget(FisTarihi);
    for (QDateEdit* e : {TarihBas, TarihBit}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        tarih->addWidget(e);
    }
    tarih->addStretch(1);
    v->addLayout(tarih);

    auto* banka = new QGroupBox(this);
    auto* g = new QGridLayout(banka);
    KodBas = new QComboBox(banka);
    AdBas = new QComboBox(banka);
    KodBit = new QComboBox(banka);
    AdBit = new QComboBox(banka);
    g->addWidget(new QLabel(QStringLiteral("Banka Kod "), banka), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Banka Adı "), banka), 0, 2);
    g->addWidget(KodBas, 1, 1);
    g->addWidget(AdBas, 1, 2);
    g->addWidget(KodBit, 2, 1);
    g->addWidget(AdBit, 2, 2);
    g->setColumnStretch(2, 1);
    v->addWidget(banka);

    auto* ozel = new QHBoxLayout;
    OzelKod = new QComboBox(this);
    ozel->addWidget(new QLabel(QStringLiteral("Özel Kod"), this));
    ozel->addWidget(OzelKod, 1);
    v->addLayout(ozel);

    auto* tur = new QGroupBox(QStringLiteral("Fiş Türü "), this);
    auto* t = new QHBoxLayout(tur);
    Hepsi = new QRadioButton(QStringLiteral("Hepsi"), tur);
    Giris = new QRadioButton(QStringLiteral("Giriş Fişi"), tur);
    Cikis = new QRadioButton(QStringLiteral("Çıkış Fişi"), tur);
    // Radio buttons with one parent exclude each other, so with "Hepsi" checked here one kind is
    // chosen from the start.
    Hepsi->setChecked(true);
    for (QRadioButton* r : {Hepsi, Giris, Cikis})
        t->addWidget(r);
    v->addWidget(tur);

    v->addLayout(yazdirIptalSatiri(this, BtnYazdir, BtnIptal, [this] { yazdir(); }));

    runAction([this] {
        const auto hesaplar = treasury::bankaHesaplari(m_db);
        // Both ends of the range take the same list, read once, so they offer the same accounts.
        hesapCiftiKur(KodBas, AdBas, hesaplar);
        hesapCiftiKur(KodBit, AdBit, hesaplar);
        fillFilterLookup(OzelKod, lookup(m_db, Lookup::SlipSpecialCodes), QStringLiteral("<Seçimsiz>"));
    });
    resize(460, 330);
}

treasury::BankaFisKriter TF_Banka_Fis_Kriter::kriter() const
{
    treasury::BankaFisKriter k;
    k.noAlt = NoBas->text();
    k.noUst = NoBit->text();
    // While unticked, tarihBas and tarihSon keep the values a new BankaFisKriter gives them,
    // whatever the date boxes show.
    if (FisTarihi->isChecked()) {
        k.tarihBas = TarihBas->date();
        k.tarihSon = TarihBit->date();
    }
    k.bankaBas = KodBas->currentData().toString();
    k.bankaSon = KodBit->currentData().toString();
    const QVariant ozel = OzelKod->currentData();
    // An entry without data gives an empty special code.
    k.ozelKod = ozel.isNull() ? QString() : ozel.toString();
    // "Giriş Fişi" gives 1, "Çıkış Fişi" gives 2, and "Hepsi" falls through to 0.
    k.fisTuru = Giris->isChecked() ? 1 : Cikis->isChecked() ? 2 : 0;
    return k;
}

report::Report TF_Banka_Fis_Kriter::rapor() const
{
    return treasury::bankaBordroDokumu(m_db, treasury::bankaFisKriterKosulu(kriter()));
}

void TF_Banka_Fis_Kriter::yazdir()
{
    // The report is built inside runAction as well, so a failure while reading the slips takes the
    // same path as one while printing.
    runAction([this] { report::Yazdir(rapor(), this); });
}

} // namespace darvo
