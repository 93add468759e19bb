#pragma once
// The QR code module: the libqrencode encoder (report/QrCode.h), loaded on
// first use.

#include <qrencode.h>

namespace darvo::modules {

struct QrEncodeTable {
    static constexpr const char* ModuleName = "darvo_qrencode";
    static constexpr int Version = 1;
    int version = Version;

    // libqrencode's functions, as the library has them.
    decltype(&::QRinput_new2) QRinput_new2;
    decltype(&::QRinput_append) QRinput_append;
    decltype(&::QRinput_free) QRinput_free;
    decltype(&::QRcode_encodeInput) QRcode_encodeInput;
    decltype(&::QRcode_encodeString) QRcode_encodeString;
    decltype(&::QRcode_free) QRcode_free;
};

} // namespace darvo::modules
