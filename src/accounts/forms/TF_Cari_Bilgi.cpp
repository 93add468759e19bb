/*
 * Shows one account read-only: its identity, totals, balances by currency and four document sums,
 * with buttons that open the lists behind those sums. The account code comes in through
 * FormActivate() or a direct call of goster(), which loads it into m_bilgi and then has
 * alanlariDoldur() copy the card into the boxes. The balance table is not copied; it reads the
 * dataset of m_bilgi through a model and a tinting proxy. The buttons ask m_bilgi for the code
 * when clicked, so they follow the account loaded last.
 */
#include "accounts/forms/TF_Cari_Bilgi.h"

#include "accounts/CariHareketleri.h"
#include "accounts/forms/CariSayfalari.h"
#include "core/Pickers.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "ui/MessageBoxes.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace darvo {

using accounts::CariBilgi;

namespace {

// Balance rows tinted by their sign.
class BakiyeRenkleri : public QIdentityProxyModel {
public:
    // Keeps a reference to the dataset and reads it by view row number. That holds only while view
    // rows and dataset rows are in the same order; a sorting or filtering model in between would
    // tint the wrong rows.
    BakiyeRenkleri(Dataset& rows, QObject* parent) : QIdentityProxyModel(parent), m_rows(rows) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The view can ask for colours while the dataset is closed or has fewer rows than the
        // index says. Such a request falls through to the base class instead of reading a row that
        // is not there.
        if (role == Qt::BackgroundRole && m_rows.isActive() && index.row() < m_rows.recordCount()) {
            const Decimal b = Decimal::fromVariant(m_rows.valueAt(index.row(), m_rows.fieldIndex(QStringLiteral("BAKIYE"))));
            // Only the sign counts: -150 gets the debtor colour, while 0 and 150 both get the
            // creditor colour.
            return b.sign() < 0 ? TF_Cari_Bilgi::borcluRenk() : TF_Cari_Bilgi::alacakliRenk();
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    Dataset& m_rows;
};

// NoFocus on top of read-only keeps Tab and mouse clicks from moving the keyboard into a box.
QLineEdit* kutu(QWidget* parent, bool sag = false)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (sag)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QString tarihMetni(const QVariant& v)
{
    // A null or unreadable value becomes an invalid date and gives an empty text. The time of day
    // is dropped.
    const QDateTime d = v.toDateTime();
    return d.isValid() ? formatDate(d.date()) : QString();
}

} // namespace

// Qt::Dialog makes this a window of its own although it has a parent. CustomizeWindowHint switches
// off the default title bar buttons, so the title and the close button have to be asked for by
// name. The fixed-size hint works on Windows only; setFixedSize() at the end of the constructor
// holds the size on other platforms too.
TF_Cari_Bilgi::TF_Cari_Bilgi(const QSqlDatabase& db, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db(db),
      m_bilgi(db)
{
    setObjectName(QStringLiteral("F_Cari_Bilgi"));
    setWindowTitle(QStringLiteral("Cari Bilgi "));

    auto* kimlik = new QGridLayout;
    int r = 0;
    // Adds one row per call and moves r on, so the order of the calls is the order on screen. A
    // lone box spans columns 1 and 2; with a second box each takes one column, as with the tax
    // office and the tax number.
    auto satir = [&](const QString& etiket, QWidget* a, QWidget* b = nullptr) {
        kimlik->addWidget(new QLabel(etiket, this), r, 0);
        kimlik->addWidget(a, r, 1, 1, b ? 1 : 2);
        if (b)
            kimlik->addWidget(b, r, 2);
        ++r;
    };
    CariKod = kutu(this);
    Unvan1 = kutu(this);
    Unvan2 = kutu(this);
    VergiDairesi = kutu(this);
    VergiNo = kutu(this);
    Kredi = kutu(this, true);
    Risk = kutu(this, true);
    VadeOpsiyon = kutu(this, true);
    ParaBirimi = kutu(this);
    satir(QStringLiteral("     Cari Kod :  "), CariKod);
    satir(QStringLiteral("  Firma Ünvanı 1 ( Adı ) :  "), Unvan1);
    satir(QStringLiteral("Firma Ünvanı 2 ( Soyadı )"), Unvan2);
    satir(QStringLiteral("Vergi Dairesi / Numarası"), VergiDairesi, VergiNo);
    satir(QStringLiteral("Kredi / Risk"), Kredi, Risk);
    satir(QStringLiteral("Vade Opsiyon (Gün)"), VadeOpsiyon);
    satir(QStringLiteral("Para Birimi :"), ParaBirimi);

    auto* toplam = new QGroupBox(this);
    auto* tf = new QGridLayout(toplam);
    ToplamBorc = kutu(this, true);
    ToplamAlacak = kutu(this, true);
    Bakiye = kutu(this, true);
    BOrtVade = kutu(this);
    AOrtVade = kutu(this);
    BkOrtVade = kutu(this);
    BkOrtGun = kutu(this, true);
    NormalVade = kutu(this);
    NormalGun = kutu(this, true);
    const QList<std::tuple<QString, QWidget*, QWidget*>> toplamSatirlari{
        {QStringLiteral("Toplam Borç"), ToplamBorc, nullptr},
        {QStringLiteral("Toplam Alacak"), ToplamAlacak, nullptr},
        {QStringLiteral("Bakiye"), Bakiye, nullptr},
        {QStringLiteral("B. Ort Vade"), BOrtVade, nullptr},
        {QStringLiteral("A. Ort Vade"), AOrtVade, nullptr},
        {QStringLiteral("Bk. Ort Vade"), BkOrtVade, BkOrtGun},
        {QStringLiteral("Nornal Vade"), NormalVade, NormalGun},
    };
    int t = 0;
    for (const auto& [etiket, a, b] : toplamSatirlari) {
        tf->addWidget(new QLabel(etiket, toplam), t, 0);
        // The boxes were created as children of the window; adding them to this grid makes the
        // group box their parent.
        tf->addWidget(a, t, 1);
        if (b)
            tf->addWidget(b, t, 2);
        ++t;
    }

    Bakiyeler = new QTableView(this);
    m_model = new DatasetModel(&m_bilgi.bakiyeler(), this);
    m_model->setColumns({{QStringLiteral("BORC"), QStringLiteral("Borç")},
                         {QStringLiteral("ALACAK"), QStringLiteral("Alacak ")},
                         {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")},
                         {QStringLiteral("KURADI"), QStringLiteral("Para Birimi")},
                         {QStringLiteral("ORT_KUR"), QStringLiteral("Ortalam Kur"), 4}});
    auto* renkli = new BakiyeRenkleri(m_bilgi.bakiyeler(), this);
    renkli->setSourceModel(m_model);
    Bakiyeler->setModel(renkli);
    Bakiyeler->verticalHeader()->hide();
    Bakiyeler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Bakiyeler->setSelectionBehavior(QAbstractItemView::SelectItems);
    Bakiyeler->setSelectionMode(QAbstractItemView::SingleSelection);
    Bakiyeler->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
                                 .arg(seciliRenk().name()));
    Bakiyeler->horizontalHeader()->setStretchLastSection(true);
    Bakiyeler->setMinimumHeight(110);

    // The box and button pointers are taken by reference because the members are set in here.
    // Anything that uses AlisFatura, SenetGoster and the like, such as the font loop and the
    // connections below, has to come after both calls.
    auto modul = [this](const QString& baslik, const QString& e1, QLineEdit*& k1, QPushButton*& b1, const QString& e2,
                        QLineEdit*& k2, QPushButton*& b2) {
        auto* box = new QGroupBox(baslik, this);
        auto* g = new QGridLayout(box);
        k1 = kutu(box, true);
        k2 = kutu(box, true);
        b1 = new QPushButton(QStringLiteral("Göster"), box);
        b2 = new QPushButton(QStringLiteral("Göster"), box);
        g->addWidget(new QLabel(e1, box), 0, 0);
        g->addWidget(k1, 0, 1);
        g->addWidget(b1, 0, 2);
        g->addWidget(new QLabel(e2, box), 1, 0);
        g->addWidget(k2, 1, 1);
        g->addWidget(b2, 1, 2);
        // Without focus a button cannot be pressed from the keyboard, so Enter stays free for
        // closing the window.
        for (QPushButton* b : {b1, b2}) {
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return box;
    };
    auto* fatura = modul(QStringLiteral("Fatura"), QStringLiteral("Alış Faturası Toplam "), AlisFatura, AlisGoster,
                         QStringLiteral("Satış Faturası Toplam "), SatisFatura, SatisGoster);
    auto* cekSenet = modul(QStringLiteral(" Çek / Senet "), QStringLiteral("Ö.Senet Toplam"), Senet, SenetGoster,
                           QStringLiteral("Ö. Çek Toplam"), Cek, CekGoster);
    for (QLineEdit* e : {AlisFatura, SatisFatura, Senet, Cek})
        e->setFont(QFont(QStringLiteral("Courier New")));

    auto* moduller = new QHBoxLayout;
    moduller->addWidget(fatura);
    moduller->addWidget(cekSenet);
    auto* ust = new QHBoxLayout;
    ust->addLayout(kimlik, 3);
    ust->addWidget(toplam, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addWidget(Bakiyeler, 1);
    v->addLayout(moduller);

    // true lists the purchase invoices, false the sales invoices. Before an account is loaded the
    // code is empty and the click does nothing.
    auto ac = [this](bool alis) {
        if (!m_bilgi.cariKod().isEmpty())
            belgeyiAc(CariHareketleri::faturaListesi(alis, m_bilgi.cariKod()), false);
    };
    // ac is captured by value because the local lambda ends with the constructor. The copy holds
    // just the window pointer.
    connect(AlisGoster, &QPushButton::clicked, this, [ac] { runAction([&] { ac(true); }); });
    connect(SatisGoster, &QPushButton::clicked, this, [ac] { runAction([&] { ac(false); }); });
    connect(SenetGoster, &QPushButton::clicked, this, [this] { runAction([this] { cekSenetListesi(3); }); });
    connect(CekGoster, &QPushButton::clicked, this, [this] { runAction([this] { cekSenetListesi(1); }); });
    // The keypad flag is masked out because Enter on the numeric pad carries it; without the mask
    // that key would not close the window. Shift+Enter still has a modifier left after masking and
    // is not handled here.
    new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            closeForm(this);
            return true;
        }
        return false;
    });
    // A dialog's frame: its size is its own, not the user's.
    setFixedSize(760, 560);
}

TF_Cari_Bilgi::~TF_Cari_Bilgi() = default;

void TF_Cari_Bilgi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange() returns the old flag while setting it: false on the first show, which goes on to
    // centre the window, and true later. A window hidden and shown again therefore stays where the
    // user moved it.
    if (std::exchange(m_ortalandi, true))
        return;
    if (const QScreen* ekran = screen()) {
        // Works with the outer frame, since move() places the frame and not the inner area. On a
        // free screen area of 1920 x 1040 at the origin, a frame of 760 x 590 lands at (580, 225).
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
}

void TF_Cari_Bilgi::FormActivate()
{
    const OpenRequest istek = takeRequest();
    // An activation without a key leaves the account on show untouched.
    if (!istek.key.isEmpty())
        goster(istek.key);
}

void TF_Cari_Bilgi::goster(const QString& cariKod)
{
    // The boxes are refilled whether or not the account was found, and before the message, so the
    // previous account's values do not stay behind it.
    const bool var = m_bilgi.goster(cariKod);
    alanlariDoldur();
    if (!var)
        uyariGoster(accounts::kKayitBulunamadi);
}

void TF_Cari_Bilgi::alanlariDoldur()
{
    Dataset& k = m_bilgi.kart();
    // With no card row loaded, var is false and every box is set to an empty text without reading
    // a field.
    const bool var = k.isActive() && !k.isEmpty();
    auto metin = [&](const char* alan) { return var ? k.text(QString::fromLatin1(alan)).trimmed() : QString(); };
    auto tutar = [&](const char* alan) { return var ? formatAmount(k.decimal(QString::fromLatin1(alan))) : QString(); };
    auto tarih = [&](const char* alan) { return var ? tarihMetni(k.value(QString::fromLatin1(alan))) : QString(); };
    CariKod->setText(metin("CARIKOD"));
    Unvan1->setText(metin("FIRMAUNVANI1"));
    Unvan2->setText(metin("FIRMAUNVANI2"));
    VergiDairesi->setText(metin("VERGIDAIRESI"));
    VergiNo->setText(metin("VERGINUMARASI"));
    Kredi->setText(var ? CariBilgi::krediMetni(k.decimal(QStringLiteral("KREDI"))) : QString());
    Risk->setText(var ? CariBilgi::krediMetni(k.decimal(QStringLiteral("RISK"))) : QString());
    VadeOpsiyon->setText(metin("VADEOPSIYON"));
    ParaBirimi->setText(metin("KURADI"));
    ToplamBorc->setText(tutar("TOPLAMBORC"));
    ToplamAlacak->setText(tutar("TOPLAMALACAK"));
    Bakiye->setText(tutar("BAKIYE"));
    BOrtVade->setText(tarih("ORTVADE_BORC"));
    AOrtVade->setText(tarih("ORTVADE_ALACAK"));
    BkOrtVade->setText(tarih("ORTVADE"));
    // The day count is worked out against today's date when the boxes are filled; it does not move
    // on by itself while the window stays open. BORC_ORTGUN below is taken from the card as it
    // stands.
    BkOrtGun->setText(var ? CariBilgi::gunMetni(k.dateTime(QStringLiteral("ORTVADE")), QDate::currentDate()) : QString());
    NormalVade->setText(tarih("BORC_ORTVADE"));
    NormalGun->setText(metin("BORC_ORTGUN"));

    // The module totals follow the account shown.
    const accounts::CariBilgiToplamlari t =
        var ? CariBilgi::toplamlar(m_db, m_bilgi.cariKod()) : accounts::CariBilgiToplamlari{};
    // The sums are asked for only when a card row is loaded. Without one, t holds defaults that
    // are not shown, because each box tests var again.
    AlisFatura->setText(var ? CariBilgi::toplamMetni(t.alisFaturasi) : QString());
    SatisFatura->setText(var ? CariBilgi::toplamMetni(t.satisFaturasi) : QString());
    Senet->setText(var ? CariBilgi::toplamMetni(t.senet) : QString());
    Cek->setText(var ? CariBilgi::toplamMetni(t.cek) : QString());
}

void TF_Cari_Bilgi::cekSenetListesi(int sayfa)
{
    if (m_bilgi.cariKod().isEmpty())
        return;
    const QString sinif = QStringLiteral("TF_Cek_Senet_Listeleme");
    // The list form is found by its class name at run time, so this code does not depend on its
    // header. With no opener registered the user gets a message and nothing is opened.
    const FormOpener ac = formOpenerOf(sinif);
    if (!ac) {
        uyariGoster(Pickers::unavailableText(QStringLiteral("Çek Senet Listeleme")));
        return;
    }
    MenuCall call;
    call.formClass = sinif;
    call.key = m_bilgi.cariKod();  // ListelenecekCariKod
    call.number = sayfa;           // AcilacakSayfa: 3 notes, 1 cheques
    call.paramName = QStringLiteral("AcilacakSayfa");
    ac(call);
}

} // namespace darvo
