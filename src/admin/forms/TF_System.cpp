/*
 * Runs the server tools (backup, restore, log, statistics, stop, start and checks) from a page
 * with four tabs. FormActivate turns away users who may not use it, asks for the password once and
 * creates m_araclar with it; until then no operation runs. The button handlers go through
 * calistirIslem, which writes the operation's lines into a grid as they arrive and shows an error
 * at the end. The work holds the interface's thread, so the lines are painted by hand. Closing the
 * page starts the database again if the tools had stopped it.
 */
#include "admin/forms/TF_System.h"

#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace darvo {

namespace {

// One column without headers, read only, where a line of text takes one row of fixed height;
// wrapping is off, so a long line stays on its row.
QTableWidget* satirGridi(QWidget* parent)
{
    auto* g = new QTableWidget(0, 1, parent);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    return g;
}

QPushButton* tus(const QString& yazi, QWidget* parent)
{
    auto* b = new QPushButton(yazi, parent);
    b->setAutoDefault(false);
    b->setMinimumWidth(140);
    return b;
}

// A tab: the row of controls above the grid.
QWidget* sayfa(QWidget* parent, QLayout* ust, QTableWidget* grid)
{
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->addLayout(ust);
    v->addWidget(grid, 1);
    return w;
}

// One more line at the foot of the grid, chosen and painted, so the user
// sees the service's progress while it runs on. A verbose backup reports
// thousands of lines; the grid is painted at most every few hundredths of a
// second, and once more at the end.
void satirEkle(QTableWidget* grid, const QString& satir, QElapsedTimer& boyandi)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, 0, new QTableWidgetItem(satir));
    grid->setCurrentCell(row, 0);
    // A timer never started counts as due, so the first line is painted at once. With lines at 0,
    // 10, 30 and 45 ms, those at 0 and 45 are painted, and the wait starts anew from there.
    if (!boyandi.isValid() || boyandi.elapsed() >= 40) {
        grid->scrollToItem(grid->item(row, 0));
        grid->repaint();
        boyandi.restart();
    }
}

} // namespace

// Takes the firm file and the user from the session as they are when the page is made; later
// changes to the session do not reach it.
TF_System::TF_System(QWidget* parent)
    : TF_System(Settings(), Session::instance().AktifFirmaDosyasi, Session::instance().AktifKullanici,
                admin::sistemKapatmasi(), parent)
{
}

TF_System::TF_System(Settings settings, QString firmaDosyasi, QString kullanici,
                     std::shared_ptr<admin::BilgisayarKapatma> kapatma, QWidget* parent)
    : ToolPage(QStringLiteral("F_System"), QStringLiteral("Kullanıcı ve Sistem Ayarları"), parent),
      m_settings(std::move(settings)),
      m_firmaDosyasi(std::move(firmaDosyasi)),
      m_kullanici(std::move(kullanici)),
      m_kapatma(std::move(kapatma))
{
    // The page deletes itself once closed, so it must be created with new and not be used after it
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

TF_System::~TF_System() = default;

void TF_System::build()
{
    Sayfalar = new QTabWidget(this);

    // "&3 Yedekleme"
    BtnYedekAl = tus(QStringLiteral("&Yedek Al"), this);
    CbKapat = new QCheckBox(QStringLiteral("Yedek Alma İşlemi Bitince Bilgisayarı Kapat "), this);
    GridYedek = satirGridi(this);
    auto* ust1 = new QHBoxLayout;
    ust1->addWidget(BtnYedekAl);
    ust1->addSpacing(16);
    ust1->addWidget(CbKapat);
    ust1->addStretch(1);
    Sayfalar->addTab(sayfa(Sayfalar, ust1, GridYedek), QStringLiteral("&3 Yedekleme"));

    // "&4 Yedekten Geri Alma"
    BtnGeriAl = tus(QStringLiteral("&Geri Al"), this);
    YedekListesi = new QListWidget(this);
    YedekListesi->setFixedHeight(120);
    YedekListesi->setMinimumWidth(420);
    auto* ust2 = new QHBoxLayout;
    auto* tusSutunu = new QVBoxLayout;
    tusSutunu->addWidget(BtnGeriAl);
    tusSutunu->addStretch(1);
    ust2->addLayout(tusSutunu);
    ust2->addSpacing(16);
    ust2->addWidget(YedekListesi);
    ust2->addStretch(1);
    GridGeriAl = satirGridi(this);
    Sayfalar->addTab(sayfa(Sayfalar, ust2, GridGeriAl), QStringLiteral("&4 Yedekten Geri Alma"));

    // "&3 Server Durumu"
    BtnLog = tus(QStringLiteral("Server Log Dosyası"), this);
    BtnDurdur = tus(QStringLiteral("Server'i Durdur"), this);
    BtnCalistir = tus(QStringLiteral("Server'i Çalıştır"), this);
    BtnIstatistik = tus(QStringLiteral("Database İstatistik"), this);
    auto* ust3 = new QHBoxLayout;
    for (QPushButton* b : {BtnLog, BtnDurdur, BtnCalistir, BtnIstatistik})
        ust3->addWidget(b);
    ust3->addStretch(1);
    GridDurum = satirGridi(this);
    Sayfalar->addTab(sayfa(Sayfalar, ust3, GridDurum), QStringLiteral("&3 Server Durumu"));

    // "&5 Database Hataları"
    BtnBasla = tus(QStringLiteral("&İşleme Başla"), this);
    CbYarimKalan = new QCheckBox(QStringLiteral("Yarım Kalan İşleri Temizle"), this);
    CbSweep = new QCheckBox(QStringLiteral("Silinmiş Kayıtları Temizle (Sweep)"), this);
    CbDuzelt = new QCheckBox(QStringLiteral("Database'i Düzelt"), this);
    auto* ust4 = new QHBoxLayout;
    ust4->addWidget(BtnBasla);
    ust4->addSpacing(16);
    for (QCheckBox* c : {CbYarimKalan, CbSweep, CbDuzelt})
        ust4->addWidget(c);
    ust4->addStretch(1);
    GridHata = satirGridi(this);
    Sayfalar->addTab(sayfa(Sayfalar, ust4, GridHata), QStringLiteral("&5 Database Hataları"));

    BtnTamam = tus(QStringLiteral("&Tamam"), this);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(BtnTamam);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Sayfalar, 1);
    v->addLayout(alt);
    Sayfalar->setCurrentIndex(0);

    connect(BtnYedekAl, &QPushButton::clicked, this, [this] { YedekAl(); });
    connect(BtnGeriAl, &QPushButton::clicked, this, [this] { GeriAl(); });
    connect(BtnLog, &QPushButton::clicked, this, [this] { LogGoster(); });
    connect(BtnDurdur, &QPushButton::clicked, this, [this] { Durdur(); });
    connect(BtnCalistir, &QPushButton::clicked, this, [this] { Calistir(); });
    connect(BtnIstatistik, &QPushButton::clicked, this, [this] { Istatistik(); });
    connect(BtnBasla, &QPushButton::clicked, this, [this] { IslemeBasla(); });
    connect(BtnTamam, &QPushButton::clicked, this, [this] { closeForm(this); });
    resize(1100, 600);
}

