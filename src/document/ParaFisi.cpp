#include "document/ParaFisi.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"

#include <QSqlQuery>

namespace darvo {

ParaFisi::ParaFisi(const QSqlDatabase& db, DocumentSpec tanim, const QString& turTablosu, KurOku kur)
    : m_db(db),
      m_sahip(std::make_unique<Document>(db, std::move(tanim))),
      m_belge(m_sahip.get()),
      m_turTablosu(turTablosu)
{
    if (kur)
        m_belge->dayRate = [this, kur](int paraBirimi, const QDate& gun) { return kur(m_db, paraBirimi, gun); };
    m_belge->lineChecks = [this](Dataset& satir) { satirKontrol(satir); };
}

ParaFisi::~ParaFisi() = default;

void ParaFisi::satirKontrol(Dataset&) {}

void ParaFisi::soyle(const QString& baslik, const QString& metin)
{
    if (m_belge->message)
        m_belge->message(baslik, metin);
    else
        showWarning(metin);
}

void ParaFisi::satirlariYaz(const std::function<void()>& yaz)
{
    m_satirlarYaziliyor = true;
    try {
        yaz();
    } catch (...) {
        m_satirlarYaziliyor = false;
        throw;
    }
    m_satirlarYaziliyor = false;
}

void ParaFisi::turSecildi(const QString& cevap)
{
    if (m_belge->answerLineKind(cevap))
        turYaz(m_belge->lines().toInt(QStringLiteral("ISLEMKODU")));
}

bool ParaFisi::turYaz(int)
{
    return m_belge->lines().isEditing();
}

QString ParaFisi::turAdi(int tur) const
{
    if (m_turAdlari.isEmpty()) {
        // The table's name is the program's own, never typed.
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT TIP, ADI FROM %1").arg(m_turTablosu));
        while (q.next())
            m_turAdlari.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    return m_turAdlari.value(tur);
}

QString ParaFisi::kodunAdi(const QString& sql, const QString& kod) const
{
    if (kod.trimmed().isEmpty())
        return {};
    QSqlQuery q = runQuery(m_db, sql, {kod.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString ParaFisi::kasaAdi(const QString& kasaKodu) const
{
    return darvo::kasaAdi(m_db, kasaKodu);
}

QString kasaAdi(const QSqlDatabase& db, const QString& kasaKodu)
{
    const QString kod = kasaKodu.trimmed();
    if (kod.isEmpty())
        return {};
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KASAADI FROM KASA WHERE KASAKODU = CAST(? AS VARCHAR(40))"), {kod});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace darvo
