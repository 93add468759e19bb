#pragma once
// Rules of one portfolio item that need no window: the portfolio number's
// generator, a renumbered item's duplicate check, and deleting an item
// nothing has touched yet.

#include "core/ErrorTranslation.h"
#include "portfolio/Durumlar.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {
class Dataset;
class UserPort;
}

namespace darvo::portfolio {

// The rights code of the cheque and note listing, whose windows edit and
// delete items.
inline const QString kListeHakKodu = QStringLiteral("a062");

// A cheque saved without its number, received or the firm's own, is
// refused in the dataset's words for a required column, as the error
// translation shows them.
inline const QString kCekNoBosMesaji = translateErrorMessage(QStringLiteral("Field 'CEKNO' must have a value"));

// Raises the item table's generator to its largest number when it stands
// below it; never lowers it, so numbers already handed to entries not yet
// saved are never given twice. Returns the generator's value afterwards.
qint64 ureteciDuzelt(const QSqlDatabase& db, EvrakTuru tur);

// An existing received item is to be renumbered `yeni`: the generator is
// corrected, and a number another item has is refused with "Portfoy No
// Hatalı." ("Kayıt Tekrarı"). True when the number may be taken.
bool numaraAlinabilir(const QSqlDatabase& db, UserPort& port, EvrakTuru tur, qint64 yeni);

// The history rows of a received item.
int hareketSayisi(const QSqlDatabase& db, EvrakTuru tur, qint64 portfoyNo);

// Deletes a received item no document has touched: needs the listing's
// delete right and the user's confirmation; an item with history is refused
// with "İşlem Görmüş Evrak Silinemez..!", also when its first history row is
// written by another workstation between the count and the delete (the
// database refuses then). True when the item is gone.
bool islemGormemisiSil(const QSqlDatabase& db, UserPort& port, EvrakTuru tur, qint64 portfoyNo);

// The detail window's datasets of a received item: the item with the names
// of its accounts, its bank and its currency (ALINANADI, CIROADI,
// VERILENBANKAADI, KURADI), editable in the item's table; and its history
// in entry order, read only.
void ayrintiKaydiniKur(Dataset& kayit, EvrakTuru tur, qint64 portfoyNo);
void ayrintiHareketleriniKur(Dataset& hareketler, EvrakTuru tur, qint64 portfoyNo);
// Whether the detail window's row may be stored: a cheque keeps its number
// (refused with kCekNoBosMesaji, the cursor sent to the number).
bool ayrintiKaydedilir(const Dataset& kayit, EvrakTuru tur, UserPort& port);

inline const QString kIslemGormusMesaji = QStringLiteral("İşlem Görmüş Evrak Silinemez..!");

} // namespace darvo::portfolio
