/*
 * Gives windows of documents with stock lines their common widgets, key handling and redisplay. A
 * derived window calls the building methods while it sets itself up; the pointers these leave
 * behind (account box, quick entry box, line rules, total boxes) decide which keys
 * formKeyBeforeFilter answers and what baslikGoster fills, and a piece not taken stays null and is
 * passed over. Changes in the header or lines arrive as Dataset signals and end in baslikGoster,
 * which hands on to belgeGoster. FormActivate takes the open request and starts or shows the
 * document before an account is put in it. User actions mostly run inside runAction, so results
 * are carried out in local flags.
 */
#include "stock/forms/StokluBelgeFormu.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/CariBilgiKutusu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "stock/SatirBirimi.h"
#include "stock/StokFisSatirlari.h"
#include "ui/ChoiceCells.h"
#include "ui/RowChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace darvo {

// Creates no widgets: the derived window builds its header and grid first, and only then can it
// take the pieces below, which need body(), grid() and linesModel().
StokluBelgeFormu::StokluBelgeFormu(std::unique_ptr<Document> belge, QWidget* parent)
    : DocumentForm(std::move(belge), parent),
      m_stokAdlari(Connection::main(), QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"))
{
}

StokluBelgeFormu::~StokluBelgeFormu() = default;

// The rules object is kept as a plain pointer and not owned, so it must live as long as the window
// handles keys. A window that calls only satirImleci leaves m_satirlar null, and Ctrl+F5 and F10
// then pass through formKeyBeforeFilter untouched.
void StokluBelgeFormu::satirKurallari(stock::StokFisSatirlari* satirlar, bool fiyatSecimi)
{
    m_satirlar = satirlar;
    m_fiyatSecimi = fiyatSecimi;
    satirImleci(*satirlar);
}

void StokluBelgeFormu::satirImleci(stock::StokFisSatirlari& satirlar)
{
    // A picked stock goes on at the description, or at the quantity while
    // the description is not shown (typing into a hidden column is lost).
    satirlar.satirAlaninaGit = [this](const QString& alan) {
        // columnOf answers below zero for a field the grid lacks, so that test has to come before
        // isColumnHidden. Only ACIKLAMA is diverted to MIKTAR; any other field name goes to
        // moveToLineField as given.
        const int sutun = linesModel()->columnOf(alan);
        const bool gizli = alan == QLatin1String("ACIKLAMA") && sutun >= 0 && grid()->isColumnHidden(sutun);
        moveToLineField(gizli ? QStringLiteral("MIKTAR") : alan);
    };
    // A stock code typed into its column fills the line as a pick does.
    linesModel()->onTyped(QStringLiteral("STOKKODU"), [this, &satirlar](const QVariant&) {
        // The remembered names are dropped only when the rules took the typed code, so that the
        // name column looks the stock up again.
        if (satirlar.koduYazildi())
            m_stokAdlari.forget();
    });
}

CariBilgiKutusu* StokluBelgeFormu::cariKutusu(const QString& kodBasligi, const QString& adBasligi)
{
    // Setting m_cariKutusu switches on two things elsewhere: baslikGoster fills the box from the
    // header's CARIKOD, and Enter in the name opens the picker in formKeyBeforeFilter.
    m_cariKutusu = new CariBilgiKutusu(kodBasligi, adBasligi, body());
    m_cariKodu = m_cariKutusu->kod();
    // The name is passed over by Enter, but a click puts the cursor in it,
    // and Enter there opens the account picker as in the code.
    m_cariKutusu->ad()->setFocusPolicy(Qt::ClickFocus);
    headerFields().bind(m_cariKodu, QStringLiteral("CARIKOD"));
    cariKoduKutusu(m_cariKodu);
    return m_cariKutusu;
}

void StokluBelgeFormu::cariKoduKutusu(QLineEdit* kod)
{
    m_cariKodu = kod;
    // The callbacks ask for the state when the box is used, so an override of cariAlinabilir can
    // answer differently as the document changes. A typed code and a picked one both end in cariAl
    // and follow the same path from there.
    addCodeBox(kod, {.pickable = [this] { return cariAlinabilir(); },
                     .resolves = [](const QString& c) { return accountSummary(Connection::main(), c).has_value(); },
                     .take = [this](const QString& c) { cariAl(c); },
                     .pick = [this] { cariSec(); }});
}

void StokluBelgeFormu::stokAdiSutunu(int sutun)
{
    // Called for a cell's text, so a lookup that fails must not escape into the grid: ad is
    // declared outside runAction and the cell is then simply empty.
    linesModel()->setColumnText(sutun, [this](int row) {
        Dataset& l = document().lines();
        QString ad;
        runAction([&] { ad = m_stokAdlari.name(l.valueAt(row, l.fieldIndex(QStringLiteral("STOKKODU"))).toString()); });
        return ad;
    });
}

QLineEdit* StokluBelgeFormu::hizliGirisKutusu(QWidget* ebeveyn, const QString& ad)
{
    // Remembering the box in m_hizli is what makes Enter in it reach hizliGirisiIsle. A second
    // call would move that to the newer box.
    m_hizli = new QLineEdit(ebeveyn);
    m_hizli->setObjectName(ad);
    m_hizli->setMaxLength(30);
    return m_hizli;
}

// Unlike the quick entry box, this one is not kept in a member, so formKeyBeforeFilter does not
// know it and the window connects it itself. The returned row has no parent yet; the caller must
// add it to a layout.
StokluBelgeFormu::Okuyucu StokluBelgeFormu::okuyucuKutusu(int puntoFarki, int esneklik)
{
    auto* kutu = new QLineEdit(body());
    kutu->setObjectName(QStringLiteral("barkod"));
    kutu->setMaxLength(30);
    QFont buyuk = kutu->font();
    buyuk.setPointSize(buyuk.pointSize() + puntoFarki);
    buyuk.setBold(true);
    kutu->setFont(buyuk);
    auto* etiket = new QLabel(QStringLiteral("Barkod :"), body());
    etiket->setFont(buyuk);
    etiket->setBuddy(kutu);
    auto* satir = new QHBoxLayout;
    satir->addWidget(etiket);
    satir->addWidget(kutu, esneklik);
    return {kutu, etiket, satir};
}

QLabel* StokluBelgeFormu::durumSatiri()
{
    auto* durum = new QLabel(body());
    durum->setObjectName(QStringLiteral("durum"));
    QPalette p = durum->palette();
    p.setColor(QPalette::WindowText, QColor(170, 0, 0));
    durum->setPalette(p);
    QFont f = durum->font();
    f.setBold(true);
    durum->setFont(f);
    return durum;
}

int StokluBelgeFormu::Yer::sonraki(int i) const
{
    // With sira 5 the box after the first gets 6. With sira 0 the answer stays 0, since 0 + 1
    // would give the second box a place in an order the first is not part of.
    return sira > 0 ? sira + i : 0;
}

HeaderField StokluBelgeFormu::yerinde(HeaderField alan, const Yer& yer)
{
    // Any row, column, span or order already in `alan` is overwritten, so the callers leave them
    // out of their declarations.
    alan.row = yer.satir;
    alan.column = yer.sutun;
    alan.columnSpan = yer.genislik;
    alan.order = yer.sira;
    return alan;
}

QList<HeaderField> StokluBelgeFormu::numaraAlanlari(const QString& baslik, const QString& seriAlani,
                                                    const QString& numaraAlani, int seriUzunlugu, int seriGenisligi,
                                                    Yer yer)
{
    // The number carries no row or column; sameCell ties it to the box before it, so the two must
    // stay adjacent and in this order in the window's list.
    return {yerinde({.field = seriAlani, .caption = baslik, .maxLength = seriUzunlugu, .width = seriGenisligi,
                     .name = QStringLiteral("seri")},
                    yer),
            {.field = numaraAlani, .stretch = 1, .sameCell = true, .order = yer.sonraki(1), .name = QStringLiteral("numara")}};
}

HeaderField StokluBelgeFormu::odemeTarihiAlani(Yer yer)
{
    return yerinde({.field = QStringLiteral("ODEMETARIHI"), .caption = QStringLiteral("Ödeme Tarihi"),
                    .kind = HeaderKind::Date, .name = QStringLiteral("odemeTarihi")},
                   yer);
}

HeaderField StokluBelgeFormu::teslimAlanAlani(Yer yer)
{
    return yerinde({.field = QStringLiteral("TESLIMALAN"), .caption = QStringLiteral("Teslim Alan"), .maxLength = 40,
                    .name = QStringLiteral("teslimAlan")},
                   yer);
}

HeaderField StokluBelgeFormu::ozelKodAlani(LookupKey liste, Yer yer, bool yazilir, int uzunluk)
{
    return yerinde({.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod"), .kind = HeaderKind::Combo,
                    .maxLength = uzunluk, .list = liste, .blankFirst = true, .editable = yazilir,
                    .name = QStringLiteral("ozelKod")},
                   yer);
}

HeaderField StokluBelgeFormu::merkezAlani(const QString& baslik, bool acilir, Yer yer)
{
    return yerinde({.field = QStringLiteral("S_MERKEZI"), .caption = baslik, .kind = HeaderKind::Combo,
                    .list = Lookup::CentresWithNone, .placeholder = QStringLiteral("<Seçimsiz>"), .dropDown = acilir},
                   yer);
}

void StokluBelgeFormu::birimParaDepoSecimleri(const Choices& depolar)
{
    const QSqlDatabase db = Connection::main();
    birimSutunu();
    // The currency list is a callback holding its own copy of the connection, while birimSutunu
    // reads its general unit list once, when the column is set up.
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), [db] { return lookup(db, Lookup::Currencies); });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("DEPONO"), depolar);
}

