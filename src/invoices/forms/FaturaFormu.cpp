/*
 * Builds and runs the window common to two kinds of invoice: a header, a page of stock lines, a
 * page of service lines and a row of totals. The derived window constructs the form and then calls
 * kur(), which lays everything out and connects it to the rules object in m_kurallar. From then on
 * keys, focus changes and cursor moves are turned into calls on the document's datasets or on the
 * rules, usually inside runAction. belgeGoster brings the labels and the read-only state of both
 * grids in line with the header record. Transfers save the header first, because lines can only
 * belong to a saved invoice.
 */
#include "invoices/forms/FaturaFormu.h"

#include "invoices/forms/TF_Fatura_Aciklama.h"
#include "invoices/forms/TF_StokFis_Secim.h"
#include "core/Hooks.h"

#include "accounts/forms/CariBilgiKutusu.h"
#include "accounts/forms/CariFisFormu.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "invoices/InvoiceLookups.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "ui/FormSupport.h"
#include "ui/AmountCells.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HesapMakinesi.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

// Takes over the document and prepares the lookup of service card names, nothing more. m_kurallar
// and the widget pointers declared by this class stay null until the derived window calls kur(),
// so no method that uses them may run before that.
FaturaFormu::FaturaFormu(std::unique_ptr<Document> belge, const QString& kalemTablosu, const QString& kalemKodu,
                         const QString& kalemAdi, QWidget* parent)
    : StokluBelgeFormu(std::move(belge), parent),
      m_kalemAdlari(Connection::main(), kalemTablosu, kalemKodu, kalemAdi)
{
}

FaturaFormu::~FaturaFormu() = default;

bool FaturaFormu::aktarim()
{
    // A header being entered is posted first, so that the INDEXNO handed to the selection window
    // belongs to a saved invoice. If there is still no header record, nothing is opened. True is
    // returned on every path, also when no slip was carried.
    Dataset& h = document().header();
    if (h.isEditing())
        h.post();
    if (!h.isActive() || h.isEmpty())
        return true;
    // A half-entered line is dropped, not saved, before the other window adds lines to the same
    // invoice.
    Dataset& l = document().lines();
    if (l.isEditing())
        l.cancel();
    TF_StokFis_Secim secim(h.toLongLong(QStringLiteral("INDEXNO")), h.text(QStringLiteral("CARIKOD")),
                           h.toInt(QStringLiteral("TIP")), this);
    secim.exec();
    if (secim.aktarilan() == 0)
        return true;
    // The selection window wrote behind the datasets' back, so the lines are read again, then the
    // header record with its totals, and last the amount in words. With nothing carried, none of
    // this runs.
    l.refresh();
    h.refreshRecord();
    m_kurallar->yaziIleYenile();
    return true;
}

void FaturaFormu::irsaliyeAktar()
{
    belgeAktar(Hooks::get<IrsaliyeAktarimi>(), QStringLiteral("İrsaliye Aktar"));
}

void FaturaFormu::siparisAktar()
{
    belgeAktar(Hooks::get<SiparisAktarimi>(), QStringLiteral("Sipariş Aktar"));
}

void FaturaFormu::belgeAktar(const AktarmaPenceresi& pencere, const QString& ad)
{
    // The F8 and Ctrl+F8 transfers both come through here and differ only in the hook and the name
    // they pass. The amount in words is renewed only when disaridanAktar returns true.
    if (disaridanAktar(pencere, ad))
        m_kurallar->yaziIleYenile();
}

void FaturaFormu::listedenAc(bool numarada)
{
    // The list is shown before the header is touched, but a header edit still open afterwards is
    // cancelled whatever the answer, so leaving the list without a choice also discards it. Only a
    // chosen key that showSlipByKey accepts, from outside the number box, ends the new-invoice
    // mode. No choice appends a new header and puts the cursor in the account code.
    const auto anahtar = listedenSec(numarada);
    Dataset& h = document().header();
    if (h.isEditing())
        h.cancel();
    if (anahtar) {
        if (document().showSlipByKey(*anahtar) && !numarada)
            document().endNewSlipMode();
    } else {
        h.append();
        port().focus(QStringLiteral("CARIKOD"));
    }
}

void FaturaFormu::hizmetAlaninaGit(const QString& alan)
{
    // A field without a column gives a negative index and leaves the cursor alone. The grid row is
    // the dataset's current record number, so only the column changes.
    const int sutun = secondLinesModel()->columnOf(alan);
    Dataset& h = document().secondLines();
    if (sutun >= 0 && h.isActive())
        secondGrid()->setCurrentIndex(secondLinesModel()->index(h.recNo(), sutun));
}

