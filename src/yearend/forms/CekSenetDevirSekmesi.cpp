/*
 * Shows one page per kind of item, each with the old year's open items beside those the new year
 * holds, and carries them again on request. The constructor fills one Sayfa per kind with
 * datasets, models, grids and labels, and the other methods reach them through sayfa(). listele()
 * refreshes the left side from the day count and the carry date, yeniYiliGoster() the right side.
 * The step for the full run and the re-carry in aktar() are both built from the day count alone.
 */
#include "yearend/forms/CekSenetDevirSekmesi.h"

#include "db/Dataset.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo::yearend {

using portfolio::EvrakTuru;

namespace {

// The page caption and label beginnings of one kind. They are UTF-8 literals with Turkish letters,
// so they must be read with QString::fromUtf8(); the Latin-1 conversions would garble them.
struct TurMetni {
    const char* sayfa;
    const char* listelenen; // "Listelenen  Alınan Çek : "
    const char* aktarilan;  // "Aktarılan Alınan Çek : "
    const char* tutar;      // "Alınan Cekler Toplan Tutar = "
};

// The entries are found by the numeric value of the kind, so they must stand in the order of
// EvrakTuru, and a new kind needs its entry at the matching position.
const TurMetni& metin(EvrakTuru tur)
{
    static const TurMetni m[] = {
        {"Alınan Çek", "Listelenen  Alınan Çek : ", "Aktarılan Alınan Çek : ", "Alınan Cekler Toplan Tutar = "},
        {"Alınan Senet", "Listelenen  Alınan Senet : ", "Aktarılan  Alınan Senet : ",
         "Alınan Senetler Toplan Tutar = "},
        {"Verilen Çek", "Listelenen  Verilen Çek : ", "Aktarılan Verilen Çek : ", "Verilen Cekler Toplan Tutar = "},
        {"Verilen Senet", "Listelenen  Verilen Senet : ", "Aktarılan Verilen Senet : ",
         "Verilen Senetler Toplan Tutar = "},
    };
    return m[int(tur)];
}

// Gives the fields and headings of one kind's grids, used for both years. izgara() depends on two
// things here: the status is the second column of every kind, and each kind has a VADE column.
QList<DatasetModel::Column> kolonlar(EvrakTuru tur)
{
    using C = DatasetModel::Column;
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // without columns. The empty list after the switch is reached only by a value outside the
    // four.
    switch (tur) {
    case EvrakTuru::AlinanCek:
        return {C{"PORTFOYNO", "Portföy No"}, C{"CEKDURUMU", "Durumu"},   C{"CEKNO", "Çek No"},
                C{"ALINANKISI", "Alınan Kişi"}, C{"VADE", "Vade"},        C{"TUTAR", "Tutar", 2},
                C{"CIROKISI", "Ciro Kişi"},     C{"VERILENBANKAKODU", "Banka"}};
    case EvrakTuru::AlinanSenet:
        return {C{"PORTFOYNO", "Portföy No"}, C{"SENETDURUMU", "Durumu"}, C{"SENETKESIDEEDEN", "Borçlu"},
                C{"ALINANKISI", "Alınan Kişi"}, C{"VADE", "Vade"},          C{"TUTAR", "Tutar", 2},
                C{"CIROKISI", "Ciro Kişi"},     C{"VERILENBANKAKODU", "Banka"}};
    case EvrakTuru::VerilenCek:
        return {C{"CEKNO", "Çek No"}, C{"CEKDURUMU", "Durumu"}, C{"CEKBANKA", "Banka"},
                C{"VERILENKISI", "Verilen Kişi"}, C{"VADE", "Vade"}, C{"TUTAR", "Tutar", 2}};
    case EvrakTuru::VerilenSenet:
        return {C{"INDEXNO", "Senet No"}, C{"SENETDURUMU", "Durumu"}, C{"VERILENKISI", "Verilen Kişi"},
                C{"VADE", "Vade"}, C{"TUTAR", "Tutar", 2}};
    }
    return {};
}

// The status column shows its text.
Choices durumlar(EvrakTuru tur)
{
    Choices c;
    // The upper bound is included: codes for the received kinds run from 0 to BankadanTahsil,
    // those for the given kinds from 0 to 4, which makes five entries. A code outside the range
    // gets no text from this list.
    for (int kod = 0; kod <= (portfolio::alinan(tur) ? portfolio::durum::BankadanTahsil : 4); ++kod)
        c << qMakePair(QVariant(kod), portfolio::alinan(tur) ? portfolio::durumMetni(kod)
                                                            : portfolio::verilenDurumMetni(kod, portfolio::cek(tur)));
    return c;
}

// Sets up a model and its view for one kind. The columns go in first, since the width settings at
// the end need the view's sections to exist.
QTableView* izgara(QWidget* parent, DatasetGridModel* model, EvrakTuru tur)
{
    model->setColumns(kolonlar(tur));
    model->setChoices(QLatin1String(portfolio::tablo(tur).durum), durumlar(tur));
    auto* v = new QTableView(parent);
    v->setModel(model);
    v->horizontalHeader()->setDefaultSectionSize(72);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->verticalHeader()->setDefaultSectionSize(22);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setColumnWidth(1, 130);
    // Found by name because its place differs: VADE is column 4 for three of the kinds but column
    // 3 for VerilenSenet.
    v->setColumnWidth(model->columnOf(QStringLiteral("VADE")), 84);
    return v;
}

} // namespace

