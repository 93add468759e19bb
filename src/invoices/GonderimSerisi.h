#pragma once
// The series a sales invoice or a sales dispatch note takes, new or when its
// sending method is chosen, and the series an invoice made of other
// documents is proposed in: one rule for all of them.
//
//   - the user's own row for that method (FATURA_SERI, IRSALIYE_SERI, kept
//     in "Kullanıcı Parametreleri") gives the series;
//   - without one, a paper document takes the user's own series of the kind
//     (USERS.FATURASERINO, USERS.IRSALIYESERINO: the series he last saved
//     one in), unless that is the series of one of his electronic methods,
//     whose numbers a paper document must not take; else "A";
//   - without one, an electronic document keeps the series it has, and the
//     user is told at once where the series of that method is set. An
//     electronic number needs a series of three letters or digits, so a
//     silent "A" would only be refused later, at the send.

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::invoices {

// Which user series table a document reads.
enum class SeriBelgesi { Fatura, Irsaliye };

// The user's series of sending method `sekil` (SERI_NO of his row); none
// without a row or with an empty one.
std::optional<QString> kullaniciGonderimSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici,
                                               int sekil);

struct SeriSecimi {
    QString seri;
    // Said at once when the method has no series of the user; empty otherwise.
    QString uyari;
};

// The series a paper document of `kullanici` takes (the rule's first two
// steps for method 1).
QString kagitSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici);

// The series the document takes when its method becomes `sekil`: `mevcut`
// is the series it has now.
SeriSecimi gonderimSekliSerisi(const QSqlDatabase& db, SeriBelgesi belge, const QString& kullanici, int sekil,
                               const QString& mevcut);

// What the user is told when method `sekil` (named as its sending-method
// list names it) has no series of his.
QString seriTanimsizMesaji(const QSqlDatabase& db, SeriBelgesi belge, int sekil);

} // namespace darvo::invoices
