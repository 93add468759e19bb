#include "production/UretimMuadil.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo {

namespace {

QVariant miktarDegeri(const std::optional<Decimal>& d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

QVariant kodDegeri(const QString& kod)
{
    return kod.isEmpty() ? QVariant() : QVariant(kod);
}

// A recipe's detail rows by the key, code, name and amount `sql` selects
// first; stock rows (`stok`) add their warehouse and unit.
QList<MuadilSatiri> receteSatirlari(const QSqlDatabase& db, const QString& sql, qint64 recete, bool stok)
{
    QSqlQuery q = runQuery(db, sql, {recete});
    QList<MuadilSatiri> out;
    while (q.next()) {
        MuadilSatiri s;
        s.indexNo = q.value(0).toLongLong();
        s.kod = q.value(1).toString();
        s.ad = q.value(2).toString();
        s.miktar = Decimal::fromVariant(q.value(3));
        if (stok) {
            s.depo = q.value(4).toInt();
            s.birim = q.value(5).toString();
        }
        out.append(s);
    }
    return out;
}

QList<MuadilSatiri> stokSatirlari(const QSqlDatabase& db, const QString& tablo, qint64 recete)
{
    // The table name is one of the two the program passes below.
    return receteSatirlari(db,
                           QStringLiteral("SELECT R.INDEXNO, R.STOKKODU, S.STOKAD, R.MIKTAR, R.DEPO, B.BIRIMADI "
                                          "FROM %1 R LEFT JOIN STOK S ON S.STOKKODU = R.STOKKODU "
                                          "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                                          "WHERE R.LINEINDEX = ? ORDER BY R.INDEXNO")
                               .arg(tablo),
                           recete, true);
}

} // namespace

bool ReceteMuadilleri::degisik() const
{
    for (const QList<MuadilSatiri>* l : {&stoklar, &giderler, &urunler})
        for (const MuadilSatiri& s : *l)
            if (s.degisik())
                return true;
    return false;
}

ReceteMuadilleri receteMuadilleriOku(const QSqlDatabase& db, const QString& receteKodu)
{
    ReceteMuadilleri m;
    QSqlQuery r = runQuery(db, QStringLiteral("SELECT INDEXNO, RECETEKODU, RECETEADI FROM STOK_URETIM_RECETESI "
                                              "WHERE RECETEKODU = ?"),
                           {receteKodu});
    if (!r.next())
        return m;
    const qint64 recete = r.value(0).toLongLong();
    m.receteKodu = r.value(1).toString();
    m.receteAdi = r.value(2).toString();
    m.stoklar = stokSatirlari(db, QStringLiteral("STOK_URETIM_RECETESI_STOK"), recete);
    m.urunler = stokSatirlari(db, QStringLiteral("STOK_URETIM_RECETESI_URUN"), recete);
    m.giderler = receteSatirlari(db,
                                 QStringLiteral("SELECT R.INDEXNO, R.GIDERKODU, G.GIDERAD, R.TUTAR "
                                                "FROM STOK_URETIM_RECETESI_GIDER R "
                                                "LEFT JOIN GIDER_BASLIK G ON G.GIDERKODU = R.GIDERKODU "
                                                "WHERE R.LINEINDEX = ? ORDER BY R.INDEXNO"),
                                 recete, false);
    return m;
}

namespace {

// The recipe's detail tables with the columns that hold a substitute for
// the next run: the statement writing one row's substitute and the one
// clearing a whole recipe's, in the order they are written.
struct MuadilTablosu {
    const char* yaz;
    const char* bosalt;
    QList<MuadilSatiri> ReceteMuadilleri::*satirlar;
};

#define RECETE_SATIRLARI "WHERE LINEINDEX = (SELECT INDEXNO FROM STOK_URETIM_RECETESI WHERE RECETEKODU = ?)"
constexpr MuadilTablosu kMuadilTablolari[] = {
    {"UPDATE STOK_URETIM_RECETESI_STOK SET STOKKODU_TMP = ?, MIKTAR_TMP = ? WHERE INDEXNO = ?",
     "UPDATE STOK_URETIM_RECETESI_STOK SET STOKKODU_TMP = NULL, MIKTAR_TMP = NULL " RECETE_SATIRLARI,
     &ReceteMuadilleri::stoklar},
    {"UPDATE STOK_URETIM_RECETESI_URUN SET STOKKODU_TMP = ?, MIKTAR_TMP = ? WHERE INDEXNO = ?",
     "UPDATE STOK_URETIM_RECETESI_URUN SET STOKKODU_TMP = NULL, MIKTAR_TMP = NULL " RECETE_SATIRLARI,
     &ReceteMuadilleri::urunler},
    {"UPDATE STOK_URETIM_RECETESI_GIDER SET GIDERKODU_TMP = ?, TUTAR_TMP = ? WHERE INDEXNO = ?",
     "UPDATE STOK_URETIM_RECETESI_GIDER SET GIDERKODU_TMP = NULL, TUTAR_TMP = NULL " RECETE_SATIRLARI,
     &ReceteMuadilleri::giderler},
};
#undef RECETE_SATIRLARI

} // namespace

void muadilleriYaz(const QSqlDatabase& db, const ReceteMuadilleri& m)
{
    // Every row of the recipe is written, the unchanged ones with nulls, so
    // nothing left from an earlier run can slip into this one.
    muadilleriBosalt(db, m.receteKodu);
    for (const MuadilTablosu& t : kMuadilTablolari)
        for (const MuadilSatiri& s : m.*t.satirlar)
            if (s.degisik())
                runQuery(db, QLatin1String(t.yaz), {kodDegeri(s.yeniKod), miktarDegeri(s.yeniMiktar), s.indexNo});
}

void muadilleriBosalt(const QSqlDatabase& db, const QString& receteKodu)
{
    for (const MuadilTablosu& t : kMuadilTablolari)
        runQuery(db, QLatin1String(t.bosalt), {receteKodu});
}

MuadilliKayit::MuadilliKayit(const QSqlDatabase& db, Dataset& satirlar) : m_db(db)
{
    satirlar.beforePost += [this](Dataset& ds) {
        if (!m_bekleyen || ds.state() != Dataset::State::Insert)
            return;
        if (!m_bekleyen->degisik() || m_bekleyen->receteKodu != ds.text(QStringLiteral("RECETEKODU"))) {
            // Nothing changed, or the line names another recipe: the run is
            // the recipe's own.
            m_bekleyen.reset();
            ds.setValue(QStringLiteral("TMP_URETIM"), 0);
            return;
        }
        m_tr = std::make_unique<Transaction>(m_db);
        try {
            muadilleriYaz(m_db, *m_bekleyen);
        } catch (...) {
            m_tr.reset();
            throw;
        }
        ds.setValue(QStringLiteral("TMP_URETIM"), 1);
    };
    satirlar.afterPost += [this](Dataset&) {
        if (!m_tr)
            return;
        try {
            muadilleriBosalt(m_db, m_bekleyen->receteKodu);
            m_tr->commit();
        } catch (...) {
            m_tr.reset();
            throw;
        }
        m_tr.reset();
        m_bekleyen.reset();
    };
    // A refused insert takes the substitutes' writing back with it.
    satirlar.onWriteError += [this](Dataset&, const DatabaseError&) { m_tr.reset(); };
    satirlar.afterCancel += [this](Dataset&) {
        m_tr.reset();
        m_bekleyen.reset();
    };
}

MuadilliKayit::~MuadilliKayit() = default;

} // namespace darvo
