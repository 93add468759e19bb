/*
 * Builds and runs the common part of a slip's window: the header fields with the account's code
 * and name, the grid of lines, the total and rows of figures below it. buildHeader() comes first,
 * as the other parts hang on the layouts and fields it creates. An account, whether typed, picked
 * by name or taken from the picker, is written to the header dataset, and showHeader() then reads
 * it back to fill the name and the total. Work that may fail runs mostly inside runAction().
 */
#include "ui/SlipForm.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Formats.h"
#include "ui/AreaRegistry.h"
#include "ui/ChoiceCells.h"
#include "ui/ErrorReporting.h"
#include "ui/HeaderFields.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TF_Yazdir.h"
#include "ui/report/TextPrinting.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

namespace {

// setUpLines() shows this column as a product of two other fields, not as the field's own value.
const QString kNet = QStringLiteral("NET_TUTAR");

} // namespace

SlipForm::SlipForm(std::unique_ptr<Document> document, QWidget* parent) : DocumentForm(std::move(document), parent)
{
    // Both outputs are replaceable functions that printSaved() calls, so another target can be set
    // without changing the printing itself. The print button stays hidden until setPrint() is
    // given something to run.
    metinGonder = [](const textprint::TextDocument& metin) { textprint::sendRaw(metin, QStringLiteral("lpt1:")); };
    dokumGoster = [this](const report::Report& r) { report::Yazdir(r, this); };
    nav()->setButtonVisible(TDBLabel::Bul, false);
    nav()->setButtonVisible(TDBLabel::Yazdir, false);
}

SlipForm::~SlipForm()
{
    // The header fields' last focus-out comes while the document is gone.
    m_kapaniyor = true;
    // The flag silences the handlers that test it; the disconnect also stops the code box from
    // calling into a half-destroyed form. The pointer test covers a form whose buildHeader() was
    // never called.
    if (m_hesapKodu)
        disconnect(m_hesapKodu, nullptr, this, nullptr);
}

QLabel* SlipForm::namedLabel(const QString& name)
{
    auto* l = new QLabel(body());
    l->setObjectName(name);
    return l;
}

