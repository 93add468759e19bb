// The e-dispatch document built from the firm's rows: for a table of sales
// dispatch notes written into IRSALIYE as the note's window writes them
// (drafts and numbered notes; companies and persons; none, one or two
// drivers; up to three plates; a carrier by VKN, by TCKN or none; an order
// reference; the balance note; lira and dollars), every value of the written
// file is read back and compared with the stored rows, and every file passes
// the DespatchAdvice schema and the authority's schematron. What the build
// or the writer refuses gives its message and no file.
//
// First the baseline: the schematron as compiled here fails each of the
// authority's own dispatch samples on its missing delivery address (four
// asserts) and on nothing else, so a clean run of ours means something.

#include "db/Formats.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EIrsaliyeNesnesi.h"
#include "edocs/UblIrsaliyeYazici.h"
#include "GonderimTest.h"
#include "UblDenetim.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace darvo::test {
namespace {

using edocs::UblIrsaliyeYazici;

// The schematron compiled once for this program's run; empty with the
// reason in `neden` when it cannot be.
QString irsSchematron(QString& neden)
{
    // The statics live until the program ends, so the compiled stylesheet in the temporary folder
    // stays readable for both tests that ask for it. The denendi flag is set before the attempt,
    // so a failure is remembered too: the second caller gets the same reason without another try.
    static QTemporaryDir klasor;
    static QString derlenmis;
    static QString hata;
    static bool denendi = false;
    if (!denendi) {
        denendi = true;
        const auto araclar = schematronAraclari();
        if (!araclar.eksik.isEmpty()) {
            hata = QStringLiteral("schematron tools missing: ") + araclar.eksik;
        } else {
            const QString yol = klasor.filePath(QStringLiteral("schematron.xsl"));
            hata = schematronDerle(yol);
            if (hata.isEmpty())
                derlenmis = yol;
        }
    }
    neden = hata;
    return derlenmis;
}

} // namespace

TEST(UblDespatchSchematron, OfficialSamplesFailOnlyOnTheirDeliveryAddress)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    DARVO_REQUIRE_REFDATA("efatura-paketi");
    QTemporaryDir tmp;
    const QDir ornekler(QDir(refDataDir()).filePath(QStringLiteral("ubl-tr-1.2.1/samples")));
    const QStringList adlar = ornekler.entryList({QStringLiteral("Irsaliye-*.xml")}, QDir::Files);
    ASSERT_EQ(adlar.size(), 4) << adlar.join(QLatin1Char(' ')).toStdString();
    for (const QString& ad : adlar) {
        EXPECT_EQ(irsaliyeXsdHatalari(readTestFile(ornekler.filePath(ad))), QString()) << ad.toStdString();
        // The schematron runs over a whole folder, so the samples are gathered in one that holds
        // nothing else. The schema check above does not need the schematron tools and has run
        // before the test can be skipped for want of them.
        ASSERT_TRUE(QFile::copy(ornekler.filePath(ad), tmp.filePath(ad)));
    }
    QString neden;
    const QString derlenmis = irsSchematron(neden);
    if (derlenmis.isEmpty())
        GTEST_SKIP() << neden.toStdString();
    QString hata;
    const auto sonuc = schematronCalistir(derlenmis, tmp.path(), {}, &hata);
    ASSERT_EQ(hata, QString());
    ASSERT_EQ(sonuc.size(), 4);
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Results are keyed by file. Both the number of messages and their subject are checked: a
        // fifth message, or one about something other than DeliveryAddress, would mean that the
        // compiled rules differ from the known baseline.
        EXPECT_EQ(it.value().size(), 4) << it.value().join(QStringLiteral("\n")).toStdString();
        for (const QString& m : it.value())
            EXPECT_TRUE(m.contains(QStringLiteral("DeliveryAddress"))) << m.toStdString();
    }
}

