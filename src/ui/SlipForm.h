#pragma once
// The base of the money slips' windows (cash receipt and payment, bank
// entry and exit, current-account collection and payment): a DocumentForm
// with the header every such slip has and the line keys they share.
//
//   class TF_X_Fisi : public SlipForm {
//       TF_X_Fisi() : SlipForm(fis->belgeyiVer()) {
//           SlipHeader h;  h.account = "KASAKODU"; ...
//           buildHeader(h, centres, specialCodes);      // title, fields, footer
//           addLeftRow("Şube :", sube);                 // the slip's own rows
//           setUpLines({...}, {"TUTARI", "PARAKUR"}, 5, currencies, {"PARAKUR", "NET_TUTAR"});
//       }
//       std::optional<QString> pickAccount() override { ... the account picker ... }
//       void lineColumnEntered(int column, int before) override { ... the column's picker ... }
//   };
//
// The header: the slip's account code (Enter takes a code that names an
// account and opens the account picker on any other),
// its name (shown, or a box that picks the account by name where the slip
// offers its accounts' names), series and number (leaving the number of a
// new slip empty puts the cursor back where the kind refuses an empty
// number), date, a special code offered from a list
// and typed freely, the note, and a responsibility centre that shows
// "<Seçimsiz>" when empty (Delete empties it); the total in the footer.
//
// The lines: a "NET_TUTAR" column shows amount × rate (0.00 without a
// rate); the line-kind popup opens level with the edited row at the grid's
// left edge (turSor, which tests replace); every move into another column
// of a line being entered calls lineColumnEntered().
//
// Keys in the grid, on a line being entered: Ctrl+C takes the slip's note
// as the line's description; Alt+Down in the amount or currency column asks
// for a currency and rate (kurSor) and a currency other than the lira goes
// into the line (rateChosen).

#include "core/Choices.h"
#include "db/Decimal.h"
#include "report/Report.h"
#include "report/TextPrint.h"
#include "ui/DocumentForm.h"

#include <QDate>
#include <QPoint>

#include <functional>
#include <optional>
#include <utility>

#include "ui/WidgetsFwd.h"

namespace darvo {

class SlipForm : public DocumentForm {
    Q_OBJECT
public:
    ~SlipForm() override;

    // The line-kind popup for the line being entered: the kinds offered
    // (kind, name) and where it opens; the answer as Document::answerLineKind
    // takes it (a kind, "kay", or empty).
    std::function<QString(const QList<QPair<int, QString>>& kinds, const QPoint& at)> turSor;
    // The currency-and-rate picker, shown for the slip's date; a currency of
    // 0 (the lira, or nothing chosen) changes nothing.
    std::function<std::pair<int, Decimal>(const QDate& day)> kurSor;
    // Where F9 sends the slip: its text to the workstation's "lpt1:" (which
    // the port settings map), its banded print-out to the print preview;
    // tests replace them.
    std::function<void(const textprint::TextDocument&)> metinGonder;
    std::function<void(const report::Report&)> dokumGoster;

    QLineEdit* hesapKodu() const { return m_hesapKodu; }
    QLabel* hesapAdi() const { return m_hesapAdi; }
    // The box that picks the account by name; null when the slip shows the
    // name only.
    QComboBox* hesapAdiKutusu() const { return m_hesapAdiKutusu; }
    QLineEdit* seri() const { return m_seri; }
    QLineEdit* numara() const { return m_numara; }
    QDateEdit* tarih() const { return m_tarih; }
    QComboBox* ozelKod() const { return m_ozelKod; }
    QLineEdit* aciklama() const { return m_aciklama; }
    QComboBox* merkez() const { return m_merkez; }
    QLabel* toplam() const { return m_toplam; }

protected:
    SlipForm(std::unique_ptr<Document> document, QWidget* parent);

    // What the header binds and how it is captioned.
    struct SlipHeader {
        QString title;                  // the title line above the fields
        QString titleStyle;             // its style sheet, when it has one
        QString account;                // KASAKODU, BANKAKOD, CARIKOD; empty: none
        QString accountCaption;         // "Kasa Kodu :"
        QString nameCaption;            // "Kasa Adı :"
        QString numberCaption = QStringLiteral("Fiş No :");
        QString noteCaption = QStringLiteral("Açıklama :");
        QString specialCodeCaption = QStringLiteral("Özel Kod :");
        QString totalCaption = QStringLiteral("Toplam Tutar :"); // before the total in the footer
        bool centre = false;            // the header has S_MERKEZI
        bool accountOnlyOnNew = true;   // Enter picks the account only on a new slip
        // Leaving the series of a new slip empty puts the cursor back into it.
        bool seriesKeepsCursor = false;
        // The accounts (code, name) offered by name in a box beside the
        // code, in the order of their names, which picks the account when
        // the code may be picked (Enter there opens the account picker
        // too). The box is there even while no account exists yet; none:
        // the name is only shown.
        std::optional<Choices> accountNames;
    };
    // Lays out the title, the header fields (the account's rows on the left,
    // the slip's on the right), the grid and the footer, and binds them.
    // `centres` fills the centre list; `specialCodes` the special codes
    // offered.
    void buildHeader(const SlipHeader& header, const Choices& centres, const Choices& specialCodes);
    // A further row under the account's rows (left) or the slip's (right).
    void addLeftRow(const QString& caption, QWidget* widget);
    void addRightRow(const QString& caption, QWidget* widget);
    // The special code's row, for a control beside it.
    QHBoxLayout* specialCodeRow() const { return m_ozelKodSatiri; }
    // The footer's row left of the total, and the lines under it.
    QHBoxLayout* footer() const { return m_alt; }
    QVBoxLayout* root() const { return m_kok; }
    // A label of the header with an object name (tests find it by name).
    QLabel* namedLabel(const QString& name);
    // A row of read-only figures under the footer, each a caption and its
    // value label (named `name`, in the order given); the captions and
    // values of all rows stand in columns. A summary kept on few short rows
    // never widens the window past a small screen, as one long line would.
    struct Figure {
        QString caption;
        QString name;
    };
    QList<QLabel*> addFigureRow(const QList<Figure>& figures);

