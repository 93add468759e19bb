/*
 * Lists the slips of one kind in a finder window, filtered by account, date and slip number, and
 * gives back the chosen row's INDEXNO. The constructor sets up filters and columns before the
 * first listing; search then joins the bounds with the account box's code, fills the list and
 * totals it. Enter in the name box is caught on its way to the base class on collection lists
 * only.
 */
#include "accounts/forms/CariFisListesi.h"

#include "accounts/forms/CariKutulari.h"
#include "ui/ErrorReporting.h"
#include "db/Connection.h"
#include "db/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace darvo {

using accounts::CariFisTuru;

CariFisListesi::CariFisListesi(CariFisTuru tur, QWidget* parent)
    : FinderForm(accounts::cariFisTanim(tur).listeBasligi, QStringLiteral("INDEXNO"), parent), m_tur(tur)
{
    resize(860, 480);
    QGridLayout* filtre = filters();
    m_cari = new CariKutulari(Connection::main(), this);
    runAction([this] { m_cari->doldur(); });
    filtre->addWidget(new QLabel(QStringLiteral("Cari Kod"), this), 0, 0);
    filtre->addWidget(m_cari->kod(), 0, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Ad Soyad"), this), 0, 2);
    filtre->addWidget(m_cari->ad(), 0, 3);
    // The dates start as 1 January of the current year to today: opened on 15 May, the list covers
    // 1 January to 15 May.
    m_sinir = addSlipBounds(1, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(),
                            QStringLiteral("Bordro No"));
    m_sinir.limitTo(QStringLiteral("CARI_BORDRO"), QStringLiteral("BORDRONO"));
    addListButton(QStringLiteral("&Listele "), 2, 3);

    setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("BORDRONO"), QStringLiteral("Bordro No "), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
               3);
    if (tur == CariFisTuru::Tediye) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        izgara()->setStyleSheet(QStringLiteral("QTableView { background: #D8DBFC; "
                                               "selection-background-color: #409FFF; selection-color: black; }"));
    }
    // Last, because the listing needs the account boxes, the bounds and the columns set up above.
    listOnOpen();
}

QComboBox* CariFisListesi::cariKod() const
{
    return m_cari->kod();
}

QComboBox* CariFisListesi::cariAdi() const
{
    return m_cari->ad();
}

void CariFisListesi::search()
{
    accounts::CariFisListeFiltresi f = m_sinir.filter();
    f.hesapKodu = m_cari->secilenKod();
    accounts::cariFisListele(liste(), m_tur, f);
    // The total is taken from the rows just listed, so it has to follow cariFisListele.
    toplam()->setText(QStringLiteral("Listelene Toplam Tutar : ") + formatAmount(fisListeToplami(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sıyası : "));
}

bool CariFisListesi::adKutusundaEnter(QWidget* control)
{
    // Collection list: Enter in the name box finds the account in its
    // picker, and the choice goes into the boxes. (The box takes the focus
    // for its line edit.)
    if (m_tur != CariFisTuru::Tahsilat || !m_cari->adKutusu(control))
        return false;
    // The key counts as handled even when the picker is closed without a choice, so Enter does not
    // go on to the base class.
    m_cari->pickerdenSec();
    return true;
}

void CariFisListesi::enterInField(QLineEdit* field)
{
    // Enter can arrive for the combo box's line edit or for a control itself; both handlers ask
    // the same check first, so the name box behaves alike either way.
    if (!adKutusundaEnter(field))
        FinderForm::enterInField(field);
}

void CariFisListesi::enterInControl(QWidget* control)
{
    if (!adKutusundaEnter(control))
        FinderForm::enterInControl(control);
}

} // namespace darvo