void StokluBelgeFormu::birimSutunu()
{
    Dataset& l = document().lines();
    // Two sources work together here: the general unit list read now, and the units of the row's
    // own stock card, queried whenever the callback is asked for a row. The lines are captured by
    // reference and belong to the document, which must outlive these callbacks.
    new RowChoiceCells(grid(), linesModel(), QStringLiteral("BIRIM"), lookup(Connection::main(), Lookup::Units),
                       [&l](int row) {
                           QVariantList birimler;
                           const QString kod = l.valueAt(row, l.fieldIndex(QStringLiteral("STOKKODU"))).toString();
                           for (const stock::KartBirimi& b : stock::kartBirimleri(Connection::main(), kod))
                               birimler << b.birim;
                           return birimler;
                       });
    linesModel()->onTyped(QStringLiteral("BIRIM"), [&l](const QVariant& onceki) {
        stock::birimFiyatiniUyarla(l, Connection::main(), onceki);
    });
}

void StokluBelgeFormu::ayaraGoreSutunlar(const QStringList& doviz, const QStringList& aciklama)
{
    const auto& ayar = Session::instance().Ayarlar;
    // The columns are set both ways, so a column hidden earlier comes back when the setting is on.
    // The grid's columns must exist before this is called.
    for (const auto& [alanlar, gorunur] : {std::pair{doviz, ayar.DovizleIslem}, std::pair{aciklama, ayar.StokAciklama}})
        for (const QString& alan : alanlar) {
            const int sutun = linesModel()->columnOf(alan);
            if (sutun >= 0)
                grid()->setColumnHidden(sutun, !gorunur);
        }
}

