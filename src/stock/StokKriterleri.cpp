#include "stock/StokKriterleri.h"

#include "accounts/AccountLookups.h"
#include "db/Connection.h"
#include "shell/ShellLookups.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::stock {

using report::Criterion;

QList<Criterion> stokKriterleri(unsigned kutular)
{
    QList<Criterion> k;
    if (kutular & StokKutulari::Kod)
        k << Criterion::codeRange(QStringLiteral("stok"), QString(), report::accountChoices(&stokKodlariVeAdlari), {},
                                  {QStringLiteral("Stok Kod :"), QStringLiteral("Stok Adı :")});
    if (kutular & StokKutulari::OzelKodlar)
        for (int i = 1; i <= 4; ++i)
            k << Criterion::combo(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("Özel Kod %1 :").arg(i),
                                  report::lookupChoices({Lookup::StockSpecialCodes, i}), QStringLiteral("<Seçimsiz>"));
    if (kutular & StokKutulari::GrupUretici)
        k << Criterion::combo(QStringLiteral("grup"), QStringLiteral("Stok Grubu"),
                              report::lookupChoices(Lookup::StockGroups), QStringLiteral("<Hepsi>"))
          << Criterion::combo(QStringLiteral("uretici"), QStringLiteral("Üretici Kodu"),
                              report::lookupChoices(Lookup::Manufacturers), QStringLiteral("<Hepsi>"));
    if (kutular & StokKutulari::Miktar)
        k << Criterion::textRange(QStringLiteral("miktar"), QStringLiteral("Stok Miktarı :"), 20)
                 .typedAs({QStringLiteral("den çok"), QStringLiteral("den az")}, {QStringLiteral("1")});
    if (kutular & StokKutulari::Tarih)
        k << Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox,
                                  false, report::StartDay::YearStart, report::StartDay::Today);
    if (kutular & StokKutulari::Depo)
        k << Criterion::combo(QStringLiteral("depo"), QStringLiteral("Depo :"), report::lookupChoices(Lookup::Warehouses),
                              QStringLiteral("<Hepsi>"));
    return k;
}

namespace {

std::optional<Decimal> miktarSiniri(const QString& yazilan)
{
    const QString t = yazilan.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto d = Decimal::parseDisplay(t))
        return d;
    if (auto d = Decimal::parse(t))
        return d;
    throw std::runtime_error(QStringLiteral("'%1' geçerli bir sayı değil").arg(t).toStdString());
}

} // namespace

StokKriteri stokKriteri(const report::Criteria& c)
{
    StokKriteri k;
    k.kodBas = c.from(QStringLiteral("stok")).toString();
    k.kodBit = c.to(QStringLiteral("stok")).toString();
    for (int i = 0; i < 4; ++i)
        k.ozelKod[i] = c.text(QStringLiteral("ozelkod%1").arg(i + 1));
    k.grup = c.key(QStringLiteral("grup"));
    k.uretici = c.key(QStringLiteral("uretici"));
    k.depo = c.key(QStringLiteral("depo"));
    k.miktarAlt = miktarSiniri(c.from(QStringLiteral("miktar")).toString());
    k.miktarUst = miktarSiniri(c.to(QStringLiteral("miktar")).toString());
    k.tarihSiniri = c.isOn(QStringLiteral("tarih"));
    k.baslangic = c.from(QStringLiteral("tarih")).toDate();
    k.bitis = c.to(QStringLiteral("tarih")).toDate();
    if (k.tarihSiniri && !(k.baslangic.isValid() && k.bitis.isValid()))
        k.tarihSiniri = false;
    return k;
}

void stokKosullari(SqlKosulu& s, const StokKriteri& k, const QString& takma, bool miktarla)
{
    const QString t = takma + QLatin1Char('.');
    if (!k.kodBas.isEmpty())
        s.metinKosulu(t + QStringLiteral("STOKKODU >= "), QStringLiteral("SKODBAS"), k.kodBas);
    if (!k.kodBit.isEmpty())
        s.metinKosulu(t + QStringLiteral("STOKKODU <= "), QStringLiteral("SKODBIT"), k.kodBit);
    for (int i = 0; i < 4; ++i)
        if (!k.ozelKod[i].isEmpty())
            s.metinKosulu(t + QStringLiteral("OZELKOD%1 = ").arg(i + 1), QStringLiteral("SOZELKOD%1").arg(i + 1), k.ozelKod[i]);
    if (k.grup) {
        s.ekle(t + QStringLiteral("STOKGURUBU = :SGRUP"));
        s.deger(QStringLiteral("SGRUP"), *k.grup);
    }
    if (k.uretici) {
        s.ekle(t + QStringLiteral("URETICIKODU = :SURETICI"));
        s.deger(QStringLiteral("SURETICI"), *k.uretici);
    }
    if (miktarla && k.miktarAlt) {
        s.ekle(t + QStringLiteral("MIKTAR >= :SMIKTARALT"));
        s.deger(QStringLiteral("SMIKTARALT"), k.miktarAlt->toString());
    }
    if (miktarla && k.miktarUst) {
        s.ekle(t + QStringLiteral("MIKTAR <= :SMIKTARUST"));
        s.deger(QStringLiteral("SMIKTARUST"), k.miktarUst->toString());
    }
}

QList<QPair<QString, QString>> stokKodlariVeAdlari(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT STOKKODU, STOKAD FROM STOK ORDER BY STOKKODU"));
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

} // namespace darvo::stock
