// The firm database's schema: what the template holds, how it is rebuilt and
// how firms grow, the per-connection report table, Turkish collation, and the
// administrator's isql build giving the same database as the program.

#include "db/Connection.h"
#include "db/Errors.h"
#include "core/FirmDatabase.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace darvo;

namespace {

// A connection of its own to a database file, closed when it goes.
class Db {
public:
    // The pre-incremented counter names the connections schema-test-1, schema-test-2 and so on, so
    // two Db objects open on one file at the same time are two separate connections. The TEMP test
    // depends on that.
    explicit Db(const QString& path)
        : m_name(QStringLiteral("schema-test-%1").arg(++s_counter))
    {
        // Only the path is set; whatever else ConnectionParams carries keeps its default.
        ConnectionParams p;
        p.databasePath = path;
        m_db = Connection::open(m_name, p);
    }
    // Qt drops a named connection cleanly only when no QSqlDatabase handle still refers to it, so
    // the member is emptied before the close. For the same reason a copy got from db() must not
    // outlive its Db.
    ~Db()
    {
        m_db = QSqlDatabase();
        Connection::close(m_name);
    }
    // A copy would carry the same connection name, and the first of the two to go would close the
    // connection under the other.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    QSqlDatabase db() const { return m_db; }

    // Every row, its values as trimmed text joined by "|".
    std::vector<std::string> rows(const QString& sql, const QVariantList& values = {}) const
    {
        // The cells are trimmed because CHAR values, such as the system tables' names, come padded
        // with blanks. A null is written as "<null>" to keep it apart from an empty text, which
        // leaves nothing between the bars: a row of 1, an empty text and a null reads "1||<null>".
        QSqlQuery q = run(sql, values);
        std::vector<std::string> out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
            out.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row. Since
    // toInt() turns that into 0 as well, tests that must tell a missing row from a zero ask
    // isValid() first.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q = run(sql, values);
        return q.next() ? q.value(0) : QVariant();
    }
    // Throws like run() does, so a preparing statement that fails ends the test instead of letting
    // it go on with data that is not there.
    void exec(const QString& sql, const QVariantList& values = {}) const { run(sql, values); }
    // The engine's message when the statement fails, empty when it succeeds.
    QString failure(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const auto& v : values)
            q.addBindValue(v);
        // Both texts are joined, so a test can look for the engine's words whichever of the two
        // the driver puts them in.
        return q.exec() ? QString() : q.lastError().databaseText() + q.lastError().driverText();
    }

private:
    // The common path of rows(), scalar() and exec(). A failure at prepare and one at execute both
    // become a DatabaseError; tests that expect a refusal go through failure() instead.
    QSqlQuery run(const QString& sql, const QVariantList& values) const
    {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            throw DatabaseError(q.lastError());
        // Values go to the ? marks by position, so a value the statement uses twice has to be
        // given twice.
        for (const auto& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw DatabaseError(q.lastError());
        return q;
    }

    // One counter for the whole class, so a name is not used again within the process, even after
    // its Db has closed.
    static inline std::atomic<int> s_counter{0};
    QString m_name;
    QSqlDatabase m_db;
};

// Turns the list into standard strings, which the test framework can compare and print legibly
// when an expectation fails.
std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const auto& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The temporary files lying directly in the folder, subfolders not searched. Tests expect an empty
// list both after a build that succeeds and after one that fails.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files);
}

// A folder of scripts that tests write and change.
class ScriptFolder {
public:
    // Truncating means that writing a name again replaces the script, which is how tests change
    // one. The file is opened without text translation, so "\r\n" reaches the disk as given. A
    // failed ASSERT here leaves only this method, not the test that called it.
    void write(const QString& name, const QByteArray& text) const
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Made anew from the folder at each call, so tests call it after writing the scripts it should
    // work with.
    FirmDatabase firmDatabase() const { return FirmDatabase(Schema(m_dir.path())); }
    QString path() const { return m_dir.path(); }

private:
    // Deletes the folder and its scripts when the ScriptFolder goes, so nothing passes from one
    // test to the next.
    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------- template

// One program-built template for the tests that only read it, and a fresh
// firm copied from it for each test that writes.
class Template : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Built once a process: the template tests and the firm tests, which
        // only copy it, share it (a shard runs both suites).
        if (s_dir)
            return;
        // Set before the build is tried, so a build that fails is not tried again for the second
        // suite: it finds s_dir filled, returns early and keeps the first error in s_error.
        s_dir = std::make_unique<QTemporaryDir>();
        s_path = s_dir->filePath(QStringLiteral("SYS_DARVO.gdb"));
        // A failing script fails the tests (an escaping error would have
        // them reported as skipped).
        s_error.clear();
        try {
            FirmDatabase().ensureTemplate(s_path);
        } catch (const std::exception& e) {
            // Only kept here; SetUp() reports it, so each test of both suites fails with the cause
            // instead of one obscure error about a missing file.
            s_error = QString::fromUtf8(e.what());
        }
    }
    void SetUp() override { ASSERT_TRUE(s_error.isEmpty()) << "the template was not built: " << s_error.toStdString(); }
    // These three belong to the base class, so the suites of Template and Firm see the same
    // folder, path and error. The folder is removed when the process ends.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_path;
    static inline QString s_error;
};