namespace {

// Decides three things together: the number given to the object's constructor, whether
// E_IRSALIYE_NO is filled beforehand, and which number the file's cbc:ID and name are expected to
// show.
enum class IrsNumara {
    Yok,       // a draft of a note never sent: the placeholder, the file by ETTN
    Onay,      // the approval: the note's IRSNO given to the object
    Saklanan,  // E_IRSALIYE_NO stored by an earlier send
};

// One row of the table describes a note to store; the expected values are mostly read back from
// the database afterwards, so a row holds switches and counts and not the expected XML.
struct IrsMatrisDurumu {
    const char* ad;
    const char* cari;
    IrsNumara numara;
    // Independent of numara: the fourth row is a draft that already has a stored number, and then
    // its file goes by that number and not by the ETTN.
    bool taslak;
    int sofor;               // drivers, 0 to 2
    int plaka;               // plates, 0 to 3
    const char* tasiyici;    // the carrier's VKN or TCKN; none when null
    bool siparis;            // an order reference
    bool bakiye;             // the balance switch on
    bool dolar;              // a note in USD with dollar lines
    bool ikinciSatir;        // a second line besides 3 × 12.345678
};

const QList<IrsMatrisDurumu>& irsMatrisDurumlari()
{
    // The ad text is also the name of the copied file, so it must be unique and valid in a path:
    // QFile::copy does not overwrite, and a repeated name would fail the test.
    static const QList<IrsMatrisDurumu> d = {
        {"taslak-vkn-tek-sofor", "120.01", IrsNumara::Yok, true, 1, 0, nullptr, false, false, false, false},
        {"onay-tckn-iki-sofor-uc-plaka-siparis", "120.02", IrsNumara::Onay, false, 2, 3, "1112223334", true, false,
         false, true},
        {"saklanan-tasiyici-tckn-sofor-yok-usd", "120.01", IrsNumara::Saklanan, false, 0, 1, "10000000146", false, false,
         true, true},
        {"taslak-saklanan-bakiye-iki-plaka", "120.03", IrsNumara::Saklanan, true, 1, 2, "1112223334", true, true, false,
         false},
        {"onay-tckn-bakiye-tasiyicisiz", "120.02", IrsNumara::Onay, false, 2, 0, nullptr, false, true, false, true},
    };
    return d;
}

// Stores notes, lines, drivers and plates row by row and reads them back as the expected values.
// The helpers are public because the refusal table's lambdas call them through a reference to this
// class, which protected access from the test's derived class would not allow.
class UblDespatchFromRows : public GonderimTest {
public:
    void SetUp() override
    {
        GonderimTest::SetUp();
        // Both switches are needed by the matrix test: with STOKADI at 0 the lines have no name
        // and the writer refuses them, and the firm's own note is expected among the document's
        // notes.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET STOKADI = 1, FATURANOTUNUGOSTER = 1 "
                            "WHERE ENTEGRATOR_ADI = 'Edm'"));
        // A person; a company with a balance of 1,234.50 (its opening debt)
        // and a dispatch mailbox; a company whose dispatch alias is too short.
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, VERGINUMARASI, VERGIDAIRESI, "
                            "HANGIADRES, ISADRES1, ISADRES2, ISIL, ISILCEID, ISPOSTAKODU, CARI_GONDERIM_PK_ADDRESS) "
                            "VALUES ('120.02', 'Ayşe', 'Yılmaz', '123 456 789 01', 'Kadıköy', 1, 'Moda Cad.', 'No 8', 34, "
                            "444, '34710', 'urn:mail:ayse@ornek.com.tr')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, FIRMAUNVANI2, VERGINUMARASI, VERGIDAIRESI, "
                            "HANGIADRES, ISADRES1, ISIL, ISILCEID, TOPLAMBORC, CARI_GONDERIM_PK_ADDRESS, "
                            "CARI_IRSALIYE_PK_ADDRESS) VALUES ('120.03', 'Bakiye Yapı', 'A.Ş.', '5556667778', 'Ulus', 1, "
                            "'Sanayi Cad.', 34, 444, '1234.50', 'urn:mail:fatura@bakiye.com.tr', "
                            "'urn:mail:irsaliye@bakiye.com.tr')"));
        exec(QStringLiteral("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, VERGINUMARASI, HANGIADRES, "
                            "CARI_GONDERIM_PK_ADDRESS, CARI_IRSALIYE_PK_ADDRESS) VALUES ('120.04', 'Kısa Etiket', "
                            "'4445556667', 1, 'urn:mail:fatura@kisa.com.tr', 'pk1')"));
    }

    // A sales note sent electronically, as the window saves it: the number
    // IRS + `sira`, the e-dispatch fields filled; `sutunlar` then sets
    // columns ("E_TESLIM_ILCE = NULL").
    qint64 irsaliye(const QString& cari, qint64 sira, bool dolar = false, const char* sutunlar = nullptr) const
    {
        // INDEXNO goes in as 0 and the key the database gave the row comes back through RETURNING.
        // A sira of 101 gives IRSNOSAG 2026000000101. The despatch date is one day after the
        // note's date, so a document that mixed up the two would fail.
        QSqlQuery q = run(
            QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, SAAT, IRSNOSOL, IRSNOSAG, ACIKLAMA, "
                           "GONDERIM_SEKLI, E_IRSALIYE_TIPI, E_IRSALIYE_SENARYO, E_IRSALIYE_PARABIRIMI, E_SEVK_TARIHI, "
                           "E_SEVK_SAAT, E_TESLIM_ULKE, E_TESLIM_IL, E_TESLIM_ILCE, E_TESLIM_POSTA_KODU, E_TESLIM_ADRES) "
                           "VALUES (0, 2, ?, ?, '09:45', 'IRS', ?, 'Depodan teslim', 2, 'SEVK', 'TEMELIRSALIYE', ?, ?, "
                           "'14:30', 'Türkiye', 'Ankara', 'Sincan', '06935', 'Organize Sanayi 4. Cadde No 7') "
                           "RETURNING INDEXNO"),
            {cari, kGun, 2026000000000 + sira, dolar ? QStringLiteral("USD") : QStringLiteral("TRY"), kGun.addDays(1)});
        const qint64 n = q.next() ? q.value(0).toLongLong() : -1;
        // The text is put into the statement as it stands, so it may hold several assignments
        // separated by commas, and because of fromLatin1 it must stay within Latin-1.
        if (sutunlar)
            exec(QStringLiteral("UPDATE IRSALIYE SET %1 WHERE INDEXNO = ?").arg(QString::fromLatin1(sutunlar)), {n});
        return n;
    }
    void satir(qint64 n, const char* stok, const char* miktar, const char* fiyat, const char* isk1, const char* isk2,
               bool dolar) const
    {
        exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, ISK1, ISK2, "
                            "PARABIRIMI, PARAKUR, DEPONO, ACIKLAMA) VALUES (0, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, 'raf 3')"),
             {n, QString::fromLatin1(stok), QString::fromLatin1(miktar), QString::fromLatin1(fiyat),
              QString::fromLatin1(isk1), QString::fromLatin1(isk2), dolar ? 1 : 0,
              dolar ? QStringLiteral("36.5") : QStringLiteral("1")});
    }
    void sofor(qint64 n, const char* ad, const char* soyad, const char* tckn) const
    {
        exec(QStringLiteral("INSERT INTO IRSALIYE_SOFOR_BILGILERI (INDEXNO, IRSALIYE_INDEXNO, AD, SOYAD, TCKN) "
                            "VALUES (0, ?, ?, ?, ?)"),
             {n, QString::fromUtf8(ad), QString::fromUtf8(soyad), QString::fromLatin1(tckn)});
    }
    void plaka(qint64 n, const char* no) const
    {
        exec(QStringLiteral("INSERT INTO IRSALIYE_PLAKA (INDEXNO, IRSALIYE_INDEXNO, PLAKA_NO) VALUES (0, ?, ?)"),
             {n, QString::fromLatin1(no)});
    }

    void calistir(const QString& sql, const QVariantList& degerler = {}) const { exec(sql, degerler); }

    // One column of the note's rows of `tablo`, in their order.
    QStringList sutun(const char* tablo, const char* ad, qint64 n) const
    {
        // Table and column names cannot be bound as parameters, so they are formatted in. INDEXNO
        // order is the order in which the document is expected to list drivers and plates, and
        // trimming drops blanks around the stored text.
        QStringList l;
        QSqlQuery q = run(QStringLiteral("SELECT %1 FROM %2 WHERE IRSALIYE_INDEXNO = ? ORDER BY INDEXNO")
                              .arg(QLatin1String(ad), QLatin1String(tablo)),
                          {n});
        while (q.next())
            l << q.value(0).toString().trimmed();
        return l;
    }
    // The trailing underscore is needed: "not" is an operator in C++. The raw QVariant is returned
    // so that callers can test for NULL or read a date; notMetni() gives the trimmed text.
    QVariant not_(qint64 n, const char* ad) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM IRSALIYE WHERE INDEXNO = ?").arg(QLatin1String(ad)), {n});
    }
    QString notMetni(qint64 n, const char* ad) const { return not_(n, ad).toString().trimmed(); }
    QString cariMetni(const QString& cari, const char* ad) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM CARI_BASLIK WHERE CARIKOD = ?").arg(QLatin1String(ad)), {cari})
            .toString()
            .trimmed();
    }
};

