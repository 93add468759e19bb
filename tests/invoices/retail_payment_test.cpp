// The retail sale's payment over a real firm database: the dialog's rules,
// cash and card collections written as one "PT" slip with its line, the
// card's bank account known before anything is written, the next sale, the
// day report per user, the receipt template, a sale paid while the receipt
// file is missing, and the settings window.

#include "stock/ScriptedPort.h"
#include "stock/StockFirm.h"

#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "invoices/ParakendeOdeme.h"
#include "invoices/ParakendeSatis.h"
#include "invoices/forms/TF_Fatura_Satis_parakende.h"
#include "invoices/forms/TF_Fatura_parakende_ayarlar.h"
#include "invoices/forms/TF_Parakende_Satis_Odeme.h"
#include "report/PrintKinds.h"
#include "report/Template.h"
#include "stock/StockPicks.h"
#include "stock/StokFisDokum.h"
#include "support/MessageRecorder.h"
#include "support/Shots.h"
#include "ui/report/TF_Dos_Yazdir.h"
#include "accounts/AccountSlipPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace darvo::test {
namespace {

using namespace invoices;

// Runs `act` on the modal dialog T once it is shown (waits up to 5 s).
template <class T>
void whenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d && ++*tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (d && d->isVisible())
            act(d);
    });
    timer->start(10);
}

class RetailPaymentTest : public StockFirm {
protected:
    void SetUp() override
    {
        StockFirm::SetUp();
        Session::instance().reset();
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1) VALUES ('PESIN', 'Peşin Müşteri')"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)"));
        exec(QStringLiteral("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K3', 'Pos Kasa', 3, 0)"));
        exec(QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA) "
                            "VALUES (1, 'B1', 'Ziraat', 'Moda', '123', 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA) "
                            "VALUES (2, 'B2', 'Vakıf', 'Kadıköy', '456', 1)"));
        exec(QStringLiteral("INSERT INTO BANKA (INDEXNO, BANKAKODU, BANKAADI, VISA) VALUES (3, 'B3', 'Mevduat', 0)"));
        exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET NAKIT_KASA = 'K1', VIZA_KASA = 'K3', "
                            "VARSAYILAN_MUSTERI = 'PESIN'"));
        exec(QStringLiteral("UPDATE OR INSERT INTO USERS (USERNAME) VALUES ('ALI') MATCHING (USERNAME)"));
        Session::instance().AktifKullanici = QStringLiteral("ALI");
        addStock(QStringLiteral("S1"));
        exec(QStringLiteral("UPDATE STOK SET STOKAD = 'Ekmek', SATISFIYATI1 = '24.50', ZORUNLUMIKTAR = 1, "
                            "BARKODNO = '111' WHERE STOKKODU = 'S1'"));
        move(QStringLiteral("S1"), 1, "100", 0, 0, 0);
    }
    void TearDown() override
    {
        Pickers::registerWindow<CardAccountPicker>({});
        Pickers::registerWindow<stock::StockPicker>({});
        StockFirm::TearDown();
    }

    // A sale of `adet` loaves (24.50 each) on the retail rules.
    struct Satis {
        std::unique_ptr<Document> belge;
        std::unique_ptr<ParakendeSatis> satis;
    };
    Satis satis(ScriptedPort& port, int adet)
    {
        Satis s;
        s.belge = ParakendeSatis::belgeOlustur(m_db);
        s.satis = std::make_unique<ParakendeSatis>(*s.belge, port);
        s.belge->open();
        s.belge->activate(true);
        for (int i = 0; i < adet; ++i)
            EXPECT_TRUE(s.satis->barkod(QStringLiteral("111")).eklendi);
        return s;
    }
    static Odeme nakit(const char* alinan)
    {
        return {OdemeTuru::Nakit, QStringLiteral("K1"), QStringLiteral("Nakit Tahsilat"), *Decimal::parse(alinan)};
    }
    std::string bordrolar() const
    {
        return one(QStringLiteral("SELECT COALESCE(LIST(BORDRONO || ':' || CARIKOD || ':' || OLUSTURAN || ':' || "
                                  "CAST(TOPLAMTUTAR AS NUMERIC(9,2)) || ':' || CAST(NAKITTOPLAM AS NUMERIC(9,2)) || ':' "
                                  "|| CAST(VISATOPLAM AS NUMERIC(9,2)), ','), '') FROM (SELECT * FROM CARI_BORDRO "
                                  "WHERE BORDROTIPI = 1 ORDER BY INDEXNO)"));
    }
    std::string satirlari(qint64 bordro) const
    {
        return one(QStringLiteral("SELECT COALESCE(LIST(ISLEMKODU || ':' || COALESCE(KASAKODU, '-') || ':' || "
                                  "CAST(TUTARI AS NUMERIC(9,2)) || ':' || COALESCE(PORTFOYNO, '-') || ':' || "
                                  "COALESCE(ACIKLAMA, '-'), ','), '') FROM (SELECT * FROM CARI_BORDRO_HAREKET "
                                  "WHERE LINEINDEX = ? ORDER BY INDEXNO)"),
                   {bordro});
    }
    // A collection slip of one cash line written as any slip would be.
    void tahsilat(const QString& kullanici, const QString& seri, int no, const QDate& gun, const char* tutar)
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD, TARIH, "
                                         "OLUSTURAN) VALUES (1, ?, ?, 'PESIN', ?, ?) RETURNING INDEXNO"),
                          {seri, no, QDateTime(gun, QTime(0, 0)), kullanici});
        q.next();
        exec(QStringLiteral("INSERT INTO CARI_BORDRO_HAREKET (LINEINDEX, ISLEMKODU, KASAKODU, TUTARI, VADE) "
                            "VALUES (?, 0, 'K1', ?, ?)"),
             {q.value(0), QString::fromLatin1(tutar), QDateTime(gun, QTime(0, 0))});
    }
};

