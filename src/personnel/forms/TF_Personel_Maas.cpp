/*
 * Builds the bulk salary slip window and the finder that lists such slips. The finder turns its
 * bounds and special code into a filter, fills its list and shows count and total. The slip window
 * lays out header, grid and total over a Document taken from the PersonelMaasFisi rules object,
 * which the window then keeps. Starting a line asks the rules object for an employee, and entering
 * the name column while a line is being edited asks it for a cash box. Both display names are
 * looked up by code and are not stored in the line.
 */
#include "personnel/forms/TF_Personel_Maas.h"

#include "accounts/SlipLookups.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/TDBLabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

// ------------------------------------------------------------------ finder

TF_Personel_Maas_Liste::TF_Personel_Maas_Liste(QWidget* parent)
    : FinderForm(QStringLiteral("Personel Maaş Fişi Liste"), QStringLiteral("FISNO"), parent)
{
    resize(820, 480);
    // The period opens at the first of January of the current year and ends today: opened on 14
    // May, it covers 1 January to 14 May.
    m_sinir = addSlipBounds(0, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), QStringLiteral("Fiş No"));
    m_sinir.limitTo(QStringLiteral("PERSONEL_MAAS_FISI"), QStringLiteral("FISNO"));
    OzelKod = new QLineEdit(this);
    OzelKod->setObjectName(QStringLiteral("OzelKod"));
    OzelKod->setMaxLength(10);
    filters()->addWidget(new QLabel(QStringLiteral("Özel Kod"), this), 2, 0);
    filters()->addWidget(OzelKod, 2, 1);
    addListButton(QStringLiteral("&Listele "), 2, 3);
    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özelkod"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
               3);
    // The slips are dated by the day.
    setColumnText(QStringLiteral("TARIH"),
                  [](const QVariant& v) { return v.isNull() ? QString() : formatDate(v.toDate()); });
    // Stays last, because a listing reads the bounds, the special code box and the columns set
    // above.
    listOnOpen();
}

void TF_Personel_Maas_Liste::search()
{
    // The shared bounds fill the period and number range of the filter; the special code is the
    // one condition added by hand.
    personnel::PersonelMaasFiltresi f = m_sinir.into(personnel::PersonelMaasFiltresi{});
    f.ozelKod = OzelKod->text();
    personnel::personelMaasFisleriniListele(liste(), f);
    // The total is taken from the rows just listed, so it has to follow the listing.
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") + formatAmount(fisListeToplami(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sıyası : "));
}

// -------------------------------------------------------------------- slip

namespace {
const QString kPersonel = QStringLiteral("PERSONELKODU");
const QString kKasa = QStringLiteral("KASAKODU");
} // namespace

TF_Personel_Maas::TF_Personel_Maas(QWidget* parent)
    : TF_Personel_Maas(std::make_unique<personnel::PersonelMaasFisi>(Connection::main()), parent)
{
}

// The base is initialised before the member, so the Document is taken from `fis` while it still
// holds the object. After the move `fis` is null, and the body must use m_fis.
TF_Personel_Maas::TF_Personel_Maas(std::unique_ptr<personnel::PersonelMaasFisi> fis, QWidget* parent)
    : DocumentForm(fis->belgeyiVer(), parent), m_fis(std::move(fis))
{
    setRightsCode(document().spec().rightsCode);
    setFinder([](QWidget* p) { return TF_Personel_Maas_Liste(p).secimYap(); });
    kur();
}

TF_Personel_Maas::~TF_Personel_Maas() = default;

