/*
 * Puts the rules of a sales or purchase dispatch note on a Document: numbering, defaults, save
 * checks, locks and the sending of e-dispatch data. irsaliyeTanimi builds the spec, and the
 * constructor of IrsaliyeKurallari hangs handlers on the header and row datasets, so checks run
 * when a row is edited, posted or deleted. A handler refuses by warning through the port and
 * throwing SilentAbort. The note is opened with ac(), and ekTablolariAc() must run again when the
 * header shows another note. eIrsaliyeIslemi saves what was typed, checks it, runs the action
 * passed in and rereads the header.
 */
#include "dispatch/IrsaliyeKurallari.h"

#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Errors.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "document/OdemeTarihi.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/Faturalar.h"
#include "invoices/GonderimSerisi.h"
#include "invoices/SatisFaturasi.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>
#include <QTime>

#include <algorithm>

namespace darvo::dispatch {

// Starts from the priced-document spec shared with the invoices and adds what differs for a note.
// The last step depends on the type: a sales note gets the sales numbering with "A" as default
// series, a purchase note the supplier numbering with its text for a number already entered.
DocumentSpec irsaliyeTanimi(Tip tip)
{
    const bool satis = tip == Tip::Satis;
    DocumentSpec s = invoices::fiyatliBelgeTanimi({QStringLiteral("IRSALIYE"), QStringLiteral("IRSALIYE_HAREKET"),
                                                   static_cast<int>(tip), QStringLiteral("IRSNOSOL"),
                                                   QStringLiteral("IRSNOSAG"), QStringLiteral("IRSNO")});
    s.emptyNumberRefused = true;
    // A supplier's note may come without a series, while a sales note must have one. The number
    // itself is required for both.
    s.emptySeriesAllowed = !satis;
    s.rightsCode = tur(tip).hakKodu;
    s.rightsTotalField = QStringLiteral("GENELTOPLAM");
    s.lineRightsAmountField = QStringLiteral("TUTAR");
    s.backDateLockCode = tur(tip).hakKodu;
    // The lock hangs on FATURANO, the key of the invoice that took the note. For sales notes the
    // constructor loosens it through lockedHeaderOpen while the e-dispatch data may still be
    // completed.
    s.lockedField = QStringLiteral("FATURANO");
    s.lockedChangeText = QStringLiteral("İrsaliye Faturalaşmış Değişiklik Yapılamaz");
    s.lockedDeleteText = QStringLiteral("İrsaliye Faturalaşmış Silinemez");
    if (satis) {
        s.defaultSeries = QStringLiteral("A");
        // A note restarted on a taken number keeps its account, special
        // code, receiver, note, delivery date and date; the rest (time,
        // payment date, VAT flag, sending method with its e-dispatch data and
        // delivery address) starts again from a new note's defaults.
        invoices::satisNumaralamasi(s, {QStringLiteral("CARIKOD"), QStringLiteral("OZELKOD"), QStringLiteral("TESLIMALAN"),
                                        QStringLiteral("ACIKLAMA"), QStringLiteral("TESLIM_TARIH"), QStringLiteral("TARIH")});
    } else {
        invoices::tedarikciNumaralamasi(s, QStringLiteral("Bu Tedarikçinin Bu Numaralı İrsaliyesi Daha Önce Girilmiş"));
    }
    return s;
}

qint64 elektronikIlkNumara(int yil)
{
    return invoices::elektronikIlkNumara(yil);
}

// The value of a choice is the row's INDEXNO and the text its label, unlike the type and scenario
// lists below, where the text serves as both.
Choices gonderimSekilleri(const QSqlDatabase& db)
{
    Choices c;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO, GONDERIM_SEKLI FROM IRSALIYE_GONDERIM_SEKLI ORDER BY INDEXNO"));
    while (q.next())
        c.append({q.value(0), q.value(1).toString()});
    return c;
}

namespace {

// The texts of a one-column list of the program's own catalogue.
Choices metinler(const QSqlDatabase& db, const QString& sql)
{
    Choices c;
    QSqlQuery q = runQuery(db, sql);
    while (q.next())
        c.append({q.value(0).toString(), q.value(0).toString()});
    return c;
}

} // namespace

Choices irsaliyeTipleri(const QSqlDatabase& db)
{
    return metinler(db, QStringLiteral("SELECT IRSALIYE_TIPI FROM IRSALIYE_TIPI ORDER BY IRSALIYE_TIPI"));
}

Choices irsaliyeSenaryolari(const QSqlDatabase& db)
{
    return metinler(db, QStringLiteral("SELECT IRSALIYE_SENARYO FROM IRSALIYE_SENARYO ORDER BY IRSALIYE_SENARYO"));
}

// The handlers set here capture this, and nothing in this class takes them off again, so the
// object must live as long as the document can still call them.
IrsaliyeKurallari::IrsaliyeKurallari(Document& belge, Tip tip, UserPort& port)
    : m_belge(belge), m_tip(tip), m_port(port), m_db(belge.database()), m_soforler(m_db), m_plakalar(m_db)
{
    for (Dataset* d : {&m_soforler, &m_plakalar}) {
        d->setTable(d == &m_soforler ? QStringLiteral("IRSALIYE_SOFOR_BILGILERI") : QStringLiteral("IRSALIYE_PLAKA"));
        d->setOrderBy(QStringLiteral("INDEXNO"));
        // Driver and plate rows belong to the note through IRSALIYE_INDEXNO = header INDEXNO, the
        // same link eIrsaliyeVerisi uses in its own queries.
        d->setMaster(&m_belge.header(), {{QStringLiteral("IRSALIYE_INDEXNO"), QStringLiteral("INDEXNO")}});
        d->setTranslateErrors(true);
    }
    m_belge.message = [this](const QString& baslik, const QString& metin) { m_port.warn(baslik, metin); };
    m_belge.focus = [this](const QString& alan) { m_port.focus(alan); };
    m_belge.rights = [this](const QString& kod, QChar harf) { return m_port.allowed(kod, harf); };

    // The fiscal year is read once here and reused for each number proposal made through this
    // object.
    m_maliYil = invoices::maliYil(m_db);
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniIrsaliyeVarsayilanlari(b); };
    // Only a sales note has its number proposed by this hook. The sending method is read when the
    // proposal is made, not when the hook is set, so a method changed in between counts.
    if (m_tip == Tip::Satis)
        m_belge.numberProposal = [this](const QString&, qint64 sonraki) {
            return invoices::satisNumaraOnerisi(baslik().toInt(QStringLiteral("GONDERIM_SEKLI")), sonraki, m_maliYil);
        };
    // The checks run before the row is written, so an exception there stops the save. The user's
    // last number is noted only after the post, when the header holds the number really given.
    baslik().beforePost += [this](Dataset& b) { kayitKontrolleri(b); };
    baslik().afterPost += [this](Dataset& b) { kullaniciNumarasiniYaz(b); };

