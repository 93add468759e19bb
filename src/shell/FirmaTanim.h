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
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

namespace darvo {

class Dataset;
class SecretStore;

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

// ---- the internet backup's password ----
// It lives in the system's secret store under the firm's institution code,
// never in FIRMA.WEB_SIFRE: the firm window writes the store, and a password
// an earlier version left in the column moves there and the column is
// cleared.

// The institution code as the text the backup names its account with
// (KURUMKODU is kept as a floating number); empty when the firm has none.
QString kurumKoduMetni(const QVariant& kurumKodu);

struct WebSifresiTasimasi {
    QString sifre;   // the password the column held (empty when none), for this run
    bool depoda = false; // it is now in the store
    QString hata;    // why it could not be stored (the column is cleared all the same)
};

// Moves a password left in FIRMA.WEB_SIFRE into `depo` under the firm's
// institution code and clears the column, committed at once, also when the
// store could not take it. A firm without its code yet keeps the column.
WebSifresiTasimasi webSifresiniDepoyaTasi(const QSqlDatabase& db, SecretStore& depo);

} // namespace darvo
