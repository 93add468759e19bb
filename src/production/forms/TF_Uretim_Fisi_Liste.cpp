/*
 * Builds the finder over the production slips: the constructor sets up the filter fields and the
 * result columns, then asks for the first listing, and search() turns the fields into one filter
 * for uretimFisListesi(). The total and the count describe the rows just read, so search() has to
 * fill liste() before it writes either.
 */
#include "production/forms/TF_Uretim_Fisi_Liste.h"

#include "db/Formats.h"
#include "production/UretimFisi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

TF_Uretim_Fisi_Liste::TF_Uretim_Fisi_Liste(QWidget* parent)
    : FinderForm(QStringLiteral("Stok Üretim Fişi"), QStringLiteral("FISNO"), parent)
{
    resize(900, 500);
    // The period starts on the first of January of the current year and ends today.
    m_sinir = addSlipBounds(0, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(),
                            QStringLiteral("Fiş No"));
    m_sinir.limitTo(QStringLiteral("STOK_URETIM_FISI"), QStringLiteral("FISNO"));
    m_ozelKod = new QLineEdit(this);
    m_ozelKod->setMaxLength(15);
    m_ozelKod->setObjectName(QStringLiteral("ozelKod"));
    m_personel = new QLineEdit(this);
    m_personel->setMaxLength(20);
    m_personel->setObjectName(QStringLiteral("personel"));
    filters()->addWidget(new QLabel(QStringLiteral("Özel Kod"), this), 2, 0);
    filters()->addWidget(m_ozelKod, 2, 1);
    filters()->addWidget(new QLabel(QStringLiteral("Personel"), this), 3, 0);
    filters()->addWidget(m_personel, 3, 1);
    addListButton(QStringLiteral("&Listele "), 1, 3);

    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fis No"), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Fiş Açıklaması"), -1},
                {QStringLiteral("PERSONEL"), QStringLiteral("Personel Adı"), -1},
                {QStringLiteral("OZELKOD"), QStringLiteral("Ozel Kod"), -1},
                {QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Üretim Tutarı"), 2}},
               2);
    // Comes last, as a listing needs the filter fields and the columns made above.
    listOnOpen();
}

void TF_Uretim_Fisi_Liste::search()
{
    // Blanks around the code and the name are cut, so a field holding only spaces filters like an
    // empty one.
    uretimFisListesi(liste(), {.fis = m_sinir.filter(), .ozelKod = m_ozelKod->text().trimmed(),
                               .personel = m_personel->text().trimmed()});
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ")
                      + formatAmount(fisListeToplami(liste(), QStringLiteral("TOPLAM_TUTAR"))));
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
}

} // namespace darvo
