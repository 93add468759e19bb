/*
 * Gives the rest of the program free functions for settings access, fixed-width and code page 857
 * text, amounts in words, EAN check digits, small network jobs and a message list. Most are
 * stateless; the text ones build on each other, so an amount passes from rounding through
 * three-digit groups to printer mapping and capitalisation. The network calls share one proxy and
 * redirect setup and block in a local event loop until the reply ends. State that outlives a call
 * is the printer byte table, built once, and the message list, which is begun, added to, then
 * saved and cleared.
 */
#include "core/Helpers.h"

#include "core/Settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <stdexcept>

namespace darvo {

// ---------------------------------------------------------------------------
// Registry and ini

QString RegReadString(const QString& key, const QString& name)
{
    return Settings().regReadString(key, name);
}

void RegWriteString(const QString& key, const QString& name, const QString& value)
{
    Settings().regWriteString(key, name, value);
}

namespace {

// Guards both ini functions: only the file name is compared, without case and without its folder,
// against the program's own ini file. Any other name throws std::invalid_argument before anything
// is read or written.
Settings settingsForIniFile(const QString& file)
{
    const Settings settings;
    const QString own = QFileInfo(settings.iniFile()).fileName();
    if (QFileInfo(file).fileName().compare(own, Qt::CaseInsensitive) != 0)
        throw std::invalid_argument(
            QStringLiteral("Bilinmeyen ayar dosyası: %1").arg(file).toStdString());
    return settings;
}

} // namespace

QString IniReadString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue)
{
    return settingsForIniFile(file).iniReadString(section, key, defaultValue);
}

void IniWriteString(const QString& file, const QString& section, const QString& key,
                    const QString& value)
{
    settingsForIniFile(file).iniWriteString(section, key, value);
}

// ---------------------------------------------------------------------------
// Fixed-width text

namespace {

// Cuts first, then pads, so the result is exactly n characters and columns stay aligned. Text that
// is too long keeps its left part: "12345" at width 3 gives "123", while "7" filled with zeros
// gives "007". A negative n counts as 0 and gives empty text.
QString padLeft(const QString& text, int n, QChar fill)
{
    const qsizetype width = std::max(n, 0);
    return text.left(width).rightJustified(width, fill);
}

} // namespace

QString PadLeftSpaces(const QString& text, int n)
{
    return padLeft(text, n, u' ');
}

QString PadLeftZeros(const QString& text, int n)
{
    return padLeft(text, n, u'0');
}

// Cuts to n characters like padLeft, but fills on the right: "abcd" at width 3 gives "abc", and
// "ab" gives "ab" with one space.
QString PadRightSpaces(const QString& text, int n)
{
    const qsizetype width = std::max(n, 0);
    return text.left(width).leftJustified(width, u' ');
}

// Works on a copy and removes c wherever it stands, not just at the end: "a.b." without '.'
// becomes "ab".
QString StripTrailingChar(const QString& text, QChar c)
{
    return QString(text).remove(c);
}

// ---------------------------------------------------------------------------
// Code page 857

namespace {

// The upper half of code page 857 (bytes 0x80..0xFF) as Unicode; 0 marks the
// three bytes the code page leaves undefined.
constexpr std::array<char16_t, 128> kCp857High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0131, 0x00C4, 0x00C5, // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 0x90
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E, 0x011F, // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
    0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0x0000, 0x00CD, 0x00CE, // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x0000, // 0xE0
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4, // 0xE8
    0x00AD, 0x00B1, 0x0000, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // 0xF8
};

const QHash<char16_t, char>& printerBytes()
{
    // Built by inverting kCp857High on the first call: index i stands for byte 0x80 + i, so ğ at
    // index 0x27 becomes 0xA7. The İ and Ş entries must come after the loop, because insert
    // replaces the code page bytes stored there.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (std::size_t i = 0; i < kCp857High.size(); ++i) {
            if (kCp857High[i] != 0)
                t.insert(kCp857High[i], static_cast<char>(0x80 + i));
        }
        // The slips print capital İ and Ş as plain I and S.
        t.insert(u'İ', 'I');
        t.insert(u'Ş', 'S');
        return t;
    }();
    return table;
}

} // namespace

