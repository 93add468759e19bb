/*
 * Lets the user mark card items waiting at a bank account and hands the marked ones to the caller.
 * The constructor builds the account boxes and date ranges, binds the grid to the list inside
 * m_bekleyenler and lists once. From then on searchItems() turns the boxes into a filter, opens
 * the list again and drops the marks that no longer apply. Keys pass through pickerKey(), which
 * can stop a mark before the base picker sees it.
 */
#include "treasury/forms/BekleyenVisaFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Formats.h"
#include "treasury/forms/BankaFiltreParcalari.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace darvo {

using treasury::BekleyenVisalar;

BekleyenVisaFormu::BekleyenVisaFormu(const QSqlDatabase& db, const PendingCardArgs& args, QWidget* parent)
    : DueItemPicker(parent), m_args(args), m_bekleyenler(db, args.tur)
{
    // Only the member copy is corrected. pickerKey() compares due dates with this date, so a slip
    // without a valid one is judged as of today.
    if (!m_args.fisTarihi.isValid())
        m_args.fisTarihi = QDate::currentDate();
    setObjectName(args.tur == treasury::VisaTuru::Tahsil ? QStringLiteral("TF_Banka_Visa_Tahsil_Liste")
                                                         : QStringLiteral("TF_Banka_Firma_Visa_Odeme_Liste"));
    setWindowTitle(BekleyenVisalar::baslik(args.tur));

    const CariSuzgecKutulari cari = cariSuzgecKutulari(db, this);
    CariKod = cari.kod;
    CariAdi = cari.ad;
    addSearchWidget(QStringLiteral("Cari Kod :"), CariKod);
    addSearchWidget(QStringLiteral("Cari Adı :"), CariAdi);
    addRanges();
    // The due-date range applies from the start, the entry date's does not.
    VadeSiniri->setChecked(true);
    addMarkingButtons();
    setMarkedTotalCaption(QStringLiteral("Seçilen Kayıt Tutarı : "));

    auto* model = new DatasetModel(&m_bekleyenler.liste(), this);
    model->setColumns({{QStringLiteral("TARIHI"), QStringLiteral("Tarih")},
                       {QStringLiteral("PORTFOYNO"), QStringLiteral("Porfoyno")},
                       {QStringLiteral("BANKAKODU"), QStringLiteral("Banka")},
                       {QStringLiteral("CARI"), QStringLiteral("Cari")},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                       {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                       {QStringLiteral("VADE"), QStringLiteral("Vade")},
                       {QStringLiteral("DURUMU"), QStringLiteral("Durum")},
                       {QStringLiteral("KOMISYON"), QStringLiteral("Komisyon ")}});
    // Widths and the text functions below address columns by their position in setColumns(): 7 is
    // DURUMU and 8 is KOMISYON. Inserting or moving a column means renumbering them.
    MarkingModel* view = setUpItemList(m_bekleyenler.liste(), model, QStringLiteral("PORTFOYNO"),
                                       {{0, 90}, {1, 80}, {2, 90}, {3, 120}, {4, 220}});
    // Every listed item waits.
    view->setColumnText(7, [](const QVariant&) { return QStringLiteral("Bekliyor"); });
    view->setColumnText(8, [](const QVariant& v) {
        // "%2.5": up to five decimals, no trailing zeros.
        return QStringLiteral("%") + withoutTrailingZeros(formatAmount(Decimal::fromVariant(v), 5));
    });
    // An account chosen in either box lists again.
    connect(CariKod, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    // Stays last, because searchItems() reads the boxes and the ranges set up above.
    listFirst();
}

BekleyenVisaFormu::~BekleyenVisaFormu() = default;

std::optional<QList<treasury::BekleyenVisa>> BekleyenVisaFormu::sec(const PendingCardArgs& args)
{
    // The form is a temporary that lives until this statement ends, so the items are returned by
    // value before it is destroyed.
    return BekleyenVisaFormu(Connection::main(), args, QApplication::activeWindow()).pick();
}

void BekleyenVisaFormu::searchItems()
{
    treasury::BekleyenFiltresi f;
    f.bankaKodu = m_args.bankaKodu;
    // The code is the entry's data, not its visible text; with no entry chosen it is an empty
    // string.
    f.cariKod = CariKod->currentData().toString();
    const ItemRanges r = ranges();
    f.vadeBas = r.dueFrom;
    f.vadeBit = r.dueTo;
    f.tarihBas = r.from;
    f.tarihBit = r.to;
    m_bekleyenler.listele(f);
    dropUnlistedMarks();
}

bool BekleyenVisaFormu::pickerKey(int key)
{
    // Space is checked only while the grid has the focus; in the filter boxes it goes straight to
    // the base class.
    if (key == Qt::Key_Space && focusWidget() == Liste) {
        // The tests below run in order: a missing row is ruled out before its mark and due date
        // are read, and the question comes last so that it appears only when it matters. Answering
        // no returns true, which ends the key here and leaves the row unmarked.
        const int row = chosenRow();
        // Marking an item before its due date costs the commission: asked
        // first; unmarking never is.
        if (row >= 0 && !isMarked(row) && treasury::vadesiGelmemis(m_bekleyenler.vadeOf(row), m_args.fisTarihi)
            && !evetHayir(treasury::vadesiGelmemisSorusu()))
            return true;
    }
    return DueItemPicker::pickerKey(key);
}

} // namespace darvo
