/*
 * Runs the collection and payment slip windows as one form whose differences come from the slip's
 * kind. kur builds the header, the line grid and the footer once; after that showHeader copies the
 * header record into the labels and kilitGoster sets which line fields take input. Keys and
 * buttons lead to actions that first ask savedKey for a stored slip, open a picker on it and then
 * reread the lines and the header. A slip requested by another document waits in a static slot
 * until FormActivate of a window of that kind takes it.
 */
#include "accounts/forms/CariFisFormu.h"
#include "accounts/forms/CariFisListesi.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountPicks.h"
#include "accounts/SlipLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"
#include "shell/ShellLookups.h"
#include "shell/forms/TF_Kur_Secim.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"
#include "ui/report/TextPrinting.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>



namespace darvo {

using accounts::CariFisi;
using accounts::CariFisTuru;
namespace satir = accounts::cariSatir;
namespace sutun = accounts::cariSutun;

namespace {

// A slip asked for by another document, waiting for its window's
// activation (BelgedenFisAc with SecilenCariKodu, SecilenTarih and
// SecilenAciklama).
std::optional<std::pair<CariFisTuru, accounts::BelgeOdemesi>>& bekleyenBelge()
{
    // One slot serves both kinds and lives as long as the program. A second request made before
    // any window has taken the first replaces it.
    static std::optional<std::pair<CariFisTuru, accounts::BelgeOdemesi>> b;
    return b;
}

const QStringList kKilitliAlanlar = {QStringLiteral("KASAKODU"), QStringLiteral("PORTFOYNO"),
                                     QStringLiteral("ACIKLAMA"), QStringLiteral("VADE"),
                                     QStringLiteral("TUTARI"),   QStringLiteral("PARABIRIMI"),
                                     QStringLiteral("PARAKUR")};

} // namespace

bool cariFisiBelgedenAc(CariFisTuru tur, const accounts::BelgeOdemesi& belge)
{
    const QString sinif = accounts::cariFisTanim(tur).formSinifi;
    // The opener is looked up before the request is stored, so when the window is unavailable
    // nothing stays behind for a later activation to pick up.
    const FormOpener ac = formOpenerOf(sinif);
    if (!ac) {
        uyariGoster(Pickers::unavailableText(tur == CariFisTuru::Tahsilat ? QStringLiteral("Tahsilat Fişi")
                                                                          : QStringLiteral("Tediye Fişi")));
        return false;
    }
    // Must be stored before ac(call): the call carries only the form class, and FormActivate reads
    // the amount and account details from this slot.
    bekleyenBelge() = std::make_pair(tur, belge);
    MenuCall call;
    call.formClass = sinif;
    ac(call);
    return true;
}

// ------------------------------------------------------------------ slip

CariFisFormu::CariFisFormu(CariFisTuru tur, QWidget* parent)
    : ParaFisFormu(std::make_unique<CariFisi>(Connection::main(), tur), parent)
{
    kurSor = [this](const QDate& gun) { return TF_Kur_Secim::ParaVeKur(this, gun); };
    setRateOnModifiedEnter(true);
    setEmptyLineField(QStringLiteral("ISLEMKODU"));
    // The current choices are ignored, as the popup needs only its position. Closing it without a
    // choice gives an empty string, which formKeyBeforeFilter hands on to turDegistir unchanged.
    turSor = [](const QList<QPair<int, QString>>&, const QPoint& at) {
        return Pickers::pick<AccountLineKindPopup>(AccountLineKindPopup::Args{at.x(), at.y()}).value_or(QString());
    };
    listeSor = [this] {
        CariFisListesi liste(m_fis->tur(), this);
        return liste.secimYap();
    };
    setPrint([this] { yazdir(); });
    // Comes last, once the hooks are set. It runs inside the constructor, so virtual calls made
    // from it, such as showHeader, reach this class's version and not one in a subclass.
    kur();
}

CariFisFormu::~CariFisFormu() = default;

// The order matters: showHeader indexes m_turToplamlari and m_vade and writes to m_adres without
// checking them, so it is called only at the end, when all of these labels exist.
void CariFisFormu::kur()
{
    const accounts::CariFisTanim& t = m_fis->tanim();
    Document& b = document();
    const bool tahsilat = m_fis->tur() == CariFisTuru::Tahsilat;

    SlipHeader h = baslikliUstBilgi();
    h.titleStyle = QStringLiteral("color: #C00000;");
    h.account = QStringLiteral("CARIKOD");
    h.accountCaption = QStringLiteral("Cari Kod :");
    h.nameCaption = QStringLiteral("Cari Adı :");
    h.numberCaption = QStringLiteral("Bordro No :");
    h.noteCaption = QStringLiteral("Fiş Notu :");
    h.centre = true;
    const QSqlDatabase db = Connection::main();
    h.accountNames = accountNameChoices(db);
    buildHeader(h, lookup(db, Lookup::ActiveCentres), lookup(db, Lookup::SlipSpecialCodes));
    hesapKodu()->setObjectName(QStringLiteral("cariKodu"));
    hesapAdi()->setObjectName(QStringLiteral("cariAdi"));
    m_adres = namedLabel(QStringLiteral("adres"));
    m_adres->setWordWrap(true);
    addLeftRow(QString(), m_adres);
    m_resmi = new QCheckBox(QStringLiteral("&R"), body());
    specialCodeRow()->addWidget(m_resmi);
    headerFields().bind(m_resmi, QStringLiteral("RESMI"));
    headerFields().setInsertOnly({QStringLiteral("CARIKOD"), QStringLiteral("BORNOSOL"), QStringLiteral("BORNOSAG")});

    setUpLines(bordroLineColumns(QStringLiteral("Hareket"),
                                 {{QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), -1},
                                  {QStringLiteral("NET_TUTAR"), QStringLiteral("Net Tutar"), -1}}),
               {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, -1, [db] { return lookup(db, Lookup::Currencies); },
               {QStringLiteral("PARAKUR"), QStringLiteral("NET_TUTAR")});
    Dataset& l = b.lines();
    // The lambda keeps the dataset by reference and is copied into the column callbacks below, so
    // the lines dataset has to outlive the grid model's use of them.
    auto hucre = [&l](int row, const char* alan) { return l.valueAt(row, l.fieldIndex(QString::fromLatin1(alan))); };
    linesModel()->setColumnText(0, [this, hucre](int row) {
        // A line whose kind is not chosen yet shows none (0 is cash).
        const QVariant tur = hucre(row, "ISLEMKODU");
        return tur.isNull() ? QString() : m_fis->turAdi(tur.toInt());
    });
    linesModel()->setColumnText(1, [this, hucre](int row) { return m_fis->kasaAdi(hucre(row, "KASAKODU").toString()); });
    if (tahsilat) {
        linesModel()->setColumnText(2, [hucre](int row) {
            // A card line shows both numbers: portfolio 12 with VISANO 5 reads "12 - 5". With
            // VISANO null the portfolio number stands alone.
            const QString portfoy = hucre(row, "PORTFOYNO").toString().trimmed();
            const QVariant visa = hucre(row, "VISANO");
            return visa.isNull() ? portfoy : portfoy + QStringLiteral(" - ") + visa.toString();
        });
    }
    // The due date is a day; the prompt of its column sets it.
    vadeGunOlarakGoster();
    linesModel()->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    grid()->setColumnWidth(0, 70);
    grid()->setColumnWidth(1, 120);
    grid()->setColumnWidth(2, 110);
    grid()->setColumnWidth(4, 90);
    // Room for nine-digit amounts with their separators.
    grid()->setColumnWidth(5, 120);

    // Footer: the buttons, and the totals the database keeps on the header.
    QHBoxLayout* alt = footer();
    // Counts the insert position, so these widgets come before whatever the footer already holds.
    // On a collection the template button lands at 2 and the hint at 3; on a payment, without the
    // extra button, they land at 1 and 2.
    int yer = 0;
    m_bilgi = new QPushButton(QStringLiteral("Cari Bilgi (F4)"), body());
    alt->insertWidget(yer++, m_bilgi);
    if (tahsilat) {
        auto* senet = new QPushButton(QStringLiteral("Senet Döküm"), body());
        alt->insertWidget(yer++, senet);
        connect(senet, &QPushButton::clicked, this, [this] { runAction([this] { sablonYazdir(8); }); });
    }
    auto* sablon = new QPushButton(t.sablonDugmesi, body());
    alt->insertWidget(yer++, sablon);
    connect(sablon, &QPushButton::clicked, this,
            [this] { runAction([this] { sablonYazdir(m_fis->tanim().sablonTuru); }); });
    connect(m_bilgi, &QPushButton::clicked, this, [this] { runAction([this] { bilgiAc(); }); });
    // The buttons have their keys; Enter and Tab go from the header to the
    // lines, not through them.
    for (QPushButton* dugme : body()->findChildren<QPushButton*>())
        dugme->setFocusPolicy(Qt::NoFocus);
    alt->insertWidget(yer++, new QLabel(t.ipucu, body()));
    // Under the buttons: the totals by kind, then the maturity figures.
    m_turToplamlari = addFigureRow({{QStringLiteral("Toplam Nakit :"), QStringLiteral("nakitToplam")},
                                    {QStringLiteral("Toplam Çek :"), QStringLiteral("cekToplam")},
                                    {QStringLiteral("Toplam Senet :"), QStringLiteral("senetToplam")}});
    // Appended to the same list, giving six labels. showHeader pairs them by index with its array
    // of field names, so a figure moved here has to move there too.
    m_turToplamlari << addFigureRow({{QStringLiteral("Toplam Dekont :"), QStringLiteral("dekontToplam")},
                                     {QStringLiteral("Toplam Vriman :"), QStringLiteral("virmanToplam")},
                                     {QStringLiteral("Toplam Visa :"), QStringLiteral("visaToplam")}});
    // showHeader writes these as m_vade[0] to m_vade[3]; their number and order are fixed by that.
    m_vade = addFigureRow({{QStringLiteral("Ort. Gün :"), QStringLiteral("ortGun")},
                           {QStringLiteral("Ort. Vade :"), QStringLiteral("ortVade")},
                           {QStringLiteral("Vade Farkı :"), QStringLiteral("vadeFarki")},
                           {QStringLiteral("Gününde Değeri :"), QStringLiteral("gunundeDeger")}});

    setBarCaptions(QStringLiteral("Bordro"), QStringLiteral("Bordro Hareket"));
    // The bar repeats the slip's keys; its find button is none of the slip's,
    // and the payment slip prints from its own buttons only.
    nav()->setSmartLine(t.cubukIpucu);
    nav()->setButtonVisible(TDBLabel::Bul, false);
    if (!tahsilat)
        nav()->setButtonVisible(TDBLabel::Yazdir, false);
    // Qt's default tab order follows creation, and the check box is created after the header's own
    // fields. These two calls place it between the special code and the note.
    QWidget::setTabOrder(ozelKod(), m_resmi);
    QWidget::setTabOrder(m_resmi, aciklama());

    // The lines of endorsed items are shown, not typed into.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { kilitGoster(); });
    // The grid's cursor signal is not enough: the dataset's current record or the values of a row
    // can change while the grid index stays where it is, and the lock depends on them.
    connect(&l, &Dataset::currentChanged, this, [this] { kilitGoster(); });
    connect(&l, &Dataset::rowChanged, this, [this] { kilitGoster(); });
    showHeader();
}

void CariFisFormu::FormActivate()
{
    runAction([this] {
        // Taken before the pending document is looked at, so the early return for that case does
        // not leave the request untaken.
        const OpenRequest request = takeRequest();
        Document& d = document();
        auto& bekleyen = bekleyenBelge();
        // A pending document of the other kind is left in the slot for its own window, and this
        // window opens as usual.
        if (bekleyen && bekleyen->first == m_fis->tur()) {
            // Copied out and the slot cleared before the slip is begun: reset() destroys the
            // stored value, and if belgedenBasla throws, the next activation does not start the
            // same document again.
            const accounts::BelgeOdemesi belge = bekleyen->second;
            bekleyen.reset();
            m_fis->belgedenBasla(belge);
            showHeader();
            port().focus(QStringLiteral("ACIKLAMA"));
            return;
        }
        d.activate(request.newRecord);
        // For a new slip request.key can hold an account code, used when request.account is empty;
        // otherwise the key names the slip to show. Without an account, or when the header did not
        // go into editing, the cursor waits in the account code.
        if (request.newRecord) {
            // A card's slip button names the account; the number comes next.
            const QString cari = request.account.isEmpty() ? request.key : request.account;
            if (!cari.isEmpty() && d.header().isEditing()) {
                d.header().setValue(QStringLiteral("CARIKOD"), cari);
                showHeader();
                port().focus(QStringLiteral("BORNOSAG"));
            } else {
                port().focus(QStringLiteral("CARIKOD"));
            }
            return;
        }
        // An empty key keeps whatever activate() put on screen. A key that finds no slip closes
        // the window.
        if (!request.key.isEmpty() && !d.showSlip(request.key))
            closeNotFound();
    });
}

void CariFisFormu::showHeader()
{
    if (closing())
        return;
    runAction([this] {
        Dataset& h = document().header();
        const bool var = headerShown();
        // A null field, or no header record at all, gives a formatted zero, so the totals are
        // never blank. The maturity figures below are blanked instead.
        auto tutar = [&](const char* alan) {
            const QString a = QString::fromLatin1(alan);
            return var && !h.isNull(a) ? formatAmount(h.decimal(a)) : formatAmount(Decimal());
        };
        toplam()->setText(tutar("TOPLAMTUTAR"));
        // Same order as the labels in m_turToplamlari; the loop relies on the index alone.
        const char* turlar[] = {"NAKITTOPLAM", "CEKTOPLAM", "SENETTOPLAM", "DEKONTTOPLAM", "VIRMANTOPLAM", "VISATOPLAM"};
        for (int i = 0; i < m_turToplamlari.size(); ++i)
            m_turToplamlari[i]->setText(tutar(turlar[i]));
        // ORT_VADE decides for all four maturity figures: while it is null none is shown, even if
        // another of them has a value.
        const bool vade = var && !h.isNull(QStringLiteral("ORT_VADE"));
        m_vade[0]->setText(vade ? h.text(QStringLiteral("ORT_GUN")) : QString());
        m_vade[1]->setText(vade ? formatDate(h.date(QStringLiteral("ORT_VADE"))) : QString());
        m_vade[2]->setText(vade ? tutar("VADE_FARKI") : QString());
        m_vade[3]->setText(vade ? tutar("GUNUDE_DEGER") : QString());
        const QString kod = var ? h.text(QStringLiteral("CARIKOD")).trimmed() : QString();
        // Looked up again on each call, so the name and address follow the code on screen. A code
        // without an account clears both.
        const auto ozet = accountSummary(Connection::main(), kod);
        showAccountName(kod, ozet ? ozet->name : QString());
        m_adres->setText(ozet ? ozet->addressLines.join(QLatin1Char('\n')) : QString());
    });
}

void CariFisFormu::kilitGoster()
{
    if (closing())
        return;
    // An endorsed portfolio item's line is the item's: shown, not typed into.
    linesModel()->setReadOnlyFields(m_fis->satirKilitli() ? kKilitliAlanlar : QStringList());
}

bool CariFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // The base class sees the key first. Enter with a modifier that it uses up, as for choosing
    // the currency and rate, never reaches the line-kind popup below.
    if (SlipForm::formKeyBeforeFilter(key, modifiers))
        return true;
    if (!focusInLines())
        return false;
    const bool tahsilat = m_fis->tur() == CariFisTuru::Tahsilat;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter on the numeric keypad arrives with KeypadModifier set. Without removing it, a plain
    // keypad Enter would count as one held with a modifier and ask for the line's kind.
    const Qt::KeyboardModifiers tuslar = modifiers & ~Qt::KeypadModifier;
    Dataset& l = document().lines();
    if (tahsilat && enter && tuslar != Qt::NoModifier && l.isEditing()) {
        const QString cevap = turSor({}, lineKindPopupAt());
        runAction([this, cevap] {
            m_fis->turDegistir(cevap);
            grid()->setFocus();
        });
        return true;
    }
    if (!tahsilat && !Session::instance().Ayarlar.DovizleIslem && tuslar == Qt::NoModifier
        && (key == Qt::Key_Tab || enter)) {
        const QModelIndex simdi = grid()->currentIndex();
        // False leaves the key to the usual handling, so the line can be left from the currency
        // column, or when the grid has no current cell.
        if (!simdi.isValid() || linesModel()->columns().value(simdi.column()).field == QStringLiteral("PARABIRIMI"))
            return false;
        // The Right key: the next column shown, never past the line's end.
        int sag = simdi.column() + 1;
        // Hidden columns are skipped: from column 3 with 4 hidden the cursor goes to 5. After the
        // last visible column the loop runs to columnCount(), the cursor stays and the key still
        // counts as handled.
        while (sag < linesModel()->columnCount() && grid()->isColumnHidden(sag))
            ++sag;
        if (sag < linesModel()->columnCount())
            grid()->setCurrentIndex(linesModel()->index(simdi.row(), sag));
        return true;
    }
    return false;
}

