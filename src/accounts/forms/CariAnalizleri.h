#pragma once
// The two analyses the account reports menu starts without a criteria
// window: the cash position up to a day and the dormant customers. Each asks
// its values one prompt at a time (a value that is not a number is asked
// again, told why) and goes straight to its sheet. The prompts and the
// sheet's window are functions a test may replace.

#include "report/Report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {

struct CariAnalizAkisi {
    QSqlDatabase db;
    QDate bugun = QDate::currentDate();
    // "Analiz Tarihi Giriniz": the day, none when cancelled.
    std::function<std::optional<QDate>()> tarihSor;
    // A one-line prompt (title, prompt, preset): the text, none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> sor;
    std::function<void(const QString&)> uyar;
    std::function<void(const report::Report&)> onizle; // the cash sheet: the preview
    std::function<void(const report::Report&)> yazdir;  // the dormant list: the output dialog

    // The program's prompts and windows over the main connection.
    static CariAnalizAkisi program();

    // "Nakit Durum ve Tahsilat - Ödeme Analiz"; false when it stopped.
    bool nakitDurumAnalizi();
    // "Duragan Müşteriler Raporu"; false when it stopped.
    bool duraganCariRaporu();
};

} // namespace darvo
