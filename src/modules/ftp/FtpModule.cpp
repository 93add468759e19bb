// The FTP module: libcurl, loaded the first time the internet backup goes
// out.

#include "modules/FtpModule.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

using namespace darvo::modules;

// libcurl's global setup has to come before the first handle and run once for the process, even
// when several threads open sessions.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

namespace darvo::modules {

// The state behind one libcurl handle. The handle keeps raw pointers to this object and its error
// buffer, so a session stays at one address until ftpClose.
struct FtpSession {
    CURL* curl = nullptr;
    FtpAccount account;
    FtpHooks hooks;
    qint64 uploadTotal = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace darvo::modules

namespace {

// The home folder, or a file in it; the name is percent-encoded whole, so
// no name reaches another folder.
QByteArray urlOf(const FtpSession& s, const QString& name = QString())
{
    const QString& host = s.account.host;
    const QByteArray h = host.contains(u':') ? '[' + host.toLatin1() + ']' : QUrl::toAce(host);
    return "ftp://" + h + ':' + QByteArray::number(s.account.port) + '/' + QUrl::toPercentEncoding(name);
}

int debugLine(CURL*, curl_infotype type, char* data, size_t size, void* context)
{
    auto* s = static_cast<FtpSession*>(context);
    if (!s->hooks.trace)
        return 0;
    const char* prefix = nullptr;
    switch (type) {
    case CURLINFO_TEXT:
        prefix = "* ";
        break;
    case CURLINFO_HEADER_IN:
        prefix = "< ";
        break;
    case CURLINFO_HEADER_OUT:
        prefix = "> ";
        break;
    default:
        return 0; // file data and TLS records are not traced
    }
    // The data is not zero-terminated and may hold several lines, so it is copied by its size and
    // split before the hook sees it.
    QByteArray text(data, qsizetype(size));
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // The login's password never reaches a trace.
        if (type == CURLINFO_HEADER_OUT && line.left(5).toUpper() == "PASS ")
            line = "PASS ****";
        if (type == CURLINFO_HEADER_OUT && line.left(5).toUpper() == "ACCT ")
            line = "ACCT ****";
        s->hooks.trace(s->hooks.context, QString::fromLatin1(prefix) + QString::fromUtf8(line));
    }
    return 0;
}

// Returning fewer bytes than were offered would make libcurl abort the transfer, so the full count
// goes back.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// Needed because libcurl writes to standard output when no write function is set.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Only the uploaded bytes are passed on. libcurl answers a non-zero return with
// CURLE_ABORTED_BY_CALLBACK, which resultOf turns into Stopped.
int progressOf(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    auto* s = static_cast<FtpSession*>(context);
    if (s->hooks.progress && !s->hooks.progress(s->hooks.context, qint64(ulnow), s->uploadTotal))
        return 1; // stops the call
    return 0;
}

// The options every request starts from.
void prepare(FtpSession& s, const QByteArray& url)
{
    CURL* c = s.curl;
    // Clears the options of the previous call, such as upload or no-body, but keeps the open
    // connection, so the next call can go on without a new login. Every option must therefore be
    // set again after this.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // libcurl copies string options, so these temporaries may end with the line.
    curl_easy_setopt(c, CURLOPT_USERNAME, s.account.user.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.account.password.constData());
    curl_easy_setopt(c, CURLOPT_PROXY, ""); // no proxy, whatever the environment says
    // Keeps libcurl from using signals for its timeouts, which matters when sessions run off the
    // main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(s.account.connectTimeoutSec));
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, long(s.account.idleTimeoutSec));
    // Together with the next option: below 1 byte per second for idleTimeoutSec (60 by default),
    // the transfer ends as a timeout.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(s.account.idleTimeoutSec));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, s.errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
    // An old message left here would be reported by resultOf as the reason for a new failure.
    s.errorBuffer[0] = 0;
    s.uploadTotal = 0;
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progressOf);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &s);
    if (s.hooks.trace) {
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &debugLine);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &s);
    }
}

// Turns libcurl's code into the few kinds the caller tells apart. An answer or transfer broken off
// midway counts as Connect, like a host that could not be reached.
FtpResult resultOf(const FtpSession& s, CURLcode code)
{
    FtpResult r;
    if (code == CURLE_OK)
        return r;
    // The message for this very call is preferred; the general text for the code stands in when
    // the buffer is empty.
    r.detail = QString::fromUtf8(s.errorBuffer[0] ? s.errorBuffer : curl_easy_strerror(code));
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
        r.error = FtpError::Connect;
        break;
    case CURLE_LOGIN_DENIED:
        r.error = FtpError::Login;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        r.error = FtpError::Timeout;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        r.error = FtpError::NotFound;
        break;
    case CURLE_READ_ERROR:
        r.error = FtpError::LocalFile;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        r.error = FtpError::Stopped;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        r.error = FtpError::Tls;
        break;
    default:
        // A refused command from `commands` also ends here, because libcurl reports it as a quote
        // error: deleting a file that does not exist gives Other, not NotFound.
        r.error = FtpError::Other;
        break;
    }
    return r;
}

// Makes no connection yet. Returns nullptr when libcurl gives no handle. The hooks are copied but
// their context is only a pointer, so it has to outlive the session.
FtpSession* ftpOpen(const FtpAccount& account, const FtpHooks& hooks)
{
    globalInit();
    auto* s = new FtpSession;
    s->curl = curl_easy_init();
    if (!s->curl) {
        delete s;
        return nullptr;
    }
    s->account = account;
    s->hooks = hooks;
    return s;
}