// The dialog: change is received minus total; a received amount below the
// total or of 0 is refused and the dialog stays open; the quick buttons set
// the amount; a card pays the total as it is.
TEST_F(RetailPaymentTest, TheDialogReckonsTheChangeAndRefusesTooLittle)
{
    struct Vaka {
        const char* alinan;
        const char* toplam;
        const char* paraUstu;
        QString engel;
    };
    const Vaka durumlar[] = {
        {"100", "73.50", "26.50", {}},
        {"73.50", "73.50", "0.00", {}},
        {"50", "73.50", "-23.50", kucukAlinanMesaji()},
        {"0", "0", "0.00", sifirAlinanMesaji()},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.alinan);
        const Decimal alinan = *Decimal::parse(d.alinan), toplam = *Decimal::parse(d.toplam);
        EXPECT_EQ(paraUstu(alinan, toplam).round(2).toString(), QString::fromLatin1(d.paraUstu));
        EXPECT_EQ(odemeKontrolu(alinan, toplam), d.engel);
    }

    MessageRecorder messages;
    OdemeOnerisi o;
    o.toplam = *Decimal::parse("73.50");
    o.alinan = o.toplam;
    o.kasaKodu = QStringLiteral("K1");
    o.aciklama = QStringLiteral("Nakit Tahsilat");
    TF_Parakende_Satis_Odeme dialog(o);
    dialog.show();
    dialog.hizliDugme(100)->click();
    EXPECT_EQ(dialog.alinan()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.paraUstu()->text(), QStringLiteral("26.50"));
    dialog.hizliDugme(50)->click();
    EXPECT_EQ(dialog.alinan()->text(), QStringLiteral("50")) << "set, not added";
    dialog.tamamla()->click();
    EXPECT_EQ(dialog.result(), 0) << "refused: still open";
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{kucukAlinanMesaji()});
    dialog.hizliDugme(100)->click();
    // Cash without a cash box would be in no cash book: refused too.
    dialog.kasa()->clear();
    dialog.tamamla()->click();
    EXPECT_EQ(dialog.result(), 0) << "no cash box: still open";
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), (QStringList{kucukAlinanMesaji(), kasaYokMesaji()}));
    dialog.kasa()->setText(QStringLiteral("K1"));
    dialog.tamamla()->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.odeme().alinan.toString(), QStringLiteral("100"));
    EXPECT_EQ(dialog.odeme().kasaKodu, QStringLiteral("K1"));

    o.tur = OdemeTuru::Visa;
    o.alinanDegistirilir = false;
    o.kasaDegistirilemez = true;
    TF_Parakende_Satis_Odeme kart(o);
    EXPECT_TRUE(kart.alinan()->isReadOnly());
    EXPECT_FALSE(kart.hizliDugme(20)->isEnabled());
    EXPECT_TRUE(kart.kasa()->isReadOnly());
}

