// Entry and exit slips carried into an invoice: the lines it gets, the
// slips' own movements given up so goods and account move once, one
// transaction for all the slips chosen, and two workstations carrying one
// slip.

#include "document/SatisPersoneli.h"
#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "db/Connection.h"
#include "db/Errors.h"
#include "invoices/StokFisAktarimi.h"
#include "core/Session.h"
#include "invoices/forms/Register.h"
#include "accounts/forms/CariKutulari.h"
#include "invoices/forms/TF_StokFis_Secim.h"
#include "stock/forms/StokFisFormu.h"
#include "ui/AreaRegistry.h"
#include "invoices/OnayCevabi.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace darvo::test {
namespace {

using namespace invoices;

class SlipTransferTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        addStock(QStringLiteral("S1"));
        addStock(QStringLiteral("S2"));
        move(QStringLiteral("S1"), 1, "100");
        move(QStringLiteral("S2"), 1, "100");
        for (const char* c : {"C1", "C2"})
            exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES (?, 'Müşteri')"),
                 {QString::fromLatin1(c)});
    }
    // An exit slip (TIP 2) of `cari` with one line per stock given, 10 each.
    qint64 fis(const char* cari, int no, std::initializer_list<const char*> stoklar, int tip = 2,
               const char* tarih = "2026-03-10") const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO STOK_FIS (TIP, CARIKOD, TARIH, FISSOL, FISSAG) "
                                         "VALUES (?, ?, ?, 'SF', ?) RETURNING INDEXNO"),
                          {tip, QString::fromLatin1(cari), QDateTime::fromString(QString::fromLatin1(tarih), Qt::ISODate), no});
        q.next();
        const qint64 k = q.value(0).toLongLong();
        for (const char* s : stoklar)
            exec(QStringLiteral("INSERT INTO STOK_FIS_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, DEPONO) "
                                "VALUES (?, ?, 0, 10, '12.5', 10, 0)"),
                 {k, QString::fromLatin1(s)});
        return k;
    }
    qint64 fatura(const char* cari, int tip = 2) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                         "VALUES (?, 'A', 1, ?, '2026-03-11') RETURNING INDEXNO"),
                          {tip, QString::fromLatin1(cari)});
        q.next();
        return q.value(0).toLongLong();
    }
    std::string stokMiktari() const
    {
        return one(QStringLiteral("SELECT LIST(CAST(MIKTAR AS NUMERIC(9,2)), ',') FROM (SELECT MIKTAR FROM STOK ORDER BY STOKKODU)"));
    }
    std::string cariBakiye(const char* c) const
    {
        return one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {QString::fromLatin1(c)});
    }
};

