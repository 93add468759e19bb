/*
 * Turns an instalment plan into received cheques or notes, each paired with one slip line. aktar
 * walks the plan in order: the first item comes from the m_ilkEvrak callback, and its data then
 * serves as the template from which cekYaz or senetYaz inserts the later ones. Both hand back the
 * stored PORTFOYNO, which ties the slip line to its item. aktar opens no transaction, so it
 * removes an item itself when the matching line fails.
 */
#include "portfolio/TaksitAktarimi.h"
#include "portfolio/PortfoyKurallari.h"

#include "core/AmountInWords.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "portfolio/EvrakGirisi.h"
#include "accounts/AccountSlipPicks.h"
#include "accounts/CariFisEkleri.h"

#include <QSqlQuery>

namespace darvo::portfolio {

TaksitAktarimi::TaksitAktarimi(const QSqlDatabase& db, UserPort& port, IlkEvrak ilkEvrak)
    : m_db(db), m_port(port), m_ilkEvrak(std::move(ilkEvrak))
{
}

QString TaksitAktarimi::yaziIle(const Decimal& tutar)
{
    // Null means the firm has not been asked yet, while an empty but non-null text means it was
    // asked and has no name. Without that difference a firm with no currency name would be queried
    // again for every note.
    if (m_paraBirimiAdi.isNull()) {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 PBIRIMI FROM FIRMA"));
        m_paraBirimiAdi = q.next() ? q.value(0).toString().trimmed() : QString();
        if (m_paraBirimiAdi.isNull())
            m_paraBirimiAdi = QStringLiteral("");
    }
    // Rounding comes first so that the words match a two-decimal amount: 1250.456 is written out
    // as 1250.46.
    return kes(AmountInWords(0, m_paraBirimiAdi, QStringLiteral("Krs"), tutar.round(2)), 100);
}

qint64 TaksitAktarimi::senetYaz(const GirilenCekSenet& ilk, const TaksitHedefi& hedef, const Decimal& tutar,
                                QString& aciklama)
{
    // The account card supplies the tax text when it can be read; otherwise the tax office of the
    // first note is repeated.
    const auto kart = cariKartiOku(m_db, hedef.cariKod);
    aciklama = kes(ilk.kesideEden + QStringLiteral(" / ") + ilk.sehir, 40);
    // PORTFOYNO goes in as 0 and RETURNING reads back the number the row ended up with. The ten
    // bound values must keep the order of the columns after the two literal zeros. The amount
    // enters this row only in words; the figure and the due date go on the slip line.
    QSqlQuery q = runQuery(
        m_db,
        QStringLiteral("INSERT INTO SENETLER_ALINAN (PORTFOYNO, SENETDURUMU, SENETKESIDEEDEN, SENETADRES1, SENETADRES2, "
                       "SENETSEHIR, SENETKESIDETARIHI, SENETVERGIDAI, ALINANKISI, PARABIRIMI, YAZIILE, ACIKLAMA) "
                       "VALUES (0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING PORTFOYNO"),
        {ilk.kesideEden, ilk.adres1, ilk.adres2, ilk.sehir, ilk.kesideTarihi,
         kart ? kes(kart->vergiMetni(), 40) : ilk.vergiDai, hedef.cariKod, hedef.paraBirimi, yaziIle(tutar), aciklama});
    q.next();
    return q.value(0).toLongLong();
}

qint64 TaksitAktarimi::cekYaz(const GirilenCekSenet& ilk, const TaksitHedefi& hedef, const QString& cekNo,
                              QString& aciklama)
{
    // The caller puts this same text on the slip line. Bank A, branch B and number 15 give "A / B
    // / 15".
    aciklama = kes(QStringList{ilk.banka, ilk.sube, cekNo}.join(QStringLiteral(" / ")), 40);
    QSqlQuery q = runQuery(
        m_db,
        QStringLiteral("INSERT INTO CEKLER_ALINAN (PORTFOYNO, CEKDURUMU, ALINANKISI, CEKBANKA, CEKSUBE, CEKHESAPNO, "
                       "CEKKESIDEEDEN, CEKKESIDEYERI, CEKKESIDETARIHI, CEKVERGIDAI, CEKNO, PARABIRIMI, ACIKLAMA) "
                       "VALUES (0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING PORTFOYNO"),
        {hedef.cariKod, ilk.banka, ilk.sube, ilk.hesapNo, ilk.kesideEden, ilk.kesideYeri, ilk.kesideTarihi, ilk.vergiDai,
         cekNo, hedef.paraBirimi, aciklama});
    q.next();
    return q.value(0).toLongLong();
}

TaksitSonucu TaksitAktarimi::aktar(const std::vector<Taksit>& plan, const TaksitHedefi& hedef)
{
    TaksitSonucu sonuc;
    // A run holds either cheques or notes, so one table name serves it throughout. It is placed
    // into the DELETE text below because a bound parameter cannot stand for a table name.
    const QString tablo = hedef.cek ? QStringLiteral("CEKLER_ALINAN") : QStringLiteral("SENETLER_ALINAN");
    GirilenCekSenet ilk;
    QString cekNo;
    for (const Taksit& t : plan) {
        qint64 portfoyNo = 0;
        QString aciklama;
        // The first row is recognised by its sira, so a plan must not repeat that number or the
        // entry callback would open again. An empty plan never gets here and returns zero rows
        // with an empty durma, as a cancelled first entry does.
        if (t.sira == plan.front().sira) {
            const auto girilen = m_ilkEvrak(ReceivedItemEntry::Args{hedef.cek, hedef.cariKod, hedef.cariAdi});
            if (!girilen || girilen->portfoyNo.isEmpty())
                return sonuc;  // cancelled: nothing written
            // ilk and cekNo live outside the loop because every later row copies from them.
            ilk = *girilen;
            cekNo = ilk.cekNo;
            portfoyNo = ilk.portfoyNo.toLongLong();
            aciklama = kes(ilk.aciklama, 40);
            // The callback has already stored this note, so its amount in words is added
            // afterwards, from the plan's amount.
            if (!hedef.cek)
                runQuery(m_db, QStringLiteral("UPDATE SENETLER_ALINAN SET YAZIILE = ? WHERE PORTFOYNO = ?"),
                         {yaziIle(t.tutar), portfoyNo});
        } else if (hedef.cek) {
            if (const auto cevap = m_port.prompt(QStringLiteral("Çekno Girişi"),
                                                 QString::number(t.sira) + QStringLiteral(". Çek için çekno giriniz"),
                                                 cekNo, 20))
                cekNo = *cevap;
            // A cheque without its number is not written: the run stops here,
            // the rows before it stay.
            if (cekNo.trimmed().isEmpty()) {
                sonuc.durma = kCekNoBosMesaji;
                m_port.warn(QStringLiteral("Hata"), kCekNoBosMesaji);
                return sonuc;
            }
            portfoyNo = cekYaz(ilk, hedef, cekNo, aciklama);
        } else {
            portfoyNo = senetYaz(ilk, hedef, t.tutar, aciklama);
        }
        try {
            accounts::EklenenSatir satir;
            satir.lineIndex = hedef.hedefBordroIndexNo;
            // The code is 1 for a cheque and 2 for a note. Amount and due date are taken from the
            // plan row, also for the first item, whatever its entry held.
            satir.islemKodu = hedef.cek ? 1 : 2;
            satir.bordroTipi = 0;
            satir.tutar = QVariant::fromValue(t.tutar);
            satir.vade = t.vade;
            satir.aciklama = aciklama;
            satir.portfoyNo = QString::number(portfoyNo);
            satir.kasaKodu = hedef.kasaKodu;
            satir.paraBirimi = hedef.paraBirimi;
            satir.kur = QVariant::fromValue(hedef.kur);
            accounts::satirEkle(m_db, satir);
        } catch (const DatabaseError& e) {
            // The row's item goes with its line; the rows before it stay.
            runQuery(m_db, QStringLiteral("DELETE FROM %1 WHERE PORTFOYNO = ?").arg(tablo), {portfoyNo});
            sonuc.durma = e.message();
            m_port.warn(QStringLiteral("Hata"), e.message());
            return sonuc;
        }
        // Reached only when both item and line are written, which keeps yazilan equal to the
        // length of portfoyNolari.
        ++sonuc.yazilan;
        sonuc.portfoyNolari << QString::number(portfoyNo);
    }
    return sonuc;
}

} // namespace darvo::portfolio
