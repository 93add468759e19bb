#include "document/Document.h"
#include "document/NewSlips.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "core/Rights.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace darvo {

namespace {

// The new slip no longer waits for its first line (or no longer exists).
void forgetNewSlip(const QSqlDatabase& db, const QString& table, qint64 key)
{
    runQuery(db, QStringLiteral("DELETE FROM BELGE_YENI WHERE TABLO = ? AND ANAHTAR = ?"), {table, key});
}

} // namespace

// ---------------------------------------------------------------- back-date

std::optional<QDateTime> BackDateLock::limit(const QSqlDatabase& db, const QString& table, const QString& field)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(field, table));
    if (q.next() && !q.isNull(0))
        return q.value(0).toDateTime();
    return std::nullopt;
}

bool BackDateLock::allows(const std::optional<QDateTime>& limit, const QDate& date)
{
    if (!limit)
        return true;
    // The document's date stands for midnight of its day.
    return !(QDateTime(date, QTime(0, 0)) < *limit);
}

QString BackDateLock::message(const QDateTime& limit)
{
    return formatDate(limit.date()) + QStringLiteral(" Tarihli Kayıt Var. Girilen Tarihe Kayıt Giremezsiniz");
}

QString BackDateLock::check(const QSqlDatabase& db, const QDate& date, const QString& rightsCode, const QString& table,
                           const QString& field)
{
    if (rightsCode.isEmpty() || hasRight(rightsCode, hak::Degistir))
        return {};
    const auto l = limit(db, table, field);
    return allows(l, date) ? QString() : message(*l);
}

// ----------------------------------------------------------------- document

Document::Document(const QSqlDatabase& db, DocumentSpec spec, QObject* parent)
    : QObject(parent), m_db(db), m_spec(std::move(spec)), m_header(db), m_lines(db), m_lines2(db)
{
    wireHeader();
    wireLines();
}

Document::~Document() = default;

QString Document::emptySeriesMessage() const
{
    return m_spec.emptySeriesText.isEmpty() ? QStringLiteral("Seri No Boş Geçilemez") : m_spec.emptySeriesText;
}

QString Document::emptyNumberMessage() const
{
    return m_spec.emptyNumberText.isEmpty() ? QStringLiteral("Fiş No Girilmemiş. Lüten Giriniz !")
                                            : m_spec.emptyNumberText;
}

void Document::open()
{
    m_header.setTable(m_spec.headerTable, {m_spec.keyField});
    if (!m_spec.kindField.isEmpty()) {
        m_header.setWhere(m_spec.kindField + QStringLiteral(" = :DARVO_TUR"));
        m_header.setParam(QStringLiteral("DARVO_TUR"), m_spec.kindValue);
    }
    m_header.setOrderBy(m_spec.keyField);
    // A firm's slips only grow; the form starts on the newest.
    m_header.setWindow(m_spec.windowRows, true);
    const QString lineKey = m_spec.lineKeyField.isEmpty() ? m_spec.keyField : m_spec.lineKeyField;
    m_lines.setTable(m_spec.lineTable, {lineKey});
    m_lines.setMaster(&m_header, {{m_spec.lineLinkField, m_spec.keyField}});
    m_lines.setOrderBy(lineKey);
    if (!m_spec.secondLineTable.isEmpty()) {
        m_lines2.setTable(m_spec.secondLineTable, {lineKey});
        m_lines2.setMaster(&m_header, {{m_spec.lineLinkField, m_spec.keyField}});
        m_lines2.setOrderBy(lineKey);
    }
    m_header.open();
    m_header.last();
    m_lines.open();
    if (!m_spec.secondLineTable.isEmpty())
        m_lines2.open();
    m_lineAmount = m_lines.field(m_spec.lineAmountField);
    m_lineItem = m_spec.lineItemField.isEmpty() ? Field() : m_lines.field(m_spec.lineItemField);
}

void Document::say(const QString& title, const QString& text)
{
    if (message)
        message(title, text);
    else
        showWarning(text);
}

void Document::moveFocus(const QString& field)
{
    if (focus)
        focus(field);
}

void Document::requireRight(QChar letter)
{
    if (m_spec.rightsCode.isEmpty())
        return;
    const bool allowed = rights ? rights(m_spec.rightsCode, letter) : checkRight(m_spec.rightsCode, letter);
    if (!allowed)
        throw SilentAbort();
}

void Document::requireLineRight(QChar letter)
{
    if (m_spec.lineRightsCode.isEmpty()) {
        requireRight(letter);
        return;
    }
    const QString& code = m_spec.lineRightsCode;
    if (!(rights ? rights(code, letter) : checkRight(code, letter)))
        throw SilentAbort();
}

bool Document::headerGuarded() const
{
    if (m_spec.everyOperationGuarded)
        return m_header.state() != Dataset::State::Insert && m_header.isActive() && !m_header.isEmpty();
    if (currentSlipExempt())
        return false;
    // A slip that is whole without lines is guarded as soon as it is saved.
    if (m_spec.headerKeptWithoutLines || m_spec.guardedOutsideNewSlipMode)
        return true;
    // Empty, but somebody's saved slip holding a number of its series:
    // deleting it leaves a hole, which takes the delete right.
    if (showsKeptEmpty())
        return true;
    if (!m_spec.rightsTotalField.isEmpty())
        return m_header.decimal(m_spec.rightsTotalField) > Decimal(0);
    return savedLineCount() > 0;
}

