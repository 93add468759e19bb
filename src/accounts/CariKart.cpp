#include "accounts/CariKart.h"

#include "shell/Kullanicilar.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "document/KartKopyasi.h"

#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace darvo {

namespace {

// Columns a copy leaves behind: the code, the totals and risk it starts
// without, the notes, and what the database computes.
const QStringList& kopyalanmayanlar()
{
    static const QStringList list{
        QStringLiteral("CARIKOD"), QStringLiteral("INDEXNO"), QStringLiteral("TOPLAMBORC"),
        QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("RISK"),
        QStringLiteral("ISTIHBARAT"), QStringLiteral("ADISOYADI"), QStringLiteral("ISILGOS"),
        QStringLiteral("EVILGOS"), QStringLiteral("ORTVADE"), QStringLiteral("ORTVADE_BORC"),
        QStringLiteral("ORTVADE_ALACAK"), QStringLiteral("ORTGUN"), QStringLiteral("BORC_ORTVADE"),
        QStringLiteral("BORC_ORTGUN"), QStringLiteral("SOZLESME_DURUM"), QStringLiteral("ARA_KOD"),
        QStringLiteral("ARA_UNVAN1"), QStringLiteral("ARA_UNVAN2")};
    return list;
}

} // namespace

CariKartAyarlari CariKartAyarlari::oku(const QSqlDatabase& db, const QString& kullanici)
{
    CariKartAyarlari a;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CARIGRUPKODU, CARIKODUZUNLUK FROM USERS WHERE USERNAME = ?"),
                           {storedUserName(kullanici)});
    if (q.next()) {
        a.grupKodu = q.value(0).toString().trimmed();
        a.kodUzunlugu = q.value(1).toInt();
    }
    QSqlQuery f(db);
    if (!f.exec(QStringLiteral("SELECT TELKOD, CARIKODUZUNLUK FROM FIRMA")))
        throw DatabaseError(f.lastError());
    if (f.next()) {
        a.telKod = f.value(0).toString().trimmed();
        // A login without a user row of its own (the administrator of a new
        // firm) or a user who set no length makes codes of the firm's length.
        if (a.kodUzunlugu <= 0)
            a.kodUzunlugu = f.value(1).toInt();
    }
    return a;
}

QStringList CariKart::hizliKolonlar()
{
    return {QStringLiteral("CARIKOD"), QStringLiteral("INDEXNO"), QStringLiteral("FIRMAUNVANI1"),
            QStringLiteral("FIRMAUNVANI2"), QStringLiteral("VERGIDAIRESI"), QStringLiteral("VERGINUMARASI"),
            QStringLiteral("HANGIADRES"), QStringLiteral("EVADRES1"), QStringLiteral("EVADRES2"),
            QStringLiteral("EVIL"), QStringLiteral("EVILCE"), QStringLiteral("ISADRES1"),
            QStringLiteral("ISADRES2"), QStringLiteral("ISIL"), QStringLiteral("ISILCE"),
            QStringLiteral("TOPLAMBORC"), QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"),
            QStringLiteral("RISK")};
}

CariKart::CariKart(const QSqlDatabase& db, CariKartEtkilesim etkilesim, CariKartAyarlari ayarlar, Tur tur)
    : CariKart(*new Dataset(db), db, std::move(etkilesim), std::move(ayarlar), tur)
{
    m_sahipli.reset(&m_kart);
}

