#pragma once
// A number box of the stock dialogs whose values are not fields of a
// dataset: it takes digits, one "." and the "," of thousands (a minus only
// when allowed), gives the typed value exactly as a Decimal, and shows it in
// the program's format with `enAz` to `enCok` decimals once it is left,
// after its leading text when it has one ("% " of a rate).

#include "db/Decimal.h"

#include <QLineEdit>

namespace darvo {

class SayiKutusu : public QLineEdit {
    Q_OBJECT
public:
    SayiKutusu(int enAz, int enCok, bool eksiOlabilir, QWidget* parent = nullptr);

    // The typed value; 0 for an empty box or a lone sign.
    Decimal deger() const;
    void setDeger(const Decimal& d);

    // `d` in the box's format.
    QString bicimli(const Decimal& d) const;
    // The text shown before the number; typing it is optional.
    void setOnEk(const QString& onEk);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_enAz;
    int m_enCok;
    bool m_eksi;
    QString m_onEk;
};

} // namespace darvo
