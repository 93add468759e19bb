/*
 * Copies cash, bank and employee cards from the old year to the new one, writes their opening
 * movements and checks the result. One set of helpers serves the three kinds, with a HesapTuru
 * supplying the tables, columns and posting call. The tasi and denetle of each class read the old
 * year through the same liste, so both start from balances computed the same way. Cards are
 * written before openings, because an opening is posted with the INDEXNO its card has in the new
 * year. The checks pass their comparisons to b.kontrol and their remarks to b.not_, while a card
 * missing at posting time raises DevirHatasi.
 */
#include "yearend/KasaBankaPersonelDevri.h"

#include "db/Connection.h"
#include "db/Errors.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace darvo::yearend {

namespace {

// What differs between the three kinds of account. Table and column names
// are the program's own, never typed text.
struct HesapTuru {
    const char* kart;    // the card table
    const char* kod;     // its code column
    const char* hareket; // the movement table
    const char* acilis;  // the opening rows among the movements (as the card's opening dialog)
    // The placeholders are filled by position in acilislariYaz, so every kind's call must take
    // these five values in this order.
    const char* yaz;     // the posting call: INDEXNO, code, date, debit, credit bound
    const char* baslik;  // "Kasa", "Banka", "Personel": the checks' and refusals' word
};

const HesapTuru kKasa{
    "KASA", "KASAKODU", "KASA_HAREKET", "TIPI = 0",
    "EXECUTE PROCEDURE KASA_HAREKET_YAZ (0, ?, ?, ?, 0, '0', ?, ?, 'Devir', 'Devir', NULL, 0, 1, 0)", "Kasa"};
// kartlariKopyala recognises the bank by the address of this object. Pass it on by reference: a
// copy would compare unequal and skip the cheque and note totals.
const HesapTuru kBanka{
    "BANKA", "BANKAKODU", "BANKA_HAREKET", "ISLEMKODU = 0",
    "EXECUTE PROCEDURE BANKA_HAREKET_YAZ (0, ?, ?, ?, 0, 0, '0', ?, ?, 'Devir', NULL, 0, 1)", "Banka"};
const HesapTuru kPersonel{
    "PERSONEL", "PERSONELKODU", "PERSONEL_HAREKET", "TIPI = 0",
    "EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ (0, ?, ?, ?, 0, '0', ?, ?, 'Devir', NULL, NULL, 1)", "Personel"};

// For the plain ASCII texts of HesapTuru. Letters such as "ı" or "ş" do not exist in Latin-1 and
// would come out garbled, which is why words holding them are written as QStringLiteral or read
// with fromUtf8.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The closing balance of every account of a card table, summed over its
// movements (the stored totals are not read).
QString bakiyeIfadesi(const HesapTuru& t, const QString& takma)
{
    // SUM over no rows is null, so COALESCE gives an account without movements the balance 0.
    // Debits of 500 and 200 against a credit of 900 give -200. `takma` is the alias of the card
    // table in the surrounding query and ties the subselect to its row.
    return QStringLiteral("COALESCE((SELECT SUM(H.BORC) - SUM(H.ALACAK) FROM %1 H WHERE H.%2 = %3.%2), 0)")
        .arg(L(t.hareket), L(t.kod), takma);
}

// Runs a list query and turns its rows into DevirHesabi. The code must be column 0; the other
// positions are given by the caller and have to follow the SELECT list. A negative `aktifSutunu`
// means the query has no such column, and every account then counts as active.
QList<DevirHesabi> oku(const QSqlDatabase& db, const QString& sql, const QVariantMap& degerler, int adSutunu,
                       int aktifSutunu, int bakiyeSutunu)
{
    QSqlQuery q(db);
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(q.lastError());
    // The map's keys carry no colon: the key VISA is bound to the placeholder :VISA.
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw DatabaseError(q.lastError());
    QList<DevirHesabi> out;
    while (q.next()) {
        DevirHesabi h;
        // The code stays exactly as stored, unlike the trimmed name, because it is later bound in
        // queries and compared with the new year's codes.
        h.kod = q.value(0).toString();
        h.ad = q.value(adSutunu).toString().trimmed();
        h.aktif = aktifSutunu < 0 || q.value(aktifSutunu).toInt() != 0;
        h.bakiye = Decimal::fromVariant(q.value(bakiyeSutunu));
        out << h;
    }
    return out;
}

// Reads a single amount from the first column of the first row, or a default Decimal when the
// query returns no row.
Decimal tutar(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q = runQuery(db, sql, degerler);
    return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
}

QString metin(const Decimal& d)
{
    return d.format(2);
}

// A new bank card starts with cheque and note totals of 0; items the new
// year already holds at the bank (the cheque and note step may run first)
// are added through the bank's own totals rule, as lodging them would.
void bankadakileriEkle(const QSqlDatabase& yeni, const QString& kod)
{
    // RDB$DATABASE is Firebird's one-row system table, so both sums arrive together in one row,
    // each 0 when the bank holds no such items.
    QSqlQuery q = runQuery(yeni,
                           QStringLiteral("SELECT (SELECT COALESCE(SUM(C.TUTAR), 0) FROM CEKLER_ALINAN C "
                                          "WHERE C.VERILENBANKAKODU = ? AND C.CEKDURUMU = 3), "
                                          "(SELECT COALESCE(SUM(S.TUTAR), 0) FROM SENETLER_ALINAN S "
                                          "WHERE S.VERILENBANKAKODU = ? AND S.SENETDURUMU = 3) FROM RDB$DATABASE"),
                           {kod, kod});
    if (!q.next())
        return;
    // The two values are taken out before finish, which gives up the query's current row.
    const QVariant cek = q.value(0), senet = q.value(1);
    q.finish();
    runQuery(yeni, QStringLiteral("EXECUTE PROCEDURE BANKA_CEKSENET_EKLE (?, ?, ?)"), {kod, cek, senet});
}

// The cards of `kodlar` the new year does not hold yet, copied by the
// catalogue's columns with their totals left to the database. A card keeps
// its INDEXNO unless the new year gave that number to another card.
void kartlariKopyala(const DevirBaglami& b, const HesapTuru& t, const QList<DevirHesabi>& hesaplar)
{
    // The codes are read once before copying. A card found here is left as it is, so a repeated
    // transfer neither overwrites it nor adds its lodged items to the totals a second time.
    QSet<QString> varolan;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT %1 FROM %2").arg(L(t.kod), L(t.kart)));
        while (q.next())
            varolan.insert(q.value(0).toString());
    }
    // The old year's totals must not come along: the opening posted afterwards builds them anew,
    // and carried amounts would be counted on top of it.
    QList<QPair<QString, QVariant>> sifirlar{{QStringLiteral("TOPLAMBORC"), 0},
                                             {QStringLiteral("TOPLAMALACAK"), 0},
                                             {QStringLiteral("BAKIYE"), 0}};
    if (&t == &kBanka)
        sifirlar << qMakePair(QStringLiteral("CEK_TOPLAM"), QVariant(0))
                 << qMakePair(QStringLiteral("SENET_TOPLAM"), QVariant(0));
    SatirKopyasi kopya(b, L(t.kart), sifirlar);
    QSqlQuery numaraVar = hazirla(b.yeni, QStringLiteral("SELECT 1 FROM %1 WHERE INDEXNO = ?").arg(L(t.kart)));
    // Adjusts one row's INDEXNO. If the old card has number 7 and the new year already uses 7, the
    // row gets 0 instead; a null number is left alone. Later steps must therefore not assume that
    // a card has the same INDEXNO in both years.
    const auto numara = [&numaraVar](QHash<QString, QVariant>& satir) {
        const QVariant n = satir.value(QStringLiteral("INDEXNO"));
        if (n.isNull())
            return;
        calistir(numaraVar, {n});
        const bool alinmis = numaraVar.next();
        // Frees the result but keeps the statement prepared, so it can run again for the next
        // card.
        numaraVar.finish();
        if (alinmis)
            satir.insert(QStringLiteral("INDEXNO"), 0);
    };
    const QString kosul = L(t.kod) + QStringLiteral(" = ?");
    for (const DevirHesabi& h : hesaplar) {
        if (varolan.contains(h.kod))
            continue;
        kopya.kopyala(kosul, {h.kod}, false, numara);
        // Reached only for a card copied just now, whose cheque and note totals still stand at 0.
        if (&t == &kBanka)
            bankadakileriEkle(b.yeni, h.kod);
    }
}

