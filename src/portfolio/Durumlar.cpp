/*
 * Ties each kind of cheque or note to its database names and turns status codes into the words a
 * screen shows. The wordings for received items build on one base list: the pickers and the detail
 * windows replace or drop a few codes and pass the rest to it. Issued items have a separate list,
 * since their codes carry other meanings. The last function reads the operation types from the
 * database instead of a fixed list.
 */
#include "portfolio/Durumlar.h"

namespace darvo::portfolio {

const EvrakTablosu& tablo(EvrakTuru tur)
{
    // Rows stand in the order of EvrakTuru because the enum value is the index: VerilenCek is 2
    // and takes the third row. Reordering either side alone would send queries to the wrong table.
    static const EvrakTablosu tablolar[] = {
        {"CEKLER_ALINAN", "PORTFOYNO", "CEKDURUMU", "CEKLER_ALINAN_HAREKET", "CEKPORTFOYNO"},
        {"SENETLER_ALINAN", "PORTFOYNO", "SENETDURUMU", "SENETLER_ALINAN_HAREKET", "SENETPORTFOYNO"},
        {"CEKLER_VERILEN", "CEKNO", "CEKDURUMU", "CEKLER_VERILEN_HAREKET", ""},
        {"SENETLER_VERILEN", "INDEXNO", "SENETDURUMU", "SENETLER_VERILEN_HAREKET", "SENETFIRMA"},
    };
    return tablolar[int(tur)];
}

bool alinan(EvrakTuru tur)
{
    return tur == EvrakTuru::AlinanCek || tur == EvrakTuru::AlinanSenet;
}

bool cek(EvrakTuru tur)
{
    return tur == EvrakTuru::AlinanCek || tur == EvrakTuru::VerilenCek;
}

QString durumMetni(int kod)
{
    switch (kod) {
    case durum::Portfoy: return QStringLiteral("Portföy");
    case durum::Ciro: return QStringLiteral("Ciro");
    case durum::TahsilEdildi: return QStringLiteral("Tahsil Edildi");
    case durum::BankayaTahsile: return QStringLiteral("Bankaya Tahsile Verildi");
    case durum::BankayaTeminata: return QStringLiteral("Bankaya Teminata Verildi");
    case durum::Karsiliksiz: return QStringLiteral("Karşılıksız");
    // Two codes share one text, so a code can't be recovered from its wording.
    case durum::Iade:
    case durum::Iade2: return QStringLiteral("İade");
    case durum::BankadanTahsil: return QStringLiteral("Bankadan Tahsil");
    default: return QString();
    }
}

QString secimDurumMetni(int kod)
{
    switch (kod) {
    case durum::Portfoy: return QStringLiteral("Portföyde");
    case durum::Karsiliksiz: return QStringLiteral("Karşılıksız");
    case durum::Ciro: return QStringLiteral("Ciro Edildi");
    // Codes without a picker wording fall through to the listing's, and unknown ones come back
    // empty from there.
    default: return durumMetni(kod);
    }
}

QString ayrintiDurumMetni(int kod, bool senetHareketi)
{
    if (kod == durum::BankayaTeminata)
        return senetHareketi ? QStringLiteral("Bankaya Teminata Verildi") : QStringLiteral("Bankaya Tahsilata Verilsin");
    // Narrower than the listing: 7 and 8 have a text in durumMetni but give an empty string here.
    if (kod < 0 || kod > durum::Iade)
        return QString();
    return durumMetni(kod);
}

// Must not be mixed with durumMetni: code 2 is "Teminata Verildi" here but "Tahsil Edildi" for a
// received item.
QString verilenDurumMetni(int kod, bool cekEkrani)
{
    switch (kod) {
    case 0: return cekEkrani ? QStringLiteral("Ödemmemiş") : QStringLiteral("Ödenmemiş");
    case 1: return QStringLiteral("Ödenmiş");
    case 2: return QStringLiteral("Teminata Verildi");
    case 3: return QStringLiteral("Bankadan Ödenmiş");
    case 4: return QStringLiteral("İade Edilmiş");
    default: return QString();
    }
}

} // namespace darvo::portfolio

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::portfolio {

QList<QPair<int, QString>> hareketTipleri(const QSqlDatabase& db, int tipSiniri)
{
    QList<QPair<int, QString>> out;
    // The limit is exclusive, so 3 keeps types 0 to 2; 0 still filters, and only a negative value
    // lists every type.
    QSqlQuery q = tipSiniri >= 0
                      ? runQuery(db, QStringLiteral("SELECT TIP, ADI FROM CEKSENET_HAREKET_TIPLERI WHERE TIP < ? ORDER BY TIP"),
                                 {tipSiniri})
                      : runQuery(db, QStringLiteral("SELECT TIP, ADI FROM CEKSENET_HAREKET_TIPLERI ORDER BY TIP"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace darvo::portfolio
