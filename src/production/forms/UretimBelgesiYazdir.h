#pragma once
// F9 of the production slip and of the work order: the design chosen in the
// print setup of the document's print kind (15, 20), handed the data its
// templates print with, or the preview of that data.

#include "report/Template.h"

#include <QString>

#include <functional>

class QWidget;

namespace darvo {

class Dataset;
class UserPort;

// `baslik`: the document's name told when its print kind is missing
// ("Üretim Fişi", "Emir Fişi"). The print setup is titled "ÜretimFiş No "
// + series + "-" + number of the header `h`.
void uretimBelgesiYazdir(int dokumTuru, const QString& baslik, const Dataset& h,
                         std::function<report::Bindings()> veriler, UserPort& port, QWidget* parent);

} // namespace darvo
