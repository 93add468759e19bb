#pragma once
// The machinery every slip and invoice shares: a header table and a line
// table joined as master and detail, numbering by series, the restart of a
// slip whose number was taken meanwhile, the back-date lock, the new-slip
// mode with its rights, and re-reading what the database computed after
// each line.
//
// The database does the posting: a document writes its header and line
// rows, and the triggers of its tables make the visible number, the total
// and every movement. So this class only keeps the rows right on the way in
// and reads the results back.
//
// No widgets here. The form binds its controls to header() and lines(),
// forwards its keys to the operations below and tells the machinery how to
// speak (message) and where to put the cursor (focus); tests drive the same
// operations without a window.
//
//   DocumentSpec spec = fisTanimi(GGTur::Gider); // accounts/GiderGelir.h
//   Document doc(db, spec);
//   doc.open();
//   doc.startNewSlipMode(true);   // opened from the menu: a new slip
//   doc.header().setValue("CARIKOD", "C1");
//   doc.proposeNumber();          // the number edit was entered
//   doc.enterLines();             // posts the header, starts a line
//   doc.lines().setValue("GIDERKODU", "G001"); ...; doc.lines().post();

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace darvo {

// How one kind of document is stored, numbered and guarded.
struct DocumentSpec {
    QString headerTable;             // GIDER_BORDRO
    QString lineTable;               // GIDER_BORDRO_HAREKET
    QString keyField = QStringLiteral("INDEXNO");
    QString lineLinkField = QStringLiteral("LINEINDEX");
    // The lines' own key when it is not the header's (a slip keyed by its
    // number, DOSYANO, whose lines are keyed by INDEXNO); empty: keyField.
    QString lineKeyField;
    QString seriesField = QStringLiteral("BORNOSOL");
    QString numberField = QStringLiteral("BORNOSAG");
    QString visibleNumberField = QStringLiteral("BORDRONO");
    QString dateField = QStringLiteral("TARIH");
    QString totalField = QStringLiteral("TOPLAMTUTAR");
    QString centreField = QStringLiteral("S_MERKEZI"); // empty: the header has none
    QString lineAmountField = QStringLiteral("TUTARI");
    // A line whose amount is zero is dropped whenever it is saved (a money
    // slip's line without an amount). False saves it as any other line (a
    // stock line at price 0, free goods): only F2 and closing drop such a
    // line while it is being entered, and the kind's own checks may refuse
    // it.
    bool zeroAmountLineDropped = true;
    // A header table that holds several kinds of slip (STOK_FIS: TIP 1
    // entry, 2 exit): the document reads, finds and checks the numbers of
    // its own kind only and gives a new slip its kind. Numbers are proposed
    // over every kind of the series. Empty: the table is one kind.
    QString kindField;
    QVariant kindValue;
    QString lineItemField;           // GIDERKODU: a line names its card
    QString lineItemMissingText;     // said when a line is saved without it
    // A second line table under the same header (an invoice's service lines
    // beside its stock lines); empty: none. A slip with lines in either is
    // not empty.
    QString secondLineTable;
    // The line tables' triggers leave a saved line as its INSERT or
    // UPDATE ... RETURNING gave it back (they move only other rows): the
    // line is not read again after its save, one round trip a line less.
    // False for a kind whose triggers write the line's own row after it.
    bool lineRowAsReturned = false;

    // A header that is a whole slip by itself (a salary accrual carries the
    // month's salary): F2 saves it and starts the next, and F2, the finder
    // and closing never delete a saved one for having no lines; its change
    // and delete rights are asked whether it has lines or not.
    bool headerKeptWithoutLines = false;

    QString defaultSeries;           // "GF" on a new slip
    bool newSlipDatedToday = true;
    // Between the taken number and the next one in the restart message:
    // " Nolu Gider Fişi Oluşturulmuş Seri No ".
    QString duplicateText;
    // Header fields a restarted slip keeps besides its series.
    QStringList keptOnRestart;
    // Saving with an empty series: false refuses and puts the cursor into
    // the series (saying emptySeriesText first when there is one); true
    // drops the new slip, saying emptySeriesDropText first. With
    // emptySeriesAllowed the slip is saved and numbered in the series
    // without letters instead.
    bool emptySeriesDropsSlip = false;
    bool emptySeriesAllowed = false;
    QString emptySeriesText;
    QString emptySeriesDropText;
    // Saving without a number: true (every kind unless it says otherwise)
    // refuses, says emptyNumberText (or the common words) and puts the
    // cursor into the number, so nothing typed is lost; false drops the new
    // slip, saying emptyNumberDropText first.
    bool emptyNumberRefused = true;
    QString emptyNumberDropText;
    // Typing in the series of a slip being entered empties its number, so
    // that entering the number proposes one of the new series.
    bool seriesTypingClearsNumber = false;
    // F2 deletes the current slip when it has no lines before it starts a
    // new one; false leaves a saved one (closing the window removes it).
    bool newSlipKeyDropsEmptySlip = true;
    // Leaving the number of a new slip shows the slip that holds it
    // (checkNumberOnLeave); false leaves the check to the save.
    bool numberCheckedOnLeave = true;
    // A slip asked for by number (a drill-down, a finder) that is not there
    // leaves the window where it is without a word; false: the window says
    // so and closes.
    bool missingSlipIgnored = false;
    // Numbers that belong to the value of a header field as well (a
    // supplier's own invoice numbers: CARIKOD). The taken-number checks
    // compare it too, and a number taken is not replaced by the next one:
    // takenNumberText is said and the slip holding it is shown.
    QString numberOwnerField;
    QString takenNumberText;

    // The newest slips read when the document opens; older ones are read
    // when the user moves back to them or asks for one by number.
    int windowRows = 50;

    // Saving without a number when emptyNumberRefused: said first; empty
    // says "Fiş No Girilmemiş. Lüten Giriniz !".
    QString emptyNumberText;
    // Where the cursor goes after that refusal; empty: the number.
    QString emptyNumberFocusField;
    // Where the cursor goes when a taken number restarted the slip; empty:
    // the number.
    QString restartFocusField;
    // A header field the slip is not saved without (an invoice's customer):
    // requiredFieldText is said and the cursor put there, right after the
    // back-date lock and before the series and the number are looked at.
    QString requiredField;
    QString requiredFieldText;
    // The back-date lock comes before the series and number checks (an
    // invoice: the date, the customer, then the number); false: after them.
    bool backDateCheckedFirst = false;

    // The slip's own account (a cash box: KASA.KASAKODU) and where its
    // currency is read; empty fields: the slip names no account of its own.
    // A line must be in that currency ("Para Birimleri Uyumsuz").
    QString accountField;            // KASAKODU on the header
    QString accountTable;            // KASA
    QString accountKeyField;         // KASAKODU
    QString accountCurrencyField;    // PBIRIMI
    // The header field a card's slip button fills with its account, when it
    // is not accountField (a slip whose account has no currency of its own).
    QString openerAccountField;
    // Lines with a kind chosen from a popup (ISLEMKODU), a currency and the
    // day's rate, and a due date; empty: the lines have none.
    QString lineKindField;
    int lineDefaultKind = 0;
    QString lineCurrencyField;       // PARABIRIMI
    QString lineRateField;           // PARAKUR
    QString lineDueField;            // VADE: today on a new line

    QString rightsCode;              // "a035"; empty asks nothing
    // The rights of the lines when they are not the header's (the bank
    // cheque slip: its lines ask "a072"); empty: rightsCode.
    QString lineRightsCode;
    // The database numbers the slips itself when they are saved (a header
    // keyed by its number, DOSYANO, with no series: seriesField empty and
    // emptySeriesAllowed): the table's largest + 1 under its series lock
    // (schema/0180), which replaces the number proposed here and a number
    // taken meanwhile, so a taken number never restarts the slip. False:
    // numbers by series as above.
    bool numberedAtSave = false;
    // The change and delete rights of a saved slip are asked while this
    // header field is above zero (GENELTOPLAM: a slip of total 0 is changed
    // and deleted freely); empty: while the slip has lines.
    QString rightsTotalField;
    // A saved line whose value of this field is 0 or less is changed and
    // deleted without the rights (TOPLAMTUTAR); empty: every line asks.
    QString lineRightsAmountField;
    // The same for the lines of secondLineTable, when their amount has
    // another name (an invoice's service lines: KDVMATRAHI); empty:
    // lineRightsAmountField.
    QString secondLineRightsAmountField;
    // A header field that, once filled, closes the slip (FATURANO: the slip
    // was invoiced): changing or deleting the header, or adding, changing or
    // deleting a line, is refused before the rights with lockedChangeText or
    // lockedDeleteText. Empty: no such field.
    QString lockedField;
    QString lockedChangeText;
    QString lockedDeleteText;
    // Numbers a series shares over every kind of the header table (a
    // personnel payment and collection): a number taken by a slip of
    // another kind is taken for this one too. False: each kind checks its
    // own.
    bool numbersOverAllKinds = false;
    // Saving without a number when neither refused nor dropped: the slip is
    // kept without one (a personnel collection slip).
    bool emptyNumberAllowed = false;
    // The slips saved in the new-slip mode are exempt from the change and
    // delete rights; false: every saved slip asks them.
    bool newSlipGrace = true;
    // Changing or deleting a saved line asks "D" / "S" even on a slip the
    // new-slip mode exempts, whatever its amount.
    bool lineChangesAlwaysGuarded = false;
    // Every operation asks its own letter alone: changing or deleting a
    // saved header "D" / "S" with or without lines, adding a line "E" only,
    // changing or deleting a line "D" / "S".
    bool everyOperationGuarded = false;
    // Outside the new-slip mode every saved slip is guarded, with lines or
    // without: changing or deleting it asks "D" / "S", and a new slip asks
    // "D" besides "E"; adding a line asks "E" alone. The slips of the
    // new-slip mode stay exempt (a warehouse transfer).
    bool guardedOutsideNewSlipMode = false;
    // F2 saves the slip as it stands, without lines too, before starting
    // the next (closing still removes a slip without lines).
    bool emptySlipKeptByNew = false;
    QString backDateLockCode;        // empty: the document has no back-date lock
    // What the lock compares with: the newest value of this column (the
    // program's own names). Most documents close the days up to the newest
    // cash movement; the stock entry and exit slips those up to the newest
    // stock slip.
    QString backDateTable = QStringLiteral("KASA_HAREKET");
    QString backDateField = QStringLiteral("TARIHSAAT");
};

// What the money slips (current-account, cash and bank) share: a header
// table holding collections and payments told apart by `kindField`
// (`kindValue`), a number the user must give (`emptyNumberText` when he
// does not) that is checked when the slip is saved, where a taken one
// restarts the slip on the next keeping its description, special code,
// account (`accountField`) and date; and lines with a kind (ISLEMKODU,
// `lineDefaultKind` on a new line), a currency and the day's rate
// (PARABIRIMI, PARAKUR) and a due date (VADE).
DocumentSpec moneySlipSpec(const QString& headerTable, const QString& lineTable, const QString& kindField,
                           int kindValue, const QString& accountField, int lineDefaultKind,
                           const QString& emptyNumberText);

// The slips numbered by a series (FISNOSOL) and a number (FISNOSAG) that
// the header also keeps joined (FISNO), as the cash, personnel and
// production slips are.
void numberedByFisNo(DocumentSpec& s);

// A slip of `headerTable` with lines in `lineTable`, numbered by FISNO
// (numberedByFisNo) and called a "Fiş" in the restart message.
DocumentSpec fisNoSlipSpec(const QString& headerTable, const QString& lineTable);

// What the slips of portfolio items share (cheque and note operations, card
// slips at a bank): keyed and numbered by DOSYANO, which the database gives
// at save (numberedAtSave),
// without series or centre, the number not checked before saving; lines
// keyed by INDEXNO, each a kind (ISLEMTIPI) and an item (PORTFOYNO) whose
// amount (TUTAR) the database copies onto it, so a line without an item is
// dropped rather than one without an amount; the rights weigh the slip's
// TOPLAMTUTAR and each line's TUTAR.
DocumentSpec itemSlipSpec(const QString& headerTable, const QString& lineTable);

// A user without the change right of the lock code may not save a document
// dated before the newest cash movement (or the newest row of the table the
// document names). The document's date has no time of day, so once a
// movement exists at some time of a day, that day is closed too; with no
// movement nothing is refused.
class BackDateLock {
public:
    // The newest value of `field` in `table` (KASA_HAREKET.TARIHSAAT unless
    // named; the names are the program's own); empty when there is none.
    static std::optional<QDateTime> limit(const QSqlDatabase& db, const QString& table = QStringLiteral("KASA_HAREKET"),
                                          const QString& field = QStringLiteral("TARIHSAAT"));
    // True when a document dated `date` may be saved under that limit.
    static bool allows(const std::optional<QDateTime>& limit, const QDate& date);
    // "10/03/2026 Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz"
    static QString message(const QDateTime& limit);
    // The whole check for one user: empty when allowed, else the message.
    // Users holding the change right of `rightsCode` (asked silently) pass.
    static QString check(const QSqlDatabase& db, const QDate& date, const QString& rightsCode,
                         const QString& table = QStringLiteral("KASA_HAREKET"),
                         const QString& field = QStringLiteral("TARIHSAAT"));
};

class Document : public QObject {
    Q_OBJECT
public:
    Document(const QSqlDatabase& db, DocumentSpec spec, QObject* parent = nullptr);
    ~Document() override;

    const DocumentSpec& spec() const { return m_spec; }
    // What the user is told when the series or the number is missing: the
    // kind's own words, else the common ones.
    QString emptySeriesMessage() const;
    QString emptyNumberMessage() const;
    Dataset& header() { return m_header; }
    Dataset& lines() { return m_lines; }
    // The lines of spec().secondLineTable (not open when it has none).
    Dataset& secondLines() { return m_lines2; }
    QSqlDatabase database() const { return m_db; }

    // Reads the newest slips (spec().windowRows), and the lines of the newest.
    void open();

    // ---- how the machinery speaks to the user and moves the cursor ----
    // A message box (title "Hata", "Uyarı" ...); without one, showWarning.
    std::function<void(const QString& title, const QString& text)> message;
    // Put the cursor into the control of a header field.
    std::function<void(const QString& field)> focus;
    // Extra defaults of a new slip, after the machinery's own.
    std::function<void(Dataset& header)> newSlipDefaults;
    // The number proposed for a series, given the largest used + 1 (1 for a
    // series not used); unset proposes that.
    std::function<qint64(const QString& series, qint64 next)> numberProposal;

    // A closed slip (lockedField) whose header still takes some of its
    // fields: true lets the header into edit, and the kind keeps the other
    // fields as they were (its headerChecks or the database). Its lines stay
    // closed. Unset: a closed header is not edited.
    std::function<bool()> lockedHeaderOpen;

    // The kind's own checks of a header before the machinery's (series,
    // number, back-date lock, taken number); a refusal says why and throws
    // SilentAbort.
    std::function<void(Dataset& header)> headerChecks;

    // Extra defaults of a new line, after the machinery's own (due date,
    // kind, the account's currency).
    std::function<void(Dataset& line)> newLineDefaults;
    // The kind's own checks before a line is written, after the currency
    // check; a refusal says why and throws SilentAbort.
    std::function<void(Dataset& line)> lineChecks;
    // The rate of a currency on a day (shell/ExchangeRates.h); unset reads
    // no rate.
    std::function<std::optional<Decimal>(int currency, const QDate& day)> dayRate;

    // ---- the slip's account and the lines' kinds and currencies ----
    // The currency of the slip's account (0 when it names none).
    int accountCurrency() const;
    // The line kind popup's answer for the line being entered: empty (Esc)
    // drops the line, "kay" (F2 in the list) finishes the slip and starts a
    // new one, a number is the kind. True when a kind was written.
    bool answerLineKind(const QString& answer);
    // Writes the rate of the line's currency on the slip's date into the
    // line, when the currency is not the firm's and a rate is kept for that
    // day; a missing rate leaves a rate the user gave, and empties the
    // lira's 1 or none (a foreign line is never written at them). True
    // when written.
    bool fillDayRate();

    // ---- the new-slip mode and the rights ----
    // Rights of the document kind's `rightsCode`: a new slip asks "E"; changing or
    // deleting a saved slip that has lines (or, with rightsTotalField, whose
    // total is above zero) asks "D" / "S", and so does changing or deleting
    // a saved line (unless lineRightsAmountField says its amount is 0 or
    // less); a new line asks "D" and then "E". Exempt from "D" and "S" are the slips the user
    // saved here in the new-slip mode: activation with `newSlip` inserts a
    // slip and starts the mode, activation without it and a slip chosen in
    // the finder end it. Deleting a slip starts a new one.
    void activate(bool newSlip);
    void endNewSlipMode();
    bool inNewSlipMode() const { return m_newSlipMode; }
    // True when the current slip is one the rights do not guard: being
    // inserted, or started in the new-slip mode.
    bool currentSlipExempt() const;

    // ---- numbering ----
    // A number is taken when the new slip is saved, not when it is read:
    // the header insert locks its series in the database (BELGE_NUMARALARI,
    // schema/0180) and a number the machinery proposed (proposeNumber, the
    // number a new slip starts with, the number a restart gives) that the
    // user kept becomes the series' largest plus one at commit, so
    // workstations saving in one series queue instead of colliding. The
    // form shows the number the insert returns. A number the user typed is
    // kept when free and restarts the slip when taken.
    //
    // The largest number of the series plus one (1 for a series not used).
    qint64 nextNumber(const QString& series) const;
    // Entering the empty number of a slip being inserted: writes the
    // proposal. False when nothing was proposed.
    bool proposeNumber();
    // A saved slip being changed was moved to another series (a sales
    // invoice not sent yet): writes that series' next number, which the
    // save takes under the series lock as a new slip's proposal. False when
    // the slip is not being changed.
    bool proposeNumberOnChange();
    // True while the slip being inserted or changed holds the number the
    // machinery proposed for its series.
    bool numberIsProposed() const;
    // The series of the slip was typed in: with seriesTypingClearsNumber, a
    // slip being inserted loses its number, for the next proposal to be of
    // the new series.
    void seriesTyped();
    // The visible number of the slip that already holds series and number;
    // empty when none does.
    QString slipHolding(const QString& series, qint64 number) const;
    // Leaving the number of a slip being inserted: when another slip holds
    // it, the new slip is dropped, that slip shown and "Fiş Data Önce
    // Girilmiş" said; returns false then.
    bool checkNumberOnLeave();

    // ---- finding ----
    // Makes the slip with this visible number current (reading the slips
    // again when another workstation saved it meanwhile).
    bool showSlip(const QString& visibleNumber);
    // Makes the slip of this series and number, or of this key, current,
    // reading it from the database when it is not among the slips read.
    bool showSlip(const QString& series, qint64 number);
    bool showSlipByKey(qint64 key);
    // The finder's choice: pending header changes are dropped, the slip
    // shown and the new-slip mode ends.
    bool chooseFromFinder(const QString& visibleNumber);

    // ---- lines ----
    bool hasLines() const
    {
        return (m_lines.isActive() && !m_lines.isEmpty()) || (m_lines2.isActive() && !m_lines2.isEmpty());
    }
    // The lines the current slip has in the database (in both line tables).
    int savedLineCount() const;
    // Entering the line grid: posts a header being edited, and starts a line
    // when the slip has none.
    void enterLines();
    // Finishes the lines being entered: a line with an amount above zero is
    // posted, any other dropped; a second-table line is kept when its own
    // rules take it.
    void finishLines();
    // F2: finishes the lines being entered (finishLines), saves the changes
    // of a saved slip with lines, deletes the current slip when it has no
    // lines (unless spec().newSlipKeyDropsEmptySlip says not: a new slip
    // not saved yet is dropped, a saved one keeps its changes) and starts a
    // new slip.
    void finishAndStartNew();
    // F10 and closing: a saved slip without lines is deleted, a new one
    // dropped; pending header changes are dropped first.
    void dropEmptySlip();
    // Closing the form: the lines being entered or changed are dropped,
    // never written (the user kept none of them: only a line he finished,
    // F2 or the grid's next line keeps it), then dropEmptySlip().
    void close();
    // A new line holds what the user typed or chose (in either line table).
    bool lineBeingTyped() const;
    // Drops the new lines and the unconfirmed changes of saved lines of
    // both line tables.
    void dropLinesBeingTyped();

    // New slips left without lines. Every new header names the attachment
    // that wrote it (BELGE_YENI) until its first line is saved or it is
    // closed (then 0); these remove the headers still without lines and
    // forget the rest, and at login the marks of filled slips. The tables come from the program's own list of document tables
    // (BELGE_TABLOLARI). Returns the number of slips removed.
    //   ThisAttachment: the program stops; its own are leftovers.
    //   GoneAttachments: the program starts; those of sessions that ended
    //   without closing them (a killed program). A header of an attachment
    //   still connected, another workstation filling it, stays.
    // A gone session's leftover is removed only while it is the newest
    // header of its table: one saved after it may hold the next number, and
    // removing the earlier one would leave a hole in the series. Such a one
    // is kept as an empty slip, its mark saying so (KeptEmpty) for as long
    // as it has no line. A session stopping drops its own as its windows
    // would have.
    enum class LeftBy { ThisAttachment, GoneAttachments };
    static int removeEmptyNewSlips(const QSqlDatabase& db, LeftBy whose);
    // The mark of a slip left empty by a session that is gone and kept for
    // its number.
    static constexpr qint64 KeptEmpty = -1;
    static bool isKeptEmpty(const QSqlDatabase& db, const QString& headerTable, qint64 key);
    // Whether the saved slip shown is such a one; asked of the database
    // once per slip shown. Its first saved line makes it a real slip.
    bool showsKeptEmpty() const;
    // The new slips of attachment `from` become `db`'s own: a session that
    // moves to a new attachment of the same database with its windows open
    // takes its slips along, so that nobody takes them for leftovers of an
    // attachment that is gone.
    static void takeOverNewSlips(const QSqlDatabase& db, qint64 from);
    // The engine's number of `db`'s attachment (CURRENT_CONNECTION), 0 when unread.
    static qint64 attachmentOf(const QSqlDatabase& db);

    // For a kind that writes its header itself inside its own transaction:
    // waits for the saves of the series under way and holds the series
    // until that transaction ends, so the series' largest number read after
    // it plus one is still free at commit. `kind`: the header's kind where
    // the table holds several (TIP, BORDROTIPI ...), else 0.
    static void lockSeries(const QSqlDatabase& db, const QString& headerTable, int kind, const QString& series);

    // The rights question, through Rights.h unless a test or form sets one.
    std::function<bool(const QString& code, QChar letter)> rights;

private:
    void wireHeader();
    void wireLines();
    void guardLineTable(Dataset& lines, const QString& amountField);
    void checkBackDate();
    void finishSecondLine();
    void requireRight(QChar letter);
    void requireLineRight(QChar letter);
    // Whether the saved slip's change and delete rights are asked.
    bool headerGuarded() const;
    // The slip is closed by spec().lockedField: says `text`, throws SilentAbort.
    void refuseWhenLocked(const QString& text);
    void say(const QString& title, const QString& text);
    void moveFocus(const QString& field);
    void beforeHeaderPost();
    void restartAfterTakenNumber(qint64 takenNumber);
    // A number taken: restarts on the next one, or with numberOwnerField
    // refuses it and shows the slip holding it. Throws SilentAbort.
    [[noreturn]] void takenNumber(qint64 number);
    // Drops the slip being inserted and shows the one with this key.
    void showHolder(qint64 key);
    struct Holder {
        qint64 key = 0;
        QString visibleNumber;
    };
    std::optional<Holder> holderOf(const QString& series, qint64 number) const;
    bool isTakenNumberError(const DatabaseError& error) const;
    bool showSlipWhere(const QStringList& fields, const QVariantList& values);
    // The number the machinery proposed, with its series; proposed() when
    // the slip still holds both.
    void rememberProposal();
    // Names the header insert's kept proposal to the database (or clears
    // the name); false when nothing is named.
    void nameProposal(bool proposed);
    // This document's new slip no longer waits for its first line.
    void forgetNewSlipMark();
    QString seriesValue() const;
    std::optional<qint64> numberValue() const;

    QSqlDatabase m_db;
    DocumentSpec m_spec;
    Dataset m_header;
    Dataset m_lines;
    Dataset m_lines2;
    bool m_newSlipMode = false;
    QSet<qint64> m_startedHere;      // slips saved in the new-slip mode
    bool m_restarting = false;
    bool m_postingNew = false;      // the header post under way is an insert
    bool m_quietDelete = false;     // an empty slip removed by the machinery
    std::optional<std::pair<QString, qint64>> m_proposal; // series, number
    bool m_proposalNamed = false;   // DARVO_ONERILEN_NUMARA is set
    qint64 m_markedKey = 0;         // this document's new slip in BELGE_YENI
    mutable qint64 m_keptAskedKey = 0; // the slip showsKeptEmpty() last asked about
    mutable bool m_keptEmpty = false;  // ... and its answer
    qint64 m_deletingKept = 0;         // the kept slip a delete under way removes
    // Fields every line reads, resolved when the document opens.
    Field m_lineAmount;
    Field m_lineItem;
};

} // namespace darvo
