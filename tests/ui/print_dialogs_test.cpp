// The print dialogs driven as a user drives them: the output chooser, the
// design-file setup of the document kinds, the template designer and the
// slip layout editors.

#include "accounts/CariFisMetni.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "core/Session.h"
#include "report/PrintSetup.h"
#include "report/SlipLayouts.h"
#include "ui/report/FisParametreDialogs.h"
#include "ui/report/ReportView.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "ui/report/TF_Onizleme.h"
#include "ui/report/TF_Sablon_Tasarim.h"
#include "ui/report/TF_Yazdir.h"

#include "support/FirmFolder.h"
#include "support/MessageRecorder.h"

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace darvo;
using namespace darvo::report;
using darvo::accounts::CariFisParametre;

namespace {

// Builds a one-column list of sixty rows and lays it out with the default page settings. The
// chooser tests expect this to come out as two pages, so changing the row count or the column
// changes what they check. The result is shared and const, so several previews can hold the same
// document.
std::shared_ptr<const RenderedDocument> sampleDocument()
{
    Report r;
    auto rows = std::make_shared<TableSource>(QStringList{"AD"});
    for (int i = 0; i < 60; ++i)
        rows->addRow({QStringLiteral("Satır %1").arg(i)});
    r.main.source = rows;
    addColumns(r, {col(QStringLiteral("Ad"), QStringLiteral("AD"), 50)});
    return std::make_shared<const RenderedDocument>(layout(r));
}

// ------------------------------------------------------------ chooser

class Chooser : public ::testing::Test {
protected:
    // The dialog already exists when SetUp runs, so its hooks are replaced here, before show().
    // The tests then see the fixture's printers in the list, which means the list must be filled
    // no earlier than this.
    void SetUp() override
    {
        chooser.installedPrinters = [this] { return installed; };
        chooser.programPrinter = [this] { return current; };
        chooser.setProgramPrinter = [this](const QString& p) { current = p; };
        // Stands in for the file dialog: it records which output asked and hands back `answer`. An
        // empty answer, the starting value, plays the user who cancels.
        chooser.askFile = [this](YazdirmaSecimi o) {
            asked << o;
            return answer;
        };
        chooser.show();
    }
    // The order matters, because the printer test picks entries by index: 0 is Laser and 1 is the
    // printer that starts as the program's own.
    QStringList installed{QStringLiteral("Laser"), QStringLiteral("Muhasebe Epson")};
    QString current = QStringLiteral("Muhasebe Epson");
    QString answer;
    QList<YazdirmaSecimi> asked;
    // Declared last so that it is destroyed first, while the strings and lists its hooks reach
    // through `this` still exist.
    TF_Yazdir chooser{sampleDocument()};
};

TEST_F(Chooser, OpensOnALivePreviewAndEnterPreviews)
{
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Yazıcı Seçimi"));
    EXPECT_EQ(chooser.TrackBar1->value(), 26);
    // The slider and the preview must start from the same value, otherwise the first move of the
    // slider would make the page jump.
    EXPECT_EQ(chooser.QRPreview1->zoom(), 26);
    EXPECT_EQ(chooser.QRPreview1->pageCount(), 2);
    QStringList captions;
    for (SecimPaneli* p : chooser.paneller())
        captions << p->caption();
    // The other tests address panels by their place in this list: 3 is Excel, 6 is the
    // comma-separated file. The eighth panel has an empty caption but still counts.
    EXPECT_EQ(captions, (QStringList{"Ekrana", "Yazıcıya", "Resim Çevir", "Excel Cevir", "World Çevir", "PDF Çevir",
                                     "Comma Seperated", ""}));
    QTest::keyClick(&chooser, Qt::Key_Return);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.secim(), Ekrana);
}

TEST_F(Chooser, PointingAtAnotherPanelMakesEnterPrint)
{
    // The signal is emitted directly, so the test does not depend on where the real mouse pointer
    // is. The panel pointed at is a file output, yet Enter gives Yaziciya: once the screen panel
    // loses its highlight, Enter prints rather than taking the panel under the pointer.
    emit chooser.paneller()[4]->entered(5);
    EXPECT_FALSE(chooser.paneller()[0]->isHighlighted());
    QTest::keyClick(&chooser, Qt::Key_Return);
    EXPECT_EQ(chooser.secim(), Yaziciya);
}

