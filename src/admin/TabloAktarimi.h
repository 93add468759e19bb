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

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::admin {

inline constexpr char kAktarimHakKodu[] = "s012";

// A field of a table as the catalogue describes it.
struct TabloAlani {
    QString ad;
    bool zorunlu = false;  // NOT NULL (RDB$NULL_FLAG), shown as "Z"
    bool metin = false;    // CHAR or VARCHAR
    int genislik = 0;      // display width: the length of a text field, else the type's width
};

// The user tables of the database (system tables and views left out), by name.
QStringList kullaniciTablolari(const QSqlDatabase& db);
// The fields of user table `tablo` in their order; throws DatabaseError
// when `tablo` is not one of kullaniciTablolari.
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

// Reads a text file's lines: UTF-8 (a byte-order mark dropped), or
// Windows-1254 when the bytes are not valid UTF-8; CR LF and LF alike.
// Throws DatabaseError when the file cannot be read.
QStringList metinSatirlari(const QString& dosya);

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
    QList<HataliSatir> hatalar;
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

} // namespace darvo::admin
