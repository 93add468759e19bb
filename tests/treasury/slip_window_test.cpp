// The shared slip window on the cash and bank slips: Ctrl+C in the grid,
// Alt+Down's currency and rate, the special codes offered, F9 as text and
// as the banded print-out, F10 through the registry; and the picker of the
// cheques lodged at a bank, marking with Space, F2 and Esc, behind the exit
// slip's cheque lines.

#include "BankSlipFirm.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"

#include "core/Pickers.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "report/Report.h"
#include "ui/report/ReportPainter.h"
#include "treasury/forms/BankaEvrakSecimFormu.h"
#include "treasury/forms/BankaFisFormu.h"
#include "treasury/forms/KasaFisFormu.h"
#include "ui/AreaRegistry.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace darvo::test {
namespace {

class SlipWindowTest : public BankSlipFirm {
protected:
    void SetUp() override
    {
        BankSlipFirm::SetUp();
        ConnectionParams p;
        p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        Connection::open(Connection::mainName(), p);
        Session::instance().reset();
        setRightsCheck([](const QString&, QChar) { return true; });
        setSilentRightsCheck([](const QString&, QChar) { return true; });
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        Pickers::registerWindow<LodgedItemPicker>({});
        registerForm(QStringLiteral("TF_Banka_Cikis_Fisi_Liste"), {});
        setRightsCheck({});
        setSilentRightsCheck({});
        setWarningSink({});
        Connection::close(Connection::mainName());
        BankSlipFirm::TearDown();
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    template <class Form>
    std::unique_ptr<Form> open(const OpenRequest& r)
    {
        auto f = std::make_unique<Form>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->turSor = [this](const QList<QPair<int, QString>>&, const QPoint&) {
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        f->resize(1100, 560);
        f->show();
        QApplication::setActiveWindow(f.get());
        f->activate(r);
        f->FormActivate();
        settle();
        return f;
    }
    // A new slip of the form's account saved with its note, and a first
    // line of `kind` being entered.
    static void startLine(SlipForm& f, const char* series, const QString& kind, QStringList& answers)
    {
        Document& d = f.document();
        d.header().setValue(d.spec().seriesField, QString::fromUtf8(series));
        d.header().setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Şubat tahsilatı"));
        d.proposeNumber();
        answers << kind;
        f.grid()->setFocus();
        settle();
    }
    QString told() const
    {
        QStringList out = warnings;
        for (const auto& r : msgs.shown)
            out << r.mesaj;
        return out.join(QLatin1Char('\n'));
    }
    QStringList warnings, answers;
    MessageRecorder msgs;
};

// Ctrl+C in the grid takes the slip's note as the line's description on
// the cash and the bank slips alike; outside the grid it does nothing.
TEST_F(SlipWindowTest, CtrlCInTheGridCopiesTheNoteIntoTheLine)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SlipForm>()> open;
        const char* series;
        const char* kind;
    };
    const Case cases[] = {
        {"cash", [this] { return std::unique_ptr<SlipForm>(open<TF_Kasa_Giris_Fisi>({.newRecord = true, .account = QStringLiteral("K1")})); },
         "KT", "5"},
        {"bank", [this] { return std::unique_ptr<SlipForm>(open<TF_Banka_Cikis_Fisi>({.newRecord = true, .account = QStringLiteral("B1")})); },
         "BÇ", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = c.open();
        startLine(*f, c.series, QString::fromLatin1(c.kind), answers);
        Dataset& l = f->document().lines();
        ASSERT_TRUE(l.isEditing()) << told().toStdString();
        l.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("eski"));
        // Outside the grid the key is not the slip's.
        QTest::keyClick(f->aciklama(), Qt::Key_C, Qt::ControlModifier);
        settle();
        EXPECT_EQ(l.text(QStringLiteral("ACIKLAMA")), QStringLiteral("eski"));
        f->grid()->setFocus();
        QTest::keyClick(f->grid(), Qt::Key_C, Qt::ControlModifier);
        settle();
        EXPECT_EQ(l.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Şubat tahsilatı"));
        l.setValue(QStringLiteral("TUTARI"), *Decimal::parse("10"));
        l.setValue(QStringLiteral("VADE"), QDate(2026, 3, 20));
        l.post();
        EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA FROM %1 WHERE ACIKLAMA = 'Şubat tahsilatı'")
                          .arg(QLatin1String(c.name) == QLatin1String("cash") ? QStringLiteral("KASA_FISI_HAREKET")
                                                                               : QStringLiteral("BANKA_BORDRO_HAREKET"))),
                  "Şubat tahsilatı");
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// Alt+Down in the amount or currency column takes a foreign currency and its
// rate; the lira, another column and a cheque line leave the line alone.
TEST_F(SlipWindowTest, AltDownPicksTheCurrencyOfABankLine)
{
    exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'USD')"));
    auto f = open<TF_Banka_Cikis_Fisi>({.newRecord = true, .account = QStringLiteral("B1")});
    std::pair<int, Decimal> cevap{1, *Decimal::parse("32.4512")};
    int soruldu = 0;
    f->kurSor = [&](const QDate& gun) {
        ++soruldu;
        EXPECT_EQ(gun, f->document().header().date(QStringLiteral("TARIH")));
        return cevap;
    };
    startLine(*f, "BÇ", QStringLiteral("3"), answers);
    Dataset& l = f->document().lines();
    ASSERT_TRUE(l.isEditing()) << told().toStdString() << " header " << int(f->document().header().state())
                               << " key " << f->document().header().text(QStringLiteral("INDEXNO")).toStdString()
                               << " lines " << l.recordCount() << " answers left " << answers.size()
                               << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    auto altDown = [&](const char* alan) {
        f->grid()->setCurrentIndex(f->linesModel()->index(l.recNo(), f->linesModel()->columnOf(QString::fromLatin1(alan))));
        f->grid()->setFocus();
        QTest::keyClick(f->grid(), Qt::Key_Down, Qt::AltModifier);
        settle();
    };
    altDown("ACIKLAMA");
    EXPECT_EQ(soruldu, 0) << "not the amount or currency column";
    cevap = {0, *Decimal::parse("1")};
    altDown("TUTARI");
    EXPECT_EQ(soruldu, 1);
    EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), 0) << "the lira leaves the line";
    EXPECT_TRUE(l.isNull(QStringLiteral("PARAKUR")));
    cevap = {1, *Decimal::parse("32.4512")};
    altDown("PARABIRIMI");
    EXPECT_EQ(l.toInt(QStringLiteral("PARABIRIMI")), 1);
    EXPECT_EQ(l.decimal(QStringLiteral("PARAKUR")), *Decimal::parse("32.4512"));
}

