/*
 * Runs the entry slip and the exit slip in one window, with m_tur choosing what differs. The
 * constructor sets up the line and header rules over the shared document(), then kur() builds the
 * controls that call them. Keys come in through formKeyBeforeFilter() and formKeyBeforeBar(), and
 * a change made to the header by an action is shown by baslikGoster(), while belgeGoster() fills
 * the labels special to this window. stokFisiniAc() is the way in from elsewhere, by class name
 * and slip number.
 */
#include "stock/forms/StokFisFormu.h"

#include "accounts/AccountLookups.h"
#include "core/Hooks.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/StokYardimcilari.h"

#include "accounts/AccountPicks.h"
#include "accounts/forms/CariBilgiKutusu.h"
#include "accounts/forms/CariFisFormu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "stock/StokSecimleri.h"
#include "stock/forms/StokFisListeFormu.h"
#include "stock/forms/StokFisYazdir.h"
#include "ui/FormSupport.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace darvo {

// Both rule objects must stand before kur() runs, because the controls it wires call them and it
// ends by displaying the header. satirKurallari() gets a bare pointer; m_satirlar stays the owner,
// so it must not be replaced while the window lives.
StokFisFormu::StokFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent)
    : StokluBelgeFormu(std::make_unique<Document>(Connection::main(), stokFisiTanimi(tur)), parent), m_tur(tur)
{
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(document(), tur, port());
    satirKurallari(m_satirlar.get(), true);
    m_baslik = std::make_unique<stock::StokFisBasligi>(document(), tur, port());
    setFinder(std::move(bulucu));
    kur();
}

// disconnect(this) cuts every signal connection from the box to this form, whichever class made
// it. The box itself is deleted later, with the other child widgets, by the QWidget destructor.
StokFisFormu::~StokFisFormu()
{
    // Closing moves the focus out of the account box once more, after the
    // rules have gone.
    cariKodu()->disconnect(this);
}