TEST_F(Chooser, ACancelledSaveKeepsTheChooserOpenAndEscOutputsNothing)
{
    // `answer` is still empty here, so the click asks for a file once, with Excel, and gets none.
    // The chooser has to stay open for another choice, and the Esc that follows must not leave
    // Excel behind as the result.
    QTest::mouseClick(chooser.paneller()[3], Qt::LeftButton);
    EXPECT_EQ(asked, QList<YazdirmaSecimi>{Excel});
    EXPECT_TRUE(chooser.isVisible());
    QTest::keyClick(&chooser, Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.secim(), Hicbiri);
}

TEST_F(Chooser, AConfirmedFileChoosesItsOutput)
{
    // With a path returned, the click alone settles the choice: secim() gives the output and
    // dosya() the path, with no Enter needed.
    answer = QStringLiteral("/tmp/liste.csv");
    QTest::mouseClick(chooser.paneller()[6], Qt::LeftButton);
    EXPECT_EQ(chooser.secim(), Csv);
    EXPECT_EQ(chooser.dosya(), answer);
}

TEST_F(Chooser, ChoosingAPrinterMakesItTheProgramsOwn)
{
    // The suffix is added to the program's printer for display. The name handed to
    // setProgramPrinter is the bare one, as the check on `current` shows.
    EXPECT_EQ(chooser.ComboBox1->currentText(), QStringLiteral("Muhasebe Epson (Varsayılan)"));
    chooser.ComboBox1->setCurrentIndex(0);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test sends it itself.
    emit chooser.ComboBox1->activated(0);
    EXPECT_EQ(current, QStringLiteral("Laser"));
    // The choice rewrites both entries: Laser gains the suffix and the former printer loses it,
    // while the order of the list stays the same.
    EXPECT_EQ(chooser.ComboBox1->currentText(), QStringLiteral("Laser (Varsayılan)"));
    EXPECT_EQ(chooser.ComboBox1->itemText(1), QStringLiteral("Muhasebe Epson"));
}

// A preview asked for from a small window (a criteria dialog over the main
// frame) opens over the whole frame, not in the asker's size.
TEST(Preview, CoversTheMainFrameWhicheverWindowAsks)
{
    QWidget frame;
    frame.resize(1200, 700);
    frame.show();
    QDialog criteria(&frame);
    criteria.resize(420, 260);
    criteria.show();
    // The dialog is the case that matters, since its 420 by 260 must not become the preview's
    // size. The frame asking for itself must give the same result.
    for (QWidget* asker : {static_cast<QWidget*>(&criteria), &frame}) {
        QSize seen;
        // onizle() blocks until the preview is closed, so the check is queued beforehand and runs
        // inside the preview's own event loop. Queued afterwards, it would never be reached.
        QTimer::singleShot(0, [&] {
            // If no preview is the active modal window, `seen` keeps its invalid size of -1 by -1,
            // and the comparison below fails instead of passing unnoticed.
            if (auto* p = qobject_cast<TF_Onizleme*>(QApplication::activeModalWidget())) {
                seen = p->size();
                p->close();
            }
        });
        onizle(sampleDocument(), asker);
        EXPECT_EQ(seen, frame.size());
    }
}

// ------------------------------------------------------------ print setup

class PrintSetup : public ::testing::Test {
protected:
    // Opens the dialog for one document kind, with the temporary folder as the place for design
    // files. `user` carries the user's stored print settings and `own` a printer of the user's
    // own; both may be empty. The caller owns the dialog and has to drop it before the fixture
    // goes, since the hooks hold `this`.
    std::unique_ptr<TF_Dos_Yazdir> open(int kind, const KullaniciDokumAyarlari& user = {},
                                        const QString& own = QString())
    {
        auto d = std::make_unique<TF_Dos_Yazdir>(kind, QStringLiteral("Başlık"), user, own, folder.path());
        d->installedPrinters = [this] { return installed; };
        d->programPrinter = [this] { return current; };
        d->setProgramPrinter = [this](const QString& p) { current = p; };
        // Answers yes to each question and keeps its text, so a test can check both what was asked
        // and how often.
        d->confirm = [this](const QString& t) {
            confirmations << t;
            return true;
        };
        // Records the path instead of opening the designer, which would otherwise wait for a user.
        d->designer = [this](const QString& path) { designed << path; };
        d->show();
        return d;
    }
    void TearDown() override
    {
        // The handler is set outside the dialog and outlives it. The e-invoice test installs one
        // that refers to a local variable, so it must be cleared before another test can call it.
        // The session is a singleton and is reset for the same reason.
        setEFaturaIslemi({});
        Session::instance().reset();
    }
    QTemporaryDir folder;
    QStringList installed{QStringLiteral("Laser"), QStringLiteral("Epson")};
    QString current = QStringLiteral("Epson");
    QStringList confirmations, designed;
};

