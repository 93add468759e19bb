/*
 * Gathers text lines in one process-wide list until they are written to a file and read back for
 * display. The lines are copied out and the list reset before the disk is touched, so a failed
 * save leaves nothing behind and the next add starts afresh.
 */
#include "core/MessageList.h"

#include <QFile>
#include <optional>
#include <stdexcept>

namespace darvo {

// Message list

namespace {

std::optional<QStringList>& messageList()
{
    static std::optional<QStringList> list;
    return list;
}

} // namespace

void MessageListBegin()
{
    messageList().emplace();
}

void MessageListAdd(const QString& line)
{
    if (!messageList())
        messageList().emplace();
    messageList()->append(line);
}

QStringList MessageListLines()
{
    return messageList().value_or(QStringList());
}

QStringList MessageListSaveAndLoad(const QString& file)
{
    const QStringList lines = MessageListLines();
    messageList().reset();

    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size()
        || !out.flush())
        throw std::runtime_error(
            QStringLiteral("%1 yazılamadı: %2").arg(file, out.errorString()).toStdString());
    out.close();

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("%1 okunamadı: %2").arg(file, in.errorString()).toStdString());
    // The split is at every line feed, so an added line holding one comes back as two. An empty
    // list writes no bytes and reads back as a single empty string, which the check below removes.
    QStringList read = QString::fromUtf8(in.readAll()).split(u'\n');
    if (!read.isEmpty() && read.last().isEmpty())
        read.removeLast(); // the end of the last line, not a line of its own
    return read;
}

} // namespace darvo
