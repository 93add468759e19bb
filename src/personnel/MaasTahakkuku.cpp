/*
 * Keeps a salary accrual slip consistent while it is edited. The constructor hooks into the
 * document's defaults, field changes and header post; a changed field leads to a recalculated
 * salary, slip date or line amount. Because these handlers write fields themselves, m_yaziyor
 * marks their own writes, and both change handlers return at once while it is set. It is a plain
 * flag, not a counter: maasHesapla and donemDegisti clear it, so a caller has to finish its
 * guarded writes before calling them. Warnings inform the user and do not undo or stop anything.
 */
#include "personnel/MaasTahakkuku.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "personnel/MaasDonemi.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::personnel {

namespace {

const QString kBaslik = QStringLiteral("PERSONEL_MAAS_TAHAKKUK");

} // namespace

// A salary of 10000 over 30 days with 7 worked is 70000 / 30 = 2333.33. Multiplying first leaves a
// single rounding at the end. A day count of zero or less gives a zero amount instead of a
// division, and days worked are not limited to `gun`.
Decimal calisilanGunMaasi(const Decimal& maas, int gun, int gunCalis)
{
    if (gun <= 0)
        return Decimal();
    return (maas * Decimal(gunCalis)).divide(Decimal(gun), 2, Rounding::HalfAwayFromZero);
}

// 2.5 units at 33.33 make 83.325, which is rounded away from zero to 83.33.
Decimal tahakkukSatirTutari(const Decimal& miktar, const Decimal& birimUcret)
{
    return (miktar * birimUcret).round(2, Rounding::HalfAwayFromZero);
}

QString ayAdi(const QSqlDatabase& db, int ay)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT AYLAR FROM AYLAR WHERE INDEXNO = ?"), {ay});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Takes the first positive year from the session setting, then the firm's record, then the system
// date. Setting text that is not a whole number counts as not set.
int calismaYili(const QSqlDatabase& db)
{
    bool ok = false;
    const int yil = Session::instance().Ayarlar.CalismaYili.trimmed().toInt(&ok);
    if (ok && yil > 0)
        return yil;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA"));
    if (q.next() && q.value(0).toInt() > 0)
        return q.value(0).toInt();
    return QDate::currentDate().year();
}

// Starts from the common slip description and changes only what differs for salaries, so settings
// not named here keep the values of fisNoSlipSpec.
DocumentSpec maasTahakkukTanimi()
{
    DocumentSpec s = fisNoSlipSpec(kBaslik, QStringLiteral("PERSONEL_MAAS_TAHAKKUK_HAREKET"));
    // A line without a type is dropped as silently as one without an amount.
    s.lineItemField = QStringLiteral("ISLEMKODU");
    s.defaultSeries = QStringLiteral("MT");
    // The salary is the slip: one without extra lines is kept.
    s.headerKeptWithoutLines = true;
    // The date is the month's salary date.
    s.newSlipDatedToday = false;
    // The date after the month, which dates the slip on its salary day.
    s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"),     QStringLiteral("PERSONELKODU"),
                       QStringLiteral("MAAS"),     QStringLiteral("DONEM"),       QStringLiteral("GUN"),
                       QStringLiteral("GUN_CALIS"), QStringLiteral("AVANSTOPLAM"), QStringLiteral("YIL"),
                       QStringLiteral("S_MERKEZI"), QStringLiteral("TARIH")};
    s.emptyNumberText = QStringLiteral("Fiş Nosu Boş Geçilemez");
    s.emptySeriesText = QStringLiteral("Fiş Nosu Boş Geçilemez");
    // A number taken is found when the slip is saved, and restarts it.
    s.numberCheckedOnLeave = false;
    s.rightsCode = QStringLiteral("a082");
    // A number asked for that is not there leaves the window as it is.
    s.missingSlipIgnored = true;
    return s;
}

