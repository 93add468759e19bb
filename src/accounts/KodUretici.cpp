#include "accounts/KodUretici.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace darvo {

namespace {

// The number part as digits, letters read as 0: "A41" -> "041".
QString digitsOf(QStringView part)
{
    QString out;
    out.reserve(part.size());
    for (QChar c : part)
        out.append(c >= u'0' && c <= u'9' ? c : QChar(u'0'));
    return out;
}

// Compares two digit strings by value (no sign, any length).
bool lessByValue(QString a, QString b)
{
    auto strip = [](QString& s) {
        qsizetype i = 0;
        while (i < s.size() - 1 && s[i] == u'0')
            ++i;
        s.remove(0, i);
    };
    strip(a);
    strip(b);
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// value + 1 of a digit string, as digits without leading zeros.
QString plusOne(const QString& digits)
{
    QString s = digits.isEmpty() ? QStringLiteral("0") : digits;
    int i = int(s.size()) - 1;
    while (i >= 0 && s[i] == u'9') {
        s[i] = u'0';
        --i;
    }
    if (i < 0)
        s.prepend(u'1');
    else
        s[i] = QChar(s[i].unicode() + 1);
    qsizetype lead = 0;
    while (lead < s.size() - 1 && s[lead] == u'0')
        ++lead;
    return s.mid(lead);
}

} // namespace

QString KodUretici::rakamlar(QStringView kisim) { return digitsOf(kisim); }
QString KodUretici::birFazla(const QString& rakamlar) { return plusOne(rakamlar); }

KodUretici KodUretici::cari(const QSqlDatabase& db) { return KodUretici(db, "CARI_BASLIK", "CARIKOD", 17); }
KodUretici KodUretici::gider(const QSqlDatabase& db) { return KodUretici(db, "GIDER_BASLIK", "GIDERKODU", 15); }
KodUretici KodUretici::gelir(const QSqlDatabase& db) { return KodUretici(db, "GELIR_BASLIK", "GELIRKODU", 15); }
KodUretici KodUretici::recete(const QSqlDatabase& db)
{
    return KodUretici(db, "STOK_URETIM_RECETESI", "RECETEKODU", 10);
}

QString KodUretici::grupDoluMetni(const QString& grup)
{
    return QStringLiteral("\"%1\" Grubunda Boş Kod Kalmadı. Başka Bir Grup Kodu Girin.").arg(grup.trimmed());
}

bool KodUretici::exists(const QString& code) const
{
    QSqlQuery q = runQuery(m_db,
                      QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table, m_column),
                      {code});
    return q.next();
}

KodOnerisi KodUretici::oner(const QString& grupText, int uzunluk) const
{
    const QString grup = grupText.trimmed();
    const int length = std::max(uzunluk, 0);
    const int firstDigit = int(grup.size()) + 1; // SUBSTRING counts from 1
    KodOnerisi full{KodOnerisi::Sonuc::GrupDolu, {}};
    if (int(grup.size()) + std::max(length, 1) > m_width)
        return full;

    // The highest number in use. STARTING WITH narrows the search on the
    // key's index; the exact prefix and length are checked here, since the
    // column's collation is not a byte comparison.
    QString highest;
    auto consider = [&](const QString& code) {
        if (!code.startsWith(grup))
            return;
        const QString part = code.mid(grup.size());
        if (length > 0 && part.size() != length)
            return;
        const QString digits = digitsOf(part);
        if (highest.isEmpty() || lessByValue(highest, digits))
            highest = digits;
    };

    if (length > 0) {
        // Number parts of digits only: all of the same length, so the largest
        // text is the largest number. The few with letters are read one by one.
        QSqlQuery q = runQuery(m_db,
                          QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %2 STARTING WITH CAST(? AS VARCHAR(%3)) "
                                         "AND CHAR_LENGTH(%2) = CAST(? AS INTEGER) AND SUBSTRING(%2 FROM CAST(? AS INTEGER)) SIMILAR TO '[0-9]+'")
                              .arg(m_table, m_column).arg(m_width),
                          {grup, int(grup.size()) + length, firstDigit});
        if (q.next() && !q.isNull(0))
            consider(q.value(0).toString());
        QSqlQuery mixed = runQuery(m_db,
                              QStringLiteral("SELECT %2 FROM %1 WHERE %2 STARTING WITH CAST(? AS VARCHAR(%3)) "
                                             "AND CHAR_LENGTH(%2) = CAST(? AS INTEGER) AND SUBSTRING(%2 FROM CAST(? AS INTEGER)) NOT SIMILAR TO '[0-9]+'")
                                  .arg(m_table, m_column).arg(m_width),
                              {grup, int(grup.size()) + length, firstDigit});
        while (mixed.next())
            consider(mixed.value(0).toString());
    } else {
        QSqlQuery q = runQuery(m_db,
                          QStringLiteral("SELECT %2 FROM %1 WHERE %2 STARTING WITH CAST(? AS VARCHAR(%3)) "
                                         "AND CHAR_LENGTH(%2) > CAST(? AS INTEGER) AND SUBSTRING(%2 FROM CAST(? AS INTEGER)) SIMILAR TO '[0-9]+'")
                              .arg(m_table, m_column).arg(m_width),
                          {grup, int(grup.size()), firstDigit});
        while (q.next())
            consider(q.value(0).toString());
    }

    // A number above every number in use is free; the look-up below only
    // guards against a card saved meanwhile by another workstation.
    QString number = plusOne(highest);
    for (int tries = 0; tries < 1000; ++tries) {
        QString part = number;
        if (length > 0) {
            if (part.size() > length)
                return full;
            part = part.rightJustified(length, u'0');
        }
        const QString code = grup + part;
        if (code.size() > m_width)
            return full;
        if (!exists(code))
            return {KodOnerisi::Sonuc::Tamam, code};
        number = plusOne(number);
    }
    return full;
}

} // namespace darvo
