#pragma once
// The main window's actions on the session itself:
//
//  - "Kullanıcı Değiştirme" logs in again and keeps the open windows when
//    the new login works on the same firm and year: a window with changes
//    not saved asks first ("Hayır" keeps the session and stops the change),
//    the windows the new user may not see close, and the others read their
//    rows again through the new login. Another firm or year closes them all
//    first, on the database they were working on; one that stays open stops
//    the change. The side bar's "Kullanıcı Değiştir" closes every window
//    first; one that stays open stops it.
//  - "Firma Seçimi" closes every window (one that stays open stops it),
//    shows the firm window and logs in again to the firm and year chosen.
//  - "Veritabanı  Araçları" (the database tools' gate) opens the server
//    tools window "TF_System" only while nobody else works on the firm
//    database: the administrator's password, the windows closed, the
//    session's connection closed, the other attachments counted by the
//    engine. When there are some, it says so; the session then goes on as
//    before, as it does when the server tools window closes.
//  - "Sistem Durumu" lists the engine's memory, fetches and buffers and
//    every other attachment in the "Liste" window.
//
// The login is the data module's (TF_Data::yenidenGiris): the new login
// runs beside the session, which goes on unchanged when it is cancelled or
// stopped. A cancelled login ends the program.

#include <QString>
#include <QStringList>

#include <functional>

namespace darvo {

class TF_Data;
class TF_Main;

// The windows these actions show besides messages, questions and the login;
// an empty member is the program's own (tests replace them).
struct OturumPencereleri {
    std::function<void()> firmaPenceresi;          // the firm window, modal
    std::function<void(const QStringList&)> liste; // the "Liste" window, modal
    std::function<void()> programiBitir;           // a cancelled login ends the program
};
void setOturumPencereleri(OturumPencereleri pencereler);

// "Kullanıcı Değiştirme" (`pencereleriKapat` false) and the side bar's
// "Kullanıcı Değiştir" (true).
void kullaniciDegistir(TF_Main& main, TF_Data& data, bool pencereleriKapat);
// "Firma Seçimi" and the side bar's "Firma İşlemleri".
void firmaSecimi(TF_Main& main, TF_Data& data);
// "Veritabanı  Araçları" ("s006").
void veritabaniAraclari(TF_Main& main, TF_Data& data);
// "Sistem Durumu" ("s009").
void sistemDurumu(TF_Main& main, TF_Data& data);
// While the gate holds the session down (the server tools window is open).
bool oturumAskida();

// The form the gate opens, by name.
inline QString sunucuAraclariFormu() { return QStringLiteral("TF_System"); }

// The system's texts.
inline QString sifreBasligi() { return QStringLiteral("Şifre Giriniz"); }
inline QString veritabaniKapali() { return QStringLiteral("Database Kapalı! (Server Çalışmıyor)"); }
inline QString calisanKullanicilarVar()
{
    return QStringLiteral("Database Üzerinde Çalışan Kullanıcılar Var.\n"
                          "Bu Yüzden Bu Bölümdeki İşlemleri Kullanamazsınız.");
}
// The question before a window's unsaved changes are dropped.
QString kaydedilmemisDegisiklikSorusu(const QString& pencere);

} // namespace darvo
