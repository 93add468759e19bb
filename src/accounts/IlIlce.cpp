/*
 * Keeps the province and district lists as two linked datasets and asks for a right before their
 * rows are changed. The constructor ties the districts to the current province over ILKODU and
 * hangs the check on the before-events of both datasets, so a refusal in hakIste throws out of the
 * event. ilEkle and ilceEkle share ekle, which adds one row and posts it at once, while kaydet and
 * iptal act on whatever is pending in both lists.
 */
#include "accounts/IlIlce.h"

#include "db/Errors.h"

namespace darvo {

IlIlce::IlIlce(const QSqlDatabase& db, Etkilesim etkilesim)
    : m_etkilesim(std::move(etkilesim)), m_iller(db), m_ilceler(db)
{
    m_iller.setTable(QStringLiteral("CARI_IL"));
    m_iller.setOrderBy(QStringLiteral("ILKODU"));
    m_ilceler.setTable(QStringLiteral("CARI_ILCE"));
    m_ilceler.setOrderBy(QStringLiteral("ILCEADI"));
    m_ilceler.setMaster(&m_iller, {{QStringLiteral("ILKODU"), QStringLiteral("ILKODU")}});
    for (Dataset* ds : {&m_iller, &m_ilceler}) {
        // The handlers capture this, so the object has to stay where it was built; the deleted
        // copy operations keep that true.
        ds->beforeInsert += [this](Dataset&) { hakIste(u'E'); };
        ds->beforeEdit += [this](Dataset&) { hakIste(u'D'); };
        ds->beforeDelete += [this](Dataset&) { hakIste(u'S'); };
    }
}

void IlIlce::open()
{
    m_iller.open();
    m_ilceler.open();
}

void IlIlce::hakIste(QChar harf) const
{
    if (m_etkilesim.hak && !m_etkilesim.hak(QString::fromLatin1(HakKodu), harf))
        throw SilentAbort();
}

void IlIlce::ekle(Dataset& ds, const QString& alan, const QString& ad)
{
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty()) {
        if (m_etkilesim.uyari)
            m_etkilesim.uyari(adBosMetni());
        throw SilentAbort();
    }
    // append stands outside the try, so a throw from it goes straight to the caller without a
    // cancel.
    ds.append();
    try {
        ds.setValue(alan, temiz);
        ds.post();
    } catch (...) {
        // A refused row does not stay half-added in the list.
        ds.cancel();
        throw;
    }
}

void IlIlce::ilEkle(const QString& ad)
{
    // ILKODU is left to the database's generator.
    ekle(m_iller, QStringLiteral("ILADI"), ad);
    m_ilceler.refresh();
}

void IlIlce::ilceEkle(const QString& ad)
{
    m_iller.checkBrowseMode();
    if (m_iller.isEmpty()) {
        if (m_etkilesim.uyari)
            m_etkilesim.uyari(ilYokMetni());
        throw SilentAbort();
    }
    ekle(m_ilceler, QStringLiteral("ILCEADI"), ad);
}

void IlIlce::kaydet()
{
    m_iller.post();
    m_ilceler.post();
}

void IlIlce::iptal()
{
    m_iller.cancel();
    m_ilceler.cancel();
}

} // namespace darvo
