// The expense slip a purchase invoice makes (Ctrl+F7 there) on a firm
// database: what the slip holds against the invoice's stored rows, that the
// invoice's expenses are not posted a second time, the invoices that give no
// slip, and the path by the keyboard.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "accounts/AccountPicks.h"
#include "accounts/GiderGelir.h"
#include "accounts/forms/TF_Genel_Gider.h"
#include "core/Pickers.h"
#include "core/ErrorTranslation.h"
#include "core/Session.h"
#include "db/Errors.h"
#include "db/Connection.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/forms/TF_Fatura_Alis.h"
#include "stock/StockPicks.h"
#include "stock/StokYardimcilari.h"
#include "support/ActivatingHost.h"
#include "support/KeyboardUser.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <memory>

namespace darvo::test {
namespace {

using invoices::AlisFaturasi;
using GiderDurumu = FaturaGiderAktarimi::Durum;

const QString kUzunAciklama = QStringLiteral("Şehirlerarası nakliye ve sigorta bedeli, Mart 2026");  // 50

// Every text shown, whatever the box.
QStringList metinler(const MessageRecorder& m)
{
    QStringList t;
    for (const MessageRequest& r : m.shown)
        t << r.mesaj;
    return t;
}

class ExpenseSlipFromInvoiceTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026"));
        exec(QStringLiteral("UPDATE KDVTIPLERI SET KDVORAN = 18 WHERE KDVGRUP = 4"));
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET ALISFIYATI = 100"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('T1', 'Tedarikçi')"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('N1', 'Nakliye', 4)"));
        exec(QStringLiteral("INSERT INTO GIDER_BASLIK (GIDERKODU, GIDERAD, KDVGRUP) VALUES ('N2', 'Sigorta', 4)"));
        Pickers::registerWindow<stock::StockPicker>([this](const stock::StockPickerArgs&) {
            return std::optional<stock::StokSecimi>(
                stock::StokSecimi{{*stock::stokBul(m_db, stock::StokKolon::Kod, QStringLiteral("S1"))}, false});
        });
        Pickers::registerWindow<ExpenseItemPicker>([this](const NoPickerArgs&) {
            ++m_giderSecimi;
            return m_gider;
        });
    }
    void TearDown() override
    {
        Pickers::registerWindow<stock::StockPicker>({});
        Pickers::registerWindow<ExpenseItemPicker>({});
        StockFirm::TearDown();
    }

    // A saved purchase invoice of T1 dated 5 March with one stock line and
    // the expense lines given (card, description, amount without VAT), made
    // through the invoice's own rules. Returns its INDEXNO.
    qint64 faturaYaz(Document& doc, AlisFaturasi& fatura, int no,
                     const QList<std::tuple<QString, QString, const char*>>& giderler)
    {
        doc.activate(true);
        fatura.cariSecildi(QStringLiteral("T1"));
        doc.header().setValue(QStringLiteral("FATNOSOL"), QStringLiteral("F"));
        doc.header().setValue(QStringLiteral("FATNOSAG"), no);
        doc.header().setValue(QStringLiteral("TARIH"), day(5));
        doc.header().post();
        doc.enterLines();
        doc.lines().setValue(QStringLiteral("MIKTAR"), Decimal(1));
        doc.lines().post();
        for (const auto& [kod, aciklama, tutar] : giderler) {
            m_gider = ItemChoice{kod, {}};
            Dataset& m = doc.secondLines();
            m.append();
            m.setValue(QStringLiteral("ACIKLAMA"), aciklama);
            m.setValue(QStringLiteral("KDVMATRAHI"), *Decimal::parse(QString::fromLatin1(tutar)));
            m.post();
        }
        m_giderSecimi = 0;
        return doc.header().toLongLong(QStringLiteral("INDEXNO"));
    }

    std::optional<ItemChoice> m_gider;
    int m_giderSecimi = 0;
};

