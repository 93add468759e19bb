#pragma once
// A code box and a name box over the same accounts, each following the
// other (the criteria and filters of the account lists); the first entry,
// `none` ("<Hepsi>", "<Seçimsiz>"), stands for none. The code is each
// item's data.
//
// linkAccountBoxes does the same for any number of boxes: each shows one
// column of the accounts (code, name, branch, account number, ...), and
// choosing an account in one chooses it in all the others.

#include "core/Choices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;

namespace darvo {

void linkCodeAndName(QComboBox* code, QComboBox* name, const Choices& accounts,
                     const QString& none = QStringLiteral("<Hepsi>"));
void linkCodeAndName(QComboBox* code, QComboBox* name, const QList<QPair<QString, QString>>& accounts,
                     const QString& none = QStringLiteral("<Hepsi>"));

// The same pair with the name box in the order of the names (Turkish
// collation) and the code box in the order given: each follows the other by
// the code.
void linkCodeAndNameByName(QComboBox* code, QComboBox* name, const QList<QPair<QString, QString>>& accounts,
                           const QString& none = QStringLiteral("<Hepsi>"));

// `accounts`: the code first, then the text each box shows, one per box
// (the first box may show the code itself: give it twice). The boxes
// start empty; link them once.
struct LinkedAccount {
    QString code;
    QStringList shown;
};
void linkAccountBoxes(const QList<QComboBox*>& boxes, const QList<LinkedAccount>& accounts,
                      const QString& none = QStringLiteral("<Hepsi>"));
// The code chosen in linked boxes; empty for `none`.
QString linkedAccountCode(const QComboBox* box);

} // namespace darvo