void Document::refuseWhenLocked(const QString& text)
{
    if (m_spec.lockedField.isEmpty() || !m_header.isActive() || m_header.isEmpty()
        || m_header.state() == Dataset::State::Insert || m_header.isNull(m_spec.lockedField)
        || m_header.text(m_spec.lockedField).trimmed().isEmpty())
        return;
    say(QStringLiteral("Uyarı"), text);
    throw SilentAbort();
}

bool Document::currentSlipExempt() const
{
    if (m_header.state() == Dataset::State::Insert)
        return true;
    if (!m_header.isActive() || m_header.isEmpty())
        return true;
    return m_startedHere.contains(m_header.value(m_spec.keyField).toLongLong());
}

QString Document::seriesValue() const
{
    if (m_spec.seriesField.isEmpty())
        return {};
    return m_header.text(m_spec.seriesField);
}

std::optional<qint64> Document::numberValue() const
{
    const QVariant v = m_header.value(m_spec.numberField);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

void Document::wireHeader()
{
    m_header.beforeInsert += [this](Dataset&) {
        requireRight(hak::Ekle);
        if (m_spec.guardedOutsideNewSlipMode && !m_newSlipMode)
            requireRight(hak::Degistir);
    };
    m_header.onNewRecord += [this](Dataset& ds) {
        if (!m_spec.kindField.isEmpty())
            ds.setValue(m_spec.kindField, m_spec.kindValue);
        if (!m_spec.defaultSeries.isEmpty())
            ds.setValue(m_spec.seriesField, m_spec.defaultSeries);
        if (m_spec.newSlipDatedToday)
            ds.setValue(m_spec.dateField, QDateTime(QDate::currentDate(), QTime(0, 0)));
        const QString centre = Session::instance().Ayarlar.OturumSMerkezi.trimmed();
        if (!m_spec.centreField.isEmpty() && ds.hasField(m_spec.centreField) && !centre.isEmpty()) {
            bool ok = false;
            const int n = centre.toInt(&ok);
            if (ok)
                ds.setValue(m_spec.centreField, n);
        }
        if (newSlipDefaults)
            newSlipDefaults(ds);
        // A number the new slip starts with is the kind's proposal.
        rememberProposal();
    };
    // A saved slip with lines (or a total) is guarded by the change and
    // delete rights; one started here in the new-slip mode, and an empty
    // one, are not. A closed slip is refused to everybody first.
    m_header.beforeEdit += [this](Dataset&) {
        if (!lockedHeaderOpen || !lockedHeaderOpen())
            refuseWhenLocked(m_spec.lockedChangeText);
        if (headerGuarded())
            requireRight(hak::Degistir);
    };
    m_header.beforeDelete += [this](Dataset&) {
        refuseWhenLocked(m_spec.lockedDeleteText);
        if (headerGuarded())
            requireRight(hak::Sil);
        m_deletingKept = showsKeptEmpty() ? m_keptAskedKey : 0;
    };
    // Cancelling a new slip makes another one current without a scroll.
    m_header.afterCancel += [this](Dataset&) {
        // A proposal belongs to the slip it was made for.
        m_proposal.reset();
        if (m_lines.isActive() && !m_lines.isEditing())
            m_lines.refresh();
    };
    m_header.beforePost += [this](Dataset&) { beforeHeaderPost(); };
    m_header.onWriteError += [this](Dataset& ds, const DatabaseError& e) {
        if (m_proposalNamed)
            nameProposal(false);
        if (m_restarting || !isTakenNumberError(e))
            return;
        if (!m_spec.numberOwnerField.isEmpty())
            takenNumber(numberValue().value_or(0));
        if (ds.state() == Dataset::State::Insert)
            restartAfterTakenNumber(numberValue().value_or(0));
    };
    // Read again, the slips may have got their lines elsewhere.
    connect(&m_header, &Dataset::rowsReset, this, [this] { m_keptAskedKey = 0; });
    // A slip deleted by the user makes way for a new one at once; the
    // empty slips the machinery removes itself do not.
    m_header.afterDelete += [this](Dataset&) {
        // Not every header table drops its mark with the slip.
        if (m_deletingKept != 0) {
            forgetNewSlip(m_db, m_spec.headerTable, m_deletingKept);
            m_deletingKept = 0;
        }
        if (m_quietDelete)
            return;
        try {
            m_header.append();
        } catch (const SilentAbort&) {
            // No right to add: the user stays on the remaining slips.
        }
    };
    m_header.afterPost += [this](Dataset& ds) {
        if (m_proposalNamed)
            nameProposal(false);
        // Only a slip saved for the first time here is the user's own.
        if (m_newSlipMode && m_postingNew && m_spec.newSlipGrace)
            m_startedHere.insert(ds.value(m_spec.keyField).toLongLong());
        // Its insert marked it as waiting for its first line.
        if (m_postingNew)
            m_markedKey = ds.value(m_spec.keyField).toLongLong();
        m_postingNew = false;
        // The proposal went with this save.
        m_proposal.reset();
        // The lines follow the slip's key, which the insert just gave it.
        if (m_lines.isActive() && !m_lines.isEditing())
            m_lines.refresh();
        if (m_lines2.isActive() && !m_lines2.isEditing())
            m_lines2.refresh();
    };
}

void Document::beforeHeaderPost()
{
    const bool inserting = m_header.state() == Dataset::State::Insert;
    m_postingNew = inserting;
    if (headerChecks)
        headerChecks(m_header);
    if (m_spec.backDateCheckedFirst)
        checkBackDate();
    if (!m_spec.requiredField.isEmpty() && m_header.text(m_spec.requiredField).trimmed().isEmpty()) {
        say(QStringLiteral("Uyarı"), m_spec.requiredFieldText);
        moveFocus(m_spec.requiredField);
        throw SilentAbort();
    }
    if (seriesValue().trimmed().isEmpty() && !m_spec.emptySeriesAllowed) {
        if (m_spec.emptySeriesDropsSlip && inserting) {
            // What was typed goes: the user hears it first.
            if (!m_spec.emptySeriesDropText.isEmpty())
                say(QStringLiteral("Uyarı"), m_spec.emptySeriesDropText);
            m_header.cancel();
        } else {
            if (!m_spec.emptySeriesText.isEmpty())
                say(QStringLiteral("Hata"), m_spec.emptySeriesText);
            moveFocus(m_spec.seriesField);
        }
        throw SilentAbort();
    }
    const std::optional<qint64> number = numberValue();
    if (!number && m_spec.emptyNumberAllowed) {
        // Nothing to number and nothing to find taken.
        if (m_proposalNamed)
            nameProposal(false);
    } else if (!number) {
        if (m_spec.emptyNumberRefused) {
            say(QStringLiteral("Hata"), emptyNumberMessage());
            moveFocus(m_spec.emptyNumberFocusField.isEmpty() ? m_spec.numberField : m_spec.emptyNumberFocusField);
        } else {
            // A slip without a number is not kept; the user starts again,
            // told first.
            if (!m_spec.emptyNumberDropText.isEmpty())
                say(QStringLiteral("Uyarı"), m_spec.emptyNumberDropText);
            m_header.cancel();
        }
        throw SilentAbort();
    }
    if (!m_spec.backDateCheckedFirst)
        checkBackDate();
    if (!number)
        return;
    if (inserting && m_spec.numberedAtSave) {
        // The database gives the number: nothing here can be taken. A kept
        // proposal is named, so the number free at commit replaces it even
        // when the slips above it went meanwhile.
        const bool proposed = numberIsProposed();
        if (proposed || m_proposalNamed)
            nameProposal(proposed);
        return;
    }
    if (inserting) {
        // A kept proposal is replaced by the number free at commit; only a
        // typed number can be found taken.
        const bool proposed = numberIsProposed();
        if (!proposed && holderOf(seriesValue(), *number))
            takenNumber(*number);
        // A typed number needs the session's name only cleared, and only
        // when an earlier insert left one.
        if (proposed || m_proposalNamed)
            nameProposal(proposed);
    } else if (numberIsProposed() || m_proposalNamed) {
        // A saved slip moved to another series takes its number as a new
        // one does (the header table's update trigger reads the name).
        nameProposal(numberIsProposed());
    }
}

void Document::checkBackDate()
{
    if (m_spec.backDateLockCode.isEmpty())
        return;
    const QString refused = BackDateLock::check(m_db, m_header.date(m_spec.dateField), m_spec.backDateLockCode,
                                                m_spec.backDateTable, m_spec.backDateField);
    if (!refused.isEmpty()) {
        say(QStringLiteral("Hata"), refused);
        moveFocus(m_spec.dateField);
        throw SilentAbort();
    }
}

void Document::rememberProposal()
{
    const std::optional<qint64> number = numberValue();
    if (number)
        m_proposal = std::make_pair(seriesValue().trimmed(), *number);
    else
        m_proposal.reset();
}

bool Document::numberIsProposed() const
{
    if (!m_proposal || !m_header.isActive() || !m_header.isEditing())
        return false;
    return numberValue() == m_proposal->second && seriesValue().trimmed() == m_proposal->first;
}

void Document::nameProposal(bool proposed)
{
    // The database's number trigger reads it within the insert
    // (schema/0180); a session variable, so it is cleared after the insert.
    const QVariant name = proposed ? QVariant(m_spec.headerTable + QLatin1Char('|') + QString::number(*numberValue()))
                                   : QVariant();
    runQuery(m_db,
             QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'DARVO_ONERILEN_NUMARA', CAST(? AS VARCHAR(60))) "
                            "FROM RDB$DATABASE"),
             {name});
    m_proposalNamed = proposed;
}

