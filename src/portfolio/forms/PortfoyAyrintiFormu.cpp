/*
 * Shows one received cheque or note from two datasets, the record itself and its movement history.
 * The constructor builds the controls from a table of field descriptions, attaches them to the
 * record, and opens both datasets last. Each command changes the state of m_kayit and then calls
 * goster(), which copies the record into the labels, refreshes the bound boxes and lets dugmeler()
 * set the buttons to match. Posting also reloads the history, while a deletion ends the dialog.
 */
#include "portfolio/forms/PortfoyAyrintiFormu.h"

#include "core/Rights.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "portfolio/PortfoyKurallari.h"
#include "ui/ActionButton.h"
#include "ui/ColumnTextModel.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/WidgetUserPort.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using portfolio::EvrakTuru;

// The order matters: the datasets are set up first, then the binder and the port that use them,
// then the controls, and the data is opened once everything is connected. The cheque and note
// windows differ by the flag cek and by the table description of tur.
PortfoyAyrintiFormu::PortfoyAyrintiFormu(const QSqlDatabase& db, EvrakTuru tur, qint64 portfoyNo, QWidget* parent)
    : GirisDialogu(parent), m_db(db), m_tur(tur), m_portfoyNo(portfoyNo), m_kayit(db), m_hareketler(db)
{
    const bool cek = tur == EvrakTuru::AlinanCek;
    const auto& t = portfolio::tablo(tur);
    setObjectName(cek ? QStringLiteral("F_Cekler_Portfoy_Ayrinti") : QStringLiteral("F_Senetler_Portfoy_Ayrinti"));
    setWindowTitle(cek ? QStringLiteral("Çekler Ayrıntı") : QStringLiteral("Portfoydeki Senetler Ayrıntı "));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    portfolio::ayrintiKaydiniKur(m_kayit, tur, portfoyNo);
    portfolio::ayrintiHareketleriniKur(m_hareketler, tur, portfoyNo);
    m_fields = new FieldBinder(&m_kayit, this);
    // Typing in a bound box must not put the record into edit by itself, because duzenle() is
    // where the change right is checked.
    m_fields->setEditByTyping(false);
    m_port = new WidgetUserPort(this, m_fields);

    // The boxes of the six groups, in the order they take the focus.
    QGroupBox* gruplar[kGrupSayisi];
    QFormLayout* satirlar[kGrupSayisi];
    // These captions, the boxes and the form layouts are indexed by the enum Grup, so a caption
    // has to stand at the position of its enum value. A new group needs its value before
    // kGrupSayisi, a caption here and a place in the grid below.
    const QString grupBasliklari[kGrupSayisi] = {
        cek ? QStringLiteral("  Çek Bilgileri   ") : QStringLiteral("  Senet Bilgileri   "),
        QStringLiteral("  Keşide Bilgileri   "), QStringLiteral("  Cirolama Bilgileri "),
        QStringLiteral("Alınan Cariye Ait Bilgiler  "), QStringLiteral("Tahsile Verilen Banka Bilgileri "),
        QStringLiteral("Tahsilat Bilgileri ")};
    for (int i = 0; i < kGrupSayisi; ++i) {
        gruplar[i] = new QGroupBox(grupBasliklari[i], this);
        satirlar[i] = new QFormLayout(gruplar[i]);
    }
    for (const AyrintiAlani& a : ayrintiAlanlari(cek)) {
        // alanKur returns a label for the plain values and null for the edit boxes. The one
        // description with an empty field name is the status row, so its label becomes Durum;
        // goster() uses Durum without a null test, which makes that row required in both windows.
        if (QLabel* l = alanKur(satirlar[a.grup], a); l && a.alan.isEmpty())
            Durum = l;
    }
    QGroupBox* bilgi = gruplar[Bilgi];
    QGroupBox* keside = gruplar[Keside];
    QGroupBox* ciro = gruplar[Ciro];
    QGroupBox* alinan = gruplar[Alinan];
    QGroupBox* banka = gruplar[Banka];
    QGroupBox* tahsil = gruplar[Tahsil];

    Hareketler = new QTableView(this);
    Hareketler->verticalHeader()->hide();
    Hareketler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hareketler->horizontalHeader()->setStretchLastSection(true);
    m_model = new DatasetModel(&m_hareketler, this);
    // The status column's field name comes from the table description, since cheques and notes
    // store it under different names. The positions matter too: the word conversion below refers
    // to columns by index.
    m_model->setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                         {QStringLiteral("HARAKET"), QStringLiteral("Hareket ")},
                         {QStringLiteral("DOSYANO"), QStringLiteral("Dosya No ")},
                         {QLatin1String(t.durum), cek ? QStringLiteral("Çek Durum") : QStringLiteral("Senet Durum")},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                         {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
                         {QStringLiteral("ISLEMNO"), QStringLiteral("İşlem No")}});
    // The movement and status columns in the detail windows' words; the
    // note history's status column words 4 as the listing does.
    auto* hm = new ColumnTextModel(this);
    hm->setSourceModel(m_model);
    // Index 1 is HARAKET and index 3 is the status field in the column list above; moving a column
    // means changing these numbers.
    for (int kolon : {1, 3})
        hm->setColumnText(kolon, [senet = !cek && kolon == 3](const QVariant& v) {
            // A null is shown blank, since toInt() would turn it into 0 and give it the words of
            // status 0. The flag senet is true just for column 3 of a note, so the movement column
            // of the same note is worded without it.
            return v.isNull() ? QString() : portfolio::ayrintiDurumMetni(v.toInt(), senet);
        });
    Hareketler->setModel(hm);

    // The handlers call the same methods as the public interface, so checks belong in duzenle(),
    // kaydet() and sil() and not in the buttons.
    Duzenle = actionButton(QStringLiteral("Düzenle "), this, [this] { duzenle(); });
    Kaydet = actionButton(QStringLiteral("Kaydet"), this, [this] { kaydet(); });
    Iptal = actionButton(QStringLiteral("İptal "), this, [this] { iptal(); });
    Sil = actionButton(QStringLiteral("Sil"), this, [this] { sil(); });
    Kapat = actionButton(QStringLiteral("&Kapat"), this, [this] { reject(); });
    auto* dugmeSatiri = new QHBoxLayout;
    for (QPushButton* b : {Duzenle, Kaydet, Iptal, Sil})
        dugmeSatiri->addWidget(b);
    dugmeSatiri->addStretch(1);
    dugmeSatiri->addWidget(Kapat);

    auto* g = new QGridLayout;
    // The item's own group is the tallest and spans three rows on the left, beside the drawing,
    // endorsement and received-from groups. The bank and collection groups share the row beneath.
    g->addWidget(bilgi, 0, 0, 3, 1);
    g->addWidget(keside, 0, 1);
    g->addWidget(ciro, 1, 1);
    g->addWidget(alinan, 2, 1);
    g->addWidget(banka, 3, 0);
    g->addWidget(tahsil, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(new QLabel(cek ? QStringLiteral("       Çek Hareketler") : QStringLiteral("       Senet Hareketler"), this));
    v->addWidget(Hareketler, 1);
    v->addWidget(new QLabel(cek ? QStringLiteral("Porfoydeki Çekler Ayrıntı") : QString(), this));
    v->addLayout(dugmeSatiri);
    // Esc has two steps: during an edit it cancels the edit and keeps the window, and a second
    // press then closes it. Returning true marks the key as used. Esc with a modifier, like the
    // other keys, goes on to applyFormKeys.
    new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (m_kayit.isEditing())
                runAction([this] { iptal(); });
            else
                reject();
            return true;
        }
        return applyFormKeys(this, e, {});
    });
    // Each write re-reads the history (the database may have added rows).
    m_kayit.afterPost += [this](Dataset&) { m_hareketler.refresh(); };

    runAction([this] {
        m_kayit.open();
        m_hareketler.open();
    });
    // goster() tests isActive(), so if the record did not open the window still comes up, with
    // blank values and its edit buttons off.
    goster();
    resize(860, 720);
}

