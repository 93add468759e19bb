/*
 * Builds the text layouts of the cash slip and of the bank slips and registers each as a print
 * kind with its name and its right. A layout lists the fields a slip can print, each with a key, a
 * caption and a place in the header, on the lines or in the footer. The two builders only assemble
 * this data; registerTreasuryPrintKinds hands it on and has to run before the area's documents
 * name these kinds.
 */
#include "treasury/TreasuryPrintKinds.h"

#include "report/PrintKinds.h"

namespace darvo {

namespace {

// The cash slip has a single settings table, KASA_FISI_PARAMETRE. The header fields slips share
// come first and the slip's own follow; FISACIKLAMA stands after the line fields and still belongs
// to the header, because its Place says so.
report::LayoutDialog kasaFisiDuzeni()
{
    using P = report::LayoutColumn::Place;
    return report::oneTableLayout(QStringLiteral("TF_Kasa_Fisi_Parametre"), QStringLiteral("Kasa Fişi Parametreleri"),
                                  "KASA_FISI_PARAMETRE",
                                  report::slipHeaderColumns("KASAKODU", "Kasa Kodu :", "KASAADI", "Kasa Adı :", false)
                                      + QList<report::LayoutColumn>{{"ACIKLAMA", "Açıklama", P::Line},
                                                                    {"ISLEMTURU", "İşlem Türü", P::Line},
                                                                    {"ILGILI", "İlgili ", P::Line},
                                                                    {"VADE", "Vade", P::Line},
                                                                    {"TUTAR", "Tutar", P::Line},
                                                                    {"FISACIKLAMA", "Fis Notu :", P::Header},
                                                                    {"TOPLAMTUTAR", "Genel Toplam :", P::Footer}});
}

// The bank's entry and exit slips, and its cheque and note slips: one
// dialog, a page each.
report::LayoutDialog bankaFisiDuzeni()
{
    using P = report::LayoutColumn::Place;
    // Tables and page titles pair up by order: BANKA_BORDRO_PARAMETRE with "Banka Fiş Döküm",
    // BANKA_CEKSENET_PARAMETRE with "Banka Çek / Senet Döküm". A page added to one list needs its
    // title at the same position in the other. The second page spells out its header fields, which
    // include OZELKOD and FISNOTU, and has no total in the footer.
    return {QStringLiteral("TF_Banka_Fis_Parametre"),
            QStringLiteral("Banka  Parametre"),
            {{"BANKA_BORDRO_PARAMETRE",
              report::slipHeaderColumns("BANKAKODU", "Banka Kodu :", "BANKAADI", "Banka Adı :")
                  + QList<report::LayoutColumn>{{"TOPLAMTUTAR", "Genel Toplam :", P::Footer},
                                            {"TIPI", "Tipi ", P::Line},
                                            {"PORFOYNO", "Portfoyno", P::Line},
                                            {"ACIKLAMA", "Açıklama", P::Line},
                                            {"VADE", "Vade", P::Line},
                                            {"TUTAR", "Tutar", P::Line},
                                            {"PBIRIMI", "P.Birimi", P::Line},
                                            {"PARAKURU", "Para Kur", P::Line},
                                            {"NETTUTAR", "Net Tutar", P::Line}}
                  + report::commonLayoutSettings()},
             {"BANKA_CEKSENET_PARAMETRE",
              QList<report::LayoutColumn>{{"MAKBUZNO", "Fis No :", P::Header},
                                            {"BANKAKODU", "Banka Kodu :", P::Header},
                                            {"BANKAADI", "Banka Adı :", P::Header},
                                            {"TARIH", "Tarih :", P::Header},
                                            {"OZELKOD", "Özel Kod :", P::Header},
                                            {"FISNOTU", "Fis Notu :", P::Header},
                                            {"ISLEMTIPI", "İşlem Tipi", P::Line},
                                            {"PORFOYNO", "Portfoyno", P::Line},
                                            {"TUTAR", "Tutar", P::Line},
                                            {"VADE", "Vade", P::Line},
                                            {"ACIKLAMA", "Açıklama", P::Line}}
                  + report::commonLayoutSettings()}},
            {QStringLiteral("Banka Fiş Döküm"), QStringLiteral("Banka Çek / Senet Döküm")},
            report::TextPrintSettingsTitle};
}

} // namespace

void registerTreasuryPrintKinds()
{
    using report::PrintKinds;
    // The right "a037" is also KasaTipleri::HakKodu, so this kind and the list of cash-account
    // kinds go by the same code.
    PrintKinds::add({.name = kKasaFisiDokumu, .layout = kasaFisiDuzeni(), .rightsCode = QStringLiteral("a037")});
    // One kind covers both pages of the bank dialog, so they share the right "a074".
    PrintKinds::add({.name = kBankaFisiDokumu, .layout = bankaFisiDuzeni(), .rightsCode = QStringLiteral("a074")});
}

} // namespace darvo