TEST_F(PrintSetup, EachKindProposesItsFileAndPrintType)
{
    // One document kind with the settings of its user, followed by what the freshly opened dialog
    // must show.
    struct Case {
        int kind;
        KullaniciDokumAyarlari user;
        QString file;
        int tur;
        bool designerButton;
        QString printer;
    };
    // Gives a printer but no file, so kind 1 falls back to its own file name, Fatura.Mvr, and to
    // the text print type.
    KullaniciDokumAyarlari invoice;
    invoice.columns.insert(QStringLiteral("YAZICI"), QStringLiteral("EPSON-LX"));
    KullaniciDokumAyarlari dispatch;
    dispatch.DOKUMTURU = Windows;
    // Kind 2 reads columns of its own for the file and the printer. The blanks around the name are
    // there to be trimmed: "  Irs2.Mvr " has to appear as Irs2.Mvr.
    dispatch.columns.insert(QStringLiteral("IRSALIYE_DOSYASI"), QStringLiteral("  Irs2.Mvr "));
    dispatch.columns.insert(QStringLiteral("YAZICI_IRS"), QStringLiteral("LPT2:"));
    // Sets only the file. DOKUMTURU stays at its default, yet kind 3 must come out as Windows.
    KullaniciDokumAyarlari order;
    order.columns.insert(QStringLiteral("SIPARIS_DOSYASI"), QStringLiteral("Benim.fr3"));
    // EPSON-LX is not among the installed printers and is still expected as the selection, so a
    // stored printer must not be lost when this machine lacks it. Kinds without a stored printer
    // show the program's, with its suffix. The second case separates two rules: the print type is
    // Windows, but the .Mvr file is a text layout and gets no designer button.
    const QList<Case> cases{
        {1, invoice, QStringLiteral("Fatura.Mvr"), MsDos, false, QStringLiteral("EPSON-LX")},
        {2, dispatch, QStringLiteral("Irs2.Mvr"), Windows, false, QStringLiteral("LPT2:")},
        {3, order, QStringLiteral("Benim.fr3"), Windows, true, QStringLiteral("Epson (Varsayılan)")},
        {13, {}, QStringLiteral("CariDurum.FR3"), Windows, true, QStringLiteral("Epson (Varsayılan)")},
        {24, {}, QStringLiteral("PartiLotluBarkot.FR3"), Windows, true, QStringLiteral("Epson (Varsayılan)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto d = open(c.kind, c.user);
        EXPECT_EQ(d->Dosya->text(), c.file);
        EXPECT_EQ(d->tur(), c.tur);
        EXPECT_EQ(d->FormuDuzenle->isVisible(), c.designerButton);
        // The number of copies is offered for Windows printing alone; a text print hides it.
        EXPECT_EQ(d->Adet->isVisible(), c.tur == Windows);
        EXPECT_EQ(d->EFaturaGrubu->isVisible(), c.kind == 1);
        EXPECT_EQ(d->Yazici->currentText(), c.printer);
    }
}

TEST_F(PrintSetup, APortSwitchesToTextAndAPrinterToWindows)
{
    // The last argument is the user's own printer, here a port. It is what the list returns to at
    // the end of this test.
    auto d = open(4, {}, QStringLiteral("LPT1:"));
    // setCurrentIndex() does not emit activated(), so both steps are needed to imitate a user's
    // choice.
    d->Yazici->setCurrentIndex(d->Yazici->findText(QStringLiteral("LPT2:")));
    emit d->Yazici->activated(d->Yazici->currentIndex());
    EXPECT_EQ(d->tur(), MsDos);
    EXPECT_FALSE(d->Adet->isVisible());

    // Only the signal is sent, with Laser's index. Laser becomes the program's printer and the
    // type turns to Windows, while the list is filled again and goes back to LPT1:, the user's own
    // printer.
    emit d->Yazici->activated(d->Yazici->findText(QStringLiteral("Laser")));
    EXPECT_EQ(d->tur(), Windows);
    EXPECT_TRUE(d->Adet->isVisible());
    EXPECT_EQ(current, QStringLiteral("Laser"));
    EXPECT_EQ(d->Yazici->currentText(), QStringLiteral("LPT1:")) << "the user's own printer is selected again";
    EXPECT_EQ(d->Yazici->itemText(0), QStringLiteral("Laser (Varsayılan)"));
}

TEST_F(PrintSetup, ConfirmingGivesTheChoice)
{
    auto d = open(3);
    // The path is put in double quotes on purpose: the confirmed choice must hold it without them.
    d->Dosya->setText(QStringLiteral("\"") + folder.filePath(QStringLiteral("Siparis.FR3")) + u'"');
    d->Adet->setValue(3);
    QTest::keyClick(d.get(), Qt::Key_F9);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Stops the test here if nothing was chosen, because the next line dereferences the optional.
    ASSERT_TRUE(d->secim().has_value());
    const DokumSecimi& s = *d->secim();
    EXPECT_EQ(s.DokumDosyasi, folder.filePath(QStringLiteral("Siparis.FR3")));
    EXPECT_EQ(s.DokumTuru, Windows);
    // The choice carries the text of the list entry as shown, suffix included, so whoever uses
    // DokumYazicisi has to expect the suffix.
    EXPECT_EQ(s.DokumYazicisi, QStringLiteral("Epson (Varsayılan)"));
    EXPECT_EQ(s.DokumAdedi, 3);
    // The temporary folder started out empty, so the file can only have been put there by the
    // dialog.
    EXPECT_TRUE(QFile::exists(s.DokumDosyasi)) << "the kind's default template is there the first time";
}

TEST_F(PrintSetup, EscOnAnInvoiceConfirmsTheEInvoiceStep)
{
    // Starts at -1, which differs from the expected button id 1, so a handler that is never called
    // shows up in the check.
    int started = -1;
    setEFaturaIslemi([&](int secim) { started = secim; });
    auto d = open(1);
    // The id of the checked button is what the handler receives, hence the 1 expected in
    // `started`.
    d->EFaturaSecimi->button(1)->setChecked(true);
    // Esc rejects the dialog but still runs the step for an invoice, after the question is
    // answered with yes. The two results are separate: the handler starts, and secim() stays
    // empty.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(confirmations, QStringList{QStringLiteral("FATURA TASLAĞA KAYIT EDİLİP GİB SİSTEMİNE GÖNDERİLECEKTİR  !!\n "
                                                         "Daha sonra ekleme,çıkarma,değişiklik yapılamaz.")});
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(d->secim().has_value()) << "nothing is printed";

    // Another kind closes with the same key. The count staying at 1 shows that no second question
    // was asked.
    auto other = open(13);
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_EQ(confirmations.size(), 1) << "only invoices have the step";
}

