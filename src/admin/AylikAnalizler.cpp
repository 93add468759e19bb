/*
 * Works out the monthly analyses of one year (invoice state, sales profit by one of three costs,
 * the firm's position) as a table of twelve month rows. Fixed grouped statements are read through
 * ayaGore into arrays indexed by month, and the analysis functions combine these into the cells
 * alan[0] to alan[9], which are stored as ALAN11 to ALAN20. The same table then feeds the TEMP
 * rows and the chart. AylikAnalizAkisi::calistir ties it together: it settles the year, computes,
 * writes TEMP and shows the result.
 */
#include "admin/AylikAnalizler.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "invoices/FaturaRaporDokumleri.h"
#include "report/TempTable.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QVariantList>

namespace darvo::admin {

// Indexed from 0 (OCAK) to 11 (ARALIK), like the month arrays below, while SQL's EXTRACT counts
// from 1.
const QStringList& ayAdlari()
{
    static const QStringList adlar{
        QStringLiteral("OCAK"),   QStringLiteral("ŞUBAT"),   QStringLiteral("MART"),    QStringLiteral("NİSAN"),
        QStringLiteral("MAYIS"),  QStringLiteral("HAZİRAN"), QStringLiteral("TEMMUZ"),  QStringLiteral("AĞUSTOS"),
        QStringLiteral("EYLÜL"),  QStringLiteral("EKİM"),    QStringLiteral("KASIM"),   QStringLiteral("ARALIK")};
    return adlar;
}

// Reads a year of one to four plain digits, ignoring spaces around it: " 2024 " gives 2024, while
// an empty text, "0", "-5" and "20a4" give no value. Checking the characters first keeps out the
// signs that toInt would accept.
std::optional<int> yilOku(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int yil = t.toInt();
    // sinirlar also needs the first day of the following year, so 9998 is the last year whose
    // upper bound still has four digits.
    if (yil < 1 || yil > 9998)
        return std::nullopt;
    return yil;
}

// Gives an empty text both when FIRMA has no row and when CARIYIL is null; yilOku turns that into
// "no year".
QString cariYilMetni(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA"));
    if (!q.next() || q.value(0).isNull())
        return {};
    return q.value(0).toString().trimmed();
}

namespace {

// Every statement groups its source by the month of a date column and is
// bounded by the year: the first bound the year's first day, the second the
// next year's.
struct Kaynak {
    QString sql;
    bool tarihSaat; // bounds on a TIMESTAMP column (else a DATE column)
};

// The upper bound is excluded by the statements. For 2024 the bounds are 1 January 2024 and 1
// January 2025, so a movement at 23:59 on 31 December 2024 still counts and one at midnight after
// it does not.
QVariantList sinirlar(const Kaynak& k, int yil)
{
    const QDate bas(yil, 1, 1);
    const QDate son(yil + 1, 1, 1);
    if (k.tarihSaat)
        return {QDateTime(bas, QTime(0, 0)), QDateTime(son, QTime(0, 0))};
    return {bas, son};
}

// The rows of a grouped statement: the month (1 .. 12) in column 0.
template <class F>
void ayaGore(const QSqlDatabase& db, const Kaynak& k, int yil, F&& satir)
{
    QSqlQuery q = runQuery(db, k.sql, sinirlar(k, yil));
    while (q.next()) {
        const int ay = q.value(0).toInt();
        // The callers index twelve-element arrays with the month, so a value outside 1 to 12 is
        // dropped. March arrives as 3 and is passed on as 2.
        if (ay >= 1 && ay <= 12)
            satir(ay - 1, q);
    }
}

Decimal dec(const QSqlQuery& q, int i)
{
    return Decimal::fromVariant(q.value(i));
}

// Grouped by month and TIP, so a month can bring two rows; columns 2 to 4 are the three sums.
const Kaynak kFatura{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIH), TIP, SUM(KDVMATRAHI), SUM(KDVTUTARI), "
                                    "SUM(GENELTOPLAM) FROM FATURA WHERE TIP IN (1, 2) AND TARIH >= ? AND TARIH < ? "
                                    "GROUP BY 1, 2"),
                     true};

