#pragma once
// The QR dialog of the stock card ("Kare&Barkod"): a text drawn as a QR code
// while it is typed, in the chosen encoding and quiet zone. "Kaydet" closes it
// accepted, and the card takes the text as the item's barcode; closing it any
// other way is a refusal and leaves the card as it was.

#include "ui/QrDialogModel.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

// The code as a bitmap: one pixel a module, black for dark modules and white
// for the others; a null image for an empty matrix.
QImage qrBitmap(const report::QrMatrix& matrix);

// The drawing area: white, with the bitmap scaled from its top-left corner.
class QrDrawing : public QWidget {
    Q_OBJECT
public:
    explicit QrDrawing(QWidget* parent = nullptr);
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
};

class TF_KARE_BARKOD : public QDialog {
    Q_OBJECT
public:
    explicit TF_KARE_BARKOD(QWidget* parent = nullptr);

    // The text typed; what the card takes after "Kaydet".
    QString metin() const { return m_model.text(); }
    const QrDialogModel& model() const { return m_model; }

    QLineEdit* Metin;
    QComboBox* Kodlama;
    QLineEdit* SessizBolge;
    QrDrawing* Cizim;
    QLabel* Hata;
    QPushButton* Kaydet;

private:
    void refresh();

    QrDialogModel m_model;
};

} // namespace darvo
