/*
 * Ties a save and a cancel button to a dataset's edit, and switches two sets of buttons by whether
 * a row is being edited.
 */
#include "ui/EditButtons.h"

#include "db/Dataset.h"
#include "ui/ErrorReporting.h"

#include <QPushButton>

namespace darvo {

void bindSaveCancel(QPushButton* save, QPushButton* cancel, Dataset& rows, std::function<void()> after)
{
    // The dataset is held by reference and must outlive the buttons' clicks. `after` also runs
    // when the post failed, because runAction() keeps the error in.
    QObject::connect(save, &QPushButton::clicked, save, [&rows, after] {
        runAction([&rows] { rows.post(); });
        after();
    });
    QObject::connect(cancel, &QPushButton::clicked, cancel, [&rows, after] {
        runAction([&rows] { rows.cancel(); });
        after();
    });
}

void enableByEditState(const Dataset& rows, std::initializer_list<QPushButton*> whileEditing,
                       std::initializer_list<QPushButton*> otherwise)
{
    const bool editing = rows.isEditing();
    for (QPushButton* b : whileEditing)
        b->setEnabled(editing);
    for (QPushButton* b : otherwise)
        b->setEnabled(!editing);
}

} // namespace darvo
