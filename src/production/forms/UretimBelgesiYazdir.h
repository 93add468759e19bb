#pragma once
// F9 of the production windows printed through a design kind: the slip
// (15), the recipe (18) and the work order (20). The print setup of the
// kind, whose designer previews this print's data, then the design chosen,
// handed that data.

#include "report/MvrBelgeDokumu.h"
#include "report/Template.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace darvo {

class Dataset;
class Document;
class UserPort;

// "ÜretimFiş No " + series + "-" + number of the slip or work order `h`:
// the title of their print setup.
QString uretimFisBasligi(const Dataset& h);

// `eksikAdi`: the print's name told when its kind is missing ("Üretim
// Fişi", "Emir Fişi"); `baslik` the print setup's title. None when the user
// left the print setup; a missing kind is told and counts as stopped.
std::optional<report::BelgeDokumSonucu> uretimBelgesiYazdir(int dokumTuru, const QString& eksikAdi,
                                                            const QString& baslik,
                                                            std::function<report::Bindings()> veriler, UserPort& port,
                                                            QWidget* parent);

// F9 on the slip or work order shown in `b`: the line being typed goes with
// the print when it is complete; a slip not yet saved prints nothing.
// `veriler` reads the print's data of the saved slip; `kurulumBirakilinca`,
// when given, prints instead once the user left the print setup.
void uretimFisiniYazdir(Document& b, int dokumTuru, const QString& eksikAdi,
                        std::function<report::Bindings(const QSqlDatabase&, qint64)> veriler, UserPort& port,
                        QWidget* parent,
                        std::function<void(const QSqlDatabase&, qint64)> kurulumBirakilinca = {});

} // namespace darvo
