/*
 * Builds a slip finder out of a Gorunum, which supplies the captions, the columns and the
 * functions that fetch accounts and open the list. The constructor lays out the filters from it,
 * and search() passes the current filter() values to its listele function, then shows the total
 * and count.
 */
#include "treasury/forms/FisListesiFormu.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

// The base class is initialised first, so it reads the title and number field before the
// description is moved into the member. The body must use m_gorunum, as the parameter has been
// emptied by then.
HesapliFisListesi::HesapliFisListesi(Gorunum gorunum, QWidget* parent)
    : FinderForm(gorunum.baslik, gorunum.noAlani, parent), m_gorunum(std::move(gorunum))
{
    const Gorunum& g = m_gorunum;
    QGridLayout* f = filters();
    HesapKodu = new QComboBox(this);
    HesapAdi = new QComboBox(this);
    HesapAdi->setMinimumWidth(180);
    f->addWidget(new QLabel(g.hesapEtiketi, this), 0, 0);
    f->addWidget(HesapKodu, 0, 1);
    if (g.adEtiketi.isEmpty()) {
        f->addWidget(HesapAdi, 0, 2, 1, 2);
    } else {
        f->addWidget(new QLabel(g.adEtiketi, this), 0, 2);
        f->addWidget(HesapAdi, 0, 3);
    }
    // The period runs from 1 January of the current year to today.
    m_sinir = addSlipBounds(1, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), g.noEtiketi,
                            TickPlace::AsLabel, true);
    TarihSiniri = m_sinir.limit;
    Bas = m_sinir.from;
    Bit = m_sinir.to;
    NoBas = m_sinir.numberFrom;
    NoBit = m_sinir.numberTo;
    m_sinir.limitTo(g.noTablosu, g.noKolonu);
    addListButton(QStringLiteral("&Listele "), 2, 3);
    QList<QPair<QString, QString>> hesaplar;
    // The list is declared outside the action, so it stays empty if the accounts cannot be read,
    // and the boxes are linked all the same.
    runAction([&] { hesaplar = g.hesaplar(Connection::main()); });
    linkCodeAndName(HesapKodu, HesapAdi, hesaplar);
    setColumns(g.kolonlar, g.genisKolon);
}

void HesapliFisListesi::search()
{
    m_gorunum.listele(liste(), filtre());
    // The total is taken from the opened list, so it must follow listele.
    toplam()->setText(m_gorunum.toplamEtiketi + formatAmount(fisListeToplami(liste())));
    showCount(m_gorunum.sayiEtiketi);
}

FisListeFiltresi HesapliFisListesi::filtre() const
{
    FisListeFiltresi f = m_sinir.filter();
    f.hesapKodu = HesapKodu->currentData().toString();
    return f;
}

} // namespace darvo