// Each test gets its own folder and its own copy of the shared template, so it may insert and
// delete freely without touching s_path or another test's rows.
class Firm : public Template {
protected:
    void SetUp() override
    {
        // The ASSERT inside the base SetUp() returns only from that method. Without the
        // HasFatalFailure() check after it, this one would go on and copy a template that was
        // never built.
        Template::SetUp();
        if (HasFatalFailure())
            return;
        m_path = m_dir.filePath(QStringLiteral("FIRMA.GDB"));
        FirmDatabase().createFirm(s_path, m_path);
    }
    QTemporaryDir m_dir;
    QString m_path;
};

// ensureTemplate() answers true when it built the file and false when it found it current. The
// fixture has just built it, so a second call must answer false, and the stamp stored in the
// database must equal the one worked out from the scripts.
TEST_F(Template, IsUpToDateAndLeavesNoTemporaryFile)
{
    EXPECT_FALSE(FirmDatabase().ensureTemplate(s_path));
    EXPECT_TRUE(leftovers(s_dir->path()).isEmpty());
    Db t(s_path);
    EXPECT_EQ(Schema::stampOf(t.db()), Schema().stamp());
}

TEST_F(Template, HoldsTheShellTablesWithTheirKinds)
{
    Db t(s_path);
    // RDB$RELATION_TYPE: 0 ordinary table, 4 temporary table kept until disconnect.
    const std::vector<std::pair<const char*, int>> tables = {
        {"USERS", 0},       {"USER_RIGHT", 0},       {"USER_MENU", 0},  {"FIRMA", 0},
        {"EVET_HAYIR", 0},  {"MUKELLEF_TIPLERI", 0}, {"KUR_BASLIK", 0}, {"KUR_HAREKET", 0},
        {"KEYS", 0},        {"FATURA_SERI", 0},      {"IRSALIYE_SERI", 0},
        {"SCHEMA_HISTORY", 0}, {"TEMP", 4}};
    // A missing table ends the test at once, since it has no kind to compare; a wrong kind is
    // noted and the loop goes on to the next table.
    for (const auto& [name, type] : tables) {
        const QVariant got = t.scalar(
            QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
            {QString::fromLatin1(name)});
        ASSERT_TRUE(got.isValid()) << name << " missing";
        EXPECT_EQ(got.toInt(), type) << name;
    }
}

TEST_F(Template, TablesHaveEveryNamedColumn)
{
    Db t(s_path);
    // Gives the column names as a set, so their order in the table does not matter. It relies on
    // rows() trimming: the padded names of the system table would equal none of those expected.
    const auto columns = [&](const char* table) {
        QSet<QString> out;
        for (const auto& r : t.rows(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                                    "WHERE RDB$RELATION_NAME = ?"),
                                     {QString::fromLatin1(table)}))
            out.insert(QString::fromStdString(r));
        return out;
    };
    const std::vector<std::pair<const char*, QStringList>> expected = {
        {"USERS",
         {"USERNAME", "USERNO", "FATURASERINO", "FATMAXNO", "IRSALIYESERINO", "IRSMAXNO",
          "SIPARISNO", "SIPARISSERI", "DEPO", "DEPO_STOKFISI", "STOKFISSERINO", "KASAFISSERINO",
          "CEKSENETFISSERINO", "BANKAFISSERINO", "PERSONELFISSERINO", "CARIFISSERINO",
          "CARITAHSILATFISSERINO", "CARIGRUPKODU", "CARIKODUZUNLUK", "STOKGRUPKODU", "CARIARAMA",
          "STOKARAMA", "DOKUMTURU", "DOKUMFONT", "YAZICI", "YAZICI_IRS", "S_MERKEZI",
          "FATURADA_HIZMET_ODAKLAN", "DIGER_DEPOLAR_ISLEM", "YEDEKYOL", "OTOYEDEKYOL",
          "FATURA_DOSYASI", "IRSALIYE_DOSYASI", "SIPARIS_DOSYASI", "STOKFIS_DOSYASI",
          "BAGLI_PERSONEL"}},
        {"USER_RIGHT", {"USERNAME", "HAK", "YER"}},
        {"USER_MENU", {"USERNAME", "INDEXNO", "MENUADI", "ITEMS1", "ITEMS2", "ITEMS3", "ITEMS4"}},
        {"FIRMA",
         {"INDEXNO", "FIRMAADI", "KISAADI", "ADRESI1", "ADRESI2", "SEHIR", "POSTAKODU",
          "VERGIDAIRESI", "VERGINO", "TEL", "TEL2", "TEL3", "FAX", "FAX2", "TELKOD", "TELDAHILI",
          "E_MAIL", "WEB_SITE", "CARIYIL", "PBIRIMI", "DOVIZLEISLEM", "STOK_ACIKLAMA",
          "FIFO_OTOMATIK_CALIS", "CARIKODUZUNLUK", "STOKKODUZUNLUK", "CARIGRUPKODU",
          "STOK_LISTE_ADET", "CIROLU_SENET_DUSUM_GUN", "CIROLU_CEK_DUSUM_GUN", "EKSIYE_DUSMESIN",
          "ZORUNLUMIKTAR", "KREDI_ASIMINA_IZIN_VER", "CARI_ARAMA_TIPI", "STOK_ARAMA_TIPI",
          "VADEFARKI", "DEVREDEN_KDV", "ILKTARIH", "SONTARIH", "KURUMKODU", "WEB_SIFRE",
          "YONETICI_TEL", "SMS_BASLIK", "SMS_BORC_HATIRLATMA_TIPI",
          "SMS_BORC_HATIRLATMA_GUN_SAYISI", "SMS_TAHSILAT_GONDERIM_TIPI",
          "SMS_FATURA_GONDERIM_TIPI", "SMS_CEK_SENET_GONDERIM_TIPI", "SMS_YONETICI_BIDIRIM_TIPI",
          "SMS_YONETICI_BILDIRIM_1_SAAT", "SMS_YONETICI_BILDIRIM_2_SAAT", "SMS_DURUM",
          "SMS_GONDERIM_TARIHI", "SMS_ISLEM_TARIHI", "MUKELLEF_TIPI", "SSK_KURUM_KODU",
          "SSK_KURUM_ADI", "IBAN", "MERSIS_NO", "TICARET_SICIL_NO", "TANIMLAYICI_NO"}},
        {"EVET_HAYIR", {"INDEXNO", "ACIKLAMA"}},
        {"MUKELLEF_TIPLERI", {"TIPI", "TIP_ADI"}},
        {"KUR_BASLIK", {"KURNO", "KURADI", "MERKEZBANKASI", "DOVIZKODU"}},
        {"KUR_HAREKET", {"TARIH", "KURNO", "KUR", "LISTETARIHI"}},
        {"FATURA_SERI", {"INDEXNO", "SERI_NO", "USERNAME", "FATURA_GONDERIM_SEKLI", "XSLT_DOSYASI"}},
        {"IRSALIYE_SERI",
         {"INDEXNO", "SERI_NO", "USERNAME", "IRSALIYE_GONDERIM_SEKLI", "XSLT_DOSYASI"}},
        {"TEMP",
         {"INDEXNO", "ALAN1", "ALAN2", "ALAN3", "ALAN4", "ALAN5", "ALAN6", "ALAN7", "ALAN8",
          "ALAN9", "ALAN10", "ALAN11", "ALAN12", "ALAN13", "ALAN14", "ALAN15", "ALAN16", "ALAN17",
          "ALAN18", "ALAN19", "ALAN20", "ALAN21", "ALAN22"}}};
    // Set equality works both ways: a column too many fails as well as one missing. Whoever adds a
    // column to one of these tables in the scripts has to add it to the list above.
    for (const auto& [table, names] : expected)
        EXPECT_EQ(columns(table), QSet<QString>(names.begin(), names.end())) << table;

    // The password column holds a salted hash string, not a 15-character
    // password, apart from USERS, which every user's login reads.
    EXPECT_EQ(t.scalar(QStringLiteral(
                           "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = 'USER_PASSWORD' AND RF.RDB$FIELD_NAME = 'PASSWD'"))
                  .toInt(),
              200);
}

