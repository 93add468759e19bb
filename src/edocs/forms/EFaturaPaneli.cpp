/*
 * Puts the e-invoice fields of a sales invoice into a group box and hands the user's choices to
 * the rules object m_kurallar. The state lives in the invoice's header dataset and in the rules;
 * the widgets are refreshed from both. Most presses run through eylem(), which performs the
 * action, refreshes the panel and then shows the page of the block the rules hold open. Changes
 * made elsewhere arrive through the header's events, which lead to the same refresh. The stacked
 * pages, their focus targets and the rules' block numbers have to stay in the same order.
 */
#include "edocs/forms/EFaturaPaneli.h"
#include "core/Hooks.h"
#include "edocs/forms/EBelgeGorunumu.h"

#include "core/DataFolder.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "edocs/EDocumentLookups.h"
#include "edocs/KodListeleri.h"
#include "edocs/forms/KodListesiPencereleri.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "db/Formats.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

namespace {

// A width of 0, the default, leaves the size to the layout.
QLineEdit* saltOkunur(QWidget* ebeveyn, int genislik = 0)
{
    auto* e = new QLineEdit(ebeveyn);
    e->setReadOnly(true);
    if (genislik > 0)
        e->setFixedWidth(genislik);
    return e;
}

// The button takes no focus, so pressing it does not make the box being edited lose the focus,
// with whatever leaving that box would set off.
QToolButton* secimDugmesi(QWidget* ebeveyn, const QString& ad)
{
    auto* b = new QToolButton(ebeveyn);
    b->setObjectName(ad);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// "0.5  5/10  624 Yapım işleri": the rate as a number without trailing
// zeros, the rate as written, the code and the name.
QString tevkifatSonucMetni(const edocs::TevkifatTanimi& t)
{
    const QString sonuc = withoutTrailingZeros(t.sonuc.toString(8));
    QStringList parcalar{sonuc, t.goster.trimmed(), t.kodu.trimmed(), t.adi.trimmed()};
    // Empty parts are dropped before joining, so a definition without a code reads "0.5  5/10
    // Yapım işleri" and not with a double gap in the middle. A null QString equals an empty one,
    // so this catches both.
    parcalar.removeAll(QString());
    return parcalar.join(QStringLiteral("  "));
}

QLineEdit* metinKutusu(QWidget* ebeveyn, int uzunluk)
{
    auto* e = new QLineEdit(ebeveyn);
    e->setMaxLength(uzunluk);
    return e;
}

} // namespace

EFaturaPaneli::EFaturaPaneli(TF_Fatura_Satis& form, QWidget* parent)
    : QGroupBox(QStringLiteral("E-Fatura"), parent), m_form(form)
{
    setObjectName(QStringLiteral("eFaturaPaneli"));
    // The rules object has to exist before guncelle() at the end of this constructor, which
    // already asks it for the withholding and the status comment.
    kurallariKur();
    // The sending method is chosen only with "Edm"; without it the withholding
    // and exemption picks stay open for every type.
    m_gonderimAcik = form.fatura().eFatura().edm();

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(4, 4, 4, 4);
    m_sayfalar = new QStackedWidget(this);
    m_sayfalar->setObjectName(QStringLiteral("eFaturaSayfalari"));
    dis->addWidget(m_sayfalar);

    // The field page goes in before the blocks: a stacked widget numbers its pages as they are
    // added, and blokGoster() expects the fields at 0. The struct returned carries widgets that
    // are needed once more, for connecting.
    const AlanSayfasi alanSayfasi = alanSayfasiKur();
    bloklariKur();
    eylemleriBagla(alanSayfasi);
    baslikIzle();
    // The events watched above tell only of later changes, so the row already shown needs this
    // first refresh.
    guncelle();
}

void EFaturaPaneli::kurallariKur()
{
    TF_Fatura_Satis& form = m_form;
    m_kurallar = std::make_unique<edocs::SatisFaturasiEBelge>(Connection::main(), form.document().header(),
                                                               form.port(), DataFolder::defaultRoot());
    // The callbacks hold the form by reference, as m_form does, so the form must outlive the panel
    // and its rules.
    m_kurallar->yaziIleYenile = [&form] { form.fatura().yaziIleYenile(); };
    // The form's printing function is looked up at the moment of printing, so one that is set
    // after the panel was built is still used, and an unset one is passed over.
    m_kurallar->yazdirici = [&form](qint64 indexNo) {
        if (form.yazdirici)
            form.yazdirici(indexNo);
    };
    // exec() returns when the window is closed, so the rules go on only after the user has seen
    // the document, and the HTML passed by reference lives long enough.
    m_kurallar->gorunumGosterici = [this](const QByteArray& html, const QString& gorunumBasligi, const QString& pdf) {
        EBelgeGorunumu g(html, gorunumBasligi, pdf, window());
        g.exec();
    };
    // A customer registered otherwise than its card says: the user ticks the box before closing it.
    m_kurallar->zorunluUyari = [this](const QString& b, const QString& m) {
        UyariEkrani(1, b, m, QStringLiteral("Tamam"), QString(), true, window());
    };
}

// Fills both withholding lists from one query; the two combo boxes must exist already. They share
// the definition's indexNo as key, which lets alanlariGuncelle() find the same definition in each,
// although the rows stand in a different order. The refresh also relies on the "<Seçimsiz>" row
// being at index 0.
void EFaturaPaneli::tevkifatListeleriniDoldur()
{
    QList<edocs::TevkifatTanimi> liste;
    runAction([&] { liste = edocs::tevkifatTanimlari(Connection::main()); });
    QList<QPair<QVariant, QString>> adlar;
    // A definition without a name is listed by its written rate, so that its row is not blank.
    for (const edocs::TevkifatTanimi& t : std::as_const(liste))
        adlar.append({t.indexNo, t.adi.isEmpty() ? t.goster : t.adi});
    fillFilterLookup(m_tevkifatListesi, adlar, QStringLiteral("<Seçimsiz>"));
    // The first list is filled by now, so reordering does not touch it. Comparing the numbers puts
    // 5/10 (0.5) before 10/10 (1), which comparing the written texts would turn round. Definitions
    // of equal rate keep the order of the query because the sort is stable.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const edocs::TevkifatTanimi& a, const edocs::TevkifatTanimi& b) { return a.sonuc < b.sonuc; });
    QList<QPair<QVariant, QString>> oranlar;
    for (const edocs::TevkifatTanimi& t : std::as_const(liste))
        oranlar.append({t.indexNo, tevkifatSonucMetni(t)});
    fillFilterLookup(m_tevkifatSonuc, oranlar, QStringLiteral("<Seçimsiz>"));
}

// Builds the field page, which becomes page 0, and binds its boxes to the header fields. The
// currency button, the rate box and the menu button are returned because eylemleriBagla() still
// has to connect them.
EFaturaPaneli::AlanSayfasi EFaturaPaneli::alanSayfasiKur()
{
    const QSqlDatabase db = Connection::main();
    AlanSayfasi d;
    auto* alanSayfasi = new QWidget(m_sayfalar);
    auto* g = new QGridLayout(alanSayfasi);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(3);
    m_tip = new QComboBox(alanSayfasi);
    m_tip->setObjectName(QStringLiteral("faturaTipi"));
    fillLookup(m_tip, lookup(db, Lookup::EInvoiceTypes));
    m_sgkDugmesi = secimDugmesi(alanSayfasi, QStringLiteral("sgkBlokDugmesi"));
    m_sgkDugmesi->setToolTip(QStringLiteral("SGK Bilgileri"));
    m_senaryo = new QComboBox(alanSayfasi);
    m_senaryo->setObjectName(QStringLiteral("faturaSenaryo"));
    fillLookup(m_senaryo, lookup(db, Lookup::EInvoiceScenarios));

    m_tevkifatKesirli = saltOkunur(alanSayfasi, 44);
    m_tevkifatKesirli->setObjectName(QStringLiteral("tevkifatKesirli"));
    m_tevkifatSec = secimDugmesi(alanSayfasi, QStringLiteral("tevkifatSec"));
    m_tevkifatKodu = saltOkunur(alanSayfasi, 40);
    m_tevkifatKodu->setObjectName(QStringLiteral("tevkifatKodu"));
    m_tevkifatListesi = new QComboBox(alanSayfasi);
    m_tevkifatListesi->setObjectName(QStringLiteral("tevkifatListesi"));
    // This policy sizes the box for about 12 characters; sizing it by its contents would let the
    // longest definition name widen the whole panel.
    m_tevkifatListesi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_tevkifatListesi->setMinimumContentsLength(12);
    // The second, wider list of the same definitions stands in the window's
    // top panel: by their rate as a number, then their name.
    m_tevkifatSonuc = new QComboBox(this);
    m_tevkifatSonuc->setObjectName(QStringLiteral("tevkifatSonucListesi"));
    m_tevkifatSonuc->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_tevkifatSonuc->setMinimumContentsLength(30);
    m_tevkifatSonuc->setMaxVisibleItems(20);
    tevkifatListeleriniDoldur();

    auto* istisnaKodu = saltOkunur(alanSayfasi, 44);
    istisnaKodu->setObjectName(QStringLiteral("istisnaKodu"));
    m_istisnaSec = secimDugmesi(alanSayfasi, QStringLiteral("istisnaSec"));
    auto* istisnaAdi = metinKutusu(alanSayfasi, 150);
    istisnaAdi->setObjectName(QStringLiteral("istisnaAdi"));

    m_paraBirimi = saltOkunur(alanSayfasi, 44);
    d.paraSec = secimDugmesi(alanSayfasi, QStringLiteral("paraBirimiSec"));
    d.kur = new QLineEdit(alanSayfasi);
    d.kur->setObjectName(QStringLiteral("kurDegeri"));
    auto* ettn = saltOkunur(alanSayfasi);
    auto* durum = saltOkunur(alanSayfasi);
    durum->setObjectName(QStringLiteral("durumu"));
    m_yorum = new QLabel(alanSayfasi);
    m_yorum->setObjectName(QStringLiteral("durumYorumu"));

    int r = 0;
    // A row of the fields: its caption, then its widgets side by side, each
    // with its stretch.
    const auto etiket = [&](const QString& metin) { return new QLabel(metin, alanSayfasi); };
    const auto satir = [&](const QString& basligi, std::initializer_list<std::pair<QWidget*, int>> parcalar) {
        g->addWidget(etiket(basligi), r, 0);
        auto* l = new QHBoxLayout;
        bool esneyen = false;
        for (const auto& [w, esneme] : parcalar) {
            l->addWidget(w, esneme);
            esneyen = esneyen || esneme > 0;
        }
        // A row made only of fixed parts gets a trailing stretch, which keeps them together at the
        // left: the withholding row, with its stretches 0, 0 and 0, needs it. The type row does
        // not, as m_tip with stretch 1 takes the spare width itself.
        if (!esneyen)
            l->addStretch();
        // The row counter moves on only here, after the caption and its fields have both used the
        // same number.
        g->addLayout(l, r++, 1);
    };
    // One field to a row where two would not fit beside the invoice's own
    // boxes on a 1366-pixel screen.
    satir(QStringLiteral("Fatura Tipi :"), {{m_tip, 1}, {m_sgkDugmesi, 0}});
    satir(QStringLiteral("Fatura Senaryo :"), {{m_senaryo, 1}});
    satir(QStringLiteral("Tevkifat Oranı/Kodu : "),
          {{m_tevkifatKesirli, 0}, {m_tevkifatSec, 0}, {m_tevkifatKodu, 0}});
    g->addWidget(m_tevkifatListesi, r++, 1);
    satir(QStringLiteral("İstisna Kodu :"), {{istisnaKodu, 0}, {m_istisnaSec, 0}, {istisnaAdi, 1}});
    satir(QStringLiteral("Para Birimi :"), {{m_paraBirimi, 0}, {d.paraSec, 0}});
    satir(QStringLiteral("Kur Değeri :"), {{d.kur, 1}});
    g->addWidget(etiket(QStringLiteral("ETTN")), r, 0);
    g->addWidget(ettn, r++, 1);
    satir(QStringLiteral("Durumu"), {{durum, 1}, {m_yorum, 1}});

    // A button of the page; one with `is` hands its press to the rules.
    const auto dugme = [&](const QString& baslik, const QString& ad, std::function<void()> is = {}) {
        auto* b = new QPushButton(baslik, alanSayfasi);
        b->setObjectName(ad);
        b->setFocusPolicy(Qt::NoFocus);
        // The menu button is made without an action, so it stays unconnected here;
        // eylemleriBagla() gives it a handler that opens the menu outside eylem().
        if (is)
            connect(b, &QPushButton::clicked, this, [this, is] { eylem(is); });
        return b;
    };
    auto* odeme = dugme(QStringLiteral("Ödeme Bilgileri"), QStringLiteral("odemeBilgileri"),
                        [this] { m_kurallar->blokDugmesi(edocs::EkBlok::Odeme); });
    auto* siparis = dugme(QStringLiteral("Sipariş Bilgileri"), QStringLiteral("siparisBilgileri"),
                          [this] { m_kurallar->blokDugmesi(edocs::EkBlok::Siparis); });
    auto* taslak = dugme(QStringLiteral("Taslak Gönder"), QStringLiteral("taslakGonder"),
                         [this] { m_kurallar->taslakGonder(true); });
    auto* onayla = dugme(QStringLiteral("Taslağı Onayla Gönder "), QStringLiteral("taslagiOnaylaGonder"),
                         [this] { m_kurallar->onaylaGonder(); });
    // The label is set inside the same action, after the query, so an exception from the query
    // leaves the earlier text standing.
    auto* mukellef = dugme(QStringLiteral("Mükellef Sorgula"), QStringLiteral("mukellefSorgula"), [this] {
        m_kurallar->mukellefSorgula(true);
        m_mukellef->setText(edocs::SatisFaturasiEBelge::mukellefBilgisi(m_kurallar->cariEFaturaMukellefiyeti()));
    });
    // The taxpayer query is the integrator "Edm"'s.
    mukellef->setVisible(m_gonderimAcik);
    d.menu = dugme(QStringLiteral("(F)"), QStringLiteral("eFaturaMenusu"));
    auto* blokDugmeleri = new QHBoxLayout;
    blokDugmeleri->addWidget(odeme);
    blokDugmeleri->addWidget(siparis);
    blokDugmeleri->addStretch();
    g->addLayout(blokDugmeleri, r++, 0, 1, 2);
    auto* dugmeler = new QGridLayout;
    dugmeler->addWidget(taslak, 0, 0);
    dugmeler->addWidget(onayla, 0, 1);
    dugmeler->addWidget(mukellef, 1, 0);
    dugmeler->addWidget(d.menu, 1, 1, Qt::AlignLeft);
    g->addLayout(dugmeler, r++, 0, 1, 2);
    m_mukellef = new QLabel(alanSayfasi);
    m_mukellef->setObjectName(QStringLiteral("mukellefBilgisi"));
    g->addWidget(m_mukellef, r++, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // After the last r++ the counter names the first unused row; giving that row the stretch
    // collects the spare height below the fields.
    g->setRowStretch(r, 1);
    m_sayfalar->addWidget(alanSayfasi);
    // The list of focus targets runs parallel to the pages. The null entry stands for the field
    // page, so returning to it sets no focus; without it the target of each block would belong to
    // the page before.
    m_blokOdaklari.append(nullptr);

    // The withholding boxes and lists are left out of the binding: what they show is derived from
    // TEV_ORAN_ID, and alanlariGuncelle() fills them.
    FieldBinder& alanlar = m_form.headerFields();
    alanlar.bind(m_tip, QStringLiteral("E_FATURA_TIPISI"));
    alanlar.bind(m_senaryo, QStringLiteral("E_FATURA_SENARYOSU"));
    alanlar.bind(istisnaKodu, QStringLiteral("E_FATURA_ISTISNAKODU"));
    alanlar.bind(istisnaAdi, QStringLiteral("E_FATURA_ISTISNAADI"));
    alanlar.bind(m_paraBirimi, QStringLiteral("E_FATURA_PARABIRIMI"));
    alanlar.bind(d.kur, QStringLiteral("E_FATURA_KURDEGERI"));
    alanlar.bind(ettn, QStringLiteral("E_FATURA_ETTN"));
    alanlar.bind(durum, QStringLiteral("E_FATURA_DURUM"));
    return d;
}

void EFaturaPaneli::bloklariKur()
{
    // The SGK type list and the payment-means list drop down when the user
    // enters them while the saved header is being changed.
    const auto duzenleniyor = [&baslik = m_form.document().header()] {
        // Only the Edit state counts, so the lists do not open by themselves on an invoice still
        // being inserted. The capture refers to the header dataset and not to a local variable, so
        // the function remains usable after bloklariKur() has returned.
        return baslik.state() == Dataset::State::Edit;
    };
    // Each blokSayfasi() call adds one page after the field page, so these calls make SGK page 1,
    // payment page 2 and order page 3. blokGoster() takes the number of the open EkBlok as the
    // page index, so changing the order of the calls would show the wrong block.
    const HeaderControls sgk = blokSayfasi(
        QStringLiteral("SGK Bilgileri"), edocs::EkBlok::Sgk,
        {{.field = QStringLiteral("SGK_ILAVE_FATURA_TIPI"), .caption = QStringLiteral("SGK  İlave Fatura Tipi :"),
          .kind = HeaderKind::Combo, .row = 0, .list = Lookup::SgkInvoiceTypes,
          .name = QStringLiteral("sgkIlaveFaturaTipi")},
         {.field = QStringLiteral("SGK_MUKELLEF_KODU"), .caption = QStringLiteral("SGK Mükellef Kodu :"), .row = 1,
          .maxLength = 20, .name = QStringLiteral("sgkMukellefKodu")},
         {.field = QStringLiteral("SGK_MUKELLEF_ADI"), .caption = QStringLiteral("SGK Mükellef Adı :"), .row = 2,
          .maxLength = 120},
         {.field = QStringLiteral("SGK_DOSYA_NO"), .caption = QStringLiteral("SGK Dosya No :"), .row = 3,
          .maxLength = 50, .name = QStringLiteral("sgkDosyaNo")},
         {.field = QStringLiteral("SGK_DONEM"), .caption = QStringLiteral("SGK Dönem :"), .row = 4, .maxLength = 10,
          .name = QStringLiteral("sgkDonem")}});
    dropDownWhenEntered(sgk.get<QComboBox>(QStringLiteral("SGK_ILAVE_FATURA_TIPI")), duzenleniyor);

    const HeaderControls odeme = blokSayfasi(
        QStringLiteral("Ödeme Bilgileri"), edocs::EkBlok::Odeme,
        {{.field = QStringLiteral("E_FATURA_ODEME_SEKLI"), .caption = QStringLiteral("Ödeme Şekli :"),
          .kind = HeaderKind::Combo, .row = 0, .list = Lookup::PaymentMethods, .name = QStringLiteral("odemeSekli")},
         {.field = QStringLiteral("E_FATURA_ODEME_KANLI"), .caption = QStringLiteral("Ödneme Kanalı :"), .row = 1,
          .maxLength = 50},
         {.field = QStringLiteral("E_FATURA_ODEME_HESAP_NO"), .caption = QStringLiteral("Ödeme IBAN No :"), .row = 2,
          .maxLength = 50, .name = QStringLiteral("odemeIban")},
         {.field = QStringLiteral("E_FATURA_HARCAMA_BIRIMI_VKN"), .caption = QStringLiteral("Harcama Birimi VKN :"),
          .row = 3, .maxLength = 15, .name = QStringLiteral("harcamaBirimiVkn")}});
    auto* odemeSekli = odeme.get<QComboBox>(QStringLiteral("E_FATURA_ODEME_SEKLI"));
    // The list's long names show when it opens, not in the panel's width.
    odemeSekli->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    odemeSekli->setMinimumContentsLength(12);
    dropDownWhenEntered(odemeSekli, duzenleniyor);

    blokSayfasi(QStringLiteral("Sipariş Bilgileri"), edocs::EkBlok::Siparis,
                {{.field = QStringLiteral("E_FATURA_SIPARIS_NO"), .caption = QStringLiteral("Sipariş No  :"), .row = 0,
                  .maxLength = 20, .name = QStringLiteral("siparisNo")},
                 {.field = QStringLiteral("E_FATURA_SIPARIS_TARIHI"), .caption = QStringLiteral("Sipariş Tarihi :"),
                  .kind = HeaderKind::Date, .row = 1, .name = QStringLiteral("siparisTarihi")}});
}

void EFaturaPaneli::eylemleriBagla(const AlanSayfasi& d)
{
    connect(m_sgkDugmesi, &QToolButton::clicked, this, [this] {
        eylem([this] { m_kurallar->blokDugmesi(edocs::EkBlok::Sgk); });
    });
    // The activated signal comes only from a choice by the user. The refresh sets the index of
    // these boxes too, and with currentIndexChanged its own changes could be sent to the rules as
    // new choices.
    connect(m_tip, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        // The rules get the key stored with the row, not the text displayed.
        eylem([this, i] { m_kurallar->tipDegisti(m_tip->itemData(i).toString()); });
    });
    connect(m_senaryo, QOverload<int>::of(&QComboBox::activated), this, [this] {
        eylem([this] { m_kurallar->senaryodanCikis(); });
    });
    connect(m_tevkifatSec, &QToolButton::clicked, this, [this] {
        TFrm_TevkifatListesi liste(Connection::main(), this);
        // There are three outcomes: an accepted row with a positive key chooses that definition,
        // KodTemizle passes 0 to remove the one chosen, and closing the window otherwise changes
        // nothing. The actions may refer to the local window because eylem() runs them before it
        // returns.
        const int sonuc = liste.exec();
        if (sonuc == QDialog::Accepted && liste.Tekifat_ID() > 0)
            eylem([this, &liste] { m_kurallar->tevkifatSecildi(liste.Tekifat_ID()); });
        else if (sonuc == KodListesiPenceresi::KodTemizle)
            eylem([this] { m_kurallar->tevkifatSecildi(0); });
    });
    // Either list chooses the definition by the same rule; both then show it.
    for (QComboBox* liste : {m_tevkifatListesi, m_tevkifatSonuc}) {
        connect(liste, QOverload<int>::of(&QComboBox::activated), this, [this, liste] {
            // A row without a key, such as the one for no choice, becomes 0, the same value the
            // selection window's clear button leads to.
            const qint64 tanim = chosenFilterKey(liste).value_or(0);
            eylem([this, tanim] { m_kurallar->tevkifatSecildi(tanim); });
        });
    }
    connect(m_istisnaSec, &QToolButton::clicked, this, [this] {
        TFrm_IstisnaListesi liste(this);
        // As with the withholding, an accepted row counts only if it has a code, and clearing
        // passes an empty code and name together, so no name stays behind without its code.
        const int sonuc = liste.exec();
        if (sonuc == QDialog::Accepted && !liste.IstisnaKodu().isEmpty())
            eylem([this, &liste] { m_kurallar->istisnaSecildi(liste.IstisnaKodu(), liste.Aciklamasi()); });
        else if (sonuc == KodListesiPenceresi::KodTemizle)
            eylem([this] { m_kurallar->istisnaSecildi(QString(), QString()); });
    });
    // The pointer to the rate box is copied into the handler: d refers to a local variable of the
    // constructor, which is gone by the time the button can be pressed.
    connect(d.paraSec, &QToolButton::clicked, this, [this, kur = d.kur] {
        TFrm_ParaBirimiListesi liste(this);
        if (liste.exec() != QDialog::Accepted)
            return;
        // Starts as true, so an action that fails before it answers does not send the user to the
        // rate box.
        bool kurVar = true;
        eylem([this, &liste, &kurVar] { kurVar = m_kurallar->paraBirimiSecildi(liste.Kodu()); });
        // A currency without the day's rate: the user types it.
        if (!kurVar) {
            // The focus is set after eylem() has returned, because its last step, blokGoster(),
            // can move the focus itself. Selecting the old rate lets the first key typed replace
            // it.
            kur->setFocus();
            kur->selectAll();
        }
    });
    // Leaving the rate goes on to the received-by box.
    connect(d.kur, &QLineEdit::returnPressed, this, [this] { m_form.port().focus(QStringLiteral("TESLIMALAN")); });
    menuKur();
    connect(d.menu, &QPushButton::clicked, this, [this, f = d.menu] {
        // The point lies seven eighths across the button and halfway down: on one of 80 by 24
        // pixels that is (70, 12). It is mapped because popup() expects screen coordinates.
        m_menu->popup(f->mapToGlobal(QPoint(f->width() * 7 / 8, f->height() / 2)));
    });
}

void EFaturaPaneli::menuKur()
{
    m_menu = new QMenu(this);
    // An entry made this way runs through eylem(), with the hourglass and the refresh. The action
    // is captured by value, as the menu keeps it long after menuKur() has returned.
    const auto kurala = [this](const QString& baslik, std::function<void()> is) {
        m_menu->addAction(baslik, this, [this, is] { eylem(is); });
    };
    kurala(QStringLiteral("Numarasız Taslak Gönder "), [this] { m_kurallar->taslakGonder(false); });
    // goruntule() calls eylem() itself, so this entry is added directly; going through both would
    // refresh the panel twice. In a menu text "&&" shows as one "&", where a single one would mark
    // a shortcut letter.
    m_menu->addAction(QStringLiteral("Görüntüle && Yazdır"), this, [this] { goruntule(); });
    kurala(QStringLiteral("Xml Olarak İndir"), [this] { m_kurallar->xmlIndir(); });
    kurala(QStringLiteral("E-Fatura Durum Güncelle"), [this] { m_kurallar->durumGuncelle(); });
    m_menu->addAction(QStringLiteral("E-Fatura Durum Tarihçesi"), this, [this] {
        TFrm_EFaturaDurumTarihcesi tarihce(Connection::main(), this);
        // The key is read when the entry is chosen, so the history belongs to the invoice shown at
        // that moment.
        tarihce.setINDEXNO(m_form.document().header().value(QStringLiteral("INDEXNO")).toLongLong());
        tarihce.exec();
    });
    kurala(QStringLiteral("Fatura Numarası Müsaitmi"), [this] { m_kurallar->numaraMusaitMi(); });
    kurala(QStringLiteral("Fatura Hakkında Detayli Bilgi"), [this] { m_kurallar->numaraDetayi(); });
    kurala(QStringLiteral("E-Fatura Kuyruğa Gönder && Taslak Yazdır"), [this] { m_kurallar->kuyrugaGonder(); });
}

void EFaturaPaneli::baslikIzle()
{
    Dataset& baslik = m_form.document().header();
    // The status comment follows the row shown; the enabling and the
    // withholding follow the type and the definition as they change.
    QPointer<EFaturaPaneli> ben(this);
    // These handlers are plain functions kept by the dataset and not Qt connections, so they are
    // not dropped with the panel. The guarded pointer turns them into no-ops once it is gone.
    const auto izle = [ben](Dataset&) {
        if (ben)
            ben->guncelle();
    };
    baslik.afterScroll += izle;
    baslik.afterRefresh += izle;
    baslik.afterCancel += izle;
    baslik.afterPost += izle;
    baslik.afterInsert += izle;
    // A change of field refreshes only what depends on it. The type and the withholding definition
    // decide which controls are open and what they show; the sending method matters because
    // senaryolariDoldur() passes it to the rules to get the scenarios allowed. Other fields are
    // ignored, so ordinary typing in the header costs no queries here.
    baslik.onFieldChange += [ben](Dataset& b, int alan) {
        if (!ben)
            return;
        if (alan == b.fieldIndex(QStringLiteral("E_FATURA_TIPISI")) || alan == b.fieldIndex(QStringLiteral("TEV_ORAN_ID"))
            || alan == b.fieldIndex(QStringLiteral("GONDERIM_SEKLI")))
            ben->alanlariGuncelle();
    };
    // This one is a Qt connection with the panel as its context, so it ends with the panel and
    // needs no guard. The buttons are looked up in m_temizle each time the state changes.
    connect(&baslik, &Dataset::stateChanged, this, [this] {
        for (QPushButton* t : std::as_const(m_temizle))
            t->setEnabled(edocs::SatisFaturasiEBelge::temizlenebilir(m_form.document().header()));
    });
    // Leaving the payment date opens the payment block of an SGK or KAMU invoice.
    m_odemeTarihi = m_form.headerFields().controlOf(QStringLiteral("ODEMETARIHI"));
    // If no control is bound to the payment date, no filter is installed and the block simply does
    // not open by itself.
    if (m_odemeTarihi)
        m_odemeTarihi->installEventFilter(this);
}

// Adds one block to three places that must stay in step: its page, its focus target in
// m_blokOdaklari and its clear button in m_temizle. The list of fields must not be empty, since
// its first field becomes the focus target.
HeaderControls EFaturaPaneli::blokSayfasi(const QString& baslik, edocs::EkBlok blok,
                                          const QList<HeaderField>& alanlar)
{
    auto* kutu = new QGroupBox(baslik, m_sayfalar);
    HeaderControls yapilan = buildHeader(kutu, alanlar, m_form.headerFields());
    QGridLayout* g = yapilan.grid;
    g->setVerticalSpacing(3);
    // The fields number their rows from 0 without gaps, so their count is the first free row: the
    // five SGK fields fill rows 0 to 4, the buttons go to row 5 and the stretch to row 6.
    const int r = static_cast<int>(alanlar.size());
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet "), kutu);
    auto* temizle = new QPushButton(QStringLiteral("Temizle"), kutu);
    const QString ad = blok == edocs::EkBlok::Sgk ? QStringLiteral("sgk") : blok == edocs::EkBlok::Odeme ? QStringLiteral("odeme")
                                                                                                         : QStringLiteral("siparis");
    kaydet->setObjectName(ad + QStringLiteral("Kaydet"));
    temizle->setObjectName(ad + QStringLiteral("Temizle"));
    // Starts disabled; the refresh and the header's state changes then set it by temizlenebilir().
    temizle->setEnabled(false);
    m_temizle.append(temizle);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(kaydet);
    dugmeler->addWidget(temizle);
    g->addLayout(dugmeler, r, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r + 1, 1);
    // The block opens on its first field.
    m_blokOdaklari.append(yapilan.control(alanlar.first().field));
    m_sayfalar->addWidget(kutu);
    // "Kaydet " hides the block; the SGK block goes on to the responsibility
    // centre, the others to the received-by box.
    connect(kaydet, &QPushButton::clicked, this, [this, blok] {
        m_kurallar->blokKaydet();
        blokGoster();
        // The focus comes last, because blokGoster() clears the focus of the page being left.
        m_form.port().focus(blok == edocs::EkBlok::Sgk ? QStringLiteral("S_MERKEZI") : QStringLiteral("TESLIMALAN"));
    });
    connect(temizle, &QPushButton::clicked, this, [this, blok] { eylem([this, blok] { m_kurallar->blokTemizle(blok); }); });
    return yapilan;
}

bool EFaturaPaneli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_odemeTarihi && event->type() == QEvent::FocusOut) {
        // The open block is compared before and after the rule, so leaving the date moves the page
        // and the focus only when the rule has changed the block.
        const edocs::EkBlok once = m_kurallar->acikBlok();
        runAction([this] { m_kurallar->odemeTarihindenCikis(); });
        if (m_kurallar->acikBlok() != once)
            blokGoster();
    }
    // The event is not swallowed, so the date box still handles its own loss of focus.
    return QGroupBox::eventFilter(watched, event);
}

