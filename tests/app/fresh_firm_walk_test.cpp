// A new user's first days on a fresh firm, by keys from the menus, as one
// road through the program: a sales order; a dispatch note made from part
// of it with F8; the note invoiced; the invoice switched to an e-invoice and
// sent to the stand-in integrator; an employee paid on the personnel payment
// slip; a customer's cheque taken on a collection slip and endorsed to the
// supplier on a payment slip. Only the cards and the user's settings are
// written beforehand; what the database stored is the judge, and the
// e-invoice that went out is held to the stored invoice.

#include "accounts/forms/CariFisFormu.h"
#include "app/TF_Main.h"
#include "core/DataFolder.h"
#include "db/Connection.h"
#include "dispatch/forms/IrsaliyeFormu.h"
#include "dispatch/forms/SiparisFormu.h"
#include "dispatch/forms/TF_Faturalastirma.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "personnel/forms/PersonelFisFormu.h"
#include "portfolio/forms/EvrakGirisFormu.h"
#include "ui/TF_Sorgu1.h"

#include "support/FakeIntegrator.h"
#include "support/KeyboardProgram.h"
#include "support/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::saveShot;

namespace {

// Fixture for both walks: each starts from the cards SetUp writes and goes on by keys alone.
// Before a key that opens a picker, a test puts the wanted code in m_aranan; a dialog needing more
// than the base's handling gets a cevap callback, which returns true once it has dealt with the
// dialog and false to leave it. The helpers wrap the repeated key runs and read back the database
// or the sent XML.
class FreshFirmWalkTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        // A fatal failure inside the base's SetUp returns only from that function, so it is asked
        // for here; without this the statements below would run against a program that did not
        // come up.
        if (HasFatalFailure())
            return;
        // The cards and settings a new user sets up first; nothing of the
        // firm's own lists (units, movement types, warehouses) is added.
        for (const char* sql : {
                 "UPDATE FIRMA SET CARIYIL = 2026, FIRMAADI = 'Darvo Yazılım Ticaret A.Ş.', VERGINO = '1234567890', "
                 "VERGIDAIRESI = 'Çankaya', ADRESI1 = 'Atatürk Bulvarı', ADRESI2 = 'No 12', SEHIR = 'Ankara', "
                 "POSTAKODU = '06100'",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES, VERGINUMARASI, VERGIDAIRESI, ISADRES1, "
                 "ISIL, ISILCE, ISPOSTAKODU, VADEOPSIYON, CARI_GONDERIM_PK_ADDRESS, CARI_IRSALIYE_PK_ADDRESS) VALUES "
                 "('120.01.001', 'Kuzey Toptan Şirketi', 1, '9876543210', 'Konak', 'Liman Yolu 4', 35, 'Konak', '35250', "
                 "0, 'urn:mail:defaultpk@kuzey.com.tr', 'urn:mail:irsaliyepk@kuzey.com.tr')",
                 "INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('320.01.001', 'Batı Ambalaj', 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K1', 'Koli Bandı', 0, 4, 0, 40, 60, 1)",
                 "INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, DEPO, ALISFIYATI, SATISFIYATI1, ZORUNLUMIKTAR) "
                 "VALUES ('K2', 'Streç Film Ağır', 0, 4, 0, 80, 125, 1)",
                 "INSERT INTO PERSONEL (INDEXNO, PERSONELKODU, AD, SOYAD, MAAS, IS_BAS_TARIHI) "
                 "VALUES (0, 'P1', 'Ayşe', 'Öztürk', 1000, '2020-01-06')",
                 // The user's e-invoice series (Kullanıcı Parametreleri).
                 "UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('SYSDBA') MATCHING (USERNAME)",
                 "INSERT INTO FATURA_SERI (INDEXNO, USERNAME, SERI_NO, FATURA_GONDERIM_SEKLI) VALUES (1, 'SYSDBA', 'EFA', 2)",
             })
            exec(sql);
        entegratoruTanimla(m_fake.adres());
    }

    // Gives nullptr both when no window is active and when the active one holds another form, so
    // one ASSERT_NE after a menu call covers a window that did not open and a wrong one.
    template <class T>
    static T* etkinPencere()
    {
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
    }
    // Alt+<menu>, down the drop-down through `yol` (Right into each submenu).
    static void menu(Qt::Key alt, std::initializer_list<const char*> yol)
    {
        // Selecting an item only moves to it. Right opens its submenu and the single Enter at the
        // end triggers the last item: for a path of two, select, Right, select, Enter.
        tus(alt, Qt::AltModifier);
        QApplication::processEvents();
        bool ilk = true;
        for (const char* kalem : yol) {
            if (!ilk)
                tus(Qt::Key_Right);
            ilk = false;
            // The texts go through fromUtf8 because they hold Turkish letters. A doubled && in a
            // path is how Qt menu texts write one ampersand.
            menudenSec(QString::fromUtf8(kalem));
        }
        tus(Qt::Key_Return);
        QApplication::processEvents();
    }
    // A document line: the stock the picker gave, the quantity typed, Enter
    // to the end of the line, which saves it and starts the next.
    template <class Form>
    void satir(Form* form, const QString& stok, const QString& miktar)
    {
        // The line must already be open with its stock filled in. The count taken before typing is
        // the measure: the Enters stop as soon as the record count passes it, and the limit of 30
        // ends the loop when the line is refused.
        Document& b = form->document();
        const int once = b.lines().recordCount();
        // A failed ASSERT leaves only this helper, not the test that called it; the stored
        // quantities checked afterwards would then differ too.
        ASSERT_EQ(b.lines().text(QStringLiteral("STOKKODU")), stok) << "the picker gave the line its stock";
        yaz(miktar);
        for (int i = 0; i < 30 && b.lines().recordCount() <= once; ++i)
            tus(Qt::Key_Return);
    }
    // The e-invoice file the sending wrote, found under the data folder.
    static QString gidenBelge(const QString& ad)
    {
        QDirIterator it(DataFolder::defaultRoot(), {ad}, QDir::Files, QDirIterator::Subdirectories);
        // Nothing found and a file that cannot be opened both come back as an empty string, which
        // the caller has to check before reading elements from it.
        if (!it.hasNext())
            return {};
        QFile f(it.next());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The text of every element named `ad` (any namespace) in document order.
    static QStringList ogeler(const QString& xml, const QString& ad)
    {
        QStringList out;
        // name() is the local name without its prefix, which is what makes the search work in any
        // namespace. On malformed XML atEnd() turns true, so the list then holds only what came
        // before the error.
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == ad)
                out << r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        return out;
    }
    // A stored amount as the document writes it: "720.00" as "720", "2.50" as "2.5".
    static QString yazilan(QString sayi)
    {
        // Zeros are cut only after a decimal point: "100" stays "100", while "100.00" loses two
        // zeros and then the point. The inner loop cannot run past the point, since that is not a
        // zero.
        if (sayi.contains(QLatin1Char('.'))) {
            while (sayi.endsWith(QLatin1Char('0')))
                sayi.chop(1);
            if (sayi.endsWith(QLatin1Char('.')))
                sayi.chop(1);
        }
        return sayi;
    }
    // The first row of `sql` as std::string, so a failure shows the text.
    static std::string sq(const QString& sql) { return one(sql).toStdString(); }
    void takilanYok()
    {
        EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QLatin1Char(',')).toStdString();
    }

    // googletest builds a new fixture for each test, so the requests counted on this object are
    // those of one test only.
    test::FakeIntegrator m_fake{QStringLiteral(DARVO_SOURCE_DIR "/tests/edocs/data/edm")};
};

} // namespace