void StokFisFormu::kur()
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    setWindowTitle(stokFisTanim(m_tur).baslik);
    Document& b = document();
    // An exit slip takes the time of day and the user's own series.
    if (cikis)
        b.newSlipDefaults = [db = b.database()](Dataset& h) {
            h.setValue(QStringLiteral("SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
            // A user without a series of their own leaves FISSOL as it stood; it is not
            // overwritten with an empty text.
            const QString seri = stock::kullaniciStokFisSerisi(db);
            if (!seri.isEmpty())
                h.setValue(QStringLiteral("FISSOL"), seri);
        };

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);
    const HeaderControls baslik = baslikKur(ust);
    satirlarKur(kok);
    toplamlarKur(kok);
    tuslarKur();
    // The chain needs the finished controls, so it follows the building steps. It runs from the
    // account box through the header boxes by their order numbers to the lines: series 1, number
    // 2, date 3, payment date 4, note 5, special code 6, recipient 7. The special code thus comes
    // after the note although it sits a row higher.
    chainTabOrder({{cariKodu()}, baslik.entryOrder(), {grid()}});

    gosterimiBagla(false);
    connect(cariKodu(), &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

HeaderControls StokFisFormu::baslikKur(QHBoxLayout* ust)
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    auto* fisKutusu = new QGroupBox(QStringLiteral("Fiş Bilgileri"), body());
    // The designated initialisers must keep the member order of HeaderField, or the list does not
    // compile. The order numbers set the way through the boxes and are independent of row and
    // column; fields without one, such as KAPALI, are given no place of their own in it.
    QList<HeaderField> alanlar{
        {.field = QStringLiteral("FISSOL"), .caption = QStringLiteral("Fiş No"), .row = 0, .maxLength = 2, .width = 40, .order = 1},
        {.field = QStringLiteral("FISSAG"), .stretch = 1, .sameCell = true, .order = 2, .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date, .row = 0, .column = 3, .order = 3},
        {.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod"), .row = 1, .maxLength = 15, .order = 6},
        {.field = QStringLiteral("ODEME_TARIHI"), .caption = QStringLiteral("Ödeme Tarihi"), .kind = HeaderKind::Date, .row = 1, .column = 3, .order = 4},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fis Notu"), .row = 2, .columnSpan = 3, .maxLength = 50, .order = 5},
        {.field = QStringLiteral("TESLIM_ALAN"), .caption = QStringLiteral("Teslim Alan"), .row = 3, .maxLength = 40, .order = 7},
        {.field = QStringLiteral("S_MERKEZI"), .caption = QStringLiteral("S Merkezi"), .kind = HeaderKind::Combo, .row = 3, .column = 3,
         .list = Lookup::CentresWithNone, .placeholder = QStringLiteral("<Seçimsiz>"), .dropDown = true},
        {.field = QStringLiteral("PARABIRIMI"), .caption = QStringLiteral("Para Birimi"), .kind = HeaderKind::Combo, .row = 4, .list = Lookup::Currencies},
        {.field = QStringLiteral("KAPALI"), .caption = QStringLiteral("&Kapalı"), .kind = HeaderKind::Check, .row = 4, .column = 2, .columnSpan = 2},
        {.field = QStringLiteral("IADE"), .caption = QStringLiteral("İ&ade"), .kind = HeaderKind::Check, .sameCell = true},
        {.field = QStringLiteral("ALTMASRAF"), .caption = QStringLiteral("Fiş &Masraf"), .row = 5},
        {.field = QStringLiteral("DUZLEME_ISKONTO"), .caption = QStringLiteral("Düzeltme İSK"), .row = 5, .column = 3},
    };
    // Five characters hold exactly the "hh:mm" text that newSlipDefaults writes, as in "09:30".
    if (cikis)
        alanlar.append({.field = QStringLiteral("SAAT"), .caption = QStringLiteral("Saat"), .row = 6, .maxLength = 5});
    const HeaderControls baslik = buildHeader(fisKutusu, alanlar, headerFields());
    m_seri = baslik.get<QLineEdit>(QStringLiteral("FISSOL"));
    m_numara = baslik.get<QLineEdit>(QStringLiteral("FISSAG"));
    m_ozelKod = baslik.control(QStringLiteral("OZELKOD"));
    m_teslimAlan = baslik.control(QStringLiteral("TESLIM_ALAN"));
    // The two boxes are watched as a pair: eventFilter() sees the focus leave one of them, and
    // baslikKutusundanCikildi() saves the header unless the focus went to the other.
    for (QWidget* w : {m_ozelKod, m_teslimAlan})
        w->installEventFilter(this);
    // odemeTarihiSor() gives an optional, and the callback passes on just whether it holds a date.
    // The note box named here is the next stop after the payment date in the entry order.
    askOnEntry(baslik.control(QStringLiteral("ODEME_TARIHI")), [this] { return m_baslik->odemeTarihiSor().has_value(); },
               baslik.control(QStringLiteral("ACIKLAMA")));
    // The number, and the entry slip's series, are not left empty.
    keepFocusWhileEmpty(m_numara);
    // An exit slip may stand without a series, since its default is set just for a user who has
    // one; holding the focus there would trap such a user.
    if (!cikis)
        keepFocusWhileEmpty(m_seri);
    ust->addWidget(fisKutusu, 3);

    // The invoice made of the slip, the cash box of a closed slip and the
    // staff member of a sale.
    CariBilgiKutusu* cari = cariKutusu(QStringLiteral("Cari Kod"), QStringLiteral("Ad Soyad"));
    m_faturaNo = new QLabel(cari);
    m_faturaNo->setObjectName(QStringLiteral("faturaNo"));
    m_kasaPersonel = new QLabel(cari);
    m_kasaPersonel->setObjectName(QStringLiteral("kasaPersonel"));
    cari->satirEkle(m_faturaNo);
    cari->satirEkle(m_kasaPersonel);
    ust->addWidget(cari, 2);

    bindNumberEdit(baslik.get<QLineEdit>(QStringLiteral("FISSAG")));
    setNewSlipField(QStringLiteral("CARIKOD"));
    // Down adds no empty line under a new one; Up drops a line without a stock.
    setEmptyLineField(QStringLiteral("STOKKODU"));
    // F9 prints the saved slip; the exit slip first saves a line being
    // typed that names a stock and drops one that names none.
    setPrint([this, cikis] {
        runAction([this, cikis] {
            if (cikis)
                stock::yazilanSatiriBitir(document().lines());
            // The key is asked for after the typed line has been settled, and without a saved slip
            // there is none, so nothing is printed.
            if (const std::optional<qint64> anahtar = stock::kayitliFisAnahtari(document()))
                yazdirici(*anahtar);
        });
    });
    // The F9 handler reads this member when the key is pressed, not when setPrint() is called. It
    // may therefore be set after setPrint(), and giving it another function changes what F9 does.
    yazdirici = [this](qint64 anahtar) {
        return stock::stokFisiYazdir(document().database(), m_tur, anahtar, this);
    };
    return baslik;
}

void StokFisFormu::satirlarKur(QVBoxLayout* kok)
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    // Quick entry of a typed stock code.
    auto* hizliSatiri = new QHBoxLayout;
    QLineEdit* hizli = hizliGirisKutusu(body(), QStringLiteral("hizliGiris"));
    auto* hizliEtiketi = new QLabel(QStringLiteral("&Hızlı  Stok Girşi  "), body());
    hizliEtiketi->setBuddy(hizli);
    hizliSatiri->addWidget(hizliEtiketi);
    hizliSatiri->addWidget(hizli, 1);
    m_satirSayisi = new QLabel(body());
    m_satirSayisi->setObjectName(QStringLiteral("satirSayisi"));
    hizliSatiri->addWidget(m_satirSayisi);
    hizliSatiri->addStretch(2);
    kok->addLayout(hizliSatiri);

    // Names that begin with # are not fields of the line; their text comes from callbacks. The
    // numbers used further down are places in this list, counted from 0: 1 name, 2 description, 6
    // and 11 the two computed amounts, 12 to 15 currency, rate, lira price and net total, 17 the
    // last column. Inserting a column shifts them, and the 18 widths must follow too.
    setLineColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 2},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), -1},
                    {QStringLiteral("#TUTAR"), QStringLiteral("Tutar"), -1},
                    {QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1},
                    {QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1},
                    {QStringLiteral("MASRAF"), QStringLiteral("Masraf"), -1},
                    {QStringLiteral("NETFIYAT"), QStringLiteral("Net Birim Fiyatı"), -1},
                    {QStringLiteral("#TOPLAM"), QStringLiteral("ToplamTutar"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("#TLBF"), QStringLiteral("Birim TL Tutar"), -1},
                    {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Net Tutar"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1},
                    cikis ? DatasetModel::Column{QStringLiteral("KAR"), QStringLiteral("Kar/Zarar"), -1}
                          : DatasetModel::Column{QStringLiteral("#KAR"), QStringLiteral("Kâr/Zarar"), -1}},
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2"), QStringLiteral("MASRAF")},
                   6);
    DatasetGridModel* m = linesModel();
    m->setReadOnlyFields({QStringLiteral("NETFIYAT"), QStringLiteral("TOPLAMTUTAR"), QStringLiteral("KAR")});
    // Prices and the rate with two to six decimals, discounts and the
    // expense share with as many as they have (up to six).
    for (const char* alan : {"FIYAT", "PARAKUR", "NETFIYAT"})
        m->setDecimalRange(QString::fromLatin1(alan), 2, 6);
    for (const char* alan : {"ISK1", "ISK2", "MASRAF"}) {
        m->setDecimalRange(QString::fromLatin1(alan), 0, 6);
        // Shown as rates ("% 12.5"), typed as the number alone.
        m->setDisplayPrefix(QString::fromLatin1(alan), QStringLiteral("% "));
    }
    stokAdiSutunu(1);
    // The amounts before the database's: quantity times price, times the
    // net price, and the net price in lira.
    Dataset& l = document().lines();
    // Reads the row it is given and not the current line, so a cell can be drawn without moving
    // the dataset's cursor. The dataset is held by reference and belongs to the document, which
    // must outlive these callbacks.
    const auto deger = [&l](int row, const char* alan) {
        return Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QString::fromLatin1(alan))));
    };
    // The product is rounded once, after multiplying: 2.5 pieces at 1.999 make 4.9975, shown as
    // 5.00. Rounding the price first would drift on large quantities.
    m->setColumnText(6, [deger](int row) { return formatAmount((deger(row, "MIKTAR") * deger(row, "FIYAT")).round(2)); });
    m->setColumnText(11, [deger](int row) {
        return formatAmount((deger(row, "MIKTAR") * deger(row, "NETFIYAT")).round(2));
    });
    // A unit price needs more places than an amount: a net price of 1.25 at a rate of 32.5 is
    // 40.625, kept to five decimals and shown with at least two.
    m->setColumnText(14, [deger](int row) {
        return DatasetGridModel::formatRange((deger(row, "NETFIYAT") * deger(row, "PARAKUR")).round(5), 2, 5);
    });
    for (int i : {6, 11, 14})
        m->setAmountColumn(i);
    // On an exit slip the last column shows the KAR field as one of the YesNo choices. The entry
    // slip has #KAR there, which is no field, so its text is left blank; the column stays in place
    // so that the same numbers and widths serve both kinds.
    if (cikis)
        new ChoiceCells(grid(), m, QStringLiteral("KAR"), lookup(Connection::main(), Lookup::YesNo));
    else
        m->setColumnText(17, [](int) { return QString(); });
    birimSutunu();
    // The currencies are passed as a function and not as a finished list, which leaves the time of
    // the lookup to ChoiceCells.
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"),
                    [] { return lookup(Connection::main(), Lookup::Currencies); });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("DEPONO"),
                    stock::kullaniciDepolari(Connection::main(), Session::instance().Ayarlar, stock::DepoListesi::Liste));
    setLineColumnWidths({100, 170, 110, 72, 60, 95, 90, 60, 60, 60, 100, 95, 60, 90, 95, 95, 90, 70});
    // The currency columns show for a firm that works in foreign currency
    // (the exit slip's currency too), the description for one that writes
    // descriptions on stock documents.
    const auto& ayar = Session::instance().Ayarlar;
    // With DovizleIslem off, an exit slip hides columns 12 to 15, while an entry slip hides 13 to
    // 15 and keeps the currency at 12. With it on, the condition is false for the whole range and
    // the four columns show.
    for (int i : {12, 13, 14, 15})
        grid()->setColumnHidden(i, !ayar.DovizleIslem && (cikis || i != 12));
    grid()->setColumnHidden(2, !ayar.StokAciklama);
    // A line being inserted is not typed into at its stock code: the cursor
    // goes on to the description (the picker named the stock).
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& yeni) {
        // Column 0 matters just while a line is being inserted; on a stored line the cursor may
        // rest on the stock code.
        if (!yeni.isValid() || yeni.column() != 0 || document().lines().state() != Dataset::State::Insert)
            return;
        // The move waits for the event loop, because changing the current cell inside
        // currentChanged would re-enter the selection model while it is still reporting. By then
        // the line may have been saved or the cursor moved, so both conditions are tested again.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (document().lines().state() == Dataset::State::Insert &&
                    grid()->currentIndex().column() == 0)
                    m_satirlar->satirAlaninaGit(QStringLiteral("ACIKLAMA"));
            },
            Qt::QueuedConnection);
    });
    kok->addWidget(grid(), 1);
    connect(hizli, &QLineEdit::returnPressed, this, [this] { runAction([this] { hizliGirisiIsle(); }); });
}