void EFaturaPaneli::blokGoster()
{
    const int sayfa = static_cast<int>(m_kurallar->acikBlok());
    // eylem() calls this after each action. Without the early return, an action on a page already
    // open would throw the focus back to that block's first field.
    if (m_sayfalar->currentIndex() == sayfa)
        return;
    // The page going away must not hand the focus on by itself: the next
    // control in the chain may be the lines, which would save the header.
    QWidget* simdiki = QApplication::focusWidget();
    if (simdiki && m_sayfalar->currentWidget() && m_sayfalar->currentWidget()->isAncestorOf(simdiki))
        simdiki->clearFocus();
    m_sayfalar->setCurrentIndex(sayfa);
    // value() gives nullptr for the field page and also for an index beyond the list, and in both
    // cases the focus is left as it is.
    if (QWidget* odak = m_blokOdaklari.value(sayfa))
        odak->setFocus();
}

void EFaturaPaneli::senaryolariDoldur()
{
    const Dataset& h = m_form.document().header();
    // A header being edited counts even when the dataset reports no rows; an inactive one does
    // not. Without a row, type and scenario are empty and the fields of the dataset are not read.
    const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
    const QString tip = var ? h.text(QStringLiteral("E_FATURA_TIPISI")).trimmed() : QString();
    const QString senaryo = var ? h.text(QStringLiteral("E_FATURA_SENARYOSU")).trimmed() : QString();
    QStringList l;
    runAction([&] { l = tip.isEmpty() ? QStringList() : m_kurallar->senaryolar(tip, h.toInt(QStringLiteral("GONDERIM_SEKLI"))); });
    // Without a type there is nothing to narrow by, so the full list of scenarios is offered.
    if (tip.isEmpty()) {
        runAction([&] {
            fillLookup(m_senaryo, lookup(Connection::main(), Lookup::EInvoiceScenarios));
        });
    } else {
        // The scenario kept on the invoice stays shown even when its type no longer allows it.
        if (!senaryo.isEmpty() && !l.contains(senaryo))
            l.append(senaryo);
        QList<QPair<QVariant, QString>> ogeler;
        for (const QString& s : std::as_const(l))
            ogeler.append({s, s});
        // Refilling moves the current index by itself; blocked, the box does not announce that as
        // a change.
        const QSignalBlocker sessiz(m_senaryo);
        fillLookup(m_senaryo, ogeler);
    }
    const QSignalBlocker sessiz(m_senaryo);
    // A scenario not in the list gives -1, which leaves the box without a selection and does not
    // show the first row as if it had been chosen.
    m_senaryo->setCurrentIndex(m_senaryo->findData(senaryo));
}

