/*
 * Edits a work order as one header with recipe lines, and lists the stored work orders for the
 * finder. The form binds its controls to a Document, while UretimEmri works on that same document
 * for recipe names, the line count and writing a recipe into a line. A new line goes through the
 * recipe picker first and then to its note; the printing call gets a fallback that sends the
 * banded report through a replaceable function. The list window gathers its controls into one
 * filter value and opens its dataset with it, both on opening and after a change of status.
 */
#include "production/forms/TF_Uretim_Emir_Fisi.h"

#include "core/Pickers.h"
#include "db/Connection.h"
#include "production/ProductionPicks.h"
#include "production/ProductionPrintKinds.h"
#include "production/UretimRaporlari.h"
#include "production/forms/UretimBelgesiYazdir.h"
#include "shell/ShellLookups.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/TDBLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using production::EmirDurumu;
using production::UretimEmri;

TF_Uretim_Emir_Fisi::TF_Uretim_Emir_Fisi(QWidget* parent)
    : DocumentForm(std::make_unique<Document>(Connection::main(), production::uretimEmriTanimi()), parent)
{
    // The base class already holds the document by now, so the rules object can work on the very
    // instance the form shows. It must be in place before kur(), whose last step asks it for the
    // line count.
    m_emir = std::make_unique<UretimEmri>(document(), port());
    // Only a default: yazdir() calls through this member at print time, so a function assigned
    // after construction takes effect on the next print.
    yazdirici = [this](const report::Report& r) { Yazdir(r, this); };
    kur();
}

TF_Uretim_Emir_Fisi::~TF_Uretim_Emir_Fisi() = default;

