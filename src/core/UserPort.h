#pragma once
// How a rule class talks to the person at the keyboard without knowing of
// windows: it asks for a right, warns, asks a yes/no question or a line of
// text, and names the field the cursor should go to. A refusal ends the
// user's action quietly (the port has told the user why).
//
// The program's port is WidgetUserPort (ui/WidgetUserPort.h): the rights
// check of Rights.h, the program's message and prompt boxes, and the focus
// through the form's field bindings. Tests hand rule classes a scripted port
// and read what was asked.
//
//   void Kart::yeni() {
//       m_port.require(m_hakKodu, hak::Ekle);   // throws SilentAbort when refused
//       if (auto grup = m_port.prompt("Grup", "Grup Kodu Girin", "G")) ...
//   }

#include <QChar>
#include <QString>

#include <optional>

namespace darvo {

class Dataset;

class UserPort {
public:
    virtual ~UserPort() = default;

    // True when the user holds the right; a refusal has been told already.
    virtual bool allowed(const QString& code, QChar letter) = 0;
    // A warning the user confirms ("Uyarı", "Hata", "Eksik Tarih" ...).
    virtual void warn(const QString& title, const QString& text) = 0;
    // A notice in the plain system message box, with the information or the
    // question picture; the program's own box (warn) has only the warning
    // and the error picture. Ports without such a box warn instead.
    enum class Picture { Information, Question };
    virtual void notify(const QString& title, const QString& text, Picture /*picture*/) { warn(title, text); }
    // A yes/no question; true for yes.
    virtual bool ask(const QString& text) = 0;
    // A yes/no question under its own title whose yes ends the user's work
    // (stops a run): No is the answer Enter gives. Ports without such a box
    // ask the plain question.
    virtual bool askStop(const QString& /*title*/, const QString& text) { return ask(text); }
    // A one-line prompt preset with `preset`; nullopt when cancelled.
    virtual std::optional<QString> prompt(const QString& title, const QString& question, const QString& preset,
                                          int maxLength = 0) = 0;
    // Puts the cursor into the control of `field`.
    virtual void focus(const QString& field) = 0;

    // Ends the user's action quietly (throws SilentAbort).
    [[noreturn]] static void refuse();
    // allowed() or refuse(); an empty code asks nothing.
    void require(const QString& code, QChar letter)
    {
        if (!code.isEmpty() && !allowed(code, letter))
            refuse();
    }
};

// The question a list asks before one of its rows goes.
inline QString deleteQuestion() { return QStringLiteral("Kayıt Silmek Üzersiniz Onaylıyormusunuz?"); }

// Deletes the current row of a list: the delete right of `rightsCode` first,
// so a user without it is not asked for nothing, then the question. False
// when the list has no row or the user said no.
bool removeAsked(Dataset& rows, UserPort& port, const QString& rightsCode);

} // namespace darvo
