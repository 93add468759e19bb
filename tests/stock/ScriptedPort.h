#pragma once
// A UserPort for the stock rule tests: rights from a list of refused
// letters, prompts answered from a queue (nullopt cancels), questions
// answered as told, and everything asked or shown written down.

#include "core/UserPort.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <deque>
#include <optional>

namespace darvo::test {

struct ScriptedPort : UserPort {
    QSet<QChar> refused;                         // letters of "a021" the user lacks
    QStringList rightsAsked;                     // "a021/E" ...
    QList<QPair<QString, QString>> warnings;     // (title, text)
    QStringList questions;
    QStringList stopTitles;  // titles of the questions whose yes stops a run
    bool answer = true;
    struct Prompt {
        QString title, question, preset;
    };
    QList<Prompt> prompts;
    std::deque<std::optional<QString>> answers;  // empty: the preset is confirmed
    QStringList focused;

    bool allowed(const QString& code, QChar letter) override
    {
        rightsAsked << code + QLatin1Char('/') + letter;
        return !refused.contains(letter);
    }
    void warn(const QString& title, const QString& text) override { warnings.append({title, text}); }
    bool ask(const QString& text) override
    {
        questions << text;
        return answer;
    }
    bool askStop(const QString& title, const QString& text) override
    {
        stopTitles << title;
        return ask(text);
    }
    std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset,
                                  int = 0) override
    {
        prompts.append({title, question, preset});
        if (answers.empty())
            return preset;
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }
    void focus(const QString& field) override { focused << field; }

    QStringList warningTexts() const
    {
        QStringList t;
        for (const auto& w : warnings)
            t << w.second;
        return t;
    }
};

} // namespace darvo::test