void TF_Uretim_Emir_Fisi::kur()
{
    setObjectName(QStringLiteral("F_Uretim_Emir_Fisi"));
    setWindowTitle(QStringLiteral("Stok Üretim Emir Fişi"));
    Document& b = document();

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    kok->addWidget(titleLine(QStringLiteral("Stok Üretim Emir Fişi")));

    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);
    auto* kutu = new QGroupBox(QStringLiteral("Fiş Bilgileri"), body());
    Choices ozelKodlar;
    // The codes are filled inside runAction, so a failed read leaves the list empty and the window
    // still opens. The combo is editable, so a code can be typed even then.
    runAction([&] { ozelKodlar = production::uretimFisOzelKodlari(Connection::main()); });
    const HeaderControls h = buildHeader(kutu, {
        {.field = QStringLiteral("FISNOSOL"), .caption = QStringLiteral("Fis No :"), .row = 0, .maxLength = 2,
         .width = 40, .order = 1},
        {.field = QStringLiteral("FISNOSAG"), .maxLength = 6, .stretch = 1, .sameCell = true, .order = 2,
         .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih :"), .kind = HeaderKind::Date, .row = 1,
         .order = 3},
        {.field = QStringLiteral("URETIM_TARIHI"), .caption = QStringLiteral("Üretim Yapılacak Tarih :"),
         .kind = HeaderKind::Date, .row = 2, .order = 4},
        {.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod :"), .kind = HeaderKind::Combo,
         .row = 3, .maxLength = 15, .items = ozelKodlar, .blankFirst = true, .editable = true, .order = 5},
        {.field = QStringLiteral("PERSONEL"), .caption = QStringLiteral("Üretim Yapan Personel :"),
         .kind = HeaderKind::Combo, .row = 4, .list = Lookup::SalesPersonnel,
         .placeholder = QStringLiteral("<Seçimsiz>"), .blankFirst = true, .order = 6},
        // The note last: leaving it goes on to the lines.
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fis Notu :"), .row = 5, .maxLength = 40,
         .order = 7, .name = QStringLiteral("fisNotu")},
    }, headerFields());
    auto* seri = h.get<QLineEdit>(QStringLiteral("FISNOSOL"));
    auto* numara = h.get<QLineEdit>(QStringLiteral("FISNOSAG"));
    ust->addWidget(kutu, 1);
    ust->addStretch(1);

    // Series and number are typed only on a new work order; a new series
    // has its number proposed again.
    keepFocusWhileEmpty(seri);
    bindNumberEdit(numara);
    connect(seri, &QLineEdit::textEdited, this, [this] { runAction([this] { document().seriesTyped(); }); });
    headerFields().setInsertOnly({QStringLiteral("FISNOSOL"), QStringLiteral("FISNOSAG")});
    setNewSlipField(QStringLiteral("FISNOSOL"));
    setEmptyLineField(QStringLiteral("RECETEKODU"));

    // Names starting with # are no dataset fields; their text comes from the setColumnText
    // functions below, which address the columns by position, 1 for the name and 6 for the cost
    // type. Inserting or moving a column here means changing those numbers, the width list and the
    // stretched column 2 as well.
    setLineColumns({{QStringLiteral("RECETEKODU"), QStringLiteral("Recete Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Recete Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("URETILEN_MIKTAR"), QStringLiteral("Üretilen Miktar"), 2},
                    {QStringLiteral("BEKLEYEN_MIKTAR"), QStringLiteral("Bekleyen Miktar"), 2},
                    {QStringLiteral("#MT"), QStringLiteral("Maliyet Tipi"), -1}},
                   {QStringLiteral("MIKTAR")});
    // The recipe is written by lineStarted() through the picker, not typed into the cell.
    linesModel()->setReadOnlyFields({QStringLiteral("RECETEKODU"), QStringLiteral("URETILEN_MIKTAR"),
                                     QStringLiteral("BEKLEYEN_MIKTAR")});
    // The name is not stored in the line: it is looked up from the row's recipe code whenever the
    // cell is shown. If the lookup fails, the cell stays blank.
    linesModel()->setColumnText(1, [this](int row) {
        Dataset& l = document().lines();
        QString ad;
        runAction([&] { ad = m_emir->receteAdi(l.valueAt(row, l.fieldIndex(QStringLiteral("RECETEKODU"))).toString()); });
        return ad;
    });
    linesModel()->setColumnText(6, [this](int row) {
        Dataset& l = document().lines();
        return UretimEmri::maliyetTipiMetni(l.valueAt(row, l.fieldIndex(QStringLiteral("MALIYET_TIPI"))));
    });
    setLineColumnWidths({100, 240, 220, 90, 100, 100, 130});
    // Column 2, the description, takes the space the others leave, so its 220 above is not a fixed
    // width.
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    kok->addWidget(grid(), 1);

    auto* alt = new QHBoxLayout;
    m_kalemSayisi = new QLabel(body());
    m_kalemSayisi->setObjectName(QStringLiteral("kalemSayisi"));
    alt->addWidget(m_kalemSayisi);
    alt->addStretch(1);
    kok->addLayout(alt);
    addKeyButton(QStringLiteral("Yazdır (F9)"), QStringLiteral("BtnYazdir"), Qt::Key_F9);

    setBarCaptions(QStringLiteral("Üretim Fişi"), QStringLiteral("Fis Hareket"));
    nav()->setSmartLine(QStringLiteral("F2 Kaydet  /  F9 Yazdır  /  F10 Liste"));

    // A fresh list window is made for each search and lives only until secimYap() has returned the
    // user's choice.
    setFinder([](QWidget* parent) {
        TF_Uretim_Emir_Fisi_Liste liste(parent);
        return liste.secimYap();
    });
    setPrint([this] { runAction([this] { yazdir(); }); });

    const QList<QWidget*> sira = h.entryOrder();
    // The same entry order serves twice: for the Tab chain, which ends in the grid, and for the
    // header's own entry sequence.
    chainTabOrder({sira, {grid()}});
    setHeaderEntry(sira);

    // The count depends on the lines and on whether a header is there at all, so both datasets
    // refresh it. The direct call at the end fills the label before the first signal arrives.
    connect(&b.lines(), &Dataset::currentChanged, this, [this] { sayiGoster(); });
    connect(&b.lines(), &Dataset::rowsReset, this, [this] { sayiGoster(); });
    connect(&b.lines(), &Dataset::rowChanged, this, [this] { sayiGoster(); });
    connect(&b.header(), &Dataset::currentChanged, this, [this] { sayiGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { sayiGoster(); });
    sayiGoster();
}

void TF_Uretim_Emir_Fisi::sayiGoster()
{
    runAction([this] {
        // With no open header or no work order in it, the rules object is not asked and the label
        // shows a fixed zero text.
        const Dataset& h = document().header();
        m_kalemSayisi->setText(h.isActive() && !h.isEmpty() ? m_emir->kalemSayisiMetni()
                                                            : QStringLiteral("Fiş Kalem Sayısı : 0"));
    });
}

// Runs when a new line begins. The picker is asked before anything is written, so a cancelled
// choice changes nothing in the line.
void TF_Uretim_Emir_Fisi::lineStarted()
{
    // Cancelling the picker leaves the line without a recipe; Up drops it.
    const std::optional<QString> kod = Pickers::pick<RecipePicker>();
    if (!kod || kod->isEmpty())
        return;
    // The recipe goes in through the rules object rather than straight into the dataset. Only then
    // does the cursor move to the note, because the recipe column itself is read-only.
    m_emir->receteYaz(*kod);
    moveToLineField(QStringLiteral("ACIKLAMA"));
}

void TF_Uretim_Emir_Fisi::yazdir()
{
    // A line being typed goes with the print when it has its recipe. The
    // design chosen in the print setup of its kind; the setup left, the work
    // order's banded print-out on the screen instead.
    uretimFisiniYazdir(document(), production::kIsEmriDokumTuru, QStringLiteral("Emir Fişi"),
                       production::isEmriSablonVerisi, port(), this,
                       [this](const QSqlDatabase& db, qint64 anahtar) {
                           // The fallback gets the connection and the work order's key as
                           // arguments, so the report is built from those and not from the
                           // controls on the screen.
                           yazdirici(production::isEmriFisiDokumu(db, anahtar));
                       });
}

// ---- the list ----

TF_Uretim_Emir_Fisi_Liste::TF_Uretim_Emir_Fisi_Liste(QWidget* parent)
    : FinderForm(QStringLiteral("Stok Üretim Emir Fişi Liste"), QStringLiteral("FISNO"), parent)
{
    // The rest of the constructor fills the filters first, then the columns, and asks for the
    // first listing last, when filtre() has all its controls to read.
    setObjectName(QStringLiteral("F_Uretim_Emir_Fisi_Liste"));
    const QDate bugun = QDate::currentDate();
    // The dates start as the current year up to today: opened on 15 May, the range is 1 January to
    // 15 May. The limit is ticked below, so this range applies from the first listing.
    m_sinirlar = addSlipBounds(0, QDate(bugun.year(), 1, 1), bugun, QStringLiteral("Fiş No "),
                               TickPlace::AsLabel);
    m_sinirlar.limit->setText(QStringLiteral("Tarih Sınırı Uygula"));
    m_sinirlar.limit->setChecked(true);
    m_sinirlar.limitTo(QStringLiteral("STOK_URETIM_EMRI_FISI"), QStringLiteral("FISNO"));

    OzelKod = new QComboBox(this);
    OzelKod->setObjectName(QStringLiteral("OzelKod"));
    OzelKod->setEditable(true);
    OzelKod->lineEdit()->setMaxLength(15);
    // The blank first entry is the starting choice and gives an empty code filter.
    OzelKod->addItem(QString());
    Personel = new QComboBox(this);
    Personel->setObjectName(QStringLiteral("Personel"));
    // The caption is only display: the item's data is an empty string, and filtre() reads the
    // data, so the caption never reaches the filter.
    Personel->addItem(QStringLiteral("<Seçimsiz>"), QString());
    runAction([this] {
        // In both combos the code is kept as item data and the name as text. Keep that order,
        // since filtre() takes the person from the data but the special code from the text, which
        // may also be typed by hand.
        for (const auto& [kod, ad] : production::uretimFisOzelKodlari(Connection::main()))
            OzelKod->addItem(ad, kod);
        for (const auto& [kod, ad] : lookup(Connection::main(), Lookup::SalesPersonnel))
            Personel->addItem(ad, kod);
    });
    filters()->addWidget(new QLabel(QStringLiteral("Özel Kod "), this), 2, 0);
    filters()->addWidget(OzelKod, 2, 1);
    filters()->addWidget(new QLabel(QStringLiteral("Personel "), this), 3, 0);
    filters()->addWidget(Personel, 3, 1, 1, 2);
    // "Durum" beside the filters, right of the list button.
    auto* durumKutusu = new QGroupBox(QStringLiteral("Durum"), this);
    auto* durumlar = new QVBoxLayout(durumKutusu);
    Durum = new QButtonGroup(this);
    // The button ids are the EmirDurumu values; filtre() casts the checked id back, so a new
    // status needs both an enum value and a button here.
    for (const auto& [metin, id] : {std::pair{QStringLiteral("Hepsi"), EmirDurumu::Hepsi},
                                   std::pair{QStringLiteral("Bekleyenler "), EmirDurumu::Bekleyenler},
                                   std::pair{QStringLiteral("Tamamlanalar"), EmirDurumu::Tamamlananlar},
                                   std::pair{QStringLiteral("Kısmi Üretilenler"), EmirDurumu::KismiUretilenler}}) {
        auto* b = new QRadioButton(metin, durumKutusu);
        // A click on a status then leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        Durum->addButton(b, int(id));
        durumlar->addWidget(b);
    }
    // One button must be checked from the start, because checkedId() is -1 when none is and
    // filtre() would cast that to the enum.
    Durum->button(int(EmirDurumu::Hepsi))->setChecked(true);
    // idClicked answers the user's clicks and not setChecked(), so the preset above starts no
    // listing of its own.
    connect(Durum, &QButtonGroup::idClicked, this, [this] { runAction([this] { listele(); }); });
    filters()->addWidget(durumKutusu, 0, 4, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    addListButton(QStringLiteral("&Listele "), 3, 3);
    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fis No")},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Fiş Açıklaması")},
                {QStringLiteral("PERSONEL"), QStringLiteral("Personel ")},
                {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod")},
                {QStringLiteral("DURUM"), QStringLiteral("Fiş Durumu")}},
               2);
    izgara()->horizontalHeader()->resizeSection(1, 150);
    // The column keeps the stored status value and only its display is turned into words.
    setColumnText(QStringLiteral("DURUM"), [](const QVariant& durum) { return production::emirDurumMetni(durum); });
    listOnOpen();
}

// The bounds object fills its own part of the filter first; the three controls below it then add
// the special code, the person and the status.
production::EmirListeFiltresi TF_Uretim_Emir_Fisi_Liste::filtre() const
{
    production::EmirListeFiltresi f = m_sinirlar.into(production::EmirListeFiltresi{});
    f.ozelKod = OzelKod->currentText();
    f.personel = Personel->currentData().toString();
    f.durum = static_cast<EmirDurumu>(Durum->checkedId());
    return f;
}

void TF_Uretim_Emir_Fisi_Liste::search()
{
    // The dataset is opened with the new filter before the count is shown, so the count belongs to
    // the rows now listed.
    production::emirListesiniAc(liste(), filtre());
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
}

} // namespace darvo
