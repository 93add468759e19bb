#include "stock/StokFisRaporlari.h"

#include "accounts/SlipLookups.h"

#include <QDateTime>

namespace darvo::stock {

using report::Criterion;

namespace {

const QString kFisCari = QStringLiteral("cari");
const QString kFisKapali = QStringLiteral("kapali");
const QString kFisTur = QStringLiteral("tur");
const QString kFisIade = QStringLiteral("iade");
const QString kFisTarih = QStringLiteral("tarih");

QString fisKodMetni(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A quantity as stored, its decimals kept; a price with at least two.
const QString kFisMiktarBicimi = QStringLiteral(",0.####");
const QString kFisFiyatBicimi = QStringLiteral(",0.00####");

} // namespace

StokFisKriteri StokFisKriteri::of(const report::Criteria& c)
{
    StokFisKriteri k;
    k.cariBaslangic = fisKodMetni(c.from(kFisCari));
    k.cariBitis = fisKodMetni(c.to(kFisCari));
    k.kapali = c.choice(kFisKapali);
    k.tur = c.choice(kFisTur);
    k.iade = c.choice(kFisIade);
    k.tarihSiniri = c.isOn(kFisTarih);
    k.baslangic = c.from(kFisTarih).toDate();
    k.bitis = c.to(kFisTarih).toDate();
    return k;
}

SqlKosulu stokFisKosulu(const StokFisKriteri& k)
{
    SqlKosulu s;
    // Entry and exit slips; an opening slip is neither.
    if (k.tur == 1 || k.tur == 2) {
        s.ekle(QStringLiteral("F.TIP = :TIP"));
        s.deger(QStringLiteral("TIP"), k.tur);
    } else {
        s.ekle(QStringLiteral("F.TIP IN (1, 2)"));
    }
    if (!k.cariBaslangic.isEmpty()) {
        s.ekle(QStringLiteral("F.CARIKOD >= CAST(:CARI1 AS VARCHAR(100))"));
        s.deger(QStringLiteral("CARI1"), k.cariBaslangic);
    }
    if (!k.cariBitis.isEmpty()) {
        s.ekle(QStringLiteral("F.CARIKOD <= CAST(:CARI2 AS VARCHAR(100))"));
        s.deger(QStringLiteral("CARI2"), k.cariBitis);
    }
    if (k.kapali == 1 || k.kapali == 2) {
        s.ekle(QStringLiteral("COALESCE(F.KAPALI, 0) = :KAPALI"));
        s.deger(QStringLiteral("KAPALI"), k.kapali - 1);
    }
    if (k.iade == 1 || k.iade == 2) {
        s.ekle(QStringLiteral("F.IADE = :IADE"));
        s.deger(QStringLiteral("IADE"), k.iade - 1);
    }
    if (k.tarihSiniri && k.baslangic.isValid() && k.bitis.isValid()) {
        // The end day is taken whole: before the start of the next day.
        s.ekle(QStringLiteral("F.TARIH >= :BAS AND F.TARIH < :BIT"));
        s.deger(QStringLiteral("BAS"), QDateTime(k.baslangic, QTime(0, 0)));
        s.deger(QStringLiteral("BIT"), QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    return s;
}

QList<Criterion> stokFisKriterleri()
{
    return {
        Criterion::codeRange(kFisCari, QString(), &accountChoicesByCode, {},
                             {QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")}),
        Criterion::radio(kFisKapali, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("Açık Stok Fişi"), QStringLiteral("Kapalı Stok Fişi")}),
        Criterion::radio(kFisTur, QStringLiteral("Stok Fişi Türü "),
                         {QStringLiteral("Hepsi"), QStringLiteral("Alış"), QStringLiteral("Satış")}),
        Criterion::radio(kFisIade, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("İade Olmayanlar"), QStringLiteral("İade Olanlar")}),
        Criterion::dateRange(kFisTarih, QStringLiteral("Stok Fiş Tarihi"), Criterion::CheckBox, false),
    };
}

void stokFisRaporunuAc(Dataset& ds, StokFisRaporu tur, const StokFisKriteri& k)
{
    const SqlKosulu kosul = stokFisKosulu(k);
    QString sql;
    switch (tur) {
    case StokFisRaporu::Liste:
        sql = QStringLiteral("SELECT F.INDEXNO, F.TIP, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, "
                             "CAST(F.ODEME_TARIHI AS DATE) AS ODEME_TARIHI, F.CARIKOD, C.ADISOYADI AS CARIAD, "
                             "FT.FATNO, F.ARATOPLAM, F.TOPISKONTO, F.TOPLAMMASRAF, F.GENELTOPLAM "
                             "FROM STOK_FIS F "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                             "LEFT JOIN FATURA FT ON FT.INDEXNO = F.FATURANO")
            + kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FISNO, F.INDEXNO");
        break;
    case StokFisRaporu::Detayli:
        sql = QStringLiteral("SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.BIRIM, B.BIRIMADI, H.MIKTAR, "
                             "H.FIYAT, H.TOPLAMTUTAR, H.PARABIRIMI, H.PARAKUR, H.ISKTOPLAM, H.MASRAFTUTAR, "
                             "H.NETFIYAT, F.TIP, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, F.CARIKOD, "
                             "C.ADISOYADI AS CARIAD "
                             "FROM STOK_FIS_HAREKET H "
                             "JOIN STOK_FIS F ON F.INDEXNO = H.LINEINDEX "
                             "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                             "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                             "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
            + kosul.whereIle() + QStringLiteral(" ORDER BY F.TARIH, F.FISNO, F.INDEXNO, H.INDEXNO");
        break;
    }
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(sql);
    kosul.bagla(ds);
    ds.open();
}

report::Report stokFisRaporDokumu(const report::FirmaBasligi& firma, StokFisRaporu tur, const Dataset& satirlar)
{
    using report::col;
    using report::Context;
    using report::num;
    report::Report r;
    r.main.source = report::TableSource::fromDataset(satirlar);
    const auto tip = [](const Context& c) -> QVariant {
        return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
    };
    report::ColumnOptions o;
    switch (tur) {
    case StokFisRaporu::Liste: {
        r.page = report::PageSetup::a4();
        r.title = QStringLiteral("STOK FİŞ LİSTESİ");
        report::addFirmHeader(r, firma, r.title);
        o.totalsCaption = QStringLiteral("Toplamları :");
        o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
        const auto cari = [](const Context& c) -> QVariant {
            return c.text(QStringLiteral("CARIKOD")) + QStringLiteral(" ") + c.text(QStringLiteral("CARIAD"));
        };
        report::addColumns(r,
                           {col(QStringLiteral("TARİH"), report::tarihAlani(QStringLiteral("TARIH")), 17),
                            col(QStringLiteral("FİŞ NO"), QStringLiteral("FISNO"), 17),
                            col(QStringLiteral("VADE"), report::tarihAlani(QStringLiteral("ODEME_TARIHI")), 17),
                            col(QStringLiteral("TİPİ"), tip, 11),
                            col(QStringLiteral("CARİ"), cari, 38),
                            col(QStringLiteral("FAT NO"), QStringLiteral("FATNO"), 14),
                            num(QStringLiteral("ARATOPLAM "), QStringLiteral("ARATOPLAM"), 17).summed(),
                            num(QStringLiteral("İSK TOP"), QStringLiteral("TOPISKONTO"), 15).summed(),
                            num(QStringLiteral("MAS TOP"), QStringLiteral("TOPLAMMASRAF"), 15).summed(),
                            num(QStringLiteral("GENEL TOPLAM "), QStringLiteral("GENELTOPLAM"), 19).summed()},
                           o);
        break;
    }
    case StokFisRaporu::Detayli: {
        r.page = report::PageSetup::a4(true);
        r.title = QStringLiteral("STOK FİŞ DETAY LİSTESİ");
        report::addFirmHeader(r, firma, r.title);
        const QList<report::Column> kolonlar{
            col(QStringLiteral("Tarih :"), report::tarihAlani(QStringLiteral("TARIH")), 18),
            col(QStringLiteral("Fiş No :"), QStringLiteral("FISNO"), 18),
            col(QStringLiteral("Tipi:"), tip, 12),
            col(QStringLiteral("Cari :"), QStringLiteral("CARIAD"), 44),
            col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 50),
            col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 14),
            num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18, kFisMiktarBicimi),
            num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 20, kFisFiyatBicimi),
            num(QStringLiteral("İskonto Top"), QStringLiteral("ISKTOPLAM"), 20),
            num(QStringLiteral("Masraf Top"), QStringLiteral("MASRAFTUTAR"), 20),
            num(QStringLiteral("Toplam Fiyat"), QStringLiteral("TOPLAMTUTAR"), 24)};
        report::addColumns(r, kolonlar, o);
        // The three totals, one a line, right under the last column.
        double sag = 0;
        for (const report::Column& k : kolonlar)
            sag += k.width + o.gap;
        sag -= o.gap;
        const double genislik = kolonlar.last().width;
        const struct {
            const char* baslik;
            const char* alan;
        } toplamlar[] = {{"İSKONTO TOPLAMI :", "ISKTOPLAM"},
                         {"MASRAF TOPLAMI :", "MASRAFTUTAR"},
                         {"GENEL TOPLAMI :", "TOPLAMTUTAR"}};
        double y = 1;
        r.summary.line(0, 0.5, sag);
        for (const auto& t : toplamlar) {
            const QString alan = QString::fromLatin1(t.alan);
            r.addSum(QStringLiteral("sum:") + alan, alan);
            r.summary.text(sag - genislik - 50, y, 50, o.rowHeight, QString::fromUtf8(t.baslik))
                .bold()
                .right()
                .size(o.fontSize);
            r.summary.sum(sag - genislik, y, genislik, o.rowHeight, QStringLiteral("sum:") + alan)
                .bold()
                .right()
                .size(o.fontSize);
            y += o.rowHeight;
        }
        r.summary.height = y;
        break;
    }
    }
    return r;
}

report::Report stokFisRaporu(const QSqlDatabase& db, StokFisRaporu tur, const report::Criteria& c)
{
    Dataset ds(db);
    stokFisRaporunuAc(ds, tur, StokFisKriteri::of(c));
    return stokFisRaporDokumu(
        report::FirmaBasligi::oku(db, tur == StokFisRaporu::Liste ? QStringLiteral(" * ") : QStringLiteral(" - ")), tur,
        ds);
}

} // namespace darvo::stock
