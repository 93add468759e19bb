/*
 * Builds and runs the entry form of a stock slip, with one layout for a warehouse transfer and
 * another for the other slip kinds. The constructor makes the document and the line helper
 * m_satirlar on the same header and lines, then kur() assembles the form. From then on cursor
 * moves, typed codes, new lines and barcodes are passed to m_satirlar, and the form forgets the
 * stock names and moves the cursor on. Corrections made inside a cursor change are queued, and
 * m_sutunDuzeltiliyor keeps the form's own moves from setting off the transfer checks again.
 */
#include "stock/forms/StokAktarimFisFormu.h"

#include "accounts/AccountLookups.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/StokAktarimListesi.h"
#include "stock/StokSecimleri.h"
#include "stock/forms/StokFisYazdir.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

namespace {

// The one test that chooses between the two layouts. Each kind other than DepoAktarim, a newly
// added one included, takes the general layout unless it is tested for separately, as Sair is.
bool aktarimMi(StokFisTuru tur)
{
    return tur == StokFisTuru::DepoAktarim;
}

QString baslikSatiri(StokFisTuru tur)
{
    return aktarimMi(tur) ? QStringLiteral("  Depo Aktarım Fişi") : stokFisTanim(tur).baslik;
}

} // namespace

StokAktarimFisFormu::StokAktarimFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent)
    : StokluBelgeFormu(std::make_unique<Document>(Connection::main(), stokFisiTanimi(tur)), parent), m_tur(tur)
{
    // The helper gets the document's own header and lines, not a second set, so the form and the
    // helper work on the same slip. Both come from the base class, which is already constructed
    // here.
    m_satirlar = std::make_unique<stock::StokAktarimSatirlari>(Connection::main(), tur, document().header(),
                                                               document().lines(), port());
    // The helper asks for a line field by name and the form finds the column, so the helper needs
    // no knowledge of the two column orders.
    m_satirlar->satirAlaninaGit = [this](const QString& alan) { moveToLineField(alan); };
    setFinder(std::move(bulucu));
    kur();
    // A stock code typed into its column fills the line as a pick does.
    linesModel()->onTyped(QStringLiteral("STOKKODU"), [this](const QVariant&) {
        if (m_satirlar->koduYazildi())
            stokAdlari().forget();
    });
}

StokAktarimFisFormu::~StokAktarimFisFormu() = default;

void StokAktarimFisFormu::kur()
{
    const bool aktarim = aktarimMi(m_tur);
    const QSqlDatabase db = Connection::main();
    setWindowTitle(stokFisTanim(m_tur).baslik);
    Document& b = document();
    if (aktarim) {
        // A new transfer leaves the main warehouse until the user picks one;
        // a user bound to his own warehouse leaves that one.
        const Choices kaynaklar =
            stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Secim);
        // Only a list of exactly one warehouse gives a default: a single entry with number 3 makes
        // the source 3, while no entry or several give 0. The number is read once, when the form
        // is built, and copied into the lambda.
        const int kaynak = kaynaklar.size() == 1 ? kaynaklar.first().first.toInt() : 0;
        b.newSlipDefaults = [kaynak](Dataset& h) {
            if (h.isNull(QStringLiteral("BASLANGICDEPO")))
                h.setValue(QStringLiteral("BASLANGICDEPO"), kaynak);
        };
    }

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(baslikSatiri(m_tur)));
    // The order of these calls matters. baslikKur() creates m_toplam and m_satirSayisi, which
    // altSatirKur() places and belgeGoster() relies on; satirlarKur() sets the columns that the
    // handlers connected in barKur() look up. Showing the slip comes last, when the widgets it
    // writes to exist.
    baslikKur(kok);
    satirlarKur(kok);
    altSatirKur(kok);
    barKur();
    gosterimiBagla(true);
    baslikGoster();
}

