/*
 * Takes a saved retail sale to its collection slip. odemeOnerisi reads the sale into the dialog's
 * starting values, the small check functions return an empty string or the message that stops the
 * payment, and kartBankasi settles the bank account of a card. tahsilatYaz then rereads the sale
 * inside a transaction and writes header and line, starting over when another workstation gets in
 * the way. The day report sums the slips of the same series afterwards, so both depend on the one
 * series constant.
 */
#include "invoices/ParakendeOdeme.h"

#include "accounts/CariFisi.h"
#include "accounts/SlipLookups.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "core/TurkceMetin.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "shell/Kullanicilar.h"
#include "accounts/CariFisEkleri.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::invoices {

namespace {

// Written as BORNOSOL, and the filter for both the next number and the day report. With another
// value numbering would follow that series, and the slips written so far would drop out of the
// report.
const QString TahsilatSerisi = QStringLiteral("PT");


// The collection slip's number was saved by another workstation between
// reading the largest and writing this one.
bool numaraAlinmis(const DatabaseError& e)
{
    // The constraint's name is checked too, because a duplicate key on anything else is not cured
    // by taking another number.
    return classifyEngineError(e) == EngineErrorKind::DuplicateKey
        && e.message().toUpper().contains(QStringLiteral("UQ_CARI_BORDRO"));
}

// Does not return, so callers may read the row right after the check without an else branch.
[[noreturn]] void fisYok()
{
    throw std::runtime_error("Satış fişi bulunamadı.");
}

} // namespace

QString kucukAlinanMesaji()
{
    return QStringLiteral("Alınan Para Toplam Tutardan Küçük olamaz");
}

QString sifirAlinanMesaji()
{
    return QStringLiteral("Alınan Para 0 (sıfır) olamaz");
}

QString kasaYokMesaji()
{
    return QStringLiteral("Kasa Seçimi Yapılmamış !");
}

// Only cash needs a box. A card payment with a blank one passes, and tahsilatYaz then writes NULL
// for it.
QString kasaKontrolu(const Odeme& odeme)
{
    return odeme.tur == OdemeTuru::Nakit && odeme.kasaKodu.trimmed().isEmpty() ? kasaYokMesaji() : QString();
}

const QList<int>& hizliTutarlar()
{
    static const QList<int> l{5, 10, 20, 50, 100, 200};
    return l;
}

Decimal paraUstu(const Decimal& alinan, const Decimal& toplam)
{
    return alinan - toplam;
}

// The order decides the message. Received 0 for a total of 80 gives a change of -80 and the "too
// small" text; the text about 0 is reached only when the total itself is not above 0. Received 100
// for 80 passes.
QString odemeKontrolu(const Decimal& alinan, const Decimal& toplam)
{
    if (paraUstu(alinan, toplam).sign() < 0)
        return kucukAlinanMesaji();
    if (alinan.isZero())
        return sifirAlinanMesaji();
    return {};
}

OdemeOnerisi odemeOnerisi(const QSqlDatabase& db, qint64 fisIndexNo, OdemeTuru tur, const ParakendeAyarlari& ayarlar)
{
    OdemeOnerisi o;
    o.tur = tur;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CARIKOD, GENELTOPLAM, S_MERKEZI, ACIKLAMA FROM STOK_FIS "
                                              "WHERE INDEXNO = ?"),
                           {fisIndexNo});
    if (!q.next())
        fisYok();
    o.cariKod = q.value(0).toString().trimmed();
    o.toplam = Decimal::fromVariant(q.value(1));
    o.alinan = o.toplam;
    o.sMerkezi = q.value(2).toInt();
    const QString aciklama = q.value(3).toString().trimmed();
    // A customer code without an account leaves the name empty; the proposal is still made.
    if (const auto cari = accountSummary(db, o.cariKod))
        o.cariAdi = cari->name;
    // toInt gives 0 for NULL as well, so the column itself is asked whether the slip has a centre.
    if (!q.isNull(2)) {
        QSqlQuery m = runQuery(db, QStringLiteral("SELECT ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE INDEXNO = ?"),
                               {o.sMerkezi});
        if (m.next())
            o.merkezAdi = m.value(0).toString().trimmed();
    }
    o.kullanici = aktifKullaniciAdi();
    o.kasaKodu = tur == OdemeTuru::Nakit ? ayarlar.nakitKasa : ayarlar.vizaKasa;
    o.kasaDegistirilemez = ayarlar.kasaDegistiremez;
    o.aciklama = !aciklama.isEmpty() ? aciklama
        : tur == OdemeTuru::Nakit    ? QStringLiteral("Nakit Tahsilat")
                                     : QStringLiteral("Visa Tahsilat");
    o.alinanDegistirilir = tur == OdemeTuru::Nakit;
    return o;
}

