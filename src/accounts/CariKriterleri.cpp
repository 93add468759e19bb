/*
 * Builds the selection boxes the current-account reports share and turns the user's choices back
 * into typed values. cariKriterleri makes one criterion per set flag, under fixed keys such as
 * "cari" and "ozelkod1"; cariKriteri and cariTarihleri later read the chosen values by those same
 * keys, so a key changed on one side must change on the other. The account box draws its choices
 * from cariKodlariVeAdlari. Nothing is kept between the calls.
 */
#include "accounts/CariKriterleri.h"

#include "db/Connection.h"
#include "shell/ShellLookups.h"

#include <QSqlQuery>

namespace darvo {

using report::Criterion;

QStringList bakiyeDurumSecenekleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Borç Bakiyesi Verenler "), QStringLiteral("Alacak Bakiyesi Verenler "),
            QStringLiteral("Bakiyesi Olanlar")};
}

QList<Criterion> cariKriterleri(unsigned kutular, const QStringList& bakiyeSecenekleri)
{
    QList<Criterion> k;
    if (kutular & CariKriterKutulari::Kod)
        k << Criterion::codeRange(QStringLiteral("cari"), QString(), report::accountChoices(&cariKodlariVeAdlari), {},
                                  {QStringLiteral("Cari Kod :"), QStringLiteral("Cari Adı :")});
    if (kutular & CariKriterKutulari::OzelKodlar)
        for (int i = 1; i <= 4; ++i)
            k << Criterion::combo(QStringLiteral("ozelkod%1").arg(i), QStringLiteral("Özel Kod %1 :").arg(i),
                                  report::lookupChoices({Lookup::AccountSpecialCodes, i}), QStringLiteral("<Seçimsiz>"));
    if (kutular & CariKriterKutulari::Tarih)
        k << Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Hareket Tarihleri "), Criterion::CheckBox,
                                  false, report::StartDay::YearStart, report::StartDay::Today);
    if (kutular & CariKriterKutulari::Bakiye)
        k << Criterion::radio(QStringLiteral("bakiye"), QStringLiteral("Bakiye Durum"), bakiyeSecenekleri);
    if (kutular & CariKriterKutulari::Sinir)
        k << Criterion::textRange(QStringLiteral("sinir"), QStringLiteral("Bakiyesi  :"), 20)
                 .typedAs({QStringLiteral("den Büyük "), QStringLiteral("den Küçük Olanlar ")});
    return k;
}

CariListeKriteri cariKriteri(const report::Criteria& c)
{
    CariListeKriteri k;
    k.durum = CariListeKriteri::Durum::Hepsi;
    k.kodBas = c.from(QStringLiteral("cari")).toString();
    k.kodBit = c.to(QStringLiteral("cari")).toString();
    for (int i = 0; i < 4; ++i)
        k.ozelKod[i] = c.text(QStringLiteral("ozelkod%1").arg(i + 1));
    // The option's position is cast straight to Bakiye, so any option texts passed to
    // cariKriterleri must follow the enum's order. Without the box, k.bakiye keeps its default; an
    // index outside 0 to 3 is clamped.
    if (c.contains(QStringLiteral("bakiye")))
        k.bakiye = CariListeKriteri::Bakiye(qBound(0, c.choice(QStringLiteral("bakiye")), 3));
    k.bakiyeUstu = c.from(QStringLiteral("sinir")).toString();
    k.bakiyeAlti = c.to(QStringLiteral("sinir")).toString();
    return k;
}

CariTarihAraligi cariTarihleri(const report::Criteria& c)
{
    CariTarihAraligi t;
    t.baslangic = c.from(QStringLiteral("tarih")).toDate();
    t.bitis = c.to(QStringLiteral("tarih")).toDate();
    // An unticked box or one missing date turns the whole range off; callers must test var before
    // using either date.
    t.var = c.isOn(QStringLiteral("tarih")) && t.baslangic.isValid() && t.bitis.isValid();
    return t;
}

QList<QPair<QString, QString>> cariKodlariVeAdlari(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CARIKOD, ADISOYADI FROM CARI_BASLIK ORDER BY CARIKOD"));
    while (q.next())
        l.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return l;
}

} // namespace darvo