// Writes exactly one byte per UTF-16 unit, so text padded to a width beforehand keeps that width
// in bytes. A character outside the code page becomes '?', and one stored as a surrogate pair
// becomes two.
QByteArray ToDosTurkish(const QString& text)
{
    const auto& table = printerBytes();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80)
            out.append(static_cast<char>(u));
        else
            out.append(table.value(u, '?'));
    }
    return out;
}

// With the flag off the result is UTF-8, where letters such as ş take two bytes, so the byte count
// can exceed the character count.
QByteArray ToDosTurkishIf(const QString& text, bool flag)
{
    return flag ? ToDosTurkish(text) : text.toUtf8();
}

QString PrinterCharMap(const QString& text, int base)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        int offset = -1;
        switch (ch.unicode()) {
        case u'ğ': case u'Ğ': offset = 0; break;
        case u'ü': case u'Ü': offset = 1; break;
        case u'ş': case u'Ş': offset = 2; break;
        case u'i': case u'İ': offset = 3; break;
        case u'ı': case u'I': offset = 4; break;
        case u'ö': case u'Ö': offset = 5; break;
        case u'ç': case u'Ç': offset = 6; break;
        default: break;
        }
        if (offset >= 0)
            out.append(QChar(static_cast<char16_t>(base + offset)));
        else
            out.append(base != 0 ? ch.toUpper() : ch.toLower());
    }
    return out;
}

// ---------------------------------------------------------------------------
// Amounts in words

namespace {

constexpr std::array<const char16_t*, 10> kOnes = {
    u"", u"bir", u"iki", u"üç", u"dört", u"beş", u"altı", u"yedi", u"sekiz", u"dokuz"};
constexpr std::array<const char16_t*, 10> kTens = {
    u"", u"on", u"yirmi", u"otuz", u"kırk", u"elli", u"altmış", u"yetmiş", u"seksen", u"doksan"};

// The highest group NumberInWords can name is trilyon (10^12) with three digits, so 999 trilyon
// and its lower groups are the most it can say. The limit itself is already refused.
constexpr qint64 kWordsLimit = 1'000'000'000'000'000; // 10^15: fifteen digits

} // namespace

// Reads one three-digit group, the building block of NumberInWords. Parts are joined without
// spaces: 342 gives "üçyüzkırkiki". Values outside 0..999 throw, since they would index past the
// word tables.
QString HundredsInWords(int group)
{
    if (group < 0 || group > 999)
        throw std::out_of_range("HundredsInWords: group outside 0..999");
    const int h = group / 100;
    const int t = group / 10 % 10;
    const int u = group % 10;
    QString words;
    // One hundred is plain "yüz" in Turkish, so the digit is spoken only from 2 up: 100 is "yüz",
    // 200 is "ikiyüz".
    if (h >= 2)
        words += QString::fromUtf16(kOnes[h]);
    if (h >= 1)
        words += QStringLiteral("yüz");
    words += QString::fromUtf16(kTens[t]);
    words += QString::fromUtf16(kOnes[u]);
    return words;
}

