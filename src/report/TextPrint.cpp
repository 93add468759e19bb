#include "report/TextPrint.h"

#include "core/PrinterText.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace darvo::textprint {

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

void TextDocument::fillPage(int counted, int formLength)
{
    do {
        ++counted;
        emptyLine();
    } while (counted < formLength);
}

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
    static const QRegularExpression re(QStringLiteral("^(LPT[1-9]|COM[1-9]|PRN):?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name.trimmed()).hasMatch();
}

namespace {

QString withoutDefaultMark(QString name)
{
    name = name.trimmed();
    const QString mark = QStringLiteral(" (Varsayılan)");
    if (name.endsWith(mark))
        name.chop(mark.size());
    return name.trimmed();
}

bool insideFolder(const QString& file, const QString& folder)
{
    const QString dir = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    const QString allowed = QFileInfo(folder).canonicalFilePath();
    return !dir.isEmpty() && !allowed.isEmpty()
        && (dir == allowed || dir.startsWith(allowed + QDir::separator()));
}

} // namespace

TextDestination resolveDestination(const QString& printer, const TextPrintSettings& settings,
                                   const QStringList& installedQueues)
{
    const QString name = withoutDefaultMark(printer);
    if (name.isEmpty())
        throw TextPrintError(QStringLiteral("Döküm için yazıcı seçilmemiş."));
    if (isPortName(name)) {
        const QString port = name.toUpper().remove(u':');
        const QString target = settings.ports.value(port);
        if (target.isEmpty())
            throw TextPrintError(QStringLiteral("%1: için bir yazıcı tanımlanmamış. Yazıcı ayarlarından "
                                                "bu çıkışın cihazını, yazıcı kuyruğunu veya dosyasını tanımlayınız.")
                                     .arg(port));
        const qsizetype colon = target.indexOf(u':');
        const QString kind = target.left(colon).trimmed().toLower();
        const QString where = target.mid(colon + 1).trimmed();
        if (colon > 0 && !where.isEmpty()) {
            if (kind == QLatin1String("device"))
                return {TextDestination::Kind::Device, where};
            if (kind == QLatin1String("queue"))
                return {TextDestination::Kind::Queue, where};
            if (kind == QLatin1String("file"))
                return {TextDestination::Kind::File, where};
        }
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
        if (!f.open(mode) || f.write(all) != all.size())
            throw TextPrintError(QStringLiteral("Yazıcıya yazılamadı (%1): %2").arg(to.target, f.errorString()));
        f.close();
        return;
    }
    case TextDestination::Kind::Queue: {
        QProcess lp;
        lp.start(settings.lpCommand, {QStringLiteral("-d"), to.target, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000))
            throw TextPrintError(QStringLiteral("Yazıcı kuyruğuna gönderilemedi: %1 çalıştırılamadı.").arg(settings.lpCommand));
        lp.write(all);
        lp.closeWriteChannel();
        if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            throw TextPrintError(QStringLiteral("Yazıcı kuyruğu (%1) dökümü almadı: %2")
                                     .arg(to.target, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
        return;
    }
    }
}

} // namespace darvo::textprint