// Adds one row per call and returns the value labels in the order of `figures`, for the caller to
// fill. A figure takes two grid columns, caption then value, so the second figure sits in columns
// 2 and 3. Needs buildHeader() first: the first call places the grid right under the total line.
QList<QLabel*> SlipForm::addFigureRow(const QList<Figure>& figures)
{
    if (!m_rakamlar) {
        m_rakamlar = new QGridLayout;
        m_rakamlar->setHorizontalSpacing(6);
        m_rakamlar->setVerticalSpacing(2);
        // What is left of the width stays right of the figures.
        auto* satir = new QHBoxLayout;
        satir->addLayout(m_rakamlar);
        satir->addStretch(1);
        m_kok->insertLayout(m_kok->indexOf(m_alt) + 1, satir);
    }
    const int satir = m_rakamSatirlari++;
    QList<QLabel*> degerler;
    int sutun = 0;
    for (const Figure& f : figures) {
        auto* baslik = new QLabel(f.caption, body());
        m_rakamlar->addWidget(baslik, satir, sutun++, Qt::AlignRight);
        QLabel* deger = namedLabel(f.name);
        // Room for a wide amount, so the columns keep still as values change.
        deger->setMinimumWidth(deger->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")));
        m_rakamlar->addWidget(deger, satir, sutun++);
        degerler << deger;
    }
    return degerler;
}

// Called once per form. The steps build on each other: the widgets are created, placed in the
// grid, bound to the dataset's fields, then chained for Tab, and the signals are connected last.
// The description is kept in m_tanim because later calls still ask it for the account field and
// when that may change.
void SlipForm::buildHeader(const SlipHeader& t, const Choices& centres, const Choices& specialCodes)
{
    m_tanim = t;
    const DocumentSpec& spec = document().spec();

    m_kok = new QVBoxLayout(body());
    m_kok->setContentsMargins(4, 4, 4, 0);
    auto* baslik = new QLabel(t.title.trimmed(), body());
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    baslik->setFont(f);
    if (!t.titleStyle.isEmpty())
        baslik->setStyleSheet(t.titleStyle);
    m_kok->addWidget(baslik);

    m_izgara = new QGridLayout;
    m_kok->addLayout(m_izgara);
    m_hesapKodu = new QLineEdit(body());
    m_hesapKodu->setObjectName(QStringLiteral("hesapKodu"));
    m_hesapKodu->setMaxLength(17);
    m_hesapAdi = namedLabel(QStringLiteral("hesapAdi"));
    // Without a list of names, or on a slip without an account, the box stays null and the label
    // shows the name; showAccountName() and inNameBox() test for that.
    if (t.accountNames && !t.account.isEmpty()) {
        // The engine orders by code points, which puts Ç, İ, Ö, Ş and Ü
        // after Z: the box lists the names the Turkish way.
        Choices adlar = *t.accountNames;
        QCollator turkce{QLocale(QLocale::Turkish, QLocale::Turkey)};
        // Names that compare as equal keep the order they came in, so accounts of the same name do
        // not change places.
        std::stable_sort(adlar.begin(), adlar.end(),
                         [&](const auto& a, const auto& b) { return turkce.compare(a.second, b.second) < 0; });
        m_hesapAdiKutusu = new QComboBox(body());
        m_hesapAdiKutusu->setObjectName(QStringLiteral("hesapAdiKutusu"));
        m_hesapAdiKutusu->setEditable(true);
        m_hesapAdiKutusu->setInsertPolicy(QComboBox::NoInsert);
        for (const auto& c : adlar)
            m_hesapAdiKutusu->addItem(c.second, c.first);
        // Adding the first item selects it; without this the box would show the first name before
        // any account is known.
        m_hesapAdiKutusu->setCurrentIndex(-1);
        // Typing offers the names holding the text; a name offered, or one
        // picked from the list, is the account.
        offerNames(m_hesapAdiKutusu->lineEdit(), adlar, [this](const QVariant& code) {
            // A code the box does not hold gives index -1, whose item data is empty; nameChosen()
            // then only shows the slip's account again.
            nameChosen(m_hesapAdiKutusu->findData(code));
        });
        // activated comes from the user's choice and not from setCurrentIndex(), so displaying an
        // account does not write it back to the slip.
        connect(m_hesapAdiKutusu, &QComboBox::activated, this, [this](int index) { nameChosen(index); });
        // The label keeps the name for those who read it; the box shows it.
        m_hesapAdi->hide();
    }
    m_seri = new QLineEdit(body());
    m_seri->setObjectName(QStringLiteral("seri"));
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(body());
    m_numara->setObjectName(QStringLiteral("numara"));
    m_tarih = new QDateEdit(body());
    m_tarih->setCalendarPopup(true);
    // The special code: offered from its list (Alt+Down opens it) and typed
    // freely.
    m_ozelKod = new QComboBox(body());
    m_ozelKod->setObjectName(QStringLiteral("ozelKod"));
    m_ozelKod->setEditable(true);
    m_ozelKod->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& c : specialCodes)
        m_ozelKod->addItem(c.second, c.first);
    m_ozelKod->lineEdit()->setMaxLength(10);
    m_ozelKod->setCurrentIndex(-1);
    m_aciklama = new QLineEdit(body());
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_aciklama->setMaxLength(40);
    m_toplam = totalLabel();

    auto* no = new QHBoxLayout;
    no->addWidget(m_seri);
    no->addWidget(m_numara, 1);
    m_ozelKodSatiri = new QHBoxLayout;
    m_ozelKodSatiri->addWidget(m_ozelKod, 1);
    // The account widgets are created in either case and only hidden when unused, since the tab
    // order, the connection below and showAccountName() use them without asking.
    if (!t.account.isEmpty()) {
        addLeftRow(t.accountCaption, m_hesapKodu);
        addLeftRow(t.nameCaption, m_hesapAdiKutusu ? static_cast<QWidget*>(m_hesapAdiKutusu) : m_hesapAdi);
    } else {
        // A slip over many accounts (the bulk cheque slip) names none.
        m_hesapKodu->hide();
        m_hesapAdi->hide();
    }
    // A slip numbered without series shows the number alone.
    if (spec.seriesField.isEmpty())
        m_seri->hide();
    // This row holds a layout, which addRightRow() cannot take, so it is placed by hand. The row
    // counter moves on only with the second call, which keeps caption and field on one row.
    m_izgara->addWidget(new QLabel(t.numberCaption, body()), m_sagSatir, 2);
    m_izgara->addLayout(no, m_sagSatir++, 3);
    addRightRow(QStringLiteral("Tarih :"), m_tarih);
    m_izgara->addWidget(new QLabel(t.specialCodeCaption, body()), m_sagSatir, 2);
    m_izgara->addLayout(m_ozelKodSatiri, m_sagSatir++, 3);
    addRightRow(t.noteCaption, m_aciklama);
    if (t.centre) {
        // An empty centre shows "<Seçimsiz>"; Delete empties it.
        m_merkez = new QComboBox(body());
        m_merkez->setObjectName(QStringLiteral("merkez"));
        m_merkez->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
        fillLookup(m_merkez, centres);
        // The filter brings the box's key presses to eventFilter() before the box sees them.
        m_merkez->installEventFilter(this);
        // The centre's list drops down when the slip is being entered or
        // changed and the cursor reaches it.
        dropDownWhenEntered(m_merkez, [this] {
            const Dataset& h = document().header();
            return h.isActive() && h.isEditing();
        });
        addRightRow(QStringLiteral("S Merkezi :"), m_merkez);
    }
    m_izgara->setColumnStretch(1, 1);
    m_izgara->setColumnStretch(3, 1);

    FieldBinder& alanlar = headerFields();
    // Only fields this slip has are bound; an empty field name must not reach the binder.
    if (!t.account.isEmpty())
        alanlar.bind(m_hesapKodu, t.account);
    if (!spec.seriesField.isEmpty())
        alanlar.bind(m_seri, spec.seriesField);
    alanlar.bind(m_numara, spec.numberField);
    alanlar.bind(m_tarih, QStringLiteral("TARIH"));
    alanlar.bind(m_ozelKod, QStringLiteral("OZELKOD"));
    alanlar.bind(m_aciklama, QStringLiteral("ACIKLAMA"));
    if (m_merkez)
        alanlar.bind(m_merkez, QStringLiteral("S_MERKEZI"));
    bindNumberEdit(m_numara);
    // Leaving the number of a new slip empty puts the cursor back into it,
    // where the kind refuses a slip without a number (entering it proposes
    // one again).
    const auto inserting = [this] {
        const Dataset& h = document().header();
        return !m_kapaniyor && h.isActive() && h.state() == Dataset::State::Insert;
    };
    // Kinds that check the number on leaving it are left out, so the box is not given a second
    // rule for the same moment.
    if (spec.emptyNumberRefused && !spec.numberCheckedOnLeave)
        keepCursorWhenLeftEmpty(m_numara, document().emptyNumberMessage(), inserting);
    if (t.seriesKeepsCursor)
        keepCursorWhenLeftEmpty(m_seri, document().emptySeriesMessage(), inserting);
    setNewSlipField(t.account);
    if (!t.account.isEmpty())
        addCodeBox(m_hesapKodu, {.pickable = [this] { return accountPickable(); },
                                 .resolves = [this](const QString& code) { return accountExists(code); },
                                 .take = [this](const QString& code) { accountTyped(code); },
                                 .pick = [this] { takeAccount(); }});

    // The stretch of 1 gives the grid the height that is left over. The total line below it is
    // remembered in m_alt because addFigureRow() finds its place by it.
    m_kok->addWidget(grid(), 1);
    m_alt = totalLine(t.totalCaption, m_toplam);
    m_kok->addLayout(m_alt);

    // The chain is set from front to back, each call starting at the widget the last one ended
    // with; in another order, later calls would break links already made. The name box and the
    // centre join only where they exist.
    if (m_hesapAdiKutusu) {
        QWidget::setTabOrder(m_hesapKodu, m_hesapAdiKutusu);
        QWidget::setTabOrder(m_hesapAdiKutusu, m_seri);
    } else {
        QWidget::setTabOrder(m_hesapKodu, m_seri);
    }
    QWidget::setTabOrder(m_seri, m_numara);
    QWidget::setTabOrder(m_numara, m_tarih);
    QWidget::setTabOrder(m_tarih, m_ozelKod);
    QWidget::setTabOrder(m_ozelKod, m_aciklama);
    QWidget::setTabOrder(m_aciklama, m_merkez ? static_cast<QWidget*>(m_merkez) : grid());
    if (m_merkez)
        QWidget::setTabOrder(m_merkez, grid());

    // Each move into another column of a line being entered.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Moves within a column, such as from row 2 to row 3, are ignored. Coming from no
                // cell at all, `before` has column -1, so the first cell entered counts as a move.
                // The connection belongs to the grid's present selection model; setting another
                // model on the grid later would lose it.
                if (m_kapaniyor || !now.isValid() || now.column() == before.column()
                    || !document().lines().isEditing())
                    return;
                lineColumnEntered(now.column(), before.column());
            });

    auto goster = [this] {
        if (!m_kapaniyor)
            showHeader();
    };
    onHeaderShown(goster);
    // A typed code gets its name and the total is refreshed once the cursor leaves the box or
    // Enter is pressed, not at each key.
    connect(m_hesapKodu, &QLineEdit::editingFinished, this, goster);
}

