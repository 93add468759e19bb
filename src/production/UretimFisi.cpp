/*
 * Describes the production slip to the shared document, supplies the queries for its pages and
 * list, and checks its lines before they are saved. The rules object hooks itself into a document
 * for its lifetime and holds the substitutes chosen for the coming line. When a line is saved, the
 * check looks at the quantity, then for a new line at the stock with those substitutes taken into
 * account. It lets the line through, lowers its quantity, or cancels it and stops the save with a
 * silent exception.
 */
#include "production/UretimFisi.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "production/UretimMuadil.h"
#include "production/UretimStokKontrolu.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo {

// The common base of production slips and work orders, so a change here reaches both. The line
// table's name is derived: STOK_URETIM_FISI gives STOK_URETIM_FISI_HAREKET.
DocumentSpec uretimBelgesiTanimi(const QString& baslikTablosu)
{
    DocumentSpec s = fisNoSlipSpec(baslikTablosu, baslikTablosu + QStringLiteral("_HAREKET"));
    s.lineLinkField = QStringLiteral("LINEINDEXNO");
    s.centreField.clear();
    s.lineAmountField = QStringLiteral("MIKTAR");
    s.defaultSeries = QStringLiteral("A");
    return s;
}

DocumentSpec uretimFisiTanimi()
{
    DocumentSpec s = uretimBelgesiTanimi(QStringLiteral("STOK_URETIM_FISI"));
    s.totalField = QStringLiteral("TOPLAM_TUTAR");
    // A run is kept for its quantity: one that is 0 is not a run.
    s.zeroAmountLineDropped = true;
    s.lineItemField = QStringLiteral("RECETEKODU");
    s.keptOnRestart = {QStringLiteral("TARIH"), QStringLiteral("OZELKOD"), QStringLiteral("ACIKLAMA"),
                       QStringLiteral("PERSONEL")};
    // The number is checked when the slip is saved, where a taken one
    // restarts it on the next.
    s.numberCheckedOnLeave = false;
    s.rightsCode = QStringLiteral("a213");
    s.rightsTotalField = QStringLiteral("TOPLAM_TUTAR");
    s.lineRightsAmountField = QStringLiteral("MIKTAR");
    return s;
}

namespace {

// The columns both read-back pages show: names looked up beside the codes.
const char* const kOkunanSutunlar =
    "S.STOKAD AS STOKADI, B.BIRIMADI AS BIRIMADI, P.KURADI AS PARAADI, D.DEPOADI AS DEPOADI ";
// Both queries must name their inner select X and give it STOKKODU, BIRIM, PARABIRIMI and
// DEPOKODU. The left joins keep a movement whose code has no match. The closing space separates
// this text from the ORDER BY appended to it.
const char* const kOkunanBaglar =
    "LEFT JOIN STOK S ON S.STOKKODU = X.STOKKODU "
    "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = X.BIRIM "
    "LEFT JOIN KUR_BASLIK P ON P.KURNO = X.PARABIRIMI "
    "LEFT JOIN STOK_DEPO D ON D.DEPONO = X.DEPOKODU ";

} // namespace

// Gives one row per movement. INDEXNO is carried in the inner select just for the sorting and is
// not among the result's columns.
QString uretilenStoklarSorgusu()
{
    return QStringLiteral("SELECT X.LINEINDEX, X.STOKKODU, X.MIKTAR, X.FIYAT, X.DEPOKODU, X.BIRIM, X.PARABIRIMI, "
                          "X.PARAKUR, ")
           + QLatin1String(kOkunanSutunlar)
           + QStringLiteral("FROM (SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, H.MIKTAR, H.FIYAT, H.DEPOKODU, H.BIRIM, "
                            "H.PARABIRIMI, H.PARAKUR FROM STOK_HAREKET H "
                            "WHERE H.BELGENO = :FISNO AND H.ISLEMTURU = 5 AND H.TIPI = 1) X ")
           + QLatin1String(kOkunanBaglar) + QStringLiteral("ORDER BY X.INDEXNO");
}

// Gives one row per stock, so the quantities are summed and the other columns need an aggregate.
// Movements of 3 at price 10 and 2 at price 12 become 5 at 12. Each MAX is taken by itself, so the
// values of a row may come from different movements.
QString kullanilanStoklarSorgusu()
{
    return QStringLiteral("SELECT X.STOKKODU, X.MIKTAR, X.FIYAT, X.DEPOKODU, X.BIRIM, X.PARABIRIMI, X.PARAKUR, ")
           + QLatin1String(kOkunanSutunlar)
           + QStringLiteral("FROM (SELECT H.STOKKODU, SUM(H.MIKTAR) AS MIKTAR, MAX(H.FIYAT) AS FIYAT, "
                            "MAX(H.DEPOKODU) AS DEPOKODU, MAX(H.BIRIM) AS BIRIM, MAX(H.PARABIRIMI) AS PARABIRIMI, "
                            "MAX(H.PARAKUR) AS PARAKUR FROM STOK_HAREKET H "
                            "WHERE H.BELGENO = :FISNO AND H.ISLEMTURU = 5 AND H.TIPI = 2 GROUP BY H.STOKKODU) X ")
           + QLatin1String(kOkunanBaglar) + QStringLiteral("ORDER BY X.STOKKODU");
}