void Document::takenNumber(qint64 number)
{
    if (m_spec.numberOwnerField.isEmpty())
        restartAfterTakenNumber(number);
    const auto holder = holderOf(seriesValue(), number);
    if (holder && m_header.state() == Dataset::State::Insert)
        showHolder(holder->key);
    else
        moveFocus(m_spec.numberField);
    say(QStringLiteral("Uyarı"), m_spec.takenNumberText);
    throw SilentAbort();
}

void Document::showHolder(qint64 key)
{
    if (m_lines.isEditing())
        m_lines.cancel();
    if (m_lines2.isActive() && m_lines2.isEditing())
        m_lines2.cancel();
    m_header.cancel();
    showSlipByKey(key);
}

bool Document::isTakenNumberError(const DatabaseError& error) const
{
    if (classifyEngineError(error) != EngineErrorKind::DuplicateKey)
        return false;
    // The slip's key comes from its generator, so a duplicate on insert is
    // the series and number (or the visible number made of them).
    const QString text = error.message().toUpper();
    return text.contains(QStringLiteral("UQ_") + m_spec.headerTable.toUpper());
}

void Document::restartAfterTakenNumber(qint64 takenNumber)
{
    const QString series = seriesValue();
    const qint64 next = nextNumber(series);
    say(QStringLiteral("Uyarı"), QString::number(takenNumber) + m_spec.duplicateText + QString::number(next)
                                     + QStringLiteral(" Olaral Değiştirilecek"));
    QVariantList kept;
    for (const QString& f : m_spec.keptOnRestart)
        kept.append(m_header.value(f));
    m_restarting = true;
    try {
        m_header.cancel();
        m_header.append();
        if (!m_spec.seriesField.isEmpty())
            m_header.setValue(m_spec.seriesField, series);
        for (int i = 0; i < m_spec.keptOnRestart.size(); ++i)
            m_header.setValue(m_spec.keptOnRestart[i], kept[i]);
        // The slip gets the number the message announced, or the one free
        // when it is saved.
        m_header.setValue(m_spec.numberField, next);
        rememberProposal();
    } catch (...) {
        m_restarting = false;
        throw;
    }
    m_restarting = false;
    moveFocus(m_spec.restartFocusField.isEmpty() ? m_spec.numberField : m_spec.restartFocusField);
    throw SilentAbort();
}