bool CariFisFormu::formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers)
{
    // These keys count only without modifiers; with one held they go to the base class.
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F4:
            runAction([this] { bilgiAc(); });
            return true;
        case Qt::Key_F7:
            runAction([this] { cokluEvrak(); });
            return true;
        case Qt::Key_F8:
            runAction([this] { cokluVisa(); });
            return true;
        case Qt::Key_F10:
            runAction([this] { fisListesi(); });
            return true;
        case Qt::Key_F2:
            // F2 is used up here only when a line was dropped. In the other cases it falls through
            // to the base class, which handles it as the slip's own key.
            if (tediyeSatiriBirakildi())
                return true;
            break;
        default:
            break;
        }
    }
    return SlipForm::formKeyBeforeBar(key, modifiers);
}

std::optional<QString> CariFisFormu::pickAccount()
{
    const auto cari = Pickers::pick<AccountPicker>();
    return cari ? std::optional<QString>(cari->code) : std::nullopt;
}

bool CariFisFormu::accountExists(const QString& code) const
{
    return accountSummary(Connection::main(), code).has_value();
}

void CariFisFormu::lineColumnEntered(int column, int)
{
    // Each move into another column of a line being entered runs the steps.
    if (m_adimda)
        return;
    // Queued, so the step runs after the grid has finished its own cursor move and not in the
    // middle of it. With the form as context the call is dropped if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this, column] { sutunaGirildi(column); }, Qt::QueuedConnection);
}