void EFaturaPaneli::alanlariGuncelle()
{
    const Dataset& h = m_form.document().header();
    const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
    const QString tip = var ? h.text(QStringLiteral("E_FATURA_TIPISI")).trimmed() : QString();
    m_sgkDugmesi->setVisible(edocs::SatisFaturasiEBelge::sgkGorunur(tip));
    const bool tevkifat = edocs::SatisFaturasiEBelge::tevkifatAcik(tip, m_gonderimAcik);
    m_tevkifatSec->setEnabled(var && tevkifat);
    m_tevkifatListesi->setEnabled(var && tevkifat);
    m_tevkifatSonuc->setEnabled(var && tevkifat);
    m_istisnaSec->setEnabled(var && edocs::SatisFaturasiEBelge::istisnaAcik(tip, m_gonderimAcik));
    // Stays empty when there is no row, so the lines below clear the rate, the code and the
    // tooltip left from the invoice shown before.
    edocs::TevkifatGosterimi t;
    if (var)
        runAction([&] { t = m_kurallar->tevkifat(); });
    m_tevkifatKesirli->setText(t.kesirli);
    m_tevkifatKodu->setText(t.kodu);
    m_tevkifatKodu->setToolTip(t.adi);
    const qint64 tanim = var ? h.toLongLong(QStringLiteral("TEV_ORAN_ID")) : 0;
    for (QComboBox* liste : {m_tevkifatListesi, m_tevkifatSonuc}) {
        const QSignalBlocker sessiz(liste);
        // The key is looked up in each list separately, since their orders differ. An invoice
        // without a definition (0) shows row 0; a key such as 7 that is no longer in the list
        // gives -1 and also falls back to row 0.
        const int i = tanim > 0 ? liste->findData(tanim) : 0;
        liste->setCurrentIndex(i < 0 ? 0 : i);
    }
    senaryolariDoldur();
    for (QPushButton* dugme : std::as_const(m_temizle))
        dugme->setEnabled(edocs::SatisFaturasiEBelge::temizlenebilir(h));
}