// m_belge takes its pointer from m_sahip, so m_sahip has to be initialized first. The handlers
// below capture `this`, which ties them to the object's address: it must not move while the
// document can still call them.
MaasTahakkuku::MaasTahakkuku(const QSqlDatabase& db)
    : m_db(db), m_sahip(std::make_unique<Document>(db, maasTahakkukTanimi())), m_belge(m_sahip.get())
{
    Document& b = *m_belge;
    // The first values are written under the flag, so they trigger no calculation. DONEM is
    // written after it is cleared on purpose: its change runs donemDegisti, which sets TARIH.
    b.newSlipDefaults = [this](Dataset& h) {
        m_yaziyor = true;
        h.setValue(QStringLiteral("MAAS"), Decimal());
        h.setValue(QStringLiteral("GUN"), 30);
        h.setValue(QStringLiteral("GUN_CALIS"), 30);
        h.setValue(QStringLiteral("AVANSTOPLAM"), Decimal());
        h.setValue(QStringLiteral("YIL"), QDate::currentDate().year());
        m_yaziyor = false;
        // The current month, dated on the 1st while the slip has no employee.
        h.setValue(QStringLiteral("DONEM"), bugun().month());
    };
    b.newLineDefaults = [this](Dataset& l) {
        m_yaziyor = true;
        // Type 2 is set under the flag and then handled by the direct call, so the unit, text and
        // wage are filled in once.
        l.setValue(QStringLiteral("ISLEMKODU"), 2);
        m_yaziyor = false;
        satirdaDegisti(l.fieldIndex(QStringLiteral("ISLEMKODU")));
    };
    b.header().onFieldChange += [this](Dataset&, int alan) { basliktaDegisti(alan); };
    b.lines().onFieldChange += [this](Dataset&, int alan) { satirdaDegisti(alan); };
    b.header().beforePost += [this](Dataset& h) { kaydetmedenOnce(h); };
}

MaasTahakkuku::~MaasTahakkuku() = default;

// The document's message callback has priority when one is set; otherwise a warning window is
// shown.
void MaasTahakkuku::soyle(const QString& text)
{
    if (m_belge->message)
        m_belge->message(QStringLiteral("Uyarı"), text);
    else
        showWarning(text);
}

QString MaasTahakkuku::personelAdi(const QString& kod) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT ADISOYADI FROM PERSONEL WHERE PERSONELKODU = ?"), {kod});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString MaasTahakkuku::turAdi(int tip) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT ADI FROM PERSONEL_HAREKET_TIPLERI WHERE TIP = ?"), {tip});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Takes the month from the header, so DONEM must be written before this is called. The year is the
// working year, not the year of TARIH.
QString MaasTahakkuku::aciklamaMetni() const
{
    const int ay = m_belge->header().toInt(QStringLiteral("DONEM"));
    return ayAdi(m_db, ay) + QLatin1Char(' ') + QString::number(calismaYili(m_db)) + QStringLiteral("  Tahakkukları");
}

// Compares field indexes to pick the reaction: the three inputs of the salary formula recalculate
// it, a month typed by hand may warn, and an employee code reloads the salary.
void MaasTahakkuku::basliktaDegisti(int alan)
{
    if (m_yaziyor)
        return;
    Dataset& h = m_belge->header();
    if (alan == h.fieldIndex(QStringLiteral("MAAS")) || alan == h.fieldIndex(QStringLiteral("GUN"))
        || alan == h.fieldIndex(QStringLiteral("GUN_CALIS")))
        maasHesapla();
    else if (alan == h.fieldIndex(QStringLiteral("DONEM")))
        donemDegisti(true);
    else if (alan == h.fieldIndex(QStringLiteral("PERSONELKODU")))
        personelYazildi();
}

void MaasTahakkuku::personelYazildi()
{
    // However the employee came (his code typed, his name chosen from the
    // list, a slip restarted with him), the salary is his card's: a slip
    // accrued on 0.00 would post nothing for the month.
    Dataset& h = m_belge->header();
    if (!h.isEditing())
        return;
    const QString kod = h.text(QStringLiteral("PERSONELKODU")).trimmed();
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MAAS FROM PERSONEL WHERE PERSONELKODU = ?"), {kod});
    // A code without a card sets the salary to zero, so the previous employee's salary does not
    // stay on the slip.
    const Decimal maas = q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    // Without the flag, writing MAAS would already run maasHesapla through the change handler;
    // here it runs once, explicitly.
    m_yaziyor = true;
    h.setValue(QStringLiteral("MAAS"), maas);
    m_yaziyor = false;
    maasHesapla();
    // The salary day may differ between employees, so the slip date is set again, but without the
    // warnings.
    donemDegisti(false);
}

// Writes the same amount to MAASTUTARI and NET_TUTARI. Outside edit mode it does nothing, so a
// slip that is just being looked at is not altered.
void MaasTahakkuku::maasHesapla()
{
    Dataset& h = m_belge->header();
    if (!h.isEditing())
        return;
    const Decimal tutar = calisilanGunMaasi(h.decimal(QStringLiteral("MAAS")), h.toInt(QStringLiteral("GUN")),
                                            h.toInt(QStringLiteral("GUN_CALIS")));
    m_yaziyor = true;
    h.setValue(QStringLiteral("MAASTUTARI"), tutar);
    h.setValue(QStringLiteral("NET_TUTARI"), tutar);
    m_yaziyor = false;
}

