#include "treasury/forms/FisListesiFormu.h"
#include "treasury/forms/HesapFormParcalari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

HesapliFisListesi::HesapliFisListesi(const Gorunum& g, const QList<QPair<QString, QString>>& hesaplar,
                                     QWidget* parent)
    : FinderForm(g.baslik, g.noAlani, parent)
{
    QGridLayout* f = filters();
    HesapKodu = new QComboBox(this);
    HesapAdi = new QComboBox(this);
    HesapAdi->setMinimumWidth(180);
    TarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    Bas = dateEdit(QDate(QDate::currentDate().year(), 1, 1));
    Bit = dateEdit(QDate::currentDate());
    NoBas = new QLineEdit(this);
    NoBit = new QLineEdit(this);
    f->addWidget(new QLabel(g.hesapEtiketi, this), 0, 0);
    f->addWidget(HesapKodu, 0, 1);
    f->addWidget(HesapAdi, 0, 2, 1, 2);
    f->addWidget(TarihSiniri, 1, 0);
    f->addWidget(Bas, 1, 1);
    f->addWidget(Bit, 1, 2);
    f->addWidget(new QLabel(g.noEtiketi, this), 2, 0);
    f->addWidget(NoBas, 2, 1);
    f->addWidget(NoBit, 2, 2);
    addListButton(QStringLiteral("&Listele "), 2, 3);
    hesapCiftiKur(HesapKodu, HesapAdi, hesaplar);
    setColumns(g.kolonlar, g.genisKolon);
}

FisListeFiltresi HesapliFisListesi::filtre() const
{
    FisListeFiltresi f;
    f.hesapKodu = HesapKodu->currentData().toString();
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.noBaslangic = NoBas->text();
    f.noBitis = NoBit->text();
    return f;
}

} // namespace darvo