// Rounds to a whole number, halves away from zero, and returns an empty string for zero or less.
// Groups are read from the lowest up and each is put in front of the last: 1234567 gives
// "birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi". Values from 10^15 up throw std::overflow_error.
QString NumberInWords(const Decimal& x)
{
    const Decimal whole = x.round(0, Rounding::HalfAwayFromZero);
    if (whole.sign() <= 0)
        return QString();
    if (whole >= Decimal(kWordsLimit))
        throw std::overflow_error(
            QStringLiteral("Tutar yazıya çevrilemeyecek kadar büyük: %1")
                .arg(whole.toString())
                .toStdString());
    const qint64 n = whole.mantissa64();
    // Shifts the wanted group down to the units and keeps three digits: for 1234567 and unit 1000,
    // 1234 % 1000 leaves 234.
    const auto group = [n](qint64 unit) { return static_cast<int>(n / unit % 1000); };

    QString words = HundredsInWords(group(1));
    const int thousands = group(1'000);
    // One thousand is "bin", never "birbin", so 1 needs a case of its own. The larger units do
    // take "bir", as in "birmilyon", and can share the loop below.
    if (thousands == 1)
        words.prepend(QStringLiteral("bin"));
    else if (thousands > 1)
        words.prepend(HundredsInWords(thousands) + QStringLiteral("bin"));
    const struct {
        qint64 unit;
        const char16_t* name;
    } larger[] = {{1'000'000, u"milyon"}, {1'000'000'000, u"milyar"}, {1'000'000'000'000, u"trilyon"}};
    for (const auto& [unit, name] : larger) {
        // An empty group must not leave its unit name behind: 2000000345 has no millions and reads
        // "ikimilyarüçyüzkırkbeş".
        if (const int g = group(unit); g > 0)
            words.prepend(HundredsInWords(g) + QString::fromUtf16(name));
    }
    return words;
}

// Splits the amount at the decimal point and words both halves with NumberInWords, whose overflow
// error passes through. The fraction rounds half to even: 12.345 leaves 34.5, read as 34, so the
// text is "Oniki TL otuzdört" and the subunit name.
QString AmountInWords(int mode, const QString& currencyName, const QString& subunitName,
                      const Decimal& amount)
{
    const Decimal whole = amount.round(0, Rounding::Truncate);
    // A fraction of .995 or more rounds to 100 kuruş and is read as such.
    const Decimal kurus = ((amount - whole) * Decimal(100)).round(0, Rounding::HalfEven);
    const QString currency = currencyName.trimmed().isEmpty() ? QStringLiteral("TL") : currencyName;

    QString text;
    // Zero and negative amounts match none of the branches and leave the text empty.
    if (whole.sign() > 0 && kurus.sign() > 0)
        text = NumberInWords(whole) + u' ' + currency + u' ' + NumberInWords(kurus) + u' ' + subunitName;
    else if (whole.sign() > 0 && kurus.isZero())
        text = NumberInWords(whole) + u' ' + currency;
    else if (whole.isZero() && kurus.sign() > 0)
        text = NumberInWords(kurus) + u' ' + subunitName;

    // Mode 2 maps with base 0 (lower case), any other non-zero mode with base 7 (upper case). The
    // currency and subunit names are mapped too, as they are already part of the text.
    if (mode != 0 && !text.isEmpty())
        text = PrinterCharMap(text, mode == 2 ? 0 : 7);
    return CapitalizeFirst(text);
}

// Raises only ASCII a to z, by plain arithmetic: "iki" becomes "Iki", while text starting with ü,
// or with a code from PrinterCharMap, comes back unchanged.
QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty() || text[0] < u'a' || text[0] > u'z')
        return text;
    QString out = text;
    out[0] = QChar(static_cast<char16_t>(text[0].unicode() - u'a' + u'A'));
    return out;
}

// ---------------------------------------------------------------------------
// EAN

QString EanCheckDigit(const QString& digits)
{
    // Input too long for an EAN-13 body gets "0" without its characters being looked at.
    if (digits.size() > 12)
        return QStringLiteral("0");
    // Up to 7 digits count as an EAN-8 body, 8 to 12 as an EAN-13 body. Zeros fill the left before
    // summing, because the weights below depend on each digit's position in the full body.
    const bool ean8 = digits.size() <= 7;
    const QString body = digits.rightJustified(ean8 ? 7 : 12, u'0');
    int sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(
                QStringLiteral("'%1' geçerli bir tamsayı değil").arg(c).toStdString());
        // EAN-8 bodies weigh 3,1,3,... from the left and EAN-13 bodies
        // 1,3,1,...: either way the digit next to the check digit weighs 3.
        const bool weighsThree = ean8 ? i % 2 == 0 : i % 2 == 1;
        sum += (c.unicode() - u'0') * (weighsThree ? 3 : 1);
    }
    // The outer modulo turns 10 into 0. "1234567" sums to 48 + 12 = 60 and gives "0";
    // "123456789012" sums to 26 + 66 = 92 and gives "8".
    return QString::number((10 - sum % 10) % 10);
}

