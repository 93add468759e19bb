/*
 * Exercises the window that shows lines of text read-only, first built directly from a string
 * list, then reached through the message list functions. In the second route the lines are
 * collected one by one, written to mesaj.txt in the current folder and shown in a modal window.
 * That call blocks until the window is closed, so a timer callback queued beforehand reads the
 * window and presses OK.
 */
#include "core/MessageList.h"
#include "ui/TF_Liste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace darvo;

TEST(ListeWindow, ShowsTheLinesReadOnlyInABoldFixedFont)
{
    const QStringList lines = {QStringLiteral("Kullanıcılar;"), QStringLiteral("             SYSDBA")};
    TF_Liste window(lines);
    EXPECT_EQ(window.windowTitle().toStdString(), "Liste");
    EXPECT_EQ(window.OkButton->text().toStdString(), "OK");
    EXPECT_EQ(window.Memo1->toPlainText().toStdString(), lines.join(u'\n').toStdString());
    EXPECT_TRUE(window.Memo1->isReadOnly());
    EXPECT_TRUE(window.Memo1->font().bold());
    EXPECT_EQ(window.Memo1->font().styleHint(), QFont::TypeWriter);
}

TEST(ListeWindow, OkCloses)
{
    TF_Liste window({QStringLiteral("x")});
    window.show();
    window.OkButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(ListeWindow, MessageListShowSavesInTheCurrentFolderAndShowsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The file is written to the current folder, so a temporary one is made current first.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    MessageListBegin();
    MessageListAdd(QStringLiteral("Server İçin Ayrılan Memory     (Byte) : 1048576"));
    MessageListAdd(QStringLiteral("Kullanıcılar;"));

    QString shown;
    bool wasModal = false;
    // Runs inside the modal loop: reads the window and presses its button.
    QTimer::singleShot(0, [&] {
        // MessageListShow hands out no window, so the callback looks for a visible one among the
        // top-level widgets.
        TF_Liste* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* liste = qobject_cast<TF_Liste*>(w); liste && liste->isVisible())
                window = liste;
        }
        if (!window)
            return;
        wasModal = QApplication::activeModalWidget() == window;
        shown = window->Memo1->toPlainText();
        window->OkButton->click();
    });
    MessageListShow();
    // Restored before the checks, because a failing ASSERT returns at once and would leave later
    // tests in a folder that is about to be deleted.
    QDir::setCurrent(previous);

    EXPECT_TRUE(wasModal);
    EXPECT_EQ(shown.toStdString(), "Server İçin Ayrılan Memory     (Byte) : 1048576\nKullanıcılar;");
    QFile saved(dir.filePath(QStringLiteral("mesaj.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // In the file the last line ends with a newline too; in the memo newlines stand only between
    // lines.
    EXPECT_EQ(saved.readAll().toStdString(), "Server İçin Ayrılan Memory     (Byte) : 1048576\nKullanıcılar;\n");
    EXPECT_TRUE(MessageListLines().isEmpty());
}
