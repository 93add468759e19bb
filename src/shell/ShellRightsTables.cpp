#include "shell/ShellRightsTables.h"

#include "core/RightsTables.h"

namespace darvo {

void registerShellRightsTables()
{
    RightsTables::declare(QStringLiteral("s004"), {QStringLiteral("FIRMA")});
    RightsTables::declare(QStringLiteral("s014"), {QStringLiteral("FATURA_SERI"), QStringLiteral("IRSALIYE_SERI")});
    // The rate table adds a currency it downloads a rate of.
    RightsTables::declare(QStringLiteral("s010"), {QStringLiteral("KUR_HAREKET"), QStringLiteral("KUR_BASLIK")});
    RightsTables::declare(QStringLiteral("s011"), {QStringLiteral("KUR_BASLIK")});
    // The special-code lists of every family ask the stock parameters' right.
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("CARI_KOD1"), QStringLiteral("CARI_KOD2"),
        QStringLiteral("CARI_KOD3"), QStringLiteral("CARI_KOD4"), QStringLiteral("STOK_OZELKOD1"),
        QStringLiteral("STOK_OZELKOD2"), QStringLiteral("STOK_OZELKOD3"), QStringLiteral("STOK_OZELKOD4"),
        QStringLiteral("BANKA_OZELKOD1"), QStringLiteral("PERSONEL_KOD1"), QStringLiteral("PERSONEL_KOD2"),
        QStringLiteral("PERSONEL_KOD3"), QStringLiteral("PERSONEL_KOD4")});
    // The slip print layouts, each under the right its print kind asks.
    RightsTables::declare(QStringLiteral("a015"), {QStringLiteral("CARI_FIS_PARAMETRE")});
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("STOK_FIS_PARAMETRE")});
    RightsTables::declare(QStringLiteral("a037"), {QStringLiteral("KASA_FISI_PARAMETRE")});
    RightsTables::declare(QStringLiteral("a064"), {QStringLiteral("CEKSENET_ISLEMLERI_PARAMETRE")});
    RightsTables::declare(QStringLiteral("a074"), {QStringLiteral("BANKA_BORDRO_PARAMETRE"), QStringLiteral("BANKA_CEKSENET_PARAMETRE")});
    RightsTables::declare(QStringLiteral("a084"), {QStringLiteral("PERSONEL_FISI_PARAMETRE")});
    // A new slip's mark, written and cleared by whoever writes the slip.
    // TEMP: the reports' scratch rows, each connection's own.
    RightsTables::declareCommon({QStringLiteral("EVET_HAYIR"), QStringLiteral("MUKELLEF_TIPLERI"), QStringLiteral("KEYS"),
        QStringLiteral("BELGE_YENI"), QStringLiteral("TEMP")});
    // The login's, the user's own numbers, the code tables' counter, the
    // number series' lock and the day's rate.
    RightsTables::declareCommonProcedures({QStringLiteral("GIRIS_BASARILI"), QStringLiteral("GIRIS_DURUMU"),
        QStringLiteral("GIRIS_HATASI"), QStringLiteral("KULLANICI_FATURA_NO_YAZ"), QStringLiteral("KULLANICI_IRSALIYE_NO_YAZ"),
        QStringLiteral("KOD_TABLOSU_DEGISTI"), QStringLiteral("BELGE_SERISI_KILITLE"), QStringLiteral("GUNUN_KURU")});
    // The number series move only through their procedures.
    RightsTables::declareLedger({QStringLiteral("BELGE_NUMARALARI"), QStringLiteral("BELGE_TABLOLARI"),
        QStringLiteral("KOD_TABLOSU_SAYACI")});
}

} // namespace darvo