    // The grid's columns (as setLineColumns), the currencies of the
    // "PARABIRIMI" column (read again each time its list opens: a currency
    // added meanwhile is offered), and the columns shown only to firms that
    // work with currencies.
    void setUpLines(const QList<DatasetModel::Column>& columns, const QStringList& amountFields, int guardedFrom,
                    const std::function<Choices()>& currencies, const QStringList& currencyOnly);
    // The grid of a bordro line (the bank's slips, the current account's):
    // the kind (ISLEMKODU, captioned `kindCaption`), then cash through a box
    // or an item by its portfolio number, the note, the due date, the amount
    // and its currency, then `rateColumns`, which differ by slip.
    static QList<DatasetModel::Column> bordroLineColumns(const QString& kindCaption,
                                                         const QList<DatasetModel::Column>& rateColumns);
    // The name shown in the kind column for a line's kind; empty for none.
    void setKindNames(std::function<QString(int kind)> name);

    // Where the line-kind popup opens: level with the edited row at the
    // grid's left edge.
    QPoint lineKindPopupAt() const;
    // Asks turSor with the kinds and their names.
    QString askLineKind(const QList<int>& kinds, const std::function<QString(int)>& name);

    // Enter in the account code: the chosen code, none when cancelled.
    virtual std::optional<QString> pickAccount() { return std::nullopt; }
    // The account's name under its code.
    virtual QString accountName(const QString&) const { return {}; }
    // Whether a typed code names an account: Enter takes it then instead
    // of opening the picker. By default, when it has a name.
    virtual bool accountExists(const QString& code) const { return !accountName(code).isEmpty(); }
    // A typed code that names an account, taken as the picker's choice of it
    // would be; the base writes it, shows it and moves on (takeAccount).
    virtual void accountTyped(const QString& code) { takeAccount(code); }
    // The account `code` written into the header, shown, the cursor on.
    void takeAccount(const QString& code);
    // The header shown again (after a move, a save, a change of state);
    // the base shows the account's name and the total.
    virtual void showHeader();
    // The account's name under the code, in the label and the name box.
    void showAccountName(const QString& code, const QString& name);
    // The cursor moved into another column of a line being entered
    // (model columns).
    virtual void lineColumnEntered(int, int) {}
    // Alt+Down's answer for the line being entered; the base writes the
    // currency and rate.
    virtual void rateChosen(int currency, const Decimal& rate);
    // Alt+Down asks only in these fields' columns.
    void setRateFields(const QStringList& fields) { m_kurAlanlari = fields; }
    // An Enter held with a modifier in the rate fields asks too.
    void setRateOnModifiedEnter(bool on) { m_kurEnter = on; }

    // The slip's key once saved; none while it is new.
    std::optional<qint64> savedKey();
    // F9: the saved slip as text (`asText`) or as its banded print-out,
    // which shows the slip as saved and so is not made while the header is
    // being changed. False when nothing was printed.
    bool printSaved(bool asText, const std::function<textprint::TextDocument(qint64 key)>& text,
                    const std::function<report::Report(qint64 key)>& banded);
    // Runs `step` as a user action (errors reported) once the events waiting
    // now have been handled: a picker opened from a key or a move, when the
    // grid has finished with it.
    void runLater(std::function<void()> step);
    // Opens a registered window by its class name (the slip lists on F10);
    // says so when the window is not there.
    void openRegistered(const QString& formClass, const QString& caption);

    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set while the form goes: late signals show nothing.
    bool closing() const { return m_kapaniyor; }

    // F9 prints the slip. The bar's "F9 Yazdır" shows only on a slip that
    // prints, and its "F8 Bul" on none: F8 finds nothing on a slip (the
    // finder is F10), so a button naming it would promise what no key does.
    void setPrint(std::function<void()> print);

    // Where the cursor goes once the account is chosen: the series, or the
    // date on a slip numbered without series.
    QWidget* afterAccount() const;

private:
    void takeAccount();
    // The account may be picked now: on a new slip, or while a slip whose
    // account changes after saving is being changed.
    bool accountPickable() const;
    bool inNameBox() const;
    void nameChosen(int index);

    SlipHeader m_tanim;
    QVBoxLayout* m_kok = nullptr;
    QGridLayout* m_izgara = nullptr;
    QGridLayout* m_rakamlar = nullptr;
    int m_rakamSatirlari = 0;
    QHBoxLayout* m_alt = nullptr;
    QHBoxLayout* m_ozelKodSatiri = nullptr;
    int m_solSatir = 0;
    int m_sagSatir = 0;
    QLineEdit* m_hesapKodu = nullptr;
    QLabel* m_hesapAdi = nullptr;
    QComboBox* m_hesapAdiKutusu = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QDateEdit* m_tarih = nullptr;
    QComboBox* m_ozelKod = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QComboBox* m_merkez = nullptr;
    QLabel* m_toplam = nullptr;
    std::function<QString(int)> m_turAdi;
    QStringList m_kurAlanlari{QStringLiteral("TUTARI"), QStringLiteral("PARABIRIMI")};
    bool m_kurEnter = false;
    bool m_kapaniyor = false;
};

} // namespace darvo
