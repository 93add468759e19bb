// The e-invoice panel inside the sales invoice window: approve and send
// from its button, the state and comment it shows, F9 on a sent invoice.

#include "core/AmountInWords.h"
#include "core/Hooks.h"
#include "core/Session.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/forms/EFaturaPaneli.h"
#include "invoices/SatisFaturasi.h"
#include "invoices/forms/TF_Fatura_Satis.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "GonderimTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace darvo::test {
namespace {

// Runs the real invoice window with the e-invoice panel against the base fixture's service. The
// outside world is replaced through hooks: the integrator is fixed to Edm, the internet question
// is answered yes, and opening a document only notes its path. The hooks outlive a single test, so
// TearDown has to empty them.
class EInvoicePanelTest : public GonderimTest {
protected:
    void SetUp() override
    {
        GonderimTest::SetUp();
        // Opens the main connection, which TearDown closes again under Connection::mainName().
        anaBaglantiAc();
        // The currency TL is also the unit expected in the amount in words further down.
        exec(QStringLiteral("UPDATE FIRMA SET CARIYIL = 2026, PBIRIMI = 'TL'"));
        Hooks::provide<invoices::EFaturaDurumuKaynagi>([] { return invoices::EFaturaDurumu{true, QStringLiteral("Edm")}; });
        edocs::setInternetSorusu([] { return true; });
        // The lambda holds this fixture's pointer, so the hook must be emptied before the fixture
        // is gone.
        Hooks::provide<edocs::BelgeAcici>([this](const QString& f) { m_acilan << f; });
        // Must run before a test creates its form, because the form is expected to come up with
        // the panel already in its header.
        kurEFaturaPaneli();
    }
    // Undoes SetUp: the hooks are emptied and the main connection closed first, and the base
    // fixture cleans up last, when nothing of this class still uses its data.
    void TearDown() override
    {
        Hooks::provide<EFaturaEkiKurucu>({});
        Hooks::provide<edocs::BelgeAcici>({});
        edocs::setInternetSorusu({});
        Hooks::provide<invoices::EFaturaDurumuKaynagi>({});
        Connection::close(Connection::mainName());
        GonderimTest::TearDown();
    }
    // Paths of the documents the program wanted to show, in order. Both the general hook and the
    // panel's own dosyaAcici append here, so its size counts the openings whichever way they came.
    QStringList m_acilan;
};

TEST_F(EInvoicePanelTest, ApproveAndSendFromThePanelThenF9ShowsThePdf)
{
    // Created before the form, so that messages raised while it opens are recorded too.
    MessageRecorder mesajlar;
    const qint64 f = fatura(2);
    // The PDF the integrator's portal gave earlier is kept under the data folder.
    QDir(m_veri.path()).mkpath(QStringLiteral("EFatura/GIDEN"));
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    // Opens the stored invoice by its key, given as text. The event loop then runs once so that
    // work queued by the window is done before its widgets are looked at.
    form.activate(OpenRequest{.key = QString::number(f)});
    QApplication::processEvents();
    // Widgets are found by object name, here and below; renaming one in the form breaks these
    // lookups.
    auto* panel = form.findChild<EFaturaPaneli*>(QStringLiteral("eFaturaPaneli"));
    ASSERT_NE(panel, nullptr) << "no e-invoice panel in the header";
    // The panel works on the program's data folder; this test's is its own.
    panel->kurallar().setKokKlasor(m_veri.path());
    // Replaces the panel's way of opening files, so no viewer starts and the path lands in
    // m_acilan.
    panel->kurallar().dosyaAcici = [this](const QString& d) { m_acilan << d; };
    auto* durum = form.findChild<QLineEdit*>(QStringLiteral("durumu"));
    ASSERT_NE(durum, nullptr);
    EXPECT_TRUE(durum->text().isEmpty());

    // The name is the document number expected for this invoice. A bare PDF header is enough as
    // content, since the test's openers only record the path.
    QFile pdf(QDir(m_veri.path()).filePath(QStringLiteral("EFatura/GIDEN/EFA2026000000001.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4");
    pdf.close();
    form.findChild<QPushButton*>(QStringLiteral("taslagiOnaylaGonder"))->click();
    QApplication::processEvents();
    // Exactly one request: a press of the button must not send the invoice twice.
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(durum->text(), edocs::efaturaDurum::Gonderildi);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("durumYorumu"))->text(), QStringLiteral("SUCCEED"));
    EXPECT_EQ(m_acilan.size(), 1) << "approve and send shows the invoice";
    saveShot(&form, QStringLiteral("edocs-invoice-einvoice-panel.png"));

    // F9 on the sent invoice shows it again without sending.
    QWidget* odak = QApplication::focusWidget();
    // keyClick() needs a widget, and there may be none with the focus; the form then takes the
    // key. The cast gives both branches of the conditional the same type.
    QTest::keyClick(odak ? odak : static_cast<QWidget*>(&form), Qt::Key_F9);
    QApplication::processEvents();
    // Still the one request from the button, while the count of opened documents goes from 1 to 2.
    EXPECT_EQ(istekSayisi(QStringLiteral("SendInvoiceRequest")), 1);
    EXPECT_EQ(m_acilan.size(), 2);
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

// The SGK button shows for the type SGK only; the payment and order blocks
// take the panel's place and "Kaydet " brings the fields back; a customer
// at odds with its card is told in a box the user must tick.
TEST_F(EInvoicePanelTest, TheBlocksTakeThePanelsPlaceAndTheMismatchMustBeTicked)
{
    MessageRecorder mesajlar;
    // The payment block is expected to offer this IBAN by itself: the test never types it, yet
    // looks for it in the block and later in the saved invoice.
    exec(QStringLiteral("UPDATE FIRMA SET IBAN = 'TR330006100519786457841326'"));
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (7, '5/10', '624', 'Yapım işleri')"));
    const qint64 f = fatura(1);
    // Written straight to the table before the form opens, so the form loads it as a saved state.
    // The withholding definition is set although the type is SGK, to show that code, rate and name
    // are displayed even when the pick is closed.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'SGK', E_FATURA_SENARYOSU = 'KAMU', TEV_ORAN_ID = 7 "
                        "WHERE INDEXNO = ?"),
         {f});
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    form.activate(OpenRequest{.key = QString::number(f)});
    QApplication::processEvents();
    auto* panel = form.findChild<EFaturaPaneli*>(QStringLiteral("eFaturaPaneli"));
    ASSERT_NE(panel, nullptr);
    panel->kurallar().setKokKlasor(m_veri.path());
    auto* sgk = form.findChild<QToolButton*>(QStringLiteral("sgkBlokDugmesi"));
    ASSERT_NE(sgk, nullptr);
    // isVisible() is true only if the parents are shown as well, which is why the form was shown
    // first.
    EXPECT_TRUE(sgk->isVisible());
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("tevkifatKodu"))->text(), QStringLiteral("624"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("tevkifatKesirli"))->text(), QStringLiteral("5/10"));
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("tevkifatListesi"))->currentText(), QStringLiteral("Yapım işleri"));
    // The withholding pick is the TEVKIFAT type's; the exemption pick not SGK's.
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("tevkifatSec"))->isEnabled());
    EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("istisnaSec"))->isEnabled());
    saveShot(&form, QStringLiteral("edocs-invoice-einvoice-fields.png"));

    // The header must be in edit for the block's clear button to be enabled; on a browsed header
    // it is not, as checked further down.
    form.document().header().edit();
    form.findChild<QPushButton*>(QStringLiteral("odemeBilgileri"))->click();
    QApplication::processEvents();
    // The page index equals the value of EkBlok, and page 0 holds the panel's ordinary fields.
    // Reordering either side breaks this match.
    EXPECT_EQ(panel->sayfalar()->currentIndex(), int(edocs::EkBlok::Odeme));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("odemeIban"))->text(), QStringLiteral("TR330006100519786457841326"));
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("odemeTemizle"))->isEnabled());
    saveShot(&form, QStringLiteral("edocs-invoice-payment-block.png"));
    // Puts the focus inside the block, so that closing it has to move the focus somewhere.
    form.findChild<QComboBox*>(QStringLiteral("odemeSekli"))->setFocus();
    form.findChild<QPushButton*>(QStringLiteral("odemeKaydet"))->click();
    QApplication::processEvents();
    EXPECT_EQ(panel->sayfalar()->currentIndex(), 0);
    EXPECT_TRUE(form.document().header().isEditing()) << "hiding the block does not save the header";
    EXPECT_EQ(QApplication::focusWidget(), form.headerFields().controlOf(QStringLiteral("TESLIMALAN")))
        << "the payment block goes on to the received-by box";
    sgk->click();
    QApplication::processEvents();
    EXPECT_EQ(panel->sayfalar()->currentIndex(), int(edocs::EkBlok::Sgk));
    // No period is entered in this test; the block must show one when it opens.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("sgkDonem"))->text(), QStringLiteral("2026-03"));
    saveShot(&form, QStringLiteral("edocs-invoice-sgk-block.png"));
    form.findChild<QPushButton*>(QStringLiteral("sgkKaydet"))->click();
    // Only this post writes the header. The values of both blocks are then read back from the
    // table, which shows that closing a block kept them in the edited header.
    form.document().header().post();
    EXPECT_EQ(alan(f, "SGK_DOSYA_NO"), QStringLiteral("0000"));
    EXPECT_EQ(alan(f, "E_FATURA_ODEME_HESAP_NO"), QStringLiteral("TR330006100519786457841326"));
    // A browsed header cannot be cleared.
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("sgkTemizle"))->isEnabled());

    // Another type hides the SGK button.
    form.document().header().edit();
    // Changed in the edited header only; cancel() below drops it, so the stored type stays SGK.
    form.document().header().setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("TEVKIFAT"));
    QApplication::processEvents();
    EXPECT_FALSE(sgk->isVisible());
    // The same button was disabled for the type SGK above, so it follows the edited value before
    // it is saved.
    EXPECT_TRUE(form.findChild<QToolButton*>(QStringLiteral("tevkifatSec"))->isEnabled());
    form.document().header().cancel();

    // The automatic query finds the customer registered while its card says e-archive.
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET OTOMATIKMUKELLEFSORGU = 1 WHERE ENTEGRATOR_ADI = 'Edm'"));
    // The two updates set up the contradiction: the query is switched on for the integrator named
    // in SetUp, and the card is given the e-archive type.
    exec(QStringLiteral("UPDATE CARI_BASLIK SET FATURA_GONDERI_TIPI = 3 WHERE CARIKOD = '120.01'"));
    // Forgets earlier messages, so the count below belongs to cariSecildi() alone.
    mesajlar.shown.clear();
    // Called directly in place of picking the customer in the window.
    panel->cariSecildi();
    ASSERT_EQ(mesajlar.shown.size(), 1);
    EXPECT_EQ(mesajlar.shown[0].baslik, QStringLiteral("Mükellef Tipi Değişmiş ..."));
    EXPECT_TRUE(mesajlar.shown[0].zorunluluk);
    EXPECT_EQ(mesajlar.shown[0].tip, 1);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("mukellefBilgisi"))->text(), QStringLiteral("E-Fatura Gönderilebilir"));
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