// A bank code in the settings wins and sec is not called. Otherwise an empty sec, a cancelled
// choice and a blank code all give nothing.
std::optional<KartBankasi> kartBankasi(const QSqlDatabase& db, const ParakendeAyarlari& ayarlar,
                                       const KartBankasiSec& sec)
{
    if (!ayarlar.visaBanka.isEmpty()) {
        KartBankasi b{ayarlar.visaBanka, {}};
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT BANKAADI, SUBEADI, HESAPNO FROM BANKA WHERE BANKAKODU = ?"),
                               {ayarlar.visaBanka});
        if (q.next()) {
            QStringList parca;
            for (int i = 0; i < 3; ++i)
                parca << q.value(i).toString().trimmed();
            // Blank parts are kept: name "BANK", no branch and account "123" give "BANK /  / 123".
            b.aciklama = parca.join(QStringLiteral(" / "));
        }
        // A code the bank accounts do not have is refused by the posting
        // with its own message, inside the payment's transaction.
        return b;
    }
    if (!sec)
        return std::nullopt;
    const auto secilen = sec();
    if (!secilen || secilen->bankaKodu.trimmed().isEmpty())
        return std::nullopt;
    return secilen;
}

// Two kinds of collision start the loop again: a slip number already taken, caught around fisAc,
// and a write conflict, caught around the whole attempt. Either way the uncommitted transaction
// goes out of scope first, and the next round reads sale and number afresh.
std::optional<qint64> tahsilatYaz(const QSqlDatabase& db, qint64 fisIndexNo, const Odeme& odeme,
                                  const std::optional<KartBankasi>& banka, UserPort& port)
{
    const bool visa = odeme.tur == OdemeTuru::Visa;
    if (visa && (!banka || banka->bankaKodu.isEmpty()))
        return std::nullopt;
    // The payment adds a collection slip: the account slips' add right.
    if (!port.allowed(accounts::cariFisiTanimi(accounts::CariFisTuru::Tahsilat).rightsCode, hak::Ekle))
        return std::nullopt;
    const QString olusturan = aktifKullaniciAdi();
    // The collection posts to the account another workstation may be
    // posting to as well: written again whole when the two meet there.
    WriteConflictRetry cakisma(db);
    for (int deneme = 0;; ++deneme) {
        try {
            Transaction islem(db);
            // The sale as saved: what the database totalled is what is collected.
            QSqlQuery f = runQuery(db, QStringLiteral("SELECT CARIKOD, GENELTOPLAM, S_MERKEZI FROM STOK_FIS "
                                                      "WHERE INDEXNO = ?"),
                                   {fisIndexNo});
            if (!f.next())
                fisYok();
            const QString cariKod = f.value(0).toString().trimmed();
            const Decimal tutar = Decimal::fromVariant(f.value(1));
            const QVariant merkez = f.value(2);
            // A negative total is turned away like a zero one; nothing has been written at this
            // point.
            if (tutar.sign() <= 0)
                return std::nullopt;
            // Numbers are proposed over both kinds of the series.
            Document::lockSeries(db, QStringLiteral("CARI_BORDRO"), 1, TahsilatSerisi);
            QSqlQuery n = runQuery(db, QStringLiteral("SELECT MAX(BORNOSAG) FROM CARI_BORDRO WHERE BORNOSOL = ?"),
                                   {TahsilatSerisi});
            // Over an empty series MAX is NULL, which reads as 0 and gives number 1; a highest
            // number of 41 gives 42. The series is locked before this read, so the two must stay
            // in this order.
            const qint64 numara = (n.next() ? n.value(0).toLongLong() : 0) + 1;
            qint64 bordro = 0;
            try {
                accounts::EklenenFis fis;
                fis.bordroTipi = 1;
                fis.bornoSol = TahsilatSerisi;
                fis.bornoSag = numara;
                fis.cariKod = cariKod;
                fis.aciklama = QStringLiteral("TAHSİLAT MAKBUZU");
                fis.sMerkezi = merkez;
                fis.olusturan = olusturan;
                bordro = accounts::fisAc(db, fis);
            } catch (const DatabaseError& e) {
                // Attempts 0 to 4 may try again, the sixth gives up. The counter also rises with
                // write conflicts, so those use up the same allowance. The rethrow below still
                // passes through the outer handler.
                if (deneme < 5 && numaraAlinmis(e))
                    continue;
                throw;
            }
            const QString aciklama = visa ? banka->aciklama : odeme.aciklama.trimmed();
            accounts::EklenenSatir satir;
            satir.lineIndex = bordro;
            satir.islemKodu = visa ? 5 : 0;
            satir.kasaKodu = odeme.kasaKodu.trimmed().isEmpty() ? QVariant() : odeme.kasaKodu.trimmed();
            // The sale's total is written, not the cash handed over: 100 received for a sale of 80
            // is a line of 80.
            satir.tutar = QVariant::fromValue(tutar);
            satir.vadeBugun = true;
            satir.aciklama = ilkKarakterler(aciklama, 40);
            satir.portfoyNo = visa ? QVariant(banka->bankaKodu) : QVariant();
            satir.sMerkezi = merkez;
            accounts::satirEkle(db, satir);
            islem.commit();
            return bordro;
        } catch (const DatabaseError& e) {
            if (cakisma.againOrAbort(e))
                continue;
            throw;
        }
    }
}