QString irsTarih(const QVariant& v)
{
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

const QString kIrs = QStringLiteral("/desp:DespatchAdvice/");

TEST_F(UblDespatchFromRows, EveryDocumentSaysWhatTheRowsHoldAndPassesTheChecks)
{
    DARVO_REQUIRE_REFDATA("ubl-tr-1.2.1");
    QTemporaryDir tmp;
    // This folder stays after the run, unlike tmp. It is cleared first because QFile::copy would
    // fail on a file left by an earlier run.
    const QString matris = QStringLiteral(DARVO_UBL_MATRIX_DIR "/irsaliye");
    ASSERT_TRUE(QDir(matris).removeRecursively() || !QDir(matris).exists());
    ASSERT_TRUE(QDir().mkpath(matris));
    UblIrsaliyeYazici yazici(m_veri.path());
    static const QRegularExpression ettnBicimi(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    const char* const soforler[][3] = {{"Mehmet", "Öztürk", "14922266699"}, {"Ayşe", "Kaya", "10000000146"}};
    const char* const plakalar[] = {"06 ABC 123", "06 DR 4088", "34 XY 9"};
    qint64 sira = 100;
    for (const IrsMatrisDurumu& d : irsMatrisDurumlari()) {
        SCOPED_TRACE(d.ad);
        // Set in every round, to 0 as well as to 1, because the settings row is shared by all
        // rounds and a switch left on by one would carry into the next.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FATURA_SON_BAKIYE = ? WHERE ENTEGRATOR_ADI = 'Edm'"),
             {d.bakiye ? 1 : 0});
        const QString cari = QString::fromLatin1(d.cari);
        const qint64 n = irsaliye(cari, ++sira, d.dolar);
        // The first line is the same in every round, which lets the amounts worked by hand near
        // the end of the loop hold for each.
        satir(n, "S01", "3", "12.345678", "0", "5", d.dolar);
        if (d.ikinciSatir)
            satir(n, "S02", "2.5", "100.5", "10", "0", d.dolar);
        for (int i = 0; i < d.sofor; ++i)
            sofor(n, soforler[i][0], soforler[i][1], soforler[i][2]);
        for (int i = 0; i < d.plaka; ++i)
            plaka(n, plakalar[i]);
        if (d.tasiyici)
            exec(QStringLiteral("UPDATE IRSALIYE SET E_TASICIYI_UNVAN = 'Hızlı Lojistik', E_TASIYICI_VKN = ? "
                                "WHERE INDEXNO = ?"),
                 {QString::fromLatin1(d.tasiyici), n});
        if (d.siparis)
            exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_SIPARIS_NO = 'SP-2026-15', "
                                "E_IRSALIYE_SIPARIS_TARIHI = ? WHERE INDEXNO = ?"),
                 {kGun.addDays(-5), n});
        if (d.numara == IrsNumara::Saklanan)
            exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_NO = IRSNO WHERE INDEXNO = ?"), {n});

        // Everything the build reads must be stored by now. Only the Onay rows hand in a number; a
        // Saklanan row passes an empty string, so its number can reach the document only through
        // E_IRSALIYE_NO.
        edocs::eirsaliye::TIrsaliye e(d.numara == IrsNumara::Onay ? notMetni(n, "IRSNO") : QString());
        e.TaslakMi = d.taslak;
        QString mesaj;
        ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, e, mesaj, n, QStringLiteral("AYSE"))) << mesaj.toStdString();
        QString hata;
        const QString yol = yazici.XMLOlustur(e, d.taslak, &hata);
        ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
        const QByteArray xml = readTestFile(yol);
        EXPECT_EQ(irsaliyeXsdHatalari(xml), QString());
        const auto x = [&](const QString& yolu) { return xpathMetinleri(xml, kIrs + yolu); };

        // Identity and file.
        const QString ettn = notMetni(n, "E_IRSALIYE_ETTN");
        // The ETTN is read from the row after the build, since the build is what stores it there;
        // the document must then show the same one, in capital hex digits grouped 8-4-4-4-12.
        EXPECT_TRUE(ettnBicimi.match(ettn).hasMatch()) << ettn.toStdString();
        EXPECT_EQ(x(QStringLiteral("cbc:UUID")), QStringList{ettn});
        const QString no = d.numara == IrsNumara::Yok ? QString()
            : d.numara == IrsNumara::Onay            ? notMetni(n, "IRSNO")
                                                     : notMetni(n, "E_IRSALIYE_NO");
        EXPECT_EQ(x(QStringLiteral("cbc:ID")), QStringList{no.isEmpty() ? QStringLiteral("ABC2009123456789") : no});
        // With a number the file is named after it, without one after the ETTN, while cbc:ID shows
        // the placeholder. The second row, for account 120.02 with a sira of 102, is expected in
        // E-BELGELER/120.02_/EIRSALIYE/GIDEN.
        EXPECT_EQ(yol, m_veri.filePath(QStringLiteral("E-BELGELER/%1_/EIRSALIYE/GIDEN/EIrsaliye_%2.xml")
                                           .arg(notMetni(n, "CARIKOD"), no.isEmpty() ? ettn : no)));

        // Header.
        EXPECT_EQ(x(QStringLiteral("cbc:IssueDate")), QStringList{irsTarih(not_(n, "TARIH"))});
        EXPECT_EQ(x(QStringLiteral("cbc:IssueTime")), QStringList{notMetni(n, "SAAT") + QStringLiteral(":00")});
        EXPECT_EQ(x(QStringLiteral("cbc:ProfileID")), QStringList{notMetni(n, "E_IRSALIYE_SENARYO")});
        EXPECT_EQ(x(QStringLiteral("cbc:DespatchAdviceTypeCode")), QStringList{notMetni(n, "E_IRSALIYE_TIPI")});
        // The order counts as well: the balance first, then the note's own description, then the
        // firm's fixed text.
        QStringList notlar;
        if (d.bakiye) // the account's balance, in lira whatever the note's currency
            notlar << QStringLiteral("Bakiyesi : ")
                    + formatAmount(Decimal::fromVariant(
                                       scalar(QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {cari})))
                    + QStringLiteral(" TRY");
        notlar << notMetni(n, "ACIKLAMA")
               << scalar(QStringLiteral("SELECT FATURA_NOTU FROM EFATURA_ARSIV_TANIMLAR WHERE ENTEGRATOR_ADI = 'Edm'"))
                      .toString();
        EXPECT_EQ(x(QStringLiteral("cbc:Note")), notlar);
        // The star takes every child element, so an extra one would fail as well as a missing one.
        // Without an order the whole element has to be absent.
        if (d.siparis)
            EXPECT_EQ(x(QStringLiteral("cac:OrderReference/*")),
                      (QStringList{notMetni(n, "E_IRSALIYE_SIPARIS_NO"), irsTarih(not_(n, "E_IRSALIYE_SIPARIS_TARIHI"))}));
        else
            EXPECT_EQ(x(QStringLiteral("cac:OrderReference")), QStringList());

        // Parties.
        EXPECT_EQ(x(QStringLiteral("cac:DespatchSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID[@schemeID='VKN']")),
                  QStringList{scalar(QStringLiteral("SELECT FIRST 1 VERGINO FROM FIRMA ORDER BY INDEXNO")).toString().trimmed()});
        // Blanks are stripped before the length is judged: '123 456 789 01' leaves 11 digits and
        // so a person's TCKN, while '5556667778' has 10 and is a company's VKN. Each branch also
        // checks that the element of the other kind is absent.
        const QString vkn = cariMetni(cari, "VERGINUMARASI").remove(QLatin1Char(' '));
        const QString musteri = QStringLiteral("cac:DeliveryCustomerParty/cac:Party/");
        if (vkn.size() == 10) {
            EXPECT_EQ(x(musteri + QStringLiteral("cac:PartyIdentification/cbc:ID[@schemeID='VKN']")), QStringList{vkn});
            EXPECT_EQ(x(musteri + QStringLiteral("cac:PartyName/cbc:Name")),
                      QStringList{(cariMetni(cari, "FIRMAUNVANI1") + QLatin1Char(' ') + cariMetni(cari, "FIRMAUNVANI2")).trimmed()});
            EXPECT_EQ(x(musteri + QStringLiteral("cac:Person")), QStringList());
        } else {
            EXPECT_EQ(x(musteri + QStringLiteral("cac:PartyIdentification/cbc:ID[@schemeID='TCKN']")), QStringList{vkn});
            EXPECT_EQ(x(musteri + QStringLiteral("cac:Person/*")),
                      (QStringList{cariMetni(cari, "FIRMAUNVANI1"), cariMetni(cari, "FIRMAUNVANI2")}));
            EXPECT_EQ(x(musteri + QStringLiteral("cac:PartyName")), QStringList());
        }

        // Shipment: every driver and plate row, the carrier, the delivery.
        const QString sevk = QStringLiteral("cac:Shipment/");
        EXPECT_EQ(x(sevk + QStringLiteral("cac:ShipmentStage/cac:DriverPerson/cbc:FirstName")),
                  sutun("IRSALIYE_SOFOR_BILGILERI", "AD", n));
        EXPECT_EQ(x(sevk + QStringLiteral("cac:ShipmentStage/cac:DriverPerson/cbc:FamilyName")),
                  sutun("IRSALIYE_SOFOR_BILGILERI", "SOYAD", n));
        EXPECT_EQ(x(sevk + QStringLiteral("cac:ShipmentStage/cac:DriverPerson/cbc:NationalityID[@schemeID='TCKN']")),
                  sutun("IRSALIYE_SOFOR_BILGILERI", "TCKN", n));
        // Comparing the document with the table would also succeed if both were empty, so the
        // number of stored rows is checked against the matrix row.
        EXPECT_EQ(int(sutun("IRSALIYE_SOFOR_BILGILERI", "AD", n).size()), d.sofor);
        EXPECT_EQ(x(sevk + QStringLiteral("cac:TransportHandlingUnit/cac:TransportEquipment/cbc:ID[@schemeID='DORSEPLAKA']")),
                  sutun("IRSALIYE_PLAKA", "PLAKA_NO", n));
        EXPECT_EQ(int(sutun("IRSALIYE_PLAKA", "PLAKA_NO", n).size()), d.plaka);
        const QString tasiyici = sevk + QStringLiteral("cac:Delivery/cac:CarrierParty/");
        if (d.tasiyici) {
            // Ten digits make a VKN, anything else counts as a TCKN: 1112223334 is marked VKN and
            // 10000000146, with 11 digits, TCKN.
            const QString tvkn = notMetni(n, "E_TASIYICI_VKN");
            EXPECT_EQ(x(tasiyici + QStringLiteral("cac:PartyIdentification/cbc:ID[@schemeID='%1']")
                                       .arg(tvkn.size() == 10 ? QStringLiteral("VKN") : QStringLiteral("TCKN"))),
                      QStringList{tvkn});
            EXPECT_EQ(x(tasiyici + QStringLiteral("cac:PartyName/cbc:Name")), QStringList{notMetni(n, "E_TASICIYI_UNVAN")});
        } else {
            EXPECT_EQ(x(sevk + QStringLiteral("cac:Delivery/cac:CarrierParty")), QStringList());
        }
        // The double slash gathers the texts at every depth in document order, so this fixes the
        // sequence too: address, district, city, postal code, country.
        EXPECT_EQ(x(sevk + QStringLiteral("cac:Delivery/cac:DeliveryAddress//cbc:*")),
                  (QStringList{notMetni(n, "E_TESLIM_ADRES"), notMetni(n, "E_TESLIM_ILCE"), notMetni(n, "E_TESLIM_IL"),
                               notMetni(n, "E_TESLIM_POSTA_KODU"), notMetni(n, "E_TESLIM_ULKE")}));
        EXPECT_EQ(x(sevk + QStringLiteral("cac:Delivery/cac:Despatch/*")),
                  (QStringList{irsTarih(not_(n, "E_SEVK_TARIHI")), notMetni(n, "E_SEVK_SAAT") + QStringLiteral(":00")}));

        // Lines: quantity, unit, name and unit price as stored.
        QSqlQuery s = run(QStringLiteral("SELECT H.MIKTAR, B.STOKKODU, S.STOKAD, H.FIYAT, H.ISK1, H.ISK2 FROM IRSALIYE_HAREKET H "
                                         "JOIN STOK S ON S.STOKKODU = H.STOKKODU JOIN STOK_BIRIM B ON B.INDEXNO = S.STOK_BIRIM_ID "
                                         "WHERE H.LINEINDEX = ? ORDER BY H.INDEXNO"),
                          {n});
        // Counts from 1 inside the loop because XPath positions do; the object's Satirlar starts
        // at 0, hence the i - 1 below.
        int i = 0;
        const QString para = notMetni(n, "E_IRSALIYE_PARABIRIMI");
        while (s.next()) {
            ++i;
            SCOPED_TRACE(i);
            const QString satirYolu = QStringLiteral("cac:DespatchLine[%1]/").arg(i);
            const QString fatura = satirYolu + QStringLiteral("cac:Shipment/cac:GoodsItem/cac:InvoiceLine/");
            EXPECT_EQ(Decimal::parse(x(satirYolu + QStringLiteral("cbc:DeliveredQuantity")).value(0)),
                      Decimal::fromVariant(s.value(0)));
            // Here s.value(1) is the STOKKODU column of STOK_BIRIM, the unit's code, and not the
            // code of the stock item.
            EXPECT_EQ(x(satirYolu + QStringLiteral("cbc:DeliveredQuantity/@unitCode")), QStringList{s.value(1).toString()});
            EXPECT_EQ(x(satirYolu + QStringLiteral("cac:Item/cbc:Name")), QStringList{s.value(2).toString()});
            // Prices are compared at five decimals, so 12.345678 becomes 12.34568.
            // LineExtensionAmount is compared with this unit price, not with quantity times price:
            // the first line of 3 units shows 12.34568.
            const Decimal fiyat = Decimal::fromVariant(s.value(3)).round(5);
            EXPECT_EQ(Decimal::parse(x(fatura + QStringLiteral("cbc:LineExtensionAmount")).value(0)), fiyat);
            EXPECT_EQ(Decimal::parse(x(fatura + QStringLiteral("cac:Price/cbc:PriceAmount")).value(0)), fiyat);
            EXPECT_EQ(x(fatura + QStringLiteral(".//@currencyID")), (QStringList{para, para}));
            // The discounts the object carries (the document has no place for them).
            QList<Decimal> oranlar;
            // Columns 4 and 5 are ISK1 and ISK2, and a rate of 0 gives no entry: 0 and 5 leave
            // {5}, 10 and 0 leave {10}.
            for (int k : {4, 5})
                if (Decimal::fromVariant(s.value(k)) > Decimal())
                    oranlar << Decimal::fromVariant(s.value(k));
            QList<Decimal> nesnede;
            // value() gives a default line when the object has too few, so the comparison fails
            // instead of reading past the end. The copy it returns lives as long as the loop.
            for (const edocs::TIskonto& isk : e.Satirlar.value(i - 1).Iskontolar)
                nesnede << isk.Orani;
            EXPECT_EQ(nesnede, oranlar);
        }
        // After the loop i is the number of stored lines, so a line too many in the document is
        // caught here.
        EXPECT_EQ(x(QStringLiteral("cbc:LineCountNumeric")), QStringList{QString::number(i)});
        EXPECT_EQ(int(x(QStringLiteral("cac:DespatchLine")).size()), i);
        // Worked by hand: 3 units at 12.345678, ISK1 0 and ISK2 5.
        EXPECT_EQ(x(QStringLiteral("cac:DespatchLine[1]/cac:Shipment/cac:GoodsItem/cac:InvoiceLine/cbc:LineExtensionAmount")),
                  QStringList{QStringLiteral("12.34568")});
        // These stop the test before an empty list is read by index. The ISK1 of 0 must have left
        // no entry, so the 5 is at position 0.
        ASSERT_FALSE(e.Satirlar.isEmpty());
        ASSERT_EQ(e.Satirlar[0].Iskontolar.size(), 1);
        EXPECT_EQ(e.Satirlar[0].Iskontolar[0].Orani, Decimal(5));

        const QString ad = QString::fromLatin1(d.ad) + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::copy(yol, QDir(matris).filePath(ad)));
        ASSERT_TRUE(QFile::copy(yol, tmp.filePath(ad)));
    }

    DARVO_REQUIRE_REFDATA("efatura-paketi");
    QString neden;
    const QString derlenmis = irsSchematron(neden);
    // All comparisons with the rows and the schema are done by now, so a skip here leaves out the
    // schematron alone.
    if (derlenmis.isEmpty())
        GTEST_SKIP() << neden.toStdString();
    QString hata;
    const auto sonuc = schematronCalistir(derlenmis, tmp.path(), {}, &hata);
    ASSERT_EQ(hata, QString());
    // A document for which the run gave no result would otherwise go unnoticed, since the loop
    // visits only the files that have one. An empty list of messages is a pass.
    EXPECT_EQ(sonuc.size(), irsMatrisDurumlari().size());
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n  "
                                          << it.value().join(QStringLiteral("\n  ")).toStdString();
}