// Describes the header as data, from which baslikKur() builds the controls. Row and column give
// the place on the screen and order gives the entry sequence, and the two differ on purpose: a
// transfer's description stands in row 1 but has order 10, behind the centre's 8. A control
// without a field, such as toplam or kdvEkle, is fetched by its name, so renaming it here means
// changing baslikKur() too.
QList<HeaderField> StokAktarimFisFormu::baslikAlanlari() const
{
    const bool aktarim = aktarimMi(m_tur);
    const QSqlDatabase db = Connection::main();
    const auto noAlanlari = [](const QString& baslik) {
        return QList<HeaderField>{
            {.field = QStringLiteral("FISSOL"), .caption = baslik, .row = 0, .maxLength = 2, .width = 40, .order = 1},
            {.field = QStringLiteral("FISSAG"), .stretch = 1, .sameCell = true, .order = 2, .name = QStringLiteral("numara")},
        };
    };
    // The warehouse, personnel and centre lists drop down when entered.
    const HeaderField merkez{.field = QStringLiteral("S_MERKEZI"), .kind = HeaderKind::Combo,
                             .list = Lookup::CentresWithNone, .placeholder = QStringLiteral("<Seçimsiz>"), .dropDown = true};
    QList<HeaderField> alanlar;
    if (aktarim) {
        // A user bound to his own warehouse chooses only that one.
        const Choices depolar = stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Secim);
        // Who hands the goods over and who takes them: active employees.
        const auto liste = [](const QString& alan, const QString& baslik, int satir, int sutun, int sira,
                              const QString& ad) {
            return HeaderField{.field = alan, .caption = baslik, .kind = HeaderKind::Combo, .row = satir, .column = sutun,
                               .dropDown = true, .order = sira, .name = ad};
        };
        alanlar = noAlanlari(QStringLiteral("Fiş No :"));
        // Leaving the description saves the header: it is entered last.
        alanlar << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih :"), .kind = HeaderKind::Date,
                               .row = 0, .column = 3, .order = 3}
                << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Açıklama :"), .row = 1,
                               .columnSpan = 3, .maxLength = 45, .order = 10, .name = QStringLiteral("aciklama")};
        HeaderField baslangic = liste(QStringLiteral("BASLANGICDEPO"), QStringLiteral("Başlangıç Depo :"), 2, 1, 4,
                                      QStringLiteral("baslangicDepo"));
        baslangic.items = depolar;
        HeaderField hedef = liste(QStringLiteral("HEDEFDEPO"), QStringLiteral("Hedef Depo :"), 2, 3, 5,
                                  QStringLiteral("hedefDepo"));
        hedef.items = depolar;
        // Target, giver and taker have a blank entry and can be left open; the source has none.
        hedef.blankFirst = true;
        HeaderField teslimEden = liste(QStringLiteral("TESLIM_EDEN"), QStringLiteral("Teslim Eden :"), 3, 1, 6,
                                       QStringLiteral("teslimEden"));
        HeaderField teslimAlan = liste(QStringLiteral("TESLIM_ALAN"), QStringLiteral("Teslim Alan :"), 3, 3, 7,
                                       QStringLiteral("teslimAlan"));
        // Goes through pointers so that the two fields themselves are changed. This must happen
        // before they are appended below, because the list keeps copies.
        for (HeaderField* personel : {&teslimEden, &teslimAlan}) {
            personel->list = Lookup::ActivePersonnel;
            personel->blankFirst = true;
        }
        // The shared description of the centre is const, so each layout takes a copy and sets its
        // own caption, row and order.
        HeaderField merkezi = merkez;
        merkezi.caption = QStringLiteral("S Merkezi :");
        merkezi.row = 4;
        merkezi.order = 8;
        alanlar << baslangic << hedef << teslimEden << teslimAlan << merkezi
                << HeaderField{.caption = QStringLiteral("Toplam Tutar :"), .kind = HeaderKind::Label, .row = 4, .column = 3,
                               .name = QStringLiteral("toplam")};
    } else {
        // The special code is typed, or picked from the dispatch notes'
        // special codes.
        HeaderField merkezi = merkez;
        merkezi.caption = QStringLiteral("S Merkezi");
        merkezi.row = 2;
        merkezi.order = 4;
        alanlar = noAlanlari(QStringLiteral("Fis No"));
        alanlar << HeaderField{.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod"),
                               .kind = HeaderKind::Combo, .row = 0, .column = 3, .maxLength = 15,
                               .list = Lookup::DispatchSpecialCodes, .blankFirst = true, .editable = true, .order = 5,
                               .name = QStringLiteral("ozelKod")}
                << HeaderField{.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date,
                               .row = 1, .order = 3}
                << HeaderField{.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fis Notu"), .row = 1, .column = 3,
                               .maxLength = 40, .order = 6, .name = QStringLiteral("aciklama")}
                << merkezi;
        // The check box has no field, so the header does not carry its state; baslikKur() passes
        // each change on to the line helper instead.
        if (m_tur == StokFisTuru::Sair)
            alanlar << HeaderField{.caption = QStringLiteral("Fiyatlara KDV Ekle"), .kind = HeaderKind::Check, .row = 2,
                                   .column = 3, .name = QStringLiteral("kdvEkle")};
    }
    return alanlar;
}