void FaturaFormu::kur(invoices::FaturaKurallari* kurallar, const QString& baslik)
{
    // Set before anything else, since the line rules below, the header boxes and belgeGoster all
    // reach the rules through this pointer. The options the derived window sets beforehand, such
    // as m_fiyatSecimi, m_karSutunu and m_tumToplamlar, are read while the window is being built.
    m_kurallar = kurallar;
    satirKurallari(&m_kurallar->stokSatirlari(), m_fiyatSecimi);
    // The connection hangs on the grid's present selection model. Setting another model on the
    // view would create a new selection model, and the cursor moves would no longer arrive here.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FaturaFormu::satirSutunuDegisti);
    // A service line being entered goes past its amount only once it has one.
    connect(secondGrid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& simdiki) {
                // KDVMATRAHI is column 2 of the service grid. With a zero amount, a move to the
                // VAT rate (3) or the total (4) is sent back to 2, while a move to the description
                // (1) is left alone.
                const int tutar = secondLinesModel()->columnOf(QStringLiteral("KDVMATRAHI"));
                Dataset& h = document().secondLines();
                if (simdiki.column() > tutar && h.isActive() && h.isEditing() &&
                    h.decimal(QStringLiteral("KDVMATRAHI")).isZero())
                    QMetaObject::invokeMethod(this, [this, tutar] {
                        // The move back is queued because the view is still changing its current
                        // cell when the signal arrives. By the time it runs the line may have been
                        // saved or cancelled, hence the second look at the state.
                        Dataset& d = document().secondLines();
                        if (d.isActive() && d.isEditing())
                            secondGrid()->setCurrentIndex(secondLinesModel()->index(d.recNo(), tutar));
                    }, Qt::QueuedConnection);
            });
    belgeTuslariSuzgectenOnce(true);
    // Lets the rules place the cursor in the service grid by field name without knowing the
    // window.
    m_kurallar->hizmetAlaninaGit = [this](const QString& alan) { hizmetAlaninaGit(alan); };
    setWindowTitle(baslik);
    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);
    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);
    // The account box ("Cari Bilgileri"): code, name, address, balance.
    CariBilgiKutusu* cari = cariKutusu(QStringLiteral("Cari Kodu"), QStringLiteral("Adı Soyadı"));
    m_cariBakiye = tutarKutusu(cari, 100);
    cari->satirEkle(QStringLiteral("Bakiye"), m_cariBakiye);
    ust->addWidget(cari, 2);
    // kurBaslik is pure virtual, so it is called from kur() and not from this class's constructor,
    // during which the derived override cannot be reached yet.
    kurBaslik(ust);
    // Why the invoice shown is only shown (a sales invoice that went out).
    m_kilitNedeni = new QLabel(body());
    m_kilitNedeni->setObjectName(QStringLiteral("kilitNedeni"));
    m_kilitNedeni->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_kilitNedeni->setVisible(false);
    kok->addWidget(m_kilitNedeni);

    // The tab widget must exist before the two page builders, which use it as parent and add
    // themselves to it. Their order gives the stock page index 0 and the service page index 1, and
    // the page tests in this class depend on those numbers.
    m_sayfalar = new QTabWidget(body());
    kurSatirlar();
    kurHizmetler();
    kok->addWidget(m_sayfalar, 1);
    kurToplamlar(kok);

    setBarCaptions(QStringLiteral("Fatura"), QStringLiteral("Fatura Kalem"), QStringLiteral("Masraf Kelemi"));
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);
    setNewSlipField(QStringLiteral("CARIKOD"));
    setEmptyLineField(QStringLiteral("STOKKODU"));
    // The starting page is chosen before currentChanged is connected below, so this first switch
    // cancels no line.
    m_sayfalar->setCurrentIndex(Session::instance().Ayarlar.FaturadaHizmetOdaklan ? 1 : 0);

    // belgeGoster writes to the balance, the lock reason, the amount in words and both grids, so
    // the display is bound only after all of them have been made.
    gosterimiBagla(true);
    // Showing one page drops a line being entered on the other.
    connect(m_sayfalar, &QTabWidget::currentChanged, this, [this](int sayfa) {
        runAction([this, sayfa] {
            // The page now shown decides which dataset is cleaned: page 0 cancels an unfinished
            // service line, the other page an unfinished stock line. Lines already saved are not
            // touched.
            Dataset& diger = sayfa == 0 ? document().secondLines() : document().lines();
            if (diger.isEditing())
                diger.cancel();
        });
    });
    baslikGoster();
}

