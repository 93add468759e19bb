/*
 * Tests the step that turns a database error into the Turkish sentence a user reads. The expected
 * table is written out in full here, and the first tests compare the program's table with it and
 * try its matching on plain strings. Later tests raise real exceptions in Firebird, first in a
 * small test database and then in a firm database, where every exception defined is raised in
 * turn. Those in the firm database travel the whole way, from a failing statement through
 * runAction to the error reporter.
 */
#include "core/ErrorTranslation.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "ui/ErrorReporting.h"

#include "support/FirmFolder.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QScopeGuard>

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace darvo;
using darvo::test::FirmFolder;
using darvo::test::TestDatabase;

namespace {

// Both texts are UTF-8 literals with Turkish letters, so they are converted with fromUtf8 wherever
// they are compared; fromLatin1 would garble them.
struct Row {
    // Part of a message, matched as it stands, with its case, quotes and spaces.
    const char* substring;
    const char* text;
};

// The table as users know it, in its order.
const Row kExpected[] = {
    {"validation error for column FIYAT, value \"*** null ***\"", "Seçilen Birim Stok Tanıtım Kartında Kayıtlı Değil, İkinci Birim Olarak Kayıt Edin !"},
    {"CARIKOD' must have a value", "Cari Kod Girilmesi Gerekli !"},
    {"Unable to complete network request to host", "Ağa Kayıt Yazılamıyor. İşlem İptal Edildi !"},
    {"Invalid modify request.", "Kayıt Değiştirilemez !"},
    {"Cursor is not open", "İşlem Görmüş Evrak Silinemez !"},
    {"BANKA_VISA_DEGISMEZ", "Visa Harekette Protfoy noları Değiştirilemez !"},
    {"BIRIM_TANIMSIZ", "Seçilen Birim  Stok İçin Tanımsız !"},
    {"CARIDEGISTIRILEMEZ", "Cari Hareket Görmüş, Değiştirilemez !"},
    {"CARISILINEMEZ", "Cari Hareket Görmüş Silinemez !"},
    {"CARI_PASIF", "Bu Cari Pasif Durumda İşlem Yapılamaz !"},
    {"CARI_VAR", "Bu Cari Kod Önceden Kullanılmış ! Cari Kodu Değiştirin."},
    {"CEKNO_MEVCUT", "Bu Çek Numarası Önceden Verilmiş !"},
    {"CEK_HAREKET_GORMUS", "Çek Hareket Görmüş, Üzerinde Değişiklik Yapılamaz !"},
    {"DEPO_YETERSIZ", "Depo Miktarı İşlemin Yapilabilmesi İçin Yeterli Değil !"},
    {"GENEL_DEGISTIRILEMEZ", "Bağlantılı Kayıtlar Var Degistirilemez !"},
    {"GENEL_MUHASEBELESMIS", "Kayıt Muhasebeleşmiş Silinemez !"},
    {"GENEL_SILINEMEZ", "Bağlantılı Kayıtlar Var Silinemez !"},
    {"IADE_DEKONT", "Bağlantılı Kayıtlar Var Silinemez !"},
    {"KAYIT_TEKRARI", "Bu Kayit Önceden Girilmiş Kayıtları Kontrol Ediniz !"},
    {"KUR_GIRILMEMIS", "Geçerli Güne Ait Para Kuru Girilmemiş !"},
    {"KUR_GIRILMIS", "Bir Güne Ait iki Kur Girilemez !"},
    {"Onaylanmis Kaydi Silemezsiniz!", "Onaylanmis Kaydi Silemezsiniz!"},
    {"PBIRIMI_TANIMIZ", "Para Birmi Tanimlanmamiş İşleme Devam Edilemez !"},
    {"PERSONEL_PASIF", "Bu Personel Pasif Durumda İşlem  Yapilamaz !"},
    {"PERSONEL_VAR", "Bu Personel Kod Önceden Kullanilmis ! Personel Kodu Deüiştirin."},
    {"PORTFOYNO_BOS", "Portfoyno Boş İşlem Yapılamaz !"},
    {"SENET_HAREKET_GORMUS", "Senet Hareket Görmüş Üzerinde Değişiklik Yapilamaz !"},
    {"STOK_PASIF", "Seçili Stok  Pasif Durumda İşlem yapılamaz !"},
    {"STOK_TANIMLI", "Girilen Stok Daha Önce Tanımlanmış !"},
    {"TARIH_HATALI", "Girilen Tarih Genel Tarih Tanımları Dışında !"},
    {"URETIM_EMRI_VAR", "Reçetenin Bekleyen Üretim Emri Var Silinemez !"},
    {"URETIM_YAPILMIS", "Üretim Yapılmış Fiş değiştirilemez !"},
    {"VERILEN_CEK_SILINEMEZ", "Verilen Çek silinemez !"},
    {"VERILEN_SENET_SILINEMEZ", "Verilen Senet Silinemez !"},
    {"VISA_CIKIS", "Visa İşleminin Çıkışi Yapılamaz !"},
    {"VISA_DEGISMEZ", "Tahsil Edilmiş Değişiklik Yapılamaz !"},
    {"VISA_TAHSIL", "Tahsil Edilmis Visa Silinemez !"},
    {"BIRLESTIRILMIS_IRSALIYE", "Fatura Kalemi Birleştirilmiş İrsaliye İçermekte. Değişiklik Yapılamaz !"},
    {"STOK_URETIM_FISI_HAREKET_BI", "Üretim Reçetesi ve Stok Miktarlarını Kontrol Ediniz !"},
    {"TOPLAM_MALIYET_ORAN_ASIMI", "Maliyet % si Oranları Toplamları  100 den Büyük Olamaz !"},
    {"SERINO_SATILMIS", "Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz."},
    {"PARTI_ADET_EKSI_OLAMAZ", "Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !.."},
    {"validation error for column \"STOK_HAREKET\".\"FIYAT\", value \"*** null ***", "Stok Birimi Hatalı !"},
    {"Field 'STOKAD' must have a value", "Stok Adı Girmediniz !"},
    {"STOK_SERINO_STOKTA", "Bu Seri No Bu Stokta Zaten Var !"},
    {"BORDRO_EVRAK_ILERLEMIS", "Bordro Satırındaki Evrak Daha Sonra İşlem Görmüş, Satır Değiştirilemez veya Silinemez !"},
    {"DOVIZLI_SATIR_KURSUZ", "Dövizli Satır 1 veya 0 Kur ile Kaydedilemez ! Belge Tarihine Ait Kuru Giriniz."},
};

// Order is part of what is tested, since the first matching row wins. A new row has to be added at
// the same place in both tables.
TEST(ErrorTranslationTest, TheTableHoldsEveryRowInOrder)
{
    const auto& table = errorTranslationTable();
    // The sizes must agree before the loop, which uses the index of one table to read the other.
    ASSERT_EQ(table.size(), qsizetype(std::size(kExpected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        // Counts from 1, so a failure names the row by the numbers used in the comments further
        // down.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table[i].substring, QString::fromUtf8(kExpected[i].substring));
        EXPECT_EQ(table[i].text, QString::fromUtf8(kExpected[i].text));
    }
}

// This holds only while no row's substring contains that of an earlier row. If VISA_DEGISMEZ stood
// before BANKA_VISA_DEGISMEZ, the longer name would get the shorter one's sentence and its own row
// could never be reached.
TEST(ErrorTranslationTest, EachRowReplacesTheWholeMessageWhereverItsSubstringStands)
{
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        SCOPED_TRACE(i + 1);
        // The substring is tried inside an exception report, alone, and in the middle of a line.
        // The answer must be the row's text by itself, with nothing left of the words around it.
        const QString sub = QString::fromUtf8(kExpected[i].substring);
        const QString text = QString::fromUtf8(kExpected[i].text);
        // As the engine reports a user exception, and as part of a longer text.
        EXPECT_EQ(translateErrorMessage(QStringLiteral("exception 17\n") + sub + QStringLiteral("\nAt trigger 'X'")), text);
        EXPECT_EQ(translateErrorMessage(sub), text);
        EXPECT_EQ(translateErrorMessage(QStringLiteral("Statement failed: ") + sub + QStringLiteral(" (line 3)")), text);
    }
}

TEST(ErrorTranslationTest, FirstMatchDecidesAndUnknownTextsStayAsTheyAre)
{
    // The first two messages hold the same two substrings in opposite order and give the same
    // sentence: the place in the table decides, not the place in the message. Messages without a
    // match, the empty one included, come back unchanged.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        // Both row 5 and row 11 occur: the earlier row decides.
        {"Cursor is not open; exception CARI_VAR", "İşlem Görmüş Evrak Silinemez !"},
        {"exception CARI_VAR\nCursor is not open", "İşlem Görmüş Evrak Silinemez !"},
        // VISA_DEGISMEZ (row 36) stands inside BANKA_VISA_DEGISMEZ (row 6).
        {"exception 3 BANKA_VISA_DEGISMEZ", "Visa Harekette Protfoy noları Değiştirilemez !"},
        {"exception 3 VISA_DEGISMEZ", "Tahsil Edilmiş Değişiklik Yapılamaz !"},
        // Case matters.
        {"exception 9 cari_pasif", "exception 9 cari_pasif"},
        {"Unable to complete network request to host \"srv\"", "Ağa Kayıt Yazılamıyor. İşlem İptal Edildi !"},
        {"lock conflict on no wait transaction", "lock conflict on no wait transaction"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(translateErrorMessage(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(ErrorTranslationTest, ANamedExceptionRaisedByTheDatabaseIsRecognised)
{
    TestDatabase db;
    // The stored text matches no row of the table, so only the exception's name in the engine's
    // report can lead to the sentence expected below.
    db.exec("CREATE EXCEPTION CARI_PASIF 'Pasif cari'");
    db.exec("CREATE TABLE HAREKET (CARIKOD VARCHAR(20), TUTAR NUMERIC(18,2))");
    // Raising it from a trigger makes the engine add its own lines around the name, as it does for
    // a user's ordinary insert.
    db.exec("CREATE TRIGGER HAREKET_BI FOR HAREKET BEFORE INSERT AS BEGIN "
            "IF (NEW.CARIKOD = 'P1') THEN EXCEPTION CARI_PASIF; END");
    QSqlQuery q(db.db());
    // The insert has to fail, otherwise there would be no error to translate.
    ASSERT_FALSE(q.exec("INSERT INTO HAREKET (CARIKOD, TUTAR) VALUES ('P1', 5)"));
    const DatabaseError e(q.lastError());
    EXPECT_EQ(translateErrorMessage(e.message()), "Bu Cari Pasif Durumda İşlem Yapılamaz !") << e.message().toStdString();
}

TEST(ErrorTranslationTest, EveryExceptionOfTheFirmDatabaseIsShownAsItsOwnSentenceAlone)
{
    FirmFolder folder;
    ConnectionParams p;
    p.databasePath = folder.firmPath();
    // Declared before the connection handle, because locals are destroyed in reverse order: the
    // handle goes first and the connection is closed after it, also when the test ends early.
    const auto close = qScopeGuard([] { Connection::close(QStringLiteral("istisnalar")); });
    const QSqlDatabase db = Connection::open(QStringLiteral("istisnalar"), p);
    QStringList shown;
    // The reporter is shared by the program and this one refers to a local list. The guard below
    // takes it out again before that list is destroyed.
    setErrorReporter([&](const QString& text) { shown << text; });
    const auto restore = qScopeGuard([] { setErrorReporter({}); });
    // Runs a statement that must fail and gives the text reported for it. Exactly one report is
    // expected: several are joined with " | " and none gives an empty string, so either shows as a
    // mismatch in the comparison that follows.
    const auto shownFor = [&](const QString& sql) {
        shown.clear();
        EXPECT_FALSE(runAction([&] { runQuery(db, sql); }));
        return shown.size() == 1 ? shown.first() : shown.join(QStringLiteral(" | "));
    };
    // True if the text holds none of the engine's typical words and not the exception's name
    // either. "At " with its capital and space is how a line of the engine's call stack begins.
    const auto engineFree = [](const QString& text, const QString& name) {
        for (const QString& w : {QStringLiteral("exception"), QStringLiteral("Unable"), QStringLiteral("At "),
                                 QStringLiteral("SQLSTATE"), name})
            if (text.contains(w))
                return false;
        return true;
    };
    // Keyed by substring. Rows that hold a piece of an engine message instead of an exception name
    // simply are never looked up.
    QHash<QString, QString> table;
    for (const ErrorTranslation& r : errorTranslationTable())
        table.insert(r.substring, r.text);

    // System names are stored in a fixed width and padded with blanks; without TRIM they would
    // match neither the table's keys nor the names checked below.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS "
                                              "ORDER BY RDB$EXCEPTION_NAME"));
    QStringList names;
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString text = q.value(1).toString().trimmed();
        SCOPED_TRACE(name.toStdString());
        names << name;
        // Raised without a text of its own, an exception carries the message stored with it, which
        // is what the user should see, alone.
        const QString s = shownFor(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION %1; END").arg(name));
        EXPECT_EQ(s, text);
        EXPECT_TRUE(engineFree(s, name)) << s.toStdString();
        // The sentence the database carries is the one the table gives
        // that name.
        if (table.contains(name)) {
            // The same sentence lives in the database and in the program's table, and a change to
            // one must be made in the other. Exceptions without a row are shown by their stored
            // message alone.
            EXPECT_EQ(text, table.value(name));
        }
    }
    // Without this the loop would pass even if the query returned nothing. The sample mixes names
    // that have a row in the table with names that have none, such as EVRAK_ISLEM_GORMUS.
    for (const char* n : {"BANKA_VISA_DEGISMEZ", "CARI_PASIF", "PARTI_ADET_EKSI_OLAMAZ", "EVRAK_ISLEM_GORMUS",
                          "PERSONEL_FISI_HAREKET_TIPI"})
        EXPECT_TRUE(names.contains(QLatin1String(n))) << n;

    // Raised with a sentence of its own, two calls deep: that sentence,
    // without the engine's call stack.
    runQuery(db, QStringLiteral("CREATE TABLE DENEME_ISTISNA (AD VARCHAR(20))"));
    // The text after the name replaces the stored message for this one raise, so the sentence
    // shown must come from the error itself and not from a lookup by name.
    runQuery(db, QStringLiteral("CREATE PROCEDURE DENEME_ISTISNA_AT AS BEGIN "
                                "EXCEPTION EVRAK_ISLEM_GORMUS 'Bu fişin ödemesi var, önce ödemeyi siliniz !'; END"));
    // The insert fires the trigger, and the trigger calls the procedure that raises, so the engine
    // reports two levels of its call stack along with the sentence.
    runQuery(db, QStringLiteral("CREATE TRIGGER DENEME_ISTISNA_BI FOR DENEME_ISTISNA BEFORE INSERT AS BEGIN "
                                "EXECUTE PROCEDURE DENEME_ISTISNA_AT; END"));
    const QString s = shownFor(QStringLiteral("INSERT INTO DENEME_ISTISNA (AD) VALUES ('x')"));
    // An exact comparison: even one line of the call stack behind the sentence would fail it.
    EXPECT_EQ(s, QStringLiteral("Bu fişin ödemesi var, önce ödemeyi siliniz !"));
    EXPECT_TRUE(engineFree(s, QStringLiteral("EVRAK_ISLEM_GORMUS"))) << s.toStdString();
}

} // namespace
