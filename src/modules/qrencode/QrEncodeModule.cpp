// The QR code module: libqrencode, loaded on first use.

#include "modules/QrEncodeModule.h"

#include <QtGlobal>

namespace {

const darvo::modules::QrEncodeTable table{
    darvo::modules::QrEncodeTable::Version,
    &::QRinput_new2,
    &::QRinput_append,
    &::QRinput_free,
    &::QRcode_encodeInput,
    &::QRcode_encodeString,
    &::QRcode_free,
};

} // namespace

extern "C" Q_DECL_EXPORT const void* darvo_qrencode_api()
{
    return &table;
}