QList<HeaderField> FaturaFormu::faturaNoAlanlari(Yer yer)
{
    return numaraAlanlari(QStringLiteral("Fatura No"), QStringLiteral("FATNOSOL"), QStringLiteral("FATNOSAG"), 10, 60, yer);
}

HeaderField FaturaFormu::ozelKodAlani(Yer yer)
{
    return ozelKodAlani(Lookup::InvoiceSpecialCodes, yer);
}

HeaderField FaturaFormu::merkezAlani(Yer yer)
{
    return merkezAlani(QStringLiteral("S. Merkezi"), false, yer);
}

QList<HeaderField> FaturaFormu::bayrakAlanlari(Yer yer)
{
    // Only the first box takes its place from `yer`. The other two join its cell through sameCell
    // and take the order positions one and two after it.
    return {yerinde({.field = QStringLiteral("ACIKKAPALI"), .caption = QStringLiteral("&Kapalı"), .kind = HeaderKind::Check}, yer),
            {.field = QStringLiteral("KDVDAHIL"), .caption = QStringLiteral("KDV &Dahil"), .kind = HeaderKind::Check,
             .sameCell = true, .order = yer.sonraki(1)},
            {.field = QStringLiteral("IADE"), .caption = QStringLiteral("İ&ade"), .kind = HeaderKind::Check,
             .sameCell = true, .stretchAfter = true, .order = yer.sonraki(2)}};
}

QList<HeaderField> FaturaFormu::notAlanlari(const QString& baslik, Yer yer, const QString& dugme)
{
    HeaderField notKutusu = yerinde({.field = QStringLiteral("FATURANOTU"), .readOnly = true, .stretch = 1}, yer);
    notKutusu.caption = baslik;
    // baslikKutusu finds the button by this name to connect its click to notDuzenle; under another
    // name it would do nothing.
    return {notKutusu,
            {.caption = dugme, .kind = HeaderKind::Button, .width = 28, .sameCell = true,
             .name = QStringLiteral("notDugmesi")}};
}

HeaderControls FaturaFormu::baslikKutusu(QWidget* kutu, const QList<HeaderField>& alanlar)
{
    // May run several times, once for each group box of the header. A field that is not in the
    // group comes back null, so every shared box below is wired only in the call that lays it out.
    HeaderControls baslik = buildHeader(kutu, alanlar, headerFields());
    // Shift+Tab in the lines goes back to the first box of the header.
    if (!m_baslikSirasiVar) {
        // Only the first group box laid out sets where Shift+Tab from the lines arrives; the flag
        // keeps later calls from replacing it.
        setHeaderEntry(baslik.entryOrder());
        m_baslikSirasiVar = true;
    }
    // The series and the number have to be in the same group, as faturaNoAlanlari returns them:
    // finding the series is taken to mean that the number is there too. Both are watched by
    // eventFilter, which asks the rules when the user leaves them.
    if (auto* seri = baslik.get<QLineEdit>(QStringLiteral("FATNOSOL"))) {
        m_seri = seri;
        m_numara = baslik.get<QLineEdit>(QStringLiteral("FATNOSAG"));
        bindNumberEdit(m_numara);
        m_numara->installEventFilter(this);
        m_seri->installEventFilter(this);
    }
    if (auto* teslimAlan = baslik.get<QLineEdit>(QStringLiteral("TESLIMALAN"))) {
        m_teslimAlan = teslimAlan;
        m_teslimAlan->installEventFilter(this);
    }
    // m_teslimAlan is passed as it stands at this moment. The group holding TESLIMALAN must
    // therefore be laid out before the one with the payment date, or be the same one, for the
    // cursor to have a box to go on to.
    if (QWidget* odeme = baslik.control(QStringLiteral("ODEMETARIHI")))
        askOnEntry(odeme, [this] { return m_kurallar->odemeTarihiSor().has_value(); }, m_teslimAlan);
    // A closed invoice names its cash account, which comes with the cash accounts.
    if (QWidget* kapali = baslik.control(QStringLiteral("ACIKKAPALI")))
        kapali->setEnabled(Pickers::isRegistered<CashBoxPicker>());
    if (auto* notDugmesi = baslik.get<QPushButton>(QStringLiteral("notDugmesi")))
        connect(notDugmesi, &QPushButton::clicked, this, [this] { runAction([this] { notDuzenle(); }); });
    return baslik;
}