// Sales and their cost: the exits of invoices and stock slips that count
// for profit. The sales are the movements' own lira amounts (TL_TUTAR, the
// quantity times TL_FIYAT to the kuruş, kept by the movement's trigger);
// the cost is worked out the same way.
Kaynak satisKaynagi(AylikAnaliz maliyet)
{
    // A kind that is neither KarlilikSon nor KarlilikFifo takes the average cost. The column name
    // is put into the text because a column cannot be a bound parameter; it comes from these three
    // literals alone.
    const QString kolon = maliyet == AylikAnaliz::KarlilikSon    ? QStringLiteral("SONMALIYET")
                          : maliyet == AylikAnaliz::KarlilikFifo ? QStringLiteral("MALIYETFIFO")
                                                                 : QStringLiteral("MALIYETORT");
    return {QStringLiteral("SELECT EXTRACT(MONTH FROM TARIH), SUM(TL_TUTAR), "
                           "SUM(MIKTAR_CARP_FIYAT(MIKTAR, %1)) FROM STOK_HAREKET "
                           "WHERE TARIH >= ? AND TARIH < ? AND TIPI = 2 AND KAR = 1 AND ISLEMTURU IN (1, 2) GROUP BY 1")
                .arg(kolon),
            true};
}

const Kaynak kGelir{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIH), SUM(TUTAR) FROM GELIR_HAREKET "
                                   "WHERE TARIH >= ? AND TARIH < ? GROUP BY 1"),
                    true};
const Kaynak kGider{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIH), SUM(TUTAR) FROM GIDER_HAREKET "
                                   "WHERE TARIH >= ? AND TARIH < ? GROUP BY 1"),
                    true};
const Kaynak kPersonelBorc{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIHSAAT), SUM(BORC) FROM PERSONEL_HAREKET "
                                          "WHERE TARIHSAAT >= ? AND TARIHSAAT < ? AND TIPI = 1 GROUP BY 1"),
                           true};

// The firm position's sources, in the order of their columns.
const Kaynak kCari{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIHSAAT), SUM(BORC - ALACAK) FROM CARI_HAREKET "
                                  "WHERE TARIHSAAT >= ? AND TARIHSAAT < ? GROUP BY 1"),
                   true};
// A null on one side would make the whole difference null and SUM would skip the row: BORC 100
// with ALACAK null has to count as 100.
const Kaynak kPersonel{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIHSAAT), "
                                      "SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) FROM PERSONEL_HAREKET "
                                      "WHERE TARIHSAAT >= ? AND TARIHSAAT < ? GROUP BY 1"),
                       true};
// The stock at average cost: what came in (openings and entries) less what
// went out.
const Kaynak kStok{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIH), "
                                  "SUM(IIF(TIPI = 2, -1, 1) * MIKTAR_CARP_FIYAT(MIKTAR, MALIYETORT)) FROM STOK_HAREKET "
                                  "WHERE TARIH >= ? AND TARIH < ? GROUP BY 1"),
                   true};
// The subselect limits the movements to the boxes with TIPI 0 and PBIRIMI 0; other boxes stay out
// of the cash column.
const Kaynak kKasa{QStringLiteral("SELECT EXTRACT(MONTH FROM H.TARIHSAAT), "
                                  "SUM(COALESCE(H.BORC, 0) - COALESCE(H.ALACAK, 0)) FROM KASA_HAREKET H "
                                  "WHERE H.TARIHSAAT >= ? AND H.TARIHSAAT < ? AND H.KASAKODU IN "
                                  "(SELECT K.KASAKODU FROM KASA K WHERE K.TIPI = 0 AND K.PBIRIMI = 0) GROUP BY 1"),
                   true};
const Kaynak kBanka{QStringLiteral("SELECT EXTRACT(MONTH FROM TARIHSAAT), "
                                   "SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) FROM BANKA_HAREKET "
                                   "WHERE TARIHSAAT >= ? AND TARIHSAAT < ? GROUP BY 1"),
                    true};
// Received cheques by due month: in the portfolio (0) and at a bank for
// collection (3).
const Kaynak kAlinanCek{QStringLiteral("SELECT EXTRACT(MONTH FROM VADE), CEKDURUMU, SUM(TUTAR) FROM CEKLER_ALINAN "
                                       "WHERE CEKDURUMU IN (0, 3) AND VADE >= ? AND VADE < ? GROUP BY 1, 2"),
                        false};
