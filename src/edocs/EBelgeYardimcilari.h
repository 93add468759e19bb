#pragma once
// Small routines shared by the e-document code and the forms that use it:
// the scenario/type fit, the e-invoice number's padding and stepping, the
// internet check before sending, the integrator settings rows, the day's
// exchange rate, a new document identity and the number text of UBL files.

#include "db/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo {
class UserPort;
}

namespace darvo::edocs {

// The settings row of the integrator, and the one that stands for
// e-invoicing switched off.
inline const QString kEdm = QStringLiteral("Edm");
inline const QString kTessal = QStringLiteral("Tessal");
inline const QString kEvet = QStringLiteral("Evet");
inline const QString kHayir = QStringLiteral("Hayır");

// True when the scenario fits the invoice type; otherwise false and, where
// one value fits, `senaryo` replaced by the value the caller applies to the
// other field (a return needs TEMELFATURA; an export needs the type ISTISNA).
bool SenaryoTipUyumKontrol(QString& senaryo, const QString& tip);

// `metin` with `karakter` put in front up to `uzunluk` characters.
QString SolaDoldur(QChar karakter, int uzunluk, const QString& metin);

// A number is 3 characters of series, 4 of year and 9 digits of sequence.
bool EFaturaNoGecerliMi(const QString& no);
// The number before / after `no`: nothing when its last 9 characters are not
// digits or the step leaves the 9 digits.
std::optional<QString> OncekiFaturaNo(const QString& no);
std::optional<QString> SonrakiFaturaNo(const QString& no);

// Whether the internet is reachable. The question itself is the shell's
// InternetAvailable; tests put their own answer in its place.
using InternetSorusu = std::function<bool()>;
void setInternetSorusu(InternetSorusu soru); // an empty function restores the real one
// False when there is no connection; with `uyar` the user is told so through
// `port` and the caller's action ends quietly (UserPort::refuse()).
bool InternetBaglantisiVarMi(bool uyar, UserPort* port = nullptr);
QString internetYokMesaji();

QString BosluklariSil(const QString& metin);

// ---- the settings table EFATURA_ARSIV_TANIMLAR (database errors are thrown) ----
bool AktifEntegratorVarMi(const QSqlDatabase& db);
// The first active integrator's name (by its row order), empty when none is.
QString AktifEntegratorAdi(const QSqlDatabase& db);
bool EntegratorTanimliMi(const QSqlDatabase& db, const QString& entegratorAdi);
bool EntegratorAktifMi(const QSqlDatabase& db, const QString& entegratorAdi);
// Inserts the default row of an integrator; its key comes from the
// database's generator. Returns the key.
qint64 EntegratorKaydiEkle(const QSqlDatabase& db, const QString& entegratorAdi, const QString& faalMi);
void EntegratorFaalAyarla(const QSqlDatabase& db, const QString& entegratorAdi, const QString& deger);
bool OtomatikMukellefSorgusuAcikMi(const QSqlDatabase& db);
// The placeholder account name of a new row.
inline const QString kOrnekKullanici = QStringLiteral("kullanici@ornek.com.tr");

// The rate of currency `kurNo` on `tarih`; 1 when there is none or it is not above 0.
Decimal GunlukKurGetir(const QSqlDatabase& db, int kurNo, const QDate& tarih);

// A new identity: 36 characters, 8-4-4-4-12 capital hexadecimal digits.
QString YeniGuid();

// A number as UBL files write it: "." before the decimals, no exponent, no
// trailing zeros ("100", "12.5", "-0.25").
QString NoktaliSayiYaz(const Decimal& sayi);

} // namespace darvo::edocs
