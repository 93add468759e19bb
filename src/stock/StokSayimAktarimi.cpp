/*
 * Turns a count sheet into stock slips by going over its rows twice. The first pass reads them,
 * checks card, unit, warehouse and rate, and collects lots and serial numbers from the user; the
 * second runs in one transaction that marks the sheet, reads the rows again, compares them with
 * the first reading and writes slip headers and lines. Both readings go through okunanSatirlar, so
 * they filter and order alike, which the comparison by position relies on. A stop inside the
 * transaction travels as an exception and is told to the user after the transaction has ended.
 */
#include "stock/StokSayimAktarimi.h"

#include "core/ErrorTranslation.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "document/NewSlips.h"
#include "shell/ExchangeRates.h"
#include "stock/SeriNo.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokSayim.h"
#include "stock/StokYardimcilari.h"

#include <QDateTime>
#include <QSqlQuery>

#include <map>
#include <vector>

namespace darvo::stock {

namespace {

const QString kAktarimUyari = QStringLiteral("Uyarı");
const QString kZaiSarfTablosu = QStringLiteral("STOK_ZAI_SARF");

// A row of the sheet as it will be posted.
struct AktarimSatiri {
    // STOK_SAYIM_AYRINTI.INDEXNO; identifies the row when the two readings are compared.
    qint64 anahtar = 0;
    QString stokKodu;
    Decimal islem;            // last count - listed quantity
    Decimal fiyat;
    int paraBirimi = 0;
    // Stays 1 for a row in TurkLirasiNo; other currencies get the day's rate in aktar.
    Decimal kur{1};
    int birim = 0;
    // -1 while the sheet row has no warehouse; aktar replaces it with the card's before anything
    // is written.
    int depo = 0;
    QString parti;
    std::optional<SeriSecimi> seri;
    // The stock card as read with the row.
    bool kartVar = false;
    // Kept as variants because NULL (not defined on the card) must stay distinct from a stored 0.
    QVariant kartBirimi, kartDeposu;
    StokTakibi takip;
    // Rows with a zero difference are not collected, so false means a shortage. The answer picks
    // the slip, its series and the direction of the serial numbers; the quantity itself is written
    // without its sign.
    bool fazla() const { return islem.sign() > 0; }
};

// The run stops at a row: its stock and why, nothing written.
struct AktarimHatasi {
    QString mesaj;
};

QString satirHataMesaji(const QString& stokKodu, const QString& sebep)
{
    return stokKodu + QStringLiteral(" Stoğu İşlerken Hata Oluştu. ") + sebep
        + QStringLiteral("\nSayım Fişi Stoğa İşlenmedi.");
}

// NULL means that nobody counted, while a stored 0 is a real count: listed 7 and counted 0 gives a
// shortage of 7.
std::optional<Decimal> sayilanDeger(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

// The rows to post with their differences, from what is stored now.
std::vector<AktarimSatiri> okunanSatirlar(const QSqlDatabase& db, qint64 fis)
{
    std::vector<AktarimSatiri> satirlar;
    // The left join keeps a row whose stock has no card, so that the run can stop and name it
    // instead of passing over it silently.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT A.INDEXNO, A.STOKKODU, A.MIKTAR, A.SAYIM1, A.SAYIM2, A.SAYIM3, "
                                          "A.FIYAT, A.PARABIRIMI, A.DEPO, S.STOKKODU, S.BIRIM, S.DEPO, "
                                          "S.PARTINO_TAKIP, S.SERINO_TAKIP FROM STOK_SAYIM_AYRINTI A "
                                          "LEFT JOIN STOK S ON S.STOKKODU = A.STOKKODU "
                                          "WHERE A.LINEINDEX = ? ORDER BY A.INDEXNO"),
                           {fis});
    while (q.next()) {
        // The latest count present wins. With MIKTAR 15, SAYIM1 10, SAYIM2 12 and SAYIM3 NULL the
        // last count is 12 and the difference 12 - 15 = -3, a shortage of 3. The UPDATE of ISLEM
        // in aktar uses the same order and must be changed together with this.
        std::optional<Decimal> son = sayilanDeger(q.value(5));
        if (!son)
            son = sayilanDeger(q.value(4));
        if (!son)
            son = sayilanDeger(q.value(3));
        if (!son)
            continue; // never counted: dropped by the run
        AktarimSatiri s;
        s.anahtar = q.value(0).toLongLong();
        s.stokKodu = q.value(1).toString().trimmed();
        s.islem = *son - Decimal::fromVariant(q.value(2));
        // Counted as listed: no slip line is needed, though the row stays on the sheet.
        if (s.islem.isZero())
            continue;
        s.fiyat = Decimal::fromVariant(q.value(6));
        s.paraBirimi = q.value(7).toInt();
        s.depo = q.value(8).isNull() ? -1 : q.value(8).toInt();
        s.kartVar = !q.value(9).isNull();
        s.kartBirimi = q.value(10);
        s.kartDeposu = q.value(11);
        s.takip = {q.value(12).toInt() == 1, q.value(13).toInt() == 1};
        satirlar.push_back(std::move(s));
    }
    return satirlar;
}

// Inserts a slip header numbered by the machinery; its key and number.
std::pair<qint64, QString> sayimFisiAc(const QSqlDatabase& db, int tip, const QString& seri, const QDate& gun,
                                 const QString& not_, const QVariant& merkez)
{
    // Saves of the series queue on its row; the number read after the lock
    // is still free at commit (schema/0180).
    Document::lockSeries(db, kZaiSarfTablosu, tip, seri);
    // MAX over a series without slips still returns one row, holding NULL, which converts to 0;
    // the first slip is therefore number 1, and after 41 comes 42.
    QSqlQuery n = runQuery(db, QStringLiteral("SELECT MAX(FISSAG) FROM STOK_ZAI_SARF WHERE FISSOL = ?"), {seri});
    const qint64 numara = (n.next() ? n.value(0).toLongLong() : 0) + 1;
    QSqlQuery b = runQuery(db,
                           QStringLiteral("INSERT INTO STOK_ZAI_SARF (TIP, FISSOL, FISSAG, TARIH, ACIKLAMA, S_MERKEZI) "
                                          "VALUES (?, ?, ?, ?, ?, ?) RETURNING INDEXNO, FISNO"),
                           {tip, seri, numara, QDateTime(gun, QTime(0, 0)), not_, merkez});
    b.next();
    const qint64 anahtar = b.value(0).toLongLong();
    // Written whole in this transaction: no slip waiting for its lines.
    markNewSlipFilled(db, kZaiSarfTablosu, anahtar);
    return {anahtar, b.value(1).toString().trimmed()};
}

} // namespace