const Kaynak kVerilenCek{QStringLiteral("SELECT EXTRACT(MONTH FROM VADE), SUM(TUTAR) FROM CEKLER_VERILEN "
                                        "WHERE CEKDURUMU = 0 AND VADE >= ? AND VADE < ? GROUP BY 1"),
                         false};
const Kaynak kVisa{QStringLiteral("SELECT EXTRACT(MONTH FROM VADE), SUM(TUTAR) FROM BANKA_VISA "
                                  "WHERE DURUMU = 0 AND VADE >= ? AND VADE < ? GROUP BY 1"),
                   false};

// The cells start without a value, which tempeYaz stores as NULL; the analyses fill in those they
// use.
QList<AylikSatir> onIkiAy(const std::function<QString(int)>& etiket)
{
    QList<AylikSatir> satirlar;
    for (int ay = 0; ay < 12; ++ay)
        satirlar.append(AylikSatir{etiket(ay), {}});
    return satirlar;
}

// Month values of one source (0 for a month without rows).
std::array<Decimal, 12> aylik(const QSqlDatabase& db, const Kaynak& k, int yil)
{
    std::array<Decimal, 12> d{};
    ayaGore(db, k, yil, [&](int ay, const QSqlQuery& q) { d[ay] += dec(q, 1); });
    return d;
}

} // namespace

// Carries the KDV from month to month. The payable is the sales KDV less the purchase KDV less
// what was carried in; a negative result is carried on as a positive amount. With 100 carried into
// March, sales KDV 500 and purchase KDV 700, March shows -300 and April receives 300. If April
// then has 900 and 400, its payable is 200, and the year's total is 200, since March's -300 is not
// added.
AylikTablo faturaDurumAnalizi(const QSqlDatabase& db, int yil)
{
    AylikTablo t{AylikAnaliz::FaturaDurum, yil,
                 onIkiAy([](int ay) { return QLatin1Char(' ') + ayAdlari()[ay] + QLatin1Char(' '); })};
    // Sales (TIP 2) in ALAN11..13, purchases (TIP 1) in ALAN14..16.
    std::array<std::array<Decimal, 6>, 12> toplam{};
    int ilkAy = 0; // the first month of the year with an invoice, 1 .. 12
    ayaGore(db, kFatura, yil, [&](int ay, const QSqlQuery& q) {
        const int tip = q.value(1).toInt();
        const int ilk = tip == 2 ? 0 : 3;
        for (int i = 0; i < 3; ++i)
            toplam[ay][ilk + i] += dec(q, 2 + i);
        // The statement has no ORDER BY, so the earliest month is found by comparison and not
        // taken from the first row.
        if (ilkAy == 0 || ay + 1 < ilkAy)
            ilkAy = ay + 1;
    });
    Decimal devredenKdv;
    {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 DEVREDEN_KDV FROM FIRMA"));
        if (q.next())
            devredenKdv = dec(q, 0);
    }
    Decimal devir;
    AylikSatir toplamlar{QStringLiteral("TOPLAMLAR"), {}};
    std::array<Decimal, 6> yilToplami{};
    Decimal odenecekToplam;
    for (int ay = 0; ay < 12; ++ay) {
        AylikSatir& s = t.satirlar[ay];
        for (int i = 0; i < 6; ++i) {
            s.alan[i] = toplam[ay][i];
            yilToplami[i] += toplam[ay][i];
        }
        // DEVREDEN_KDV of FIRMA enters in the first month that has an invoice. The months before
        // it have no amounts and so carry nothing that this could replace. In a year without
        // invoices ilkAy stays 0, matches no month, and the opening amount appears nowhere.
        const Decimal devreden = ay + 1 == ilkAy ? devredenKdv : devir;
        const Decimal odenecek = toplam[ay][1] - toplam[ay][4] - devreden;
        s.alan[6] = devreden;
        s.alan[7] = odenecek;
        devir = odenecek.sign() < 0 ? -odenecek : Decimal();
        if (odenecek.sign() > 0)
            odenecekToplam += odenecek;
    }
    for (int i = 0; i < 6; ++i)
        toplamlar.alan[i] = yilToplami[i];
    // Sums the positive payables only. alan[6] of this row is left empty: a carried amount
    // reappears in later months, so adding the months up would count it repeatedly.
    toplamlar.alan[7] = odenecekToplam;
    t.satirlar.append(toplamlar);
    return t;
}