void StokFisFormu::toplamlarKur(QVBoxLayout* kok)
{
    // The totals are the database's.
    QGridLayout* alt = toplamlar({{QStringLiteral("Ara Toplam"), QStringLiteral("ARATOPLAM")},
                                  {QStringLiteral("Toplam İskonto"), QStringLiteral("TOPISKONTO")},
                                  {QStringLiteral("Toplam Masraf"), QStringLiteral("TOPLAMMASRAF")},
                                  {QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM")},
                                  {QStringLiteral("Döviz Genel Toplam"), QStringLiteral("DOVIZ_GENELTOPLAM")},
                                  {QStringLiteral("Cari Bakiye"), QStringLiteral("CARIBAKIYE")}},
                                 3, 90, 3);
    // The sub-total after the discounts, beside the totals.
    m_araToplam2 = tutarKutusu(body(), 90);
    // No field stands behind this box, so belgeGoster() has to work out its text at each display.
    m_araToplam2->setObjectName(QStringLiteral("araToplam2"));
    alt->addWidget(new QLabel(QStringLiteral("Ara Toplam 2"), body()), 2, 0);
    alt->addWidget(m_araToplam2, 2, 1);
    auto* altSatir = new QHBoxLayout;
    altSatir->addStretch(1);
    altSatir->addLayout(alt);
    kok->addLayout(altSatir);
}

void StokFisFormu::tuslarKur()
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    // The slip's own actions; a click presses the key.
    addKeyButton(cikis ? QStringLiteral("Tahsilat Kaydı Oluştur (F4)") : QStringLiteral("Ödeme Kaydı Oluştur (F4)"),
                 QStringLiteral("odemeKaydi"), Qt::Key_F4);
    // A button does no work of its own beyond sending its key, so caption, key and handler have to
    // be changed together. Ctrl+F8 and F11 are taken up in formKeyBeforeBar().
    addKeyButton(QStringLiteral("Fişi Faturalaştır (F7)"), QStringLiteral("faturalastir"), Qt::Key_F7);
    addKeyButton(QStringLiteral("Sipariş Aktar (Ctrl+F8)"), QStringLiteral("siparisAktar"), Qt::Key_F8,
                 Qt::ControlModifier);
    if (cikis) {
        addKeyButton(QStringLiteral("Personel Seçim (Ctrl+F7)"), QStringLiteral("personelSecim"), Qt::Key_F7,
                     Qt::ControlModifier);
        addKeyButton(QStringLiteral("Seçmeli Yazdır (F11)"), QStringLiteral("secmeliYazdir"), Qt::Key_F11);
    }

    setBarCaptions(QStringLiteral("Stok Fişi"), QStringLiteral("Stok Fis Hareket"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    if (cikis)
        nav()->setSmartLine(QStringLiteral("Fişi Faturalaştır - F7   /   Fişe Ödeme Kaydı Oluştur - F4"));
}

void StokFisFormu::cariSecildiktenSonra()
{
    // The series is the first header box in the entry order, so typing goes on where Tab would
    // have led.
    m_seri->setFocus();
}

// Moves to the line of a stock on the slip being shown and tells whether it was found. The result
// is captured by reference, since the search runs inside runAction() and false must remain if the
// action stops early.
bool StokFisFormu::stokSatiriniSec(const QString& fisNo, const QString& stokKodu)
{
    bool bulundu = false;
    runAction([&] {
        Dataset& h = document().header();
        // The search goes ahead just on a displayed, saved slip with the expected number. A header
        // being edited is left alone, and a different slip on display gives false, so a line of
        // the wrong slip is not picked.
        if (!h.isActive() || h.isEmpty() || h.isEditing() || h.text(QStringLiteral("FISNO")) != fisNo)
            return;
        bulundu = m_satirlar->stokSatirinaGit(stokKodu);
        if (bulundu)
            moveToLineField(QStringLiteral("STOKKODU"));
    });
    return bulundu;
}

// True means that the class name was known and the window was asked for; it does not say that the
// slip or the stock line was found. Any other class name returns false before a window is opened.
bool stokFisiniAc(const QString& formSinifi, const QString& fisNo, const QString& stokKodu)
{
    FormClass sinif;
    if (formSinifi == QLatin1String("TF_Stok_Giris_Fisleri"))
        sinif = FormClass::of<TF_Stok_Giris_Fisleri>();
    else if (formSinifi == QLatin1String("TF_Stok_Cikis_Fisleri"))
        sinif = FormClass::of<TF_Stok_Cikis_Fisleri>();
    else
        return false;
    // A slip that was not found closes its window; the pointer tells.
    const QPointer<QWidget> w = openForm(sinif, OpenRequest{.key = fisNo});
    // qobject_cast gives null for a null pointer, so a window that has already gone is skipped
    // here. An empty stock code opens the slip without choosing a line.
    if (auto* form = qobject_cast<StokFisFormu*>(w.data()); form && !stokKodu.isEmpty())
        form->stokSatiriniSec(fisNo, stokKodu);
    return true;
}

// Fills the labels that have no bound field. When var is false there is no slip to show, so the
// header is not read and each text is emptied; otherwise the values of the previous slip would
// stay on display.
void StokFisFormu::belgeGoster(Dataset& h, bool var)
{
    const Dataset& l = document().lines();
    const QString fatNo = var ? m_baslik->faturaNo() : QString();
    m_faturaNo->setText(fatNo.isEmpty() ? QString() : QStringLiteral("Fatura No : ") + fatNo);
    QStringList bilgi;
    // The cash box shows just when KAPALI is 1 and KASAKODU is more than blanks. With a staff
    // member as well, the line reads like "Kasa : 01   Personel : 7"; with neither, the join gives
    // an empty text.
    if (var && h.toInt(QStringLiteral("KAPALI")) == 1 && !h.text(QStringLiteral("KASAKODU")).trimmed().isEmpty())
        bilgi << QStringLiteral("Kasa : ") + h.text(QStringLiteral("KASAKODU")).trimmed();
    if (var && !h.text(QStringLiteral("PERSONEL")).trimmed().isEmpty())
        bilgi << QStringLiteral("Personel : ") + h.text(QStringLiteral("PERSONEL")).trimmed();
    m_kasaPersonel->setText(bilgi.join(QStringLiteral("   ")));
    // A sub-total of 1000 with discounts of 150 shows 850. A null ARATOPLAM leaves the box empty,
    // so a slip without totals is not mistaken for one that adds up to zero.
    m_araToplam2->setText(var && !h.isNull(QStringLiteral("ARATOPLAM"))
                              ? formatAmount(h.decimal(QStringLiteral("ARATOPLAM")) -
                                             h.decimal(QStringLiteral("TOPISKONTO")))
                              : QString());
    if (m_tur == StokFisTuru::Cikis && l.isActive())
        satirSayisiniGoster();
    else
        m_satirSayisi->clear();
}

bool StokFisFormu::aktarim()
{
    // No result is looked at, so the header is displayed again whether or not an invoice was made,
    // which also renews the invoice number label.
    m_baslik->faturalastir();
    baslikGoster();
    return true;
}

bool StokFisFormu::ekIslem()
{
    // False tells the caller that an entry slip has no such action. An exit slip answers true even
    // when the choice is cancelled; the choice decides just whether the header is displayed again.
    if (m_tur != StokFisTuru::Cikis)
        return false;
    if (m_baslik->personelSec())
        baslikGoster();
    return true;
}

// The account's collection (exit slip) or payment (entry slip) for this
// slip.
bool StokFisFormu::odemeKaydi()
{
    Dataset& h = document().header();
    // An empty dataset that is being edited is a new slip not yet saved, so it may go on. With
    // nothing open at all the key counts as handled and nothing happens.
    if (!h.isActive() || (h.isEmpty() && !h.isEditing()))
        return true;
    const bool cikis = m_tur == StokFisTuru::Cikis;
    if (cikis) {
        if (h.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Cari girilmemiş işleme devam edilemez!"));
            return true;
        }
        // One of the two is enough: a new slip may have its FISSAG typed while FISNO is still
        // empty. Both have to be blank for the refusal.
        if (h.text(QStringLiteral("FISNO")).trimmed().isEmpty() && h.text(QStringLiteral("FISSAG")).trimmed().isEmpty()) {
            port().warn(QStringLiteral("Hata"), QStringLiteral("Fiş No girilmemiş işleme devam edilemez!"));
            return true;
        }
        // The exit slip is saved before the collection opens, so that the collection does not
        // refer to a slip that exists only on the screen.
        if (h.isEditing())
            h.post();
    }
    // Read after the save above, so the text carries the number as it then stands. An exit slip
    // numbered A15 passes on "A15 Nolu Stok Çıkış Fişi" as the description.
    const QString no = h.text(QStringLiteral("FISNO")).trimmed();
    cariFisiBelgedenAc(cikis ? accounts::CariFisTuru::Tahsilat : accounts::CariFisTuru::Tediye,
                       {h.text(QStringLiteral("CARIKOD")).trimmed(), h.date(QStringLiteral("TARIH")),
                        no + (cikis ? QStringLiteral(" Nolu Stok Çıkış Fişi") : QStringLiteral(" Nolu Stok Giriş Fişi"))});
    return true;
}

void StokFisFormu::siparisAktar()
{
    // The import is reached through a hook and not called directly, and the header is displayed
    // again just when disaridanAktar() reports success.
    if (disaridanAktar(Hooks::get<SiparisStokFisineAktarimi>(), QStringLiteral("Stok Fişine Aktar")))
        baslikGoster();
}

bool StokFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // The base class has the first say; a key it has used must not open the stock picker as well.
    if (StokluBelgeFormu::formKeyBeforeFilter(key, modifiers))
        return true;
    // Enter or Alt+Down in the stock code or name picks the line's stock
    // again; the quantity is next.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    const bool altAsagi = key == Qt::Key_Down && modifiers == Qt::AltModifier;
    // Columns 0 and 1 are the stock code and the stock name. Further right, Enter and Alt+Down are
    // not used here and go on to their usual handling.
    if ((!enter && !altAsagi) || !focusInLines() || grid()->currentIndex().column() > 1)
        return false;
    runAction([this] {
        // When no stock was picked again, the cursor stays where it is and the names are kept.
        if (!m_satirlar->stokuYenidenSec())
            return;
        // The line now names another stock, so the remembered names are dropped before the name
        // column is drawn again.
        stokAdlari().forget();
        moveToLineField(QStringLiteral("MIKTAR"));
    });
    // The key is used up even after a cancelled pick, so Enter does not also move the cursor.
    return true;
}

bool StokFisFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    const bool cikis = m_tur == StokFisTuru::Cikis;
    // F2 is not used up here: the cash box is recalled first, and the key then runs on to the base
    // class at the end. Returning true at this point would cut off whatever the base does with F2.
    if (cikis && key == Qt::Key_F2 && modifiers == Qt::NoModifier)
        runAction([this] { m_baslik->sonKasayiHatirla(); });
    // F11 counts as handled on an exit slip even when there is no saved slip to print.
    if (cikis && key == Qt::Key_F11 && modifiers == Qt::NoModifier) {
        runAction([this] {
            if (const std::optional<qint64> anahtar = stock::kayitliFisAnahtari(document()))
                stock::stokFisiSablonYazdir(document().database(), *anahtar, this);
        });
        return true;
    }
    // Ctrl+F8, typed or by "Sipariş Aktar (Ctrl+F8)": order lines into the slip.
    if (key == Qt::Key_F8 && modifiers == Qt::ControlModifier) {
        runAction([this] { siparisAktar(); });
        return true;
    }
    return StokluBelgeFormu::formKeyBeforeBar(key, modifiers);
}