void FaturaFormu::kurSatirlar()
{
    const QSqlDatabase db = Connection::main();
    auto* sayfa = new QWidget(m_sayfalar);
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    grid()->setParent(sayfa);
    v->addWidget(grid(), 1);

    // Names starting with # are not dataset fields; their text is computed per row further down.
    QList<DatasetModel::Column> sutunlar{{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), -1},
                    {QStringLiteral("#AD"), QStringLiteral("Stok Adı"), -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("KDV"), QStringLiteral("KDV %"), 0},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), -1},
                    {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                    {QStringLiteral("FIYAT"), QStringLiteral("Birim Fiyat"), -1},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("ISK1"), QStringLiteral("İsk1"), -1},
                    {QStringLiteral("ISK2"), QStringLiteral("İsk2"), -1},
                    {QStringLiteral("NETFIYAT"), QStringLiteral("İsk. Birim Fiyatı"), -1},
                    {QStringLiteral("#ISKNET"), QStringLiteral("İskontolu Tutar"), -1},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birim"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                    {QStringLiteral("#TLBF"), QStringLiteral("TL Br Fiyat"), -1},
                    {QStringLiteral("KDVMATRAHI"), QStringLiteral("TL Fiyat Tutar"), 2},
                    {QStringLiteral("KDVTUTARI"), QStringLiteral("Kdv Tutarı"), 2},
                    {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Net Kdvli Tutar"), 2},
                    {QStringLiteral("DEPONO"), QStringLiteral("Depo"), -1}};
    // The profit column goes last so that the columns addressed by number below (1, 11 and 14)
    // keep their positions.
    if (m_karSutunu)
        sutunlar.append({QStringLiteral("KAR"), QStringLiteral("Kâr/Zarar "), -1});
    setLineColumns(sutunlar,
                   {QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("PARAKUR"), QStringLiteral("ISK1"),
                    QStringLiteral("ISK2")},
                   7);
    DatasetGridModel* m = linesModel();
    // Kept in a member because belgeGoster widens the read-only set for a locked invoice and needs
    // this list to restore it for the next one.
    m_satirSabitleri = {QStringLiteral("KDV"),        QStringLiteral("TUTAR"),     QStringLiteral("NETFIYAT"),
                        QStringLiteral("KDVMATRAHI"), QStringLiteral("KDVTUTARI"), QStringLiteral("TOPLAMFIYAT")};
    m->setReadOnlyFields(m_satirSabitleri);
    m->setDecimalRange(QStringLiteral("MIKTAR"), 0, 6);
    m->setDecimalRange(QStringLiteral("FIYAT"), 2, 8);
    m->setDecimalRange(QStringLiteral("NETFIYAT"), 2, 7);
    m->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    m->setDecimalRange(QStringLiteral("ISK1"), 0, 2);
    m->setDecimalRange(QStringLiteral("ISK2"), 0, 2);
    // The VAT and the discounts read as rates ("% 18", "% 12.5"); typed as
    // the number alone.
    for (const char* alan : {"KDV", "ISK1", "ISK2"})
        m->setDisplayPrefix(QString::fromLatin1(alan), QStringLiteral("% "));
    stokAdiSutunu(1);
    Dataset& l = document().lines();
    // Reads the row being drawn, not the current record, so painting does not move the dataset.
    // The dataset belongs to the document, which lets the column functions hold on to it after
    // this method has returned.
    const auto deger = [&l](int row, const char* alan) {
        return Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QString::fromLatin1(alan))));
    };
    // Column 11 is #ISKNET, the discounted unit price times the quantity in the line's own
    // currency: 12.344 times 3 gives 37.032, shown as 37.03.
    m->setColumnText(11, [deger](int row) {
        return formatAmount((deger(row, "NETFIYAT") * deger(row, "MIKTAR")).round(2));
    });
    // Column 14 is #TLBF, the discounted unit price times the exchange rate, with two to five
    // decimals: 1.25 at a rate of 32.1 gives 40.125 and keeps its three decimals.
    m->setColumnText(14, [deger](int row) {
        return DatasetGridModel::formatRange((deger(row, "NETFIYAT") * deger(row, "PARAKUR")).round(5), 2, 5);
    });
    birimParaDepoSecimleri(lookup(db, Lookup::Warehouses));
    if (m_karSutunu)
        new ChoiceCells(grid(), m, QStringLiteral("KAR"), Choices{{0, QStringLiteral("Hayır")}, {1, QStringLiteral("Evet")}});
    // One width for each column in the order above. The twentieth is for the profit column, which
    // exists only when m_karSutunu is set.
    setLineColumnWidths({95, 170, 110, 45, 70, 60, 90, 85, 55, 55, 105, 100, 60, 70, 85, 95, 85, 100, 80, 60});
    // The foreign-currency columns show for a firm that works in them, the
    // description for one that writes descriptions on stock documents.
    ayaraGoreSutunlar({QStringLiteral("PARABIRIMI"), QStringLiteral("PARAKUR"), QStringLiteral("#TLBF"),
                       QStringLiteral("KDVMATRAHI")},
                      {QStringLiteral("ACIKLAMA")});

    auto* altSatir = new QHBoxLayout;
    QLineEdit* barkod = hizliGirisKutusu(sayfa, QStringLiteral("barkod"));
    auto* etiket = new QLabel(m_hizliGirisEtiketi, sayfa);
    // The buddy makes the shortcut letter in the caption put the cursor in the barcode box.
    etiket->setBuddy(barkod);
    m_satirSayisi = new QLabel(sayfa);
    m_satirSayisi->setObjectName(QStringLiteral("satirSayisi"));
    kurBarkodOncesi(altSatir);
    altSatir->addSpacing(12);
    altSatir->addWidget(etiket);
    altSatir->addWidget(barkod, 1);
    kurBarkodSonrasi(altSatir);
    altSatir->addSpacing(20);
    altSatir->addWidget(m_satirSayisi);
    altSatir->addStretch(2);
    v->addLayout(altSatir);
    m_sayfalar->addTab(sayfa, m_stokSayfasi);
    // No branch of eventFilter in this class tests for the barcode box, so its events simply pass
    // on to the base class.
    barkod->installEventFilter(this);
}

