#include "portfolio/forms/CekSenetFisFormu.h"
#include "portfolio/forms/CekSenetFisListesi.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "portfolio/CekSenetBaskilari.h"
#include "portfolio/PortfolioPicks.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/TreasuryPicks.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace darvo {

using portfolio::CekSenetFisi;
using portfolio::CekSenetFisTuru;

namespace {

// Stands in for the window's port while the window is being made.
class KurulumPortu : public UserPort {
public:
    bool allowed(const QString&, QChar) override { return false; }
    void warn(const QString&, const QString&) override {}
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return std::nullopt; }
    void focus(const QString&) override {}
};

KurulumPortu& kurulumPortu()
{
    static KurulumPortu port;
    return port;
}

struct CekSenetFisGorunumu {
    const char* pencere;
    const char* baslik;
};

CekSenetFisGorunumu cekSenetFisGorunumu(CekSenetFisTuru tur)
{
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return {"Çek Senet İşlemleri", "Çek Senet İşlemleri"};
    case CekSenetFisTuru::Toplu:
        return {"Toplu Çek Senet İşlemleri", "Toplu Çek / Senet İşlemleri"};
    case CekSenetFisTuru::Banka:
        break;
    }
    return {"Banka Çek Senet İşlemleri", "Banka Çek / Senet İşlemleri"};
}

} // namespace

CekSenetFisFormu::CekSenetFisFormu(CekSenetFisTuru tur, QWidget* parent)
    : CekSenetFisFormu(std::make_unique<CekSenetFisi>(Connection::main(), tur, kurulumPortu()), parent)
{
}

CekSenetFisFormu::CekSenetFisFormu(std::unique_ptr<CekSenetFisi> fis, QWidget* parent)
    : SlipForm(fis->belgeyiVer(), parent), m_fis(std::move(fis)),
      m_kasalar(Connection::main(), QStringLiteral("KASA"), QStringLiteral("KASAKODU"), QStringLiteral("KASAADI")),
      m_cariler(Connection::main(), QStringLiteral("CARI_BASLIK"), QStringLiteral("CARIKOD"), QStringLiteral("ADISOYADI"))
{
    m_fis->portuDegistir(port());
    setWindowTitle(QString::fromUtf8(cekSenetFisGorunumu(m_fis->tur()).pencere));
    setRightsCode(document().spec().rightsCode);
    // The type popup at the edited row, 39 pixels from the screen's left
    // edge and never above 195, with the slip's own types and names.
    turSor = [](const QList<QPair<int, QString>>& kinds, const QPoint& at) {
        ChequeNoteOperationType::Args a;
        a.x = 39;
        a.y = std::max(at.y(), 195);
        a.turler = kinds;
        const auto cevap = Pickers::pick<ChequeNoteOperationType>(a);
        if (!cevap)
            return QString();
        return cevap->kaydet ? QStringLiteral("kay") : QString::number(cevap->tip);
    };
    kur();
}

CekSenetFisFormu::~CekSenetFisFormu() = default;