// The wider list of the top panel lists the definitions by their rate; a
// choice in either list is one choice: saved, the words of the new total,
// and both lists show it.
TEST_F(EInvoicePanelTest, TheWiderWithholdingListAndThePanelsListShowOneChoice)
{
    MessageRecorder mesajlar;
    // By code "9/10" comes first, by rate "5/10".
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (7, '9/10', '601', 'Temizlik hizmetleri')"));
    // The keys run against the rates on purpose: 7 is 9/10 and 8 is 5/10. A list sorted by key or
    // by code would put 7 first and fail below.
    exec(QStringLiteral("INSERT INTO TEFKIFAT_TANIM (INDEXNO, GOSTER, KODU, ADI) VALUES (8, '5/10', '624', 'Yapım işleri')"));
    const qint64 f = fatura(1);
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'TEVKIFAT' WHERE INDEXNO = ?"), {f});
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    form.activate(OpenRequest{.key = QString::number(f)});
    QApplication::processEvents();
    auto* genis = form.findChild<QComboBox*>(QStringLiteral("tevkifatSonucListesi"));
    auto* liste = form.findChild<QComboBox*>(QStringLiteral("tevkifatListesi"));
    ASSERT_NE(genis, nullptr) << "no withholding list in the top panel";
    ASSERT_NE(liste, nullptr);
    auto* grup = qobject_cast<QGroupBox*>(genis->parentWidget());
    ASSERT_NE(grup, nullptr);
    EXPECT_EQ(grup->title(), QStringLiteral("Fatura Bilgileri"));
    // The wider list shows rate, fraction, code and name in one row, so it has to have more room
    // than the panel's list.
    EXPECT_GT(genis->width(), liste->width());
    // The empty choice and the two definitions inserted above.
    ASSERT_EQ(genis->count(), 3);
    EXPECT_EQ(genis->itemText(0), QStringLiteral("<Seçimsiz>"));
    // Each item carries the definition's INDEXNO as its data; 8 comes first because 0.5 is less
    // than 0.9.
    EXPECT_EQ(genis->itemData(1).toLongLong(), 8);
    EXPECT_EQ(genis->itemText(1), QStringLiteral("0.5  5/10  624  Yapım işleri"));
    EXPECT_EQ(genis->itemData(2).toLongLong(), 7);
    EXPECT_TRUE(genis->isEnabled() && liste->isEnabled()) << "the type TEVKIFAT opens both";
    saveShot(&form, QStringLiteral("edocs-invoice-withholding-lists.png"));

    // Stands for a choice by the user. Setting the index from code does not emit activated(),
    // which Qt keeps for user action, so the signal is sent by hand.
    const auto sec = [](QComboBox* c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
        QApplication::processEvents();
    };
    // Reads the stored total anew at each call, so the words are compared with the total after the
    // choice.
    const auto yazi = [&] {
        const Decimal toplam = Decimal::fromVariant(scalar(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {f}));
        return AmountInWords(0, QStringLiteral("TL"), QStringLiteral("Krs"), toplam.round(2));
    };
    // One choice: made in kaynak and expected to appear in diger. The two entries swap the lists,
    // so both directions are covered.
    struct Vaka {
        QComboBox* kaynak;
        QComboBox* diger;
        qint64 tanim; // 0: "<Seçimsiz>"
        // GENELTOPLAM after the choice. Both figures fit a total of 240 with 40 VAT: half withheld
        // leaves 240 - 20 = 220, nine tenths leave 240 - 36 = 204.
        const char* toplam;
        // The number closing the message is the fraction turned over: 10/5 = 2.00 and 10/9 = 1.11.
        const char* mesaj;
    } const durumlar[] = {
        {genis, liste, 8, "220", "  SEÇİMİNİZ  Yapım işleri 2.00"},
        {liste, genis, 7, "204", "  SEÇİMİNİZ  Temizlik hizmetleri 1.11"},
    };
    // The order matters: the second choice replaces the first one, and the check after the loop
    // expects its definition, 7, to be the one stored.
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.tanim);
        mesajlar.shown.clear();
        // Looked up by the definition's key and not by position, because the two lists are sorted
        // differently.
        sec(d.kaynak, d.kaynak->findData(d.tanim));
        // Out of edit without a post() from the test: the choice itself has to save the header.
        EXPECT_FALSE(form.document().header().isEditing()) << "the choice is saved";
        EXPECT_EQ(alan(f, "TEV_ORAN_ID"), QString::number(d.tanim));
        EXPECT_EQ(Decimal::fromVariant(scalar(QStringLiteral("SELECT GENELTOPLAM FROM FATURA WHERE INDEXNO = ?"), {f})),
                  *Decimal::parse(d.toplam));
        EXPECT_EQ(alan(f, "YAZIILE"), yazi()) << "the words follow the new total";
        EXPECT_EQ(d.diger->currentData().toLongLong(), d.tanim) << "the other list shows the same choice";
        EXPECT_EQ(d.kaynak->currentData().toLongLong(), d.tanim);
        // The messages are compared as a whole list, so a second message fails the test just as a
        // wrong one does.
        QStringList metinler;
        for (const MessageRequest& m : std::as_const(mesajlar.shown))
            metinler << m.mesaj;
        EXPECT_EQ(metinler, QStringList{QString::fromUtf8(d.mesaj)});
    }
    saveShot(&form, QStringLiteral("edocs-invoice-withholding-chosen.png"));

    // "<Seçimsiz>" on a TEVKIFAT invoice: the save asks for a definition, the
    // header stays edited and both lists show the empty choice until the
    // user picks one or cancels.
    mesajlar.shown.clear();
    // Index 0 is the empty choice in both lists.
    sec(genis, 0);
    Dataset& h = form.document().header();
    EXPECT_TRUE(h.isEditing());
    ASSERT_EQ(mesajlar.shown.size(), 1);
    EXPECT_EQ(mesajlar.shown[0].mesaj, QStringLiteral("Tevkifat Oranı Giriniz"));
    // Read from the table: the refused save left the definition of the last choice in place.
    EXPECT_EQ(alan(f, "TEV_ORAN_ID"), QStringLiteral("7"));
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_EQ(genis->currentIndex(), 0);
    h.cancel();
    QApplication::processEvents();
    // Cancelling restores the stored definition, and both lists must follow although the user
    // touched only one.
    EXPECT_EQ(liste->currentData().toLongLong(), 7);
    EXPECT_EQ(genis->currentData().toLongLong(), 7);
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

