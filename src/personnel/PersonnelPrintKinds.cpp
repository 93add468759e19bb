/*
 * Describes the area's two printed forms and enters them in the registry of print kinds. The
 * analysis is handed over as a function that builds its template, while the slip's text layout is
 * built during registration itself.
 */
#include "personnel/PersonnelPrintKinds.h"

#include "report/PrintKinds.h"
#include "report/TemplateBuilder.h"

namespace darvo {

namespace {

report::Template personelAnalizSablonu()
{
    // The dataset's name stands in the list of datasets, in the lines band and as the prefix of
    // each column's field; a change of it has to reach all three.
    return report::TemplateBuilder(QStringLiteral("PERSONEL ANALİZ"), {QStringLiteral("frxPersonelSatis")}, true)
        .lines(QStringLiteral("frxPersonelSatis"),
               {{QStringLiteral("Personel"), QStringLiteral("frxPersonelSatis.PERSONELKODU"), 30, {}},
                {QStringLiteral("Adı Soyadı"), QStringLiteral("frxPersonelSatis.PERSONEL_ADISOYADI"), 60, {}},
                {QStringLiteral("Tarih"), QStringLiteral("frxPersonelSatis.TARIH"), 25, {}},
                {QStringLiteral("Stok Kodu"), QStringLiteral("frxPersonelSatis.STOKKODU"), 35, {}},
                {QStringLiteral("Stok Adı"), QStringLiteral("frxPersonelSatis.STOKAD"), 100, {}}})
        .result();
}

report::LayoutDialog personelFisiDuzeni()
{
    using P = report::LayoutColumn::Place;
    // The shared header columns come first, then five columns of the line and the total in the
    // footer.
    return report::oneTableLayout(
        QStringLiteral("TF_Personel_Fis_Paremetre"), QStringLiteral("Personel Fiş Parametre"), "PERSONEL_FISI_PARAMETRE",
        report::slipHeaderColumns("PERSONELKODU", "Personel Kodu :", "ADSOYAD", "Personel Adı :")
            + QList<report::LayoutColumn>{{"HAREKET", "Hareket", P::Line},
                                          {"KASA", "Kasa", P::Line},
                                          {"ACIKLAMA", "Açıklama", P::Line},
                                          {"VADE", "Vade", P::Line},
                                          {"TUTAR", "Tutarı", P::Line},
                                          {"TOPLAMTUTAR", "Genel Toplam :", P::Footer}});
}

} // namespace

void registerPersonnelPrintKinds()
{
    using report::PrintKinds;
    PrintKinds::addTemplate(10, QStringLiteral("Personel Analiz"), QStringLiteral("PersonelAnaliz.FR3"),
                            personelAnalizSablonu);
    // The name is the constant that the payment and collection slips give as their dokumTurleri,
    // so both find this one kind. Its rights code is the one that opens PERSONEL_FISI and its
    // lines.
    PrintKinds::add(
        {.name = kPersonelFisiDokumu, .layout = personelFisiDuzeni(), .rightsCode = QStringLiteral("a084")});
}

} // namespace darvo
