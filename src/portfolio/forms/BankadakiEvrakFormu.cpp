/*
 * Shows the cheques or notes belonging to one bank in a read-only dialog, filtered by status
 * boxes. The constructor picks captions and columns by kind, reads the bank's summary, builds the
 * widgets and runs the first listing; a click on a box runs listele again. listele turns the
 * ticked boxes into status codes, reopens m_liste with them and refreshes the labels, while the
 * grid reads m_liste through two stacked models.
 */
#include "portfolio/forms/BankadakiEvrakFormu.h"

#include "db/DatasetModel.h"
#include "ui/ColumnTextModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/PickGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using portfolio::BankadakiEvrak;

namespace {

// The texts are UTF-8 literals and have to pass through QString::fromUtf8. The status column must
// stand last in kolonlar, because the constructor attaches the status text to the last index.
struct PencereTanimi {
    const char* baslik;
    const char* ustYazi;
    const char* grup;
    QList<DatasetModel::Column> kolonlar;
};

PencereTanimi pencereTanimi(BankadakiEvrak tur)
{
    using C = DatasetModel::Column;
    switch (tur) {
    case BankadakiEvrak::Cekler:
        return {"Bankadaki Çekler", "Tahsildeki  Çekler", "Çek Durum",
                {C{QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno")}, C{QStringLiteral("CEKNO"), QStringLiteral("Çek No ")},
                 C{QStringLiteral("TARIH"), QStringLiteral("Tarih")}, C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 C{QStringLiteral("CEKKESIDEEDEN"), QStringLiteral("Çek Kaside Eden")},
                 C{QStringLiteral("VADE"), QStringLiteral("Vade")}, C{QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                 C{QStringLiteral("CEKDURUMU"), QStringLiteral("Durum")}}};
    case BankadakiEvrak::Senetler:
        return {"Bankadaki Senetler ", "Tahsildeki Senetler ", "Senet Durum",
                {C{QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No ")}, C{QStringLiteral("TARIH"), QStringLiteral("Tarih ")},
                 C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 C{QStringLiteral("SENETKESIDEEDEN"), QStringLiteral("Senet Kesi Eden")},
                 C{QStringLiteral("VADE"), QStringLiteral("Vade")}, C{QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                 C{QStringLiteral("SENETDURUMU"), QStringLiteral("Durum")}}};
    // Leaves the switch for the return below it, so the function returns a value on every path.
    // With no default label, a compiler can warn when a new kind is added without a case.
    case BankadakiEvrak::FirmaCekleri: break;
    }
    return {"Firma Çekleri", "Firma Çekleri ", "Çek Durum",
            {C{QStringLiteral("CEKNO"), QStringLiteral("Çek No")}, C{QStringLiteral("KESIDETARIHI"), QStringLiteral("Tarihi")},
             C{QStringLiteral("VERILENKISI"), QStringLiteral("Cari  Kod")}, C{QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad")},
             C{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}, C{QStringLiteral("VADE"), QStringLiteral("Vade")},
             C{QStringLiteral("TUTAR"), QStringLiteral("Tutar")}, C{QStringLiteral("KURADI"), QStringLiteral("Birim")},
             C{QStringLiteral("CEKDURUMU"), QStringLiteral("Durum")}}};
}

} // namespace

BankadakiEvrakFormu::BankadakiEvrakFormu(const QSqlDatabase& db, BankadakiEvrak tur, const QString& bankaKodu,
                                         QWidget* parent)
    : QDialog(parent), m_db(db), m_tur(tur), m_bankaKodu(bankaKodu), m_liste(db)
{
    const PencereTanimi t = pencereTanimi(tur);
    setWindowTitle(QString::fromUtf8(t.baslik));
    auto* v = new QVBoxLayout(this);
    auto* ustYazi = new QLabel(QString::fromUtf8(t.ustYazi), this);
    ustYazi->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    v->addWidget(ustYazi);

    // The bank card's row, read only.
    portfolio::BankaOzeti o;
    // o is declared outside the action because the labels below read it after the action has
    // ended.
    runAction([&] { o = portfolio::bankaOzeti(db, bankaKodu); });
    auto* ust = new QHBoxLayout;
    auto* g = new QGridLayout;
    // Puts a caption at the given column and its value in the next one, so the pairs start at
    // columns 0 and 2. The label is returned to be kept in a member.
    auto deger = [&](int satir, int sutun, const QString& etiket, const QString& metin) {
        auto* l = new QLabel(metin, this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(140);
        g->addWidget(new QLabel(etiket, this), satir, sutun);
        g->addWidget(l, satir, sutun + 1);
        return l;
    };
    BankaKodu = deger(0, 0, QStringLiteral("Banka Kodu"), o.kod);
    BankaAdi = deger(1, 0, QStringLiteral("Banka Adı"), o.ad);
    SubeAdi = deger(2, 0, QStringLiteral("Şube Adı"), o.sube);
    // When o.var is false the totals stay blank, so a bank without data is not shown with a
    // balance of zero.
    NakitToplam = deger(0, 2, QStringLiteral("Nakit Toplam"), o.var ? o.bakiye.format(2) : QString());
    if (tur == BankadakiEvrak::Cekler)
        EvrakToplam = deger(1, 2, QStringLiteral("Çek Toplam"), o.var ? o.cekToplam.format(2) : QString());
    else if (tur == BankadakiEvrak::Senetler)
        EvrakToplam = deger(1, 2, QStringLiteral("Senet Toplam"), o.var ? o.senetToplam.format(2) : QString());
    // EvrakToplam is still null for the firm's cheques, hence the test before use.
    for (QLabel* l : {NakitToplam, EvrakToplam})
        if (l)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ust->addLayout(g);
    auto* grup = new QGroupBox(QString::fromUtf8(t.grup), this);
    auto* gg = new QGridLayout(grup);
    gg->setVerticalSpacing(0);
    for (const portfolio::DurumKutusu& k : portfolio::bankaDurumKutulari(tur)) {
        auto* c = new QCheckBox(k.baslik, grup);
        c->setChecked(k.secili);
        // The box is not in Durumlar yet, so the size is its own index. Boxes run down four rows
        // and then start a new column: index 5 lands in row 1, column 1.
        gg->addWidget(c, int(Durumlar.size()) % 4, int(Durumlar.size()) / 4);
        // The order must stay that of bankaDurumKutulari, since listele matches ticks to status
        // codes by position alone.
        Durumlar << c;
        // clicked is emitted for the user's action but not by setChecked, so code can set several
        // boxes and then call listele once.
        connect(c, &QCheckBox::clicked, this, [this] { runAction([this] { listele(); }); });
    }
    ust->addWidget(grup);
    ust->addStretch(1);
    v->addLayout(ust);

    auto* model = new DatasetModel(&m_liste, this);
    model->setColumns(t.kolonlar);
    auto* gorunum = new ColumnTextModel(this);
    gorunum->setSourceModel(model);
    // A null status is shown as blank; toInt would turn it into 0 and give it the text of code 0.
    // tur is captured by value because the lambda is called long after the constructor has
    // returned.
    gorunum->setColumnText(int(t.kolonlar.size()) - 1, [tur](const QVariant& d) {
        return d.isNull() ? QString() : portfolio::bankaDurumMetni(tur, d.toInt());
    });
    gorunum->setColumnAlignment(int(t.kolonlar.size()) - 1, Qt::AlignLeft | Qt::AlignVCenter);
    Izgara = pickGrid(new QTableView(this));
    Izgara->setModel(gorunum);
    v->addWidget(Izgara, 1);

    auto* alt = new QHBoxLayout;
    Sayi = new QLabel(this);
    Toplam = new QLabel(this);
    alt->addWidget(Sayi);
    alt->addStretch(1);
    alt->addWidget(Toplam);
    // For the firm's cheques OrtVade stays null, and listele skips the average maturity on that
    // account.
    if (tur != BankadakiEvrak::FirmaCekleri) {
        OrtVade = new QLabel(this);
        alt->addWidget(OrtVade);
    }
    v->addLayout(alt);
    resize(900, 560);
    // The first listing has to come last, because listele writes to Sayi and Toplam without
    // testing them.
    runAction([this] { listele(); });
}

void BankadakiEvrakFormu::listele()
{
    QList<bool> isaretler;
    for (QCheckBox* c : Durumlar)
        isaretler << c->isChecked();
    // The box definitions are fetched again and paired with the ticks by index, so both lists must
    // have the same length and order.
    const QList<int> kodlar = portfolio::seciliKodlar(portfolio::bankaDurumKutulari(m_tur), isaretler);
    portfolio::bankadakileriKur(m_liste, m_tur, m_bankaKodu, kodlar);
    m_liste.open();
    // The total is computed by a separate call on the same kind, bank and codes as the list.
    // Changing the filter for one of them alone would make the total disagree with the rows shown.
    const portfolio::ListeToplami t = portfolio::bankadakiToplam(m_db, m_tur, m_bankaKodu, kodlar);
    // The count is taken from the opened list, so this must stay after open.
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(m_liste.recordCount()));
    Toplam->setText(QStringLiteral("Listelenen Toplam Tutar : ") + t.tutar.format(2));
    if (OrtVade)
        OrtVade->setText(portfolio::ortVadeMetni(QStringLiteral("Ort. Vade : "), t.ortVade));
}

void BankadakiEvrakFormu::keyPressEvent(QKeyEvent* e)
{
    // The shared dialog keys get the event first; what they do not take goes to QDialog, which
    // keeps its standard handling such as Esc closing the window.
    if (!applyDialogKeys(this, e))
        QDialog::keyPressEvent(e);
}

} // namespace darvo