void FaturaFormu::kurHizmetler()
{
    auto* sayfa = new QWidget(m_sayfalar);
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    QTableView* g = secondGrid();
    g->setParent(sayfa);
    v->addWidget(g, 1);
    DatasetGridModel* m = secondLinesModel();
    m->setColumns({{QStringLiteral("#AD"), QStringLiteral("Servis / Hizmet Adı"), -1},
                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                   {QStringLiteral("KDVMATRAHI"), QStringLiteral("KDV Matrahı"), 2},
                   {QStringLiteral("KDV"), QStringLiteral("KDV %"), 0},
                   {QStringLiteral("TOPLAMFIYAT"), QStringLiteral("Toplam Fiyat"), 2}});
    // Also restored by belgeGoster after a locked invoice, like the list of the stock lines.
    m_hizmetSabitleri = {QStringLiteral("KDV"), QStringLiteral("TOPLAMFIYAT")};
    m->setReadOnlyFields(m_hizmetSabitleri);
    new AmountCells(g, m, {QStringLiteral("KDVMATRAHI")});
    Dataset& h = document().secondLines();
    // The service line stores only the card's code in MASRAFKODU, and the name is looked up for
    // each row drawn. The lookup runs inside runAction while the grid paints; if it fails, the
    // cell stays empty.
    m->setColumnText(0, [this, &h](int row) {
        QString ad;
        runAction([&] {
            ad = m_kalemAdlari.name(h.valueAt(row, h.fieldIndex(QStringLiteral("MASRAFKODU"))).toString());
        });
        return ad;
    });
    g->setColumnWidth(0, 260);
    g->setColumnWidth(1, 300);
    g->setColumnWidth(2, 120);
    g->setColumnWidth(3, 60);
    g->setColumnWidth(4, 120);
    m_sayfalar->addTab(sayfa, QStringLiteral("Servis &Hizmet"));
}

