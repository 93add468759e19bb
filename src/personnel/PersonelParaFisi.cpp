/*
 * Defines the employee payment and collection slips, two kinds of one document that share their
 * tables and most of their rules. A kind's fixed texts and values feed its document specification,
 * and the constructor hands that to the base class, then hangs the new-slip defaults and header
 * checks on the document. Pickers and direct writers fill the employee on the header and the cash
 * box and type on the lines. The header and line checks then report a problem and throw before a
 * row is written. Free functions beside the class read employee names, balances, due-month
 * warnings and the finder's list straight from the database.
 */
#include "personnel/PersonelParaFisi.h"

#include "accounts/AccountSlipPicks.h"
#include "core/Pickers.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "personnel/MaasDonemi.h"
#include "personnel/PersonelTahakkukOdeme.h"
#include "shell/Kullanicilar.h"
#include "treasury/TreasuryLookups.h"

#include <QSqlQuery>

namespace darvo::personnel {

const PersonelParaFisTanim& personelParaFisTanim(PersonelParaFisTuru tur)
{
    // Built once, on the first call, and returned by reference, so callers may keep the reference
    // for the life of the program.
    static const PersonelParaFisTanim odeme{
        PersonelParaFisTuru::Odeme,
        QStringLiteral("Personel Giriş Fişi"),
        QStringLiteral("                              Personele Ödeme  Fişi"),
        QStringLiteral("    Personel Giriş Fişi"),
        QStringLiteral("Personel Giriş Fişi Liste"),
        QStringLiteral("Listelenen Toplam Tutar : "),
        QStringLiteral("TF_Personel_Giris_Fisi"),
        QStringLiteral("a084"),
        3,
    };
    static const PersonelParaFisTanim tahsilat{
        PersonelParaFisTuru::Tahsilat,
        QStringLiteral("Personel Çıkış Fişi"),
        QStringLiteral("                              Personelden Tahsilat  Fişi"),
        QStringLiteral("    Personel Çıkış Fişi"),
        QStringLiteral("Personel Çıkış Fişi Liste"),
        QStringLiteral("Listelene Toplam Tutar : "),
        QStringLiteral("TF_Personel_Cikis_Fisi"),
        QStringLiteral("a082"),
        0,
    };
    // Any value other than Odeme gets the collection texts, so a third kind added to the enum
    // would need its own branch here.
    return tur == PersonelParaFisTuru::Odeme ? odeme : tahsilat;
}

DocumentSpec personelParaFisiTanimi(PersonelParaFisTuru tur)
{
    const PersonelParaFisTanim& t = personelParaFisTanim(tur);
    // The enum's number is itself the stored FISTIPI, 1 for a payment and 2 for a collection. The
    // finder and acilacakFisNo filter by the same cast, so renumbering the enum would detach the
    // slips already saved.
    DocumentSpec s = moneySlipSpec(QStringLiteral("PERSONEL_FISI"), QStringLiteral("PERSONEL_FISI_HAREKET"),
                                   QStringLiteral("FISTIPI"), static_cast<int>(tur), QStringLiteral("PERSONELKODU"),
                                   t.varsayilanTur, QString());
    numberedByFisNo(s);
    // The lines name a cash box; they have no currency and no rate: the
    // employee's account and the boxes it pays from are kept in lira.
    s.lineItemField = QStringLiteral("KASAKODU");
    s.lineItemMissingText = QStringLiteral("Kasa Seçimi Yapılmamış !");
    s.lineCurrencyField.clear();
    s.lineRateField.clear();
    // A payment and a collection share the numbers of a series.
    s.numbersOverAllKinds = true;
    s.seriesTypingClearsNumber = true;
    // The series and number are the payment's own check (basKontrol); a
    // collection may be kept without either.
    s.emptySeriesAllowed = true;
    // The two flags are exact opposites: a payment without a number is refused, a collection
    // without one is accepted.
    s.emptyNumberAllowed = tur == PersonelParaFisTuru::Tahsilat;
    s.emptyNumberRefused = tur == PersonelParaFisTuru::Odeme;
    s.rightsCode = t.rightsCode;
    // A number asked for that is not there leaves the window as it is.
    s.missingSlipIgnored = true;
    if (tur == PersonelParaFisTuru::Odeme) {
        // Said by basKontrol, and when the empty series box is left.
        s.emptySeriesText = QStringLiteral("Fiş Nosu Boş Geçilemez");
        // One text serves both halves of the number, because basKontrol tests series and number
        // together and says a single message for either.
        s.emptyNumberText = s.emptySeriesText;
        s.rightsTotalField = QStringLiteral("TOPLAMTUTAR");
        s.lineChangesAlwaysGuarded = true;
    } else {
        s.newSlipGrace = false;
        s.everyOperationGuarded = true;
        s.emptySlipKeptByNew = true;
        // The centre is the payment's.
        s.centreField.clear();
    }
    return s;
}

QList<QPair<QString, QString>> personelListesi(const QSqlDatabase& db, bool yalnizAktif)
{
    QList<QPair<QString, QString>> out;
    // The order changes with the filter: the active employees come by code, the full list by name.
    QSqlQuery q = runQuery(db, yalnizAktif ? QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL "
                                                           "WHERE AKTIF = 1 ORDER BY PERSONELKODU")
                                           : QStringLiteral("SELECT PERSONELKODU, ADISOYADI FROM PERSONEL "
                                                           "ORDER BY ADISOYADI"));
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

QString personelAdi(const QSqlDatabase& db, const QString& personelKodu)
{
    if (personelKodu.trimmed().isEmpty())
        return {};
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT ADISOYADI FROM PERSONEL WHERE PERSONELKODU = CAST(? AS VARCHAR(40))"),
                           {personelKodu.trimmed()});
    // An unknown code and a card with no name both give an empty string, so a caller cannot tell
    // them apart.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void personelFisleriniListele(Dataset& ds, PersonelParaFisTuru tur, const FisListeFiltresi& f)
{
    // The alias F in the table name must match the prefix of the columns here, since the
    // conditions and the select list below are joined into one query.
    const FisListeAlanlari a{QStringLiteral("PERSONEL_FISI F"), QStringLiteral("F.FISTIPI"),
                             QStringLiteral("F.PERSONELKODU"), QStringLiteral("F.TARIH"), QStringLiteral("F.FISNO")};
    // The left join keeps a slip whose employee has no card, with an empty name. INDEXNO orders
    // slips of the same day, the highest first.
    fisListesiniAc(ds,
                   QStringLiteral("F.FISNO, F.PERSONELKODU, P.ADISOYADI, F.TARIH, F.ACIKLAMA, F.TOPLAMTUTAR, "
                                  "F.OZELKOD, F.INDEXNO"),
                   a.tablo + QStringLiteral(" LEFT JOIN PERSONEL P ON P.PERSONELKODU = F.PERSONELKODU"),
                   fisListeKosulu(a, static_cast<int>(tur), f), QStringLiteral("F.TARIH DESC, F.INDEXNO DESC"));
}

std::optional<PersonelHesapDurumu> personelHesapDurumu(const QSqlDatabase& db, const QString& personelKodu)
{
    if (personelKodu.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT MAAS, MAASGUNU, TOPLAMALACAK, TOPLAMBORC, BAKIYE FROM PERSONEL "
                                          "WHERE PERSONELKODU = CAST(? AS VARCHAR(40))"),
                           {personelKodu.trimmed()});
    if (!q.next())
        return std::nullopt;
    // The values are read by position, so the order of the select list and the indexes 0 to 4 must
    // change together.
    PersonelHesapDurumu d;
    d.maas = Decimal::fromVariant(q.value(0));
    d.maasGunu = q.value(1).toInt();
    d.toplamAlacak = Decimal::fromVariant(q.value(2));
    d.toplamBorc = Decimal::fromVariant(q.value(3));
    d.bakiye = Decimal::fromVariant(q.value(4));
    return d;
}

