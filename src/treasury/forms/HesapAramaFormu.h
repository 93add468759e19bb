#pragma once
// The picker windows of the cash boxes ("Kasa Listesi"), bank accounts
// ("Banka Ara") and employees ("Personel Seçim"): one design over
// HesapArama, the kind telling the fields and columns.
//
// Every change of a field or of the status searches again; Enter in a field
// moves to the list; Enter, a double click or "Tamam" chooses; Esc or
// "İptal" leaves no choice.

#include "treasury/HesapArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;

// What the account pickers share: the search over HesapArama and its list,
// the row chosen kept as secim() (empty after a cancel, and after "Tamam"
// on an empty list), Enter in a field moving to the list.
class HesapSecimFormu : public PickerForm {
    Q_OBJECT
public:
    ~HesapSecimFormu() override;

    treasury::HesapArama& arama() { return m_arama; }
    const std::optional<treasury::HesapSecimi>& secim() const { return m_secim; }
    // Shows the picker modally; its choice, none when cancelled.
    const std::optional<treasury::HesapSecimi>& secimYap()
    {
        exec();
        return m_secim;
    }

protected:
    HesapSecimFormu(treasury::HesapTuru tur, const QSqlDatabase& db, QWidget* parent);

    bool choose() override;
    void cancel() override;
    // Bank accounts searched by code, name, branch or account number: only
    // the field typed in last filters, so a code typed after a name finds
    // the code whatever the name field still shows.
    void sonYazilaniKoy(treasury::HesapAramaKriteri& k, QLineEdit* kod, QLineEdit* ad, QLineEdit* sube,
                        QLineEdit* hesapNo);

    treasury::HesapArama m_arama;
    DatasetModel* m_model;

private:
    std::optional<treasury::HesapSecimi> m_secim;
    // What each field held at the last search, to tell which one changed.
    QList<QString> m_onceki;
    QLineEdit* m_son = nullptr;
};

class HesapAramaFormu : public HesapSecimFormu {
    Q_OBJECT
public:
    HesapAramaFormu(treasury::HesapTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);
    ~HesapAramaFormu() override;

    // The search's own settings the fields do not show (a fixed cash kind,
    // POS accounts only); searched again at once.
    void setSabitKriter(const treasury::HesapAramaKriteri& kriter);
    // The same, then shown modally for its choice.
    const std::optional<treasury::HesapSecimi>& secimYap(const treasury::HesapAramaKriteri& sabit)
    {
        setSabitKriter(sabit);
        return HesapSecimFormu::secimYap();
    }
    using HesapSecimFormu::secimYap;

    QLineEdit* Kod = nullptr;
    QLineEdit* Ad = nullptr;
    QLineEdit* Soyad = nullptr;  // personnel only
    QLineEdit* Sube = nullptr;   // bank accounts only
    QLineEdit* HesapNo = nullptr;
    QComboBox* Tip = nullptr;    // cash only
    QButtonGroup* Durum = nullptr; // null on the employee picker

protected:
    void search() override;

private:
    QSqlDatabase m_db;
    treasury::HesapAramaKriteri m_sabit;
    bool m_yazildi = false; // something was typed (the employee picker)
};

// "Kasa Listesi".
class TF_Kasa_Ara : public HesapAramaFormu {
    Q_OBJECT
public:
    explicit TF_Kasa_Ara(const QSqlDatabase& db, QWidget* parent = nullptr)
        : HesapAramaFormu(treasury::HesapTuru::Kasa, db, parent)
    {
        setObjectName(QStringLiteral("F_Kasa_Ara"));
    }
};

// "Banka Ara".
class TF_Banka_Ara : public HesapAramaFormu {
    Q_OBJECT
public:
    explicit TF_Banka_Ara(const QSqlDatabase& db, QWidget* parent = nullptr)
        : HesapAramaFormu(treasury::HesapTuru::Banka, db, parent)
    {
        setObjectName(QStringLiteral("F_Banka_Ara"));
    }
};

// The card-account pickers "Visa Arama" (POS accounts) and "Firma Visa
// Arama" (company cards): four search fields over the card accounts of
// their kind. Only the field typed in last filters; emptying that field
// lists every card account of the kind again.
class KartHesabiAramaFormu : public HesapSecimFormu {
    Q_OBJECT
public:
    KartHesabiAramaFormu(bool firma, const QSqlDatabase& db, QWidget* parent = nullptr);
    ~KartHesabiAramaFormu() override;

    QLineEdit* BankaKodu = nullptr;
    QLineEdit* BankaAdi = nullptr;
    QLineEdit* Sube = nullptr;
    QLineEdit* HesapNo = nullptr;

protected:
    void search() override;

private:
    bool m_firma;
};

// "Visa Arama".
class TF_Visa_Arama : public KartHesabiAramaFormu {
    Q_OBJECT
public:
    explicit TF_Visa_Arama(const QSqlDatabase& db, QWidget* parent = nullptr)
        : KartHesabiAramaFormu(false, db, parent)
    {
        setObjectName(QStringLiteral("F_Visa_Arama"));
    }
};

// "Firma Visa Arama".
class TF_Firma_Visa_Arama : public KartHesabiAramaFormu {
    Q_OBJECT
public:
    explicit TF_Firma_Visa_Arama(const QSqlDatabase& db, QWidget* parent = nullptr)
        : KartHesabiAramaFormu(true, db, parent)
    {
        setObjectName(QStringLiteral("F_Firma_Visa_Arama"));
    }
};

} // namespace darvo
