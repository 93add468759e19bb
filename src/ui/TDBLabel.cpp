/*
 * Paints a bar of record actions for a Dataset and turns clicks and keys into calls on it. One
 * table gives each button its face, click range, captions and key, so painting and hit testing
 * work from the same numbers. A click becomes a button, then that button's key, which route()
 * gives to m_route when one is set and otherwise to keyp(), where the dataset is moved, edited,
 * saved or closed. What is drawn and what a click means both follow the dataset's state, read
 * afresh through look() each time. While a record is edited, the first two buttons stand for F2
 * and F3 instead of their own keys.
 */
#include "ui/TDBLabel.h"

#include "db/Dataset.h"
#include "ui/DatasetLinks.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace darvo {

namespace {

// Horizontal pixel positions of one button. The face runs from drawLeft up to but not including
// drawRight, so the first one fills 80 to 147, while its clicks count from 81 to 149.
struct ButtonGeometry {
    int drawLeft, drawRight;   // the face
    int clickLeft, clickRight; // strictly between the two
    int textX;
    const char* row1;
    const char* row2;          // nullptr: the bar's caption
    const char* row3;
    int key;
    bool withCtrl;
};

// The captions are exact, trailing blanks included.
const ButtonGeometry kButtons[TDBLabel::ButtonCount] = {
    {80, 148, 80, 150, 100, "Ctrl+<    ", "Önceki", "Kayıt", Qt::Key_Left, true},
    {152, 218, 150, 220, 170, "Ctrl+>    ", "Sonraki", "Kayıt", Qt::Key_Right, true},
    {222, 298, 220, 300, 240, "Ctrl+Ins  ", nullptr, "Ekle", Qt::Key_Insert, true},
    {302, 378, 300, 380, 320, "Ctrl+Del  ", nullptr, "Sil", Qt::Key_Delete, true},
    {382, 458, 380, 460, 400, "Ctrl+Ent  ", nullptr, "Düzelt", Qt::Key_Return, true},
    {462, 538, 460, 540, 480, "F5        ", "Yenile", "", Qt::Key_F5, false},
    {542, 618, 540, 620, 560, "F8        ", nullptr, "Bul", Qt::Key_F8, false},
    {622, 698, 620, 700, 640, "F9        ", nullptr, "Yazdır", Qt::Key_F9, false},
    {702, 780, 700, 780, 720, "F12  ", "Çıkış", "", Qt::Key_F12, false},
};

// The 2-pixel gaps between the faces, silver under the raised look.
const int kEdges[][2] = {{78, 80},   {148, 152}, {218, 222}, {298, 302}, {378, 382},
                         {458, 462}, {538, 542}, {618, 622}, {698, 702}, {778, 780}};

const QColor kSilver(192, 192, 192);
const QColor kBarBack(191, 196, 249);
const QColor kFace(255, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

// The bar's font, sized in pixels so the lines fit whatever the screen's
// resolution.
QFont barFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// The three lines of a face stand 13 pixels apart, or as far apart as the
// family standing in for Arial needs (its bold line may be taller), so the
// third is never cut by the hint strip under it.
int lineStep()
{
    // Measured once, on the first call, and kept. A family whose bold line is 14 pixels high puts
    // the lines at 2, 16 and 30 and the strip at 44.
    static const int step = [] {
        QFont bold = barFont();
        bold.setBold(true);
        return std::max({13, QFontMetrics(barFont()).height(), QFontMetrics(bold).height()});
    }();
    return step;
}

int lineY(int line)
{
    return 2 + line * lineStep();
}

// Where the hint strip starts: under the third line (41 at 13 pixels a line).
int stripTop()
{
    return lineY(3);
}

// The hint strip's own line.
constexpr int kStripHeight = 14;

// Paints `paper` only behind the text's own width, so the trailing blanks in a caption widen its
// coloured field. The weight set here stays on the painter after the call.
void textOut(QPainter& p, int x, int y, const QString& text, const QColor& ink, const QColor& paper,
             bool bold)
{
    if (text.isEmpty())
        return;
    QFont f = p.font();
    f.setBold(bold);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRect r(x, y, fm.horizontalAdvance(text), fm.height());
    p.fillRect(r, paper);
    p.setPen(ink);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TDBLabel::TDBLabel(QWidget* parent)
    : QWidget(parent)
{
    m_visible.fill(true);
    setObjectName(QStringLiteral("DBLabel"));
    // Three lines and the strip: 41 + 14 = 55 pixels at the usual 13 a line.
    setFixedHeight(stripTop() + kStripHeight);
    setMinimumWidth(kButtons[Cikis].clickRight + 2);
    // Without tracking, moves would arrive only while a mouse button is held and the hover look
    // would not follow the pointer.
    setMouseTracking(true);
    // A click on the bar leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    // Qt need not clear the background first, because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDBLabel::setDataSource(Dataset* dataset)
{
    m_ds = dataset;
    followDataset(dataset, this, m_links, [this] { update(); });
    update();
}

void TDBLabel::setDataSourceCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void TDBLabel::setSmartLine(const QString& line)
{
    m_smartLine = line;
    update();
}

void TDBLabel::setButtonVisible(Button button, bool visible)
{
    m_visible[button] = visible;
    update();
}

// Both bounds are exclusive, so neighbours that share a bound never both match: 149 gives the
// first button, 151 the second, and 150 gives -1. Hidden buttons are found too; the caller checks
// m_visible.
int TDBLabel::buttonAt(int x)
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (x > kButtons[i].clickLeft && x < kButtons[i].clickRight)
            return i;
    }
    return -1;
}

QString TDBLabel::deleteQuestion() const
{
    return QStringLiteral("Bu ") + m_caption + QStringLiteral(" silinecektir! Onaylıyor musunuz?");
}

// No dataset and an inactive one look the same: Other, which paints the faces without captions.
TDBLabel::Look TDBLabel::look() const
{
    if (!m_ds)
        return Look::Other;
    switch (m_ds->state()) {
    case Dataset::State::Browse: return Look::Browse;
    case Dataset::State::Edit: return Look::Edit;
    case Dataset::State::Insert: return Look::Insert;
    case Dataset::State::Inactive: break;
    }
    return Look::Other;
}

// Runs the action a key has in the dataset's present state and tells whether it called one on the
// dataset. A refused delete returns false, and so does F12, even where it cancels an edit before
// closing the form. The guarded pointers are there because these calls can run other code, the
// question's event loop included, in which the bar or the dataset may go.
bool TDBLabel::keyp(int key, Qt::KeyboardModifiers shift)
{
    if (!m_ds || !m_ds->isActive())
        return false;
    const QPointer<TDBLabel> self(this);
    const QPointer<Dataset> ds(m_ds);
    // The keypad flag is dropped so that Ctrl with the keypad's Enter or arrows counts;
    // Ctrl+Shift+Left does not.
    const bool ctrlOnly = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    bool acted = false;

    if (ds->state() == Dataset::State::Browse) {
        if (ctrlOnly && key == Qt::Key_Left) {
            ds->prior();
            acted = true;
        } else if (ctrlOnly && key == Qt::Key_Right) {
            ds->next();
            acted = true;
        } else if (ctrlOnly && key == Qt::Key_Delete) {
            // Nothing to delete on an empty list, so nothing to ask.
            if (!ds->isEmpty() && onayIste(deleteQuestion())) {
                ds->remove();
                acted = true;
            }
        } else if (ctrlOnly && key == Qt::Key_Insert) {
            ds->append();
            acted = true;
        } else if (ctrlOnly && isEnter(key)) {
            ds->edit();
            acted = true;
        } else if (key == Qt::Key_F5) {
            ds->refresh();
            acted = true;
        } else if (key == Qt::Key_F12) {
            closeForm(this);
        }
    }
    // A separate test, not an else: Ctrl+Enter or Ctrl+Insert above may have started editing by
    // now, but neither is one of the keys below, so one press does not act twice.
    if (ds && ds->isEditing()) {
        if (key == Qt::Key_F2) {
            ds->post();
            acted = true;
        } else if (key == Qt::Key_F3) {
            ds->cancel();
            acted = true;
        } else if (key == Qt::Key_F12) {
            // A new record is left to the form's own closing.
            if (ds->state() == Dataset::State::Edit)
                ds->cancel();
            if (self)
                closeForm(this);
        }
    }
    // A move that found no further row changes only bof/eof, which the
    // dataset does not signal.
    if (self)
        update();
    return acted;
}

// A route that is set replaces keyp() entirely, and clicks pass through here as well, so the form
// sees a button and its key alike. Calling keyp() directly goes round it.
bool TDBLabel::route(int key, Qt::KeyboardModifiers shift)
{
    return m_route ? m_route(key, shift) : keyp(key, shift);
}

void TDBLabel::act(int button)
{
    const ButtonGeometry& g = kButtons[button];
    route(g.key, g.withCtrl ? Qt::ControlModifier : Qt::NoModifier);
}

void TDBLabel::press(Button button)
{
    // The middle of the click range lies strictly inside it: (80 + 150) / 2 = 115 for the first
    // button.
    const int x = (kButtons[button].clickLeft + kButtons[button].clickRight) / 2;
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(x, 20), mapToGlobal(QPointF(x, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The handler is called directly, so the action has run by the time press() returns.
    mousePressEvent(&click);
}

void TDBLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier)
        return;
    const int b = buttonAt(int(event->position().x()));
    const QPointer<TDBLabel> self(this);
    // A click on "Ekle" or "Düzelt" may leave the dataset editing when the second test is reached;
    // b is then neither of the first two buttons, so nothing is saved or cancelled by that same
    // click.
    runAction([&] {
        if (look() == Look::Browse && b >= 0 && m_visible[b])
            act(b);
        // Buttons 1 and 2 are "Onayla" and "İptal" while editing, drawn or not.
        if (self && m_ds && m_ds->isEditing()) {
            if (b == Onceki)
                route(Qt::Key_F2, Qt::NoModifier);
            else if (b == Sonraki)
                route(Qt::Key_F3, Qt::NoModifier);
        }
    });
    if (self)
        update();
}

void TDBLabel::mouseMoveEvent(QMouseEvent* event)
{
    const int b = buttonAt(int(event->position().x()));
    const int hover = int(event->position().y()) < stripTop() ? b : -1;
    // Repaints only when the pointer reaches another button, not on each move.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void TDBLabel::leaveEvent(QEvent*)
{
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
}

// The order of painting matters: faces before their captions, the raised edges over both, and the
// blue strip last, because the faces reach seven rows into it.
void TDBLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), kBarBack);
    const QFont font = barFont();
    p.setFont(font);
    const int strip = stripTop();
    const int second = lineY(1);
    const int third = lineY(2);