// The special code offers the slip special codes; a chosen one is saved.
TEST_F(SlipWindowTest, TheBankSlipsSpecialCodeOffersTheSlipCodes)
{
    exec(QStringLiteral("INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('MAAŞ')"));
    exec(QStringLiteral("INSERT INTO BORDRO_OZELKODLARI (OZELKOD) VALUES ('KİRA')"));
    auto f = open<TF_Banka_Giris_Fisi>({.newRecord = true, .account = QStringLiteral("B1")});
    QComboBox* ozel = f->ozelKod();
    QStringList kodlar;
    for (int i = 0; i < ozel->count(); ++i)
        kodlar << ozel->itemText(i);
    EXPECT_EQ(kodlar, (QStringList{QStringLiteral("KİRA"), QStringLiteral("MAAŞ")}));
    ozel->setFocus();
    ozel->setCurrentIndex(1);
    emit ozel->activated(1);
    f->document().header().setValue(QStringLiteral("BORNOSOL"), QStringLiteral("BG"));
    f->document().proposeNumber();
    f->document().header().post();
    EXPECT_EQ(one(QStringLiteral("SELECT OZELKOD FROM BANKA_BORDRO WHERE BORNOSOL = 'BG'")), "MAAŞ");
    // A code typed freely is kept too.
    EXPECT_TRUE(ozel->isEditable());
}

