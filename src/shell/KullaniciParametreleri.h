#pragma once
// The rules of the per-user parameters window: the logged-in user's own row
// of USERS and his document series per sending method (FATURA_SERI,
// IRSALIYE_SERI), without a window.
//
//  - the row is found by the login's name as USERS keeps it (the Turkish
//    upper case: "ilker" is "İLKER"); no other user's row is ever read or
//    written, whatever rights the user holds;
//  - a user who has no row yet gets one, under that name, on the first field
//    he edits;
//  - adding, changing and deleting the row and the series rows ask the rights
//    "E", "D" and "S" of "s014"; a refusal has been told and ends the action;
//  - the numbers are checked before saving: the last invoice, dispatch-note
//    and order numbers are whole numbers of 0 to 9999999999999 (an invoice
//    number's range), the generated account code's length 0 (the firm's) to
//    the account code's width;
//  - a series row needs its sending method; a second series for one method,
//    or one series number twice, is refused by the database's unique keys
//    with the data-entry warning.

#include "core/Choices.h"
#include "db/Dataset.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace darvo {

class KullaniciParametreleri {
public:
    static constexpr const char* RightsCode = "s014";
    // The largest number part of a document, and the widest account code.
    static constexpr qint64 AzamiBelgeNo = 9999999999999LL;
    static constexpr int AzamiCariKodUzunlugu = 17;

    // `oturumKullanicisi`: the name typed at login.
    KullaniciParametreleri(const QSqlDatabase& db, const QString& oturumKullanicisi);

    // The name the user's rows carry.
    const QString& kullaniciAdi() const { return m_ad; }

    // Hooks the rules onto the dataset of the user row (the window's).
    void bagla(Dataset& kullanici);
    Dataset& faturaSerileri() { return *m_fatura; }
    Dataset& irsaliyeSerileri() { return *m_irsaliye; }

    // Opens the user row and both series lists.
    void ac();
    // Reads the user row again (each time the window comes forward).
    void yenile();
    // Puts the user row into edit; a user without one gets a new row.
    void duzenle();

    // Why `deger` cannot be the value of `alan` (a number column of the
    // window, captioned `etiket`); empty when it can.
    static QString sayiHatasi(const QString& alan, const QString& etiket, const QVariant& deger);

    // The lists the window offers.
    Choices depolar() const;
    Choices sorumlulukMerkezleri() const;
    Choices personeller() const;
    Choices faturaGonderimSekilleri() const;
    Choices irsaliyeGonderimSekilleri() const;

private:
    void seriBagla(Dataset& seriler, const QString& tablo, const QString& sekilAlani);

    QSqlDatabase m_db;
    QString m_ad;
    Dataset* m_kullanici = nullptr;
    std::unique_ptr<Dataset> m_fatura;
    std::unique_ptr<Dataset> m_irsaliye;
};

} // namespace darvo