// ---------------------------------------------------------------------------
// Network

namespace {

// The system's proxy for every address but this machine's own: a proxy
// cannot reach our loopback, and a workstation with a proxy set must still
// reach services that listen locally.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    // Decides from the host text alone, with no name lookup: "localhost" and literal loopback
    // addresses go direct. Any other name is left to the system's settings, even if it resolves to
    // this machine.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(u"localhost", Qt::CaseInsensitive) == 0
            || (!address.isNull() && address.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// The manager takes ownership of the factory. Redirects are followed except from https down to
// http.
void prepareManager(QNetworkAccessManager& manager)
{
    manager.setProxyFactory(new SystemProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkRequest makeRequest(const QUrl& url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Zero would switch Qt's transfer timeout off, so the lower bound is 1 ms; the upper bound
    // keeps the cast to int from overflowing. The timeout runs while no data moves, so a long
    // download that keeps flowing is not cut off.
    request.setTransferTimeout(static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
        timeout.count(), 1, std::numeric_limits<int>::max())));
    return request;
}

// Waits for the reply in a local loop. Input to windows waits meanwhile, so
// a second click cannot start the same work again underneath.
void waitFor(QNetworkReply* reply)
{
    // A reply that is already finished will not emit the signal again, and the loop would never
    // quit.
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Gives 0 when no HTTP response arrived, which no caller here takes for success on an http
// address.
int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QNetworkInformation::Reachability systemReachability()
{
    // No instance exists until a backend is loaded, so the first call loads one. A system without
    // a suitable backend is reported as Unknown rather than as offline.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return QNetworkInformation::Reachability::Unknown;
    return info->reachability();
}

} // namespace

bool UrlReachable(const QString& url, std::chrono::milliseconds timeout)
{
    try {
        QString address = url.trimmed();
        const QString lower = address.toLower();
        if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://"))
            address.prepend(QStringLiteral("http://"));
        const QUrl target(address, QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty())
            return false;

        QNetworkAccessManager manager;
        prepareManager(manager);
        QNetworkRequest request = makeRequest(target, timeout);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        QNetworkReply* reply = manager.get(request);
        // Only the status matters; the page itself is thrown away as it comes.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
        waitFor(reply);
        // The status has to be read before the reply is deleted. With redirects followed, it
        // belongs to the last response.
        const int status = httpStatus(reply);
        delete reply;
        return status == 200 || status == 302;
    } catch (...) {
        return false;
    }
}

// Asks the system first and probes a web address only when needed. A reported disconnect ends the
// check at once, whatever the number of tries.
bool InternetAvailable(int tries, const Settings& settings)
{
    try {
        const auto link = systemReachability();
        if (link == QNetworkInformation::Reachability::Disconnected)
            return false;
        // With no tries requested the system's word is enough, unless it has none: on Unknown the
        // loop below still makes one probe.
        if (tries <= 0 && link != QNetworkInformation::Reachability::Unknown)
            return true;
        QString probe = settings.regReadString(QString::fromLatin1(Settings::ProgramKey),
                                               QString::fromLatin1(InternetProbeUrlValue))
                            .trimmed();
        if (probe.isEmpty())
            probe = QString::fromLatin1(DefaultInternetProbeUrl);
        bool reachable = false;
        // Stops at the first success; each failed try can cost the whole default timeout of
        // UrlReachable.
        for (int i = 0; i < std::max(tries, 1) && !reachable; ++i)
            reachable = UrlReachable(probe);
        return reachable;
    } catch (...) {
        return false;
    }
}

bool InternetAvailable(int tries)
{
    return InternetAvailable(tries, Settings());
}

// Returns false on every failure and puts the reason in *error when the caller passed one; *error
// is not touched on success. Blocks until the transfer ends.
bool DownloadFile(const QString& url, const QString& file, QString* error,
                  std::chrono::milliseconds timeout)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1 indirilemedi: %2").arg(url, reason);
        return false;
    };
    try {
        const QUrl source(url.trimmed(), QUrl::StrictMode);
        if (!source.isValid() || source.scheme().isEmpty())
            return fail(QStringLiteral("geçersiz adres"));

        // The body goes to a temporary file beside the target, which takes
        // the target's name only once everything has arrived; until then the
        // target is untouched and a failure leaves no trace of the attempt.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return fail(out.errorString());

        QNetworkAccessManager manager;
        prepareManager(manager);
        QNetworkReply* reply = manager.get(makeRequest(source, timeout));
        std::optional<QString> writeError;
        // Runs for each arriving chunk and once more after the wait. Only the first write error is
        // kept, since the abort it triggers would otherwise let later calls overwrite the cause.
        const auto store = [&] {
            if (!reply->isOpen())
                return; // aborted: nothing more to read
            const QByteArray chunk = reply->readAll();
            if (!writeError && out.write(chunk) != chunk.size()) {
                writeError = out.errorString();
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, store);
        waitFor(reply);
        // Fetches what is still buffered, including the whole body when the reply had finished
        // before the wait began.
        store();
        const QNetworkReply::NetworkError netError = reply->error();
        const QString netErrorText = reply->errorString();
        const int status = httpStatus(reply);
        const bool http = source.scheme().startsWith(u"http", Qt::CaseInsensitive);
        delete reply;

        // Must come before the network error: the abort after a failed write also sets one, which
        // would hide the real reason, such as a full disk.
        if (writeError)
            return fail(*writeError);
        if (netError != QNetworkReply::NoError)
            return fail(netErrorText);
        // Other schemes carry no HTTP status and would show 0 here, so they are judged by the
        // network error alone.
        if (http && (status < 200 || status > 299))
            return fail(QStringLiteral("sunucu %1 ile yanıt verdi").arg(status));
        if (!out.commit())
            return fail(out.errorString());
        return true;
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(QStringLiteral("beklenmeyen hata"));
    }
}

// ---------------------------------------------------------------------------
// Ending the program

void CloseProgram(qint64 processId)
{
    // The id plays no part: the exit below always ends this program's own event loop. Without an
    // application object nothing happens.
    Q_UNUSED(processId);
    // Posted rather than called: the main window's close that asks for it
    // finishes first, and a request made before the main loop runs is not
    // lost but honoured as soon as it starts.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Message list

namespace {

// An unset optional means no list has been started, as opposed to one started and still empty.
// There is no lock, so calls from several threads must not overlap.
std::optional<QStringList>& messageList()
{
    static std::optional<QStringList> list;
    return list;
}

} // namespace

// Starting again drops the lines of a list that was not saved.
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
    // Cleared before the file is touched, so the next list starts fresh even when writing throws;
    // the caller does not get the lines back in that case.
    messageList().reset();

    QByteArray content;
    for (const QString& line : lines)
        content += line.toUtf8() + '\n';
    QFile out(file);
    // The flush brings out errors of buffered writes, such as a full disk, while they can still be
    // reported.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size()
        || !out.flush())
        throw std::runtime_error(
            QStringLiteral("%1 yazılamadı: %2").arg(file, out.errorString()).toStdString());
    out.close();

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("%1 okunamadı: %2").arg(file, in.errorString()).toStdString());
    // The result is what the file holds, not the lines in memory: an added line with a line break
    // inside comes back as two. "a\nb\n" splits into "a", "b" and an empty rest; an empty file
    // gives just that rest and so an empty list.
    QStringList read = QString::fromUtf8(in.readAll()).split(u'\n');
    if (!read.isEmpty() && read.last().isEmpty())
        read.removeLast(); // the end of the last line, not a line of its own
    return read;
}

} // namespace darvo
