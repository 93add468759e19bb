#include "yearend/forms/DevirSekmesi.h"

#include "db/Dataset.h"

#include <QMap>

namespace darvo::yearend {

DevirSekmesi::DevirSekmesi(DevirOrtami& ortam, QWidget* parent)
    : QWidget(parent), m_ortam(ortam), m_secim(new QCheckBox(QStringLiteral("Devre Dahil Et"), this))
{
    m_secim->setChecked(true);
    // The tick chooses what "Devri Başlat" carries; a window working on a
    // year that exists (re-carries, the balance transfer) has no such run.
    if (ortam.yeniYilVardi())
        m_secim->hide();
}

bool DevirSekmesi::devredilecek() const
{
    return m_secim->isChecked();
}

void DevirSekmesi::setDevredilecek(bool evet)
{
    m_secim->setChecked(evet);
}

void DevirSekmesi::izgarayiAc(Dataset* ds, const QSqlDatabase& db, const QPair<QString, QVariantMap>& sorgu)
{
    ds->close();
    ds->setDatabase(db);
    ds->setSql(sorgu.first);
    ds->clearParams();
    for (auto it = sorgu.second.cbegin(); it != sorgu.second.cend(); ++it)
        ds->setParam(it.key(), it.value());
    ds->open();
}

namespace {
QMap<int, SekmeUretici>& sekmeler()
{
    static QMap<int, SekmeUretici> s;
    return s;
}
} // namespace

void sekmeKaydet(int sira, SekmeUretici uretici)
{
    sekmeler().insert(sira, std::move(uretici));
}

QList<SekmeUretici> kayitliSekmeler()
{
    return sekmeler().values();
}

SekmeUretici kayitliSekme(int sira)
{
    return sekmeler().value(sira);
}

} // namespace darvo::yearend