// One opening row per account, the old ones of the account replaced.
// `tutarOf` gives the amount to open with (the balance, or 0 by choice).
void acilislariYaz(const DevirBaglami& b, const HesapTuru& t, const QString& adim, const QList<DevirHesabi>& hesaplar,
                   const std::function<Decimal(const DevirHesabi&)>& tutarOf)
{
    // The three statements are prepared once and run again for each account; only the bound values
    // change.
    QSqlQuery anahtar = hazirla(b.yeni, QStringLiteral("SELECT INDEXNO FROM %1 WHERE %2 = ?").arg(L(t.kart), L(t.kod)));
    QSqlQuery sil =
        hazirla(b.yeni, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3").arg(L(t.hareket), L(t.kod), L(t.acilis)));
    QSqlQuery yaz = hazirla(b.yeni, L(t.yaz));
    const QDateTime tarih(b.devirTarihi, QTime(0, 0));
    for (const DevirHesabi& h : hesaplar) {
        b.progress().satir(h.kod);
        calistir(anahtar, {h.kod});
        // When the cards were not copied in this run, this is where a missing one shows. It is
        // found before the account's old openings are deleted.
        if (!anahtar.next())
            throw DevirHatasi(adim, h.kod, L(t.baslik) + QStringLiteral(" kartı yeni yılda yok"));
        // The number is read from the new year's card, since kartlariKopyala may have been unable
        // to keep the old one.
        const QVariant no = anahtar.value(0);
        anahtar.finish();
        // Deleting has to come before posting. The new row is an opening too and would be removed
        // with the old ones if the order were turned round.
        calistir(sil, {h.kod});
        const Decimal d = tutarOf(h);
        // The sign picks the side and both amounts stay non-negative: 1000 is posted as BORC 1000
        // and ALACAK 0, -250 as BORC 0 and ALACAK 250. A zero balance is posted as well, with 0 on
        // both sides.
        const Decimal borc = (d.sign() < 0) ? Decimal() : d;
        const Decimal alacak = (d.sign() < 0) ? -d : Decimal();
        calistir(yaz, {no, h.kod, tarih, QVariant::fromValue(borc), QVariant::fromValue(alacak)});
    }
}

// The checks of one carried account: its opening in the new year against
// the amount carried (the old year's balance, or 0 by choice), and the new
// card's balance against the new year's movements.
void hesabiDenetle(const DevirBaglami& b, const HesapTuru& t, const DevirHesabi& h, const Decimal& beklenen)
{
    const QString baslik = L(t.baslik);
    // All opening rows of the account are summed, so a leftover second one shows as a difference:
    // two rows of 300 give 600 against an expected 300.
    b.kontrol(baslik + QStringLiteral(" bakiyesi"), h.kod, beklenen,
              tutar(b.yeni,
                    QStringLiteral("SELECT COALESCE(SUM(BORC - ALACAK), 0) FROM %1 WHERE %2 = ? AND %3")
                        .arg(L(t.hareket), L(t.kod), L(t.acilis)),
                    {h.kod}));
    QSqlQuery kart = runQuery(b.yeni, QStringLiteral("SELECT BAKIYE FROM %1 WHERE %2 = ?").arg(L(t.kart), L(t.kod)),
                              {h.kod});
    // Without a card there is no BAKIYE to compare, so the missing card itself is reported and the
    // last check is left out.
    if (!kart.next()) {
        b.kontrol(baslik + QStringLiteral(" kartı"), h.kod, QStringLiteral("var"), QStringLiteral("yok"));
        return;
    }
    // Here every movement counts, not just the opening. An opening of 1000 and a later ALACAK of
    // 300 in the new year require a card balance of 700.
    b.kontrol(baslik + QStringLiteral(" kartı bakiyesi"), h.kod,
              tutar(b.yeni,
                    QStringLiteral("SELECT COALESCE(SUM(BORC - ALACAK), 0) FROM %1 WHERE %2 = ?")
                        .arg(L(t.hareket), L(t.kod)),
                    {h.kod}),
              Decimal::fromVariant(kart.value(0)));
}

void kartlariDenetle(const DevirBaglami& b, const HesapTuru& t, const QList<DevirHesabi>& hesaplar)
{
    QSqlQuery q = hazirla(b.yeni, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(L(t.kart), L(t.kod)));
    for (const DevirHesabi& h : hesaplar) {
        calistir(q, {h.kod});
        const bool var = q.next();
        q.finish();
        b.kontrol(L(t.baslik) + QStringLiteral(" kartı"), h.kod, QStringLiteral("var"),
                  var ? QStringLiteral("var") : QStringLiteral("yok"));
    }
}

// One step's writing: the cards of `kartlar` the new year lacks, then an
// opening for each of `acilacaklar` (0 for every one when `bakiyesiz`).
void hesaplariTasi(const DevirBaglami& b, const HesapTuru& t, const QString& adim, const QList<DevirHesabi>& kartlar,
                   const QList<DevirHesabi>& acilacaklar, bool bakiyesiz)
{
    // Cards and openings are counted separately: 12 employees of whom 9 get an opening make a size
    // of 21.
    b.progress().adimBasla(adim, kartlar.size() + acilacaklar.size());
    if (!kartlar.isEmpty())
        kartlariKopyala(b, t, kartlar);
    // The option is captured by value, and h.bakiye is the balance computed from the old year's
    // movements.
    if (!acilacaklar.isEmpty())
        acilislariYaz(b, t, adim, acilacaklar,
                      [bakiyesiz](const DevirHesabi& h) { return bakiyesiz ? Decimal() : h.bakiye; });
}

} // namespace

