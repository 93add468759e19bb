/*
 * Drives a stock count from the screen: sheets, criteria, counted rows and the posting to stock.
 * The rules and the data sit in m_sayim, whose sheet dataset is bound to the header and criteria
 * fields and whose four row views feed the four tabs. A count arrives by typed code or from a grid
 * row; both ways meet in sayimGiris(), which asks for the figures and has them written. durumlar()
 * derives what is enabled from the sheet's state, and sayaclar() shows the row totals. A sheet
 * already posted to stock is refused by both ways of entry.
 */
#include "stock/forms/TF_Stok_Sayim.h"

#include "accounts/AccountLookups.h"
#include "db/Connection.h"
#include "report/Report.h"
#include "shell/ShellLookups.h"
#include "stock/StokKriterleri.h"
#include "stock/StokSayimAktarimi.h"
#include "stock/StokSayimDokumu.h"
#include "stock/forms/SayiKutusu.h"
#include "stock/forms/TF_Stok_Sayim_Girisi.h"
#include "ui/CodeNamePair.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/PickGrid.h"
#include "ui/WidgetUserPort.h"
#include "ui/report/TF_Yazdir.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

using stock::SayimGorunumu;

// The rows of a tab: the columns of the sheet's rows, counts and quantities
// ",0.####", warehouse and currency by name, each row in its count's colour.
class SayimModeli : public DatasetGridModel {
public:
    SayimModeli(Dataset* ds, QObject* parent) : DatasetGridModel(ds, parent) {}

    // The background is worked out from fields of the row, not from the column asked for, so every
    // cell of a row gets the same colour. Other roles are left to the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            Dataset* ds = dataset();
            // Null is kept apart from zero: a count not yet entered is passed on as nothing, while
            // a counted 0 is passed on as 0. Only the stock quantity is turned into 0 when it is
            // null.
            const auto sayi = [&](const char* alan) -> std::optional<Decimal> {
                const QVariant v = ds->valueAt(index.row(), ds->fieldIndex(QString::fromLatin1(alan)));
                if (v.isNull() || !v.isValid())
                    return std::nullopt;
                return Decimal::fromVariant(v);
            };
            const auto renk = stock::sayimSatirRengi(sayi("MIKTAR").value_or(Decimal()), sayi("SAYIM1"),
                                                     sayi("SAYIM2"), sayi("SAYIM3"));
            if (renk)
                return QColor::fromRgb(QRgb(*renk));
            return {};
        }
        return DatasetGridModel::data(index, role);
    }
};

QLabel* sayimBaslikEtiketi(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    QFont f = l->font();
    f.setBold(true);
    // The size follows the widget's own font: 10 points become 15.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    l->setFont(f);
    return l;
}

} // namespace

// Order matters here. The port comes before m_sayim, which is given it, and the binder before the
// boxes, because fisKutusu() hands it to buildHeader(). The widgets must all exist before the
// lists and actions are attached to them, and the data is opened last.
TF_Stok_Sayim::TF_Stok_Sayim(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_Stok_Sayim"));
    setWindowTitle(QStringLiteral("Stok Sayım"));
    const QSqlDatabase db = Connection::main();
    m_port = std::make_unique<WidgetUserPort>(this);
    m_sayim = std::make_unique<stock::StokSayim>(db, *m_port);
    m_fields = new FieldBinder(&m_sayim->fisler(), this);

    auto* kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(6, 4, 6, 4);
    kolon->setSpacing(3);
    kolon->addWidget(sayimBaslikEtiketi(QStringLiteral("Stok Sayım Fişi"), this));

    // ---- the sheet, its selection and the price of the counts ----
    auto* ust = new QHBoxLayout;
    kolon->addLayout(ust);
    ust->addWidget(fisKutusu(), 3);
    ust->addWidget(kriterKutusu(), 5);
    ust->addWidget(fiyatKutusu(), 2);

    // Hidden until a posting run reports its first row; see isle().
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    kolon->addWidget(ProgressBar1);
    kolon->addWidget(sekmeler(), 1);
    girisSatirlari(kolon);

    listeleriBagla();
    eylemleriBagla();
    // sayimGiris() calls the entry dialog only through this function, so the asking can be
    // exchanged without touching the code that writes the count. The result is read while `d` is
    // still alive.
    girisDialogu = [this](const stock::SayimGirisi& g) {
        TF_Stok_Sayim_Girisi d(Connection::main(), g, this);
        d.exec();
        return d.sonuc();
    };

    // The signals are already connected, so changes reported while opening reach the handlers. The
    // two calls after it set buttons and totals in any case, even if opening emits nothing.
    m_sayim->ac();
    durumlar();
    sayaclar();
    SayimGiris->setFocus();
}

