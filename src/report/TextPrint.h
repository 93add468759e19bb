#pragma once
// Fixed-width text prints for dot-matrix printers, and where their bytes go.
//
// Every printed line is ESC SI CR (condensed print on Epson-compatible
// printers, then back to the first column), the text in code page 857 and
// CR LF. The destination is what the user chose: a port name ("LPT1:",
// "LPT2:", "COM1:"), which the workstation's settings map to a device file,
// a print queue or a file; an installed print queue, which gets the bytes
// raw (lp -o raw); or a file in a folder the settings allow. Anything else is
// refused with a message, so a name typed into a printer field never makes
// the program write somewhere it was not set up to write.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace darvo {
class Settings;
}

namespace darvo::textprint {

class TextPrintError : public std::runtime_error {
public:
    explicit TextPrintError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A port the workstation has not mapped yet: the print setup's port setting
// is where the user gives it a destination.
class UnmappedPortError : public TextPrintError {
public:
    UnmappedPortError(const QString& port, const QString& message) : TextPrintError(message), m_port(port) {}
    QString port() const { return m_port; } // "LPT1"

private:
    QString m_port;
};

// The bytes of one print-out, built line by line.
class TextDocument {
public:
    // `condensed`: every line starts with ESC SI CR, as the slips do.
    explicit TextDocument(bool condensed = true) : m_condensed(condensed) {}

    void line(const QString& text);
    void emptyLine() { line(QString()); }
    void emptyLines(int n);
    // Empty lines until `counted` lines reach the form length, at least one:
    // a slip counts its lines its own way and ends its form here.
    void fillPage(int counted, int formLength);
    // A line of printer commands only (ESC E, ESC F): no ESC SI CR before
    // it, and nothing in lines(), since a Windows printer has no use for it.
    void controlLine(const QByteArray& commands);

    int lineCount() const { return int(m_lines.size()); }
    // The lines as text (a Windows printer prints them in a fixed-pitch font).
    const QStringList& lines() const { return m_lines; }
    // What the printer receives.
    const QByteArray& bytes() const { return m_bytes; }

private:
    bool m_condensed;
    QStringList m_lines;
    QByteArray m_bytes;
};

// Where the workstation sends text prints. Read from the program's registry
// key "\SOFTWARE\DARVO\Yazicilar":
//   LPT1, LPT2, COM1  "device:/dev/usb/lp0", "queue:Epson_LX300" or "file:/path/dokum.txt"
//   DosyaKlasoru      folders (separated by ";") a typed file name may be in
//   LpKomutu          the program that feeds a print queue ("lp")
struct TextPrintSettings {
    QHash<QString, QString> ports; // upper-case port name without ":" -> target
    QStringList fileFolders;
    QString lpCommand = QStringLiteral("lp");

    static constexpr const char* Key = "\\SOFTWARE\\DARVO\\Yazicilar";
    static TextPrintSettings read(const Settings& settings);
};

struct TextDestination {
    enum class Kind { Device, Queue, File };
    Kind kind = Kind::File;
    QString target; // device path, queue name or file path
    bool operator==(const TextDestination&) const = default;
};

// True for "LPT1:", "lpt2", "COM1:" and the like.
bool isPortName(const QString& name);

// The ports the print setup offers ("LPT1:", "LPT2:", "COM1:").
QStringList offeredPorts();

// A port's mapping as the settings keep it ("device:/dev/usb/lp0",
// "queue:Epson_LX300", "file:/path/dokum.prn"), and back; nothing for a
// text that names no destination.
QString portTarget(const TextDestination& to);
std::optional<TextDestination> parsePortTarget(const QString& text);

// Why a destination cannot be given to a port, empty when it can: a device
// is a path below /dev, a file an absolute path in an existing folder, a
// queue one of `installedQueues`.
QString destinationProblem(const TextDestination& to, const QStringList& installedQueues);

// Maps `port` ("LPT1:" or "LPT1") to `to` in the workstation's settings,
// where TextPrintSettings::read finds it. Throws TextPrintError when the
// destination cannot be given (destinationProblem) and std::runtime_error
// when the settings cannot be written.
void mapPort(Settings& settings, const QString& port, const TextDestination& to, const QStringList& installedQueues);

// Where the chosen printer's text goes. `installedQueues` are the print
// queues of the machine (QPrinterInfo). Throws TextPrintError with the
// message for the user when the name is not a place the settings allow.
TextDestination resolveDestination(const QString& printer, const TextPrintSettings& settings,
                                   const QStringList& installedQueues);

// Sends the bytes `copies` times. Throws TextPrintError when the device,
// file or queue refuses them.
void send(const QByteArray& bytes, const TextDestination& to, const TextPrintSettings& settings, int copies = 1);

} // namespace darvo::textprint