// Moves the slip date to the salary date of the chosen month. With working year 2024, month 2 and
// salary day 30 the date is 29 February 2024. Months outside 1 to 12 are ignored and leave the old
// date. `uyar` decides about the messages only, not about the date.
void MaasTahakkuku::donemDegisti(bool uyar)
{
    Dataset& h = m_belge->header();
    if (!h.isEditing())
        return;
    const int ay = h.toInt(QStringLiteral("DONEM"));
    if (ay < 1 || ay > 12)
        return;
    const QString kod = h.text(QStringLiteral("PERSONELKODU")).trimmed();
    // Without an employee the default card has salary day 0, which maasTarihi turns into the 1st.
    const PersonelMaasBilgisi p = kod.isEmpty() ? PersonelMaasBilgisi() : personelMaasBilgisi(m_db, kod);
    const QDate tarih = maasTarihi(calismaYili(m_db), ay, p.maasGunu);
    m_yaziyor = true;
    h.setValue(QStringLiteral("TARIH"), tarih);
    m_yaziyor = false;
    if (!uyar || kod.isEmpty())
        return;
    // Both checks can speak for the same choice. The month and the date are already on the slip by
    // then and stay there.
    if (ayTahakkukEdilmis(m_db, kod, ay))
        soyle(QStringLiteral("Seçili Personelin ") + ayAdi(m_db, ay)
              + QStringLiteral(" Ayına Ait Maaş Ödemesi Zaten YAPILMIŞ."));
    if (bugun() < tarih)
        soyle(QStringLiteral("Zamanı Gelmemiş Bir Tahakkuk Yapıyorsunuz"));
}

void MaasTahakkuku::donemSec(int ay)
{
    Dataset& h = m_belge->header();
    if (!h.isEditing())
        return;
    // Written without the flag so that the date and the warnings follow; it must also precede
    // ACIKLAMA, whose text is built from DONEM.
    h.setValue(QStringLiteral("DONEM"), ay);
    m_yaziyor = true;
    h.setValue(QStringLiteral("ACIKLAMA"), aciklamaMetni());
    m_yaziyor = false;
}

// Used when the caller already has the salary at hand. The flag keeps the PERSONELKODU change from
// running personelYazildi, which would read the salary from the card; the calculation and the
// date, with warnings, follow once the fields are complete.
void MaasTahakkuku::personelSecildi(const QString& kod, const Decimal& maas)
{
    Dataset& h = m_belge->header();
    if (!h.isEditing() || kod.trimmed().isEmpty())
        return;
    m_yaziyor = true;
    h.setValue(QStringLiteral("PERSONELKODU"), kod.trimmed());
    h.setValue(QStringLiteral("GUN"), 30);
    h.setValue(QStringLiteral("GUN_CALIS"), 30);
    h.setValue(QStringLiteral("MAAS"), maas);
    h.setValue(QStringLiteral("ACIKLAMA"), aciklamaMetni());
    m_yaziyor = false;
    maasHesapla();
    donemDegisti(true);
}

// Gathers what a slip opened from an employee's card starts with, without touching a document. On
// 10 May 2024, with January to April accrued and salary day 15, tahakkukAyi is 5, vade is 15 May
// and the advances run from 15 May up to 15 June.
TahakkukAcilisi tahakkukAcilisi(const QSqlDatabase& db, const QString& kod, const QDate& bugun, int yil)
{
    TahakkukAcilisi a;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MAAS FROM PERSONEL WHERE PERSONELKODU = ?"), {kod});
    if (q.next())
        a.maas = Decimal::fromVariant(q.value(0));
    const PersonelMaasBilgisi p = personelMaasBilgisi(db, kod);
    const int buAy = bugun.month();
    // An employee who started this month or later has no month due; the current month stands in so
    // that the window can still be built.
    a.tahakkukAyi = siradakiTahakkukAyi(db, kod, bugun).value_or(buAy);
    a.vade = maasTarihi(yil, buAy, p.maasGunu);
    a.avans = avansToplami(db, kod, avansAraligi(yil, buAy, a.tahakkukAyi, p.maasGunu));
    return a;
}