// F9 with the text layout sends the slip's lines in the layout's widths; the
// number is cut to its width and padded to the left block (SOLBOSLUK 20,
// FISNO 5: KL123 and 15 blanks); a total width of 0 leaves the total out.
TEST_F(SlipWindowTest, F9PrintsTheExitSlipAsTextInTheLayoutsWidths)
{
    exec(QStringLiteral("UPDATE BANKA_BORDRO_PARAMETRE SET YAZDIRMA_TIPI = 1, SOLBOSLUK = 20, FISNO = 5, "
                        "TARIH = 10, BANKAKODU = 4, BANKAADI = 8, OZELKOD = 3, FISNOTU = 8, TOPLAMTUTAR = 0, "
                        "TIPI = 6, PORFOYNO = 4, ACIKLAMA = 6, VADE = 10, TUTAR = 8, PBIRIMI = 3, PARAKURU = 5, "
                        "NETTUTAR = 8, SATIRSAYISI = 15"));
    exec(QStringLiteral("UPDATE BANKA_HAREKET_TIPLERI SET ADI = 'Dekont' WHERE TIP = 3"));
    const qint64 fis = slip(2, QStringLiteral("KL"), 12345);
    exec(QStringLiteral("UPDATE BANKA_BORDRO SET OZELKOD = 'OK1', TARIH = '2026-03-10' WHERE INDEXNO = ?"), {fis});
    line(fis, 3, QStringLiteral("X9"), "1234.5", QDate(2026, 4, 1));
    auto f = open<TF_Banka_Cikis_Fisi>({.key = QStringLiteral("KL12345")});
    QList<QByteArray> gonderilen;
    f->metinGonder = [&](const textprint::TextDocument& d) { gonderilen << d.bytes(); };
    f->dokumGoster = [](const report::Report&) { ADD_FAILURE() << "the banded print-out was shown"; };
    f->aciklama()->setFocus();
    QTest::keyClick(f->aciklama(), Qt::Key_F9);
    settle();
    ASSERT_EQ(gonderilen.size(), 1);
    const QByteArray on("\x1B\x0F\x0D");
    auto bos = [](int n) { return QByteArray(n, ' '); };
    QByteArray beklenen;
    auto satir = [&](const QByteArray& s) { beklenen += on + s + "\r\n"; };
    // Turkish letters in code page 857 (capital Ş as S).
    satir("    Banka \x80\x8Dk\x8D\x9F Fi\x9Fi");
    satir("FisNo   : KL123" + bos(15) + "Tarih    : 10/03/2026");
    satir("Cari Kod: B1" + bos(18) + "Ozel Kod : OK1");
    satir("Cari Ad : Ziraat" + bos(14) + "Fis Notu : FIS NOTU");
    satir("");
    EXPECT_TRUE(gonderilen.first().startsWith(beklenen)) << gonderilen.first().toStdString();
    // One line row, an empty line, no total line, and blank lines up to 15
    // (the slip's one line plus 12 leaves two).
    const QList<QByteArray> satirlar = gonderilen.first().split('\n');
    EXPECT_TRUE(satirlar.value(6).startsWith(on + "Dekont X9   "));
    EXPECT_TRUE(satirlar.value(6).contains("1,234.50"));
    EXPECT_EQ(gonderilen.first().count("Toplam"), 0);
    EXPECT_EQ(satirlar.size() - 1, 6 + 1 + 1 + 2);
}