void StokAktarimFisFormu::baslikKur(QVBoxLayout* kok)
{
    const bool aktarim = aktarimMi(m_tur);
    auto* kutu = new QGroupBox(aktarim ? QString() : QStringLiteral("Stok Fisi Bilgiler"), body());
    const HeaderControls baslik = buildHeader(kutu, baslikAlanlari(), headerFields());
    bindNumberEdit(baslik.get<QLineEdit>(QStringLiteral("FISSAG")));
    keepFocusWhileEmpty(baslik.get<QLineEdit>(QStringLiteral("FISSAG")));
    m_aciklama = baslik.get<QLineEdit>(QStringLiteral("ACIKLAMA"));
    // Lets eventFilter() see the focus leave the description, which is what saves the header.
    m_aciklama->installEventFilter(this);
    setNewSlipField(QStringLiteral("FISSAG"));
    // Down adds no empty line under a new one; Up drops a line without a stock.
    setEmptyLineField(QStringLiteral("STOKKODU"));
    m_kdvEkle = baslik.get<QCheckBox>(QStringLiteral("kdvEkle"));
    // Null for each kind but Sair, whose header alone describes this box.
    if (m_kdvEkle)
        connect(m_kdvEkle, &QCheckBox::toggled, this, [this](bool on) { m_satirlar->setKdvEkle(on); });
    // In a transfer the total is a label of the header; for the other kinds it is made here and
    // placed by altSatirKur() under the lines. Either way m_toplam is set, so belgeGoster() need
    // not tell the kinds apart.
    m_toplam = aktarim ? baslik.get<QLabel>(QStringLiteral("toplam")) : new QLabel(body());
    m_toplam->setObjectName(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    m_satirSayisi = new QLabel(body());
    m_satirSayisi->setObjectName(QStringLiteral("satirSayisi"));
    baslik.grid->setColumnStretch(1, 1);
    baslik.grid->setColumnStretch(3, 2);
    kok->addWidget(kutu);
    chainTabOrder({baslik.entryOrder(), {grid()}});
}

void StokAktarimFisFormu::satirlarKur(QVBoxLayout* kok)
{
    const bool aktarim = aktarimMi(m_tur);
    const QSqlDatabase db = Connection::main();
    // Columns; the stock name and the net amount are shown, not stored.
    const QString aciklamaBasligi =
        m_tur == StokFisTuru::Sair ? QStringLiteral("Aciklama") : QStringLiteral("Açıklama");
    // The order of the columns is relied on further down by number: the stock name is column 2 in
    // a transfer and 1 otherwise, the stretched description 3 or 2, and the net amount is the last
    // one. Moving or adding a column here means going through those numbers as well.
    QList<DatasetModel::Column> sutunlar;
    if (aktarim) {
        sutunlar = {{QStringLiteral("HEDEFDEPO"), QStringLiteral("Hedef Depo"), -1},
                    {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 4},
                    {QStringLiteral("#NET"), QStringLiteral("Net Tutar"), -1}};
    } else {
        sutunlar = {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), aciklamaBasligi, -1},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 2},
                    {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Genel Toplam"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 4},
                    {QStringLiteral("#NET"), QStringLiteral("Net Tutar"), -1}};
    }
    // A waste-like line is not entered right of its price without one.
    setLineColumns(sutunlar, {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR")},
                   aktarim ? -1 : 6);
    // A price typed with more decimals shows them: the transfer's up to
    // four, the others' price, amount and rate up to five.
    if (aktarim) {
        linesModel()->setDecimalRange(QStringLiteral("FIYAT"), 2, 4);
    } else {
        for (const char* alan : {"FIYAT", "TOPLAMTUTAR", "PARAKUR"})
            linesModel()->setDecimalRange(QString::fromLatin1(alan), 2, 5);
    }
    const int adSutunu = aktarim ? 2 : 1;
    stokAdiSutunu(adSutunu);
    // The net amount is worked out from the line whenever its text is needed. A transfer line with
    // TUTAR 100.00 and PARAKUR 32.5 shows 3250.00; a line without a rate shows its amount
    // unconverted. Rounding to two decimals comes after the multiplication, so the rate counts
    // with its full precision.
    linesModel()->setColumnText(int(sutunlar.size()) - 1, [this](int row) {
        Dataset& l = document().lines();
        const Decimal tutar = Decimal::fromVariant(
            l.valueAt(row, l.fieldIndex(aktarimMi(m_tur) ? QStringLiteral("TUTAR") : QStringLiteral("FIYAT"))));
        const QVariant kur = l.valueAt(row, l.fieldIndex(QStringLiteral("PARAKUR")));
        return formatAmount(kur.isNull() ? tutar : (tutar * Decimal::fromVariant(kur)).round(2));
    });
    linesModel()->setAmountColumn(int(sutunlar.size()) - 1);
    birimSutunu();
    // A line's warehouse is one the user sees; a transfer line's target
    // may be any, the transfer being the way stock leaves his own.
    new ChoiceCells(grid(), linesModel(), aktarim ? QStringLiteral("HEDEFDEPO") : QStringLiteral("DEPONO"),
                    aktarim ? lookup(db, Lookup::Warehouses)
                            : stock::kullaniciDepolari(db, Session::instance().Ayarlar, stock::DepoListesi::Liste));
    // The currencies are handed over as a function, while the warehouses above are a list read
    // once, when the form is built.
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), [db] { return lookup(db, Lookup::Currencies); });
    // A firm without foreign-currency work keeps every transfer in lira.
    if (aktarim && !Session::instance().Ayarlar.DovizleIslem) {
        // The columns are hidden rather than left out, so the column numbers stay the same with
        // and without foreign currency, and a rate stored in the line still counts in the net
        // amount.
        for (const QString& alan : {QStringLiteral("PARABIRIMI"), QStringLiteral("PARAKUR")})
            grid()->setColumnHidden(linesModel()->columnOf(alan), true);
    }
    // This is the ACIKLAMA column in both layouts; it takes up the width the others leave.
    grid()->horizontalHeader()->setSectionResizeMode(aktarim ? 3 : 2, QHeaderView::Stretch);
    grid()->setColumnWidth(adSutunu - 1 + (aktarim ? 1 : 0), 100);
    grid()->setColumnWidth(adSutunu, 180);
    kok->addWidget(grid(), 1);
}

