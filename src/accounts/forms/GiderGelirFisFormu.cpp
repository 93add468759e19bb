#include "accounts/forms/GiderGelirFisFormu.h"

#include "accounts/AccountLookups.h"
#include "accounts/AccountPicks.h"
#include "accounts/forms/CariBilgiKutusu.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/ChoiceCells.h"
#include "ui/LookupCombo.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

GiderGelirFisFormu::GiderGelirFisFormu(GGTur tur, Finder bulucu, QWidget* parent)
    : DocumentForm(std::make_unique<Document>(Connection::main(), fisTanimi(tur)), parent),
      m_tur(tur),
      m_tanim(ggTanim(tur)),
      m_kartAdlari(Connection::main(), m_tanim.kartTablosu, m_tanim.kodAlani, m_tanim.adAlani)
{
    setFinder(std::move(bulucu));
    fisKontrolleriniBagla(document());
    kur();
}

void GiderGelirFisFormu::kur()
{
    const GGTanim::Metinler& m = m_tanim.metin;
    setWindowTitle(m.fisPencere);

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);

    kok->addWidget(titleLine(m.fisBaslikSatiri));

    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    auto* fisKutusu = new QGroupBox(m.fisKutusu, body());
    // The expense slip's centre list drops down when entered.
    const HeaderControls fis = buildHeader(fisKutusu, {
        {.field = QStringLiteral("BORNOSOL"), .caption = QStringLiteral("Fis No"), .row = 0, .maxLength = 2, .width = 40, .order = 1},
        {.field = QStringLiteral("BORNOSAG"), .stretch = 1, .sameCell = true, .order = 2, .name = QStringLiteral("numara")},
        {.field = QStringLiteral("TARIH"), .caption = QStringLiteral("Tarih"), .kind = HeaderKind::Date, .row = 1, .order = 3},
        {.field = QStringLiteral("OZELKOD"), .caption = QStringLiteral("Özel Kod"), .row = 2, .maxLength = 10, .order = 4},
        {.field = QStringLiteral("ACIKLAMA"), .caption = QStringLiteral("Fiş Notu"), .row = 3, .maxLength = 40, .order = 5,
         .name = QStringLiteral("fisNotu")},
        {.field = QStringLiteral("S_MERKEZI"), .caption = QStringLiteral("S Merkezi"), .kind = HeaderKind::Combo, .row = 4,
         .list = Lookup::CentresWithNone, .placeholder = QStringLiteral("<Seçimsiz>"), .dropDown = m_tur == GGTur::Gider,
         .order = 6},
    }, headerFields());
    m_seri = fis.get<QLineEdit>(QStringLiteral("BORNOSOL"));
    // The series of a slip being entered is not left empty.
    keepCursorWhenLeftEmpty(m_seri, document().emptySeriesMessage(), [this] {
        const Dataset& h = document().header();
        return h.isActive() && h.state() == Dataset::State::Insert;
    });
    ust->addWidget(fisKutusu, 2);

    // The name shows the account the code names; it is chosen through the
    // code and the picker.
    auto* cariKutusu = new CariBilgiKutusu(QStringLiteral("Kodu"), QStringLiteral("Adı"), body());
    m_cariKutusu = cariKutusu;
    m_cariKodu = cariKutusu->kod();
    // The name takes the account too: typing offers the names holding the
    // text, and the one chosen is the slip's account.
    cariKutusu->ad()->setFocusPolicy(Qt::StrongFocus);
    offerNames(cariKutusu->ad(), accountNameChoices(Connection::main()),
               [this](const QVariant& kod) { runAction([&] { cariAl(kod.toString()); }); });
    ust->addWidget(cariKutusu, 3);

    headerFields().bind(m_cariKodu, QStringLiteral("CARIKOD"));
    addCodeBox(m_cariKodu, {.pickable = [this] { return document().header().isEditing(); },
                            .resolves = [](const QString& kod) { return accountSummary(Connection::main(), kod).has_value(); },
                            .take = [this](const QString& kod) { cariAl(kod); },
                            .pick = [this] { cariSec(); }});
    bindNumberEdit(fis.get<QLineEdit>(QStringLiteral("BORNOSAG")));
    // A number left empty keeps the cursor, empty, for the one typed.
    keepEmptiedNumber();
    setNewSlipField(QStringLiteral("CARIKOD"));

    const QString kodAlani = m_tanim.kodAlani;
    setLineColumns({{kodAlani, m.satirKodSutunu, -1},
                    {QStringLiteral("#AD"), m.satirAdSutunu, -1},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                    {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                    {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 2}},
                   {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")}, 4);
    linesModel()->setColumnText(1, [this, kodAlani](int row) {
        Dataset& l = document().lines();
        QString ad;
        runAction([&] { ad = m_kartAdlari.name(l.valueAt(row, l.fieldIndex(kodAlani)).toString()); });
        return ad;
    });
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"),
                    [] { return lookup(Connection::main(), Lookup::Currencies); });
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid()->setColumnWidth(0, 110);
    grid()->setColumnWidth(1, 200);
    kok->addWidget(grid(), 1);

    m_toplam = totalLabel();
    kok->addLayout(totalLine(QStringLiteral("Toplam Tutar"), m_toplam));

    // Once the grid was left the bar names the header the twin's way.
    setBarCaptions(m.baslikBarBasligi, m.satirBarBasligi);
    nav()->setDataSourceCaption(QStringLiteral("Cari Bordro"));
    nav()->setButtonVisible(TDBLabel::Bul, false);

    // Enter walks the header in the order it is filled, then into the lines.
    chainTabOrder({{m_cariKodu}, fis.entryOrder(), {grid()}});

    onHeaderShown([this] { baslikGoster(); });
    // A code typed by hand shows its account once the code is left.
    connect(m_cariKodu, &QLineEdit::editingFinished, this, [this] { baslikGoster(); });
    baslikGoster();
}

GiderGelirFisFormu::~GiderGelirFisFormu()
{
    // A window deleted while shown is hidden by QWidget's destructor, after
    // this form's part is gone: the code box losing the focus then must not
    // reach baslikGoster().
    m_cariKodu->disconnect(this);
}

void GiderGelirFisFormu::baslikGoster()
{
    runAction([this] {
        Dataset& h = document().header();
        const bool var = headerShown();
        m_toplam->setText(headerAmountText());
        const std::optional<AccountSummary> cari =
            var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
        m_cariKutusu->goster(cari);
        // The account changes with the header, as its code does.
        m_cariKutusu->ad()->setReadOnly(!h.isActive() || !h.isEditing());
    });
}

bool GiderGelirFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    if (DocumentForm::formKeyBeforeFilter(key, modifiers))
        return true;
    // Enter in the account name picks the account before the key filter
    // would move on to the next field (the code is a code box).
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    const bool cariAlani = odak == m_cariKutusu->ad() && m_tanim.metin.cariAdindanSecer;
    if (!enter || !cariAlani || !document().header().isEditing())
        return false;
    cariSec();
    return true;
}