    stock::SatirKurallari k;
    // Sales lines take stock out and purchase lines bring it in; the line object gets the
    // direction from this flag.
    k.cikis = m_tip == Tip::Satis;
    k.seriBelge = stock::seri_fis::Irsaliye;
    k.sonFiyatKaynagi = stock::SonFiyatKaynagi::Fatura;
    // The card's price turned to the note's VAT setting, both ways (118 at
    // 18 % on a note without VAT is 100).
    k.fiyat = [this](const stock::SecilenStok& st, const Decimal& p) {
        return invoices::kdvyeGoreFiyat(p, st.KDVORAN, st.KDVDAHIL == 1,
                                        baslik().toInt(QStringLiteral("KDVDAHIL")) == 1);
    };
    // The words of the total are written with the line, in its transaction.
    k.kayitIcinde = [this](Dataset&) { yaziIleYenile(); };
    // The rules are moved into the line object, so k must be complete by now; a change to k after
    // this would not reach the lines.
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(m_belge, std::move(k), m_port);
    // A deleted line changes the total as well but does not pass through kayitIcinde, so the words
    // are renewed from here too.
    satirlar().afterDelete += [this](Dataset&) { yaziIleYenile(); };

    // A note gone out as an e-dispatch note keeps what its document says:
    // its lines, drivers and plates stay, and so does the note itself.
    if (m_tip == Tip::Satis) {
        // One handler serves insert, edit and delete on all three row sets. It passes false, so
        // deleting a line or a driver is reported as a change to the note; only deleting the
        // header gives the text for a deletion.
        const auto degismez = [this](Dataset&) { sabitseReddet(false); };
        for (Dataset* d : {&satirlar(), &m_soforler, &m_plakalar}) {
            d->beforeInsert += degismez;
            d->beforeEdit += degismez;
            d->beforeDelete += degismez;
        }
        baslik().beforeDelete += [this](Dataset&) { sabitseReddet(true); };
        // A note invoiced before its e-dispatch went out can still be
        // completed and sent: its e-dispatch data stays open, the rest as
        // the invoice took it.
        m_belge.lockedHeaderOpen = [this] { return eVerisiAcik(); };
        // The values are copied before the first change, as they are what faturaliDegisiklikReddet
        // compares with at the save. The list is emptied first, so values of a note edited earlier
        // can't be taken for this one's.
        baslik().beforeEdit += [this](Dataset& b) {
            m_faturaliDegerler.clear();
            if (faturali())
                for (int i = 0; i < b.fieldCount(); ++i)
                    m_faturaliDegerler.append(b.value(i));
        };
    }
}

