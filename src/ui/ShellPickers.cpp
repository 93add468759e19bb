/*
 * Registers, for three kinds of question, a function that builds the window over the active one,
 * runs it modally and turns the outcome into the answer. The window lives only for the call, so
 * its result is read before the function returns.
 */
#include "ui/ShellPickers.h"

#include "core/FiyatHesapSorusu.h"
#include "core/Pickers.h"
#include "ui/TF_Fiyat_Hesap.h"
#include "ui/TF_Sorgu1.h"
#include "ui/TF_Tarih.h"

#include <QApplication>
#include <QDateEdit>

namespace darvo {

void registerShellPickers()
{
    Pickers::registerWindow<DatePrompt>([](const DatePrompt::Args& args) -> std::optional<QDate> {
        TF_Tarih prompt(QApplication::activeWindow());
        prompt.setWindowTitle(args.caption);
        prompt.TarihFarki = args.dayOffset;
        prompt.TarihOnDeger = args.presetDate;
        prompt.exec();
        if (prompt.iptalEdildi())
            return std::nullopt;
        return prompt.Tarih->date();
    });
    Pickers::registerWindow<LeaveQuestion>([](const NoPickerArgs&) -> std::optional<bool> {
        TF_Sorgu1 question(QApplication::activeWindow());
        // Closing the window in any way but accepting answers false; the optional is never empty
        // here.
        return question.exec() == QDialog::Accepted;
    });
    Pickers::registerWindow<FiyatHesapSorusu>([](const FiyatHesapSorusu::Args& args) {
        TF_Fiyat_Hesap calculator(QApplication::activeWindow());
        calculator.baslat(args.hesapla, args.degerler);
        calculator.exec();
        return calculator.sonuc();
    });
}

} // namespace darvo