// A cash payment: one "PT" collection slip of the customer for the sale's
// total, made by the user, with one cash line into the dialog's box; the
// database posts the account and the cash box and closes the sale's debt;
// the next sale starts. Numbers follow the largest of the series over both
// slip kinds.
TEST_F(RetailPaymentTest, ACashPaymentWritesOneCollectionSlipAndStartsTheNextSale)
{
    exec(QStringLiteral("INSERT INTO CARI_BORDRO (BORDROTIPI, BORNOSOL, BORNOSAG, CARIKOD) VALUES (2, 'PT', 6, 'PESIN')"));
    ScriptedPort port;
    Satis s = satis(port, 3);
    const auto fis = s.satis->odenecekFis();
    ASSERT_TRUE(fis);
    const std::string fisNo = one(QStringLiteral("SELECT FISSAG FROM STOK_FIS WHERE INDEXNO = ?"), {*fis});

    const OdemeOnerisi o = odemeOnerisi(m_db, *fis, OdemeTuru::Nakit, s.satis->ayarlar());
    EXPECT_EQ(o.toplam.toString(2), QStringLiteral("73.50"));
    EXPECT_EQ(o.cariAdi, QStringLiteral("Peşin Müşteri"));
    EXPECT_EQ(o.kasaKodu, QStringLiteral("K1"));
    EXPECT_EQ(o.aciklama, QStringLiteral("Nakit Tahsilat"));
    EXPECT_EQ(o.kullanici, QStringLiteral("ALI"));
    EXPECT_EQ(odemeOnerisi(m_db, *fis, OdemeTuru::Visa, s.satis->ayarlar()).kasaKodu, QStringLiteral("K3"));

    // Too little, and cash without a cash box, are refused by the rules
    // too, and write nothing.
    EXPECT_FALSE(s.satis->ode(*fis, nakit("50"), {}));
    Odeme kasasiz = nakit("100");
    kasasiz.kasaKodu.clear();
    EXPECT_FALSE(s.satis->ode(*fis, kasasiz, {}));
    EXPECT_EQ(port.warningTexts(), (QStringList{kucukAlinanMesaji(), kasaYokMesaji()}));
    EXPECT_EQ(bordrolar(), "");

    const auto bordro = s.satis->ode(*fis, nakit("100"), {});
    ASSERT_TRUE(bordro);
    EXPECT_EQ(bordrolar(), "PT7:PESIN:ALI:73.50:73.50:0.00");
    EXPECT_EQ(one(QStringLiteral("SELECT ACIKLAMA || ':' || RESMI || ':' || IIF(TARIH = CURRENT_DATE, 'bugün', 'başka') "
                                 "FROM CARI_BORDRO WHERE INDEXNO = ?"),
                  {*bordro}),
              "TAHSİLAT MAKBUZU:1:bugün");
    EXPECT_EQ(satirlari(*bordro), "0:K1:73.50:-:Nakit Tahsilat");
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(SUM(BORC) AS NUMERIC(9,2)) FROM KASA_HAREKET WHERE KASAKODU = 'K1'")),
              "73.50");
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(KALANTUTAR AS NUMERIC(9,2)) FROM STOK_FIS WHERE INDEXNO = ?"), {*fis}),
              "0.00")
        << "the collection paid the sale";

    // The next sale: a new slip in the series, nothing on it.
    Dataset& h = s.belge->header();
    EXPECT_EQ(h.state(), Dataset::State::Insert);
    EXPECT_EQ(h.toLongLong(QStringLiteral("FISSAG")), std::stoll(fisNo) + 1);
    EXPECT_EQ(h.text(QStringLiteral("CARIKOD")), QStringLiteral("PESIN"));
    EXPECT_TRUE(s.belge->lines().isEmpty());
    const std::string fisler = one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS"));
    EXPECT_FALSE(s.satis->odenecekFis()) << "a sale without items has nothing to pay";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM STOK_FIS")), fisler) << "and no empty slip is written";

    // The second sale's collection takes the next number.
    EXPECT_TRUE(s.satis->barkod(QStringLiteral("111")).eklendi);
    const auto fis2 = s.satis->odenecekFis();
    ASSERT_TRUE(fis2);
    EXPECT_NE(*fis2, *fis);
    ASSERT_TRUE(s.satis->ode(*fis2, nakit("24.50"), {}));
    EXPECT_EQ(bordrolar(), "PT7:PESIN:ALI:73.50:73.50:0.00,PT8:PESIN:ALI:24.50:24.50:0.00");
}

