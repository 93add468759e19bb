#pragma once
// The stock slips as documents (document/Document.h): the entry and exit
// slips of a current account, the warehouse transfer slip, and the waste,
// consumption and other-entry slips. Each kind is described once here; the
// firm database numbers and posts them (schema/0130_stock_slips.sql): FISNO,
// the line amounts and totals, the stock movements and, for entry and exit
// slips, the account's movements.
//
// Entry and exit slips share STOK_FIS (TIP 1 / 2), the three others share
// STOK_ZAI_SARF (TIP 2 waste, 1 consumption, 3 other entry): a document reads
// and checks its own kind and proposes numbers over all kinds of a series.

#include "document/Document.h"

#include <QString>

namespace darvo {

enum class StokFisTuru { Giris, Cikis, DepoAktarim, Zai, Sarf, Sair };

struct StokFisTanim {
    StokFisTuru tur;
    QString baslik;        // "Stok Giriş Fişleri", the form's caption
    QString baslikTablosu; // STOK_FIS
    QString satirTablosu;  // STOK_FIS_HAREKET
    int tip = -1;          // the header's TIP; -1 for a table of one kind
    QString varsayilanSeri;
    QString hakKodu;       // rights code of the menu item
    int islemTuru = 0;     // STOK_HAREKET.ISLEMTURU the lines post as
};

const StokFisTanim& stokFisTanim(StokFisTuru tur);

// The document of one kind of stock slip.
DocumentSpec stokFisiTanimi(StokFisTuru tur);

} // namespace darvo
