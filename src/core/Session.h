#pragma once
// The login session: who is logged in and where, and the settings read once
// per login. Nothing else: a picker hands its choice back as its result
// (Pickers.h), a form gets what its opener asks in the open request
// (ui/FormSupport.h), and an area keeps its own state itself.
//
// One instance for the whole run (Session::instance()), touched on the main
// thread only.

#include <QString>

namespace darvo {

// The user's and the firm's settings, read at every connect.
struct OturumAyarlari {
    // From the user's USERS row.
    QString OturumDepo;            // the user's warehouse; may be empty
    int DigerDepolarIslem = 0;     // 0 every warehouse; 1 choices limited to OturumDepo; 2 lists too
    QString OturumYazici;          // the user's printer
    QString OturumSMerkezi;        // responsibility centre written into new documents
    bool FaturadaHizmetOdaklan = false; // invoice forms focus the service lines

    // From the FIRMA row.
    QString CalismaYili;           // the firm's working year
    bool DovizleIslem = false;     // foreign-currency columns are shown
    bool StokAciklama = false;     // a movement description column is shown on stock documents
    int StokListeAdet = 0;         // row limit of the stock picker
    int CiroluSenetDusumGun = 0;   // days after due date an endorsed note stops counting as risk
    int CiroluCekDusumGun = 0;     // the same for cheques
    int CariAramaTipi = 0;         // 0 account search from the start of the text, 1 anywhere
    int StokAramaTipi = 0;         // the same for stock

    // The firm row's counts fall back to these when not above 0.
    static constexpr int VarsayilanStokListeAdet = 100;
    static constexpr int VarsayilanCiroluSenetDusumGun = 30;
    static constexpr int VarsayilanCiroluCekDusumGun = 15;
    static int pozitifVeya(int value, int fallback) { return value > 0 ? value : fallback; }
};

class Session {
public:
    static Session& instance();

    // ---- login and connection ----
    QString AktifKullanici;        // typed login name, passed through ToDosTurkish
    QString AktifFirmaDosyasi;     // firm database file name
    bool GirisIptal = false;       // the login dialog was cancelled
    bool GirisYapildi = false;     // the login dialog has been answered for this connection
    int BaglantiSayaci = 0;        // after-connect runs since the last disconnect
    QString BagliFirmaDosyasi;     // firm file, year and year folder of the open connection
    QString BagliCalismaYili;
    QString BagliYilKlasoru;       // with a trailing separator
    QString VersiyonMetni;
    QString UygulamaKlasoru;       // folder of the program file, with a trailing separator
    OturumAyarlari Ayarlar;        // OturumAyarlari of the session

    // Back to the state of a fresh start (texts empty, numbers 0).
    void reset() { *this = Session(); }
};

} // namespace darvo
