#pragma once
// The record navigator bar at the bottom of card and slip forms: nine drawn
// buttons for the dataset it is bound to (previous, next, append, delete,
// edit, refresh, find, print, close), drawn after the dataset's state, and
// the keys behind them. Find (F8) and print (F9) belong to the form; the bar
// only labels them.
//
// The form passes each key to keyp() (after the data module's key filter)
// and swallows the key when keyp() answers true.

#include "db/Dataset.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace darvo {

class TDBLabel : public QWidget {
    Q_OBJECT
public:
    enum Button { Onceki, Sonraki, Ekle, Sil, Duzelt, Yenile, Bul, Yazdir, Cikis, ButtonCount };

    explicit TDBLabel(QWidget* parent = nullptr);

    // The dataset the bar shows and acts on; the bar redraws with its state.
    void setDataSource(Dataset* dataset);
    Dataset* DataSource() const { return m_ds; }

    // The kind of record ("Cari", "Fatura", "Stok Fişi"): shown in the bar
    // and in the delete confirmation.
    void setDataSourceCaption(const QString& caption);
    QString DataSourceCaption() const { return m_caption; }
    // The hint line in the blue strip ("Fişi Faturalaştır - F7").
    void setSmartLine(const QString& line);
    QString SmartLine() const { return m_smartLine; }

    // Visible_Onceki ... Visible_Cikis; all true on a new bar.
    void setButtonVisible(Button button, bool visible);
    bool isButtonVisible(Button button) const { return m_visible[button]; }

    // Acts on a key for the bound dataset; true when it acted. F12 closes
    // the form and answers false.
    bool keyp(int key, Qt::KeyboardModifiers shift);

    // Where a click on a button sends its key. A button is a second way to
    // press its key, so a form whose own keys come before the bar's (F2 on
    // a slip saves the slip, not just the line) routes the clicks through
    // the same chain as the keyboard. Without a route the bar acts itself.
    using KeyRoute = std::function<bool(int key, Qt::KeyboardModifiers shift)>;
    void setKeyRoute(KeyRoute route) { m_route = std::move(route); }
    // Presses a button as a click does.
    void press(Button button);

    // The button whose click area holds x (the bounds belong to none); -1
    // outside every area.
    static int buttonAt(int x);

    QString deleteQuestion() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Look { Other, Browse, Edit, Insert };
    Look look() const;
    void act(int button);
    bool route(int key, Qt::KeyboardModifiers shift);

    QPointer<Dataset> m_ds;
    QList<QMetaObject::Connection> m_links;
    QString m_caption;
    QString m_smartLine;
    std::array<bool, ButtonCount> m_visible;
    int m_hover = -1;
    KeyRoute m_route;
};

} // namespace darvo
