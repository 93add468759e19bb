#pragma once
// The picker operations of the data module.
//
// A picker is a modal search window (stock, account, cash box, ...). The
// operation opens it, the window leaves its choice in the session's picker
// results and closes, and the operation returns the choice. The windows
// belong to the subsystems that own their tables and register themselves
// here; the operations do not know them.
//
// Cancel rules: the date prompt and the expense, income and recipe pickers
// set Session::SecimIptal on cancel; the operations that read it clear it and
// end the calling action with a silent abort. The other pickers leave an
// empty code and the caller decides.
//
// An operation whose window is not registered yet tells the user so and
// aborts the calling action: it never returns a made-up choice.

#include "core/Session.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

namespace darvo {

enum class PickerKind {
    Stok,                 // TF_Stok_Arama
    Cari,                 // TF_Cari_Arama
    Kasa,                 // TF_Kasa_Ara
    Banka,                // TF_Banka_Ara
    Personel,             // TF_Personel_Secim
    Gider,                // TF_Gider_Ara
    Gelir,                // TF_Gelir_Ara
    Recete,               // TF_Recete_Ara
    CariHareketTipi,      // TF_Cari_Hareket_Tipleri
    KasaHareketTipi,      // TF_Kasa_Hareket_Tipleri
    CekSenetHareketTipi,  // TF_Cek_Senet_Hareket_Tipleri
    BankaHareketTipi,     // TF_Banka_Hareket_Tipleri
    OzelKod,              // TF_OzelKod
    Tarih,                // TF_Tarih
    Sorgu,                // TF_Sorgu1
};

// What the operation hands to the window before it is shown.
struct PickerArgs {
    QString a;            // Stokget: warehouse preset; Kasaget: cash-type filter
    QString b;            // Kasaget: filter text of the list
    QPoint position;      // movement-type lists: screen position
    QString filter;       // movement-type lists: list filter
    QString tableName;    // OzelKodget
    QString caption;      // Target
    int dayOffset = 0;    // Target: days added to the proposed date
    QString presetDate;   // Target: "dd/mm/yyyy" or empty
};

// Shows the window modally and returns when it has closed. The choice goes
// into the session; the date prompt returns its date and the confirmation
// window its answer as the result.
using PickerWindow = std::function<QVariant(Session& session, const PickerArgs& args)>;

class Pickers {
public:
    // The subsystem that owns a picker window registers it; an empty
    // function removes it again.
    static void registerWindow(PickerKind kind, PickerWindow window);
    static bool isRegistered(PickerKind kind);
    // The window's name as users read it in the message of a missing picker.
    static QString displayName(PickerKind kind);
    static QString unavailableText(PickerKind kind);

    static QString Stokget(const QString& a);
    static QString Carget(const QString& a);
    static QString Kasaget(const QString& a, const QString& b);
    static QString Bankaget(const QString& a);
    static QString Persget(const QString& a);
    static QString Giderget();
    static QString Gelirget();
    static QString ReceteGet();
    static QString HrktTipget(int x, int y, const QString& S);
    static QString KsHrktTipget(int x, int y, const QString& S);
    static QString CSHrktTipget(int x, int y, const QString& Filter);
    static QString BnkHrktTipget(int x, int y, const QString& S);
    static void OzelKodget(const QString& TableName);
    // The date prompt: caption, days added, proposed date ("dd/mm/yyyy").
    static QDate Target(const QString& a, int g, const QString& Tarih);
    // "Çıkmak İstediğinizden Emin misiniz?": true for "&Evet".
    static bool sorgu1();

private:
    static QVariant run(PickerKind kind, const PickerArgs& args);
    static void abortWhenCancelled();
    static QString movementType(PickerKind kind, int x, int y, const QString& filter);
};

} // namespace darvo
