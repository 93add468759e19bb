#pragma once
// Serial numbers of serial-tracked stock (STOK.SERINO_TAKIP 1) on document
// lines: one number per unit, kept in STOK_SERINO (schema/0123).
//
// A line's numbers are gathered first and written with the line:
//
//   SeriSatir s{kod, SeriIslem::Giris, seri_fis::StokFisi, satirKey, miktar};
//   const auto secim = seriNolariSor(db, s);     // no dialog when not needed
//   if (!secim) { warn(seriNoEksikMesaji()); refuse; }   // nothing written
//   satirlaKaydet(lines, "INDEXNO", s, *secim);  // line + numbers, one transaction
//
// Gathering (the dialog "Stok Seri No" over SeriNoSecimi, opened through
// the SerialPicker kind) writes nothing: on a receipt the user types,
// adds or generates exactly as many new numbers as the line quantity, on an
// issue he marks as many units still in stock. yaz() then replaces what the
// line had, inside the caller's transaction: a line edited to another
// quantity keeps its numbers until the new set is saved, and a cancelled
// dialog leaves the database as it was. A number taken meanwhile (another
// workstation, a unit issued elsewhere) refuses the whole set.
//
// The required count is the line quantity; a serial-tracked line needs a
// whole quantity.

#include "db/Dataset.h"
#include "db/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace darvo {
class UserPort;
}

namespace darvo::stock {

// Direction of the line: 1 receipt (new numbers), 2 issue (units in stock).
enum class SeriIslem { Giris = 1, Cikis = 2 };

// Document kinds of the lines (the STOK_HAREKET.ISLEMTURU numbers).
namespace seri_fis {
constexpr int Irsaliye = 0;  // dispatch notes
constexpr int Fatura = 1;    // invoices
constexpr int StokFisi = 2;  // stock entry and exit slips
constexpr int Zayi = 7;      // waste slips, count shortages
constexpr int Sarf = 8;      // consumption slips
constexpr int SairGiris = 9; // other-entry slips, count surpluses
} // namespace seri_fis

// The document line the numbers belong to.
struct SeriSatir {
    QString stokKodu;
    SeriIslem islem = SeriIslem::Giris;
    int fisTipi = seri_fis::StokFisi;
    std::optional<qint64> lineIndex; // none while the line is not saved yet
    Decimal miktar;
};

// What was gathered for a line: a receipt's new numbers in the order they
// were listed, or the numbers of the units an issue takes.
struct SeriSecimi {
    QStringList seriNolar;
};

// A refusal with the Turkish text the user reads (what() in UTF-8): a
// fractional quantity, a wrong count, a number taken meanwhile.
class SeriNoHatasi : public std::runtime_error {
public:
    explicit SeriNoHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

// Whether lines of the stock need serial numbers; false for an empty code.
bool stokSeriNoZorunlumu(const QSqlDatabase& db, const QString& stokKodu);

// The number of serial numbers a quantity needs; throws SeriNoHatasi for a
// fractional or negative quantity.
int seriAdedi(const Decimal& miktar);

// The numbers the saved line holds for its stock: a receipt's rows, an
// issue's units. Empty for a line not saved yet.
QStringList satirSeriNolari(const QSqlDatabase& db, const SeriSatir& satir);
int satirSeriSayisi(const QSqlDatabase& db, const SeriSatir& satir);

// The shortcut: the saved line already holds as many numbers as its
// quantity, so it needs no dialog.
bool seriNolariTamam(const QSqlDatabase& db, const SeriSatir& satir);

// What a line's save needs before it writes: an empty set for a stock
// without tracking, the line's own numbers when they are complete, else the
// SerialPicker dialog's gathering; nullopt when the user left the dialog
// without the numbers (the line must not be saved: seriNoEksikMesaji()).
// A fractional quantity of a tracked stock throws SeriNoHatasi.
std::optional<SeriSecimi> seriNolariSor(const QSqlDatabase& db, const SeriSatir& satir);
// The same for a caller that has read the stock's tracking (`takipli`).
std::optional<SeriSecimi> seriNolariSor(const QSqlDatabase& db, const SeriSatir& satir, bool takipli);

// "Eklenen Stok için SeriNo girilmesi gerekmektedir. Stok Girişi İptal Edildi "
QString seriNoEksikMesaji();

// Writes the gathered set for the line `lineIndex`, inside the caller's
// transaction: a receipt line's rows become exactly the set (numbers it
// keeps stay, numbers dropped are deleted, new ones inserted); an issue
// line's links become exactly the set (dropped units go back into stock,
// new ones are linked only while still in stock). An untracked stock needs
// an empty set, which releases whatever the line held. Throws SeriNoHatasi
// for a wrong count or a clash, DatabaseError for other refusals
// (SERINO_SATILMIS: a number dropped from a receipt was issued meanwhile).
void yaz(const QSqlDatabase& db, const SeriSatir& satir, qint64 lineIndex, const SeriSecimi& secim);

// A line being deleted: a receipt's rows go (SERINO_SATILMIS when one was
// issued), an issue's units go back into stock. Inside the caller's
// transaction, with the line's delete.
void birak(const QSqlDatabase& db, SeriIslem islem, int fisTipi, qint64 lineIndex);

// The line's save in one go: in one transaction `satiriYaz` writes the line
// and returns its key, then yaz() writes the set; all or nothing.
qint64 satirlaKaydet(const QSqlDatabase& db, const SeriSatir& satir, const SeriSecimi& secim,
                     const std::function<qint64()>& satiriYaz);
// The same for a line dataset in insert or edit: posts it, reads its key
// from `anahtarAlani`. When the set is refused after the post, the dataset
// is re-read, so it shows what the database holds (a new line is gone).
void satirlaKaydet(Dataset& satirlar, const QString& anahtarAlani, const SeriSatir& satir,
                   const SeriSecimi& secim);

// The number after `mevcut` for the prefix: the characters after the prefix
// read as digits (any other character as 0), plus one, with its leading
// zeros, at least eight digits: "SN00000012" -> "SN00000013", "" -> prefix
// + "00000001".
QString sonrakiSeriNo(const QString& onek, const QString& mevcut);
// `adet` numbers after the largest number of the prefix followed by exactly
// eight characters, over all stocks.
QStringList seriNoUret(const QSqlDatabase& db, const QString& onek, int adet);

// The gathering behind the dialog "Stok Seri No"; writes nothing except
// "Kayıt Sil", which deletes a number at once.
class SeriNoSecimi {
public:
    SeriNoSecimi(const QSqlDatabase& db, const SeriSatir& satir, UserPort& port);

