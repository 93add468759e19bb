#pragma once
// A login without windows: answers the login dialog from a list, runs a
// given action for the firm window, and records what would have been shown.
// When the answers run out it cancels, so a loop that keeps asking ends.

#include "core/Login.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo::test {

class ScriptedLoginUi : public LoginUi {
public:
    struct Entry {
        QString user;
        QString password;
    };

    ScriptedLoginUi() = default;
    ScriptedLoginUi(std::initializer_list<Entry> script) : answers(script) {}

    LoginAnswer askLogin(const QString& presetUser) override
    {
        presets << presetUser;
        if (answers.isEmpty())
            return {};
        const Entry e = answers.takeFirst();
        return {false, e.user, e.password};
    }
    QString chooseFirm() override
    {
        ++firmWindows;
        return firmWindow ? firmWindow() : QString();
    }
    void showMessage(const QString& title, const QString& text) override { messages << title + u'|' + text; }
    std::optional<QString> askProgramUserPassword() override
    {
        ++programUserQuestions;
        if (programUserPasswords.isEmpty())
            return std::nullopt;
        return programUserPasswords.takeFirst();
    }

    QList<Entry> answers;
    std::function<QString()> firmWindow;
    QStringList presets;  // one per showing of the login dialog
    int firmWindows = 0;
    QStringList messages; // "title|text"
    QStringList programUserPasswords; // answers to the program user's password question
    int programUserQuestions = 0;
};

} // namespace darvo::test