// The fixed words take 18 characters and the date and time 19, which leaves 3 for the key. A
// four-digit key makes 41, so the last digit of the seconds is cut.
QString sayimFisNotu(qint64 fis, const QDateTime& tarih)
{
    return (QStringLiteral("Stok Sayım ") + QString::number(fis) + QStringLiteral(" Tarih ")
            + tarih.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
        .left(40);
}

StokSayimAktarimi::StokSayimAktarimi(const QSqlDatabase& db, UserPort& port) : m_db(db), m_port(port) {}

// An empty result covers the stops foreseen here, including a sheet that does not exist. Database
// errors that are not turned into a message below leave the method as exceptions, so callers must
// be ready for both.
std::optional<SayimAktarimSonucu> StokSayimAktarimi::aktar(qint64 fis)
{
    // Taken once, so that rates and slip dates agree even when midnight passes while the user is
    // answering.
    const QDate gun = bugun.isValid() ? bugun : QDate::currentDate();
    // The mark is a change of the sheet: asked before anything else.
    if (!m_port.allowed(kSayimHakKodu, hak::Degistir))
        return std::nullopt;
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT ISLENMIS, TARIH FROM STOK_SAYIM_BASLIK WHERE INDEXNO = ?"), {fis});
    if (!f.next())
        return std::nullopt;
    // Spares the user the questions for a sheet already posted. It does not decide between two
    // workstations; the update inside the transaction does.
    if (f.value(0).toInt() != 0) {
        m_port.warn(kAktarimUyari, sayimAktarilmisMesaji());
        return std::nullopt;
    }
    const QDateTime fisTarihi = f.value(1).toDateTime();
    if (!m_port.ask(QStringLiteral("Bu işlem sonunda Sayım fişi kilitlenecek ve değişiklik yapılamıyacaktır. Listede "
                                   "bulunan Stok adet farkları için Sarf ve Zai fişi kesilerek stok miktarı "
                                   "düzenlenecektir.")))
        return std::nullopt;

    // ---- everything that can stop the run, before anything is written ----
    std::vector<AktarimSatiri> satirlar = okunanSatirlar(m_db, fis);
    for (AktarimSatiri& s : satirlar) {
        // Must come before the unit check: without a card the joined unit is NULL too, and the
        // user would be told of a missing unit instead of a missing card.
        if (!s.kartVar) {
            m_port.warn(kAktarimUyari, satirHataMesaji(s.stokKodu, QStringLiteral("Stok Kartı Tanımlı Değil !")));
            return std::nullopt;
        }
        if (s.kartBirimi.isNull()) {
            m_port.warn(kAktarimUyari, satirHataMesaji(s.stokKodu, QStringLiteral("Stok Birimi Tanımlı Değil !")));
            return std::nullopt;
        }
        s.birim = s.kartBirimi.toInt();
        // A sheet without a warehouse counted the stock as a whole: its
        // differences go to the stock's own warehouse.
        if (s.depo < 0) {
            if (s.kartDeposu.isNull()) {
                m_port.warn(kAktarimUyari, satirHataMesaji(s.stokKodu, QStringLiteral("Stok Deposu Tanımlı Değil !")));
                return std::nullopt;
            }
            s.depo = s.kartDeposu.toInt();
        }
        if (s.paraBirimi != TurkLirasiNo) {
            const std::optional<Decimal> kur = rateOn(m_db, s.paraBirimi, gun);
            // A missing rate and a rate that the check turns down end the run with the same
            // message.
            if (!kur || !satirKuruYazilabilir(s.paraBirimi, *kur)) {
                m_port.warn(kAktarimUyari, QStringLiteral("Geçerli Güne Ait Para Kuru Girilmemiş !"));
                return std::nullopt;
            }
            s.kur = *kur;
        }
    }
    // A second loop, so that lots and serial numbers are asked after the whole sheet has passed
    // the checks. Otherwise a missing card on the last row would throw away the choices already
    // made.
    for (AktarimSatiri& s : satirlar) {
        if (s.takip.parti) {
            s.parti = stokPartiLotSecim(s.stokKodu, s.fazla() ? 1 : 2);
            if (s.parti.isEmpty()) {
                m_port.warn(kAktarimUyari, StokFisSatirlari::partiEksikMesaji());
                return std::nullopt;
            }
        }
        if (s.takip.seri) {
            // Describes the movement the numbers are chosen for. The same values are built again
            // when the numbers are written, so the two places have to stay alike.
            const SeriSatir seri{s.stokKodu, s.fazla() ? SeriIslem::Giris : SeriIslem::Cikis,
                                 s.fazla() ? seri_fis::SairGiris : seri_fis::Zayi, std::nullopt, s.islem.abs()};
            try {
                s.seri = seriNolariSor(m_db, seri, true);
            } catch (const SeriNoHatasi& e) {
                m_port.warn(kAktarimUyari, e.mesaj());
                return std::nullopt;
            }
            // An empty answer is a choice left unmade, unlike the exception above, which brings
            // its own message.
            if (!s.seri) {
                m_port.warn(kAktarimUyari, seriNoEksikMesaji());
                return std::nullopt;
            }
        }
    }

    // ---- one transaction ----
    const QString not_ = sayimFisNotu(fis, fisTarihi);
    bool sayi = false;
    // A blank or non-numeric centre leaves sayi false, and the slips then get NULL instead of
    // centre 0.
    const int merkezNo = Session::instance().Ayarlar.OturumSMerkezi.trimmed().toInt(&sayi);
    const QVariant merkez = sayi ? QVariant(merkezNo) : QVariant();
    SayimAktarimSonucu sonuc;
    QString durdu;
    try {
        runInTransaction(m_db, [&] {
            // The body starts from an empty result, so that running it again would carry nothing
            // over from an attempt that failed.
            sonuc = SayimAktarimSonucu{};
            // The mark decides between two workstations: the second meets a
            // posted sheet here (SAYIM_AKTARILMIS). The rows of the sheet
            // this transaction marks stay open to it.
            runQuery(m_db,
                     QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_SAYIM_AKTARIM', "
                                    "CAST(? AS VARCHAR(20))) FROM RDB$DATABASE"),
                     {fis});
            runQuery(m_db, QStringLiteral("UPDATE STOK_SAYIM_BASLIK SET ISLENMIS = 1 WHERE INDEXNO = ?"), {fis});
            runQuery(m_db,
                     QStringLiteral("DELETE FROM STOK_SAYIM_AYRINTI WHERE LINEINDEX = ? AND SAYIM1 IS NULL "
                                    "AND SAYIM2 IS NULL AND SAYIM3 IS NULL"),
                     {fis});
            // The delete above leaves rows with at least one count, so COALESCE finds a value for
            // each of them. Rows counted as listed get ISLEM 0.
            runQuery(m_db,
                     QStringLiteral("UPDATE STOK_SAYIM_AYRINTI SET ISLEM = COALESCE(SAYIM3, SAYIM2, SAYIM1) - MIKTAR "
                                    "WHERE LINEINDEX = ?"),
                     {fis});
            // The rows as locked now must be the rows whose lots and serial
            // numbers were asked: a count entered meanwhile elsewhere stops
            // the run.
            const std::vector<AktarimSatiri> simdi = okunanSatirlar(m_db, fis);
            // Sizes are compared first, which keeps the index valid in both lists. A row first
            // read as +2 and now as +3 stops the run, because its serial numbers were chosen for
            // 2. The lines are then written from satirlar, which holds the user's choices.
            bool ayni = simdi.size() == satirlar.size();
            for (size_t i = 0; ayni && i < simdi.size(); ++i)
                ayni = simdi[i].anahtar == satirlar[i].anahtar && simdi[i].islem == satirlar[i].islem;
            if (!ayni)
                throw AktarimHatasi{QStringLiteral("Sayım Listesi Bu Arada Değişmiş. Lütfen Tekrar Deneyiniz.")};

            std::optional<std::pair<qint64, QString>> sair, zai;
            int yazilan = 0;
            const int toplam = int(satirlar.size());
            for (const AktarimSatiri& s : satirlar) {
                // A reference, so the slip opened for the first row of its kind is found again by
                // later ones. Differences +2, -1, +4 give one "SG" slip with two lines and one
                // "SZ" slip with one; a sheet with surpluses alone opens no "SZ" slip.
                auto& hedef = s.fazla() ? sair : zai;
                if (!hedef)
                    hedef = sayimFisiAc(m_db, s.fazla() ? 3 : 2, s.fazla() ? QStringLiteral("SG") : QStringLiteral("SZ"),
                                  gun, not_, merkez);
                try {
                    QSqlQuery l = runQuery(
                        m_db,
                        QStringLiteral("INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, FIYAT, BIRIM, MIKTAR, "
                                       "DEPONO, PARABIRIMI, PARAKUR, PARTINO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                       "RETURNING INDEXNO"),
                        {hedef->first, s.stokKodu, QVariant::fromValue(s.fiyat), s.birim,
                         QVariant::fromValue(s.islem.abs()), s.depo, s.paraBirimi, QVariant::fromValue(s.kur),
                         s.parti.isEmpty() ? QVariant() : QVariant(s.parti)});
                    l.next();
                    // The serial numbers hang on the key of the line, so the line has to be
                    // inserted first.
                    if (s.seri)
                        yaz(m_db,
                            SeriSatir{s.stokKodu, s.fazla() ? SeriIslem::Giris : SeriIslem::Cikis,
                                      s.fazla() ? seri_fis::SairGiris : seri_fis::Zayi, std::nullopt, s.islem.abs()},
                            l.value(0).toLongLong(), *s.seri);
                } catch (const DatabaseError& e) {
                    // A write conflict says nothing about this stock, so it is passed on with its
                    // type intact instead of becoming a row message.
                    if (isWriteConflict(e))
                        throw;
                    throw AktarimHatasi{satirHataMesaji(s.stokKodu, translateErrorMessage(e.message()))};
                } catch (const SeriNoHatasi& e) {
                    throw AktarimHatasi{satirHataMesaji(s.stokKodu, e.mesaj())};
                }
                ++yazilan;
                // Reported before the commit: reaching toplam does not yet mean that the sheet is
                // posted.
                if (ilerleme)
                    ilerleme(yazilan, toplam);
            }
            if (sair) {
                sonuc.sairFis = sair->first;
                sonuc.sairFisNo = sair->second;
            }
            if (zai) {
                sonuc.zaiFis = zai->first;
                sonuc.zaiFisNo = zai->second;
            }
            sonuc.satirSayisi = yazilan;
            return true;
        });
    } catch (const AktarimHatasi& h) {
        durdu = h.mesaj;
    } catch (const DatabaseError& e) {
        // The refusal met by a second workstation becomes an ordinary message; other database
        // errors go on to the caller.
        if (!sayimAktarilmisHatasi(e))
            throw;
        durdu = sayimAktarilmisMesaji();
    }
    // Shown here, outside the transaction, so that an open message box does not keep the sheet
    // locked for others.
    if (!durdu.isEmpty()) {
        m_port.warn(kAktarimUyari, durdu);
        return std::nullopt;
    }
    return sonuc;
}

} // namespace darvo::stock