void CekSenetFisFormu::kur()
{
    const CekSenetFisTuru tur = m_fis->tur();
    const QSqlDatabase db = Connection::main();
    SlipHeader h;
    h.title = QString::fromUtf8(cekSenetFisGorunumu(tur).baslik);
    h.numberCaption = tur == CekSenetFisTuru::Toplu ? QStringLiteral("Makbuz No :") : QStringLiteral("Makbuz No:");
    h.noteCaption = QStringLiteral("Açıklma :");
    if (tur == CekSenetFisTuru::Toplu) {
        h.specialCodeCaption = QStringLiteral("Özel kod :");
        h.totalCaption = QStringLiteral("Toplam Tutar ");
    }
    Choices adlar;
    runAction([&] {
        if (tur == CekSenetFisTuru::Islem) {
            adlar = accountNameChoices(db);
        } else if (tur == CekSenetFisTuru::Banka) {
            for (const auto& [kod, ad] : treasury::bankaHesaplari(db))
                adlar.append({kod, ad});
        }
    });
    if (tur == CekSenetFisTuru::Islem) {
        h.account = QStringLiteral("CARIKOD");
        h.accountCaption = QStringLiteral("Cari Kodu :");
        h.nameCaption = QStringLiteral("Cari Adı :");
    } else if (tur == CekSenetFisTuru::Banka) {
        h.account = QStringLiteral("BANKAKOD");
        h.accountCaption = QStringLiteral("Baka Kodu :");
        h.nameCaption = QStringLiteral("Banka  Adı :");
    }
    h.accountNames = adlar;
    Choices ozelKodlar;
    runAction([&] { ozelKodlar = lookup(db, Lookup::SlipSpecialCodes); });
    buildHeader(h, {}, ozelKodlar);
    // Leaving the number of a new slip empty brings the cursor back.
    keepFocusWhileEmpty(numara());
    // A new slip starts at its account or bank; the bulk slip, which has
    // none, at its number.
    if (tur == CekSenetFisTuru::Toplu)
        setNewSlipField(QStringLiteral("DOSYANO"));

    QList<DatasetModel::Column> kolonlar{{QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), -1}};
    if (tur != CekSenetFisTuru::Banka)
        kolonlar << DatasetModel::Column{QStringLiteral("KASAKODU"), QStringLiteral("Kasa"), -1};
    if (tur == CekSenetFisTuru::Toplu)
        kolonlar << DatasetModel::Column{QStringLiteral("CARIKOD"), QStringLiteral("Cari Ad Soyad"), -1};
    if (tur == CekSenetFisTuru::Banka) {
        kolonlar << DatasetModel::Column{QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno"), -1}
                 << DatasetModel::Column{QStringLiteral("VADE"), QStringLiteral("Vade"), -1}
                 << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}
                 << DatasetModel::Column{QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2};
    } else {
        kolonlar << DatasetModel::Column{QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No"), -1}
                 << DatasetModel::Column{QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2}
                 << DatasetModel::Column{QStringLiteral("VADE"), QStringLiteral("Vade"), -1}
                 << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1};
    }
    setUpLines(kolonlar, {}, -1, {}, {});
    // What an item brings is shown, not typed; the cash account and the
    // bulk line's account come from their pickers.
    QStringList saltOkunur{QStringLiteral("TUTAR"), QStringLiteral("VADE"), QStringLiteral("ACIKLAMA"),
                           QStringLiteral("KASAKODU"), QStringLiteral("CARIKOD")};
    if (tur == CekSenetFisTuru::Toplu)
        saltOkunur << QStringLiteral("PORTFOYNO");
    linesModel()->setReadOnlyFields(saltOkunur);
    setKindNames([tur](int tip) { return portfolio::cekSenetIslemTipiAdi(tur, tip); });
    Dataset& l = document().lines();
    DatasetGridModel* m = linesModel();
    if (const int c = m->columnOf(QStringLiteral("KASAKODU")); c >= 0)
        m->setColumnText(c, [this, &l](int row) {
            return m_kasalar.name(l.valueAt(row, l.fieldIndex(QStringLiteral("KASAKODU"))).toString().trimmed());
        });
    if (const int c = m->columnOf(QStringLiteral("CARIKOD")); c >= 0)
        m->setColumnText(c, [this, &l](int row) {
            return m_cariler.name(l.valueAt(row, l.fieldIndex(QStringLiteral("CARIKOD"))).toString().trimmed());
        });
    m->setColumnText(m->columnOf(QStringLiteral("VADE")), [&l](int row) {
        const QVariant v = l.valueAt(row, l.fieldIndex(QStringLiteral("VADE")));
        return v.isNull() ? QString() : formatDate(v.toDate());
    });
    // The type by its name on this slip, read as text.
    Choices turler;
    for (const auto& [tip, adi] : m_fis->popupTurleri())
        turler.append({tip, adi});
    m->setChoices(QStringLiteral("ISLEMTIPI"), turler);
    if (tur == CekSenetFisTuru::Banka) {
        // The bank line's type is chosen in its cell.
        new ChoiceCells(grid(), m, QStringLiteral("ISLEMTIPI"), turler);
        setLineColumnWidths({130, 110, 85, 300, 110});
    } else if (tur == CekSenetFisTuru::Toplu) {
        setLineColumnWidths({130, 150, 200, 100, 110, 85});
    } else {
        setLineColumnWidths({130, 150, 110, 110, 85});
    }
    // Down on a new line adds none under it; Up drops a line without item.
    setEmptyLineField(QStringLiteral("PORTFOYNO"));

    setBarCaptions(QStringLiteral("Çek/Senet"), QStringLiteral("Hareket"));
    setPrint([this] { runAction([this] { yazdir(); }); });
    setFinder([this, tur](QWidget* parent) {
        const QString no = cekSenetFisiBul(tur, parent);
        // The transaction and bulk slips start a new slip when nothing was
        // chosen; the bank slip stays where it was.
        if (no.isEmpty() && tur != CekSenetFisTuru::Banka) {
            Dataset& b = document().header();
            if (!b.isEditing())
                b.append();
        }
        return no;
    });
    showHeader();
}