void Document::wireLines()
{
    guardLineTable(m_lines, m_spec.lineRightsAmountField);
    guardLineTable(m_lines2, m_spec.secondLineRightsAmountField.isEmpty() ? m_spec.lineRightsAmountField
                                                                          : m_spec.secondLineRightsAmountField);

    m_lines.onNewRecord += [this](Dataset& ds) {
        if (!m_spec.lineDueField.isEmpty())
            ds.setValue(m_spec.lineDueField, QDateTime(QDate::currentDate(), QTime(0, 0)));
        if (!m_spec.lineKindField.isEmpty())
            ds.setValue(m_spec.lineKindField, m_spec.lineDefaultKind);
        if (!m_spec.lineCurrencyField.isEmpty())
            ds.setValue(m_spec.lineCurrencyField, accountCurrency());
        if (newLineDefaults)
            newLineDefaults(ds);
    };
    m_lines.beforePost += [this](Dataset& ds) {
        if (m_spec.zeroAmountLineDropped && ds.decimal(m_lineAmount).isZero()) {
            // A line without an amount is not kept.
            ds.cancel();
            throw SilentAbort();
        }
        if (m_lineItem.isValid() && ds.text(m_lineItem).trimmed().isEmpty()) {
            // Without a text to say, the line is dropped as an empty one.
            if (m_spec.lineItemMissingText.isEmpty())
                ds.cancel();
            else
                say(QStringLiteral("Hata"), m_spec.lineItemMissingText);
            throw SilentAbort();
        }
        // The line stays as typed, so the user can put the currency right.
        if (!m_spec.lineCurrencyField.isEmpty() && !m_spec.accountField.isEmpty()
            && ds.toInt(m_spec.lineCurrencyField) != accountCurrency()) {
            say(QStringLiteral("Hata"), QStringLiteral("Para Birimleri Uyumsuz"));
            throw SilentAbort();
        }
        if (lineChecks)
            lineChecks(ds);
    };
}

// Both line tables keep the same guards: a line only under a saved slip, the
// rights of a saved slip, and the header read again after the database has
// posted the line and changed the slip's total (the header and, unless it
// came back whole from its statement, the line itself; not every line of
// the slip).
void Document::guardLineTable(Dataset& lines, const QString& amountField)
{
    lines.beforeInsert += [this](Dataset&) {
        if (!m_header.isActive())
            throw SilentAbort();
        // Lines exist only under a saved slip.
        if (m_header.isEditing())
            m_header.post();
        if (m_header.isEmpty())
            throw SilentAbort();
        refuseWhenLocked(m_spec.lockedChangeText);
        if (!m_spec.everyOperationGuarded && !m_spec.guardedOutsideNewSlipMode && !currentSlipExempt())
            requireLineRight(hak::Degistir);
        requireLineRight(hak::Ekle);
    };
    // A saved line of no amount (lineRightsAmountField) is not guarded.
    const auto lineGuarded = [this, amountField](const Dataset& ds) {
        if (m_spec.everyOperationGuarded || m_spec.lineChangesAlwaysGuarded)
            return true;
        if (currentSlipExempt())
            return false;
        return amountField.isEmpty() || !ds.hasField(amountField) || ds.decimal(amountField) > Decimal(0);
    };
    lines.beforeEdit += [this, lineGuarded](Dataset& ds) {
        refuseWhenLocked(m_spec.lockedChangeText);
        if (lineGuarded(ds))
            requireLineRight(hak::Degistir);
    };
    lines.beforeDelete += [this, lineGuarded](Dataset& ds) {
        refuseWhenLocked(m_spec.lockedDeleteText);
        if (lineGuarded(ds))
            requireLineRight(hak::Sil);
    };
    lines.afterPost += [this](Dataset& ds) {
        forgetNewSlipMark();
        // A slip kept for its number that gets a line is a real one now.
        if (showsKeptEmpty()) {
            markNewSlipFilled(m_db, m_spec.headerTable, m_keptAskedKey);
            m_keptEmpty = false;
        }
        m_header.refreshRecord();
        // A row of a table came back whole from its own statement.
        if (!m_spec.lineRowAsReturned || ds.table().isEmpty())
            ds.refreshRecord();
    };
    lines.afterDelete += [this](Dataset&) { m_header.refreshRecord(); };
}

// ------------------------------------------- account, kinds and currencies