// The slip of an invoice with two expense lines and a stock line: account,
// date, note and one line per expense line as the invoice stores it; the
// invoice's expenses stay posted once, a line typed on the slip posts as any
// slip line, and a second transfer names the slip instead of making one.
TEST_F(ExpenseSlipFromInvoiceTest, TheSlipHoldsTheInvoicesExpenseLinesAndPostsThemOnce)
{
    ScriptedPort port;
    auto doc = AlisFaturasi::belgeOlustur(m_db);
    AlisFaturasi fatura(*doc, port);
    fatura.ac();
    const qint64 key = faturaYaz(*doc, fatura, 7, {{QStringLiteral("N1"), QStringLiteral("Nakliye Mart"), "50"},
                                                   {QStringLiteral("N2"), kUzunAciklama, "12.35"}});
    EXPECT_EQ(fatura.giderEngeli(), QString());
    const std::string alacak = one(QStringLiteral("SELECT TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'T1'"));
    const auto masraf = rows(QStringLiteral("SELECT INDEXNO FROM FATURA_MASRAF ORDER BY INDEXNO"));
    ASSERT_EQ(masraf.size(), 2u);

    const FaturaGiderAktarimi aktarim = faturaGiderAktarimi(m_db, key);
    ASSERT_EQ(aktarim.durum, GiderDurumu::Hazir);
    Document fis(m_db, fisTanimi(GGTur::Gider));
    QStringList mesajlar;
    fis.message = [&](const QString&, const QString& t) { mesajlar << t; };
    fis.rights = [](const QString&, QChar) { return true; };
    fis.open();
    fis.activate(true);
    const QString no = faturadanGiderFisiYaz(fis, aktarim);
    EXPECT_TRUE(mesajlar.isEmpty()) << mesajlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(no.toStdString(), one(QStringLiteral("SELECT BORDRONO FROM GIDER_BORDRO")));

    EXPECT_EQ(one(QStringLiteral("SELECT CARIKOD, CAST(TARIH AS DATE), ACIKLAMA, BORNOSOL, BORNOSAG, TOPLAMTUTAR "
                                 "FROM GIDER_BORDRO")),
              "T1|2026-03-05|F7 Nolu Alış Faturası|GF|1|62.35");
    EXPECT_EQ(rows(QStringLiteral("SELECT GIDERKODU, ACIKLAMA, TUTARI, PARABIRIMI, CAST(PARAKUR AS NUMERIC(9,2)), "
                                  "FATURA_MASRAF_NO FROM GIDER_BORDRO_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"N1|Nakliye Mart|50.00|0|1.00|" + masraf[0],
                                        "N2|Şehirlerarası nakliye ve sigorta bedeli,|12.35|0|1.00|" + masraf[1]}));
    // The invoice charged the cards and credited the supplier; the slip adds
    // neither.
    EXPECT_EQ(rows(QStringLiteral("SELECT ISLEMKODU, GIDERKODU, TUTAR FROM GIDER_HAREKET ORDER BY INDEXNO")),
              (std::vector<std::string>{"3|N1|50.00", "3|N2|12.35"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE ISLEMKODU = 14")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET_AYRINTI WHERE ISLEMKODU = 14")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMALACAK FROM CARI_BASLIK WHERE CARIKOD = 'T1'")), alacak);

    // A line the user adds to that slip is an expense of its own.
    fis.lines().append();
    fis.lines().setValue(QStringLiteral("GIDERKODU"), QStringLiteral("N1"));
    fis.lines().setValue(QStringLiteral("TUTARI"), *Decimal::parse(QStringLiteral("9.65")));
    fis.lines().post();
    EXPECT_EQ(one(QStringLiteral("SELECT TOPLAMTUTAR FROM GIDER_BORDRO")), "72.00");
    EXPECT_EQ(one(QStringLiteral("SELECT GIDERKODU, TUTAR FROM GIDER_HAREKET WHERE ISLEMKODU = 1")), "N1|9.65");
    EXPECT_EQ(one(QStringLiteral("SELECT BORC, ALACAK, DOSYANO FROM CARI_HAREKET WHERE ISLEMKODU = 14")),
              "0.00|9.65|" + no.toStdString());

    // Transferred once: the second asks for nothing new and names the slip.
    const FaturaGiderAktarimi ikinci = faturaGiderAktarimi(m_db, key);
    EXPECT_EQ(ikinci.durum, GiderDurumu::Aktarilmis);
    EXPECT_EQ(ikinci.aktarilmisFis, no);
    EXPECT_EQ(ikinci.mesaj(), QStringLiteral("Fatura Daha Önce ") + no + QStringLiteral(" Nolu Gider Fişine Aktarılmış !.."));
    EXPECT_TRUE(ikinci.kalemler.isEmpty());
}

// The slip's lines post nothing because the invoice posted the expense:
// neither the invoice nor one of its expense lines goes while the slip
// stands (the refusal names it), and nothing of either is touched; once the
// slip is deleted the invoice goes with its movements.
TEST_F(ExpenseSlipFromInvoiceTest, AnInvoiceCarriedIntoASlipIsNotDeletedBeforeTheSlip)
{
    ScriptedPort port;
    auto doc = AlisFaturasi::belgeOlustur(m_db);
    AlisFaturasi fatura(*doc, port);
    fatura.ac();
    const qint64 key = faturaYaz(*doc, fatura, 9, {{QStringLiteral("N1"), QStringLiteral("Nakliye"), "50"},
                                                   {QStringLiteral("N2"), QString(), "10"}});
    Document fis(m_db, fisTanimi(GGTur::Gider));
    fis.rights = [](const QString&, QChar) { return true; };
    fis.open();
    fis.activate(true);
    const QString no = faturadanGiderFisiYaz(fis, faturaGiderAktarimi(m_db, key));
    ASSERT_FALSE(no.isEmpty());

    const auto stored = [this] {
        return std::vector<std::string>{
            one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), one(QStringLiteral("SELECT COUNT(*) FROM FATURA_MASRAF")),
            one(QStringLiteral("SELECT COUNT(*) FROM FATURA_HAREKET")),
            one(QStringLiteral("SELECT LIST(ISLEMKODU || ':' || GIDERKODU || ':' || TUTAR, ',') FROM GIDER_HAREKET")),
            one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE ISLEMKODU = 2")),
            one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO_HAREKET"))};
    };
    const std::vector<std::string> once = stored();
    ASSERT_EQ(once[0], "1");
    ASSERT_EQ(once[1], "2");
    const QString refusal = QStringLiteral("Fatura ") + no + QStringLiteral(" Nolu Gider Fişine Aktarılmış. Önce Gider Fişini Siliniz !");
    // The whole invoice, and one of its carried lines.
    for (Dataset* rows : {&doc->header(), &doc->secondLines()}) {
        doc->showSlipByKey(key);
        try {
            rows->remove();
            ADD_FAILURE() << "deleted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(translateDatabaseError(e), refusal);
        }
        if (rows->isEditing())
            rows->cancel();
        EXPECT_EQ(stored(), once);
    }

    // The slip first, then the invoice.
    fis.header().remove();
    doc->header().refresh();
    doc->showSlipByKey(key);
    doc->header().remove();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM FATURA")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_HAREKET")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")), "0");
}

// The invoices that give no slip, each with what the user is told; a return
// gives its expenses back.
TEST_F(ExpenseSlipFromInvoiceTest, InvoicesThatGiveNoSlipAndAReturn)
{
    ScriptedPort port;
    auto doc = AlisFaturasi::belgeOlustur(m_db);
    AlisFaturasi fatura(*doc, port);
    fatura.ac();
    const qint64 kapali = faturaYaz(*doc, fatura, 1, {{QStringLiteral("N1"), QString(), "10"}});
    exec(QStringLiteral("UPDATE FATURA SET ACIKKAPALI = 1, KASAKODU = 'K1' WHERE INDEXNO = ?"), {kapali});
    const qint64 giderSiz = faturaYaz(*doc, fatura, 2, {});
    EXPECT_EQ(fatura.giderEngeli(), QStringLiteral("Gider Kalemi Olmayan Fatura Gidere Aktarılamaz !.."));
    const qint64 iade = faturaYaz(*doc, fatura, 3, {{QStringLiteral("N2"), QString(), "20.40"}});
    exec(QStringLiteral("UPDATE FATURA SET IADE = 1 WHERE INDEXNO = ?"), {iade});

    const struct {
        qint64 key;
        GiderDurumu durum;
        QString mesaj;
    } cases[] = {
        {kapali, GiderDurumu::Kapali, QStringLiteral("Kapalı Fatura Gidere Aktarılamaz !..")},
        {giderSiz, GiderDurumu::GiderKalemiYok, QStringLiteral("Gider Kalemi Olmayan Fatura Gidere Aktarılamaz !..")},
        {iade + 1000, GiderDurumu::Bulunamadi, QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")},
        {iade, GiderDurumu::Hazir, QString()},
    };
    for (const auto& c : cases) {
        const FaturaGiderAktarimi a = faturaGiderAktarimi(m_db, c.key);
        EXPECT_EQ(a.durum, c.durum) << c.key;
        EXPECT_EQ(a.mesaj(), c.mesaj) << c.key;
    }
    const FaturaGiderAktarimi a = faturaGiderAktarimi(m_db, iade);
    ASSERT_EQ(a.kalemler.size(), 1);
    EXPECT_EQ(a.kalemler[0].tutar.round(2).toString(), QStringLiteral("-20.40"));

    // A refused transfer writes nothing into a slip.
    Document fis(m_db, fisTanimi(GGTur::Gider));
    fis.rights = [](const QString&, QChar) { return true; };
    fis.open();
    fis.activate(true);
    EXPECT_EQ(faturadanGiderFisiYaz(fis, faturaGiderAktarimi(m_db, kapali)), QString());
    fis.dropEmptySlip();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "0");
}

// The windows: the expense slip asked for an invoice that is not there
// says so and closes; Ctrl+F7 in the purchase invoice makes the slip without
// the line picker, F2 finishes it, Ctrl+F7 again shows that slip, and a
// closed invoice is refused where it stands.
TEST_F(ExpenseSlipFromInvoiceTest, TheWindowsByTheKeyboard)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    {
        TF_Genel_Gider bos;
        bos.show();
        bos.activate(OpenRequest{.newRecord = true, .fromInvoice = 424242});
        QApplication::processEvents();
        EXPECT_EQ(metinler(messages), QStringList{QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın")});
        EXPECT_FALSE(bos.isVisible());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "0");
    }
    messages.shown.clear();

    ActivatingHost host;
    setFormHost(&host);
    {
        TF_Fatura_Alis form;
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        {
            ScriptedPort port;
            auto doc = AlisFaturasi::belgeOlustur(m_db);
            AlisFaturasi kurallar(*doc, port);
            kurallar.ac();
            const qint64 key = faturaYaz(*doc, kurallar, 9, {{QStringLiteral("N1"), QStringLiteral("Nakliye"), "50"},
                                                             {QStringLiteral("N2"), QStringLiteral("Sigorta"), "7.5"}});
            form.activate(OpenRequest{});
            ASSERT_TRUE(form.document().showSlipByKey(key));
        }
        QApplication::processEvents();
        form.cariKodu()->setFocus();
        keyToFocusedControl(Qt::Key_F7, Qt::ControlModifier);
        QApplication::processEvents();

        auto* fis = qobject_cast<TF_Genel_Gider*>(host.opened.data());
        ASSERT_NE(fis, nullptr);
        EXPECT_EQ(m_giderSecimi, 0) << "the invoice's lines take no picker";
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(fis->belge().lines().recordCount(), 2);
        EXPECT_EQ(fis->cariKodu()->text(), QStringLiteral("T1"));
        fis->resize(1366, 768);
        QApplication::setActiveWindow(fis);
        QApplication::processEvents();
        saveShot(fis, QStringLiteral("gider_fisi_faturadan.png"));

        // F2 finishes the slip and starts the next.
        keyToFocusedControl(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(fis->belge().header().state(), Dataset::State::Insert);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*), MAX(TOPLAMTUTAR) FROM GIDER_BORDRO")), "1|57.50");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO_HAREKET")), "2");

        // Again: the slip made before is shown, no second one.
        QApplication::setActiveWindow(&form);
        form.cariKodu()->setFocus();
        keyToFocusedControl(Qt::Key_F7, Qt::ControlModifier);
        QApplication::processEvents();
        const QString no = QString::fromStdString(one(QStringLiteral("SELECT BORDRONO FROM GIDER_BORDRO")));
        EXPECT_EQ(metinler(messages), QStringList{QStringLiteral("Fatura Daha Önce ") + no + QStringLiteral(" Nolu Gider Fişine Aktarılmış !..")});
        EXPECT_EQ(fis->belge().header().text(QStringLiteral("BORDRONO")), no);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM GIDER_BORDRO")), "1");

        // A closed invoice stays where it is.
        messages.shown.clear();
        const int acilis = host.openings;
        exec(QStringLiteral("UPDATE FATURA SET ACIKKAPALI = 1, KASAKODU = 'K1'"));
        form.document().header().refreshRecord();
        QApplication::setActiveWindow(&form);
        form.cariKodu()->setFocus();
        keyToFocusedControl(Qt::Key_F7, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(host.openings, acilis);
        EXPECT_EQ(metinler(messages), QStringList{QStringLiteral("Kapalı Fatura Gidere Aktarılamaz !..")});
    }
    setFormHost(nullptr);
    delete host.opened.data();
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
