#pragma once

#include <QString>
#include <QStringList>

namespace darvo {

// The message list of the system-status tool: one list at a time, filled
// line by line and shown in the "Liste" window (MessageListShow in
// ui/TF_Liste.h).

inline constexpr const char* MessageListFileName = "mesaj.txt";

// Starts a new, empty list; a list not shown yet is dropped.
void MessageListBegin();
// Appends a line (starting a list when none was begun).
void MessageListAdd(const QString& line);
// The lines added so far.
QStringList MessageListLines();
// Writes the list to `file` ("mesaj.txt" in the current folder by default),
// one line each in UTF-8, drops the list and returns the file's lines as read
// back, which is what the viewer shows. The list is dropped even when the
// file cannot be written or read; that throws std::runtime_error.
QStringList MessageListSaveAndLoad(const QString& file = QString::fromLatin1(MessageListFileName));

} // namespace darvo
