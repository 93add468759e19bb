#pragma once
// Qt text as std::string, so GoogleTest shows a failing comparison in UTF-8:
// EXPECT_EQ(S(metin), U("Türk Lirası")).

#include <QByteArray>
#include <QString>

#include <string>

namespace darvo::test {

inline std::string S(const QString& text)
{
    return text.toStdString();
}

inline std::string S(const QByteArray& bytes)
{
    return bytes.toStdString();
}

inline std::string U(const char* utf8)
{
    return utf8;
}

} // namespace darvo::test
