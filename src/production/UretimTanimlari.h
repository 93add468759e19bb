#pragma once
// The production groups (STOK_URETIM_GRUP.GRUP) and production types
// (STOK_URETIM_TIPI.TIPI) that classify recipes: one behaviour, two tables.
// A recipe names a group by URETIM_GURUBU and a type by URETIM_TIPI (the
// row's INDEXNO, given by the database).
//
// Adding, changing and deleting ask the stock parameters' right "a201"
// ('E', 'D', 'S'). A name is at most 20 characters: a longer one, typed or
// pasted, is cut to 20. A group or type that recipes still name is not
// deleted: the user is told and the row stays (the database refuses it too).
//
//   UretimTanimListesi gruplar(db, UretimTanimListesi::Tur::Grup, port);
//   gruplar.open();
//   if (gruplar.yeniKayit()) gruplar.rows().post();

#include "db/Dataset.h"

#include <QSqlDatabase>
#include <QString>

namespace darvo {
class UserPort;
}

namespace darvo::production {

class UretimTanimListesi {
public:
    enum class Tur { Grup, Tip };
    static constexpr const char* HakKodu = "a201";
    static constexpr int AdUzunlugu = 20;

    UretimTanimListesi(const QSqlDatabase& db, Tur tur, UserPort& port);
    UretimTanimListesi(const UretimTanimListesi&) = delete;
    UretimTanimListesi& operator=(const UretimTanimListesi&) = delete;

    Tur tur() const { return m_tur; }
    // GRUP or TIPI.
    QString adAlani() const;
    // "Üretim Grubu" / "Üretim Tipleri": the grid's column.
    QString kolonBasligi() const;
    // The input box of "Y&eni Kayıt".
    QString girisBasligi() const;
    QString girisSorusu() const;

    // Every row, by key; each save reads the list again.
    void open();
    Dataset& rows() { return m_rows; }

    // "Y&eni Kayıt": asks for the name; a confirmed one starts a new row
    // (add right), left in insert for "K&aydet" or "İ&ptal". False when the
    // user cancelled or typed nothing.
    bool yeniKayit();
    bool addNew(const QString& ad);
    // "Kayıt &Sil": the question, then the row goes (delete right) unless
    // recipes name it; a new row not saved yet is just dropped. True when a
    // row was deleted.
    bool kayitSil();

    // The warning of a group or type still in use.
    static QString kullanimdaMetni() { return QStringLiteral("Bu Kayıt Üretim Reçetelerinde Kullanılıyor Silinemez !"); }

private:
    bool kullanimda(const QVariant& anahtar) const;

    QSqlDatabase m_db;
    Tur m_tur;
    UserPort& m_port;
    Dataset m_rows;
};

} // namespace darvo::production