void CariFisFormu::rateChosen(int currency, const Decimal& rate)
{
    // An endorsed item's line keeps the item's currency.
    if (!m_fis->satirKilitli())
        SlipForm::rateChosen(currency, rate);
}

void CariFisFormu::bilgiAc()
{
    // Without a header record the code is empty and the panel is still opened, with no account as
    // its key.
    const QString kod = document().header().isActive() && !document().header().isEmpty()
                            ? document().header().text(QStringLiteral("CARIKOD")).trimmed()
                            : QString();
    const FormOpener ac = formOpenerOf(QStringLiteral("TF_Cari_Bilgi"));
    if (!ac) {
        uyariGoster(Pickers::unavailableText(QStringLiteral("Cari Bilgi")));
        return;
    }
    MenuCall call;
    call.formClass = QStringLiteral("TF_Cari_Bilgi");
    call.key = kod;
    ac(call);
}

void CariFisFormu::cokluEvrak()
{
    Dataset& l = document().lines();
    Dataset& h = document().header();
    const bool tahsilat = m_fis->tur() == CariFisTuru::Tahsilat;
    // On a collection a line still being entered is given up before the slip's key is asked for.
    // On a payment it is left to savedKey.
    if (tahsilat && l.isEditing())
        l.cancel();
    const auto anahtar = savedKey();
    if (!anahtar)
        return;
    const QString kod = h.text(QStringLiteral("CARIKOD")).trimmed();
    if (tahsilat) {
        InstalmentPlanner::Args a;
        a.cariKod = kod;
        a.cariAdi = hesapAdi()->text();
        a.hedefBordroIndexNo = *anahtar;
        a.paraBirimi = 0;
        a.kur = QStringLiteral("1");
        Pickers::pick<InstalmentPlanner>(a);
    } else {
        // The firm's cheques are drawn on a cheque account chosen first.
        const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{1, {}});
        FirmChequeBatch::Args a;
        a.cariKod = kod;
        a.cariAdi = hesapAdi()->text();
        a.evrakKasaKodu = kasa ? kasa->kasaKodu : QString();
        a.hedefBordroIndexNo = *anahtar;
        Pickers::pick<FirmChequeBatch>(a);
    }
    if (l.isEditing())
        l.cancel();
    // The picker works on the slip by its key, outside these datasets, so its result is ignored
    // and both are reread. The header is included because the database keeps the totals there. An
    // open line edit is cancelled first.
    l.refresh();
    h.refreshRecord();
}