TEST_F(SlipTransferTest, TheSlipsLinesMoveIntoTheInvoiceAndGoodsMoveOnce)
{
    const qint64 a = fis("C1", 1, {"S1", "S2"});
    const qint64 b = fis("C1", 2, {"S1"});
    fis("C2", 3, {"S1"});
    fis("C1", 4, {"S2"}, 1);  // an entry slip: not for a sales invoice
    EXPECT_EQ(stokMiktari(), "70.00,100.00");
    const std::string slipBalance = cariBakiye("C1");

    // The list: uninvoiced exit slips of the account, oldest first; dates whole.
    StokFisiSuzgeci s;
    s.cariKod = QStringLiteral("C1");
    Dataset liste(m_db);
    aktarilabilirStokFisleri(liste, s);
    ASSERT_EQ(liste.recordCount(), 2);
    EXPECT_EQ(liste.text(QStringLiteral("FISNO")), QStringLiteral("SF1"));
    s.baslangic = s.bitis = QDate(2026, 3, 10);
    aktarilabilirStokFisleri(liste, s);
    EXPECT_EQ(liste.recordCount(), 2);
    s.cariKod.clear();
    aktarilabilirStokFisleri(liste, s);
    EXPECT_EQ(liste.recordCount(), 3);
    s.faturaTipi = 1;
    aktarilabilirStokFisleri(liste, s);
    EXPECT_EQ(liste.recordCount(), 1);

    const qint64 f = fatura("C1");
    ScriptedPort port;
    EXPECT_EQ(stokFisleriniAktar(m_db, f, {a, b}, port), 2);
    EXPECT_EQ(port.questions, QStringList{aktarimSorusu()});
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(9,2)), CAST(FIYAT AS NUMERIC(9,2)), "
                                  "CAST(ISK1 AS NUMERIC(9,2)), STOK_FISNO FROM FATURA_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"S1|10.00|12.50|10.00|" + std::to_string(a), "S2|10.00|12.50|10.00|" + std::to_string(a),
                                        "S1|10.00|12.50|10.00|" + std::to_string(b)}));
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM FATURA")), "STK FIS SF1 STK FIS SF2");
    EXPECT_EQ(rows(QStringLiteral("SELECT FATURALASTIMI, FATURANO FROM STOK_FIS WHERE INDEXNO IN (?, ?)"), {a, b}),
              (std::vector<std::string>(2, "1|" + std::to_string(f))));
    // Goods left once: the invoice posts them, the slips no longer do.
    EXPECT_EQ(stokMiktari(), "70.00,100.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE ISLEMTURU = 2 AND LINEINDEX IN "
                                 "(SELECT INDEXNO FROM STOK_FIS_HAREKET WHERE LINEINDEX IN (?, ?))"),
                  {a, b}),
              "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE ISLEMKODU = 11 AND ISLEMNO IN (?, ?)"), {a, b}),
              "0");
    // The account owes what the invoice says (with its VAT), not the slips
    // too; the entry slip of 112.50 still counts for it.
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE + 112.50 - (SELECT GENELTOPLAM FROM FATURA) FROM CARI_BASLIK "
                                 "WHERE CARIKOD = 'C1'")),
              "0.00");
    EXPECT_NE(cariBakiye("C1"), slipBalance);
    // An invoiced slip is a record: its lines and what it says stay.
    EXPECT_THROW(run(QStringLiteral("UPDATE STOK_FIS SET ACIKLAMA = 'x' WHERE INDEXNO = ?"), {a}), DatabaseError);
    EXPECT_THROW(run(QStringLiteral("UPDATE STOK_FIS SET FATURANO = NULL, FATURALASTIMI = 0 WHERE INDEXNO = ?"), {a}),
                 DatabaseError);
}

// Each refusal leaves everything as it was: another account, a slip
// without lines after one that went in, a refused question.
TEST_F(SlipTransferTest, ARefusedTransferWritesNothing)
{
    const qint64 a = fis("C1", 1, {"S1"});
    const qint64 bos = fis("C1", 2, {});
    const qint64 baska = fis("C2", 3, {"S2"});
    const qint64 f = fatura("C1");
    struct Case {
        const char* ad;
        QList<qint64> fisler;
        bool cevap;
        QString mesaj;
        QSet<QChar> yetkisiz = {}; // the rights letters the user lacks
    };
    for (const Case& c : {Case{"another account", {a, baska}, true, farkliCariMesaji()},
                          Case{"no lines", {a, bos}, true, satirsizFisMesaji()},
                          Case{"not confirmed", {a}, false, QString()},
                          Case{"without the slips' change right", {a}, true, QString(), {u'D'}}}) {
        SCOPED_TRACE(c.ad);
        ScriptedPort port;
        port.answer = c.cevap;
        port.refused = c.yetkisiz;
        EXPECT_EQ(stokFisleriniAktar(m_db, f, c.fisler, port), 0);
        EXPECT_EQ(port.warningTexts(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
        EXPECT_EQ(port.rightsAsked, QStringList{"a022/D"}) << "the exit slips' change right, once";
        EXPECT_EQ(port.questions.size(), c.yetkisiz.isEmpty() ? 1 : 0) << "a refused right asks nothing";
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS WHERE FATURANO IS NOT NULL")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(ACIKLAMA, '') FROM FATURA")), "");
        EXPECT_EQ(stokMiktari(), "90.00,90.00");
    }
}

