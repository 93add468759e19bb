/*
 * Runs the entry of cheque and note slips in three kinds: account transaction, bulk and bank. One
 * table of operation types per kind steers the rest: the type on the line being edited decides
 * which picker opens, whether a cash account is asked for and what gets written. evrakSec turns
 * the picked items into posted lines through evrakYaz, so a line with a type must be in edit
 * before either picker is called. The free functions at the end work apart from that object: they
 * list saved slips, total an account's remaining items and average due dates.
 */
#include "portfolio/CekSenetIslemleri.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"

#include "db/SqlKosulu.h"
#include "document/FisListesi.h"
#include "document/ItemLines.h"
#include "treasury/TreasuryPicks.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace darvo::portfolio {

// The slip kind picks the header and line tables, and itemSlipSpec builds the base spec from them.
// The bulk slip sets no openerAccountField, since its accounts stand on the lines.
DocumentSpec cekSenetFisiTanimi(CekSenetFisTuru tur)
{
    DocumentSpec s;
    switch (tur) {
    case CekSenetFisTuru::Islem:
        s = itemSlipSpec(QStringLiteral("CEKSENET_ISLEMLERI"), QStringLiteral("CEKSENET_ISLEMLERI_HAREKET"));
        // The transaction slip's own account has no currency of its own to
        // hold its lines to: only the header names it.
        s.openerAccountField = QStringLiteral("CARIKOD");
        break;
    case CekSenetFisTuru::Toplu:
        s = itemSlipSpec(QStringLiteral("CEKSENET_ISLEMLERI_TOPLU"), QStringLiteral("CEKSENET_ISLEMLERI_TOP_HAREKET"));
        break;
    case CekSenetFisTuru::Banka:
        s = itemSlipSpec(QStringLiteral("BANKA_CEKSENET_ISLEMLERI"), QStringLiteral("BANKA_CEKSENET_ISLEMLERI_H"));
        s.openerAccountField = QStringLiteral("BANKAKOD");
        // A new bank line collects a lodged cheque unless told otherwise.
        s.lineDefaultKind = 2;
        s.lineRightsCode = QStringLiteral("a072");
        break;
    }
    // Set after the switch because every case assigns the whole spec; set earlier, these codes
    // would be overwritten.
    s.rightsCode = QStringLiteral("a061");
    // The bank slip shares the a061 right with the others but takes its back-date lock from a051.
    s.backDateLockCode = tur == CekSenetFisTuru::Banka ? QStringLiteral("a051") : QStringLiteral("a061");
    return s;
}

namespace {

using S = CekSenetSecici;

// The names are given as UTF-8 bytes, so they go through fromUtf8 to keep letters such as Ç and ş.
CekSenetIslemTipi tipi(int tip, S secici, QList<int> durumlar, std::optional<int> kasa, bool cek, bool bagli,
                       const char* adi)
{
    return CekSenetIslemTipi{tip, secici, std::move(durumlar), kasa, cek, bagli, QString::fromUtf8(adi)};
}

} // namespace