// The left pair uses grid columns 0 and 1, the right pair 2 and 3, each with its own row counter,
// so the two sides can have different numbers of rows.
void SlipForm::addLeftRow(const QString& caption, QWidget* widget)
{
    m_izgara->addWidget(new QLabel(caption, body()), m_solSatir, 0);
    m_izgara->addWidget(widget, m_solSatir++, 1);
}

void SlipForm::addRightRow(const QString& caption, QWidget* widget)
{
    m_izgara->addWidget(new QLabel(caption, body()), m_sagSatir, 2);
    m_izgara->addWidget(widget, m_sagSatir++, 3);
}

void SlipForm::setUpLines(const QList<DatasetModel::Column>& columns, const QStringList& amountFields,
                          int guardedFrom, const std::function<Choices()>& currencies,
                          const QStringList& currencyOnly)
{
    // The columns must be set first, since everything below looks them up in the model. A slip
    // that lacks one of them simply skips that step, as columnOf() then gives a negative number.
    setLineColumns(columns, amountFields, guardedFrom);
    DatasetGridModel* m = linesModel();
    Dataset& l = document().lines();
    // The net amount is the line's amount in the firm's currency; a line
    // without a rate shows 0.00.
    if (const int net = m->columnOf(kNet); net >= 0) {
        // Calculated whenever the text is asked for, so it follows changes of either field: TUTARI
        // 100 with PARAKUR 32.5 shows 3250.
        m->setColumnText(net, [&l](int row) {
            const QVariant kur = l.valueAt(row, l.fieldIndex(QStringLiteral("PARAKUR")));
            return formatAmount(Decimal::fromVariant(l.valueAt(row, l.fieldIndex(QStringLiteral("TUTARI"))))
                                * (kur.isNull() ? Decimal() : Decimal::fromVariant(kur)));
        });
    }
    if (m->columnOf(QStringLiteral("PARABIRIMI")) >= 0)
        new ChoiceCells(grid(), m, QStringLiteral("PARABIRIMI"), currencies);
    // The columns are hidden, not left out of the model, so column numbers are the same with and
    // without currency work.
    if (!Session::instance().Ayarlar.DovizleIslem) {
        for (const QString& alan : currencyOnly)
            if (const int c = m->columnOf(alan); c >= 0)
                grid()->setColumnHidden(c, true);
    }
    if (const int a = m->columnOf(QStringLiteral("ACIKLAMA")); a >= 0)
        grid()->horizontalHeader()->setSectionResizeMode(a, QHeaderView::Stretch);
}

