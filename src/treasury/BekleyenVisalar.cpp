/*
 * Lists the pending card items of one bank account and turns the chosen rows into values for a
 * settlement slip. The item type fixed at construction selects the table, and each call of listele
 * replaces the contents of the one dataset that the row methods read. Row numbers are therefore
 * valid only until the next listing. The free functions need no listing: they compare a due date
 * with the slip's date and derive the proposed commission from that.
 */
#include "treasury/BekleyenVisalar.h"

#include "core/TurkceMetin.h"
#include "document/FisListesi.h"

namespace darvo::treasury {

namespace {

const char* bekleyenTablosu(VisaTuru tur)
{
    return tur == VisaTuru::Tahsil ? "BANKA_VISA" : "BANKA_FIRMA_VISA";
}

} // namespace

BekleyenVisalar::BekleyenVisalar(const QSqlDatabase& db, VisaTuru tur) : m_db(db), m_tur(tur), m_liste(db)
{
    m_liste.setReadOnly(true);
}

QString BekleyenVisalar::baslik(VisaTuru tur)
{
    return tur == VisaTuru::Tahsil ? QStringLiteral("Bankada Bekleyen Visalar ")
                                   : QStringLiteral("Bankada Bekleyen Firma Visa  Ödemeleri");
}

void BekleyenVisalar::listele(const BekleyenFiltresi& f)
{
    QString sql = QStringLiteral("SELECT CAST(V.PORTFOYNO AS VARCHAR(20)) AS PORTFOYNO, V.TARIHI, V.BANKAKODU, V.CARI, "
                                 "V.ACIKLAMA, V.TUTAR, V.VADE, V.DURUMU, V.KOMISYON "
                                 "FROM %1 V WHERE V.BANKAKODU = :BANKA AND V.DURUMU = 0")
                      .arg(QLatin1String(bekleyenTablosu(m_tur)));
    // The old result and its parameters go first, since the optional filters below bind on the
    // same dataset and a leftover value could belong to a condition no longer in the SQL.
    m_liste.close();
    m_liste.clearParams();
    m_liste.setParam(QStringLiteral("BANKA"), f.bankaKodu);
    if (!f.cariKod.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND V.CARI = :CARI");
        m_liste.setParam(QStringLiteral("CARI"), f.cariKod.trimmed());
    }
    if (!f.cariAdi.trimmed().isEmpty()) {
        // The accounts are looked up only when a name is typed.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM CARI_BASLIK K WHERE K.CARIKOD = V.CARI "
                              "AND TR_BUYUK(K.ADISOYADI) STARTING WITH :CARIADI)");
        m_liste.setParam(QStringLiteral("CARIADI"), ilkKarakterler(trBuyuk(f.cariAdi.trimmed()), 250));
    }
    // Each end works alone, so a range may be open on either side. Parameter names come from the
    // column, as in :VADEBAS, which keeps the two ranges apart.
    auto aralik = [&](const char* kolon, const std::optional<QDate>& bas, const std::optional<QDate>& bit) {
        const QString ad = QLatin1String(kolon);
        if (bas) {
            sql += QStringLiteral(" AND V.%1 >= :%1BAS").arg(ad);
            m_liste.setParam(ad + QStringLiteral("BAS"), *bas);
        }
        if (bit) {
            // Below the day after: the last day whole, nothing later.
            sql += QStringLiteral(" AND V.%1 < :%1BIT").arg(ad);
            // An end of 31 March is bound as 1 April and compared with "<", so any time on the
            // 31st is included.
            m_liste.setParam(ad + QStringLiteral("BIT"), bit->addDays(1));
        }
    };
    aralik("VADE", f.vadeBas, f.vadeBit);
    aralik("TARIHI", f.tarihBas, f.tarihBit);
    sql += QStringLiteral(" ORDER BY V.VADE, V.PORTFOYNO");
    m_liste.setSql(sql);
    m_liste.open();
}

Decimal BekleyenVisalar::listeToplami() const
{
    return fisListeToplami(m_liste, QStringLiteral("TUTAR"));
}

QDate BekleyenVisalar::vadeOf(int satir) const
{
    // With no open list or a row outside it the date is invalid, which vadesiGelmemis treats as
    // not early.
    if (!m_liste.isActive() || satir < 0 || satir >= m_liste.recordCount())
        return {};
    return m_liste.valueAt(satir, m_liste.fieldIndex(QStringLiteral("VADE"))).toDate();
}

QList<BekleyenVisa> BekleyenVisalar::secilenler(const QList<int>& satirlar) const
{
    QList<BekleyenVisa> out;
    // Unlike vadeOf, this does no range check: callers must pass rows of the current listing.
    auto v = [&](int r, const char* f) { return m_liste.valueAt(r, m_liste.fieldIndex(QLatin1String(f))); };
    for (int r : satirlar) {
        BekleyenVisa s;
        s.portfoyNo = v(r, "PORTFOYNO").toString();
        s.tutar = Decimal::fromVariant(v(r, "TUTAR"));
        s.vade = v(r, "VADE").toDate();
        s.aciklama = v(r, "ACIKLAMA").toString();
        s.komisyon = Decimal::fromVariant(v(r, "KOMISYON"));
        out << s;
    }
    return out;
}

bool vadesiGelmemis(const QDate& vade, const QDate& fisTarihi)
{
    // Due on the slip's own date is no longer early.
    return vade.isValid() && fisTarihi.isValid() && vade > fisTarihi;
}

Decimal onerilenKomisyon(const BekleyenVisa& visa, const QDate& fisTarihi)
{
    // For an item at rate 2.5 due on 20 May, a slip of 10 May proposes 2.5 and one of 20 May
    // proposes 0.
    return vadesiGelmemis(visa.vade, fisTarihi) ? visa.komisyon : Decimal();
}

QString vadesiGelmemisSorusu()
{
    return QStringLiteral("Vadesi Gelmemiş Bir Kayıt Seçimi Yaptınız") + QLatin1Char('\r')
           + QStringLiteral(" Bu işlem Sonucu Komisyon Ödeyeceksiniz ") + QLatin1Char('\r') + QString(12, QLatin1Char(' '))
           + QStringLiteral("İşleme Devam Edilsinmi? ");
}

} // namespace darvo::treasury