// ---------------------------------------------------------------- cash

QStringList KasaDevri::referansTablolari() const
{
    if (!m_s.kasaBilgileri)
        return {};
    return {QStringLiteral("FATURA_OZELKOD"), QStringLiteral("GARANTI"), QStringLiteral("GIDER_BASLIK"), QStringLiteral("GELIR_BASLIK"),
            QStringLiteral("IRSALIYE_OZELKOD"), QStringLiteral("KASA_FISI_PARAMETRE")};
}

QString KasaDevri::listeSorgusu()
{
    return QStringLiteral("SELECT K.KASAKODU, K.KASAADI, K.TIPI, K.PBIRIMI, K.AKTIF, %1 AS BAKIYE FROM KASA K "
                          "ORDER BY K.KASAKODU")
        .arg(bakiyeIfadesi(kKasa, QStringLiteral("K")));
}

QList<DevirHesabi> KasaDevri::liste(const QSqlDatabase& eski)
{
    // Positions in listeSorgusu: 1 is KASAADI, 4 is AKTIF and 5 is BAKIYE. Adding or moving a
    // column there means changing them here.
    return oku(eski, listeSorgusu(), {}, 1, 4, 5);
}

QString KasaDevri::yeniYilSorgusu()
{
    return tabloSorgusu(QStringLiteral("KASA"), QStringLiteral("KASAKODU, KASAADI, BAKIYE"), QStringLiteral("KASAKODU"));
}