int Document::accountCurrency() const
{
    if (m_spec.accountField.isEmpty() || !m_header.isActive())
        return 0;
    const QString account = m_header.text(m_spec.accountField).trimmed();
    if (account.isEmpty())
        return 0;
    // Program constants name the table and columns; the code is bound.
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(? AS VARCHAR(100))")
                                     .arg(m_spec.accountCurrencyField, m_spec.accountTable, m_spec.accountKeyField),
                           {account});
    return q.next() ? q.value(0).toInt() : 0;
}

bool Document::answerLineKind(const QString& answer)
{
    const QString a = answer.trimmed();
    if (a.isEmpty()) {
        if (m_lines.isEditing())
            m_lines.cancel();
        return false;
    }
    if (a == QLatin1String("kay")) {
        // F2 in the list does what F2 on the slip does: a direct call, not a
        // key sent to the window.
        finishAndStartNew();
        return false;
    }
    bool ok = false;
    const int kind = a.toInt(&ok);
    if (!ok || !m_lines.isEditing())
        return false;
    m_lines.setValue(m_spec.lineKindField, kind);
    return true;
}

bool Document::fillDayRate()
{
    if (m_spec.lineRateField.isEmpty() || !m_lines.isEditing() || !dayRate)
        return false;
    const int currency = m_lines.toInt(m_spec.lineCurrencyField);
    if (currency == 0)
        return false;
    const auto rate = dayRate(currency, m_header.date(m_spec.dateField));
    if (!rate || *rate <= Decimal(0) || *rate == Decimal(1)) {
        // A rate the user gave stays; the lira's 1 of a line whose currency
        // changed is none, and the database refuses the line without one.
        const Decimal kept = m_lines.decimal(m_spec.lineRateField);
        if (kept <= Decimal(0) || kept == Decimal(1))
            m_lines.clearValue(m_spec.lineRateField);
        return false;
    }
    m_lines.setValue(m_spec.lineRateField, QVariant::fromValue(*rate));
    return true;
}

// ---------------------------------------------------------------- new slips

void Document::activate(bool newSlip)
{
    if (newSlip) {
        m_newSlipMode = true;
        m_header.append();
    } else {
        endNewSlipMode();
    }
}

void Document::endNewSlipMode()
{
    m_newSlipMode = false;
    m_startedHere.clear();
}

// ---------------------------------------------------------------- numbering

qint64 Document::nextNumber(const QString& series) const
{
    if (m_spec.seriesField.isEmpty()) {
        // One number range for the table.
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_spec.numberField, m_spec.headerTable));
        const qint64 next = q.next() && !q.isNull(0) ? q.value(0).toLongLong() + 1 : 1;
        return numberProposal ? numberProposal(QString(), next) : next;
    }
    // Program constants name the table and columns; the series is bound.
    const QString sql = series.isEmpty()
        ? QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 IS NULL OR %3 = ''")
              .arg(m_spec.numberField, m_spec.headerTable, m_spec.seriesField)
        : QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = CAST(? AS VARCHAR(100))")
              .arg(m_spec.numberField, m_spec.headerTable, m_spec.seriesField);
    QSqlQuery q = runQuery(m_db, sql, series.isEmpty() ? QVariantList{} : QVariantList{series});
    const qint64 next = q.next() && !q.isNull(0) ? q.value(0).toLongLong() + 1 : 1;
    return numberProposal ? numberProposal(series, next) : next;
}

void Document::seriesTyped()
{
    if (m_spec.seriesTypingClearsNumber && m_header.state() == Dataset::State::Insert)
        m_header.clearValue(m_spec.numberField);
}

bool Document::proposeNumberOnChange()
{
    if (m_header.state() != Dataset::State::Edit)
        return false;
    m_header.setValue(m_spec.numberField, nextNumber(seriesValue().trimmed()));
    rememberProposal();
    return true;
}

bool Document::proposeNumber()
{
    if (m_header.state() != Dataset::State::Insert || numberValue())
        return false;
    m_header.setValue(m_spec.numberField, nextNumber(seriesValue()));
    rememberProposal();
    return true;
}

QString Document::slipHolding(const QString& series, qint64 number) const
{
    const auto h = holderOf(series, number);
    return h ? h->visibleNumber : QString();
}

std::optional<Document::Holder> Document::holderOf(const QString& series, qint64 number) const
{
    // Another kind's slip in the same table does not hold the number, nor
    // does another owner's.
    QString also;
    QVariantList more;
    if (!m_spec.kindField.isEmpty() && !m_spec.numbersOverAllKinds) {
        also += QStringLiteral(" AND %1 = ?").arg(m_spec.kindField);
        more << m_spec.kindValue;
    }
    if (!m_spec.numberOwnerField.isEmpty()) {
        also += QStringLiteral(" AND %1 = CAST(? AS VARCHAR(100))").arg(m_spec.numberOwnerField);
        more << m_header.text(m_spec.numberOwnerField);
    }
    const QString columns = m_spec.keyField + QStringLiteral(", ") + m_spec.visibleNumberField;
    if (m_spec.seriesField.isEmpty()) {
        QSqlQuery n = runQuery(m_db,
                               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(? AS BIGINT)")
                                       .arg(columns, m_spec.headerTable, m_spec.numberField)
                                   + also,
                               QVariantList{number} + more);
        if (n.next())
            return Holder{n.value(0).toLongLong(), n.value(1).toString()};
        return std::nullopt;
    }
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(? AS VARCHAR(100)) AND %4 = CAST(? AS BIGINT)")
                                   .arg(columns, m_spec.headerTable, m_spec.seriesField, m_spec.numberField)
                               + also,
                           QVariantList{series, number} + more);
    if (q.next())
        return Holder{q.value(0).toLongLong(), q.value(1).toString()};
    // The visible number joins series and number, so "G" 11 and "G1" 1 read
    // alike; the database keeps that one unique too.
    QSqlQuery v = runQuery(m_db,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(? AS VARCHAR(100))")
                                   .arg(columns, m_spec.headerTable, m_spec.visibleNumberField)
                               + also,
                           QVariantList{series.trimmed() + QString::number(number)} + more);
    if (v.next())
        return Holder{v.value(0).toLongLong(), v.value(1).toString()};
    return std::nullopt;
}