// Two workstations carry one slip into two invoices: the second finds it
// invoiced, says so and writes nothing.
TEST_F(SlipTransferTest, OneSlipGoesIntoOneInvoiceOnly)
{
    const qint64 a = fis("C1", 1, {"S1"});
    const qint64 f1 = fatura("C1");
    QSqlQuery q = run(QStringLiteral("INSERT INTO FATURA (TIP, FATNOSOL, FATNOSAG, CARIKOD, TARIH) "
                                     "VALUES (2, 'A', 2, 'C1', '2026-03-11') RETURNING INDEXNO"));
    q.next();
    const qint64 f2 = q.value(0).toLongLong();
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString ad = m_name + QStringLiteral("-b");
    {
        QSqlDatabase ikinci = Connection::open(ad, p);
        // Both listed the slip; the first carries it.
        Dataset liste(ikinci);
        aktarilabilirStokFisleri(liste, StokFisiSuzgeci{});
        ASSERT_EQ(liste.recordCount(), 1);
        ScriptedPort p1, p2;
        EXPECT_EQ(stokFisleriniAktar(m_db, f1, {a}, p1), 1);
        EXPECT_EQ(stokFisleriniAktar(ikinci, f2, {a}, p2), 0);
        EXPECT_EQ(p2.warningTexts(), QStringList{aktarilmisFisMesaji(QStringLiteral("SF1"))});
    }
    Connection::close(ad);
    EXPECT_EQ(rows(QStringLiteral("SELECT LINEINDEX FROM FATURA_HAREKET")), std::vector<std::string>{std::to_string(f1)});
    EXPECT_EQ(stokMiktari(), "90.00,100.00");
}

// The picker window: the account's slips listed, all marked with their
// count and total, carried in by F2's button; shown for a person to look at.
TEST_F(SlipTransferTest, ThePickerMarksAndCarriesTheSlips)
{
    fis("C1", 1, {"S1", "S2"});
    fis("C1", 2, {"S1"});
    fis("C2", 3, {"S1"});
    const qint64 f = fatura("C1");
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    {
        TF_StokFis_Secim secim(f, QStringLiteral("C1"), 2);
        secim.show();
        QApplication::processEvents();
        EXPECT_EQ(secim.liste().recordCount(), 2);
        // The account is named by code and by name; "<Hepsi>" lists every
        // account's slips.
        EXPECT_EQ(secim.cari()->secilenKod(), QStringLiteral("C1"));
        EXPECT_EQ(secim.cari()->ad()->currentText().toStdString(),
                  one(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = 'C1'")));
        secim.cari()->sec(QString());
        secim.listele();
        EXPECT_EQ(secim.liste().recordCount(), 3);
        secim.cari()->sec(QStringLiteral("C1"));
        secim.listele();
        secim.tumunuSec();
        EXPECT_EQ(secim.sayi()->text(), QStringLiteral("Seçilen Kayıt Sayısı : 2"));
        EXPECT_EQ(secim.toplam()->text(), QStringLiteral("Seçilen Toplam Tutar : 337.50"));
        saveShot(&secim, QStringLiteral("stok_fisi_faturalastirma.png"));
        EXPECT_TRUE(secim.faturalastir());
        EXPECT_EQ(secim.aktarilan(), 2);
    }
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")), "3");
    Connection::close(Connection::mainName());
}

// F7 of a slip: a new invoice of that slip alone, in one transaction with
// the transfer, so goods and debt move once, through the invoice.
TEST_F(SlipTransferTest, F7MakesAnInvoiceOfTheSlipAndMovesGoodsAndDebtOnce)
{
    const qint64 a = fis("C1", 1, {"S1", "S2"});
    exec(QStringLiteral("UPDATE STOK_FIS SET ODEME_TARIHI = '2026-04-10', PERSONEL = 'P1', IADE = 0 WHERE INDEXNO = ?"), {a});
    fatura("C2"); // A1 is another customer's sale: this one is A2
    EXPECT_EQ(stokMiktari(), "90.00,90.00");

    // The confirmation proposes the user's series ("A" without one) with
    // its next number, dated as the slip; the user types 1, which C2's
    // invoice holds: the invoice gets the next number and says so.
    OnayCevabi onay;
    onay.cevap = [](invoices::FaturaOnayi o) {
        o.numara = QStringLiteral("1");
        o.aciklama = QStringLiteral("Mart");
        return std::optional(o);
    };
    ScriptedPort port;
    const auto f = stokFisindenFatura(m_db, a, port);
    ASSERT_TRUE(f);
    ASSERT_EQ(onay.sorulanlar.size(), 1u);
    const invoices::FaturaOnayi& oneri = onay.sorulanlar.front();
    EXPECT_EQ(QStringList({oneri.cariKod, oneri.seri, oneri.numara, oneri.tarih.toString(Qt::ISODate),
                           oneri.odemeTarihi.toString(Qt::ISODate)}),
              QStringList({QStringLiteral("C1"), QStringLiteral("A"), QStringLiteral("2"),
                           QStringLiteral("2026-03-10T00:00:00"), QStringLiteral("2026-04-10")}));
    EXPECT_TRUE(port.questions.isEmpty()) << "the confirmation is the only question";
    EXPECT_EQ(port.warningTexts(), QStringList{yenidenNumaraMesaji(1, 2)});
    EXPECT_EQ(one(QStringLiteral("SELECT TIP || '|' || CARIKOD || '|' || FATNO || '|' || PERSONEL || '|' || "
                                 "IIF(CAST(TARIH AS DATE) = DATE '2026-03-10', 'slip', 'else') || '|' || "
                                 "IIF(CAST(ODEMETARIHI AS DATE) = DATE '2026-04-10', 'due', 'not') || '|' || ACIKLAMA "
                                 "FROM FATURA WHERE INDEXNO = ?"),
                  {*f}),
              "2|C1|A2|P1|slip|due|Mart STK FIS SF1");
    EXPECT_EQ(rows(QStringLiteral("SELECT STOKKODU, CAST(MIKTAR AS NUMERIC(9,2)), STOK_FISNO FROM FATURA_HAREKET "
                                  "WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                   {*f}),
              (std::vector<std::string>{"S1|10.00|" + std::to_string(a), "S2|10.00|" + std::to_string(a)}));
    EXPECT_EQ(one(QStringLiteral("SELECT FATURALASTIMI || '|' || FATURANO FROM STOK_FIS WHERE INDEXNO = ?"), {a}),
              "1|" + std::to_string(*f));
    // Goods left once; the account owes the invoice alone.
    EXPECT_EQ(stokMiktari(), "90.00,90.00");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND ISLEMKODU = 11")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE CARIKOD = 'C1' AND ISLEMKODU = 1")), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT BAKIYE - (SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?) FROM CARI_BASLIK "
                                 "WHERE CARIKOD = 'C1'"),
                  {*f}),
              "0.00");
    EXPECT_NE(one(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = 'C1'")), "0.00");

    // Once invoiced, a second F7 (this workstation or another) makes nothing.
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    const QString ad = m_name + QStringLiteral("-b");
    {
        QSqlDatabase ikinci = Connection::open(ad, p);
        ScriptedPort p2;
        EXPECT_FALSE(stokFisindenFatura(ikinci, a, p2));
        EXPECT_EQ(p2.warningTexts(), QStringList{faturalasmisFisMesaji()});
        EXPECT_EQ(onay.sorulanlar.size(), 1u) << "nothing is confirmed again";
    }
    Connection::close(ad);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "2");
}

