/*
 * Builds the quick account card and ties its boxes to the row held by a CariKart of the quick
 * kind, which carries the rules. A FieldBinder links each box to its field, and the base dialog
 * starts, saves, drops and codes the card through the overrides in the header. The constructor
 * goes in steps: card object, boxes, province lists, opening the card, binding, and last the page
 * switching and the focus order, which need the boxes and the binder's dataset to be there.
 */
#include "accounts/forms/TF_Cari_Hizli_Tanim.h"

#include "accounts/forms/CariKartEtkilesimi.h"

#include "accounts/AccountLookups.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"
#include "ui/GridRows.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace darvo {

namespace {

// A maxLength of 0 leaves Qt's own limit in place, as the total boxes do.
QLineEdit* metinKutusu(QWidget* parent, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The layout moves both boxes under the new widget, whatever parent they were made with. Equal
// stretch shares the width evenly between them.
QWidget* yanyana(QWidget* a, QWidget* b)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a, 1);
    h->addWidget(b, 1);
    return w;
}

// A page of the address the card writes to: two lines, the province and
// the district.
QWidget* hizliAdresSayfasi(const QString& baslik, QLineEdit*& adres1, QLineEdit*& adres2, QComboBox*& il,
                           QLineEdit*& ilce)
{
    // The page has no parent until QStackedWidget::addWidget takes it over. The box pointers are
    // references to the dialog's own members, so they are set as the page is built.
    auto* sayfa = new QWidget;
    auto* form = new QFormLayout(sayfa);
    form->setLabelAlignment(Qt::AlignRight);
    adres1 = metinKutusu(sayfa, 30);
    adres2 = metinKutusu(sayfa, 30);
    il = new QComboBox(sayfa);
    ilce = metinKutusu(sayfa, 20);
    form->addRow(baslik, adres1);
    form->addRow(QString(), adres2);
    form->addRow(QStringLiteral("İl"), il);
    form->addRow(QStringLiteral("İlçe"), ilce);
    return sayfa;
}

} // namespace