bool Document::checkNumberOnLeave()
{
    if (m_header.state() != Dataset::State::Insert)
        return true;
    const std::optional<qint64> number = numberValue();
    if (!number) {
        moveFocus(m_spec.numberField);
        return true;
    }
    // The proposal is only a preview: the save takes the number free then.
    if (numberIsProposed())
        return true;
    const auto holder = holderOf(seriesValue(), *number);
    if (!holder)
        return true;
    showHolder(holder->key);
    say(QStringLiteral("Uyarı"), m_spec.numberOwnerField.isEmpty() ? QStringLiteral("Fiş Data Önce Girilmiş")
                                                                     : m_spec.takenNumberText);
    return false;
}

// ------------------------------------------------------------------ finding

bool Document::showSlip(const QString& visibleNumber)
{
    if (visibleNumber.isEmpty())
        return false;
    return showSlipWhere({m_spec.visibleNumberField}, {visibleNumber});
}

bool Document::showSlip(const QString& series, qint64 number)
{
    return showSlipWhere({m_spec.seriesField, m_spec.numberField}, {series, number});
}

bool Document::showSlipByKey(qint64 key)
{
    return showSlipWhere({m_spec.keyField}, {key});
}

bool Document::showSlipWhere(const QStringList& fields, const QVariantList& values)
{
    // A new slip not saved yet is left, not saved half-filled.
    if (m_header.state() == Dataset::State::Insert)
        m_header.cancel();
    // The header reads only a window of the slips; locate reads a slip
    // outside it (or one another workstation saved meanwhile) from the table.
    return m_header.locate(fields, values);
}

bool Document::chooseFromFinder(const QString& visibleNumber)
{
    if (m_header.isEditing())
        m_header.cancel();
    const bool found = showSlip(visibleNumber);
    endNewSlipMode();
    return found;
}

// -------------------------------------------------------------------- lines

void Document::enterLines()
{
    if (m_header.isEditing())
        m_header.post();
    if (m_header.isEmpty())
        return;
    if (!hasLines() && !m_lines.isEditing())
        m_lines.append();
}

int Document::savedLineCount() const
{
    if (!m_header.isActive() || m_header.isEmpty() || m_header.state() == Dataset::State::Insert)
        return 0;
    int count = 0;
    for (const QString& table : {m_spec.lineTable, m_spec.secondLineTable}) {
        if (table.isEmpty())
            continue;
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, m_spec.lineLinkField),
                               {m_header.value(m_spec.keyField)});
        count += q.next() ? q.value(0).toInt() : 0;
    }
    return count;
}

void Document::dropEmptySlip()
{
    if (m_header.state() == Dataset::State::Insert) {
        // Never saved: nothing to delete.
        m_header.cancel();
        return;
    }
    if (m_header.isEditing())
        m_header.cancel();
    if (m_spec.headerKeptWithoutLines)
        return;
    // Asked of the database, not of the grid: the lines another
    // workstation added count too.
    if (m_header.isActive() && !m_header.isEmpty() && savedLineCount() == 0) {
        const qint64 key = m_header.toLongLong(m_spec.keyField);
        // One kept for its number (a gone session's, under a later slip)
        // stays when a window that showed it is left.
        if (isKeptEmpty(m_db, m_spec.headerTable, key))
            return;
        // A line still being typed goes with its slip: saved after the
        // header's delete it would be a line of no slip.
        for (Dataset* l : {&m_lines, &m_lines2}) {
            if (l->isEditing())
                l->cancel();
        }
        m_quietDelete = true;
        try {
            m_header.remove();
        } catch (...) {
            m_quietDelete = false;
            throw;
        }
        m_quietDelete = false;
        forgetNewSlip(m_db, m_spec.headerTable, key);
        if (key == m_markedKey)
            m_markedKey = 0;
    }
}

void Document::forgetNewSlipMark()
{
    if (m_markedKey == 0 || !m_header.isActive() || m_header.isEmpty()
        || m_header.toLongLong(m_spec.keyField) != m_markedKey)
        return;
    // Marked as filled rather than deleted: a mark goes with its slip or at
    // the next login's clean-up, so the marks' pages are not emptied and
    // given back slip after slip (a process killed while giving one back
    // leaves it orphaned).
    markNewSlipFilled(m_db, m_spec.headerTable, m_markedKey);
    m_markedKey = 0;
}

void Document::finishSecondLine()
{
    if (!m_lines2.isEditing())
        return;
    // The line's own rules decide whether it is kept.
    try {
        m_lines2.post();
    } catch (const SilentAbort&) {
        if (m_lines2.isEditing())
            m_lines2.cancel();
    }
}

