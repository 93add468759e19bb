/*
 * Gathers the small checks and steps that e-document code needs around invoice numbers, scenarios,
 * the connection and the integrator settings. Number stepping runs through adimla, which reuses
 * the digit test and the padding, and the existence questions on EFATURA_ARSIV_TANIMLAR share
 * tanimVar. The one piece of shared state is the replaceable internet question, held in a
 * function-local static; the database helpers work on the connection passed in.
 */
#include "edocs/EBelgeYardimcilari.h"

#include "core/Network.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "shell/ExchangeRates.h"
#include "db/Formats.h"

#include <QSqlQuery>
#include <QUuid>

namespace darvo::edocs {

namespace {

InternetSorusu& internetSorusu()
{
    static InternetSorusu soru;
    return soru;
}

// Only ASCII 0 to 9 count, unlike QChar::isDigit, which also takes the digits of other scripts.
bool sadeceRakam(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Keeps the first 7 characters, series and year, and steps the 9 digits of sequence:
// "ABC2024000000009" plus 1 gives "ABC2024000000010". Nothing is carried into the year, so there
// is no number after sequence 999999999 and none before 000000000.
std::optional<QString> adimla(const QString& no, int adim)
{
    if (no.size() < 16)
        return std::nullopt;
    const QString sira = no.right(9);
    if (!sadeceRakam(sira))
        return std::nullopt;
    const qint64 yeni = sira.toLongLong() + adim;
    if (yeni < 0 || yeni > 999999999)
        return std::nullopt;
    return no.left(7) + SolaDoldur(QLatin1Char('0'), 9, QString::number(yeni));
}

// Whether an integrator definition meets `kosul` (a fixed condition text,
// its values bound from `degerler`).
bool tanimVar(const QSqlDatabase& db, const QString& kosul, const QVariantList& degerler)
{
    return runQuery(db, QStringLiteral("SELECT FIRST 1 1 FROM EFATURA_ARSIV_TANIMLAR WHERE ") + kosul, degerler).next();
}

} // namespace

// The order of the tests matters: a return is settled before the export rule, so IADE with IHRACAT
// yields TEMELFATURA, not ISTISNA. On false the caller has to look at what `senaryo` now holds:
// unchanged for IADE with EARSIVFATURA, a scenario for other returns, an invoice type for exports.
bool SenaryoTipUyumKontrol(QString& senaryo, const QString& tip)
{
    if (tip == QStringLiteral("IADE") && senaryo == QStringLiteral("EARSIVFATURA"))
        return false;
    if (tip == QStringLiteral("IADE") && senaryo != QStringLiteral("TEMELFATURA")) {
        senaryo = QStringLiteral("TEMELFATURA");
        return false;
    }
    if (senaryo == QStringLiteral("IHRACAT") && tip != QStringLiteral("ISTISNA")) {
        senaryo = QStringLiteral("ISTISNA");
        return false;
    }
    return true;
}

QString SolaDoldur(QChar karakter, int uzunluk, const QString& metin)
{
    // A text already long enough comes back whole, never cut, and the fill count below stays above
    // 0.
    if (metin.size() >= uzunluk)
        return metin;
    return QString(uzunluk - metin.size(), karakter) + metin;
}

bool EFaturaNoGecerliMi(const QString& no)
{
    // The exact length comes first because the at() and mid() calls below rely on it.
    if (no.size() != 16)
        return false;
    for (int i = 0; i < 3; ++i) {
        const QChar c = no.at(i);
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    }
    return sadeceRakam(QStringView(no).mid(3, 4)) && sadeceRakam(QStringView(no).mid(7, 9));
}

std::optional<QString> OncekiFaturaNo(const QString& no)
{
    return adimla(no, -1);
}

std::optional<QString> SonrakiFaturaNo(const QString& no)
{
    return adimla(no, +1);
}

void setInternetSorusu(InternetSorusu soru)
{
    internetSorusu() = std::move(soru);
}

QString internetYokMesaji()
{
    return QStringLiteral("İnternet bağlantınızı algılayamadık. İnternet olmadığıni durumda E-Fatura gönderemezsiniz.");
}

bool InternetBaglantisiVarMi(bool uyar, UserPort* port)
{
    const bool var = internetSorusu() ? internetSorusu()() : InternetAvailable(1);
    // Without a port nobody can be told, so the result is just false. The warning has to precede
    // refuse(), which ends the caller's action.
    if (!var && uyar && port) {
        port->warn(QStringLiteral("İnternet Bağlantısı"), internetYokMesaji());
        UserPort::refuse();
    }
    return var;
}

QString BosluklariSil(const QString& metin)
{
    QString s = metin;
    s.remove(QLatin1Char(' '));
    return s;
}

bool AktifEntegratorVarMi(const QSqlDatabase& db)
{
    return tanimVar(db, QStringLiteral("FAALMI = ?"), {kEvet});
}

QString AktifEntegratorAdi(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(
        db, QStringLiteral("SELECT FIRST 1 ENTEGRATOR_ADI FROM EFATURA_ARSIV_TANIMLAR WHERE FAALMI = ? ORDER BY INDEXNO"),
        {kEvet});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool EntegratorTanimliMi(const QSqlDatabase& db, const QString& entegratorAdi)
{
    return tanimVar(db, QStringLiteral("ENTEGRATOR_ADI = ?"), {entegratorAdi});
}

bool EntegratorAktifMi(const QSqlDatabase& db, const QString& entegratorAdi)
{
    return tanimVar(db, QStringLiteral("ENTEGRATOR_ADI = ? AND FAALMI = ?"), {entegratorAdi, kEvet});
}

qint64 EntegratorKaydiEkle(const QSqlDatabase& db, const QString& entegratorAdi, const QString& faalMi)
{
    // RETURNING hands the new key back as a result row, so the insert is read like a query; 0
    // means no row came back.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("INSERT INTO EFATURA_ARSIV_TANIMLAR (GONDERICI_BIRIM_ETIKETI, "
                                          "POSTA_KUTUSU_ETIKETI, KULLANICI_ADI, SIFRE, ENTEGRATOR_ADI, STOKKODU, "
                                          "STOKADI, STOKACIKLAMA, STOK_BARKOD, FATURA_SON_BAKIYE, FAALMI, "
                                          "FATURANOTUNUGOSTER) VALUES (?, ?, ?, ?, ?, 0, 1, 1, 0, 0, ?, 0) "
                                          "RETURNING INDEXNO"),
                           {QStringLiteral("--"), QStringLiteral("--"), kOrnekKullanici, QString(), entegratorAdi,
                            faalMi});
    return q.next() ? q.value(0).toLongLong() : 0;
}

void EntegratorFaalAyarla(const QSqlDatabase& db, const QString& entegratorAdi, const QString& deger)
{
    // Touches just the rows of this name. Making one integrator active leaves the others as they
    // were, and AktifEntegratorAdi then picks the lowest INDEXNO among the active ones.
    runQuery(db, QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FAALMI = ? WHERE ENTEGRATOR_ADI = ?"),
             {deger, entegratorAdi});
}

bool OtomatikMukellefSorgusuAcikMi(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT OTOMATIKMUKELLEFSORGU FROM EFATURA_ARSIV_TANIMLAR "
                                          "WHERE ENTEGRATOR_ADI = ?"),
                           {kEdm});
    // A missing row and a NULL both read as switched off, since toInt gives 0 for NULL.
    return q.next() && q.value(0).toInt() == 1;
}

Decimal GunlukKurGetir(const QSqlDatabase& db, int kurNo, const QDate& tarih)
{
    const Decimal kur = rateOn(db, kurNo, tarih).value_or(Decimal(1));
    return kur > Decimal() ? kur : Decimal(1);
}

QString YeniGuid()
{
    // QUuid writes its digits in lower case, hence toUpper.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString NoktaliSayiYaz(const Decimal& sayi)
{
    return plainNumber(sayi);
}

} // namespace darvo::edocs
