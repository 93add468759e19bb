#pragma once
// The program's own message box: a picture, a title of the caller's choice,
// one button with the caller's caption and, when the text must not be
// clicked away unread, a check box the user ticks before the button works.
// Shown through UyariEkrani (MessageBoxes.h).

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TFormHata : public QDialog {
    Q_OBJECT
public:
    explicit TFormHata(QWidget* parent = nullptr);

    // Tip 0 shows the warning picture, any other value the error picture.
    // A carriage return in the text starts a new line.
    void hazirla(quint8 Tip, const QString& Baslik, const QString& Mesaj, const QString& Tus1,
                 bool Zorunluluk);

    // Which picture is showing: 0 warning, 1 error.
    int resimNo() const { return m_resim; }

    static QString onayMetni() { return QStringLiteral("Okudum (Devam etmek için işaretleyim)"); }

    QLabel* ImageIcon;
    QLabel* LabelMesaj;
    QCheckBox* Ck_kontrol;
    QPushButton* Tus1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int m_resim = 0;
};

} // namespace darvo