bool CariFisFormu::tediyeSatiriBirakildi()
{
    // On the payment slip F2 in the amount column of a line without an
    // amount drops that line and ends there: no new slip is started.
    Dataset& l = document().lines();
    if (m_fis->tur() != CariFisTuru::Tediye || !l.isEditing() || !focusInLines()
        || linesModel()->columns().value(grid()->currentIndex().column()).field != QStringLiteral("TUTARI"))
        return false;
    // A typed amount belongs to the line first.
    grid()->setFocus();
    // Checked again because moving the focus can store a typed amount or end the edit. An amount
    // of 0 lets the line be dropped; with 250 the answer is false and F2 goes on to the base
    // class.
    if (!l.isEditing() || l.decimal(QStringLiteral("TUTARI")) > Decimal())
        return false;
    runAction([&l] { l.cancel(); });
    return true;
}

void CariFisFormu::fisListesi()
{
    // The slip on screen stays as it is unless another is chosen. The
    // list's choice is the slip's key: a collection and a payment may carry
    // the same number.
    const QString anahtar = listeSor ? listeSor() : QString();
    if (anahtar.isEmpty())
        return;
    Document& d = document();
    // Edits are cancelled only after a choice was made, the line before the header it belongs to,
    // so that no open edit stands in the way of the chosen slip.
    if (d.lines().isEditing())
        d.lines().cancel();
    if (d.header().isEditing())
        d.header().cancel();
    d.showSlipByKey(anahtar.toLongLong());
    d.endNewSlipMode();
}