// The balance note, worked by hand: the account's opening debt of 1,234.50.
TEST_F(UblDespatchFromRows, TheBalanceNoteReadsTheAccountsBalanceInLira)
{
    // The firm's note is switched off and emptied so that the balance is the only entry left in
    // Notlar. The note's description, 'Depodan teslim', is not held there.
    exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET FATURA_SON_BAKIYE = 1, FATURANOTUNUGOSTER = 0, "
                        "FATURA_NOTU = NULL WHERE ENTEGRATOR_ADI = 'Edm'"));
    // A dollar note with a dollar line, so that TRY in the text shows that the balance does not
    // take the note's currency.
    const qint64 n = irsaliye(QStringLiteral("120.03"), 1, true);
    satir(n, "S01", "1", "10", "0", "0", true);
    edocs::eirsaliye::TIrsaliye e;
    QString mesaj;
    ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, e, mesaj, n)) << mesaj.toStdString();
    ASSERT_EQ(e.Notlar.size(), 1);
    EXPECT_EQ(e.Notlar[0].Notu, QStringLiteral("Bakiyesi : 1,234.50 TRY"));
}

// What the build refuses: its message, no ETTN given and nothing to write;
// what the writer refuses of a note built: its message and no file.
TEST_F(UblDespatchFromRows, RefusalsGiveTheirMessageAndNoFile)
{
    const struct {
        const char* ad;
        const char* sutunlar; // columns of the note set after it is made
        // When this is null the loop adds one ordinary line itself; when set, it has to add any
        // lines the case needs, and the first case uses that to have none.
        std::function<void(UblDespatchFromRows&, qint64)> hazirla;
        bool yazarReddeder;   // the build passes, the writer refuses
        const char* mesaj;    // the message, or a part of it
    } durumlar[] = {
        {"no lines", nullptr, [](UblDespatchFromRows&, qint64) {}, false, "Irsaliye Satırı henüz eklenmemiş"},
        {"a dollar line on a lira note", nullptr,
         [](UblDespatchFromRows& t, qint64 n) {
             t.satir(n, "S01", "1", "5", "0", "0", false);
             t.satir(n, "S02", "1", "5", "0", "0", true);
         },
         false,
         "2. Irsaliye satırında farklı bir para birimi kullanımışsınız lütfen bunu Irsaliyenın para birimi ile "
         "değiştiriniz"},
        {"a scenario of no value", "E_IRSALIYE_SENARYO = 'TEMELFATURA'", nullptr, false,
         "İrsaliye senaryosu \"TEMELFATURA\" tanınmıyor"},
        {"no scenario", "E_IRSALIYE_SENARYO = NULL", nullptr, false, "İrsaliye senaryosu \"\" tanınmıyor"},
        {"a printed note's type", "E_IRSALIYE_TIPI = 'MATBUDAN'", nullptr, false, "MATBUDAN tipi irsaliye"},
        {"a type of no value", "E_IRSALIYE_TIPI = 'SATIS'", nullptr, false, "İrsaliye tipi \"SATIS\" tanınmıyor"},
        {"a paper note", "GONDERIM_SEKLI = 1", nullptr, false, "gönderim şekli E-İrsaliye değil"},
        {"a postal code of 4 digits", "E_TESLIM_POSTA_KODU = '6935'", nullptr, true, "Teslimat posta kodu \"6935\""},
        {"no delivery district", "E_TESLIM_ILCE = NULL", nullptr, true, "Teslimat ilçesi boş"},
        {"the despatch time's empty mask", "E_SEVK_SAAT = '  :  '", nullptr, true, "Sevk saati \":\""},
        {"no despatch date", "E_SEVK_TARIHI = NULL", nullptr, true, "Sevk tarihi boş"},
        {"neither driver nor carrier", nullptr,
         [](UblDespatchFromRows& t, qint64 n) {
             // The loop has already given the note a driver, so the case has to take it away
             // again; no carrier was set.
             t.satir(n, "S01", "1", "5", "0", "0", false);
             t.calistir(QStringLiteral("DELETE FROM IRSALIYE_SOFOR_BILGILERI WHERE IRSALIYE_INDEXNO = ?"), {n});
         },
         true, "Şoför ya da taşıyıcı firma"},
        {"a carrier number of 9 digits", "E_TASICIYI_UNVAN = 'Lojistik', E_TASIYICI_VKN = '123456789'", nullptr, true,
         "Taşıyıcının VKN/TCKN'si \"123456789\""},
        {"the stock names switched off", nullptr,
         [](UblDespatchFromRows& t, qint64 n) {
             t.satir(n, "S01", "1", "5", "0", "0", false);
             t.calistir(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET STOKADI = 0 WHERE ENTEGRATOR_ADI = 'Edm'"));
         },
         true, "1. satırın (S01) adı boş"},
        {"a customer number of 9 digits", nullptr,
         [](UblDespatchFromRows& t, qint64 n) {
             t.satir(n, "S01", "1", "5", "0", "0", false);
             t.calistir(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = '987654321' WHERE CARIKOD = '120.01'"));
         },
         true, "Carinin (120.01) VKN/TCKN'si \"987654321\""},
    };
    UblIrsaliyeYazici yazici(m_veri.path());
    qint64 sira = 500;
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // Undoes what two of the cases change outside their own note. The blanks around and inside
        // the number are accepted: without them it has 10 digits.
        exec(QStringLiteral("UPDATE EFATURA_ARSIV_TANIMLAR SET STOKADI = 1 WHERE ENTEGRATOR_ADI = 'Edm'"));
        exec(QStringLiteral("UPDATE CARI_BASLIK SET VERGINUMARASI = ' 987 654 3210 ' WHERE CARIKOD = '120.01'"));
        const qint64 n = irsaliye(QStringLiteral("120.01"), ++sira, false, c.sutunlar);
        // Every case gets a driver, so the writer's check for a driver or carrier does not hide
        // the refusal a case is about.
        sofor(n, "Mehmet", "Öztürk", "14922266699");
        if (c.hazirla)
            c.hazirla(*this, n);
        else
            satir(n, "S01", "1", "5", "0", "0", false);
        edocs::eirsaliye::TIrsaliye e(notMetni(n, "IRSNO"));
        QString mesaj;
        const bool kuruldu = edocs::EIrsaliyeNesnesiOlustur(m_db, e, mesaj, n);
        // A refused build must leave the row without an ETTN: one stored before the checks are
        // through would show up here.
        if (!c.yazarReddeder) {
            EXPECT_FALSE(kuruldu);
            EXPECT_TRUE(mesaj.contains(QString::fromUtf8(c.mesaj))) << mesaj.toStdString();
            EXPECT_TRUE(not_(n, "E_IRSALIYE_ETTN").isNull()) << "a refused build gave the note an ETTN";
            continue;
        }
        ASSERT_TRUE(kuruldu) << mesaj.toStdString();
        QString hata;
        // The build has passed, so the object is complete enough to hand over; the refusal is an
        // empty path with the message in hata.
        EXPECT_EQ(yazici.XMLOlustur(e, false, &hata), QString());
        EXPECT_TRUE(hata.contains(QString::fromUtf8(c.mesaj))) << hata.toStdString();
    }
    // Checked once after all cases, for the whole root folder: no case here may write a document,
    // so even an empty directory left behind would fail.
    EXPECT_FALSE(QDir(m_veri.filePath(QStringLiteral("E-BELGELER"))).exists()) << "a refused note left a file";
}

// A note's ETTN is made once and kept: a second build reads the same, and
// one already stored is never replaced.
TEST_F(UblDespatchFromRows, TheEttnIsMadeOnceAndKept)
{
    const qint64 n = irsaliye(QStringLiteral("120.01"), 1);
    satir(n, "S01", "1", "5", "0", "0", false);
    QString mesaj;
    edocs::eirsaliye::TIrsaliye ilk;
    ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, ilk, mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(ilk.ETTN, notMetni(n, "E_IRSALIYE_ETTN"));
    EXPECT_EQ(ilk.ETTN.size(), 36);
    // A fresh object has no ETTN of its own, so an equal one must have come from the row.
    edocs::eirsaliye::TIrsaliye ikinci(notMetni(n, "IRSNO"));
    ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, ikinci, mesaj, n)) << mesaj.toStdString();
    EXPECT_EQ(ikinci.ETTN, ilk.ETTN);
    EXPECT_EQ(ikinci.EIrsaliyeNo, notMetni(n, "IRSNO")) << "the number the caller gave stands";

    const qint64 m = irsaliye(QStringLiteral("120.01"), 2);
    satir(m, "S01", "1", "5", "0", "0", false);
    const QString onceki = QStringLiteral("0B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D");
    // Stored before the first build of this note, so a build that made its own would differ from
    // it in the object and in the row.
    exec(QStringLiteral("UPDATE IRSALIYE SET E_IRSALIYE_ETTN = ? WHERE INDEXNO = ?"), {onceki, m});
    edocs::eirsaliye::TIrsaliye ucuncu;
    ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, ucuncu, mesaj, m)) << mesaj.toStdString();
    EXPECT_EQ(ucuncu.ETTN, onceki);
    EXPECT_EQ(notMetni(m, "E_IRSALIYE_ETTN"), onceki);
}

