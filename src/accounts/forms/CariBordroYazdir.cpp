#include "accounts/forms/CariBordroYazdir.h"
#include "ui/LayoutFilePath.h"

#include "accounts/CariBordroDokum.h"
#include "report/PrintSetup.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Yazdir.h"
#include "accounts/AccountSlipPicks.h"

#include <QFileInfo>

namespace darvo::accounts {

bool cariBordroYazdir(const QSqlDatabase& db, const AccountSlipPrint::Args& args, QWidget* parent)
{
    if (args.indexNo <= 0)
        return false;
    if (args.sablonTuru == 0) {
        report::Yazdir(cariBordroDokumu(db, args.indexNo), parent);
        return true;
    }
    // The datasets are read before the dialog, as the print shows the slip
    // as it was when the user asked.
    const report::Bindings veri = cariBordroSablonVerileri(db, args.indexNo, args.sablonTuru);
    // The designer the dialog opens previews the template with this slip.
    report::PrintKinds::setPreview(args.sablonTuru, [veri] { return veri; });
    const auto secim =
        report::DosYaziciget(cariBordroSablonBasligi(db, args.indexNo, args.sablonTuru), args.sablonTuru, parent);
    if (!secim)
        return false;
    const QString path = chosenLayoutPath(secim->DokumDosyasi);
    if (!QFileInfo::exists(path)) {
        uyariGoster(cariBordroSablonEksikMesaji(args.sablonTuru));
        return false;
    }
    if (!report::sablonDosyasi(path))
        return false;
    return report::SablonYazdir(path, veri, parent);
}

} // namespace darvo::accounts
