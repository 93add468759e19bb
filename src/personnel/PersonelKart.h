#pragma once
// The personnel card ("Personel İşlemleri") without its window: the card's
// dataset, a new card with its proposed code and defaults, the save checks,
// the salary calculator, the photograph, the opening balance and the
// movement groups of the card's filters.
//
// Rights "a081": 'E' to add, 'D' to change (the opening balance too), 'S'
// to delete.

#include "treasury/HesapKarti.h"
#include "treasury/KasaKart.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <optional>

namespace darvo::personnel {

// The "İşlem Türü" groups of the movement filters, as ranges of ISLEMKODU.
struct IslemGruplari {
    bool devir = true;          // 0
    bool personelFisi = true;   // 1, 2
    bool kasaFisi = true;       // 3, 4
    bool maasIslemleri = true;  // above 4 (bank transfers among them)
    std::vector<std::pair<int, int>> araliklar() const;
};

// "&Personel Kod Üret" proposes the code in the group typed (kodUret).
class PersonelKart : public treasury::HesapKarti {
public:
    static constexpr const char* HakKodu = "a081";

    PersonelKart(const QSqlDatabase& db, UserPort& port);

    // "Yeni Personel Kartı (F2)": rights, a new active card paid on the 15th
    // and started on 1 January of `bugun`'s year, and its proposed code.
    // Begun another way (the navigator bar), the card starts this year.
    void yeni(const QDate& bugun = QDate::currentDate());
    // The checks before a save, in the card's order (the code first); false
    // after telling.
    bool kaydedilebilir() override;

    // "Personel Maaş Hesapla ": the salary for a number of days worked,
    // shown to the user; nothing is written. The amount, or nullopt when
    // cancelled or the days were not a number (the user was told).
    std::optional<Decimal> maasHesapla();
    static QString gunHataliMetni() { return QStringLiteral("Çalışılan Gün Sayısı Geçerli Bir Sayı Değil !"); }

    // The photograph: any image file Qt reads, kept as PNG. False when the
    // file is not an image (the user was told).
    bool resimYukle(const QString& dosya);
    void resimSil();

    // The messages of the save checks.
    static QString kodBosMetni() { return QStringLiteral(" Personel Kodu Alanı Boş Geçilemez!."); }
    static QString adBosMetni() { return QStringLiteral(" Personel Adı Alanı Boş Geçilemez!."); }
    static QString soyadBosMetni() { return QStringLiteral(" Personel Soyadı Alanı Boş Geçilemez!."); }
    static QString maasGunuBosMetni() { return QStringLiteral(" Personel Maaş Günü Alanı Boş Geçilemez!."); }
    static QString maasBosMetni() { return QStringLiteral(" Personel Maaş Alanı Boş Geçilemez!."); }

protected:
    void yeniKartDegerleri(Dataset& kart) override;
    // The start date and pay day come with the code; a cancelled prompt
    // leaves them for the user.
    void kodAlindi() override;

private:
    QDate m_bugun;  // the day a new card starts the year of; empty: today
};

} // namespace darvo::personnel
