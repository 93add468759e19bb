// The rate of a foreign-currency line, over every document kind with
// currency lines: a line started in lira whose currency changes afterwards
// takes the rate of the document's day, and without one it is refused in
// the kind's words, the cursor in its currency; the line tables refuse a
// foreign line at the lira's rate whichever path writes it.

#include "DispatchFirm.h"
#include "stock/ScriptedPort.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Errors.h"
#include "dispatch/IrsaliyeKurallari.h"
#include "dispatch/SiparisKurallari.h"
#include "document/Document.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/SatisFaturasi.h"
#include "stock/StockPicks.h"
#include "stock/StokAktarimSatirlari.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokFisi.h"
#include "stock/StokYardimcilari.h"

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

// A kind of document with currency lines, in the order open() opens them.
struct Kind {
    const char* ad;
    const char* tablo; // its line table
    // The refusal when the day has no rate of the line's currency.
    std::function<QString(const QDate& gun)> kurYok;
};

// Opens a document of any of twelve kinds through open(), with its rules attached, and types one
// line into it through liraThenDollar(). The helpers stokFisi(), kurallarla() and dispatchKind()
// leave the same state behind: doc holds the document with its header posted, rules keeps the
// rules object alive, and the line-field callback writes into satirOdagi. Warnings go to the
// scripted port, so a test compares texts instead of answering windows.
class LineRates : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('ALI') MATCHING (USERNAME)"));
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        addStockAt(QStringLiteral("S1"), 9);
        exec(QStringLiteral("UPDATE STOK SET SATISFIYATI1 = 10, ALISFIYATI = 10, ZORUNLUMIKTAR = 2"));
        exec(QStringLiteral("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'Depo Bir')"));
        // Read after the price update, so the record the picker hands out comes from the final
        // card. The dereference relies on S1 having been added above.
        choice = stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1"))}, false};
        // The lambda holds this fixture's pointer, and the registration is not tied to the
        // fixture's life; TearDown therefore registers an empty function in its place.
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) { return choice; });
    }
    void TearDown() override
    {
        // The rules were built on *doc, so they are released before it.
        rules.reset();
        doc.reset();
        Pickers::registerWindow<stock::StockPicker>({});
        Session::instance().reset();
        DispatchFirm::TearDown();
    }

    // A stock slip kind ruled by the stock lines or by the lines of the
    // slips without a counterparty.
    void stokFisi(StokFisTuru tur, const QDateTime& gun)
    {
        doc = std::make_unique<Document>(m_db, stokFisiTanimi(tur));
        doc->message = [this](const QString& t, const QString& m) { port.warn(t, m); };
        doc->rights = [](const QString&, QChar) { return true; };
        // Receipts and issues have their lines ruled through the whole document; the other slip
        // kinds get the header and line datasets separately. Both rule classes offer the same
        // callback, and the finished object is kept type-erased in rules.
        if (tur == StokFisTuru::Giris || tur == StokFisTuru::Cikis) {
            auto r = std::make_shared<stock::StokFisSatirlari>(*doc, tur, port);
            r->satirAlaninaGit = [this](const QString& alan) { satirOdagi << alan; };
            rules = r;
        } else {
            auto r = std::make_shared<stock::StokAktarimSatirlari>(m_db, tur, doc->header(), doc->lines(), port);
            r->satirAlaninaGit = [this](const QString& alan) { satirOdagi << alan; };
            rules = r;
        }
        doc->open();
        doc->activate(true);
        Dataset& h = doc->header();
        // Only headers with a CARIKOD field get an account: T1 for a receipt, M1 otherwise.
        if (h.hasField(QStringLiteral("CARIKOD")))
            h.setValue(QStringLiteral("CARIKOD"), tur == StokFisTuru::Giris ? QStringLiteral("T1") : QStringLiteral("M1"));
        if (tur == StokFisTuru::DepoAktarim) {
            h.setValue(QStringLiteral("BASLANGICDEPO"), 0);
            h.setValue(QStringLiteral("HEDEFDEPO"), 1);
        }
        // A prefix that opening already filled is kept; only a blank one becomes SF.
        if (h.text(QStringLiteral("FISSOL")).isEmpty())
            h.setValue(QStringLiteral("FISSOL"), QStringLiteral("SF"));
        // The day decides the outcome of the case: lines look for the rate of this date, so it is
        // set before the header is posted and before a line exists.
        h.setValue(QStringLiteral("TARIH"), gun);
        doc->proposeNumber();
        h.post();
    }
    // Shared path of the two invoice kinds: takes over the document, builds the rules on it, opens
    // through ac() and activates, then lets baslik fill the header before it is posted. The rules
    // reach baslik with their concrete type, because the member rules is a shared_ptr<void> and
    // could not call cariSecildi().
    template <class Rules>
    void kurallarla(std::unique_ptr<Document> d, const std::function<void(Rules&)>& baslik)
    {
        doc = std::move(d);
        auto r = std::make_shared<Rules>(*doc, port);
        r->stokSatirlari().satirAlaninaGit = [this](const QString& alan) { satirOdagi << alan; };
        r->ac();
        rules = r;
        doc->activate(true);
        baslik(*r);
        doc->header().post();
    }
    // A sales invoice takes its number from proposeNumber(); a purchase invoice gets the prefix AB
    // and a number from the fixture's counter, which is raised before use: 101 for the first
    // document, 102 for the next.
    void fatura(bool satis, const QDateTime& gun)
    {
        if (satis)
            kurallarla<invoices::SatisFaturasi>(invoices::SatisFaturasi::belgeOlustur(m_db),
                                                [&](invoices::SatisFaturasi& f) {
                                                    f.cariSecildi(QStringLiteral("M1"));
                                                    doc->header().setValue(QStringLiteral("TARIH"), gun);
                                                    doc->proposeNumber();
                                                });
        else
            kurallarla<invoices::AlisFaturasi>(invoices::AlisFaturasi::belgeOlustur(m_db),
                                               [&](invoices::AlisFaturasi& f) {
                                                   f.cariSecildi(QStringLiteral("T1"));
                                                   doc->header().setValue(QStringLiteral("TARIH"), gun);
                                                   doc->header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("AB"));
                                                   doc->header().setValue(QStringLiteral("FATNOSAG"), ++numara);
                                               });
    }
    // Serves dispatch notes and orders, whose rules also need the type and whose account is
    // written directly to CARIKOD. Tip is a template parameter because the two families have
    // separate enums.
    template <class Rules, class Tip>
    void dispatchKind(std::unique_ptr<Document> d, Tip tip, const QString& cari, const QDateTime& gun)
    {
        doc = std::move(d);
        auto r = std::make_shared<Rules>(*doc, tip, port);
        r->stokSatirlari().satirAlaninaGit = [this](const QString& alan) { satirOdagi << alan; };
        r->ac();
        rules = r;
        doc->activate(true);
        doc->header().setValue(QStringLiteral("CARIKOD"), cari);
        doc->header().setValue(QStringLiteral("TARIH"), gun);
        doc->proposeNumber();
        // Fills a number only where the proposal left the field null; raising the counter keeps
        // two documents from sharing one.
        if (doc->header().isNull(doc->spec().numberField))
            doc->header().setValue(doc->spec().numberField, ++numara);
        doc->header().post();
    }
    void open(int kind, const QDateTime& gun)
    {
        using dispatch::SiparisTipi;
        using dispatch::Tip;
        // The index is the position in kKinds, so a kind added to one has to be added to the other
        // at the same place. The default branch takes 11, the last entry, and would also take any
        // larger number.
        switch (kind) {
        case 0: return stokFisi(StokFisTuru::Giris, gun);
        case 1: return stokFisi(StokFisTuru::Cikis, gun);
        case 2: return stokFisi(StokFisTuru::Zai, gun);
        case 3: return stokFisi(StokFisTuru::Sarf, gun);
        case 4: return stokFisi(StokFisTuru::Sair, gun);
        case 5: return stokFisi(StokFisTuru::DepoAktarim, gun);
        case 6: return fatura(true, gun);
        case 7: return fatura(false, gun);
        case 8:
            return dispatchKind<dispatch::IrsaliyeKurallari>(
                std::make_unique<Document>(m_db, dispatch::irsaliyeTanimi(Tip::Satis)), Tip::Satis,
                QStringLiteral("M1"), gun);
        case 9:
            return dispatchKind<dispatch::IrsaliyeKurallari>(
                std::make_unique<Document>(m_db, dispatch::irsaliyeTanimi(Tip::Alis)), Tip::Alis,
                QStringLiteral("T1"), gun);
        case 10:
            return dispatchKind<dispatch::SiparisKurallari>(
                std::make_unique<Document>(m_db, dispatch::siparisTanimi(SiparisTipi::Satis)), SiparisTipi::Satis,
                QStringLiteral("M1"), gun);
        default:
            return dispatchKind<dispatch::SiparisKurallari>(
                std::make_unique<Document>(m_db, dispatch::siparisTanimi(SiparisTipi::Alis)), SiparisTipi::Alis,
                QStringLiteral("T1"), gun);
        }
    }
    // A new line of S1 as the user types it: 2 x 10 in lira, then its
    // currency set to USD. False when its save was refused.
    bool liraThenDollar()
    {
        Dataset& l = doc->lines();
        l.append();
        // On some kinds append() already brings the stock onto the line, through the picker
        // registered in SetUp; that line is left as it came.
        if (l.text(QStringLiteral("STOKKODU")).trimmed().isEmpty()) {
            // The kinds whose window asks for the stock itself.
            l.setValue(QStringLiteral("STOKKODU"), QStringLiteral("S1"));
            l.setValue(QStringLiteral("BIRIM"), 0);
        }
        // Set outright instead of relying on the line's default, so the line surely starts in
        // lira; the check below confirms a rate of 1 before the change.
        l.setValue(QStringLiteral("PARABIRIMI"), 0);
        l.setValue(QStringLiteral("MIKTAR"), Decimal(2));
        l.setValue(QStringLiteral("FIYAT"), Decimal(10));
        EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), Decimal(1));
        l.setValue(QStringLiteral("PARABIRIMI"), 1);
        // Taken before post(), which separates two steps: this value shows what the currency
        // change did to the rate, the stored row what the save left.
        kurDegisince = l.decimal(QStringLiteral("PARAKUR"));
        // Drops whatever was raised while the fields were typed, so the texts and focus compared
        // later come from the save alone.
        port.warnings.clear();
        satirOdagi.clear();
        try {
            // A refused save arrives as SilentAbort. Another kind of exception is not caught here
            // and fails the test.
            l.post();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    ScriptedPort port;
    std::unique_ptr<Document> doc;
    // A shared_ptr<void> made from a typed one keeps the original deleter, so one member can own
    // any of the rules classes and still destroy it properly.
    std::shared_ptr<void> rules;
    std::optional<stock::StokSecimi> choice;
    QStringList satirOdagi;
    Decimal kurDegisince; // the line's rate as its currency turned to USD
    int numara = 100;
};

