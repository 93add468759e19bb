#pragma once

#include <QString>
#include <chrono>

namespace darvo {

class Settings;

// Network. These block the caller while a local event loop runs (user input
// to windows is held back meanwhile), so they must be called from a thread
// with a Qt application object, normally the window thread. They use the
// system's proxy settings, except for addresses of this machine. Qt Network
// is the network module's (modules/NetModule.h), loaded by the first call;
// when it cannot be loaded they fail as without a network.

// The registry value of the program's key that holds the address the
// internet probe asks for, and the address used when it is not set.
inline constexpr const char* InternetProbeUrlValue = "InternetProbeUrl";
inline constexpr const char* DefaultInternetProbeUrl = "http://www.google.com/";

// True when the URL answers with HTTP status 200 or 302. A URL without
// "http://" or "https://" in front gets "http://". Redirects are followed;
// the status of the final answer counts. Caches are bypassed. False when the
// address cannot be reached, refuses, answers anything else or does not
// answer within `timeout`; never throws.
bool UrlReachable(const QString& url,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// False when the system says this machine has no network connection. Else
// true right away when `tries` is 0, or up to `tries` probes of the probe
// address (the setting above) until one succeeds; the answer is the last
// probe's. When the system cannot tell whether there is a connection, at
// least one probe is made.
bool InternetAvailable(int tries, const Settings& settings);
bool InternetAvailable(int tries);

// Downloads `url` into the file `file`. True on success (HTTP status 2xx and
// the whole body received). On any failure, exceptions included, false and,
// when `error` is given, the reason in it; the file is then left as it was
// before the call: a new file is never created half-written and an existing
// one is replaced only once the download has completed. `timeout` is the
// longest wait for the next bytes, not for the whole transfer.
bool DownloadFile(const QString& url, const QString& file, QString* error = nullptr,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace darvo
