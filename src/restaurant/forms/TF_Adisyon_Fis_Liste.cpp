/*
 * Sets up the bill finder's filters and columns and fills its list when asked. FinderForm supplies
 * the number and date bounds, the grid and the buttons, and the range of totals is added here.
 * search() gathers all of them into one filter and uses it for both the list and the sum, so the
 * two cover the same bills.
 */
#include "restaurant/forms/TF_Adisyon_Fis_Liste.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonListesi.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace darvo {

TF_Adisyon_Fis_Liste::TF_Adisyon_Fis_Liste(QWidget* parent)
    : FinderForm(QStringLiteral("Adisyon Fişi Liste"), QStringLiteral("FIS_NO"), parent)
{
    setObjectName(QStringLiteral("F_Adisyon_Fis_Liste"));
    const QDate bugun = QDate::currentDate();
    // The period starts as the current month so far: opened on 17 March, it runs from 1 to 17
    // March.
    m_sinir = addSlipBounds(0, QDate(bugun.year(), bugun.month(), 1), bugun, QStringLiteral("Fiş No "));
    m_sinir.limitTo(QStringLiteral("ADISYON_FIS"), QStringLiteral("FIS_NO"));
    // These are only other names for the boxes addSlipBounds() has made.
    NoBas = m_sinir.numberFrom;
    NoBit = m_sinir.numberTo;
    TarihSiniri = m_sinir.limit;
    Bas = m_sinir.from;
    Bit = m_sinir.to;
    TutarAlt = new QLineEdit(this);
    TutarUst = new QLineEdit(this);
    for (QLineEdit* e : {TutarAlt, TutarUst}) {
        e->setAlignment(Qt::AlignRight);
        e->setPlaceholderText(QStringLiteral("0.00"));
    }
    filters()->addWidget(new QLabel(QStringLiteral("Tutar "), this), 2, 0);
    filters()->addWidget(TutarAlt, 2, 1);
    filters()->addWidget(TutarUst, 2, 2);
    addListButton(QStringLiteral("&Listele "), 2, 3);
    setColumns({{QStringLiteral("FIS_NO"), QStringLiteral("Fiş No ")},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih ")},
                {QStringLiteral("TUTAR"), QStringLiteral("Tutar "), 2},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama ")}},
               3);
    izgara()->horizontalHeader()->resizeSection(1, 150);
    // Comes last because the listing on opening needs the filter boxes and columns set up above.
    listOnOpen();
}

// The totals are passed on as typed. When the rules refuse them the warning is shown and the count
// is not updated.
void TF_Adisyon_Fis_Liste::search()
{
    restaurant::AdisyonListeFiltresi f = m_sinir.into(restaurant::AdisyonListeFiltresi{});
    f.tutarAlt = TutarAlt->text();
    f.tutarUst = TutarUst->text();
    try {
        restaurant::adisyonListesiniAc(liste(), f);
        toplam()->setText(QStringLiteral("Toplam Tutar : ")
                          + formatAmount(restaurant::adisyonListeToplami(Connection::main(), f)));
    } catch (const restaurant::AdisyonHatasi& e) {
        UyariEkrani(0, QStringLiteral("Uyarı"), e.mesaj(), QStringLiteral("Tamam"));
        return;
    }
    showCount(QStringLiteral("Litelene Kayıt Sayısı : "));
}

} // namespace darvo