void FaturaFormu::kurToplamlar(QVBoxLayout* kok)
{
    // Positions matter: genelToplam() returns entry 5, counted from 0, which is GENELTOPLAM. A new
    // total belongs after it, as the optional ones below do.
    QList<Toplam> alanlar{{QStringLiteral("Ara Toplam"), QStringLiteral("ARATOPLAM")},
                          {QStringLiteral("Kalem İskontosu"), QStringLiteral("KALEMISKONTOSU")},
                          {QStringLiteral("Alt İskonto"), QStringLiteral("ALTISKONTO")},
                          {QStringLiteral("KDV Matrahı"), QStringLiteral("KDVMATRAHI")},
                          {QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI")},
                          {QStringLiteral("Genel Toplam"), QStringLiteral("GENELTOPLAM")},
                          {QStringLiteral("Hizmet Tutarı"), QStringLiteral("MASRAFTUTARI")},
                          {QStringLiteral("Döviz Genel Toplam"), QStringLiteral("DOVIZ_GENELTOPLAM")}};
    if (m_tumToplamlar)
        alanlar << Toplam{QStringLiteral("Toplam Tutar"), QStringLiteral("TOPLAMTUTAR")}
                << Toplam{QStringLiteral("ÖTV Tutarı"), QStringLiteral("OTVTUTAR")}
                << Toplam{QStringLiteral("ÖTV'siz Tutar"), QStringLiteral("OTVSIZ_TUTAR")}
                << Toplam{QStringLiteral("Kalan Tutar"), QStringLiteral("KALANTUTAR")};
    QGridLayout* alt = toplamlar(alanlar, 4, 100, 5);
    m_yaziIle = new QLabel(body());
    m_yaziIle->setObjectName(QStringLiteral("yaziIle"));
    auto* satir = new QHBoxLayout;
    satir->addWidget(m_yaziIle, 1);
    satir->addLayout(alt);
    kok->addLayout(satir);
}

bool FaturaFormu::istekAlindi(OpenRequest& istek)
{
    return anahtarlaAc(istek);
}

void FaturaFormu::acildi(const OpenRequest& istek)
{
    // Only a request for a new invoice goes to the page named by the setting; opening an existing
    // invoice leaves the page as it is.
    if (istek.newRecord)
        m_sayfalar->setCurrentIndex(Session::instance().Ayarlar.FaturadaHizmetOdaklan ? 1 : 0);
}

void FaturaFormu::belgeGoster(Dataset& h, bool var)
{
    m_yaziIle->setText(var ? h.text(QStringLiteral("YAZIILE")) : QString());
    // A null balance leaves the box empty, whereas a balance of zero is shown as an amount.
    m_cariBakiye->setText(var && !h.isNull(QStringLiteral("CARIBAKIYE"))
                              ? formatAmount(h.decimal(QStringLiteral("CARIBAKIYE")))
                              : QString());
    // Lines follow a saved invoice.
    const bool ekleniyor = h.state() == Dataset::State::Insert;
    grid()->setEnabled(!ekleniyor);
    secondGrid()->setEnabled(!ekleniyor);
    // An invoice that keeps what it holds shows it, and why; its cells take
    // no typing (the rules and the database refuse it besides).
    const QString kilit = var ? m_kurallar->belgeKilidi() : QString();
    const auto hepsi = [](const Dataset& d) {
        QStringList alanlar;
        for (const FieldInfo& f : d.fields())
            alanlar << f.name;
        return alanlar;
    };
    // Set on every display, in both directions: a lock makes all fields of the dataset read-only,
    // and without one the usual list returns. Setting it only for a lock would leave the next,
    // open invoice closed to typing.
    linesModel()->setReadOnlyFields(kilit.isEmpty() ? m_satirSabitleri : hepsi(document().lines()));
    secondLinesModel()->setReadOnlyFields(kilit.isEmpty() ? m_hizmetSabitleri : hepsi(document().secondLines()));
    m_kilitNedeni->setText(kilit);
    m_kilitNedeni->setVisible(!kilit.isEmpty());
    satirSayisiniGoster();
}

bool FaturaFormu::cariAlinabilir()
{
    // A saved invoice whose header is being edited is in another state and is refused as well.
    return document().header().state() == Dataset::State::Insert;
}

bool FaturaFormu::hizliGir(const QString& barkod)
{
    return m_kurallar->barkodGiris(barkod, barkodFiyatSorusu());
}

bool FaturaFormu::cariFisiAc(const QString& engel, accounts::CariFisTuru tur, const std::function<QString()>& aciklama)
{
    // A reason against opening the slip is shown as a warning, and the header is then neither
    // saved nor read.
    if (!engel.isEmpty()) {
        port().warn(QStringLiteral("Uyarı"), engel);
        return true;
    }
    Dataset& h = document().header();
    if (h.isEditing())
        h.post();
    // `aciklama` is called only now, after the header has been posted, so the description can use
    // the saved values. Code, date and description are all taken from the same state of the
    // invoice.
    cariFisiBelgedenAc(tur, {h.text(QStringLiteral("CARIKOD")).trimmed(), h.date(QStringLiteral("TARIH")), aciklama()});
    return true;
}

void FaturaFormu::notDuzenle()
{
    Dataset& h = document().header();
    // Only a new header is posted here, because the note needs a record to be written to. If there
    // is still none, the dialog does not open, and a dialog left without a result writes nothing.
    if (h.state() == Dataset::State::Insert)
        h.post();
    if (h.isEmpty())
        return;
    const auto not_ = TF_Fatura_Aciklama::sor(h.text(QStringLiteral("FATURANOTU")), this);
    if (not_)
        m_kurallar->notYaz(*not_);
}

bool FaturaFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // Both F8 forms are tested before the base class sees the key. The modifiers must match
    // exactly, so Shift+F8, for example, goes on to the base.
    if (key == Qt::Key_F8 && modifiers == Qt::NoModifier) {
        runAction([this] { irsaliyeAktar(); });
        return true;
    }
    if (key == Qt::Key_F8 && modifiers == Qt::ControlModifier) {
        runAction([this] { siparisAktar(); });
        return true;
    }
    if (StokluBelgeFormu::formKeyBeforeFilter(key, modifiers))
        return true;
    QWidget* odak = QApplication::focusWidget();
    const bool izgarada = focusInLines();
    const int sutun = grid()->currentIndex().column();
    // F6 in the quantity or unit-price column: the line calculator.
    const bool miktarda = sutun == linesModel()->columnOf(QStringLiteral("MIKTAR"));
    if (izgarada && key == Qt::Key_F6 && modifiers == Qt::NoModifier &&
        (miktarda || sutun == linesModel()->columnOf(QStringLiteral("FIYAT")))) {
        // satirHesapla is told whether it was called from the quantity or from the price. The
        // cursor goes on to the first discount only when it reports success.
        runAction([&] {
            if (m_kurallar->satirHesapla(miktarda))
                moveToLineField(QStringLiteral("ISK1"));
        });
        return true;
    }
    // Enter or Alt+Down in the stock code or name: the stock picker.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (m_stokKoduSecimi && izgarada && (enter || (key == Qt::Key_Down && modifiers == Qt::AltModifier)) &&
        (sutun == linesModel()->columnOf(QStringLiteral("STOKKODU")) || sutun == linesModel()->columnOf(QStringLiteral("#AD")))) {
        // After the picker the remembered stock names are dropped, so that the name column does
        // not show an outdated name for the line.
        runAction([this] {
            m_kurallar->stokDogrudanSec();
            stokAdlari().forget();
        });
        return true;
    }
    // Enter or Alt+Down on a service line being entered (no cell being
    // typed in): its card again in the first column, the calculator on its
    // amount in the description.
    Dataset& hizmet = document().secondLines();
    QTableView* g2 = secondGrid();
    if ((enter || (key == Qt::Key_Down && modifiers == Qt::AltModifier)) && g2 && odak == g2 &&
        hizmet.isActive() && hizmet.isEditing()) {
        const int hs = g2->currentIndex().column();
        if (hs == secondLinesModel()->columnOf(QStringLiteral("#AD"))) {
            runAction([this] { m_kurallar->hizmetKalemiSec(); });
            return true;
        }
        if (hs == secondLinesModel()->columnOf(QStringLiteral("ACIKLAMA"))) {
            // The calculator starts from the present amount. It keeps its own event loop while
            // open, so the line is checked again before the result is written, in case it is no
            // longer being edited.
            runAction([this, &hizmet] {
                const Decimal tutar = hesapMakinesi(QStringLiteral("KDV Matrahı"),
                                                    hizmet.decimal(QStringLiteral("KDVMATRAHI")), this);
                if (hizmet.isEditing())
                    hizmet.setValue(QStringLiteral("KDVMATRAHI"), tutar);
            });
            return true;
        }
    }
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        // Uses the focus as it was when the key was pressed; once the list window is open, the
        // focus would no longer tell whether F10 came from the number box.
        runAction([this, odak] { listedenAc(odak == headerFields().controlOf(QStringLiteral("FATNOSAG"))); });
        return true;
    }
    return false;
}