TEST_F(PrintSetup, TheDesignerOpensOnTheTemplateOrSaysItIsMissing)
{
    // Collects the message boxes raised from here on, so they neither wait for a click nor go
    // unchecked.
    test::MessageRecorder messages;
    auto d = open(13);
    // The kind's proposed file does not exist yet. The default template has to be written first,
    // and the designer then gets the full path inside the folder.
    d->formuDuzenle();
    EXPECT_EQ(designed, QStringList{folder.filePath(QStringLiteral("CariDurum.FR3"))});
    EXPECT_TRUE(QFile::exists(designed.first()));

    // This name is not the kind's own default, so no template is created for it. The designer must
    // stay closed and one message must say that the file cannot be reached.
    d->Dosya->setText(QStringLiteral("Baska.fr3"));
    d->formuDuzenle();
    EXPECT_EQ(designed.size(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].mesaj, QStringLiteral("Döküm Dosyasına Ulaşılamıyor. Lütfen Dosyayı Kontrol Ediniz."));

    d->Dosya->setText(QStringLiteral("Fatura.Mvr"));
    EXPECT_FALSE(d->FormuDuzenle->isVisible());
    // Called directly although the button is hidden: for a text layout the method itself must do
    // nothing, not even report an error.
    d->formuDuzenle();
    EXPECT_EQ(messages.shown.size(), 1) << "a text layout has no designer";
}

