/*
 * Carries one received cheque or note from an empty row to a saved item. The constructor binds the
 * dataset to the cheque or the note table, and baslat must run next: it appends the row, draws its
 * number and copies the customer's card into it. The window then edits that same row until kaydet
 * checks and posts it or iptal drops it. Both descriptions are composed from the row's current
 * values, so they follow whatever the user has changed since the prefill.
 */
#include "portfolio/EvrakGirisi.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "portfolio/PortfoyKurallari.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

// Trims after the cut, so a cut that lands behind a word leaves no trailing blank: "Anadolu Gıda"
// at 8 gives "Anadolu ", then "Anadolu".
QString sol(const QString& text, int n)
{
    return text.left(n).trimmed();
}

} // namespace

// The order matters: kaydet walks this list and stops at the first empty field, so the cursor goes
// to the bank before the branch, the account and the number.
const QStringList& cekZorunluAlanlari()
{
    static const QStringList alanlar{QStringLiteral("CEKBANKA"), QStringLiteral("CEKSUBE"), QStringLiteral("CEKHESAPNO"),
                                     QStringLiteral("CEKNO")};
    return alanlar;
}

// Shorter text comes back whole. Unlike sol it keeps blanks at the ends, so a caller that wants
// them gone must trim.
QString kes(const QString& text, int n)
{
    return text.left(n);
}

std::optional<CariKarti> cariKartiOku(const QSqlDatabase& db, const QString& kod)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT CARIKOD, ADISOYADI, HANGIADRES, ISADRES1, ISADRES2, ISILGOS, EVADRES1, "
                                          "EVADRES2, EVILGOS, VERGIDAIRESI, VERGINUMARASI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {kod});
    if (!q.next())
        return std::nullopt;
    // The value indexes follow the column order of the SELECT above, so a column added in the
    // middle shifts all those after it. A NULL text reads as empty and a NULL HANGIADRES as 0,
    // which selects the home address.
    CariKarti k;
    k.kod = q.value(0).toString();
    k.adiSoyadi = q.value(1).toString();
    k.hangiAdres = q.value(2).toInt();
    k.isAdres1 = q.value(3).toString();
    k.isAdres2 = q.value(4).toString();
    k.isIlgos = q.value(5).toString();
    k.evAdres1 = q.value(6).toString();
    k.evAdres2 = q.value(7).toString();
    k.evIlgos = q.value(8).toString();
    k.vergiDairesi = q.value(9).toString();
    k.vergiNumarasi = q.value(10).toString();
    return k;
}

EvrakGirisi::EvrakGirisi(const QSqlDatabase& db, bool cek, QString cariKod, QString cariAdi)
    : m_db(db), m_cek(cek), m_cariKod(std::move(cariKod)), m_cariAdi(std::move(cariAdi)), m_kayit(db)
{
    const QString tablo = cek ? QStringLiteral("CEKLER_ALINAN") : QStringLiteral("SENETLER_ALINAN");
    m_kayit.setSql(QStringLiteral("SELECT * FROM %1 WHERE PORTFOYNO = :NO").arg(tablo));
    m_kayit.setUpdateTable(tablo, {QStringLiteral("PORTFOYNO")});
    // Opening with -1 asks only for an item numbered -1. The dataset is opened for its columns,
    // and the row to edit comes from the append in baslat.
    m_kayit.setParam(QStringLiteral("NO"), -1);
}

