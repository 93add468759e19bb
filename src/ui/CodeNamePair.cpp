/*
 * Fills combo boxes with the same accounts and connects them so that a choice in one moves the
 * others. The two linkCodeAndName overloads reshape their input and end in linkAccountBoxes, which
 * links by index; the pair sorted by name has two different orders and so links by the code in the
 * item data. The none entry comes first in each box with empty data.
 */
#include "ui/CodeNamePair.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>

#include <algorithm>

namespace darvo {

void linkAccountBoxes(const QList<QComboBox*>& boxes, const QList<LinkedAccount>& accounts, const QString& none)
{
    for (QComboBox* box : boxes)
        box->addItem(none, QString());
    // value(b) gives an empty text for a column the account lacks, so each box still gets its item
    // and the indexes stay in step.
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
    // Index 0 is the none entry and -1 a box without items; both mean no account.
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

void linkCodeAndNameByName(QComboBox* code, QComboBox* name, const QList<QPair<QString, QString>>& accounts,
                           const QString& none)
{
    QList<QPair<QString, QString>> byName = accounts;
    // A comparison by character code would put Ç and Ş behind Z; the Turkish order has them after
    // C and S.
    QCollator turkce{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(byName.begin(), byName.end(),
                     [&](const auto& a, const auto& b) { return turkce.compare(a.second, b.second) < 0; });
    code->addItem(none, QString());
    name->addItem(none, QString());
    for (const auto& [key, caption] : accounts)
        code->addItem(key, key);
    for (const auto& [key, caption] : byName)
        name->addItem(caption, key);
    // A box already on the code sends nothing, so the chain ends after one
    // round.
    const auto follow = [](QComboBox* from, QComboBox* to) {
        QObject::connect(from, &QComboBox::currentIndexChanged, to, [from, to] {
            // With 10 "Zeki" and 20 "Ali", code 10 stands at index 1 but its name at index 2, so
            // the index cannot be passed on.
            const int i = to->findData(from->currentData());
            to->setCurrentIndex(i < 0 ? 0 : i);
        });
    };
    follow(code, name);
    follow(name, code);
}

} // namespace darvo