// A card payment: the bank account of the settings with its name, branch
// and account number, or, without one, the card bank picker, asked before
// anything is written; no choice writes nothing and the sale stays open.
TEST_F(RetailPaymentTest, ACardPaymentKnowsItsBankBeforeWriting)
{
    struct Vaka {
        const char* ne;
        QString visaBanka;
        std::optional<KartBankasi> secilen; // the picker's answer
        bool soruldu;
        std::string satir; // the line written; empty: nothing written
    };
    const Vaka durumlar[] = {
        {"the settings' bank", QStringLiteral("B1"), std::nullopt, false, "5:K3:49.00:B1:Ziraat / Moda / 123"},
        {"no bank set, picker cancelled", QString(), std::nullopt, true, ""},
        {"no bank set, picker chose", QString(), KartBankasi{QStringLiteral("B2"), QStringLiteral("B2 / Vakıf")}, true,
         "5:K3:49.00:B2:B2 / Vakıf"},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.ne);
        exec(QStringLiteral("DELETE FROM CARI_BORDRO"));
        exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET VISA_BANKA = ?"),
             {d.visaBanka.isEmpty() ? QVariant() : QVariant(d.visaBanka)});
        ScriptedPort port;
        Satis s = satis(port, 2);
        const auto fis = s.satis->odenecekFis();
        ASSERT_TRUE(fis);
        const OdemeOnerisi o = odemeOnerisi(m_db, *fis, OdemeTuru::Visa, s.satis->ayarlar());
        EXPECT_FALSE(o.alinanDegistirilir);
        EXPECT_EQ(o.aciklama, QStringLiteral("Visa Tahsilat"));
        bool soruldu = false;
        const auto bordro = s.satis->ode(*fis, {OdemeTuru::Visa, o.kasaKodu, o.aciklama, o.alinan}, [&] {
            soruldu = true;
            EXPECT_EQ(bordrolar(), "") << "nothing written before the bank is known";
            return d.secilen;
        });
        EXPECT_EQ(soruldu, d.soruldu);
        if (d.satir.empty()) {
            EXPECT_FALSE(bordro);
            EXPECT_EQ(bordrolar(), "");
            EXPECT_EQ(s.belge->header().toLongLong(QStringLiteral("INDEXNO")), *fis) << "the sale stays open";
            continue;
        }
        ASSERT_TRUE(bordro);
        EXPECT_EQ(satirlari(*bordro), d.satir);
        EXPECT_EQ(bordrolar(), "PT1:PESIN:ALI:49.00:0.00:49.00");
        EXPECT_EQ(one(QStringLiteral("SELECT LIST(BANKAKODU || ':' || CAST(TUTAR AS NUMERIC(9,2))) FROM BANKA_VISA")),
                  d.satir.substr(11, 2) + ":49.00")
            << "the card item on the bank account";
    }
}