void StokFisFormu::baslikKutusundanCikildi(QWidget* kutu)
{
    QWidget* odak = QApplication::focusWidget();
    QWidget* diger = kutu == m_ozelKod ? m_teslimAlan : m_ozelKod;
    // Moving between the two boxes is not leaving them. The focus may sit on a child widget inside
    // the other box, hence the ancestor test. With no focus widget at all, the save goes ahead.
    if (odak && (odak == diger || diger->isAncestorOf(odak)))
        return;
    baslikKaydetSatirlaraGec();
}

bool StokFisFormu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == m_ozelKod || watched == m_teslimAlan) {
            QPointer<QWidget> kutu = static_cast<QWidget*>(watched);
            // The check is queued so that saving and moving the focus do not happen in the middle
            // of a focus change. The box may be deleted or the window hidden before the call runs;
            // the QPointer and the second isVisible() test cover these cases.
            QMetaObject::invokeMethod(
                this,
                [this, kutu] {
                    if (kutu && isVisible())
                        baslikKutusundanCikildi(kutu);
                },
                Qt::QueuedConnection);
        }
    }
    // The event is passed on in either case; this filter watches the focus and does not consume
    // it.
    return StokluBelgeFormu::eventFilter(watched, event);
}

bool StokFisFormu::hizliGir(const QString& kod)
{
    // The text is looked up as a stock code. The callback lets the line rules have the header
    // saved when they need it, and it answers true once hizliGirisIcinKaydet() has returned.
    return m_satirlar->barkodVeyaKodGiris(kod, {.arama = stock::HizliArama::Kod, .belgeyiKaydet = [this] {
                                                    m_baslik->hizliGirisIcinKaydet();
                                                    return true;
                                                }});
}

namespace {

// The finder of a stock slip's kind, modally; the chosen slip's number.
template <class Liste>
QString stokFisiBul(QWidget* ebeveyn)
{
    Liste liste({}, ebeveyn);
    // The result of exec() is not tested, so after a cancelled search the answer rests on what
    // secilen() returns.
    liste.exec();
    return liste.secilen();
}

} // namespace

// The two window classes add just the kind and the matching finder. stokFisiniAc() compares their
// names as text, so a renamed class needs its string changed there too.
TF_Stok_Giris_Fisleri::TF_Stok_Giris_Fisleri(QWidget* parent)
    : StokFisFormu(StokFisTuru::Giris, &stokFisiBul<TF_Stok_Giris_Fisleri_Liste>, parent)
{
}

TF_Stok_Cikis_Fisleri::TF_Stok_Cikis_Fisleri(QWidget* parent)
    : StokFisFormu(StokFisTuru::Cikis, &stokFisiBul<TF_Stok_Cikis_Fisleri_Liste>, parent)
{
}

} // namespace darvo
