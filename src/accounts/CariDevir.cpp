#include "accounts/CariDevir.h"

#include "db/Connection.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>

namespace darvo {

namespace {

CariDevirEslestirme& kurulu()
{
    static CariDevirEslestirme e;
    return e;
}

} // namespace

void CariDevir::setEslestirme(CariDevirEslestirme e)
{
    kurulu() = std::move(e);
}

const CariDevirEslestirme& CariDevir::eslestirme()
{
    return kurulu();
}

std::optional<Decimal> CariDevir::gununKuru(const QSqlDatabase& db, int paraBirimi, const QDate& tarih)
{
    if (paraBirimi <= 0)
        return Decimal(1);
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KUR FROM KUR_HAREKET WHERE KURNO = ? AND TARIH = ?"),
                           {paraBirimi, tarih});
    if (q.next() && !q.value(0).isNull())
        return Decimal::fromVariant(q.value(0));
    return std::nullopt;
}

CariDevirBilgisi CariDevir::varsayilan(const QSqlDatabase& db, const QString& cariKod, int yil,
                                       std::optional<int> kullaniciMerkezi)
{
    CariDevirBilgisi b;
    b.cariKod = cariKod;
    b.tarih = b.vade = QDate(yil, 1, 1);
    b.sMerkezi = kullaniciMerkezi;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT PARABIRIMI FROM CARI_BASLIK WHERE CARIKOD = ?"), {cariKod});
    if (q.next())
        b.paraBirimi = q.value(0).toInt();
    if (b.paraBirimi > 0)
        if (auto kur = gununKuru(db, b.paraBirimi, b.tarih))
            b.paraKur = *kur;
    return b;
}

QString CariDevir::kontrol(const CariDevirBilgisi& b)
{
    if (!b.tarih.isValid() || !b.vade.isValid())
        return QStringLiteral("Tarih Uyumsuz İşlem Devam Edilemez!");
    return {};
}

void CariDevir::degistir(const QSqlDatabase& db, CariDevirBilgisi b)
{
    Transaction tr(db);
    yaz(db, std::move(b));
    tr.commit();
}

QPair<QString, QVariantList> CariDevir::degisenSatirlar(const CariDevirBilgisi& b)
{
    // The rows this change replaces (see the header). Found by the
    // account's index alone: the document index's ISLEMKODU 0 and the
    // centre index's empty centre each hold most openings of the firm, and
    // the engine, given them too, would read all of those for each account
    // (a year-end carry writes one per account).
    const QString hangileri = b.hepsiniDegistir ? QStringLiteral("CARIKOD = ? AND TIPI = 0 AND ISLEMKODU + 0 = 0")
                              : b.sMerkezi
                                  ? QStringLiteral("CARIKOD = ? AND PARABIRIMI = ? AND TIPI = 0 AND ISLEMKODU + 0 = 0 "
                                                   "AND (S_MERKEZI + 0 IS NULL OR S_MERKEZI + 0 = ?)")
                                  : QStringLiteral("CARIKOD = ? AND PARABIRIMI = ? AND TIPI = 0 AND ISLEMKODU + 0 = 0 "
                                                   "AND S_MERKEZI + 0 IS NULL");
    QVariantList anahtar{b.cariKod};
    if (!b.hepsiniDegistir) {
        anahtar << b.paraBirimi;
        if (b.sMerkezi)
            anahtar << *b.sMerkezi;
    }
    return {QStringLiteral("SELECT INDEXNO FROM CARI_HAREKET_AYRINTI WHERE ") + hangileri, anahtar};
}

void CariDevir::yaz(const QSqlDatabase& db, CariDevirBilgisi b)
{
    if (b.paraBirimi < 0)
        b.paraBirimi = 0;
    if (b.paraKur.sign() <= 0 || b.paraBirimi == 0)
        b.paraKur = Decimal(1);
    const QVariant merkez = b.sMerkezi ? QVariant(*b.sMerkezi) : QVariant(QMetaType::fromType<int>());
    const QDateTime tarih(b.tarih, QTime(0, 0));
    const QDateTime vade(b.vade, QTime(0, 0));
    const bool ikiTaraf = b.tlBorc.has_value() || b.tlAlacak.has_value();
    auto tl = [](const std::optional<Decimal>& d) {
        return d ? QVariant::fromValue(*d) : QVariant();
    };

    const CariDevirEslestirme& e = eslestirme();
    if (e.coz)
        e.coz(db, b.cariKod);

    QList<qint64> satirlar;
    {
        const auto [sql, anahtar] = degisenSatirlar(b);
        QSqlQuery q = runQuery(db, sql, anahtar);
        while (q.next())
            satirlar << q.value(0).toLongLong();
    }
    // The amounts are in the row's currency; the database works out the
    // firm's-currency side from the rate unless it is given. A row whose two
    // sides are both given is written anew: in place, the database would take
    // an unchanged currency side for one to work out again.
    // The movements are the database's to write: its procedures change the
    // opening rows.
    if (satirlar.size() == 1 && !ikiTaraf) {
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE CARI_DEVIR_DEGISTIR (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {satirlar.first(), b.paraBirimi, QVariant::fromValue(b.paraKur), QVariant::fromValue(b.borc),
                  QVariant::fromValue(b.alacak), tarih, vade, b.aciklama});
    } else {
        for (qint64 no : satirlar)
            runQuery(db, QStringLiteral("EXECUTE PROCEDURE CARI_DEVIR_SIL (?)"), {no});
        runQuery(db, QStringLiteral("EXECUTE PROCEDURE CARI_DEVIR_EKLE (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {b.paraBirimi, QVariant::fromValue(b.paraKur), b.cariKod, b.aciklama, QVariant::fromValue(b.borc),
                  QVariant::fromValue(b.alacak), tl(b.tlBorc), tl(b.tlAlacak), tarih, vade, merkez});
    }

    if (e.yenidenEslestir)
        e.yenidenEslestir(db, b.cariKod);
}

} // namespace darvo
