/*
 * Moves the sending state of one invoice or dispatch note row and reads the state and its log
 * back. The moves differ only in the states and extras they pass; all go through gec, which calls
 * the owner's procedure and writes the log line in one transaction. A sender calls sahiplen, keeps
 * the state it returns, and finishes with gonderildi, or with birak, handing that state back. The
 * object caches no state, so each answer comes from the database row.
 */
#include "edocs/EFaturaDurumu.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>
#include <QSysInfo>

namespace darvo::edocs {

namespace {

// The "" state travels as an empty text, never as NULL, so that it meets
// COALESCE(E_FATURA_DURUM, '') in the condition.
QVariant durumDegeri(const QString& d)
{
    // efaturaDurum::Bos is a default-constructed, hence null, QString, and a QVariant made from it
    // would be bound as SQL NULL; the literal is empty but not null.
    return d.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(d);
}

// Where each kind keeps its state: the table (with the condition that
// keeps to the kind's rows: only sales notes are sent), the state and stamp
// columns, and the owner's procedure that moves it.
struct DurumYeri {
    // kosul is pasted in after AND, so it may not be empty: FATURA, which needs no filter, uses 1
    // = 1.
    QString tablo, kosul, durum, zaman, gecis;
};

const DurumYeri& durumYeri(EBelgeTuru tur)
{
    static const DurumYeri fatura{QStringLiteral("FATURA"), QStringLiteral("1 = 1"), QStringLiteral("E_FATURA_DURUM"),
                                  QStringLiteral("E_FATURA_DURUM_ZAMANI"), QStringLiteral("FATURA_E_DURUM_GEC")};
    static const DurumYeri irsaliye{QStringLiteral("IRSALIYE"), QStringLiteral("TIP = 2"),
                                    QStringLiteral("E_IRSALIYE_GONDERIM_DURUM"),
                                    QStringLiteral("E_IRSALIYE_DURUM_ZAMANI"), QStringLiteral("IRSALIYE_E_DURUM_GEC")};
    return tur == EBelgeTuru::Irsaliye ? irsaliye : fatura;
}

} // namespace

EFaturaDurumGecisleri::EFaturaDurumGecisleri(QSqlDatabase db, QString kullanici, QString istasyon, EBelgeTuru tur)
    : m_db(std::move(db)), m_kullanici(std::move(kullanici)), m_istasyon(std::move(istasyon)), m_tur(tur)
{
    if (m_kullanici.isEmpty())
        m_kullanici = aktifKullaniciAdi();
    if (m_istasyon.isEmpty())
        m_istasyon = QSysInfo::machineHostName();
}

// An absent row, or a note whose TIP is not 2, gives nullopt, while a NULL state gives an empty
// text; the caller must test the optional before the text.
std::optional<QString> EFaturaDurumGecisleri::durum(qint64 indexNo) const
{
    const DurumYeri& y = durumYeri(m_tur);
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE INDEXNO = ? AND %3")
                               .arg(y.durum, y.tablo, y.kosul),
                           {indexNo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

// A missing row gives 0 as well, so 0 alone does not prove that the document exists.
qint64 EFaturaDurumGecisleri::durumYasi(qint64 indexNo) const
{
    const DurumYeri& y = durumYeri(m_tur);
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT COALESCE(DATEDIFF(SECOND FROM %1 TO CURRENT_TIMESTAMP), 0) "
                                          "FROM %2 WHERE INDEXNO = ?")
                               .arg(y.zaman, y.tablo),
                           {indexNo});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Queueing invoice 42 binds 42, '', GONDERIM_BEKLIYOR, 0, NULL, NULL. An empty yeni reaches the
// procedure as NULL although an empty eski goes as ''. The fourth value says whether a number
// comes with the move, and a negative bayatSaniye, the default, is bound as NULL.
bool EFaturaDurumGecisleri::gec(qint64 indexNo, const QString& eski, const QString& yeni, const QString& mesaj,
                                const QString* eFaturaNo, int bayatSaniye)
{
    // The owner's procedure makes the move, from `eski` only.
    const QVariantList degerler{indexNo,
                                durumDegeri(eski),
                                yeni.isEmpty() ? QVariant() : QVariant(yeni),
                                eFaturaNo ? 1 : 0,
                                eFaturaNo ? QVariant(*eFaturaNo) : QVariant(),
                                bayatSaniye >= 0 ? QVariant(bayatSaniye) : QVariant()};
    // Leaving this block before the commit rolls back, so a failed log insert undoes the move too,
    // and no state changes without its log line.
    try {
        Transaction tr(m_db);
        QSqlQuery q = runQuery(
            m_db, QStringLiteral("EXECUTE PROCEDURE %1 (?, ?, ?, ?, ?, ?)").arg(durumYeri(m_tur).gecis), degerler);
        if (!q.next() || q.value(0).toInt() != 1)
            return false; // another sender moved it first; the rollback undoes nothing
        // The texts are cut to 50, 100 and 500 characters, so a long message is shortened in the
        // log.
        runQuery(m_db,
                 QStringLiteral("INSERT INTO EFATURA_DURUM_GECISI (BELGE_TURU, INDEXNO, ESKI_DURUM, YENI_DURUM, KULLANICI, "
                                "ISTASYON, MESAJ) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {static_cast<int>(m_tur), indexNo, durumDegeri(eski), durumDegeri(yeni), m_kullanici.left(50),
                  m_istasyon.left(100), mesaj.left(500)});
        tr.commit();
        return true;
    } catch (const DatabaseError& e) {
        // The row held or changed by another transaction: that sender has it.
        const EngineErrorKind tur = classifyEngineError(e);
        if (tur == EngineErrorKind::Locked || tur == EngineErrorKind::ChangedOrDeleted)
            return false;
        throw;
    }
}

bool EFaturaDurumGecisleri::kuyrugaAl(qint64 indexNo, const QString& mesaj)
{
    if (m_tur != EBelgeTuru::Fatura)
        return false;
    return gec(indexNo, efaturaDurum::Bos, efaturaDurum::Bekliyor, mesaj);
}

// Tries the queued state first, then the empty one, each in its own transaction. Claiming an
// unqueued invoice returns an optional that holds '', which is a success: test has_value, not the
// text.
std::optional<QString> EFaturaDurumGecisleri::sahiplen(qint64 indexNo, const QString& mesaj)
{
    for (const QString& onceki : {efaturaDurum::Bekliyor, efaturaDurum::Bos}) {
        if (m_tur != EBelgeTuru::Fatura && onceki == efaturaDurum::Bekliyor)
            continue;
        if (gec(indexNo, onceki, efaturaDurum::Gonderiliyor, mesaj))
            return onceki;
    }
    return std::nullopt;
}

// Old and new state are equal here, so the age is what sets this move apart. saniye must not be
// negative, since gec would then bind NULL, as for an ordinary move.
bool EFaturaDurumGecisleri::bayatSahiplen(qint64 indexNo, int saniye, const QString& mesaj)
{
    return gec(indexNo, efaturaDurum::Gonderiliyor, efaturaDurum::Gonderiliyor, mesaj, nullptr, saniye);
}

bool EFaturaDurumGecisleri::gonderildi(qint64 indexNo, const QString& eFaturaNo, const QString& mesaj)
{
    return gec(indexNo, efaturaDurum::Gonderiliyor, efaturaDurum::Gonderildi, mesaj, &eFaturaNo);
}

// onceki is not checked here; it has to be the value sahiplen returned. An empty one goes to the
// procedure as NULL but into the log as ''.
bool EFaturaDurumGecisleri::birak(qint64 indexNo, const QString& onceki, const QString& mesaj)
{
    return gec(indexNo, efaturaDurum::Gonderiliyor, onceki, mesaj);
}

QList<DurumGecisi> EFaturaDurumGecisleri::gecisler(qint64 indexNo) const
{
    QList<DurumGecisi> liste;
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT INDEXNO, ESKI_DURUM, YENI_DURUM, KULLANICI, ISTASYON, MESAJ, TARIHSAAT "
                                          "FROM EFATURA_DURUM_GECISI WHERE BELGE_TURU = ? AND INDEXNO = ? "
                                          "ORDER BY BELGE_TURU, INDEXNO, SIRANO"),
                           {static_cast<int>(m_tur), indexNo});
    while (q.next())
        liste.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString(), q.value(6).toDateTime()});
    return liste;
}

} // namespace darvo::edocs