// maliyet both selects the cost column and becomes the kind of the table, which later decides the
// title.
AylikTablo satisKarlilikAnalizi(const QSqlDatabase& db, int yil, AylikAnaliz maliyet)
{
    AylikTablo t{maliyet, yil, onIkiAy([](int ay) { return ayAdlari()[ay]; })};
    const Kaynak satis = satisKaynagi(maliyet);
    std::array<Decimal, 12> satislar{}, maliyetler{};
    ayaGore(db, satis, yil, [&](int ay, const QSqlQuery& q) {
        satislar[ay] += dec(q, 1);
        maliyetler[ay] += dec(q, 2);
    });
    const auto gelirler = aylik(db, kGelir, yil);
    const auto giderler = aylik(db, kGider, yil);
    const auto personel = aylik(db, kPersonelBorc, yil);
    for (int ay = 0; ay < 12; ++ay) {
        AylikSatir& s = t.satirlar[ay];
        // Sales less cost plus income, less expenses and personnel: 1000 - 600 + 50 - (100 + 200)
        // = 150.
        const Decimal net = satislar[ay] - maliyetler[ay] + gelirler[ay] - (giderler[ay] + personel[ay]);
        s.alan[0] = satislar[ay];
        s.alan[1] = maliyetler[ay];
        s.alan[2] = gelirler[ay];
        s.alan[3] = giderler[ay];
        s.alan[4] = personel[ay];
        s.alan[5] = invoices::netKarYuzdesi(satislar[ay], maliyetler[ay], gelirler[ay], net);
        // Ends up in ALAN17, the column the chart's line reads for the profit analyses.
        s.alan[6] = net;
    }
    return t;
}

// Each month holds the movement of that month alone; no balance is brought forward from the month
// before.
AylikTablo firmaMaliAnalizi(const QSqlDatabase& db, int yil)
{
    AylikTablo t{AylikAnaliz::FirmaMali, yil, onIkiAy([yil](int ay) {
                     return ayAdlari()[ay] + QStringLiteral(" %1 MİZAN DURUM").arg(yil);
                 })};
    // The index is the cell in AylikSatir, so kBanka at 6 lands in ALAN17. The cells left out here
    // (4, 5, 7, 8 and 9) are filled in the loop further down.
    const std::array<std::pair<const Kaynak*, int>, 5> tekKolon{
        {{&kCari, 0}, {&kPersonel, 1}, {&kStok, 2}, {&kKasa, 3}, {&kBanka, 6}}};
    for (const auto& [k, alan] : tekKolon) {
        const auto d = aylik(db, *k, yil);
        for (int ay = 0; ay < 12; ++ay)
            t.satirlar[ay].alan[alan] = d[ay];
    }
    std::array<Decimal, 12> portfoy{}, bankada{};
    // The statement admits only CEKDURUMU 0 and 3, so whatever is not 0 is a cheque at the bank.
    // Both can occur in one month, which is why the status is part of the grouping.
    ayaGore(db, kAlinanCek, yil, [&](int ay, const QSqlQuery& q) {
        (q.value(1).toInt() == 0 ? portfoy : bankada)[ay] += dec(q, 2);
    });
    const auto verilen = aylik(db, kVerilenCek, yil);
    const auto visa = aylik(db, kVisa, yil);
    for (int ay = 0; ay < 12; ++ay) {
        AylikSatir& s = t.satirlar[ay];
        s.alan[4] = portfoy[ay];
        // Entered as a negative amount so that the chart's total deducts it: issued cheques of
        // 4000 become -4000.
        s.alan[5] = -verilen[ay];
        // No source feeds this cell; it is a set zero and not an empty cell, so TEMP receives 0
        // for it.
        s.alan[7] = Decimal();
        s.alan[8] = bankada[ay];
        s.alan[9] = visa[ay];
    }
    return t;
}

AylikTablo aylikAnaliz(const QSqlDatabase& db, AylikAnaliz tur, int yil)
{
    switch (tur) {
    case AylikAnaliz::FaturaDurum:
        return faturaDurumAnalizi(db, yil);
    case AylikAnaliz::FirmaMali:
        return firmaMaliAnalizi(db, yil);
    // Covers the three profit kinds, whose value is passed on to choose the cost.
    default:
        return satisKarlilikAnalizi(db, yil, tur);
    }
}