IrsaliyeKurallari::~IrsaliyeKurallari() = default;

// The header must be open before the driver and plate tables, which take their key from it and are
// skipped while it is inactive.
void IrsaliyeKurallari::ac()
{
    m_belge.open();
    ekTablolariAc();
}

// Opens the driver and plate tables of a sales note, or rereads them when the header's key differs
// from the one seen last. A new or empty note counts as key 0. Going from note 12 to note 15
// rereads both tables; a second call on note 15 does nothing.
void IrsaliyeKurallari::ekTablolariAc()
{
    const Dataset& h = m_belge.header();
    if (m_tip != Tip::Satis || !h.isActive())
        return;
    // The note shown may have come without a move of the header (opened at
    // its key): the rows follow its key.
    const qint64 anahtar = !h.isEmpty() && h.state() != Dataset::State::Insert
        ? h.toLongLong(QStringLiteral("INDEXNO")) : 0;
    // A table with a row being edited is not reread, since that would throw away what the user has
    // typed.
    for (Dataset* d : {&m_soforler, &m_plakalar}) {
        if (!d->isActive())
            d->open();
        else if (anahtar != m_ekAnahtar && !d->isEditing())
            d->refresh();
    }
    m_ekAnahtar = anahtar;
}

// Fills a new header. The flags come first because both types need them; a purchase note then
// returns with series and number empty, as those are the supplier's and must be typed in. The
// time, sending method, e-dispatch defaults and the user's paper series are set for a sales note
// only.
void IrsaliyeKurallari::yeniIrsaliyeVarsayilanlari(Dataset& b)
{
    b.setValue(QStringLiteral("TIP"), static_cast<int>(m_tip));
    b.setValue(QStringLiteral("KDVDAHIL"), 0);
    b.setValue(QStringLiteral("IADE"), 0);
    b.setValue(QStringLiteral("FATURALASTIMI"), 0);
    if (m_tip == Tip::Alis) {
        b.clearValue(QStringLiteral("IRSNOSOL"));
        b.clearValue(QStringLiteral("IRSNOSAG"));
        return;
    }
    b.setValue(QStringLiteral("SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), gonderim::Kagit);
    b.setValue(QStringLiteral("E_IRSALIYE_PARABIRIMI"), QStringLiteral("TRY"));
    b.setValue(QStringLiteral("E_IRSALIYE_TIPI"), QStringLiteral("SEVK"));
    b.setValue(QStringLiteral("E_IRSALIYE_SENARYO"), QStringLiteral("TEMELIRSALIYE"));
    b.setValue(QStringLiteral("IRSNOSOL"),
               invoices::kagitSerisi(m_db, invoices::SeriBelgesi::Irsaliye, aktifKullaniciAdi()));
    b.clearValue(QStringLiteral("IRSNOSAG"));
}

// Follows a change of sending method with the series that belongs to it. If the method's series is
// "B" and the note has "A", a new note gets "B" with no number, and a saved one gets "B" with its
// next number. A saved note already in "B" keeps its number. Outside an edit, or for a method of 0
// or less, nothing happens.
void IrsaliyeKurallari::gonderimSekliSecildi(int sekil)
{
    Dataset& b = baslik();
    if (!b.isEditing() || sekil <= 0)
        return;
    // Set ahead of the series and number, because the numberProposal hook reads GONDERIM_SEKLI
    // from the header and would otherwise still see the old method.
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), sekil);
    const QString eski = b.text(QStringLiteral("IRSNOSOL")).trimmed();
    const invoices::SeriSecimi secim = invoices::gonderimSekliSerisi(m_db, invoices::SeriBelgesi::Irsaliye,
                                                                     aktifKullaniciAdi(), sekil, eski);
    if (b.state() == Dataset::State::Insert) {
        b.setValue(QStringLiteral("IRSNOSOL"), secim.seri);
        b.clearValue(QStringLiteral("IRSNOSAG"));
    } else if (eski != secim.seri) {
        // A saved note moved to another method's series takes the next
        // number of that series at once; in its own series it keeps its number.
        b.setValue(QStringLiteral("IRSNOSOL"), secim.seri);
        b.setValue(QStringLiteral("IRSNOSAG"), m_belge.nextNumber(secim.seri));
    }
    // Told at once, while the user is at the note, not at the send.
    if (!secim.uyari.isEmpty())
        m_port.warn(QStringLiteral("Uyarı"), secim.uyari);
}