// F9 with the banded layout previews the saved slip: its title by kind, its
// lines and its own total; a slip being changed prints nothing.
TEST_F(SlipWindowTest, F9ShowsTheBandedPrintOutOfTheSavedSlip)
{
    const qint64 fis = slip(2, QStringLiteral("BÇ"), 7);
    line(fis, 3, QStringLiteral("X1"), "100");
    line(fis, 3, QStringLiteral("X2"), "23.45");
    auto f = open<TF_Banka_Cikis_Fisi>({.key = QStringLiteral("BÇ7")});
    QStringList metinler;
    int gosterilen = 0;
    f->dokumGoster = [&](const report::Report& r) {
        ++gosterilen;
        const report::RenderedDocument doc = report::layout(r);
        if (const QString dir = qEnvironmentVariable("DARVO_SHOTS_DIR"); !dir.isEmpty() && doc.pageCount() > 0)
            report::pageImage(doc, 0, 96).save(dir + QStringLiteral("/banka_bordro_dokum.png"));
        for (const auto& sayfa : doc.pages)
            for (const auto& oge : sayfa.items)
                metinler << doc.textOf(oge).trimmed();
    };
    f->metinGonder = [](const textprint::TextDocument&) { ADD_FAILURE() << "the text was sent"; };
    f->aciklama()->setFocus();
    QTest::keyClick(f->aciklama(), Qt::Key_F9);
    settle();
    ASSERT_EQ(gosterilen, 1);
    EXPECT_TRUE(metinler.contains(QStringLiteral("Banka Tahsilat Fişi"))) << metinler.join(QLatin1Char('|')).toStdString();
    for (const char* t : {"X1", "X2", "100.00", "23.45", "123.45", "BÇ7", "Ziraat", "Kızılay", "12345"})
        EXPECT_TRUE(metinler.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(metinler.contains(QStringLiteral("Genel Toplam :"))) << "one slip has its own total only";

    f->document().header().edit();
    QTest::keyClick(f->aciklama(), Qt::Key_F9);
    settle();
    EXPECT_EQ(gosterilen, 1);
}

// F10 opens the kind's slip list through the registry; without it the user
// is told the window is missing.
TEST_F(SlipWindowTest, F10OpensTheSlipListByItsName)
{
    auto f = open<TF_Banka_Cikis_Fisi>({.newRecord = true, .account = QStringLiteral("B1")});
    f->aciklama()->setFocus();
    QTest::keyClick(f->aciklama(), Qt::Key_F10);
    settle();
    EXPECT_TRUE(told().contains(QStringLiteral("Banka Çıkış Fişi Liste"))) << told().toStdString();
    QStringList acilan;
    registerForm(QStringLiteral("TF_Banka_Cikis_Fisi_Liste"), [&](const MenuCall& c) { acilan << c.formClass; });
    QTest::keyClick(f->aciklama(), Qt::Key_F10);
    settle();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("TF_Banka_Cikis_Fisi_Liste")});
}

// The lodged-cheque picker lists the bank's status-3 cheques only, counts
// and sums them, marks with Space in marking order, hands the marks back
// with F2 and nothing with Esc.
TEST_F(SlipWindowTest, TheLodgedChequePickerMarksTakesAndCancels)
{
    exec(QStringLiteral("UPDATE CEKLER_ALINAN SET CEKDURUMU = 3, VERILENBANKAKODU = 'B1'"));
    cheque(104, "999.00", QDate(2026, 4, 2), 3, QStringLiteral("B2"));
    cheque(105, "5.00", QDate(2026, 4, 3), 1, QStringLiteral("B1"));
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "F2");
        TF_Banka_Cek_Arama w(m_db, QStringLiteral("B1"), QStringLiteral("Ziraat"));
        w.show();
        settle();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Çek Arama"));
        EXPECT_EQ(w.IlgiliBanka->text(), QStringLiteral("Ziraat"));
        EXPECT_EQ(w.KayitSayisi->text(), QStringLiteral("Listelenen Kayıt Sayısı : 3"));
        EXPECT_EQ(w.Toplam->text(), QStringLiteral("Toplam Tutar : 390.50"));
        // Sorted by due date: 103 (1 March), 101 (9 April), 102 (20 May).
        w.Liste->setFocus();
        for (int row : {2, 0, 1, 1, 1}) {
            w.Liste->setCurrentIndex(w.Liste->model()->index(row, 0));
            QTest::keyClick(w.Liste, Qt::Key_Space);
        }
        EXPECT_EQ(w.SecilenSayisi->text(), QStringLiteral("Seçilen Kayıt Sayısı : 3"));
        EXPECT_EQ(w.SecilenToplam->text(), QStringLiteral("Seçilen Toplam Tutar : 390.50"));
        QTest::keyClick(w.Liste, esc ? Qt::Key_Escape : Qt::Key_F2);
        settle();
        EXPECT_FALSE(w.isVisible());
        if (esc) {
            EXPECT_TRUE(w.chosenItems().isEmpty());
            continue;
        }
        QStringList nolar;
        for (const SecilenEvrak& e : w.chosenItems())
            nolar << e.anahtar;
        EXPECT_EQ(nolar, (QStringList{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("101")}));
        EXPECT_EQ(w.chosenItems().first().tutar, QStringLiteral("250.50"));
    }
}

