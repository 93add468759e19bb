/*
 * Builds a window over one user's row and two grids of series, with the form's boxes bound by
 * column name to ds() and the grids showing datasets owned by m_kurallar. Both constructors end in
 * build(), which ties the rules to ds(), opens them and then makes the parts. Edits reach ds()
 * through the bindings; its state changes switch Kaydet and Iptal, and a finished post calls
 * KullaniciYenile. The choosers all go through sec() and write the path into ds() or into the
 * current invoice series row, without posting it.
 */
#include "shell/forms/TF_Kullanici_Parametreleri.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "ui/ChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "ui/DbNavigator.h"
#include "ui/ErrorReporting.h"
#include "ui/ListEditorForm.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace darvo {

namespace {

// Qt's file dialog takes the patterns inside the parentheses as the filter, separated by spaces;
// the text before them is only shown.
const QString kDizaynSuzgeci = QStringLiteral("Fatura Dizayn soyaları (*.Mvr *.fr3)");
const QString kXsltSuzgeci = QStringLiteral("Xslt  Dosyaları (*.XSLT)");

// The filter is unused when klasor is set, as the folder dialog takes none. Both dialogs return an
// empty string when the user cancels, and the callers rely on that.
QString sistemDiyalogu(QWidget* parent, const QString& baslik, const QString& suzgec, bool klasor)
{
    if (klasor)
        return QFileDialog::getExistingDirectory(parent, baslik);
    return QFileDialog::getOpenFileName(parent, baslik, QString(), suzgec);
}

} // namespace

TF_Kullanici_Parametreleri::TF_Kullanici_Parametreleri(QWidget* parent)
    : TF_Kullanici_Parametreleri(Connection::main(), Session::instance().AktifKullanici, parent)
{
}

// The rules object is made in the initializer list because build() uses it from its first steps.
TF_Kullanici_Parametreleri::TF_Kullanici_Parametreleri(const QSqlDatabase& db, const QString& oturumKullanicisi,
                                                       QWidget* parent)
    : KartForm(parent), m_kurallar(std::make_unique<KullaniciParametreleri>(db, oturumKullanicisi))
{
    build();
}

// The explicit deletes are needed because m_kurallar, a member, is destroyed right after this
// body, while child widgets and models would live on until the QObject base is destroyed. Each
// view goes before its model. Deleting a child also takes it off its parent's list, so nothing is
// deleted twice.
TF_Kullanici_Parametreleri::~TF_Kullanici_Parametreleri()
{
    // The grids, their models and navigators go before the series lists
    // they show, which the rules own.
    delete FaturaSerileri;
    delete IrsaliyeSerileri;
    delete FaturaSeriNav;
    delete IrsaliyeSeriNav;
    delete m_faturaModel;
    delete m_irsaliyeModel;
}

// DosyaSecici is looked at on each call, so a replacement set while the window is open works from
// the next click.
QString TF_Kullanici_Parametreleri::sec(const QString& baslik, const QString& suzgec, bool klasor)
{
    return DosyaSecici ? DosyaSecici(this, baslik, suzgec, klasor) : sistemDiyalogu(this, baslik, suzgec, klasor);
}

