/*
 * Reads bank slips with their lines, builds the criteria that select them, and lays one slip out
 * as text. Both readers, by key and by condition, share one header query and go through baslikOku
 * and then satirlariOku, so a slip looks the same whichever way it was read. The criteria
 * functions add SQL fragments and their bound values to an SqlKosulu, written against the header
 * query's alias B. bankaFisMetni does no reading: it combines a loaded slip with a layout.
 */
#include "treasury/BankaFisMetni.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "report/SlipLayouts.h"

#include <QSqlQuery>

#include <algorithm>

namespace darvo::treasury {

namespace {

// baslikOku reads these columns by position, 0 to 10, and both readers copy exactly eleven values.
// A column added or moved here must be followed in all three places. The left join keeps a slip
// whose bank card does not exist.
const QString kBaslikSql = QStringLiteral(
    "SELECT B.INDEXNO, B.BORDROTIPI, B.BANKAKOD, K.BANKAADI, K.SUBEADI, K.HESAPNO, B.BORDRONO, B.OZELKOD, "
    "B.ACIKLAMA, B.TARIH, B.TOPLAMTUTAR FROM BANKA_BORDRO B LEFT JOIN BANKA K ON K.BANKAKODU = B.BANKAKOD");

BankaFisBilgisi baslikOku(const QVariantList& r)
{
    BankaFisBilgisi f;
    f.indexNo = r[0].toLongLong();
    f.bordroTipi = r[1].toInt();
    f.bankaKodu = r[2].toString().trimmed();
    f.bankaAdi = r[3].toString().trimmed();
    f.sube = r[4].toString().trimmed();
    f.hesapNo = r[5].toString().trimmed();
    f.bordroNo = r[6].toString().trimmed();
    f.ozelKod = r[7].toString().trimmed();
    f.fisNotu = r[8].toString().trimmed();
    f.tarih = r[9].toDate();
    f.toplam = Decimal::fromVariant(r[10]);
    return f;
}

// Appends the slip's lines in INDEXNO order. f.indexNo must already be filled, as it is the key
// that LINEINDEX is compared with. A line whose type or currency has no record is kept, with an
// empty name.
void satirlariOku(const QSqlDatabase& db, BankaFisBilgisi& f)
{
    QSqlQuery l = runQuery(db,
                           QStringLiteral("SELECT T.ADI, L.PORTFOYNO, L.ACIKLAMA, L.VADE, L.TUTARI, U.KURADI, L.PARAKUR "
                                          "FROM BANKA_BORDRO_HAREKET L "
                                          "LEFT JOIN BANKA_HAREKET_TIPLERI T ON T.TIP = L.ISLEMKODU "
                                          "LEFT JOIN KUR_BASLIK U ON U.KURNO = L.PARABIRIMI "
                                          "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                           {f.indexNo});
    while (l.next()) {
        BankaFisSatiri s{l.value(0).toString().trimmed(), l.value(1).toString().trimmed(),
                         l.value(2).toString().trimmed(), l.value(3).toDate(), Decimal::fromVariant(l.value(4)),
                         l.value(5).toString().trimmed(), std::nullopt};
        // A NULL rate stays nullopt, which keeps it apart from a stored zero.
        if (!l.isNull(6))
            s.kur = Decimal::fromVariant(l.value(6));
        f.satirlar.append(s);
    }
}

} // namespace

BankaFisParametre BankaFisParametre::oku(const QSqlDatabase& db)
{
    using P = BankaFisParametre;
    return report::readSlipLayout<P>(
        db, "BANKA_BORDRO_PARAMETRE",
        {{"BANKAKODU", &P::BANKAKODU}, {"BANKAADI", &P::BANKAADI}, {"FISNOTU", &P::FISNOTU},
         {"TOPLAMTUTAR", &P::TOPLAMTUTAR}, {"TIPI", &P::TIPI}, {"PORFOYNO", &P::PORFOYNO}, {"ACIKLAMA", &P::ACIKLAMA},
         {"VADE", &P::VADE}, {"TUTAR", &P::TUTAR}, {"PBIRIMI", &P::PBIRIMI}, {"PARAKURU", &P::PARAKURU},
         {"NETTUTAR", &P::NETTUTAR}});
}

// A key without a slip returns a default BankaFisBilgisi with no lines, not an error.
BankaFisBilgisi bankaFisBilgisi(const QSqlDatabase& db, qint64 fisKey)
{
    QSqlQuery h = runQuery(db, kBaslikSql + QStringLiteral(" WHERE B.INDEXNO = ?"), {fisKey});
    if (!h.next())
        return {};
    QVariantList r;
    for (int i = 0; i < 11; ++i)
        r << h.value(i);
    BankaFisBilgisi f = baslikOku(r);
    satirlariOku(db, f);
    return f;
}

// Field layouts, titles and the values of each row are three parallel lists of eight, from type to
// net amount, and must keep the same order. The places labelled Cari Kod and Cari Ad carry the
// bank's code and name.
textprint::TextDocument bankaFisMetni(BankaFisTuru tur, const BankaFisParametre& p, const BankaFisBilgisi& f)
{
    report::SlipText slip{
        QStringLiteral("    ") + bankaFisTanim(tur).pencere,
        {{QStringLiteral("FisNo   : "), f.bordroNo, p.FISNO,
         QStringLiteral("Tarih    : "), formatDate(f.tarih), p.TARIH},
         {QStringLiteral("Cari Kod: "), f.bankaKodu, p.BANKAKODU, QStringLiteral("Ozel Kod : "), f.ozelKod, p.OZELKOD},
         {QStringLiteral("Cari Ad : "), f.bankaAdi, p.BANKAADI, QStringLiteral("Fis Notu : "), f.fisNotu, p.FISNOTU}},
        {{p.TIPI}, {p.PORFOYNO}, {p.ACIKLAMA}, {p.VADE}, {p.TUTAR, true}, {p.PBIRIMI}, {p.PARAKURU, true},
         {p.NETTUTAR, true}},
        {QStringLiteral("Tip"), QStringLiteral("PortfoyNo"), QStringLiteral("Açıklama"), QStringLiteral("Vade"),
         QStringLiteral("Tutar"), QStringLiteral("P.Birimi"), QStringLiteral("Para Kuru"), QStringLiteral("Net Tutar")},
        {}};
    for (const BankaFisSatiri& s : f.satirlar) {
        const Decimal kur = s.kur.value_or(Decimal());
        // The net amount is computed here, rounded to two places: 100.00 at a rate of 1.255 gives
        // 125.50. A line without a rate is multiplied by the default Decimal.
        slip.rows.append({s.tur, s.portfoyNo, s.aciklama, formatDate(s.vade), formatAmount(s.tutar, 2), s.paraBirimi,
                          formatAmount(kur, 2), formatAmount((s.tutar * kur).round(2), 2)});
    }
    return report::slipText(slip, p, f.toplam, p.TOPLAMTUTAR);
}

// Adds the criteria on date, bank and special code to a condition the caller may have begun
// already. Fields left blank add nothing, so an empty criteria object leaves the condition as it
// was.
void bankaKriterKosullari(SqlKosulu& c, const BankaKriteri& k)
{
    // Fragment and value are added together or not at all, so no placeholder is left without a
    // value. The text is trimmed before it is cut, so leading blanks do not use up the width.
    auto metin = [&](const QString& v, int genislik, const char* parca, const char* ad) {
        if (v.trimmed().isEmpty())
            return;
        c.ekle(QString::fromLatin1(parca));
        c.deger(QString::fromLatin1(ad), v.trimmed().left(genislik));
    };
    if (k.tarihBas && k.tarihSon) {
        // The upper bound is midnight after the last day, so a slip stamped 31 January 17:30 is
        // inside a range ending that day, which a comparison with 31 January 00:00 would miss.
        c.ekle(QStringLiteral("B.TARIH >= :TARIHBAS AND B.TARIH < :TARIHBIT"));
        c.deger(QStringLiteral("TARIHBAS"), QDateTime(*k.tarihBas, QTime(0, 0)));
        c.deger(QStringLiteral("TARIHBIT"), QDateTime(k.tarihSon->addDays(1), QTime(0, 0)));
    }
    metin(k.bankaBas, 17, "B.BANKAKOD >= :BANKABAS", "BANKABAS");
    metin(k.bankaSon, 17, "B.BANKAKOD <= :BANKASON", "BANKASON");
    metin(k.ozelKod, 10, "B.OZELKOD = :OZELKOD", "OZELKOD");
}

SqlKosulu bankaFisKriterKosulu(const BankaFisKriter& k)
{
    SqlKosulu c;
    // Typed values are cut to their columns' widths, so a long text is a
    // value that matches nothing rather than a truncation error.
    auto metin = [&](const QString& v, int genislik, const char* parca, const char* ad) {
        if (v.trimmed().isEmpty())
            return;
        c.ekle(QString::fromLatin1(parca));
        c.deger(QString::fromLatin1(ad), v.trimmed().left(genislik));
    };
    // The visible numbers compare as text: BA10 lies between BA1 and BA2.
    metin(k.noAlt, 10, "B.BORDRONO >= :NOALT", "NOALT");
    metin(k.noUst, 10, "B.BORDRONO <= :NOUST", "NOUST");
    bankaKriterKosullari(c, k);
    // Kinds 1 and 2 narrow the list; another value leaves both kinds in.
    if (k.fisTuru == 1 || k.fisTuru == 2) {
        c.ekle(QStringLiteral("B.BORDROTIPI = :TIPI"));
        c.deger(QStringLiteral("TIPI"), k.fisTuru);
    }
    return c;
}

BankaFisDokumu bankaFisDokumu(const QSqlDatabase& db, const SqlKosulu& kosul)
{
    Dataset d(db);
    d.setReadOnly(true);
    // The order matters beyond looks: the banded print-out groups consecutive rows by INDEXNO.
    d.setSql(kBaslikSql + kosul.whereIle() + QStringLiteral(" ORDER BY B.INDEXNO"));
    // The condition's text went into the SQL above; its values must be bound before the dataset is
    // opened.
    kosul.bagla(d);
    d.open();
    BankaFisDokumu out;
    for (int r = 0; r < d.recordCount(); ++r) {
        QVariantList row;
        for (int i = 0; i < 11; ++i)
            row << d.valueAt(r, i);
        BankaFisBilgisi f = baslikOku(row);
        // Runs one more query per slip, so a wide condition costs as many line queries as it finds
        // slips.
        satirlariOku(db, f);
        out.genelToplam += f.toplam;
        out.fisler.append(f);
    }
    return out;
}

} // namespace darvo::treasury