void Document::finishLines()
{
    if (m_lines.isEditing()) {
        if (m_lines.decimal(m_spec.lineAmountField) > Decimal())
            m_lines.post();
        else
            m_lines.cancel();
    }
    finishSecondLine();
}

void Document::finishAndStartNew()
{
    finishLines();
    // Changes made to a saved slip after the edit command are kept, as
    // starting a new record keeps them; an empty slip goes all the same.
    if (m_spec.emptySlipKeptByNew) {
        // The slip is kept as it stands, lines or not, and is no longer a
        // leftover for the clean-up.
        if (m_header.isEditing())
            m_header.post();
        forgetNewSlipMark();
    } else {
        if (m_spec.headerKeptWithoutLines ? m_header.isEditing()
                                          : m_header.state() == Dataset::State::Edit && savedLineCount() > 0)
            m_header.post();
        if (m_spec.newSlipKeyDropsEmptySlip)
            dropEmptySlip();
        else if (m_header.state() == Dataset::State::Insert)
            m_header.cancel();
        else if (m_header.state() == Dataset::State::Edit)
            m_header.post();
    }
    m_header.append();
}

void Document::close()
{
    // Leaving keeps what the user kept, line by line: a line still being
    // typed, or a change of a saved line not confirmed, was never kept and
    // is neither written nor posted.
    dropLinesBeingTyped();
    dropEmptySlip();
    forgetNewSlipMark();
}

bool Document::lineBeingTyped() const
{
    // A new line of the first table that names no card yet and has no
    // amount holds only what the program gave every new line (its picker
    // left): nothing the user typed. A line of the second table counts once
    // anything was written into it.
    const auto typed = [this](const Dataset& l) {
        if (!l.isModified())
            return false;
        if (&l != &m_lines)
            return true;
        const QString& amount = m_spec.lineAmountField;
        const QString& item = m_spec.lineItemField;
        if (l.hasField(amount) && !l.decimal(amount).isZero())
            return true;
        return item.isEmpty() || !l.hasField(item) || !l.text(item).trimmed().isEmpty();
    };
    for (const Dataset* l : {&m_lines, &m_lines2}) {
        if (l->isActive() && l->state() == Dataset::State::Insert && typed(*l))
            return true;
    }
    return false;
}

void Document::dropLinesBeingTyped()
{
    for (Dataset* l : {&m_lines, &m_lines2}) {
        if (l->isActive() && l->isEditing())
            l->cancel();
    }
}

void Document::lockSeries(const QSqlDatabase& db, const QString& headerTable, int kind, const QString& series)
{
    // The same row every header insert of the table locks (schema/0180).
    runQuery(db, QStringLiteral("EXECUTE PROCEDURE BELGE_SERISI_KILITLE(?, ?, ?)"), {headerTable, kind, series.trimmed()});
}

qint64 Document::attachmentOf(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool Document::isKeptEmpty(const QSqlDatabase& db, const QString& headerTable, qint64 key)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT 1 FROM BELGE_YENI WHERE TABLO = ? AND ANAHTAR = ? AND BAGLANTI = ?"),
                           {headerTable, key, KeptEmpty});
    return q.next();
}

bool Document::showsKeptEmpty() const
{
    if (!m_header.isActive() || m_header.isEmpty() || m_header.state() == Dataset::State::Insert)
        return false;
    const qint64 key = m_header.toLongLong(m_spec.keyField);
    if (key != m_keptAskedKey) {
        m_keptAskedKey = key;
        m_keptEmpty = isKeptEmpty(m_db, m_spec.headerTable, key);
    }
    return m_keptEmpty;
}

void Document::takeOverNewSlips(const QSqlDatabase& db, qint64 from)
{
    runQuery(db, QStringLiteral("UPDATE BELGE_YENI SET BAGLANTI = CURRENT_CONNECTION, KULLANICI = CURRENT_USER "
                                "WHERE BAGLANTI = ?"),
             {from});
}