TEST_F(Template, HoldsEveryNamedExceptionWithItsText)
{
    // The texts are compared letter for letter, spelling and spacing included, so a wording
    // changed in a script has to change here too. Exceptions the database holds beyond these are
    // not looked at.
    const std::vector<std::pair<const char*, const char*>> expected = {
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
        {"BIRLESTIRILMIS_IRSALIYE",
         "Fatura Kalemi Birleştirilmiş İrsaliye İçermekte. Değişiklik Yapılamaz !"},
        {"STOK_URETIM_FISI_HAREKET_BI", "Üretim Reçetesi ve Stok Miktarlarını Kontrol Ediniz !"},
        {"TOPLAM_MALIYET_ORAN_ASIMI", "Maliyet % si Oranları Toplamları  100 den Büyük Olamaz !"},
        {"SERINO_SATILMIS", "Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz."},
        {"PARTI_ADET_EKSI_OLAMAZ", "Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !.."}};
    Db t(s_path);
    for (const auto& [name, text] : expected) {
        // Read through scalar() because rows() would trim the message and hide a difference in its
        // outer blanks.
        const QVariant got = t.scalar(
            QStringLiteral("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = ?"),
            {QString::fromLatin1(name)});
        ASSERT_TRUE(got.isValid()) << name << " missing";
        // Not trimmed: the double blanks and the trailing text are the user's.
        EXPECT_EQ(got.toString().toStdString(), std::string(text)) << name;
    }
}

TEST_F(Template, HoldsTheKeyGenerators)
{
    Db t(s_path);
    for (const char* name :
         {"GEN_USER_MENU", "GEN_FATURA_SERI", "GEN_IRSALIYE_SERI", "GEN_TEMP", "GEN_KUR_BASLIK"}) {
        // A generator's name is unique, so the count is 1 when it exists and 0 when it does not.
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                           {QString::fromLatin1(name)})
                      .toInt(),
                  1)
            << name;
    }
}