void ftpClose(FtpSession* s)
{
    if (!s)
        return;
    // Must come before the delete: the farewell can still call the trace hook, which reads the
    // session.
    curl_easy_cleanup(s->curl); // sends QUIT on the open connection
    s->account.password.fill('\0');
    delete s;
}

FtpResult ftpList(FtpSession* s, QStringList* names)
{
    QByteArray body;
    prepare(*s, urlOf(*s));
    // Asks for bare names instead of the long listing with sizes and dates.
    curl_easy_setopt(s->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(s->curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(s->curl, CURLOPT_WRITEDATA, &body);
    const FtpResult r = resultOf(*s, curl_easy_perform(s->curl));
    // On failure the caller's list stays as it was.
    if (r.ok() && names) {
        names->clear();
        for (const QByteArray& line : body.split('\n')) {
            // Servers end lines with CR LF: "a.zip\r\nb.zip\r\n" gives "a.zip" and "b.zip", and
            // the empty piece after the last break is dropped.
            const QByteArray name = line.endsWith('\r') ? line.chopped(1) : line;
            if (!name.isEmpty())
                names->append(QString::fromUtf8(name));
        }
    }
    return r;
}

FtpResult ftpSize(FtpSession* s, const QString& name, qint64* bytes)
{
    prepare(*s, urlOf(*s, name));
    // Asks for the file's details without transferring it.
    curl_easy_setopt(s->curl, CURLOPT_NOBODY, 1L);
    FtpResult r = resultOf(*s, curl_easy_perform(s->curl));
    curl_off_t length = -1;
    if (r.ok()) {
        curl_easy_getinfo(s->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl gives -1 when it learned no size, so a successful call without one is reported
        // as NotFound.
        if (length < 0) {
            r.error = FtpError::NotFound;
            r.detail = name;
        }
    }
    // The caller gets -1 on every failure, never a stale number.
    if (bytes)
        *bytes = r.ok() ? qint64(length) : -1;
    return r;
}

size_t readChunk(char* buffer, size_t size, size_t count, void* file)
{
    auto* f = static_cast<std::FILE*>(file);
    const size_t n = std::fread(buffer, 1, size * count, f);
    // Zero bytes mean the end of the file to libcurl, so a read error has to be told apart or a
    // cut-off file would pass as complete.
    if (n == 0 && std::ferror(f))
        return CURL_READFUNC_ABORT;
    return n;
}

FtpResult ftpUpload(FtpSession* s, const QString& localFile, const QString& remoteName)
{
    // Opened before anything is sent, so an unreadable file is reported without contacting the
    // server.
    std::FILE* file = std::fopen(QFile::encodeName(localFile).constData(), "rb");
    if (!file)
        return {FtpError::LocalFile, localFile};
    std::fseek(file, 0, SEEK_END);
    const qint64 total = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);

    prepare(*s, urlOf(*s, remoteName));
    // Has to follow prepare, which sets the total back to zero; progressOf reports it from here
    // on.
    s->uploadTotal = total;
    curl_easy_setopt(s->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s->curl, CURLOPT_READFUNCTION, &readChunk);
    curl_easy_setopt(s->curl, CURLOPT_READDATA, file);
    curl_easy_setopt(s->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(total));
    const FtpResult r = resultOf(*s, curl_easy_perform(s->curl));
    std::fclose(file);
    return r;
}

// Commands sent on the open connection, with no transfer.
FtpResult commands(FtpSession* s, const QList<QByteArray>& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    prepare(*s, urlOf(*s));
    // Without this the call would go on to list the folder after the commands.
    curl_easy_setopt(s->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(s->curl, CURLOPT_QUOTE, list);
    const FtpResult r = resultOf(*s, curl_easy_perform(s->curl));
    // The handle keeps only a pointer to the list, so it is dropped before the list is freed.
    curl_easy_setopt(s->curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(list);
    return r;
}

// A name goes into a command line whole: no line break may end it early.
bool plainName(const QString& name)
{
    // A slash is refused too, as the name stands for a file directly in the home folder.
    return !name.isEmpty() && !name.contains(u'\r') && !name.contains(u'\n') && !name.contains(u'/');
}

FtpResult ftpRename(FtpSession* s, const QString& from, const QString& to)
{
    if (!plainName(from) || !plainName(to))
        return {FtpError::Other, QStringLiteral("invalid name")};
    return commands(s, {"RNFR " + from.toUtf8(), "RNTO " + to.toUtf8()});
}

FtpResult ftpRemove(FtpSession* s, const QString& name)
{
    if (!plainName(name))
        return {FtpError::Other, QStringLiteral("invalid name")};
    return commands(s, {"DELE " + name.toUtf8()});
}

// Filled by position, so the order must match the fields of FtpTable.
const FtpTable table{FtpTable::Version, &ftpOpen, &ftpClose, &ftpList, &ftpSize, &ftpUpload, &ftpRename, &ftpRemove};

} // namespace

// C linkage keeps the exported name unmangled, as the loader looks it up by its plain text.
extern "C" Q_DECL_EXPORT const void* darvo_ftp_api()
{
    return &table;
}
