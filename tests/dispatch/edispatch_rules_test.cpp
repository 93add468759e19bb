// A sales note's e-dispatch data and actions without a window: the
// missing-data check's texts and the rows it reads, the actions the
// e-documents attach to the kind (rights, check, answer, the header read
// again), the date and currency choices, and a note gone out kept as sent.

#include "DispatchFirm.h"
#include "stock/ScriptedPort.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "dispatch/IrsaliyeKurallari.h"

#include <memory>

namespace darvo::test {
namespace {

using dispatch::EIrsaliyeIslemi;
using dispatch::EIrsaliyeVerisi;
using dispatch::IrsaliyeKurallari;
using dispatch::Tip;

// ---- the texts ----

EIrsaliyeVerisi tamVeri()
{
    // Every field is filled, so the check has nothing to list and each case below can take away
    // just what it is about. Returned by value: a case changes its own copy.
    EIrsaliyeVerisi v;
    v.sevkTarihi = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    v.sevkSaati = QStringLiteral("09:30");
    v.paraBirimi = QStringLiteral("TRY");
    v.ulke = QStringLiteral("Türkiye");
    v.il = QStringLiteral("İzmir");
    v.ilce = QStringLiteral("Konak");
    v.postaKodu = QStringLiteral("35250");
    v.adres = QStringLiteral("Atatürk Cad. 12");
    v.tasiyiciUnvan = QStringLiteral("Öz Nakliyat");
    v.tasiyiciVkn = QStringLiteral("1234567890");
    v.soforler = {{QStringLiteral("İsmail"), QStringLiteral("Çelik"), QStringLiteral("12345678901")}};
    v.plakalar = {QStringLiteral("35 ABC 123")};
    return v;
}

TEST(EIrsaliyeEksikAlanlar, TheBoxListsTheNotesTheDriversAndTheCarriersGapsInThatOrder)
{
    // Closes each message that names a gap; a complete record gives an empty text without this
    // tail.
    const QString son = QStringLiteral(" Alanları Boş Geçilemez");
    // Each case spoils a complete record through `boz` and gives the whole text expected, blanks
    // included. A label brings its own leading blank, and the plate's brings two: without driver
    // and plate the text reads " Şöför Ad Şöför Soyad Şöför TCKN  Plaka Alanları Boş Geçilemez".
    // No driver row at all names all three driver fields, as if one empty row stood there.
    const struct {
        const char* durum;
        std::function<void(EIrsaliyeVerisi&)> boz;
        QString beklenen;
    } durumlar[] = {
        {"complete", [](EIrsaliyeVerisi&) {}, QString()},
        {"no driver row", [](EIrsaliyeVerisi& v) { v.soforler.clear(); },
         QStringLiteral(" Şöför Ad Şöför Soyad Şöför TCKN") + son},
        {"neither driver nor plate", [](EIrsaliyeVerisi& v) { v.soforler.clear(); v.plakalar.clear(); },
         QStringLiteral(" Şöför Ad Şöför Soyad Şöför TCKN  Plaka") + son},
        {"the time's empty mask", [](EIrsaliyeVerisi& v) { v.sevkSaati = QStringLiteral("  :  "); },
         QStringLiteral(" Sevk Saati") + son},
        {"no time", [](EIrsaliyeVerisi& v) { v.sevkSaati.clear(); }, QStringLiteral(" Sevk Saati") + son},
        {"a second driver without a name",
         [](EIrsaliyeVerisi& v) { v.soforler.append({QString(), QStringLiteral("Kaya"), QStringLiteral("98765432109")}); },
         QStringLiteral(" Şöför Ad") + son},
        {"an empty plate among two", [](EIrsaliyeVerisi& v) { v.plakalar.append(QStringLiteral("  ")); },
         QStringLiteral("  Plaka") + son},
        {"a carrier of blanks", [](EIrsaliyeVerisi& v) { v.tasiyiciUnvan = QStringLiteral("   "); },
         QStringLiteral(" Taşıyıcı Ünvan") + son},
        {"nothing at all", [](EIrsaliyeVerisi& v) { v = EIrsaliyeVerisi(); },
         QStringLiteral(" Sevk Tarihi Sevk Saati ParaBirimi Ülke Il Ilçe PostaKodu Adres Şöför Ad Şöför Soyad Şöför "
                        "TCKN  Plaka Taşıyıcı Ünvan Taşıyıcı VKN/TCKN")
             + son},
        {"the address's parts", [](EIrsaliyeVerisi& v) { v.il.clear(); v.postaKodu.clear(); v.adres.clear(); },
         QStringLiteral(" Il PostaKodu Adres") + son},
    };
    for (const auto& d : durumlar) {
        // A new record for each case, so that a gap made by one case does not show up in the next.
        EIrsaliyeVerisi v = tamVeri();
        d.boz(v);
        EXPECT_EQ(dispatch::eksikAlanMesaji(v), d.beklenen) << d.durum;
    }
}

// ---- on a firm ----

// A port that tells the information boxes from the warnings.
struct EIrsaliyePortu : ScriptedPort {
    QStringList bilgiler; // "title|text"
    // Kept apart from `warnings`, so a test can tell a success told to the user from a refusal. A
    // box with another picture fails the test that caused it.
    void notify(const QString& title, const QString& text, Picture picture) override
    {
        bilgiler << title + QLatin1Char('|') + text;
        EXPECT_EQ(picture, Picture::Information);
    }
};

// The firm, the port and one opened note for the tests below. `doc` and `kurallar` stay null until
// open() runs, which tamNot() does once its rows are stored.
class EIrsaliyeRules : public DispatchFirm {
protected:
    void SetUp() override
    {
        DispatchFirm::SetUp();
        // The session is one object for the whole program; without the reset a test would start
        // with what an earlier one left in it.
        Session::instance().reset();
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        // MATCHING makes this an update where the user exists and an insert where not, so it holds
        // on a firm of either kind.
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('ALI') MATCHING (USERNAME)"));
        // The 30 days come back as the day offset of the dispatch date's prompt.
        exec(QStringLiteral("UPDATE CARI_BASLIK SET VADEOPSIYON = 30 WHERE CARIKOD = 'M1'"));
    }
    void TearDown() override
    {
        // The rules were built on *doc and go before it; both go before the base class tears down
        // the firm whose connection the document was given.
        kurallar.reset();
        doc.reset();
        // The registry outlives the test, while the date test registers a lambda that refers to
        // its own local variables. An empty registration takes its place, so no later test can
        // call into variables that are gone.
        Pickers::registerWindow<DatePrompt>({});
        Pickers::registerWindow<EDocumentCurrencyPicker>({});
        DispatchFirm::TearDown();
    }
    void open()
    {
        doc = std::make_unique<Document>(m_db, dispatch::irsaliyeTanimi(Tip::Satis));
        // The rules are put on the document and opened through ac() before any note is shown;
        // callers go to a note with showSlipByKey() afterwards.
        kurallar = std::make_unique<IrsaliyeKurallari>(*doc, Tip::Satis, port);
        kurallar->ac();
    }
    // A stored electronic note of M1 with every e-dispatch field, one driver
    // and one plate; opened at it.
    qint64 tamNot()
    {
        const qint64 no = addNote(2, QStringLiteral("M1"), QStringLiteral("EIR"), 2026000000001LL);
        // Written straight to the table while no document is open, so the note is first read with
        // all its fields. GONDERIM_SEKLI 2 makes it electronic.
        exec(QStringLiteral("UPDATE IRSALIYE SET GONDERIM_SEKLI = 2, E_SEVK_TARIHI = ?, E_SEVK_SAAT = '09:30', "
                            "E_IRSALIYE_PARABIRIMI = 'TRY', E_TESLIM_ULKE = 'Türkiye', E_TESLIM_IL = 'İzmir', "
                            "E_TESLIM_ILCE = 'Konak', E_TESLIM_POSTA_KODU = '35250', E_TESLIM_ADRES = 'Atatürk Cad. 12', "
                            "E_TASICIYI_UNVAN = 'Öz Nakliyat', E_TASIYICI_VKN = '1234567890' WHERE INDEXNO = ?"),
             {day(2), no});
        sofor(no, QStringLiteral("İsmail"));
        exec(QStringLiteral("INSERT INTO IRSALIYE_PLAKA (IRSALIYE_INDEXNO, PLAKA_NO) VALUES (?, '35 ABC 123')"), {no});
        addLine(no, QStringLiteral("S1"), "1", "125");
        open();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(doc->showSlipByKey(no));
        return no;
    }
    // Surname and number are fixed, so a row added with an empty `ad` has exactly one gap, the
    // name.
    void sofor(qint64 no, const QString& ad) const
    {
        exec(QStringLiteral("INSERT INTO IRSALIYE_SOFOR_BILGILERI (IRSALIYE_INDEXNO, AD, SOYAD, TCKN) "
                            "VALUES (?, ?, 'Çelik', '12345678901')"),
             {no, ad});
    }
    // Valid only after open(), as it goes through `doc`.
    Dataset& header() { return doc->header(); }