QLabel* StokluBelgeFormu::tutarKutusu(QWidget* ebeveyn, int enAzGenislik)
{
    auto* l = new QLabel(ebeveyn);
    l->setMinimumWidth(enAzGenislik);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QGridLayout* StokluBelgeFormu::toplamlar(const QList<Toplam>& toplamlar, int sutun, int enAzGenislik, int kalin)
{
    // Call this once per window. m_toplamlar is replaced but the boxes are appended, and
    // baslikGoster pairs the two lists by index, so a second call would write the new amounts into
    // the old boxes.
    m_toplamlar = toplamlar;
    auto* izgara = new QGridLayout;
    for (int i = 0; i < toplamlar.size(); ++i) {
        QLabel* kutu = tutarKutusu(body(), enAzGenislik);
        m_toplamKutulari.append(kutu);
        // Each total takes two grid columns, caption then box. With `sutun` 3, the total at index
        // 4 lands in row 1, its caption in column 2 and its box in column 3. `sutun` must be above
        // zero, as it is a divisor.
        izgara->addWidget(new QLabel(toplamlar[i].baslik, body()), i / sutun, (i % sutun) * 2);
        izgara->addWidget(kutu, i / sutun, (i % sutun) * 2 + 1);
    }
    // QList::value gives null for an index outside the list, so the default of -1 makes no box
    // bold.
    if (QLabel* genel = m_toplamKutulari.value(kalin)) {
        genel->setObjectName(QStringLiteral("genelToplam"));
        QFont f = genel->font();
        f.setBold(true);
        genel->setFont(f);
    }
    return izgara;
}

// Call it once: the connections are lambdas, which Qt cannot recognise as duplicates, and a second
// call would redraw twice for each change.
void StokluBelgeFormu::gosterimiBagla(bool satirHareketleri)
{
    Document& b = document();
    QList<Dataset*> izlenen{&b.header()};
    if (satirHareketleri) {
        izlenen << &b.lines();
        if (secondGrid())
            izlenen << &b.secondLines();
    }
    for (Dataset* d : izlenen) {
        connect(d, &Dataset::currentChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowChanged, this, [this] { baslikGoster(); });
        connect(d, &Dataset::rowsReset, this, [this] { baslikGoster(); });
        connect(d, &Dataset::stateChanged, this, [this] { baslikGoster(); });
    }
    // With `satirHareketleri` the loop above has already connected this signal for the lines; the
    // condition keeps it from being connected twice.
    if (!satirHareketleri)
        connect(&b.lines(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowInserted, this, [this] { baslikGoster(); });
    connect(&b.lines(), &Dataset::rowRemoved, this, [this] { baslikGoster(); });
}

void StokluBelgeFormu::baslikGoster()
{
    // The order is totals, account, then the window's own parts, so belgeGoster can override what
    // was set before it. Without a shown document the account box is given nullopt rather than the
    // header's code.
    runAction([this] {
        Dataset& h = document().header();
        const bool var = headerShown();
        for (int i = 0; i < m_toplamlar.size(); ++i)
            m_toplamKutulari[i]->setText(headerAmountText(m_toplamlar[i].alan));
        if (m_cariKutusu)
            m_cariKutusu->goster(var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD")))
                                     : std::nullopt);
        belgeGoster(h, var);
    });
}

void StokluBelgeFormu::belgeGoster(Dataset&, bool) {}

bool StokluBelgeFormu::cariAlinabilir()
{
    return document().header().isEditing();
}

bool StokluBelgeFormu::cariSecildi(const QString& kod)
{
    // The header is not put into edit mode here; a document that is merely being viewed refuses
    // the account, and cariAl then skips both the redisplay and the follow-up.
    Dataset& h = document().header();
    if (!h.isEditing())
        return false;
    h.setValue(QStringLiteral("CARIKOD"), kod);
    return true;
}

void StokluBelgeFormu::cariSec()
{
    const auto cari = Pickers::pick<AccountPicker>();
    // Leaving the picker without a choice, or with an account that has no code, keeps the account
    // the header already has.
    if (!cari || cari->code.isEmpty())
        return;
    cariAl(cari->code);
}

void StokluBelgeFormu::cariAl(const QString& kod)
{
    if (!cariSecildi(kod))
        return;
    baslikGoster();
    cariSecildiktenSonra();
}

void StokluBelgeFormu::satirSayisiniGoster(const QString& baslik)
{
    // With recordCount 5 and the fifth line still in Insert, 4 is shown; the lower bound of 0
    // keeps the count from going negative. m_satirSayisi is used without a null test, so the
    // window must have set it before calling.
    const Dataset& l = document().lines();
    int n = l.isActive() ? l.recordCount() : 0;
    // The line being typed is not one of the document's until it is saved.
    if (l.state() == Dataset::State::Insert)
        --n;
    m_satirSayisi->setText(baslik + QString::number(std::max(n, 0)));
}

void StokluBelgeFormu::baslikKaydetSatirlaraGec()
{
    Dataset& h = document().header();
    if (!h.isActive() || !h.isEditing() || focusInLines())
        return;
    // The flag is set only after post() returned, so a header that could not be saved keeps the
    // cursor where it was instead of moving on to the lines.
    bool kaydedildi = false;
    runAction([&] {
        h.post();
        kaydedildi = true;
    });
    if (kaydedildi)
        grid()->setFocus();
}

void StokluBelgeFormu::satirlaraGecenKutu(QLineEdit* kutu)
{
    // editingFinished also comes when the box loses focus, including the move to the grid after
    // Enter has saved the header. That second arrival does nothing, because the header is no
    // longer being edited.
    connect(kutu, &QLineEdit::editingFinished, this, [this, kutu] {
        if (kutu == sonBaslikKutusu())
            runAction([this] { baslikKaydetSatirlaraGec(); });
    });
}

void StokluBelgeFormu::FormActivate()
{
    // Reached when the window is activated again while activate() below is still running. The
    // nested call goes straight to the base, so it neither takes a request nor starts the account
    // handling a second time.
    if (m_aciliyor) {
        DocumentForm::FormActivate();
        return;
    }
    OpenRequest istek = takeRequest();
    if (istekAlindi(istek))
        return;
    // A new document for an account (named as the account, or as the key):
    // the document is started, then takes the account.
    QString cari;
    if (istek.newRecord) {
        // Both fields are emptied as they are read, so activate() does not find an account code in
        // `key` and take it for a document. For example, a new record with no account and key
        // "C100" leaves the request without a key and "C100" in `cari`.
        cari = std::exchange(istek.account, QString());
        const QString anahtar = std::exchange(istek.key, QString());
        if (cari.isEmpty())
            cari = anahtar;
    }
    m_aciliyor = true;
    try {
        activate(istek);
    } catch (...) {
        // Without this reset, one failed opening would leave the flag set and later activations
        // would skip their requests.
        m_aciliyor = false;
        throw;
    }
    m_aciliyor = false;
    acildi(istek);
    if (!cari.isEmpty())
        runAction([&] {
            // A refused account leaves the new document started, only without an account.
            if (!cariSecildi(cari))
                return;
            baslikGoster();
            cariSecildiktenSonra();
        });
}

void StokluBelgeFormu::hizliGirisiIsle()
{
    // An empty box returns without a beep. The text is cleared after hizliGir, refused or not, but
    // if hizliGir throws, the code stays in the box.
    const QString kod = m_hizli->text().trimmed();
    if (kod.isEmpty())
        return;
    if (!hizliGir(kod))
        QApplication::beep();
    m_hizli->clear();
    m_hizli->setFocus();
}

bool StokluBelgeFormu::belgeTusu(int key, Qt::KeyboardModifiers modifiers)
{
    // The pointers name virtual methods, so the call below reaches the derived window's override.
    // Modifiers are compared exactly: Shift+F7 matches nothing and goes on to the other handlers.
    bool (StokluBelgeFormu::*islem)() = nullptr;
    if (key == Qt::Key_F7 && modifiers == Qt::NoModifier)
        islem = &StokluBelgeFormu::aktarim;
    else if (key == Qt::Key_F7 && modifiers == Qt::ControlModifier)
        islem = &StokluBelgeFormu::ekIslem;
    else if (key == Qt::Key_F4 && modifiers == Qt::NoModifier)
        islem = &StokluBelgeFormu::odemeKaydi;
    if (!islem)
        return false;
    // A hook that stopped early has used the key all the same.
    bool alindi = true;
    runAction([&] { alindi = (this->*islem)(); });
    return alindi;
}

// The order of the tests matters: the base comes first, then the keys of the line grid, then the
// document's F-keys, and last the Enter and Tab rules of single boxes. Returning true ends the
// key's journey; false lets the key filter have it.
bool StokluBelgeFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    if (DocumentForm::formKeyBeforeFilter(key, modifiers))
        return true;
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    const bool izgarada = focusInLines();
    if (m_satirlar && izgarada && key == Qt::Key_F5 && modifiers == Qt::ControlModifier) {
        runAction([this] { m_satirlar->fiyatGecmisi(); });
        return true;
    }
    // F10 in the price column chooses the line's price; anywhere else it
    // is the finder's.
    if (m_satirlar && m_fiyatSecimi && izgarada && key == Qt::Key_F10 && modifiers == Qt::NoModifier &&
        grid()->currentIndex().column() == linesModel()->columnOf(QStringLiteral("FIYAT"))) {
        // When no price was chosen the key is not used up, and F10 continues to the later
        // handlers.
        bool secildi = false;
        runAction([&] {
            secildi = m_satirlar->fiyatSec();
            m_stokAdlari.forget();
        });
        if (secildi)
            return true;
    }
    // The same flag is tested the other way round in formKeyBeforeBar, so a key is offered to the
    // document's hooks at one of the two stages, not both.
    if (m_tuslarSuzgectenOnce && belgeTusu(key, modifiers))
        return true;
    if (enter && m_hizli && odak == m_hizli) {
        runAction([this] { hizliGirisiIsle(); });
        return true;
    }
    // Enter in the account's name picks the account before the key filter
    // would move on to the next field (the code is a code box: a code that
    // names an account is taken as typed).
    if (enter && m_cariKutusu && odak == m_cariKutusu->ad() && cariAlinabilir()) {
        runAction([this] { cariSec(); });
        return true;
    }
    const bool ileri = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && modifiers == Qt::NoModifier;
    // The last box is asked for only on a key that moves forward, since an override may have to
    // work it out from the document. When the header is not being edited there is nothing to save,
    // and the key moves on as usual.
    QLineEdit* son = ileri ? sonBaslikKutusu() : nullptr;
    if (son && odak == son && document().header().isEditing()) {
        runAction([this] { baslikKaydetSatirlaraGec(); });
        return true;
    }
    return false;
}

bool StokluBelgeFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_tuslarSuzgectenOnce && belgeTusu(key, modifiers))
        return true;
    return DocumentForm::formKeyBeforeBar(key, modifiers);
}

