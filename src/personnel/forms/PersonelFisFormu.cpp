/*
 * Builds one window for both money slips, with m_fis->odeme() choosing the parts that differ. The
 * constructor calls kur, which makes the header, the payment's panel, the lines and the hooks, and
 * ends with showHeader to fill what was made. After that FormActivate opens the requested slip,
 * and the line events steer the cursor through type, cash box and description. Moves of the cursor
 * made from those events go through runLater, so they happen after the event and not inside it.
 */
#include "personnel/forms/PersonelFisFormu.h"

#include "personnel/PersonelDokumleri.h"
#include "ui/report/TF_Yazdir.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "personnel/PersonelFisMetni.h"
#include "personnel/forms/PersonelFisListesi.h"
#include "report/SlipLayouts.h"
#include "ui/ChoiceCells.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using personnel::PersonelParaFisi;
using personnel::PersonelParaFisTuru;

namespace {

// The employees the header's name box offers: every one on the payment
// slip, the active ones on the collection slip.
Choices personelAdlari(const QSqlDatabase& db, bool yalnizAktif)
{
    Choices out;
    for (const auto& [kod, ad] : personnel::personelListesi(db, yalnizAktif))
        out.append({kod, ad});
    return out;
}

} // namespace

PersonelFisFormu::PersonelFisFormu(PersonelParaFisTuru tur, QWidget* parent)
    : ParaFisFormu(std::make_unique<PersonelParaFisi>(Connection::main(), tur), parent)
{
    setObjectName(m_fis->tanim().formSinifi);
    kur();
}

PersonelFisFormu::~PersonelFisFormu() = default;

void PersonelFisFormu::kur()
{
    const QSqlDatabase db = Connection::main();
    const bool odeme = m_fis->odeme();
    SlipHeader h = baslikliUstBilgi();
    h.account = QStringLiteral("PERSONELKODU");
    h.accountCaption = QStringLiteral("Personel Kodu :");
    h.nameCaption = QStringLiteral("Ad Soyad :");
    h.centre = odeme;
    h.accountOnlyOnNew = false;
    h.seriesKeepsCursor = odeme;
    h.accountNames = personelAdlari(db, !odeme);
    // The centres are looked up for the payment slip alone; the collection slip has no centre and
    // gets an empty list.
    buildHeader(h, odeme ? lookup(db, Lookup::ActiveCentres) : Choices{}, {});
    hesapKodu()->setObjectName(QStringLiteral("personelKodu"));
    // On the payment slip Tab goes from special code to centre, description and grid. The
    // collection slip needs only the last step, set below for both.
    if (odeme) {
        QWidget::setTabOrder(ozelKod(), merkez());
        QWidget::setTabOrder(merkez(), aciklama());
        paneliKur();
    }
    QWidget::setTabOrder(aciklama(), grid());

    setUpLines({{QStringLiteral("ISLEMKODU"), QStringLiteral("Hareket"), -1},
                {QStringLiteral("KASAKODU"), QStringLiteral("Kasa"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), 2}},
               {QStringLiteral("TUTARI")}, -1, {}, {});
    // Saved lines show their type's name; the line being entered keeps its
    // "Hareket" cell open to the list of types, where the type is chosen.
    Dataset& satirlar = document().lines();
    // The second function tells for which rows the name stands in for the code: with row 2 in
    // editing it is false for row 2 and true for the others. The captured reference names the
    // Document's own dataset, not a local of kur, so it holds after kur returns.
    linesModel()->setColumnText(
        linesModel()->columnOf(QStringLiteral("ISLEMKODU")),
        [this, &satirlar](int row) {
            const QVariant v = satirlar.valueAt(row, satirlar.fieldIndex(QStringLiteral("ISLEMKODU")));
            return v.isNull() ? QString() : m_fis->turAdi(v.toInt());
        },
        [&satirlar](int row) { return !(satirlar.isEditing() && satirlar.recNo() == row); });
    Choices tipler;
    for (const auto& t : m_fis->hareketTipleri())
        tipler.append({t.first, t.second});
    new ChoiceCells(grid(), linesModel(), QStringLiteral("ISLEMKODU"), tipler);
    Dataset& l = document().lines();
    linesModel()->setColumnText(linesModel()->columnOf(QStringLiteral("KASAKODU")), [this, &l](int row) {
        return kasaAdiBelle(l.valueAt(row, l.fieldIndex(QStringLiteral("KASAKODU"))).toString());
    });
    grid()->setColumnWidth(0, 140);
    grid()->setColumnWidth(1, 180);
    setEmptyLineField(QStringLiteral("KASAKODU"));

    setBarCaptions(QStringLiteral("Personel Fişi"), QStringLiteral("Fişi Hareket"));
    // Takes the slip type by value and nothing of the form; the list window lives only for the
    // length of the choice.
    setFinder([tur = m_fis->tur()](QWidget* parent) {
        PersonelFisListesi liste(tur, parent);
        return liste.secimYap();
    });
    // The result of yazdir is dropped here; a caller that must know whether something was printed
    // calls yazdir itself.
    setPrint([this] { runAction([this] { yazdir(); }); });
    // Has to come last, since it fills the labels made by paneliKur. As kur runs inside the
    // constructor, this call reaches the showHeader of this class and not one of a derived class.
    showHeader();
}

