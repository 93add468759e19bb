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
    QGridLayout* filtre = filters();
    m_bas = dateEdit(QDate(QDate::currentDate().year(), 1, 1));
    m_bit = dateEdit(QDate::currentDate());
    m_noBas = new QLineEdit(this);
    m_noBit = new QLineEdit(this);
    m_tarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    m_tarihSiniri->setChecked(true);
    filtre->addWidget(new QLabel(QStringLiteral("Tarih "), this), 0, 0);
    filtre->addWidget(m_bas, 0, 1);
    filtre->addWidget(m_bit, 0, 2);
    filtre->addWidget(m_tarihSiniri, 0, 3);
    filtre->addWidget(new QLabel(QStringLiteral("Bordro No"), this), 1, 0);
    filtre->addWidget(m_noBas, 1, 1);
    filtre->addWidget(m_noBit, 1, 2);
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
    FisListeFiltresi f;
    f.tarihSiniri = m_tarihSiniri->isChecked();
    f.baslangic = m_bas->date();
    f.bitis = m_bit->date();
    f.noBaslangic = m_noBas->text();
    f.noBitis = m_noBit->text();
    FisListesi::listele(liste(), m_tur, f);
    toplam()->setText(QStringLiteral("Listelene Toplam Tutar : ") + formatAmount(FisListesi::toplam(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sıyası : "));
}

void GiderGelirFisListesi::showEvent(QShowEvent* event)
{
    FinderForm::showEvent(event);
    listOnOpen();
}

} // namespace darvo