TF_Stok_Sayim::~TF_Stok_Sayim() = default;

QGroupBox* TF_Stok_Sayim::fisKutusu()
{
    auto* kutu = new QGroupBox(this);
    // The sheet's number and date are shown only; the note is typed.
    const HeaderControls fis = buildHeader(kutu, {
        {.field = QStringLiteral("INDEXNO"), .caption = QStringLiteral("Sayım No :"), .row = 0, .readOnly = true},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih "), .row = 0, .column = 3, .readOnly = true},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Açıklama :"), .row = 1, .columnSpan = 3},
    }, *m_fields);
    // The edits were created by buildHeader() and are fetched by field name, so these names must
    // match the ones in the list above.
    INDEXNO = fis.get<QLineEdit>(QStringLiteral("INDEXNO"));
    TARIH = fis.get<QLineEdit>(QStringLiteral("TARIH"));
    ACIKLAMA = fis.get<QLineEdit>(QStringLiteral("ACIKLAMA"));
    QGridLayout* fg = fis.grid;
    fg->setVerticalSpacing(2);
    auto* dugmeler = new QHBoxLayout;
    BtnYeni = new QPushButton(QStringLiteral("Yeni Kayıt "), kutu);
    BtnKaydet = new QPushButton(QStringLiteral("Kaydet"), kutu);
    BtnOnceki = new QPushButton(QStringLiteral("<"), kutu);
    BtnSonraki = new QPushButton(QStringLiteral(">"), kutu);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), kutu);
    BtnSil = new QPushButton(QStringLiteral("Sil"), kutu);
    for (QPushButton* b : {BtnYeni, BtnKaydet, BtnOnceki, BtnSonraki, BtnIptal, BtnSil})
        dugmeler->addWidget(b);
    BtnOnceki->setMaximumWidth(32);
    BtnSonraki->setMaximumWidth(32);
    // The header fields occupy rows 0 and 1 of this grid; the buttons and the notice go below
    // them, across all four columns.
    fg->addLayout(dugmeler, 2, 0, 1, 4);
    LBilgi = new QLabel(kutu);
    LBilgi->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    fg->addWidget(LBilgi, 3, 0, 1, 4);
    return kutu;
}

