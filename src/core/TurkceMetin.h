#pragma once
// Turkish letter case for searching.
//
// Upper-casing text the Turkish way takes two rules on top of Unicode's own
// mapping: i becomes İ and ı becomes I. The database keeps the search
// columns of the account cards upper-cased by the same two rules (the
// function TR_BUYUK of the current-account script); typed search text goes
// through trBuyuk() before it is compared with them, so "izmir" meets
// "İZMİR" and "ışık" meets "IŞIK", which neither QString::toUpper() nor the
// engine's UPPER() alone would give.

#include <QString>

namespace darvo {

QString trBuyuk(const QString& text);

// Characters as the engine counts them in a UTF8 column: code points, so a
// letter outside the basic plane (an emoji, two UTF-16 units) is one.
int karakterSayisi(const QString& text);
// The first `count` characters (code points) of `text`; never cuts a
// surrogate pair in two.
QString ilkKarakterler(const QString& text, int count);

} // namespace darvo