const QString kStokKuru = QStringLiteral("USD Para Biriminin %1 Tarihli Kuru Girilmemiş !");

QString stokKuru(const QDate& gun)
{
    return kStokKuru.arg(gun.toString(QStringLiteral("dd/MM/yyyy")));
}

// Takes the day only to fit Kind::kurYok; the invoice wording is asked from the rules without a
// date.
QString faturaKuru(const QDate&)
{
    return invoices::FaturaKurallari::kurYokMesaji();
}

// Order matters: the test counts through this table and passes the position to open(). Kinds may
// share a line table, as both invoices do in FATURA_HAREKET, which is why the test reads lines
// back by header key and not by table alone.
const Kind kKinds[] = {
    {"Stok giriş fişi", "STOK_FIS_HAREKET", stokKuru},
    {"Stok çıkış fişi", "STOK_FIS_HAREKET", stokKuru},
    {"Zayi fişi", "STOK_ZAI_SARF_HAREKET", stokKuru},
    {"Sarf fişi", "STOK_ZAI_SARF_HAREKET", stokKuru},
    {"Sair giriş fişi", "STOK_ZAI_SARF_HAREKET", stokKuru},
    {"Depo aktarım fişi", "STOK_DEPO_FIS_HAREKET", stokKuru},
    {"Satış faturası", "FATURA_HAREKET", faturaKuru},
    {"Alış faturası", "FATURA_HAREKET", faturaKuru},
    {"Satış irsaliyesi", "IRSALIYE_HAREKET", stokKuru},
    {"Alış irsaliyesi", "IRSALIYE_HAREKET", stokKuru},
    {"Satış siparişi", "SIPARIS_FIS_HAREKET", stokKuru},
    {"Alış siparişi", "SIPARIS_FIS_HAREKET", stokKuru},
};