    // Declared before the rules that are given it, so it is destroyed after them.
    EIrsaliyePortu port;
    std::unique_ptr<Document> doc;
    std::unique_ptr<IrsaliyeKurallari> kurallar;
};

TEST_F(EIrsaliyeRules, TheCheckReadsEveryStoredDriverRowNotTheCurrentOne)
{
    addStock(QStringLiteral("S1"));
    const qint64 no = tamNot();
    // The complete note has to pass first; otherwise the refusal further down could come from some
    // other gap.
    EXPECT_TRUE(kurallar->EksikAlanKontrol());
    EXPECT_TRUE(port.warnings.isEmpty());
    // A second driver without a name, while the grid stands on the first.
    sofor(no, QString());
    // The second row was inserted by SQL, past the dataset, which has to read again to hold it.
    kurallar->soforler().refresh();
    kurallar->soforler().first();
    // Standing on the complete row is what gives the test its sense: a check that looked at the
    // current row alone would find no gap here.
    ASSERT_EQ(kurallar->soforler().text(QStringLiteral("AD")), QStringLiteral("İsmail"));
    EXPECT_FALSE(kurallar->EksikAlanKontrol());
    // Stops the test before the indexing below if there is no warning.
    ASSERT_EQ(port.warnings.size(), 1);
    EXPECT_EQ(port.warnings[0].first, QStringLiteral("Eksik Veri Girişi"));
    EXPECT_EQ(port.warnings[0].second, QStringLiteral(" Şöför Ad Alanları Boş Geçilemez"));
}

TEST_F(EIrsaliyeRules, TheActionsRunOnTheSavedNoteAfterTheRightsAndTheCheck)
{
    addStock(QStringLiteral("S1"));
    const qint64 no = tamNot();
    // Collects the note's key at each call of an action; an empty list proves that a refusal came
    // before the action.
    QList<qint64> cagrilar;
    // The test's own actions write what a sending would, and answer.
    const auto eylem = [&](bool sonuc, const char* cevap) {
        // `sonuc` and `cevap` are copied because they are parameters of `eylem` and gone by the
        // time the action runs; the rest is referred to and lives as long as the test.
        return [&, sonuc, cevap](const QSqlDatabase& db, qint64 indexNo, UserPort&, QString& mesaj) {
            cagrilar << indexNo;
            // What the note carries is saved before the action reads it.
            EXPECT_EQ(QString::fromStdString(one(QStringLiteral("SELECT E_TESLIM_ADRES FROM IRSALIYE WHERE INDEXNO = ?"),
                                                 {indexNo})),
                      QStringLiteral("Atatürk Cad. 14"));
            runWrite(db, QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_DURUM = ? WHERE INDEXNO = ?"),
                     {QString::fromUtf8(cevap), indexNo});
            // The text goes back through `mesaj`; the return value decides whether the user sees
            // it as information or as a warning.
            mesaj = QString::fromUtf8(cevap);
            return sonuc;
        };
    };
    // The order is that of the slots: draft, approve and send, status. Each answers with its own
    // text, so the state found in the header also tells which one ran.
    const EBelgeEylemleri eylemler{eylem(true, "Taslak yüklendi"), eylem(false, "Entegratör reddetti"),
                                   eylem(true, "Kabul edildi")};

    // A change of the note typed and not saved goes with it.
    header().edit();
    // tamNot() stored number 12. The action looks for 14 in the table, which it can find only if
    // the open edit was posted before the call.
    header().setValue(QStringLiteral("E_TESLIM_ADRES"), QStringLiteral("Atatürk Cad. 14"));
    // Without the change right nothing is asked of the integrator.
    port.refused = {QLatin1Char('D')};
    // The address is still unsaved here, and the edit stays pending for the next call.
    EXPECT_FALSE(kurallar->eIrsaliyeIslemi(EIrsaliyeIslemi::TaslakGonder, eylemler));
    EXPECT_TRUE(port.rightsAsked.contains(QStringLiteral("a042/D")));
    EXPECT_TRUE(cagrilar.isEmpty());
    port.refused.clear();

    // The same call with the right given back: it posts the edit, passes the check, runs the
    // action and shows its answer.
    EXPECT_TRUE(kurallar->eIrsaliyeIslemi(EIrsaliyeIslemi::TaslakGonder, eylemler));
    EXPECT_EQ(cagrilar, QList<qint64>{no});
    EXPECT_EQ(port.bilgiler, QStringList{QStringLiteral("E-Irsaliye İşlem|Taslak yüklendi")});
    // The header shows what the action wrote.
    EXPECT_EQ(header().state(), Dataset::State::Browse);
    // The action wrote this column by SQL, so the header can show it only after being read again.
    EXPECT_EQ(header().text(QStringLiteral("E_IRSALIYE_DURUM")), QStringLiteral("Taslak yüklendi"));

    // A refusal is a warning.
    EXPECT_FALSE(kurallar->eIrsaliyeIslemi(EIrsaliyeIslemi::OnaylaGonder, eylemler));
    EXPECT_EQ(port.warnings.value(0), (QPair<QString, QString>{QStringLiteral("E-Irsaliye İşlem"),
                                                               QStringLiteral("Entegratör reddetti")}));
    // The header is read again after a refusal too, because the action may have written a state
    // before it failed, as this one does.
    EXPECT_EQ(header().text(QStringLiteral("E_IRSALIYE_DURUM")), QStringLiteral("Entegratör reddetti"));

    // Missing data stops the sending, not the status question.
    exec(QStringLiteral("DELETE FROM IRSALIYE_PLAKA"));
    // Both lists are emptied so that what follows speaks of the next call alone. The plate was
    // deleted by SQL and the test refreshes no dataset, so the check itself has to notice that the
    // row is gone.
    port.warnings.clear();
    cagrilar.clear();
    EXPECT_FALSE(kurallar->eIrsaliyeIslemi(EIrsaliyeIslemi::OnaylaGonder, eylemler));
    EXPECT_EQ(port.warnings.value(0), (QPair<QString, QString>{QStringLiteral("Eksik Veri Girişi"),
                                                               QStringLiteral("  Plaka Alanları Boş Geçilemez")}));
    EXPECT_TRUE(cagrilar.isEmpty());
    port.rightsAsked.clear();
    port.refused = {QLatin1Char('D')};
    // The plate is still missing and the right is refused, yet the status question goes through:
    // it depends on neither.
    EXPECT_TRUE(kurallar->eIrsaliyeIslemi(EIrsaliyeIslemi::DurumGuncelle, eylemler));
    EXPECT_EQ(cagrilar, QList<qint64>{no});
    EXPECT_TRUE(port.rightsAsked.isEmpty()) << "the status asks no right";
    EXPECT_EQ(header().text(QStringLiteral("E_IRSALIYE_DURUM")), QStringLiteral("Kabul edildi"));
}

TEST_F(EIrsaliyeRules, TheDatePromptsAndTheCurrencyWriteOnlyTheirAnswers)
{
    addStock(QStringLiteral("S1"));
    const qint64 no = tamNot();
    // `sorulan` keeps what each prompt was opened with and `cevap` is what the next one returns.
    // The lambda refers to both, so setting `cevap` is enough to script the user; an empty value
    // means cancelled.
    std::vector<DatePromptArgs> sorulan;
    std::optional<QDate> cevap;
    Pickers::registerWindow<DatePrompt>([&](const DatePromptArgs& a) {
        sorulan.push_back(a);
        return cevap;
    });
    // Nothing is asked of a note shown only.
    EXPECT_FALSE(kurallar->sevkTarihiSor());
    EXPECT_TRUE(sorulan.empty());

    header().edit();
    // Typed but not posted, and different from the stored 09:30, so the test sees that cancelling
    // keeps even an unsaved time.
    header().setValue(QStringLiteral("E_SEVK_SAAT"), QStringLiteral("07:15"));
    // Cancelled: the date and the time stay.
    EXPECT_FALSE(kurallar->sevkTarihiSor());
    ASSERT_EQ(sorulan.size(), 1u);
    EXPECT_EQ(sorulan[0].caption, QStringLiteral("Sevk Tarihi"));
    EXPECT_EQ(sorulan[0].dayOffset, 30) << "the customer's term";
    // The prompt starts from the dispatch date the note already has, not from today.
    EXPECT_EQ(sorulan[0].presetDate, formatDate(day(2).date()));
    EXPECT_EQ(header().date(QStringLiteral("E_SEVK_TARIHI")), day(2).date());
    EXPECT_EQ(header().text(QStringLiteral("E_SEVK_SAAT")), QStringLiteral("07:15"));

    cevap = day(9).date();
    // An accepted date also sets the time to the present hour and minute. The minute may turn
    // during the call, so the clock is read on both sides: with 10:59 before and 11:00 after,
    // either text is right.
    const QTime once = QTime::currentTime();
    EXPECT_EQ(kurallar->sevkTarihiSor(), cevap);
    const QTime sonra = QTime::currentTime();
    EXPECT_EQ(header().date(QStringLiteral("E_SEVK_TARIHI")), day(9).date());
    const QString saat = header().text(QStringLiteral("E_SEVK_SAAT"));
    EXPECT_TRUE(saat == once.toString(QStringLiteral("hh:mm")) || saat == sonra.toString(QStringLiteral("hh:mm")))
        << saat.toStdString();

    // The order date: from the note's date, without an offset.
    cevap = day(1).date();
    EXPECT_EQ(kurallar->siparisTarihiSor(), cevap);
    // back() is the newest prompt; the earlier ones are the two for the dispatch date.
    EXPECT_EQ(sorulan.back().caption, QStringLiteral("Sipariş Tarihi"));
    EXPECT_EQ(sorulan.back().dayOffset, 0);
    EXPECT_EQ(sorulan.back().presetDate, formatDate(header().date(QStringLiteral("TARIH"))));
    EXPECT_EQ(header().date(QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI")), day(1).date());
    cevap.reset();
    // Cancelled now, with day(1) already in the field: the earlier answer has to stay.
    EXPECT_FALSE(kurallar->siparisTarihiSor());
    EXPECT_EQ(header().date(QStringLiteral("E_IRSALIYE_SIPARIS_TARIHI")), day(1).date());
    // Posted so that the currency choice below starts from a saved note in browse state.
    header().post();

    // The currency chosen puts the saved note into edit; none changes nothing.
    kurallar->paraBirimiSecildi(QString());
    EXPECT_EQ(header().state(), Dataset::State::Browse);
    kurallar->paraBirimiSecildi(QStringLiteral("USD"));
    EXPECT_EQ(header().state(), Dataset::State::Edit);
    header().post();
    // Read from the table and not from the header, to prove that the answers were stored. The
    // casts drop the time of day, leaving ISO dates to compare.
    EXPECT_EQ(one(QStringLiteral("SELECT E_IRSALIYE_PARABIRIMI, CAST(E_SEVK_TARIHI AS DATE), "
                                 "CAST(E_IRSALIYE_SIPARIS_TARIHI AS DATE) FROM IRSALIYE WHERE INDEXNO = ?"),
                  {no}),
              "USD|" + day(9).date().toString(Qt::ISODate).toStdString() + "|"
                  + day(1).date().toString(Qt::ISODate).toStdString());
}

TEST_F(EIrsaliyeRules, ANoteGoneOutKeepsItsLinesDriversAndPlates)
{
    // The sending state is the e-documents' column; a firm made before it
    // gets it here.
    if (one(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'IRSALIYE' "
                           "AND RDB$FIELD_NAME = 'E_IRSALIYE_GONDERIM_DURUM'"))
        == "0")
        exec(QStringLiteral("ALTER TABLE IRSALIYE ADD E_IRSALIYE_GONDERIM_DURUM VARCHAR(20)"));
    addStock(QStringLiteral("S1"));
    const qint64 no = tamNot();
    // With no sending state the note is open, so the two states set below are what fixes it.
    EXPECT_FALSE(kurallar->belgesiSabit());
    // Claimed by a sender and not yet sent: fixed already, in its own words.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_GONDERIM_DURUM = 'GONDERILIYOR' WHERE INDEXNO = ?"), {no});
    // The state was written past the dataset; the rules can see it in the header only after this.
    header().refresh();
    EXPECT_TRUE(kurallar->belgesiSabit());
    // The refusal is told through the port and then thrown as SilentAbort, so both the exception
    // and the text are checked.
    EXPECT_THROW(kurallar->plakalar().append(), SilentAbort);
    EXPECT_EQ(port.warningTexts().value(0), QStringLiteral("E-İrsaliye Gönderiliyor Değişiklik Yapılamaz"));
    port.warnings.clear();

    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_GONDERIM_DURUM = 'GONDERILDI' WHERE INDEXNO = ?"), {no});
    header().refresh();
    ASSERT_TRUE(kurallar->belgesiSabit());
    // Both grids are read again, so that each has a current row for edit() and remove() to be
    // tried on.
    kurallar->soforler().refresh();
    kurallar->plakalar().refresh();
    // Taken before the attempts and compared after them. No WHERE is needed, since the firm holds
    // a single note; RDB$DATABASE is Firebird's table of one row.
    const std::string once = one(QStringLiteral("SELECT (SELECT COUNT(*) FROM IRSALIYE_HAREKET), "
                                                "(SELECT LIST(AD) FROM IRSALIYE_SOFOR_BILGILERI), "
                                                "(SELECT LIST(PLAKA_NO) FROM IRSALIYE_PLAKA) FROM RDB$DATABASE"));
    for (Dataset* d : {&doc->lines(), &kurallar->soforler(), &kurallar->plakalar()}) {
        EXPECT_THROW(d->append(), SilentAbort);
        EXPECT_THROW(d->edit(), SilentAbort);
        EXPECT_THROW(d->remove(), SilentAbort);
    }
    EXPECT_THROW(header().remove(), SilentAbort);
    // Three datasets with three operations each make 9 refusals. Deleting the header has its own
    // text and is counted apart.
    EXPECT_EQ(port.warningTexts().count(QStringLiteral("E-İrsaliye Gönderilmiş Değişiklik Yapılamaz")), 9);
    EXPECT_EQ(port.warningTexts().count(QStringLiteral("E-İrsaliye Gönderilmiş Silinemez")), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM IRSALIYE_HAREKET), "
                                 "(SELECT LIST(AD) FROM IRSALIYE_SOFOR_BILGILERI), "
                                 "(SELECT LIST(PLAKA_NO) FROM IRSALIYE_PLAKA) FROM RDB$DATABASE")),
              once);
    // The header row itself has survived its refused remove().
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM IRSALIYE")), "1");
}

} // namespace
} // namespace darvo::test
