#pragma once
// Turning the messages of errors nobody handled into the Turkish sentences
// users know.
//
// The firm database refuses bad writes by raising named exceptions from its
// triggers and procedures (CARI_PASIF, STOK_TANIMLI, ...); the engine and its
// client raise English texts. A fixed, ordered table maps what occurs in a
// message to the sentence shown instead. Matching is case-sensitive and looks
// anywhere in the text; the first row whose substring occurs decides, which is
// what makes BANKA_VISA_DEGISMEZ show its own sentence rather than the one of
// VISA_DEGISMEZ, the name it contains. A message no row knows is shown as it is.

#include <QList>
#include <QString>

namespace darvo {

struct ErrorTranslation {
    QString substring; // an exception name or a fragment of an engine text
    QString text;      // what the user reads instead of the whole message
};

// The table in the order it is tested.
const QList<ErrorTranslation>& errorTranslationTable();

// The Turkish text for a message, or the message unchanged.
QString translateErrorMessage(const QString& message);

} // namespace darvo