bool TF_System::pageKeyPress(QKeyEvent* e)
{
    // The keypad flag is masked out, so Esc closes the page with or without it, while Shift+Esc
    // and the like go on to the base class.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
        closeForm(this);
        return true;
    }
    return ToolPage::pageKeyPress(e);
}

// May run more than once: the list of backups is read anew every time, while the check of the user
// and the password question belong to the first run only.
void TF_System::FormActivate()
{
    takeRequest();
    yedekListesiniDoldur();
    if (m_soruldu)
        return;
    // Set before the dialogs open, because closing one can activate the page again and would bring
    // up the question a second time.
    m_soruldu = true;
    // A user who may not use the window is told so before being asked for
    // a password the window would not use.
    if (!admin::sistemKullanicisi(m_kullanici)) {
        bildirimGoster(QStringLiteral("Bilgi"), admin::sistemKullanicisiDegilMetni());
        kapanacak();
        return;
    }
    InputRequest soru;
    soru.baslik = QStringLiteral("Şifre Giriniz");
    soru.soru = QStringLiteral("Şifre Giriniz");
    soru.gizli = true;
    const std::optional<QString> sifre = InputQuery(soru, this);
    if (!sifre) {
        kapanacak();
        return;
    }
    m_araclar = std::make_unique<admin::SunucuAraclari>(m_settings, m_firmaDosyasi, *sifre, m_kapatma);
}

// Closing waits for the next turn of the event loop, so that FormActivate has returned before the
// page goes away. With the page as the timer's context, nothing happens if it is gone by then.
void TF_System::kapanacak()
{
    QTimer::singleShot(0, this, [this] { closeForm(this); });
}

// Keeps the user's choice across the refill by its text; a backup that is no longer listed leaves
// nothing chosen.
void TF_System::yedekListesiniDoldur()
{
    const QString secili = YedekListesi->currentItem() ? YedekListesi->currentItem()->text() : QString();
    YedekListesi->clear();
    YedekListesi->addItems(admin::geriAlinacakYedekler(admin::sunucuYerleri(m_settings, m_firmaDosyasi).yedekKlasoru));
    const QList<QListWidgetItem*> bulunan = YedekListesi->findItems(secili, Qt::MatchExactly);
    if (!secili.isEmpty() && !bulunan.isEmpty())
        YedekListesi->setCurrentItem(bulunan.first());
}

