#include "ui/CodeNamePair.h"

#include <QComboBox>

namespace darvo {

void linkCodeAndName(QComboBox* code, QComboBox* name, const Choices& accounts, const QString& none)
{
    code->addItem(none, QString());
    name->addItem(none, QString());
    for (const auto& [key, caption] : accounts) {
        code->addItem(key.toString(), key.toString());
        name->addItem(caption, key.toString());
    }
    QObject::connect(code, &QComboBox::currentIndexChanged, name, [name](int i) { name->setCurrentIndex(i); });
    QObject::connect(name, &QComboBox::currentIndexChanged, code, [code](int i) { code->setCurrentIndex(i); });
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