PortfoyAyrintiFormu::~PortfoyAyrintiFormu() = default;

// Rows appear within their group in the order of this list, so moving an entry moves its row. An
// entry that names no type is a read-only value by the struct's default.
QList<PortfoyAyrintiFormu::AyrintiAlani> PortfoyAyrintiFormu::ayrintiAlanlari(bool cek)
{
    // The status is shown by the window in words (Durum), not from a field.
    QList<AyrintiAlani> alanlar = {
        {Bilgi, QStringLiteral("Portfoy No :"), QStringLiteral("PORTFOYNO")},
        {Bilgi, cek ? QStringLiteral("Çek Durumu :") : QStringLiteral("Senet Durumu :"), QString()},
    };
    // The two kinds keep the same facts under different field names, such as KURADI and PARABIRIMI
    // for the currency. In the note list SENETADRES2 has an empty caption so that it reads as the
    // second line of the address above it.
    if (cek)
        alanlar += {
            {Bilgi, QStringLiteral("Çek No :"), QStringLiteral("CEKNO"), AlanTuru::Metin, 20},
            {Bilgi, QStringLiteral("Çek Tutarı :"), QStringLiteral("TUTAR")},
            {Bilgi, QStringLiteral("Çek Şube :"), QStringLiteral("CEKSUBE"), AlanTuru::Metin, 15},
            {Bilgi, QStringLiteral("Çek Hasep No :"), QStringLiteral("CEKHESAPNO"), AlanTuru::Metin, 20},
            {Bilgi, QStringLiteral("Para Birimi :"), QStringLiteral("KURADI")},
            {Bilgi, QStringLiteral("Çek Yazılma Tarih :"), QStringLiteral("TARIH"), AlanTuru::Tarih},
            {Bilgi, QStringLiteral("Çek Bankası :"), QStringLiteral("CEKBANKA"), AlanTuru::Metin, 17},
            {Bilgi, QStringLiteral("Para :"), QStringLiteral("PARA")},
            {Bilgi, QStringLiteral(" Vergi Dairesi / Vergi No :"), QStringLiteral("CEKVERGIDAI"), AlanTuru::Metin, 40},
            {Bilgi, QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA"), AlanTuru::Metin, 40},
            {Bilgi, QStringLiteral("Vade :"), QStringLiteral("VADE")},
            {Bilgi, QStringLiteral("Vade Ortalaması :"), QStringLiteral("VALOR")},
            {Keside, QStringLiteral("Keşide Yeri :"), QStringLiteral("CEKKESIDEYERI"), AlanTuru::Metin, 20},
            {Keside, QStringLiteral("Çek Keşide Tarihi :"), QStringLiteral("CEKKESIDETARIHI"), AlanTuru::Tarih},
            {Keside, QStringLiteral("Çek Keşide Eden :"), QStringLiteral("CEKKESIDEEDEN"), AlanTuru::Metin, 40},
        };
    else
        alanlar += {
            {Bilgi, QStringLiteral("Senet Tutarı :"), QStringLiteral("TUTAR")},
            {Bilgi, QStringLiteral("Senet Yazılma Tarih :"), QStringLiteral("TARIH"), AlanTuru::Tarih},
            {Bilgi, QStringLiteral("Açıklama :"), QStringLiteral("ACIKLAMA"), AlanTuru::Metin, 40},
            {Bilgi, QStringLiteral("Vade :"), QStringLiteral("VADE")},
            {Bilgi, QStringLiteral("Para Birimi :"), QStringLiteral("PARABIRIMI")},
            {Bilgi, QStringLiteral("Veri Dairesi / Vergi No :"), QStringLiteral("SENETVERGIDAI"), AlanTuru::Metin, 40},
            {Keside, QStringLiteral("Senet Keşide Eden :"), QStringLiteral("SENETKESIDEEDEN"), AlanTuru::Metin, 40},
            {Keside, QStringLiteral("Keşide Tarihi :"), QStringLiteral("SENETKESIDETARIHI"), AlanTuru::Tarih},
            {Keside, QStringLiteral("Keşide Yeri :"), QStringLiteral("SENETSEHIR"), AlanTuru::Metin, 20},
            {Keside, QStringLiteral("Senet Keşide Adres  :"), QStringLiteral("SENETADRES1"), AlanTuru::Metin, 40},
            {Keside, QString(), QStringLiteral("SENETADRES2"), AlanTuru::Metin, 40},
        };
    // These fields exist for both kinds. None names a type, so they become labels and stay
    // read-only during an edit.
    alanlar += {
        {Ciro, QStringLiteral("Ciro Kişi :"), QStringLiteral("CIROKISI")},
        {Ciro, QStringLiteral("Ad Soyad :"), QStringLiteral("CIROADI")},
        {Ciro, QStringLiteral("Ciro Tarihi :"), QStringLiteral("CIROTARIHI")},
        {Alinan, QStringLiteral("Alınan Kişi  :"), QStringLiteral("ALINANKISI")},
        {Alinan, QStringLiteral("Ad Soyad :"), QStringLiteral("ALINANADI")},
        {Banka, QStringLiteral("Bakanka Kodu :"), QStringLiteral("VERILENBANKAKODU")},
        {Banka, QStringLiteral("Baka Adı :"), QStringLiteral("VERILENBANKAADI")},
        {Banka, QStringLiteral("Bankaya Veriliş Tarih :"), QStringLiteral("VERILENBANKATARIHI")},
        {Tahsil, QStringLiteral("Tahsil Tarihi :"), QStringLiteral("TAHSILTARIHI")},
        {Tahsil, QStringLiteral("İade Tarihi :"), QStringLiteral("IADETARIHI")},
    };
    return alanlar;
}

// Labels are remembered in m_etiketler and filled by goster(), while text and date boxes are bound
// and filled by the binder. Text boxes also go into m_duzenlenir, the list whose read-only state
// dugmeler() switches.
QLabel* PortfoyAyrintiFormu::alanKur(QFormLayout* satirlar, const AyrintiAlani& a)
{
    switch (a.tur) {
    case AlanTuru::Deger: {
        auto* l = new QLabel(this);
        l->setMinimumWidth(140);
        l->setFrameShape(QFrame::StyledPanel);
        satirlar->addRow(a.baslik, l);
        // The status row is added too, with its empty field name; goster() recognises it by that.
        m_etiketler.append({l, a.alan});
        return l;
    }
    case AlanTuru::Metin: {
        auto* e = new QLineEdit(this);
        // The struct's default length is 0, which would let nothing be typed, so each text entry
        // in the table has to give its length.
        e->setMaxLength(a.uzunluk);
        e->setObjectName(a.alan);
        satirlar->addRow(a.baslik, e);
        m_fields->bind(e, a.alan);
        m_duzenlenir << e;
        return nullptr;
    }
    case AlanTuru::Tarih: {
        auto* d = new QDateEdit(this);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setObjectName(a.alan);
        satirlar->addRow(a.baslik, d);
        m_fields->bind(d, a.alan);
        return nullptr;
    }
    }
    return nullptr;
}

// Call this after any change of the record or its edit state; the labels do not follow the dataset
// by themselves.
void PortfoyAyrintiFormu::goster()
{
    const bool var = m_kayit.isActive() && !m_kayit.isEmpty();
    for (const auto& [label, field] : std::as_const(m_etiketler)) {
        // This also clears the status label, which has no field. Its words are therefore set after
        // the loop; set earlier, they would be wiped here.
        if (field.isEmpty() || !var) {
            label->clear();
            continue;
        }
        const QVariant v = m_kayit.value(field);
        // Nulls are handled before the conversions, so a missing amount stays blank and does not
        // read as zero. TUTAR and PARA are recognised by name, dates by the type of the value, and
        // the rest is shown as plain text.
        if (v.isNull())
            label->clear();
        else if (field == QLatin1String("TUTAR") || field == QLatin1String("PARA"))
            label->setText(formatAmount(Decimal::fromVariant(v)));
        else if (v.metaType().id() == QMetaType::QDate)
            label->setText(formatDate(v.toDate()));
        else
            label->setText(v.toString());
    }
    Durum->setText(var ? portfolio::ayrintiDurumMetni(m_kayit.toInt(QLatin1String(portfolio::tablo(m_tur).durum)))
                       : QString());
    m_fields->refresh();
    dugmeler();
}

// While browsing a record, Duzenle and Sil are on and Kaydet and Iptal off; during an edit it is
// the reverse. With no record and no edit, all four are off.
void PortfoyAyrintiFormu::dugmeler()
{
    const bool var = m_kayit.isActive() && !m_kayit.isEmpty();
    const bool duzenleniyor = m_kayit.isEditing();
    Duzenle->setEnabled(var && !duzenleniyor);
    Kaydet->setEnabled(duzenleniyor);
    Iptal->setEnabled(duzenleniyor);
    Sil->setEnabled(var && !duzenleniyor);
    // Read-only, not disabled, so the text can still be selected and copied while browsing.
    for (QLineEdit* e : std::as_const(m_duzenlenir))
        e->setReadOnly(!duzenleniyor);
}

// The right is asked for before edit(). The answer is not looked at here, so a refusal can stop
// the edit only by leaving this method, as an exception does.
void PortfoyAyrintiFormu::duzenle()
{
    m_port->require(portfolio::kListeHakKodu, hak::Degistir);
    m_kayit.edit();
    goster();
}

// When ayrintiKaydedilir says no, the record stays in edit with the user's entries. Otherwise
// post() fires afterPost, so the history is already reloaded when goster() runs.
void PortfoyAyrintiFormu::kaydet()
{
    if (!portfolio::ayrintiKaydedilir(m_kayit, m_tur, *m_port))
        return;
    m_kayit.post();
    goster();
}

// Showing the record again puts the stored values back into the boxes and returns the buttons to
// browsing.
void PortfoyAyrintiFormu::iptal()
{
    m_kayit.cancel();
    goster();
}

// On success the dialog ends with accept(), while Kapat and Esc end it with reject(), so a caller
// of exec() can tell a deletion from a plain close. On false the window stays open unchanged.
bool PortfoyAyrintiFormu::sil()
{
    if (!portfolio::islemGormemisiSil(m_db, *m_port, m_tur, m_portfoyNo))
        return false;
    accept();
    return true;
}

} // namespace darvo
