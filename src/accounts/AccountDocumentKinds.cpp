#include "accounts/AccountDocumentKinds.h"

#include "accounts/AccountPrintKinds.h"
#include "core/RightsTables.h"
#include "document/BelgeTurleri.h"

namespace darvo {

namespace {

void declareRightsTables()
{
    // The current accounts' cards and slips, the expense and income cards
    // and slips, the centres and the provinces.
    RightsTables::declare(QStringLiteral("a011"), {QStringLiteral("CARI_BASLIK"), QStringLiteral("CARI_BANKA_HESAPLARI"),
        QStringLiteral("CARI_ISTIHBARAT"), QStringLiteral("CARI_FIYAT"), QStringLiteral("CARI_STOK_GROUP_INDIRIM")});
    RightsTables::declare(QStringLiteral("a012"), {QStringLiteral("CARI_BORDRO"), QStringLiteral("CARI_BORDRO_HAREKET")});
    RightsTables::declare(QStringLiteral("a013"), {QStringLiteral("CARI_IL"), QStringLiteral("CARI_ILCE"), QStringLiteral("CARI_ILCE2")});
    RightsTables::declare(QStringLiteral("a034"), {QStringLiteral("GIDER_BASLIK")});
    RightsTables::declare(QStringLiteral("a035"), {QStringLiteral("GIDER_BORDRO"), QStringLiteral("GIDER_BORDRO_HAREKET")});
    RightsTables::declare(QStringLiteral("a038"), {QStringLiteral("GELIR_BASLIK")});
    RightsTables::declare(QStringLiteral("a039"), {QStringLiteral("GELIR_BORDRO"), QStringLiteral("GELIR_BORDRO_HAREKET")});
    // The centres' list asks the stock parameters' right; the menu item is "s018".
    RightsTables::declare(QStringLiteral("a201"), {QStringLiteral("SORUMLULUK_MERKEZI")});
    RightsTables::declare(QStringLiteral("s018"), {QStringLiteral("SORUMLULUK_MERKEZI")});
    RightsTables::declareCommon({QStringLiteral("CARI_VERGI_DAIRESI"), QStringLiteral("CARI_TIP_ADI"),
        QStringLiteral("CARI_ISLEM_KODLARI"), QStringLiteral("CARI_HAREKET_TIPLERI"), QStringLiteral("CARI_ISLEM_TURLERI"),
        QStringLiteral("CARI_BORDRO_TIPLERI"), QStringLiteral("GIDER_KOD1"), QStringLiteral("GIDER_KOD2"),
        QStringLiteral("GELIR_KOD1"), QStringLiteral("GELIR_KOD2"), QStringLiteral("GARANTI")});
    // The account's opening balance is posted through its procedures, under
    // the card's change right, and matched again to the slips it closes.
    RightsTables::declareProcedures(QStringLiteral("a011"), QStringLiteral("D"),
                                    {QStringLiteral("CARI_DEVIR_DEGISTIR"), QStringLiteral("CARI_DEVIR_SIL"),
                                     QStringLiteral("CARI_DEVIR_EKLE"), QStringLiteral("FATURA_SOKFISI_KAPAT"),
                                     QStringLiteral("FATURA_STOKFISI_KAPAT_IPTAL")});
    // The balances, windows and due dates the account windows and reports read.
    RightsTables::declareCommonProcedures({QStringLiteral("ACIK_KALEMLER"), QStringLiteral("CARI_AYRINTI_PENCERE"),
        QStringLiteral("CARI_BAKIYE"), QStringLiteral("CARI_BAKIYE_AYRINTI"), QStringLiteral("CARI_HAREKET_BAKIYELI"),
        QStringLiteral("CARI_HAREKET_PENCERE"), QStringLiteral("CARI_KURLU_PENCERE"), QStringLiteral("ORTALAMA_VADE_CARI"),
        QStringLiteral("ORTALAMA_VADE_CARI_RUN")});
    // What the account slips' own steps post through: opening a slip, its
    // lines, a cheque given back, the invoices and stock slips it closes.
    RightsTables::declareProcedures(QStringLiteral("a012"), QStringLiteral("EDS"),
                                    {QStringLiteral("CARI_BORDRO_AC"), QStringLiteral("CARI_BORDRO_SATIR_EKLE"),
                                     QStringLiteral("ALINAN_EVRAK_BIRAK"), QStringLiteral("FATURA_SOKFISI_KAPAT"),
                                     QStringLiteral("FATURA_STOKFISI_KAPAT_IPTAL")});
    RightsTables::declareLedger({QStringLiteral("CARI_HAREKET"), QStringLiteral("CARI_HAREKET_AYRINTI"),
        QStringLiteral("CARI_HAREKET_KURLU"), QStringLiteral("CARI_HAREKET_AYRINTI_TOPLAM"), QStringLiteral("CARI_HAREKET_AY"),
        QStringLiteral("CARI_BORDRO_KAPAMA"), QStringLiteral("GIDER_HAREKET"), QStringLiteral("GELIR_HAREKET")});
    RightsTables::declareLedgerColumns(QStringLiteral("CARI_BASLIK"), {QStringLiteral("TOPLAMBORC"),
        QStringLiteral("TOPLAMALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("HAREKET_SAYISI"), QStringLiteral("RISK")});
}

} // namespace

void registerAccountsDocumentKinds()
{
    // The tables its rights codes open in the database (core/RightsTables.h).
    declareRightsTables();
    registerAccountsPrintKinds();
    const QString cari = QStringLiteral("CARI_HAREKET");
    const QString kasa = QStringLiteral("KASA_HAREKET");
    // A transfer (5) is a payment or a collection by its direction.
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cari_Cikis_Fisi"),
                        .ad = QStringLiteral("Tediye Fişi"),
                        .kodlar = {{cari, 3}, {cari, 5, 1}, {kasa, 4}},
                        .dokumTurleri = {kCariTediyeFisiDokumu, kCariFisiMetni}});
    BelgeTurleri::ekle({.formSinifi = QStringLiteral("TF_Cari_Giris_Fis"),
                        .ad = QStringLiteral("Tahsilat Fişi"),
                        .kodlar = {{cari, 4}, {cari, 5, 2}, {kasa, 3}},
                        .dokumTurleri = {kCariTahsilatFisiDokumu, kSenetDokumu, kCariFisiMetni}});
    BelgeTurleri::ekle({QStringLiteral("TF_Genel_Gider"), QStringLiteral("Genel Gider Fişi"), {{cari, 14}}});
    BelgeTurleri::ekle({QStringLiteral("TF_SHG_Fisi"), QStringLiteral("Servis Hizmet Gelir Fişi"), {{cari, 24}}});
}

} // namespace darvo
