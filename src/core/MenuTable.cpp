/*
 * Describes the main menu as one flat list of rows in display order, where a row's level alone
 * says which group it belongs to. Small builder functions make the rows, buildTable lists them,
 * and buildPositions walks the list once to find each row's parent and its path of child indexes.
 * The row index is the key shared by the table, the positions and the searches by path, item name
 * and form class. Table and indexes are built at first use and then stay unchanged. Rights codes
 * are not stored but cut from the item names, and a row's groups add theirs on the way up.
 */
#include "core/MenuTable.h"

#include <QHash>

#include <array>

namespace darvo {

namespace {

// The base of the other builders: it sets the four fields a row of any kind has and leaves the
// rest at the defaults of MenuEntry. Texts are decoded as UTF-8 because the literals hold Turkish
// letters, so the source must be saved in that encoding.
MenuEntry entry(int level, const char* item, const char* caption, MenuKind kind)
{
    MenuEntry e;
    e.level = level;
    e.item = QString::fromUtf8(item);
    e.caption = QString::fromUtf8(caption);
    e.kind = kind;
    return e;
}

// A group: opens its sub-menu.
MenuEntry grp(int level, const char* item, const char* caption)
{
    return entry(level, item, caption, MenuKind::Group);
}

// Opens a form.
MenuEntry open(int level, const char* item, const char* caption, const char* target)
{
    // The target is the form's class name as text, and menuRowsOpening compares it exactly. A form
    // renamed in the program needs the same change in its rows here.
    MenuEntry e = entry(level, item, caption, MenuKind::Open);
    e.target = QString::fromUtf8(target);
    return e;
}

// Opens the form asking for what the flag names (a new record).
MenuEntry openFlag(int level, const char* item, const char* caption, const char* flag, const char* target)
{
    // The kind stays Open, so a row that starts a new record is found by menuRowsOpening together
    // with the row that opens the same form plainly.
    MenuEntry e = open(level, item, caption, target);
    e.flag = QString::fromUtf8(flag);
    return e;
}

// Opens the form with a number (a list, a report kind).
MenuEntry openNum(int level, const char* item, const char* caption, const char* param, int n,
                  const char* target)
{
    // Parameter name and number belong together: the same number means different things under
    // different names or targets, as RaporTipi 1 does for TF_Cari_Kirter1 and TF_Stok_Kriter.
    MenuEntry e = open(level, item, caption, target);
    e.paramName = QString::fromUtf8(param);
    e.number = n;
    return e;
}

// A modal dialog.
MenuEntry dlg(int level, const char* item, const char* caption, const char* target)
{
    // Differs from open() only in its kind; the target is filled in the same way, so
    // menuRowsOpening finds dialogs too.
    MenuEntry e = entry(level, item, caption, MenuKind::Dialog);
    e.target = QString::fromUtf8(target);
    return e;
}

// A modal dialog told its report kind first.
MenuEntry dlgNum(int level, const char* item, const char* caption, const char* param, int n, const char* target)
{
    MenuEntry e = dlg(level, item, caption, target);
    e.paramName = QString::fromUtf8(param);
    e.number = n;
    return e;
}

// An action of its own, installed by whoever provides it.
MenuEntry other(int level, const char* item, const char* caption)
{
    return entry(level, item, caption, MenuKind::Other);
}

// A row without target or action. It still takes a row index and a place among its siblings, so
// removing one shifts the paths of the siblings after it.
MenuEntry nothing(int level, const char* item, const char* caption)
{
    return entry(level, item, caption, MenuKind::Nothing);
}

// The special-code lists are told their list number.
constexpr const char* ListeNo = "ListeNo";

// A card kind's four special-code lists ("Cari Özel Kod 1" ...): one form,
// told which list by its number.
QList<MenuEntry> specialCodeLists(const char* cardKind, const char* target, const std::array<const char*, 4>& items)
{
    // The item names are passed in rather than built from the card kind because they follow no
    // common pattern: the stock lists start with StokzelKod11, the personnel lists with
    // PersonelzelKod1.
    QList<MenuEntry> lists;
    for (int n = 1; n <= 4; ++n) {
        // For "Cari" and n = 2 this gives "Cari Özel Kod 2". The array must live until openNum has
        // returned, since constData only points into it; the entry then holds its own decoded
        // copy.
        const QByteArray caption = QByteArray(cardKind) + " Özel Kod " + QByteArray::number(n);
        // List numbers start at 1 and array indexes at 0, hence n - 1. The level is fixed at 3, so
        // a call must stand below a level 2 group.
        lists << openNum(3, items[n - 1], caption.constData(), ListeNo, n, target);
    }
    return lists;
}

// The order of the statements is the menu. A row belongs to the nearest row above it with a level
// one lower, so moving a group without its children hands them to another parent. A row may be at
// most one level deeper than the row before it. Item names must stay unique, because the search by
// name keeps one row per name, and a changed name can change the rights code cut from it.
QList<MenuEntry> buildTable()
{
    QList<MenuEntry> t;
    // clang-format off

    // ---- "&1 Cari İşlem " ----
    t << grp(1, "A001", "&1 Cari İşlem ");
    t << open(2, "a011", "Cari Kart - Hesap Durum İnceleme", "TF_Cari");
    // The name has six characters and its first four are the rights code, so this row falls under
    // the same right "a011" as the card form above it and has no right of its own.
    t << openFlag(2, "a011_1", "Yeni Cari Kart", "YeniKartAc", "TF_Cari").key("Ctrl+F2");
    t << grp(2, "a012", "Cari İşlemler (Tahsilat/Tediye)");
    // A name this long yields no rights code. What guards the row is the code of its groups:
    // menuRightsPath gives A001 and a012.
    t << openFlag(3, "GiriMakbuzu1", "Tahsilat Fişi (Nakit Tahsilat/Çek-Senet Giriş/Alacak Dekontu/Virman Alacak)", "YeniFisAc", "TF_Cari_Giris_Fis");
    t << openFlag(3, "kMakbuzu1", "Tediye Fişi (Nakit Ödeme/ Çek- Senet Ciro/Firma  Çeki/Borç Dekont/Virman Borç)", "YeniFisAc", "TF_Cari_Cikis_Fisi");
    t << grp(2, "a014", "Raporlar");
    // One dialog serves several reports and the number tells it which. TF_Cari_Kirter2 gets 0
    // here, 1 in the next row, 3 and 4 among the analyses and 2 from the invoice menu, so a new
    // report needs a number not yet used for that dialog.
    t << dlgNum(3, "CariKart2", "Genel Cari Hareket Raporu", "RaporTipi", 0, "TF_Cari_Kirter2").titled("Genel Cari Hareket Raporu");
    // The text given to titled() is separate from the caption and may differ from it, as here;
    // changing one does not change the other.
    t << dlgNum(3, "CariDetaylDurumRaporu1", "Cari Detaylı Durum Raporu", "RaporTipi", 1, "TF_Cari_Kirter2").titled("Cari Genel Durum Raporu");
    t << dlgNum(3, "CarilereGreStokHareketListesi2", "Stok Hareket Listesi Carilere Göre", "RaporTipi", 0, "TF_Stok_Kriter_3").titled("Stok Hareket Listesi Carilere Göre");
    t << dlgNum(3, "CariBakiyeListesi1", "Cari Borç /Alacak/Bakiye/Risk Durum Raporu", "RaporTipi", 1, "TF_Cari_Kirter1").titled("Cari Borç /Alacak/Bakiye/Risk Durum Raporu");
    t << dlg(3, "CariKarZararAnaliz1", "Cari Kar / Zarar Analiz", "TF_Cari_Kriter3").titled("Cari Kar / Zarar Analiz");
    t << dlgNum(3, "Carilistesi1", "Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi", "RaporTipi", 0, "TF_Cari_Kirter1").titled("Cari Adres -Tel - Fax - Vergi Dairesi / No  Listesi ");
    t << dlgNum(3, "AdresliBakiyeListesi1", "Cari Adres - Bakiye - Durum-  Bilgi Raporu", "RaporTipi", 3, "TF_Cari_Kirter1").titled("Cari Adres - Bakiye - Durum - Bilgi Raporu");
    t << dlgNum(3, "CariFisListeDkm1", "Cari Fiş Liste", "Detayli", 0, "TF_Cari_Bordro_Kriter").titled("Cari Fiş Liste");
    t << dlgNum(3, "CariGiriklar1", "Cari Fiş Detaylı", "Detayli", 1, "TF_Cari_Bordro_Kriter").titled("Cari Fiş Detaylı");
    // A hidden row keeps its place in the count. This one has path 0, 3, 9 and the row after it 0,
    // 3, 10, so whoever turns a menu position into a path must count hidden rows as well.
    t << dlgNum(3, "FaturaKapatma1", "Fatura Durum Raporu", "RaporTipi", 2, "TF_Cari_Kirter1").titled("Fatura Durum Raporu").hide();
    t << dlgNum(3, "Muab1", "Mutabakat Mektubu", "RaporTipi", 5, "TF_Cari_Kirter1").titled("Mutabakat Mektubu");
    t << dlgNum(3, "AdresEtiketDkm1", "Adres Etiket Döküm", "RaporTipi", 6, "TF_Cari_Kirter1").titled("Cari Adres Etiket Döküm");
    t << grp(2, "a013", "Analizler");
    // The numbers do not follow the rows: the plain collection analysis is 8 and its detailed form
    // 7, the plain payment analysis 10 and its detailed form 9. Keep each number with its caption
    // when rows are moved.
    t << dlgNum(3, "ahisatAkHepsalar1", "Açık Hepsalar Tahsilat Analiz ", "RaporTipi", 8, "TF_Cari_Kirter1").titled("Açık Hepsalar Tahsilat Analiz ");
    t << dlgNum(3, "AkHepsalarTahsilatAnalizDetayl1", "Açık Hepsalar Tahsilat Analiz  Detaylı", "RaporTipi", 7, "TF_Cari_Kirter1").titled("Açık Hepsalar Tahsilat Analiz  Detaylı");
    t << dlgNum(3, "AkHepsalarAlacakAnaliz1", "Açık Hepsalar Ödeme Analiz ", "RaporTipi", 10, "TF_Cari_Kirter1").titled("Açık Hepsalar Ödeme Analiz");
    t << dlgNum(3, "AkHepsalarAlacakAnalizDetayl1", "Açık Hepsalar Ödeme Analiz Detaylı", "RaporTipi", 9, "TF_Cari_Kirter1").titled("Açık Hepsalar Ödeme Analiz Detaylı");
    // Rows of this kind name no form, so menuRowsOpening never returns them; they can be found by
    // item name or by path.
    t << other(3, "NakitDurumveTahsilatdemeAnaliz1", "Nakit Durum ve Tahsilat - Ödeme Analiz");
    t << other(3, "DuraganCariAlRaporu1", "Duragan Müşteriler Raporu");
    t << dlgNum(3, "CariCiroRaporu1", "Cari Finans Analiz", "RaporTipi", 4, "TF_Cari_Kirter1").titled("Cari Finans Analiz");
    // The same dialog as the customer stock movement list in the reports group, which passes 0
    // where this row passes 1.
    t << dlgNum(3, "CariStokfisfa", "Cari StokFiş-Fatura Durum  ", "RaporTipi", 1, "TF_Stok_Kriter_3").titled("Carilere Göre Stok Hareket");
    t << dlg(3, "CariGenelHareketAnaliz1", "Cari Genel Faaliyet Raporu", "TF_Cari_Kriter4").titled("Cari Genel Faaliyet Raporu").hide();
    t << dlgNum(3, "CariDurumCariSat1", "Cari Ciro Durum Analiz (Satış)", "RaporTipi", 3, "TF_Cari_Kirter2").titled("Cari Ciro Durum Analiz (Satış)");
    t << other(3, "AylaraGreKarllkAnalizi1", "Aylara Göre Satış Karlılık Analizi (Ortalama Maliyet)");
    t << other(3, "AylaraGreSatKarllkAnaliziOrtalamaMaliyet1", "Aylara Göre Satış Karlılık Analizi (Son Maliyet)");
    t << other(3, "AylaraGreSatKarllkAnaliziSonMaliyet1", "Aylara Göre Satış Karlılık Analizi (FİFO Maliyet)");
    t << other(3, "AylaraGreFrimaMaliAnaliz1", "Aylara Göre Frima Mali Analiz").hide();
    t << dlgNum(3, "BSFaturaDurumAnaliz1", "BS Fatura Durum Analiz", "RaporTipi", 4, "TF_Cari_Kirter2").titled("BS Fatura Durum Analiz ");
    t << dlgNum(3, "SorunlulukMerkeziGelirGiderDurumAnalizi1", "Sorumluluk Merkezi Gelir Gider  Durum Analizi", "RaporTipi", 2, "TF_Sorumluluk_Merkezi_Kriter").titled("Sorumluluk Merkezi Analiz");
    t << dlgNum(3, "SorunlulukMerkeziGelirGiderDurumAnalizi2", "Sorumluluk Merkezi Gelir Gider  Detaylı Durum Analizi", "RaporTipi", 1, "TF_Sorumluluk_Merkezi_Kriter").titled("Sorumluluk Merkezi Detaylı Analiz");
    t << grp(2, "a015", "Parametreler");
    t << open(3, "lleTanmlar1", "İl İlçe Tanımları", "TF_Il_Ilce");
    t << open(3, "CariFiiDkmParametreleri1", "Cari Fişi Döküm Parametreleri", "TF_Cari_Fis_Parametre");
    t << nothing(3, "TopluCariFiiDkmParametreleri1", "Toplu Cari Fişi Döküm Parametreleri").hide();
    // Appends four rows at once, so the rows below move by four. All four share one target, and
    // menuRowsOpening returns them together for TF_Cari_OzelKod1; the list number is what tells
    // them apart.
    t << specialCodeLists("Cari", "TF_Cari_OzelKod1", {"CarizelKod11", "CarizelKod21", "CarizelKod31", "CarizelKod41"});
    // Going back to level 2 closes the parameters group, so this row is a direct child of the
    // first menu. Its name yields no code, which leaves A001 as its whole rights path.
    t << open(2, "SerbestRapor1", "Serbest Rapor", "TF_Serbest_Rapor");

    // ---- "&2 Stok" ----
    t << grp(1, "A002", "&2 Stok");
    t << open(2, "a021", "Stok Kart - Durum İnceleme", "TF_Stok");
    t << openFlag(2, "a021_1", "Yeni Stok Kart", "YeniKartAc", "TF_Stok");
    t << grp(2, "a022", "Stok Fişleri (Giriş / Çıkış)");
    t << openFlag(3, "GiriFii1", "Giriş Fişi", "YeniFisAc", "TF_Stok_Giris_Fisleri");
    t << openFlag(3, "CikisFisi1", "Çıkış Fişi", "YeniFisAc", "TF_Stok_Cikis_Fisleri");
    // A group inside a group: its children are at level 4, where menuRightsCode gives no code
    // whatever the name. This group's long name gives none either, so its reports are guarded by
    // A002 and a022.
    t << grp(3, "StokFiiParorlar1", "Stok Fişi Raporları");
    t << dlgNum(4, "StokFiListe1", "Stok Fiş Listesi", "Detayli", 0, "TF_Stok_Fis_Kriter");
    t << dlgNum(4, "DetaylFaturaLitesi1", "Detaylı Stok Fiş Litesi", "Detayli", 1, "TF_Stok_Fis_Kriter");
    t << grp(2, "a023", "Sipariş (Alış / Satış)");
    t << openFlag(3, "a231", "Alış Sipariş", "AlisSiparisiYeniKayit", "TF_Siparis_Alis");
    // In Qt menu text a single ampersand marks the shortcut letter, so the doubled one is needed
    // to show a plain "&" between the two words.
    t << openFlag(3, "a232", "Satış Sipariş && Teklif", "SatisSiparisiYeniKayit", "TF_Siparis_Satis");
    // Not a group: the report rows after it are at the same level and so are its siblings. Its
    // eight characters keep it without a rights code, although they begin like one.
    t << nothing(3, "a234____", "Sipariş Raporları");
    t << dlgNum(3, "mn_GenelSiparisRaporu", "Genel Sipariş Raporu", "SiparisRaporTuru", 1, "TF_Siparis_Kriter").titled("Sipariş Liste Döküm");
    t << dlgNum(3, "mn_AyrintiliMiktarsalSiparisRaporu", "Ayrıntılı Miktarsal Sipariş Raporu", "SiparisRaporTuru", 3, "TF_Siparis_Kriter").titled("Ayrıntılı Miktarsal Sipariş Raporu");
    t << dlgNum(3, "mn_AyrintiliSiparisRaporu", "Ayrıntılı Sipariş Raporu", "SiparisRaporTuru", 2, "TF_Siparis_Kriter").titled("Sipariş Detaylı Liste");
    // The order status dialog takes its number under SiparisDurumRaporTuru, while the three rows
    // above use SiparisRaporTuru with another dialog. Number 2 therefore means a different report
    // in each.
    t << dlgNum(3, "mn_SiparisDurumRaporu_Finansal", "Sipariş Durum Raporu (Finansal)", "SiparisDurumRaporTuru", 2, "TF_Sipari_Kriter_2").titled("Sipariş Durum Raporu Finansal");
    // Four characters, so this report has a right of its own, a237, besides those of its groups
    // A002 and a023. The order reports with long names depend on the groups alone.
    t << dlgNum(3, "a237", "Sipariş Durum Raporu (Miktarsal)", "SiparisDurumRaporTuru", 1, "TF_Sipari_Kriter_2").titled("Sipariş Durum Raporu Miktarsal");
    t << dlgNum(3, "a240", "Onaylı Sipariş Durum Raporu", "SiparisDurumRaporTuru", 3, "TF_Sipari_Kriter_2").titled("Onaylı Sipariş Durum Raporu");
    t << dlgNum(3, "a241", "Onaylı Sipariş - Mevcut Stok ve İhtiyaç Durum Raporu", "SiparisDurumRaporTuru", 4, "TF_Sipari_Kriter_2").titled("Onaylı Sipariş - Mevcut Stok ve İhtiyaç Durum Raporu");
    t << grp(2, "a025", "Depo Fişleri");
    t << openFlag(3, "a251", "Depo Aktarım Fişleri", "YeniFisAc", "TF_Stok_Depo_Aktarim");
    t << openFlag(3, "a252", "Sair Giriş Fişi", "YeniFisAc", "TF_Stok_Sair");
    t << openFlag(3, "a253", "Stok Zai Fişi", "YeniFisAc", "TF_Stok_Zai");
    t << openFlag(3, "a254", "Stok Sarf Fişi", "YeniFisAc", "TF_Stok_Sarf");
    t << grp(2, "a200", "Raporlar");
    // In this group TF_Stok_Kriter_2 gets the numbers 1 to 10 in mixed order, hidden rows
    // included. A number that seems free in the visible menu may thus belong to a hidden report.
    t << dlgNum(3, "GenelStokListesi1", "Genel  Stok Listesi", "RaporTipi", 4, "TF_Stok_Kriter_2").titled("Genel Stok Listesi");
    t << dlgNum(3, "GenelStokHareketListesi1", "Genel Stok Hareket Listesi ", "RaporTipi", 0, "TF_Stok_Kriter_4").titled("Genel Stok Hareket Listesi");
    t << dlgNum(3, "StokHareket1", "Gruplu Stok Hareket  Litesi", "RaporTipi", 2, "TF_Stok_Kriter").titled("Gruplu Stok Hareket  Litesi");
    t << dlgNum(3, "FiyatLitesi1", "Stok Listesi (Satış Fiyatları)", "RaporTipi", 8, "TF_Stok_Kriter_2").titled("Stok Fiyat Listesi");
    t << dlgNum(3, "StokMevcut1", "Stok Listesi (Alış-Satış Fiyatları)", "RaporTipi", 1, "TF_Stok_Kriter_2").titled("Stok Listesi Alış-Satış Fiyatları");
    t << dlgNum(3, "GruplaraGreFiyatListesi1", "Gruplara Göre Fiyat Listesi", "RaporTipi", 6, "TF_Stok_Kriter_2").titled("Gruplara Göre Fiyat Listesi").hide();
    t << dlgNum(3, "DepolaraGreStokListesi1", "Miktarsal Stok Raporu", "RaporTipi", 3, "TF_Stok_Kriter_2").titled("Depolara Göre Stok Listesi");
    t << dlgNum(3, "DepoEnvanteri1", "Finansal Stok Raporu", "RaporTipi", 5, "TF_Stok_Kriter_2").titled("Finansal Durum Raporu");
    t << dlgNum(3, "StokDurumRaporu1", "Stok Durum Raporu", "RaporTipi", 7, "TF_Stok_Kriter_2").titled("Stok Durum Raporu");
    t << dlgNum(3, "StokSaymizelgesi1", "Stok Sayım Çizelgesi", "RaporTipi", 2, "TF_Stok_Kriter_2").titled("Stok Sayım Çizelgesi").hide();
    t << nothing(3, "HareketGrmeyenStokListesi1", "Hareket Görmeyen Stok Listesi").hide();
    t << nothing(3, "HareketGrenStokLitesi1", "Hareket Gören Stok Litesi").hide();
    // Opens the same dialog with the same number as a row in the customer reports; the two differ
    // in item name, caption and title, and menuRowsOpening returns both.
    t << dlgNum(3, "CarilereGreStokHareketListesi1", "Carilere Göre Stok Hareket Listesi", "RaporTipi", 0, "TF_Stok_Kriter_3").titled("Carilere Göre Stok Hareket Listesi");
    t << dlgNum(3, "StokzelRaporu1", "Stok Özel Raporu", "RaporTipi", 3, "TF_Stok_Kriter").titled("Stok Özel Rapor 1").hide();
    t << dlgNum(3, "StokKarZararAnaliz1", "Stok Kar/Zarar Analiz", "RaporTipi", 1, "TF_Stok_Kriter").titled("Stok Kar/Zarar Analiz");
    t << dlgNum(3, "FinansalGenelStokDurumRaporu1", "Finansal Genel Stok Durum Raporu", "RaporTipi", 9, "TF_Stok_Kriter_2").titled("Finansal Genel Stok Raporu");
    t << dlgNum(3, "FinansDetaylStokHareketParoru1", "Finans Detaylı Cari Stok Hareket Raporu", "RaporTipi", 10, "TF_Stok_Kriter_2").titled("Finans Detaylı Cari Stok Hareket Raporu").hide();
    t << dlgNum(3, "StokSatKarDurumRaporuOrtalamMaliyet1", "Stok Satış Kar Durum Raporu ", "RaporTipi", 1, "TF_Stok_Kriter_4").titled("Stok Satış Kar durum Raporu");
    t << grp(2, "a210", "Üretim");
    t << open(3, "a211", "Üretim Reçetesi", "TF_Uretim_Recete_Karti");
    t << openFlag(3, "a212", "Üretim İş Emri", "YeniFisAc", "TF_Uretim_Emir_Fisi");
    t << openFlag(3, "a213", "Üretim Fişi", "YeniFisAc", "TF_Uretim_Fisi");
    t << grp(3, "a214", "Üretim Raporları");
    // At level 4 the row has no code, but its group does: the rights path is A002, a210, a214.
    // Taking a214 away therefore covers every report below it.
    t << dlgNum(4, "AfaburdaRaporolacak1", "Üretim İş Emri Durum Raporu", "RaporTipi", 1, "TF_Uretim_Kriter").titled("Üretim İş Emri Durum Raporu");
    t << dlgNum(4, "retimFiRaporu1", "Üretim Fiş Raporu", "RaporTipi", 2, "TF_Uretim_Kriter").titled("Üretim Fiş Raporu");
    t << dlgNum(4, "HammaddehtiyaRaporu1", "Hammadde İhtiyaç Raporu", "RaporTipi", 3, "TF_Uretim_Kriter").titled("Hammadde İhtiyaç Durum Raporu");
    // This row and the next go to the stock criteria dialog, not to the production one used above,
    // and carry on its numbering with 11 and 12 after the 1 to 10 of the stock reports.
    t << dlgNum(4, "retimStokDurumRaporu1", "Üretim Stok Durum Raporu", "RaporTipi", 11, "TF_Stok_Kriter_2").titled("Üretim ve Stok Durum Raporu");
    t << dlgNum(4, "retimSarfiyatveStokDurumRaporu1", "Üretim Sarfiyat ve Stok Durum Raporu", "RaporTipi", 12, "TF_Stok_Kriter_2").titled("Üretim Sarfiyat ve Stok Durum Raporu");
    t << grp(2, "a220", "Hesaplamalar");
    t << open(3, "a221", "Ortalam Satış Hesapla", "TF_Ortalama_Hesapla");
    // One form computes both costs: 1 stands for the average and 2, in the next row, for FIFO.
    // Their names a222 and a223 still let each be granted separately.
    t << openNum(3, "a222", "ORTALMA Maliyet Hesapla", "MaliyetTipi", 1, "TF_Ortalama_Maliyet_Hesapla");
    t << openNum(3, "a223", "FIFO Maliyet Hesapla", "MaliyetTipi", 2, "TF_Ortalama_Maliyet_Hesapla");
    // The codes are names, not a sort order: a201 comes after a220 because only the position in
    // this list decides where a group appears.
    t << grp(2, "a201", "Parametreler");
    t << open(3, "StokGruplar1", "Stok Grupları", "TF_Stok_Gruplari");
    t << open(3, "DepoTanmlar1", "Depo Tanımları", "TF_Depo");
    t << open(3, "StokBirimlari1", "Stok Birimleri", "TF_Stok_Birimleri");
    t << open(3, "KDVTanmlar1", "KDV Tanımları", "TF_Kdv_Gruplar");
    t << open(3, "RafTanmlar1", "Raf Tanımları", "TF_Stok_Raf");
    t << open(3, "reticiFirmalr1", "Üretici Firmalar", "TF_Uretici_Firma");
    t << open(3, "StokFiiDkmParametreleri1", "Stok Fişi Döküm Parametreleri", "TF_Stok_Fisi_Dokum_Parameter");
    t << specialCodeLists("Stok", "TF_Stok_OzelKod", {"StokzelKod11", "StokzelKod21", "StokzelKod31", "StokzelKod41"});
    t << grp(2, "a202", "Stok Sayım");
    t << open(3, "a203", "Sayım Fişi", "TF_Stok_Sayim");

    // ---- "&3 Kasa" ----
    t << grp(1, "A003", "&3 Kasa");
    t << open(2, "a031", "Kasa Kartı - Hesap Durum İnceleme", "TF_Kasa_Tanim");
    t << openFlag(2, "a031_1", "Yeni Kasa Kartı", "YeniKartAc", "TF_Kasa_Tanim");
    t << grp(2, "a032", "Kasa İşlemleri (Tahsilat / Tediye)");
    t << openFlag(3, "KasaGiriFii1", "Kasa Tahsilat Fişi (Nakit Giriş / Kasa Borç Dekont / Kasa Borç Virman)", "YeniFisAc", "TF_Kasa_Giris_Fisi");
    t << openFlag(3, "KasakFii1", "Kasa Tediye Fişi (Nakit Çıkış / Kasa Alacak Dekont / Kasa Alacak Virman)", "YeniFisAc", "TF_Kasa_Cikis_Fisi");
    t << grp(2, "a033", "Kasa Raporlar");
    t << dlg(3, "KasaHareketRaporu1", "Kasa Hareket Raporu", "TF_Kasa_Kriter");
    t << open(3, "zelHareketRaporu1", "Özel Hareket Raporu   Nakit / Çek/ Visa / Banka", "TF_Ozek_Hareket_Raporu");
    t << nothing(3, "FinansalDuurmRaporu1", "Finansal Duurm Raporu").hide();
    t << grp(2, "a034", "Genel Gider Kartları");
    t << open(3, "GenelGiderKartListesi1", "Genel Gider Kart Listesi", "TF_Genel_Giderler_Tanim");
    t << openFlag(3, "YeniGenelGiderKart1", "Yeni Genel Gider Kartı", "YeniKartAc", "TF_Genel_Giderler_Tanim");
    t << openFlag(2, "a035", "Genel  Gider Fişi", "YeniFisAc", "TF_Genel_Gider");
    t << grp(2, "a036", "Genel Gider Raporları");
    // A criteria form opened as a form and not as a modal dialog, unlike the cash movement report
    // above; the kind is chosen row by row and cannot be told from the target's name.
    t << open(3, "GenelGiderHareketDkm1", "Genel Gider Hareket Döküm", "TF_Genel_Gider_Kriter");
    t << grp(2, "a038", "Servis/Hizmet/Gelir Kartları");
    t << open(3, "ServisHizmetGelirKartListesi1", "Servis/Hizmet/Gelir Kart Listesi", "TF_Servis_Hizmet_Gelir");
    t << openFlag(3, "YeniServisHizmetGelirKart1", "Yeni Servis/Hizmet/Gelir Kartı", "YeniKartAc", "TF_Servis_Hizmet_Gelir");
    t << openFlag(2, "a039", "Servis/Hizmet/Gelir Fişi", "YeniFisAc", "TF_SHG_Fisi");
    t << open(2, "a040", "Servis/Hizmet/Gelir Raporları", "TF_Servis_Hizmet_Kriter");
    t << grp(2, "a037", "Parametreler");
    t << open(3, "KasaTipleri1", "Kasa Tipleri", "TF_Kasa_Tipleri");
    t << open(3, "KasaFiiDkmParametreleri1", "Kasa Fişi Döküm Parametreleri", "TF_Kasa_Fisi_Parametre");

    // ---- "&4 İrsaliye " ----
    t << grp(1, "A004", "&4 İrsaliye ");
    // The delivery note forms have a flag name for each direction, where most slips share
    // YeniFisAc. Flag and target must be changed together.
    t << openFlag(2, "a041", "Alış İrsaliyesi", "AlisIrsaliyesiYeniKayit", "TF_Irsaliye_Alis");
    t << openFlag(2, "a042", "Satış İrsaliyesi", "SatisIrsaliyesiYeniKayit", "TF_Irsaliye_Satis");
    t << grp(2, "a044", "Raporlar");
    t << dlgNum(3, "saliyeListesi1", "İrsaliye Listesi", "IrsaliyeRaporTuru", 0, "TF_Irsaliye_Kriter");
    t << dlgNum(3, "rsaliyeDetaylListe1", "İrsaliye Detaylı Liste", "IrsaliyeRaporTuru", 1, "TF_Irsaliye_Kriter");
    t << dlgNum(3, "CarirsaliyeDurum1", "Cari İrsaliye Durum", "IrsaliyeRaporTuru", 2, "TF_Irsaliye_Kriter");
    t << open(2, "a043", "İrsaliyeyi Faturaya Aktar", "TF_Faturalastirma");
    t << grp(2, "a045", "Parametreler");
    // The invoice menu has a row with the same caption. Captions may repeat because no search uses
    // them; the item names DkmAyarlar2 and DkmAyarlar1 keep the two apart.
    t << open(3, "DkmAyarlar2", "Döküm Ayarları", "TF_Irsaliye_Dokum");

    // ---- "&5  Fatura" ----
    t << grp(1, "A005", "&5  Fatura");
    t << openFlag(2, "a051", "Alış Fatura", "AlisFaturasiYeniKayit", "TF_Fatura_Alis");
    t << openFlag(2, "a052", "Satış Faturası", "SatisFaturasiYeniKayit", "TF_Fatura_Satis").key("Ctrl+F");
    t << openFlag(2, "a053", "Hızlı Fatura", "BarkodluSatisYeniKayit", "TF_Fatura_Satis_Barkot");
    t << openFlag(2, "a057", "Parakende Satış", "ParakendeSatisYeniKayit", "TF_Fatura_Satis_parakende");
    t << open(2, "a058", "Fatura Import", "TF_Fatura_Import");
    t << grp(2, "a054", "Raporlar");
    t << dlgNum(3, "GenelFaturaListesi1", "Alış Satış Fatura Listesi", "FaturaRaporTuru", 0, "TF_Fatura_Kriter");
    t << dlgNum(3, "FaturaLitesi1", "Alış Satış Detaylı Fatura Litesi", "FaturaRaporTuru", 1, "TF_Fatura_Kriter");
    // The opener also presets the dialog's start date to the first day of
    // the month and ticks its movement-date box (it knows the item by name).
    t << dlgNum(3, "FATURARAPORUKDVDETAYLI1", "Fatura Raporu KDV Detaylı", "RaporTipi", 2, "TF_Cari_Kirter2").titled("Fatura Raporu KDV Detaylı");
    t << dlgNum(3, "AlSatFaturaKDVDurum1", "Alış - Satış Fatura KDV Durum ", "FaturaRaporTuru", 2, "TF_Fatura_Kriter");
    t << dlgNum(3, "StokFaturaHareket1", "Stok Fatura Hareket", "FaturaStokRaporTuru", 1, "TF_Fatura_Kriter_1");
    t << dlgNum(3, "StokGirikKalan1", "Faturalı Stok Envanter Durum", "FaturaStokRaporTuru", 2, "TF_Fatura_Kriter_1");
    // Of the numbers for TF_Fatura_Kriter this table uses 0, 1, 2 and 5, so the gap before this
    // one is not a missing row to be closed by renumbering.
    t << dlgNum(3, "PersonelFaturaAnaliz1", "Personel Fatura Analiz", "FaturaRaporTuru", 5, "TF_Fatura_Kriter");
    t << grp(2, "a056", "Durum Analiz");
    t << other(3, "AylaraGreFaturadurumRaporu1", "Aylara Göre Fatura Durum Analiz");
    t << dlg(3, "VMalAlSatDurumAnaliz1", "ÖTV Mal Alış Satış Durum Analiz", "TF_Stok_Otv_Kriter");
    t << grp(2, "a055", "Parametreler");
    t << open(3, "DkmAyarlar1", "Döküm Ayarları", "TF_Fatura_Dokum");
    t << open(3, "PaketTanmlar1", "Paket Tanımları", "TF_Fatura_Paket");
    t << open(3, "ParekendeFaturaAyarlar1", "Parekende Fatura Ayarları", "TF_Fatura_parakende_ayarlar");
    t << open(3, "efkifatTanmlar1", "Tefkifat Tanımları", "TF_Tefkifat_Tanimim");

    // ---- "&7 Çek/Senet" ----
    t << grp(1, "A006", "&7 Çek/Senet");
    t << grp(2, "a061", "Çek/ Senet İşlemleri  (Ödeme/Tahsilat/Karşılıksız)");
    // The digit in the menu caption and the code differ from here on: this menu shows 7 but its
    // code is A006. Rights go by the code, so a caption can be renumbered without touching them.
    t << openFlag(3, "CarSeet1", "Cari Çek / Senet İşlemleri", "YeniFisAc", "TF_Cek_senet");
    t << openFlag(3, "Toplulmeler1", "Toplu Çek /Senet İşlmeleri", "YeniFisAc", "TF_Cek_senet_Toplu");
    t << open(2, "a062", "Çek / Senet Litesi  ve Raporlar", "TF_Cek_Senet_Listeleme");
    // Only the group is marked hidden; its four rows carry no mark of their own. They remain in
    // the table and menuRowsOpening still returns them, so a caller must look at the parents to
    // know whether a row can be seen.
    t << grp(2, "a063", "Raporlar").hide();
    // Cheques have the numbers 0 and 1 and notes 2 and 3, with the received ones odd: received
    // cheques 1, received notes 3, issued cheques 0, issued notes 2.
    t << dlgNum(3, "Alnaekler1", "Alına Çekler", "RaporTipi", 1, "TF_Cek_Senet_Kriter");
    t << dlgNum(3, "AlnanSenetler1", "Alınan Senetler", "RaporTipi", 3, "TF_Cek_Senet_Kriter");
    t << dlgNum(3, "Verilenekler1", "Verilen Çekler", "RaporTipi", 0, "TF_Cek_Senet_Kriter");
    t << dlgNum(3, "VerilenSenetler1", "Verilen Senetler", "RaporTipi", 2, "TF_Cek_Senet_Kriter");
    t << grp(2, "a064", "Parametreler");
    t << open(3, "ekSenetParametreler1", "Çek Senet Parametreler", "TF_CekSenet_Parametre");

    // ---- "&8 Bankalar" ----
    t << grp(1, "A007", "&8 Bankalar");
    t << open(2, "a071", "Banka Kartları - Hesap Durum İnceleme", "TF_Bankalar");
    t << openFlag(2, "a071_1", "Yeni Banka Kartı", "YeniKartAc", "TF_Bankalar");
    t << grp(2, "a072", "Banka İşlemleri (Ödeme/Tahsilat - Çek/Senet )");
    t << openFlag(3, "GiriFii2", "Bankaya GİRİŞ Fişi (Çek / Senet Giriş)", "YeniFisAc", "TF_Banka_Giris_Fisi");
    t << openFlag(3, "BankaCilisFisi", "Bankadan ÇIKIŞ Fişi  (Çek / Senet Çıkış)", "YeniFisAc", "TF_Banka_Cikis_Fisi");
    t << openFlag(3, "ekSenetlemleri2", "Bankadaki    Çek / Senet  İşlemleri", "YeniFisAc", "TF_Banka_Cek_senet");
    t << openFlag(2, "a073", "Banka Visa Tahsil", "YeniFisAc", "TF_Banka_Visa_Tahsil");
    // A level 2 row with a long name has no code of its own and no coded group in between, so A007
    // alone stands in its rights path.
    t << openFlag(2, "BankaVisaTahsil1", "Banka Firam Visa Ödeme", "YeniFisAc", "TF_Banka_Firma_Visa_Odeme");
    t << grp(2, "a074", "Raporlar");
    t << dlg(3, "BankaFileri1", "Banka Fişleri", "TF_Banka_Fis_Kriter");
    t << dlg(3, "ekSenetlemleri1", "Çek Senet İşlemleri", "TF_Banka_Cek_Senet_Kriter");
    t << dlgNum(3, "BankaSonDurumRaporu1", "Banka Son Durum Raporu", "RaporTipi", 4, "TF_Banka_Kriter").titled("Banka Son Durum Raporu").hide();
    t << grp(2, "a075", "Parametreler");
    t << open(3, "BankaPArametreler1", "Banka Parametreler", "TF_Banka_Fis_Parametre");
    // There is a single list for banks, so the row is written out with number 1 instead of using
    // specialCodeLists, which would add four.
    t << openNum(3, "BankazelKod1", "Banka Özel Kod ", ListeNo, 1, "TF_Banka_OzelKod");

    // ---- "&9 Personel" ----
    t << grp(1, "A008", "&9 Personel");
    t << open(2, "a081", "Personel Kart - Hesap - Durum İnceleme", "TF_Personel");
    t << openFlag(2, "a081_1", "Yeni Personel  Kartı", "YeniKartAc", "TF_Personel");
    t << openFlag(2, "a084", "Personel Ödeme DEKONT FİŞİ", "YeniFisAc", "TF_Personel_Giris_Fisi");
    t << openFlag(2, "a082", "Personel Maaş - Prim - Mesai vs. TAHAKKUK BORDROSU", "YeniFisAc", "TF_Maas_Tahakkuk");
    t << dlgNum(2, "a086", "Personel Ektsre", "RaporTipi", 1, "TF_Personel_Kriter").titled("Personel Ektsre");
    t << dlgNum(2, "PersonelPirimAnaliz1", "Personel Pirim Analiz", "RaporTipi", 2, "TF_Personel_Kriter").titled("Personel Satış Analiz");
    t << grp(2, "a085", "Parametreler");
    t << open(3, "PersonelHareketTanmlar1", "Personel Hareket Tanımları", "TF_Personel_Hareket_Tipleri");
    t << open(3, "PersoneFiParametre1", "Persone Fiş Parametre ", "TF_Personel_Fis_Paremetre");
    t << specialCodeLists("Personel", "TF_Personel_OzelKod", {"PersonelzelKod1", "PersonelzelKod21", "PersonelzelKod31", "PersonelzelKod41"});

    // ---- "1&0 Adisyon" ----
    t << grp(1, "A009", "1&0 Adisyon");
    t << open(2, "a091", "Adiyon Fisi", "TF_Adisyon_Fis");
    t << open(2, "a092", "Adisyon  Stok", "TF_Adisyon_Stok");
    t << open(2, "a093", "Masa Takibi ", "TF_Masa_Takibi");
    t << grp(2, "a094", "Raporlar");
    // The report number goes to a form here, hence openNum and not dlgNum as in most report
    // groups; number 0 is a real report, not an absent one.
    t << openNum(3, "FisRaporu1", "Adisyon Fiş Liste ", "RaporTipi", 0, "TF_Adisyon_Kriter");
    t << openNum(3, "AdisyonGnSonuDokum1", "Gün Sonu Döküm", "RaporTipi", 1, "TF_Adisyon_Kriter");
    t << openNum(3, "demeAnaliz1", "Ödeme Analiz", "RaporTipi", 2, "TF_Adisyon_Kriter");
    t << openNum(3, "PersonelAnaliz1", "Personel Analiz", "RaporTipi", 3, "TF_Adisyon_Kriter");
    t << grp(2, "a095", "Parametreler");
    t << open(3, "AdisyonDkmParametreleri1", "Adisyon Döküm Parametreleri", "TF_Adisyon_Parametre");
    t << open(3, "AdisyonStokGruplar1", "Adisyon Stok Grupları", "TF_Adisyon_Stok_Grup");

    // ---- "12 İletişim" ----
    t << grp(1, "I011", "12 İletişim");
    t << open(2, "a111", "Web Tarayıcı", "TF_Webtarayici");
    t << nothing(2, "a112", "SMS İşleri");
    t << open(2, "a113", "Web İşlemleri", "TF_Web_Islemleri");
    // Disabling takes away the rights code that "a119" would otherwise give: menuRightsCode
    // returns nothing for it, and menuRightsPath holds only the menu's own I011.
    t << nothing(2, "a119", "Veri Güncelle").hide().disable();
    t << nothing(2, "a114", "Programı Güncelle").hide().disable();
    t << nothing(2, "a115", "Web Sitesini Güncelle").hide().disable();
    t << nothing(2, "a117", "Arıza ve Şikayet Bildirimi").hide().disable();

    // ---- "Hakkında" ----
    t << grp(1, "Hakknda1", "Hakkında");
    // Neither this name nor that of its menu, Hakknda1, is short enough for a code, so the rights
    // path of the help rows is empty. Code that reads the path must be ready for an empty list.
    t << other(2, "DarvoYardm1", "Darvo Yardım");
    t << other(2, "UzaktanYardm1", "Uzaktan Yardım");

    // ---- "Sistem &Araçları" ----
    t << grp(1, "SYS1", "Sistem &Araçları");
    t << other(2, "s002", "Hesap Makinesi");
    t << grp(2, "s003", "Genel Parametreler");
    t << other(3, "AktifRenkSeimi1", "Aktif Renk Seçimi");
    t << other(3, "FormRenhSeimi1", "Form Renk Seçimi");
    t << other(3, "FontSeimi1", "Font Seçimi");
    t << other(3, "YazcAyarlar1", "Yazıcı Ayarları");
    t << other(3, "Ksayoltular1", "Kısayol Tuşları");
    t << open(2, "s004", "Firma Tanımları", "TF_Firma");
    // The class name itself holds a Turkish dotless ı. A search with a plain i finds nothing.
    t << open(2, "EFaturaArivTanmlar1", "E-Fatura Tanımları", "TF_Efatura_Arsiv_Tanımlar");
    t << open(2, "s018", "Sorumluluk Merkezi Tanımları", "TF_Sorumluluk_merkezi");
    t << other(2, "s005", "Yedekleme İşlemleri");
    t << other(2, "s006", "Veritabanı  Araçları");
    t << open(2, "s007", "Yeni Yıla Devir İşlemleri", "TF_Devir");
    t << open(2, "s008", "Servis İşlemleri", "TF_Servis_Islemleri");
    t << other(2, "s009", "Sistem Durumu");
    t << open(2, "s010", "Kur Tablosu", "TF_ParaKuru");
    t << open(2, "s011", "Kur Başlık", "TF_Kur_Baslik");
    t << open(2, "s012", "Import / Export", "TF_Import_Export");
    t << grp(2, "s013", "Firma İşlemleri");
    t << other(3, "FirmaSeimi1", "Firma Seçimi");
    t << other(3, "KullancSeimi1", "Kullanıcı Değiştirme");
    t << open(2, "s014", "Kullanıcı Parametreleri", "TF_Kullanici_Parametreleri");
    // Only the administrator gets in; the opener checks.
    t << open(2, "s015", "Kullanıcı İşlemleri / Hak Tanımları", "TF_Users");
    t << open(2, "s017", "SQL Komut Derleyici", "TF_sql");
    // The long name gives no code, so unlike the row above, which has s017, this one can be held
    // back only through SYS1.
    t << open(2, "BakiyeDevir1", "Bakiye Devir", "TFBakiye_Connect");

    // clang-format on
    return t;
}

// Finds parents and paths in one pass with two stacks. For the first rows, of levels 1, 2, 2, 2,
// 3, the paths are 0, then 0,0 and 0,1 and 0,2, then 0,2,0 with row 3 as parent. The table must
// list parents before their children; no row is looked at twice.
QList<MenuPosition> buildPositions(const QList<MenuEntry>& table)
{
    QList<MenuPosition> positions;
    // The open parent at each level and how many children it has so far.
    QList<int> parents;   // row of the current item at level i+1
    // Starts with one zero so that the first top-level row has a counter to use. From then on this
    // list is one longer than `parents`, its last element being the counter for children of the
    // latest row.
    QList<int> counts{0}; // children seen at each level
    for (int row = 0; row < table.size(); ++row) {
        const int level = table[row].level;
        // The size of `parents` is the level of the row before, so this allows a child, a sibling
        // or any way back up, but no skipped level. Q_ASSERT is gone from release builds, where a
        // skipped level would get a wrong parent: run a debug build after changing the table.
        Q_ASSERT(level >= 1 && level <= parents.size() + 1);
        // Drops the previous sibling and everything below it, leaving the ancestors of this row.
        parents.resize(level - 1);
        // Keeps this level's counter and discards the deeper ones, so that the next group's
        // children count from 0 again.
        counts.resize(level);
        MenuPosition p;
        p.row = row;
        // Top-level rows get -1, which is what ends the climb in menuRightsPath.
        p.parentRow = parents.isEmpty() ? -1 : parents.last();
        // The parent's position is already in the list because parents come first; its path is
        // copied and then extended by one index.
        if (p.parentRow >= 0)
            p.path = positions[p.parentRow].path;
        // The index is taken before the counter rises, so the first child is 0. Hidden and
        // disabled rows are counted like the others.
        p.path.append(counts[level - 1]++);
        positions.append(p);
        parents.append(row);
        counts.append(0);
    }
    return positions;
}

} // namespace

// Built at the first call and never changed afterwards, so references to the table and its entries
// stay valid and row numbers can be kept for the whole run.
const QList<MenuEntry>& mainMenuTable()
{
    static const QList<MenuEntry> table = buildTable();
    return table;
}

// Runs parallel to mainMenuTable: the element at index r describes row r, and menuRightsPath
// relies on that when it indexes by row number.
const QList<MenuPosition>& mainMenuPositions()
{
    static const QList<MenuPosition> positions = buildPositions(mainMenuTable());
    return positions;
}

// Gives the row for a path of child indexes from the top, as 0, 2, 0 gives row 4, GiriMakbuzu1.
// The answer is -1 when nothing is there, also for an empty path. The indexes must count hidden
// rows.
int menuRowAt(const QList<int>& path)
{
    static const QHash<QList<int>, int> byPath = [] {
        QHash<QList<int>, int> h;
        for (const MenuPosition& p : mainMenuPositions())
            h.insert(p.path, p.row);
        return h;
    }();
    return byPath.value(path, -1);
}

// Finds a row by its exact item name, upper and lower case being different: "a001" does not find
// "A001". An unknown name gives -1, which must be tested before the result is used as a row.
int menuRowOf(const QString& itemName)
{
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        const QList<MenuEntry>& t = mainMenuTable();
        // insert replaces an earlier value, so if a name occurred twice the later row would win
        // and the first could not be found by name.
        for (int i = 0; i < t.size(); ++i)
            h.insert(t[i].item, i);
        return h;
    }();
    return byName.value(itemName, -1);
}