void CariFisFormu::cokluVisa()
{
    Dataset& l = document().lines();
    // Unlike cokluEvrak, this gives up an unfinished line on both kinds of slip before asking for
    // the key.
    if (l.isEditing())
        l.cancel();
    const auto anahtar = savedKey();
    if (!anahtar)
        return;
    CardInstalments::Args a;
    // True on a payment slip, false on a collection; the same picker serves both.
    a.firma = m_fis->tur() == CariFisTuru::Tediye;
    a.cariKod = document().header().text(QStringLiteral("CARIKOD")).trimmed();
    a.cariAdi = hesapAdi()->text();
    a.hedefBordroIndexNo = *anahtar;
    Pickers::pick<CardInstalments>(a);
    l.refresh();
    document().header().refreshRecord();
}

void CariFisFormu::yazdir()
{
    const accounts::CariFisParametre p = accounts::CariFisParametre::oku(Connection::main());
    // Asked for before the print type is looked at, as both ways of printing need the slip's key.
    // Without one nothing is printed and no message is given here.
    const auto anahtar = savedKey();
    if (report::isTextPrint(p.YAZDIRMA_TIPI)) {
        if (!anahtar)
            return;
        const accounts::CariFisBilgisi bilgi = m_fis->dokumBilgisi(*anahtar);
        const textprint::TextDocument doc = m_fis->tur() == CariFisTuru::Tahsilat
                                                ? accounts::tahsilatMakbuzuMetni(p, bilgi)
                                                : accounts::tediyeFisiMetni(p, bilgi);
        // Only a printing error is turned into a message here; any other exception leaves yazdir.
        // The text goes unformatted to the parallel port device.
        try {
            textprint::sendRaw(doc, QStringLiteral("lpt1:"));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
        }
        return;
    }
    // The banded print-out shows a saved slip only, chosen by its key.
    if (!anahtar || document().header().isEditing())
        return;
    // Template kind 0 asks for the banded print-out; sablonYazdir uses the same picker with a
    // template's kind.
    Pickers::pick<AccountSlipPrint>(AccountSlipPrint::Args{*anahtar, 0});
}