// The order of steps matters: rules bound, then opened, then the parts, then the buttons, and only
// then the state handler, which uses Kaydet and Iptal and would otherwise meet null pointers.
void TF_Kullanici_Parametreleri::build()
{
    setObjectName(QStringLiteral("F_Kullanici_Parametreleri"));
    setWindowTitle(QStringLiteral("Kullanıcı Parametreleri"));
    m_kurallar->bagla(ds());
    nav()->setDataSourceCaption(QStringLiteral("Kullanıcı"));
    // The user's one row: nothing to move to, add, remove, find or print.
    for (auto b : {TDBLabel::Onceki, TDBLabel::Sonraki, TDBLabel::Ekle, TDBLabel::Sil, TDBLabel::Bul, TDBLabel::Yazdir})
        nav()->setButtonVisible(b, false);
    // Comes before the parts below, which ask the rules for their choice lists and series.
    m_kurallar->ac();

    auto* baslik = new QLabel(QStringLiteral("Kullanıcı  Parametreler "), body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    baslik->setFont(f);

    // Three columns of equal width; the stretch under the paths box keeps it at the top. The
    // series row below has the only vertical stretch in govde, so it gets the spare height.
    auto* sutunlar = new QHBoxLayout;
    sutunlar->addWidget(seriNumaralari(), 1);
    sutunlar->addWidget(varsayilanlar(), 1);
    auto* sag = new QVBoxLayout;
    sag->addWidget(dosyaYollari());
    sag->addStretch(1);
    sutunlar->addLayout(sag, 1);
    auto* govde = new QVBoxLayout(body());
    govde->addWidget(baslik);
    govde->addLayout(sutunlar);
    govde->addLayout(gonderimSerileri(), 1);

    dugmeler();
    connect(&ds(), &Dataset::stateChanged, this, [this] { durumDegisti(); });
    // The handler captures nothing, since the hook is static and shared by all windows of this
    // class. It is tested first because calling an empty std::function throws.
    ds().afterPost += [](Dataset&) {
        if (KullaniciYenile)
            KullaniciYenile();
    };
    limitTextLengths();
    // Sets the buttons once by hand: stateChanged was connected after ac(), so a change made while
    // opening has not been seen.
    durumDegisti();
    resize(1300, 700);
}

// The column name is also the object name, so a box can be found by its column. The chooser beside
// it adds "Sec_" to keep the two apart.
QLineEdit* TF_Kullanici_Parametreleri::metinKutusu(const QString& kolon)
{
    auto* e = new QLineEdit(body());
    e->setObjectName(kolon);
    fields().bind(e, kolon);
    return e;
}

// The list is filled before the bind, so the choices are in place when the binding first touches
// the box.
QComboBox* TF_Kullanici_Parametreleri::listeKutusu(const QString& kolon, const Choices& secenekler)
{
    auto* c = new QComboBox(body());
    c->setObjectName(kolon);
    fillLookup(c, secenekler);
    fields().bind(c, kolon);
    return c;
}

// A box with the chooser beside it: a folder, or a design file ("...").
QHBoxLayout* TF_Kullanici_Parametreleri::seciciliKutu(const QString& kolon, bool klasor)
{
    auto* satir = new QHBoxLayout;
    satir->addWidget(metinKutusu(kolon), 1);
    auto* b = new QToolButton(body());
    b->setObjectName(QStringLiteral("Sec_") + kolon);
    b->setText(QStringLiteral("..."));
    // A click on the chooser leaves the focus where it was, and Tab goes from box to box without
    // stopping here.
    b->setFocusPolicy(Qt::NoFocus);
    // kolon and klasor are copied into the slot, because the references passed in may be gone when
    // the button is clicked.
    connect(b, &QToolButton::clicked, this, [this, kolon, klasor] { runAction([&] { dosyaSec(kolon, klasor); }); });
    satir->addWidget(b);
    return satir;
}

// One radio button per text, with ids counted from 0 in the order of yazilar. For STOKARAMA,
// "Barkod" is the third text, so it gets id 2 and the name STOKARAMA2. The binding is given the
// group with these ids, so inserting or reordering texts changes which id belongs to which choice.
QGroupBox* TF_Kullanici_Parametreleri::secimKutusu(const QString& kolon, const QString& baslik,
                                                   const QStringList& yazilar)
{
    auto* kutu = new QGroupBox(baslik, body());
    auto* v = new QVBoxLayout(kutu);
    auto* grup = new QButtonGroup(kutu);
    grup->setObjectName(kolon);
    for (int i = 0; i < yazilar.size(); ++i) {
        auto* r = new QRadioButton(yazilar.at(i), kutu);
        r->setObjectName(kolon + QString::number(i));
        grup->addButton(r, i);
        v->addWidget(r);
    }
    fields().bind(grup, kolon);
    return kutu;
}

QGroupBox* TF_Kullanici_Parametreleri::seriNumaralari()
{
    // Caption and column of each box, top down.
    static const std::pair<const char*, const char*> alanlar[] = {
        {"Fatura Sra No :", "FATMAXNO"},
        {"Fatura Seri No :", "FATURASERINO"},
        {"İrsaliye Sıra No :", "IRSMAXNO"},
        {"İrsaliye Seri No :", "IRSALIYESERINO"},
        {"Sipariş Sıra No :", "SIPARISNO"},
        {"Sipariş Seri No :", "SIPARISSERI"},
        {"Stok Fiş Seri No :", "STOKFISSERINO"},
        {"Kasa Fis Seri No :", "KASAFISSERINO"},
        {"Banka Fiş Seri No :", "BANKAFISSERINO"},
        {"Çek/ Sent Fiş Seri No :", "CEKSENETFISSERINO"},
        {"Personel Fiş Seri No :", "PERSONELFISSERINO"},
        {"Cari Tediye Fişi Seri No :", "CARIFISSERINO"},
        {"Cari Tahsilat Fişi Seri No :", "CARITAHSILATFISSERINO"},
    };
    auto* kutu = new QGroupBox(body());
    auto* s = new QFormLayout(kutu);
    // Captions hold Turkish letters and must be read as UTF-8; the column names are plain ASCII,
    // for which Latin-1 is enough.
    for (const auto& [baslik, kolon] : alanlar)
        s->addRow(QString::fromUtf8(baslik), metinKutusu(QString::fromLatin1(kolon)));
    return kutu;
}

QGroupBox* TF_Kullanici_Parametreleri::varsayilanlar()
{
    // Two forms of the "no choice" entry: an int variant without a value for the warehouse and
    // centre lists, and a text variant for the salesperson list.
    const Choices seciksiz{{QVariant(QMetaType::fromType<int>()), QStringLiteral("<Seçimsiz>")}};
    const Choices seciksizMetin{{QVariant(QString()), QStringLiteral("<Seçimsiz>")}};
    auto* kutu = new QGroupBox(body());
    auto* d = new QFormLayout(kutu);
    d->addRow(QStringLiteral("Varsayılan Cari Grup  Kodu :"), metinKutusu(QStringLiteral("CARIGRUPKODU")));
    d->addRow(QStringLiteral("Üretilecek Cari Kod Uzunluk :"), metinKutusu(QStringLiteral("CARIKODUZUNLUK")));
    d->addRow(QStringLiteral("Varsayılan Stok Grup  Kodu :"), metinKutusu(QStringLiteral("STOKGRUPKODU")));
    // Joined once and used by both warehouse boxes; the order of the sum puts "<Seçimsiz>" first.
    const Choices depolar = seciksiz + m_kurallar->depolar();
    d->addRow(QStringLiteral("Varsayılan Depo :"), listeKutusu(QStringLiteral("DEPO"), depolar));
    d->addRow(QStringLiteral("Stok Fişi Deposu :"), listeKutusu(QStringLiteral("DEPO_STOKFISI"), depolar));
    d->addRow(QStringLiteral("Sorumluluk Merkezi :"),
              listeKutusu(QStringLiteral("S_MERKEZI"), seciksiz + m_kurallar->sorumlulukMerkezleri()));
    d->addRow(QStringLiteral("Satış Yapan Personel :"),
              listeKutusu(QStringLiteral("BAGLI_PERSONEL"), seciksizMetin + m_kurallar->personeller()));
    // Column 0 stacks two boxes of two buttons each; the taller boxes, with four and three
    // buttons, span both rows in columns 1 and 2.
    auto* secimler = new QGridLayout;
    secimler->addWidget(secimKutusu(QStringLiteral("CARIARAMA"), QStringLiteral("Cari Arama Değeri"),
                                    {QStringLiteral("Koda Göre"), QStringLiteral("Ad Göre")}), 0, 0);
    secimler->addWidget(secimKutusu(QStringLiteral("STOKARAMA"), QStringLiteral("Stok Arama Değeri"),
                                    {QStringLiteral("Kod"), QStringLiteral("Ad"), QStringLiteral("Barkod"),
                                     QStringLiteral("Ürün Part No")}), 0, 1, 2, 1);
    secimler->addWidget(secimKutusu(QStringLiteral("FATURADA_HIZMET_ODAKLAN"), QStringLiteral("Fatura Giriş Öncelik"),
                                    {QStringLiteral("Stok Giriş"), QStringLiteral("Hizmet Giriş")}), 1, 0);
    secimler->addWidget(secimKutusu(QStringLiteral("DIGER_DEPOLAR_ISLEM"), QStringLiteral("Diğer Depolar"),
                                    {QStringLiteral("İşlem Yapsaın"), QStringLiteral("Sadece Görsün"),
                                     QStringLiteral("Görmesin")}), 0, 2, 2, 1);
    d->addRow(secimler);
    return kutu;
}

QGroupBox* TF_Kullanici_Parametreleri::dosyaYollari()
{
    // Caption, column and whether the chooser asks for a folder.
    static const std::tuple<const char*, const char*, bool> alanlar[] = {
        {"Yedek Alıncak Dizin :", "YEDEKYOL", true},
        {"Oto. Yedek Alıncak Dizin :", "OTOYEDEKYOL", true},
        {"Fatura Dizayn Dosyası :", "FATURA_DOSYASI", false},
        {"Irsaliye Dizayn Dosyası :", "IRSALIYE_DOSYASI", false},
        {"Sipariş Dizayn Dosyası :", "SIPARIS_DOSYASI", false},
        {"Stok Fiş Dizayn Dosyası :", "STOKFIS_DOSYASI", false},
    };
    auto* kutu = new QGroupBox(body());
    auto* y = new QFormLayout(kutu);
    // The flag travels through seciciliKutu() to dosyaSec(): YEDEKYOL with true opens a folder
    // dialog, FATURA_DOSYASI with false a file dialog.
    for (const auto& [baslik, kolon, klasor] : alanlar)
        y->addRow(QString::fromUtf8(baslik), seciciliKutu(QString::fromLatin1(kolon), klasor));
    return kutu;
}

// Makes grid, model and navigator for one series dataset. model and gezgin are references to the
// caller's member pointers and are filled here, which is how the destructor later reaches them.
QTableView* TF_Kullanici_Parametreleri::seriIzgarasi(Dataset& rows, const QString& sekilAlani, const Choices& sekiller,
                                                      DatasetGridModel*& model, DbNavigator*& gezgin)
{
    model = new DatasetGridModel(&rows, this);
    model->setColumns({{sekilAlani, QStringLiteral("Gönderim Şekli")},
                       {QStringLiteral("SERI_NO"), QStringLiteral("Seri No")},
                       {QStringLiteral("XSLT_DOSYASI"), QStringLiteral("XSLT Dosyası")}});
    model->setChoices(sekilAlani, sekiller);
    auto* izgara = new QTableView(body());
    izgara->setObjectName(rows.table());
    followRows(izgara, model, rows);
    new ChoiceCells(izgara, model, sekilAlani, sekiller);
    izgara->horizontalHeader()->setStretchLastSection(true);
    izgara->setColumnWidth(0, 130);
    izgara->setColumnWidth(1, 90);
    izgara->verticalHeader()->hide();
    izgara->setMinimumHeight(110);
    gezgin = new DbNavigator(body());
    gezgin->setDataSource(&rows);
    gezgin->setDeleteQuestion(QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"));
    // The moving buttons are hidden, as the user moves by picking a row in the grid.
    for (auto b : {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last})
        gezgin->button(b)->hide();
    // rows refers to the dataset held by the rules, which outlives this call, and m is a copy of
    // the model pointer. After an insert the focus lands on column 0 of the new row, the sending
    // method, ready for input.
    connect(gezgin, &DbNavigator::inserted, this, [izgara, m = model, &rows] {
        izgara->setFocus();
        izgara->setCurrentIndex(m->index(rows.recNo(), 0));
    });
    return izgara;
}

// The series per sending method: the invoices' beside the dispatch notes'.
QHBoxLayout* TF_Kullanici_Parametreleri::gonderimSerileri()
{
    // Both calls must come before the layout below, which uses the grid and navigator pointers
    // they fill.
    FaturaSerileri = seriIzgarasi(m_kurallar->faturaSerileri(), QStringLiteral("FATURA_GONDERIM_SEKLI"),
                                  m_kurallar->faturaGonderimSekilleri(), m_faturaModel, FaturaSeriNav);
    IrsaliyeSerileri = seriIzgarasi(m_kurallar->irsaliyeSerileri(), QStringLiteral("IRSALIYE_GONDERIM_SEKLI"),
                                    m_kurallar->irsaliyeGonderimSekilleri(), m_irsaliyeModel, IrsaliyeSeriNav);
    XsltSec = new QPushButton(QStringLiteral("XSLT Dosyası Seç"), body());
    XsltSec->setObjectName(QStringLiteral("XsltSec"));
    connect(XsltSec, &QPushButton::clicked, this, [this] { runAction([this] { xsltSec(); }); });

    // ek is an optional extra widget for the heading line. Only the invoice side passes one, the
    // XSLT button, because xsltSec() writes to the invoice series alone.
    auto seriKutusu = [this](const QString& yazi, DbNavigator* gezgin, QTableView* izgara, QWidget* ek) {
        auto* kutu = new QVBoxLayout;
        auto* ust = new QHBoxLayout;
        ust->addWidget(new QLabel(yazi, body()));
        ust->addStretch(1);
        if (ek)
            ust->addWidget(ek);
        ust->addWidget(gezgin);
        kutu->addLayout(ust);
        kutu->addWidget(izgara, 1);
        return kutu;
    };
    auto* satir = new QHBoxLayout;
    satir->addLayout(seriKutusu(QStringLiteral("Fatura Serileri :"), FaturaSeriNav, FaturaSerileri, XsltSec), 1);
    satir->addLayout(seriKutusu(QStringLiteral("Irsaliye Serileri :"), IrsaliyeSeriNav, IrsaliyeSerileri, nullptr), 1);
    return satir;
}

void TF_Kullanici_Parametreleri::dugmeler()
{
    const auto dugme = [this](const QString& baslik, const QString& ad) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(ad);
        return b;
    };
    Kaydet = dugme(QStringLiteral("K&aydet"), QStringLiteral("Kaydet"));
    Iptal = dugme(QStringLiteral("&İptal"), QStringLiteral("Iptal"));
    Kapat = dugme(QStringLiteral("&Kapat"), QStringLiteral("Kapat"));
    for (QPushButton* b : {Kaydet, Iptal, Kapat}) {
        // Neither a click nor Tab moves the focus to these buttons, so the user stays in the box
        // being edited.
        b->setFocusPolicy(Qt::NoFocus);
        buttonRow()->addWidget(b);
    }
    connect(Kaydet, &QPushButton::clicked, this, [this] { runAction([this] { kaydet(); }); });
    connect(Iptal, &QPushButton::clicked, this, [this] { runAction([this] { iptal(); }); });
    connect(Kapat, &QPushButton::clicked, this, [this] { closeForm(this); });
}

// Searches by the name given in seciciliKutu(); the result is null for a column without a chooser,
// such as FATMAXNO.
QToolButton* TF_Kullanici_Parametreleri::secici(const QString& kolon) const
{
    return findChild<QToolButton*>(QStringLiteral("Sec_") + kolon);
}

void TF_Kullanici_Parametreleri::FormActivate()
{
    m_kurallar->yenile();
}

// Runs on each state change of ds() and once at the end of build(). Edits in the series grids do
// not count here, as those are separate datasets.
void TF_Kullanici_Parametreleri::durumDegisti()
{
    const bool duzenleniyor = ds().isEditing();
    Kaydet->setEnabled(duzenleniyor);
    Iptal->setEnabled(duzenleniyor);
}

// Does nothing outside editing, so a stray call neither posts nor sets off the refresh in
// afterPost.
void TF_Kullanici_Parametreleri::kaydet()
{
    if (ds().isEditing())
        ds().post();
}

// Drops the pending edits of the user row only; the series datasets are not touched.
void TF_Kullanici_Parametreleri::iptal()
{
    if (ds().isEditing())
        ds().cancel();
}

// The dialog comes before duzenle(), so cancelling it leaves the row's state as it was. The
// design-file filter is passed for folders too, where the standard dialog ignores it.
void TF_Kullanici_Parametreleri::dosyaSec(const QString& kolon, bool klasor)
{
    const QString secilen = sec(klasor ? QStringLiteral("Dizin Seç") : QStringLiteral("Dizayn Dosyası Seç"),
                                kDizaynSuzgeci, klasor);
    if (secilen.isEmpty())
        return;
    // The row is made ready for editing before the value is set. The path then waits in the row
    // until it is posted or cancelled.
    m_kurallar->duzenle();
    ds().setValue(kolon, secilen);
}

// As in dosyaSec(), an empty answer returns before the dataset is touched. The path goes into the
// row that is current in the invoice grid, and nothing is posted here.
void TF_Kullanici_Parametreleri::xsltSec()
{
    const QString secilen = sec(QStringLiteral("XSLT Dosyası Seç"), kXsltSuzgeci, false);
    if (secilen.isEmpty())
        return;
    Dataset& seriler = m_kurallar->faturaSerileri();
    seriler.edit(); // a user without a series starts one
    seriler.setValue(QStringLiteral("XSLT_DOSYASI"), secilen);
}

void TF_Kullanici_Parametreleri::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the window may close; if it refuses, the event is not
    // accepted and the refresh is skipped.
    KartForm::closeEvent(event);
    if (event->isAccepted() && KullaniciYenile)
        KullaniciYenile();
}

} // namespace darvo