// Header and line are one transaction: a line the posting refuses (a bank
// account that does not exist) leaves no collection header behind.
TEST_F(RetailPaymentTest, ARefusedLineLeavesNoHeaderAlone)
{
    exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET VISA_BANKA = 'YOK'"));
    ScriptedPort port;
    Satis s = satis(port, 1);
    const auto fis = s.satis->odenecekFis();
    ASSERT_TRUE(fis);
    EXPECT_THROW(s.satis->ode(*fis, {OdemeTuru::Visa, QStringLiteral("K3"), {}, {}}, {}), DatabaseError);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")), "0");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO_HAREKET")), "0");
    EXPECT_EQ(s.belge->header().toLongLong(QStringLiteral("INDEXNO")), *fis);
}

// The payment adds a collection slip: a cashier without the account slips'
// add right is refused before anything is written, cash or card, and the
// sale stays open to be paid by someone who may.
TEST_F(RetailPaymentTest, APaymentNeedsTheCollectionSlipsAddRight)
{
    exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET VISA_BANKA = 'B1'"));
    for (const Odeme& odeme : {nakit("100"), Odeme{OdemeTuru::Visa, QStringLiteral("K3"), {}, {}}}) {
        SCOPED_TRACE(odeme.tur == OdemeTuru::Nakit ? "cash" : "card");
        ScriptedPort port;
        Satis s = satis(port, 1);
        const auto fis = s.satis->odenecekFis();
        ASSERT_TRUE(fis);
        port.refused = {u'E'};
        port.rightsAsked.clear();
        EXPECT_FALSE(s.satis->ode(*fis, odeme, {}));
        EXPECT_EQ(port.rightsAsked, QStringList{"a012/E"});
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KASA_HAREKET")), "0");
        EXPECT_EQ(one(QStringLiteral("SELECT CAST(KALANTUTAR AS NUMERIC(9,2)) FROM STOK_FIS WHERE INDEXNO = ?"), {*fis}),
                  "24.50");
        EXPECT_EQ(s.belge->header().toLongLong(QStringLiteral("INDEXNO")), *fis) << "the sale stays on screen";
    }
}

// The day report counts the user's own "PT" collections of the day, in
// whole liras: not another user's, not another series', not yesterday's.
TEST_F(RetailPaymentTest, TheDayReportSumsTheUsersRetailCollectionsOfTheDay)
{
    exec(QStringLiteral("UPDATE FATURA_PARAKENDE_AYARLAR SET VISA_BANKA = 'B1'"));
    ScriptedPort port;
    Satis s = satis(port, 1);
    ASSERT_TRUE(s.satis->ode(*s.satis->odenecekFis(), nakit("24.50"), {}));
    EXPECT_TRUE(s.satis->barkod(QStringLiteral("111")).eklendi);
    EXPECT_TRUE(s.satis->barkod(QStringLiteral("111")).eklendi);
    ASSERT_TRUE(s.satis->ode(*s.satis->odenecekFis(), {OdemeTuru::Visa, QStringLiteral("K3"), {}, {}}, {}));
    const QDate bugun = QDate::currentDate();
    tahsilat(QStringLiteral("ALI"), QStringLiteral("PT"), 50, bugun, "10.40");
    tahsilat(QStringLiteral("VELI"), QStringLiteral("PT"), 51, bugun, "1000");
    tahsilat(QStringLiteral("ALI"), QStringLiteral("A"), 1, bugun, "500");
    tahsilat(QStringLiteral("ALI"), QStringLiteral("PT"), 52, bugun.addDays(-1), "700");

    struct Vaka {
        const char* kullanici;
        const char* nakit;
        const char* visa;
        const char* baslik;
    };
    const Vaka durumlar[] = {
        {"ALI", "35", "49", "Toplam Satış : 84 TL"},
        {"alı", "35", "49", "Toplam Satış : 84 TL"}, // upper-cased the Turkish way: ALI
        {"ali", "0", "0", "Toplam Satış : 0 TL"},    // ALİ, another user
        {"VELI", "1000", "0", "Toplam Satış : 1000 TL"},
        {"AYSE", "0", "0", "Toplam Satış : 0 TL"},
    };
    for (const Vaka& d : durumlar) {
        SCOPED_TRACE(d.kullanici);
        const GunRaporu r = gunRaporu(m_db, QString::fromUtf8(d.kullanici), bugun);
        EXPECT_EQ(r.nakit.toString(), QString::fromLatin1(d.nakit));
        EXPECT_EQ(r.visa.toString(), QString::fromLatin1(d.visa));
        EXPECT_EQ(r.baslik(), QString::fromUtf8(d.baslik));
    }
}