CekSenetDevirSekmesi::CekSenetDevirSekmesi(DevirOrtami& ortam, QWidget* parent)
    : DevirSekmesi(ortam, parent), m_gun(new QSpinBox(this)),
      m_listele(new QPushButton(QStringLiteral("&Listele"), this)), m_aktar(new QPushButton(QStringLiteral("Aktar"), this)),
      m_sayfalar(new QTabWidget(this))
{
    setObjectName(QStringLiteral("CekSenetDevir"));
    m_gun->setObjectName(QStringLiteral("CiroBeklenecekGun"));
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a larger
    // default down to 99.
    m_gun->setRange(CekSenetDevri::kEnAzGun, CekSenetDevri::kEnCokGun);
    m_gun->setValue(CekSenetDevri::kVarsayilanGun);
    auto* gunEtiketi = new QLabel(QStringLiteral("Cirolu Ekrak Vadesi kaç gün geçinceye kadar aktarılacak"), this);
    gunEtiketi->setBuddy(m_gun);

    auto* ust = new QHBoxLayout;
    ust->addWidget(devirSecimi());
    if (!ortam.yeniYilVardi()) // the tick is shown only for "Devri Başlat"
        ust->addSpacing(24);
    ust->addWidget(gunEtiketi);
    ust->addWidget(m_gun);
    ust->addSpacing(24);
    ust->addWidget(m_listele);
    ust->addWidget(m_aktar);
    ust->addStretch(1);
    // A re-carry needs a new year that was there already; for a fresh one the items go over with
    // the full run.
    m_aktar->setVisible(ortam.yeniYilVardi());

    for (EvrakTuru tur : CekSenetDevri::turler()) {
        Sayfa& s = sayfa(tur);
        auto* w = new QWidget(m_sayfalar);
        // The left dataset is tied to the old year at once. The right one starts without a
        // connection because there may be no new year yet; izgarayiAc() sets the database each
        // time it opens either of them.
        s.liste = new Dataset(ortam.eskiYil(), this);
        s.yeni = new Dataset(this);
        s.liste->setReadOnly(true);
        s.yeni->setReadOnly(true);
        s.listeModeli = new DatasetGridModel(s.liste, this);
        s.yeniModeli = new DatasetGridModel(s.yeni, this);
        s.listeIzgara = izgara(w, s.listeModeli, tur);
        s.yeniIzgara = izgara(w, s.yeniModeli, tur);
        s.listeSayi = new QLabel(QString::fromUtf8(metin(tur).listelenen) + QStringLiteral("0"), w);
        s.listeTutar = new QLabel(QStringLiteral("Listelenen Tutar : 0"), w);
        s.yeniSayi = new QLabel(QString::fromUtf8(metin(tur).aktarilan) + QStringLiteral("0"), w);
        s.yeniTutar = new QLabel(QStringLiteral("Listelenen Tutar : 0"), w);

        auto* sol = new QVBoxLayout;
        sol->addWidget(new QLabel(QStringLiteral("Bu Yıl"), w));
        sol->addWidget(s.listeIzgara, 1);
        sol->addWidget(s.listeSayi);
        sol->addWidget(s.listeTutar);
        auto* sag = new QVBoxLayout;
        sag->addWidget(new QLabel(QStringLiteral("Yeni Yıl"), w));
        sag->addWidget(s.yeniIzgara, 1);
        sag->addWidget(s.yeniSayi);
        sag->addWidget(s.yeniTutar);
        auto* h = new QHBoxLayout(w);
        h->addLayout(sol, 1);
        h->addLayout(sag, 1);
        m_sayfalar->addTab(w, QString::fromUtf8(metin(tur).sayfa));
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addWidget(m_sayfalar, 1);

    connect(m_listele, &QPushButton::clicked, this, [this] { runAction([this] { listele(); }); });
    connect(m_aktar, &QPushButton::clicked, this, [this] { runAction([this] { aktar(); }); });
    // Must stay after the loop, as it goes through the datasets and labels of every page.
    runAction([this] { yeniYiliGoster(); });
}

CekSenetDevirSekmesi::~CekSenetDevirSekmesi() = default;

// Const, yet it hands out a changeable page: m_sayfa is mutable so that the const getters below
// can share this lookup. The index is the kind's numeric value, as in metin().
CekSenetDevirSekmesi::Sayfa& CekSenetDevirSekmesi::sayfa(EvrakTuru tur) const
{
    return m_sayfa[int(tur)];
}

QString CekSenetDevirSekmesi::baslik() const
{
    return QStringLiteral("Cek / Senet     Devir");
}

// The day count is read when the window asks for the step, so a later change of the spin box does
// not reach a step already made.
std::unique_ptr<DevirAdimi> CekSenetDevirSekmesi::adim() const
{
    return std::make_unique<CekSenetDevri>(ciroBeklenecekGun());
}

int CekSenetDevirSekmesi::ciroBeklenecekGun() const
{
    return m_gun->value();
}

void CekSenetDevirSekmesi::setCiroBeklenecekGun(int gun)
{
    m_gun->setValue(gun);
}

// The carry date is read once for all kinds. For each kind the rows and the summary are asked for
// with the same kind, day count and date, so the labels describe the same selection as the grid.
void CekSenetDevirSekmesi::listele()
{
    const QDate tarih = ortam().devirTarihi();
    for (EvrakTuru tur : CekSenetDevri::turler()) {
        Sayfa& s = sayfa(tur);
        izgarayiAc(s.liste, ortam().eskiYil(), CekSenetDevri::listeSorgusu(tur, ciroBeklenecekGun(), tarih));
        // The count and sum come from a separate summary, so they do not depend on how many rows
        // the grid has loaded.
        const CekSenetDevri::Ozet o = CekSenetDevri::ozet(ortam().eskiYil(), tur, ciroBeklenecekGun(), tarih);
        s.listeSayi->setText(QString::fromUtf8(metin(tur).listelenen) + QString::number(o.adet));
        s.listeTutar->setText(QString::fromUtf8(metin(tur).tutar) + o.tutar.format(2));
    }
}

void CekSenetDevirSekmesi::yeniYiliGoster()
{
    const QSqlDatabase yeni = ortam().yeniYil();
    for (EvrakTuru tur : CekSenetDevri::turler()) {
        Sayfa& s = sayfa(tur);
        // Closed before the connection is tested, so that a page does not stay open on an earlier
        // connection when there is no new year to read.
        s.yeni->close();
        if (!yeni.isValid() || !yeni.isOpen())
            continue;
        // This statement takes no named values; the empty map is passed because izgarayiAc()
        // expects a pair like the one listeSorgusu() gives.
        izgarayiAc(s.yeni, yeni, {CekSenetDevri::yeniYilSorgusu(tur), {}});
        const CekSenetDevri::Ozet o = CekSenetDevri::yeniYilOzeti(yeni, tur);
        s.yeniSayi->setText(QString::fromUtf8(metin(tur).aktarilan) + QString::number(o.adet));
        s.yeniTutar->setText(QString::fromUtf8(metin(tur).tutar) + o.tutar.format(2));
    }
}

// Carries the items of all kinds into the existing new year in one transaction. The day count is
// copied before the run, so the callback does not read the control.
void CekSenetDevirSekmesi::aktar()
{
    const int gun = ciroBeklenecekGun();
    const bool tamam = ortam().yenidenTasi(baslik(), [gun](const DevirBaglami& b) {
        CekSenetDevri adim(gun);
        adim.tasi(b);
        // Part of the same callback, so an exception from the check rolls back the items just
        // carried.
        adim.denetle(b);
    });
    // False means that the run failed or was stopped and nothing was written, so the right-hand
    // side still holds.
    if (!tamam)
        return;
    yeniYiliGoster();
    ortam().yeniYilDegisti();
}

// Returns the whole label and not just the number: twelve listed items of the first kind read
// "Listelenen  Alınan Çek : 12", with the two blanks of the caption.
QString CekSenetDevirSekmesi::listeSayisi(EvrakTuru tur) const
{
    return sayfa(tur).listeSayi->text();
}

// Until the first listing this is the starting text "Listelenen Tutar : 0"; listele() then
// replaces it with the kind's own wording and the sum to two decimals.
QString CekSenetDevirSekmesi::listeTutari(EvrakTuru tur) const
{
    return sayfa(tur).listeTutar->text();
}

QString CekSenetDevirSekmesi::aktarilanSayisi(EvrakTuru tur) const
{
    return sayfa(tur).yeniSayi->text();
}

QString CekSenetDevirSekmesi::aktarilanTutari(EvrakTuru tur) const
{
    return sayfa(tur).yeniTutar->text();
}

QTableView* CekSenetDevirSekmesi::listeIzgarasi(EvrakTuru tur) const
{
    return sayfa(tur).listeIzgara;
}

QTableView* CekSenetDevirSekmesi::yeniIzgara(EvrakTuru tur) const
{
    return sayfa(tur).yeniIzgara;
}

} // namespace darvo::yearend
