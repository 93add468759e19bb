#include "core/ErrorTranslation.h"

namespace darvo {

const QList<ErrorTranslation>& errorTranslationTable()
{
    // Rows 1 and 43 keep the engine's own quotes (row 43 stops after the
    // asterisks); doubled blanks inside some texts are the texts as users
    // have always seen them.
    static const QList<ErrorTranslation> table{
    {QStringLiteral("validation error for column FIYAT, value \"*** null ***\""),
     QStringLiteral("Seçilen Birim Stok Tanıtım Kartında Kayıtlı Değil, İkinci Birim Olarak Kayıt Edin !")},
    {QStringLiteral("CARIKOD' must have a value"),
     QStringLiteral("Cari Kod Girilmesi Gerekli !")},
    {QStringLiteral("Unable to complete network request to host"),
     QStringLiteral("Ağa Kayıt Yazılamıyor. İşlem İptal Edildi !")},
    {QStringLiteral("Invalid modify request."),
     QStringLiteral("Kayıt Değiştirilemez !")},
    {QStringLiteral("Cursor is not open"),
     QStringLiteral("İşlem Görmüş Evrak Silinemez !")},
    {QStringLiteral("BANKA_VISA_DEGISMEZ"),
     QStringLiteral("Visa Harekette Protfoy noları Değiştirilemez !")},
    {QStringLiteral("BIRIM_TANIMSIZ"),
     QStringLiteral("Seçilen Birim  Stok İçin Tanımsız !")},
    {QStringLiteral("CARIDEGISTIRILEMEZ"),
     QStringLiteral("Cari Hareket Görmüş, Değiştirilemez !")},
    {QStringLiteral("CARISILINEMEZ"),
     QStringLiteral("Cari Hareket Görmüş Silinemez !")},
    {QStringLiteral("CARI_PASIF"),
     QStringLiteral("Bu Cari Pasif Durumda İşlem Yapılamaz !")},
    {QStringLiteral("CARI_VAR"),
     QStringLiteral("Bu Cari Kod Önceden Kullanılmış ! Cari Kodu Değiştirin.")},
    {QStringLiteral("CEKNO_MEVCUT"),
     QStringLiteral("Bu Çek Numarası Önceden Verilmiş !")},
    {QStringLiteral("CEK_HAREKET_GORMUS"),
     QStringLiteral("Çek Hareket Görmüş, Üzerinde Değişiklik Yapılamaz !")},
    {QStringLiteral("DEPO_YETERSIZ"),
     QStringLiteral("Depo Miktarı İşlemin Yapilabilmesi İçin Yeterli Değil !")},
    {QStringLiteral("GENEL_DEGISTIRILEMEZ"),
     QStringLiteral("Bağlantılı Kayıtlar Var Degistirilemez !")},
    {QStringLiteral("GENEL_MUHASEBELESMIS"),
     QStringLiteral("Kayıt Muhasebeleşmiş Silinemez !")},
    {QStringLiteral("GENEL_SILINEMEZ"),
     QStringLiteral("Bağlantılı Kayıtlar Var Silinemez !")},
    {QStringLiteral("IADE_DEKONT"),
     QStringLiteral("Bağlantılı Kayıtlar Var Silinemez !")},
    {QStringLiteral("KAYIT_TEKRARI"),
     QStringLiteral("Bu Kayit Önceden Girilmiş Kayıtları Kontrol Ediniz !")},
    {QStringLiteral("KUR_GIRILMEMIS"),
     QStringLiteral("Geçerli Güne Ait Para Kuru Girilmemiş !")},
    {QStringLiteral("KUR_GIRILMIS"),
     QStringLiteral("Bir Güne Ait iki Kur Girilemez !")},
    {QStringLiteral("Onaylanmis Kaydi Silemezsiniz!"),
     QStringLiteral("Onaylanmis Kaydi Silemezsiniz!")},
    {QStringLiteral("PBIRIMI_TANIMIZ"),
     QStringLiteral("Para Birmi Tanimlanmamiş İşleme Devam Edilemez !")},
    {QStringLiteral("PERSONEL_PASIF"),
     QStringLiteral("Bu Personel Pasif Durumda İşlem  Yapilamaz !")},
    {QStringLiteral("PERSONEL_VAR"),
     QStringLiteral("Bu Personel Kod Önceden Kullanilmis ! Personel Kodu Deüiştirin.")},
    {QStringLiteral("PORTFOYNO_BOS"),
     QStringLiteral("Portfoyno Boş İşlem Yapılamaz !")},
    {QStringLiteral("SENET_HAREKET_GORMUS"),
     QStringLiteral("Senet Hareket Görmüş Üzerinde Değişiklik Yapilamaz !")},
    {QStringLiteral("STOK_PASIF"),
     QStringLiteral("Seçili Stok  Pasif Durumda İşlem yapılamaz !")},
    {QStringLiteral("STOK_TANIMLI"),
     QStringLiteral("Girilen Stok Daha Önce Tanımlanmış !")},
    {QStringLiteral("TARIH_HATALI"),
     QStringLiteral("Girilen Tarih Genel Tarih Tanımları Dışında !")},
    {QStringLiteral("URETIM_EMRI_VAR"),
     QStringLiteral("Reçetenin Bekleyen Üretim Emri Var Silinemez !")},
    {QStringLiteral("URETIM_YAPILMIS"),
     QStringLiteral("Üretim Yapılmış Fiş değiştirilemez !")},
    {QStringLiteral("VERILEN_CEK_SILINEMEZ"),
     QStringLiteral("Verilen Çek silinemez !")},
    {QStringLiteral("VERILEN_SENET_SILINEMEZ"),
     QStringLiteral("Verilen Senet Silinemez !")},
    {QStringLiteral("VISA_CIKIS"),
     QStringLiteral("Visa İşleminin Çıkışi Yapılamaz !")},
    {QStringLiteral("VISA_DEGISMEZ"),
     QStringLiteral("Tahsil Edilmiş Değişiklik Yapılamaz !")},
    {QStringLiteral("VISA_TAHSIL"),
     QStringLiteral("Tahsil Edilmis Visa Silinemez !")},
    {QStringLiteral("BIRLESTIRILMIS_IRSALIYE"),
     QStringLiteral("Fatura Kalemi Birleştirilmiş İrsaliye İçermekte. Değişiklik Yapılamaz !")},
    {QStringLiteral("STOK_URETIM_FISI_HAREKET_BI"),
     QStringLiteral("Üretim Reçetesi ve Stok Miktarlarını Kontrol Ediniz !")},
    {QStringLiteral("TOPLAM_MALIYET_ORAN_ASIMI"),
     QStringLiteral("Maliyet % si Oranları Toplamları  100 den Büyük Olamaz !")},
    {QStringLiteral("SERINO_SATILMIS"),
     QStringLiteral("Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz.")},
    {QStringLiteral("PARTI_ADET_EKSI_OLAMAZ"),
     QStringLiteral("Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !..")},
    {QStringLiteral("validation error for column \"STOK_HAREKET\".\"FIYAT\", value \"*** null ***"),
     QStringLiteral("Stok Birimi Hatalı !")},
    {QStringLiteral("Field 'STOKAD' must have a value"),
     QStringLiteral("Stok Adı Girmediniz !")},
    // The unique key of the units in stock (schema/0123): a serial number
    // the stock has in stock already.
    {QStringLiteral("STOK_SERINO_STOKTA"),
     QStringLiteral("Bu Seri No Bu Stokta Zaten Var !")},
    // A current-account slip line whose cheque, note or card item a later
    // document has moved on (schema/0152).
    {QStringLiteral("BORDRO_EVRAK_ILERLEMIS"),
     QStringLiteral("Bordro Satırındaki Evrak Daha Sonra İşlem Görmüş, Satır Değiştirilemez veya Silinemez !")},
    };
    return table;
}

QString translateErrorMessage(const QString& message)
{
    // Replacing and testing the later rows against the replaced text would
    // give the same answer, since no Turkish text contains a later row's
    // substring; stopping at the first match says so directly.
    for (const auto& row : errorTranslationTable()) {
        if (message.contains(row.substring, Qt::CaseSensitive))
            return row.text;
    }
    return message;
}

} // namespace darvo
