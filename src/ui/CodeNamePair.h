#pragma once
// A code box and a name box over the same accounts, each following the
// other (the criteria and filters of the account lists); the first entry,
// `none` ("<Hepsi>", "<Seçimsiz>"), stands for none. The code is each
// item's data.

#include "core/Choices.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;

namespace darvo {

void linkCodeAndName(QComboBox* code, QComboBox* name, const Choices& accounts,
                     const QString& none = QStringLiteral("<Hepsi>"));
void linkCodeAndName(QComboBox* code, QComboBox* name, const QList<QPair<QString, QString>>& accounts,
                     const QString& none = QStringLiteral("<Hepsi>"));

} // namespace darvo
