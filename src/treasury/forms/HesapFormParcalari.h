#pragma once
// Small pieces the account cards (cash, bank, personnel) and their movement
// pages share.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace darvo {

class UserPort;

// The port a card is built with until its window exists: nobody to ask yet,
// so it refuses and stays silent.
UserPort& sessizPort();

// A framed, right-aligned box for an amount.
QLabel* tutarEtiketi(QWidget* parent, int enAzGenislik = 130);

} // namespace darvo