// ------------------------------------------------------------ templates

TEST(TemplatePrint, ATemplateNamingMissingDataShowsAnErrorAndPrintsNothing)
{
    test::MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CariTahsilatFisi.FR3"));
    ASSERT_TRUE(PrintKinds::ensureDefaultTemplate(23, path));
    // The source has no rows, so the complaint about it can only come from its list of field
    // names. The template also uses frxCari, which is not bound below, giving a second problem.
    auto head = std::make_shared<TableSource>(QStringList{"BB_BORDRONO", "BB_TARIH"}); // BB_ACIKLAMA missing
    EXPECT_FALSE(SablonYazdir(path, {{QStringLiteral("frxBordroBaslik"), head}}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].baslik, QStringLiteral("Hata"));
    // Both problems have to be in the one message, so the user learns everything at once instead
    // of one missing name per attempt.
    EXPECT_TRUE(messages.shown[0].mesaj.contains(QStringLiteral("\"frxBordroBaslik\" veri kümesinde \"BB_ACIKLAMA\" alanı yok.")));
    EXPECT_TRUE(messages.shown[0].mesaj.contains(QStringLiteral("\"frxCari\" veri kümesi bu döküme bağlı değil")));
}

TEST(TemplatePrint, TheDesignerChangesTextsAndFieldsAndSavesThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Adres_Etiket.FR3"));
    ASSERT_TRUE(PrintKinds::ensureDefaultTemplate(16, path));
    // Holds the fields the default template of kind 16 names, plus CARIKOD. problems() being empty
    // below depends on this list; CARIKOD shows that the field choices come from the bound
    // sources.
    auto card = std::make_shared<TableSource>(QStringList{"ADISOYADI", "ISADRES1", "ISADRES2", "ISILCE", "ISILGOS", "CARIKOD"});
    card->addRow({QStringLiteral("Gülşen Ağaoğlu"), QStringLiteral("Cumhuriyet Cad. 5"), QString(),
                  QStringLiteral("Konak"), QStringLiteral("İzmir"), QStringLiteral("120.007")});
    auto firm = std::make_shared<TableSource>(QStringList{"FIRMAADI"});
    firm->addRow({QStringLiteral("Çağlayan")});
    TF_Sablon_Tasarim w(path, {{QStringLiteral("frxVw_Cari_Kart"), card}, {QStringLiteral("frxSirket"), firm}});
    w.show();
    EXPECT_TRUE(w.problems().isEmpty());
    EXPECT_TRUE(w.fieldChoices().contains(QStringLiteral("frxVw_Cari_Kart.CARIKOD")));
    ASSERT_TRUE(w.Onizleme->document());
    EXPECT_TRUE(w.Onizleme->document()->pageText(0).startsWith(QStringLiteral("Gülşen Ağaoğlu")));

    // Selects the first item of the first band. The edits below apply to whatever is selected.
    w.select(0, 0);
    w.Metin->clear();
    // Typed key by key because the designer follows textEdited, which QLineEdit sends for typing
    // but not for text set by a program.
    QTest::keyClicks(w.Metin, QStringLiteral("Sn. "));
    w.Alanlar->setCurrentText(QStringLiteral("frxVw_Cari_Kart.ADISOYADI"));
    // Adds the chosen field after the typed text, in brackets, so the item becomes "Sn.
    // [frxVw_Cari_Kart.ADISOYADI]". The preview shows the value in its place before anything is
    // saved.
    QTest::mouseClick(w.AlanEkle, Qt::LeftButton);
    w.Punto->setValue(14);
    EXPECT_TRUE(w.Onizleme->document()->pageText(0).startsWith(QStringLiteral("Sn. Gülşen Ağaoğlu")));
    ASSERT_TRUE(w.kaydet());

    // Read again from disk, so the checks cover what was written and not what the designer holds
    // in memory.
    const Template saved = Template::load(path);
    EXPECT_EQ(saved.bands[0].items[0].text, QStringLiteral("Sn. [frxVw_Cari_Kart.ADISOYADI]"));
    EXPECT_EQ(saved.bands[0].items[0].style.size, 14);

    // A field the print does not bind shows at once.
    w.Metin->setText(QStringLiteral("[frxVw_Cari_Kart.YOK]"));
    // setText() does not send textEdited, so the signal is sent by hand to make the designer check
    // the new field.
    emit w.Metin->textEdited(w.Metin->text());
    EXPECT_EQ(w.problems(), QStringList{QStringLiteral("\"frxVw_Cari_Kart\" veri kümesinde \"YOK\" alanı yok.")});
    EXPECT_TRUE(w.Hatalar->isVisibleTo(&w));
}

