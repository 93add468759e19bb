#pragma once
// The output chooser of every banded print-out ("Yazıcı Seçimi"): a live
// preview of the rendered pages, the output panels 1 to 8 and the printer
// list. Choosing a printer makes it the program's own printer; the system's
// default printer, which other programs use, is left alone.

#include "report/Report.h"
#include "ui/report/ReportOutput.h"

#include <QDialog>
#include <QFrame>

#include <functional>
#include <memory>

#include "ui/WidgetsFwd.h"
class QSlider;

namespace darvo::report {

class ReportView;

// One output panel: a red digit and a caption, chosen by a click.
class SecimPaneli : public QFrame {
    Q_OBJECT
public:
    SecimPaneli(int digit, const QString& caption, QWidget* parent);
    int digit() const { return m_digit; }
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    QString caption() const;

signals:
    void clicked(int digit);
    void entered(int digit);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    int m_digit;
    bool m_highlighted = false;
    QLabel* m_caption;
};

class TF_Yazdir : public QDialog {
    Q_OBJECT
public:
    explicit TF_Yazdir(std::shared_ptr<const RenderedDocument> doc, QWidget* parent = nullptr);

    YazdirmaSecimi secim() const { return m_secim; }
    QString dosya() const { return m_dosya; }

    // What the chooser asks the machine; tests replace them.
    std::function<QString(YazdirmaSecimi)> askFile;
    std::function<QStringList()> installedPrinters;
    std::function<QString()> programPrinter;
    std::function<void(const QString&)> setProgramPrinter;

    // Rebuilds the printer list: the installed printers, the program's own
    // one marked " (Varsayılan)" and selected.
    void yaziciListesiniDoldur();

    QList<SecimPaneli*> paneller() const { return m_panels; }
    QComboBox* ComboBox1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    ReportView* QRPreview1 = nullptr;

    void choose(int digit);
    void highlight(int digit);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void yaziciSecildi(int index);

    std::shared_ptr<const RenderedDocument> m_doc;
    QList<SecimPaneli*> m_panels;
    YazdirmaSecimi m_secim = Hicbiri;
    QString m_dosya;
};

// Lets the user choose where the print-out goes and sends it there. Errors
// are shown as the program shows errors. A report is shown to the chooser by
// its first page and laid out again for the output chosen: a PDF a page at
// a time (no page kept once painted), the others whole. A document already
// laid out is sent as it is.
void Yazdir(const Report& report, QWidget* parent = nullptr);
void Yazdir(std::shared_ptr<const RenderedDocument> doc, QWidget* parent = nullptr);

} // namespace darvo::report

namespace darvo {
using report::Yazdir;
} // namespace darvo
