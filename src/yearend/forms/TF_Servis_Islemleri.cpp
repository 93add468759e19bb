/*
 * Builds the maintenance window and drives its runs. The constructor makes seven tabs, each
 * pairing a read-only list with a memo and a start button, and each button goes through runAction
 * to its own handler. Handlers that do work pass a lambda to calistir, which executes it under the
 * progress window, mirrors the progress on Gauge1 and rereads the lists after success. The lambda
 * leaves its result in a local of the handler, which then writes it to the memo. Lists and runs
 * use the same connection, and lists, grids and tabs are matched by position alone, so their order
 * must agree.
 */
#include "yearend/forms/TF_Servis_Islemleri.h"

#include "core/Rights.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "yearend/forms/DevirYurutucu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using yearend::DevirIlerlemesi;
using yearend::DevirRaporu;

namespace {

const QString Baslik = QStringLiteral("Servis İşlemleri");
const QString Tamam = QStringLiteral("İşlem Tamalandı");

} // namespace

TF_Servis_Islemleri::TF_Servis_Islemleri(QWidget* parent) : TF_Servis_Islemleri(Connection::main(), parent) {}

// The order matters: sayfa creates the memos and buttons, so the connects must come after the
// tabs, and the lists are opened last, when every dataset has its model and columns.
TF_Servis_Islemleri::TF_Servis_Islemleri(const QSqlDatabase& db, QWidget* parent)
    : ToolPage(QStringLiteral("F_Servis_Islemleri"), Baslik, parent), m_db(db), m_bakim(db)
{
    // Closing deletes the window, so it must be created on the heap, and a pointer kept to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("****   İşlemleri Yapmadan Önce Kesinlikler Yedek Alınız ****"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    const QList<yearend::BakimListesi> listeler = yearend::BakimIslemleri::listeler();
    // Makes the dataset, model and grid of one list. Each call appends to m_listeler and
    // m_gridler, so calling it in the order 0 to 6 is what makes liste(3) return the grid of the
    // fourth tab. listeler() must hold at least seven entries, because at() does not accept a
    // position out of range.
    const auto grid = [this, &listeler](int sira) {
        const yearend::BakimListesi& l = listeler.at(sira);
        auto* ds = new Dataset(m_db, this);
        ds->setSql(l.sql);
        ds->setReadOnly(true);
        m_listeler << ds;
        QList<DatasetModel::Column> kolonlar;
        for (const auto& k : l.kolonlar)
            kolonlar.append({k.alan, k.baslik, k.ondalik});
        auto* model = new DatasetModel(ds, this);
        model->setColumns(kolonlar);
        auto* g = new QTableView(this);
        g->setModel(model);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(20);
        m_gridler << g;
        return g;
    };

    CheckBox1 = new QCheckBox(QStringLiteral("İsim Boşlıklarını Kontrol Et"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The memo and button members have no value until these calls, which fill them by reference.
    // Each tab is added in its own statement, which keeps the grid positions in tab order; nesting
    // several grid() calls in one argument list would leave their order open.
    PageControl1->addTab(sayfa(grid(0), MemoCari, BtnCari, CheckBox1), QStringLiteral("Cari İşlemleri"));
    PageControl1->addTab(sayfa(grid(1), MemoStok, BtnStok), QStringLiteral("Stok İşlemleri"));
    PageControl1->addTab(sayfa(grid(2), Memo7, BtnFatura), QStringLiteral("Fatura"));
    PageControl1->addTab(sayfa(grid(3), MemoBanka, BtnBanka), QStringLiteral("Banka İşlemleri"));
    PageControl1->addTab(sayfa(grid(4), MemoPersonel, BtnPersonel), QStringLiteral("Personel İşlemleri"));
    PageControl1->addTab(sayfa(grid(5), MemoCekSenet, BtnCekSenet), QStringLiteral("Çek / Senet"));
    PageControl1->addTab(sayfa(grid(6), MemoArtirim, BtnArtirim), QStringLiteral("Artırımları Kontrol Et"));
    // The seven captions all in view: the window opens wide enough for them
    // (they fit a laptop screen) instead of hiding some behind arrows.
    PageControl1->setUsesScrollButtons(false);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    BtnKapat = closeButton(QStringLiteral("Kapat"), QStringLiteral("BtnKapat"));
    auto* alt = new QHBoxLayout;
    alt->addWidget(Gauge1, 1);
    alt->addWidget(BtnKapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(PageControl1, 1);
    l->addLayout(alt);

    connect(BtnCari, &QPushButton::clicked, this, [this] { runAction([this] { cariBaslat(); }); });
    connect(BtnStok, &QPushButton::clicked, this, [this] { runAction([this] { stokBaslat(); }); });
    connect(BtnFatura, &QPushButton::clicked, this, [this] { runAction([this] { faturaBaslat(); }); });
    connect(BtnBanka, &QPushButton::clicked, this, [this] { runAction([this] { bankaBaslat(); }); });
    connect(BtnPersonel, &QPushButton::clicked, this, [this] { runAction([this] { personelBaslat(); }); });
    connect(BtnCekSenet, &QPushButton::clicked, this, [this] { runAction([this] { cekSenetBaslat(); }); });
    connect(BtnArtirim, &QPushButton::clicked, this, [this] { runAction([this] { artirimBaslat(); }); });

    for (Dataset* ds : m_listeler)
        ds->open();
    PageControl1->setCurrentIndex(0);
    resize(900, 600);
}

TF_Servis_Islemleri::~TF_Servis_Islemleri() = default;

// Lays out one tab, list to the left and memo above button to the right, in the ratio 3 to 2.
// `memo` and `buton` are references to the caller's pointers and are overwritten with the new
// widgets. `ust`, when given, goes above the memo and is taken over by the page once the layouts
// are joined.
QWidget* TF_Servis_Islemleri::sayfa(QTableView* grid, QPlainTextEdit*& memo, QPushButton*& buton, QWidget* ust)
{
    auto* w = new QWidget(this);
    memo = new QPlainTextEdit(w);
    memo->setReadOnly(true);
    buton = new QPushButton(QStringLiteral("Başlat"), w);
    auto* sag = new QVBoxLayout;
    if (ust)
        sag->addWidget(ust);
    sag->addWidget(memo, 1);
    sag->addWidget(buton);
    auto* l = new QHBoxLayout(w);
    grid->setParent(w);
    l->addWidget(grid, 3);
    l->addLayout(sag, 2);
    return w;
}

// Gives null for a position without a grid, such as -1 or 7, since value() falls back to a
// default.
QTableView* TF_Servis_Islemleri::liste(int sayfa) const
{
    return m_gridler.value(sayfa);
}

// Both rights are needed; when the change right is refused, the add right is not asked.
bool TF_Servis_Islemleri::haklarVar() const
{
    return checkRight(QStringLiteral("s008"), hak::Degistir) && checkRight(QStringLiteral("s008"), hak::Ekle);
}

// `is` returns nothing, so a caller gets its result out through the lambda's captures and may read
// it only after true. On false the lists are not reread and the gauge stays where the run left it,
// until the next run sets it to 0.
bool TF_Servis_Islemleri::calistir(const QString& baslik, const std::function<void(DevirIlerlemesi&)>& is)
{
    Gauge1->setValue(0);
    const auto sonuc = yearend::pencereliCalistir(this, baslik, [&](DevirIlerlemesi& ilerleme) {
        const auto bildir = ilerleme.bildir;
        // The reporter already in place is copied first and called from the new one, so both the
        // progress window and the gauge follow the run. It may be empty, hence the test. 50 of 200
        // shows 25 and 199 of 200 shows 99, as the division drops the rest; a total of 0 shows 0
        // instead of dividing by zero. It touches a widget, so the work must report from the GUI
        // thread.
        ilerleme.bildir = [this, bildir](const QString& adim, qint64 yapilan, qint64 toplam) {
            if (bildir)
                bildir(adim, yapilan, toplam);
            Gauge1->setValue(toplam > 0 ? int(yapilan * 100 / toplam) : 0);
        };
        is(ilerleme);
        // The empty report only satisfies the signature; success is read from whether a value came
        // back, not from its content.
        return DevirRaporu{};
    });
    if (!sonuc)
        return false;
    // The last progress report may have stopped short of the total, or none may have come, so the
    // full gauge is set here.
    Gauge1->setValue(100);
    listeleriYenile();
    return true;
}

void TF_Servis_Islemleri::listeleriYenile()
{
    for (Dataset* ds : m_listeler)
        if (ds->isActive())
            ds->refresh();
}

// The rights are asked before the memo is cleared, so a refusal keeps the text of the previous
// run, while a failed or stopped run leaves the memo empty.
void TF_Servis_Islemleri::cariBaslat()
{
    if (!haklarVar())
        return;
    MemoCari->clear();
    yearend::CariOnarimSonucu s;
    // Read once before the run starts, so the run works with a single value throughout.
    const bool bosluklar = CheckBox1->isChecked();
    if (!calistir(QStringLiteral("Cari İşlemleri"), [&](DevirIlerlemesi& i) { s = m_bakim.cariOnar(bosluklar, i); }))
        return;
    MemoCari->appendPlainText(QStringLiteral("Boşluğu silinen cari kod: %1").arg(s.bosluguSilinen));
    MemoCari->appendPlainText(QStringLiteral("Yeniden işlenen bordro satırı: %1").arg(s.yenidenIslenen));
    MemoCari->appendPlainText(QStringLiteral("Silinen boş devir satırı: %1").arg(s.silinenAcilis));
    MemoCari->appendPlainText(QStringLiteral("Silinen sahipsiz kurlu satır: %1").arg(s.silinenKurlu));
    MemoCari->appendPlainText(QStringLiteral("Riski düzeltilen cari: %1").arg(s.duzeltilenRisk));
    bildirimGoster(Baslik, Tamam);
}

void TF_Servis_Islemleri::stokBaslat()
{
    if (!haklarVar())
        return;
    MemoStok->clear();
    if (!calistir(QStringLiteral("Stok İşlemleri"), [&](DevirIlerlemesi& i) { m_bakim.stokOnar(i); }))
        return;
    // stokOnar hands back no counts, so the memo gets a fixed line.
    MemoStok->appendPlainText(QStringLiteral("Stok miktarları, depo ve parti toplamları hareketlerden yeniden hesaplandı."));
    bildirimGoster(Baslik, Tamam);
}

// The returned lines are themselves the result, so no closing notice follows; with no lines the
// memo stays empty.
void TF_Servis_Islemleri::faturaBaslat()
{
    Memo7->clear();
    QStringList satirlar;
    if (!calistir(QStringLiteral("Fatura"), [&](DevirIlerlemesi& i) { satirlar = m_bakim.faturaKontrol(i); }))
        return;
    for (const QString& s : satirlar)
        Memo7->appendPlainText(s);
}

void TF_Servis_Islemleri::bankaBaslat()
{
    haklarVar();
}

void TF_Servis_Islemleri::personelBaslat()
{
    haklarVar();
}

void TF_Servis_Islemleri::cekSenetBaslat()
{
    if (!haklarVar())
        return;
    MemoCekSenet->clear();
    yearend::EvrakTemizligiSonucu s;
    if (!calistir(QStringLiteral("Çek / Senet"), [&](DevirIlerlemesi& i) { s = m_bakim.bosEvrakSil(i); }))
        return;
    MemoCekSenet->appendPlainText(QStringLiteral("Silinen boş alınan senet: %1").arg(s.senetAlinan));
    MemoCekSenet->appendPlainText(QStringLiteral("Silinen boş verilen senet: %1").arg(s.senetVerilen));
    MemoCekSenet->appendPlainText(QStringLiteral("Silinen boş alınan çek: %1").arg(s.cekAlinan));
    MemoCekSenet->appendPlainText(QStringLiteral("Silinen boş verilen çek: %1").arg(s.cekVerilen));
    bildirimGoster(Baslik, Tamam);
}

void TF_Servis_Islemleri::artirimBaslat()
{
    if (!haklarVar())
        return;
    MemoArtirim->clear();
    QList<yearend::ArtirimSonucu> sonuc;
    if (!calistir(QStringLiteral("Artırımları Kontrol Et"),
                  [&](DevirIlerlemesi& i) { sonuc = m_bakim.artirimlariDuzelt(i); }))
        return;
    // Only generators whose value moved are listed: 12 before and 15 after gives "12 -> 15" behind
    // the name, while 12 and 12 gives no line.
    for (const yearend::ArtirimSonucu& s : sonuc)
        if (s.sonraki != s.onceki)
            MemoArtirim->appendPlainText(QStringLiteral("%1: %2 -> %3").arg(s.uretec).arg(s.onceki).arg(s.sonraki));
    // The memo was cleared above, so empty text here means that no generator changed.
    if (MemoArtirim->toPlainText().isEmpty())
        MemoArtirim->appendPlainText(QStringLiteral("Bütün artırımlar tablolarının önünde."));
}

} // namespace darvo