TEST_F(Template, HoldsExactlyTheGivenRows)
{
    Db t(s_path);
    // Checks the number of rows as well as their content, as the whole result is compared. In the
    // expected row FIRMAADI is an empty text, not a null, while CARIYIL is null: the year is
    // filled in only when a firm is made for one, as the PrepareDataFolder test shows.
    EXPECT_EQ(t.rows(QStringLiteral("SELECT INDEXNO, FIRMAADI, TELKOD, WEB_SITE, PBIRIMI, CARIKODUZUNLUK, "
                                    "STOKKODUZUNLUK, CARIGRUPKODU, CARIYIL, DOVIZLEISLEM FROM FIRMA")),
              std::vector<std::string>{"1||312|www.|TL|4|4|4|<null>|0"});
    EXPECT_EQ(t.rows(QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM EVET_HAYIR ORDER BY INDEXNO")),
              (std::vector<std::string>{"0|Hayır", "1|Evet"}));
    // The one currency given has key 0, which leaves 1 as the first number drawn for a currency
    // added later.
    EXPECT_EQ(t.rows(QStringLiteral("SELECT KURNO, KURADI, MERKEZBANKASI FROM KUR_BASLIK")),
              std::vector<std::string>{"0|TL|TURK LİRASI"});
    // A table name cannot be bound to a ? mark, so it is joined into the statement; the names come
    // from this fixed list.
    for (const char* empty : {"USERS", "USER_RIGHT", "USER_MENU", "MUKELLEF_TIPLERI", "KUR_HAREKET", "KEYS"})
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(empty)).toInt(), 0)
            << empty;
}

// ---------------------------------------------------------------- firm rules