CariKart::CariKart(Dataset& kart, const QSqlDatabase& db, CariKartEtkilesim etkilesim, CariKartAyarlari ayarlar,
                   Tur tur)
    : m_db(db), m_etkilesim(std::move(etkilesim)), m_ayarlar(std::move(ayarlar)), m_tur(tur), m_kart(kart)
{
    m_kart.setDatabase(db);
    m_sonGrup = m_ayarlar.grupKodu;
    if (m_tur == Tur::Tam) {
        m_kart.setTable(QStringLiteral("CARI_BASLIK"));
        m_kart.setOrderBy(QStringLiteral("CARIKOD"));
        // A card shows one account: it reads a few by code, and moving past
        // them reads the neighbours in code order, never the whole table.
        m_kart.setWindow(kKartPenceresi);
    } else {
        // The quick card only adds: it reads no rows, and writes its own
        // columns to the table by the code.
        m_kart.setSql(QStringLiteral("SELECT ") + hizliKolonlar().join(QStringLiteral(", "))
                      + QStringLiteral(" FROM CARI_BASLIK WHERE 1 = 0"));
        m_kart.setUpdateTable(QStringLiteral("CARI_BASLIK"), {QStringLiteral("CARIKOD")});
    }
    m_kart.beforeInsert += [this](Dataset&) { hakIste(u'E'); };
    m_kart.beforeEdit += [this](Dataset&) { hakIste(u'D'); };
    m_kart.beforeDelete += [this](Dataset&) { hakIste(u'S'); };
    m_kart.onNewRecord += [this](Dataset& ds) { yeniKartDegerleri(ds); };
    // A new full card, however it was started (the card's own new-card
    // action or the navigator bar), proposes its code at once, as pressing
    // "&Cari Kod Üret" would.
    if (m_tur == Tur::Tam)
        m_kart.afterInsert += [this](Dataset& ds) { uret(ds.text(QStringLiteral("CARIKOD"))); };
    m_kart.beforePost += [this](Dataset& ds) {
        kaydetmedenOnce(ds);
        m_yeniKaydediliyor = ds.state() == Dataset::State::Insert;
    };
    // The totals typed on a new card come back through its opening
    // movements, which the database writes after the card's row: the row is
    // read again, so the card shows what it stored without F5.
    m_kart.afterPost += [this](Dataset& ds) {
        const bool yeni = std::exchange(m_yeniKaydediliyor, false);
        if (yeni && m_tur == Tur::Tam && ds.state() == Dataset::State::Browse)
            ds.refreshRecord();
    };
}

void CariKart::open(const QString& kod)
{
    if (kod.isEmpty())
        m_kart.setOpenAt({}, {});
    else
        m_kart.setOpenAt({QStringLiteral("CARIKOD")}, {kod});
    m_kart.open();
}

void CariKart::hakIste(QChar harf) const
{
    if (m_etkilesim.hak && !m_etkilesim.hak(QString::fromLatin1(HakKodu), harf))
        throw SilentAbort();
}

void CariKart::uyar(const QString& metin) const
{
    if (m_etkilesim.uyari)
        m_etkilesim.uyari(metin);
}

void CariKart::yeniKartDegerleri(Dataset& ds)
{
    // INDEXNO is drawn by the database from its generator.
    ds.setValue(QStringLiteral("RISK"), Decimal(0));
    ds.setValue(QStringLiteral("HANGIADRES"), 1);
    if (m_tur == Tur::Hizli)
        return;
    ds.setValue(QStringLiteral("AKTIF"), 1);
    ds.setValue(QStringLiteral("CARIKOD"), m_ayarlar.grupKodu);
    if (!m_ayarlar.telKod.isEmpty()) {
        const QString tel = QLatin1Char('(') + m_ayarlar.telKod + QLatin1Char(')');
        ds.setValue(QStringLiteral("ISTEL"), tel);
        ds.setValue(QStringLiteral("ISTEL_2"), tel);
        ds.setValue(QStringLiteral("ISFAX"), tel);
    }
}

void CariKart::yeni()
{
    // The full card proposes from what the code field holds, which the
    // new-card defaults set to the user's group (after insert, above); the
    // quick card from the user's group.
    m_kart.append();
    if (m_tur == Tur::Hizli)
        uret(m_ayarlar.grupKodu);
}

std::optional<KodOnerisi> CariKart::kodUret()
{
    if (m_kart.state() != Dataset::State::Insert)
        return std::nullopt;
    const QString oneri = m_tur == Tur::Hizli ? m_ayarlar.grupKodu : m_kart.text(QStringLiteral("CARIKOD"));
    return uret(oneri);
}

std::optional<KodOnerisi> CariKart::uret(const QString& oneri)
{
    std::optional<QString> grup = m_etkilesim.grupSor ? m_etkilesim.grupSor(oneri) : std::optional<QString>(oneri);
    if (!grup)
        return std::nullopt;
    m_sonGrup = grup->trimmed();
    const KodOnerisi sonuc = KodUretici::cari(m_db).oner(m_sonGrup, m_ayarlar.kodUzunlugu);
    if (!sonuc.tamam()) {
        uyar(KodUretici::grupDoluMetni(m_sonGrup));
        return sonuc;
    }
    if (m_kart.isEditing())
        m_kart.setValue(QStringLiteral("CARIKOD"), sonuc.kod);
    return sonuc;
}

bool CariKart::kodVar(const QString& kod) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT 1 FROM CARI_BASLIK WHERE CARIKOD = ?"), {kod});
    return q.next();
}

