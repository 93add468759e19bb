/*
 * Lets the user give rows of a recipe's three lists a substitute. The dialog works on its own copy
 * of the lists, m_muadiller: the constructor loads the warehouse names and builds one table per
 * list, doldur paints a list into its table, and satirSec changes one entry through the pickers
 * and paints again. Row r of a table is entry r of its list. Choices go into the copy at once and
 * İptal does not take them back, so the caller tells the two endings apart by the dialog's result.
 */
#include "production/forms/TF_Uretin_Recete_Muadil.h"

#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "shell/ShellLookups.h"
#include "stock/StockPicks.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// Drops the zeros that end a fraction, and the point when nothing is left after it: 2.500 gives
// 2.5 and 3.000 gives 3. Only text with a point is touched, because the pattern would also cut 100
// down to 1.
QString miktarMetni(const Decimal& d)
{
    QString t = d.toString();
    if (t.contains(QLatin1Char('.')))
        t.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return t;
}

} // namespace

TF_Uretin_Recete_Muadil::TF_Uretin_Recete_Muadil(ReceteMuadilleri muadiller, QWidget* parent)
    : QDialog(parent), m_muadiller(std::move(muadiller))
{
    setWindowTitle(QStringLiteral("Üretim Reçetesi Muadil"));
    resize(1000, 520);
    // The names must be loaded before the pages are filled below, because doldur turns warehouse
    // numbers into them. A number without a name is shown as the number.
    runAction([this] { m_depolar = lookup(Connection::main(), Lookup::Warehouses); });
    auto* kok = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Reçete Kodu :"), this));
    // The parameter was moved from in the initialiser list, so the member is read from here on.
    auto* kod = new QLabel(m_muadiller.receteKodu, this);
    kod->setObjectName(QStringLiteral("receteKodu"));
    ust->addWidget(kod);
    ust->addSpacing(20);
    ust->addWidget(new QLabel(QStringLiteral("Reçete Adı :"), this));
    ust->addWidget(new QLabel(m_muadiller.receteAdi, this), 1);
    kok->addLayout(ust);

    m_sayfalar = new QTabWidget(this);
    // doldur writes the cells by index in this same order: eight columns for stocks and products,
    // four for overheads.
    const QStringList basliklar[3] = {
        {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar"), QStringLiteral("Birim"),
         QStringLiteral("Depo"), QStringLiteral("Yerine Kullanılacak Stok"), QStringLiteral("Yeni Stok Adı"),
         QStringLiteral("Yeni Miktar")},
        {QStringLiteral("Masraf ve Gider Kalemleri"), QStringLiteral("Tutar"),
         QStringLiteral("Yerine Kullanılacak Muadil Gider "), QStringLiteral("Yeni Tutar")},
        {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Miktar"), QStringLiteral("Birim"),
         QStringLiteral("Depo"), QStringLiteral("Yerine Üretilecek StokKodu"), QStringLiteral("Yerine Üretilecek Stok"),
         QStringLiteral("Yeni Miktar")}};
    const QString sayfaAdlari[3] = {QStringLiteral("&1)  Kulanılacak Stok Kalemleri"),
                                    QStringLiteral("&2)  Üretim Masrafları ve Giderleri"),
                                    QStringLiteral("&3) Üretilecek Ürünler")};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QTableWidget(0, int(basliklar[i].size()), m_sayfalar);
        t->setObjectName(QStringLiteral("sayfa%1").arg(i + 1));
        t->setHorizontalHeaderLabels(basliklar[i]);
        // Cells change only through satirSec. Without edit triggers the table also leaves F2
        // unused, so the key reaches the dialog and accepts.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        // The names take the room left; codes and quantities their own.
        for (int c : i == 1 ? QList<int>{0, 2} : QList<int>{1, 6})
            t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        t->verticalHeader()->hide();
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, i] { satirSec(i); });
        // doldur finds its table through this array, so the entry is set before the call below.
        m_tablolar[i] = t;
        m_sayfalar->addTab(t, sayfaAdlari[i]);
        doldur(i);
    }
    kok->addWidget(m_sayfalar, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* kullan = new QPushButton(QStringLiteral("Değitirilmiş Reçeteyi Kullan [F2]"), this);
    kullan->setObjectName(QStringLiteral("Kullan"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("Iptal"));
    // Without auto-default, Enter presses neither button and stays free for choosing a substitute.
    kullan->setAutoDefault(false);
    iptal->setAutoDefault(false);
    connect(kullan, &QPushButton::clicked, this, &QDialog::accept);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(kullan);
    alt->addWidget(iptal);
    kok->addLayout(alt);
}

// Gives the list itself and not a copy, so that satirSec edits what muadiller() returns. A page
// number other than 0 or 1 gives the products.
QList<MuadilSatiri>& TF_Uretin_Recete_Muadil::satirlar(int sayfa)
{
    return sayfa == 0 ? m_muadiller.stoklar : sayfa == 1 ? m_muadiller.giderler : m_muadiller.urunler;
}

void TF_Uretin_Recete_Muadil::doldur(int sayfa)
{
    QTableWidget* t = m_tablolar[sayfa];
    const QList<MuadilSatiri>& l = satirlar(sayfa);
    // Read before the rows are rebuilt, so that the user stays on the row just edited.
    const int secili = t->currentRow();
    t->setRowCount(int(l.size()));
    const auto hucre = [t](int r, int c, const QString& metin) { t->setItem(r, c, new QTableWidgetItem(metin)); };
    const auto sayi = [t](int r, int c, const QString& metin) {
        auto* item = new QTableWidgetItem(metin);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, c, item);
    };
    for (int r = 0; r < l.size(); ++r) {
        const MuadilSatiri& s = l[r];
        const QString yeniMiktar = s.yeniMiktar ? miktarMetni(*s.yeniMiktar) : QString();
        // An overhead joins code and name in one cell and shows its amounts with two decimals. Its
        // four cells are complete here, so the eight-column part is skipped.
        if (sayfa == 1) {
            hucre(r, 0, s.kod + QStringLiteral(" - ") + s.ad);
            sayi(r, 1, s.miktar.format(2));
            hucre(r, 2, s.yeniKod.isEmpty() ? QString() : s.yeniKod + QStringLiteral(" - ") + s.yeniAd);
            sayi(r, 3, s.yeniMiktar ? s.yeniMiktar->format(2) : QString());
            continue;
        }
        hucre(r, 0, s.kod);
        hucre(r, 1, s.ad);
        sayi(r, 2, miktarMetni(s.miktar));
        hucre(r, 3, s.birim);
        const QString depo = choiceName(m_depolar, s.depo);
        hucre(r, 4, depo.isEmpty() ? QString::number(s.depo) : depo);
        hucre(r, 5, s.yeniKod);
        hucre(r, 6, s.yeniAd);
        sayi(r, 7, yeniMiktar);
    }
    t->resizeColumnsToContents();
    // The earlier row is kept while it still exists. On the first fill there is no current row
    // (-1), which gives row 0; an empty list selects nothing.
    if (l.size() > 0)
        t->selectRow(secili >= 0 && secili < l.size() ? secili : 0);
}

