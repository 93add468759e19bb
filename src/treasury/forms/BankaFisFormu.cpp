/*
 * Drives the window of a bank slip, entry or exit by the kind it is given, on top of a BankaFisi
 * that holds the slip's data. The constructor sets the callbacks for line kind and rate, then
 * kur() builds the header, line grid, footer, printing and finder and shows the header for the
 * first time. After that the form mostly relays: showHeader() asks the slip object for bank and
 * staff details, lineColumnEntered() starts its selections, and yazdir() prints by the slip's key.
 */
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/TurListesiFormlari.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"
#include "shell/ShellLookups.h"
#include "shell/forms/TF_Kur_Secim.h"
#include "treasury/BankaFisRaporlari.h"
#include "treasury/BankaFisMetni.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/report/TextPrinting.h"

#include <QLabel>
#include <QTableView>

#include "ui/MessageBoxes.h"
#include "treasury/TreasuryPicks.h"
#include <QHBoxLayout>
#include <QLineEdit>

namespace darvo {

using treasury::BankaFisi;
using treasury::BankaFisTuru;

BankaFisFormu::BankaFisFormu(BankaFisTuru tur, QWidget* parent)
    : ParaFisFormu(std::make_unique<BankaFisi>(Connection::main(), tur), parent),
      m_kasalar(Connection::main(), QStringLiteral("KASA"), QStringLiteral("KASAKODU"), QStringLiteral("KASAADI"))
{
    // The shared popup of the bank line kinds, narrowed to the kinds this
    // slip offers.
    turSor = [this](const QList<QPair<int, QString>>& kinds, const QPoint& at) {
        return HareketTipiPopup::satirIcinSec(Connection::main(), treasury::HareketTipiTablosu::Banka, kinds, at,
                                              false, this);
    };
    kurSor = [this](const QDate& gun) { return TF_Kur_Secim::ParaVeKur(this, gun); };
    kur();
}

BankaFisFormu::~BankaFisFormu() = default;

void BankaFisFormu::kur()
{
    SlipHeader h = baslikliUstBilgi();
    h.account = QStringLiteral("BANKAKOD");
    h.accountCaption = QStringLiteral("Banka Kod :");
    h.nameCaption = QStringLiteral("Banka Adı :");
    h.noteCaption = QStringLiteral("Fiş Notu :");
    h.seriesKeepsCursor = true;
    const QSqlDatabase db = Connection::main();
    // The field gets an empty list first and is replaced once bankaAdlari() has returned. The
    // special codes are looked up second, so they stay empty too if the bank names throw.
    h.accountNames = Choices{};
    Choices ozelKodlar;
    runAction([&] {
        h.accountNames = treasury::bankaAdlari(db);
        ozelKodlar = lookup(db, Lookup::SlipSpecialCodes);
    });
    buildHeader(h, {}, ozelKodlar);
    hesapKodu()->setObjectName(QStringLiteral("bankaKodu"));
    hesapAdi()->setObjectName(QStringLiteral("bankaAdi"));
    m_sube = namedLabel(QStringLiteral("sube"));
    m_hesapNo = namedLabel(QStringLiteral("hesapNo"));
    m_yetkili = namedLabel(QStringLiteral("yetkili"));
    m_personel = namedLabel(QStringLiteral("personel"));
    m_ortGun = namedLabel(QStringLiteral("ortGun"));
    m_ortVade = namedLabel(QStringLiteral("ortVade"));
    addLeftRow(QStringLiteral("Şube :"), m_sube);
    addLeftRow(QStringLiteral("Hesap No :"), m_hesapNo);
    addLeftRow(QStringLiteral("Yetkili Adı :"), m_yetkili);
    addRightRow(QStringLiteral("Personel :"), m_personel);

    setUpLines(bordroLineColumns(QStringLiteral("Tipi"), {{QStringLiteral("PARAKUR"), QStringLiteral("Para Kur"), 5},
                                                          {QStringLiteral("NET_TUTAR"), QStringLiteral("Net Tutar"), 2},
                                                          {QStringLiteral("S_MERKEZI"), QStringLiteral("S Merkezi"), -1}}),
               {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, 5, [] { return lookup(Connection::main(), Lookup::Currencies); },
               {QStringLiteral("PARAKUR"), QStringLiteral("NET_TUTAR")});
    turAdlariniGoster();
    // This has to stay a reference to the document's own dataset: the column callback below
    // captures it and is used after kur() has returned, when a local copy would be gone.
    Dataset& l = document().lines();
    // The cash box and the centre by name.
    linesModel()->setColumnText(1, [this, &l](int row) {
        // Only the displayed text becomes the name; the field keeps the code. Trimming lets a code
        // stored with padding blanks still find its cash box.
        return m_kasalar.name(l.valueAt(row, l.fieldIndex(QStringLiteral("KASAKODU"))).toString().trimmed());
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("S_MERKEZI"),
                    lookup(Connection::main(), Lookup::ActiveCentres));
    vadeGunOlarakGoster();
    // The exit slip shows the rate with up to five decimals.
    if (m_fis->tur() == BankaFisTuru::Cikis)
        linesModel()->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    grid()->setColumnWidth(0, 90);
    grid()->setColumnWidth(4, 85);
    // Positions 0 to 3 put the two captioned averages, in this order, ahead of whatever the footer
    // already holds.
    footer()->insertWidget(0, new QLabel(QStringLiteral("Ort. Gün :"), body()));
    footer()->insertWidget(1, m_ortGun);
    footer()->insertWidget(2, new QLabel(QStringLiteral("Ort. Vade :"), body()));
    footer()->insertWidget(3, m_ortVade);

    setBarCaptions(QStringLiteral("Bordro"), QStringLiteral("Bordro Hareket"));
    setPrint([this] { runAction([this] { yazdir(); }); });
    // The slip list of the kind shows the slip chosen in it here.
    setFinder([this](QWidget*) {
        // The list form's name is built from the slip's form class plus "_Liste", so renaming
        // either class or its registration breaks F10.
        openRegistered(m_fis->tanim().formSinifi + QStringLiteral("_Liste"), m_fis->tanim().listeBasligi);
        return QString();
    });
    // Comes last because it writes to the labels created above. Called from the constructor, it
    // resolves to this class's version, so an override in a derived window would not run at this
    // point.
    showHeader();
}

// With no header shown every label set here is blanked, so details of the slip shown before cannot
// linger. A null average is shown as blank too, not as a zero or an invalid date.
void BankaFisFormu::showHeader()
{
    SlipForm::showHeader();
    runAction([this] {
        Dataset& h = document().header();
        const bool var = headerShown();
        const auto banka = var ? m_fis->banka(h.text(QStringLiteral("BANKAKOD"))) : BankaFisi::BankaBilgisi{};
        m_sube->setText(banka.sube);
        m_hesapNo->setText(banka.hesapNo);
        m_yetkili->setText(banka.yetkili);
        m_ortGun->setText(var && !h.isNull(QStringLiteral("ORT_GUN")) ? h.text(QStringLiteral("ORT_GUN")) : QString());
        m_ortVade->setText(var && !h.isNull(QStringLiteral("ORT_VADE"))
                               ? formatDate(h.date(QStringLiteral("ORT_VADE")))
                               : QString());
        m_personel->setText(var ? m_fis->personelAdi(h.text(QStringLiteral("PERSONEL"))) : QString());
    });
}

QString BankaFisFormu::accountName(const QString& kod) const
{
    return m_fis->banka(kod).adi;
}

// Closing the picker without a choice is passed on as nullopt, which keeps it distinct from an
// empty bank code.
std::optional<QString> BankaFisFormu::pickAccount()
{
    const auto banka = Pickers::pick<BankPicker>();
    return banka ? std::optional<QString>(banka->bankaKodu) : std::nullopt;
}

// Does nothing while the slip object is writing lines itself, since the rows it adds would
// otherwise start pickers. Both selections are deferred with runLater, so no picker opens in the
// middle of the grid's own column change.
void BankaFisFormu::lineColumnEntered(int column, int)
{
    // Entering the cash or counterpart column of a line being entered runs
    // the picker of its kind; entering the due date of a line that is not a
    // cheque or note asks for the date.
    if (m_fis->satirlarYaziliyor())
        return;
    const QString alan = linesModel()->columns().value(column).field;
    if (alan == QStringLiteral("KASAKODU") || alan == QStringLiteral("PORTFOYNO")) {
        // A transfer goes on to its due date, the others to the description.
        runLater([this] {
            // The line is looked at when the deferred step runs, not when the column was entered.
            // The cursor moves on only if something was chosen and the line is still being edited;
            // otherwise it is left where it is.
            Dataset& l = document().lines();
            if (m_fis->ilgiliSec() && l.isEditing())
                moveToLineField(l.toInt(QStringLiteral("ISLEMKODU")) == treasury::bankaSatir::Virman
                                    ? QStringLiteral("VADE")
                                    : QStringLiteral("ACIKLAMA"));
        });
    } else if (alan == QStringLiteral("VADE") && !m_fis->evrakSatiri()) {
        // A chosen date sends the cursor on to the amount; without one this step does not move it.
        runLater([this] {
            if (m_fis->vadeSec())
                moveToLineField(QStringLiteral("TUTARI"));
        });
    }
}

void BankaFisFormu::rateChosen(int currency, const Decimal& rate)
{
    m_fis->kurSecildi(currency, rate);
}

bool BankaFisFormu::yazdir()
{
    const QSqlDatabase& db = document().database();
    // Read anew for each print, so a changed layout row applies without reopening the window.
    const treasury::BankaFisParametre p = treasury::BankaFisParametre::oku(db);
    // The first argument selects text or banded output, and each builder works from the slip's key
    // and the database instead of the window's fields. The builders capture p and db by reference,
    // so they may only be called before yazdir() returns.
    return printSaved(
        report::isTextPrint(p.YAZDIRMA_TIPI),
        [&](qint64 key) { return treasury::bankaFisMetni(m_fis->tur(), p, treasury::bankaFisBilgisi(db, key)); },
        [&](qint64 key) { return treasury::bankaBordroDokumu(db, treasury::bankaFisAnahtarKosulu(key)); });
}

} // namespace darvo
