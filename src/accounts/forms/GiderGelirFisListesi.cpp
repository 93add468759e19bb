/*
 * Lets the user find a slip of one kind among those of a period and a number range. The
 * constructor sets the bounds and the columns; search() turns the bounds into a filter, fills
 * liste() with it and then works out the total from that same dataset, so the listing has to run
 * first.
 */
#include "accounts/forms/GiderGelirFisListesi.h"

#include "db/Formats.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

GiderGelirFisListesi::GiderGelirFisListesi(GGTur tur, QWidget* parent)
    : FinderForm(ggTanim(tur).metin.listePencere, QStringLiteral("BORDRONO"), parent), m_tur(tur)
{
    const GGTanim::Metinler& metin = ggTanim(tur).metin;
    resize(820, 480);
    // The period offered runs from 1 January of the current year to today: opened on 15 May 2024,
    // it is 01/01/2024 to 15/05/2024.
    m_sinir = addSlipBounds(0, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(),
                            QStringLiteral("Bordro No"));
    m_sinir.limit->setChecked(true);
    m_sinir.limitTo(fisTanimi(tur).headerTable, QStringLiteral("BORDRONO"));
    addListButton(QStringLiteral("&Listele "), 1, 3);

    setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("BORDRONO"), QStringLiteral("Bordro No"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("CARIAD"), metin.listeCariSutunu, -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2}},
               3);
    listOnOpen();
}

void GiderGelirFisListesi::search()
{
    FisListesi::listele(liste(), m_tur, m_sinir.filter());
    toplam()->setText(QStringLiteral("Listelene Toplam Tutar : ") + formatAmount(FisListesi::toplam(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sıyası : "));
}

void GiderGelirFisListesi::showEvent(QShowEvent* event)
{
    FinderForm::showEvent(event);
    listOnOpen();
}

} // namespace darvo
