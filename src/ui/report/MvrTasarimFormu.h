#pragma once
// The window of a text layout designer: three character grids of 140
// columns (header, detail, footer band), one row per band row, on which the
// user places the columns of the document's tables and free text with the
// right mouse button, drags them (they snap to the cell under them and stay
// inside the grid), sets their length with a double click ("Değer
// Girişi"), removes them with Delete, and saves or loads the ".Mvr" file.
// The boxes above the grids show the focused item; with the focus anywhere
// else they are empty. The rules are report::MvrTasarimi; the invoice and
// dispatch-note designers give this window their menus, rights code and
// the caption of its one page.

#include "report/MvrTasarimi.h"
#include "ui/WidgetUserPort.h"

#include <QPointer>

#include <functional>
#include <QWidget>

#include "ui/WidgetsFwd.h"

namespace darvo {

class MvrBantIzgarasi;

class MvrTasarimFormu : public QWidget {
    Q_OBJECT
public:
    using Tablo = report::MvrTablo;

    MvrTasarimFormu(QString hakKodu, QList<Tablo> baslikTablolari, QList<Tablo> detayTablolari,
                    const QString& sayfaBasligi, QWidget* parent = nullptr);
    ~MvrTasarimFormu() override;

    report::MvrTasarimi& tasarim() { return m_tasarim; }
    QLineEdit* dosyaAdi() const { return m_dosya; }
    // "Seçim :": the focused item's position text.
    QLineEdit* secimKutusu() const { return m_secim; }
    MvrBantIzgarasi* izgara(report::MvrBant bant) const;
    // Places an item as the menus do (tests and the menus).
    void yerlestir(report::MvrBant bant, const Tablo& tablo, const QString& kolon, int satir, int sutun);
    // The band's right-click menu for the cell given.
    void menuAc(report::MvrBant bant, int satir, int sutun);
    // The user's print font size (USERS.DOKUMFONT) for the ruler on the
    // system printer.
    std::function<int()> dokumFontu;
    // Redraws the items from the rules.
    void yenile();
    // The folder a bare file name is saved in.
    void setKlasor(const QString& klasor) { m_klasor = klasor; }
    // "Kaydet" and "Yükle": the file named in the "Dosya" box.
    void kaydet();
    void yukle();
    // Gives the item the focus (the boxes then show it); after the items
    // were drawn again.
    void ogeyeOdaklan(int oge);

private:
    void secimGoster(int oge);
    void cetvelDok();

    report::MvrTasarimi m_tasarim;
    WidgetUserPort m_port;
    QList<Tablo> m_baslikTablolari;
    QList<Tablo> m_detayTablolari;
    QString m_klasor;
    MvrBantIzgarasi* m_izgaralar[3] = {};
    QSpinBox* m_satirlar[3] = {};
    QSpinBox* m_ondalik = nullptr;
    QLineEdit* m_dosya = nullptr;
    QLineEdit* m_secim = nullptr;
    QLineEdit* m_satir = nullptr;
    QLineEdit* m_sutun = nullptr;
    QLineEdit* m_uzunluk = nullptr;
};

// One band's grid and its items.
class MvrBantIzgarasi : public QWidget {
    Q_OBJECT
public:
    static constexpr int Hucre = 8;   // 7 pixels and the line: 140 columns fit a 1366-pixel screen
    static constexpr int Satir = 13;  // a row holds one line of the items' text

    MvrBantIzgarasi(report::MvrBant bant, MvrTasarimFormu& form);
    report::MvrBant bant() const { return m_bant; }
    void yenile();

    QSize sizeHint() const override;

signals:
    void secildi(int oge);

protected:
    void paintEvent(class QPaintEvent* e) override;
    void contextMenuEvent(class QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    report::MvrBant m_bant;
    MvrTasarimFormu& m_form;
    QList<QPointer<QLineEdit>> m_ogeler;
    QPoint m_tutma;
    int m_surukle = -1;
};

} // namespace darvo