QStringList odemeVadeUyarilari(const QSqlDatabase& db, const QString& personelKodu, const QDate& bugun)
{
    const std::optional<int> sirada = siradakiTahakkukAyi(db, personelKodu, bugun);
    // With no month due the function ends here, so the balance is not looked at and its warning is
    // not given either.
    if (!sirada)
        return {};
    QStringList out;
    // Only month numbers are compared. On a day in June with July due, 6 < 7 gives the warning;
    // with June still due, 6 < 6 does not.
    if (bugun.month() < *sirada)
        out << QStringLiteral("Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz");
    const auto durum = personelHesapDurumu(db, personelKodu);
    // A balance of exactly 0 counts as nothing owed and warns, while -500 means the employee is
    // owed 500 and does not. An employee without a card gets no balance warning.
    if (durum && !(durum->bakiye < Decimal(0)))
        out << QStringLiteral("PERSONEL ALACAĞI YOKTUR Zamanı Gelmemiş Bir Ödeme Yapıyorsunuz");
    return out;
}

PersonelParaFisi::PersonelParaFisi(const QSqlDatabase& db, PersonelParaFisTuru tur)
    : ParaFisi(db, personelParaFisiTanimi(tur), QStringLiteral("PERSONEL_HAREKET_TIPLERI")), m_tur(tur)
{
    Document& b = *m_belge;
    // The hooks keep a pointer to this object, so the document must not fire them after it is
    // destroyed. HESAP_KAPAT is set to 0 on payments only; a collection's field is left as it is.
    b.newSlipDefaults = [this](Dataset& h) {
        h.setValue(QStringLiteral("FISNOSOL"), kullaniciPersonelSerisi(m_db));
        if (odeme())
            h.setValue(QStringLiteral("HESAP_KAPAT"), 0);
    };
    b.headerChecks = [this](Dataset& h) { basKontrol(h); };
}

