#pragma once
// An e-document laid out by its stylesheet, shown in a web view that runs no
// script and loads nothing from outside the page (embedded "data:" images
// only), with "PDF Kaydet" to keep it as a PDF beside the document. The web
// view comes with its module (modules/HtmlViewModule.h), loaded the first
// time a document is shown; without it the window says so in its place.

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

namespace modules {
class HtmlView;
}

class EBelgeGorunumu : public QDialog {
    Q_OBJECT
public:
    EBelgeGorunumu(const QByteArray& html, const QString& baslik, const QString& pdfYolu, QWidget* parent = nullptr);
    ~EBelgeGorunumu() override;

    // The web view; a label saying why when its module could not be loaded.
    QWidget* Gorunum = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnKapat = nullptr;
    QLabel* Durum = nullptr;

    // True once the page has loaded (tests wait for it).
    bool yuklendi() const { return m_yuklendi; }
    // Writes the PDF; `bitti` gets the file and whether it was written.
    void pdfKaydet();

signals:
    void pdfYazildi(const QString& yol, bool tamam);

private:
    std::unique_ptr<modules::HtmlView> m_sayfa;
    QString m_pdf;
    bool m_yuklendi = false;
};

} // namespace darvo
