#pragma once
// Moving rows between a user table of the firm database and text files.
//
// Export writes a table's rows as lines of blank-padded values, each
// followed by the separator, under a header line of the field names; a
// field is as wide as the larger of its display width and its name, and a
// longer value is written whole. Import reads fixed-column lines: each
// field the user marked takes the characters from its first to its last
// column (0-based, both included), trimmed, and every line becomes an
// insert, an update by a key field, or an update when the key exists and
// an insert otherwise.
//
// Table and field names come only from the database's catalogue (user
// tables, not views) and are written as quoted identifiers; the values of a
// line are bound, never put into the statement's text, so a value with a
// quote is stored as it stands. Files are written in UTF-8; a file that is
// not valid UTF-8 is read as Windows-1254. A line that fails is counted
// apart from the inserts and updates, and listed with the engine's reason.
//
// The tables that guard the program are never offered nor accepted, for
// anyone: the users with their password hashes, their rights, the failed
// logins, the integrator settings with the integrator's password and the
// firm row with its old web password. Whoever holds the transfer right would
// otherwise give themselves any right, or carry the passwords away in
// clear. A password field of any other table (an account card's web
// password) is left out of the fields the same way.
//
// Files are read and written a piece at a time, so the memory an import or
// an export takes does not grow with the file; an import file larger than
// kEnBuyukAktarimDosyasi is refused before a byte of it is read.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <QFile>
#include <QStringDecoder>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::admin {

inline constexpr char kAktarimHakKodu[] = "s012";

// The largest file an import reads: far above any list a firm keeps, small
// enough that a wrong file (a backup, a disc image) is turned away at once.
inline constexpr qint64 kEnBuyukAktarimDosyasi = 200LL * 1024 * 1024;
// A line longer than this is no fixed-column record.
inline constexpr qsizetype kEnUzunAktarimSatiri = 1 << 20;
// The failed lines an import lists (all are counted).
inline constexpr int kListelenenHataliSatir = 1000;

// Whether table `tablo` holds users, rights or secrets and is never moved.
bool korunanTablo(const QString& tablo);
// Whether field `alan` holds a password and is left out of every table.
bool gizliAlan(const QString& alan);

// A field of a table as the catalogue describes it.
struct TabloAlani {
    QString ad;
    bool zorunlu = false;  // NOT NULL (RDB$NULL_FLAG), shown as "Z"
    bool metin = false;    // CHAR or VARCHAR
    int genislik = 0;      // display width: the length of a text field, else the type's width
};

// The user tables of the database (system tables, views and the guarded
// tables left out), by name.
QStringList kullaniciTablolari(const QSqlDatabase& db);
// The fields of user table `tablo` in their order, password fields left
// out; throws DatabaseError when `tablo` is not one of kullaniciTablolari
// (a guarded table is refused by its name).
QList<TabloAlani> tabloAlanlari(const QSqlDatabase& db, const QString& tablo);
// `ad` as a quoted identifier ("KOD", "Ad ""x""").
QString tanimlayici(const QString& ad);

// ---- export ----

enum class Ayirici { Bosluk, NoktaliVirgul, Sekme, Virgul }; // "Aktarma Türü" in its order
QString ayiriciMetni(Ayirici a);
// A field's width in the file: the larger of its display width and its name.
int aktarimGenisligi(const TabloAlani& alan);
// A value as the file shows it: exact decimals with a point, dates as
// dd.MM.yyyy (the engine reads them back), NULL as nothing.
QString degerMetni(const QVariant& deger);

// Writes the rows of `tablo` with the fields `alanlar` (in the table's field
// order whatever their order here) into `dosya` (UTF-8, LF line ends),
// creating or replacing it. Returns the number of rows written. A name not
// in the catalogue or a file that cannot be written throws DatabaseError.
int disaAktar(const QSqlDatabase& db, const QString& tablo, const QStringList& alanlar, Ayirici ayirici,
              const QString& dosya);

// ---- import ----