void CariFisFormu::sablonYazdir(int sablonTuru)
{
    if (const auto anahtar = savedKey())
        Pickers::pick<AccountSlipPrint>(AccountSlipPrint::Args{*anahtar, sablonTuru});
}

void CariFisFormu::sutunaGirildi(int kolon)
{
    runAction([this, kolon] {
        if (!document().lines().isEditing())
            return;
        // CariFisi numbers the columns from 1 and the model from 0, hence the + 1 here and the - 1
        // below. Entering model column 4 asks about column 5; an answer of 6 puts the cursor in
        // model column 5.
        const auto sonra = m_fis->sutunAdimi(kolon + 1, hesapAdi()->text());
        // The step may have changed the line, so the lock is set again before deciding on a move,
        // also when the cursor then stays where it is.
        kilitGoster();
        if (!sonra || *sonra == kolon + 1)
            return;
        // A target without a field name is no place for the cursor, and the dataset may no longer
        // be active after the step; in both cases the cursor stays.
        const QString alan = sutun::alan(*sonra);
        if (alan.isEmpty() || !document().lines().isActive())
            return;
        // Set only around the move, so that lineColumnEntered ignores this one and still answers
        // the user's next.
        m_adimda = true;
        const int satirNo = document().lines().recNo();
        // The record number serves as the grid row; a negative one, meaning no current record,
        // falls back to row 0.
        grid()->setCurrentIndex(linesModel()->index(satirNo < 0 ? 0 : satirNo, *sonra - 1));
        m_adimda = false;
    });
}

} // namespace darvo
