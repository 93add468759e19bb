/*
 * Named exceptions.
 *
 * Triggers and procedures refuse bad writes by raising these. The name travels
 * in the engine's message and the program's error translation keys on it; the
 * message is the Turkish sentence the user is shown, so a tool that shows the
 * raw engine text (isql, a server log) reads the same as the program.
 *
 * Texts are kept exactly as the users know them, odd spellings and double
 * blanks included.
 */

CREATE EXCEPTION BANKA_VISA_DEGISMEZ         'Visa Harekette Protfoy noları Değiştirilemez !';
CREATE EXCEPTION BIRIM_TANIMSIZ              'Seçilen Birim  Stok İçin Tanımsız !';
CREATE EXCEPTION CARIDEGISTIRILEMEZ          'Cari Hareket Görmüş, Değiştirilemez !';
CREATE EXCEPTION CARISILINEMEZ               'Cari Hareket Görmüş Silinemez !';
CREATE EXCEPTION CARI_PASIF                  'Bu Cari Pasif Durumda İşlem Yapılamaz !';
CREATE EXCEPTION CARI_VAR                    'Bu Cari Kod Önceden Kullanılmış ! Cari Kodu Değiştirin.';
CREATE EXCEPTION CEKNO_MEVCUT                'Bu Çek Numarası Önceden Verilmiş !';
CREATE EXCEPTION CEK_HAREKET_GORMUS          'Çek Hareket Görmüş, Üzerinde Değişiklik Yapılamaz !';
CREATE EXCEPTION DEPO_YETERSIZ               'Depo Miktarı İşlemin Yapilabilmesi İçin Yeterli Değil !';
CREATE EXCEPTION GENEL_DEGISTIRILEMEZ        'Bağlantılı Kayıtlar Var Degistirilemez !';
CREATE EXCEPTION GENEL_MUHASEBELESMIS        'Kayıt Muhasebeleşmiş Silinemez !';
CREATE EXCEPTION GENEL_SILINEMEZ             'Bağlantılı Kayıtlar Var Silinemez !';
CREATE EXCEPTION IADE_DEKONT                 'Bağlantılı Kayıtlar Var Silinemez !';
CREATE EXCEPTION KAYIT_TEKRARI               'Bu Kayit Önceden Girilmiş Kayıtları Kontrol Ediniz !';
CREATE EXCEPTION KUR_GIRILMEMIS              'Geçerli Güne Ait Para Kuru Girilmemiş !';
CREATE EXCEPTION KUR_GIRILMIS                'Bir Güne Ait iki Kur Girilemez !';
-- A document line in a foreign currency at the lira's rate (1) or at none:
-- converted with it, the foreign amount would be booked as lira or as nothing.
CREATE EXCEPTION DOVIZLI_SATIR_KURSUZ
  'Dövizli Satır 1 veya 0 Kur ile Kaydedilemez ! Belge Tarihine Ait Kuru Giriniz.';
CREATE EXCEPTION PBIRIMI_TANIMIZ             'Para Birmi Tanimlanmamiş İşleme Devam Edilemez !';
CREATE EXCEPTION PERSONEL_PASIF              'Bu Personel Pasif Durumda İşlem  Yapilamaz !';
CREATE EXCEPTION PERSONEL_VAR                'Bu Personel Kod Önceden Kullanilmis ! Personel Kodu Deüiştirin.';
CREATE EXCEPTION PORTFOYNO_BOS               'Portfoyno Boş İşlem Yapılamaz !';
CREATE EXCEPTION SENET_HAREKET_GORMUS        'Senet Hareket Görmüş Üzerinde Değişiklik Yapilamaz !';
CREATE EXCEPTION STOK_PASIF                  'Seçili Stok  Pasif Durumda İşlem yapılamaz !';
CREATE EXCEPTION STOK_TANIMLI                'Girilen Stok Daha Önce Tanımlanmış !';
CREATE EXCEPTION TARIH_HATALI                'Girilen Tarih Genel Tarih Tanımları Dışında !';
CREATE EXCEPTION URETIM_EMRI_VAR             'Reçetenin Bekleyen Üretim Emri Var Silinemez !';
CREATE EXCEPTION URETIM_YAPILMIS             'Üretim Yapılmış Fiş değiştirilemez !';
CREATE EXCEPTION VERILEN_CEK_SILINEMEZ       'Verilen Çek silinemez !';
CREATE EXCEPTION VERILEN_SENET_SILINEMEZ     'Verilen Senet Silinemez !';
CREATE EXCEPTION VISA_CIKIS                  'Visa İşleminin Çıkışi Yapılamaz !';
CREATE EXCEPTION VISA_DEGISMEZ               'Tahsil Edilmiş Değişiklik Yapılamaz !';
CREATE EXCEPTION VISA_TAHSIL                 'Tahsil Edilmis Visa Silinemez !';
CREATE EXCEPTION BIRLESTIRILMIS_IRSALIYE     'Fatura Kalemi Birleştirilmiş İrsaliye İçermekte. Değişiklik Yapılamaz !';
CREATE EXCEPTION STOK_URETIM_FISI_HAREKET_BI 'Üretim Reçetesi ve Stok Miktarlarını Kontrol Ediniz !';
CREATE EXCEPTION TOPLAM_MALIYET_ORAN_ASIMI   'Maliyet % si Oranları Toplamları  100 den Büyük Olamaz !';
CREATE EXCEPTION SERINO_SATILMIS             'Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz.';
CREATE EXCEPTION PARTI_ADET_EKSI_OLAMAZ      'Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !..';
-- A slip line's cheque, note or card item moved on since the line wrote it
-- (the account slips, and the portfolio and banks that own the items).
CREATE EXCEPTION BORDRO_EVRAK_ILERLEMIS
  'Bordro Satırındaki Evrak Daha Sonra İşlem Görmüş, Satır Değiştirilemez veya Silinemez !';
-- A cheque or note a bank or portfolio slip line moved has moved on since
-- (the bank slips, and the cheque and note operation slips).
CREATE EXCEPTION EVRAK_ISLEM_GORMUS 'Çek / Senet Bu Fişten Sonra İşlem Görmüş, Satır Değiştirilemez !';
-- A sales invoice that went out as an e-invoice or e-archive invoice keeps
-- what its document carries (schema/0148); the words name the kind and
-- whether it is being sent or was sent.
CREATE EXCEPTION FATURA_EGONDERILMIS          'E-Fatura Gönderilmiş Değişiklik Yapılamaz';
CREATE EXCEPTION FATURA_EGONDERILMIS_SILINEMEZ 'E-Fatura Gönderilmiş Silinemez';
-- The integrator's service address is https: the service account's
-- password never travels in clear (schema/0142).
CREATE EXCEPTION ENTEGRATOR_ADRESI_HTTPS      'Entegratör Servis Adresi https:// İle Başlamalı !';

COMMIT;