PersonelParaFisi::~PersonelParaFisi() = default;

QList<QPair<int, QString>> PersonelParaFisi::hareketTipleri() const
{
    // The types are looked up again on each call, so one added meanwhile is offered without
    // reopening the slip.
    QList<QPair<int, QString>> out;
    for (const auto& [kod, ad] : lookup(m_db, Lookup::PersonnelMovementKinds)) {
        // Type 1 is not paid out on the payment slip.
        if (odeme() && kod.toInt() == 1)
            continue;
        out.append({kod.toInt(), ad});
    }
    return out;
}

QList<int> PersonelParaFisi::popupTurleri() const
{
    // Taken from hareketTipleri so that the list shown, the choice turYaz accepts and the check in
    // satirKontrol agree. Leaving a type out there refuses it in all three.
    QList<int> out;
    for (const auto& t : hareketTipleri())
        out << t.first;
    return out;
}

bool PersonelParaFisi::turYaz(int tur)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing() || !popupTurleri().contains(tur))
        return false;
    l.setValue(QStringLiteral("ISLEMKODU"), tur);
    return true;
}

bool PersonelParaFisi::personelSec()
{
    if (!m_belge->header().isEditing())
        return false;
    const auto p = Pickers::pick<PersonnelPicker>();
    if (!p || p->personelKodu.trimmed().isEmpty())
        return false;
    personelYaz(p->personelKodu);
    return true;
}

void PersonelParaFisi::personelYaz(const QString& kod)
{
    // Unlike kasaYaz, which ignores a row not being edited, this puts the header into edit first.
    // personelSec has its own state test, so the picker does not open an edit by itself.
    Dataset& h = m_belge->header();
    if (!h.isEditing())
        h.edit();
    h.setValue(QStringLiteral("PERSONELKODU"), kod.trimmed());
}

QString PersonelParaFisi::personelAdi() const
{
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    return personnel::personelAdi(m_db, m_belge->header().text(QStringLiteral("PERSONELKODU")));
}

void PersonelParaFisi::yeniFisKodu(const QString& personelKodu, const QDate& bugun)
{
    Dataset& h = m_belge->header();
    // A header already being inserted is reused and its employee replaced, so pressing the button
    // twice does not append a second slip.
    if (h.state() != Dataset::State::Insert)
        h.append();
    h.setValue(QStringLiteral("PERSONELKODU"), personelKodu.trimmed());
    if (m_belge->focus)
        m_belge->focus(QStringLiteral("FISNOSOL"));
    if (!odeme())
        return;
    // The warnings come after the slip is started and its employee written, and nothing here
    // undoes it; the user decides whether to go on.
    for (const QString& uyari : odemeVadeUyarilari(m_db, personelKodu, bugun))
        soyle(QStringLiteral("Uyarı"), uyari);
}

bool PersonelParaFisi::acilacakFisNo(const QString& fisNo)
{
    const QString no = fisNo.trimmed();
    if (no.isEmpty())
        return false;
    // Looked up first, so that a number of the other kind leaves the form
    // on the slip it shows (a new one being entered included).
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT 1 FROM PERSONEL_FISI WHERE FISNO = CAST(? AS VARCHAR(20)) "
                                                "AND FISTIPI = ?"),
                           {no, static_cast<int>(m_tur)});
    if (!q.next())
        return false;
    return m_belge->showSlip(no);
}

