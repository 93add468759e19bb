#include "treasury/forms/KasaFisListesi.h"
#include "treasury/forms/HesapFormParcalari.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/KasaRaporlari.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

KasaFisListesi::KasaFisListesi(treasury::KasaFisTuru tur, QWidget* parent)
    : FinderForm(treasury::kasaFisTanim(tur).listeBasligi, QStringLiteral("FISNO"), parent), m_tur(tur)
{
    QGridLayout* f = filters();
    KasaKodu = new QComboBox(this);
    KasaAdi = new QComboBox(this);
    TarihSiniri = new QCheckBox(QStringLiteral("Tarih Sınırı Uygula"), this);
    Bas = dateEdit(QDate(QDate::currentDate().year(), 1, 1));
    Bit = dateEdit(QDate::currentDate());
    NoBas = new QLineEdit(this);
    NoBit = new QLineEdit(this);
    f->addWidget(new QLabel(QStringLiteral("Kasa Kodu"), this), 0, 0);
    f->addWidget(KasaKodu, 0, 1);
    f->addWidget(KasaAdi, 0, 2, 1, 2);
    f->addWidget(TarihSiniri, 1, 0);
    f->addWidget(Bas, 1, 1);
    f->addWidget(Bit, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Fiş No"), this), 2, 0);
    f->addWidget(NoBas, 2, 1);
    f->addWidget(NoBit, 2, 2);
    addListButton(QStringLiteral("&Listele "), 2, 3);
    runAction([this] { hesapCiftiKur(KasaKodu, KasaAdi, treasury::kasaHesaplari(Connection::main())); });

    setColumns({{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), -1},
                {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1},
                {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Tutar"), 2}},
               3);
    listOnOpen();
}

void KasaFisListesi::search()
{
    treasury::KasaFisListeFiltresi f;
    f.kasaKodu = KasaKodu->currentData().toString();
    f.tarihSiniri = TarihSiniri->isChecked();
    f.baslangic = Bas->date();
    f.bitis = Bit->date();
    f.noBaslangic = NoBas->text();
    f.noBitis = NoBit->text();
    treasury::kasaFisleriniListele(liste(), m_tur, f);
    const QString t = formatAmount(treasury::kasaFisListeToplami(liste()));
    toplam()->setText(m_tur == treasury::KasaFisTuru::Tahsilat ? QStringLiteral("Listelenen Toplam  Tutar : ") + t : t);
    showCount(QStringLiteral("Listelenen Kayıt Sayısı :"));
}

} // namespace darvo