// ------------------------------------------------------------ layout rows

class LayoutDialogs : public ::testing::Test {
protected:
    // Opens the fixture's firm database under a fixed connection name, which TearDown must free
    // for the next test.
    void SetUp() override
    {
        ConnectionParams p;
        p.databasePath = folder.firmPath();
        db = Connection::open(QStringLiteral("layout-dialogs"), p);
    }
    void TearDown() override
    {
        // The handle is emptied before the close, because Qt complains about a connection removed
        // while a QSqlDatabase copy still uses it.
        db = QSqlDatabase();
        Connection::close(QStringLiteral("layout-dialogs"));
    }
    test::FirmFolder folder;
    QSqlDatabase db;
};

TEST_F(LayoutDialogs, EveryDialogEditsItsTablesUnderItsRightsCode)
{
    // The class name is just the key for finding the layout. `code` is the rights code that must
    // be asked for when a row is changed.
    struct Case {
        const char* className;
        const char* caption;
        const char* code;
        QStringList tables;
    };
    // Each table becomes a page of the dialog, so the bank entry, with two tables, must show two
    // pages. The captions are compared exactly, including the double blank in "Banka  Parametre".
    const QList<Case> cases{
        {"TF_Stok_Fisi_Dokum_Parameter", "Stok Fişi Döküm Parametre", "a201", {"STOK_FIS_PARAMETRE"}},
        {"TF_Cari_Fis_Parametre", "Cari Fis Dokum Parametre", "a015", {"CARI_FIS_PARAMETRE"}},
        {"TF_Kasa_Fisi_Parametre", "Kasa Fişi Parametreleri", "a037", {"KASA_FISI_PARAMETRE"}},
        {"TF_CekSenet_Parametre", "Çek / Senet Parametreler", "a064", {"CEKSENET_ISLEMLERI_PARAMETRE"}},
        {"TF_Banka_Fis_Parametre", "Banka  Parametre", "a074", {"BANKA_BORDRO_PARAMETRE", "BANKA_CEKSENET_PARAMETRE"}},
        {"TF_Personel_Fis_Paremetre", "Personel Fiş Parametre", "a084", {"PERSONEL_FISI_PARAMETRE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        QStringList asked;
        const auto kind = PrintKinds::withLayout(QString::fromLatin1(c.className));
        ASSERT_TRUE(kind.has_value());
        // The rights check records the code joined with the letter and then allows it. The dialog
        // refers to `asked`, so it is deleted before the loop pass ends.
        auto* w = new TF_Fis_Parametre(*kind, db, [&](const QString& code, QChar letter) {
            asked << code + letter;
            return true;
        });
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        ASSERT_EQ(w->pageCount(), c.tables.size());
        for (int i = 0; i < c.tables.size(); ++i) {
            EXPECT_EQ(w->table(i)->table(), c.tables[i]);
            EXPECT_EQ(w->table(i)->recordCount(), 1) << "the first row comes with the database";
        }
        w->table()->edit();
        // Starting to edit asks once, for the code followed by D, as in "a201D". Opening the
        // dialog must not have asked anything before that.
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.code) + u'D'});
        w->close(); // closing while editing drops the change
        EXPECT_FALSE(w->table()->isEditing());
        delete w;
    }
}