// A return inside the lambda ends only the lambda, so doldur at the end runs even when the user
// gave up. The three substitute fields are set together after the last check, so a cancelled or
// unreadable entry leaves the row as it was.
void TF_Uretin_Recete_Muadil::satirSec(int sayfa)
{
    QTableWidget* t = m_tablolar[sayfa];
    const int r = t->currentRow();
    QList<MuadilSatiri>& l = satirlar(sayfa);
    if (r < 0 || r >= l.size())
        return;
    MuadilSatiri& s = l[r];
    runAction([&] {
        if (sayfa == 1) {
            const std::optional<ItemChoice> gider = Pickers::pick<ExpenseItemPicker>();
            if (!gider)
                return;
            // A choice with an empty code is the way to remove the substitute, after a question;
            // leaving the picker without a choice changes nothing.
            if (gider->code.isEmpty()) {
                if (evetHayir(QStringLiteral("Yerine Gider Boşaltılsınmı?"))) {
                    s.yeniKod.clear();
                    s.yeniAd.clear();
                    s.yeniMiktar.reset();
                }
            } else {
                const std::optional<QString> tutar = InputQuery(
                    {QStringLiteral("Tutar Girişi"), gider->code + QStringLiteral(" gideri için Tutar giriniz"),
                     s.miktar.toString()},
                    this);
                if (!tutar)
                    return;
                const std::optional<Decimal> d = Decimal::parseDisplay(*tutar);
                if (!d)
                    return;
                s.yeniKod = gider->code;
                s.yeniAd = gider->name;
                s.yeniMiktar = *d;
            }
        } else {
            const auto stok = Pickers::pick<stock::StockPicker>(
                stock::StockPickerArgs{.aramaDepo = Session::instance().Ayarlar.OturumDepo});
            // Leaving the stock picker and choosing no row are treated alike: both offer to empty
            // the substitute, and answering no keeps it.
            if (!stok || stok->satirlar.empty()) {
                if (evetHayir(QStringLiteral("Yerine Stok Boşaltılsınmı?"))) {
                    s.yeniKod.clear();
                    s.yeniAd.clear();
                    s.yeniMiktar.reset();
                }
            } else {
                const stock::SecilenStok& st = stok->ilk();
                const std::optional<QString> miktar = InputQuery(
                    {QStringLiteral("Miktar Girişi"), st.STOKKODU + QStringLiteral(" için Adet giriniz"),
                     miktarMetni(s.miktar)},
                    this);
                if (!miktar)
                    return;
                const std::optional<Decimal> d = Decimal::parseDisplay(*miktar);
                // A quantity must be above zero. An entry of 0 is dropped without a message and
                // the earlier substitute stays.
                if (!d || d->sign() <= 0)
                    return;
                s.yeniKod = st.STOKKODU;
                s.yeniAd = st.STOKAD;
                s.yeniMiktar = *d;
            }
        }
    });
    doldur(sayfa);
}

void TF_Uretin_Recete_Muadil::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    // Handled here and not passed on to QDialog, which would look for a default button to press.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        satirSec(m_sayfalar->currentIndex());
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace darvo