// The receipt's default design reads only what the paid sale's print binds.
TEST_F(RetailPaymentTest, TheReceiptDesignFitsTheSalesPrintData)
{
    ScriptedPort port;
    Satis s = satis(port, 2);
    const auto fis = s.satis->odenecekFis();
    ASSERT_TRUE(fis);
    const report::Template t = report::PrintKinds::defaultTemplate(FisBelgeTuru);
    EXPECT_EQ(t.datasets, (QStringList{QStringLiteral("frxSirket"), QStringLiteral("frxStokFisBaslik"),
                                       QStringLiteral("frxStokFisDetay")}));
    EXPECT_LE(t.page.width, 80.0) << "a till roll";
    EXPECT_EQ(report::checkTemplate(t, stock::stokFisiSablonVerileri(m_db, *fis)), QStringList());
    EXPECT_EQ(fisBasligi(m_db, *fis),
              QStringLiteral("Parakende Satış Fiş No PS-")
                  + QString::fromStdString(one(QStringLiteral("SELECT FISSAG FROM STOK_FIS WHERE INDEXNO = ?"), {*fis})));
}

// The screen: "Nakit Öde" through the dialog; with the receipt ticked, the
// print setup names a design file that is not there: the message is shown,
// the payment stays written, the next sale has started and the day report
// shows the takings.
TEST_F(RetailPaymentTest, ASalePaidWhileTheReceiptFileIsMissing)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    Session::instance().BagliYilKlasoru = m_dir.path();
    MessageRecorder messages;
    auto* form = new TF_Fatura_Satis_parakende;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->resize(1366, 768);
    form->show();
    QApplication::setActiveWindow(form);
    form->activate(OpenRequest{.newRecord = true});
    EXPECT_EQ(form->grafik()->baslik(), QStringLiteral("Toplam Satış : 0 TL"));
    EXPECT_TRUE(form->otomatikYazdir()->isChecked());
    for (int i = 0; i < 3; ++i) {
        form->barkod()->setFocus();
        QTest::keyClicks(form->barkod(), QStringLiteral("111"));
        QTest::keyClick(form->barkod(), Qt::Key_Return);
    }
    const qint64 fis = form->document().header().toLongLong(QStringLiteral("INDEXNO"));
    EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("73.50"));

    bool odemeGoruldu = false, yaziciGoruldu = false;
    QString yaziciBasligi;
    const QString eksik = m_dir.filePath(QStringLiteral("Yok.fr3"));
    whenModal<TF_Parakende_Satis_Odeme>([&](TF_Parakende_Satis_Odeme* d) {
        odemeGoruldu = true;
        d->resize(d->sizeHint());
        saveShot(d, QStringLiteral("parakende_odeme.png"));
        d->hizliDugme(100)->click();
        EXPECT_EQ(d->paraUstu()->text(), QStringLiteral("26.50"));
        // The print setup comes after the payment is written.
        whenModal<report::TF_Dos_Yazdir>([&](report::TF_Dos_Yazdir* y) {
            yaziciGoruldu = true;
            yaziciBasligi = y->Titele->text();
            EXPECT_EQ(y->belgeTipi(), FisBelgeTuru);
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM CARI_BORDRO")), "1") << "the payment is already written";
            y->Dosya->setText(eksik);
            y->tamam();
        });
        d->tamamla()->click();
    });
    form->nakitOde()->click();
    QApplication::processEvents();

    EXPECT_TRUE(odemeGoruldu);
    EXPECT_TRUE(yaziciGoruldu);
    EXPECT_TRUE(yaziciBasligi.contains(QStringLiteral("Parakende Satış Fiş No PS-"))) << yaziciBasligi.toStdString();
    EXPECT_EQ(messages.texts(MessageRequest::Kind::Warning), QStringList{stock::stokFisiSablonEngeli(eksik)});
    EXPECT_EQ(bordrolar(), "PT1:PESIN:ALI:73.50:73.50:0.00");
    EXPECT_NE(form->document().header().toLongLong(QStringLiteral("INDEXNO")), fis) << "the next sale";
    EXPECT_EQ(form->document().lines().recordCount(), 0);
    EXPECT_EQ(form->grafik()->baslik(), QStringLiteral("Toplam Satış : 74 TL"));
    EXPECT_EQ(form->grafik()->rapor().nakit.toString(), QStringLiteral("74"));
    // The next sale takes items as the first did.
    QApplication::setActiveWindow(form);
    form->barkod()->setFocus();
    QTest::keyClicks(form->barkod(), QStringLiteral("111"));
    QTest::keyClick(form->barkod(), Qt::Key_Return);
    EXPECT_EQ(form->document().lines().recordCount(), 1);
    EXPECT_EQ(form->genelToplam()->text(), QStringLiteral("24.50"));
    saveShot(form, QStringLiteral("parakende_satis_gun_raporu.png"));
    form->close();
    QApplication::processEvents();
    Session::instance().BagliYilKlasoru.clear();
    Connection::close(Connection::mainName());
}