TF_Cari_Hizli_Tanim::TF_Cari_Hizli_Tanim(const QSqlDatabase& db, QWidget* parent) : QuickCardDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Cari_Hizli_Tanim"));
    setWindowTitle(QStringLiteral("Hızlı Cari Tanım"));

    // The card names a field and the box bound to it gets the focus. m_alanlar is assigned further
    // down, so the lambda reaches it through this when it runs, not when it is made.
    CariKartEtkilesim etkilesim = cariKartEtkilesimi(this, [this](const QString& alan) {
        // The search is recursive, which it has to be: the address boxes and the paired boxes are
        // not direct children of the dialog.
        for (QWidget* w : findChildren<QWidget*>()) {
            if (m_alanlar->fieldOf(w) == alan)
                w->setFocus();
        }
    });
    // The same add right as the full card: an account added here is an
    // account added.
    etkilesim.hak = [](const QString& kod, QChar harf) { return checkRight(kod, harf); };
    // etkilesim is moved into the card here, so every hook, the right check included, must be set
    // before this line.
    m_kart = std::make_unique<CariKart>(db, std::move(etkilesim),
                                        CariKartAyarlari::oku(db, Session::instance().AktifKullanici),
                                        CariKart::Tur::Hizli);

    QFormLayout* form = fieldForm();
    CARIKOD = metinKutusu(this, 17);
    BtnKodUret = clickOnlyButton(QStringLiteral("Cari Kod Üret"), this);
    form->addRow(QStringLiteral("Cari Kod"), yanyana(CARIKOD, BtnKodUret));
    FIRMAUNVANI1 = metinKutusu(this, 50);
    FIRMAUNVANI2 = metinKutusu(this, 50);
    form->addRow(QStringLiteral("Firma Ünvanı 1 ( Adı )"), FIRMAUNVANI1);
    form->addRow(QStringLiteral("Firma Ünvanı 2 ( Soyadı )"), FIRMAUNVANI2);
    VERGIDAIRESI = metinKutusu(this, 15);
    VERGINUMARASI = metinKutusu(this, 15);
    form->addRow(QStringLiteral("Vergi Dairesi / Numarası"), yanyana(VERGIDAIRESI, VERGINUMARASI));

    auto* yazisma = new QGroupBox(QStringLiteral("Yazışma Adresi"), this);
    auto* yh = new QHBoxLayout(yazisma);
    HANGIADRES = new QButtonGroup(this);
    // The ids 0 and 1 are more than labels: the page switch below treats a HANGIADRES of 0 as
    // home, which is page 0 of Adresler. The two pages must therefore be added in the same order
    // as these buttons.
    for (const auto& [caption, value] : {std::pair{"Ev Adresi", 0}, std::pair{"İş Adresi", 1}}) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), yazisma);
        HANGIADRES->addButton(b, value);
        yh->addWidget(b);
    }

    Adresler = new QStackedWidget(this);
    Adresler->addWidget(hizliAdresSayfasi(QStringLiteral("Ev Adresi"), EVADRES1, EVADRES2, EVIL, EVILCE));
    Adresler->addWidget(hizliAdresSayfasi(QStringLiteral("İş Adresi"), ISADRES1, ISADRES2, ISIL, ISILCE));

    QFormLayout* toplamlar = fieldForm();
    TOPLAMBORC = metinKutusu(this);
    TOPLAMALACAK = metinKutusu(this);
    // The balance is bound like the two totals but cannot be typed into, so it is left out of the
    // focus order below.
    BAKIYE = readOnlyBox(metinKutusu(this));
    for (QLineEdit* e : {TOPLAMBORC, TOPLAMALACAK, BAKIYE})
        e->setAlignment(Qt::AlignRight);
    toplamlar->addRow(QStringLiteral("Toplam Borç"), TOPLAMBORC);
    toplamlar->addRow(QStringLiteral("Toplam Alacak"), TOPLAMALACAK);
    toplamlar->addRow(QStringLiteral("Bakiye"), BAKIYE);

    layOut({form, yazisma, Adresler, toplamlar}, 520);

    // One read of the provinces serves both boxes. They are filled before the binding, so the
    // entries are already there when a field's value is shown.
    const Choices iller = lookup(m_db, Lookup::Provinces);
    fillLookup(EVIL, iller);
    fillLookup(ISIL, iller);

    m_kart->open();
    m_alanlar = new FieldBinder(&m_kart->kart(), this);
    const std::pair<QLineEdit*, const char*> satirlar[] = {
        {CARIKOD, "CARIKOD"},   {FIRMAUNVANI1, "FIRMAUNVANI1"}, {FIRMAUNVANI2, "FIRMAUNVANI2"},
        {VERGIDAIRESI, "VERGIDAIRESI"}, {VERGINUMARASI, "VERGINUMARASI"}, {EVADRES1, "EVADRES1"},
        {EVADRES2, "EVADRES2"}, {EVILCE, "EVILCE"}, {ISADRES1, "ISADRES1"}, {ISADRES2, "ISADRES2"},
        {ISILCE, "ISILCE"}, {TOPLAMBORC, "TOPLAMBORC"}, {TOPLAMALACAK, "TOPLAMALACAK"}, {BAKIYE, "BAKIYE"}};
    for (const auto& [edit, alan] : satirlar)
        m_alanlar->bind(edit, QLatin1String(alan));
    m_alanlar->bind(HANGIADRES, QStringLiteral("HANGIADRES"));
    m_alanlar->bind(EVIL, QStringLiteral("EVIL"));
    m_alanlar->bind(ISIL, QStringLiteral("ISIL"));

    // The address page follows the correspondence address.
    auto sayfa = [this] {
        const Dataset& k = m_kart->kart();
        // Home shows only while a row is being edited and its field is 0; a value of 1, or no edit
        // at all, shows the work page. The editing test comes first, so the field is not read
        // outside an edit.
        Adresler->setCurrentIndex(k.isEditing() && k.toInt(QStringLiteral("HANGIADRES")) == 0 ? 0 : 1);
    };
    // Both signals are needed because the page depends on the field's value and on whether the
    // card is being edited, and either can change without the other.
    connect(&m_kart->kart(), &Dataset::rowChanged, this, sayfa);
    connect(&m_kart->kart(), &Dataset::stateChanged, this, sayfa);
    // The paired boxes sit in rows of their own, which would put them last
    // in the focus chain: Enter and Tab follow the screen instead.
    const QList<QWidget*> sira = {CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, VERGIDAIRESI, VERGINUMARASI,
                                  HANGIADRES->button(0), HANGIADRES->button(1), EVADRES1, EVADRES2, EVIL, EVILCE,
                                  ISADRES1, ISADRES2, ISIL, ISILCE, TOPLAMBORC, TOPLAMALACAK};
    // setTabOrder links one pair at a time, so the chain must be built from the front: the 17
    // entries take 16 calls, from CARIKOD and FIRMAUNVANI1 to the two totals.
    for (int i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira[i - 1], sira[i]);
    watchCard(m_kart->kart(), CARIKOD, BtnKodUret, CodeButton::WhileAdding);
}

TF_Cari_Hizli_Tanim::~TF_Cari_Hizli_Tanim() = default;

} // namespace darvo