// An entry slip becomes a purchase invoice in the slip's series; the
// refusals write nothing.
TEST_F(SlipTransferTest, F7OnAnEntrySlipMakesAPurchaseInvoiceAndRefusalsWriteNothing)
{
    const qint64 giris = fis("C1", 4, {"S1"}, 1);
    EXPECT_EQ(stokMiktari(), "110.00,100.00");
    OnayCevabi onay;
    {
        ScriptedPort port;
        const auto f = stokFisindenFatura(m_db, giris, port);
        ASSERT_TRUE(f);
        EXPECT_EQ(one(QStringLiteral("SELECT TIP || '|' || FATNO FROM FATURA WHERE INDEXNO = ?"), {*f}), "1|SF1");
        EXPECT_EQ(stokMiktari(), "110.00,100.00") << "the goods came in once";
    }

    struct Vaka {
        const char* ne;
        bool satirli;
        bool onay;
        QString mesaj;
        bool soruldu;
        QSet<QChar> yetkisiz = {}; // the rights letters the user lacks
        QString sonHak = QStringLiteral("a052/E"); // the last right asked: a sales invoice's add
    };
    const Vaka durumlar[] = {
        {"a slip without lines", false, true, satirsizFaturaMesaji(), false},
        {"the confirmation cancelled", true, false, QString(), true},
        {"without the slips' change right", true, true, QString(), false, {u'D'}, QStringLiteral("a022/D")},
        {"without the invoice's add right", true, true, QString(), false, {u'E'}},
    };
    int no = 10;
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const qint64 k = d.satirli ? fis("C1", no++, {"S2"}) : fis("C1", no++, {});
        const std::string once = stokMiktari();
        ScriptedPort port;
        port.refused = d.yetkisiz;
        onay.sorulanlar.clear();
        onay.cevap = [&d](invoices::FaturaOnayi o) { return d.onay ? std::optional(o) : std::optional<invoices::FaturaOnayi>(); };
        EXPECT_FALSE(stokFisindenFatura(m_db, k, port));
        EXPECT_EQ(port.warningTexts(), d.mesaj.isEmpty() ? QStringList() : QStringList{d.mesaj});
        EXPECT_EQ(onay.sorulanlar.size(), d.soruldu ? 1u : 0u);
        ASSERT_FALSE(port.rightsAsked.isEmpty());
        EXPECT_EQ(port.rightsAsked.last(), d.sonHak);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
        EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(FATURALASTIMI, 0) FROM STOK_FIS WHERE INDEXNO = ?"), {k}), "0");
        EXPECT_EQ(stokMiktari(), once);
    }
}