QList<DatasetModel::Column> SlipForm::bordroLineColumns(const QString& kindCaption,
                                                       const QList<DatasetModel::Column>& rateColumns)
{
    // The kind comes first because setKindNames() puts its text on column 0. The caller's rate
    // columns follow the fixed ones, so they do not shift them.
    QList<DatasetModel::Column> out{{QStringLiteral("ISLEMKODU"), kindCaption, -1},
                                    {QStringLiteral("KASAKODU"), QStringLiteral("Kasa"), -1},
                                    {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno"), -1},
                                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                                    {QStringLiteral("VADE"), QStringLiteral("Vade"), -1},
                                    {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1}};
    return out + rateColumns;
}

void SlipForm::setKindNames(std::function<QString(int)> name)
{
    m_turAdi = std::move(name);
    Dataset& l = document().lines();
    // Column 0 must be the kind column, but the number is read from the field the specification
    // names. A line without a kind yet shows nothing, and the naming function is not called for
    // it.
    linesModel()->setColumnText(0, [this, &l](int row) {
        const QVariant v = l.valueAt(row, l.fieldIndex(document().spec().lineKindField));
        return v.isNull() ? QString() : m_turAdi(v.toInt());
    });
}

QPoint SlipForm::lineKindPopupAt() const
{
    // The popup opens at the left edge just under the current line. When that line has no
    // rectangle, for instance because there are no lines, it opens at the top of the grid instead.
    const QRect satir = grid()->visualRect(linesModel()->index(const_cast<SlipForm*>(this)->document().lines().recNo(), 0));
    return grid()->viewport()->mapToGlobal(QPoint(0, satir.isValid() ? satir.bottom() : 0));
}

QString SlipForm::askLineKind(const QList<int>& kinds, const std::function<QString(int)>& name)
{
    QList<QPair<int, QString>> turler;
    for (int t : kinds)
        turler.append({t, name(t)});
    // Without a function to ask with, the answer is the empty string.
    return turSor ? turSor(turler, lineKindPopupAt()) : QString();
}

void SlipForm::showHeader()
{
    runAction([this] {
        m_toplam->setText(headerAmountText());
        // The account is read only while the header is shown and the slip has an account field. An
        // empty code clears the name without looking it up.
        const QString code = headerShown() && !m_tanim.account.isEmpty()
                                 ? document().header().text(m_tanim.account).trimmed()
                                 : QString();
        showAccountName(code, code.isEmpty() ? QString() : accountName(code));
    });
}

void SlipForm::showAccountName(const QString& code, const QString& name)
{
    m_hesapAdi->setText(name);
    if (!m_hesapAdiKutusu)
        return;
    // Setting the index and the text here must not look like a choice by the user.
    const QSignalBlocker quiet(m_hesapAdiKutusu);
    const int i = code.isEmpty() ? -1 : m_hesapAdiKutusu->findData(code);
    m_hesapAdiKutusu->setCurrentIndex(i);
    // An account missing from the list still shows its name as plain text. This has to follow
    // setCurrentIndex(-1), which clears the text.
    if (i < 0)
        m_hesapAdiKutusu->setEditText(name);
    // The account is chosen by name when its code may be picked.
    m_hesapAdiKutusu->setEnabled(accountPickable());
}

bool SlipForm::accountPickable() const
{
    const Dataset& h = const_cast<SlipForm*>(this)->document().header();
    if (!h.isActive())
        return false;
    // With accountOnlyOnNew, a saved slip reopened for changes keeps its account; otherwise the
    // account can change during any edit.
    return m_tanim.accountOnlyOnNew ? h.state() == Dataset::State::Insert : h.isEditing();
}

void SlipForm::setPrint(std::function<void()> print)
{
    // Tested before the move below, after which `print` can no longer be relied on to hold the
    // function.
    nav()->setButtonVisible(TDBLabel::Yazdir, bool(print));
    DocumentForm::setPrint(std::move(print));
}

bool SlipForm::inNameBox() const
{
    QWidget* focus = QApplication::focusWidget();
    // An editable box has a line edit of its own, so focus on a child counts as focus in the box.
    return m_hesapAdiKutusu && focus && (focus == m_hesapAdiKutusu || m_hesapAdiKutusu->isAncestorOf(focus));
}

void SlipForm::nameChosen(int index)
{
    m_hesapAdiKutusu->completer()->popup()->hide();
    runAction([this, index] {
        Dataset& h = document().header();
        const QString code = m_hesapAdiKutusu->itemData(index).toString().trimmed();
        // The user may have picked a name while the slip is closed to changes, or text without a
        // code. Showing the header again puts the slip's own account back into the box.
        if (!accountPickable() || code.isEmpty()) {
            showHeader();
            return;
        }
        h.setValue(m_tanim.account, code);
        showHeader();
        afterAccount()->setFocus();
    });
}

void SlipForm::rateChosen(int currency, const Decimal& rate)
{
    Dataset& l = document().lines();
    // Currency and rate are written as a pair, so the line does not keep a rate belonging to its
    // former currency. The caller makes sure the line is being edited.
    l.setValue(document().spec().lineCurrencyField, currency);
    l.setValue(document().spec().lineRateField, rate);
}

std::optional<qint64> SlipForm::savedKey()
{
    Dataset& h = document().header();
    const QString key = document().spec().keyField;
    // Whether the dataset is active is asked first, before anything is read from it. A new slip
    // has no key to print by; a saved one being changed still gives its key.
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert || h.isNull(key))
        return std::nullopt;
    return h.toLongLong(key);
}