void uretimFisListesi(Dataset& ds, const UretimFisiListeFiltresi& f)
{
    SqlKosulu k = fisListeKosulu({.tablo = QStringLiteral("STOK_URETIM_FISI F"),
                                  .tarih = QStringLiteral("F.TARIH"),
                                  .no = QStringLiteral("F.FISNO")},
                                 0, f.fis);
    // Text and value are added as a pair, and only for a filled filter, before the list is opened
    // with the finished condition.
    if (!f.ozelKod.isEmpty()) {
        k.ekle(QStringLiteral("F.OZELKOD = :OZELKOD"));
        k.deger(QStringLiteral("OZELKOD"), f.ozelKod);
    }
    if (!f.personel.isEmpty()) {
        k.ekle(QStringLiteral("F.PERSONEL = :PERSONEL"));
        k.deger(QStringLiteral("PERSONEL"), f.personel);
    }
    fisListesiniAc(ds, QStringLiteral("F.INDEXNO, F.FISNO, F.TARIH, F.OZELKOD, F.ACIKLAMA, F.PERSONEL, F.TOPLAM_TUTAR"),
                   QStringLiteral("STOK_URETIM_FISI F"), k, QStringLiteral("F.TARIH DESC, F.FISNO DESC"));
}

QString maliyetTuruAdi(int maliyetTipi)
{
    static const QStringList adlar{QStringLiteral("Ort. Maliyet"), QStringLiteral("Son Alış Mal."),
                                   QStringLiteral("Elle Fiyat Girilmiş")};
    // Basis 1 is index 0. A number outside 1 to 3 misses the list, and value() then returns an
    // empty text.
    return adlar.value(qsizetype(maliyetTipi) - 1);
}

UretimFisiKurallari::UretimFisiKurallari(Document& belge, UserPort& port) : m_belge(belge), m_port(port)
{
    m_belge.lineChecks = [this](Dataset& satir) { satirKontrolu(satir); };
    // After the document's own checks: the substitutes are written in the
    // transaction of the line's insert.
    m_muadil = std::make_unique<MuadilliKayit>(belge.database(), belge.lines());
}

UretimFisiKurallari::~UretimFisiKurallari()
{
    // The callback captured this object. Clearing it lets the document live on without calling
    // into a destroyed one.
    m_belge.lineChecks = nullptr;
}

void UretimFisiKurallari::muadilleriSec(ReceteMuadilleri muadiller)
{
    m_muadil->set(std::move(muadiller));
}

const ReceteMuadilleri* UretimFisiKurallari::secilenMuadiller() const
{
    // The pointer leads into the optional held by m_muadil, so use it at once and do not keep it
    // across a new choice.
    return m_muadil->bekleyen() ? &*m_muadil->bekleyen() : nullptr;
}

void UretimFisiKurallari::satirKontrolu(Dataset& satir)
{
    const Decimal miktar = satir.decimal(QStringLiteral("MIKTAR"));
    // Tested before the state, so a changed line is refused at zero as well as a new one. The line
    // is cancelled before the exception, since nothing after the throw would run.
    if (uretimMiktariSifir(miktar)) {
        satir.cancel();
        throw SilentAbort();
    }
    // Stock is checked for new lines alone; a change to an existing line passes here once its
    // quantity is not zero.
    if (satir.state() != Dataset::State::Insert)
        return;
    // The chosen substitutes go into the check too, or it would judge the recipe without them.
    const UretimStokKontrolu k = uretimStokKontrolu(m_belge.database(), satir.text(QStringLiteral("RECETEKODU")),
                                                    miktar, secilenMuadiller());
    switch (k.durum) {
    case UretimStokKontrolu::Durum::Yeterli:
        return;
    // Ends the save like the other refusals, but shows no message.
    case UretimStokKontrolu::Durum::Dusuldu:
        satir.cancel();
        throw SilentAbort();
    case UretimStokKontrolu::Durum::Bitmis:
        m_port.warn(QStringLiteral("Uyarı"), k.metin);
        satir.cancel();
        throw SilentAbort();
    case UretimStokKontrolu::Durum::Eksik:
        // A shortage is either final, with a warning, or put to the user as a question. Answering
        // no cancels the line just as the warning does.
        if (!k.soruSorulur()) {
            m_port.warn(QStringLiteral("Hata"), k.metin);
            satir.cancel();
            throw SilentAbort();
        }
        if (!m_port.ask(k.metin)) {
            satir.cancel();
            throw SilentAbort();
        }
        // On a yes the line stays open for saving with the lower quantity: 10 typed with an azami
        // of 7 is saved as 7. Returning normally lets the save go on.
        satir.setValue(QStringLiteral("MIKTAR"), k.azami);
        return;
    }
}

} // namespace darvo