    for (int i = 0; i < ButtonCount; ++i) {
        if (m_visible[i])
            p.fillRect(QRect(QPoint(kButtons[i].drawLeft, 2), QPoint(kButtons[i].drawRight - 1, strip + 6)), kFace);
    }

    const Look l = look();
    if (l == Look::Browse) {
        const bool atFirst = m_ds->bof();
        const bool atLast = m_ds->eof();
        // At the first or last record only the captions of the button that leads no further
        // disappear; its face stays.
        auto shown = [&](int i) {
            return m_visible[i] && !(i == Onceki && atFirst) && !(i == Sonraki && atLast);
        };
        for (int i = 0; i < ButtonCount; ++i) {
            if (shown(i))
                textOut(p, kButtons[i].textX, 2, QString::fromUtf8(kButtons[i].row1), Qt::white, kFace, true);
        }
        textOut(p, 2, 2, m_caption, kRed, kBarBack, true);
        textOut(p, 2, second, QStringLiteral("Dosyası"), kRed, kBarBack, true);
        for (int i = 0; i < ButtonCount; ++i) {
            if (!shown(i))
                continue;
            // A null second row takes the dataset's caption, so "Ctrl+Ins" stands over the caption
            // and "Ekle".
            const QString row2 = kButtons[i].row2 ? QString::fromUtf8(kButtons[i].row2) : m_caption;
            textOut(p, kButtons[i].textX, second, row2, kBlue, kFace, false);
            textOut(p, kButtons[i].textX, third, QString::fromUtf8(kButtons[i].row3), kBlue, kFace, false);
        }
        textOut(p, 2, third, QStringLiteral("Bilgi Görme"), Qt::white, kGreen, false);
    } else if (l == Look::Edit || l == Look::Insert) {
        const QString word = l == Look::Edit ? QStringLiteral("Düzeltme") : QStringLiteral("Yeni");
        // 100 and 170 are the text positions of the first two buttons, whose click ranges
        // mousePressEvent reads as F2 and F3 while editing. The texts are drawn even when those
        // buttons are hidden.
        textOut(p, 100, 2, QStringLiteral("F2        "), Qt::white, kFace, true);
        textOut(p, 170, 2, QStringLiteral("F3        "), Qt::white, kFace, true);
        textOut(p, 2, 2, m_caption, kRed, kBarBack, true);
        textOut(p, 2, second, QStringLiteral("Dosyası"), kRed, kBarBack, true);
        textOut(p, 100, second, word, kBlue, kFace, false);
        textOut(p, 170, second, word, kBlue, kFace, false);
        textOut(p, 2, third, word, Qt::white, kRed, false);
        textOut(p, 100, third, QStringLiteral("Onayla"), kBlue, kFace, false);
        textOut(p, 170, third, QStringLiteral("İptal"), kBlue, kFace, false);
    }