void FaturaFormu::satirSutunuDegisti(const QModelIndex& simdiki, const QModelIndex& onceki)
{
    Dataset& l = document().lines();
    const int paraSutunu = linesModel()->columnOf(QStringLiteral("PARABIRIMI"));
    // Leaving the currency column gives the rules the value the line had on entry. If the cursor
    // came in at 0 and the user chose 1, the rules receive 0 and can read 1 from the line. Moves
    // within the column do not count as leaving.
    if (onceki.isValid() && onceki.column() == paraSutunu && simdiki.column() != paraSutunu && l.isEditing())
        runAction([this] { m_kurallar->paraBirimiSutunundanCikis(m_paraBirimiGirisi); });
    // Also runs when the cursor changes rows inside the column, so the remembered currency belongs
    // to the line the cursor is on now.
    if (simdiki.column() == paraSutunu && l.isActive() && (l.isEditing() || !l.isEmpty()))
        m_paraBirimiGirisi = l.toInt(QStringLiteral("PARABIRIMI"));
    // A new line without a stock that the cursor leaves the stock code for
    // asks for its stock again; looked at once the move (and whatever
    // started the line) is over.
    if (m_stokKoduSecimi && simdiki.column() > linesModel()->columnOf(QStringLiteral("STOKKODU")))
        QMetaObject::invokeMethod(this, [this] {
            // Everything is checked afresh because the queued call runs later: the line must still
            // be new and without a stock, and the cursor still right of the code with the focus in
            // the lines. An open modal window stops it, so a second question does not open over
            // the first.
            Dataset& s = document().lines();
            if (!focusInLines() || QApplication::activeModalWidget() || !s.isActive() ||
                s.state() != Dataset::State::Insert || !s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty() ||
                grid()->currentIndex().column() <= linesModel()->columnOf(QStringLiteral("STOKKODU")))
                return;
            runAction([this] {
                m_kurallar->stoksuzSatirStokSor();
                stokAdlari().forget();
            });
        }, Qt::QueuedConnection);
}