bool SlipForm::printSaved(bool asText, const std::function<textprint::TextDocument(qint64)>& text,
                          const std::function<report::Report(qint64)>& banded)
{
    const auto key = savedKey();
    if (!key)
        return false;
    // The text form is printed even while the header is being edited; the banded report further
    // down is refused then. False means nothing was sent. Only TextPrintError is turned into a
    // message here; other exceptions go on to the caller.
    if (asText) {
        try {
            metinGonder(text(*key));
        } catch (const textprint::TextPrintError& e) {
            uyariGoster(e.message());
            return false;
        }
        return true;
    }
    if (document().header().isEditing())
        return false;
    dokumGoster(banded(*key));
    return true;
}

void SlipForm::runLater(std::function<void()> step)
{
    // The step is queued, so it runs after the present event handler has returned, even when
    // called from this same thread. With the form as context, it is dropped if the form is
    // destroyed first.
    QMetaObject::invokeMethod(this, [step = std::move(step)] { runAction(step); }, Qt::QueuedConnection);
}

void SlipForm::openRegistered(const QString& formClass, const QString& caption)
{
    const FormOpener ac = formOpenerOf(formClass);
    if (!ac) {
        // A form class nobody registered ends in a message naming the caption, not in a silent
        // return.
        uyariGoster(Pickers::unavailableText(caption));
        return;
    }
    MenuCall call;
    call.formClass = formClass;
    ac(call);
}