void StokAktarimFisFormu::altSatirKur(QVBoxLayout* kok)
{
    const bool aktarim = aktarimMi(m_tur);
    auto* alt = new QHBoxLayout;
    if (!aktarim) {
        // A barcode read into the box becomes a saved line.
        QLineEdit* barkod = hizliGirisKutusu(body(), QStringLiteral("barkod"));
        auto* etiket = new QLabel(QStringLiteral("Hızlı  Stok Girşi  "), body());
        etiket->setBuddy(barkod);
        alt->addWidget(etiket);
        alt->addWidget(barkod, 1);
        // After the lines, not between the header and them.
        QWidget::setTabOrder(grid(), barkod);
    }
    alt->addWidget(m_satirSayisi);
    alt->addStretch(1);
    // A transfer already shows its total in the header.
    if (!aktarim) {
        alt->addWidget(new QLabel(QStringLiteral("Genel Toplam :"), body()));
        alt->addWidget(m_toplam);
    }
    kok->addLayout(alt);
}

void StokAktarimFisFormu::barKur()
{
    const bool aktarim = aktarimMi(m_tur);
    setBarCaptions(aktarim ? QStringLiteral("Depo Fiş") : QStringLiteral("Stok Fişi"),
                   aktarim ? QStringLiteral("Fis Hareket") : QStringLiteral("Stok Fis Hareket"));
    nav()->setDataSourceCaption(aktarim ? QStringLiteral("Depo Fiş") : QStringLiteral("Stok Fişi"));
    // The transfer's bar has neither find nor print (F9 prints).
    if (aktarim) {
        nav()->setButtonVisible(TDBLabel::Bul, false);
        nav()->setButtonVisible(TDBLabel::Yazdir, false);
    }
    // F9 prints the saved slip: the transfer its print-out, the others as
    // the stock slips' layout row says.
    setPrint([this] { runAction([this] { stock::stokFisiYazdir(document(), m_tur, this); }); });

    if (aktarim)
        connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& yeni, const QModelIndex& eski) { sutunDegisti(yeni.column(), eski.column()); });
    else
        // Nor right of its quantity without one.
        connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& yeni) {
            // Only a line being edited is held back. With MIKTAR in column 4 and a quantity of 0,
            // stepping to the price in column 5 brings the cursor back to 4, while the unit in
            // column 3 can be entered freely. Landing on MIKTAR fires this handler again, but the
            // column test ends it there, so no flag is needed.
            Dataset& l = document().lines();
            const int miktar = linesModel()->columnOf(QStringLiteral("MIKTAR"));
            if (!yeni.isValid() || yeni.column() <= miktar || !l.isEditing() ||
                !l.decimal(QStringLiteral("MIKTAR")).isZero())
                return;
            // Queued so that the current cell is not changed from within its own change signal.
            // The line may have been saved or cancelled by the time this runs, hence the second
            // look at isEditing().
            QMetaObject::invokeMethod(
                this,
                [this, miktar] {
                    if (document().lines().isEditing())
                        grid()->setCurrentIndex(linesModel()->index(document().lines().recNo(), miktar));
                },
                Qt::QueuedConnection);
        });
}