TEST_F(Firm, RaisedExceptionCarriesNameAndTurkishText)
{
    Db f(m_path);
    // An anonymous block raises the exception directly, so no table rule has to be broken first.
    // The check is that both the exception's name and its non-ASCII text come through the driver
    // intact.
    const QString error = f.failure(QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION KUR_GIRILMIS; END"));
    EXPECT_TRUE(error.contains(QStringLiteral("KUR_GIRILMIS"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Bir Güne Ait iki Kur Girilemez !"))) << error.toStdString();
}

TEST_F(Firm, FirmaKeepsOneRow)
{
    // Tried once with a key of its own and once without, since a key drawn or defaulted for the
    // second form must not open a way in for another row. The count then shows that neither
    // attempt left anything behind.
    Db f(m_path);
    EXPECT_FALSE(f.failure(QStringLiteral("INSERT INTO FIRMA (INDEXNO, FIRMAADI) VALUES (2, 'İkinci')")).isEmpty());
    EXPECT_FALSE(f.failure(QStringLiteral("INSERT INTO FIRMA (FIRMAADI) VALUES ('İkinci')")).isEmpty());
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM FIRMA")).toInt(), 1);
}

TEST_F(Firm, UserRightHoldsEachRightOnceAndOnlyKnownLetters)
{
    Db f(m_path);
    f.exec(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)"),
           {QStringLiteral("AHMET"), QStringLiteral("G"), QStringLiteral("a052")});
    EXPECT_FALSE(f.failure(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)"),
                           {QStringLiteral("AHMET"), QStringLiteral("G"), QStringLiteral("a052")})
                     .isEmpty());
    // Differs from the stored row in HAK, so it is no duplicate: only the rule on the letters can
    // refuse it.
    EXPECT_FALSE(f.failure(QStringLiteral("INSERT INTO USER_RIGHT (USERNAME, HAK, YER) VALUES (?, ?, ?)"),
                           {QStringLiteral("AHMET"), QStringLiteral("X"), QStringLiteral("a052")})
                     .isEmpty());
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_RIGHT")).toInt(), 1);
}

// Rows without a key get the next number; a row that brings its own number
// (a copy from last year) moves the numbering past it.
TEST_F(Firm, KeysAreDrawnAndStayAheadOfCopiedRows)
{
    // Each case holds four statements for one table, run in the order drawn, copied, next, with
    // the highest key read after the first and the last. The numbers are 1, then 7, then 8.
    struct Case {
        const char* maxKey;
        const char* drawn;  // draws 1
        const char* copied; // brings 7
        const char* next;   // draws 8
    };
    // In the USER_MENU case the last insert gives INDEXNO 0 rather than leaving it out, so a zero
    // key must count as no key and draw a number too.
    const Case cases[] = {
        {"SELECT MAX(KURNO) FROM KUR_BASLIK", "INSERT INTO KUR_BASLIK (KURADI) VALUES ('DOLAR')",
         "INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (7, 'EURO')",
         "INSERT INTO KUR_BASLIK (KURADI) VALUES ('YUAN')"},
        {"SELECT MAX(INDEXNO) FROM USER_MENU",
         "INSERT INTO USER_MENU (USERNAME, MENUADI) VALUES ('A', 'Kur Tablosu')",
         "INSERT INTO USER_MENU (USERNAME, INDEXNO, MENUADI) VALUES ('A', 7, 'Kur Başlık')",
         "INSERT INTO USER_MENU (USERNAME, INDEXNO, MENUADI) VALUES ('A', 0, 'Firma Tanımları')"},
        {"SELECT MAX(INDEXNO) FROM FATURA_SERI",
         "INSERT INTO FATURA_SERI (USERNAME, SERI_NO, FATURA_GONDERIM_SEKLI) VALUES ('A', 'A', 1)",
         "INSERT INTO FATURA_SERI (INDEXNO, USERNAME, SERI_NO, FATURA_GONDERIM_SEKLI) VALUES (7, 'A', 'B', 2)",
         "INSERT INTO FATURA_SERI (USERNAME, SERI_NO, FATURA_GONDERIM_SEKLI) VALUES ('A', 'C', 3)"},
        {"SELECT MAX(INDEXNO) FROM IRSALIYE_SERI",
         "INSERT INTO IRSALIYE_SERI (USERNAME, SERI_NO, IRSALIYE_GONDERIM_SEKLI) VALUES ('A', 'A', 1)",
         "INSERT INTO IRSALIYE_SERI (INDEXNO, USERNAME, SERI_NO, IRSALIYE_GONDERIM_SEKLI) VALUES (7, 'A', 'B', 2)",
         "INSERT INTO IRSALIYE_SERI (USERNAME, SERI_NO, IRSALIYE_GONDERIM_SEKLI) VALUES ('B', 'C', 1)"},
    };
    Db f(m_path);
    // The cases share one firm, yet each expects to start from 1, so the tables must not draw from
    // a common numbering.
    for (const Case& c : cases) {
        f.exec(QString::fromUtf8(c.drawn));
        EXPECT_EQ(f.scalar(QString::fromUtf8(c.maxKey)).toInt(), 1) << c.drawn;
        f.exec(QString::fromUtf8(c.copied));
        f.exec(QString::fromUtf8(c.next));
        // Had the copied 7 not moved the numbering, this insert would draw 2 and the highest key
        // would stay 7. Only a number drawn past the copied row gives 8.
        EXPECT_EQ(f.scalar(QString::fromUtf8(c.maxKey)).toInt(), 8) << c.next;
    }
}

TEST_F(Firm, RatesNeedTheirCurrencyAndOneRatePerDay)
{
    Db f(m_path);
    // Bound in the order day, currency, rate; the steps below change one value at a time, so each
    // refusal has a single cause.
    const QString insert = QStringLiteral("INSERT INTO KUR_HAREKET (TARIH, KURNO, KUR) VALUES (?, ?, ?)");
    const QDate day(2024, 2, 3);
    f.exec(QStringLiteral("INSERT INTO KUR_BASLIK (KURNO, KURADI) VALUES (1, 'DOLAR')"));
    f.exec(insert, {day, 1, 30.5});
    // The same day and currency with another rate: the rate does not make the row a different one.
    EXPECT_FALSE(f.failure(insert, {day, 1, 31.0}).isEmpty());
    // No row exists yet for currency 9 on this day, so the refusal can only come from the currency
    // not being in KUR_BASLIK.
    EXPECT_FALSE(f.failure(insert, {day, 9, 1.0}).isEmpty());
    // The next day is free again for the same currency. With the two refused rows left out, the
    // table ends with 2 rows.
    f.exec(insert, {day.addDays(1), 1, 31.0});
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM KUR_HAREKET")).toInt(), 2);
}

TEST_F(Firm, TempRowsBelongToTheirConnection)
{
    // Both connections stay open throughout, as the rows of this table last only until their
    // connection ends. One opened after the other had closed would prove nothing about sharing.
    Db first(m_path);
    Db second(m_path);
    first.exec(QStringLiteral("INSERT INTO TEMP (ALAN1) VALUES (?)"), {QStringLiteral("birinci")});
    first.exec(QStringLiteral("INSERT INTO TEMP (ALAN1) VALUES (?)"), {QStringLiteral("ikinci")});
    second.exec(QStringLiteral("INSERT INTO TEMP (ALAN1) VALUES (?)"), {QStringLiteral("öteki")});

    // Lines read back in the order they were written, each connection its own.
    EXPECT_EQ(first.rows(QStringLiteral("SELECT ALAN1 FROM TEMP ORDER BY INDEXNO")),
              (std::vector<std::string>{"birinci", "ikinci"}));
    EXPECT_EQ(second.rows(QStringLiteral("SELECT ALAN1 FROM TEMP ORDER BY INDEXNO")),
              std::vector<std::string>{"öteki"});

    // Clearing is per connection too, and committed rows outlive the commit.
    second.exec(QStringLiteral("DELETE FROM TEMP"));
    EXPECT_EQ(first.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMP")).toInt(), 2);
}

TEST_F(Firm, TextSortsAndComparesTheTurkishWay)
{
    // The words go in unsorted and with mixed case, so neither the order of insertion nor a plain
    // comparison of code points would give the expected list.
    Db f(m_path);
    for (const char* word : {"zeytin", "İzmir", "istanbul", "Ankara", "ırmak", "çam"})
        f.exec(QStringLiteral("INSERT INTO TEMP (ALAN1) VALUES (?)"), {QString::fromUtf8(word)});

    // Every text column sorts Turkish by default: c < ç, ı < i.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT ALAN1 FROM TEMP ORDER BY ALAN1")),
              (std::vector<std::string>{"Ankara", "çam", "ırmak", "istanbul", "İzmir", "zeytin"}));

    // One search text with the word it must find by each of the two statements below; both results
    // are whole result sets, so a further match would fail as well.
    struct Case {
        const char* typed;
        const char* equal;  // found by equality, empty: nothing
        const char* prefix; // found as a prefix, empty: nothing
    };
    const Case searches[] = {
        {"İSTANBUL", "istanbul", "istanbul"}, {"IRMAK", "ırmak", "ırmak"}, {"ZEYTİN", "zeytin", "zeytin"},
        {"izmir", "İzmir", "İzmir"},          {"ISTANBUL", "", ""},         {"İRMAK", "", ""},
        {"ÇAM", "çam", "çam"},                {"CAM", "", ""},              {"İST", "", "istanbul"},
        {"IR", "", "ırmak"},                  {"IS", "", ""}};
    const QString equal = QStringLiteral("SELECT ALAN1 FROM TEMP WHERE ALAN1 COLLATE UNICODE_TR_CI = ?");
    // Cuts the column to as many characters as were typed and compares that: for "İST" it takes
    // the first three letters of "istanbul", "ist", which are equal when case is ignored. The text
    // is bound twice, once for its length and once for the comparison. The cast gives the bare ?
    // mark a type, and its 40 characters are the longest text this search takes.
    const QString prefix = QStringLiteral("SELECT ALAN1 FROM TEMP WHERE LEFT(ALAN1, CHAR_LENGTH(CAST(? AS "
                                          "VARCHAR(40)))) COLLATE UNICODE_TR_CI = ?");
    // Turns the table's shorthand into a result set: an empty word means no row, any other word
    // exactly one row.
    const auto found = [](const char* word) {
        return *word ? std::vector<std::string>{word} : std::vector<std::string>{};
    };
    for (const Case& c : searches) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(f.rows(equal, {typed}), found(c.equal)) << c.typed;
        EXPECT_EQ(f.rows(prefix, {typed, typed}), found(c.prefix)) << c.typed;
    }
    // Without the search collation, case counts.
    EXPECT_TRUE(f.rows(QStringLiteral("SELECT ALAN1 FROM TEMP WHERE ALAN1 = ?"), {QStringLiteral("İSTANBUL")})
                    .empty());
}

// ---------------------------------------------------------------- template life cycle

TEST(TemplateLifecycle, RebuiltOnlyWhenTheScriptsChange)
{
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("SYS_DARVO.gdb"));
    ScriptFolder scripts;
    scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER);\nCOMMIT;\n");
    // True because there was no template yet: the first build counts as a rebuild.
    EXPECT_TRUE(scripts.firmDatabase().ensureTemplate(path));
    {
        Db t(path);
        // This row is a marker. It is in no script, so it survives only as long as the template
        // file is left alone.
        t.exec(QStringLiteral("INSERT INTO A (X) VALUES (1)"));
    }

    EXPECT_FALSE(scripts.firmDatabase().ensureTemplate(path));
    {
        Db t(path);
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), 1) << "rebuilt although up to date";
    }

    // Line ends alone do not make a new schema.
    scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER);\r\nCOMMIT;\r\n");
    // The file was written again, so this also shows that a script is judged by its content and
    // not by its having been saved anew.
    EXPECT_FALSE(scripts.firmDatabase().ensureTemplate(path));

    // This version leaves out COMMIT, and the table is found all the same, so a script need not
    // end with one.
    scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER, Y INTEGER);\n");
    EXPECT_TRUE(scripts.firmDatabase().ensureTemplate(path));
    {
        Db t(path);
        // The marker row is gone and the table has two columns: the template was built afresh from
        // the scripts, not altered in place.
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), 0);
        EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'A'"))
                      .toInt(),
                  2);
    }

    scripts.write(QStringLiteral("0020_b.sql"), "CREATE TABLE B (X INTEGER);\n");
    // An added script makes the template out of date just as a changed one does.
    EXPECT_TRUE(scripts.firmDatabase().ensureTemplate(path));
    EXPECT_TRUE(leftovers(data.path()).isEmpty());
}

