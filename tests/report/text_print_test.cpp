// Text prints for dot-matrix printers: where the bytes may go.

#include "core/Settings.h"
#include "report/TextPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::textprint;

namespace {

// Follows a text print from the printer name a user chose to the bytes that arrive. A name is
// resolved against the workstation's settings and the machine's queues into a device, file or
// queue, and send then delivers the document there. The tests run each half alone and then both
// together, with ports stored by mapPort and read back from the settings. Files go into a
// temporary folder and a small script takes the place of lp, so no printer is needed. The file
// reader gives empty bytes when a file cannot be opened, so a missing file fails the comparison
// with expected content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ------------------------------------------------------------ destinations

class Destinations : public ::testing::Test {
protected:
    TextPrintSettings settings;
    QTemporaryDir dir;
    // The only queue the machine is taken to have; a queue of another name counts as not found.
    const QStringList queues{QStringLiteral("Epson_LX300")};
};

TEST_F(Destinations, PortsGoWhereTheWorkstationMapsThem)
{
    // A port's value carries its kind before the first colon: device, queue or file, and the rest
    // is the target.
    settings.ports.insert(QStringLiteral("LPT1"), QStringLiteral("device:/dev/usb/lp0"));
    settings.ports.insert(QStringLiteral("LPT2"), QStringLiteral("queue:Epson_LX300"));
    settings.ports.insert(QStringLiteral("COM1"), QStringLiteral("file:/srv/dokum/com1.prn"));
    struct Case {
        const char* chosen;
        TextDestination expected;
    };
    // The port is found in either letter case and with or without its colon. A queue is found even
    // when the chosen name carries the default printer's mark, so "Epson_LX300 (Varsayılan)" gives
    // Epson_LX300.
    const Case cases[] = {
        {"lpt1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
        {"LPT1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
        {"LPT2:", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}},
        {"COM1", {TextDestination::Kind::File, QStringLiteral("/srv/dokum/com1.prn")}},
        {"Epson_LX300 (Varsayılan)", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDestination(QString::fromUtf8(c.chosen), settings, queues), c.expected) << c.chosen;
}

TEST_F(Destinations, NamesThatAreNotSetUpAreRefused)
{
    // A path typed directly is accepted only because its folder is listed here; the refused paths
    // below lie outside it.
    settings.fileFolders << dir.path();
    const QString allowed = dir.filePath(QStringLiteral("fis.prn"));
    EXPECT_EQ(resolveDestination(allowed, settings, queues), (TextDestination{TextDestination::Kind::File, allowed}));
    struct Case {
        QString chosen;
        QString message;
    };
    // The path with ".." starts with the allowed folder's name but leads to its parent, so
    // comparing the beginnings of the two paths would wrongly let it through.
    const QList<Case> cases{
        {QStringLiteral("LPT3:"), QStringLiteral("LPT3: için bir yazıcı tanımlanmamış.")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("\"/etc/passwd\" dosyasına döküm yazılamaz")},
        {dir.filePath(QStringLiteral("../dışarı.prn")), QStringLiteral("dosyasına döküm yazılamaz")},
        {QStringLiteral("Olmayan Yazıcı"), QStringLiteral("\"Olmayan Yazıcı\" adlı yazıcı bulunamadı.")},
        {QString(), QStringLiteral("Döküm için yazıcı seçilmemiş.")},
    };
    for (const Case& c : cases) {
        try {
            resolveDestination(c.chosen, settings, queues);
            ADD_FAILURE() << c.chosen.toStdString() << " was accepted";
        } catch (const TextPrintError& e) {
            // Only a part of the message is compared, since the temporary folder's path differs
            // from run to run.
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
}

TEST_F(Destinations, BytesReachAFileAndARawQueue)
{
    TextDocument doc;
    doc.line(QStringLiteral("Çağrı"));
    const QString file = dir.filePath(QStringLiteral("port.prn"));
    send(doc.bytes(), {TextDestination::Kind::File, file}, settings, 2);
    // Two copies are the same bytes twice. Ç, ğ and ı become 80, A7 and 8D in code page 857; the
    // literal is split after \x80 because the following "a" would otherwise be read as a further
    // hex digit.
    EXPECT_EQ(readFile(file), QByteArray("\x1B\x0F\x0D\x80" "a\xA7r\x8D\r\n\x1B\x0F\x0D\x80" "a\xA7r\x8D\r\n"));
    send(doc.bytes(), {TextDestination::Kind::File, file}, settings, 1);
    EXPECT_EQ(readFile(file).size(), doc.bytes().size()) << "the port is written anew";

    // A stand-in for lp that keeps its arguments and input.
    const QString lp = dir.filePath(QStringLiteral("lp"));
    QFile script(lp);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments to one file and its input to another, so the command line
    // and the document can be checked separately.
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args'\ncat > '%1/data'\n").arg(dir.path()).toUtf8());
    script.close();
    // Without the execute right the script could not be started as a command.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings.lpCommand = lp;
    send(doc.bytes(), {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}, settings);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("args"))), QByteArray("-d Epson_LX300 -o raw\n"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("data"))), doc.bytes());

    // A command that does not exist has to surface as an error instead of a print that is silently
    // lost.
    settings.lpCommand = dir.filePath(QStringLiteral("yok"));
    EXPECT_THROW(send(doc.bytes(), {TextDestination::Kind::Queue, QStringLiteral("x")}, settings), TextPrintError);
}

TEST_F(Destinations, TheWorkstationSettingsNameThePorts)
{
    Settings s(dir.path());
    // Ports and the folder list live under the same settings key; the folders are one text
    // separated by semicolons.
    s.regWriteString(QString::fromLatin1(TextPrintSettings::Key), QStringLiteral("LPT1"), QStringLiteral("queue:Oki"));
    s.regWriteString(QString::fromLatin1(TextPrintSettings::Key), QStringLiteral("DosyaKlasoru"),
                     QStringLiteral("/srv/a;/srv/b"));
    const TextPrintSettings read = TextPrintSettings::read(s);
    EXPECT_EQ(read.ports.value(QStringLiteral("LPT1")), QStringLiteral("queue:Oki"));
    EXPECT_EQ(read.fileFolders, (QStringList{QStringLiteral("/srv/a"), QStringLiteral("/srv/b")}));
    // Nothing was written for the command, so this is its default.
    EXPECT_EQ(read.lpCommand, QStringLiteral("lp"));
}


// The port setting stores what the text prints then resolve; a destination
// that is not a device, a file in an existing folder or a queue of the
// machine is refused and nothing is stored.
TEST_F(Destinations, APortMappedInTheSettingIsWhereItsPrintsGo)
{
    Settings s(dir.path());
    const QString file = dir.filePath(QStringLiteral("lpt2.prn"));
    struct Stored {
        const char* port;
        TextDestination to;
    };
    for (const Stored& c : {Stored{"lpt1:", {TextDestination::Kind::Device, QStringLiteral("/dev/usb/lp0")}},
                            Stored{"LPT2", {TextDestination::Kind::File, file}},
                            Stored{"COM1:", {TextDestination::Kind::Queue, QStringLiteral("Epson_LX300")}}}) {
        mapPort(s, QString::fromLatin1(c.port), c.to, queues);
        // The settings are read again for each port, so the comparison covers the stored text and
        // not just what mapPort was given.
        EXPECT_EQ(resolveDestination(QString::fromLatin1(c.port), TextPrintSettings::read(s), queues), c.to) << c.port;
    }
    TextDocument doc;
    doc.line(QStringLiteral("Şükrü"));
    const TextPrintSettings read = TextPrintSettings::read(s);
    send(doc.bytes(), resolveDestination(QStringLiteral("LPT2:"), read, queues), read);
    // Ş comes out as a plain S here, while ü has its own code, 81.
    EXPECT_EQ(readFile(file), QByteArray("\x1B\x0F\x0DS\x81kr\x81\r\n"));

    // A device path that climbs out of /dev, a file name without a folder, a file in a folder that
    // does not exist, a folder itself and an unknown or empty queue name are all turned away.
    const QList<TextDestination> refused{
        {TextDestination::Kind::Device, QStringLiteral("/etc/passwd")},
        {TextDestination::Kind::Device, QStringLiteral("/dev/../etc/passwd")},
        {TextDestination::Kind::File, QStringLiteral("dokum.prn")},
        {TextDestination::Kind::File, dir.filePath(QStringLiteral("yok/dokum.prn"))},
        {TextDestination::Kind::File, dir.path()},
        {TextDestination::Kind::Queue, QStringLiteral("Olmayan")},
        {TextDestination::Kind::Queue, QString()},
    };
    for (const TextDestination& to : refused) {
        EXPECT_THROW(mapPort(s, QStringLiteral("LPT1:"), to, queues), TextPrintError) << to.target.toStdString();
        // LPT1 still holds the device stored by the first loop, so a refusal leaves the earlier
        // mapping in place.
        EXPECT_EQ(TextPrintSettings::read(s).ports.value(QStringLiteral("LPT1")), QStringLiteral("device:/dev/usb/lp0"));
    }
    // The target is a good one; it is the name "Epson", which is no port, that gets this refused.
    EXPECT_THROW(mapPort(s, QStringLiteral("Epson"), {TextDestination::Kind::File, file}, queues), TextPrintError);
}

} // namespace