void EvrakGirisi::baslat()
{
    // Opened on the first call only; a later call appends to the dataset that is already open.
    if (!m_kayit.isActive())
        m_kayit.open();
    m_kayit.append();
    // The number is drawn now, so the window shows it while the user types.
    QSqlQuery q = runQuery(m_db, m_cek ? QStringLiteral("SELECT GEN_ID(CEKPORTFOYNO, 1) FROM RDB$DATABASE")
                                       : QStringLiteral("SELECT GEN_ID(SENETPORTFOYNO, 1) FROM RDB$DATABASE"));
    // A query starts before its first row, so the number can be read only after this step.
    // RDB$DATABASE holds a single row, so the generator advances by one per entry.
    q.next();
    m_kayit.setValue(QStringLiteral("PORTFOYNO"), q.value(0).toLongLong());
    m_kayit.setValue(m_cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"), 0);
    // Both tables name these columns alike apart from the prefix: CEKKESIDETARIHI and
    // SENETKESIDETARIHI.
    const QString p = m_cek ? QStringLiteral("CEK") : QStringLiteral("SENET");
    m_kayit.setValue(p + QStringLiteral("KESIDETARIHI"), QDate::currentDate());
    const auto kart = cariKartiOku(m_db, m_cariKod);
    // Without a card the row keeps its number, status and today's date; the drawer fields and
    // ALINANKISI stay unset.
    if (!kart)
        return;
    m_kayit.setValue(p + QStringLiteral("KESIDEEDEN"), kes(kart->adiSoyadi, 40));
    // The separator is part of the text, so a card with neither tax office nor number still gives
    // " / ".
    m_kayit.setValue(p + QStringLiteral("VERGIDAI"), kes(kart->vergiMetni(), 40));
    m_kayit.setValue(QStringLiteral("ALINANKISI"), kart->kod);
    if (m_cek) {
        m_kayit.setValue(QStringLiteral("CEKKESIDEYERI"), kes(kart->ilgos(), 20));
    } else {
        m_kayit.setValue(QStringLiteral("SENETADRES1"), kes(kart->adres1(), 40));
        m_kayit.setValue(QStringLiteral("SENETADRES2"), kes(kart->adres2(), 40));
        m_kayit.setValue(QStringLiteral("SENETSEHIR"), kes(kart->ilgos(), 20));
    }
}

QString EvrakGirisi::kayitAciklamasi() const
{
    // The cut to 40 is made after joining, so the end of the text is lost first: on a cheque that
    // is the number, on a note the city.
    if (m_cek) {
        return kes(QStringList{m_kayit.text(QStringLiteral("CEKBANKA")), m_kayit.text(QStringLiteral("CEKSUBE")),
                               m_kayit.text(QStringLiteral("CEKNO"))}
                       .join(QStringLiteral(" / ")),
                   40);
    }
    return kes(sol(m_cariAdi, 10) + QStringLiteral("/") + m_kayit.text(QStringLiteral("SENETKESIDEEDEN"))
                   + QStringLiteral(" / ") + m_kayit.text(QStringLiteral("SENETSEHIR")),
               40);
}

QString EvrakGirisi::secilenAciklama() const
{
    // Names are shortened piece by piece here instead of cutting the whole: four parts of at most
    // 8 and four slashes make 36 characters, and the cheque number is added in full.
    if (m_cek) {
        return QStringList{sol(m_cariAdi, 8), sol(m_kayit.text(QStringLiteral("CEKKESIDEEDEN")), 8),
                           sol(m_kayit.text(QStringLiteral("CEKBANKA")), 8), m_kayit.text(QStringLiteral("CEKNO")),
                           sol(m_kayit.text(QStringLiteral("CEKSUBE")), 8)}
            .join(QLatin1Char('/'));
    }
    return QStringList{sol(m_cariAdi, 10), m_kayit.text(QStringLiteral("SENETKESIDEEDEN")),
                       m_kayit.text(QStringLiteral("SENETSEHIR"))}
        .join(QLatin1Char('/'));
}

std::optional<GirilenCekSenet> EvrakGirisi::kaydet(UserPort& port)
{
    if (m_cek) {
        for (const QString& alan : cekZorunluAlanlari()) {
            // Blanks alone count as empty. Notes skip this check altogether.
            if (m_kayit.text(alan).trimmed().isEmpty()) {
                // The number is a required column: its refusal is the
                // dataset's; the other three only take the cursor back.
                if (alan == QLatin1String("CEKNO"))
                    port.warn(QStringLiteral("Hata"), kCekNoBosMesaji);
                port.focus(alan);
                return std::nullopt;
            }
        }
    }
    // Set again at saving, so the item is stored with status 0 whatever the row held in the
    // meantime.
    m_kayit.setValue(m_cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"), 0);
    m_kayit.setValue(QStringLiteral("ACIKLAMA"), kayitAciklamasi());
    // Composed before the post, so it reflects the values as entered and not what the row holds
    // afterwards.
    const QString aciklama = secilenAciklama();
    m_kayit.post();
    // A row still being edited after the post was not written. Returning empty leaves the entry
    // open, so it can be corrected and saved again.
    if (m_kayit.isEditing())
        return std::nullopt;
    GirilenCekSenet g;
    g.portfoyNo = QString::number(m_kayit.toLongLong(QStringLiteral("PORTFOYNO")));
    g.aciklama = aciklama;
    // Read from the row after the post, so the opener gets the values the dataset holds then. Only
    // the fields of the kind entered are filled below; the others keep their defaults.
    const QString p = m_cek ? QStringLiteral("CEK") : QStringLiteral("SENET");
    g.kesideEden = m_kayit.text(p + QStringLiteral("KESIDEEDEN"));
    g.kesideTarihi = m_kayit.date(p + QStringLiteral("KESIDETARIHI"));
    g.vergiDai = m_kayit.text(p + QStringLiteral("VERGIDAI"));
    if (m_cek) {
        g.banka = m_kayit.text(QStringLiteral("CEKBANKA"));
        g.sube = m_kayit.text(QStringLiteral("CEKSUBE"));
        g.hesapNo = m_kayit.text(QStringLiteral("CEKHESAPNO"));
        g.cekNo = m_kayit.text(QStringLiteral("CEKNO"));
        g.kesideYeri = m_kayit.text(QStringLiteral("CEKKESIDEYERI"));
    } else {
        g.adres1 = m_kayit.text(QStringLiteral("SENETADRES1"));
        g.adres2 = m_kayit.text(QStringLiteral("SENETADRES2"));
        g.sehir = m_kayit.text(QStringLiteral("SENETSEHIR"));
    }
    return g;
}

void EvrakGirisi::iptal()
{
    // After a successful kaydet nothing is being edited, so a late call leaves the saved item
    // alone.
    if (m_kayit.isEditing())
        m_kayit.cancel();
}

QStringList bankaAdlari(const QSqlDatabase& db)
{
    QStringList out;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT BANKAADI FROM BANKA_ISIM ORDER BY BANKAADI"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace darvo::portfolio