QGroupBox* TF_Stok_Sayim::kriterKutusu()
{
    auto* kriter = new QGroupBox(QStringLiteral("Sayım Kriterleri"), this);
    auto* kg = new QGridLayout(kriter);
    kg->setVerticalSpacing(2);
    KodBas = new QComboBox(kriter);
    AdBas = new QComboBox(kriter);
    KodSon = new QComboBox(kriter);
    AdSon = new QComboBox(kriter);
    kg->addWidget(new QLabel(QStringLiteral("Stok Kod :")), 0, 0);
    kg->addWidget(KodBas, 0, 1);
    kg->addWidget(AdBas, 0, 2);
    kg->addWidget(KodSon, 1, 1);
    kg->addWidget(AdSon, 1, 2);
    // Two special codes a row: label and box.
    auto* ozel = new QGridLayout;
    // Two pairs fit in a row: i = 3 gives "Özel Kod 4" in row 1, its label in column 2 and its box
    // in column 3.
    for (int i = 0; i < 4; ++i) {
        OzelKod[i] = new QComboBox(kriter);
        ozel->addWidget(new QLabel(QStringLiteral("Özel Kod %1 :").arg(i + 1)), i / 2, (i % 2) * 2);
        ozel->addWidget(OzelKod[i], i / 2, (i % 2) * 2 + 1);
    }
    kg->addLayout(ozel, 2, 0, 2, 3);
    MIKTAR = new QLineEdit(kriter);
    DEPO = new QComboBox(kriter);
    STOKGURUBU = new QComboBox(kriter);
    URETICIKODU = new QComboBox(kriter);
    auto* alt = new QGridLayout;
    alt->addWidget(new QLabel(QStringLiteral("Stok Miktarı :")), 0, 0);
    alt->addWidget(MIKTAR, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Depo :")), 0, 2);
    alt->addWidget(DEPO, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Stok Grubu :")), 1, 0);
    alt->addWidget(STOKGURUBU, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Üretici Kodu :")), 1, 2);
    alt->addWidget(URETICIKODU, 1, 3);
    auto* durum = new QGroupBox(QStringLiteral("Stok Durum "), kriter);
    auto* dl = new QHBoxLayout(durum);
    dl->setContentsMargins(4, 0, 4, 0);
    AKTIF = new QButtonGroup(this);
    auto* pasif = new QRadioButton(QStringLiteral("Pasif"), durum);
    auto* aktif = new QRadioButton(QStringLiteral("Aktif"), durum);
    // The group as a whole is bound to the field AKTIF later on, so the ids 0 and 1 tell the two
    // states apart, not the order on screen.
    AKTIF->addButton(pasif, 0);
    AKTIF->addButton(aktif, 1);
    dl->addWidget(pasif);
    dl->addWidget(aktif);
    alt->addWidget(durum, 2, 0, 1, 2);
    BtnListe = new QPushButton(QStringLiteral("Sayım Listesi Oluştur"), kriter);
    alt->addWidget(BtnListe, 2, 2, 1, 2);
    alt->setColumnStretch(1, 1);
    alt->setColumnStretch(3, 1);
    ozel->setColumnStretch(1, 1);
    ozel->setColumnStretch(3, 1);
    kg->setColumnStretch(1, 1);
    kg->setColumnStretch(2, 1);
    kg->addLayout(alt, 4, 0, 1, 3);
    // durumlar() enables and disables these widgets together. A criterion added to the box must be
    // added here as well, or it would stay open for change after the list has been made.
    m_secimKutulari = {KodBas, AdBas, KodSon, AdSon, OzelKod[0], OzelKod[1], OzelKod[2], OzelKod[3],
                       MIKTAR, DEPO, STOKGURUBU, URETICIKODU, pasif, aktif, BtnListe};
    return kriter;
}

QGroupBox* TF_Stok_Sayim::fiyatKutusu()
{
    auto* fiyat = new QGroupBox(this);
    auto* pl = new QVBoxLayout(fiyat);
    pl->setSpacing(2);
    auto* oranSatir = new QHBoxLayout;
    oranSatir->addWidget(new QLabel(QStringLiteral("Ek Maliyet Oran % :")));
    EkMaliyet = new SayiKutusu(0, 2, false, fiyat);
    EkMaliyet->setOnEk(QStringLiteral("% "));
    oranSatir->addWidget(EkMaliyet);
    pl->addLayout(oranSatir);
    auto* tur = new QGroupBox(QStringLiteral("Kullanılacak Fiyat Türü"), fiyat);
    auto* tl = new QVBoxLayout(tur);
    tl->setSpacing(0);
    FiyatTuru = new QButtonGroup(this);
    // The ids run 0, 1, 2 in the order of the captions, and sayimGiris() casts the checked id to
    // SayimFiyatTuru. Changing the order of the captions would therefore select another price.
    int no = 0;
    for (const QString& t : {QStringLiteral("Son Alış Maliyet"), QStringLiteral("Ortalama Maliyet"),
                             QStringLiteral("Satış Maliyet")}) {
        auto* r = new QRadioButton(t, tur);
        FiyatTuru->addButton(r, no++);
        tl->addWidget(r);
    }
    // One button is checked from the start, and an exclusive group cannot be cleared by clicking,
    // so checkedId() does not return -1 later.
    FiyatTuru->button(0)->setChecked(true);
    pl->addWidget(tur);
    BtnSifirla = new QPushButton(QStringLiteral("Eksi Stokları Sıfırla"), fiyat);
    BtnIsle = new QPushButton(QStringLiteral("Stok Sayımını Stoğa İşle"), fiyat);
    pl->addWidget(BtnSifirla);
    pl->addWidget(BtnIsle);
    return fiyat;
}

QTabWidget* TF_Stok_Sayim::sekmeler()
{
    const QSqlDatabase db = Connection::main();
    Sekmeler = new QTabWidget(this);
    const QString sekmeAdlari[] = {QStringLiteral("Sayım Listesi"), QStringLiteral("Sayısı Artan Stoklar "),
                                   QStringLiteral("Sayısı Azalan Stoklar "), QStringLiteral("Sıfırlanan Stoklar ")};
    // Looked up once and shared by the four models, instead of once for each tab.
    const Choices depolar = lookup(db, Lookup::Warehouses);
    const Choices kurlar = lookup(db, Lookup::Currencies);
    // The same index stands for the view in SayimGorunumu, the grid, the tab caption and the
    // counter label, so the four lists must keep one order.
    for (int i = 0; i < 4; ++i) {
        Dataset& ds = m_sayim->gorunum(static_cast<SayimGorunumu>(i));
        auto* model = new SayimModeli(&ds, this);
        model->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
                           {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı")},
                           {QStringLiteral("SAYIM1"), QStringLiteral("Sayim 1")},
                           {QStringLiteral("SAYIM2"), QStringLiteral("Sayim 2")},
                           {QStringLiteral("SAYIM3"), QStringLiteral("Sayim 3")},
                           {QStringLiteral("MIKTAR"), QStringLiteral("Güncel Miktar")},
                           {QStringLiteral("ISLEM"), QStringLiteral("İşlem Miktarı")},
                           {QStringLiteral("DEPO"), QStringLiteral("Depo")},
                           {QStringLiteral("RAF"), QStringLiteral("Raf")},
                           {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat")},
                           {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birmi")}});
        for (const char* alan : {"SAYIM1", "SAYIM2", "SAYIM3", "MIKTAR", "ISLEM"})
            model->setDecimalRange(QString::fromLatin1(alan), 0, 4);
        model->setDecimalRange(QStringLiteral("FIYAT"), 2, 6);
        model->setChoices(QStringLiteral("DEPO"), depolar);
        model->setChoices(QStringLiteral("PARABIRIMI"), kurlar);
        Grid[i] = pickGrid(new QTableView(this));
        Grid[i]->setModel(model);
        // Cells are not edited in place. A double click or Enter goes to gridGirildi(), so that a
        // count passes through the entry dialog and the rules.
        Grid[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid[i]->setColumnWidth(0, 120);
        Grid[i]->setColumnWidth(1, 260);
        // Enter on a grid is caught in eventFilter(), which recognises the tab by comparing the
        // watched object with Grid[i].
        Grid[i]->installEventFilter(this);
        followCurrentRow(Grid[i], ds);
        connect(Grid[i], &QTableView::doubleClicked, this, [this, i] { runAction([this, i] { gridGirildi(i); }); });
        Sekmeler->addTab(Grid[i], sekmeAdlari[i]);
    }
    return Sekmeler;
}

void TF_Stok_Sayim::girisSatirlari(QVBoxLayout* kolon)
{
    auto* giris = new QHBoxLayout;
    giris->addWidget(new QLabel(QStringLiteral("Sayım Giriş (Stok Kodu) :")));
    SayimGiris = new QLineEdit(this);
    giris->addWidget(SayimGiris, 1);
    giris->addWidget(new QLabel(QStringLiteral("(Stok Adı) :")));
    AdFiltre = new QLineEdit(this);
    giris->addWidget(AdFiltre, 1);
    auto* secim = new QGroupBox(QStringLiteral("Değer Girilecek Sayım"), this);
    auto* sl = new QHBoxLayout(secim);
    sl->setContentsMargins(4, 0, 4, 0);
    SayimSecim = new QButtonGroup(this);
    // The ids start at 1 because the click handler casts them directly to SayimNo.
    for (int n = 1; n <= 3; ++n) {
        auto* r = new QRadioButton(QStringLiteral("Sayım %1").arg(n), secim);
        SayimSecim->addButton(r, n);
        sl->addWidget(r);
    }
    SayimSecim->button(1)->setChecked(true);
    giris->addWidget(secim);
    BtnYazdir = new QPushButton(QStringLiteral("Stok Sayım Listesi"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    giris->addWidget(BtnYazdir);
    giris->addWidget(BtnKapat);
    kolon->addLayout(giris);
    auto* sayacSatiri = new QHBoxLayout;
    const QString sayacAdlari[] = {QStringLiteral("Sayım Listesi : "), QStringLiteral("Artan Stok Sayısı : "),
                                   QStringLiteral("Azalan Stok Sayısı : "),
                                   QStringLiteral("Miktarı Sıfıralanan Sayısı : ")};
    for (int i = 0; i < 4; ++i) {
        Sayac[i] = new QLabel(sayacAdlari[i], this);
        // The bare caption is stored on the label so that sayaclar() can rebuild the text each
        // time; appending to the shown text would pile up old numbers.
        Sayac[i]->setProperty("baslik", sayacAdlari[i]);
        sayacSatiri->addWidget(Sayac[i]);
        sayacSatiri->addSpacing(24);
    }
    sayacSatiri->addStretch();
    kolon->addLayout(sayacSatiri);
}

void TF_Stok_Sayim::listeleriBagla()
{
    const QSqlDatabase db = Connection::main();
    // The choices are taken by value, as the lambda puts its own first entry in front of them.
    // That entry carries an invalid QVariant, which stands for no restriction.
    const auto secimli = [](QComboBox* c, Choices secenekler, const QString& bos) {
        secenekler.prepend({QVariant(), bos});
        fillLookup(c, secenekler);
    };
    secimli(DEPO, lookup(db, Lookup::Warehouses), QStringLiteral("<Hepsi>"));
    secimli(STOKGURUBU, lookup(db, Lookup::StockGroups), QStringLiteral("<Hepsi>"));
    secimli(URETICIKODU, lookup(db, Lookup::Manufacturers), QStringLiteral("<Hepsi>"));
    // The special codes are numbered from 1, so box 0 gets the list of code 1 and box 3 that of
    // code 4.
    for (int i = 0; i < 4; ++i)
        secimli(OzelKod[i], lookup(db, {Lookup::StockSpecialCodes, i + 1}), QStringLiteral("<Seçimsiz>"));
    const auto stoklar = stock::stokKodlariVeAdlari(db);
    // Each end of the range has a code box and a name box over the same stocks; listeOlustur()
    // later reads the range from the two code boxes.
    linkCodeAndName(KodBas, AdBas, stoklar);
    linkCodeAndName(KodSon, AdSon, stoklar);

    limitToColumn(SayimGiris, db, QStringLiteral("STOK_SAYIM_AYRINTI"), QStringLiteral("STOKKODU"));
    limitToColumn(AdFiltre, db, QStringLiteral("STOK_SAYIM_AYRINTI"), QStringLiteral("STOKAD"));
    m_fields->bind(MIKTAR, QStringLiteral("MIKTAR"));
    // The lists whose first entry stands for none ("<Hepsi>", "<Seçimsiz>"):
    // choosing it empties the field.
    m_secimListeleri = {{DEPO, QStringLiteral("DEPO")},
                        {STOKGURUBU, QStringLiteral("STOKGURUBU")},
                        {URETICIKODU, QStringLiteral("URETICIKODU")}};
    for (int i = 0; i < 4; ++i)
        m_secimListeleri.append({OzelKod[i], QStringLiteral("OZELKOD%1").arg(i + 1)});
    // activated() is emitted for a choice made by the user, not for setCurrentIndex(). That is why
    // durumlar() can set these boxes from the record without starting an edit. The box and the
    // field name are copied into the handler, which runs long after the loop.
    for (const auto& [kutu, alan] : m_secimListeleri)
        connect(kutu, &QComboBox::activated, this, [this, kutu = kutu, alan = alan](int index) {
            runAction([&] {
                Dataset& f = m_sayim->fisler();
                // Without a sheet there is no record to hold the choice, so it is ignored. An edit
                // already in progress is simply continued, while a sheet at rest is put into edit
                // mode first.
                if (f.isEmpty() && !f.isEditing())
                    return;
                if (!f.isEditing())
                    f.edit();
                const QVariant v = kutu->itemData(index);
                f.setValue(alan, v.isValid() ? v : QVariant());
            });
        });
    m_fields->bind(AKTIF, QStringLiteral("AKTIF"));
}

void TF_Stok_Sayim::eylemleriBagla()
{
    // Every button connected with this helper runs through runAction(); a new button should use it
    // too, so that its errors are treated like the others.
    const auto tikla = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f = std::move(f)] { runAction(f); });
    };
    Dataset& fisler = m_sayim->fisler();
    tikla(BtnYeni, [this] {
        m_sayim->yeniFis();
        ACIKLAMA->setFocus();
    });
    // The hint about the next step is shown after kaydet() has returned; an exception from the
    // save skips it.
    tikla(BtnKaydet, [this] {
        m_sayim->kaydet();
        m_port->notify(QStringLiteral("Bilgi"),
                       QStringLiteral("Sayım Kriterleri ile Sayım listesi belirliyerek \"Sayım Listesi Oluştur\" u "
                                      "tıklayınız"),
                       UserPort::Picture::Information);
    });
    // The change is dropped first and the sheets are read again afterwards, while no edit is open.
    tikla(BtnIptal, [&fisler] {
        fisler.cancel();
        fisler.refresh();
    });
    tikla(BtnOnceki, [&fisler] { fisler.prior(); });
    tikla(BtnSonraki, [&fisler] { fisler.next(); });
    tikla(BtnSil, [this] { m_sayim->sil(); });
    tikla(BtnListe, [this] { listeOlustur(); });
    // A "no" leaves before anything is written; the closing message belongs to the confirmed run
    // only.
    tikla(BtnSifirla, [this] {
        if (!m_port->ask(QStringLiteral("Sayım GİRİLMEMİŞ eksi Miktarlı STOKLARIN miktarı SIFIR olacak şekilde veri "
                                        "girilecek. Devam Edilsinmi")))
            return;
        m_sayim->eksileriSifirla();
        m_port->notify(QStringLiteral("Bilgi"), QStringLiteral("İşlem Tamamlandı"), UserPort::Picture::Information);
    });
    tikla(BtnIsle, [this] { isle(); });
    tikla(BtnYazdir, [this] { yazdir(); });
    tikla(BtnKapat, [this] { closeForm(this); });

    connect(SayimGiris, &QLineEdit::returnPressed, this, [this] { runAction([this] { kodGirildi(); }); });
    // textEdited() is emitted for typing only. Code that clears the box has to call adFiltrele()
    // itself, as the tab change and gridGirildi() do.
    connect(AdFiltre, &QLineEdit::textEdited, this, [this] { adFiltrele(); });
    connect(AdFiltre, &QLineEdit::returnPressed, this, [this] {
        if (m_sayim->islenmis())
            m_port->warn(QStringLiteral("Uyarı"), stock::sayimAktarilmisMesaji());
        else
            Grid[0]->setFocus();
    });
    // The chosen count number goes to m_sayim, and the totals are shown again because the views
    // may hold other rows for another count.
    connect(SayimSecim, &QButtonGroup::idClicked, this, [this](int n) {
        runAction([this, n] {
            m_sayim->sayimSec(static_cast<stock::SayimNo>(n));
            sayaclar();
        });
    });
    // A name filter does not carry over to another tab: the box is emptied and the filter taken
    // off with it.
    connect(Sekmeler, &QTabWidget::currentChanged, this, [this] {
        AdFiltre->clear();
        adFiltrele();
    });
    // State, current sheet and row set can each change what is allowed, so all three signals lead
    // to the same durumlar(), which works everything out anew.
    connect(&fisler, &Dataset::stateChanged, this, [this] { durumlar(); });
    connect(&fisler, &Dataset::currentChanged, this, [this] { durumlar(); });
    connect(&fisler, &Dataset::rowsReset, this, [this] { durumlar(); });
    // The totals follow the views: each reset of one of the four row sets refreshes the labels.
    for (int i = 0; i < 4; ++i)
        connect(&m_sayim->gorunum(static_cast<SayimGorunumu>(i)), &Dataset::rowsReset, this, [this] { sayaclar(); });
}

void TF_Stok_Sayim::FormActivate()
{
    takeRequest();
}

void TF_Stok_Sayim::keyPressEvent(QKeyEvent* event)
{
    // Esc, wherever the focus is, closes the window as "Kapat" does.
    if (event->key() == Qt::Key_Escape) {
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TF_Stok_Sayim::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Enter on one of the four grids is taken, and true keeps the key from the grid.
        // Other keys and objects go on to the base class.
        for (int i = 0; i < 4; ++i)
            if (watched == Grid[i] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                runAction([this, i] { gridGirildi(i); });
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TF_Stok_Sayim::durumlar()
{
    Dataset& f = m_sayim->fisler();
    const bool ekleniyor = f.state() == Dataset::State::Insert;
    const bool duzenleniyor = f.isEditing();
    // Posting, zeroing and deleting need a stored sheet that is not being inserted and has not
    // been posted to stock.
    const bool acik = !ekleniyor && m_sayim->fis() != 0 && !m_sayim->islenmis();
    BtnKaydet->setEnabled(duzenleniyor);
    BtnIptal->setEnabled(duzenleniyor);
    BtnYeni->setEnabled(!ekleniyor);
    BtnYazdir->setEnabled(!ekleniyor && m_sayim->fis() != 0);
    BtnSifirla->setEnabled(acik);
    BtnIsle->setEnabled(acik);
    BtnSil->setEnabled(acik);
    for (const auto& [kutu, alan] : m_secimListeleri) {
        // The boxes are set from the record: a null field and a value missing from the list both
        // end at index 0, the entry for no restriction. findData() returns -1 for a missing value,
        // which would otherwise leave the box blank.
        const QVariant v = f.isActive() && !f.isEmpty() ? f.value(alan) : QVariant();
        const int i = v.isNull() ? 0 : kutu->findData(v);
        kutu->setCurrentIndex(i < 0 ? 0 : i);
    }
    LBilgi->setText(m_sayim->islenmis() ? QStringLiteral("FİŞ STOĞA AKTARILMIŞ") : QString());
    // The criteria are open only while the sheet has no rows. Once the list is made they are
    // locked, so they go on describing the rows that were selected with them.
    const bool secimAcik = !ekleniyor && m_sayim->fis() != 0 && !m_sayim->satirVar() && !m_sayim->islenmis();
    for (QWidget* w : m_secimKutulari)
        w->setEnabled(secimAcik);
}

// With 12 rows in the first view the first label reads "Sayım Listesi : 12".
void TF_Stok_Sayim::sayaclar()
{
    for (int i = 0; i < 4; ++i)
        Sayac[i]->setText(Sayac[i]->property("baslik").toString()
                          + QString::number(m_sayim->gorunum(static_cast<SayimGorunumu>(i)).recordCount()));
}

void TF_Stok_Sayim::adFiltrele()
{
    Dataset& ds = m_sayim->satirlar();
    const QString metin = AdFiltre->text();
    // An empty box takes the filter off instead of filtering by an empty start.
    if (metin.isEmpty()) {
        ds.setFiltered(false);
        return;
    }
    // Names starting with the text, by the Turkish case rules.
    const QString aranan = QLocale(QLocale::Turkish).toUpper(metin);
    // The text is captured by value because the dataset uses the filter after this method has
    // returned.
    ds.setFilter([aranan](const RecordView& r) {
        return QLocale(QLocale::Turkish).toUpper(r.value(QStringLiteral("STOKAD")).toString()).startsWith(aranan);
    });
    ds.setFiltered(true);
}

void TF_Stok_Sayim::listeOlustur()
{
    m_sayim->listeOlustur(linkedAccountCode(KodBas), linkedAccountCode(KodSon));
    // The sheet may now have rows, and durumlar() has to see that to lock the criteria.
    durumlar();
}

// The common last step of both ways of entry. True means the count was written; a cancelled dialog
// or a refused write gives false, and the callers then keep what was typed.
bool TF_Stok_Sayim::sayimGiris(qint64 satir)
{
    // The price type and the extra cost rate are read at this moment, so a change in the price box
    // applies to the next count and not to those already entered.
    const auto g = m_sayim->giris(satir, static_cast<stock::SayimFiyatTuru>(FiyatTuru->checkedId()),
                                  EkMaliyet->deger());
    const auto sonuc = girisDialogu ? girisDialogu(g) : std::nullopt;
    if (!sonuc)
        return false;
    return m_sayim->sayimYaz(satir, *sonuc);
}

void TF_Stok_Sayim::kodGirildi()
{
    const QString metin = SayimGiris->text().trimmed();
    if (metin.isEmpty()) {
        // Nothing to look for: the counter goes on to the name box, to find
        // the stock by its name instead.
        AdFiltre->setFocus(Qt::TabFocusReason);
        return;
    }
    // The search answers two questions: whether the stock exists at all, and which row of the
    // sheet holds it. They are treated differently below.
    const stock::SayimArama a = m_sayim->ara(metin);
    // An unknown code is cleared with a warning and a beep, leaving the box empty for the next
    // scan or entry.
    if (!a.stokVar) {
        m_port->warn(QStringLiteral("Uyarı"), QStringLiteral("Kayıt Bulunamadı"));
        SayimGiris->clear();
        QApplication::beep();
        return;
    }
    if (m_sayim->islenmis()) {
        m_port->warn(QStringLiteral("Uyarı"), stock::sayimAktarilmisMesaji());
        return;
    }
    if (!a.satir)
        return; // the stock is not on the sheet
    // The row is made current before the dialog opens, so the list stands on the stock being
    // counted.
    m_sayim->satirlar().locate(QStringLiteral("INDEXNO"), *a.satir);
    // The code is cleared only after a written count; after a cancel it stays, and Enter asks for
    // the same stock again.
    if (sayimGiris(*a.satir))
        SayimGiris->clear();
    // Ready for the next code: the window has the keys again.
    window()->activateWindow();
    SayimGiris->setFocus();
}

void TF_Stok_Sayim::gridGirildi(int sekme)
{
    if (m_sayim->islenmis()) {
        m_port->warn(QStringLiteral("Uyarı"), stock::sayimAktarilmisMesaji());
        return;
    }
    Dataset& ds = m_sayim->gorunum(static_cast<SayimGorunumu>(sekme));
    if (ds.isEmpty())
        return;
    // The row number is read before the dialog is opened, because writing the count can change the
    // view and with it the current row.
    const qint64 satir = ds.toLongLong(QStringLiteral("INDEXNO"));
    // After a written count the name search starts afresh with the full list and the focus in the
    // name box, whereas kodGirildi() goes back to the code box. A cancel leaves the filter and the
    // focus alone.
    if (sayimGiris(satir)) {
        SayimGiris->clear();
        AdFiltre->clear();
        adFiltrele();
        AdFiltre->setFocus();
    }
}

void TF_Stok_Sayim::isle()
{
    stock::StokSayimAktarimi aktarim(Connection::main(), *m_port);
    // The bar shows once rows are written: not behind the question, nor for
    // a run that stops before it starts.
    aktarim.ilerleme = [this](int n, int toplam) {
        ProgressBar1->setMaximum(toplam);
        ProgressBar1->setValue(n);
        ProgressBar1->setVisible(true);
        // Events are processed so that the bar is repainted during the run. User input is held
        // back, so a click on a button cannot start another action in the middle of the posting.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ProgressBar1->setValue(0);
    const auto sonuc = aktarim.aktar(m_sayim->fis());
    ProgressBar1->setVisible(false);
    // The sheet and its rows are read again whatever the outcome, and durumlar() runs after that:
    // its buttons and its notice depend on whether the sheet now counts as posted.
    m_sayim->fisler().refreshRecord();
    m_sayim->yenile();
    durumlar();
    // A run without a result ends without the completion message.
    if (sonuc)
        m_port->notify(QStringLiteral("Bilgi"), QStringLiteral("İşlem Tamamlandı"), UserPort::Picture::Information);
}

void TF_Stok_Sayim::yazdir()
{
    // The print-out gets its rows by sheet number from the database and not from the grid, so a
    // name filter on the screen does not shorten the printed list.
    const QSqlDatabase db = Connection::main();
    Yazdir(stock::sayimListesiDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")),
                                     stock::sayimListesiSatirlari(db, m_sayim->fis())),
           this);
}

} // namespace darvo
