#pragma once
// The search for a free e-invoice number: it asks the integrator, number by
// number, whether a number of a series is taken, and walks from a start
// number to the first free one of its run.
//
// The question is passed in, so the walk runs the same against the
// integrator and against a table in a test. A question that fails stops the
// search and says so: a failure is not an answer, and counting it as "taken"
// would hand out a number nobody checked.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace darvo::edocs {

// The integrator's answer about one number.
struct NumaraCevabi {
    enum Durum { Musait, Alinmis, Hata };
    Durum durum = Hata;
    QString hata; // the failure's message
};
using NumaraSorusu = std::function<NumaraCevabi(const QString& no)>;

struct NumaraAramaSonucu {
    std::optional<QString> bulunan; // the free number found
    int sorulan = 0;                // how many numbers were asked about
    QString sonSorulan;             // the last number asked about
    QString hata;                   // set when a question failed or a number could not be stepped
    QStringList adimlar;            // "no: Müsait" / "no: Alınmış", in the order asked
};

// The start number: series, year and the sequence zero-padded to 9 digits.
QString baslangicNumarasi(const QString& seri, const QString& yil, const QString& sira);

// From a free start number the search walks back to the first free number
// of its run; from a taken one forward to the next free one. It gives up
// after `sormaSayisi` further numbers that do not end the walk.
NumaraAramaSonucu musaitFaturaNumarasiBul(const QString& baslangic, int sormaSayisi, const NumaraSorusu& sor);

// What the finder shows: the number found, the reason it gave up, or the failure.
QString aramaMesaji(const NumaraAramaSonucu& sonuc);

} // namespace darvo::edocs
