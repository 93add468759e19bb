#include "portfolio/CekSenetIslemleri.h"

#include "core/ErrorTranslation.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include <QSqlQuery>

namespace darvo::portfolio {

DocumentSpec cekSenetFisiTanimi(CekSenetFisTuru tur)
{
    DocumentSpec s;
    switch (tur) {
    case CekSenetFisTuru::Islem:
        s.headerTable = QStringLiteral("CEKSENET_ISLEMLERI");
        s.lineTable = QStringLiteral("CEKSENET_ISLEMLERI_HAREKET");
        s.numberGenerator = QStringLiteral("CEKSENET_ISLEMLERI");
        s.accountField = QStringLiteral("CARIKOD");
        break;
    case CekSenetFisTuru::Toplu:
        s.headerTable = QStringLiteral("CEKSENET_ISLEMLERI_TOPLU");
        s.lineTable = QStringLiteral("CEKSENET_ISLEMLERI_TOP_HAREKET");
        s.numberGenerator = QStringLiteral("CEKSENET_ISLEMLERI_TOPLU");
        break;
    case CekSenetFisTuru::Banka:
        s.headerTable = QStringLiteral("BANKA_CEKSENET_ISLEMLERI");
        s.lineTable = QStringLiteral("BANKA_CEKSENET_ISLEMLERI_H");
        s.numberGenerator = QStringLiteral("BANKA_CEKSENET_ISLEMLERI");
        s.openerAccountField = QStringLiteral("BANKAKOD");
        // A new bank line collects a lodged cheque unless told otherwise.
        s.lineDefaultKind = 2;
        break;
    }
    // Keyed and numbered by DOSYANO, with no series; the lines by INDEXNO.
    s.keyField = QStringLiteral("DOSYANO");
    s.lineKeyField = QStringLiteral("INDEXNO");
    s.lineLinkField = QStringLiteral("DOSYANO");
    s.seriesField.clear();
    s.numberField = QStringLiteral("DOSYANO");
    s.visibleNumberField = QStringLiteral("DOSYANO");
    s.emptySeriesAllowed = true;
    s.numberCheckedOnLeave = false;
    s.centreField.clear();
    s.lineKindField = QStringLiteral("ISLEMTIPI");
    s.lineAmountField = QStringLiteral("TUTAR");
    // The database copies the item's amount onto the line, so a line whose
    // number was typed is saved without one; a line without an item is
    // dropped. F2 and closing still drop a line of no amount being entered.
    s.zeroAmountLineDropped = false;
    s.lineItemField = QStringLiteral("PORTFOYNO");
    // The transaction slip's own account has no currency of its own to
    // hold its lines to: only the header names it.
    if (tur == CekSenetFisTuru::Islem) {
        s.openerAccountField = s.accountField;
        s.accountField.clear();
    }
    s.rightsCode = QStringLiteral("a061");
    if (tur == CekSenetFisTuru::Banka)
        s.lineRightsCode = QStringLiteral("a072");
    s.rightsTotalField = QStringLiteral("TOPLAMTUTAR");
    s.lineRightsAmountField = QStringLiteral("TUTAR");
    s.backDateLockCode = tur == CekSenetFisTuru::Banka ? QStringLiteral("a051") : QStringLiteral("a061");
    return s;
}

namespace {

using S = CekSenetSecici;

CekSenetIslemTipi tipi(int tip, S secici, QList<int> durumlar, std::optional<int> kasa, bool cek, bool bagli)
{
    return CekSenetIslemTipi{tip, secici, std::move(durumlar), kasa, cek, bagli};
}

} // namespace

const QList<CekSenetIslemTipi>& cekSenetIslemTipleri(CekSenetFisTuru tur)
{
    // What schema/0208's lines accept: the item's status before, the cash
    // account a line must name, and whose items (the slip's account or
    // bank, or anyone's on the bulk slip).
    static const QList<CekSenetIslemTipi> islem{
        tipi(0, S::VerilenCekler, {0}, 0, true, true),     tipi(1, S::VerilenSenetler, {0}, 0, false, true),
        tipi(2, S::AlinanCekler, {0, 5}, 0, true, true),   tipi(3, S::AlinanSenetler, {0, 5}, 0, false, true),
        tipi(4, S::AlinanCekler, {0}, {}, true, true),     tipi(5, S::AlinanSenetler, {0}, {}, false, true),
        tipi(6, S::AlinanCekler, {0, 5}, {}, true, true),  tipi(7, S::AlinanSenetler, {0, 5}, {}, false, true),
        tipi(8, S::CiroluCekler, {1}, {}, true, true),     tipi(9, S::CiroluSenetler, {1}, {}, false, true),
        tipi(10, S::VerilenCekler, {0}, {}, true, true),   tipi(11, S::VerilenSenetler, {0}, {}, false, true),
    };
    static const QList<CekSenetIslemTipi> toplu{
        tipi(0, S::VerilenCekler, {0}, 0, true, false),    tipi(1, S::VerilenSenetler, {0}, 0, false, false),
        tipi(2, S::AlinanCekler, {0, 5}, 0, true, false),  tipi(3, S::AlinanSenetler, {0, 5}, 0, false, false),
        tipi(4, S::AlinanCekler, {0, 5}, 1, true, false),  tipi(5, S::AlinanSenetler, {0, 5}, 2, false, false),
    };
    static const QList<CekSenetIslemTipi> banka{
        tipi(0, S::BankaCekleri, {0}, {}, true, true),
        tipi(2, S::BankadakiCekler, {3}, {}, true, true),  tipi(3, S::BankadakiSenetler, {3}, {}, false, true),
        tipi(4, S::BankadakiCekler, {3}, {}, true, true),  tipi(5, S::BankadakiSenetler, {3}, {}, false, true),
    };
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return islem;
    case CekSenetFisTuru::Toplu:
        return toplu;
    case CekSenetFisTuru::Banka:
        break;
    }
    return banka;
}

