#pragma once
// The small routines every part of the program shares: fixed-width columns
// and printer bytes for dot-matrix slips, amounts in Turkish words, the EAN
// check digit, the internet probe and file download, the message list of the
// system-status tool, and ending the program.
//
// Nothing here holds state except the one message list. The routines that
// need a window (the message-list viewer, the printer choice) live in
// src/ui (ui/TF_Liste.h, ui/Printers.h).

#include "db/Decimal.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <chrono>

namespace darvo {

class Settings;

// ---------------------------------------------------------------------------
// Registry and ini values, in the form the rest of the program calls them.
// They read and write through Settings (the workstation's configuration
// folder); see Settings for where the values are kept.

QString RegReadString(const QString& key, const QString& name);
// Throws std::runtime_error when the value cannot be written.
void RegWriteString(const QString& key, const QString& name, const QString& value);

// The program keeps one ini file, "Darvo.ini", and always names it by its
// bare name; that name (any case, any folder in front) means the file of the
// configuration folder. Any other file is a programming error and throws
// std::invalid_argument, as does writing a value that cannot be stored
// (std::runtime_error).
QString IniReadString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue = QString());
void IniWriteString(const QString& file, const QString& section, const QString& key,
                    const QString& value);

// ---------------------------------------------------------------------------
// Fixed-width text for dot-matrix slips. A column is `n` characters wide
// (0 to 255 on every layout; a negative width counts as 0). A text longer
// than its column keeps its first characters: the slips are laid out that
// way, and an amount that does not fit shows its leading digits.

QString PadLeftSpaces(const QString& text, int n);  // "  42"
QString PadLeftZeros(const QString& text, int n);   // "0042"
QString PadRightSpaces(const QString& text, int n); // "42  "

// `text` without any occurrence of `c`, wherever it stands: drops thousands
// separators or quotes before a conversion ("1,234.50" -> "1234.50").
QString StripTrailingChar(const QString& text, QChar c);

// ---------------------------------------------------------------------------
// Printer bytes in code page 857 (DOS Turkish), the code page the slip
// printers are set to.
//
// Turkish letters take these byte values:
//   Ç 128  ü 129  ç 135  ı 141  ö 148  Ö 153  Ü 154  ş 159  Ğ 166  ğ 167
//   İ  73 ("I")   Ş  83 ("S")
// Capital İ and Ş are printed as plain I and S, not as their code page 857
// values (152, 158): the slips have always been printed that way and the
// printers in the field are set up for it. ASCII passes through unchanged
// (the ESC sequences of a line among it). Any other character that code page
// 857 holds (é, â, î, û, £ ...) takes its code page 857 value, so that the
// printer shows the character that was typed; a character code page 857 does
// not hold becomes "?".
QByteArray ToDosTurkish(const QString& text);
// ToDosTurkish(text) when `flag` is set. Otherwise the text is left as it
// is, in the program's own text encoding (UTF-8): that branch feeds outputs
// that draw text themselves (a Windows-style printer) rather than a port.
QByteArray ToDosTurkishIf(const QString& text, bool flag);

// The Turkish letters in a printer's own downloadable character codes:
// ğĞ -> base, üÜ -> base+1, şŞ -> base+2, iİ -> base+3, ıI -> base+4,
// öÖ -> base+5, çÇ -> base+6. Every other character is lower-cased when
// `base` is 0 (the printer's small letters, codes 0 to 6) and upper-cased
// otherwise (base 7: its capitals, codes 7 to 13).
QString PrinterCharMap(const QString& text, int base);

// ---------------------------------------------------------------------------
// Amounts in Turkish words, as printed on invoices, notes and receipts.
// The words of a number are written without blanks ("binikiyüzotuzdört"),
// one thousand is "bin", and a number is read group by group of three digits.

// One group of three digits, 0 to 999 (0 gives the empty text): 234 ->
// "ikiyüzotuzdört", 100 -> "yüz". Throws std::out_of_range outside 0..999.
QString HundredsInWords(int group);

// A whole number, rounded half away from zero first: 1001 -> "binbir",
// 11000 -> "onbirbin". 0, anything that rounds to 0 and negative numbers give
// the empty text. Up to 15 digits (999 trilyon ...); a larger number throws
// std::overflow_error rather than being read without its leading digits.
QString NumberInWords(const Decimal& x);

// The amount in words, as every document form stores and prints it:
//   1234.56, "TL", "Krs" -> "Binikiyüzotuzdört TL ellialtı Krs"
//   0.50 -> "Elli Krs"; 2000000 -> "Ikimilyon TL"; 0 -> ""
// The whole part is the amount truncated toward zero; the kuruş are the
// fraction times 100 rounded half to even, so 1.999 reads "Bir TL yüz Krs"
// (callers round to two decimals first). A negative amount gives the empty
// text. A blank currency name is "TL". `mode` 0 leaves the letters as they
// are; 2 maps them with PrinterCharMap base 0, any other non-zero mode with
// base 7. Last, a first letter a..z is capitalised (so "iki" gives "Iki",
// never "İki"). Throws std::overflow_error for a whole part of more than
// 15 digits.
QString AmountInWords(int mode, const QString& currencyName, const QString& subunitName,
                      const Decimal& amount);

// `text` with its first character upper-cased when it is one of a..z; every
// other character, Turkish letters included, stays as it is.
QString CapitalizeFirst(const QString& text);

// ---------------------------------------------------------------------------
// The EAN check digit of the stock card's generated barcodes, as one digit
// text. Up to 7 digits are an EAN-8 body (weights 3,1,3,... from the left
// after padding to 7 with leading zeros), 8 to 12 digits an EAN-13 body
// (1,3,1,... after padding to 12). More than 12 characters give "0".
// Throws std::invalid_argument for a character that is not 0-9.
QString EanCheckDigit(const QString& digits);

// ---------------------------------------------------------------------------
// Network. These block the caller while a local event loop runs (user input
// to windows is held back meanwhile), so they must be called from a thread
// with a Qt application object, normally the window thread. They use the
// system's proxy settings, except for addresses of this machine.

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

// ---------------------------------------------------------------------------
// Ends the program: the application's event loop returns with code 0 (open
// modal loops as well), as soon as control is back in an event loop. The
// close of the main window that asked for it goes on. Called before the main
// loop has started, the program ends when it starts. The process id is not
// used; callers pass their own.
void CloseProgram(qint64 processId = 0);

// ---------------------------------------------------------------------------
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
