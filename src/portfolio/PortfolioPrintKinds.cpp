/*
 * Registers one print kind, which joins a one-table text layout to the name the area's slips refer
 * to and to the rights code a064. The layout is built during registration and handed over with it.
 */
#include "portfolio/PortfolioPrintKinds.h"

#include "report/PrintKinds.h"

namespace darvo {

namespace {

report::LayoutDialog cekSenetDuzeni()
{
    using P = report::LayoutColumn::Place;
    // Each entry pairs a field with its caption and place: Header fields belong to the slip as a
    // whole, Line fields to its single rows.
    return report::oneTableLayout(QStringLiteral("TF_CekSenet_Parametre"), QStringLiteral("Çek / Senet Parametreler"),
                                  "CEKSENET_ISLEMLERI_PARAMETRE",
                                  {{"FISNO", "Makbuz No :", P::Header},
                                   {"CARIKOD", "Cari Kodu :", P::Header},
                                   {"CARIADI", "Cari Adı :", P::Header},
                                   {"TARIN", "Tarih :", P::Header},
                                   {"OZELKOD", "Özel Kod :", P::Header},
                                   {"FISNOTU", "Fis Notu :", P::Header},
                                   {"ISLEMTIPI", "İşlem Tipi", P::Line},
                                   {"PORTFOYNO", "Portfoy No", P::Line},
                                   {"TUTAR", "Tutar", P::Line},
                                   {"VADE", "Vade", P::Line},
                                   {"ACIKLAMA", "Açıklama", P::Line}});
}

} // namespace

void registerPortfolioPrintKinds()
{
    report::PrintKinds::add(
        {.name = kCekSenetDokumu, .layout = cekSenetDuzeni(), .rightsCode = QStringLiteral("a064")});
}

} // namespace darvo
