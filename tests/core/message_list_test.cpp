/*
 * Collects report lines in a list shared by the whole process, and checks that saving writes them
 * to a file, returns what was read back and empties the list. Because the tests share that list,
 * the fixture starts it over before and after each one.
 */
#include "support/StdText.h"
#include "core/MessageList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

using namespace darvo;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
} // namespace

// Message list

class MessageList : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MessageListBegin();
    }
    void TearDown() override { MessageListBegin(); }

    QString file() const { return dir.filePath(QString::fromLatin1(MessageListFileName)); }

    QTemporaryDir dir;
};

TEST_F(MessageList, SavesReadsBackAndDropsTheList)
{
    MessageListAdd(QStringLiteral("Server İçin Ayrılan Memory     (Byte) : 1048576"));
    MessageListAdd(QStringLiteral("Kullanıcılar;"));
    // The empty line and the leading spaces of the next one must survive the way through the file.
    MessageListAdd(QString());
    MessageListAdd(QStringLiteral("             SYSDBA"));

    const QStringList shown = MessageListSaveAndLoad(file());
    const QStringList expected = {QStringLiteral("Server İçin Ayrılan Memory     (Byte) : 1048576"),
                                  QStringLiteral("Kullanıcılar;"), QString(),
                                  QStringLiteral("             SYSDBA")};
    EXPECT_EQ(S(shown.join(u'|')), S(expected.join(u'|')));
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared as raw bytes: UTF-8 with a line feed after each line, the last one included.
    EXPECT_EQ(S(written.readAll()), S((expected.join(u'\n') + u'\n').toUtf8()));
    EXPECT_TRUE(MessageListLines().isEmpty());
}

TEST_F(MessageList, BeginStartsOverAndAddWithoutBeginStillCollects)
{
    MessageListAdd(QStringLiteral("eski"));
    MessageListBegin();
    MessageListAdd(QStringLiteral("yeni"));
    EXPECT_EQ(MessageListLines(), QStringList{QStringLiteral("yeni")});

    // Saving has dropped "yeni", so the next line starts a new list without a Begin.
    EXPECT_EQ(MessageListSaveAndLoad(file()).size(), 1);
    MessageListAdd(QStringLiteral("sonra"));
    EXPECT_EQ(MessageListLines(), QStringList{QStringLiteral("sonra")});
}

TEST_F(MessageList, AnEmptyListIsAnEmptyFile)
{
    // No lines means no line feed, and reads back as no lines, not as one empty line.
    EXPECT_TRUE(MessageListSaveAndLoad(file()).isEmpty());
    EXPECT_EQ(QFile(file()).size(), 0);
}

TEST_F(MessageList, AFileThatCannotBeWrittenIsReportedAndTheListDropped)
{
    MessageListAdd(QStringLiteral("satır"));
    // The folder yok does not exist. Even then the lines are dropped, so they cannot turn up in
    // the next report.
    EXPECT_THROW(MessageListSaveAndLoad(dir.filePath(QStringLiteral("yok/mesaj.txt"))), std::runtime_error);
    EXPECT_TRUE(MessageListLines().isEmpty());
}
