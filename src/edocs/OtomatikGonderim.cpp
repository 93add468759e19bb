/*
 * Selects the queued invoices that are due and hands them one after another to the
 * approve-and-send flow. gecis takes the list once at its start, so an invoice falling due
 * meanwhile waits for a later pass, and it reports through the optional callbacks, which the owner
 * sets before the call. m_port turns the flow's own messages into lines of the same log.
 */
#include "edocs/OtomatikGonderim.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EFaturaDurumu.h"
#include "edocs/EFaturaGonderimi.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo::edocs {

QString bekleyenKayitMetni(int sayi)
{
    return QStringLiteral("eFatura Gönderim Bekleyen Kayıt Sayısı : %1").arg(sayi);
}

QList<BekleyenFatura> vadesiGelenFaturalar(const QSqlDatabase& db, const QDateTime& simdi)
{
    // The date narrows the rows in the database; the moment, date and time
    // together, decides, so that the ten minutes also hold across midnight.
    const QDateTime sinir = simdi.addSecs(-10 * 60);
    // Example: at 00:05 the limit is 23:55 of the day before, so the query takes rows dated before
    // today's midnight. Of those, 23:50 is due and 23:58 is left for a later pass.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT INDEXNO, FATNO, TARIH, SAAT FROM FATURA WHERE E_FATURA = 1 "
                                          "AND FATNO IS NOT NULL AND E_FATURA_DURUM = ? AND TARIH < ? ORDER BY INDEXNO"),
                           {efaturaDurum::Bekliyor, QDateTime(sinir.date().addDays(1), QTime(0, 0))});
    QList<BekleyenFatura> liste;
    while (q.next()) {
        // A SAAT that does not read as hh:mm counts as 00:00, which makes the invoice due from ten
        // minutes past midnight of its date.
        const QTime saat = QTime::fromString(q.value(3).toString().trimmed(), QStringLiteral("hh:mm"));
        const QDateTime an(q.value(2).toDate(), saat.isValid() ? saat : QTime(0, 0));
        if (an <= sinir)
            liste.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    }
    return liste;
}

OtomatikGonderim::OtomatikGonderim(QSqlDatabase db, QString kokKlasor, QString kullanici, QString istasyon)
    : m_db(std::move(db)), m_kok(std::move(kokKlasor)), m_kullanici(std::move(kullanici)), m_istasyon(std::move(istasyon))
{
}

void OtomatikGonderim::yaz(const QString& satir)
{
    if (gunluk)
        gunluk(satir);
}

int OtomatikGonderim::gecis(const QDateTime& simdi)
{
    if (!InternetBaglantisiVarMi(false)) {
        yaz(QStringLiteral("Internet bağlantısı yok."));
        return 0;
    }
    // An error of the selection ends the pass and reaches the caller.
    const QList<BekleyenFatura> faturalar = vadesiGelenFaturalar(m_db, simdi);
    const int n = int(faturalar.size());
    if (panel)
        panel(bekleyenKayitMetni(n));
    yaz(simdi.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QLatin1Char(' ') + bekleyenKayitMetni(n));
    if (olaylariIsle)
        olaylariIsle();
    yaz(QStringLiteral("Gönderim Başlıyor"));

    EFaturaGonderimi gonderim(m_db, m_port, m_kok, m_kullanici, m_istasyon);
    int gonderilen = 0;
    int i = 0;
    for (const BekleyenFatura& f : faturalar) {
        ++i;
        yaz(QStringLiteral("%1. Fatura İşleniyor %2").arg(i).arg(f.fatNo));
        yaz(QStringLiteral("Gönderim Yapılan Fatura IndexNo =%1").arg(f.indexNo));
        QString mesaj;
        bool ok = false;
        // A failure costs just its own invoice: the text is logged, ok stays false and the loop
        // goes on with the next one.
        try {
            ok = gonderim.TaslakOnaylaGonder(mesaj, f.indexNo);
        } catch (const DatabaseError& e) {
            yaz(e.message());
        } catch (const std::exception& e) {
            yaz(QString::fromUtf8(e.what()));
        }
        if (ok)
            ++gonderilen;
        yaz(QStringLiteral("EMessaj :") + mesaj);
        yaz(QStringLiteral("Sonuc :") + (ok ? QStringLiteral("Gönderildi") : QStringLiteral("Gönderilmedi")));
        // Run between invoices, so the window gets a turn even when the queue is long.
        if (olaylariIsle)
            olaylariIsle();
    }
    return gonderilen;
}

} // namespace darvo::edocs