// Defined here, where the class held by m_kurallar is complete, as its unique_ptr needs to delete
// it.
EFaturaPaneli::~EFaturaPaneli() = default;

// Runs the action at once, so callers may capture their local variables by reference. Override
// cursors are stacked, so the one set here needs exactly one restore. The panel is refreshed
// before blokGoster(), which comes last because it may move the focus.
void EFaturaPaneli::eylem(const std::function<void()>& is)
{
    // The integrator's waits hold back the user's input; the hourglass says so.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runAction(is);
    QApplication::restoreOverrideCursor();
    guncelle();
    blokGoster();
}

void EFaturaPaneli::goruntule()
{
    eylem([this] { m_kurallar->goruntule(); });
}

// Called when the form's customer has been chosen. It shows the hourglass but skips eylem(), so it
// neither refreshes the panel nor changes the page.
void EFaturaPaneli::cariSecildi()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<edocs::MukellefSonucu> sonuc;
    runAction([&] { sonuc = m_kurallar->cariSecildi(); });
    QApplication::restoreOverrideCursor();
    // No result leaves the label as it was. The text comes from the status the rules now hold, as
    // after a query by button, so both ways show the same wording.
    if (sonuc)
        m_mukellef->setText(edocs::SatisFaturasiEBelge::mukellefBilgisi(m_kurallar->cariEFaturaMukellefiyeti()));
}

