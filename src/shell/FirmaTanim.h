#pragma once
// The rules of the firm's settings row (FIRMA, one row, INDEXNO 1), kept
// apart from the form that edits it so they run without a window.
//
//  - there is always exactly one row: a second is refused, and so is
//    deleting it;
//  - a new row starts with the web-address prefix, area code "312", code
//    lengths 4, account group "4", the workstation's working year and the
//    currency "TL";
//  - saving trims the currency name and, the first time, gives the firm its
//    institution code: the moment of that save written "yymmddhmss" (hours
//    and minutes without leading zeros). The code names the firm's internet
//    backup, so once given it is never changed.

#include <QDateTime>
#include <QString>

#include <functional>

namespace darvo {

class Dataset;

// The institution code for a first save at `at`: 3 February 2024 09:05:07
// gives 2402039507.
qint64 kurumKodu(const QDateTime& at);

struct FirmaKurallari {
    static QString tekSatirMesaji() { return QStringLiteral("Firma Bilgileri Tek Kayıttır. Yeni Kayıt Eklenemez."); }
    static QString silinemezMesaji() { return QStringLiteral("Firma Bilgileri Silinemez."); }

    // The workstation's working year (registry `Activeyear`); empty leaves
    // the year of a new row unset.
    std::function<QString()> calismaYili;
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };

    // Hooks the rules onto a dataset over FIRMA.
    void bagla(Dataset& firma) const;
};

} // namespace darvo