bool StokluBelgeFormu::anahtarlaAc(OpenRequest& istek)
{
    if (istek.newRecord)
        return false;
    // A movement's drill-down names the document by its key as a number.
    if (istek.key.isEmpty() && istek.number)
        istek.key = QString::number(*istek.number);
    if (istek.key.isEmpty())
        return false;
    // For "812;A15;4071" document 812 is shown and the line with INDEXNO 4071 is sought, the stock
    // code being ignored; "812;A15" seeks the stock code. value() gives an empty string for a
    // missing part, so shorter keys need no length test.
    const QStringList parca = istek.key.split(QLatin1Char(';'));
    bool ok = false;
    const qint64 anahtar = parca.value(0).toLongLong(&ok);
    runAction([&] {
        // A key that is not a number stops here without a query, because `ok` is tested first.
        if (!ok || !document().showSlipByKey(anahtar)) {
            closeNotFound();
            return;
        }
        document().endNewSlipMode();
        if (!parca.value(2).isEmpty())
            document().lines().locate({QStringLiteral("INDEXNO")}, {parca.value(2).toLongLong()});
        else if (!parca.value(1).isEmpty())
            document().lines().locate({QStringLiteral("STOKKODU")}, {parca.value(1)});
    });
    // True even when the document was not found: the request has been dealt with, and FormActivate
    // must not go on to open something else.
    return true;
}

bool StokluBelgeFormu::disaridanAktar(const AktarmaPenceresi& pencere, const QString& ad)
{
    if (!pencere) {
        port().warn(QStringLiteral("Uyarı"), Pickers::unavailableText(ad));
        return false;
    }
    Dataset& h = document().header();
    // The header is saved first because the window is given its INDEXNO, and the lines it brings
    // in belong to that record. A post() that throws leaves this method before the window opens.
    if (h.isEditing())
        h.post();
    if (!h.isActive() || h.isEmpty())
        return false;
    Dataset& l = document().lines();
    if (l.isEditing())
        l.cancel();
    // Zero carried lines means nothing is read again. The method then answers false, though the
    // header has been saved and a line being typed has been dropped.
    if (pencere(h.toLongLong(QStringLiteral("INDEXNO")), h.text(QStringLiteral("CARIKOD")), h.toInt(QStringLiteral("TIP")),
                this) == 0)
        return false;
    l.refresh();
    h.refreshRecord();
    return true;
}

} // namespace darvo