// The texts still hold their "?" placeholders for the two bounds of the year. The single read of
// DEVREDEN_KDV from FIRMA is not in the list for the invoice analysis.
QStringList analizSorgulari(AylikAnaliz tur)
{
    switch (tur) {
    case AylikAnaliz::FaturaDurum:
        return {kFatura.sql};
    case AylikAnaliz::FirmaMali:
        return {kCari.sql, kPersonel.sql, kStok.sql,        kKasa.sql,
                kBanka.sql, kAlinanCek.sql, kVerilenCek.sql, kVisa.sql};
    default:
        return {satisKaynagi(tur).sql, kGelir.sql, kGider.sql, kPersonelBorc.sql};
    }
}

// Clearing TEMP and writing the new rows share one transaction, committed after the last row, so
// the old content is not given up for half a table.
void tempeYaz(const QSqlDatabase& db, const AylikTablo& tablo)
{
    Transaction tr(db);
    report::TempTemizle(db);
    const QString sql = QStringLiteral("INSERT INTO TEMP (ALAN1, ALAN11, ALAN12, ALAN13, ALAN14, ALAN15, ALAN16, ALAN17, "
                                       "ALAN18, ALAN19, ALAN20) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const AylikSatir& s : tablo.satirlar) {
        // The label and the ten cells must make up the eleven placeholders in the order of the
        // columns; an empty cell is bound as NULL.
        QVariantList v{s.etiket};
        for (const std::optional<Decimal>& a : s.alan)
            v << (a ? QVariant::fromValue(*a) : QVariant());
        runQuery(db, sql, v);
    }
    tr.commit();
}

// The invoice analysis has no heading here; analizGrafigi makes its own title for that kind.
QString analizBasligi(AylikAnaliz tur, int yil)
{
    const QString y = QString::number(yil);
    switch (tur) {
    case AylikAnaliz::FaturaDurum:
        return {};
    case AylikAnaliz::KarlilikOrtalama:
        return y + QStringLiteral(" YILI AYLARA GÖRE SATIŞ KARLILIK ANALİZİ (ORTALMA MALİYETE GÖRE)");
    case AylikAnaliz::KarlilikSon:
        return y + QStringLiteral(" YILI AYLARA GÖRE SATIŞ KARLILIK ANALİZİ (SON MALİYETE GÖRE)");
    case AylikAnaliz::KarlilikFifo:
        return y + QStringLiteral(" YILI AYLARA GÖRE SATIŞ KARLILIK ANALİZİ (FİFO MALİYETE GÖRE)");
    case AylikAnaliz::FirmaMali:
        return y + QStringLiteral(" YILI AYLARA GÖRE FİRMA MALİ DURUM ANALİZİ (MİZAN)");
    }
    return {};
}

// yil goes into the heading only. It does not select data here, and the invoice print-out does not
// use it at all.
report::Report analizDokumu(const QSqlDatabase& db, AylikAnaliz tur, int yil)
{
    switch (tur) {
    case AylikAnaliz::FaturaDurum:
        return invoices::faturaDurumRaporu(db);
    case AylikAnaliz::FirmaMali:
        return invoices::aylaraGoreMaliDurumRaporu(db, analizBasligi(tur, yil));
    default:
        return invoices::aylaraGoreSatisRaporu(db, analizBasligi(tur, yil));
    }
}