// Common frame of the operations. The operation runs synchronously with a callback that appends
// lines to the grid, which is why the callback may refer to the local timer. The result is handed
// back after any error text has been shown, so callers only handle success. Without a password it
// returns a failure and shows no message box.
admin::IslemSonucu TF_System::calistirIslem(
    QPushButton* tusu, QTableWidget* grid,
    const std::function<admin::IslemSonucu(const admin::SunucuAraclari::Satirlar&)>& is)
{
    if (!m_araclar)
        return {false, QStringLiteral("Şifre girilmedi."), {}};
    if (grid)
        grid->setRowCount(0);
    tusu->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    admin::IslemSonucu sonuc;
    QElapsedTimer boyandi;
    runAction([&] {
        sonuc = is([grid, &boyandi](const QString& satir) {
            if (grid)
                satirEkle(grid, satir, boyandi);
        });
    });
    // Lines added within the last 40 ms may not be painted yet, so the end of the grid is shown
    // once more.
    if (grid && grid->rowCount() > 0) {
        grid->scrollToItem(grid->item(grid->rowCount() - 1, 0));
        grid->repaint();
    }
    QApplication::restoreOverrideCursor();
    tusu->setEnabled(true);
    // Comes after the cursor and the button are restored, so the message box is not shown under a
    // wait cursor. A failure without a text stays silent here.
    if (!sonuc.basarili && !sonuc.hata.isEmpty())
        UyariEkrani(1, QStringLiteral("Hata"), sonuc.hata, QStringLiteral("Tamam"), {}, false, this);
    return sonuc;
}

void TF_System::YedekAl()
{
    // Read before the start, so ticking or clearing the box during the backup has no effect on it.
    const bool kapat = CbKapat->isChecked();
    const admin::IslemSonucu s = calistirIslem(BtnYedekAl, GridYedek, [this, kapat](const auto& satirlar) {
        return m_araclar->yedekAl(kapat, satirlar);
    });
    if (s.basarili) {
        yedekListesiniDoldur();
        bildirimGoster(QStringLiteral("Bilgi"), admin::SunucuAraclari::yedekTamamMetni());
    }
}

void TF_System::GeriAl()
{
    const QString ad = YedekListesi->currentItem() ? YedekListesi->currentItem()->text() : QString();
    if (ad.isEmpty()) {
        UyariEkrani(0, QStringLiteral("Uyarı"), admin::SunucuAraclari::yedekSecilmediMetni(), QStringLiteral("Tamam"),
                    {}, false, this);
        return;
    }
    const admin::IslemSonucu s = calistirIslem(BtnGeriAl, GridGeriAl, [this, ad](const auto& satirlar) {
        return m_araclar->geriAl(ad, satirlar);
    });
    if (s.basarili)
        bildirimGoster(QStringLiteral("Bilgi"), admin::SunucuAraclari::geriAlmaTamamMetni());
}

// Shares GridDurum with Istatistik, so each of the two clears the other's lines.
void TF_System::LogGoster()
{
    calistirIslem(BtnLog, GridDurum, [this](const auto& satirlar) { return m_araclar->sunucuGunlugu(satirlar); });
}

void TF_System::Istatistik()
{
    calistirIslem(BtnIstatistik, GridDurum, [this](const auto& satirlar) { return m_araclar->istatistik(satirlar); });
}

// Passes no grid, as does Calistir: neither reports lines, and GridDurum keeps what it shows.
// Success is silent, and only an error brings a box.
void TF_System::Durdur()
{
    calistirIslem(BtnDurdur, nullptr, [this](const auto&) { return m_araclar->durdur(); });
}

void TF_System::Calistir()
{
    calistirIslem(BtnCalistir, nullptr, [this](const auto&) { return m_araclar->calistir(); });
}

// The three ticks are passed together in one call; when none is set, dogrula is still called with
// all of them false.
void TF_System::IslemeBasla()
{
    admin::SunucuAraclari::Dogrulama d;
    d.yarimKalanlar = CbYarimKalan->isChecked();
    d.sweep = CbSweep->isChecked();
    d.duzelt = CbDuzelt->isChecked();
    const admin::IslemSonucu s =
        calistirIslem(BtnBasla, GridHata, [this, d](const auto& satirlar) { return m_araclar->dogrula(d, satirlar); });
    // A sound database makes the engine say nothing: the grid says it ran.
    if (s.basarili && GridHata->rowCount() == 0) {
        // A fresh timer makes satirEkle paint this line at once.
        QElapsedTimer boyandi;
        satirEkle(GridHata, QStringLiteral("İşlem tamamlandı, bir sorun bildirilmedi."), boyandi);
    }
}

// m_araclar is null if the password was never given, and then there is nothing to start. A failed
// start is reported but does not keep the page open. The tools are dropped before the base class
// handles the event.
void TF_System::closeEvent(QCloseEvent* event)
{
    // The session that resumes after this window needs its database online.
    if (m_araclar && m_araclar->kapattigi()) {
        const admin::IslemSonucu s = m_araclar->calistir();
        if (!s.basarili)
            UyariEkrani(1, QStringLiteral("Hata"), s.hata, QStringLiteral("Tamam"), {}, false, this);
    }
    m_araclar.reset();
    ToolPage::closeEvent(event);
}

} // namespace darvo