// A transfer line's cursor: the checks of moving right, and the stock
// picker when the stock column is entered.
void StokAktarimFisFormu::sutunDegisti(int yeni, int eski)
{
    // Leaves at once for the form's own corrections, for a cursor without a cell (column -1) and
    // for a line that is not being edited.
    if (m_sutunDuzeltiliyor || yeni < 0 || !document().lines().isActive() || !document().lines().isEditing())
        return;
    DatasetGridModel* m = linesModel();
    QStringList gecilen;
    // Collects the required fields that lie left of the new cell, wherever the cursor came from.
    // Entering MIKTAR (column 4) gives HEDEFDEPO and STOKKODU but not MIKTAR itself; entering
    // STOKKODU (column 1) gives only HEDEFDEPO. A move to the left is therefore checked in the
    // same way for the fields still to its left.
    for (const QString& alan : {QStringLiteral("HEDEFDEPO"), QStringLiteral("STOKKODU"), QStringLiteral("MIKTAR")})
        if (yeni > m->columnOf(alan))
            gecilen << alan;
    // The answer has three forms: unset lets the move stand, an empty name sends the cursor back
    // to where it was, and a field name sends it to that field's column.
    std::optional<QString> geri;
    runAction([&] { geri = m_satirlar->sutunGecisi(gecilen); });
    if (geri) {
        // With no previous cell eski is -1, which std::max turns into the first column.
        const int sutun = geri->isEmpty() ? std::max(eski, 0) : m->columnOf(*geri);
        QMetaObject::invokeMethod(
            this,
            [this, sutun] {
                // setCurrentIndex() emits currentChanged before it returns, and that would lead
                // straight back into this method. The rollback object clears the flag again on
                // every way out of the lambda.
                const QScopedValueRollback<bool> bayrak(m_sutunDuzeltiliyor, true);
                if (document().lines().isActive())
                    grid()->setCurrentIndex(linesModel()->index(document().lines().recNo(), sutun));
            },
            Qt::QueuedConnection);
        // A refused move must not go on to open the picker below.
        return;
    }
    // Moving up or down within the stock column leaves yeni equal to eski and opens nothing; the
    // column has to be entered from another one. The picker is queued so that the grid finishes
    // its cursor change before stokSec() runs.
    if (yeni == m->columnOf(QStringLiteral("STOKKODU")) && yeni != eski)
        QMetaObject::invokeMethod(
            this,
            [this] {
                runAction([this] {
                    if (!document().lines().isEditing() || !m_satirlar->stokSec())
                        return;
                    // The flag is raised only now, for the jump to ACIKLAMA. That column lies
                    // right of the target and the stock, so without the flag the jump would start
                    // the same checks once more. The line is tested again because editing may have
                    // ended during the pick.
                    stokAdlari().forget();
                    const QScopedValueRollback<bool> bayrak(m_sutunDuzeltiliyor, true);
                    if (document().lines().isEditing())
                        moveToLineField(QStringLiteral("ACIKLAMA"));
                });
            },
            Qt::QueuedConnection);
}

bool StokAktarimFisFormu::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the description (the note) saves the header of a slip with a
    // number (a transfer's source warehouse first), and the lines are next.
    if (watched == m_aciklama && event->type() == QEvent::FocusOut && isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                Dataset& h = document().header();
                // The form may have been hidden, or the header saved in another way, since the
                // event was queued. If the cursor is already in the lines, nothing is left to do
                // here.
                if (!isVisible() || !h.isActive() || !h.isEditing() || focusInLines())
                    return;
                // Without a source warehouse a transfer is not saved; the cursor goes to that
                // field instead. A source of 0 set by newSlipDefaults is not null and passes this
                // test.
                if (aktarimMi(m_tur) && h.isNull(QStringLiteral("BASLANGICDEPO"))) {
                    port().focus(QStringLiteral("BASLANGICDEPO"));
                    return;
                }
                // A slip number of 0 leaves the header unsaved and the focus where the user put
                // it; from 1 on the header is saved.
                if (h.decimal(QStringLiteral("FISSAG")) >= Decimal(1))
                    baslikKaydetSatirlaraGec();
            },
            Qt::QueuedConnection);
    return StokluBelgeFormu::eventFilter(watched, event);
}

