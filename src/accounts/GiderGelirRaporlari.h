#pragma once
// The print-outs of the expense and service/income cards and their
// movement reports:
//
//  - a card's movements (TF_Gider_Dokum, TF_Servis_Hizmet_Dokum): the rows
//    of the card page's grid, so the print shows the grid's dates and
//    centre on both cards;
//  - the card list (TF_Genel_Gider_Listesi, TF_Servis_Hizmet_Listesi): the
//    rows of the list page;
//  - the movements of a range of cards over a period (TF_Genel_Gider_Dokum,
//    TF_Sevis_Hizmet_Hareket_Dokum) from the criteria windows
//    TF_Genel_Gider_Kriter and TF_Servis_Hizmet_Kriter: codes compared as
//    text, both days whole, every value bound.
//
// Only a card's movements print the firm's block; the lists and the
// movement reports head their pages with the title, the date (the expense
// list with the time too) and "Sayfa ".

#include "accounts/GiderGelir.h"
#include "report/Criteria.h"
#include "report/Report.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace darvo {

class Dataset;

// "İşlem Türü" as the print-outs name it.
QString ggDokumIslemAdi(GGTur tur, const QVariant& islemKodu);

report::Report ggKartHareketDokumu(const report::FirmaBasligi& firma, GGTur tur, const QString& kod,
                                   const QString& ad, const Dataset& hareketler);
report::Report ggKartListesiDokumu(GGTur tur, const Dataset& liste);

// The criteria window of the movement report: its form and boxes ("gg" the
// card range, "tarih" the ticked "Hareket Tarihleri ").
report::CriteriaForm ggKriterFormu(GGTur tur);
QList<report::Criterion> ggKriterleri(GGTur tur);
// The cards' codes and names by code.
QList<QPair<QString, QString>> ggKartlari(const QSqlDatabase& db, GGTur tur);
// The movements the chosen values select, by date then key.
report::SourcePtr ggHareketSatirlari(const QSqlDatabase& db, GGTur tur, const report::Criteria& c);
report::Report ggHareketRaporu(const QSqlDatabase& db, GGTur tur, const report::Criteria& c);

} // namespace darvo
