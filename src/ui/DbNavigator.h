#pragma once
// The standard record navigator of a plain list grid: first, prior, next,
// last, insert, delete, edit, post, cancel and refresh, each a small button
// enabled after the dataset's state (nothing moves while a row is being
// entered; post and cancel only then). A refused action ends quietly, any
// other error goes to the global handler.
//
// Card and slip forms use the program's own bar (TDBLabel) instead.

#include <QPointer>
#include <QWidget>

#include <array>

class QToolButton;

namespace darvo {

class Dataset;

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, ButtonCount };

    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSource(Dataset* dataset);
    Dataset* dataSource() const { return m_ds; }
    // Asked before a delete; empty (the default) deletes without asking.
    void setDeleteQuestion(const QString& question) { m_deleteQuestion = question; }

    QToolButton* button(Button b) const { return m_buttons[b]; }
    // Presses a button as a click does; false when it is disabled.
    bool press(Button b);

signals:
    // After an insert started: the form puts the cursor into the new row.
    void inserted();

private:
    void act(Button b);
    void updateButtons();

    QPointer<Dataset> m_ds;
    QList<QMetaObject::Connection> m_links;
    std::array<QToolButton*, ButtonCount> m_buttons{};
    QString m_deleteQuestion;
};

} // namespace darvo