// The centre list of the header, the SGK type list and the payment-means
// list drop down when the user enters them while the saved header is being
// changed, and stay closed while it is only shown.
TEST_F(EInvoicePanelTest, ListsDropDownWhenEnteredOnlyWhileTheHeaderIsChanged)
{
    MessageRecorder mesajlar;
    const qint64 f = fatura(1);
    // The SGK type is needed for the SGK block's button, which the test presses later.
    exec(QStringLiteral("UPDATE FATURA SET E_FATURA_TIPISI = 'SGK', E_FATURA_SENARYOSU = 'KAMU' WHERE INDEXNO = ?"), {f});
    TF_Fatura_Satis form;
    form.resize(1366, 768);
    form.show();
    form.activateWindow();
    // Focus changes reach the widgets only in an active window; without this wait the lists would
    // never be entered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.activate(OpenRequest{.key = QString::number(f)});
    QApplication::processEvents();
    auto* merkez = qobject_cast<QComboBox*>(form.headerFields().controlOf(QStringLiteral("S_MERKEZI")));
    auto* aciklama = form.headerFields().controlOf(QStringLiteral("ACIKLAMA"));
    auto* odemeSekli = form.findChild<QComboBox*>(QStringLiteral("odemeSekli"));
    auto* sgkTipi = form.findChild<QComboBox*>(QStringLiteral("sgkIlaveFaturaTipi"));
    // Checked together and up front, because the pointers are used without a further check below.
    ASSERT_TRUE(merkez && aciklama && odemeSekli && sgkTipi);
    // Whether the list is open once the focus has settled; it is closed again.
    const auto acik = [](QComboBox* c) {
        // The list may open through an event queued by the focus change, so the events are
        // processed twice before looking.
        QApplication::processEvents();
        QApplication::processEvents();
        const bool a = c->view()->isVisible();
        // Closed again, so the next check does not find a list left open by this one.
        c->hidePopup();
        QApplication::processEvents();
        return a;
    };
    // Enters a list as the Tab key would. The focus goes to the description box first, since
    // setting it on a widget that already has it brings no focus event.
    const auto gir = [&](QComboBox* c) {
        aciklama->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        c->setFocus(Qt::TabFocusReason);
        return acik(c);
    };
    Dataset& h = form.document().header();
    // Makes sure the first checks really run on a header that is only being shown.
    ASSERT_EQ(h.state(), Dataset::State::Browse);
    EXPECT_FALSE(gir(merkez)) << "browsing";
    form.findChild<QPushButton*>(QStringLiteral("odemeBilgileri"))->click();
    EXPECT_FALSE(acik(odemeSekli)) << "the payment block opened while browsing";
    // The same button again, so that the press made during editing opens the block anew.
    form.findChild<QPushButton*>(QStringLiteral("odemeBilgileri"))->click();

    h.edit();
    EXPECT_TRUE(gir(merkez));
    // A block opened while the header is changed focuses its list, which drops down.
    form.findChild<QPushButton*>(QStringLiteral("odemeBilgileri"))->click();
    EXPECT_TRUE(acik(odemeSekli));
    // Moves from the payment block straight to the SGK block; its type list must get the focus and
    // open.
    form.findChild<QToolButton*>(QStringLiteral("sgkBlokDugmesi"))->click();
    EXPECT_TRUE(acik(sgkTipi));
    // Entered once more with the block already open, so the list opens on focus and not just when
    // its block appears.
    EXPECT_TRUE(gir(sgkTipi));
    h.cancel();
    QApplication::processEvents();
    // The same list that opened a moment ago stays closed, which shows that the header's state is
    // asked at each entry and not remembered.
    EXPECT_FALSE(gir(sgkTipi)) << "browsing again";
    EXPECT_TRUE(mesajlar.errors.isEmpty()) << mesajlar.errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace darvo::test