QWidget* SlipForm::afterAccount() const
{
    // The series, or the date on a slip numbered without series.
    return m_seri->isHidden() ? static_cast<QWidget*>(m_tarih) : static_cast<QWidget*>(m_seri);
}

void SlipForm::takeAccount()
{
    const std::optional<QString> kod = pickAccount();
    // A cancelled picker and an empty code both leave the account and the cursor as they were.
    if (!kod || kod->isEmpty())
        return;
    takeAccount(*kod);
}

void SlipForm::takeAccount(const QString& code)
{
    // Does not itself ask accountPickable(); the Enter key's path in formKeyBeforeFilter() does so
    // before coming here.
    document().header().setValue(m_tanim.account, code);
    showHeader();
    afterAccount()->setFocus();
}

bool SlipForm::formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers)
{
    // True means the key is used up. The base class has the first say, and the cases below see
    // only what it leaves.
    if (DocumentForm::formKeyBeforeFilter(key, modifiers))
        return true;
    Dataset& l = document().lines();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (focusInLines() && l.isEditing()) {
        // Ctrl+C takes the slip's note as the line's description.
        if (key == Qt::Key_C && modifiers == Qt::ControlModifier) {
            runAction([this, &l] { l.setValue(QStringLiteral("ACIKLAMA"), document().header().value(QStringLiteral("ACIKLAMA"))); });
            return true;
        }
        // Alt+Down (or an Enter held with a modifier, where the slip says
        // so) in the amount or currency column: the currency and rate.
        const QString alan = linesModel()->columns().value(grid()->currentIndex().column()).field;
        // Enter on the number pad carries KeypadModifier, which is masked out: plain keypad Enter
        // does not count as held with a modifier, while Ctrl with it does.
        const bool kurTusu = (key == Qt::Key_Down && modifiers == Qt::AltModifier)
                          || (m_kurEnter && enter && (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier);
        // With no current cell the field name is empty and not among the rate fields. With no
        // function to ask for a rate, the key goes on as usual.
        if (kurTusu && m_kurAlanlari.contains(alan) && kurSor) {
            runAction([this, &l] {
                const QDate gun = document().header().date(QStringLiteral("TARIH"));
                const auto [para, kur] = kurSor(gun);
                // Currency 0 means nothing was chosen and leaves the line alone. Editing is tested
                // again because the line's state may have changed while the question was open.
                if (para != 0 && l.isEditing())
                    rateChosen(para, kur);
            });
            return true;
        }
    }
    // Enter in the code is the code box's (DocumentForm::addCodeBox).
    if (!enter || modifiers != Qt::NoModifier || !inNameBox())
        return false;
    // A name picked from the box's offer is the account; Enter only closes
    // the offer.
    if (inNameBox() && m_hesapAdiKutusu->completer()->popup()->isVisible())
        return false;
    // Where the account may not change, Enter is not used up and does what it does in other
    // fields.
    if (!accountPickable())
        return false;
    runAction([this] { takeAccount(); });
    return true;
}

bool SlipForm::eventFilter(QObject* watched, QEvent* event)
{
    // Delete empties the centre, which then shows "<Seçimsiz>".
    if (m_merkez && watched == m_merkez && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // A saved slip changes only after the bar's edit command.
            Dataset& h = document().header();
            if (h.isActive() && h.isEditing()) {
                runAction([&] {
                    h.clearValue(QStringLiteral("S_MERKEZI"));
                    headerFields().refresh();
                });
            }
            // The key is used up even when the slip is not being edited; passed on, it would reach
            // the box, which could act on it by itself.
            return true;
        }
    }
    return DocumentForm::eventFilter(watched, event);
}

} // namespace darvo
