#pragma once
// The base of card and slip forms: one dataset (the card, or the slip's
// header), the navigator bar at the bottom, the program's keys, the rights
// checks of the dataset and the field bindings, wired together so that a
// form adds only its fields and its rules.
//
//   class TF_Kasa_Tanim : public KartForm {
//   public:
//       TF_Kasa_Tanim() {
//           setWindowTitle("Kasa Tanımları");
//           ds().setTable("KASA");
//           setRightsCode("a031");
//           nav()->setDataSourceCaption("Kasa");
//           auto* kod = new QLineEdit(body());  ... lay out ...
//           fields().bind(kod, "KASAKODU");
//           ds().open();
//       }
//       void FormActivate() override { if (takeRequest().newRecord) ds().append(); }
//   };
//
// Keys: every key typed anywhere on the form first goes through the data
// module's key filter (Enter to the next field, Esc to F12, the configured
// cancel and save keys to F3 and F2), then to the navigator bar, then to
// formKey() for the form's own keys (F7, F8, F9, F10 ...). A form that must
// see a key before the bar does overrides formKeyBeforeBar(). Esc on a card
// the user has typed into while entering or changing it closes nothing:
// the card waits for F2 or F3 (escapeKeepsTypedRecord).
//
// Rights: with a rights code set, inserting asks for 'E', editing for 'D'
// and deleting for 'S'; a refusal ends the action silently (the check has
// told the user). The check is the program's (Rights.h) unless the form
// sets its own.

#include "ui/FieldBinder.h"
#include "ui/FormSupport.h"

#include <QChar>
#include <QWidget>

#include "ui/WidgetsFwd.h"

#include <functional>
#include <memory>

namespace darvo {

class Dataset;
class TDBLabel;

class KartForm : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit KartForm(QWidget* parent = nullptr);
    ~KartForm() override;

    // The form's keys after the key filter: formKeyBeforeBar(), the bar,
    // formKey(). The bar's buttons press their keys through here too, so a
    // click does what its key does.
    bool formKeys(int key, Qt::KeyboardModifiers modifiers);

    // The form's dataset, on the firm connection unless set otherwise
    // before it opens.
    Dataset& ds() { return *m_ds; }
    TDBLabel* nav() const { return m_nav; }
    // Where the form lays out its fields, above the bar. The body scrolls
    // when the window is smaller than it; the bar stays in view.
    QWidget* body() const { return m_body; }
    // A row between the body and the bar for the form's own buttons
    // ("Kaydet", "Kapat"), which stay in view with the bar; right-aligned,
    // made on first use.
    QHBoxLayout* buttonRow();
    // A line of text under the body, in view with the bar, for what the
    // window has to say of the record shown; hidden while it says nothing.
    // Made on first use.
    QLabel* noticeLine();
    FieldBinder& fields() { return *m_fields; }
    // Pages that fill the body: a tab control named "PageControl1", in a
    // column with 4-pixel margins.
    QTabWidget* bodyPages();
    // A button that presses `key` through the form's key chain, as the key
    // typed would ("Yazdır (F9)"); it never takes the focus. The form places
    // it.
    QPushButton* keyButton(const QString& caption, const QString& name, int key,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Puts the focus on the control bound to `field`, on the first of
    // `pages`, bringing forward the tab of `subPages` that holds it.
    void focusCardField(const QString& field, QTabWidget* pages, QTabWidget* subPages);

    // The rights code of the form's menu item ("a011"); empty checks nothing.
    void setRightsCode(const QString& code) { m_rightsCode = code; }
    QString rightsCode() const { return m_rightsCode; }
    using RightsHook = std::function<bool(const QString& code, QChar letter)>;
    void setRightsHook(RightsHook hook) { m_rightsHook = std::move(hook); }

    // Text boxes bound to text columns take no more than their columns
    // hold; call once the dataset is open.
    void limitTextLengths();

    // Reads the open request; runs each time the main window brings the
    // form forward.
    void FormActivate() override {}

    // The buttons of a code card, and what the card's rules do for them.
    // "new" starts a card, on the first page with the cursor in the code box
    // where the card has them, "generate code" fills in the next free code,
    // "save" posts the card, "cancel" drops what was not saved, "close"
    // closes the form; a button left null is not wired. After "new" and
    // "generate code" the fields show the card again.
    struct CardButtons {
        QPushButton* newCard = nullptr;
        QPushButton* generateCode = nullptr;
        QPushButton* save = nullptr;
        QPushButton* close = nullptr;
        QTabWidget* pages = nullptr;
        QWidget* codeBox = nullptr;
        QPushButton* cancel = nullptr;
    };
    struct CardActions {
        std::function<void()> newCard, generateCode, save, cancel;
    };
    void wireCardButtons(const CardButtons& buttons, CardActions actions);
    // The same for a card's rules object with yeni(), kodUret() and kart().
    template <class Card>
    void wireCardButtons(const CardButtons& buttons, Card& card)
    {
        wireCardButtons(buttons, CardActions{[&card] { card.yeni(); }, [&card] { card.kodUret(); },
                                             [&card] { card.kart().post(); }, [&card] { card.kart().cancel(); }});
    }

protected:
    // A form over a dataset another object owns (a document's header); the
    // dataset outlives the form.
    KartForm(Dataset* dataset, QWidget* parent);

    // A key as typed, before the key filter turns Enter into a move (Enter
    // in an account code opens the picker); true swallows it.
    virtual bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers);
    // The form's own keys after the bar had its turn; true swallows the key.
    virtual bool formKey(int key, Qt::KeyboardModifiers modifiers);
    // Keys the form takes before the bar: a save key with rules of its own
    // (F2 on a card that cancels an empty new record rather than saving it).
    virtual bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers);
    // Esc (F12) on a card the user is entering or changing, with what he
    // typed: true keeps the card and the window as they are. Documents
    // have rules of their own for Esc and answer false.
    virtual bool escapeKeepsTypedRecord();

private:
    bool handleKey(QKeyEvent* event);
    void requireRight(QChar letter);

    void setUp();

    std::unique_ptr<Dataset> m_ownDs;
    Dataset* m_ds;
    QVBoxLayout* m_layout;
    QScrollArea* m_bodyArea;
    QWidget* m_body;
    QHBoxLayout* m_buttonRow = nullptr;
    QLabel* m_notice = nullptr;
    TDBLabel* m_nav;
    FieldBinder* m_fields;
    QString m_rightsCode;
    RightsHook m_rightsHook;
};

} // namespace darvo
