/*
 * Redraws a QR code whenever the text, the encoding or the quiet zone changes. Each input's
 * handler writes its value into m_model and then calls refresh(), which turns the model's matrix
 * into a bitmap for QrDrawing and shows or hides the error line. The model decides what is drawn;
 * the widgets pass values in and show what comes back.
 */
#include "ui/TF_KARE_BARKOD.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

QImage qrBitmap(const report::QrMatrix& matrix)
{
    if (matrix.isEmpty())
        return QImage();
    // One bit a pixel, holding an index into the colour table: 0 is white, 1 is black. A new
    // QImage starts with undefined content, so the loop has to write the light modules too.
    QImage img(matrix.size(), matrix.size(), QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < matrix.size(); ++y)
        for (int x = 0; x < matrix.size(); ++x)
            img.setPixel(x, y, matrix.dark(x, y) ? 1 : 0);
    return img;
}

QrDrawing::QrDrawing(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
}

void QrDrawing::setBitmap(const QImage& bitmap)
{
    m_bitmap = bitmap;
    // Only schedules a paint, so several changes before the next round of events are drawn once.
    update();
}

void QrDrawing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // When this comes out empty, the area stays plain white.
    const QRect target = QrDialogModel::drawRect(size(), m_bitmap.size());
    if (target.isEmpty())
        return;
    // Modules stay sharp squares: no smoothing when the bitmap is scaled.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, m_bitmap);
}

TF_KARE_BARKOD::TF_KARE_BARKOD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_KARE_BARKOD"));
    setWindowTitle(QStringLiteral("Kare Barkod"));

    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Metin = new QLineEdit(this);
    form->addRow(QStringLiteral("Text"), Metin);
    Kodlama = new QComboBox(this);
    Kodlama->addItems(report::qrEncodingNames());
    Kodlama->setCurrentIndex(0);
    form->addRow(QStringLiteral("Encoding"), Kodlama);
    // The starting text comes from the model, so the box and m_model agree before the first edit.
    SessizBolge = new QLineEdit(m_model.quietZoneText(), this);
    form->addRow(QStringLiteral("Quiet zone"), SessizBolge);
    outer->addLayout(form);

    auto* view = new QGroupBox(QStringLiteral("Görüntüle"), this);
    auto* vl = new QVBoxLayout(view);
    Cizim = new QrDrawing(view);
    vl->addWidget(Cizim, 1);
    // A text the encoding cannot carry is said here rather than drawn.
    Hata = new QLabel(view);
    Hata->setWordWrap(true);
    Hata->setStyleSheet(QStringLiteral("color: #b00000;"));
    Hata->hide();
    vl->addWidget(Hata);
    outer->addWidget(view, 1);

    auto* buttons = new QHBoxLayout;
    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    outer->addLayout(buttons);

    connect(Metin, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_model.setText(t);
        refresh();
    });
    connect(Kodlama, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_model.setEncoding(i);
        refresh();
    });
    connect(SessizBolge, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_model.setQuietZoneText(t);
        refresh();
    });
    connect(Kaydet, &QPushButton::clicked, this, &QDialog::accept);

    refresh();
    resize(360, 480);
}

void TF_KARE_BARKOD::refresh()
{
    // Picture and message are both replaced each time, so an old error goes away as soon as the
    // model reports none.
    Cizim->setBitmap(qrBitmap(m_model.matrix()));
    Hata->setText(m_model.error());
    Hata->setVisible(!m_model.error().isEmpty());
}

} // namespace darvo