// Reads a text file line by line: UTF-8 (a byte-order mark dropped), or
// Windows-1254 when the bytes are not valid UTF-8; CR LF and LF alike. The
// file is read in pieces of `parca` bytes (twice: once to tell the encoding,
// once for the lines), so only the piece and the line at hand are held.
// A line that is no text in the encoding chosen (a NUL or another control
// character but tab, form feed and CR, or a sequence the decoder cannot
// read) throws DatabaseError naming the line.
class SatirOkuyucu {
public:
    // Throws DatabaseError when the file cannot be opened or is larger than
    // `enFazla` bytes; nothing of it has been read then.
    explicit SatirOkuyucu(const QString& dosya, qint64 enFazla = kEnBuyukAktarimDosyasi, qint64 parca = 1 << 16);
    // The next line without its end; false after the last. A line longer
    // than kEnUzunAktarimSatiri throws DatabaseError.
    bool sonraki(QString& satir);

private:
    void kodlamayiBul();
    void metinDenetle(const QString& satir) const;

    QFile m_dosya;
    qint64 m_parca;
    bool m_basladi = false;
    bool m_bitti = false;
    int m_satirNo = 0;
    QStringDecoder m_cozucu;
    QString m_kodlama; // the name of the encoding chosen, for the refusal
    QString m_bekleyen;
    qsizetype m_bas = 0;
};

// The file's lines as SatirOkuyucu reads them, at most `enFazlaSatir` of
// them (all when negative). Throws DatabaseError when the file cannot be
// read or is too large.
QStringList metinSatirlari(const QString& dosya, int enFazlaSatir = -1);

// One row of the field layout grid, as typed.
struct AlanYerlesimi {
    QString alan;
    QString baslangic; // "Başlangıç": empty = the field is not imported
    QString bitis;     // "Bitiş"
    QString varsayilan;
};

enum class IslemTuru { Ekle, Guncelle, VarsaGuncelleYoksaEkle }; // "İşlem Türü" in its order

struct HataliSatir {
    int satirNo = 0;   // 1-based line of the file
    QString satir;
    QString neden;     // the engine's message
};

struct AktarimSayaclari {
    int yeni = 0;        // "Yeni Kayıt :"
    int guncelleme = 0;  // "Güncelleme :"
    int hatali = 0;      // "Hatalı Kayıt :"
    QList<HataliSatir> hatalar; // the first kListelenenHataliSatir of them
};

// The cut value of a field: characters `bas` to `son` of `satir` (0-based,
// both included), trimmed; what lies past the end of the line is empty.
QString kesilenDeger(const QString& satir, int bas, int son);

// What "Dosyayı Aktar" does. Before any line is read every marked field's
// start and end must be whole numbers with start <= end, a field must be
// marked, and the update modes need a key field that is marked; a refusal
// is told through `port` and returns false with nothing written. Lines are
// written in transactions of a thousand lines; a line that fails is undone
// alone and counted apart. `olay` is called after every line with the
// status text of the last event ("Yeni Kayıt :12").
struct IceAktarim {
    QString tablo;
    QList<AlanYerlesimi> yerlesim;
    IslemTuru islem = IslemTuru::VarsaGuncelleYoksaEkle;
    QString anahtarAlan;
    bool ilkSatiriAtla = false;
};
bool iceAktar(const QSqlDatabase& db, const IceAktarim& is, const QStringList& satirlar, UserPort& port,
              AktarimSayaclari& sayac, const std::function<void(const QString& durum)>& olay = {});
// The number of rows an import of `dosya` writes or updates at most: its
// lines, the first left out when `ilkSatiriAtla`. Reads the file whole and
// throws DatabaseError as SatirOkuyucu does (too large, no text, naming the
// line).
int aktarilacakSatir(const QString& dosya, bool ilkSatiriAtla, qint64 enFazla = kEnBuyukAktarimDosyasi);
// The same over the lines of file `dosya`, read as they are written
// (SatirOkuyucu). After the layout's checks the file is read whole first
// (aktarilacakSatir): a file larger than `enFazla` or no text is refused by
// the exception, an empty one with a warning, and the user is asked through
// `port` whether the rows counted are to be written; nothing is written
// before the yes.
bool dosyadanAktar(const QSqlDatabase& db, const IceAktarim& is, const QString& dosya, UserPort& port,
                   AktarimSayaclari& sayac, const std::function<void(const QString& durum)>& olay = {},
                   qint64 enFazla = kEnBuyukAktarimDosyasi);

} // namespace darvo::admin