// Copies the account's address into the delivery fields of a sales note being edited. It
// overwrites what is there, also with empty text where the account has none, and the country is
// set to Türkiye whatever the account says. An unknown account code leaves all the fields as they
// were.
void IrsaliyeKurallari::teslimAdresiniDoldur(const QString& cariKod)
{
    Dataset& h = baslik();
    if (m_tip != Tip::Satis || !h.isEditing())
        return;
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT ISILGOS, ISILCE, ISPOSTAKODU, ISADRES1, ISADRES2 FROM CARI_BASLIK "
                                          "WHERE CARIKOD = ?"),
                           {cariKod});
    if (!q.next())
        return;
    h.setValue(QStringLiteral("E_TESLIM_ULKE"), QStringLiteral("Türkiye"));
    h.setValue(QStringLiteral("E_TESLIM_IL"), q.value(0).toString().trimmed());
    h.setValue(QStringLiteral("E_TESLIM_ILCE"), q.value(1).toString().trimmed());
    h.setValue(QStringLiteral("E_TESLIM_POSTA_KODU"), q.value(2).toString().trimmed());
    // The outer trim removes the joining space when one of the two address lines is empty: "Depo
    // 3" and "" give "Depo 3", not "Depo 3 ".
    h.setValue(QStringLiteral("E_TESLIM_ADRES"),
               (q.value(3).toString().trimmed() + QLatin1Char(' ') + q.value(4).toString().trimmed()).trimmed());
}

// FATURANO holds the invoice's INDEXNO, not its printed number, so FATNO has to be looked up in
// FATURA. The result is empty when the note has no invoice or the invoice row is not found.
QString IrsaliyeKurallari::faturaNo() const
{
    Dataset& h = m_belge.header();
    if (!h.isActive() || h.isEmpty() || h.isNull(QStringLiteral("FATURANO")))
        return {};
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FATNO FROM FATURA WHERE INDEXNO = ?"),
                           {h.value(QStringLiteral("FATURANO"))});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// Either mark is enough: the FATURALASTIMI flag or a filled FATURANO. A note still being inserted
// never counts as invoiced.
bool IrsaliyeKurallari::faturali() const
{
    const Dataset& h = m_belge.header();
    if (!h.isActive() || h.isEmpty() || h.state() == Dataset::State::Insert)
        return false;
    return h.toInt(QStringLiteral("FATURALASTIMI")) == 1 || !h.isNull(QStringLiteral("FATURANO"));
}

// All conditions must hold: a sales note, already invoiced, with a sending method above paper, and
// not yet sent or being sent. For a note that is not invoiced the answer is false, as there is no
// lock to open.
bool IrsaliyeKurallari::eVerisiAcik() const
{
    return m_tip == Tip::Satis && faturali()
        && m_belge.header().toInt(QStringLiteral("GONDERIM_SEKLI")) > gonderim::Kagit && !belgesiSabit();
}

// The fields that may still change on an invoiced note. Names must be in capitals, because they
// are compared with the upper-cased column name. A new e-dispatch column belongs here unless its
// name starts with E_IRSALIYE_, or changing it on an invoiced note is refused.
const QStringList& IrsaliyeKurallari::eIrsaliyeVeriAlanlari()
{
    static const QStringList alanlar{
        QStringLiteral("E_IRSALIYE_TIPI"),     QStringLiteral("E_IRSALIYE_SENARYO"),
        QStringLiteral("E_IRSALIYE_PARABIRIMI"), QStringLiteral("E_SEVK_TARIHI"),
        QStringLiteral("E_SEVK_SAAT"),         QStringLiteral("E_IRSALIYE_SIPARIS_NO"),
        QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI"), QStringLiteral("E_TESLIM_ULKE"),
        QStringLiteral("E_TESLIM_IL"),         QStringLiteral("E_TESLIM_ILCE"),
        QStringLiteral("E_TESLIM_POSTA_KODU"), QStringLiteral("E_TESLIM_ADRES"),
        QStringLiteral("E_TASICIYI_UNVAN"),    QStringLiteral("E_TASIYICI_VKN"),
    };
    return alanlar;
}

