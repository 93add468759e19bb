#include "yearend/BakimIslemleri.h"

#include "accounts/CariKart.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "portfolio/Durumlar.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace darvo::yearend {

namespace {

const QString AdimBosluk = QStringLiteral("Cari Kod Boşlukları");

int etkilenen(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = runQuery(db, sql, values);
    return q.numRowsAffected();
}

// A catalogue name as a quoted identifier (names come from the catalogue,
// never from typed text).
QString tanitici(const QString& ad)
{
    QString s = ad.trimmed();
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString sagKirp(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString bosluksuz(const QString& s)
{
    return QString(s).remove(QLatin1Char(' '));
}

// An amount in its shortest text: "150", "12.5", "-0.29".
QString kisa(const Decimal& d)
{
    QString s = d.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// The tables that hold an account code in a text column CARIKOD (views,
// computed columns and the card itself left out), and the per-currency
// totals and month sums, which the movements' triggers move with them.
QStringList cariKodTablolari(const QSqlDatabase& db)
{
    return ilkSutun(db, QStringLiteral(
                         "SELECT TRIM(RF.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS RF "
                         "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                         "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                         "WHERE RF.RDB$FIELD_NAME = 'CARIKOD' AND R.RDB$VIEW_BLR IS NULL "
                         "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 "
                         "AND F.RDB$COMPUTED_BLR IS NULL AND F.RDB$FIELD_TYPE IN (14, 37) "
                         "AND RF.RDB$RELATION_NAME NOT IN ('CARI_BASLIK', 'CARI_HAREKET_AYRINTI_TOPLAM', 'CARI_HAREKET_AY') "
                         "ORDER BY 1"));
}

// The portfolio's columns that hold an account code.
constexpr std::pair<const char*, const char*> kPortfoyCariKolonlari[] = {
    {"CEKLER_ALINAN", "ALINANKISI"},   {"CEKLER_ALINAN", "CIROKISI"},    {"SENETLER_ALINAN", "ALINANKISI"},
    {"SENETLER_ALINAN", "CIROKISI"},   {"CEKLER_VERILEN", "VERILENKISI"}, {"SENETLER_VERILEN", "VERILENKISI"},
};

// Moves every row of account `eski` to the code `yeni`: the card copied
// under the new code, every table's rows moved to it, the old card removed.
// The copy is active while the rows move (a passive account takes no
// document rows) and takes the old card's state back at the end.
void cariKoduDegistir(const QSqlDatabase& db, const QString& eski, const QString& yeni, const QStringList& tablolar)
{
    const QStringList kolonlar = yazilabilirKolonlar(db, QStringLiteral("CARI_BASLIK"));
    QStringList hedef, kaynak;
    QVariantList degerler;
    for (const QString& k : kolonlar) {
        hedef << tanitici(k);
        if (k == QStringLiteral("CARIKOD")) {
            kaynak << QStringLiteral("CAST(? AS VARCHAR(17))");
            degerler << yeni;
        } else if (k == QStringLiteral("INDEXNO")) {
            kaynak << QStringLiteral("NULL");
        } else if (k == QStringLiteral("AKTIF")) {
            kaynak << QStringLiteral("1");
        } else if (k == QStringLiteral("TOPLAMBORC") || k == QStringLiteral("TOPLAMALACAK")) {
            // Totals on a new card would be taken for an opening balance.
            kaynak << QStringLiteral("0");
        } else {
            kaynak << QStringLiteral("C.") + tanitici(k);
        }
    }
    degerler << eski;
    runQuery(db,
             QStringLiteral("INSERT INTO CARI_BASLIK (%1) SELECT %2 FROM CARI_BASLIK C WHERE C.CARIKOD = ?")
                 .arg(hedef.join(QStringLiteral(", ")), kaynak.join(QStringLiteral(", "))),
             degerler);
    // A transfer line (kind 4) names its other account in PORTFOYNO; the
    // slip's posting moves that side's movements to the new code when the
    // line changes, so this comes before the movements are moved below.
    runQuery(db, QStringLiteral("UPDATE CARI_BORDRO_HAREKET SET PORTFOYNO = ? WHERE ISLEMKODU = 4 AND PORTFOYNO = ?"),
             {yeni, eski});
    for (const QString& t : tablolar)
        runQuery(db, QStringLiteral("UPDATE %1 SET CARIKOD = ? WHERE CARIKOD = ?").arg(tanitici(t)), {yeni, eski});
    // The cheques and notes name the account as their holder under other
    // column names: who gave a received item, who it was endorsed to, who a
    // firm's own item was given to. They move with the account (the risk
    // of step 6 follows ALINANKISI).
    for (const auto& [tablo, kolon] : kPortfoyCariKolonlari)
        runQuery(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(tablo), QLatin1String(kolon)),
                 {yeni, eski});
    runQuery(db,
             QStringLiteral("UPDATE CARI_BASLIK SET AKTIF = (SELECT O.AKTIF FROM CARI_BASLIK O WHERE O.CARIKOD = ?) "
                            "WHERE CARIKOD = ?"),
             {eski, yeni});
    runQuery(db, QStringLiteral("DELETE FROM CARI_BASLIK WHERE CARIKOD = ?"), {eski});
}

} // namespace

QList<BakimListesi> BakimIslemleri::listeler()
{
    return {
        {QStringLiteral("SELECT CARIKOD, ADISOYADI FROM CARI_BASLIK ORDER BY ISTEL, CARIKOD"),
         {{QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")}, {QStringLiteral("ADISOYADI"), QStringLiteral("Ad Soyad")}}},
        {QStringLiteral("SELECT STOKKODU, STOKAD FROM STOK ORDER BY STOKKODU"),
         {{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")}, {QStringLiteral("STOKAD"), QStringLiteral("Stok Adı")}}},
        {QStringLiteral("SELECT INDEXNO, FATNO, GENELTOPLAM FROM FATURA ORDER BY INDEXNO"),
         {{QStringLiteral("INDEXNO"), QStringLiteral("INDEXNO")},
          {QStringLiteral("FATNO"), QStringLiteral("FATNO")},
          {QStringLiteral("GENELTOPLAM"), QStringLiteral("GENELTOPLAM"), 2}}},
        {QStringLiteral("SELECT INDEXNO, BANKAADI, SUBEADI FROM BANKA ORDER BY INDEXNO"),
         {{QStringLiteral("INDEXNO"), QStringLiteral("Sıra No")},
          {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
          {QStringLiteral("SUBEADI"), QStringLiteral("Şube")}}},
        {QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL ORDER BY PERSONELKODU"),
         {{QStringLiteral("PERSONELKODU"), QStringLiteral("Kodu")},
          {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")}}},
        {QStringLiteral("SELECT PORTFOYNO, ACIKLAMA FROM SENETLER_ALINAN ORDER BY PORTFOYNO"),
         {{QStringLiteral("PORTFOYNO"), QStringLiteral("Portföyno")},
          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}}},
        {QStringLiteral("SELECT RDB$GENERATOR_ID AS ID, TRIM(RDB$GENERATOR_NAME) AS ADI FROM RDB$GENERATORS "
                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$GENERATOR_NAME"),
         {{QStringLiteral("ID"), QStringLiteral("ID")}, {QStringLiteral("ADI"), QStringLiteral("ADI")}}},
    };
}

// ---------------------------------------------------------------- accounts

QStringList BakimIslemleri::boslukCakismalari() const
{
    // Codes that differ only in trailing blanks are one code to the
    // database; blanks inside a code make a different one.
    QMap<QString, QStringList> hedefler; // blank-free code -> the codes that become it
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK"));
    while (q.next()) {
        const QString kod = sagKirp(q.value(0).toString());
        hedefler[bosluksuz(kod)] << kod;
    }
    QStringList cakisma;
    for (auto it = hedefler.cbegin(); it != hedefler.cend(); ++it) {
        if (it.key().isEmpty()) {
            for (const QString& k : it.value())
                cakisma << QStringLiteral("\"%1\" -> boş kod").arg(k);
        } else if (it.value().size() > 1) {
            QStringList kodlar = it.value();
            kodlar.sort();
            for (const QString& k : kodlar)
                if (k != it.key())
                    cakisma << QStringLiteral("\"%1\" -> \"%2\"").arg(k, it.key());
        }
    }
    return cakisma;
}

CariOnarimSonucu BakimIslemleri::cariOnar(bool bosluklar, DevirIlerlemesi& ilerleme)
{
    CariOnarimSonucu s;
    if (bosluklar) {
        const QStringList cakisma = boslukCakismalari();
        if (!cakisma.isEmpty())
            throw DevirHatasi(AdimBosluk, cakisma.first(),
                              QStringLiteral("Boşluklar silinince iki cari kod birleşir; hiçbir kod değiştirilmedi: ") +
                                  cakisma.join(QStringLiteral(", ")));
    }

    Transaction tr(m_db);

    // 1. Blanks out of the account codes, each account moved whole.
    if (bosluklar) {
        const QStringList kodlar = ilkSutun(
            m_db, QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK WHERE POSITION(' ' IN TRIM(TRAILING FROM CARIKOD)) > 0 "
                                 "ORDER BY CARIKOD"));
        const QStringList tablolar = cariKodTablolari(m_db);
        ilerleme.adimBasla(AdimBosluk, kodlar.size());
        for (const QString& kod : kodlar) {
            ilerleme.satir(kod);
            cariKoduDegistir(m_db, kod, bosluksuz(kod), tablolar);
            ++s.bosluguSilinen;
        }
    }

    // 2. Slip lines whose account movement is missing: posted again by the
    // slip's own posting, which writes every movement of the line in place.
    {
        QSqlQuery q = runQuery(
            m_db,
            QStringLiteral(
                "SELECT L.INDEXNO, H.BORDRONO FROM CARI_BORDRO_HAREKET L "
                "JOIN CARI_BORDRO H ON H.INDEXNO = L.LINEINDEX "
                "WHERE H.BORDROTIPI IN (1, 2) AND L.TUTARI <> 0 "
                "AND (NOT EXISTS (SELECT 1 FROM CARI_HAREKET M WHERE M.ISLEMKODU = IIF(H.BORDROTIPI = 1, 4, 3) "
                "AND M.ISLEMNO = L.INDEXNO) "
                "OR NOT EXISTS (SELECT 1 FROM CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = IIF(H.BORDROTIPI = 1, 4, 3) "
                "AND A.ISLEMNO = L.INDEXNO)) "
                "ORDER BY H.INDEXNO, L.INDEXNO"));
        QList<QPair<qint64, QString>> satirlar;
        while (q.next())
            satirlar.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
        ilerleme.adimBasla(QStringLiteral("Bordro Hareketleri"), satirlar.size());
        for (const auto& [satir, bordro] : satirlar) {
            ilerleme.satir(bordro + QStringLiteral(" / ") + QString::number(satir));
            runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE CARI_BORDRO_SATIR_ISLE (?, 0)"), {satir});
            ++s.yenidenIslenen;
        }
    }

    // 3. Zero opening rows beside the one real opening row of the same
    // account and currency (a repeated carry): removed.
    {
        QSqlQuery q = runQuery(
            m_db, QStringLiteral("SELECT CARIKOD, PARABIRIMI FROM CARI_HAREKET_AYRINTI WHERE TIPI = 0 "
                                 "GROUP BY CARIKOD, PARABIRIMI HAVING COUNT(*) > 1 AND "
                                 "SUM(IIF(BORC = 0 AND ALACAK = 0 AND KBORC = 0 AND KALACAK = 0, 1, 0)) = COUNT(*) - 1"));
        QList<QPair<QString, int>> gruplar;
        while (q.next())
            gruplar.append({q.value(0).toString(), q.value(1).toInt()});
        ilerleme.adimBasla(QStringLiteral("Devir Satırları"), gruplar.size());
        for (const auto& [kod, pb] : gruplar) {
            ilerleme.satir(kod.trimmed() + QStringLiteral(" / ") + QString::number(pb));
            s.silinenAcilis += etkilenen(
                m_db, QStringLiteral("DELETE FROM CARI_HAREKET_AYRINTI WHERE CARIKOD = ? AND PARABIRIMI = ? AND TIPI = 0 "
                                     "AND BORC = 0 AND ALACAK = 0 AND KBORC = 0 AND KALACAK = 0"),
                {kod, pb});
        }
    }

    // 4. Rows in the account's own currency whose detail row is gone.
    s.silinenKurlu = etkilenen(
        m_db, QStringLiteral("DELETE FROM CARI_HAREKET_KURLU K WHERE K.AYRINTI_INDEXNO IS NULL OR NOT EXISTS "
                             "(SELECT 1 FROM CARI_HAREKET_AYRINTI A WHERE A.INDEXNO = K.AYRINTI_INDEXNO)"));

    // 5. Totals and running balances from the movements, account by account.
    const QStringList hesaplar = ilkSutun(m_db, QStringLiteral("SELECT CARIKOD FROM CARI_BASLIK ORDER BY CARIKOD"));
    ilerleme.adimBasla(QStringLiteral("Cari Toplamları"), hesaplar.size());
    for (const QString& kod : hesaplar) {
        ilerleme.satir(kod.trimmed());
        runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE (?)"), {kod});
        runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE CARI_BAKIYE_AYRINTI (?)"), {kod});
    }

    // 6. Risk: received cheques and notes still counted against the account
    // (in the portfolio, endorsed and not yet dropped from the risk, at a
    // bank, bounced).
    ilerleme.adimBasla(QStringLiteral("Cari Risk"), hesaplar.size());
    for (const QString& kod : hesaplar) {
        ilerleme.satir(kod.trimmed());
        const QString risk = cekSenetRiskiIfadesi(QStringLiteral("C.CARIKOD"));
        s.duzeltilenRisk += etkilenen(
            m_db,
            QStringLiteral("UPDATE CARI_BASLIK C SET C.RISK = %1 WHERE C.CARIKOD = ? AND C.RISK IS DISTINCT FROM %1")
                .arg(risk),
            {kod});
    }

    tr.commit();
    return s;
}

// ------------------------------------------------------------------- stock

void BakimIslemleri::stokOnar(DevirIlerlemesi& ilerleme)
{
    Transaction tr(m_db);
    const QStringList stoklar = ilkSutun(m_db, QStringLiteral("SELECT STOKKODU FROM STOK ORDER BY STOKKODU"));
    ilerleme.adimBasla(QStringLiteral("Stok Miktarları"), stoklar.size());
    for (const QString& kod : stoklar) {
        ilerleme.satir(kod.trimmed());
        runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE STOK_BAKIYE (?)"), {kod});
    }
    tr.commit();
}

// ---------------------------------------------------------------- invoices

QStringList BakimIslemleri::faturaKontrol(DevirIlerlemesi& ilerleme) const
{
    struct Fatura {
        qint64 no;
        int tip;
        QString fatno;
        Decimal genel;
    };
    QList<Fatura> faturalar;
    {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT INDEXNO, TIP, FATNO, GENELTOPLAM FROM FATURA ORDER BY INDEXNO"));
        while (q.next())
            faturalar.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                              Decimal::fromVariant(q.value(3))});
    }
    QStringList memo;
    ilerleme.adimBasla(QStringLiteral("Fatura Kontrolü"), faturalar.size());
    for (const Fatura& f : faturalar) {
        ilerleme.satir(f.fatno);
        // The account rows of an invoice: 1 on a sale, 2 on a purchase.
        const int kod = f.tip == 2 ? 1 : 2;

        // Stock: every line that moves goods (not one carried from a
        // dispatch note) has its movement, of the line's quantity.
        QSqlQuery s = runQuery(
            m_db,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM FATURA_HAREKET L WHERE L.LINEINDEX = ? AND L.IRS_NO IS NULL), "
                           "(SELECT COALESCE(SUM(L.MIKTAR), 0) FROM FATURA_HAREKET L WHERE L.LINEINDEX = ? "
                           "AND L.IRS_NO IS NULL), "
                           "(SELECT COUNT(*) FROM FATURA_HAREKET L JOIN STOK_HAREKET H ON H.ISLEMTURU = 1 "
                           "AND H.LINEINDEX = L.INDEXNO WHERE L.LINEINDEX = ?), "
                           "(SELECT COALESCE(SUM(H.MIKTAR), 0) FROM FATURA_HAREKET L JOIN STOK_HAREKET H "
                           "ON H.ISLEMTURU = 1 AND H.LINEINDEX = L.INDEXNO WHERE L.LINEINDEX = ?) FROM RDB$DATABASE"),
            {f.no, f.no, f.no, f.no});
        s.next();
        const qint64 stokSatir = s.value(0).toLongLong(), stokHareket = s.value(2).toLongLong();
        const Decimal satirMiktar = Decimal::fromVariant(s.value(1)), hareketMiktar = Decimal::fromVariant(s.value(3));
        if (stokSatir != stokHareket)
            memo << QStringLiteral("Hareket Farkı S>F FatNo = ") + f.fatno;
        if (satirMiktar != hareketMiktar)
            memo << QStringLiteral("Miktar Farkı S>F FatNo = ") + f.fatno + QStringLiteral("  ") + kisa(hareketMiktar) +
                        QStringLiteral("<>") + kisa(satirMiktar);

        // Account: every stock and service line has its detail row, the
        // invoice its general movement (none while its total is 0), and
        // both come to the grand total.
        QSqlQuery c = runQuery(
            m_db,
            QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM FATURA_HAREKET L WHERE L.LINEINDEX = ?) "
                "+ (SELECT COUNT(*) FROM FATURA_MASRAF L WHERE L.LINEINDEX = ?), "
                "(SELECT COUNT(*) FROM FATURA_HAREKET L WHERE L.LINEINDEX = ? AND EXISTS (SELECT 1 FROM "
                "CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = ? AND A.ISLEMNO = L.INDEXNO)) "
                "+ (SELECT COUNT(*) FROM FATURA_MASRAF L WHERE L.LINEINDEX = ? AND EXISTS (SELECT 1 FROM "
                "CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = ? AND A.ISLEMNO = L.INDEXNO)), "
                "(SELECT COUNT(*) FROM CARI_HAREKET M WHERE M.ISLEMKODU = ? AND M.ISLEMNO = ?), "
                "(SELECT COALESCE(SUM(M.BORC + M.ALACAK), 0) FROM CARI_HAREKET M WHERE M.ISLEMKODU = ? "
                "AND M.ISLEMNO = ?), "
                "(SELECT COALESCE(SUM(A.BORC - A.ALACAK), 0) FROM CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = ? "
                "AND (A.ISLEMNO = ? OR A.ISLEMNO IN (SELECT L.INDEXNO FROM FATURA_HAREKET L WHERE L.LINEINDEX = ?) "
                "OR A.ISLEMNO IN (SELECT L.INDEXNO FROM FATURA_MASRAF L WHERE L.LINEINDEX = ?))) "
                "FROM RDB$DATABASE"),
            {f.no, f.no, f.no, kod, f.no, kod, kod, f.no, kod, f.no, kod, -f.no, f.no, f.no});
        c.next();
        const qint64 satirlar = c.value(0).toLongLong(), satirHareketi = c.value(1).toLongLong();
        const qint64 genelHareket = c.value(2).toLongLong();
        const Decimal genelTutar = Decimal::fromVariant(c.value(3));
        Decimal ayrinti = Decimal::fromVariant(c.value(4));
        if (ayrinti < Decimal())
            ayrinti = Decimal() - ayrinti; // a purchase or a return: the credit side
        const bool genelBeklenir = !(f.genel == Decimal());
        if (satirlar != satirHareketi || (genelHareket > 0) != genelBeklenir)
            memo << QStringLiteral("Hareket Farkı C>F FatNo = ") + f.fatno;
        if (genelTutar != f.genel)
            memo << QStringLiteral("Tutar Farkı C>F FatNo = ") + f.fatno + QStringLiteral("  ") + kisa(genelTutar) +
                        QStringLiteral("<>") + kisa(f.genel);
        if (ayrinti != f.genel)
            memo << QStringLiteral("Tutar Farkı C>F FatNo = ") + f.fatno + QStringLiteral("  ") + kisa(ayrinti) +
                        QStringLiteral("<>") + kisa(f.genel);
    }
    return memo;
}

// ---------------------------------------------------- cheques and notes

EvrakTemizligiSonucu BakimIslemleri::bosEvrakSil(DevirIlerlemesi& ilerleme)
{
    // An item without amount that has no history and that no slip line
    // names; a received one another workstation is entering right now (its
    // attachment still alive) stays.
    const QString canli = QStringLiteral(" AND ") + attachmentGoneCondition(QStringLiteral("C.OLUSTURAN_BAGLANTI"));
    using portfolio::EvrakTuru;
    EvrakTemizligiSonucu s;
    const std::pair<EvrakTuru, int*> turler[] = {{EvrakTuru::AlinanSenet, &s.senetAlinan},
                                                 {EvrakTuru::VerilenSenet, &s.senetVerilen},
                                                 {EvrakTuru::AlinanCek, &s.cekAlinan},
                                                 {EvrakTuru::VerilenCek, &s.cekVerilen}};
    Transaction tr(m_db);
    ilerleme.adimBasla(QStringLiteral("Boş Çek / Senet"), 4);
    for (const auto& [tur, silinen] : turler) {
        const auto& t = portfolio::tablo(tur);
        const QString anahtar = QStringLiteral("C.") + QLatin1String(t.anahtar);
        // Slip lines name an item by text; an issued cheque's number is text already.
        const QString bordrodaki = tur == EvrakTuru::VerilenCek ? anahtar
                                                                : QStringLiteral("CAST(%1 AS VARCHAR(17))").arg(anahtar);
        ilerleme.satir(QLatin1String(t.tablo));
        *silinen = etkilenen(
            m_db, QStringLiteral("DELETE FROM %1 C WHERE COALESCE(C.TUTAR, 0) = 0 "
                                 "AND NOT EXISTS (SELECT 1 FROM %2 H WHERE H.%3 = %4) "
                                 "AND NOT EXISTS (SELECT 1 FROM CARI_BORDRO_HAREKET L WHERE L.ISLEMKODU = %5 "
                                 "AND L.PORTFOYNO = %6)")
                          .arg(QLatin1String(t.tablo), QLatin1String(t.hareket), QLatin1String(t.anahtar), anahtar)
                          .arg(portfolio::cek(tur) ? 1 : 2)
                          .arg(bordrodaki)
                      + (portfolio::alinan(tur) ? canli : QString()));
    }
    tr.commit();
    return s;
}

// -------------------------------------------------------------- generators

namespace {

// The generators the program has always reset, with the table and column
// whose keys each one gives (column INDEXNO unless named).
struct BilinenArtirim {
    const char* tablo;
    const char* kolon;
    const char* uretec;
};
constexpr BilinenArtirim BilinenArtirimlar[] = {
    {"BANKA_BORDRO", "INDEXNO", "BANKA_BORDRO"},
    {"BANKA_HAREKET", "INDEXNO", "BANKAHAREKET"},
    {"BANKA_VISA", "INDEXNO", "BANKA_VISA"},
    {"BANKA_VISA_ISLEMLERI_H", "INDEXNO", "VISA_HAREKET"},
    {"CARI_BORDRO", "INDEXNO", "CARI_BORDRO"},
    {"CARI_BORDRO_HAREKET", "INDEXNO", "CARI_BORDRO_HAREKET"},
    {"CARI_HAREKET", "INDEXNO", "CARIHAREKET"},
    {"CARI_HAREKET_AYRINTI", "INDEXNO", "CARIHAREKET_AYRINTI"},
    {"CARI_FIYAT", "INDEXNO", "GEN_CARI_FIYAT_ID"},
    {"CEKLER_ALINAN", "PORTFOYNO", "CEKPORTFOYNO"},
    {"CEKSENET_ISLEMLERI_HAREKET", "INDEXNO", "CEK_SENET_ISLEM_HAREKET"},
    {"FATURA", "INDEXNO", "FATURA"},
    {"FATURA_HAREKET", "INDEXNO", "FATURAHAREKET"},
    {"GIDER_HAREKET", "INDEXNO", "GIDER_HAREKET"},
    {"KASA", "INDEXNO", "KASAINDEX"},
    {"KASA_HAREKET", "INDEXNO", "KASA_HAREKET"},
    {"PERSONEL_HAREKET", "INDEXNO", "PERSONEL_HAREKET"},
    {"PERSONEL_SATIS", "INDEXNO", "PERSONEL_SATIS"},
    {"SENETLER_ALINAN", "PORTFOYNO", "SENETPORTFOYNO"},
    {"SENETLER_VERILEN", "INDEXNO", "SENETFIRMA"},
    {"STOK_HAREKET", "INDEXNO", "STOKHAREKET"},
    {"FATURA_MASRAF", "INDEXNO", "FATURA_MASRAF"},
    {"GELIR_BORDRO", "INDEXNO", "GELIR_BORDRO"},
    {"GELIR_HAREKET", "INDEXNO", "GELIR_HAREKET"},
    {"GIDER_BORDRO", "INDEXNO", "GIDER_BORDRO"},
    {"ARAC_KARTI", "INDEXNO", "ARAC_INDEXNO"},
    {"CARI_HAREKET_KURLU", "INDEXNO", "CARIHAREKET_KURLU"},
    {"STOK_MUADIL", "INDEXNO", "GEN_STOK_MUADIL_ID"},
    {"STOK_URETIM_EMRI_FISI", "INDEXNO", "GEN_STOK_URETIM_EMRI_FISI_ID"},
    {"STOK_URETIM_EMRI_FISI_HAREKET", "INDEXNO", "GEN_STOK_URETIM_EMRI_HAREKET_ID"},
    {"STOK_URETIM_FISI_HAREKET", "INDEXNO", "GEN_STOK_URETIM_FISI_HAREKET_ID"},
    {"STOK_URETIM_FISI", "INDEXNO", "GEN_STOK_URETIM_FISI_ID"},
    {"STOK_URETIM_GRUP", "INDEXNO", "GEN_STOK_URETIM_GRUP_ID"},
    {"STOK_URETIM_RECETESI", "INDEXNO", "GEN_STOK_URETIM_RECETESI_ID"},
    {"STOK_URETIM_TIPI", "INDEXNO", "GEN_STOK_URETIM_TIPI_ID"},
    {"STOK_URETIM_RECETESI_GIDER", "INDEXNO", "GEN_URETIM_RECETESI_GIDER_ID"},
    {"STOK_URETIM_RECETESI_STOK", "INDEXNO", "GEN_URETIM_RECETESI_STOK_ID"},
    {"STOK_URETIM_RECETESI_URUN", "INDEXNO", "GEN_URETIM_RECETESI_URUN_ID"},
    {"IRSALIYE", "INDEXNO", "IRSALIYE"},
    {"IRSALIYE_HAREKET", "INDEXNO", "IRSALIYE_HAREKET"},
};

bool tamSayiKolonu(const QSqlDatabase& db, const QString& tablo, const QString& kolon)
{
    // SMALLINT 7, INTEGER 8, BIGINT 16 (no scale: not a NUMERIC).
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS RF "
                                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                          "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                          "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ? "
                                          "AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
                                          "AND F.RDB$FIELD_TYPE IN (7, 8, 16) AND COALESCE(F.RDB$FIELD_SCALE, 0) = 0"),
                           {tablo, kolon});
    return q.next();
}

} // namespace

QList<ArtirimTanimi> BakimIslemleri::artirimlar() const
{
    // The generators of the catalogue, by upper-cased name.
    QHash<QString, QString> uretecler;
    for (const QString& ad : ilkSutun(m_db, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        uretecler.insert(ad.toUpper(), ad);

    QList<ArtirimTanimi> out;
    QSet<QString> gorulen;
    const auto ekle = [&](const QString& tablo, const QString& kolon, const QString& uretec) {
        const QString u = uretecler.value(uretec.toUpper());
        if (u.isEmpty())
            return;
        const QString anahtar = tablo + QLatin1Char('.') + kolon + QLatin1Char('.') + u;
        if (gorulen.contains(anahtar) || !tamSayiKolonu(m_db, tablo, kolon))
            return;
        gorulen.insert(anahtar);
        out.append({tablo, kolon, u});
    };

    // Every column a trigger fills from a generator ("NEW.X = NEXT VALUE FOR
    // G" or "NEW.X = GEN_ID(G, 1)"), as the schema writes it.
    static const QRegularExpression atama(
        QStringLiteral(R"(NEW\.("?)([A-Z0-9_$]+)\1\s*=\s*(?:NEXT\s+VALUE\s+FOR\s+("?)([A-Z0-9_$]+)\3|GEN_ID\s*\(\s*("?)([A-Z0-9_$]+)\5\s*,\s*1\s*\)))"),
        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT TRIM(T.RDB$RELATION_NAME), T.RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS T "
                                                "WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND T.RDB$RELATION_NAME IS NOT NULL "
                                                "ORDER BY T.RDB$RELATION_NAME, T.RDB$TRIGGER_NAME"));
    while (q.next()) {
        const QString tablo = q.value(0).toString();
        const QString kaynak = q.value(1).toString();
        for (auto it = atama.globalMatch(kaynak); it.hasNext();) {
            const auto m = it.next();
            const QString uretec = m.captured(4).isEmpty() ? m.captured(6) : m.captured(4);
            ekle(tablo, m.captured(2).toUpper(), uretec);
        }
    }
    // And the pairs the program has always reset, where the schema has them.
    for (const BilinenArtirim& b : BilinenArtirimlar)
        ekle(QString::fromLatin1(b.tablo), QString::fromLatin1(b.kolon), QString::fromLatin1(b.uretec));
    return out;
}

QList<ArtirimSonucu> BakimIslemleri::artirimlariDuzelt(DevirIlerlemesi& ilerleme)
{
    // A generator may give the keys of several tables (one numbers all four
    // cheque and note histories): it goes past the largest of them all.
    QMap<QString, QList<ArtirimTanimi>> uretecler;
    for (const ArtirimTanimi& a : artirimlar())
        uretecler[a.uretec].append(a);

    QList<ArtirimSonucu> out;
    ilerleme.adimBasla(QStringLiteral("Artırımlar"), uretecler.size());
    for (auto it = uretecler.cbegin(); it != uretecler.cend(); ++it) {
        ilerleme.satir(it.key());
        ArtirimSonucu s;
        s.uretec = it.key();
        for (const ArtirimTanimi& a : it.value()) {
            QSqlQuery m = runQuery(m_db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(tanitici(a.kolon), tanitici(a.tablo)));
            if (m.next() && !m.isNull(0))
                s.enBuyuk = std::max(s.enBuyuk, m.value(0).toLongLong());
        }
        QSqlQuery g = runQuery(m_db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(tanitici(it.key())));
        g.next();
        s.onceki = g.value(0).toLongLong();
        s.sonraki = s.onceki;
        if (s.enBuyuk > s.onceki) {
            // Moved by the difference: another workstation taking a key
            // meanwhile only moves it further.
            QSqlQuery y = runQuery(m_db, QStringLiteral("SELECT GEN_ID(%1, CAST(? AS BIGINT)) FROM RDB$DATABASE")
                                             .arg(tanitici(it.key())),
                                   {s.enBuyuk - s.onceki});
            y.next();
            s.sonraki = y.value(0).toLongLong();
        }
        out.append(s);
    }
    return out;
}

} // namespace darvo::yearend