void PersonelFisFormu::paneliKur()
{
    m_maas = namedLabel(QStringLiteral("maasTutari"));
    m_maasGunu = namedLabel(QStringLiteral("maasGunu"));
    addLeftRow(QStringLiteral("Maaş Tutarı :"), m_maas);
    addLeftRow(QStringLiteral("Maaş Günü :"), m_maasGunu);
    m_hesapKapandi = new QCheckBox(QStringLiteral("Hesap Kapandı"), body());
    m_hesapKapandi->setObjectName(QStringLiteral("hesapKapandi"));
    addLeftRow(QString(), m_hesapKapandi);
    headerFields().bind(m_hesapKapandi, QStringLiteral("HESAP_KAPAT"));

    auto* kutu = new QGroupBox(QStringLiteral("HESAP DURUMU"), body());
    kutu->setObjectName(QStringLiteral("hesapDurumu"));
    auto* g = new QGridLayout(kutu);
    m_alacak = namedLabel(QStringLiteral("toplamAlacak"));
    m_borc = namedLabel(QStringLiteral("toplamBorc"));
    m_bakiye = namedLabel(QStringLiteral("bakiye"));
    const QList<QPair<QString, QLabel*>> satirlar{
        {QStringLiteral("BU GÜNKÜ DURUM İTİBARİ İLE  YAPILAN TOPLAM TAHAKKUKLAR-ALACAK :"), m_alacak},
        {QStringLiteral("BU GÜNKÜ DURUM İTİBARİ PERSONELE YAPILAN ÖDEMELER :"), m_borc},
        {QStringLiteral("PERSONELE BU GÜNKÜ DURUMA GÖRE BAKİYESİ :"), m_bakiye}};
    int r = 0;
    g->setVerticalSpacing(6);
    for (const auto& [baslik, deger] : satirlar) {
        auto* etiket = new QLabel(baslik, kutu);
        // Room for the dots of the capitals (Ü, Ö, İ) above the line.
        etiket->setMinimumHeight(etiket->fontMetrics().height() + 6);
        g->addWidget(etiket, r, 0);
        deger->setParent(kutu);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(110);
        QFont f = deger->font();
        f.setBold(true);
        deger->setFont(f);
        g->addWidget(deger, r++, 1);
    }
    m_hesapKesim = new QPushButton(QStringLiteral("&Hesap Kesim Bordrosu"), kutu);
    m_hesapKesim->setObjectName(QStringLiteral("hesapKesimBordrosu"));
    m_hesapKesim->setFocusPolicy(Qt::NoFocus);
    // The button spans the three rows of totals; another row in the list above needs a larger span
    // here. The empty column 3 takes the spare width and keeps the rest together at the left.
    g->addWidget(m_hesapKesim, 0, 2, 3, 1);
    g->setColumnStretch(3, 1);
    hesapKesimBordrosu = [this](const QString& kod) {
        report::Yazdir(personnel::hesapKesimBordrosu(Connection::main(), kod), this);
    };
    // hesapKesimBordrosu is read at the click, so a function put in its place after construction
    // is the one that runs. Without an open header or an employee the click does nothing.
    connect(m_hesapKesim, &QPushButton::clicked, this, [this] {
        const QString kod = document().header().isActive() ? document().header().text(QStringLiteral("PERSONELKODU")).trimmed()
                                                           : QString();
        if (!kod.isEmpty() && hesapKesimBordrosu)
            runAction([&] { hesapKesimBordrosu(kod); });
    });
    // Between the header's fields and the lines.
    const int at = root()->indexOf(grid());
    // Inserting at the grid's place pushes the grid down: with the grid at 1, the box takes 1 and
    // the grid moves to 2. If the grid is not directly in this layout, the box goes to the end.
    root()->insertWidget(at < 0 ? root()->count() : at, kutu);
}

void PersonelFisFormu::FormActivate()
{
    runAction([this] {
        const OpenRequest request = takeRequest();
        Document& d = document();
        // The order counts: the Document is activated before a slip is started or opened in it.
        // The cursor goes to the employee only when none was given. A request with both an account
        // and a key handles the key last.
        d.activate(request.newRecord);
        if (request.newRecord && request.account.isEmpty())
            port().focus(QStringLiteral("PERSONELKODU"));
        if (!request.account.isEmpty())
            m_fis->yeniFisKodu(request.account, QDate::currentDate());
        if (!request.key.isEmpty())
            m_fis->acilacakFisNo(request.key);
        showHeader();
    });
}