void KasaDevri::tasi(const DevirBaglami& b)
{
    if (!m_s.kasaBilgileri && !m_s.kasaBakiyeleri)
        return;
    const QList<DevirHesabi> hesaplar = liste(b.eski);
    // An empty list switches off that half of the work. With only kasaBakiyeleri set no card is
    // copied, and an account without a card in the new year stops the step with DevirHatasi.
    hesaplariTasi(b, kKasa, ad(), m_s.kasaBilgileri ? hesaplar : QList<DevirHesabi>(),
                  m_s.kasaBakiyeleri ? hesaplar : QList<DevirHesabi>(), false);
}

void KasaDevri::denetle(const DevirBaglami& b)
{
    const QList<DevirHesabi> hesaplar = liste(b.eski);
    // The separate card check is needed only when no openings are carried, because hesabiDenetle
    // reports a missing card by itself.
    if (m_s.kasaBilgileri && !m_s.kasaBakiyeleri)
        kartlariDenetle(b, kKasa, hesaplar);
    if (m_s.kasaBakiyeleri)
        for (const DevirHesabi& h : hesaplar)
            hesabiDenetle(b, kKasa, h, h.bakiye);
}

// ---------------------------------------------------------------- banks

QStringList BankaDevri::referansTablolari() const
{
    // With openings only, no cards are copied, and the tables that go with them are not asked for
    // either.
    if (m_s.yalnizBakiye)
        return {};
    return {QStringLiteral("BANKA_CEKSENET_PARAMETRE"), QStringLiteral("BANKA_ISIM")};
}

QString BankaDevri::yeniYilSorgusu()
{
    return tabloSorgusu(QStringLiteral("BANKA"), QStringLiteral("BANKAKODU, BANKAADI, MUHASEBEKODU, BAKIYE, INDEXNO"),
                        QStringLiteral("INDEXNO"));
}