// Compares the header field by field with the copy taken when the edit began, and refuses the save
// at the first difference outside the open fields.
void IrsaliyeKurallari::faturaliDegisiklikReddet(const Dataset& b)
{
    // The copy is empty for a note that was not invoiced when its edit began, so the differing
    // size ends the check here. Purchase notes never fill it.
    if (b.state() != Dataset::State::Edit || m_faturaliDegerler.size() != b.fieldCount())
        return;
    const QStringList& acik = eIrsaliyeVeriAlanlari();
    for (int i = 0; i < b.fieldCount(); ++i) {
        const QString ad = b.fields()[i].name.toUpper();
        // What the e-dispatch sending writes is not the user's to change anyway.
        if (acik.contains(ad) || ad.startsWith(QLatin1String("E_IRSALIYE_")))
            continue;
        if (b.value(i) != m_faturaliDegerler.at(i)) {
            m_port.warn(QStringLiteral("Uyarı"), m_belge.spec().lockedChangeText);
            throw SilentAbort();
        }
    }
}

// The invoice lock is checked first, so a refused change to an invoiced note gets the lock's
// message even if the account code was cleared too. The account check comes next, and only then is
// a value changed.
void IrsaliyeKurallari::kayitKontrolleri(Dataset& b)
{
    faturaliDegisiklikReddet(b);
    if (b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), QStringLiteral("CariKodu Boş Geçilemez"));
        m_port.focus(QStringLiteral("CARIKOD"));
        throw SilentAbort();
    }
    // A note is dated without a time of day (an invoiced one keeps the date
    // the invoice took).
    const QDateTime tarih = b.value(QStringLiteral("TARIH")).toDateTime();
    if (tarih.isValid() && tarih.time() != QTime(0, 0) && !faturali())
        b.setValue(QStringLiteral("TARIH"), QDateTime(tarih.date(), QTime(0, 0)));
}

void IrsaliyeKurallari::kullaniciNumarasiniYaz(Dataset& b)
{
    // The user's last sales note: its series and number as saved (the
    // number the database gave, which may not be the one proposed).
    if (m_tip != Tip::Satis || b.isNull(QStringLiteral("IRSNOSAG")))
        return;
    runWrite(m_db, QStringLiteral("EXECUTE PROCEDURE KULLANICI_IRSALIYE_NO_YAZ (?, ?, ?)"),
             {aktifKullaniciAdi(), b.text(QStringLiteral("IRSNOSOL")).trimmed(), b.value(QStringLiteral("IRSNOSAG"))});
}

