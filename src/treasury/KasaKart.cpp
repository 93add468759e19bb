#include "treasury/KasaKart.h"

#include "core/TurkceMetin.h"
#include "db/Errors.h"
#include "treasury/HesapKodu.h"

namespace darvo::treasury {

KasaKart::KasaKart(const QSqlDatabase& db, UserPort& port) : m_db(db), m_port(&port), m_kart(db)
{
    m_kart.setTable(QStringLiteral("KASA"));
    m_kart.setOrderBy(QStringLiteral("KASAKODU"));
    m_kart.beforePost += [this](Dataset& ds) {
        if (ds.text(QStringLiteral("KASAKODU")).trimmed().isEmpty()) {
            m_port->focus(QStringLiteral("KASAKODU"));
            throw SilentAbort();
        }
        if (!kaydedilebilir())
            throw SilentAbort();
    };
}

void KasaKart::open()
{
    m_kart.open();
}

void KasaKart::yeni()
{
    m_port->require(QLatin1String(HakKodu), QLatin1Char('E'));
    m_kart.append();
    m_kart.setValue(QStringLiteral("AKTIF"), 1);
    m_kart.setValue(QStringLiteral("PBIRIMI"), 0);
    kodUret();
}

std::optional<QString> KasaKart::kodUret()
{
    const auto grup = m_port->prompt(QStringLiteral("Otomatik KasaKod Üret"), QStringLiteral("Kasa Kartı için Grup Kodu Girin"),
                                    QStringLiteral("0"), 12);
    if (!grup)
        return std::nullopt;
    const QString kod = HesapKodu::kasa(m_db).oner(*grup);
    if (kod.isEmpty()) {
        m_port->warn(QStringLiteral("Uyarı"), QStringLiteral("\"%1\" Grubunda Boş Kod Kalmadı. Başka Bir Grup Kodu Girin.")
                                                 .arg(grup->trimmed()));
        return QString();
    }
    if (m_kart.isEditing())
        m_kart.setValue(QStringLiteral("KASAKODU"), kod);
    return kod;
}

bool KasaKart::kaydedilebilir()
{
    if (m_kart.value(QStringLiteral("TIPI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), tipEksikMetni());
        m_port->focus(QStringLiteral("TIPI"));
        return false;
    }
    if (m_kart.value(QStringLiteral("PBIRIMI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), paraBirimiEksikMetni());
        m_port->focus(QStringLiteral("PBIRIMI"));
        return false;
    }
    return true;
}

std::optional<Devir> KasaKart::devir() const
{
    return DevirYazici(m_db, HesapTuru::Kasa).oku(m_kart.text(QStringLiteral("KASAKODU")));
}

bool KasaKart::devirDegistir(const Devir& devir)
{
    if (!m_port->allowed(QLatin1String(HakKodu), QLatin1Char('D')))
        return false;
    if (!m_port->ask(devirSorusu()))
        return false;
    DevirYazici(m_db, HesapTuru::Kasa).yaz(m_kart.text(QStringLiteral("KASAKODU")), devir);
    m_kart.refreshRecord();
    return true;
}

void KasaKart::hareketleriListele(Dataset& ds, const QString& kod, const KasaHareketFiltresi& f)
{
    treasury::hareketleriListele(ds, HesapTuru::Kasa, kod, f);
}

void hareketleriListele(Dataset& ds, HesapTuru tur, const QString& kod, const HareketFiltresi& f)
{
    // The balance runs over every row of the account from the period's
    // start, whatever else the list leaves out; the statement is the
    // program's text, the values bound.
    const char* tablo = tur == HesapTuru::Kasa ? "KASA_HAREKET" : tur == HesapTuru::Banka ? "BANKA_HAREKET" : "PERSONEL_HAREKET";
    const char* ek = tur == HesapTuru::Kasa ? "H.ILGILI" : tur == HesapTuru::Banka ? "H.ISLEMTURU" : "H.MAASAYI";
    QString sql = QStringLiteral(
        "SELECT H.INDEXNO, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, %2, H.BORC, H.ALACAK, "
        "H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, Y.BAKIYE "
        "FROM %1_BAKIYELI(:KOD, :BAS) Y JOIN %1 H ON H.INDEXNO = Y.INDEXNO "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI WHERE 1 = 1")
                      .arg(QLatin1String(tablo), QLatin1String(ek));
    ds.close();
    ds.clearParams();
    ds.setParam(QStringLiteral("KOD"), kod);
    ds.setParam(QStringLiteral("BAS"), f.tarihSiniri ? QVariant(QDateTime(f.baslangic, QTime(0, 0))) : QVariant());
    QStringList yonler;
    if (f.devir)
        yonler << QStringLiteral("H.TIPI = 0");
    if (f.giris)
        yonler << QStringLiteral("H.TIPI = 1");
    if (f.cikis)
        yonler << QStringLiteral("H.TIPI = 2");
    if (!yonler.isEmpty() && yonler.size() < 3)
        sql += QStringLiteral(" AND (%1)").arg(yonler.join(QStringLiteral(" OR ")));
    QStringList turler;
    for (std::size_t i = 0; i < f.islemAraliklari.size(); ++i) {
        turler << QStringLiteral("H.ISLEMKODU BETWEEN :IA%1 AND :IB%1").arg(i);
        ds.setParam(QStringLiteral("IA%1").arg(i), f.islemAraliklari[i].first);
        ds.setParam(QStringLiteral("IB%1").arg(i), f.islemAraliklari[i].second);
    }
    if (!turler.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(turler.join(QStringLiteral(" OR ")));
    if (f.tarihSiniri) {
        sql += QStringLiteral(" AND H.TARIHSAAT < :BITIS");
        ds.setParam(QStringLiteral("BITIS"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    }
    if (f.merkez) {
        sql += QStringLiteral(" AND H.S_MERKEZI = :MERKEZ");
        ds.setParam(QStringLiteral("MERKEZ"), *f.merkez);
    }
    sql += QStringLiteral(" ORDER BY H.TARIHSAAT, H.INDEXNO");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

HareketToplamlari KasaKart::toplamlar(const Dataset& ds)
{
    HareketToplamlari t;
    if (!ds.isActive())
        return t;
    const int borc = ds.fieldIndex(QStringLiteral("BORC"));
    const int alacak = ds.fieldIndex(QStringLiteral("ALACAK"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.borc += Decimal::fromVariant(ds.valueAt(r, borc));
        t.alacak += Decimal::fromVariant(ds.valueAt(r, alacak));
    }
    t.bakiye = t.borc - t.alacak;
    t.satir = ds.recordCount();
    return t;
}

void KasaKart::listele(Dataset& ds, const KasaListeFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT K.KASAKODU, K.KASAADI, K.TIPI, T.TIPI AS TIPADI, K.TOPLAMBORC, K.TOPLAMALACAK, K.BAKIYE, K.PBIRIMI, "
        "P.KURADI FROM KASA K LEFT JOIN KASA_TIPLERI T ON T.INDEXNO = K.TIPI "
        "LEFT JOIN KUR_BASLIK P ON P.KURNO = K.PBIRIMI WHERE K.KASAKODU IS NOT NULL");
    ds.close();
    ds.clearParams();
    if (!f.kod.isEmpty()) {
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAKODU) STARTING WITH :KOD");
        ds.setParam(QStringLiteral("KOD"), ilkKarakterler(trBuyuk(f.kod), 250));
    }
    if (!f.ad.isEmpty()) {
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAADI) STARTING WITH :AD");
        ds.setParam(QStringLiteral("AD"), ilkKarakterler(trBuyuk(f.ad), 250));
    }
    if (f.tip) {
        sql += QStringLiteral(" AND K.TIPI = :TIP");
        ds.setParam(QStringLiteral("TIP"), *f.tip);
    }
    if (f.paraBirimi) {
        sql += QStringLiteral(" AND K.PBIRIMI = :PB");
        ds.setParam(QStringLiteral("PB"), *f.paraBirimi);
    }
    if (f.durum == KasaListeFiltresi::Durum::Aktif)
        sql += QStringLiteral(" AND K.AKTIF = 1");
    else if (f.durum == KasaListeFiltresi::Durum::Pasif)
        sql += QStringLiteral(" AND K.AKTIF = 0");
    sql += QStringLiteral(" ORDER BY K.KASAKODU");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

HareketToplamlari KasaKart::listeToplamlari(const Dataset& ds)
{
    HareketToplamlari t;
    if (!ds.isActive())
        return t;
    const int borc = ds.fieldIndex(QStringLiteral("TOPLAMBORC"));
    const int alacak = ds.fieldIndex(QStringLiteral("TOPLAMALACAK"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.borc += Decimal::fromVariant(ds.valueAt(r, borc));
        t.alacak += Decimal::fromVariant(ds.valueAt(r, alacak));
    }
    t.bakiye = t.borc - t.alacak;
    t.satir = ds.recordCount();
    return t;
}

} // namespace darvo::treasury
