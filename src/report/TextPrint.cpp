/*
 * Collects a text print-out as printer bytes, works out where a chosen printer name leads, and
 * sends the bytes there. A TextDocument keeps its lines as text and, beside them, the encoded
 * bytes for the printer. mapPort() checks a port's destination and stores it as a word and a
 * target; TextPrintSettings::read() loads these strings, and resolveDestination() turns one back
 * into the TextDestination that send() needs. Failures in mapping, resolving and sending are
 * thrown as exceptions with a message for the user.
 */
#include "report/TextPrint.h"

#include "core/PrinterText.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <utility>

namespace darvo::textprint {

// The condensed command goes before each line while the mode is on, and only into m_bytes, so
// m_lines holds the bare text.
void TextDocument::line(const QString& text)
{
    m_lines << text;
    if (m_condensed)
        m_bytes += "\x1B\x0F\x0D";
    m_bytes += ToDosTurkish(text);
    m_bytes += "\r\n";
}

void TextDocument::emptyLines(int n)
{
    for (int i = 0; i < n; ++i)
        emptyLine();
}

// The body runs before the test, so at least one empty line is added: counted 60 on a form of 66
// adds 6 lines, and counted 66 still adds 1.
void TextDocument::fillPage(int counted, int formLength)
{
    do {
        ++counted;
        emptyLine();
    } while (counted < formLength);
}

// The commands skip the Turkish conversion, which is meant for text, and leave no entry in
// m_lines. The line ending is still sent after them.
void TextDocument::controlLine(const QByteArray& commands)
{
    m_bytes += commands;
    m_bytes += "\r\n";
}

TextPrintSettings TextPrintSettings::read(const Settings& settings)
{
    TextPrintSettings s;
    const QString key = QString::fromLatin1(Key);
    for (const char* port : {"LPT1", "LPT2", "LPT3", "COM1", "COM2"}) {
        const QString v = settings.regReadString(key, QString::fromLatin1(port)).trimmed();
        // A blank value leaves the port out of the map, which resolveDestination() later reports
        // as an unmapped port.
        if (!v.isEmpty())
            s.ports.insert(QString::fromLatin1(port), v);
    }
    for (const QString& f : settings.regReadString(key, QStringLiteral("DosyaKlasoru")).split(u';', Qt::SkipEmptyParts))
        s.fileFolders << f.trimmed();
    const QString lp = settings.regReadString(key, QStringLiteral("LpKomutu")).trimmed();
    if (!lp.isEmpty())
        s.lpCommand = lp;
    return s;
}

bool isPortName(const QString& name)
{
    // The anchors make the whole name match: "lpt1:" is a port, "LPT10" is not.
    static const QRegularExpression re(QStringLiteral("^(LPT[1-9]|COM[1-9]|PRN):?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name.trimmed()).hasMatch();
}

QStringList offeredPorts()
{
    return {QStringLiteral("LPT1:"), QStringLiteral("LPT2:"), QStringLiteral("COM1:")};
}

namespace {

// One table serves both writing and reading. Mappings are stored with these words, so changing one
// makes parsePortTarget() refuse the settings already saved with it.
constexpr std::pair<TextDestination::Kind, const char*> TargetWords[] = {
    {TextDestination::Kind::Device, "device"},
    {TextDestination::Kind::Queue, "queue"},
    {TextDestination::Kind::File, "file"},
};

} // namespace

QString portTarget(const TextDestination& to)
{
    for (const auto& [kind, word] : TargetWords)
        if (kind == to.kind)
            return QString::fromLatin1(word) + u':' + to.target;
    return QString();
}

// Splits at the first colon, so the target may hold further colons. "Queue: Depo" gives the queue
// "Depo"; a text with no colon, an unknown word or an empty target gives nullopt.
std::optional<TextDestination> parsePortTarget(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    const QString word = text.left(colon).trimmed().toLower();
    const QString where = text.mid(colon + 1).trimmed();
    if (colon <= 0 || where.isEmpty())
        return std::nullopt;
    for (const auto& [kind, w] : TargetWords)
        if (word == QLatin1String(w))
            return TextDestination{kind, where};
    return std::nullopt;
}

// Returns the message to show, or an empty string when the destination will do. Queue names must
// match an installed one exactly, including case.
QString destinationProblem(const TextDestination& to, const QStringList& installedQueues)
{
    const QString where = to.target.trimmed();
    if (where.isEmpty())
        return QStringLiteral("Çıkışın hedefi boş bırakılamaz.");
    switch (to.kind) {
    case TextDestination::Kind::Queue:
        return installedQueues.contains(where)
                   ? QString()
                   : QStringLiteral("\"%1\" adlı bir yazıcı kuyruğu bu bilgisayarda yok.").arg(where);
    case TextDestination::Kind::Device:
        // A ".." segment is refused because it could lead out of /dev/ despite the prefix, as in
        // "/dev/../tmp/x".
        return where.startsWith(QLatin1String("/dev/")) && !where.split(u'/').contains(QLatin1String(".."))
                   ? QString()
                   : QStringLiteral("Cihaz yolu /dev/ altında olmalıdır (örnek: /dev/usb/lp0).");
    case TextDestination::Kind::File: {
        // The file itself need not exist yet, since send() creates it; only its folder must.
        const QFileInfo f(where);
        if (!f.isAbsolute())
            return QStringLiteral("Dosyanın tam yolunu yazınız (örnek: /home/kullanici/dokum.prn).");
        if (f.isDir())
            return QStringLiteral("\"%1\" bir klasör; bir dosya adı yazınız.").arg(where);
        if (!f.absoluteDir().exists())
            return QStringLiteral("\"%1\" klasörü yok.").arg(f.absolutePath());
        return QString();
    }
    }
    return QString();
}

void mapPort(Settings& settings, const QString& port, const TextDestination& to, const QStringList& installedQueues)
{
    // " lpt1: " becomes "LPT1", the form under which read() looks the value up. Both checks come
    // before the write, so a refused mapping leaves the stored one as it was.
    const QString name = port.trimmed().toUpper().remove(u':');
    if (!isPortName(name))
        throw TextPrintError(QStringLiteral("\"%1\" bir yazıcı çıkışı değil.").arg(port));
    const QString problem = destinationProblem(to, installedQueues);
    if (!problem.isEmpty())
        throw TextPrintError(problem);
    settings.regWriteString(QString::fromLatin1(TextPrintSettings::Key), name,
                            portTarget({to.kind, to.target.trimmed()}));
}

namespace {

// Takes off the mark a printer list puts after the default printer, so "Depo (Varsayılan)" is
// looked up as "Depo". The first trim matters, as trailing blanks would hide the mark from
// endsWith().
QString withoutDefaultMark(QString name)
{
    name = name.trimmed();
    const QString mark = QStringLiteral(" (Varsayılan)");
    if (name.endsWith(mark))
        name.chop(mark.size());
    return name.trimmed();
}

// Compares the canonical path of the file's folder, not of the file, because canonicalFilePath()
// is empty for a file that does not exist yet. The separator keeps "/srv/dokum2" from passing as
// part of "/srv/dokum", while subfolders are accepted.
bool insideFolder(const QString& file, const QString& folder)
{
    const QString dir = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    const QString allowed = QFileInfo(folder).canonicalFilePath();
    return !dir.isEmpty() && !allowed.isEmpty()
        && (dir == allowed || dir.startsWith(allowed + QDir::separator()));
}

} // namespace

// The order of the tests decides: port names first, then installed queues, then paths. A queue
// whose name reads as a port is therefore taken as the port, and a queue name with a slash is
// still found as a queue.
TextDestination resolveDestination(const QString& printer, const TextPrintSettings& settings,
                                   const QStringList& installedQueues)
{
    const QString name = withoutDefaultMark(printer);
    if (name.isEmpty())
        throw TextPrintError(QStringLiteral("Döküm için yazıcı seçilmemiş."));
    if (isPortName(name)) {
        const QString port = name.toUpper().remove(u':');
        const QString target = settings.ports.value(port);
        // This case has its own exception type carrying the port, so that a caller can tell it
        // from other failures and knows which port needs a mapping.
        if (target.isEmpty())
            throw UnmappedPortError(port, QStringLiteral("%1: için bir yazıcı tanımlanmamış. Yazıcı Seçim Ekranındaki "
                                                         "\"Port Ayarları\" düğmesinden bu çıkışın yazıcı kuyruğunu, "
                                                         "cihazını veya dosyasını tanımlayınız.")
                                              .arg(port));
        if (const auto to = parsePortTarget(target))
            return *to;
        throw TextPrintError(QStringLiteral("%1: yazıcı tanımı anlaşılamadı: \"%2\".").arg(port, target));
    }
    if (installedQueues.contains(name))
        return {TextDestination::Kind::Queue, name};
    if (name.contains(u'/')) {
        for (const QString& folder : settings.fileFolders)
            if (insideFolder(name, folder))
                return {TextDestination::Kind::File, name};
        throw TextPrintError(QStringLiteral("\"%1\" dosyasına döküm yazılamaz: dökümler yalnızca yazıcı "
                                            "ayarlarında tanımlı klasörlere yazılır.")
                                 .arg(name));
    }
    throw TextPrintError(QStringLiteral("\"%1\" adlı yazıcı bulunamadı.").arg(name));
}

void send(const QByteArray& bytes, const TextDestination& to, const TextPrintSettings& settings, int copies)
{
    // Zero or negative counts still print once. The copies are joined into one buffer, so a queue
    // receives a single job and a file, truncated when opened, holds all of them.
    copies = std::max(copies, 1);
    QByteArray all;
    for (int i = 0; i < copies; ++i)
        all += bytes;
    switch (to.kind) {
    case TextDestination::Kind::Device:
    case TextDestination::Kind::File: {
        QFile f(to.target);
        // A device is written to as it is; a file is written anew, as the
        // port always was.
        const auto mode = to.kind == TextDestination::Kind::Device ? QIODevice::WriteOnly | QIODevice::Unbuffered
                                                                   : QIODevice::WriteOnly | QIODevice::Truncate;
        // The test stops at a failed open, so write() runs only on an open file; a short write
        // counts as a failure too.
        if (!f.open(mode) || f.write(all) != all.size())
            throw TextPrintError(QStringLiteral("Yazıcıya yazılamadı (%1): %2").arg(to.target, f.errorString()));
        f.close();
        return;
    }
    case TextDestination::Kind::Queue: {
        QProcess lp;
        // The arguments go as a list with no shell between, so a queue name with blanks stays one
        // argument. The raw option asks for the bytes to be passed on unfiltered, which the
        // printer commands among them need.
        lp.start(settings.lpCommand, {QStringLiteral("-d"), to.target, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000))
            throw TextPrintError(QStringLiteral("Yazıcı kuyruğuna gönderilemedi: %1 çalıştırılamadı.").arg(settings.lpCommand));
        lp.write(all);
        // Closing the channel marks the end of the input; without it lp would go on waiting for
        // more and the wait below would run out.
        lp.closeWriteChannel();
        // Success needs all three: an end within 60 seconds, no crash and exit code 0. Otherwise
        // the error output of lp becomes part of the message.
        if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            throw TextPrintError(QStringLiteral("Yazıcı kuyruğu (%1) dökümü almadı: %2")
                                     .arg(to.target, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
        return;
    }
    }
}

} // namespace darvo::textprint