bool PersonelParaFisi::kasaSec()
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return false;
    const auto k = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0")});
    if (!k || k->kasaKodu.trimmed().isEmpty())
        return false;
    kasaYaz(k->kasaKodu);
    return true;
}

void PersonelParaFisi::kasaYaz(const QString& kasaKodu)
{
    Dataset& l = m_belge->lines();
    if (l.isEditing())
        l.setValue(QStringLiteral("KASAKODU"), kasaKodu.trimmed());
}

bool PersonelParaFisi::aciklamaDoldur()
{
    Dataset& l = m_belge->lines();
    // Text already typed is never overwritten; only a blank description on a payment line being
    // edited is filled.
    if (!odeme() || !l.isEditing() || !l.text(QStringLiteral("ACIKLAMA")).trimmed().isEmpty())
        return false;
    const QString ad = turAdi(l.toInt(QStringLiteral("ISLEMKODU")));
    // The limit of 40 applies to name and ending together. The ending takes 16 characters, so a
    // name of up to 24 fits whole; a name of 30 leaves room for only the first 10 of the ending.
    l.setValue(QStringLiteral("ACIKLAMA"), (ad + QStringLiteral(" Ödemesi Yapıldı")).left(40));
    return true;
}

std::optional<PersonelHesapDurumu> PersonelParaFisi::hesapDurumu() const
{
    const Dataset& h = m_belge->header();
    if (!h.isActive() || h.isEmpty())
        return std::nullopt;
    return personelHesapDurumu(m_db, h.text(QStringLiteral("PERSONELKODU")));
}

// The checks run in a fixed order and the first failure ends them: for a payment the date lock,
// then series and number, and for both kinds the employee. The message is shown before the throw,
// because SilentAbort itself carries no text for the user.
void PersonelParaFisi::basKontrol(Dataset& h)
{
    const auto focus = [this](const QString& field) {
        if (m_belge->focus)
            m_belge->focus(field);
    };
    if (odeme()) {
        const QString refused = BackDateLock::check(m_db, h.date(QStringLiteral("TARIH")), QStringLiteral("a051"));
        if (!refused.isEmpty()) {
            soyle(QStringLiteral("Hata"), refused);
            focus(QStringLiteral("TARIH"));
            throw SilentAbort();
        }
        if (h.text(QStringLiteral("FISNOSOL")).trimmed().isEmpty()
            || h.text(QStringLiteral("FISNOSAG")).trimmed().isEmpty()) {
            soyle(QStringLiteral("Hata"), m_belge->emptySeriesMessage());
            focus(QStringLiteral("FISNOSAG"));
            throw SilentAbort();
        }
    }
    if (h.text(QStringLiteral("PERSONELKODU")).trimmed().isEmpty()) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Personel Seçimi Yapılmamış"));
        focus(QStringLiteral("PERSONELKODU"));
        throw SilentAbort();
    }
}

// Checks the type first, then that the cash box exists, then its currency, each with its own
// message. The type is tested here as well as in turYaz because a new line's default type does not
// pass through that method.
void PersonelParaFisi::satirKontrol(Dataset& satir)
{
    // The type is required: a line names one the list offers, never the
    // default of a type the firm does not have.
    if (satir.isNull(QStringLiteral("ISLEMKODU"))
        || !popupTurleri().contains(satir.toInt(QStringLiteral("ISLEMKODU")))) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Personel Fişinde Tanımsız Hareket Tipi !"));
        throw SilentAbort();
    }
    const QString kasa = satir.text(QStringLiteral("KASAKODU")).trimmed();
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT COALESCE(PBIRIMI, 0) FROM KASA WHERE KASAKODU = CAST(? AS VARCHAR(40))"),
                           {kasa});
    if (!q.next()) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Kasa Kodu Tanımsız !"));
        throw SilentAbort();
    }
    // COALESCE turns a missing currency into 0, so a box without one is accepted as a lira box; a
    // box with PBIRIMI 2 is refused.
    if (q.value(0).toInt() != 0) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Para Birimleri Uyumsuz"));
        throw SilentAbort();
    }
}

} // namespace darvo::personnel
