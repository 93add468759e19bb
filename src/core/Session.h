#pragma once
// What forms hand to each other through the data module: who is logged in
// and where, the settings read once per login, and the results the modal
// pickers leave behind.
//
// One instance for the whole run (Session::instance()), touched on the main
// thread only. The picker results are a hand-over channel between a modal
// window and the code that opened it: they are valid right after the picker
// returns and mean nothing later.

#include "db/Decimal.h"

#include <QDate>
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

// The stock item the stock picker (or a barcode look-up, or bulk entry) chose.
struct SecilenStokKaydi {
    QString STOKKODU;              // "ÇOKLU STOK" after a multi-selection
    Decimal SATISFIYATI1;
    Decimal ALISFIYATI;
    Decimal SATISISKONTOSU;
    Decimal ALISISKONTOSU;
    Decimal ZORUNLUMIKTAR;         // quantity proposed for the line
    qint64 MIKTAR = 0;             // stock on hand, whole units
    int BIRIM = 0;                 // unit number
    Decimal KDVORANI;
    int KDVDAHIL = 0;
    int DEPONO = 0;
    int EKSIYE_DUSMESIN = 0;
    Decimal IKINCIISKONTO_SONFIYAT;  // second discount from the account's last price
    Decimal IKINCIISKONTO_TOPLU;     // second discount from the bulk-entry dialog
    QString STOKAD;
    QString BIRIMADI;
    QString PARABIRIMIADI;

    // The text a multi-selection leaves as the code.
    static QString cokluStok() { return QStringLiteral("ÇOKLU STOK"); }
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

    // ---- picker results and hand-over values ----
    bool SecimIptal = false;       // the user cancelled the last date prompt or picker
    SecilenStokKaydi SecilenStok;
    int SecilenParaBirimi = 0;     // KURNO, 0 = Turkish lira
    Decimal SecilenKur;
    QString SecilenCariKodu;
    QString SecilenCariAdi;
    QString SecilenKasaKodu;
    int SecilenKasaParaBirimi = 0;
    QString SecilenBankaKodu;
    QString SecilenAciklama;       // e.g. bank " / " branch " / " account number
    QString SecilenGiderKodu;
    QString SecilenGiderAdi;
    QString SecilenGelirKodu;
    QString SecilenReceteKodu;
    QString SecilenPersonelKodu;
    QString SecilenPersonelAdi;
    QString SecilenHareketTipi;    // type number as text; empty on Esc; HareketTipiKaydet on F2
    QDate SecilenTarih;            // a document date handed to another form
    QString SecilenPortfoyNo;
    bool FirmaEvrakiOlusturuldu = false;

    // ---- print choice ----
    QString DokumDosyasi;
    int DokumTuru = 0;
    QString DokumYazicisi;
    int DokumAdedi = 0;

    // ---- bulk line entry ----
    bool TopluGirisCalisiyor = false;
    bool TopluGirisDuzenle = false;

    // What a movement-type list leaves when the user pressed F2 there: the
    // slip that opened it saves.
    static QString HareketTipiKaydet() { return QStringLiteral("kay"); }

    // Back to the state of a fresh start (texts empty, numbers 0).
    void reset() { *this = Session(); }
};

} // namespace darvo