TEST(TemplateLifecycle, FailingScriptLeavesTheOldTemplate)
{
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("SYS_DARVO.gdb"));
    ScriptFolder scripts;
    scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER);\n");
    scripts.firmDatabase().ensureTemplate(path);
    // Taken before the bad script is written, because the stamp follows from the scripts in the
    // folder; taken later it would no longer describe the template that has to survive.
    const QString goodStamp = Schema(scripts.path()).stamp();

    // The first statement is sound, so the build is already under way when the second one fails.
    // That is what makes the checks on leftovers and on the old template worth having.
    scripts.write(QStringLiteral("0020_bad.sql"),
                  "-- a broken script\nCREATE TABLE B (X INTEGER);\n\nCREATE TABLE C\n  (X NO_SUCH_TYPE);\n");
    try {
        scripts.firmDatabase().ensureTemplate(path);
        // Reached only when no error came. FAIL() records the failure and returns from the test,
        // so the checks below are not run on a template that should not exist.
        FAIL() << "a failing script built a template";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("0020_bad.sql"))) << e.message().toStdString();
        // The failing statement begins on the fourth line of the script, after the comment, the
        // first table and the blank line. The unknown type stands on the fifth, so the message
        // must count to the start of the statement.
        EXPECT_TRUE(e.message().contains(QStringLiteral("satır 4"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("CREATE TABLE C"))) << e.message().toStdString();
        // The script's name and line are added to the engine's error without losing its codes, so
        // callers can still tell one kind of failure from another.
        EXPECT_FALSE(e.engineCodes().isEmpty());
    }
    EXPECT_TRUE(leftovers(data.path()).isEmpty());
    Db t(path);
    // The file at the template's path must still open as a database and carry the stamp of the one
    // good script.
    EXPECT_EQ(Schema::stampOf(t.db()), goodStamp);
}

// ---------------------------------------------------------------- firms