// Enter in the empty barcode box: an item without a label is picked from
// the stock list and joins the sale as a scanned one would; the list left
// without a choice adds nothing.
TEST_F(RetailPaymentTest, EnterInTheEmptyBarcodeBoxPicksTheItemFromTheList)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    int sorulan = 0;
    bool secer = false;
    Pickers::registerWindow<stock::StockPicker>([&](const stock::StockPickerArgs&) -> std::optional<stock::StokSecimi> {
        ++sorulan;
        if (!secer)
            return std::nullopt;
        stock::StokSecimi s;
        stock::SecilenStok st;
        st.STOKKODU = QStringLiteral("S1");
        st.STOKAD = QStringLiteral("Ekmek");
        st.SATISFIYATI = *Decimal::parse(QStringLiteral("24.50"));
        st.ZORUNLUMIKTAR = 1;
        s.satirlar.push_back(st);
        return s;
    });
    {
        TF_Fatura_Satis_parakende form;
        form.resize(1366, 768);
        form.show();
        QApplication::setActiveWindow(&form);
        form.activate(OpenRequest{.newRecord = true});
        const auto satirlar = [&] {
            return one(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(MIN(STOKKODU), '') FROM STOK_FIS_HAREKET"));
        };
        for (const bool secim : {false, true}) {
            SCOPED_TRACE(secim ? "chosen" : "left without a choice");
            secer = secim;
            form.barkod()->setFocus();
            QTest::keyClick(form.barkod(), Qt::Key_Return);
            EXPECT_EQ(sorulan, secim ? 2 : 1) << "the stock list came up";
            EXPECT_EQ(satirlar(), secim ? "1:S1" : "0:");
            EXPECT_EQ(QApplication::focusWidget(), form.barkod()) << "ready for the next item";
        }
        for (const MessageRequest& m : messages.shown)
            ADD_FAILURE() << "a message came up: " << m.mesaj.toStdString();
        form.close();
        QApplication::processEvents();
    }
    Connection::close(Connection::mainName());
}

