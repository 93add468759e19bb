#pragma once
// The rules under "Hızlı Stok Tanımm", the small card the stock picker opens
// to add a missing item on the spot while a document line is entered.
//
// It only adds: its dataset reads no rows and writes its columns into STOK
// by the code; every other column is left to the database's defaults (and
// its triggers: a typed "Mevcut Miktar" becomes the item's opening movement,
// the item gets its default warehouse's total row, so the picker lists it).
// A new card asks the stock card's add right a021 "E", since an item added
// here is an item added. Its defaults are fixed, not the firm's: VAT group
// 4, unit 0, currency 0, required quantity 1, MINMIKTAR 1, MAXMIKTAR,
// ALISSIFARIS, SATISSIFARIS and REZERVE 0, active.
//
// A code that exists is refused by the database (STOK_TANIMLI); here it
// shows the dataset's duplicate-record warning and the card stays in insert
// for another code, as any duplicate key does.

#include "db/Dataset.h"
#include "stock/StokKodu.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace darvo {

class UserPort;

class StokHizliTanim {
public:
    static constexpr const char* HakKodu = "a021";

    StokHizliTanim(const QSqlDatabase& db, UserPort& port, StokKoduAyarlari ayarlar);
    StokHizliTanim(const StokHizliTanim&) = delete;
    StokHizliTanim& operator=(const StokHizliTanim&) = delete;

    // STOKKODU, STOKAD, SATISFIYATI1, KDV, KDVDAHIL, MIKTAR, PARABIRIMI,
    // ZORUNLUMIKTAR, BIRIM and the columns written by default.
    Dataset& kart() { return m_kart; }
    static QStringList kolonlar();

    // Opens the (empty) dataset.
    void open();
    // "&Yeni Kayıt": the add right, then a new card with the defaults.
    void yeni();
    // "&Stok Kodu Üret" (only while inserting or editing): asks for the group,
    // preset with the user's STOKGRUPKODU, and writes the next code into
    // STOKKODU. Cancel changes nothing.
    void kodUret();
    // "K&aydet": saves; a refusal leaves the card in insert.
    void kaydet() { m_kart.post(); }
    // "İ&ptal", "&Kapat" and Esc: drops the unsaved card.
    void iptal() { m_kart.cancel(); }
    // The code of the card saved last; empty before a save.
    const QString& kaydedilenKod() const { return m_kaydedilen; }

private:
    void yeniKartDegerleri(Dataset& ds);
    void kaydetmedenOnce(Dataset& ds);

    QSqlDatabase m_db;
    UserPort& m_port;
    StokKoduAyarlari m_ayarlar;
    Dataset m_kart;
    QString m_kaydedilen;
};

} // namespace darvo