// The code of the row itself, without its groups. The row must be a valid index, since at() does
// not accept the -1 of a failed search. An empty result means that the row has no right of its
// own, not that it is allowed or refused.
QString menuRightsCode(int row)
{
    const MenuEntry& e = mainMenuTable().at(row);
    if (e.level > 3 || e.disabled)
        return {};
    return rightsCodeOf(e.item);
}

// Collects the codes from the row up to its top-level menu, outermost first: a011_1 gives A001,
// a011. Rows without a code are skipped, so the list can be shorter than the row's level. A row of
// -1 gives an empty list.
QStringList menuRightsPath(int row)
{
    QStringList codes;
    const QList<MenuPosition>& positions = mainMenuPositions();
    for (int r = row; r >= 0; r = positions[r].parentRow) {
        const QString code = menuRightsCode(r);
        // Put in front because the climb starts at the innermost row.
        if (!code.isEmpty())
            codes.prepend(code);
    }
    return codes;
}

// Lists the rows that lead to a form or dialog, in table order: TF_Cari gives rows 1 and 2, the
// card form and its new-card variant. An unknown class gives an empty list. Hidden rows are
// included.
QList<int> menuRowsOpening(const QString& formClass)
{
    static const QHash<QString, QList<int>> byTarget = [] {
        QHash<QString, QList<int>> h;
        const QList<MenuEntry>& t = mainMenuTable();
        for (int i = 0; i < t.size(); ++i) {
            // Groups, own actions and empty rows have no target; without this test they would
            // gather under the empty name.
            if (t[i].kind == MenuKind::Open || t[i].kind == MenuKind::Dialog)
                h[t[i].target].append(i);
        }
        return h;
    }();
    return byTarget.value(formClass);
}

// Cuts the code from names of four to six characters: "s004" stays as it is, "a021_1" becomes
// "a021", and "DepoTanmlar1" gives nothing. Only the length is tested, so a new item named with
// four to six characters gets a code whether meant or not.
QString rightsCodeOf(const QString& itemName)
{
    if (itemName.size() < 4 || itemName.size() > 6)
        return {};
    return itemName.left(4);
}

// Narrower than rightsCodeOf: "a021" passes, while "a021_1" does not, since it follows the right
// of "a021" and must not appear as a second one. Whether the name is in the table is not checked.
bool isGrantableCode(const QString& itemName)
{
    return itemName.size() == 4;
}

} // namespace darvo