// Each step works on what the one before stored: the note draws on the order, the invoice on the
// note, the sending on the invoice. Hence the ASSERTs on the database between steps, which stop
// the walk where it first goes wrong.
TEST_F(FreshFirmWalkTest, AnOrderPartlyDeliveredIsInvoicedAndSentAsAnEInvoice)
{
    // ---- the order: 10 K1 and 4 K2 ----
    menu(Qt::Key_2, {"Sipariş (Alış / Satış)", "Satış Sipariş && Teklif"});
    auto* siparis = etkinPencere<TF_Siparis_Satis>();
    ASSERT_NE(siparis, nullptr) << "the sales order did not open";
    // m_aranan is set before Enter because that key opens the account picker, which is searched
    // for this text.
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(siparis->document().header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    m_aranan = QStringLiteral("K1");
    // Walks the rest of the header into the first line, until the picker has put K1 there. In a
    // multi-line text field Enter would only add a new line, so Tab is sent to move on.
    for (int i = 0; i < 60 && siparis->document().lines().text(QStringLiteral("STOKKODU")) != QStringLiteral("K1"); ++i)
        tus(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) ? Qt::Key_Tab : Qt::Key_Return);
    // Set before the K1 line is typed: finishing that line starts the next one, whose picker opens
    // at once and must already look for K2.
    m_aranan = QStringLiteral("K2");
    satir(siparis, QStringLiteral("K1"), QStringLiteral("10"));
    satir(siparis, QStringLiteral("K2"), QStringLiteral("4"));
    // A further line was begun when K2 was saved. The count of 2 below also shows that it was not
    // stored with the order.
    tus(Qt::Key_F2);
    bekle();
    // The casts give every amount two decimals, so the row can be compared as text, with its
    // columns joined by "|". The IIFs split the total by stock: 10.00 of K1 and 4.00 of K2.
    ASSERT_EQ(sq(QStringLiteral("SELECT S.CARIKOD, COUNT(*), CAST(SUM(IIF(H.STOKKODU = 'K1', H.MIKTAR, 0)) AS "
                                "NUMERIC(18,2)), CAST(SUM(IIF(H.STOKKODU = 'K2', H.MIKTAR, 0)) AS NUMERIC(18,2)) "
                                "FROM SIPARIS_FIS S JOIN SIPARIS_FIS_HAREKET H ON H.LINEINDEX = S.INDEXNO "
                                "GROUP BY S.CARIKOD")),
              "120.01.001|2|10.00|4.00");
    tus(Qt::Key_Escape);
    bekle();

    // ---- the note: F8 takes the K1 line of the order only ----
    cevap = [this](QWidget* modal, int deneme) {
        // Other dialogs are left to the usual handling, and so is a later attempt at this one, so
        // the marking keys are sent only once.
        if (modal->windowTitle() != QStringLiteral("Sipariş Aktarım") || deneme > 1)
            return false;
        auto* liste = modal->findChild<QTableView*>();
        if (!liste)
            return false;
        // The picture is taken before the keys, while the dialog still stands as the user first
        // sees it.
        saveShot(modal, QStringLiteral("app_ilk_gun_siparis_aktarim.png"));
        liste->setFocus();
        // The rows are the order's open lines, K1 first: Space marks it.
        QTest::keyClick(liste, Qt::Key_Home, Qt::ControlModifier);
        // Space has to come before F2, which takes over the marked rows. K2 stays unmarked, and
        // that is what makes the delivery a partial one.
        QTest::keyClick(liste, Qt::Key_Space);
        QTest::keyClick(liste, Qt::Key_F2);
        return true;
    };
    menu(Qt::Key_4, {"Satış İrsaliyesi"});
    auto* irsaliye = etkinPencere<TF_Irsaliye_Satis>();
    ASSERT_NE(irsaliye, nullptr) << "the sales note did not open";
    Document& nb = irsaliye->document();
    m_aranan = QStringLiteral("120.01.001");
    tus(Qt::Key_Return);
    ASSERT_EQ(nb.header().text(QStringLiteral("CARIKOD")), QStringLiteral("120.01.001"));
    // Enter through the header saves it; the first line's picker is left
    // with nothing to search, and stays closed.
    const qsizetype stokAramalari = m_modallar.count(QStringLiteral("Stok Arama Formu"));
    // The header returning to Browse is the sign that it was saved; the limit keeps a refused
    // header from looping without end.
    for (int i = 0; i < 30 && nb.header().state() != Dataset::State::Browse; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(nb.header().state(), Dataset::State::Browse) << "the header was saved on the way";
    bekle();
    EXPECT_EQ(m_modallar.count(QStringLiteral("Stok Arama Formu")) - stokAramalari, 1)
        << m_modallar.join(QLatin1Char(',')).toStdString();
    // F3 is pressed only if a line is still being edited, so that F8 does not start on top of a
    // half-entered one.
    if (nb.lines().isEditing())
        tus(Qt::Key_F3);
    tus(Qt::Key_F8);
    bekle();
    // Cleared so that the dialogs of the next steps are not offered to this step's callback.
    cevap = {};
    EXPECT_EQ(m_modallar.count(QStringLiteral("Sipariş Aktarım")), 1) << m_modallar.join(QLatin1Char(',')).toStdString();
    tus(Qt::Key_F2);
    bekle();
    // With a count of 1, MIN gives the stock of that single line. The quantity shows that K1 came
    // over in full: 10.00, the 10 ordered.
    ASSERT_EQ(sq(QStringLiteral("SELECT COUNT(*), MIN(H.STOKKODU), CAST(SUM(H.MIKTAR) AS NUMERIC(18,2)) FROM IRSALIYE I "
                                 "JOIN IRSALIYE_HAREKET H ON H.LINEINDEX = I.INDEXNO")),
              "1|K1|10.00")
        << m_modallar.join(QLatin1Char(',')).toStdString();
    // The order counts K1 delivered and K2 still open.
    EXPECT_EQ(sq(QStringLiteral("SELECT CAST(SUM(IIF(STOKKODU = 'K1', ONAY, 0)) AS NUMERIC(18,2)), "
                                "CAST(SUM(IIF(STOKKODU = 'K2', ONAY, 0)) AS NUMERIC(18,2)) FROM SIPARIS_FIS_HAREKET")),
              "10.00|0.00");
    tus(Qt::Key_Escape);
    bekle();

    // ---- the note invoiced ----
    cevap = [](QWidget* modal, int) {
        if (modal->windowTitle() != QStringLiteral("Faturalaştırma"))
            return false;
        // The key goes to the widget holding the focus, as a user's would, and to the dialog
        // itself when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_F2);
        return true;
    };
    menu(Qt::Key_4, {"İrsaliyeyi Faturaya Aktar"});
    auto* aktar = etkinPencere<TF_Faturalastirma>();
    ASSERT_NE(aktar, nullptr);
    // The note just saved is the only one waiting, so Space marks it without any moving about in
    // the list.
    ASSERT_EQ(aktar->liste().recordCount(), 1);
    tus(Qt::Key_Space);
    tus(Qt::Key_F2);
    bekle();
    cevap = {};
    const QString fatura = one(QStringLiteral("SELECT INDEXNO FROM FATURA"));
    ASSERT_NE(fatura, QStringLiteral("<none>")) << "no invoice was made";
    // The two tables are joined without a condition, which gives a single row because there is one
    // note and one invoice. The comparison of the numbers comes back as the text "true".
    EXPECT_EQ(sq(QStringLiteral("SELECT I.FATURALASTIMI, I.FATURANO = F.INDEXNO FROM IRSALIYE I, FATURA F")),
              "1|true");
    tus(Qt::Key_Escape);
    bekle();

    // ---- the invoice made an e-invoice and sent ----
    menu(Qt::Key_5, {"Satış Faturası"});
    auto* form = etkinPencere<TF_Fatura_Satis>();
    ASSERT_NE(form, nullptr);
    Document& fb = form->document();
    tus(Qt::Key_F10);
    bekle();
    ASSERT_EQ(fb.header().text(QStringLiteral("INDEXNO")), fatura) << "F10 and Enter show the invoice";
    // Sending method 2 is the one SetUp's series row EFA is stored under. An invoice that already
    // has it needs no keys here.
    if (fb.header().toInt(QStringLiteral("GONDERIM_SEKLI")) != 2) {
        form->grid()->setFocus();
        tus(Qt::Key_Tab, Qt::ShiftModifier);
        auto* gonderim = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(gonderim, nullptr) << "Shift+Tab in the lines goes to the sending method";
        tus(Qt::Key_Return, Qt::ControlModifier);
        // The choice is recognised by its item data, not by its row, so the order of the list does
        // not matter. At most count() presses are made, which is enough to reach the end.
        for (int i = 0; i < gonderim->count() && gonderim->currentData().toInt() != 2; ++i)
            tus(Qt::Key_Down);
        bekle();
    }
    // The sending saves the changed header first.
    auto* onayla = form->findChild<QPushButton*>(QStringLiteral("taslagiOnaylaGonder"));
    ASSERT_NE(onayla, nullptr);
    // The button takes no focus: the user clicks it.
    ASSERT_TRUE(onayla->isVisible() && onayla->isEnabled()) << "the e-invoice panel offers the sending";
    // click() does nothing on a disabled button but does work on a hidden one, so both states are
    // asserted first.
    onayla->click();
    bekle();
    saveShot(F_Main, QStringLiteral("app_ilk_gun_e_fatura.png"));
    EXPECT_EQ(sq(QStringLiteral("SELECT GONDERIM_SEKLI, LEFT(FATNO, 3) FROM FATURA")), "2|EFA");
    ASSERT_FALSE(one(QStringLiteral("SELECT E_FATURA_DURUM FROM FATURA")).isEmpty())
        << m_modallar.join(QLatin1Char(',')).toStdString() << "\n"
        << messages.texts(MessageRequest::Kind::UyariEkrani).join(QLatin1Char('|')).toStdString() << "\n"
        << messages.errors.join(QLatin1Char('|')).toStdString() << [this] {
               std::string t;
               for (const auto& i : m_fake.istekler())
                   t += " req:" + i.eleman.toStdString();
               t += " fatno:" + one(QStringLiteral("SELECT FATNO, E_FATURA_NO, E_FATURA_DURUM, E_FATURA_ETTN FROM FATURA")).toStdString();
               for (const MessageRequest& m : messages.shown)
                   t += "\n" + m.baslik.toStdString() + " / " + m.mesaj.toStdString();
               return t;
           }();
    // Falls back to the invoice's own number when no separate e-invoice number is stored. The same
    // value names the file and is looked for among its ID elements.
    QString efaturaNo = one(QStringLiteral("SELECT COALESCE(E_FATURA_NO, FATNO) FROM FATURA"));
    int gonderim = 0;
    for (const auto& istek : m_fake.istekler())
        gonderim += istek.eleman == QStringLiteral("SendInvoiceRequest") ? 1 : 0;
    EXPECT_EQ(gonderim, 1) << messages.texts(MessageRequest::Kind::UyariEkrani).join(QLatin1Char('|')).toStdString();

    // What went out is what the invoice stored: the number, the customer's
    // tax number, the line's quantity and amount, the totals.
    const QString xml = gidenBelge(QStringLiteral("EFATURA_%1.xml").arg(efaturaNo));
    ASSERT_FALSE(xml.isEmpty()) << "no e-invoice file under " << DataFolder::defaultRoot().toStdString();
    const QStringList kayit = one(QStringLiteral("SELECT CAST(H.MIKTAR AS NUMERIC(18,2)), CAST(H.TUTAR AS NUMERIC(18,2)), "
                                                 "CAST(F.GENELTOPLAM AS NUMERIC(18,2)), CAST(F.KDVTUTARI AS NUMERIC(18,2)) "
                                                 "FROM FATURA F JOIN FATURA_HAREKET H ON H.LINEINDEX = F.INDEXNO"))
                                  .split(QLatin1Char('|'));
    ASSERT_EQ(kayit.size(), 4);
    // Joins the values of all elements of that name with spaces. An exact comparison therefore
    // also proves that the element occurs once, while HasSubstr serves the amounts that may stand
    // in several places.
    const auto yazilanlar = [&](const char* oge) {
        QStringList out;
        for (const QString& v : ogeler(xml, QLatin1String(oge)))
            out << yazilan(v);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(yazilanlar("InvoicedQuantity"), yazilan(kayit[0]).toStdString());
    EXPECT_THAT(yazilanlar("LineExtensionAmount"), ::testing::HasSubstr(yazilan(kayit[1]).toStdString()));
    EXPECT_EQ(yazilanlar("PayableAmount"), yazilan(kayit[2]).toStdString());
    EXPECT_THAT(yazilanlar("TaxAmount"), ::testing::HasSubstr(yazilan(kayit[3]).toStdString()));
    EXPECT_TRUE(ogeler(xml, QStringLiteral("ID")).contains(efaturaNo)) << efaturaNo.toStdString();
    // The angle brackets make the tax number the whole text of an element, so a longer number
    // containing it does not pass.
    EXPECT_TRUE(xml.contains(QStringLiteral(">9876543210<")));
    takilanYok();
}

// The two halves share only the firm. Within the second, the payment slip needs the cheque that
// the collection slip put in the portfolio.
TEST_F(FreshFirmWalkTest, AnEmployeeIsPaidAndACustomersChequeEndorsedToTheSupplier)
{
    // ---- the personnel payment slip on the firm's own movement types ----
    menu(Qt::Key_9, {"Personel Ödeme DEKONT FİŞİ"});
    auto* pf = etkinPencere<PersonelFisFormu>();
    ASSERT_NE(pf, nullptr) << "the slip window did not open";
    m_aranan = QStringLiteral("P1");
    tus(Qt::Key_Return);
    bekle();
    ASSERT_EQ(pf->document().header().text(QStringLiteral("PERSONELKODU")), QStringLiteral("P1"));
    yaz(QStringLiteral("PF"));
    Dataset& ps = pf->document().lines();
    for (int i = 0; i < 12 && !ps.isEditing(); ++i)
        tus(Qt::Key_Return);
    ASSERT_TRUE(ps.isEditing()) << "the grid took no line";
    // The firm's own lira cash box, there from the start.
    m_aranan = QStringLiteral("0001");
    // The column is looked up by field name, so the walk to the amount does not depend on the
    // order of the grid's columns. The cash box picker on the way finds 0001 in m_aranan.
    const int tutar = pf->linesModel()->columnOf(QStringLiteral("TUTARI"));
    for (int i = 0; i < 10 && pf->grid()->currentIndex().column() != tutar; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(pf->grid()->currentIndex().column(), tutar);
    yaz(QStringLiteral("150"));
    // A line that is saved leaves Insert. One that is refused stays in it until the six presses
    // are used up, and the ASSERT below then shows the program's warnings.
    for (int i = 0; i < 6 && ps.state() == Dataset::State::Insert; ++i)
        tus(Qt::Key_Return);
    ASSERT_EQ(ps.state(), Dataset::State::Browse) << messages.texts(MessageRequest::Kind::UyariEkrani)
                                                          .join(QLatin1Char('|'))
                                                          .toStdString();
    EXPECT_EQ(sq(QStringLiteral("SELECT F.PERSONELKODU, F.TOPLAMTUTAR, H.KASAKODU, H.TUTARI FROM PERSONEL_FISI F "
                                 "JOIN PERSONEL_FISI_HAREKET H ON H.LINEINDEX = F.INDEXNO")),
              "P1|150.00|0001|150.00");
    // The two ledgers mirror each other: the employee's account carries the 150.00 under BORC, the
    // cash box under ALACAK.
    EXPECT_EQ(sq(QStringLiteral("SELECT BORC, ALACAK FROM PERSONEL_HAREKET")), "150.00|0.00");
    EXPECT_EQ(sq(QStringLiteral("SELECT KASAKODU, BORC, ALACAK FROM KASA_HAREKET")), "0001|0.00|150.00");
    tus(Qt::Key_F2);
    tus(Qt::Key_Escape);
    bekle();

    // ---- the customer's cheque on a collection slip ----
    int turSatiri = 1; // the line-kind popup: rows down to the kind
    // Captures by reference, so a change to turSatiri in the test reaches the callback later. The
    // dialogs are told apart by type first, and the line-kind popup by its name last.
    cevap = [&](QWidget* w, int deneme) {
        if (deneme > 1)
            return false;
        if (auto* d = qobject_cast<EvrakGirisFormu*>(w)) {
            for (auto [alan, metin] : {std::pair{d->Banka, "Ziraat"}, std::pair{d->Sube, "Merkez"},
                                       std::pair{d->HesapNo, "4411"}, std::pair{d->CekNo, "C-77"}}) {
                alan->setFocus();
                QTest::keyClicks(alan, QString::fromUtf8(metin));
            }
            QTest::keyClick(d, Qt::Key_K, Qt::AltModifier);
            return true;
        }
        if (qobject_cast<TF_Sorgu1*>(w)) {
            QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
            return true;
        }
        if (!adOf(w).contains(QLatin1String("Hareket_Tipleri")))
            return false;
        QWidget* liste = QApplication::focusWidget();
        // One Down while turSatiri is 1. Once it is -1 the loop does not run, and Enter falls on
        // the row the popup opens at.
        for (int i = 0; i < turSatiri; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Return);
        turSatiri = -1; // a later popup is left
        return true;
    };
    // Takes a slip from its account to one saved line. An empty miktar types no amount and leaves
    // it to what is picked on the way. Its ASSERTs leave only the lambda, so the caller checks the
    // stored rows itself.
    const auto slipLine = [this](CariFisFormu* form, const QString& cari, const QString& kasa, const QString& miktar) {
        ASSERT_NE(form, nullptr);
        m_aranan = cari;
        tus(Qt::Key_Return);
        ASSERT_EQ(form->document().header().text(QStringLiteral("CARIKOD")), cari);
        Dataset& satirlar = form->document().lines();
        for (int i = 0; i < 12 && !satirlar.isEditing(); ++i)
            tus(Qt::Key_Return);
        ASSERT_TRUE(satirlar.isEditing()) << "the grid took no line";
        const int tutarSutunu = form->linesModel()->columnOf(QStringLiteral("TUTARI"));
        m_aranan = kasa;
        // The walk also ends when the line stops being edited, since a dialog on the way may
        // complete it. The amount is then not typed, as the keys would land outside the line.
        for (int i = 0; i < 10 && form->grid()->currentIndex().column() != tutarSutunu && satirlar.isEditing(); ++i)
            tus(Qt::Key_Return);
        if (!miktar.isEmpty() && satirlar.isEditing()) {
            yaz(miktar);
            for (int i = 0; i < 8 && satirlar.state() == Dataset::State::Insert; ++i)
                tus(Qt::Key_Return);
        }
        bekle();
    };
    menu(Qt::Key_1, {"Cari İşlemler (Tahsilat/Tediye)",
                     "Tahsilat Fişi (Nakit Tahsilat/Çek-Senet Giriş/Alacak Dekontu/Virman Alacak)"});
    slipLine(etkinPencere<CariFisFormu>(), QStringLiteral("120.01.001"), QStringLiteral("0003"), QStringLiteral("2000"));
    ASSERT_EQ(sq(QStringLiteral("SELECT C.CEKNO, C.ALINANKISI, CAST(C.TUTAR AS NUMERIC(18,2)), C.CEKDURUMU "
                                 "FROM CEKLER_ALINAN C")),
              "C-77|120.01.001|2000.00|0");
    // The program gives the cheque its portfolio number, so it is read back here to compare with
    // the supplier's line later.
    const QString portfoy = one(QStringLiteral("SELECT PORTFOYNO FROM CEKLER_ALINAN"));
    tus(Qt::Key_F2);
    tus(Qt::Key_Escape);
    bekle();

    // ---- the supplier paid with it: the portfolio lists every account's
    // cheque, Space marks it and F2 takes it ----
    turSatiri = 1;
    // A copy is needed: cevap is replaced just below, and calling it from its own replacement
    // would recurse without end. The copy still refers to the same turSatiri, which is why that is
    // set back to 1 first.
    const auto oncekiCevap = cevap;
    bool portfoyGoruldu = false;
    cevap = [&](QWidget* w, int deneme) {
        auto* liste = w->findChild<QTableView*>();
        // Takes only the first attempt at a portfolio window that has a list; everything else goes
        // on to the earlier callback, which still picks the line kind.
        if (deneme == 1 && liste && w->windowTitle().contains(QStringLiteral("Portfoy"), Qt::CaseInsensitive)) {
            portfoyGoruldu = true;
            saveShot(w, QStringLiteral("app_ilk_gun_ciro.png"));
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Space);
            QTest::keyClick(liste, Qt::Key_F2);
            return true;
        }
        return oncekiCevap(w, deneme);
    };
    menu(Qt::Key_1, {"Cari İşlemler (Tahsilat/Tediye)",
                     "Tediye Fişi (Nakit Ödeme/ Çek- Senet Ciro/Firma  Çeki/Borç Dekont/Virman Borç)"});
    // No amount is given: it has to come from the cheque, and the 2000.00 on the stored line below
    // shows that it did.
    slipLine(etkinPencere<CariFisFormu>(), QStringLiteral("320.01.001"), QStringLiteral("0003"), QString());
    tus(Qt::Key_F2);
    bekle();
    EXPECT_TRUE(portfoyGoruldu) << m_modallar.join(QLatin1Char(',')).toStdString();
    // The status was 0 after the collection slip, so any other value shows that the cheque moved
    // on, with the supplier now as the one it was endorsed to.
    EXPECT_EQ(sq(QStringLiteral("SELECT C.CIROKISI, C.CEKDURUMU <> 0 FROM CEKLER_ALINAN C")),
              "320.01.001|true");
    EXPECT_EQ(sq(QStringLiteral("SELECT H.PORTFOYNO, CAST(H.TUTARI AS NUMERIC(18,2)) FROM CARI_BORDRO_HAREKET H "
                                 "JOIN CARI_BORDRO B ON B.INDEXNO = H.LINEINDEX WHERE B.CARIKOD = '320.01.001'")),
              (portfoy + QStringLiteral("|2000.00")).toStdString());
    // The supplier owes nothing more for it: his account took the cheque.
    EXPECT_EQ(sq(QStringLiteral("SELECT CAST(SUM(BORC) AS NUMERIC(18,2)) FROM CARI_HAREKET WHERE CARIKOD = '320.01.001'")),
              "2000.00");
    takilanYok();
}