// Turns the table into one bar series for each listed column and a single line. Only the first
// twelve rows are read, so the "TOPLAMLAR" row of the invoice analysis stays out of the chart, but
// a table with fewer rows would be read past its end.
AnalizGrafigi analizGrafigi(const AylikTablo& tablo)
{
    AnalizGrafigi g;
    g.baslik = tablo.tur == AylikAnaliz::FaturaDurum
        ? QStringLiteral("%1 YILI AYLARA GÖRE FATURA DURUM RAPORU").arg(tablo.yil)
        : analizBasligi(tablo.tur, tablo.yil);
    g.aylar = ayAdlari();
    struct Kolon {
        const char* ad;
        // The ALAN number as deger() takes it (11 upwards), not the index into alan.
        int alan;
    };
    QList<Kolon> kolonlar;
    switch (tablo.tur) {
    case AylikAnaliz::FaturaDurum:
        kolonlar = {{"KESİLEN KDV MATRAHI", 11}, {"KESİLEN KDV TUTARI", 12}, {"ALINAN KDV MATRAHI", 14},
                    {"ALINAN KDV TUTARI", 15},   {"ÖNCEKİ AYDAN DEVREDEN KDV", 17}};
        g.cizgi.ad = QStringLiteral("ÖDENECEK KDV");
        break;
    case AylikAnaliz::FirmaMali:
        // Column 18 has no bar; firmaMaliAnalizi sets it to zero in each month.
        kolonlar = {{"MÜŞTERİ VE SATICILAR", 11}, {"PERSONEL", 12},         {"STOK ENVANTER", 13},
                    {"NAKİT KASA", 14},           {"PORTFOYDEKİ ÇEKLER", 15}, {"FİRMA SANETLERİ", 16},
                    {"BANKA MEVDUAT", 17},        {"BANKADAKİ ÇEKLER", 19},   {"BANKA MÜŞTERİ VİZA", 20}};
        g.cizgi.ad = QStringLiteral("TOPLAM");
        break;
    default:
        kolonlar = {{"SATIŞ TUTARI", 11}, {"MALİYET", 12}, {"HİZMET VADE FAR.", 13}, {"GENEL", 14}, {"PERSONEL", 15}};
        g.cizgi.ad = QStringLiteral("NET KÂR TUTARI");
        break;
    }
    for (const Kolon& k : kolonlar) {
        // The headings are plain char literals with Turkish letters, so they have to be decoded as
        // UTF-8.
        GrafikSerisi s{QString::fromUtf8(k.ad), {}};
        for (int ay = 0; ay < 12; ++ay)
            s.degerler << tablo.satirlar[ay].deger(k.alan);
        g.cubuklar << s;
    }
    for (int ay = 0; ay < 12; ++ay) {
        const AylikSatir& s = tablo.satirlar[ay];
        Decimal d;
        switch (tablo.tur) {
        case AylikAnaliz::FaturaDurum:
            // What is paid: a negative payable is carried, nothing is paid.
            d = s.deger(18).sign() > 0 ? s.deger(18) : Decimal();
            break;
        case AylikAnaliz::FirmaMali:
            // Takes in column 18 as well, which adds nothing because it is zero, so the line
            // equals the sum of the month's bars. Issued cheques are already negative and lower
            // it.
            for (int a = 11; a <= 20; ++a)
                d += s.deger(a);
            break;
        default:
            d = s.deger(17);
            break;
        }
        g.cizgi.degerler << d;
    }
    return g;
}

// Returns false, after a warning, when no usable year was found; TEMP is untouched in that case.
// The invoice and profit analyses ask for the year, while the firm's position takes it straight
// from FIRMA.
bool AylikAnalizAkisi::calistir(AylikAnaliz tur)
{
    std::optional<int> yil;
    switch (tur) {
    case AylikAnaliz::FaturaDurum:
        // The stored text is offered as it stands, even when it is not a valid year; only the
        // answer is checked.
        yil = yilOku(yilSor(cariYilMetni(db)));
        if (!yil) {
            uyar(true, QStringLiteral("Hata"), QStringLiteral("Cari yıl tanımlı değil. Firma tanımlarından cair yıl giriniz  "));
            return false;
        }
        break;
    case AylikAnaliz::FirmaMali:
        yil = yilOku(cariYilMetni(db));
        if (!yil) {
            uyar(false, QStringLiteral("Uyarı"), QStringLiteral("Cari Yıl tanımı yapılmamış devam edilemez"));
            return false;
        }
        break;
    default: {
        const QString cari = cariYilMetni(db);
        // An unreadable stored year is offered as "0". yilOku refuses 0, so an answer left at that
        // value ends in the warning below instead of an analysis of some wrong year.
        yil = yilOku(yilSor(yilOku(cari) ? cari : QStringLiteral("0")));
        if (!yil) {
            uyar(false, QStringLiteral("Uyarı"), QStringLiteral("Cari Yıl tanımı yapımmamış devam edilemez"));
            return false;
        }
        break;
    }
    }
    const AylikTablo tablo = aylikAnaliz(db, tur, *yil);
    // TEMP is filled and committed before goster is called, so whatever goster opens finds the
    // rows of this table there.
    tempeYaz(db, tablo);
    goster(tablo);
    return true;
}

} // namespace darvo::admin