    const SeriSatir& satir() const { return m_satir; }
    bool giris() const { return m_satir.islem == SeriIslem::Giris; }
    // The count asked for ("Girilecel Seri No Adeti ").
    int gereken() const { return m_gereken; }
    // The count gathered ("Seçilen Seri No Adeti "): new numbers or marks.
    int secilen() const { return int(giris() ? m_yeniler.size() : m_isaretli.size()); }

    // The grid: the stock's numbers; on an issue the units in stock and the
    // ones the line itself holds (they go back into stock when dropped).
    Dataset& liste() { return m_liste; }
    // Typing narrows the grid to the numbers starting with the text; empty
    // shows all.
    void suz(const QString& yazilan);

    // ---- receipt ----
    const QStringList& yeniler() const { return m_yeniler; }
    // "Ekle >>", Enter in the box: the trimmed text joins the new numbers
    // while fewer than the count are listed; false when refused (told).
    bool ekle(const QString& yazilan);
    // "Yeni Kayıt": asks for a number and adds it (no count check).
    bool yeniKayit();
    // A double click in the new numbers: that entry goes.
    void yeniCikar(int sira);
    // "Seri No Üret [F7]": asks for the prefix (preset `onerilen`) and
    // replaces the new numbers by the count of generated ones; false when
    // the question was cancelled.
    bool uret(const QString& onerilen);

    // ---- issue ----
    // Space, a double click: marks or unmarks the grid's row; a mark beyond
    // the count is refused ("Lüfen n Adet Seçim yapınız"), false.
    bool isaretle(int satir);
    bool isaretli(int satir) const;
    const QStringList& isaretliler() const { return m_isaretli; }

    // "Seçimi Aktar (F2)": the gathered set when it holds exactly the
    // count; otherwise tells the user and gives nothing.
    std::optional<SeriSecimi> aktar();

    // "Kayıt Sil" (receipt): asks, then deletes the grid's current number
    // at once; an issued number is refused by the database
    // (SERINO_SATILMIS). False when nothing was deleted.
    bool kayitSil();

private:
    bool eklenebilir(const QString& seriNo);
    QString seriNoAt(int satir) const;

    QSqlDatabase m_db;
    SeriSatir m_satir;
    UserPort& m_port;
    int m_gereken;
    Dataset m_liste;
    Field m_seriNo;
    QStringList m_yeniler;
    QStringList m_isaretli;
};

} // namespace darvo::stock
