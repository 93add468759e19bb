#pragma once
// Tab 3 of the cash card ("&3 Kasa Genel Hareket"): the movements of every
// cash account under one set of filters, newest first, with their sums; the
// general movement print-out shows the same rows. The list is read a window
// at a time down the date index; the sums are one aggregate of the engine.

#include "db/Dataset.h"
#include "treasury/KasaKart.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace darvo::treasury {

// One kind box of the tab: its caption and the ISLEMKODU values it selects.
struct KasaIslemKutusu {
    QString baslik;
    QList<int> kodlar;
    bool gorunur = true;  // "Genel Gider" is not shown but always ticked
};

struct KasaGenelHareketFiltresi : YonVeDonem {
    QString kodBas;  // code range, both ends included; empty: open
    QString kodBit;
    std::optional<int> tip;         // KASA.TIPI
    std::optional<int> paraBirimi;  // KASA.PBIRIMI
    std::optional<int> merkez;      // S_MERKEZI
    // The ticked kind boxes, by index into kutular(); every box ticked, or
    // none, leaves the kind open (codes without a box then pass too).
    QList<int> isaretliKutular;
};

class KasaGenelHareket {
public:
    // The kind boxes in the tab's order.
    static const QList<KasaIslemKutusu>& kutular();
    // Every box ticked, as the tab opens.
    static QList<int> hepsi();

    // Rows read at a time.
    static constexpr int Pencere = 200;
    // Opens `ds` on KASAKODU, KASAADI, TARIHSAAT, ISLEMKODU, TIPI, DOSYANO,
    // ACIKLAMA, ILGILI, BORC, ALACAK, S_MERKEZI, MERKEZADI, INDEXNO, newest
    // first, the first Pencere rows read from the date index.
    static void listele(Dataset& ds, const KasaGenelHareketFiltresi& f);
    // The same list, every row of it (the print-out reads it).
    static void tumunuAc(Dataset& ds, const KasaGenelHareketFiltresi& f);
    // The sums of every row the filters leave: one aggregate of the engine.
    static HareketToplamlari toplamlar(const QSqlDatabase& db, const KasaGenelHareketFiltresi& f);
    // "Tutar : " with the absolute difference and " (B)" when debit exceeds
    // credit, else " (A)".
    static QString tutarMetni(const HareketToplamlari& t);
};

} // namespace darvo::treasury
