#pragma once
// Every message the shell shows goes through here: the program's own box
// (UyariEkrani), the warning of the dataset component's translated engine
// errors, the confirmation before a delete, and the global error handler.
//
// Tests replace the presenter to see what would have been shown, and to
// answer confirmations, without a modal window.

#include <QString>

#include <functional>

class QWidget;

namespace darvo {

struct MessageRequest {
    enum class Kind {
        UyariEkrani, // the program's box: picture, title, one button, must-confirm
        Warning,     // a warning with a single OK button, title "Uyarı"
        Confirm,     // a question with OK and Cancel
        Information, // a notice with the information picture and one button
        Question,    // a notice with the question picture and one button
        YesNoAll,    // a question with yes, no and yes to all
    };
    Kind kind = Kind::UyariEkrani;
    quint8 tip = 0;        // UyariEkrani: 0 warning picture, other values the error picture
    QString baslik;        // window title
    QString mesaj;
    QString tus1;          // UyariEkrani: the button's caption
    bool zorunluluk = false;
};

// The width a box needs for its whole title to show in the window's title
// bar: the title in the bold title font, with room for the window's icon and
// its buttons beside it. The boxes here are never narrower.
int widthForTitle(const QString& title);

// Returns the answer of a confirmation (true for OK); ignored otherwise.
using MessagePresenter = std::function<bool(const MessageRequest&)>;
// An empty function restores the real dialogs.
void setMessagePresenter(MessagePresenter presenter);

// The program's message box. Tus2 is accepted and not used: the box has one
// button. Returns after the box has closed. The box is centred on `parent`
// (the main window passes itself), else on the active window.
void UyariEkrani(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1,
                 const QString& Tus2 = QString(), bool Zorunluluk = false, QWidget* parent = nullptr);

// A warning with a single OK button (the engine errors the dataset component
// translates).
void uyariGoster(const QString& text);

// A notice in the plain system message box with the caller's title, the
// information picture (or the question picture) and a single "Tamam".
void bildirimGoster(const QString& title, const QString& text, bool question = false);

// OK and Cancel; true unless the user chose Cancel or closed the box.
bool onayIste(const QString& text);

// "&Evet" and "&Hayır"; true for "&Evet". Tests see it as a confirmation.
bool evetHayir(const QString& text);

// Yes, No and Yes to all under the title "Onay", Yes the default. Tests
// answer it through the presenter as a confirmation (true Yes, false No).
enum class EvetHayirTumu { Evet, Hayir, Tumu };
EvetHayirTumu evetHayirTumu(const QString& text);

// The same question under the caller's title.
bool evetHayir(const QString& title, const QString& text);

// The same question under the caller's title with "&Hayır" the default
// button, for a question whose yes ends the user's work.
bool evetHayirVarsayilanHayir(const QString& title, const QString& text);

} // namespace darvo