    // The raised look of the button under the pointer.
    if (m_hover >= 0 && (l == Look::Browse || ((l == Look::Edit || l == Look::Insert) && m_hover <= Sonraki))) {
        p.fillRect(QRect(0, 0, w, 2), kSilver);
        for (const auto& e : kEdges)
            p.fillRect(QRect(e[0], 0, e[1] - e[0], strip), kSilver);
        const ButtonGeometry& g = kButtons[m_hover];
        p.fillRect(QRect(g.clickLeft, 0, g.clickRight - g.clickLeft, 2), Qt::white);
        // Elsewhere clickLeft lies in the middle of a gap, as 150 does between 148 and 152. The
        // first button's is 80, already on its face, so its white edge moves back to the gap at
        // 78.
        const int left = m_hover == Onceki ? 78 : g.clickLeft;
        p.fillRect(QRect(left, 0, 2, strip), Qt::white);
    }

    p.fillRect(QRect(0, strip, w, h - strip), kBlue);
    QFont plain = font;
    plain.setBold(false);
    // textOut may have left the painter bold, so the strip sets its own font.
    p.setFont(plain);
    p.setPen(Qt::white);
    p.drawText(QRect(100, strip, qMax(0, w - 100), h - strip), Qt::AlignLeft | Qt::AlignTop,
               m_smartLine);
}

} // namespace darvo
