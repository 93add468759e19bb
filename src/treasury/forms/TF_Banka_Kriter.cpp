/*
 * Takes an account range and a period in a dialog and prints the bank status report for them. The
 * constructor lays out the boxes and loads the accounts from m_db. rapor() then reads the boxes
 * and fetches the rows and the company header over the same connection, and yazdir() prints the
 * result.
 */
#include "treasury/forms/TF_Banka_Kriter.h"
#include "treasury/forms/HesapFormParcalari.h"

#include "db/Connection.h"
#include "report/Report.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ErrorReporting.h"
#include "ui/report/TF_Yazdir.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Banka_Kriter::TF_Banka_Kriter(QWidget* parent) : TF_Banka_Kriter(Connection::main(), parent) {}

TF_Banka_Kriter::TF_Banka_Kriter(const QSqlDatabase& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Banka_Kriter"));
    setWindowTitle(QStringLiteral("Banka Kriter"));
    auto* v = new QVBoxLayout(this);
    auto* hesap = new QGroupBox(QStringLiteral("Banka Hesapları"), this);
    auto* g = new QGridLayout(hesap);
    KodBas = new QComboBox(hesap);
    AdBas = new QComboBox(hesap);
    KodBit = new QComboBox(hesap);
    AdBit = new QComboBox(hesap);
    g->addWidget(new QLabel(QStringLiteral("Başlangıç Hesap :"), hesap), 0, 0);
    g->addWidget(KodBas, 0, 1);
    g->addWidget(AdBas, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Bitiş Hesap :"), hesap), 1, 0);
    g->addWidget(KodBit, 1, 1);
    g->addWidget(AdBit, 1, 2);
    g->setColumnStretch(2, 1);
    v->addWidget(hesap);
    auto* tarih = new QGroupBox(QStringLiteral("Fiş Tarihi"), this);
    auto* t = new QHBoxLayout(tarih);
    const QDate bugun = QDate::currentDate();
    // The period runs from the first day of the current year to today: opened on 14 March, it
    // shows 01/01 to 14/03 of that year. Both dates go into every print, as there is no box to
    // switch them off.
    TarihBas = new QDateEdit(QDate(bugun.year(), 1, 1), tarih);
    TarihBit = new QDateEdit(bugun, tarih);
    for (QDateEdit* e : {TarihBas, TarihBit}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        t->addWidget(e);
    }
    v->addWidget(tarih);
    v->addLayout(yazdirIptalSatiri(this, BtnYazdir, BtnIptal, [this] { yazdir(); }));

    runAction([this] {
        const auto hesaplar = treasury::bankaHesaplari(m_db);
        hesapCiftiKur(KodBas, AdBas, hesaplar);
        hesapCiftiKur(KodBit, AdBit, hesaplar);
    });
    resize(520, 200);
}

report::Report TF_Banka_Kriter::rapor() const
{
    // The values are matched by position: first code, last code, first date, last date. Swapping
    // two of the same type would still compile and turn the range round.
    const treasury::BankaDurumKriteri k{KodBas->currentData().toString(), KodBit->currentData().toString(),
                                        TarihBas->date(), TarihBit->date()};
    // The same k selects the rows and goes to the report, so the criteria the report is given
    // match its rows.
    return treasury::bankaSonDurumRaporu(report::FirmaBasligi::oku(m_db), k, treasury::bankaDurumSatirlari(m_db, k));
}

void TF_Banka_Kriter::yazdir()
{
    runAction([this] { report::Yazdir(rapor(), this); });
}

} // namespace darvo