void TF_Personel_Maas::kur()
{
    setWindowTitle(QStringLiteral("Personel Maaş Formu"));
    Document& b = document();

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(QStringLiteral("TOPLU PERSONEL ÖDEME BORDROSU")));

    auto* fisKutusu = new QGroupBox(body());
    const HeaderControls fis = buildHeader(fisKutusu, {
        {.field = QStringLiteral("FISNOSOL"), .caption = QStringLiteral("Fiş No"), .row = 0, .maxLength = 2, .width = 40,
         .order = 1, .name = QStringLiteral("seri")},
        {.field = QStringLiteral("FISNOSAG"), .width = 110, .sameCell = true, .stretchAfter = true, .order = 2,
         .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date, .row = 1,
         .width = 160, .order = 3},
        {.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod"), .row = 2, .maxLength = 10,
         .width = 160, .order = 4},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Açıklama"), .row = 3, .maxLength = 100,
         .order = 5, .name = QStringLiteral("aciklama")},
    }, headerFields());
    kok->addWidget(fisKutusu);
    auto* seri = fis.get<QLineEdit>(QStringLiteral("FISNOSOL"));
    // The condition is tested when the box is left, not now: the series is demanded only while the
    // header is being inserted, so an existing slip opened for editing is not held up.
    keepCursorWhenLeftEmpty(seri, document().emptySeriesMessage(), [this] {
        const Dataset& h = document().header();
        return h.isActive() && h.state() == Dataset::State::Insert;
    });
    bindNumberEdit(fis.get<QLineEdit>(QStringLiteral("FISNOSAG")));
    setNewSlipField(QStringLiteral("FISNOSOL"));

    setLineColumns({{kPersonel, QStringLiteral("Personel Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Personel Adı"), -1},
                    {QStringLiteral("#KASA"), QStringLiteral("Kasa"), -1},
                    {QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("DONEM"), QStringLiteral("Dönem"), -1},
                    {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), 2}},
                   {QStringLiteral("NETTUTAR")});
    // The column functions below keep this reference, so the lines dataset has to live as long as
    // the grid's model asks for texts.
    Dataset& l = b.lines();
    // Shared ownership lets the name lookup live on inside the column function after kur() has
    // returned.
    auto adlar = std::make_shared<CardNames>(Connection::main(), QStringLiteral("PERSONEL"), kPersonel,
                                             QStringLiteral("ADISOYADI"));
    auto kasalar = std::make_shared<CardNames>(Connection::main(), QStringLiteral("KASA"), kKasa,
                                               QStringLiteral("KASAADI"));
    // Columns 1 and 2 show names instead of a stored field. The numbers follow the order given to
    // setLineColumns, as do 4 and 5 below and the test in sutunaGirildi; a column inserted before
    // them shifts them all.
    linesModel()->setColumnText(1, [&l, adlar](int row) {
        QString ad;
        // The name is assigned inside the action, so a lookup that throws leaves the cell text
        // empty.
        runAction([&] { ad = adlar->name(l.valueAt(row, l.fieldIndex(kPersonel)).toString()); });
        return ad;
    });
    linesModel()->setColumnText(2, [&l, kasalar](int row) {
        QString ad;
        runAction([&] { ad = kasalar->name(l.valueAt(row, l.fieldIndex(kKasa)).toString()); });
        return ad;
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("ISLEMKODU"), m_fis->turler());
    // Column 5 is DONEM. It is hidden rather than left out, so it keeps its place in the model and
    // NETTUTAR stays column 6.
    grid()->setColumnHidden(5, true);
    grid()->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    setLineColumnWidths({100, 200, 140, 120});
    setEmptyLineField(kPersonel);
    kok->addWidget(grid(), 1);

    m_toplam = totalLabel();
    kok->addLayout(totalLine(QStringLiteral("Toplam Tutar :"), m_toplam));

    setBarCaptions(QStringLiteral("Personel Maaş"), QStringLiteral("Maaş Hareket"));
    nav()->setDataSourceCaption(QStringLiteral("Personel Fişi"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    // The slip has no print-out.
    nav()->setButtonVisible(TDBLabel::Yazdir, false);

    chainTabOrder({fis.entryOrder(), {grid()}});

    // Qt gives a view a new selection model when its model is set, so this connection belongs
    // after the grid has its columns.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Only a change of column counts. Going down the rows within the name column opens
                // no picker, and neither does moving about while no line is being edited.
                if (!now.isValid() || now.column() == before.column() || !document().lines().isEditing())
                    return;
                sutunaGirildi(now.column());
            });
    onHeaderShown([this] { toplamGoster(); });
    toplamGoster();
}

void TF_Personel_Maas::toplamGoster()
{
    runAction([this] { m_toplam->setText(headerAmountText()); });
}

void TF_Personel_Maas::lineStarted()
{
    // The employee first; without one the line is dropped when saved.
    runAction([this] { m_fis->personelSec(); });
    // The cursor ends on column 0, so stepping to column 1 afterwards is a column change and
    // brings up the cash box picker.
    moveToLineField(kPersonel);
}

void TF_Personel_Maas::sutunaGirildi(int column)
{
    // The employee's name column takes the line's cash box.
    if (column == 1)
        runAction([this] { m_fis->kasaSec(); });
}

} // namespace darvo