class Upgrade : public ::testing::Test {
protected:
    // Leaves each test a firm made from one script, holding one row of its own. The template has
    // to exist before the firm is copied from it, and the connection closes on return, so
    // upgrade() does not meet one left open here.
    void SetUp() override
    {
        m_template = m_data.filePath(QStringLiteral("SYS_DARVO.gdb"));
        m_firm = m_data.filePath(QStringLiteral("DEMO.GDB"));
        m_scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER);\n");
        m_scripts.firmDatabase().ensureTemplate(m_template);
        m_scripts.firmDatabase().createFirm(m_template, m_firm);
        Db f(m_firm);
        f.exec(QStringLiteral("INSERT INTO A (X) VALUES (1)"));
    }
    QTemporaryDir m_data;
    ScriptFolder m_scripts;
    QString m_template;
    QString m_firm;
};

TEST_F(Upgrade, AppliesOnlyTheScriptsTheFirmLacks)
{
    // A firm copied from the template already carries the record of that template's scripts, so
    // there is nothing to apply.
    EXPECT_TRUE(m_scripts.firmDatabase().upgrade(m_firm).isEmpty());

    // Creates a table and then, after a commit, adds a row to a table the firm already had, so
    // both a change of structure and one of data are covered.
    m_scripts.write(QStringLiteral("0020_b.sql"),
                    "CREATE TABLE B (Y INTEGER);\nCOMMIT;\nINSERT INTO A (X) VALUES (2);\n");
    const FirmDatabase grown = m_scripts.firmDatabase();
    // upgrade() returns the names of the scripts it ran. The unchanged 0010_a.sql is not among
    // them, and the second call has none left.
    EXPECT_EQ(strings(grown.upgrade(m_firm)), std::vector<std::string>{"0020_b.sql"});
    EXPECT_TRUE(grown.upgrade(m_firm).isEmpty());

    Db f(m_firm);
    // Row 1 is the firm's own and must survive; row 2 comes from the new script and stands there
    // once, although upgrade() was called twice.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT X FROM A ORDER BY X")), (std::vector<std::string>{"1", "2"}));
    // A count of 0 also proves that the table exists, since a missing one would make the query
    // throw.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM B")).toInt(), 0);
    // Once upgraded, the firm carries the same stamp as a database built from all the scripts at
    // once.
    EXPECT_EQ(Schema::stampOf(f.db()), grown.schema().stamp());
}

TEST_F(Upgrade, RefusesAScriptChangedAfterItRan)
{
    // The changed script comes together with a new one that is valid by itself. The check below
    // that B is missing shows that the change is noticed before any new script runs, so the firm
    // is not left half grown.
    m_scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER, Y INTEGER);\n");
    m_scripts.write(QStringLiteral("0020_b.sql"), "CREATE TABLE B (Y INTEGER);\n");
    try {
        m_scripts.firmDatabase().upgrade(m_firm);
        FAIL() << "a changed script was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("0010_a.sql"))) << e.message().toStdString();
    }
    Db f(m_firm);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'")).toInt(), 0);
}

TEST_F(Upgrade, AFailedScriptIsNotRecorded)
{
    m_scripts.write(QStringLiteral("0020_b.sql"), "INSERT INTO NO_SUCH_TABLE (X) VALUES (1);\n");
    EXPECT_THROW(m_scripts.firmDatabase().upgrade(m_firm), DatabaseError);
    Db f(m_firm);
    // Were the failed script recorded, the firm would pass for having it and a later upgrade would
    // skip it.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT SCRIPT FROM SCHEMA_HISTORY")), std::vector<std::string>{"0010_a.sql"});
}