void GiderGelirFisFormu::cariSec()
{
    // No choice (the user cancelled or closed the picker) leaves the slip as
    // it was.
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    cariAl(cari->code);
}

void GiderGelirFisFormu::cariAl(const QString& kod)
{
    if (kod.trimmed().isEmpty() || !document().header().isEditing()) {
        baslikGoster();
        return;
    }
    document().header().setValue(QStringLiteral("CARIKOD"), kod.trimmed());
    baslikGoster();
    m_seri->setFocus();
}

void GiderGelirFisFormu::requestRead(const OpenRequest& request)
{
    if (request.fromInvoice && m_tur == GGTur::Gider)
        faturadanKur(*request.fromInvoice);
}

void GiderGelirFisFormu::faturadanKur(qint64 fatura)
{
    using Durum = FaturaGiderAktarimi::Durum;
    const FaturaGiderAktarimi aktarim = faturaGiderAktarimi(Connection::main(), fatura);
    Document& d = document();
    if (aktarim.durum == Durum::Aktarilmis) {
        // No second slip: the one made before is shown.
        d.dropEmptySlip();
        d.chooseFromFinder(aktarim.aktarilmisFis);
        port().warn(QStringLiteral("Uyarı"), aktarim.mesaj());
        return;
    }
    if (aktarim.durum != Durum::Hazir) {
        d.dropEmptySlip();
        closeRefused(aktarim.durum == Durum::Bulunamadi ? QStringLiteral("Hata") : QStringLiteral("Uyarı"),
                     aktarim.mesaj());
        return;
    }
    m_faturadan = true;
    struct Bitir {
        bool& b;
        ~Bitir() { b = false; }
    } bitir{m_faturadan};
    faturadanGiderFisiYaz(d, aktarim);
    baslikGoster();
    // The user looks the lines over; F2 finishes the slip.
    grid()->setFocus();
}

void GiderGelirFisFormu::lineStarted()
{
    // The lines of an invoice's slip come with their card.
    if (m_faturadan)
        return;
    const std::optional<ItemChoice> kalem = m_tanim.kartSec();
    if (!kalem || kalem->code.isEmpty())
        return;
    m_kartAdlari.forget();
    document().lines().setValue(m_tanim.kodAlani, kalem->code);
    moveToLineField(QStringLiteral("ACIKLAMA"));
}

} // namespace darvo