QPair<QString, QVariantMap> BankaDevri::listeSorgusu(const Secenekler& s)
{
    // The inner SELECT computes BAKIYE under a name the outer WHERE can filter on; an alias cannot
    // be used in the WHERE of its own SELECT. The outer condition is always present, so each
    // filter can simply be added with AND.
    QString sql = QStringLiteral("SELECT L.* FROM (SELECT B.BANKAKODU, B.BANKAADI, B.SUBEADI, B.HESAPNO, "
                                 "B.MUHASEBEKODU, %1 AS BAKIYE, B.CEK_TOPLAM, B.SENET_TOPLAM, B.VISA, B.INDEXNO "
                                 "FROM BANKA B) L WHERE L.BANKAKODU IS NOT NULL")
                      .arg(bakiyeIfadesi(kBanka, QStringLiteral("B")));
    QVariantMap degerler;
    // A balance within 10 either way is on neither side.
    if (s.borcVerenler && s.alacakVerenler)
        sql += QStringLiteral(" AND (L.BAKIYE > 10 OR L.BAKIYE < -10)");
    else if (s.borcVerenler)
        sql += QStringLiteral(" AND L.BAKIYE > 10");
    else if (s.alacakVerenler)
        sql += QStringLiteral(" AND L.BAKIYE < -10");
    if (s.tur != Tur::Hepsi) {
        // A null VISA counts as 0, so such accounts are listed under Normal and not under Visa.
        sql += QStringLiteral(" AND COALESCE(L.VISA, 0) = :VISA");
        degerler.insert(QStringLiteral("VISA"), s.tur == Tur::Visa ? 1 : 0);
    }
    sql += QStringLiteral(" ORDER BY L.INDEXNO");
    return {sql, degerler};
}

QList<DevirHesabi> BankaDevri::liste(const QSqlDatabase& eski, const Secenekler& s)
{
    const auto [sql, degerler] = listeSorgusu(s);
    // -1 because the bank query has no active column. Position 5 is BAKIYE, after the code, name,
    // branch, account number and accounting code.
    return oku(eski, sql, degerler, 1, -1, 5);
}

void BankaDevri::tasi(const DevirBaglami& b)
{
    // Both ends are accepted: 2001 and 2099 pass, 2000 and 2100 are refused before anything is
    // read or written.
    if (b.devirYili < 2001 || b.devirYili > 2099)
        throw DevirHatasi(ad(), QString(), QStringLiteral("Geçersiz Cari Yıl Bilgisi"));
    const QList<DevirHesabi> hesaplar = liste(b.eski, m_s);
    // With yalnizBakiye the card list is empty, so each listed bank must already have its card in
    // the new year. With bakiyesiz the openings are still written, each with 0.
    hesaplariTasi(b, kBanka, ad(), m_s.yalnizBakiye ? QList<DevirHesabi>() : hesaplar, hesaplar, m_s.bakiyesiz);
}

void BankaDevri::denetle(const DevirBaglami& b)
{
    const QList<DevirHesabi> hesaplar = liste(b.eski, m_s);
    // Collects the codes the filters let through, for the comparison with the unfiltered list at
    // the end. With only borcVerenler set, an account at 7.50 is not listed and gets a remark
    // there; one at exactly 0 gets none.
    QSet<QString> listelenen;
    for (const DevirHesabi& h : hesaplar) {
        listelenen.insert(h.kod);
        // The expected opening follows the same option as tasi, so a zero opening chosen with
        // bakiyesiz is not reported as a difference.
        hesabiDenetle(b, kBanka, h, m_s.bakiyesiz ? Decimal() : h.bakiye);
        if (m_s.bakiyesiz && !h.bakiye.isZero())
            b.not_(ad(), h.kod, QStringLiteral("Bakiyesiz aktarıldı; eski yıl bakiyesi ") + metin(h.bakiye));
        // The cheque and note totals are the items lodged at the bank (status 3).
        QSqlQuery kart = runQuery(b.yeni, QStringLiteral("SELECT CEK_TOPLAM, SENET_TOPLAM FROM BANKA WHERE BANKAKODU = ?"),
                                  {h.kod});
        // hesabiDenetle has already reported the missing card, so the loop just goes on to the
        // next account.
        if (!kart.next())
            continue;
        // In the order of the card's columns read above.
        const struct {
            const char* kontrol;
            const char* sql;
        } evraklar[] = {
            {"Bankadaki çek toplamı",
             "SELECT COALESCE(SUM(TUTAR), 0) FROM CEKLER_ALINAN WHERE VERILENBANKAKODU = ? AND CEKDURUMU = 3"},
            {"Bankadaki senet toplamı",
             "SELECT COALESCE(SUM(TUTAR), 0) FROM SENETLER_ALINAN WHERE VERILENBANKAKODU = ? AND SENETDURUMU = 3"},
        };
        // The index selects both the check and the card column, so the order of `evraklar` has to
        // match CEK_TOPLAM, SENET_TOPLAM in the SELECT.
        for (int i = 0; i < 2; ++i)
            b.kontrol(QString::fromUtf8(evraklar[i].kontrol), h.kod,
                      tutar(b.yeni, QString::fromLatin1(evraklar[i].sql), {h.kod}), Decimal::fromVariant(kart.value(i)));
    }
    // Accounts the filters left out keep their balance in the old year only.
    for (const DevirHesabi& h : liste(b.eski, Secenekler{}))
        if (!listelenen.contains(h.kod) && !h.bakiye.isZero())
            b.not_(ad(), h.kod, QStringLiteral("Listeye girmedi, aktarılmadı; eski yıl bakiyesi ") + metin(h.bakiye));
}

