#pragma once
// "Firma Tanımları": the firm's own name, address, identifiers and the
// firm-wide settings, the one row of FIRMA. The rules of the row are
// FirmaKurallari's (shell/FirmaTanim.h); the form binds and forwards.
//
// Opened from the main menu (rights code "s004"), after a login into a firm
// that has no name yet, and by the year-end transfer for the new year. What
// the session derived from the row is read again only at the next login.

#include "core/Choices.h"
#include "ui/KartForm.h"

#include <functional>
#include <initializer_list>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Firma : public KartForm {
    Q_OBJECT
public:
    static QString rightsCodeOf() { return QStringLiteral("s004"); }

    // Dataset defaults to the firm connection; tests hand their own.
    explicit TF_Firma(QWidget* parent = nullptr);
    explicit TF_Firma(const QSqlDatabase& db, QWidget* parent = nullptr);

    // Runs after "Kaydet" and "İptal" so that every reader of the firm row
    // (the data module's TSirket) sees what was saved. Set once at start-up.
    static inline std::function<void()> SirketYenile;
    // The working year a new row starts with; the workstation's settings
    // unless set.
    static inline std::function<QString()> CalismaYili;

    void FormActivate() override;

    QPushButton* SpeedButton1; // "Kaydet"
    QPushButton* SpeedButton2; // "İptal"
    QPushButton* SpeedButton3; // "Kapat"

    QLineEdit* FirmaAdi;
    QLineEdit* KurumKodu;
    QLineEdit* WebSifre;
    QComboBox* MukellefTipi;
    QComboBox* CariAramaTipi;
    QComboBox* StokAramaTipi;
    QComboBox* EksiyeDusmesin;
    QComboBox* KrediAsimi;
    QCheckBox* DovizleIslem;

    // Kaydet, İptal, Kapat.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

private:
    void build(const QSqlDatabase& db);
    // A text box of the row: its caption, column, longest entry (0: the
    // box's own) and whether it takes a phone number.
    struct MetinAlani {
        const char* baslik;
        const char* alan;
        int uzunluk = 0;
        bool telefon = false;
    };
    // The three columns, made in the order Tab goes through them, and the
    // buttons.
    QGroupBox* firmaBilgileri(const QSqlDatabase& db);
    QGroupBox* iletisimBilgileri();
    QGroupBox* genelAyarlar(const QSqlDatabase& db);
    void dugmeler();
    QLineEdit* satir(const QString& alan, int uzunluk);
    void satirlar(QFormLayout* form, std::initializer_list<MetinAlani> alanlar);
    // A list filled from the firm's table, or from `yedek` while that is empty.
    QComboBox* secim(const QString& alan, const Choices& satirlar, const QList<QPair<int, QString>>& yedek);
    QCheckBox* isaret(const QString& alan, const QString& baslik);
    void DsFirmaStateChange();
    void webSifresiniSakla(Dataset& d);
};

} // namespace darvo