void EFaturaPaneli::guncelle()
{
    const Dataset& h = m_form.document().header();
    // The controls are updated before the test for a row, so an empty header also gets them
    // disabled and cleared.
    alanlariGuncelle();
    if (!h.isActive() || h.isEmpty()) {
        m_yorum->clear();
        return;
    }
    QString yorum;
    // The text starts empty for each refresh, so a comment that cannot be worked out does not
    // leave the previous invoice's comment standing.
    runAction([&] { yorum = m_kurallar->durumYorumu(); });
    m_yorum->setText(yorum);
}

void kurEFaturaPaneli()
{
    // Registers a function that builds the panel on demand, so the invoice form needs no direct
    // use of this class. It must be registered before a form asks for it.
    Hooks::provide<EFaturaEkiKurucu>([](TF_Fatura_Satis& form, QWidget* ebeveyn) {
        EFaturaEki ek;
        // Without e-invoicing the header has no e-invoice panel.
        if (!form.fatura().eFatura().kullaniliyor)
            return ek;
        // The parent widget owns the panel. The functions handed out below keep a plain pointer to
        // it, so they must not be called after the panel has been destroyed.
        auto* panel = new EFaturaPaneli(form, ebeveyn);
        ek.panel = panel;
        ek.goruntule = [panel] { panel->goruntule(); };
        ek.cariSecildi = [panel] { panel->cariSecildi(); };
        // This box was created as a child of the panel but put in none of its layouts; the form
        // gets it here to place it.
        ek.tevkifatListesi = panel->tevkifatSonucListesi();
        return ek;
    });
}

} // namespace darvo
