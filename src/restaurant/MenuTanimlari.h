#pragma once
// The restaurant's reference lists as their three editors keep them: the
// menu items (ADISYON_STOK, rights "a092"), the menu groups
// (ADISYON_STOK_GRUP) and the bill print's parameters with the payment
// types (ADISYON_PARAMETRE, ADISYON_ODEME_TIPLERI), the last three under the
// rights "a095". 'E' add, 'D' change, 'S' delete; a refusal has been told by
// the port and ends the action with nothing written.

#include "accounts/SlipLookups.h"
#include "core/Choices.h"
#include "core/UserPort.h"
#include "db/Dataset.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace darvo::restaurant {

// The groups by number (INDEXNO, GRUP), as the item editor's group column
// offers them.
Choices menuGruplari(const QSqlDatabase& db);

// ADISYON_STOK: STOKKODU, STOK_ADI, FIYAT, ZORUNLUMIKTAR, ASIL_STOK, GRUP,
// typed into the grid. A row is saved only with a code, a quantity above
// nought, a price not below nought and an ASIL_STOK that names a stock card
// (or none); after a save the list is read again. An item that bills name
// is not deleted: the database refuses it and the port's warning says so.
class MenuUrunListesi {
public:
    static constexpr const char* HakKodu = "a092";
    // The stock card chosen for ASIL_STOK; nullopt when the user chose none.
    using StokSecici = std::function<std::optional<QString>()>;

    // Without `stokSec` the stock area's picker chooses.
    MenuUrunListesi(const QSqlDatabase& db, UserPort& port, StokSecici stokSec = {});
    MenuUrunListesi(const MenuUrunListesi&) = delete;
    MenuUrunListesi& operator=(const MenuUrunListesi&) = delete;

    Dataset& urunler() { return m_urunler; }
    // All items by code.
    void open();
    // The search boxes "Stok Kodu :" and "Stok Adı :": items whose code and
    // name start with the texts (Turkish case rules; an empty text asks
    // nothing). A row being typed is saved first.
    void ara(const QString& kodOnEki, const QString& adOnEki);
    // The name of the stock card a row's ASIL_STOK names.
    QString asilStokAdi(int row) const;
    // The stock picker for the current row's ASIL_STOK (putting the row into
    // edit); false when nothing was chosen or there is no row.
    bool asilStokSec();
    // "Sil ": the delete right, the question, then the row goes. False when
    // there is no row or the answer was no.
    bool sil();
    static QString silmeSorusu() { return QStringLiteral("Stok Silinecek!  Emin misiniz?"); }

    static QString kodBosMetni() { return QStringLiteral("Stok Kodu Boş Olamaz !"); }
    static QString miktarMetni() { return QStringLiteral("Miktar Sıfırdan Büyük Olmalı !"); }
    static QString fiyatMetni() { return QStringLiteral("Fiyat Sıfırdan Küçük Olamaz !"); }
    static QString asilStokYokMetni() { return QStringLiteral("Asıl Stok Kodu Stok Kartlarında Bulunamadı !"); }

private:
    void kaydetmedenOnce();
    [[noreturn]] void reddet(const QString& metin, const QString& alan);

    QSqlDatabase m_db;
    UserPort& m_port;
    StokSecici m_stokSec;
    Dataset m_urunler;
    CardNames m_stokAdlari;
};

// ADISYON_STOK_GRUP: INDEXNO (given by the database) and GRUP, the name,
// edited in the grid with a navigator. A row without a name is refused.
class MenuGrupListesi {
public:
    static constexpr const char* HakKodu = "a095";

    MenuGrupListesi(const QSqlDatabase& db, UserPort& port);
    MenuGrupListesi(const MenuGrupListesi&) = delete;
    MenuGrupListesi& operator=(const MenuGrupListesi&) = delete;

    Dataset& gruplar() { return m_gruplar; }
    void open();

    static QString adBosMetni() { return QStringLiteral("Grup Adı Boş Olamaz !"); }

private:
    UserPort& m_port;
    Dataset m_gruplar;
};

// The parameter editor's two tables: the one row of ADISYON_PARAMETRE
// (FIRMAAD1, FIRMAAD2, SATIR_SAYISI, SOLBOSLUK) and the payment types
// (TIP, ADI) in TIP order. Both are saved, or both cancelled, together.
class AdisyonParametreleri {
public:
    static constexpr const char* HakKodu = "a095";
    static constexpr int EnCokSatir = 999;
    static constexpr int EnCokBosluk = 255;

    AdisyonParametreleri(const QSqlDatabase& db, UserPort& port);
    AdisyonParametreleri(const AdisyonParametreleri&) = delete;
    AdisyonParametreleri& operator=(const AdisyonParametreleri&) = delete;

    Dataset& parametre() { return m_parametre; }
    Dataset& odemeTipleri() { return m_odemeTipleri; }
    void open();

    // Whether one of the two tables holds a row being typed: "K&aydet" and
    // "İ&ptal " are of use only then.
    bool girisVar() const { return m_parametre.isEditing() || m_odemeTipleri.isEditing(); }
    // "K&aydet": both tables where they are being typed; "İ&ptal ": both
    // put back.
    void kaydet();
    void iptal();

    // A text typed into "Satır Sayısı :" (SATIR_SAYISI) or "Solda Bırakılacak
    // Boşluk :" (SOLBOSLUK): refused with its warning unless it is a whole
    // number in the field's range (an empty box is allowed: no value).
    void sayiDenetle(const QString& alan, const QString& metin);
    static QString satirSayisiMetni();
    static QString boslukMetni();

    // A new payment type for the grid, numbered one past the largest.
    void odemeTipiEkle();
    // The current payment type after the delete right and the question; a
    // type bills name is refused by the database.
    bool odemeTipiSil();

    static QString odemeAdiBosMetni() { return QStringLiteral("Ödeme Tipi Adı Boş Olamaz !"); }

private:
    void parametreDenetle();

    UserPort& m_port;
    Dataset m_parametre;
    Dataset m_odemeTipleri;
};

} // namespace darvo::restaurant
