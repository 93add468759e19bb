#pragma once
// Small pieces the account cards (cash, bank, personnel) and their movement
// pages share.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class UserPort;
namespace treasury {
struct YonVeDonem;
}

// The port a card is built with until its window exists: nobody to ask yet,
// so it refuses and stays silent.
UserPort& sessizPort();

// A framed, right-aligned box for an amount.
QLabel* tutarEtiketi(QWidget* parent, int enAzGenislik = 130);

// A movement page's direction ticks and date range, read into its filter.
void yonVeDonemiOku(treasury::YonVeDonem& f, const QCheckBox* devir, const QCheckBox* giris, const QCheckBox* cikis,
                    const QCheckBox* tarihSiniri, const QDateEdit* bas, const QDateEdit* bit);

} // namespace darvo