void StokAktarimFisFormu::belgeGoster(Dataset& h, bool var)
{
    // The field of the total comes from the document's definition, so this works for each slip
    // kind. Without a slip, or with a null total, the label is emptied so that it does not keep
    // the previous slip's amount.
    const QString alan = document().spec().totalField;
    m_toplam->setText(var && !h.isNull(alan) ? formatAmount(h.decimal(alan)) : QString());
    satirSayisiniGoster(aktarimMi(m_tur) ? QStringLiteral("Satır Sayısı: ") : QStringLiteral("Listelene Kayıt Sayısı : "));
}

bool StokAktarimFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // The base class has the first say; a key it has used is not looked at again.
    if (StokluBelgeFormu::formKeyBeforeFilter(key, modifiers))
        return true;
    // Alt+Down in the stock columns (the transfer's target too) picks the
    // current line's stock again: the transfer takes only its code and goes
    // on at its name, the others go on at the unit. A waste-like line being
    // inserted has its picker already.
    if (key != Qt::Key_Down || modifiers != Qt::AltModifier || QApplication::focusWidget() != grid())
        return false;
    Dataset& l = document().lines();
    // From here on Alt+Down counts as handled, even when it does nothing. A slip without lines
    // offers no stock to change, unless its first line is just being entered.
    if (!l.isActive() || (l.isEmpty() && !l.isEditing()))
        return true;
    const int sutun = grid()->currentIndex().column();
    const bool aktarim = aktarimMi(m_tur);
    // Both tests cover columns 0 and 1: target and stock code in a transfer, stock code and name
    // in the others.
    const bool stokSutunu = aktarim ? sutun <= linesModel()->columnOf(QStringLiteral("STOKKODU"))
                                    : sutun <= linesModel()->columnOf(QStringLiteral("#AD"));
    if (!stokSutunu || (!aktarim && l.state() == Dataset::State::Insert))
        return true;
    runAction([this, aktarim] {
        // When stokKoduSec() returns false the cursor stays where it is.
        if (!m_satirlar->stokKoduSec())
            return;
        stokAdlari().forget();
        // In a transfer the jump to #AD passes the stock column and would start the checks of
        // sutunDegisti(). The other kinds do not read the flag, and their BIRIM lies left of the
        // quantity, where their handler does nothing.
        const QScopedValueRollback<bool> bayrak(m_sutunDuzeltiliyor, true);
        moveToLineField(aktarim ? QStringLiteral("#AD") : QStringLiteral("BIRIM"));
    });
    return true;
}

// A barcode read into the box becomes a saved line.
bool StokAktarimFisFormu::hizliGir(const QString& barkod)
{
    // Starts as false, so the caller hears of a saved line only when barkodGiris() has reported
    // one.
    bool eklendi = false;
    runAction([&] {
        // The names are forgotten whichever answer barkodGiris() gives.
        eklendi = m_satirlar->barkodGiris(barkod);
        stokAdlari().forget();
    });
    return eklendi;
}

void StokAktarimFisFormu::lineStarted()
{
    // Lines started by the bulk entry or by the line helper itself get their stock from there;
    // opening the picker for them would interrupt the filling.
    if (stock::StokTopluGiris::calisiyor() || m_satirlar->satirDolduruluyor())
        return;
    if (aktarimMi(m_tur)) {
        // A new transfer line starts at its target; the stock column opens
        // the picker when entered.
        const QScopedValueRollback<bool> bayrak(m_sutunDuzeltiliyor, true);
        moveToLineField(QStringLiteral("HEDEFDEPO"));
        return;
    }
    // If no stock is picked, the new line stays as it is and the cursor does not move.
    if (!m_satirlar->stokSec())
        return;
    stokAdlari().forget();
    // The pick may have ended the editing of the line, and then there is no field to go on to.
    if (document().lines().isEditing())
        moveToLineField(aktarimMi(m_tur) ? QStringLiteral("MIKTAR") : QStringLiteral("ACIKLAMA"));
}

} // namespace darvo
