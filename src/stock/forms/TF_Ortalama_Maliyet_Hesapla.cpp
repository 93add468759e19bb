/*
 * Runs a stock cost calculation on the GUI thread and keeps the window alive meanwhile. Hesapla
 * reads the chosen code and calls maliyetHesapla with a callback to ilerle, which moves the bar,
 * handles waiting events and returns false once reject has set m_iptal. m_calisiyor marks the run,
 * so a click handled in between neither starts a second one nor closes the dialog. The derived
 * dialogs differ in calculation kind and object name, and one adds the controls of kontrolluEkle.
 */
#include "stock/forms/TF_Ortalama_Maliyet_Hesapla.h"

#include "db/Connection.h"
#include "stock/StokKriterleri.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"
#include "ui/PanelGrids.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

MaliyetHesapDialogu::MaliyetHesapDialogu(stock::MaliyetTuru tur, const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_tur(tur), m_db(db)
{
    setWindowTitle(stock::maliyetBasligi(tur));

    a1 = new QComboBox(this);
    a1->setObjectName(QStringLiteral("a1"));
    a2 = new QComboBox(this);
    a2->setObjectName(QStringLiteral("a2"));
    a1->setMinimumWidth(160);
    a2->setMinimumWidth(260);
    runAction([&] { linkCodeAndName(a1, a2, stock::stokKodlariVeAdlari(m_db)); });

    auto* kutular = new QGridLayout;
    kutular->addWidget(new QLabel(QStringLiteral("Stok Kod :"), this), 0, 0);
    kutular->addWidget(a1, 0, 1);
    kutular->addWidget(new QLabel(QStringLiteral("Stok Adı :"), this), 1, 0);
    kutular->addWidget(a2, 1, 1);
    kutular->setColumnStretch(1, 1);

    Ilerleme = new QProgressBar(this);
    Ilerleme->setObjectName(QStringLiteral("Ilerleme"));
    Ilerleme->setVisible(false);

    BtnHesapla = new QPushButton(QStringLiteral("Hesapla"), this);
    BtnHesapla->setObjectName(QStringLiteral("BtnHesapla"));
    BtnHesapla->setDefault(true);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));

    auto* sol = new QVBoxLayout;
    // kontrolluEkle finds this column and "govde" again by these names, so a rename has to be made
    // there too.
    sol->setObjectName(QStringLiteral("sol"));
    sol->addLayout(kutular);
    sol->addWidget(Ilerleme);
    sol->addStretch(1);
    sol->addLayout(dialogButtonRow({BtnHesapla, BtnIptal}));

    auto* govde = new QHBoxLayout(this);
    govde->setObjectName(QStringLiteral("govde"));
    govde->addLayout(sol, 1);

    connect(BtnHesapla, &QPushButton::clicked, this, [this] { Hesapla(); });
    connect(BtnIptal, &QPushButton::clicked, this, &MaliyetHesapDialogu::reject);
    resize(440, 150);
}

void MaliyetHesapDialogu::kontrolluEkle()
{
    Kontrollu = new QCheckBox(QStringLiteral("Kontrollü Hesapla Hata Oluşanı Göster"), this);
    Kontrollu->setObjectName(QStringLiteral("Kontrollu"));
    Hatalar = new QPlainTextEdit(this);
    Hatalar->setObjectName(QStringLiteral("Hatalar"));
    Hatalar->setReadOnly(true);
    Hatalar->setMinimumWidth(180);
    auto* sol = findChild<QVBoxLayout*>(QStringLiteral("sol"));
    // Index 1 puts the box between the stock boxes at 0 and the progress bar, which moves to 2.
    sol->insertWidget(1, Kontrollu);
    findChild<QHBoxLayout*>(QStringLiteral("govde"))->addWidget(Hatalar);
    resize(640, 190);
}

bool MaliyetHesapDialogu::ilerle(int yapilan, int toplam)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0 becomes 1.
    Ilerleme->setRange(0, std::max(toplam, 1));
    Ilerleme->setValue(yapilan);
    // Let the window draw and "İptal" be clicked between two stocks.
    QApplication::processEvents();
    return !m_iptal;
}

void MaliyetHesapDialogu::Hesapla()
{
    if (m_calisiyor)
        return;
    const QString kod = linkedAccountCode(a1);
    // Kontrollu is null in a dialog that didn't call kontrolluEkle; such a dialog runs with false.
    const bool kontrollu = Kontrollu && Kontrollu->isChecked();
    if (Hatalar)
        Hatalar->clear();
    m_calisiyor = true;
    // Cleared for each run, or an earlier cancel would stop this one at its first report.
    m_iptal = false;
    BtnHesapla->setEnabled(false);
    Ilerleme->setValue(0);
    // The bar is for runs over many stocks; one chosen code with the box unticked leaves it
    // hidden.
    Ilerleme->setVisible(kontrollu || kod.isEmpty());
    runAction([&] {
        const stock::MaliyetSonucu s =
            stock::maliyetHesapla(m_db, m_tur, kod, kontrollu,
                                  [this](int yapilan, int toplam, const QString&) { return ilerle(yapilan, toplam); });
        if (Hatalar)
            for (const stock::MaliyetHatasi& h : s.hatalar)
                Hatalar->appendPlainText(h.stokKodu);
        if (!s.iptal)
            bildirimGoster(QApplication::applicationDisplayName(), stock::maliyetTamamMesaji(m_tur));
    });
    // These resets stand after the runAction block, so a run that failed inside it also leaves the
    // dialog ready for another.
    m_calisiyor = false;
    BtnHesapla->setEnabled(true);
    Ilerleme->setVisible(false);
}

void MaliyetHesapDialogu::reject()
{
    // While a run goes, "İptal" and Esc stop it before the next stock.
    if (m_calisiyor) {
        m_iptal = true;
        return;
    }
    QDialog::reject();
}

TF_Ortalama_Hesapla::TF_Ortalama_Hesapla(QWidget* parent) : TF_Ortalama_Hesapla(Connection::main(), parent) {}

TF_Ortalama_Hesapla::TF_Ortalama_Hesapla(const QSqlDatabase& db, QWidget* parent)
    : MaliyetHesapDialogu(stock::MaliyetTuru::OrtalamaSatis, db, parent)
{
    setObjectName(QStringLiteral("F_Ortalama_Hesapla"));
}

TF_Ortalama_Maliyet_Hesapla::TF_Ortalama_Maliyet_Hesapla(int maliyetTipi, const QSqlDatabase& db, QWidget* parent)
    : MaliyetHesapDialogu(stock::maliyetTipiTuru(maliyetTipi), db, parent)
{
    setObjectName(QStringLiteral("F_Ortalama_Maliyet_Hesapla"));
    // The base constructor has built the named layouts by now, and kontrolluEkle needs them.
    kontrolluEkle();
}

TF_SonAlis_Maliyet_Hesapla::TF_SonAlis_Maliyet_Hesapla(QWidget* parent)
    : TF_SonAlis_Maliyet_Hesapla(Connection::main(), parent)
{
}

TF_SonAlis_Maliyet_Hesapla::TF_SonAlis_Maliyet_Hesapla(const QSqlDatabase& db, QWidget* parent)
    : MaliyetHesapDialogu(stock::MaliyetTuru::SonAlis, db, parent)
{
    setObjectName(QStringLiteral("F_SonAlis_Maliyet_Hesapla"));
}

} // namespace darvo
