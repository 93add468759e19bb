#pragma once
// Rules of one portfolio item that need no window: its history, deleting
// an item nothing has touched yet, and the detail window's record.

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