QString GunRaporu::baslik() const
{
    // Adds the two figures gunRaporu has already rounded, so the title matches them: 10.40 cash
    // and 10.40 card give 10 + 10 = 20.
    return QStringLiteral("Toplam Satış : ") + toplam().round(0).toString() + QStringLiteral(" TL");
}

GunRaporu gunRaporu(const QSqlDatabase& db, const QString& kullanici, const QDate& gun)
{
    GunRaporu r;
    // OLUSTURAN is compared with the stored form of the user's name and TARIH with midnight of the
    // day, so a slip dated with a time of day is not counted. Without matching slips the sums come
    // back as NULL in a single row.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT SUM(NAKITTOPLAM), SUM(VISATOPLAM) FROM CARI_BORDRO "
                                          "WHERE OLUSTURAN = ? AND TARIH = ? AND BORDROTIPI = 1 AND BORNOSOL = ?"),
                           {storedUserName(kullanici), QDateTime(gun, QTime(0, 0)), TahsilatSerisi});
    if (q.next()) {
        r.nakit = Decimal::fromVariant(q.value(0)).round(0);
        r.visa = Decimal::fromVariant(q.value(1)).round(0);
    }
    return r;
}

QString fisBasligi(const QSqlDatabase& db, qint64 fisIndexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FISSOL, FISSAG FROM STOK_FIS WHERE INDEXNO = ?"), {fisIndexNo});
    if (!q.next())
        fisYok();
    return QStringLiteral("Parakende Satış Fiş No ") + q.value(0).toString().trimmed() + u'-'
        + q.value(1).toString();
}

} // namespace darvo::invoices