// Adds the current time to a dispatch date typed by hand, but only where no time stands yet. The
// colon is removed from a copy, so a time such as "14:30" stays in the field untouched.
void IrsaliyeKurallari::sevkTarihiGirildi()
{
    Dataset& b = baslik();
    if (!b.isEditing() || b.isNull(QStringLiteral("E_SEVK_TARIHI")))
        return;
    // The empty mask counts as no time.
    const QString saat = b.text(QStringLiteral("E_SEVK_SAAT")).remove(QLatin1Char(':')).trimmed();
    if (saat.isEmpty())
        b.setValue(QStringLiteral("E_SEVK_SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
}

// A sales note passes its account and starts from the payment date it already has; a purchase note
// passes no account and starts from the note's own date.
std::optional<QDate> IrsaliyeKurallari::odemeTarihiSor()
{
    Dataset& b = baslik();
    if (!b.isActive() || !b.isEditing())
        return std::nullopt;
    const bool satis = m_tip == Tip::Satis;
    // The namespace is needed: inside the class the plain name would find this member function
    // instead of the shared one.
    return darvo::odemeTarihiSor(
        m_db, b,
        {.alan = QStringLiteral("ODEMETARIHI"), .cariKod = satis ? b.text(QStringLiteral("CARIKOD")) : QString(),
         .baslangic = b.date(satis ? QStringLiteral("ODEMETARIHI") : QStringLiteral("TARIH"))});
}

// Rewrites the total in words from the stored note, after a line is saved or deleted. A note not
// yet saved is skipped, since it has no row to read.
void IrsaliyeKurallari::yaziIleYenile()
{
    Dataset& b = baslik();
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return;
    const qint64 anahtar = b.toLongLong(QStringLiteral("INDEXNO"));
    // An invoiced note's words are left as they were written.
    QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FATURALASTIMI FROM IRSALIYE WHERE INDEXNO = ?"), {anahtar});
    if (!f.next() || f.value(0).toInt() == 1)
        return;
    // When no words come back, the header keeps the ones it has.
    if (const auto yazi = invoices::belgeYazisi(m_db, QStringLiteral("IRSALIYE"), anahtar))
        invoices::yaziIleYaz(b, *yazi);
}

// ---- the sales note's e-dispatch data ----

QString eksikAlanMesaji(const EIrsaliyeVerisi& v)
{
    // Blanks alone count as empty. The missing names are gathered in three groups, note, drivers
    // with plates, and carrier, and joined in that order at the end.
    const auto bos = [](const QString& t) { return t.trimmed().isEmpty(); };
    QString irsaliye;
    if (v.sevkTarihi.isNull() || !v.sevkTarihi.isValid())
        irsaliye += QStringLiteral(" Sevk Tarihi");
    // The empty mask "  :  " is no time either.
    if (bos(QString(v.sevkSaati).remove(QLatin1Char(':'))))
        irsaliye += QStringLiteral(" Sevk Saati");
    // The pairs hold pointers, so the texts are not copied. The labels contain letters outside
    // ASCII and are therefore read as UTF-8.
    for (const auto& [deger, ad] : {std::pair{&v.paraBirimi, " ParaBirimi"}, std::pair{&v.ulke, " Ülke"},
                                    std::pair{&v.il, " Il"}, std::pair{&v.ilce, " Ilçe"},
                                    std::pair{&v.postaKodu, " PostaKodu"}, std::pair{&v.adres, " Adres"}}) {
        if (bos(*deger))
            irsaliye += QString::fromUtf8(ad);
    }

    // Every row counts: a driver without a name anywhere is missing one.
    const auto herhangiBos = [&](auto alan) {
        // A note without drivers lacks all three driver fields, so each of the calls below adds
        // its name to the message.
        if (v.soforler.isEmpty())
            return true;
        return std::any_of(v.soforler.cbegin(), v.soforler.cend(),
                           [&](const EIrsaliyeVerisi::Sofor& s) { return bos(s.*alan); });
    };
    QString sofor;
    if (herhangiBos(&EIrsaliyeVerisi::Sofor::ad))
        sofor += QStringLiteral(" Şöför Ad");
    if (herhangiBos(&EIrsaliyeVerisi::Sofor::soyad))
        sofor += QStringLiteral(" Şöför Soyad");
    if (herhangiBos(&EIrsaliyeVerisi::Sofor::tckn))
        sofor += QStringLiteral(" Şöför TCKN");
    // A note without plates and one with a blank plate among good ones are reported alike.
    if (v.plakalar.isEmpty() || std::any_of(v.plakalar.cbegin(), v.plakalar.cend(), bos))
        sofor += QStringLiteral("  Plaka");

    QString tasiyici;
    if (bos(v.tasiyiciUnvan))
        tasiyici += QStringLiteral(" Taşıyıcı Ünvan");
    if (bos(v.tasiyiciVkn))
        tasiyici += QStringLiteral(" Taşıyıcı VKN/TCKN");

    if (irsaliye.isEmpty() && sofor.isEmpty() && tasiyici.isEmpty())
        return {};
    // Each name brings its own leading space. With only the dispatch date and the city missing the
    // text is " Sevk Tarihi Il Alanları Boş Geçilemez".
    return irsaliye + sofor + tasiyici + QStringLiteral(" Alanları Boş Geçilemez");
}

// Asks for the dispatch date of a sales note being edited. A chosen date also sets the time to
// now, even over a time already there, whereas sevkTarihiGirildi fills only an empty one.
std::optional<QDate> IrsaliyeKurallari::sevkTarihiSor()
{
    Dataset& b = baslik();
    if (m_tip != Tip::Satis || !b.isActive() || !b.isEditing())
        return std::nullopt;
    const auto tarih = darvo::odemeTarihiSor(m_db, b,
                                             {.alan = QStringLiteral("E_SEVK_TARIHI"),
                                              .cariKod = b.text(QStringLiteral("CARIKOD")),
                                              .baslangic = b.date(QStringLiteral("E_SEVK_TARIHI")),
                                              .baslik = QStringLiteral("Sevk Tarihi")});
    // The edit state is tested again because the header may have left it while the question was
    // open.
    if (tarih && b.isEditing())
        b.setValue(QStringLiteral("E_SEVK_SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    return tarih;
}

// Starts from the note's own date, not from an order date entered before, and passes no account.
std::optional<QDate> IrsaliyeKurallari::siparisTarihiSor()
{
    Dataset& b = baslik();
    if (m_tip != Tip::Satis || !b.isActive() || !b.isEditing())
        return std::nullopt;
    return darvo::odemeTarihiSor(m_db, b,
                                 {.alan = QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI"),
                                  .baslangic = b.date(QStringLiteral("TARIH")),
                                  .baslik = QStringLiteral("Sipariş Tarihi")});
}

// Takes the chosen currency into the header. A blank code is ignored, and so is a header without a
// row unless one is being inserted.
void IrsaliyeKurallari::paraBirimiSecildi(const QString& kod)
{
    Dataset& b = baslik();
    if (kod.trimmed().isEmpty() || !b.isActive() || (b.isEmpty() && !b.isEditing()))
        return;
    // edit() runs the beforeEdit handlers, so an invoiced sales note has its values copied before
    // the currency changes.
    if (!b.isEditing())
        b.edit();
    b.setValue(QStringLiteral("E_IRSALIYE_PARABIRIMI"), kod.trimmed());
}

// Gathers the data to be checked from two places: the header fields as they stand on screen,
// unsaved changes included, and the drivers and plates as stored in the database. A driver row
// still being typed is therefore missing here until it is posted.
EIrsaliyeVerisi IrsaliyeKurallari::eIrsaliyeVerisi() const
{
    const Dataset& b = m_belge.header();
    EIrsaliyeVerisi v;
    if (!b.isActive() || (b.isEmpty() && !b.isEditing()))
        return v;
    v.sevkTarihi = b.value(QStringLiteral("E_SEVK_TARIHI"));
    v.sevkSaati = b.text(QStringLiteral("E_SEVK_SAAT"));
    v.paraBirimi = b.text(QStringLiteral("E_IRSALIYE_PARABIRIMI"));
    v.ulke = b.text(QStringLiteral("E_TESLIM_ULKE"));
    v.il = b.text(QStringLiteral("E_TESLIM_IL"));
    v.ilce = b.text(QStringLiteral("E_TESLIM_ILCE"));
    v.postaKodu = b.text(QStringLiteral("E_TESLIM_POSTA_KODU"));
    v.adres = b.text(QStringLiteral("E_TESLIM_ADRES"));
    v.tasiyiciUnvan = b.text(QStringLiteral("E_TASICIYI_UNVAN"));
    v.tasiyiciVkn = b.text(QStringLiteral("E_TASIYICI_VKN"));
    // A new note has no stored rows to read. It returns with empty lists, which eksikAlanMesaji
    // reports as missing drivers and plates.
    if (b.state() == Dataset::State::Insert)
        return v;
    const qint64 anahtar = b.toLongLong(QStringLiteral("INDEXNO"));
    QSqlQuery s = runQuery(m_db,
                           QStringLiteral("SELECT AD, SOYAD, TCKN FROM IRSALIYE_SOFOR_BILGILERI "
                                          "WHERE IRSALIYE_INDEXNO = ? ORDER BY INDEXNO"),
                           {anahtar});
    while (s.next())
        v.soforler.append({s.value(0).toString(), s.value(1).toString(), s.value(2).toString()});
    QSqlQuery p = runQuery(m_db,
                           QStringLiteral("SELECT PLAKA_NO FROM IRSALIYE_PLAKA WHERE IRSALIYE_INDEXNO = ? ORDER BY INDEXNO"),
                           {anahtar});
    while (p.next())
        v.plakalar.append(p.value(0).toString());
    return v;
}

// True when nothing is missing; otherwise the user is shown the names of the empty fields and the
// answer is false.
bool IrsaliyeKurallari::EksikAlanKontrol()
{
    const QString eksik = eksikAlanMesaji(eIrsaliyeVerisi());
    if (eksik.isEmpty())
        return true;
    m_port.warn(eksikVeriBasligi(), eksik);
    return false;
}

namespace {

// E_IRSALIYE_GONDERIM_DURUM of the note shown; empty when the table has no such column.
QString irsGonderimDurumu(const Dataset& b)
{
    // An empty result means no sending status, and both sabitseReddet and belgesiSabit then treat
    // the note as open.
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert
        || !b.hasField(QStringLiteral("E_IRSALIYE_GONDERIM_DURUM")))
        return {};
    return b.text(QStringLiteral("E_IRSALIYE_GONDERIM_DURUM")).trimmed();
}

} // namespace

// Lets the call pass unless the note is being sent or has been sent. The flag silme chooses the
// wording only; both cases are refused, and the exception stops the insert, edit or delete that
// raised the event.
void IrsaliyeKurallari::sabitseReddet(bool silme)
{
    const QString durum = irsGonderimDurumu(m_belge.header());
    const bool gonderiliyor = durum == QStringLiteral("GONDERILIYOR");
    if (!gonderiliyor && durum != QStringLiteral("GONDERILDI"))
        return;
    // The words of the database's own refusals (IRSALIYE_EGONDERILMIS).
    const QString metin = QStringLiteral("E-İrsaliye ") + (gonderiliyor ? QStringLiteral("Gönderiliyor") : QStringLiteral("Gönderilmiş"))
        + (silme ? QStringLiteral(" Silinemez") : QStringLiteral(" Değişiklik Yapılamaz"));
    m_port.warn(QStringLiteral("Uyarı"), metin);
    throw SilentAbort();
}

// The same two states as in sabitseReddet, answered without a message, for callers that only need
// to know. A further state that closes the note must be added in both.
bool IrsaliyeKurallari::belgesiSabit() const
{
    const QString durum = irsGonderimDurumu(m_belge.header());
    return durum == QStringLiteral("GONDERILDI") || durum == QStringLiteral("GONDERILIYOR");
}

const QStringList& IrsaliyeKurallari::belgeAlanlari()
{
    static const QStringList alanlar{
        QStringLiteral("CARIKOD"),          QStringLiteral("IRSNOSOL"),         QStringLiteral("IRSNOSAG"),
        QStringLiteral("TARIH"),            QStringLiteral("SAAT"),             QStringLiteral("GONDERIM_SEKLI"),
        QStringLiteral("E_IRSALIYE_TIPI"),  QStringLiteral("E_IRSALIYE_SENARYO"), QStringLiteral("E_IRSALIYE_PARABIRIMI"),
        QStringLiteral("E_SEVK_TARIHI"),    QStringLiteral("E_SEVK_SAAT"),      QStringLiteral("E_IRSALIYE_SIPARIS_NO"),
        QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI"), QStringLiteral("E_TESLIM_ULKE"), QStringLiteral("E_TESLIM_IL"),
        QStringLiteral("E_TESLIM_ILCE"),    QStringLiteral("E_TESLIM_POSTA_KODU"), QStringLiteral("E_TESLIM_ADRES"),
        QStringLiteral("E_TASICIYI_UNVAN"), QStringLiteral("E_TASIYICI_VKN"),   QStringLiteral("ACIKLAMA"),
        QStringLiteral("KDVDAHIL"),         QStringLiteral("DUZLEME_ISKONTO"),
    };
    return alanlar;
}

// Runs one of the caller's e-dispatch actions on the note shown. The order matters: rights, then
// saving, then the check for missing data, then the action. It returns true only if the action
// reports success; an action that was not supplied gives false without a message.
bool IrsaliyeKurallari::eIrsaliyeIslemi(EIrsaliyeIslemi islem, const EBelgeEylemleri& eylemler)
{
    const EBelgeEylemleri::Eylem& eylem = islem == EIrsaliyeIslemi::TaslakGonder   ? eylemler.taslakGonder
                                        : islem == EIrsaliyeIslemi::OnaylaGonder ? eylemler.onaylaGonder
                                                                                 : eylemler.durumGuncelle;
    Dataset& b = baslik();
    if (!eylem || m_tip != Tip::Satis || !b.isActive() || (b.isEmpty() && !b.isEditing()))
        return false;
    const bool gonderim = islem != EIrsaliyeIslemi::DurumGuncelle;
    // Only the two sends need the 'D' right, and a slip the document calls exempt passes without
    // it. A status update asks for no right.
    if (gonderim && !m_belge.currentSlipExempt() && !m_port.allowed(tur(m_tip).hakKodu, QLatin1Char('D')))
        return false;
    // What the user typed goes with the note: the header (its save rules
    // run) and a driver or plate row not saved yet.
    if (b.isEditing())
        b.post();
    // These rows follow the header, so a new note is stored before its drivers and plates. If a
    // post is refused by exception, the action is never reached.
    for (Dataset* d : {&m_soforler, &m_plakalar}) {
        if (d->isActive() && d->isEditing())
            d->post();
    }
    if (b.isEmpty())
        return false;
    // Must come after the posts, because eIrsaliyeVerisi reads drivers and plates from the
    // database. When it fails, the note stays saved and only the sending is dropped.
    if (gonderim && !EksikAlanKontrol())
        return false;

    QString mesaj;
    bool tamam = false;
    try {
        tamam = eylem(m_db, b.toLongLong(QStringLiteral("INDEXNO")), m_port, mesaj);
    } catch (...) {
        // The action may have written before it failed: show what is stored.
        b.refresh();
        // The same exception goes on to the caller, which has to report it; mesaj is not shown in
        // this case.
        throw;
    }
    if (!mesaj.isEmpty()) {
        if (tamam)
            m_port.notify(eIrsaliyeIslemBasligi(), mesaj, UserPort::Picture::Information);
        else
            m_port.warn(eIrsaliyeIslemBasligi(), mesaj);
    }
    // The number, ETTN and status the action wrote.
    b.refresh();
    return tamam;
}

} // namespace darvo::dispatch