void CekSenetFisFormu::FormActivate()
{
    SlipForm::FormActivate();
    // A card's button names the account or bank: the user goes on with the
    // date.
    Dataset& h = document().header();
    const QString alan = document().spec().openerAccountField;
    if (!closing() && h.isActive() && h.state() == Dataset::State::Insert && !alan.isEmpty()
        && !h.text(alan).trimmed().isEmpty())
        tarih()->setFocus();
}

std::optional<QString> CekSenetFisFormu::pickAccount()
{
    if (m_fis->tur() == CekSenetFisTuru::Banka) {
        const auto banka = Pickers::pick<BankPicker>();
        return banka ? std::optional<QString>(banka->bankaKodu) : std::nullopt;
    }
    const auto cari = Pickers::pick<AccountPicker>();
    return cari ? std::optional<QString>(cari->code) : std::nullopt;
}

QString CekSenetFisFormu::accountName(const QString& code) const
{
    return m_fis->hesapAdi(code);
}

void CekSenetFisFormu::lineStarted()
{
    // The lines a fill appends, and the bank slip's, take no popup.
    if (m_fis->dolduruluyor() || m_fis->tur() == CekSenetFisTuru::Banka)
        return;
    moveToLineField(QStringLiteral("ISLEMTIPI"));
    const QString cevap = askLineKind(
        [this] {
            QList<int> t;
            for (const auto& p : m_fis->popupTurleri())
                t << p.first;
            return t;
        }(),
        [tur = m_fis->tur()](int tip) { return portfolio::cekSenetIslemTipiAdi(tur, tip); });
    // F2 in the popup is F2 of the slip: the slip is finished and the next
    // one starts where a new slip starts.
    if (cevap == QStringLiteral("kay")) {
        runLater([this] { formKeys(Qt::Key_F2, Qt::NoModifier); });
        return;
    }
    runLater([this, cevap] {
        if (m_fis->turSecildi(cevap) && document().lines().isEditing())
            moveToLineField(QStringLiteral("KASAKODU"));
        grid()->setFocus();
    });
}

QString CekSenetFisFormu::evrakAlani() const
{
    return m_fis->tur() == CekSenetFisTuru::Toplu ? QStringLiteral("CARIKOD") : QStringLiteral("PORTFOYNO");
}

void CekSenetFisFormu::lineColumnEntered(int column, int)
{
    if (m_fis->dolduruluyor())
        return;
    const QString alan = linesModel()->columns().value(column).field;
    if (alan == QStringLiteral("KASAKODU")) {
        // A type that takes a cash account asks for it; the others go on to
        // their item.
        runLater([this] {
            if (!document().lines().isEditing())
                return;
            if (m_fis->kasaSorulur())
                m_fis->kasaSec();
            if (document().lines().isEditing())
                moveToLineField(evrakAlani());
        });
    } else if (alan == evrakAlani()) {
        runLater([this] { evrakSec(); });
    }
}

void CekSenetFisFormu::evrakSec()
{
    Dataset& l = document().lines();
    if (!l.isEditing())
        return;
    const int tip = l.toInt(QStringLiteral("ISLEMTIPI"));
    const auto yazilan = m_fis->evrakSec();
    if (!yazilan)
        return;
    showHeader();
    moveToLineField(m_fis->doldurmaSonrasiAlan(tip));
    grid()->setFocus();
}

bool CekSenetFisFormu::yazdir()
{
    // The saved slip as the database holds it: as text when its layout row
    // says so (never the bulk slip, which has no layout), else its print-out.
    const QSqlDatabase db = document().database();
    const CekSenetFisTuru tur = m_fis->tur();
    const auto p = portfolio::CekSenetFisParametre::oku(db, tur);
    return printSaved(
        p.metinle(),
        [&](qint64 no) { return portfolio::cekSenetFisMetni(p, portfolio::cekSenetFisBilgisi(db, tur, no)); },
        [&](qint64 no) { return portfolio::cekSenetFisDokumu(db, tur, no); });
}

} // namespace darvo