// Type numbers have meaning only together with the slip kind: 4 is "Karşılıksız Çek" on the
// transaction slip but "Çek Virman" on the bulk slip. An empty cash kind means the line names no
// cash account, while 0 is a real kind. The lists are static, so the returned reference stays
// valid after the call.
const QList<CekSenetIslemTipi>& cekSenetIslemTipleri(CekSenetFisTuru tur)
{
    // What schema/0208's lines accept: the item's status before, the cash
    // account a line must name, and whose items (the slip's account or
    // bank, or anyone's on the bulk slip).
    static const QList<CekSenetIslemTipi> islem{
        tipi(0, S::VerilenCekler, {0}, 0, true, true, "Firma Çek Ödeme"),
        tipi(1, S::VerilenSenetler, {0}, 0, false, true, "Firma Senet Ödeme"),
        tipi(2, S::AlinanCekler, {0, 5}, 0, true, true, "Çek Tahsil"),
        tipi(3, S::AlinanSenetler, {0, 5}, 0, false, true, "Senet Tahsil"),
        // The account's item came back unpaid (0 -> 5, nothing posted).
        tipi(4, S::AlinanCekler, {0}, {}, true, true, "Karşılıksız Çek"),
        tipi(5, S::AlinanSenetler, {0}, {}, false, true, "Karşılıksız Senet"),
        tipi(6, S::AlinanCekler, {0, 5}, {}, true, true, "Çek İade"),
        tipi(7, S::AlinanSenetler, {0, 5}, {}, false, true, "Senet İade"),
        tipi(8, S::CiroluCekler, {1}, {}, true, true, "Ciro Çek İade"),
        tipi(9, S::CiroluSenetler, {1}, {}, false, true, "Ciro Senet İade"),
        tipi(10, S::VerilenCekler, {0}, {}, true, true, "Firma Çek İade"),
        tipi(11, S::VerilenSenetler, {0}, {}, false, true, "Firma Senet İade"),
    };
    // No bulk type is tied to an account, so its pickers are not narrowed to one. The two transfer
    // types ask for cash kinds 1 and 2 where the others ask for 0.
    static const QList<CekSenetIslemTipi> toplu{
        tipi(0, S::VerilenCekler, {0}, 0, true, false, "Firma Çek Ödeme"),
        tipi(1, S::VerilenSenetler, {0}, 0, false, false, "Firma Senet Ödeme"),
        tipi(2, S::AlinanCekler, {0, 5}, 0, true, false, "Çek Tahsil"),
        tipi(3, S::AlinanSenetler, {0, 5}, 0, false, false, "Senet Tahsil"),
        tipi(4, S::AlinanCekler, {0, 5}, 1, true, false, "Çek Virman"),
        tipi(5, S::AlinanSenetler, {0, 5}, 2, false, false, "Senet Virman"),
    };
    // There is no type 1 here, so a type's position in the list is not its number: type 2 stands
    // at index 1. Look types up by number through cekSenetIslemTipi.
    static const QList<CekSenetIslemTipi> banka{
        tipi(0, S::BankaCekleri, {0}, {}, true, true, "Firma Çek Ödeme"),
        tipi(2, S::BankadakiCekler, {3}, {}, true, true, "Çek Tahsil"),
        tipi(3, S::BankadakiSenetler, {3}, {}, false, true, "Senet Tahsil"),
        // A lodged item the bank returned unpaid (3 -> 5, back on its
        // portfolio account).
        tipi(4, S::BankadakiCekler, {3}, {}, true, true, "Karşılıksız Çek"),
        tipi(5, S::BankadakiSenetler, {3}, {}, false, true, "Karşılıksız Senet"),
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

// Gives nothing for a number the slip kind does not have, such as 1 on the bank slip or 6 on the
// bulk slip; callers must handle that.
std::optional<CekSenetIslemTipi> cekSenetIslemTipi(CekSenetFisTuru tur, int tip)
{
    for (const CekSenetIslemTipi& t : cekSenetIslemTipleri(tur))
        if (t.tip == tip)
            return t;
    return std::nullopt;
}

QString cekSenetIslemTipiAdi(CekSenetFisTuru tur, int tip)
{
    const auto t = cekSenetIslemTipi(tur, tip);
    return t ? t->adi : QString();
}

// m_sahip owns the document and m_belge is a plain pointer into it, so m_sahip has to be
// initialised first. The callbacks capture this and reach the user through the port, which is held
// by pointer: the port must outlive this object, and the object must stay at its address.
CekSenetFisi::CekSenetFisi(const QSqlDatabase& db, CekSenetFisTuru tur, UserPort& port)
    : m_db(db), m_tur(tur), m_port(&port), m_sahip(std::make_unique<Document>(db, cekSenetFisiTanimi(tur))),
      m_belge(m_sahip.get())
{
    m_belge->rights = [this](const QString& code, QChar letter) { return m_port->allowed(code, letter); };
    m_belge->message = [this](const QString& title, const QString& text) { m_port->warn(title, text); };
    m_belge->focus = [this](const QString& field) { m_port->focus(field); };
    // A new slip shows the number it is about to get, whichever box the
    // cursor starts in (the database gives it when the slip is saved).
    m_belge->header().afterInsert += [this](Dataset&) { m_belge->proposeNumber(); };
}

CekSenetFisi::~CekSenetFisi() = default;

// Writes and posts one line per picked item and returns how many were posted. It stops at the
// first refused line without undoing earlier ones: with three items and the second refused, the
// result is 1.
int CekSenetFisi::evrakYaz(const QList<SecilenEvrak>& secilen, const QString& kasaKodu)
{
    Dataset& l = m_belge->lines();
    if (secilen.isEmpty() || !l.isActive())
        return 0;
    // Read once before the loop, so all picked items get the type of the line the user was on.
    // With no line in edit the type falls back to 0.
    const int tip = l.isEditing() ? l.toInt(QStringLiteral("ISLEMTIPI")) : 0;
    const auto tanim = cekSenetIslemTipi(m_tur, tip);
    m_dolduruluyor = true;
    // Clears the filling flag on every way out, including the early return in the loop and an
    // exception.
    const auto bitti = qScopeGuard([this] { m_dolduruluyor = false; });
    int yazilan = 0;
    for (const SecilenEvrak& e : secilen) {
        // An amount text that does not parse is written as zero.
        writeItemLine(l, tip, e.anahtar, Decimal::parse(e.tutar).value_or(Decimal()), e.vade, e.aciklama);
        // Bulk lines carry their own account, so it comes from the item; the other kinds take it
        // from the header.
        if (m_tur == CekSenetFisTuru::Toplu)
            l.setValue(QStringLiteral("CARIKOD"), e.cariKod);
        // Types without a cash kind leave KASAKODU untouched. An empty code is stored as null, not
        // as an empty text.
        if (m_tur != CekSenetFisTuru::Banka && tanim && tanim->kasaTuru)
            l.setValue(QStringLiteral("KASAKODU"), kasaKodu.isEmpty() ? QVariant() : QVariant(kasaKodu));
        if (!postItemLine(l, [this](const QString& neden) { m_port->warn(QStringLiteral("Hata"), neden); }))
            return yazilan;
        ++yazilan;
    }
    return yazilan;
}

QList<QPair<int, QString>> CekSenetFisi::popupTurleri() const
{
    QList<QPair<int, QString>> out;
    for (const CekSenetIslemTipi& t : cekSenetIslemTipleri(m_tur))
        out.append({t.tip, t.adi});
    return out;
}

bool CekSenetFisi::turSecildi(const QString& cevap)
{
    return m_belge->answerLineKind(cevap);
}

// Gives the type of the line in edit, or nothing when the lines are closed, not in edit, without a
// type or with one unknown to this slip. Null is tested apart because 0 is a real type.
std::optional<CekSenetIslemTipi> CekSenetFisi::satirTipi()
{
    Dataset& l = m_belge->lines();
    if (!l.isActive() || !l.isEditing() || l.isNull(QStringLiteral("ISLEMTIPI")))
        return std::nullopt;
    return cekSenetIslemTipi(m_tur, l.toInt(QStringLiteral("ISLEMTIPI")));
}

bool CekSenetFisi::kasaSorulur()
{
    const auto t = satirTipi();
    // Tests whether a cash kind is present, not its value, since kind 0 also needs an account.
    return m_tur != CekSenetFisTuru::Banka && t && t->kasaTuru.has_value();
}

bool CekSenetFisi::kasaSec()
{
    if (!kasaSorulur())
        return false;
    const auto t = satirTipi();
    // kasaSorulur has already established that both the type and its cash kind exist, so the
    // dereferences hold.
    const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{*t->kasaTuru, QString::number(*t->kasaTuru)});
    Dataset& l = m_belge->lines();
    // Checked again because the line may have left edit while the picker was open.
    if (!l.isEditing())
        return false;
    // A cancelled pick and a blank code end alike: KASAKODU becomes null and the result is false.
    const QString kod = kasa ? kasa->kasaKodu.trimmed() : QString();
    l.setValue(QStringLiteral("KASAKODU"), kod.isEmpty() ? QVariant() : QVariant(kod));
    return !kod.isEmpty();
}

// Nothing is returned when no type applies or no item was picked. A returned 0 is different: items
// were picked, but the first line was refused.
std::optional<int> CekSenetFisi::evrakSec()
{
    const auto t = satirTipi();
    if (!t || t->secici == CekSenetSecici::Yok)
        return std::nullopt;
    const Dataset& h = m_belge->header();
    const QString hesap = m_tur == CekSenetFisTuru::Islem   ? h.text(QStringLiteral("CARIKOD")).trimmed()
                          : m_tur == CekSenetFisTuru::Banka ? h.text(QStringLiteral("BANKAKOD")).trimmed()
                                                            : QString();
    std::optional<QList<SecilenEvrak>> secilen;
    using Uye = PortfolioItemPicker::Uye;
    // The bank's own cheques are narrowed by bank, other items by account, and that only when the
    // type is tied to one. Endorsed items use the same received-item members with cirolu set.
    const auto portfoy = [&](Uye uye, bool cirolu) {
        PortfolioItemPicker::Args a;
        a.uye = uye;
        a.cirolu = cirolu;
        if (uye == Uye::CekSecim) {
            a.bankaKodu = hesap;
            a.bankaAdi = hesapAdi(hesap);
        } else if (t->hesabaBagli) {
            a.cariKod = hesap;
        }
        secilen = Pickers::pick<PortfolioItemPicker>(a);
    };
    switch (t->secici) {
    case CekSenetSecici::Yok:
        return std::nullopt;
    case CekSenetSecici::VerilenCekler:
        portfoy(Uye::VerilenCekler, false);
        break;
    case CekSenetSecici::VerilenSenetler:
        portfoy(Uye::VerilenSenetler, false);
        break;
    case CekSenetSecici::AlinanCekler:
        portfoy(Uye::AlinanCekler, false);
        break;
    case CekSenetSecici::AlinanSenetler:
        portfoy(Uye::AlinanSenetler, false);
        break;
    case CekSenetSecici::CiroluCekler:
        portfoy(Uye::AlinanCekler, true);
        break;
    case CekSenetSecici::CiroluSenetler:
        portfoy(Uye::AlinanSenetler, true);
        break;
    case CekSenetSecici::BankaCekleri:
        portfoy(Uye::CekSecim, false);
        break;
    case CekSenetSecici::BankadakiCekler:
    case CekSenetSecici::BankadakiSenetler:
        secilen = Pickers::pick<LodgedItemPicker>(
            LodgedItemPicker::Args{t->secici == CekSenetSecici::BankadakiCekler, hesap, hesapAdi(hesap)});
        break;
    }
    // Edit state is tested again after the dialog: without a line in edit, evrakYaz would fall
    // back to type 0 and write the items under the wrong operation.
    if (!secilen || secilen->isEmpty() || !m_belge->lines().isEditing())
        return std::nullopt;
    // Taken from the current line before evrakYaz starts posting, so all the new lines get the
    // same cash account.
    const QString kasa = kasaSorulur() ? m_belge->lines().text(QStringLiteral("KASAKODU")).trimmed() : QString();
    return evrakYaz(*secilen, kasa);
}

// Names the field to go to after filling: the description for the bank slip's two collection
// types, the type field in all other cases.
QString CekSenetFisi::doldurmaSonrasiAlan(int tip) const
{
    if (m_tur == CekSenetFisTuru::Banka && (tip == 2 || tip == 3))
        return QStringLiteral("ACIKLAMA");
    return QStringLiteral("ISLEMTIPI");
}

// Empty for a blank code, for the bulk slip, which has no header account, and for a code without a
// row.
QString CekSenetFisi::hesapAdi(const QString& kod) const
{
    if (kod.trimmed().isEmpty() || m_tur == CekSenetFisTuru::Toplu)
        return {};
    const QString sql = m_tur == CekSenetFisTuru::Banka
                            ? QStringLiteral("SELECT BANKAADI FROM BANKA WHERE BANKAKODU = ?")
                            : QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = ?");
    QSqlQuery q = runQuery(m_db, sql, {kod.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Builds the condition, columns and source for the slip kind, then opens the dataset with them.
// The left joins keep slips whose account or bank row is gone, with a null HESAPADI; the bulk list
// has no such column.
void cekSenetFisleriniListele(Dataset& ds, CekSenetFisTuru tur, const CekSenetFisFiltresi& f)
{
    FisListeAlanlari a;
    a.hesap = tur == CekSenetFisTuru::Islem  ? QStringLiteral("F.CARIKOD")
              : tur == CekSenetFisTuru::Banka ? QStringLiteral("F.BANKAKOD")
                                              : QString();
    a.tarih = QStringLiteral("F.TARIH");
    // The slip numbers are numbers: 5 to 7 does not take 50. A bound that is
    // no number matches no slip.
    a.no = QStringLiteral("F.DOSYANO");
    a.sayisalNo = true;
    SqlKosulu k = fisListeKosulu(a, 0, {f.hesapKodu, f.tarihSiniri, f.baslangic, f.bitis, f.noBaslangic, f.noBitis});
    // Number 0 stands for no slip, so such a row is kept out of the list.
    k.ekle(QStringLiteral("F.DOSYANO <> 0"));
    if (!f.ozelKod.trimmed().isEmpty())
        k.metinKosulu(QStringLiteral("F.OZELKOD = "), QStringLiteral("OZELKOD"), f.ozelKod.trimmed());

    QString kolonlar = QStringLiteral("F.DOSYANO, CAST(F.TARIH AS DATE) AS TARIH, F.OZELKOD, F.ACIKLAMA, F.TOPLAMTUTAR");
    QString kaynak;
    QString siralama = QStringLiteral("F.DOSYANO DESC");
    switch (tur) {
    case CekSenetFisTuru::Islem:
        kolonlar += QStringLiteral(", F.CARIKOD, C.ADISOYADI AS HESAPADI");
        kaynak = QStringLiteral("CEKSENET_ISLEMLERI F LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD");
        break;
    case CekSenetFisTuru::Toplu:
        kaynak = QStringLiteral("CEKSENET_ISLEMLERI_TOPLU F");
        break;
    case CekSenetFisTuru::Banka:
        kolonlar += QStringLiteral(", F.BANKAKOD, B.BANKAADI AS HESAPADI, B.SUBEADI");
        kaynak = QStringLiteral("BANKA_CEKSENET_ISLEMLERI F LEFT JOIN BANKA B ON B.BANKAKODU = F.BANKAKOD");
        // Bank slips go by date first and number second: slip 12 of 3 May comes above slip 15 of 1
        // May.
        siralama = QStringLiteral("F.TARIH DESC, F.DOSYANO DESC");
        break;
    }
    fisListesiniAc(ds, kolonlar, kaynak, k, siralama);
}

// Counts and totals the received items of one account, leaving out status 2. Endorsed (1), lodged
// (3) and unpaid (5) items still count as remaining.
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
        // SUM over no rows is null while COUNT is 0, so an account without items gets a zero
        // total.
        k.tutar = q.isNull(1) ? Decimal() : Decimal::fromVariant(q.value(1));
    }
    return k;
}

// Averages the days from gun to the due dates, weighted by amount. With 100 due in 10 days and 300
// due in 30, the weights add up to 10000, and divided by 400 that gives 25. Dates before gun count
// as negative days.
std::optional<qint64> ortalamaVadeGunu(const QList<VadeliTutar>& kalemler, const QDate& gun)
{
    Decimal toplam;
    Decimal agirlik;
    for (const VadeliTutar& k : kalemler) {
        // An undated item is left out of both sums; adding its amount to the total alone would
        // pull the average towards gun.
        if (!k.vade.isValid())
            continue;
        toplam += k.tutar;
        agirlik += k.tutar * Decimal(gun.daysTo(k.vade));
    }
    // Prevents a division by zero when the list is empty, no item has a date or the amounts cancel
    // out.
    if (toplam.isZero())
        return std::nullopt;
    // Dividing to 0 decimals makes the mantissa the whole number of days itself.
    return agirlik.divide(toplam, 0).mantissa64();
}

} // namespace darvo::portfolio
