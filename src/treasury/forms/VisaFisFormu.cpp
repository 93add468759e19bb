#include "treasury/forms/VisaFisFormu.h"
#include "treasury/forms/VisaFisListesi.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/TreasuryPicks.h"
#include "ui/ErrorReporting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>

namespace darvo {

using treasury::VisaFisTuru;

namespace {

// A rate cell: the stored rate shown with its percent sign, edited as the
// number alone.
class OranHucresi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // `value`: the rate as stored (the cell's edit value).
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return value.isNull() ? QString() : treasury::komisyonOraniMetni(Decimal::fromVariant(value));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = displayText(index.data(Qt::EditRole), option->locale);
    }
};

} // namespace

VisaFisFormu::VisaFisFormu(VisaFisTuru tur, QWidget* parent)
    : SlipForm(std::make_unique<Document>(Connection::main(), treasury::visaFisiTanimi(tur)), parent), m_tur(tur),
      m_bankalar(Connection::main(), QStringLiteral("BANKA"), QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"))
{
    setObjectName(tur == VisaFisTuru::Tahsil ? QStringLiteral("TF_Banka_Visa_Tahsil")
                                             : QStringLiteral("TF_Banka_Firma_Visa_Odeme"));
    setWindowTitle(treasury::visaFisBasligi(tur));
    setRightsCode(document().spec().rightsCode);
    kur();
}

VisaFisFormu::~VisaFisFormu() = default;

void VisaFisFormu::kur()
{
    const QSqlDatabase db = Connection::main();
    SlipHeader h;
    h.title = treasury::visaFisUstYazisi(m_tur);
    h.account = QStringLiteral("BANKAKOD");
    h.accountCaption = QStringLiteral("Baka Kodu :");
    h.nameCaption = QStringLiteral("Banka  Adı :");
    h.numberCaption = QStringLiteral("Makbuz No:");
    h.noteCaption = QStringLiteral("Açıklma ");
    h.specialCodeCaption = QStringLiteral("Özel kod :");
    h.totalCaption = QStringLiteral("Toplam Tutar");
    Choices ozelKodlar;
    h.accountNames = Choices{};
    runAction([&] {
        h.accountNames = treasury::bankaAdlari(db);
        ozelKodlar = lookup(db, Lookup::SlipSpecialCodes);
    });
    buildHeader(h, {}, ozelKodlar);
    // The title keeps its leading blanks.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text() == h.title.trimmed())
            l->setText(h.title);
    }
    // "<Seçimsiz>" in the name box while no account is chosen.
    if (QComboBox* ad = hesapAdiKutusu(); ad && ad->lineEdit())
        ad->lineEdit()->setPlaceholderText(QStringLiteral("<Seçimsiz>"));

    setUpLines({{QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi"), -1},
                {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno"), -1},
                {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2},
                {QStringLiteral("VADE"), QStringLiteral("Vade"), -1},
                {QStringLiteral("KOMISYON"), QStringLiteral("K. Oran"), -1},
                {QStringLiteral("KOMISYONTUTARI"), QStringLiteral("Komisyon "), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}},
               {}, -1, {}, {});
    DatasetGridModel* m = linesModel();
    Dataset& l = document().lines();
    // The kind and what the item brings are shown, not typed; the company
    // card's description too.
    QStringList saltOkunur{QStringLiteral("ISLEMTIPI"), QStringLiteral("TUTAR"), QStringLiteral("VADE")};
    if (m_tur == VisaFisTuru::FirmaOdeme)
        saltOkunur << QStringLiteral("ACIKLAMA");
    m->setReadOnlyFields(saltOkunur);
    // "K. Oran" shows "% 2", typed as the plain number.
    grid()->setItemDelegateForColumn(m->columnOf(QStringLiteral("KOMISYON")), new OranHucresi(grid()));
    setKindNames([](int tip) { return treasury::visaIslemTipiAdi(tip); });
    m->setColumnText(m->columnOf(QStringLiteral("VADE")), [&l](int row) {
        const QVariant v = l.valueAt(row, l.fieldIndex(QStringLiteral("VADE")));
        return v.isNull() ? QString() : formatDate(v.toDate());
    });
    // The commission the line costs: amount × rate / 100.
    m->setColumnText(m->columnOf(QStringLiteral("KOMISYONTUTARI")), [&l](int row) {
        return formatAmount(treasury::komisyonTutari(
            Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("TUTAR")))),
            Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("KOMISYON"))))));
    });
    setLineColumnWidths({130, 90, 100, 85, 60, 90});
    // Down on a new line adds none under it; Up drops a line without item.
    setEmptyLineField(QStringLiteral("PORTFOYNO"));
    setBarCaptions(QStringLiteral("Visa Baslik"), QStringLiteral("Fiş Hareket"));
    // Card slips are not printed: F9 does nothing.
    setFinder([this](QWidget* parent) { return visaFisiBul(m_tur, parent); });
    // Every new slip shows the number it will get, the one F2 starts too.
    document().header().afterInsert += [this](Dataset&) {
        if (!closing())
            runAction([this] { document().proposeNumber(); });
    };
    showHeader();
}

void VisaFisFormu::FormActivate()
{
    SlipForm::FormActivate();
    Dataset& h = document().header();
    // A new slip shows the number it will get; the database gives it.
    if (!closing() && h.isActive() && h.state() == Dataset::State::Insert) {
        runAction([this] { document().proposeNumber(); });
        showHeader();
    }
    // A card's button names the account: the user goes on with the date.
    if (!closing() && h.isActive() && h.state() == Dataset::State::Insert
        && !h.text(QStringLiteral("BANKAKOD")).trimmed().isEmpty())
        tarih()->setFocus();
}

std::optional<QString> VisaFisFormu::pickAccount()
{
    CardAccountArgs a;
    a.firma = m_tur == VisaFisTuru::FirmaOdeme;
    const auto hesap = Pickers::pick<CardAccountPicker>(a);
    if (!hesap || hesap->bankaKodu.trimmed().isEmpty())
        return std::nullopt;
    return hesap->bankaKodu;
}

QString VisaFisFormu::accountName(const QString& code) const
{
    return code.trimmed().isEmpty() ? QString() : m_bankalar.name(code.trimmed());
}

void VisaFisFormu::lineColumnEntered(int column, int)
{
    if (m_dolduruluyor)
        return;
    if (linesModel()->columns().value(column).field == QStringLiteral("PORTFOYNO"))
        runLater([this] { bekleyenleriSec(); });
}

void VisaFisFormu::bekleyenleriSec()
{
    Dataset& l = document().lines();
    if (!l.isEditing())
        return;
    const Dataset& h = document().header();
    PendingCardArgs a;
    a.tur = treasury::visaTuruOf(m_tur);
    a.bankaKodu = h.text(QStringLiteral("BANKAKOD")).trimmed();
    a.fisTarihi = h.value(QStringLiteral("TARIH")).toDate();
    const auto secilen = Pickers::pick<PendingCardPicker>(a);
    if (!secilen || secilen->isEmpty() || !l.isEditing())
        return;
    m_dolduruluyor = true;
    const auto bitti = qScopeGuard([this] { m_dolduruluyor = false; });
    treasury::visaSatirlariniYaz(document(), m_tur, *secilen,
                                 [this](const QString& neden) { port().warn(QStringLiteral("Hata"), neden); });
    showHeader();
    moveToLineField(QStringLiteral("ISLEMTIPI"));
    grid()->setFocus();
}

} // namespace darvo
