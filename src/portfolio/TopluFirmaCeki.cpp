/*
 * Builds a batch of the firm's cheques in memory, lets single cells be changed, and then stores
 * the batch as issued cheques with one slip line each. olustur fills m_satirlar, hucre and
 * hucreDegistir read and change it by grid position, and aktar writes it out. Cell edits check
 * little more than the form of the text, so aktar passes each row through satirHatasi, which also
 * asks the database, before its transaction begins.
 */
#include "portfolio/TopluFirmaCeki.h"

#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "portfolio/EvrakGirisi.h"
#include "portfolio/FirmaEvraki.h"
#include "document/TaksitPlani.h"
#include "accounts/AccountSlipPicks.h"
#include "accounts/CariFisEkleri.h"

#include <QSet>
#include <QSqlQuery>

namespace darvo::portfolio {

namespace {

// The slip line names the cheque in PORTFOYNO, which holds 17 characters.
constexpr int kCekNoUzunlugu = 17;
const QString kCekNoUzunMesaji = QStringLiteral("Çek No En Fazla 17 Karakter Olabilir !");

// The statement must have exactly one placeholder and return a number in its first column, as the
// COUNT queries here do. No row counts as false.
bool var(const QSqlDatabase& db, const QString& sql, const QVariant& deger)
{
    QSqlQuery q = runQuery(db, sql, {deger});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

QStringList TopluFirmaCeki::basliklar()
{
    // The captions follow the order of Kolon, so a caption, the case in hucre and the case in
    // hucreDegistir share one index.
    return {QStringLiteral("Sırano"),
            QStringLiteral("Banka Kodu"),
            QStringLiteral("Çek No"),
            QStringLiteral("Kasa"),
            QStringLiteral("Tutar").leftJustified(20),
            QStringLiteral("Vade"),
            QStringLiteral("Keşide Tarihi"),
            QStringLiteral("Açıklama")};
}

TopluFirmaCeki::TopluFirmaCeki(const QSqlDatabase& db, FirmChequeBatch::Args args) : m_db(db), m_args(std::move(args))
{
}

qint64 TopluFirmaCeki::varsayilanIlkCekNo(const QDateTime& an)
{
    // At 09:07:03 the time part is 973, so the result is the eight date digits followed by 973 and
    // 1. The longest result has 15 digits, which fits both qint64 and the 17 characters allowed
    // for a cheque number.
    const QTime t = an.time();
    const QString metin = an.date().toString(QStringLiteral("yyyyMMdd")) + QString::number(t.hour())
                          + QString::number(t.minute()) + QString::number(t.second()) + QStringLiteral("1");
    return metin.toLongLong();
}

bool TopluFirmaCeki::olustur(UserPort& port, const TopluCekGirdisi& girdi)
{
    // The account is looked up before the other checks because the rows need its code, and the
    // default description is made from it.
    const auto hesap = bankaHesabi(m_db, girdi.bankaKodu);
    if (!hesap) {
        port.warn(QStringLiteral("Hata"), kBankaSecimiMesaji);
        port.focus(QStringLiteral("CEKBANKA"));
        return false;
    }
    // The first failing entry in this order is the one reported, and its field gets the focus. A
    // count of 0 stops at the first entry, 100 at the second, and 99 passes both.
    const struct {
        bool hata;
        QString mesaj;
        const char* alan;
    } kontroller[] = {
        {girdi.adet < 1, kAdetSifirMesaji, "ADET"},
        {girdi.adet > kTopluCekEnFazla, QStringLiteral("Evrak Sayısı En Fazla 99 Olabilir!... "), "ADET"},
        {girdi.toplam.sign() <= 0, QStringLiteral("Toplam Tutar Sıfırdan Büyük Olmalı!... "), "TOPLAM"},
        {!girdi.ilkVade.isValid(), kTarihDegilMesaji, "VADE"},
        {girdi.ilkCekNo <= 0, QStringLiteral("İlk Çekno Sıfırdan Büyük Olmalı!... "), "CEKNO"},
    };
    for (const auto& k : kontroller) {
        if (k.hata) {
            port.warn(QStringLiteral("Uyarı"), k.mesaj);
            port.focus(QLatin1String(k.alan));
            return false;
        }
    }
    // Trimming after the cut also removes a blank left at the end by the cut. A note of a few
    // blanks becomes empty, so each cheque then gets its own description.
    const QString ortak = kes(girdi.aciklama, 40).trimmed();
    const QDate bugun = QDate::currentDate();
    std::vector<TopluCekSatiri> satirlar;
    for (const Taksit& t : taksitPlani(girdi.adet, girdi.toplam, girdi.ilkVade)) {
        TopluCekSatiri s;
        s.sira = t.sira;
        s.bankaKodu = hesap->kod;
        // The plan counts from 1, hence the minus 1: with a first number of 1001, the third cheque
        // gets 1003.
        s.cekNo = QString::number(girdi.ilkCekNo + t.sira - 1);
        s.kasa = m_args.evrakKasaKodu.trimmed();
        s.tutar = t.tutar;
        s.vade = t.vade;
        s.kesideTarihi = bugun;
        s.aciklama = ortak.isEmpty() ? kes(firmaCekiAciklamasi(m_args.cariAdi, s.cekNo, *hesap), 40).trimmed() : ortak;
        satirlar.push_back(s);
    }
    // The rows are replaced only once the new set is complete, so an early return or an exception
    // above leaves the former batch intact.
    m_satirlar = std::move(satirlar);
    return true;
}

QString TopluFirmaCeki::hucre(int satir, int kolon) const
{
    // Positions outside the batch give an empty text. The padding below sets a minimum width and
    // cuts nothing; hucreDegistir trims its input, so a padded cell text can be handed back
    // unchanged.
    if (satir < 0 || satir >= int(m_satirlar.size()))
        return {};
    const TopluCekSatiri& s = m_satirlar[size_t(satir)];
    switch (kolon) {
    case Sira:
        return QString::number(s.sira).rightJustified(7);
    case Banka:
        return s.bankaKodu.rightJustified(15);
    case CekNo:
        return s.cekNo.rightJustified(15);
    case Kasa:
        return s.kasa.rightJustified(7);
    case Tutar:
        return QStringLiteral(" ") + formatAmount(s.tutar);
    case Vade:
        return formatDate(s.vade);
    case Keside:
        return formatDate(s.kesideTarihi).rightJustified(11);
    case Aciklama:
        return s.aciklama;
    default:
        return {};
    }
}

std::optional<QString> TopluFirmaCeki::hucreDegistir(int satir, int kolon, const QString& metin)
{
    // A position that cannot be edited is ignored and returns nullopt, just like an accepted
    // change. Each case below validates before it assigns, which is what keeps a refused row as it
    // was.
    if (satir < 0 || satir >= int(m_satirlar.size()) || kolon <= Sira || kolon >= KolonSayisi)
        return std::nullopt;
    TopluCekSatiri& s = m_satirlar[size_t(satir)];
    const QString t = metin.trimmed();
    switch (kolon) {
    case Banka:
        s.bankaKodu = t;
        break;
    case CekNo:
        if (t.size() > kCekNoUzunlugu)
            return kCekNoUzunMesaji;
        s.cekNo = t;
        break;
    case Kasa:
        s.kasa = t;
        break;
    case Tutar: {
        const auto tutar = Decimal::parseDisplay(t);
        if (!tutar)
            return kSayiDegilMesaji;
        // An amount of 12.346 is kept as 12.35. Zero and negative amounts are accepted here and
        // refused later by satirHatasi.
        s.tutar = tutar->round(2);
        break;
    }
    case Vade:
    case Keside: {
        const auto tarih = parseDate(t);
        if (!tarih)
            return kTarihDegilMesaji;
        (kolon == Vade ? s.vade : s.kesideTarihi) = *tarih;
        break;
    }
    case Aciklama:
        s.aciklama = kes(t, 40).trimmed();
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<QString> TopluFirmaCeki::satirHatasi(const TopluCekSatiri& s) const
{
    // The checks stop at the first failure, so a row reports one reason at a time. Bank and cash
    // codes may have been typed freely into the grid, which is why their existence is looked up
    // here.
    if (!bankaHesabi(m_db, s.bankaKodu))
        return kBankaSecimiMesaji;
    if (s.kasa.isEmpty() || !var(m_db, QStringLiteral("SELECT COUNT(*) FROM KASA WHERE KASAKODU = ?"), s.kasa))
        return QStringLiteral("Kasa Seçimi Geçersiz !");
    if (s.cekNo.isEmpty())
        return kCekNoBosMesaji;
    // hucreDegistir limits typed numbers only; a number built by olustur from a large first number
    // can reach 19 digits and is caught here.
    if (s.cekNo.size() > kCekNoUzunlugu)
        return kCekNoUzunMesaji;
    if (cekNoVerilmis(m_db, s.cekNo))
        return kCekNoVarMesaji;
    if (s.tutar.sign() <= 0)
        return QStringLiteral("Tutar Sıfırdan Büyük Olmalı!... ");
    if (!s.vade.isValid() || !s.kesideTarihi.isValid())
        return kTarihDegilMesaji;
    return std::nullopt;
}

int TopluFirmaCeki::aktar(UserPort& port)
{
    if (m_satirlar.empty())
        return 0;
    if (!port.allowed(kTediyeHakKodu, hak::Ekle))
        return 0;
    // The lines hang on the slip's INDEXNO, so the slip must already be stored. An index of 0 or
    // less is refused without a query.
    if (m_args.hedefBordroIndexNo <= 0
        || !var(m_db, QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO WHERE INDEXNO = ?"), m_args.hedefBordroIndexNo)) {
        port.warn(QStringLiteral("Hata"), QStringLiteral("Fiş Bulunamadı, Önce Fişi Kaydediniz !"));
        return 0;
    }
    // Two rows of the batch may share a number that the database does not hold yet, which
    // satirHatasi cannot see. If rows 2 and 5 both carry 1004, row 5 is the one reported.
    QSet<QString> numaralar;
    for (const TopluCekSatiri& s : m_satirlar) {
        auto hata = satirHatasi(s);
        if (!hata && numaralar.contains(s.cekNo))
            hata = kCekNoVarMesaji;
        if (hata) {
            port.warn(QStringLiteral("Hata"), QStringLiteral("%1. Satır : %2").arg(s.sira).arg(*hata));
            return 0;
        }
        numaralar.insert(s.cekNo);
    }
    // Opened only after the whole batch has passed, so no message box waits on the user while the
    // transaction is open.
    Transaction tr(m_db);
    for (const TopluCekSatiri& s : m_satirlar) {
        const QVariant tutar = QVariant::fromValue(s.tutar);
        runQuery(m_db,
                 QStringLiteral("INSERT INTO CEKLER_VERILEN (CEKNO, CEKDURUMU, TUTAR, KESIDETARIHI, CEKBANKA, "
                                "VERILENKISI, ACIKLAMA, VADE, KASA) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                 {s.cekNo, tutar, s.kesideTarihi, s.bankaKodu, m_args.cariKod, s.aciklama, s.vade, s.kasa});
        accounts::EklenenSatir satir;
        satir.lineIndex = m_args.hedefBordroIndexNo;
        satir.islemKodu = 1;
        satir.bordroTipi = 0;
        satir.tutar = tutar;
        satir.vade = s.vade;
        satir.aciklama = s.aciklama;
        // The cheque number takes the place of a portfolio number and links the line to its
        // cheque, so it must be the same text as the CEKNO inserted above.
        satir.portfoyNo = s.cekNo;
        satir.kasaKodu = s.kasa;
        accounts::satirEkle(m_db, satir);
    }
    tr.commit();
    return int(m_satirlar.size());
}

} // namespace darvo::portfolio