TEST(CreateFirm, RefusesAnExistingTarget)
{
    QTemporaryDir data;
    ScriptFolder scripts;
    scripts.write(QStringLiteral("0010_a.sql"), "CREATE TABLE A (X INTEGER);\n");
    const QString tpl = data.filePath(QStringLiteral("SYS_DARVO.gdb"));
    scripts.firmDatabase().ensureTemplate(tpl);

    const QString firm = data.filePath(QStringLiteral("DEMO.GDB"));
    {
        // The target is not even a database, only four bytes, so any write to it shows. The inner
        // block closes the file, which puts the bytes on disk before createFirm() looks at the
        // path.
        QFile f(firm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    EXPECT_THROW(scripts.firmDatabase().createFirm(tpl, firm), DatabaseError);
    QFile f(firm);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Refusing is not enough: the file already there must keep its content, and no half-made copy
    // may stay beside it.
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
    EXPECT_TRUE(leftovers(data.path()).isEmpty());
}

TEST(PrepareDataFolder, MakesFoldersTemplateAndFirmThenKeepsThem)
{
    QTemporaryDir tmp;
    // Neither Darvo nor Data exists yet, so the call has to make the parent folders as well as the
    // year's folder.
    const QString root = tmp.filePath(QStringLiteral("Darvo/Data"));
    const FirmDatabase firms;
    const QString path = firms.prepareDataFolder(root, QStringLiteral("2024"), QStringLiteral("DEMO.GDB"));
    EXPECT_EQ(path, root + QStringLiteral("/2024/DEMO.GDB"));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/SYS_DARVO.gdb")));
    {
        Db tpl(root + QStringLiteral("/SYS_DARVO.gdb"));
        // The year goes into the firm alone; were it written to the template, each firm copied
        // later would start with it.
        EXPECT_TRUE(tpl.scalar(QStringLiteral("SELECT CARIYIL FROM FIRMA")).isNull());
    }
    {
        Db f(path);
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT CARIYIL FROM FIRMA")).toInt(), 2024);
        // Marks the firm, so that the second call can be seen to have kept this file rather than
        // made a new one in its place.
        f.exec(QStringLiteral("UPDATE FIRMA SET FIRMAADI = ?"), {QStringLiteral("Örnek Ticaret")});
    }
    // The same call again returns the same path. The connections above are closed by then, each at
    // the end of its own block.
    EXPECT_EQ(firms.prepareDataFolder(root, QStringLiteral("2024"), QStringLiteral("DEMO.GDB")), path);
    Db f(path);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT FIRMAADI FROM FIRMA")).toString(), QStringLiteral("Örnek Ticaret"));
}

TEST(PrepareDataFolder, RefusesNamesThatLeaveTheirFolder)
{
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("Data"));
    // Pairs of year folder and file name. They cover separators of both kinds, parent steps in
    // either part, and empty parts. The template's own name is refused as well, here in lower
    // case, so the comparison must not depend on case.
    const std::pair<const char*, const char*> bad[] = {
        {"2024", "../DEMO.GDB"}, {"2024", "a/DEMO.GDB"}, {"2024", "a\\DEMO.GDB"}, {"2024", ""},
        {"2024", "sys_darvo.gdb"}, {"..", "DEMO.GDB"}, {"2024/..", "DEMO.GDB"}, {"", "DEMO.GDB"}};
    const FirmDatabase firms;
    for (const auto& [year, file] : bad) {
        EXPECT_THROW(firms.prepareDataFolder(root, QString::fromUtf8(year), QString::fromUtf8(file)), DatabaseError)
            << year << " " << file;
    }
    // The names are checked before anything is created: after all these calls not even the root
    // folder exists.
    EXPECT_FALSE(QFileInfo::exists(root));
}

// ---------------------------------------------------------------- isql

std::vector<std::string> catalogue(const Db& d)
{
    // System objects are filtered out and each list is sorted by name, so two databases can be
    // compared row by row. Length, null flag, default and collation are taken from the column or
    // its domain, whichever holds them. Domains the engine named itself are blanked, as their
    // numbers depend on the order of creation. Triggers are compared by name, table and type, not
    // by their bodies.
    const char* queries[] = {
        "SELECT 'relation', RDB$RELATION_NAME, RDB$RELATION_TYPE FROM RDB$RELATIONS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2",
        "SELECT 'field', RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_POSITION, F.RDB$FIELD_TYPE, "
        "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, "
        "F.RDB$CHARACTER_SET_ID, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
        "CASE WHEN RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN '' ELSE RF.RDB$FIELD_SOURCE END, "
        "CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) AS VARCHAR(200)) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2, 3",
        "SELECT 'exception', RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 2",
        "SELECT 'generator', RDB$GENERATOR_NAME FROM RDB$GENERATORS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2",
        "SELECT 'trigger', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE FROM RDB$TRIGGERS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2",
        "SELECT 'index', RDB$INDEX_NAME, RDB$RELATION_NAME, RDB$UNIQUE_FLAG FROM RDB$INDICES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2",
        "SELECT 'collation', RDB$COLLATION_NAME, RDB$COLLATION_ATTRIBUTES FROM RDB$COLLATIONS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 2"};
    std::vector<std::string> all;
    // The kind that starts each row keeps the lists apart once they are joined, so a generator
    // cannot pass for an exception of the same name.
    for (const char* q : queries) {
        const auto part = d.rows(QString::fromLatin1(q));
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(IsqlBuild, GivesTheProgramsTemplate)
{
    // Where one of the tools is missing the test is skipped, not failed, so a machine without them
    // can still run the rest.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("sha1sum")).isEmpty())
        GTEST_SKIP() << "isql-fb or sha1sum not installed";
    const QString source = QStringLiteral(DARVO_SOURCE_DIR);
    const QString script = source + QStringLiteral("/scripts/build-firm-db.sh");
    ASSERT_TRUE(QFileInfo::exists(script)) << script.toStdString();

    QTemporaryDir data;
    const QString byIsql = data.filePath(QStringLiteral("ISQL.FDB"));
    QProcess build;
    // Puts the error output into the same stream, so that readAll() in the failure message below
    // shows what isql complained of.
    build.setProcessChannelMode(QProcess::MergedChannels);
    // Run through the shell, so the script file needs no execute permission. Its arguments are the
    // database to make and the folder of scripts to make it from.
    build.start(QStringLiteral("/bin/sh"), {script, byIsql, source + QStringLiteral("/schema")});
    // Only a guard against a hung build: on a small, busy machine isql
    // alone may take a few minutes.
    ASSERT_TRUE(build.waitForFinished(600000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAll().toStdString();

    const QString byProgram = data.filePath(QStringLiteral("SYS_DARVO.gdb"));
    FirmDatabase().ensureTemplate(byProgram);

    Db a(byIsql);
    Db b(byProgram);
    const std::vector<std::string> built = catalogue(b);
    // Makes sure the catalogue was really read before the two are compared, since two empty lists
    // would be equal as well. The text is how rows() writes the TEMP table: kind, name and
    // relation type 4.
    ASSERT_NE(std::find(built.begin(), built.end(), "relation|TEMP|4"), built.end());
    EXPECT_EQ(catalogue(a), built);
    // Same checksums recorded: the program takes the isql build as up to date.
    EXPECT_EQ(Schema::stampOf(a.db()), Schema().stamp());
}

} // namespace
