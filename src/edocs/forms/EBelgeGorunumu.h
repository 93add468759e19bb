#pragma once
// An e-document laid out by its stylesheet, shown in a web view that runs no
// script and loads nothing from outside the page (embedded "data:" images
// only), with "PDF Kaydet" to keep it as a PDF beside the document.

#include <QByteArray>
#include <QDialog>
#include <QString>

#include "ui/WidgetsFwd.h"
class QWebEngineProfile;
class QWebEngineView;

namespace darvo {

class EBelgeGorunumu : public QDialog {
    Q_OBJECT
public:
    EBelgeGorunumu(const QByteArray& html, const QString& baslik, const QString& pdfYolu, QWidget* parent = nullptr);
    ~EBelgeGorunumu() override;

    QWebEngineView* Gorunum = nullptr;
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
    QWebEngineProfile* m_profil = nullptr;
    QString m_pdf;
    bool m_yuklendi = false;
};

} // namespace darvo