// Fills a slip for the employee and returns the month due next, which can differ from the DONEM
// written here, always the current month.
int MaasTahakkuku::karttanAc(const QString& kod)
{
    m_belge->activate(true);
    Dataset& h = m_belge->header();
    const QDate gun = bugun();
    const int buAy = gun.month();
    const TahakkukAcilisi a = tahakkukAcilisi(m_db, kod, gun, calismaYili(m_db));

    // With the handlers silent, the date and salary prepared in `a` are not replaced halfway.
    // TARIH therefore has to be set here, and the salary calculated after the flag is cleared.
    m_yaziyor = true;
    h.setValue(QStringLiteral("PERSONELKODU"), kod);
    h.setValue(QStringLiteral("MAAS"), a.maas);
    h.setValue(QStringLiteral("GUN"), 30);
    h.setValue(QStringLiteral("GUN_CALIS"), 30);
    h.setValue(QStringLiteral("DONEM"), buAy);
    h.setValue(QStringLiteral("TARIH"), a.vade);
    h.setValue(QStringLiteral("AVANSTOPLAM"), a.avans);
    // Comes after DONEM, because the text reads the month back from the header.
    h.setValue(QStringLiteral("ACIKLAMA"), aciklamaMetni());
    m_yaziyor = false;
    maasHesapla();

    if (gun < a.vade)
        soyle(QStringLiteral("Zamanı Gelmemiş Bir Tahakkuk Yapıyorsunuz"));
    // The months up to this one are accrued already: this one is ahead.
    if (buAy < a.tahakkukAyi)
        soyle(QStringLiteral("Zamanı Gelmemiş Bir Tahakkuk Yapıyorsunuz"));
    return a.tahakkukAyi;
}

// Reacts to changes of a line's type, quantity or unit wage. A type fills the line from its
// definition; quantity and wage lead to the amount.
void MaasTahakkuku::satirdaDegisti(int alan)
{
    if (m_yaziyor)
        return;
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    if (alan == l.fieldIndex(QStringLiteral("ISLEMKODU"))) {
        // The type brings its unit, its wage and the line's text.
        const int tip = l.toInt(QStringLiteral("ISLEMKODU"));
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT ADI, BIRIM, BIRIM_UCRET FROM PERSONEL_HAREKET_TIPLERI WHERE TIP = ?"),
                               {tip});
        // An unknown type leaves the unit, text and wage of the line as they were.
        if (!q.next())
            return;
        const int ay = m_belge->header().toInt(QStringLiteral("DONEM"));
        m_yaziyor = true;
        l.setValue(QStringLiteral("BIRIM"), q.value(1));
        // The text is cut to 40 characters, so a long type name loses its end.
        l.setValue(QStringLiteral("ACIKLAMA"), (ayAdi(m_db, ay) + QStringLiteral(" Ayi ") + q.value(0).toString().trimmed()
                                                + QStringLiteral(" Tahakkuku"))
                                                   .left(40));
        m_yaziyor = false;
        // Written after the flag is cleared so that the change handler enters this method again
        // and works out TUTARI from the new wage. Inside the guarded block the old amount would
        // remain.
        l.setValue(QStringLiteral("BIRIM_UCRET"), Decimal::fromVariant(q.value(2)));
    } else if (alan == l.fieldIndex(QStringLiteral("BIRIM_MIKTAR")) || alan == l.fieldIndex(QStringLiteral("BIRIM_UCRET"))) {
        m_yaziyor = true;
        // The quantity times the wage, rounded to two places. The flag is set because this write
        // reports a change as well.
        l.setValue(QStringLiteral("TUTARI"), tahakkukSatirTutari(l.decimal(QStringLiteral("BIRIM_MIKTAR")),
                                                                 l.decimal(QStringLiteral("BIRIM_UCRET"))));
        m_yaziyor = false;
    }
}

// Runs before the header is posted. It recalculates the salary and may warn about the date, but it
// does not cancel the post.
void MaasTahakkuku::kaydetmedenOnce(Dataset& h)
{
    // The salary is the formula's whatever was typed; the database keeps
    // the same.
    maasHesapla();
    const QString kod = h.text(QStringLiteral("PERSONELKODU")).trimmed();
    const QDate tarih = h.date(QStringLiteral("TARIH"));
    // Without an employee or a valid date there is no salary day to compare with, so the check is
    // skipped.
    if (kod.isEmpty() || !tarih.isValid())
        return;
    const PersonelMaasBilgisi p = personelMaasBilgisi(m_db, kod);
    // Compares with the salary date in the slip's own month: with salary day 15, 10 May warns and
    // 15 May does not. Day 30 in February is first shortened to the month's end, so a slip of 28
    // February 2023 passes. An unset salary day never warns.
    if (p.maasGunu > 0 && tarih < maasTarihi(tarih.year(), tarih.month(), p.maasGunu))
        soyle(QStringLiteral("Personelin Maaş Gunu Gelmemiş"));
}

} // namespace darvo::personnel