// A layout names the columns of its table it edits, each once and in the
// table's order: the dialog lays them out in that order.
TEST_F(LayoutDialogs, EveryLayoutEditsColumnsOfItsTableOnceInTableOrder)
{
    int tables = 0;
    for (const PrintKind& kind : PrintKinds::all()) {
        for (const LayoutTable& t : kind.layout.tables) {
            SCOPED_TRACE(t.table);
            ++tables;
            // Qt returns an empty record for a table that does not exist, so a misspelt table name
            // stops the test here.
            const QSqlRecord record = db.record(QString::fromLatin1(t.table));
            ASSERT_FALSE(record.isEmpty());
            int last = -1;
            QStringList seen;
            for (const LayoutColumn& c : t.columns) {
                const QString column = QString::fromLatin1(c.column);
                EXPECT_FALSE(seen.contains(column)) << c.column;
                seen << column;
                // indexOf() gives -1 for an unknown column, and `last` starts at -1, so this one
                // comparison catches a missing column as well as one out of order. With positions
                // 4 and then 2, the second fails because 2 is not greater than 4.
                const int at = record.indexOf(column);
                EXPECT_GT(at, last) << c.column;
                last = std::max(last, at);
            }
        }
    }
    // Guards against loops that ran over nothing. The dialogs listed in the test above have seven
    // tables between them: five with one and the bank's with two.
    EXPECT_GE(tables, 7);
}

TEST_F(LayoutDialogs, AWidthTypedAndSavedIsWhatTheSlipReads)
{
    TF_Fis_Parametre w(*PrintKinds::withLayout(QStringLiteral("TF_Cari_Fis_Parametre")), db,
                       [](const QString&, QChar) { return true; });
    w.show();
    EXPECT_FALSE(w.Kaydet->isEnabled());
    QLineEdit* balance = w.edit(QStringLiteral("ONCEKI_BAKIYE"));
    ASSERT_NE(balance, nullptr);
    // Selects the stored value so that the typed digits replace it instead of joining it.
    balance->selectAll();
    QTest::keyClicks(balance, QStringLiteral("12"));
    EXPECT_TRUE(w.Kaydet->isEnabled());
    w.yazdirmaTipi()->setCurrentIndex(1);
    // Sent by hand, as setCurrentIndex() does not count as a user's choice; this is what carries
    // the new print type into the row.
    emit w.yazdirmaTipi()->activated(1);
    QTest::mouseClick(w.Kaydet, Qt::LeftButton);
    // Reads the row through the slip's own reader, so the test links the dialog's column names to
    // those the print-out uses.
    const CariFisParametre p = CariFisParametre::oku(db);
    EXPECT_EQ(p.ONCEKI_BAKIYE, 12);
    EXPECT_TRUE(isTextPrint(p.YAZDIRMA_TIPI));
    EXPECT_EQ(w.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hareket"));
}

TEST_F(LayoutDialogs, WithoutTheChangeRightTheRowCannotBeEdited)
{
    // Refuses the letter D and allows the others, so the row can be seen but not changed.
    TF_Fis_Parametre w(*PrintKinds::withLayout(QStringLiteral("TF_Cari_Fis_Parametre")), db,
                       [](const QString&, QChar letter) { return letter != u'D'; });
    w.show();
    QLineEdit* balance = w.edit(QStringLiteral("ONCEKI_BAKIYE"));
    balance->selectAll();
    QTest::keyClicks(balance, QStringLiteral("7"));
    EXPECT_FALSE(w.table()->isEditing());
    EXPECT_FALSE(w.Kaydet->isEnabled());
    // 15 is the value in a new firm database. The typed 7 must not have reached the table.
    EXPECT_EQ(CariFisParametre::oku(db).ONCEKI_BAKIYE, 15);
}

// The dialog stays open beside the slips: a printer added meanwhile is
// offered when the user comes back to it, and what the row holds stays.
TEST_F(LayoutDialogs, ThePrinterListIsFilledAgainWhenTheDialogIsActivated)
{
    QStringList installed{QStringLiteral("Laser")};
    TF_Fis_Parametre w(*PrintKinds::withLayout(QStringLiteral("TF_Kasa_Fisi_Parametre")), db,
                       [](const QString&, QChar) { return true; });
    w.installedPrinters = [&] { return installed; };
    w.programPrinter = [] { return QStringLiteral("Laser"); };
    w.show();
    // Waits until the window's real activation is over, so the refill checked below comes from the
    // event sent by the test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString stored = w.yazici()->currentText();
    auto offered = [&] {
        QStringList items;
        for (int i = 0; i < w.yazici()->count(); ++i)
            items << w.yazici()->itemText(i);
        return items;
    };
    EXPECT_EQ(offered(), QStringList{QStringLiteral("Laser (Varsayılan)")});

    installed << QStringLiteral("Epson");
    // sendEvent() delivers the event at once, so the list can be compared on the next line without
    // waiting.
    QEvent activated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&w, &activated);
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Laser (Varsayılan)"), QStringLiteral("Epson")}));
    // Filling a list again can easily move its selection or look like a change by the user.
    // Neither may happen: the text stays and the row does not go into editing.
    EXPECT_EQ(w.yazici()->currentText(), stored);
    EXPECT_FALSE(w.table()->isEditing());
}