void CariKart::kaydetmedenOnce(Dataset& ds)
{
    const QString kod = ds.text(QStringLiteral("CARIKOD")).trimmed();
    if (kod != ds.text(QStringLiteral("CARIKOD")))
        ds.setValue(QStringLiteral("CARIKOD"), kod);

    // A code taken since it was proposed (or typed over one that exists) is
    // replaced by a fresh one from the group typed last.
    if (ds.state() == Dataset::State::Insert && !kod.isEmpty() && kodVar(kod)) {
        uyar(koduKullanilmisMetni());
        const std::optional<KodOnerisi> yeniKod = uret(m_sonGrup);
        if (!yeniKod || !yeniKod->tamam())
            throw SilentAbort();
    }

    // The code and the title are required: told in Turkish, with the cursor
    // in the field, rather than as the database's refusal.
    if (kod.isEmpty()) {
        uyar(kodBosMetni());
        if (m_etkilesim.odakla)
            m_etkilesim.odakla(QStringLiteral("CARIKOD"));
        throw SilentAbort();
    }
    if (ds.text(QStringLiteral("FIRMAUNVANI1")).trimmed().isEmpty()) {
        uyar(unvanBosMetni());
        if (m_etkilesim.odakla)
            m_etkilesim.odakla(QStringLiteral("FIRMAUNVANI1"));
        throw SilentAbort();
    }

    if (m_tur == Tur::Hizli)
        return;

    if (ds.toInt(QStringLiteral("FATURA_GONDERI_TIPI")) == 2
        && ds.text(QStringLiteral("CARI_GONDERIM_PK_ADDRESS")).trimmed().size() <= 3) {
        uyar(eFaturaPkMetni());
        if (m_etkilesim.odakla)
            m_etkilesim.odakla(QStringLiteral("CARI_GONDERIM_PK_ADDRESS"));
        throw SilentAbort();
    }

    // Percentages: the database refuses them too, but only as a bare
    // constraint; here the user learns which field and why.
    static const std::pair<const char*, const char*> yuzdeler[] = {
        {"ALISISKONTO", "Alış İskonto"}, {"SATISISKONTO", "Satış İskonto"}, {"VADE_FARKI", "Vade Farkı"}};
    for (const auto& [alan, ad] : yuzdeler) {
        const Decimal v = ds.decimal(QLatin1String(alan));
        if (v < Decimal(0) || v > Decimal(100)) {
            uyar(QStringLiteral("%1 0 ile 100 Arasında Olmalıdır !").arg(QString::fromUtf8(ad)));
            if (m_etkilesim.odakla)
                m_etkilesim.odakla(QLatin1String(alan));
            throw SilentAbort();
        }
    }
}

QString cekSenetRiskiIfadesi(const QString& kod)
{
    return QStringLiteral("CARI_CEKSENET_RISKI(%1)").arg(kod);
}

Decimal CariKart::riskHesapla()
{
    if (!m_kart.isActive() || (m_kart.isEmpty() && !m_kart.isEditing()))
        return {};
    const QString kod = m_kart.text(QStringLiteral("CARIKOD")).trimmed();
    if (kod.isEmpty())
        return {};
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(cekSenetRiskiIfadesi(QStringLiteral("?"))),
                           {kod});
    const Decimal risk = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    const QVariant simdiki = m_kart.value(QStringLiteral("RISK"));
    if (!simdiki.isNull() && Decimal::fromVariant(simdiki) == risk)
        return risk;
    if (!m_kart.isEditing())
        m_kart.edit();
    m_kart.setValue(QStringLiteral("RISK"), risk);
    m_kart.post();
    return risk;
}

void CariKart::kopyala()
{
    if (!kartKopyalanabilir(m_kart))
        return;
    const KartDegerleri kalan = kopyalanacakDegerler(m_kart, kopyalanmayanlar());
    yeni();
    degerleriYaz(m_kart, kalan);
    m_kart.setValue(QStringLiteral("TOPLAMBORC"), Decimal(0));
    m_kart.setValue(QStringLiteral("TOPLAMALACAK"), Decimal(0));
    m_kart.setValue(QStringLiteral("BAKIYE"), Decimal(0));
    m_kart.setValue(QStringLiteral("RISK"), Decimal(0));
}

CariKart::Durum CariKart::durum() const
{
    const Dataset::State s = m_kart.state();
    const bool ekleniyor = s == Dataset::State::Insert;
    Durum d;
    d.toplamlarDuzenlenir = ekleniyor;
    d.kodDuzenlenir = ekleniyor;
    d.kopyalaEtkin = kartKopyalanabilir(m_kart);
    d.sayfalarGorunur = !ekleniyor;
    d.notGorunur = !ekleniyor;
    return d;
}

} // namespace darvo