int Document::removeEmptyNewSlips(const QSqlDatabase& db, LeftBy whose)
{
    // The table and column names are the program's own list, read back from
    // the database: each must still look like a plain identifier and is
    // quoted where it is used.
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
    const auto name = [](const QVariant& v) { return v.toString().trimmed(); };
    const auto quoted = [](const QString& n) { return QLatin1Char('"') + n + QLatin1Char('"'); };
    // Marks of slips that got their lines (BAGLANTI 0) are only forgotten.
    if (whose == LeftBy::GoneAttachments)
        runQuery(db, QStringLiteral("DELETE FROM BELGE_YENI WHERE BAGLANTI = 0"));
    const QString whom = whose == LeftBy::ThisAttachment
        ? QStringLiteral("Y.BAGLANTI = CURRENT_CONNECTION")
        : QStringLiteral("Y.BAGLANTI <> 0 AND ")
              + attachmentGoneCondition(QStringLiteral("Y.BAGLANTI"), QStringLiteral("Y.KULLANICI"));
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT Y.TABLO, Y.ANAHTAR, T.ANAHTAR_ALANI, T.BAG_ALANI, T.SATIR_TABLOSU, "
                                              "T.IKINCI_SATIR_TABLOSU FROM BELGE_YENI Y "
                                              "JOIN BELGE_TABLOLARI T ON T.TABLO = Y.TABLO WHERE ")
                                   + whom);
    struct Left {
        QString table, keyField, linkField;
        QStringList lineTables;
        qint64 key = 0;
    };
    QList<Left> left;
    while (q.next()) {
        Left l{name(q.value(0)), name(q.value(2)), name(q.value(3)), {name(q.value(4))}, q.value(1).toLongLong()};
        if (!name(q.value(5)).isEmpty())
            l.lineTables << name(q.value(5));
        bool plain = identifier.match(l.table).hasMatch() && identifier.match(l.keyField).hasMatch()
                     && identifier.match(l.linkField).hasMatch();
        for (const QString& t : l.lineTables)
            plain = plain && identifier.match(t).hasMatch();
        if (plain)
            left << l;
    }
    q.finish();
    // The newest first: a leftover written after another one is given back
    // first, so the older one may be the newest then.
    std::sort(left.begin(), left.end(), [](const Left& a, const Left& b) {
        return a.table != b.table ? a.table < b.table : a.key > b.key;
    });
    int removed = 0;
    for (const Left& l : left) {
        try {
            Transaction tr(db);
            QString lines;
            for (const QString& t : l.lineTables)
                lines += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 L WHERE L.%2 = H.%3)")
                             .arg(quoted(t), quoted(l.linkField), quoted(l.keyField));
            // A session that is gone never chose to drop its slip: its
            // number goes back only while no slip was saved after it (keys
            // grow with every header of the table), as removing one under a
            // later number would leave a hole in its series. A session
            // stopping drops its own as closing their windows would.
            const QString newest = whose == LeftBy::ThisAttachment
                ? QString()
                : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 N WHERE N.%2 > H.%2)")
                      .arg(quoted(l.table), quoted(l.keyField));
            QSqlQuery d = runQuery(db,
                                   QStringLiteral("DELETE FROM %1 H WHERE H.%2 = ?").arg(quoted(l.table), quoted(l.keyField))
                                       + lines + newest,
                                   {l.key});
            if (d.numRowsAffected() > 0) {
                ++removed;
                forgetNewSlip(db, l.table, l.key);
            } else {
                QSqlQuery empty = runQuery(db,
                                           QStringLiteral("SELECT 1 FROM %1 H WHERE H.%2 = ?")
                                                   .arg(quoted(l.table), quoted(l.keyField))
                                               + lines,
                                           {l.key});
                if (empty.next()) {
                    // Kept for its number, as an empty slip, and said so.
                    runQuery(db, QStringLiteral("UPDATE BELGE_YENI SET BAGLANTI = ? WHERE TABLO = ? AND ANAHTAR = ?"),
                             {KeptEmpty, l.table, l.key});
                } else {
                    // Gone, or it got lines after all.
                    forgetNewSlip(db, l.table, l.key);
                }
            }
            tr.commit();
        } catch (const DatabaseError&) {
            // A slip the database will not let go (another workstation is
            // writing its first line) stays, and so does its mark, for the
            // next time.
        }
    }
    return removed;
}

DocumentSpec moneySlipSpec(const QString& headerTable, const QString& lineTable, const QString& kindField,
                           int kindValue, const QString& accountField, int lineDefaultKind,
                           const QString& emptyNumberText)
{
    DocumentSpec s;
    s.headerTable = headerTable;
    s.lineTable = lineTable;
    s.kindField = kindField;
    s.kindValue = kindValue;
    s.duplicateText = QStringLiteral(" Nolu Fiş Oluşturulmuş Seri No ");
    s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), accountField, QStringLiteral("TARIH")};
    s.emptyNumberRefused = true;
    s.emptyNumberText = emptyNumberText;
    s.numberCheckedOnLeave = false;
    s.lineKindField = QStringLiteral("ISLEMKODU");
    s.lineDefaultKind = lineDefaultKind;
    s.lineCurrencyField = QStringLiteral("PARABIRIMI");
    s.lineRateField = QStringLiteral("PARAKUR");
    s.lineDueField = QStringLiteral("VADE");
    return s;
}

void numberedByFisNo(DocumentSpec& s)
{
    s.seriesField = QStringLiteral("FISNOSOL");
    s.numberField = QStringLiteral("FISNOSAG");
    s.visibleNumberField = QStringLiteral("FISNO");
}

DocumentSpec fisNoSlipSpec(const QString& headerTable, const QString& lineTable)
{
    DocumentSpec s;
    s.headerTable = headerTable;
    s.lineTable = lineTable;
    numberedByFisNo(s);
    s.duplicateText = QStringLiteral(" Nolu Fiş Oluşturulmuş Seri No ");
    return s;
}

DocumentSpec itemSlipSpec(const QString& headerTable, const QString& lineTable)
{
    DocumentSpec s;
    s.headerTable = headerTable;
    s.lineTable = lineTable;
    s.numberedAtSave = true;
    s.keyField = QStringLiteral("DOSYANO");
    s.lineKeyField = QStringLiteral("INDEXNO");
    s.lineLinkField = QStringLiteral("DOSYANO");
    s.seriesField.clear();
    s.numberField = QStringLiteral("DOSYANO");
    s.visibleNumberField = QStringLiteral("DOSYANO");
    s.emptySeriesAllowed = true;
    s.numberCheckedOnLeave = false;
    s.centreField.clear();
    s.lineKindField = QStringLiteral("ISLEMTIPI");
    s.lineAmountField = QStringLiteral("TUTAR");
    s.zeroAmountLineDropped = false;
    s.lineItemField = QStringLiteral("PORTFOYNO");
    s.rightsTotalField = QStringLiteral("TOPLAMTUTAR");
    s.lineRightsAmountField = QStringLiteral("TUTAR");
    return s;
}

} // namespace darvo
