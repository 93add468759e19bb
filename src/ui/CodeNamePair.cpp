#include "ui/CodeNamePair.h"

#include <QComboBox>

namespace darvo {

void linkAccountBoxes(const QList<QComboBox*>& boxes, const QList<LinkedAccount>& accounts, const QString& none)
{
    for (QComboBox* box : boxes)
        box->addItem(none, QString());
    for (const LinkedAccount& a : accounts)
        for (int b = 0; b < boxes.size(); ++b)
            boxes[b]->addItem(a.shown.value(b), a.code);
    // Every box has the same items in the same order: following by index
    // follows the account. A box already on it sends nothing, so the chain
    // ends after one round.
    for (QComboBox* from : boxes)
        for (QComboBox* to : boxes)
            if (from != to)
                QObject::connect(from, &QComboBox::currentIndexChanged, to, [to](int i) { to->setCurrentIndex(i); });
}

QString linkedAccountCode(const QComboBox* box)
{
    return box->currentIndex() <= 0 ? QString() : box->currentData().toString();
}

void linkCodeAndName(QComboBox* code, QComboBox* name, const Choices& accounts, const QString& none)
{
    QList<LinkedAccount> l;
    for (const auto& [key, caption] : accounts)
        l.append({key.toString(), {key.toString(), caption}});
    linkAccountBoxes({code, name}, l, none);
}

void linkCodeAndName(QComboBox* code, QComboBox* name, const QList<QPair<QString, QString>>& accounts,
                     const QString& none)
{
    Choices c;
    for (const auto& [key, caption] : accounts)
        c.append({key, caption});
    linkCodeAndName(code, name, c, none);
}

} // namespace darvo
