/*
 * Holds two report windows that follow the same path: the constructor fills the inputs, rapor()
 * turns their present state into a report by querying the database, and yazdir() hands that report
 * to the print window. Each print queries afresh, so nothing is carried over from one report to
 * the next. The criteria window can end without a report when no cash box is chosen; the daily
 * window needs only a date.
 */
#include "treasury/forms/KasaRaporFormlari.h"
#include "core/Lookups.h"
#include "ui/TarihKutusu.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "report/Report.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaKart.h"
#include "treasury/KasaRaporlari.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo {

// ------------------------------------------------------------ Kasa Kriter

TF_Kasa_Kriter::TF_Kasa_Kriter(QWidget* parent) : TF_Kasa_Kriter(Connection::main(), parent) {}

// The connection handle is kept in m_db because rapor() queries through it long after the window
// is built.
TF_Kasa_Kriter::TF_Kasa_Kriter(const QSqlDatabase& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Kasa_Kriter"));
    setWindowTitle(QStringLiteral("Kasa Kriter"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    KasaKodu = new QComboBox(this);
    KasaAdi = new QComboBox(this);
    g->addWidget(new QLabel(QStringLiteral("Kasa Kod :"), this), 0, 0);
    g->addWidget(KasaKodu, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kasa Adı :"), this), 1, 0);
    g->addWidget(KasaAdi, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    HareketTarihleri = new QGroupBox(QStringLiteral("Hareket Tarihleri "), this);
    // Qt disables the contents of a checkable group box when it is unticked, so the tick both
    // greys out the dates and switches the date limit off in rapor().
    HareketTarihleri->setCheckable(true);
    HareketTarihleri->setChecked(true);
    auto* t = new QHBoxLayout(HareketTarihleri);
    const QDate bugun = QDate::currentDate();
    // The period starts as the current year to date: opened on 15 March, it runs from 1 January to
    // 15 March.
    Bas = tarihKutusu(QDate(bugun.year(), 1, 1), HareketTarihleri);
    Bit = tarihKutusu(bugun, HareketTarihleri);
    t->addWidget(Bas);
    t->addWidget(Bit);
    v->addWidget(HareketTarihleri);

    auto* hareket = new QGroupBox(QStringLiteral("Hareket"), this);
    auto* h = new QHBoxLayout(hareket);
    Hepsi = new QRadioButton(QStringLiteral("Hepsi"), hareket);
    Devir = new QRadioButton(QStringLiteral("Devir"), hareket);
    Giris = new QRadioButton(QStringLiteral("Giriş"), hareket);
    Cikis = new QRadioButton(QStringLiteral("Çıkış"), hareket);
    // Radio buttons with the same parent exclude each other in Qt, so exactly one of the four is
    // on from here, and rapor() can rely on that.
    Hepsi->setChecked(true);
    for (QRadioButton* r : {Hepsi, Devir, Giris, Cikis})
        h->addWidget(r);
    v->addWidget(hareket);

    auto* m = new QHBoxLayout;
    Merkez = new QComboBox(this);
    m->addWidget(new QLabel(QStringLiteral("Sorumluluk Merkezi"), this));
    m->addWidget(Merkez, 1);
    v->addLayout(m);

    // The row helper gets the two button members to fill in, along with the action for printing.
    v->addLayout(yazdirIptalSatiri(this, BtnYazdir, BtnIptal, [this] { yazdir(); }));

    runAction([this] {
        hesapCiftiKur(KasaKodu, KasaAdi, treasury::kasaHesaplari(m_db), QStringLiteral("<Seçimsiz>"));
        fillFilterLookup(Merkez, lookup(m_db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
        // The user's own centre is the preset.
        bool sayi = false;
        // The setting is text. If it is blank or not a number, sayi stays false and the search is
        // skipped, rather than looking for centre 0.
        const int merkez = Session::instance().Ayarlar.OturumSMerkezi.toInt(&sayi);
        const int i = sayi ? Merkez->findData(merkez) : -1;
        // findData() gives -1 for a centre that is not in the list, such as one no longer active;
        // the combo then keeps the entry it had.
        if (i >= 0)
            Merkez->setCurrentIndex(i);
    });
    resize(480, 260);
}

// Stops before any query when no cash box is chosen. Otherwise it gathers the filter, lists the
// movements and builds the header and the rows from that same list.
std::optional<report::Report> TF_Kasa_Kriter::rapor()
{
    // The code is taken from the entry's data, not its text, so the "<Seçimsiz>" entry is not
    // mistaken for a cash box.
    const QString kod = KasaKodu->currentData().toString();
    if (kod.isEmpty()) {
        uyariGoster(QStringLiteral("Lütfen Kasa Seçimi yapınız"));
        KasaKodu->setFocus();
        return std::nullopt;
    }
    treasury::KasaHareketFiltresi f;
    // "Hepsi" turns on all three flags; any other choice turns on just its own. With "Giriş"
    // chosen, devir is false, giris true and cikis false.
    f.devir = Hepsi->isChecked() || Devir->isChecked();
    f.giris = Hepsi->isChecked() || Giris->isChecked();
    f.cikis = Hepsi->isChecked() || Cikis->isChecked();
    // The two dates are passed on even when the limit is off; this flag tells whether they count.
    f.tarihSiniri = HareketTarihleri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.merkez = chosenFilterKey(Merkez);
    Dataset hareketler(m_db);
    // Must come before the header is made, since kasaHareketBasligi() is given the listed
    // movements.
    treasury::KasaKart::hareketleriListele(hareketler, kod, f);
    const treasury::KasaHareketBasligi b = treasury::kasaHareketBasligi(m_db, kod, f, hareketler);
    return treasury::kasaHareketDokumu(report::FirmaBasligi::oku(m_db), b,
                                       report::TableSource::fromDataset(hareketler));
}

void TF_Kasa_Kriter::yazdir()
{
    runAction([this] {
        // An empty result means the user has already been told to choose a cash box, so there is
        // nothing more to show here.
        if (const auto r = rapor())
            report::Yazdir(*r, this);
    });
}

// ---------------------------------------------------- Özel Hareket Raporu

TF_Ozek_Hareket_Raporu::TF_Ozek_Hareket_Raporu(QWidget* parent) : TF_Ozek_Hareket_Raporu(Connection::main(), parent) {}

TF_Ozek_Hareket_Raporu::TF_Ozek_Hareket_Raporu(const QSqlDatabase& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Ozek_Hareket_Raporu"));
    setWindowTitle(QStringLiteral("Özel Hareket Raporu "));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("** Kasanın günlük kareket analizini veriri**"), this));
    auto* h = new QHBoxLayout;
    // Starts at today; the value is read again at each print, so the day can be changed between
    // reports.
    Tarih = tarihKutusu(QDate::currentDate(), this);
    BtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    h->addWidget(Tarih);
    h->addWidget(BtnYazdir);
    h->addWidget(BtnKapat);
    v->addLayout(h);
    v->addStretch(1);
    connect(BtnYazdir, &QPushButton::clicked, this, [this] { yazdir(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { closeForm(this); });
    resize(360, 120);
}

// Reads the company heading and the day's rows anew on each call, and has no empty result to check
// for, unlike the criteria window.
report::Report TF_Ozek_Hareket_Raporu::rapor() const
{
    return treasury::ozelHareketDokumu(report::FirmaBasligi::oku(m_db),
                                       treasury::ozelHareketSatirlari(m_db, Tarih->date()));
}

void TF_Ozek_Hareket_Raporu::yazdir()
{
    runAction([this] { report::Yazdir(rapor(), this); });
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is handled here and takes
// the same way out as the "Kapat" button.
void TF_Ozek_Hareket_Raporu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeForm(this);
        return;
    }
    // Other keys go to the base class, which ignores those it has no use for, so that they can
    // travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

} // namespace darvo