// The settings window: the row's fields, "Kaydet" and "Vazgeç " only while
// it changes, the card banks only, the printer boxes with the ports first,
// and the shortcut page's "Ürün Ekle" and "Ürün Sil".
TEST_F(RetailPaymentTest, TheSettingsWindowKeepsTheRowAndTheShortcuts)
{
    ConnectionParams p;
    p.databasePath = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
    Connection::open(Connection::mainName(), p);
    MessageRecorder messages;
    QString secilecek = QStringLiteral("S1");
    Pickers::registerWindow<stock::StockPicker>([&](const stock::StockPickerArgs&) -> std::optional<stock::StokSecimi> {
        stock::StokSecimi s;
        stock::SecilenStok st;
        st.STOKKODU = secilecek;
        s.satirlar.push_back(st);
        return s;
    });
    {
        TF_Fatura_parakende_ayarlar w;
        w.kuyruklar = [] { return QStringList{QStringLiteral("Etiket_Yazici")}; };
        w.yazicilariDoldur();
        w.resize(640, 480);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Fatura Parekende Ayarlar"));
        QStringList yazicilar;
        for (int i = 0; i < w.faturaYazici()->count(); ++i)
            yazicilar << w.faturaYazici()->itemText(i);
        EXPECT_EQ(yazicilar, (QStringList{QStringLiteral("LPT1:"), QStringLiteral("LPT2:"), QStringLiteral("COM1:"),
                                          QStringLiteral("Etiket_Yazici")}));
        QStringList bankalar;
        for (int i = 0; i < w.visaBanka()->count(); ++i)
            bankalar << w.visaBanka()->itemData(i).toString();
        EXPECT_EQ(bankalar, (QStringList{QString(), QStringLiteral("B1"), QStringLiteral("B2")}));

        EXPECT_FALSE(w.kaydet()->isEnabled());
        EXPECT_FALSE(w.vazgec()->isEnabled());
        // As the user picks from the lists.
        const auto sec = [](QComboBox* c, int i) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        };
        sec(w.visaBanka(), 2);
        sec(w.stokFisiYazici(), 1);
        EXPECT_TRUE(w.kaydet()->isEnabled());
        EXPECT_TRUE(w.vazgec()->isEnabled());
        saveShot(&w, QStringLiteral("parakende_ayarlar.png"));
        w.kaydet()->click();
        EXPECT_FALSE(w.kaydet()->isEnabled());
        const ParakendeAyarlari a = parakendeAyarlari(m_db);
        EXPECT_EQ(a.visaBanka, QStringLiteral("B2"));
        EXPECT_EQ(a.nakitKasa, QStringLiteral("K1")) << "untouched fields kept";
        EXPECT_EQ(one(QStringLiteral("SELECT STOK_FISI_YAZICI FROM FATURA_PARAKENDE_AYARLAR")), "LPT2:");

        // "Vazgeç " drops a change.
        sec(w.visaBanka(), 1);
        w.vazgec()->click();
        EXPECT_EQ(parakendeAyarlari(m_db).visaBanka, QStringLiteral("B2"));
        EXPECT_EQ(w.visaBanka()->currentData().toString(), QStringLiteral("B2"));

        w.sayfalar()->setCurrentIndex(1);
        w.urunEkle()->click();
        w.urunEkle()->click();
        EXPECT_EQ(rows(QStringLiteral("SELECT LISTE_SIRA_NO, STOKKODU FROM FATURA_PARAKENDE_KISAYOLLAR "
                                      "ORDER BY LISTE_SIRA_NO")),
                  (std::vector<std::string>{"1|S1", "2|S1"}));
        EXPECT_EQ(w.kisayollar().recordCount(), 2);
        saveShot(&w, QStringLiteral("parakende_kisayollar.png"));
        messages.answer = false;
        w.urunSil()->click();
        EXPECT_EQ(w.kisayollar().recordCount(), 2) << "not confirmed";
        messages.answer = true;
        w.urunSil()->click();
        EXPECT_EQ(w.kisayollar().recordCount(), 1);
        EXPECT_EQ(messages.texts(MessageRequest::Kind::Confirm),
                  (QStringList{ParakendeSatis::eksiltSorusu(QStringLiteral("Ekmek")),
                               ParakendeSatis::eksiltSorusu(QStringLiteral("Ekmek"))}));
    }
    Connection::close(Connection::mainName());
}

} // namespace
} // namespace darvo::test
