/*
 * Fits the general money slip window to cash slips of one KasaFisTuru. The constructor creates the
 * KasaFisi document, sets the chooser of line kinds and calls kur(), which builds the header, then
 * the lines, then the finder and print actions. Afterwards the overrides answer the base form: one
 * picks the cash box, one names it, and one runs the counterpart picker when its column is
 * entered. Printing reads the saved slip by its key and writes it either as text or as a laid-out
 * document.
 */
#include "treasury/forms/KasaFisFormu.h"
#include "accounts/AccountLookups.h"
#include "shell/ShellLookups.h"
#include "treasury/forms/KasaFisListesi.h"
#include "treasury/forms/TurListesiFormlari.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "report/SlipLayouts.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaFisMetni.h"
#include "treasury/KasaRaporlari.h"
#include "ui/ErrorReporting.h"
#include "ui/WidgetUserPort.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/report/TextPrinting.h"

#include <QComboBox>
#include <QTableView>

#include "ui/MessageBoxes.h"
#include "accounts/AccountSlipPicks.h"
#include <QLineEdit>
#include <QHBoxLayout>

namespace darvo {

using treasury::KasaFisi;
using treasury::KasaFisTuru;

KasaFisFormu::KasaFisFormu(KasaFisTuru tur, QWidget* parent)
    : ParaFisFormu(std::make_unique<KasaFisi>(Connection::main(), tur), parent)
{
    // The shared popup of the cash line kinds, names from the editable kind
    // list, narrowed to the kinds this slip offers.
    turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint& at) {
        return HareketTipiPopup::satirIcinSec(Connection::main(), treasury::HareketTipiTablosu::Kasa, kinds, at,
                                              true, this);
    };
    kur();
}

KasaFisFormu::~KasaFisFormu() = default;

// The order matters: the header's boxes must exist before they are registered, renamed or put in
// tab order, and the lines before their columns get widths.
void KasaFisFormu::kur()
{
    SlipHeader h = baslikliUstBilgi();
    h.account = QStringLiteral("KASAKODU");
    h.accountCaption = QStringLiteral("Kasa Kodu :");
    h.nameCaption = QStringLiteral("Kasa Adı :");
    h.centre = true;
    h.accountOnlyOnNew = false;
    h.seriesKeepsCursor = true;
    const QSqlDatabase db = Connection::main();
    // Set before the query, so that if reading the names fails inside runAction the header still
    // gets a list, an empty one.
    h.accountNames = Choices{};
    Choices merkezler;
    runAction([&] {
        h.accountNames = treasury::nakitKasaAdlari(db);
        merkezler = lookup(db, Lookup::ActiveCentres);
    });
    buildHeader(h, merkezler, {});
    // A new cash slip, started from the menu or by F2, starts at the box's
    // name; Enter there opens the picker as on the code.
    if (auto* p = dynamic_cast<WidgetUserPort*>(&port()); p && hesapAdiKutusu()) {
        // Ties the field name to the box, so that setNewSlipField below can name KASAADI as the
        // place where a new slip starts. With another kind of port, or without a name box, both
        // steps are skipped.
        p->setControl(QStringLiteral("KASAADI"), hesapAdiKutusu());
        setNewSlipField(QStringLiteral("KASAADI"));
    }
    // The centre comes before the description, whose leaving saves the
    // header and goes into the lines.
    QWidget::setTabOrder(ozelKod(), merkez());
    // The calls follow the chain from front to back, special code, centre, description, lines,
    // because each one places its second widget right after its first.
    QWidget::setTabOrder(merkez(), aciklama());
    QWidget::setTabOrder(aciklama(), grid());
    hesapKodu()->setObjectName(QStringLiteral("kasaKodu"));

    setUpLines({{QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü"), -1},
                {QStringLiteral("CARI"), QStringLiteral("İlgili Kodu"), -1},
                {QStringLiteral("ILGILI"), QStringLiteral("İlgili Adı"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                {QStringLiteral("PARABIRIMI"), QStringLiteral("P. Birimi"), -1},
                {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 5},
                {QStringLiteral("NET_TUTAR"), QStringLiteral("Net Tutar"), 2}},
               {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, 5, [] { return lookup(Connection::main(), Lookup::Currencies); },
               {QStringLiteral("PARABIRIMI"), QStringLiteral("PARAKUR")});
    turAdlariniGoster();
    grid()->setColumnWidth(0, 110);
    grid()->setColumnWidth(2, 180);

    setBarCaptions(QStringLiteral("Kasa Fişi"), QStringLiteral("Fiş Hareket"));
    // The slip kind is copied into the lambda, so the finder does not reach back into this form.
    // The list window lives just for the call, and its choice is returned before it is destroyed.
    setFinder([tur = m_fis->tur()](QWidget* parent) {
        KasaFisListesi liste(tur, parent);
        return liste.secimYap();
    });
    setPrint([this] { runAction([this] { yazdir(); }); });
    showHeader();
}

// An empty result means that the picker was left without a choice, which differs from an empty
// code.
std::optional<QString> KasaFisFormu::pickAccount()
{
    const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0")});
    return kasa ? std::optional<QString>(kasa->kasaKodu) : std::nullopt;
}

QString KasaFisFormu::accountName(const QString& kod) const
{
    return m_fis->kasaAdi(kod);
}

void KasaFisFormu::lineColumnEntered(int column, int)
{
    // Entering the counterpart column runs the picker of the line's kind.
    if (column != linesModel()->columnOf(QStringLiteral("CARI")))
        return;
    // A bank account on a receipt leaves the cursor on its name, which the
    // database fills.
    runLater([this] {
        // Without a counterpart chosen the cursor is not moved on, so the user stays where the
        // picker was opened.
        if (!m_fis->ilgiliSec())
            return;
        // Read after the picker has run. Both tests must hold: a bank line on a slip of another
        // kind goes on to ACIKLAMA, as does a line of another kind on a receipt.
        const bool bankaTahsilat = m_fis->tur() == KasaFisTuru::Tahsilat
            && document().lines().toInt(QStringLiteral("ISLEMKODU")) == treasury::kasaSatir::Banka;
        moveToLineField(bankaTahsilat ? QStringLiteral("ILGILI") : QStringLiteral("ACIKLAMA"));
    });
}

bool KasaFisFormu::yazdir()
{
    const QSqlDatabase& db = document().database();
    // Read anew at each printing, so a changed print setting applies to the next print without
    // reopening the slip.
    const treasury::KasaFisParametre p = treasury::KasaFisParametre::oku(db);
    // The first argument says whether text is wanted; the two lambdas make the text and the
    // document from the slip's key. They capture p and db by reference, so they must not be kept
    // beyond this call.
    return printSaved(
        report::isTextPrint(p.YAZDIRMA_TIPI),
        [&](qint64 key) { return treasury::kasaFisMetni(m_fis->tanim().tur, p, treasury::kasaFisBilgisi(db, key)); },
        [&](qint64 key) { return treasury::kasaFisDokumu(db, key); });
}

} // namespace darvo