bool FaturaFormu::eventFilter(QObject* watched, QEvent* event)
{
    // Only the user leaves a box (Enter, Tab, a click): the cursor the
    // window places itself (a new invoice starts at the account) or a
    // window coming over it takes nothing back into an empty box and saves
    // no header.
    const auto usersMove = [event] {
        // The cast holds for focus events only, so each use comes after the FocusOut test in the
        // same condition.
        return static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason && !focusMovedWithWindow(event);
    };
    if (event->type() == QEvent::FocusOut && (watched == m_numara || watched == m_seri) && usersMove()) {
        bool geri = false;
        // The series and the number each have their own check, and false from it means the user
        // has to stay. `geri` starts as false, so a check that fails with an error does not pull
        // the cursor back.
        runAction([&] { geri = watched == m_numara ? !numaraKutusundanCikis() : !seriKutusundanCikis(); });
        // Queued because the focus is still on its way to another widget; setting it inside this
        // event would be undone by that move.
        if (geri)
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    if (event->type() == QEvent::FocusOut && watched == m_teslimAlan && usersMove()
               && static_cast<QFocusEvent*>(event)->reason() != Qt::BacktabFocusReason) {
        // Leaving "received by" saves the header and goes to the lines; going
        // back up (Up, Shift+Tab) stays in the header being changed.
        Dataset& h = document().header();
        // With no change pending in the header nothing is saved, and the cursor goes where the
        // user sent it.
        if (h.isEditing()) {
            bool kaydedildi = false;
            runAction([&] {
                h.post();
                kaydedildi = true;
            });
            // belgeGoster keeps both grids disabled while the invoice is new, and a disabled
            // widget takes no focus. The cursor is therefore sent to the lines only after the post
            // has succeeded, and to the grid of the page being shown.
            if (kaydedildi) {
                QWidget* hedef = m_sayfalar->currentIndex() == 0 ? grid() : secondGrid();
                QMetaObject::invokeMethod(hedef, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            }
        }
    }
    return DocumentForm::eventFilter(watched, event);
}

void FaturaFormu::closeEvent(QCloseEvent* event)
{
    // A line without a stock code is cancelled before the base class handles the close, so an
    // empty line is not left open there. A line that has a stock is left as it is for the base
    // class to deal with.
    runAction([this] {
        Dataset& s = document().lines();
        if (s.isEditing() && s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
            s.cancel();
    });
    DocumentForm::closeEvent(event);
}

} // namespace darvo
