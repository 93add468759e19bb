#pragma once
// How the stock movement codes read wherever a list, grid or print-out
// shows them as text.

#include <QString>

namespace darvo::stock {

// STOK_HAREKET.TIPI: "Devir", "Giriş", "Çıkış"; other values read empty.
QString tipiText(int tipi);

// STOK_HAREKET.ISLEMTURU: the kind of document that made the movement
// ("Fatura", "Stok Fişi", ...); other values read empty.
QString islemTuruText(int islemTuru);

// The kinds of document of STOK_HAREKET.ISLEMTURU.
enum IslemTuru : int {
    Irsaliye = 0,
    Fatura = 1,
    StokFisi = 2,
    Devir = 3,
    Adisyon = 4,
    Uretim = 5,
    SiparisTeslim = 6,
    Zai = 7,
    Sarf = 8,
    Sair = 9,
    DepoAktarim = 10,
};

// STOK_HAREKET.TIPI.
enum HareketTipi : int { TipDevir = 0, TipGiris = 1, TipCikis = 2 };

} // namespace darvo::stock
