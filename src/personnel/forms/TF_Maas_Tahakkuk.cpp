/*
 * Runs the salary accrual slip on top of the common slip form. The window owns the rule object,
 * while the base works with the document that object hands out. The choice of an employee or a
 * month goes to the rule object, and the boxes and amounts are then read again from the header
 * dataset, which also signals its own changes. On activation the open request decides between a
 * slip for a given employee, a new slip and an existing one.
 */
#include "personnel/forms/TF_Maas_Tahakkuk.h"

#include "accounts/AccountLookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "personnel/MaasTahakkukDokumu.h"
#include "personnel/forms/TF_Maas_Tahakkuk_Liste.h"
#include "treasury/TreasuryLookups.h"
#include "ui/ChoiceCells.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace darvo {

using personnel::MaasTahakkuku;

// The base needs the rule object's document at construction, so the object is made first and
// passed to the constructor below.
TF_Maas_Tahakkuk::TF_Maas_Tahakkuk(QWidget* parent)
    : TF_Maas_Tahakkuk(std::make_unique<MaasTahakkuku>(Connection::main()), parent)
{
}

// The base is initialised before m_kural, so belgeyiVer() is called while `kural` still holds the
// object; only then is it moved into the member.
TF_Maas_Tahakkuk::TF_Maas_Tahakkuk(std::unique_ptr<MaasTahakkuku> kural, QWidget* parent)
    : SlipForm(kural->belgeyiVer(), parent), m_kural(std::move(kural))
{
    setWindowTitle(QStringLiteral("Maaş Tahakkuk"));
    setRightsCode(document().spec().rightsCode);
    // Closing asks nothing: the accrual is kept as it was saved.
    setClosesWithoutAsking();

    SlipHeader h;
    h.title = QStringLiteral("PERSONEL MAAŞ TAHAKKUK");
    h.account = QStringLiteral("PERSONELKODU");
    h.accountCaption = QStringLiteral("Personel Kodu :");
    h.nameCaption = QStringLiteral("Adı Soyadı :");
    h.centre = true;
    h.seriesKeepsCursor = true;
    h.totalCaption = QStringLiteral("Tahakkuk Toplamı :");
    buildHeader(h, lookup(Connection::main(), Lookup::ActiveCentres), {});
    hesapKodu()->setObjectName(QStringLiteral("personelKodu"));

    m_donem = new QComboBox(body());
    m_donem->setObjectName(QStringLiteral("donem"));
    // The month's name is shown and its number kept as item data, by which showHeader() finds the
    // entry again.
    for (const auto& [ay, ad] : lookup(Connection::main(), Lookup::Months))
        m_donem->addItem(ad, ay);
    addRightRow(QStringLiteral("Dönem :"), m_donem);
    // Comes only from the user's choice, so the index set by showHeader() is not taken for a new
    // choice of month.
    connect(m_donem, &QComboBox::activated, this, [this](int i) {
        runAction([this, i] {
            // Choosing a month changes the slip, so the header is put into editing first, unless
            // it already is.
            if (!document().header().isEditing())
                document().header().edit();
            m_kural->donemSec(m_donem->itemData(i).toInt());
        });
        // Shows what the header now holds, not what was picked: if the month was not taken, the
        // box goes back to the stored one.
        showHeader();
    });

    m_maas = new QLineEdit(body());
    m_maas->setObjectName(QStringLiteral("maas"));
    // The card's salary, shown only (not bound: a bound box takes typing
    // while the slip is changed); the cursor still stops in it on its way,
    // as in every box of the header but the two totals.
    m_maas->setReadOnly(true);
    addLeftRow(QStringLiteral("Aylık Maaşı :"), m_maas);
    auto* gunler = new QWidget(body());
    auto* gs = new QHBoxLayout(gunler);
    gs->setContentsMargins(0, 0, 0, 0);
    m_gun = new QLineEdit(gunler);
    m_gun->setObjectName(QStringLiteral("gun"));
    m_gunCalis = new QLineEdit(gunler);
    m_gunCalis->setObjectName(QStringLiteral("gunCalis"));
    headerFields().bind(m_gun, QStringLiteral("GUN"));
    headerFields().bind(m_gunCalis, QStringLiteral("GUN_CALIS"));
    gs->addWidget(m_gun);
    gs->addWidget(new QLabel(QStringLiteral("Çalışılan Gün :"), gunler));
    gs->addWidget(m_gunCalis);
    addLeftRow(QStringLiteral("Gün :"), gunler);

    // Enter walks the header's own boxes before the lines: the month, the
    // salary, the days.
    QWidget::setTabOrder(merkez(), m_donem);
    // Each call puts its second box right after its first, so the pairs have to form one unbroken
    // chain from the centre to the grid.
    QWidget::setTabOrder(m_donem, m_maas);
    QWidget::setTabOrder(m_maas, m_gun);
    QWidget::setTabOrder(m_gun, m_gunCalis);
    QWidget::setTabOrder(m_gunCalis, grid());

    m_maasTutari = namedLabel(QStringLiteral("maasTutari"));
    footer()->insertWidget(0, new QLabel(QStringLiteral("Çalışılan güne göre Maaş Tutarı :"), body()));
    footer()->insertWidget(1, m_maasTutari);
    // The stretch stands after the caption and the amount, which keeps them at the left and pushes
    // the rest of the footer to the right.
    footer()->insertStretch(2);
    // The salary for the days worked follows the days as they are typed.
    connect(&document().header(), &Dataset::rowChanged, this, [this] { tutariGoster(); });

    setUpLines({{QStringLiteral("ISLEMKODU"), QStringLiteral("İşlem Türü"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama "), -1},
                {QStringLiteral("BIRIM_MIKTAR"), QStringLiteral("Birim Miktar"), 2},
                {QStringLiteral("BIRIM"), QStringLiteral("Birim"), -1},
                {QStringLiteral("BIRIM_UCRET"), QStringLiteral("Birim Ücret"), 2},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2}},
               {QStringLiteral("TUTARI"), QStringLiteral("BIRIM_MIKTAR"), QStringLiteral("BIRIM_UCRET")}, -1, {}, {});
    m_turler = new ChoiceCells(grid(), linesModel(), QStringLiteral("ISLEMKODU"),
                               lookup(Connection::main(), Lookup::PersonnelMovementKinds));
    Choices birimler;
    // The word is both key and caption, so BIRIM holds the word itself. Rewording a unit here
    // would leave lines that carry the old word without a matching choice.
    for (const char* b : {"Gün", "Saat", "Dönem", "Ay"})
        birimler.append({QString::fromUtf8(b), QString::fromUtf8(b)});
    new ChoiceCells(grid(), linesModel(), QStringLiteral("BIRIM"), birimler);
    // In the order of the columns set up above; the widest, 260, is ACIKLAMA.
    setLineColumnWidths({130, 260, 90, 70, 90, 100});

    setBarCaptions(QStringLiteral("Tahakkuk Fişi"), QStringLiteral("Tahakkuk Hareket"));
    setNewSlipField(QStringLiteral("PERSONELKODU"));
    setFinder([](QWidget* sahibi) {
        TF_Maas_Tahakkuk_Liste liste(sahibi);
        return liste.secimYap();
    });
    setPrint([this] { runAction([this] { yazdir(); }); });
    showHeader();
}

TF_Maas_Tahakkuk::~TF_Maas_Tahakkuk() = default;

void TF_Maas_Tahakkuk::FormActivate()
{
    runAction([this] {
        const OpenRequest request = takeRequest();
        // With the employee already known the cursor goes to the slip number; a new slip without
        // one starts at the employee code.
        if (request.newRecord && !request.account.isEmpty()) {
            // The personnel card's button: a slip for its employee.
            m_kural->karttanAc(request.account);
            port().focus(QStringLiteral("FISNOSOL"));
        } else {
            document().activate(request.newRecord);
            if (request.newRecord)
                port().focus(QStringLiteral("PERSONELKODU"));
        }
        // A slip asked for and not there: nothing happens.
        if (!request.key.isEmpty())
            document().chooseFromFinder(request.key);
    });
    showHeader();
}

// Without a choice, or with an empty code, nothing reaches the rule object and the slip stays as
// it was. Otherwise the rule object has the employee and the salary before the caller gets the
// code.
std::optional<QString> TF_Maas_Tahakkuk::pickAccount()
{
    const auto p = Pickers::pick<PersonnelPicker>();
    if (!p || p->personelKodu.isEmpty())
        return std::nullopt;
    // The picker hands the salary over as text; text that cannot be read as a number becomes a
    // default Decimal.
    m_kural->personelSecildi(p->personelKodu, Decimal::parse(p->maas).value_or(Decimal()));
    return p->personelKodu;
}

void TF_Maas_Tahakkuk::accountTyped(const QString& kod)
{
    // A typed code brings the card's salary as the picker's choice does.
    const QSqlDatabase db = Connection::main();
    // Only the salary is taken from the opening values worked out for today and the working year.
    m_kural->personelSecildi(kod, personnel::tahakkukAcilisi(db, kod, QDate::currentDate(), personnel::calismaYili(db)).maas);
    takeAccount(kod);
}

QString TF_Maas_Tahakkuk::accountName(const QString& kod) const
{
    return m_kural->personelAdi(kod);
}

void TF_Maas_Tahakkuk::showHeader()
{
    SlipForm::showHeader();
    // Covers a call made before the constructor has created the month box; the amount labels do
    // not exist then either.
    if (!m_donem)
        return;
    Dataset& h = document().header();
    // Without an open slip, or with a month that is not among the choices, the index is -1 and the
    // box shows no selection.
    const int i = h.isActive() && !h.isEmpty() ? m_donem->findData(h.toInt(QStringLiteral("DONEM"))) : -1;
    m_donem->setCurrentIndex(i);
    tutariGoster();
}

// Both amounts are read from the header and emptied when it has no record, so no figure of an
// earlier slip stays on show.
void TF_Maas_Tahakkuk::tutariGoster()
{
    Dataset& h = document().header();
    const bool var = h.isActive() && !h.isEmpty();
    m_maas->setText(var ? h.decimal(QStringLiteral("MAAS")).format(2) : QString());
    m_maasTutari->setText(var ? h.decimal(QStringLiteral("MAASTUTARI")).format(2) : QString());
}

// The callback builds the printout from the key it is given and the document's own database, not
// from the boxes on the form.
bool TF_Maas_Tahakkuk::yazdir()
{
    return printSaved(false, {}, [this](qint64 key) { return personnel::maasTahakkukDokumu(document().database(), key); });
}

} // namespace darvo
