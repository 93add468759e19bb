#pragma once
// The firm's own cheques and notes, made while a payment-slip line waits for
// the item it pays with ("Firma Çeki", the firm-note button of the note
// endorsement window).
//
// A firm cheque is written only when the user saves it: an entry cancelled
// leaves nothing behind. It is drawn on one of the firm's bank accounts and
// its number is unique among the issued cheques; an empty number is refused,
// since the slip takes an empty number for a cancel. A firm note takes its
// key from the database's generator. Both are born outstanding (status 0)
// with the payee's code; the amount, due date and holding account come later
// from the slip line that names them (the database completes the item).

#include "core/Pickers.h"
#include "portfolio/PortfoyKurallari.h"
#include "accounts/AccountSlipPicks.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::portfolio {

// A bank account of the firm a cheque may be drawn on.
struct BankaHesabi {
    QString kod;
    QString banka;
    QString sube;
    QString hesapNo;
    bool operator==(const BankaHesabi&) const = default;
};
// Every bank account, by code.
QList<BankaHesabi> bankaHesaplari(const QSqlDatabase& db);
std::optional<BankaHesabi> bankaHesabi(const QSqlDatabase& db, const QString& kod);

inline const QString kBankaSecimiMesaji = QStringLiteral("Banka Seçimi Geçersiz Lüfen Banka Seçiniz");
// The words of the database's own refusal (CEKNO_MEVCUT).
inline const QString kCekNoVarMesaji = QStringLiteral("Bu Çek Numarası Önceden Verilmiş !");

// The description a firm cheque proposes: the first 10 characters of the
// payee's name, the cheque number, the bank's name and the branch, joined
// by "/".
QString firmaCekiAciklamasi(const QString& cariAdi, const QString& cekNo, const BankaHesabi& banka);

// True when an issued cheque already has the number.
bool cekNoVerilmis(const QSqlDatabase& db, const QString& cekNo);

// "Firma Çeki": one cheque of the firm to the payee.
class FirmaCeki {
public:
    FirmaCeki(const QSqlDatabase& db, QString cariKod, QString cariAdi, QString kasaKodu = {});

    QString bankaKodu;
    QString cekNo;
    QString aciklama;
    QDate kesideTarihi = QDate::currentDate();

    // The chosen account's name, branch and number; none when the code names
    // no account.
    std::optional<BankaHesabi> banka() const;
    // The description proposed for the current choice.
    QString onerilenAciklama() const;

    // "Kaydet": the bank account and the cheque number checked (the cursor
    // sent to the field refused), the cheque written with status 0. The item
    // for the slip line: its number and the description cut to 40; empty
    // when refused.
    std::optional<SecilenEvrak> kaydet(UserPort& port);

private:
    QSqlDatabase m_db;
    QString m_cariKod;
    QString m_cariAdi;
    QString m_kasaKodu;
};

// The firm note's description on its slip line.
QString firmaSenediAciklamasi(const QString& cariAdi);

// A firm note to the payee dated `kesideTarihi`, its key from the generator;
// described "Yeni Senet". The item for the slip line: the note's key and
// the line's description.
SecilenEvrak firmaSenediYaz(const QSqlDatabase& db, const QString& cariKod, const QString& cariAdi,
                            const QString& kasaKodu, const QDate& kesideTarihi);

} // namespace darvo::portfolio