// The 2nd of March has the dollar at 32.4567, the 5th none. A line typed in
// lira and turned to dollars is written at the day's rate, never at the
// lira's 1 (20 dollars booked as 20 lira); on the 5th it is refused before
// anything is written, in the kind's words, back in its currency cell.
TEST_F(LineRates, ALineWhoseCurrencyChangesTakesTheDaysRateOrIsRefused)
{
    // Counted beside the range loop because open() takes the position, not the entry; each pass
    // has to reach the increment at the end.
    int kind = 0;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.ad);
        const QString tablo = QString::fromLatin1(k.tablo);
        // Reads the header's key when called, not when defined, so after the second open() it
        // looks at the second document. The cast fixes four decimals, and a row comes back as
        // currency, bar, rate: 1|32.4567.
        const auto yazilan = [&] {
            return rows(QStringLiteral("SELECT PARABIRIMI, CAST(PARAKUR AS NUMERIC(18,4)) FROM %1 "
                                       "WHERE LINEINDEX = ?").arg(tablo),
                        {doc->header().value(doc->spec().keyField)});
        };
        open(kind, day(2));
        EXPECT_TRUE(liraThenDollar()) << port.warningTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(kurDegisince, *Decimal::parse("32.4567"));
        EXPECT_EQ(yazilan(), std::vector<std::string>{"1|32.4567"});

        open(kind, day(5));
        EXPECT_FALSE(liraThenDollar());
        // Without a rate for the day the field drops to 0; had it stayed at the lira's 1, the line
        // would look as if it had a rate.
        EXPECT_EQ(kurDegisince, Decimal(0));
        // One warning exactly, with its full text: a second message or another kind's wording
        // fails the comparison.
        EXPECT_EQ(port.warningTexts(), QStringList{k.kurYok(day(5).date())});
        EXPECT_EQ(satirOdagi, QStringList{QStringLiteral("PARABIRIMI")});
        EXPECT_TRUE(yazilan().empty());
        if (doc->lines().isEditing())
            doc->lines().cancel();
        rules.reset();
        doc.reset();
        ++kind;
    }
}