// The exit slip's window: the cash box of a closed slip asked once at its
// save, Ctrl+F7 choosing and emptying the staff member, F7 making the
// invoice through the invoices' own rule and refusing a second time.
TEST_F(SlipTransferTest, TheExitSlipWindowClosesChoosesItsStaffAndInvoicesItsSlip)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    Session::instance().reset();
    exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
    const qint64 a = fis("C1", 1, {"S1"});
    MessageRecorder messages;
    clearMenuRegistry();
    AreaRegistry area;
    registerInvoicesArea(area);
    OnayCevabi onay; // in place of the confirmation window the area registered
    int kasaSorusu = 0;
    Pickers::registerWindow<CashBoxPicker>([&](const CashBoxPicker::Args&) {
        ++kasaSorusu;
        return std::optional<CashBoxPicker::Result>(CashBoxPicker::Result{QStringLiteral("K1"), 0, 0});
    });
    std::optional<PersonnelPicker::Result> personel = PersonnelPicker::Result{QStringLiteral("P7"), 7, {}, {}};
    Pickers::registerWindow<PersonnelPicker>([&](const NoPickerArgs&) { return personel; });
    {
        TF_Stok_Cikis_Fisleri form;
        form.resize(1366, 768);
        form.show();
        form.activate(OpenRequest{.key = QStringLiteral("SF1")});
        Dataset& h = form.document().header();
        ASSERT_EQ(h.toLongLong(QStringLiteral("INDEXNO")), a);
        const auto dugme = [&](const char* ad) {
            auto* d = form.findChild<QPushButton*>(QString::fromLatin1(ad));
            ASSERT_NE(d, nullptr) << ad;
            d->click();
            QApplication::processEvents();
        };

        h.edit();
        h.setValue(QStringLiteral("KAPALI"), 1);
        h.post();
        EXPECT_EQ(kasaSorusu, 1);
        EXPECT_EQ(h.text(QStringLiteral("KASAKODU")), QStringLiteral("K1"));
        h.edit();
        h.setValue(QStringLiteral("TESLIM_ALAN"), QStringLiteral("Ayşe"));
        h.post();
        EXPECT_EQ(kasaSorusu, 1) << "a cash box chosen before is kept";

        dugme("personelSecim");
        EXPECT_EQ(one(QStringLiteral("SELECT PERSONEL FROM STOK_FIS WHERE INDEXNO = ?"), {a}), "P7");
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("kasaPersonel"))->text(),
                  QStringLiteral("Kasa : K1   Personel : P7"));
        personel.reset();
        dugme("personelSecim");
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm), QStringList{personelBosaltSorusu()});
        EXPECT_EQ(one(QStringLiteral("SELECT COALESCE(PERSONEL, '-') FROM STOK_FIS WHERE INDEXNO = ?"), {a}), "-");

        dugme("faturalastir");
        EXPECT_EQ(one(QStringLiteral("SELECT FATNO || '|' || ACIKKAPALI || '|' || KASAKODU FROM FATURA")), "A1|1|K1");
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("faturaNo"))->text(), QStringLiteral("Fatura No : A1"));
        EXPECT_FALSE(h.isNull(QStringLiteral("FATURANO"))) << "the slip shows itself invoiced";
        saveShot(&form, QStringLiteral("stok_cikis_fisi_faturali.png"));
        messages.shown.clear();
        form.formKeys(Qt::Key_F7, Qt::NoModifier);
        QApplication::processEvents();
        QStringList soylenen;
        for (const auto& r : messages.shown)
            soylenen << r.mesaj;
        EXPECT_TRUE(soylenen.contains(faturalasmisFisMesaji())) << soylenen.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "1");
        EXPECT_EQ(stokMiktari(), "90.00,100.00");
    }
    Pickers::registerWindow<CashBoxPicker>({});
    Pickers::registerWindow<PersonnelPicker>({});
    clearMenuRegistry();
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
