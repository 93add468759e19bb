#pragma once
// A user for the rule classes: rights, answers and prompts as the test sets
// them; every right asked, warning, question, prompt and focus recorded.

#include "core/UserPort.h"

#include <QStringList>

namespace darvo::test {

class ScriptedPort : public UserPort {
public:
    bool hak = true;
    bool evet = true;
    QStringList cevaplar;  // prompt answers in turn; none left: cancelled
    QStringList kayit;     // "hak a031D", "uyarı ...", "soru ...", "giriş ...", "odak ..."

    bool allowed(const QString& code, QChar letter) override
    {
        kayit << QStringLiteral("hak ") + code + letter;
        return hak;
    }
    void warn(const QString&, const QString& text) override { kayit << QStringLiteral("uyarı ") + text; }
    bool ask(const QString& text) override
    {
        kayit << QStringLiteral("soru ") + text;
        return evet;
    }
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset, int) override
    {
        kayit << QStringLiteral("giriş %1|%2|%3").arg(title, question, preset);
        if (cevaplar.isEmpty())
            return std::nullopt;
        return cevaplar.takeFirst();
    }
    void focus(const QString& field) override { kayit << QStringLiteral("odak ") + field; }
};

} // namespace darvo::test