// The receiver's mailbox: its dispatch alias from 4 characters on,
// otherwise its e-invoice alias.
TEST_F(UblDespatchFromRows, TheReceiversDispatchAliasStandsFromFourCharactersOn)
{
    qint64 sira = 10;
    // 120.03 has a long dispatch alias and keeps it; 120.04 has 'pk1', three characters, and so
    // falls back to its CARI_GONDERIM_PK_ADDRESS.
    for (const char* kod : {"120.03", "120.04", "120.01"}) {
        SCOPED_TRACE(kod);
        const QString cari = QString::fromLatin1(kod);
        const qint64 n = irsaliye(cari, ++sira);
        satir(n, "S01", "1", "5", "0", "0", false);
        edocs::eirsaliye::TIrsaliye e;
        QString mesaj;
        ASSERT_TRUE(edocs::EIrsaliyeNesnesiOlustur(m_db, e, mesaj, n)) << mesaj.toStdString();
        const QString irs = cariMetni(cari, "CARI_IRSALIYE_PK_ADDRESS");
        EXPECT_EQ(e.Cari.GIB_PK_PostaHesabi, irs.size() >= 4 ? irs : cariMetni(cari, "CARI_GONDERIM_PK_ADDRESS"));
        // The comparison above would hold for two empty strings as well.
        EXPECT_FALSE(e.Cari.GIB_PK_PostaHesabi.isEmpty());
    }
}

} // namespace
} // namespace darvo::test