// ---------------------------------------------------------------- personnel

QStringList PersonelDevri::referansTablolari() const
{
    return {QStringLiteral("PERSONEL_KOD1"), QStringLiteral("PERSONEL_KOD2"), QStringLiteral("PERSONEL_KOD3"),
            QStringLiteral("PERSONEL_KOD4")};
}

QString PersonelDevri::yeniYilSorgusu()
{
    return tabloSorgusu(QStringLiteral("PERSONEL"), QStringLiteral("PERSONELKODU, ADISOYADI, AKTIF, BAKIYE"),
                        QStringLiteral("PERSONELKODU"));
}

QString PersonelDevri::listeSorgusu(bool yalnizAktif)
{
    return QStringLiteral("SELECT P.PERSONELKODU, P.ADISOYADI, P.GOREVI, P.AKTIF, %1 AS BAKIYE FROM PERSONEL P%2 "
                          "ORDER BY P.PERSONELKODU")
        .arg(bakiyeIfadesi(kPersonel, QStringLiteral("P")),
             yalnizAktif ? QStringLiteral(" WHERE P.AKTIF = 1") : QString());
}

QList<DevirHesabi> PersonelDevri::liste(const QSqlDatabase& eski, bool yalnizAktif)
{
    // Positions in listeSorgusu: 1 is ADISOYADI, 3 is AKTIF and 4 is BAKIYE; the GOREVI column
    // between them is not read.
    return oku(eski, listeSorgusu(yalnizAktif), {}, 1, 3, 4);
}

void PersonelDevri::tasi(const DevirBaglami& b)
{
    const QList<DevirHesabi> hepsi = liste(b.eski, false);
    // Cards are taken from the full list, openings from the filtered one. With pasifAktarma set, a
    // passive employee still gets a card but no opening.
    hesaplariTasi(b, kPersonel, ad(), hepsi, liste(b.eski, m_s.pasifAktarma), m_s.bakiyesiz);
}

void PersonelDevri::denetle(const DevirBaglami& b)
{
    const QList<DevirHesabi> hepsi = liste(b.eski, false);
    // Runs over all employees, since passive ones have a card to check even when they get no
    // opening.
    kartlariDenetle(b, kPersonel, hepsi);
    for (const DevirHesabi& h : hepsi) {
        // For a passive employee left without an opening, a comparison with the old balance would
        // always differ when that balance is not zero. The amount left behind is noted instead.
        if (m_s.pasifAktarma && !h.aktif) {
            if (!h.bakiye.isZero())
                b.not_(ad(), h.kod, QStringLiteral("Pasif personel, devir yazılmadı; eski yıl bakiyesi ") + metin(h.bakiye));
            continue;
        }
        hesabiDenetle(b, kPersonel, h, m_s.bakiyesiz ? Decimal() : h.bakiye);
        if (m_s.bakiyesiz && !h.bakiye.isZero())
            b.not_(ad(), h.kod, QStringLiteral("Bakiyesiz aktarıldı; eski yıl bakiyesi ") + metin(h.bakiye));
    }
}

} // namespace darvo::yearend