std::optional<QString> PersonelFisFormu::pickAccount()
{
    const auto p = Pickers::pick<PersonnelPicker>();
    // A cancelled picker and a chosen row with a blank code give the same answer: no employee.
    return p && !p->personelKodu.trimmed().isEmpty() ? std::optional<QString>(p->personelKodu.trimmed())
                                                     : std::nullopt;
}

QString PersonelFisFormu::accountName(const QString& kod) const
{
    return personnel::personelAdi(Connection::main(), kod);
}

void PersonelFisFormu::showHeader()
{
    SlipForm::showHeader();
    // m_bakiye is the last of the five labels paneliKur makes, so when it is set the others are
    // too. On the collection slip it stays null and there is nothing to fill.
    if (!m_bakiye || closing())
        return;
    runAction([this] {
        const auto d = m_fis->hesapDurumu();
        // Without an account state each label is emptied, so the figures of the employee shown
        // before do not remain. A salary day of 0 shows as blank, 15 as "15".
        m_maas->setText(d ? formatAmount(d->maas) : QString());
        m_maasGunu->setText(d && d->maasGunu > 0 ? QString::number(d->maasGunu) : QString());
        m_alacak->setText(d ? formatAmount(d->toplamAlacak) : QString());
        m_borc->setText(d ? formatAmount(d->toplamBorc) : QString());
        m_bakiye->setText(d ? formatAmount(d->bakiye) : QString());
    });
}

void PersonelFisFormu::lineStarted()
{
    // The type is chosen in its own column: no popup. The payment slip
    // starts the line there.
    if (m_fis->odeme())
        runLater([this] {
            // Asked again because this runs later: the line may have been posted or cancelled by
            // then. The grid gets the focus either way.
            if (document().lines().isEditing())
                moveToLineField(QStringLiteral("ISLEMKODU"));
            grid()->setFocus();
        });
}

void PersonelFisFormu::lineColumnEntered(int column, int)
{
    Dataset& l = document().lines();
    // A type the list does not hold (a default the firm has no row for)
    // shows an empty cell: the line has no type yet.
    const bool turYok = l.isNull(QStringLiteral("ISLEMKODU"))
                        || !m_fis->popupTurleri().contains(l.toInt(QStringLiteral("ISLEMKODU")));
    // Comes before the cash box step, so a line without a type does not open the picker. The
    // comparison is strictly greater: "Hareket" is column 0, so entering 1, 2 or 3 leads back to
    // 0, while entering 0 itself sends the cursor nowhere.
    if (column > linesModel()->columnOf(QStringLiteral("ISLEMKODU")) && turYok) {
        runLater([this] { moveToLineField(QStringLiteral("ISLEMKODU")); });
        return;
    }
    if (column == linesModel()->columnOf(QStringLiteral("KASAKODU"))) {
        // Entering "Kasa" asks for the box; cancelling leaves the column.
        runLater([this] {
            // Both answers move the cursor out of "Kasa", so coming back to the column asks again.
            // "Hareket" has no step of its own here, which ends the chain after a cancel.
            if (m_fis->kasaSec())
                moveToLineField(QStringLiteral("ACIKLAMA"));
            else
                moveToLineField(QStringLiteral("ISLEMKODU"));
        });
        return;
    }
    if (column == linesModel()->columnOf(QStringLiteral("ACIKLAMA")))
        m_fis->aciklamaDoldur();
}

bool PersonelFisFormu::leaveQuestionNeeded()
{
    const bool satirVar = document().savedLineCount() > 0;
    // With three saved lines and none in editing, the collection slip asks and the payment slip
    // does not. While the first line is still unsaved neither asks, as the saved count is 0.
    return m_fis->odeme() ? satirVar && document().lines().isEditing() : satirVar;
}

QString PersonelFisFormu::kasaAdiBelle(const QString& kod)
{
    const QString k = kod.trimmed();
    if (k.isEmpty())
        return {};
    // The grid asks for this text for each row it shows, so each code is looked up once and its
    // name kept for the life of the form, an empty name included. The trimmed code is the key, so
    // "K1" and "K1 " share one entry.
    auto it = m_kasaAdlari.find(k);
    if (it == m_kasaAdlari.end())
        it = m_kasaAdlari.insert(k, m_fis->kasaAdi(k));
    return it.value();
}

bool PersonelFisFormu::yazdir()
{
    const QSqlDatabase& db = document().database();
    // Read at each print, so a changed layout row counts from the next one. Both functions below
    // hold p and db by reference and are meant to be called before printSaved returns; each reads
    // the slip by the key it is given.
    const personnel::PersonelFisParametre p = personnel::PersonelFisParametre::oku(db);
    return printSaved(
        report::isTextPrint(p.YAZDIRMA_TIPI),
        [&](qint64 key) { return personnel::personelFisMetni(p, personnel::personelFisBilgisi(db, key)); },
        [&](qint64 key) { return personnel::personelFisDokumu(db, key); });
}

} // namespace darvo