// On the exit slip a cheque line opens the picker of the slip's bank; three
// marked cheques become three lines, with no empty fourth, and go back to
// the portfolio; Esc in the picker adds nothing.
TEST_F(SlipWindowTest, ThreeChequesPickedOnTheExitSlipMakeThreeLines)
{
    const qint64 giris = slip(1, QStringLiteral("BG"), 1);
    for (const char* no : {"101", "102", "103"})
        line(giris, 1, QString::fromLatin1(no), "0");
    ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE CEKDURUMU = 3 AND VERILENBANKAKODU = 'B1'")),
              "3");
    Pickers::registerWindow<LodgedItemPicker>(&BankaEvrakSecimFormu::sec);
    auto f = open<TF_Banka_Cikis_Fisi>({.newRecord = true, .account = QStringLiteral("B1")});
    Document& d = f->document();

    // The picker, once open, is answered with keys: Esc the first time,
    // then every row marked and F2.
    bool kapat = true;
    QString baslik, isaretli;
    int satirSayisi = -1;
    std::function<void()> cevapla = [&] {
        auto* w = qobject_cast<BankaEvrakSecimFormu*>(QApplication::activeModalWidget());
        if (!w) {
            QTimer::singleShot(20, cevapla);
            return;
        }
        baslik = w->windowTitle();
        QApplication::setActiveWindow(w);
        w->Liste->setFocus();
        if (kapat) {
            QTest::keyClick(w->Liste, Qt::Key_Space);
            QTest::keyClick(w->Liste, Qt::Key_Escape);
            return;
        }
        for (int r = 0; r < w->Liste->model()->rowCount(); ++r) {
            w->Liste->setCurrentIndex(w->Liste->model()->index(r, 0));
            QTest::keyClick(w->Liste, Qt::Key_Space);
        }
        satirSayisi = w->Liste->model()->rowCount();
        isaretli = w->SecilenSayisi->text();
        saveShot(w, QStringLiteral("banka_cek_arama.png"));
        QTest::keyClick(w->Liste, Qt::Key_F2);
    };
    // A new cheque line opens the picker on entering its column: Esc.
    QTimer::singleShot(0, cevapla);
    startLine(*f, "BÇ", QStringLiteral("1"), answers);
    settle();
    EXPECT_EQ(baslik, QStringLiteral("Çek Arama"));
    EXPECT_EQ(d.savedLineCount(), 0);
    ASSERT_TRUE(d.lines().isEditing()) << told().toStdString();

    kapat = false;
    QTimer::singleShot(0, cevapla);
    EXPECT_TRUE(f->fis().ilgiliSec());
    settle();
    EXPECT_EQ(satirSayisi, 3);
    EXPECT_EQ(isaretli, QStringLiteral("Seçilen Kayıt Sayısı : 3"));
    EXPECT_EQ(d.savedLineCount(), 3);
    EXPECT_FALSE(d.lines().isEditing()) << "no empty fourth line";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) || '|' || SUM(TUTARI) FROM BANKA_BORDRO_HAREKET H "
                                 "JOIN BANKA_BORDRO B ON B.INDEXNO = H.LINEINDEX WHERE B.BORDROTIPI = 2")),
              "3|390.50");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CEKLER_ALINAN WHERE CEKDURUMU = 3")), "0");
    EXPECT_EQ(d.header().decimal(QStringLiteral("TOPLAMTUTAR")), *Decimal::parse("390.50"));
    saveShot(f.get(), QStringLiteral("banka_cikis_fisi_cekler.png"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace darvo::test