std::optional<CekSenetIslemTipi> cekSenetIslemTipi(CekSenetFisTuru tur, int tip)
{
    for (const CekSenetIslemTipi& t : cekSenetIslemTipleri(tur))
        if (t.tip == tip)
            return t;
    return std::nullopt;
}

CekSenetFisi::CekSenetFisi(const QSqlDatabase& db, CekSenetFisTuru tur, UserPort& port)
    : m_db(db), m_tur(tur), m_port(port), m_belge(std::make_unique<Document>(db, cekSenetFisiTanimi(tur)))
{
    m_belge->rights = [this](const QString& code, QChar letter) { return m_port.allowed(code, letter); };
    m_belge->message = [this](const QString& title, const QString& text) { m_port.warn(title, text); };
    m_belge->focus = [this](const QString& field) { m_port.focus(field); };
}

CekSenetFisi::~CekSenetFisi() = default;

int CekSenetFisi::evrakYaz(const QList<SecilenEvrak>& secilen, const QString& kasaKodu)
{
    Dataset& l = m_belge->lines();
    if (secilen.isEmpty() || !l.isActive())
        return 0;
    const int tip = l.isEditing() ? l.toInt(QStringLiteral("ISLEMTIPI")) : 0;
    const auto tanim = cekSenetIslemTipi(m_tur, tip);
    int yazilan = 0;
    for (const SecilenEvrak& e : secilen) {
        if (!l.isEditing())
            l.append();
        l.setValue(QStringLiteral("ISLEMTIPI"), tip);
        l.setValue(QStringLiteral("PORTFOYNO"), e.anahtar);
        l.setValue(QStringLiteral("TUTAR"), Decimal::parse(e.tutar).value_or(Decimal()));
        l.setValue(QStringLiteral("VADE"), e.vade.isValid() ? QVariant(QDateTime(e.vade, QTime(0, 0))) : QVariant());
        l.setValue(QStringLiteral("ACIKLAMA"), e.aciklama.left(50));
        if (m_tur == CekSenetFisTuru::Toplu)
            l.setValue(QStringLiteral("CARIKOD"), e.cariKod);
        if (m_tur != CekSenetFisTuru::Banka && tanim && tanim->kasaTuru)
            l.setValue(QStringLiteral("KASAKODU"), kasaKodu.isEmpty() ? QVariant() : QVariant(kasaKodu));
        try {
            l.post();
        } catch (const DatabaseError& err) {
            // Moved by another workstation since it was listed: the
            // database says why; the lines before it are stored already.
            if (l.isEditing())
                l.cancel();
            m_port.warn(QStringLiteral("Hata"), translateDatabaseError(err));
            return yazilan;
        } catch (const SilentAbort&) {
            if (l.isEditing())
                l.cancel();
            return yazilan;
        }
        ++yazilan;
    }
    return yazilan;
}

KalanEvrak kalanEvrak(const QSqlDatabase& db, const QString& cariKod, bool cek)
{
    // The table and status column are the program's own; the account is bound.
    const QString sql = cek ? QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM CEKLER_ALINAN "
                                             "WHERE CEKDURUMU IN (0, 1, 3, 4, 5) AND ALINANKISI = ?")
                            : QStringLiteral("SELECT COUNT(*), SUM(TUTAR) FROM SENETLER_ALINAN "
                                             "WHERE SENETDURUMU IN (0, 1, 3, 4, 5) AND ALINANKISI = ?");
    QSqlQuery q = runQuery(db, sql, {cariKod});
    KalanEvrak k;
    if (q.next()) {
        k.adet = q.value(0).toInt();
        k.tutar = q.isNull(1) ? Decimal() : Decimal::fromVariant(q.value(1));
    }
    return k;
}

std::optional<qint64> ortalamaVadeGunu(const QList<VadeliTutar>& kalemler, const QDate& gun)
{
    Decimal toplam;
    Decimal agirlik;
    for (const VadeliTutar& k : kalemler) {
        if (!k.vade.isValid())
            continue;
        toplam += k.tutar;
        agirlik += k.tutar * Decimal(gun.daysTo(k.vade));
    }
    if (toplam.isZero())
        return std::nullopt;
    return agirlik.divide(toplam, 0).mantissa64();
}

} // namespace darvo::portfolio