// The designer over a letter a page per account: the lines' footer keeps
// its dataset, and "Yeni Sayfadan Başla" on the accounts' band decides
// whether each letter gets a page of its own, in the preview and the file.
TEST(TemplatePrint, TheDesignerSetsWhetherEachRowStartsAPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mutabakat.FR3"));
    ASSERT_TRUE(PrintKinds::ensureDefaultTemplate(5, path));
    const Template t = Template::load(path);
    int hesaplar = -1, altSon = -1;
    // Finds the bands by kind rather than by position, so the template may gain bands without
    // breaking the test. The accounts' band is the detail band that is not a sub-detail.
    for (int i = 0; i < t.bands.size(); ++i) {
        if (t.bands[i].kind == BandKind::Detail && !t.bands[i].subDetail)
            hesaplar = i;
        if (t.bands[i].kind == BandKind::SectionFooter)
            altSon = i;
    }
    ASSERT_GE(hesaplar, 0);
    ASSERT_GE(altSon, 0);
    ASSERT_TRUE(t.bands[hesaplar].newPage);
    auto firm = std::make_shared<TableSource>(
        QStringList{"FIRMAADI", "ADRESI1", "ADRESI2", "SEHIR", "TEL", "VERGIDAIRESI", "VERGINO"});
    firm->addRow({QStringLiteral("Çağlayan"), QString(), QString(), QString(), QString(), QString(), QString()});
    auto cari = std::make_shared<TableSource>(
        QStringList{"CARIKOD", "FIRMAUNVANI1", "FIRMAUNVANI2", "TARIH", "BAKIYE", "KURADI"});
    cari->addRow({QStringLiteral("A"), QStringLiteral("Ahmet"), QString(), QStringLiteral("20/05/2026"), 10, QStringLiteral("TL")});
    cari->addRow({QStringLiteral("B"), QStringLiteral("Bora"), QString(), QStringLiteral("20/05/2026"), 20, QStringLiteral("TL")});
    auto fatura = std::make_shared<TableSource>(QStringList{"CARIKOD", "FATURATIPI", "ADET", "TOPLAMFATURATUTARI"});
    // Only account B has an invoice line, so the letter for A is laid out with an empty sub-list.
    fatura->addRow({QStringLiteral("B"), QStringLiteral("BS"), 1, 5});
    TF_Sablon_Tasarim w(path, {{QStringLiteral("frxSirket"), firm},
                               {QStringLiteral("frxCariBaslik"), cari},
                               {QStringLiteral("MutabakatFatura"), fatura}});
    w.show();
    EXPECT_TRUE(w.problems().isEmpty()) << w.problems().join(u'\n').toStdString();
    ASSERT_TRUE(w.Onizleme->document());
    EXPECT_EQ(w.Onizleme->pageCount(), 2);

    // An item index of -1 selects the band itself, which makes the band's own settings available
    // for editing.
    w.select(altSon, -1);
    EXPECT_TRUE(w.BantVeriKumesi->isEnabled());
    EXPECT_EQ(w.BantVeriKumesi->currentText(), QStringLiteral("MutabakatFatura"));
    EXPECT_FALSE(w.BantYeniSayfa->isChecked());
    w.select(hesaplar, -1);
    EXPECT_TRUE(w.BantYeniSayfa->isChecked());
    // Two accounts gave two pages. Without the page break both letters fit on one, and the preview
    // must show this before the template is saved.
    w.BantYeniSayfa->setChecked(false);
    EXPECT_EQ(w.Onizleme->pageCount(), 1);
    ASSERT_TRUE(w.kaydet());
    const Template saved = Template::load(path);
    EXPECT_FALSE(saved.bands[hesaplar].newPage);
    // Changing one band must not cost another band its dataset when the file is written again.
    EXPECT_EQ(saved.bands[altSon].dataset, QStringLiteral("MutabakatFatura"));
}

} // namespace
