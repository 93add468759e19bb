#pragma once
// Whether a date field holds a date the user entered.
//
// An empty date field of the old program held day 0 of its date arithmetic,
// 30.12.1899; list and criteria forms take a date range into account only
// when both ends hold a later date. A null or invalid QDate is empty as well.

#include <QDate>
#include <QString>

namespace darvo {

// Day 0 of the old date arithmetic: what an empty date field holds.
inline QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

inline bool TarihGirilmis(const QDate& date)
{
    return date.isValid() && date > zeroDate();
}

// The warning ("Eksik Tarih") of a list whose date range was ticked while
// one of its ends holds no date; `kistas` names the range ("Sipariş Tarihi").
inline QString eksikTarihMesaji(const QString& kistas)
{
    return QStringLiteral("%s kıstasını seçiyorsanız lütfen başlangıç ve bitiş tarihialanlarına geçerli bir tarih "
                          "giriniz !")
        .replace(QStringLiteral("%s"), kistas);
}

} // namespace darvo