// Whatever path writes a line, its table keeps a foreign line off the
// lira's rate: 1 is refused by name, a missing rate takes the day's or is
// refused, and a line at a rate of its own is kept.
TEST_F(LineRates, TheLineTablesRefuseAForeignLineAtTheLirasRate)
{
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('KD', 'Dolar Kasa', 0, 1)"));
    exec(QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI) VALUES (0, 'B1', 'Banka')"));
    exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD) VALUES ('G1', 'Kira')"));
    exec(QStringLiteral("INSERT INTO GELIR_BASLIK (GELIRKODU, GELIRAD, KDVGRUP) VALUES ('H1', 'Montaj', 9)"));
    // A day that has a rate, 32.4567, so a table that fills in a missing rate has one to take.
    const QDateTime gun = day(2);
    // One header and one line statement per table. Each header takes the date as its single
    // parameter and returns its key; each line takes key, currency and rate in that order, so a
    // new case has to keep the order for the loop to bind it correctly.
    const struct {
        const char* tablo;
        const char* baslik; // inserts the header, returning its key
        const char* satir;  // the line: its header's key, then its currency and rate
    } cases[] = {
        {"STOK_FIS_HAREKET",
         "INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) VALUES (1, 'T1', ?, 'SF', 1) RETURNING INDEXNO",
         "INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'S1', 2, 10, ?, ?)"},
        {"STOK_ZAI_SARF_HAREKET",
         "INSERT INTO STOK_ZAI_SARF (TIP, TARIH, FISSOL, FISSAG) VALUES (3, ?, 'SG', 1) RETURNING INDEXNO",
         "INSERT INTO STOK_ZAI_SARF_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'S1', 2, 10, ?, ?)"},
        {"STOK_DEPO_FIS_HAREKET",
         "INSERT INTO STOK_DEPO_FIS (TARIH, BASLANGICDEPO, FISSOL, FISSAG) VALUES (?, 0, 'DA', 1) RETURNING INDEXNO",
         "INSERT INTO STOK_DEPO_FIS_HAREKET (LINEINDEX, STOKKODU, BASLANGICDEPO, HEDEFDEPO, MIKTAR, FIYAT, "
         "PARABIRIMI, PARAKUR) VALUES (?, 'S1', 0, 1, 2, 10, ?, ?)"},
        {"FATURA_HAREKET",
         "INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG) VALUES (1, 'T1', ?, 'AB', 1) RETURNING INDEXNO",
         "INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'S1', 2, 10, ?, ?)"},
        {"IRSALIYE_HAREKET",
         "INSERT INTO IRSALIYE (TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG) VALUES (1, 'T1', ?, 'AI', 1) "
         "RETURNING INDEXNO",
         "INSERT INTO IRSALIYE_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'S1', 0, 2, 10, ?, ?)"},
        {"SIPARIS_FIS_HAREKET",
         "INSERT INTO SIPARIS_FIS (TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG) VALUES (1, 'T1', ?, 'AS', 1) "
         "RETURNING INDEXNO",
         "INSERT INTO SIPARIS_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'S1', 0, 2, 10, 0, ?, ?)"},
        {"KASA_FISI_HAREKET",
         "INSERT INTO KASA_FISI (FISTIPI, KASAKODU, TARIH, FISNOSOL, FISNOSAG) VALUES (1, 'KD', ?, 'KT', 1) "
         "RETURNING INDEXNO",
         "INSERT INTO KASA_FISI_HAREKET (LINEINDEX, ISLEMKODU, CARI, TUTARI, PARABIRIMI, PARAKUR) "
         "VALUES (?, 5, 'Dekont', 5, ?, ?)"},
        {"BANKA_BORDRO_HAREKET",
         "INSERT INTO BANKA_BORDRO (INDEXNO, BORDROTIPI, BANKAKOD, TARIH, BORNOSOL, BORNOSAG) "
         "VALUES (0, 1, 'B1', ?, 'BG', 1) RETURNING INDEXNO",
         "INSERT INTO BANKA_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, VADE, TUTARI, PARABIRIMI, PARAKUR) "
         "VALUES (?, 0, 'KD', '2026-03-02', 5, ?, ?)"},
        {"CARI_BORDRO_HAREKET",
         "INSERT INTO CARI_BORDRO (INDEXNO, BORDROTIPI, CARIKOD, TARIH, BORNOSOL, BORNOSAG) "
         "VALUES (0, 1, 'M1', ?, 'CT', 1) RETURNING INDEXNO",
         "INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, VADE, TUTARI, PARABIRIMI, PARAKUR) "
         "VALUES (?, 0, 'KD', '2026-03-02', 5, ?, ?)"},
        {"GIDER_BORDRO_HAREKET",
         "INSERT INTO GIDER_BORDRO (BORNOSOL, BORNOSAG, TARIH, CARIKOD) VALUES ('GF', 1, ?, 'T1') RETURNING INDEXNO",
         "INSERT INTO GIDER_BORDRO_HAREKET (LINEINDEX, GIDERKODU, TUTARI, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'G1', 5, ?, ?)"},
        {"GELIR_BORDRO_HAREKET",
         "INSERT INTO GELIR_BORDRO (BORNOSOL, BORNOSAG, TARIH, CARIKOD) VALUES ('HF', 1, ?, 'M1') RETURNING INDEXNO",
         "INSERT INTO GELIR_BORDRO_HAREKET (LINEINDEX, GELIRKODU, TUTARI, PARABIRIMI, PARAKUR) "
         "VALUES (?, 'H1', 5, ?, ?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tablo);
        QSqlQuery h = run(QString::fromLatin1(c.baslik), {gun});
        ASSERT_TRUE(h.next());
        // One header carries the four lines tried: rate 32.5, rate 1, no rate and 0.
        const QVariant anahtar = h.value(0);
        const QString satir = QString::fromLatin1(c.satir);
        // A rate of its own is kept.
        EXPECT_EQ(failure(satir, {anahtar, 1, QStringLiteral("32.5")}), "");
        const std::string birde = failure(satir, {anahtar, 1, 1});
        EXPECT_NE(birde.find("DOVIZLI_SATIR_KURSUZ"), std::string::npos) << birde;
        // None, or 0: the day's rate, or refused; never stored.
        for (const QVariant& kur : {QVariant(), QVariant(0)})
            (void)failure(satir, {anahtar, 1, kur});
        const QString tablo = QString::fromLatin1(c.tablo);
        // Null has to be named separately, because comparing it with a number is not true in SQL
        // and such a line would slip past the count.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PARABIRIMI <> 0 AND "
                                     "(PARAKUR IS NULL OR PARAKUR <= 0 OR PARAKUR = 1)").arg(tablo)),
                  "0");
        // Exactly one: a line given the day's rate stands at 32.4567 and is not counted, so this
        // is the line kept above.
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PARAKUR = 32.5").arg(tablo)), "1");
        // Changing a kept line to the lira's rate is refused as well.
        const std::string red =
            failure(QStringLiteral("UPDATE %1 SET PARAKUR = 1 WHERE PARAKUR = 32.5").arg(tablo));
        // The update matches the one row counted just before. Had it matched none, it would have
        // succeeded with an empty text, and this search would fail.
        EXPECT_NE(red.find("DOVIZLI_SATIR_KURSUZ"), std::string::npos) << red;
    }
}

} // namespace
} // namespace darvo::test
