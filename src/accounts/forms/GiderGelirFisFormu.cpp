#include "accounts/forms/GiderGelirFisFormu.h"

#include "accounts/AccountPicks.h"
#include "core/Lookups.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/ErrorReporting.h"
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
    kur();
}

void GiderGelirFisFormu::kur()
{
    const GGTanim::Metinler& m = m_tanim.metin;
    setWindowTitle(m.fisPencere);
    Document& b = document();

    auto* kok = new QVBoxLayout(body());
    kok->setContentsMargins(4, 4, 4, 0);

    auto* baslik = new QLabel(m.fisBaslikSatiri, body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    baslik->setFont(f);
    kok->addWidget(baslik);

    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    auto* fisKutusu = new QGroupBox(m.fisKutusu, body());
    auto* g = new QGridLayout(fisKutusu);
    m_seri = new QLineEdit(fisKutusu);
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(fisKutusu);
    m_numara->setObjectName(QStringLiteral("numara"));
    m_tarih = new QDateEdit(fisKutusu);
    m_tarih->setCalendarPopup(true);
    m_ozelKod = new QLineEdit(fisKutusu);
    m_ozelKod->setMaxLength(10);
    m_not = new QLineEdit(fisKutusu);
    m_not->setObjectName(QStringLiteral("fisNotu"));
    m_not->setMaxLength(40);
    m_merkez = new QComboBox(fisKutusu);
    m_merkez->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    fillLookup(m_merkez, lookup(Connection::main(), Lookup::CentresWithNone));
    // The expense slip's centre list drops down when entered.
    if (m_tur == GGTur::Gider)
        dropDownWhenEntered(m_merkez);
    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(m_seri);
    noSatiri->addWidget(m_numara, 1);
    g->addWidget(new QLabel(QStringLiteral("Fis No"), fisKutusu), 0, 0);
    g->addLayout(noSatiri, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih"), fisKutusu), 1, 0);
    g->addWidget(m_tarih, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Özel Kod"), fisKutusu), 2, 0);
    g->addWidget(m_ozelKod, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Fiş Notu"), fisKutusu), 3, 0);
    g->addWidget(m_not, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("S Merkezi"), fisKutusu), 4, 0);
    g->addWidget(m_merkez, 4, 1);
    ust->addWidget(fisKutusu, 2);

    auto* cariKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), body());
    auto* c = new QGridLayout(cariKutusu);
    m_cariKodu = new QLineEdit(cariKutusu);
    m_cariKodu->setObjectName(QStringLiteral("cariKodu"));
    m_cariKodu->setMaxLength(17);
    // The name shows the account the code names; it is chosen through the
    // code and the picker.
    m_cariAdi = new QLineEdit(cariKutusu);
    m_cariAdi->setObjectName(QStringLiteral("cariAdi"));
    m_cariAdi->setReadOnly(true);
    if (!m.cariAdindanSecer)
        m_cariAdi->setFocusPolicy(Qt::NoFocus);
    m_adres = new QLabel(cariKutusu);
    m_adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_adres->setWordWrap(true);
    c->addWidget(new QLabel(QStringLiteral("Kodu"), cariKutusu), 0, 0);
    c->addWidget(m_cariKodu, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("Adı"), cariKutusu), 1, 0);
    c->addWidget(m_cariAdi, 1, 1);
    c->addWidget(m_adres, 2, 0, 1, 2);
    c->setColumnStretch(1, 1);
    c->setRowStretch(2, 1);
    ust->addWidget(cariKutusu, 3);

    FieldBinder& alanlar = headerFields();
    alanlar.bind(m_seri, QStringLiteral("BORNOSOL"));
    alanlar.bind(m_numara, QStringLiteral("BORNOSAG"));
    alanlar.bind(m_tarih, QStringLiteral("TARIH"));
    alanlar.bind(m_ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(m_not, QStringLiteral("ACIKLAMA"));
    alanlar.bind(m_merkez, QStringLiteral("S_MERKEZI"));
    alanlar.bind(m_cariKodu, QStringLiteral("CARIKOD"));
    bindNumberEdit(m_numara);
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
    new ChoiceCells(grid(), linesModel(), QStringLiteral("PARABIRIMI"), lookup(Connection::main(), Lookup::Currencies));
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid()->setColumnWidth(0, 110);
    grid()->setColumnWidth(1, 200);
    kok->addWidget(grid(), 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    m_toplam = new QLabel(body());
    m_toplam->setObjectName(QStringLiteral("toplam"));
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Tutar"), body()));
    alt->addWidget(m_toplam);
    kok->addLayout(alt);

    // Once the grid was left the bar names the header the twin's way.
    setBarCaptions(m.baslikBarBasligi, m.satirBarBasligi);
    nav()->setDataSourceCaption(QStringLiteral("Cari Bordro"));
    nav()->setButtonVisible(TDBLabel::Bul, false);

    // Enter walks the header in the order it is filled, then into the lines.
    QWidget::setTabOrder(m_cariKodu, m_seri);
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, m_tarih);
    QWidget::setTabOrder(m_tarih, m_ozelKod);
    QWidget::setTabOrder(m_ozelKod, m_not);
    QWidget::setTabOrder(m_not, m_merkez);
    QWidget::setTabOrder(m_merkez, grid());

    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowsReset, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::stateChanged, this, [this] { baslikGoster(); });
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
        const bool var = h.isActive() && (h.isEditing() || !h.isEmpty());
        m_toplam->setText(var && !h.isNull(QStringLiteral("TOPLAMTUTAR"))
                              ? formatAmount(h.decimal(QStringLiteral("TOPLAMTUTAR")))
                              : QString());
        const std::optional<AccountSummary> cari =
            var ? accountSummary(Connection::main(), h.text(QStringLiteral("CARIKOD"))) : std::nullopt;
        m_cariAdi->setText(cari ? cari->name : QString());
        m_adres->setText(cari ? cari->addressLines.join(QLatin1Char('\n')) : QString());
    });
}

bool GiderGelirFisFormu::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter in the account code picks the account before the key filter
    // would move on to the next field.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    QWidget* odak = QApplication::focusWidget();
    const bool cariAlani = odak == m_cariKodu || (odak == m_cariAdi && m_tanim.metin.cariAdindanSecer);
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
    document().header().setValue(QStringLiteral("CARIKOD"), cari->code);
    baslikGoster();
    m_seri->setFocus();
}

void GiderGelirFisFormu::lineStarted()
{
    const std::optional<ItemChoice> kalem = m_tanim.kartSec();
    if (!kalem || kalem->code.isEmpty())
        return;
    m_kartAdlari.forget();
    document().lines().setValue(m_tanim.kodAlani, kalem->code);
    moveToLineField(QStringLiteral("ACIKLAMA"));
}

} // namespace darvo
