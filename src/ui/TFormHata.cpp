/*
 * Shows a message with a warning or error picture and one button, which can stay disabled until a
 * confirmation box is ticked. The constructor builds the fixed parts; hazirla() fills in picture,
 * title, text and button and has to run before the box is shown. The enabled state of Tus1 is the
 * shared gate: the tick box sets it, and both key handlers ask it before they accept.
 */
#include "ui/TFormHata.h"

#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace darvo {

namespace {

constexpr int kGenislik = 436;
constexpr int kYukseklik = 267;

// The two pictures of the box, 128 x 128: a warning sign and an error sign.
QPixmap picture(bool error)
{
    QPixmap pm(128, 128);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (error) {
        p.setPen(QPen(QColor(140, 0, 0), 4));
        p.setBrush(QColor(214, 40, 40));
        // The circle spans 8 to 120 and the cross 44 to 84, so both are centred on 64, the middle
        // of the picture; the cross is drawn second to lie on top.
        p.drawEllipse(QRectF(8, 8, 112, 112));
        p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(44, 44), QPointF(84, 84));
        p.drawLine(QPointF(84, 44), QPointF(44, 84));
    } else {
        const QPointF triangle[] = {{64, 8}, {122, 116}, {6, 116}};
        p.setPen(QPen(QColor(120, 90, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(250, 200, 30));
        p.drawPolygon(triangle, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(57, 38, 14, 48), 6, 6);
        p.drawEllipse(QRectF(56, 92, 16, 16));
    }
    return pm;
}

} // namespace

TFormHata::TFormHata(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ImageIcon(new QLabel(this)),
      LabelMesaj(new QLabel(this)),
      Ck_kontrol(new QCheckBox(onayMetni(), this)),
      Tus1(new QPushButton(QStringLiteral("Tamam"), this))
{
    setObjectName(QStringLiteral("FormHata"));
    setFixedSize(kGenislik, kYukseklik);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);
    setAutoFillBackground(true);

    ImageIcon->setFixedHeight(137);
    ImageIcon->setAlignment(Qt::AlignCenter);

    QFont mesajFont(QStringLiteral("Tahoma"));
    mesajFont.setPixelSize(13);
    mesajFont.setBold(true);
    LabelMesaj->setFont(mesajFont);
    LabelMesaj->setAlignment(Qt::AlignCenter);
    LabelMesaj->setWordWrap(true);
    // Tags in a message are shown as written instead of being read as rich text.
    LabelMesaj->setTextFormat(Qt::PlainText);
    LabelMesaj->setMinimumHeight(98);

    QFont onayFont = Ck_kontrol->font();
    onayFont.setBold(true);
    Ck_kontrol->setFont(onayFont);

    QFont tusFont(QStringLiteral("Tahoma"));
    tusFont.setPixelSize(13);
    tusFont.setBold(true);
    Tus1->setFont(tusFont);
    Tus1->setFlat(true);
    Tus1->setFixedHeight(40);
    // Keeps QDialog from making this its default button; Enter is handled in keyPressEvent().
    Tus1->setAutoDefault(false);
    Tus1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    QPalette tusPal = Tus1->palette();
    tusPal.setColor(QPalette::ButtonText, Qt::red);
    Tus1->setPalette(tusPal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ImageIcon);
    layout->addWidget(LabelMesaj, 1);
    auto* onaySatiri = new QHBoxLayout;
    onaySatiri->setContentsMargins(8, 0, 8, 2);
    onaySatiri->addWidget(Ck_kontrol);
    onaySatiri->addStretch();
    layout->addLayout(onaySatiri);
    layout->addWidget(Tus1);

    // Ticking and unticking switch the button through this; hazirla() sets the state it starts
    // from.
    connect(Ck_kontrol, &QCheckBox::toggled, Tus1, &QPushButton::setEnabled);
    connect(Tus1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormHata::hazirla(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1Metni,
                        bool Zorunluluk)
{
    // 0 picks the warning sign, every other Tip the error sign.
    m_resim = Tip == 0 ? 0 : 1;
    ImageIcon->setPixmap(picture(m_resim == 1));
    setWindowTitle(Baslik);
    // Wider than usual when the title needs it, so the title bar shows it whole.
    setFixedSize(std::max(kGenislik, widthForTitle(Baslik)), kYukseklik);
    QString text = Mesaj;
    // The pair goes first: replacing the lone "\r" first would turn "\r\n" into two line breaks.
    // "a\r\nb\rc" becomes three lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LabelMesaj->setText(text);
    Tus1->setText(Tus1Metni);
    Ck_kontrol->setVisible(Zorunluluk);
    // When no confirmation is asked for, the hidden box counts as ticked.
    Ck_kontrol->setChecked(!Zorunluluk);
    // Set directly because toggled comes only on a change: a new box is already unticked, so
    // setChecked(false) emits nothing and the button would stay enabled.
    Tus1->setEnabled(!Zorunluluk);
}

void TFormHata::keyPressEvent(QKeyEvent* event)
{
    // Enter closes on the press, Esc on the release, and neither before the
    // must-confirm box is ticked. QDialog would close on Esc at once.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Tus1->isEnabled())
            accept();
        // Taken even while the button is disabled, so Enter then has no effect and goes no
        // further.
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormHata::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // isVisible() skips a release that arrives after the box has closed, so it is not accepted
        // a second time.
        if (Tus1->isEnabled() && isVisible())
            accept();
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

} // namespace darvo
